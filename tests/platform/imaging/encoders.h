// Encoders the tests use to make their own small pictures in memory: PNG (libpng), JPEG (libjpeg),
// GIF (giflib) and BMP (by hand). Pixels are 0xAARRGGBB, top-down.
#pragma once

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace imaging_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes EncodePng(const std::vector<std::uint32_t>& argb, int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, argb.data(), 0, nullptr);
    Bytes out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, argb.data(), 0, nullptr);
    out.resize(size);
    return out;
}

// An 8-bit RGBA (or, without alpha, RGB) PNG through libpng's own writer, plain or Adam7-interlaced
// (the simple API writes no interlaced pictures).
inline Bytes EncodeLibpng(const std::vector<std::uint32_t>& argb, int width, int height, bool interlaced,
                          bool alpha = true) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* bytes = static_cast<Bytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] =
            reinterpret_cast<png_bytep>(const_cast<std::uint32_t*>(argb.data() + static_cast<std::size_t>(y) * width));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A JPEG; `app1`, when given, is written as an APP1 segment after the JFIF header (an EXIF block).
inline Bytes EncodeJpeg(const std::vector<std::uint32_t>& argb, int width, int height, const Bytes& app1 = {}) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    if (!app1.empty()) jpeg_write_marker(&info, JPEG_APP0 + 1, app1.data(), static_cast<unsigned>(app1.size()));
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = argb[static_cast<std::size_t>(y) * width + x];
            row[3 * x] = static_cast<JSAMPLE>(p >> 16);
            row[3 * x + 1] = static_cast<JSAMPLE>(p >> 8);
            row[3 * x + 2] = static_cast<JSAMPLE>(p);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// A GIF with a palette of the given colours; indices per pixel; transparent index or -1.
inline Bytes EncodeGif(const std::vector<std::uint32_t>& palette, const std::vector<std::uint8_t>& indices, int width,
                       int height, int transparent) {
    Bytes out;
    auto write = [](GifFileType* gif, const GifByteType* data, int n) {
        auto* bytes = static_cast<Bytes*>(gif->UserData);
        bytes->insert(bytes->end(), data, data + n);
        return n;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&out, write, &error);
    ColorMapObject* map = GifMakeMapObject(4, nullptr);
    for (std::size_t i = 0; i < palette.size() && i < 4; ++i)
        map->Colors[i] = {static_cast<GifByteType>(palette[i] >> 16), static_cast<GifByteType>(palette[i] >> 8),
                          static_cast<GifByteType>(palette[i])};
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 2, 0, map);
    if (transparent >= 0) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.TransparentColor = transparent;
        GifByteType extension[4];
        const size_t n = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), extension);
    }
    EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        std::memcpy(line.data(), indices.data() + static_cast<std::size_t>(y) * width, static_cast<std::size_t>(width));
        EGifPutLine(gif, line.data(), width);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

inline void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, static_cast<std::uint16_t>(v));
    Put16(b, static_cast<std::uint16_t>(v >> 16));
}

// A bottom-up 24-bit BMP file.
inline Bytes EncodeBmp24(const std::vector<std::uint32_t>& argb, int width, int height) {
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    Bytes b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, 14 + 40 + rowBytes * height);
    Put32(b, 0);
    Put32(b, 14 + 40);
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(height));
    Put16(b, 1);
    Put16(b, 24);
    for (int i = 0; i < 6; ++i) Put32(b, 0);
    for (int y = height - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        for (int x = 0; x < width; ++x, written += 3) {
            const std::uint32_t p = argb[static_cast<std::size_t>(y) * width + x];
            b.push_back(static_cast<std::uint8_t>(p));
            b.push_back(static_cast<std::uint8_t>(p >> 8));
            b.push_back(static_cast<std::uint8_t>(p >> 16));
        }
        for (; written < rowBytes; ++written) b.push_back(0);
    }
    return b;
}

// A big-endian field of `bytes` bytes rewritten in place.
inline void PutBigEndian(Bytes& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * (bytes - 1 - i)));
}

// An EXIF block whose first directory holds `before` other tags and then the orientation tag, in
// little-endian (II) or big-endian (MM) order.
inline Bytes ExifWithOrientation(int orientation, bool bigEndian, int before = 1) {
    Bytes b = {'E', 'x', 'i', 'f', 0, 0};
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * (bigEndian ? bytes - 1 - i : i))));
    };
    b.push_back(bigEndian ? 'M' : 'I');
    b.push_back(bigEndian ? 'M' : 'I');
    put(42, 2);
    put(8, 4);  // the first directory right after the header
    put(static_cast<std::uint32_t>(before + 1), 2);
    for (int i = 0; i < before; ++i) {  // an image width, of type LONG
        put(0x0100 + static_cast<std::uint32_t>(i), 2);
        put(4, 2);
        put(1, 4);
        put(4000, 4);
    }
    put(0x0112, 2);
    put(3, 2);  // SHORT
    put(1, 4);
    put(static_cast<std::uint32_t>(orientation), 2);
    put(0, 2);
    put(0, 4);  // no next directory
    return b;
}

// The PNG with its header chunk claiming another size, the chunk's CRC made good so that only the
// size is wrong.
inline Bytes PngClaiming(Bytes png, std::uint32_t width, std::uint32_t height) {
    PutBigEndian(png, 16, width, 4);
    PutBigEndian(png, 20, height, 4);
    std::uint32_t crc = 0xFFFFFFFFu;  // over the chunk's type and data
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    PutBigEndian(png, 29, crc ^ 0xFFFFFFFFu, 4);
    return png;
}

// Where the first frame's descriptor of an EncodeGif picture starts (its left, top, width and
// height follow as 16-bit fields); the size of the picture when there is none.
inline std::size_t GifFrameAt(const Bytes& gif) {
    std::size_t at = 13;
    while (at + 9 < gif.size() && !(gif[at] == 0x2C && gif[at + 1] == 0 && gif[at + 3] == 0)) ++at;
    return at + 9 < gif.size() ? at : gif.size();
}

}  // namespace imaging_test
