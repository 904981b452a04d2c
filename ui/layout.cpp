// View rectangles, bar and row heights by screen class, and the placing of the view windows.
#include "ui/layout.h"

#include "core/app_settings.h"
#include "core/frame_state.h"
#include "core/screen_class.h"
#include "core/theme_words.h"
#include "core/view_id.h"
#include "platform/user.h"
#include "ui/frame_calls.h"
#include "ui/list_rows.h"
#include "ui/main_state.h"
#include "ui/offscreen.h"
#include "ui/theme_tree.h"
#include "ui/view_windows.h"

namespace {

constexpr int kVgaBarHeight = 52;
constexpr int kSquare320BarHeight = 35;
constexpr int kBarHeight = 26;

// Bottom edges of the view area on the screens without their own bar height.
constexpr LONG kSquareOrLandscapeBottom = 188;
constexpr LONG kWqvgaPortraitBottom = 348;
constexpr LONG kPortraitBottom = 268;

constexpr UINT kQvgaRowHeight = 26;
constexpr UINT kVgaRowHeight = 59;
constexpr UINT kRowHeight = 20;

constexpr int kQvgaTextGap = 3;

// A tree view fills the whole view client rectangle when the tree-margins theme word is zero;
// every other case gets the view rectangle, inset by the theme's margins.
void PlaceInViewRect(HWND window, PlaceMode mode) {
    RECT r{};
    if (mode == kPlaceTree && GetThemeWord(kThemeTreeMargins) == 0)
        GetViewClientRect(g_Frame.mainWnd, r);
    else
        GetViewRect(r);
    MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

}  // namespace

int GetBarHeight() {
    // The tests run in this order, so a screen that is both VGA and square 320 gets the VGA
    // height.
    if (IsVgaScreen()) return kVgaBarHeight;
    if (IsSquare320Screen()) return kSquare320BarHeight;
    return kBarHeight;
}

// The 3-pixel QVGA gap, passed through ClassPixels for the current screen class.
int TextGap() { return ClassPixels(kQvgaTextGap); }

void GetViewClientRect(HWND window, RECT& rect) {
    GetClientRect(window, &rect);
    // Only the main window loses the bar height, and a null window never counts as the main one,
    // even while mainWnd is null.
    const bool isMain = window != nullptr && window == g_Frame.mainWnd;
    if (IsSquare320Screen() || IsVgaScreen()) {
        // Dialogs and child windows on these screens have no shell bar to leave room for.
        if (isMain) rect.bottom -= IsVgaScreen() ? kVgaBarHeight : kSquare320BarHeight;
        return;
    }
    // On these screens the bottom is set to a fixed edge for any window rather than reduced. A
    // dialog's rectangle can therefore reach below its own client area. The portrait test comes
    // last, so its value wins if several classes hold.
    if (IsSquareScreen()) rect.bottom = kSquareOrLandscapeBottom;
    if (IsLandscapeScreen()) rect.bottom = kSquareOrLandscapeBottom;
    if (IsPortraitScreen()) rect.bottom = IsWqvgaScreen() ? kWqvgaPortraitBottom : kPortraitBottom;
}

// For example, a 240-pixel-wide main client area with a side margin of 4 gives left 4 and right
// 236.
void GetViewRect(RECT& rect) {
    RECT client{};
    GetViewClientRect(g_Frame.mainWnd, client);
    const LONG side = GetThemeWord(kThemeViewMarginSide);
    rect.left = side;
    rect.top = GetThemeWord(kThemeViewMarginTop);
    rect.right = client.right - side;
    rect.bottom = client.bottom - GetThemeWord(kThemeViewMarginBottom);
}

UINT GetItemListRowHeight() {
    // QVGA and square-320 screens share the 26-pixel row; 20 pixels covers every screen that is
    // neither these nor VGA.
    if (IsQvgaScreen() || IsSquare320Screen()) return kQvgaRowHeight;
    if (IsVgaScreen()) return kVgaRowHeight;
    return kRowHeight;
}

void MeasureItemListRow(MEASUREITEMSTRUCT& measure) { measure.itemHeight = GetItemListRowHeight(); }

// Measures the main window's view area, not the list's own client rectangle. With a 240-wide area
// and margin 4, the column is 232 wide.
void FitListColumn(HWND list) {
    RECT r{};
    GetViewClientRect(g_Frame.mainWnd, r);
    int width = r.right - r.left - 2 * GetThemeWord(kThemeViewMarginSide);
    const LRESULT count = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    // A vertical scroll bar takes room only when there are more rows than fit on a page, and only
    // then does the column narrow by its width.
    if (count > SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0)) width -= GetSystemMetrics(SM_CXVSCROLL);
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(width, 0));
}

// Sizing, column fitting and theming all come before ShowWindow, so the window first appears at
// its final place. The selected row is scrolled into view only after the window is shown, and
// focus comes last.
void PlaceViewWnd(HWND window, PlaceMode mode) {
    if (!window) return;
    PlaceInViewRect(window, mode);
    if (mode == kPlaceList) FitListColumn(window);
    // Every way to a tree's view shows it here, a theme chosen since included.
    if (mode == kPlaceTree) ApplyThemeToTree(window);
    ShowWindow(window, SW_SHOW);
    if (mode == kPlaceList) EnsureSelRowVisible(window);
    SetFocus(window);
}

// For re-placing a window that is already up: its visibility and focus are left as they are.
void MoveViewWnd(HWND window, PlaceMode mode) {
    if (!window) return;
    PlaceInViewRect(window, mode);
    if (mode == kPlaceList) {
        FitListColumn(window);
        EnsureSelRowVisible(window);
    }
}
