// The program itself over a calendar of many weekly series (bench/series_calendar.h): its main window
// opened headless at 480x640 on the month view and its load ended, then keys as a user gives them,
// each timed until the program has handled and drawn everything it caused. Right on a month's last
// day, which shows the next month, one never shown before (each run goes one month further, as a
// user moving on meets it; run first, so that the first is the first change after the start); and
// '6', which opens the Dates view from the month cache as the start's load leaves it (today's
// month and the one before read afresh).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/bench_device.h"
#include "bench/series_calendar.h"
#include "calendar/calendar_nav.h"
#include "core/cmd_line.h"
#include "core/month_cache.h"
#include "core/view_id.h"
#include "platform/time.h"

namespace {

constexpr int kSeries = 10000;
constexpr int kMonthsAhead = 6;

// The program started on the month view over a device of `series` weekly series.
struct SeriesProgram {
    explicit SeriesProgram(int series) {
        if (!bench::MakeSeriesDevice(device.Root(), QV_DEVICECTL_PATH, series)) return;
        bench::WriteSetting(u"STARTON30", kStartMonth);
        shown = bench::StartProgram() && ViewId == kViewMonth;
    }
    platform::testing::TestDevice device{bench::HeadlessVga()};
    platform::testing::TestScreen screen;
    bool shown = false;
};

SeriesProgram& TheProgram() {
    static auto* program = new SeriesProgram(kSeries);  // kept to the end of the run
    return *program;
}

bool Shown(benchmark::State& state) {
    if (TheProgram().shown) return true;
    state.SkipWithError("the program did not show the month view over the series (devicectl import)");
    return false;
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Counters: the first change after the start (first_ms) and the new month's items.
void BM_ManySeriesNextMonthByKey(benchmark::State& state) {
    if (!Shown(state)) return;
    bench::Key('4');
    double firstMs = -1;
    for (auto _ : state) {
        state.PauseTiming();
        const DateRec& shown = g_SelectedDate;
        SelectDate(DateRec(shown.wYear, shown.wMonth, DaysInMonth(shown)));
        platform::testing::PumpUntilIdle();
        const WORD month = g_SelectedDate.wMonth;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        bench::Key(VK_RIGHT);
        if (firstMs < 0) firstMs = MsSince(start);
        if (g_SelectedDate.wMonth == month) state.SkipWithError("Right on the month's last day did not show the next month");
    }
    state.counters["first_ms"] = firstMs;
    state.counters["month_items"] = g_ApptCache.curAppts ? g_ApptCache.curAppts->Size() : 0;
}
BENCHMARK(BM_ManySeriesNextMonthByKey)->Iterations(kMonthsAhead)->Unit(benchmark::kMillisecond);

void BM_ManySeriesDatesFirstOpening(benchmark::State& state) {
    if (!Shown(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        bench::Key('4');
        SYSTEMTIME today{};
        GetLocalTime(&today);
        g_SelectedDate = DateRec(today.wYear, today.wMonth, today.wDay);
        LoadApptsForMonth(1, 0);
        state.ResumeTiming();
        bench::Key('6');
    }
    state.counters["dates_view"] = ViewId == kViewDates ? 1 : 0;
    state.counters["month_items"] = g_ApptCache.curAppts ? g_ApptCache.curAppts->Size() : 0;
}
BENCHMARK(BM_ManySeriesDatesFirstOpening)->Unit(benchmark::kMillisecond);

}  // namespace
