// What a picture read at a size keeps of it: an interlaced PNG read a pass at a time gives the
// pixels the plain one gives at every size without being held at its own; a JPEG is decoded at the
// least scale that covers the size wanted; a large picture drawn at or near its own size shows its
// finest detail, not its preview's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "encoders.h"
#include "imaging/picture.h"
#include "imaging_fixtures.h"

using namespace imaging_test;

namespace {

namespace imaging = platform::imaging;

// Neighbours that differ in every channel, alpha included: any pixel put in the wrong place or
// averaged with the wrong ones shows.
std::vector<std::uint32_t> Noise(int width, int height) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
    std::uint32_t state = 0x9E3779B9u;
    for (std::uint32_t& p : out) {
        state = state * 1664525u + 1013904223u;
        p = state;
    }
    return out;
}

// White with black lines one pixel wide on every 16th row and column: a preview of an eighth of
// each side averages them away.
constexpr int kGridStep = 16;
bool OnGrid(int x, int y) { return x % kGridStep == 0 || y % kGridStep == 0; }
std::vector<std::uint32_t> Grid(int width, int height) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out[static_cast<std::size_t>(y) * width + x] = OnGrid(x, y) ? 0xFF000000u : kWhite;
    return out;
}

std::string Described(imaging::Want want) {
    return std::to_string(want.width) + "x" + std::to_string(want.height) + " up to " + std::to_string(want.wholeUpTo);
}

// Every size and shape of pass: pictures so small that some of the seven passes are empty, and
// sizes read whole, shrunk, grown, both at once and as a preview.
TEST(InterlacedPng, ReadsToThePixelsOfThePlainPictureAtEverySize) {
    const struct {
        int width, height;
    } sizes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {3, 5}, {5, 3}, {8, 8}, {9, 9}, {17, 13}, {64, 48}};
    for (const auto& size : sizes) {
        const std::vector<std::uint32_t> pixels = Noise(size.width, size.height);
        const Bytes plain = EncodeLibpng(pixels, size.width, size.height, false);
        const Bytes interlaced = EncodeLibpng(pixels, size.width, size.height, true);
        const imaging::Want wants[] = {
            {},
            {1, 1},
            {(size.width + 1) / 2, (size.height + 1) / 2},
            {2 * size.width + 1, 3 * size.height},
            {2 * size.width, std::max(1, size.height / 3)},
            {0, 0, 0},  // a preview of an eighth of each side
        };
        for (const imaging::Want& want : wants) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " read at " + Described(want));
            const auto expected = imaging::DecodePicture(plain.data(), plain.size(), want);
            const auto read = imaging::DecodePicture(interlaced.data(), interlaced.size(), want);
            ASSERT_TRUE(expected && read);
            EXPECT_EQ(read->width, expected->width);
            EXPECT_EQ(read->height, expected->height);
            EXPECT_EQ(read->hasAlpha, expected->hasAlpha);
            EXPECT_TRUE(read->pixels == expected->pixels);
        }
    }
}

// A camera photo saved interlaced costs what the plain one costs: its image holds a preview and
// the sums that make it, never its own size, and draws the same pixels as the plain one.
TEST(InterlacedPng, ACameraPhotoIsReadIntoItsShrunkPicture) {
    constexpr int kWidth = 1600, kHeight = 1200;
    constexpr std::size_t kOwnPixels = static_cast<std::size_t>(kWidth) * kHeight;
    const std::vector<std::uint32_t> pixels = Noise(kWidth, kHeight);
    Factory factory;
    const ImageOf plain(factory, EncodeLibpng(pixels, kWidth, kHeight, false));
    imaging::TakeLargestPixelsHeld();
    const ImageOf interlaced(factory, EncodeLibpng(pixels, kWidth, kHeight, true));
    ASSERT_EQ(plain.made, S_OK);
    ASSERT_EQ(interlaced.made, S_OK);
    EXPECT_LE(imaging::TakeLargestPixelsHeld(), kOwnPixels / 16);
    const struct {
        int width, height;
    } drawn[] = {{96, 72}, {400, 300}};
    for (const auto& size : drawn) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Target fromPlain(size.width, size.height, RGB(0, 0, 0));
        Target fromInterlaced(size.width, size.height, RGB(0, 0, 0));
        const RECT dest{0, 0, size.width, size.height};
        ASSERT_EQ(plain->Draw(fromPlain.dc, &dest, nullptr), S_OK);
        imaging::TakeLargestPixelsHeld();
        ASSERT_EQ(interlaced->Draw(fromInterlaced.dc, &dest, nullptr), S_OK);
        EXPECT_LE(imaging::TakeLargestPixelsHeld(), kOwnPixels / 4);
        int differing = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) differing += GetPixel(fromPlain.dc, x, y) != GetPixel(fromInterlaced.dc, x, y);
        EXPECT_EQ(differing, 0);
    }
}

// The 1,600 x 1,200 of a theme background, larger than an image keeps whole: drawn at its own size,
// or a part of it at one to one, every line is there one pixel wide; drawn at half its size each
// line is half as dark, as a picture averaged from its own pixels shows it.
TEST(LargePicture, DrawnNearItsOwnSizeShowsItsFinestDetail) {
    constexpr int kWidth = 1600, kHeight = 1200;
    const std::vector<std::uint32_t> grid = Grid(kWidth, kHeight);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {{"png", EncodePng(grid, kWidth, kHeight)},
                 {"interlaced png", EncodeLibpng(grid, kWidth, kHeight, true)}};
    Factory factory;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageOf image(factory, c.bytes);
        ASSERT_EQ(image.made, S_OK);
        const auto expectGrid = [](const Target& t, int left, int top, int fromX, int fromY) {
            int wrong = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    wrong += GetPixel(t.dc, left + x, top + y) !=
                             (OnGrid(fromX + x, fromY + y) ? RGB(0, 0, 0) : RGB(255, 255, 255));
            return wrong;
        };
        {
            Target t(kWidth / 2, kHeight / 2, RGB(255, 0, 0));
            const RECT half{0, 0, kWidth / 2, kHeight / 2};
            ASSERT_EQ(image->Draw(t.dc, &half, nullptr), S_OK);
            // Each drawn pixel averages two by two: a line's column or row is half black. (Drawn
            // first: a picture held larger than it is drawn is stretched by nearest pixel.)
            const struct {
                int x, y;
                COLORREF colour;
            } probes[] = {{0, 0, RGB(64, 64, 64)},       {0, 5, RGB(128, 128, 128)}, {5, 0, RGB(128, 128, 128)},
                          {1, 5, RGB(255, 255, 255)},    {5, 5, RGB(255, 255, 255)}, {8, 5, RGB(128, 128, 128)},
                          {403, 301, RGB(255, 255, 255)}, {400, 301, RGB(128, 128, 128)}};
            for (const auto& p : probes)
                EXPECT_TRUE(Near(GetPixel(t.dc, p.x, p.y), p.colour, 1))
                    << p.x << "," << p.y << ": " << std::hex << GetPixel(t.dc, p.x, p.y);
        }
        {
            Target t(kWidth, kHeight, RGB(255, 0, 0));
            const RECT whole{0, 0, kWidth, kHeight};
            ASSERT_EQ(image->Draw(t.dc, &whole, nullptr), S_OK);
            EXPECT_EQ(expectGrid(t, 0, 0, 0, 0), 0);
            EXPECT_EQ(expectGrid(t, 1000, 700, 1000, 700), 0);
        }
        {
            // The picture's bottom right quarter at one to one (hundredths of a millimetre).
            Target t(kWidth / 2, kHeight / 2, RGB(255, 0, 0));
            SIZE physical{};
            image->GetPhysicalDimension(&physical);
            const RECT quarter{physical.cx / 2, physical.cy / 2, physical.cx, physical.cy};
            const RECT dest{0, 0, kWidth / 2, kHeight / 2};
            ASSERT_EQ(image->Draw(t.dc, &dest, &quarter), S_OK);
            EXPECT_EQ(expectGrid(t, 0, 0, kWidth / 2, kHeight / 2), 0);
        }
    }
}

// A picture held whole and drawn smaller (a theme background, a photo's small copy): each drawn
// pixel averages the source pixels it covers, so a line one pixel wide stays as a tone at every
// size, where the nearest pixel drops every line that falls between the pixels it picks.
// Whether drawn pixel `at` of `drawn` covers a grid line among the `whole` source pixels of its side.
bool CoversLine(int at, int drawn, int whole) {
    const int first = at * whole / drawn, end = std::max(first + 1, (at + 1) * whole / drawn);
    for (int s = first; s < end; ++s)
        if (s % kGridStep == 0) return true;
    return false;
}

TEST(ShrunkDraw, ThinLinesStayAsATone) {
    constexpr int kWidth = 160, kHeight = 120;
    const std::vector<std::uint32_t> grid = Grid(kWidth, kHeight);
    double sourceTone = 0;
    for (const std::uint32_t p : grid) sourceTone += p & 0xFF;
    sourceTone /= static_cast<double>(grid.size());
    Factory factory;
    const ImageOf image(factory, EncodePng(grid, kWidth, kHeight));
    ASSERT_EQ(image.made, S_OK);
    // Shrunk by whole ratios each drawn pixel averages as many source pixels, and the whole keeps
    // the source's tone; by others some average one pixel more than their neighbours.
    const struct {
        int width, height;
        bool wholeRatio;
    } sizes[] = {{80, 60, true}, {20, 15, true}, {160, 40, true}, {60, 45, false}, {100, 120, false}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Target t(size.width, size.height, RGB(255, 0, 0));
        const RECT dest{0, 0, size.width, size.height};
        ASSERT_EQ(image->Draw(t.dc, &dest, nullptr), S_OK);
        // Every line's column and row is darker than white all along.
        int whiteOnLines = 0;
        double tone = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                const COLORREF c = GetPixel(t.dc, x, y);
                tone += GetGValue(c);
                const bool onLine = CoversLine(x, size.width, kWidth) || CoversLine(y, size.height, kHeight);
                whiteOnLines += onLine && GetGValue(c) == 255;
            }
        EXPECT_EQ(whiteOnLines, 0);
        if (size.wholeRatio) {
            EXPECT_NEAR(tone / (size.width * size.height), sourceTone, 1);
        }
    }
}

// What a pixel's alpha hides stays hidden when it is averaged with its neighbours: a white picture
// whose clear half holds green draws white and the background, never green.
TEST(ShrunkDraw, ClearPixelsLendNoColour) {
    constexpr int kWidth = 64, kHeight = 8;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pixels[static_cast<std::size_t>(y) * kWidth + x] = x % 2 ? 0x0000FF00u : kWhite;
    Factory factory;
    const ImageOf image(factory, EncodePng(pixels, kWidth, kHeight));
    ASSERT_EQ(image.made, S_OK);
    Target t(kWidth / 4, kHeight / 4, RGB(0, 0, 0));
    const RECT dest{0, 0, kWidth / 4, kHeight / 4};
    ASSERT_EQ(image->Draw(t.dc, &dest, nullptr), S_OK);
    for (int x = 0; x < kWidth / 4; ++x) EXPECT_TRUE(Near(GetPixel(t.dc, x, 0), RGB(128, 128, 128), 1)) << x;
}

// A JPEG is decoded at the least of 1/8, 1/4, 1/2 and 1/1 of each side that still covers the size
// wanted, then averaged down to it: the decoder never makes more pixels than needed, nor fewer.
TEST(JpegScaling, DecodesAtTheLeastScaleThatCoversTheSize) {
    constexpr int kWidth = 1600, kHeight = 1200;
    const Bytes jpeg = EncodeJpeg(Grid(kWidth, kHeight), kWidth, kHeight);
    const struct {
        imaging::Want want;
        int decodedWidth, decodedHeight;
    } cases[] = {
        {{200, 150}, 200, 150},   {{201, 150}, 400, 300},   {{40, 30}, 200, 150},      {{400, 300}, 400, 300},
        {{400, 301}, 800, 600},   {{800, 600}, 800, 600},   {{801, 600}, 1600, 1200},  {{100, 1200}, 1600, 1200},
        {{1600, 1200}, 1600, 1200}, {{0, 0, 1024 * 1024}, 200, 150},  // a preview
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Described(c.want));
        imaging::TakePixelsDecoded();
        const auto read = imaging::DecodePicture(jpeg.data(), jpeg.size(), c.want);
        ASSERT_TRUE(read);
        EXPECT_EQ(imaging::TakePixelsDecoded(), static_cast<std::size_t>(c.decodedWidth) * c.decodedHeight);
        const imaging::Want::Size wanted = c.want.For(kWidth, kHeight);
        EXPECT_EQ(read->width, wanted.width);
        EXPECT_EQ(read->height, wanted.height);
    }
    // Made into an image, a camera photo is decoded at an eighth of each side for its preview, and
    // at a quarter when drawn at a quarter of its size.
    Factory factory;
    imaging::TakePixelsDecoded();
    const ImageOf image(factory, jpeg);
    ASSERT_EQ(image.made, S_OK);
    EXPECT_EQ(imaging::TakePixelsDecoded(), static_cast<std::size_t>(kWidth / 8) * (kHeight / 8));
    Target t(kWidth / 4, kHeight / 4, RGB(255, 0, 0));
    const RECT quarter{0, 0, kWidth / 4, kHeight / 4};
    ASSERT_EQ(image->Draw(t.dc, &quarter, nullptr), S_OK);
    EXPECT_EQ(imaging::TakePixelsDecoded(), static_cast<std::size_t>(kWidth / 4) * (kHeight / 4));
}

}  // namespace
