// The disk failing under the PIM store while the program runs. The program went on with what it
// could not read, without a word (and the store was taken for a damaged one). The failing read is
// said as at the start, once, and the program ends with 1, leaving the store as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "core/view_id.h"
#include "platform/device.h"
#include "platform/testing_pim.h"
#include "program_fixture.h"

namespace {

namespace fs = std::filesystem;

class UnreadableStore : public frametest::ProgramTest {
protected:
    ~UnreadableStore() override { platform::testing::ClearPimFailures(); }

    std::string Bytes(const char* name) const {
        std::ifstream in(device_.Root() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The store's file and its log as they are on the disk.
    std::string StoreBytes() const { return Bytes("pim.vol") + "|" + Bytes("pim.vol-wal"); }

    // What a salvage leaves in the device folder: the damaged file kept, the new one made, their
    // notes and the mark for the next start.
    std::string SalvageLeftovers() const {
        std::string found;
        for (const auto& entry : fs::recursive_directory_iterator(device_.Root()))
            if (const std::string name = entry.path().filename().string();
                name.find("damaged") != std::string::npos || name.find("salvage") != std::string::npos)
                found += name + " ";
        return found;
    }

    // The code of the quit message the program left for its message loop; -1 when it left none.
    static int QuitCode() {
        MSG quit{};
        return PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) ? static_cast<int>(quit.wParam) : -1;
    }
};

// The disk keeps failing from then on, as a failing card does: every step of every query.
constexpr int kEveryStep = 1 << 30;

TEST_F(UnreadableStore, AFailingReadEndsTheProgramOnceAndLeavesTheStore) {
    const std::u16string said = u"The program cannot go on: cannot read " +
                                platform::FromUtf8((device_.Root() / "pim.vol").string()) + u": input/output error.";
    struct Case {
        const char* name;
        bool duringStart;  // the start view's items are being read; else another program's change is
    };
    for (const Case c : {Case{"the start view's load", true}, Case{"a change another program made", false}}) {
        SCOPED_TRACE(c.name);
        FreezeTestDay();
        {
            Store store;
            store.Task(u"Call the plumber", DateRec(2026, 12, 11));
        }
        WriteSetting(u"STARTON30", kStartTasks);
        std::string before = StoreBytes();
        if (c.duringStart) {
            platform::testing::FailPimCall("Statement::Step", E_FAIL, kEveryStep);
            Open();
        } else {
            Open();
            ASSERT_EQ(QuitCode(), -1);
            platform::testing::FailPimCall("Statement::Step", E_FAIL, kEveryStep);
            ASSERT_EQ(testsupport::RunDevicectl(device_.Root(), {"pim", "add", "task", "--subject", "Fix the roof"}).status, 0);
            before = StoreBytes();
            ASSERT_TRUE(platform::testing::PumpUntil([] { return QuitCode() != -1; }, std::chrono::seconds(20)));
            platform::testing::PumpUntilIdle();
        }
        EXPECT_EQ(QuitCode(), 1);
        int boxes = 0;
        for (const auto& box : platform::testing::MessageBoxesShown()) {
            EXPECT_EQ(platform::ToUtf8(box.text), platform::ToUtf8(said));
            ++boxes;
        }
        EXPECT_EQ(boxes, 1) << "said once, not at every read that failed";
        platform::testing::ClearPimFailures();
        // The reads that failed after it was said are not said again; the next program starts anew.
        platform::TakeUnreadableNotice();
        EXPECT_EQ(SalvageLeftovers(), "");
        EXPECT_TRUE(platform::TakeKeptAsideNotices().empty());
        EXPECT_TRUE(StoreBytes() == before) << "the store is left as it was";
        CloseProgram();
        // The next case's store is a new one: none of this one's log or index stays beside it.
        for (const char* file : {"pim.vol", "pim.vol-wal", "pim.vol-shm"}) fs::remove(device_.Root() / file);
    }
}

// A read of a closed program that failed late (a thread of its own still reading as it closed, or
// after it had said its failure) is not said by the next program in the process, nor ends it.
TEST_F(UnreadableStore, AReadAClosedProgramFailedIsNotTheNextOnes) {
    FreezeTestDay();
    {
        Store store;
        store.Task(u"Call the plumber", DateRec(2026, 12, 11));
    }
    WriteSetting(u"STARTON30", kStartTasks);
    Open();
    ASSERT_EQ(QuitCode(), -1);
    CloseProgram();
    std::thread([this] { platform::NoteFileTrouble(device_.Root() / "pim.vol", false, EIO); }).join();
    Open();
    EXPECT_EQ(QuitCode(), -1);
    EXPECT_TRUE(platform::testing::MessageBoxesShown().empty());
}

}  // namespace
