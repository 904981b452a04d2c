// White as the drawing calls give it back: the colour of a page nothing was drawn on.
#pragma once

#include "platform/types.h"

namespace testsupport {

inline constexpr COLORREF kWhite = 0xFFFFFF;

}  // namespace testsupport
