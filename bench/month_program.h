// The program itself on its month view over a device a bench fills: its main window opened headless
// at 480x640 and its load ended, then Right on a month's last day, which shows the next month, timed
// until the program has handled and drawn everything it caused. Each run goes one month further, to
// one never shown before, as a user moving on meets it; the first is the first change after the start.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_device.h"
#include "bench/timed_run.h"
#include "calendar/calendar_nav.h"
#include "core/cmd_line.h"
#include "core/month_cache.h"
#include "core/view_id.h"

namespace bench {

// The program started on the month view over a device that `fill` fills (false when it could not).
struct MonthProgram {
    template <class Fill>
    explicit MonthProgram(Fill&& fill) {
        if (!fill(device.Root())) return;
        WriteSetting(u"STARTON30", kStartMonth);
        shown = StartProgram() && ViewId == kViewMonth;
        start = g_SelectedDate;
    }
    platform::testing::TestDevice device{HeadlessVga()};
    platform::testing::TestScreen screen;
    bool shown = false;
    DateRec start;  // the day the program started on
    int runs = 0;
};

inline bool MonthShown(benchmark::State& state, const MonthProgram& program) {
    if (program.shown) return true;
    state.SkipWithError("the program did not show the month view over the device (devicectl import)");
    return false;
}

// How long a user looks at a month before the next key: not at all (the key comes as soon as the
// last one's drawing is done), or a short look, which gives the program's helper threads their time.
enum class Look { None, Short };
inline constexpr auto kShortLook = std::chrono::milliseconds(150);

// Counters: the first change after the start (first_ms; in a later repetition the first after the
// cache was emptied), the slowest change (max_ms), the page faults per change, and the last month's
// items.
inline void RunNextMonthByKey(benchmark::State& state, MonthProgram& program, Look look = Look::None) {
    if (!MonthShown(state, program)) return;
    // Every repetition steps from the start's month again, through the months that hold the device's
    // items, each read afresh: the months the last one read are let go, as a change the store's
    // other users make lets them go.
    if (program.runs++ > 0) {
        g_SelectedDate = program.start;
        LoadApptsForMonth(1, 0);
    }
    Key('4');
    double firstMs = -1, maxMs = 0;
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const DateRec& shown = g_SelectedDate;
        SelectDate(DateRec(shown.wYear, shown.wMonth, DaysInMonth(shown)));
        platform::testing::PumpUntilIdle();
        if (look == Look::Short) std::this_thread::sleep_for(kShortLook);
        const WORD month = g_SelectedDate.wMonth;
        const long faultsBefore = MinorFaults();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        Key(VK_RIGHT);
        const double ms = MsSince(start);
        state.PauseTiming();
        faults += MinorFaults() - faultsBefore;
        if (firstMs < 0) firstMs = ms;
        maxMs = std::max(maxMs, ms);
        if (g_SelectedDate.wMonth == month) state.SkipWithError("Right on the month's last day did not show the next month");
        state.ResumeTiming();
    }
    state.counters["first_ms"] = firstMs;
    state.counters["max_ms"] = maxMs;
    state.counters["faults"] = benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
    state.counters["month_items"] = g_ApptCache.curAppts ? g_ApptCache.curAppts->Size() : 0;
}

// A step's figures as a user meets them: the first, the median, the slowest and how many took longer
// than the program's goal for any step.
inline constexpr double kStepGoalMs = 100;

inline void CountSteps(benchmark::State& state, const char* prefix, std::vector<double> steps) {
    if (steps.empty()) return;
    const std::string name(prefix);
    state.counters[name + "first_ms"] = steps.front();
    state.counters[name + "max_ms"] = *std::max_element(steps.begin(), steps.end());
    state.counters[name + "over_goal"] =
        static_cast<double>(std::count_if(steps.begin(), steps.end(), [](double ms) { return ms > kStepGoalMs; }));
    const auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
    std::nth_element(steps.begin(), middle, steps.end());
    state.counters[name + "median_ms"] = *middle;
}

// The calling thread's CPU time and minor page faults so far: what a step cost the key's own thread,
// whatever else the machine runs.
inline double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}
inline long ThreadMinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// The process's resident memory now, in megabytes.
inline double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// As a user browses: `months` steps into months never shown (Right on a month's last day), then as
// many steps back through them (Left on a month's first day), each after a short look at the
// month before the key, timed until the program has handled and drawn everything it caused. Run as
// the first benchmark of the program, its first step is the first change after the start. Each
// iteration is one step. Counters: the new months' steps (first_ms, median_ms, max_ms, over_goal:
// those over kStepGoalMs, and each of them: step1_ms ..., with the key's own thread's CPU time,
// step1_cpu_ms ..., and page faults, step1_faults ...), the steps back (back_*), and the resident
// memory once the new months were shown (rss_mb).
inline void RunMonthsOnAndBack(benchmark::State& state, MonthProgram& program, int months) {
    if (!MonthShown(state, program)) return;
    if (program.runs++ > 0) {
        g_SelectedDate = program.start;
        LoadApptsForMonth(1, 0);
    }
    Key('4');
    std::vector<double> onward, back, onwardCpu, onwardFaults;
    double rssMb = 0;
    for (auto _ : state) {
        const bool forward = static_cast<int>(onward.size()) < months;
        const DateRec& shown = g_SelectedDate;
        SelectDate(DateRec(shown.wYear, shown.wMonth, forward ? DaysInMonth(shown) : 1));
        platform::testing::PumpUntilIdle();
        std::this_thread::sleep_for(kShortLook);
        const WORD month = g_SelectedDate.wMonth;
        const double cpuBefore = ThreadCpuMs();
        const long faultsBefore = ThreadMinorFaults();
        const auto start = std::chrono::steady_clock::now();
        Key(forward ? VK_RIGHT : VK_LEFT);
        const double ms = MsSince(start);
        state.SetIterationTime(ms / 1000);
        (forward ? onward : back).push_back(ms);
        if (forward) {
            onwardCpu.push_back(ThreadCpuMs() - cpuBefore);
            onwardFaults.push_back(static_cast<double>(ThreadMinorFaults() - faultsBefore));
        }
        if (g_SelectedDate.wMonth == month) {
            state.SkipWithError("the key did not show the month beside the shown one");
            return;
        }
        if (!forward || static_cast<int>(onward.size()) < months) continue;
        state.PauseTiming();
        rssMb = ResidentMb();
        state.ResumeTiming();
    }
    CountSteps(state, "", onward);
    for (std::size_t i = 0; i < onward.size(); ++i) {
        const std::string step = "step" + std::to_string(i + 1);
        state.counters[step + "_ms"] = onward[i];
        state.counters[step + "_cpu_ms"] = onwardCpu[i];
        state.counters[step + "_faults"] = onwardFaults[i];
    }
    CountSteps(state, "back_", back);
    state.counters["rss_mb"] = rssMb;
    state.counters["month_items"] = g_ApptCache.curAppts ? g_ApptCache.curAppts->Size() : 0;
}

}  // namespace bench
