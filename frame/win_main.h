// The program's main function: the switches, the single instance, the controls, the main window
// and the message loop.
#pragma once

#include "platform/types.h"

// 0 when the program ends early (a second start, no window), 1 when the device folder cannot hold its
// files (read-only, full; said), else the code of the last message (the code given to PostQuitMessage).
int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR cmdLine, int show);

// Says once, on standard error and in a message box, the databases found damaged and kept aside
// since it last said so (by this process or another), with what was copied of them into new ones:
// the user otherwise meets missing items or settings without a word. At the start, and again when
// the start view's items and then all items have been read (which may find the damage).
void SayKeptAside();
