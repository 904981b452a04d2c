// The contact list's owner-drawn rows: each drawn off screen, the contact rows by the row painter of
// the list, and the rows that are no contact (group bands, separators and the empty-list texts).
#include <algorithm>

#include "core/app_settings.h"
#include "core/cat_filter.h"
#include "core/cat_record.h"
#include "core/cts_loading.h"
#include "core/cts_order.h"
#include "core/res_string.h"
#include "core/screen_class.h"
#include "core/theme_words.h"
#include "lists/cts_grid.h"
#include "lists/cts_list.h"
#include "lists/cts_type_ahead.h"
#include "lists/cts_view.h"
#include "lists/list_colors.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "resources/resource.h"
#include "ui/draw_prims.h"
#include "ui/gdi_scope.h"
#include "ui/outline_list.h"
#include "ui/theme_pictures.h"
#include "ui/themed_bars.h"

namespace {

// Offsets of the message rows' text. Only the no-letter-match row switches to the VGA pair; the
// other message rows keep the plain pair on every screen.
constexpr int kTextX = 12;
constexpr int kTextY = 3;
constexpr int kVgaTextX = 18;
constexpr int kVgaTextY = 8;
constexpr int kHeaderX = 10;
constexpr int kHeaderY = 3;
// Header bars start lower when g_Settings.photo is set.
constexpr int kHeaderYPhoto = 15;
// The filter-on message is drawn at most at this size: a font size of 20 draws it at 15, and a
// size of 12 stays 12.
constexpr LONG kFilterFontCap = 15;
constexpr int kLineInset = 3;

// One line of bold text in the list's text colour, on a transparent background. The font lives
// only for this call, and the SelectScope is declared after it, so the scope ends before the font
// is destroyed.
void DrawRowText(HDC dc, int x, int y, const std::u16string& text, LONG fontSize) {
    LOGFONTW logFont{};
    InitLogFont(logFont, fontSize, true, false);
    OwnedFont font(CreateFontIndirectW(&logFont));
    SelectScope select(dc, font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ListColor(kListText));
    ReadableTextOut(dc, x, y, text);
}

// An active category filter is checked before the sort mode, so a filtered recent list also shows
// the filter-on text.
void DrawNothingRow(HDC dc) {
    if (GetViewCatFilter()) {
        DrawRowText(dc, kTextX, kTextY, LoadResString(IDS_NO_CONTACTS_FILTER_ON),
                    std::min(g_Settings.fontSize, kFilterFontCap));
        return;
    }
    // Only the recent mode has its own empty text; every other sort mode shares one.
    const UINT id = g_Settings.contactSort == kCtsModeRecent ? IDS_NO_RECENT_CONTACTS : IDS_NO_CONTACTS_TO_DISPLAY;
    DrawRowText(dc, kTextX, kTextY, LoadResString(id), g_Settings.fontSize);
}

// Shown when the letter type-ahead matches no contact; the typed text is put into the resource
// format string.
void DrawNoLetterRow(HDC dc) {
    const std::u16string typed = CtsTypeAheadText();
    const std::u16string text = platform::FormatW(LoadResString(IDS_NO_CONTACTS_IN_FMT).c_str(), typed.c_str());
    const bool vga = IsVgaScreen() != FALSE;
    DrawRowText(dc, vga ? kVgaTextX : kTextX, vga ? kVgaTextY : kTextY, text, g_Settings.fontSize);
}

void DrawSeparatorRow(HDC dc, const RECT& rect) {
    // The line's y comes from the row's own height, because the row is drawn in a buffer that
    // starts at 0,0: a 20-pixel row gets its line at y 10, inset kLineInset from both sides.
    const int y = (rect.bottom - rect.top) / 2;
    // A theme without the title gradient gets a plain line in the 3D separator colour; any other
    // theme gets a gradient that fades toward the right end.
    if (GetThemeWord(kThemeTitleGradient) == 0) {
        DrawColorLine(dc, kLineInset, y, rect.right - kLineInset, y, ThemeColor(kThemeSeparator3d));
    } else {
        DrawThemeGradient(dc, POINT{kLineInset, y}, POINT{rect.right - kLineInset, y}, false, FadeEnd::Right);
    }
}

void DrawHeaderRow(HDC dc, HWND list, const RECT& rect, const ListRow& row, int index, bool selected) {
    ThemedBarArgs args;
    args.x = kHeaderX;
    args.y = g_Settings.photo != 0 ? kHeaderYPhoto : kHeaderY;
    args.leftText = row.text;
    args.rightEdge = rect.right;
    args.selected = selected;
    // Only the category sort passes the index that FindCatIndex finds for the header's text.
    if (g_Settings.contactSort == kCtsModeCategory) args.categoryIndex = FindCatIndex(row.text);
    DrawThemedBar(dc, list, args);
    // The fold glyphs are drawn only when g_Settings.cList is set and OutlineIsGroupEnd is false
    // for this row.
    if (g_Settings.cList == 0 || OutlineIsGroupEnd(index, g_CtsRows)) return;
    DrawListGroupGlyphs(dc, rect.right, rect.top, row.collapsed == 0, selected);
}

void DrawContactRow(HDC dc, const RECT& rect, LONG oid, bool selected) {
    // Between a change and the next fill the contact may be gone: the row stays empty.
    if (!CtsWithDetails(oid)) return;
    DrawCtsListRow(dc, rect, oid, !selected, !selected);
}

}  // namespace

// Maps the item ID to its row through OutlineGetRowEntry. A negative index or an empty rectangle
// draws nothing.
void PaintCtsView(const DRAWITEMSTRUCT& item) {
    ListRow row;
    const int index = OutlineGetRowEntry(static_cast<int>(item.itemID), row, g_CtsRows);
    if (index < 0) return;
    const int width = item.rcItem.right - item.rcItem.left;
    const int height = item.rcItem.bottom - item.rcItem.top;
    if (width <= 0 || height <= 0) return;
    // The row is built in a bitmap of its own size and copied to the screen in one BitBlt. All
    // drawing inside uses coordinates from 0,0, while FillRowBackground also gets the on-screen
    // rectangle.
    MemoryDC memory(item.hDC);
    OwnedBitmap bitmap(CreateCompatibleBitmap(item.hDC, width, height));
    const HDC dc = memory.Get();
    SelectScope selectBitmap(dc, bitmap.Get());
    const RECT rect{0, 0, width, height};
    FillRowBackground(dc, item.rcItem, width, height);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    switch (row.kind) {
    case kRowNothing: DrawNothingRow(dc); break;
    case kRowNoLetterMatch: DrawNoLetterRow(dc); break;
    case kRowSeparator: DrawSeparatorRow(dc, rect); break;
    case kRowPrivateHidden: DrawRowText(dc, kTextX, kTextY, LoadResString(IDS_PRIVATE_ITEMS_HIDDEN), g_Settings.fontSize); break;
    case kRowHeader: DrawHeaderRow(dc, item.hwndItem, rect, row, index, selected); break;
    case kRowItem: DrawContactRow(dc, rect, row.id, selected); break;
    // Any other kind shows only the background.
    default: break;
    }
    BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, dc, 0, 0, SRCCOPY);
}
