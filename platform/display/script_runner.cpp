// The input script runner; see script_runner.h and platform/display.h.
#include "display/script_runner.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "display/device_input.h"
#include "display/drawn_message_box.h"
#include "display/screen_pixels.h"
#include "kernel/thread_object.h"
#include "platform/text.h"
#include "platform/display.h"
#include "platform/time.h"
#include "shell/menu_bar.h"
#include "shell/nav_bar.h"
#include "user/message_queue.h"
#include "user/remote_windows.h"
#include "user/window_table.h"

namespace platform {
namespace {

constexpr UINT kStepMs = 10;
// A line whose input no window can take yet (the program still opening its window) waits this long
// before the script fails.
constexpr DWORD kDeliverWithinMs = 3000;
// `settle` waits this long for the program's threads before the script fails: a bound against a
// thread that never ends only, far above what a start's load takes on a busy machine.
constexpr DWORD kSettleWithinMs = 180000;
// `box` and `await` wait this long for their box or file: a bound against one that never comes only.
constexpr DWORD kAwaitWithinMs = 180000;
// After `quit` the program's windows have this long to close before the process ends anyway.
constexpr DWORD kQuitGraceMs = 5000;
constexpr int kScriptFailed = 2;

struct Script {
    std::string path;
    std::vector<std::string> lines;
    std::size_t next = 0;
    DWORD waitUntil = 0;
    bool waiting = false;
    std::optional<DWORD> settlingSince;  // `settle` runs: since when it waits for the threads
    std::optional<DWORD> awaitingSince;  // `box` or `await` runs: since when it waits
    std::string awaitedFile;              // `await`: the file; `box`: empty, a message box
    bool quitting = false;
    DWORD quitBy = 0;
    std::optional<DWORD> blockedSince;  // since when the next line's input has had nowhere to go
    UINT_PTR timer = 0;
};

Script& TheScript() {
    static Script script;
    return script;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

struct Parsed {
    std::string command;
    std::string rest;  // what follows the command
    std::vector<std::string> words;
};

Parsed Parse(const std::string& line) {
    Parsed p;
    const std::string trimmed = Trim(line);
    const auto space = trimmed.find_first_of(" \t");
    p.command = trimmed.substr(0, space);
    p.rest = space == std::string::npos ? std::string() : Trim(trimmed.substr(space));
    std::istringstream in(p.rest);
    for (std::string w; in >> w;) p.words.push_back(w);
    return p;
}

bool ParseNumber(const std::string& word, long& out) {
    char* end = nullptr;
    out = std::strtol(word.c_str(), &end, 10);
    return !word.empty() && end && *end == 0;
}

bool ParsePoint(const Parsed& p, POINT& out) {
    long x = 0, y = 0;
    if (p.words.size() != 2 || !ParseNumber(p.words[0], x) || !ParseNumber(p.words[1], y)) return false;
    out = {static_cast<LONG>(x), static_cast<LONG>(y)};
    return true;
}

std::optional<StylusGesture> GestureOf(const std::string& command) {
    if (command == "tap") return StylusGesture::Tap;
    if (command == "hold") return StylusGesture::Hold;
    if (command == "dtap") return StylusGesture::DoubleTap;
    return std::nullopt;
}

// Ends the process at once, wherever the program is (a message box's loop at a refused start), without
// its destructors: the files that let other processes find its windows go first.
[[noreturn]] void EndNow(int status) {
    RemoveRemoteFiles();
    std::fflush(nullptr);
    std::_Exit(status);
}

[[noreturn]] void Fail(const Script& s, std::size_t lineIndex, const std::string& why) {
    std::fprintf(stderr, "quorvia: script %s, line %zu: %s: \"%s\"\n", s.path.c_str(), lineIndex + 1, why.c_str(),
                 lineIndex < s.lines.size() ? Trim(s.lines[lineIndex]).c_str() : "");
    EndNow(kScriptFailed);
}

std::atomic<int> g_endStatus{0};

[[noreturn]] void Finish() { EndNow(g_endStatus.load()); }

bool IsProgramWindow(HWND hwnd) {
    WCHAR name[32] = {};
    GetClassNameW(hwnd, name, 32);
    const std::u16string_view n(name);
    return IsWindowVisible(hwnd) && n != kNavBarClass && n != kMenuBarClass && n != kPopupMenuClass;
}

// `quit`: the program's windows are asked to close, then the process ends.
void BeginQuit(Script& s) {
    s.quitting = true;
    s.quitBy = GetTickCount() + kQuitGraceMs;
    for (const HWND h : TopLevelWindows())
        if (IsProgramWindow(h)) PostMessageW(h, WM_CLOSE, 0, 0);
}

void WatchQuit(const Script& s) {
    bool anyLeft = false;
    for (const HWND h : TopLevelWindows()) anyLeft = anyLeft || IsProgramWindow(h);
    if (!anyLeft || static_cast<LONG>(GetTickCount() - s.quitBy) >= 0) Finish();
}

// Why a window cannot take input now; empty when it can. (A disabled window under a tap is none.)
std::string WhyWindowTakesNoInput(HWND target, const std::string& input) {
    if (!target || !IsWindow(target)) return "no window takes the " + input;
    HWND top = target;
    while (GetWindowLongW(top, GWL_STYLE) & WS_CHILD) top = GetParent(top);
    if (!IsWindowVisible(target)) return "the window that would take the " + input + " is hidden";
    if (!IsWindowEnabled(target) || !IsWindowEnabled(top))
        return "the window that would take the " + input + " is disabled (a message box or dialog is open over it)";
    return {};
}

// Why the input of a checked line has nowhere to go now; empty when it can be delivered.
std::string WhyUndeliverable(const std::string& line) {
    const Parsed p = Parse(line);
    POINT at{};
    if (GestureOf(p.command) && ParsePoint(p, at))
        return WhyWindowTakesNoInput(StylusTargetAt(at), "tap at " + p.words[0] + " " + p.words[1]);
    if (p.command == "key") return WhyWindowTakesNoInput(DeviceKeyTarget(*KeyFromName(p.words[0])), "key");
    if (p.command == "text") return WhyWindowTakesNoInput(DeviceKeyTarget('A'), "text");
    return {};
}

// Runs one line; false with `why` when it cannot.
bool RunLine(Script& s, const std::string& line, std::string& why) {
    why = CheckScriptLine(line);
    if (!why.empty()) return false;
    const Parsed p = Parse(line);
    if (p.command.empty() || p.command[0] == '#') return true;
    POINT at{};
    long number = 0;
    if (const auto gesture = GestureOf(p.command)) {
        ParsePoint(p, at);
        StylusGestureAt(at, *gesture);
    } else if (p.command == "key") {
        const UINT key = *KeyFromName(p.words[0]);
        DeviceKey(key, true);
        DeviceKey(key, false);
    } else if (p.command == "text") {
        DeviceTypeKeys(platform::FromUtf8(p.rest));
    } else if (p.command == "wait") {
        ParseNumber(p.words[0], number);
        s.waitUntil = GetTickCount() + static_cast<DWORD>(number);
        s.waiting = true;
    } else if (p.command == "settle") {
        s.settlingSince = GetTickCount();
    } else if (p.command == "box" || p.command == "await") {
        s.awaitingSince = GetTickCount();
        s.awaitedFile = p.rest;
    } else if (p.command == "shot") {
        if (!SaveScreenPng(p.rest)) {
            why = "cannot write the screenshot";
            return false;
        }
    } else if (p.command == "rotate") {
        RotateScreen();
    } else if (p.command == "quit") {
        BeginQuit(s);
    }
    return true;
}

bool MessageBoxIsUp() {
    WCHAR name[32] = {};
    for (const HWND h : TopLevelWindows())
        if (IsWindowVisible(h) && GetClassNameW(h, name, 32) > 0 && std::u16string_view(name) == kMessageBoxClass)
            return true;
    return false;
}

// True when the queue holds nothing the line before left to do: no input, paint or timer due.
bool ProgramIsIdle() {
    MSG pending{};
    return !PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE);
}

void RunNextLine(Script& s) {
    if (s.quitting) return WatchQuit(s);
    if (s.waiting) {
        if (static_cast<LONG>(GetTickCount() - s.waitUntil) < 0) return;
        s.waiting = false;
    }
    if (s.settlingSince) {
        if (RunningCreatedThreads() > 0) {
            if (GetTickCount() - *s.settlingSince < kSettleWithinMs) return;
            Fail(s, s.next - 1, "the program's threads had not ended after " + std::to_string(kSettleWithinMs / 1000) + " s");
        }
        s.settlingSince.reset();
    }
    if (s.awaitingSince) {
        std::error_code error;
        if (s.awaitedFile.empty() ? !MessageBoxIsUp() : !std::filesystem::exists(s.awaitedFile, error)) {
            if (GetTickCount() - *s.awaitingSince < kAwaitWithinMs) return;
            Fail(s, s.next - 1,
                 (s.awaitedFile.empty() ? "no message box was shown" : "the file did not appear") + std::string(" within ") +
                     std::to_string(kAwaitWithinMs / 1000) + " s");
        }
        s.awaitingSince.reset();
    }
    if (!ProgramIsIdle()) return;
    if (s.next >= s.lines.size()) return BeginQuit(s);
    const std::size_t index = s.next;
    const std::string& line = s.lines[index];
    std::string why = CheckScriptLine(line);
    if (why.empty()) {
        if (const std::string nowhere = WhyUndeliverable(line); !nowhere.empty()) {
            // Input with nowhere to go waits a while for the program's windows, then the script fails.
            if (!s.blockedSince) s.blockedSince = GetTickCount();
            if (GetTickCount() - *s.blockedSince < kDeliverWithinMs) return;
            Fail(s, index, nowhere);
        }
    }
    s.blockedSince.reset();
    ++s.next;
    if (!RunLine(s, line, why)) Fail(s, index, why);
}

// A line runs only where the program waits for input with nothing left to handle: never inside a
// pump that drops the keys it finds (a closing view), nor in a modal loop before its box or dialog
// is up.
void OnProgramWaits() {
    // The title bar paints before the next line looks at the screen.
    if (!RefreshNavBar()) RunNextLine(TheScript());
}

// The step timer only wakes the thread, so that it comes back to wait (for a `wait` that ends, the
// windows that close after `quit`, a line whose window is not there yet).
void CALLBACK WakeStep(HWND, UINT, UINT_PTR, DWORD) {}

}  // namespace

std::string CheckScriptLine(const std::string& line) {
    const Parsed p = Parse(line);
    if (p.command.empty() || p.command[0] == '#') return {};
    POINT at{};
    long number = 0;
    if (GestureOf(p.command)) return ParsePoint(p, at) ? "" : "needs two whole numbers X Y";
    if (p.command == "key")
        return p.words.size() == 1 && KeyFromName(p.words[0]) ? "" : "needs one key name (UP, ENTER, SOFT1, A, 7...)";
    if (p.command == "text") return p.rest.empty() ? "needs the text to type" : "";
    if (p.command == "wait")
        return p.words.size() == 1 && ParseNumber(p.words[0], number) && number >= 0 ? "" : "needs milliseconds";
    if (p.command == "shot" || p.command == "await") return p.rest.empty() ? "needs a file name" : "";
    if (p.command == "rotate" || p.command == "quit" || p.command == "settle" || p.command == "box")
        return p.words.empty() ? "" : "takes nothing after it";
    return "unknown command";
}

void SetScriptEndStatus(int status) { g_endStatus = status; }

bool StartScriptIfRequested() {
    const char* path = std::getenv("QUORVIA_SCRIPT");
    if (!path || !*path) return false;
    Script& s = TheScript();
    s = Script{};
    s.path = path;
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "quorvia: cannot read the script %s\n", path);
        std::fflush(nullptr);
        std::_Exit(kScriptFailed);
    }
    for (std::string line; std::getline(in, line);) s.lines.push_back(line);
    s.timer = SetTimer(nullptr, 0, kStepMs, WakeStep);
    SetWaitHook(OnProgramWaits);
    return true;
}

}  // namespace platform
