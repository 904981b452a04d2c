// The device screen and GetDC/ReleaseDC.
#include "gdi/screen.h"

#include <atomic>
#include <mutex>

#include "gdi/dc.h"
#include "platform/device.h"
#include "platform/system.h"

namespace platform::gdi {
namespace {

struct Screen {
    std::mutex lock;
    PixelStore store;
    bool made = false;
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

struct ScreenPaints {
    std::atomic<bool> drawn{false};  // since a screen DC was last released
    std::atomic<std::uint64_t> finished{0};
    std::atomic<void (*)()> hook{nullptr};
};

ScreenPaints& ThePaints() {
    static ScreenPaints paints;
    return paints;
}

}  // namespace

// The screen follows the profile: a device given another screen size gets a new, white screen.
Surface& ScreenSurface() {
    const DeviceProfile& profile = Profile();
    Screen& s = TheScreen();
    const std::lock_guard guard(s.lock);
    if (!s.made || s.store.surface.width != profile.screenWidth || s.store.surface.height != profile.screenHeight) {
        s.store.Allocate(profile.screenWidth, profile.screenHeight, false, false);
        std::fill(s.store.pixels.begin(), s.store.pixels.end(), kWhitePixel);
        s.made = true;
    }
    return s.store.surface;
}

void NoteScreenDrawn() { ThePaints().drawn.store(true, std::memory_order_relaxed); }

// Drawing of another thread's DC counts as finished with whichever release comes first; drawing
// after that marks the screen again, so the last release of a burst always counts.
void EndScreenDrawing() {
    ScreenPaints& p = ThePaints();
    if (!p.drawn.exchange(false)) return;
    p.finished.fetch_add(1);
    if (const auto hook = p.hook.load()) hook();
}

std::uint64_t FinishedScreenPaints() { return ThePaints().finished.load(); }

void SetScreenPaintedHook(void (*hook)()) { ThePaints().hook.store(hook); }

}  // namespace platform::gdi

using namespace platform::gdi;

HDC GetDC(HWND window) {
    if (!window) return CreateSurfaceDc([] { return &ScreenSurface(); }, {}, std::nullopt);
    return WindowDc(window);
}

int ReleaseDC(HWND, HDC dc) {
    const auto d = LookupObjectAs<DcObject>(dc);
    if (!d || d->memory) return 0;
    DeleteDC(dc);
    return 1;
}
