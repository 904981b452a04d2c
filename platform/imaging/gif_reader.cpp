// GIF pictures through giflib from memory: the first frame on the logical screen, its transparent
// colour (from the graphics control block) left fully transparent.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "imaging/picture.h"
#include "imaging/row_scaler.h"

namespace platform::imaging {
namespace {

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(wanted), reader->size - reader->position);
    std::memcpy(out, reader->data + reader->position, n);
    reader->position += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// A byte holds at most four LZW codes (each of two bits or more), and a code gives at most 4096
// pixels.
constexpr long long kLzwPixelsPerByte = 4 * 4096;

}  // namespace

// Reads the records up to the first frame and then that frame alone: the frame's size is checked
// before any of its pixels are held, which reading every frame first would not allow.
std::optional<Picture> ReadGif(const std::uint8_t* data, std::size_t size, Want want) {
    MemoryReader reader{data, size};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, ReadFromMemory, &error));
    // The screen may be far larger than its frames (the rest is transparent): only the limits bound it.
    if (!gif || !SizeAllowed(gif->SWidth, gif->SHeight)) return std::nullopt;
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    for (GifRecordType type = UNDEFINED_RECORD_TYPE; type != IMAGE_DESC_RECORD_TYPE;) {
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR || type == TERMINATE_RECORD_TYPE) return std::nullopt;
        if (type != EXTENSION_RECORD_TYPE) continue;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) return std::nullopt;
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) DGifExtensionToGCB(block[0], block + 1, &control);
        while (block)
            if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) return std::nullopt;
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return std::nullopt;
    const GifImageDesc& d = gif->Image;
    if (!ClaimAllowed(d.Width, d.Height, size - reader.position, gdi::Packing{8, 1, kLzwPixelsPerByte}))
        return std::nullopt;
    PageVector<GifByteType> raster(static_cast<std::size_t>(d.Width) * d.Height);
    const auto readRow = [&](int y) {
        return DGifGetLine(gif.get(), raster.data() + static_cast<std::size_t>(y) * d.Width, d.Width) != GIF_ERROR;
    };
    if (d.Interlace) {
        static constexpr int kFirst[] = {0, 4, 2, 1};
        static constexpr int kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kFirst[pass]; y < d.Height; y += kStep[pass])
                if (!readRow(y)) return std::nullopt;
    } else {
        for (int y = 0; y < d.Height; ++y)
            if (!readRow(y)) return std::nullopt;
    }
    const ColorMapObject* colours = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!colours) return std::nullopt;

    const bool transparent = control.TransparentColor != NO_TRANSPARENT_COLOR;
    const Want::Size wanted = want.For(gif->SWidth, gif->SHeight);
    RowScaler scaler(gif->SWidth, gif->SHeight, wanted.width, wanted.height);
    NotePixelsDecoded(static_cast<std::size_t>(gif->SWidth) * gif->SHeight);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(gif->SWidth));
    for (int py = 0; py < gif->SHeight; ++py) {
        // Where the frame does not cover the screen it is transparent.
        std::fill(row.begin(), row.end(), transparent ? 0u : 0xFF000000u);
        const int y = py - d.Top;
        if (y >= 0 && y < d.Height)
            for (int x = 0; x < d.Width; ++x) {
                const int px = d.Left + x;
                if (px < 0 || px >= gif->SWidth) continue;
                const int index = raster[static_cast<std::size_t>(y) * d.Width + x];
                if (index == control.TransparentColor || index >= colours->ColorCount) continue;
                const GifColorType c = colours->Colors[index];
                row[static_cast<std::size_t>(px)] =
                    0xFF000000u | (static_cast<std::uint32_t>(c.Red) << 16) | (c.Green << 8) | c.Blue;
            }
        scaler.AddRow(row.data());
    }
    Picture p = scaler.Take();
    p.format = ImageFormatGIF;
    p.hasAlpha = transparent;
    p.sourceWidth = gif->SWidth;
    p.sourceHeight = gif->SHeight;
    return p;
}

}  // namespace platform::imaging
