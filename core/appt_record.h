// One appointment as the calendar views see it, the smaller record the month cache keeps for the
// days an appointment runs over, their day tests, their category and search texts, and the
// appointment template element written and read through the record-file stream.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/date_rec.h"
#include "core/record_array.h"
#include "core/shared_text.h"
#include "platform/types.h"

struct RecordFile;

// POOM busy status values.
inline constexpr LONG kBusyStatusBusy = 2;
inline constexpr COLORREF kApptDefaultColour = 0xFFFFFF;
// Template strings pass through a buffer of this many characters, terminator included.
inline constexpr std::size_t kTemplateStringBuffer = 1028;

// The texts and categories are shared with the records copied from it, and in a month with the
// other occurrences of its series that have the same.
struct ApptRecord {
    SharedText subject;
    SharedText location;
    SharedText notes;
    DateRec start;
    LONG allDay = 0;       // the POOM boolean as read: -1 or 1 for true
    LONG meeting = 0;
    LONG reminderSet = 0;
    LONG sensitivity = 0;  // 0 normal, 1 personal, 2 private, 3 confidential
    LONG busyStatus = kBusyStatusBusy;
    LONG icon = -1;        // custom item icon, -1 none
    LONG duration = 0;     // minutes
    LONG reminderMinutes = 0;
    LONG oid = -1;
    LONG hasNotes = 0;
    LONG recurring = 0;
    LONG light = 0;        // 1: read by the month listing, without the notes' text
    SharedStrings categories;
    COLORREF colour = kApptDefaultColour;
};

// The numbers back to their construction values; strings, start and categories stay.
void ApptRecDefaults(ApptRecord& appt);
// Every field back to its construction value, the texts' and category list's buffers kept.
void ApptRecClear(ApptRecord& appt);

// The part of an appointment that runs over several days, and the occurrence it belongs to as the
// month cache read it (null in the list of all spans): what the day painters draw for the days it
// covers, so that a repaint never goes back to the store.
struct TimeSpan {
    DateRec start;
    LONG minutes = 0;
    LONG oid = -1;
    std::shared_ptr<const ApptRecord> appt = nullptr;
};

using ApptArray = RecordArray<ApptRecord>;
using SpanArray = RecordArray<TimeSpan>;

inline constexpr LONG kMinutesPerDay = 24 * 60;

// With the midnight rule an end exactly at 00:00:00 is taken one minute earlier, so that a timed
// appointment ending at midnight does not reach into the next day.
enum class MidnightRule { Keep, Shorten };

// How far the days an appointment covers reach: the minutes from its start to a moment on the last
// of them (0: its start's day only). Its days run from its start's day. An all-day appointment
// covers its duration in whole days (the nearest, at least one), whatever time of day it was stored
// to start at (00:00 by imports, 01:00 by the editors); a timed one reaches its end's day.
LONG CoveredMinutes(const DateRec& start, LONG minutes, bool allDay, MidnightRule rule);

// Day tests; a date means its year, month and day.
DateRec GetApptEnd(const ApptRecord& appt);
bool ApptStartsOn(const ApptRecord& appt, int year, int month, int day);
bool ApptStartsAfterDay(const ApptRecord& appt, int year, int month, int day);
// A moment on the last day the appointment covers (CoveredMinutes; a timed end at midnight reaches
// the next day).
DateRec ApptLastDayMoment(const ApptRecord& appt);
// Ends on its last covered day.
bool ApptEndsOn(const ApptRecord& appt, int year, int month, int day);
bool ApptSpansDays(const ApptRecord& appt);
bool ApptCoversDay(const ApptRecord& appt, int year, int month, int day);
// -1 not a day of a multi-day appointment; 0 its first day, 1 a middle day, 2 its last day.
int ApptDayPos(const ApptRecord& appt, int year, int month, int day);

DateRec GetSpanEnd(const TimeSpan& span);
bool SpanStartsOn(const TimeSpan& span, int year, int month, int day);
bool SpanCoversDay(const TimeSpan& span, int year, int month, int day);
bool SpanSpansDays(const TimeSpan& span);
// Whether `minutes` on from `start` is a later day than the start's day (SpanSpansDays without a span).
bool MinutesReachLaterDay(const DateRec& start, LONG minutes);
// Whether a timed appointment of `minutes` from `start` ends before the midnight after its start,
// told from the start's fields alone (false for a start with a field out of range): it then covers
// its start's day only, whatever the midnight rule.
bool EndsBeforeMidnight(const DateRec& start, LONG minutes);

bool ApptHasCat(const ApptRecord& appt, std::u16string_view name);
std::u16string JoinApptCats(const ApptRecord& appt);
bool ApptMatchText(const ApptRecord& appt, std::u16string_view search);

// Shared by the record tests: a day of a date compared by year, month, day.
int CompareDay(const DateRec& date, int year, int month, int day);
std::u16string JoinCommas(const StrArray& strings);
bool StrArrHasNoCase(const StrArray& strings, std::u16string_view name);

// The appointment template element: writes (store) or reads one record through the record-file
// stream; strings are cut to 1027 characters. A read returns false when the file ended before the
// record was whole. Meeting, has-notes, recurring, light and colour are not stored.
bool ApptSerialize(ApptRecord& appt, RecordFile& file, bool store);

// The pieces of the template elements shared by appointments and tasks: the eight date fields
// (the weekday recomputed on reading) and a string cut to the template buffer.
void WriteDateFields(RecordFile& file, const DateRec& date);
void ReadDateFields(RecordFile& file, DateRec& date);
void WriteTemplateString(RecordFile& file, const std::u16string& text);
