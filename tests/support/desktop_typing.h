// Text typed on the desktop's keyboard as a person types it, one key at a time: each key pressed, the
// character it types, the key let go, through the platform's own handling of the desktop's keys.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/testing_display.h"

namespace testsupport {

// Letters (capitals with Shift held), digits and spaces; nothing is handled until the caller pumps.
inline void TypeOnDesktop(std::string_view line) {
    for (const char c : line) {
        const bool upper = c >= 'A' && c <= 'Z';
        const bool lower = c >= 'a' && c <= 'z';
        const std::string name = c == ' ' ? "Space" : std::string(1, lower ? static_cast<char>(c - 'a' + 'A') : c);
        ASSERT_TRUE(platform::testing::TypeOnDesktopKeys(name.c_str(), std::string(1, c).c_str(), upper)) << c;
    }
}

}  // namespace testsupport
