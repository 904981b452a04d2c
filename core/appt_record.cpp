// Appointment and time-span day tests and their category and search texts.
#include "core/appt_record.h"

#include <algorithm>

#include "core/text_util.h"
#include "platform/text.h"

namespace {

DateRec EndAfterMinutes(const DateRec& start, LONG minutes) {
    DateRec end = start;
    DateAddSpan(end, DateSpan{0, 0, minutes, 0});
    return end;
}

bool OnDay(const DateRec& date, int year, int month, int day) { return CompareDay(date, year, month, day) == 0; }

bool AtMidnight(const DateRec& date) { return date.wHour == 0 && date.wMinute == 0 && date.wSecond == 0; }

bool DayBetween(const DateRec& first, const DateRec& last, int year, int month, int day) {
    return CompareDay(first, year, month, day) <= 0 && CompareDay(last, year, month, day) >= 0;
}

// Days since a fixed day of the proleptic Gregorian calendar, for a month of 1 to 12.
constexpr int DayOrdinal(int year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    return era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
}

// The minute of its day a start is at, when every field lies in its range; -1 else. From such a
// start the day tests below are told by counting, without working out the end: the painters of a
// month ask them of thousands of items and spans for every repaint.
int MinuteOfPlainDay(const DateRec& d) {
    // Every month has 28 days: a month's records rarely need its length (asked twice each).
    constexpr WORD kDaysOfEveryMonth = 28;
    const bool plain = d.wMonth >= 1 && d.wMonth <= 12 && d.wDay >= 1 &&
                       (d.wDay <= kDaysOfEveryMonth || d.wDay <= DaysInMonth(d)) && d.wHour < 24 && d.wMinute < 60 &&
                       d.wSecond < 60;
    return plain ? d.wHour * 60 + d.wMinute : -1;
}

// Whether `minutes` on from `start` is a later day than the start's.
bool EndsOnLaterDay(const DateRec& start, LONG minutes) {
    const int at = MinuteOfPlainDay(start);
    if (at >= 0 && minutes >= 0) return at + minutes >= kMinutesPerDay;
    return !DateSameDay(EndAfterMinutes(start, minutes), start);
}

// A span that started before the day ends before it when the day lies further from its start's
// day than its minutes can reach (one day more than their whole days).
bool EndsDaysBefore(const TimeSpan& span, int year, int month, int day) {
    const DateRec& s = span.start;
    const bool counted = span.minutes >= 0 && month >= 1 && month <= 12 && MinuteOfPlainDay(s) >= 0;
    return counted && DayOrdinal(year, month, day) - DayOrdinal(s.wYear, s.wMonth, s.wDay) >
                          span.minutes / kMinutesPerDay + 1;
}

}  // namespace

void ApptRecDefaults(ApptRecord& appt) {
    appt.allDay = 0;
    appt.meeting = 0;
    appt.reminderSet = 0;
    appt.sensitivity = 0;
    appt.busyStatus = kBusyStatusBusy;
    appt.icon = -1;
    appt.duration = 0;
    appt.reminderMinutes = 0;
    appt.oid = -1;
    appt.hasNotes = 0;
    appt.recurring = 0;
    appt.light = 0;
    appt.colour = kApptDefaultColour;
}

void ApptRecClear(ApptRecord& appt) {
    appt.subject.clear();
    appt.location.clear();
    appt.notes.clear();
    DateClear(appt.start);
    appt.categories.RemoveAll();
    ApptRecDefaults(appt);
}

int CompareDay(const DateRec& date, int year, int month, int day) {
    if (date.wYear != year) return date.wYear < year ? -1 : 1;
    if (date.wMonth != month) return date.wMonth < month ? -1 : 1;
    if (date.wDay != day) return date.wDay < day ? -1 : 1;
    return 0;
}

LONG CoveredMinutes(const DateRec& start, LONG minutes, bool allDay, MidnightRule rule) {
    if (allDay) {
        // To the nearest day: an end stored at 22:00 (older systems) still covers its last day.
        const LONG days = std::max((minutes + kMinutesPerDay / 2) / kMinutesPerDay, LONG{1});
        return (days - 1) * kMinutesPerDay;
    }
    if (minutes <= 0 || rule == MidnightRule::Keep) return minutes > 0 ? minutes : 0;
    if (const int at = MinuteOfPlainDay(start); at >= 0) {
        const bool atLaterMidnight = (at + minutes) % kMinutesPerDay == 0 && start.wSecond == 0;
        return atLaterMidnight ? minutes - 1 : minutes;
    }
    const DateRec end = EndAfterMinutes(start, minutes);
    if (AtMidnight(end) && !DateSameDay(end, start)) return minutes - 1;
    return minutes;
}

DateRec GetApptEnd(const ApptRecord& appt) { return EndAfterMinutes(appt.start, appt.duration); }

DateRec ApptLastDayMoment(const ApptRecord& appt) {
    return EndAfterMinutes(appt.start, CoveredMinutes(appt.start, appt.duration, appt.allDay != 0, MidnightRule::Keep));
}

bool ApptStartsOn(const ApptRecord& appt, int year, int month, int day) { return OnDay(appt.start, year, month, day); }

bool ApptStartsAfterDay(const ApptRecord& appt, int year, int month, int day) {
    return CompareDay(appt.start, year, month, day) > 0;
}

bool ApptEndsOn(const ApptRecord& appt, int year, int month, int day) {
    return OnDay(ApptLastDayMoment(appt), year, month, day);
}

bool ApptSpansDays(const ApptRecord& appt) {
    // Asked of every record a month's days draw: most end on their start's day.
    if (appt.allDay == 0 && EndsBeforeMidnight(appt.start, appt.duration)) return false;
    return EndsOnLaterDay(appt.start, CoveredMinutes(appt.start, appt.duration, appt.allDay != 0, MidnightRule::Keep));
}

bool ApptCoversDay(const ApptRecord& appt, int year, int month, int day) {
    return DayBetween(appt.start, ApptLastDayMoment(appt), year, month, day);
}

int ApptDayPos(const ApptRecord& appt, int year, int month, int day) {
    if (!ApptSpansDays(appt) || !ApptCoversDay(appt, year, month, day)) return -1;
    if (ApptStartsOn(appt, year, month, day)) return 0;
    return ApptEndsOn(appt, year, month, day) ? 2 : 1;
}

DateRec GetSpanEnd(const TimeSpan& span) { return EndAfterMinutes(span.start, span.minutes); }

bool SpanStartsOn(const TimeSpan& span, int year, int month, int day) { return OnDay(span.start, year, month, day); }

bool SpanCoversDay(const TimeSpan& span, int year, int month, int day) {
    if (SpanStartsOn(span, year, month, day)) return true;
    if (CompareDay(span.start, year, month, day) > 0 || EndsDaysBefore(span, year, month, day)) return false;
    return DayBetween(span.start, GetSpanEnd(span), year, month, day);
}

bool SpanSpansDays(const TimeSpan& span) { return EndsOnLaterDay(span.start, span.minutes); }

bool MinutesReachLaterDay(const DateRec& start, LONG minutes) { return EndsOnLaterDay(start, minutes); }

bool EndsBeforeMidnight(const DateRec& start, LONG minutes) {
    const int at = MinuteOfPlainDay(start);
    return at >= 0 && minutes >= 0 && at + minutes < kMinutesPerDay;
}

bool StrArrHasNoCase(const StrArray& strings, std::u16string_view name) {
    for (const std::u16string& s : strings) {
        if (platform::EqualNoCase(s, name)) return true;
    }
    return false;
}

std::u16string JoinCommas(const StrArray& strings) {
    std::u16string joined;
    for (int i = 0; i < strings.Size(); ++i) {
        if (i > 0) joined += u',';
        joined += strings[i];
    }
    return joined;
}

bool ApptHasCat(const ApptRecord& appt, std::u16string_view name) { return StrArrHasNoCase(appt.categories, name); }

std::u16string JoinApptCats(const ApptRecord& appt) { return JoinCommas(appt.categories); }

bool ApptMatchText(const ApptRecord& appt, std::u16string_view search) {
    const std::u16string needle = LowerText(search);
    for (const SharedText* text : {&appt.subject, &appt.location, &appt.notes}) {
        if (LowerText(text->str()).find(needle) != std::u16string::npos) return true;
    }
    return false;
}
