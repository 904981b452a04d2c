// PNG pictures through libpng, a row at a time into 0xAARRGGBB, so a picture wanted small is scaled
// as it is read. libpng reports errors by jumping back here.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <optional>
#include <vector>

#include "imaging/picture.h"
#include "imaging/row_scaler.h"

namespace platform::imaging {
namespace {

// Deflate gives at most 1032 bytes for one stored byte.
constexpr long long kDeflateRatio = 1032;

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t wanted) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (wanted > reader->size - reader->position) png_error(png, "the picture ends early");
    std::memcpy(out, reader->data + reader->position, wanted);
    reader->position += wanted;
}

void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

int StoredBitsPerPixel(int colourType, int depth) {
    switch (colourType) {
    case PNG_COLOR_TYPE_RGB: return 3 * depth;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2 * depth;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4 * depth;
    default: return depth;  // grey and palette
    }
}

struct ReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadState() { png_destroy_read_struct(&png, &info, nullptr); }
};

// Everything with a destructor lives outside the function that calls setjmp. An interlaced picture
// comes in seven passes over the whole picture, so it alone is held whole while it is read.
bool Decode(ReadState& state, MemoryReader& reader, Want want, std::optional<RowScaler>& scaler,
            std::vector<std::uint32_t>& rows, Want::Size& source) {
    if (setjmp(png_jmpbuf(state.png))) return false;
    png_set_read_fn(state.png, &reader, ReadFromMemory);
    png_read_info(state.png, state.info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(state.png, state.info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (!ClaimAllowed(width, height, reader.size,
                      gdi::Packing{StoredBitsPerPixel(colourType, depth), 1, kDeflateRatio}))
        return false;
    source = {static_cast<int>(width), static_cast<int>(height)};
    // Blue, green, red, alpha in memory: one little-endian 0xAARRGGBB word a pixel, in sRGB.
    png_set_expand(state.png);
    png_set_scale_16(state.png);
    png_set_gray_to_rgb(state.png);
    png_set_bgr(state.png);
    png_set_add_alpha(state.png, 0xFF, PNG_FILLER_AFTER);
    png_set_gamma(state.png, PNG_DEFAULT_sRGB, PNG_DEFAULT_sRGB);
    const int passes = png_set_interlace_handling(state.png);
    png_read_update_info(state.png, state.info);
    if (png_get_rowbytes(state.png, state.info) != static_cast<png_size_t>(width) * 4) return false;
    const Want::Size wanted = want.For(source.width, source.height);
    scaler.emplace(source.width, source.height, wanted.width, wanted.height);
    const std::size_t rowsHeld = passes > 1 ? height : 1;
    NotePixelsHeld(rowsHeld * width);
    rows.resize(rowsHeld * width);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) {
            std::uint32_t* row = rows.data() + (passes > 1 ? static_cast<std::size_t>(y) * width : 0);
            png_read_row(state.png, reinterpret_cast<png_bytep>(row), nullptr);
            if (passes == 1) scaler->AddRow(row);
        }
    if (passes > 1)
        for (png_uint_32 y = 0; y < height; ++y) scaler->AddRow(rows.data() + static_cast<std::size_t>(y) * width);
    png_read_end(state.png, nullptr);
    return true;
}

}  // namespace

// The header is checked against the limits before any row is allocated.
std::optional<Picture> ReadPng(const std::uint8_t* data, std::size_t size, Want want) {
    ReadState state;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!state.png) return std::nullopt;
    state.info = png_create_info_struct(state.png);
    if (!state.info) return std::nullopt;
    MemoryReader reader{data, size};
    std::optional<RowScaler> scaler;
    std::vector<std::uint32_t> rows;
    Want::Size source{};
    if (!Decode(state, reader, want, scaler, rows, source)) return std::nullopt;
    Picture p = scaler->Take();
    p.format = ImageFormatPNG;
    p.sourceWidth = source.width;
    p.sourceHeight = source.height;
    return p;
}

}  // namespace platform::imaging
