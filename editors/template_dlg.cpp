// The template picker 7274 over the two template lists.
#include "editors/template_dlg.h"

#include <string>

#include "core/app_settings.h"
#include "core/show_message.h"
#include "editors/item_templates.h"
#include "editors/res_text.h"
#include "platform/commctrl.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/menus.h"
#include "platform/owner_draw.h"
#include "platform/system.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/dlg_services.h"
#include "ui/subclass.h"
#include "ui/layout.h"
#include "ui/list_rows.h"
#include "ui/view_focus.h"
#include "ui/list_view_calls.h"

namespace {

// Width given to the single column when it is inserted; FitDlgList is called on the list right
// after.
constexpr int kColumnWidth = 100;

HWND TemplateList(HWND dialog) { return GetDlgItem(dialog, IDC_TEMPLATE_LIST); }

// Reads the appointment list when the kind is kTemplateKindAppt and the task list for any other
// kind. The index must be below TemplateCount(g_TemplateKind), and FillTemplateList only asks
// within that range.
std::u16string TemplateSubject(int index) {
    return g_TemplateKind == kTemplateKindAppt ? g_ApptTemplateList[index].subject.str() : g_TskTemplateList[index].subject;
}

// The text is copied because LVITEMW takes a non-const pointer. The list view copies the text
// while handling LVM_INSERTITEMW, so the local copy only has to live through the send.
void InsertRow(HWND list, int row, const std::u16string& text, LPARAM param) {
    std::u16string copy = text;
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = copy.data();
    item.lParam = param;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}


// Runs once from WM_INITDIALOG, after the menu bar exists. Title, column, fitting, subclassing and
// full-row style are all set before FillTemplateList, so its rows go into the finished list.
void InitTemplateDlg(HWND dialog) {
    SetTitleText(dialog, LoadResStr(IDS_SELECT_TEMPLATE_TITLE).c_str());
    const HWND list = TemplateList(dialog);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = kColumnWidth;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    FitDlgList(dialog, IDC_TEMPLATE_LIST, 0);
    SubclassItemList(list, 0);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    FillTemplateList(dialog);
}

// Remove Template is greyed while the current kind has no templates, so the menu offers removal
// only when real rows exist.
void UpdateTemplateMenu(HMENU menu) {
    const UINT state = TemplateCount(g_TemplateKind) > 0 ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(menu, IDM_REMOVE_TEMPLATE, MF_BYCOMMAND | state);
}

// Shared by OK, Done, the list's NM_RETURN and Enter. It stores the selection in g_TemplateChoice
// before ending with IDM_DLG_DONE, the only result for which TemplateDlg returns true.
INT_PTR Choose(HWND dialog) {
    ReadTemplateChoice(dialog);
    EndDialog(dialog, IDM_DLG_DONE);
    return TRUE;
}

INT_PTR OnTemplateCommand(HWND dialog, int id) {
    switch (id) {
    case IDOK:
    case IDM_DLG_DONE: return Choose(dialog);
    // Both cancel ids end with their own value. Neither is IDM_DLG_DONE, so TemplateDlg returns
    // false for either.
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case IDM_DLG_CANCEL: EndDialog(dialog, IDM_DLG_CANCEL); return TRUE;
    case IDM_REMOVE_TEMPLATE: DeleteTemplate(dialog); return TRUE;
    }
    return FALSE;
}

INT_PTR OnTemplateNotify(HWND dialog, const NMHDR& header) {
    if (header.idFrom == IDC_TEMPLATE_LIST && header.code == static_cast<UINT>(NM_RETURN)) return Choose(dialog);
    return FALSE;
}

// Only begins and ends painting, which validates the update region so WM_PAINT is not sent again;
// nothing is drawn on the dialog itself.
INT_PTR OnTemplatePaint(HWND dialog) {
    PAINTSTRUCT paint{};
    BeginPaint(dialog, &paint);
    EndPaint(dialog, &paint);
    return TRUE;
}

}  // namespace

// Rebuilds the rows from scratch, with row i matching template i. With no templates, a single
// placeholder row holding IDS_NO_TEMPLATES is shown and left unselected. This is why
// ReadTemplateChoice and DeleteTemplate test TemplateCount rather than trusting the selection
// mark.
void FillTemplateList(HWND dialog) {
    const HWND list = TemplateList(dialog);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    const int count = TemplateCount(g_TemplateKind);
    for (int i = 0; i < count; ++i) InsertRow(list, i, TemplateSubject(i), -1);
    if (count == 0) InsertRow(list, 0, LoadResStr(IDS_NO_TEMPLATES), -1);
    SetFocus(list);
    if (count > 0) {
        LvSelectRow(list, 0);
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    }
}

// With an empty kind the placeholder could carry the mark, so the count decides. Otherwise the
// selection mark, which is -1 when no row is marked, becomes the choice.
void ReadTemplateChoice(HWND dialog) {
    if (TemplateCount(g_TemplateKind) == 0) {
        g_TemplateChoice = -1;
        return;
    }
    g_TemplateChoice = static_cast<LONG>(SendMessageW(TemplateList(dialog), LVM_GETSELECTIONMARK, 0, 0));
}

// Example: with three templates and row 1 marked, template 1 is removed and the choice reset to
// -1. The list is then refilled with two rows, and row 0 is selected.
void DeleteTemplate(HWND dialog) {
    const int row = static_cast<int>(SendMessageW(TemplateList(dialog), LVM_GETSELECTIONMARK, 0, 0));
    if (row < 0 || TemplateCount(g_TemplateKind) == 0) return;
    // The question is asked only when confirmDel is nonzero; any answer but Yes keeps the
    // template.
    if (g_Settings.confirmDel != 0 &&
        MessageBoxW(dialog, LoadResStr(IDS_CONFIRM_DELETE_TEMPLATE).c_str(), u"", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    RemoveTemplateAt(g_TemplateKind, row);
    g_TemplateChoice = -1;
    FillTemplateList(dialog);
}

INT_PTR CALLBACK TemplateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // If the menu bar cannot be created, the dialog ends with -1. That is not IDM_DLG_DONE, so
        // TemplateDlg reports no choice.
        if (!InitDlgMenuBar(dialog, IDM_TEMPLATE_BAR, BackKey::kDefault)) {
            EndDialog(dialog, -1);
            return TRUE;
        }
        InitTemplateDlg(dialog);
        return TRUE;
    case WM_COMMAND: return OnTemplateCommand(dialog, LOWORD(wParam));
    case WM_NOTIFY: return OnTemplateNotify(dialog, *reinterpret_cast<const NMHDR*>(lParam));
    case WM_KEYDOWN: return wParam == VK_RETURN ? Choose(dialog) : FALSE;
    case WM_INITMENUPOPUP: UpdateTemplateMenu(reinterpret_cast<HMENU>(wParam)); return TRUE;
    case WM_MEASUREITEM:
        if (wParam == IDC_TEMPLATE_LIST) MeasureItemListRow(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DRAWITEM:
        if (wParam == IDC_TEMPLATE_LIST) DrawItemListRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), TemplateList(dialog), 0);
        return TRUE;
    case WM_SIZE: FitDlgList(dialog, IDC_TEMPLATE_LIST, 1); return FALSE;
    case WM_PAINT: return OnTemplatePaint(dialog);
    // Clears the title text through the parent window as the dialog goes away.
    case WM_DESTROY: SetTitleText(GetParent(dialog), nullptr); return FALSE;
    }
    return FALSE;
}

// Resets the choice and sets the kind before the dialog runs, because every handler reads
// g_TemplateKind. A true result means Done was taken; g_TemplateChoice then holds the marked row,
// which is still -1 if none was marked.
bool TemplateDlg(HWND owner, LONG kind) {
    g_TemplateChoice = -1;
    g_TemplateKind = kind;
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SELECT_TEMPLATE), owner, TemplateDlgProc, 0) ==
           IDM_DLG_DONE;
}
