// The screen's pixels for the display: the drawing area's screen surface, read and remade under one
// lock so that the desktop thread never reads a screen that is being made anew.
#include "display/screen_pixels.h"

#include <mutex>

#include "gdi/screen.h"
#include "platform/testing_gdi.h"

namespace platform {
namespace {

std::mutex& ScreenLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

void ReadScreenPixels(const std::function<void(const ScreenView&)>& read) {
    const std::lock_guard guard(ScreenLock());
    const gdi::Surface& s = gdi::ScreenSurface();
    read(ScreenView{s.width, s.height, s.Row(0), s.stride});
}

void TurnScreenPixels(const DeviceProfile& turned) {
    const std::lock_guard guard(ScreenLock());
    SetProfile(turned);
    gdi::ScreenSurface();  // made anew at the turned size
}

// Under the lock: the desktop window moves the screen's pixels in and out of its image under it.
COLORREF ScreenPixelAt(int x, int y) {
    const std::lock_guard guard(ScreenLock());
    return testing::ScreenPixel(x, y);
}

bool SaveScreenPng(const std::filesystem::path& file) {
    const std::lock_guard guard(ScreenLock());
    return testing::SaveScreenAsPng(file);
}

}  // namespace platform
