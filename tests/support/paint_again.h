// A window and every window in it marked for painting again, so that the next pump draws all they
// show (into a draw record that was cleared first).
#pragma once

#include "platform/user.h"

namespace testsupport {

inline void InvalidateWithChildren(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) InvalidateWithChildren(child);
}

}  // namespace testsupport
