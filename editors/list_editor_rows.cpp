// The row tables and the dialog procedure that the list-style appointment and task editors share.
#include "editors/list_editor_rows.h"

#include "editors/editor_state.h"
#include "editors/field_list.h"
#include "editors/recur_choices.h"
#include "editors/recur_list_dlg.h"
#include "editors/res_text.h"
#include "platform/commctrl.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/dlg_services.h"
#include "ui/subclass.h"
#include "ui/view_focus.h"

namespace {

// A row's choice index is the position of its text here, so the order of these ids decides which
// sensitivity value each shown text stands for.
constexpr UINT kSensitivityChoices[] = {IDS_SENSITIVITY_NORMAL, IDS_SENSITIVITY_PERSONAL, IDS_SENSITIVITY_PRIVATE,
                                        IDS_SENSITIVITY_CONFIDENTIAL};

// A menu bar that fails ends the dialog with kDlgFailed. The dialog is pushed as open before the
// editor's init, and WM_DESTROY pops it again.
INT_PTR OnListEditorInit(const ListEditorDialog& editor, HWND dialog) {
    if (!InitDlgMenuBar(dialog, editor.menuBar, BackKey::kDefault)) EndDialog(dialog, kDlgFailed);
    PushOpenDlg(dialog);
    editor.init(dialog);
    return TRUE;
}

// Done closes the editor only when save reports nonzero, so a save that refuses keeps the dialog
// and its entries. Cancel ends with the command id itself. Save as Template closes the editor only
// when it returns zero. Every other id goes to the editor's own handler.
INT_PTR OnListEditorCommand(const ListEditorDialog& editor, HWND dialog, int id) {
    switch (id) {
    case IDOK:
    case IDM_DLG_DONE:
        if (editor.save(dialog)) EndDialog(dialog, kDlgAccept);
        return TRUE;
    case IDCANCEL:
    case IDM_DLG_CANCEL: EndDialog(dialog, id); return TRUE;
    case IDM_SAVE_AS_TEMPLATE:
        if (editor.saveAsTemplate(dialog) == 0) EndDialog(dialog, kDlgCancel);
        return TRUE;
    }
    return editor.command(dialog, id);
}

// Draws only while the shared field-list table belongs to this editor's list (g_FieldList.listId),
// so rows of another table are not drawn here.
void OnListEditorDrawItem(const ListEditorDialog& editor, HWND dialog, const DRAWITEMSTRUCT& item) {
    const HWND list = GetDlgItem(dialog, editor.listId);
    if (item.CtlType == ODT_LISTVIEW && item.hwndItem == list && g_FieldList.listId == editor.listId) DrawFieldRow(item);
}

// The shared Occurs handling runs first, then the editor's own follow-up for the same row.
void OnListEditorRowChanged(const ListEditorDialog& editor, HWND dialog, int row) {
    OnEditorOccursRowChanged(dialog, row, editor.occurs, editor.startDate);
    editor.rowChanged(dialog, row);
}

// Undoes the open-dialog entry of init and blanks the parent's title text.
void OnListEditorDestroy(HWND dialog) {
    ClearEditorItemDate();
    PopOpenDlg(dialog);
    SetTitleText(GetParent(dialog), nullptr);
}

}  // namespace

void SetSensitivityChoices(ValSnap& row) { SetChoiceTexts(row, kSensitivityChoices); }

// Old choices are dropped first, then one text per id, each loaded up to kRowLabelChars.
void SetChoiceTexts(ValSnap& row, std::span<const UINT> ids) {
    row.choices.RemoveAll();
    for (const UINT id : ids) row.choices.Append(LoadResStr(id, kRowLabelChars));
}

// The Occurs check runs after ValSnapSet has captured the value, because ShowOccursRowUnnamed
// reads the captured variable. The picture goes into secondValue and the dependants flag into
// rowFlag as 1 or 0.
void SetListEditorRow(ValSnap& row, UINT label, LONG kind, void* value, LONG picture, bool dependants) {
    ValSnapSet(row, LoadResStr(label, kRowLabelChars), kind, value, nullptr);
    if (label == IDS_LABEL_OCCURS) ShowOccursRowUnnamed(row);
    row.secondValue = picture;
    row.rowFlag = dependants ? 1 : 0;
}

// The table is registered before the view is filled from row 0, since the fill reads the
// registered table.
void ShowListEditorRows(HWND dialog, ValSnapArray& rows, int listId) {
    SetFieldListTable(&rows, listId);
    FieldListFillView(dialog, listId, 0);
    SetFocus(GetDlgItem(dialog, listId));
}

// Measure and draw requests are answered only for this editor's owner-drawn list view. The
// row-changed message carries the row index in wParam and is the only one besides init and
// commands that returns TRUE.
INT_PTR ListEditorDlgMessage(const ListEditorDialog& editor, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnListEditorInit(editor, dialog);
    case WM_COMMAND: return OnListEditorCommand(editor, dialog, LOWORD(wParam));
    case WM_MEASUREITEM: {
        auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (measure.CtlType == ODT_LISTVIEW && static_cast<int>(measure.CtlID) == editor.listId) MeasureFieldRow(measure);
        return FALSE;
    }
    case WM_DRAWITEM: OnListEditorDrawItem(editor, dialog, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return FALSE;
    case WM_SIZE: FitDlgList(dialog, editor.listId, 1); return FALSE;
    case kMsgFieldRowChanged: OnListEditorRowChanged(editor, dialog, static_cast<int>(wParam)); return TRUE;
    case WM_DESTROY: OnListEditorDestroy(dialog); return FALSE;
    }
    return FALSE;
}
