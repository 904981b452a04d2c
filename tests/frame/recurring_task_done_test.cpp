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
#include "core/date_text.h"
#include "core/view_id.h"
#include "lists/task_view.h"
#include "platform/testing_user.h"
#include "platform/user.h"
#include "program_fixture.h"
#include "tests/support/menu_keys.h"
#include "ui/item_paint.h"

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

enum class View { kDayList, kDayDrawn, kDatesList, kTasks, kPreview };
enum class Way { kBox, kKey, kMenu };

const char* Name(View v) {
    switch (v) {
    case View::kDayList: return "Day view (list)";
    case View::kDayDrawn: return "Day view (drawn)";
    case View::kDatesList: return "Dates view (list)";
    case View::kTasks: return "task list";
    case View::kPreview: return "task preview";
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
    std::vector<StoredTask> StoredTasks() {
        std::vector<StoredTask> tasks;
        std::istringstream lines(Devicectl({"pim", "list", "tasks"}));
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> f;
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
            if (f.size() < 4 || f[3] != platform::ToUtf8(kSubject)) continue;
            const LONG oid = static_cast<LONG>(std::strtoul(f[0].c_str(), nullptr, 16));
            const DateRec due(std::stoi(f[1].substr(0, 4)), std::stoi(f[1].substr(5, 2)), std::stoi(f[1].substr(8, 2)));
            tasks.push_back({oid, due, TaskComplete(oid), TaskRecurring(oid)});
        }
        return tasks;
    }

    // The date text the view draws for a task due then: a row's month and day, the preview's line.
    static std::u16string DateText(View view, const DateRec& due) {
        std::u16string text;
        if (view == View::kPreview) {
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

    // Every row of the subject the view shows now, as drawn.
    static std::vector<DrawnRow> DrawnRows(const pt::DrawRecord& record, View view) {
        std::vector<DrawnRow> rows;
        const auto texts = ViewTexts(record);
        const auto pictures = record.ScreenPicturesIn(ViewRect());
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
                const bool below = view == View::kPreview && d.text.starts_with(u"Due: ");
                if (&d != &t && (beside || below)) row.date = d.text;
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
        const bool tasks = view == View::kTasks;
        WriteSetting(u"STARTON30", tasks ? kStartTasks : view == View::kDatesList ? kStartDates : kStartDay);
        WriteSetting(u"AGENDAFMT", view == View::kDayDrawn ? kAgendaDrawn : 1);
        WriteSetting(u"CTSICON", 0);
        Open();
    }

    // Where the subject's first row is drawn now.
    std::optional<RECT> SubjectRow() const {
        for (const pt::DrawnText& t : ViewTexts(record_))
            if (testsupport::ShowsSubject(t.text, kSubject)) return t.rect;
        return std::nullopt;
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

    // Each row drawn is a task the store holds, as it holds it; the done one is drawn, and the task
    // list draws the next one too.
    std::vector<bool> drawn(stored.size(), false);
    for (const DrawnRow& row : DrawnRows(record_, view)) {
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
    EXPECT_TRUE(drawn[doneAt]) << "the done task is not drawn\n" << Dump(record_);
    if (view == View::kTasks) {
        EXPECT_TRUE(drawn[1 - doneAt]) << "the next task is not drawn\n" << Dump(record_);
    }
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

TEST_F(TickShown, TheDayViewListDrawsWhatTheStoreHolds) { RunCases(View::kDayList); }
TEST_F(TickShown, TheDrawnDayViewDrawsWhatTheStoreHolds) { RunCases(View::kDayDrawn); }
TEST_F(TickShown, TheDatesViewDrawsWhatTheStoreHolds) { RunCases(View::kDatesList); }
TEST_F(TickShown, TheTaskListDrawsWhatTheStoreHolds) { RunCases(View::kTasks); }
TEST_F(TickShown, TheTaskPreviewDrawsWhatTheStoreHolds) { RunCases(View::kPreview); }

}  // namespace
