// The rows of a list-style editor's field list as the user meets them: what a row draws, and a tap
// on its value.
#pragma once

#include <string>
#include <vector>

#include "platform/commctrl.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/user.h"

// The texts drawn on the row, brought into view and drawn afresh, in the order drawn.
inline std::vector<std::u16string> DrawnRowTexts(HWND list, int row) {
    platform::testing::DrawRecord record;
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    InvalidateRect(list, nullptr, TRUE);
    platform::testing::PumpUntilIdle();
    RECT box{};
    box.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&box));
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&box), 2);
    std::vector<std::u16string> texts;
    for (const platform::testing::DrawnText& text : record.ScreenTexts()) {
        RECT overlap{};
        if (!text.text.empty() && IntersectRect(&overlap, &text.rect, &box)) texts.push_back(text.text);
    }
    return texts;
}

// The same joined by "|".
inline std::u16string DrawnOnRow(HWND list, int row) {
    std::u16string shown;
    for (const std::u16string& text : DrawnRowTexts(list, row)) shown += (shown.empty() ? u"" : u"|") + text;
    return shown;
}

// A tap on the value of the row (the right half of the row), as the user taps it on the screen.
inline void TapRowValue(HWND list, int row) {
    RECT box{};
    box.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&box));
    POINT value{box.right - (box.right - box.left) / 6, (box.top + box.bottom) / 2};
    ClientToScreen(list, &value);
    platform::testing::Tap(value.x, value.y);
}
