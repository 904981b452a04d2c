// What the wallet's dialogs share, the form-style ones and the list-style ones alike: the soft-key
// bar and the open-dialog stack, the messages every one answers the same way, and the steps their OK
// ends with (an item's name, icon and categories stored, the field values stored and written).
#pragma once

#include <string>
#include <vector>

#include "core/item_edit.h"
#include "platform/types.h"
#include "wallet/wlt_dialog_checks.h"
#include "wallet/wlt_dialogs.h"

inline constexpr const WCHAR* kWltNewItemTitle = u"New Wallet Item";

// The bar, the stack entry; false when the bar cannot be made (the dialog then ends with -1).
bool OpenWltDialog(HWND dialog, UINT barId);
void CloseWltDialog(HWND dialog, INT_PTR result);
// The lock's close, the Back key and the parent's title on the way out; true when handled.
bool OnWltDlgShared(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
bool IsWltOkCommand(UINT id);
bool IsWltCancelCommand(UINT id);
void RefuseWltInput(HWND dialog, const WltRefusal& refusal);

// "Edit Wallet Item: %s" with the item's name.
std::u16string WltFieldsTitle(const WltItem& item);
// What the item dialogs edit of an item, as each dialog holds it.
struct WltItemInfo {
    std::u16string name;
    LONG icon = kWltNoIcon;
    std::u16string categories;
    bool operator==(const WltItemInfo&) const = default;
};
// What the fields dialogs edit: the values of the item's first fields, in order. Secrets are among
// them, so every copy overwrites its values when it goes.
struct WltFieldValues {
    std::vector<std::u16string> values;

    WltFieldValues() = default;
    WltFieldValues(const WltFieldValues&) = default;
    WltFieldValues(WltFieldValues&&) = default;
    WltFieldValues& operator=(const WltFieldValues&) = default;
    WltFieldValues& operator=(WltFieldValues&&) = default;
    ~WltFieldValues();
    bool operator==(const WltFieldValues&) const = default;
};

// The item dialog's OK after its checks. Edit mode: the selected item takes what the user changed of
// its name, icon and categories, and the file is written and the tree filled; an item left as it was
// is not written. New mode: a copy of the template at templ becomes the new selected item (nothing
// is written yet). False when there is nothing to store.
bool StoreWltItemInfo(WltItemDlgMode mode, int templ, const ItemEdit<WltItemInfo>& edit, const WltItemInfo& now);
// The fields dialog's OK: the values the user changed go into the selected item's fields, the file
// is written and the detail view repainted when it shows; with no change nothing is written.
void StoreWltFieldValues(const ItemEdit<WltFieldValues>& edit, const WltFieldValues& now);
