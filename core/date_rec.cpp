// The date record's construction, comparisons, month lengths and stepping.
// The loops follow the stepping rules exactly (one day or one hour at a time where the rules say so),
// because stored dates and the views rely on their results, including for out-of-range fields.
#include "core/date_rec.h"

#include <tuple>

namespace {

constexpr int kMonthsPerYear = 12;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;
constexpr int kDaysPerWeek = 7;
constexpr int kMonday = 1;
constexpr int kThursday = 4;
constexpr int kSunday = 0;

// Casts by truncation to 16 bits, so a negative value wraps: -1 is stored as 65535.
WORD ToWord(int value) { return static_cast<WORD>(value); }

// Year first and second last. Tuple comparison is lexicographic, so this order is what makes
// DateIsBefore and DateIsAfter chronological.
auto Fields(const DateRec& d) {
    return std::make_tuple(d.wYear, d.wMonth, d.wDay, d.wHour, d.wMinute, d.wSecond);
}

// Days of a month by the year-divisible-by-4 rule; 31 for a month outside 1 to 12.
int MonthLength(int year, int month) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    // Any year divisible by 4 is a leap year: 1900 gives February 29 days, even though WeekdayOf
    // treats that year as common.
    case 2: return year % 4 == 0 ? 29 : 28;
    default: return 31;
    }
}

}  // namespace

// The base starts zeroed, then DateInit fills the six fields, zeroes milliseconds and computes the
// weekday.
DateRec::DateRec(int year, int month, int day, int hour, int minute, int second) : SYSTEMTIME{} {
    DateInit(*this, year, month, day, hour, minute, second);
}

// Goes through DateInit, so a weekday or milliseconds carried in the source are dropped and
// recomputed.
DateRec::DateRec(const SYSTEMTIME& time) : SYSTEMTIME{} { DateAssignByVal(*this, time); }

DateRec& DateInit(DateRec& date, int year, int month, int day, int hour, int minute, int second) {
    date.wYear = ToWord(year);
    date.wMonth = ToWord(month);
    date.wDay = ToWord(day);
    date.wHour = ToWord(hour);
    date.wMinute = ToWord(minute);
    date.wSecond = ToWord(second);
    date.wMilliseconds = 0;
    DateSetDow(date);
    return date;
}

// All eight fields become 0, including year 0, the same state the default constructor gives.
void DateClear(DateRec& date) { static_cast<SYSTEMTIME&>(date) = SYSTEMTIME{}; }

void DateCopy(const DateRec& source, DateRec& target) {
    // Assigns through the SYSTEMTIME base, so Settle is skipped and the weekday and milliseconds
    // stay as the source held them.
    static_cast<SYSTEMTIME&>(target) = static_cast<const SYSTEMTIME&>(source);
}

DateRec& DateAssign(DateRec& target, const DateRec& source) {
    return DateAssignByVal(target, source);
}

DateRec& DateAssignByVal(DateRec& target, SYSTEMTIME source) {
    return DateInit(target, source.wYear, source.wMonth, source.wDay, source.wHour, source.wMinute,
                    source.wSecond);
}

void SetDateOnlyTime(DateRec& date) {
    date.wHour = 1;
    date.wMinute = 0;
    date.wSecond = 0;
    date.wMilliseconds = 0;
}

void DateSetDow(DateRec& date) { date.wDayOfWeek = ToWord(WeekdayOf(date.wYear, date.wMonth, date.wDay)); }

bool DateEqual(const DateRec& a, const DateRec& b) { return Fields(a) == Fields(b); }
bool DateNotEqual(const DateRec& a, const DateRec& b) { return Fields(a) != Fields(b); }
bool DateSameDay(const DateRec& a, const DateRec& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}
bool DateSameMonth(const DateRec& a, const DateRec& b) { return a.wYear == b.wYear && a.wMonth == b.wMonth; }
bool DateIsBefore(const DateRec& a, const DateRec& b) { return Fields(a) < Fields(b); }
bool DateIsAfter(const DateRec& a, const DateRec& b) { return Fields(a) > Fields(b); }
bool DateGreater(const DateRec& a, const DateRec& b) { return DateIsAfter(a, b); }

// The fields are widened to int, so arguments outside the WORD range still compare by their plain
// values.
bool DateLaterThan(const DateRec& date, int year, int month, int day, int hour, int minute, int second) {
    return std::make_tuple(int{date.wYear}, int{date.wMonth}, int{date.wDay}, int{date.wHour},
                           int{date.wMinute}, int{date.wSecond}) >
           std::make_tuple(year, month, day, hour, minute, second);
}

int DaysInMonth(const DateRec& date) { return MonthLength(date.wYear, date.wMonth); }

// The year passed to MonthLength only matters for February, which is handled first, so 0 does for
// the rest.
int MaxDaysInMonth(int month) { return month == 2 ? 29 : MonthLength(0, month); }

// Steps exactly one month: 12 gives 1 of the next year; 13 would not be wrapped.
void NextMonth(int year, int month, int& outYear, int& outMonth) {
    outYear = year;
    outMonth = month + 1;
    if (outMonth > kMonthsPerYear) {
        outMonth = 1;
        ++outYear;
    }
}

void PrevMonth(int year, int month, int& outYear, int& outMonth) {
    outYear = year;
    outMonth = month - 1;
    if (outMonth < 1) {
        outMonth = kMonthsPerYear;
        --outYear;
    }
}

namespace {

// Starts at midnight and steps back a day at a time. DateSubSpan recomputes the weekday, which is
// always 0 to 6, so at most six steps are taken: a Wednesday steps back two days to reach Monday.
void StepBackTo(int weekday, int year, int month, int day, DateRec& out) {
    DateInit(out, year, month, day, 0, 0, 0);
    while (out.wDayOfWeek != weekday) DateSubSpan(out, kOneDaySpan);
}

}  // namespace

void WeekStartMonday(int year, int month, int day, DateRec& out) { StepBackTo(kMonday, year, month, day, out); }

void WeekStartSunday(int year, int month, int day, DateRec& out) { StepBackTo(kSunday, year, month, day, out); }

void GetWeekStartDate(int year, int month, int day, int startWeekMon, DateRec& weekStart) {
    switch (startWeekMon) {
    case 1: WeekStartMonday(year, month, day, weekStart); break;
    case 2: WeekStartSunday(year, month, day, weekStart); break;
    default: DateInit(weekStart, year, month, day, 0, 0, 0); break;
    }
}

// Steps forward from January 1 at midnight, at most six days.
DateRec& GetFirstThursday(DateRec& date, int year) {
    DateInit(date, year, 1, 1, 0, 0, 0);
    while (date.wDayOfWeek != kThursday) DateAddSpan(date, kOneDaySpan);
    return date;
}

// Moves a in place, so a caller that still needs the start keeps its own copy. Example: a on day 1
// at 10:00 and b on day 3 at 08:00: the first step gives day 2 10:00, still before b; the second
// gives day 3 10:00, which is not before b; the result is 2.
int CountDaysTo(DateRec& a, const DateRec& b) {
    int count = 0;
    if (DateIsAfter(a, b)) {
        while (DateIsAfter(a, b)) {
            DateSubSpan(a, kOneDaySpan);
            --count;
        }
        return count;
    }
    while (DateIsBefore(a, b)) {
        DateAddSpan(a, kOneDaySpan);
        ++count;
    }
    return count;
}

// Uses the wDayOfWeek the argument carries rather than recomputing it, counting each day from the
// 1st whose weekday matches. The third Tuesday of a month returns 3 only when that field holds
// Tuesday.
int WeekdayOrdinalInMonth(SYSTEMTIME date) {
    int weekday = WeekdayOf(date.wYear, date.wMonth, 1);
    int count = 0;
    for (int day = 1; day <= date.wDay; ++day) {
        if (weekday == date.wDayOfWeek) ++count;
        weekday = (weekday + 1) % kDaysPerWeek;
    }
    return count;
}

// Each pass takes off the current month's length before advancing, so long counts cross several
// months. Example: January 30 plus 5 gives day 35; 35 minus 31 is 4, so the result is February 4.
void DateAddDays(DateRec& date, int days) {
    date.wDay = ToWord(date.wDay + days);
    while (date.wDay > DaysInMonth(date)) {
        date.wDay = ToWord(date.wDay - DaysInMonth(date));
        date.wMonth = ToWord(date.wMonth + 1);
        while (date.wMonth > kMonthsPerYear) {
            date.wMonth = ToWord(date.wMonth - kMonthsPerYear);
            date.wYear = ToWord(date.wYear + 1);
        }
    }
}

void DateSubDays(DateRec& date, int days) {
    // A positive remainder stays in the same month. Otherwise whole previous months are borrowed
    // until the day is at least 1.
    int t = date.wDay - days;
    if (t > 0) {
        date.wDay = ToWord(t);
        return;
    }
    int month = date.wMonth;
    int year = date.wYear;
    do {
        --month;
        while (month < 1) {
            month += kMonthsPerYear;
            --year;
        }
        // Example: March 3 minus 5 gives t = -2, then February of a common year adds 28, so the
        // result is February 26.
        t += MonthLength(year, month);
    } while (t < 1);
    date.wYear = ToWord(year);
    date.wMonth = ToWord(month);
    date.wDay = ToWord(t);
}

void DateAddMinutes(DateRec& date, int minutes) {
    // Whole days first: the 16-bit minute field would wrap past 45 days.
    if (minutes >= kMinutesPerHour * kHoursPerDay) {
        DateAddDays(date, minutes / (kMinutesPerHour * kHoursPerDay));
        minutes %= kMinutesPerHour * kHoursPerDay;
    }
    // The remainder is below 1440, and the hours are carried one at a time. Reaching 24 rolls the
    // hour to 0 and moves one day on.
    date.wMinute = ToWord(date.wMinute + minutes);
    while (date.wMinute >= kMinutesPerHour) {
        date.wHour = ToWord(date.wHour + 1);
        date.wMinute = ToWord(date.wMinute - kMinutesPerHour);
        while (date.wHour >= kHoursPerDay) {
            date.wHour = ToWord(date.wHour - kHoursPerDay);
            DateAddDays(date, 1);
        }
    }
}

namespace {

// How many whole units to borrow so that a negative t becomes 0 to unit-1.
int BorrowCount(int t, int unit) { return (-t - 1) / unit + 1; }

}  // namespace

void DateSubMinutes(DateRec& date, int minutes) {
    const int t = date.wMinute - minutes;
    if (t >= 0) {
        date.wMinute = ToWord(t);
        return;
    }
    // BorrowCount is the number of hours needed to lift t into 0 to 59. Example: 00:10 minus 75
    // gives t = -65 and 2 hours. The first borrow wraps 0 to 23 on the previous day, the second
    // gives 22, and the minute becomes 55, so the result is 22:55.
    const int hours = BorrowCount(t, kMinutesPerHour);
    const int newMinute = t + kMinutesPerHour * hours;
    for (int i = 0; i < hours; ++i) {
        if (date.wHour == 0) {
            date.wHour = kHoursPerDay - 1;
            DateSubDays(date, 1);
        } else {
            date.wHour = ToWord(date.wHour - 1);
        }
    }
    date.wMinute = ToWord(newMinute);
}

void DateAddSpan(DateRec& date, const DateSpan& span) {
    // Units are applied from largest to smallest. Each overflow is carried into the next larger
    // unit through the day and minute steps, and the weekday is set only once, at the end.
    DateAddDays(date, span.days);
    int hour = date.wHour + span.hours;
    while (hour >= kHoursPerDay) {
        hour -= kHoursPerDay;
        DateAddDays(date, 1);
    }
    date.wHour = ToWord(hour);
    DateAddMinutes(date, span.minutes);
    int second = date.wSecond + span.seconds;
    while (second >= kSecondsPerMinute) {
        second -= kSecondsPerMinute;
        DateAddMinutes(date, 1);
    }
    date.wSecond = ToWord(second);
    DateSetDow(date);
}

void DateSubSpan(DateRec& date, const DateSpan& span) {
    DateSubDays(date, span.days);
    int hour = date.wHour - span.hours;
    if (hour < 0) {
        // Example: hour 6 minus 30 gives -30. BorrowCount(-30, 24) is 2, so the hour becomes 18
        // and two days are taken off.
        const int days = BorrowCount(hour, kHoursPerDay);
        hour += kHoursPerDay * days;
        for (int i = 0; i < days; ++i) DateSubDays(date, 1);
    }
    date.wHour = ToWord(hour);
    DateSubMinutes(date, span.minutes);
    int second = date.wSecond - span.seconds;
    if (second < 0) {
        // The same borrowing for seconds: -61 borrows 2 minutes and leaves 59 seconds.
        const int minutes = BorrowCount(second, kSecondsPerMinute);
        second += kSecondsPerMinute * minutes;
        for (int i = 0; i < minutes; ++i) DateSubMinutes(date, 1);
    }
    date.wSecond = ToWord(second);
    DateSetDow(date);
}
