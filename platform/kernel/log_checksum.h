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

// The sums carried on over `n` bytes (a multiple of 8).
inline LogSums LogChecksum(LogSums sums, const void* bytes, std::size_t n, bool bigEndian) {
    const auto* data = static_cast<const unsigned char*>(bytes);
    const auto word = [&](std::size_t at) {
        std::uint32_t x;
        std::memcpy(&x, data + at, 4);
        return bigEndian ? (std::uint32_t{data[at]} << 24 | std::uint32_t{data[at + 1]} << 16 |
                            std::uint32_t{data[at + 2]} << 8 | data[at + 3])
                         : x;
    };
    for (std::size_t i = 0; i < n; i += 8) {
        sums.s0 += word(i) + sums.s1;
        sums.s1 += word(i + 4) + sums.s0;
    }
    return sums;
}

}  // namespace platform
