// What the start reads of the store: the items its views show, never the notes of items it does
// not show, however long they are. A task, an appointment and a contact, each with two million
// characters of notes, none of them shown by the month view the program opens on: the start reads
// none of those notes.
#include <gtest/gtest.h>

#include <string>

#include "core/cmd_line.h"
#include "core/pim_state.h"
#include "core/tsk_loading.h"
#include "core/view_id.h"
#include "platform/poom.h"
#include "platform/testing_pim.h"
#include "program_fixture.h"

namespace {

namespace pt = platform::testing;
using frametest::ProgramTest;

constexpr std::size_t kNoteChars = 2000000;

using StartReads = ProgramTest;

// The task list and the contacts are loaded at the start; the task still tells that it has notes
// when a view asks.
TEST_F(StartReads, NotesOfItemsNotShownAreNotReadAtTheStart) {
    FreezeTestDay();
    const std::u16string notes(kNoteChars, u'n');
    LONG task = -1;
    {
        Store store;
        auto item = Store::Create<ITask>(olTaskItem, IID_ITask);
        item->put_Subject(u"Next spring");
        item->put_StartDate(Store::Ole(DateRec(2027, 3, 1)));
        item->put_DueDate(Store::Ole(DateRec(2027, 3, 15)));
        item->put_ReminderSet(VARIANT_FALSE);
        item->put_Body(notes.c_str());
        EXPECT_EQ(item->Save(), S_OK);
        item->get_Oid(&task);
        auto appt = Store::Create<IAppointment>(olAppointmentItem, IID_IAppointment);
        appt->put_Subject(u"Archive");
        appt->put_Start(Store::Ole(DateRec(2001, 1, 15, 10)));
        appt->put_Duration(60);
        appt->put_ReminderSet(VARIANT_FALSE);
        appt->put_Body(notes.c_str());
        EXPECT_EQ(appt->Save(), S_OK);
        auto contact = Store::Create<IContact>(olContactItem, IID_IContact);
        contact->put_FirstName(u"Anna");
        contact->put_LastName(u"Smith");
        contact->put_Body(notes.c_str());
        EXPECT_EQ(contact->Save(), S_OK);
    }
    WriteSetting(u"STARTON30", kStartMonth);
    const std::uint64_t before = pt::PimValueBytesRead();
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(ViewId, kViewMonth);
    ASSERT_EQ(g_LoadState.tasksLoaded, 1);
    ASSERT_EQ(g_LoadState.contactsLoaded, 1);
    // Subjects and names are read; a single note would be two million bytes.
    EXPECT_LT(pt::PimValueBytesRead() - before, kNoteChars / 4);
    const LONG slot = IdIndexGet(task, g_TskIdIndex);
    ASSERT_GE(slot, 0);
    EXPECT_TRUE(TskHasNotes(g_TskList[slot]));
}

}  // namespace
