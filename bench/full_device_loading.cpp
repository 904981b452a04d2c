// The program's loaders on the full device as the start reads it: a store filled by
// bench/make_full_device (20,000 appointments of which 1,000 series, 2,000 tasks, 5,000 contacts,
// imported with devicectl as another program brings them), with the default settings. Each figure
// stands beside its floor: the same rows read by one plain SQLite statement in the same run; a search
// of every appointment beside the list of all appointments.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/sqlite_floor.h"
#include "bench/timed_run.h"
#include "core/anniv_list.h"
#include "core/app_settings.h"
#include "core/appt_readers.h"
#include "core/cat_loading.h"
#include "core/cat_record.h"
#include "core/cts_loading.h"
#include "core/month_cache.h"
#include "core/pim_volume.h"
#include "core/poom_session.h"
#include "core/tsk_loading.h"
#include "extras/search.h"
#include "platform/testing.h"
#include "platform/testing_pim.h"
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

// Another program's daily series written in UTC with no end (a desktop calendar's export): the store
// keeps it on the device's clock, in Berlin, with every summer occurrence changed an hour later,
// some 5,000 changed occurrences.
constexpr const char* kUtcDailySeries =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//A desktop calendar//EN\r\nBEGIN:VEVENT\r\n"
    "UID:daily@desktop\r\nSUMMARY:Daily check-in\r\nDTSTART:20031208T120000Z\r\nDTEND:20031208T123000Z\r\n"
    "RRULE:FREQ=DAILY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// Imports the series with devicectl as the device's other program, in the room of one appointment of
// the full store deleted first (the later benchmarks find one appointment fewer); its OID, or -1.
LONG ImportUtcDailySeries() {
    const std::vector<SearchRow> room = FindSearchRows(u"Appointment");
    PoomPtr<IAppointment> single =
        room.empty() ? PoomPtr<IAppointment>() : GetPoomItem<IAppointment>(GetPoomApp(), room.back().oid, IID_IAppointment);
    if (!single || FAILED(single->Delete())) return -1;
    const std::filesystem::path ics = TheDevice().device.Root() / "daily.ics";
    std::ofstream(ics) << kUtcDailySeries;
    const std::string import = "TZ=Europe/Berlin QUORVIA_DEVICE='" + TheDevice().device.Root().string() + "' '" +
                               QV_BUILD_DIR + "/tools/devicectl' pim import '" + ics.string() + "' >/dev/null";
    // Its status also tells that the zone's rules end in 2037 (the occurrences after keep the device's
    // clock): whether it imported is told by the store.
    const bool ran = std::system(import.c_str()) != -1;
    std::filesystem::remove(ics);
    if (!ran) return -1;
    const std::vector<SearchRow> rows = FindSearchRows(u"Daily check-in");
    return rows.empty() ? -1 : rows.front().oid;
}

// A search of every appointment for a text none holds ("zzz"), with the month shown, on the full
// device with that series imported, beside its floor: the list of all appointments that the Choose
// Item list reads (floor_ms, the best of three). Counters: the series' changed occurrences and the
// items the search read one by one. The series is deleted again at the end.
void BM_FullDeviceSearchBesideAnImportedDailySeries(benchmark::State& state) {
    if (!Ready(state)) return;
    const LONG series = ImportUtcDailySeries();
    if (series == -1) {
        state.SkipWithError("the daily series could not be imported (devicectl)");
        return;
    }
    LoadApptsForMonth(1, 1);
    long reads = 0;
    for (auto _ : state) {
        const long before = platform::testing::PimItemLoads();
        benchmark::DoNotOptimize(FindSearchRows(u"zzz"));
        reads += platform::testing::PimItemLoads() - before;
    }
    double floor = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        ReloadAllAppts();
        floor = std::min(floor, bench::MsSince(start));
        g_AllApptsArray.RemoveAll();
    }
    state.counters["floor_ms"] = floor;
    state.counters["changed_occurrences"] = static_cast<double>(LoadChangedOccurrences(series).size());
    state.counters["store_reads"] = static_cast<double>(reads) / static_cast<double>(state.iterations());
    PoomPtr<IAppointment> imported = GetPoomItem<IAppointment>(GetPoomApp(), series, IID_IAppointment);
    if (imported) imported->Delete();
    LoadApptsForMonth(1, 0);
}
BENCHMARK(BM_FullDeviceSearchBesideAnImportedDailySeries)->Unit(benchmark::kMillisecond);

}  // namespace
