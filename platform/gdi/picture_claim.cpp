// Checking a picture's claimed size against its limits and its bytes; see picture_claim.h.
#include "gdi/picture_claim.h"

namespace platform::gdi {

Claim CheckClaim(long long width, long long height, std::size_t bytes, Packing packing, ClaimLimits limits) {
    if (width <= 0 || height <= 0 || width > kMaxClaimedSide || height > kMaxClaimedSide) return Claim::Bad;
    if (width > limits.side || height > limits.side || width * height > limits.pixels) return Claim::TooLarge;
    if (packing.ratio <= 0) return Claim::Fits;
    // Within the limits these products stay far from overflowing.
    const long long align = packing.rowAlign > 0 ? packing.rowAlign : 1;
    const long long rowBytes = ((width * packing.bitsPerPixel + 7) / 8 + align - 1) / align * align;
    const long long needed = rowBytes * height;
    // The fewest stored bytes that give them; a coder's last byte may be only partly used.
    const long long least = packing.ratio == 1 ? needed : needed / packing.ratio;
    return static_cast<unsigned long long>(least) <= bytes ? Claim::Fits : Claim::Bad;
}

}  // namespace platform::gdi
