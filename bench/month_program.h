// The program itself on its month view over a device a bench fills: its main window opened headless
// at 480x640 and its load ended, then Right on a month's last day, which shows the next month, timed
// until the program has handled and drawn everything it caused. Each run goes one month further, to
// one never shown before, as a user moving on meets it; the first is the first change after the start.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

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

}  // namespace bench
