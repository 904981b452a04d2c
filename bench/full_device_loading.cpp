// The program's loaders on the full device as the start reads it: a store filled by
// bench/make_full_device (20,000 appointments of which 1,000 series, 2,000 tasks, 5,000 contacts,
// imported with devicectl as another program brings them), with the default settings. Each figure
// stands beside its floor: the same rows read by one plain SQLite statement in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/sqlite_floor.h"
#include "core/anniv_list.h"
#include "core/app_settings.h"
#include "core/cat_loading.h"
#include "core/cat_record.h"
#include "core/cts_loading.h"
#include "core/month_cache.h"
#include "core/pim_volume.h"
#include "core/poom_session.h"
#include "core/tsk_loading.h"
#include "platform/testing.h"
#include "platform/time.h"

namespace {

struct FullDevice {
    FullDevice() {
        const std::string fill = std::string("'") + QV_SOURCE_DIR + "/bench/make_full_device' '" +
                                 device.Root().string() + "' '" + QV_BUILD_DIR + "' >/dev/null";
        ready = std::system(fill.c_str()) == 0;
        if (!ready) return;
        StartPoomSession(nullptr);
        MountPimVol(g_PimVol);
        // The start view's month: today's.
        SYSTEMTIME today{};
        GetLocalTime(&today);
        g_SelectedDate = DateRec(today.wYear, today.wMonth, today.wDay);
    }

    platform::testing::TestDevice device;
    bool ready = false;
};

FullDevice& TheDevice() {
    static FullDevice* device = new FullDevice();  // kept to the end of the run
    return *device;
}

bool Ready(benchmark::State& state) {
    if (TheDevice().ready) return true;
    state.SkipWithError("the full device could not be made (bench/make_full_device)");
    return false;
}

void BM_FullDeviceCategories(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) {
        LoadCategories();
        ReloadCategoryAssoc();
    }
    state.counters["floor_ms"] = bench::SqliteFloorMs(bench::kCategoryRowsSql, 0);
}
BENCHMARK(BM_FullDeviceCategories)->Unit(benchmark::kMillisecond);

// As the start reads it with the default settings: the shown month and, kept beside it, the month
// before; the floor reads both months' rows.
void BM_FullDeviceMonthOfAppointments(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) LoadApptsForMonth(1, 0);
    state.counters["appointments"] = g_ApptCache.curAppts->Size();
    const int year = g_SelectedDate.wYear, month = g_SelectedDate.wMonth;
    int prevYear = 0, prevMonth = 0;
    PrevMonth(year, month, prevYear, prevMonth);
    state.counters["floor_ms"] = bench::MonthFloorMs(year, month) + bench::MonthFloorMs(prevYear, prevMonth);
}
BENCHMARK(BM_FullDeviceMonthOfAppointments)->Unit(benchmark::kMillisecond);

// The shown month alone (the month before not kept).
void BM_FullDeviceOneMonthOfAppointments(benchmark::State& state) {
    if (!Ready(state)) return;
    const LONG kept = g_Settings.cacheLast;
    g_Settings.cacheLast = 0;
    for (auto _ : state) LoadApptsForMonth(1, 0);
    g_Settings.cacheLast = kept;
    state.counters["appointments"] = g_ApptCache.curAppts->Size();
    state.counters["floor_ms"] = bench::MonthFloorMs(g_SelectedDate.wYear, g_SelectedDate.wMonth);
}
BENCHMARK(BM_FullDeviceOneMonthOfAppointments)->Unit(benchmark::kMillisecond);

void BM_FullDeviceContacts(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) LoadCtsList(0);
    state.counters["contacts"] = g_CtsList.Size();
    state.counters["dates"] = g_AnnivList.Size();
    state.counters["floor_ms"] = bench::SqliteFloorMs(bench::kKindRowsSql, olContactItem);
}
BENCHMARK(BM_FullDeviceContacts)->Unit(benchmark::kMillisecond);

void BM_FullDeviceTasks(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) LoadTskList(0);
    state.counters["tasks"] = g_TskList.Size();
    state.counters["floor_ms"] = bench::SqliteFloorMs(bench::kKindRowsSql, olTaskItem);
}
BENCHMARK(BM_FullDeviceTasks)->Unit(benchmark::kMillisecond);

}  // namespace
