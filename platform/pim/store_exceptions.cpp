// The changed occurrences' rows: an occurrence keeps its own start, length, texts, sensitivity, busy
// status, all-day flag and reminder. A field it does not change is NULL, not a copy of the series'
// value, so that a later change of the series still reaches it.
#include "pim/store_exceptions.h"

#include "pim/store.h"

namespace platform::pim {
namespace {

constexpr const char* kSharedColumns[] = {"original_day", "deleted", "start", "duration", "subject", "location",
                                          "body"};

template <class T>
std::optional<T> IntOrNull(const Statement& q, int column) {
    if (q.ColumnType(column) == SQLITE_NULL) return std::nullopt;
    return static_cast<T>(q.Int(column));
}

template <class T>
void BindOrNull(Statement& q, int index, const std::optional<T>& value) {
    if (value) q.Bind(index, static_cast<std::int64_t>(*value));
    else q.BindNull(index);
}

void BindOrNull(Statement& q, int index, const std::optional<std::u16string>& text) {
    if (text) q.Bind(index, *text);
    else q.BindNull(index);
}

}  // namespace

std::string ExceptionColumns(const char* table, bool ownFields) {
    std::string columns;
    auto add = [&columns](const std::string& column) { columns += (columns.empty() ? "" : ", ") + column; };
    for (const char* column : kSharedColumns) add(std::string(table) + column);
    for (const char* column : kExceptionOwnColumns) add(ownFields ? std::string(table) + column : std::string("NULL"));
    return columns;
}

ExceptionData ExceptionFromRow(const Statement& q, int first) {
    ExceptionData e;
    e.originalDay = q.Int(first);
    e.deleted = q.Int(first + 1) != 0;
    e.start = q.Real(first + 2);
    e.duration = static_cast<LONG>(q.Int(first + 3));
    if (q.ColumnType(first + 4) != SQLITE_NULL) e.subject = q.Text(first + 4);
    if (q.ColumnType(first + 5) != SQLITE_NULL) e.location = q.Text(first + 5);
    if (q.ColumnType(first + 6) != SQLITE_NULL) e.body = q.Text(first + 6);
    e.sensitivity = IntOrNull<LONG>(q, first + 7);
    e.busyStatus = IntOrNull<LONG>(q, first + 8);
    e.allDay = IntOrNull<bool>(q, first + 9);
    e.reminderSet = IntOrNull<bool>(q, first + 10);
    e.reminderMinutes = IntOrNull<LONG>(q, first + 11);
    return e;
}

bool WriteExceptionRow(Statement& insert, std::int64_t oid, const ExceptionData& e) {
    insert.Bind(1, oid).Bind(2, e.originalDay).Bind(3, std::int64_t{e.deleted ? 1 : 0}).Bind(4, e.start)
        .Bind(5, std::int64_t{e.duration});
    BindOrNull(insert, 6, e.subject);
    BindOrNull(insert, 7, e.location);
    BindOrNull(insert, 8, e.body);
    BindOrNull(insert, 9, e.sensitivity);
    BindOrNull(insert, 10, e.busyStatus);
    BindOrNull(insert, 11, e.allDay);
    BindOrNull(insert, 12, e.reminderSet);
    BindOrNull(insert, 13, e.reminderMinutes);
    return insert.Run();
}

bool Store::AddExceptionFields() {
    // A file marked with an older version may already have them (a later store marked back).
    for (const char* column : kExceptionOwnColumns) {
        Statement& has = Query(
            (std::string("SELECT count(*) FROM pragma_table_info('exceptions') WHERE name = '") + column + "'").c_str());
        const bool found = has.Step() && has.Int(0) > 0;
        has.Reset();
        if (!found && Exec((std::string("ALTER TABLE exceptions ADD COLUMN ") + column + " INTEGER").c_str()) != SQLITE_OK)
            return false;
    }
    return true;
}

}  // namespace platform::pim
