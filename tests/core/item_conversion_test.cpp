// Hiding private and completed items, the phone fields, and the conversion commands without an item
// to convert (the conversions themselves are driven through the program's windows).
#include <gtest/gtest.h>

#include "core/app_settings.h"
#include "core/cur_item.h"
#include "core/item_filters.h"
#include "core/pim_state.h"
#include "frame/item_conversion.h"
#include "pim_store_fixture.h"
#include "platform/testing_dialogs.h"

namespace {

using pimfixture::PimStoreTest;

// One row of the visibility table: the two hide settings, the item's sensitivity and completion,
// and whether the appointment list and the task list should show it. By the rows, only sensitivity
// 2 is hidden by hidePrivate; 0 and 1 are not.
struct VisibilityCase {
    LONG hidePrivate, hideComplete, sensitivity, complete;
    BOOL apptShown, taskShown;
};

TEST(ItemFilters, PrivateAndCompletedItemsAreHiddenBySettings) {
    // Saves the global settings that the loop overwrites, so they can be restored afterwards and
    // other tests see the defaults.
    const AppSettings saved = g_Settings;
    constexpr VisibilityCase kCases[] = {
        {0, 0, 2, 1, TRUE, TRUE},   // nothing hidden
        {1, 0, 2, 0, FALSE, FALSE}, // private hidden
        {1, 0, 0, 1, TRUE, TRUE},   // completed but not private
        {0, 1, 0, 1, TRUE, FALSE},  // completed hidden even when not private
        {0, 1, 1, 0, TRUE, TRUE},   // personal, nothing hides it
    };
    for (const VisibilityCase& c : kCases) {
        g_Settings.hidePrivate = c.hidePrivate;
        g_Settings.hideComplete = c.hideComplete;
        // The appointment gets only the sensitivity; only the task gets the completion. So in the
        // fourth row hideComplete hides the task but still shows the appointment.
        ApptRecord appt;
        appt.sensitivity = c.sensitivity;
        TskRecord task;
        task.sensitivity = c.sensitivity;
        task.complete = c.complete;
        EXPECT_EQ(AddApptUnlessHidden(appt), c.apptShown) << c.hidePrivate << c.hideComplete << c.sensitivity;
        EXPECT_EQ(TskIsShown(task, 1), c.taskShown) << c.hidePrivate << c.hideComplete << c.sensitivity;
    }
    g_Settings = saved;
}

TEST(ItemFilters, PhoneFieldsAreTheNumbersAndCallContact) {
    // Runs from one below the first field to past the last phone field, so out-of-range values
    // must also report false. Only fields 0, 1, 2, 3, 6, 7, 9, 10 and 11 count as phone fields.
    for (LONG field = -1; field <= 14; ++field) {
        const bool phone = field == 0 || field == 1 || field == 2 || field == 3 || field == 6 || field == 7 ||
                           field == 9 || field == 10 || field == 11;
        EXPECT_EQ(IsPhoneCtsField(field), phone) << field;
    }
}

// Adds to the store fixture an object-model session, cleared change marks and selection, and an
// empty dialog record, so that each test starts with no current item and no dialog shown.
class ItemConversionTest : public PimStoreTest {
protected:
    void SetUp() override {
        PimStoreTest::SetUp();
        StartPoomSession(nullptr);
        g_ChangeMarks = ChangeMarks{};
        ResetSelection();
        // Without this, dialogs recorded by an earlier test would make the DialogsShown().empty()
        // checks fail.
        platform::testing::ClearDialogs();
    }
    void TearDown() override {
        ResetSelection();
        g_ChangeMarks = ChangeMarks{};
        PimStoreTest::TearDown();
    }

    // Saves a private-or-not task with a body and a category and returns its oid, which callers
    // use as the current item or reopen by oid.
    LONG SaveTask(const char16_t* subject, LONG sensitivity) {
        PoomPtr<IDispatch> object;
        EXPECT_EQ(GetPoomApp()->CreateItem(olTaskItem, object.Out()), S_OK);
        const PoomPtr<ITask> task = QueryPoom<ITask>(object.Get(), IID_ITask);
        task->put_Subject(subject);
        task->put_Body(u"notes");
        task->put_Sensitivity(sensitivity);
        task->put_Categories(u"Work");
        EXPECT_EQ(task->Save(), S_OK);
        LONG oid = 0;
        task->get_Oid(&oid);
        return oid;
    }

    // Returns the item count of a default folder; the tests compare it before and after a command
    // to prove that nothing was created.
    int CountItems(int folderNumber) {
        PoomPtr<IFolder> folder;
        EXPECT_EQ(GetPoomApp()->GetDefaultFolder(folderNumber, folder.Out()), S_OK);
        PoomPtr<IPOutlookItemCollection> items;
        folder->get_Items(items.Out());
        int count = 0;
        items->get_Count(&count);
        return count;
    }
};

TEST_F(ItemConversionTest, NothingHappensWithoutATaskOrAppointment) {
    const int apptsBefore = CountItems(kPoomFolderCalendar);
    const int tasksBefore = CountItems(kPoomFolderTasks);
    ConvertCurItem();  // no current item
    // A contact is a current item, but neither a task nor an appointment, so ConvertCurItem must
    // leave both folders unchanged.
    g_CurItem.oid = pimfixture::SaveContact(u"Kim", 0);
    g_CurItem.kind = kItemContact;
    ConvertCurItem();
    CancelMeetingRequest();
    // No contact list has a contact selected.
    CreateApptForCts();
    CreateTskForCts();
    EXPECT_EQ(CountItems(kPoomFolderCalendar), apptsBefore);
    EXPECT_EQ(CountItems(kPoomFolderTasks), tasksBefore);
    EXPECT_TRUE(platform::testing::DialogsShown().empty());
}

TEST_F(ItemConversionTest, DeletedTaskIsACleanNoOp) {
    const LONG taskOid = SaveTask(u"Gone", 0);
    {
        // Reopens the task by oid and deletes it, so the oid saved above no longer names a stored
        // task.
        PoomPtr<ITask> task = GetPoomItem<ITask>(GetPoomApp(), taskOid, IID_ITask);
        ASSERT_EQ(task->Delete(), S_OK);
    }
    const int apptsBefore = CountItems(kPoomFolderCalendar);
    g_CurItem.oid = taskOid;
    g_CurItem.kind = kItemTask;
    // Runs the conversion on the stale oid; the calendar count and the dialog record must show
    // that no appointment or editor appeared.
    ConvertTskToAppt(1);
    EXPECT_EQ(CountItems(kPoomFolderCalendar), apptsBefore);
    EXPECT_TRUE(platform::testing::DialogsShown().empty()) << "no editor opens for a task that is gone";
}

}  // namespace
