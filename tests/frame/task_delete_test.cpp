// Deleting a task as the user does it: from its preview (the task list opened on start, a row
// tapped, the Action key for the preview, Menu > Delete Task, and Back in the list without the task),
// and from the grouped task list, which then shows what a fresh open of it shows; the groups the user
// folded stay folded also when another program's change refills the list.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "core/cur_item.h"
#include "core/poom_session.h"
#include "core/tsk_record.h"
#include "core/view_id.h"
#include "lists/task_view.h"
#include "platform/shell.h"
#include "platform/testing_draw.h"
#include "platform/testing_user.h"
#include "platform/user.h"
#include "program_fixture.h"
#include "ui/outline_list.h"

namespace {

namespace pt = platform::testing;

class TaskDelete : public frametest::ProgramTest {
protected:
    // The tasks of a calendar file, imported by another program.
    void ImportTasks(const char* name, const std::string& todos, const char* imported) {
        EXPECT_EQ(ImportFile(name, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvia tests//Tasks//EN\r\n" + todos +
                                       "END:VCALENDAR\r\n"),
                  imported);
    }
    static std::string Todo(const char* uid, const char* summary, const char* categories, const char* access) {
        return std::string("BEGIN:VTODO\r\nUID:") + uid + "\r\nSUMMARY:" + summary + "\r\nCATEGORIES:" + categories +
               "\r\nCLASS:" + access + "\r\nEND:VTODO\r\n";
    }
    // The task list opened on start with the task grouping, its first task row tapped.
    void OpenGrouped(LONG sort) {
        WriteSetting(u"STARTON30", kStartTasks);
        WriteSetting(u"TASKSORT", sort);
        Open();
        ASSERT_EQ(ViewId, kViewTasks);
    }
    static int EntryOf(LONG oid) {
        for (int i = 0; i < g_TskRows.Size(); ++i)
            if (g_TskRows[i].kind == kRowItem && g_TskRows[i].id == oid) return i;
        return -1;
    }
    static int HeaderEntry(std::u16string_view caption) {
        for (int i = 0; i < g_TskRows.Size(); ++i)
            if (g_TskRows[i].kind == kRowHeader && g_TskRows[i].text == caption) return i;
        return -1;
    }
    // The list's row of the entry: the entries folded away have none.
    static int ShownRow(int entry) {
        int row = 0;
        for (int i = 0; i < entry; ++i) row += g_TskRows[i].hidden ? 0 : 1;
        return row;
    }
    // The task's row tapped, then Menu > More > More > Delete Task, answered Yes.
    void DeleteThroughMenu(LONG oid) {
        const int entry = EntryOf(oid);
        ASSERT_GE(entry, 0);
        TapListRow(g_TskListState.list, ShownRow(entry));
        ASSERT_TRUE(CheckTskSelected(FALSE));
        ASSERT_EQ(g_CurItem.oid, oid);
        pt::AnswerMessageBox(IDYES);
        pt::Key(VK_TSOFT2);
        pt::ActInsideModalLoop([] {
            for (const UINT key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RIGHT, VK_RETURN}) pt::Key(key);
        });
        pt::PumpUntilIdle();
        ASSERT_EQ(pt::MessageBoxesShown().size(), 1U) << "the delete asked first";
        ASSERT_FALSE(GetPoomItem<ITask>(GetPoomApp(), oid, IID_ITask)) << "the store let the task go";
        ASSERT_EQ(ViewId, kViewTasks);
    }
    static LONG OidOf(std::u16string_view subject) {
        for (const TskRecord& task : g_TskList)
            if (task.subject == subject) return task.oid;
        return -1;
    }
};

RECT RowRect(HWND list, int row) {
    RECT r{};
    r.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The preview's delete left the task's row in the list, blank, and selecting it said "No Selected
// Task." until another view was shown.
TEST_F(TaskDelete, DeletingFromThePreviewLeavesNoRowBehind) {
    FreezeTestDay();
    LONG doomed = -1;
    {
        Store store;
        store.Task(u"Book flights", DateRec(2026, 12, 11));
        doomed = store.Task(u"Renew visa", DateRec(2026, 12, 12));
        store.Task(u"Pack bags", DateRec(2026, 12, 13));
    }
    WriteSetting(u"STARTON30", kStartTasks);
    pt::DrawRecord record;
    Open();
    ASSERT_EQ(ViewId, kViewTasks);
    const HWND list = g_TskListState.list;
    int row = 0;
    while (row < g_TskRows.Size() && g_TskRows[row].id != doomed) ++row;
    ASSERT_LT(row, g_TskRows.Size());
    TapListRow(list, row);
    pt::Key(VK_RETURN);
    pt::PumpUntilIdle();
    ASSERT_EQ(ViewId, kViewTaskPreview);
    ASSERT_EQ(g_CurItem.oid, doomed);

    pt::AnswerMessageBox(IDYES);
    pt::Key(VK_TSOFT2);
    pt::ActInsideModalLoop([] {
        for (int i = 0; i < 3; ++i) pt::Key(VK_DOWN);  // "Back", "Toggle Completed", "Delete Task"
        pt::Key(VK_RETURN);
    });
    pt::PumpUntilIdle();
    EXPECT_FALSE(GetPoomItem<ITask>(GetPoomApp(), doomed, IID_ITask)) << "the store let the task go";
    ASSERT_EQ(ViewId, kViewTasks);

    // The list holds no row of the task, and every task row shows its task; walking the rows with
    // the pad never selects an empty task row.
    pt::ClearMessageBoxes();
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    int tasks = 0;
    for (int i = 0; i < g_TskRows.Size(); ++i) {
        EXPECT_NE(g_TskRows[i].id, doomed);
        if (g_TskRows[i].id == kNoId) continue;
        ++tasks;
        EXPECT_FALSE(record.ScreenTextsIn(RowRect(list, i)).empty()) << "row " << i << " is drawn empty";
    }
    EXPECT_EQ(tasks, 2);
    std::vector<std::u16string> shown;
    for (int i = 0; i < count; ++i) {
        pt::Key(VK_DOWN);
        pt::PumpUntilIdle();
        const int selected = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
        ASSERT_GE(selected, 0);
        ASSERT_LT(selected, g_TskRows.Size());
        if (g_TskRows[selected].id == kNoId) continue;
        const auto texts = record.ScreenTextsIn(RowRect(list, selected));
        ASSERT_FALSE(texts.empty()) << "row " << selected << " is drawn empty";
        shown.push_back(texts.front().text);
    }
    EXPECT_FALSE(shown.empty());
    for (const std::u16string& text : shown) EXPECT_EQ(text.find(u"Renew visa"), std::u16string::npos);
    EXPECT_TRUE(pt::MessageBoxesShown().empty()) << "no \"No Selected Task.\"";
}

// By category, sensitivity and priority letter, deleting the only task of a group takes the group's
// header with it, as a fresh open shows the list; the other groups keep theirs, and a group the user
// folded stays folded.
TEST_F(TaskDelete, DeletingTheOnlyTaskOfAGroupTakesItsHeader) {
    struct Case {
        const char* name;
        LONG sort;
        const char16_t* gone;
        const char16_t* kept;
    };
    const Case kCases[] = {
        {"category", kTskSortCategory, u"Home", u"Work"},
        {"sensitivity", kTskSortSensitivity, u"Private", u"Normal"},
        {"priority letter", kTskSortAdvPriority, u"B", u"A"},
    };
    ImportTasks("work.ics", Todo("report@tasks", "A1: Write report", "Work", "PUBLIC") +
                                Todo("taxes@tasks", "A2: File taxes", "Work", "PUBLIC"),
                "imported 2 items\n");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ImportTasks("home.ics", Todo("plants@tasks", "B1: Water plants", "Home", "PRIVATE"), "imported 1 items\n");
        OpenGrouped(c.sort);
        const LONG plants = OidOf(u"Water plants");
        ASSERT_GE(HeaderEntry(c.gone), 0);
        // The other group folded with Enter on its header; the delete leaves it so.
        const int kept = HeaderEntry(c.kept);
        ASSERT_GE(kept, 0);
        TapListRow(g_TskListState.list, ShownRow(kept));
        pt::Key(VK_RETURN);
        pt::PumpUntilIdle();
        ASSERT_EQ(g_TskRows[HeaderEntry(c.kept)].collapsed, 1);

        pt::DrawRecord record;
        DeleteThroughMenu(plants);
        EXPECT_EQ(HeaderEntry(c.gone), -1);
        EXPECT_FALSE(Drawn(record, c.gone)) << Dump(record);
        ASSERT_GE(HeaderEntry(c.kept), 0);
        EXPECT_TRUE(Drawn(record, c.kept)) << Dump(record);
        EXPECT_EQ(g_TskRows[HeaderEntry(c.kept)].collapsed, 1) << "the folded group stays folded";
        EXPECT_EQ(g_TskRows[HeaderEntry(c.kept) + 1].hidden, 1);
        for (const ListRow& row : g_TskRows) EXPECT_NE(row.kind, kRowSpacer) << "no spacer parts a group from nothing";
        CloseProgram();
    }
}

// Deleting the last task the list shows leaves the list's empty-row text, in every grouping.
TEST_F(TaskDelete, DeletingTheLastTaskShowsTheEmptyRowText) {
    const struct {
        const char* name;
        LONG sort;
    } kCases[] = {
        {"name", kTskSortName},
        {"priority", kTskSortPriority},
        {"category", kTskSortCategory},
        {"sensitivity", kTskSortSensitivity},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ImportTasks("one.ics", Todo("plants@tasks", "Water plants", "Home", "PRIVATE"), "imported 1 items\n");
        OpenGrouped(c.sort);
        pt::DrawRecord record;
        DeleteThroughMenu(OidOf(u"Water plants"));
        ASSERT_EQ(g_TskRows.Size(), 1);
        EXPECT_EQ(g_TskRows[0].kind, kRowNothing);
        EXPECT_TRUE(Drawn(record, u"No Tasks to Display.")) << Dump(record);
        CloseProgram();
    }
}

// A task added by another program while the grouped list shows refills it: the folds and the
// selection stay.
TEST_F(TaskDelete, ATaskAddedMeanwhileKeepsTheFoldsAndTheSelection) {
    Devicectl({"pim", "add", "task", "--subject", "Write report", "--categories", "Work"});
    Devicectl({"pim", "add", "task", "--subject", "File taxes", "--categories", "Work"});
    Devicectl({"pim", "add", "task", "--subject", "Water plants", "--categories", "Home"});
    WriteSetting(u"STARTON30", kStartTasks);
    WriteSetting(u"TASKSORT", kTskSortCategory);
    Open();
    ASSERT_EQ(ViewId, kViewTasks);
    const HWND list = g_TskListState.list;

    // "Work" folded with Enter on its header, then the task under "Home" tapped.
    ASSERT_GE(HeaderEntry(u"Work"), 0);
    TapListRow(list, ShownRow(HeaderEntry(u"Work")));
    pt::Key(VK_RETURN);
    pt::PumpUntilIdle();
    ASSERT_EQ(g_TskRows[HeaderEntry(u"Work")].collapsed, 1);
    const LONG plants = OidOf(u"Water plants");
    ASSERT_GE(EntryOf(plants), 0);
    TapListRow(list, ShownRow(EntryOf(plants)));
    pt::PumpUntilIdle();
    ASSERT_EQ(OutlineGetSelId(list, g_TskRows), plants);

    for (const char* category : {"Work", "Home"}) {
        SCOPED_TRACE(category);
        const std::string subject = std::string("Added to ") + category;
        Devicectl({"pim", "add", "task", "--subject", subject, "--categories", category});
        const std::u16string wide(subject.begin(), subject.end());
        ASSERT_TRUE(pt::PumpUntil([&] { return EntryOf(OidOf(wide)) >= 0; }, std::chrono::seconds(10)))
            << "the new task did not reach the list";
        pt::PumpUntilIdle();
        const int work = HeaderEntry(u"Work");
        ASSERT_GE(work, 0);
        EXPECT_EQ(g_TskRows[work].collapsed, 1) << "the folded group stays folded";
        for (int i = work + 1; i < g_TskRows.Size() && g_TskRows[i].kind == kRowItem; ++i)
            EXPECT_EQ(g_TskRows[i].hidden, 1) << "row " << i;
        EXPECT_EQ(g_TskRows[HeaderEntry(u"Home")].collapsed, 0);
        EXPECT_EQ(OutlineGetSelId(list, g_TskRows), plants) << "the selection stays on the task";
    }
}

}  // namespace
