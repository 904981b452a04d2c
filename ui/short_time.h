// Time fields show the device's short time: its time format without the seconds, whatever the
// field's width or the screen's turn.
#pragma once

#include "platform/types.h"

// Sets a time picker's format to the device's short time.
void ShowShortTime(HWND picker);
