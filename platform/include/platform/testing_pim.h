// The test API of the PIM store: failures on demand, the count of live object-model objects and of
// items read one at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::testing {

// The member named (as "IAppointment::Save", "IPOutlookApp::GetItemFromOid", "CeOpenDatabaseInSession",
// "Store::Save"...) succeeds `after` more times, then returns `result` the next `times` calls.
// "Statement::Step" is a step of any query on the store that fails as a page the disk cannot give
// does (SQLite's read I/O error), whatever the result.
void FailPimCall(const char* member, HRESULT result = E_FAIL, int times = 1, int after = 0);
// The member named succeeds `after` more times, then raises an access fault (an exception, as a
// damaged store does on the device) at its next call.
void FaultPimCall(const char* member, int after = 0);
void ClearPimFailures();

// Objects of the object model alive in this process (applications, folders, collections, items,
// patterns, recipients, streams).
long LivePimObjects();
// Items read from the store one at a time, by OID (an item fetched by its OID, an element or a series
// read again), in this process so far: what a view that draws from memory does not add to.
long PimItemLoads();
// Bytes of texts and byte values read from the PIM store in this process so far, by any reader:
// what a start that reads no notes keeps small however long the notes are.
std::uint64_t PimValueBytesRead();

// Returns once the ranges that ReadAheadPimItems was asked for last have been read ahead.
void WaitForPimReadAhead();
// The next range read ahead stops inside its read, the store taken, until let go, until it gives
// the store up to a call that waits for it, or for 20 seconds at most; WaitForPimReadAheadHeld
// returns true once it stopped there (false after ten seconds).
void HoldPimReadAhead();
bool WaitForPimReadAheadHeld();
void LetPimReadAheadGo();

// Display calls on items, by the item's OID (0 for an item never saved), in the order made.
std::vector<CEOID> PimItemsDisplayed();
void ClearPimItemsDisplayed();

// The device's own card that a Display call opened and that is still open, or nullptr. The card is a
// modal window: tests act on it from inside its loop (ActInsideModalLoop).
HWND ShownItemCard();
// The control of the card's edit form for the field with that label ("First name", "Birthday"), or
// nullptr when the card is not in its form.
HWND ItemCardControl(HWND card, std::u16string_view label);
bool ItemCardInEditMode(HWND card);
// Whether a card's picture is still being decoded: a card draws at once, and its picture once decoded.
bool ItemCardPicturesDecoding();
// Ends the device's applications behind the cards, so the soft-key bars they keep between cards go.
void CloseItemCardApps();

// Items sent through the infrared folder: the device has no infrared port here, so tests see what
// each send carried, by item type (olAppointmentItem, olContactItem, olTaskItem) and OID.
struct BeamedItem {
    int itemType = 0;
    CEOID oid = 0;
};
std::vector<BeamedItem> PimItemsBeamed();
void ClearPimItemsBeamed();

// Every row of every table of the current device's PIM store, read as another process reads it
// (committed rows only): the tables by name, each table's rows in its key order. `key` names the row
// by its key columns (a property also by its field name, "Subject"), `values` holds the other columns
// as "name=value" (texts quoted, reals to 17 digits, bytes in hex); `oid` is the item the row belongs
// to, 0 for rows of no item. For tests that prove what a store holds, or that it was left as it was.
struct PimStoreRow {
    std::string table;
    std::string key;
    std::string values;
    std::uint32_t oid = 0;
};
std::vector<PimStoreRow> PimStoreRows();

}  // namespace platform::testing
