// The pick dialog 134 over the text templates, the project paths and callers' lists.
//
// The openers set the mode words, then run the dialog; the dialog reads them and leaves its choice
// in g_ChosenText (and in list-pick mode g_PickIndex). The mode words stay until the next opener.
#include "editors/text_pick_dlg.h"

#include <algorithm>

#include "core/prj_cats.h"
#include "core/show_message.h"
#include "editors/editor_state.h"
#include "editors/res_text.h"
#include "editors/text_insert.h"
#include "editors/text_templates.h"
#include "platform/commctrl.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/menus.h"
#include "platform/owner_draw.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/auto_caps.h"
#include "ui/dialog_conventions.h"
#include "ui/dlg_services.h"
#include "ui/draw_prims.h"
#include "ui/gdi_scope.h"
#include "ui/layout.h"
#include "ui/list_rows.h"
#include "ui/list_view_calls.h"
#include "ui/main_routines.h"
#include "ui/subclass.h"
#include "ui/text_prompt.h"
#include "ui/theme_colors.h"
#include "ui/view_focus.h"

// Carries the subject both ways for SubjectTextDlg. The caller sets it, the dialog fills the edit
// from it, and on Done it is replaced by the edited line.
std::u16string g_TextInOut;

namespace {

// The location field: SelectTextDlg offers it the location texts instead of the user texts.
constexpr int kLocationFieldId = 1009;
// Sent by the subject line when Enter or the Action key is pressed in it.
constexpr UINT kMsgSubjectEnter = WM_USER + 43;
// Edit limit for the subject line when the incoming text is shorter than this.
constexpr int kSubjectInChars = 4096;
constexpr int kSubjectOutChars = 513;  // 512 characters and the terminator
// Pixel offsets used by LayoutSubjectTextDlg. For example, an edit 20 high gives a band of 32 and
// a list starting at 35.
constexpr int kSubjectMargin = 5;
constexpr int kSubjectBandExtra = 12;
constexpr int kSubjectListGap = 15;
constexpr int kSubjectColumnInset = 6;
// The fieldKind value that SubjectTextDlg treats as a location row.
constexpr int kLocationRowKind = 8;
// Amount passed to DarkenColor for the band behind the subject line.
constexpr int kSubjectBandDarken = 30;

// The text fields that take an inserted text: the forms' subject, location and notes, the task
// subject and notes, and the fields 1006 and 3000 to 3010.
constexpr int kTextFieldIds[] = {1002, kLocationFieldId, 1023, 40008, 40035, 1006};
// The numbered fields form an inclusive range, checked after the listed ids.
constexpr int kFirstNumberedField = 3000;
constexpr int kLastNumberedField = 3010;

// Shared by both dialogs and set by the openers before a dialog runs. list points at the list the
// rows come from and that New and Remove change. pickList is the copy owned for list-pick mode, so
// that list can point into it. caption is the title in that mode.
struct PickState {
    TextList* list = &g_UserTextList;
    PickMode mode = PickMode::UserTexts;
    std::u16string caption;
    TextList pickList;
};

PickState g_Pick;

// True for any listed id, or for an id from 3000 through 3010 inclusive.
bool IsTextField(int id) {
    for (int field : kTextFieldIds) {
        if (field == id) return true;
    }
    return id >= kFirstNumberedField && id <= kLastNumberedField;
}

// In these modes OnSelectTextInit loads IDM_SELECT_CANCEL_BAR instead of the text-pick bar.
bool ProjectOrListMode() { return g_Pick.mode == PickMode::Projects || g_Pick.mode == PickMode::ListPick; }

HWND TextListView(HWND dialog) { return GetDlgItem(dialog, IDC_TEXT_LIST); }

// The copy exists because LVITEMW needs a writable pointer; lParam is set to -1 for every row.
void InsertRow(HWND list, int row, const std::u16string& text) {
    std::u16string copy = text;
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = copy.data();
    item.lParam = -1;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}


// Returns the marked row, or -1 when none is marked. Callers compare it with the list size, which
// also excludes the placeholder row.
int SelectionMark(HWND dialog) {
    return static_cast<int>(SendMessageW(TextListView(dialog), LVM_GETSELECTIONMARK, 0, 0));
}

// User texts, and any mode not named, fall through to IDS_SELECT_TEXT; list-pick mode shows the
// caller's caption.
std::u16string PickTitle() {
    switch (g_Pick.mode) {
    case PickMode::Projects: return LoadResStr(IDS_SELECT_PROJECT);
    case PickMode::LocTexts: return LoadResStr(IDS_SELECT_LOCATION_TEXT);
    case PickMode::ListPick: return g_Pick.caption;
    case PickMode::UserTexts: break;
    }
    return LoadResStr(IDS_SELECT_TEXT);
}

// Used by both dialogs. Style, the single column, subclassing and fitting are set before the rows
// are cleared and inserted. An empty list gets one placeholder row with no list entry behind it,
// so row 0 then lies past Size().
void FillTextList(HWND dialog) {
    const HWND list = TextListView(dialog);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    constexpr int kColumnWidth = 100;
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = kColumnWidth;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    SubclassItemList(list, 0);
    FitDlgList(dialog, IDC_TEXT_LIST, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    const TextList& texts = *g_Pick.list;
    for (int i = 0; i < texts.Size(); ++i) InsertRow(list, i, texts[i]);
    if (texts.Size() == 0) InsertRow(list, 0, LoadResStr(IDS_NO_TEXT_AVAILABLE));
}

// In list-pick mode, the row at g_PickIndex is selected and scrolled into view if it is in range.
// Otherwise row 0 is selected when texts exist, and the placeholder is left unselected.
void FillSelectTextDlg(HWND dialog) {
    SetTitleText(dialog, PickTitle().c_str());
    FillTextList(dialog);
    const HWND list = TextListView(dialog);
    const TextList& texts = *g_Pick.list;
    SetFocus(list);
    if (g_Pick.mode == PickMode::ListPick && g_PickIndex >= 0 && g_PickIndex < texts.Size()) {
        LvSelectRow(list, g_PickIndex);
        SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(g_PickIndex), FALSE);
    } else if (texts.Size() > 0) {
        LvSelectRow(list, 0);
    }
}

// Clears g_ChosenText first, so a missing or out-of-range mark leaves it empty. Example: with
// three texts and row 2 marked, texts[2] becomes the choice and, in list-pick mode, g_PickIndex
// becomes 2.
void ReadSelectedText(HWND dialog) {
    g_ChosenText.clear();
    const int row = SelectionMark(dialog);
    const TextList& texts = *g_Pick.list;
    if (row < 0 || row >= texts.Size()) return;
    g_ChosenText = texts[row];
    if (g_Pick.mode == PickMode::ListPick) g_PickIndex = row;
}

void SaveModeTexts(bool location) {
    if (location) SaveLocTexts();
    else SaveUserTexts();
}

// New texts of the pick dialog always go to the user texts' file, as the list they join may be
// either; the location texts are written by the subject dialog.
void NewPickText(HWND dialog) {
    g_PromptText.clear();
    if (PromptTextById(dialog, IDS_NEW_TEXT_OPTION, IDS_ENTER_TEXT) != kPromptAccepted || g_PromptText.empty()) return;
    const HWND list = TextListView(dialog);
    TextList& texts = *g_Pick.list;
    // The placeholder is deleted before the first real row goes in, because it is the only row
    // while the list is empty.
    if (texts.Size() == 0) SendMessageW(list, LVM_DELETEITEM, 0, 0);
    // InsertTextSorted returns the index where the text landed, so the view row is inserted at the
    // same place and rows keep matching list entries.
    const int position = InsertTextSorted(texts, g_PromptText);
    InsertRow(list, position, g_PromptText);
    LvSelectRow(list, position);
    SaveUserTexts();
    SetFocus(list);
}

// Deletes the view row and the list entry at the same index so the two stay aligned, then saves
// the location or user texts by mode. When the last text goes, the placeholder returns and is
// selected.
void RemoveSelectedText(HWND dialog) {
    g_ChosenText.clear();
    const int row = SelectionMark(dialog);
    TextList& texts = *g_Pick.list;
    if (row < 0 || row >= texts.Size()) return;
    const HWND list = TextListView(dialog);
    SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
    texts.RemoveAt(row);
    SaveModeTexts(g_Pick.mode == PickMode::LocTexts);
    if (texts.Size() == 0) {
        InsertRow(list, 0, LoadResStr(IDS_NO_TEXT_AVAILABLE));
        LvSelectRow(list, 0);
    }
}

// Every exit after a successful init goes through here, so the dialog is popped from the
// open-dialog stack that both init handlers push onto.
INT_PTR EndPick(HWND dialog, INT_PTR result) {
    PopOpenDlg(dialog);
    EndDialog(dialog, result);
    return TRUE;
}

INT_PTR OnSelectTextCommand(HWND dialog, int id) {
    switch (id) {
    case IDOK:
    case IDM_DLG_DONE:
        ReadSelectedText(dialog);
        return EndPick(dialog, IDM_DLG_DONE);
    case IDCANCEL:
    // Cancel ends with its own id, which is never IDM_DLG_DONE, so the openers see no choice.
    case IDM_DLG_CANCEL: return EndPick(dialog, id);
    case IDM_NEW_TEXT: NewPickText(dialog); return TRUE;
    case IDM_REMOVE_TEXT: RemoveSelectedText(dialog); return TRUE;
    }
    return FALSE;
}

// PushOpenDlg runs only after init succeeds, matching the PopOpenDlg in EndPick. A failed menu bar
// ends the dialog with -1 without pushing.
INT_PTR OnSelectTextInit(HWND dialog) {
    const UINT bar = ProjectOrListMode() ? IDM_SELECT_CANCEL_BAR : IDM_TEXT_PICK_BAR;
    if (!InitDlgMenuBar(dialog, bar, BackKey::kDefault)) {
        EndDialog(dialog, -1);
        return TRUE;
    }
    FillSelectTextDlg(dialog);
    PushOpenDlg(dialog);
    return TRUE;
}

void UpdatePickMenu(HMENU menu) {
    // New and Remove are greyed only for project paths; list-pick mode leaves them enabled.
    const UINT state = g_Pick.mode == PickMode::Projects ? MF_GRAYED : MF_ENABLED;
    EnableMenuItem(menu, IDM_NEW_TEXT, MF_BYCOMMAND | state);
    EnableMenuItem(menu, IDM_REMOVE_TEXT, MF_BYCOMMAND | state);
}

// The subject dialog 7303.

// The darker band behind the subject line, as high as the line and a margin; set by the layout.
int g_SubjectBand = 0;

// Lays the subject line across the top and the list below it. Example: a client 240 wide with an
// edit 20 high gives an edit 230 wide at (5,5) and a band of 32. The list then runs from y 35 to
// the bottom, with a column 240 minus the scroll bar width minus 6.
void LayoutSubjectTextDlg(HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    const HWND edit = GetDlgItem(dialog, IDC_SUBJECT_EDIT);
    RECT editRect{};
    GetWindowRect(edit, &editRect);
    const int editHeight = editRect.bottom - editRect.top;
    const int width = client.right - client.left;
    MoveWindow(edit, kSubjectMargin, kSubjectMargin, width - 2 * kSubjectMargin, editHeight, TRUE);
    g_SubjectBand = editHeight + kSubjectBandExtra;
    const int listTop = editHeight + kSubjectListGap;
    const HWND list = TextListView(dialog);
    MoveWindow(list, 0, listTop, width, client.bottom - listTop, TRUE);
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, width - GetSystemMetrics(SM_CXVSCROLL) - kSubjectColumnInset);
}

// The list is filled before the layout, so the LVM_SETCOLUMNWIDTH in LayoutSubjectTextDlg finds
// the column that FillTextList inserted.
void InitSubjectTextDlg(HWND dialog) {
    const bool location = g_Pick.mode == PickMode::LocTexts;
    SetTitleText(dialog, LoadResStr(location ? IDS_EDIT_LOCATION : IDS_EDIT_SUBJECT).c_str());
    FillTextList(dialog);
    if (g_Pick.list->Size() > 0) LvSelectRow(TextListView(dialog), 0);
    LayoutSubjectTextDlg(dialog);
    const HWND edit = GetDlgItem(dialog, IDC_SUBJECT_EDIT);
    // A stored subject longer than the usual limit comes in whole and may be kept whole.
    SendMessageW(edit, EM_LIMITTEXT, std::max<std::size_t>(kSubjectInChars, g_TextInOut.size()), 0);
    SetWindowTextW(edit, g_TextInOut.c_str());
    SubclassAutoCapsEdit2(edit);
}

// Draws into a memory bitmap and copies it to the window in one BitBlt: background, a darker band
// g_SubjectBand high, and a separator two pixels above the band's bottom. The inner block closes
// before the bitmap and memory DC are released, so the bitmap is deselected first.
void PaintSubjectTextDlg(HWND dialog) {
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(dialog, &ps);
    RECT client{};
    GetClientRect(dialog, &client);
    const MemoryDC memory(dc);
    const OwnedBitmap picture(CreateCompatibleBitmap(dc, client.right, client.bottom));
    {
        const SelectScope usePicture(memory.Get(), picture.Get());
        const COLORREF background = ThemeColor(kThemeBackground);
        const OwnedBrush fill(CreateSolidBrush(background));
        FillRect(memory.Get(), &client, fill.Get());
        const RECT band{0, 0, client.right, g_SubjectBand};
        const OwnedBrush bandFill(CreateSolidBrush(DarkenColor(background, kSubjectBandDarken)));
        FillRect(memory.Get(), &band, bandFill.Get());
        DrawSeparatorLine(memory.Get(), 0, client.right, g_SubjectBand - 2);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
    }
    EndPaint(dialog, &ps);
}

// Puts a text at the subject line's caret, which keeps the focus.
void PutIntoLine(HWND dialog, const std::u16string& text) {
    const HWND edit = GetDlgItem(dialog, IDC_SUBJECT_EDIT);
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    SetFocus(edit);
}

// A contact's name, number or address from the contact chooser, put at the subject line's caret.
void InsertContactText(HWND dialog) {
    // Inserts only when a contact was chosen and a nonempty text came back; otherwise the line is
    // unchanged.
    std::u16string text;
    if (PickInsertText(dialog, text) && !text.empty()) PutIntoLine(dialog, text);
}

// Asks for BackKey::kOverride, where the pick dialog uses the default. The push onto the
// open-dialog stack again happens only after a successful init.
INT_PTR OnSubjectTextInit(HWND dialog) {
    if (!InitDlgMenuBar(dialog, IDM_SUBJECT_TEXT_BAR, BackKey::kOverride)) {
        EndDialog(dialog, -1);
        return TRUE;
    }
    InitSubjectTextDlg(dialog);
    PushOpenDlg(dialog);
    return TRUE;
}

// Reads up to kSubjectOutChars, terminator included, into g_TextInOut, then ends as Done.
INT_PTR TakeSubjectText(HWND dialog) {
    g_TextInOut = DlgItemText(dialog, IDC_SUBJECT_EDIT, kSubjectOutChars);
    return EndPick(dialog, IDM_DLG_DONE);
}

// Puts the marked text at the subject line's caret without ending the dialog. The placeholder row
// is out of range and ignored.
void UseSelectedText(HWND dialog) {
    const int row = SelectionMark(dialog);
    const TextList& texts = *g_Pick.list;
    if (row < 0 || row >= texts.Size()) return;
    PutIntoLine(dialog, texts[row]);
}

// Works like NewPickText, except the save follows the mode, so a new location text is written to
// the location texts.
void NewTextOption(HWND dialog) {
    g_PromptText.clear();
    if (PromptTextById(dialog, IDS_NEW_TEXT_OPTION, IDS_ENTER_TEXT) != kPromptAccepted || g_PromptText.empty()) return;
    const HWND list = TextListView(dialog);
    TextList& texts = *g_Pick.list;
    if (texts.Size() == 0) SendMessageW(list, LVM_DELETEITEM, 0, 0);
    const int position = InsertTextSorted(texts, g_PromptText);
    InsertRow(list, position, g_PromptText);
    LvSelectRow(list, position);
    SaveModeTexts(g_Pick.mode == PickMode::LocTexts);
    SetFocus(list);
}

// Relabels New and Remove by mode each time the menu opens.
void UpdateSubjectMenu(HMENU menu) {
    const bool location = g_Pick.mode == PickMode::LocTexts;
    ModifyMenuW(menu, IDM_NEW_TEXT, MF_BYCOMMAND | MF_STRING, IDM_NEW_TEXT,
                location ? u"New Location Text" : u"New User Text");
    ModifyMenuW(menu, IDM_REMOVE_TEXT, MF_BYCOMMAND | MF_STRING, IDM_REMOVE_TEXT,
                location ? u"Remove Location Text" : u"Remove User Text");
}

INT_PTR OnSubjectTextCommand(HWND dialog, int id) {
    switch (id) {
    case IDOK:
    case IDM_DLG_DONE: return TakeSubjectText(dialog);
    case IDCANCEL:
    case IDM_DLG_CANCEL: return EndPick(dialog, id);
    case IDM_NEW_TEXT: NewTextOption(dialog); return TRUE;
    case IDM_REMOVE_TEXT: RemoveSelectedText(dialog); return TRUE;
    case IDM_INSERT_CONTACT: InsertContactText(dialog); return TRUE;
    }
    return FALSE;
}

// Both pick openers run the same template and procedure; the mode in g_Pick decides the title, the
// bar and the rows.
INT_PTR RunPick(HWND owner) {
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SELECT_TEXT), owner, SelectTextDlgProc, 0);
}

}  // namespace

INT_PTR CALLBACK SelectTextDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnSelectTextInit(dialog);
    case WM_COMMAND: return OnSelectTextCommand(dialog, LOWORD(wParam));
    // Enter and an NM_RETURN from the list both act as Done.
    case WM_KEYDOWN: return wParam == VK_RETURN ? OnSelectTextCommand(dialog, IDM_DLG_DONE) : FALSE;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(NM_RETURN)) {
            return OnSelectTextCommand(dialog, IDM_DLG_DONE);
        }
        return FALSE;
    // kMsgEndDialog closes the dialog as a cancel, through EndPick.
    case kMsgEndDialog: return EndPick(dialog, IDM_DLG_CANCEL);
    case WM_INITMENUPOPUP: UpdatePickMenu(reinterpret_cast<HMENU>(wParam)); return TRUE;
    case WM_MEASUREITEM:
        if (wParam == IDC_TEXT_LIST) MeasureItemListRow(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DRAWITEM:
        if (wParam == IDC_TEXT_LIST) DrawItemListRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), TextListView(dialog), 0);
        return TRUE;
    case WM_SIZE: FitDlgList(dialog, IDC_TEXT_LIST, 1); return FALSE;
    case WM_DESTROY: SetTitleText(GetParent(dialog), nullptr); return FALSE;
    }
    return FALSE;
}

// A nonzero mode shows the project paths and returns 1 only on Done, with the path left in
// g_ChosenText. Mode 0 inserts a user or location text at the caret of the focused field. It
// returns 1 even when the field was refused or the pick was cancelled.
int SelectTextDlg(HWND owner, int mode) {
    g_ChosenText.clear();
    if (mode != 0) {
        g_Pick.mode = PickMode::Projects;
        g_Pick.list = &ProjectPathList();
        return RunPick(owner) == IDM_DLG_DONE ? 1 : 0;
    }
    // The focus is read before the dialog runs, because the insert afterwards needs the original
    // field.
    const HWND field = GetFocus();
    const int id = field ? GetDlgCtrlID(field) : 0;
    if (!IsTextField(id)) {
        MessageBoxW(owner, LoadResStr(IDS_ONLY_TEXT_FIELDS).c_str(), u"", MB_ICONEXCLAMATION);
        return 1;
    }
    const bool location = id == kLocationFieldId;
    g_Pick.mode = location ? PickMode::LocTexts : PickMode::UserTexts;
    g_Pick.list = location ? &g_LocTextList : &g_UserTextList;
    if (RunPick(owner) == IDM_DLG_DONE && !g_ChosenText.empty()) InsertTextAtCaret(field, g_ChosenText);
    return 1;
}

// The strings are copied into g_Pick.pickList so that list has something of its own to point at.
// The first row starts selected, and on Done the chosen index is left in g_PickIndex.
int StrListPickDlg(HWND owner, const RecordArray<std::u16string>& strings, const std::u16string& caption) {
    g_Pick.mode = PickMode::ListPick;
    g_Pick.caption = caption;
    g_Pick.pickList = strings;
    g_Pick.list = &g_Pick.pickList;
    g_PickIndex = 0;
    g_ChosenText.clear();
    return RunPick(owner) == IDM_DLG_DONE ? 1 : 0;
}

// Opens on row.indexValue and writes the new index back only on Done; a cancel leaves row
// unchanged.
int TextListPickDlg(HWND owner, ValSnap& row) {
    g_Pick.mode = PickMode::ListPick;
    g_Pick.caption = row.label;
    g_Pick.pickList = row.choices;
    g_Pick.list = &g_Pick.pickList;
    g_PickIndex = row.indexValue;
    g_ChosenText.clear();
    if (RunPick(owner) != IDM_DLG_DONE) return 0;
    row.indexValue = g_PickIndex;
    return 1;
}

INT_PTR CALLBACK SubjectTextDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnSubjectTextInit(dialog);
    case WM_COMMAND: return OnSubjectTextCommand(dialog, LOWORD(wParam));
    case kMsgSubjectEnter:
        // The Enter that ended the line must not reach the field list behind the dialog.
        PumpMessagesSkipKeys();
        return TakeSubjectText(dialog);
    case kMsgEndDialog: return EndPick(dialog, IDM_DLG_CANCEL);
    // Enter puts the marked text into the subject line, and the dialog stays open.
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) UseSelectedText(dialog);
        return TRUE;
    // An NM_RETURN from any control is reported as handled without ending the dialog.
    case WM_NOTIFY: return reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(NM_RETURN);
    case WM_INITMENUPOPUP: UpdateSubjectMenu(reinterpret_cast<HMENU>(wParam)); return TRUE;
    case WM_MEASUREITEM:
        if (wParam == IDC_TEXT_LIST) MeasureItemListRow(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DRAWITEM:
        if (wParam == IDC_TEXT_LIST) DrawItemListRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), TextListView(dialog), 0);
        return TRUE;
    case WM_SIZE: LayoutSubjectTextDlg(dialog); return FALSE;
    case WM_PAINT: PaintSubjectTextDlg(dialog); return TRUE;
    // Only Escape is passed back through SHSendBackToFocusWindow; every hotkey is reported as
    // handled.
    case WM_HOTKEY:
        if (HIWORD(lParam) == VK_ESCAPE) SHSendBackToFocusWindow(message, wParam, lParam);
        return TRUE;
    case WM_DESTROY: SetTitleText(GetParent(dialog), nullptr); return FALSE;
    }
    return FALSE;
}

// If the incoming text equals IDS_NO_SUBJECT it is cleared, so the line opens empty. Returns 1
// only on Done, and g_TextInOut then holds the edited line.
int SubjectTextDlg(HWND owner, int fieldKind) {
    const bool location = fieldKind == kLocationRowKind;
    g_Pick.mode = location ? PickMode::LocTexts : PickMode::UserTexts;
    g_Pick.list = location ? &g_LocTextList : &g_UserTextList;
    if (g_TextInOut == LoadResStr(IDS_NO_SUBJECT)) g_TextInOut.clear();
    const INT_PTR result =
        DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SUBJECT_TEXT), owner, SubjectTextDlgProc, 0);
    return result == IDM_DLG_DONE ? 1 : 0;
}
