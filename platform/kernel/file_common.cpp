// Descriptors, error codes, file facts and name rules shared by the device file calls.
#include "kernel/file_common.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "kernel/device_path.h"
#include "platform/device.h"
#include "platform/system.h"
#include "platform/text.h"

namespace platform {
namespace {

// One pairing of a host errno value with the device error code it is reported as; several host
// values may share one device code.
struct ErrnoMeaning {
    int host;
    DWORD device;
};
// Searched front to back by ErrorFromErrno. Each host value appears once, so the order does not
// change the result. Any errno missing here is reported as ERROR_GEN_FAILURE.
constexpr ErrnoMeaning kErrnoMeanings[] = {
    {ENOENT, ERROR_FILE_NOT_FOUND},
    {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},
    {EROFS, ERROR_ACCESS_DENIED},
    {EISDIR, ERROR_ACCESS_DENIED},
    {EBUSY, ERROR_SHARING_VIOLATION},
    {ETXTBSY, ERROR_SHARING_VIOLATION},
    {EEXIST, ERROR_ALREADY_EXISTS},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
    {ENOSPC, ERROR_DISK_FULL},
    {EDQUOT, ERROR_DISK_FULL},
    {EFBIG, ERROR_DISK_FULL},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {ELOOP, ERROR_PATH_NOT_FOUND},
    {EBADF, ERROR_INVALID_HANDLE},
    {EINVAL, ERROR_INVALID_PARAMETER},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {EIO, ERROR_GEN_FAILURE},
    {EXDEV, ERROR_NOT_SUPPORTED},
    {ENOTSUP, ERROR_NOT_SUPPORTED},
};

// 100-nanosecond intervals from 1 January 1601 to 1 January 1970.
constexpr ULONGLONG kUnixEpochInFileTime = 116444736000000000ull;
// A FILETIME counts 100-nanosecond units, so one second is 10^7 of them.
constexpr ULONGLONG kFileTimeUnitsPerSecond = 10000000ull;

// Characters no device name may hold; '|' among them is what marks temporary files.
constexpr std::u16string_view kForbiddenInNames = u"<>:\"|";
// Refused everywhere, except in the last component of a path whose caller allows wildcards there.
constexpr std::u16string_view kWildcards = u"*?";

// The device id packs the major number into the high 32 bits and the minor number into the low 32,
// so major 8 and minor 1 give 0x0000000800000001. A file counts as read-only only when no write
// bit is set for owner, group or others, so a file only its group may write is still writable.
// Directories are never read-only and always report size 0.
void FillFacts(const struct statx& sx, FileFacts& facts) {
    facts.isDirectory = S_ISDIR(sx.stx_mode);
    facts.mode = sx.stx_mode;
    facts.device = (static_cast<ULONGLONG>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
    facts.fileId = sx.stx_ino;
    facts.readOnly = !facts.isDirectory && (sx.stx_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    facts.size = facts.isDirectory ? 0 : sx.stx_size;
    facts.lastAccess = FileTimeFromUnix(sx.stx_atime.tv_sec, static_cast<long>(sx.stx_atime.tv_nsec));
    facts.lastWrite = FileTimeFromUnix(sx.stx_mtime.tv_sec, static_cast<long>(sx.stx_mtime.tv_nsec));
    // Not every file system keeps a birth time; the last change stands in for it.
    facts.creation = (sx.stx_mask & STATX_BTIME)
                         ? FileTimeFromUnix(sx.stx_btime.tv_sec, static_cast<long>(sx.stx_btime.tv_nsec))
                         : facts.lastWrite;
}

// Asks for the basic stats plus the birth time. On failure, errno is left as statx set it and
// facts stays untouched.
bool StatxAt(int dirFd, const char* path, int flags, FileFacts& facts) {
    struct statx sx {};
    if (statx(dirFd, path, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
    FillFacts(sx, facts);
    return true;
}

// Separators are not judged here; each caller decides about '\\' and '/'. Control characters and
// the forbidden set are refused whatever the wildcard rule is.
bool IsForbidden(WCHAR c, Wildcards wildcards) {
    if (c < 0x20) return true;
    if (kForbiddenInNames.find(c) != std::u16string_view::npos) return true;
    return wildcards == Wildcards::Refused && kWildcards.find(c) != std::u16string_view::npos;
}

}  // namespace

// The self-assignment guard keeps Reset from closing the descriptor this object is about to take.
// A failure to close the old descriptor is not reported.
UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        Reset();
        fd_ = other.Release();
    }
    return *this;
}

// Hands the descriptor over without closing it, so the caller now owns it; this object is left at
// -1.
int UniqueFd::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

// Release runs before close, so fd_ is already -1 even if close fails. A later Reset or the
// destructor then never closes the same number twice. An object holding no descriptor counts as
// success.
bool UniqueFd::Reset() {
    if (fd_ < 0) return true;
    const int fd = Release();
    return ::close(fd) == 0;
}

// A linear search of the table. Unknown values, 0 included, give ERROR_GEN_FAILURE.
DWORD ErrorFromErrno(int error) {
    for (const auto& m : kErrnoMeanings)
        if (m.host == error) return m.device;
    return ERROR_GEN_FAILURE;
}

bool FailFromErrno() {
    SetLastError(ErrorFromErrno(errno));
    return false;
}

bool Fail(DWORD error) {
    SetLastError(error);
    return false;
}

// The nanoseconds are truncated to 100 ns units. For example, 0 seconds and 250 ns give 2 units,
// which become 116444736000000002 after the epoch shift. Times before 1601 come out negative and
// are clamped to 0. The result is split into its low and high 32-bit halves.
FILETIME FileTimeFromUnix(long long seconds, long nanoseconds) {
    const long long units = seconds * static_cast<long long>(kFileTimeUnitsPerSecond) + nanoseconds / 100;
    const ULONGLONG value = units + static_cast<long long>(kUnixEpochInFileTime) < 0
                                ? 0
                                : static_cast<ULONGLONG>(units + static_cast<long long>(kUnixEpochInFileTime));
    return FILETIME{static_cast<DWORD>(value & 0xFFFFFFFFu), static_cast<DWORD>(value >> 32)};
}

// Flags 0 follow symbolic links, so these are the facts of the target.
bool StatPath(const std::filesystem::path& path, FileFacts& facts) {
    return StatxAt(AT_FDCWD, path.c_str(), 0, facts);
}

// AT_EMPTY_PATH with an empty path stats the open descriptor itself.
bool StatFd(int fd, FileFacts& facts) { return StatxAt(fd, "", AT_EMPTY_PATH, facts); }

// Every non-directory carries ARCHIVE. A host name such as ".profile" adds HIDDEN, while an empty
// name never does.
DWORD AttributesOf(const FileFacts& facts, std::string_view hostName) {
    DWORD attributes = facts.isDirectory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (facts.readOnly) attributes |= FILE_ATTRIBUTE_READONLY;
    // The host's hidden files are the ones whose names start with a dot.
    if (!hostName.empty() && hostName.front() == '.') attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes;
}

// A single component: separators are refused, as are wildcards, "." and "..".
bool IsValidDeviceName(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    for (const WCHAR c : name)
        if (c == u'\\' || c == u'/' || IsForbidden(c, Wildcards::Refused)) return false;
    return true;
}

// Wildcards are judged only from index lastComponent on. For example, u"a\\*.txt" has its last
// separator at 1, so the '*' at 2 passes when wildcards are allowed in the last component. In
// u"*\\b" the '*' is refused. An empty path passes.
bool IsValidDevicePath(std::u16string_view path, Wildcards wildcards) {
    const std::size_t lastSeparator = path.find_last_of(u"\\/");
    const std::size_t lastComponent = lastSeparator == std::u16string_view::npos ? 0 : lastSeparator + 1;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const WCHAR c = path[i];
        if (c == u'\\' || c == u'/') continue;
        const Wildcards here = i >= lastComponent ? wildcards : Wildcards::Refused;
        if (IsForbidden(c, here)) return false;
    }
    return true;
}

// Trailing separators are stripped first, so "a\\B\\" gives "B". A path of separators alone gives
// an empty view.
std::u16string_view LastComponent(std::u16string_view path) {
    while (!path.empty() && (path.back() == u'\\' || path.back() == u'/')) path.remove_suffix(1);
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

// Null is checked before validation, and the path is resolved only after validation passes. On
// failure, host is left unchanged.
bool ResolveArgument(const WCHAR* devicePath, std::filesystem::path& host) {
    if (!devicePath) return Fail(ERROR_INVALID_PARAMETER);
    if (!IsValidDevicePath(devicePath, Wildcards::Refused)) return Fail(ERROR_INVALID_NAME);
    host = ResolveDevicePath(devicePath);
    return true;
}

// Any stat failure, a missing entry among them, counts as not a directory; errno stays as statx
// left it.
bool IsDirectory(const std::filesystem::path& hostPath) {
    FileFacts facts;
    return StatPath(hostPath, facts) && facts.isDirectory;
}

// Only the parent is examined: an existing parent folder means just the entry itself is missing.
DWORD MissingEntryError(const std::filesystem::path& hostPath) {
    return IsDirectory(hostPath.parent_path()) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// A purely lexical comparison: "files/" and "files/x/.." match, but a symbolic link leading there
// does not.
bool IsDeviceTop(const std::filesystem::path& hostPath) {
    return hostPath.lexically_normal() == (DeviceRoot() / "files").lexically_normal();
}

// Failures to open or to fsync the folder are ignored.
void SyncFolder(const std::filesystem::path& folder) {
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid()) ::fsync(fd.Get());
}

// Recurses toward the root, so parents are made before their children. An empty parent stops the
// recursion. EEXIST still counts as success when another maker left a directory there.
bool MakeOwnFolders(const std::filesystem::path& folder) {
    if (folder.empty() || IsDirectory(folder)) return true;
    if (!MakeOwnFolders(folder.parent_path())) return false;
    return ::mkdir(folder.c_str(), kOwnFolderMode) == 0 || (errno == EEXIST && IsDirectory(folder));
}

// O_CLOEXEC is always added. The mode applies only when O_CREAT actually creates the file.
UniqueFd OpenOwnFile(const std::filesystem::path& file, int flags) {
    return UniqueFd(::open(file.c_str(), flags | O_CLOEXEC, kOwnFileMode));
}

// The replace mode truncates and writes in place. Short writes loop until every byte is out, EINTR
// is retried, and a write that returns 0 counts as failure.
bool WriteOwnFile(const std::filesystem::path& file, std::string_view bytes, OwnWrite how) {
    const int flags = O_WRONLY | O_CREAT | (how == OwnWrite::kAppend ? O_APPEND : O_TRUNC);
    const UniqueFd fd = OpenOwnFile(file, flags);
    if (!fd.Valid()) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd.Get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::filesystem::path DeviceRunFolder() { return DeviceRoot() / "run"; }

// Signal 0 delivers nothing and only checks whether the process exists. EPERM means it exists
// under another user. Non-positive ids are refused because kill treats 0 and negatives as process
// groups.
bool ProcessRuns(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

}  // namespace platform
