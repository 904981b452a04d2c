// Whole items read from POOM by their OID whenever a view, preview, title or command needs more than
// the month cache keeps: a full appointment, the occurrence of a series on a day, the attendees,
// the notes of a task or a contact, a contact's default-communication text and an item's title.
#pragma once

#include <string>
#include <vector>

#include "core/appt_record.h"
#include "core/date_rec.h"
#include "core/poom_session.h"
#include "platform/types.h"

// 1 read; 0 when the item cannot be had (the record is untouched then).
int LoadApptFromPOOM(LONG oid, ApptRecord& record);
// As LoadApptFromPOOM, but a series (on systems other than version 3) is read as its occurrence
// that the date (and the original day, when set) names (OccurrenceOfSeriesAt); 0 when there is none.
int LoadApptOccurFromPOOM(LONG oid, ApptRecord& record, const DateRec& date, const DateRec& original = DateRec());
// The occurrences of the series changed on their own (moved, renamed, given other notes), as the
// views show them, in the store's order; none for an item that is not a series or cannot be had.
std::vector<ApptRecord> LoadChangedOccurrences(LONG oid);
// 0 for OID -1, else LoadApptOccurFromPOOM.
int LoadApptByOid(LONG oid, ApptRecord& record, const DateRec& date, const DateRec& original = DateRec());
// 1 for a series or one of its occurrences.
LONG ApptRecurringFlag(IAppointment& appt);
// The fields a day list's line draws beyond the month listing's: the location, the reminder and
// meeting flags and whether there are notes; the notes themselves, trimmed (empty when none), into
// `notes` when it is given. `like` is a record read before of another occurrence of the same series:
// the location is shared with its when it is the same, and the meeting flag is its.
void ReadApptLineFields(IAppointment& appt, ApptRecord& record, std::u16string* notes = nullptr,
                        const ApptRecord* like = nullptr);
// The occurrence of the pattern's series that runs on the day: the one starting that day, else the
// nearest earlier one (up to 31 days back) when it still runs then. Null when none.
PoomPtr<IAppointment> OccurrenceCoveringDay(IPOutlookApp* app, IRecurrencePattern* pattern, const DateRec& date);
// The occurrence of the series that a date names: a date with a time of day names the occurrence
// that starts at that minute, when there is one; a day (00:00), or a time no occurrence starts at,
// names the one that runs on the day (OccurrenceCoveringDay). A set original day (OccurrenceOriginalDay)
// names the occurrence the pattern gave on that day, wherever it was moved. Null when none.
PoomPtr<IAppointment> OccurrenceOfSeriesAt(IPOutlookApp* app, IRecurrencePattern* pattern, LONG oid,
                                           const DateRec& date, const DateRec& original = DateRec());
// The day the series' pattern gave the occurrence that is the place-th (0 the first, in the store's
// order) of those starting at that very minute: what tells them apart, and stays when one is changed.
// Unset when the series has no occurrence moved onto that minute (the one there needs no more).
DateRec OccurrenceOriginalDay(LONG oid, const DateRec& start, int place);
// The original day of the occurrence that a start names, with its original day when that is set:
// that day, else the day of the one changed onto that minute, else the start's own (the pattern gave
// it there). Unset for a date without a time of day, which names no start.
DateRec OriginalDayAt(LONG oid, const DateRec& start, const DateRec& original);
// The occurrence of the series that the date names (OccurrenceOfSeriesAt); a series whose
// appointments run past midnight is also found from one of the following days (up to 31 days back).
// Null when none.
PoomPtr<IAppointment> ReadRecurPattern(LONG oid, const DateRec& date, const DateRec& original = DateRec());
// The meeting flag of the current appointment's occurrence on the selected date; 0 otherwise.
LONG IsCurApptMeeting();
// Appends the attendee names; 0 when the appointment cannot be had.
int GetApptAttendees(LONG oid, StrArray& names);
// The notes of a task or a contact; out is left unchanged for OID -1 or an item that cannot be had.
void GetTskTextProp(LONG oid, std::u16string& out);
void GetCtsTextProp(LONG oid, std::u16string& out);
// The text of the contact's default-communication field (at most kPropsTextChars - 1 characters)
// and the field's index (-1 none). Returns 0.
inline constexpr std::size_t kPropsTextChars = 512;
int GetItemPropsText(IDispatch* contact, std::u16string& text, LONG& field);
// The display text of an item by kind (1 task, 2 appointment, 3 contact); other kinds leave it.
void GetItemTitleByOid(LONG oid, LONG kind, std::u16string& out);
