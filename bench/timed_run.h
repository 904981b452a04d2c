// What the benchmarks that run programs share: one run of a program to its end, timed from its
// spawn to its exit with its output thrown away, a scratch folder, and the full device of
// bench/make_full_device.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace bench {

// The wall time of one run in milliseconds; a negative number when it could not start or did not
// end with `expected`. `words` are the program (found on this process's PATH when it names no
// folder) and its arguments, `env` its whole environment.
inline double RunTimedMs(std::vector<std::string> words, std::vector<std::string> env, int expected = 0) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) waitpid(pid, &status, 0);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == expected ? took.count() : -1;
}

// This process's environment without the variables whose names begin with any of `leftOut`.
inline std::vector<std::string> EnvironmentWithout(std::initializer_list<std::string_view> leftOut) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        bool keep = true;
        for (const std::string_view prefix : leftOut) keep = keep && entry.substr(0, prefix.size()) != prefix;
        if (keep) env.emplace_back(entry);
    }
    return env;
}

// A folder of this run's own under the temporary folder, removed with everything in it at the end.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path path;
};

inline constexpr int kFullDeviceAppointments = 20000;

// Fills `device` with bench/make_full_device of the source tree, importing with the devicectl of
// the build tree; with `ics`, the calendar file imported is kept there; `appointments` alike
// instead of the full device's. True when it was made.
inline bool MakeFullDevice(const std::filesystem::path& sourceDir, const std::filesystem::path& buildDir,
                           const std::filesystem::path& device, const std::filesystem::path& ics = {},
                           int appointments = kFullDeviceAppointments) {
    std::string command = "'" + (sourceDir / "bench" / "make_full_device").string() + "'";
    if (!ics.empty()) command += " --ics '" + ics.string() + "'";
    if (appointments != kFullDeviceAppointments) command += " --appointments " + std::to_string(appointments);
    command += " '" + device.string() + "' '" + buildDir.string() + "' >/dev/null";
    return std::system(command.c_str()) == 0;
}

}  // namespace bench
