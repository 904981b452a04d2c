// The contact list's Menu as a user opens it: the contact action names what the selected contact's
// default field does, each time the menu opens, over contacts that devicectl put into the store.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/cmd_line.h"
#include "core/cts_loading.h"
#include "core/id_index.h"
#include "core/view_id.h"
#include "lists/cts_grid.h"
#include "lists/cts_list.h"
#include "platform/shell.h"
#include "platform/testing_display.h"
#include "platform/testing_phone.h"
#include "platform/testing_user.h"
#include "platform/text.h"
#include "program_fixture.h"
#include "resources/resource.h"
#include "shell/menu_bar.h"
#include "shell/menu_tracking.h"

namespace {

namespace pt = platform::testing;

struct Action {
    std::u16string text;
    bool grayed = false;
};

class ContactsMenu : public frametest::ProgramTest {
protected:
    static int RowOf(std::u16string_view lastName) {
        for (int i = 0; i < g_CtsRows.Size(); ++i) {
            const LONG slot = IdIndexGet(g_CtsRows[i].id, g_CtsIdIndex);
            if (slot >= 0 && g_CtsList[slot].lastName == lastName) return i;
        }
        return -1;
    }
    static LONG SlotOf(std::u16string_view lastName) {
        const int row = RowOf(lastName);
        return row < 0 ? -1 : IdIndexGet(g_CtsRows[row].id, g_CtsIdIndex);
    }
    // The grid's selection moved to the row with the navigation keys: a line at a time, and along the
    // line where the line below has no cell under the selection.
    static void SelectGridRowByKeys(int row) {
        for (int step = 0; step < 200 && g_CtsGrid.selection != row; ++step) {
            const CtsGridGeometry geo = CurrentCtsGridGeometry();
            const int target = CtsGridLineStart(g_CtsRows, geo, row);
            const int at = g_CtsGrid.selection < 0 ? -1 : CtsGridLineStart(g_CtsRows, geo, g_CtsGrid.selection);
            const int was = g_CtsGrid.selection;
            if (at != target) {
                pt::Key(at < target ? VK_DOWN : VK_UP);
                pt::PumpUntilIdle();
            }
            if (g_CtsGrid.selection == was) {
                pt::Key(g_CtsGrid.selection < row ? VK_RIGHT : VK_LEFT);
                pt::PumpUntilIdle();
            }
        }
        ASSERT_EQ(g_CtsGrid.selection, row);
    }
    // The contact action entry of the Menu the right soft key opens, read while it is open.
    static std::optional<Action> MenuAction() {
        std::optional<Action> seen;
        pt::ActInsideModalLoop([&] {
            const HWND any = FindWindowW(platform::kPopupMenuClass, nullptr);
            for (HWND w = any ? GetWindow(any, GW_HWNDFIRST) : nullptr; w; w = GetWindow(w, GW_HWNDNEXT)) {
                platform::PopupView view;
                if (!IsWindowVisible(w) || !platform::ViewOfPopup(w, view)) continue;
                for (const platform::MenuItem& item : view.items)
                    if (item.id == IDM_CALL_CONTACT) seen = Action{item.text, item.IsGrayed()};
            }
            pt::Key(VK_ESCAPE);
        });
        pt::Key(VK_TSOFT2);
        pt::PumpUntilIdle();
        return seen;
    }
};

// The action followed the first contact the menu was opened on: an e-mail-only contact kept "Call
// Contact", and a phone contact's call was offered on a device without a phone.
TEST_F(ContactsMenu, ContactActionFollowsTheSelectedRowEachTimeTheMenuOpens) {
    Devicectl({"pim", "add", "contact", "--first", "Ann", "--last", "Adams", "--mobile", "555 0100"});
    Devicectl({"pim", "add", "contact", "--first", "Bea", "--last", "Brook", "--email", "bea@example.com"});
    Devicectl({"pim", "add", "contact", "--first", "Cy", "--last", "Carr", "--web", "www.example.com"});
    WriteSetting(u"STARTON30", kStartContacts);
    Open();
    ASSERT_EQ(ViewId, kViewContacts);
    ASSERT_TRUE(g_Main.phoneLibMissing) << "the test device has no phone";

    struct Case {
        const char16_t* lastName;
        const char16_t* text;
        bool grayed;
    };
    constexpr Case kCases[] = {
        {u"Brook", u"Email Contact", false},
        {u"Adams", u"Call Contact", true},
        {u"Carr", u"View Webpage", false},
        {u"Brook", u"Email Contact", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(platform::ToUtf8(c.lastName));
        const int row = RowOf(c.lastName);
        ASSERT_GE(row, 0);
        TapListRow(g_CtsListWnd, row);
        const std::optional<Action> action = MenuAction();
        ASSERT_TRUE(action.has_value()) << "the Menu holds the contact action";
        EXPECT_EQ(platform::ToUtf8(action->text), platform::ToUtf8(c.text));
        EXPECT_EQ(action->grayed, c.grayed);
    }
}

}  // namespace

// The contact grid draws no default field, and the menu read it only from the list's drawing: "Call
// Contact" was greyed for every contact the list had not drawn in this run, though it had a number.
TEST_F(ContactsMenu, GridOffersTheActionOfAContactNoViewHasDrawn) {
    pt::InstallPhoneLibrary(device_, {});
    std::string cards;
    for (int i = 10; i < 50; ++i)
        cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ward" + std::to_string(i) + ";Kim;;;\r\nTEL;TYPE=CELL:+1 555 01" +
                 std::to_string(i) + "\r\nEND:VCARD\r\n";
    cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Wyatt;Lou;;;\r\nNOTE:No number, no mail.\r\nEND:VCARD\r\n";
    ImportFile("many.vcf", cards);
    WriteSetting(u"STARTON30", kStartContacts);
    WriteSetting(u"CTSICON", 1);
    Open();
    ASSERT_EQ(ViewId, kViewContacts);
    ASSERT_NE(g_CtsGrid.window, nullptr);
    ASSERT_FALSE(g_Main.phoneLibMissing);

    struct Case {
        const char16_t* lastName;
        bool grayed;
    };
    constexpr Case kCases[] = {{u"Ward47", false}, {u"Wyatt", true}, {u"Ward31", false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(platform::ToUtf8(c.lastName));
        const LONG slot = SlotOf(c.lastName);
        ASSERT_GE(slot, 0);
        ASSERT_NE(g_CtsList[slot].detailsPending, 0) << "no view has drawn the contact yet";
        SelectGridRowByKeys(RowOf(c.lastName));
        const std::optional<Action> action = MenuAction();
        ASSERT_TRUE(action.has_value()) << "the Menu holds the contact action";
        EXPECT_EQ(platform::ToUtf8(action->text), "Call Contact");
        EXPECT_EQ(action->grayed, c.grayed);
    }
}
