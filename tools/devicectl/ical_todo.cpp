// The pattern of a to-do series' due dates. A due date lies as long after its start as the first's,
// so where the two clocks change on other days, or the span from start to due crosses a month's end
// or 29 February, a few fall a day off the pattern of the others: the pattern most of them follow is
// kept, found among the pattern of the starts moved onto each occurrence's due date.
#include "devicectl/ical_todo.h"

#include <algorithm>
#include <set>
#include <utility>

#include "devicectl/ical_series.h"
#include "pim/item_core.h"
#include "pim/ole_date.h"
#include "pim/recurrence.h"

namespace devicectl {

using platform::pim::ItemData;
using platform::pim::RecurrenceData;

namespace {

constexpr int kMonthsPerYear = 12;
// Four years past the horizon hold a 29 February.
constexpr std::int64_t kCheckedPastHorizon = 1461 * kSecondsPerDay;
// At most as many occurrences as a rule's starts followed to the store's last day.
constexpr std::size_t kMostStarts = 40000;
// The most due dates kept as tasks of their own, as many as a rule's dates are kept one by one: more
// would crowd out the user's other tasks.
constexpr std::size_t kMostOwnTasks = 100;
// Candidates tried: those of the few ways most occurrences move are enough, as a pattern must give
// at least half of the due dates.
constexpr std::size_t kMostCandidates = 4;
// Ways of moving looked at: more come only of due dates that follow no pattern at all.
constexpr std::size_t kMostWays = 64;

struct Civil {
    int year = 0;
    int month = 0;
    int day = 0;
};

Civil CivilOf(std::int64_t oleDay) {
    Civil c;
    platform::pim::CivilFromDays(WallDayOfOleDay(oleDay), c.year, c.month, c.day);
    return c;
}

bool SamePattern(const RecurrenceData& a, const RecurrenceData& b) {
    return a.type == b.type && a.interval == b.interval && a.dayOfWeekMask == b.dayOfWeekMask &&
           a.dayOfMonth == b.dayOfMonth && a.instance == b.instance && a.monthOfYear == b.monthOfYear &&
           platform::pim::OleDay(a.patternStart) == platform::pim::OleDay(b.patternStart) &&
           a.occurrences == b.occurrences && a.noEndDate == b.noEndDate &&
           platform::pim::IsNoDate(a.patternEnd) == platform::pim::IsNoDate(b.patternEnd) &&
           (platform::pim::IsNoDate(a.patternEnd) || platform::pim::OleDay(a.patternEnd) == platform::pim::OleDay(b.patternEnd));
}

// A pattern that ends on a date, as one that ends after as many days: moved onto other days, it
// still ends with its last occurrence.
RecurrenceData Counted(RecurrenceData r) {
    if (r.noEndDate || r.occurrences > 0 || platform::pim::IsNoDate(r.patternEnd)) return r;
    LONG days = 0;
    platform::pim::ForEachPatternDay(r, platform::pim::OleDay(r.patternStart), [&](std::int64_t) {
        ++days;
        return true;
    });
    r.occurrences = days;
    r.patternEnd = platform::pim::kNoDate;
    return r;
}

// The pattern moved so that its day `from` falls on `to`.
RecurrenceData MovedTo(const RecurrenceData& r, std::int64_t from, std::int64_t to) {
    RecurrenceData moved = r;
    if (r.type != olRecursMonthly && r.type != olRecursYearly) {
        ShiftPattern(moved, to - from);
        return moved;
    }
    // A day of the month (or of the year) moves to the due date's day, as many months on.
    const Civil f = CivilOf(from), t = CivilOf(to), first = CivilOf(platform::pim::OleDay(r.patternStart));
    const int months = (t.year - f.year) * kMonthsPerYear + (t.month - f.month);
    const int index = first.year * kMonthsPerYear + (first.month - 1) + months;
    const int year = index / kMonthsPerYear, month = index % kMonthsPerYear + 1;
    moved.dayOfMonth = t.day;
    if (r.type == olRecursYearly) moved.monthOfYear = month;
    const int day = std::min(t.day, platform::pim::DaysInMonth(year, month));
    moved.patternStart = static_cast<double>(OleDayOfWallDay(platform::pim::DaysFromCivil(year, month, day)));
    return moved;
}

// The pattern of the starts moved so that an occurrence's start falls on its due date, each way
// once; those that put most occurrences on their due dates first.
std::vector<RecurrenceData> MovedToDueDates(const RecurrenceData& starts, const std::vector<DueDate>& dates) {
    const RecurrenceData source = Counted(starts);
    std::vector<std::pair<RecurrenceData, std::size_t>> ways;
    for (const DueDate& d : dates) {
        const RecurrenceData moved = MovedTo(source, d.startDay, d.dueDay);
        const auto same = std::find_if(ways.begin(), ways.end(), [&](const auto& w) { return SamePattern(w.first, moved); });
        if (same != ways.end()) ++same->second;
        else if (ways.size() < kMostWays) ways.emplace_back(moved, 1);
    }
    std::stable_sort(ways.begin(), ways.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<RecurrenceData> candidates;
    for (std::size_t i = 0; i < std::min(ways.size(), kMostCandidates); ++i) candidates.push_back(ways[i].first);
    return candidates;
}

// Of the candidates, the first whose days, taken in order, are the due dates of most of the first
// `counted` occurrences, and of at least half of them: of two patterns that share them half and half,
// one is kept and the other half are tasks of their own.
std::optional<DuePattern> MostDueDates(const std::vector<RecurrenceData>& candidates, const std::vector<DueDate>& dates,
                                       std::size_t counted) {
    std::optional<DuePattern> best;
    if (dates.empty()) return best;
    counted = std::min(counted, dates.size());
    for (const RecurrenceData& c : candidates) {
        DuePattern p{c, {}, 0};
        p.days.reserve(dates.size());
        platform::pim::ForEachPatternDay(c, platform::pim::OleDay(c.patternStart), [&](std::int64_t d) {
            p.days.emplace_back(d);
            return p.days.size() < dates.size();
        });
        p.days.resize(dates.size());
        for (std::size_t k = 0; k < counted; ++k) p.given += p.days[k] == dates[k].dueDay ? 1 : 0;
        if (p.given > 0 && p.given * 2 >= counted && (!best || p.given > best->given)) best = std::move(p);
    }
    return best;
}

}  // namespace

std::int64_t TodoClock::StartWall(std::int64_t start) const { return zone ? DeviceWallOfUtc(zone->UtcOfWall(start)) : start; }

std::int64_t TodoClock::DueWall(std::int64_t start) const {
    if (zone) return DeviceWallOfUtc(zone->UtcOfWall(start) + passes);
    return (FloorDiv(start, kSecondsPerDay) + days) * kSecondsPerDay + dueTime;
}

void TodoSeries::Follow(const std::vector<BoundRule>& rules) {
    const std::int64_t horizon = WallDayOfOleDay(HorizonDay(OleDayOfWall(firstStart))) * kSecondsPerDay;
    starts = RuleStarts(rules, firstStart, horizon + kCheckedPastHorizon - 1, kMostStarts);
    if (!std::binary_search(starts.begin(), starts.end(), firstStart)) starts.insert(starts.begin(), firstStart);
    dates.clear();
    dates.reserve(starts.size());
    for (const std::int64_t t : starts) dates.push_back({OleDayOfWall(t), OleDayOfWall(clock.DueWall(t))});
    counted = static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), horizon) - starts.begin());
    today = platform::pim::OleDay(platform::pim::OleNow());
}

ItemData TodoSeries::TaskAt(std::int64_t start) const {
    if (start == firstStart) return first;
    ItemData task = first;
    const std::int64_t due = clock.DueWall(start);
    if (task.Has(PIMPR_START_DATE)) task.SetDate(PIMPR_START_DATE, OleOfWall(clock.StartWall(start)));
    if (task.Has(PIMPR_DUE_DATE)) task.SetDate(PIMPR_DUE_DATE, OleOfWall(due));
    if (task.Has(PIMPR_REMINDER_TIME) && !platform::pim::IsNoDate(task.Date(PIMPR_REMINDER_TIME)))
        task.SetDate(PIMPR_REMINDER_TIME, OleOfWall(WallOfOle(task.Date(PIMPR_REMINDER_TIME)) + due - clock.DueWall(firstStart)));
    return task;
}

std::optional<DuePattern> DuePatternOf(const std::vector<BoundRule>& rules, const TodoSeries& todo, StoredRule& dueDates) {
    auto onePattern = [](const StoredRule& s) {
        return s.patterns.size() == 1 && s.patterns.front().skipped.empty() && s.dates.empty();
    };
    const std::int64_t timeOfDay = todo.firstStart - FloorDiv(todo.firstStart, kSecondsPerDay) * kSecondsPerDay;
    const KeptAt onDueDay = [&](std::int64_t t) {
        return FloorDiv(todo.clock.DueWall(t), kSecondsPerDay) * kSecondsPerDay + timeOfDay;
    };
    dueDates = StoreRules(rules, todo.firstStart, onDueDay);
    std::vector<RecurrenceData> candidates;
    if (onePattern(dueDates)) candidates.push_back(dueDates.patterns.front().pattern);
    std::optional<DuePattern> kept = MostDueDates(candidates, todo.dates, todo.counted);
    if (kept && kept->given == todo.counted) return kept;
    const StoredRule starts = StoreRules(rules, todo.firstStart);
    if (!onePattern(starts)) return kept;
    const std::vector<DueDate> counted(todo.dates.begin(), todo.dates.begin() + static_cast<long>(todo.counted));
    for (const RecurrenceData& c : MovedToDueDates(starts.patterns.front().pattern, counted)) candidates.push_back(c);
    return MostDueDates(candidates, todo.dates, todo.counted);
}

KeptTodo KeepOnDuePattern(const DuePattern& kept, const TodoSeries& todo) {
    KeptTodo out;
    auto past = [&](std::size_t k) { return todo.dates[k].dueDay < todo.today; };
    std::size_t cut = todo.counted;  // from here on the pattern alone gives the due dates
    for (std::size_t k = 0, off = 0; k < todo.counted; ++k)
        if (kept.days[k] != todo.dates[k].dueDay && !past(k) && ++off > kMostOwnTasks) {
            cut = k;
            break;
        }
    std::set<std::int64_t> deleted, apartDays, listed;
    std::optional<std::size_t> reference;  // the first occurrence due on its pattern's day
    for (std::size_t k = 0; k < todo.dates.size(); ++k) {
        const std::optional<std::int64_t>& day = kept.days[k];
        const DueDate& d = todo.dates[k];
        listed.insert(d.startDay);
        const bool onDay = day == d.dueDay;
        if (onDay && !reference) reference = k;
        if (!onDay && k < cut && past(k)) {
            if (day && todo.TakenOut(d.startDay)) deleted.insert(*day);
            else ++out.standing;
            continue;
        }
        if (!onDay && k < cut) {
            if (day) deleted.insert(*day);
            if (!todo.TakenOut(d.startDay)) out.own.push_back(todo.starts[k]);
            continue;
        }
        if (!onDay && !out.patternFrom) out.patternFrom = cut < todo.counted ? kept.days[cut].value_or(todo.dates[cut].dueDay) : todo.dates[cut].startDay;
        if (!day) continue;
        if (todo.deleted.count(d.startDay)) deleted.insert(*day);
        else if (todo.apart.count(d.startDay)) apartDays.insert(*day);
    }
    // A start the file names past the occurrences followed is on the day the pattern gives it.
    for (const auto& [startDay, start] : todo.deleted)
        if (!listed.count(startDay)) deleted.insert(OleDayOfWall(todo.clock.DueWall(start)));
    for (const auto& [startDay, start] : todo.apart)
        if (const std::int64_t day = OleDayOfWall(todo.clock.DueWall(start)); !listed.count(startDay) && IsPatternDay(kept.pattern, day))
            apartDays.insert(day);
    std::int64_t open = *kept.days.front();
    while (apartDays.count(open) || deleted.count(open)) {
        const auto next = platform::pim::NextPatternDay(kept.pattern, open);
        if (!next) return out;  // every occurrence given apart, deleted or on another day
        open = *next;
    }
    ItemData series = todo.TaskAt(todo.starts[*reference]);
    series.recurrence = kept.pattern;
    const std::int64_t shift = open - *kept.days[*reference];
    for (const CEPROPID id : {PIMPR_START_DATE, PIMPR_DUE_DATE, PIMPR_REMINDER_TIME})
        if (series.Has(id) && !platform::pim::IsNoDate(series.Date(id)))
            series.SetDate(id, series.Date(id) + static_cast<double>(shift));
    for (const std::int64_t day : apartDays)
        if (day > open) deleted.insert(day);
    for (const std::int64_t day : deleted) {
        platform::pim::ExceptionData ex;
        ex.originalDay = day;
        ex.deleted = true;
        series.exceptions.push_back(ex);
    }
    out.series = std::move(series);
    return out;
}

}  // namespace devicectl
