// Reading the orientation tag from IFD0 of an EXIF block, and turning a decoded picture by it.
#include "imaging/orientation.h"

#include <cstring>
#include <optional>
#include <utility>

namespace platform::imaging {
namespace {

constexpr std::uint8_t kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
constexpr std::uint16_t kTiffMagic = 42;
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;
constexpr std::size_t kEntryBytes = 12;

// The TIFF structure after the EXIF header; numbers read in its byte order, nothing past its end.
class Tiff {
public:
    Tiff(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool ReadByteOrder() {
        if (size_ < 2) return false;
        if (data_[0] == 'I' && data_[1] == 'I') little_ = true;
        else if (data_[0] == 'M' && data_[1] == 'M') little_ = false;
        else return false;
        return true;
    }

    std::optional<std::uint32_t> Number(std::size_t at, std::size_t bytes) const {
        if (at > size_ || size_ - at < bytes) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            const std::uint32_t byte = data_[at + (little_ ? bytes - 1 - i : i)];
            value = value << 8 | byte;
        }
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    bool little_ = true;
};

// Where stored pixel (x, y) of a width x height picture goes in the picture shown.
std::pair<int, int> Shown(int orientation, int x, int y, int width, int height) {
    switch (orientation) {
    case 2: return {width - 1 - x, y};               // mirrored left to right
    case 3: return {width - 1 - x, height - 1 - y};  // half a turn
    case 4: return {x, height - 1 - y};              // mirrored top to bottom
    case 5: return {y, x};                           // mirrored along the diagonal
    case 6: return {height - 1 - y, x};              // a quarter turn clockwise
    case 7: return {height - 1 - y, width - 1 - x};  // mirrored along the other diagonal
    case 8: return {y, width - 1 - x};               // a quarter turn counter-clockwise
    default: return {x, y};
    }
}

}  // namespace

int ExifOrientation(const std::uint8_t* block, std::size_t size) {
    if (!block || size < sizeof kExifHeader || std::memcmp(block, kExifHeader, sizeof kExifHeader) != 0)
        return kUpright;
    Tiff tiff(block + sizeof kExifHeader, size - sizeof kExifHeader);
    if (!tiff.ReadByteOrder() || tiff.Number(2, 2) != kTiffMagic) return kUpright;
    const std::optional<std::uint32_t> ifd = tiff.Number(4, 4);
    const std::optional<std::uint32_t> entries = ifd ? tiff.Number(*ifd, 2) : std::nullopt;
    if (!entries) return kUpright;
    for (std::uint32_t i = 0; i < *entries; ++i) {
        const std::size_t entry = std::size_t{*ifd} + 2 + i * kEntryBytes;
        const std::optional<std::uint32_t> tag = tiff.Number(entry, 2);
        if (!tag) return kUpright;  // the directory runs past the block
        if (*tag != kOrientationTag) continue;
        if (tiff.Number(entry + 2, 2) != kShortType || tiff.Number(entry + 4, 4).value_or(0) == 0) return kUpright;
        const std::uint32_t value = tiff.Number(entry + 8, 2).value_or(kUpright);
        return value >= 1 && value <= 8 ? static_cast<int>(value) : kUpright;
    }
    return kUpright;
}

Picture Oriented(Picture picture, int orientation) {
    if (orientation < 2 || orientation > 8) return picture;
    const int width = picture.width, height = picture.height;
    Picture shown = picture;
    if (TurnsSideways(orientation)) std::swap(shown.width, shown.height);
    NotePixelsHeld(shown.pixels.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto [sx, sy] = Shown(orientation, x, y, width, height);
            shown.pixels[static_cast<std::size_t>(sy) * shown.width + sx] =
                picture.pixels[static_cast<std::size_t>(y) * width + x];
        }
    return shown;
}

}  // namespace platform::imaging
