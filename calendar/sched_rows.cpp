// Painting the schedule list's rows: the "no items" row, date headers with their fold glyphs and
// day bars, day-bar rows, birthdays and anniversaries, tasks, and appointments in the one-line and
// two-line formats with the selection look and the colour bar at their left. Nothing is kept
// between paints: each row is read afresh by its OID.
#include "calendar/sched_rows.h"

#include <algorithm>
#include <optional>
#include <string>

#include "calendar/dates_list.h"
#include "calendar/day_bars.h"
#include "calendar/day_list.h"
#include "calendar/item_text.h"
#include "calendar/sched_list.h"
#include "core/anniv_list.h"
#include "core/app_settings.h"
#include "core/appt_readers.h"
#include "core/cat_filter.h"
#include "core/date_text.h"
#include "core/month_cache.h"
#include "core/month_cache_edit.h"
#include "core/res_string.h"
#include "core/screen_class.h"
#include "core/theme.h"
#include "core/theme_record.h"
#include "core/theme_words.h"
#include "core/tsk_loading.h"
#include "core/view_id.h"
#include "lists/task_view.h"
#include "platform/owner_draw.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/draw_prims.h"
#include "ui/gdi_scope.h"
#include "ui/image_lists.h"
#include "ui/item_paint.h"
#include "ui/layout.h"
#include "ui/main_state.h"
#include "ui/outline_list.h"
#include "ui/text_wrap.h"
#include "ui/theme_pictures.h"
#include "ui/themed_bars.h"

namespace {

// Owner-draws each row of the schedule list. DrawSchedItem reads the row's kind from the list
// item's lParam and fetches the matching outline entry from g_SchedRows. It paints into a
// row-sized off-screen bitmap and copies that to the list's DC in one BitBlt. The kind picks the
// painter: the empty-list message, a themed header bar with fold glyphs and day bars, a day-bar
// row, or an anniversary, task or appointment read by its id on every paint. Item rows first pass
// through SelectItemRow, whose return tells the painter the selection is already drawn, so it
// skips its own item box. The word constants below are theme word indexes passed to GetThemeWord.
constexpr int kThemeSelFillWord = 0;
constexpr int kThemeSelFrameWord = 1;
constexpr int kThemeDefaultBarWord = 6;
constexpr int kThemePrimaryTextWord = 8;
constexpr int kThemeItemBorderWord = 11;
constexpr int kThemeLocationTextWord = 12;
constexpr int kThemeNoteTextWord = 13;
constexpr int kThemeSelDashedWord = 39;
// Compared with the kThemeListBackground word: only this value gives the gradient selection in
// DrawRowSelection, and any other value gets a plain frame.
constexpr LONG kListStyleGradient = 4;
// Title-bar style that, on a plain header in the two-line format, makes the bar compact and puts
// it at y 5 instead of 12.
constexpr LONG kTitleBarsThin = 3;
// Treated as "no colour": a white colour-bar colour falls back to the default bar word, and only a
// non-white selection fill turns a selected row alternate.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kColourBarDarken = 50;

// Reinterprets a theme word as a colour; used only with the colour word indexes above.
COLORREF Word(int word) { return static_cast<COLORREF>(GetThemeWord(word)); }

// Only the one-line format takes the one-line branches; every other format value is painted with
// the two-line layout.
bool IsOneLine() { return g_Settings.agendaFmt == kAgendaOneLine; }

// One row height per screen class (tested in this order), by the format and FONTSIZE.
struct RowHeightRule {
    // The first rule whose test passes decides the height, so the table order matters on a screen
    // that passes more than one test.
    BOOL (*isClass)();
    // oneLineBig applies only when oneLineAbove is above zero and FONTSIZE exceeds it, so a zero
    // threshold pins the one-line height to oneLine.
    int oneLine, oneLineBig, oneLineAbove;
    // twoLinesBig applies when FONTSIZE exceeds twoLinesAbove: on QVGA, size 18 gives 46 and size
    // 16 gives 37.
    int twoLines, twoLinesBig, twoLinesAbove;
};
constexpr RowHeightRule kRowHeights[] = {
    {IsQvgaScreen, 26, 26, 0, 37, 46, 16},
    {IsSquare320Screen, 26, 26, 0, 41, 49, 18},
    {IsVgaScreen, 52, 59, 24, 67, 76, 24},
};
// Heights for screens that match no rule in kRowHeights.
constexpr int kOtherOneLine = 20;
constexpr int kOtherTwoLines = 40;

// The time column width with STARTEND on, by screen class; 56 (42 elsewhere) with it off.
constexpr int kTimeColOffQvga = 56;
constexpr int kTimeColOffOther = 42;
constexpr int kTimeColVga = 130;
constexpr int kTimeColOther = 68;

// Day bars of a header row in the two-line format and of a day-bar row.
struct BarPlace {
    // The header places count y up from the row's bottom, while kRowBars's y is taken down from
    // the row's top. barHeight is passed to DrawApptBars alongside height.
    int y, height, barHeight;
};
constexpr BarPlace kHeaderBars{20, 14, 15};  // y counted up from the row's bottom
// Used on QVGA below FONTSIZE 17 and on square 320 screens up to 18; see SmallHeaderBars.
constexpr BarPlace kHeaderBarsSmall{14, 8, 12};
constexpr BarPlace kRowBars{3, 14, 15};
// Bars start 5 pixels in and are 8 pixels narrower than the row, which leaves 3 pixels at the
// right.
constexpr int kBarsX = 5;
constexpr int kBarsWidthCut = 8;

// Height of a line in the DC's current font, measured on a fixed sample so it doesn't depend on a
// row's text; callers select the font first.
int LineHeight(HDC dc) {
    SIZE size{};
    GetTextExtentPoint32W(dc, u"XXX", 3, &size);
    return size.cy;
}

void TextAt(HDC dc, int x, int y, const std::u16string& text) { ReadableTextOut(dc, x, y, text); }

int TextWidth(HDC dc, const std::u16string& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// The normal-weight row font of the time column.
HFONT MakeRowFont() {
    LOGFONTW font{};
    // The height is the smaller of FONTSIZE and the small font height, so time text never grows
    // past the small font. The caller takes the returned font, and both callers wrap it in
    // OwnedFont.
    InitLogFont(font, std::min(g_Settings.fontSize, g_Settings.smallFontHeight), false, false);
    return CreateFontIndirectW(&font);
}

void DrawDayBars(HDC dc, const DateRec& day, int y, int width, const BarPlace& place) {
    std::optional<TodaysMonthScope> month;
    // In the Dates view a TodaysMonthScope built with false lives until the function returns,
    // around the DrawApptBars call; other views draw without it.
    if (ViewId == kViewDates) month.emplace(false);
    DrawApptBars(dc, 1, kBarsX, y, width - kBarsWidthCut, place.height, 0, 0, day.wYear, day.wMonth, day.wDay, 0, 1,
                 place.barHeight, 1, 0);
}

bool SmallHeaderBars() {
    // Worked: QVGA at FONTSIZE 16 and square 320 at 18 get the small bars, while QVGA at 17 gets
    // the full ones.
    return (IsQvgaScreen() && g_Settings.fontSize < 17) || (IsSquare320Screen() && g_Settings.fontSize <= 18);
}

// The fold glyphs of a Dates header that has rows under it.
void DrawFoldGlyphs(HDC dc, int entryIndex, const ListRow& entry, int row, int width, int textY, bool selected) {
    // Fold glyphs appear only in the Dates view, and only with cList set.
    if (ViewId != kViewDates || !g_Settings.cList) return;
    const ListRowArray& rows = g_SchedRows;
    // No glyph when the header is the last row or ends its outline group, or when the next row is
    // another header: such a header has nothing under it to fold.
    if (entryIndex < 0 || entryIndex + 1 >= rows.Size() || OutlineIsGroupEnd(entryIndex, rows)) return;
    const LONG next = rows[entryIndex + 1].kind;
    if (next == kSchedHeader || next == kSchedHeaderBars) return;
    (void)row;
    // Placed as the other lists place them: a fixed 16 pixels from the edge put the twice as wide VGA
    // button past the list's edge, cut before its arrow.
    DrawGroupGlyphsAt(dc, width, textY, entry.collapsed == 0, selected);
}

void DrawHeaderRow(HDC dc, HWND list, int entryIndex, const ListRow& entry, int row, int width, int height,
                   bool selected) {
    ThemedBarArgs bar;
    bar.x = 10;
    bar.y = 4;
    // The bar sits at y 4, except on a plain header in the two-line format: there it is 5 with the
    // thin title-bar style and 12 otherwise. The fold glyphs reuse this y.
    if (entry.kind == kSchedHeader && !IsOneLine()) bar.y = GetThemeWord(kThemeTitleBarStyle) == kTitleBarsThin ? 5 : 12;
    bar.leftText = entry.text;
    bar.rightText = entry.secondText;
    bar.compact = entry.kind == kSchedHeader && !IsOneLine() && GetThemeWord(kThemeTitleBarStyle) == kTitleBarsThin;
    bar.rightEdge = width;
    bar.selected = selected;
    DrawThemedBar(dc, list, bar);
    DrawFoldGlyphs(dc, entryIndex, entry, row, width, bar.y, selected);
    // Only kSchedHeaderBars rows add day bars, placed place.y above the row's bottom. For example,
    // a 46-pixel row with kHeaderBars puts them at y 26.
    if (entry.kind != kSchedHeaderBars) return;
    const BarPlace& place = SmallHeaderBars() ? kHeaderBarsSmall : kHeaderBars;
    DrawDayBars(dc, entry.date, height - place.y, width, BarPlace{0, place.height, place.barHeight});
}

void DrawNothingRow(HDC dc) {
    const SelectScope font(dc, g_Main.themeFonts[kFontBold]);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Word(kThemePrimaryTextWord));
    // The wording depends on whether the view's category filter is on.
    const bool filtered = GetViewCatFilter();
    TextAt(dc, 12, 3,
           filtered ? LoadResString(IDS_NO_ITEMS_FILTER_ON, u"No Items to Display. Filter On.")
                    : LoadResString(IDS_NO_ITEMS_FILTER_OFF, u"No Items to Display."));
}

// The selection step of an item row; the selection-drawn flag the row painter gets.
int SelectItemRow(HDC dc, LONG kind, bool selected, int width, int height, LONG& alternate) {
    // An unselected row keeps its alternate flag and reports nothing drawn, so the painter draws
    // its own item box.
    if (!selected) return 0;
    if (Word(kThemeSelFillWord) != kWhite) alternate = 1;
    const bool inset = ThemeNeedsBarInset(g_Theme);
    RECT frame{};
    // The frame depends on the kind. Anniversaries use the full width. Tasks also use it, but
    // start a pixel down when the theme needs a bar inset. Appointments are inset 2 pixels at each
    // side.
    switch (kind) {
    case kSchedAnniv: frame = RECT{0, 0, width, height - 2}; break;
    case kSchedTask: frame = RECT{0, inset ? 1 : 0, width, height - 2}; break;
    default: frame = RECT{2, 1, width - 2, inset ? height - 2 : height - 1}; break;
    }
    // The second rectangle is the panel, which only the gradient style uses; see DrawRowSelection.
    DrawRowSelection(dc, frame, RECT{2, 1, width - 2, height - 1});
    // Returning 1 tells the painter the selection is already drawn. Anniversaries return it in the
    // one-line format or when there is no inset; other kinds return it only when there is no
    // inset.
    if (kind == kSchedAnniv) return IsOneLine() || !inset ? 1 : 0;
    return inset ? 0 : 1;
}

}  // namespace

// Walks kRowHeights in order and returns the first matching class's height. VGA in one-line format
// at FONTSIZE 26 gives 59, since 26 exceeds 24. One-line QVGA always gives 26, because its
// threshold is 0.
int SchedRowHeight() {
    const LONG size = g_Settings.fontSize;
    for (const RowHeightRule& rule : kRowHeights) {
        if (!rule.isClass()) continue;
        if (IsOneLine()) return size > rule.oneLineAbove && rule.oneLineAbove > 0 ? rule.oneLineBig : rule.oneLine;
        return size > rule.twoLinesAbove ? rule.twoLinesBig : rule.twoLines;
    }
    return IsOneLine() ? kOtherOneLine : kOtherTwoLines;
}

// Every row kind gets the same height, whatever its content.
void MeasureSchedRow(MEASUREITEMSTRUCT& measure) { measure.itemHeight = static_cast<UINT>(SchedRowHeight()); }

namespace {

// Fixed widths by class: QVGA with STARTEND on is 91 at FONTSIZE 18 and 86 at any other size. With
// STARTEND off, the QVGA, square 320 and VGA classes all use the QVGA width.
int TimeColumnByClass() {
    const LONG size = g_Settings.fontSize;
    const bool on = g_Settings.startEnd != 0;
    if (IsQvgaScreen()) return on ? (size == 18 ? 91 : 86) : kTimeColOffQvga;
    if (IsSquare320Screen()) return on ? (size >= 20 ? 96 : 90) : kTimeColOffQvga;
    if (IsVgaScreen()) return on ? kTimeColVga : kTimeColOffQvga;
    return on ? kTimeColOther : kTimeColOffOther;
}

// The widest time the column shows in the row font: a range of two-digit hours with STARTEND, else
// a start alone. Kept for the settings it was measured with; rows ask for it on every paint.
int WidestTimeWidth() {
    struct Measured {
        LONG fontHeight = -1;
        bool hours24 = false;
        bool range = false;
        int width = 0;
    };
    // One cached result, keyed by the three settings that change the text or its font; a
    // fontHeight of -1 makes the first call measure.
    static Measured last;
    const LONG fontHeight = std::min(g_Settings.fontSize, g_Settings.smallFontHeight);
    const bool hours24 = g_Settings.hours24 != 0;
    const bool range = g_Settings.startEnd != 0;
    if (last.fontHeight == fontHeight && last.hours24 == hours24 && last.range == range) return last.width;
    const MemoryDC dc(nullptr);
    // Measured off-screen in the same row font the time painters select, so the width matches the
    // drawn text.
    const OwnedFont font(MakeRowFont());
    const SelectScope select(dc.Get(), font.Get());
    int width = 0;
    // Both 12-hour marks are tried and the wider result is kept. With 24-hour time the mark is
    // empty, so both passes measure "00:00", or "00:00-00:00" with a range.
    for (const char16_t* mark : {u"a", u"p"}) {
        const std::u16string time = std::u16string(u"00:00") + (hours24 ? u"" : mark);
        width = std::max(width, TextWidth(dc.Get(), range ? time + u"-" + time : time));
    }
    last = Measured{fontHeight, hours24, range, width};
    return width;
}

}  // namespace

// Takes the larger of the fixed class width and the measured widest time plus kDayListX and a gap,
// so a large font widens the column instead of overrunning it.
int SchedTimeColWidth() {
    // The column's texts start at most kDayListX in (the drawn agenda's rows).
    return std::max(TimeColumnByClass(), kDayListX + WidestTimeWidth() + TextGap());
}

void DrawRowSelection(HDC dc, const RECT& frame, const RECT& panel) {
    // Any style but gradient gets a plain selection frame on frame. The gradient style ignores
    // frame: it fills panel with gradient lines between the selection frame and fill colours, then
    // outlines the panel. The outline is dashed when that theme word is set and has open corners
    // when the theme bar flag is on.
    if (GetThemeWord(kThemeListBackground) != kListStyleGradient) {
        DrawSelectionFrame(dc, frame, false, false);
        return;
    }
    DrawGradientLines(dc, panel, Word(kThemeSelFrameWord), Word(kThemeSelFillWord));
    const LineStyle line = GetThemeWord(kThemeSelDashedWord) ? LineStyle::Dashed : LineStyle::Solid;
    DrawFrameRect(dc, panel, Word(kThemeSelFrameWord), ThemeBarFlagOn(g_Theme) ? Corners::Open : Corners::Closed,
                  line, 0);
}

// Returns the x advance for the row's text: 0 when the bar is off, 8 for the narrow bar and 15 for
// the wide one. The colour starts as the default bar word. Status colours replace it with the
// busy-status colour, then category colours replace that with the appointment's colour when it has
// categories. A white result reverts to the default.
int DrawCatColorBar(HDC dc, int x, int top, int bottom, const ApptRecord& appt, bool wide) {
    if (!g_Settings.leftColorBar) return 0;
    COLORREF colour = Word(kThemeDefaultBarWord);
    if (g_Settings.statusColors) colour = GetViewColor(appt.busyStatus);
    if (g_Settings.catColors && appt.categories.Size() > 0) colour = appt.colour;
    if (colour == kWhite) colour = Word(kThemeDefaultBarWord);
    const int left = wide ? x + 2 : x;
    // The bar is 5 pixels wide, or 6 and shifted 2 right when wide, and it stops 2 pixels short of
    // top and bottom.
    const RECT bar{left, top + 2, left + (wide ? 6 : 5), bottom - 2};
    OwnedBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &bar, brush.Get());
    // The outline is a darkened shade of the fill, pulled one pixel in at the right and bottom.
    DrawFrameRect(dc, RECT{bar.left, bar.top, bar.right - 1, bar.bottom - 1}, DarkenColor(colour, kColourBarDarken),
                  Corners::Closed, LineStyle::Solid, 0);
    return wide ? 15 : 8;
}

namespace {

// The time part of a multi-day appointment on the row's day: the start on the first day, the
// day-position glyph, the end on the last day. x advances past what was written.
void DrawSpanTime(HDC dc, int& x, int textY, int glyphY, const ApptRecord& appt, const DateRec& day) {
    // Only pos 0 writes the start and only pos 2 writes the end. A negative pos is drawn with
    // glyph 0.
    const int pos = ApptDayPos(appt, day.wYear, day.wMonth, day.wDay);
    const bool hours24 = g_Settings.hours24 != 0;
    std::u16string text;
    if (pos == 0 && g_Settings.startEnd) {
        FormatApptStart(appt, text, hours24, true);
        TextAt(dc, x, textY, text);
        x += TextWidth(dc, text) + 4;
    } else if (!g_Settings.startEnd && pos != 1) {
        x += 8;
    }
    const int glyph = DrawStateGlyph(dc, x, glyphY, std::max(pos, 0), false, appt.busyStatus);
    if (pos == 2 && g_Settings.startEnd) {
        FormatApptEnd(appt, text, hours24, true);
        // The end is placed 4 pixels after the glyph width that DrawStateGlyph returns.
        TextAt(dc, x + glyph + 4, textY, text);
    }
}

void DrawPlainTime(HDC dc, int x, int y, const ApptRecord& appt) {
    std::u16string text;
    // These are the same two texts, range or start alone, that WidestTimeWidth measures for the
    // column.
    if (g_Settings.startEnd) FormatApptTimeRange(appt, text, g_Settings.hours24 != 0);
    else FormatApptStart(appt, text, g_Settings.hours24 != 0, true);
    TextAt(dc, x, y, text);
}

// Wraps DrawItemIcons: with draw false it only measures and returns the icons' width. The done
// flag it sets is discarded.
int ApptIconsWidth(HDC dc, int x, int y, int limit, const ApptRecord& appt, bool draw) {
    bool done = false;
    return DrawItemIcons(dc, x, y, limit, appt, draw, false, false, false, done);
}

}  // namespace

// One-line appointment painter. With draw 0 it returns the row font's line height and paints
// nothing. Otherwise it draws the item box (unless the selection is drawn), the colour bar, the
// time column, the icons at the right and the subject between them. SaveDC and RestoreDC hand the
// caller's DC back unchanged.
int DrawSchedApptOneLine(HDC dc, int left, int top, int right, int bottom, const ApptRecord& appt,
                         const DateRec& rowDate, LONG alternate, int draw, int selectionDrawn) {
    const int saved = SaveDC(dc);
    OwnedFont rowFont(MakeRowFont());
    SelectObject(dc, rowFont.Get());
    const int h = LineHeight(dc);
    if (!draw) {
        RestoreDC(dc, saved);
        return h;
    }
    // The colour bar is inset 2 pixels from top and bottom at FONTSIZE 14, and 4 pixels otherwise.
    const int inset = g_Settings.fontSize == 14 ? 2 : 4;
    if (!selectionDrawn) DrawThemedItemBox(dc, RECT{left, top + 3, right, bottom - 3}, alternate != 0, 0, 0, false, true);
    const int indent = DrawCatColorBar(dc, left + 5, top + inset, bottom - inset, appt, false);
    int x = left + 5 + indent;
    // The subject starts at the time column width plus the colour bar's advance.
    const int subjectX = SchedTimeColWidth() + indent;
    SetBkMode(dc, TRANSPARENT);
    const int mid = (top + bottom) / 2;
    // Text is centred on the row's middle. For example, a 0..26 row with a 14-pixel line puts the
    // time at y 6.
    const int textY = mid - h / 2;
    const bool bigIcons = IsVgaScreen() || IsSquare320Screen() || (IsQvgaScreen() && g_Settings.fontSize != 12);
    SetTextColor(dc, GetApptTextColor(appt, selectionDrawn));
    // The time column is one of three: an all-day icon with "All Day" text under STARTEND, the
    // multi-day span parts, or a plain time.
    if (appt.allDay) {
        x += DrawFourStateIcon(dc, x, bigIcons ? mid - 5 : mid - 3, appt.busyStatus, true,
                               bigIcons ? IconSize::Large : IconSize::Small);
        if (g_Settings.startEnd) TextAt(dc, x, textY, LoadResString(IDS_ALL_DAY, u"All Day"));
    } else if (ApptSpansDays(appt)) {
        DrawSpanTime(dc, x, textY, mid - 7, appt, rowDate);
    } else {
        DrawPlainTime(dc, x, textY, appt);
    }
    // The subject uses the normal theme font, so it is centred with that font's height h2, not the
    // row font's h.
    SelectObject(dc, g_Main.themeFonts[kFontNormal]);
    const int h2 = LineHeight(dc);
    int iconY = mid - GetIconAdvance(bigIcons ? IconSize::Large : IconSize::Small, false) / 2;
    if (IsSmallScreen176()) iconY -= 4;
    // The icons are measured first, then drawn flush right 5 pixels from the edge; the subject is
    // cut with an ellipsis to the room left of them.
    const int w = ApptIconsWidth(dc, 0, iconY, right, appt, false);
    ApptIconsWidth(dc, right - w - 5, iconY, right, appt, true);
    SetTextColor(dc, GetApptBarColor(appt));
    TextAt(dc, subjectX, mid - h2 / 2, FitTextWithEllipsis(dc, appt.subject, right - w - 5 - subjectX));
    RestoreDC(dc, saved);
    return h;
}

// Two-line appointment painter. The time and the location or notes share the second line, near y2.
// The subject sits one normal-font line above them. It returns the row font's line height, and
// with draw 0 it paints nothing.
int DrawSchedApptTwoLine(HDC dc, int left, int top, int right, int bottom, const ApptRecord& appt,
                         const DateRec& rowDate, LONG alternate, int draw, int selectionDrawn) {
    const int saved = SaveDC(dc);
    SelectObject(dc, g_Main.themeFonts[kFontNormal]);
    const int lineHeight = LineHeight(dc);
    OwnedFont rowFont(MakeRowFont());
    SelectObject(dc, rowFont.Get());
    const int rowTextHeight = LineHeight(dc);
    if (!draw) {
        RestoreDC(dc, saved);
        return rowTextHeight;
    }
    const LONG size = g_Settings.fontSize;
    const int inset = size == 14 ? 2 : 3;
    const int t = top + inset;
    if (!selectionDrawn) DrawThemedItemBox(dc, RECT{left, top + 3, right, bottom - 3}, alternate != 0, 0, 0, false, true);
    const int indent = DrawCatColorBar(dc, left + 5, t, bottom - inset, appt, true);
    int x = left + 5 + indent;
    const int locationX = indent + SchedTimeColWidth();
    // d moves the second line down by FONTSIZE: 3 at 20 (and at 22 on QVGA), 2 at 22 elsewhere, 0
    // at 14, and 1 otherwise.
    int d = 1;
    if (size == 20 || (size == 22 && IsQvgaScreen())) d = 3;
    else if (size == 22) d = 2;
    else if (size == 14) d = 0;
    // For example, top 0 at FONTSIZE 16 (inset 3, d 1) with a 14-pixel normal line gives y2 = 18.
    const int y2 = t + d + lineHeight;
    const bool bigIcons = (IsQvgaScreen() && size != 14) || IsVgaScreen();
    // The all-day icon drops 2 pixels below y2 with big icons under FONTSIZE 20, and 4 pixels
    // otherwise.
    const int drop = bigIcons && size < 20 ? 2 : 4;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetApptTextColor(appt, selectionDrawn));
    if (appt.allDay) {
        x += DrawFourStateIcon(dc, x, y2 + drop, appt.busyStatus, true, bigIcons ? IconSize::Large : IconSize::Small);
        if (g_Settings.startEnd) TextAt(dc, x, y2, LoadResString(IDS_ALL_DAY, u"All Day"));
    } else if (ApptSpansDays(appt)) {
        DrawSpanTime(dc, x, y2, y2, appt, rowDate);
    } else {
        DrawPlainTime(dc, x, y2, appt);
    }
    SelectObject(dc, g_Main.themeFonts[kFontNormal]);
    // The location line is raised 1 pixel from y2, or 3 on QVGA at FONTSIZE 20 and up, and is
    // lowered by one again at FONTSIZE 14.
    int locationY = IsQvgaScreen() && size >= 20 ? y2 - 3 : y2 - 1;
    if (size == 14) ++locationY;
    const int subjectY = locationY - lineHeight;
    // The location takes precedence over the notes: notes show only when the location is empty,
    // and they use the note colour instead of the location colour.
    const std::u16string& second = !appt.location.empty() ? appt.location : appt.notes;
    if (!second.empty()) {
        SetTextColor(dc, Word(appt.location.empty() ? kThemeNoteTextWord : kThemeLocationTextWord));
        // One line: the notes' line breaks read as blanks.
        TextAt(dc, locationX, locationY, FitTextWithEllipsis(dc, BreaksToBlanks(second), right - 5 - locationX));
    }
    const int w = ApptIconsWidth(dc, x, subjectY, right, appt, false);
    // The icons are drawn flush right, one pixel lower on QVGA at FONTSIZE 20.
    ApptIconsWidth(dc, right - w - 5, IsQvgaScreen() && size == 20 ? subjectY + 1 : subjectY, right, appt, true);
    SetTextColor(dc, GetApptBarColor(appt));
    // Cut to the room right of the colour bar: the subject starts after the indent, so a width counted
    // from left + 5 would run it under the icons.
    const int subjectX = left + 5 + indent;
    TextAt(dc, subjectX, subjectY, FitTextWithEllipsis(dc, appt.subject, (right - w - 5) - subjectX));
    RestoreDC(dc, saved);
    return rowTextHeight;
}

void DrawSchedItem(const DRAWITEMSTRUCT& item) {
    // Only list-view owner-draw requests are painted. A row with no width or height, or a failed
    // memory DC or bitmap, paints nothing.
    if (item.CtlType != ODT_LISTVIEW) return;
    LVITEMW query{};
    query.mask = LVIF_PARAM;
    query.iItem = static_cast<int>(item.itemID);
    SendMessageW(item.hwndItem, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
    // The item's lParam holds the row kind; the outline entry supplies its id, date, texts and
    // fold state.
    const LONG kind = static_cast<LONG>(query.lParam);
    ListRow entry;
    const int entryIndex = OutlineGetRowEntry(static_cast<int>(item.itemID), entry, g_SchedRows);
    const int width = item.rcItem.right - item.rcItem.left;
    const int height = item.rcItem.bottom - item.rcItem.top;
    if (width <= 0 || height <= 0) return;
    MemoryDC memory(item.hDC);
    OwnedBitmap bitmap(CreateCompatibleBitmap(item.hDC, width, height));
    if (!memory.Get() || !bitmap) return;
    {
        const SelectScope target(memory.Get(), bitmap.Get());
        HDC dc = memory.Get();
        FillRowBackground(dc, item.rcItem, width, height);
        const bool selected = (item.itemState & ODS_SELECTED) != 0;
        // Odd rows start as alternate rows, and SelectItemRow may also make a selected row
        // alternate.
        LONG alternate = item.itemID % 2 == 1 ? 1 : 0;
        switch (kind) {
        case kSchedNothing: DrawNothingRow(dc); break;
        case kSchedHeader:
        case kSchedHeaderBars:
            DrawHeaderRow(dc, item.hwndItem, entryIndex, entry, static_cast<int>(item.itemID), width, height, selected);
            break;
        case kSchedBars: DrawDayBars(dc, entry.date, kRowBars.y, width, kRowBars); break;
        case kSchedAnniv: {
            // Anniversaries are found by the entry's two keys. A missing record leaves the row as
            // plain background.
            const int at = FindRecordByTwoKeys(entry.id, entry.extra);
            if (at < 0) break;
            const int drawn = SelectItemRow(dc, kind, selected, width, height, alternate);
            const RECT row{0, 0, width, height};
            const AnnivEntry anniv = GetAnnivEntryAt(g_AnnivList, at);
            if (IsOneLine()) DrawAnnivRowB(dc, row, anniv, g_SelectedDate.wYear, alternate, 1, drawn, selected);
            else DrawAnnivRowC(dc, row, anniv, g_SelectedDate.wYear, alternate, drawn);
            break;
        }
        case kSchedTask: {
            const LONG at = IdIndexGet(entry.id, g_TskIdIndex);
            // An index outside g_TskList leaves the row blank instead of reading past the list.
            if (at < 0 || at >= g_TskList.Size()) break;
            const TskRecord task = g_TskList[at];
            const int drawn = SelectItemRow(dc, kind, selected, width, height, alternate);
            DrawTskRow(dc, RECT{0, 0, width, height}, task, alternate != 0, drawn != 0, false,
                       g_Settings.agendaFmt == kAgendaTwoLines);
            break;
        }
        case kSchedAppt: {
            ApptRecord appt;
            // The appointment is reloaded by id, together with the entry's start and original
            // values. A failed load leaves the row blank.
            if (!LoadApptByOid(entry.id, appt, entry.start, entry.original)) break;
            const int drawn = SelectItemRow(dc, kind, selected, width, height, alternate);
            if (IsOneLine()) DrawSchedApptOneLine(dc, 0, 0, width, height, appt, entry.date, alternate, 1, drawn);
            else DrawSchedApptTwoLine(dc, 0, 0, width, height, appt, entry.date, alternate, 1, drawn);
            break;
        }
        default: break;
        }
        // The finished row is copied in one step, so the list never shows it half painted.
        BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, dc, 0, 0, SRCCOPY);
    }
}
