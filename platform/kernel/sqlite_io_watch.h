// Which of a database's files (itself, its log, its index) the last failed SQLite read or write on
// this thread met, so that the error names that file.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <optional>

#include "platform/types.h"

namespace platform {

struct FailedIo {
    std::filesystem::path file;
    bool writing = false;
    int hostError = 0;
};

// The last failure noted on this thread, forgotten once taken; nothing when none was noted or when
// its host error is not `hostError` (0: any).
std::optional<FailedIo> TakeFailedIo(int hostError);

// SQLite gives a page the disk failed to read (EIO) as damage (SQLITE_CORRUPT). When the last
// failure on this thread was such a read, it is the disk's, not the file's: noted with its file
// (NoteFileTrouble) and ERROR_READ_FAULT returned; else 0, and the damage is real.
DWORD DiskFailureBehindDamage();

// While one lives on this thread, the database's log is being tidied into its file (a checkpoint:
// its changes are already saved whole in the log). A read that fails meanwhile loses nothing and
// leaves nothing read in doubt: it is noted for NoteUntidiedLog, not as a file that could not be
// read, and the last failure of the thread is as it was before.
class TidyingLog {
public:
    TidyingLog();
    ~TidyingLog();
    TidyingLog(const TidyingLog&) = delete;
    TidyingLog& operator=(const TidyingLog&) = delete;
};

// Makes the connection tidy its log after a commit that leaves it long, as SQLite's own automatic
// checkpoint does, within a TidyingLog: a commit that was saved is never taken for a failed read.
void TidyLogAfterCommits(sqlite3* db);

}  // namespace platform
