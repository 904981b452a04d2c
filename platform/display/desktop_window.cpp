// The SDL2 desktop window; see desktop_window.h.
//
// Threads: the window and all SDL calls live on the desktop thread. It has the screen drawn straight
// into the window's own surface, or copies it there, under the screen's lock (ReadScreenPixels), and
// hands input to device_input.cpp, which posts it to the windows' queues; the one request it makes
// of the user-interface thread (turn the screen) goes as a message to the navigation bar. The other
// way, a thread that has finished a paint on the screen, or that waits for its messages after one,
// wakes the desktop thread with one event (kScreenPaintedEvent, at most one waiting). The screen is
// presented once the painting thread waits (all that an input caused is drawn: a key's picture
// comes whole, never the picture before it drawn again in the middle of its paint), or a few frames
// of the display after a paint ended while the thread works on; never twice within a frame for
// paints that each came whole; while nothing is painted nothing is presented.
#include "display/desktop_window.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "display/device_input.h"
#include "display/screen_pixels.h"
#include "gdi/screen.h"
#include "gdi/surface.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "user/cursor.h"
#include "platform/shell.h"
#include "shell/nav_bar.h"

namespace platform {
namespace {

// Without a paint the thread still looks at the program's cursor and at whether it is to stop.
constexpr Uint32 kIdleMs = 100;
constexpr int kDefaultRefreshHz = 60;
// A paint that ended while its thread works on is shown this many display frames later: the work
// left is mostly the rest of the same input's paints, and a picture half made should not flash by.
constexpr Uint32 kPatienceFrames = 2;
// SDL_PushEvent is safe from any thread; the painting thread wakes the desktop thread with it.
constexpr Uint32 kScreenPaintedEvent = SDL_USEREVENT;
constexpr auto kOpenTimeout = std::chrono::seconds(10);
constexpr const char* kWindowTitle = "Quorvia";

struct KeyMapping {
    SDL_Keycode sdl;
    UINT key;
};

// Desktop keys and the device keys they stand for.
constexpr KeyMapping kKeyMappings[] = {
    {SDLK_UP, VK_UP},         {SDLK_DOWN, VK_DOWN},       {SDLK_LEFT, VK_LEFT},     {SDLK_RIGHT, VK_RIGHT},
    {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN}, {SDLK_F1, VK_TSOFT1},     {SDLK_F2, VK_TSOFT2},
    {SDLK_ESCAPE, VK_TBACK},  {SDLK_F3, VK_TTALK},        {SDLK_F4, VK_TEND},       {SDLK_BACKSPACE, VK_BACK},
    {SDLK_DELETE, VK_DELETE}, {SDLK_TAB, VK_TAB},         {SDLK_HOME, VK_HOME},     {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},  {SDLK_PAGEDOWN, VK_NEXT},   {SDLK_SPACE, VK_SPACE},   {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_KP_PERIOD, VK_DECIMAL},
};

// The phone keypad's keys go by the character typed, not by the key pressed: Shift+3 types '#' on
// one layout, the digits need Shift on another.
std::optional<UINT> KeypadKeyOf(char16_t c) {
    if (c >= u'0' && c <= u'9') return static_cast<UINT>(c);
    if (c == u'*') return VK_TSTAR;
    if (c == u'#') return VK_TPOUND;
    return std::nullopt;
}

// Characters that come from keys already (the letter keys the program reads as keys, the space
// bar, the period key and its shifted '>'); typed text leaves them out.
bool ComesFromKey(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u' ' || c == u'.' || c == u'>';
}

// The desktop's Shift keys. Held while another key goes down or the mouse is pressed, Shift is the
// desktop's modifier: the device's windows see it only in the key state, so that Shift+3 gives the
// '#' alone and Shift with an arrow still extends a selection. Pressed and let go alone, it is the
// device's Shift key, a press of its own.
class DesktopShift {
public:
    void Down(bool repeat) {
        if (repeat) return;
        if (held_++ == 0) modifier_ = false;
    }
    void Up() {
        if (held_ == 0 || --held_ > 0) return;
        if (modifier_) {
            DeviceKeyState(VK_SHIFT, false);
            return;
        }
        DeviceKey(VK_SHIFT, true);
        DeviceKey(VK_SHIFT, false);
    }
    // Another key or the mouse pressed, before what it gives reaches the device.
    void OtherInput() {
        if (held_ == 0 || modifier_) return;
        modifier_ = true;
        DeviceKeyState(VK_SHIFT, true);
    }

private:
    int held_ = 0;  // Shift keys down
    bool modifier_ = false;
};

bool IsShift(SDL_Keycode key) { return key == SDLK_LSHIFT || key == SDLK_RSHIFT; }

struct Desktop {
    std::mutex lock;
    std::condition_variable changed;
    std::thread thread;
    std::atomic<bool> stop{false};
    bool settled = false;  // under lock: the thread has opened the window or given up
    bool open = false;     // under lock; a painting thread may push events while it is set
    std::atomic<bool> wakePending{false};  // a kScreenPaintedEvent is on its way
    std::atomic<long> presents{0};
    // For tests: the screen's pixels watched, and their colours in each picture presented since.
    std::mutex watchLock;
    std::vector<POINT> watched;
    std::vector<std::vector<COLORREF>> watchedShown;
    HWND navBar = nullptr;
    // The desktop thread's, or with no window open the thread that hands it test events.
    DesktopShift shift;
};

Desktop& TheDesktop() {
    static Desktop desktop;
    return desktop;
}

// Shows the screen in the window's own surface, its X image: no renderer, no texture. The screen is
// drawn straight into that image when it can be (the same pixel layout, no screen DC alive at the
// moment), and then a present copies nothing; otherwise it is copied there at each present.
// SDL frees the image and makes another when the window's size has changed, at the next
// SDL_GetWindowSurface: the screen is taken back into memory of its own before that call, and
// before the window goes.
class Presenter {
public:
    bool Open() {
        ScreenView size;
        ReadScreenPixels([&](const ScreenView& screen) { size = screen; });
        window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.width,
                                   size.height, SDL_WINDOW_SHOWN);
        if (!window_) return false;
        width_ = size.width;
        height_ = size.height;
        SDL_DisplayMode mode{};
        const int refresh = SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
        frameMs_ = 1000 / (refresh > 0 ? refresh : kDefaultRefreshHz);
        return true;
    }
    // The window goes, unless the screen is still drawn in its image: then it is left to the
    // process's end (false).
    bool Close() {
        if (!window_) return true;
        bool back = false;
        for (int tries = 0; tries < kTakeBackTries && !(back = TakeScreenBack()); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(kTakeBackWaitMs));
        if (!back) return false;
        SDL_DestroyWindow(std::exchange(window_, nullptr));
        return true;
    }
    Presenter() = default;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Milliseconds to wait for the next event: none when a finished paint is due on screen now.
    // Settled paints are due at once, unless settled paints were presented within the display's
    // frame; others kPatienceFrames after the desktop saw them finished.
    Uint32 WaitMs() const {
        if (!pendingSince_) return kIdleMs;
        const Uint32 now = SDL_GetTicks();
        Uint32 due = now;
        if (shown_ == kNoneShown) due = *pendingSince_ + frameMs_;  // the first, or again after a failed one
        else if (!SettledUnshown()) due = *pendingSince_ + kPatienceFrames * frameMs_;
        else if (lastSettled_) due = lastMs_ + frameMs_;
        const auto left = static_cast<Sint32>(due - now);
        return left > 0 ? static_cast<Uint32>(left) : 0;
    }
    void PresentIfDue(Desktop& d) {
        const std::uint64_t finished = gdi::FinishedScreenPaints();
        if (finished == shown_) return;
        if (!pendingSince_) pendingSince_ = SDL_GetTicks();
        if (WaitMs() != 0) return;
        lastSettled_ = SettledUnshown();
        // Counted before the read: a paint that ends while it runs is presented again.
        shown_ = finished;
        lastMs_ = SDL_GetTicks();
        pendingSince_.reset();
        if (!Present(d)) {
            // Tried again a frame later.
            shown_ = kNoneShown;
            pendingSince_ = lastMs_;
            return;
        }
        d.presents.fetch_add(1);
    }
    // The desktop changed the window's size: its image is made anew at the next present.
    void Resized() { surface_ = nullptr; }

private:
    static constexpr int kTakeBackTries = 100;
    static constexpr int kTakeBackWaitMs = 10;
    static constexpr std::uint64_t kNoneShown = ~std::uint64_t{0};

    // Paints the thread that ended them has followed by waiting for its messages, not yet shown.
    bool SettledUnshown() const { return shown_ != kNoneShown && gdi::SettledScreenPaints() > shown_; }

    bool TakeScreenBack() {
        bool back = false;
        ReadScreenPixels([&](const ScreenView&) { back = gdi::TakeScreenBack(); });
        return back;
    }

    // False when nothing could be shown yet (the image is to be made anew while the screen is in
    // the old one and drawn on).
    bool Present(Desktop& d) {
        bool shown = false;
        ReadScreenPixels([&](const ScreenView& screen) {
            if (screen.width != width_ || screen.height != height_) {
                width_ = screen.width;
                height_ = screen.height;
                SDL_SetWindowSize(window_, width_, height_);
                surface_ = nullptr;
            }
            if (!surface_) {
                if (!gdi::TakeScreenBack()) return;
                surface_ = SDL_GetWindowSurface(window_);
                if (!surface_) return;
            }
            shown = true;
            Watch(d, screen);
            if (gdi::ScreenPlacement() == surface_->pixels) return;
            // Until the desktop has resized the window its surface may still have the old size.
            if (surface_->format->format == SDL_PIXELFORMAT_RGB888 &&
                gdi::PlaceScreenIn(static_cast<BYTE*>(surface_->pixels), surface_->pitch, surface_->w, surface_->h))
                return;
            const int w = std::min(width_, surface_->w), h = std::min(height_, surface_->h);
            SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, screen.rows, static_cast<int>(screen.stride),
                              surface_->format->format, surface_->pixels, surface_->pitch);
        });
        if (shown) SDL_UpdateWindowSurface(window_);
        return shown;
    }

    // The watched pixels of the screen as presented, for tests.
    static void Watch(Desktop& d, const ScreenView& screen) {
        const std::lock_guard guard(d.watchLock);
        if (d.watched.empty()) return;
        std::vector<COLORREF>& colours = d.watchedShown.emplace_back();
        for (const POINT& p : d.watched) {
            const bool inside = p.x >= 0 && p.y >= 0 && p.x < screen.width && p.y < screen.height;
            COLORREF colour = CLR_INVALID;
            if (inside)
                colour = gdi::ColorFromPixel(
                    reinterpret_cast<const gdi::Pixel*>(reinterpret_cast<const BYTE*>(screen.rows) + p.y * screen.stride)[p.x]);
            colours.push_back(colour);
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window's image as last made; none until the next present
    int width_ = 0;
    int height_ = 0;
    Uint32 frameMs_ = 1000 / kDefaultRefreshHz;
    std::uint64_t shown_ = kNoneShown;  // the finished paints on screen; none at first
    std::optional<Uint32> pendingSince_ = 0;  // since when finished paints wait to be shown; the start at first
    Uint32 lastMs_ = 0;
    bool lastSettled_ = false;  // the last present showed settled paints
};

void OnKey(const SDL_KeyboardEvent& e, Desktop& d) {
    const bool down = e.type == SDL_KEYDOWN;
    if (IsShift(e.keysym.sym)) {
        if (down) d.shift.Down(e.repeat != 0);
        else d.shift.Up();
        return;
    }
    if (down) d.shift.OtherInput();
    if (down && e.keysym.sym == SDLK_r && (e.keysym.mod & KMOD_CTRL)) {
        if (!e.repeat) PostMessageW(d.navBar, kNavBarRotateMessage, 0, 0);
        return;
    }
    // Ctrl+H is the shell's Help.
    if (e.keysym.sym == SDLK_h && (e.keysym.mod & KMOD_CTRL)) {
        if (!e.repeat) DeviceKey(VK_HELP, down);
        return;
    }
    // Letter keys are keys of the device's keyboard: the program reads them as keys and gets their
    // characters from TranslateMessage.
    if (e.keysym.sym >= SDLK_a && e.keysym.sym <= SDLK_z) {
        DeviceKey(static_cast<UINT>('A' + (e.keysym.sym - SDLK_a)), down);
        return;
    }
    for (const KeyMapping& m : kKeyMappings)
        if (m.sdl == e.keysym.sym) {
            DeviceKey(m.key, down);
            return;
        }
}

void OnText(const SDL_TextInputEvent& e) {
    std::u16string text;
    for (const char16_t c : platform::FromUtf8(e.text)) {
        if (const auto key = KeypadKeyOf(c)) {
            // What was typed before it comes first.
            if (!text.empty()) DeviceText(std::exchange(text, {}));
            DeviceKey(*key, true);
            DeviceKey(*key, false);
        } else if (!ComesFromKey(c)) {
            text.push_back(c);
        }
    }
    if (!text.empty()) DeviceText(text);
}

void OnQuit() {
    // Closing the desktop window closes the program in front.
    if (const HWND fg = GetForegroundWindow()) PostMessageW(fg, WM_CLOSE, 0, 0);
}

void HandleEvent(const SDL_Event& e, Desktop& d) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        d.shift.OtherInput();
        StylusDown({e.button.x, e.button.y}, e.button.timestamp);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) StylusUp({e.button.x, e.button.y});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.state & SDL_BUTTON_LMASK) StylusMove({e.motion.x, e.motion.y});
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(e.key, d); break;
    case SDL_TEXTINPUT: OnText(e.text); break;
    case SDL_QUIT: OnQuit(); break;
    case kScreenPaintedEvent: d.wakePending = false; break;
    }
}

void Settle(Desktop& d, bool open) {
    {
        const std::lock_guard guard(d.lock);
        d.settled = true;
        d.open = open;
    }
    d.changed.notify_all();
}

// The pointer over the window follows the program's cursor: the wait cursor shows as busy.
class PointerShape {
public:
    PointerShape()
        : arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)), wait_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT)) {}
    ~PointerShape() {
        if (arrow_) SDL_FreeCursor(arrow_);
        if (wait_) SDL_FreeCursor(wait_);
    }
    PointerShape(const PointerShape&) = delete;
    PointerShape& operator=(const PointerShape&) = delete;

    void Follow() {
        const bool wait = platform::WaitCursorShown();
        if (wait == waitShown_) return;
        waitShown_ = wait;
        if (SDL_Cursor* cursor = wait ? wait_ : arrow_) SDL_SetCursor(cursor);
    }

private:
    SDL_Cursor* arrow_;
    SDL_Cursor* wait_;
    bool waitShown_ = false;
};

void PushWakeEvent() {
    SDL_Event e{};
    e.type = kScreenPaintedEvent;
    SDL_PushEvent(&e);
}

// The screen painted (on the painting thread): one event wakes the desktop thread for any number
// of paints before it presents.
void WakeForPaint() {
    Desktop& d = TheDesktop();
    if (d.wakePending.exchange(true)) return;
    const std::lock_guard guard(d.lock);
    if (d.open) PushWakeEvent();
    else d.wakePending = false;
}

void RunDesktop(Desktop& d) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Only a desktop someone looks at: without its server SDL would fall back on a window drawn
    // off screen, and the program would run on unseen. SDL_VIDEODRIVER, when set, still decides.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    // The screen is drawn in memory: left to itself SDL backs the window with a GL texture and loads
    // the desktop's GL drivers, which cost the start a third of its time and four times its memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "quorvia: no desktop window (%s); the screen stays headless\n", SDL_GetError());
        // What the failed start made (its bus connection) goes too.
        SDL_Quit();
        Settle(d, false);
        return;
    }
    bool closed = true;
    {
        Presenter presenter;
        if (!presenter.Open()) {
            std::fprintf(stderr, "quorvia: no desktop window (%s); the screen stays headless\n", SDL_GetError());
            Settle(d, false);
        } else {
            SDL_StartTextInput();
            d.wakePending = false;
            Settle(d, true);
            gdi::SetScreenPaintedHook(WakeForPaint);
            PointerShape pointer;
            const auto handle = [&](const SDL_Event& e) {
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) presenter.Resized();
                HandleEvent(e, d);
            };
            while (!d.stop) {
                presenter.PresentIfDue(d);
                SDL_Event e;
                if (SDL_WaitEventTimeout(&e, static_cast<int>(presenter.WaitMs()))) {
                    handle(e);
                    while (SDL_PollEvent(&e)) handle(e);
                }
                pointer.Follow();
            }
            gdi::SetScreenPaintedHook(nullptr);
        }
        closed = presenter.Close();
    }
    // No painting thread pushes an event once SDL is gone.
    Settle(d, false);
    // A window whose image still holds the screen (drawn on all the while) stays to the process's
    // end, and SDL with it.
    if (closed) SDL_Quit();
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// A key of the desktop pressed, the text it types (none for a key that types nothing) and the key
// released, as the desktop gives them; with Shift held around them when asked.
std::vector<SDL_Event> TypingEvents(SDL_Keycode key, std::string_view text, bool shift) {
    const Uint16 mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    std::vector<SDL_Event> events;
    if (shift) events.push_back(KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT, mod));
    events.push_back(KeyEvent(SDL_KEYDOWN, key, mod));
    if (!text.empty()) {
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        text.copy(typed.text.text, std::min(text.size(), sizeof typed.text.text - 1));
        events.push_back(typed);
    }
    events.push_back(KeyEvent(SDL_KEYUP, key, mod));
    if (shift) events.push_back(KeyEvent(SDL_KEYUP, SDLK_LSHIFT, KMOD_NONE));
    return events;
}

bool PushEvents(std::vector<SDL_Event> events) {
    for (SDL_Event& e : events)
        if (SDL_PushEvent(&e) < 0) return false;
    return true;
}

}  // namespace

bool OpenDesktopWindow(HWND navBar) {
    Desktop& d = TheDesktop();
    if (d.thread.joinable()) return DesktopWindowIsOpen();
    d.stop = false;
    d.settled = false;
    d.open = false;
    d.navBar = navBar;
    d.thread = std::thread([&d] { RunDesktop(d); });
    std::unique_lock guard(d.lock);
    d.changed.wait_for(guard, kOpenTimeout, [&] { return d.settled; });
    const bool open = d.open;
    // A window that could not open has ended its thread: joined, the next open tries again and no
    // thread is left to the process's end.
    if (d.settled && !open) {
        guard.unlock();
        d.thread.join();
    }
    return open;
}

void CloseDesktopWindow() {
    Desktop& d = TheDesktop();
    if (!d.thread.joinable()) return;
    d.stop = true;
    {
        const std::lock_guard guard(d.lock);
        if (d.open) PushWakeEvent();
    }
    d.thread.join();
    const std::lock_guard guard(d.lock);
    d.open = false;
}

long DesktopPresents() { return TheDesktop().presents.load(); }

void WatchDesktopPresents(std::vector<POINT> points) {
    Desktop& d = TheDesktop();
    const std::lock_guard guard(d.watchLock);
    d.watched = std::move(points);
    d.watchedShown.clear();
}

std::vector<std::vector<COLORREF>> WatchedDesktopPresents() {
    Desktop& d = TheDesktop();
    const std::lock_guard guard(d.watchLock);
    return d.watchedShown;
}

bool DesktopWindowIsOpen() {
    Desktop& d = TheDesktop();
    const std::lock_guard guard(d.lock);
    return d.open;
}

bool PushDesktopTap(int x, int y, bool shift) {
    if (!DesktopWindowIsOpen()) return false;
    const Uint16 mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    std::vector<SDL_Event> events;
    if (shift) events.push_back(KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT, mod));
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = x;
    e.button.y = y;
    events.push_back(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    events.push_back(e);
    if (shift) events.push_back(KeyEvent(SDL_KEYUP, SDLK_LSHIFT, KMOD_NONE));
    return PushEvents(events);
}

bool PushDesktopTyping(const char* name, const char* text, bool shift) {
    if (!DesktopWindowIsOpen()) return false;
    const SDL_Keycode key = SDL_GetKeyFromName(name);
    return key != SDLK_UNKNOWN && PushEvents(TypingEvents(key, text, shift));
}

bool HandDesktopTyping(const char* name, const char* text, bool shift) {
    if (DesktopWindowIsOpen()) return false;
    const SDL_Keycode key = SDL_GetKeyFromName(name);
    if (key == SDLK_UNKNOWN) return false;
    for (const SDL_Event& e : TypingEvents(key, text, shift)) HandleEvent(e, TheDesktop());
    return true;
}

bool PushDesktopKey(const char* name) { return PushDesktopTyping(name, "", false); }

}  // namespace platform
