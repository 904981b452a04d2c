// The list-style editors' custom recurrence dialog: the rows of the custom recurrence state in a
// field list over the editor's own, written back on OK and dropped on Cancel.
#include "editors/recur_list_dlg.h"

#include "core/screen_class.h"
#include "core/show_message.h"
#include "editors/appt_editor_state.h"
#include "editors/appt_list_editor.h"
#include "editors/custom_recur.h"
#include "editors/field_list.h"
#include "editors/number_rows.h"
#include "editors/recur_choices.h"
#include "editors/res_text.h"
#include "editors/tsk_list_editor.h"
#include "platform/commctrl.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/dlg_services.h"
#include "ui/view_focus.h"

namespace {

// Maximum number of characters loaded for the dialog's title string.
constexpr int kTitleChars = 32;

// Binds one editor's field-list control, its Occurs variable and its row-commit function, so
// ItemRecurListDlg can serve the appointment and task editors with the same code.
struct EditorOccurs {
    int listId;
    LONG* occurs;
    void (*commitRows)();
};

// Any nonzero forTask selects the task editor; zero selects the appointment editor.
EditorOccurs OccursOf(int forTask) {
    if (forTask != 0) return {IDC_TSK_FIELD_LIST, &g_TskEditor.occurs, CommitTskSnaps};
    return {IDC_APPT_FIELD_LIST, &g_ApptEditor.occurs, CommitApptSnaps};
}

// "Once" has nothing to edit: the Occurs row is selected so the user can change it.
void PointAtOccursRow(HWND editor, const EditorOccurs& of) {
    // FindValSnapFor gives the index of the row bound to the Occurs variable. A negative index
    // means the editor has no such row, so nothing is selected or focused.
    const LONG index = FindValSnapFor(of.occurs);
    if (index < 0) return;
    const HWND list = GetDlgItem(editor, of.listId);
    LVITEMW item{};
    // stateMask limits LVM_SETITEMSTATE to the selection and focus bits, and state turns both on,
    // so other state bits of the row are left alone.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    SendMessageW(list, LVM_SETSELECTIONMARK, 0, index);
    SetFocus(list);
}

// The count row is locked while the ends-after row reads 0. The row's own plainValue is read
// rather than g_CustomRecur.endsAfter, because the custom state is written back only on OK.
void SetCountRowLock(HWND dialog) {
    const LONG index = FindValSnapFor(&g_CustomRecur.endsAfter);
    if (index < 0) return;
    const bool endsAfter = FieldListRows()[index].plainValue != 0;
    SetFieldRowLock(&g_CustomRecur.occurrences, GetDlgItem(dialog, IDC_RECUR_FIELD_LIST), !endsAfter);
}

INT_PTR OnRecurListInit(HWND dialog) {
    // If the menu bar cannot be created, the dialog ends at once with kDlgFailed, and the rows are
    // never built.
    if (!InitDlgMenuBar(dialog, IDM_DONE_CANCEL_BAR, BackKey::kDefault)) {
        EndDialog(dialog, kDlgFailed);
        return TRUE;
    }
    InitCustomRecurList(dialog);
    return TRUE;
}

INT_PTR OnRecurListCommand(HWND dialog, int id) {
    switch (id) {
    case IDOK:
    case IDM_DLG_DONE:
        // When a number row is out of its range, TRUE is returned and the dialog stays open with
        // nothing committed. Only valid rows reach CommitCustomRecurList.
        if (!CheckNumberRows(dialog, IDC_RECUR_FIELD_LIST, CustomRecurNumberRanges())) return TRUE;
        CommitCustomRecurList();
        EndDialog(dialog, kDlgAccept);
        return TRUE;
    case IDCANCEL:
    case IDM_DLG_CANCEL:
        // The rows are dropped before the dialog ends, so g_CustomRecur keeps the values it had
        // when the dialog opened.
        CancelRecurListDlg();
        EndDialog(dialog, kDlgCancel);
        return TRUE;
    }
    return FALSE;
}

INT_PTR OnRecurListMeasure(MEASUREITEMSTRUCT& measure) {
    // FALSE is returned even after measuring, as for every other control.
    if (measure.CtlType == ODT_LISTVIEW && measure.CtlID == IDC_RECUR_FIELD_LIST) MeasureFieldRow(measure);
    return FALSE;
}

INT_PTR OnRecurListDraw(HWND dialog, const DRAWITEMSTRUCT& item) {
    // g_FieldList is shared with the parent editor, so a row is drawn only while its table is
    // bound to this dialog's list, not just when the control matches.
    if (item.CtlType == ODT_LISTVIEW && item.hwndItem == GetDlgItem(dialog, IDC_RECUR_FIELD_LIST) &&
        g_FieldList.listId == IDC_RECUR_FIELD_LIST) {
        DrawFieldRow(item);
    }
    return FALSE;
}

INT_PTR OnRecurListChar(HWND dialog, WPARAM ch) {
    const bool taken = TypeNumberIntoRow(dialog, IDC_RECUR_FIELD_LIST, static_cast<WCHAR>(ch), CustomRecurNumberRanges());
    // DWLP_MSGRESULT tells the field list whether the character was taken as a digit. The
    // procedure returns TRUE so that this result is used.
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, taken ? 1 : 0);
    return TRUE;
}

INT_PTR OnRecurListRowChanged(HWND dialog, WPARAM index) {
    const LONG endsAfterRow = FindValSnapFor(&g_CustomRecur.endsAfter);
    // Only a change to the ends-after row re-evaluates the count row's lock. Other rows never
    // change it.
    if (static_cast<LONG>(index) == endsAfterRow) SetCountRowLock(dialog);
    return TRUE;
}

}  // namespace

void InitCustomRecurList(HWND dialog) {
    SetTitleText(dialog, LoadResStr(IDS_CUSTOM_RECURRENCE, kTitleChars).c_str());
    // Before the shared field list is rebound, FieldListPush receives the row selected in the
    // parent editor's list, or -1 when no table is bound.
    FieldListPush(g_FieldList.rows != nullptr ? FieldListSelRow(GetDlgItem(GetParent(dialog), g_FieldList.listId)) : -1);
    InitSettingsList(dialog, IDC_RECUR_FIELD_LIST, true);
    // The rows are built before SetFieldListTable and FieldListFillView, so the view is filled
    // from the current custom state.
    BuildCustomRecurRows();
    SetFieldListTable(&CustomRecurRows(), IDC_RECUR_FIELD_LIST);
    FieldListFillView(dialog, IDC_RECUR_FIELD_LIST, 0);
    SetFocus(GetDlgItem(dialog, IDC_RECUR_FIELD_LIST));
}

INT_PTR CALLBACK ItemRecurListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnRecurListInit(dialog);
    case WM_COMMAND: return OnRecurListCommand(dialog, LOWORD(wParam));
    case WM_MEASUREITEM: return OnRecurListMeasure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_DRAWITEM: return OnRecurListDraw(dialog, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_SIZE: FitDlgList(dialog, IDC_RECUR_FIELD_LIST, 1); return FALSE;
    case kMsgFieldRowChar: return OnRecurListChar(dialog, wParam);
    case kMsgFieldRowChanged: return OnRecurListRowChanged(dialog, wParam);
    // The parent's title text is cleared when the dialog is destroyed.
    case WM_DESTROY: SetTitleText(GetParent(dialog), nullptr); return FALSE;
    }
    return FALSE;
}

void ItemRecurListDlg(HWND editor, int forTask) {
    const EditorOccurs of = OccursOf(forTask);
    // The editor's rows are committed first, so *of.occurs holds the choice shown in the editor
    // rather than the last stored one.
    of.commitRows();
    const LONG choice = *of.occurs;
    // "Once" opens no dialog. The message is shown and the Occurs row is selected instead.
    if (choice == kRecurOnce) {
        ShowMessage(editor, LoadResStr(IDS_RECUR_NOT_ONCE).c_str(), MB_OK);
        PointAtOccursRow(editor, of);
        return;
    }
    // The variant picks which rows BuildCustomRecurRows offers. Every-X-days gives daily, custom
    // week gives weekly, and any other choice (for example a fixed monthly one) gives end-only.
    g_CustomRecur.variant = choice == kRecurEveryXDays   ? kRecurVariantDaily
                            : choice == kRecurCustomWeek ? kRecurVariantWeekly
                                                         : kRecurVariantEndOnly;
    g_CustomRecur.landscapeAtOpen = IsLandscapeScreen() ? 1 : 0;
    // needsEdit is cleared only when the dialog is accepted. A cancel or a failed dialog leaves it
    // as it was.
    if (RunProgramDialog(IDD_RECUR_LIST, editor, ItemRecurListDlgProc) == kDlgAccept) g_CustomRecur.needsEdit = 0;
}

void OnEditorOccursRowChanged(HWND editor, int rowIndex, const void* occursVar, const void* startDateVar) {
    const ValSnapArray& rows = FieldListRows();
    // Changes to rows other than Occurs, or an index outside the table, are ignored.
    if (rowIndex < 0 || rowIndex >= rows.Size() || !ValSnapIsFor(rows[rowIndex], occursVar)) return;
    DateRec start;
    // kNoDateYear marks the start date as absent when the editor has no start-date row.
    start.wYear = kNoDateYear;
    const LONG startRow = FindValSnapFor(startDateVar);
    if (startRow >= 0) start = rows[startRow].dateValue;
    // The Occurs row's indexValue is the newly chosen choice, checked against the start date.
    CheckRecurStart(editor, rows[rowIndex].indexValue, start);
}
