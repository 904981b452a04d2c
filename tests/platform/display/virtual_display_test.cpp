// The tests' virtual X displays: displays started at once, as tests and benchmarks running side by
// side start them, are each a server of their own.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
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

// A client's connection to the display's local socket, closed with it.
struct XConnection {
    int fd = -1;
    explicit XConnection(const std::string& display) {
        const std::string path = "/tmp/.X11-unix/X" + display.substr(1);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const timeval wait{30, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) Close();
    }
    ~XConnection() { Close(); }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    void Close() {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    // The X protocol's opening, without authorisation: true when the server accepts the client.
    bool Open() const {
        const std::array<unsigned char, 12> request{'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        if (fd < 0 || write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) return false;
        unsigned char status = 0;
        return read(fd, &status, 1) == 1 && status == 1;
    }
};

// A test's program closes its window and the next test opens one at once. A server that reset when
// its last client left dropped a client that came in the meantime, and the next window found no
// display.
TEST(VirtualDisplay, AClientThatComesAsTheLastOneLeavesIsServed) {
    const platform::testing::VirtualDisplay display;
    if (!display.Started()) GTEST_SKIP() << "Xvfb is missing (scripts/setup-deps installs it)";
    int dropped = 0;
    for (int round = 0; round < 20; ++round) {
        XConnection leaving(display.Name());
        ASSERT_TRUE(leaving.Open());
        const XConnection coming(display.Name());
        leaving.Close();
        if (!coming.Open()) ++dropped;
    }
    EXPECT_EQ(dropped, 0);
}

}  // namespace
