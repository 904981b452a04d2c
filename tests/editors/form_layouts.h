// The three layouts of the form-style editors (portrait, landscape, landscape compressed) and the
// stylus on the arrows beside their lists.
#pragma once

#include "core/app_settings.h"
#include "platform/device.h"
#include "platform/testing.h"
#include "platform/testing_display.h"
#include "platform/user.h"

struct FormLayout {
    int width, height;
    LONG compress;
};
inline constexpr FormLayout kFormLayouts[] = {{240, 320, 0}, {320, 240, 0}, {320, 240, 1}};

// The screen and setting that choose the layout.
inline void UseFormLayout(platform::testing::TestDevice& device, const FormLayout& layout) {
    platform::DeviceProfile profile = platform::Profile();
    profile.screenWidth = layout.width;
    profile.screenHeight = layout.height;
    device.SetProfile(profile);
    g_Settings.compressDlg = layout.compress;
}

// A tap on the upper (up) or lower arrow of a spin control, and what it leads to handled.
inline void TapArrow(HWND dialog, int spinId, bool up) {
    RECT spin{};
    GetWindowRect(GetDlgItem(dialog, spinId), &spin);
    const int quarter = (spin.bottom - spin.top) / 4;
    platform::testing::Tap((spin.left + spin.right) / 2, up ? spin.top + quarter : spin.bottom - 1 - quarter);
    platform::testing::PumpUntilIdle();
}
