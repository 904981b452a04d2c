// The device screen: the shell's title bar at the top, the work area where the program's windows
// live, the soft-key bar at the bottom. With a display (and QUORVIA_HEADLESS unset) a desktop window
// shows the screen and takes the stylus and the device's keys; without one the screen is kept in
// memory only. QUORVIA_SCRIPT=FILE runs an input script (see StartDisplay).
#pragma once

#include "platform/types.h"

namespace platform {

// Called once by the program on its user-interface thread before it makes its windows: lays the
// screen out, makes the title bar and, with a display, opens the desktop window. When QUORVIA_SCRIPT
// names a file, the script's lines then run on this thread whenever it waits for input with its queue
// idle (in its message loop, or in a message box, dialog or menu that is up):
//   tap X Y | hold X Y | key NAME | text WORDS | wait MS | settle | box | await FILE | shot FILE.png |
//   rotate | quit
// `settle` waits until every thread the program made (CreateThread: its start's load) has ended;
// `box` until a message box is up (one a start's load shows once it has read); `await` until the
// file exists (made by another process the script keeps pace with).
// A key NAME is UP, DOWN, LEFT, RIGHT, ENTER, SOFT1, SOFT2, BACK, TALK, END, STAR, HASH, SPACE,
// BACKSPACE, DELETE, TAB, a digit or a letter; `text` presses the keys that give its characters.
// The process exits with 0 after `quit` or the last line (or with the status the program set for
// its end, SetScriptEndStatus), and with 2 after a line it cannot run or whose input no window takes
// for a while, naming the line.
// False, after saying on standard error how to run the program, when no one could see or drive the
// screen: no display (or none that opens), no script and no headless setting.
bool StartDisplay();
// The status the process ends with when a script's `quit` or last line ends it: a program that is
// ending for a failure (a box that says it cannot start or go on) sets its own, which the script's end
// keeps. 0 until set.
void SetScriptEndStatus(int status);
// Closes the desktop window and the title bar and gives the screen back its default layout.
void StopDisplay();
// True while a desktop window shows the screen.
bool DisplayIsShown();

// Turns the screen by a quarter: width and height swap, the shell's bars move, and the top-level
// windows get their new size (WM_SIZE) and WM_SETTINGCHANGE. Called on the user-interface thread.
void RotateScreen();

}  // namespace platform
