// SQLite's checksum of its log: of the log's header and of each frame (its first eight bytes and its
// page, carried on from the frame before), two 32-bit sums over words read in the byte order the
// log's magic names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

struct LogSums {
    std::uint32_t s0 = 0, s1 = 0;
    bool operator==(const LogSums&) const = default;
};

// A word of a log's sums, in the byte order the log's magic names.
inline std::uint32_t LogWord(const unsigned char* at, bool bigEndian) {
    std::uint32_t x;
    std::memcpy(&x, at, 4);
    return bigEndian ? (std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3]) : x;
}

// The sums carried on over `n` bytes (a multiple of 8).
inline LogSums LogChecksum(LogSums sums, const void* bytes, std::size_t n, bool bigEndian) {
    const auto* data = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < n; i += 8) {
        sums.s0 += LogWord(data + i, bigEndian) + sums.s1;
        sums.s1 += LogWord(data + i + 4, bigEndian) + sums.s0;
    }
    return sums;
}

// The sums before `n` bytes (a multiple of 8) that carried on over them give `sums`: each step of
// the sums is undone, last first.
inline LogSums LogChecksumBefore(LogSums sums, const void* bytes, std::size_t n, bool bigEndian) {
    const auto* data = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = n; i >= 8; i -= 8) {
        sums.s1 -= LogWord(data + i - 4, bigEndian) + sums.s0;
        sums.s0 -= LogWord(data + i - 8, bigEndian) + sums.s1;
    }
    return sums;
}

}  // namespace platform
