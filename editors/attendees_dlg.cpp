// The Attendees dialog 7289: one owner-drawn list of the attendees by display name, contacts added
// through the chooser and removed by the selection mark. The array is edited in place; the opener
// keeps a copy to put back on Cancel.
#include "editors/attendees_dlg.h"

#include <string>

#include "core/app_settings.h"
#include "core/cts_fields.h"
#include "core/cts_name_index.h"
#include "core/cts_record.h"
#include "core/frame_state.h"
#include "editors/appt_form.h"
#include "editors/appt_form_fields.h"
#include "editors/attendees.h"
#include "editors/res_text.h"
#include "platform/commctrl.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/owner_draw.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/user.h"
#include "projects/choose_item.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/dlg_services.h"
#include "ui/image_lists.h"
#include "ui/layout.h"
#include "ui/list_rows.h"
#include "ui/list_view_calls.h"
#include "ui/view_focus.h"

namespace {

// Starting width of the single column. The column exists before FitDlgList is called on the list.
constexpr int kColumnWidth = 100;
// Index into the small-icon image list that InitAttendeesDlg attaches. Only real attendee rows
// carry it; the placeholder row has no image.
constexpr int kAttendeeImage = 1;
// Passed to ChooseItemDlg as the kind of item the chooser offers.
constexpr LONG kContactKind = 3;
// Text of the one row shown when g_AttendeeArray is empty. The row has no image and no param.
constexpr const WCHAR* kNoAttendees = u"No Attendees Selected...";

HWND AttendeeListView(HWND dialog) { return GetDlgItem(dialog, IDC_ATTENDEE_LIST); }

// pszText is a non-const pointer, so the row text goes through a local copy. The list view takes
// the text during LVM_INSERTITEMW, so the copy only has to live for the call. iImage and lParam
// are always filled in, but the list view reads them only when withImage adds LVIF_IMAGE and
// LVIF_PARAM to the mask.
void InsertRow(HWND list, int row, const std::u16string& text, bool withImage) {
    std::u16string copy = text;
    LVITEMW item{};
    item.mask = LVIF_TEXT | (withImage ? LVIF_IMAGE | LVIF_PARAM : 0);
    item.iItem = row;
    item.pszText = copy.data();
    item.iImage = kAttendeeImage;
    item.lParam = -1;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}


// If the menu bar cannot be set up, the dialog is ended with kDlgFailed. The list is still
// initialised afterwards.
INT_PTR OnAttendeesInit(HWND dialog) {
    if (!InitDlgMenuBar(dialog, IDM_ATTENDEES_BAR, BackKey::kOverride)) EndDialog(dialog, kDlgFailed);
    InitAttendeesDlg(dialog);
    return TRUE;
}

// Done and IDOK both end with IDM_DLG_DONE, so the opener sees a single accept code. The two
// cancel ids are passed through unchanged, and AttendeesDlg treats either one as Cancel. Any other
// id returns FALSE.
INT_PTR OnAttendeesCommand(HWND dialog, int id) {
    switch (id) {
    case IDOK:
    case IDM_DLG_DONE: EndDialog(dialog, IDM_DLG_DONE); return TRUE;
    case IDCANCEL:
    case IDM_DLG_CANCEL: EndDialog(dialog, id); return TRUE;
    case IDM_ADD_ATTENDEE: AddAttendeesFromCts(dialog); return TRUE;
    case IDM_REMOVE_ATTENDEE: RemoveSelAttendee(dialog); return TRUE;
    }
    return FALSE;
}

}  // namespace

// The column is inserted before FitDlgList and the image list is attached before FillAttendeesList
// adds rows, so rows appear with their icon. Focus ends on the list so that Remove acts on its
// selection mark.
void InitAttendeesDlg(HWND dialog) {
    SetTitleText(dialog, LoadResStr(IDS_ATTENDEES).c_str());
    const HWND list = AttendeeListView(dialog);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = kColumnWidth;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    FitDlgList(dialog, IDC_ATTENDEE_LIST, 0);
    SubclassItemList(list, 0);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(CreateSmallIconImageList()));
    FillAttendeesList(dialog);
    SetFocus(list);
}

// The list is rebuilt from scratch on every call, with row i showing g_AttendeeArray[i].
// RemoveSelAttendee depends on this, because it uses the row index as the array index. When rows
// exist, the first one is selected; the placeholder row is never selected.
void FillAttendeesList(HWND dialog) {
    const HWND list = AttendeeListView(dialog);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    if (g_AttendeeArray.Size() == 0) {
        InsertRow(list, 0, kNoAttendees, false);
        return;
    }
    for (int i = 0; i < g_AttendeeArray.Size(); ++i) InsertRow(list, i, g_AttendeeArray[i].name, true);
    LvSelectRow(list, 0);
}

// Adds nothing and returns false in two cases: the oid has no slot inside g_CtsList (no message),
// or the contact has no e-mail address (an exclamation box names the contact). Otherwise the
// attendee is inserted in sorted order, the appointment is marked changed, and the list is
// rebuilt. The new attendee is therefore not necessarily the selected row, since the rebuild
// selects row 0.
bool AddAttendeeFromCtsOid(HWND dialog, LONG oid) {
    const LONG slot = FindOidSlot(oid);
    if (slot < 0 || slot >= g_CtsList.Size()) return false;
    const std::u16string name = GetCtsDisplayName(g_CtsList[slot], g_Settings.firstLast);
    std::u16string address;
    GetCtsEmailByOid(address, oid);
    if (address.empty()) {
        const std::u16string text = platform::FormatW(LoadResStr(IDS_ATTENDEE_NO_EMAIL_FMT).c_str(), name.c_str());
        MessageBoxW(dialog, text.c_str(), nullptr, MB_ICONEXCLAMATION);
        return false;
    }
    AttendInsertSorted(name, address);
    g_ApptEditFlags.attendeesChanged = 1;
    FillAttendeesList(dialog);
    return true;
}

// A "no oid" result means nothing was chosen, and nothing changes. The bool from
// AddAttendeeFromCtsOid is not used here.
void AddAttendeesFromCts(HWND dialog) {
    const LONG oid = ChooseItemDlg(dialog, kContactKind);
    if (IsNoOid(oid)) return;
    AddAttendeeFromCtsOid(dialog, oid);
}

void RemoveSelAttendee(HWND dialog) {
    // The selection mark is -1 when the list has none. Because rows follow array order, a mark of
    // 2 removes g_AttendeeArray[2].
    const auto mark = static_cast<int>(SendMessageW(AttendeeListView(dialog), LVM_GETSELECTIONMARK, 0, 0));
    // A negative result from AttendArrRemoveAt leaves both the changed flag and the list as they
    // were.
    if (mark < 0 || AttendArrRemoveAt(mark) < 0) return;
    g_ApptEditFlags.attendeesChanged = 1;
    FillAttendeesList(dialog);
}

INT_PTR CALLBACK AttendeesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnAttendeesInit(dialog);
    case WM_COMMAND: return OnAttendeesCommand(dialog, LOWORD(wParam));
    // Refits the list on each resize, with 1 as the second argument, compared with 0 at init.
    case WM_SIZE: FitDlgList(dialog, IDC_ATTENDEE_LIST, 1); return FALSE;
    case WM_MEASUREITEM:
        // Row height and painting of the owner-drawn list come from the shared list-row helpers.
        // The message counts as handled even for another control id.
        if (wParam == IDC_ATTENDEE_LIST) MeasureItemListRow(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DRAWITEM:
        if (wParam == IDC_ATTENDEE_LIST) DrawItemListRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), AttendeeListView(dialog), 0);
        return TRUE;
    case WM_HOTKEY:
        // Escape is forwarded through SHSendBackToFocusWindow. Every hotkey is reported as
        // handled.
        if (HIWORD(lParam) == VK_ESCAPE) SHSendBackToFocusWindow(message, wParam, lParam);
        return TRUE;
    // SetTitleText is called on the parent with nullptr as the dialog goes away; InitAttendeesDlg
    // had set the dialog's own title.
    case WM_DESTROY: SetTitleText(GetParent(dialog), nullptr); return FALSE;
    }
    return FALSE;
}

void AttendeesDlg(HWND owner) {
    // Attendees are edited in place, so both the array and the changed flag are copied before the
    // dialog runs.
    const AttendeeList saved = g_AttendeeArray;
    const LONG savedChanged = g_ApptEditFlags.attendeesChanged;
    const INT_PTR result = RunProgramDialog(IDD_ATTENDEES, owner, AttendeesDlgProc);
    // Escape ends the dialog as IDCANCEL: a cancel like the soft key's.
    if (result == IDM_DLG_CANCEL || result == IDCANCEL) {
        // Putting back both copies undoes every add and remove made during the dialog, along with
        // its changed mark.
        g_AttendeeArray = saved;
        g_ApptEditFlags.attendeesChanged = savedChanged;
        return;
    }
    // Any result other than the two cancel codes keeps the edits, including kDlgFailed, and
    // retitles the owner form.
    SetApptFormTitle(owner);
}
