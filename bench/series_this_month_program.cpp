// The program itself over 20,000 weekly series that begin in the first week of today's month
// (bench/series_calendar.h): the month before today's holds one occurrence of a few of them, today's
// month about five of each and the months after it six, so that a step into a new month reads more
// than any month read before it. Started on the month view (bench/month_program.h) and browsed as a
// user does: five months never shown before with a short look at each, the first of them the first
// change after the start, and back through them; each step is reported (step1_ms ...), and none
// should take over 100 ms (kStepGoalMs), nor the memory grow past 143 MB.
#include <benchmark/benchmark.h>

#include "bench/month_program.h"
#include "bench/series_calendar.h"

namespace {

constexpr int kSeries = 20000;
constexpr int kMonthsBrowsed = 5;

bench::MonthProgram& TheProgram() {
    // Kept to the end of the run.
    static auto* program = new bench::MonthProgram([](const std::filesystem::path& root) {
        return bench::MakeSeriesDevice(root, QV_DEVICECTL_PATH, kSeries, bench::kSeriesFromThisMonth);
    });
    return *program;
}

void BM_SeriesThisMonthOnAndBack(benchmark::State& state) {
    bench::RunMonthsOnAndBack(state, TheProgram(), kMonthsBrowsed);
}
BENCHMARK(BM_SeriesThisMonthOnAndBack)
    ->Iterations(2 * kMonthsBrowsed)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
