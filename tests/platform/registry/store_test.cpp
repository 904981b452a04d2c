// The store under the registry: values survive a reopened database and other processes, the
// registry follows the test device, a damaged file is said and kept aside, and two processes writing
// at once lose nothing.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/text.h"
#include "registry_fixture.h"
#include "tests/support/database_pages.h"

extern char** environ;

namespace {

using namespace registry_test;

constexpr const char* kWriterVariable = "QUORVIA_REGISTRY_WRITER";
constexpr const char16_t* kRaceKey = u"Software\\Race";
constexpr int kValuesPerWriter = 150;
constexpr int kWriters = 2;
constexpr auto kChildTimeLimit = std::chrono::seconds(90);

std::string ReadHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::u16string Numbered(const std::string& prefix, int n) { return platform::FromUtf8(prefix + std::to_string(n)); }

void WriteHostFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(RegistryTest, ValuesSurviveAReopenedDatabase) {
    {
        Key key;
        ASSERT_EQ(Create(HKEY_CURRENT_USER, u"\\Software\\Hollyfen\\Quorvia\\Settings", key), ERROR_SUCCESS);
        ASSERT_EQ(SetDword(key.Get(), u"STARTON30", 10), ERROR_SUCCESS);
        ASSERT_EQ(SetBytes(key.Get(), u"NOTEDIR", REG_SZ, TextBytes(u"\\My Documents\\Notizen")), ERROR_SUCCESS);
        ASSERT_EQ(SetBytes(key.Get(), u"Blob", REG_BINARY, Bytes(std::string("\0\xff", 2))), ERROR_SUCCESS);
    }
    platform::testing::ReopenRegistry();
    EXPECT_TRUE(std::filesystem::exists(device_.Root() / "registry.db"));

    Key key;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, u"Software\\Hollyfen\\Quorvia\\Settings", key), ERROR_SUCCESS);
    EXPECT_EQ(ReadDword(key.Get(), u"STARTON30", 0), 10u);
    const Read text = ReadValue(key.Get(), u"NOTEDIR");
    EXPECT_EQ(text.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(text.data, TextBytes(u"\\My Documents\\Notizen"));
    EXPECT_EQ(ReadValue(key.Get(), u"Blob").data, Bytes(std::string("\0\xff", 2)));
}

TEST_F(RegistryTest, OpenHandlesStayValidAcrossAReopen) {
    Key key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Kept", key), ERROR_SUCCESS);
    platform::testing::ReopenRegistry();
    EXPECT_EQ(SetDword(key.Get(), u"v", 4), ERROR_SUCCESS);
    EXPECT_EQ(ReadDword(key.Get(), u"v", 0), 4u);
}

TEST_F(RegistryTest, FollowsTheTestDevice) {
    Key outer;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Software\\Device", outer), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(outer.Get(), u"Which", 1), ERROR_SUCCESS);
    {
        platform::testing::TestDevice inner;
        Key probe;
        EXPECT_EQ(Open(HKEY_CURRENT_USER, u"Software\\Device", probe), ERROR_FILE_NOT_FOUND);
        // A handle of the other device names nothing here.
        EXPECT_EQ(SetDword(outer.Get(), u"Which", 2), ERROR_INVALID_HANDLE);
        Key own;
        ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Software\\Device", own), ERROR_SUCCESS);
        ASSERT_EQ(SetDword(own.Get(), u"Which", 3), ERROR_SUCCESS);
        EXPECT_TRUE(std::filesystem::exists(inner.Root() / "registry.db"));
    }
    EXPECT_EQ(ReadDword(outer.Get(), u"Which", 0), 1u);
}

// The files beside registry.db that a damaged one was kept as.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (const std::string name = entry.path().filename().string();
            name.starts_with("registry.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            kept.push_back(entry.path());
    return kept;
}

// A damaged registry is said and kept aside as it was, and every setting that still reads is
// copied into the new one the program goes on with.
TEST_F(RegistryTest, DamagedDatabaseIsKeptAsideWithEverySettingThatReadsCopied) {
    const std::filesystem::path file = device_.Root() / "registry.db";
    {
        Key key;
        ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Software\\Hollyfen", key), ERROR_SUCCESS);
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(SetDword(key.Get(), Numbered("Value", i).c_str(), static_cast<DWORD>(i)),
                      ERROR_SUCCESS);
    }
    platform::testing::ReopenRegistry();  // the last connection folds the log into the file
    const std::string good = ReadHostFile(file);
    ASSERT_GT(good.size(), 8192u);
    const std::size_t valuesPage = testsupport::MiddleLeafOf(good, "vals");
    ASSERT_GT(valuesPage, 1u);
    std::string valuesLost = good;
    for (std::size_t i = (valuesPage - 1) * 4096; i < valuesPage * 4096; ++i) valuesLost[i] = '\xA5';
    // The keys' one page: the key index still holds each key's id, parent and folded name.
    const std::size_t keysPage = testsupport::RootOf(good, "keys");
    ASSERT_GT(keysPage, 1u);
    std::string keysLost = good;
    for (std::size_t i = (keysPage - 1) * 4096; i < keysPage * 4096; ++i) keysLost[i] = '\xA5';
    std::string headerLost = good;
    for (std::size_t i = 0; i < 100; ++i) headerLost[i] = '\xA5';
    // The first page: the header and the list of the tables with it.
    std::string firstLost = good;
    for (std::size_t i = 0; i < 4096; ++i) firstLost[i] = '\xA5';
    // A value's folded name changed in place on a page of the values: every cell still reads, and only
    // the index, which holds the old name, tells; the name is taken back from it.
    std::string nameChanged = good;
    const std::size_t changedAt = nameChanged.find("value1", (valuesPage - 1) * 4096);
    ASSERT_LT(changedAt, valuesPage * 4096);
    nameChanged.replace(changedAt, 5, "vxxxx");
    // The same, and the record's header garbled too: its type, stored as a number, now reads as text.
    // Nothing of that row can be trusted then.
    std::string rowGarbled = nameChanged;
    const std::size_t nameLength = good.find_first_not_of("0123456789", changedAt + 5) - changedAt;
    const std::size_t typeSerial = changedAt - nameLength - 3;  // header: ..., type, data; then key, name
    ASSERT_EQ(rowGarbled[typeSerial], '\x01');
    rowGarbled[typeSerial] = '\x0F';

    // An entry of the values' index whose id is garbled, its keys still in order: it names a value
    // that never was, and only a full check finds it.
    std::string entryGarbled = good;
    const std::vector<std::int64_t> id =
        testsupport::QueryImage(good, "SELECT id FROM vals WHERE folded = ?1", "value150");
    ASSERT_EQ(id.size(), 1u);
    ASSERT_GT(id[0], 0x7F);
    ASSERT_LT(id[0], 0x7FFF);
    const std::string entry = "value150" + std::string{static_cast<char>(id[0] >> 8), static_cast<char>(id[0] & 0xFF)};
    const std::size_t entryAt = entryGarbled.find(entry);
    ASSERT_NE(entryAt, std::string::npos);
    entryGarbled[entryAt + 8] = '\x7F';
    // The same entry's name garbled too, still in order: no value of the table holds it.
    std::string entryNameGarbled = entryGarbled;
    entryNameGarbled[entryAt + 7] = '/';
    // Both garbles on a page whose checksum was made again: only the entries' order tells.
    testsupport::SealPageAt(entryNameGarbled, entryAt);
    // Bytes of a page of the values' index garbled: its checksum fails, and the values' table holds
    // every value it named.
    std::string indexGarbled = good;
    const std::size_t indexPage = testsupport::MiddleLeafOf(good, "sqlite_autoindex_vals_1");
    ASSERT_GT(indexPage, 1u);
    for (std::size_t i = (indexPage - 1) * 4096 + 2000; i < (indexPage - 1) * 4096 + 2064; ++i) indexGarbled[i] ^= '\x5A';
    struct Case {
        const char* what;
        std::string bytes;
        int fewest, most;  // of the 200 values, how many read after
        const char* said;
        bool unclean = false;  // a writer ended without closing: the file is checked at the next open
    } const cases[] = {
        {"not a database at all", std::string(6000, 'x'), 0, 0,
         "; its settings could not be read; a new one was begun"},
        {"pages after the first overwritten", good.substr(0, 4096) + std::string(good.size() - 4096, '\xA5'), 0, 0,
         "; no setting could be read; a new one was begun"},
        {"the file header overwritten", headerLost, 200, 200, " settings were copied into a new one"},
        {"the first page overwritten", firstLost, 200, 200, "; all its 200 settings were copied into a new one"},
        {"a page of the values overwritten", valuesLost, 100, 199, " settings could not be read\n"},
        {"the page of the keys overwritten", keysLost, 200, 200,
         "; 200 settings were copied into a new one; the names of 6 keys of settings could not be read whole"},
        // The name is taken back from the index; the other values of its page, which failed its
        // checksum, have no other copy: kept, and said as what may be wrong.
        {"a value's name changed in place, after an unclean end", nameChanged, 200, 200,
         "; 200 settings were copied into a new one; kept as a damaged page gave them, so they may be wrong: the "
         "values of 70 settings\n",
         true},
        {"an entry of the values' index naming a value that is not, after an unclean end", entryGarbled, 200, 200,
         "; all its 200 settings were copied into a new one", true},
        {"an entry of the values' index naming a value that is not by another name, after an unclean end",
         entryNameGarbled, 200, 200, "; all its 200 settings were copied into a new one", true},
        {"a page of the values' index garbled, after an unclean end", indexGarbled, 200, 200,
         "; all its 200 settings were copied into a new one", true},
        {"a value's name and type garbled in place, after an unclean end", rowGarbled, 199, 199,
         "199 settings were copied into a new one; 1 setting could not be read", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& old : KeptAside(device_.Root()))
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(old.string() + suffix);
        platform::testing::ReopenRegistry();  // the new registry of the case before is closed first
        WriteHostFile(file, c.bytes);
        if (c.unclean) {
            // The writer left a change to another page in its log.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            EXPECT_EQ(sqlite3_exec(db, "INSERT INTO keys(parent, name, folded) VALUES (4, 'Left', 'left')", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
            ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);
        }
        platform::testing::ReopenRegistry();
        testing::internal::CaptureStderr();
        int read = 0;
        for (int pass = 0; pass < 2; ++pass) {
            // The first pass may meet the damage: the calls after it read the new registry.
            read = 0;
            Key key;
            if (Open(HKEY_CURRENT_USER, u"Software\\Hollyfen", key) != ERROR_SUCCESS) continue;
            for (int i = 0; i < 200; ++i)
                read += ReadDword(key.Get(), Numbered("Value", i).c_str(), 9999) == static_cast<DWORD>(i);
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_GE(read, c.fewest);
        EXPECT_LE(read, c.most);
        const auto kept = KeptAside(device_.Root());
        ASSERT_EQ(kept.size(), 1u) << said;
        EXPECT_NE(said.find("the settings file " + file.string() + " is damaged; it was kept as " + kept[0].string()),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(ReadHostFile(kept[0]), c.bytes) << "the damaged file is kept as it was";
        EXPECT_EQ(SetDword(HKEY_CURRENT_USER, u"x", 1), ERROR_SUCCESS);
        EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, u"x", 7), 1u);
    }
}

// Two bytes of a page of the values' index made it hold half its cells: SQLite reads the page as any
// other, and an enumeration of the key listed a few of its values without a word. The key's values are
// counted by their table too: the difference is damage, the registry is salvaged and said, and the
// enumeration made again gives every value.
TEST_F(RegistryTest, AnEnumerationIsNeverShortOfValuesAGarbledIndexHides) {
    const std::filesystem::path file = device_.Root() / "registry.db";
    {
        Key key;
        ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Software\\Hollyfen", key), ERROR_SUCCESS);
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(SetDword(key.Get(), Numbered("Value", i).c_str(), static_cast<DWORD>(i)), ERROR_SUCCESS);
    }
    platform::testing::ReopenRegistry();
    std::string bytes = ReadHostFile(file);
    const std::size_t page = testsupport::MiddleLeafOf(bytes, "sqlite_autoindex_vals_1");
    ASSERT_GT(page, 1u);
    ASSERT_TRUE(testsupport::HideHalfTheCells(bytes, page));
    WriteHostFile(file, bytes);
    platform::testing::ReopenRegistry();
    testing::internal::CaptureStderr();
    std::vector<std::u16string> names;
    {
        Key key;
        ASSERT_EQ(Open(HKEY_CURRENT_USER, u"Software\\Hollyfen", key), ERROR_SUCCESS);
        for (DWORD i = 0;; ++i) {
            WCHAR name[32];
            DWORD chars = 32;
            const LONG status = RegEnumValueW(key.Get(), i, name, &chars, nullptr, nullptr, nullptr, nullptr);
            if (status != ERROR_SUCCESS) {
                EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
                break;
            }
            names.emplace_back(name, chars);
        }
    }
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(names.size(), 300u) << said;
    for (int i = 0; i < 300; ++i) EXPECT_EQ(names[static_cast<std::size_t>(i)], Numbered("Value", i));
    const auto kept = KeptAside(device_.Root());
    ASSERT_EQ(kept.size(), 1u) << said;
    EXPECT_NE(said.find("the settings file " + file.string() + " is damaged; it was kept as " + kept[0].string() +
                        "; all its 300 settings were copied into a new one"),
              std::string::npos)
        << said;
    EXPECT_EQ(ReadHostFile(kept[0]), bytes) << "the damaged file is kept as it was";
}

// An empty file or a folder where the registry should be holds no settings either: it is said and
// kept aside as damage is, and a new registry begun, instead of being replaced without a word.
TEST_F(RegistryTest, AnEmptyOrFolderRegistryIsSaidAsDamage) {
    const std::filesystem::path file = device_.Root() / "registry.db";
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "an empty file");
        for (const auto& old : KeptAside(device_.Root())) std::filesystem::remove_all(old);
        platform::testing::ReopenRegistry();
        std::filesystem::remove_all(file);
        if (folder) std::filesystem::create_directory(file);
        else WriteHostFile(file, "");
        platform::testing::ReopenRegistry();
        testing::internal::CaptureStderr();
        Key key;
        EXPECT_EQ(Open(HKEY_CURRENT_USER, u"Software\\Hollyfen", key), ERROR_FILE_NOT_FOUND);
        const std::string said = testing::internal::GetCapturedStderr();
        const auto kept = KeptAside(device_.Root());
        ASSERT_EQ(kept.size(), 1u) << said;
        EXPECT_NE(said.find("is damaged; it was kept as " + kept[0].string()), std::string::npos) << said;
        EXPECT_EQ(std::filesystem::is_directory(kept[0]), folder);
        EXPECT_EQ(SetDword(HKEY_CURRENT_USER, u"x", 1), ERROR_SUCCESS);
        EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, u"x", 7), 1u);
    }
}

TEST_F(RegistryTest, ThreadsWritingAndReadingAtOnceLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kValuesPerThread = 40;
    Key key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Threads", key), ERROR_SUCCESS);
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            Key own;
            if (Create(HKEY_CURRENT_USER, u"Threads", own) != ERROR_SUCCESS) ++failures[t];
            for (int i = 0; i < kValuesPerThread; ++i) {
                const std::u16string name = Numbered(std::string("t").append(std::to_string(t)).append("_"), i);
                if (SetDword(own.Get(), name.c_str(), static_cast<DWORD>(i)) != ERROR_SUCCESS) ++failures[t];
                if (ReadDword(own.Get(), name.c_str(), 9999) != static_cast<DWORD>(i)) ++failures[t];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, static_cast<DWORD>(kThreads * kValuesPerThread));
}

// Run only as a child of the test below: writes its share of values into the shared key.
TEST(RegistryWriter, DISABLED_WritesItsShare) {
    const char* writer = std::getenv(kWriterVariable);
    if (!writer) GTEST_SKIP() << "only run by TwoProcessesWritingAtOnceLoseNothing";
    Key key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, kRaceKey, key), ERROR_SUCCESS);
    // What the parent wrote before starting this process.
    ASSERT_EQ(ReadDword(key.Get(), u"Seed", 0), 42u);
    for (int i = 0; i < kValuesPerWriter; ++i) {
        const std::u16string name = Numbered(std::string("w").append(writer).append("_"), i);
        ASSERT_EQ(SetDword(key.Get(), name.c_str(), static_cast<DWORD>(i)), ERROR_SUCCESS);
        // Both writers also make the same keys, racing to create each one.
        if (i % 10 == 0) {
            Key shared;
            ASSERT_EQ(Create(key.Get(), Numbered("Shared\\K", i).c_str(), shared), ERROR_SUCCESS);
        }
    }
}

struct Child {
    pid_t pid = 0;
};

Child StartWriter(const std::filesystem::path& root, int writer) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args = {self, "--gtest_also_run_disabled_tests",
                                     "--gtest_filter=RegistryWriter.DISABLED_WritesItsShare"};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("QUORVIA_DEVICE=", 0) != 0 && entry.rfind(kWriterVariable, 0) != 0) env.push_back(entry);
    }
    env.push_back("QUORVIA_DEVICE=" + root.string());
    env.push_back(std::string(kWriterVariable) + "=" + std::to_string(writer));
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    Child child;
    if (posix_spawn(&child.pid, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) child.pid = 0;
    return child;
}

// The child's exit status, or -1 when it had to be stopped at the time limit.
int WaitFor(const Child& child) {
    const auto deadline = std::chrono::steady_clock::now() + kChildTimeLimit;
    int status = 0;
    while (waitpid(child.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child.pid, SIGKILL);
            waitpid(child.pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing) {
    Key key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, kRaceKey, key), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"Seed", 42), ERROR_SUCCESS);

    std::vector<Child> children;
    for (int w = 1; w <= kWriters; ++w) children.push_back(StartWriter(device_.Root(), w));
    for (const Child& child : children) ASSERT_NE(child.pid, 0);
    for (const Child& child : children) EXPECT_EQ(WaitFor(child), 0);

    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, static_cast<DWORD>(1 + kWriters * kValuesPerWriter));
    for (int w = 1; w <= kWriters; ++w)
        for (int i = 0; i < kValuesPerWriter; ++i)
            ASSERT_EQ(ReadDword(key.Get(), Numbered(std::string("w").append(std::to_string(w)).append("_"), i).c_str(), 9999), static_cast<DWORD>(i))
                << "writer " << w << " value " << i;

    Key shared;
    ASSERT_EQ(Open(key.Get(), u"Shared", shared), ERROR_SUCCESS);
    DWORD subKeys = 0;
    ASSERT_EQ(RegQueryInfoKeyW(shared.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, static_cast<DWORD>(kValuesPerWriter / 10));
}

// A process that wrote and ended leaves no log: the next start has nothing to recover or check.
TEST_F(RegistryTest, AProcessThatEndsLeavesNoLog) {
    Key key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, kRaceKey, key), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"Seed", 42), ERROR_SUCCESS);
    platform::testing::ReopenRegistry();  // this process lets go, so the writer is the last one out
    const std::filesystem::path log = device_.Root() / "registry.db-wal";
    ASSERT_FALSE(std::filesystem::exists(log) && std::filesystem::file_size(log) > 0);

    const Child writer = StartWriter(device_.Root(), 1);
    ASSERT_NE(writer.pid, 0);
    ASSERT_EQ(WaitFor(writer), 0);
    EXPECT_FALSE(std::filesystem::exists(log) && std::filesystem::file_size(log) > 0);
    EXPECT_EQ(ReadDword(key.Get(), u"w1_149", 9999), 149u);
}

}  // namespace
