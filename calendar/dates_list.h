// The Dates view: the coming days from today, each laid out by the Day list painter.
#pragma once

#include "core/appt_record.h"
#include "platform/types.h"

// Days after today that the Dates list shows (today plus this many).
inline constexpr int kUpcomingDays = 7;
// Gap between two days that drew something.
inline constexpr int kDatesDayGap = 8;

int DrawDatesList(HDC dc, int draw);
int DatesListHitTest(int x, int y);
int SelectNextDatesItem();
int SelectPrevDatesItem();
struct PrevDayItem;
// The same as SelectDayItemAt over the span's days.
int SelectDatesItemAt(int place, PrevDayItem& above);

// The Dates view lists today's days whatever month the other views show. While one lives, the
// month cache's current month is today's (with `reload`, as the list is built: the shown month is
// loaded again when it is today's); then the month that was current is current again, or, when an
// item made current moved the selected date into another month, that month.
class TodaysMonthScope {
public:
    explicit TodaysMonthScope(bool reload);
    ~TodaysMonthScope();
    TodaysMonthScope(const TodaysMonthScope&) = delete;
    TodaysMonthScope& operator=(const TodaysMonthScope&) = delete;

private:
    ApptArray* appts_;
    SpanArray* spans_;
    WORD shownYear_;
    WORD shownMonth_;
};
