// The registry's SQLite connection: opening registry.db of the device root, its tables, cached
// statements, transactions and the write fault that tests arm.
#include "registry/registry_db.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <map>
#include <mutex>
#include <new>

#include "kernel/database_salvage.h"
#include "kernel/page_checks.h"
#include "kernel/shared_database.h"
#include "kernel/sqlite_files.h"
#include "kernel/sqlite_io_watch.h"
#include "platform/device.h"
#include "platform/text.h"

namespace platform::registry {
namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr std::int64_t kSchemaVersion = 1;
constexpr const char* kDatabaseFile = "registry.db";

// Keys form a tree below the four roots; names are kept as written and looked up folded.
// Values keep the order in which they were first written (their id).
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS keys("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  parent INTEGER,"
    "  name TEXT NOT NULL,"
    "  folded TEXT NOT NULL,"
    "  UNIQUE(parent, folded));"
    "CREATE TABLE IF NOT EXISTS vals("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  key INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  folded TEXT NOT NULL,"
    "  type INTEGER NOT NULL,"
    "  data BLOB NOT NULL,"
    "  UNIQUE(key, folded));"
    "INSERT OR IGNORE INTO keys(id, parent, name, folded) VALUES"
    "  (1, NULL, 'HKEY_CLASSES_ROOT', 'hkey_classes_root'),"
    "  (2, NULL, 'HKEY_CURRENT_USER', 'hkey_current_user'),"
    "  (3, NULL, 'HKEY_LOCAL_MACHINE', 'hkey_local_machine'),"
    "  (4, NULL, 'HKEY_USERS', 'hkey_users');";

struct WriteFault {
    bool armed = false;
    unsigned remaining = 0;
    std::filesystem::path database;
};

struct Connection {
    sqlite3* db = nullptr;
    std::filesystem::path path;
    pid_t pid = 0;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements;
    DatabaseUsers users;  // held while the connection is open
    // Opened by a call that only reads, to read in place (nothing written), for that call alone; a
    // write opens the database again for writing.
    bool reading = false;
    // Why a connection that only reads was opened (ERROR_DISK_FULL, ERROR_ACCESS_DENIED): what every
    // write fails with. Such a connection lasts one call, so that room made meanwhile is used.
    LONG cannotWrite = 0;
    ReadWatch reads;  // from its opening
};

struct RegistryState {
    std::mutex lock;
    Connection connection;
    WriteFault fault;
    // Connections inherited over fork(): never used or closed by the child, which would disturb
    // the parent's locks; kept reachable so that they are not reported as leaks.
    std::vector<sqlite3*> inherited;
    std::atomic<int> openKeys{0};
    std::atomic<std::uint64_t> changes{0};
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

std::filesystem::path CurrentDatabasePath() { return std::filesystem::path(DeviceRoot()) / kDatabaseFile; }

void Close(Connection& c) {
    for (auto& [sql, stmt] : c.statements) sqlite3_finalize(stmt);
    c.statements.clear();
    if (c.db) {
        // Every change is saved by now: the close only tidies the log into the file.
        const TidyingLog tidying;
        sqlite3_close(c.db);
    }
    c.db = nullptr;
    c.path.clear();
    c.users = DatabaseUsers();
    c.cannotWrite = 0;
    c.reading = false;
    c.reads = ReadWatch();
}

// Every page is read only at the first open after a writer ended without closing; SQLite's own
// verdict alone makes the file damaged, a busy answer never does.
void CheckPages(sqlite3* db) {
    const int rc = CheckEveryPage(db);
    if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB) throw RegistryError{ERROR_BADDB};
}

void ExecOrThrow(sqlite3* db, const char* sql, Access access) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw RegistryError{ErrorFromSqlite(rc, access, db)};
}

std::int64_t ReadSchemaVersion(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
    std::int64_t version = 0;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            version = sqlite3_column_int64(stmt, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) throw RegistryError{ErrorFromSqlite(rc, Access::Read, db)};
    return version;
}

// A registry written by a newer version of the program is refused as it is, never changed.
void RefuseNewer(sqlite3* db, std::int64_t version) {
    if (version > kSchemaVersion)
        throw RegistryError{NoteNewerFile(sqlite3_db_filename(db, "main"), "registry", version, kSchemaVersion)};
}

// Tables a registry of version 0 (not yet made) holds beside those its making adds: another program's.
bool HoldsOthersTables(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND"
                                " name NOT IN ('keys', 'vals', 'sqlite_sequence')",
                                -1, &stmt, nullptr);
    const bool others = rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW && sqlite3_column_int64(stmt, 0) > 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK && rc != SQLITE_ROW) throw RegistryError{ErrorFromSqlite(rc, Access::Read, db)};
    return others;
}

// Only the program's own registry is rewritten with page checks: another program's database and one
// a newer version wrote are judged as they are, untouched.
bool OwnRegistry(sqlite3* db) {
    try {
        return ReadSchemaVersion(db) == kSchemaVersion && !HoldsOthersTables(db);
    } catch (const RegistryError&) {
        return false;
    }
}

// A user version no version of the program writes (a negative one: a garbled bit of the header) is
// damage, and so is another program's database: both are told before anything is written to them.
void RefuseForeign(sqlite3* db, std::int64_t version) {
    if (version < 0 || (version == 0 && HoldsOthersTables(db))) throw RegistryError{ERROR_BADDB};
}

void SetUpDatabase(sqlite3* db) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Reading the header happens here first: a file that is not a database fails now. A file that is
    // no registry is kept aside as it was found: the log's journal mode would change its header.
    if (const std::int64_t found = ReadSchemaVersion(db); found != kSchemaVersion) {
        RefuseNewer(db, found);
        RefuseForeign(db, found);
    }
    ReservePageChecks(db);
    TidyLogAfterCommits(db);
    ExecOrThrow(db, "PRAGMA journal_mode=WAL", Access::Read);
    // FULL in WAL mode: a change that was reported done survives a power loss too.
    ExecOrThrow(db, "PRAGMA synchronous=FULL", Access::Read);
    // The log stays at the close, emptied, with its index, so that a call that only reads finds
    // them and makes no file; an emptied log is no unclean end.
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    ExecOrThrow(db, "PRAGMA journal_size_limit=0", Access::Read);
    std::int64_t version = ReadSchemaVersion(db);
    if (version == kSchemaVersion) return;
    RefuseNewer(db, version);
    ExecOrThrow(db, "BEGIN IMMEDIATE", Access::Write);
    try {
        // Another process may have made the tables while this one waited for the lock.
        version = ReadSchemaVersion(db);
        // Another program's database is no registry to add ours to: it is damaged as the registry.
        RefuseForeign(db, version);
        if (version == 0) {
            ExecOrThrow(db, kSchema, Access::Write);
            ExecOrThrow(db, "PRAGMA user_version=1", Access::Write);
        }
        ExecOrThrow(db, "COMMIT", Access::Write);
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    static_assert(kSchemaVersion == 1, "the version written above");
}

// A connection that reads in place serves only a registry already made; false when the file holds
// none yet (the writer makes it) or when it cannot be read so, which the writer then tells.
bool SetUpReader(sqlite3* db) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::int64_t version = 0;
    try {
        version = ReadSchemaVersion(db);
    } catch (const RegistryError& e) {
        if (e.code == ERROR_BADDB || e.code == ERROR_READ_FAULT) throw;
        return false;
    }
    RefuseNewer(db, version);
    if (version < 0) throw RegistryError{ERROR_BADDB};
    return version == kSchemaVersion;
}

// A connection left open at the end leaves its log behind, and the next start then recovers the
// log and checks every page. A connection inherited over fork() is the parent's; one in use by
// another thread at the end is left alone.
void CloseAtExit() {
    RegistryState& state = State();
    std::unique_lock guard(state.lock, std::try_to_lock);
    if (!guard.owns_lock() || !state.connection.db || state.connection.pid != getpid()) return;
    Close(state.connection);
}

// A salvaged registry before it is swapped in: one whose header lost its version (none, one newer
// than any or a negative one: a garbled bit) is made the registry its tables show, with its version,
// so that the next call reads it as it is. False when that call would still not take it for a registry.
bool FinishSalvaged(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    bool sound = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        try {
            if (const std::int64_t held = ReadSchemaVersion(db);
                (held <= 0 || held > kSchemaVersion) && !HoldsOthersTables(db)) {
                ExecOrThrow(db, kSchema, Access::Write);
                ExecOrThrow(db, "PRAGMA user_version=1", Access::Write);
            }
            sound = ReadSchemaVersion(db) == kSchemaVersion;
        } catch (const RegistryError&) {
            sound = false;
        }
    }
    sqlite3_close(db);
    return sound;
}

// A damaged registry is kept aside for repair, with every setting that still reads copied into a
// new one, so that the program goes on with what it had instead of failing every read as "no key".
bool SetDamagedAside(const std::filesystem::path& path, DWORD* trouble = nullptr) {
    static constexpr RowWords kKeyWords[] = {{"keys", "key of settings", "keys of settings", "the names of %"}};
    static const std::string known = std::string(kSchema) + "PRAGMA user_version=" + std::to_string(kSchemaVersion);
    const DamageSalvaged salvaged = SalvageDamaged(path, "vals", "setting", known, kKeyWords, FinishSalvaged);
    if (trouble) *trouble = salvaged.trouble;
    if (salvaged.aside.empty()) {
        const std::string why = StorageProblem(salvaged.trouble);
        std::fprintf(stderr, "quorvia: the settings file %s is damaged and was left as it was%s%s\n", path.c_str(),
                     why.empty() ? "" : ": ", why.c_str());
        return false;
    }
    std::fprintf(stderr, "quorvia: the settings file %s is damaged; it was kept as %s; %s\n", path.c_str(),
                 salvaged.aside.c_str(), SalvageSaid(salvaged, "setting").c_str());
    return true;
}

// A registry that is an empty file or a folder holds no settings either: it is damaged as well, not
// a new registry to begin without a word.
bool IsEmptyOrFolder(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (ec || !std::filesystem::exists(status)) return false;
    if (std::filesystem::is_directory(status)) return true;
    return std::filesystem::is_regular_file(status) && std::filesystem::file_size(path, ec) == 0 && !ec &&
           !EndedUncleanly(path);
}

void Open(Connection& c, const std::filesystem::path& path, Access access) {
    static const bool closesAtExit = std::atexit(CloseAtExit) == 0;
    (void)closesAtExit;
    const ReadWatch reads(path);
    DatabaseUsers users = DatabaseUsers::Join(path);
    // A salvage that a process ended in the middle of is finished or undone first.
    if (users.Alone())
        if (const std::string said = ResumeSalvage(path); !said.empty()) std::fprintf(stderr, "quorvia: %s\n", said.c_str());
    // Found damaged while others had it open: the first sole user sets it aside. So is a file whose
    // header refuses every change, which SQLite would answer as a read-only folder.
    if (users.Alone() && (MarkedDamaged(path) || IsEmptyOrFolder(path) ||
                          (access == Access::Write && HeaderRefusesWrites(path))))
        SetDamagedAside(path);
    // A registry made before its pages carried checksums is rewritten with them once, by a sole user;
    // a read that failed there has no verdict.
    else if (users.Alone()) {
        const PageChecks checks = KeepPageChecks(path, OwnRegistry);
        if (checks == PageChecks::Unread) throw RegistryError{ERROR_READ_FAULT};
        if (checks == PageChecks::Damaged) SetDamagedAside(path);
    }
    const bool unclean = users.Alone() && EndedUncleanly(path);
    // SQLite stops reading a log at a damaged frame and drops the changes after it without a word.
    const bool logDamaged = unclean && LogDamaged(path);
    // A file the disk failed to give has no verdict: it is said, and left as it is.
    if (reads.Failed()) throw RegistryError{ERROR_READ_FAULT};
    if (logDamaged && SetDamagedAside(path)) {
        users = DatabaseUsers();
        Open(c, path, access);
        return;
    }
    // What is not a file is refused before it is opened: a pipe would hold the open forever.
    if (const DWORD notAFile = DatabaseFileTrouble(path); notAFile != 0) throw RegistryError{notAFile};
    if (const DWORD unreadable = UnreadableFile(path, false); unreadable != 0) throw RegistryError{unreadable};
    sqlite3* db = access == Access::Read ? OpenToReadInPlace(path) : nullptr;
    const bool reading = db != nullptr;
    if (!reading) CreatePrivately(path);
    const int rc = reading ? SQLITE_OK : sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const int host = db ? sqlite3_system_errno(db) : 0;
        sqlite3_close(db);
        throw RegistryError{rc == SQLITE_NOMEM ? static_cast<LONG>(ERROR_NOT_ENOUGH_MEMORY)
                            : host == EIO      ? static_cast<LONG>(IoTrouble(path, IoStep::Read, host))
                            : host != 0        ? static_cast<LONG>(StorageErrorFromErrno(host))
                                               : static_cast<LONG>(ERROR_CANTOPEN)};
    }
    bool readable = true;
    try {
        if (reading) readable = SetUpReader(db);
        else SetUpDatabase(db);
        if (unclean && readable) CheckPages(db);
    } catch (const RegistryError& e) {
        sqlite3_close(db);
        const bool cannotWrite = e.code == ERROR_DISK_FULL || e.code == ERROR_ACCESS_DENIED || e.code == ERROR_CANTOPEN;
        if (cannotWrite && !reading) {
            if (sqlite3* reader = OpenOnlyToRead(path)) {
                c.cannotWrite = e.code == ERROR_DISK_FULL ? ERROR_DISK_FULL : ERROR_ACCESS_DENIED;
                try {
                    SetUpDatabase(reader);
                } catch (const RegistryError&) {
                    sqlite3_close(reader);
                    c.cannotWrite = 0;
                    throw;
                }
                c.db = reader;
                c.path = path;
                c.pid = getpid();
                c.users = std::move(users);
                c.reads = reads;
                return;
            }
        }
        if (e.code == ERROR_BADDB && reads.Failed()) throw RegistryError{ERROR_READ_FAULT};
        if (e.code != ERROR_BADDB) throw RegistryError{e.code == ERROR_CANTREAD ? ERROR_CANTOPEN : e.code};
        // Only a sole user may move the file; with others in it, the next sole user does.
        if (!users.Alone()) {
            MarkDamaged(path);
            throw;
        }
        // Left as it was: why (no room, a failing disk) is said rather than the damage.
        if (DWORD trouble = 0; !SetDamagedAside(path, &trouble)) {
            if (trouble != 0 && trouble != ERROR_BADDB) throw RegistryError{static_cast<long>(trouble)};
            throw;
        }
        users = DatabaseUsers();
        Open(c, path, access);
        return;
    }
    if (!readable) {
        sqlite3_close(db);
        users = DatabaseUsers();
        Open(c, path, Access::Write);
        return;
    }
    users.Share();
    c.db = db;
    c.path = path;
    c.pid = getpid();
    c.users = std::move(users);
    c.reading = reading;
    c.reads = reads;
}

}  // namespace

LONG ErrorFromSqlite(int rc, Access access, sqlite3* db) {
    switch (rc & 0xff) {
    case SQLITE_IOERR: {
        // A write the host refused for want of room or permission is the device folder's trouble.
        const int hostError = db ? sqlite3_system_errno(db) : 0;
        // The disk failing under a file is said with the file's name.
        if ((hostError == EIO || (db && hostError == 0)) && sqlite3_db_filename(db, "main"))
            return static_cast<LONG>(
                IoTrouble(sqlite3_db_filename(db, "main"), IoStepOf(db, access == Access::Write), hostError));
        const DWORD host = hostError != 0 ? StorageErrorFromErrno(hostError) : 0;
        if (host == ERROR_DISK_FULL || host == ERROR_ACCESS_DENIED) return static_cast<LONG>(host);
        return access == Access::Read ? ERROR_CANTREAD : ERROR_CANTWRITE;
    }
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        // A read the disk failed is no damage, nor is what SQLite makes of the pages after it: the
        // registry is never set aside for it, nor marked.
        if (const DWORD failedRead = DiskFailureBehindDamage(); failedRead != 0) return static_cast<LONG>(failedRead);
        if (State().connection.db && State().connection.reads.Failed()) return ERROR_READ_FAULT;
        return ERROR_BADDB;
    case SQLITE_ERROR:
        if (HeaderFormatLost(db)) return ERROR_BADDB;
        return access == Access::Read ? ERROR_CANTREAD : ERROR_CANTWRITE;
    case SQLITE_NOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_CANTOPEN:
        return ERROR_CANTOPEN;
    case SQLITE_FULL:
        return ERROR_DISK_FULL;
    case SQLITE_READONLY:
        // A connection that only reads fails a write for the reason it was opened so.
        if (db && db == State().connection.db && State().connection.cannotWrite)
            return State().connection.cannotWrite;
        return NoteWriteRefused(CurrentDatabasePath());
    case SQLITE_PERM:
        return NoteWriteRefused(CurrentDatabasePath());
    default:
        return access == Access::Read ? ERROR_CANTREAD : ERROR_CANTWRITE;
    }
}

// Statement ---------------------------------------------------------------------------------------

Statement::~Statement() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Statement& Statement::Bind(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK) throw RegistryError{ErrorFromSqlite(rc, access_)};
    return *this;
}

Statement& Statement::Bind(int index, std::u16string_view text) {
    const std::string utf8 = ToUtf8(text);
    const int rc = sqlite3_bind_text(stmt_, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) throw RegistryError{ErrorFromSqlite(rc, access_)};
    return *this;
}

Statement& Statement::BindBlob(int index, const BYTE* data, std::size_t size) {
    // A null pointer would bind NULL; an empty value is an empty blob.
    static constexpr BYTE kEmpty = 0;
    const int rc = sqlite3_bind_blob64(stmt_, index, size ? data : &kEmpty, size, SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) throw RegistryError{ErrorFromSqlite(rc, access_)};
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw RegistryError{ErrorFromSqlite(rc, access_, sqlite3_db_handle(stmt_))};
}

void Statement::Run() {
    while (Step()) {
    }
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::u16string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int bytes = sqlite3_column_bytes(stmt_, column);
    return text ? FromUtf8(std::string_view(text, static_cast<std::size_t>(bytes))) : std::u16string();
}

std::vector<BYTE> Statement::Blob(int column) const {
    const auto* data = static_cast<const BYTE*>(sqlite3_column_blob(stmt_, column));
    const int bytes = sqlite3_column_bytes(stmt_, column);
    return data ? std::vector<BYTE>(data, data + bytes) : std::vector<BYTE>();
}

std::size_t Statement::BlobSize(int column) const {
    return static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column));
}

// Session -----------------------------------------------------------------------------------------

Session::Session() : lock_(State().lock) {}

void Session::Connect(Access access) {
    Connection& c = State().connection;
    const std::filesystem::path path = CurrentDatabasePath();
    if (c.db && c.pid != getpid()) {
        State().inherited.push_back(c.db);
        c.statements.clear();
        c.db = nullptr;
    }
    if (c.db && (c.path != path || c.cannotWrite || (c.reading && access == Access::Write))) Close(c);
    if (!c.db) Open(c, path, access);
}

const std::filesystem::path& Session::Path() const { return State().connection.path; }

Statement Session::Prepare(const char* sql, Access access) {
    Connection& c = State().connection;
    if (const auto it = c.statements.find(std::string_view(sql)); it != c.statements.end())
        return Statement(it->second, access);
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(c.db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw RegistryError{ErrorFromSqlite(rc, access, c.db)};
    }
    c.statements.emplace(sql, stmt);
    return Statement(stmt, access);
}

void Session::Exec(const char* sql, Access access) { Prepare(sql, access).Run(); }

// Transaction -------------------------------------------------------------------------------------

Transaction::Transaction(Session& session, Access access) : session_(session), access_(access) {
    session_.Connect(access);
    session_.Exec(access == Access::Write ? "BEGIN IMMEDIATE" : "BEGIN", access);
}

Transaction::~Transaction() {
    if (!open_) return;
    try {
        session_.Exec("ROLLBACK", access_);
    } catch (const RegistryError&) {
        // SQLite has already rolled back when the failure ended the transaction itself.
    }
}

void Transaction::Commit() {
    // What the connection read may have been cut short by the disk: no change made from it is kept.
    if (access_ == Access::Write && State().connection.reads.Failed()) throw RegistryError{ERROR_READ_FAULT};
    session_.Exec("COMMIT", access_);
    open_ = false;
}

// Write fault -------------------------------------------------------------------------------------

void CountWrite() {
    ++State().changes;
    WriteFault& fault = State().fault;
    if (!fault.armed) return;
    // A fault belongs to the device it was armed on; a new test device starts without one.
    if (fault.database != State().connection.path) {
        fault.armed = false;
        return;
    }
    if (fault.remaining > 0) {
        --fault.remaining;
        return;
    }
    fault.armed = false;
    throw RegistryError{ERROR_CANTWRITE};
}

std::uint64_t ChangesBegun() { return State().changes; }

void ArmWriteFault(unsigned successfulWrites) {
    const std::filesystem::path path = CurrentDatabasePath();
    const std::lock_guard guard(State().lock);
    State().fault = WriteFault{true, successfulWrites, path};
}

void DisarmWriteFault() {
    const std::lock_guard guard(State().lock);
    State().fault = WriteFault{};
}

bool DropDamagedConnection() {
    const std::lock_guard guard(State().lock);
    Connection& c = State().connection;
    if (!c.db) return false;
    const std::filesystem::path path = c.path;
    DatabaseUsers users = std::move(c.users);
    Close(c);
    if (users.TryAlone()) return SetDamagedAside(path);
    MarkDamaged(path);
    return false;
}

void EndReading() {
    const std::lock_guard guard(State().lock);
    Connection& c = State().connection;
    if (c.db && c.reading && c.pid == getpid() && State().openKeys == 0) Close(c);
}

void CountOpenKeys(int change) { State().openKeys += change; }

void CloseConnection() {
    const std::lock_guard guard(State().lock);
    Close(State().connection);
}

}  // namespace platform::registry
