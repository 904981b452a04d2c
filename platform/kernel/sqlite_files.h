// SQLite and a database's files: which step an I/O error came from, for the words that name the
// file (IoTrouble), and a connection that reads without writing anything. Header-only: only the
// areas that use SQLite include it.
#pragma once

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "kernel/shared_database.h"

namespace platform {

// From the connection's extended error code; `writing` decides a code that tells neither.
inline IoStep IoStepOf(sqlite3* db, bool writing) {
    switch (db ? sqlite3_extended_errcode(db) : 0) {
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
    case SQLITE_IOERR_FSTAT: return IoStep::Read;
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
    case SQLITE_IOERR_TRUNCATE: return IoStep::Write;
    case SQLITE_IOERR_SHMOPEN:
    case SQLITE_IOERR_SHMSIZE:
    case SQLITE_IOERR_SHMLOCK:
    case SQLITE_IOERR_SHMMAP: return IoStep::Index;
    default: return writing ? IoStep::Write : IoStep::Read;
    }
}

// The host's error behind a failed SQLite call: no room (SQLite keeps no error number for a write
// the disk took short), the one it kept, else EIO.
inline int HostErrorOf(sqlite3* db, int rc) {
    if ((rc & 0xFF) == SQLITE_FULL) return ENOSPC;
    const int host = db ? sqlite3_system_errno(db) : 0;
    return host != 0 ? host : EIO;
}

// SQLite refused the file's header for a schema format it does not know (the connection's last
// error): the device's databases are all made with format 4, so a changed bit there is damage to
// salvage, not a file of some later program.
inline bool HeaderFormatLost(sqlite3* db) {
    const char* said = db ? sqlite3_errmsg(db) : nullptr;
    return db && (sqlite3_errcode(db) & 0xFF) == SQLITE_ERROR && said && std::string(said) == "unsupported file format";
}

// "file:" and the path, with the characters a URI gives a meaning to escaped.
inline std::string FileUri(const std::filesystem::path& path, const char* parameter) {
    std::string uri = "file:";
    for (const char ch : path.string()) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '?' || ch == '#' || ch == '%' || byte < 0x20 || byte >= 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
        } else {
            uri += ch;
        }
    }
    return uri + "?" + parameter;
}

// The database opened read-only through a URI with `parameter` (readonly_shm=1, immutable=1); null
// when SQLite cannot open it.
inline sqlite3* OpenReadOnly(const std::filesystem::path& path, const char* parameter, int flags) {
    const std::string uri = FileUri(path, parameter);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | flags, nullptr) == SQLITE_OK)
        return db;
    sqlite3_close(db);
    return nullptr;
}

// Reading needs no room and no right to write: when SQLite's shared index cannot be made or written
// (a full disk, a read-only folder), the database is read with the index taken read-only (SQLite
// then reads the log into memory), or, when no index can be had and no log holds changes, as a file
// that nothing changes (no process can write without making them). Null when neither can be.
inline sqlite3* OpenOnlyToRead(const std::filesystem::path& path, int flags = 0) {
    const std::filesystem::path index = path.string() + "-shm";
    std::error_code ec;
    const bool hasIndex = std::filesystem::exists(index, ec) || CreatePrivately(index) == 0;
    const auto logBytes = std::filesystem::file_size(path.string() + "-wal", ec);
    if (!hasIndex && !ec && logBytes > 0) return nullptr;
    return OpenReadOnly(path, hasIndex ? "readonly_shm=1" : "immutable=1", flags);
}

// A call that only reads changes no file: the database read-only with its index taken read-only,
// which SQLite reads from the writers' shared memory while one is open, else builds in this
// connection's memory from the log. SQLite would make a missing log or index even so: null when
// either is missing (writers keep both at their close), or when SQLite cannot open the file.
inline sqlite3* OpenToReadInPlace(const std::filesystem::path& path, int flags = 0) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path.string() + "-wal", ec) ||
        !std::filesystem::is_regular_file(path.string() + "-shm", ec))
        return nullptr;
    return OpenReadOnly(path, "readonly_shm=1", flags);
}

}  // namespace platform
