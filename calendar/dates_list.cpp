// The Dates list: today and the upcoming days stacked, empty days left out with SKIPEMPTY, one
// first-header flag for the whole list, and selection steps that cross day boundaries.
#include "calendar/dates_list.h"

#include <functional>

#include "calendar/agenda_text.h"
#include "calendar/agenda_view.h"
#include "calendar/day_list.h"
#include "calendar/month_view.h"
#include "core/app_settings.h"
#include "core/date_rec.h"
#include "core/month_cache.h"
#include "core/theme_words.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "ui/layout.h"
#include "ui/main_state.h"

namespace {

constexpr int kThemePrimaryTextWord = 8;
constexpr const WCHAR* kNoUpcoming = u"No Upcoming Appointments.";
constexpr int kNoUpcomingExtra = 5;

// Today's date with the time dropped.
DateRec Today() {
    DateRec now;
    DateNow(now);
    return DateRec(now.wYear, now.wMonth, now.wDay);
}

// Walks the span; `perDay` runs before each day is measured and ends the walk when it returns true.
// The y below the last day.
int WalkSpan(HDC dc, int draw, bool& anyDrawn, const std::function<bool(const DateRec&, int)>& perDay) {
    LONG first = 1;
    int y = kDayListTop;
    DateRec day = Today();
    anyDrawn = false;
    for (int i = 0; i <= kUpcomingDays; ++i) {
        // Adding days keeps the weekday; the day's header names it, so it follows the date.
        if (i > 0) {
            DateAddDays(day, 1);
            DateSetDow(day);
        }
        // perDay gets the day's top y before the day is measured, so a hit test or selection step
        // sees where that day starts.
        if (perDay && perDay(day, y)) return -1;
        const int below = DrawDayList(dc, day, y, first, g_Settings.skipEmpty, draw);
        if (below > y) {
            anyDrawn = true;
            y = below + kDatesDayGap;
        }
        if (y > kDayListLimit) break;
    }
    return y;
}

// Measures without drawing on the agenda's DC. It returns false when no DC is available, and true
// only when perDay stopped the walk. The scope keeps today's month current without reloading it.
bool WalkMeasuredSpan(const std::function<bool(const DateRec&, int)>& perDay) {
    HDC dc = GetDC(g_Agenda.wnd);
    if (!dc) return false;
    const TodaysMonthScope month(false);
    bool any = false;
    const bool stopped = WalkSpan(dc, 0, any, perDay) < 0;
    ReleaseDC(g_Agenda.wnd, dc);
    return stopped;
}

}  // namespace

// Keeps the current arrays and the shown year and month. When the shown month is today's, it loads
// again only with `reload`, and the kept pointers are moved to the new arrays so the destructor
// puts those back.
TodaysMonthScope::TodaysMonthScope(bool reload)
    : appts_(g_ApptCache.curAppts), spans_(g_ApptCache.curSpans), shownYear_(g_SelectedDate.wYear),
      shownMonth_(g_SelectedDate.wMonth) {
    const DateRec today = Today();
    if (g_SelectedDate.wYear == today.wYear && g_SelectedDate.wMonth == today.wMonth) {
        if (!reload) return;
        DropMonthGridCache();
        LoadApptsForMonth(0, 0);
        appts_ = g_ApptCache.curAppts;
        spans_ = g_ApptCache.curSpans;
        return;
    }
    // Without a month read nothing is: appointments may not be loaded at all.
    if (appts_) ReLoadApptPOOM(today.wYear, today.wMonth, 0);
}

// When the selected month has not changed, the kept arrays are put back. When selecting an item
// moved the selection into another month, that month is loaded and the grid cache is dropped.
TodaysMonthScope::~TodaysMonthScope() {
    if (g_SelectedDate.wYear == shownYear_ && g_SelectedDate.wMonth == shownMonth_) {
        g_ApptCache.curAppts = appts_;
        g_ApptCache.curSpans = spans_;
        return;
    }
    if (!appts_) return;
    ReLoadApptPOOM(g_SelectedDate.wYear, g_SelectedDate.wMonth, 0);
    DropMonthGridCache();
}

// With `draw` 0 this only measures and returns the list's height. When drawing, a buffer that is
// already drawn is just copied at the scroll offset and 0 is returned. If the buffer cannot be
// made, nothing is drawn.
int DrawDatesList(HDC dc, int draw) {
    OffscreenBuffer& buffer = g_Agenda.listBuffer;
    RECT rc{};
    GetViewClientRect(g_Agenda.wnd, rc);
    const int scroll = GetViewScrollPos();
    if (draw) {
        if (!buffer.valid) CreateOffscreen(buffer, dc, rc.right, GetAgendaContentHeight(dc));
        if (buffer.drawn) {
            BitBlt(dc, 0, 0, buffer.width, buffer.height, buffer.memDC, 0, scroll, SRCCOPY);
            return 0;
        }
        if (!buffer.valid) return 0;
        DrawViewBackground(buffer, 0, 0);
    }
    HDC target = draw ? buffer.memDC : dc;
    // The list is built from a freshly loaded month when today's month is the one shown.
    const TodaysMonthScope month(true);
    bool any = false;
    int y = WalkSpan(target, draw, any, nullptr);
    if (!any) {
        if (draw) {
            HGDIOBJ old = SelectObject(target, g_Main.themeFonts[kFontBold]);
            SetBkMode(target, TRANSPARENT);
            SetTextColor(target, static_cast<COLORREF>(GetThemeWord(kThemePrimaryTextWord)));
            DrawAgendaText(target, kDayListX, y, kNoUpcoming);
            SelectObject(target, old);
        }
        // The message takes one line of height (font size plus 5), drawn or only measured.
        y += g_Settings.fontSize + kNoUpcomingExtra;
    }
    if (draw) {
        buffer.drawn = 1;
        BitBlt(dc, 0, 0, buffer.width, buffer.height, buffer.memDC, 0, scroll, SRCCOPY);
    }
    return y;
}

int DatesListHitTest(int x, int y) {
    return WalkMeasuredSpan([&](const DateRec& day, int top) { return DayListHitTest(x, y, top, day) == 1; }) ? 1 : 0;
}

// `found` is carried from one day's call to the next, so the next item can lie on a later day.
int SelectNextDatesItem() {
    bool found = false;
    return WalkMeasuredSpan([&](const DateRec& day, int top) { return SelectNextDayItem(top, day, found) == 1; }) ? 1
                                                                                                                : 0;
}

int SelectDatesItemAt(int place, PrevDayItem& above) {
    return WalkMeasuredSpan([&](const DateRec& day, int top) { return SelectDayItemAt(top, day, place, above) == 1; })
               ? 1
               : 0;
}

// `previous` is carried across the days' calls, so the item before the first one of a day is found
// on the day above.
int SelectPrevDatesItem() {
    PrevDayItem previous;
    return WalkMeasuredSpan([&](const DateRec& day, int top) { return SelectPrevDayItem(top, day, previous) == 1; })
               ? 1
               : 0;
}
