// The month view's paint: the whole grid with a month of day bars, against the cached repaint that
// every selection move takes (one copy of the grid plus the marks); a change of month as the
// user makes it, on a calendar full of items that run over several days, on devices made alike
// with 1,000 to 20,000 appointments, on the full device and on calendars of 10,000 and 20,000 weekly
// series, beside its floor: the new month's cache built and the view painted from it, each alone; and the
// year view's first paint on the full device (every month it shows read), the month view's beside.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/timed_run.h"
#include "calendar/calendar_nav.h"
#include "calendar/month_view.h"
#include "calendar/year_view.h"
#include "core/app_settings.h"
#include "core/frame_state.h"
#include "core/month_cache.h"
#include "bench/bench_device.h"
#include "bench/series_calendar.h"
#include "core/poom_session.h"
#include "core/theme_record.h"
#include "core/view_id.h"
#include "frame/main_window.h"
#include "frame/view_switch.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/testing.h"
#include "platform/testing_pim.h"
#include "platform/user.h"
#include "ui/main_state.h"

namespace {

LRESULT CALLBACK PlainWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd, msg, wp, lp); }

// The main window as far as the month view needs it: it paints the current view.
LRESULT CALLBACK ViewWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT) return DefWindowProcW(hwnd, msg, wp, lp);
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    PaintView(dc);
    EndPaint(hwnd, &ps);
    return 0;
}

HWND MakeMainWindow(const char16_t* className, WNDPROC proc) {
    g_Main.instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = g_Main.instance;
    wc.lpszClassName = className;
    RegisterClassW(&wc);
    return CreateWindowExW(0, className, u"Vestral Agenda", WS_VISIBLE, 0, 0, 480, 640, nullptr, nullptr,
                           g_Main.instance, nullptr);
}

// A device with a main window, the view fonts and March 2026 with three appointments a day.
class MonthScene {
public:
    MonthScene() : device_(bench::HeadlessVga()) {
        g_Settings = AppSettings();
        g_Settings.splitMonth = 0;
        ThemeSetDefaults(g_Theme);
        g_Frame.mainWnd = MakeMainWindow(u"MonthBenchMain", PlainWndProc);
        CreateThemeFonts();
        for (int day = 1; day <= 31; ++day) {
            for (const int hour : {8, 12, 16}) {
                ApptRecord appt;
                appt.oid = day * 100 + hour;
                appt.subject = u"Meeting";
                appt.start = DateRec(2026, 3, day, hour, 0);
                appt.duration = 90;
                appts_.Append(appt);
            }
        }
        g_ApptCache.curAppts = &appts_;
        g_ApptCache.curSpans = &spans_;
        g_SelectedDate = DateRec(2026, 3, 10);
        DropMonthGridCache();
        HDC screen = GetDC(g_Frame.mainWnd);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, 480, 640);
        ReleaseDC(g_Frame.mainWnd, screen);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~MonthScene() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
        DropMonthGridCache();
        g_ApptCache.curAppts = nullptr;
        g_ApptCache.curSpans = nullptr;
        DeleteThemeFonts();
        DestroyWindow(g_Frame.mainWnd);
        g_Frame = {};
    }
    HDC dc() const { return dc_; }

private:
    platform::testing::TestDevice device_;
    ApptArray appts_;
    SpanArray spans_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

void MonthGridFullPaint(benchmark::State& state) {
    MonthScene scene;
    for (auto _ : state) {
        MonthGridCache.drawn = 0;
        PaintMonthView(scene.dc());
    }
}
BENCHMARK(MonthGridFullPaint);

void MonthGridCachedPaint(benchmark::State& state) {
    MonthScene scene;
    PaintMonthView(scene.dc());
    for (auto _ : state) PaintMonthView(scene.dc());
}
BENCHMARK(MonthGridCachedPaint);

// ---- A change of month on a calendar in the store.

DATE Ole(const DateRec& date) {
    SYSTEMTIME time = date;
    DATE out = 0;
    GetPoomApp()->SystemTimeToVariantTime(&time, &out);
    return out;
}

constexpr LONG kDay = 24 * 60;

// One appointment; weekly on its weekday for `weeks` weeks when that is above 0.
PoomPtr<IAppointment> Appt(const char16_t* subject, const DateRec& start, LONG minutes, bool allDay, int weeks = 0) {
    PoomPtr<IAppointment> a = bench::CreatePoomItem<IAppointment>(olAppointmentItem, IID_IAppointment);
    a->put_Subject(subject);
    a->put_Start(Ole(start));
    a->put_Duration(minutes);
    a->put_AllDayEvent(allDay ? VARIANT_TRUE : VARIANT_FALSE);
    a->put_ReminderSet(VARIANT_FALSE);
    a->put_Categories(allDay ? u"Holiday" : u"Work");
    if (weeks > 0) {
        PoomPtr<IRecurrencePattern> p;
        a->GetRecurrencePattern(p.Out());
        p->put_RecurrenceType(olRecursWeekly);
        p->put_DayOfWeekMask(1 << start.wDayOfWeek);
        p->put_Occurrences(weeks);
    }
    a->Save();
    return a;
}

// The main window of the month view over the device's store, the program's settings as a user has
// them, one device at a time.
class StoreScene {
public:
    virtual ~StoreScene() {
        if (!opened_) return;
        DropMonthGridCache();
        ClearApptMonthCache();
        DeleteThemeFonts();
        DestroyWindow(g_Frame.mainWnd);
        g_Frame = {};
        EndPoomSession();
    }
    // False when the device could not be filled.
    virtual bool Ready() const { return true; }
    // The day shown before the change; the change goes to the month after it.
    virtual DateRec Shown() const = 0;
    // The first change after the scene opened (its caches, arrays and buffers still to be made), in
    // milliseconds; negative before it.
    double firstChangeMs = -1;
    // The pages of memory it touched for the first time (each a fault that costs more than its share
    // of the work).
    long firstChangeFaults = 0;

protected:
    StoreScene() : device_(bench::HeadlessVga()) {}
    void Open() {
        StartPoomSession(nullptr);
        g_Settings = AppSettings();
        ThemeSetDefaults(g_Theme);
        ViewId = kViewMonth;
        g_Frame.mainWnd = MakeMainWindow(u"MonthChangeBenchMain", ViewWndProc);
        CreateThemeFonts();
        opened_ = true;
    }
    const platform::testing::TestDevice& Device() const { return device_; }

private:
    platform::testing::TestDevice device_;
    bool opened_ = false;
};

// 2026: three meetings a day, a trip of 40 hours from every fourth day's evening, a three-day all-day
// conference from every sixth day, ten days off from each 20th, night shifts every Monday past
// midnight, a weekend away every Saturday, and a weekly late review of which every fourth is moved
// to 23:00 and runs three hours. The change goes from March to April.
class CalendarScene : public StoreScene {
public:
    CalendarScene() {
        StartPoomSession(nullptr);
        for (int month = 1; month <= 12; ++month) {
            const int days = DaysInMonth(DateRec(2026, month, 1));
            for (int day = 1; day <= days; ++day) {
                for (const int hour : {8, 12, 16}) Appt(u"Meeting", DateRec(2026, month, day, hour, 0), 90, false);
                if (day % 4 == 2) Appt(u"Trip", DateRec(2026, month, day, 18, 0), 40 * 60, false);
                if (day % 6 == 3) Appt(u"Conference", DateRec(2026, month, day), 3 * kDay, true);
            }
            Appt(u"Days off", DateRec(2026, month, 20), 10 * kDay, true);
        }
        Appt(u"Night shift", DateRec(2026, 1, 5, 22, 0), 9 * 60, false, 52);
        Appt(u"Weekend away", DateRec(2026, 1, 3), 2 * kDay, true, 52);
        PoomPtr<IAppointment> review = Appt(u"Late review", DateRec(2026, 1, 7, 17, 0), 60, false, 52);
        PoomPtr<IRecurrencePattern> pattern;
        review->GetRecurrencePattern(pattern.Out());
        DateRec week(2026, 1, 7);
        for (int i = 0; i < 52; ++i, DateAddSpan(week, DateSpan{7, 0, 0, 0})) {
            if (i % 4 != 0) continue;
            PoomPtr<IAppointment> moved;
            if (FAILED(pattern->GetOccurrence(Ole(week), moved.Out())) || !moved) continue;
            moved->put_Start(Ole(DateRec(week.wYear, week.wMonth, week.wDay, 23, 0)));
            moved->put_Duration(180);
            moved->Save();
        }
        review.Reset();
        pattern.Reset();
        EndPoomSession();
        Open();
    }
    DateRec Shown() const override { return DateRec(2026, 3, 10); }
};

// A device filled by `fill` (false when it could not be), the change going from this month to the
// next: the full device of bench/make_full_device (20,000 appointments over the year before and
// after today, 1,000 of them series, one in fifty three days long), or one made alike with another
// number of appointments; or a calendar of weekly series of a year each (bench/series_calendar.h).
class FilledScene : public StoreScene {
public:
    template <class Fill>
    explicit FilledScene(Fill&& fill) {
        ready_ = fill(Device().Root());
        if (!ready_) return;
        Open();
        SYSTEMTIME today{};
        GetLocalTime(&today);
        shown_ = DateRec(today.wYear, today.wMonth, today.wDay);
    }
    bool Ready() const override { return ready_; }
    DateRec Shown() const override { return shown_; }

private:
    bool ready_ = false;
    DateRec shown_;
};

// The scene of the devices: one at a time, since the program's session is one; with the number of
// appointments it was made with.
struct HeldScene {
    std::unique_ptr<StoreScene> scene;
    int appointments = 0;
};

HeldScene& TheHeldScene() {
    static auto* held = new HeldScene();  // the last scene is kept to the end of the run
    return *held;
}

template <class Scene, class... Args>
StoreScene& HoldScene(int appointments, Args... args) {
    HeldScene& held = TheHeldScene();
    if (!dynamic_cast<Scene*>(held.scene.get()) || held.appointments != appointments) {
        held.scene.reset();
        held.scene = std::make_unique<Scene>(args...);
        held.appointments = appointments;
    }
    return *held.scene;
}

StoreScene& TheCalendarScene() { return HoldScene<CalendarScene>(0); }

StoreScene& TheFullDevice(int appointments = bench::kFullDeviceAppointments) {
    return HoldScene<FilledScene>(appointments, [appointments](const std::filesystem::path& root) {
        return bench::MakeFullDevice(QV_SOURCE_DIR, QV_BUILD_DIR, root, {}, appointments);
    });
}

// The shown month cached with the month before it and painted, as a user finds them before moving on.
void ShowMonth(const DateRec& shown) {
    ClearApptMonthCache();
    g_SelectedDate = shown;
    LoadApptsForMonth(1, 1);
    MonthGridCache.drawn = 0;
    RepaintMainWindow();
}

DateRec FirstOfNextMonth(const DateRec& shown) {
    int year = 0, month = 0;
    NextMonth(shown.wYear, shown.wMonth, year, month);
    return DateRec(year, month, 1);
}

using bench::MsSince;

// The floor of the change, each part timed alone: the next month's cache built (the shown month and
// the one before it already cached) and the view painted afresh from it.
struct Floor {
    double buildMs = 0;
    double paintMs = 0;
    long paintStoreReads = 0;
};

Floor MeasureFloor(const DateRec& shown, int runs) {
    Floor floor;
    for (int i = 0; i < runs; ++i) {
        ShowMonth(shown);
        auto start = std::chrono::steady_clock::now();
        g_SelectedDate = FirstOfNextMonth(shown);
        LoadApptsForMonth(0, 0);
        floor.buildMs += MsSince(start);
        const long reads = platform::testing::PimItemLoads();
        start = std::chrono::steady_clock::now();
        MonthGridCache.drawn = 0;
        RepaintMainWindow();
        floor.paintMs += MsSince(start);
        floor.paintStoreReads += platform::testing::PimItemLoads() - reads;
    }
    floor.buildMs /= runs;
    floor.paintMs /= runs;
    floor.paintStoreReads /= runs;
    return floor;
}

// The user moves to the next month (the split month's next-month move): its cache is built and the
// view painted. Counters: the scene's first change after it opened (first_change_ms, with its
// caches, arrays and buffers still to be made; also when an earlier benchmark of the scene made
// it), the floor beside it (floor_ms = build_ms + paint_ms), the items read from the store one by
// one per change and in the paint alone, the new month's appointments and the change's time per
// one of them.
void RunMonthChange(benchmark::State& state, StoreScene& scene) {
    if (!scene.Ready()) {
        state.SkipWithError("the device could not be filled (bench/make_full_device)");
        return;
    }
    long reads = 0;
    double changeMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ShowMonth(scene.Shown());
        const long before = platform::testing::PimItemLoads();
        state.ResumeTiming();
        const long faults = bench::MinorFaults();
        const auto start = std::chrono::steady_clock::now();
        LONG year = g_SelectedDate.wYear, month = g_SelectedDate.wMonth, day = g_SelectedDate.wDay;
        DateNextMonth(year, month, day);
        const double ms = MsSince(start);
        changeMs += ms;
        if (scene.firstChangeMs < 0) {
            scene.firstChangeMs = ms;
            scene.firstChangeFaults = bench::MinorFaults() - faults;
        }
        state.PauseTiming();
        reads += platform::testing::PimItemLoads() - before;
        state.ResumeTiming();
    }
    const Floor floor = MeasureFloor(scene.Shown(), 10);
    state.counters["first_change_ms"] = scene.firstChangeMs;
    state.counters["first_change_faults"] = static_cast<double>(scene.firstChangeFaults);
    state.counters["build_ms"] = floor.buildMs;
    state.counters["paint_ms"] = floor.paintMs;
    state.counters["floor_ms"] = floor.buildMs + floor.paintMs;
    state.counters["store_reads"] = static_cast<double>(reads) / static_cast<double>(state.iterations());
    state.counters["paint_store_reads"] = static_cast<double>(floor.paintStoreReads);
    const int monthItems = g_ApptCache.curAppts ? g_ApptCache.curAppts->Size() : 0;
    state.counters["appointments"] = monthItems;
    // Flat across calendars of several sizes when the change grows with the month's items alone.
    if (monthItems > 0)
        state.counters["us_per_month_item"] = 1000 * changeMs / static_cast<double>(state.iterations()) / monthItems;
    state.counters["spans"] = g_ApptCache.curSpans ? g_ApptCache.curSpans->Size() : 0;
}

void MonthChange(benchmark::State& state) { RunMonthChange(state, TheCalendarScene()); }
BENCHMARK(MonthChange)->Unit(benchmark::kMillisecond);

// The change on devices made alike with 1,000 to 20,000 appointments: the time per item of the
// month shown next (us_per_month_item) stays flat when nothing grows with the whole calendar.
void MonthChangeBySize(benchmark::State& state) {
    RunMonthChange(state, TheFullDevice(static_cast<int>(state.range(0))));
}
BENCHMARK(MonthChangeBySize)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void FullDeviceMonthChange(benchmark::State& state) { RunMonthChange(state, TheFullDevice()); }
BENCHMARK(FullDeviceMonthChange)->Unit(benchmark::kMillisecond);

// The change on calendars of 10,000 and 20,000 weekly series (520,000 and 1,040,000 occurrences),
// every series in every month: about 44,000 and 88,000 occurrences in the month shown next.
void ManySeriesMonthChange(benchmark::State& state) {
    const int series = static_cast<int>(state.range(0));
    // Told from the devices of appointments by a negative count.
    RunMonthChange(state, HoldScene<FilledScene>(-series, [series](const std::filesystem::path& root) {
        return bench::MakeSeriesDevice(root, std::filesystem::path(QV_BUILD_DIR) / "tools" / "devicectl", series);
    }));
}
BENCHMARK(ManySeriesMonthChange)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// ---- The first paint of a view from a cache that holds nothing yet (as at the start, or after a
// change by another program empties it): the shown month and the one before are read, then the
// view is painted; the year view reads the ten other months it shows in its paint.

void StartFirstPaint(LONG view, const DateRec& shown) {
    ClearApptMonthCache();
    g_SelectedDate = shown;
    g_YearView.year = shown.wYear;
    g_YearView.cursorMonth = shown.wMonth;
    ViewId = view;
    MonthGridCache.drawn = 0;
}

void FirstPaint() {
    LoadApptsForMonth(1, 1);
    RepaintMainWindow();
}

double FirstPaintMs(LONG view, const DateRec& shown, int runs) {
    double total = 0;
    for (int i = 0; i < runs; ++i) {
        StartFirstPaint(view, shown);
        const auto start = std::chrono::steady_clock::now();
        FirstPaint();
        total += MsSince(start);
    }
    return total / runs;
}

// Counters: the month view's first paint beside (month_first_paint_ms), the months the year view
// read, and its paint once they are all cached (cached_paint_ms).
void FullDeviceYearViewFirstPaint(benchmark::State& state) {
    StoreScene& scene = TheFullDevice();
    if (!scene.Ready()) {
        state.SkipWithError("the device could not be filled (bench/make_full_device)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        StartFirstPaint(kViewYear, scene.Shown());
        state.ResumeTiming();
        FirstPaint();
    }
    state.counters["months_read"] = g_ApptCache.keys.Size();
    const auto start = std::chrono::steady_clock::now();
    constexpr int kRuns = 10;
    for (int i = 0; i < kRuns; ++i) RepaintMainWindow();
    state.counters["cached_paint_ms"] = MsSince(start) / kRuns;
    state.counters["month_first_paint_ms"] = FirstPaintMs(kViewMonth, scene.Shown(), 10);
}
BENCHMARK(FullDeviceYearViewFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
