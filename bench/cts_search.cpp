// A key of the contacts view's searches on 5,000 contacts of varied names, as the user feels it: each
// key of a keypad search that narrows the whole list to a few rows, the '0' that brings them all
// back, and a letter of the type-ahead, each with the list's refill, selection and repaint.
//
// The floor beside each figure is what no refill can do without: the search over the contacts (the
// rows found, nothing shown) and the repaint of the page the key leaves (the list's own painter
// drawing the rows it shows). What lies between the two is the refill's cost: the messages that
// bring the list control in step with the rows and select the first of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench/varied_contacts.h"
#include "core/app_settings.h"
#include "core/cts_loading.h"
#include "core/frame_state.h"
#include "core/pim_state.h"
#include "core/view_id.h"
#include "core/main_messages.h"
#include "frame/frame_hooks.h"
#include "frame/main_window.h"
#include "lists/cts_grid.h"
#include "lists/cts_list.h"
#include "lists/cts_type_ahead.h"
#include "lists/cts_view.h"
#include "platform/commctrl.h"
#include "platform/testing.h"
#include "platform/testing_display.h"
#include "platform/user.h"
#include "resources/quorvia_resources.h"
#include "ui/view_windows.h"

namespace {

// The keypad keys of a search that leaves a few contacts: the rare last name "Schneider".
constexpr std::u16string_view kNarrowingKeys = u"724";

constexpr const WCHAR* kBenchMainClass = u"QvBenchCtsMain";
WNDPROC g_ProgramMainProc = nullptr;

// The program's main window procedure without its start and end (settings, theme, loads): the
// list's rows are drawn and its notifications answered as in the program.
LRESULT CALLBACK BenchMainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE || message == WM_DESTROY) return DefWindowProcW(hwnd, message, wParam, lParam);
    return CallWindowProcW(g_ProgramMainProc, hwnd, message, wParam, lParam);
}

HWND CreateBenchMain() {
    RegisterMainClass(nullptr);
    WNDCLASSW wc{};
    if (!GetClassInfoW(nullptr, kMainWndClass, &wc)) return nullptr;
    g_ProgramMainProc = wc.lpfnWndProc;
    wc.lpfnWndProc = BenchMainProc;
    wc.lpszClassName = kBenchMainClass;
    RegisterClassW(&wc);
    return CreateWindowExW(0, kBenchMainClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 268, nullptr, nullptr, nullptr,
                           nullptr);
}

// The contacts view shown in a main window of its own, with the contacts loaded.
struct Scene {
    Scene() {
        RegisterFrameHooks();
        RegisterQuorviaResources();
        InitCommonControls();
        g_Settings = AppSettings();
        main = CreateBenchMain();
        g_Frame.mainWnd = main;
        for (const CtsRecord& record : bench::VariedContacts()) g_CtsList.Append(record);
        g_CtsSortedByCompany = 0;
        RebuildCtsSearchLists();
        g_LoadState.contactsLoaded = 1;
        g_ViewShown[ShownView::Contacts] = 1;
        ShowCtsView(false);
        platform::testing::PumpUntilIdle();
        shown = g_CtsListWnd && IsWindowVisible(g_CtsListWnd);
    }
    ~Scene() { DestroyWindow(main); }

    platform::testing::TestDevice device;
    HWND main = nullptr;
    bool shown = false;
};

Scene& TheScene() {
    static Scene* scene = new Scene();  // kept to the end of the run
    return *scene;
}

int ListRows() { return static_cast<int>(SendMessageW(g_CtsListWnd, LVM_GETITEMCOUNT, 0, 0)); }

void Key(UINT key) {
    OnCtsKey(key, 0);
    platform::testing::PumpUntilIdle();
}

// The whole list shown, no search under way.
void AllShown() {
    Key('0');
    ClearCtsTypeAhead();
}

// The first `count` keys of the narrowing search, typed from the whole list.
void TypeKeys(std::size_t count) {
    AllShown();
    for (std::size_t i = 0; i < count; ++i) Key(kNarrowingKeys[i]);
}

// The best of several runs of `step`, in milliseconds; `reset` (not timed) comes before each.
template <class Reset, class Step>
double BestMs(Reset&& reset, Step&& step) {
    double best = 1e9;
    for (int run = 0; run < 20; ++run) {
        reset();
        const auto start = std::chrono::steady_clock::now();
        step();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// The floor's first half, from the rows the keys before showed: the search alone, its rows put back
// after each run.
template <class Search>
double SearchAloneMs(Search&& search) {
    const ListRowArray shown = g_CtsRows;
    const KeypadKeys keys = g_KeypadKeys;
    const CtsTypeAheadState typed = g_CtsTypeAhead;
    const double ms = BestMs(
        [&] {
            g_CtsRows = shown;
            g_KeypadKeys = keys;
            g_CtsTypeAhead = typed;
        },
        search);
    g_CtsRows = shown;
    g_KeypadKeys = keys;
    g_CtsTypeAhead = typed;
    return ms;
}

// The floor's second half, after the key: the list's page drawn again.
double RepaintMs() {
    return BestMs([] { InvalidateRect(g_CtsListWnd, nullptr, FALSE); }, [] { UpdateWindow(g_CtsListWnd); });
}

bool SceneShown(benchmark::State& state) {
    if (TheScene().shown) return true;
    state.SkipWithError("the contacts view did not show");
    return false;
}

// The n-th key of the narrowing search (arg n, from 1): the rows before it and after it are given.
void BM_CtsKeypadNarrowingKey(benchmark::State& state) {
    if (!SceneShown(state)) return;
    const auto n = static_cast<std::size_t>(state.range(0));
    int before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TypeKeys(n - 1);
        before = ListRows();
        state.ResumeTiming();
        Key(kNarrowingKeys[n - 1]);
    }
    state.counters["rows_before"] = before;
    state.counters["rows"] = ListRows();
    const double repaint = RepaintMs();
    TypeKeys(n - 1);
    state.counters["floor_ms"] = repaint + SearchAloneMs([n] {
        g_KeypadKeys.keys[++g_KeypadKeys.last] = kNarrowingKeys[n - 1];
        FillCtsByKeypad();
    });
}
BENCHMARK(BM_CtsKeypadNarrowingKey)->DenseRange(1, static_cast<int>(kNarrowingKeys.size()))->Unit(benchmark::kMillisecond);

// '0' after the narrowing search: every contact is shown again.
void BM_CtsKeypadZeroKey(benchmark::State& state) {
    if (!SceneShown(state)) return;
    int before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TypeKeys(kNarrowingKeys.size());
        before = ListRows();
        state.ResumeTiming();
        Key('0');
    }
    state.counters["rows_before"] = before;
    state.counters["rows"] = ListRows();
    const double repaint = RepaintMs();
    TypeKeys(kNarrowingKeys.size());
    state.counters["floor_ms"] = repaint + SearchAloneMs([] {
        ClearKeypadKeys();
        FillCtsByName();
    });
}
BENCHMARK(BM_CtsKeypadZeroKey)->Unit(benchmark::kMillisecond);

// A letter of the type-ahead from the whole list: the names that begin with it.
void BM_CtsLetterKey(benchmark::State& state) {
    if (!SceneShown(state)) return;
    int before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AllShown();
        before = ListRows();
        state.ResumeTiming();
        Key('M');
    }
    state.counters["rows_before"] = before;
    state.counters["rows"] = ListRows();
    const double repaint = RepaintMs();
    AllShown();
    state.counters["floor_ms"] = repaint + SearchAloneMs([] {
        g_CtsTypeAhead.letter = u'M';
        FillCtsByLetter();
    });
}
BENCHMARK(BM_CtsLetterKey)->Unit(benchmark::kMillisecond);

}  // namespace
