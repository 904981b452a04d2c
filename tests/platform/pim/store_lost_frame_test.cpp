// A change whose frame of the log is lost: the rows of the other items on that page, which the
// change never touched, are read from the store's own pages as they were before it, and the words
// name only the change as lost.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pim/store.h"
#include "pim_test_support.h"
#include "platform/device.h"
#include "tests/support/database_pages.h"
#include "tests/support/devicectl_run.h"
#include "tests/support/file_bytes.h"

namespace lost_frame {

namespace fs = std::filesystem;
using platform::pim::ItemData;
using platform::pim::ItemKind;
using platform::pim::Store;
using pimtest::Numbered;
using pimtest::Ole;
using testsupport::ReadAll;


constexpr std::size_t kLogHeader = 32;
constexpr std::size_t kFrame = 24 + pimtest::kPage;

std::uint32_t Big32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The files a program killed after a change and one more left: the store as it was before them, and
// its log holding them. `first` and `end` are the first change's frames.
struct Killed {
    std::string store, log;
    std::size_t first = 0, end = 0;
    std::string listed;     // devicectl's listing of the tasks with the change read
    std::set<std::uint32_t> detailLeaves;  // the leaves of the details' table with the change read
};

// The pages of a tree of that type in the files `store` and `log` read together.
std::set<std::uint32_t> PagesOf(const std::string& store, const std::string& log, const char* tree, const char* type) {
    const fs::path scratch = fs::temp_directory_path() / ("lost-frame-" + std::to_string(::getpid()) + ".db");
    testsupport::WriteAll(scratch, store);
    testsupport::WriteAll(scratch.string() + "-wal", log);
    std::set<std::uint32_t> pages;
    sqlite3* db = nullptr;
    sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = ?2", -1, &q, nullptr);
    sqlite3_bind_text(q, 1, tree, -1, SQLITE_STATIC);
    sqlite3_bind_text(q, 2, type, -1, SQLITE_STATIC);
    while (sqlite3_step(q) == SQLITE_ROW) pages.insert(static_cast<std::uint32_t>(sqlite3_column_int64(q, 0)));
    sqlite3_finalize(q);
    sqlite3_close(db);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(scratch.string() + suffix);
    return pages;
}

// 120 tasks with a subject, due and start dates, an importance and a short note, stored and closed;
// then, with the store held open by this process as a running program holds it, devicectl gives
// the middle task a long note: the details' page that held it has no room, and the change spreads
// its rows over that page and the ones beside it. The files as the program killed then leaves them.
void KillAfterALongNote(Killed& killed) {
    platform::testing::TestDevice device;
    std::vector<ItemData> tasks(120);
    {
        const auto store = Store::Get();
        EXPECT_TRUE(store->InTransaction([&] {
            for (int i = 0; i < 120; ++i) {
                ItemData& task = tasks[static_cast<std::size_t>(i)];
                task.kind = ItemKind::Task;
                task.props[PIMPR_SUBJECT] = Numbered(u"Task ", i);
                task.props[PIMPR_DUE_DATE] = Ole(2026, 3, 1 + i % 28);
                task.props[PIMPR_START_DATE] = Ole(2026, 2, 1 + i % 28);
                task.props[PIMPR_IMPORTANCE] = std::int64_t{i % 3};
                task.props[PIMPR_BODY_TEXT] = Numbered(u"A few words of the note of task ", i);
                if (FAILED(store->Save(task))) return false;
            }
            return true;
        }));
    }
    char oid[16];
    std::snprintf(oid, sizeof oid, "%X", static_cast<unsigned>(tasks[60].oid));
    const fs::path path = device.Root() / "pim.vol";
    const auto held = Store::Get();
    EXPECT_EQ(held->Count(ItemKind::Task), 120u);
    const std::string logged = ReadAll(path.string() + "-wal");
    killed.first = logged.size() > kLogHeader ? (logged.size() - kLogHeader) / kFrame : 0;
    const testsupport::DevicectlRun set =
        testsupport::RunDevicectl(device.Root(), {"pim", "set", oid, "--body", std::string(900, 'n')});
    EXPECT_EQ(set.status, 0) << set.out;
    killed.end = (ReadAll(path.string() + "-wal").size() - kLogHeader) / kFrame;
    // The program went on: the first task renamed, whose details lie on another page.
    std::snprintf(oid, sizeof oid, "%X", static_cast<unsigned>(tasks[0].oid));
    const testsupport::DevicectlRun renamed = testsupport::RunDevicectl(device.Root(), {"pim", "set", oid, "--subject", "First"});
    EXPECT_EQ(renamed.status, 0) << renamed.out;
    killed.store = ReadAll(path);
    killed.log = ReadAll(path.string() + "-wal");
}

Killed KilledAfterALongNote() {
    Killed killed;
    KillAfterALongNote(killed);
    killed.detailLeaves = PagesOf(killed.store, killed.log, "props", "leaf");
    platform::testing::TestDevice sound;
    testsupport::WriteAll(sound.Root() / "pim.vol", killed.store);
    testsupport::WriteAll(sound.Root() / "pim.vol-wal", killed.log);
    const testsupport::DevicectlRun listed = testsupport::RunDevicectlApart(sound.Root(), {"pim", "list", "tasks"});
    EXPECT_EQ(listed.status, 0) << listed.out;
    killed.listed = listed.printed;
    return killed;
}

// Each frame of the change that wrote a leaf of the details, its page garbled, its commit among them:
// the tasks the change did not touch keep every detail (the listing is the one the whole log gives,
// whose note no line shows), and the words say the change was lost, and nothing else.
TEST(StoreLostFrame, AChangesLostPageOfDetailsKeepsTheRowsItNeverTouched) {
    const Killed killed = KilledAfterALongNote();
    ASSERT_GT(killed.end, killed.first);
    ASSERT_EQ(std::count(killed.listed.begin(), killed.listed.end(), '\n'), 120) << killed.listed;
    std::size_t leaves = 0;
    for (std::size_t frame = killed.first; frame < killed.end; ++frame) {
        const std::size_t at = kLogHeader + frame * kFrame;
        // A page the later change wrote again is read as it wrote it.
        bool again = false;
        for (std::size_t later = frame + 1; later < (killed.log.size() - kLogHeader) / kFrame; ++later)
            again = again || Big32(killed.log, kLogHeader + later * kFrame) == Big32(killed.log, at);
        if (!killed.detailLeaves.contains(Big32(killed.log, at)) || again) continue;
        ++leaves;
        const std::string where = "frame " + std::to_string(frame) + " (page " + std::to_string(Big32(killed.log, at)) + ")";
        std::string log = killed.log;
        // The first of its cells (where the cells' area begins): what the page held cannot be told from it.
        const std::size_t content = Big32(killed.log, at + 24 + 3) & 0xFFFF;
        std::fill_n(log.begin() + static_cast<std::ptrdiff_t>(at + 24 + content), 64, '\xA5');
        platform::testing::TestDevice device;
        testsupport::WriteAll(device.Root() / "pim.vol", killed.store);
        testsupport::WriteAll(device.Root() / "pim.vol-wal", log);
        const testsupport::DevicectlRun listed = testsupport::RunDevicectlApart(device.Root(), {"pim", "list", "tasks"});
        EXPECT_EQ(listed.status, 0) << where << "\n" << listed.out;
        EXPECT_EQ(listed.printed, killed.listed) << where;
        EXPECT_NE(listed.out.find("pim.vol was found damaged and kept as"), std::string::npos) << where << "\n" << listed.out;
        EXPECT_NE(listed.out.find("; 120 items were copied into a new one; 1 change could not be read"), std::string::npos)
            << where << "\n" << listed.out;
        EXPECT_EQ(listed.out.find("details"), std::string::npos) << where << "\n" << listed.out;
    }
    // The change wrote more than one leaf of the details: rows moved between them.
    EXPECT_GE(leaves, 2u);
}

}  // namespace lost_frame
