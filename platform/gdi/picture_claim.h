// The size a picture's header claims, checked before anything of that size is held. A header of a
// few bytes may claim any size: a reader that trusted it would allocate the claim first and find
// the bytes missing only after. Shared by the DIB reader here and every picture reader of imaging.
#pragma once

#include <cstddef>

namespace platform::gdi {

enum class Claim {
    Fits,
    Bad,       // no size, a side no bitmap may have, or more pixels than the bytes could hold
    TooLarge,  // within what the format allows, beyond what the reader will hold
};

struct ClaimLimits {
    long long side;
    long long pixels;
};

// How tightly the stored bytes can hold the pixels: rows of bitsPerPixel padded to rowAlign bytes,
// packed by a coder that gives at most `ratio` row bytes for a stored byte (1 for plain bits; 0 when
// the bytes bound nothing, as with run-length codes that may end the picture anywhere).
struct Packing {
    int bitsPerPixel = 1;
    int rowAlign = 1;
    long long ratio = 0;
};

// The widest side any bitmap may have; wider is a broken header rather than a large picture.
constexpr long long kMaxClaimedSide = 32767;

// Checks in this order: a size at all, the limits, then the bytes, so that the products stay small.
Claim CheckClaim(long long width, long long height, std::size_t bytes, Packing packing, ClaimLimits limits);

}  // namespace platform::gdi
