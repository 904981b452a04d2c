// What the screen shows inside one control of a form, drawn afresh: the pieces of text that lie on it,
// top to bottom, then left to right.
#pragma once

#include <string>
#include <vector>

#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/user.h"

inline std::vector<platform::testing::DrawnText> DrawnInControl(HWND control) {
    platform::testing::DrawRecord record;
    InvalidateRect(control, nullptr, TRUE);
    platform::testing::PumpUntilIdle();
    RECT box{};
    GetWindowRect(control, &box);
    std::vector<platform::testing::DrawnText> pieces;
    for (const platform::testing::DrawnText& text : record.ScreenTexts()) {
        RECT overlap{};
        if (!text.text.empty() && IntersectRect(&overlap, &text.rect, &box)) pieces.push_back(text);
    }
    return pieces;
}

// How the device draws the text of a date field that holds no date, or of a field that is disabled.
inline constexpr COLORREF kGreyedText = RGB(128, 128, 128);

// The text a control shows, its pieces joined, and whether every piece is greyed.
struct ControlText {
    std::u16string text;
    bool greyed = true;
};
inline ControlText ControlTextDrawn(HWND control) {
    ControlText shown;
    for (const platform::testing::DrawnText& piece : DrawnInControl(control)) {
        shown.text += piece.text;
        shown.greyed = shown.greyed && piece.color == kGreyedText;
    }
    return shown;
}
