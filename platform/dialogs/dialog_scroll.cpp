// Scrolling dialogs: a dialog made with WS_VSCROLL whose controls reach below its client area gets a
// vertical bar, scrolls its controls with it, and follows the keyboard: a control that Tab or the
// arrows move the focus to is scrolled into view. Its controls are kept within its width, on a
// screen narrower than its layout too.
//
// The controls always stand `scrollPos` pixels above their unscrolled places. A dialog that moves
// its controls back to their unscrolled places (a re-layout) says so with DM_RESETSCROLL.
#include <algorithm>
#include <vector>

#include "dialogs/dialog_state.h"
#include "platform/controls.h"

namespace platform {
namespace {

constexpr UINT kMoveOnly = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;

bool Scrolls(HWND dialog) { return (GetWindowLongW(dialog, GWL_STYLE) & WS_VSCROLL) != 0; }

std::vector<HWND> Children(HWND dialog) {
    std::vector<HWND> out;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) out.push_back(child);
    return out;
}

// A child's rectangle in the dialog's client coordinates.
RECT PlaceOf(HWND dialog, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int ClientHeight(HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    return client.bottom - client.top;
}

// The height of the dialog's content: the bottom of its lowest shown control, unscrolled.
int ContentHeight(HWND dialog, const DialogState& state) {
    int bottom = 0;
    for (const HWND child : Children(dialog))
        if (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) bottom = std::max<int>(bottom, PlaceOf(dialog, child).bottom);
    return bottom + state.scrollPos;
}

// The controls keep within the client area across. When they reach past it (the bar took its width,
// or the screen is narrower than the layout) they are squeezed across in proportion (places and
// widths alike), so that none lies under the bar or off the screen and controls side by side stay
// apart. The layout's width is its controls' reach with the margin on their left kept on their right
// where that is wider than the screen, else the client area before the bar took its width.
void KeepWithinWidth(HWND dialog) {
    RECT client{}, window{};
    GetClientRect(dialog, &client);
    GetWindowRect(dialog, &window);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const int barShown = (window.right - window.left) - client.right >= bar ? bar : 0;
    // The shown controls measure the layout: a hidden one may be parked outside the dialog.
    int left = client.right, right = 0;
    for (const HWND child : Children(dialog)) {
        if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
        const RECT r = PlaceOf(dialog, child);
        right = std::max<int>(right, r.right);
        left = std::min<int>(left, std::max<int>(0, r.left));
    }
    if (right <= client.right) return;
    // A layout wider than the screen itself is squeezed into the width; any other only for the bar.
    const int layout = right + left;
    const int full = layout > GetSystemMetrics(SM_CXSCREEN) ? layout : client.right + barShown;
    for (const HWND child : Children(dialog)) {
        const RECT r = PlaceOf(dialog, child);
        const int x = ScaleRound(r.left, client.right, full);
        // A control no wider than the bar (a picture, an arrow) keeps its size and only moves.
        const int width = r.right - r.left <= bar ? r.right - r.left : ScaleRound(r.right, client.right, full) - x;
        SetWindowPos(child, nullptr, x, r.top, width, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void MoveControls(HWND dialog, int dy) {
    if (dy == 0) return;
    for (const HWND child : Children(dialog)) {
        const RECT r = PlaceOf(dialog, child);
        SetWindowPos(child, nullptr, r.left, r.top + dy, 0, 0, kMoveOnly);
    }
    InvalidateRect(dialog, nullptr, TRUE);
}

int MostPos(HWND dialog, const DialogState& state) { return std::max(0, state.scrollContent - ClientHeight(dialog)); }

void ScrollTo(HWND dialog, DialogState& state, int pos) {
    pos = std::clamp(pos, 0, MostPos(dialog, state));
    MoveControls(dialog, state.scrollPos - pos);
    state.scrollPos = pos;
    SetScrollPos(dialog, SB_VERT, pos, TRUE);
}

// Counts the content again and shows the bar when the content is taller than the client area.
void Measure(HWND dialog, DialogState& state) {
    if (state.measuring) return;
    state.measuring = true;
    state.scrollContent = ContentHeight(dialog, state);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = std::max(0, state.scrollContent - 1);
    info.nPage = static_cast<UINT>(std::max(0, ClientHeight(dialog)));
    info.nPos = state.scrollPos;
    // Showing the bar narrows the client area (WM_SIZE comes back here, kept out by `measuring`).
    SetScrollInfo(dialog, SB_VERT, &info, TRUE);
    info.nPage = static_cast<UINT>(std::max(0, ClientHeight(dialog)));
    SetScrollInfo(dialog, SB_VERT, &info, TRUE);
    KeepWithinWidth(dialog);
    ScrollTo(dialog, state, state.scrollPos);
    state.measuring = false;
}

int LineStep(const DialogState& state) { return std::max(1, state.units.y); }

}  // namespace

namespace {

// The control being typed in stays in view when the dialog changes shape or is laid out again.
void KeepFocusInView(HWND dialog) {
    const HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) ScrollIntoView(focus);
}

}  // namespace

void SetUpDialogScroll(HWND dialog, DialogState& state) {
    if (!Scrolls(dialog) || state.measuring) return;
    Measure(dialog, state);
    KeepFocusInView(dialog);
}

LRESULT ResetDialogScroll(HWND dialog, DialogState& state, bool toTop) {
    if (!Scrolls(dialog)) return 0;
    const int kept = state.scrollPos;
    state.scrollPos = 0;
    Measure(dialog, state);
    if (!toTop) ScrollTo(dialog, state, kept);
    KeepFocusInView(dialog);
    return 1;
}

void ScrollDialogByBar(HWND dialog, DialogState& state, int action) {
    if (!Scrolls(dialog)) return;
    const int page = ClientHeight(dialog);
    int pos = state.scrollPos;
    switch (action) {
    case SB_LINEUP: pos -= LineStep(state); break;
    case SB_LINEDOWN: pos += LineStep(state); break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = MostPos(dialog, state); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(dialog, SB_VERT, &info);
        pos = info.nTrackPos;
        break;
    }
    default: return;
    }
    ScrollTo(dialog, state, pos);
}

void ScrollIntoView(HWND control) {
    HWND dialog = control ? GetParent(control) : nullptr;
    while (dialog && !FindDialog(dialog)) {
        control = dialog;
        dialog = GetParent(dialog);
    }
    const auto state = dialog ? FindDialog(dialog) : nullptr;
    if (!state || !Scrolls(dialog)) return;
    const RECT r = PlaceOf(dialog, control);
    const int page = ClientHeight(dialog);
    // The whole control when it fits, else its top.
    if (r.top < 0) ScrollTo(dialog, *state, state->scrollPos + r.top);
    else if (r.bottom > page) ScrollTo(dialog, *state, state->scrollPos + std::min<int>(r.bottom - page, r.top));
}

}  // namespace platform
