// The desktop window under a virtual X display: it opens, and a tap given to it as desktop events
// reaches the device window under it, and a key pressed on it reaches the focused window. The window
// is drawn in memory: no GL library gets loaded for it, and the screen is drawn straight into its
// image. It shows the screen when a paint has ended, and not while nothing is painted; the first
// picture it shows after a key is the key's whole picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/shell.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "platform/testing_display.h"
#include "platform/testing_user.h"
#include "platform/user.h"

namespace {

constexpr const char* kChildFlag = "QV_DESKTOP_CHILD";
constexpr auto kChildTimeout = std::chrono::seconds(60);
constexpr auto kTapTimeout = std::chrono::seconds(10);

POINT tapped{-1, -1};
WPARAM keyed = 0;
std::vector<WPARAM> keysDown;
std::u16string typed;
bool shiftOnTap = false;  // Shift held in the key state when the last tap came

// The GL libraries this process has loaded (from its memory map): the window is drawn in memory and
// needs none; SDL loads them (Mesa, LLVM) for an accelerated window surface unless told not to.
std::vector<std::string> LoadedGlLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::vector<std::string> found;
    constexpr std::string_view kNames[] = {"libGL", "libEGL", "libLLVM", "_dri.so", "libgallium"};
    for (std::string line; std::getline(maps, line);) {
        const std::string file = line.substr(line.find_last_of(' ') + 1);
        if (std::ranges::any_of(kNames, [&](std::string_view name) { return file.find(name) != std::string::npos; }) &&
            std::ranges::find(found, file) == found.end())
            found.push_back(file);
    }
    return found;
}

LRESULT CALLBACK TapTargetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        tapped = {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        shiftOnTap = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    }
    if (message == WM_KEYDOWN) keyed = wParam;
    if (message == WM_KEYDOWN) keysDown.push_back(wParam);
    if (message == WM_CHAR) typed.push_back(static_cast<char16_t>(wParam));
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(DesktopChild, TapThroughTheDesktopWindowReachesTheWindow) {
    if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs only as the second process of the desktop window test";
    WNDCLASSW wc{};
    wc.lpfnWndProc = TapTargetProc;
    wc.lpszClassName = u"QvDesktopTarget";
    RegisterClassW(&wc);
    platform::StartDisplay();
    ASSERT_TRUE(platform::DisplayIsShown());
    EXPECT_EQ(LoadedGlLibraries(), std::vector<std::string>{});
    const HWND main = CreateWindowExW(0, u"QvDesktopTarget", u"Target", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    platform::testing::PumpUntilIdle();
    ASSERT_TRUE(platform::testing::TapDesktopWindow(30, 60));
    EXPECT_TRUE(platform::testing::PumpUntil([] { return tapped.x >= 0; }, kTapTimeout));
    EXPECT_EQ(tapped.x, 30);
    EXPECT_EQ(tapped.y, 60 - 26);  // below the title bar
    // The period key is the device keyboard's (the task list opens the links on it).
    SetFocus(main);
    ASSERT_TRUE(platform::testing::KeyDesktopWindow("."));
    EXPECT_TRUE(platform::testing::PumpUntil([] { return keyed != 0; }, kTapTimeout));
    EXPECT_EQ(keyed, static_cast<WPARAM>(VK_OEM_PERIOD));

    // The keypad's keys go by the character typed, on any layout: Shift+3 typed '#' and reached the
    // program as '3', so "Press '#' for All." started a search instead. Shift held for another key is
    // the desktop's, and reaches the program only as held; alone it is the device's Shift key.
    struct Typing {
        const char* key;
        const char* text;
        bool shift;
        std::vector<WPARAM> keys;
    };
    const Typing typings[] = {
        {"3", "#", true, {VK_TPOUND}},
        {"8", "*", true, {VK_TSTAR}},
        {"3", "3", false, {'3'}},
        {"1", "!", true, {}},
        {"3", "\"", false, {}},  // a layout whose digits need Shift
        {"#", "#", false, {VK_TPOUND}},  // a layout with a key of its own
        {"a", "A", true, {'A'}},
        {"Left Shift", "", false, {VK_SHIFT}},
    };
    for (const Typing& t : typings) {
        SCOPED_TRACE(std::string(t.key) + " typing " + t.text);
        keysDown.clear();
        typed.clear();
        keyed = 0;
        ASSERT_TRUE(platform::testing::TypeDesktopWindow(t.key, t.text, t.shift));
        // The period key after it marks the end of what it gave.
        ASSERT_TRUE(platform::testing::KeyDesktopWindow("."));
        EXPECT_TRUE(platform::testing::PumpUntil([] { return keyed == VK_OEM_PERIOD; }, kTapTimeout));
        std::vector<WPARAM> keys = t.keys;
        keys.push_back(VK_OEM_PERIOD);
        EXPECT_EQ(keysDown, keys);
        EXPECT_EQ(platform::ToUtf8(typed), std::string(t.text) + ".") << "each character once, as typed";
    }
    // A click with Shift held is a tap with Shift held, and no press of the Shift key.
    keysDown.clear();
    keyed = 0;
    tapped = {-1, -1};
    ASSERT_TRUE(platform::testing::TapDesktopWindow(40, 70, true));
    ASSERT_TRUE(platform::testing::KeyDesktopWindow("."));
    EXPECT_TRUE(platform::testing::PumpUntil([] { return keyed == VK_OEM_PERIOD; }, kTapTimeout));
    EXPECT_EQ(tapped.x, 40);
    EXPECT_TRUE(shiftOnTap);
    EXPECT_EQ(keysDown, std::vector<WPARAM>{VK_OEM_PERIOD});
    DestroyWindow(main);
    platform::StopDisplay();
    EXPECT_FALSE(platform::DisplayIsShown());
}

COLORREF fillColour = RGB(0, 128, 0);

void FillWith(HDC dc, const RECT& r, COLORREF colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A window class of the desktop child's tests, with the title bar's clock standing still: it
// repaints nothing while a test watches.
void RegisterStillClass(const char16_t* name, WNDPROC proc) {
    platform::testing::FreezeClock(SYSTEMTIME{2026, 3, 1, 10, 12, 0, 0, 0});
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

LRESULT CALLBACK FillProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(hwnd, &ps);
    FillWith(dc, ps.rcPaint, fillColour);
    EndPaint(hwnd, &ps);
    return 0;
}

// The window showed the screen on a tick of 33 ms, so every step reached the desktop up to a tick
// after the program had painted it, and the screen was copied thirty times a second for nothing.
TEST(DesktopChild, TheWindowShowsEachPaintWhenItEndsAndNothingBetween) {
    if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs only as the second process of the desktop window test";
    namespace pt = platform::testing;
    RegisterStillClass(u"QvDesktopFill", FillProc);
    const long before = pt::DesktopWindowPresents();
    platform::StartDisplay();
    ASSERT_TRUE(platform::DisplayIsShown());
    const HWND main = CreateWindowExW(0, u"QvDesktopFill", u"Fill", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    pt::PumpUntilIdle();
    EXPECT_TRUE(pt::PumpUntil([&] { return pt::DesktopWindowPresents() > before; }, kTapTimeout));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pt::PumpUntilIdle();
    const long settled = pt::DesktopWindowPresents();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // nine ticks of the old window
    EXPECT_EQ(pt::DesktopWindowPresents(), settled) << "nothing was painted";

    fillColour = RGB(200, 0, 0);
    InvalidateRect(main, nullptr, TRUE);
    UpdateWindow(main);
    EXPECT_TRUE(pt::PumpUntil([&] { return pt::DesktopWindowPresents() > settled; }, kTapTimeout));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(pt::DesktopWindowPresents(), settled + 1) << "one paint is shown once";
    DestroyWindow(main);
    platform::StopDisplay();
    pt::ThawClock();
}

// A key's paint as a view makes it: the part that stays drawn first, then text measured with a DC of
// its own, then what the key changed; the key may change more than one window.
struct KeyPaint {
    COLORREF colour = RGB(0, 0, 200);  // what the windows show; the key changes it
    std::chrono::milliseconds afterMeasuring{0};  // the paint's work between measuring and drawing
    std::vector<HWND> changed;  // the windows the key changes
};
KeyPaint keyPaint;

constexpr int kStayingStrip = 8;

LRESULT CALLBACK KeyPaintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) {
        keyPaint.colour = RGB(200, 100, 0);
        for (const HWND w : keyPaint.changed) InvalidateRect(w, nullptr, FALSE);
        return 0;
    }
    if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(hwnd, &ps);
    RECT r{};
    GetClientRect(hwnd, &r);
    const RECT strip{r.left, r.top, r.right, r.top + kStayingStrip};
    FillWith(dc, strip, RGB(128, 128, 128));
    const HDC measure = GetDC(hwnd);
    SIZE size{};
    GetTextExtentPoint32W(measure, u"Week", 4, &size);
    ReleaseDC(hwnd, measure);
    std::this_thread::sleep_for(keyPaint.afterMeasuring);
    // The main window leaves its lower half to the second window, when there is one.
    FillWith(dc, {r.left, strip.bottom, r.right, GetParent(hwnd) ? r.bottom : r.bottom / 2}, keyPaint.colour);
    EndPaint(hwnd, &ps);
    return 0;
}

// The first picture the window showed after a key was in most steps the one before it: a DC let go
// in the middle of a paint counted as the paint's end, and the screen was shown then; so was a
// key's first window painted while the next still waited for its paint. The finished picture came a
// display frame later. Now the window shows a paint when the DCs that drew it are let go, and a
// key's paints once the program has done all the key asked (or a few frames after one ended, while
// the program works on).
TEST(DesktopChild, TheFirstPictureShownAfterAKeyIsTheKeysWholePicture) {
    if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs only as the second process of the desktop window test";
    namespace pt = platform::testing;
    RegisterStillClass(u"QvDesktopKeyPaint", KeyPaintProc);
    const struct {
        const char* name;
        std::chrono::milliseconds afterMeasuring;  // longer than the window's patience, or short
        bool twoWindows;
    } cases[] = {
        {"a paint that measures in its middle", std::chrono::milliseconds(80), false},
        {"a key that changes two windows", std::chrono::milliseconds(10), true},
    };
    platform::StartDisplay();
    ASSERT_TRUE(platform::DisplayIsShown());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keyPaint = KeyPaint{};
        const HWND main = CreateWindowExW(0, u"QvDesktopKeyPaint", u"Key", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                          CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(main, nullptr);
        RECT r{};
        GetClientRect(main, &r);
        const HWND lower = c.twoWindows ? CreateWindowExW(0, u"QvDesktopKeyPaint", u"", WS_CHILD | WS_VISIBLE, 0,
                                                          r.bottom / 2, r.right, r.bottom / 2, main, nullptr, nullptr,
                                                          nullptr)
                                        : nullptr;
        keyPaint.changed = {main};
        if (lower) keyPaint.changed.push_back(lower);
        SetFocus(main);
        const long before = pt::DesktopWindowPresents();
        pt::PumpUntilIdle();
        EXPECT_TRUE(pt::PumpUntil([&] { return pt::DesktopWindowPresents() > before; }, kTapTimeout));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        pt::PumpUntilIdle();

        // A pixel below the staying strip in each window, in screen coordinates.
        std::vector<POINT> watched;
        for (const HWND w : keyPaint.changed) {
            RECT on{};
            GetWindowRect(w, &on);
            watched.push_back({(on.left + on.right) / 2, on.top + kStayingStrip + 4});
        }
        keyPaint.afterMeasuring = c.afterMeasuring;
        pt::WatchDesktopWindowPictures(watched);
        ASSERT_TRUE(pt::KeyDesktopWindow("Right"));
        const std::vector<COLORREF> keysPicture(watched.size(), RGB(200, 100, 0));
        EXPECT_TRUE(pt::PumpUntil([&] {
            const auto shown = pt::DesktopWindowPicturesShown();
            return !shown.empty() && shown.back() == keysPicture;
        }, kTapTimeout));
        const auto shown = pt::DesktopWindowPicturesShown();
        pt::WatchDesktopWindowPictures({});
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), keysPicture) << "the first picture shown after the key";
        DestroyWindow(main);
        pt::PumpUntilIdle();
    }
    platform::StopDisplay();
    pt::ThawClock();
}

// A paint ends when the last DC that drew is let go; a DC held while the program waits for its
// messages (as across a modal box opened in a paint) must not keep what it drew off the screen.
TEST(DesktopChild, WhatADcStillHeldDrewIsShownOnceTheProgramWaits) {
    if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs only as the second process of the desktop window test";
    namespace pt = platform::testing;
    fillColour = RGB(0, 120, 0);
    RegisterStillClass(u"QvDesktopHeld", FillProc);
    platform::StartDisplay();
    ASSERT_TRUE(platform::DisplayIsShown());
    const HWND main = CreateWindowExW(0, u"QvDesktopHeld", u"Held", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    const long before = pt::DesktopWindowPresents();
    pt::PumpUntilIdle();
    EXPECT_TRUE(pt::PumpUntil([&] { return pt::DesktopWindowPresents() > before; }, kTapTimeout));
    RECT on{};
    GetWindowRect(main, &on);
    const POINT middle{(on.left + on.right) / 2, (on.top + on.bottom) / 2};
    pt::WatchDesktopWindowPictures({middle});

    const HDC held = GetDC(main);
    RECT client{};
    GetClientRect(main, &client);
    FillWith(held, client, RGB(200, 0, 200));
    const std::vector<COLORREF> drawn{RGB(200, 0, 200)};
    EXPECT_TRUE(pt::PumpUntil([&] {
        const auto shown = pt::DesktopWindowPicturesShown();
        return !shown.empty() && shown.back() == drawn;
    }, kTapTimeout)) << "what the held DC drew never reached the window";
    ReleaseDC(main, held);
    pt::WatchDesktopWindowPictures({});
    DestroyWindow(main);
    pt::PumpUntilIdle();
    platform::StopDisplay();
    pt::ThawClock();
}

// The window kept a copy of the screen in its image beside the screen itself: the screen is now
// drawn in the image, and given back whole when the screen is turned (the image is made anew at the
// new size) and when the window closes.
TEST(DesktopChild, TheScreenIsDrawnInTheWindowsImageAndGivenBackWhole) {
    if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs only as the second process of the desktop window test";
    namespace pt = platform::testing;
    RegisterStillClass(u"QvDesktopImage", FillProc);
    platform::StartDisplay();
    ASSERT_TRUE(platform::DisplayIsShown());
    const HWND main = CreateWindowExW(0, u"QvDesktopImage", u"Image", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    RECT r{};
    GetWindowRect(main, &r);
    const POINT inside{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    const auto paint = [&](COLORREF colour) {
        const long before = pt::DesktopWindowPresents();
        fillColour = colour;
        InvalidateRect(main, nullptr, TRUE);
        UpdateWindow(main);
        return pt::PumpUntil([&] { return pt::DesktopWindowPresents() > before && pt::DesktopWindowHoldsScreen(); },
                             kTapTimeout);
    };
    EXPECT_TRUE(paint(RGB(200, 0, 0)));
    EXPECT_EQ(pt::ReadScreenPixel(inside.x, inside.y), RGB(200, 0, 0));

    pt::Rotate();
    pt::PumpUntilIdle();
    EXPECT_TRUE(paint(RGB(0, 0, 200)));
    GetWindowRect(main, &r);
    EXPECT_EQ(pt::ReadScreenPixel((r.left + r.right) / 2, (r.top + r.bottom) / 2), RGB(0, 0, 200));
    pt::Rotate();
    pt::PumpUntilIdle();
    EXPECT_TRUE(paint(RGB(0, 150, 0)));

    platform::StopDisplay();
    EXPECT_FALSE(pt::DesktopWindowHoldsScreen());
    EXPECT_EQ(pt::ReadScreenPixel(inside.x, inside.y), RGB(0, 150, 0)) << "the screen kept its picture";
    fillColour = RGB(90, 90, 90);
    InvalidateRect(main, nullptr, TRUE);
    UpdateWindow(main);
    EXPECT_EQ(pt::ReadScreenPixel(inside.x, inside.y), RGB(90, 90, 90));
    DestroyWindow(main);
    pt::ThawClock();
}

// A window that could not open kept its thread: every later open in the process failed at once, and
// the process ended on a thread never joined.
TEST(DesktopChild, AWindowThatCouldNotOpenIsTriedAgainAtTheNextStart) {
    if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs only as the second process of the desktop window test";
    const std::string display = std::getenv("DISPLAY");
    setenv("DISPLAY", ":65000", 1);  // no server there
    platform::StartDisplay();
    EXPECT_FALSE(platform::DisplayIsShown());
    setenv("DISPLAY", display.c_str(), 1);
    platform::StartDisplay();
    EXPECT_TRUE(platform::DisplayIsShown());
    platform::StopDisplay();
}

TEST(DesktopWindow, TapUnderAVirtualDisplayReachesTheWindow) {
    platform::testing::VirtualDisplay display;
    if (!display.Started()) GTEST_SKIP() << "Xvfb is missing (scripts/setup-deps installs it)";
    // The desktop's own libraries (the X client, D-Bus) keep allocations past their end, which the leak
    // checker would count against the second process.
    platform::testing::ChildProcess child("DesktopChild.*", {{kChildFlag, "1"},
                                                             {"DISPLAY", display.Name()},
                                                             {"QUORVIA_HEADLESS", "0"},
                                                             {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}});
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Wait(kChildTimeout), 0);
}

}  // namespace
