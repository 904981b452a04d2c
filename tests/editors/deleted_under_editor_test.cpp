// An item another program deletes while its editor is open: Done says so in the editor's own words
// and stores nothing (the edit was saved as a new item at noon with only the typed change, or the
// task form's Done did nothing without a word); and a deleted task leaves the task list at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/cur_item.h"
#include "core/view_id.h"
#include "editors/appt_editor_state.h"
#include "editors/appt_form.h"
#include "editors/field_list.h"
#include "editors/tsk_list_editor.h"
#include "lists/task_view.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_draw.h"
#include "platform/text.h"
#include "resources/resource.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/editor_steps.h"
#include "tests/support/menu_keys.h"
#include "tests/support/paint_again.h"
#include "tests/support/shows_subject.h"

namespace {

namespace pt = platform::testing;

using testsupport::EditorDevice;
using testsupport::EditorStyle;
using testsupport::kEditorDevices;
using testsupport::TypeAtEnd;

std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

class DeletedUnderEditor : public frametest::ProgramTest, public ::testing::WithParamInterface<EditorDevice> {
protected:
    DeletedUnderEditor() { FreezeTestDay(); }

    // The program on the device asked for, started on the view of that start code.
    void Start(const EditorDevice& device, LONG startOn) {
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = device.os;
        profile.osMinor = 2;
        device_.SetProfile(profile);
        WriteSetting(u"STARTON30", startOn);
        WriteSetting(u"TASKSORT", kTskSortName);
        WriteSetting(u"LISTEDIT", device.editor == EditorStyle::List ? 1 : 0);
        ASSERT_NE(Open(), nullptr);
    }

    void OpenPreview(const std::u16string& subject, LONG preview) { OpenPreviewByTap(record_, subject, preview); }

    // What happened at Done in an editor whose item another program deleted meanwhile.
    struct DoneAfterDelete {
        bool opened = false;
        bool leftOpen = false;  // the editor stayed open after Done
        std::vector<std::u16string> said;
    };

    // Edit (the preview's left soft key), a series' question answered "this occurrence only"; in the
    // editor `change` runs, then another program deletes `oid`, then Done; the editor is cancelled if
    // it stayed open.
    DoneAfterDelete EditDeleteDone(const std::string& oid, const std::function<void(HWND)>& change) {
        DoneAfterDelete result;
        std::function<void(HWND)> inside = [&](HWND dialog) {
            if (!dialog) {
                pt::ActInsideDialog(inside);
                pt::EndModalLoop(IDYES);
                return;
            }
            result.opened = true;
            change(dialog);
            pt::ClearMessageBoxes();
            Devicectl({"pim", "delete", oid});
            // From version 5 on the notice of the delete reaches the program while the editor is
            // open: the preview goes, and the selection with it.
            if (GetParam().os >= 5) {
                EXPECT_TRUE(pt::PumpUntil([] { return ViewId != kViewApptPreview && ViewId != kViewTaskPreview; },
                                          std::chrono::seconds(10)))
                    << "the deleted item's preview stayed";
            }
            pt::PumpUntilIdle();
            pt::Key(VK_TSOFT1);
            pt::PumpUntilIdle();
            for (const auto& box : pt::MessageBoxesShown()) result.said.push_back(box.text);
            result.leftOpen = pt::DialogIsOpen(dialog);
            if (result.leftOpen) testsupport::ChooseFromMenu(u"Cancel");
        };
        pt::ActInsideDialog(inside);
        pt::Key(VK_TSOFT1);
        pt::PumpUntilIdle();
        pt::DropModalActions();
        return result;
    }

    static std::string Said(const std::vector<std::u16string>& boxes) {
        std::string out;
        for (const std::u16string& text : boxes) out += "\"" + platform::ToUtf8(text) + "\" ";
        return out;
    }

    pt::DrawRecord record_;
};

// "Third outside", changed in its editor opened from its preview and deleted meanwhile by another
// program: Done closed without a word and stored a new appointment at 12:00 PM for 60 minutes with
// only the typed change. It says "Error: Unable to get Appointment.", keeps the editor open, and the
// store holds nothing. One occurrence of a deleted series closed without a word: it says its own.
TEST_P(DeletedUnderEditor, AnAppointmentDeletedWhileItsEditorIsOpenIsNotSavedAsANewOne) {
    const std::string third = FirstLine(Devicectl({"pim", "add", "appointment", "--subject", "Third outside", "--start",
                                                   "2026-12-10 19:00", "--duration", "30", "--location", "Room 1"}));
    LONG series = kNoId;
    {
        Store store;
        series = store.Appt(u"Standup", DateRec(2026, 12, 10, 11, 0), 15, 10);
    }
    char seriesOid[16];
    std::snprintf(seriesOid, sizeof seriesOid, "%lX", static_cast<unsigned long>(series));
    Start(GetParam(), kStartDay);
    ASSERT_EQ(ViewId, kViewDay);
    struct Case {
        const char16_t* subject;
        std::string oid;
        const char16_t* said;
        std::string left;  // what the store holds afterwards
    };
    const Case kCases[] = {
        {u"Third outside", third, u"Error: Unable to get Appointment.", std::string(seriesOid) + "\t2026-12-10 11:00\t15\tStandup\t\n"},
        {u"Standup", seriesOid, u"Error: Unable to get current recur appt", ""}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(platform::ToUtf8(c.subject));
        OpenPreview(c.subject, kViewApptPreview);
        const DoneAfterDelete done = EditDeleteDone(c.oid, [](HWND dialog) {
            TypeAtEnd(dialog, kApptSubjectId, IDC_APPT_FIELD_LIST, &g_ApptEditor.subject, u" late");
        });
        ASSERT_TRUE(done.opened);
        EXPECT_EQ(done.said, std::vector<std::u16string>{c.said}) << Said(done.said);
        EXPECT_TRUE(done.leftOpen) << "the editor closed";
        EXPECT_EQ(Devicectl({"pim", "list", "appointments"}), c.left) << "stored after the item was deleted";
        if (ViewId != kViewDay) pt::Key(VK_LEFT);
        pt::PumpUntilIdle();
        ASSERT_EQ(ViewId, kViewDay);
    }
}

// A task deleted by another program while its editor is open: the task form's Done did nothing,
// again and again, without a word; both editors say "Outlook Error: Unable To Save Task." and store
// nothing.
TEST_P(DeletedUnderEditor, ATaskDeletedWhileItsEditorIsOpenIsSaidNotSaved) {
    const std::string rent = FirstLine(Devicectl({"pim", "add", "task", "--subject", "Pay rent", "--due", "2026-12-12"}));
    Devicectl({"pim", "add", "task", "--subject", "Water plants", "--due", "2026-12-14"});
    Start(GetParam(), kStartTasks);
    ASSERT_EQ(ViewId, kViewTasks);
    OpenPreview(u"Pay rent", kViewTaskPreview);
    const DoneAfterDelete done = EditDeleteDone(rent, [](HWND dialog) {
        TypeAtEnd(dialog, IDC_TSK_SUBJECT, IDC_TSK_FIELD_LIST, &g_TskEditor.subject, u" early");
    });
    ASSERT_TRUE(done.opened);
    EXPECT_EQ(done.said, std::vector<std::u16string>{u"Outlook Error: Unable To Save Task."}) << Said(done.said);
    EXPECT_TRUE(done.leftOpen) << "the editor closed";
    const std::string listing = Devicectl({"pim", "list", "tasks"});
    EXPECT_EQ(listing.find("Pay rent"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Water plants"), std::string::npos) << listing;
}

INSTANTIATE_TEST_SUITE_P(Editors, DeletedUnderEditor, ::testing::ValuesIn(kEditorDevices), testsupport::EditorDeviceName);

using DeletedUnderPreview = DeletedUnderEditor;

// Another program's change of any appointment clears the Day view's selection: an edit opened from
// the Day view and Done after such a change was saved as a new appointment beside the one edited.
// It is saved to the appointment the editor opened, in both editors.
TEST_F(DeletedUnderPreview, AnEditIsSavedToItsAppointmentAfterAnotherProgramsChange) {
    for (const EditorDevice& device : {kEditorDevices[0], kEditorDevices[1]}) {
        SCOPED_TRACE(device.editor == EditorStyle::List ? "list-style editor" : "form");
        const std::string dentist = FirstLine(Devicectl(
            {"pim", "add", "appointment", "--subject", "Dentist", "--start", "2026-12-10 15:00", "--duration", "60"}));
        const std::string gym = FirstLine(Devicectl(
            {"pim", "add", "appointment", "--subject", "Gym", "--start", "2026-12-10 18:00", "--duration", "60"}));
        Start(device, kStartDay);
        ASSERT_EQ(ViewId, kViewDay);
        record_.Clear();
        testsupport::InvalidateWithChildren(g_Frame.mainWnd);
        pt::PumpUntilIdle();
        bool tapped = false;
        for (const auto& t : ViewTexts(record_)) {
            if (!testsupport::ShowsSubject(t.text, u"Dentist") || tapped) continue;
            pt::Tap((t.rect.left + t.rect.right) / 2, (t.rect.top + t.rect.bottom) / 2);
            pt::PumpUntilIdle();
            tapped = true;
        }
        ASSERT_TRUE(tapped) << Dump(record_);
        pt::ClearMessageBoxes();
        ASSERT_TRUE(testsupport::ChooseFromMenu(u"Edit Appt.", [&](HWND dialog) {
            TypeAtEnd(dialog, kApptSubjectId, IDC_APPT_FIELD_LIST, &g_ApptEditor.subject, u" moved");
            Devicectl({"pim", "set", gym, "--subject", "Gym late"});
            // The notice of the change clears the Day view's selection while the editor is open.
            EXPECT_TRUE(pt::PumpUntil([] { return g_CurItem.oid == kNoId; }, std::chrono::seconds(10)));
            pt::Key(VK_TSOFT1);
            pt::PumpUntilIdle();
        }));
        EXPECT_TRUE(pt::MessageBoxesShown().empty()) << Said({pt::MessageBoxesShown().front().text});
        EXPECT_EQ(Devicectl({"pim", "list", "appointments"}),
                  dentist + "\t2026-12-10 15:00\t60\tDentist moved\t\n" + gym + "\t2026-12-10 18:00\t60\tGym late\t\n");
        CloseProgram();
        Devicectl({"pim", "delete", dentist});
        Devicectl({"pim", "delete", gym});
    }
}

// A task deleted by another program while its preview was open left a blank row in the task list
// behind it, until the view was shown again: the list drops the row at the notice.
TEST_F(DeletedUnderPreview, ATaskDeletedWhileItsPreviewIsOpenLeavesTheList) {
    const std::string rent = FirstLine(Devicectl({"pim", "add", "task", "--subject", "Pay rent", "--due", "2026-12-12"}));
    Devicectl({"pim", "add", "task", "--subject", "Water plants", "--due", "2026-12-14"});
    Start(kEditorDevices[0], kStartTasks);
    ASSERT_EQ(ViewId, kViewTasks);
    OpenPreview(u"Pay rent", kViewTaskPreview);
    record_.Clear();
    Devicectl({"pim", "delete", rent});
    ASSERT_TRUE(pt::PumpUntil([] { return ViewId == kViewTasks; }, std::chrono::seconds(10)))
        << "the deleted task's preview stayed";
    pt::PumpUntilIdle();
    const HWND list = g_TskListState.list;
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1) << "the list keeps a row of the deleted task";
    EXPECT_TRUE(record_.ScreenShows(u"Water plants")) << Dump(record_);
}

}  // namespace
