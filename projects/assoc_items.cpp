// The Associated Items dialog. Rows carry their kind in image and data: a web-address text item and
// a web link share an image, as do a contact-name text item and a contact link, and both pairs lead
// to the same action, so the image and data alone decide what a chosen row does.
#include "projects/assoc_items.h"

#include "core/app_settings.h"
#include "core/cts_loading.h"
#include "core/cts_name_index.h"
#include "core/cur_item.h"
#include "core/link_table.h"
#include "core/poom_session.h"
#include "core/res_string.h"
#include "core/show_message.h"
#include "core/text_util.h"
#include "core/tsk_loading.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/owner_draw.h"
#include "platform/system.h"
#include "platform/user.h"
#include "projects/link_rows.h"
#include "projects/links_dlg.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/dlg_services.h"
#include "ui/draw_prims.h"
#include "ui/gdi_scope.h"
#include "ui/layout.h"
#include "ui/list_rows.h"
#include "ui/shell_actions.h"
#include "ui/theme_colors.h"
#include "ui/themed_bars.h"
#include "ui/view_focus.h"

// TakeAssocSelection fills this when a row is accepted, and ActOnChoice reads it after the dialog
// has closed. ShowAssocItemsDlg resets it before each run, so a cancelled run keeps no earlier
// choice.
AssocResult g_AssocResult;

namespace {

// Indexes into the image strip that InitAssocItemsList loads. TakeAssocSelection switches on these
// same values, so their order must match both the bitmap and that switch.
enum AssocImage : int {
    kImageWeb = 0,
    kImagePhone = 1,
    kImageMail = 2,
    kImageContact = 3,
    kImageAppt = 4,
    kImageTask = 5,
    kImageFile = 6,
};
// Header rows show no image of the strip.
constexpr int kHeaderImage = 16;
// Pixels kept free to the right of the single column, on top of the vertical scroll bar's width.
constexpr int kColumnInset = 6;
// On big screens the header band has this height instead of the bar height; see HeaderHeight.
constexpr int kBigHeaderHeight = 46;
// Placement of the pointer bitmap in DrawChoiceHeader. The Big value applies when IsBigScreen is
// true, so the pointer sits lower inside the taller band.
constexpr int kPointerX = 10;
constexpr int kPointerY = 8;
constexpr int kPointerYBig = 13;
constexpr int kPointerWidth = 27;
constexpr int kPointerHeight = 14;
// The caption starts right of the pointer. On small screens the pointer ends at 10 + 27 = 37, so
// 42 leaves a 5-pixel gap. On big screens the caption starts further right.
constexpr int kCaptionX = 42;
constexpr int kCaptionXBig = 54;
constexpr int kCaptionY = 5;

// Holds the image list that InitAssocItemsList creates, so OnAssocDestroy can free it when the
// dialog goes.
struct AssocDlgState {
    HIMAGELIST images = nullptr;
};
AssocDlgState g_AssocDlg;

HWND AssocList(HWND dialog) { return GetDlgItem(dialog, IDC_ASSOC_ITEMS_LIST); }

// DrawChoiceHeader uses this height to paint the band, and FitDlgListBelow uses it to place the
// list. Both read it from here, so the list starts exactly where the band ends.
int HeaderHeight() { return IsBigScreen() ? kBigHeaderHeight : GetBarHeight(); }

// A header row carries kCaptionRowData and kHeaderImage. TakeAssocSelection ignores a row only
// when both match. Headers also count in rows, so a list with any entry has at least two rows.
void AddHeader(HWND list, UINT captionId, int& rows) {
    InsertLinkRow(list, LoadResString(captionId), static_cast<LONG>(kCaptionRowData), kHeaderImage);
    ++rows;
}

bool IsMailAddress(std::u16string_view word) {
    const std::size_t at = word.find(u'@');
    return at != std::u16string_view::npos && word.find(u'.', at) != std::u16string_view::npos;
}

// The link-text rule in its order: a loaded contact's name, a phone number, a mail address, a web
// address.
void AddWordRow(HWND list, const std::u16string& word, int& rows) {
    // -1 data marks a row with no item behind it. For a contact it becomes the id found by name,
    // and TakeAssocSelection turns it into a link only when it is not -1.
    int image = -1;
    LONG data = -1;
    std::u16string text = word;
    std::u16string tag = word;
    // TrimBracketTag edits only the copy in tag. IsCtsName still sees the untrimmed word, and the
    // row shows the trimmed tag. IsCtsName is not called when TrimBracketTag returns false.
    if (TrimBracketTag(tag) && IsCtsName(word)) {
        image = kImageContact;
        data = FindCtsIdByName(tag);
        text = tag;
    } else if (LooksLikePhoneNumber(word)) {
        image = kImagePhone;
    } else if (IsMailAddress(word)) {
        image = kImageMail;
    } else if (DetectUrl(word)) {
        image = kImageWeb;
    } else {
        return;
    }
    // The text-items header goes in only before the first matching word. rows is shared across the
    // subject, location and body calls, so the header appears once and always ahead of the links
    // section.
    if (rows == 0) AddHeader(list, IDS_TEXT_ITEMS, rows);
    InsertLinkRow(list, text, data, image);
    ++rows;
}

// Maps link-table kinds onto this dialog's strip. File and any unknown kind get the file image,
// which TakeAssocSelection treats as a file link.
int LinkImage(LONG kind) {
    switch (kind) {
    case kLinkTask: return kImageTask;
    case kLinkAppt: return kImageAppt;
    case kLinkContact: return kImageContact;
    case kLinkWeb: return kImageWeb;
    default: return kImageFile;
    }
}

// All link records of one owner lie together, starting at the index FindLinkByKey returns. The
// loop stops at the first record of another owner. File and web links show their stored text with
// data -1. Item links show the target's current name and keep the target in data.
void FillLinksList(HWND list, int& rows) {
    const LONG owner = g_CurItem.oid;
    const int first = FindLinkByKey(g_LinkTable, owner);
    if (first < 0) return;
    AddHeader(list, IDS_LINKS, rows);
    for (int i = first; i < g_LinkTable.Size() && g_LinkTable[i].owner == owner; ++i) {
        const LinkRecord& link = g_LinkTable[i];
        if (link.kind == kLinkFile || link.kind == kLinkWeb) {
            InsertLinkRow(list, link.text, -1, LinkImage(link.kind));
        } else {
            std::u16string text;
            // A target that no longer resolves is skipped without counting a row, so a links
            // header can stand over no links.
            if (GetLinkTargetText(link.target, link.kind, text) < 0) continue;
            InsertLinkRow(list, text, link.target, LinkImage(link.kind));
        }
        ++rows;
    }
}

// Tries the task interface first, then the appointment one. An item exposing neither, or a failing
// get_Body, gives an empty string, and FillTextItemsList turns that into no rows.
std::u16string ReadBody(IDispatch* item) {
    BSTR body = nullptr;
    if (const PoomPtr<ITask> task = QueryPoom<ITask>(item, IID_ITask); task && SUCCEEDED(task->get_Body(&body)))
        return TakeBstr(body);
    if (const PoomPtr<IAppointment> appt = QueryPoom<IAppointment>(item, IID_IAppointment);
        appt && SUCCEEDED(appt->get_Body(&body)))
        return TakeBstr(body);
    return std::u16string();
}

// Finds the task in the loaded list through its id index.
int FillTaskRows(HWND list) {
    int rows = 0;
    const LONG slot = IdIndexGet(g_CurItem.oid, g_TskIdIndex);
    // A slot outside the loaded list means no rows, and the dialog then fails to open.
    if (slot < 0 || slot >= g_TskList.Size()) return 0;
    const TskRecord& task = g_TskList[slot];
    FillTextItemsList(list, task.subject, rows);
    // The stored item is opened for its body only when the record has notes or notes still
    // pending. Otherwise only the subject and the links are scanned.
    if (task.hasNotes != 0 || task.notesPending != 0) {
        const PoomPtr<ITask> item = GetPoomItem<ITask>(GetPoomApp(), task.oid, IID_ITask);
        if (item) FillTextItemsList(list, ReadBody(item.Get()), rows);
    }
    FillLinksList(list, rows);
    return rows;
}

// Appointments are read from the store, not from a loaded array. Subject, location and body are
// scanned in that order, so their words appear in that order under one header.
int FillApptRows(HWND list) {
    int rows = 0;
    const PoomPtr<IAppointment> appt = GetPoomItem<IAppointment>(GetPoomApp(), g_CurItem.oid, IID_IAppointment);
    if (!appt) return 0;
    BSTR text = nullptr;
    if (SUCCEEDED(appt->get_Subject(&text))) FillTextItemsList(list, TakeBstr(text), rows);
    // Resets the out-parameter so the location call starts from null, as the subject call did.
    text = nullptr;
    if (SUCCEEDED(appt->get_Location(&text))) FillTextItemsList(list, TakeBstr(text), rows);
    FillTextItemsList(list, ReadBody(appt.Get()), rows);
    FillLinksList(list, rows);
    return rows;
}

// Returns false when no row was added. OnAssocInit then ends the dialog with kDlgFailed, and
// ShowAssocItemsDlg returns 0.
bool InitAssocItemsList(HWND dialog) {
    const HWND list = AssocList(dialog);
    SubclassItemList(list, 0);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    RECT client{};
    GetClientRect(dialog, &client);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    // The one column spans the dialog's client width, less the scroll bar and the inset.
    column.cx = client.right - GetSystemMetrics(SM_CXVSCROLL) - kColumnInset;
    if (SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)) < 0)
        ShowMessage(dialog, u"Item Contact - Column Add Problem", MB_ICONEXCLAMATION);
    const bool big = IsBigScreen();
    // Uses 32-pixel images and the VGA strip on big screens, 16-pixel images otherwise. The
    // initial 7 matches the seven AssocImage entries.
    const int size = big ? 32 : 16;
    g_AssocDlg.images = ImageList_Create(size, size, ILC_MASK, 7, 5);
    AppendImageStrip(g_AssocDlg.images, big ? IDB_ASSOC_KINDS_VGA : IDB_ASSOC_KINDS);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(g_AssocDlg.images));
    // Sizes the list to start below the header band that DrawChoiceHeader paints.
    FitDlgListBelow(dialog, IDC_ASSOC_ITEMS_LIST, HeaderHeight());
    int rows = 0;
    // Only tasks and appointments produce rows. For any other current kind rows stays 0 and the
    // dialog fails.
    if (g_CurItem.kind == kItemTask) rows = FillTaskRows(list);
    else if (g_CurItem.kind == kItemAppt) rows = FillApptRows(list);
    if (rows == 0) return false;
    // Row 0 is always a header, so row 1 is the first entry.
    SelectLinkRow(list, 1);
    SetFocus(list);
    return true;
}

// The choice a row stands for; header rows stand for none.
bool TakeAssocSelection(HWND dialog) {
    LinkListRow row;
    if (!GetSelectedLinkRow(AssocList(dialog), row, kMaxAssocText)) return false;
    if (row.data == static_cast<LONG>(kCaptionRowData) && row.image == kHeaderImage) return false;
    // Both results are reset before the switch. A dial, mail or web choice therefore carries no
    // pending link from an earlier run.
    g_AssocResult = AssocResult{};
    g_PendingLink = PendingLink{};
    switch (row.image) {
    case kImagePhone: g_AssocResult.choice = kAssocDial; break;
    case kImageMail: g_AssocResult.choice = kAssocMail; break;
    case kImageWeb: g_AssocResult.choice = kAssocWeb; break;
    case kImageFile:
        g_AssocResult.choice = kAssocLink;
        // A file link has no item behind it, so its target is -1 and the path travels in the text.
        g_PendingLink = PendingLink{kPendingFile, -1, row.text, true, false};
        break;
    case kImageContact:
    case kImageTask:
    case kImageAppt: {
        // The kind comes from the image alone. A contact name found in the text and a contact link
        // therefore open the same way.
        const LONG kind = row.image == kImageContact ? kPendingContact : row.image == kImageTask ? kPendingTask : kPendingAppt;
        // A contact name whose id lookup failed carries -1. Selecting it returns false, so
        // SelectRow keeps the dialog open.
        if (row.data == -1) return false;
        g_AssocResult.choice = kAssocLink;
        g_PendingLink = PendingLink{kind, row.data, {}, true, false};
        break;
    }
    default: return false;
    }
    // This text is what ActOnChoice dials, mails or opens in the browser.
    g_AssocResult.text = row.text;
    return true;
}

// The band takes the whole header above the list, so that the pointer and the caption lie on it.
void DrawChoiceHeader(HDC dc, HWND dialog) {
    const bool big = IsBigScreen();
    RECT client{};
    GetClientRect(dialog, &client);
    const int height = HeaderHeight();
    RECT band{0, 0, client.right, height};
    DrawThemedBackground(dc, band, true, false, true, false);
    // The pointer is drawn with magenta as its transparent key. If the bitmap fails to load, only
    // the pointer is missing; the caption is still drawn.
    const OwnedBitmap pointer(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_CHOICE_POINTER)));
    if (pointer)
        TransparentImage(dc, kPointerX, big ? kPointerYBig : kPointerY, kPointerWidth, kPointerHeight, pointer.Get(), 0, 0,
                         kPointerWidth, kPointerHeight, kMagentaKey);
    LOGFONTW logFont{};
    // The caption font is one step above the user's font size setting.
    InitLogFont(logFont, g_Settings.fontSize + 1, true, false);
    const OwnedFont font(CreateFontIndirectW(&logFont));
    {
        // This inner scope puts the old font back as soon as the caption is out. font outlives the
        // selection.
        const SelectScope selectFont(dc, font.Get());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ThemeColor(kThemeTitleLightText));
        ReadableTextOut(dc, big ? kCaptionXBig : kCaptionX, kCaptionY, LoadResString(IDS_SELECT_CHOICE));
    }
    // The separator line is drawn two pixels above the band's bottom edge, inside the band.
    DrawSeparatorLine(dc, 0, client.right, height - 2);
}

// If the menu bar fails, the dialog ends at once with kDlgFailed.
INT_PTR OnAssocInit(HWND dialog) {
    if (!InitDlgMenuBar(dialog, IDM_SELECT_CANCEL_BAR, BackKey::kDefault)) {
        EndDialog(dialog, kDlgFailed);
        return TRUE;
    }
    SetTitleText(dialog, LoadResString(IDS_ASSOCIATED_ITEMS).c_str());
    if (!InitAssocItemsList(dialog)) EndDialog(dialog, kDlgFailed);
    // Returning FALSE keeps the focus that InitAssocItemsList put on the list. TRUE would let the
    // dialog manager move focus to its default control.
    return FALSE;
}

// Ends the dialog only when the row stands for a choice. On a header or an unusable row the dialog
// stays open and nothing is recorded.
INT_PTR SelectRow(HWND dialog) {
    if (TakeAssocSelection(dialog)) EndDialog(dialog, kDlgAccept);
    return TRUE;
}

// OK and the Done menu both take the selection. Cancel ends with kDlgCancel; ShowAssocItemsDlg
// then acts on nothing but still returns 1.
INT_PTR OnAssocCommand(HWND dialog, int id) {
    switch (id) {
    case IDOK:
    case IDM_DLG_DONE: return SelectRow(dialog);
    case IDCANCEL:
    case IDM_DLG_CANCEL: EndDialog(dialog, kDlgCancel); return TRUE;
    }
    return FALSE;
}

INT_PTR OnAssocPaint(HWND dialog) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(dialog, &paint);
    DrawChoiceHeader(dc, dialog);
    EndPaint(dialog, &paint);
    return TRUE;
}

// Frees the image list and clears the state, so the next run starts with no handle.
void OnAssocDestroy() {
    if (g_AssocDlg.images) ImageList_Destroy(g_AssocDlg.images);
    g_AssocDlg = AssocDlgState{};
}

// Runs after the dialog is gone and reads only g_AssocResult and, for links, g_PendingLink.
void ActOnChoice() {
    switch (g_AssocResult.choice) {
    case kAssocDial: DialPhoneNumber(g_AssocResult.text); break;
    case kAssocMail: ComposeMail(g_AssocResult.text); break;
    case kAssocWeb: OpenUrlInBrowser(g_AssocResult.text); break;
    case kAssocLink: OpenPendingLink(); break;
    default: break;
    }
}

}  // namespace

// Turns line breaks into spaces so they split words like spaces do. For example, "a\r\nb" becomes
// "a  b", and the empty word between the two spaces is later dropped.
std::u16string FlattenLines(std::u16string text) {
    for (WCHAR& ch : text)
        if (ch == u'\r' || ch == u'\n') ch = u' ';
    return text;
}

// Splits the text on single spaces and offers each non-empty trimmed word to AddWordRow. rows runs
// on across calls, so several texts share one header.
void FillTextItemsList(HWND list, const std::u16string& text, int& rows) {
    const std::u16string flat = FlattenLines(text);
    std::size_t start = 0;
    while (start < flat.size()) {
        std::size_t end = flat.find(u' ', start);
        if (end == std::u16string::npos) end = flat.size();
        std::u16string word = flat.substr(start, end - start);
        // Steps past the space. After the last word, start becomes size + 1, which ends the loop.
        start = end + 1;
        // An unclosed tag or an unfinished number takes the next word with it, once.
        if (end < flat.size() && IsNoLinkWord(word)) {
            // Joins the next word once. Words "a b c" with "a" flagged become "a b" and then "c".
            // A flagged last word has nothing to join, which the end test guards.
            std::size_t next = flat.find(u' ', start);
            if (next == std::u16string::npos) next = flat.size();
            word += u' ';
            word += flat.substr(start, next - start);
            start = next + 1;
        }
        const std::u16string trimmed = TrimSpaces(word);
        if (!trimmed.empty()) AddWordRow(list, trimmed, rows);
    }
}

// Enter can arrive as WM_KEYDOWN, as the list's NM_RETURN or as IDOK. All three go through
// SelectRow.
INT_PTR CALLBACK AssocItemsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnAssocInit(dialog);
    case WM_COMMAND: return OnAssocCommand(dialog, LOWORD(wParam));
    case WM_KEYDOWN: return wParam == VK_RETURN ? SelectRow(dialog) : FALSE;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(NM_RETURN)) return SelectRow(dialog);
        return FALSE;
    case WM_PAINT: return OnAssocPaint(dialog);
    // Another part of the program can close the dialog with this message; it counts as a cancel.
    case kMsgEndDialog: EndDialog(dialog, kDlgCancel); return TRUE;
    case WM_MEASUREITEM:
        if (wParam == IDC_ASSOC_ITEMS_LIST) MeasureItemListRow(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DRAWITEM:
        if (wParam == IDC_ASSOC_ITEMS_LIST)
            DrawItemListRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), AssocList(dialog), 0);
        return TRUE;
    // Refits on resize so the list stays under the header band.
    case WM_SIZE: FitDlgListBelow(dialog, IDC_ASSOC_ITEMS_LIST, HeaderHeight()); return FALSE;
    case WM_DESTROY:
        OnAssocDestroy();
        // Clears the title that was shown for this dialog on the parent.
        SetTitleText(GetParent(dialog), nullptr);
        return FALSE;
    }
    return FALSE;
}

// Returns 0 only when the dialog could not run, which includes having no rows. Otherwise returns
// 1, and the chosen action runs only on accept, after the dialog has closed.
int ShowAssocItemsDlg(HWND parent) {
    g_AssocResult = AssocResult{};
    const INT_PTR ended = RunProgramDialog(IDD_ASSOC_ITEMS, parent, AssocItemsDlgProc);
    if (ended == kDlgFailed) return 0;
    if (ended == kDlgAccept) ActOnChoice();
    return 1;
}
