// The PIM store over SQLite: opening pim.vol, its tables, and items read and written whole.
#include "pim/store.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "pim/fail_points.h"
#include "pim/item_core.h"
#include "pim/notifications.h"
#include "pim/ole_date.h"
#include "pim/recurrence.h"
#include "pim/store_exceptions.h"
#include "kernel/database_salvage.h"
#include "kernel/page_checks.h"
#include "kernel/sqlite_files.h"
#include "kernel/sqlite_io_watch.h"
#include "platform/device.h"
#include "platform/memory.h"
#include "platform/text.h"

namespace platform::pim {
namespace {

// 1: the first; 2: a series that ends after a count keeps its last day (recurrences.last_day);
// 3: an item's row holds its subject, duration and category identifiers beside its start;
// 4: a changed occurrence keeps its own sensitivity, busy status, all-day flag and reminder;
// 5: a changed occurrence says whether an import keeps it moved for a change of the clocks.
constexpr int kSchemaVersion = 5;
constexpr int kBusyTimeoutMs = 10000;

// A listing reads a range of this index alone (where the start index would look up every row).
constexpr const char* kListedIndex =
    "CREATE INDEX IF NOT EXISTS items_listed ON items(kind, recurring, start, duration, subject, category_ids)";

constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS items(oid INTEGER PRIMARY KEY, kind INTEGER NOT NULL, start REAL,"
    " recurring INTEGER NOT NULL DEFAULT 0, subject, duration, category_ids TEXT)",
    "CREATE INDEX IF NOT EXISTS items_by_start ON items(kind, recurring, start)",
    kListedIndex,
    "CREATE TABLE IF NOT EXISTS props(oid INTEGER NOT NULL, propid INTEGER NOT NULL, value,"
    " PRIMARY KEY(oid, propid)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS categories(id INTEGER PRIMARY KEY, name TEXT NOT NULL, folded TEXT NOT NULL UNIQUE)",
    "CREATE TABLE IF NOT EXISTS item_categories(oid INTEGER NOT NULL, position INTEGER NOT NULL,"
    " category INTEGER NOT NULL, PRIMARY KEY(oid, position)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS recurrences(oid INTEGER PRIMARY KEY, type INTEGER NOT NULL, interval INTEGER,"
    " day_of_week_mask INTEGER, day_of_month INTEGER, instance INTEGER, month_of_year INTEGER,"
    " pattern_start REAL, pattern_end REAL, occurrences INTEGER, no_end INTEGER, last_day REAL)",
    "CREATE TABLE IF NOT EXISTS exceptions(oid INTEGER NOT NULL, original_day INTEGER NOT NULL,"
    " deleted INTEGER NOT NULL, start REAL, duration INTEGER, subject TEXT, location TEXT, body TEXT,"
    " sensitivity INTEGER, busy_status INTEGER, all_day INTEGER, reminder_set INTEGER, reminder_minutes INTEGER,"
    " clock_moved INTEGER, PRIMARY KEY(oid, original_day)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS recipients(oid INTEGER NOT NULL, position INTEGER NOT NULL, name TEXT,"
    " address TEXT, PRIMARY KEY(oid, position)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS oid_counters(kind INTEGER PRIMARY KEY, next INTEGER NOT NULL)",
};

struct OpenStores {
    std::mutex lock;
    std::weak_ptr<Store> current;
    // A store found damaged stays reported so for this process's life, even though its file was
    // moved away: the next start begins a new store, not this session in the middle of its work.
    // Its own lock, as a store finds damage while the open holds the other.
    std::mutex damageLock;
    std::filesystem::path damaged;
    Store::BatchListener listener;
    Store::ChangeListener observer;
};

OpenStores& Stores() {
    static OpenStores stores;
    return stores;
}

void RememberDamaged(const std::filesystem::path& path) {
    const std::lock_guard guard(Stores().damageLock);
    Stores().damaged = path;
}

void ForgetDamaged(const std::filesystem::path& path) {
    const std::lock_guard guard(Stores().damageLock);
    if (Stores().damaged == path) Stores().damaged.clear();
}

bool FoundDamaged(const std::filesystem::path& path) {
    const std::lock_guard guard(Stores().damageLock);
    return Stores().damaged == path;
}

// What a failed SQLite call on the store's file means for the device folder; 0 when it is none of
// its troubles (busy, damaged...).
DWORD StorageErrorOf(sqlite3* db, int rc) {
    switch (rc & 0xFF) {
    case SQLITE_FULL: return ERROR_DISK_FULL;
    case SQLITE_READONLY:
    case SQLITE_PERM: return NoteWriteRefused(DeviceRoot() / "pim.vol");
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: {
        const int host = db ? sqlite3_system_errno(db) : 0;
        // The disk failing under a file is said with the file's name.
        // (A connection whose open failed no longer knows its file: the store's is the device's.)
        const std::filesystem::path file = DeviceRoot() / "pim.vol";
        if (host == EIO || (host == 0 && (rc & 0xFF) == SQLITE_IOERR)) return IoTrouble(file, IoStepOf(db, false), host);
        if (const DWORD unreadable = host == 0 ? UnreadableFile(file, true) : 0; unreadable != 0) return unreadable;
        return host != 0 ? StorageErrorFromErrno(host) : static_cast<DWORD>(ERROR_CANTOPEN);
    }
    default: return 0;
    }
}

// Tells SQLite to leave the log as it is when this connection closes: no checkpoint, no removal.
void KeepLogAtClose(sqlite3* db) { sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

// A reader alone keeps SQLite's index of the log in its own memory, which takes a write lock on the
// file: a file its user may not write (SQLite opens it read-only) is read through the shared index.
void OwnLogIndex(sqlite3* db) {
    if (sqlite3_db_readonly(db, "main") == 0) sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
}

bool LogHoldsFrames(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path.string() + "-wal", ec);
    return !ec && size > 0;
}

// The first column of the first row of a one-value query; nothing when the query gave no row.
std::optional<std::string> QueryValue(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return std::nullopt;
    rc = sqlite3_step(stmt);
    std::optional<std::string> value;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        value = text ? text : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return value;
}

// Each category identifier of an item's listed column ("3,7"), in its order.
template <class Each>
void EachCategoryId(std::string_view ids, Each each) {
    while (!ids.empty()) {
        std::int64_t id = 0;
        const auto [end, ec] = std::from_chars(ids.data(), ids.data() + ids.size(), id);
        if (ec == std::errc{}) each(id);
        const std::size_t comma = ids.find(',', static_cast<std::size_t>(end - ids.data()));
        if (comma == std::string_view::npos) break;
        ids.remove_prefix(comma + 1);
    }
}

// The row of the OID counters that holds the least id a new category may take.
constexpr std::int64_t kCategoryCounter = 0;

// Categories a salvage lost are still named by the items that had them, by id: a new category that
// took such an id would lend its name to those items. The ids above every one an item names or a
// category holds are the only ones left for new categories.
void KeepLostCategoryIds(sqlite3* db) {
    std::int64_t highest = 0;
    Statement linked(db, "SELECT max(category) FROM item_categories");
    if (linked.Step()) highest = linked.Int(0);
    Statement listed(db, "SELECT category_ids FROM items WHERE category_ids IS NOT NULL");
    while (listed.Step()) EachCategoryId(listed.Utf8(0), [&](std::int64_t id) { highest = std::max(highest, id); });
    Statement keep(db, "INSERT OR REPLACE INTO oid_counters(kind, next)"
                       " VALUES(?1, max(?2, (SELECT coalesce(max(id), 0) + 1 FROM categories)))");
    keep.Bind(1, kCategoryCounter).Bind(2, highest + 1).Run();
}

// SQL text joined at compile time, for texts that share a part.
template <std::size_t... N>
constexpr std::array<char, (N + ...) - sizeof...(N) + 1> JoinedSql(const char (&... parts)[N]) {
    std::array<char, (N + ...) - sizeof...(N) + 1> joined{};
    std::size_t at = 0;
    for (const std::string_view part : {std::string_view(parts, N - 1)...})
        for (const char c : part) joined[at++] = c;
    return joined;
}

// The categories of each item, in order, as its own row lists them (none in a store of version 2):
// the links a salvage lost are made again from them.
constexpr char kListedLinks[] =
    "SELECT i.oid AS oid, j.key AS position, j.value AS category FROM items i,"
    " json_each('[' || i.category_ids || ']') j WHERE i.category_ids <> ''"
    " AND json_valid('[' || i.category_ids || ']') AND j.type = 'integer'";
// An item's list is the other copy of its links: those of an item that lists its categories are made
// from it, so that a link a damaged page garbled never stands in for the listed one.
constexpr auto kListingItems = JoinedSql("SELECT DISTINCT oid FROM (", kListedLinks, ")");
constexpr auto kKeepListedLinks =
    JoinedSql("DELETE FROM item_categories WHERE oid IN (SELECT oid FROM (", kListedLinks,
              ")); INSERT OR IGNORE INTO item_categories(oid, position, category) ", kListedLinks);
constexpr auto kListedLinksLacking = JoinedSql(
    "SELECT count(*) FROM (", kListedLinks,
    ") l WHERE NOT EXISTS (SELECT 1 FROM item_categories c WHERE c.oid = l.oid AND c.position = l.position)");

// The column each version of the store added first, the latest first: what a store whose header
// lost its version shows it to be.
constexpr struct {
    const char* table;
    const char* column;
    int version;
} kVersionColumns[] = {
    {"exceptions", "clock_moved", 5},
    {"exceptions", "sensitivity", 4},
    {"items", "category_ids", 3},
    {"recurrences", "last_day", 2},
};

// A salvaged store before it is swapped in: the ids of categories it lost are kept from new ones,
// and a store whose header was lost or garbled, which lost its version with it (none, one newer than
// any, or a negative one, which no version writes), has the version its tables' columns show written
// back, so that it is read as the store it is. False when the next open would still not take it for
// a store: it would be salvaged again.
bool FinishSalvaged(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    bool sound = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        int rc = SQLITE_OK;
        sqlite3_exec(db, kKeepListedLinks.data(), nullptr, nullptr, nullptr);
        KeepLostCategoryIds(db);
        const auto version = QueryValue(db, "PRAGMA user_version", rc);
        const auto items = QueryValue(db, "SELECT count(*) FROM sqlite_master WHERE name = 'items'", rc);
        const long held = version ? std::stol(*version) : 0;
        if (version && (held <= 0 || held > kSchemaVersion) && items && *items == "1") {
            int shown = 1;
            for (const auto& [table, column, since] : kVersionColumns) {
                const std::string sql = std::string("SELECT count(*) FROM pragma_table_info('") + table +
                                        "') WHERE name = '" + column + "'";
                if (const auto has = QueryValue(db, sql.c_str(), rc); has && *has == "1") {
                    shown = since;
                    break;
                }
            }
            sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(shown)).c_str(), nullptr, nullptr, nullptr);
        }
        // As the next open reads it: a version of this program's, over tables SQLite reads.
        const auto written = QueryValue(db, "PRAGMA user_version", rc);
        const auto tables = QueryValue(db, "SELECT count(*) FROM sqlite_master", rc);
        sound = written && tables && std::stol(*written) >= 1 && std::stol(*written) <= kSchemaVersion;
    }
    sqlite3_close_v2(db);
    return sound;
}

// The OIDs each kind of item may hold: from its base up to the last its counter handed out (the
// counter never falls below an OID the kind holds).
static_assert(static_cast<int>(ItemKind::Appointment) == 1 && static_cast<int>(ItemKind::Contact) == 2 &&
              static_cast<int>(ItemKind::Task) == 3 && kAppointmentOidBase == 0x40000000u &&
              kContactOidBase == 0x80000000u && kTaskOidBase == 0xC0000000u && kOidsPerKind == 0x4E20u);
constexpr const char* kOidRanges =
    "SELECT base, min(next - 1, base + 0x4E20 - 1) FROM (SELECT CASE kind WHEN 1 THEN 0x40000000"
    " WHEN 2 THEN 0x80000000 ELSE 0xC0000000 END AS base, next FROM oid_counters WHERE kind IN (1, 2, 3))"
    " WHERE next > base";

std::vector<std::int64_t> ItemsWithUnprovenRows(const std::filesystem::path& made);
std::vector<std::int64_t> ItemsWithUnprovenDetails(const std::filesystem::path& made);

// The counters are made anew from the items a salvage keeps: their loss is not the user's. Every item
// has details (the store writes each item's fields there), and the counters say which OIDs were ever
// handed out: where a page of the items is lost, these tell which OIDs of its span were items.
constexpr RowWords kRowWords[] = {
    {"items", "", "", "%", {}, {}, false, kOidRanges, "oid_counters", "props", {}, ItemsWithUnprovenRows},
    {"props", "of their details", "of their details", "%", {}, {}, true, {}, {}, {}, {}, ItemsWithUnprovenDetails},
    {"categories", "category", "categories", "the names of %"},
    {"item_categories", "of their categories", "of their categories", "%",
     std::string_view(kListedLinksLacking.data(), kListedLinksLacking.size() - 1), {}, true, {}, {}, {},
     std::string_view(kListingItems.data(), kListingItems.size() - 1)},
    // A series whose pattern is lost reads as one item on its first day; the items say which were series.
    {"recurrences", "series' pattern", "series' patterns", "%",
     "SELECT count(*) FROM items i WHERE i.recurring <> 0 AND NOT EXISTS (SELECT 1 FROM recurrences r WHERE r.oid = i.oid)",
     "each such series is kept as one item on its first day", true},
    {"exceptions", "of their changed occurrences", "of their changed occurrences", "%", {}, {}, true},
    {"recipients", "of their attendees", "of their attendees", "%", {}, {}, true},
    {"oid_counters", "", ""},
};

// Swaps a damaged store for a new one with every item that still reads, says so with the counts, and
// notes it for the next process; where it was kept (empty when it was left as it was, `trouble` why).
std::filesystem::path SetDamagedAside(const std::filesystem::path& path, DWORD* trouble = nullptr) {
    const DamageSalvaged salvaged = SalvageDamaged(path, "items", "item", StoreSchema(), kRowWords, FinishSalvaged);
    if (trouble) *trouble = salvaged.trouble;
    if (salvaged.aside.empty()) {
        const std::string why = StorageProblem(salvaged.trouble);
        std::fprintf(stderr, "quorvia: the PIM store %s is damaged and was left as it was%s%s\n", path.c_str(),
                     why.empty() ? "" : ": ", why.c_str());
        return {};
    }
    // Said once, by the process that made it, as the program's next start is told it.
    std::fprintf(stderr, "quorvia: %s\n", salvaged.notice.c_str());
    return salvaged.aside;
}

// A salvage that a process ended in the middle of is finished or undone before the store is read.
void ResumeCutSalvage(const std::filesystem::path& path) {
    if (const std::string said = ResumeSalvage(path); !said.empty()) std::fprintf(stderr, "quorvia: %s\n", said.c_str());
}

// The failure of an open that met a damaged store: the damage, or why it could not be salvaged.
HRESULT DamagedStoreError(DWORD trouble) {
    return HRESULT_FROM_WIN32(trouble != 0 && trouble != ERROR_BADDB ? trouble : ERROR_BADDB);
}

// What SQLite takes to open a store and read its schema.
constexpr std::size_t kOpeningHeap = 256 << 10;

// What a store file is found to be.
enum class Verdict {
    Sound,    // a store of a version known here, or nothing yet
    Damaged,  // SQLite's verdict, or what the file holds is no store
    Newer,    // a store of a later version of the program (noted for StorageProblem)
    Unread,   // a read of it failed: no verdict can be had
};

// What the file of an open connection holds; a read that fails for any reason but damage does not
// count against it.
Verdict SchemaVerdict(sqlite3* db, const std::filesystem::path& path) {
    int rcVersion = SQLITE_OK, rcTables = SQLITE_OK;
    const auto version = QueryValue(db, "PRAGMA user_version", rcVersion);
    const auto tables = QueryValue(db, "SELECT count(*) FROM sqlite_master", rcTables);
    if (version && tables) {
        const long held = std::stol(*version);
        if (held > kSchemaVersion) {
            NoteNewerFile(path, "store", held, kSchemaVersion);
            return Verdict::Newer;
        }
        return held >= 1 || (held == 0 && std::stol(*tables) == 0) ? Verdict::Sound : Verdict::Damaged;
    }
    return !IsDamageCode(rcVersion) && !IsDamageCode(rcTables) && !HeaderFormatLost(db) ? Verdict::Sound
                                                                                        : Verdict::Damaged;
}

// Whether a file is a sound store: SQLite reads its header and our schema, or it is empty; the full
// check of every page runs only when asked (after an unclean end). It waits for other writers as
// every connection does: a busy answer is never damage. The check itself never checkpoints at its
// close; `ownIndex` keeps SQLite's index in this connection's memory (a reader alone writes nothing).
Verdict CheckOpened(const std::filesystem::path& path, bool fullCheck, bool ownIndex) {
    // SQLite stops reading a log at a damaged frame and drops the changes after it without a word.
    if (fullCheck && LogDamaged(path)) return Verdict::Damaged;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    Verdict verdict = IsDamageCode(rc) ? Verdict::Damaged : Verdict::Sound;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        KeepLogAtClose(db);
        if (ownIndex) OwnLogIndex(db);
        // A newer store is told by its version before its pages are judged.
        verdict = SchemaVerdict(db, path);
        if (fullCheck && verdict == Verdict::Sound && IsDamageCode(CheckEveryPage(db))) verdict = Verdict::Damaged;
    }
    sqlite3_close_v2(db);
    return verdict;
}

// The same, with no verdict where a read of it failed.
Verdict CheckStore(const std::filesystem::path& path, bool fullCheck, bool ownIndex = false) {
    const ReadWatch reads(path);
    const Verdict verdict = CheckOpened(path, fullCheck, ownIndex);
    return reads.Failed() ? Verdict::Unread : verdict;
}

// Only a store of a version this program reads is rewritten with page checks: a newer one is refused
// as it is, and any other judged as it is.
bool OwnStore(sqlite3* db) {
    int rc = SQLITE_OK;
    const auto version = QueryValue(db, "PRAGMA user_version", rc);
    return version && std::stol(*version) >= 1 && std::stol(*version) <= kSchemaVersion;
}

// A store made before its pages carried checksums is rewritten with them once, by a sole user. A read
// that failed there is said with its file (ERROR_READ_FAULT in `error`) and ends the open.
PageChecks KeepStorePageChecks(const std::filesystem::path& path, HRESULT* error) {
    const PageChecks checks = KeepPageChecks(path, OwnStore);
    if (checks == PageChecks::Unread && error) *error = HRESULT_FROM_WIN32(ERROR_READ_FAULT);
    return checks;
}

std::int64_t ToInt(CEOID oid) { return static_cast<std::int64_t>(oid); }

// The one row of a count, the statement reset after; none when it could not be read.
std::optional<std::size_t> Counted(Statement& q) {
    std::optional<std::size_t> count;
    if (q.Step()) count = static_cast<std::size_t>(q.Int(0));
    q.Reset();
    return count;
}

// The OIDs in the first column of every row, the statement reset after.
std::vector<CEOID> OidColumn(Statement& q) {
    std::vector<CEOID> oids;
    while (q.Step()) oids.push_back(static_cast<CEOID>(q.Int(0)));
    q.Reset();
    return oids;
}

// The rows of a query whose parameters ?1 and ?2 bound its OIDs and which gives them in OID order,
// each with the item of its OID among `items` (in OID order), found by walking forward; rows of no
// item there are skipped. The statement is reset after.
template <class Item, class Row>
void WalkByOid(Statement& q, std::int64_t from, std::int64_t to, std::vector<Item>& items, Row&& row) {
    q.Bind(1, from).Bind(2, to);
    std::size_t at = 0;
    while (q.Step()) {
        const auto oid = static_cast<CEOID>(q.Int(0));
        while (at < items.size() && items[at].oid < oid) ++at;
        if (at == items.size()) break;
        if (items[at].oid == oid) row(items[at], q);
    }
    q.Reset();
}

// The columns PatternFromRow reads, of recurrences `r`.
constexpr const char* kPatternColumns =
    "r.type, r.interval, r.day_of_week_mask, r.day_of_month, r.instance, r.month_of_year, r.pattern_start,"
    " r.pattern_end, r.occurrences, r.no_end";

// The pattern columns of a row of recurrences, from `first` on.
RecurrenceData PatternFromRow(const Statement& q, int first) {
    RecurrenceData r;
    r.type = static_cast<LONG>(q.Int(first));
    r.interval = static_cast<LONG>(q.Int(first + 1));
    r.dayOfWeekMask = static_cast<LONG>(q.Int(first + 2));
    r.dayOfMonth = static_cast<LONG>(q.Int(first + 3));
    r.instance = static_cast<LONG>(q.Int(first + 4));
    r.monthOfYear = static_cast<LONG>(q.Int(first + 5));
    r.patternStart = q.Real(first + 6);
    r.patternEnd = q.Real(first + 7);
    r.occurrences = static_cast<LONG>(q.Int(first + 8));
    r.noEndDate = q.Int(first + 9) != 0;
    return r;
}

// The value column `column` of a props row.
PropValue PropFromColumn(const Statement& q, int column) {
    switch (q.ColumnType(column)) {
    case SQLITE_INTEGER: return q.Int(column);
    case SQLITE_FLOAT: return q.Real(column);
    case SQLITE_TEXT: return q.Text(column);
    case SQLITE_BLOB: return q.Blob(column);
    default: return std::monostate{};
    }
}

// The OIDs of the rows of `sql` over the store file `made` (each row an OID, a property and its value)
// whose value the store never keeps of that property.
std::vector<std::int64_t> OidsWithUnprovenValues(const std::filesystem::path& made, const char* sql) {
    std::vector<std::int64_t> oids;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(made.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        Statement rows(db, sql);
        while (rows.Step()) {
            const std::int64_t oid = rows.Int(0);
            if ((oids.empty() || oids.back() != oid) &&
                !StoredValueFits(static_cast<CEPROPID>(rows.Int(1)), PropFromColumn(rows, 2)))
                oids.push_back(oid);
        }
    }
    sqlite3_close_v2(db);
    return oids;
}

// Items whose own row holds a start, subject or duration the store never keeps.
std::vector<std::int64_t> ItemsWithUnprovenRows(const std::filesystem::path& made) {
    static const std::string sql = [] {
        const auto value = [](const char* column, CEPROPID id) {
            return std::string("SELECT oid, ") + std::to_string(id) + ", " + column + " FROM items WHERE " + column +
                   " IS NOT NULL";
        };
        return value("start", PIMPR_START) + " AND kind = 1 UNION ALL " + value("start", PIMPR_DUE_DATE) +
               " AND kind = 3 UNION ALL " + value("subject", PIMPR_SUBJECT) + " UNION ALL " +
               value("duration", PIMPR_DURATION) + " ORDER BY 1";
    }();
    return OidsWithUnprovenValues(made, sql.c_str());
}

std::vector<std::int64_t> ItemsWithUnprovenDetails(const std::filesystem::path& made) {
    return OidsWithUnprovenValues(made, "SELECT oid, propid, value FROM props ORDER BY oid");
}

// Binds a value as its own SQLite type, so that it reads back as the same alternative; an empty
// value binds null and gives false.
bool BindValue(Statement& q, int index, const PropValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) q.Bind(index, *i);
    else if (const auto* d = std::get_if<double>(&value)) q.Bind(index, *d);
    else if (const auto* s = std::get_if<std::u16string>(&value)) q.Bind(index, *s);
    else if (const auto* b = std::get_if<std::vector<BYTE>>(&value)) q.Bind(index, *b);
    else {
        q.BindNull(index);
        return false;
    }
    return true;
}

// The properties an item's row holds beside its start (appointments: the start is PIMPR_START),
// in identifier order.
constexpr CEPROPID kListedProps[] = {PIMPR_SUBJECT, PIMPR_DURATION};

bool ListedColumnsHold(std::span<const CEPROPID> only) {
    return !only.empty() && std::all_of(only.begin(), only.end(), [](CEPROPID id) {
        return id == PIMPR_START || std::find(std::begin(kListedProps), std::end(kListedProps), id) !=
                                        std::end(kListedProps);
    });
}

// Binds an item's listed columns from `first` on: its listed properties, then its category
// identifiers in their order ("3,7"; null when it has none).
void BindListed(Statement& q, int first, const ItemData& item, const std::vector<LONG>& categoryIds) {
    for (const CEPROPID id : kListedProps) {
        const auto it = item.props.find(id);
        if (it == item.props.end()) q.BindNull(first); else BindValue(q, first, it->second);
        ++first;
    }
    if (categoryIds.empty()) {
        q.BindNull(first);
        return;
    }
    std::string ids;
    for (const LONG id : categoryIds) ids += std::to_string(id) + ",";
    ids.pop_back();
    q.Bind(first, std::string_view(ids));
}

// The names of the category identifiers a row's column holds, unknown ones left out as the join
// with the categories table leaves them.
void AppendCategories(std::string_view ids, const std::unordered_map<std::int64_t, std::u16string>& names,
                      std::vector<std::u16string>& out) {
    EachCategoryId(ids, [&](std::int64_t id) {
        if (const auto it = names.find(id); it != names.end()) out.push_back(it->second);
    });
}

// Puts items in OID order in place, moving each about once (rows by start come in start order).
void InOidOrder(std::vector<ItemData>& items) {
    auto byOid = [](const ItemData& a, const ItemData& b) { return a.oid < b.oid; };
    if (std::is_sorted(items.begin(), items.end(), byOid)) return;
    std::vector<std::pair<CEOID, std::size_t>> order;  // by OID: where each item is now
    order.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) order.emplace_back(items[i].oid, i);
    std::sort(order.begin(), order.end());
    // Each cycle of the order is walked once: a place takes the item that belongs there.
    std::vector<bool> placed(items.size(), false);
    for (std::size_t start = 0; start < items.size(); ++start) {
        if (placed[start]) continue;
        ItemData held = std::move(items[start]);
        std::size_t at = start;
        for (;;) {
            placed[at] = true;
            const std::size_t from = order[at].second;
            if (from == start) {
                items[at] = std::move(held);
                break;
            }
            items[at] = std::move(items[from]);
            at = from;
        }
    }
}

// Where the series of that OID is, or would go, among series kept in OID order.
auto KeptAt(auto& kept, CEOID oid) {
    return std::lower_bound(kept.begin(), kept.end(), oid,
                            [](const std::shared_ptr<const ItemData>& item, CEOID wanted) { return item->oid < wanted; });
}

// The property the items table keeps as an item's start: an appointment's start, a task's due date.
CEPROPID RowStartProp(ItemKind kind) { return kind == ItemKind::Appointment ? PIMPR_START : PIMPR_DUE_DATE; }

// Whether a series may have an occurrence starting in [from, to), as the store's choice of series
// for a range asks it of the rows (LoadRangeOnce), here of a series kept in memory. An end the kept
// pattern cannot tell from none (no last day kept, a last date of 0) takes the series: one taken
// needlessly gives no occurrence. `rowStart` is the start the items table holds for it.
bool MayRunIn(const ItemData& series, const DATE* lastDay, std::optional<DATE> rowStart, DATE from, DATE to) {
    const RecurrenceData& r = series.recurrence;
    const bool runs = r.Set() && r.patternStart < to + 1 &&
                      (r.noEndDate || (r.occurrences > 0 && (!lastDay || *lastDay >= from - 2)) ||
                       (r.occurrences <= 0 && (r.patternEnd == 0 || r.patternEnd >= from - 2)));
    if (runs) return true;
    if (rowStart && *rowStart >= from && *rowStart < to) return true;
    return std::any_of(series.exceptions.begin(), series.exceptions.end(), [&](const ExceptionData& e) {
        return !e.deleted && e.start >= from - 1 && e.start < to + 1;
    });
}

// The SQL condition that picks the listed properties of a props row `p`; none: every property.
std::string PropsPicked(std::span<const CEPROPID> only) {
    if (only.empty()) return {};
    std::string sql = " AND p.propid IN (";
    for (const CEPROPID id : only) sql += std::to_string(id) + ",";
    sql.back() = ')';
    return sql;
}

// The item as a read of only the listed properties gives it.
ItemData KeepingOnly(ItemData item, std::span<const CEPROPID> only) {
    if (only.empty()) return item;
    std::vector<CEPROPID> others;
    for (const auto& [id, value] : item.props)
        if (std::find(only.begin(), only.end(), id) == only.end()) others.push_back(id);
    for (const CEPROPID id : others) item.props.erase(id);
    return item;
}

}  // namespace

// Several queries that read as one: a deferred transaction takes the read lock once for all of them
// (inside a save's transaction it reads that one).
class Store::ReadScope {
public:
    explicit ReadScope(Store& store) : db_(store.db_) {
        // A store whose salvage failed has no connection left (Recover).
        began_ = db_ && store.transactionDepth_ == 0 && sqlite3_get_autocommit(db_) &&
                 sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ReadScope() {
        if (began_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    sqlite3* db_;
    bool began_ = false;
};

CEOID OidBase(ItemKind kind) {
    switch (kind) {
    case ItemKind::Appointment: return kAppointmentOidBase;
    case ItemKind::Contact: return kContactOidBase;
    case ItemKind::Task: return kTaskOidBase;
    }
    return 0;
}

std::optional<ItemKind> KindOfOid(CEOID oid) {
    for (const ItemKind kind : {ItemKind::Appointment, ItemKind::Contact, ItemKind::Task})
        if (oid >= OidBase(kind) && oid - OidBase(kind) < kOidsPerKind) return kind;
    return std::nullopt;
}

std::string StoreFullText(ItemKind kind, std::size_t held) {
    const char* name = kind == ItemKind::Appointment ? "appointments" : kind == ItemKind::Contact ? "contacts" : "tasks";
    return "the store is full: it holds " + std::to_string(held) + " " + name + ", the most it can keep";
}

std::shared_ptr<Store> Store::Get(HRESULT* error) { return Open(Mode::Create, error); }

std::shared_ptr<Store> Store::GetExisting(HRESULT* error) { return Open(Mode::Existing, error); }

std::shared_ptr<Store> Store::GetForReading(HRESULT* error) { return Open(Mode::Reading, error); }

std::shared_ptr<Store> Store::Opened() {
    OpenStores& stores = Stores();
    const std::lock_guard guard(stores.lock);
    std::shared_ptr<Store> open = stores.current.lock();
    return open && open->path_ == DeviceRoot() / "pim.vol" ? open : nullptr;
}

std::shared_ptr<Store> Store::Open(Mode mode, HRESULT* error) {
    if (error) *error = S_OK;
    StartNotifications();
    const std::filesystem::path path = DeviceRoot() / "pim.vol";
    OpenStores& stores = Stores();
    const std::lock_guard guard(stores.lock);
    if (auto open = stores.current.lock(); open && open->path_ == path) return open;
    // A read that fails while the store is opened counts against the session as any later one.
    const ReadWatch opening(path);

    if (FoundDamaged(path)) {
        if (error) *error = HRESULT_FROM_WIN32(ERROR_BADDB);
        return nullptr;
    }
    // What is not a file, or cannot be looked at, is refused before it is opened: a pipe would hold
    // the open forever, and a store its folder hides is no empty store.
    if (const DWORD notAFile = DatabaseFileTrouble(path); notAFile != 0) {
        if (error) *error = HRESULT_FROM_WIN32(notAFile);
        return nullptr;
    }
    std::error_code ec;
    bool exists = std::filesystem::exists(path, ec);
    if (!exists && mode != Mode::Create) {
        if (error) *error = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    if (mode == Mode::Reading) return OpenForReading(path, opening, error);
    DatabaseUsers users = DatabaseUsers::Join(path);
    if (users.Alone()) ResumeCutSalvage(path);
    if (const DWORD unreadable = UnreadableFile(path, false); unreadable != 0) {
        if (error) *error = HRESULT_FROM_WIN32(unreadable);
        return nullptr;
    }
    // A store SQLite reported damaged while others had it open fails as a failed check does; so does
    // one whose header refuses every change, which SQLite would answer as a read-only folder.
    const Verdict verdict = exists ? CheckStore(path, users.Alone() && EndedUncleanly(path)) : Verdict::Sound;
    if (verdict == Verdict::Newer || verdict == Verdict::Unread) {
        if (error) *error = HRESULT_FROM_WIN32(verdict == Verdict::Newer ? ERROR_REVISION_MISMATCH : ERROR_READ_FAULT);
        return nullptr;
    }
    bool damaged =
        verdict == Verdict::Damaged || (exists && ((users.Alone() && MarkedDamaged(path)) || HeaderRefusesWrites(path)));
    const PageChecks checks = !damaged && exists && users.Alone() ? KeepStorePageChecks(path, error) : PageChecks::Kept;
    if (checks == PageChecks::Unread) return nullptr;
    if (damaged || checks == PageChecks::Damaged) {
        // Only a sole user may move it, since no other process then has it or its log open; a salvage
        // says the damage itself.
        if (!users.Alone()) std::fprintf(stderr, "quorvia: the PIM store %s is damaged\n", path.c_str());
        DWORD trouble = 0;
        if (!users.Alone() || SetDamagedAside(path, &trouble).empty()) {
            RememberDamaged(path);
            if (error) *error = DamagedStoreError(trouble);
            return nullptr;
        }
        exists = std::filesystem::exists(path, ec);
        if (!exists && mode != Mode::Create) {
            if (error) *error = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
            return nullptr;
        }
    }
    std::shared_ptr<Store> store(new Store());
    store->path_ = path;
    store->reads_ = opening;
    if (const int host = exists ? 0 : CreatePrivately(path); host != 0) {
        if (error) *error = HRESULT_FROM_WIN32(StorageErrorFromErrno(host));
        return nullptr;
    }
    if (!store->ConnectForWriting(error)) {
        const DWORD trouble = store->storageError_;
        // A store made before is still read on a full disk or in a read-only folder; its saves fail so.
        if (!exists || (trouble != ERROR_DISK_FULL && trouble != ERROR_ACCESS_DENIED)) return nullptr;
        store.reset();  // its index in this process is the one that could not be written
        store = OpenOnlyToRead(path, trouble);
        if (!store) return nullptr;
        store->reads_ = opening;
        if (error) *error = S_OK;
    }
    users.Share();
    store->users_ = std::move(users);
    stores.current = store;
    return store;
}

bool Store::ConnectForWriting(HRESULT* error) {
    constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (const int rc = sqlite3_open_v2(path_.c_str(), &db_, kFlags, nullptr); rc != SQLITE_OK) {
        if (error) *error = HRESULT_FROM_WIN32(StorageErrorOf(db_, rc));
        return false;
    }
    ReservePageChecks(db_);
    TidyLogAfterCommits(db_);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    int rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    bool ok = rc == SQLITE_OK;
    if (!ok) OnFailure(rc);
    // A store already made needs no schema written, so an open for reading writes nothing.
    int rcVersion = SQLITE_OK;
    const auto version = ok ? QueryValue(db_, "PRAGMA user_version", rcVersion) : std::nullopt;
    if (ok && (!version || std::stol(*version) != kSchemaVersion)) ok = WriteSchema();
    if (!ok) {
        const DWORD trouble = storageError_;
        if (error) *error = HRESULT_FROM_WIN32(trouble != 0 ? trouble : static_cast<DWORD>(ERROR_CANTWRITE));
    }
    return ok;
}

std::shared_ptr<Store> Store::OpenOnlyToRead(const std::filesystem::path& path, DWORD cannotWrite) {
    std::shared_ptr<Store> store(new Store());
    store->path_ = path;
    store->readOnly_ = true;
    store->storageError_ = cannotWrite;
    store->db_ = platform::OpenOnlyToRead(path, SQLITE_OPEN_NOMUTEX);
    if (!store->db_) return nullptr;
    sqlite3_busy_timeout(store->db_, kBusyTimeoutMs);
    int rc = SQLITE_OK;
    // Only a store of this version can be used as it is: an older one waits for a writer.
    const auto version = QueryValue(store->db_, "PRAGMA user_version", rc);
    if (!version || std::stol(*version) != kSchemaVersion) return nullptr;
    return store;
}

std::shared_ptr<Store> Store::OpenForReading(const std::filesystem::path& path, const ReadWatch& opening,
                                             HRESULT* error) {
    DatabaseUsers users = DatabaseUsers::Join(path);
    if (users.Alone()) ResumeCutSalvage(path);
    if (const DWORD unreadable = UnreadableFile(path, false); unreadable != 0) {
        if (error) *error = HRESULT_FROM_WIN32(unreadable);
        return nullptr;
    }
    const bool alone = users.Alone();
    // A store that may have been left half-written is checked whole on a connection of its own;
    // any other is checked on the reading connection, which spares a listing a second open.
    const bool fullCheck = alone && EndedUncleanly(path);
    std::shared_ptr<Store> store(new Store());
    store->path_ = path;
    store->readOnly_ = true;
    store->reads_ = opening;
    const Verdict verdict = fullCheck ? CheckStore(path, true, alone) : Verdict::Sound;
    if (verdict == Verdict::Newer || verdict == Verdict::Unread) {
        if (error) *error = HRESULT_FROM_WIN32(verdict == Verdict::Newer ? ERROR_REVISION_MISMATCH : ERROR_READ_FAULT);
        return nullptr;
    }
    bool damaged = verdict == Verdict::Damaged || MarkedDamaged(path);
    const PageChecks checks = !damaged && alone ? KeepStorePageChecks(path, error) : PageChecks::Kept;
    if (checks == PageChecks::Unread) return nullptr;
    damaged = damaged || checks == PageChecks::Damaged;
    if (!damaged && !store->ConnectForReading(alone, fullCheck, error)) {
        if (!store->damaged_) return nullptr;
        damaged = true;
        store->damaged_ = false;
        sqlite3_close_v2(store->db_);
        store->db_ = nullptr;
    }
    if (damaged) {
        // A sole reader sets it aside as a writer does, so that every tool reads the same items.
        DWORD trouble = 0;
        if (!alone || SetDamagedAside(path, &trouble).empty()) {
            if (error) *error = DamagedStoreError(trouble);
            return nullptr;
        }
        if (!store->ConnectForReading(alone, true, error)) return nullptr;
    }
    users.Share();
    store->users_ = std::move(users);
    return store;
}

bool Store::ConnectForReading(bool alone, bool checked, HRESULT* error) {
    // What SQLite takes to open the file and read its schema, made ready at once (see ReadyHeapFor).
    platform::MakeHeapReady(kOpeningHeap);
    if (const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        rc != SQLITE_OK) {
        if (error) *error = HRESULT_FROM_WIN32(IsDamageCode(rc) ? ERROR_BADDB : StorageErrorOf(db_, rc));
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    KeepLogAtClose(db_);
    // Alone, SQLite's index lives in this connection's memory instead of the shared file (others
    // wait the few milliseconds of the read); with others present, theirs is used as it is.
    if (alone) OwnLogIndex(db_);
    // Its pages are read with read calls, never through a mapping: a disk that fails under a mapping
    // ends the process instead of failing the read.
    sqlite3_exec(db_, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
    if (const Verdict verdict = checked ? Verdict::Sound : SchemaVerdict(db_, path_); verdict != Verdict::Sound) {
        // A file the disk fails to give is not said to be damaged.
        const DWORD trouble = verdict == Verdict::Newer ? ERROR_REVISION_MISMATCH
                              : reads_.Failed()         ? ERROR_READ_FAULT
                                                        : StorageErrorOf(db_, sqlite3_errcode(db_));
        if (error) *error = HRESULT_FROM_WIN32(trouble != 0 ? trouble : ERROR_BADDB);
        damaged_ = trouble == 0;
        return false;
    }
    int rc = SQLITE_OK;
    const auto version = QueryValue(db_, "PRAGMA user_version", rc);
    if (version && std::stol(*version) > kSchemaVersion) {
        if (error) *error = HRESULT_FROM_WIN32(NoteNewerFile(path_, "store", std::stol(*version), kSchemaVersion));
        return false;
    }
    if (!version || std::stol(*version) < 1) {
        // A file not yet made into a store holds no items. A read the disk failed (SQLite's pass over
        // the log's frames after an unclean end) is said with its file, whatever SQLite answered.
        const DWORD trouble = version ? 0 : reads_.Failed() ? ERROR_READ_FAULT : StorageErrorOf(db_, rc);
        if (error) *error = HRESULT_FROM_WIN32(version ? ERROR_FILE_NOT_FOUND : trouble ? trouble : ERROR_CANTOPEN);
        return false;
    }
    // A store of the first version is brought up to date by the next writer; until then its series
    // have no last day to choose by.
    lastDays_ = std::stol(*version) >= 2;
    listed_ = std::stol(*version) >= 3;
    exceptionFields_ = std::stol(*version) >= 4;
    clockMarks_ = std::stol(*version) >= 5;
    return true;
}

Store::~Store() {
    statements_.clear();
    if (!db_) return;  // the file could not be had
    if (damaged_) {
        // Nothing of a damaged store is copied anywhere: its log goes aside with it.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    } else if (!readOnly_) {
        // The log stays, emptied, with its index: a reader that comes next then makes no file.
        int persist = 1;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        sqlite3_exec(db_, "PRAGMA journal_size_limit=0", nullptr, nullptr, nullptr);
        // Only a session that wrote, or that finds others' changes still in the log, checkpoints
        // (SQLite does so only when this is the last connection).
        const bool checkpoint = changeCount_.load() > 0 || LogHoldsFrames(path_);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1, nullptr);
    }
    {
        // Every change is saved by now: the close only tidies the log into the file.
        const TidyingLog tidying;
        sqlite3_close_v2(db_);
    }
    // The last user of a store found damaged sets it aside, as a failed check at the open does;
    // with others still in it the mark leaves that to the next sole user.
    if (damaged_ && users_.TryAlone()) SetDamagedAside(path_);
}

void Store::OnDamage(const char* why) {
    if (damaged_.exchange(true)) return;
    MarkDamaged(path_);
    RememberDamaged(path_);
    std::fprintf(stderr, "quorvia: the PIM store %s is damaged (%s)\n", path_.c_str(),
                 why ? why : db_ ? sqlite3_errmsg(db_) : "");
}

void Store::CheckWalked(std::size_t walked, std::optional<std::size_t> held) {
    // A read that already met damage, or a read the disk failed, stopped short for that reason; a
    // count that could not be made (a busy store) proves nothing.
    if (!damaged_ && !reads_.Failed() && held && *held != walked)
        OnDamage("an index of its items and their table do not hold the same items");
}

namespace {
thread_local int callLevel = 0;
}  // namespace

Store::CallLevel::CallLevel() { ++callLevel; }

Store::CallLevel::~CallLevel() { --callLevel; }

bool Store::Outermost() { return callLevel == 0; }

Store::Turn::Turn(Store& store, const RangeWanted* wanted) {
    if (!Outermost()) return;
    store_ = &store;
    const std::lock_guard guard(store.turnLock_);
    ++store.turns_;
    givenWay_ = !wanted || store.readingLater_ != *wanted;
    if (givenWay_) ++store.otherCalls_;
}

Store::Turn::~Turn() {
    if (!store_) return;
    {
        const std::lock_guard guard(store_->turnLock_);
        --store_->turns_;
        if (givenWay_) --store_->otherCalls_;
    }
    store_->turnsEnded_.notify_all();
}

bool Store::Recover() {
    const std::lock_guard guard(lock_);
    if (!damaged_ || transactionDepth_ > 0 || !db_ || !users_.TryAlone()) return false;
    statements_.clear();
    dead_.reset();
    KeepLogAtClose(db_);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    DWORD trouble = 0;
    const bool salvaged = !SetDamagedAside(path_, &trouble).empty();
    ForgetDamaged(path_);
    damaged_ = false;
    storageError_ = 0;
    folderOrders_.clear();
    series_.clear();
    ++recoveries_;
    bool ok = salvaged;
    if (ok && !readOnly_) ok = CreatePrivately(path_) == 0 && ConnectForWriting(nullptr);
    if (ok && readOnly_) ok = ConnectForReading(true, true, nullptr);
    users_.Share();
    if (!ok) {
        // Nothing more is read or saved in this session; the next start begins anew. A disk that
        // failed or had no room for the salvage is said as such.
        damaged_ = true;
        if (trouble != ERROR_BADDB) storageError_ = trouble;
        RememberDamaged(path_);
    }
    return ok;
}

void Store::OnFailure(int rc) {
    // A read the disk failed is no damage, nor is what SQLite makes of the pages after it: the store
    // is never set aside for it, nor marked.
    if (const DWORD failedRead = IsDamageCode(rc) ? DiskFailureBehindDamage() : 0; failedRead != 0)
        storageError_ = failedRead;
    else if (IsDamageCode(rc) && reads_.Failed()) storageError_ = ERROR_READ_FAULT;
    else if (IsDamageCode(rc)) OnDamage();
    else if (const DWORD trouble = StorageErrorOf(db_, rc); trouble != 0) storageError_ = trouble;
}

HRESULT Store::FailureCode() const {
    if (reads_.Failed()) return HRESULT_FROM_WIN32(ERROR_READ_FAULT);
    if (damaged_ && storageError_ == 0) return HRESULT_FROM_WIN32(ERROR_BADDB);
    return storageError_ != 0 ? HRESULT_FROM_WIN32(storageError_.load()) : E_FAIL;
}

std::span<const RowWords> StoreRowWords() { return kRowWords; }

const std::string& StoreSchema() {
    static const std::string schema = [] {
        std::string sql;
        for (const char* statement : kSchema) sql += std::string(statement) + ";\n";
        return sql + "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
    }();
    return schema;
}

std::string StoreProblemText(HRESULT failure) {
    if (failure == HRESULT_FROM_WIN32(ERROR_BADDB))
        return "the PIM store " + (DeviceRoot() / "pim.vol").string() + " is damaged";
    const auto code = static_cast<DWORD>(failure);
    if ((code & 0xFFFF0000u) != 0x80070000u) return {};  // not one of the system's errors
    return StorageProblem(code & 0xFFFFu);
}

void Store::SetChangeListener(BatchListener listener) {
    OpenStores& stores = Stores();
    const std::lock_guard guard(stores.lock);
    stores.listener = std::move(listener);
}

void Store::SetChangeObserver(ChangeListener observer) {
    OpenStores& stores = Stores();
    const std::lock_guard guard(stores.lock);
    stores.observer = std::move(observer);
}

Statement& Store::Query(const char* sql) {
    // A damaged store answers nothing: what it would read may be garbage.
    if (damaged_) {
        if (!dead_) dead_ = std::make_unique<Statement>(nullptr, sql);
        return *dead_;
    }
    auto& slot = statements_[sql];
    if (!slot) slot = std::make_unique<Statement>(db_, sql, [this](int rc) { OnFailure(rc); });
    slot->Reset();
    return *slot;
}

int Store::Exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) OnFailure(rc);
    return rc;
}

// The tables of a new store, or the steps that bring an older one up to date, in one transaction.
// The version is asked again inside it: another process may have taken the steps meanwhile.
bool Store::WriteSchema() {
    if (!Begin()) return false;
    int rc = SQLITE_OK;
    const auto version = QueryValue(db_, "PRAGMA user_version", rc);
    const long was = version ? std::stol(*version) : -1;
    bool ok = was >= 0 && was <= kSchemaVersion;
    if (ok && was == 0)
        for (const char* sql : kSchema) ok = ok && Exec(sql) == SQLITE_OK;
    if (ok && was == 1) ok = AddLastDays();
    if (ok && was >= 1 && was < 3) ok = AddListed();
    if (ok && was >= 1 && was < 4) ok = AddExceptionFields();
    if (ok && was >= 1 && was < 5) ok = AddClockMarks();
    const std::string setVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
    ok = ok && Exec(setVersion.c_str()) == SQLITE_OK;
    if (!ok) {
        Rollback();
        return false;
    }
    return Commit();
}

bool Store::AddLastDays() {
    // A file marked with the first version may already have the column (a later store marked back).
    Statement& column = Query("SELECT count(*) FROM pragma_table_info('recurrences') WHERE name = 'last_day'");
    const bool has = column.Step() && column.Int(0) > 0;
    column.Reset();
    if (!has && Exec("ALTER TABLE recurrences ADD COLUMN last_day REAL") != SQLITE_OK) return false;
    std::vector<std::pair<std::int64_t, std::int64_t>> lastDays;
    Statement& counted = Query(
        (std::string("SELECT r.oid, ") + kPatternColumns + " FROM recurrences r WHERE r.no_end = 0 AND r.occurrences > 0")
            .c_str());
    while (counted.Step())
        if (const auto day = LastCountedDay(PatternFromRow(counted, 1))) lastDays.emplace_back(counted.Int(0), *day);
    counted.Reset();
    for (const auto& [oid, day] : lastDays)
        if (!Query("UPDATE recurrences SET last_day = ?2 WHERE oid = ?1").Bind(1, oid).Bind(2, OleFromDay(day)).Run())
            return false;
    return true;
}

bool Store::AddListed() {
    // A file marked with an older version may already have the columns (a later store marked back).
    Statement& columns = Query("SELECT count(*) FROM pragma_table_info('items') WHERE name = 'category_ids'");
    const bool has = columns.Step() && columns.Int(0) > 0;
    columns.Reset();
    if (!has && (Exec("ALTER TABLE items ADD COLUMN subject") != SQLITE_OK ||
                 Exec("ALTER TABLE items ADD COLUMN duration") != SQLITE_OK ||
                 Exec("ALTER TABLE items ADD COLUMN category_ids TEXT") != SQLITE_OK))
        return false;
    if (Exec(kListedIndex) != SQLITE_OK) return false;
    for (const ItemKind kind : {ItemKind::Appointment, ItemKind::Contact, ItemKind::Task}) {
        for (const ItemData& item : LoadAll(kind)) {
            const std::optional<std::vector<LONG>> categoryIds = CategoryIds(item);
            if (!categoryIds) return false;
            Statement& row = Query("UPDATE items SET subject = ?2, duration = ?3, category_ids = ?4 WHERE oid = ?1");
            row.Bind(1, ToInt(item.oid));
            BindListed(row, 2, item, *categoryIds);
            if (!row.Run()) return false;
        }
    }
    return true;
}

bool Store::Begin() {
    if (readOnly_ || damaged_) return false;
    if (transactionDepth_++ > 0) return true;
    storageError_ = 0;
    if (Exec("BEGIN IMMEDIATE") == SQLITE_OK) return true;
    transactionDepth_ = 0;
    return false;
}

bool Store::Commit() {
    if (--transactionDepth_ > 0) return true;
    // What the session read of the store may have been cut short by the disk: no change made from
    // it is kept.
    if (!damaged_ && !reads_.Failed() && Exec("COMMIT") == SQLITE_OK) {
        KeepThrough(changeCount_++);
        return true;
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    pendingNotifications_.clear();
    touched_.clear();
    return false;
}

void Store::Rollback() {
    if (--transactionDepth_ > 0) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    pendingNotifications_.clear();
    touched_.clear();
}

void Store::KeepThrough(std::uint64_t countBefore) {
    // Reading a few items again costs less than every series or a whole folder's order; a large
    // import reads them anew. A contact's place depends on its name: that order is always read anew.
    constexpr std::size_t kMostPatched = 64;
    auto keep = [&](auto& kept) {
        if (kept.changeCount != countBefore || kept.stale.size() + touched_.size() > kMostPatched) return;
        kept.stale.insert(kept.stale.end(), touched_.begin(), touched_.end());
        kept.changeCount = countBefore + 1;
    };
    for (auto& [kind, kept] : series_) keep(kept);
    for (auto& [kind, kept] : folderOrders_)
        if (kind != static_cast<int>(ItemKind::Contact)) keep(kept);
    touched_.clear();
}

void Store::Notify(ItemKind kind, CEOID oid, Change change) { pendingNotifications_.push_back({kind, oid, change}); }

void Store::Deliver(std::span<const StoredChange> changes) {
    if (changes.empty()) return;
    BatchListener listener;
    ChangeListener observer;
    {
        OpenStores& stores = Stores();
        const std::lock_guard guard(stores.lock);
        listener = stores.listener;
        observer = stores.observer;
    }
    if (listener) listener(changes);
    if (observer)
        for (const StoredChange& c : changes) observer(c.kind, c.oid, c.change);
}

bool Store::InTransactionOnce(const std::function<bool()>& work) {
    std::vector<StoredChange> notifications;
    {
        const std::lock_guard guard(lock_);
        if (!Begin()) return false;
        if (!work()) {
            Rollback();
            return false;
        }
        if (!Commit()) return false;
        notifications.swap(pendingNotifications_);
    }
    Deliver(notifications);
    return true;
}

bool Store::ExistsOnce(CEOID oid) {
    const std::lock_guard guard(lock_);
    Statement& q = Query("SELECT 1 FROM items WHERE oid = ?1");
    q.Bind(1, ToInt(oid));
    const bool found = q.Step();
    q.Reset();
    return found;
}

std::int64_t Store::HighestHeldOid(ItemKind kind) {
    // One seek down each table's key: the item's row, or any row of its details left without it.
    Statement& q = Query(
        "SELECT max(o) FROM (SELECT max(oid) AS o FROM items WHERE oid >= ?1 AND oid < ?2"
        " UNION ALL SELECT max(oid) FROM props WHERE oid >= ?1 AND oid < ?2"
        " UNION ALL SELECT max(oid) FROM item_categories WHERE oid >= ?1 AND oid < ?2"
        " UNION ALL SELECT max(oid) FROM recurrences WHERE oid >= ?1 AND oid < ?2"
        " UNION ALL SELECT max(oid) FROM exceptions WHERE oid >= ?1 AND oid < ?2"
        " UNION ALL SELECT max(oid) FROM recipients WHERE oid >= ?1 AND oid < ?2)");
    const std::int64_t base = ToInt(OidBase(kind));
    q.Bind(1, base).Bind(2, base + kOidsPerKind);
    const std::int64_t highest = q.Step() && q.ColumnType(0) != SQLITE_NULL ? q.Int(0) : base - 1;
    q.Reset();
    return highest;
}

CEOID Store::NextOid(ItemKind kind) {
    const CEOID base = OidBase(kind);
    Statement& counter = Query("SELECT next FROM oid_counters WHERE kind = ?1");
    counter.Bind(1, static_cast<std::int64_t>(kind));
    std::int64_t next = counter.Step() ? counter.Int(0) : ToInt(base);
    counter.Reset();
    // The counter lies above every OID the kind holds, whatever became of it: a page of it lost and
    // salvaged, an older copy of the file, another program's rows. A new item never takes an OID in use.
    next = std::max({next, ToInt(base), HighestHeldOid(kind) + 1});
    if (next >= ToInt(base) + kOidsPerKind) {
        // The range is used up once: take the lowest free OID.
        Statement& gap = Query(
            "SELECT CASE WHEN NOT EXISTS(SELECT 1 FROM items WHERE oid = ?1) THEN ?1 ELSE"
            " (SELECT a.oid + 1 FROM items a WHERE a.oid >= ?1 AND a.oid < ?2 - 1 AND"
            " NOT EXISTS(SELECT 1 FROM items b WHERE b.oid = a.oid + 1) ORDER BY a.oid LIMIT 1) END");
        gap.Bind(1, ToInt(base)).Bind(2, ToInt(base) + kOidsPerKind);
        const bool found = gap.Step() && gap.ColumnType(0) != SQLITE_NULL;
        const std::int64_t free = found ? gap.Int(0) : 0;
        gap.Reset();
        return static_cast<CEOID>(free);
    }
    Statement& bump = Query("INSERT OR REPLACE INTO oid_counters(kind, next) VALUES(?1, ?2)");
    if (!bump.Bind(1, static_cast<std::int64_t>(kind)).Bind(2, next + 1).Run()) return 0;
    return static_cast<CEOID>(next);
}

LONG Store::CategoryId(const std::u16string& name) {
    const std::u16string folded = FoldCase(name);
    Statement& find = Query("SELECT id FROM categories WHERE folded = ?1");
    find.Bind(1, folded);
    if (find.Step()) {
        const LONG id = static_cast<LONG>(find.Int(0));
        find.Reset();
        return id;
    }
    find.Reset();
    // A store salvaged before the least id left was kept, or written by another program, has it
    // found once.
    Statement& kept = Query("SELECT 1 FROM oid_counters WHERE kind = ?1");
    const bool known = kept.Bind(1, kCategoryCounter).Step();
    kept.Reset();
    if (!known) KeepLostCategoryIds(db_);
    // Above every id in use and every id items still name after their categories were lost (one
    // seek down each key).
    Statement& add = Query(
        "INSERT INTO categories(id, name, folded) SELECT max(coalesce((SELECT max(id) FROM categories), 0) + 1,"
        " coalesce((SELECT next FROM oid_counters WHERE kind = ?3), 1)), ?1, ?2");
    add.Bind(3, kCategoryCounter);
    if (!add.Bind(1, name).Bind(2, folded).Run()) return 0;
    return static_cast<LONG>(sqlite3_last_insert_rowid(db_));
}

std::optional<std::vector<LONG>> Store::CategoryIds(const ItemData& item) {
    std::vector<LONG> ids;
    ids.reserve(item.categories.size());
    for (const auto& name : item.categories) {
        const LONG id = CategoryId(name);
        if (id == 0) return std::nullopt;
        ids.push_back(id);
    }
    return ids;
}

bool Store::RemoveItem(CEOID oid) {
    static constexpr const char* kDeletes[] = {
        "DELETE FROM items WHERE oid = ?1",       "DELETE FROM props WHERE oid = ?1",
        "DELETE FROM item_categories WHERE oid = ?1", "DELETE FROM recurrences WHERE oid = ?1",
        "DELETE FROM exceptions WHERE oid = ?1",  "DELETE FROM recipients WHERE oid = ?1",
    };
    for (const char* sql : kDeletes)
        if (!Query(sql).Bind(1, ToInt(oid)).Run()) return false;
    return true;
}

bool Store::WriteItem(const ItemData& item) {
    if (!RemoveItem(item.oid)) return false;
    const std::int64_t oid = ToInt(item.oid);
    const CEPROPID startProp = RowStartProp(item.kind);
    const std::optional<std::vector<LONG>> categoryIds = CategoryIds(item);
    if (!categoryIds) return false;
    Statement& row = Query(
        "INSERT INTO items(oid, kind, start, recurring, subject, duration, category_ids) VALUES(?1, ?2, ?3, ?4, ?5,"
        " ?6, ?7)");
    row.Bind(1, oid).Bind(2, static_cast<std::int64_t>(item.kind));
    if (item.Has(startProp)) row.Bind(3, item.Date(startProp)); else row.BindNull(3);
    row.Bind(4, static_cast<std::int64_t>(item.recurrence.Set() ? 1 : 0));
    BindListed(row, 5, item, *categoryIds);
    if (!row.Run()) return false;

    for (const auto& [id, value] : item.props) {
        Statement& prop = Query("INSERT INTO props(oid, propid, value) VALUES(?1, ?2, ?3)");
        prop.Bind(1, oid).Bind(2, static_cast<std::int64_t>(id));
        if (BindValue(prop, 3, value) && !prop.Run()) return false;
    }
    std::int64_t position = 0;
    for (const LONG id : *categoryIds) {
        if (!Query("INSERT INTO item_categories(oid, position, category) VALUES(?1, ?2, ?3)")
                 .Bind(1, oid).Bind(2, position++).Bind(3, static_cast<std::int64_t>(id)).Run())
            return false;
    }
    if (item.recurrence.Set()) {
        const RecurrenceData& r = item.recurrence;
        Statement& rec = Query(
            "INSERT INTO recurrences(oid, type, interval, day_of_week_mask, day_of_month, instance, month_of_year,"
            " pattern_start, pattern_end, occurrences, no_end, last_day) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9,"
            " ?10, ?11, ?12)");
        rec.Bind(1, oid).Bind(2, std::int64_t{r.type}).Bind(3, std::int64_t{r.interval})
            .Bind(4, std::int64_t{r.dayOfWeekMask}).Bind(5, std::int64_t{r.dayOfMonth}).Bind(6, std::int64_t{r.instance})
            .Bind(7, std::int64_t{r.monthOfYear}).Bind(8, r.patternStart).Bind(9, r.patternEnd)
            .Bind(10, std::int64_t{r.occurrences}).Bind(11, std::int64_t{r.noEndDate ? 1 : 0});
        if (const auto last = LastCountedDay(r)) rec.Bind(12, OleFromDay(*last)); else rec.BindNull(12);
        if (!rec.Run()) return false;
        for (const ExceptionData& e : item.exceptions)
            if (!WriteExceptionRow(Query(kInsertException), oid, e)) return false;
    }
    position = 0;
    for (const RecipientData& r : item.recipients)
        if (!Query("INSERT INTO recipients(oid, position, name, address) VALUES(?1, ?2, ?3, ?4)")
                 .Bind(1, oid).Bind(2, position++).Bind(3, r.name).Bind(4, r.address).Run())
            return false;
    return true;
}

HRESULT Store::SaveOnce(ItemData& item, Change* change) {
    if (const HRESULT injected = InjectedFailure("Store::Save"); FAILED(injected)) return injected;
    std::vector<StoredChange> notifications;
    Change what = Change::Changed;
    {
        const std::lock_guard guard(lock_);
        if (!Begin()) return FailureCode();
        const bool isNew = item.oid == 0;
        if (isNew) {
            item.oid = NextOid(item.kind);
            if (item.oid == 0) {
                Rollback();
                // A full disk or a damaged store is not a full kind.
                return FailureCode() != E_FAIL ? FailureCode() : kStoreFull;
            }
            // A new item is written beside the others, never over one of them.
            if (Exists(item.oid)) {
                Rollback();
                item.oid = 0;
                return FailureCode();
            }
        } else if (!Exists(item.oid)) {
            Rollback();
            return FailureCode();  // deleted meanwhile
        }
        if (!WriteItem(item)) {
            Rollback();
            if (isNew) item.oid = 0;
            return FailureCode();
        }
        what = isNew ? Change::Created : Change::Changed;
        touched_.push_back(item.oid);
        Notify(item.kind, item.oid, what);
        if (!Commit()) {
            if (isNew) item.oid = 0;
            return FailureCode();
        }
        if (transactionDepth_ == 0) notifications.swap(pendingNotifications_);
    }
    if (change) *change = what;
    Deliver(notifications);
    return S_OK;
}

HRESULT Store::DeleteOnce(CEOID oid) {
    if (const HRESULT injected = InjectedFailure("Store::Delete"); FAILED(injected)) return injected;
    const std::optional<ItemKind> kind = KindOfOid(oid);
    if (!kind) return FailureCode();
    std::vector<StoredChange> notifications;
    {
        const std::lock_guard guard(lock_);
        if (!Begin()) return FailureCode();
        if (!Exists(oid) || !RemoveItem(oid)) {
            Rollback();
            return FailureCode();
        }
        touched_.push_back(oid);
        Notify(*kind, oid, Change::Deleted);
        if (!Commit()) return FailureCode();
        if (transactionDepth_ == 0) notifications.swap(pendingNotifications_);
    }
    Deliver(notifications);
    return S_OK;
}

std::optional<ItemData> Store::LoadOnce(CEOID oid, PictureRead picture) {
    CountItemLoad();
    const std::lock_guard guard(lock_);
    const ReadScope read(*this);
    Statement& row = Query("SELECT kind FROM items WHERE oid = ?1");
    row.Bind(1, ToInt(oid));
    if (!row.Step()) {
        row.Reset();
        return std::nullopt;
    }
    ItemData item;
    item.oid = oid;
    item.kind = static_cast<ItemKind>(row.Int(0));
    row.Reset();
    ReadDetails(item, picture);
    return item;
}

bool Store::HasRows(const char* table) {
    Statement& q = Query((std::string("SELECT EXISTS(SELECT 1 FROM ") + table + ")").c_str());
    const bool any = q.Step() && q.Int(0) != 0;
    q.Reset();
    return any;
}

std::unordered_map<std::int64_t, std::u16string> Store::CategoryNames() {
    std::unordered_map<std::int64_t, std::u16string> names;
    Statement& q = Query("SELECT id, name FROM categories");
    while (q.Step()) names.emplace(q.Int(0), q.Text(1));
    q.Reset();
    return names;
}

// The items `where` picks with their properties (only those of `only` when it is not empty), in
// one query: an item's rows come together, its properties in identifier order, each going at the
// end of its map.
void Store::ReadProps(const SetRead& read, std::vector<ItemData>& items) {
    const std::size_t first = items.size();
    const std::string rowsSql = std::string("SELECT i.oid, i.kind, p.propid, p.value FROM ") + read.source +
                                " LEFT JOIN props p ON p.oid = i.oid" + PropsPicked(read.only) + " WHERE " + read.where;
    Statement& rows = Query(rowsSql.c_str());
    read.bind(rows);
    while (rows.Step()) {
        GiveWayPoint(rows);
        const auto oid = static_cast<CEOID>(rows.Int(0));
        if (items.size() == first || items.back().oid != oid) {
            ItemData item;
            item.oid = oid;
            item.kind = static_cast<ItemKind>(rows.Int(1));
            // Items read together hold about as many values each: room for them at once.
            if (items.size() > first) item.props.reserve(items.back().props.size());
            items.push_back(std::move(item));
        }
        PropValue value = PropFromColumn(rows, 3);
        if (!std::holds_alternative<std::monostate>(value))
            items.back().props.insert_or_assign(static_cast<CEPROPID>(rows.Int(2)), std::move(value));
    }
    rows.Reset();
}

void Store::LoadWhere(const SetRead& read, std::vector<ItemData>& items) {
    const std::lock_guard guard(lock_);
    const ReadScope scope(*this);
    const std::string& where = read.where;
    const auto& bind = read.bind;
    const std::string from = std::string(" FROM ") + read.source;
    const std::size_t first = items.size();
    items.reserve(first + read.expected);
    // Each query stays prepared under its text. The rows of one item come together, so the item
    // of the row before is tried first, else looked up by OID (in a list of the OIDs and places
    // alone, which stays in the cache where the items would not). The items stay in the order
    // `where` gives them: putting them in OID order would move every one.
    std::vector<std::pair<CEOID, std::size_t>> byOid;  // made for the first query that needs it
    auto run = [&](bool ask, const std::string& sql, auto&& row) {
        if (!ask) return;
        if (byOid.empty()) {
            byOid.reserve(items.size() - first);
            for (std::size_t at = first; at < items.size(); ++at) byOid.emplace_back(items[at].oid, at);
            if (!std::is_sorted(byOid.begin(), byOid.end())) std::sort(byOid.begin(), byOid.end());
        }
        Statement& q = Query(sql.c_str());
        bind(q);
        ItemData* last = nullptr;
        while (q.Step()) {
            GiveWayPoint(q);
            const auto oid = static_cast<CEOID>(q.Int(0));
            if (!last || last->oid != oid) {
                const auto it = std::lower_bound(byOid.begin(), byOid.end(), std::pair{oid, std::size_t{0}});
                last = it != byOid.end() && it->first == oid ? &items[it->second] : nullptr;
            }
            if (last) row(*last, q);
        }
        q.Reset();
    };
    if (read.fromColumns) {
        // Everything asked is in the items' own rows: one row an item (with a series' pattern),
        // no look-up of its properties or categories.
        const std::unordered_map<std::int64_t, std::u16string> names = CategoryNames();
        const std::string listedSql =
            "SELECT i.oid, i.kind, i.subject, i.duration, i.start, i.category_ids" +
            (read.series ? std::string(", ") + kPatternColumns + from + " LEFT JOIN recurrences r ON r.oid = i.oid"
                         : from) +
            " WHERE " + where;
        Statement& listed = Query(listedSql.c_str());
        bind(listed);
        while (listed.Step()) {
            GiveWayPoint(listed);
            ItemData& item = items.emplace_back();
            item.oid = static_cast<CEOID>(listed.Int(0));
            item.kind = static_cast<ItemKind>(listed.Int(1));
            item.props.reserve(read.only.size());
            constexpr CEPROPID kColumns[] = {PIMPR_SUBJECT, PIMPR_DURATION, PIMPR_START};  // identifier order
            for (int column = 2; column < 5; ++column) {
                const CEPROPID id = kColumns[column - 2];
                if (std::find(read.only.begin(), read.only.end(), id) == read.only.end()) continue;
                PropValue value = PropFromColumn(listed, column);
                if (!std::holds_alternative<std::monostate>(value)) item.props.insert_or_assign(id, std::move(value));
            }
            AppendCategories(listed.Utf8(5), names, item.categories);
            if (read.series && listed.ColumnType(6) != SQLITE_NULL) item.recurrence = PatternFromRow(listed, 6);
        }
        listed.Reset();
    } else {
        ReadProps(read, items);
    }
    if (items.size() == first) return;
    // Rows of several per item are asked in the order `where` gives the items, which SQLite then
    // keeps without sorting them.
    const std::string inIndexOrder = std::string(" ORDER BY ") + read.order + ", ";
    if (!read.fromColumns && HasRows("item_categories")) {
        const std::unordered_map<std::int64_t, std::u16string> names = CategoryNames();
        run(true,
            "SELECT i.oid, ic.category" + from + " JOIN item_categories ic ON ic.oid = i.oid WHERE " + where +
                inIndexOrder + "ic.position",
            [&names](ItemData& item, const Statement& q) {
                if (const auto it = names.find(q.Int(1)); it != names.end()) item.categories.push_back(it->second);
            });
    }
    // A table without rows is looked at once instead of once per item; items without a pattern
    // have no pattern or occurrence rows.
    run(read.series && !read.fromColumns && HasRows("recurrences"),
        std::string("SELECT i.oid, ") + kPatternColumns + from + " JOIN recurrences r ON r.oid = i.oid WHERE " + where,
        [](ItemData& item, const Statement& q) { item.recurrence = PatternFromRow(q, 1); });
    // A pattern's changed occurrences count only while it is set (as a single load reads them).
    run(read.series && HasRows("exceptions"),
        "SELECT i.oid, " + ExceptionColumns("e.", exceptionFields_, clockMarks_) + from +
            " JOIN exceptions e ON e.oid = i.oid WHERE " + where + inIndexOrder + "e.original_day",
        [](ItemData& item, const Statement& q) {
            if (item.recurrence.Set()) item.exceptions.push_back(ExceptionFromRow(q, 1));
        });
    run(HasRows("recipients"),
        "SELECT i.oid, x.name, x.address" + from + " JOIN recipients x ON x.oid = i.oid WHERE " + where +
            inIndexOrder + "x.position",
        [](ItemData& item, const Statement& q) { item.recipients.push_back({q.Text(1), q.Text(2)}); });
}

// The memory of the items about to be read is made ready at once: a page faulted in on its own
// costs about ten times its share of the one call. A reading session (a listing) is one short
// process with all of its heap still to fault in; the program has most of its heap in use, but
// each range it reads for the first time (the next month) grows it again.
void Store::ReadyHeapFor(std::size_t items, std::size_t values, HeapReady when) {
    if (when == HeapReady::ReadingSession && !readOnly_) return;
    // A read ahead keeps no one waiting for its page faults, and would stop the heap being made
    // ready for the records of the month just read.
    if (readingAhead_) return;
    platform::MakeHeapReady(HeapForRead(items, values));
}

// A value is reckoned with its text; a whole item with 16 values.
std::size_t Store::HeapForRead(std::size_t items, std::size_t values) {
    constexpr std::size_t kPerValue = sizeof(PropMap::value_type) + 16;
    return items * (sizeof(ItemData) + 256 + (values == 0 ? 16 : values) * kPerValue);
}

std::vector<ItemData> Store::LoadAllOnce(ItemKind kind) {
    const FlatItems flat = LoadFlatOnce(kind, 0, NotesRead::Now);
    std::vector<ItemData> items;
    ReadyHeapFor(flat.items.size(), 0, HeapReady::ReadingSession);
    items.reserve(flat.items.size());
    for (std::size_t place = 0; place < flat.items.size(); ++place) {
        items.push_back(flat.Whole(place, kind));
        ReadValuesLeftOnce(items.back());
    }
    return items;
}

std::vector<ItemData> Store::LoadForRangeOnce(ItemKind kind, DATE from, DATE to, std::span<const CEPROPID> only) {
    RangeItems range = LoadRangeOnce(kind, from, to, only);
    std::vector<ItemData>& items = range.read;
    items.reserve(items.size() + range.kept.size());
    for (const std::shared_ptr<const ItemData>& series : range.kept) items.push_back(KeepingOnly(*series, only));
    return std::move(items);
}

RangeItems Store::LoadRangeOnce(ItemKind kind, DATE from, DATE to, std::span<const CEPROPID> only) {
    const std::lock_guard guard(lock_);
    lastRange_ = RangeAsked{kind, from, to, {only.begin(), only.end()}};
    const ReadScope read(*this);
    auto bind = [kind, from, to](Statement& q) {
        q.Bind(1, static_cast<std::int64_t>(kind)).Bind(2, from).Bind(3, to);
    };
    const bool fromColumns = listed_ && kind == ItemKind::Appointment && ListedColumnsHold(only);
    const char* const singlesWhere = "i.kind = ?1 AND i.recurring = 0 AND i.start >= ?2 AND i.start < ?3";
    // Inside a save the store may hold what is not committed yet: nothing is kept from it.
    const SeriesKept* keptSeries = transactionDepth_ == 0 ? KeptSeries(kind, only.empty()) : nullptr;
    // Series are chosen with a day's margin either side and their occurrences worked out from the
    // pattern afterwards, so a series taken needlessly gives none; one that a changed occurrence
    // moved into the range is taken by that occurrence's start, and any by its own start. One that
    // ends after a count ends on its last day (a store of the first version does not know it). The
    // patterns are asked in one pass over the kind's OIDs, which costs less than asking each series;
    // series kept in memory are asked there (MayRunIn).
    std::vector<CEOID> oids;
    if (!keptSeries) {
        const std::string counted = lastDays_ ? "(r.last_day IS NULL OR r.last_day >= ?2 - 2)" : "1";
        const std::string seriesSql =
            "SELECT r.oid FROM recurrences r WHERE r.oid >= ?4 AND r.oid < ?5 AND r.pattern_start < ?3 + 1 AND"
            " (r.no_end <> 0 OR (r.occurrences > 0 AND " + counted + ") OR (r.occurrences <= 0 AND"
            " (r.pattern_end IS NULL OR r.pattern_end >= ?2 - 2)))"
            " UNION ALL SELECT i.oid FROM items i WHERE i.kind = ?1 AND i.recurring = 1 AND i.start >= ?2 AND"
            " i.start < ?3"
            " UNION ALL SELECT e.oid FROM exceptions e WHERE e.oid >= ?4 AND e.oid < ?5 AND e.deleted = 0 AND"
            " e.start >= ?2 - 1 AND e.start < ?3 + 1";
        Statement& chosen = Query(seriesSql.c_str());
        bind(chosen);
        const auto first = static_cast<std::int64_t>(OidBase(kind));
        chosen.Bind(4, first).Bind(5, first + kOidsPerKind);
        // Ordered and made unique here, which costs less than SQLite's own.
        oids = OidColumn(chosen);
        std::sort(oids.begin(), oids.end());
        oids.erase(std::unique(oids.begin(), oids.end()), oids.end());
    }
    // The single items first, in one list made at once at its size for both: counted by the index
    // the read does not walk, which costs less than the list growing and its items moved, and finds a
    // garbled page of the other that SQLite still reads (the read then gives fewer).
    const char* const counter = !listed_ ? "items i NOT INDEXED" : fromColumns ? "items i INDEXED BY items_by_start"
                                                                               : "items i INDEXED BY items_listed";
    Statement& howMany = Query((std::string("SELECT count(*) FROM ") + counter + " WHERE " + singlesWhere).c_str());
    bind(howMany);
    const std::optional<std::size_t> singlesHeld = Counted(howMany);
    const std::size_t singles = singlesHeld.value_or(0);
    ReadyHeapFor(singles + (keptSeries ? 0 : oids.size()), only.size(), HeapReady::AnyProcess);
    RangeItems range;
    std::vector<ItemData>& items = range.read;
    LoadWhere({.where = singlesWhere,
               .bind = bind,
               .series = false,
               .only = only,
               .fromColumns = fromColumns,
               .expected = singles + oids.size()},
              items);
    CheckWalked(items.size(), singlesHeld);
    if (damaged_) return range;
    if (!keptSeries && !oids.empty()) {
        // The chosen OIDs go to SQLite as one list, walked in its order with each item found by its
        // OID (SQLite makes no copy of the list, as it would for an IN); only series are taken,
        // whatever rows a damaged store holds.
        std::string list = "[";
        for (const CEOID oid : oids) list += std::to_string(oid) + ",";
        list.back() = ']';
        LoadWhere({.where = "+i.kind = ?2 AND +i.recurring = 1",
                   .bind = [&list, kind](Statement& q) { q.Bind(1, list).Bind(2, static_cast<std::int64_t>(kind)); },
                   .order = "i.oid",
                   .only = only,
                   .fromColumns = fromColumns,
                   .source = "json_each(?1) j CROSS JOIN items i ON i.oid = j.value"},
                  items);
    } else if (keptSeries) {
        const CEPROPID startProp = RowStartProp(kind);
        for (const std::shared_ptr<const ItemData>& series : keptSeries->items) {
            const auto last = keptSeries->lastDays.find(series->oid);
            std::optional<DATE> rowStart;
            if (const auto other = keptSeries->rowStarts.find(series->oid); other != keptSeries->rowStarts.end())
                rowStart = other->second;
            else if (series->Has(startProp))
                rowStart = series->Date(startProp);
            if (MayRunIn(*series, last == keptSeries->lastDays.end() ? nullptr : &last->second, rowStart, from, to))
                range.kept.push_back(series);
        }
    }
    return range;
}

namespace {

// The items of a set read whose values tell how many all of them are likely to hold.
constexpr std::size_t kItemsSampled = 64;

}  // namespace

FlatItems Store::LoadFlatOnce(ItemKind kind, std::size_t spare, NotesRead notes) {
    const std::lock_guard guard(lock_);
    const ReadScope read(*this);
    // A kind's OIDs are one range, so each table is read along its key in OID order (the kind is
    // kept off the index, which would need a sort), and the rows of each item follow one another
    // in identifier order: the item of a row is found by walking forward.
    const auto first = static_cast<std::int64_t>(OidBase(kind));
    const std::int64_t end = first + kOidsPerKind;
    FlatItems flat;
    std::vector<FlatItem>& items = flat.items;
    // The OIDs alone first: the items are then made at once, never moved as the list grows. They
    // are read from the items' own rows, not from an index, so that a damaged page among them is
    // met by the start's read.
    Statement& oids = Query("SELECT oid FROM items WHERE oid >= ?1 AND oid < ?2 AND +kind = ?3 ORDER BY oid");
    oids.Bind(1, first).Bind(2, end).Bind(3, static_cast<std::int64_t>(kind));
    const std::vector<CEOID> oidList = OidColumn(oids);
    // A garbled page of the table that SQLite still reads hides its rows: the start index counts them.
    Statement& indexed = Query(
        "SELECT count(*) FROM items INDEXED BY items_by_start WHERE kind = ?3 AND oid >= ?1 AND oid < ?2");
    indexed.Bind(1, first).Bind(2, end).Bind(3, static_cast<std::int64_t>(kind));
    CheckWalked(oidList.size(), Counted(indexed));
    if (oidList.empty() || damaged_) return flat;
    items.reserve(oidList.size());
    for (const CEOID oid : oidList) items.push_back({oid, 0, 0, {}, {}});
    // The values along the properties' own key, without a look-up per item, kept as stored. Notes
    // left in the store are only told to be there: SQLite reads a value's pages only when it is
    // asked for, and a saved item never keeps an empty text. The walk has no upper bound in SQL,
    // which would compare every row's whole record, notes and all; it stops after the kind's last item.
    Statement& rows = Query(
        "SELECT oid, propid, CASE WHEN propid IN (?2, ?3) THEN NULL ELSE value END FROM props"
        " WHERE oid >= ?1 ORDER BY oid, propid");
    const bool deferNotes = notes == NotesRead::WhenAsked;
    rows.Bind(1, first)
        .Bind(2, deferNotes ? static_cast<std::int64_t>(PIMPR_BODY_TEXT) : std::int64_t{-1})
        .Bind(3, static_cast<std::int64_t>(PIMPR_PICTURE));
    StoredValues& values = flat.values;
    std::size_t held = 0;  // the item whose values are being read
    auto next = [&] {      // closes its run and opens the next item's
        items[held].count = values.runs.size() - items[held].first;
        values.runs.resize(values.runs.size() + spare);
        if (++held < items.size()) items[held].first = values.runs.size();
        // Items of a kind hold about as many values each: the first few tell how much room all need.
        if (held == kItemsSampled && items.size() > 2 * kItemsSampled) values.ReserveFor(held, items.size());
    };
    while (rows.Step()) {
        const auto oid = static_cast<CEOID>(rows.Int(0));
        while (held < items.size() && items[held].oid < oid) next();
        if (held == items.size()) break;
        if (items[held].oid != oid) continue;  // a value of no stored item
        const auto id = static_cast<CEPROPID>(rows.Int(1));
        if (id == PIMPR_PICTURE || (deferNotes && id == PIMPR_BODY_TEXT)) {
            values.runs.push_back(StoredValues::Deferred(id, oid));
            continue;
        }
        const ColumnValue value = rows.Column(2);
        switch (value.Type()) {
        case SQLITE_INTEGER: values.runs.push_back(StoredValues::Int(id, value.Int())); break;
        case SQLITE_FLOAT: values.runs.push_back(StoredValues::Real(id, value.Real())); break;
        case SQLITE_TEXT:
            if (const std::optional<std::string_view> ascii = value.AsciiText())
                values.runs.push_back(values.Ascii(id, *ascii));
            else values.runs.push_back(values.Make(id, rows.Text(2)));
            break;
        case SQLITE_BLOB: values.runs.push_back(values.Make(id, rows.Blob(2))); break;
        default: break;
        }
    }
    while (held < items.size()) next();
    rows.Reset();
    auto walk = [&](Statement& q, auto&& row) { WalkByOid(q, first, end, items, row); };
    if (HasRows("item_categories")) {
        const std::unordered_map<std::int64_t, std::u16string> names = CategoryNames();
        walk(Query("SELECT oid, category FROM item_categories WHERE oid >= ?1 AND oid < ?2 ORDER BY oid, position"),
             [&](FlatItem& item, const Statement& q) {
                 if (const auto it = names.find(q.Int(1)); it != names.end()) item.categories.push_back(it->second);
             });
    }
    if (HasRows("recurrences"))
        walk(Query((std::string("SELECT r.oid, ") + kPatternColumns +
                    " FROM recurrences r WHERE r.oid >= ?1 AND r.oid < ?2 ORDER BY r.oid")
                       .c_str()),
             [](FlatItem& item, const Statement& q) { item.recurrence = PatternFromRow(q, 1); });
    const auto place = [&items](const FlatItem& item) { return static_cast<std::size_t>(&item - items.data()); };
    // A pattern's changed occurrences count only while it is set (as a single load reads them).
    if (HasRows("exceptions"))
        walk(Query(("SELECT oid, " + ExceptionColumns("", exceptionFields_, clockMarks_) +
                    " FROM exceptions WHERE oid >= ?1 AND oid < ?2 ORDER BY oid, original_day")
                       .c_str()),
             [&](FlatItem& item, const Statement& q) {
                 if (item.recurrence.Set()) flat.exceptions.emplace_back(place(item), ExceptionFromRow(q, 1));
             });
    if (HasRows("recipients"))
        walk(Query("SELECT oid, name, address FROM recipients WHERE oid >= ?1 AND oid < ?2 ORDER BY oid, position"),
             [&](FlatItem& item, const Statement& q) {
                 flat.recipients.emplace_back(place(item), RecipientData{q.Text(1), q.Text(2)});
             });
    return flat;
}

ItemData FlatItems::Whole(std::size_t place, ItemKind kind, std::span<const CEPROPID> only) const {
    const FlatItem& from = items[place];
    ItemData item;
    item.kind = kind;
    item.oid = from.oid;
    item.props.reserve(only.empty() ? from.count : only.size());
    for (std::size_t i = from.first; i < from.first + from.count; ++i) {
        const StoredValue& value = values.runs[i];
        if (only.empty() || std::find(only.begin(), only.end(), value.id) != only.end())
            item.props.insert_or_assign(value.id, values.Whole(value));
    }
    item.categories = from.categories;
    item.recurrence = from.recurrence;
    const auto before = [](const auto& entry, std::size_t at) { return entry.first < at; };
    for (auto it = std::lower_bound(exceptions.begin(), exceptions.end(), place, before);
         it != exceptions.end() && it->first == place; ++it)
        item.exceptions.push_back(it->second);
    for (auto it = std::lower_bound(recipients.begin(), recipients.end(), place, before);
         it != recipients.end() && it->first == place; ++it)
        item.recipients.push_back(it->second);
    return item;
}

std::optional<PropValue> Store::LoadValueOnce(CEOID oid, CEPROPID id) {
    const std::lock_guard guard(lock_);
    Statement& q = Query("SELECT value FROM props WHERE oid = ?1 AND propid = ?2");
    q.Bind(1, ToInt(oid)).Bind(2, static_cast<std::int64_t>(id));
    std::optional<PropValue> value;
    if (q.Step()) value = PropFromColumn(q, 0);
    q.Reset();
    if (value && std::holds_alternative<std::monostate>(*value)) value.reset();
    return value;
}

void Store::ReadValuesLeftOnce(ItemData& item) {
    std::vector<CEPROPID> gone;
    for (auto& [id, value] : item.props) {
        if (!std::holds_alternative<std::monostate>(value)) continue;
        if (std::optional<PropValue> read = LoadValueOnce(item.oid, id)) value = std::move(*read);
        else gone.push_back(id);
    }
    for (const CEPROPID id : gone) item.props.erase(id);
}

std::size_t Store::CountOnce(ItemKind kind) {
    const std::lock_guard guard(lock_);
    Statement& q = Query("SELECT count(*) FROM items WHERE kind = ?1");
    q.Bind(1, static_cast<std::int64_t>(kind));
    const std::size_t count = q.Step() ? static_cast<std::size_t>(q.Int(0)) : 0;
    q.Reset();
    return count;
}

void Store::ReadDetails(ItemData& item, PictureRead picture) {
    const std::int64_t oid = ToInt(item.oid);
    // SQLite reads a value's pages only when it is asked for: a picture left is never read.
    Statement& props = Query("SELECT propid, CASE WHEN propid = ?2 THEN NULL ELSE value END FROM props WHERE oid = ?1");
    const bool leavePicture = picture == PictureRead::WhenAsked;
    props.Bind(1, oid).Bind(2, leavePicture ? static_cast<std::int64_t>(PIMPR_PICTURE) : std::int64_t{-1});
    while (props.Step()) {
        const auto id = static_cast<CEPROPID>(props.Int(0));
        PropValue value = PropFromColumn(props, 1);
        if (!std::holds_alternative<std::monostate>(value) || (leavePicture && id == PIMPR_PICTURE))
            item.props[id] = std::move(value);
    }
    props.Reset();
    Statement& cats = Query(
        "SELECT c.name FROM item_categories ic JOIN categories c ON c.id = ic.category WHERE ic.oid = ?1"
        " ORDER BY ic.position");
    cats.Bind(1, oid);
    while (cats.Step()) item.categories.push_back(cats.Text(0));
    cats.Reset();
    Statement& rec = Query((std::string("SELECT ") + kPatternColumns + " FROM recurrences r WHERE r.oid = ?1").c_str());
    rec.Bind(1, oid);
    if (rec.Step()) {
        item.recurrence = PatternFromRow(rec, 0);
    }
    rec.Reset();
    if (item.recurrence.Set()) {
        Statement& ex = Query(("SELECT " + ExceptionColumns("", exceptionFields_, clockMarks_) +
                               " FROM exceptions WHERE oid = ?1 ORDER BY original_day").c_str());
        ex.Bind(1, oid);
        while (ex.Step()) item.exceptions.push_back(ExceptionFromRow(ex, 0));
        ex.Reset();
    }
    Statement& rcpt = Query("SELECT name, address FROM recipients WHERE oid = ?1 ORDER BY position");
    rcpt.Bind(1, oid);
    while (rcpt.Step()) item.recipients.push_back({rcpt.Text(0), rcpt.Text(1)});
    rcpt.Reset();
}

std::vector<CEOID> Store::OidsOnce(ItemKind kind) {
    const std::lock_guard guard(lock_);
    Statement& q = Query("SELECT oid FROM items WHERE kind = ?1 ORDER BY oid");
    q.Bind(1, static_cast<std::int64_t>(kind));
    return OidColumn(q);
}

std::int64_t Store::DataVersion() {
    Statement& version = Query("PRAGMA data_version");
    const std::int64_t dataVersion = version.Step() ? version.Int(0) : -2;
    version.Reset();
    return dataVersion;
}

RangeItems Store::LoadRangeCounted(ItemKind kind, DATE from, DATE to, std::int64_t& dataVersion) {
    const ReadScope read(*this);
    dataVersion = DataVersion();
    return LoadRangeOnce(kind, from, to, {});
}

// Called inside the read that uses them, so that they are what that read sees. A process that asks
// for one range only (devicectl) is not made to read every series: they are kept from the second.
const Store::SeriesKept* Store::KeptSeries(ItemKind kind, bool keepAtOnce) {
    const std::int64_t dataVersion = DataVersion();
    SeriesKept& kept = series_[static_cast<int>(kind)];
    if (dataVersion >= 0 && kept.dataVersion == dataVersion && kept.changeCount == changeCount_.load()) {
        // A series read again replaces the one kept: a list that shares the old one keeps it.
        for (const CEOID oid : std::exchange(kept.stale, {})) {
            kept.lastDays.erase(oid);
            kept.rowStarts.erase(oid);  // saved here: its row holds its own start
            const auto at = KeptAt(kept.items, oid);
            const bool held = at != kept.items.end() && (*at)->oid == oid;
            std::optional<ItemData> now = Load(oid);
            const bool series = now && now->kind == kind && now->recurrence.Set();
            if (held && series) *at = std::make_shared<const ItemData>(std::move(*now));
            else if (held) kept.items.erase(at);
            else if (series) kept.items.insert(at, std::make_shared<const ItemData>(std::move(*now)));
        }
        return &kept;
    }
    kept.stale.clear();
    if (!std::exchange(kept.asked, true) && !keepAtOnce) return nullptr;
    kept.items.clear();
    kept.lastDays.clear();
    kept.rowStarts.clear();
    auto read = std::make_shared<std::vector<ItemData>>();
    LoadWhere({.where = "i.kind = ?1 AND i.recurring = 1",
               .bind = [kind](Statement& q) { q.Bind(1, static_cast<std::int64_t>(kind)); }},
              *read);
    InOidOrder(*read);
    // One list read, each series pointing into it.
    kept.items.reserve(read->size());
    for (const ItemData& item : *read) kept.items.emplace_back(read, &item);
    if (lastDays_) {
        Statement& last =
            Query("SELECT oid, last_day FROM recurrences WHERE oid >= ?1 AND oid < ?2 AND last_day IS NOT NULL");
        const auto first = static_cast<std::int64_t>(OidBase(kind));
        last.Bind(1, first).Bind(2, first + kOidsPerKind);
        while (last.Step()) kept.lastDays.emplace(static_cast<CEOID>(last.Int(0)), last.Real(1));
        last.Reset();
    }
    Statement& starts = Query("SELECT oid, start FROM items WHERE kind = ?1 AND recurring = 1");
    starts.Bind(1, static_cast<std::int64_t>(kind));
    const CEPROPID startProp = RowStartProp(kind);
    while (starts.Step()) {
        const auto oid = static_cast<CEOID>(starts.Int(0));
        const auto at = KeptAt(kept.items, oid);
        if (at == kept.items.end() || (*at)->oid != oid) continue;
        const std::optional<DATE> row =
            starts.ColumnType(1) == SQLITE_NULL ? std::nullopt : std::optional<DATE>(starts.Real(1));
        const std::optional<DATE> own = (*at)->Has(startProp) ? std::optional<DATE>((*at)->Date(startProp)) : std::nullopt;
        if (row != own) kept.rowStarts.emplace(oid, row);
    }
    starts.Reset();
    kept.dataVersion = dataVersion;
    kept.changeCount = changeCount_.load();
    return &kept;
}

bool Store::Dated::operator<(const Dated& other) const {
    return std::tie(dated, start, oid) < std::tie(other.dated, other.start, other.oid);
}

std::vector<CEOID> Store::OidsInFolderOrderOnce(ItemKind kind) {
    const std::lock_guard guard(lock_);
    // Sorting a full folder costs more than asking whether anything changed since the last time.
    const std::int64_t dataVersion = DataVersion();
    FolderOrder& kept = folderOrders_[static_cast<int>(kind)];
    if (dataVersion >= 0 && kept.dataVersion == dataVersion && kept.changeCount == changeCount_.load()) {
        if (kept.stale.empty()) return kept.oids;
        const ReadScope read(*this);
        for (const CEOID oid : std::exchange(kept.stale, {})) {
            const auto held = std::find_if(kept.rows.begin(), kept.rows.end(),
                                           [oid](const Dated& row) { return row.oid == oid; });
            if (held != kept.rows.end()) kept.rows.erase(held);
            Statement& q = Query("SELECT start FROM items WHERE oid = ?1 AND kind = ?2");
            q.Bind(1, ToInt(oid)).Bind(2, static_cast<std::int64_t>(kind));
            if (q.Step()) {
                const bool dated = q.ColumnType(0) != SQLITE_NULL;
                const Dated row{dated, dated ? q.Real(0) : 0.0, oid};
                kept.rows.insert(std::upper_bound(kept.rows.begin(), kept.rows.end(), row), row);
            }
            q.Reset();
        }
        kept.oids.clear();
        for (const Dated& row : kept.rows) kept.oids.push_back(row.oid);
        return kept.oids;
    }
    kept.dataVersion = dataVersion;
    kept.changeCount = changeCount_.load();
    kept.stale.clear();
    kept.oids.clear();
    kept.rows.clear();
    // The order walks the start index; the items' other tree counts them in the same read, so that a
    // garbled page of either that SQLite still reads is found, not a folder shown short.
    const ReadScope read(*this);
    Statement& held = Query(listed_ ? "SELECT count(*) FROM items INDEXED BY items_listed WHERE kind = ?1"
                                    : "SELECT count(*) FROM items NOT INDEXED WHERE kind = ?1");
    held.Bind(1, static_cast<std::int64_t>(kind));
    const std::optional<std::size_t> counted = Counted(held);
    const auto checked = [&] {
        CheckWalked(kept.oids.size(), counted);
        // A short order is never kept.
        if (damaged_) kept.dataVersion = -1;
        return kept.oids;
    };
    if (kind == ItemKind::Contact) {
        Statement& q = Query("SELECT i.oid FROM items i LEFT JOIN props p ON p.oid = i.oid AND p.propid = ?2"
                             " WHERE i.kind = ?1 ORDER BY p.value COLLATE NOCASE, i.oid");
        q.Bind(1, static_cast<std::int64_t>(kind)).Bind(2, static_cast<std::int64_t>(PIMPR_FILEAS));
        kept.oids = OidColumn(q);
        return checked();
    }
    // The index gives the single items and the series each by start and OID; merging the two runs
    // costs a fifth of SQLite sorting the whole folder.
    Statement& q = Query("SELECT oid, start, recurring FROM items WHERE kind = ?1 ORDER BY recurring, start, oid");
    q.Bind(1, static_cast<std::int64_t>(kind));
    std::vector<std::size_t> runs;  // where each value of `recurring` begins
    std::int64_t recurring = 0;
    while (q.Step()) {
        const bool dated = q.ColumnType(1) != SQLITE_NULL;
        if (kept.rows.empty() || q.Int(2) != recurring) runs.push_back(kept.rows.size());
        recurring = q.Int(2);
        kept.rows.push_back({dated, dated ? q.Real(1) : 0.0, static_cast<CEOID>(q.Int(0))});
    }
    q.Reset();
    for (std::size_t r = 1; r < runs.size(); ++r) {
        const auto end =
            r + 1 < runs.size() ? kept.rows.begin() + static_cast<std::ptrdiff_t>(runs[r + 1]) : kept.rows.end();
        std::inplace_merge(kept.rows.begin(), kept.rows.begin() + static_cast<std::ptrdiff_t>(runs[r]), end);
    }
    kept.oids.reserve(kept.rows.size());
    for (const Dated& row : kept.rows) kept.oids.push_back(row.oid);
    return checked();
}

std::vector<CEOID> Store::OidsStartingInOnce(ItemKind kind, DATE from, DATE to) {
    const std::lock_guard guard(lock_);
    Statement& q = Query(
        "SELECT oid FROM items WHERE kind = ?1 AND recurring = 0 AND start >= ?2 AND start < ?3 ORDER BY start, oid");
    q.Bind(1, static_cast<std::int64_t>(kind)).Bind(2, from).Bind(3, to);
    return OidColumn(q);
}

std::vector<CEOID> Store::RecurringOidsOnce(ItemKind kind) {
    const std::lock_guard guard(lock_);
    Statement& q = Query("SELECT oid FROM items WHERE kind = ?1 AND recurring = 1 ORDER BY oid");
    q.Bind(1, static_cast<std::int64_t>(kind));
    return OidColumn(q);
}

std::vector<Category> Store::CategoriesOnce() {
    const std::lock_guard guard(lock_);
    std::vector<Category> result;
    Statement& q = Query("SELECT id, name FROM categories ORDER BY id");
    while (q.Step()) result.push_back({static_cast<LONG>(q.Int(0)), q.Text(1)});
    q.Reset();
    return result;
}

std::vector<CategoryAssignment> Store::AssignmentsOnce() {
    const std::lock_guard guard(lock_);
    std::vector<CategoryAssignment> result;
    Statement& q = Query("SELECT oid, category FROM item_categories ORDER BY oid, position");
    while (q.Step()) result.push_back({static_cast<CEOID>(q.Int(0)), static_cast<LONG>(q.Int(1))});
    q.Reset();
    return result;
}

}  // namespace platform::pim
