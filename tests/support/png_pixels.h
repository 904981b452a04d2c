// The pixels of a PNG file, for tests that look at saved screens.
#pragma once

#include <png.h>

#include <string>
#include <vector>

#include "platform/gdi.h"

namespace testsupport {

struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // row by row; empty when the file cannot be read

    // CLR_INVALID outside the picture.
    COLORREF At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

inline PngPicture ReadPng(const std::string& path) {
    PngPicture out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!read) return out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.reserve(bytes.size() / 3);
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) out.pixels.push_back(RGB(bytes[i], bytes[i + 1], bytes[i + 2]));
    return out;
}

// CLR_INVALID when the file cannot be read or the point lies outside the picture.
inline COLORREF PngPixel(const std::string& path, int x, int y) { return ReadPng(path).At(x, y); }

}  // namespace testsupport
