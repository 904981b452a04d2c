// The contacts view's keypad search in the program itself, as the user meets it: the program's main
// window opened headless at 480x640 on the contacts view over a store of the benches' 5,000 contacts
// (imported with devicectl), each key given through the device's key input and timed until the
// program has handled and drawn everything it caused. A key of the search that narrows the list to a
// few rows ("Schneider": 7, 2, 4), and the '0' that brings all 5,000 back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string_view>

#include "bench/bench_device.h"
#include "bench/varied_contacts.h"
#include "core/cmd_line.h"
#include "core/frame_state.h"
#include "core/pim_state.h"
#include "core/reg_key.h"
#include "core/settings_key.h"
#include "core/view_id.h"
#include "frame/frame_hooks.h"
#include "frame/main_window.h"
#include "lists/cts_list.h"
#include "platform/commctrl.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/testing_display.h"
#include "platform/testing_user.h"
#include "platform/text.h"
#include "platform/threads.h"
#include "platform/user.h"
#include "resources/quorvia_resources.h"

namespace {

namespace pt = platform::testing;

constexpr std::u16string_view kNarrowingKeys = u"724";

// The program started on the contacts view (as a list) and its load ended.
struct Program {
    Program() {
        if (!bench::ImportVariedContacts(device.Root(), QV_DEVICECTL_PATH)) return;
        bench::WriteSetting(u"STARTON30", kStartContacts);
        bench::WriteSetting(u"CTSICON", 0);
        if (!bench::StartProgram()) return;
        shown = ViewId == kViewContacts && g_CtsListWnd && IsWindowVisible(g_CtsListWnd) &&
                Rows() == bench::kContacts;
    }

    static int Rows() { return static_cast<int>(SendMessageW(g_CtsListWnd, LVM_GETITEMCOUNT, 0, 0)); }

    pt::TestDevice device{bench::HeadlessVga()};
    pt::TestScreen screen;
    bool shown = false;
};

Program& TheProgram() {
    static Program* program = new Program();  // kept to the end of the run
    return *program;
}

bool Shown(benchmark::State& state) {
    if (TheProgram().shown) return true;
    state.SkipWithError("the program did not show the contacts view with every contact");
    return false;
}

void Key(UINT key) {
    pt::Key(key);
    pt::PumpUntilIdle();
}

// The whole list, then the first `count` keys of the narrowing search.
void TypeKeys(std::size_t count) {
    Key('0');
    for (std::size_t i = 0; i < count; ++i) Key(kNarrowingKeys[i]);
}

// The n-th key of the narrowing search (arg n, from 1), with the rows before and after it.
void BM_ProgramKeypadNarrowingKey(benchmark::State& state) {
    if (!Shown(state)) return;
    const auto n = static_cast<std::size_t>(state.range(0));
    int before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TypeKeys(n - 1);
        before = Program::Rows();
        state.ResumeTiming();
        Key(kNarrowingKeys[n - 1]);
    }
    state.counters["rows_before"] = before;
    state.counters["rows"] = Program::Rows();
}
BENCHMARK(BM_ProgramKeypadNarrowingKey)->DenseRange(1, static_cast<int>(kNarrowingKeys.size()))->Unit(benchmark::kMillisecond);

// '0' after the narrowing search: every contact is shown again.
void BM_ProgramKeypadZeroKey(benchmark::State& state) {
    if (!Shown(state)) return;
    int before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TypeKeys(kNarrowingKeys.size());
        before = Program::Rows();
        state.ResumeTiming();
        Key('0');
    }
    state.counters["rows_before"] = before;
    state.counters["rows"] = Program::Rows();
}
BENCHMARK(BM_ProgramKeypadZeroKey)->Unit(benchmark::kMillisecond);

}  // namespace
