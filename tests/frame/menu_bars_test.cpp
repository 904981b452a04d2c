// The view bars: the bar of each view and style, every bar made from the resources with its left
// button, one bar on screen at a time, and the pop-ups adjusted to the current item and the views
// that are switched on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_fixture.h"
#include "platform/menus.h"
#include "platform/resources.h"
#include "platform/shell.h"
#include "platform/testing_display.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "tests/support/menu_state.h"

namespace {

constexpr const WCHAR* kParentClass = u"MenuBarsTestParent";
// Command ids the parent window received, in order; the fixture constructor clears it so each test
// sees only its own commands.
std::vector<UINT> g_commands;

// Records the low word of wParam, the command id, for every WM_COMMAND and still passes the
// message on, so a test can check which command a soft key sent.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND) g_commands.push_back(LOWORD(wp));
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// 17 views; the bar test crosses them with three left-button styles, making 51 bars.
constexpr LONG kEveryView[] = {kViewMonth,    kViewWeek,         kViewTimelineWeek,   kViewDates,       kViewYear,
                               kViewTasks,    kViewContacts,     kViewProjects,       kViewNotes,       kViewWallet,
                               kViewSpinner,  kViewDay,          kViewApptPreview,    kViewContactPreview,
                               kViewTaskPreview, kViewWalletLocked, kViewWalletItem};

// Lists a menu's items by position, with "-" for each plain separator, so a whole popup can be
// compared with a written list.
std::vector<std::u16string> MenuTexts(HMENU menu) {
    std::vector<std::u16string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        WCHAR text[64] = {};
        // For a popup item, GetMenuState puts the submenu's item count in the high byte, which can
        // set the MF_SEPARATOR bit; the MF_POPUP check keeps a submenu from being read as a
        // separator.
        if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR &&
            !(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_POPUP)) {
            texts.emplace_back(u"-");
            continue;
        }
        // The length passed matches the buffer, so longer texts are cut at 63 characters.
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        texts.emplace_back(text);
    }
    return texts;
}

using testsupport::HasCommand;
using testsupport::IsGrayed;

// Gives the bars a real, visible parent and makes it g_Frame.mainWnd, so commands the bars send
// end up in ParentProc.
class MenuBars : public frametest::FrameTest {
protected:
    MenuBars() {
        g_commands.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = kParentClass;
        RegisterClassW(&wc);
        parent_ = CreateWindowExW(0, kParentClass, u"Vestral Agenda", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                                  nullptr, nullptr);
        g_Frame.mainWnd = parent_;
    }
    // The bars go before their parent, and the parent window before its class, since a class still
    // in use by a window cannot be unregistered.
    ~MenuBars() override {
        DestroyViewMenuBars();
        DestroyWindow(parent_);
        UnregisterClassW(kParentClass, nullptr);
    }

    // The menu is loaded straight from the resources, unpruned; the caller must DestroyMenu it.
    HMENU LoadBarMenu(UINT barId) { return LoadMenuW(g_Main.instance, MAKEINTRESOURCEW(barId)); }

    HWND parent_ = nullptr;
};

TEST_F(MenuBars, BarOfEachViewAndStyle) {
    struct Case {
        LONG view;
        LONG style;
        int useDefault;
        UINT bar;
    };
    // Each row maps view, left style and useDefault to a bar resource; for example, Contacts with
    // useDefault 1 gets the month views bar, and the cover screen with the next-view style gets
    // the plain month bar.
    constexpr Case cases[] = {
        {kViewTasks, kLeftSpinner, 0, IDM_TASKS_BAR_SPIN},     {kViewTasks, kLeftNextView, 0, IDM_TASKS_BAR},
        {kViewTimelineWeek, kLeftViewMenu, 0, IDM_WEEK_BAR_VIEWS}, {kViewWalletLocked, kLeftSpinner, 0, 22090},
        {kViewDay, kLeftViewMenu, 0, IDM_DAY_BAR},             {kViewApptPreview, kLeftSpinner, 0, 21000},
        {kViewContacts, kLeftViewMenu, 1, IDM_MONTH_BAR_VIEWS}, {kViewMonth, kLeftSpinner, 0, 22045},
        {kViewCoverScreen, kLeftNextView, 0, IDM_MONTH_BAR},    {kViewProjects, kLeftViewMenu, 0, 22095},
    };
    // The view and style are streamed so a failing row can be told apart.
    for (const Case& c : cases) EXPECT_EQ(ViewMenuBarId(c.view, c.style, c.useDefault), c.bar) << c.view << "/" << c.style;
}

TEST_F(MenuBars, EveryBarIsMadeWithItsLeftButtonAndTwoPopups) {
    // Indexed by the style value itself, so this needs kLeftNextView, kLeftViewMenu and
    // kLeftSpinner to be 0, 1 and 2 in that order.
    const std::u16string leftTexts[] = {u"Next View", u"Views", u"Vestral"};
    for (const LONG style : {kLeftNextView, kLeftViewMenu, kLeftSpinner}) {
        g_Settings.viewMenu3 = style;
        for (const LONG view : kEveryView) {
            ViewId = view;
            HWND slot = nullptr;
            CreateViewMenuBar(&slot, 0, parent_, kShowBar);
            ASSERT_NE(slot, nullptr) << view << "/" << style;
            const auto texts = platform::testing::SoftKeyTexts();
            ASSERT_EQ(texts.size(), 2u);
            EXPECT_EQ(texts[1], u"Menu");
            const UINT bar = ViewMenuBarId(view, style, 0);
            // A view whose bar is the same for the next-view and spinner styles has a fixed left
            // button, so its left text and "Saved Views" entry are not checked.
            const bool styled = ViewMenuBarId(view, kLeftNextView, 0) != ViewMenuBarId(view, kLeftSpinner, 0);
            if (styled) {
                EXPECT_EQ(texts[0], leftTexts[style]) << bar;
            }
            // The bar's menu must hold exactly two top-level popups whatever the view or style.
            const auto menu = reinterpret_cast<HMENU>(SendMessageW(slot, SHCMBM_GETMENU, 0, 0));
            EXPECT_EQ(GetMenuItemCount(menu), 2) << bar;
            // "Saved Views" is in the menu of the "Next View" style only, and in the spinner's.
            const HMENU viewMenu = GetSubMenu(menu, VIEW_BAR_POPUP_MENU);
            if (styled && style != kLeftNextView) {
                EXPECT_FALSE(HasCommand(viewMenu, IDM_SAVED_VIEWS)) << bar;
            }
            DestroyWindow(slot);
            // Destroying the window does not clear g_MenuBars.shown, so it is reset here before
            // the next bar is made.
            g_MenuBars.shown = nullptr;
        }
    }
}

TEST_F(MenuBars, VestralButtonOfTheTasksBarSendsNextView) {
    g_Settings.viewMenu3 = kLeftSpinner;
    ViewId = kViewTasks;
    CreateViewMenuBar(&g_MenuBars.tasks, 0, parent_, kShowBar);
    ASSERT_EQ(platform::testing::SoftKeyTexts(), (std::vector<std::u16string>{u"Vestral", u"Menu"}));
    platform::testing::Key(VK_TSOFT1);
    // The soft key's command arrives through the message queue, so it is pumped before g_commands
    // is read; exactly one IDM_NEXT_VIEW is expected.
    platform::testing::PumpUntilIdle();
    EXPECT_EQ(g_commands, std::vector<UINT>{IDM_NEXT_VIEW});
}

TEST_F(MenuBars, OneBarOnScreenAndTheShownBarStays) {
    ViewId = kViewMonth;
    CreateViewMenuBar(&g_MenuBars.month, 0, parent_, kShowBar);
    const HWND month = g_MenuBars.month;
    // Creating into a filled slot keeps the existing window rather than making a second one.
    CreateViewMenuBar(&g_MenuBars.month, 0, parent_, kShowBar);
    EXPECT_EQ(g_MenuBars.month, month);
    EXPECT_EQ(g_MenuBars.shown, month);
    EXPECT_TRUE(IsWindowVisible(month));

    ViewId = kViewTasks;
    // Switching view makes the tasks bar and shows it; the month bar is only hidden and lives on
    // until DestroyViewMenuBars.
    EXPECT_EQ(RecreateViewMenuBar(), 0);
    EXPECT_NE(g_MenuBars.tasks, nullptr);
    EXPECT_EQ(g_MenuBars.shown, g_MenuBars.tasks);
    EXPECT_FALSE(IsWindowVisible(month));
    EXPECT_EQ(platform::testing::ShownSoftKeyBar(), g_MenuBars.tasks);

    // The timeline week shows the week view's bar.
    ViewId = kViewTimelineWeek;
    RecreateViewMenuBar();
    EXPECT_NE(g_MenuBars.week, nullptr);
    EXPECT_EQ(g_MenuBars.shown, g_MenuBars.week);

    // After destroying, every slot is empty, so the next RecreateViewMenuBar builds a fresh month
    // bar.
    DestroyViewMenuBars();
    EXPECT_EQ(g_MenuBars.month, nullptr);
    EXPECT_FALSE(IsWindow(month));
    ViewId = kViewMonth;
    RecreateViewMenuBar();
    EXPECT_NE(g_MenuBars.month, nullptr);
}

TEST_F(MenuBars, ViewsMenuLeavesOutTheOwnViewAndTheSpinnersHasNoSavedViews) {
    // These checks read the menus as stored in the resources, before BuildViewMenu prunes
    // anything.
    const HMENU month = LoadBarMenu(IDM_MONTH_BAR_VIEWS);
    const HMENU views = GetSubMenu(month, VIEW_BAR_POPUP_VIEWS);
    EXPECT_EQ(MenuTexts(views), (std::vector<std::u16string>{u"Schedule", u"-", u"Tasks", u"Contacts", u"-", u"Notes",
                                                              u"Wallet", u"Projects", u"-", u"Saved Views"}));
    EXPECT_FALSE(HasCommand(views, IDM_VIEW_MONTH));
    DestroyMenu(month);

    const HMENU year = LoadBarMenu(IDM_YEAR_BAR_VIEWS);
    // The year bar's first views entry is a submenu of the four other calendar views, Year itself
    // left out.
    EXPECT_EQ(MenuTexts(GetSubMenu(GetSubMenu(year, VIEW_BAR_POPUP_VIEWS), 0)),
              (std::vector<std::u16string>{u"Month", u"Week", u"Timeline Week", u"Dates"}));
    DestroyMenu(year);

    const HMENU spinner = LoadBarMenu(IDM_SPINNER_BAR);
    EXPECT_FALSE(HasCommand(GetSubMenu(spinner, VIEW_BAR_POPUP_VIEWS), IDM_SAVED_VIEWS));
    EXPECT_TRUE(HasCommand(GetSubMenu(spinner, VIEW_BAR_POPUP_MENU), IDM_SAVED_VIEWS));
    DestroyMenu(spinner);
}

// BuildViewMenu drops the entries of views switched off together with the separators left bare:
// with Month alone, viewed from the month bar, only "Saved Views" is kept.
TEST_F(MenuBars, ViewsMenuIsPrunedToTheViewsSwitchedOn) {
    struct Case {
        std::vector<ShownView> on;
        std::vector<std::u16string> texts;
    };
    const Case cases[] = {
        {{ShownView::Month}, {u"Saved Views"}},
        {{ShownView::Month, ShownView::Tasks}, {u"Tasks", u"-", u"Saved Views"}},
        {{ShownView::Month, ShownView::Week, ShownView::Notes},
         {u"Schedule", u"-", u"Notes", u"-", u"Saved Views"}},
    };
    g_Settings.viewMenu3 = kLeftViewMenu;
    ViewId = kViewMonth;
    for (const Case& c : cases) {
        // g_ViewShown is global, so every flag is cleared before a case sets its own.
        for (LONG& flag : g_ViewShown.flags) flag = 0;
        for (const ShownView v : c.on) g_ViewShown[v] = 1;
        const HMENU bar = LoadBarMenu(IDM_MONTH_BAR_VIEWS);
        const HMENU views = GetSubMenu(bar, VIEW_BAR_POPUP_VIEWS);
        BuildViewMenu(0, views, 0);
        EXPECT_EQ(MenuTexts(views), c.texts);
        // The pruning stays on a kept bar; opening it again changes nothing more.
        BuildViewMenu(0, views, 0);
        EXPECT_EQ(MenuTexts(views), c.texts);
        DestroyMenu(bar);
    }
}

// A kept bar keeps its pruning: a view switched on in Options was missing from the menu until the
// program started again. The bars are made anew when the views change.
TEST_F(MenuBars, AViewSwitchedOnComesBackInTheRebuiltViewsMenu) {
    // Year is switched off while the month bar is made, then on; only RebuildViewMenuBars brings
    // it back, and the month bar must still be the one shown.
    g_Settings.viewMenu3 = kLeftViewMenu;
    ViewId = kViewMonth;
    // Prunes the month bar's views popup and returns its first submenu, where the calendar views
    // such as Year are listed.
    const auto scheduleOfMonthBar = [] {
        const HMENU menu = reinterpret_cast<HMENU>(SendMessageW(g_MenuBars.month, SHCMBM_GETMENU, 0, 0));
        const HMENU views = GetSubMenu(menu, VIEW_BAR_POPUP_VIEWS);
        BuildViewMenu(0, views, 0);
        return GetSubMenu(views, 0);
    };
    g_ViewShown[ShownView::Year] = 0;
    CreateViewMenuBar(&g_MenuBars.month, 0, parent_, kShowBar);
    EXPECT_FALSE(HasCommand(scheduleOfMonthBar(), IDM_VIEW_YEAR));

    g_ViewShown[ShownView::Year] = 1;
    RebuildViewMenuBars();
    ASSERT_NE(g_MenuBars.month, nullptr);
    EXPECT_EQ(g_MenuBars.shown, g_MenuBars.month);
    EXPECT_TRUE(HasCommand(scheduleOfMonthBar(), IDM_VIEW_YEAR));
    // Puts the global Year flag back so later tests start with it off.
    g_ViewShown[ShownView::Year] = 0;
}

TEST_F(MenuBars, OnlyTheMonthInAnotherViewSaysNoOtherViews) {
    for (LONG& flag : g_ViewShown.flags) flag = 0;
    g_ViewShown[ShownView::Month] = 1;
    g_Settings.viewMenu3 = kLeftViewMenu;
    // Viewed from the tasks bar with only Month switched on, Month must stay in the menu while
    // Week is removed.
    ViewId = kViewTasks;
    const HMENU bar = LoadBarMenu(IDM_TASKS_BAR_VIEWS);
    const HMENU views = GetSubMenu(bar, VIEW_BAR_POPUP_VIEWS);
    BuildViewMenu(0, views, 0);
    // The tasks menu has no "Tasks" entry, so seven others were removed: "Week" goes.
    EXPECT_FALSE(HasCommand(views, IDM_VIEW_WEEK));
    EXPECT_TRUE(HasCommand(views, IDM_VIEW_MONTH));
    DestroyMenu(bar);
}

TEST_F(MenuBars, ItemCommandsFollowTheCurrentItem) {
    struct Case {
        LONG oid;
        LONG kind;
        const char16_t* edit;
        const char16_t* convert;
        bool convertGrayed;
    };
    // The current item's oid and kind choose the edit and convert texts; a contact or no item
    // keeps the resource's convert text greyed, and kNoOid also greys edit and delete.
    const Case cases[] = {
        {0x40000001, kItemAppt, u"Edit Appt.", u"Appt. To Task ", false},
        {0x40000001, kItemTask, u"Edit Task", u"Task To Appt.", false},
        {0x40000001, kItemContact, u"Edit Contact", u"Appt. to Task", true},
        {kNoOid, kItemNone, u"Edit Appt.", u"Appt. to Task", true},
    };
    for (const Case& c : cases) {
        g_CurItem.oid = c.oid;
        g_CurItem.kind = c.kind;
        // The bar is loaded anew for each row, so texts set for an earlier row cannot carry over.
        const HMENU bar = LoadBarMenu(IDM_DATES_BAR);
        const HMENU menu = GetSubMenu(bar, VIEW_BAR_POPUP_MENU);
        SetContextMenuTexts(0, menu);
        WCHAR text[64] = {};
        GetMenuStringW(menu, IDM_EDIT_ITEM, text, 64, MF_BYCOMMAND);
        EXPECT_EQ(std::u16string(text), c.edit);
        GetMenuStringW(menu, IDM_CONVERT_ITEM, text, 64, MF_BYCOMMAND);
        EXPECT_EQ(std::u16string(text), c.convert);
        EXPECT_EQ(IsGrayed(menu, IDM_CONVERT_ITEM), c.convertGrayed);
        EXPECT_EQ(IsGrayed(menu, IDM_DELETE_ITEM), c.oid == kNoOid);
        EXPECT_EQ(IsGrayed(menu, IDM_EDIT_ITEM), c.oid == kNoOid);
        // The Filter entry keeps its text whatever the current item.
        GetMenuStringW(menu, IDM_FILTER, text, 64, MF_BYCOMMAND);
        EXPECT_EQ(std::u16string(text), u"Filter");
        DestroyMenu(bar);
    }
}

}  // namespace
