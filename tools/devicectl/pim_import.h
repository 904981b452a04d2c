// Reading iCalendar (.ics: VEVENT and VTODO with their recurrence rules) and vCard (.vcf) files into
// PIM items.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "devicectl/content_lines.h"
#include "pim/item_core.h"
#include "pim/item_data.h"
#include "pim/ole_date.h"

namespace devicectl {

using Items = std::vector<platform::pim::ItemData>;

// A date of a file that the store keeps as that date: in its range and before 4501-01-01, which it
// reads as no date. The importers leave any other date out and name it.
inline bool DateKept(DATE date) { return platform::pim::DateInRange(date) && !platform::pim::IsNoDate(date); }

// What a calendar import left out or turned into more items than the file has components.
struct CalendarCounts {
    int skippedItems = 0;  // events and to-dos left out (each named in leftOut)
    int ownDates = 0;      // dates of a series kept as appointments of their own (RDATE)
    int ruleDates = 0;     // dates of a rule no pattern of the store gives, each an appointment of its own
    int taskDates = 0;     // dates of a to-do series its pattern does not give (RDATE too), each a task of its own
    int changedItems = 0;  // events and to-dos kept other than their file gives them (each named in leftOut)
};

// Properties and components the store cannot keep are left out and named in leftOut; the file is
// refused whole only when it is no calendar at all.
std::optional<Items> ReadCalendar(std::istream& in, ImportError& error, std::vector<ImportError>* leftOut = nullptr,
                                  CalendarCounts* counts = nullptr);
std::optional<Items> ReadCalendar(const std::string& text, ImportError& error, std::vector<ImportError>* leftOut = nullptr,
                                  CalendarCounts* counts = nullptr);
// Fields the store cannot hold (a birthday without a year) and cards it cannot keep are left out and
// named with their line in leftOut; only a file with no card at all is refused.
std::optional<Items> ReadCards(std::istream& in, ImportError& error, std::vector<ImportError>* leftOut = nullptr);
std::optional<Items> ReadCards(const std::string& text, ImportError& error, std::vector<ImportError>* leftOut = nullptr);

// "YYYYMMDD", "YYYYMMDDTHHMMSS" (a final Z: universal time, turned into local time), "YYYY-MM-DD"; for
// the command line.
std::optional<DATE> ParseIcalDate(const std::string& text, bool* dateOnly = nullptr);
// Whether text is written the way ParseIcalDate reads, whether or not its day and time exist.
bool HasIcalDateShape(const std::string& text);

}  // namespace devicectl
