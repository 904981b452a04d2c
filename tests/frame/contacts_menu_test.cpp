// The contact list's Menu as a user opens it: the contact action names what the selected contact's
// default field does, each time the menu opens, over contacts that devicectl put into the store.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/cmd_line.h"
#include "core/cts_loading.h"
#include "core/id_index.h"
#include "core/view_id.h"
#include "lists/cts_list.h"
#include "platform/shell.h"
#include "platform/testing_display.h"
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
