// The program itself over a calendar of 20,000 weekly series, as many as the store holds
// (bench/series_calendar.h: about 120,000 occurrences in every month's window), started on the month
// view (bench/month_program.h). First as a user browses, with a short look at each month: five
// months never shown before, the first of them the first change after the start, and back through
// them; no step should take over 100 ms (kStepGoalMs), nor the memory grow past 143 MB. Then Right on
// a month's last day with keys back to back, each a month never shown before; and '6', which opens the
// Dates view from the month cache as the start's load leaves it (today's month and the one before
// read afresh).
#include <benchmark/benchmark.h>

#include "bench/month_program.h"
#include "bench/series_calendar.h"
#include "platform/time.h"

namespace {

constexpr int kSeries = 20000;
constexpr int kMonthsAhead = 6;
constexpr int kMonthsBrowsed = 5;

bench::MonthProgram& TheProgram() {
    // Kept to the end of the run.
    static auto* program = new bench::MonthProgram(
        [](const std::filesystem::path& root) { return bench::MakeSeriesDevice(root, QV_DEVICECTL_PATH, kSeries); });
    return *program;
}

void BM_ManySeriesMonthsOnAndBack(benchmark::State& state) {
    bench::RunMonthsOnAndBack(state, TheProgram(), kMonthsBrowsed);
}
BENCHMARK(BM_ManySeriesMonthsOnAndBack)
    ->Iterations(2 * kMonthsBrowsed)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ManySeriesNextMonthByKey(benchmark::State& state) { bench::RunNextMonthByKey(state, TheProgram()); }
BENCHMARK(BM_ManySeriesNextMonthByKey)->Iterations(kMonthsAhead)->Unit(benchmark::kMillisecond);

void BM_ManySeriesDatesFirstOpening(benchmark::State& state) {
    if (!bench::MonthShown(state, TheProgram())) return;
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
