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

}  // namespace platform::imaging
