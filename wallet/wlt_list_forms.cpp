// The list-style item and fields forms. Each edits copies of its values in a field list of its own,
// stacked over the field list of the form it was opened from, and hands them to the same stores as
// the form-style dialogs on OK, which write only what the user changed; Cancel and the lock's close
// leave everything as it was.
#include "wallet/wlt_list_forms.h"

#include <string>
#include <vector>

#include "core/cat_record.h"
#include "core/item_edit.h"
#include "core/prj_cats.h"
#include "core/secure_wipe.h"
#include "core/show_message.h"
#include "core/text_util.h"
#include "editors/cat_picker.h"
#include "editors/field_list.h"
#include "platform/commctrl.h"
#include "platform/dialogs.h"
#include "platform/owner_draw.h"
#include "platform/text.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/dlg_services.h"
#include "ui/list_view_calls.h"
#include "ui/main_state.h"
#include "ui/text_prompt.h"
#include "ui/view_focus.h"
#include "wallet/wlt_dlg_common.h"
#include "wallet/wlt_item.h"
#include "wallet/wlt_lock.h"
#include "wallet/wlt_settings.h"
#include "wallet/wlt_tree.h"

namespace {

constexpr int kListId = IDC_WLT_FIELD_LIST;
constexpr std::size_t kMaxTextChars = 4095;  // as much as the form-style boxes take

// The row kinds of the fields' kinds; each row kind is the text prompt's mode its editor opens in.
constexpr LONG kDigitsRowKind = kPromptDigits;
constexpr LONG kKeypadRowKind = kPromptKeypad;
constexpr LONG kCapitalsRowKind = kPromptAutoCaps;
constexpr LONG kMaskedRowKind = kFieldSecret;
constexpr LONG kPlainRowKind = kFieldLastShortText;

// The item form's rows, in order.
enum ItemRow { kRowName = 0, kRowType, kRowIcon, kRowCategories };

struct ItemListForm {
    WltItemDlgMode mode = WltItemDlgMode::New;
    std::u16string name;
    LONG type = 0;     // template index
    LONG iconPos = -1;  // icon - 1: the numbered choice counts from 0
    std::u16string categories;     // the plain categories the picker edits, each followed by ","
    // An edited item's categories that the picker leaves out, kept: project categories, and names
    // that no category bears.
    std::u16string prjCategories;
    std::u16string unshownCategories;
    ItemEdit<WltItemInfo> edit;    // what an edited item held when the form opened
    ValSnapArray rows;
};
ItemListForm g_ItemForm;

struct FieldsListForm {
    std::u16string values[kWltMaxShownFields];
    int count = 0;
    WltFieldsFor fieldsFor = WltFieldsFor::StoredItem;
    ItemEdit<WltFieldValues> edit;
    ValSnapArray rows;
};
FieldsListForm g_FieldsForm;

HWND FormList(HWND dialog) { return GetDlgItem(dialog, kListId); }

// The selected row of the field list of the window that opened the form, or -1.
int OwnerSelectedRow(HWND dialog) { return FieldListSelRow(GetDlgItem(GetWindow(dialog, GW_OWNER), kListId)); }

std::u16string Clipped(const std::u16string& text) { return text.substr(0, kMaxTextChars); }

LONG RowKindOfField(LONG fieldKind) {
    if (fieldKind == kWltKindSecret) return g_WltSettings.noMask ? kPlainRowKind : kMaskedRowKind;
    if (WltKindTakesCapitals(fieldKind)) return kCapitalsRowKind;
    if (WltKindTakesKeypadDigits(fieldKind)) return kKeypadRowKind;
    if (fieldKind == kWltKindDigits) return kDigitsRowKind;
    return kPlainRowKind;
}

// Stacks the caller's field list and shows `rows` in this form's list.
void ShowFormRows(HWND dialog, ValSnapArray& rows) {
    FieldListPush(OwnerSelectedRow(dialog));
    InitSettingsList(dialog, kListId, true);
    SetFieldListTable(&rows, kListId);
    FieldListFillView(dialog, kListId, 0);
    SetFocus(FormList(dialog));
}

// Back to the caller's field list; the picture strip goes with the last form.
void LeaveFormRows() {
    FieldListPop();
    if (g_FieldList.depth < 0) FreeFieldIconList();
}

void EndListForm(HWND dialog, INT_PTR result) {
    LeaveFormRows();
    CloseWltDialog(dialog, result);
}

// The lock's close: the sweep that sends it empties the open-dialog stack itself.
void EndListFormByLock(HWND dialog) {
    LeaveFormRows();
    EndDialog(dialog, kWltDlgCancel);
}

void OnMeasureRow(LPARAM lParam) {
    auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (measure.CtlType == ODT_LISTVIEW && measure.CtlID == static_cast<UINT>(kListId)) MeasureFieldRow(measure);
}

// Only while this form's rows are the current table: a form under another one keeps its picture.
void OnDrawRow(HWND dialog, LPARAM lParam, const ValSnapArray& rows) {
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item.CtlType == ODT_LISTVIEW && item.hwndItem == FormList(dialog) && g_FieldList.rows == &rows)
        DrawFieldRow(item);
}

// A refused OK keeps the form open on the row to mend.
void RefuseOnRow(HWND dialog, const WltRefusal& refusal, int row) {
    ShowMessage(dialog, refusal.text, MB_OK | MB_ICONEXCLAMATION);
    LvSelectRow(FormList(dialog), row);
    SetFocus(FormList(dialog));
}

// ---- The item form

void SplitItemCategories(const std::u16string& text) {
    ItemListForm& form = g_ItemForm;
    form.categories.clear();
    form.prjCategories.clear();
    form.unshownCategories.clear();
    ForEachCommaPiece(text, [&form](const std::u16string& name) {
        std::u16string& part = IsPrjCat(name)        ? form.prjCategories
                               : CatNameExists(name) ? form.categories
                                                     : form.unshownCategories;
        part += name + u",";
    });
}

// The item as the form holds it; an icon outside the choices is none.
WltItemInfo ItemFormInfo() {
    const ItemListForm& form = g_ItemForm;
    WltItemInfo info;
    info.name = Clipped(form.name);
    info.icon = form.iconPos >= 0 && form.iconPos < kWltImageCount - 1 ? form.iconPos + 1 : 0;
    info.categories = form.prjCategories + CatsWithUnshown(form.unshownCategories, form.categories);
    return info;
}

void LoadItemForm(WltItemDlgMode mode) {
    FillWalletTemplates();
    ItemListForm& form = g_ItemForm;
    form.mode = mode;
    form.name.clear();
    form.type = 0;
    for (int i = 0; i < g_Wlt.templates.Size(); ++i)
        if (platform::CompareNoCase(g_Wlt.templates[i].type, g_Wlt.selGroupName) == 0) form.type = i;
    SplitItemCategories(u"");
    form.edit.BeginNew();
    const WltItem* edited = mode == WltItemDlgMode::Edit ? SelectedWltItem() : nullptr;
    if (!edited) {
        form.iconPos = g_Wlt.templates[form.type].icon - 1;
        return;
    }
    form.type = 0;
    form.name = edited->name;
    form.iconPos = edited->icon - 1;
    SplitItemCategories(edited->categories);
    form.edit.Begin(ItemFormInfo());
}

void BuildItemRows() {
    ItemListForm& form = g_ItemForm;
    form.rows.RemoveAll();
    ValSnap name;
    ValSnapSet(name, u"Name", kFieldSubject, &form.name, nullptr);
    form.rows.Append(std::move(name));
    // An item keeps the type it was made as, a type no template names too: the row shows it alone.
    const WltItem* edited = form.mode == WltItemDlgMode::Edit ? SelectedWltItem() : nullptr;
    ValSnap type;
    if (edited) type.choices.Append(edited->type);
    else
        for (const WltItem& templ : g_Wlt.templates) type.choices.Append(templ.type);
    type.choiceCount = type.choices.Size();
    ValSnapSet(type, u"Type", kFieldChoice, &form.type, nullptr);
    type.locked = edited ? 1 : 0;
    form.rows.Append(std::move(type));
    ValSnap icon;
    for (int image = 1; image < kWltImageCount; ++image) icon.choices.Append(platform::FormatW(u"%d", image));
    icon.choiceCount = icon.choices.Size();
    ValSnapSet(icon, u"Icon", kFieldNumbered, &form.iconPos, nullptr);
    form.rows.Append(std::move(icon));
    ValSnap categories;
    ValSnapSet(categories, u"Categories:", kFieldCategories, &form.categories, nullptr);
    form.rows.Append(std::move(categories));
}

void InitWltItemList(HWND dialog) {
    SetTitleText(dialog, kWltNewItemTitle);
    BuildItemRows();
    ShowFormRows(dialog, g_ItemForm.rows);
}

void ApplyWltItemList(HWND dialog) {
    CommitChangedSnaps(g_ItemForm.rows);
    const ItemListForm& form = g_ItemForm;
    const WltItemInfo now = ItemFormInfo();
    // An item left as it was is neither checked nor written.
    if (!form.edit.IsNew() && !form.edit.AnyChanged(now)) {
        EndListForm(dialog, kWltDlgOk);
        return;
    }
    if (const auto refusal = CheckWltItemInput(now.name, static_cast<int>(now.icon) - 1)) {
        RefuseOnRow(dialog, *refusal, now.name.empty() ? kRowName : kRowIcon);
        return;
    }
    if (StoreWltItemInfo(form.mode, form.type, form.edit, now)) EndListForm(dialog, kWltDlgOk);
}

void OnItemListCommand(HWND dialog, UINT id) {
    TouchWltActivity();
    if (IsWltOkCommand(id)) ApplyWltItemList(dialog);
    else if (IsWltCancelCommand(id)) EndListForm(dialog, id);
}

INT_PTR CALLBACK WalletListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (OpenWltDialog(dialog, IDM_DONE_CANCEL_BAR)) InitWltItemList(dialog);
        return FALSE;
    case WM_COMMAND: OnItemListCommand(dialog, LOWORD(wParam)); return TRUE;
    case WM_MEASUREITEM: OnMeasureRow(lParam); return FALSE;
    case WM_DRAWITEM: OnDrawRow(dialog, lParam, g_ItemForm.rows); return FALSE;
    case WM_SIZE: FitDlgList(dialog, kListId, 1); return FALSE;
    case kMsgEndDialog: EndListFormByLock(dialog); return TRUE;
    }
    return OnWltDlgShared(dialog, message, wParam, lParam) ? TRUE : FALSE;
}

// ---- The fields form

WltFieldValues FieldsFormValues() {
    WltFieldValues now;
    for (int i = 0; i < g_FieldsForm.count; ++i) now.values.push_back(Clipped(g_FieldsForm.values[i]));
    return now;
}

void BuildFieldRows(const WltItem& item) {
    FieldsListForm& form = g_FieldsForm;
    form.rows.RemoveAll();
    form.count = item.fields.Size() < kWltMaxShownFields ? item.fields.Size() : kWltMaxShownFields;
    for (int i = 0; i < form.count; ++i) {
        const WltEntry& field = item.fields[i];
        form.values[i] = field.value;
        ValSnap row;
        ValSnapSet(row, field.label, RowKindOfField(field.kind), &form.values[i], nullptr);
        form.rows.Append(std::move(row));
    }
    form.edit.BeginNew();
    if (form.fieldsFor == WltFieldsFor::StoredItem) form.edit.Begin(FieldsFormValues());
}

// The form's copies of the values, secrets among them, and the prompt's text that carried the last
// one typed are overwritten once the form is gone, as the lock does with the items.
void ForgetFieldsForm() {
    FieldsListForm& form = g_FieldsForm;
    for (ValSnap& row : form.rows) WipeText(row.textValue);
    form.rows.RemoveAll();
    for (std::u16string& value : form.values) WipeText(value);
    form.count = 0;
    form.edit.BeginNew();
    WipeText(g_PromptText);
}

void InitWltFieldsList(HWND dialog) {
    const WltItem* item = SelectedWltItem();
    if (!item) return;
    SetTitleText(dialog, WltFieldsTitle(*item).c_str());
    BuildFieldRows(*item);
    ShowFormRows(dialog, g_FieldsForm.rows);
}

void SaveWltFieldsList(HWND dialog) {
    CommitChangedSnaps(g_FieldsForm.rows);
    StoreWltFieldValues(g_FieldsForm.edit, FieldsFormValues());
    EndListForm(dialog, kWltDlgOk);
}

void OnFieldsListCommand(HWND dialog, UINT id) {
    TouchWltActivity();
    if (id == IDM_WLT_EDIT_ITEM_INFO) {
        if (SelectedWltItem()) RunWltItemListDlg(dialog, WltItemDlgMode::Edit);
    } else if (IsWltOkCommand(id)) SaveWltFieldsList(dialog);
    else if (IsWltCancelCommand(id)) EndListForm(dialog, id);
}

INT_PTR CALLBACK WalletListDlgProc2(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (OpenWltDialog(dialog, IDM_WLT_FIELDS_LIST_BAR)) InitWltFieldsList(dialog);
        return FALSE;
    case WM_COMMAND: OnFieldsListCommand(dialog, LOWORD(wParam)); return TRUE;
    case WM_MEASUREITEM: OnMeasureRow(lParam); return FALSE;
    case WM_DRAWITEM: OnDrawRow(dialog, lParam, g_FieldsForm.rows); return FALSE;
    case WM_SIZE: FitDlgList(dialog, kListId, 1); return FALSE;
    case kMsgEndDialog: EndListFormByLock(dialog); return TRUE;
    case WM_DESTROY: ForgetFieldsForm(); break;
    }
    return OnWltDlgShared(dialog, message, wParam, lParam) ? TRUE : FALSE;
}

}  // namespace

INT_PTR RunWltItemListDlg(HWND owner, WltItemDlgMode mode) {
    LoadItemForm(mode);
    return DialogBoxParamW(g_Main.instance, MAKEINTRESOURCEW(IDD_WLT_LIST), owner, WalletListDlgProc, 0);
}

INT_PTR RunWltFieldsListDlg(HWND owner, WltFieldsFor fieldsFor) {
    g_FieldsForm.fieldsFor = fieldsFor;
    return DialogBoxParamW(g_Main.instance, MAKEINTRESOURCEW(IDD_WLT_LIST), owner, WalletListDlgProc2, 0);
}
