// Opening a new item's editor with the texts of the item it is made from, and learning what its
// Done stored.
#include "editors/item_seed.h"

#include <utility>

#include "core/id_index.h"
#include "editors/item_commands.h"
#include "platform/dialogs.h"
#include "platform/poom.h"
#include "platform/user.h"

const ItemSeed* g_ItemSeed = nullptr;

namespace {

LONG g_SeededOid = kNoId;

// The seed holds for one editor, whichever way it closes.
class SeedScope {
public:
    explicit SeedScope(const ItemSeed& seed) {
        g_ItemSeed = &seed;
        g_SeededOid = kNoId;
    }
    ~SeedScope() { g_ItemSeed = nullptr; }
    SeedScope(const SeedScope&) = delete;
    SeedScope& operator=(const SeedScope&) = delete;
};

template <class Open>
LONG RunSeeded(const ItemSeed& seed, Open open) {
    {
        const SeedScope scope(seed);
        open();
    }
    return std::exchange(g_SeededOid, kNoId);
}

}  // namespace

LONG NewApptFromSeed(const ItemSeed& seed) { return RunSeeded(seed, NewApptDlg); }

LONG NewTskFromSeed(const ItemSeed& seed) {
    return RunSeeded(seed, [] { NewTskFormDlg(0); });
}

bool SetSeedTexts(HWND dialog, int subjectId, int notesId, int privateId) {
    if (!g_ItemSeed) return false;
    SetDlgItemTextW(dialog, subjectId, g_ItemSeed->subject.c_str());
    SetDlgItemTextW(dialog, notesId, g_ItemSeed->notes.c_str());
    CheckDlgButton(dialog, privateId, g_ItemSeed->sensitivity == olPrivate ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

void NewItemSaved(LONG oid) {
    if (g_ItemSeed) g_SeededOid = oid;
}
