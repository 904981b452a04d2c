// Which of a database's files (itself, its log, its index) the last failed SQLite read or write on
// this thread met, so that the error names that file.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

struct FailedIo {
    std::filesystem::path file;
    bool writing = false;
    int hostError = 0;
};

// The last failure noted on this thread, forgotten once taken; nothing when none was noted or when
// its host error is not `hostError` (0: any).
std::optional<FailedIo> TakeFailedIo(int hostError);

}  // namespace platform
