// SQLite's default file layer, wrapped so that the file a failed read or write met is known: a
// write to the log that fails must be said as the log's, not as the database's. Every call is handed
// on to the layer SQLite would have used; a failure is only noted (per thread, and a failed read for
// the device too) before it is returned.
#include "kernel/sqlite_io_watch.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include "kernel/page_checks.h"
#include "kernel/sqlite_layer.h"
#include "platform/device.h"

namespace platform {
namespace {

struct FailedIoNote {
    std::string file;
    bool writing = false;
    int error = 0;
};
thread_local FailedIoNote t_failed;
thread_local int t_tidying = 0;  // TidyingLog scopes open on this thread

// What SQLite allocates for each open file: ours first, the wrapped layer's file right after.
struct WatchedFile : LayeredFile {
    const char* name;  // SQLite keeps it until the file is closed
};

sqlite3_file* Real(sqlite3_file* file) { return Wrapped(file); }

// Notes the failure of a call on `file` (the index when `suffix` is "-shm") and returns its code.
int Noted(sqlite3_file* file, int rc, bool writing, const char* suffix = "") {
    const int error = errno;
    const int primary = rc & 0xFF;
    if (primary != SQLITE_IOERR && primary != SQLITE_FULL && primary != SQLITE_CANTOPEN) return rc;
    if (rc == SQLITE_IOERR_SHORT_READ) return rc;  // past the end: not a failure
    const auto* watched = reinterpret_cast<const WatchedFile*>(file);
    const std::string name = std::string(watched->name ? watched->name : "") + suffix;
    // A read that fails while a log is tidied leaves the thread's last failure as it was.
    if (t_tidying > 0) {
        if (!writing && primary == SQLITE_IOERR && error != 0) NoteUntidiedLog(name, error);
        return rc;
    }
    t_failed = {name, writing, error};
    return rc;
}

int Close(sqlite3_file* file) {
    const int rc = Real(file)->pMethods->xClose(Real(file));
    file->pMethods = nullptr;
    return rc;
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    const int rc = Noted(file, Real(file)->pMethods->xRead(Real(file), buffer, amount, offset), false);
    // A page the disk failed to give is said whatever SQLite makes of it (an error, damage, or a
    // read tried again): what the call read cannot be trusted.
    if (t_tidying == 0 && (rc & 0xFF) == SQLITE_IOERR && rc != SQLITE_IOERR_SHORT_READ && t_failed.error != 0)
        NoteFileTrouble(t_failed.file, false, t_failed.error);
    return rc;
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    return Noted(file, Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset), true);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return Noted(file, Real(file)->pMethods->xTruncate(Real(file), size), true);
}
int Sync(sqlite3_file* file, int flags) { return Noted(file, Real(file)->pMethods->xSync(Real(file), flags), true); }
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Noted(file, Real(file)->pMethods->xFileSize(Real(file), size), false);
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Noted(file, Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out), extend != 0, "-shm");
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}

constexpr OwnCalls kOwn{Close, Read, Write, Truncate, Sync, FileSize, ShmMap, Fetch};
const sqlite3_io_methods kMethods = LayerMethods(3, kOwn);

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* watched = reinterpret_cast<WatchedFile*>(file);
    watched->real = reinterpret_cast<sqlite3_file*>(watched + 1);
    watched->name = name;
    file->pMethods = nullptr;
    const int rc = Below(vfs)->xOpen(Below(vfs), name, watched->real, flags, outFlags);
    if (watched->real->pMethods) {
        // A layer older than ours lacks the index and fetch calls: SQLite must not see them.
        static const sqlite3_io_methods kOlder = LayerMethods(1, kOwn);
        file->pMethods = watched->real->pMethods->iVersion >= 3 ? &kMethods : &kOlder;
    }
    if (rc != SQLITE_OK) return Noted(file, rc, (flags & SQLITE_OPEN_READWRITE) != 0);
    return rc;
}
// Made the default before any database is opened (static construction of this file, which the
// error words below always bring into the program). A library loaded later that carries its own copy
// leaves the program's in place, and takes its own away when it is unloaded.
class Watching {
public:
    Watching() {
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        if (!real || real->iVersion < 2 || sqlite3_vfs_find(kName)) return;
        MakeLayer(vfs_, real, kName, static_cast<int>(sizeof(WatchedFile)), Open);
        registered_ = sqlite3_vfs_register(&vfs_, 1) == SQLITE_OK;
        // Every page's checksum is made and checked above the watch: a page that fails its sum is
        // damage, not a failed read.
        if (registered_) RegisterPageChecks(&vfs_);
    }
    ~Watching() {
        UnregisterPageChecks();
        if (registered_) sqlite3_vfs_unregister(&vfs_);
    }
    Watching(const Watching&) = delete;
    Watching& operator=(const Watching&) = delete;
    bool Registered() const { return registered_; }

private:
    static constexpr char kName[] = "watched";
    sqlite3_vfs vfs_{};
    bool registered_ = false;
};
const Watching g_watching;

}  // namespace

std::optional<FailedIo> TakeFailedIo(int hostError) {
    FailedIoNote note = std::move(t_failed);
    t_failed = {};
    if (!g_watching.Registered() || note.file.empty() || (hostError != 0 && note.error != hostError)) return std::nullopt;
    return FailedIo{std::filesystem::path(note.file), note.writing, note.error};
}

TidyingLog::TidyingLog() { ++t_tidying; }

TidyingLog::~TidyingLog() { --t_tidying; }

void TidyLogAfterCommits(sqlite3* db) {
    // SQLite's own hook ignores what its checkpoint met as well; the count is its default.
    constexpr int kLongLog = 1000;
    sqlite3_wal_hook(
        db,
        [](void*, sqlite3* connection, const char* name, int frames) {
            if (frames >= kLongLog) {
                const TidyingLog tidying;
                sqlite3_wal_checkpoint(connection, name);
            }
            return SQLITE_OK;
        },
        nullptr);
}

DWORD DiskFailureBehindDamage() {
    const auto failed = TakeFailedIo(EIO);
    return failed ? NoteFileTrouble(failed->file, failed->writing, failed->hostError) : 0;
}

}  // namespace platform
