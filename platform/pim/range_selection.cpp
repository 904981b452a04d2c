// Selecting a restricted list's elements; see range_selection.h.
#include "pim/range_selection.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <numeric>
#include <tuple>
#include <utility>

#include "pim/ole_date.h"
#include "pim/recurrence.h"
#include "pim/store.h"

namespace platform::pim {
namespace {

// Each element of a restricted list as its start orders it: the candidate it comes from and its
// occurrence (-1 for an item of its own). Sorted on all three, the elements go by start, those of
// one start in the order they were found (by candidate, then by occurrence). An occurrence's values
// go with it, so that the elements are made reading them in turn.
struct Placed {
    std::int64_t minutes;
    std::uint32_t candidate;
    std::int32_t occurrence;
    OccurrenceAt at;  // an occurrence's
    bool operator<(const Placed& other) const {
        return std::tie(minutes, candidate, occurrence) < std::tie(other.minutes, other.candidate, other.occurrence);
    }
};

// Below this many elements, or over more minutes than this many per element, a comparison sort.
constexpr std::size_t kCountedSortElements = 4096;
constexpr std::int64_t kCountedSortMinutesPerElement = 16;

// The lists a selection works in and those a restricted list holds, kept from one to the next: a
// month of a large calendar takes megabytes of them, and memory new to the process costs a page
// fault for every page. Only grown, never shrunk; taken whole by a selection while it works (the
// start reads its months on a thread of its own, the user's steps on theirs).
struct SelectionLists {
    std::vector<Placed> order;
    std::vector<Placed> sorted;
    std::vector<std::uint32_t> places;
    std::vector<Element> elements;
    std::vector<OccurrenceAt> occurrences;
};

struct KeptSelectionLists {
    std::mutex lock;
    SelectionLists lists;
};

KeptSelectionLists& SpareLists() {
    static KeptSelectionLists kept;
    return kept;
}

// A list let go of is kept for the next selection when it is the larger.
template <class T>
void KeepList(std::vector<T>& list, std::vector<T>& kept) {
    if (list.capacity() <= kept.capacity()) return;
    list.clear();
    kept.swap(list);
}

SelectionLists TakeLists() {
    KeptSelectionLists& kept = SpareLists();
    const std::lock_guard guard(kept.lock);
    return std::exchange(kept.lists, SelectionLists{});
}

void KeepLists(SelectionLists& lists) {
    KeptSelectionLists& kept = SpareLists();
    const std::lock_guard guard(kept.lock);
    KeepList(lists.order, kept.lists.order);
    KeepList(lists.sorted, kept.lists.sorted);
    KeepList(lists.places, kept.lists.places);
    KeepList(lists.elements, kept.lists.elements);
    KeepList(lists.occurrences, kept.lists.occurrences);
}

// Sorts the elements found in order (by candidate, then by occurrence) into start order. Many
// elements over a short span (the occurrences of thousands of series in a month's window) are
// counted into their places, which keeps the order they were found in, as the full comparison does.
void SortByStart(std::vector<Placed>& order, SelectionLists& lists) {
    if (order.size() < kCountedSortElements) {
        std::sort(order.begin(), order.end());
        return;
    }
    const auto [low, high] = std::minmax_element(order.begin(), order.end(),
        [](const Placed& a, const Placed& b) { return a.minutes < b.minutes; });
    const std::int64_t first = low->minutes;
    if (high->minutes - first >= kCountedSortMinutesPerElement * static_cast<std::int64_t>(order.size())) {
        std::sort(order.begin(), order.end());
        return;
    }
    std::vector<std::uint32_t>& places = lists.places;
    places.assign(static_cast<std::size_t>(high->minutes - first) + 2, 0);
    for (const Placed& p : order) ++places[static_cast<std::size_t>(p.minutes - first) + 1];
    std::partial_sum(places.begin(), places.end(), places.begin());
    std::vector<Placed>& sorted = lists.sorted;
    sorted.resize(order.size());
    for (const Placed& p : order) sorted[places[static_cast<std::size_t>(p.minutes - first)]++] = p;
    order.swap(sorted);
}

// How many candidates a selection goes through between two looks at whether to give way.
constexpr std::size_t kCandidatesBetweenLooks = 256;

}  // namespace

ReadItems RangeCandidates(RangeItems range) {
    if (range.selected) return *range.selected->read;
    const auto loaded = std::make_shared<const std::vector<ItemData>>(std::move(range.read));
    std::vector<std::pair<DATE, std::shared_ptr<const ItemData>>> singles;
    ReadItems series;
    for (const ItemData& item : *loaded) {
        std::shared_ptr<const ItemData> shared(loaded, &item);
        if (item.recurrence.Set()) series.push_back(std::move(shared));
        else singles.emplace_back(item.Date(PIMPR_START, 0), std::move(shared));
    }
    std::move(range.kept.begin(), range.kept.end(), std::back_inserter(series));
    std::sort(singles.begin(), singles.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->oid < b.second->oid;
    });
    ReadItems candidates;
    candidates.reserve(singles.size() + series.size());
    for (auto& [start, item] : singles) candidates.push_back(std::move(item));
    std::move(series.begin(), series.end(), std::back_inserter(candidates));
    return candidates;
}

std::optional<Selection> SelectElements(ReadItems candidates, const Restriction& restriction,
                                        const std::optional<StartBounds>& bounds, bool recurrences, ItemKind kind,
                                        const std::function<bool()>& givingWay) {
    const bool bounded = bounds.has_value();
    const StartBounds span = bounds.value_or(StartBounds{});
    SelectionLists lists = TakeLists();
    std::vector<Placed>& order = lists.order;
    order.clear();
    order.reserve(candidates.size());
    std::vector<Occurrence> found;  // one series' at a time
    std::int32_t occurrenceCount = 0;
    // The candidates' OIDs in a list of their own, which stays in the cache where the items would not.
    std::vector<CEOID> oids(candidates.size());
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        if (givingWay && c % kCandidatesBetweenLooks == 0 && givingWay()) {
            KeepLists(lists);
            return std::nullopt;
        }
        if (c + 1 < candidates.size()) PrefetchValues(candidates[c + 1].get());
        if (c + 2 < candidates.size()) PrefetchRecord(candidates[c + 2].get());
        const ItemData& item = *candidates[c];
        const auto candidate = static_cast<std::uint32_t>(c);
        oids[c] = item.oid;
        if (recurrences && bounded && item.recurrence.Set()) {
            SeriesOccurrences(item, span.from, span.to, found);
            for (const Occurrence& o : found) {
                // Each starts in the span (to the minute), which may be all the restriction asks.
                const OccurrenceTimes times{o.start, o.minutes, o.duration};
                if (!span.all && !Matches(restriction, item, &times)) continue;
                const auto changed = o.exception ? static_cast<std::int32_t>(o.exception - item.exceptions.data()) : -1;
                order.push_back({o.minutes, candidate, occurrenceCount++, {o.originalDay, o.start, o.duration, changed}});
            }
        } else if (Matches(restriction, item)) {
            order.push_back({OleMinutes(item.Date(PIMPR_START, 0)), candidate, -1, {}});
        }
    }
    if (kind == ItemKind::Appointment) SortByStart(order, lists);
    // The occurrences go in the elements' order, so that a walk over the list reads them in turn.
    Selection selection;
    std::vector<OccurrenceAt>& occurrences = selection.occurrences;
    occurrences.swap(lists.occurrences);
    occurrences.clear();
    occurrences.reserve(static_cast<std::size_t>(occurrenceCount));
    std::vector<Element>& result = selection.elements;
    result.swap(lists.elements);
    result.clear();
    result.reserve(order.size());
    for (const Placed& placed : order) {
        std::int32_t occurrence = -1;
        if (placed.occurrence >= 0) {
            occurrence = static_cast<std::int32_t>(occurrences.size());
            occurrences.push_back(placed.at);
        }
        result.push_back({oids[placed.candidate], occurrence, candidates[placed.candidate].get()});
    }
    KeepLists(lists);
    // The elements count their references to what they were read from in one place, not in each
    // item's own (spread over memory) and not once per element.
    selection.read = std::make_shared<const ReadItems>(std::move(candidates));
    return selection;
}

void KeepSelectionMemory(std::vector<Element>& elements, std::vector<OccurrenceAt>& occurrences) {
    SelectionLists lists;
    lists.elements.swap(elements);
    lists.occurrences.swap(occurrences);
    KeepLists(lists);
}

}  // namespace platform::pim
