// SQLite's default file layer, wrapped so that the file a failed read or write met is known: a
// write to the log that fails must be said as the log's, not as the database's. Every call is handed
// on to the layer SQLite would have used; a failure is only noted (per thread, and a failed read for
// the device too) before it is returned.
#include "kernel/sqlite_io_watch.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include "kernel/page_checks.h"
#include "platform/device.h"

namespace platform {
namespace {

struct FailedIoNote {
    std::string file;
    bool writing = false;
    int error = 0;
};
thread_local FailedIoNote t_failed;

// What SQLite allocates for each open file: ours first, the wrapped layer's file right after.
struct WatchedFile {
    sqlite3_file base;
    sqlite3_file* real;
    const char* name;  // SQLite keeps it until the file is closed
};

sqlite3_vfs* Real(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }
sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<WatchedFile*>(file)->real; }

// Notes the failure of a call on `file` (the index when `suffix` is "-shm") and returns its code.
int Noted(sqlite3_file* file, int rc, bool writing, const char* suffix = "") {
    const int error = errno;
    const int primary = rc & 0xFF;
    if (primary != SQLITE_IOERR && primary != SQLITE_FULL && primary != SQLITE_CANTOPEN) return rc;
    if (rc == SQLITE_IOERR_SHORT_READ) return rc;  // past the end: not a failure
    const auto* watched = reinterpret_cast<const WatchedFile*>(file);
    t_failed = {std::string(watched->name ? watched->name : "") + suffix, writing, error};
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
    if ((rc & 0xFF) == SQLITE_IOERR && rc != SQLITE_IOERR_SHORT_READ && t_failed.error != 0)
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
int Lock(sqlite3_file* file, int level) { return Real(file)->pMethods->xLock(Real(file), level); }
int Unlock(sqlite3_file* file, int level) { return Real(file)->pMethods->xUnlock(Real(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) { return Real(file)->pMethods->xFileControl(Real(file), op, arg); }
int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return Real(file)->pMethods->xDeviceCharacteristics(Real(file)); }
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Noted(file, Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out), extend != 0, "-shm");
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag); }
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
}

const sqlite3_io_methods kMethods = {3,        Close,       Read,     Write,      Truncate,    Sync,
                                     FileSize, Lock,        Unlock,   CheckReservedLock,       FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap,
                                     Fetch,    Unfetch};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* watched = reinterpret_cast<WatchedFile*>(file);
    watched->real = reinterpret_cast<sqlite3_file*>(watched + 1);
    watched->name = name;
    file->pMethods = nullptr;
    const int rc = Real(vfs)->xOpen(Real(vfs), name, watched->real, flags, outFlags);
    if (watched->real->pMethods) {
        // A layer older than ours lacks the index and fetch calls: SQLite must not see them.
        static const sqlite3_io_methods kOlder = [] {
            sqlite3_io_methods m = kMethods;
            m.iVersion = 1;
            return m;
        }();
        file->pMethods = watched->real->pMethods->iVersion >= 3 ? &kMethods : &kOlder;
    }
    if (rc != SQLITE_OK) return Noted(file, rc, (flags & SQLITE_OPEN_READWRITE) != 0);
    return rc;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) { return Real(vfs)->xDelete(Real(vfs), name, syncDir); }
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return Real(vfs)->xAccess(Real(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return Real(vfs)->xFullPathname(Real(vfs), name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return Real(vfs)->xDlOpen(Real(vfs), name); }
void DlError(sqlite3_vfs* vfs, int size, char* out) { Real(vfs)->xDlError(Real(vfs), size, out); }
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return Real(vfs)->xDlSym(Real(vfs), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) { Real(vfs)->xDlClose(Real(vfs), handle); }
int Randomness(sqlite3_vfs* vfs, int size, char* out) { return Real(vfs)->xRandomness(Real(vfs), size, out); }
int Sleep(sqlite3_vfs* vfs, int micros) { return Real(vfs)->xSleep(Real(vfs), micros); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return Real(vfs)->xCurrentTime(Real(vfs), out); }
int GetLastError(sqlite3_vfs* vfs, int size, char* out) { return Real(vfs)->xGetLastError(Real(vfs), size, out); }
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) { return Real(vfs)->xCurrentTimeInt64(Real(vfs), out); }

// Made the default before any database is opened (static construction of this file, which the
// error words below always bring into the program). A library loaded later that carries its own copy
// leaves the program's in place, and takes its own away when it is unloaded.
class Watching {
public:
    Watching() {
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        if (!real || real->iVersion < 2 || sqlite3_vfs_find(kName)) return;
        vfs_.iVersion = 2;
        vfs_.szOsFile = static_cast<int>(sizeof(WatchedFile)) + real->szOsFile;
        vfs_.mxPathname = real->mxPathname;
        vfs_.zName = kName;
        vfs_.pAppData = real;
        vfs_.xOpen = Open;
        vfs_.xDelete = Delete;
        vfs_.xAccess = Access;
        vfs_.xFullPathname = FullPathname;
        vfs_.xDlOpen = DlOpen;
        vfs_.xDlError = DlError;
        vfs_.xDlSym = DlSym;
        vfs_.xDlClose = DlClose;
        vfs_.xRandomness = Randomness;
        vfs_.xSleep = Sleep;
        vfs_.xCurrentTime = CurrentTime;
        vfs_.xGetLastError = GetLastError;
        vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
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

DWORD DiskFailureBehindDamage() {
    const auto failed = TakeFailedIo(EIO);
    return failed ? NoteFileTrouble(failed->file, failed->writing, failed->hostError) : 0;
}

}  // namespace platform
