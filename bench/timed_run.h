// What the benchmarks that run programs share: one run of a program to its end, timed from its
// spawn to its exit with its output thrown away, a scratch folder, and the full device of
// bench/make_full_device.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace bench {

// Figures of a running process's memory, in megabytes: its resident size, and of that what files
// back (the pages of its libraries and of other mapped files) and what no file does (heaps,
// stacks, shared memory: the buffers it made), and its largest resident size so far (VmHWM: of the
// program itself, begun at its exec, where the reaped rusage's ru_maxrss may be the spawning
// process's), from /proc/PID/status; and its proportional set (/proc/PID/smaps_rollup: a page
// shared with other processes counted in part, so it moves with what else runs).
struct MemorySample {
    double rssMb = 0;
    double hwmMb = 0;  // the largest resident size it ever had (VmHWM), its own and not a parent's
    double fileRssMb = 0;
    double ownRssMb = 0;
    double pssMb = 0;
};

// A run's memory: each figure's own largest, and the figures as they were a while before the end,
// once the program sat waiting (what the ending itself takes and gives back left out).
struct MemoryFigures {
    MemorySample peak;
    MemorySample settled;
};

// What one run of a program took: wall and CPU time (user and system) in milliseconds, and its
// largest resident size in megabytes; its memory's figures when they were sampled.
struct RunFigures {
    double wallMs = -1;
    double cpuMs = 0;
    double maxRssMb = 0;
    MemoryFigures memory{};
};

enum class MemorySampling { Off, WhileRunning };

inline constexpr auto kMemorySampleStep = std::chrono::milliseconds(2);
inline constexpr auto kSettledBeforeEnd = std::chrono::milliseconds(200);

// The kilobyte figures named in a /proc file of the process ("RssAnon:" and the like).
inline void ReadProcFigures(pid_t pid, const char* file,
                            std::initializer_list<std::pair<std::string_view, double*>> wanted) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string key;
        double kb = 0;
        fields >> key >> kb;
        for (const auto& [name, value] : wanted)
            if (key == name) *value = kb / 1024;
    }
}

// The process's figures now; none from a process that has just ended.
inline MemorySample SampleMemory(pid_t pid) {
    MemorySample s;
    double anon = 0, shmem = 0;
    ReadProcFigures(pid, "status", {{"VmRSS:", &s.rssMb}, {"VmHWM:", &s.hwmMb}, {"RssFile:", &s.fileRssMb},
                                    {"RssAnon:", &anon}, {"RssShmem:", &shmem}});
    ReadProcFigures(pid, "smaps_rollup", {{"Pss:", &s.pssMb}});
    s.ownRssMb = anon + shmem;
    return s;
}

// Samples the memory of `pid` until it ends, which it reaps into `status` and `usage`.
inline MemoryFigures SampleUntilEnd(pid_t pid, int& status, rusage& usage) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::pair<Clock::time_point, MemorySample>> samples;
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        samples.emplace_back(Clock::now(), SampleMemory(pid));
        std::this_thread::sleep_for(kMemorySampleStep);
    }
    MemoryFigures figures;
    const Clock::time_point settledBy = Clock::now() - kSettledBeforeEnd;
    for (const auto& [when, sample] : samples) {
        figures.peak.rssMb = std::max(figures.peak.rssMb, sample.rssMb);
        figures.peak.hwmMb = std::max(figures.peak.hwmMb, sample.hwmMb);
        figures.peak.fileRssMb = std::max(figures.peak.fileRssMb, sample.fileRssMb);
        figures.peak.ownRssMb = std::max(figures.peak.ownRssMb, sample.ownRssMb);
        figures.peak.pssMb = std::max(figures.peak.pssMb, sample.pssMb);
        if (when <= settledBy && sample.rssMb > 0) figures.settled = sample;
    }
    return figures;
}

// One run to its end; wallMs is negative when it could not start or did not end with `expected`.
// `words` are the program (found on this process's PATH when it names no folder) and its arguments,
// `env` its whole environment. Sampling its memory map every few milliseconds while it runs costs
// the run a little of its time.
inline RunFigures RunMeasured(std::vector<std::string> words, std::vector<std::string> env, int expected = 0,
                              MemorySampling sampling = MemorySampling::Off) {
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
    rusage usage{};
    MemoryFigures memory;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        if (sampling == MemorySampling::WhileRunning) memory = SampleUntilEnd(pid, status, usage);
        else wait4(pid, &status, 0, &usage);
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&actions);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_usec) / 1000;
    };
    RunFigures figures;
    figures.wallMs = WIFEXITED(status) && WEXITSTATUS(status) == expected ? took.count() : -1;
    figures.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    figures.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024;
    figures.memory = memory;
    return figures;
}

// The wall time of one run in milliseconds, as RunMeasured.
// Times one process run per iteration of the state: each run's wall time is the iteration's, and
// the best wall and CPU times are set as the counters best_ms and cpu_ms. False (the state skipped
// with `failure`) when a run failed.
template <class State, class Run>
bool TimeEachRun(State& state, Run&& run, const char* failure) {
    double best = 1e9, bestCpu = 1e9;
    for (auto _ : state) {
        const RunFigures figures = run();
        if (figures.wallMs < 0) {
            state.SkipWithError(failure);
            return false;
        }
        best = std::min(best, figures.wallMs);
        bestCpu = std::min(bestCpu, figures.cpuMs);
        state.SetIterationTime(figures.wallMs / 1000);
    }
    state.counters["best_ms"] = best;
    state.counters["cpu_ms"] = bestCpu;
    return true;
}

inline double RunTimedMs(std::vector<std::string> words, std::vector<std::string> env, int expected = 0) {
    return RunMeasured(std::move(words), std::move(env), expected).wallMs;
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

// `program` run headless at 480x640 on the device folder `device`, following `script`, its memory
// sampled while it runs.
inline RunFigures RunHeadlessScript(const std::string& program, const std::filesystem::path& device,
                                    const std::filesystem::path& script) {
    std::vector<std::string> env = EnvironmentWithout({"QUORVIA_", "DISPLAY=", "WAYLAND_DISPLAY="});
    env.push_back("QUORVIA_DEVICE=" + device.string());
    env.push_back("QUORVIA_HEADLESS=1");
    env.push_back("QUORVIA_SCREEN=480x640");
    env.push_back("QUORVIA_SCRIPT=" + script.string());
    return RunMeasured({program}, env, 0, MemorySampling::WhileRunning);
}

// A peer program timed beside ours, as many runs as ours took, twice: with TZ unset, where its C
// library reads /etc/localtime again at every time conversion, and with TZ naming that file, as a
// user's shell usually has it. `run` makes one run in the environment it is given. Sets each side's
// best wall and CPU times and both ratios to ours (best_ms, cpu_ms); false (the state skipped) when
// a run failed.
template <class State, class Run>
bool TimePeerBothWays(State& state, const std::string& peer, Run&& run) {
    const auto runs = static_cast<int>(state.iterations());
    const struct {
        const char* suffix;
        std::vector<std::string> env;
    } ways[] = {{"", EnvironmentWithout({"TZ="})}, {"_tz", [] {
                     std::vector<std::string> env = EnvironmentWithout({"TZ="});
                     env.emplace_back("TZ=:/etc/localtime");
                     return env;
                 }()}};
    for (const auto& way : ways) {
        double best = 1e9, bestCpu = 1e9;
        for (int i = 0; i < runs; ++i) {
            const RunFigures figures = run(way.env);
            if (figures.wallMs < 0) {
                state.SkipWithError((peer + " failed").c_str());
                return false;
            }
            best = std::min(best, figures.wallMs);
            bestCpu = std::min(bestCpu, figures.cpuMs);
        }
        const std::string suffix = way.suffix;
        state.counters[peer + suffix + "_ms"] = best;
        state.counters[peer + suffix + "_cpu_ms"] = bestCpu;
        state.counters["times_faster" + suffix] = best / state.counters["best_ms"];
        state.counters["cpu_times_faster" + suffix] = bestCpu / state.counters["cpu_ms"];
    }
    return true;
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

inline double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The process's page faults so far that found the page missing only from its mapping.
inline long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

}  // namespace bench
