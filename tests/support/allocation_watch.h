// The largest block allocated (by our code or the libraries under it) while a piece of code runs,
// seen through the sanitizer's allocation hooks. The test build always has them; elsewhere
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
#endif

namespace testsupport {

inline std::atomic<bool> g_watchingAllocations{false};
inline std::atomic<std::size_t> g_largestBlock{0};

#ifdef QV_ALLOCATION_HOOKS
inline void OnWatchedMalloc(const volatile void*, std::size_t size) {
    if (!g_watchingAllocations.load(std::memory_order_relaxed)) return;
    std::size_t seen = g_largestBlock.load(std::memory_order_relaxed);
    while (size > seen && !g_largestBlock.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}
inline void OnWatchedFree(const volatile void*) {}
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
        g_watchingAllocations = true;
    }
    ~AllocationWatch() { g_watchingAllocations = false; }
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;
    // The largest block allocated on any thread since the watch began.
    std::size_t Largest() const { return g_largestBlock; }
};

template <typename Code>
std::size_t LargestBlockWhile(Code code) {
    const AllocationWatch watch;
    code();
    return watch.Largest();
}

}  // namespace testsupport
