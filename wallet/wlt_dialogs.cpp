// The wallet file dialog, the password prompt, the item dialog and the fields dialog. Every dialog
// stands on the open-dialog stack while it is up, so that the lock can close it as cancelled.
#include "wallet/wlt_dialogs.h"

#include <string>
#include <vector>

#include "core/app_settings.h"
#include "core/cat_record.h"
#include "core/frame_state.h"
#include "core/item_edit.h"
#include "core/screen_class.h"
#include "core/secure_wipe.h"
#include "core/show_message.h"
#include "core/text_util.h"
#include "core/view_id.h"
#include "editors/cat_picker.h"
#include "platform/commctrl.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/time.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/dlg_relayout.h"
#include "ui/file_picker.h"
#include "ui/main_state.h"
#include "ui/subclass.h"
#include "ui/text_prompt.h"
#include "ui/view_focus.h"
#include "ui/view_windows.h"
#include "wallet/wlt_dialog_checks.h"
#include "wallet/wlt_dlg_common.h"
#include "wallet/wlt_file.h"
#include "wallet/wlt_item.h"
#include "wallet/wlt_list_forms.h"
#include "wallet/wlt_lock.h"
#include "wallet/wlt_settings.h"
#include "wallet/wlt_tree.h"
#include "wallet/wlt_view.h"

namespace {

// The question the password prompt shows; PromptWltPassword passes it to the shared text prompt.
constexpr const WCHAR* kWltPasswordPrompt = u"Enter Password:";
constexpr const WCHAR* kWltFileDlgTitle = u"Wallet File";
constexpr const WCHAR* kGenerateTitle = u"Generate Password";
constexpr const WCHAR* kGeneratedNotice =
    u"Your wallet file's password will be set to '%s', be sure to record or memorize this password in "
    u"order to access your file later.";
// Navy text for the folder label, drawn over the stock white brush by OnFileDlgColour.
constexpr COLORREF kFolderColour = RGB(0, 0, 128);
constexpr int kTextChars = 4096;  // the dialogs take at most 4095 characters of a box
// Shown in place of each character of a secret field's box in the form-style fields dialog.
constexpr WCHAR kMaskChar = u'*';

// Each dialog's portrait layout and its layout for landscape QVGA-class screens.
struct WltLayoutPair {
    int portrait;
    int landscape;
};
constexpr WltLayoutPair kWltFileLayouts{IDD_WLT_FILE, IDD_WLT_FILE_LS};
constexpr WltLayoutPair kWltItemLayouts{IDD_WLT_ITEM, IDD_WLT_ITEM_LS};
constexpr WltLayoutPair kWltFieldsLayouts{IDD_WLT_FIELDS, IDD_WLT_FIELDS_LS};

// Only landscape QVGA-class screens get the landscape template; a turned VGA screen and any
// portrait screen use the portrait one.
int WltLayout(const WltLayoutPair& pair) {
    const bool landscapeQvga = IsLandscapeScreen() && !IsVgaScreen();
    return landscapeQvga ? pair.landscape : pair.portrait;
}

// After a turn of the screen the dialog takes the layout it would open with now; `shown` is the one
// it has. False when that is the layout already shown.
bool FollowWltLayout(HWND dialog, const WltLayoutPair& pair, int& shown) {
    // Example: shown holds the portrait id and the screen turns to landscape QVGA, so fits is the
    // landscape id, shown takes it and the dialog is relaid; a later WM_SIZE with no turn finds
    // them equal and does nothing.
    const int fits = WltLayout(pair);
    if (fits == shown) return false;
    shown = fits;
    RelayoutDlgForOrientation(dialog, static_cast<UINT>(fits));
    return true;
}

// State each dialog reads while it is up; the Run functions set the mode and layout before
// DialogBoxParamW, so WM_INITDIALOG and WM_SIZE find them already set.
struct WltDialogs {
    WltFileDlgMode fileMode = WltFileDlgMode::New;
    WltItemDlgMode itemMode = WltItemDlgMode::New;
    // What the item held when its dialog opened; its categories that no row names, kept.
    ItemEdit<WltItemInfo> itemEdit;
    std::u16string unshownCats;
    // Set by RunWltFieldsDlg; only StoredItem takes an opening snapshot in InitWltFieldsDlg.
    WltFieldsFor fieldsFor = WltFieldsFor::StoredItem;
    // Holds a WltFieldValues snapshot, so the opening values, secrets among them, live here until
    // ForgetWltFieldsDlg resets it on WM_DESTROY.
    ItemEdit<WltFieldValues> fieldsEdit;
    std::u16string pickedFolder;  // the file dialog's folder while it is up
    HBRUSH folderBrush = nullptr;
    // The layout each form-style dialog shows.
    int fileLayout = 0;
    int itemLayout = 0;
    int fieldsLayout = 0;
};
WltDialogs g_WltDlgs;

// Reads at most kTextChars - 1 characters, so a longer box text comes back cut; the buffer is
// zeroed, so a failed read gives an empty string.
std::u16string DlgText(HWND dialog, int id) {
    WCHAR text[kTextChars] = {};
    GetDlgItemTextW(dialog, id, text, kTextChars);
    return text;
}

// Only a full check counts; an indeterminate box reads as unchecked.
bool IsChecked(HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// ---- The password generator

void OnGenerateOk(HWND dialog) {
    // With nothing generated yet, OK does nothing and the dialog stays open;
    // RunGeneratePasswordDlg clears the password before opening, so the generate button must be
    // pressed first.
    if (g_GeneratedPassword.empty()) return;
    WCHAR notice[kTextChars] = {};
    // The buffer is zeroed and at most kTextChars - 1 characters are written, so the notice stays
    // terminated even when _snwprintf cuts it.
    _snwprintf(notice, kTextChars - 1, kGeneratedNotice, g_GeneratedPassword.c_str());
    ShowMessage(dialog, notice, MB_OK | MB_ICONEXCLAMATION);
    CloseWltDialog(dialog, kWltDlgOk);
}

INT_PTR CALLBACK GeneratePasswordDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // When the bar cannot be made the dialog has already ended with -1; TRUE only finishes the
        // message.
        if (!OpenWltDialog(dialog, IDM_WLT_GENERATE_BAR)) return TRUE;
        SetTitleText(dialog, kGenerateTitle);
        return TRUE;
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        // Every command, cancel included, is reported as activity before it is handled.
        TouchWltActivity();
        if (id == IDC_WLT_NEW_PASSWORD) GeneratePassword(dialog);
        else if (IsWltOkCommand(id)) OnGenerateOk(dialog);
        else if (IsWltCancelCommand(id)) CloseWltDialog(dialog, id);
        return TRUE;
    }
    }
    // Messages not handled above, such as the lock's end and the Back key, go to the shared
    // handler; whatever it does not take returns FALSE for default handling.
    return OnWltDlgShared(dialog, message, wParam, lParam) ? TRUE : FALSE;
}

// ---- The wallet file dialog

void ShowPickedFolder(HWND dialog) { SetDlgItemTextW(dialog, IDC_WLT_FOLDER, g_WltDlgs.pickedFolder.c_str()); }

void InitWltFileDlg(HWND dialog) {
    SetTitleText(dialog, kWltFileDlgTitle);
    // The folder is copied, so browsing changes only the dialog's copy; g_Wlt.folder changes only
    // when a new file is accepted.
    g_WltDlgs.pickedFolder = g_Wlt.folder;
    ShowPickedFolder(dialog);
    // Changing the password keeps the file: its name is read-only, browsing is off, the Secure box
    // shows the current setting and focus goes straight to the password box.
    if (g_WltDlgs.fileMode == WltFileDlgMode::ChangePassword) {
        SetDlgItemTextW(dialog, IDC_WLT_FILE_NAME, GetWltFileTitle().c_str());
        SendDlgItemMessageW(dialog, IDC_WLT_FILE_NAME, EM_SETREADONLY, TRUE, 0);
        EnableWindow(GetDlgItem(dialog, IDC_WLT_BROWSE), FALSE);
        SendDlgItemMessageW(dialog, IDC_WLT_SECURE, BM_SETCHECK, g_Wlt.secured ? BST_CHECKED : 0, 0);
        SetFocus(GetDlgItem(dialog, IDC_WLT_PASSWORD));
    } else {
        // A new file starts with Secure ticked.
        SendDlgItemMessageW(dialog, IDC_WLT_SECURE, BM_SETCHECK, BST_CHECKED, 0);
    }
}

void ChooseWltFolder(HWND dialog) {
    std::u16string start = g_WltDlgs.pickedFolder;
    if (!start.empty() && start.back() == u'\\') start.pop_back();
    g_FilePicker.chosenPath = start;
    // A cancelled picker or an empty choice leaves the folder as it was.
    if (!ShowFilePickerDlg(dialog, kPickFolder) || g_FilePicker.chosenPath.empty()) return;
    g_WltDlgs.pickedFolder = g_FilePicker.chosenPath + u"\\";
    ShowPickedFolder(dialog);
}

// Order matters: the shared checks refuse bad input first, then a short-password warning may be
// declined, and only after both is any wallet state changed.
void ValidateWltFileDlg(HWND dialog) {
    WltFileInput input;
    input.newFile = g_WltDlgs.fileMode == WltFileDlgMode::New;
    input.name = DlgText(dialog, IDC_WLT_FILE_NAME);
    input.password = DlgText(dialog, IDC_WLT_PASSWORD);
    input.confirm = DlgText(dialog, IDC_WLT_CONFIRM);
    input.secure = IsChecked(dialog, IDC_WLT_SECURE);
    // Existence is checked only for a new file, against the same folder and trimmed name the path
    // is built from below.
    input.fileExists = input.newFile && FileExists(g_WltDlgs.pickedFolder + TrimSpaces(input.name) + kWltExtension);
    if (const auto refusal = CheckWltFileInput(input)) {
        RefuseWltInput(dialog, *refusal);
        return;
    }
    // The length warning is asked only for a secured file; any answer but Yes returns to the
    // password box with nothing stored.
    if (const auto warning = input.secure ? WltPasswordLengthWarning(input.password) : std::nullopt;
        warning && ShowMessage(dialog, warning->c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        SetFocus(GetDlgItem(dialog, IDC_WLT_PASSWORD));
        return;
    }
    g_Wlt.secured = input.secure ? 1 : 0;
    // Only a new file moves the wallet's folder and path; changing the password keeps the current
    // path.
    if (input.newFile) {
        g_Wlt.folder = g_WltDlgs.pickedFolder;
        g_Wlt.path = g_Wlt.folder + TrimSpaces(input.name) + kWltExtension;
    }
    // An unsecured file stores an empty password, whatever was typed.
    g_Wlt.password = input.secure ? input.password : std::u16string();
    CloseWltDialog(dialog, kWltDlgOk);
}

INT_PTR OnFileDlgColour(HWND dialog, WPARAM wParam, LPARAM lParam) {
    // Only the folder label is coloured; for any other static, FALSE leaves the default colours.
    if (reinterpret_cast<HWND>(lParam) != GetDlgItem(dialog, IDC_WLT_FOLDER)) return FALSE;
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, kFolderColour);
    SetBkMode(dc, TRANSPARENT);
    // A stock brush, so it is never freed after the paint.
    return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
}

// The new layout gives the folder label its template's empty text.
void OnWltFileDlgSize(HWND dialog) {
    // The label is refilled only when the layout really changed.
    if (FollowWltLayout(dialog, kWltFileLayouts, g_WltDlgs.fileLayout)) ShowPickedFolder(dialog);
}

INT_PTR CALLBACK WalletPasswordDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (!OpenWltDialog(dialog, IDM_WLT_FILE_BAR)) return TRUE;
        InitWltFileDlg(dialog);
        // FALSE keeps the focus InitWltFileDlg may have set, instead of letting the dialog manager
        // pick the first control.
        return FALSE;
    case WM_SIZE: OnWltFileDlgSize(dialog); return FALSE;
    case WM_CTLCOLORSTATIC: return OnFileDlgColour(dialog, wParam, lParam);
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        TouchWltActivity();
        if (id == IDC_WLT_BROWSE) ChooseWltFolder(dialog);
        else if (id == IDM_WLT_GENERATE_PASSWORD) {
            // The generator runs over this dialog; only when it ends with OK is its password put
            // into both boxes, so password and confirm match.
            if (RunGeneratePasswordDlg(dialog)) {
                SetDlgItemTextW(dialog, IDC_WLT_PASSWORD, g_GeneratedPassword.c_str());
                SetDlgItemTextW(dialog, IDC_WLT_CONFIRM, g_GeneratedPassword.c_str());
            }
        } else if (IsWltOkCommand(id)) ValidateWltFileDlg(dialog);
        else if (IsWltCancelCommand(id)) CloseWltDialog(dialog, id);
        return TRUE;
    }
    }
    return OnWltDlgShared(dialog, message, wParam, lParam) ? TRUE : FALSE;
}

// ---- The item dialog

int ChosenTemplate(HWND dialog) {
    // CB_ERR (-1) when nothing is chosen, and any index past the templates, both give -1.
    const LRESULT index = SendDlgItemMessageW(dialog, IDC_WLT_TYPE, CB_GETCURSEL, 0, 0);
    return index >= 0 && index < g_Wlt.templates.Size() ? static_cast<int>(index) : -1;
}

void SelectIconPosition(HWND dialog, LONG icon) {
    HWND icons = GetDlgItem(dialog, IDC_WLT_ICONS);
    // Icons are numbered from 1 and sit in row icon - 1; 0 or below means no icon, so nothing is
    // selected. Example: icon 5 selects and scrolls to row 4.
    if (icon < 1) return;
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(icons, LVM_SETITEMSTATE, static_cast<WPARAM>(icon - 1), reinterpret_cast<LPARAM>(&state));
    SendMessageW(icons, LVM_ENSUREVISIBLE, static_cast<WPARAM>(icon - 1), FALSE);
}

void SelectWltTemplateIcon(HWND dialog) {
    const int index = ChosenTemplate(dialog);
    if (index >= 0) SelectIconPosition(dialog, g_Wlt.templates[index].icon);
}

void FillIconList(HWND dialog) {
    HWND icons = GetDlgItem(dialog, IDC_WLT_ICONS);
    SendMessageW(icons, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    SendMessageW(icons, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(WltDetailImageList()));
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 1;
    SendMessageW(icons, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    // Images 1 to kWltImageCount - 1 get one row each; image 0 gets none, which is why a row and
    // its icon differ by one.
    for (int image = 1; image < kWltImageCount; ++image) {
        LVITEMW item{};
        item.mask = LVIF_IMAGE | LVIF_TEXT;
        item.iItem = image - 1;
        WCHAR empty[1] = {};
        item.pszText = empty;
        item.iImage = image;
        SendMessageW(icons, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    // The column, inserted one pixel wide, is then sized by the list itself.
    SendMessageW(icons, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER);
}

WltItemInfo ReadWltItemDlg(HWND dialog) {
    WltItemInfo info;
    info.name = DlgText(dialog, IDC_WLT_ITEM_NAME);
    const LRESULT iconRow = SendDlgItemMessageW(dialog, IDC_WLT_ICONS, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                LVNI_SELECTED);
    // No selected row gives -1 and so icon 0, which SaveWltItemDlg passes on to its check as -1.
    info.icon = static_cast<LONG>(iconRow) + 1;
    // Ticked categories are joined with those the list has no row for, so an edit never drops a
    // category the list cannot show.
    info.categories = CatsWithUnshown(g_WltDlgs.unshownCats, TickedCatsText(GetDlgItem(dialog, IDC_WLT_CATEGORIES)));
    return info;
}

void InitWltItemDlg(HWND dialog) {
    SetTitleText(dialog, kWltNewItemTitle);
    SubclassAutoCapsEdit2(GetDlgItem(dialog, IDC_WLT_ITEM_NAME));
    // The combo is filled in template order, so its index is the template index ChosenTemplate
    // returns.
    FillWalletTemplates();
    for (const WltItem& templ : g_Wlt.templates)
        SendDlgItemMessageW(dialog, IDC_WLT_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(templ.type.c_str()));
    FillIconList(dialog);
    const WltItem* edited = g_WltDlgs.itemMode == WltItemDlgMode::Edit ? SelectedWltItem() : nullptr;
    int chosen = 0;
    // Without an edited item the default is template 0, or the last template whose type matches
    // the selected group's name, ignoring case.
    for (int i = 0; i < g_Wlt.templates.Size(); ++i)
        if (platform::CompareNoCase(g_Wlt.templates[i].type, g_Wlt.selGroupName) == 0) chosen = i;
    // An edited item's own template wins, and the type box is disabled below, since an edit stores
    // only name, icon and categories.
    if (edited) chosen = FindWltTemplate(*edited);
    SendDlgItemMessageW(dialog, IDC_WLT_TYPE, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    for (const CatRecord& category : g_CatList)
        SendDlgItemMessageW(dialog, IDC_WLT_CATEGORIES, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(category.name.c_str()));
    // Reset before either mode fills anything, so a new item starts with no kept categories and no
    // snapshot.
    g_WltDlgs.unshownCats.clear();
    g_WltDlgs.itemEdit.BeginNew();
    if (!edited) {
        // A new item takes its template's icon.
        SelectWltTemplateIcon(dialog);
        return;
    }
    CatListBoxCats cats = SplitCatsForListBox(edited->categories);
    for (const int row : cats.rows) SendDlgItemMessageW(dialog, IDC_WLT_CATEGORIES, LB_SETSEL, TRUE, row);
    g_WltDlgs.unshownCats = std::move(cats.unshown);
    EnableWindow(GetDlgItem(dialog, IDC_WLT_TYPE), FALSE);
    SetDlgItemTextW(dialog, IDC_WLT_ITEM_NAME, edited->name.c_str());
    SelectIconPosition(dialog, edited->icon);
    // The snapshot is read from the filled controls, after the unshown categories are kept, so an
    // untouched dialog compares equal to it.
    g_WltDlgs.itemEdit.Begin(ReadWltItemDlg(dialog));
}

void SaveWltItemDlg(HWND dialog) {
    const WltItemInfo now = ReadWltItemDlg(dialog);
    const ItemEdit<WltItemInfo>& edit = g_WltDlgs.itemEdit;
    // An item left as it was is neither checked nor written.
    if (!edit.IsNew() && !edit.AnyChanged(now)) {
        CloseWltDialog(dialog, kWltDlgOk);
        return;
    }
    // The icon is checked as its list row, so no selection reaches the check as -1.
    if (const auto refusal = CheckWltItemInput(now.name, static_cast<int>(now.icon) - 1)) {
        RefuseWltInput(dialog, *refusal);
        return;
    }
    // When storing fails, for instance with no template chosen in new mode, the dialog stays open.
    if (StoreWltItemInfo(g_WltDlgs.itemMode, ChosenTemplate(dialog), edit, now)) CloseWltDialog(dialog, kWltDlgOk);
}

// The chosen icon is scrolled back into the icon list's new rows.
void OnWltItemDlgSize(HWND dialog) {
    // Only after a real layout change is the selected row read back and selected again, which also
    // scrolls it into view.
    if (!FollowWltLayout(dialog, kWltItemLayouts, g_WltDlgs.itemLayout)) return;
    const LRESULT iconRow = SendDlgItemMessageW(dialog, IDC_WLT_ICONS, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                LVNI_SELECTED);
    SelectIconPosition(dialog, static_cast<LONG>(iconRow) + 1);
}

INT_PTR CALLBACK WalletItemDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // The Done/Cancel bar; on failure the dialog has already ended.
        if (!OpenWltDialog(dialog, IDM_DONE_CANCEL_BAR)) return TRUE;
        InitWltItemDlg(dialog);
        return TRUE;
    case WM_SIZE: OnWltItemDlgSize(dialog); return FALSE;
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        TouchWltActivity();
        // Choosing another type moves the icon selection to that template's icon, replacing any
        // icon already picked.
        if (id == IDC_WLT_TYPE && HIWORD(wParam) == CBN_SELCHANGE) SelectWltTemplateIcon(dialog);
        else if (IsWltOkCommand(id)) SaveWltItemDlg(dialog);
        else if (IsWltCancelCommand(id)) CloseWltDialog(dialog, id);
        return TRUE;
    }
    }
    return OnWltDlgShared(dialog, message, wParam, lParam) ? TRUE : FALSE;
}

INT_PTR RunWltItemDlg(HWND owner, WltItemDlgMode mode) {
    // With LISTEDIT on, the list-style dialog runs instead and none of this dialog's state is set.
    if (g_Settings.listEdit) return RunWltItemListDlg(owner, mode);
    g_WltDlgs.itemMode = mode;
    // The layout is recorded as it opens, so the first WM_SIZE finds it shown and does not relay
    // it.
    g_WltDlgs.itemLayout = WltLayout(kWltItemLayouts);
    return DialogBoxParamW(g_Main.instance, MAKEINTRESOURCEW(g_WltDlgs.itemLayout), owner, WalletItemDlgProc, 0);
}

// ---- The fields dialog

WltFieldValues ReadWltFieldsDlg(HWND dialog, const WltItem& item) {
    WltFieldValues now;
    // At most kWltMaxShownFields values are read, one per edit box, in field order; fields past
    // that are not part of the dialog.
    for (int i = 0; i < kWltMaxShownFields && i < item.fields.Size(); ++i)
        now.values.push_back(DlgText(dialog, IDC_WLT_FIRST_EDIT + i));
    return now;
}

void ShowWltFieldLabels(HWND dialog, const WltItem& item) {
    for (int i = 0; i < kWltMaxShownFields && i < item.fields.Size(); ++i)
        SetDlgItemTextW(dialog, IDC_WLT_FIRST_LABEL + i, item.fields[i].label.c_str());
}

void InitWltFieldsDlg(HWND dialog) {
    // Reset before anything else, so with no selected item the dialog opens empty with no
    // snapshot.
    g_WltDlgs.fieldsEdit.BeginNew();
    const WltItem* item = SelectedWltItem();
    if (!item) return;
    SetTitleText(dialog, WltFieldsTitle(*item).c_str());
    ShowWltFieldLabels(dialog, *item);
    for (int i = 0; i < kWltMaxShownFields; ++i) {
        HWND label = GetDlgItem(dialog, IDC_WLT_FIRST_LABEL + i);
        HWND edit = GetDlgItem(dialog, IDC_WLT_FIRST_EDIT + i);
        // Rows past the item's field count are hidden.
        if (i >= item->fields.Size()) {
            ShowWindow(label, SW_HIDE);
            ShowWindow(edit, SW_HIDE);
            continue;
        }
        const WltEntry& field = item->fields[i];
        SetWindowTextW(edit, field.value.c_str());
        // Secrets are masked whenever noMask is off, whether or not the detail view's mask is on.
        if (field.kind == kWltKindSecret && !g_WltSettings.noMask) SendMessageW(edit, EM_SETPASSWORDCHAR, kMaskChar, 0);
        // ES_NUMBER is added to the box's existing style bits.
        if (field.kind == kWltKindDigits)
            SetWindowLongPtrW(edit, GWL_STYLE, GetWindowLongPtrW(edit, GWL_STYLE) | ES_NUMBER);
        if (WltKindTakesKeypadDigits(field.kind)) SubclassControl(edit, KeypadField::kNo, DateMenu::kNo);
        if (WltKindTakesCapitals(field.kind)) SubclassAutoCapsEdit2(edit);
    }
    // Only a stored item gets a snapshot; for a new item StoreWltFieldValues finds no earlier
    // values and copies each one it is given.
    if (g_WltDlgs.fieldsFor == WltFieldsFor::StoredItem) g_WltDlgs.fieldsEdit.Begin(ReadWltFieldsDlg(dialog, *item));
}

// The dialog's copy of the values it opened with, secrets among them, is overwritten when it goes.
void ForgetWltFieldsDlg() { g_WltDlgs.fieldsEdit.BeginNew(); }

void SaveWltFieldsDlg(HWND dialog) {
    const WltItem* item = SelectedWltItem();
    // With no selected item nothing is stored and the dialog stays open.
    if (!item) return;
    // The values read form a temporary whose destructor wipes them once the store returns.
    StoreWltFieldValues(g_WltDlgs.fieldsEdit, ReadWltFieldsDlg(dialog, *item));
    CloseWltDialog(dialog, kWltDlgOk);
}

// The new layout gives the labels their template's empty texts.
void OnWltFieldsDlgSize(HWND dialog) {
    // The labels are refilled only when the layout really changed.
    if (!FollowWltLayout(dialog, kWltFieldsLayouts, g_WltDlgs.fieldsLayout)) return;
    if (const WltItem* item = SelectedWltItem()) ShowWltFieldLabels(dialog, *item);
}

INT_PTR CALLBACK WalletFieldsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (!OpenWltDialog(dialog, IDM_WLT_FIELDS_BAR)) return TRUE;
        InitWltFieldsDlg(dialog);
        return TRUE;
    case WM_SIZE: OnWltFieldsDlgSize(dialog); return FALSE;
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        TouchWltActivity();
        if (id == IDM_WLT_EDIT_ITEM_INFO) {
            // The item dialog opens over this one in edit mode for the same selected item; its
            // result is not used here.
            if (SelectedWltItem()) RunWltItemDlg(dialog, WltItemDlgMode::Edit);
        } else if (IsWltOkCommand(id)) SaveWltFieldsDlg(dialog);
        else if (IsWltCancelCommand(id)) CloseWltDialog(dialog, id);
        return TRUE;
    }
    // break, not return: the shared handler must still see WM_DESTROY to clear the owner's title.
    case WM_DESTROY: ForgetWltFieldsDlg(); break;
    }
    return OnWltDlgShared(dialog, message, wParam, lParam) ? TRUE : FALSE;
}

void RunWltFieldsDlg(WltFieldsFor fieldsFor) {
    TouchWltActivity();
    // Nothing opens without a selected item, in either style.
    if (!SelectedWltItem()) return;
    if (g_Settings.listEdit) {
        RunWltFieldsListDlg(g_Frame.mainWnd, fieldsFor);
        return;
    }
    g_WltDlgs.fieldsFor = fieldsFor;
    g_WltDlgs.fieldsLayout = WltLayout(kWltFieldsLayouts);
    // The result is not used; whatever OK stores is stored inside the dialog.
    DialogBoxParamW(g_Main.instance, MAKEINTRESOURCEW(g_WltDlgs.fieldsLayout), g_Frame.mainWnd, WalletFieldsDlgProc, 0);
}

}  // namespace

void GeneratePassword(HWND dialog) {
    // When no password can be made, the previous generated password and the box stay as they were.
    const auto password = MakeGeneratedPassword(g_WltSettings);
    if (!password) {
        ShowMessage(dialog, kWltNoRandomText, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    g_GeneratedPassword = *password;
    SetDlgItemTextW(dialog, IDC_WLT_GENERATED, g_GeneratedPassword.c_str());
}

bool RunGeneratePasswordDlg(HWND parent) {
    // Cleared first, so OK stays refused until a password is generated in this run.
    g_GeneratedPassword.clear();
    // A failed bar (-1) or a cancel gives false.
    return DialogBoxParamW(g_Main.instance, MAKEINTRESOURCEW(IDD_WLT_GENERATE), parent, GeneratePasswordDlgProc, 0) ==
           kWltDlgOk;
}

void PromptWltPassword() {
    // The old password is wiped before asking; only an accepted, non-empty answer replaces it.
    WipeText(g_Wlt.password);
    WCHAR caption[kTextChars] = {};
    _snwprintf(caption, kTextChars - 1, kWltOpenTitleFormat, GetWltFileTitle().c_str());
    g_PromptText.clear();
    const INT_PTR result = PromptTextOpt(g_Frame.mainWnd, caption, kWltPasswordPrompt, kPromptPassword);
    if (result == kPromptAccepted && !g_PromptText.empty()) g_Wlt.password = g_PromptText;
    // The prompt's text is shared by every prompt: the password must not stay there after use.
    WipeText(g_PromptText);
}

bool RunWalletFileDlg(WltFileDlgMode mode) {
    g_WltDlgs.fileMode = mode;
    g_WltDlgs.fileLayout = WltLayout(kWltFileLayouts);
    return DialogBoxParamW(g_Main.instance, MAKEINTRESOURCEW(g_WltDlgs.fileLayout), g_Frame.mainWnd,
                           WalletPasswordDlgProc, 0) == kWltDlgOk;
}

void NewWalletFile() {
    // Nothing changes unless the file dialog accepted, by which time it has set folder, path,
    // secured and password.
    if (!RunWalletFileDlg(WltFileDlgMode::New)) return;
    // The wallet is emptied: unlocked, no selection, tree nodes deleted, items removed, every
    // reserved number set to -1, then the empty tree is built and the view shown.
    g_Wlt.locked = 0;
    g_Wlt.selection = kWltNoSelection;
    DeleteWltTreeNodes();
    g_Wlt.items.RemoveAll();
    for (LONG& number : g_Wlt.reserved) number = -1;
    FillWalletTree();
    ShowWalletView();
}

void ChangeWalletPassword() {
    // The old values are kept to compare against and to restore if writing fails.
    const LONG secured = g_Wlt.secured;
    const std::u16string password = g_Wlt.password;
    if (!RunWalletFileDlg(WltFileDlgMode::ChangePassword)) return;
    // With neither setting changed, nothing is written.
    if (secured == g_Wlt.secured && password == g_Wlt.password) return;
    if (WriteWalletFile()) return;
    // The file keeps the old password: so must the wallet, or the next open would refuse the new one.
    g_Wlt.secured = secured;
    g_Wlt.password = password;
    ShowMessage(g_Frame.mainWnd, kWltPasswordNotChangedText, MB_OK | MB_ICONEXCLAMATION);
}

void NewWltItem() {
    TouchWltActivity();
    // Called first, so selGroupName is current when InitWltItemDlg preselects the template that
    // matches it.
    GetSelGroupName();
    if (g_Wlt.locked) return;
    // The fields dialog follows only an item dialog that ended with OK; the tree is refilled
    // afterwards whether or not the fields were saved.
    if (RunWltItemDlg(g_Frame.mainWnd, WltItemDlgMode::New) != kWltDlgOk) return;
    RunWltFieldsDlg(WltFieldsFor::NewItem);
    FillWalletTree();
}

void EditWltItem() {
    TouchWltActivity();
    if (SelectedWltItem()) RunWltItemDlg(g_Frame.mainWnd, WltItemDlgMode::Edit);
}

void EditWltItemFields() { RunWltFieldsDlg(WltFieldsFor::StoredItem); }
