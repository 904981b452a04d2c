// The imaging factory and its images: COM-style objects counting their references. A picture is
// read through when its image is made, so a picture that cannot be read fails at once.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "gdi/blit.h"
#include "gdi/draw_record.h"
#include "imaging/picture.h"
#include "kernel/device_path.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/testing_gdi.h"
#include "resources/module_resources.h"

namespace platform::imaging {
namespace {

// Pictures carry no resolution of their own here; sizes in hundredths of a millimetre use this.
constexpr double kPictureDpi = 96.0;
constexpr double kHimetricPerInch = 2540.0;

std::atomic<std::size_t> liveObjects{0};

template <class Interface>
class RefCounted : public Interface {
public:
    RefCounted() { ++liveObjects; }
    virtual ~RefCounted() { --liveObjects; }
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

private:
    std::atomic<ULONG> refs_{1};
};

// A picture of more pixels than a screen is kept as its bytes and a preview of an eighth of each
// side, and decoded again at the size it is drawn or asked for; a smaller one keeps its pixels.
constexpr std::size_t kKeepWholePixels = 1024 * 1024;

class Image final : public RefCounted<IImage> {
public:
    explicit Image(Picture picture, PageBytes encoded = {}, std::function<void()> dispose = {})
        : picture_(std::move(picture)), encoded_(std::move(encoded)), dispose_(std::move(dispose)) {}
    // Where the picture came from, for the draw record.
    void SetOrigin(int resourceId, std::u16string file) {
        origin_.resourceId = resourceId;
        origin_.file = std::move(file);
    }
    ~Image() override {
        if (dispose_) dispose_();
    }

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IImage) {
            AddRef();
            *object = static_cast<IImage*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    HRESULT GetPhysicalDimension(SIZE* size) override {
        if (!size) return E_POINTER;
        size->cx = static_cast<LONG>(Width() * kHimetricPerInch / kPictureDpi + 0.5);
        size->cy = static_cast<LONG>(Height() * kHimetricPerInch / kPictureDpi + 0.5);
        return S_OK;
    }

    HRESULT GetImageInfo(ImageInfo* info) override {
        if (!info) return E_POINTER;
        *info = {};
        info->RawDataFormat = picture_.format;
        info->PixelFormat = picture_.hasAlpha ? PixelFormat32bppARGB : PixelFormat24bppRGB;
        info->Width = static_cast<UINT>(Width());
        info->Height = static_cast<UINT>(Height());
        info->TileWidth = info->Width;
        info->TileHeight = 1;
        info->Xdpi = info->Ydpi = kPictureDpi;
        info->Flags = ImageFlagsColorSpaceRGB | ImageFlagsHasRealPixelSize | (picture_.hasAlpha ? ImageFlagsHasAlpha : 0);
        return S_OK;
    }

    HRESULT SetImageFlags(UINT) override { return S_OK; }

    HRESULT Draw(HDC dc, const RECT* dstRect, const RECT* srcRect) override {
        if (!dstRect) return E_INVALIDARG;
        RECT source{0, 0, Width(), Height()};
        if (srcRect) {
            auto pixels = [](LONG himetric) {
                return static_cast<LONG>(himetric * kPictureDpi / kHimetricPerInch + 0.5);
            };
            source = {pixels(srcRect->left), pixels(srcRect->top), pixels(srcRect->right), pixels(srcRect->bottom)};
        }
        // The picture's own pixels needed for the part drawn at the size it is drawn.
        const auto needed = [](LONG whole, LONG part, LONG drawn) {
            if (part == 0) return whole;
            return static_cast<LONG>(std::clamp<long long>(
                (static_cast<long long>(whole) * std::abs(drawn) + std::abs(part) - 1) / std::abs(part), 1, whole));
        };
        const std::lock_guard guard(lock_);
        const Picture& shown = Covering(needed(Width(), source.right - source.left, dstRect->right - dstRect->left),
                                        needed(Height(), source.bottom - source.top, dstRect->bottom - dstRect->top));
        const auto onShown = [](LONG at, int shownSide, int whole) {
            return static_cast<LONG>(static_cast<long long>(at) * shownSide / whole);
        };
        source = {onShown(source.left, shown.width, Width()), onShown(source.top, shown.height, Height()),
                  onShown(source.right, shown.width, Width()), onShown(source.bottom, shown.height, Height())};
        if (!gdi::DrawArgbPixels(dc, *dstRect, shown.pixels.data(), shown.width, shown.height, source))
            return E_INVALIDARG;
        gdi::RecordPictureOnDc(dc, *dstRect, origin_);
        return S_OK;
    }

    HRESULT PushIntoSink(IUnknown*) override { return E_NOTIMPL; }

    HRESULT GetThumbnail(UINT width, UINT height, IImage** thumbnail) override {
        if (!thumbnail) return E_POINTER;
        *thumbnail = nullptr;
        if (!SizeAllowed(width, height)) return E_INVALIDARG;
        const int w = static_cast<int>(width), h = static_cast<int>(height);
        const std::lock_guard guard(lock_);
        *thumbnail = new Image(Scaled(Covering(std::min(w, Width()), std::min(h, Height())), w, h));
        return S_OK;
    }

private:
    int Width() const { return picture_.sourceWidth; }
    int Height() const { return picture_.sourceHeight; }

    // The smallest picture held that has at least the pixels asked for, decoding the bytes again
    // at that size when neither the pixels kept nor the last such decode has them.
    const Picture& Covering(int width, int height) {
        const auto covers = [&](const Picture& p) { return p.width >= width && p.height >= height; };
        if (encoded_.empty() || covers(picture_)) return picture_;
        if (!sized_.pixels.empty() && covers(sized_)) return sized_;
        if (auto decoded = DecodePicture(encoded_.data(), encoded_.size(), Want{width, height})) {
            sized_ = std::move(*decoded);
            return sized_;
        }
        return picture_;
    }

    Picture picture_;                   // whole, or a preview when the bytes are kept
    PageBytes encoded_;
    Picture sized_;                     // the last decode at a size drawn or asked for
    std::mutex lock_;
    std::function<void()> dispose_;  // frees the caller's buffer, as its disposal flag asked
    testing::DrawnPicture origin_;
};

// The bytes of a file or a stream, which an image keeps as they are when it keeps its bytes.
HRESULT MakeImage(PageBytes bytes, IImage** image, std::u16string file = {});

HRESULT MakeImage(const std::uint8_t* data, std::size_t size, IImage** image, std::function<void()> dispose = {},
                  int resourceId = 0, std::u16string file = {}, PageBytes* owned = nullptr) {
    if (!image) return E_POINTER;
    *image = nullptr;
    if (!data || size == 0) return E_INVALIDARG;
    // Read through once whatever its size, so a picture that cannot be read fails here.
    auto picture = ReadPicture(data, size, Want{0, 0, kKeepWholePixels});
    // Too large for the screen is told apart from a picture that cannot be read.
    if (!picture) return PictureTooLarge() ? E_OUTOFMEMORY : E_FAIL;
    PageBytes encoded;
    if (picture->width != picture->sourceWidth || picture->height != picture->sourceHeight)
        encoded = owned ? std::move(*owned) : PageBytes(data, data + size);
    auto* made = new Image(std::move(*picture), std::move(encoded), std::move(dispose));
    made->SetOrigin(resourceId, std::move(file));
    *image = made;
    return S_OK;
}

HRESULT MakeImage(PageBytes bytes, IImage** image, std::u16string file) {
    return MakeImage(bytes.data(), bytes.size(), image, {}, 0, std::move(file), &bytes);
}

class Factory final : public RefCounted<IImagingFactory> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IImagingFactory) {
            AddRef();
            *object = static_cast<IImagingFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    // Reads the stream from where it stands to its end.
    HRESULT CreateImageFromStream(IStream* stream, IImage** image) override {
        if (!stream || !image) return E_POINTER;
        *image = nullptr;
        PageBytes bytes;
        std::uint8_t chunk[16 * 1024];
        for (;;) {
            ULONG read = 0;
            const HRESULT hr = stream->Read(chunk, sizeof chunk, &read);
            if (FAILED(hr)) return hr;
            bytes.insert(bytes.end(), chunk, chunk + read);
            if (read < sizeof chunk) break;
            if (static_cast<long long>(bytes.size()) > kMaxPicturePixels) return E_OUTOFMEMORY;
        }
        return MakeImage(std::move(bytes), image);
    }

    HRESULT CreateImageFromFile(LPCWSTR path, IImage** image) override {
        if (!path || !image) return E_POINTER;
        *image = nullptr;
        std::ifstream in(ResolveDevicePath(path), std::ios::binary);
        if (!in) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        // Read at its size in one piece: a camera photo's bytes are megabytes.
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        in.seekg(0);
        if (size < 0 || size > std::numeric_limits<UINT>::max()) return E_FAIL;  // a folder, or no picture
        PageBytes bytes(static_cast<std::size_t>(size));
        if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return E_FAIL;
        return MakeImage(std::move(bytes), image, path);
    }

    // The picture is decoded at once; a buffer handed over with a disposal flag is freed when the
    // image goes, and stays the caller's when the image cannot be made.
    HRESULT CreateImageFromBuffer(const void* buffer, UINT size, BufferDisposalFlag disposal, IImage** image) override {
        if (!image) return E_POINTER;
        *image = nullptr;
        std::function<void()> dispose;
        switch (disposal) {
        case BufferDisposalFlagNone: break;
        case BufferDisposalFlagGlobalFree:  // one heap serves both here
        case BufferDisposalFlagLocalFree:
            dispose = [buffer] { LocalFree(const_cast<void*>(buffer)); };
            break;
        case BufferDisposalFlagUnmapView: dispose = [buffer] { UnmapViewOfFile(buffer); }; break;
        default: return E_INVALIDARG;
        }
        return MakeImage(static_cast<const std::uint8_t*>(buffer), size, image, std::move(dispose),
                         ResourceIdAt(buffer));
    }
};

}  // namespace
}  // namespace platform::imaging

namespace platform {

HRESULT CreateImagingFactory(REFIID iid, void** factory) {
    if (!factory) return E_POINTER;
    *factory = nullptr;
    auto* made = new imaging::Factory();
    const HRESULT hr = made->QueryInterface(iid, factory);
    made->Release();
    return hr;
}

namespace testing {

std::size_t LiveImagingObjectCount() { return imaging::liveObjects.load(); }

std::size_t PicturesDecoded() { return imaging::DecodedPictures(); }

std::size_t TakeLargestPicturePixelsHeld() { return imaging::TakeLargestPixelsHeld(); }

}  // namespace testing
}  // namespace platform
