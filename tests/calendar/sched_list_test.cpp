// The schedule list: the rows of a day and of the Dates span in their order, multi-day appointments
// on every day they cover, the task rules, the "no items" row, selection and the check-area tap that
// completes a task in the PIM store.
#include <gtest/gtest.h>

#include "calendar/sched_rows.h"
#include "core/appt_readers.h"
#include "core/poom_session.h"
#include "platform/commctrl.h"
#include "platform/testing_pim.h"
#include "sched_fixture.h"

namespace {

using loadtest::NewAppt;
using loadtest::NewTask;
using schedtest::RowSeen;
using schedtest::SchedTest;

// The birthday added in SetUp carries this oid. The anniversary row takes it as its id, so
// selecting that row makes it the current item with the contact kind.
constexpr LONG kContact = 4242;
// This is two days in minutes. The conference starts at 10:00 on the 9th and ends at 10:00 on the
// 11th, so it has a row on the 9th, 10th and 11th but not on the 12th.
constexpr LONG kConferenceMinutes = 2 * 24 * 60;

class SchedList : public SchedTest {
protected:
    // The month and the task list are loaded only after every item is added, so the arrays the
    // rows are built from hold all of them.
    void SetUp() override {
        SchedTest::SetUp();
        AddBirthday(u"Ann Lee", 1979, 3, 10, kContact);
        conference_ = AddAppt({u"Conference", DateRec(2009, 3, 9, 10, 0), kConferenceMinutes});
        lunch_ = AddAppt({u"Lunch", DateRec(2009, 3, 10, 12, 0), 60});
        standup_ = AddAppt({u"Standup", DateRec(2009, 3, 10, 9, 0), 30});
        report_ = AddTask({u"Report", DateRec(2009, 3, 10)});
        overdue_ = AddTask({u"Overdue", DateRec(2009, 3, 2)});
        // A due date in the kNoDateYear year is how this task is given no date at all.
        undated_ = AddTask({u"Someday", DateRec(kNoDateYear, 1, 1)});
        LoadMonth();
        LoadTskList(1);
    }

    // These stay -1 until SetUp stores the oids returned by the store.
    LONG conference_ = -1, lunch_ = -1, standup_ = -1, report_ = -1, overdue_ = -1, undated_ = -1;
};

// Lunch is added before the standup but listed after it, so appointments are ordered by start
// time. The conference began the day before and comes first.
TEST_F(SchedList, DayRowsComeInTheirSectionOrder) {
    ShowDayView(1, 1);
    ASSERT_NE(g_ViewWnds.scheduleList, nullptr);
    EXPECT_EQ(g_SchedList.created, 1);
    const std::vector<RowSeen> expected = {
        {kSchedHeader, -1},      {kSchedAnniv, kContact}, {kSchedAppt, conference_}, {kSchedAppt, standup_},
        {kSchedAppt, lunch_},    {kSchedTask, overdue_},  {kSchedTask, report_},  // tasks in array order
    };
    EXPECT_EQ(Rows(), expected);
    // The header's value of 1 marks it as the first header of the list.
    EXPECT_EQ(g_SchedRows[0].value, 1) << "the Day list's header is a first header";
    EXPECT_EQ(g_SchedRows[1].extra, kAnnivBirthday);
    // The list view holds one item per row, so no Day row is hidden from the control.
    EXPECT_EQ(SendMessageW(g_ViewWnds.scheduleList, LVM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(expected.size()));

    // The first item row is selected and becomes the current item.
    EXPECT_EQ(SendMessageW(g_ViewWnds.scheduleList, LVM_GETSELECTIONMARK, 0, 0), 1);
    // Row 0 is the header, so selection mark 1 is the anniversary row. SyncSchedSel copies that
    // row into g_CurItem.
    SyncSchedSel();
    EXPECT_EQ(g_CurItem.oid, kContact);
    EXPECT_EQ(g_CurItem.kind, kItemContact);
}

TEST_F(SchedList, MultiDayAppointmentHasARowOnEveryDayItCovers) {
    struct Case {
        int day;
        DateRec rowDate;
    };
    // Only the day and the hour of the row date are compared. A later day's row starts at hour 0,
    // because DateRec here is given no time.
    const Case cases[] = {
        {9, DateRec(2009, 3, 9, 10, 0)},  // its first day: the row date is its start
        {10, DateRec(2009, 3, 10)},       // later days: the day itself
        {11, DateRec(2009, 3, 11)},
    };
    // FillSchedDay is called directly rather than through ShowDayView, so the view id is set by
    // hand first.
    ViewId = kViewDay;
    for (const Case& c : cases) {
        g_SelectedDate = DateRec(2009, 3, c.day);
        FillSchedDay();
        int found = 0;
        for (const ListRow& row : g_SchedRows) {
            if (row.id != conference_) continue;
            ++found;
            EXPECT_EQ(row.date.wDay, c.rowDate.wDay) << "day " << c.day;
            EXPECT_EQ(row.date.wHour, c.rowDate.wHour) << "day " << c.day;
        }
        // Exactly one conference row is expected per day, never a duplicate.
        EXPECT_EQ(found, 1) << "day " << c.day;
    }
    g_SelectedDate = DateRec(2009, 3, 12);
    FillSchedDay();
    // On the 12th nothing falls on the day, and the Day list keeps its header without adding a
    // "nothing" row.
    EXPECT_EQ(Rows(), (std::vector<RowSeen>{{kSchedHeader, -1}})) << "after the span: the header alone, no kind-0 row";
}

TEST_F(SchedList, TaskRulesDecideWhichTasksAreListedToday) {
    struct Case {
        LONG datedOnly, overdueToday, scheduleTasks;
        int expected;  // bit 0 report, 1 overdue, 2 undated
    };
    // With datedOnly set, the undated task drops out, and overdueToday then decides whether the
    // overdue task joins the report. With both datedOnly and overdueToday cleared and set, all
    // three tasks are listed. Setting scheduleTasks removes every task from this list.
    const Case cases[] = {
        {1, 1, 0, 0b011},
        {1, 0, 0, 0b001},
        {0, 1, 0, 0b111},
        {0, 1, 1, 0b000},
    };
    for (const Case& c : cases) {
        g_Settings.datedOnly = c.datedOnly;
        g_Settings.overdueToday = c.overdueToday;
        g_Settings.scheduleTasks = c.scheduleTasks;
        // AddSchedTaskRows appends to g_SchedRows, so each case starts from an empty array.
        g_SchedRows.RemoveAll();
        AddSchedTaskRows(agendatest::kToday, 1);
        int seen = 0;
        for (const ListRow& row : g_SchedRows) {
            // Each known task sets its own bit, so a task listed twice cannot change the mask, and
            // unknown rows add 0.
            seen |= row.id == report_ ? 1 : row.id == overdue_ ? 2 : row.id == undated_ ? 4 : 0;
        }
        EXPECT_EQ(seen, c.expected) << c.datedOnly << c.overdueToday << c.scheduleTasks;
        // The call with 0 is expected to return 1 exactly when the first call listed any task. For
        // example, mask 0b000 expects 0.
        EXPECT_EQ(AddSchedTaskRows(agendatest::kToday, 0), c.expected ? 1 : 0);
    }
    // Another day lists only what is due on it.
    g_Settings.datedOnly = 0;
    g_Settings.scheduleTasks = 0;
    g_SchedRows.RemoveAll();
    // The 2nd is the overdue task's due date, so it alone is listed there, and the call reports 1.
    EXPECT_EQ(AddSchedTaskRows(DateRec(2009, 3, 2), 1), 1);
    EXPECT_EQ(Rows(), (std::vector<RowSeen>{{kSchedTask, overdue_}}));
}

TEST_F(SchedList, DatesSpanHeadersWithAndWithoutSkipEmpty) {
    g_Settings.skipEmpty = 0;
    ShowDatesView(1, 1);
    ASSERT_EQ(ViewId, kViewDates);
    // With skipEmpty off, each day of the span gets a header, giving 8 headers.
    EXPECT_EQ(CountKind(kSchedHeader), 8) << "today and the 7 following days, empty or not";
    EXPECT_EQ(g_SchedRows[0].value, 1);

    g_Settings.skipEmpty = 1;
    // FillSchedAgenda rebuilds the rows with the new setting without showing the view again.
    FillSchedAgenda();
    // Days with rows: the 10th (everything) and the 11th (the conference's last day).
    EXPECT_EQ(CountKind(kSchedHeader), 2);
    EXPECT_EQ(g_SchedRows[0].date.wDay, 10);
    // The 4 appointment rows are the conference on the 10th and the 11th, the standup and the
    // lunch.
    EXPECT_EQ(CountKind(kSchedAppt), 4);
}

TEST_F(SchedList, EmptyDatesSpanShowsTheNothingRow) {
    g_Settings.skipEmpty = 1;
    g_Settings.scheduleTasks = 1;
    g_Settings.dateItems = 0;
    // The frozen clock puts today on the 20th, after every item. With scheduleTasks on, no task
    // lands on a day, so every day of the span is empty.
    platform::testing::FreezeClock(DateRec(2009, 3, 20, 10, 0));
    g_SelectedDate = DateRec(2009, 3, 20);
    ShowDatesView(1, 1);
    // Unlike the Day list on the 12th, an empty Dates span shows a single "nothing" row and no
    // header.
    EXPECT_EQ(Rows(), (std::vector<RowSeen>{{kSchedNothing, -1}}));
}

TEST_F(SchedList, TapInATaskCheckAreaCompletesItInTheStore) {
    ShowDayView(1, 1);
    const HWND list = g_ViewWnds.scheduleList;
    // Row 6 is the report task, the last row of the Day order checked in the first test.
    const int taskRow = 6;
    ASSERT_EQ(g_SchedRows[taskRow].id, report_);
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, taskRow, reinterpret_cast<LPARAM>(&state));
    // The row is made selected, focused and marked before the tap, so the tap acts on a selected
    // task row.
    SendMessageW(list, LVM_SETSELECTIONMARK, 0, taskRow);
    RECT rect{};
    SendMessageW(list, LVM_GETITEMRECT, taskRow, reinterpret_cast<LPARAM>(&rect));

    // The lambda reads Complete from the store on each call, so the checks see the store and not
    // the loaded task list.
    const auto complete = [&] {
        const PoomPtr<ITask> task = GetPoomItem<ITask>(GetPoomApp(), report_, IID_ITask);
        VARIANT_BOOL done = VARIANT_FALSE;
        task->get_Complete(&done);
        return done != VARIANT_FALSE;
    };
    // Both taps hit the same row 2 pixels below its top. An x of 40 from the row's left lies
    // outside the check area, and an x of 10 lies inside it.
    SchedListTap(rect.left + 40, rect.top + 2);
    EXPECT_FALSE(complete()) << "a tap beside the check area only selects";
    SchedListTap(rect.left + 10, rect.top + 2);
    EXPECT_TRUE(complete());
    EXPECT_EQ(g_CurItem.oid, report_);
    EXPECT_EQ(g_CurItem.kind, kItemTask);
}

TEST_F(SchedList, RowHeightsAndTimeColumnOnQvga) {
    struct Case {
        LONG format, fontSize, startEnd;
        int height, timeColumn;
    };
    // Two-line rows grow with the font (46 at 18, 37 at 14), while one-line rows stay at 26. The
    // time column is 91 at font size 18 and 86 at 14 with start and end shown, and 56 at 14
    // without them.
    const Case cases[] = {
        {kAgendaOneLine, 18, 1, 26, 91},
        {kAgendaTwoLines, 18, 1, 46, 91},
        {kAgendaTwoLines, 14, 1, 37, 86},
        {kAgendaOneLine, 14, 0, 26, 56},
    };
    for (const Case& c : cases) {
        g_Settings.agendaFmt = c.format;
        g_Settings.fontSize = c.fontSize;
        g_Settings.startEnd = c.startEnd;
        MEASUREITEMSTRUCT measure{};
        MeasureSchedRow(measure);
        EXPECT_EQ(static_cast<int>(measure.itemHeight), c.height) << c.format << " " << c.fontSize;
        EXPECT_EQ(SchedTimeColWidth(), c.timeColumn) << c.format << " " << c.fontSize;
    }
}

}  // namespace

namespace {

// A Dates row of a later day used to be opened on the selected date, where a series may have no
// occurrence: the preview then said "Error Finding Appointment.".
TEST_F(SchedList, DatesRowOpensTheOccurrenceOnItsOwnDay) {
    const LONG weekly = AddWeeklyAppt({u"Gym", DateRec(2009, 3, 12, 18, 0), 60}, 4);
    LoadMonth();
    ShowDatesView(1, 1);
    // Hidden rows have no list-view item, so `row` counts only visible rows before the series.
    // This makes it the list index rather than the array index.
    int row = -1, shown = 0;
    for (const ListRow& entry : g_SchedRows) {
        if (entry.id == weekly) row = shown;
        shown += entry.hidden ? 0 : 1;
    }
    ASSERT_GE(row, 0);
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(g_ViewWnds.scheduleList, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
    SendMessageW(g_ViewWnds.scheduleList, LVM_SETSELECTIONMARK, 0, row);
    SyncSchedSel();
    EXPECT_EQ(g_CurItem.oid, weekly);
    // Selecting the row moves g_SelectedDate to the row's own day, the 12th. LoadApptByOid then
    // finds an occurrence there and returns 1.
    EXPECT_EQ(g_SelectedDate.wDay, 12);
    ApptRecord occurrence;
    EXPECT_EQ(LoadApptByOid(weekly, occurrence, g_SelectedDate), 1);
    OpenSchedRowItem();
    EXPECT_EQ(ViewId, kViewApptPreview);
}

}  // namespace

namespace {

TEST_F(SchedList, RelayoutAfterAChangeRebuildsTheRows) {
    ShowDayView(1, 1);
    ASSERT_EQ(CountKind(kSchedTask), 2);
    g_Settings.hideComplete = 1;
    const LONG at = IdIndexGet(report_, g_TskIdIndex);
    ASSERT_GE(at, 0);
    // The task is marked complete only in the loaded list, not in the store, so only the relayout
    // can change the rows.
    g_TskList[at].complete = 1;
    RelayoutAgendaView();  // what the change notifications and editors run
    EXPECT_EQ(CountKind(kSchedTask), 1);
    // After the rebuild the list control's item count follows the new row array.
    EXPECT_EQ(SendMessageW(g_ViewWnds.scheduleList, LVM_GETITEMCOUNT, 0, 0),
              static_cast<LRESULT>(g_SchedRows.Size()));
}

}  // namespace

namespace {

// The Dates rows are chosen from the month's listing, with what hides a row: building them reads
// no appointment from the store one by one (over thousands of series each was read again).
TEST_F(SchedList, DatesRowsAreChosenFromTheMonthListingAlone) {
    const LONG weekly = AddWeeklyAppt({u"Gym", DateRec(2009, 3, 12, 18, 0), 60}, 4);
    const LONG secret = AddAppt({u"Doctor", DateRec(2009, 3, 13, 8, 0), 30});
    {
        PoomPtr<IAppointment> appt = GetPoomItem<IAppointment>(GetPoomApp(), secret, IID_IAppointment);
        appt->put_Sensitivity(olPrivate);
        ASSERT_EQ(appt->Save(), S_OK);
    }
    LoadMonth();
    // With skipEmpty on, only days that have rows get a header.
    g_Settings.skipEmpty = 1;
    ShowDatesView(1, 1);
    struct Case {
        LONG hidePrivate;
        int secretRows;
    };
    for (const Case c : {Case{0, 1}, Case{1, 0}}) {
        g_Settings.hidePrivate = c.hidePrivate;
        // The month is reloaded after hidePrivate changes, so the store reads it makes are counted
        // before `before` is taken. Only FillSchedAgenda falls inside the measured interval.
        LoadMonth();
        const long before = platform::testing::PimItemLoads();
        FillSchedAgenda();
        EXPECT_EQ(platform::testing::PimItemLoads() - before, 0) << "hidePrivate " << c.hidePrivate;
        std::vector<int> weeklyDays;
        int secretRows = 0;
        for (const ListRow& row : g_SchedRows) {
            if (row.id == weekly) weeklyDays.push_back(row.date.wDay);
            secretRows += row.id == secret ? 1 : 0;
        }
        // The series is listed only on the 12th, and the private appointment's row count follows
        // hidePrivate.
        EXPECT_EQ(weeklyDays, (std::vector<int>{12})) << "hidePrivate " << c.hidePrivate;
        EXPECT_EQ(secretRows, c.secretRows) << "hidePrivate " << c.hidePrivate;
    }
}

}  // namespace
