// The notice of a device database that could not be read: the first such file since the notice was
// taken, in the words the error gives, and the program woken for it once.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/device.h"
#include "platform/testing.h"

namespace {

int g_wakes = 0;
void CountWake() { ++g_wakes; }

TEST(UnreadableNotice, TheFirstFileThatCannotBeReadWakesTheProgramOnce) {
    platform::testing::TestDevice device;
    const std::string root = device.Root().string();
    platform::TakeUnreadableNotice();
    g_wakes = 0;
    platform::SetUnreadableHook(CountWake);

    // A file that cannot be written is the write's trouble, said where it failed.
    platform::NoteFileTrouble(device.Root() / "pim.vol-wal", true, EIO);
    EXPECT_EQ(g_wakes, 0);
    EXPECT_EQ(platform::TakeUnreadableNotice(), "");

    EXPECT_EQ(platform::NoteFileTrouble(device.Root() / "pim.vol", false, EIO), static_cast<DWORD>(ERROR_READ_FAULT));
    platform::NoteFileTrouble(device.Root() / "registry.db", false, EACCES);
    EXPECT_EQ(g_wakes, 1) << "woken for the first, not for each read that fails after it";
    EXPECT_EQ(platform::StorageProblem(ERROR_READ_FAULT), "cannot read " + root + "/registry.db: permission denied");
    EXPECT_EQ(platform::TakeUnreadableNotice(), "cannot read " + root + "/pim.vol: input/output error");
    EXPECT_EQ(platform::TakeUnreadableNotice(), "");

    // What is no file is said as such; a notice that waits wakes a program as soon as it listens.
    platform::SetUnreadableHook(nullptr);
    std::filesystem::create_directories(device.Root() / "registry.db");
    EXPECT_EQ(platform::DatabaseFileTrouble(device.Root() / "registry.db"), static_cast<DWORD>(ERROR_READ_FAULT));
    EXPECT_EQ(g_wakes, 1);
    platform::SetUnreadableHook(CountWake);
    EXPECT_EQ(g_wakes, 2);
    EXPECT_EQ(platform::TakeUnreadableNotice(), "cannot read " + root + "/registry.db: it is a folder, not a file");
    platform::SetUnreadableHook(nullptr);
}

}  // namespace
