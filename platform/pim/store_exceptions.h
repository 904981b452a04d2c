// The changed occurrences' rows of the PIM store: the columns read and written, and the step that
// gives an older store the fields an occurrence may change on its own.
#pragma once

#include <cstdint>
#include <string>

#include "pim/item_data.h"
#include "pim/sqlite_statement.h"

namespace platform::pim {

// The columns ExceptionFromRow reads, in its order, each prefixed with `table` ("e." or ""). A store
// older than the occurrence's own fields gives NULL for them: the series' values; one older than the
// clock mark gives NULL for it.
std::string ExceptionColumns(const char* table, bool ownFields, bool clockMarks);
// A changed occurrence from the columns of ExceptionColumns, from `first` on.
ExceptionData ExceptionFromRow(const Statement& q, int first);
// A change of a series carried to its changed occurrences before it is stored (`stored` is the
// series as the store holds it): those on the series' time move with a change of its time or length
// by as much, those moved to a time of their own keep it, and those whose day a changed pattern no
// longer gives go with it.
void CarrySeriesChange(const ItemData& stored, ItemData& series);
// Writes one changed occurrence of the series `oid`; false on failure.
bool WriteExceptionRow(Statement& insert, std::int64_t oid, const ExceptionData& e);
inline constexpr const char* kInsertException =
    "INSERT OR REPLACE INTO exceptions(oid, original_day, deleted, start, duration, subject, location, body,"
    " sensitivity, busy_status, all_day, reminder_set, reminder_minutes, clock_moved)"
    " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)";
// The columns an older store's exceptions table lacks; NULL in each means "as the series".
inline constexpr const char* kExceptionOwnColumns[] = {"sensitivity", "busy_status", "all_day", "reminder_set",
                                                       "reminder_minutes"};
// The column that marks an occurrence an import keeps moved for a zone's change of the clocks.
inline constexpr const char* kClockMarkColumn = "clock_moved";

}  // namespace platform::pim
