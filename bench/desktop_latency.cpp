// From a key on the desktop to its picture in the program's window, as the user at the desktop meets
// it, beside the program's own time for the key: the quorvia binary runs in its window at 480x640
// on a virtual X display (Xvfb), a key goes in through XTest and the window's picture is read back
// (XGetImage) until it changes. A week step on the empty device and on the full one
// (bench/make_full_device: 20,000 appointments, 5,000 contacts), a keypad key in the contacts view
// over the benches' 5,000 contacts, and on the full device a change of view, the month view's next
// month, the Dates list opened and the month view again from it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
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
constexpr auto kLookAgain = std::chrono::microseconds(100);
// What the picture may take beyond the program's own time for the key and its key thread's waits for
// a processor (see RunKeys): the desktop thread's present, the X server and the bench's own look,
// about 1.5 ms. Their own waits for a processor are not taken away (they are not all on the key's
// way): at a load of 9-11 on 8 processors 1-5 of 20 Dates-list keys and 4-9 of 20 other keys still
// came later than this.
constexpr double kOverBudgetMs = 2;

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
        env.push_back("QUORVIA_SCREEN=480x640");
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

    // The milliseconds the program's threads have so far run on a processor, by the scheduler's own
    // count: the time the program itself took. Neither the time it slept waiting for something nor
    // the time it was ready to run and waited for a processor on a busy machine.
    double CpuMs() const {
        double ns = 0;
        std::error_code ignored;
        for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid_) + "/task", ignored)) {
            double running = 0;
            std::ifstream(task.path() / "schedstat") >> running;
            ns += running;
        }
        return ns / 1e6;
    }

    // The milliseconds the program's first thread, the one that takes the keys and paints, has so far
    // been ready to run and waited for a processor, by the scheduler's own count: on a busy machine
    // the key waits so long, though the program neither works nor sleeps.
    double KeyThreadWaitMs() const {
        double running = 0, waiting = 0;
        std::ifstream("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/schedstat") >> running >>
            waiting;
        return waiting / 1e6;
    }

private:
    pid_t pid_ = -1;
};

// A window's picture read through shared memory (MIT-SHM): the X server writes it straight into
// memory the bench reads, nothing sent over the connection, so that reading it again and again
// holds the server up little beside the program's own presents.
class SharedPicture {
public:
    SharedPicture(Display* x, int width, int height) : x_(x) {
        const int screen = DefaultScreen(x);
        if (!XShmQueryExtension(x)) return;
        image_ = XShmCreateImage(x, DefaultVisual(x, screen), static_cast<unsigned>(DefaultDepth(x, screen)), ZPixmap,
                                 nullptr, &info_, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (!image_) return;
        info_.shmid = shmget(IPC_PRIVATE, Bytes(), IPC_CREAT | 0600);
        if (info_.shmid < 0) return;
        void* const memory = shmat(info_.shmid, nullptr, 0);
        // Removed now: the memory goes once both sides have let it go.
        shmctl(info_.shmid, IPC_RMID, nullptr);
        if (memory == reinterpret_cast<void*>(-1)) return;
        info_.shmaddr = image_->data = static_cast<char*>(memory);
        info_.readOnly = False;
        attached_ = XShmAttach(x, &info_) != 0;
        XSync(x, False);
    }
    ~SharedPicture() {
        if (attached_) {
            XShmDetach(x_, &info_);
            XSync(x_, False);
        }
        if (info_.shmaddr) shmdt(info_.shmaddr);
        if (image_) {
            image_->data = nullptr;  // not the image's to free
            XDestroyImage(image_);
        }
    }
    SharedPicture(const SharedPicture&) = delete;
    SharedPicture& operator=(const SharedPicture&) = delete;

    bool Usable() const { return attached_; }
    // The window's picture now, or none.
    std::span<const char> Read(Window window) {
        if (!attached_ || !XShmGetImage(x_, window, image_, 0, 0, AllPlanes)) return {};
        return {image_->data, Bytes()};
    }

private:
    std::size_t Bytes() const {
        return static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(image_->height);
    }

    Display* x_;
    XImage* image_ = nullptr;
    XShmSegmentInfo info_{};
    bool attached_ = false;
};

// The desktop as a user's keyboard and eyes: keys through XTest, the window's picture read back.
class DesktopUser {
public:
    explicit DesktopUser(const std::string& display) : x_(XOpenDisplay(display.c_str())) {}
    ~DesktopUser() {
        shared_.reset();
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
        shared_.emplace(x_, width_, height_);
        if (!shared_->Usable()) shared_.reset();
        XSetInputFocus(x_, window_, RevertToParent, CurrentTime);
        XSync(x_, False);
        return true;
    }

    std::vector<char> Picture() {
        if (shared_) {
            const std::span<const char> pixels = shared_->Read(window_);
            return {pixels.begin(), pixels.end()};
        }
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
        while (Clock::now() - start < kKeyTimeout) {
            if (Differs(before)) return MsSince(start);
            // A little room for the program on a busy machine.
            std::this_thread::sleep_for(kLookAgain);
        }
        return -1;
    }

private:
    bool Differs(const std::vector<char>& before) {
        if (!shared_) return Picture() != before;
        const std::span<const char> now = shared_->Read(window_);
        return !now.empty() && !std::ranges::equal(now, before);
    }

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
    std::optional<SharedPicture> shared_;
};

// The devices the benchmarks run the program on, each made once a run when first asked for.
enum class Store { Empty, Contacts, Full };

struct Devices {
    bench::ScratchFolder root{"quorvia-bench-latency"};
    std::optional<bool> made[3];

    // The device's folder, or none when it could not be made.
    std::optional<fs::path> Get(Store store) {
        const auto i = static_cast<std::size_t>(store);
        const fs::path device = root.path / std::to_string(i);
        if (!made[i]) {
            fs::create_directories(device);
            switch (store) {
            case Store::Empty: made[i] = true; break;
            case Store::Contacts: made[i] = bench::ImportVariedContacts(device, QV_DEVICECTL_PATH); break;
            case Store::Full: made[i] = bench::MakeFullDevice(QV_SOURCE_DIR, QV_BUILD_DIR, device); break;
            }
        }
        return *made[i] ? std::optional(device) : std::nullopt;
    }
};

Devices& TheDevices() {
    static Devices devices;
    return devices;
}

bool SetStartView(const fs::path& device, int view) {
    const std::string command = "QUORVIA_DEVICE='" + device.string() + "' '" QV_DEVICECTL_PATH
                                "' reg set 'HKCU\\Software\\Hollyfen\\Quorvia\\Settings' STARTON30 dword " +
                                std::to_string(view) + " >/dev/null && QUORVIA_DEVICE='" + device.string() +
                                "' '" QV_DEVICECTL_PATH
                                "' reg set 'HKCU\\Software\\Hollyfen\\Quorvia\\Settings' CTSICON dword 0 >/dev/null";
    return std::system(command.c_str()) == 0;
}

// The keys of one iteration: the last is timed, those before it are given first, each picture
// left to settle.
using Plan = std::function<std::vector<KeySym>()>;

// `keys` in turn, each timed.
Plan InTurn(std::vector<KeySym> keys) {
    return [keys = std::move(keys), next = std::size_t{0}]() mutable {
        return std::vector<KeySym>{keys[next++ % keys.size()]};
    };
}

// Each iteration: the timed key after `first`.
Plan After(KeySym first, KeySym timed) {
    return [=] { return std::vector<KeySym>{first, timed}; };
}

// The month view's Down moves the selected day (today at the start) a week on: it is given until
// the next Down reaches the next month, and that one is timed.
Plan MonthsOnByDown() {
    using namespace std::chrono;
    return [day = sys_days(floor<days>(system_clock::now()))]() mutable {
        std::vector<KeySym> keys;
        const auto month = [](sys_days d) { return year_month_day(d).month(); };
        while (month(day + days(7)) == month(day)) {
            keys.push_back(XK_Down);
            day += days(7);
        }
        keys.push_back(XK_Down);
        day += days(7);
        return keys;
    };
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::ranges::nth_element(values, middle);
    return *middle;
}

// Each iteration the keys of `plan`, the last timed from the key to its picture, on the empty
// device, the benches' contacts or the full device, at 480x640. The program's own time for the key
// is the time its threads ran on a processor from the key to the picture; the rest the program
// slept (with the picture drawn and not yet shown, or waiting for the key) or waited for a processor
// on a busy machine. The key thread's wait for a processor is counted apart: at a load of 9-11 on 8
// processors it was 0-23 ms a key, most of what came beyond the program's time (0.4-25 ms) for the
// Dates list, the key with the most work, so that the over figure told the machine's load and not
// a sleep of the program. Counters: key to picture, as the user meets it,
// the best, median and worst (best_ms, median_ms, worst_ms) and the first timed key's, the first
// after the start (first_ms); the program's own time, the median
// (program_ms); the key thread's wait for a processor, the median (waited_ms); how long the picture
// came after the program's own time and that wait, the median (over_ms); and the keys whose picture
// came more than kOverBudgetMs after them (late).
void RunKeys(benchmark::State& state, Store store, int startView, Plan plan) {
    const platform::testing::VirtualDisplay display;
    if (!display.Started()) {
        state.SkipWithError("Xvfb is missing");
        return;
    }
    const std::optional<fs::path> device = TheDevices().Get(store);
    if (!device || !SetStartView(*device, startView)) {
        state.SkipWithError("the device could not be made");
        return;
    }
    const ProgramInWindow program(*device, display.Name());
    DesktopUser user(display.Name());
    if (!program.Started() || !user.FindWindow("Quorvia")) {
        state.SkipWithError("the program's window did not show");
        return;
    }
    std::vector<char> before = user.SettledPicture(kShowTimeout, kStartSettled);
    std::vector<double> keyMs, programMs, waitedMs, overMs;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<KeySym> keys = plan();
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            user.Key(keys[i]);
            before = user.SettledPicture(kKeyTimeout);
        }
        state.ResumeTiming();
        const double cpuBefore = program.CpuMs();
        const double waitBefore = program.KeyThreadWaitMs();
        const double ms = user.KeyToPicture(keys.back(), before);
        const double own = program.CpuMs() - cpuBefore;
        const double waited = program.KeyThreadWaitMs() - waitBefore;
        if (ms < 0) {
            state.SkipWithError("the key changed nothing on screen");
            return;
        }
        keyMs.push_back(ms);
        programMs.push_back(own);
        waitedMs.push_back(waited);
        overMs.push_back(ms - own - waited);
        state.SetIterationTime(ms / 1000);
        state.PauseTiming();
        before = user.SettledPicture(kKeyTimeout);
        state.ResumeTiming();
    }
    if (keyMs.empty()) return;
    state.counters["best_ms"] = std::ranges::min(keyMs);
    state.counters["median_ms"] = Median(keyMs);
    state.counters["worst_ms"] = std::ranges::max(keyMs);
    state.counters["first_ms"] = keyMs.front();
    state.counters["program_ms"] = Median(programMs);
    state.counters["waited_ms"] = Median(waitedMs);
    state.counters["over_ms"] = Median(overMs);
    state.counters["late"] = static_cast<double>(std::ranges::count_if(overMs, [](double over) { return over > kOverBudgetMs; }));
}

constexpr int kStartMonth = 1;
constexpr int kStartWeek = 2;
constexpr int kStartContacts = 5;
constexpr int kSteps = 20;

// Right and Left: the next week and back; on the empty device (arg 0) and the full one (1).
void BM_WindowWeekStep(benchmark::State& state) {
    RunKeys(state, state.range(0) ? Store::Full : Store::Empty, kStartWeek, InTurn({XK_Right, XK_Left}));
}
BENCHMARK(BM_WindowWeekStep)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSteps);

// '7' narrows the list, '0' brings every contact back.
void BM_WindowKeypadKey(benchmark::State& state) { RunKeys(state, Store::Contacts, kStartContacts, InTurn({XK_7, XK_0})); }
BENCHMARK(BM_WindowKeypadKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSteps);

// On the full device: '4' and '5', the month view and the week view in turn.
void BM_WindowViewChange(benchmark::State& state) { RunKeys(state, Store::Full, kStartWeek, InTurn({XK_4, XK_5})); }
BENCHMARK(BM_WindowViewChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSteps);

// On the full device: the month view's Down into the next month.
void BM_WindowMonthNext(benchmark::State& state) { RunKeys(state, Store::Full, kStartMonth, MonthsOnByDown()); }
BENCHMARK(BM_WindowMonthNext)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// On the full device: '6' opens the Dates list from the month view ('4' first, back to it).
void BM_WindowDatesList(benchmark::State& state) { RunKeys(state, Store::Full, kStartMonth, After(XK_4, XK_6)); }
BENCHMARK(BM_WindowDatesList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSteps);

// On the full device: '4' back from the Dates list to the month view ('6' first, from the month view);
// first_ms is the way back from the first Dates list after the start.
void BM_WindowDatesBack(benchmark::State& state) { RunKeys(state, Store::Full, kStartMonth, After(XK_6, XK_4)); }
BENCHMARK(BM_WindowDatesBack)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kSteps);

}  // namespace
