// The imaging factory's pictures as the views draw them. Every factory, image and thumbnail is
// released and every device context given back on each path; nothing here shows a message.
#include "ui/imaging.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/gdi.h"
#include "platform/user.h"
#include "ui/gdi_scope.h"

namespace {

// Releases a COM object at the end of its scope.
template <typename T>
class ComRef {
public:
    // Holds one reference and releases it once at the end of its scope. Copying is deleted so that
    // no two holders release the same reference.
    ComRef() = default;
    ~ComRef() {
        if (object_) object_->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    T* Get() const { return object_; }
    // Out and OutVoid hand the slot to a creating call, so they must be called only on an empty
    // ComRef; a held pointer would be overwritten without a Release.
    T** Out() { return &object_; }
    void** OutVoid() { return reinterpret_cast<void**>(&object_); }

private:
    T* object_ = nullptr;
};

// Opaque pictures get at least 16 bits per pixel, so on an 8-bit screen their section is 16-bit.
constexpr int kMinDibBits = 16;

// The screen's device context for the length of a scope.
class ScreenDC {
public:
    // GetDC(nullptr) gives the whole screen's context. It serves as the template for memory
    // contexts and bitmaps and is given back by the destructor.
    ScreenDC() : dc_(GetDC(nullptr)) {}
    ~ScreenDC() { ReleaseDC(nullptr, dc_); }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

HRESULT MakeFactory(DWORD context, ComRef<IImagingFactory>& factory) {
    // The context lets each caller choose: the thumbnail path asks for an in-process server, the
    // buffer paths for any.
    return CoCreateInstance(CLSID_ImagingFactory, nullptr, context, IID_IImagingFactory, factory.OutVoid());
}

// A 32-bit pixel keeps its colour in the low three bytes and its coverage in the top byte,
// kCoverageShift bits up; kOpaque is full coverage.
constexpr int kCoverageBits = 32;
constexpr std::uint32_t kColourBits = 0xFFFFFF;
constexpr int kCoverageShift = 24;
constexpr unsigned kOpaque = 255;

// A DIB section of the picture's size (bottom-up) filled by `fill` (BLACKNESS or WHITENESS) and the
// picture drawn over it; null when it cannot be made or the picture cannot be drawn.
HBITMAP DrawnSection(IImage* image, HDC memory, SIZE size, int bitCount, DWORD fill, void** bits) {
    BITMAPINFO bitmapInfo{};
    bitmapInfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bitmapInfo.bmiHeader.biWidth = size.cx;
    bitmapInfo.bmiHeader.biHeight = size.cy;  // bottom-up
    bitmapInfo.bmiHeader.biPlanes = 1;
    bitmapInfo.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    bitmapInfo.bmiHeader.biCompression = BI_RGB;
    // OwnedBitmap deletes the section on every early return. Release hands it to the caller only
    // after the picture has been drawn.
    OwnedBitmap section(CreateDIBSection(memory, &bitmapInfo, DIB_RGB_COLORS, bits, nullptr, 0));
    if (!section) return nullptr;
    const RECT target{0, 0, size.cx, size.cy};
    // SelectScope deselects the section before it is returned or deleted.
    const SelectScope select(memory, section.Get());
    // The fill shows wherever the picture is transparent, which is what KeepCoverage compares.
    PatBlt(memory, 0, 0, size.cx, size.cy, fill);
    if (FAILED(image->Draw(memory, &target, nullptr))) return nullptr;
    return section.Release();
}

// The picture laid on black holds its colours times their coverage; laid on white it is lighter by
// exactly what the background shows through. The coverage goes into each pixel's spare byte, unless
// every pixel is opaque.
void KeepCoverage(std::uint32_t* onBlack, const std::uint32_t* onWhite, std::size_t count) {
    // Per channel, the white copy minus the black copy is how much background shows, and min keeps
    // that from going negative. For example, 60 on black and 160 on white give 100 through, so
    // coverage is 155. Equal values give 255, while 0 and 255 give 0.
    const auto coverage = [](std::uint32_t black, std::uint32_t white) {
        unsigned through = 0;
        for (int shift = 0; shift <= 16; shift += 8)
            through = std::max(through, ((white >> shift) & 0xFF) - std::min((black >> shift) & 0xFF, (white >> shift) & 0xFF));
        return kOpaque - through;
    };
    bool seeThrough = false;
    // The first pass stops at the first see-through pixel.
    for (std::size_t i = 0; i < count && !seeThrough; ++i) seeThrough = coverage(onBlack[i], onWhite[i]) < kOpaque;
    if (!seeThrough) return;
    // The second pass rewrites every pixel, keeping the premultiplied colour from the black copy
    // and putting the coverage in the top byte.
    for (std::size_t i = 0; i < count; ++i)
        onBlack[i] = (onBlack[i] & kColourBits) | (coverage(onBlack[i], onWhite[i]) << kCoverageShift);
}

// The pixels of a picture whose coverage ImageToDib kept; none for any other bitmap.
struct CoveredPixels {
    const std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    bool bottomUp = true;
    std::uint32_t At(int x, int y) const {
        // A bottom-up section stores its last row first: with height 10, y 0 reads memory row 9.
        const int row = bottomUp ? height - 1 - y : y;
        return bits[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

std::optional<CoveredPixels> CoverageOf(HBITMAP picture) {
    DIBSECTION section{};
    // Only a DIB section fills a whole DIBSECTION, so a device-dependent bitmap gets nullopt and
    // is drawn plainly.
    if (GetObjectW(picture, sizeof section, &section) != static_cast<int>(sizeof section)) return std::nullopt;
    const BITMAP& bm = section.dsBm;
    if (bm.bmBitsPixel != kCoverageBits || !bm.bmBits || bm.bmWidth <= 0 || bm.bmHeight <= 0) return std::nullopt;
    CoveredPixels pixels{static_cast<const std::uint32_t*>(bm.bmBits), bm.bmWidth, bm.bmHeight, section.dsBmih.biHeight > 0};
    const std::size_t count = static_cast<std::size_t>(bm.bmWidth) * static_cast<std::size_t>(bm.bmHeight);
    // A section whose top bytes are all zero carries no coverage and is drawn as an opaque bitmap.
    if (std::none_of(pixels.bits, pixels.bits + count, [](std::uint32_t p) { return (p >> kCoverageShift) != 0; }))
        return std::nullopt;
    return pixels;
}

// A pixel of premultiplied colour and its coverage over the one below.
std::uint32_t Over(std::uint32_t picture, std::uint32_t below) {
    // through is the share of the pixel below that still shows.
    const unsigned through = kOpaque - (picture >> kCoverageShift);
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        // Adding kOpaque / 2 before dividing rounds to the nearest value. For example, a picture
        // channel of 100 with coverage 155 over 200 gives 100 + (200 * 100 + 127) / 255 = 178.
        const unsigned channel = ((picture >> shift) & 0xFF) + (((below >> shift) & 0xFF) * through + kOpaque / 2) / kOpaque;
        // Each channel is clamped to 255, and the result's top byte is zero.
        out |= std::min(channel, kOpaque) << shift;
    }
    return out;
}

int ScaledSide(UINT side, float scale) {
    // Any other scale truncates, so a side of 33 at 0.5 becomes 16.
    if (scale == kNoScale) return static_cast<int>(side);
    return static_cast<int>(static_cast<float>(side) * scale);
}

}  // namespace

SIZE FitAspect(int size, int width, int height) {
    // When either side is not positive, the result is a size-by-size square.
    if (width <= 0 || height <= 0) return SIZE{size, size};
    // For example, size 64 gives 48 by 64 for a 300 by 400 picture and 64 by 48 for 400 by 300. A
    // very thin picture can give 0, such as 1 by 1000 giving 0 by 64.
    if (width <= height) return SIZE{static_cast<LONG>(static_cast<double>(size) / height * width), size};
    return SIZE{size, static_cast<LONG>(static_cast<double>(size) / width * height)};
}

HBITMAP ImageToDib(IImage* image) {
    ImageInfo info{};
    if (!image || FAILED(image->GetImageInfo(&info))) return nullptr;
    const ScreenDC screen;
    const MemoryDC memory(screen.Get());
    const bool transparent = (info.Flags & ImageFlagsHasAlpha) != 0;
    // Coverage needs the spare byte of a 32-bit pixel.
    const int bitCount = transparent ? kCoverageBits : std::max(GetDeviceCaps(screen.Get(), BITSPIXEL), kMinDibBits);
    const SIZE size{static_cast<LONG>(info.Width), static_cast<LONG>(info.Height)};
    void* bits = nullptr;
    // The copy drawn on black is always made, and opaque pictures stop here.
    OwnedBitmap section(DrawnSection(image, memory.Get(), size, bitCount, BLACKNESS, &bits));
    if (!section || !transparent) return section.Release();
    void* whiteBits = nullptr;
    // The copy drawn on white is deleted at the end of scope. If it fails, the black section is
    // deleted too and null is returned.
    const OwnedBitmap onWhite(DrawnSection(image, memory.Get(), size, bitCount, WHITENESS, &whiteBits));
    if (!onWhite) return nullptr;
    // The count cx * cy matches the buffer exactly, since 32-bit rows need no padding.
    KeepCoverage(static_cast<std::uint32_t*>(bits), static_cast<const std::uint32_t*>(whiteBits),
                 static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy));
    return section.Release();
}

HRESULT DecodeImageToDib(IStream* stream, HBITMAP* bitmap, int size, bool square) {
    // A null out-parameter fails before any decoding, and after a failed decode *bitmap is not
    // written.
    if (!bitmap) return E_FAIL;
    ComRef<IImage> small;
    const HRESULT hr = DecodeImageSmall(stream, small.Out(), size, square);
    if (FAILED(hr)) return hr;
    *bitmap = ImageToDib(small.Get());
    return *bitmap ? S_OK : E_FAIL;
}

HRESULT DecodeImageSmall(IStream* stream, IImage** small, int size, bool square) {
    if (!stream || !small) return E_FAIL;
    *small = nullptr;
    ComRef<IImagingFactory> factory;
    HRESULT hr = MakeFactory(CLSCTX_INPROC_SERVER, factory);
    if (FAILED(hr)) return hr;
    ComRef<IImage> image;
    hr = factory.Get()->CreateImageFromStream(stream, image.Out());
    if (FAILED(hr)) return hr;
    ImageInfo info{};
    hr = image.Get()->GetImageInfo(&info);
    if (FAILED(hr)) return hr;
    // A zero-sized picture fails before any fitting.
    if (info.Width == 0 || info.Height == 0) return E_FAIL;
    const SIZE target = square ? SIZE{size, size}
                               : FitAspect(size, static_cast<int>(info.Width), static_cast<int>(info.Height));
    // A picture too small to give a side of at least one pixel has nothing to show.
    if (target.cx <= 0 || target.cy <= 0) return E_FAIL;
    // On success, the caller owns the thumbnail reference written to *small.
    return image.Get()->GetThumbnail(static_cast<UINT>(target.cx), static_cast<UINT>(target.cy), small);
}

HBITMAP ImageToBitmap(IImage* image) {
    ImageInfo info{};
    if (!image || FAILED(image->GetImageInfo(&info))) return nullptr;
    const ScreenDC screen;
    // A single draw into a screen-compatible bitmap; unlike ImageToDib, no coverage is kept.
    OwnedBitmap bitmap(CreateCompatibleBitmap(screen.Get(), static_cast<int>(info.Width), static_cast<int>(info.Height)));
    const MemoryDC memory(screen.Get());
    // If either the bitmap or the memory context fails, the result is null, and the destructors
    // free whatever was made.
    if (!bitmap || !memory.Get()) return nullptr;
    const RECT target{0, 0, static_cast<LONG>(info.Width), static_cast<LONG>(info.Height)};
    const SelectScope select(memory.Get(), bitmap.Get());
    image->Draw(memory.Get(), &target, nullptr);
    return bitmap.Release();
}

HBITMAP DecodeImageBuffer(const void* buffer, UINT length) {
    ComRef<IImagingFactory> factory;
    if (!buffer || FAILED(MakeFactory(CLSCTX_ALL, factory))) return nullptr;
    ComRef<IImage> image;
    // BufferDisposalFlagNone leaves the buffer's disposal to the caller.
    if (FAILED(factory.Get()->CreateImageFromBuffer(buffer, length, BufferDisposalFlagNone, image.Out()))) return nullptr;
    return ImageToBitmap(image.Get());
}

int DrawImage(IImage* image, HDC dc, int x, int y, Placement placement, float scale) {
    ImageInfo info{};
    if (!image || FAILED(image->GetImageInfo(&info))) return 0;
    const int w = ScaledSide(info.Width, scale);
    const int h = ScaledSide(info.Height, scale);
    // Centred puts (x, y) in the middle: 40 by 20 at (100, 50) spans 80 to 120 and 40 to 60.
    const RECT target = placement == Placement::Centred ? RECT{x - w / 2, y - h / 2, x + w / 2, y + h / 2}
                                                        : RECT{x, y, x + w, y + h};
    image->Draw(dc, &target, nullptr);
    return 1;
}

int DrawImageBuffer(const void* buffer, UINT length, HDC dc, int x, int y, Placement placement, float scale) {
    ComRef<IImagingFactory> factory;
    // Each call makes a new factory and decodes the buffer anew.
    if (!buffer || FAILED(MakeFactory(CLSCTX_ALL, factory))) return 0;
    ComRef<IImage> image;
    if (FAILED(factory.Get()->CreateImageFromBuffer(buffer, length, BufferDisposalFlagNone, image.Out()))) return 0;
    return DrawImage(image.Get(), dc, x, y, placement, scale);
}

HBITMAP ScaleBitmap(HBITMAP bitmap, HWND window, int size, bool square) {
    if (!bitmap) return nullptr;
    BITMAP source{};
    // A handle GetObjectW cannot read gives null.
    if (!GetObjectW(bitmap, sizeof(source), &source)) return nullptr;
    const SIZE target = square ? SIZE{size, size} : FitAspect(size, source.bmWidth, source.bmHeight);
    const HDC windowDC = GetDC(window);
    OwnedBitmap scaled(CreateCompatibleBitmap(windowDC, target.cx, target.cy));
    {
        const MemoryDC from(windowDC);
        const MemoryDC to(windowDC);
        const SelectScope selectFrom(from.Get(), bitmap);
        const SelectScope selectTo(to.Get(), scaled.Get());
        // The whole source is stretched onto the whole target.
        StretchBlt(to.Get(), 0, 0, target.cx, target.cy, from.Get(), 0, 0, source.bmWidth, source.bmHeight, SRCCOPY);
    }
    ReleaseDC(window, windowDC);
    return scaled.Release();
}

void DrawPictureInto(HDC dc, const RECT& box, HBITMAP picture) {
    BITMAP info{};
    // A missing or unreadable picture, or an empty box, draws nothing.
    if (!picture || GetObjectW(picture, sizeof(info), &info) == 0) return;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    if (width <= 0 || height <= 0) return;
    const MemoryDC memory(dc);
    if (!memory.Get()) return;
    const std::optional<CoveredPixels> covered = CoverageOf(picture);
    // Without coverage, the picture is stretched straight over the box.
    if (!covered) {
        const SelectScope select(memory.Get(), picture);
        StretchBlt(dc, box.left, box.top, width, height, memory.Get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        return;
    }
    // What the box shows now, the picture laid over it, and back.
    BITMAPINFO belowInfo{};
    belowInfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    belowInfo.bmiHeader.biWidth = width;
    belowInfo.bmiHeader.biHeight = -height;  // top-down
    belowInfo.bmiHeader.biPlanes = 1;
    belowInfo.bmiHeader.biBitCount = kCoverageBits;
    belowInfo.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const OwnedBitmap below(CreateDIBSection(memory.Get(), &belowInfo, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!below || !bits) return;
    const SelectScope select(memory.Get(), below.Get());
    // The box's current contents are copied first, so the blend lies over what is already drawn.
    BitBlt(memory.Get(), 0, 0, width, height, dc, box.left, box.top, SRCCOPY);
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        // Rows are sampled by nearest source row: a picture 32 tall in a box 64 tall maps y 63 to
        // row 31.
        const int sy = y * covered->height / height;
        for (int x = 0; x < width; ++x) {
            std::uint32_t& pixel = out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            pixel = Over(covered->At(x * covered->width / width, sy), pixel);
        }
    }
    // The blended pixels go back into the box; the section and the memory context are freed at the
    // end of scope.
    BitBlt(dc, box.left, box.top, width, height, memory.Get(), 0, 0, SRCCOPY);
}
