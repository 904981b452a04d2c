// The wallet dialogs' shared frame and the stores their OK ends with.
#include "wallet/wlt_dlg_common.h"

#include "core/frame_state.h"
#include "core/secure_wipe.h"
#include "core/show_message.h"
#include "core/view_id.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/view_focus.h"
#include "ui/view_windows.h"
#include "wallet/wlt_file.h"
#include "wallet/wlt_item.h"
#include "wallet/wlt_view.h"

namespace {

constexpr const WCHAR* kWltFieldsTitleFormat = u"Edit Wallet Item: %s";

}  // namespace

// On failure the dialog ends with -1 without being pushed, and callers return at once.
bool OpenWltDialog(HWND dialog, UINT barId) {
    // Full screen like every dialog of the program: one opened over another covers it whole.
    if (!InitDlgMenuBar(dialog, barId, BackKey::kDefault)) {
        EndDialog(dialog, -1);
        return false;
    }
    PushOpenDlg(dialog);
    return true;
}

// Popped before ending, so the stack lists only dialogs still up.
void CloseWltDialog(HWND dialog, INT_PTR result) {
    PopOpenDlg(dialog);
    EndDialog(dialog, result);
}

bool OnWltDlgShared(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The lock's close ends the dialog as cancelled.
    case kMsgEndDialog: EndDialog(dialog, kWltDlgCancel); return true;
    case WM_HOTKEY:
        // Only the Escape hotkey, the Back key, is taken; it goes to SHSendBackToFocusWindow so
        // the focused control handles Back.
        if (HIWORD(lParam) != VK_ESCAPE) return false;
        SHSendBackToFocusWindow(message, wParam, lParam);
        return true;
    // The owner's title is cleared as the dialog goes; false lets the message still get default
    // handling.
    case WM_DESTROY: SetTitleText(GetWindow(dialog, GW_OWNER), nullptr); return false;
    }
    return false;
}

// The keyboard's OK and the soft-key Done end a dialog the same way.
bool IsWltOkCommand(UINT id) { return id == IDOK || id == IDM_DLG_DONE; }
bool IsWltCancelCommand(UINT id) { return id == IDCANCEL || id == IDM_DLG_CANCEL; }

void RefuseWltInput(HWND dialog, const WltRefusal& refusal) {
    ShowMessage(dialog, refusal.text, MB_OK | MB_ICONEXCLAMATION);
    // A focusId of 0 leaves the focus where it was.
    if (refusal.focusId) SetFocus(GetDlgItem(dialog, refusal.focusId));
}

std::u16string WltFieldsTitle(const WltItem& item) { return platform::FormatW(kWltFieldsTitleFormat, item.name.c_str()); }

WltFieldValues::~WltFieldValues() {
    // Each value is wiped, so no snapshot, read of the boxes or copy of either leaves secrets
    // behind when it goes.
    for (std::u16string& value : values) WipeText(value);
}

bool StoreWltItemInfo(WltItemDlgMode mode, int templ, const ItemEdit<WltItemInfo>& edit, const WltItemInfo& now) {
    if (mode == WltItemDlgMode::Edit) {
        // With no selected item, false keeps the dialog open.
        if (!SelectedWltItem()) return false;
        // Unchanged: nothing is written, yet true lets the dialog close.
        if (!edit.AnyChanged(now)) return true;
        WltItem& item = g_Wlt.items[g_Wlt.selection];
        // Only the members that differ from the snapshot are copied.
        if (edit.Changed(now, &WltItemInfo::name)) item.name = now.name;
        if (edit.Changed(now, &WltItemInfo::icon)) item.icon = now.icon;
        if (edit.Changed(now, &WltItemInfo::categories)) item.categories = now.categories;
        SaveWalletFile();
        FillWalletTree();
        return true;
    }
    // A -1 from ChosenTemplate, or an index past the templates, stores nothing and returns false.
    if (templ < 0 || templ >= g_Wlt.templates.Size()) return false;
    AddNewWltItem(g_Wlt.templates[templ], now.name, now.icon, now.categories);
    return true;
}

void StoreWltFieldValues(const ItemEdit<WltFieldValues>& edit, const WltFieldValues& now) {
    if (!SelectedWltItem() || !edit.AnyChanged(now)) return;
    WltItem& item = g_Wlt.items[g_Wlt.selection];
    const WltFieldValues* was = edit.Opened();
    // Runs over the shorter of the values and the fields; a value is copied when there is no
    // snapshot, the snapshot is shorter, or it differs. Example: snapshot {a, b}, now {a, c}
    // copies only field 1.
    for (std::size_t i = 0; i < now.values.size() && static_cast<int>(i) < item.fields.Size(); ++i) {
        if (!was || i >= was->values.size() || was->values[i] != now.values[i])
            item.fields[static_cast<int>(i)].value = now.values[i];
    }
    SaveWalletFile();
    // Repainted only when the wallet item view is current and its window exists.
    if (ViewId == kViewWalletItem && g_ViewWnds.agendaView) InvalidateRect(g_ViewWnds.agendaView, nullptr, TRUE);
}
