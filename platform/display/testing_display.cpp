// The test API of the device screen; see platform/testing_display.h.
#include "platform/testing_display.h"

#include "display/desktop_window.h"
#include "display/display_session.h"
#include "display/device_input.h"
#include "display/drawn_message_box.h"
#include "display/screen_pixels.h"
#include "gdi/screen.h"
#include "platform/display.h"
#include "platform/testing_user.h"
#include "shell/menu_bar.h"
#include "shell/menu_tracking.h"
#include "shell/nav_bar.h"
#include "user/system_metrics.h"
#include "user/window_table.h"

namespace platform::testing {
namespace {

// Caps the rounds of PumpUntilIdle, so that a window that keeps posting to itself cannot hang a
// test: after 1000 rounds the pump returns with what it handled so far.
constexpr int kMostPumpRounds = 1000;
}  // namespace

// The screen opens before the message-box choice is set, and a final pump handles what opening
// posted, so the test starts on an idle, painted screen.
TestScreen::TestScreen(bool drawnBoxes) {
    OpenDeviceScreen();
    UseDrawnMessageBoxes(drawnBoxes);
    PumpUntilIdle();
}

// Actions queued with ActInsideMessageBox are dropped before the display stops, and the last pump
// handles what stopping posted.
TestScreen::~TestScreen() {
    DropBoxActions();
    StopDisplay();
    PumpUntilIdle();
}

void Tap(int x, int y) { StylusGestureAt({x, y}, StylusGesture::Tap); }

void Hold(int x, int y) { StylusGestureAt({x, y}, StylusGesture::Hold); }

void DoubleTap(int x, int y) { StylusGestureAt({x, y}, StylusGesture::DoubleTap); }

void Drag(int fromX, int fromY, int toX, int toY) { StylusDragBetween({fromX, fromY}, {toX, toY}); }

// One full press: key down, then key up.
void Key(UINT key) {
    DeviceKey(key, true);
    DeviceKey(key, false);
}

// An unknown name sends nothing and returns false.
bool Key(std::string_view name) {
    const auto key = KeyFromName(name);
    if (key) Key(*key);
    return key.has_value();
}

void Text(std::u16string_view text) { DeviceText(text); }

// Pumps in rounds until one round handles nothing, and returns the sum over all rounds: rounds
// handling 3, 1 and 0 messages return 4. The nav bar is refreshed first, so what that posts is
// pumped too.
int PumpUntilIdle() {
    RefreshNavBar();
    int total = 0;
    for (int round = 0; round < kMostPumpRounds; ++round) {
        const int handled = PumpMessages();
        total += handled;
        if (handled == 0) break;
    }
    return total;
}

COLORREF ReadScreenPixel(int x, int y) { return ScreenPixelAt(x, y); }

bool SaveScreenshot(const std::filesystem::path& file) { return SaveScreenPng(file); }

void Rotate() { RotateScreen(); }

std::u16string NavBarTitle() { return platform::NavBarTitle(); }

HWND ShownSoftKeyBar() { return ShownMenuBar(); }

// Empty when no soft-key bar is shown or its view cannot be read.
std::vector<std::u16string> SoftKeyTexts() {
    std::vector<std::u16string> texts;
    if (const auto view = ViewOfBar(ShownMenuBar()))
        for (const SoftKeyButton& b : view->buttons) texts.push_back(b.text);
    return texts;
}

std::vector<std::u16string> OpenMenuTexts() { return platform::OpenMenuTexts(); }

// The first top-level window that reads as a message box; null when there is none.
HWND ShownMessageBox() {
    for (const HWND h : TopLevelWindows()) {
        MessageBoxView view;
        if (ViewOfMessageBox(h, view)) return h;
    }
    return nullptr;
}

void ActInsideMessageBox(std::function<void()> action) { QueueBoxAction(std::move(action)); }

bool TapDesktopWindow(int x, int y, bool shift) { return PushDesktopTap(x, y, shift); }

bool KeyDesktopWindow(const char* name) { return PushDesktopKey(name); }

bool TypeDesktopWindow(const char* name, const char* text, bool shift) { return PushDesktopTyping(name, text, shift); }

long DesktopWindowPresents() { return DesktopPresents(); }

void WatchDesktopWindowPictures(std::vector<POINT> points) { WatchDesktopPresents(std::move(points)); }

std::vector<std::vector<COLORREF>> DesktopWindowPicturesShown() { return WatchedDesktopPresents(); }

bool DesktopWindowHoldsScreen() { return gdi::ScreenPlacement() != nullptr; }

bool TypeOnDesktopKeys(const char* name, const char* text, bool shift) { return HandDesktopTyping(name, text, shift); }

}  // namespace platform::testing
