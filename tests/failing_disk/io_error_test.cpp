// A disk that fails under one of the device's files: the store, its log, its index, the registry.
// The device folder lies on a file system whose reads and writes of the chosen file fail with EIO,
// as a failing card does. Every tool says which file failed and ends with 1; none crashes, and what
// was stored before is still there once the disk reads again.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/device.h"
#include "platform/poom.h"
#include "platform/registry.h"
#include "platform/testing_registry.h"
#include "platform/text.h"
#include "tests/support/database_pages.h"
#include "tests/support/devicectl_run.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

#ifdef QV_EIO_FS_BINARY

// The program run headless with an input script, its exit status and what it said; `env` adds
// settings of its environment ("NAME=value ").
struct ProgramRun {
    int status = -1;
    std::string said;
};

ProgramRun RunProgram(const fs::path& device, const fs::path& script, const fs::path& log, const std::string& env = {}) {
    using testsupport::ShellQuote;
    const std::string command = "QUORVIA_DEVICE=" + ShellQuote(device.string()) + " QUORVIA_HEADLESS=1 QUORVIA_SCRIPT=" +
                                ShellQuote(script.string()) + " " + env + "ASAN_OPTIONS=detect_leaks=0 timeout 60 " +
                                ShellQuote(QV_QUORVIA_BINARY) + " > " + ShellQuote(log.string()) + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string((std::istreambuf_iterator<char>(in)), {})};
}

class FailingDisk : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::path(QV_TEST_OUTPUT_DIR) / ("failing-disk-" + std::to_string(::getpid()));
        fs::remove_all(base_);
        fs::create_directories(base_ / "source");
        fs::create_directories(base_ / "mount");
        const std::string source = (base_ / "source").string(), mount = (base_ / "mount").string();
        const char* argv[] = {QV_EIO_FS_BINARY, source.c_str(), mount.c_str(), nullptr};
        std::vector<char*> env;
        std::string noLeaks = "ASAN_OPTIONS=detect_leaks=0";
        env.push_back(noLeaks.data());
        env.push_back(nullptr);
        if (::posix_spawn(&server_, argv[0], nullptr, nullptr, const_cast<char**>(argv), env.data()) != 0)
            GTEST_SKIP() << "the failing file system cannot be started";
        for (int i = 0; i < 100 && !Mounted(); ++i) {
            int status = 0;
            if (::waitpid(server_, &status, WNOHANG) == server_) {
                server_ = 0;
                GTEST_SKIP() << "FUSE cannot be mounted on this machine";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!Mounted()) GTEST_SKIP() << "the failing file system did not come up";
        device_ = base_ / "mount" / "device";
        fs::create_directories(device_);
    }

    void TearDown() override {
        if (server_ > 0) {
            if (std::system(("fusermount3 -u '" + (base_ / "mount").string() + "' 2>/dev/null").c_str()) != 0)
                ::kill(server_, SIGTERM);
            int status = 0;
            ::waitpid(server_, &status, 0);
        }
        std::error_code ec;
        fs::remove_all(base_, ec);
    }

    bool Mounted() const {
        struct stat mount{}, parent{};
        return ::stat((base_ / "mount").c_str(), &mount) == 0 && ::stat(base_.c_str(), &parent) == 0 &&
               mount.st_dev != parent.st_dev;
    }

    // Runs `call` while reads and writes of the device file `failing` fail, or as the line says (see
    // eio_fs; several lines, one a line), beside the lines of other threads' calls; true when the read
    // it counts failed.
    bool WhileFailing(const std::string& failing, const std::function<void()>& call);
    int FailEachRead(const std::string& file, const std::vector<std::string>& call,
                     const std::vector<std::string>& listing = {});

    fs::path base_, device_;
    pid_t server_ = 0;
    int runs_ = 0;  // copies of the device made for FailEachRead's runs

private:
    // Written whole, by a rename: the file system reads the list at every call.
    void WriteFailing() {
        const fs::path next = base_ / "source" / ".fail.next";
        {
            std::ofstream out(next);
            for (const std::string& line : failing_) out << line << '\n';
        }
        fs::rename(next, base_ / "source" / ".fail");
    }
    // How often the line's counted read has failed so far.
    std::ptrdiff_t TimesFailed(const std::string& line) const {
        std::ifstream in(base_ / "source" / ".failed");
        std::ptrdiff_t times = 0;
        for (std::string failed; std::getline(in, failed);) times += failed == line ? 1 : 0;
        return times;
    }

    std::mutex lock_;
    std::vector<std::string> failing_;
};

bool FailingDisk::WhileFailing(const std::string& failing, const std::function<void()>& call) {
    const std::ptrdiff_t before = TimesFailed(failing);
    {
        const std::lock_guard guard(lock_);
        failing_.push_back(failing);
        WriteFailing();
    }
    call();
    {
        const std::lock_guard guard(lock_);
        std::erase(failing_, failing);
        WriteFailing();
    }
    return TimesFailed(failing) > before;
}

TEST_F(FailingDisk, EveryToolNamesTheFileThatFailedAndKeepsWhatWasStored) {
    ASSERT_EQ(testsupport::RunDevicectl(device_, {"pim", "add", "task", "--subject", "Kept"}).status, 0);
    ASSERT_EQ(testsupport::RunDevicectl(device_, {"reg", "set", "HKCU\\Software\\Hollyfen\\Quorvia\\Settings",
                                                  "STARTON30", "dword", "1"})
                  .status,
              0);
    const std::string dev = device_.string() + "/";
    struct Case {
        const char* failing;
        std::vector<std::string> args;
        std::string said;
    };
    const Case cases[] = {
        {"pim.vol", {"pim", "list", "tasks"}, "cannot read " + dev + "pim.vol: input/output error"},
        {"pim.vol-shm", {"pim", "list", "tasks"}, "cannot read " + dev + "pim.vol-shm: input/output error"},
        // The change goes to the log first: the log is named, not the store.
        {"pim.vol-wal", {"pim", "add", "task", "--subject", "Lost"},
         "cannot write " + dev + "pim.vol-wal: input/output error"},
        {"registry.db", {"reg", "get", "HKCU\\Software\\Hollyfen\\Quorvia\\Settings", "STARTON30"},
         "cannot read " + dev + "registry.db: input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        testsupport::DevicectlRun run;
        WhileFailing(c.failing, [&] { run = testsupport::RunDevicectl(device_, c.args); });
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
        const auto listed = testsupport::RunDevicectl(device_, {"pim", "list", "tasks"});
        EXPECT_EQ(listed.status, 0) << listed.out;
        EXPECT_NE(listed.out.find("Kept"), std::string::npos) << listed.out;
        EXPECT_EQ(listed.out.find("Lost"), std::string::npos) << listed.out;
    }

    // The program cannot start on a store or settings it cannot read, and says which.
    const fs::path script = base_ / "quit.script";
    std::ofstream(script) << "box\nkey ENTER\nquit\n";
    for (const char* failing : {"pim.vol", "registry.db"}) {
        SCOPED_TRACE(failing);
        ProgramRun run;
        WhileFailing(failing, [&] { run = RunProgram(device_, script, base_ / "program.log"); });
        EXPECT_EQ(run.status, 1) << run.said;
        EXPECT_NE(run.said.find("The program cannot start: cannot read " + dev + failing + ": input/output error."),
                  std::string::npos)
            << run.said;
    }
}

// Files of the device folder whose names tell of a salvage: a file set aside, a new one made, a mark.
std::string SalvageLeftovers(const fs::path& folder) {
    std::string found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (const std::string name = entry.path().filename().string();
            name.find("damaged") != std::string::npos || name.find("salvage") != std::string::npos)
            found += name + " ";
    return found;
}

// Runs `call` once for every read of `file` it makes, the N-th read failing once. Each run whose
// failed read came before its change was saved ends with 1, names the file and the error, prints
// nothing and saves nothing (a listing read up to the failed read was printed that far). One whose
// read failed only as the store's log was tidied into its file, the change saved whole in the log,
// ends with 0 and says that the change was saved (it ended with 1 though the item was stored, and an
// add made again stored it twice). Nothing is marked, copied or set aside. With `listing` given, what
// it lists after each run is what it listed before, or that with the change made once, as the call
// leaves it on a sound disk. Each run is made on a copy of the device of its own, and the call then
// on the device; returns how many runs saved their change.
int FailingDisk::FailEachRead(const std::string& file, const std::vector<std::string>& call,
                              const std::vector<std::string>& listing) {
    // Each run on a copy of the device of its own, made beside it; the call made last on the device.
    const fs::path source = base_ / "source";
    const fs::path sound = base_ / "sound";
    fs::copy(source / "device", sound, fs::copy_options::recursive);
    const testsupport::DevicectlRun made = testsupport::RunDevicectlApart(sound, call);
    const auto listed = [&](const fs::path& on) {
        return listing.empty() ? std::string() : testsupport::RunDevicectl(on, listing).out;
    };
    const std::string before = listed(device_), after = listed(sound);
    fs::remove_all(sound);
    int saved = 0;
    for (int n = 1; n < 400; ++n) {
        SCOPED_TRACE(call[0] + " " + call[1] + ", read " + std::to_string(n) + " of " + file);
        const std::string name = "run" + std::to_string(++runs_);
        fs::copy(source / "device", source / name, fs::copy_options::recursive);
        const fs::path device = base_ / "mount" / name;
        testsupport::DevicectlRun run;
        if (!WhileFailing("/" + name + "/" + file + " #" + std::to_string(n),
                          [&] { run = testsupport::RunDevicectlApart(device, call); })) {
            EXPECT_EQ(run.status, made.status) << run.out;
            fs::remove_all(source / name);
            const auto done = testsupport::RunDevicectl(device_, call);
            EXPECT_EQ(done.status, made.status) << done.out;
            return saved;
        }
        const std::string failed = "cannot read " + (device / file).string() + ": input/output error";
        if (run.status == 0) {
            ++saved;
            EXPECT_NE(run.out.find("the change was saved, but tidying the PIM store's log failed: " + failed),
                      std::string::npos)
                << run.out;
            EXPECT_EQ(run.printed, made.printed) << run.out;
            EXPECT_EQ(listed(device), after);
        } else {
            EXPECT_EQ(run.status, 1) << run.out;
            EXPECT_EQ(run.printed, "") << run.out;
            EXPECT_NE(run.out.find(failed), std::string::npos) << run.out;
            EXPECT_EQ(listed(device), before);
        }
        EXPECT_EQ(run.out.find("damaged"), std::string::npos) << run.out;
        EXPECT_EQ(SalvageLeftovers(device), "");
        fs::remove_all(source / name);
    }
    return saved;
}

// One read of the store failing anywhere in a call. A listing printed what it had read with 0 and
// said nothing, an add or import that met it in its search for the highest OID set the sound store
// aside as damaged, and a call after the disk recovered salvaged it. Each call that meets one ends
// with 1 and names the file; the store holds what it held and what the calls that ended well added.
TEST_F(FailingDisk, AReadOfTheStoreThatFailsAnywhereEndsTheCallWithItsFile) {
    const fs::path calendar = base_ / "items.ics", one = base_ / "one.ics";
    {
        std::ofstream out(calendar);
        out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
        for (int i = 0; i < 20; ++i)
            out << "BEGIN:VTODO\r\nUID:t" << i << "\r\nSUMMARY:Task " << i << "\r\nCATEGORIES:Home\r\nEND:VTODO\r\n"
                << "BEGIN:VEVENT\r\nUID:e" << i << "\r\nSUMMARY:Event " << i << "\r\nDTSTART:202605" << 10 + i
                << "T090000\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\nEND:VEVENT\r\n";
        out << "END:VCALENDAR\r\n";
        std::ofstream(one) << "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:Imported\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    }
    ASSERT_EQ(testsupport::RunDevicectl(device_, {"pim", "import", calendar.string()}).status, 0);
    FailEachRead("pim.vol", {"pim", "list", "tasks"});
    FailEachRead("pim.vol", {"pim", "add", "task", "--subject", "Added"});
    FailEachRead("pim.vol", {"pim", "import", one.string()});
    const auto tasks = testsupport::RunDevicectl(device_, {"pim", "list", "tasks"});
    EXPECT_EQ(tasks.status, 0) << tasks.out;
    EXPECT_EQ(std::count(tasks.out.begin(), tasks.out.end(), '\n'), 22) << tasks.out;
    // The log is read while an add writes it too: each frame's sums follow from the frame before.
    FailEachRead("pim.vol-wal", {"pim", "add", "task", "--subject", "Added"});
}

// A read of the log that failed once a change was saved, as the call's close tidied the log into the
// store, ended the call with 1 as a change that failed, though the store held it: an add made again
// held the item twice. Each change whose read fails there ends with 0, says it was saved and why the
// log was not tidied, and the store lists the change once; a read that failed before saves nothing.
TEST_F(FailingDisk, AReadOfTheLogThatFailsOnceTheChangeIsSavedSaysItWasSaved) {
    const fs::path one = base_ / "one.ics";
    std::ofstream(one) << "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:Imported\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    std::string oids[2];
    for (int i = 0; i < 2; ++i) {
        const auto added = testsupport::RunDevicectlApart(device_, {"pim", "add", "task", "--subject", i ? "Second" : "First"});
        ASSERT_EQ(added.status, 0) << added.out;
        oids[i] = added.printed.substr(0, added.printed.find('\n'));
    }
    const std::vector<std::string> changes[] = {
        {"pim", "add", "task", "--subject", "Added"},
        {"pim", "set", oids[0], "--subject", "Renamed"},
        {"pim", "delete", oids[1]},
        {"pim", "import", one.string()},
    };
    for (const auto& change : changes)
        EXPECT_GT(FailEachRead("pim.vol-wal", change, {"pim", "list", "tasks"}), 0)
            << change[1] << ": no read failed once the change was saved";
    const auto tasks = testsupport::RunDevicectl(device_, {"pim", "list", "tasks"});
    EXPECT_EQ(tasks.status, 0) << tasks.out;
    EXPECT_EQ(std::count(tasks.out.begin(), tasks.out.end(), '\n'), 3) << tasks.out;
    for (const char* subject : {"Renamed", "Added", "Imported"}) EXPECT_NE(tasks.out.find(subject), std::string::npos) << tasks.out;
}

// A commit that leaves the log long tidies it into the store at once, as SQLite's own checkpoint after
// a commit does: a read of the log that failed there ended an import with 1 though the store held
// every item. It ends with 0, says the change was saved, and each item is listed once.
TEST_F(FailingDisk, AReadThatFailsAsALongLogIsTidiedAfterItsCommitSaysTheChangeWasSaved) {
    const fs::path calendar = base_ / "long.ics";
    {
        // About 4 MB of notes: more pages than a commit leaves in the log untidied.
        std::ofstream out(calendar);
        out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
        for (int i = 0; i < 42; ++i)
            out << "BEGIN:VTODO\r\nUID:" << i << "\r\nSUMMARY:Long " << i << "\r\nDESCRIPTION:" << std::string(100000, 'n')
                << "\r\nEND:VTODO\r\n";
        out << "END:VCALENDAR\r\n";
    }
    ASSERT_EQ(testsupport::RunDevicectl(device_, {"pim", "add", "task", "--subject", "Kept"}).status, 0);
    // The import on two copies of the device: its reads of the log counted on one, the last of them
    // failing on the other (the close finds the log tidied and reads none).
    for (const char* copy : {"counted", "failing"})
        fs::copy(base_ / "source" / "device", base_ / "source" / copy, fs::copy_options::recursive);
    const std::vector<std::string> import = {"pim", "import", calendar.string()};
    testsupport::DevicectlRun counted;
    WhileFailing("/counted/pim.vol-wal count",
                 [&] { counted = testsupport::RunDevicectl(base_ / "mount" / "counted", import); });
    ASSERT_EQ(counted.status, 0) << counted.out;
    int reads = 0;
    std::ifstream(base_ / "source" / ".reads") >> reads;
    ASSERT_GE(reads, 1000) << "the commit left the log short";
    const fs::path failing = base_ / "mount" / "failing";
    testsupport::DevicectlRun run;
    ASSERT_TRUE(WhileFailing("/failing/pim.vol-wal #" + std::to_string(reads),
                             [&] { run = testsupport::RunDevicectlApart(failing, import); }));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.printed, "imported 42 items\n") << run.out;
    EXPECT_NE(run.out.find("the change was saved, but tidying the PIM store's log failed: cannot read " +
                           (failing / "pim.vol-wal").string() + ": input/output error"),
              std::string::npos)
        << run.out;
    const auto tasks = testsupport::RunDevicectl(failing, {"pim", "list", "tasks"});
    EXPECT_EQ(tasks.status, 0) << tasks.out;
    EXPECT_EQ(std::count(tasks.out.begin(), tasks.out.end(), '\n'), 43) << tasks.out;
}

// The same for the registry: a listing short with 0, a change made after a read that failed.
TEST_F(FailingDisk, AReadOfTheRegistryThatFailsAnywhereEndsTheCallWithItsFile) {
    for (const char* name : {"V", "W"})
        ASSERT_EQ(testsupport::RunDevicectl(device_, {"reg", "set", "HKCU\\Software\\A", name, "dword", "1"}).status, 0);
    FailEachRead("registry.db", {"reg", "list", "HKCU\\Software\\A"});
    FailEachRead("registry.db", {"reg", "set", "HKCU\\Software\\A", "X", "dword", "2"});
    EXPECT_EQ(testsupport::RunDevicectl(device_, {"reg", "list", "HKCU\\Software\\A"}).out,
              "V\tdword\t1\nW\tdword\t1\nX\tdword\t2\n");
}

using testsupport::CopyWithoutPageChecks;

// A store made before its pages carried checksums is rewritten with them by the first call that has it
// alone: every read of that rewriting, of the store or of the copy it reads back, that fails ends the
// call as any other read does, and the store is left as it was until a call rewrites it whole.
TEST_F(FailingDisk, AReadThatFailsWhileAStoreIsRewrittenWithChecksumsEndsTheCall) {
    const fs::path prepared = base_ / "prepared", plain = base_ / "plain.vol";
    fs::create_directories(prepared);
    for (const char* subject : {"First", "Second", "Third"})
        ASSERT_EQ(testsupport::RunDevicectl(prepared, {"pim", "add", "task", "--subject", subject}).status, 0);
    ASSERT_NO_FATAL_FAILURE(CopyWithoutPageChecks(prepared / "pim.vol", plain));
    const fs::path store = base_ / "source" / "device" / "pim.vol";
    for (const char* file : {"pim.vol.checking", "pim.vol"}) {
        SCOPED_TRACE(file);
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(store.string() + suffix);
        fs::copy_file(plain, store, fs::copy_options::overwrite_existing);
        FailEachRead(file, {"pim", "list", "tasks"});
        char header[21] = {};
        std::ifstream(store, std::ios::binary).read(header, sizeof header);
        EXPECT_EQ(header[20], static_cast<char>(platform::kPageCheckBytes)) << "the store was not rewritten with its checksums";
        const auto tasks = testsupport::RunDevicectl(device_, {"pim", "list", "tasks"});
        EXPECT_EQ(tasks.status, 0) << tasks.out;
        EXPECT_EQ(std::count(tasks.out.begin(), tasks.out.end(), '\n'), 3) << tasks.out;
    }
}

// Opens a database with SQLite alone and holds it open: the changes other processes make meanwhile
// stay in its log, as a process killed while it ran leaves them.
class HeldOpen {
public:
    explicit HeldOpen(const fs::path& database) {
        sqlite3_open(database.c_str(), &db_);
        sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    ~HeldOpen() { sqlite3_close(db_); }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// A listing after an unclean end reads the store's log (SQLite's own pass over its frames): a read of
// it that failed there was said as a device folder that cannot be opened, where an add named the log.
// Each such read names the log, prints nothing, and leaves the store and its log as they were.
TEST_F(FailingDisk, AReadOfTheLogThatFailsAfterAnUncleanEndNamesTheLog) {
    const fs::path prepared = base_ / "prepared";
    fs::create_directories(prepared);
    ASSERT_EQ(testsupport::RunDevicectl(prepared, {"pim", "add", "task", "--subject", "Kept"}).status, 0);
    {
        const HeldOpen store(prepared / "pim.vol");
        for (int i = 0; i < 8; ++i)
            ASSERT_EQ(testsupport::RunDevicectl(prepared, {"pim", "add", "task", "--subject", "Logged " + std::to_string(i)})
                          .status,
                      0);
        for (const char* file : {"pim.vol", "pim.vol-wal"})
            fs::copy_file(prepared / file, base_ / "source" / "device" / file, fs::copy_options::overwrite_existing);
    }
    ASSERT_GT(fs::file_size(device_ / "pim.vol-wal"), 0u);
    FailEachRead("pim.vol-wal", {"pim", "list", "tasks"});
    const auto tasks = testsupport::RunDevicectl(device_, {"pim", "list", "tasks"});
    EXPECT_EQ(tasks.status, 0) << tasks.out;
    EXPECT_EQ(std::count(tasks.out.begin(), tasks.out.end(), '\n'), 9) << tasks.out;
}

// The subjects of the items a store holds, its log's included, one a line in the order of their OIDs:
// read by SQLite in this process, which spares each of many checks a listing's own process.
std::string StoredSubjects(const fs::path& store) {
    sqlite3* db = nullptr;
    std::string subjects;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const std::string sql = "SELECT value FROM props WHERE propid = " + std::to_string(PIMPR_SUBJECT) + " ORDER BY oid";
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += std::string(values[0] ? values[0] : "") + "\n";
                return 0;
            },
            &subjects, nullptr);
    }
    sqlite3_close(db);
    return subjects;
}

// A device the program starts on, with changes in the logs of its store and settings as well (as a
// process killed while it ran leaves them), so that every file is read at the start; copies of it are
// made in the folder the failing file system shows.
class FailingDiskAtTheStart : public FailingDisk, public ::testing::WithParamInterface<const char*> {
protected:
    // Made once for the tests of the suite, on the plain disk.
    static void SetUpTestSuite() {
        const fs::path prepared = Start().string() + "-prepared";
        fs::remove_all(Start());
        fs::remove_all(prepared);
        fs::create_directories(prepared);
        ASSERT_EQ(testsupport::RunDevicectl(prepared, {"pim", "add", "task", "--subject", "Kept"}).status, 0);
        const std::string settings = "HKCU\\Software\\Hollyfen\\Quorvia\\Settings";
        ASSERT_EQ(testsupport::RunDevicectl(prepared, {"reg", "set", settings, "STARTON30", "dword", "1"}).status, 0);
        {
            const HeldOpen store(prepared / "pim.vol"), registry(prepared / "registry.db");
            ASSERT_EQ(testsupport::RunDevicectl(prepared, {"pim", "add", "task", "--subject", "Logged"}).status, 0);
            // Started in the last view, the program saves which one it was as it ends.
            ASSERT_EQ(testsupport::RunDevicectl(prepared, {"reg", "set", settings, "STARTON30", "dword", "0"}).status, 0);
            fs::copy(prepared, Start(), fs::copy_options::recursive);
        }
        fs::remove_all(prepared);
    }
    static void TearDownTestSuite() { fs::remove_all(Start()); }

    // A copy of the device as it was prepared, under the failing file system: the folder the program
    // is given.
    fs::path CopyOfStart(const std::string& name) const {
        fs::copy(Start(), base_ / "source" / name, fs::copy_options::recursive);
        return base_ / "mount" / name;
    }

    static fs::path Start() {
        return fs::path(QV_TEST_OUTPUT_DIR) / ("failing-disk-start-" + std::to_string(::getpid()));
    }
    static constexpr char kStored[] = "Kept\nLogged\n";
};

// Some of the program's first reads of the store set it aside as damaged or went on as if they had
// read, a read of the store or settings while its window was made went on with a box that the script
// closed and ended it with 0, and a read was said twice. Each read of the start, failing in turn
// (and every later read of the same bytes, as a spot of the disk gone bad fails), ends the program
// with 1, is said once with its file, sets nothing aside and loses nothing.
TEST_P(FailingDiskAtTheStart, EachReadThatFailsEndsTheProgramWith1AndNamesTheFile) {
    const std::string file = GetParam();
    const fs::path script = base_ / "quit.script";
    std::ofstream(script) << "quit\n";
    // The reads of the file at a start, counted once.
    const fs::path counted = CopyOfStart("counted");
    ProgramRun whole;
    WhileFailing("/counted/" + file + " count", [&] { whole = RunProgram(counted, script, base_ / "counted.log"); });
    ASSERT_EQ(whole.status, 0) << whole.said;
    ASSERT_EQ(StoredSubjects(base_ / "source" / "counted" / "pim.vol"), kStored);
    int reads = 0;
    std::ifstream(base_ / "source" / ".reads") >> reads;
    ASSERT_GT(reads, 0);

    // Then a start for each, run side by side.
    struct Case {
        bool failed = false;
        ProgramRun run;
        std::string leftovers, stored;
    };
    std::vector<Case> cases(static_cast<std::size_t>(reads));
    const auto name = [&](std::size_t i) { return "s" + std::to_string(i + 1); };
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next++) < cases.size();) {
            Case& c = cases[i];
            const fs::path device = CopyOfStart(name(i)), source = base_ / "source" / name(i);
            c.failed = WhileFailing("/" + name(i) + "/" + file + " #" + std::to_string(i + 1) + "+",
                                    [&] { c.run = RunProgram(device, script, base_ / (name(i) + ".log")); });
            c.leftovers = SalvageLeftovers(source);
            c.stored = StoredSubjects(source / "pim.vol");
            fs::remove_all(source);
        }
    };
    // More starts than cores: each waits out its cover screen.
    std::vector<std::thread> workers(std::clamp(std::thread::hardware_concurrency() * 3 / 2, 2u, 12u));
    for (std::thread& worker : workers) worker = std::thread(work);
    for (std::thread& worker : workers) worker.join();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("read " + std::to_string(i + 1) + " of " + file + " failing");
        // A start whose read came later (the reads of two threads in another order) ends well.
        EXPECT_EQ(c.run.status, c.failed ? 1 : 0) << c.run.said;
        if (c.failed) {
            const std::string words = "cannot read " + (base_ / "mount" / name(i) / file).string() + ": input/output error";
            const auto said = c.run.said.find(words);
            EXPECT_NE(said, std::string::npos) << c.run.said;
            EXPECT_EQ(c.run.said.find("cannot read", said + 1), std::string::npos) << "said once\n" << c.run.said;
        }
        EXPECT_EQ(c.run.said.find("damaged"), std::string::npos) << c.run.said;
        EXPECT_EQ(c.leftovers, "");
        EXPECT_EQ(c.stored, kStored);
    }
}

INSTANTIATE_TEST_SUITE_P(EachFile, FailingDiskAtTheStart,
                         ::testing::Values("pim.vol", "pim.vol-wal", "pim.vol-shm", "registry.db"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

// Reads of the program that failed on its way out: a script's `quit` that closed the box saying it
// ended the program with 0, and a read of the settings failing as they were saved at the end ended it
// with 0. Each ends it with 1, names the file and sets nothing aside.
TEST_F(FailingDiskAtTheStart, TheProgramEndsWith1OnAReadThatFailsOnItsWayOut) {
    const fs::path script = base_ / "quit.script", log = base_ / "program.log", ready = base_ / "ready.png";
    const fs::path go = base_ / "go";
    const fs::path device = CopyOfStart("way-out");
    // The settings failing to read once the program runs, as it saves them on its way out.
    std::ofstream(script) << "settle\nshot " << ready.string() << "\nawait " << go.string() << "\nquit\n";
    ProgramRun run;
    std::thread program([&] { run = RunProgram(device, script, log); });
    for (int i = 0; i < 1800 && !fs::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Changed by another program, the settings are read again when next used: from the log, which
    // holds every page the program wrote while it ran.
    const auto changed = testsupport::RunDevicectl(device, {"reg", "set", "HKCU\\Software\\Other", "X", "dword", "1"});
    WhileFailing("registry.db-wal #1", [&] {
        std::ofstream{go};
        program.join();
    });
    EXPECT_EQ(changed.status, 0) << changed.out;
    EXPECT_EQ(run.status, 1) << run.said;
    EXPECT_NE(run.said.find("cannot read " + device.string() + "/registry.db-wal: input/output error."),
              std::string::npos)
        << run.said;
    EXPECT_EQ(SalvageLeftovers(device), "");
}

// A salvage whose new file the disk fails to write renamed the damaged file aside and began an
// empty store or registry, said as "could not be read". The damaged file now stays as it was, the
// failing write is said with its file and the error the disk gave (not "no such file" for a file
// that could not be made, nor "input/output error" for a full disk), and a later call on a sound
// disk salvages it.
TEST_F(FailingDisk, ASalvageThatCannotWriteLeavesTheFileAndNamesTheWrite) {
    const fs::path calendar = base_ / "tasks.ics";
    {
        std::ofstream out(calendar);
        out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
        for (int i = 0; i < 300; ++i)
            out << "BEGIN:VTODO\r\nUID:" << i << "\r\nSUMMARY:Task " << i << std::string(60, 't') << "\r\nEND:VTODO\r\n";
        out << "END:VCALENDAR\r\n";
    }
    ASSERT_EQ(testsupport::RunDevicectl(device_, {"pim", "import", calendar.string()}).status, 0);
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(testsupport::RunDevicectl(device_, {"reg", "set", "HKCU\\Software\\Many", "V" + std::to_string(i),
                                                      "sz", std::string(3000, static_cast<char>('a' + i))})
                      .status,
                  0);
    const std::string dev = device_.string() + "/";
    // A page of the tasks' rows, and one of the values.
    const struct {
        const char* file;
        const char* table;
        std::vector<std::string> call;
        int status;            // of the call that cannot salvage
        std::ptrdiff_t lines;  // listed once it is salvaged
    } files[] = {
        {"pim.vol", "items", {"pim", "list", "tasks"}, 1, 250},
        {"registry.db", "vals", {"reg", "list", "HKCU\\Software\\Many"}, 1, 6},
    };
    // The new file, or the copy of the damaged one it is read from, cannot be made or written (EIO), or
    // the disk is full under it.
    const struct {
        const char* how;
        std::function<std::string(const std::string& file)> said;
    } disks[] = {
        {".salvaged", [&](const std::string& file) { return "cannot write " + dev + file + ".salvaged: input/output error"; }},
        {".salvaged.source",
         [&](const std::string& file) { return "cannot write " + dev + file + ".salvaged.source: input/output error"; }},
        {".salvaged full", [&](const std::string&) { return "the disk of the device folder " + device_.string() + " is full"; }},
    };
    const auto bytesOf = [&](const char* file) {
        std::ifstream in(device_ / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string sound[] = {bytesOf(files[0].file), bytesOf(files[1].file)};
    for (std::size_t round = 0; round < std::size(disks) * std::size(files); ++round) {
        const auto& disk = disks[round / std::size(files)];
        const std::size_t f = round % std::size(files);
        const auto& c = files[f];
        SCOPED_TRACE(std::string(c.file) + disk.how);
        std::string damaged = sound[f];
        const std::size_t page = testsupport::MiddleLeafOf(damaged, c.table);
        ASSERT_GT(page, 1u);
        damaged.replace((page - 1) * 4096, 4096, std::string(4096, '\0'));
        std::ofstream(device_ / c.file, std::ios::binary | std::ios::trunc) << damaged;
        testsupport::DevicectlRun failed;
        WhileFailing(std::string(c.file) + disk.how, [&] { failed = testsupport::RunDevicectl(device_, c.call); });
        EXPECT_EQ(failed.status, c.status) << failed.out;
        EXPECT_NE(failed.out.find(disk.said(c.file)), std::string::npos) << failed.out;
        EXPECT_EQ(failed.out.find("no such file"), std::string::npos) << failed.out;
        EXPECT_EQ(failed.out.find("could not be read"), std::string::npos) << failed.out;
        std::ifstream after(device_ / c.file, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), damaged) << "left as it was";
        const auto salvaged = testsupport::RunDevicectl(device_, c.call);
        EXPECT_NE(salvaged.out.find(c.file + std::string(".damaged-")), std::string::npos) << salvaged.out;
        const auto listed = testsupport::RunDevicectl(device_, c.call);
        EXPECT_GE(std::count(listed.out.begin(), listed.out.end(), '\n'), c.lines) << listed.out;
    }
}

// A store found damaged (by another process, which marks it for the next sole user) whose file the
// disk then failed to give was salvaged from what the failing reads gave: nothing, so it was moved
// aside as unreadable and an empty store begun. A read that fails is said as such and moves nothing;
// once the disk reads again, the salvage keeps the items.
TEST_F(FailingDisk, AStoreTheDiskFailsToGiveIsNotSalvagedFromTheFailingReads) {
    const fs::path calendar = base_ / "tasks.ics";
    {
        std::ofstream out(calendar);
        out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
        for (int i = 0; i < 100; ++i)
            out << "BEGIN:VTODO\r\nUID:" << i << "\r\nSUMMARY:Task " << i << "\r\nEND:VTODO\r\n";
        out << "END:VCALENDAR\r\n";
    }
    ASSERT_EQ(testsupport::RunDevicectl(device_, {"pim", "import", calendar.string()}).status, 0);
    fs::create_directories(device_ / "run");
    std::ofstream(device_ / "run" / "pim.vol.damaged").flush();
    testsupport::DevicectlRun failed;
    WhileFailing("pim.vol", [&] { failed = testsupport::RunDevicectl(device_, {"pim", "list", "tasks"}); });
    EXPECT_EQ(failed.status, 1) << failed.out;
    EXPECT_NE(failed.out.find("cannot read " + device_.string() + "/pim.vol: input/output error"), std::string::npos)
        << failed.out;
    EXPECT_EQ(failed.out.find("could not be read"), std::string::npos) << failed.out;
    const auto listed = testsupport::RunDevicectl(device_, {"pim", "list", "tasks"});
    EXPECT_EQ(listed.status, 0) << listed.out;
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 100 + 1) << listed.out;  // and the notice
}

// A damaged store salvaged by a call whose read of it failed once on the way: the salvage went on
// with what the failing read gave and swapped in a store of a fraction of the items, said as if that
// were all that could be copied. Each read of the call failing in turn, the salvage stops there: the
// call ends with 1 naming the file, the damaged store is left as it was with nothing set aside, or
// (a read of the new store, once made) it says what a sound disk's salvage says; never fewer items.
TEST_F(FailingDisk, ASalvageWhoseReadFailsLeavesTheStoreAsItWas) {
    const fs::path calendar = base_ / "tasks.ics";
    {
        std::ofstream out(calendar);
        out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
        for (int i = 0; i < 400; ++i)
            out << "BEGIN:VTODO\r\nUID:" << i << "\r\nSUMMARY:Task " << i << std::string(60, 't') << "\r\nEND:VTODO\r\n";
        out << "END:VCALENDAR\r\n";
    }
    ASSERT_EQ(testsupport::RunDevicectl(device_, {"pim", "import", calendar.string()}).status, 0);
    const fs::path source = base_ / "source";
    std::string damaged;
    {
        std::ifstream in(source / "device" / "pim.vol", std::ios::binary);
        damaged.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t page = testsupport::MiddleLeafOf(damaged, "items");
    ASSERT_GT(page, 1u);
    damaged.replace((page - 1) * 4096, 4096, std::string(4096, '\0'));
    const auto lay = [&](const std::string& name) {
        fs::create_directories(source / name);
        std::ofstream(source / name / "pim.vol", std::ios::binary | std::ios::trunc) << damaged;
        return base_ / "mount" / name;
    };
    // What a sound disk's salvage says, and the tasks it keeps.
    const fs::path sound = lay("sound");
    const auto salvaged = testsupport::RunDevicectl(sound, {"pim", "list", "tasks"});
    const std::size_t said = salvaged.out.find(" items were copied into a new one");
    ASSERT_NE(said, std::string::npos) << salvaged.out;
    const std::string copied = salvaged.out.substr(salvaged.out.rfind(' ', said - 1) + 1, said - salvaged.out.rfind(' ', said - 1) - 1);
    const std::string kept = testsupport::RunDevicectl(sound, {"pim", "list", "tasks"}).out;
    ASSERT_GT(std::count(kept.begin(), kept.end(), '\n'), 300) << kept;
    int stopped = 0;
    for (int n = 1; n < 400; ++n) {
        SCOPED_TRACE("read " + std::to_string(n) + " of pim.vol");
        const std::string name = "read" + std::to_string(n);
        const fs::path device = lay(name);
        testsupport::DevicectlRun run;
        if (!WhileFailing("/" + name + "/pim.vol #" + std::to_string(n),
                          [&] { run = testsupport::RunDevicectl(device, {"pim", "list", "tasks"}); }))
            break;
        if (run.out.find("items were copied") == std::string::npos) {
            ++stopped;
            EXPECT_EQ(run.status, 1) << run.out;
            EXPECT_NE(run.out.find("cannot read " + (device / "pim.vol").string() + ": input/output error"),
                      std::string::npos)
                << run.out;
            std::ifstream in(source / name / "pim.vol", std::ios::binary);
            EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == damaged) << "the store was changed";
            // Nothing set aside or made beside it; the mark that has the next call salvage it may stay.
            for (const auto& entry : fs::directory_iterator(source / name)) {
                const std::string file = entry.path().filename().string();
                EXPECT_TRUE(file.find("damaged") == std::string::npos && file.find("salvage") == std::string::npos) << file;
            }
        } else {
            EXPECT_NE(run.out.find(" " + copied + " items were copied into a new one"), std::string::npos)
                << "a sound disk's salvage copies " << copied << "\n" << run.out;
        }
        fs::remove_all(source / name);
    }
    EXPECT_GT(stopped, 0) << "no read failed before the salvage was done";
}

// SQLite gives a page the disk fails to read as a damaged one: a read that failed while the program
// ran marked the store damaged, said it so, and the program went on with what it could not read (the
// next start, on a sound disk, set the whole store aside). It is said as the failing read it is, the
// program ends with 1 as at its start, and the store is left as it was, unmarked.
TEST_F(FailingDisk, AReadThatFailsWhileTheProgramRunsEndsItAsAtItsStart) {
    ASSERT_EQ(testsupport::RunDevicectl(device_, {"pim", "add", "task", "--subject", "Long one", "--body",
                                                  std::string(20000, 'n'), "--due", "2026-12-14"})
                  .status,
              0);
    ASSERT_EQ(testsupport::RunDevicectl(device_, {"reg", "set", "HKCU\\Software\\Hollyfen\\Quorvia\\Settings",
                                                  "STARTON30", "dword", "4"})
                  .status,
              0);
    // The task chosen on the list, then (once another program changed the store, so that the program
    // reads its pages anew) opened and edited.
    const fs::path ready = base_ / "ready.png", go = base_ / "go";
    const fs::path script = base_ / "edit.script";
    std::ofstream(script) << "settle\ntap 60 117\nsettle\nshot " << ready.string() << "\nawait " << go.string()
                          << "\nkey ENTER\nsettle\nkey SOFT1\nsettle\n";
    const fs::path log = base_ / "program.log";
    ProgramRun run;
    std::thread program([&] { run = RunProgram(device_, script, log, "QUORVIA_BOX_ANSWERS=ok "); });
    for (int i = 0; i < 1800 && !fs::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const bool started = fs::exists(ready);
    const auto added = testsupport::RunDevicectl(device_, {"pim", "add", "task", "--subject", "Fix the roof"});
    const fs::path stored = base_ / "source" / "device";
    const auto bytes = [&](const char* name) {
        std::ifstream in(stored / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    std::string before;
    WhileFailing("pim.vol", [&] {
        before = bytes("pim.vol") + "|" + bytes("pim.vol-wal");
        std::ofstream{go};
        program.join();
    });
    ASSERT_TRUE(started);
    ASSERT_EQ(added.status, 0) << added.out;
    const std::string& said = run.said;
    EXPECT_EQ(run.status, 1) << said;
    const std::string words = "The program cannot go on: cannot read " + device_.string() + "/pim.vol: input/output error.";
    const auto first = said.find(words);
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(words, first + 1), std::string::npos) << "said once\n" << said;
    EXPECT_EQ(said.find("damaged"), std::string::npos) << said;
    for (const auto& entry : fs::recursive_directory_iterator(stored)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
        EXPECT_EQ(name.find("salvaged"), std::string::npos) << name;
    }
    EXPECT_TRUE(bytes("pim.vol") + "|" + bytes("pim.vol-wal") == before) << "the store is left as it was";
}

// A read of the store's log that failed as the program's close tidied the log into the store, after
// an appointment was saved, ended the program with 1, "cannot go on", as if the change were in doubt.
// It ends as it would (0 after `quit`) and says that every change was saved, and the store lists the
// appointment once.
TEST_F(FailingDisk, AReadOfTheLogThatFailsAsTheProgramClosesLosesNothing) {
    ASSERT_EQ(testsupport::RunDevicectl(device_, {"reg", "set", "HKCU\\Software\\Hollyfen\\Quorvia\\Settings",
                                                  "STARTON30", "dword", "1"})
                  .status,
              0);
    const fs::path script = base_ / "save.script", saved = base_ / "saved.png", go = base_ / "go";
    std::ofstream(script) << "settle\nkey SOFT2\nkey DOWN\nkey ENTER\nkey ENTER\ntext team lunch\nkey SOFT1\nkey SOFT1\n"
                          << "shot " << saved.string() << "\nawait " << go.string() << "\nquit\n";
    ProgramRun run;
    std::thread program([&] { run = RunProgram(device_, script, base_ / "program.log"); });
    for (int i = 0; i < 1800 && !fs::exists(saved); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Nothing reads the log while the program waits: its next read is the close's.
    const bool failed = WhileFailing("pim.vol-wal #1", [&] {
        std::ofstream{go};
        program.join();
    });
    ASSERT_TRUE(fs::exists(saved)) << run.said;
    EXPECT_TRUE(failed) << "the close read no log";
    EXPECT_EQ(run.status, 0) << run.said;
    EXPECT_NE(run.said.find("every change was saved, but tidying the log of changes failed: cannot read " +
                            (device_ / "pim.vol-wal").string() + ": input/output error"),
              std::string::npos)
        << run.said;
    EXPECT_EQ(run.said.find("cannot go on"), std::string::npos) << run.said;
    // The editor starts the subject with a capital.
    const auto listed = testsupport::RunDevicectl(device_, {"pim", "list", "appointments"});
    EXPECT_EQ(listed.status, 0) << listed.out;
    std::ptrdiff_t lunches = 0;
    for (std::size_t at = 0; (at = listed.out.find("\tTeam lunch\t", at)) != std::string::npos; ++at) ++lunches;
    EXPECT_EQ(lunches, 1) << listed.out;
}

// A read of the registry that the disk fails while another process has it open was taken for damage:
// the registry was marked, and the next sole user set the sound file aside. It is said as the failing
// read it is, nothing is marked or moved, and every setting reads once the disk does.
TEST_F(FailingDisk, ARegistryReadTheDiskFailsNeverMarksItDamaged) {
    const std::string key = "HKCU\\Software\\Hollyfen\\Quorvia\\Settings";
    // This process holds the registry open, as the program does: a tool is then not its sole user.
    const fs::path before = platform::DeviceRoot();
    platform::SetDeviceRoot(device_);
    platform::testing::ReopenRegistry();
    HKEY held = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Hollyfen\\Quorvia\\Settings", 0, nullptr, 0, 0,
                              nullptr, &held, nullptr),
              ERROR_SUCCESS);
    DWORD value = 0, size = sizeof value;
    for (DWORD i = 0; i < 200; ++i) {
        const std::u16string name = u"V" + platform::FromUtf8(std::to_string(i));
        ASSERT_EQ(RegSetValueExW(held, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i), sizeof i),
                  ERROR_SUCCESS);
    }
    // The values folded into the file itself, whose pages the disk is to fail.
    RegCloseKey(held);
    platform::testing::ReopenRegistry();
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Hollyfen\\Quorvia\\Settings", 0, 0, &held),
              ERROR_SUCCESS);
    ASSERT_EQ(RegQueryValueExW(held, u"V7", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
    // Another program's change, so that the held connection reads the pages anew.
    ASSERT_EQ(testsupport::RunDevicectl(device_, {"reg", "set", key, "V7", "dword", "77"}).status, 0);
    testsupport::DevicectlRun listed;
    LONG read = ERROR_SUCCESS;
    std::string said;
    WhileFailing("registry.db", [&] {
        listed = testsupport::RunDevicectl(device_, {"reg", "list", key});
        size = sizeof value;
        testing::internal::CaptureStderr();
        read = RegQueryValueExW(held, u"V150", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
        said = testing::internal::GetCapturedStderr();
    });
    EXPECT_NE(read, ERROR_SUCCESS);
    EXPECT_NE(read, ERROR_BADDB);
    EXPECT_EQ(said.find("damaged"), std::string::npos) << said;
    RegCloseKey(held);
    platform::testing::ReopenRegistry();
    platform::SetDeviceRoot(before);
    EXPECT_EQ(listed.status, 1) << listed.out;
    EXPECT_NE(listed.out.find("cannot read " + device_.string() + "/registry.db: input/output error"),
              std::string::npos)
        << listed.out;
    EXPECT_EQ(listed.out.find("damaged"), std::string::npos) << listed.out;
    EXPECT_FALSE(fs::exists(device_ / "run" / "registry.db.damaged"));
    const auto again = testsupport::RunDevicectl(device_, {"reg", "list", key});
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(again.out.find("damaged"), std::string::npos) << again.out;
    EXPECT_EQ(std::count(again.out.begin(), again.out.end(), '\n'), 200) << again.out;
    for (const auto& entry : fs::directory_iterator(device_))
        EXPECT_EQ(entry.path().filename().string().find("registry.db.damaged"), std::string::npos) << entry.path();
}

#endif

}  // namespace
