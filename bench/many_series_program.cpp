// The program itself over a calendar of 20,000 weekly series, as many as the store holds
// (bench/series_calendar.h: about 88,000 occurrences in every month), started on
// the month view (bench/month_program.h): Right on a month's last day, which shows a month never shown
// before (run first, so that the first is the first change after the start); and '6', which opens
// the Dates view from the month cache as the start's load leaves it (today's month and the one
// before read afresh).
#include <benchmark/benchmark.h>

#include "bench/month_program.h"
#include "bench/series_calendar.h"
#include "platform/time.h"

namespace {

constexpr int kSeries = 20000;
constexpr int kMonthsAhead = 6;

bench::MonthProgram& TheProgram() {
    // Kept to the end of the run.
    static auto* program = new bench::MonthProgram(
        [](const std::filesystem::path& root) { return bench::MakeSeriesDevice(root, QV_DEVICECTL_PATH, kSeries); });
    return *program;
}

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
