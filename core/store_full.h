// The PIM store keeps at most 20,000 items of each kind; the save of one more fails with
// E_OUTOFMEMORY. The save paths say then which kind is full instead of a bare error code.
#pragma once

#include <string>

#include "platform/poom.h"
#include "platform/types.h"

// True for the result a save gives when the item's kind is full.
bool IsStoreFull(HRESULT saved);
// "The store is full: it holds 20000 appointments, the most it can keep." The count is the
// folder's own, read when the text is made.
std::u16string StoreFullText(OlItemType kind);
// A save the device folder refused (its disk full, read-only, a file of the store the disk fails
// under): "The change was not saved: the disk of the device folder /x is full."; empty for any other
// result.
std::u16string StorageRefusedText(HRESULT saved);
// What a failed save says: the store-full text, the device folder's trouble, else `otherwise`.
std::u16string SaveRefusedText(HRESULT saved, OlItemType kind, std::u16string otherwise);
// For the paths that otherwise fail quietly (copies, conversions): the store-full text or the device
// folder's trouble in a message box when that is why the save failed; nothing for any other result.
void ShowWhenStoreFull(HRESULT saved, OlItemType kind, HWND owner);
