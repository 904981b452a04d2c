// Putting PIM items into projects and taking them out: the items' category texts read, changed and
// saved through POOM, then the in-memory records and the tree nodes brought along.
#pragma once

#include <string>

#include "core/prj_cats.h"
#include "platform/commctrl.h"
#include "platform/types.h"

// 1 while the next new item an editor saves belongs in the project selected in the tree.
extern LONG NewItemInPrj;

// What setting an item's project came to: its categories changed and saved; nothing to change (it
// is there already, or gone); or the save failed, which leaves the item where the store had it.
enum class PrjCatChange { kUnchanged, kSet, kNotSaved };
struct PrjCatResult {
    PrjCatChange change = PrjCatChange::kUnchanged;
    HTREEITEM node = nullptr;  // the node inserted with addNode
};

// The item's category for that top-level project becomes the path; with addNode the item's node is
// inserted under the path's folder. Says nothing: SetPrjCatOfKind tells a failed save.
PrjCatResult SetTskPrjCat(LONG oid, const PrjPath& path, bool addNode);
PrjCatResult SetCtsPrjCat(LONG oid, const PrjPath& path, bool addNode);
PrjCatResult SetApptPrjCat(LONG oid, const PrjPath& path, bool addNode);

// A plain category, added when the item's list does not already hold it; false when the item's save
// failed, which leaves it without the category.
bool AddCatToTsk(LONG oid, const std::u16string& category);
bool AddCatToCts(LONG oid, const std::u16string& category);
bool AddCatToAppt(LONG oid, const std::u16string& category);
bool AddCatToItem(int kind, LONG oid, const std::u16string& category);

// Every category of that top-level project goes, sub-projects included; false when the item's save
// failed, which leaves it in the project.
bool RemoveCatFromTsk(LONG oid, const std::u16string& project);
bool RemoveCatFromCts(LONG oid, const std::u16string& project);
bool RemoveCatFromAppt(LONG oid, const std::u16string& project);
// The item of that kind out of the project in the store, then in memory; false when its save failed,
// which leaves it in the project in both.
bool RemoveItemFromPrj(int kind, LONG oid, const std::u16string& project);

// Nodes of the Outlook groups for one contact or appointment.
void AddPrjCtsNode(LONG oid);
void AddPrjApptNode(LONG oid);
