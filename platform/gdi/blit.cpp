// BitBlt, StretchBlt, PatBlt, MaskBlt, TransparentImage and the DIB blits, on one blit routine that
// stretches by nearest pixel and applies any ternary raster operation; decoded pictures drawn
// smaller are averaged instead.
#include "gdi/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/dib.h"
#include "gdi/draw_record.h"
#include "platform/system.h"

namespace platform::gdi {
namespace {

// The ternary code sits in bits 16-23 of a raster operation; MaskBlt's background code sits in
// bits 24-31.
constexpr int kRopShift = 16;
constexpr DWORD kRopMask = 0xFF;

// SRCCOPY, 0x00CC0020, gives 0xCC.
BYTE Rop3Of(DWORD rop) { return static_cast<BYTE>((rop >> kRopShift) & kRopMask); }
// Bit i of a code is the result for P = bit 2, S = bit 1 and D = bit 0 of i. Shifting by 2 lines
// up entries that differ only in S. For 0xCC, 0x33 differs from 0x00, so the source is used; for
// 0xF0, 0x30 equals 0x30, so it is not.
bool UsesSource(BYTE code) { return ((code >> 2) & 0x33) != (code & 0x33); }
// The same test with a shift of 4 for P. 0xF0 gives 0x0F against 0x00, so the pattern is used;
// 0xCC gives 0x0C against 0x0C, so it is not.
bool UsesPattern(BYTE code) { return ((code >> 4) & 0x0F) != (code & 0x0F); }

// Maps destination offset i of n onto the source span of m pixels (nearest pixel by centres).
int MapCoord(int i, int n, int m) {
    // Floors the centre (i + 0.5) * m / n in 64-bit arithmetic. For n 4 and m 2, offsets 0, 1, 2
    // and 3 map to 0, 0, 1 and 1.
    return static_cast<int>((static_cast<long long>(2 * i + 1) * m) / (2LL * n));
}

// The source pixels [first, end) that destination pixel i of n covers on a side of m source pixels:
// all of them when shrinking, the nearest one when growing.
struct SourceSpan {
    // first is inclusive, end is exclusive.
    int first, end;
};
// Shrinking takes floor(i * m / n) up to floor((i + 1) * m / n), and never fewer than one pixel.
// For n 2 and m 5: [0, 2) and [2, 5).
SourceSpan SpanOf(int i, int n, int m) {
    if (m <= n) {
        const int at = MapCoord(i, n, m);
        return {at, at + 1};
    }
    const int first = static_cast<int>(static_cast<long long>(i) * m / n);
    return {first, std::max(first + 1, static_cast<int>(static_cast<long long>(i + 1) * m / n))};
}

// A picture drawn smaller than its pixels: each destination pixel is the average of the source
// pixels it covers, weighted by their alpha, so that a line thinner than a destination pixel shows
// as a tone where the nearest pixel would drop it. Only the clip's pixels are made.
void DrawArgbShrunk(const Canvas& canvas, const RECT& area, const std::uint32_t* pixels, int width, int height,
                    const RECT& source) {
    // Column spans are worked out once over the canvas bounds; each row's span is worked out
    // inside the clip loop.
    const int dw = area.right - area.left, dh = area.bottom - area.top;
    const int sw = source.right - source.left, sh = source.bottom - source.top;
    const RECT bounds = canvas.Bounds();
    // Spans are moved by the source origin and clamped into the picture, so a span wholly outside
    // it comes out empty and is skipped.
    const auto clamped = [](SourceSpan s, int origin, int size) {
        return SourceSpan{std::clamp(s.first + origin, 0, size), std::clamp(s.end + origin, 0, size)};
    };
    std::vector<SourceSpan> columns(static_cast<std::size_t>(bounds.right - bounds.left));
    for (int x = bounds.left; x < bounds.right; ++x)
        columns[static_cast<std::size_t>(x - bounds.left)] = clamped(SpanOf(x - area.left, dw, sw), source.left, width);
    const Surface& out = *canvas.surface;
    for (const RECT& c : canvas.clip)
        for (int y = c.top; y < c.bottom; ++y) {
            const SourceSpan rows = clamped(SpanOf(y - area.top, dh, sh), source.top, height);
            if (rows.first >= rows.end) continue;
            Pixel* row = out.Row(y);
            for (int x = c.left; x < c.right; ++x) {
                const SourceSpan cols = columns[static_cast<std::size_t>(x - bounds.left)];
                if (cols.first >= cols.end) continue;
                // The sums are weighted by alpha and kept in 64 bits.
                std::uint64_t alpha = 0, red = 0, green = 0, blue = 0;
                for (int sy = rows.first; sy < rows.end; ++sy) {
                    const std::uint32_t* from = pixels + static_cast<std::size_t>(sy) * width;
                    for (int sx = cols.first; sx < cols.end; ++sx) {
                        const std::uint32_t p = from[sx], a = p >> 24;
                        alpha += a;
                        red += a * ((p >> 16) & 0xFF);
                        green += a * ((p >> 8) & 0xFF);
                        blue += a * (p & 0xFF);
                    }
                }
                // A span with no alpha leaves the destination pixel as it was.
                if (alpha == 0) continue;
                const auto n = static_cast<std::uint64_t>(rows.end - rows.first) * (cols.end - cols.first);
                // A span with one opaque red pixel and one transparent pixel: alpha 255, red sum
                // 255 * 255, so the colour is pure red. Coverage (255 + 1) / 2 = 128 then blends
                // it half over the destination.
                const auto channel = [alpha](std::uint64_t sum) { return static_cast<Pixel>((sum + alpha / 2) / alpha); };
                const Pixel colour = channel(red) << 16 | channel(green) << 8 | channel(blue);
                // Coverage is the mean alpha over every covered pixel, transparent ones included.
                const auto a = static_cast<unsigned>((alpha + n / 2) / n);
                row[x] = out.Fit(a >= 255 ? colour : Blend(row[x], colour, a));
            }
        }
}

}  // namespace

// Common codes are answered directly. Any other code is built from its minterms: each set bit i
// adds P, S and D, each taken plain or complemented as i's bits say. Complements set bits above
// the low 24, and RunBlit passes every result through Fit.
Pixel ApplyRop3(BYTE code, Pixel P, Pixel S, Pixel D) {
    switch (code) {
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    case 0xCC: return S;
    case 0xF0: return P;
    case 0xAA: return D;
    case 0x55: return ~D;
    case 0x66: return S ^ D;
    case 0x88: return S & D;
    case 0xEE: return S | D;
    case 0x44: return S & ~D;
    case 0x33: return ~S;
    case 0x5A: return P ^ D;
    case 0xC0: return P & S;
    case 0xBB: return ~S | D;
    case 0x11: return ~(S | D);
    }
    Pixel result = 0;
    for (int i = 0; i < 8; ++i)
        if ((code >> i) & 1) result |= ((i & 4) ? P : ~P) & ((i & 2) ? S : ~S) & ((i & 1) ? D : ~D);
    return result;
}

// Fails for an unknown DC or one with no target surface. The DC's background colour is kept,
// because copying colour to one bit treats it as white.
std::optional<BlitSource> SourceOfDc(HDC dc) {
    const auto d = LookupDc(dc);
    if (!d || !d->Target()) return std::nullopt;
    BlitSource s;
    s.surface = d->Target();
    s.origin = d->origin;
    s.background = PixelFromColor(d->state.bkColor);
    return s;
}

// A bitmap source has no origin offset and keeps the default background.
std::optional<BlitSource> SourceOfBitmap(HBITMAP bitmap) {
    const auto b = LookupObjectAs<BitmapObject>(bitmap);
    if (!b) return std::nullopt;
    BlitSource s;
    s.surface = &b->surface();
    return s;
}

// False only for insane coordinates or a missing source. An empty canvas or a zero size counts as
// done. The end sums are made in long long, so overflow reaches the check.
bool RunBlit(const DcObject& dest, const BlitRequest& q) {
    if (!SaneCoordinates({q.x, q.y, q.width, q.height, q.xSrc, q.ySrc, q.srcWidth, q.srcHeight,
                          static_cast<long long>(q.x) + q.width, static_cast<long long>(q.y) + q.height}))
        return false;
    Canvas canvas(dest);
    if (canvas.Empty() || q.width == 0 || q.height == 0) return true;
    const BYTE fore = Rop3Of(q.rop);
    // Without a mask both codes are the same, so every pixel uses one code.
    const BYTE back = q.mask ? static_cast<BYTE>((q.rop >> 24) & kRopMask) : fore;
    // A colour key needs the source even under a code that ignores it.
    const bool needSource = UsesSource(fore) || UsesSource(back) || q.key.has_value();
    const bool needPattern = UsesPattern(fore) || UsesPattern(back);
    if (needSource && (!q.source || !q.source->surface)) return false;

    // Negative sizes mirror.
    const int dw = std::abs(q.width), dh = std::abs(q.height);
    const int dx0 = q.width < 0 ? q.x + q.width + 1 : q.x;
    const int dy0 = q.height < 0 ? q.y + q.height + 1 : q.y;
    const bool mirrorX = (q.width < 0) != (q.srcWidth < 0);
    const bool mirrorY = (q.height < 0) != (q.srcHeight < 0);
    const int sw = std::abs(q.srcWidth), sh = std::abs(q.srcHeight);
    const int sx0 = q.srcWidth < 0 ? q.xSrc + q.srcWidth + 1 : q.xSrc;
    const int sy0 = q.srcHeight < 0 ? q.ySrc + q.srcHeight + 1 : q.ySrc;

    const Surface& out = *canvas.surface;
    const RECT destRect{canvas.X(dx0), canvas.Y(dy0), canvas.X(dx0) + dw, canvas.Y(dy0) + dh};
    canvas.Limit(destRect);
    if (canvas.clip.empty()) return true;
    // This is only the draw record, kept apart from the pixel work that follows.
    if (DrawRecordOn()) {
        // What the copy leaves on the destination: the source's notes, over what an opaque copy hides.
        const bool opaque = !q.key && !q.mask && (fore == 0xCC || !needSource) && back == fore;
        if (needSource) {
            const RECT sourceRect{q.source->origin.x + sx0, q.source->origin.y + sy0, q.source->origin.x + sx0 + sw,
                                  q.source->origin.y + sy0 + sh};
            RecordBlit(*q.source->surface, sourceRect, out, destRect, canvas.Bounds(), opaque);
        } else if (opaque) {
            RecordCover(out, canvas.Bounds());
        }
    }

    // A copy of the source when it is the destination itself, so overlapping moves read old pixels.
    Surface sourceView;
    std::vector<Pixel> copy;
    POINT sourceOrigin{};
    Pixel sourceBack = kWhitePixel;
    if (needSource) {
        sourceView = *q.source->surface;
        sourceOrigin = q.source->origin;
        sourceBack = q.source->background;
        if (q.source->surface->bits == out.bits) {
            copy.resize(static_cast<std::size_t>(out.width) * out.height);
            for (int y = 0; y < out.height; ++y)
                std::memcpy(copy.data() + static_cast<std::size_t>(y) * out.width, out.Row(y),
                            static_cast<std::size_t>(out.width) * sizeof(Pixel));
            sourceView.bits = reinterpret_cast<BYTE*>(copy.data());
            sourceView.stride = static_cast<std::ptrdiff_t>(out.width) * sizeof(Pixel);
        }
    }
    const Pixel textPixel = PixelFromColor(dest.state.textColor);
    const Pixel backPixel = PixelFromColor(dest.state.bkColor);
    const Ink pattern = needPattern ? InkOfBrush(dest, dest.Brush()) : Ink{};
    // Same size, no mirroring, no key, matching depth and both codes SRCCOPY allow whole-row
    // memcpy.
    const bool plainCopy = fore == 0xCC && back == 0xCC && !q.key && dw == sw && dh == sh && !mirrorX && !mirrorY &&
                           needSource && sourceView.monochrome == out.monochrome;

    // Source columns of the visible destination columns, worked out once (-1: outside the source).
    // Only what the clip leaves is mapped, so a huge destination costs no more than the surface.
    LONG firstColumn = canvas.clip.front().left, lastColumn = canvas.clip.front().right;
    // The clip's column extent bounds the column table.
    for (const RECT& c : canvas.clip) {
        firstColumn = std::min(firstColumn, c.left);
        lastColumn = std::max(lastColumn, c.right);
    }
    std::vector<int> columns;
    if (needSource) {
        columns.resize(static_cast<std::size_t>(lastColumn - firstColumn));
        for (int x = firstColumn; x < lastColumn; ++x) {
            const int ix = x - destRect.left;
            const int sx = sx0 + MapCoord(mirrorX ? dw - 1 - ix : ix, dw, sw ? sw : 1) + sourceOrigin.x;
            columns[static_cast<std::size_t>(x - firstColumn)] = sx >= 0 && sx < sourceView.width ? sx : -1;
        }
    }
    // One-bit against colour needs a conversion, which only the general loop does.
    const bool convertMono = needSource && sourceView.monochrome != out.monochrome;
    const bool copyOnly = fore == 0xCC && back == 0xCC && !convertMono && !out.monochrome;

    for (const RECT& c : canvas.clip) {
        for (int y = c.top; y < c.bottom; ++y) {
            const int iy = y - destRect.top;
            const int my = MapCoord(mirrorY ? dh - 1 - iy : iy, dh, sh ? sh : 1);
            const int sy = sy0 + my + sourceOrigin.y;
            Pixel* row = out.Row(y);
            // A source row outside the source leaves that destination row untouched.
            if (needSource && (sy < 0 || sy >= sourceView.height)) continue;
            if (plainCopy) {
                // Clamps to destination columns whose source columns fall inside the source. With
                // sx0 0, origin 0, source width 50, destRect.left 100 and clip [90, 200), columns
                // 100 to 149 are copied.
                const int first = std::max<int>(c.left, destRect.left + (0 - sourceOrigin.x - sx0));
                const int last = std::min<int>(c.right, destRect.left + (sourceView.width - sourceOrigin.x - sx0));
                if (first < last)
                    std::memcpy(row + first, sourceView.Row(sy) + (first - destRect.left + sx0 + sourceOrigin.x),
                                static_cast<std::size_t>(last - first) * sizeof(Pixel));
                continue;
            }
            const Pixel* sourceRow = needSource ? sourceView.Row(sy) : nullptr;
            if (copyOnly) {
                // Stretched or keyed copies, the common case of pictures and icons.
                for (int x = c.left; x < c.right; ++x) {
                    const int sx = columns[static_cast<std::size_t>(x - firstColumn)];
                    if (sx < 0) continue;
                    // The top byte is dropped before the key is compared.
                    const Pixel S = sourceRow[sx] & 0xFFFFFF;
                    if (q.key && S == *q.key) continue;
                    row[x] = S;
                }
                continue;
            }
            for (int x = c.left; x < c.right; ++x) {
                const int ix = x - destRect.left;
                Pixel S = 0, P = 0;
                if (needSource) {
                    const int sx = columns[static_cast<std::size_t>(x - firstColumn)];
                    if (sx < 0) continue;
                    S = sourceRow[sx] & 0xFFFFFF;
                    if (q.key && S == *q.key) continue;
                    // One-bit to colour: white becomes the destination's background colour and
                    // black its text colour. Colour to one-bit: the source background becomes
                    // white and every other colour black.
                    if (sourceView.monochrome && !out.monochrome)
                        S = S == kWhitePixel ? backPixel : textPixel;
                    else if (!sourceView.monochrome && out.monochrome)
                        S = S == sourceBack ? kWhitePixel : kBlackPixel;
                }
                // Where the brush gives no pixel, the pattern counts as 0.
                if (needPattern && !pattern.At(x, y, P)) P = 0;
                BYTE code = fore;
                if (q.mask) {
                    // The mask is read at its origin plus the unmirrored offset; a point outside
                    // the mask counts as unset and takes the background code.
                    const int mx = q.maskOrigin.x + ix, my2 = q.maskOrigin.y + iy;
                    const bool set = q.mask->Contains(mx, my2) && q.mask->Row(my2)[mx] != kBlackPixel;
                    code = set ? fore : back;
                }
                row[x] = out.Fit(ApplyRop3(code, P, S, row[x]));
            }
        }
    }
    return true;
}

// pixels must hold width * height values, one row of width after another. Shrinking on either axis
// takes the averaging path; otherwise the nearest pixel is drawn, blended by its alpha.
bool DrawArgbPixels(HDC dc, const RECT& dest, const std::uint32_t* pixels, int width, int height, const RECT& source) {
    const auto d = LookupDc(dc);
    if (!d || !pixels) return false;
    Canvas canvas(*d);
    if (!SaneCoordinates({dest.left, dest.top, dest.right, dest.bottom, source.left, source.top, source.right,
                          source.bottom}))
        return false;
    const int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
    const int sw = source.right - source.left, sh = source.bottom - source.top;
    if (canvas.Empty() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return true;
    const RECT area{canvas.X(dest.left), canvas.Y(dest.top), canvas.X(dest.right), canvas.Y(dest.bottom)};
    canvas.Limit(area);
    if (canvas.Empty()) return true;
    // In the averaging path a growing axis still gets one nearest pixel from SpanOf.
    if (sw > dw || sh > dh) {
        DrawArgbShrunk(canvas, area, pixels, width, height, source);
        return true;
    }
    const Surface& out = *canvas.surface;
    for (const RECT& c : canvas.clip)
        for (int y = c.top; y < c.bottom; ++y) {
            const int sy = source.top + MapCoord(y - area.top, dh, sh);
            if (sy < 0 || sy >= height) continue;
            Pixel* row = out.Row(y);
            for (int x = c.left; x < c.right; ++x) {
                const int sx = source.left + MapCoord(x - area.left, dw, sw);
                if (sx < 0 || sx >= width) continue;
                const std::uint32_t p = pixels[static_cast<std::size_t>(sy) * width + sx];
                const unsigned a = p >> 24;
                // Alpha 0 skips the pixel, 255 replaces it, and anything between blends.
                if (a == 0) continue;
                if (a == 255) {
                    row[x] = out.Fit(p & 0xFFFFFF);
                    continue;
                }
                row[x] = out.Fit(Blend(row[x], p & 0xFFFFFF, a));
            }
        }
    return true;
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {

// An unknown DC fails without a last error; a refused blit sets ERROR_INVALID_PARAMETER.
BOOL Blit(HDC dest, const BlitRequest& q) {
    const auto d = LookupDc(dest);
    if (!d) return FALSE;
    if (!RunBlit(*d, q)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

// A DIB's pixels as a surface of their own.
struct DibSurface {
    DibPixels dib;
    Surface surface;
    BlitSource source;
    explicit DibSurface(DibPixels d) : dib(std::move(d)) {
        surface.width = dib.width;
        surface.height = dib.height;
        surface.bits = reinterpret_cast<BYTE*>(dib.pixels.data());
        surface.stride = static_cast<std::ptrdiff_t>(dib.width) * sizeof(Pixel);
        source.surface = &surface;
    }
};

// Works out the header and bit sizes in the same way as InfoBytes and BitsBytes.
std::optional<DibPixels> ReadCallerDib(const void* bits, const BITMAPINFO* info, UINT usage) {
    if (!bits || !info || usage != DIB_RGB_COLORS) return std::nullopt;
    BITMAPINFOHEADER h;
    std::memcpy(&h, info, sizeof h);
    const std::size_t infoBytes = DibHeaderBytes(h, static_cast<std::size_t>(-1) / 2);
    const long long height = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
    const std::size_t bitsBytes = (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4)
                                      ? h.biSizeImage
                                      : DibRowBytes(h.biWidth, h.biBitCount) * static_cast<std::size_t>(height);
    return DecodeDib(info, infoBytes, bits, bitsBytes);
}

}  // namespace

// The source DC is looked up only when the code reads it, so a pattern-only code may pass a null
// src. The source size equals the destination size.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
    std::optional<BlitSource> source;
    if (UsesSource(Rop3Of(rop)) && !(source = SourceOfDc(src))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return Blit(dest, {x, y, width, height, xSrc, ySrc, width, height, rop, source ? &*source : nullptr, nullptr, {}, {}});
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop) {
    std::optional<BlitSource> source;
    if (UsesSource(Rop3Of(rop)) && !(source = SourceOfDc(src))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return Blit(dest, {x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, rop, source ? &*source : nullptr, nullptr,
                       {}, {}});
}

// Codes that read a source are refused.
BOOL PatBlt(HDC dest, int x, int y, int width, int height, DWORD rop) {
    if (UsesSource(Rop3Of(rop))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Blit(dest, {x, y, width, height, 0, 0, width, height, rop, nullptr, nullptr, {}, {}});
}

// Without a mask this is BitBlt with the high byte dropped, so the foreground code applies
// everywhere. A null src is allowed.
BOOL MaskBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, HBITMAP mask, int xMask,
             int yMask, DWORD rop) {
    std::optional<BlitSource> source;
    if (src && !(source = SourceOfDc(src))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!mask) return BitBlt(dest, x, y, width, height, src, xSrc, ySrc, rop & 0xFFFFFF);
    const auto m = LookupObjectAs<BitmapObject>(mask);
    // The mask must be a one-bit bitmap.
    if (!m || !m->surface().monochrome) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Blit(dest, {x, y, width, height, xSrc, ySrc, width, height, rop, source ? &*source : nullptr, &m->surface(),
                       {xMask, yMask}, {}});
}

// The handle may be a bitmap or a DC, told apart by its object type. Negative sizes are refused,
// so there is no mirroring.
BOOL TransparentImage(HDC dest, LONG x, LONG y, LONG width, LONG height, HANDLE source, LONG xSrc, LONG ySrc,
                      LONG srcWidth, LONG srcHeight, COLORREF transparent) {
    const auto object = LookupObject(source);
    std::optional<BlitSource> src;
    if (object && object->Type() == OBJ_BITMAP)
        src = SourceOfBitmap(static_cast<HBITMAP>(source));
    else if (object)
        src = SourceOfDc(static_cast<HDC>(source));
    if (!src) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Blit(dest, {x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, SRCCOPY, &*src, nullptr, {},
                       PixelFromColor(transparent)});
}

// startScan is not used: the whole DIB is decoded, and the result is scanLines capped at the DIB's
// height.
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage) {
    auto dib = ReadCallerDib(bits, info, usage);
    if (!dib || !LookupDc(dc)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    (void)startScan;
    BITMAPINFOHEADER h;
    std::memcpy(&h, info, sizeof h);
    const int w = static_cast<int>(width), hgt = static_cast<int>(height);
    // For a bottom-up DIB the source origin counts from its bottom row.
    const int top = h.biHeight > 0 ? dib->height - ySrc - hgt : ySrc;
    DibSurface surface(std::move(*dib));
    if (!Blit(dc, {xDest, yDest, w, hgt, xSrc, top, w, hgt, SRCCOPY, &surface.source, nullptr, {}, {}})) return 0;
    return static_cast<int>(std::min<UINT>(scanLines, static_cast<UINT>(surface.dib.height)));
}

// On success the result is the decoded DIB's full height.
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    auto dib = ReadCallerDib(bits, info, usage);
    if (!dib || !LookupDc(dc)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    BITMAPINFOHEADER h;
    std::memcpy(&h, info, sizeof h);
    // The same flip as in SetDIBitsToDevice, using the source height.
    const int top = h.biHeight > 0 ? dib->height - ySrc - srcHeight : ySrc;
    DibSurface surface(std::move(*dib));
    if (!Blit(dc, {xDest, yDest, destWidth, destHeight, xSrc, top, srcWidth, srcHeight, rop, &surface.source, nullptr,
                   {}, {}}))
        return 0;
    return surface.dib.height;
}
