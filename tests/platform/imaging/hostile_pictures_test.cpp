// Pictures whose headers claim more than their bytes hold, or sizes no picture has: every reader
// (BMP, PNG, JPEG, GIF, and the drawing area's DIB reader) refuses them before it allocates
// anything of the claimed size.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "encoders.h"
#include "gdi/dib.h"
#include "imaging/picture.h"
#include "tests/support/allocation_watch.h"

using namespace imaging_test;

namespace {

using testsupport::AllocationsSeen;
using testsupport::LargestBlockWhile;

// Far below any claimed size here, far above what reading a header takes.
constexpr std::size_t kSmallBlock = 1 << 20;

void PutLittleEndian(Bytes& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A one-bit BMP of file header, info header and its two colours, and `bits` bytes of bits.
Bytes Bmp1(std::int32_t width, std::int32_t height, std::size_t bits = 0, std::uint32_t compression = 0) {
    Bytes b = {'B', 'M'};
    Put32(b, static_cast<std::uint32_t>(62 + bits));
    Put32(b, 0);
    Put32(b, 62);
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(height));
    Put16(b, 1);
    Put16(b, compression == 1 ? 8 : 1);
    Put32(b, compression);
    for (int i = 0; i < 3; ++i) Put32(b, 0);
    Put32(b, 2);
    Put32(b, 0);
    Put32(b, 0x000000);
    Put32(b, 0xFFFFFF);
    b.resize(b.size() + bits);
    return b;
}

Bytes Truncated(Bytes b, std::size_t keep) {
    b.resize(keep);
    return b;
}

// The JPEG with its frame header claiming another size.
Bytes JpegClaiming(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            PutBigEndian(jpeg, i + 5, height, 2);
            PutBigEndian(jpeg, i + 7, width, 2);
            break;
        }
    return jpeg;
}

Bytes GifClaiming(std::uint16_t screenWidth, std::uint16_t screenHeight, std::uint16_t frameWidth,
                  std::uint16_t frameHeight) {
    Bytes gif = EncodeGif({0xFF000000u, 0xFFFFFFFFu}, {0, 1, 1, 0}, 2, 2, -1);
    const std::size_t frame = GifFrameAt(gif);
    PutLittleEndian(gif, 6, screenWidth, 2);
    PutLittleEndian(gif, 8, screenHeight, 2);
    PutLittleEndian(gif, frame + 5, frameWidth, 2);
    PutLittleEndian(gif, frame + 7, frameHeight, 2);
    return gif;
}

std::vector<std::uint32_t> Grey(int width, int height) {
    return std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0xFF808080u);
}

struct Hostile {
    const char* what;
    Bytes bytes;
    bool tooLarge;  // refused for its size (E_OUTOFMEMORY), not as unreadable (E_FAIL)
};

std::vector<Hostile> HostilePictures() {
    const Bytes bmp24 = EncodeBmp24(Grey(32, 16), 32, 16);
    const Bytes png = EncodePng(Grey(8, 8), 8, 8);
    const Bytes jpeg = EncodeJpeg(Grey(16, 16), 16, 16);
    // An icon directory of one 256 x 256 entry (a side of 0 stands for 256) and nothing more.
    const Bytes ico = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 32, 0, 0, 0, 4, 0, 22, 0, 0, 0};
    return {
        {"BMP of 62 bytes claiming 15874 x 4096", Bmp1(15874, 4096), true},
        {"BMP of 62 bytes claiming a camera photo's 4000 x 3000", Bmp1(4000, 3000), false},
        {"BMP with half its bits", Truncated(bmp24, 54 + (bmp24.size() - 54) / 2), false},
        {"BMP without its last byte", Truncated(bmp24, bmp24.size() - 1), false},
        {"BMP of no width", Bmp1(0, 16, 64), false},
        {"BMP of no height", Bmp1(16, 0, 64), false},
        {"BMP of negative width", Bmp1(-16, 16, 64), false},
        {"top-down BMP claiming 4000 x 3000 with 64 bytes", Bmp1(4000, -3000, 64), false},
        {"top-down BMP of the most negative height", Bmp1(16, INT_MIN, 64), false},
        {"top-down run-length BMP", Bmp1(16, -16, 64, 1), false},
        {"PNG of 8 x 8 claiming 4096 x 4096", PngClaiming(png, 4096, 4096), false},
        {"PNG claiming 1000000 x 1", PngClaiming(png, 1000000, 1), false},
        {"PNG claiming 8192 x 8192", PngClaiming(png, 8192, 8192), true},
        {"PNG of no width", PngClaiming(png, 0, 8), false},
        {"JPEG of 16 x 16 claiming 4096 x 4096", JpegClaiming(jpeg, 4096, 4096), false},
        {"JPEG claiming 65535 x 65535", JpegClaiming(jpeg, 65535, 65535), false},
        {"JPEG claiming 8000 x 8000", JpegClaiming(jpeg, 8000, 8000), true},
        {"JPEG of no height", JpegClaiming(jpeg, 16, 0), false},
        {"GIF whose frame claims 4096 x 4096", GifClaiming(4096, 4096, 4096, 4096), false},
        {"GIF whose screen claims 65535 x 65535", GifClaiming(65535, 65535, 2, 2), false},
        {"GIF of no screen", GifClaiming(0, 0, 2, 2), false},
        {"GIF of no frame", GifClaiming(2, 2, 0, 0), false},
        {"icon claiming 256 x 256 (no reader takes icons)", ico, false},
    };
}

TEST(HostilePictures, RefusedBeforeTheClaimedSizeIsAllocated) {
    for (const Hostile& h : HostilePictures()) {
        SCOPED_TRACE(h.what);
        bool read = true;
        const std::size_t block = LargestBlockWhile([&] {
            read = platform::imaging::ReadPicture(h.bytes.data(), h.bytes.size()).has_value();
        });
        EXPECT_FALSE(read);
        EXPECT_EQ(platform::imaging::PictureTooLarge(), h.tooLarge);
        if (AllocationsSeen()) {
            EXPECT_LT(block, kSmallBlock);
        }
        // The drawing area's reader of the same bits, with its own (larger) limits.
        if (h.bytes.size() < 54 || h.bytes[0] != 'B') continue;
        std::uint32_t offBits = 0;
        std::memcpy(&offBits, h.bytes.data() + 10, sizeof offBits);
        const auto* info = reinterpret_cast<const BITMAPINFO*>(h.bytes.data() + 14);
        const std::size_t dibBlock = LargestBlockWhile([&] {
            read = platform::gdi::DecodeDib(info, offBits - 14, h.bytes.data() + offBits, h.bytes.size() - offBits)
                       .has_value();
        });
        EXPECT_FALSE(read);
        if (AllocationsSeen()) {
            EXPECT_LT(dibBlock, kSmallBlock);
        }
    }
}

// The checks refuse only what cannot be: a picture as large as its bytes allow still reads.
TEST(HostilePictures, PicturesThatHoldWhatTheyClaimStillRead) {
    const std::vector<std::uint32_t> grey = Grey(300, 200);
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"BMP", EncodeBmp24(grey, 300, 200)},
        {"PNG of one colour", EncodePng(grey, 300, 200)},
        {"JPEG of one colour", EncodeJpeg(grey, 300, 200)},
        {"GIF of one colour", EncodeGif({0xFF808080u}, std::vector<std::uint8_t>(300 * 200, 0), 300, 200, -1)},
        {"one-bit BMP of 62 bytes and its bits", Bmp1(31, 2, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto picture = platform::imaging::ReadPicture(c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(picture.has_value());
        EXPECT_GT(picture->width * picture->height, 0);
    }
}

}  // namespace
