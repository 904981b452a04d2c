// Which of a database's files (itself, its log, its index) the last failed SQLite read or write on
// this thread met, so that the error names that file.
#pragma once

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

}  // namespace platform
