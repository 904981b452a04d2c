// Scaling a picture row by row as a reader gives its rows, so that a picture shown small never
// needs its own size in memory. Each pixel of the result is the average of the source pixels it
// covers when shrinking, the nearest source pixel when growing.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/picture.h"

namespace platform::imaging {

class RowScaler {
public:
    // The rows come top-down, `from` pixels wide, `fromHeight` of them; the result is `to` big.
    RowScaler(int fromWidth, int fromHeight, int toWidth, int toHeight);

    // One source row of 0xAARRGGBB pixels, in order.
    void AddRow(const std::uint32_t* row);
    // The result, once every source row was added.
    Picture Take();

private:
    int SourceTop(int targetRow) const;
    int SourceEnd(int targetRow) const;

    int fromWidth_, fromHeight_;
    int nextSourceRow_ = 0;
    int targetRow_ = 0;
    std::vector<int> columnStart_;  // a target column's first and one past its last source column
    std::vector<int> columnEnd_;
    std::vector<std::uint64_t> sums_;  // four channels a target column, for the target row being made
    bool sawAlpha_ = false;
    Picture picture_;
};

// Scaling a picture whose pixels come in interlaced passes, each a sparse grid over the whole
// picture: each pixel is added to the sums of the target pixels that cover it as it comes, and the
// result, the same as a RowScaler's, is made once every pixel came. The sums take four words a
// target pixel, where gathering the passes would hold the picture at its own size.
class PassScaler {
public:
    PassScaler(int fromWidth, int fromHeight, int toWidth, int toHeight);

    // `count` pixels of source row `y`, at columns `firstX`, `firstX + step` and so on.
    void AddPixels(int y, int firstX, int step, const std::uint32_t* pixels, int count);
    // The result, once every source pixel was added.
    Picture Take();

    // The words the sums of a scaler to this size take.
    static std::size_t SumWords(int toWidth, int toHeight) { return static_cast<std::size_t>(toWidth) * toHeight * 4; }

private:
    // The target pixels that average one source pixel, along one side: a run, one pixel long
    // when shrinking.
    struct Covering {
        std::vector<int> first, end;  // by source position
        std::vector<int> span;        // by target position: how many source pixels it averages
        Covering(int from, int to);
    };

    Covering columns_, rows_;
    PageVector<std::uint32_t> sums_;  // four channels a target pixel
    bool sawAlpha_ = false;
};

}  // namespace platform::imaging
