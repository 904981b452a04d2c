// Every page of a database made here carries its checksum, in its file and in its log, and the file
// stays one that SQLite alone reads, its log too after an unclean end; a page that fails its sum, and a
// length cut inside a page, are damage; a database without sums is rewritten with them once, and a
// kill at any instant of that leaves the user's rows whole under the file's name.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "kernel/page_checks.h"
#include "platform/testing.h"
#include "tests/support/database_pages.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPage = 4096;
constexpr std::size_t kLogHeader = 32;
constexpr std::size_t kFrame = 24 + kPage;

using testsupport::ReadAll;
using testsupport::WriteAll;

void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
}

// Every row of t as one text, through the file layer `vfs` (null: the program's, with its checks);
// the code of the read that failed otherwise.
std::string Rows(const fs::path& path, const char* vfs = nullptr, int* failed = nullptr) {
    sqlite3* db = nullptr;
    std::string rows;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, vfs);
    sqlite3_stmt* q = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "SELECT id, name, notes FROM t ORDER BY id", -1, &q, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(q)) == SQLITE_ROW) {
        for (int i = 0; i < 3; ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, i));
            rows += std::string(text ? text : "") + "|";
        }
        rows += "\n";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    if (failed) *failed = rc == SQLITE_DONE ? SQLITE_OK : rc;
    return rows;
}

std::string IntegrityOf(const fs::path& path, const char* vfs) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, vfs);
    sqlite3_stmt* q = nullptr;
    std::string said;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW) said += reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
    sqlite3_close(db);
    return said;
}

constexpr char kFill[] =
    "CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, notes TEXT); CREATE INDEX t_name ON t(name);"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600)"
    " INSERT INTO t SELECT i, 'Name ' || i, 'Notes of row ' || i || ' ' || printf('%.*c', i % 300, 'x') FROM n;";

// A database of 600 rows in the log's mode, made `checked` or as before; with changes left in its log
// (its writer gone without a checkpoint) when `logged`.
void Make(const fs::path& path, bool checked, bool logged) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    if (checked) platform::ReservePageChecks(db);
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, kFill);
    Exec(db, "PRAGMA user_version = 5");
    if (logged) {
        Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        for (int i = 0; i < 30; ++i)
            Exec(db, "UPDATE t SET notes = 'Changed ' || " + std::to_string(i) + " WHERE id % 30 = " + std::to_string(i));
        Exec(db, "DELETE FROM t WHERE id > 590");
    }
    sqlite3_close(db);
}

// Every database is one its caller makes.
bool Any(sqlite3*) { return true; }

bool Sealed(const std::string& bytes, std::size_t at) {
    return platform::PageSealed({reinterpret_cast<const unsigned char*>(bytes.data()) + at, kPage});
}

class PageChecks : public ::testing::Test {
protected:
    platform::testing::TestDevice device;
    const fs::path path = device.Root() / "pages.db";
};

// Each page of the file and each frame of its log: sealed; SQLite alone (its own file layer, no
// checks) reads the file and, after the unclean end, every change of the log: the log's own sums
// were made over the sealed pages.
TEST_F(PageChecks, EveryPageWrittenIsSealedAndSQLiteAloneReadsTheFileAndItsLog) {
    ASSERT_NO_FATAL_FAILURE(Make(path, true, true));
    const std::string file = ReadAll(path);
    const std::string log = ReadAll(path.string() + "-wal");
    ASSERT_EQ(static_cast<unsigned char>(file[20]), platform::kPageCheckBytes);
    ASSERT_EQ(file.size() % kPage, 0u);
    ASSERT_GT(log.size(), kLogHeader + 20 * kFrame);
    for (std::size_t at = 0; at < file.size(); at += kPage) EXPECT_TRUE(Sealed(file, at)) << "page " << at / kPage + 1;
    for (std::size_t at = kLogHeader; at + kFrame <= log.size(); at += kFrame)
        EXPECT_TRUE(Sealed(log, at + 24)) << "frame " << (at - kLogHeader) / kFrame;
    const std::string checked = Rows(path);
    ASSERT_NE(checked.find("Changed 29"), std::string::npos);
    // The files as the writer left them, read by SQLite without this program's layer.
    WriteAll(path, file);
    WriteAll(path.string() + "-wal", log);
    fs::remove(path.string() + "-shm");
    EXPECT_EQ(Rows(path, "unix"), checked);
    EXPECT_EQ(IntegrityOf(path, "unix"), "ok");
    EXPECT_EQ(Rows(path), checked);
}

// Damage that SQLite still reads as a page is found by the page's sum, and a header that lost the count
// of the bytes holding the sums by its pages: the read fails as damage.
TEST_F(PageChecks, APageThatFailsItsSumOrACutInsideAPageIsDamage) {
    ASSERT_NO_FATAL_FAILURE(Make(path, true, false));
    const std::string sound = ReadAll(path);
    const std::size_t name = sound.find("Notes of row 300 ");
    ASSERT_NE(name, std::string::npos);
    struct Case {
        std::string what;
        std::string bytes;
    };
    std::vector<Case> cases = {
        {"a letter of a row's text", std::string(sound).replace(name + 6, 1, "X")},
        {"a bit of a row's text", std::string(sound).replace(name, 1, 1, static_cast<char>(sound[name] ^ 0x20))},
        {"the page's sum itself", std::string(sound).replace((name / kPage + 1) * kPage - 3, 1, 1, '\x5A')},
        {"cut 100 bytes short", sound.substr(0, sound.size() - 100)},
        {"cut one byte short", sound.substr(0, sound.size() - 1)},
        {"one byte more", sound + "x"},
        // The header's count of the bytes its pages reserve garbled: read by it, no page would be checked.
        {"the reserved bytes counted 136", std::string(sound).replace(20, 1, 1, '\x88')},
        {"the reserved bytes counted none", std::string(sound).replace(20, 1, 1, '\0')},
    };
    // Each of the last bytes before the sum, which the sum covers as any other.
    const std::size_t sum = (name / kPage + 1) * kPage - platform::kPageCheckBytes;
    for (std::size_t back = 1; back <= 32; ++back) {
        std::string bytes = sound;
        bytes[sum - back] ^= '\x01';
        cases.push_back({"a bit of the byte " + std::to_string(back) + " before the page's sum", bytes});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(path, c.bytes);
        fs::remove(path.string() + "-wal");
        fs::remove(path.string() + "-shm");
        int failed = SQLITE_OK;
        Rows(path, nullptr, &failed);
        EXPECT_EQ(failed, SQLITE_CORRUPT);
        // Never rewritten as a file made before the checksums: its damage would pass unseen.
        if (c.bytes.size() == sound.size() && c.bytes[20] != sound[20]) {
            EXPECT_EQ(platform::KeepPageChecks(path, Any), platform::PageChecks::Damaged);
            EXPECT_EQ(ReadAll(path), c.bytes);
        }
    }
    WriteAll(path, sound);
    int failed = SQLITE_ERROR;
    EXPECT_NE(Rows(path, nullptr, &failed), "");
    EXPECT_EQ(failed, SQLITE_OK);
}

// A file made before the sums is rewritten with them once: the same rows and version, every page
// sealed, a plain SQLite file; the next call leaves it as it is.
TEST_F(PageChecks, AFileWithoutSumsIsRewrittenWithThemOnce) {
    ASSERT_NO_FATAL_FAILURE(Make(path, false, false));
    const std::string before = Rows(path);
    ASSERT_EQ(ReadAll(path)[20], 0);
    EXPECT_EQ(platform::KeepPageChecks(path, Any), platform::PageChecks::Kept);
    const std::string file = ReadAll(path);
    ASSERT_EQ(static_cast<unsigned char>(file[20]), platform::kPageCheckBytes);
    for (std::size_t at = 0; at < file.size(); at += kPage) EXPECT_TRUE(Sealed(file, at)) << "page " << at / kPage + 1;
    EXPECT_EQ(Rows(path, "unix"), before);
    EXPECT_EQ(IntegrityOf(path, "unix"), "ok");
    EXPECT_FALSE(fs::exists(path.string() + ".checking"));
    struct stat was{}, now{};
    ::stat(path.c_str(), &was);
    EXPECT_EQ(platform::KeepPageChecks(path, Any), platform::PageChecks::Kept);
    ::stat(path.c_str(), &now);
    EXPECT_EQ(ReadAll(path), file);
    EXPECT_EQ(now.st_ino, was.st_ino);
}

// What the rewriting meets instead of a file to rewrite.
TEST_F(PageChecks, TheRewritingLeavesWhatItMustNotRewrite) {
    ASSERT_NO_FATAL_FAILURE(Make(path, false, true));
    const std::string file = ReadAll(path);
    // Changes in a log: read only once they are in the file, by a later open.
    EXPECT_EQ(platform::KeepPageChecks(path, Any), platform::PageChecks::Unconverted);
    EXPECT_EQ(ReadAll(path), file);
    fs::remove(path.string() + "-wal");
    fs::remove(path.string() + "-shm");
    // One its caller does not make (another program's, a newer version's): judged as it is.
    EXPECT_EQ(platform::KeepPageChecks(path, [](sqlite3*) { return false; }), platform::PageChecks::Kept);
    EXPECT_EQ(ReadAll(path), file);
    // A length that is not a whole number of pages; damage SQLite meets reading it whole.
    WriteAll(path, file.substr(0, file.size() - 100));
    EXPECT_EQ(platform::KeepPageChecks(path, Any), platform::PageChecks::Damaged);
    std::string garbled = file;
    const std::size_t row = garbled.find("Name 300");
    ASSERT_NE(row, std::string::npos);
    garbled[row + 5] = '9';  // the index's order no longer holds
    WriteAll(path, garbled);
    EXPECT_EQ(platform::KeepPageChecks(path, Any), platform::PageChecks::Damaged);
    EXPECT_EQ(ReadAll(path), garbled);
}

// A process killed at any instant of the rewriting: the file under its name is the old one or the
// new one, whole, with every row; the next try finishes it.
TEST_F(PageChecks, AKillAtAnyInstantOfTheRewritingLeavesTheRowsWhole) {
    ASSERT_NO_FATAL_FAILURE(Make(path, false, false));
    const std::string plain = ReadAll(path);
    const std::string rows = Rows(path);
    // The kills are spread over the time a whole rewriting takes here; on a busy machine the child
    // may take many times that, so the kills go on later until one has come after its end.
    const auto began = std::chrono::steady_clock::now();
    ASSERT_EQ(platform::KeepPageChecks(path, Any), platform::PageChecks::Kept);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    bool sawOld = false, sawNew = false;
    for (int delay = 0; delay < 16 || (!(sawOld && sawNew) && delay < 400); delay += delay < 40 ? 1 : 10) {
        WriteAll(path, plain);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::KeepPageChecks(path, Any);
            ::_exit(0);
        }
        std::this_thread::sleep_for(whole * delay / 10);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const bool converted = static_cast<unsigned char>(ReadAll(path)[20]) == platform::kPageCheckBytes;
        (converted ? sawNew : sawOld) = true;
        EXPECT_EQ(Rows(path, "unix"), rows) << "killed after " << (whole * delay / 10).count() << " us";
        EXPECT_EQ(platform::KeepPageChecks(path, Any), platform::PageChecks::Kept);
        EXPECT_EQ(Rows(path), rows);
        EXPECT_FALSE(fs::exists(path.string() + ".checking"));
    }
    EXPECT_TRUE(sawOld && sawNew);
}

}  // namespace
