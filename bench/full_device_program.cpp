// The program itself on the full device of bench/make_full_device (20,000 appointments, 2,000 tasks,
// 5,000 contacts), started on the month view (bench/month_program.h): Right on a month's last day,
// which shows a month never shown before, the first run being the first change after the start.
// bench_month_view times the same change inside the process, on a month already read once.
#include <benchmark/benchmark.h>

#include "bench/month_program.h"
#include "bench/timed_run.h"

namespace {

constexpr int kMonthsAhead = 10;

bench::MonthProgram& TheProgram() {
    // Kept to the end of the run.
    static auto* program = new bench::MonthProgram(
        [](const std::filesystem::path& root) { return bench::MakeFullDevice(QV_SOURCE_DIR, QV_BUILD_DIR, root); });
    return *program;
}

void BM_FullDeviceNextMonthByKey(benchmark::State& state) { bench::RunNextMonthByKey(state, TheProgram()); }
BENCHMARK(BM_FullDeviceNextMonthByKey)->Iterations(kMonthsAhead)->Unit(benchmark::kMillisecond);

// The same with a user's short look at each month before the next key (not matched by the filter
// NextMonth): what a user meets, where the key above comes before the month after was read ahead.
void BM_FullDeviceLookThenNextKey(benchmark::State& state) {
    bench::RunNextMonthByKey(state, TheProgram(), bench::Look::Short);
}
BENCHMARK(BM_FullDeviceLookThenNextKey)->Iterations(kMonthsAhead)->Unit(benchmark::kMillisecond);

}  // namespace
