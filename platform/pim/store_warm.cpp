// Warming the store for the next read: the last date range read again on a thread that has time,
// so that what reads of other items pushed out since (SQLite's cached pages of the tables and
// indexes a range walks, the heap a range's items take) is there again when a neighbouring range
// is asked for.
#include <new>

#include "pim/store.h"
#include "platform/memory.h"
#include "platform/poom.h"

namespace platform::pim {

void Store::WarmLastRange() {
    const std::lock_guard guard(lock_);
    // Inside a save the store may hold what is not committed yet.
    if (!lastRange_ || damaged_ || transactionDepth_ > 0) return;
    const RangeAsked range = *lastRange_;
    std::size_t items = 0;
    {
        // A nested call: damage met here is left to the next read's salvage.
        const CallLevel level;
        const RangeItems read = LoadRangeOnce(range.kind, range.from, range.to, range.only);
        // The series the store keeps are shared with the next read, not read into new memory.
        items = read.read.size();
    }
    platform::PrepareHeap(HeapForRead(items, range.only.size()));
}

}  // namespace platform::pim

namespace platform {

void WarmPimStore() {
    const std::shared_ptr<pim::Store> store = pim::Store::Opened();
    if (!store) return;
    try {
        store->WarmLastRange();
    } catch (const std::bad_alloc&) {
        // Only a help: without the memory for it, the next read reads as it would have.
    }
}

}  // namespace platform
