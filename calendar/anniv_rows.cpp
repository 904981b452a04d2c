// The birthday and anniversary rows of the schedule list: the one-line row with the kind's icon and
// label in the time column, and the two-line row led by the contact's picture.
#include <algorithm>
#include <string>

#include "calendar/sched_rows.h"
#include "core/anniv_list.h"
#include "core/app_settings.h"
#include "core/res_string.h"
#include "core/screen_class.h"
#include "core/theme.h"
#include "core/theme_words.h"
#include "lists/cts_picture.h"
#include "platform/gdi.h"
#include "resources/resource.h"
#include "ui/draw_prims.h"
#include "ui/gdi_scope.h"
#include "ui/image_lists.h"
#include "ui/layout.h"
#include "ui/main_state.h"
#include "ui/text_wrap.h"
#include "ui/theme_pictures.h"

namespace {

// Indexes passed through Word to GetThemeWord for the colors of the rows.
constexpr int kThemePrimaryTextWord = 8;
constexpr int kThemeAltBackgroundWord = 3;
constexpr int kThemeBackgroundWord = 10;
constexpr int kThemeItemBorderWord = 11;
// Darkening applied to the edge of the non-alternate box in list style 0.
constexpr int kBoxEdgeDarken = 40;
// Left margin of the icon in DrawAnnivRowB, larger on VGA.
constexpr int kIconX = 8;
constexpr int kVgaIconX = 16;
// Extra height of the one-line row on VGA.
constexpr int kVgaRowExtra = 10;
// The Day list's text moves this far right past a photo.
constexpr int kPhotoIndent = 25;

// Reads a theme word and uses it as a color.
COLORREF Word(int word) { return static_cast<COLORREF>(GetThemeWord(word)); }

// Measures the selected font's height, so callers select the font they mean first.
int LineHeight(HDC dc) {
    SIZE size{};
    GetTextExtentPoint32W(dc, u"XXX", 3, &size);
    return size.cy;
}

void TextAt(HDC dc, int x, int y, const std::u16string& text) { ReadableTextOut(dc, x, y, text); }

// Resource strings, with the English word as fallback.
std::u16string KindLabel(const AnnivEntry& entry) {
    return entry.kind == kAnnivBirthday ? LoadResString(IDS_BIRTHDAY, u"Birthday")
                                        : LoadResString(IDS_ANNIVERSARY, u"Anniversary");
}

// The birthday or anniversary status icon; its advance.
int DrawKindIcon(HDC dc, int x, int y, const AnnivEntry& entry) {
    // Returns the icon's advance so the label can follow it.
    const IconSize size = IsVgaScreen() ? IconSize::Large : IconSize::Small;
    return entry.kind == kAnnivBirthday ? DrawStatusIcon2(dc, x, y, size, false) : DrawStatusIcon3(dc, x, y, size, false);
}

// Uses the smaller of the list font size and the small font height. The caller deletes the font
// through OwnedFont.
HFONT MakeTimeFont() {
    LOGFONTW font{};
    InitLogFont(font, std::min(g_Settings.fontSize, g_Settings.smallFontHeight), false, false);
    return CreateFontIndirectW(&font);
}

// 32 on VGA. Otherwise 12 below size 17, else 18: size 16 gives 12.
int PictureSide() {
    if (IsVgaScreen()) return 32;
    return g_Settings.fontSize < 17 ? 12 : 18;
}

// How far the Day list's photo sits below the row's top for the font size.
int PhotoDrop() {
    // Sizes other than 18, 20 and 22 get no drop.
    switch (g_Settings.fontSize) {
    case 18: return 1;
    case 20: return 2;
    case 22: return 3;
    default: return 0;
    }
}

void FillBox(HDC dc, const RECT& box, COLORREF fill, COLORREF edge) {
    // With a background picture the box is not filled, so the picture shows through.
    if (!HasBackPicture()) {
        OwnedBrush brush(CreateSolidBrush(fill));
        FillRect(dc, &box, brush.Get());
    }
    // The frame is drawn in any case, inset by one at the right and bottom so it stays inside the
    // box.
    DrawFrameRect(dc, RECT{box.left, box.top, box.right - 1, box.bottom - 1}, edge, Corners::Closed, LineStyle::Solid,
                  0);
}

}  // namespace

// QVGA with font size 18 gives 38. Screens matched by no test also get 38.
int GetSchedAnnivRowHeight() {
    const LONG size = g_Settings.fontSize;
    if (IsQvgaScreen()) return size < 17 ? 30 : 38;
    if (IsSquare320Screen()) return size < 19 ? 34 : 42;
    if (IsVgaScreen()) return size < 25 ? 46 : 52;
    return 38;
}

// The row's height is the normal font's line height, plus 10 on VGA. A call with draw 0 returns
// that height without painting.
int DrawAnnivRow(HDC dc, HWND window, int x, int y, const AnnivEntry& entry, int shownYear, LONG alternate, int draw,
                 int noBox, bool selected) {
    const int saved = SaveDC(dc);
    SelectObject(dc, g_Main.themeFonts[kFontNormal]);
    const int height = LineHeight(dc) + (IsVgaScreen() ? kVgaRowExtra : 0);
    if (!draw) {
        RestoreDC(dc, saved);
        return height;
    }
    RECT client{};
    GetViewClientRect(window, client);
    const int column = SchedTimeColWidth();
    // The text keeps 7 pixels clear of the client's right edge.
    int width = client.right - column - 7;
    if (!noBox) DrawThemedItemBox(dc, RECT{client.left, y, client.right, y + height}, alternate != 0, selected, 0, false, true);
    SetBkMode(dc, TRANSPARENT);
    OwnedFont timeFont(MakeTimeFont());
    SelectObject(dc, timeFont.Get());
    SetTextColor(dc, GetGreyForBackground(noBox != 0));
    const bool qvga = IsQvgaScreen();
    // On QVGA, when the font is larger than the small font, the icon and label drop 2 pixels.
    const int drop = qvga && g_Settings.fontSize > g_Settings.smallFontHeight ? 2 : 0;
    const int advance = DrawKindIcon(dc, x, y + (qvga ? 1 : 3) + drop, entry);
    // The kind's label shows only with the startEnd setting.
    if (g_Settings.startEnd) TextAt(dc, x + advance + 2, y + drop, KindLabel(entry));
    SelectObject(dc, g_Main.themeFonts[kFontNormal]);
    SetTextColor(dc, Word(kThemePrimaryTextWord));
    int textX = column;
    if (qvga) {
        // The photo only where the contact has one of its own.
        if (HBITMAP photo = DrawCtsPicture(dc, column + 3, y, entry.contactOid, false, PictureSide(), nullptr, true)) {
            DrawPictureFramed(dc, column + 3, y + PhotoDrop(), photo, PictureSide());
            DeleteObject(photo);
            textX += kPhotoIndent;
            width -= kPhotoIndent + 1;
        }
    }
    // The text is cut to the width left with an ellipsis.
    TextAt(dc, textX, y, FitTextWithEllipsis(dc, FormatAnnivAgeText(entry, shownYear), width));
    RestoreDC(dc, saved);
    return height;
}

void DrawAnnivRowB(HDC dc, const RECT& row, const AnnivEntry& entry, int shownYear, LONG alternate, int draw,
                   int noBox, bool selected) {
    // Draws nothing in a measuring pass and returns no height.
    if (!draw) return;
    const int saved = SaveDC(dc);
    if (!noBox) {
        DrawThemedItemBox(dc, RECT{row.left + 2, row.top + 2, row.right - 2, row.bottom}, alternate != 0, 0, 0, false,
                          true);
    }
    SetBkMode(dc, TRANSPARENT);
    OwnedFont timeFont(MakeTimeFont());
    SelectObject(dc, timeFont.Get());
    const int lineHeight = LineHeight(dc);
    // Centers one line vertically: a row 40 high with a 14-pixel line gives y = top + 13.
    const int y = row.top + (row.bottom - row.top) / 2 - lineHeight / 2;
    const int iconX = row.left + (IsVgaScreen() ? kVgaIconX : kIconX);
    const int advance = DrawKindIcon(dc, iconX, y + 1, entry);
    SetTextColor(dc, GetGreyForBackground(selected));
    if (g_Settings.startEnd) TextAt(dc, iconX + advance + 2, y, KindLabel(entry));
    SelectObject(dc, g_Main.themeFonts[kFontNormal]);
    SetTextColor(dc, Word(kThemePrimaryTextWord));
    const int column = row.left + SchedTimeColWidth();
    int textX = column;
    int width = row.right - column - 7;
    // Every screen but the 176 class gets the picture, centered on the text line.
    if (!IsSmallScreen176()) {
        const int side = PictureSide();
        DrawCtsPicture(dc, column + 3, y + (lineHeight - side) / 2, entry.contactOid, false, side, nullptr, false);
        textX = column + side + 7;
        width -= side + 8;
    }
    TextAt(dc, textX, y, FitTextWithEllipsis(dc, FormatAnnivAgeText(entry, shownYear), width));
    RestoreDC(dc, saved);
}

// The bold age text is centered in the upper half and the icon with its label in the lower half.
// For a row 60 high with 14-pixel lines, the first line sits at top + 8.
void DrawAnnivRowC(HDC dc, const RECT& row, const AnnivEntry& entry, int shownYear, LONG alternate, int noBox) {
    const int saved = SaveDC(dc);
    SelectObject(dc, g_Main.themeFonts[kFontBold]);
    const int lineHeight = LineHeight(dc);
    const LONG style = GetThemeWord(kThemeListBackground);
    const RECT box{row.left + 2, row.top + 1, row.right - 2, row.bottom};
    // The list style picks the box: styles 0 and 1 fill and frame it, 2 and 5 draw a bottom line,
    // 4 draws gradient lines, and any other style draws no box.
    if (!noBox && style == 0) {
        if (!alternate) FillBox(dc, box, Word(kThemeAltBackgroundWord), DarkenColor(Word(kThemeAltBackgroundWord), kBoxEdgeDarken));
        else FillBox(dc, box, Word(kThemeBackgroundWord), Word(kThemeItemBorderWord));
    } else if (!noBox && style == 1) {
        FillBox(dc, box, Word(kThemeBackgroundWord), Word(kThemeItemBorderWord));
    } else if (!noBox && style == 2) {
        DrawFrameRect(dc, RECT{row.left + 12, row.bottom - 1, row.right - 12, row.bottom - 1}, Word(kThemeItemBorderWord),
                      Corners::Open, LineStyle::Dashed, 0);
    } else if (!noBox && style == 5) {
        DrawColorLine(dc, row.left, row.bottom - 1, row.right, row.bottom - 1, Word(kThemeItemBorderWord));
    } else if (!noBox && style == 4) {
        DrawGradientLines(dc, box, Word(kThemeItemBorderWord), Word(kThemeBackgroundWord));
    }
    // The picture's side equals the row height of GetSchedAnnivRowHeight.
    const int side = GetSchedAnnivRowHeight();
    DrawCtsPicture(dc, row.left + 6, row.top + 3, entry.contactOid, false, side, nullptr, false);
    const int column = row.left + 6 + side + 10;
    const int height = row.bottom - row.top;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Word(kThemePrimaryTextWord));
    TextAt(dc, column, row.top + height / 4 - lineHeight / 2, FitTextWithEllipsis(dc, FormatAnnivAgeText(entry, shownYear), row.right - column));
    SelectObject(dc, g_Main.themeFonts[kFontNormal]);
    // The second line is measured in the normal font just selected.
    const int secondY = row.top + 3 * height / 4 - LineHeight(dc) / 2;
    // On these screens and sizes the icon drops 4 pixels instead of 2.
    const bool bigDrop = IsSmallScreen176() || IsVgaScreen() || (IsQvgaScreen() && g_Settings.fontSize > 16) ||
                         (IsSquare320Screen() && g_Settings.fontSize > 18);
    const int advance = DrawKindIcon(dc, column, secondY + (bigDrop ? 4 : 2), entry);
    TextAt(dc, column + advance + 2, secondY, KindLabel(entry));
    RestoreDC(dc, saved);
}
