// The test API of the windowing area: pumping a thread's queue, the foreground window, and second
// processes made from the test executable.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "gdi/screen.h"
#include "platform/device.h"
#include "platform/testing_user.h"
#include "user/message_queue.h"
#include "user/window_state.h"

extern char** environ;

namespace platform::testing {
namespace {

// The sleep step when polling for a child's exit or a file's appearance, and PumpUntil's longest
// wait before checking again.
constexpr auto kPollStep = std::chrono::milliseconds(5);
// A queue that never empties (a window that invalidates itself as it paints) ends the pump here.
constexpr int kMostMessagesPerPump = 100000;

}  // namespace

int PumpMessages() {
    int count = 0;
    MSG msg{};
    // Runs until the queue is empty or the cap is reached. The count leaves out WM_QUIT, which
    // stops the pump.
    while (count < kMostMessagesPerPump && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // left for the loop that owns it
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++count;
    }
    return count;
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const auto queue = CurrentQueue();
    // done is tested after each pump and before the deadline, so a condition that is already true
    // succeeds even with a zero timeout. Each wait ends after 5 ms or on a wake-up, and woken is
    // cleared so the next wait is not skipped.
    for (;;) {
        PumpMessages();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Waiting here is the program's waiting for its messages.
        gdi::ScreenPainterWaits();
        std::unique_lock guard(queue->lock);
        queue->wake.wait_for(guard, kPollStep, [&] { return queue->woken; });
        queue->woken = false;
    }
}

void ClearForegroundWindow() { SetForegroundHandle(nullptr); }

ChildProcess::ChildProcess(const std::string& filter, const std::map<std::string, std::string>& environment) {
    // The child gets this process's environment, then the device root variable set to this
    // process's device root, then the caller's variables on top. A caller can therefore override
    // even the device root.
    std::map<std::string, std::string> variables;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const auto eq = entry.find('=');
        if (eq != std::string::npos) variables[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    variables["QUORVIA_DEVICE"] = DeviceRoot().string();
    for (const auto& [key, value] : environment) variables[key] = value;
    std::vector<std::string> entries;
    for (const auto& [key, value] : variables) entries.push_back(key + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);

    // The child runs this same test executable with a gtest filter, so it executes only the tests
    // the filter selects.
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filterArgument = "--gtest_filter=" + filter;
    char* argv[] = {exe.data(), filterArgument.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) == 0) pid_ = pid;
}

ChildProcess::~ChildProcess() {
    // A child not yet reaped when the object ends is killed and reaped, waiting at most 5 seconds.
    if (pid_ > 0 && status_ < 0) {
        Kill();
        Wait(std::chrono::seconds(5));
    }
}

int ChildProcess::Wait(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return -1;
    if (status_ >= 0) return status_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // status_ keeps the exit code, or 128 plus the signal number: a child killed by
            // SIGKILL stores 137. The call that reaps a signalled child returns -1, but later
            // calls return the stored 137.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            return WIFEXITED(status) ? status_ : -1;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= deadline) return -1;
        std::this_thread::sleep_for(kPollStep);
    }
}

void ChildProcess::Kill() {
    // Only an unreaped child is signalled, because after waitpid its process id may belong to
    // another process.
    if (pid_ > 0 && status_ < 0) kill(pid_, SIGKILL);
}

bool WaitForFile(const std::string& hostPath, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::error_code ec;
    while (!std::filesystem::exists(hostPath, ec)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPollStep);
    }
    return true;
}

}  // namespace platform::testing
