// PNG pictures through libpng, a row at a time into 0xAARRGGBB, so a picture wanted small is scaled
// as it is read, an interlaced one a pass at a time. libpng reports errors by jumping back here.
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

// What a picture is read into: rows scaled as they come, or an interlaced picture's passes.
struct Reading {
    std::optional<RowScaler> rows;
    std::optional<PassScaler> passes;
    PageVector<std::uint32_t> held;  // a row, or an interlaced picture gathered whole
};

// An interlaced picture comes in seven passes, each a grid over the whole picture. Each pass's
// pixels go into the sums of the shrunk picture as they come; only where those sums would be
// larger than the picture itself (a picture wanted at nearly its own size) is it gathered whole.
void ReadPasses(png_structp png, Want::Size source, Want::Size wanted, Reading& reading) {
    const auto width = static_cast<std::size_t>(source.width);
    reading.passes.emplace(source.width, source.height, wanted.width, wanted.height);
    reading.held.resize(width);
    for (int pass = 0; pass < PNG_INTERLACE_ADAM7_PASSES; ++pass) {
        const auto columns = static_cast<int>(PNG_PASS_COLS(static_cast<png_uint_32>(source.width), pass));
        const auto rows = static_cast<int>(PNG_PASS_ROWS(static_cast<png_uint_32>(source.height), pass));
        if (columns == 0 || rows == 0) continue;  // libpng skips an empty pass
        for (int row = 0; row < rows; ++row) {
            png_read_row(png, reinterpret_cast<png_bytep>(reading.held.data()), nullptr);
            reading.passes->AddPixels(static_cast<int>(PNG_ROW_FROM_PASS_ROW(row, pass)),
                                      static_cast<int>(PNG_PASS_START_COL(pass)), 1 << PNG_PASS_COL_SHIFT(pass),
                                      reading.held.data(), columns);
        }
    }
}

// Everything with a destructor lives outside the function that calls setjmp.
bool Decode(ReadState& state, MemoryReader& reader, Want want, Reading& reading, Want::Size& source) {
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
    const Want::Size wanted = want.For(source.width, source.height);
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    const bool interlaced = interlace != PNG_INTERLACE_NONE;
    const bool gathered = interlaced && pixels <= PassScaler::SumWords(wanted.width, wanted.height);
    // Blue, green, red, alpha in memory: one little-endian 0xAARRGGBB word a pixel, in sRGB.
    png_set_expand(state.png);
    png_set_scale_16(state.png);
    png_set_gray_to_rgb(state.png);
    png_set_bgr(state.png);
    png_set_add_alpha(state.png, 0xFF, PNG_FILLER_AFTER);
    png_set_gamma(state.png, PNG_DEFAULT_sRGB, PNG_DEFAULT_sRGB);
    // Without it libpng gives each pass's pixels packed at the start of the row.
    const int passes = gathered ? png_set_interlace_handling(state.png) : 1;
    png_read_update_info(state.png, state.info);
    if (png_get_rowbytes(state.png, state.info) != static_cast<png_size_t>(width) * 4) return false;
    NotePixelsDecoded(pixels);
    if (interlaced && !gathered) {
        ReadPasses(state.png, source, wanted, reading);
    } else {
        reading.rows.emplace(source.width, source.height, wanted.width, wanted.height);
        const std::size_t rowsHeld = gathered ? height : 1;
        NotePixelsHeld(rowsHeld * width);
        reading.held.resize(rowsHeld * width);
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < height; ++y) {
                std::uint32_t* row = reading.held.data() + (gathered ? static_cast<std::size_t>(y) * width : 0);
                png_read_row(state.png, reinterpret_cast<png_bytep>(row), nullptr);
                if (!gathered) reading.rows->AddRow(row);
            }
        if (gathered)
            for (png_uint_32 y = 0; y < height; ++y)
                reading.rows->AddRow(reading.held.data() + static_cast<std::size_t>(y) * width);
    }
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
    Reading reading;
    Want::Size source{};
    if (!Decode(state, reader, want, reading, source)) return std::nullopt;
    Picture p = reading.passes ? reading.passes->Take() : reading.rows->Take();
    p.format = ImageFormatPNG;
    p.sourceWidth = source.width;
    p.sourceHeight = source.height;
    return p;
}

}  // namespace platform::imaging
