// The category list when one event carries 120,000 categories (each name also written a second
// time in other letters, which the store takes as the same category): the table, the items' category
// pairs and "catinfo.dat" as every start reads them, and the month of that event. Each figure
// stands beside its floor: the category pairs read by one plain SQLite statement.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/sqlite_floor.h"
#include "core/app_settings.h"
#include "core/cat_file.h"
#include "core/cat_loading.h"
#include "core/cat_record.h"
#include "core/month_cache.h"
#include "core/pim_volume.h"
#include "core/poom_session.h"
#include "platform/testing.h"

namespace {

constexpr int kCategories = 120000;

std::u16string CategoryName(int i) {
    const std::string digits = std::to_string(i);
    return u"Topic " + std::u16string(digits.begin(), digits.end());
}

struct Device {
    Device() {
        StartPoomSession(nullptr);
        IPOutlookApp* app = GetPoomApp();
        std::u16string names;
        for (int i = 0; i < kCategories; ++i) names += CategoryName(i) + u",";
        for (int i = 0; i < kCategories; i += 3) names += u"TOPIC " + CategoryName(i).substr(6) + u",";
        SYSTEMTIME day = DateRec(2009, 3, 15);
        DATE start = 0;
        app->SystemTimeToVariantTime(&day, &start);
        PoomPtr<IDispatch> item;
        app->CreateItem(olAppointmentItem, item.Out());
        const PoomPtr<IAppointment> event = QueryPoom<IAppointment>(item.Get(), IID_IAppointment);
        event->put_Subject(u"Everything");
        event->put_Start(start + 0.5);
        event->put_Duration(60);
        event->put_Categories(names.c_str());
        event->Save();
        MountPimVol(g_PimVol);
        g_SelectedDate = DateRec(2009, 3, 15);
        g_Settings.cacheLast = 0;
        // The side file as the program leaves it at its end.
        LoadCategories();
        SaveCategoriesFile();
    }

    platform::testing::TestDevice device;
};

Device& TheDevice() {
    static Device* device = new Device();  // kept to the end of the run
    return *device;
}

void BM_ManyCategories(benchmark::State& state) {
    TheDevice();
    for (auto _ : state) {
        LoadCategories();
        ReloadCategoryAssoc();
    }
    state.counters["categories"] = g_CatList.Size();
    state.counters["pairs"] = g_CatAssocLists.appts.Size();
    state.counters["floor_ms"] = bench::SqliteFloorMs(bench::kCategoryRowsSql, 0);
}
BENCHMARK(BM_ManyCategories)->Unit(benchmark::kMillisecond);

// The month of the event: its categories named from the list.
void BM_MonthOfManyCategories(benchmark::State& state) {
    TheDevice();
    LoadCategories();
    ReloadCategoryAssoc();
    for (auto _ : state) LoadApptsForMonth(1, 0);
    state.counters["appointments"] = g_ApptCache.curAppts->Size();
    state.counters["floor_ms"] = bench::MonthFloorMs(2009, 3);
}
BENCHMARK(BM_MonthOfManyCategories)->Unit(benchmark::kMillisecond);

}  // namespace
