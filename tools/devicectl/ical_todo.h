// A to-do series as the store keeps it. Its rule gives the starts, and the store keeps one pattern of
// its due dates, each as long after its start as the first's: the pattern that gives most of them on
// their day. A due date it does not give leaves the series and is kept as a task of its own.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "devicectl/ical_recur.h"
#include "devicectl/time_zones.h"
#include "pim/item_data.h"

namespace devicectl {

// Where an occurrence of a to-do series falls on the device's clock: its start, and its due time as
// long after it as the first's (whole days on one clock, the time that passes across zones). Times
// are wall seconds.
struct TodoClock {
    const TimeZone* zone = nullptr;  // of the starts; none: the device's clock
    std::int64_t days = 0;           // on one clock: from a start's day to its due date
    std::int64_t dueTime = 0;        // on one clock: the due time of day
    std::int64_t passes = 0;         // across zones: seconds from a start to its due time

    std::int64_t StartWall(std::int64_t start) const;
    std::int64_t DueWall(std::int64_t start) const;
};

// An occurrence: the OLE day of its start on the series' clock, and the day the device's clock shows
// when it falls due.
struct DueDate {
    std::int64_t startDay = 0;
    std::int64_t dueDay = 0;
};

// A to-do series' occurrences and what its file says of them.
struct TodoSeries {
    TodoClock clock;
    platform::pim::ItemData first;  // the task of its first occurrence
    std::int64_t firstStart = 0;    // on the series' clock
    // The starts its rules give through the horizon and four years past it (a 29 February among
    // them), where the pattern alone gives the due dates; `counted` of them come before the horizon.
    std::vector<std::int64_t> starts;
    std::vector<DueDate> dates;
    std::size_t counted = 0;
    std::int64_t today = 0;  // the OLE day of the import on the device's clock
    // The starts its EXDATEs and RECURRENCE-IDs name, by the OLE day of each.
    std::map<std::int64_t, std::int64_t> deleted, apart;

    // Follows the rules from the first start.
    void Follow(const std::vector<BoundRule>& rules);
    // The task of an occurrence: its start, its due time, and its reminder as long before it as the
    // first's.
    platform::pim::ItemData TaskAt(std::int64_t start) const;
    bool TakenOut(std::int64_t startDay) const { return deleted.count(startDay) > 0 || apart.count(startDay) > 0; }
};

struct DuePattern {
    platform::pim::RecurrenceData pattern;
    std::vector<std::optional<std::int64_t>> days;  // each occurrence's day of the pattern; none past its end
    std::size_t given = 0;                          // of those counted, the ones it gives on their due date
};

// The pattern that gives most of the due dates on their day, at least half of those counted: that of
// the due dates where it gives them all, else that of the starts moved onto most of them (by whole
// days, or for a day of the month or year to that of the due date). None where no pattern does;
// `dueDates` is then how the store keeps the due dates themselves, with why it cannot.
std::optional<DuePattern> DuePatternOf(const std::vector<BoundRule>& rules, const TodoSeries& todo, StoredRule& dueDates);

// The series on its pattern of due dates. An occurrence due on another day than the pattern gives
// leaves it (a deleted day) and its start is in `own`, unless the file deletes it or gives it apart;
// past the horizon, or past the most tasks of their own, the pattern alone gives the due dates, and
// `patternFrom` is the day from which some are others than the file's. Before the import day the
// series stands for its occurrences, those off its pattern too (`standing` of them): an open to-do
// of the past is the series' own due date, not a task of its own. As the device completes an
// occurrence, the series is due on its first date neither given apart nor deleted, its dates and
// reminder moved alike, and those given apart after that are deleted from it; none when nothing of it
// is left.
struct KeptTodo {
    std::optional<platform::pim::ItemData> series;
    std::vector<std::int64_t> own;
    std::optional<std::int64_t> patternFrom;  // an OLE day
    std::size_t standing = 0;
};
KeptTodo KeepOnDuePattern(const DuePattern& kept, const TodoSeries& todo);

}  // namespace devicectl
