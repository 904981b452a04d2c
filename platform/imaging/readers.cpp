// Choosing a reader by signature, the BMP reader (file header, then the DIB reader of the drawing
// area), the sizes pictures are read at and scaling for thumbnails.
#include <atomic>
#include <cstring>

#include "gdi/dib.h"
#include "imaging/picture.h"
#include "imaging/row_scaler.h"

namespace platform::imaging {
namespace {

// DecodePicture compares only these leading bytes, in the order PNG, JPEG, GIF, BMP; the GIF check
// stops at four bytes, so the rest of the header is left to ReadGif.
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
constexpr std::uint8_t kGifSignature[] = {'G', 'I', 'F', '8'};
constexpr std::uint8_t kBmpSignature[] = {'B', 'M'};
// ORed into every BMP pixel, so the picture comes out opaque whatever the DIB decoder left in the
// top byte.
constexpr std::uint32_t kOpaque = 0xFF000000u;

// The size test comes first, so memcmp never reads past a buffer shorter than the signature; N is
// taken from the array itself.
template <std::size_t N>
bool StartsWith(const std::uint8_t* data, std::size_t size, const std::uint8_t (&signature)[N]) {
    return size >= N && std::memcmp(data, signature, N) == 0;
}

// Per thread, so a refusal on one thread never shows in another's PictureTooLarge(); cleared at
// the start of each DecodePicture.
thread_local bool refusedForSize = false;
// The counters are shared by every thread that reads pictures, hence atomic.
std::atomic<std::size_t> decodedPictures{0};
std::atomic<std::size_t> largestPixelsHeld{0};
std::atomic<std::size_t> pixelsDecoded{0};

// Only Fits lets a reader go on; only TooLarge sets the flag, so any other refusal fails the read
// without being reported as too large.
bool Accepted(gdi::Claim claim) {
    if (claim == gdi::Claim::TooLarge) refusedForSize = true;
    return claim == gdi::Claim::Fits;
}

}  // namespace

bool ClaimAllowed(long long width, long long height, std::size_t bytes, gdi::Packing packing) {
    return Accepted(gdi::CheckClaim(width, height, bytes, packing, kPictureLimits));
}

bool SizeAllowed(long long width, long long height) { return ClaimAllowed(width, height, 0, gdi::Packing{}); }

bool PictureTooLarge() { return refusedForSize; }

std::optional<Picture> ReadBmp(const std::uint8_t* data, std::size_t size, Want want) {
    // Both headers must fit before they are copied out of the bytes.
    if (!data || size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return std::nullopt;
    BITMAPFILEHEADER file;
    std::memcpy(&file, data, sizeof file);
    const std::uint8_t* info = data + sizeof file;
    const std::size_t infoBytes = size - sizeof file;
    // Keeps the pixel data after the file header and inside the file, so size - bfOffBits below
    // cannot wrap.
    if (file.bfOffBits < sizeof file || file.bfOffBits > size) return std::nullopt;
    BITMAPINFOHEADER header;
    std::memcpy(&header, info, sizeof header);
    if (!Accepted(gdi::CheckDibClaim(header, size - file.bfOffBits, kPictureLimits))) return std::nullopt;
    // The DIB reader sees no more header and palette than lies before the pixels: with bfOffBits
    // 54 and a 14-byte file header, that is 40 bytes.
    const auto dib = gdi::DecodeDib(reinterpret_cast<const BITMAPINFO*>(info),
                                    std::min<std::size_t>(infoBytes, file.bfOffBits - sizeof file),
                                    data + file.bfOffBits, size - file.bfOffBits);
    if (!dib) return std::nullopt;
    // The file's rows are decoded whole (they are as large in the file itself), then scaled.
    NotePixelsHeld(dib->pixels.size());
    NotePixelsDecoded(dib->pixels.size());
    const Want::Size wanted = want.For(dib->width, dib->height);
    RowScaler scaler(dib->width, dib->height, wanted.width, wanted.height);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(dib->width));
    for (int y = 0; y < dib->height; ++y) {
        const std::uint32_t* from = dib->pixels.data() + static_cast<std::size_t>(y) * dib->width;
        for (int x = 0; x < dib->width; ++x) row[static_cast<std::size_t>(x)] = from[x] | kOpaque;
        scaler.AddRow(row.data());
    }
    Picture p = scaler.Take();
    p.format = ImageFormatBMP;
    p.hasAlpha = false;
    p.sourceWidth = dib->width;
    p.sourceHeight = dib->height;
    return p;
}

std::optional<Picture> DecodePicture(const std::uint8_t* data, std::size_t size, Want want) {
    refusedForSize = false;
    if (!data) return std::nullopt;
    if (StartsWith(data, size, kPngSignature)) return ReadPng(data, size, want);
    if (StartsWith(data, size, kJpegSignature)) return ReadJpeg(data, size, want);
    if (StartsWith(data, size, kGifSignature)) return ReadGif(data, size, want);
    if (StartsWith(data, size, kBmpSignature)) return ReadBmp(data, size, want);
    return std::nullopt;
}

std::optional<Picture> ReadPicture(const std::uint8_t* data, std::size_t size, Want want) {
    if (data) ++decodedPictures;
    return DecodePicture(data, size, want);
}

std::size_t DecodedPictures() { return decodedPictures.load(); }

// An explicit size wins only when both sides are positive. Otherwise the picture is whole unless
// it has more pixels than wholeUpTo. With wholeUpTo 1,000,000, a 4001 x 3000 picture gives
// (4001+7)/8 = 501 by 375.
Want::Size Want::For(int fromWidth, int fromHeight) const {
    if (width > 0 && height > 0) return {width, height};
    // The product is taken in size_t so large sides do not overflow int.
    if (static_cast<std::size_t>(fromWidth) * static_cast<std::size_t>(fromHeight) <= wholeUpTo)
        return {fromWidth, fromHeight};
    return {(fromWidth + kPreviewShrink - 1) / kPreviewShrink, (fromHeight + kPreviewShrink - 1) / kPreviewShrink};
}

// compare_exchange_weak reloads held when it fails. The loop ends once this value is stored or
// another thread has stored one at least as large; spurious failures only retry.
void NotePixelsHeld(std::size_t pixels) {
    std::size_t held = largestPixelsHeld.load();
    while (pixels > held && !largestPixelsHeld.compare_exchange_weak(held, pixels)) {
    }
}

// Reading and resetting happen in one step, so no note is lost between them.
std::size_t TakeLargestPixelsHeld() { return largestPixelsHeld.exchange(0); }

void NotePixelsDecoded(std::size_t pixels) { pixelsDecoded += pixels; }

std::size_t TakePixelsDecoded() { return pixelsDecoded.exchange(0); }

// Rows go through RowScaler as the readers' do, so shrinking averages and growing takes the
// nearest pixel.
Picture Scaled(const Picture& from, int width, int height) {
    RowScaler scaler(from.width, from.height, width, height);
    for (int y = 0; y < from.height; ++y) scaler.AddRow(from.pixels.data() + static_cast<std::size_t>(y) * from.width);
    Picture to = scaler.Take();
    to.hasAlpha = from.hasAlpha;
    to.format = from.format;
    to.sourceWidth = width;  // a copy of its own
    to.sourceHeight = height;
    return to;
}

}  // namespace platform::imaging
