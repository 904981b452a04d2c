// Row-by-row scaling: each target row sums the source rows of its span as they arrive and is
// finished by the last of them; growing gives a source row to several target rows in turn.
#include "imaging/row_scaler.h"

#include <algorithm>
#include <cstdint>

namespace platform::imaging {
namespace {

// The first and one past the last source pixel that target pixel `at` averages along a side.
int SpanStart(int at, int from, int to) { return static_cast<int>(static_cast<long long>(at) * from / to); }
// Example of a span, traced for 2 source pixels grown to 5 target pixels: targets 0, 1 and 2 get
// [0,1) and targets 3 and 4 get [1,2). The max keeps each span at least one pixel long, so no span
// is empty and no average divides by zero.
int SpanEnd(int at, int from, int to) {
    return std::max(SpanStart(at, from, to) + 1, static_cast<int>(static_cast<long long>(at + 1) * from / to));
}

// A pixel of the channels' sums over n source pixels.
template <class Sum>
std::uint32_t Average(const Sum* sums, std::uint64_t n) {
    std::uint32_t pixel = 0;
    // Adding n/2 rounds each channel's average to the nearest value. Channel c comes from and goes
    // back to byte c, so the result keeps the layout of the source pixels.
    for (int c = 0; c < 4; ++c) pixel |= static_cast<std::uint32_t>((sums[c] + n / 2) / n) << (8 * c);
    return pixel;
}

// A target pixel averages at most the whole picture; its channels' sums fit a word each.
static_assert(255 * static_cast<unsigned long long>(kMaxPicturePixels) <= UINT32_MAX);

}  // namespace

// Each target column's source span is worked out once here, so AddRow does not divide for every
// pixel of every row.
RowScaler::RowScaler(int fromWidth, int fromHeight, int toWidth, int toHeight)
    : fromWidth_(fromWidth), fromHeight_(fromHeight), columnStart_(static_cast<std::size_t>(toWidth)),
      columnEnd_(static_cast<std::size_t>(toWidth)), sums_(static_cast<std::size_t>(toWidth) * 4) {
    picture_.width = toWidth;
    picture_.height = toHeight;
    NotePixelsHeld(static_cast<std::size_t>(toWidth) * toHeight);
    picture_.pixels.resize(static_cast<std::size_t>(toWidth) * toHeight);
    for (int x = 0; x < toWidth; ++x) {
        columnStart_[static_cast<std::size_t>(x)] = SpanStart(x, fromWidth, toWidth);
        columnEnd_[static_cast<std::size_t>(x)] = SpanEnd(x, fromWidth, toWidth);
    }
}

int RowScaler::SourceTop(int targetRow) const { return SpanStart(targetRow, fromHeight_, picture_.height); }

int RowScaler::SourceEnd(int targetRow) const { return SpanEnd(targetRow, fromHeight_, picture_.height); }

// A source row's index comes from a counter, so rows must be added top-down, each exactly once.
void RowScaler::AddRow(const std::uint32_t* row) {
    const int y = nextSourceRow_++;
    // The alpha scan stops at the first pixel that is not fully opaque.
    for (int x = 0; x < fromWidth_ && !sawAlpha_; ++x) sawAlpha_ = (row[x] >> 24) != 0xFF;
    const std::size_t width = columnStart_.size();
    // When growing, one source row is the whole span of several target rows, and the loop finishes
    // each of them in turn. For 2 rows grown to 5, source row 0 finishes target rows 0 to 2.
    while (targetRow_ < picture_.height && SourceTop(targetRow_) <= y) {
        for (std::size_t x = 0; x < width; ++x) {
            std::uint64_t* sum = &sums_[4 * x];
            for (int sx = columnStart_[x]; sx < columnEnd_[x]; ++sx)
                for (int c = 0; c < 4; ++c) sum[c] += (row[sx] >> (8 * c)) & 0xFF;
        }
        const int top = SourceTop(targetRow_), end = SourceEnd(targetRow_);
        // The sums are kept for the next call. When shrinking 5 rows to 2, row 0 returns here, and
        // row 1 finishes target row 0.
        if (y + 1 < end) return;  // the span's later rows are still to come
        std::uint32_t* out = &picture_.pixels[static_cast<std::size_t>(targetRow_) * width];
        for (std::size_t x = 0; x < width; ++x) {
            // The number of source pixels averaged is the row span times the column span. For 5
            // rows by 4 columns shrunk to 2 by 2, target row 0's first pixel averages 2 × 2 = 4
            // pixels.
            const std::uint64_t n = static_cast<std::uint64_t>(end - top) * (columnEnd_[x] - columnStart_[x]);
            out[x] = Average(&sums_[4 * x], n);
        }
        // The sums are cleared for the next target row, which starts from no pixels.
        std::fill(sums_.begin(), sums_.end(), 0);
        ++targetRow_;
    }
}

// Each call moves the picture out, leaving the scaler's picture moved-from.
Picture RowScaler::Take() {
    picture_.hasAlpha = sawAlpha_;
    return std::move(picture_);
}

// `first` starts past every target and `end` starts at 0, so a source pixel that no span covers
// gets an empty run. For 2 grown to 5, source 0 gets run [0,3) and source 1 gets run [3,5).
PassScaler::Covering::Covering(int from, int to)
    : first(static_cast<std::size_t>(from), to), end(static_cast<std::size_t>(from), 0), span(static_cast<std::size_t>(to)) {
    for (int t = 0; t < to; ++t) {
        const int start = SpanStart(t, from, to), stop = SpanEnd(t, from, to);
        span[static_cast<std::size_t>(t)] = stop - start;
        for (int s = start; s < stop; ++s) {
            first[static_cast<std::size_t>(s)] = std::min(first[static_cast<std::size_t>(s)], t);
            end[static_cast<std::size_t>(s)] = t + 1;
        }
    }
}

PassScaler::PassScaler(int fromWidth, int fromHeight, int toWidth, int toHeight)
    : columns_(fromWidth, toWidth), rows_(fromHeight, toHeight) {
    NotePixelsHeld(SumWords(toWidth, toHeight));
    sums_.resize(SumWords(toWidth, toHeight));
}

// Sums only add, so pixels and passes can come in any order. A pixel that several target rows or
// columns cover is added to each of them.
void PassScaler::AddPixels(int y, int firstX, int step, const std::uint32_t* pixels, int count) {
    const std::size_t width = columns_.span.size();
    for (int ty = rows_.first[static_cast<std::size_t>(y)]; ty < rows_.end[static_cast<std::size_t>(y)]; ++ty) {
        std::uint32_t* row = &sums_[static_cast<std::size_t>(ty) * width * 4];
        for (int i = 0; i < count; ++i) {
            const std::uint32_t pixel = pixels[i];
            sawAlpha_ = sawAlpha_ || (pixel >> 24) != 0xFF;
            const auto x = static_cast<std::size_t>(firstX + i * step);
            for (int tx = columns_.first[x]; tx < columns_.end[x]; ++tx) {
                std::uint32_t* sum = row + 4 * static_cast<std::size_t>(tx);
                for (int c = 0; c < 4; ++c) sum[c] += (pixel >> (8 * c)) & 0xFF;
            }
        }
    }
}

// The span counts give each target pixel's divisor, as in RowScaler. Clearing sums_ afterwards
// lets go of its words.
Picture PassScaler::Take() {
    Picture picture;
    picture.width = static_cast<int>(columns_.span.size());
    picture.height = static_cast<int>(rows_.span.size());
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int ty = 0; ty < picture.height; ++ty)
        for (int tx = 0; tx < picture.width; ++tx) {
            const std::size_t at = static_cast<std::size_t>(ty) * picture.width + tx;
            const auto n = static_cast<std::uint64_t>(rows_.span[static_cast<std::size_t>(ty)]) *
                           static_cast<std::uint64_t>(columns_.span[static_cast<std::size_t>(tx)]);
            picture.pixels[at] = Average(&sums_[4 * at], n);
        }
    picture.hasAlpha = sawAlpha_;
    sums_ = {};
    return picture;
}

}  // namespace platform::imaging
