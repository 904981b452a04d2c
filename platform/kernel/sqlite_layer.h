// A file layer of our own over another of SQLite's: each file opened through it is ours first, the
// wrapped layer's file right after; what a layer does not change is handed on as it is.
#pragma once

#include <sqlite3.h>

namespace platform {

// The start of every file of a layer.
struct LayeredFile {
    sqlite3_file base;
    sqlite3_file* real;  // the wrapped layer's, right after ours
};

inline sqlite3_file* Wrapped(sqlite3_file* file) { return reinterpret_cast<LayeredFile*>(file)->real; }

// The calls on a file that a layer hands on as they are.
namespace passed {
int Lock(sqlite3_file* file, int level);
int Unlock(sqlite3_file* file, int level);
int CheckReservedLock(sqlite3_file* file, int* out);
int FileControl(sqlite3_file* file, int op, void* arg);
int SectorSize(sqlite3_file* file);
int DeviceCharacteristics(sqlite3_file* file);
int ShmLock(sqlite3_file* file, int offset, int n, int flags);
void ShmBarrier(sqlite3_file* file);
int ShmUnmap(sqlite3_file* file, int deleteFlag);
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page);
}  // namespace passed

// The calls on a file that are a layer's own.
struct OwnCalls {
    int (*close)(sqlite3_file*);
    int (*read)(sqlite3_file*, void*, int, sqlite3_int64);
    int (*write)(sqlite3_file*, const void*, int, sqlite3_int64);
    int (*truncate)(sqlite3_file*, sqlite3_int64);
    int (*sync)(sqlite3_file*, int);
    int (*fileSize)(sqlite3_file*, sqlite3_int64*);
    int (*shmMap)(sqlite3_file*, int, int, int, void volatile**);
    int (*fetch)(sqlite3_file*, sqlite3_int64, int, void**);
};

// The methods of a layer's files: its own calls, the others handed on. Version 1 for files of a
// wrapped layer without a shared index or mapped reads, which SQLite then never asks for.
constexpr sqlite3_io_methods LayerMethods(int version, const OwnCalls& own) {
    return {version,
            own.close,
            own.read,
            own.write,
            own.truncate,
            own.sync,
            own.fileSize,
            passed::Lock,
            passed::Unlock,
            passed::CheckReservedLock,
            passed::FileControl,
            passed::SectorSize,
            passed::DeviceCharacteristics,
            version >= 2 ? own.shmMap : nullptr,
            version >= 2 ? passed::ShmLock : nullptr,
            version >= 2 ? passed::ShmBarrier : nullptr,
            version >= 2 ? passed::ShmUnmap : nullptr,
            version >= 3 ? own.fetch : nullptr,
            version >= 3 ? passed::Unfetch : nullptr};
}

// `vfs` made the layer `name` over `below`, each of its files `ownSize` bytes of ours ahead of
// below's, opened by `open`; every other call of the layer is below's. Not registered.
void MakeLayer(sqlite3_vfs& vfs, sqlite3_vfs* below, const char* name, int ownSize,
               int (*open)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*));
// The layer a layer was made over.
inline sqlite3_vfs* Below(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

}  // namespace platform
