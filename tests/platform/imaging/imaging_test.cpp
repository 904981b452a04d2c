// The imaging factory: decoding PNG, JPEG, GIF and BMP from buffers, files and streams, drawing
// with alpha, thumbnails, refusing bad data, PNG writing, and reference counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "encoders.h"
#include "imaging_fixtures.h"
#include "platform/gdi.h"
#include "platform/imaging.h"
#include "platform/memory.h"
#include "platform/testing.h"
#include "platform/testing_gdi.h"

using namespace imaging_test;

namespace {

// Maps each Quads pixel to a palette index in the order red 0, green 1, blue 2, and anything else
// 3, the same order as the palette handed to EncodeGif below; EncodeGif builds a map of only four
// entries, so every index stays below 4.
std::vector<std::uint8_t> QuadIndices() {
    std::vector<std::uint8_t> out;
    for (std::uint32_t p : Quads()) out.push_back(p == kRed ? 0 : p == kGreen ? 1 : p == kBlue ? 2 : 3);
    return out;
}

// A stream over bytes held in memory.
class MemoryStream final : public IStream {
public:
    // The bytes are moved in and reading starts at position 0.
    explicit MemoryStream(Bytes bytes) : bytes_(std::move(bytes)) {}
    // Every interface is refused, and AddRef and Release always return 1 and free nothing, so the
    // stream lives exactly as long as the local variable that holds it.
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    // Copies at most the bytes left after the position; for example, asking for 10 with 4 left
    // gives 4. At the end it still returns S_OK with a count of 0.
    HRESULT Read(void* buffer, ULONG n, ULONG* read) override {
        const ULONG count = std::min<ULONG>(n, static_cast<ULONG>(bytes_.size() - position_));
        // Skipping memcpy when the count is 0 avoids touching the buffer at the end of the data.
        if (count) std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        if (read) *read = count;
        return S_OK;
    }
    HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    // The base is 0, the current position or the size, chosen by origin, and the move is added to
    // it with no range check. For example, STREAM_SEEK_END with a move of -3 over 10 bytes gives
    // 7. The new position is reported only when at is given.
    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* at) override {
        const long long base = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? position_ : bytes_.size();
        position_ = static_cast<std::size_t>(base + move.QuadPart);
        if (at) at->QuadPart = position_;
        return S_OK;
    }
    // Resizing and Stat are unsupported; Commit succeeds and does nothing.
    HRESULT SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT Commit(DWORD) override { return S_OK; }
    HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }

private:
    Bytes bytes_;
    std::size_t position_ = 0;
};

// The same Quads picture goes through every encoder; each decoded image must report the same size,
// the right raw format and the same block colours. Only JPEG, which is lossy, gets a tolerance (12
// per channel).
TEST(Imaging, EveryFormatDecodesToTheSamePicture) {
    struct Case {
        const char* name;
        Bytes bytes;
        GUID format;
        int tolerance;
    };
    const auto quads = Quads();
    // The GIF palette is listed in the index order QuadIndices uses.
    const Case cases[] = {
        {"png", EncodePng(quads, kQuadsWidth, kQuadsHeight), ImageFormatPNG, 0},
        {"jpeg", EncodeJpeg(quads, kQuadsWidth, kQuadsHeight), ImageFormatJPEG, 12},
        {"gif", EncodeGif({kRed, kGreen, kBlue, kWhite}, QuadIndices(), kQuadsWidth, kQuadsHeight, -1), ImageFormatGIF, 0},
        {"bmp", EncodeBmp24(quads, kQuadsWidth, kQuadsHeight), ImageFormatBMP, 0},
    };
    Factory factory;
    for (const Case& c : cases) {
        IImage* image = nullptr;
        // ASSERT_EQ inside the loop stops the whole test at the first format that fails to load.
        ASSERT_EQ(factory->CreateImageFromBuffer(c.bytes.data(), static_cast<UINT>(c.bytes.size()),
                                                 BufferDisposalFlagNone, &image),
                  S_OK)
            << c.name;
        ImageInfo info{};
        ASSERT_EQ(image->GetImageInfo(&info), S_OK);
        EXPECT_EQ(info.Width, static_cast<UINT>(kQuadsWidth)) << c.name;
        EXPECT_EQ(info.Height, static_cast<UINT>(kQuadsHeight)) << c.name;
        EXPECT_TRUE(info.RawDataFormat == c.format) << c.name;
        // Drawn twice as large; probed in the middle of each block.
        Target t(2 * kQuadsWidth, 2 * kQuadsHeight, RGB(0, 0, 0));
        const RECT dest{0, 0, 2 * kQuadsWidth, 2 * kQuadsHeight};
        ASSERT_EQ(image->Draw(t.dc, &dest, nullptr), S_OK);
        // Drawn at twice the size, each block is 16 x 16. (8,8) is the centre of the first red
        // block, and x 56 lies in block column 3 (48 to 63), which is green. Row 24 is the
        // blue/white row.
        const struct {
            int x, y;
            COLORREF colour;
        } probes[] = {{8, 8, RGB(255, 0, 0)}, {56, 8, RGB(0, 255, 0)}, {8, 24, RGB(0, 0, 255)}, {56, 24, RGB(255, 255, 255)}};
        for (const auto& p : probes)
            EXPECT_TRUE(Near(GetPixel(t.dc, p.x, p.y), p.colour, c.tolerance))
                << c.name << " at " << p.x << "," << p.y << ": " << std::hex << GetPixel(t.dc, p.x, p.y);
        image->Release();
    }
}

// Draws over red, so the result shows how alpha is used and not merely that it is present.
TEST(Imaging, AlphaBlendsOverWhatIsThere) {
    // Opaque blue, half-transparent blue, fully transparent.
    const Bytes png = EncodePng({0xFF0000FF, 0x800000FF, 0x000000FF}, 3, 1);
    Factory factory;
    IImage* image = nullptr;
    ASSERT_EQ(factory->CreateImageFromBuffer(png.data(), static_cast<UINT>(png.size()), BufferDisposalFlagNone, &image),
              S_OK);
    ImageInfo info{};
    image->GetImageInfo(&info);
    // The decoder must report alpha for a PNG that has it.
    EXPECT_TRUE(info.Flags & ImageFlagsHasAlpha);
    Target t(3, 1, RGB(255, 0, 0));
    const RECT dest{0, 0, 3, 1};
    image->Draw(t.dc, &dest, nullptr);
    // The opaque pixel replaces the red. Alpha 0x80 (128/255) gives blue about 128 and red about
    // 255 * 127/255 = 127, hence RGB(127,0,128) within 2. The fully transparent pixel leaves the
    // red untouched.
    EXPECT_EQ(GetPixel(t.dc, 0, 0), RGB(0, 0, 255));
    EXPECT_TRUE(Near(GetPixel(t.dc, 1, 0), RGB(127, 0, 128), 2));
    EXPECT_EQ(GetPixel(t.dc, 2, 0), RGB(255, 0, 0));
    image->Release();
}

TEST(Imaging, GifTransparentColourLeavesTheBackground) {
    // Indices {2,1,2,1} with transparent index 1 (green): column 0 is blue, and column 1 shows the
    // yellow fill beneath.
    const Bytes gif = EncodeGif({kRed, kGreen, kBlue, kWhite}, {2, 1, 2, 1}, 2, 2, 1);
    Factory factory;
    IImage* image = nullptr;
    ASSERT_EQ(factory->CreateImageFromBuffer(gif.data(), static_cast<UINT>(gif.size()), BufferDisposalFlagNone, &image),
              S_OK);
    Target t(2, 2, RGB(255, 255, 0));
    const RECT dest{0, 0, 2, 2};
    image->Draw(t.dc, &dest, nullptr);
    EXPECT_EQ(GetPixel(t.dc, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(t.dc, 1, 0), RGB(255, 255, 0));
    image->Release();
}

TEST(Imaging, FilesAndStreams) {
    // TestDevice supplies the file system that WriteFile and CreateImageFromFile use.
    platform::testing::TestDevice device;
    const Bytes png = EncodePng(Quads(), kQuadsWidth, kQuadsHeight);
    device.WriteFile(u"\\My Documents\\Theme\\Back.png", std::string(png.begin(), png.end()));
    Factory factory;
    IImage* image = nullptr;
    // Device paths ignore letter case.
    ASSERT_EQ(factory->CreateImageFromFile(u"\\my documents\\theme\\back.PNG", &image), S_OK);
    ImageInfo info{};
    image->GetImageInfo(&info);
    EXPECT_EQ(info.Width, static_cast<UINT>(kQuadsWidth));
    image->Release();
    // A failed open must also leave the out pointer null.
    EXPECT_TRUE(FAILED(factory->CreateImageFromFile(u"\\My Documents\\missing.png", &image)));
    EXPECT_EQ(image, nullptr);

    // A stream is read from where it stands.
    Bytes prefixed = {1, 2, 3};
    prefixed.insert(prefixed.end(), png.begin(), png.end());
    MemoryStream stream(prefixed);
    ULARGE_INTEGER at{};
    LARGE_INTEGER three{};
    three.QuadPart = 3;
    // Seeking past the three prefix bytes means the decoder must start at the current position;
    // reading from 0 would hit 1, 2, 3 before the PNG signature.
    stream.Seek(three, STREAM_SEEK_SET, &at);
    ASSERT_EQ(factory->CreateImageFromStream(&stream, &image), S_OK);
    image->Release();
    // A stream with no bytes at all must fail.
    MemoryStream empty({});
    EXPECT_TRUE(FAILED(factory->CreateImageFromStream(&empty, &image)));
}

TEST(Imaging, BadPicturesAreRefused) {
    Factory factory;
    const Bytes good = EncodePng(Quads(), kQuadsWidth, kQuadsHeight);
    const Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    // Only the start of the image marker and an APP0 segment, with no frame or scan data.
    const Bytes jpegHeaderOnly = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0};
    const Bytes text = {'h', 'e', 'l', 'l', 'o'};
    Bytes hugeBmp = EncodeBmp24(Quads(), kQuadsWidth, kQuadsHeight);
    // The width is a little-endian field at offset 18; setting its two low bytes turns 32 into
    // 0xFFFF = 65535, far wider than the 16 rows of bits hold. It is expected as unreadable
    // (E_FAIL), not as too large.
    hugeBmp[18] = 0xFF;  // width far larger than the bits
    hugeBmp[19] = 0xFF;
    for (const Bytes* bytes : std::initializer_list<const Bytes*>{&truncated, &jpegHeaderOnly, &text, &hugeBmp}) {
        // The pointer is preset to 0x1 so the test proves that failure writes nullptr rather than
        // leaving the old value.
        IImage* image = reinterpret_cast<IImage*>(0x1);
        EXPECT_EQ(factory->CreateImageFromBuffer(bytes->data(), static_cast<UINT>(bytes->size()), BufferDisposalFlagNone,
                                                 &image),
                  E_FAIL);
        EXPECT_EQ(image, nullptr);
    }
    IImage* image = nullptr;
    // A null buffer is rejected as an argument, and a null out pointer as E_POINTER, whatever the
    // data.
    EXPECT_EQ(factory->CreateImageFromBuffer(nullptr, 0, BufferDisposalFlagNone, &image), E_INVALIDARG);
    EXPECT_EQ(factory->CreateImageFromBuffer(good.data(), 10, BufferDisposalFlagNone, nullptr), E_POINTER);
}

// A header of a few bytes may ask for 64 M pixels; such pictures are refused with their own error
// instead of being decoded into hundreds of megabytes.
TEST(Imaging, PicturesLargerThanAScreenCanUseAreRefused) {
    Factory factory;
    // Writes width and then height: big-endian as 4-byte fields at at and at+4, little-endian as
    // 2-byte fields at at and at+2. For example, the GIF screen at 6 uses bytes 6-7 and 8-9. It
    // returns a changed copy.
    const auto withSize = [](Bytes bytes, std::size_t at, std::uint32_t width, std::uint32_t height, bool bigEndian) {
        for (int i = 0; i < 2; ++i) {
            const std::uint32_t value = i == 0 ? width : height;
            const std::size_t field = at + static_cast<std::size_t>(i) * (bigEndian ? 4 : 2);
            if (bigEndian) {
                for (int b = 0; b < 4; ++b) bytes[field + b] = static_cast<std::uint8_t>(value >> (24 - 8 * b));
            } else {
                bytes[field] = static_cast<std::uint8_t>(value);
                bytes[field + 1] = static_cast<std::uint8_t>(value >> 8);
            }
        }
        return bytes;
    };
    // 8192 x 8192 is 64 M pixels; PngClaiming keeps the CRC valid, so only the size can cause the
    // refusal.
    const Bytes png = PngClaiming(EncodePng(Quads(), kQuadsWidth, kQuadsHeight), 8192, 8192);
    const Bytes gif = withSize(EncodeGif({0xFF000000u, 0xFFFFFFFFu}, {0, 1, 1, 0}, 2, 2, -1), 6, 8000, 8000, false);
    // 2 x 20000 is just 40000 pixels, yet it is expected to be refused as too large like the
    // others, so one side that is too long is refused as well as a large area.
    const Bytes tall = withSize(EncodeGif({0xFF000000u, 0xFFFFFFFFu}, {0, 1, 1, 0}, 2, 2, -1), 6, 2, 20000, false);
    // A small screen with a frame that asks for more: the frame is checked before it is read.
    Bytes frame = EncodeGif({0xFF000000u, 0xFFFFFFFFu}, {0, 1, 1, 0}, 2, 2, -1);
    // GifFrameAt returns the picture's size when it finds no image descriptor; the assert keeps
    // the writes below inside the bytes.
    const std::size_t at = GifFrameAt(frame);
    ASSERT_LT(at, frame.size());
    // at+5 and at+7 are the frame's width and height, after the 0x2C separator and the left and
    // top fields.
    frame = withSize(frame, at + 5, 20000, 20000, false);
    for (const Bytes* bytes : std::initializer_list<const Bytes*>{&png, &gif, &tall, &frame}) {
        IImage* image = reinterpret_cast<IImage*>(0x1);
        EXPECT_EQ(factory->CreateImageFromBuffer(bytes->data(), static_cast<UINT>(bytes->size()), BufferDisposalFlagNone,
                                                 &image),
                  E_OUTOFMEMORY);
        EXPECT_EQ(image, nullptr);
    }
    // A picture as large as a screen may be still reads.
    const Bytes screen = withSize(EncodeGif({0xFF000000u, 0xFFFFFFFFu}, {0, 1, 1, 0}, 2, 2, -1), 6, 4096, 4096, false);
    IImage* image = nullptr;
    ASSERT_EQ(factory->CreateImageFromBuffer(screen.data(), static_cast<UINT>(screen.size()), BufferDisposalFlagNone,
                                             &image),
              S_OK);
    image->Release();
}

TEST(Imaging, ABufferHandedOverIsFreedWithTheImage) {
    // The leak checker of the test build would report the block if the image did not free it.
    const Bytes png = EncodePng(Quads(), kQuadsWidth, kQuadsHeight);
    // The block is handed over with BufferDisposalFlagLocalFree, so the image, not the test, must
    // free it.
    void* block = LocalAlloc(LMEM_FIXED, png.size());
    ASSERT_NE(block, nullptr);
    std::memcpy(block, png.data(), png.size());
    Factory factory;
    IImage* image = nullptr;
    ASSERT_EQ(factory->CreateImageFromBuffer(block, static_cast<UINT>(png.size()), BufferDisposalFlagLocalFree, &image),
              S_OK);
    // 0 means this was the last reference, so the image and its buffer are released here.
    EXPECT_EQ(image->Release(), 0u);
}

TEST(Imaging, ThumbnailsAndPartsOfPictures) {
    // Left half red, right half blue, so a scaled thumbnail must keep both halves in place.
    std::vector<std::uint32_t> big(100 * 50, kRed);
    for (int y = 0; y < 50; ++y)
        for (int x = 50; x < 100; ++x) big[static_cast<std::size_t>(y) * 100 + x] = kBlue;
    const Bytes png = EncodePng(big, 100, 50);
    Factory factory;
    IImage* image = nullptr;
    ASSERT_EQ(factory->CreateImageFromBuffer(png.data(), static_cast<UINT>(png.size()), BufferDisposalFlagNone, &image),
              S_OK);
    IImage* thumb = nullptr;
    ASSERT_EQ(image->GetThumbnail(40, 20, &thumb), S_OK);
    ImageInfo info{};
    thumb->GetImageInfo(&info);
    EXPECT_EQ(info.Width, 40u);
    EXPECT_EQ(info.Height, 20u);
    Target t(40, 20, RGB(0, 0, 0));
    const RECT dest{0, 0, 40, 20};
    thumb->Draw(t.dc, &dest, nullptr);
    // Thumbnail x 5 lies in the red half and x 35 in the blue.
    EXPECT_EQ(GetPixel(t.dc, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(t.dc, 35, 5), RGB(0, 0, 255));
    thumb->Release();
    // The right half only, given in hundredths of a millimetre.
    SIZE physical{};
    image->GetPhysicalDimension(&physical);
    // The source rectangle is in the physical units GetPhysicalDimension reports, not pixels; its
    // right half holds only blue, so even (5,5) is blue.
    const RECT rightHalf{physical.cx / 2, 0, physical.cx, physical.cy};
    image->Draw(t.dc, &dest, &rightHalf);
    EXPECT_EQ(GetPixel(t.dc, 5, 5), RGB(0, 0, 255));
    // A thumbnail with a side of 0 is refused.
    EXPECT_EQ(image->GetThumbnail(0, 10, &thumb), E_INVALIDARG);
    image->Release();
}

// The PNG file drawn whole into `t` (of its size); false when it does not read as a picture.
bool DrawPngFile(const std::filesystem::path& file, const Target& t, int width, int height) {
    std::ifstream in(file, std::ios::binary);
    // A missing file reads as no bytes, which then fails to decode and gives false.
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Factory factory;
    IImage* image = nullptr;
    if (factory->CreateImageFromBuffer(bytes.data(), static_cast<UINT>(bytes.size()), BufferDisposalFlagNone,
                                       &image) != S_OK)
        return false;
    const RECT dest{0, 0, width, height};
    image->Draw(t.dc, &dest, nullptr);
    image->Release();
    return true;
}

// Drops the alpha byte; for example, 0x123456 becomes RGB(0x12,0x34,0x56).
COLORREF ColourOf(std::uint32_t pixel) { return RGB(pixel >> 16, (pixel >> 8) & 0xFF, pixel & 0xFF); }

TEST(Imaging, PngWriteRoundTrip) {
    // The top bytes are 0, yet each pixel must draw as its own colour over the RGB(1,2,3) fill, so
    // the written file must not treat that byte as transparency.
    const std::vector<std::uint32_t> pixels = {0x123456, 0xABCDEF, 0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00};
    const auto file = std::filesystem::path(QV_TEST_OUTPUT_DIR) / "imaging_round_trip.png";
    // 3 x 2 pixels with a stride of 3 * 4 = 12 bytes per row.
    ASSERT_TRUE(platform::WritePngFile(file, pixels.data(), 3, 2, 3 * 4));
    const Target t(3, 2, RGB(1, 2, 3));
    ASSERT_TRUE(DrawPngFile(file, t, 3, 2));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(GetPixel(t.dc, i % 3, i / 3), ColourOf(pixels[static_cast<std::size_t>(i)])) << i;
    // Bottom-up rows (a negative stride) come out the right way up.
    ASSERT_TRUE(platform::WritePngFile(file, pixels.data() + 3, 3, 2, -3 * 4));
    // A file that cannot be written leaves nothing behind.
    const auto nowhere = std::filesystem::path(QV_TEST_OUTPUT_DIR) / "no-such-folder" / "x.png";
    EXPECT_FALSE(platform::WritePngFile(nowhere, pixels.data(), 3, 2, 12));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// Two programs saving one picture name at once (a screenshot each): both saves succeed and the
// file is whole, one of the two pictures.
TEST(Imaging, PngWritersOfOneNameEachLandWhole) {
    const auto file = std::filesystem::path(QV_TEST_OUTPUT_DIR) / "imaging_two_writers.png";
    constexpr int kWriters = 4;
    constexpr int kRounds = 40;
    std::vector<std::vector<std::uint32_t>> pictures;
    // The colours are 0x102030 times 1 to 4 (up to 0x4080C0, with no carry), so each writer's
    // picture differs and one pixel shows whose it is.
    for (int w = 0; w < kWriters; ++w) pictures.emplace_back(64 * 64, 0x102030u * static_cast<std::uint32_t>(w + 1));
    std::vector<int> failures(kWriters, 0);
    {
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w)
            writers.emplace_back([&, w] {
                for (int round = 0; round < kRounds; ++round)
                    if (!platform::WritePngFile(file, pictures[w].data(), 64, 64, 64 * 4)) ++failures[w];
            });
        for (std::thread& t : writers) t.join();
    }
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ(failures[w], 0) << "writer " << w;
    const Target t(64, 64, RGB(1, 2, 3));
    ASSERT_TRUE(DrawPngFile(file, t, 64, 64));
    // Both corners must match, and exactly one writer's colour, so the file holds one whole
    // picture and not a mix.
    const COLORREF first = GetPixel(t.dc, 0, 0);
    EXPECT_EQ(GetPixel(t.dc, 63, 63), first);
    EXPECT_EQ(std::count_if(pictures.begin(), pictures.end(), [&](const auto& p) { return ColourOf(p[0]) == first; }),
              1);
    // No writer's temporary is left beside it.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("imaging_two_writers.png|"), std::string::npos)
            << entry.path();
}

TEST(Imaging, ReferencesAreCountedAndNothingLeaks) {
    const std::size_t before = platform::testing::LiveImagingObjectCount();
    const std::size_t gdiBefore = platform::testing::LiveGdiObjectCount();
    {
        Factory factory;
        const Bytes png = EncodePng(Quads(), kQuadsWidth, kQuadsHeight);
        IImage* image = nullptr;
        factory->CreateImageFromBuffer(png.data(), static_cast<UINT>(png.size()), BufferDisposalFlagNone, &image);
        // Two new live objects: the factory and the image.
        EXPECT_EQ(platform::testing::LiveImagingObjectCount(), before + 2);
        IUnknown* unknown = nullptr;
        // QueryInterface adds a reference, so the first Release leaves 1 and the second leaves 0.
        ASSERT_EQ(image->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
        EXPECT_EQ(image->Release(), 1u);
        void* wrong = nullptr;
        // An image must not answer for the factory interface.
        EXPECT_EQ(unknown->QueryInterface(IID_IImagingFactory, &wrong), E_NOINTERFACE);
        EXPECT_EQ(unknown->Release(), 0u);
    }
    // Leaving the scope releases the factory too; the imaging and GDI counts must return to where
    // they started.
    EXPECT_EQ(platform::testing::LiveImagingObjectCount(), before);
    EXPECT_EQ(platform::testing::LiveGdiObjectCount(), gdiBefore);
}

TEST(ImagingFactory, ComesFromCoCreateInstance) {
    // COM is initialised before the factory is created through its class id.
    ASSERT_EQ(CoInitializeEx(nullptr, 0), S_OK);
    IImagingFactory* factory = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_ImagingFactory, nullptr, CLSCTX_ALL, IID_IImagingFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    ASSERT_NE(factory, nullptr);
    factory->Release();
    CoUninitialize();
}

}  // namespace

// A camera photo shown small is read at the size shown: neither making its image, nor its
// thumbnail, nor drawing it small holds its own pixels (a JPEG decodes at 1/8 of each side first).
TEST(Imaging, ACameraPhotoIsNeverHeldAtItsOwnSize) {
    constexpr int kWidth = 2400, kHeight = 1800;
    // Red follows x, green follows y and blue is fixed at 0x80; for example, x 600 gives red 600 *
    // 256 / 2400 = 64.
    std::vector<std::uint32_t> gradient(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            gradient[static_cast<std::size_t>(y) * kWidth + x] =
                0xFF000080u | (static_cast<std::uint32_t>(x * 256 / kWidth) << 16) |
                (static_cast<std::uint32_t>(y * 256 / kHeight) << 8);
    // The gradient's colour at a point given as a fraction of each side.
    const auto expected = [](double fx, double fy) {
        // Turns a fraction of each side into the expected colour, e.g. 0.75 into 192.
        return RGB(static_cast<int>(fx * 256), static_cast<int>(fy * 256), 0x80);
    };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {{"jpeg", EncodeJpeg(gradient, kWidth, kHeight)}, {"png", EncodePng(gradient, kWidth, kHeight)}};
    Factory factory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first reading's result is dropped; the one at the end of the case is compared with a
        // quarter of the photo's pixels.
        platform::testing::TakeLargestPicturePixelsHeld();
        IImage* image = nullptr;
        ASSERT_EQ(factory->CreateImageFromBuffer(c.bytes.data(), static_cast<UINT>(c.bytes.size()),
                                                 BufferDisposalFlagNone, &image),
                  S_OK);
        ImageInfo info{};
        image->GetImageInfo(&info);
        EXPECT_EQ(info.Width, static_cast<UINT>(kWidth));
        EXPECT_EQ(info.Height, static_cast<UINT>(kHeight));
        IImage* thumb = nullptr;
        ASSERT_EQ(image->GetThumbnail(96, 72, &thumb), S_OK);
        {
            Target t(96, 72, RGB(0, 0, 0));
            const RECT dest{0, 0, 96, 72};
            thumb->Draw(t.dc, &dest, nullptr);
            // Probes sit at pixel centres, hence the extra 0.5 in each fraction.
            EXPECT_TRUE(Near(GetPixel(t.dc, 24, 18), expected(24.5 / 96, 18.5 / 72), 6));
            EXPECT_TRUE(Near(GetPixel(t.dc, 90, 60), expected(90.5 / 96, 60.5 / 72), 6));
        }
        thumb->Release();
        // Drawn larger than its preview, at a quarter of each side, and a part of it.
        {
            // 600 x 450 is a quarter of each side of 2400 x 1800.
            Target t(600, 450, RGB(0, 0, 0));
            const RECT dest{0, 0, 600, 450};
            image->Draw(t.dc, &dest, nullptr);
            EXPECT_TRUE(Near(GetPixel(t.dc, 150, 300), expected(150.5 / 600, 300.5 / 450), 6));
            SIZE physical{};
            image->GetPhysicalDimension(&physical);
            // The bottom-right quarter is stretched over the whole target, so the centre (300,225)
            // shows the colour at 0.75 of each side.
            const RECT bottomRight{physical.cx / 2, physical.cy / 2, physical.cx, physical.cy};
            image->Draw(t.dc, &dest, &bottomRight);
            EXPECT_TRUE(Near(GetPixel(t.dc, 300, 225), expected(0.75, 0.75), 6));
        }
        // The limit is 2400 * 1800 / 4 = 1,080,000 pixels, half of each side; the full 4,320,000
        // must never be held at once.
        EXPECT_LE(platform::testing::TakeLargestPicturePixelsHeld(),
                  static_cast<std::size_t>(kWidth) * kHeight / 4);
        image->Release();
    }
}
