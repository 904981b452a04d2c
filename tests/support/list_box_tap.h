// A stylus tap on the middle of a list box's row, as the user taps it on the screen.
#pragma once

#include "platform/controls.h"
#include "platform/testing_display.h"
#include "platform/user.h"

namespace testsupport {

inline void TapListBoxRow(HWND list, int row) {
    RECT r{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &middle);
    platform::testing::Tap(middle.x, middle.y);
    platform::testing::PumpUntilIdle();
}

}  // namespace testsupport
