// The changed occurrences' rows: an occurrence keeps its own start, length, texts, sensitivity, busy
// status, all-day flag and reminder. A field it does not change is NULL, not a copy of the series'
// value, so that a later change of the series still reaches it.
#include "pim/store_exceptions.h"

#include <algorithm>

#include "pim/ole_date.h"
#include "pim/recurrence.h"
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

// The hour, or half hour, two zones' clocks differ by on the days they change them on different days.
constexpr std::int64_t kClockChanges[] = {-60, -30, 30, 60};

std::int64_t TimeOfDay(DATE start) { return OleMinutes(start) - OleDay(start) * kMinutesPerDay; }

bool ChangesOwnFields(const ExceptionData& e) {
    return e.subject || e.location || e.body || e.sensitivity || e.busyStatus || e.allDay || e.reminderSet ||
           e.reminderMinutes;
}

// An occurrence on the series' time of its day, or one an import keeps moved for a zone's change of
// the clocks. A row stored before the mark was kept counts as one when it is moved an hour (or half)
// with nothing else of its own.
bool KeepsSeriesTime(const ExceptionData& e, std::int64_t seriesTime) {
    if (e.deleted) return false;
    const std::int64_t moved = OleMinutes(e.start) - (e.originalDay * kMinutesPerDay + seriesTime);
    if (moved == 0) return true;
    if (e.clockMoved) return *e.clockMoved;
    return !ChangesOwnFields(e) && std::find(std::begin(kClockChanges), std::end(kClockChanges), moved) !=
                                       std::end(kClockChanges);
}

bool SamePattern(const RecurrenceData& a, const RecurrenceData& b) {
    return a.type == b.type && a.interval == b.interval && a.dayOfWeekMask == b.dayOfWeekMask &&
           a.dayOfMonth == b.dayOfMonth && a.instance == b.instance && a.monthOfYear == b.monthOfYear &&
           a.patternStart == b.patternStart && a.patternEnd == b.patternEnd && a.occurrences == b.occurrences &&
           a.noEndDate == b.noEndDate;
}

}  // namespace

void CarrySeriesChange(const ItemData& stored, ItemData& series) {
    if (series.kind != ItemKind::Appointment || !stored.recurrence.Set() || !series.recurrence.Set()) return;
    const std::int64_t seriesTime = TimeOfDay(stored.Date(PIMPR_START, 0));
    const std::int64_t moved = TimeOfDay(series.Date(PIMPR_START, 0)) - seriesTime;
    const std::int64_t longer = series.Int(PIMPR_DURATION, 0) - stored.Int(PIMPR_DURATION, 0);
    if (moved != 0 || longer != 0) {
        for (ExceptionData& e : series.exceptions) {
            if (!KeepsSeriesTime(e, seriesTime)) continue;
            e.start = OleFromMinutes(OleMinutes(e.start) + moved);
            e.duration = static_cast<LONG>(std::max<std::int64_t>(0, e.duration + longer));
        }
    }
    if (SamePattern(stored.recurrence, series.recurrence)) return;
    const std::vector<bool> given = PatternGives(series.recurrence, series.exceptions);
    std::vector<ExceptionData> kept;
    kept.reserve(series.exceptions.size());
    for (std::size_t i = 0; i < given.size(); ++i)
        if (given[i]) kept.push_back(std::move(series.exceptions[i]));
    series.exceptions = std::move(kept);
}

std::string ExceptionColumns(const char* table, bool ownFields, bool clockMarks) {
    std::string columns;
    auto add = [&columns](const std::string& column) { columns += (columns.empty() ? "" : ", ") + column; };
    for (const char* column : kSharedColumns) add(std::string(table) + column);
    for (const char* column : kExceptionOwnColumns) add(ownFields ? std::string(table) + column : std::string("NULL"));
    add(clockMarks ? std::string(table) + kClockMarkColumn : std::string("NULL"));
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
    e.clockMoved = IntOrNull<bool>(q, first + 12);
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
    BindOrNull(insert, 14, e.clockMoved);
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

bool Store::AddClockMarks() {
    // Older rows keep NULL: read as before the mark was kept.
    Statement& has = Query((std::string("SELECT count(*) FROM pragma_table_info('exceptions') WHERE name = '") +
                            kClockMarkColumn + "'").c_str());
    const bool found = has.Step() && has.Int(0) > 0;
    has.Reset();
    return found ||
           Exec((std::string("ALTER TABLE exceptions ADD COLUMN ") + kClockMarkColumn + " INTEGER").c_str()) == SQLITE_OK;
}

}  // namespace platform::pim
