// The test API's virtual X display: Xvfb on a display number it picks itself.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/testing_display.h"

extern char** environ;

namespace platform::testing {
namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr auto kPollStep = std::chrono::milliseconds(20);

// A pipe whose ends close with it.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        CloseWrite();
        if (read >= 0) close(read);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void CloseWrite() {
        if (write >= 0) close(write);
        write = -1;
    }
};

// The display number Xvfb writes on `ready` once it takes connections; empty when it ends first or
// says nothing in time.
std::string ReadDisplayNumber(int ready) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    for (;;) {
        using std::chrono::milliseconds;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return {};
        pollfd p{ready, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char c = 0;
        if (::read(ready, &c, 1) != 1) return {};
        if (c == '\n') return number;
        if (c < '0' || c > '9') return {};
        number.push_back(c);
    }
}

}  // namespace

// Xvfb is given no display number: it takes the first free one and says which on a pipe. Picking a
// free number here and starting Xvfb on it raced with tests starting displays at the same time:
// the loser's Xvfb ended at once, and its program ran on the winner's display until that one went.
VirtualDisplay::VirtualDisplay() {
    std::error_code ec;
    if (!std::filesystem::exists(kXvfb, ec)) return;
    Pipe ready;
    if (ready.read < 0) return;
    // The pipe's end under another number in Xvfb, so that it loses its close-on-exec flag there.
    const int childFd = ready.write == 3 ? 4 : 3;
    std::string program = kXvfb, displayFd = "-displayfd", fd = std::to_string(childFd), screenFlag = "-screen",
                screenNumber = "0", geometry = "800x800x24", noTcp = "-nolisten", tcp = "tcp", noReset = "-noreset";
    // No reset when the last client leaves: a reset drops a client that comes in the meantime, as the
    // next test's window does right after the last one closed.
    char* argv[] = {program.data(),  displayFd.data(), fd.data(),  screenFlag.data(), screenNumber.data(),
                    geometry.data(), noTcp.data(),     tcp.data(), noReset.data(),    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Its errors stay on the test's own output: a server that ends early says why there.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ready.write, childFd);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, kXvfb, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return;
    pid_ = pid;
    // Xvfb's end alone is left open: it closes when Xvfb ends.
    ready.CloseWrite();
    const std::string number = ReadDisplayNumber(ready.read);
    if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (waitpid(pid_, &status, WNOHANG) != pid_) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(kPollStep);
    }
}

}  // namespace platform::testing
