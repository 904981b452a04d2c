// Decoded pictures: 0xAARRGGBB pixels, top-down, not premultiplied, with the format they came in.
// Each reader takes the whole encoded picture in memory and refuses what it cannot read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "gdi/picture_claim.h"
#include "imaging/own_pages.h"
#include "platform/imaging.h"

namespace platform::imaging {

// A few bytes of header may ask for any size. Screens are at most 800 pixels a side, and pictures
// are shrunk for them; the largest a user brings is a camera photo (12 megapixels, 4000 x 3000)
// chosen for a contact or a background. 4096 x 4096 (64 MB decoded) holds that with margin;
// larger pictures are refused rather than decoded into hundreds of megabytes.
constexpr long long kMaxPictureSide = 8192;
constexpr long long kMaxPicturePixels = 4096LL * 4096;
constexpr gdi::ClaimLimits kPictureLimits{kMaxPictureSide, kMaxPicturePixels};

struct Picture {
    int width = 0;
    int height = 0;
    PageVector<std::uint32_t> pixels;
    bool hasAlpha = false;
    GUID format{};
    int sourceWidth = 0;  // the size in its file, which a preview or a thumbnail is smaller than
    int sourceHeight = 0;
};

// The size a header claims against the limits above and against the bytes that are to hold it
// (gdi::CheckClaim); every reader asks before it allocates anything of that size. A refusal for
// size is remembered for PictureTooLarge().
bool ClaimAllowed(long long width, long long height, std::size_t bytes, gdi::Packing packing);
// A size alone against the limits.
bool SizeAllowed(long long width, long long height);
// Whether the last ReadPicture() of this thread refused the picture for its size.
bool PictureTooLarge();

// The size a picture is wanted at. A reader gives the picture at that size, scaling its rows as it
// reads them, so that a camera photo shown small never has its own size in memory (a JPEG is first
// decoded at 1/2, 1/4 or 1/8 where that still covers the size).
struct Want {
    int width = 0;  // 0 x 0: the picture's own size, or a preview (below)
    int height = 0;
    // Without a size, a picture of more pixels than this is read as a preview of an eighth of each side.
    std::size_t wholeUpTo = static_cast<std::size_t>(-1);
    struct Size {
        int width, height;
    };
    Size For(int fromWidth, int fromHeight) const;
};
constexpr int kPreviewShrink = 8;

std::optional<Picture> ReadPng(const std::uint8_t* data, std::size_t size, Want want = {});
std::optional<Picture> ReadJpeg(const std::uint8_t* data, std::size_t size, Want want = {});
std::optional<Picture> ReadGif(const std::uint8_t* data, std::size_t size, Want want = {});
std::optional<Picture> ReadBmp(const std::uint8_t* data, std::size_t size, Want want = {});
// Chooses the reader by the picture's first bytes; counted as a picture decoded.
std::optional<Picture> ReadPicture(const std::uint8_t* data, std::size_t size, Want want = {});
// The same, not counted: an image decoding its bytes again at another size.
std::optional<Picture> DecodePicture(const std::uint8_t* data, std::size_t size, Want want);
// How many pictures ReadPicture was asked to decode in this process.
std::size_t DecodedPictures();

// Every buffer of pixels a reader makes is noted, for the largest the process ever held.
void NotePixelsHeld(std::size_t pixels);
std::size_t TakeLargestPixelsHeld();  // and counts anew

// The pixels the decoders gave the readers, before scaling (a JPEG decoded at an eighth of each
// side gives a sixty-fourth of its own): the decoders' work.
void NotePixelsDecoded(std::size_t pixels);
std::size_t TakePixelsDecoded();  // and counts anew

// A copy scaled to the given size: averaged when shrinking, nearest pixel when growing.
Picture Scaled(const Picture& picture, int width, int height);

}  // namespace platform::imaging
