// The task list refilled while it shows, as another program adds a task to the store: the groups the
// user folded stay folded and the selected task stays selected.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/tsk_loading.h"
#include "core/tsk_record.h"
#include "core/view_id.h"
#include "lists/task_view.h"
#include "platform/testing_user.h"
#include "platform/user.h"
#include "program_fixture.h"
#include "ui/outline_list.h"

namespace {

namespace pt = platform::testing;

class TaskRefill : public frametest::ProgramTest {
protected:
    // Scans g_TskRows front to back and returns the index of the first header row whose text
    // equals the caption, or -1 when none matches. The result is an entry index, not a row on
    // screen: ShownRow turns it into one.
    static int HeaderEntry(std::u16string_view caption) {
        for (int i = 0; i < g_TskRows.Size(); ++i)
            if (g_TskRows[i].kind == kRowHeader && g_TskRows[i].text == caption) return i;
        return -1;
    }
    // Same scan for the first item row carrying the oid, -1 when none. Refills rebuild g_TskRows,
    // so a stored index goes stale and callers look it up again.
    static int EntryOf(LONG oid) {
        for (int i = 0; i < g_TskRows.Size(); ++i)
            if (g_TskRows[i].kind == kRowItem && g_TskRows[i].id == oid) return i;
        return -1;
    }
    // The list's row of the entry: the entries folded away have none.
    static int ShownRow(int entry) {
        // Counts the entries before this one that are not hidden. Example: entries 0 header, 1
        // item, 2 header, 3 item, 4 item, with entry 3 hidden; entry 4 is then shown row 3. The
        // entry's own hidden flag is not checked.
        int row = 0;
        for (int i = 0; i < entry; ++i) row += g_TskRows[i].hidden ? 0 : 1;
        return row;
    }
    // Reads the loaded records, not the rows, so a task can have an oid here before its row
    // exists; -1 when no subject matches.
    static LONG OidOf(std::u16string_view subject) {
        for (const TskRecord& task : g_TskList)
            if (task.subject == subject) return task.oid;
        return -1;
    }
};

TEST_F(TaskRefill, ATaskAddedMeanwhileKeepsTheFoldsAndTheSelection) {
    // Written through Devicectl before Open, so the start loads two "Work" tasks and one "Home"
    // task.
    Devicectl({"pim", "add", "task", "--subject", "Write report", "--categories", "Work"});
    Devicectl({"pim", "add", "task", "--subject", "File taxes", "--categories", "Work"});
    Devicectl({"pim", "add", "task", "--subject", "Water plants", "--categories", "Home"});
    WriteSetting(u"STARTON30", kStartTasks);
    // Sorting by category is what gives the list one header row per category to fold.
    WriteSetting(u"TASKSORT", kTskSortCategory);
    Open();
    ASSERT_EQ(ViewId, kViewTasks);
    const HWND list = g_TskListState.list;

    // "Work" folded with Enter on its header, then the task under "Home" tapped.
    ASSERT_GE(HeaderEntry(u"Work"), 0);
    // The header must be tapped before Enter so that Enter acts on it; pumping lets the fold land
    // before collapsed is read.
    TapListRow(list, ShownRow(HeaderEntry(u"Work")));
    pt::Key(VK_RETURN);
    pt::PumpUntilIdle();
    ASSERT_EQ(g_TskRows[HeaderEntry(u"Work")].collapsed, 1);
    const LONG plants = OidOf(u"Water plants");
    ASSERT_GE(EntryOf(plants), 0);
    TapListRow(list, ShownRow(EntryOf(plants)));
    pt::PumpUntilIdle();
    ASSERT_EQ(OutlineGetSelId(list, g_TskRows), plants);

    // One pass adds to the folded group and one to the open group; both must keep the fold and the
    // selection.
    for (const char* category : {"Work", "Home"}) {
        SCOPED_TRACE(category);
        const std::string subject = std::string("Added to ") + category;
        Devicectl({"pim", "add", "task", "--subject", subject, "--categories", category});
        // A byte-for-byte widening, which matches only because the subjects are ASCII.
        const std::u16string wide(subject.begin(), subject.end());
        // Another process writes the store, so the refill comes later; this waits until both the
        // record and its row exist.
        ASSERT_TRUE(pt::PumpUntil([&] { return EntryOf(OidOf(wide)) >= 0; }, std::chrono::seconds(10)))
            << "the new task did not reach the list";
        pt::PumpUntilIdle();
        // Looked up again because the new task's row can shift the header's index.
        const int work = HeaderEntry(u"Work");
        ASSERT_GE(work, 0);
        EXPECT_EQ(g_TskRows[work].collapsed, 1) << "the folded group stays folded";
        // Walks the item rows under "Work" until the next header or the end; each, including a
        // task just added to "Work", must stay hidden.
        for (int i = work + 1; i < g_TskRows.Size() && g_TskRows[i].kind == kRowItem; ++i)
            EXPECT_EQ(g_TskRows[i].hidden, 1) << "row " << i;
        EXPECT_EQ(g_TskRows[HeaderEntry(u"Home")].collapsed, 0);
        EXPECT_EQ(OutlineGetSelId(list, g_TskRows), plants) << "the selection stays on the task";
    }
}

}  // namespace
