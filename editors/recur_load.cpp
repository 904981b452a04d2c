// The load side of the Occurs choices: POOM's type, interval and mask back to a choice.
#include "editors/recur_load.h"

#include <iterator>

#include "core/app_settings.h"
#include "core/appt_readers.h"
#include "core/date_text.h"
#include "core/poom_session.h"
#include "editors/appt_fields.h"
#include "editors/custom_recur.h"
#include "editors/recur_choices.h"
#include "platform/text.h"

namespace {

// Bits 1 to 5 of POOM's day mask, with bit 0 as Sunday, matching the shift by wDayOfWeek below.
constexpr LONG kWeekdaysMask = 62;  // Monday to Friday
constexpr LONG kEveryDay = 1;
constexpr LONG kEveryWeekDay = 2;
// Interval n maps to choice kFirstWeekly + n - 1; for example, every 3 weeks gives 6.
constexpr LONG kFirstWeekly = 4;    // 4..7: every 1..4 weeks on the start's weekday
constexpr LONG kFirstMonthly = 9;   // 9..13
constexpr LONG kFirstMonthNth = 14; // 14..18
constexpr LONG kYearly = 19;
constexpr LONG kYearNth = 20;
// The occurrence count stored when a series has no end.
constexpr LONG kNoEndCount = 10;
constexpr LONG kWeeklyIntervals = 4;
// The position of an interval in this table is the offset from the first monthly choice. Intervals
// 5 and those above 6 have no position.
constexpr LONG kMonthIntervals[] = {1, 2, 3, 4, 6};

// For example, MonthChoice(9, 6, u) finds 6 at index 4 and gives 13, while an interval of 5
// matches nothing and gives unchanged.
LONG MonthChoice(LONG first, LONG interval, LONG unchanged) {
    for (LONG i = 0; i < static_cast<LONG>(std::size(kMonthIntervals)); ++i)
        if (kMonthIntervals[i] == interval) return first + i;
    return unchanged;
}

// The labels and a save on the same start day then name the week the store keeps: a series on the
// last Friday that starts on the 25th is "Last Fri", not the fourth.
void KeepStoredInstance(IRecurrencePattern* pattern, const DateRec& patternStart) {
    // instance stays 0 if get_Instance leaves it unwritten.
    LONG instance = 0;
    pattern->get_Instance(&instance);
    g_CustomRecur.storedInstance = instance;
    g_CustomRecur.storedInstanceDay = patternStart;
}

// "2:00 PM - 3:00 PM" of an appointment's start and end; false when it has none.
bool TimesText(IAppointment& appt, std::u16string& text) {
    DateRec start, end;
    // Both start and end must read; otherwise no text is produced and false is returned.
    if (!ReadApptDate(appt, &IAppointment::get_Start, start) || !ReadApptDate(appt, &IAppointment::get_End, end))
        return false;
    const bool hours24 = g_Settings.hours24 != 0;
    std::u16string from, to;
    FormatTime(from, start, hours24, true, false);
    FormatTime(to, end, hours24, true, false);
    text = from + u" - " + to;
    return true;
}

}  // namespace

LONG OccursChoiceOfPattern(IRecurrencePattern* pattern, const DateRec& patternStart, LONG unchanged) {
    // type starts at -1, which matches no case, so a failed read of the type gives kRecurOnce.
    LONG type = -1;
    LONG interval = 1;
    LONG mask = 0;
    pattern->get_RecurrenceType(&type);
    pattern->get_Interval(&interval);
    pattern->get_DayOfWeekMask(&mask);
    switch (type) {
    case olRecursDaily:
        // Interval 1 is the fixed every-day choice. Any other interval is kept in everyN for the
        // custom daily choice.
        if (interval == 1) return kEveryDay;
        g_CustomRecur.everyN = interval;
        return kRecurEveryXDays;
    case olRecursWeekly: {
        // A Monday-to-Friday mask gives every weekday whatever the interval.
        if (mask == kWeekdaysMask) return kEveryWeekDay;
        // The start's weekday as a mask bit: Sunday (0) gives 1, Wednesday (3) gives 8.
        const LONG dayBit = 1L << patternStart.wDayOfWeek;
        // A single-day mask on the start's weekday gives the fixed weekly choices for intervals 1
        // to 4 only; for example, interval 2 gives 5, and interval 5 gives unchanged.
        if (mask == dayBit) return interval >= 1 && interval <= kWeeklyIntervals ? kFirstWeekly + interval - 1 : unchanged;
        g_CustomRecur.everyN = interval;
        // Bit d of the mask becomes weekdays[d], so a Monday-and-Thursday mask sets flags 1 and 4.
        for (int day = 0; day < kDaysInWeek; ++day) g_CustomRecur.weekdays[day] = (mask >> day) & 1;
        return kRecurCustomWeek;
    }
    case olRecursMonthly: return MonthChoice(kFirstMonthly, interval, unchanged);
    // The week-of-month choices name the start's weekday: another weekday is named by none.
    case olRecursMonthNth:
        if (mask != 1L << patternStart.wDayOfWeek) return unchanged;
        KeepStoredInstance(pattern, patternStart);
        return MonthChoice(kFirstMonthNth, interval, unchanged);
    // Every yearly pattern maps to the one yearly choice, whatever its interval.
    case olRecursYearly: return kYearly;
    case olRecursYearNth:
        if (mask != 1L << patternStart.wDayOfWeek) return unchanged;
        KeepStoredInstance(pattern, patternStart);
        return kYearNth;
    }
    // Types not handled above give kRecurOnce.
    return kRecurOnce;
}

void ReadPatternEnd(IPOutlookApp* app, IRecurrencePattern* pattern) {
    VARIANT_BOOL noEnd = VARIANT_FALSE;
    pattern->get_NoEndDate(&noEnd);
    // No end: the end date is cleared to the no-date year, the count resets to kNoEndCount, and
    // both end modes are off.
    if (noEnd) {
        g_CustomRecur.endDate = DateRec();
        g_CustomRecur.endDate.wYear = kNoDateYear;
        g_CustomRecur.occurrences = kNoEndCount;
        g_CustomRecur.endsAfter = 0;
        g_CustomRecur.endDateSet = 0;
        return;
    }
    DATE end = POOM_NO_DATE;
    pattern->get_PatternEndDate(&end);
    DateRec endDate;
    // A pattern end date that converts sets the end-date mode. If the conversion fails, the
    // occurrence count is read instead.
    if (PoomDateToDateRec(app, end, endDate)) {
        g_CustomRecur.endDate = endDate;
        g_CustomRecur.endDateSet = 1;
        g_CustomRecur.endsAfter = 0;
        return;
    }
    LONG count = 0;
    pattern->get_Occurrences(&count);
    g_CustomRecur.occurrences = count;
    g_CustomRecur.endsAfter = 1;
    g_CustomRecur.endDateSet = 0;
}

std::u16string SeriesTimesNote(IAppointment* series, LONG oid, const DateRec& day, const DateRec& original) {
    // The occurrence is read for the given day. A missing series or occurrence, an unreadable
    // time, or equal times all give an empty note.
    const PoomPtr<IAppointment> occurrence = ReadRecurPattern(oid, day, original);
    std::u16string own, shown;
    if (!series || !occurrence || !TimesText(*occurrence, own) || !TimesText(*series, shown) || own == shown)
        return std::u16string();
    std::u16string date;
    FormatShortDate(date, day);
    // The note starts with a space so it can be appended to the question's text.
    return platform::FormatW(u" All occurrences are edited at the series' time, %s; on %s this one runs %s.",
                             shown.c_str(), date.c_str(), own.c_str());
}
