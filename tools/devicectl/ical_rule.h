// The value forms of calendar files that are not times: durations and recurrence rules.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace devicectl {

// "P1DT2H", "-PT15M", "PT90M": minutes, negative before; nothing past what the store can keep.
std::optional<long> ParseDuration(const std::string& text);

// A recurrence rule as the file writes it: every FREQ and BY part, lists, the week start.
struct Recur {
    enum class Freq { Secondly, Minutely, Hourly, Daily, Weekly, Monthly, Yearly };
    struct Day {
        int ordinal = 0;  // 0: every such weekday; 2 the second, -1 the last
        int weekday = 0;  // 0 Sunday
    };
    Freq freq = Freq::Daily;
    long interval = 1;
    std::optional<long> count;
    std::string until;  // as written; empty: none
    std::vector<Day> byDay;
    std::vector<int> byMonthDay, byMonth, byYearDay, byWeekNo, bySetPos, byHour, byMinute, bySecond;
    int weekStart = 1;  // Monday
};

// An RRULE value; nothing (with `why`) for one that gives no dates. A part that can be passed over
// (a COUNT that cannot be read beside an UNTIL, a part of no known name) is named in `passed`.
std::optional<Recur> ParseRecur(const std::string& text, std::string& why, std::vector<std::string>& passed);

}  // namespace devicectl
