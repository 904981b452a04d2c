// JPEG pictures through libjpeg from memory. libjpeg reports errors by calling its error routine,
// which jumps back here instead of ending the process.
#include <csetjmp>
#include <cstdio>
#include <optional>
#include <vector>

#include <jpeglib.h>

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

// Everything with a destructor lives outside the function that calls setjmp.
bool Decode(jpeg_decompress_struct& info, const std::uint8_t* data, std::size_t size, Want want,
            std::optional<RowScaler>& scaler, std::vector<JSAMPLE>& row, std::vector<std::uint32_t>& argb) {
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    info.out_color_space = JCS_RGB;
    // libjpeg fills what a cut-short picture lacks instead of failing: the bytes must at least be
    // able to hold the size claimed.
    const gdi::Packing packing =
        info.progressive_mode || info.arith_code ? gdi::Packing{} : gdi::Packing{8, 1, kHuffmanPixelsPerByte};
    if (!ClaimAllowed(info.image_width, info.image_height, size, packing)) return false;
    const Want::Size wanted = want.For(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    info.scale_num = 1;
    info.scale_denom = ScaleDenominator(info.image_width, info.image_height, wanted);
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    NotePixelsDecoded(static_cast<std::size_t>(info.output_width) * info.output_height);
    scaler.emplace(width, static_cast<int>(info.output_height), wanted.width, wanted.height);
    row.resize(static_cast<std::size_t>(width) * info.output_components);
    argb.resize(static_cast<std::size_t>(width));
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
        for (int x = 0; x < width; ++x)
            argb[static_cast<std::size_t>(x)] =
                0xFF000000u | (static_cast<std::uint32_t>(row[3 * x]) << 16) | (row[3 * x + 1] << 8) | row[3 * x + 2];
        scaler->AddRow(argb.data());
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool DecodeGuarded(const std::uint8_t* data, std::size_t size, Want want, std::optional<RowScaler>& scaler,
                   std::vector<JSAMPLE>& row, std::vector<std::uint32_t>& argb, Want::Size& source) {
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
    const bool ok = Decode(info, data, size, want, scaler, row, argb);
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
    if (!DecodeGuarded(data, size, want, scaler, row, argb, source)) return std::nullopt;
    Picture p = scaler->Take();
    p.hasAlpha = false;
    p.format = ImageFormatJPEG;
    p.sourceWidth = source.width;
    p.sourceHeight = source.height;
    return p;
}

}  // namespace platform::imaging
