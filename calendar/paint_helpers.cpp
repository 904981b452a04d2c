// The theme words, view fonts and drawing helpers of the calendar painters.
#include "calendar/paint_helpers.h"

#include "core/screen_class.h"
#include "core/theme_words.h"
#include "ui/draw_prims.h"
#include "ui/main_state.h"

// Any nonzero value of the theme word turns Big Preview Text on.
bool BigPreviewText() { return GetThemeWord(kThemeBigPreviewText) != 0; }

HFONT TextFont() { return g_Main.themeFonts[kFontNormal]; }
HFONT BoldTextFont() { return g_Main.themeFonts[kFontBold]; }
HFONT ViewFont() { return g_Main.themeFonts[kFontList]; }
HFONT SmallViewFont() { return g_Main.themeFonts[kFontSmall]; }
HFONT TinyViewFont() { return g_Main.themeFonts[kFontTiny]; }

bool IsQvgaLandscape() { return IsQvgaScreen() && IsLandscapeScreen(); }

// The small font is chosen only when the screen is both QVGA and landscape and Big Preview Text is
// off; for example, QVGA landscape with theme word 40 at 0 gives SmallViewFont, and every other
// case gives the list font.
HFONT DayBoxFont() { return IsQvgaLandscape() && !BigPreviewText() ? SmallViewFont() : ViewFont(); }

void TextOutClipped(HDC dc, int x, int y, const RECT& clip, std::u16string_view text) {
    ReadableTextOut(dc, x, y, text, &clip);
}

void TextOutPlain(HDC dc, int x, int y, std::u16string_view text) { ReadableTextOut(dc, x, y, text); }

// Each call creates a new brush, which the scope object holds while FillRect uses it.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    const OwnedBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.Get());
}

// Each call creates a one-pixel solid pen; MoveToEx sets the start point for LineTo, which in GDI
// stops short of the end point.
void SolidLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
    const OwnedPen pen(CreatePen(PS_SOLID, 1, colour));
    const SelectScope select(dc, pen.Get());
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}
