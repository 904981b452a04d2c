// From a key on the desktop to its picture in the program's window, as the user at the desktop meets
// it: the quorvia binary runs in its window on a virtual X display (Xvfb), a key goes in through
// XTest and the window's picture is read back (XGetImage) until it changes. A week step in the week
// view (Right and Left: the next week and back) and a keypad key in the contacts view over the
// benches' 5,000 contacts ('7' narrows the list, '0' brings every contact back).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/timed_run.h"
#include "bench/varied_contacts.h"
#include "platform/testing_display.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kShowTimeout = std::chrono::seconds(60);
constexpr auto kKeyTimeout = std::chrono::seconds(5);
// The picture is taken as settled once it has not changed for this long: after a key, and after
// the start (the cover screen stands still while the store is read).
constexpr auto kSettled = std::chrono::milliseconds(300);
constexpr auto kStartSettled = std::chrono::milliseconds(3000);

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The program in its window on the display, on its own device; ended with the object.
class ProgramInWindow {
public:
    ProgramInWindow(const fs::path& device, const std::string& display) {
        std::vector<std::string> env = bench::EnvironmentWithout({"QUORVIA_", "DISPLAY=", "WAYLAND_DISPLAY="});
        env.push_back("QUORVIA_DEVICE=" + device.string());
        env.push_back("DISPLAY=" + display);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = QV_QUORVIA_PATH;
        char* argv[] = {program.data(), nullptr};
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv, envp.data()) != 0) pid_ = -1;
    }
    ~ProgramInWindow() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    ProgramInWindow(const ProgramInWindow&) = delete;
    ProgramInWindow& operator=(const ProgramInWindow&) = delete;
    bool Started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// The desktop as a user's keyboard and eyes: keys through XTest, the window's picture read back.
class DesktopUser {
public:
    explicit DesktopUser(const std::string& display) : x_(XOpenDisplay(display.c_str())) {}
    ~DesktopUser() {
        if (x_) XCloseDisplay(x_);
    }
    DesktopUser(const DesktopUser&) = delete;
    DesktopUser& operator=(const DesktopUser&) = delete;

    // Waits for the program's window and gives it the keyboard.
    bool FindWindow(const char* title) {
        if (!x_) return false;
        const auto deadline = Clock::now() + kShowTimeout;
        while (Clock::now() < deadline && !window_) {
            window_ = Named(DefaultRootWindow(x_), title);
            if (!window_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!window_) return false;
        XWindowAttributes attributes{};
        XGetWindowAttributes(x_, window_, &attributes);
        width_ = attributes.width;
        height_ = attributes.height;
        XSetInputFocus(x_, window_, RevertToParent, CurrentTime);
        XSync(x_, False);
        return true;
    }

    std::vector<char> Picture() {
        std::vector<char> pixels;
        XImage* image = XGetImage(x_, window_, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_),
                                  AllPlanes, ZPixmap);
        if (!image) return pixels;
        pixels.assign(image->data, image->data + static_cast<std::ptrdiff_t>(image->bytes_per_line) * image->height);
        XDestroyImage(image);
        return pixels;
    }

    // The picture once it has stopped changing (the program's start, or the step before).
    std::vector<char> SettledPicture(std::chrono::milliseconds limit, std::chrono::milliseconds settled = kSettled) {
        std::vector<char> last = Picture();
        auto since = Clock::now();
        const auto deadline = since + limit;
        while (Clock::now() < deadline && Clock::now() - since < settled) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::vector<char> now = Picture();
            if (now != last) {
                last = std::move(now);
                since = Clock::now();
            }
        }
        return last;
    }

    void Key(KeySym key) {
        const KeyCode code = XKeysymToKeycode(x_, key);
        XTestFakeKeyEvent(x_, code, True, CurrentTime);
        XTestFakeKeyEvent(x_, code, False, CurrentTime);
        XFlush(x_);
    }

    // Milliseconds from the key to the first picture unlike `before`; negative when none came.
    double KeyToPicture(KeySym key, const std::vector<char>& before) {
        const auto start = Clock::now();
        Key(key);
        while (Clock::now() - start < kKeyTimeout)
            if (Picture() != before) return MsSince(start);
        return -1;
    }

private:
    Window Named(Window parent, const char* title) {
        char* name = nullptr;
        if (XFetchName(x_, parent, &name) && name) {
            const bool match = std::strcmp(name, title) == 0;
            XFree(name);
            if (match) return parent;
        }
        Window root = 0, up = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(x_, parent, &root, &up, &children, &count)) return 0;
        Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) found = Named(children[i], title);
        if (children) XFree(children);
        return found;
    }

    Display* x_;
    Window window_ = 0;
    int width_ = 0;
    int height_ = 0;
};

bool SetStartView(const fs::path& device, int view) {
    const std::string command = "QUORVIA_DEVICE='" + device.string() + "' '" QV_DEVICECTL_PATH
                                "' reg set 'HKCU\\Software\\Hollyfen\\Quorvia\\Settings' STARTON30 dword " +
                                std::to_string(view) + " >/dev/null && QUORVIA_DEVICE='" + device.string() +
                                "' '" QV_DEVICECTL_PATH
                                "' reg set 'HKCU\\Software\\Hollyfen\\Quorvia\\Settings' CTSICON dword 0 >/dev/null";
    return std::system(command.c_str()) == 0;
}

// Each iteration one key of `keys` in turn, timed from the key to its picture. Counters: the best
// (best_ms) and the worst (worst_ms) of them.
void RunKeys(benchmark::State& state, int startView, bool contacts, const std::vector<KeySym>& keys) {
    const platform::testing::VirtualDisplay display;
    if (!display.Started()) {
        state.SkipWithError("Xvfb is missing");
        return;
    }
    const bench::ScratchFolder device("quorvia-bench-latency");
    if ((contacts && !bench::ImportVariedContacts(device.path, QV_DEVICECTL_PATH)) ||
        !SetStartView(device.path, startView)) {
        state.SkipWithError("the device could not be made");
        return;
    }
    const ProgramInWindow program(device.path, display.Name());
    DesktopUser user(display.Name());
    if (!program.Started() || !user.FindWindow("Quorvia")) {
        state.SkipWithError("the program's window did not show");
        return;
    }
    std::vector<char> before = user.SettledPicture(kShowTimeout, kStartSettled);
    double best = 1e9, worst = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const double ms = user.KeyToPicture(keys[next++ % keys.size()], before);
        if (ms < 0) {
            state.SkipWithError("the key changed nothing on screen");
            return;
        }
        best = std::min(best, ms);
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000);
        state.PauseTiming();
        before = user.SettledPicture(kKeyTimeout);
        state.ResumeTiming();
    }
    state.counters["best_ms"] = best;
    state.counters["worst_ms"] = worst;
}

constexpr int kStartWeek = 2;
constexpr int kStartContacts = 5;

void BM_WindowWeekStep(benchmark::State& state) { RunKeys(state, kStartWeek, false, {XK_Right, XK_Left}); }
BENCHMARK(BM_WindowWeekStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WindowKeypadKey(benchmark::State& state) { RunKeys(state, kStartContacts, true, {XK_7, XK_0}); }
BENCHMARK(BM_WindowKeypadKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
