// The device screen's pixels as the display reads them: 0x00RRGGBB values, row by row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/device.h"
#include "platform/types.h"

namespace platform {

// The screen's pixels in place: `stride` bytes from one row to the next.
struct ScreenView {
    int width = 0;
    int height = 0;
    const std::uint32_t* rows = nullptr;
    std::ptrdiff_t stride = 0;
};

// Hands the screen as it is now to `read`, under the lock that keeps it from being made anew; the
// display copies it from there straight into the window, with no copy of its own.
void ReadScreenPixels(const std::function<void(const ScreenView&)>& read);
// Gives the device a profile with another screen size (the screen turned) and makes the screen anew
// at that size, so that no reader sees the profile and the pixels disagree.
void TurnScreenPixels(const DeviceProfile& turned);
COLORREF ScreenPixelAt(int x, int y);
bool SaveScreenPng(const std::filesystem::path& file);

}  // namespace platform
