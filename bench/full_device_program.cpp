// The program itself on the full device of bench/make_full_device (20,000 appointments, 2,000 tasks,
// 5,000 contacts), started on the month view (bench/month_program.h): Right on a month's last day,
// which shows a month never shown before, the first run being the first change after the start; and
// '4' from the Dates list back to the month view. bench_month_view times the same change inside the
// process, on a month already read once.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <thread>
#include <vector>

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

// The milliseconds the process's threads have run on a processor so far.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// '6' opens the Dates list, and after a short look '4' goes back to the month view, timed until the
// program has handled and drawn everything it caused. Counters: the program's time for '4' on all its
// threads, its helpers' included, until they are idle again after a short look (cpu_ms, the median;
// bench_desktop_latency's program_ms), the first after the start (first_cpu_ms) and the slowest
// (max_cpu_ms).
void BM_FullDeviceMonthFromDates(benchmark::State& state) {
    bench::MonthProgram& program = TheProgram();
    if (!bench::MonthShown(state, program)) return;
    std::vector<double> cpu;
    for (auto _ : state) {
        state.PauseTiming();
        bench::Key('6');
        std::this_thread::sleep_for(bench::kShortLook);
        const double before = ProcessCpuMs();
        state.ResumeTiming();
        bench::Key('4');
        state.PauseTiming();
        std::this_thread::sleep_for(bench::kShortLook);
        cpu.push_back(ProcessCpuMs() - before);
        if (ViewId != kViewMonth) state.SkipWithError("'4' did not show the month view");
        state.ResumeTiming();
    }
    if (cpu.empty()) return;
    state.counters["first_cpu_ms"] = cpu.front();
    state.counters["max_cpu_ms"] = *std::max_element(cpu.begin(), cpu.end());
    const auto middle = cpu.begin() + static_cast<std::ptrdiff_t>(cpu.size() / 2);
    std::nth_element(cpu.begin(), middle, cpu.end());
    state.counters["cpu_ms"] = *middle;
}
BENCHMARK(BM_FullDeviceMonthFromDates)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
