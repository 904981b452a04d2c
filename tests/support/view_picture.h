// The picture a view shows between the title bar and the soft keys, and where two of them differ.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/frame_state.h"
#include "platform/process.h"
#include "platform/testing_display.h"
#include "platform/user.h"
#include "tests/support/png_pixels.h"

namespace testsupport {

// The picture the view shows between the title bar and the soft keys.
struct Picture {
    RECT area{};
    std::vector<COLORREF> pixels;
};

inline Picture ViewPicture() {
    Picture p;
    GetClientRect(g_Frame.mainWnd, &p.area);
    MapWindowPoints(g_Frame.mainWnd, nullptr, reinterpret_cast<POINT*>(&p.area), 2);
    RECT bar{};
    if (const HWND keys = platform::testing::ShownSoftKeyBar(); keys && GetWindowRect(keys, &bar))
        p.area.bottom = std::min(p.area.bottom, bar.top);
    // The screen read at once: pixel by pixel it takes long. A name of this program's own: test
    // programs that run side by side would read each other's pictures.
    const std::string file =
        std::string(QV_TEST_OUTPUT_DIR) + "/view_picture-" + std::to_string(GetCurrentProcessId()) + ".png";
    EXPECT_TRUE(platform::testing::SaveScreenshot(file));
    const PngPicture screen = ReadPng(file);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    for (int y = p.area.top; y < p.area.bottom; ++y)
        for (int x = p.area.left; x < p.area.right; ++x) p.pixels.push_back(screen.At(x, y));
    return p;
}

// Where two pictures differ: how many pixels, and the box around them.
inline std::string Difference(const Picture& before, const Picture& after) {
    if (before.pixels.size() != after.pixels.size()) return "the view changed its size";
    const int width = before.area.right - before.area.left;
    int count = 0;
    RECT box{1 << 20, 1 << 20, -1, -1};
    for (std::size_t i = 0; i < before.pixels.size(); ++i) {
        if (before.pixels[i] == after.pixels[i]) continue;
        ++count;
        const int x = before.area.left + static_cast<int>(i) % width;
        const int y = before.area.top + static_cast<int>(i) / width;
        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
                   std::max<LONG>(box.bottom, y)};
    }
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ in " + std::to_string(box.left) + "," + std::to_string(box.top) +
           "-" + std::to_string(box.right) + "," + std::to_string(box.bottom);
}

}  // namespace testsupport
