// The checksum of a page, and a database without them rewritten with them once.
#include "kernel/page_checks.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/file_common.h"
#include "kernel/shared_database.h"
#include "kernel/sqlite_files.h"
#include "platform/device.h"

namespace platform {
namespace {

std::uint64_t Load64(const unsigned char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Four lanes, each step a bijection of its lane: bytes that differ within one eight-byte word always
// give another sum.
constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kMix = 0xC2B2AE3D27D4EB4Full;

std::uint64_t Lane(std::uint64_t lane, std::uint64_t word) { return std::rotl((lane ^ word) * kOdd, 27); }

std::uint64_t Finished(std::uint64_t x) {
    x ^= x >> 33;
    x *= kMix;
    x ^= x >> 29;
    return x;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    return std::filesystem::path(path.string() + suffix);
}

void RemoveWithLogs(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(WithSuffix(file, suffix), ec);
}

bool HasBytes(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > 0;
}

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, Closer>;

Db OpenFile(const std::filesystem::path& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) return nullptr;
    return db;
}

bool IsDamage(int rc) { return (rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB; }

// One value `sql` gives; empty when none.
std::string Value(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    std::string value;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        value = text ? text : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return value;
}

std::string QuotedSql(const std::string& text) {
    std::string quoted = "'";
    for (const char ch : text) quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
    return quoted + "'";
}

// The copy with its checksums made at `made` from `database`; else what keeps it from being made (Kept:
// the database is not one `ours` would rewrite).
std::optional<PageChecks> MakeChecked(const std::filesystem::path& database, bool (*ours)(sqlite3* db),
                                      const std::filesystem::path& made, std::string& version) {
    const Db from = OpenFile(database);
    if (!from) return PageChecks::Unconverted;
    sqlite3_busy_timeout(from.get(), 2000);
    if (!ours(from.get())) return PageChecks::Kept;
    // Its user reads nothing more of it than what the copy gives: what SQLite cannot read is damage.
    if (const int rc = CheckEveryPage(from.get()); rc != SQLITE_OK) return IsDamage(rc) ? PageChecks::Damaged : PageChecks::Unconverted;
    int rc = SQLITE_OK;
    version = Value(from.get(), "PRAGMA user_version", rc);
    if (rc != SQLITE_OK) return IsDamage(rc) ? PageChecks::Damaged : PageChecks::Unconverted;
    int reserve = static_cast<int>(kPageCheckBytes);
    sqlite3_file_control(from.get(), "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve);
    if (CreatePrivately(made) != 0) return PageChecks::Unconverted;
    rc = sqlite3_exec(from.get(), ("VACUUM INTO " + QuotedSql(made.string())).c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return IsDamage(rc) ? PageChecks::Damaged : PageChecks::Unconverted;
    return std::nullopt;
}

// The new file read as the next open reads it: every page through its checksum, its version the same.
bool ReadsWhole(const std::filesystem::path& made, bool logged, const std::string& version) {
    unsigned char header[100] = {};
    {
        const UniqueFd fd(::open(made.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd.Valid()) return false;
        if (const ssize_t got = ::pread(fd.Get(), header, sizeof header, 0); got != static_cast<ssize_t>(sizeof header)) {
            if (got < 0) NoteFileTrouble(made, false, errno);
            return false;
        }
    }
    if (!HeaderKeepsPageChecks(header)) return false;
    const Db db = OpenFile(made);
    if (!db) return false;
    if (logged && sqlite3_exec(db.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    int rc = SQLITE_OK;
    const bool same = Value(db.get(), "PRAGMA user_version", rc) == version && rc == SQLITE_OK;
    return same && CheckEveryPage(db.get()) == SQLITE_OK;
}

}  // namespace

std::uint64_t PageSum(std::span<const unsigned char> page) {
    const std::size_t n = page.size() - kPageCheckBytes;
    std::uint64_t lanes[4] = {page.size(), kOdd, kMix, ~std::uint64_t{0}};
    std::size_t at = 0;
    for (; at + 32 <= n; at += 32)
        for (std::size_t k = 0; k < 4; ++k) lanes[k] = Lane(lanes[k], Load64(page.data() + at + 8 * k));
    for (; at + 8 <= n; at += 8) lanes[0] = Lane(lanes[0], Load64(page.data() + at));
    return Finished(lanes[0]) ^ std::rotl(Finished(lanes[1]), 16) ^ std::rotl(Finished(lanes[2]), 32) ^
           std::rotl(Finished(lanes[3]), 48);
}

void SealPage(std::span<unsigned char> page) {
    const std::uint64_t sum = PageSum(page);
    std::memcpy(page.data() + page.size() - kPageCheckBytes, &sum, kPageCheckBytes);
}

bool PageSealed(std::span<const unsigned char> page) {
    return page.size() > kPageCheckBytes && Load64(page.data() + page.size() - kPageCheckBytes) == PageSum(page);
}

bool HeaderKeepsPageChecks(std::span<const unsigned char> header) {
    return header.size() >= 100 && std::memcmp(header.data(), "SQLite format 3", 16) == 0 &&
           header[20] == kPageCheckBytes;
}

bool PagesKeepChecks(std::span<const unsigned char> first, std::span<const unsigned char> second) {
    if (second.size() > kPageCheckBytes && PageSealed(second)) return true;
    if (first.size() < 100 || first[20] == kPageCheckBytes) return false;
    std::vector<unsigned char> page(first.begin(), first.end());
    page[20] = static_cast<unsigned char>(kPageCheckBytes);
    return PageSealed(page);
}

void ReservePageChecks(sqlite3* db) {
    int reserve = static_cast<int>(kPageCheckBytes);
    sqlite3_file_control(db, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve);
}

// The steps (the database D, its copy D.checking):
//   made      D.checking is SQLite's copy of every page of D, each with its checksum, made durable.
//   checked   D.checking reads whole through its checksums, with D's version.
//   swapped   D's emptied log and index are gone and D.checking is renamed to D; the folder durable.
// Invariants: D holds the user's rows at every instant (its own, or the whole copy once renamed);
// a D.checking left by an end in the middle is removed by the next try; D is read only with no log
// beside it holding changes, so the copy never lacks one.
PageChecks KeepPageChecks(const std::filesystem::path& database, bool (*ours)(sqlite3* db)) {
    // A read that fails anywhere here, SQLite's or ours, is the disk's: said with its file, no verdict.
    const ReadWatch reads(database);
    const auto judged = [&reads](PageChecks verdict) { return reads.Failed() ? PageChecks::Unread : verdict; };
    unsigned char header[100] = {};
    struct stat facts{};
    std::size_t pageSize = 0;
    {
        const UniqueFd fd(::open(database.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        if (!fd.Valid() || ::fstat(fd.Get(), &facts) != 0 || !S_ISREG(facts.st_mode)) return PageChecks::Kept;
        if (const ssize_t got = ::pread(fd.Get(), header, sizeof header, 0); got != static_cast<ssize_t>(sizeof header)) {
            if (got < 0) NoteFileTrouble(database, false, errno);
            return judged(PageChecks::Kept);
        }
        if (std::memcmp(header, "SQLite format 3", 16) != 0 || HeaderKeepsPageChecks(header)) return PageChecks::Kept;
        pageSize = (std::size_t{header[16]} << 8) | header[17];
        if (pageSize == 1) pageSize = 65536;
        if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return PageChecks::Kept;
        // Pages written with checksums under a header that lost its count of them: damage, never
        // rewritten as a file that had none.
        std::vector<unsigned char> pages(2 * pageSize);
        const ssize_t got = ::pread(fd.Get(), pages.data(), pages.size(), 0);
        if (got < 0) {
            NoteFileTrouble(database, false, errno);
            return judged(PageChecks::Kept);
        }
        const auto whole = static_cast<std::size_t>(got) / pageSize;
        const std::span<const unsigned char> read(pages);
        if (whole >= 1 && PagesKeepChecks(read.first(pageSize), whole >= 2 ? read.subspan(pageSize, pageSize)
                                                                            : std::span<const unsigned char>{}))
            return judged(PageChecks::Damaged);
    }
    // Bytes reserved for another use: not a file this program made.
    if (header[20] != 0) return PageChecks::Kept;
    if (static_cast<std::size_t>(facts.st_size) % pageSize != 0) return PageChecks::Damaged;
    if (EndedUncleanly(database)) return PageChecks::Unconverted;
    const std::filesystem::path made = WithSuffix(database, ".checking");
    RemoveWithLogs(made);
    const bool logged = header[18] == 2;
    std::string version;
    if (const std::optional<PageChecks> unmade = MakeChecked(database, ours, made, version)) {
        RemoveWithLogs(made);
        return judged(*unmade);
    }
    bool whole = ReadsWhole(made, logged, version);
    if (whole) {
        const UniqueFd fd(::open(made.c_str(), O_RDONLY | O_CLOEXEC));
        whole = fd.Valid() && ::fsync(fd.Get()) == 0;
    }
    // A log with changes in it now belongs to D alone: the copy waits for a later try.
    if (!whole || HasBytes(WithSuffix(database, "-wal")) || HasBytes(WithSuffix(database, "-journal"))) {
        RemoveWithLogs(made);
        return judged(PageChecks::Unconverted);
    }
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(WithSuffix(made, suffix), ec);
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(WithSuffix(database, suffix), ec);
    if (::rename(made.c_str(), database.c_str()) != 0) {
        RemoveWithLogs(made);
        return PageChecks::Unconverted;
    }
    SyncFolder(database.parent_path());
    return PageChecks::Kept;
}

}  // namespace platform
