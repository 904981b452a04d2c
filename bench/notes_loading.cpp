// The loaders the start runs behind its cover screen, timed alone: the task list and the contacts
// read from the database volume, on a device of 200 tasks and 200 contacts of which one task and one
// contact have notes, of a few words (the reference) or of 2,000,000 characters. The start reads no
// notes, so both figures should be alike; bytes_read is what the store handed out per load.
#include <benchmark/benchmark.h>

#include <string>

#include "core/cts_loading.h"
#include "core/pim_volume.h"
#include "bench/bench_device.h"
#include "core/poom_session.h"
#include "core/tsk_loading.h"
#include "platform/testing.h"
#include "platform/testing_pim.h"

namespace {

constexpr int kItems = 200;

// Filled once through the object model; the program's session and volume stay open for the run.
struct Device {
    Device() {
        StartPoomSession(nullptr);
        for (int i = 0; i < kItems; ++i) {
            PoomPtr<ITask> t = bench::CreatePoomItem<ITask>(olTaskItem, IID_ITask);
            t->put_Subject((u"Task " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26))).c_str());
            t->Save();
            if (i == 0) t->get_Oid(&task);
            PoomPtr<IContact> c = bench::CreatePoomItem<IContact>(olContactItem, IID_IContact);
            c->put_FirstName((u"First" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26))).c_str());
            c->put_LastName(u"Last");
            c->Save();
            if (i == 0) c->get_Oid(&contact);
        }
        MountPimVol(g_PimVol);
    }
    template <class T>
    static void SetNotes(LONG oid, REFIID iid, const std::u16string& notes) {
        PoomPtr<T> item = GetPoomItem<T>(GetPoomApp(), oid, iid);
        if (!item) return;
        item->put_Body(notes.c_str());
        item->Save();
    }

    platform::testing::TestDevice device;
    LONG task = -1;
    LONG contact = -1;
};

Device& TheDevice() {
    static Device* device = new Device();  // kept to the end of the run
    return *device;
}

void BM_StartLoaders(benchmark::State& state) {
    Device& d = TheDevice();
    const std::u16string notes = state.range(0) != 0 ? std::u16string(2000000, u'n') : u"Bring the notes";
    Device::SetNotes<ITask>(d.task, IID_ITask, notes);
    Device::SetNotes<IContact>(d.contact, IID_IContact, notes);
    const std::uint64_t before = platform::testing::PimValueBytesRead();
    for (auto _ : state) {
        LoadTskDb(0);
        LoadCtsDb(0);
    }
    state.counters["bytes_read"] = static_cast<double>(platform::testing::PimValueBytesRead() - before) /
                                   static_cast<double>(state.iterations());
    state.counters["tasks"] = g_TskList.Size();
    state.counters["contacts"] = g_CtsList.Size();
}
BENCHMARK(BM_StartLoaders)->ArgName("notes_of_2M_chars")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
