// Making heap memory ready ahead of a known fill: on a virtual machine the fault of a page is most
// of what writing new memory costs. Where the caller can say what it fills next, the pages are made
// ready on a thread of its own while the caller waits for its user.
//
// The preparing thread's states: idle -> asked (a size) -> preparing (holding a block from the top of
// the heap) -> idle, the block given back to the top for the allocations that follow.
//  1. Pages are read only in a block that the reader holds.
//  2. A new request replaces one not yet begun; MakeHeapReady ends a preparing in hand after its
//     huge page and returns only once the thread holds no block.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "kernel/latest_request.h"
#include "platform/memory.h"
#include "platform/testing.h"

namespace {

// The preparing thread makes memory ready a huge page at a time (one fault for 2 MB where small
// pages take 512; one the heap already partly holds takes small pages), so that the caller's own
// changes of its memory (the heap growing) wait for no more than one.
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

// What the preparing thread makes ready between two looks at whether to end (64 small pages).
constexpr std::uintptr_t kPreparedStep = std::uintptr_t{256} << 10;

std::uintptr_t PageSize() { return static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)); }
std::uintptr_t HugePageOf(std::uintptr_t at) { return at & ~(kHugePage - 1); }

// Whether a page fault for each page costs more than the calls.
bool WorthReadying(std::size_t bytes) { return bytes >= 16 * PageSize(); }

// Advice the system does not know or cannot follow leaves the memory as it was; none of these
// changes what the memory holds.
void Advise(std::uintptr_t from, std::uintptr_t to, int advice) {
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, advice);
}

// The system faults the pages in with one call, then each is read once from the process: where the
// host keeps its own table of the process's pages, a page that only the system touched still costs
// nearly a new page's fault on its first write from the process. The range lies in a held block.
void MakeReady(std::uintptr_t from, std::uintptr_t to) {
    Advise(from, to, MADV_POPULATE_WRITE);
    const std::uintptr_t page = PageSize();
    for (std::uintptr_t at = from; at < to; at += page) static_cast<void>(*reinterpret_cast<const volatile unsigned char*>(at));
}

// The pages that the next allocations of about `bytes` take: blocks taken from the top of the heap
// and given back stay there (freed memory is kept, see heap.cpp) for them. They are taken in pieces
// that the heap keeps rather than maps apart (heap.cpp keeps blocks below 64 MB), so that a month of
// a large calendar is made ready where its records go, not in a mapping given back at once. The
// pieces are a huge page longer than the bytes, so that whole huge pages can cover them.
class TopBlock {
public:
    explicit TopBlock(std::size_t bytes) {
        const std::uintptr_t page = PageSize();
        std::size_t left = bytes + kHugePage;
        std::uintptr_t end = 0;
        while (left > 0) {
            const std::size_t size = std::min(left, kPieceBytes);
            void* piece = std::malloc(size);
            if (!piece) break;
            pieces_.push_back(piece);
            left -= size;
            const auto at = reinterpret_cast<std::uintptr_t>(piece);
            // Only pieces that follow each other make one range (the heap's header lies between).
            if (pieces_.size() > 1 && (at < end || at - end > kPieceGap)) break;
            if (pieces_.size() == 1) first_ = (at + page - 1) & ~(page - 1);
            end = at + size;
        }
        if (pieces_.empty()) return;
        const std::uintptr_t wanted = first_ + bytes;
        last_ = std::min(wanted, end) & ~(page - 1);
        hugeLast_ = std::min(HugePageOf(wanted + kHugePage - 1), end & ~(page - 1));
    }
    ~TopBlock() {
        for (void* piece : pieces_) std::free(piece);
    }
    TopBlock(const TopBlock&) = delete;
    TopBlock& operator=(const TopBlock&) = delete;

    std::uintptr_t First() const { return first_; }
    // The end of the bytes asked for, and the end of the huge page they end in.
    std::uintptr_t Last() const { return last_; }
    std::uintptr_t HugeLast() const { return hugeLast_; }

private:
    // Below the size the heap maps apart, and what lies between two blocks that follow each other.
    static constexpr std::size_t kPieceBytes = std::size_t{32} << 20;
    static constexpr std::uintptr_t kPieceGap = 64;

    std::vector<void*> pieces_;
    std::uintptr_t first_ = 0;
    std::uintptr_t last_ = 0;
    std::uintptr_t hugeLast_ = 0;
};

platform::LatestRequestThread<std::size_t>& Preparer();

// A step at a time, asking between them whether to end: a fill that begins meanwhile waits for no
// more than one step.
void PrepareBlock(const std::size_t& bytes) {
    const TopBlock block(bytes);
    Advise(HugePageOf(block.First()), block.HugeLast(), MADV_HUGEPAGE);
    for (std::uintptr_t from = block.First(); from < block.HugeLast() && !Preparer().Ending();) {
        const std::uintptr_t to = std::min(from + kPreparedStep, block.HugeLast());
        MakeReady(from, to);
        from = to;
    }
}

// The thread that makes memory ready for PrepareHeap (see the states above).
platform::LatestRequestThread<std::size_t>& Preparer() {
    static platform::LatestRequestThread<std::size_t> preparer(PrepareBlock);
    return preparer;
}

// What PrepareHeap was asked for last, for the tests.
std::atomic<std::size_t>& PreparedLast() {
    static std::atomic<std::size_t> bytes = 0;
    return bytes;
}

}  // namespace

namespace platform {

void MakeHeapReady(std::size_t bytes) {
    if (!WorthReadying(bytes)) return;
    // The pages the preparing thread made ready lie at the top of the heap once it lets go; for them
    // the calls below cost little.
    Preparer().Halt();
    const TopBlock block(bytes);
    MakeReady(block.First(), block.Last());
}

void PrepareHeap(std::size_t bytes) {
    PreparedLast().store(bytes);
    if (!WorthReadying(bytes)) return;
    Preparer().Ask(bytes);
}

}  // namespace platform

namespace platform::testing {

std::size_t HeapPreparedLast() { return PreparedLast().load(); }

}  // namespace platform::testing
