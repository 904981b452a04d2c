// What the week, timeline and day-list painters share: the theme words they read, the view fonts,
// text measuring, and the toolkit's scoped drawing objects.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi.h"
#include "platform/types.h"
#include "ui/gdi_scope.h"
#include "ui/memory_canvas.h"
#include "ui/text_wrap.h"
#include "ui/theme_colors.h"

// Theme record words read by the calendar painters beside the toolkit's (ui/theme_colors.h).
enum ThemeWordId : int {
    kThemeTitleSecondaryWord = 5,
    kThemeDefaultBarItem = 6,
    kThemeWeekend = 14,
    kThemeTodayHighlight = 15,
    kThemeGridPen = 20,
    kThemeGridBrush = 21,
    kThemeWeekendNumber = 24,
    kThemeWeekdayNumber = 25,
    kThemeBarWorkDay = 30,
    kThemeBarBorder = 32,
    kThemeBigPreviewText = 40,
};

bool BigPreviewText();

// The five view fonts of the main window.
HFONT TextFont();
HFONT BoldTextFont();
HFONT ViewFont();
HFONT SmallViewFont();
HFONT TinyViewFont();
// The font of day boxes and day lists: the small one on landscape QVGA unless "Big Preview Text".
HFONT DayBoxFont();

void TextOutClipped(HDC dc, int x, int y, const RECT& clip, std::u16string_view text);
void TextOutPlain(HDC dc, int x, int y, std::u16string_view text);
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
void SolidLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour);
bool IsQvgaLandscape();
