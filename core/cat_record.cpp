// Category list operations: kind marks, sorted insertion, name tests, the colours and icons items
// take from their categories, and the merging of marks and of the side file into the list.
#include "core/cat_record.h"

#include <cstdint>
#include <mutex>
#include <vector>

#include "core/app_settings.h"
#include "core/cat_filter.h"
#include "core/text_util.h"
#include "core/view_id.h"
#include "platform/text.h"

// The name lookups below cache an index of this list and check it against the list's Changes()
// count, so a change made through the list's own operations makes the next lookup rebuild the
// index.
CatArray g_CatList;

namespace {

// The mark of one filter kind, or of the shared filter.
using CatMark = DWORD CatRecord::*;

// Kind 3 maps to notesMark and kind 4 to walletMark. An unknown kind gives null, which
// CatGetKindValue reads as the shared mark and CatSetKindValue ignores.
CatMark KindMark(LONG kind) {
    switch (kind) {
    case kCatKindCalendar: return &CatRecord::calendarMark;
    case kCatKindTasks: return &CatRecord::taskMark;
    case kCatKindContacts: return &CatRecord::contactMark;
    case kCatKindNotes: return &CatRecord::notesMark;
    case kCatKindWallet: return &CatRecord::walletMark;
    default: return nullptr;
    }
}

// These are the six marks CopyMarks copies; spareId and the reserved words are not among them.
constexpr CatMark kAllMarks[] = {&CatRecord::sharedMark,  &CatRecord::calendarMark, &CatRecord::taskMark,
                                 &CatRecord::contactMark, &CatRecord::walletMark,   &CatRecord::notesMark};

// The index of g_CatList's names, and the count of the list's changes it was built at.
struct ListNames {
    // Held for the whole of a rebuild and a lookup, so a reader never sees an index that is half
    // built.
    std::mutex lock;
    CatNameIndex names;
    // The value of g_CatList.Changes() when names was built.
    std::uint64_t builtAt = 0;
    // Tells a never-built index apart from one built when the change count was 0.
    bool built = false;
};

ListNames& GlobalNames() {
    static ListNames names;
    return names;
}

// With the lock held: the index, built again when the list has changed since.
const CatNameIndex& CurrentNames(ListNames& cache) {
    // Rebuilds only when the list has changed since the last build. If Changes() moves from 7 to
    // 8, the next lookup rebuilds, and later lookups reuse the index until the count moves again.
    if (!cache.built || cache.builtAt != g_CatList.Changes()) {
        cache.names = CatNameIndex(g_CatList);
        cache.builtAt = g_CatList.Changes();
        cache.built = true;
    }
    return cache.names;
}

// Only the marks are copied; colour and icon are set by the caller.
void CopyMarks(CatRecord& target, const CatRecord& source) {
    for (CatMark mark : kAllMarks) target.*mark = source.*mark;
}

// The mark that a saved view's filter sets for the view on screen, or none.
CatMark SavedViewMark() {
    // When both global filter settings are non-zero, the shared mark is used for every view.
    if (g_Settings.globalFilter != 0 && g_Settings.globalFilterOn != 0) return &CatRecord::sharedMark;
    // All six calendar views use calendarMark. A view whose own filter is off gets no mark, so
    // MergeCatArrays leaves the list alone.
    switch (ViewId) {
    case kViewMonth:
    case kViewWeek:
    case kViewTimelineWeek:
    case kViewDates:
    case kViewYear:
    case kViewDay: return g_Settings.scheduleFilterOn != 0 ? &CatRecord::calendarMark : nullptr;
    case kViewTasks: return g_Settings.taskFilterOn != 0 ? &CatRecord::taskMark : nullptr;
    case kViewContacts: return g_Settings.contactFilterOn != 0 ? &CatRecord::contactMark : nullptr;
    default: return nullptr;
    }
}

}  // namespace

// try_emplace keeps the first index of a repeated identifier: for pimIds [5, 7, 5], Find(5) gives
// 0.
CatIdIndex::CatIdIndex(const CatArray& list) {
    first_.reserve(static_cast<std::size_t>(list.Size()));
    for (int i = 0; i < list.Size(); ++i) first_.try_emplace(list[i].pimId, i);
}

int CatIdIndex::Find(LONG pimId) const {
    const auto it = first_.find(pimId);
    return it == first_.end() ? -1 : it->second;
}

// Records are added in index order, so each name's chain runs in list order.
CatNameIndex::CatNameIndex(const CatArray& list) {
    records_.reserve(static_cast<std::size_t>(list.Size()));
    next_.reserve(static_cast<std::size_t>(list.Size()));
    for (int i = 0; i < list.Size(); ++i) Add(list[i].name, i);
}

// The name is case-folded before lookup, so "Work" and "WORK" find the same record.
int CatNameIndex::Find(std::u16string_view name) const {
    const auto it = records_.find(platform::FoldCase(name));
    return it == records_.end() ? -1 : it->second.first;
}

// Gives -1 for a negative or unknown index, and for the last record of a chain, because next_ is
// padded with -1.
int CatNameIndex::Next(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < next_.size() ? next_[static_cast<std::size_t>(index)] : -1;
}

// A new folded name records the index as both first and last; a repeat links the old last to it.
// For example, Add("Home", 2) then Add("HOME", 5) gives Find = 2, Next(2) = 5 and Next(5) = -1.
void CatNameIndex::Add(std::u16string_view name, int index) {
    if (index < 0) return;
    const auto at = static_cast<std::size_t>(index);
    if (next_.size() <= at) next_.resize(at + 1, -1);
    const auto [it, added] = records_.try_emplace(platform::FoldCase(name), Records{index, index});
    if (added) return;
    next_[static_cast<std::size_t>(it->second.last)] = index;
    it->second.last = index;
}

void SortCatsByName(CatArray& list) {
    // Each name folded once, not at every comparison.
    platform::FoldedTexts folded;
    // The reserve assumes about 16 characters per name; it only sizes the buffer.
    folded.Reserve(static_cast<std::size_t>(list.Size()), 16 * static_cast<std::size_t>(list.Size()));
    for (const CatRecord& record : list) folded.Add(record.name);
    std::vector<int> order = StableOrder(list.Size(), [&](int a, int b) {
        return folded.Compare(static_cast<std::size_t>(a), static_cast<std::size_t>(b)) < 0;
    });
    ReorderRecords(list, order);
}

// A shared read, or an unknown kind, reads sharedMark.
DWORD CatGetKindValue(const CatRecord& record, bool shared, LONG kind) {
    const CatMark mark = KindMark(kind);
    return shared || mark == nullptr ? record.sharedMark : record.*mark;
}

void CatSetKindValue(CatRecord& record, bool shared, LONG kind, DWORD value) {
    if (shared) {
        record.sharedMark = value;
    } else if (const CatMark mark = KindMark(kind)) {
        record.*mark = value;
    }
}

// The target is emptied first, so none of its old records remain.
void CopyCatList(const CatArray& source, CatArray& target) {
    target.RemoveAll();
    for (const CatRecord& record : source) target.Append(record);
}

bool CatNameExists(std::u16string_view name) { return FindCatIndex(name) >= 0; }

int FindCatIndex(std::u16string_view name) {
    ListNames& cache = GlobalNames();
    const std::scoped_lock hold(cache.lock);
    return CurrentNames(cache).Find(name);
}

// Returns copies of the indexes, so the caller holds nothing of the cached index once the lock is
// released.
std::vector<int> FindCatIndexes(std::u16string_view name) {
    ListNames& cache = GlobalNames();
    const std::scoped_lock hold(cache.lock);
    const CatNameIndex& names = CurrentNames(cache);
    std::vector<int> found;
    for (int at = names.Find(name); at >= 0; at = names.Next(at)) found.push_back(at);
    return found;
}

// The scan stops at the first name that sorts strictly after, so a name equal apart from case goes
// after its equals. For ["Home", "Work"], "Personal" is inserted at 1.
int AddCatSorted(const std::u16string& name) {
    CatRecord record;
    record.name = name;
    for (int i = 0; i < g_CatList.Size(); ++i) {
        if (platform::CompareNoCase(g_CatList[i].name, name) > 0) return g_CatList.InsertAt(i, std::move(record));
    }
    return g_CatList.Append(std::move(record));
}

bool CatListHas(std::u16string_view text, std::u16string_view name) {
    bool found = false;
    ForEachCommaPiece(text, [&](const std::u16string& piece) { found = found || platform::EqualNoCase(piece, name); });
    return found;
}

void SplitCatList(ApptRecord& appt, std::u16string_view text, bool applyIcon) {
    // The text's pieces are appended after the existing categories, with no test for repeats.
    StrArray names = appt.categories;
    ForEachCommaPiece(text, [&](const std::u16string& piece) { names.Append(piece); });
    appt.categories = std::move(names);
    // Without applyIcon, the loop returns at the first known category, which supplies the colour.
    // With applyIcon, each matching record overwrites both colour and icon until one has an icon
    // other than -1. If none has one, the last match's values stay.
    for (const std::u16string& category : appt.categories) {
        for (const int at : FindCatIndexes(category)) {
            const CatRecord& record = g_CatList[at];
            if (applyIcon) appt.icon = record.icon;
            appt.colour = record.colour;
            if (!applyIcon || record.icon != -1) return;
        }
    }
}

void AppendFilterTag(std::u16string& title) {
    if (GetViewCatFilter()) title += u"[F]";
}

// When the current view has no mark, nothing changes. Otherwise that mark is zeroed in every
// record and then copied from the first saved record of the same name, so a name missing from
// saved ends at 0.
void MergeCatArrays(CatArray saved, CatArray& list) {
    const CatMark mark = SavedViewMark();
    if (mark == nullptr) return;
    for (CatRecord& record : list) record.*mark = 0;
    const CatNameIndex savedNames(saved);
    for (CatRecord& record : list) {
        if (const int from = savedNames.Find(record.name); from >= 0) record.*mark = saved[from].*mark;
    }
}

void MergeCatFileAndMarks(CatArray& list, const CatArray& fileList, const CatArray& previous) {
    // Every record is looked up by name in a list as long as its own: indexes keep a load of many
    // categories from comparing each with all.
    const CatNameIndex fileNames(fileList);
    // A record with no file entry keeps its colour, icon and marks.
    for (CatRecord& record : list) {
        const int at = fileNames.Find(record.name);
        if (at < 0) continue;
        const CatRecord& stored = fileList[at];
        record.colour = stored.colour;
        record.icon = stored.icon;
        CopyMarks(record, stored);
    }
    const CatNameIndex names(list);
    // The previous marks are applied after the file's, so they win over them; colour and icon come
    // only from the file.
    for (const CatRecord& before : previous) {
        if (const int at = names.Find(before.name); at >= 0) CopyMarks(list[at], before);
    }
}
