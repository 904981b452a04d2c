// The contact dialog's fit to the screen. A change of layout moves every control to the new
// template's unscrolled places, and the dialog is told so, to measure and scroll them again.
#include "editors/cts_form_layout.h"

#include <cstring>

#include "platform/dialogs.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/dlg_relayout.h"

namespace {

constexpr std::size_t kTemplateWidthAt = 14;  // cx in the template's header

int DlgUnitsAcross(HWND dialog, int units) {
    RECT r{0, 0, units, 0};
    MapDialogRect(dialog, &r);
    return r.right;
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

struct CtsFormLayout {
    HWND dialog = nullptr;
    UINT layout = IDD_CTS_FORM;
};
CtsFormLayout g_CtsForm;

void TakeFittingLayout(HWND dialog, bool opening) {
    const UINT layout = FittingLayout(dialog);
    if (layout == g_CtsForm.layout && !opening) return;
    g_CtsForm.layout = layout;
    // Not the version-gated relayout of the other editors: this dialog is shown only before
    // version 5, where that one moves nothing and a turned screen would leave the fields cut off.
    if (layout != IDD_CTS_FORM || !opening)
        DlgTemplateRelayout(GetModuleHandleW(nullptr), dialog, MAKEINTRESOURCEW(layout));
    SendMessageW(dialog, DM_RESETSCROLL, TRUE, 0);
}

}  // namespace

void InitCtsFormLayout(HWND dialog) {
    g_CtsForm = CtsFormLayout{dialog, IDD_CTS_FORM};
    TakeFittingLayout(dialog, true);
}

void OnCtsFormSize(HWND dialog) {
    if (g_CtsForm.dialog == dialog) TakeFittingLayout(dialog, false);
}
