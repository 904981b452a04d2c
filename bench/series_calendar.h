// A calendar of many series, as a user who keeps every weekly meeting of the years meets it: each
// series weekly for a year (52 occurrences) from a day of the year before and after today, at an
// hour of the working day, made as a calendar file and imported with devicectl.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

inline constexpr int kSeriesWeeks = 52;
// The days over which the series start: the year before today and the year after.
inline constexpr int kSeriesStartDays = 730;

// The calendar file of `series` weekly series; false when it could not be written.
inline bool WriteSeriesCalendar(const std::filesystem::path& file, int series) {
    using namespace std::chrono;
    const sys_days today = floor<days>(system_clock::now());
    std::ofstream out(file);
    out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvia bench//EN\r\n";
    for (int i = 0; i < series; ++i) {
        const year_month_day day{today - days(kSeriesStartDays / 2) + days(i % kSeriesStartDays)};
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
inline bool MakeSeriesDevice(const std::filesystem::path& device, const std::filesystem::path& devicectl, int series) {
    const std::filesystem::path file = device / "series.ics";
    std::filesystem::create_directories(device);
    if (!WriteSeriesCalendar(file, series)) return false;
    const std::string command = "QUORVIA_DEVICE='" + device.string() + "' '" + devicectl.string() + "' pim import '" +
                                file.string() + "' >/dev/null";
    const bool imported = std::system(command.c_str()) == 0;
    std::filesystem::remove(file);
    return imported;
}

}  // namespace bench
