// Sharing a database file between processes: the users' lock, the unclean-end test and the
// damaged file kept aside, with what still reads of it copied into a new one.
#include "kernel/shared_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "kernel/database_salvage.h"
#include "kernel/page_checks.h"
#include "kernel/sqlite_files.h"
#include "kernel/sqlite_io_watch.h"
#include "platform/device.h"

namespace platform {
namespace {

bool HasBytes(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > 0;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    return std::filesystem::path(path.string() + suffix);
}

std::filesystem::path RunFile(const std::filesystem::path& database, const char* suffix) {
    return database.parent_path() / "run" / (database.filename().string() + suffix);
}

std::filesystem::path KeptAsideNotices(const std::filesystem::path& root) { return root / "run" / "kept-aside"; }

// A file's own trouble: not to be read by this user, or the disk failing under it. Anything else (a
// folder in its place...) is the database's open to judge.
bool IsFileTrouble(int error) { return error == EACCES || error == EPERM || error == EIO; }

// 0, or the host's error number of the first open or read that failed for the file's own trouble.
int ReadError(const std::filesystem::path& file, bool whole) {
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) return IsFileTrouble(errno) ? errno : 0;
    char buffer[64 * 1024];
    for (ssize_t got = 1; whole && got != 0;) {
        got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno != EINTR) return IsFileTrouble(errno) ? errno : 0;
    }
    return 0;
}

// Writes the words of a failed mapped read and ends; only calls that are safe in a signal handler.
void WriteAll(const char* text, std::size_t length) {
    while (length > 0) {
        const ssize_t put = ::write(STDERR_FILENO, text, length);
        if (put <= 0) return;
        text += put;
        length -= static_cast<std::size_t>(put);
    }
}

// The file behind the mapping that holds `address`, from /proc/self/maps; false when none is.
bool MappedFileAt(const void* address, char (&file)[4096]) {
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    char line[4096 + 256];
    std::size_t used = 0;
    bool found = false;
    char chunk[4096];
    for (ssize_t got; !found && (got = ::read(fd, chunk, sizeof chunk)) > 0;) {
        for (ssize_t i = 0; i < got && !found; ++i) {
            if (chunk[i] != '\n') {
                if (used + 1 < sizeof line) line[used++] = chunk[i];
                continue;
            }
            line[used] = 0;
            used = 0;
            char* end = nullptr;
            const std::uintptr_t low = std::strtoull(line, &end, 16);
            const std::uintptr_t high = *end == '-' ? std::strtoull(end + 1, &end, 16) : 0;
            if (at < low || at >= high) continue;
            const char* path = std::strchr(line, '/');
            if (!path) break;
            std::size_t n = 0;
            for (; path[n] && n + 1 < sizeof file; ++n) file[n] = path[n];
            file[n] = 0;
            found = true;
        }
    }
    ::close(fd);
    return found;
}

void OnBusError(int, siginfo_t* info, void*) {
    char file[4096];
    static constexpr char kStart[] = "quorvia: cannot read ";
    static constexpr char kEnd[] = ": input/output error\n";
    WriteAll(kStart, sizeof kStart - 1);
    if (MappedFileAt(info->si_addr, file)) WriteAll(file, std::strlen(file));
    else WriteAll("a mapped file", 13);
    WriteAll(kEnd, sizeof kEnd - 1);
    ::_exit(1);
}

}  // namespace

ReadWatch::ReadWatch(const std::filesystem::path& database) : database_(database), start_(FailedReadsNoted(database)) {}

bool ReadWatch::Failed() const { return !database_.empty() && FailedReadsNoted(database_) != start_; }

bool HeaderRefusesWrites(const std::filesystem::path& database) {
    static constexpr char kMagic[] = "SQLite format 3";
    char header[20] = {};
    // A pipe in its place is never waited for; a read the disk fails is noted, not judged.
    const UniqueFd fd(::open(database.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat facts{};
    if (!fd.Valid() || ::fstat(fd.Get(), &facts) != 0 || !S_ISREG(facts.st_mode)) return false;
    if (const ssize_t got = ::pread(fd.Get(), header, sizeof header, 0); got != static_cast<ssize_t>(sizeof header)) {
        if (got < 0 && errno == EIO) NoteFileTrouble(database, false, errno);
        return false;
    }
    return std::memcmp(header, kMagic, sizeof kMagic) == 0 && static_cast<unsigned char>(header[18]) > 2;
}

DWORD UnreadableFile(const std::filesystem::path& database, bool whole) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path file = WithSuffix(database, suffix);
        if (const int error = ReadError(file, whole || std::string_view(suffix) == "-shm"); error != 0)
            return NoteFileTrouble(file, false, error);
    }
    return 0;
}

DWORD IoTrouble(const std::filesystem::path& database, IoStep step, int hostError) {
    // SQLite's file layer noted which file failed: that one is named.
    if (const auto failed = TakeFailedIo(hostError); failed && failed->hostError != 0)
        return NoteFileTrouble(failed->file, failed->writing, failed->hostError);
    if (const DWORD unreadable = UnreadableFile(database, true); unreadable != 0) return unreadable;
    return NoteFileTrouble(step == IoStep::Index ? WithSuffix(database, "-shm") : database, step != IoStep::Read,
                           hostError != 0 ? hostError : EIO);
}

void GuardMappedReads() {
    static const bool guarded = [] {
        struct sigaction action{};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, nullptr) == 0;
    }();
    (void)guarded;
}

DatabaseUsers DatabaseUsers::Join(const std::filesystem::path& database) {
    GuardMappedReads();
    const std::filesystem::path run = database.parent_path() / "run";
    MakeOwnFolders(run);
    DatabaseUsers users;
    users.fd_ = OpenOwnFile(run / (database.filename().string() + ".users"), O_RDWR | O_CREAT);
    if (!users.fd_.Valid()) return users;  // no lock to be had: never counted alone
    int rc;
    while ((rc = ::flock(users.fd_.Get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc == 0) {
        users.alone_ = true;
        return users;
    }
    // Another user holds it; an exclusive holder is only opening and lets go soon.
    while (::flock(users.fd_.Get(), LOCK_SH) != 0 && errno == EINTR) {
    }
    return users;
}

void DatabaseUsers::Share() {
    if (!fd_.Valid() || !alone_) return;
    while (::flock(fd_.Get(), LOCK_SH) != 0 && errno == EINTR) {
    }
    alone_ = false;
}

bool DatabaseUsers::TryAlone() {
    if (!fd_.Valid()) return false;
    if (alone_) return true;
    int rc;
    while ((rc = ::flock(fd_.Get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    alone_ = rc == 0;
    return alone_;
}

int CreatePrivately(const std::filesystem::path& database) {
    const UniqueFd fd(OpenOwnFile(database, O_RDWR | O_CREAT));
    return fd.Valid() ? 0 : errno;
}

bool EndedUncleanly(const std::filesystem::path& database) {
    return HasBytes(WithSuffix(database, "-wal")) || HasBytes(WithSuffix(database, "-journal"));
}

int CheckEveryPage(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            rc = verdict && std::string_view(verdict) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

namespace {

// A salvage, step by step (the damaged file D with its log, the new file D.salvaged):
//   made      D.salvaged is built from what reads of D (D itself is only read) and made durable.
//   noted     run/D.salvage, written whole, names where D is to be kept and what was copied.
//   kept      D and its log have a second name D.damaged-<time> (a link, else a whole copy).
//   swapped   D's log and index are gone and D.salvaged is renamed to D; the folder is durable.
//   told      the notices are posted, the mark and the note removed.
// Invariants:
//   1. D always holds the user's rows: the damaged file's, or the new file's once it is whole.
//   2. The new file never meets the damaged file's log: the log goes before the rename.
//   3. D.salvaged without the note is half-made (removed at the next start, D salvaged again); with the
//      note it is whole, and the next sole user finishes the steps after it.
//   4. Where the disk has no room or fails, the steps stop before D is touched.

std::filesystem::path MadeFile(const std::filesystem::path& database) { return WithSuffix(database, ".salvaged"); }

void RemoveWithLogs(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(WithSuffix(file, suffix), ec);
}

// The files this process salvaged or tried to: one that fails again is not salvaged again (a file
// that keeps failing would otherwise be copied aside at every call). A file is known by its number
// and the time it was made or last changed in its links, as numbers of removed files are given again.
bool FirstSalvageOf(const std::filesystem::path& database) {
    struct stat facts{};
    if (::stat(database.c_str(), &facts) != 0) return true;
    static std::mutex lock;
    static std::set<std::tuple<dev_t, ino_t, time_t, long>> tried;
    const std::lock_guard guard(lock);
    return tried.insert({facts.st_dev, facts.st_ino, facts.st_ctim.tv_sec, facts.st_ctim.tv_nsec}).second;
}

// What a write the host refused means: no room, or the disk failing under `file` (noted with it).
DWORD WriteTrouble(const std::filesystem::path& file, int hostError) {
    if (hostError == EIO) return NoteFileTrouble(file, true, EIO);
    const DWORD trouble = StorageErrorFromErrno(hostError);
    return trouble == ERROR_CANTOPEN ? NoteFileTrouble(file, true, hostError) : trouble;
}

// Writes `bytes` to `file` whole or not at all, made durable; 0 or the host's error.
int WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
    const std::filesystem::path part = WithSuffix(file, ".part");
    int error = 0;
    {
        const UniqueFd fd(OpenOwnFile(part, O_WRONLY | O_CREAT | O_TRUNC));
        if (!fd.Valid()) return errno;
        for (std::size_t done = 0; done < bytes.size() && error == 0;) {
            const ssize_t put = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) error = put < 0 ? errno : ENOSPC;
            else done += static_cast<std::size_t>(put);
        }
        if (error == 0 && ::fsync(fd.Get()) != 0) error = errno;
    }
    if (error == 0 && ::rename(part.c_str(), file.c_str()) != 0) error = errno;
    std::error_code ec;
    if (error != 0) std::filesystem::remove(part, ec);
    else SyncFolder(file.parent_path());
    return error;
}

// Gives `file` a second name `kept`: a link, or a whole copy where the file system has none.
// 0 or the host's error; `trouble` is the file that failed.
int KeepAs(const std::filesystem::path& file, const std::filesystem::path& kept, std::filesystem::path& trouble) {
    if (::link(file.c_str(), kept.c_str()) == 0 || errno == EEXIST) return 0;
    // A folder in the file's place holds nothing to copy: it is moved.
    if (std::error_code ec; std::filesystem::is_directory(file, ec)) {
        trouble = file;
        return ::rename(file.c_str(), kept.c_str()) == 0 ? 0 : errno;
    }
    std::string bytes;
    {
        const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd.Valid()) {
            trouble = file;
            return errno;
        }
        char block[1 << 16];
        for (ssize_t got; (got = ::read(fd.Get(), block, sizeof block)) != 0;) {
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                trouble = file;
                return errno;
            }
            bytes.append(block, static_cast<std::size_t>(got));
        }
    }
    trouble = kept;
    return WriteWhole(kept, bytes);
}

// The note of a salvage past its new file: where D is kept, the words, and whether a new file was made.
struct SalvageNote {
    std::filesystem::path aside;
    std::string said;
    bool made = false;
};

std::optional<SalvageNote> ReadSalvageNote(const std::filesystem::path& database) {
    std::ifstream in(RunFile(database, ".salvage"));
    SalvageNote note;
    std::string aside, made;
    if (!in || !std::getline(in, aside) || !std::getline(in, note.said) || !std::getline(in, made) || aside.empty())
        return std::nullopt;
    note.aside = aside;
    note.made = made == "made";
    return note;
}

// A notice's line as the program says it; empty when it is no notice.
std::string NoticeSentence(const std::string& line) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos) return {};
    const auto counts = line.find('\t', tab + 1);
    const std::string kept = line.substr(tab + 1, counts - tab - 1);
    const std::string copied = counts == std::string::npos ? "a new one was begun" : line.substr(counts + 1);
    // A database that was not set aside: the words say what became of it.
    if (kept.empty()) return line.substr(0, tab) + " " + copied + ".";
    return line.substr(0, tab) + " was found damaged and kept as " + kept + "; " + copied + ".";
}

// The notices this process posted: it said each on its standard error as it posted it.
struct NoticesPosted {
    std::mutex lock;
    std::set<std::string> said;
};
NoticesPosted& PostedHere() {
    static NoticesPosted posted;
    return posted;
}

// A line for the program's next start: "<name>\t<kept as>\t<words>", or "<name>\t\t<words>" for a
// database that was not set aside.
std::string NoticeLine(const std::filesystem::path& database, const std::string& aside, const std::string& said) {
    return database.filename().string() + '\t' + aside + '\t' + said;
}

// Posts the line; its caller says it on standard error.
void PostNotice(const std::filesystem::path& database, const std::string& aside, const std::string& said) {
    const std::filesystem::path notices = KeptAsideNotices(database.parent_path());
    const std::string notice = NoticeLine(database, aside, said);
    {
        NoticesPosted& posted = PostedHere();
        const std::lock_guard guard(posted.lock);
        posted.said.insert(NoticeSentence(notice));
    }
    {
        // Each call that meets the same trouble would say it again.
        std::ifstream in(notices);
        for (std::string line; std::getline(in, line);)
            if (line == notice) return;
    }
    WriteOwnFile(notices, notice + '\n', OwnWrite::kAppend);
}

// The steps after the note (kept, swapped, told); 0, or the trouble that stopped them, with `touched`
// set once D's log went (the salvage can then only be finished, by the next sole user). Each step may
// have been done before, by a process that ended in the middle.
DWORD FinishSalvage(const std::filesystem::path& database, const SalvageNote& note, const std::string& said,
                    bool& touched) {
    const std::filesystem::path made = MadeFile(database);
    std::error_code ec;
    const bool swapped = note.made ? !std::filesystem::exists(made, ec) : !std::filesystem::exists(database, ec);
    if (!swapped) {
        for (const char* suffix : {"", "-wal", "-journal"}) {
            const std::filesystem::path from = WithSuffix(database, suffix), to = WithSuffix(note.aside, suffix);
            if (std::filesystem::exists(to, ec) || (*suffix != 0 && !HasBytes(from))) continue;
            std::filesystem::path failed;
            if (const int error = KeepAs(from, to, failed); error != 0)
                return failed == from && error == EIO ? NoteFileTrouble(from, false, error) : WriteTrouble(failed, error);
        }
        SyncFolder(database.parent_path());
        // The log belongs to the damaged file: the new one must never take its pages.
        touched = true;
        for (const char* suffix : {"-wal", "-journal", "-shm"}) std::filesystem::remove(WithSuffix(database, suffix), ec);
        std::error_code swapEc;
        if (note.made) std::filesystem::rename(made, database, swapEc);
        else std::filesystem::remove(database, swapEc);
        if (swapEc) return WriteTrouble(database, swapEc.value());
        SyncFolder(database.parent_path());
    }
    // Whichever process found it, the program's next start tells its user.
    PostNotice(database, note.aside.string(), said);
    std::filesystem::remove(RunFile(database, ".damaged"), ec);
    std::filesystem::remove(RunFile(database, ".salvage"), ec);
    return 0;
}

// Removes what a salvage left before its note: D is as it was found.
bool RollBackSalvage(const std::filesystem::path& database) {
    const std::filesystem::path made = MadeFile(database);
    bool found = false;
    std::error_code ec;
    for (const std::filesystem::path& file :
         {made, WithSuffix(made, ".source"), RunFile(database, ".salvage.part")}) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            found |= std::filesystem::exists(WithSuffix(file, suffix), ec);
        RemoveWithLogs(file);
    }
    return found;
}

// A new database of the tables `known` makes at `file`; 0 or the host's error.
int MakeEmpty(const std::filesystem::path& file, std::string_view known) {
    RemoveWithLogs(file);
    if (const int error = CreatePrivately(file); error != 0) return error;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) ReservePageChecks(db);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, std::string(known).c_str(), nullptr, nullptr, nullptr);
    const int host = rc == SQLITE_OK ? 0 : HostErrorOf(db, rc);
    sqlite3_close_v2(db);
    if (host != 0) RemoveWithLogs(file);
    return host;
}

std::filesystem::path AsideName(const std::filesystem::path& database) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::filesystem::path aside = WithSuffix(database, (std::string(".damaged-") + stamp).c_str());
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = WithSuffix(database, (std::string(".damaged-") + stamp + "-" + std::to_string(n)).c_str());
    return aside;
}

}  // namespace

namespace {

// The one number `sql` gives over the database at `path`; none when it gives none.
std::optional<std::size_t> CountIn(const std::filesystem::path& path, std::string_view sql) {
    sqlite3* db = nullptr;
    std::optional<std::size_t> count;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_INTEGER)
            count = static_cast<std::size_t>(std::max<sqlite3_int64>(sqlite3_column_int64(stmt, 0), 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return count;
}

// The first column of each row of `sql` over the database at `path`, as numbers; none when it does
// not read whole.
std::optional<std::vector<std::int64_t>> NumbersIn(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::optional<std::vector<std::int64_t>> numbers;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            std::vector<std::int64_t> read;
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                    if (sqlite3_column_type(stmt, i) != SQLITE_INTEGER) rc = SQLITE_MISMATCH;
                    read.push_back(sqlite3_column_int64(stmt, i));
                }
                if (rc != SQLITE_ROW) break;
            }
            if (rc == SQLITE_DONE) numbers = std::move(read);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return numbers;
}

bool ReadWhole(const Salvaged& salvaged, std::string_view table) {
    const TableSalvaged* rows = salvaged.Table(table);
    return rows && rows->unread == 0 && !rows->shortOfRows && rows->unsure.empty();
}

// A counted table short of rows only in the spans of its lost pages that the new file does not hold
// whole: a key of them that its program never handed out, or that the table holding a row of every
// row does not name, was no row; a key that table names was a row lost, and is counted.
void SettleOpenSpans(const Salvaged& salvaged, const std::filesystem::path& made, const RowWords& words,
                     TableSalvaged& rows) {
    if (!rows.shortOfRows || rows.open.empty() || rows.key.empty() || rows.key == "rowid") return;
    const auto quoted = [](std::string_view name) { return "\"" + std::string(name) + "\""; };
    std::optional<std::vector<std::int64_t>> ranges;  // first and last key of each, in turn
    if (!words.keys.empty() && ReadWhole(salvaged, words.keysFrom)) ranges = NumbersIn(made, std::string(words.keys));
    if (ranges && ranges->size() % 2 != 0) ranges.reset();
    const std::optional<std::vector<std::int64_t>> held =
        NumbersIn(made, "SELECT " + quoted(rows.key) + " FROM " + quoted(rows.table) + " ORDER BY 1");
    std::optional<std::vector<std::int64_t>> named;
    if (!words.everyRowIn.empty() && ReadWhole(salvaged, words.everyRowIn))
        named = NumbersIn(made, "SELECT DISTINCT " + quoted(rows.key) + " FROM " + quoted(words.everyRowIn) + " ORDER BY 1");
    if (!held) return;
    const auto within = [&](std::int64_t key) {
        for (std::size_t i = 0; ranges && i < ranges->size(); i += 2)
            if (key >= (*ranges)[i] && key <= (*ranges)[i + 1]) return true;
        return false;
    };
    // Keys beyond what was handed out: the ranges are not the file's.
    if (ranges && (!std::all_of(held->begin(), held->end(), within) ||
                   (named && !std::all_of(named->begin(), named->end(), within))))
        ranges.reset();
    // A row kept that the table does not name (its own rows lost by an earlier salvage): that a key
    // is not named no longer says it was no row.
    if (named && !std::includes(named->begin(), named->end(), held->begin(), held->end())) named.reset();
    std::vector<std::pair<std::int64_t, std::int64_t>> pieces;  // of the open spans, keys inclusive
    for (const RowidSpan& span : rows.open) {
        constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min(), kMost = std::numeric_limits<std::int64_t>::max();
        if (span.lower && *span.lower == kMost) continue;
        const std::int64_t first = span.lower ? *span.lower + 1 : kLeast, last = span.upper ? *span.upper : kMost;
        if (!ranges) {
            if (!span.lower || !span.upper) return;  // no bound to its keys
            pieces.emplace_back(first, last);
            continue;
        }
        for (std::size_t i = 0; i < ranges->size(); i += 2)
            if (std::max(first, (*ranges)[i]) <= std::min(last, (*ranges)[i + 1]))
                pieces.emplace_back(std::max(first, (*ranges)[i]), std::min(last, (*ranges)[i + 1]));
    }
    std::size_t lost = 0;
    for (const auto& piece : pieces) {
        const std::int64_t first = piece.first, last = piece.second;
        const auto count = [&](const std::vector<std::int64_t>& keys) {
            return static_cast<std::uint64_t>(std::upper_bound(keys.begin(), keys.end(), last) -
                                              std::lower_bound(keys.begin(), keys.end(), first));
        };
        const std::uint64_t width = static_cast<std::uint64_t>(last) - static_cast<std::uint64_t>(first) + 1;
        if (count(*held) == width) continue;
        if (!named) return;  // keys it lacks, and nothing that tells whether they were rows
        for (auto at = std::lower_bound(named->begin(), named->end(), first); at != named->end() && *at <= last; ++at)
            lost += !std::binary_search(held->begin(), held->end(), *at) &&
                    !std::binary_search(rows.unreadRows.begin(), rows.unreadRows.end(), *at);
    }
    rows.shortOfRows = false;
    rows.unread += lost;
}

}  // namespace

DamageSalvaged SalvageCounts(const Salvaged& counted, const std::filesystem::path& made, const char* table,
                             std::span<const RowWords> words) {
    DamageSalvaged result;
    Salvaged salvaged = counted;
    // A table no index names loses rows that another table still names: they are counted in the new
    // file, also where its read ended early without a word.
    for (const RowWords& named : words) {
        const auto other = std::find_if(salvaged.tables.begin(), salvaged.tables.end(),
                                        [&](const TableSalvaged& t) { return t.table == named.table; });
        if (named.lacking.empty() || made.empty() || !salvaged.written || other == salvaged.tables.end()) continue;
        if (const std::optional<std::size_t> lacking = CountIn(made, named.lacking)) {
            other->unread = *lacking;
            other->shortOfRows = false;
        }
    }
    const auto own = std::find_if(words.begin(), words.end(), [&](const RowWords& w) { return w.table == table; });
    result.keysNamed = own != words.end();
    if (own != words.end() && salvaged.written && !made.empty())
        for (TableSalvaged& rows : salvaged.tables)
            if (rows.table == table) SettleOpenSpans(salvaged, made, *own, rows);
    const TableSalvaged* rows = salvaged.Table(table);
    if (!rows || !salvaged.written) return result;
    result.counted = true;
    result.kept = rows->kept;
    result.unread = rows->unread;
    result.partial = rows->partial;
    result.shortOfRows = rows->shortOfRows;
    // Values nothing proves that their program never keeps.
    const auto unproven = [&](std::string_view table) {
        const auto named = std::find_if(words.begin(), words.end(), [&](const RowWords& w) { return w.table == table; });
        if (salvaged.pagesChecked || made.empty() || named == words.end() || !named->unproven) return std::vector<std::int64_t>{};
        return named->unproven(made);
    };
    std::set<std::int64_t> unsure(rows->unsure.begin(), rows->unsure.end());
    for (const std::int64_t key : unproven(table)) unsure.insert(key);
    for (const TableSalvaged& other : salvaged.tables) {
        if (&other == rows) continue;
        const auto named = std::find_if(words.begin(), words.end(), [&](const RowWords& w) { return w.table == other.table; });
        // Rows that may be wrong of a table of the counted rows' own are said by the counted rows' keys.
        const bool theirs = named != words.end() && named->theirs;
        std::vector<std::int64_t> doubtful = other.unsure;
        for (const std::int64_t key : unproven(other.table))
            if (std::find(doubtful.begin(), doubtful.end(), key) == doubtful.end()) doubtful.push_back(key);
        if (const std::optional<std::vector<std::int64_t>> remade =
                named != words.end() && !named->remade.empty() && !doubtful.empty()
                    ? NumbersIn(made, std::string(named->remade))
                    : std::nullopt) {
            const std::set<std::int64_t> again(remade->begin(), remade->end());
            std::erase_if(doubtful, [&](std::int64_t key) { return again.contains(key); });
        }
        if (theirs) unsure.insert(doubtful.begin(), doubtful.end());
        const std::size_t unsureOwn = theirs ? 0 : doubtful.size();
        if (other.unread == 0 && !other.shortOfRows && other.partial == 0 && unsureOwn == 0) continue;
        // A table the caller did not name is said as the counted rows' details.
        RowsLost lost{"of their details", "of their details"};
        if (named != words.end()) {
            if (named->many.empty()) continue;
            lost = {std::string(named->one), std::string(named->many), 0,    false,
                    std::string(named->partly), 0, std::string(named->keeps)};
        }
        result.othersShort = result.othersShort || other.unread > 0 || other.shortOfRows;
        auto same = std::find_if(result.othersLost.begin(), result.othersLost.end(),
                                 [&](const RowsLost& said) { return said.many == lost.many; });
        if (same == result.othersLost.end()) same = result.othersLost.insert(result.othersLost.end(), lost);
        same->count += other.unread;
        same->partial += other.partial;
        same->unsure += unsureOwn;
        same->some = same->some || other.shortOfRows;
    }
    result.unsure.assign(unsure.begin(), unsure.end());
    result.changesLost = salvaged.changesLost;
    result.lastChanges = salvaged.lastChangesLost;
    return result;
}

std::string ResumeSalvage(const std::filesystem::path& database) {
    const std::string name = database.filename().string();
    if (const std::optional<SalvageNote> note = ReadSalvageNote(database)) {
        const std::string said = note->said + "; its salvage had been cut short and was finished now";
        bool touched = false;
        if (const DWORD trouble = FinishSalvage(database, *note, said, touched); trouble != 0)
            return "the salvage of " + name + " cut short could not be finished: " + StorageProblem(trouble);
        return name + " was found damaged and kept as " + note->aside.string() + "; " + said;
    }
    if (!RollBackSalvage(database)) return {};
    // The file was found damaged before: the next open salvages it again.
    MarkDamaged(database);
    const std::string said = "was being salvaged when its process ended; the salvage was undone and is made again";
    PostNotice(database, {}, said);
    return name + " " + said;
}

DamageSalvaged SalvageDamaged(const std::filesystem::path& database, const char* table, const char* noun,
                              std::string_view known, std::span<const RowWords> words,
                              bool (*ready)(const std::filesystem::path&)) {
    DamageSalvaged result;
    if (!FirstSalvageOf(database)) {
        result.trouble = ERROR_BADDB;
        return result;
    }
    // Said at the next start too; a later sole user with room salvages it (`why`: what stopped it instead).
    const auto leftInPlace = [&](DWORD trouble, const std::string& why = {}) {
        result.trouble = trouble;
        PostNotice(database, {},
                   "was found damaged and left as it was: " +
                       (why.empty() ? StorageProblem(trouble) + "; a later start salvages it" : why));
        MarkDamaged(database);
        return result;
    };
    // A file the disk fails to give is not damaged: copying what reads of it would lose the rest.
    if (const DWORD unreadable = UnreadableFile(database, true); unreadable != 0) {
        result.trouble = unreadable;
        return result;
    }
    const std::filesystem::path made = MadeFile(database);
    RollBackSalvage(database);
    const ReadWatch reads(database);
    Salvaged salvaged = SalvageDatabase(database, made, known);
    // What the disk failed to give would be lost with the copy: the file is left for a sound disk.
    if (reads.Failed()) {
        RollBackSalvage(database);
        result.trouble = ERROR_READ_FAULT;
        return result;
    }
    // Nothing of it reads, or it held none of its program's rows (another program's database): the
    // new file holds the tables its program makes, so that the next call finds a sound one instead of
    // salvaging again. What the file held stays in the file kept aside.
    if (salvaged.hostError == 0 && !known.empty() && (!salvaged.written || !salvaged.Table(table))) {
        salvaged.hostError = MakeEmpty(made, known);
        salvaged.written = salvaged.hostError == 0;
    }
    if (!salvaged.written && salvaged.hostError != 0)
        return leftInPlace(WriteTrouble(salvaged.failed.empty() ? made : salvaged.failed, salvaged.hostError));
    if (salvaged.written && ready && !ready(made)) {
        // Swapped in, it would be salvaged again at the next call, and copied aside each time.
        RollBackSalvage(database);
        return leftInPlace(ERROR_BADDB, "what still reads of it does not make a sound one");
    }
    result = SalvageCounts(salvaged, made, table, words);
    SalvageNote note{AsideName(database), SalvageSaid(result, noun), salvaged.written};
    if (salvaged.written) {
        const UniqueFd fd(::open(made.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd.Valid() || ::fsync(fd.Get()) != 0) {
            const int error = errno;
            RollBackSalvage(database);
            return leftInPlace(WriteTrouble(made, error));
        }
        SyncFolder(database.parent_path());
    }
    const std::filesystem::path noteFile = RunFile(database, ".salvage");
    if (const int error =
            WriteWhole(noteFile, note.aside.string() + "\n" + note.said + "\n" + (note.made ? "made" : "none") + "\n");
        error != 0) {
        RollBackSalvage(database);
        return leftInPlace(WriteTrouble(noteFile, error));
    }
    bool touched = false;
    if (const DWORD trouble = FinishSalvage(database, note, note.said, touched); trouble != 0) {
        // Past the log, only the next sole user can finish it.
        if (touched) {
            result.trouble = trouble;
            return result;
        }
        // Nothing of D was touched yet: the salvage is undone, its second names with it.
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-journal"}) std::filesystem::remove(WithSuffix(note.aside, suffix), ec);
        std::filesystem::remove(noteFile, ec);
        RollBackSalvage(database);
        return leftInPlace(trouble);
    }
    result.aside = note.aside;
    result.notice = NoticeSentence(NoticeLine(database, note.aside.string(), note.said));
    return result;
}

std::string SalvageSaid(const DamageSalvaged& salvaged, const char* noun) {
    const auto counted = [&](std::size_t n) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); };
    if (!salvaged.counted) return std::string("its ") + noun + "s could not be read; a new one was begun";
    // What else was lost, each in its own words.
    std::vector<std::string> lost, partly;
    const auto listed = [](const std::vector<std::string>& each) {
        std::string out;
        for (std::size_t i = 0; i < each.size(); ++i) out += (i == 0 ? "" : i + 1 == each.size() ? " and " : ", ") + each[i];
        return out;
    };
    if (salvaged.partial > 0) partly.push_back(counted(salvaged.partial));
    for (const RowsLost& rows : salvaged.othersLost) {
        if (rows.some || rows.count > 0)
            lost.push_back(rows.some ? "some " + rows.many
                                     : std::to_string(rows.count) + " " + (rows.count == 1 ? rows.one : rows.many));
        if (rows.partial > 0) {
            std::string said = rows.partly;
            said.replace(said.find('%'), 1,
                         std::to_string(rows.partial) + " " + (rows.partial == 1 ? rows.one : rows.many));
            partly.push_back(said);
        }
    }
    if (salvaged.changesLost > 0) {
        const std::size_t n = salvaged.changesLost;
        const std::string changes = n == 1 ? "change" : std::to_string(n) + " changes";
        lost.push_back(salvaged.lastChanges ? "the last " + changes : n == 1 ? "1 change" : changes);
    }
    // Rows kept as a damaged page gave them, no other copy found: kept rather than lost, and said.
    std::vector<std::string> unsure;
    for (const RowsLost& rows : salvaged.othersLost)
        if (rows.unsure > 0)
            unsure.push_back(std::to_string(rows.unsure) + " " + (rows.unsure == 1 ? rows.one : rows.many));
    if (!salvaged.unsure.empty()) {
        std::string keys;
        constexpr std::size_t kNamed = 20;
        for (std::size_t i = 0; i < salvaged.unsure.size() && i < kNamed; ++i) {
            char key[24];
            std::snprintf(key, sizeof key, "%llX", static_cast<unsigned long long>(salvaged.unsure[i]));
            keys += (i == 0 ? "" : ", ") + std::string(key);
        }
        if (salvaged.unsure.size() > kNamed) keys += " and " + std::to_string(salvaged.unsure.size() - kNamed) + " more";
        unsure.insert(unsure.begin(), "the values of " + counted(salvaged.unsure.size()) +
                                          (salvaged.keysNamed ? " (" + keys + ")" : std::string()));
    }
    const bool anyLost =
        salvaged.unread > 0 || salvaged.shortOfRows || !lost.empty() || !partly.empty() || !unsure.empty();
    std::string said;
    if (salvaged.kept == 0 && !anyLost)
        return std::string("it held no ") + noun + " that could be read; a new one was begun";
    if (salvaged.kept == 0) said = std::string("no ") + noun + " could be read; a new one was begun";
    else if (!anyLost)
        said = (salvaged.kept == 1 ? "its one " + std::string(noun) + " was"
                                   : "all its " + counted(salvaged.kept) + " were") +
               " copied into a new one";
    else
        said = counted(salvaged.kept) + (salvaged.kept == 1 ? " was" : " were") + " copied into a new one";
    if (salvaged.unread > 0)
        said += "; " + counted(salvaged.unread) + " could not be read";
    else if (salvaged.shortOfRows)
        said += std::string("; some ") + noun + "s could not be read";
    if (!lost.empty()) said += "; " + listed(lost) + " could not be read";
    if (!partly.empty()) said += "; " + listed(partly) + " could not be read whole";
    if (!unsure.empty()) said += "; kept as a damaged page gave them, so they may be wrong: " + listed(unsure);
    for (const RowsLost& rows : salvaged.othersLost)
        if ((rows.some || rows.count > 0) && !rows.keeps.empty()) said += "; " + rows.keeps;
    return said;
}

void MarkDamaged(const std::filesystem::path& database) {
    WriteOwnFile(RunFile(database, ".damaged"), {});
}

bool MarkedDamaged(const std::filesystem::path& database) {
    std::error_code ec;
    return std::filesystem::exists(RunFile(database, ".damaged"), ec);
}

}  // namespace platform

namespace platform {

std::vector<std::string> TakeKeptAsideNotices() {
    const std::filesystem::path notices = KeptAsideNotices(DeviceRoot());
    std::vector<std::string> said;
    {
        std::ifstream in(notices);
        std::string line;
        while (std::getline(in, line))
            if (std::string sentence = NoticeSentence(line); !sentence.empty()) said.push_back(std::move(sentence));
    }
    std::error_code ec;
    // Removed before it is said: of two programs starting at once, only one says it.
    if (!std::filesystem::remove(notices, ec)) return {};
    return said;
}

bool KeptAsideSaidHere(const std::string& notice) {
    NoticesPosted& posted = PostedHere();
    const std::lock_guard guard(posted.lock);
    return posted.said.contains(notice);
}

}  // namespace platform
