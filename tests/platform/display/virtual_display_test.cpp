// The tests' virtual X displays: displays started at once, as tests and benchmarks running side by
// side start them, are each a server of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing_display.h"

namespace {

// Each display picked a free number and then started Xvfb on it: displays started together picked
// the same number, and all but one ran on the display of another, which could go at any moment.
TEST(VirtualDisplay, DisplaysStartedTogetherAreEachTheirOwn) {
    constexpr int kDisplays = 6;
    std::vector<std::unique_ptr<platform::testing::VirtualDisplay>> displays(kDisplays);
    {
        std::vector<std::jthread> starts;
        for (auto& display : displays)
            starts.emplace_back([&display] { display = std::make_unique<platform::testing::VirtualDisplay>(); });
    }
    if (!displays.front()->Started()) GTEST_SKIP() << "Xvfb is missing (scripts/setup-deps installs it)";
    std::set<std::string> names;
    for (const auto& display : displays) {
        EXPECT_TRUE(display->Started());
        names.insert(display->Name());
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kDisplays));
}

}  // namespace
