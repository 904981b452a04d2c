// What every file layer of ours hands on to the layer below it as it is.
#include "kernel/sqlite_layer.h"

namespace platform {

namespace passed {

// Each passed call reaches the wrapped layer's file through Wrapped, the `real` pointer that the
// layer's Open sets to the bytes right after its own, and calls that file's own method, so the
// result and any error code are the wrapped layer's unchanged.
int Lock(sqlite3_file* file, int level) { return Wrapped(file)->pMethods->xLock(Wrapped(file), level); }
int Unlock(sqlite3_file* file, int level) { return Wrapped(file)->pMethods->xUnlock(Wrapped(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Wrapped(file)->pMethods->xCheckReservedLock(Wrapped(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return Wrapped(file)->pMethods->xFileControl(Wrapped(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return Wrapped(file)->pMethods->xSectorSize(Wrapped(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return Wrapped(file)->pMethods->xDeviceCharacteristics(Wrapped(file)); }
// LayerMethods puts the shared-index calls only in tables of version 2 or more, so these are
// reached only for files whose table includes them.
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Wrapped(file)->pMethods->xShmLock(Wrapped(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { Wrapped(file)->pMethods->xShmBarrier(Wrapped(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return Wrapped(file)->pMethods->xShmUnmap(Wrapped(file), deleteFlag); }
// Like Fetch, this is only in version 3 tables.
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return Wrapped(file)->pMethods->xUnfetch(Wrapped(file), offset, page);
}

}  // namespace passed

namespace {

// Below reads pAppData, which MakeLayer sets to the layer this one was made over, so every call of
// the layer that is not its open goes there unchanged.
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) { return Below(vfs)->xDelete(Below(vfs), name, syncDir); }
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return Below(vfs)->xAccess(Below(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return Below(vfs)->xFullPathname(Below(vfs), name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return Below(vfs)->xDlOpen(Below(vfs), name); }
void DlError(sqlite3_vfs* vfs, int size, char* out) { Below(vfs)->xDlError(Below(vfs), size, out); }
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return Below(vfs)->xDlSym(Below(vfs), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) { Below(vfs)->xDlClose(Below(vfs), handle); }
int Randomness(sqlite3_vfs* vfs, int size, char* out) { return Below(vfs)->xRandomness(Below(vfs), size, out); }
int Sleep(sqlite3_vfs* vfs, int micros) { return Below(vfs)->xSleep(Below(vfs), micros); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return Below(vfs)->xCurrentTime(Below(vfs), out); }
int GetLastError(sqlite3_vfs* vfs, int size, char* out) { return Below(vfs)->xGetLastError(Below(vfs), size, out); }
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) { return Below(vfs)->xCurrentTimeInt64(Below(vfs), out); }

}  // namespace

void MakeLayer(sqlite3_vfs& vfs, sqlite3_vfs* below, const char* name, int ownSize,
               int (*open)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*)) {
    // Zeroing first leaves every field not set below null, including the version 3 system-call
    // entries that iVersion 2 keeps SQLite from asking for.
    vfs = {};
    vfs.iVersion = 2;
    // SQLite allocates one block per open file. With ownSize 24 and below's 120, it allocates 144
    // bytes, and `f + 1` in the open lands at byte 24, where below's file starts.
    vfs.szOsFile = ownSize + below->szOsFile;
    vfs.mxPathname = below->mxPathname;
    // Only the pointer is kept, so `name` must outlive the registration.
    vfs.zName = name;
    vfs.pAppData = below;
    vfs.xOpen = open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
}

}  // namespace platform
