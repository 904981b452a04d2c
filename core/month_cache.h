// The appointment month cache: the appointments whose start lies in a window around a month, kept
// per month once read, the two current arrays every calendar view reads, and beside them the list
// of all appointments and of all multi-day spans that search, linking and choosing use.
//
// States of one month: not cached -> cached (read from POOM once) -> emptied and read again only
// by a reload or a reset. Invariants:
//  1. keys, apptLists and spanLists have the same size; index i of each belongs to the same month;
//  2. keys are in ascending (year, month) order without duplicates;
//  3. curAppts and curSpans are null, point at one month's arrays, or at g_AllApptsArray and
//     g_MultiDaySpans; a reset deletes every month and nulls them before the shown month is read;
//  4. a month's spans hold each span of its window once, and the spans of the month before that
//     start before the window and run into it, whichever of the two months was read first;
//  5. a change of the shown month keeps the months around it and drops the farthest others while
//     the cached months' records and spans, with those of the months it reads (each guessed as
//     large as the month shown), take more than keptBytes; a dropped month's arrays are filled
//     again by a month the change reads, their records' memory reused, or let go with the change.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/appt_record.h"
#include "core/date_rec.h"
#include "core/poom_session.h"
#include "core/record_array.h"
#include "platform/poom.h"
#include "platform/types.h"

struct MonthKey {
    LONG month = 0;  // 1-12
    LONG year = 0;
};

// About four months of a calendar of 20,000 weekly series, over a hundred thousand records each:
// a user stepping back finds the months just seen.
inline constexpr std::size_t kMonthCacheKeptBytes = std::size_t{48} << 20;

struct ApptMonthCache {
    RecordArray<MonthKey> keys;
    RecordArray<std::shared_ptr<ApptArray>> apptLists;
    RecordArray<std::shared_ptr<SpanArray>> spanLists;
    ApptArray* curAppts = nullptr;
    SpanArray* curSpans = nullptr;
    LONG loaded = 0;  // 1 after every LoadApptsForMonth
    // The bytes the cached months' records and spans may take before a change of the shown month
    // drops the farthest (a month of a calendar of thousands of weekly series holds over a hundred
    // thousand records; their texts are shared and not counted).
    std::size_t keptBytes = kMonthCacheKeptBytes;
};

extern ApptMonthCache g_ApptCache;
// Every appointment of the calendar folder and every multi-day span, filled on demand.
extern ApptArray g_AllApptsArray;
extern SpanArray g_MultiDaySpans;
// The date every calendar view shows.
extern DateRec g_SelectedDate;

// From 00:00 on day (L - 5) of the previous month, L its length, up to but not including 00:00 on
// day 7 of the next month: each window overlaps six days of both neighbour months.
inline constexpr int kMonthWindowDaysBack = 5;
inline constexpr int kMonthWindowEndDay = 7;
void MonthWindow(int year, int month, DateRec& start, DateRec& end);
// The span an appointment gives when it covers more than its start's day, else false. Its minutes
// reach into its last day and no further (CoveredMinutes), so that the spans' day tests need not
// know whether the appointment is all-day.
bool MakeMultiDaySpan(const DateRec& start, LONG minutes, bool allDay, LONG oid, MidnightRule rule, TimeSpan& span);
// The span of an appointment going into the cache, carrying a copy of its record for the painters.
bool MakeApptSpan(const ApptRecord& appt, MidnightRule rule, TimeSpan& span);
// The record a day painter draws for a span that covers the day: the occurrence the cache read with
// it; for a span that carries none, the occurrence on the day read from the store into `read`. Null
// when that read fails.
const ApptRecord* SpanOccurrence(const TimeSpan& span, const DateRec& day, ApptRecord& read);

// The restriction of the calendar's items that a month's window reads.
std::u16string MonthRestriction(int year, int month);
// The restriction of the calendar's items that start from 00:00 of `from`'s day up to (not
// including) 00:00 of `to`'s.
std::u16string StartRestriction(const DateRec& from, const DateRec& to);
// The restricted collection of one month's window, or null; the caller releases it.
IPOutlookItemCollection* GetCurrentAppt(IPOutlookApp* app, int year, int month);
// The calendar's items under a restriction, each occurrence of a series an element of its own, or
// null; the caller releases it.
IPOutlookItemCollection* GetRestrictedAppts(IPOutlookApp* app, const std::u16string& restriction);
// The occurrence of the series that starts at that very minute, or null. A series may have several
// occurrences on one day once one was moved there; its start tells them apart, and of several at one
// minute `place` counts in the store's order (0 the first).
PoomPtr<IAppointment> OccurrenceStartingAt(IPOutlookApp* app, LONG oid, const DateRec& start, int place = 0);
// Of the records of one series that start at the very minute of the record at `index` (neighbours,
// as the array is kept in start order), the place of that record (0 the first), in the store's order;
// -1 when it is the only one.
int SharedStartPlace(const ApptArray& appts, int index);
void ReLoadApptPOOM(int year, int month, LONG reload);
// The months a change of the shown month to (year, month) reads, in the order it reads them: the
// next one when the split month shows it, the one before when the cache keeps it, and the month.
std::vector<MonthKey> MonthsReadFor(int year, int month);
// A month that such a change reads and the cache does not hold, how many records the storage of
// the arrays it is given has room for (those of a month it drops; 0 for new ones), and how many it
// is guessed to hold until the store counted them: as many as the month shown.
struct NewMonthRead {
    MonthKey month;
    std::size_t room = 0;
    int guessed = 0;
};
// The months MonthsReadFor gives that the cache does not hold, in that order.
std::vector<NewMonthRead> NewMonthsFor(int year, int month);
// The heap that reading a month of so many elements into storage with room for `room` records takes.
std::size_t NewMonthHeap(int elements, std::size_t room);
void LoadApptsForMonth(LONG reset, LONG reloadCats);
// Loads the month after the shown one when the split month shows it ("NEXTMONTHPREV").
void ReLoadNextMonthAppts();
void OpenApptMonthByOid(LONG oid);
void ReloadAllAppts();
void LoadAllApptsPOOM();
void LoadMultiDaySpans();
// Copies into the current spans those of the previous month that reach into this month's window
// and start before it (the others come with the month's own query).
void CarryPrevMonthSpans(int year, int month);
// Inserts (month, year) after every key not later than it; returns its position.
int InsertMonthKey(int year, int month);
void ClearApptMonthCache();
// Reads the categories and every cached month again from the store, keeping which months are
// cached, after the program changed appointments that any of them may hold; the current arrays stay on the list of all
// appointments when they were on it, else go to the shown month (when one was loaded).
void ReloadCachedMonths();
