// New, edit, copy and delete of contacts, and the program's own contact dialog.
#include "editors/cts_editor.h"

#include <array>
#include <iterator>

#include "calendar/agenda_switch.h"
#include "calendar/agenda_view.h"
#include "calendar/pending_view.h"
#include "core/app_settings.h"
#include "core/cat_loading.h"
#include "core/cat_record.h"
#include "core/cts_loading.h"
#include "core/cts_name_index.h"
#include "core/cts_record.h"
#include "core/cur_item.h"
#include "core/frame_state.h"
#include "core/item_edit.h"
#include "core/pim_state.h"
#include "core/poom_session.h"
#include "core/show_message.h"
#include "core/store_full.h"
#include "core/text_util.h"
#include "core/view_id.h"
#include "editors/cat_picker.h"
#include "editors/cts_form_layout.h"
#include "editors/editor_state.h"
#include "editors/item_commands.h"
#include "editors/new_category.h"
#include "editors/res_text.h"
#include "lists/cts_grid.h"
#include "lists/cts_list.h"
#include "lists/cts_recent.h"
#include "lists/cts_view.h"
#include "lists/list_commands.h"
#include "platform/commctrl.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/user.h"
#include "projects/prj_tree_items.h"
#include "projects/prj_view.h"
#include "resources/resource.h"
#include "ui/agenda_services.h"
#include "ui/dialog_conventions.h"
#include "ui/frame_calls.h"
#include "ui/offscreen.h"
#include "ui/outline_list.h"
#include "ui/subclass.h"
#include "ui/view_focus.h"

namespace {

constexpr int kFieldChars = 4096;  // 4095 characters and the terminator
constexpr int kNotesChars = 1000;
// The item kind handed to StartItemEditThread for the device editor.
constexpr LONG kKindContact = kItemContact;

// Preview origins of the contact preview.
constexpr LONG kOriginDay = 1;
constexpr LONG kOriginDates = 2;
constexpr LONG kOriginContacts = 3;
constexpr LONG kOriginOutside = 4;
// Compared against GetPreviewOrigin in ShowViewAfterCtsDelete. An origin not listed here leaves
// the view as it is.
constexpr LONG kOriginProjects = 7;

// Links a control id to the IContact getter and setter. FillCtsDlg and PutChangedFields loop over
// the table, so entry i is also texts[i] in CtsDlgFields.
struct CtsTextField {
    int id;
    HRESULT (IContact::*get)(BSTR*);
    HRESULT (IContact::*put)(LPCWSTR);
};

// First and last name, the three phones, e-mail, web page and company, in the order they are saved.
constexpr CtsTextField kCtsTextFields[] = {
    {IDC_CTS_FIRST_NAME, &IContact::get_FirstName, &IContact::put_FirstName},
    {IDC_CTS_LAST_NAME, &IContact::get_LastName, &IContact::put_LastName},
    {IDC_CTS_MOBILE, &IContact::get_MobileTelephoneNumber, &IContact::put_MobileTelephoneNumber},
    {IDC_CTS_HOME_PHONE, &IContact::get_HomeTelephoneNumber, &IContact::put_HomeTelephoneNumber},
    {IDC_CTS_WORK_PHONE, &IContact::get_BusinessTelephoneNumber, &IContact::put_BusinessTelephoneNumber},
    {IDC_CTS_EMAIL, &IContact::get_Email1Address, &IContact::put_Email1Address},
    {IDC_CTS_WEB_PAGE, &IContact::get_WebPage, &IContact::put_WebPage},
    {IDC_CTS_COMPANY, &IContact::get_CompanyName, &IContact::put_CompanyName},
};

struct CtsDateField {
    int id;
    HRESULT (IContact::*get)(DATE*);
    HRESULT (IContact::*put)(DATE);
};

// Entry i is dates[i] in CtsDlgFields. A picker with no date stands for POOM_NO_DATE.
constexpr CtsDateField kCtsDateFields[] = {
    {IDC_CTS_BIRTHDAY, &IContact::get_Birthday, &IContact::put_Birthday},
    {IDC_CTS_ANNIVERSARY, &IContact::get_Anniversary, &IContact::put_Anniversary},
};

// From kOsMajor5 onward, contacts are created and edited in the device's own editor; on older
// systems the program's dialog is used.
bool UsesDeviceEditor() { return GetOsMajorVersion() >= kOsMajor5; }

// Redraws the agenda window when it exists and the Dates view is current, and the main window
// otherwise.
void RedrawViewOrMain() { RedrawNow(g_Agenda.wnd && ViewId == kViewDates ? g_Agenda.wnd : g_Frame.mainWnd); }

// Starts the edit thread on the contact and shows the device's editor for it.
void DisplayInDeviceEditor(IContact* contact, LONG oid) {
    // The device editor is shown even when the edit thread fails to start, after the message box.
    if (!StartItemEditThread(g_Frame.mainWnd, kKindContact, oid))
        MessageBoxW(nullptr, u"Error: Edit Thread Failed.", u"", MB_ICONEXCLAMATION);
    contact->Display();
}

// The day a date picker holds, or none.
struct PickedDay {
    // set is false when the picker holds no date. Year, month and day stay 0 in that case, so the
    // defaulted == treats two empty pickers as equal.
    bool set = false;
    WORD year = 0;
    WORD month = 0;
    WORD day = 0;
    bool operator==(const PickedDay&) const = default;
};

// What the dialog shows of a contact, as its controls hold it.
struct CtsDlgFields {
    std::array<std::u16string, std::size(kCtsTextFields)> texts;
    std::array<PickedDay, std::size(kCtsDateFields)> dates;
    std::u16string notes;
    std::u16string ticked;  // the ticked rows' names, each followed by ","
    // The defaulted equality is how ItemEdit tells whether anything was changed since the dialog
    // opened.
    bool operator==(const CtsDlgFields&) const = default;
};

// The one contact dialog that is open: what the contact held when it opened, and its categories that
// no row of the list names, which the dialog cannot show and so keeps.
struct CtsDlgState {
    // BeginNew resets this for every dialog. An edit then calls Begin with the filled controls.
    // Opened() returns null for a new contact, which makes PutChangedFields write every field.
    ItemEdit<CtsDlgFields> edit;
    std::u16string unshownCats;  // each followed by ","
    // The contact an edit opened: Done saves it whatever a change notice did to the selection.
    LONG oid = kNoId;
};
CtsDlgState g_CtsDlg;

PickedDay ReadPickedDay(HWND picker) {
    SYSTEMTIME time{};
    // Anything other than GDT_VALID, including an empty picker, reads as an unset day.
    if (DateTime_GetSystemtime(picker, &time) != GDT_VALID) return {};
    return {true, time.wYear, time.wMonth, time.wDay};
}

// Ticks the rows the contact's categories name and keeps the names no row bears.
void SelectCatRows(HWND dialog, const std::u16string& text) {
    const HWND list = GetDlgItem(dialog, IDC_ITEM_CATEGORIES);
    CatListBoxCats cats = SplitCatsForListBox(text);
    // Each row is selected singly in the multi-select box. This relies on row i being category i,
    // because InitCtsDlgPickers adds names in g_CatList order.
    for (const int row : cats.rows) SendMessageW(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(row, row));
    g_CtsDlg.unshownCats = std::move(cats.unshown);
}

// Used both for the snapshot taken at open and for the state at save, so equal results mean the
// user changed nothing.
CtsDlgFields ReadCtsDlg(HWND dialog) {
    CtsDlgFields fields;
    for (std::size_t i = 0; i < std::size(kCtsTextFields); ++i)
        fields.texts[i] = DlgItemText(dialog, kCtsTextFields[i].id, kFieldChars);
    for (std::size_t i = 0; i < std::size(kCtsDateFields); ++i)
        fields.dates[i] = ReadPickedDay(GetDlgItem(dialog, kCtsDateFields[i].id));
    fields.notes = DlgItemText(dialog, IDC_ITEM_NOTES, kNotesChars);
    fields.ticked = TickedCatsText(GetDlgItem(dialog, IDC_ITEM_CATEGORIES));
    return fields;
}

// Writes what the user changed into the contact (every field of a new one); false when nothing was.
bool PutChangedFields(HWND dialog, IContact* contact) {
    const CtsDlgFields now = ReadCtsDlg(dialog);
    const ItemEdit<CtsDlgFields>& edit = g_CtsDlg.edit;
    // If nothing changed, nothing is put and the caller skips Save.
    if (!edit.AnyChanged(now)) return false;
    const CtsDlgFields* was = edit.Opened();
    for (std::size_t i = 0; i < std::size(kCtsTextFields); ++i)
        if (!was || was->texts[i] != now.texts[i]) (contact->*kCtsTextFields[i].put)(now.texts[i].c_str());
    for (std::size_t i = 0; i < std::size(kCtsDateFields); ++i) {
        if (was && was->dates[i] == now.dates[i]) continue;
        const PickedDay& day = now.dates[i];
        // An empty picker writes POOM_NO_DATE, which clears that date on the contact.
        const DATE value = day.set ? DateRecToPoom(GetPoomApp(), DateRec(day.year, day.month, day.day)) : POOM_NO_DATE;
        (contact->*kCtsDateFields[i].put)(value);
    }
    if (edit.Changed(now, &CtsDlgFields::notes)) contact->put_Body(now.notes.c_str());
    if (edit.Changed(now, &CtsDlgFields::ticked))
        contact->put_Categories(CatsWithUnshown(g_CtsDlg.unshownCats, now.ticked).c_str());
    return true;
}

INT_PTR OnCtsDlgInit(HWND dialog, bool edit) {
    // If the menu bar fails, the dialog ends before it is pushed as open or filled.
    if (!InitDlgMenuBar(dialog, IDM_TSK_FORM_BAR, BackKey::kOverride)) {
        EndDialog(dialog, kDlgFailed);
        return TRUE;
    }
    PushOpenDlg(dialog);
    SetTitleText(dialog, LoadResStr(edit ? IDS_EDIT_CONTACT : IDS_NEW_CONTACT, kEditorTitleChars).c_str());
    // Must come before FillCtsDlgByOid. It resets g_CtsDlg and calls BeginNew, which would wipe
    // the snapshot that filling records.
    InitCtsDlgPickers(dialog);
    if (edit) FillCtsDlgByOid(dialog);
    InitCtsFormLayout(dialog);
    return TRUE;
}

INT_PTR OnCtsDlgCommand(HWND dialog, int id, int code, bool edit) {
    switch (id) {
    case IDC_NEW_CATEGORY:
        // Only a click opens the New Category prompt; other notifications from the button are not
        // handled.
        if (code != BN_CLICKED) return FALSE;
        NewCatCmd(dialog);
        return TRUE;
    case IDOK:
    case IDM_DLG_DONE:
        // A save the store refused keeps the dialog open with what was typed.
        if (!(edit ? SaveCtsDlgPOOM(dialog) : CreateCtsFromDlg(dialog))) return TRUE;
        // Applied only after the save succeeded, and also on Cancel, so the view change waits
        // until the dialog is closing.
        ApplyPendingViewChange();
        EndDialog(dialog, kDlgAccept);
        return TRUE;
    case IDCANCEL:
    case IDM_DLG_CANCEL:
        ApplyPendingViewChange();
        EndDialog(dialog, id);
        return TRUE;
    }
    return FALSE;
}

// New and edit share one procedure; edit only picks the title, whether to fill, and which save to
// use on Done.
INT_PTR CtsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool edit) {
    switch (message) {
    case WM_INITDIALOG: return OnCtsDlgInit(dialog, edit);
    case WM_COMMAND:
        return OnCtsDlgCommand(dialog, LOWORD(wParam), HIWORD(wParam), edit);
    case WM_SIZE: OnCtsFormSize(dialog); return FALSE;
    case WM_HOTKEY:
        // Hotkeys other than Escape are returned as unhandled.
        if (HIWORD(lParam) != VK_ESCAPE) return FALSE;
        SHSendBackToFocusWindow(message, wParam, lParam);
        return TRUE;
    case WM_DESTROY:
        // Pairs with PushOpenDlg in OnCtsDlgInit.
        PopOpenDlg(dialog);
        SetTitleText(GetParent(dialog), nullptr);
        return FALSE;
    }
    return FALSE;
}

// Brings the current view into line with the deletion. In a contact preview, the view to return to
// depends on where the preview was opened from.
void ShowViewAfterCtsDelete(LONG oid) {
    switch (ViewId) {
    case kViewContactPreview:
        switch (GetPreviewOrigin()) {
        case kOriginDates:
        case kOriginOutside: GoBackView(); break;
        case kOriginDay: ShowDayView(); break;
        case kOriginContacts: ShowContactsView(); break;
        case kOriginProjects: ShowProjectsView(); break;
        default: break;
        }
        break;
    case kViewContacts: {
        RemoveCtsRows(oid);
        // In icon mode the contact grid's buffer is released and the main window is redrawn at
        // once, so the removed contact is not painted.
        if (g_Settings.ctsIcon) {
            ReleaseContactGridBuffer();
            RedrawNow(g_Frame.mainWnd);
        }
        FocusCurrentView();
        break;
    }
    case kViewDay:
        ResetSelection();
        ShowDayView();
        break;
    case kViewDates:
        ResetSelection();
        RedrawViewOrMain();
        break;
    default: break;
    }
}

// Returns true straight away when confirmation is off. A contact with no slot in g_CtsList returns
// false without asking, and so does No, which also puts focus back on the view.
bool ConfirmCtsDelete() {
    if (!g_Settings.confirmDel) return true;
    const int slot = IdIndexGet(g_CurItem.oid, g_CtsIdIndex);
    if (slot < 0 || slot >= g_CtsList.Size()) return false;
    const std::u16string name = GetCtsDisplayName(g_CtsList[slot], g_Settings.firstLast);
    const std::u16string text = platform::FormatW(LoadResStr(IDS_CONFIRM_DELETE_CONTACT_FMT).c_str(), name.c_str());
    if (ShowMessage(g_Frame.mainWnd, text.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES) return true;
    FocusCurrentView();
    return false;
}

}  // namespace

INT_PTR CALLBACK NewCtsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CtsDlgProc(dialog, message, wParam, lParam, false);
}

INT_PTR CALLBACK EditCtsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CtsDlgProc(dialog, message, wParam, lParam, true);
}

// On the device path the new item is shown with kNoId as its oid. The program's dialog path
// creates it when Done is pressed.
void NewContactCmd() {
    if (!UsesDeviceEditor()) {
        RunProgramDialog(IDD_CTS_FORM, g_Frame.mainWnd, NewCtsDlgProc);
        return;
    }
    IPOutlookApp* app = GetPoomApp();
    PoomPtr<IDispatch> item;
    if (!app || FAILED(app->CreateItem(olContactItem, item.Out()))) return;
    const PoomPtr<IContact> contact = QueryPoom<IContact>(item.Get(), IID_IContact);
    if (contact) DisplayInDeviceEditor(contact.Get(), kNoId);
}

void EditContactCmd() {
    if (UsesDeviceEditor()) EditItemThreadStart();
    else RunProgramDialog(IDD_CTS_FORM, g_Frame.mainWnd, EditCtsDlgProc);
}

// Does nothing without a current item. Focus returns to the view whether or not the contact was
// found.
void EditItemThreadStart() {
    if (g_CurItem.oid == kNoId) return;
    if (const PoomPtr<IContact> contact = GetPoomItem<IContact>(GetPoomApp(), g_CurItem.oid, IID_IContact))
        DisplayInDeviceEditor(contact.Get(), g_CurItem.oid);
    FocusCurrentView();
}

void InitCtsDlgPickers(HWND dialog) {
    for (const CtsDateField& field : kCtsDateFields) {
        const HWND picker = GetDlgItem(dialog, field.id);
        (void)DateTime_SetSystemtime(picker, GDT_NONE, nullptr);
        SubclassControl(picker, KeypadField::kYes, DateMenu::kNo);
    }
    for (const CatRecord& cat : g_CatList)
        SendDlgItemMessageW(dialog, IDC_ITEM_CATEGORIES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cat.name.c_str()));
    // Resets the state for a new contact. An edit replaces the snapshot afterwards in FillCtsDlg.
    g_CtsDlg.edit.BeginNew();
    g_CtsDlg.unshownCats.clear();
    g_CtsDlg.oid = kNoId;
}

void FillCtsDlgByOid(HWND dialog) {
    // The oid is stored even when it is kNoId, and in that case SaveCtsDlgPOOM writes nothing.
    g_CtsDlg.oid = g_CurItem.oid;
    if (g_CurItem.oid == kNoId) return;
    if (const PoomPtr<IContact> contact = GetPoomItem<IContact>(GetPoomApp(), g_CurItem.oid, IID_IContact))
        FillCtsDlg(dialog, contact.Get());
}

void FillCtsDlg(HWND dialog, IContact* contact) {
    for (const CtsTextField& field : kCtsTextFields) {
        BSTR text = nullptr;
        (contact->*field.get)(&text);
        SetDlgItemTextW(dialog, field.id, TakeBstr(text).c_str());
    }
    BSTR notes = nullptr;
    contact->get_Body(&notes);
    SetDlgItemTextW(dialog, IDC_ITEM_NOTES, TakeBstr(notes).c_str());
    for (const CtsDateField& field : kCtsDateFields) {
        DATE value = POOM_NO_DATE;
        (contact->*field.get)(&value);
        DateRec date;
        // A date that cannot be converted is skipped, leaving the picker empty.
        if (!PoomDateToDateRec(GetPoomApp(), value, date)) continue;
        SYSTEMTIME time = date;
        (void)DateTime_SetSystemtime(GetDlgItem(dialog, field.id), GDT_VALID, &time);
    }
    BSTR cats = nullptr;
    // The category selection and unshown names are set only when reading them succeeds.
    if (SUCCEEDED(contact->get_Categories(&cats))) SelectCatRows(dialog, TakeBstr(cats));
    // Taken last, from the controls themselves, so the baseline is what the dialog shows and not
    // the raw contact values.
    g_CtsDlg.edit.Begin(ReadCtsDlg(dialog));
}

bool SaveContactFromDialog(HWND dialog, IContact* contact) {
    if (!contact) {
        ShowMessage(dialog, u"Error: Contact Null Error(SCD).", MB_ICONEXCLAMATION);
        return false;
    }
    // An unchanged contact counts as saved without calling Save.
    if (!PutChangedFields(dialog, contact)) return true;
    const HRESULT saved = contact->Save();
    // Any result other than S_OK counts as refused, and SaveRefusedText builds the message from
    // the result code.
    if (saved != S_OK) {
        const std::u16string text = SaveRefusedText(
            saved, olContactItem, platform::FormatW(u"Error: Contact Save(SCD) - Failed(%d)", static_cast<int>(saved)));
        ShowMessage(dialog, text.c_str(), MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CreateCtsFromDlg(HWND dialog) {
    IPOutlookApp* app = GetPoomApp();
    PoomPtr<IDispatch> item;
    if (!app || FAILED(app->CreateItem(olContactItem, item.Out())) || !item) {
        ShowMessage(dialog, u"Error: Contact Creation Failed(NC).", MB_ICONEXCLAMATION);
        return false;
    }
    LONG oid = kNoId;
    {
        const PoomPtr<IContact> contact = QueryPoom<IContact>(item.Get(), IID_IContact);
        // Marked as the program's own change before saving; the mark is taken back if the save
        // fails.
        g_ChangeMarks.ownChange = 1;
        if (!SaveContactFromDialog(dialog, contact.Get())) {
            g_ChangeMarks.ownChange = 0;
            return false;
        }
        // The oid is read after the save; if it cannot be read, kNoId is used for the reloads.
        if (!contact || FAILED(contact->get_Oid(&oid))) oid = kNoId;
    }
    ReloadCtsByOid(oid);
    if (ViewId == kViewContacts) ReLoadCts(true);
    // The project tree is told about the new contact only when g_PrjTreeUpdateFlag is set, and the
    // flag is cleared afterwards.
    if (g_PrjTreeUpdateFlag) {
        PrjTreeCtsSaved(oid);
        g_PrjTreeUpdateFlag = 0;
    }
    return true;
}

bool SaveCtsDlgPOOM(HWND dialog) {
    // Uses the oid stored when the dialog opened, not g_CurItem, so a selection change while the
    // dialog is open does not redirect the save.
    const LONG oid = g_CtsDlg.oid;
    // A contact left as it was is neither written nor reloaded.
    if (oid == kNoId || !g_CtsDlg.edit.AnyChanged(ReadCtsDlg(dialog))) return true;
    {
        const PoomPtr<IContact> contact = GetPoomItem<IContact>(GetPoomApp(), oid, IID_IContact);
        g_ChangeMarks.ownChange = 1;
        if (!SaveContactFromDialog(dialog, contact.Get())) {
            g_ChangeMarks.ownChange = 0;
            return false;
        }
    }
    // The old entries are removed before the contact is reloaded from the store.
    RemoveCtsFromLists(oid, 1);
    ReloadCtsByOid(oid);
    if (ViewId == kViewContacts) ReLoadCts(true);
    return true;
}

void CopyContactCmd() {
    // Syncs the schedule selection first so that g_CurItem is current; only a contact can be
    // copied.
    SyncSchedSel();
    if (g_CurItem.oid == kNoId || g_CurItem.kind != kItemContact) return;
    LONG copyOid = kNoId;
    {
        const PoomPtr<IContact> contact = GetPoomItem<IContact>(GetPoomApp(), g_CurItem.oid, IID_IContact);
        if (!contact) return;
        PoomPtr<IContact> copy;
        // A failed copy leaves copy null, and the command ends without marking a change.
        // ShowWhenStoreFull receives the HRESULT of Copy.
        ShowWhenStoreFull(contact->Copy(copy.Out()), olContactItem, g_Frame.mainWnd);
        if (!copy) return;
        g_ChangeMarks.ownChange = 1;
        copy->get_Oid(&copyOid);
    }
    ReloadCtsByOid(copyOid);
    if (ViewId == kViewContacts) {
        ReLoadCts(true);
        // The copy is selected in the contact list and scrolled into view.
        OutlineSelectById(g_CtsListWnd, g_CtsRows, copyOid, ScrollTo::kYes, RowRules::kItemLists);
    }
    FreeBackBuffers();
    RedrawViewOrMain();
}

void CopyCurrentCts() { CopyContactCmd(); }

int DeleteContact() {
    SyncSchedSel();
    // Returns 1 only when the store deleted the contact; otherwise it returns 0 and leaves every
    // list as it was.
    if (g_CurItem.oid == kNoId || g_CurItem.kind != kItemContact) return 0;
    if (!ConfirmCtsDelete()) return 0;
    const LONG oid = g_CurItem.oid;
    // The contact leaves memory, links and indexes only when the store let it go.
    const PoomPtr<IContact> contact = GetPoomItem<IContact>(GetPoomApp(), oid, IID_IContact);
    g_ChangeMarks.ownChange = 1;
    if (!contact || FAILED(contact->Delete())) {
        g_ChangeMarks.ownChange = 0;
        ShowMessage(g_Frame.mainWnd, kItemNotDeletedText, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // The links file is saved only when links were actually removed.
    if (RemoveItemLinks(oid)) SaveLinkInfoFile();
    RemoveCtsFromLists(oid, 0);
    RemoveCtsViewPairs(oid);
    // Runs last, once the contact is out of the lists and pairs.
    ShowViewAfterCtsDelete(oid);
    return 1;
}

void DeleteCtsCmd() { DeleteContact(); }
