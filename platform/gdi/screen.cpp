// The device screen and GetDC/ReleaseDC.
//
// Where the screen's pixels live: in memory of its own, or placed in memory the desktop window owns
// (its image), so that the window shows the screen without a copy of it.
//   1. A drawing call holds the pixels without the screen's lock, through a screen DC: the pixels
//      move (placed, taken back) only under the lock and while no screen DC lives.
//   2. The memory placed in stays the owner's: it is taken back before the owner frees it, its
//      pages given back as they are copied (the owner reads nothing from it after); a screen made
//      anew at another size simply stops using it.
#include "gdi/screen.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

#include "gdi/dc.h"
#include "gdi/draw_record.h"
#include "platform/device.h"
#include "platform/system.h"

namespace platform::gdi {
namespace {

// Pixels in pages of their own, given back to the system when they are let go: the heap keeps
// what it frees, and the screen's own pixels are let go for good once it is placed.
class OwnPixels {
public:
    OwnPixels() = default;
    explicit OwnPixels(std::size_t count) : bytes_(count * sizeof(Pixel)) {
        void* const p = bytes_ ? mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                               : MAP_FAILED;
        if (p == MAP_FAILED) {
            bytes_ = 0;
            if (count) throw std::bad_alloc();
            return;
        }
        pixels_ = static_cast<Pixel*>(p);
    }
    ~OwnPixels() {
        if (pixels_) munmap(pixels_, bytes_);
    }
    OwnPixels(OwnPixels&& other) noexcept
        : pixels_(std::exchange(other.pixels_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}
    OwnPixels& operator=(OwnPixels&& other) noexcept {
        std::swap(pixels_, other.pixels_);
        std::swap(bytes_, other.bytes_);
        return *this;
    }

    Pixel* data() const { return pixels_; }

private:
    Pixel* pixels_ = nullptr;
    std::size_t bytes_ = 0;
};

struct Screen {
    std::mutex lock;
    Surface surface;
    OwnPixels own;  // none while the screen is placed
    bool made = false;
    bool placed = false;

    void UseOwn(OwnPixels pixels) {
        own = std::move(pixels);
        surface.bits = reinterpret_cast<BYTE*>(own.data());
        surface.stride = static_cast<std::ptrdiff_t>(surface.width) * static_cast<std::ptrdiff_t>(sizeof(Pixel));
        placed = false;
    }
};

std::size_t PixelCount(const Surface& s) {
    return static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
}

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

// Screen DCs alive. Counted down as the last holder of one lets it go, which may be at the process's
// end: a plain counter that outlives every other static.
std::atomic<int>& LiveScreenDcs() {
    static std::atomic<int> count{0};
    return count;
}

// Copies the screen from `from` to memory at `to`, giving the pages of `from` back to the system
// as their rows are copied, as its memory goes right after: the screen is never held twice, which
// would count in the program's largest size. A private page given back reads as zero after, a
// shared one as it was.
void MoveRows(const Surface& from, BYTE* to, std::ptrdiff_t toStride) {
    constexpr std::uintptr_t kStep = 64 * 1024;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::size_t rowBytes = static_cast<std::size_t>(from.width) * sizeof(Pixel);
    const auto start = reinterpret_cast<std::uintptr_t>(from.Row(0));
    std::uintptr_t released = (start + page - 1) / page * page;  // whole pages only
    for (int y = 0; y < from.height; ++y) {
        std::memcpy(to + y * toStride, from.Row(y), rowBytes);
        const auto copied = reinterpret_cast<std::uintptr_t>(from.Row(y)) + rowBytes;
        const std::uintptr_t end = copied / page * page;
        if (end >= released + kStep || (y + 1 == from.height && end > released)) {
            madvise(reinterpret_cast<void*>(released), end - released, MADV_DONTNEED);
            released = end;
        }
    }
}

struct ScreenPaints {
    std::atomic<int> drawing{0};  // screen DCs alive that have drawn
    std::atomic<std::uint64_t> finished{0};
    std::atomic<std::uint64_t> settled{0};
    std::atomic<void (*)()> hook{nullptr};
};

// The finished paint the thread last ended, while it has not waited since; 0 for none.
thread_local std::uint64_t endedHere = 0;
// The thread has drawn on the screen since a paint last ended here.
thread_local bool drewSinceEnd = false;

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
    if (!s.made || s.surface.width != profile.screenWidth || s.surface.height != profile.screenHeight) {
        ForgetSurface(s.surface);
        s.surface.width = profile.screenWidth;
        s.surface.height = profile.screenHeight;
        s.UseOwn(OwnPixels(PixelCount(s.surface)));
        std::fill_n(s.own.data(), PixelCount(s.surface), kWhitePixel);
        s.made = true;
    }
    return s.surface;
}

HDC ScreenDc(POINT origin, std::optional<Region> bounds) {
    {
        const std::lock_guard guard(TheScreen().lock);
        LiveScreenDcs().fetch_add(1);
    }
    return CreateSurfaceDc([] { return &ScreenSurface(); }, origin, std::move(bounds));
}

void ScreenDcGone() { LiveScreenDcs().fetch_sub(1); }

bool PlaceScreenIn(BYTE* bits, std::ptrdiff_t stride, int width, int height) {
    Surface& surface = ScreenSurface();
    Screen& s = TheScreen();
    const std::lock_guard guard(s.lock);
    if (LiveScreenDcs().load() != 0 || surface.width != width || surface.height != height) return false;
    if (surface.bits == bits && surface.stride == stride) return true;
    MoveRows(surface, bits, stride);
    surface.bits = bits;
    surface.stride = stride;
    s.own = {};
    s.placed = true;
    return true;
}

bool TakeScreenBack() {
    Screen& s = TheScreen();
    const std::lock_guard guard(s.lock);
    if (!s.placed) return true;
    if (LiveScreenDcs().load() != 0) return false;
    const Surface placed = s.surface;
    s.UseOwn(OwnPixels(PixelCount(placed)));
    MoveRows(placed, s.surface.bits, s.surface.stride);
    return true;
}

const BYTE* ScreenPlacement() {
    Screen& s = TheScreen();
    const std::lock_guard guard(s.lock);
    return s.placed ? s.surface.bits : nullptr;
}

void StartScreenDrawing() {
    drewSinceEnd = true;
    ThePaints().drawing.fetch_add(1);
}

// Of DCs of several threads drawing at once, the last release counts.
void EndScreenDrawing() {
    ScreenPaints& p = ThePaints();
    if (p.drawing.fetch_sub(1) != 1) return;
    endedHere = p.finished.fetch_add(1) + 1;
    drewSinceEnd = false;
    if (const auto hook = p.hook.load()) hook();
}

std::uint64_t FinishedScreenPaints() { return ThePaints().finished.load(); }

void ScreenPainterWaits() {
    ScreenPaints& p = ThePaints();
    // A DC that drew and is still held (across a modal loop, or never let go) would keep its
    // drawing off the screen for good: waiting ends all the thread had to draw.
    if (std::exchange(drewSinceEnd, false)) endedHere = p.finished.fetch_add(1) + 1;
    if (endedHere == 0) return;
    std::uint64_t was = p.settled.load();
    while (was < endedHere && !p.settled.compare_exchange_weak(was, endedHere)) continue;
    endedHere = 0;
    if (const auto hook = p.hook.load()) hook();
}

std::uint64_t SettledScreenPaints() { return ThePaints().settled.load(); }

void SetScreenPaintedHook(void (*hook)()) { ThePaints().hook.store(hook); }

}  // namespace platform::gdi

using namespace platform::gdi;

HDC GetDC(HWND window) {
    if (!window) return ScreenDc({}, std::nullopt);
    return WindowDc(window);
}

int ReleaseDC(HWND, HDC dc) {
    const auto d = LookupObjectAs<DcObject>(dc);
    if (!d || d->memory) return 0;
    DeleteDC(dc);
    return 1;
}
