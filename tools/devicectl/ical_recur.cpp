// The starts of recurrence rules as RFC 5545 counts them, and the store's patterns that give the same:
// a pattern is taken only when its days, compared with the rules' own, are the same.
#include "devicectl/ical_recur.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "devicectl/ical_series.h"
#include "devicectl/time_zones.h"
#include "pim/ole_date.h"
#include "pim/recurrence.h"

namespace devicectl {

using platform::pim::RecurrenceData;

namespace {

using Freq = Recur::Freq;
using Days = std::vector<std::int64_t>;

constexpr std::int64_t kDay = kSecondsPerDay;
// A rule that gives nothing (the 30th of February) ends after this many periods looked at.
constexpr long kMaxPeriods = 4000000;
// Starts compared with the patterns of the store.
constexpr std::size_t kSample = 1000;
// The most dates of a rule kept one by one: more would crowd out the store's other appointments.
constexpr std::size_t kMaxDates = 100;
// Starts followed to the store's last day when a pattern needs days left out (a month's 29th).
constexpr std::size_t kLongSample = 40000;
// A pattern's days the rules do not give that are kept as deleted occurrences.
constexpr std::size_t kMaxSkipped = 64;
constexpr std::size_t kMaxPatterns = 12;
constexpr std::size_t kFirstDates = 16;
constexpr std::int64_t kMaxInterval = 9999;
constexpr int kMonthsPerYear = 12;
constexpr int kLastInstance = 5;

int WeekdayOfDay(std::int64_t day) { return platform::pim::DayOfWeek(OleDayOfWallDay(day)); }
bool Has(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }

// The first day of week 1 of a year: the first week with four of its days in that year.
std::int64_t FirstWeek(int year, int weekStart) {
    const std::int64_t jan1 = platform::pim::DaysFromCivil(year, 1, 1);
    const int back = (WeekdayOfDay(jan1) - weekStart + 7) % 7;
    return back <= 3 ? jan1 - back : jan1 - back + 7;
}

// A day's week number from the start and from the end of the year of weeks it belongs to.
std::pair<int, int> WeekNumbers(std::int64_t day, int year, int weekStart) {
    int y = year;
    if (day < FirstWeek(year, weekStart)) --y;
    else if (day >= FirstWeek(year + 1, weekStart)) ++y;
    const std::int64_t first = FirstWeek(y, weekStart);
    const int weeks = static_cast<int>((FirstWeek(y + 1, weekStart) - first) / 7);
    const int n = static_cast<int>((day - first) / 7) + 1;
    return {n, n - weeks - 1};
}

// Whether a day passes the rule's BY parts below the period (each limits; together they give what
// RFC 5545's expansions give when every day of the period is offered).
bool DayPasses(const Recur& r, std::int64_t day) {
    int y = 0, m = 0, d = 0;
    platform::pim::CivilFromDays(day, y, m, d);
    if (!r.byMonth.empty() && !Has(r.byMonth, m)) return false;
    const int monthDays = platform::pim::DaysInMonth(y, m);
    if (!r.byMonthDay.empty() && !Has(r.byMonthDay, d) && !Has(r.byMonthDay, d - monthDays - 1)) return false;
    const std::int64_t jan1 = platform::pim::DaysFromCivil(y, 1, 1);
    const int yearDay = static_cast<int>(day - jan1) + 1;
    const int yearDays = static_cast<int>(platform::pim::DaysFromCivil(y + 1, 1, 1) - jan1);
    if (!r.byYearDay.empty() && !Has(r.byYearDay, yearDay) && !Has(r.byYearDay, yearDay - yearDays - 1)) return false;
    if (!r.byWeekNo.empty() && r.freq == Freq::Yearly) {
        const auto [n, fromEnd] = WeekNumbers(day, y, r.weekStart);
        if (!Has(r.byWeekNo, n) && !Has(r.byWeekNo, fromEnd)) return false;
    }
    if (r.byDay.empty()) return true;
    // "2MO" counts in the month (monthly, or yearly with BYMONTH) or in the year (yearly).
    const bool inMonth = r.freq == Freq::Monthly || (r.freq == Freq::Yearly && !r.byMonth.empty());
    const bool inYear = r.freq == Freq::Yearly && r.byMonth.empty() && r.byWeekNo.empty();
    const int weekday = WeekdayOfDay(day);
    for (const Recur::Day& e : r.byDay) {
        if (e.weekday != weekday) continue;
        if (e.ordinal == 0 || (!inMonth && !inYear)) return true;
        const int n = inMonth ? (d - 1) / 7 + 1 : (yearDay - 1) / 7 + 1;
        const int fromEnd = inMonth ? -((monthDays - d) / 7 + 1) : -((yearDays - yearDay) / 7 + 1);
        if (e.ordinal == n || e.ordinal == fromEnd) return true;
    }
    return false;
}

std::vector<int> OrStart(const std::vector<int>& list, int fromStart) { return list.empty() ? std::vector<int>{fromStart} : list; }

Days PatternDays(const RecurrenceData& r, std::int64_t lastDay, std::size_t most) {
    Days days;
    platform::pim::ForEachPatternDay(r, platform::pim::OleDay(r.patternStart), [&](std::int64_t d) {
        if (d > lastDay) return false;
        days.push_back(d);
        return days.size() <= most;
    });
    return days;
}

// How days are grouped into patterns: all in one, or one pattern per weekday, day of the month...
enum class Group { All, Weekday, MonthDay, MonthDayOrLast, MonthAndDay, NthWeekday, LastWeekday, MonthNthWeekday, MonthLastWeekday };

struct Key {
    std::int64_t value = 0;
    bool last = false;  // the group's days are the last of their month (or the last such weekday)
};

Key KeyOf(Group g, std::int64_t oleDay) {
    int y = 0, m = 0, d = 0;
    platform::pim::CivilFromDays(WallDayOfOleDay(oleDay), y, m, d);
    const int weekday = platform::pim::DayOfWeek(oleDay);
    const int monthDays = platform::pim::DaysInMonth(y, m);
    const int nth = (d - 1) / 7 + 1;
    const bool lastWeek = d + 7 > monthDays;
    switch (g) {
    case Group::All: return {0, false};
    case Group::Weekday: return {weekday, false};
    case Group::MonthDay: return {d, false};
    case Group::MonthDayOrLast: return d == monthDays ? Key{99, true} : Key{d, false};
    case Group::MonthAndDay: return {m * 100 + d, false};
    case Group::NthWeekday: return {nth * 10 + weekday, false};
    case Group::LastWeekday: return lastWeek ? Key{90 + weekday, true} : Key{nth * 10 + weekday, false};
    case Group::MonthNthWeekday: return {m * 1000 + nth * 10 + weekday, false};
    case Group::MonthLastWeekday: return lastWeek ? Key{m * 1000 + 90 + weekday, true} : Key{m * 1000 + nth * 10 + weekday, false};
    }
    return {};
}

// The greatest step that leads from each of the days to the next, counted in `unit`s.
template <class Unit>
std::int64_t CommonStep(const Days& g, Unit unit) {
    std::int64_t step = 0;
    for (std::size_t i = 1; i < g.size(); ++i) step = std::gcd(step, unit(g[i]) - unit(g[i - 1]));
    return step == 0 ? 1 : step;
}

// The pattern of a type that starts with a group's days and steps over all of them.
std::optional<RecurrenceData> PatternOfGroup(LONG type, bool last, const Days& g) {
    RecurrenceData r;
    platform::pim::ApplyPatternDefaults(r, type, platform::pim::OleFromDay(g.front()));
    int y0 = 0, m0 = 0, d0 = 0;
    platform::pim::CivilFromDays(WallDayOfOleDay(g.front()), y0, m0, d0);
    LONG mask = 0;
    for (const std::int64_t d : g) mask |= 1 << platform::pim::DayOfWeek(d);
    // The first day's place among the days of its month whose weekday is in the mask.
    auto instance = [&]() -> int {
        if (last) return kLastInstance;
        const std::int64_t first = g.front() - (d0 - 1);
        int n = 0;
        for (std::int64_t d = first; d <= g.front(); ++d) n += (mask >> platform::pim::DayOfWeek(d)) & 1;
        return n < kLastInstance ? n : 0;
    };
    auto month = [](std::int64_t d) {
        int y = 0, m = 0, day = 0;
        platform::pim::CivilFromDays(WallDayOfOleDay(d), y, m, day);
        return static_cast<std::int64_t>(y) * kMonthsPerYear + m;
    };
    std::int64_t interval = 1;
    switch (type) {
    case olRecursDaily: interval = CommonStep(g, [](std::int64_t d) { return d; }); break;
    case olRecursWeekly:
        r.dayOfWeekMask = mask;
        interval = CommonStep(g, [](std::int64_t d) { return FloorDiv(d - platform::pim::DayOfWeek(d), 7); });
        break;
    case olRecursMonthly:
    case olRecursMonthNth:
        interval = CommonStep(g, month);
        if (type == olRecursMonthly) r.dayOfMonth = last ? 31 : d0;
        else {
            r.dayOfWeekMask = mask;
            r.instance = instance();
        }
        break;
    case olRecursYearly:
    case olRecursYearNth:
        interval = CommonStep(g, [&](std::int64_t d) { return (month(d) - 1) / kMonthsPerYear; });
        // The store reads a yearly interval of 12 or more as months when it is a multiple of 12.
        if (interval >= kMonthsPerYear) interval *= kMonthsPerYear;
        if (type == olRecursYearNth) {
            r.dayOfWeekMask = mask;
            r.instance = instance();
        }
        break;
    default: return std::nullopt;
    }
    if (interval < 1 || interval > kMaxInterval || r.instance < 1) return std::nullopt;
    r.interval = static_cast<LONG>(interval);
    return r;
}

struct Candidate {
    Group group;
    LONG type;
    bool last;
};

constexpr Candidate kCandidates[] = {
    {Group::All, olRecursDaily, false},          {Group::All, olRecursWeekly, false},
    {Group::All, olRecursMonthly, false},        {Group::All, olRecursMonthly, true},
    {Group::All, olRecursMonthNth, false},       {Group::All, olRecursMonthNth, true},
    {Group::All, olRecursYearly, false},         {Group::All, olRecursYearNth, false},
    {Group::All, olRecursYearNth, true},         {Group::Weekday, olRecursWeekly, false},
    {Group::MonthDay, olRecursMonthly, false},   {Group::MonthDayOrLast, olRecursMonthly, false},
    {Group::NthWeekday, olRecursMonthNth, false}, {Group::LastWeekday, olRecursMonthNth, false},
    {Group::MonthAndDay, olRecursYearly, false}, {Group::MonthNthWeekday, olRecursYearNth, false},
    {Group::MonthLastWeekday, olRecursYearNth, false},
};

// The store's types a rule's FREQ names, whose patterns say what the rule says.
bool OfFreq(LONG type, Recur::Freq freq) {
    switch (freq) {
    case Freq::Weekly: return type == olRecursWeekly;
    case Freq::Monthly: return type == olRecursMonthly || type == olRecursMonthNth;
    case Freq::Yearly: return type == olRecursYearly || type == olRecursYearNth;
    default: return type == olRecursDaily;
    }
}

// The patterns of one candidate whose days together are `want` up to `known` (OLE days); with
// `extraAllowed`, also a pattern that gives days `want` lacks (kept as skipped). `end`: the last day
// of a series that ends.
std::optional<std::vector<StoredRule::Pattern>> TryCandidate(const Candidate& c, const Days& want, std::int64_t known,
                                                             bool extraAllowed, std::optional<std::int64_t> end) {
    std::map<std::int64_t, std::pair<Days, bool>> groups;
    for (const std::int64_t d : want) {
        const Key k = KeyOf(c.group, d);
        auto& group = groups[k.value];
        group.first.push_back(d);
        group.second = k.last || c.last;
    }
    if (groups.size() > kMaxPatterns) return std::nullopt;
    const std::size_t most = want.size() + (extraAllowed ? kMaxSkipped : 0);
    std::vector<StoredRule::Pattern> patterns;
    Days got;
    std::map<std::int64_t, std::size_t> owner;  // a day the patterns give, and which one
    for (const auto& [key, group] : groups) {
        auto pattern = PatternOfGroup(c.type, group.second, group.first);
        if (!pattern) return std::nullopt;
        if (end) {
            pattern->noEndDate = false;
            pattern->patternEnd = static_cast<double>(*end);
        }
        for (const std::int64_t d : PatternDays(*pattern, known, most)) {
            got.push_back(d);
            owner[d] = patterns.size();
        }
        patterns.push_back({*pattern, {}});
        if (got.size() > most) return std::nullopt;
    }
    std::sort(got.begin(), got.end());
    if (std::adjacent_find(got.begin(), got.end()) != got.end()) return std::nullopt;  // a day twice
    Days missing, extra;
    std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(missing));
    std::set_difference(got.begin(), got.end(), want.begin(), want.end(), std::back_inserter(extra));
    if (!missing.empty() || (!extra.empty() && !extraAllowed)) return std::nullopt;
    for (const std::int64_t d : extra) patterns[owner[d]].skipped.push_back(d);
    return patterns;
}

// The patterns that give `want`: one pattern before several (each series an item of the store), one
// that gives no day more before one that needs days left out (allowed only where `want` is known to
// the store's last day), and those of the rule's FREQ first.
std::optional<std::vector<StoredRule::Pattern>> FitPatterns(const Days& want, std::int64_t known, bool toTheEnd,
                                                            std::optional<std::int64_t> end, Recur::Freq freq) {
    std::vector<Candidate> ordered(std::begin(kCandidates), std::end(kCandidates));
    std::stable_partition(ordered.begin(), ordered.end(), [&](const Candidate& c) { return OfFreq(c.type, freq); });
    for (const bool grouped : {false, true})
        for (const bool extraAllowed : {false, true}) {
            if (extraAllowed && !toTheEnd) continue;
            for (const Candidate& c : ordered)
                if ((c.group != Group::All) == grouped)
                    if (auto patterns = TryCandidate(c, want, known, extraAllowed, end)) return patterns;
        }
    return std::nullopt;
}

}  // namespace

std::int64_t LastStoredWall() {
    static const std::int64_t last = (platform::pim::DaysFromCivil(4500, 12, 31) + 1) * kDay - 1;
    return last;
}

void ExpandRecur(const Recur& rule, std::int64_t start, std::int64_t last, const std::function<bool(std::int64_t)>& visit) {
    Recur r = rule;
    const std::int64_t startDay = FloorDiv(start, kDay);
    const std::int64_t timeOfDay = start - startDay * kDay;
    int y0 = 0, m0 = 0, d0 = 0;
    platform::pim::CivilFromDays(startDay, y0, m0, d0);
    const int weekday0 = WeekdayOfDay(startDay);
    // Without a day part, the start gives the day.
    if (r.byWeekNo.empty() && r.byYearDay.empty() && r.byMonthDay.empty() && r.byDay.empty()) {
        if (r.freq == Freq::Yearly) {
            if (r.byMonth.empty()) r.byMonth = {m0};
            r.byMonthDay = {d0};
        } else if (r.freq == Freq::Monthly) {
            r.byMonthDay = {d0};
        } else if (r.freq == Freq::Weekly) {
            r.byDay = {{0, weekday0}};
        }
    }
    const std::vector<int> hours = OrStart(r.byHour, static_cast<int>(timeOfDay / 3600));
    const std::vector<int> minutes = OrStart(r.byMinute, static_cast<int>(timeOfDay / 60 % 60));
    const std::vector<int> seconds = OrStart(r.bySecond, static_cast<int>(timeOfDay % 60));
    std::vector<std::int64_t> times;
    for (const int h : hours)
        for (const int m : minutes)
            for (const int s : seconds) times.push_back(h * 3600LL + m * 60LL + s);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    std::vector<int> months = r.byMonth;
    std::sort(months.begin(), months.end());
    if (months.empty() || !r.byWeekNo.empty())
        months = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

    const std::int64_t lastDay = FloorDiv(last, kDay);
    long given = 0;
    std::vector<std::int64_t> found;
    auto offerDays = [&](std::int64_t from, std::int64_t to) {
        for (std::int64_t d = from; d <= to; ++d)
            if (DayPasses(r, d))
                for (const std::int64_t t : times) found.push_back(d * kDay + t);
    };
    // The period's starts, chosen by BYSETPOS; false once the rule ends.
    auto give = [&]() {
        if (!r.bySetPos.empty()) {
            std::vector<std::int64_t> chosen;
            const auto n = static_cast<long>(found.size());
            for (const int p : r.bySetPos) {
                const long at = p > 0 ? p - 1 : n + p;
                if (at >= 0 && at < n) chosen.push_back(found[static_cast<std::size_t>(at)]);
            }
            std::sort(chosen.begin(), chosen.end());
            chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
            found.swap(chosen);
        }
        for (const std::int64_t t : found) {
            if (t < start) continue;
            if (t > last || (r.count && given >= *r.count)) return false;
            ++given;
            if (!visit(t)) return false;
        }
        return !(r.count && given >= *r.count);
    };
    const std::int64_t weekStartDay = startDay - (weekday0 - r.weekStart + 7) % 7;
    const std::int64_t month0 = static_cast<std::int64_t>(y0) * kMonthsPerYear + (m0 - 1);
    const std::int64_t step = r.interval;
    long k = 0;
    for (long tries = 0; tries < kMaxPeriods; ++tries, ++k) {
        found.clear();
        switch (r.freq) {
        case Freq::Daily: {
            const std::int64_t day = startDay + k * step;
            if (day > lastDay) return;
            offerDays(day, day);
            break;
        }
        case Freq::Weekly: {
            const std::int64_t from = weekStartDay + 7 * k * step;
            if (from > lastDay) return;
            offerDays(from, from + 6);
            break;
        }
        case Freq::Monthly: {
            const std::int64_t index = month0 + k * step;
            const int y = static_cast<int>(index / kMonthsPerYear);
            const int m = static_cast<int>(index % kMonthsPerYear) + 1;
            const std::int64_t from = platform::pim::DaysFromCivil(y, m, 1);
            if (from > lastDay) return;
            offerDays(from, from + platform::pim::DaysInMonth(y, m) - 1);
            break;
        }
        case Freq::Yearly: {
            const std::int64_t y = y0 + k * step;
            if (platform::pim::DaysFromCivil(static_cast<int>(std::min<std::int64_t>(y, 99999)), 1, 1) > lastDay) return;
            for (const int m : months) {
                const std::int64_t from = platform::pim::DaysFromCivil(static_cast<int>(y), m, 1);
                offerDays(from, from + platform::pim::DaysInMonth(static_cast<int>(y), m) - 1);
            }
            break;
        }
        default: {
            const std::int64_t unit = r.freq == Freq::Hourly ? 3600 : r.freq == Freq::Minutely ? 60 : 1;
            const std::int64_t slot = FloorDiv(start, unit) * unit + k * step * unit;
            if (slot > last) return;
            const std::int64_t day = FloorDiv(slot, kDay);
            const std::int64_t inDay = slot - day * kDay;
            const int hour = static_cast<int>(inDay / 3600), minute = static_cast<int>(inDay / 60 % 60);
            const int second = static_cast<int>(inDay % 60);
            if (!DayPasses(r, day)) {
                // On to the period of the next day.
                k = static_cast<long>(((day + 1) * kDay - FloorDiv(start, unit) * unit + step * unit - 1) / (step * unit)) - 1;
                break;
            }
            if (!r.byHour.empty() && !Has(r.byHour, hour)) break;
            if (r.freq == Freq::Hourly) {
                for (const int m : minutes)
                    for (const int s : seconds) found.push_back(slot + m * 60LL + s);
                std::sort(found.begin(), found.end());
            } else if (r.byMinute.empty() || Has(r.byMinute, minute)) {
                if (r.freq == Freq::Minutely)
                    for (const int s : seconds) found.push_back(slot + s);
                else if (r.bySecond.empty() || Has(r.bySecond, second))
                    found.push_back(slot);
                std::sort(found.begin(), found.end());
            }
            break;
        }
        }
        if (!give()) return;
    }
}

namespace {

// The rules' starts (each where `at` keeps it), each cut after `most`: together they are known up to
// `known`.
struct Starts {
    std::vector<std::int64_t> walls;
    std::int64_t known = 0;
    bool cut = false;
};

Starts Collect(const std::vector<BoundRule>& rules, std::int64_t start, std::size_t most, const KeptAt& at) {
    Starts s;
    // Kept earlier, the starts up to the store's last day give the days only up to as much before it.
    s.known = std::min(LastStoredWall(), at(LastStoredWall()));
    for (const BoundRule& b : rules) {
        std::size_t n = 0;
        std::int64_t latest = at(start);
        ExpandRecur(b.rule, start, std::min(b.last, LastStoredWall()), [&](std::int64_t t) {
            s.walls.push_back(at(t));
            latest = s.walls.back();
            return ++n <= most;
        });
        if (n > most) {
            s.cut = true;
            s.known = std::min(s.known, latest);
        }
    }
    std::sort(s.walls.begin(), s.walls.end());
    s.walls.erase(std::unique(s.walls.begin(), s.walls.end()), s.walls.end());
    s.walls.erase(std::upper_bound(s.walls.begin(), s.walls.end(), s.known), s.walls.end());
    return s;
}

// The last start of rules that end: the last a COUNT gives, or an UNTIL; where `at` keeps it.
std::int64_t FinalStart(const std::vector<BoundRule>& rules, std::int64_t start, const KeptAt& at) {
    std::int64_t last = start;
    for (const BoundRule& b : rules) {
        if (!b.rule.count) last = std::max(last, std::min(b.last, LastStoredWall()));
        else
            ExpandRecur(b.rule, start, std::min(b.last, LastStoredWall()), [&](std::int64_t t) {
                last = std::max(last, t);
                return true;
            });
    }
    return at(last);
}

// The patterns that give a day-level set of starts, if some do.
std::optional<std::vector<StoredRule::Pattern>> PatternsOf(const Starts& s, const std::vector<BoundRule>& rules,
                                                           std::int64_t start, const KeptAt& at, bool endless) {
    Days days;
    days.reserve(s.walls.size());
    for (const std::int64_t t : s.walls) days.push_back(OleDayOfWall(t));
    // Where the rules end: the day of the last start at the series' time of day that an UNTIL leaves in.
    std::optional<std::int64_t> end;
    if (!endless) {
        std::int64_t last = s.cut ? FinalStart(rules, start, at) : s.walls.back();
        for (const BoundRule& b : rules)
            if (!b.rule.count) last = std::max(last, at(std::min(b.last, LastStoredWall())));
        end = OleDayOfWall(last - (start - FloorDiv(start, kDay) * kDay));
    }
    auto patterns = FitPatterns(days, s.cut ? days.back() : OleDayOfWall(s.known), !s.cut, end, rules.front().rule.freq);
    // One pattern of a counted rule keeps its count.
    const bool counted = std::any_of(rules.begin(), rules.end(), [](const BoundRule& b) { return b.rule.count.has_value(); });
    if (patterns && patterns->size() == 1 && !s.cut && counted && patterns->front().skipped.empty()) {
        RecurrenceData& r = patterns->front().pattern;
        r.occurrences = static_cast<LONG>(days.size());
        r.patternEnd = platform::pim::kNoDate;
    }
    return patterns;
}

}  // namespace

std::vector<std::int64_t> RuleStarts(const std::vector<BoundRule>& rules, std::int64_t start, std::int64_t last,
                                     std::size_t most) {
    std::vector<std::int64_t> starts;
    for (const BoundRule& b : rules) {
        std::size_t n = 0;
        ExpandRecur(b.rule, start, std::min(b.last, last), [&](std::int64_t t) {
            starts.push_back(t);
            return ++n < most;
        });
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    if (starts.size() > most) starts.resize(most);
    return starts;
}

StoredRule StoreRules(const std::vector<BoundRule>& rules, std::int64_t first, const KeptAt& keptAt) {
    StoredRule out;
    const KeptAt at = keptAt ? keptAt : [](std::int64_t t) { return t; };
    const std::int64_t timeOfDay = first - FloorDiv(first, kDay) * kDay;
    const bool endless = std::any_of(rules.begin(), rules.end(), [](const BoundRule& b) { return !b.rule.count && b.last >= LastStoredWall(); });
    Starts s = Collect(rules, first, kSample, at);
    const std::int64_t start = at(first);
    // A start the rules do not give is a date of its own beside them.
    if (!std::binary_search(s.walls.begin(), s.walls.end(), start)) out.dates.push_back(start);
    if (s.walls.empty()) return out;
    const bool oneTime = std::all_of(s.walls.begin(), s.walls.end(), [&](std::int64_t t) { return t - FloorDiv(t, kDay) * kDay == timeOfDay; });
    if (oneTime) {
        auto patterns = PatternsOf(s, rules, first, at, endless);
        // Patterns that need days left out (29 February in the other years) are known only when the
        // rules are followed to the store's last day.
        if (!patterns && s.cut) {
            s = Collect(rules, first, kLongSample, at);
            if (!s.cut) patterns = PatternsOf(s, rules, first, at, endless);
        }
        if (patterns) {
            out.patterns = std::move(*patterns);
            return out;
        }
    }
    if (!endless && !s.cut && s.walls.size() <= kMaxDates) {
        out.dates.insert(out.dates.end(), s.walls.begin(), s.walls.end());
        std::sort(out.dates.begin(), out.dates.end());
        return out;
    }
    // The first dates, of which the caller keeps the first that no EXDATE takes away.
    out.dates = {start};
    out.dates.insert(out.dates.end(), s.walls.begin(), s.walls.begin() + static_cast<long>(std::min(s.walls.size(), kFirstDates)));
    std::sort(out.dates.begin(), out.dates.end());
    out.dates.erase(std::unique(out.dates.begin(), out.dates.end()), out.dates.end());
    const std::string what = oneTime ? "no pattern of the store gives its dates" : "its dates have more than one time of day";
    out.changed = what + (endless ? " and they do not end" : ", and they are more than " + std::to_string(kMaxDates));
    return out;
}

}  // namespace devicectl
