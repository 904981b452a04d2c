// A read through a mapping of a file that the disk fails to give raised SIGBUS, which killed the
// program and devicectl without a word. The file is named and the process ends with 1 instead.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "kernel/shared_database.h"
#include "platform/testing.h"

namespace {

// A mapped page past the end of its file, once the file was cut short, fails as a page the disk
// cannot read does.
TEST(MappedReadGuard, AFailingMappedReadNamesTheFileAndEndsWithOne) {
    platform::testing::TestDevice device;
    const std::string file = (device.Root() / "pim.vol-shm").string();
    std::ofstream(file) << std::string(3 * 4096, 'x');
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::GuardMappedReads();
            const int fd = ::open(file.c_str(), O_RDONLY);
            const auto* view = static_cast<const volatile char*>(::mmap(nullptr, 3 * 4096, PROT_READ, MAP_SHARED, fd, 0));
            if (::truncate(file.c_str(), 0) != 0) std::exit(3);
            std::exit(view[2 * 4096] == 'x' ? 2 : 4);
        },
        testing::ExitedWithCode(1), "quorvia: cannot read /.*/pim.vol-shm: input/output error");
}

}  // namespace
