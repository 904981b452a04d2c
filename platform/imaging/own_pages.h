// Buffers of a megabyte or more on pages of their own, given back to the system when freed. The
// process heap keeps what is freed for the next lists of records (kernel/heap.cpp), which would
// keep a picture's bytes and working buffers resident long after the picture is gone: they are
// large, made once a picture, and seldom wanted again at the same size. Under the address
// sanitizer they come from its heap, where it checks them and the tests' allocation watch sees them.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

// GCC tells of AddressSanitizer by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define QV_IMAGING_HEAP_ONLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_IMAGING_HEAP_ONLY 1
#endif
#endif

namespace platform::imaging {

inline constexpr std::size_t kOwnPagesFrom = std::size_t{1} << 20;

template <class T>
struct OwnPagesAllocator {
    using value_type = T;

    OwnPagesAllocator() = default;
    template <class U>
    OwnPagesAllocator(const OwnPagesAllocator<U>&) noexcept {}  // NOLINT: converting, as allocators are

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (!OwnPages(bytes)) return static_cast<T*>(::operator new(bytes));
        void* const pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) throw std::bad_alloc();
        return static_cast<T*>(pages);
    }

    void deallocate(T* block, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (OwnPages(bytes)) munmap(block, bytes);
        else ::operator delete(block);
    }

    friend bool operator==(const OwnPagesAllocator&, const OwnPagesAllocator&) { return true; }

private:
    static bool OwnPages(std::size_t bytes) {
#if defined(QV_IMAGING_HEAP_ONLY)
        (void)bytes;
        return false;
#else
        return bytes >= kOwnPagesFrom;
#endif
    }
};

template <class T>
using PageVector = std::vector<T, OwnPagesAllocator<T>>;
using PageBytes = PageVector<std::uint8_t>;

}  // namespace platform::imaging
