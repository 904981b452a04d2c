// Times of calendar files and how a series given in its own zone is kept by the store, which holds a
// local start and a pattern: the pattern keeps the local time most occurrences have, and the
// occurrences where the series' zone and the device's change their clocks on other days are kept
// as moved occurrences (through the tenth year after the later of the start and today).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devicectl/time_zones.h"
#include "pim/item_data.h"

namespace devicectl {

// A DATE or DATE-TIME value: its wall-clock seconds in `zone` (none: the device's own clock).
struct Stamp {
    std::int64_t wall = 0;
    bool dateOnly = false;
    const TimeZone* zone = nullptr;

    std::int64_t Day() const { return FloorDiv(wall, kSecondsPerDay); }
    std::int64_t TimeOfDay() const { return wall - Day() * kSecondsPerDay; }
};

// The digits of a date "YYYYMMDD" or a date and time "YYYYMMDDTHHMM[SS]" (also with '-' and ':'):
// 8, 12 or 14, the day's eight before the T. None for text written otherwise, such as
// "199709T180000Z", whose digits would name another day. `timeMarks` are what may stand for the T;
// `utc` tells a Z.
std::optional<std::string> StampDigits(std::string_view text, std::string_view timeMarks, bool& utc);

// "YYYYMMDD" or "YYYYMMDDTHHMM[SS][Z]" (also with '-' and ':'); `utc` is the zone a final Z names.
std::optional<Stamp> ParseStamp(const std::string& text, const TimeZone* zone, const TimeZone* utc);

std::int64_t UtcOf(const Stamp& s);
// The device's wall clock at a UTC moment, and back.
std::int64_t DeviceWallOfUtc(std::int64_t utc);
// The same moment on another zone's wall clock (none: the device's); dates stay as they are.
std::int64_t WallIn(const Stamp& s, const TimeZone* zone);
DATE OleOfWall(std::int64_t wall);
std::int64_t WallOfOle(DATE date);
// The OLE day of wall seconds.
std::int64_t OleDayOfWall(std::int64_t wall);

// How an item's end follows from its start: `nominal` seconds on the clock of the start's zone (the
// span to a DTEND, the weeks and days of a DURATION), then `exact` elapsed seconds (a DURATION's hours,
// minutes and seconds).
struct Span {
    std::int64_t nominal = 0;
    std::int64_t exact = 0;
};
// The minutes from a start at `wall` on `zone`'s clock (none: the device's) to its end, both as the
// device's clock shows them: what its views add to the local start. Never below 0.
long DeviceMinutes(const TimeZone* zone, std::int64_t wall, const Span& span);
long DeviceMinutes(const Stamp& start, const Span& span);
std::int64_t OleDayOfWallDay(std::int64_t day);
std::int64_t WallDayOfOleDay(std::int64_t oleDay);

// The day after the year that ends ten years after the later of a series' start (an OLE day) and
// today: an import on 12 December 2026 keeps the clock of the file through December 2036.
std::int64_t HorizonDay(std::int64_t startOleDay);

// Moves a pattern's days by whole days (a series whose local time falls on another date).
void ShiftPattern(platform::pim::RecurrenceData& r, std::int64_t days);

// A series as its file gives it: the pattern over days of its zone's clock and the time of day.
struct SourceSeries {
    platform::pim::RecurrenceData pattern;  // days are OLE days of the zone's wall clock
    std::int64_t timeOfDay = 0;             // seconds
    const TimeZone* zone = nullptr;         // none: floating or all-day
    Span span;                              // of each occurrence, from its start on the zone's clock
};

// How the store keeps it: `series` gets its start, duration, pattern and moved occurrences (those whose
// start or length differs on the device's clock); occurrences the pattern cannot give come back as
// appointments of their own.
struct KeptSeries {
    struct Own {
        std::int64_t start = 0;  // wall seconds of the device
        long minutes = 0;
    };
    std::vector<Own> own;
    // The stored pattern day of a pattern day of the source.
    std::int64_t StoredDay(std::int64_t sourceDay) const {
        const auto it = days.find(sourceDay);
        return it != days.end() ? it->second : sourceDay + shift;
    }
    std::map<std::int64_t, std::int64_t> days;
    std::int64_t shift = 0;
    // The OLE day from which the pattern alone gives the occurrences and some fall otherwise than on
    // the series' own clock; none when they all fall alike.
    std::optional<std::int64_t> deviceClockFrom;
};
KeptSeries KeepSeries(const SourceSeries& source, platform::pim::ItemData& series);

// Whether a day is one of the pattern's days.
bool IsPatternDay(const platform::pim::RecurrenceData& r, std::int64_t day);

}  // namespace devicectl
