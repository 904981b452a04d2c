// A device whose databases cannot be read as files (a pipe, a folder or a looping link in their
// place, a header SQLite does not take, a device folder its user may not read): devicectl and the
// program's start end with 1 at once and say why, never an empty store or a hang. And a registry
// call that meets damage answers from the registry salvaged from it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/shared_database.h"
#include "platform/registry.h"
#include "platform/testing.h"
#include "platform/testing_registry.h"
#include "platform/text.h"
#include "tests/support/database_pages.h"
#include "tests/support/devicectl_run.h"
#include "tests/support/file_bytes.h"

namespace {

using testsupport::ShellQuote;

using testsupport::ReadAll;

struct Ran {
    int code = -1;  // -1: it did not end by itself in time
    std::string out;
    std::string err;
};

class StoreFiles : public ::testing::Test {
protected:
    // A command on the device folder, killed when it has not ended after `seconds`.
    Ran RunCommand(const std::string& command, int seconds = 30) {
        const auto out = device.Root() / "out.txt";
        const auto err = device.Root() / "err.txt";
        const int status = std::system(("QUORVIA_DEVICE=" + ShellQuote(folder.string()) +
                                        " QUORVIA_HEADLESS=1 ASAN_OPTIONS=detect_leaks=0 timeout " +
                                        std::to_string(seconds) + " " + wrapper + command + " >" + ShellQuote(out.string()) +
                                        " 2>" + ShellQuote(err.string()))
                                           .c_str());
        Ran r;
        r.code = WIFEXITED(status) && WEXITSTATUS(status) != 124 ? WEXITSTATUS(status) : -1;
        r.out = ReadAll(out);
        r.err = ReadAll(err);
        return r;
    }
    Ran Devicectl(const std::vector<std::string>& args) {
        std::string command = ShellQuote((std::filesystem::path(QV_TEST_OUTPUT_DIR) / ".." / "tools" / "devicectl").string());
        for (const auto& a : args) command += " " + ShellQuote(a);
        return RunCommand(command);
    }
    // The program started with a script that answers its message box (or another script).
    Ran Program(const std::string& lines = "key ENTER\n") {
        const std::filesystem::path script = device.Root() / "answer.script";
        std::ofstream(script) << lines;
        return RunCommand("env QUORVIA_SCRIPT=" + ShellQuote(script.string()) + " " + ShellQuote(QV_QUORVIA_BINARY), 60);
    }
    // A device folder with a task and a setting, made by devicectl.
    void MakeDevice() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        ASSERT_EQ(Devicectl({"pim", "add", "task", "--subject", "Kept"}).code, 0);
        ASSERT_EQ(Devicectl({"reg", "set", "HKCU\\Software\\A", "V", "dword", "1"}).code, 0);
    }

    platform::testing::TestDevice device;
    const std::filesystem::path folder = device.Root() / "dev";
    std::string wrapper;  // what the commands run under (setpriv)
};

void ReplaceWith(const std::filesystem::path& file, const std::function<void()>& make) {
    std::filesystem::remove(file);
    make();
}

// Each case through devicectl's reading and writing calls and through the program's start.
TEST_F(StoreFiles, WhatIsNoFileIsRefusedAtOnceWithWhy) {
    const std::filesystem::path store = folder / "pim.vol";
    const std::filesystem::path registry = folder / "registry.db";
    const std::vector<std::string> readStore = {"pim", "list", "tasks"};
    const std::vector<std::string> writeStore = {"pim", "add", "task", "--subject", "New"};
    const std::vector<std::string> readRegistry = {"reg", "get", "HKCU\\Software\\A", "V"};
    const std::vector<std::string> writeRegistry = {"reg", "set", "HKCU\\Software\\A", "V", "dword", "2"};
    const struct Case {
        const char* name;
        std::function<void()> make;
        std::vector<std::vector<std::string>> calls;
        std::string said;
    } cases[] = {
        {"a pipe for the store", [&] { ReplaceWith(store, [&] { ::mkfifo(store.c_str(), 0600); }); },
         {readStore, writeStore}, "cannot read " + store.string() + ": it is a pipe, not a file"},
        {"a folder for the store", [&] { ReplaceWith(store, [&] { std::filesystem::create_directory(store); }); },
         {readStore, writeStore}, "cannot read " + store.string() + ": it is a folder, not a file"},
        {"a link to itself for the store",
         [&] { ReplaceWith(store, [&] { std::filesystem::create_symlink("pim.vol", store); }); },
         {readStore, writeStore}, "cannot read " + store.string() + ": too many levels of symbolic links"},
        {"a pipe for the store's log",
         [&] { ReplaceWith(store.string() + "-wal", [&] { ::mkfifo((store.string() + "-wal").c_str(), 0600); }); },
         {readStore, writeStore}, "cannot read " + store.string() + "-wal: it is a pipe, not a file"},
        {"a pipe for the registry", [&] { ReplaceWith(registry, [&] { ::mkfifo(registry.c_str(), 0600); }); },
         {readRegistry, writeRegistry}, "cannot read " + registry.string() + ": it is a pipe, not a file"},
        {"a link to itself for the registry",
         [&] { ReplaceWith(registry, [&] { std::filesystem::create_symlink("registry.db", registry); }); },
         {readRegistry, writeRegistry}, "cannot read " + registry.string() + ": too many levels of symbolic links"},
        // Listed as an empty store, and made wherever it pointed by a change.
        {"a link to nothing for the store",
         [&] { ReplaceWith(store, [&] { std::filesystem::create_symlink("gone.vol", store); }); },
         {readStore, writeStore}, "cannot read " + store.string() + ": it is a link to a file that is not there"},
        {"a link to nothing for the registry",
         [&] { ReplaceWith(registry, [&] { std::filesystem::create_symlink("gone.db", registry); }); },
         {readRegistry, writeRegistry}, "cannot read " + registry.string() + ": it is a link to a file that is not there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(MakeDevice());
        c.make();
        for (const auto& args : c.calls) {
            SCOPED_TRACE(args[0] + " " + args[1]);
            const Ran r = Devicectl(args);
            EXPECT_EQ(r.code, 1) << r.err;
            EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        }
        const Ran started = Program();
        EXPECT_EQ(started.code, 1) << started.err;
        EXPECT_NE(started.err.find("The program cannot start: " + c.said + "."), std::string::npos) << started.err;
        EXPECT_FALSE(std::filesystem::exists(folder / "gone.vol") || std::filesystem::exists(folder / "gone.db"));
    }
}

// The files a salvage kept aside of `file`: its copies, without their logs.
std::size_t KeptAside(const std::filesystem::path& file) {
    std::size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        kept += name.starts_with(file.filename().string() + ".damaged-") && !name.ends_with("-wal") ? 1 : 0;
    }
    return kept;
}

// The bytes of the one file a salvage kept aside of `file`; empty when there is none.
std::string KeptBytes(const std::filesystem::path& file) {
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (const std::string name = entry.path().filename().string();
            name.starts_with(file.filename().string() + ".damaged-") && !name.ends_with("-wal"))
            return ReadAll(entry.path());
    return {};
}

// The files of the processes' windows left in the device's run folder: their sockets and window lists.
std::string WindowFilesLeft(const std::filesystem::path& device) {
    std::string left;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(device / "run", ec))
        if (const std::string name = entry.path().filename().string(); name.ends_with(".sock") || name.ends_with(".windows"))
            left += name + " ";
    return left;
}

void ExecOn(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store or registry of a newer version of the program (a user going back one) was taken for damage
// and copied at every call, the copy keeping the version (a listing empty with 0, an add failing with
// a number, the registry answering 1009, the program starting on an empty month or its defaults). It
// is refused as it is, never copied or changed, by every call and by the program's start, also when
// a script's `quit` closes the box that says so.
TEST_F(StoreFiles, ADatabaseOfANewerVersionIsRefusedAsItIs) {
    const std::filesystem::path calendar = device.Root() / "one.ics";
    std::ofstream(calendar) << "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:Imported\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    const struct Case {
        const char* file;
        const char* newer;
        std::vector<std::vector<std::string>> calls;
        std::string said;
    } cases[] = {
        {"pim.vol", "PRAGMA user_version = 6",
         {{"pim", "list", "tasks"}, {"pim", "add", "task", "--subject", "New"}, {"pim", "import", calendar.string()}},
         " was written by a newer version of Quorvia (store version 6; this one reads up to 5)"},
        {"registry.db", "PRAGMA user_version = 2",
         {{"reg", "list", "HKCU\\Software\\A"}, {"reg", "set", "HKCU\\Software\\A", "W", "dword", "2"}},
         " was written by a newer version of Quorvia (registry version 2; this one reads up to 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_NO_FATAL_FAILURE(MakeDevice());
        const std::filesystem::path file = folder / c.file;
        ASSERT_NO_FATAL_FAILURE(ExecOn(file, c.newer));
        const std::string bytes = ReadAll(file);
        const std::string said = file.string() + c.said;
        for (int round = 0; round < 2; ++round) {
            for (const auto& args : c.calls) {
                SCOPED_TRACE(args[0] + " " + args[1]);
                const Ran r = Devicectl(args);
                EXPECT_EQ(r.code, 1) << r.err;
                EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
            }
        }
        const Ran started = Program("quit\n");
        EXPECT_EQ(started.code, 1) << started.err;
        EXPECT_NE(started.err.find("The program cannot start: " + said + "."), std::string::npos) << started.err;
        EXPECT_EQ(WindowFilesLeft(folder), "") << "a refused start leaves nothing of its windows";
        EXPECT_TRUE(ReadAll(file) == bytes) << "left as it was";
        EXPECT_EQ(KeptAside(file), 0u);
    }
}

// The header's user version (bytes 60-63) garbled to one no version of the program writes with page 1
// failing its checksum: its top bit set (a negative number), which was salvaged at every call into a
// store keeping the same version (a listing empty with 0, an add failing with a number, the program
// starting on an empty month, a copy aside each time); and one bit garbled upward or a version set by
// SQLite alone, which left the registry damaged for good ("the registry answers 1009" at every call,
// the program starting on its defaults). Each is damage, salvaged once into a file of the program's
// own version, the damaged file kept byte for byte, whichever call meets it first; every later call
// and start reads the new file whole.
TEST_F(StoreFiles, AUserVersionNoVersionWritesIsSalvagedOnce) {
    const std::filesystem::path calendar = device.Root() / "one.ics";
    std::ofstream(calendar) << "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:Imported\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    const std::vector<std::vector<std::string>> storeCalls = {
        {"pim", "list", "tasks"}, {"pim", "add", "task", "--subject", "New"}, {"pim", "import", calendar.string()}};
    const std::vector<std::vector<std::string>> registryCalls = {
        {"reg", "list", "HKCU\\Software\\A"}, {"reg", "set", "HKCU\\Software\\A", "W", "dword", "2"}};
    const struct Case {
        const char* file;
        std::vector<std::vector<std::string>> calls;
        std::int64_t version;  // the program's own
    } cases[] = {{"pim.vol", storeCalls, 5}, {"registry.db", registryCalls, 1}};
    const auto bytesSet = [](std::string& bytes, std::uint32_t version) {
        for (int i = 0; i < 4; ++i) bytes[60 + static_cast<std::size_t>(i)] = static_cast<char>(version >> (24 - 8 * i));
    };
    const struct Garble {
        const char* what;
        std::function<void(const std::filesystem::path&, std::string&)> garble;
        bool everyCallFirst;  // else a start first, then each call
    } garbles[] = {
        {"its top bit", [](const std::filesystem::path&, std::string& bytes) { bytes[60] = static_cast<char>(bytes[60] ^ 0x80); },
         true},
        {"bit 1 of its last byte", [](const std::filesystem::path&, std::string& bytes) { bytes[63] = static_cast<char>(bytes[63] ^ 0x02); },
         false},
        {"261", [&](const std::filesystem::path&, std::string& bytes) { bytesSet(bytes, 261); }, false},
        {"one newer set by SQLite alone",
         [](const std::filesystem::path& file, std::string& bytes) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, "unix"), SQLITE_OK);
             const std::string sql = file.filename() == "pim.vol" ? "PRAGMA user_version = 6" : "PRAGMA user_version = 2";
             EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(db);
             for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
             bytes = ReadAll(file);
         },
         false},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = folder / c.file;
        for (const Garble& g : garbles) {
            // Each call first, then the program's start.
            for (std::size_t first = 0; first <= c.calls.size(); ++first) {
                if (!g.everyCallFirst && first != c.calls.size()) continue;
                SCOPED_TRACE(std::string(c.file) + ", the version's " + g.what +
                             (first < c.calls.size() ? ", first " + c.calls[first][1] : ", a start first"));
                ASSERT_NO_FATAL_FAILURE(MakeDevice());
                for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
                std::string bytes = ReadAll(file);
                g.garble(file, bytes);
                std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
                std::string said;
                for (int round = 0; round < 2; ++round) {
                    if (first == c.calls.size() || round > 0) {
                        const Ran started = Program("quit\n");
                        EXPECT_EQ(started.code, 0) << started.err;
                        said += started.err;
                    }
                    for (std::size_t i = 0; i < c.calls.size(); ++i) {
                        const Ran r = Devicectl(c.calls[(first + i) % c.calls.size()]);
                        EXPECT_EQ(r.code, 0) << r.err;
                        said += r.err;
                    }
                }
                EXPECT_NE(said.find("kept as " + file.string() + ".damaged-"), std::string::npos) << said;
                EXPECT_EQ(KeptAside(file), 1u) << "salvaged once\n" << said;
                EXPECT_TRUE(KeptBytes(file) == bytes) << "kept byte for byte";
                EXPECT_EQ(testsupport::QueryDatabase(file, "PRAGMA user_version", ""), std::vector<std::int64_t>{c.version});
                const Ran listed = Devicectl(c.calls[0]);
                EXPECT_EQ(listed.code, 0) << listed.err;
                EXPECT_EQ(listed.err, "");
                EXPECT_NE(listed.out.find(c.version == 5 ? "Kept" : "V\tdword\t1"), std::string::npos) << listed.out;
            }
        }
    }
}

// A damaged registry that another process has open is left for the next sole user: the call said it
// as a bare number ("the registry answers 1009"). It says the registry is damaged, and the next call,
// alone, salvages it.
TEST_F(StoreFiles, ARegistryOthersHaveOpenIsSaidDamagedInWords) {
    ASSERT_NO_FATAL_FAILURE(MakeDevice());
    const std::filesystem::path file = folder / "registry.db";
    std::string bytes = ReadAll(file);
    bytes[63] = static_cast<char>(bytes[63] ^ 0x02);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    {
        platform::DatabaseUsers other = platform::DatabaseUsers::Join(file);
        other.Share();
        const Ran r = Devicectl({"reg", "list", "HKCU\\Software\\A"});
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find("cannot open HKCU\\Software\\A: the registry " + file.string() + " is damaged"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(KeptAside(file), 0u);
    }
    const Ran alone = Devicectl({"reg", "list", "HKCU\\Software\\A"});
    EXPECT_EQ(alone.code, 0) << alone.err;
    EXPECT_EQ(alone.out, "V\tdword\t1\n");
    EXPECT_EQ(KeptAside(file), 1u);
}

// The header's write version above 2 made SQLite refuse every change, said as a read-only device
// folder that was writable. It is damage: the change is made on the file salvaged from it.
TEST_F(StoreFiles, AHeaderThatRefusesEveryChangeIsDamageNotAReadOnlyFolder) {
    const struct Case {
        const char* file;
        std::vector<std::string> change;
        std::vector<std::string> list;
        std::string listed;
    } cases[] = {
        {"pim.vol", {"pim", "add", "task", "--subject", "New"}, {"pim", "list", "tasks"}, "New"},
        {"registry.db", {"reg", "set", "HKCU\\Software\\A", "W", "dword", "2"}, {"reg", "list", "HKCU\\Software\\A"},
         "V\tdword\t1\nW\tdword\t2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_NO_FATAL_FAILURE(MakeDevice());
        const std::filesystem::path file = folder / c.file;
        std::string bytes = ReadAll(file);
        bytes[18] = 3;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        const Ran changed = Devicectl(c.change);
        EXPECT_EQ(changed.code, 0) << changed.err;
        EXPECT_EQ(changed.err.find("read-only"), std::string::npos) << changed.err;
        EXPECT_NE(changed.err.find(file.string() + ".damaged-"), std::string::npos) << changed.err;
        const Ran listed = Devicectl(c.list);
        EXPECT_EQ(listed.code, 0) << listed.err;
        EXPECT_NE(listed.out.find(c.listed), std::string::npos) << listed.out;
        EXPECT_EQ(KeptAside(file), 1u);
    }
}

// Files that are no store or registry: another program's database (written into beside its rows),
// text and noise (set aside, after which the same call failed as a folder that cannot be opened).
// Each is set aside once, said, and the call answers from a new, empty one of the program's tables,
// which the next call takes as it is.
TEST_F(StoreFiles, AFileOfAnotherKindIsSetAsideOnceAndTheCallAnswersFromANewOne) {
    const auto otherProgram = [](const std::filesystem::path& file) {
        std::string sql = "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT);";
        for (int i = 0; i < 50; ++i) sql += "INSERT INTO notes(text) VALUES('note " + std::to_string(i) + "');";
        ExecOn(file, sql.c_str());
    };
    const auto text = [](const std::filesystem::path& file) {
        std::ofstream out(file);
        for (int i = 0; i < 400; ++i) out << "Shopping list, line " << i << ": milk, bread\n";
    };
    const auto noise = [](const std::filesystem::path& file) {
        std::string bytes(64 * 1024, '\0');
        std::uint32_t x = 2463534242u;
        for (char& b : bytes) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            b = static_cast<char>(x);
        }
        std::ofstream(file, std::ios::binary) << bytes;
    };
    const std::vector<std::string> addTask = {"pim", "add", "task", "--subject", "New"};
    const std::vector<std::string> setValue = {"reg", "set", "HKCU\\Software\\A", "W", "dword", "2"};
    const struct Case {
        const char* name;
        const char* file;
        std::function<void(const std::filesystem::path&)> make;
        std::vector<std::string> call;
        std::vector<std::string> check;
        std::string checked;
    } cases[] = {
        {"another program's database as the registry", "registry.db", otherProgram, setValue,
         {"reg", "list", "HKCU\\Software\\A"}, "W\tdword\t2\n"},
        {"text as the registry", "registry.db", text, setValue, {"reg", "list", "HKCU\\Software\\A"}, "W\tdword\t2\n"},
        {"another program's database as the store", "pim.vol", otherProgram, addTask, {"pim", "list", "tasks"}, "New"},
        {"text as the store", "pim.vol", text, {"pim", "list", "tasks"}, {"pim", "add", "task", "--subject", "Later"}, "C0000000\n"},
        {"noise as the store", "pim.vol", noise, {"pim", "list", "tasks"}, {"pim", "list", "contacts"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(MakeDevice());
        const std::filesystem::path file = folder / c.file;
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
        ASSERT_NO_FATAL_FAILURE(c.make(file));
        const std::string made = ReadAll(file);
        const Ran first = Devicectl(c.call);
        EXPECT_EQ(first.code, 0) << first.err;
        EXPECT_NE(first.err.find("kept as " + file.string() + ".damaged-"), std::string::npos) << first.err;
        EXPECT_TRUE(KeptBytes(file) == made) << "kept byte for byte";
        const Ran again = Devicectl(c.call);
        EXPECT_EQ(again.code, 0) << again.err;
        EXPECT_EQ(again.err.find("is damaged"), std::string::npos) << again.err;
        const Ran checked = Devicectl(c.check);
        EXPECT_EQ(checked.code, 0) << checked.err;
        EXPECT_NE(checked.out.find(c.checked), std::string::npos) << checked.out;
        EXPECT_EQ(KeptAside(file), 1u) << "set aside once";
        EXPECT_EQ(testsupport::QueryDatabase(file, "SELECT count(*) FROM sqlite_master WHERE name = ?1", "notes"),
                  std::vector<std::int64_t>{0});
    }
}

// One bit of the header's schema format made SQLite refuse the store, which both tools then took for
// an empty one (or failed with a number), and the registry, said as a folder that cannot be opened.
// It is damage: the file is salvaged with what it holds, whichever bit it was and whichever call
// meets it first.
TEST_F(StoreFiles, ADatabaseWhoseHeaderNamesAnUnknownFormatIsSalvaged) {
    const std::filesystem::path store = folder / "pim.vol";
    for (const int bit : {0, 1, 7}) {
        for (const bool listFirst : {true, false}) {
            SCOPED_TRACE("bit " + std::to_string(bit) + (listFirst ? ", a listing" : ", an add"));
            ASSERT_NO_FATAL_FAILURE(MakeDevice());
            std::string bytes = ReadAll(store);
            bytes[47] = static_cast<char>(bytes[47] ^ (1 << bit));
            std::ofstream(store, std::ios::binary | std::ios::trunc) << bytes;
            const Ran first = Devicectl(listFirst ? std::vector<std::string>{"pim", "list", "tasks"}
                                                  : std::vector<std::string>{"pim", "add", "task", "--subject", "New"});
            EXPECT_EQ(first.code, 0) << first.err;
            EXPECT_NE(first.err.find("damaged and kept as " + store.string() + ".damaged-"), std::string::npos) << first.err;
            const Ran listed = Devicectl({"pim", "list", "tasks"});
            EXPECT_EQ(listed.code, 0) << listed.err;
            EXPECT_NE(listed.out.find("Kept"), std::string::npos) << listed.out;
            EXPECT_EQ(listed.out.find("New") != std::string::npos, !listFirst) << listed.out;
        }
    }
    // The registry the same: its settings salvaged, a read answered and a write made on the new file.
    const std::filesystem::path registry = folder / "registry.db";
    for (const bool readFirst : {true, false}) {
        SCOPED_TRACE(readFirst ? "the registry, a read" : "the registry, a write");
        ASSERT_NO_FATAL_FAILURE(MakeDevice());
        std::string bytes = ReadAll(registry);
        bytes[47] = static_cast<char>(bytes[47] ^ 1);
        std::ofstream(registry, std::ios::binary | std::ios::trunc) << bytes;
        const Ran first = Devicectl(readFirst ? std::vector<std::string>{"reg", "get", "HKCU\\Software\\A", "V"}
                                              : std::vector<std::string>{"reg", "set", "HKCU\\Software\\A", "W", "dword", "2"});
        EXPECT_EQ(first.code, 0) << first.err;
        EXPECT_NE(first.err.find("it was kept as " + registry.string() + ".damaged-"), std::string::npos) << first.err;
        const Ran listed = Devicectl({"reg", "list", "HKCU\\Software\\A"});
        EXPECT_EQ(listed.code, 0) << listed.err;
        EXPECT_EQ(listed.out, readFirst ? "V\tdword\t1\n" : "V\tdword\t1\nW\tdword\t2\n");
    }
}

// A device folder its user may not read was listed as empty, and the program called it read-only.
// As root, which reads whatever the modes say, the commands run without the capabilities that let it.
TEST_F(StoreFiles, ADeviceFolderThatCannotBeReadIsSaidSo) {
    ASSERT_NO_FATAL_FAILURE(MakeDevice());
    if (::geteuid() == 0) {
        if (std::system("setpriv --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "root without setpriv";
        wrapper = "setpriv --bounding-set=-dac_override,-dac_read_search,-fowner ";
    }
    std::filesystem::permissions(folder, std::filesystem::perms::none);
    const std::string said = "cannot read " + (folder / "pim.vol").string() + ": permission denied";
    for (const auto& args : std::vector<std::vector<std::string>>{{"pim", "list", "tasks"},
                                                                  {"pim", "add", "task", "--subject", "New"}}) {
        SCOPED_TRACE(args[1]);
        const Ran r = Devicectl(args);
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
    }
    const Ran registry = Devicectl({"reg", "get", "HKCU\\Software\\A", "V"});
    EXPECT_EQ(registry.code, 1) << registry.err;
    EXPECT_NE(registry.err.find("cannot read " + (folder / "registry.db").string() + ": permission denied"),
              std::string::npos)
        << registry.err;
    const Ran started = Program();
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(started.code, 1) << started.err;
    EXPECT_NE(started.err.find("The program cannot start: cannot read the device folder " + folder.string() +
                               ": permission denied."),
              std::string::npos)
        << started.err;
    EXPECT_EQ(started.err.find("read-only"), std::string::npos) << started.err;
    wrapper.clear();
    EXPECT_EQ(Devicectl({"reg", "get", "HKCU\\Software\\A", "V"}).out, "1\n");
}

// The registry's index of its values lost: the call that meets it sets the file aside and answers
// from the new one, made of every value (the index is built anew), as the next call does.
TEST_F(StoreFiles, ARegistryCallThatMeetsDamageAnswersFromTheSalvagedFile) {
    platform::testing::TestDevice own;
    const std::filesystem::path registry = own.Root() / "registry.db";
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\A", 0, nullptr, 0, 0, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        for (int i = 0; i < 300; ++i) {
            const std::u16string name = u"Value" + platform::FromUtf8(std::to_string(1000 + i));
            const DWORD data = static_cast<DWORD>(i);
            ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data),
                      ERROR_SUCCESS);
        }
        RegCloseKey(key);
        platform::testing::ReopenRegistry();
    }
    // Every leaf of the values' index scrambled.
    std::string bytes = ReadAll(registry);
    const std::vector<std::int64_t> leaves = testsupport::QueryImage(
        bytes, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf'", "sqlite_autoindex_vals_1");
    ASSERT_GT(leaves.size(), 1u);
    for (const std::int64_t page : leaves)
        for (std::size_t i = static_cast<std::size_t>(page - 1) * 4096; i < static_cast<std::size_t>(page) * 4096; ++i)
            bytes[i] = '\xA5';
    const std::filesystem::path damaged = device.Root() / "damaged.db";
    std::ofstream(damaged, std::ios::binary) << bytes;
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::function<void(const Ran&)> check;
    } cases[] = {
        {"a value",
         {"reg", "get", "HKCU\\Software\\A", "Value1150"},
         [](const Ran& r) {
             EXPECT_EQ(r.code, 0) << r.err;
             EXPECT_EQ(r.out, "150\n");
         }},
        {"a listing",
         {"reg", "list", "HKCU\\Software\\A"},
         [](const Ran& r) {
             EXPECT_EQ(r.code, 0) << r.err;
             EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 300) << r.out.substr(0, 500);
             EXPECT_NE(r.out.find("Value1299\tdword\t299\n"), std::string::npos);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directory(folder);
        std::filesystem::copy_file(damaged, folder / "registry.db");
        const Ran first = Devicectl(c.args);
        EXPECT_NE(first.err.find("is damaged"), std::string::npos) << first.err;
        c.check(first);
        const Ran again = Devicectl(c.args);
        c.check(again);
        EXPECT_EQ(again.out, first.out);
    }
}

}  // namespace
