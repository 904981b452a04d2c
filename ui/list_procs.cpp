// The window procedures of the plain item lists: dialog lists with caption rows move their
// selection around the captions, item lists of views and dialogs hand Enter and double-taps to
// their parent and know the pen gestures; both paint the theme background behind their rows.
#include "core/screen_class.h"
#include "platform/user.h"
#include "ui/list_rows.h"
#include "ui/list_subclass.h"
#include "ui/list_view_calls.h"
#include "ui/subclass.h"

namespace {

// Enter goes to the parent as a WM_KEYDOWN, so the parent handles a double-tap or a check-strip
// tap exactly like a key press.
void EnterToParent(HWND window) { SendMessageW(GetParent(window), WM_KEYDOWN, VK_RETURN, 0); }

// Casting to short keeps coordinates left of or above the client area negative instead of turning
// them into large unsigned values.
POINT PointOf(LPARAM lParam) { return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

// The previous procedure's dialog code is returned unchanged. IsPendingEnter decides, from the
// message in lParam, whether an Enter also goes to the parent.
LRESULT DlgCodeWithEnter(HWND window, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallPrevWndProc(window, WM_GETDLGCODE, wParam, lParam);
    if (IsPendingEnter(lParam)) EnterToParent(window);
    return result;
}

// A pen-down in the check strip of a row activates the row.
void CheckStripTap(HWND window, POINT point) {
    const int row = ListHitTest(window, point.x, point.y);
    if (row < 0) return;
    RECT r{};
    if (!LvRowRect(window, row, r)) return;
    // The strip is the leftmost CheckStripWidth pixels of the row: 48 on VGA, 24 elsewhere. A tap
    // at x 30 on a QVGA row starting at 0 therefore misses it.
    r.right = r.left + CheckStripWidth();
    if (PtInRect(&r, point)) EnterToParent(window);
}

LRESULT ItemListCommon(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool checkStrip) {
    switch (message) {
    case WM_LBUTTONDOWN: {
        // The list's own handling runs first; the strip test and the gesture tracking then see the
        // same point.
        const LRESULT result = CallPrevWndProc(window, message, wParam, lParam);
        if (checkStrip) CheckStripTap(window, PointOf(lParam));
        ListTapStart(window, PointOf(lParam));
        return result;
    }
    case WM_LBUTTONUP: {
        const LRESULT result = CallPrevWndProc(window, message, wParam, lParam);
        ListTapEnd(window, PointOf(lParam));
        return result;
    }
    case WM_MOUSEMOVE: {
        const LRESULT result = CallPrevWndProc(window, message, wParam, lParam);
        ListTapMove(window, PointOf(lParam));
        return result;
    }
    // A double-tap is not passed on, so the list's own double-click handling never runs here.
    // ListKeysProc, by contrast, passes it on before sending Enter.
    case WM_LBUTTONDBLCLK: EnterToParent(window); return 0;
    // The themed background replaces the list's own erase; the previous procedure never sees this
    // message.
    case WM_ERASEBKGND: EraseListBkgnd(reinterpret_cast<HDC>(wParam), window); return 0;
    case WM_GETDLGCODE: return DlgCodeWithEnter(window, wParam, lParam);
    default: return CallPrevWndProc(window, message, wParam, lParam);
    }
}

}  // namespace

int CheckStripWidth() { return IsVgaScreen() ? 48 : 24; }

LRESULT CALLBACK ListKeysProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
        // Up and Down are taken over entirely, so the selection steps past caption rows; every
        // other key keeps its default handling.
        if (wParam == VK_UP) return SelectPrevRowSkipSep(window), 0;
        if (wParam == VK_DOWN) return SelectNextRowSkipSep(window, GiveFocus::kYes), 0;
        return CallPrevWndProc(window, message, wParam, lParam);
    case WM_ERASEBKGND: EraseListBkgnd(reinterpret_cast<HDC>(wParam), window); return 0;
    case WM_GETDLGCODE: return DlgCodeWithEnter(window, wParam, lParam);
    case WM_LBUTTONDBLCLK: {
        const LRESULT result = CallPrevWndProc(window, message, wParam, lParam);
        EnterToParent(window);
        return result;
    }
    default: return CallPrevWndProc(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK ItemListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ItemListCommon(window, message, wParam, lParam, false);
}

LRESULT CALLBACK ItemListProcAlt(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ItemListCommon(window, message, wParam, lParam, true);
}

HRESULT SubclassListKeys(HWND window) { return InstallSubclass(window, ListKeysProc); }

// CheckStrip::kYes chooses the procedure with the check-strip tap; both procedures handle every
// other message alike.
HRESULT SubclassItemList(HWND window, CheckStrip variant) {
    return InstallSubclass(window, variant == CheckStrip::kYes ? ItemListProcAlt : ItemListProc);
}

