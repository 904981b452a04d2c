// devicectl's month listing on the full device of bench/make_full_device (20,000 appointments of
// which 1,000 series, 2,000 tasks and 5,000 contacts, dated around today), the tool's own start
// included, for two months: the third after today's, inside the data, and the same month two years
// later, after the single items, which only series reach. Beside each: calcurse -Q on the same month
// of the same calendar file, imported into a calcurse folder of the benchmark's own, when calcurse
// is installed, run as many times as the listing with TZ unset and with TZ set (its C library reads
// the zone file at every conversion without it), and how many times faster the listing is than
// each, in wall and in CPU time. And a registry
// listing beside the tool's start alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/timed_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 5;  // of the start alone, the best taken

struct Month {
    int year;
    unsigned month;
    unsigned lastDay;
};

// The month `ahead` months after today's, in local time as make_full_device dates its items.
Month MonthAhead(int ahead) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int index = (local.tm_year + 1900) * 12 + local.tm_mon + ahead;
    const Month month{index / 12, static_cast<unsigned>(index % 12 + 1), 0};
    const std::chrono::year_month_day_last last{std::chrono::year{month.year} / std::chrono::month{month.month} /
                                                std::chrono::last};
    return {month.year, month.month, static_cast<unsigned>(last.day())};
}

std::string TwoDigits(unsigned n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02u", n);
    return text;
}

// The full device and a calcurse folder holding the same calendar, made once for the run.
struct Devices {
    bench::ScratchFolder root{"quorvia-bench-listing"};
    fs::path device = root.path / "device";
    fs::path calendar = root.path / "full.ics";
    fs::path calcurse = root.path / "calcurse";
    bool ready = false;
    bool withCalcurse = false;

    Devices() {
        fs::create_directories(calcurse);
        ready = bench::MakeFullDevice(QV_SOURCE_DIR, QV_BUILD_DIR, device, calendar);
        const auto env = bench::EnvironmentWithout({});
        withCalcurse = ready && bench::RunTimedMs({"calcurse", "--version"}, env) >= 0 &&
                       bench::RunTimedMs({"calcurse", "-D", calcurse.string(), "-i", calendar.string()}, env) >= 0;
        if (ready && !withCalcurse)
            std::fprintf(stderr, "calcurse is not installed (or did not import the calendar): the listings are "
                                 "timed without the comparison\n");
    }
};

Devices& TheDevices() {
    static Devices devices;
    return devices;
}

// The best wall and CPU times of a few runs in milliseconds; wallMs negative when one failed.
bench::RunFigures BestRunOf(const std::vector<std::string>& words, const std::vector<std::string>& env,
                            int expected = 0) {
    bench::RunFigures best{1e9, 1e9, 0};
    for (int run = 0; run < kRuns; ++run) {
        const bench::RunFigures figures = bench::RunMeasured(words, env, expected);
        if (figures.wallMs < 0) return figures;
        best.wallMs = std::min(best.wallMs, figures.wallMs);
        best.cpuMs = std::min(best.cpuMs, figures.cpuMs);
    }
    return best;
}

double BestOf(const std::vector<std::string>& words, const std::vector<std::string>& env, int expected = 0) {
    return BestRunOf(words, env, expected).wallMs;
}

void MonthListing(benchmark::State& state, int monthsAhead) {
    Devices& devices = TheDevices();
    if (!devices.ready) {
        state.SkipWithError("the full device could not be made (bench/make_full_device)");
        return;
    }
    const Month month = MonthAhead(monthsAhead);
    const std::string yearMonth = std::to_string(month.year) + "-" + TwoDigits(month.month);
    const std::vector<std::string> listing{QV_DEVICECTL_PATH, "pim", "list", "appointments", "--from",
                                           yearMonth + "-01", "--to", yearMonth + "-" + TwoDigits(month.lastDay)};
    const std::vector<std::string> env{"QUORVIA_DEVICE=" + devices.device.string()};
    bench::RunTimedMs(listing, env);  // the first run after the import settles the store's files
    if (!bench::TimeEachRun(state, [&] { return bench::RunMeasured(listing, env); }, "devicectl failed")) return;
    state.SetLabel(yearMonth);
    state.counters["start_ms"] = BestOf({QV_DEVICECTL_PATH}, env, 2);  // its usage text
    if (!devices.withCalcurse) return;
    const std::string first = TwoDigits(month.month) + "/01/" + std::to_string(month.year);
    const std::string last = TwoDigits(month.month) + "/" + TwoDigits(month.lastDay) + "/" + std::to_string(month.year);
    const std::vector<std::string> query{"calcurse", "-D", devices.calcurse.string(), "-Q", "--filter-type",
                                         "cal", "--from", first, "--to", last};
    bench::TimePeerBothWays(state, "calcurse", [&](const std::vector<std::string>& peerEnv) {
        return bench::RunMeasured(query, peerEnv);
    });
}

void BM_DevicectlMonthInsideTheData(benchmark::State& state) { MonthListing(state, 3); }
// As many runs of the listing as of calcurse each way: the best of more runs is the luckier.
BENCHMARK(BM_DevicectlMonthInsideTheData)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DevicectlMonthOfSeriesOnly(benchmark::State& state) { MonthListing(state, 27); }
BENCHMARK(BM_DevicectlMonthOfSeriesOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A read of the registry, the tool's own start included, beside its start alone (its usage text).
void BM_DevicectlRegList(benchmark::State& state) {
    Devices& devices = TheDevices();
    if (!devices.ready) {
        state.SkipWithError("the full device could not be made (bench/make_full_device)");
        return;
    }
    const std::vector<std::string> env{"QUORVIA_DEVICE=" + devices.device.string()};
    const std::string key = "HKCU\\Software\\Bench";
    for (const char* name : {"Width", "Height", "View"})
        bench::RunTimedMs({QV_DEVICECTL_PATH, "reg", "set", key, name, "dword", "1"}, env);
    const std::vector<std::string> listing{QV_DEVICECTL_PATH, "reg", "list", key};
    if (!bench::TimeEachRun(state, [&] { return bench::RunMeasured(listing, env); }, "devicectl reg list failed")) return;
    state.counters["start_ms"] = BestOf({QV_DEVICECTL_PATH}, env, 2);
}
BENCHMARK(BM_DevicectlRegList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
