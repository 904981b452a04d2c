// Calendar times in their zones, and series of another zone kept as a local start and pattern.
#include "devicectl/ical_series.h"

#include <algorithm>

#include "devicectl/content_lines.h"
#include "pim/ole_date.h"
#include "pim/recurrence.h"
#include "platform/time.h"

namespace devicectl {

using platform::pim::RecurrenceData;

namespace {

constexpr std::int64_t kOleDayOf1970 = 25569;
constexpr std::int64_t kSeconds1601To1970 = 11644473600LL;
constexpr std::int64_t kTicksPerSecond = 10000000LL;
constexpr int kDaysPerWeek = 7;
constexpr int kLastSafeMonthDay = 28;
constexpr int kHorizonYears = 10;

FILETIME FileTimeOf(std::int64_t seconds) {
    const auto ticks = static_cast<std::uint64_t>((seconds + kSeconds1601To1970) * kTicksPerSecond);
    FILETIME t;
    t.dwLowDateTime = static_cast<DWORD>(ticks);
    t.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return t;
}

std::int64_t SecondsOf(const FILETIME& t) {
    const std::uint64_t ticks = (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    return static_cast<std::int64_t>(ticks / kTicksPerSecond) - kSeconds1601To1970;
}

std::int64_t UtcOfDeviceWall(std::int64_t wall) {
    const FILETIME local = FileTimeOf(wall);
    FILETIME utc{};
    return LocalFileTimeToFileTime(&local, &utc) ? SecondsOf(utc) : wall;
}

// A wall time of a zone (none: the device's) on the device's clock.
std::int64_t LocalWall(const TimeZone* zone, std::int64_t wall) { return zone ? DeviceWallOfUtc(zone->UtcOfWall(wall)) : wall; }

LONG RotateMask(LONG mask, std::int64_t days) {
    const int by = static_cast<int>(((days % kDaysPerWeek) + kDaysPerWeek) % kDaysPerWeek);
    LONG out = 0;
    for (int d = 0; d < kDaysPerWeek; ++d)
        if (mask & (1 << d)) out |= 1 << ((d + by) % kDaysPerWeek);
    return out;
}

std::vector<std::int64_t> PatternDaysBefore(const RecurrenceData& r, std::int64_t endDay) {
    std::vector<std::int64_t> days;
    platform::pim::ForEachPatternDay(r, platform::pim::OleDay(r.patternStart), [&](std::int64_t d) {
        if (d >= endDay) return false;
        days.push_back(d);
        return true;
    });
    return days;
}

}  // namespace

std::int64_t HorizonDay(std::int64_t startOleDay) {
    const auto later = std::max(startOleDay, platform::pim::OleDay(platform::pim::OleNow()));
    const int year = platform::pim::FromOleDate(static_cast<double>(later)).year + kHorizonYears + 1;
    return platform::pim::DaysFromCivil(year, 1, 1) + kOleDayOf1970;
}

std::optional<std::string> StampDigits(std::string_view text, std::string_view timeMarks, bool& utc) {
    std::string digits;
    std::optional<std::size_t> dayDigits;  // before the first T
    utc = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') digits += c;
        else if ((c == 'Z' || c == 'z') && !utc) utc = true;
        else if (timeMarks.find(c) != std::string_view::npos) dayDigits = dayDigits.value_or(digits.size());
        else if (c != '-' && c != ':') return std::nullopt;
    }
    if (digits.size() != 8 && digits.size() != 12 && digits.size() != 14) return std::nullopt;
    if (dayDigits && *dayDigits != 8) return std::nullopt;
    return digits;
}

std::optional<Stamp> ParseStamp(const std::string& text, const TimeZone* zone, const TimeZone* utc) {
    bool z = false;
    const auto read = StampDigits(Trimmed(text), "Tt", z);
    if (!read) return std::nullopt;
    const std::string& digits = *read;
    auto number = [&](std::size_t at, std::size_t n) { return std::stoi(digits.substr(at, n)); };
    const int year = number(0, 4), month = number(4, 2), day = number(6, 2);
    const int hour = digits.size() >= 12 ? number(8, 2) : 0;
    const int minute = digits.size() >= 12 ? number(10, 2) : 0;
    const int second = digits.size() == 14 ? number(12, 2) : 0;
    if (year < 1601 || year > 9999 || month < 1 || month > 12 || day < 1 || day > platform::pim::DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    Stamp s;
    s.dateOnly = digits.size() == 8;
    s.wall = platform::pim::DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    if (!s.dateOnly) s.zone = z ? utc : zone;
    return s;
}

std::int64_t DeviceWallOfUtc(std::int64_t utc) {
    const FILETIME universal = FileTimeOf(utc);
    FILETIME local{};
    return FileTimeToLocalFileTime(&universal, &local) ? SecondsOf(local) : utc;
}

std::int64_t UtcOf(const Stamp& s) { return s.zone ? s.zone->UtcOfWall(s.wall) : UtcOfDeviceWall(s.wall); }

std::int64_t WallIn(const Stamp& s, const TimeZone* zone) {
    if (s.dateOnly || s.zone == zone) return s.wall;
    const std::int64_t utc = UtcOf(s);
    return zone ? zone->WallOfUtc(utc) : DeviceWallOfUtc(utc);
}

DATE OleOfWall(std::int64_t wall) {
    return platform::pim::OleFromMinutes(FloorDiv(wall, 60) + kOleDayOf1970 * platform::pim::kMinutesPerDay);
}

std::int64_t WallOfOle(DATE date) {
    return (platform::pim::OleMinutes(date) - kOleDayOf1970 * platform::pim::kMinutesPerDay) * 60;
}

std::int64_t OleDayOfWall(std::int64_t wall) { return FloorDiv(wall, kSecondsPerDay) + kOleDayOf1970; }

std::int64_t OleDayOfWallDay(std::int64_t day) { return day + kOleDayOf1970; }
std::int64_t WallDayOfOleDay(std::int64_t oleDay) { return oleDay - kOleDayOf1970; }

long DeviceMinutes(const TimeZone* zone, std::int64_t wall, const Span& span) {
    const std::int64_t endWall = wall + span.nominal;
    const std::int64_t end = span.exact == 0 ? LocalWall(zone, endWall)
                                             : DeviceWallOfUtc((zone ? zone->UtcOfWall(endWall) : UtcOfDeviceWall(endWall)) + span.exact);
    return static_cast<long>(FloorDiv(std::max<std::int64_t>(end - LocalWall(zone, wall), 0), 60));
}

long DeviceMinutes(const Stamp& start, const Span& span) {
    if (start.dateOnly) return static_cast<long>(FloorDiv(std::max<std::int64_t>(span.nominal + span.exact, 0), 60));
    return DeviceMinutes(start.zone, start.wall, span);
}

void ShiftPattern(RecurrenceData& r, std::int64_t days) {
    if (days == 0) return;
    r.patternStart += static_cast<double>(days);
    if (!r.noEndDate && r.occurrences == 0 && !platform::pim::IsNoDate(r.patternEnd)) r.patternEnd += static_cast<double>(days);
    if (r.type == olRecursWeekly || r.type == olRecursMonthNth || r.type == olRecursYearNth)
        r.dayOfWeekMask = RotateMask(r.dayOfWeekMask, days);
    if ((r.type == olRecursMonthly || r.type == olRecursYearly) && r.dayOfMonth + days >= 1 &&
        r.dayOfMonth + days <= kLastSafeMonthDay)
        r.dayOfMonth = static_cast<LONG>(r.dayOfMonth + days);
}

bool IsPatternDay(const RecurrenceData& r, std::int64_t day) {
    bool found = false;
    platform::pim::ForEachPatternDay(r, day, [&](std::int64_t d) {
        if (d < day) return true;
        found = d == day;
        return false;
    });
    return found;
}

KeptSeries KeepSeries(const SourceSeries& source, platform::pim::ItemData& series) {
    KeptSeries kept;
    series.recurrence = source.pattern;
    const std::int64_t firstDay = platform::pim::OleDay(source.pattern.patternStart);
    const std::int64_t firstWall = WallDayOfOleDay(firstDay) * kSecondsPerDay + source.timeOfDay;
    // On the device's own clock with no elapsed time in its length, every occurrence is the same.
    if (!source.zone && source.span.exact == 0) {
        series.SetInt(PIMPR_DURATION, DeviceMinutes(nullptr, firstWall, source.span));
        series.SetDate(PIMPR_START, OleOfWall(firstWall));
        return kept;
    }
    // Where each occurrence falls on the device's clock and how long it is there, and the shift and
    // length most of them have.
    const std::int64_t horizon = HorizonDay(firstDay);
    struct Truth {
        std::int64_t day;
        std::int64_t local;
        long minutes;
    };
    std::vector<Truth> truth;
    std::map<std::int64_t, int> shifts;
    std::map<long, int> lengths;
    std::optional<std::int64_t> common;
    std::optional<long> commonMinutes;
    for (const std::int64_t d : PatternDaysBefore(source.pattern, horizon)) {
        const std::int64_t wall = WallDayOfOleDay(d) * kSecondsPerDay + source.timeOfDay;
        const std::int64_t local = LocalWall(source.zone, wall);
        const long minutes = DeviceMinutes(source.zone, wall, source.span);
        truth.push_back({d, local, minutes});
        const int n = ++shifts[local - wall];
        if (!common || n > shifts[*common]) common = local - wall;
        const int m = ++lengths[minutes];
        if (!commonMinutes || m > lengths[*commonMinutes]) commonMinutes = minutes;
    }
    const std::int64_t offset = common.value_or(LocalWall(source.zone, firstWall) - firstWall);
    const long duration = commonMinutes.value_or(DeviceMinutes(source.zone, firstWall, source.span));
    series.SetInt(PIMPR_DURATION, duration);
    const std::int64_t localTime = source.timeOfDay + offset;
    kept.shift = FloorDiv(localTime, kSecondsPerDay);
    const std::int64_t storedTime = localTime - kept.shift * kSecondsPerDay;
    ShiftPattern(series.recurrence, kept.shift);
    series.SetDate(PIMPR_START, OleOfWall(firstWall + offset));
    // Occurrences whose clock or length differs are kept moved; what the pattern cannot give stands alone.
    const std::vector<std::int64_t> stored = PatternDaysBefore(series.recurrence, horizon + kept.shift);
    // Past the horizon the pattern alone gives the occurrences: where it puts one otherwise than the
    // series' own clock does within the year after, the import says from when.
    platform::pim::ForEachPatternDay(source.pattern, horizon, [&](std::int64_t d) {
        if (d >= horizon + 366) return false;
        const std::int64_t wall = WallDayOfOleDay(d) * kSecondsPerDay + source.timeOfDay;
        const std::int64_t storedDay = d + kept.shift;
        if (LocalWall(source.zone, wall) != WallDayOfOleDay(storedDay) * kSecondsPerDay + storedTime ||
            DeviceMinutes(source.zone, wall, source.span) != duration) {
            kept.deviceClockFrom = horizon;
            return false;
        }
        return true;
    });
    for (std::size_t i = 0; i < std::max(stored.size(), truth.size()); ++i) {
        if (i >= stored.size()) {
            kept.own.push_back({truth[i].local, truth[i].minutes});
            continue;
        }
        platform::pim::ExceptionData e;
        e.originalDay = stored[i];
        if (i >= truth.size()) {
            e.deleted = true;
            series.exceptions.push_back(e);
            continue;
        }
        kept.days[truth[i].day] = stored[i];
        if (WallDayOfOleDay(stored[i]) * kSecondsPerDay + storedTime == truth[i].local && truth[i].minutes == duration)
            continue;
        e.start = OleOfWall(truth[i].local);
        e.duration = truth[i].minutes;
        e.clockMoved = true;
        series.exceptions.push_back(e);
    }
    return kept;
}

}  // namespace devicectl
