// The desktop window that shows the device screen (SDL2), on a thread of its own: it shows the
// screen once the paints an input caused have finished (or a few refreshes of the display after a
// paint ended, while the program works on) and turns the desktop's mouse and keys into the device's input.
// Ctrl+R asks the user-interface thread to turn the screen.
#pragma once

#include <vector>

#include "platform/types.h"

namespace platform {

// False when no desktop window can be opened (no display); the screen then stays headless.
bool OpenDesktopWindow(HWND navBar);
void CloseDesktopWindow();
bool DesktopWindowIsOpen();
// How many times the window has shown the screen since the process started.
long DesktopPresents();
// For tests: from now on the colours of the screen's pixels at `points` in each picture the window
// shows (none: no longer watched), and those seen so far.
void WatchDesktopPresents(std::vector<POINT> points);
std::vector<std::vector<COLORREF>> WatchedDesktopPresents();

}  // namespace platform

namespace platform {
// For the test API: a stylus tap at window coordinates given to the desktop window as SDL events,
// with Shift held around it when asked; false when no desktop window is open.
bool PushDesktopTap(int x, int y, bool shift);
// A key of the desktop's keyboard pressed and released, by the desktop's name of it (".", "F2").
bool PushDesktopKey(const char* name);
// A key pressed and released with the text it types between (none when empty), as the desktop gives
// them; with Shift held around it when asked.
bool PushDesktopTyping(const char* name, const char* text, bool shift);
// The same events handed straight to the desktop window's mapping on the calling thread, while no
// desktop window is open; false when one is, or the name is not a key's.
bool HandDesktopTyping(const char* name, const char* text, bool shift);
}  // namespace platform
