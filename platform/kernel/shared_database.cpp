// Sharing a database file between processes: the users' lock, the unclean-end test and the
// damaged file kept aside, with what still reads of it copied into a new one.
#include "kernel/shared_database.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/database_salvage.h"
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
    std::error_code ec;
    std::filesystem::create_directories(run, ec);
    DatabaseUsers users;
    users.fd_ = UniqueFd(::open((run / (database.filename().string() + ".users")).c_str(),
                                O_RDWR | O_CREAT | O_CLOEXEC, 0600));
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
    const UniqueFd fd(::open(database.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    return fd.Valid() ? 0 : errno;
}

bool EndedUncleanly(const std::filesystem::path& database) {
    return HasBytes(WithSuffix(database, "-wal")) || HasBytes(WithSuffix(database, "-journal"));
}

std::filesystem::path KeepDamagedAside(const std::filesystem::path& database) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::filesystem::path aside = WithSuffix(database, (std::string(".damaged-") + stamp).c_str());
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = WithSuffix(database, (std::string(".damaged-") + stamp + "-" + std::to_string(n)).c_str());
    std::error_code ec;
    std::filesystem::rename(database, aside, ec);
    if (ec) return {};
    // The log belongs to the damaged file: a new database must never take its pages. An emptied log
    // (writers keep theirs at the close) holds none, and goes.
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code logEc;
        const std::filesystem::path log = WithSuffix(database, suffix);
        if (HasBytes(log)) std::filesystem::rename(log, WithSuffix(aside, suffix), logEc);
        else std::filesystem::remove(log, logEc);
    }
    std::filesystem::remove(WithSuffix(database, "-shm"), ec);
    std::filesystem::remove(RunFile(database, ".damaged"), ec);
    return aside;
}

DamageSalvaged SalvageCounts(const Salvaged& salvaged, const char* table, std::span<const RowWords> words) {
    DamageSalvaged result;
    const TableSalvaged* rows = salvaged.Table(table);
    if (!rows || !salvaged.written) return result;
    result.counted = true;
    result.kept = rows->kept;
    result.unread = rows->unread;
    result.shortOfRows = rows->shortOfRows;
    for (const TableSalvaged& other : salvaged.tables) {
        if (&other == rows || (other.unread == 0 && !other.shortOfRows)) continue;
        // A table the caller did not name is said as the counted rows' details.
        RowsLost lost{"of their details", "of their details"};
        if (const auto named = std::find_if(words.begin(), words.end(),
                                            [&](const RowWords& w) { return w.table == other.table; });
            named != words.end()) {
            if (named->many.empty()) continue;
            lost = {std::string(named->one), std::string(named->many)};
        }
        result.othersShort = true;
        auto same = std::find_if(result.othersLost.begin(), result.othersLost.end(),
                                 [&](const RowsLost& said) { return said.many == lost.many; });
        if (same == result.othersLost.end()) same = result.othersLost.insert(result.othersLost.end(), lost);
        same->count += other.unread;
        same->some = same->some || other.shortOfRows;
    }
    result.changesLost = salvaged.changesLost;
    result.lastChanges = salvaged.lastChangesLost;
    return result;
}

DamageSalvaged SalvageDamaged(const std::filesystem::path& database, const char* table, const char* noun,
                              std::span<const RowWords> words) {
    DamageSalvaged result;
    const std::filesystem::path aside = KeepDamagedAside(database);
    if (aside.empty()) return result;
    // Made under another name and renamed whole: an open never meets a half-made file.
    const std::filesystem::path made = WithSuffix(database, ".salvaged");
    const Salvaged salvaged = SalvageDatabase(aside, made);
    std::error_code ec;
    if (salvaged.written) std::filesystem::rename(made, database, ec);
    if (!ec) result = SalvageCounts(salvaged, table, words);
    result.aside = aside;
    // Whichever process found it, the program's next start tells its user.
    std::ofstream(KeptAsideNotices(database.parent_path()), std::ios::app)
        << database.filename().string() << '\t' << result.aside.string() << '\t' << SalvageSaid(result, noun) << '\n';
    return result;
}

std::string SalvageSaid(const DamageSalvaged& salvaged, const char* noun) {
    const auto counted = [&](std::size_t n) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); };
    if (!salvaged.counted) return std::string("its ") + noun + "s could not be read; a new one was begun";
    // What else was lost, each in its own words.
    std::vector<std::string> lost;
    for (const RowsLost& rows : salvaged.othersLost)
        lost.push_back(rows.some ? "some " + rows.many
                                 : std::to_string(rows.count) + " " + (rows.count == 1 ? rows.one : rows.many));
    if (salvaged.changesLost > 0) {
        const std::size_t n = salvaged.changesLost;
        const std::string changes = n == 1 ? "change" : std::to_string(n) + " changes";
        lost.push_back(salvaged.lastChanges ? "the last " + changes : n == 1 ? "1 change" : changes);
    }
    const bool anyLost = salvaged.unread > 0 || salvaged.shortOfRows || !lost.empty();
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
    if (!lost.empty()) {
        said += "; ";
        for (std::size_t i = 0; i < lost.size(); ++i)
            said += (i == 0 ? "" : i + 1 == lost.size() ? " and " : ", ") + lost[i];
        said += " could not be read";
    }
    return said;
}

void MarkDamaged(const std::filesystem::path& database) {
    std::ofstream(RunFile(database, ".damaged")).flush();
}

bool MarkedDamaged(const std::filesystem::path& database) {
    std::error_code ec;
    return std::filesystem::exists(RunFile(database, ".damaged"), ec);
}

void NoteKeptAside(const std::filesystem::path& database, const std::string& said) {
    std::ofstream(RunFile(database, ".aside")) << said << "\n";
}

std::string TakeAsideNote(const std::filesystem::path& database) {
    const std::filesystem::path note = RunFile(database, ".aside");
    std::string aside;
    {
        std::ifstream in(note);
        if (!in || !std::getline(in, aside)) return {};
    }
    std::error_code ec;
    // Removed before it is said: of two processes starting at once, only one says it.
    if (!std::filesystem::remove(note, ec)) return {};
    return aside;
}

}  // namespace platform

namespace platform {

std::vector<std::string> TakeKeptAsideNotices() {
    const std::filesystem::path notices = KeptAsideNotices(DeviceRoot());
    std::vector<std::string> said;
    {
        std::ifstream in(notices);
        std::string line;
        while (std::getline(in, line)) {
            const auto tab = line.find('\t');
            if (tab == std::string::npos) continue;
            const auto counts = line.find('\t', tab + 1);
            const std::string kept = line.substr(tab + 1, counts - tab - 1);
            const std::string copied = counts == std::string::npos ? "a new one was begun" : line.substr(counts + 1);
            said.push_back(line.substr(0, tab) + " was found damaged and kept as " + kept + "; " + copied + ".");
        }
    }
    std::error_code ec;
    // Removed before it is said: of two programs starting at once, only one says it.
    if (!std::filesystem::remove(notices, ec)) return {};
    return said;
}

}  // namespace platform
