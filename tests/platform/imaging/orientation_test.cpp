// A JPEG whose EXIF block names the way the camera stood is shown standing: turned and mirrored
// for each of the eight orientations in either byte order, its width and height changing places
// for a quarter turn, when read whole and when read small. A damaged or lying block leaves the
// picture as stored and never stops the reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "encoders.h"
#include "imaging/orientation.h"
#include "imaging/picture.h"
#include "imaging_fixtures.h"
#include "platform/testing.h"

using namespace imaging_test;

namespace {

namespace imaging = platform::imaging;

constexpr COLORREF kRedShown = RGB(255, 0, 0), kGreenShown = RGB(0, 255, 0), kBlueShown = RGB(0, 0, 255),
                   kWhiteShown = RGB(255, 255, 255);

// Stored, the picture is red green / blue white (Quads). What each corner shows once turned.
struct Turn {
    int orientation;
    COLORREF topLeft, topRight, bottomLeft, bottomRight;
};
constexpr Turn kTurns[] = {
    {1, kRedShown, kGreenShown, kBlueShown, kWhiteShown},  {2, kGreenShown, kRedShown, kWhiteShown, kBlueShown},
    {3, kWhiteShown, kBlueShown, kGreenShown, kRedShown},  {4, kBlueShown, kWhiteShown, kRedShown, kGreenShown},
    {5, kRedShown, kBlueShown, kGreenShown, kWhiteShown},  {6, kBlueShown, kRedShown, kWhiteShown, kGreenShown},
    {7, kWhiteShown, kGreenShown, kBlueShown, kRedShown},  {8, kGreenShown, kWhiteShown, kRedShown, kBlueShown},
};

// The corners of a picture drawn into t at width x height, probed a sixteenth of a side inside.
void ExpectCorners(const Target& t, int width, int height, const Turn& turn, int tolerance) {
    const int inX = width / 16, inY = height / 16;
    const struct {
        int x, y;
        COLORREF colour;
    } probes[] = {{inX, inY, turn.topLeft},
                  {width - 1 - inX, inY, turn.topRight},
                  {inX, height - 1 - inY, turn.bottomLeft},
                  {width - 1 - inX, height - 1 - inY, turn.bottomRight}};
    for (const auto& p : probes)
        EXPECT_TRUE(Near(GetPixel(t.dc, p.x, p.y), p.colour, tolerance))
            << p.x << "," << p.y << ": " << std::hex << GetPixel(t.dc, p.x, p.y);
}

TEST(PictureOrientation, EachOfTheEightIsShownStandingInEitherByteOrder) {
    const std::vector<std::uint32_t> quads = Quads();
    Factory factory;
    for (const bool bigEndian : {false, true})
        for (const Turn& turn : kTurns) {
            SCOPED_TRACE(std::string(bigEndian ? "MM " : "II ") + std::to_string(turn.orientation));
            const ImageOf image(factory,
                                EncodeJpeg(quads, kQuadsWidth, kQuadsHeight, ExifWithOrientation(turn.orientation, bigEndian)));
            ASSERT_EQ(image.made, S_OK);
            const bool sideways = turn.orientation >= 5;
            const int width = sideways ? kQuadsHeight : kQuadsWidth, height = sideways ? kQuadsWidth : kQuadsHeight;
            ImageInfo info{};
            ASSERT_EQ(image->GetImageInfo(&info), S_OK);
            EXPECT_EQ(info.Width, static_cast<UINT>(width));
            EXPECT_EQ(info.Height, static_cast<UINT>(height));
            Target t(2 * width, 2 * height, RGB(0, 0, 0));
            const RECT dest{0, 0, 2 * width, 2 * height};
            ASSERT_EQ(image->Draw(t.dc, &dest, nullptr), S_OK);
            ExpectCorners(t, 2 * width, 2 * height, turn, 12);
        }
}

// A phone's photo, read small for a row of the list, the grid or the card: the size wanted is the
// size shown, so the decoder still works at an eighth of each side and the picture is not squashed.
TEST(PictureOrientation, APhoneCameraPhotoIsShownStandingWhenReadSmall) {
    constexpr int kWidth = 1600, kHeight = 1200;  // as the sensor stores it
    std::vector<std::uint32_t> photo(static_cast<std::size_t>(kWidth) * kHeight);
    const std::vector<std::uint32_t> quads = Quads();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            photo[static_cast<std::size_t>(y) * kWidth + x] =
                quads[static_cast<std::size_t>(y * kQuadsHeight / kHeight) * kQuadsWidth + x * kQuadsWidth / kWidth];
    Factory factory;
    for (const int orientation : {6, 8, 3}) {
        const Turn& turn = kTurns[orientation - 1];
        SCOPED_TRACE(orientation);
        imaging::TakePixelsDecoded();
        const ImageOf image(factory, EncodeJpeg(photo, kWidth, kHeight, ExifWithOrientation(orientation, true)));
        ASSERT_EQ(image.made, S_OK);
        const bool sideways = orientation != 3;
        const int width = sideways ? kHeight : kWidth, height = sideways ? kWidth : kHeight;
        ImageInfo info{};
        image->GetImageInfo(&info);
        EXPECT_EQ(info.Width, static_cast<UINT>(width));
        EXPECT_EQ(info.Height, static_cast<UINT>(height));
        // Drawn at a row's size (from the preview decoded at an eighth of each side) and at a
        // quarter of its size (decoded again at a quarter).
        for (const int shrink : {20, 4}) {
            Target t(width / shrink, height / shrink, RGB(0, 0, 0));
            const RECT dest{0, 0, width / shrink, height / shrink};
            ASSERT_EQ(image->Draw(t.dc, &dest, nullptr), S_OK);
            ExpectCorners(t, width / shrink, height / shrink, turn, 12);
        }
        EXPECT_EQ(imaging::TakePixelsDecoded(),
                  static_cast<std::size_t>(kWidth / 8) * (kHeight / 8) + static_cast<std::size_t>(kWidth / 4) * (kHeight / 4));
        IImage* thumbnail = nullptr;
        ASSERT_EQ(image->GetThumbnail(static_cast<UINT>(width / 25), static_cast<UINT>(height / 25), &thumbnail), S_OK);
        Target t(width / 25, height / 25, RGB(0, 0, 0));
        const RECT dest{0, 0, width / 25, height / 25};
        thumbnail->Draw(t.dc, &dest, nullptr);
        ExpectCorners(t, width / 25, height / 25, turn, 12);
        thumbnail->Release();
        // Read small directly, it comes at the size asked for, as shown.
        const Bytes jpeg = EncodeJpeg(photo, kWidth, kHeight, ExifWithOrientation(orientation, false));
        const auto small = imaging::DecodePicture(jpeg.data(), jpeg.size(), imaging::Want{7, 5});
        ASSERT_TRUE(small);
        EXPECT_EQ(small->width, 7);
        EXPECT_EQ(small->height, 5);
        EXPECT_EQ(small->sourceWidth, width);
    }
}

// An EXIF block, big-endian, with one tag before the orientation (6): where each of its fields is.
constexpr std::size_t kByteOrderAt = 6, kMagicAt = 8, kDirectoryAt = 10, kEntriesAt = 14, kOrientationEntryAt = 28;
Bytes Damaged(std::size_t at, std::uint32_t value, int bytes) {
    Bytes block = ExifWithOrientation(6, true);
    PutBigEndian(block, at, value, bytes);
    return block;
}

TEST(PictureOrientation, ADamagedOrLyingBlockLeavesThePictureAsStored) {
    const Bytes good = ExifWithOrientation(6, true);
    Bytes notExif = good;
    notExif[4] = 'X';
    Bytes noDirectoryEntries = good;
    noDirectoryEntries.resize(kEntriesAt + 2);
    const struct {
        const char* what;
        Bytes block;
    } cases[] = {
        {"not an EXIF block", notExif},
        {"neither byte order", Damaged(kByteOrderAt, 0x494D, 2)},
        {"not TIFF's 42", Damaged(kMagicAt, 43, 2)},
        {"a directory far past the end", Damaged(kDirectoryAt, 0xFFFFFFF0u, 4)},
        {"a directory at the last byte", Damaged(kDirectoryAt, static_cast<std::uint32_t>(good.size() - 7), 4)},
        {"a directory of no entries", Damaged(kEntriesAt, 0, 2)},
        {"a directory that ends before its entries", noDirectoryEntries},
        {"65535 entries claimed, none the orientation", [&] {
             Bytes b = Damaged(kEntriesAt, 0xFFFF, 2);
             PutBigEndian(b, kOrientationEntryAt, 0x0113, 2);
             return b;
         }()},
        {"the orientation as a LONG", Damaged(kOrientationEntryAt + 2, 4, 2)},
        {"the orientation with no values", Damaged(kOrientationEntryAt + 4, 0, 4)},
        {"orientation 0", Damaged(kOrientationEntryAt + 8, 0, 2)},
        {"orientation 9", Damaged(kOrientationEntryAt + 8, 9, 2)},
        {"orientation 65535", Damaged(kOrientationEntryAt + 8, 0xFFFF, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(imaging::ExifOrientation(c.block.data(), c.block.size()), 1);
        const Bytes jpeg = EncodeJpeg(Quads(), kQuadsWidth, kQuadsHeight, c.block);
        const auto read = imaging::ReadPicture(jpeg.data(), jpeg.size());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->width, kQuadsWidth);
    }
    // Cut short anywhere, the block is read as far as it goes: the turn only once the tag's value is there.
    for (std::size_t size = 0; size <= good.size(); ++size) {
        SCOPED_TRACE(size);
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(imaging::ExifOrientation(cut.data(), cut.size()), size >= kOrientationEntryAt + 10 ? 6 : 1);
        if (size == 0) continue;  // no segment at all
        const Bytes jpeg = EncodeJpeg(Quads(), kQuadsWidth, kQuadsHeight, cut);
        const auto read = imaging::ReadPicture(jpeg.data(), jpeg.size());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->width, size >= kOrientationEntryAt + 10 ? kQuadsHeight : kQuadsWidth);
    }
}

}  // namespace
