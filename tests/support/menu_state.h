// What a menu holds: a command there at all, and greyed.
#pragma once

#include "platform/menus.h"

namespace testsupport {

inline bool HasCommand(HMENU menu, UINT command) {
    return GetMenuState(menu, command, MF_BYCOMMAND) != static_cast<UINT>(-1);
}
inline bool IsGrayed(HMENU menu, UINT command) { return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) != 0; }

}  // namespace testsupport
