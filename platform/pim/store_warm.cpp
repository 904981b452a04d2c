// Warming the store for the next read: the last date range read again on a thread that has time,
// so that what reads of other items pushed out since (SQLite's cached pages of the tables and
// indexes a range walks, the heap a range's items take) is there again when a neighbouring range
// is asked for; and the range a user is expected to ask for next read ahead and kept for that read.
//
// The read-ahead thread's states: idle -> asked (a store and its ranges) -> reading them in order -> idle.
//  1. It writes nothing: it reads as any range read does, and keeps what it read in the store.
//  2. What it kept is handed out only to a read of the same range, and only while the store's own
//     count of changes, its count of recoveries and SQLite's count of other connections' commits
//     are what they were inside its read: else the range is read afresh.
//  3. The store is free between two ranges. A new request ends the reading of the older after the
//     range in hand; what the store keeps and the new request does not name is let go.
//  4. HaltPimReadAhead returns once none is being read, so that a session's end never leaves the
//     store to the thread.
//  5. A call on the store never waits behind a read for later of what it does not want: such a read
//     begins only while no call is made, and gives the store up between two rows to a call made
//     meanwhile, dropping what it read (a range read ahead is read again once the store is free). A
//     call that reads the range being read ahead waits for it and takes it. A range that a call read
//     since the request is not read ahead.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "kernel/latest_request.h"
#include "pim/objects.h"
#include "pim/range_selection.h"
#include "pim/restriction.h"
#include "pim/store.h"
#include "platform/memory.h"
#include "platform/poom.h"

namespace platform::pim {
namespace {

// A read ahead held for a test (platform::testing::HoldPimReadAhead).
struct HeldRead {
    std::mutex lock;
    std::condition_variable changed;
    std::atomic<bool> asked = false;
    bool held = false;
};

HeldRead& TheHeldRead() {
    static HeldRead held;
    return held;
}

}  // namespace

class Store::LaterRead {
public:
    LaterRead(Store& store, std::optional<RangeWanted> range) : store_(store) {
        {
            std::unique_lock turns(store.turnLock_);
            store.turnsEnded_.wait(turns, [&] { return store.turns_ == 0; });
            store.readingLater_ = range;
        }
        held_ = std::unique_lock(store.lock_);
        store.readForLater_ = true;
    }
    ~LaterRead() {
        store_.readForLater_ = false;
        held_.unlock();
        const std::lock_guard turns(store_.turnLock_);
        store_.readingLater_.reset();
    }
    LaterRead(const LaterRead&) = delete;
    LaterRead& operator=(const LaterRead&) = delete;

private:
    Store& store_;
    std::unique_lock<std::recursive_mutex> held_;
};

void Store::GiveWayIfWaitedFor(Statement& q) {
    if (HeldRead& hold = TheHeldRead(); hold.asked.load(std::memory_order_relaxed) && readingAhead_) {
        std::unique_lock lock(hold.lock);
        hold.held = true;
        hold.changed.notify_all();
        // Let go, or a call waits that the read gives the store up to; never for good.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (hold.asked && otherCalls_.load() == 0 && std::chrono::steady_clock::now() < end)
            hold.changed.wait_for(lock, std::chrono::milliseconds(1));
        hold.asked = false;
        hold.held = false;
    }
    if (otherCalls_.load(std::memory_order_relaxed) == 0) return;
    q.Reset();
    throw GaveWay{};
}

void Store::WarmLastRange() {
    const LaterRead later(*this, std::nullopt);
    // Inside a save the store may hold what is not committed yet.
    if (!lastRange_ || damaged_ || transactionDepth_ > 0) return;
    const RangeAsked range = *lastRange_;
    std::size_t items = 0;
    try {
        // A nested call: damage met here is left to the next read's salvage.
        const CallLevel level;
        const RangeItems read = LoadRangeOnce(range.kind, range.from, range.to, range.only);
        // The series the store keeps are shared with the next read, not read into new memory.
        items = read.read.size();
    } catch (const GaveWay&) {
        return;
    }
    platform::PrepareHeap(HeapForRead(items, range.only.size()));
}

namespace {

void CountSelected(const RangeItems& items, const std::function<void(int)>& counted) {
    if (counted && items.selected) counted(static_cast<int>(items.selected->elements.size()));
}

}  // namespace

bool Store::ReadAhead(ItemKind kind, DateSpan span, const SelectAhead* select, const std::function<void(int)>& counted) {
    const RangeWanted range{kind, span};
    const LaterRead later(*this, range);
    if (damaged_ || transactionDepth_ > 0) return true;
    {
        // A call read it since the request: its reader has it.
        const std::lock_guard turns(turnLock_);
        if (std::find(readSinceAsked_.begin(), readSinceAsked_.end(), range) != readSinceAsked_.end()) return true;
    }
    DropStaleReadAhead();
    for (const RangeAhead& kept : readAhead_)
        if (kept.kind == kind && kept.span == span) {
            CountSelected(kept.items, counted);
            return true;
        }
    std::optional<RangeAsked> asked = lastRange_;
    const std::uint64_t changeCount = changeCount_.load();
    const std::uint64_t recoveries = recoveries_.load();
    std::int64_t dataVersion = -1;
    RangeItems items;
    try {
        // A nested call, as warming is.
        const CallLevel level;
        struct Marked {
            bool& on;
            explicit Marked(bool& flag) : on(flag) { on = true; }
            ~Marked() { on = false; }
        } const marked(readingAhead_);
        items = LoadRangeCounted(kind, span.from, span.to, dataVersion);
    } catch (const GaveWay&) {
        lastRange_ = std::move(asked);
        return false;
    }
    if (dataVersion < 0 || damaged_ || ReadFailed()) {
        lastRange_ = std::move(asked);
        return true;
    }
    if (select && select->restriction) {
        // The month's list selected now rather than when its step comes; given up with the range
        // to a call that wants the store, as its rows are.
        std::optional<Selection> selected =
            SelectElements(RangeCandidates(std::move(items)), *select->restriction, RequiredStartBounds(*select->restriction),
                           true, kind, [this] { return otherCalls_.load(std::memory_order_relaxed) != 0; });
        if (!selected) {
            lastRange_ = std::move(asked);
            return false;
        }
        items = RangeItems{};
        items.selected = std::make_shared<Selection>(std::move(*selected));
        items.selectedFor = select->text;
    }
    lastRange_ = std::move(asked);
    CountSelected(items, counted);
    if (readAhead_.size() == kRangesAhead) readAhead_.erase(readAhead_.begin());
    readAhead_.push_back({kind, span, dataVersion, changeCount, recoveries, std::move(items)});
    return true;
}

std::optional<std::vector<CEOID>> Store::OidsInFolderOrderUnlessReadForLater(ItemKind kind) {
    {
        // One that begins after this waits for the call's turn to end.
        const std::lock_guard turns(turnLock_);
        if (readingLater_) return std::nullopt;
    }
    return OidsInFolderOrder(kind);
}

void Store::AskingAhead() {
    const std::lock_guard turns(turnLock_);
    readSinceAsked_.clear();
}

void Store::NoteRangeRead(const RangeWanted& range) {
    const std::lock_guard turns(turnLock_);
    if (std::find(readSinceAsked_.begin(), readSinceAsked_.end(), range) == readSinceAsked_.end())
        readSinceAsked_.push_back(range);
}

void Store::KeepReadAheadOf(ItemKind kind, std::span<const DateSpan> spans) {
    const std::lock_guard guard(lock_);
    std::erase_if(readAhead_, [&](const RangeAhead& kept) {
        return kept.kind != kind || std::find(spans.begin(), spans.end(), kept.span) == spans.end();
    });
}

void Store::DropStaleReadAhead() {
    if (readAhead_.empty()) return;
    const bool open = !damaged_ && transactionDepth_ == 0;
    const std::int64_t dataVersion = open ? DataVersion() : -1;
    std::erase_if(readAhead_, [&](const RangeAhead& kept) {
        return !open || kept.dataVersion != dataVersion || kept.changeCount != changeCount_.load() ||
               kept.recoveries != recoveries_.load();
    });
}

std::optional<RangeItems> Store::TakeReadAhead(ItemKind kind, DATE from, DATE to) {
    const std::lock_guard guard(lock_);
    DropStaleReadAhead();
    const DateSpan span{from, to};
    const auto kept = std::find_if(readAhead_.begin(), readAhead_.end(),
                                   [&](const RangeAhead& r) { return r.kind == kind && r.span == span; });
    if (kept == readAhead_.end()) return std::nullopt;
    RangeItems items = std::move(kept->items);
    readAhead_.erase(kept);
    lastRange_ = RangeAsked{kind, from, to, {}};
    return items;
}

namespace {

// What the read-ahead thread is asked for.
struct Asked {
    std::weak_ptr<Store> store;
    ItemKind kind;
    std::vector<Store::DateSpan> spans;  // in the order they are read
    std::vector<SelectAhead> selections;  // the list of each span to select with it
    std::vector<std::size_t> restrictionOf;  // the place among the restrictions asked of each span
    std::size_t restrictions = 0;
    PimReadAheadCounted counted;
};

LatestRequestThread<Asked>& Reader();

void ReadAsked(const Asked& asked) {
    const std::shared_ptr<Store> store = asked.store.lock();
    if (!store) return;
    try {
        store->KeepReadAheadOf(asked.kind, asked.spans);
        std::vector<int> counts(asked.restrictions, -1);
        for (std::size_t i = 0; i < asked.spans.size(); ++i) {
            const auto counted = [&](int elements) {
                counts[asked.restrictionOf[i]] = elements;
                if (asked.counted) asked.counted(counts);
            };
            // A range given up to a call is read again once the store is free.
            do {
                if (Reader().Superseded()) return;
            } while (!store->ReadAhead(asked.kind, asked.spans[i], &asked.selections[i], counted));
        }
    } catch (const std::bad_alloc&) {
        // Only a help: without the memory for it, the read itself reads as it would have.
    }
}

// The thread that reads ahead for ReadAheadPimItems (see the states above).
LatestRequestThread<Asked>& Reader() {
    static LatestRequestThread<Asked> reader(ReadAsked);
    return reader;
}

}  // namespace

void HaltPimReadAhead() { Reader().Halt(); }

}  // namespace platform::pim

namespace platform::testing {

void WaitForPimReadAhead() { pim::Reader().Wait(); }

void HoldPimReadAhead() {
    pim::HeldRead& hold = pim::TheHeldRead();
    const std::lock_guard lock(hold.lock);
    hold.asked = true;
}

bool WaitForPimReadAheadHeld() {
    pim::HeldRead& hold = pim::TheHeldRead();
    std::unique_lock lock(hold.lock);
    return hold.changed.wait_for(lock, std::chrono::seconds(10), [&] { return hold.held; });
}

void LetPimReadAheadGo() {
    pim::HeldRead& hold = pim::TheHeldRead();
    {
        const std::lock_guard lock(hold.lock);
        hold.asked = false;
    }
    hold.changed.notify_all();
}

}  // namespace platform::testing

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

void ReadAheadPimItems(int folder, std::span<const std::u16string> restrictions, PimReadAheadCounted counted) {
    if (pim::KindOfFolder(folder) != pim::ItemKind::Appointment) return;
    std::shared_ptr<pim::Store> store = pim::Store::Opened();
    if (!store) return;
    std::vector<pim::Store::DateSpan> spans;
    std::vector<pim::SelectAhead> selections;
    std::vector<std::size_t> restrictionOf;
    for (std::size_t i = 0; i < restrictions.size() && spans.size() < pim::Store::kRangesAhead; ++i) {
        auto parsed = pim::ParseRestriction(restrictions[i], pim::ItemKind::Appointment);
        if (const std::optional<pim::StartBounds> bounds = parsed ? pim::RequiredStartBounds(*parsed) : std::nullopt) {
            spans.push_back({bounds->from, bounds->to});
            selections.push_back({restrictions[i], std::move(parsed)});
            restrictionOf.push_back(i);
        }
    }
    store->AskingAhead();
    pim::Reader().Ask({store, pim::ItemKind::Appointment, std::move(spans), std::move(selections),
                       std::move(restrictionOf), restrictions.size(), std::move(counted)});
}

}  // namespace platform
