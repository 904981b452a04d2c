// The way a camera stood when it took a picture, from the orientation tag of the EXIF block a JPEG
// carries (phone cameras store the sensor's rows as they come and name the turn there), and the
// picture turned and mirrored to stand the right way up.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/picture.h"

namespace platform::imaging {

constexpr int kUpright = 1;

// The orientation (1 to 8, as the tag numbers them) named by an EXIF block: the data of an APP1
// segment, "Exif\0\0" and a TIFF structure in either byte order. kUpright when it names none or
// cannot be read; every offset is checked against the block's size.
int ExifOrientation(const std::uint8_t* block, std::size_t size);

// Orientations 5 to 8 turn the picture a quarter, so its width and height change places.
constexpr bool TurnsSideways(int orientation) { return orientation >= 5 && orientation <= 8; }

// The picture as it is to be shown; its own size (sourceWidth, sourceHeight) is left to the caller.
Picture Oriented(Picture picture, int orientation);

}  // namespace platform::imaging
