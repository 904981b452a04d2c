// Which step of SQLite's work on a database's files an I/O error came from, for the words that name
// the file (IoTrouble). Header-only: only the areas that use SQLite include it.
#pragma once

#include <sqlite3.h>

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

}  // namespace platform
