// The "Choose Item" picker. The contact array may be in company order for the contacts view; the
// picker shows names, so it puts the array into name order for its run and back afterwards, and
// the appointment month cache is put back to the shown month once every appointment was listed.
#include "projects/choose_item.h"

#include <string>

#include "core/app_settings.h"
#include "core/cts_loading.h"
#include "core/cts_name_index.h"
#include "core/cts_order.h"
#include "core/cur_item.h"
#include "core/frame_state.h"
#include "core/item_filters.h"
#include "core/kbd_model.h"
#include "core/month_cache.h"
#include "core/res_string.h"
#include "core/tsk_loading.h"
#include "lists/cts_match.h"
#include "platform/commctrl.h"
#include "platform/dialogs.h"
#include "platform/owner_draw.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/time.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/dlg_services.h"
#include "ui/image_lists.h"
#include "ui/layout.h"
#include "ui/list_rows.h"
#include "ui/view_focus.h"

namespace {

// Row images of the small item-icon list.
constexpr int kTaskImage = 0;
// Contact rows use the second image of the list that CreateSmallIconImageList returns;
// appointments use the third.
constexpr int kContactImage = 1;
constexpr int kApptImage = 2;
// Initial width of the list's only column.
constexpr int kFirstColumnWidth = 100;
// A key later than this after the previous one starts the typing afresh.
constexpr DWORD kTypeAheadTimeoutMs = 1750;
// A keypad sequence stops growing at 31 digits. Further digit keys are ignored but still refresh
// the timeout and the list.
constexpr int kMaxKeypadDigits = 31;
// Refills of more contacts than this show the wait cursor.
constexpr int kWaitCursorContacts = 400;

// State for one run, reset by ChooseItemDlg. At most one filter is active: TypeLetter clears
// digits, and keypad digits clear letter and typed. lastKey is the tick count of the last accepted
// key. result is set only when the user accepts.
struct ChooseState {
    LONG kind = kItemNone;
    LONG result = kNoOid;
    // A lone letter filter. When a second letter arrives within the timeout, it moves into typed
    // together with the new letter.
    WCHAR letter = 0;
    std::u16string typed;
    std::u16string digits;
    DWORD lastKey = 0;
    HIMAGELIST images = nullptr;
};

ChooseState g_Choose;

HWND ChooseList(HWND dialog) { return GetDlgItem(dialog, IDC_CHOOSE_ITEM_LIST); }

// Appends at the current item count, so rows keep the order of the source array. The OID goes into
// lParam, where SelectedOid reads it back.
void AddRow(HWND list, const std::u16string& text, int image, LONG oid) {
    std::u16string copy = text;
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
    item.iItem = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    item.pszText = copy.data();
    item.iImage = image;
    item.lParam = oid;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

// Folds only 'a' to 'z', so any other character compares exactly as typed.
WCHAR FoldLetter(WCHAR ch) { return (ch >= u'a' && ch <= u'z') ? static_cast<WCHAR>(ch - u'a' + u'A') : ch; }

// Only 'a' to 'z' fold, as everywhere the contacts view compares names with typed letters.
bool NameStartsWith(std::u16string_view name, std::u16string_view typed) {
    // A name shorter than the typed text cannot match. "Al" fails against typed "ALA".
    if (name.size() < typed.size()) return false;
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (FoldLetter(name[i]) != FoldLetter(typed[i])) return false;
    return true;
}

bool ContactMatches(const CtsRecord& contact) {
    if (!g_Choose.digits.empty()) {
        // A keypad sequence takes precedence over letters. The search-company setting decides
        // whether CtsMatchesKeys also looks at the company.
        return CtsMatchesKeys(contact, g_Choose.digits.c_str(), static_cast<int>(g_Choose.digits.size()) - 1, true,
                              g_Settings.searchCompany != 0);
    }
    // A lone letter is used as a one-letter string: letter 'M' with empty typed filters on "M".
    const std::u16string typed = g_Choose.typed.empty() ? std::u16string(1, g_Choose.letter) : g_Choose.typed;
    // With no letter, typed text or digits, every contact matches.
    if (g_Choose.letter == 0 && g_Choose.typed.empty()) return true;
    // The file-as name is the one the contacts are listed and compared by.
    return NameStartsWith(contact.fileAs, typed);
}

void FillContacts(HWND list) {
    // The wait cursor is shown only for lists of more than 400 contacts. Otherwise old stays null
    // and the cursor is left alone.
    const HCURSOR old = g_CtsList.Size() > kWaitCursorContacts ? SetCursor(LoadCursorW(nullptr, IDC_WAIT)) : nullptr;
    for (const CtsRecord& contact : g_CtsList)
        if (ContactMatches(contact)) AddRow(list, GetCtsDisplayName(contact, g_Settings.firstLast), kContactImage, contact.oid);
    if (old) SetCursor(old);
}

// With month loading on, the array holds only one month. It is reloaded in full for the rows, and
// afterwards the cache is reloaded and the full array emptied. Each row keeps its own OID in
// lParam, so later selection does not need the array.
void FillAppts(HWND list) {
    const bool monthly = IsMonthLoadOn();
    if (monthly) ReloadAllAppts();
    for (const ApptRecord& appt : g_AllApptsArray) AddRow(list, appt.subject, kApptImage, appt.oid);
    if (monthly) {
        LoadApptsForMonth(0, 0);
        g_AllApptsArray.RemoveAll();
    }
}

// Selects and focuses row 0, sets the selection mark and scrolls it into view, so Enter right
// after a refill takes the first match. An empty list is left unselected.
void SelectFirstRow(HWND list) {
    if (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) <= 0) return;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
    SendMessageW(list, LVM_SETSELECTIONMARK, 0, 0);
    SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
}

// Returns kNoOid when nothing is selected. Accepting an empty filtered list therefore reports
// kNoOid.
LONG SelectedOid(HWND list) {
    const int row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (row < 0) return kNoOid;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return kNoOid;
    return static_cast<LONG>(item.lParam);
}

// Rebuilds the whole list from the current filter on every key.
void Refill(HWND dialog) {
    SetTitleText(dialog, LoadResString(IDS_CHOOSE_ITEM).c_str());
    FillChooseItemList(ChooseList(dialog));
}

// Unsigned subtraction still gives the right gap when the tick count wraps.
bool WithinTimeout() { return GetTickCount() - g_Choose.lastKey <= kTypeAheadTimeoutMs; }

// Letters within the timeout extend the typed text: 'S' then 'M' soon after gives "SM". After a
// pause, 'M' alone starts a new one-letter filter.
void TypeLetter(HWND dialog, WCHAR letter) {
    if (WithinTimeout() && (g_Choose.letter != 0 || !g_Choose.typed.empty())) {
        if (g_Choose.typed.empty()) g_Choose.typed.assign(1, g_Choose.letter);
        g_Choose.typed += letter;
    } else {
        g_Choose.letter = letter;
        g_Choose.typed.clear();
    }
    g_Choose.digits.clear();
    g_Choose.lastKey = GetTickCount();
    Refill(dialog);
}

// Drops every filter, so the next refill lists all contacts.
void ClearTyping() {
    g_Choose.letter = 0;
    g_Choose.typed.clear();
    g_Choose.digits.clear();
}

// Digits of the phone keys: with the keypad search on they build a key sequence, otherwise each
// press cycles through the letters printed on its key.
void TypeKey(HWND dialog, WCHAR key) {
    // '0', '1', space and '#' act as clearing keys in both modes.
    const bool clearing = key == u'0' || key == u'1' || key == u' ' || key == u'#';
    if (g_Settings.smartNumSearch != 0) {
        // A pause drops earlier digits. '5' and '6' in quick succession give "56"; a '7' after two
        // seconds gives "7".
        if (!WithinTimeout()) g_Choose.digits.clear();
        if (clearing) {
            ClearTyping();
        } else if (static_cast<int>(g_Choose.digits.size()) < kMaxKeypadDigits) {
            g_Choose.digits += key;
            g_Choose.letter = 0;
            g_Choose.typed.clear();
        }
        g_Choose.lastKey = GetTickCount();
        Refill(dialog);
        return;
    }
    if (clearing) {
        // With no filter set, a clearing key does nothing, not even a refill.
        if (g_Choose.letter == 0 && g_Choose.typed.empty()) return;
        ClearTyping();
    } else {
        WCHAR letter = g_Choose.letter;
        // CycleKeypadLetter gets the current letter, so repeated presses of the same key step
        // through that key's letters. typed is cleared so only this letter filters.
        CycleKeypadLetter(key, letter);
        g_Choose.letter = letter;
        g_Choose.typed.clear();
    }
    g_Choose.lastKey = GetTickCount();
    Refill(dialog);
}

// Pairs with the PushOpenDlg at the end of OnChooseInit. Accept and cancel both end through here.
INT_PTR EndChoose(HWND dialog, INT_PTR result) {
    PopOpenDlg(dialog);
    EndDialog(dialog, result);
    return TRUE;
}

// Records the selected OID before closing. ChooseItemDlg passes it on only for kDlgAccept.
INT_PTR TakeChoice(HWND dialog) {
    g_Choose.result = SelectedOid(ChooseList(dialog));
    return EndChoose(dialog, kDlgAccept);
}

// If the menu bar fails, the dialog ends at once with kDlgFailed. Returning FALSE at the end keeps
// the focus on the list.
INT_PTR OnChooseInit(HWND dialog) {
    if (!InitDlgMenuBar(dialog, IDM_SELECT_CANCEL_BAR, BackKey::kDefault)) {
        EndDialog(dialog, kDlgFailed);
        return TRUE;
    }
    SetTitleText(dialog, LoadResString(IDS_CHOOSE_ITEM).c_str());
    const HWND list = ChooseList(dialog);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = kFirstColumnWidth;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    FitDlgList(dialog, IDC_CHOOSE_ITEM_LIST, 0);
    SubclassItemList(list, 0);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    g_Choose.images = CreateSmallIconImageList();
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(g_Choose.images));
    FillChooseItemList(list);
    SetFocus(list);
    PushOpenDlg(dialog);
    return FALSE;
}

INT_PTR OnChooseCommand(HWND dialog, int id) {
    switch (id) {
    case IDOK:
    case IDM_DLG_DONE: return TakeChoice(dialog);
    case IDCANCEL:
    // Cancel ends with the command id itself as the dialog result.
    case IDM_DLG_CANCEL: return EndChoose(dialog, id);
    }
    return FALSE;
}

WCHAR UpperLetter(WCHAR ch) { return FoldLetter(ch); }
bool IsLetter(WCHAR ch) { return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z'); }
// These are exactly the keys TypeKey handles: digits, space and '#'.
bool IsSearchKey(WCHAR ch) { return (ch >= u'0' && ch <= u'9') || ch == u' ' || ch == u'#'; }


// Thumb keyboards carry the digits on letter keys: with the keypad search on such a key is its
// digit; with it off a digit is the letter of its key.
INT_PTR OnChooseKey(HWND dialog, WORD key) {
    // Only the contact picker filters. For the other kinds FALSE leaves key handling to the list
    // view.
    if (g_Choose.kind != kItemContact) return FALSE;
    const LONG model = g_Frame.kbdModelCode;
    // The same key can give different characters on different keyboard models, so the model code
    // goes into every mapping here.
    WCHAR ch = ContactKeyChar(model, key);
    if (g_Settings.smartNumSearch != 0 && IsLetter(ch)) {
        // KeyToDigit gives 0 for a letter with no digit, and the letter is then kept.
        if (const WCHAR digit = KeyToDigit(model, ch)) ch = digit;
    }
    if (g_Settings.smartNumSearch == 0 && IsSearchKey(ch)) {
        WCHAR letter = ch;
        DigitCharToKeyLetter(model, letter, 0);
        // A digit with no letter on its key stays a digit and goes to TypeKey.
        if (IsLetter(letter)) ch = letter;
    }
    if (IsLetter(ch)) {
        TypeLetter(dialog, UpperLetter(ch));
        return TRUE;
    }
    if (IsSearchKey(ch)) {
        TypeKey(dialog, ch);
        return TRUE;
    }
    return FALSE;
}

INT_PTR OnChooseNotify(HWND dialog, const NMHDR& header) {
    if (header.idFrom != IDC_CHOOSE_ITEM_LIST) return FALSE;
    if (header.code == static_cast<UINT>(NM_RETURN)) return TakeChoice(dialog);
    if (header.code == static_cast<UINT>(LVN_KEYDOWN))
        return OnChooseKey(dialog, reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey);
    return FALSE;
}

}  // namespace

// Clears the list and refills it for the kind being picked. Tasks are never filtered.
void FillChooseItemList(HWND list) {
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    switch (g_Choose.kind) {
    case kItemTask:
        for (const TskRecord& task : g_TskList) AddRow(list, task.subject, kTaskImage, task.oid);
        break;
    case kItemAppt: FillAppts(list); break;
    case kItemContact: FillContacts(list); break;
    default: break;
    }
    // Selecting the first row here means every refill, including one per key, leaves a row ready
    // for Enter.
    SelectFirstRow(list);
    SetFocus(list);
}

INT_PTR CALLBACK ChooseItemDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnChooseInit(dialog);
    case WM_COMMAND: return OnChooseCommand(dialog, LOWORD(wParam));
    case WM_NOTIFY: return OnChooseNotify(dialog, *reinterpret_cast<const NMHDR*>(lParam));
    case WM_KEYDOWN: return wParam == VK_RETURN ? TakeChoice(dialog) : FALSE;
    case kMsgEndDialog: EndDialog(dialog, kDlgCancel); return TRUE;
    case WM_MEASUREITEM:
        if (wParam == IDC_CHOOSE_ITEM_LIST) MeasureItemListRow(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DRAWITEM:
        if (wParam == IDC_CHOOSE_ITEM_LIST)
            DrawItemListRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), ChooseList(dialog), 0);
        return TRUE;
    case WM_SIZE: FitDlgList(dialog, IDC_CHOOSE_ITEM_LIST, 1); return FALSE;
    // The image list is not freed here; ChooseItemDlg frees it after the run.
    case WM_DESTROY: SetTitleText(GetParent(dialog), nullptr); return FALSE;
    }
    return FALSE;
}

LONG ChooseItemDlg(HWND parent, LONG kind) {
    g_Choose = ChooseState{};
    g_Choose.kind = kind;
    // Company order shows the names out of order; the recently-viewed mode keeps name order.
    const bool byCompany = kind == kItemContact && (g_Settings.contactSort == kCtsModeCompany ||
                                                     (g_Settings.contactSort == kCtsModeRecent && g_CtsSortedByCompany));
    // Only the company mode is sorted back afterwards. In the recently-viewed case the array is
    // sorted by name and stays that way.
    const bool restoreCompany = kind == kItemContact && g_Settings.contactSort == kCtsModeCompany;
    if (byCompany) {
        const HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        const LONG mode = g_Settings.contactSort;
        // contactSort is saved and put back around the name sort, so the user's sort mode ends as
        // it began.
        SortCtsByName();
        g_Settings.contactSort = mode;
        SetCursor(old);
    }
    const INT_PTR ended = RunProgramDialog(IDD_CHOOSE_ITEM, parent, ChooseItemDlgProc);
    // The dialog has ended by now, so its image list can go.
    if (g_Choose.images) ImageList_Destroy(g_Choose.images);
    g_Choose.images = nullptr;
    if (restoreCompany) {
        const HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        SortCtsByCompany();
        SetCursor(old);
    }
    // Any end other than accept, including a failed start, gives kNoOid.
    return ended == kDlgAccept ? g_Choose.result : kNoOid;
}
