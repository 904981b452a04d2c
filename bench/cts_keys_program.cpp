// The contacts view's keypad search in the program itself, as the user meets it: the program's main
// window opened headless at 480x640 on the contacts view over a store of the benches' 5,000 contacts
// (imported with devicectl), each key given through the device's key input and timed until the
// program has handled and drawn everything it caused. A key of the search that narrows the list to a
// few rows ("Schneider": 7, 2, 4), and the '0' that brings all 5,000 back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string_view>

#include "bench/bench_device.h"
#include "bench/varied_contacts.h"

namespace {

constexpr std::u16string_view kNarrowingKeys = u"724";

// The program started on the contacts view (as a list) and its load ended.
bench::ContactsProgram& TheProgram() {
    static auto* program = new bench::ContactsProgram(
        [](const std::filesystem::path& root) { return bench::ImportVariedContacts(root, QV_DEVICECTL_PATH); },
        bench::kContacts);  // kept to the end of the run
    return *program;
}

bool Shown(benchmark::State& state) {
    return bench::Shown(state, TheProgram(), "the program did not show the contacts view with every contact");
}

int Rows() { return bench::ContactsProgram::Rows(); }

// The whole list, then the first `count` keys of the narrowing search.
void TypeKeys(std::size_t count) {
    bench::Key('0');
    for (std::size_t i = 0; i < count; ++i) bench::Key(kNarrowingKeys[i]);
}

// The n-th key of the narrowing search (arg n, from 1), with the rows before and after it.
void BM_ProgramKeypadNarrowingKey(benchmark::State& state) {
    if (!Shown(state)) return;
    const auto n = static_cast<std::size_t>(state.range(0));
    int before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TypeKeys(n - 1);
        before = Rows();
        state.ResumeTiming();
        bench::Key(kNarrowingKeys[n - 1]);
    }
    state.counters["rows_before"] = before;
    state.counters["rows"] = Rows();
}
BENCHMARK(BM_ProgramKeypadNarrowingKey)->DenseRange(1, static_cast<int>(kNarrowingKeys.size()))->Unit(benchmark::kMillisecond);

// '0' after the narrowing search: every contact is shown again.
void BM_ProgramKeypadZeroKey(benchmark::State& state) {
    if (!Shown(state)) return;
    int before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TypeKeys(kNarrowingKeys.size());
        before = Rows();
        state.ResumeTiming();
        bench::Key('0');
    }
    state.counters["rows_before"] = before;
    state.counters["rows"] = Rows();
}
BENCHMARK(BM_ProgramKeypadZeroKey)->Unit(benchmark::kMillisecond);

}  // namespace
