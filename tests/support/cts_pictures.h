// Waiting for the contact pictures the program's windows drew: their decode thread hands each over
// by a message, so a test pumps until none is left, then until what that drew is drawn.
#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "lists/cts_picture.h"
#include "platform/testing_display.h"
#include "platform/testing_user.h"

namespace testsupport {

inline void WaitForCtsPictures() {
    EXPECT_TRUE(platform::testing::PumpUntil([] { return !CtsPicturesDecoding(); }, std::chrono::seconds(60)));
    platform::testing::PumpUntilIdle();
}

}  // namespace testsupport
