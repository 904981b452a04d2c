// Reading device-independent bitmaps of 1, 4, 8, 16, 24 and 32 bits a pixel (plain or with bit
// fields, and run-length encoded 8 and 4 bit ones) into top-down 32-bit pixels.
#include "gdi/dib.h"

#include <cstring>

namespace platform::gdi {
namespace {

// DecodeDib refuses any infoBytes below this size before it reads the header.
constexpr DWORD kCoreHeaderSize = 12;

// Assembles a little-endian DWORD byte by byte, so p needs no alignment. The top byte is widened
// before the 24-bit shift so it cannot overflow an int.
DWORD ReadDword(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }

// Counts the zero bits below a mask's lowest set bit, for example 5 for 0x03E0. A zero mask gives
// 0.
int ShiftOf(DWORD mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Scales a bit field to 0..255. For mask 0x7C00 the shift is 10 and max is 31, so a field of 31
// gives 255 and a field of 16 gives 16*255/31 = 131. A zero mask returns 0, which also avoids
// dividing by zero.
BYTE Channel(DWORD value, DWORD mask) {
    if (!mask) return 0;
    const int shift = ShiftOf(mask);
    const DWORD max = mask >> shift;
    return static_cast<BYTE>(((value & mask) >> shift) * 255 / max);
}

// Depths above 8 bits have no table. Otherwise biClrUsed counts only when it is nonzero and below
// 2^bits: an 8-bit header with biClrUsed 0 or 300 gets 256 entries.
std::size_t ColorCount(const BITMAPINFOHEADER& h) {
    if (h.biBitCount > 8) return 0;
    const std::size_t full = std::size_t{1} << h.biBitCount;
    return h.biClrUsed && h.biClrUsed < full ? h.biClrUsed : full;
}

// Run-length encoded bits into palette indices, bottom-up rows.
bool DecodeRle(const BYTE* bits, std::size_t bytes, int width, int height, bool four, std::vector<BYTE>& indices) {
    // Zero-filled first, so pixels that a delta, an end of line or an early end skip keep palette
    // index 0.
    indices.assign(static_cast<std::size_t>(width) * height, 0);
    int x = 0, y = 0;
    std::size_t i = 0;
    // Pixels past the width or height are dropped, but x still advances.
    auto put = [&](BYTE value) {
        if (x < width && y < height) indices[static_cast<std::size_t>(y) * width + x] = value;
        ++x;
    };
    // Codes come in byte pairs; a lone trailing byte is ignored.
    while (i + 1 < bytes) {
        const BYTE count = bits[i], value = bits[i + 1];
        i += 2;
        if (count) {
            // An encoded run. In 4-bit data it alternates the high and low nibble of value, so
            // count 3 with value 0x12 gives 1, 2, 1.
            for (int k = 0; k < count; ++k) put(four ? ((k & 1) ? value & 0x0F : value >> 4) : value);
            continue;
        }
        // Escapes: 0 ends the line, 1 ends the bitmap, 2 is a delta, and anything larger is an
        // absolute run of that many pixels.
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            // A delta needs two more bytes; otherwise decoding fails.
            if (i + 1 >= bytes) return false;
            x += bits[i];
            y += bits[i + 1];
            i += 2;
        } else {
            const std::size_t n = value;
            const std::size_t used = four ? (n + 1) / 2 : n;
            // The literal bytes must lie within the data; 4-bit runs pack two pixels a byte.
            if (i + used > bytes) return false;
            for (std::size_t k = 0; k < n; ++k)
                put(four ? ((k & 1) ? bits[i + k / 2] & 0x0F : bits[i + k / 2] >> 4) : bits[i + k]);
            // Absolute runs are padded to an even byte count. For a 4-bit run of 5 pixels, used is
            // 3 and i advances by 4.
            i += (used + 1) & ~std::size_t{1};
        }
    }
    // Running out of codes without an end-of-bitmap still counts as success.
    return true;
}

}  // namespace

// Bits are rounded up to a multiple of 32. Width 5 at 24 bits is 120 bits, so (151/32)*4 = 16
// bytes.
std::size_t DibRowBytes(int width, int bitCount) {
    return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
}

// For an 8-bit 40-byte header with biClrUsed 0 this gives 40 + 256*4 = 1064. A plain-sized header
// with bit fields adds the three mask DWORDs that follow it.
std::size_t DibHeaderBytes(const BITMAPINFOHEADER& h, std::size_t available) {
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > available) return 0;
    std::size_t bytes = h.biSize + ColorCount(h) * sizeof(RGBQUAD);
    if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER)) bytes += 3 * sizeof(DWORD);
    return bytes <= available ? bytes : 0;
}

Claim CheckDibClaim(const BITMAPINFOHEADER& h, std::size_t bitsBytes, ClaimLimits limits) {
    const int bpp = h.biBitCount;
    const bool rle = h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;
    // Run-length data must match its depth (RLE8 with 8 bits, RLE4 with 4) and be bottom-up; any
    // other compression must be RGB or bit fields.
    if (rle ? (h.biCompression == BI_RLE8 ? bpp != 8 : bpp != 4) || h.biHeight < 0
            : (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS))
        return Claim::Bad;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return Claim::Bad;
    // Top-down bitmaps give their height negated.
    const long long height = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
    // Run-length codes may end the picture after two bytes, leaving the rest the first colour.
    const Packing packing{bpp, 4, rle ? 0 : 1};
    return CheckClaim(h.biWidth, height, bitsBytes, packing, limits);
}

std::optional<DibPixels> DecodeDib(const BITMAPINFO* info, std::size_t infoBytes, const void* bitsIn,
                                   std::size_t bitsBytes) {
    if (!info || !bitsIn || infoBytes < kCoreHeaderSize) return std::nullopt;
    // Copied: headers inside resources or files need not be aligned.
    BITMAPINFOHEADER h;
    std::memcpy(&h, info, sizeof h);
    // The header is accepted only if biSize is at least a full BITMAPINFOHEADER and lies within
    // infoBytes.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || infoBytes < h.biSize) return std::nullopt;
    // Only a claim that fits goes on, before any pixel memory is allocated.
    if (CheckDibClaim(h, bitsBytes, kBitmapLimits) != Claim::Fits) return std::nullopt;
    const int width = h.biWidth;
    const bool bottomUp = h.biHeight > 0;
    const int height = static_cast<int>(h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight);
    const int bpp = h.biBitCount;
    const bool rle = h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;

    const BYTE* base = reinterpret_cast<const BYTE*>(info);
    const std::size_t tableStart = h.biSize;
    const std::size_t colors = ColorCount(h);
    // The colour table starts at biSize, and entries start black.
    std::vector<Pixel> palette(colors, kBlackPixel);
    if (colors) {
        if (infoBytes < tableStart + colors * sizeof(RGBQUAD)) return std::nullopt;
        for (std::size_t i = 0; i < colors; ++i) {
            const BYTE* q = base + tableStart + i * sizeof(RGBQUAD);
            // RGBQUAD stores blue, green, red, so red lands in bits 16-23 of the pixel.
            palette[i] = (static_cast<Pixel>(q[2]) << 16) | (q[1] << 8) | q[0];
        }
    }
    DWORD masks[3] = {0, 0, 0};
    // Without bit fields, 16 bits mean 5-5-5 and 32 bits mean 8-8-8.
    if (bpp == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (bpp == 32) {
        masks[0] = 0x00FF0000;
        masks[1] = 0x0000FF00;
        masks[2] = 0x000000FF;
    }
    if (h.biCompression == BI_BITFIELDS) {
        if (bpp != 16 && bpp != 32) return std::nullopt;
        // The masks follow the header (or are part of a larger header).
        if (infoBytes < sizeof(BITMAPINFOHEADER) + 3 * sizeof(DWORD)) return std::nullopt;
        // The masks are read right after the fixed header, so a larger header carries them inside
        // itself.
        for (int i = 0; i < 3; ++i) masks[i] = ReadDword(base + sizeof(BITMAPINFOHEADER) + 4 * i);
    }

    DibPixels out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * height);
    // The flag is set only for a two-entry table that is exactly black then white.
    out.monochrome = bpp == 1 && colors == 2 && palette[0] == kBlackPixel && palette[1] == kWhitePixel;
    const BYTE* bits = static_cast<const BYTE*>(bitsIn);

    // An index past the table, such as 200 with 16 colours, draws black.
    auto lookup = [&](std::size_t index) { return index < palette.size() ? palette[index] : kBlackPixel; };
    if (rle) {
        std::vector<BYTE> indices;
        // Run-length rows come bottom-up and are flipped into the top-down output.
        if (!DecodeRle(bits, bitsBytes, width, height, h.biCompression == BI_RLE4, indices)) return std::nullopt;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.pixels[static_cast<std::size_t>(height - 1 - y) * width + x] =
                    lookup(indices[static_cast<std::size_t>(y) * width + x]);
        return out;
    }

    const std::size_t rowBytes = DibRowBytes(width, bpp);
    for (int row = 0; row < height; ++row) {
        const BYTE* src = bits + rowBytes * row;
        // When bottomUp, the first stored row is the bottom one.
        Pixel* dst = out.pixels.data() + static_cast<std::size_t>(bottomUp ? height - 1 - row : row) * width;
        for (int x = 0; x < width; ++x) {
            switch (bpp) {
            // The most significant bit is the leftmost pixel: x = 10 reads byte 1 shifted by 5.
            case 1: dst[x] = lookup((src[x >> 3] >> (7 - (x & 7))) & 1); break;
            // Even x takes the high nibble.
            case 4: dst[x] = lookup((x & 1) ? src[x >> 1] & 0x0F : src[x >> 1] >> 4); break;
            case 8: dst[x] = lookup(src[x]); break;
            case 16: {
                const DWORD v = src[2 * x] | (src[2 * x + 1] << 8);
                dst[x] = (static_cast<Pixel>(Channel(v, masks[0])) << 16) | (Channel(v, masks[1]) << 8) |
                         Channel(v, masks[2]);
                break;
            }
            // Stored blue, green, red.
            case 24: dst[x] = (static_cast<Pixel>(src[3 * x + 2]) << 16) | (src[3 * x + 1] << 8) | src[3 * x]; break;
            case 32: {
                const DWORD v = ReadDword(src + 4 * x);
                dst[x] = (static_cast<Pixel>(Channel(v, masks[0])) << 16) | (Channel(v, masks[1]) << 8) |
                         Channel(v, masks[2]);
                break;
            }
            }
        }
    }
    return out;
}

std::optional<DibPixels> DecodePackedDib(const void* data, std::size_t bytes) {
    if (!data || bytes < sizeof(BITMAPINFOHEADER)) return std::nullopt;
    BITMAPINFOHEADER header;
    std::memcpy(&header, data, sizeof header);
    const std::size_t offset = DibHeaderBytes(header, bytes);
    if (!offset) return std::nullopt;
    // The bits start right after the header and colour table.
    return DecodeDib(static_cast<const BITMAPINFO*>(data), offset, static_cast<const BYTE*>(data) + offset,
                     bytes - offset);
}

}  // namespace platform::gdi
