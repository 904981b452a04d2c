// The timeline week view: its metrics per screen, the switch to it, the week grid with one time
// bar per day, the work-hours band and the marks at the foot of each column.
#include "calendar/timeline_week.h"

#include <algorithm>
#include <string>

#include "calendar/agenda_view.h"
#include "calendar/calendar_nav.h"
#include "calendar/calendar_state.h"
#include "calendar/day_bars.h"
#include "calendar/month_cell_items.h"
#include "calendar/paint_helpers.h"
#include "calendar/week_view.h"
#include "core/app_settings.h"
#include "core/appt_record.h"
#include "core/date_text.h"
#include "core/frame_state.h"
#include "core/month_cache.h"
#include "core/month_cache_edit.h"
#include "core/pim_state.h"
#include "core/screen_class.h"
#include "core/view_id.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/threads.h"
#include "platform/time.h"
#include "platform/user.h"
#include "ui/frame_calls.h"
#include "ui/item_paint.h"
#include "ui/layout.h"
#include "ui/main_state.h"
#include "ui/menu_bar_slots.h"
#include "ui/offscreen.h"
#include "ui/view_focus.h"

namespace {

// Lays out and paints the timeline week view: a row of day columns, each with a weekday name, a
// date number and a vertical time bar from barStart to barEnd, with a detail pane below the grid.
// SetTimelineMetrics picks the pane rectangle, TimelineGridRect derives the grid from the client
// area and that pane, and PaintTimelineWeek paints both off-screen. DrawTimelineDayBlocks builds
// each bar from the current month cache: timed blocks, arrows for items that run past the day and
// for spans covering it, an all-day stripe, ticks and a now mark. DayBar draws a bar's frame and
// work band only once something shows. Hit tests split columns exactly as painting does, sharing
// Days() and WeekViewStart.
struct PaneMetrics {
    int width;
    int height;
    RECT pane;
};

// The detail pane by screen size; 176-pixel screens are matched by class.
constexpr PaneMetrics kPaneTable[] = {
    {320, 240, {2, 124, 317, 185}}, {400, 240, {2, 124, 397, 185}}, {240, 240, {0, 124, 240, 185}},
    {240, 320, {0, 193, 240, 264}}, {240, 400, {0, 233, 240, 346}}, {320, 320, {2, 180, 318, 248}},
    {640, 480, {4, 258, 636, 372}}, {800, 480, {4, 288, 797, 396}}, {480, 480, {4, 258, 476, 372}},
    {480, 640, {4, 382, 476, 532}}, {480, 800, {4, 482, 476, 716}},
};
// 176-pixel screens use this pane and a grid ending at y 134, whatever their exact size.
constexpr RECT kPane176{0, 136, 176, 180};
constexpr int kGridBottom176 = 134;
// lfHeight of the Tahoma font built for 176-pixel screens.
constexpr int kSmallFontHeight176 = 14;
constexpr int kDaysFull = 7;
constexpr int kDaysFive = 5;
constexpr COLORREF kWhiteColour = 0xFFFFFF;
// Darkening amounts passed to DarkenColor for block outlines, the now mark and the work band's
// outline.
constexpr int kBlockOutlineDarken = 60;
constexpr int kTimeMarkDarken = 50;
constexpr int kWorkBandDarken = 10;
// A block's end at or after this minute of hour 23 counts as the end of the day.
constexpr int kLateEndMinute = 46;
// Remaining minutes beyond this count as one more hour of a block.
constexpr int kRoundUpMinutes = 45;
// Bars at least this tall get quarter ticks in addition to the middle one.
constexpr int kQuarterTicksHeight = 61;
// Bars wider than this get a second pixel on each middle tick.
constexpr int kWideBarWidth = 9;

// Column count: 5 with fiveDayWeek, else 7. Painting and hit testing both read it, so they always
// agree.
int Days() { return g_Settings.fiveDayWeek ? kDaysFive : kDaysFull; }

// An end at 23:50 gives 24, so the block reaches the bar's foot, while 23:30 gives 23.
int EndHour(const DateRec& end) { return end.wHour == 23 && end.wMinute >= kLateEndMinute ? 24 : end.wHour; }

// The hours the bars show; an empty range (first hour not before the last) shows nothing.
bool HourRange(int& first, int& last) {
    first = g_Settings.barStart;
    last = g_Settings.barEnd;
    return last > first;
}

// The category colour is used only when category colours are on, the item has categories and its
// colour isn't the default; otherwise the theme's default bar item colour is used.
COLORREF BarItemColour(const ApptRecord& appt) {
    if (g_Settings.catColors && appt.categories.Size() > 0 && appt.colour != kApptDefaultColour) return appt.colour;
    return ThemeColor(kThemeDefaultBarItem);
}

void SetPixels(HDC dc, std::initializer_list<POINT> points, COLORREF colour) {
    for (const POINT& p : points) SetPixel(dc, p.x, p.y, colour);
}

// Draws the column's frame and work-hours band before the first item that shows.
class DayBar {
public:
    DayBar(HDC dc, const RECT& r, bool horizontal) : dc_(dc), r_(r), horizontal_(horizontal) {}
    // The first call paints white inside the border, then the work band, then the dashed border on
    // top; later calls return at once, so each item can call it before drawing.
    void Begin() {
        if (started_) return;
        started_ = true;
        FillSolid(dc_, RECT{r_.left + 1, r_.top + 1, r_.right - 1, r_.bottom - 1}, kWhiteColour);
        DrawWorkHoursBand(dc_, r_, horizontal_);
        DrawFrameRect(dc_, r_, ThemeColor(kThemeBarBorder), Corners::Closed, LineStyle::Dashed, 1);
    }
    // False after both loops means the day had nothing to show, and the column is left bare.
    bool Started() const { return started_; }

private:
    HDC dc_;
    RECT r_;
    bool horizontal_;
    bool started_ = false;
};

}  // namespace

// Maps a same-day item onto a bar of length pixels covering firstHour..lastHour. The duration
// rounds up an hour only past 45 spare minutes. The end hour is the real one when the item ends
// that day, and lastHour otherwise. A block starting before firstHour is trimmed from the front.
// Example: hours 8..20, a 240-pixel bar and a 10:00 start lasting 90 minutes give d 1, offset 40
// and length 20.
bool TimelineBlockSpan(const ApptRecord& appt, int firstHour, int lastHour, int length, int& offset,
                       int& blockLength) {
    if (lastHour <= firstHour) return false;
    const DateRec& start = appt.start;
    int s = start.wHour;
    int d = appt.duration / 60 + (appt.duration % 60 > kRoundUpMinutes ? 1 : 0);
    const int e = ApptEndsOn(appt, start.wYear, start.wMonth, start.wDay) ? EndHour(GetApptEnd(appt)) : lastHour;
    // Items entirely outside the hour range return false and draw nothing.
    if (!(firstHour < e && s < lastHour)) return false;
    if (s < firstHour) {
        d -= firstHour - s;
        s = firstHour;
    }
    const int range = lastHour - firstHour;
    // Both values are at least 1, so a block always shows; the caller clips its far end to the
    // bar.
    offset = std::max(1, (s - firstHour) * length / range);
    blockLength = std::max(1, d * length / range);
    return true;
}

void SetTimelineMetrics() {
    if (IsSmallScreen176()) {
        TimelinePaneRect = kPane176;
        return;
    }
    // Exact screen sizes are tried first, so a rotated screen finds the row for its new width and
    // height.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    for (const PaneMetrics& metrics : kPaneTable) {
        if (metrics.width == width && metrics.height == height) {
            TimelinePaneRect = metrics.pane;
            return;
        }
    }
    // Other sizes take the pane of their class and orientation.
    const bool vga = IsVgaScreen() != 0;
    // Falls back by index into kPaneTable: 2 and 8 are the 240 and 480 squares, 0 and 6 the
    // 320x240 and 640x480 landscapes, and 3 and 9 the 240x320 and 480x640 portraits.
    const int index = IsSquareScreen() ? (vga ? 8 : 2) : IsLandscapeScreen() ? (vga ? 6 : 0) : (vga ? 9 : 3);
    TimelinePaneRect = kPaneTable[index].pane;
}

RECT TimelineGridRect() {
    RECT g{};
    // The grid spans the view's client area from y 2 down to just above the pane, which it reads
    // from TimelinePaneRect; SetTimelineMetrics must therefore have run first. A class none of
    // these branches match keeps the client bottom.
    GetViewClientRect(g_Frame.mainWnd, g);
    g.top = 2;
    const RECT& pane = TimelinePaneRect;
    if (IsSmallScreen176()) {
        g.bottom = kGridBottom176;
    } else if (IsQvgaScreen()) {
        g.bottom = pane.top - 2;
        if (!IsSquareScreen()) {
            g.left = 2;
            g.right -= 2;
        }
    } else if (IsSquare320Screen()) {
        g.left = 2;
        g.right -= 2;
        g.bottom = pane.top - 2;
    } else if (IsVgaScreen()) {
        g.bottom = pane.top - 4;
        if (!IsSquareScreen()) {
            g.left = 4;
            g.right -= 6;
        }
    }
    return g;
}

void ShowTimelineWeek(bool recomputeStart) {
    if (!g_ViewShown[ShownView::TimelineWeek]) return;
    // Switching waits for loading. Until everything is loaded, the loader thread is raised to
    // normal priority, the request is parked in PendingViewCmd and the wait cursor shown; nothing
    // switches now.
    if (!g_LoadState.allLoaded) {
        if (g_LoadState.thread) SetThreadPriority(g_LoadState.thread, THREAD_PRIORITY_NORMAL);
        PendingViewCmd = kPendingTimelineWeek;
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return;
    }
    DayPaneScroll = 0;
    // Metrics are set before the view id changes and before the repaint, since painting and hit
    // testing read TimelinePaneRect.
    SetTimelineMetrics();
    ViewId = kViewTimelineWeek;
    HideAllViewWindows();
    // WeekViewStart is recomputed only when asked; otherwise it stays as it was.
    if (recomputeStart) GetWeekStartDate(WeekViewStart);
    SetViewTitle();
    g_Main.backArmed = 0;
    CreateViewMenuBar(&g_MenuBars.week, 0, g_Frame.mainWnd, kShowBar);
    RedrawNow(nullptr);
}

bool DrawWorkHoursBand(HDC dc, const RECT& rect, bool horizontal) {
    int first = 0, last = 0;
    // Returns false when work bars are off or the hour range is empty.
    if (!g_Settings.useBarWork || !HourRange(first, last)) return false;
    const int length = horizontal ? rect.right - rect.left : rect.bottom - rect.top;
    const int range = last - first;
    const int band = std::max(1, length * (g_Settings.barWorkEnd - g_Settings.barWorkStart) / range);
    // Placed on the same scale as blocks. For example, hours 8..20 on a 240-pixel bar with work
    // hours 9..17 start at 20 and run 160 pixels, clipped one pixel short of the far edge.
    const int offset = std::max(1, (g_Settings.barWorkStart - first) * length / range);
    const RECT r = horizontal ? RECT{rect.left + offset, rect.top, std::min<LONG>(rect.left + offset + band, rect.right - 1),
                                     rect.bottom}
                              : RECT{rect.left, rect.top + offset, rect.right,
                                     std::min<LONG>(rect.top + offset + band, rect.bottom - 1)};
    const COLORREF colour = ThemeColor(kThemeBarWorkDay);
    FillSolid(dc, r, colour);
    DrawFrameRect(dc, r, DarkenColor(colour, kWorkBandDarken), Corners::Closed, LineStyle::Dashed, 1);
    return true;
}

bool DrawTimelineDayBlocks(HDC dc, int x, int y, int height, int width, int year, int month, int day,
                           bool horizontal) {
    const ApptArray* appts = g_ApptCache.curAppts;
    // Returns false only when no appointment array is loaded, and true otherwise, even when
    // nothing was drawn.
    if (!appts) return false;
    int first = 0, last = 0;
    // An empty hour range draws nothing but still counts as done.
    if (!HourRange(first, last)) return true;
    const RECT r{x, y, x + width, y + height};
    const int length = horizontal ? width : height;
    const int range = last - first;
    // Arrows run 3 pixels outside the bar: left of a vertical bar, above a horizontal one.
    const int lineAt = horizontal ? r.top - 3 : r.left - 3;
    const int barEnd = horizontal ? r.right - 1 : r.bottom - 1;
    const int barStart = horizontal ? r.left : r.top;
    DayBar bar(dc, r, horizontal);
    bool allDay = false;
    COLORREF allDayColour = 0;
    const DateRec date(year, month, day);

    // Starts at the first appointment on this date (index 0 when none is found) and stops at the
    // first that starts after the day, so the array is read in start order.
    for (int i = std::max(0, FindFirstOnDate(appts, date)); i < appts->Size(); ++i) {
        const ApptRecord appt = (*appts)[i];
        if (ApptStartsAfterDay(appt, year, month, day)) break;
        if (!ApptStartsOn(appt, year, month, day)) continue;
        // Private items are hidden when hidePrivate is set and their sensitivity is above zero.
        if (g_Settings.hidePrivate && appt.sensitivity > 0) continue;
        // All-day items draw no block. They turn on the stripe drawn after both loops, in the busy
        // colour of the last one seen.
        if (appt.allDay) {
            allDay = true;
            allDayColour = GetViewColor(appt.busyStatus);
            bar.Begin();
            continue;
        }
        // An item that runs past the day becomes an arrow from its start hour to the bar's end. It
        // is pulled back so at least 4 pixels show: on a 200-pixel bar, a start 2 pixels from the
        // end moves to 5 from the end.
        if (!ApptEndsOn(appt, year, month, day)) {
            bar.Begin();
            const int o = std::max(1, (appt.start.wHour - first) * length / range);
            int t = barStart + o;
            if ((horizontal ? r.right : r.bottom) - t < 4) t = (horizontal ? r.right : r.bottom) - 5;
            DrawArrowLine(dc, t, barEnd - (IsVgaScreen() ? 2 : 0), lineAt, 0, BarItemColour(appt), horizontal);
            continue;
        }
        int offset = 0, blockLength = 0;
        if (!TimelineBlockSpan(appt, first, last, length, offset, blockLength)) continue;
        bar.Begin();
        RECT block = horizontal ? RECT{r.left + offset, r.top + 1, std::min<LONG>(r.left + offset + blockLength, r.right - 1),
                                       r.bottom - 1}
                                : RECT{r.left + 1, r.top + offset, r.right - 1,
                                       std::min<LONG>(r.top + offset + blockLength, r.bottom - 1)};
        // Fill colour precedence: the default bar colour, then busy status, then the category
        // colour when BarItemColour finds one.
        COLORREF colour = ThemeColor(kThemeDefaultBarItem);
        if (g_Settings.statusColors) colour = GetViewColor(appt.busyStatus);
        if (g_Settings.catColors && appt.categories.Size() > 0) colour = BarItemColour(appt);
        FillSolid(dc, block, colour);
        block.bottom -= 1;
        DrawFrameRect(dc, block, DarkenColor(colour, kBlockOutlineDarken), Corners::Closed, LineStyle::Solid, 1);
        // The category icon is centred on the block when the item has one and showCat is on.
        if (appt.icon != -1 && g_Settings.showCat)
            DrawLargeListIcon(dc, (block.left + block.right) / 2 - 4, (block.top + block.bottom) / 2 - 4, appt.icon);
    }

    // Each span covering this day is read back as an occurrence and drawn as an arrow starting at
    // the bar's start.
    if (const SpanArray* spans = g_ApptCache.curSpans) {
        for (int i = 0; i < spans->Size(); ++i) {
            const TimeSpan span = (*spans)[i];
            if (SpanStartsOn(span, year, month, day)) break;
            if (!SpanCoversDay(span, year, month, day)) continue;
            ApptRecord read;
            const ApptRecord* occurrence = SpanOccurrence(span, span.start, read);
            if (!occurrence) break;
            const ApptRecord& appt = *occurrence;
            if (g_Settings.hidePrivate && appt.sensitivity > 0) continue;
            if (appt.allDay) {
                allDay = true;
                allDayColour = GetViewColor(appt.busyStatus);
                bar.Begin();
                continue;
            }
            const bool endsToday = ApptEndsOn(appt, year, month, day);
            const int e = endsToday ? EndHour(GetApptEnd(appt)) : last;
            if (e <= first) continue;
            bar.Begin();
            // The arrow length runs from firstHour to the end hour, capped at lastHour. Its style
            // argument is 2 when the span ends today and 1 otherwise.
            const int l = std::max(1, (std::min(e, last) - first) * length / range);
            DrawArrowLine(dc, barStart + 1, std::min(barStart + 1 + l, barEnd), lineAt, endsToday ? 2 : 1,
                          BarItemColour(appt), horizontal);
        }
    }

    // When nothing showed, the column is left untouched: no frame, ticks or now mark.
    if (!bar.Started()) return true;
    // The all-day stripe is a one-pixel line along a horizontal bar's top, or two pixels along a
    // vertical bar's left.
    if (allDay) {
        if (horizontal) {
            SolidLine(dc, r.left + 1, r.top + 1, r.right, r.top + 1, allDayColour);
        } else {
            SolidLine(dc, r.left + 1, r.top + 1, r.left + 1, r.bottom, allDayColour);
            SolidLine(dc, r.left + 2, r.top + 1, r.left + 2, r.bottom, allDayColour);
        }
    }
    const COLORREF tick = ThemeColor(kThemeBarBorder);
    // Ticks are drawn only on vertical bars: the middle tick on both edges, doubled when wider
    // than 9, plus quarters when at least 61 tall.
    if (!horizontal) {
        const int m = (r.top + r.bottom) / 2;
        SetPixels(dc, {{r.left + 1, m}, {r.right - 1, m}}, tick);
        if (width > kWideBarWidth) SetPixels(dc, {{r.left + 2, m}, {r.right - 2, m}}, tick);
        if (height >= kQuarterTicksHeight) {
            const int q = (m - r.top) / 2;
            SetPixels(dc, {{r.left + 1, r.top + q}, {r.right - 1, r.top + q}, {r.left + 1, m + q}, {r.right - 1, m + q}},
                      tick);
        }
    }
    if (IsToday(day, month, year)) {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        // Only the current hour is used, so the mark moves in hour steps; an hour before firstHour
        // gives a negative p and no mark.
        const int p = (now.wHour - first) * length / range;
        if (p >= 0 && !horizontal) {
            const int at = r.top + p;
            SetPixels(dc,
                      {{r.left + 1, at}, {r.left + 2, at}, {r.right - 1, at}, {r.right - 2, at}, {r.left + 1, at - 1},
                       {r.left + 1, at + 1}, {r.right - 1, at - 1}, {r.right - 1, at + 1}},
                      DarkenColor(ThemeColor(kThemeSelFrameColor), kTimeMarkDarken));
        }
    }
    return true;
}

void DrawTimelineDayIcons(HDC dc, int x, int y, const DateRec& date) {
    // Icons stack down the column's foot. The task-due glyph comes first, only when tasks aren't
    // scheduled into the view, and moves y down. Then one anniversary, birthday or combined icon
    // follows when date items are on.
    if (!g_Settings.scheduleTasks && HasTaskOnDate(date)) y += DrawTaskDueGlyph(dc, x, y);
    if (!g_Settings.dateItems) return;
    switch (GetDayMarkKind(date)) {
    case kDayMarkAnniversary: DrawStatusIcon(dc, x, y, kIconAnniversary, true, false, false); break;
    case kDayMarkBirthday: DrawStatusIcon(dc, x, y, kIconBirthday, true, false, false); break;
    case kDayMarkBoth: DrawLargeStatusIcon(dc, x, y, kIconDateMarkBoth); break;
    default: break;
    }
}

namespace {

// Draws the header band with weekday names, the grid lines and, for each column, the highlight,
// date number, time bar and foot icons. Columns are the grid width divided by the day count, so
// any remainder pixels are left at the right.
void PaintWeekGrid(HDC dc) {
    const RECT g = TimelineGridRect();
    const OwnedPen pen(CreatePen(PS_SOLID, 1, ThemeColor(kThemeGridPen)));
    const OwnedBrush brush(CreateSolidBrush(ThemeColor(kThemeWeekend)));
    HFONT smallFont = nullptr;
    if (IsSmallScreen176()) {
        LOGFONTW logFont{};
        logFont.lfHeight = kSmallFontHeight176;
        logFont.lfWeight = FW_NORMAL;
        // Copies the six letters and the terminating zero into the face name.
        std::char_traits<char16_t>::copy(logFont.lfFaceName, u"Tahoma", 7);
        smallFont = CreateFontIndirectW(&logFont);
    }
    // The 176-pixel font is owned here, while ViewFont's font is only selected, not deleted.
    const OwnedFont ownFont(smallFont);
    const SelectScope selectPen(dc, pen.Get());
    const SelectScope selectFont(dc, smallFont ? smallFont : ViewFont());
    SetTextColor(dc, kWhiteColour);
    SetBkMode(dc, TRANSPARENT);
    // The header follows the font: the band runs from y 2 to h + 6, and columns start at h + 7.
    const int h = TextExtent(dc, u"X").cy;

    RECT band{g.left, 2, g.right, h + 6};
    DrawThemedBackground(dc, band, false, false, false, false);
    const auto line = [&](int x1, int y1, int x2, int y2) {
        MoveToEx(dc, x1, y1, nullptr);
        LineTo(dc, x2, y2);
    };
    line(g.left, h + 6, g.right, h + 6);
    line(g.left, h + 6, g.left, g.bottom);
    line(g.left, g.bottom, g.right, g.bottom);

    const int n = Days();
    const int cw = (g.right - g.left) / n;
    const DateRec selected(g_SelectedDate.wYear, g_SelectedDate.wMonth, g_SelectedDate.wDay);
    const int w30 = TextExtent(dc, u"30").cx;
    for (int i = 0; i < n; ++i) {
        const int cl = g.left + i * cw;
        const int cr = cl + cw;
        DateRec date(WeekViewStart.wYear, WeekViewStart.wMonth, WeekViewStart.wDay);
        // Each column's date is WeekViewStart plus i days.
        DateAddSpan(date, DateSpan{i, 0, 0, 0});
        std::u16string weekday;
        FormatWeekdayName(weekday, date.wDayOfWeek + 1, true);
        TextOutPlain(dc, cl + 4, 3, weekday);

        const bool isSelected = DateSameDay(date, selected);
        const RECT column{cl + 1, h + 7, cr, g.bottom};
        COLORREF number = ThemeColor(kThemeWeekdayNumber);
        // Each column gets one highlight: the selection frame wins over today's fill, which wins
        // over the weekend fill and its number colour. The weekend test takes day-of-week 0 and 6.
        if (isSelected) {
            DrawSelectionFrame(dc, RECT{cl, h + 7, cr, g.bottom}, false, true);
        } else if (IsToday(date.wDay, date.wMonth, date.wYear)) {
            FillSolid(dc, column, ThemeColor(kThemeTodayHighlight));
        } else if (date.wDayOfWeek == 0 || date.wDayOfWeek == 6) {
            FillRect(dc, &column, brush.Get());
            number = ThemeColor(kThemeWeekendNumber);
        }
        SetTextColor(dc, number);
        TextOutPlain(dc, cl + 3, h + 7, platform::FormatW(u"%d", date.wDay));

        // The bar starts after the width of "30", the widest two-digit day, and is shifted and
        // narrowed per class; QVGA places it 8 pixels after and makes it 3 pixels wider.
        int bx = cl + w30 + (IsQvgaScreen() ? 8 : 2);
        int bw = cr - bx - 6;
        if (IsQvgaScreen()) {
            bw += 3;
        } else if (IsSquare320Screen()) {
            bx += 4;
            bw -= 6;
        } else if (IsVgaScreen()) {
            bx += 14;
            bw -= 20;
        }
        // The bar runs from h + 11 to 5 pixels above the grid's bottom.
        DrawTimelineDayBlocks(dc, bx, h + 11, g.bottom - h - 16, bw, date.wYear, date.wMonth, date.wDay, false);
        DrawTimelineDayIcons(dc, cl + 3, g.bottom - (IsVgaScreen() ? 42 : 24), date);
        SetTextColor(dc, kWhiteColour);
        // The selected column skips its right separator, so the selection frame is not drawn over.
        if (!isSelected) line(cr, h + 6, cr, g.bottom);
    }
}

}  // namespace

void PaintTimelineWeek(HDC dc) {
    RECT whole{};
    GetClientRect(g_Frame.mainWnd, &whole);
    // The whole client is painted white off-screen, then the grid and the selected day's pane, and
    // is presented in one step.
    const MemoryCanvas canvas(MemoryCanvas::Area::WholeClient, dc, whole.right, whole.bottom);
    FillSolid(canvas.dc(), whole, kWhiteColour);
    PaintWeekGrid(canvas.dc());
    DrawSelDayPane(canvas.dc(), true, kTimelinePane);
    canvas.Present(dc);
}

bool HitTimelineDay(int x, int y, int& year, int& month, int& day) {
    const RECT g = TimelineGridRect();
    const int n = Days();
    const int cw = (g.right - g.left) / n;
    for (int i = 0; i < n; ++i) {
        // Columns span from y 3 to the grid's bottom, so a tap in the header band also picks its
        // column's day.
        const RECT column{g.left + i * cw, 3, g.left + (i + 1) * cw, g.bottom};
        if (!PtInRect(&column, POINT{x, y})) continue;
        DateRec date(WeekViewStart.wYear, WeekViewStart.wMonth, WeekViewStart.wDay);
        DateAddSpan(date, DateSpan{i, 0, 0, 0});
        year = date.wYear;
        month = date.wMonth;
        day = date.wDay;
        return true;
    }
    return false;
}

bool HitTimelineSelDay(int x, int y) {
    int year = 0, month = 0, day = 0;
    if (!HitTimelineDay(x, y, year, month, day)) return false;
    // Selects the tapped day; a tap outside the columns returns false and leaves the selection as
    // it was.
    SelectDate(DateRec(year, month, day));
    return true;
}

bool HitTimelinePane(int x, int y) { return PtInRect(&TimelinePaneRect, POINT{x, y}) != 0; }

void RecalcTimelineMetrics() { SetTimelineMetrics(); }
