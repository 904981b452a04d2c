// A new item made from another one: a task made into an appointment or back, an appointment or a
// task made for a contact. Its editor opens as a new item's, filled with the other item's texts;
// nothing is stored before the user's Done.
#pragma once

#include <string>

#include "editors/editor_state.h"
#include "platform/types.h"

struct ItemSeed {
    std::u16string subject;
    std::u16string notes;
    LONG sensitivity = 0;
    std::u16string categories;  // the item's category text, names between commas
};

// The seed of the new-item editor that is open; null while none is open or it opened empty or from
// a template. The editors fill their fields from it after their defaults, with no reminder.
extern const ItemSeed* g_ItemSeed;

// The list-style editors: the seed's texts, sensitivity and categories into the editor's state, its
// project categories apart (g_EditorPrjCats). False without a seed.
template <class EditorState>
bool TakeSeed(EditorState& state) {
    if (!g_ItemSeed) return false;
    state.subject = g_ItemSeed->subject;
    state.notes = g_ItemSeed->notes;
    state.sensitivity = g_ItemSeed->sensitivity;
    g_EditorPrjCats.clear();
    state.categories.clear();
    SplitItemCats(g_ItemSeed->categories, state.categories);
    return true;
}
// The forms: the seed's subject and notes into their edits, its privacy into the check box. False
// without a seed.
bool SetSeedTexts(HWND dialog, int subjectId, int notesId, int privateId);

// The new appointment's or task's editor (the list-style one or the form, as LISTEDIT says) opened
// with the seed: the OID of the item that Done stored, kNoId when the editor closed without one.
LONG NewApptFromSeed(const ItemSeed& seed);
LONG NewTskFromSeed(const ItemSeed& seed);

// The editors' saves of a new item report it here.
void NewItemSaved(LONG oid);
