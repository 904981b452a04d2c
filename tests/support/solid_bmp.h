// A 2x2 BMP file of one colour, for tests that store a contact's picture and look for it on screen.
#pragma once

#include <vector>

#include "platform/gdi.h"

namespace testsupport {

inline std::vector<BYTE> SolidBmp(COLORREF colour) {
    // File and info headers, then bottom-up rows of 24-bit pixels, blue first, padded to 4 bytes.
    std::vector<BYTE> bmp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,
                             1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int row = 0; row < 2; ++row) {
        for (int pixel = 0; pixel < 2; ++pixel)
            for (const BYTE channel : {GetBValue(colour), GetGValue(colour), GetRValue(colour)}) bmp.push_back(channel);
        bmp.resize(bmp.size() + 2, 0);
    }
    return bmp;
}

}  // namespace testsupport
