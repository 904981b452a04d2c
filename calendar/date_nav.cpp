// Date navigation of the calendar views: day, week and month steps of the selected date with the
// month cache, the cached grid and the title kept in step, the week span of the week views,
// today, and the scrolling of the selected-day pane.
#include "calendar/agenda_switch.h"
#include "calendar/agenda_view.h"
#include "calendar/calendar_nav.h"
#include "calendar/calendar_state.h"
#include "calendar/day_list.h"
#include "calendar/month_view.h"
#include "calendar/week_view.h"
#include "core/app_settings.h"
#include "core/cur_item.h"
#include "core/date_rec.h"
#include "core/frame_state.h"
#include "core/kbd_model.h"
#include "core/month_cache.h"
#include "core/month_read_ahead.h"
#include "core/view_id.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "ui/frame_calls.h"

namespace {

constexpr int kMonthsPerYear = 12;

// Span length in days for the week views: 5 with the five-day week setting, else 7, so the span's
// last day is its start plus SpanDays() - 1.
int SpanDays() { return g_Settings.fiveDayWeek ? 5 : 7; }

// The date picker's own month: only the month cache follows it.
void PickerMonthChanged(LONG year, LONG month) { ReLoadApptPOOM(year, month, 0); }

// Runs only after a day step that redraws. The agenda is rebuilt only in the Day view: its buffer
// is released, it is laid out again, the first item of the new day is selected, and the agenda
// window is painted at once before the main window repaints.
void AfterDayStep() {
    ResetSelection();
    if (ViewId == kViewDay) {
        ReleaseAgendaBuffer();
        RelayoutAgendaView();
        SelectFirstDayItem();
        if (g_Agenda.wnd) {
            InvalidateRect(g_Agenda.wnd, nullptr, TRUE);
            UpdateWindow(g_Agenda.wnd);
        }
    }
    RepaintMainWindow();
}

// Compares year and month only; the day is ignored, so any two days of one month match.
bool SameMonth(const DateRec& a, const DateRec& b) { return a.wYear == b.wYear && a.wMonth == b.wMonth; }

// Rebuilds the record from year, month and day alone, so no other field of the source is carried
// over.
DateRec DateOnly(const DateRec& date) { return DateRec(date.wYear, date.wMonth, date.wDay); }

// Returns WeekViewStart moved one span (5 or 7 days) forward for a positive sign and back
// otherwise; WeekViewStart itself is left unchanged.
DateRec WeekSpanMoved(int sign) {
    DateRec moved = DateOnly(WeekViewStart);
    const DateSpan span{SpanDays(), 0, 0, 0};
    if (sign > 0)
        DateAddSpan(moved, span);
    else
        DateSubSpan(moved, span);
    return moved;
}

// The month is reloaded whenever the selected date changes month: comparing with the span's first
// day instead would leave a month that the selection came back from in the cache.
void MoveWeekSpan(int sign) {
    // The selection moves to the new span's first day, and SelectDate reloads the month if that
    // day lies in another one; the pane scroll is reset so the new day's pane starts at its top.
    const DateRec moved = WeekSpanMoved(sign);
    SelectDate(moved);
    DayPaneScroll = 0;
    WeekViewStart = moved;
    RepaintMainWindow();
}

// The today key is whichever key carries the digit 2 on the current keyboard model.
bool IsTodayKey(UINT key) { return KeyCarriesDigit(g_Frame.kbdModelCode, static_cast<int>(key), u'2') != 0; }

// The selected-day pane exists in the Month view only when it is split, and always in the week and
// timeline week views.
bool ShowsSelectedPane() {
    switch (ViewId) {
    case kViewMonth: return g_Settings.splitMonth != 0;
    case kViewWeek:
    case kViewTimelineWeek: return true;
    default: return false;
    }
}

// Whether the pane (or the week view's selected box) has entries below what it shows.
bool PaneHasMoreBelow() {
    // Paints with drawing off, so this only measures; a nonzero result from the painter means
    // entries lie below what is shown.
    HDC dc = GetDC(g_Frame.mainWnd);
    int more = 0;
    if (ViewId == kViewWeek)
        more = PaintWeekView(dc, false);
    else
        more = DrawSelDayPane(dc, false, ViewId == kViewMonth ? kMonthPane : kTimelinePane);
    ReleaseDC(g_Frame.mainWnd, dc);
    return more != 0;
}

}  // namespace

// Does nothing before the main window exists; UpdateWindow paints at once instead of waiting for
// the next paint message.
void RepaintMainWindow() {
    if (!g_Frame.mainWnd) return;
    InvalidateRect(g_Frame.mainWnd, nullptr, TRUE);
    UpdateWindow(g_Frame.mainWnd);
}

void RefreshAppts() {
    // Clearing the drawn flag makes the month grid draw again from the reloaded appointments
    // rather than reuse its cached image.
    MonthGridCache.drawn = 0;
    LoadApptsForMonth(0, 0);
    if (ViewId == kViewMonth) SetMonthTitle();
}

// `shown` is the date selected before the change. It returns false and loads nothing while the
// month stays the same. From March 31 to April 1, `shown` is before the selection, so the months
// ahead are read.
bool FollowSelectedMonth(const DateRec& shown) {
    if (SameMonth(shown, g_SelectedDate)) return false;
    RefreshAppts();
    // A user who moved on from one month to another likely goes on the same way.
    ReadAheadMonths(DateIsBefore(shown, g_SelectedDate) ? MonthStep::Forward : MonthStep::Back);
    return true;
}

// The old date is kept before the assignment because FollowSelectedMonth compares it with the new
// g_SelectedDate.
bool SelectDate(const DateRec& date) {
    const DateRec shown = g_SelectedDate;
    g_SelectedDate = DateOnly(date);
    return FollowSelectedMonth(shown);
}

void ReadTodayDate() {
    DateRec now;
    DateNow(now);
    SelectDate(now);
}

// With `redraw` 0 only the caller's three values advance, and the cache follows them only when the
// month changes; g_SelectedDate is untouched. For example, day 31 of a 31-day month becomes day 1
// of the next month, and December 31 becomes January 1 of the next year.
void DateStepFwd(LONG& year, LONG& month, LONG& day, int redraw) {
    if (redraw) DayPaneScroll = 0;
    bool monthChanged = false;
    // The length is that of the current month, measured before the month is advanced.
    if (++day > DaysInMonth(DateRec(year, month, 1))) {
        day = 1;
        monthChanged = true;
        if (++month > kMonthsPerYear) {
            month = 1;
            ++year;
        }
    }
    if (!redraw) {
        if (monthChanged) PickerMonthChanged(year, month);
        return;
    }
    SelectDate(DateRec(year, month, day));
    AfterDayStep();
}

// Mirrors DateStepFwd. On day 1 the month is stepped back first, so the day becomes the last day
// of the previous month: January 1 becomes December 31 of the previous year.
void DateStepBack(LONG& year, LONG& month, LONG& day, int redraw) {
    if (redraw) DayPaneScroll = 0;
    bool monthChanged = false;
    if (--day < 1) {
        monthChanged = true;
        if (--month < 1) {
            month = kMonthsPerYear;
            --year;
        }
        day = DaysInMonth(DateRec(year, month, 1));
    }
    if (!redraw) {
        if (monthChanged) PickerMonthChanged(year, month);
        return;
    }
    SelectDate(DateRec(year, month, day));
    AfterDayStep();
}

namespace {

// Always moves 7 days, even with the five-day week. It repaints only the main window and does not
// rebuild the agenda as the day steps do.
void StepWeek(LONG& year, LONG& month, LONG& day, int redraw, int sign) {
    DateRec date(year, month, day);
    const DateSpan week{7, 0, 0, 0};
    if (sign > 0)
        DateAddSpan(date, week);
    else
        DateSubSpan(date, week);
    // Must be computed before the caller's values are overwritten below.
    const bool monthChanged = date.wYear != year || date.wMonth != month;
    year = date.wYear;
    month = date.wMonth;
    day = date.wDay;
    if (!redraw) {
        if (monthChanged) PickerMonthChanged(year, month);
        return;
    }
    SelectDate(DateRec(year, month, day));
    RepaintMainWindow();
}

// The day is set to 1, so a step from day 31 never lands past the end of a shorter month. Month 12
// plus 1 becomes month 1 of the next year, and month 1 minus 1 becomes month 12 of the previous
// year.
void StepMonth(LONG& year, LONG& month, LONG& day, int sign) {
    month += sign;
    if (month > kMonthsPerYear) {
        month = 1;
        ++year;
    } else if (month < 1) {
        month = kMonthsPerYear;
        --year;
    }
    day = 1;
    SelectDate(DateRec(year, month, day));
    RepaintMainWindow();
}

}  // namespace

void DateNextWeek(LONG& year, LONG& month, LONG& day, int redraw) { StepWeek(year, month, day, redraw, 1); }

void DatePrevWeek(LONG& year, LONG& month, LONG& day, int redraw) {
    if (redraw) DayPaneScroll = 0;
    StepWeek(year, month, day, redraw, -1);
}

void DateNextMonth(LONG& year, LONG& month, LONG& day) { StepMonth(year, month, day, 1); }
void DatePrevMonth(LONG& year, LONG& month, LONG& day) { StepMonth(year, month, day, -1); }

void DateNextDay() {
    // The selected date is copied into locals because the step works on references; `redraw` 1
    // makes it select the new day and repaint.
    LONG year = g_SelectedDate.wYear, month = g_SelectedDate.wMonth, day = g_SelectedDate.wDay;
    DateStepFwd(year, month, day, 1);
}

void DatePrevDay() {
    LONG year = g_SelectedDate.wYear, month = g_SelectedDate.wMonth, day = g_SelectedDate.wDay;
    DateStepBack(year, month, day, 1);
}

void WeekViewNextWeek() { MoveWeekSpan(1); }
void WeekViewPrevWeek() { MoveWeekSpan(-1); }

// On the span's last day the whole span moves forward and the selection goes to its new first day.
// On any other day the selection moves one day and stays inside the span.
void WeekViewNextDay() {
    DateRec last = DateOnly(WeekViewStart);
    DateAddSpan(last, DateSpan{SpanDays() - 1, 0, 0, 0});
    if (DateSameDay(g_SelectedDate, last)) return WeekViewNextWeek();
    DateNextDay();
}

void WeekViewPrevDay() {
    // On the span's first day the span moves back first, so the previous day is drawn in the moved
    // span.
    if (DateSameDay(g_SelectedDate, WeekViewStart)) return WeekViewBackToPrevWeek();
    DatePrevDay();
}

void WeekViewBackToPrevWeek() {
    // The start is moved before DatePrevDay, whose repaints must already see the new span.
    WeekViewStart = WeekSpanMoved(-1);
    DayPaneScroll = 0;
    DatePrevDay();
}

void SetWeekStartToSelDate() {
    // The span then starts on the selected day itself, whatever its weekday.
    WeekViewStart = DateOnly(g_SelectedDate);
    LoadApptsForMonth(0, 0);
    RepaintMainWindow();
}

// Returns 0 when the key is not the today key and 1 otherwise. If today is already selected, the
// current view is only refreshed.
int JumpToTodayOnKey(UINT key) {
    if (!IsTodayKey(key)) return 0;
    DateRec today;
    DateNow(today);
    today = DateOnly(today);
    if (DateSameDay(g_SelectedDate, today)) {
        RefreshCurView();
        return 1;
    }
    SelectDate(today);
    switch (ViewId) {
    case kViewMonth: RepaintMainWindow(); break;
    case kViewWeek: {
        // The span ends at its last shown day, so that today is always shown afterwards.
        DateRec end = DateOnly(WeekViewStart);
        DateAddSpan(end, DateSpan{SpanDays() - 1, 0, 0, 0});
        if (DateIsBefore(today, DateOnly(WeekViewStart)) || DateIsAfter(today, end)) GetWeekStartDate(WeekViewStart);
        RepaintMainWindow();
        break;
    }
    default: RefreshCurView(); break;
    }
    return 1;
}

// The key is passed on to HotKeyToView whether or not it jumped, and that result is returned.
int TodayKeyCmd(UINT key) {
    JumpToTodayOnKey(key);
    return HotKeyToView(key);
}

// The key carrying 1 scrolls up and stops at 0. The key carrying 3 scrolls down only while the
// pane reports entries below, so scrolling ends at the last entry.
void ScrollDayPaneOnKey(UINT key) {
    if (!ShowsSelectedPane()) return;
    const LONG model = g_Frame.kbdModelCode;
    const int code = static_cast<int>(key);
    if (KeyCarriesDigit(model, code, u'1')) {
        if (DayPaneScroll <= 0) return;
        --DayPaneScroll;
        RepaintMainWindow();
    } else if (KeyCarriesDigit(model, code, u'3')) {
        if (!PaneHasMoreBelow()) return;
        ++DayPaneScroll;
        RepaintMainWindow();
    }
}

// The Month view only drops its cached grid; the Day and Dates views rebuild the agenda layout;
// every other view only repaints.
void RefreshCurView() {
    switch (ViewId) {
    case kViewMonth: MonthGridCache.drawn = 0; break;
    case kViewDay:
    case kViewDates:
        ReleaseAgendaBuffer();
        RelayoutAgendaView();
        if (g_Agenda.wnd) InvalidateRect(g_Agenda.wnd, nullptr, TRUE);
        break;
    default: break;
    }
    RepaintMainWindow();
}

void ShowSelDayView() { ShowDayView(1, 1); }
