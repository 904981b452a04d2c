// The elements of a restricted list, selected from the items it was read from: each item of its
// own that matches, and each occurrence of a series that matches (with IncludeRecurrences), in start
// order. A month's list is selected where it is asked for, or ahead of it by the thread that reads
// its range ahead (see Store::ReadAhead), which hands the selection over with the range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "pim/item_data.h"
#include "pim/restriction.h"

namespace platform::pim {

// One occurrence of a series: where the pattern puts it (its changed values are its series').
struct OccurrenceAt {
    std::int64_t originalDay = 0;
    DATE start = 0;
    LONG duration = 0;
    // Its place among the changed occurrences of the series as selected (-1 when unchanged): the
    // element takes its values from there while it hands out that very read.
    std::int32_t changed = -1;
};

// Kept small: a whole folder has many.
struct Element {
    CEOID oid = 0;
    std::int32_t occurrence = -1;     // its place among the list's occurrences, for an occurrence
    const ItemData* item = nullptr;  // as read with the list (which holds it), when it was
};

// What a restricted list was read from, held while the list lives: its elements point into it.
using ReadItems = std::vector<std::shared_ptr<const ItemData>>;

// The items of a month's list lie far apart in memory and a walk over it meets them in start order:
// the processor is asked for an item's record, then for its values, a little before they are read.
inline constexpr std::size_t kPrefetchLine = 64;
inline constexpr std::size_t kPrefetchValueLines = 16;  // a few dozen values at most

inline void PrefetchRecord(const ItemData* item) {
    if (item) __builtin_prefetch(item);
}

inline void PrefetchValues(const ItemData* item) {
    if (!item || item->props.empty()) return;
    const auto* first = reinterpret_cast<const char*>(&*item->props.begin());
    const std::size_t bytes = item->props.size() * sizeof(*item->props.begin());
    for (std::size_t at = 0; at < bytes && at < kPrefetchValueLines * kPrefetchLine; at += kPrefetchLine)
        __builtin_prefetch(first + at);
}

struct Selection {
    std::vector<Element> elements;
    std::vector<OccurrenceAt> occurrences;  // of the elements, in their order
    std::shared_ptr<const ReadItems> read;  // what the elements point into
};

struct RangeItems;

// The items of a range read as a list selects from them: the single items by start, then the series
// by OID, as the store's index gives them. Each points into the one list read, or at a series the
// store keeps.
ReadItems RangeCandidates(RangeItems range);

// Selects from the candidates; `bounds` are the restriction's span of starts, when it has one.
// `givingWay`, when given, is asked now and then: true ends the selection without one.
std::optional<Selection> SelectElements(ReadItems candidates, const Restriction& restriction,
                                        const std::optional<StartBounds>& bounds, bool recurrences, ItemKind kind,
                                        const std::function<bool()>& givingWay = {});

// A restricted list that ends gives its lists' memory to the next selection.
void KeepSelectionMemory(std::vector<Element>& elements, std::vector<OccurrenceAt>& occurrences);

}  // namespace platform::pim
