// Options changed over the contacts view take effect in the view shown: the letter tabs come and go
// with the list placed below them, and the picture grid and the list take each other's place.
#include <gtest/gtest.h>

#include "core/app_settings.h"
#include "core/view_id.h"
#include "editors/field_list.h"
#include "lists/cts_grid.h"
#include "lists/cts_list.h"
#include "lists/letter_tabs.h"
#include "options/options_dlg.h"
#include "options/options_state.h"
#include "platform/commctrl.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_draw.h"
#include "program_fixture.h"
#include "resources/resource.h"
#include "ui/list_view_calls.h"

namespace {

namespace pt = platform::testing;

// Fixture for the contacts-page Options tests; its two helpers let each test flip a setting
// through the dialog and compare window positions within the shared parent.
class ContactsOptions : public frametest::ProgramTest {
protected:
    // Fixes the contacts page, so a call names only the live setting to flip; the tests then read
    // that setting to check the flip happened.
    static void ToggleInOptions(const LONG* live) { ProgramTest::ToggleInOptions(kPageContacts, live); }
    static RECT ParentRect(HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        // GetWindowRect gives screen coordinates; mapping from the screen (nullptr) into the
        // parent's client area makes the list, grid and tabs comparable, and a RECT's two corners
        // are passed as two POINTs.
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
};

TEST_F(ContactsOptions, LetterTabsAndTheGridFollowTheOptionsAtOnce) {
    WriteSetting(u"STARTON30", kStartContacts);
    WriteSetting(u"ABCTB", 0);
    WriteSetting(u"CTSICON", 0);
    Open();
    ASSERT_EQ(ViewId, kViewContacts);
    ASSERT_NE(g_CtsListWnd, nullptr);
    EXPECT_FALSE(g_CtsAbcToolbar && IsWindowVisible(g_CtsAbcToolbar));
    // Taken while the tabs are off, so the later toggle-off can check the list regains exactly
    // this top.
    const RECT fullList = ParentRect(g_CtsListWnd);

    // ABCTB was written as 0 before Open, so this first toggle switches the tabs on.
    ToggleInOptions(&g_Settings.abcTb);
    ASSERT_EQ(g_Settings.abcTb, 1);
    ASSERT_NE(g_CtsAbcToolbar, nullptr);
    EXPECT_TRUE(IsWindowVisible(g_CtsAbcToolbar)) << "the tabs show without leaving the view";
    const RECT tabs = ParentRect(g_CtsAbcToolbar);
    EXPECT_GT(tabs.bottom, tabs.top);
    EXPECT_GE(ParentRect(g_CtsListWnd).top, tabs.bottom) << "the list starts below the tabs";

    ToggleInOptions(&g_Settings.abcTb);
    EXPECT_FALSE(IsWindowVisible(g_CtsAbcToolbar));
    EXPECT_EQ(ParentRect(g_CtsListWnd).top, fullList.top) << "the list takes the tabs' room back";

    // CTSICON was written as 0, so this toggle moves from the list to the picture grid.
    ToggleInOptions(&g_Settings.ctsIcon);
    ASSERT_EQ(g_Settings.ctsIcon, 1);
    ASSERT_NE(g_CtsGrid.window, nullptr);
    EXPECT_TRUE(IsWindowVisible(g_CtsGrid.window)) << "the picture grid replaces the list";
    EXPECT_FALSE(IsWindowVisible(g_CtsListWnd));

    ToggleInOptions(&g_Settings.ctsIcon);
    EXPECT_TRUE(IsWindowVisible(g_CtsListWnd));
    EXPECT_FALSE(IsWindowVisible(g_CtsGrid.window));
}

// The tabs switched on in Options show at once over the list and over the picture grid alike: the
// view's window steps down below them instead of covering them, and does not reach under the menu bar.
TEST_F(ContactsOptions, LetterTabsSwitchedOnShowAboveTheListAndTheGrid) {
    struct Case {
        const char* name;
        LONG icons;
    };
    constexpr Case kCases[] = {{"list", 0}, {"grid", 1}};
    Devicectl({"pim", "add", "contact", "--first", "Ada", "--last", "Lovelace"});
    Devicectl({"pim", "add", "contact", "--first", "Alan", "--last", "Turing"});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteSetting(u"STARTON30", kStartContacts);
        WriteSetting(u"ABCTB", 0);
        WriteSetting(u"CTSICON", c.icons);
        Open();
        ASSERT_EQ(ViewId, kViewContacts);
        // The window checked is whichever one CTSICON makes the view show.
        const HWND view = c.icons != 0 ? g_CtsGrid.window : g_CtsListWnd;
        ASSERT_NE(view, nullptr);
        // Kept from before the toggle, to prove that only the top edge moves when the tabs appear.
        const LONG viewBottom = ParentRect(view).bottom;
        pt::DrawRecord record;
        ToggleInOptions(&g_Settings.abcTb);
        ASSERT_EQ(g_Settings.abcTb, 1);
        ASSERT_NE(g_CtsAbcToolbar, nullptr);
        const RECT tabs = ParentRect(g_CtsAbcToolbar);
        // A RECT's bottom is exclusive, so this leaves exactly one row between them: tabs ending
        // at 40 put the view's top at 41.
        EXPECT_EQ(ParentRect(view).top, tabs.bottom + 1) << "the view starts below the tabs";
        EXPECT_EQ(ParentRect(view).bottom, viewBottom) << "and still ends above the menu bar";
        EXPECT_TRUE(record.ScreenShowsPicture(IDB_LETTER_TABS)) << "the tabs' letters are on the screen";
        RECT screenTabs{};
        GetWindowRect(g_CtsAbcToolbar, &screenTabs);
        // The tabs' own window answering at their middle means no other window covers them.
        EXPECT_EQ(WindowFromPoint(frametest::Middle(screenTabs)), g_CtsAbcToolbar);
        // Each case then opens a fresh program on the settings written at the top of the loop.
        CloseProgram();
    }
}

}  // namespace
