// Durations and recurrence rules of calendar files.
#include "devicectl/ical_rule.h"

#include <algorithm>
#include <cstdlib>

#include "devicectl/content_lines.h"
#include "pim/item_core.h"
#include "pim/item_fields.h"

namespace devicectl {

namespace {

constexpr const char* kWeekdays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

bool AllDigits(const std::string& s) {
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

// The largest values the store takes: a rule's interval and count, and a duration in minutes (its
// range of a length, which a reminder shares).
constexpr long kMaxInterval = 9999;
constexpr long kMaxCount = 99999;
const long long kMaxDurationMinutes = platform::pim::NumberRangeOf(PIMPR_DURATION)->high;

// A whole number of at most `max`, from digits alone; nothing for anything else or a larger one.
std::optional<long> BoundedNumber(const std::string& text, long max) {
    if (!AllDigits(text)) return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
        if (value > max) return std::nullopt;
    }
    return static_cast<long>(value);
}

}  // namespace

std::optional<long> ParseDuration(const std::string& value) {
    const std::string text = Trimmed(value);
    std::size_t i = 0;
    long sign = 1;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) sign = text[i++] == '-' ? -1 : 1;
    if (i >= text.size() || text[i++] != 'P') return std::nullopt;
    long long minutes = 0;
    bool any = false;
    while (i < text.size()) {
        if (text[i] == 'T') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (start == i || i >= text.size()) return std::nullopt;
        const auto n = BoundedNumber(text.substr(start, i - start), static_cast<long>(kMaxDurationMinutes));
        if (!n) return std::nullopt;
        long long part = 0;
        switch (text[i++]) {
        case 'W': part = *n * 7LL * 1440; break;
        case 'D': part = *n * 1440LL; break;
        case 'H': part = *n * 60LL; break;
        case 'M': part = *n; break;
        case 'S': part = *n / 60; break;
        default: return std::nullopt;
        }
        minutes += part;
        if (minutes > kMaxDurationMinutes) return std::nullopt;
        any = true;
    }
    if (!any) return std::nullopt;
    return static_cast<long>(sign * minutes);
}


namespace {

std::optional<int> WeekdayOf(const std::string& code) {
    for (int d = 0; d < 7; ++d)
        if (code == kWeekdays[d]) return d;
    return std::nullopt;
}

// "+3", "-1", "12": a whole number of the given size, negative ones where the rule allows them.
std::optional<int> SignedNumber(const std::string& text, int min, int max, bool negative) {
    const bool minus = !text.empty() && text[0] == '-';
    const std::size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const auto n = BoundedNumber(text.substr(digits), max);
    if (!n || *n < min || (minus && (!negative || *n == 0))) return std::nullopt;
    return static_cast<int>(minus ? -*n : *n);
}

// A BY list ("1,15,-1"); nothing when one of its numbers is out of its range.
std::optional<std::vector<int>> NumberList(const std::string& text, int min, int max, bool negative) {
    std::vector<int> out;
    for (const std::string& entry : SplitEscaped(text, ',')) {
        const auto n = SignedNumber(entry, min, max, negative);
        if (!n) return std::nullopt;
        out.push_back(*n);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

// A BYDAY entry: "TU", "2TU", "-1FR".
std::optional<Recur::Day> DayEntry(const std::string& entry) {
    if (entry.size() < 2) return std::nullopt;
    const auto weekday = WeekdayOf(entry.substr(entry.size() - 2));
    if (!weekday) return std::nullopt;
    Recur::Day day{0, *weekday};
    if (entry.size() > 2) {
        const auto n = SignedNumber(entry.substr(0, entry.size() - 2), 1, 53, true);
        if (!n) return std::nullopt;
        day.ordinal = *n;
    }
    return day;
}

}  // namespace

std::optional<Recur> ParseRecur(const std::string& text, std::string& why, std::vector<std::string>& passed) {
    struct ListPart {
        const char* name;
        std::vector<int> Recur::*list;
        int min, max;
        bool negative;
    };
    static constexpr ListPart kLists[] = {
        {"BYMONTHDAY", &Recur::byMonthDay, 1, 31, true}, {"BYMONTH", &Recur::byMonth, 1, 12, false},
        {"BYYEARDAY", &Recur::byYearDay, 1, 366, true},  {"BYWEEKNO", &Recur::byWeekNo, 1, 53, true},
        {"BYSETPOS", &Recur::bySetPos, 1, 366, true},    {"BYHOUR", &Recur::byHour, 0, 23, false},
        {"BYMINUTE", &Recur::byMinute, 0, 59, false},    {"BYSECOND", &Recur::bySecond, 0, 60, false},
    };
    static constexpr std::pair<const char*, Recur::Freq> kFreqs[] = {
        {"SECONDLY", Recur::Freq::Secondly}, {"MINUTELY", Recur::Freq::Minutely}, {"HOURLY", Recur::Freq::Hourly},
        {"DAILY", Recur::Freq::Daily},       {"WEEKLY", Recur::Freq::Weekly},     {"MONTHLY", Recur::Freq::Monthly},
        {"YEARLY", Recur::Freq::Yearly}};
    Recur r;
    bool freq = false;
    std::string count;
    auto bad = [&](const std::string& what) {
        why = "bad " + what;
        return std::nullopt;
    };
    for (const std::string& written : SplitEscaped(text, ';')) {
        const std::string part = Trimmed(written);
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        if (eq == std::string::npos) return bad("recurrence part " + part);
        const std::string key = Upper(Trimmed(part.substr(0, eq)));
        const std::string value = Upper(Trimmed(part.substr(eq + 1)));
        const auto list = std::find_if(std::begin(kLists), std::end(kLists), [&](const ListPart& l) { return key == l.name; });
        if (list != std::end(kLists)) {
            const auto numbers = NumberList(value, list->min, list->max, list->negative);
            if (!numbers) return bad(part);
            r.*(list->list) = *numbers;
        } else if (key == "FREQ") {
            const auto f = std::find_if(std::begin(kFreqs), std::end(kFreqs), [&](const auto& k) { return value == k.first; });
            if (f == std::end(kFreqs)) return bad("FREQ " + value);
            r.freq = f->second;
            freq = true;
        } else if (key == "INTERVAL") {
            const auto interval = BoundedNumber(value, kMaxInterval);
            if (!interval || *interval < 1) return bad("INTERVAL " + value + " (1 to " + std::to_string(kMaxInterval) + ")");
            r.interval = *interval;
        } else if (key == "COUNT") {
            count = value;
        } else if (key == "UNTIL") {
            r.until = value;
        } else if (key == "WKST") {
            const auto weekday = WeekdayOf(value);
            if (!weekday) return bad(part);
            r.weekStart = *weekday;
        } else if (key == "BYDAY") {
            for (const std::string& entry : SplitEscaped(value, ',')) {
                const auto day = DayEntry(entry);
                if (!day) return bad("BYDAY " + entry);
                r.byDay.push_back(*day);
            }
        } else {
            passed.push_back("recurrence part " + key + " passed over");
        }
    }
    if (!freq) {
        why = text.empty() ? "empty recurrence rule" : "recurrence rule without FREQ";
        return std::nullopt;
    }
    if (!count.empty()) {
        const auto n = BoundedNumber(count, kMaxCount);
        const std::string bounds = "bad COUNT " + count + " (1 to " + std::to_string(kMaxCount) + ")";
        if (n && *n >= 1) r.count = *n;
        else if (!r.until.empty()) passed.push_back(bounds + " passed over: UNTIL ends it");
        else {
            why = bounds;
            return std::nullopt;
        }
    }
    return r;
}

}  // namespace devicectl
