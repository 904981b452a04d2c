// The real main window on each device profile the README names: every view opens and leaves the
// cover screen, and a view's child window never stays on top of the views shown after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "calendar/agenda_switch.h"
#include "calendar/agenda_view.h"
#include "calendar/timeline_week.h"
#include "calendar/year_view.h"
#include "core/date_rec.h"
#include "core/theme.h"
#include "extras/theme.h"
#include "frame/view_switch.h"
#include "frame_fixture.h"
#include "lists/cts_grid.h"
#include "lists/cts_list.h"
#include "lists/cts_view.h"
#include "lists/letter_tabs.h"
#include "lists/task_view.h"
#include "notes/notes_state.h"
#include "notes/notes_view.h"
#include "platform/commctrl.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/ink.h"
#include "platform/shell.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/testing_user.h"
#include "platform/time.h"
#include "platform/user.h"
#include "projects/prj_tree.h"
#include "projects/prj_view.h"
#include "resources/resource.h"
#include "tests/support/devicectl_run.h"
#include "tests/support/list_rows.h"
#include "ui/draw_prims.h"
#include "ui/view_windows.h"
#include "wallet/wlt_item.h"
#include "wallet/wlt_settings.h"
#include "wallet/wlt_view.h"

namespace {

struct Profile {
    const char* name;
    int width;
    int height;
    DWORD osMajor;
    DWORD osMinor;
    bool keypad;
};

// The profiles of the README's table.
constexpr Profile kProfiles[] = {
    {"240x320", 240, 320, 5, 2, false}, {"320x240", 320, 240, 5, 2, false}, {"480x640", 480, 640, 5, 2, false},
    {"480x800", 480, 800, 5, 2, false}, {"640x480", 640, 480, 5, 2, false}, {"320x320", 320, 320, 5, 2, false},
    {"os 4.2", 240, 320, 4, 2, false},
    {"keypad", 240, 320, 5, 2, true},
};

void ShowTimelineAnew() { ShowTimelineWeek(true); }

struct ViewCase {
    const char* name;
    void (*show)();
    LONG view;
    LONG lockedView = -1;  // the wallet opens locked when its file is secured
};

constexpr ViewCase kViews[] = {
    {"month", ShowMonthView, kViewMonth},          {"week", ShowWeekView, kViewWeek},
    {"timeline", ShowTimelineAnew, kViewTimelineWeek}, {"dates", ShowDatesView, kViewDates},
    {"year", ShowYearView, kViewYear},             {"tasks", ShowTasksView, kViewTasks},
    {"contacts", ShowContactsView, kViewContacts}, {"projects", ShowProjectsView, kViewProjects},
    {"notes", ShowNotesView, kViewNotes},          {"wallet", ShowWalletView, kViewWallet, kViewWalletLocked},
    {"wheel", ShowSpinnerView, kViewSpinner},
};

class DeviceProfiles : public frametest::FrameTest {
protected:
    // The controls the program's start registers.
    DeviceProfiles() {
        InitCommonControls();
        INITCOMMONCONTROLSEX init{};
        init.dwSize = sizeof(init);
        init.dwICC = ICC_DATE_CLASSES;
        InitCommonControlsEx(&init);
        SHInitExtraControls();
        InitInkX();
    }
    void Use(const Profile& p) {
        platform::DeviceProfile profile;
        profile.screenWidth = p.width;
        profile.screenHeight = p.height;
        profile.dpi = p.width >= 480 || p.height >= 480 ? 192 : 96;
        profile.osMajor = p.osMajor;
        profile.osMinor = p.osMinor;
        profile.keypad = p.keypad;
        // The screen is laid out again for the new size, as at a start on that device.
        platform::StopDisplay();
        device_.SetProfile(profile);
        platform::StartDisplay();
        platform::testing::PumpUntilIdle();
    }
    // The main window as the program makes it, with its data loaded.
    HWND Open() {
        WriteSetting(u"STARTON30", kStartMonth);
        WriteSetting(u"VIEW_YEAR", 1);
        EXPECT_EQ(InitInstance(g_Main.instance, SW_SHOW), 1);
        platform::testing::PumpUntilIdle();
        frametest::FinishLoadThread();
        platform::testing::PumpUntilIdle();
        return g_Frame.mainWnd;
    }
    void Close() {
        if (g_Frame.mainWnd && IsWindow(g_Frame.mainWnd)) {
            SendMessageW(g_Frame.mainWnd, WM_CLOSE, 0, 0);
            platform::testing::PumpUntilIdle();
        }
        if (g_Frame.mainWnd && IsWindow(g_Frame.mainWnd)) DestroyWindow(g_Frame.mainWnd);
        // The closed window asked the thread to quit; the next profile's window runs on it.
        MSG quit{};
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        // The views' windows died with the main window; the next one makes its own.
        g_ViewWnds = ViewWindows();
        g_PrjTree = PrjTreeState{};
        g_TskListState = TskListState();
        g_CtsListWnd = nullptr;
        g_CtsGrid.window = nullptr;
        g_CtsAbcToolbar = nullptr;
        g_Agenda.wnd = nullptr;
        g_Wlt = WltState();
        g_Notes = NotesState();
        frametest::ResetFrameGlobals();
        g_Main.instance = GetModuleHandleW(nullptr);
    }
    ~DeviceProfiles() override { Close(); }

    // The child windows of the main window that are visible now.
    static std::vector<HWND> VisibleViewWindows() {
        const ViewWindows& v = g_ViewWnds;
        std::vector<HWND> shown;
        for (HWND w : {v.scheduleList, v.taskList, v.contactsList, v.contactGrid, v.notesList, v.walletTree,
                       v.projectTree, v.agendaView, v.weekdayBar})
            if (w && IsWindowVisible(w)) shown.push_back(w);
        return shown;
    }
};

TEST_F(DeviceProfiles, EveryViewOpensOnEveryProfile) {
    for (const Profile& p : kProfiles) {
        SCOPED_TRACE(p.name);
        Use(p);
        ASSERT_NE(Open(), nullptr);
        for (const ViewCase& v : kViews) {
            SCOPED_TRACE(v.name);
            v.show();
            platform::testing::PumpUntilIdle();
            if (ViewId != v.lockedView) {
                EXPECT_EQ(ViewId, v.view);
            }
            EXPECT_NE(ViewId, kViewCoverScreen);
        }
        Close();
    }
}

// The project tree was never made known to the view switch: after Projects and the wallet it stayed
// on top of the wheel and the month view.
TEST_F(DeviceProfiles, ProjectTreeIsHiddenWhenAnotherViewIsShown) {
    ASSERT_NE(Open(), nullptr);
    ShowProjectsView();
    platform::testing::PumpUntilIdle();
    ASSERT_NE(g_PrjTree.wnd, nullptr);
    EXPECT_TRUE(IsWindowVisible(g_PrjTree.wnd));
    for (const ViewCase& v : kViews) {
        if (v.view == kViewProjects) continue;
        SCOPED_TRACE(v.name);
        ShowWalletView();
        v.show();
        platform::testing::PumpUntilIdle();
        EXPECT_FALSE(IsWindowVisible(g_PrjTree.wnd));
        // At most the view's own windows show (the dates view has its list and bar).
        for (HWND w : VisibleViewWindows()) EXPECT_NE(w, g_PrjTree.wnd);
    }
}

// The notes list drew its rows in the bare system font, which stays small on a VGA screen; the rows
// take the theme's list font, which follows the screen class.
TEST_F(DeviceProfiles, ListRowsUseTheListFontOfTheScreenClass) {
    for (const Profile& p : {kProfiles[0], kProfiles[2]}) {
        SCOPED_TRACE(p.name);
        Use(p);
        ASSERT_NE(Open(), nullptr);
        ShowNotesView();
        InvalidateRect(g_Frame.mainWnd, nullptr, TRUE);
        platform::testing::PumpUntilIdle();
        const HWND list = g_ViewWnds.notesList;
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(ViewId, kViewNotes);
        ASSERT_TRUE(IsWindowVisible(list));
        const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        ASSERT_GT(rows, 0);
        // The first row ("Up" in a folder) is there in any folder.
        const std::u16string name = testsupport::ListRowText(list, 0);
        ASSERT_FALSE(name.empty());
        RECT label{};
        label.left = LVIR_LABEL;
        SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&label));
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&label), 2);
        // The text's drawn width against its width in the list font: the default theme draws it
        // in black, the only near-black pixels of the row.
        constexpr int kDark = 100;
        // Right of the row's icon, which may reach into the label.
        const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
        int iconWidth = 0, iconHeight = 0;
        if (images) ImageList_GetIconSize(images, &iconWidth, &iconHeight);
        RECT bounds{};
        bounds.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&bounds));
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
        const int iconGap = p.width >= 480 ? 15 : 5;
        const int textFrom = std::max<int>(label.left, bounds.left + iconGap + iconWidth + 1);
        int first = label.right, last = label.left - 1;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = textFrom; x < label.right; ++x) {
                const COLORREF c = platform::testing::ReadScreenPixel(x, y);
                if (GetRValue(c) < kDark && GetGValue(c) < kDark && GetBValue(c) < kDark) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        ASSERT_NE(g_Main.themeFonts[kFontList], nullptr);
        const HDC dc = GetDC(nullptr);
        const HGDIOBJ old = SelectObject(dc, g_Main.themeFonts[kFontList]);
        SIZE extent{};
        GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(name.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        EXPECT_NEAR(last - first + 1, extent.cx, extent.cx / 8);
        Close();
    }
}

}  // namespace

namespace {

// The label heights drawn inside a window, and the width of the first +/- box on its first row
// (the grey frame's outer columns at the row's middle).
struct TreeLook {
    int textHeight = 0;
    int boxWidth = 0;
};

TreeLook MeasureTree(HWND tree) {
    TreeLook look;
    platform::testing::DrawRecord record;
    InvalidateRect(tree, nullptr, TRUE);
    platform::testing::PumpUntilIdle();
    RECT area{};
    GetWindowRect(tree, &area);
    for (const auto& text : record.ScreenTextsIn(area))
        look.textHeight = std::max<int>(look.textHeight, text.rect.bottom - text.rect.top);
    const auto root = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    RECT label{};
    std::memcpy(&label, &root, sizeof root);
    if (!root || !SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label))) return look;
    MapWindowPoints(tree, nullptr, reinterpret_cast<POINT*>(&label), 2);
    const int y = (label.top + label.bottom) / 2;
    int first = -1, last = -1;
    for (int x = area.left; x < label.left; ++x) {
        if (platform::testing::ReadScreenPixel(x, y) != RGB(128, 128, 128)) continue;
        if (first < 0) first = x;
        last = x;
    }
    if (first >= 0) look.boxWidth = last - first + 1;
    return look;
}

// Today as devicectl takes it, with a number of days added.
std::string DayFromToday(int days) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    DateRec day(now.wYear, now.wMonth, now.wDay);
    DateAddDays(day, days);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.wYear, day.wMonth, day.wDay);
    return text;
}

constexpr const char16_t* kPaneTask = u"Pay rent";
constexpr int kCheckGlyphs[] = {IDB_CHECK_GLYPHS_8, IDB_CHECK_GLYPHS_11, IDB_CHECK_GLYPHS_13, IDB_CHECK_GLYPHS_32};
// The Dates view's header glyphs: the drop buttons' strips of twelve cells and the single arrows.
struct HeaderGlyph {
    int id;
    int cells;
};
constexpr HeaderGlyph kHeaderGlyphs[] = {
    {IDB_DROP_BUTTONS, 12}, {IDB_DROP_BUTTONS_VGA, 12}, {IDB_DROP_ARROW, 1}, {IDB_DROP_ARROW_VGA, 1}};

// The width of one of the glyph's cells in its bitmap.
int CellWidth(const HeaderGlyph& glyph) {
    const HBITMAP bitmap = LoadBitmapW(g_Main.instance, MAKEINTRESOURCEW(glyph.id));
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    DeleteObject(bitmap);
    return info.bmWidth / glyph.cells;
}

bool OneOf(int id, std::span<const int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// What the sweep measures on one screen: texts and boxes by their height.
struct ScreenLook {
    TreeLook trees[2];        // the wallet's and the projects' trees
    int paneBox = 0;          // the month's day pane: a task's check box
    int paneText = 0;         // and the task's subject beside it
    int fileLine = 0;         // the locked wallet's "Current File: ..." line
    int headerGlyphs = 0;     // the Dates view's header buttons and arrows drawn
    std::string glyphsCut;    // those cut at the list's edge (or beyond it), one a line
};

// The month view's day pane, painted anew: the task's line and the check box on it.
void MeasureDayPane(ScreenLook& look) {
    platform::testing::DrawRecord record;
    InvalidateRect(g_Frame.mainWnd, nullptr, TRUE);
    platform::testing::PumpUntilIdle();
    const auto texts = record.ScreenTextsContaining(kPaneTask);
    if (texts.empty()) return;
    const RECT line = texts.front().rect;
    look.paneText = line.bottom - line.top;
    for (const auto& picture : record.ScreenPictures())
        if (OneOf(picture.resourceId, kCheckGlyphs) && picture.rect.top < line.bottom && line.top < picture.rect.bottom)
            look.paneBox = std::max<int>(look.paneBox, picture.rect.bottom - picture.rect.top);
}

// The Dates view's header rows: their buttons, and the arrow of the selected one, whole inside the list
// (a glyph drawn past the list's edge shows only the part inside it).
void MeasureDatesHeaders(ScreenLook& look) {
    platform::testing::DrawRecord record;
    ShowDatesView();
    InvalidateRect(g_ViewWnds.scheduleList, nullptr, TRUE);
    platform::testing::PumpUntilIdle();
    const HWND list = g_ViewWnds.scheduleList;
    if (!list || !IsWindowVisible(list)) return;
    RECT client{};
    GetClientRect(list, &client);
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&client), 2);
    for (const auto& picture : record.ScreenPictures()) {
        const auto glyph = std::find_if(std::begin(kHeaderGlyphs), std::end(kHeaderGlyphs),
                                        [&](const HeaderGlyph& g) { return g.id == picture.resourceId; });
        if (glyph == std::end(kHeaderGlyphs)) continue;
        ++look.headerGlyphs;
        const RECT& r = picture.rect;
        const bool inside = r.left >= client.left && r.right <= client.right && r.top >= client.top && r.bottom <= client.bottom;
        if (!inside || r.right - r.left != CellWidth(*glyph))
            look.glyphsCut += "picture " + std::to_string(picture.resourceId) + " shown at " + std::to_string(r.left) +
                              "-" + std::to_string(r.right) + " of " + std::to_string(CellWidth(*glyph)) +
                              " pixels, in a list of " + std::to_string(client.left) + "-" +
                              std::to_string(client.right) + "\n";
    }
}

// The wallet locked: its cover screen and the line naming its file.
void MeasureLockedWallet(ScreenLook& look) {
    g_Wlt.locked = 1;
    platform::testing::DrawRecord record;
    ShowWalletView();
    InvalidateRect(g_Frame.mainWnd, nullptr, TRUE);
    platform::testing::PumpUntilIdle();
    const auto texts = record.ScreenTextsContaining(u"Current File: ");
    if (!texts.empty()) look.fileLine = texts.front().rect.bottom - texts.front().rect.top;
}

// On 480x640 and 480x800 the wallet and project trees drew a 10-pixel font and 9-pixel boxes beside
// 32-pixel icons, the month's day pane an 11-pixel check box beside text twice as large, the locked
// wallet its file's name in a 10-pixel font, and the Dates view its header buttons past the list's
// edge (without their arrows): texts, marks and boxes grow with the screen as the rest of the view.
TEST_F(DeviceProfiles, TextsMarksAndBoxesScaleWithTheScreen) {
    struct Tree {
        const char* name;
        void (*show)();
        HWND* window;
    };
    const Tree trees[] = {{"wallet", ShowWalletView, &g_ViewWnds.walletTree},
                          {"projects", ShowProjectsView, &g_PrjTree.wnd}};
    // The clock stands still: midnight passing under the test would leave today's pane without the task.
    platform::testing::FreezeClock(SYSTEMTIME{2026, 12, 4, 10, 9, 0, 0, 0});
    struct Thaw {
        ~Thaw() { platform::testing::ThawClock(); }
    } const thaw;
    // Another program's task on today and appointments on the days after it.
    for (const std::vector<std::string>& add :
         {std::vector<std::string>{"pim", "add", "task", "--subject", "Pay rent", "--due", DayFromToday(0)},
          std::vector<std::string>{"pim", "add", "appointment", "--subject", "Dentist", "--start", DayFromToday(1) + " 10:00"},
          std::vector<std::string>{"pim", "add", "appointment", "--subject", "Choir", "--start", DayFromToday(2) + " 19:00"}})
        ASSERT_EQ(testsupport::RunDevicectl(device_.Root(), add).status, 0);
    const Profile profiles[] = {kProfiles[0], kProfiles[2], kProfiles[3]};
    ScreenLook looks[3];
    for (int k = 0; k < 3; ++k) {
        const Profile& p = profiles[k];
        SCOPED_TRACE(p.name);
        Use(p);
        // A fresh wallet, whatever the tests before this one opened in this process.
        g_Wlt = WltState();
        g_WltSettings = WltSettings();
        CreateDirectoryW(u"\\My Documents", nullptr);
        ASSERT_NE(Open(), nullptr);
        ASSERT_EQ(ViewId, kViewMonth);
        MeasureDayPane(looks[k]);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(trees[i].name);
            trees[i].show();
            platform::testing::PumpUntilIdle();
            ASSERT_NE(*trees[i].window, nullptr);
            looks[k].trees[i] = MeasureTree(*trees[i].window);
        }
        MeasureDatesHeaders(looks[k]);
        MeasureLockedWallet(looks[k]);
        Close();
    }
    const ScreenLook& small = looks[0];
    ASSERT_GT(small.trees[0].boxWidth, 0) << "the wallet's groups have boxes";
    ASSERT_GT(small.paneBox, 0) << "the task's check box in the month's day pane";
    ASSERT_GT(small.paneText, 0);
    ASSERT_GT(small.fileLine, 0);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(profiles[k].name);
        EXPECT_GT(looks[k].headerGlyphs, 0) << "the Dates view's headers have their buttons";
        EXPECT_EQ(looks[k].glyphsCut, "");
        if (k == 0) continue;
        const ScreenLook& large = looks[k];
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(trees[i].name);
            ASSERT_GT(small.trees[i].textHeight, 0);
            EXPECT_GE(large.trees[i].textHeight, 2 * small.trees[i].textHeight - 2);
        }
        EXPECT_GE(large.trees[0].boxWidth, 2 * small.trees[0].boxWidth - 2);
        // Twice the dots to the inch: what is drawn grows by half again at least, as the view's text does.
        EXPECT_GE(2 * large.paneText, 3 * small.paneText);
        EXPECT_GE(2 * large.paneBox, 3 * small.paneBox) << "the check box stays as small as at 240x320";
        EXPECT_GE(2 * large.fileLine, 3 * small.fileLine) << "the file's line stays as small as at 240x320";
        // The box keeps its size beside the text it marks, within a fifth.
        EXPECT_NEAR(static_cast<double>(large.paneBox) / large.paneText,
                    static_cast<double>(small.paneBox) / small.paneText, 0.2 * small.paneBox / small.paneText);
    }
}

}  // namespace
