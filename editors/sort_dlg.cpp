// The "Select Sort" dialog (list 1071): in contacts mode a list of the four view modes, in tasks mode
// the three task sort levels and their directions as a field list, each row a snapshot of its setting.
#include "editors/sort_dlg.h"

#include <array>
#include <string>

#include "core/app_settings.h"
#include "core/cts_loading.h"
#include "core/cts_order.h"
#include "core/frame_state.h"
#include "core/main_messages.h"
#include "core/res_string.h"
#include "core/tsk_loading.h"
#include "editors/field_list.h"
#include "lists/cts_type_ahead.h"
#include "lists/cts_view.h"
#include "lists/list_commands.h"
#include "lists/task_view.h"
#include "lists/wait_cursor.h"
#include "platform/commctrl.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/frame_calls.h"
#include "ui/layout.h"
#include "ui/list_rows.h"
#include "ui/list_subclass.h"
#include "ui/list_view_calls.h"
#include "ui/view_focus.h"

// Mode and task-sort snapshots shared between SortDlg, the dialog procedure and the apply code,
// because the procedure has no other way to reach them.
SortDlgState g_SortDlg;

namespace {

constexpr UINT kSortBar = IDM_DONE_CANCEL_BAR;  // bar 22006
// The contacts column's width at creation; FitList then resizes it to the dialog.
constexpr int kContactsColumn = 100;
// The virtual-key code of the Enter key, compared with the list's key-down notification.
constexpr UINT kEnterKey = 13;
// The level 2 and 3 lists lack Category, which is at index 2 of the first level. Stored values use
// first-level numbering, so indexes from kStoredSkip up are shifted by one.
constexpr LONG kStoredSkip = 2;  // Category: first-level only

// The rows of the contacts mode, in the order of the view modes, with their pictures in the field
// strip.
struct ContactMode {
    const WCHAR* text;
    int image;
};
// The row index is used as the contacts view-mode value, so the order must follow the view-mode
// numbering. The image numbers index the field-strip image list.
constexpr std::array<ContactMode, 4> kContactModes = {{
    {u"Name", 13},
    {u"Company", 14},
    {u"Category", 5},
    {u"Recently Viewed", 10},
}};
// The first level offers Category (index 2); its index is stored in taskSort directly.
constexpr std::array<UINT, 7> kFirstLevelChoices = {IDS_SORT_NAME,        IDS_SORT_PRIORITY,  IDS_SORT_CATEGORY,
                                                    IDS_SORT_SENSITIVITY, IDS_SORT_COMPLETED, IDS_SORT_DUE_DATE,
                                                    IDS_ADV_PRIORITY};
// Levels 2 and 3 omit Category, so their indexes pass through SortLevelIndex and
// SortLevelStoredValue.
constexpr std::array<UINT, 6> kLevelChoices = {IDS_SORT_NAME,      IDS_SORT_PRIORITY, IDS_SORT_SENSITIVITY,
                                               IDS_SORT_COMPLETED, IDS_SORT_DUE_DATE, IDS_ADV_PRIORITY};

HWND ListOf(HWND dialog) { return GetDlgItem(dialog, IDC_SORT_LIST); }

// Searching from -1 finds the first selected row; the result is -1 when none is selected.
int SelectedRow(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}


void InsertModeRow(HWND list, int row, const ContactMode& mode) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = row;
    item.iImage = mode.image;
    // LVITEMW's pszText is not const, so the constant mode text is cast for the insert.
    item.pszText = const_cast<WCHAR*>(mode.text);
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

// Both modes draw their rows themselves: the field rows, or the item rows with their pictures.
void MakeOwnerDrawn(HWND list) { SetWindowLongW(list, GWL_STYLE, GetWindowLongW(list, GWL_STYLE) | LVS_OWNERDRAWFIXED); }

// Appends each resource string as a choice of the snapshot, in array order, so the choice index
// matches the array index.
template <std::size_t N>
void AddChoices(ValSnap& snap, const std::array<UINT, N>& ids) {
    for (UINT id : ids) snap.choices.Append(LoadResString(id));
}

void AddField(const std::u16string& label, LONG kind, LONG* live) {
    ValSnap snap;
    ValSnapSet(snap, label, kind, live, nullptr);
    g_SortDlg.taskSortFields.Append(snap);
}

// The list fills the client area, and its column is narrowed by the vertical scroll bar's width so
// no horizontal scroll appears.
void FitList(HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    MoveWindow(ListOf(dialog), 0, 0, client.right, client.bottom, TRUE);
    SendMessageW(ListOf(dialog), LVM_SETCOLUMNWIDTH, 0, client.right - GetSystemMetrics(SM_CXVSCROLL));
}

void InsertColumn(HWND list, int width) {
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = width;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    // Full-row selection is set along with the single column.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
}

void InitSortDlgCts(HWND dialog) {
    HWND list = ListOf(dialog);
    MakeOwnerDrawn(list);
    InsertColumn(list, kContactsColumn);
    FitList(dialog);
    SubclassItemList(list, CheckStrip::kNo);
    // The image list is created here and destroyed by FreeModePictures when the dialog is
    // destroyed.
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(CreateFieldStripImages()));
    for (std::size_t i = 0; i < kContactModes.size(); ++i) InsertModeRow(list, static_cast<int>(i), kContactModes[i]);
    const LONG mode = g_Settings.contactSort;
    // A stored mode outside the four rows leaves no row selected.
    if (mode >= 0 && mode < static_cast<LONG>(kContactModes.size())) LvSelectRow(list, static_cast<int>(mode));
}

void InitSortDlgTsk(HWND dialog) {
    const HWND list = ListOf(dialog);
    // The levels are field rows, drawn and edited by the field list like the options.
    MakeOwnerDrawn(list);
    // The tasks list is bound to the shared field list, like the options dialogs; the snapshots
    // are built before the table is set and the view filled.
    InitSettingsList(dialog, IDC_SORT_LIST, true);
    BuildTskSortFields();
    SetFieldListTable(&g_SortDlg.taskSortFields, IDC_SORT_LIST);
    FieldListFillView(dialog, IDC_SORT_LIST, 0);
    SetFocus(list);
}

void Accept(HWND dialog) {
    // Settings are applied before the dialog ends, while the list and its snapshots still exist.
    ApplySortDlg(dialog);
    EndDialog(dialog, kDlgAccept);
}

INT_PTR OnSortNotify(HWND dialog, LPARAM lParam) {
    const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
    // Only key-down notifications from the sort list are handled, and all of them return TRUE.
    // Enter accepts the dialog.
    if (header.idFrom != IDC_SORT_LIST || header.code != LVN_KEYDOWN) return FALSE;
    if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == kEnterKey) Accept(dialog);
    return TRUE;
}

// The field list asks before it edits a row on Enter: here Enter is OK.
INT_PTR OnSortKey(HWND dialog, WPARAM key) {
    // Only in tasks mode does the field list ask. DWLP_MSGRESULT TRUE tells it the key is handled,
    // so it does not start editing the row.
    if (g_SortDlg.mode != SortDlgMode::Tasks || key != VK_RETURN) return FALSE;
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
    Accept(dialog);
    return TRUE;
}

bool IsTaskFieldList(HWND dialog, UINT controlId) {
    // In tasks mode, drawing and measuring also need the shared field list bound to this list, not
    // just a matching control id.
    return g_SortDlg.mode == SortDlgMode::Tasks && controlId == IDC_SORT_LIST && g_FieldList.listId == IDC_SORT_LIST &&
           GetDlgItem(dialog, IDC_SORT_LIST) != nullptr;
}

INT_PTR OnSortCommand(HWND dialog, WPARAM wParam) {
    switch (LOWORD(wParam)) {
    case IDOK:
    case IDM_DLG_DONE: Accept(dialog); return TRUE;
    // IDCANCEL and the menu's cancel end with different codes. Neither is kDlgAccept, so SortDlg
    // skips the reload for both.
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case IDM_DLG_CANCEL: EndDialog(dialog, kDlgCancel); return TRUE;
    default: return FALSE;
    }
}

bool IsContactsList(HWND dialog, UINT controlId) {
    return g_SortDlg.mode == SortDlgMode::Contacts && controlId == IDC_SORT_LIST && GetDlgItem(dialog, IDC_SORT_LIST);
}

INT_PTR OnSortMeasure(HWND dialog, UINT controlId, MEASUREITEMSTRUCT& measure) {
    if (IsTaskFieldList(dialog, controlId)) {
        MeasureFieldRow(measure);
        return TRUE;
    }
    if (!IsContactsList(dialog, controlId)) return FALSE;
    MeasureItemListRow(measure);
    return TRUE;
}

INT_PTR OnSortDraw(HWND dialog, UINT controlId, const DRAWITEMSTRUCT& item) {
    if (IsTaskFieldList(dialog, controlId)) {
        DrawFieldRow(item);
        return TRUE;
    }
    if (!IsContactsList(dialog, controlId)) return FALSE;
    DrawItemListRow(item, ListOf(dialog), 0);
    return TRUE;
}

// The list does not own its pictures.
void FreeModePictures(HWND dialog) {
    const HWND list = ListOf(dialog);
    // LVM_SETIMAGELIST with 0 detaches the list and returns the previous one, which is destroyed
    // here.
    const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, 0));
    if (images) ImageList_Destroy(images);
}

INT_PTR CALLBACK SortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (!InitDlgMenuBar(dialog, kSortBar, BackKey::kDefault)) {
            EndDialog(dialog, kDlgFailed);
            return TRUE;
        }
        SetTitleText(dialog, LoadResString(IDS_SELECT_SORT).c_str());
        if (g_SortDlg.mode == SortDlgMode::Tasks) {
            InitSortDlgTsk(dialog);
        } else {
            InitSortDlgCts(dialog);
        }
        // FALSE keeps the system from setting the default focus over the focus set during
        // initialisation.
        return FALSE;
    case WM_COMMAND: return OnSortCommand(dialog, wParam);
    case WM_NOTIFY: return OnSortNotify(dialog, lParam);
    case WM_KEYDOWN: return OnSortKey(dialog, wParam);
    case WM_MEASUREITEM: return OnSortMeasure(dialog, static_cast<UINT>(wParam), *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_DRAWITEM: return OnSortDraw(dialog, static_cast<UINT>(wParam), *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_SIZE: FitList(dialog); return TRUE;
    // Lets other code close the dialog as a cancel.
    case kMsgEndDialog: EndDialog(dialog, kDlgCancel); return TRUE;
    case WM_DESTROY:
        SetTitleText(GetParent(dialog), nullptr);
        if (g_SortDlg.mode == SortDlgMode::Contacts) FreeModePictures(dialog);
        // Icons are freed and the shared field list unbound only if it is still bound to this
        // list.
        if (g_FieldList.listId == IDC_SORT_LIST) {
            FreeFieldIconList();
            SetFieldListTable(nullptr, 0);
        }
        return FALSE;
    }
    return FALSE;
}

void AfterTasksOk() {
    // The task list is refilled before the settings are saved.
    FillTskList(true);
    SaveSettings();
}

void AfterContactsOk() {
    ClearCtsTypeAhead();
    SetViewTitle();
    {
        // The wait cursor is shown only for more than kWaitCursorContacts contacts. The inner
        // scope removes it before the settings are saved.
        WaitCursor wait(g_CtsList.Size() > kWaitCursorContacts);
        ReLoadCts(true);
    }
    SaveSettings();
}

}  // namespace

// For example, index 2 (Sensitivity in the shorter lists) is stored as 3, Sensitivity's
// first-level index; indexes 0 and 1 are unchanged.
LONG SortLevelStoredValue(LONG index) { return index < kStoredSkip ? index : index + 1; }
// The reverse: stored 3 gives index 2. Stored 2 (Category) reads as index 1.
LONG SortLevelIndex(LONG stored) { return stored > 1 ? stored - 1 : stored; }

void BuildTskSortFields() {
    g_SortDlg.taskSortFields.RemoveAll();
    // Levels 2 and 3 are edited through working copies that hold list indexes, not stored values.
    g_SortDlg.working2 = SortLevelIndex(g_Settings.taskSort2);
    g_SortDlg.working3 = SortLevelIndex(g_Settings.taskSort3);
    AddField(LoadResString(IDS_SORT_TASKS), kSnapCaption, nullptr);
    AddField(LoadResString(IDS_SORT_LEVEL1), kSnapRange, &g_Settings.taskSort);
    // Choices are attached to the row just appended, which is the last one.
    AddChoices(g_SortDlg.taskSortFields[g_SortDlg.taskSortFields.Size() - 1], kFirstLevelChoices);
    AddField(LoadResString(IDS_SORT_ASCENDING), kSnapPlain, &g_Settings.taskSortAsc1);
    AddField(LoadResString(IDS_SORT_LEVEL2), kSnapRange, &g_SortDlg.working2);
    AddChoices(g_SortDlg.taskSortFields[g_SortDlg.taskSortFields.Size() - 1], kLevelChoices);
    AddField(LoadResString(IDS_SORT_ASCENDING), kSnapPlain, &g_Settings.taskSortAsc2);
    AddField(LoadResString(IDS_SORT_LEVEL3), kSnapRange, &g_SortDlg.working3);
    AddChoices(g_SortDlg.taskSortFields[g_SortDlg.taskSortFields.Size() - 1], kLevelChoices);
    AddField(LoadResString(IDS_SORT_ASCENDING), kSnapPlain, &g_Settings.taskSortAsc3);
}

bool ApplyTskSort() {
    bool changed = false;
    // Only changed snapshots are committed. A changed level 2 or 3 is translated back to
    // first-level numbering before it is stored.
    for (const ValSnap& snap : g_SortDlg.taskSortFields) {
        if (!ValSnapChanged(snap)) continue;
        ValSnapCommit(snap);
        changed = true;
        if (snap.live == &g_SortDlg.working2) g_Settings.taskSort2 = SortLevelStoredValue(g_SortDlg.working2);
        if (snap.live == &g_SortDlg.working3) g_Settings.taskSort3 = SortLevelStoredValue(g_SortDlg.working3);
    }
    // The task list is reloaded only when some row changed.
    if (changed) LoadTskList(1);
    return changed;
}

void ApplySortDlg(HWND dialog) {
    if (g_SortDlg.mode == SortDlgMode::Tasks) {
        ApplyTskSort();
        return;
    }
    const int row = SelectedRow(ListOf(dialog));
    // With no row selected, nothing is changed.
    if (row < 0) return;
    // The mirror records the selected row in every case. Company and Name go through their sort
    // functions, and other rows are stored in contactSort directly.
    g_Settings.contactSortMirror = row;
    if (row == kCtsModeCompany) {
        SortCtsByCompany();
    } else if (row == kCtsModeName) {
        SortCtsByName();
    } else {
        g_Settings.contactSort = row;
    }
}

INT_PTR SortDlg(SortDlgMode mode) {
    // The mode is set before the dialog runs, because the procedure reads it during WM_INITDIALOG.
    g_SortDlg.mode = mode;
    const INT_PTR result = RunProgramDialog(IDD_SELECT_SORT, g_Frame.mainWnd, SortDlgProc);
    if (result == kDlgAccept) {
        if (mode == SortDlgMode::Tasks) {
            AfterTasksOk();
        } else {
            AfterContactsOk();
        }
    }
    // The task snapshots are released after the dialog, whatever its result.
    g_SortDlg.taskSortFields.RemoveAll();
    FocusCurrentView();
    return result;
}

// Any nonzero value selects tasks mode; zero selects contacts.
void SortDlg(int tasks) { SortDlg(tasks != 0 ? SortDlgMode::Tasks : SortDlgMode::Contacts); }
