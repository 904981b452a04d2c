// The program's main function: the switches, the single instance, the controls, the main window
// and the message loop.
#pragma once

#include "platform/types.h"

// 0 when the program ends early (a second start, no window), 1 when the device folder cannot hold its
// files (read-only, full; said) or one of its databases cannot be read (said, also when met while it
// runs), else the code of the last message (the code given to PostQuitMessage).
int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR cmdLine, int show);

// Says once, on standard error and in a message box, the databases found damaged and kept aside
// since it last said so (by this process or another), with what was copied of them into new ones:
// the user otherwise meets missing items or settings without a word. At the start, and again when
// the start view's items and then all items have been read (which may find the damage).
void SayKeptAside();

// A database of the device that could not be read while the program ran (the disk failing under
// it): what was read of it may be wrong, and a save made from that could lose what the file holds.
// Said once as at the start, and the program ends with 1 as it does then: its window is left as it
// is, and nothing of it is saved on the way out.
void EndOnUnreadableFile();

// A database could not be read (noted on any thread): the run has failed however it ends, also when
// an input script's `quit` ends it before the failure is said.
void MarkRunFailed();
