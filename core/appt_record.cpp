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
    if (minutes <= 0) return 0;
    const DateRec end = EndAfterMinutes(start, minutes);
    if (rule == MidnightRule::Shorten && AtMidnight(end) && !DateSameDay(end, start)) return minutes - 1;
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

bool ApptSpansDays(const ApptRecord& appt) { return !DateSameDay(ApptLastDayMoment(appt), appt.start); }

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
    return SpanStartsOn(span, year, month, day) || DayBetween(span.start, GetSpanEnd(span), year, month, day);
}

bool SpanSpansDays(const TimeSpan& span) { return !DateSameDay(GetSpanEnd(span), span.start); }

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
    for (const std::u16string* text : {&appt.subject, &appt.location, &appt.notes}) {
        if (LowerText(*text).find(needle) != std::u16string::npos) return true;
    }
    return false;
}
