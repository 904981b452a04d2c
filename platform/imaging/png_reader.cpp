// PNG pictures through libpng's simplified reading, straight into 0xAARRGGBB.
#include <png.h>

#include "imaging/picture.h"

namespace platform::imaging {
namespace {

// Deflate gives at most 1032 bytes for one stored byte.
constexpr long long kDeflateRatio = 1032;
constexpr std::size_t kHeaderEnd = 26;  // signature, chunk length and type, width, height, depth, colour type

// Bits a pixel as stored, from the header chunk, which always comes first. The simplified reader
// tells only the format it will give, not the depth it reads.
int StoredBitsPerPixel(const std::uint8_t* data) {
    const int depth = data[24];
    switch (data[25]) {
    case PNG_COLOR_TYPE_RGB: return 3 * depth;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2 * depth;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4 * depth;
    default: return depth;  // grey and palette
    }
}

}  // namespace

// The simplified reader takes no user limits (png_set_user_limits needs the full one), so the
// header it has read is checked here before the pixels are allocated.
std::optional<Picture> ReadPng(const std::uint8_t* data, std::size_t size) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return std::nullopt;
    if (size < kHeaderEnd ||
        !ClaimAllowed(image.width, image.height, size, gdi::Packing{StoredBitsPerPixel(data), 1, kDeflateRatio})) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Blue, green, red, alpha in memory: one little-endian 0xAARRGGBB word a pixel.
    image.format = PNG_FORMAT_BGRA;
    Picture p;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.format = ImageFormatPNG;
    p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
    if (!png_image_finish_read(&image, nullptr, p.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    for (std::uint32_t px : p.pixels)
        if ((px >> 24) != 0xFF) {
            p.hasAlpha = true;
            break;
        }
    return p;
}

}  // namespace platform::imaging
