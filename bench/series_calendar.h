// A calendar of many series, as a user who keeps many weekly meetings meets it: each series weekly
// for a year (52 occurrences) from a day of one week, at an hour of the working day; made as a
// calendar file and imported with devicectl. Two shapes: series begun before the months shown, so
// that every series runs in every month from the one before today's to the ninth after it; and
// series begun in the first week of today's month, whose month before holds few of them and whose
// first week holds one occurrence of each.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

inline constexpr int kSeriesWeeks = 52;

// Where the series begin: in the week that begins `daysFromFirst` days from the first day of the
// month `monthsBack` months before today's.
struct SeriesStart {
    int monthsBack;
    int daysFromFirst;
};
// In the week before the first day of the month two months before today's.
inline constexpr SeriesStart kSeriesBeforeShown{2, -7};
// In the first week of today's month.
inline constexpr SeriesStart kSeriesFromThisMonth{0, 0};

// The calendar file of `series` weekly series; false when it could not be written.
inline bool WriteSeriesCalendar(const std::filesystem::path& file, int series, SeriesStart from = kSeriesBeforeShown) {
    using namespace std::chrono;
    const year_month_day today{floor<days>(system_clock::now())};
    const sys_days firstDay{(today.year() / today.month() - months(from.monthsBack)) / 1};
    std::ofstream out(file);
    out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvia bench//EN\r\n";
    for (int i = 0; i < series; ++i) {
        const year_month_day day{firstDay + days(from.daysFromFirst + i % 7)};
        const int hour = 8 + i % 10;
        char start[32];
        char end[32];
        const auto stamp = [&](char* text, int h) {
            std::snprintf(text, 32, "%04d%02u%02uT%02d0000", static_cast<int>(day.year()),
                          static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()), h);
        };
        stamp(start, hour);
        stamp(end, hour + 1);
        out << "BEGIN:VEVENT\r\nUID:series" << i << "@bench\r\nSUMMARY:Weekly " << i << "\r\nDTSTART:" << start
            << "\r\nDTEND:" << end << "\r\nCATEGORIES:Work\r\nRRULE:FREQ=WEEKLY;COUNT=" << kSeriesWeeks
            << "\r\nEND:VEVENT\r\n";
    }
    out << "END:VCALENDAR\r\n";
    return static_cast<bool>(out);
}

// Fills the device folder with `series` weekly series through devicectl's import; true when it did.
inline bool MakeSeriesDevice(const std::filesystem::path& device, const std::filesystem::path& devicectl, int series,
                             SeriesStart from = kSeriesBeforeShown) {
    const std::filesystem::path file = device / "series.ics";
    std::filesystem::create_directories(device);
    if (!WriteSeriesCalendar(file, series, from)) return false;
    const std::string command = "QUORVIA_DEVICE='" + device.string() + "' '" + devicectl.string() + "' pim import '" +
                                file.string() + "' >/dev/null";
    const bool imported = std::system(command.c_str()) == 0;
    std::filesystem::remove(file);
    return imported;
}

}  // namespace bench
