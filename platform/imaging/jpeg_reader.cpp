// JPEG pictures through libjpeg from memory, turned the way their EXIF block says the camera stood.
// libjpeg reports errors by calling its error routine, which jumps back here instead of ending the
// process.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include "imaging/orientation.h"
#include "imaging/picture.h"
#include "imaging/row_scaler.h"

namespace platform::imaging {
namespace {

struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void OnMessage(j_common_ptr) {}

// A Huffman-coded sequential scan spends at least two bits on a block (a DC code and an end of
// block), and a block of the most subsampled component covers at most 32 x 32 pixels: a stored byte
// gives at most 4096 pixels. Progressive and arithmetic-coded scans can say more in a bit.
constexpr long long kHuffmanPixelsPerByte = 4096;

// The largest of 1/1, 1/2, 1/4 and 1/8 whose decode (rounded up, as the decoder does) still covers
// the wanted size: the decoder then never makes more rows than the picture shown needs.
unsigned ScaleDenominator(long long width, long long height, Want::Size wanted) {
    unsigned denominator = 1;
    while (denominator < 8) {
        const unsigned next = denominator * 2;
        if ((width + next - 1) / next < wanted.width || (height + next - 1) / next < wanted.height) break;
        denominator = next;
    }
    return denominator;
}

// The orientation of the first EXIF block among the APP1 segments kept (XMP uses APP1 too).
int OrientationOf(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next)
        if (marker->marker == JPEG_APP0 + 1 && marker->data_length >= 4 && std::memcmp(marker->data, "Exif", 4) == 0)
            return ExifOrientation(marker->data, marker->data_length);
    return kUpright;
}

// Everything with a destructor lives outside the function that calls setjmp. The size wanted is
// the picture's as shown; the decoder and the scaler work on it as stored.
bool Decode(jpeg_decompress_struct& info, const std::uint8_t* data, std::size_t size, Want want,
            std::optional<RowScaler>& scaler, std::vector<JSAMPLE>& row, std::vector<std::uint32_t>& argb,
            int& orientation) {
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    orientation = OrientationOf(info);
    info.out_color_space = JCS_RGB;
    // libjpeg fills what a cut-short picture lacks instead of failing: the bytes must at least be
    // able to hold the size claimed.
    const gdi::Packing packing =
        info.progressive_mode || info.arith_code ? gdi::Packing{} : gdi::Packing{8, 1, kHuffmanPixelsPerByte};
    if (!ClaimAllowed(info.image_width, info.image_height, size, packing)) return false;
    const bool sideways = TurnsSideways(orientation);
    const auto width = static_cast<int>(info.image_width), height = static_cast<int>(info.image_height);
    Want::Size wanted = sideways ? want.For(height, width) : want.For(width, height);
    if (sideways) std::swap(wanted.width, wanted.height);
    info.scale_num = 1;
    info.scale_denom = ScaleDenominator(info.image_width, info.image_height, wanted);
    jpeg_start_decompress(&info);
    const int decodedWidth = static_cast<int>(info.output_width);
    NotePixelsDecoded(static_cast<std::size_t>(info.output_width) * info.output_height);
    scaler.emplace(decodedWidth, static_cast<int>(info.output_height), wanted.width, wanted.height);
    row.resize(static_cast<std::size_t>(decodedWidth) * info.output_components);
    argb.resize(static_cast<std::size_t>(decodedWidth));
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
        for (int x = 0; x < decodedWidth; ++x)
            argb[static_cast<std::size_t>(x)] =
                0xFF000000u | (static_cast<std::uint32_t>(row[3 * x]) << 16) | (row[3 * x + 1] << 8) | row[3 * x + 2];
        scaler->AddRow(argb.data());
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool DecodeGuarded(const std::uint8_t* data, std::size_t size, Want want, std::optional<RowScaler>& scaler,
                   std::vector<JSAMPLE>& row, std::vector<std::uint32_t>& argb, Want::Size& source,
                   int& orientation) {
    jpeg_decompress_struct info{};
    ErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnError;
    error.manager.output_message = OnMessage;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    const bool ok = Decode(info, data, size, want, scaler, row, argb, orientation);
    source = {static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
    jpeg_destroy_decompress(&info);
    return ok;
}

}  // namespace

std::optional<Picture> ReadJpeg(const std::uint8_t* data, std::size_t size, Want want) {
    std::optional<RowScaler> scaler;
    std::vector<JSAMPLE> row;
    std::vector<std::uint32_t> argb;
    Want::Size source{};
    int orientation = kUpright;
    if (!DecodeGuarded(data, size, want, scaler, row, argb, source, orientation)) return std::nullopt;
    Picture p = Oriented(scaler->Take(), orientation);
    p.hasAlpha = false;
    p.format = ImageFormatJPEG;
    if (TurnsSideways(orientation)) std::swap(source.width, source.height);
    p.sourceWidth = source.width;
    p.sourceHeight = source.height;
    return p;
}

}  // namespace platform::imaging
