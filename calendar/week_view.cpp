// The week view and the day boxes: layout, header, background rules and the item list below.
#include "calendar/week_view.h"

#include <algorithm>
#include <string>

#include "calendar/calendar_state.h"
#include "calendar/day_bars.h"
#include "calendar/day_items.h"
#include "calendar/paint_helpers.h"
#include "core/app_settings.h"
#include "core/date_text.h"
#include "core/frame_state.h"
#include "core/iso_week.h"
#include "core/month_cache.h"
#include "core/screen_class.h"
#include "core/view_id.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/user.h"
#include "ui/item_paint.h"
#include "ui/layout.h"
#include "ui/view_calls.h"

namespace {

// Percent of the client height given to the top box in a seven-day week; the five-day shares below
// are larger.
constexpr int kTopSharePercent = 30;
constexpr int kFiveDayTopShareQvgaLandscape = 38;
constexpr int kFiveDayTopShare = 45;
// Compared with the theme selection colour in FillBoxBackground.
constexpr COLORREF kWhite = 0xFFFFFF;
// A white selection colour would not show the selected box.
constexpr COLORREF kSelFillForWhite = 0xB8CCFF;
// wDayOfWeek values, counted from Sunday as 0.
constexpr int kSunday = 0;
constexpr int kMonday = 1;
constexpr int kSaturday = 6;

// The day's date text by "DATEFORMAT".
struct DateFormatDef {
    const WCHAR* format;
    // True when the day is passed as the first format argument and the month as the second.
    bool dayFirst;
};
// Indexed by the dateFormat setting.
constexpr DateFormatDef kDateFormats[] = {
    {u"%02d/%02d", true},
    {u"%d/%d", false},
    {u"%02d-%02d", false},
    {u"%02d.%02d", true},
};

std::u16string BoxDateText(const DateRec& date) {
    const LONG index = g_Settings.dateFormat;
    // An index outside 0..3 falls back to entry 1; 7 March gives "07/03" with entry 0 and "3/7"
    // with entry 1.
    const DateFormatDef& def = kDateFormats[index >= 0 && index < 4 ? index : 1];
    return def.dayFirst ? platform::FormatW(def.format, date.wDay, date.wMonth)
                        : platform::FormatW(def.format, date.wMonth, date.wDay);
}

// The month view split with its pane at the side, not at the bottom.
bool MonthSidePane() { return ViewId == kViewMonth && g_Settings.splitMonth && !g_Settings.botSplit; }

// With day bars on a 176 screen, sub boxes take short weekday names and the top box the full one;
// VGA and square 320 screens always take the full name; elsewhere the short one only beside the
// month side pane.
bool ShortWeekdayName(bool subBox) {
    if (g_Settings.dayBarWeek && IsSmallScreen176()) return subBox;
    if (IsVgaScreen() || IsSquare320Screen()) return false;
    return MonthSidePane();
}

// Size of the appointment bar in the box header: thickness is its height, drop moves it below
// box.top + 2.
struct DayBar {
    int width;
    int thickness;
    int drop;
};

// Square screens keep the small default bar.
DayBar DayBarSize(const DateRec& date, bool isoLabel, int isoWeek) {
    // On QVGA landscape a Monday box with an ISO label gets a narrower bar: week below 10 gives
    // 22; otherwise 16 when month and day both have two digits, else 18. Monday 12 October, week
    // 41, gives 16.
    if (IsVgaScreen() && !IsSquareScreen()) {
        const bool sidePane = g_Settings.splitMonth && !g_Settings.botSplit;
        const int width = IsLandscapeScreen() ? (sidePane ? 45 : 90) : 80;
        return {width, 11, 4};
    }
    if (IsQvgaLandscape()) {
        int width = 42;
        if (MonthSidePane()) {
            width = 30;
        } else if (isoLabel && date.wDayOfWeek == kMonday) {
            width = isoWeek < 10 ? 22 : (date.wMonth >= 10 && date.wDay >= 10 ? 16 : 18);
        }
        return {width, 6, 1};
    }
    return {25, 5, IsQvgaScreen() && IsPortraitScreen() ? 3 : 4};
}

// A selected box is filled with the selection colour and gets no frame. Otherwise it is filled
// only with backWeekColors on or in a pane, today before weekend before plain, and the grid frame
// is always drawn.
void FillBoxBackground(HDC dc, const RECT& box, const DateRec& date, bool selected, bool pane) {
    if (selected) {
        COLORREF fill = ThemeColor(kThemeSelColor);
        if (fill == kWhite) fill = kSelFillForWhite;
        FillSolid(dc, box, fill);
        return;
    }
    const bool filled = g_Settings.backWeekColors || pane;
    if (filled) {
        COLORREF fill;
        if (IsToday(date.wDay, date.wMonth, date.wYear))
            fill = ThemeColor(kThemeTodayHighlight);
        else if (date.wDayOfWeek == kSunday || date.wDayOfWeek == kSaturday)
            fill = ThemeColor(kThemeWeekend);
        else
            fill = ThemeColor(pane ? kThemeGridBrush : kThemeBackground);
        FillSolid(dc, box, fill);
    }
    DrawFrameRect(dc, box, ThemeColor(kThemeGridPen), Corners::Closed, LineStyle::Solid, 1);
}

// Never true while the datedOnly setting is on.
bool TodayFlag(const DateRec& date) {
    return !g_Settings.datedOnly && IsToday(date.wDay, date.wMonth, date.wYear);
}

// WeekViewStart moved by offset; offset 0 is the top box.
DateRec DayOfWeek(int offset) {
    DateRec date(WeekViewStart.wYear, WeekViewStart.wMonth, WeekViewStart.wDay);
    DateAddSpan(date, DateSpan{offset, 0, 0, 0});
    return date;
}

DateRec SelectedDay() { return DateRec(g_SelectedDate.wYear, g_SelectedDate.wMonth, g_SelectedDate.wDay); }

// Any value other than kTimelinePane selects the selected-day pane's rect.
const RECT& PaneRect(int which) { return which == kTimelinePane ? TimelinePaneRect : SelDayPaneRect; }

void DrawSelectedOutline(HDC dc, const WeekBox& box) {
    const COLORREF colour = ThemeColor(kThemeSelFrameColor);
    if (!box.subBox) {
        DrawFrameRect(dc, box.rect, colour, Corners::Closed, LineStyle::Solid, 1);
        return;
    }
    const RECT& r = box.rect;
    // A sub box gets four lines instead of a frame, the bottom one running one pixel further right
    // than the top.
    SolidLine(dc, r.left, r.top, r.right, r.top, colour);
    SolidLine(dc, r.left, r.bottom, r.right + 1, r.bottom, colour);
    SolidLine(dc, r.left, r.top, r.left, r.bottom, colour);
    SolidLine(dc, r.right, r.top, r.right, r.bottom, colour);
}

bool IsoLabelShown(const DateRec& date, bool subBox) {
    // The top box shows the ISO week whenever the setting is on; sub boxes show it only on
    // Mondays.
    return g_Settings.isoWeek && (!subBox || date.wDayOfWeek == kMonday);
}

}  // namespace

namespace {

std::u16string BoxLabel(const DateRec& date, bool subBox, bool shortName) {
    const bool isoLabel = IsoLabelShown(date, subBox);
    // A QVGA portrait sub box with an ISO label always takes the short name to leave room for the
    // week.
    if (isoLabel && subBox && IsQvgaScreen() && !IsLandscapeScreen()) shortName = true;
    std::u16string label;
    // FormatWeekdayName is given the weekday counted from 1, Sunday as 1.
    FormatWeekdayName(label, date.wDayOfWeek + 1, shortName);
    if (isoLabel)
        label = platform::FormatW(u"%s(W%d)", label.c_str(), IsoWeekNumber(date.wYear, date.wMonth, date.wDay));
    return label;
}

// The header's texts from the left: the weekday, the weather badge (today, when shown) and the date,
// each the text gap apart. A weekday too long for its room takes its short name; a badge with no room
// beside the weekday is left out, and a weekday that fits nowhere is cut short of the date.
struct HeaderPlaces {
    std::u16string label;
    int labelRight;
    int badgeX;  // -1: no badge
};

// Tries, in order: badge with full label, badge with short label, no badge with full label, no
// badge with short label; the first whose right edge fits the room wins. With labelX 4, dateX 100,
// gap 4 and a 20-wide badge, the badge is at 76 and the label must end by 72: an 80-wide label
// fails, a 30-wide short one ends at 34 and fits.
HeaderPlaces PlaceHeader(HDC dc, const DateRec& date, bool subBox, int labelX, int dateX) {
    const int gap = TextGap();
    const int badgeWidth =
        views::WeatherBadgeOn() && IsToday(date.wDay, date.wMonth, date.wYear) ? views::WeatherBadgeWidth(dc) : 0;
    const std::u16string labels[] = {DayBoxLabel(date, subBox), BoxLabel(date, subBox, true)};
    for (const bool badge : {true, false}) {
        if (badge && badgeWidth == 0) continue;
        const int badgeX = badge ? dateX - gap - badgeWidth : -1;
        const int room = (badge ? badgeX : dateX) - gap;
        for (const std::u16string& label : labels) {
            const int right = labelX + TextExtent(dc, label).cx;
            if (right <= room) return {label, right, badgeX};
        }
    }
    // Nothing fits: the short label is clipped at the gap before the date and no badge is drawn.
    return {labels[1], dateX - gap, -1};
}

}  // namespace

std::u16string DayBoxLabel(const DateRec& date, bool subBox) { return BoxLabel(date, subBox, ShortWeekdayName(subBox)); }

// Box 0 is the top box at day offset 0 across the full width; below it two columns of rows, one
// pixel apart, the last row clipped to the bottom. Client height 300 in a seven-day week gives a
// 90-high top box and rows of (300 - 90) / 3 = 70. Offsets run down each column (1, 2, 3 then 4,
// 5, 6) or, with horzWeek, across each row (1, 2 then 3, 4 then 5, 6).
std::vector<WeekBox> WeekViewLayout(const RECT& client) {
    const bool five = g_Settings.fiveDayWeek != 0;
    const int share = !five ? kTopSharePercent : (IsQvgaLandscape() ? kFiveDayTopShareQvgaLandscape : kFiveDayTopShare);
    const LONG l = client.left, t = client.top, r = client.right, b = client.bottom;
    const int h = static_cast<int>(share * 0.01 * (b - t));
    const int rows = five ? 2 : 3;
    const int rh = (b - t - h) / rows;
    const int hw = (r - l) / 2;
    std::vector<WeekBox> boxes;
    boxes.push_back({RECT{l, t, r, t + h}, 0, false});
    for (int column = 0; column < 2; ++column) {
        int y = t + h + 1;
        for (int k = 0; k < rows; ++k, y += rh + 1) {
            const RECT rect = column == 0 ? RECT{l, y, l + hw, std::min<LONG>(y + rh, b)}
                                          : RECT{l + hw + 1, y, l + 2 * hw, std::min<LONG>(y + rh, b)};
            const int offset = g_Settings.horzWeek ? 1 + 2 * k + column : 1 + column * rows + k;
            boxes.push_back({rect, offset, true});
        }
    }
    return boxes;
}

int DrawDayBox(HDC dc, const RECT& box, const DateRec& date, bool subBox, bool today, bool selected, int scroll,
               bool draw, bool pane) {
    const SelectScope font(dc, DayBoxFont());
    if (draw) FillBoxBackground(dc, box, date, selected, pane);

    const std::u16string dateText = BoxDateText(date);
    const SIZE extent = TextExtent(dc, dateText);
    // The item list starts below the header band, whose height is the date text height plus 4.
    const int listTop = box.top + extent.cy + 4;
    if (draw) {
        RECT band{box.left, box.top, box.right + 1, listTop};
        DrawThemedBackground(dc, band, false, false, false, false);
        SetTextColor(dc, ThemeColor(kThemeTitleLightText));
        SetBkMode(dc, TRANSPARENT);
        const bool isoLabel = IsoLabelShown(date, subBox);
        const int isoWeek = isoLabel ? IsoWeekNumber(date.wYear, date.wMonth, date.wDay) : 0;
        const int x = isoLabel && subBox && !IsQvgaScreen() ? box.left + 2 : box.left + 4;

        int dateX;
        if (g_Settings.dayBarWeek) {
            const DayBar bar = DayBarSize(date, isoLabel, isoWeek);
            // With day bars the date moves left of the bar, and the bar sits against the box's
            // right edge.
            dateX = box.right - extent.cx - bar.width - 4;
            const int barX = box.right - bar.width - 1;
            DrawApptBars(dc, 1, barX, box.top + 2 + bar.drop, bar.width - 2, bar.thickness, 0, 0, date.wYear,
                         date.wMonth, date.wDay, 0, 1, bar.thickness, 0, 0);
        } else {
            dateX = box.right - extent.cx - 4;
        }
        TextOutPlain(dc, dateX, box.top + 2, dateText);
        const HeaderPlaces places = PlaceHeader(dc, date, subBox, x, dateX);
        // The label is clipped at the right edge PlaceHeader chose, so it never runs into the
        // badge or the date.
        TextOutClipped(dc, x, box.top + 2, RECT{x, box.top, places.labelRight, listTop}, places.label);
        if (places.badgeX >= 0) views::DrawWeatherBadge(dc, places.badgeX, box.top + 2);
        // The arrow is drawn only when the box is scrolled.
        if (scroll != 0) DrawMoreArrow(dc, box.right - 11, listTop + 3, true);
        SetBkMode(dc, OPAQUE);
    }
    return DrawDayItems(dc, box, date, listTop, scroll, draw, today, false);
}

// Recomputes listTop with the same font and date text as DrawDayBox, so hits line up with drawn
// rows; the main window DC is released before the items are tested.
bool HitTestDayBox(const RECT& box, int x, int y, const DateRec& date, bool, bool today, bool, int scroll, bool,
                   int) {
    HWND window = g_Frame.mainWnd;
    HDC dc = GetDC(window);
    int listTop;
    {
        const SelectScope font(dc, DayBoxFont());
        listTop = box.top + TextExtent(dc, BoxDateText(date)).cy + 4;
    }
    ReleaseDC(window, dc);
    return HitTestDayItems(box, x, y, date, listTop, scroll, today, false);
}

// Everything is drawn into a memory canvas the size of the whole client, then presented at once.
// The result is the selected box's DrawDayItems value, or 0 when the selected date is not in the
// week.
int PaintWeekView(HDC dc, bool draw) {
    RECT client{};
    GetViewClientRect(g_Frame.mainWnd, client);
    RECT whole{};
    GetClientRect(g_Frame.mainWnd, &whole);
    const MemoryCanvas canvas(MemoryCanvas::Area::WholeClient, dc, whole.right, whole.bottom);
    HDC target = draw ? canvas.dc() : dc;
    if (draw) FillSolid(target, whole, ThemeColor(kThemeBackground));
    const DateRec selected = SelectedDay();
    int result = 0;
    for (const WeekBox& box : WeekViewLayout(client)) {
        const DateRec date = DayOfWeek(box.dayOffset);
        const bool isSelected = DateSameDay(date, selected);
        // Only the selected box gets the pane scroll; the others always draw from their first
        // item.
        const int boxResult = DrawDayBox(target, box.rect, date, box.subBox, TodayFlag(date), isSelected,
                                         isSelected ? DayPaneScroll : 0, draw, false);
        if (!isSelected) continue;
        result = boxResult;
        // The outline is drawn after the box so its fill does not cover it.
        if (draw) DrawSelectedOutline(target, box);
    }
    if (draw) canvas.Present(dc);
    return result;
}

bool HitTestWeekView(int x, int y) {
    RECT client{};
    GetViewClientRect(g_Frame.mainWnd, client);
    const DateRec selected = SelectedDay();
    for (const WeekBox& box : WeekViewLayout(client)) {
        // The top box is tested only when the point lies in it; every sub box is handed to
        // HitTestDayBox, and the first true ends the search.
        if (!box.subBox && !PtInRect(&box.rect, POINT{x, y})) continue;
        const DateRec date = DayOfWeek(box.dayOffset);
        const bool isSelected = DateSameDay(date, selected);
        if (HitTestDayBox(box.rect, x, y, date, box.subBox, TodayFlag(date), isSelected,
                          isSelected ? DayPaneScroll : 0, false, 0))
            return true;
    }
    return false;
}

int DrawSelDayPane(HDC dc, bool draw, int which) {
    const DateRec date = SelectedDay();
    // Drawn as an unselected sub box; the pane fill is used for the timeline pane, or for any pane
    // when splitMonth is on.
    const bool pane = which == kTimelinePane || g_Settings.splitMonth;
    return DrawDayBox(dc, PaneRect(which), date, true, TodayFlag(date), false, DayPaneScroll, draw, pane);
}

bool HitTestSelDayPane(int x, int y, int which) {
    const DateRec date = SelectedDay();
    const bool pane = which == kTimelinePane || g_Settings.splitMonth;
    return HitTestDayBox(PaneRect(which), x, y, date, true, TodayFlag(date), false, DayPaneScroll, pane, 0);
}
