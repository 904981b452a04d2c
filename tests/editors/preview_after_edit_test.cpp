// The appointment preview after an edit made from it, in both editors on os 5.2 and 4.2, and after
// another program's change while it is shown: it draws what the store holds, not the appointment as
// it was when it was first drawn.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/cur_item.h"
#include "core/view_id.h"
#include "editors/appt_editor_state.h"
#include "editors/appt_form.h"
#include "editors/field_list.h"
#include "lists/cts_grid.h"
#include "lists/cts_list.h"
#include "platform/commctrl.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_draw.h"
#include "platform/text.h"
#include "projects/prj_tree.h"
#include "projects/prj_tree_edit.h"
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
using testsupport::TapControl;

class PreviewAfterEdit : public frametest::ProgramTest, public ::testing::WithParamInterface<EditorDevice> {
protected:
    PreviewAfterEdit() { FreezeTestDay(); }

    // Today (Thursday 10 December 2026): "Dentist" at 3 PM in Main Street, added by another program,
    // and a weekly "Standup" at 11 AM. The program starts on the Day view of today.
    void Start(const EditorDevice& device) {
        const std::string added = Devicectl({"pim", "add", "appointment", "--subject", "Dentist", "--start",
                                             "2026-12-10 15:00", "--duration", "60", "--location", "Main Street"});
        dentist_ = added.substr(0, added.find_first_of("\r\n"));
        {
            Store store;
            store.Appt(u"Standup", DateRec(2026, 12, 10, 11, 0), 15, 10);
        }
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = device.os;
        profile.osMinor = 2;
        device_.SetProfile(profile);
        WriteSetting(u"STARTON30", kStartDay);
        WriteSetting(u"LISTEDIT", device.editor == EditorStyle::List ? 1 : 0);
        ASSERT_NE(Open(), nullptr);
        ASSERT_EQ(ViewId, kViewDay);
    }

    // The Day view's row of the subject tapped, then Enter: its preview.
    void OpenPreview(const std::u16string& subject) { OpenPreviewByTap(record_, subject, kViewApptPreview); }

    // What the preview shows now, line by line.
    std::vector<std::u16string> PreviewTexts() const {
        RECT area{};
        GetWindowRect(g_Agenda.wnd, &area);
        std::vector<std::u16string> texts;
        for (const auto& t : record_.ScreenTextsIn(area)) texts.push_back(t.text);
        return texts;
    }
    bool PreviewShows(std::u16string_view text) const {
        for (const std::u16string& line : PreviewTexts())
            if (line == text) return true;
        return false;
    }
    std::string PreviewDump() const {
        std::string out;
        for (const std::u16string& line : PreviewTexts()) out += "[" + platform::ToUtf8(line) + "] ";
        return out;
    }

    // Edit (the preview's left soft key), a series' question answered with `answer`; `act` runs in
    // the editor and must close it.
    static void EditFromPreview(const std::function<void(HWND)>& act, int answer = IDYES) {
        bool opened = false;
        std::function<void(HWND)> inside = [&](HWND dialog) {
            if (!dialog) {
                pt::ActInsideDialog(inside);
                pt::EndModalLoop(answer);
                return;
            }
            opened = true;
            act(dialog);
        };
        pt::ActInsideDialog(inside);
        pt::Key(VK_TSOFT1);
        pt::PumpUntilIdle();
        pt::DropModalActions();
        EXPECT_TRUE(opened) << "no editor opened";
    }

    // The user types `more` after the subject, in either editor.
    static void TypeAfterSubject(HWND dialog, std::u16string_view more) {
        testsupport::TypeAtEnd(dialog, kApptSubjectId, IDC_APPT_FIELD_LIST, &g_ApptEditor.subject, more);
    }

    static void Done() {
        pt::Key(VK_TSOFT1);
        pt::PumpUntilIdle();
    }

    // Today's appointments as `pim list` gives them, each series' occurrence with its own subject.
    std::string Today() { return Devicectl({"pim", "list", "appointments", "--from", "2026-12-10", "--to", "2026-12-11"}); }
    bool Listed(const std::string& subject) { return Today().find("\t" + subject + "\t") != std::string::npos; }

    pt::DrawRecord record_;
    std::string dentist_;  // the OID devicectl gave
};

// Done in either editor left the preview drawing the appointment as it was: the old subject above
// the old times, until it was opened again. It is drawn again from the store, for a whole
// appointment and for one occurrence of a series, whose next Edit then names what the preview shows.
TEST_P(PreviewAfterEdit, ThePreviewShowsTheEditMadeFromIt) {
    Start(GetParam());
    struct Case {
        const char16_t* subject;
        const char16_t* more;
        std::u16string times;
    };
    const Case kCases[] = {{u"Dentist", u" moved", u"3:00p-4:00p"}, {u"Standup", u" today", u"11:00a-11:15a"}};
    for (const Case& c : kCases) {
        const std::u16string edited = std::u16string(c.subject) + c.more;
        SCOPED_TRACE(platform::ToUtf8(edited));
        OpenPreview(c.subject);
        ASSERT_TRUE(PreviewShows(c.subject)) << PreviewDump();
        ASSERT_TRUE(PreviewShows(c.times)) << PreviewDump();
        record_.Clear();
        EditFromPreview([&](HWND dialog) {
            TypeAfterSubject(dialog, c.more);
            Done();
        });
        for (const auto& box : pt::MessageBoxesShown())
            EXPECT_EQ(box.text.find(u"Error"), std::u16string::npos) << platform::ToUtf8(box.text);
        pt::ClearMessageBoxes();
        ASSERT_EQ(ViewId, kViewApptPreview);
        EXPECT_TRUE(Listed(platform::ToUtf8(edited))) << Today();
        EXPECT_TRUE(PreviewShows(edited)) << PreviewDump();
        EXPECT_FALSE(PreviewShows(c.subject)) << "the preview still shows the subject before the edit: " << PreviewDump();
        EXPECT_TRUE(PreviewShows(c.times)) << PreviewDump();
        pt::Key(VK_LEFT);
        pt::PumpUntilIdle();
        ASSERT_EQ(ViewId, kViewDay);
    }
}

INSTANTIATE_TEST_SUITE_P(Editors, PreviewAfterEdit, ::testing::ValuesIn(kEditorDevices), testsupport::EditorDeviceName);

using PreviewAfterChange = PreviewAfterEdit;

// Another program's change of the appointment the preview shows (`pim set`) left the preview as it
// was: the change notice draws it again from the store.
TEST_F(PreviewAfterChange, ThePreviewFollowsAnotherProgramsChange) {
    Start(kEditorDevices[0]);
    OpenPreview(u"Dentist");
    ASSERT_TRUE(PreviewShows(u"3:00p-4:00p")) << PreviewDump();
    Devicectl({"pim", "set", dentist_, "--subject", "Dentist (moved)", "--start", "2026-12-10 16:30", "--location",
               "Harbour Road"});
    const bool redrawn = pt::PumpUntil([&] { return PreviewShows(u"Dentist (moved)"); }, std::chrono::seconds(10));
    pt::PumpUntilIdle();
    EXPECT_TRUE(redrawn) << PreviewDump();
    EXPECT_EQ(ViewId, kViewApptPreview);
    EXPECT_TRUE(PreviewShows(u"4:30p-5:30p")) << PreviewDump();
    EXPECT_TRUE(PreviewShows(u"Harbour Road")) << PreviewDump();
    EXPECT_FALSE(PreviewShows(u"Main Street")) << PreviewDump();
}

using PreviewFromProjects = PreviewAfterEdit;

// An appointment of a project, edited from the preview a double tap on its node opened: Back went to
// the month view, not to the tree, as it does from the task and contact previews. The tree it goes
// back to shows what the store holds.
TEST_F(PreviewFromProjects, BackFromAnEditedAppointmentShowsItsNewLabel) {
    Devicectl({"pim", "add", "appointment", "--subject", "Plant roses", "--start", "2026-12-12 10:00", "--duration",
               "60", "--categories", "Prj:Garden"});
    Start(kEditorDevices[0]);
    Command(IDM_VIEW_PROJECTS);
    ASSERT_EQ(ViewId, kViewProjects);
    const auto node = [](std::u16string_view subject) -> HTREEITEM {
        const HTREEITEM garden = FindPrjNode(u"Garden");
        if (!garden) return nullptr;
        SendMessageW(g_PrjTree.wnd, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(garden));
        for (HTREEITEM child = TreeFirstChild(garden); child; child = TreeNextSibling(child))
            if (GetTreeNodeText(g_PrjTree.wnd, child).starts_with(subject)) return child;
        return nullptr;
    };
    const HTREEITEM roses = node(u"Plant roses(");
    ASSERT_NE(roses, nullptr);
    SendMessageW(g_PrjTree.wnd, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(roses));
    RECT r{};
    std::memcpy(&r, &roses, sizeof roses);  // the node travels in the rectangle
    ASSERT_TRUE(SendMessageW(g_PrjTree.wnd, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
    POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(g_PrjTree.wnd, &middle);
    pt::DoubleTap(middle.x, middle.y);
    pt::PumpUntilIdle();
    ASSERT_EQ(ViewId, kViewApptPreview);
    EditFromPreview([](HWND dialog) {
        TypeAfterSubject(dialog, u" red");
        Done();
    });
    ASSERT_EQ(ViewId, kViewApptPreview);
    pt::Key(VK_LEFT);
    pt::PumpUntilIdle();
    ASSERT_EQ(ViewId, kViewProjects);
    EXPECT_NE(node(u"Plant roses red("), nullptr) << "the tree shows the label it had before the edit";
}

// One occurrence of a series moved to the next day in the list-style editor opened from its preview:
// the preview, left on the day the occurrence no longer has, said "Error Finding Appointment."; it
// follows the occurrence to its new day, as from the form.
TEST_F(PreviewAfterChange, AnOccurrenceMovedToAnotherDayIsShownOnIt) {
    Start(kEditorDevices[0]);
    OpenPreview(u"Standup");
    record_.Clear();
    EditFromPreview([](HWND dialog) {
        const LONG index = FindValSnapFor(&g_ApptEditor.dates.startDate);
        ASSERT_GE(index, 0);
        testsupport::TapFieldRow(GetDlgItem(dialog, IDC_APPT_FIELD_LIST), index);
        pt::ActInsideDialog([](HWND) {
            pt::Key(VK_RIGHT);
            pt::Key(VK_TSOFT1);
        });
        pt::Key(VK_RETURN);
        pt::PumpUntilIdle();
        Done();
    });
    const std::string listing = Devicectl({"pim", "list", "appointments", "--from", "2026-12-11", "--to", "2026-12-12"});
    ASSERT_NE(listing.find("2026-12-11 11:00"), std::string::npos) << listing;
    ASSERT_EQ(ViewId, kViewApptPreview);
    EXPECT_TRUE(PreviewShows(u"Standup")) << PreviewDump();
    EXPECT_FALSE(PreviewShows(u"Error Finding Appointment.")) << PreviewDump();
    EXPECT_EQ(g_SelectedDate.wDay, 11);
}

// The contact preview of a version 4 device after an edit made from it, in the program's own dialog:
// it draws the contact as the store now holds it.
TEST_F(PreviewAfterChange, TheContactPreviewShowsTheEditMadeFromIt) {
    const std::string added = Devicectl({"pim", "add", "contact", "--first", "Maja", "--last", "Lindqvist", "--company", "Acme"});
    const LONG oid = static_cast<LONG>(std::stoul(added, nullptr, 16));
    platform::DeviceProfile profile = platform::Profile();
    profile.osMajor = 4;
    profile.osMinor = 2;
    device_.SetProfile(profile);
    WriteSetting(u"STARTON30", kStartContacts);
    WriteSetting(u"CTSICON", 0);
    ASSERT_NE(Open(), nullptr);
    int row = -1;
    for (int i = 0; i < g_CtsRows.Size(); ++i)
        if (g_CtsRows[i].id == oid) row = i;
    ASSERT_GE(row, 0);
    TapListRow(g_CtsListWnd, row);
    pt::Key(VK_RETURN);
    pt::PumpUntilIdle();
    ASSERT_EQ(ViewId, kViewContactPreview);
    ASSERT_TRUE(PreviewShows(u"Acme")) << PreviewDump();
    record_.Clear();
    ASSERT_TRUE(testsupport::ChooseFromMenu(u"Edit Contact", [](HWND dialog) {
        const HWND company = GetDlgItem(dialog, IDC_CTS_COMPANY);
        TapControl(dialog, IDC_CTS_COMPANY);
        pt::Key(VK_END);
        for (int i = GetWindowTextLengthW(company); i > 0; --i) pt::Key(VK_BACK);
        pt::Text(u"Globex");
        Done();
    }));
    ASSERT_EQ(ViewId, kViewContactPreview);
    EXPECT_TRUE(PreviewShows(u"Globex")) << PreviewDump();
    EXPECT_FALSE(PreviewShows(u"Acme")) << PreviewDump();
}

}  // namespace
