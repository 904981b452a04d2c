// The contact dialog's fit to the screen. States: the controls stand in one template's places,
// `scroll` pixels higher; the scroll bar shows whenever they reach below the client area.
//   1. A change of layout moves every control to the new template's unscrolled places, so the
//      scroll starts again at 0 before anything is measured.
//   2. The content's height is measured unscrolled (the lowest control's bottom plus the scroll).
//   3. Showing or hiding the bar narrows or widens the client area and so sends WM_SIZE; that one
//      is kept out while measuring.
#include "editors/cts_form_layout.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/dlg_relayout.h"

namespace {

constexpr int kMarginDu = 2;      // kept below the lowest field and around a field scrolled to
constexpr int kRowDu = 14;        // one row of the layouts: a line of the scroll bar
constexpr std::size_t kTemplateWidthAt = 14;  // cx in the template's header

struct CtsFormLayout {
    HWND dialog = nullptr;
    UINT layout = IDD_CTS_FORM;
    int scroll = 0;
    int content = 0;
    bool measuring = false;
    HWND focused = nullptr;  // the field that last got the focus, kept in view through a turn
};
CtsFormLayout g_CtsForm;

int DlgUnitsDown(HWND dialog, int units) {
    RECT r{0, 0, 0, units};
    MapDialogRect(dialog, &r);
    return r.bottom;
}

int DlgUnitsAcross(HWND dialog, int units) {
    RECT r{0, 0, units, 0};
    MapDialogRect(dialog, &r);
    return r.right;
}

int ClientHeight(HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    return client.bottom - client.top;
}

std::vector<HWND> Controls(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) controls.push_back(child);
    return controls;
}

RECT PlaceIn(HWND dialog, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The width a template gives its dialog, in dialog units, read from its header.
int TemplateWidth(UINT id) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    if (!loaded || SizeofResource(module, found) < kTemplateWidthAt + sizeof(WORD)) return 0;
    WORD width = 0;
    std::memcpy(&width, static_cast<const BYTE*>(LockResource(loaded)) + kTemplateWidthAt, sizeof(width));
    return width;
}

// The two-column layout where the dialog is wider than tall and that layout fits across it. The
// window's own size decides, which the scroll bar does not change.
UINT FittingLayout(HWND dialog) {
    RECT window{};
    GetWindowRect(dialog, &window);
    const int width = window.right - window.left;
    const bool wide = width > window.bottom - window.top && width >= DlgUnitsAcross(dialog, TemplateWidth(IDD_CTS_FORM_WIDE));
    return wide ? IDD_CTS_FORM_WIDE : IDD_CTS_FORM;
}

void MoveControls(HWND dialog, int dy) {
    if (dy == 0) return;
    const std::vector<HWND> controls = Controls(dialog);
    const HDWP defer = BeginDeferWindowPos(static_cast<int>(controls.size()));
    if (!defer) return;
    for (const HWND control : controls) {
        const RECT r = PlaceIn(dialog, control);
        DeferWindowPos(defer, control, nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EndDeferWindowPos(defer);
    InvalidateRect(dialog, nullptr, TRUE);
}

void ScrollTo(HWND dialog, int pos) {
    CtsFormLayout& form = g_CtsForm;
    pos = std::clamp(pos, 0, std::max(0, form.content - ClientHeight(dialog)));
    MoveControls(dialog, form.scroll - pos);
    form.scroll = pos;
    SetScrollPos(dialog, SB_VERT, pos, TRUE);
}

void Measure(HWND dialog) {
    CtsFormLayout& form = g_CtsForm;
    if (form.measuring) return;
    form.measuring = true;
    int bottom = 0;
    for (const HWND control : Controls(dialog)) bottom = std::max<int>(bottom, PlaceIn(dialog, control).bottom);
    form.content = bottom + form.scroll + DlgUnitsDown(dialog, kMarginDu);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = std::max(0, form.content - 1);
    info.nPage = static_cast<UINT>(std::max(0, ClientHeight(dialog)));
    info.nPos = form.scroll;
    SetScrollInfo(dialog, SB_VERT, &info, TRUE);
    ScrollTo(dialog, form.scroll);
    form.measuring = false;
}

void TakeLayout(HWND dialog, UINT layout) {
    CtsFormLayout& form = g_CtsForm;
    if (layout == form.layout) return;
    form.layout = layout;
    form.scroll = 0;
    // Not the version-gated relayout of the other editors: this dialog is shown only before
    // version 5, where that one moves nothing and a turned screen would leave the fields cut off.
    DlgTemplateRelayout(GetModuleHandleW(nullptr), dialog, MAKEINTRESOURCEW(layout));
}

// The dialog's control that is or holds `window`.
HWND ControlOf(HWND dialog, HWND window) {
    while (window && GetParent(window) != dialog) window = GetParent(window);
    return window;
}

}  // namespace

void InitCtsFormLayout(HWND dialog) {
    g_CtsForm = CtsFormLayout{};
    g_CtsForm.dialog = dialog;
    TakeLayout(dialog, FittingLayout(dialog));
    Measure(dialog);
}

void OnCtsFormSize(HWND dialog) {
    if (g_CtsForm.dialog != dialog || g_CtsForm.measuring) return;
    TakeLayout(dialog, FittingLayout(dialog));
    Measure(dialog);
    ShowCtsFormField(dialog, g_CtsForm.focused);
}

void OnCtsFormScroll(HWND dialog, WORD action) {
    if (g_CtsForm.dialog != dialog) return;
    const int page = ClientHeight(dialog);
    int pos = g_CtsForm.scroll;
    switch (action) {
    case SB_LINEUP: pos -= DlgUnitsDown(dialog, kRowDu); break;
    case SB_LINEDOWN: pos += DlgUnitsDown(dialog, kRowDu); break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = g_CtsForm.content; break;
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
    ScrollTo(dialog, pos);
}

void ShowCtsFormField(HWND dialog, HWND field) {
    const HWND control = ControlOf(dialog, field);
    if (g_CtsForm.dialog != dialog || !control) return;
    g_CtsForm.focused = control;
    const RECT r = PlaceIn(dialog, control);
    const int page = ClientHeight(dialog);
    const int margin = DlgUnitsDown(dialog, kMarginDu);
    // The whole field when it fits, else its top.
    if (r.top < margin) ScrollTo(dialog, g_CtsForm.scroll + r.top - margin);
    else if (r.bottom + margin > page) ScrollTo(dialog, g_CtsForm.scroll + std::min<int>(r.bottom + margin - page, r.top - margin));
}
