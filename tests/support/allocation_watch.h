// The largest block allocated (by our code or the libraries under it) while a piece of code runs,
// and how far the memory in use rose above what it was at the start, seen through the sanitizer's
// allocation hooks. The test build always has them; elsewhere
// AllocationsSeen() is false and a test checks what it can without them.
#pragma once

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define QV_ALLOCATION_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ALLOCATION_HOOKS 1
#endif
#endif

#ifdef QV_ALLOCATION_HOOKS
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* block);
#endif

namespace testsupport {

inline std::atomic<bool> g_watchingAllocations{false};
inline std::atomic<std::size_t> g_largestBlock{0};
// Above (or below) what was in use when the watch began; a block allocated before it and freed
// during it counts below.
inline std::atomic<long long> g_inUse{0};
inline std::atomic<long long> g_mostInUse{0};

#ifdef QV_ALLOCATION_HOOKS
inline void OnWatchedMalloc(const volatile void*, std::size_t size) {
    if (!g_watchingAllocations.load(std::memory_order_relaxed)) return;
    std::size_t seen = g_largestBlock.load(std::memory_order_relaxed);
    while (size > seen && !g_largestBlock.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
    const long long now = g_inUse.fetch_add(static_cast<long long>(size), std::memory_order_relaxed) +
                          static_cast<long long>(size);
    long long most = g_mostInUse.load(std::memory_order_relaxed);
    while (now > most && !g_mostInUse.compare_exchange_weak(most, now, std::memory_order_relaxed)) {
    }
}
inline void OnWatchedFree(const volatile void* block) {
    if (!g_watchingAllocations.load(std::memory_order_relaxed) || !block) return;
    g_inUse.fetch_sub(static_cast<long long>(__sanitizer_get_allocated_size(block)), std::memory_order_relaxed);
}
// Installed once for the program, before the first test.
inline const bool g_allocationHooks = __sanitizer_install_malloc_and_free_hooks(OnWatchedMalloc, OnWatchedFree) != 0;
#else
inline const bool g_allocationHooks = false;
#endif

inline bool AllocationsSeen() { return g_allocationHooks; }

// Watches from its making to its end; one at a time.
class AllocationWatch {
public:
    AllocationWatch() {
        g_largestBlock = 0;
        g_inUse = 0;
        g_mostInUse = 0;
        g_watchingAllocations = true;
    }
    ~AllocationWatch() { g_watchingAllocations = false; }
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;
    // The largest block allocated on any thread since the watch began.
    std::size_t Largest() const { return g_largestBlock; }
    // The most in use at once on all threads since the watch began, above what was then.
    std::size_t MostInUse() const { return static_cast<std::size_t>(g_mostInUse.load()); }
};

// What a piece of code allocated while it ran: its largest block, and the most it held at once above
// what was in use when it began.
struct AllocationPeaks {
    std::size_t largest = 0;
    std::size_t mostInUse = 0;
};

template <typename Code>
AllocationPeaks AllocationPeaksWhile(Code code) {
    const AllocationWatch watch;
    code();
    return {watch.Largest(), watch.MostInUse()};
}

template <typename Code>
std::size_t LargestBlockWhile(Code code) {
    return AllocationPeaksWhile(code).largest;
}

template <typename Code>
std::size_t MostInUseWhile(Code code) {
    return AllocationPeaksWhile(code).mostInUse;
}

}  // namespace testsupport
