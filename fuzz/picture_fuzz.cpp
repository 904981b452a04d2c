// Pictures: PNG, JPEG, GIF and BMP bytes decoded by the imaging readers, whole and at a small size
// (as an image reads a large picture again for its thumbnail), and a decoded picture scaled as the
// thumbnails are.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "imaging/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace imaging = platform::imaging;
    const auto picture = imaging::ReadPicture(data, size);
    if (picture && picture->width > 0 && picture->height > 0) (void)imaging::Scaled(*picture, 7, 5);
    const auto small = imaging::DecodePicture(data, size, imaging::Want{7, 5});
    // Read small, a picture is what it is read whole, at the size asked for.
    if (small.has_value() != picture.has_value()) std::abort();
    if (small && (small->width != 7 || small->height != 5 || small->sourceWidth != picture->sourceWidth))
        std::abort();
    return 0;
}
