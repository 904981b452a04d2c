// The heap calls: sizes kept with each block, zeroing, content kept across a new size, foreign
// pointers refused, and LocalAlloc over the process heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/memory.h"
#include "platform/system.h"

namespace {

// Scans byte by byte and returns false at the first nonzero byte; a zero length gives true.
bool AllZero(const void* block, SIZE_T bytes) {
    const auto* p = static_cast<const unsigned char*>(block);
    for (SIZE_T i = 0; i < bytes; ++i)
        if (p[i] != 0) return false;
    return true;
}

TEST(Heap, KnowsEachBlocksSizeAndZeroesWhenAsked) {
    const HANDLE heap = GetProcessHeap();
    ASSERT_NE(heap, nullptr);
    // HeapSize must report exactly the 100 bytes asked for, not a rounded-up size, and
    // HEAP_ZERO_MEMORY must leave every one of them zero.
    void* block = HeapAlloc(heap, HEAP_ZERO_MEMORY, 100);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(HeapSize(heap, 0, block), 100u);
    EXPECT_TRUE(AllZero(block, 100));
    // A zero-byte request still yields a non-null block of size 0 that must be freeable like any
    // other.
    void* empty = HeapAlloc(heap, 0, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(HeapSize(heap, 0, empty), 0u);
    EXPECT_TRUE(HeapFree(heap, 0, empty));
    EXPECT_TRUE(HeapFree(heap, 0, block));
}

TEST(Heap, ReAllocKeepsTheContentAndZeroesTheNewPart) {
    const HANDLE heap = GetProcessHeap();
    auto* block = static_cast<char*>(HeapAlloc(heap, 0, 16));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "0123456789abcdef", 16);
    // Growing from 16 to 4096 bytes with zeroing keeps the first 16 bytes and zeroes the other
    // 4080.
    auto* grown = static_cast<char*>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, block, 4096));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(std::memcmp(grown, "0123456789abcdef", 16), 0);
    EXPECT_TRUE(AllZero(grown + 16, 4096 - 16));
    EXPECT_EQ(HeapSize(heap, 0, grown), 4096u);

    // HEAP_REALLOC_IN_PLACE_ONLY forbids a move, so growing is refused with null and grown stays
    // valid.
    EXPECT_EQ(HeapReAlloc(heap, HEAP_REALLOC_IN_PLACE_ONLY, grown, 8192), nullptr) << "cannot grow in place";
    // Shrinking in place returns the same pointer, so freeing shrunk also releases grown.
    auto* shrunk = static_cast<char*>(HeapReAlloc(heap, HEAP_REALLOC_IN_PLACE_ONLY, grown, 8));
    EXPECT_EQ(shrunk, grown);
    EXPECT_EQ(HeapSize(heap, 0, shrunk), 8u);
    EXPECT_TRUE(HeapFree(heap, 0, shrunk));
}

TEST(Heap, RefusesPointersItDidNotGiveOut) {
    const HANDLE heap = GetProcessHeap();
    int onStack = 0;
    // Cleared first, so the error code checked next can only have been set by HeapFree.
    SetLastError(0);
    EXPECT_FALSE(HeapFree(heap, 0, &onStack));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // HeapSize reports failure as SIZE_T(-1), because 0 is a valid size for a real block.
    EXPECT_EQ(HeapSize(heap, 0, &onStack), static_cast<SIZE_T>(-1));

    void* block = HeapAlloc(heap, 0, 32);
    ASSERT_TRUE(HeapFree(heap, 0, block));
    EXPECT_FALSE(HeapFree(heap, 0, block)) << "a second free is refused";

    // other is never freed on its own; destroying its heap releases it.
    const HANDLE own = HeapCreate(0, 0, 0);
    void* other = HeapAlloc(own, 0, 8);
    EXPECT_FALSE(HeapFree(heap, 0, other)) << "a block of another heap";
    EXPECT_EQ(HeapSize(own, 0, other), 8u);
    EXPECT_TRUE(HeapDestroy(own));  // frees what is left
    // After HeapDestroy the handle is dead: allocating from it fails and sets
    // ERROR_INVALID_HANDLE.
    EXPECT_EQ(HeapAlloc(own, 0, 8), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(HeapDestroy(heap)) << "the process heap stays";
}

TEST(LocalAlloc, ZeroInitAndReAllocRules) {
    HLOCAL block = LocalAlloc(LPTR, 64);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(AllZero(block, 64));
    EXPECT_EQ(LocalSize(block), 64u);
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, block), 64u);
    std::memset(block, 0x5A, 64);

    EXPECT_EQ(LocalReAlloc(block, 128, LMEM_ZEROINIT), nullptr) << "a fixed block does not move";
    // With LMEM_MOVEABLE the block may move; byte 63 keeps 0x5A and bytes 64 to 127 come back
    // zero. The old handle is not freed again.
    HLOCAL moved = LocalReAlloc(block, 128, LMEM_MOVEABLE | LMEM_ZEROINIT);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(static_cast<unsigned char*>(moved)[63], 0x5A);
    EXPECT_TRUE(AllZero(static_cast<char*>(moved) + 64, 64));
    // LocalFree returns null on success, hands back a pointer it refuses, and treats null as a
    // no-op.
    EXPECT_EQ(LocalFree(moved), nullptr);
    int onStack = 0;
    EXPECT_EQ(LocalFree(&onStack), &onStack);
    EXPECT_EQ(LocalFree(nullptr), nullptr);
}

// Memory made ready, on the caller's thread or on the preparing one while the caller goes on
// filling the same top of the heap, still holds what every block was given.
TEST(HeapReady, MemoryMadeReadyKeepsWhatItsBlocksHold) {
    // 4 << 20 is 4 MiB made ready before each round.
    constexpr std::size_t kAhead = 4 << 20;
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
    std::vector<std::size_t> sizes;
    // Even rounds call PrepareHeap and odd rounds MakeHeapReady, and 400 allocations follow each
    // call.
    for (int round = 0; round < 6; ++round) {
        if (round % 2 == 0) platform::PrepareHeap(kAhead);
        else platform::MakeHeapReady(kAhead);
        for (int i = 0; i < 400; ++i) {
            // Sizes cycle through 64, 4064, 8064 and so on up to 24064 bytes.
            const std::size_t bytes = 64 + static_cast<std::size_t>(i % 7) * 4000;
            blocks.push_back(std::make_unique<unsigned char[]>(bytes));
            // After the push, blocks.size() is b + 1, so block b is filled with (b + 1) % 251 + 1.
            // That value is always between 1 and 251 and never 0, so a block zeroed behind its
            // owner's back shows up: block 0 gets 2, block 250 gets 1.
            std::memset(blocks.back().get(), static_cast<int>(blocks.size() % 251) + 1, bytes);
            sizes.push_back(bytes);
        }
    }
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const auto expected = static_cast<unsigned char>((b + 1) % 251 + 1);
        const unsigned char* p = blocks[b].get();
        ASSERT_TRUE(std::all_of(p, p + sizes[b], [&](unsigned char c) { return c == expected; })) << "block " << b;
    }
}

}  // namespace
