// Row-by-row scaling: each target row sums the source rows of its span as they arrive and is
// finished by the last of them; growing gives a source row to several target rows in turn.
#include "imaging/row_scaler.h"

#include <algorithm>

namespace platform::imaging {

RowScaler::RowScaler(int fromWidth, int fromHeight, int toWidth, int toHeight)
    : fromWidth_(fromWidth), fromHeight_(fromHeight), columnStart_(static_cast<std::size_t>(toWidth)),
      columnEnd_(static_cast<std::size_t>(toWidth)), sums_(static_cast<std::size_t>(toWidth) * 4) {
    picture_.width = toWidth;
    picture_.height = toHeight;
    NotePixelsHeld(static_cast<std::size_t>(toWidth) * toHeight);
    picture_.pixels.resize(static_cast<std::size_t>(toWidth) * toHeight);
    for (int x = 0; x < toWidth; ++x) {
        const int x0 = static_cast<int>(static_cast<long long>(x) * fromWidth / toWidth);
        columnStart_[static_cast<std::size_t>(x)] = x0;
        columnEnd_[static_cast<std::size_t>(x)] =
            std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * fromWidth / toWidth));
    }
}

int RowScaler::SourceTop(int targetRow) const {
    return static_cast<int>(static_cast<long long>(targetRow) * fromHeight_ / picture_.height);
}

int RowScaler::SourceEnd(int targetRow) const {
    return std::max(SourceTop(targetRow) + 1,
                    static_cast<int>(static_cast<long long>(targetRow + 1) * fromHeight_ / picture_.height));
}

void RowScaler::AddRow(const std::uint32_t* row) {
    const int y = nextSourceRow_++;
    for (int x = 0; x < fromWidth_ && !sawAlpha_; ++x) sawAlpha_ = (row[x] >> 24) != 0xFF;
    const std::size_t width = columnStart_.size();
    while (targetRow_ < picture_.height && SourceTop(targetRow_) <= y) {
        for (std::size_t x = 0; x < width; ++x) {
            std::uint64_t* sum = &sums_[4 * x];
            for (int sx = columnStart_[x]; sx < columnEnd_[x]; ++sx)
                for (int c = 0; c < 4; ++c) sum[c] += (row[sx] >> (8 * c)) & 0xFF;
        }
        const int top = SourceTop(targetRow_), end = SourceEnd(targetRow_);
        if (y + 1 < end) return;  // the span's later rows are still to come
        std::uint32_t* out = &picture_.pixels[static_cast<std::size_t>(targetRow_) * width];
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint64_t n = static_cast<std::uint64_t>(end - top) * (columnEnd_[x] - columnStart_[x]);
            std::uint32_t pixel = 0;
            for (int c = 0; c < 4; ++c) pixel |= static_cast<std::uint32_t>((sums_[4 * x + c] + n / 2) / n) << (8 * c);
            out[x] = pixel;
        }
        std::fill(sums_.begin(), sums_.end(), 0);
        ++targetRow_;
    }
}

Picture RowScaler::Take() {
    picture_.hasAlpha = sawAlpha_;
    return std::move(picture_);
}

}  // namespace platform::imaging
