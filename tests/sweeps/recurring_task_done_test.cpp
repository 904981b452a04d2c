// A recurring task ticked done: its next task falls due on the series' next date the series still
// holds, and every view that shows the task draws at once what the store then holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/agenda_view.h"
#include "core/cmd_line.h"
#include "core/cur_item.h"
#include "core/date_text.h"
#include "core/view_id.h"
#include "lists/task_view.h"
#include "platform/testing_user.h"
#include "platform/user.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/menu_keys.h"
#include "tests/support/listed_fields.h"
#include "ui/item_paint.h"
#include "ui/theme_colors.h"

namespace {

namespace pt = platform::testing;

class RecurringTaskDone : public frametest::ProgramTest {};

TEST_F(RecurringTaskDone, TheNextTaskSkipsTheDatesDeletedFromTheSeries) {
    FreezeTestDay();
    ImportFile("plants.ics",
               "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvia tests//Tasks//EN\r\nBEGIN:VTODO\r\nUID:plants\r\n"
               "SUMMARY:Water plants\r\nDTSTART;VALUE=DATE:20261207\r\nDUE;VALUE=DATE:20261207\r\n"
               "RRULE:FREQ=WEEKLY;COUNT=5\r\nEXDATE;VALUE=DATE:20261214,20261221\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
    OpenTasksByName();
    ASSERT_EQ(SendMessageW(g_TskListState.list, LVM_GETITEMCOUNT, 0, 0), 1);
    // The row's check box, tapped as the user taps it.
    RECT row{};
    row.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageW(g_TskListState.list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)));
    POINT box{row.left + 5, (row.top + row.bottom) / 2};
    ClientToScreen(g_TskListState.list, &box);
    pt::Tap(box.x, box.y);
    pt::PumpUntilIdle();

    const std::string listed = Devicectl({"pim", "list", "tasks"});
    EXPECT_NE(listed.find("2026-12-28"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("2026-12-14"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("2026-12-21"), std::string::npos) << listed;
}

// ---- What the views draw at the tick ----

constexpr const char16_t* kSubject = u"Water plants";

// kPane: the task list with its preview pane, which draws the current task.
enum class View { kDayList, kDayDrawn, kDatesList, kTasks, kPreview, kPane };
enum class Way { kBox, kKey, kMenu };

const char* Name(View v) {
    switch (v) {
    case View::kDayList: return "Day view (list)";
    case View::kDayDrawn: return "Day view (drawn)";
    case View::kDatesList: return "Dates view (list)";
    case View::kTasks: return "task list";
    case View::kPreview: return "task preview";
    case View::kPane: return "task list with its preview pane";
    }
    return "?";
}
const char* Name(Way w) { return w == Way::kBox ? "its box" : w == Way::kKey ? "a key" : "the menu"; }

struct Os {
    DWORD major, minor;
};

// A task as the store holds it: listed by devicectl, its state read through the object model.
struct StoredTask {
    LONG oid;
    DateRec due;
    bool complete, recurring;
};

// A row of the task as a view draws it: its date (empty where the view draws none beside it), struck
// through as done, and with the series mark.
struct DrawnRow {
    std::u16string date;
    bool struck, mark;
};

class TickShown : public frametest::ProgramTest {
protected:
    // The store emptied of every appointment and task, as a fresh device has it.
    static void EmptyStore() {
        const Store store;
        for (const int kind : {olFolderTasks, olFolderCalendar}) {
            PoomPtr<IFolder> folder;
            PoomPtr<IPOutlookItemCollection> items;
            ASSERT_EQ(GetPoomApp()->GetDefaultFolder(kind, folder.Out()), S_OK);
            ASSERT_EQ(folder->get_Items(items.Out()), S_OK);
            int count = 0;
            items->get_Count(&count);
            std::vector<LONG> oids;
            for (int i = 1; i <= count; ++i) {
                PoomPtr<IDispatch> item;
                ASSERT_EQ(items->Item(i, item.Out()), S_OK);
                LONG oid = 0;
                if (kind == olFolderTasks) QueryPoom<ITask>(item.Get(), IID_ITask)->get_Oid(&oid);
                else QueryPoom<IAppointment>(item.Get(), IID_IAppointment)->get_Oid(&oid);
                oids.push_back(oid);
            }
            for (const LONG oid : oids) {
                PoomPtr<IDispatch> item;
                ASSERT_EQ(GetPoomApp()->GetItemFromOid(oid, item.Out()), S_OK);
                if (kind == olFolderTasks) QueryPoom<ITask>(item.Get(), IID_ITask)->Delete();
                else QueryPoom<IAppointment>(item.Get(), IID_IAppointment)->Delete();
            }
        }
    }

    // "Pay day" all day today when asked, and "Water plants" due today at 1:00, weekly.
    static void FillStore(bool payDay) {
        const Store store;
        if (payDay) {
            PoomPtr<IAppointment> appt = Store::Create<IAppointment>(olAppointmentItem, IID_IAppointment);
            appt->put_Subject(u"Pay day");
            appt->put_Start(Store::Ole(DateRec(2026, 12, 10)));
            appt->put_AllDayEvent(VARIANT_TRUE);
            appt->put_ReminderSet(VARIANT_FALSE);
            ASSERT_EQ(appt->Save(), S_OK);
        }
        PoomPtr<ITask> task = Store::Create<ITask>(olTaskItem, IID_ITask);
        task->put_Subject(kSubject);
        task->put_StartDate(Store::Ole(DateRec(2026, 12, 10, 1, 0, 0)));
        task->put_DueDate(Store::Ole(DateRec(2026, 12, 10, 1, 0, 0)));
        task->put_ReminderSet(VARIANT_FALSE);
        PoomPtr<IRecurrencePattern> pattern;
        ASSERT_EQ(task->GetRecurrencePattern(pattern.Out()), S_OK);
        pattern->put_RecurrenceType(olRecursWeekly);
        pattern->put_DayOfWeekMask(1 << 4);  // Thursday, as the test day
        ASSERT_EQ(task->Save(), S_OK);
    }

    static bool TaskRecurring(LONG oid) {
        PoomPtr<IDispatch> item;
        if (GetPoomApp()->GetItemFromOid(oid, item.Out()) != S_OK) return false;
        const PoomPtr<ITask> task = QueryPoom<ITask>(item.Get(), IID_ITask);
        VARIANT_BOOL recurring = VARIANT_FALSE;
        if (task) task->get_IsRecurring(&recurring);
        return recurring != VARIANT_FALSE;
    }

    // The subject's tasks as devicectl lists them, with what the store says of each.
    std::vector<StoredTask> StoredTasks(std::u16string_view subject = kSubject) {
        std::vector<StoredTask> tasks;
        for (const std::vector<std::string>& f : testsupport::ListedFields(Devicectl({"pim", "list", "tasks"}))) {
            if (f[3] != platform::ToUtf8(subject)) continue;
            const LONG oid = static_cast<LONG>(std::strtoul(f[0].c_str(), nullptr, 16));
            const DateRec due(std::stoi(f[1].substr(0, 4)), std::stoi(f[1].substr(5, 2)), std::stoi(f[1].substr(8, 2)));
            tasks.push_back({oid, due, TaskComplete(oid), TaskRecurring(oid)});
        }
        return tasks;
    }

    // The date text the view draws for a task due then: a row's month and day, the preview's line.
    static std::u16string DateText(View view, const DateRec& due) {
        std::u16string text;
        if (view == View::kPreview || view == View::kPane) {
            FormatShortDate(text, due);
            return u"Due: " + text;
        }
        FormatMonthDay(text, due);
        return text;
    }

    // Whether a line of the text's colour runs through the whole drawn text: the done task's strike.
    static bool Struck(const pt::DrawnText& t) {
        for (int y = t.rect.top; y < t.rect.bottom; ++y) {
            int x = t.rect.left + 1;
            while (x < t.rect.right - 1 && pt::ReadScreenPixel(x, y) == t.color) ++x;
            if (x >= t.rect.right - 1) return true;
        }
        return false;
    }

    // Every row of the subject the view shows now in the area (the whole view by default), as drawn.
    static std::vector<DrawnRow> DrawnRows(const pt::DrawRecord& record, View view,
                                           const std::optional<RECT>& area = std::nullopt) {
        std::vector<DrawnRow> rows;
        const RECT within = area ? *area : ViewRect();
        const auto texts = record.ScreenTextsIn(within);
        const auto pictures = record.ScreenPicturesIn(within);
        for (const pt::DrawnText& t : texts) {
            if (!testsupport::ShowsSubject(t.text, kSubject)) continue;
            DrawnRow row{{}, Struck(t), false};
            for (const pt::DrawnPicture& p : pictures) {
                const int middle = (p.rect.top + p.rect.bottom) / 2;
                const bool status = p.resourceId == IDB_STATUS_ICONS_8 || p.resourceId == IDB_STATUS_ICONS_12 ||
                                    p.resourceId == IDB_STATUS_ICONS_24;
                if (status && p.index == kIconRecurring && middle >= t.rect.top - 3 && middle <= t.rect.bottom + 3)
                    row.mark = true;
            }
            for (const pt::DrawnText& d : texts) {
                const int middle = (d.rect.top + d.rect.bottom) / 2;
                // A row's date beside the subject; the preview's due line under it.
                const bool beside = d.rect.left > t.rect.left && middle >= t.rect.top && middle <= t.rect.bottom;
                const bool below = (view == View::kPreview || view == View::kPane) && d.text.starts_with(u"Due: ");
                // Two dates on one row match no task: the row shows what no task holds.
                if (&d != &t && (beside || below)) row.date += (row.date.empty() ? u"" : u" + ") + d.text;
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The program as the case opens it: its view, with the subject's row as the view draws it.
    void OpenCase(View view, Os os, bool payDay) {
        CloseProgram();
        // The system first: the store's own sessions below run on it too.
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = os.major;
        profile.osMinor = os.minor;
        device_.SetProfile(profile);
        EmptyStore();
        FillStore(payDay);
        const bool tasks = view == View::kTasks || view == View::kPane;
        WriteSetting(u"TASKPREVIEW", view == View::kPane ? 1 : 0);
        WriteSetting(u"STARTON30", tasks ? kStartTasks : view == View::kDatesList ? kStartDates : kStartDay);
        WriteSetting(u"AGENDAFMT", view == View::kDayDrawn ? kAgendaDrawn : 1);
        WriteSetting(u"CTSICON", 0);
        Open();
    }

    // Where the subject's topmost row is drawn now (above the task list's pane, where it has one).
    std::optional<RECT> SubjectRow() const {
        std::optional<RECT> row;
        for (const pt::DrawnText& t : ViewTexts(record_))
            if (testsupport::ShowsSubject(t.text, kSubject) && (!row || t.rect.top < row->top)) row = t.rect;
        return row;
    }

    // The task list's preview pane, on the screen.
    static RECT PaneRect() {
        RECT pane = g_TskListState.previewPane;
        MapWindowPoints(g_Frame.mainWnd, nullptr, reinterpret_cast<POINT*>(&pane), 2);
        return pane;
    }

    // The entry of that text in the pop-up that opens next; false when it has none.
    static bool ChooseInNextMenu(const std::function<void()>& open, std::u16string_view entry) {
        bool found = false;
        open();
        pt::ActInsideModalLoop([&] {
            int downs = 0;
            for (const std::u16string& text : pt::OpenMenuTexts()) {
                if (text == u"-") continue;
                ++downs;
                if (text == entry) {
                    found = true;
                    break;
                }
            }
            if (!found) downs = 0;
            for (int i = 0; i < downs; ++i) pt::Key(VK_DOWN);
            pt::Key(found ? VK_RETURN : VK_ESCAPE);
        });
        pt::PumpUntilIdle();
        return found;
    }

    // The task ticked the way asked, as the user does it in the view.
    void Tick(View view, Way way) {
        if (view == View::kPane) view = View::kTasks;
        const std::optional<RECT> row = SubjectRow();
        ASSERT_TRUE(row) << Dump(record_);
        const int middle = (row->top + row->bottom) / 2;
        if (view == View::kPreview) {
            if (way == Way::kBox) {
                // The box at the page's top right.
                POINT box{g_Agenda.previewBuffer.width - 8, 12};
                ClientToScreen(g_Agenda.wnd, &box);
                pt::Tap(box.x, box.y);
            } else if (way == Way::kKey) {
                pt::Key(VK_SPACE);
            } else {
                ASSERT_TRUE(testsupport::ChooseFromMenu(u"Toggle Completed"));
            }
            pt::PumpUntilIdle();
            return;
        }
        if (way == Way::kBox) {
            // The box left of the subject.
            pt::Tap(row->left - 18, middle);
            pt::PumpUntilIdle();
            return;
        }
        // The row selected with a tap on its subject first.
        pt::Tap((row->left + row->right) / 2, middle);
        pt::PumpUntilIdle();
        if (way == Way::kKey) {
            pt::Key(view == View::kTasks ? VK_RIGHT : VK_SPACE);
        } else if (view == View::kTasks) {
            ASSERT_TRUE(testsupport::ChooseFromMenuPath({u"More", u"Toggle Completed"}));
        } else {
            ASSERT_TRUE(ChooseInNextMenu([&] { pt::Hold((row->left + row->right) / 2, middle); }, u"Toggle Completed"));
        }
        pt::PumpUntilIdle();
    }

    void RunCases(View view);
    void ExpectDrawnAsStored(View view);
    // Each row drawn is a task the store holds, as it holds it; which of them were drawn.
    std::vector<bool> ExpectRowsAsStored(const std::vector<DrawnRow>& rows, View view,
                                         const std::vector<StoredTask>& stored);

    pt::DrawRecord record_;
};

// Each way of ticking in the view, on each system, with and without an appointment on the day.
void TickShown::RunCases(View view) {
    FreezeTestDay();
    constexpr Os kOses[] = {{4, 2}, {5, 2}, {6, 5}};
    for (const Way way : {Way::kBox, Way::kKey, Way::kMenu}) {
        for (const Os& os : kOses) {
            for (const bool payDay : {true, false}) {
                SCOPED_TRACE(std::string(Name(view)) + " by " + Name(way) + ", os " + std::to_string(os.major) + "." +
                             std::to_string(os.minor) + (payDay ? ", with" : ", without") + " an appointment");
                OpenCase(view, os, payDay);
                if (view == View::kPreview) OpenPreviewByTap(record_, kSubject, kViewTaskPreview);
                Tick(view, way);
                if (HasFatalFailure()) return;
                ExpectDrawnAsStored(view);
                if (HasFatalFailure()) return;
            }
        }
    }
}

void TickShown::ExpectDrawnAsStored(View view) {
    const std::vector<StoredTask> stored = StoredTasks();
    // The store: the task done and no longer recurring, the next one due a week later.
    ASSERT_EQ(stored.size(), 2u);
    const auto done = std::find_if(stored.begin(), stored.end(), [](const StoredTask& t) { return t.complete; });
    ASSERT_NE(done, stored.end());
    const std::size_t doneAt = static_cast<std::size_t>(done - stored.begin());
    const StoredTask& next = stored[1 - doneAt];
    EXPECT_FALSE(done->recurring);
    EXPECT_EQ(DateText(view, done->due), DateText(view, DateRec(2026, 12, 10)));
    EXPECT_TRUE(next.recurring);
    EXPECT_FALSE(next.complete);

    if (view == View::kPane) {
        // The pane draws the current task as stored (the list's rows are the task list's cases).
        const std::vector<DrawnRow> paneRows = DrawnRows(record_, view, PaneRect());
        ASSERT_EQ(paneRows.size(), 1u) << Dump(record_);
        const std::vector<bool> shown = ExpectRowsAsStored(paneRows, view, stored);
        const auto current =
            std::find_if(stored.begin(), stored.end(), [](const StoredTask& t) { return t.oid == g_CurItem.oid; });
        ASSERT_NE(current, stored.end());
        EXPECT_TRUE(shown[static_cast<std::size_t>(current - stored.begin())])
            << "the pane does not draw the current task\n" << Dump(record_);
        // The list above it draws both tasks as stored, as the list without the pane does.
        RECT list{};
        GetWindowRect(g_TskListState.list, &list);
        const std::vector<bool> listed =
            ExpectRowsAsStored(DrawnRows(record_, View::kTasks, list), View::kTasks, stored);
        EXPECT_TRUE(listed[0] && listed[1]) << "the list does not draw both tasks\n" << Dump(record_);
        return;
    }
    // The done task is drawn, and the task list draws the next one too.
    const std::vector<bool> drawn = ExpectRowsAsStored(DrawnRows(record_, view), view, stored);
    EXPECT_TRUE(drawn[doneAt]) << "the done task is not drawn\n" << Dump(record_);
    if (view == View::kTasks) {
        EXPECT_TRUE(drawn[1 - doneAt]) << "the next task is not drawn\n" << Dump(record_);
    }
}

std::vector<bool> TickShown::ExpectRowsAsStored(const std::vector<DrawnRow>& rows, View view,
                                                const std::vector<StoredTask>& stored) {
    std::vector<bool> drawn(stored.size(), false);
    for (const DrawnRow& row : rows) {
        bool matched = false;
        for (std::size_t i = 0; i < stored.size(); ++i) {
            if (row.date != DateText(view, stored[i].due)) continue;
            matched = true;
            drawn[i] = true;
            EXPECT_EQ(row.struck, stored[i].complete) << platform::ToUtf8(row.date) << "\n" << Dump(record_);
            EXPECT_EQ(row.mark, stored[i].recurring) << platform::ToUtf8(row.date) << "\n" << Dump(record_);
        }
        EXPECT_TRUE(matched) << "a row dated \"" << platform::ToUtf8(row.date) << "\", which no task of the store is\n"
                             << Dump(record_);
    }
    return drawn;
}

// A task shown on every day it is active: ticking it on one day ticks all of its rows.
TEST_F(TickShown, EveryRowOfATaskActiveOnSeveralDaysIsTicked) {
    FreezeTestDay();
    {
        const Store store;
        PoomPtr<ITask> task = Store::Create<ITask>(olTaskItem, IID_ITask);
        task->put_Subject(kSubject);
        task->put_StartDate(Store::Ole(DateRec(2026, 12, 10)));
        task->put_DueDate(Store::Ole(DateRec(2026, 12, 12)));
        task->put_ReminderSet(VARIANT_FALSE);
        ASSERT_EQ(task->Save(), S_OK);
    }
    WriteSetting(u"ACTIVETASKS", 1);
    WriteSetting(u"STARTON30", kStartDates);
    WriteSetting(u"AGENDAFMT", 1);
    Open();
    Tick(View::kDatesList, Way::kBox);
    const std::vector<DrawnRow> rows = DrawnRows(record_, View::kDatesList);
    ASSERT_EQ(rows.size(), 3u) << Dump(record_);
    for (const DrawnRow& row : rows) EXPECT_TRUE(row.struck) << Dump(record_);
}

// ---- Ticked done while done tasks are hidden ----

// The views a task is ticked in with "Hide Completed" on: the Day and Dates views drawn and as
// lists, and the task list.
enum class HiddenIn { kDayDrawn, kDatesDrawn, kDayList, kDatesList, kTasks };

const char* Name(HiddenIn v) {
    switch (v) {
    case HiddenIn::kDayDrawn: return "Day view (drawn)";
    case HiddenIn::kDatesDrawn: return "Dates view (drawn)";
    case HiddenIn::kDayList: return "Day view (list)";
    case HiddenIn::kDatesList: return "Dates view (list)";
    case HiddenIn::kTasks: return "task list";
    }
    return "?";
}

// "Buy milk", the subject and, unless it is the last, "Zest lemons", each due today; the subject weekly
// when asked.
struct HiddenCase {
    Os os;
    bool recurring, last;
};

class TickHidden : public TickShown {
protected:
    static constexpr const char16_t* kBefore = u"Buy milk";
    static constexpr const char16_t* kAfter = u"Zest lemons";

    static void AddTask(const char16_t* subject, bool weekly) {
        PoomPtr<ITask> task = Store::Create<ITask>(olTaskItem, IID_ITask);
        task->put_Subject(subject);
        task->put_StartDate(Store::Ole(DateRec(2026, 12, 10, 1, 0, 0)));
        task->put_DueDate(Store::Ole(DateRec(2026, 12, 10, 1, 0, 0)));
        task->put_ReminderSet(VARIANT_FALSE);
        if (weekly) {
            PoomPtr<IRecurrencePattern> pattern;
            ASSERT_EQ(task->GetRecurrencePattern(pattern.Out()), S_OK);
            pattern->put_RecurrenceType(olRecursWeekly);
            pattern->put_DayOfWeekMask(1 << 4);
        }
        ASSERT_EQ(task->Save(), S_OK);
    }

    void OpenHidden(HiddenIn view, const HiddenCase& c) {
        CloseProgram();
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = c.os.major;
        profile.osMinor = c.os.minor;
        device_.SetProfile(profile);
        EmptyStore();
        {
            const Store store;
            AddTask(kBefore, false);
            AddTask(kSubject, c.recurring);
            if (!c.last) AddTask(kAfter, false);
        }
        const bool drawn = view == HiddenIn::kDayDrawn || view == HiddenIn::kDatesDrawn;
        const bool day = view == HiddenIn::kDayDrawn || view == HiddenIn::kDayList;
        WriteSetting(u"HIDECOMPLETE", 1);
        WriteSetting(u"TASKSORT", kTskSortName);
        WriteSetting(u"TASKSORTASC1", 1);
        WriteSetting(u"STARTON30", view == HiddenIn::kTasks ? kStartTasks : day ? kStartDay : kStartDates);
        WriteSetting(u"AGENDAFMT", drawn ? kAgendaDrawn : 1);
        WriteSetting(u"CTSICON", 0);
        Open();
    }

    // The window the view's rows are drawn in.
    static HWND RowsWindow(HiddenIn view) {
        switch (view) {
        case HiddenIn::kDayDrawn: case HiddenIn::kDatesDrawn: return g_ViewWnds.agendaView;
        case HiddenIn::kDayList: case HiddenIn::kDatesList: return g_ViewWnds.scheduleList;
        case HiddenIn::kTasks: return g_TskListState.list;
        }
        return nullptr;
    }

    // Whether the selection's colours are drawn across the window over the line.
    static bool DrawnSelected(HWND window, const RECT& line) {
        RECT across{};
        GetWindowRect(window, &across);
        const COLORREF fill = ThemeColor(kThemeSelColor);
        const COLORREF frame = ThemeColor(kThemeSelFrameColor);
        for (int y = line.top; y < line.bottom; ++y)
            for (int x = across.left; x < across.right; ++x) {
                const COLORREF c = pt::ReadScreenPixel(x, y);
                if (c == fill || c == frame) return true;
            }
        return false;
    }

    // The three subjects' rows the view draws now, top to bottom.
    std::vector<pt::DrawnText> TaskRows() const {
        std::vector<pt::DrawnText> rows;
        for (const pt::DrawnText& t : ViewTexts(record_))
            for (const char16_t* subject : {kBefore, kSubject, kAfter})
                if (testsupport::ShowsSubject(t.text, subject)) rows.push_back(t);
        return rows;
    }

    void RunHidden(HiddenIn view);
};

// The subject ticked done the way asked: it leaves the view, the row now in its place (the one
// above it, when it was the last) is the selection and is drawn so, and the menu's Delete then
// takes that task, not the hidden one.
void TickHidden::RunHidden(HiddenIn view) {
    FreezeTestDay();
    constexpr HiddenCase kCases[] = {{{6, 5}, false, false}, {{4, 2}, true, true}, {{6, 5}, true, false}};
    const View as = view == HiddenIn::kTasks ? View::kTasks
                    : view == HiddenIn::kDayList ? View::kDayList
                    : view == HiddenIn::kDatesList ? View::kDatesList
                                                   : View::kDayDrawn;
    for (const Way way : {Way::kBox, Way::kKey, Way::kMenu}) {
        for (const HiddenCase& c : kCases) {
            SCOPED_TRACE(std::string(Name(view)) + " by " + Name(way) + ", os " + std::to_string(c.os.major) + "." +
                         std::to_string(c.os.minor) + (c.recurring ? ", weekly" : "") +
                         (c.last ? ", the last row" : ""));
            OpenHidden(view, c);
            const std::optional<RECT> ticked = SubjectRow();
            ASSERT_TRUE(ticked) << Dump(record_);
            Tick(as, way);
            if (HasFatalFailure()) return;

            // The store: the subject's task due today done.
            bool doneToday = false;
            for (const StoredTask& t : StoredTasks())
                if (t.complete && DateText(View::kTasks, t.due) == DateText(View::kTasks, DateRec(2026, 12, 10)))
                    doneToday = true;
            EXPECT_TRUE(doneToday);

            // The row now where the ticked one was, or the nearest above it.
            const std::vector<pt::DrawnText> rows = TaskRows();
            if (!c.recurring) {
                for (const pt::DrawnText& t : rows)
                    EXPECT_FALSE(testsupport::ShowsSubject(t.text, kSubject))
                        << "the done task is drawn\n" << Dump(record_);
            }
            const pt::DrawnText* wanted = nullptr;
            for (const pt::DrawnText& t : rows) {
                if (t.rect.bottom > ticked->top) {
                    wanted = &t;
                    break;
                }
                wanted = &t;
            }
            ASSERT_NE(wanted, nullptr) << Dump(record_);
            const std::u16string subject = wanted->text;
            const HWND window = RowsWindow(view);
            ASSERT_TRUE(window);
            for (const pt::DrawnText& t : rows) {
                EXPECT_EQ(DrawnSelected(window, t.rect), &t == wanted)
                    << platform::ToUtf8(t.text) << " at " << t.rect.top << ", the ticked row was at " << ticked->top
                    << "\n" << Dump(record_);
            }

            // Menu > Delete acts on the row drawn selected (with another row drawn so, a delete might
            // ask more than the one answer given).
            if (HasFailure()) return;
            const std::u16string before[] = {kBefore, kSubject, kAfter};
            std::size_t countBefore[3] = {};
            for (std::size_t i = 0; i < 3; ++i) countBefore[i] = StoredTasks(before[i]).size();
            pt::AnswerMessageBox(IDYES);
            const std::vector<std::u16string> path =
                view == HiddenIn::kTasks ? std::vector<std::u16string>{u"More", u"More", u"Delete Task"}
                                         : std::vector<std::u16string>{u"More", u"Delete Task"};
            ASSERT_TRUE(testsupport::ChooseFromMenuPath(path)) << "the menu offers to delete a task";
            pt::PumpUntilIdle();
            for (std::size_t i = 0; i < 3; ++i) {
                const bool taken = testsupport::ShowsSubject(subject, before[i]);
                EXPECT_EQ(StoredTasks(before[i]).size() + (taken ? 1 : 0), countBefore[i]) << platform::ToUtf8(before[i]);
            }
            bool stillDone = false;
            for (const StoredTask& t : StoredTasks()) stillDone = stillDone || t.complete;
            EXPECT_TRUE(stillDone) << "the hidden done task stays";
            if (HasFailure()) return;
        }
    }
}

TEST_F(TickHidden, TheDrawnDayViewSelectsTheRowInItsPlace) { RunHidden(HiddenIn::kDayDrawn); }
TEST_F(TickHidden, TheDrawnDatesViewSelectsTheRowInItsPlace) { RunHidden(HiddenIn::kDatesDrawn); }
TEST_F(TickHidden, TheDayViewListSelectsTheRowInItsPlace) { RunHidden(HiddenIn::kDayList); }
TEST_F(TickHidden, TheDatesViewListSelectsTheRowInItsPlace) { RunHidden(HiddenIn::kDatesList); }
TEST_F(TickHidden, TheTaskListSelectsTheRowInItsPlace) { RunHidden(HiddenIn::kTasks); }

TEST_F(TickShown, TheDayViewListDrawsWhatTheStoreHolds) { RunCases(View::kDayList); }
TEST_F(TickShown, TheDrawnDayViewDrawsWhatTheStoreHolds) { RunCases(View::kDayDrawn); }
TEST_F(TickShown, TheDatesViewDrawsWhatTheStoreHolds) { RunCases(View::kDatesList); }
TEST_F(TickShown, TheTaskListDrawsWhatTheStoreHolds) { RunCases(View::kTasks); }
TEST_F(TickShown, TheTaskPreviewDrawsWhatTheStoreHolds) { RunCases(View::kPreview); }
TEST_F(TickShown, TheTaskListsPreviewPaneDrawsWhatTheStoreHolds) { RunCases(View::kPane); }

}  // namespace
