// Long texts as a user meets them, each beside the same with short texts: the program runs headless
// with a script on a device made by devicectl, and each figure is that run less the run of the same
// script without the step on the same device, so that it holds the step alone:
//  - the preview of an appointment whose subject, location and notes are 2,000,000 characters each
//    (opened by the APPT: switch), beside one of a few words;
//  - the card of a contact whose name and notes are 2,000,000 characters each (Enter in the contact
//    list, then Close), beside a short one;
//  - a text note of 2,000,000 characters on one line (the /TXT: switch, then Done), beside two lines;
//  - the start itself, on a device holding an appointment and a task with a 100 MB description in
//    another month, and on one holding an appointment, a task and a contact with notes of 2,000,000
//    characters that the month view does not show, beside the start on an empty device (the whole
//    run, as bench/startup.cpp).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/timed_run.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLongChars = 2'000'000;
constexpr std::size_t kHugeBytes = 100'000'000;
constexpr const char* kSettingsKey = "HKCU\\Software\\Hollyfen\\Quorvia\\Settings";
// The first appointment of a device, which the APPT: switch names.
constexpr const char* kFirstAppt = "APPT:1073741824";

// Words with blanks to break at, `chars` long.
std::string Words(std::size_t chars) {
    static const std::string phrase = "lorem ipsum dolor sit amet consectetur adipiscing elit ";
    std::string text;
    text.reserve(chars);
    while (text.size() < chars) text += phrase;
    text.resize(chars);
    return text;
}

int Devicectl(const fs::path& device, const std::string& args) {
    const std::string command =
        "QUORVIA_DEVICE='" + device.string() + "' '" QV_DEVICECTL_PATH "' " + args + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

// A device holding what the file gives, imported by devicectl; true when it was made.
bool MakeDevice(const fs::path& device, const fs::path& file, const std::string& contents) {
    fs::create_directories(device / "files" / "My Documents");
    std::ofstream(file, std::ios::binary) << contents;
    const int status = Devicectl(device, "pim import '" + file.string() + "'");
    fs::remove(file);
    return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3);
}

std::string Calendar(const std::string& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//long texts//EN\r\n" + events + "END:VCALENDAR\r\n";
}

std::string Event(const std::string& subject, const std::string& location, const std::string& notes,
                  const std::string& day) {
    return "BEGIN:VEVENT\r\nUID:" + day + "@bench\r\nDTSTART:" + day + "T100000\r\nDTEND:" + day +
           "T110000\r\nSUMMARY:" + subject + "\r\nLOCATION:" + location + "\r\nDESCRIPTION:" + notes +
           "\r\nEND:VEVENT\r\n";
}

std::string Card(const std::string& first, const std::string& notes) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Smith;" + first + ";;;\r\nFN:" + first + " Smith\r\nNOTE:" + notes +
           "\r\nEND:VCARD\r\n";
}

struct Devices {
    bench::ScratchFolder root{"quorvia-bench-long-texts"};
    fs::path empty = root.path / "empty";
    fs::path shortTexts = root.path / "short";
    fs::path longTexts = root.path / "long";
    fs::path huge = root.path / "huge";
    fs::path shortNotes = root.path / "short-notes";
    fs::path notes = root.path / "notes";
    bool ready = false;

    // An appointment in January 2001, a task that starts and falls due years ahead and a contact,
    // each with the notes given: the month view the program starts in shows none of them.
    bool MakeUnshownNotes(const fs::path& device, const std::string& text) {
        return MakeDevice(device, device.string() + ".ics",
                          Calendar(Event("Archive", "Office", text, "20010115") +
                                   "BEGIN:VTODO\r\nUID:later@bench\r\nDTSTART;VALUE=DATE:20400101\r\n"
                                   "DUE;VALUE=DATE:20400115\r\nSUMMARY:Later task\r\nDESCRIPTION:" + text +
                                   "\r\nEND:VTODO\r\n")) &&
               MakeDevice(device, device.string() + ".vcf", Card("Anna", text));
    }

    Devices() {
        fs::create_directories(empty);
        const std::string words = Words(kLongChars);
        const std::string lunch = Event("Lunch", "Cafe", "Bring the notes", "20261210");
        ready = MakeDevice(shortTexts, root.path / "short.ics", Calendar(lunch)) &&
                MakeDevice(shortTexts, root.path / "short.vcf", Card("Anna", "Met at the fair")) &&
                MakeDevice(longTexts, root.path / "long.ics", Calendar(Event(words, words, words, "20261210"))) &&
                MakeDevice(longTexts, root.path / "long.vcf", Card(words, words));
        std::ofstream(shortTexts / "files" / "My Documents" / "note.txt") << "Buy milk\nCall Anna\n";
        std::ofstream(longTexts / "files" / "My Documents" / "note.txt") << words;
        // Both in January 2001, far from the month the program starts in.
        const std::string description = Words(kHugeBytes);
        ready = ready && MakeDevice(huge, root.path / "huge.ics",
                                    Calendar(Event("Archive", "Office", description, "20010115") +
                                             "BEGIN:VTODO\r\nUID:todo@bench\r\nDUE;VALUE=DATE:20010115\r\n"
                                             "SUMMARY:Old task\r\nDESCRIPTION:" + description + "\r\nEND:VTODO\r\n"));
        ready = ready && MakeUnshownNotes(shortNotes, "Bring the notes") && MakeUnshownNotes(notes, words);
        for (const fs::path& device : {empty, shortTexts, longTexts, huge, shortNotes, notes})
            ready = ready && Devicectl(device, std::string("reg set '") + kSettingsKey + "' STARTON30 dword 1") == 0;
    }
};

Devices& TheDevices() {
    static Devices devices;
    return devices;
}

// One run of the program to its end with the script's lines and the arguments, in milliseconds; a
// negative figure when it failed.
double RunProgram(const fs::path& device, const std::string& lines, const std::vector<std::string>& args) {
    const fs::path script = device / "bench.script";
    std::ofstream(script) << lines;
    std::vector<std::string> env = bench::EnvironmentWithout({"QUORVIA_", "DISPLAY=", "WAYLAND_DISPLAY="});
    env.push_back("QUORVIA_DEVICE=" + device.string());
    env.push_back("QUORVIA_HEADLESS=1");
    env.push_back("QUORVIA_SCRIPT=" + script.string());
    std::vector<std::string> words{QV_QUORVIA_PATH};
    words.insert(words.end(), args.begin(), args.end());
    return bench::RunTimedMs(words, env);
}

struct Run {
    std::string lines;
    std::vector<std::string> args;
};

// The best of the runs with the step, less the best of those without it (`without` empty: the
// whole run is the figure).
void RunStep(benchmark::State& state, const fs::path& device, const Run& with, const Run& without) {
    if (!TheDevices().ready) {
        state.SkipWithError("the devices could not be made with devicectl");
        return;
    }
    RunProgram(device, with.lines, with.args);  // the first run after the import settles the store's files
    double best = 1e9, bestWithout = 1e9;
    for (auto _ : state) {
        const double ms = RunProgram(device, with.lines, with.args);
        const double msWithout = without.lines.empty() ? 0 : RunProgram(device, without.lines, without.args);
        if (ms < 0 || msWithout < 0) {
            state.SkipWithError("the program did not end cleanly");
            return;
        }
        best = std::min(best, ms);
        bestWithout = std::min(bestWithout, msWithout);
        state.SetIterationTime(std::max(ms - msWithout, 0.0) / 1000);
    }
    state.counters["run_ms"] = best;
    state.counters["step_ms"] = best - bestWithout;
}

const Run kQuit{"quit\n", {}};

void BM_ApptPreview(benchmark::State& state, fs::path Devices::*device) {
    RunStep(state, TheDevices().*device, {"quit\n", {kFirstAppt}}, kQuit);
}
BENCHMARK_CAPTURE(BM_ApptPreview, short_texts, &Devices::shortTexts)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ApptPreview, texts_of_2M_chars, &Devices::longTexts)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ContactCard(benchmark::State& state, fs::path Devices::*device) {
    RunStep(state, TheDevices().*device, {"wait 1000\nkey ENTER\nkey SOFT2\nquit\n", {"CONTACTS"}},
            {"wait 1000\nquit\n", {"CONTACTS"}});
}
BENCHMARK_CAPTURE(BM_ContactCard, short_texts, &Devices::shortTexts)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ContactCard, texts_of_2M_chars, &Devices::longTexts)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TextNote(benchmark::State& state, fs::path Devices::*device) {
    RunStep(state, TheDevices().*device, {"wait 1000\nkey SOFT1\nquit\n", {"/TXT:\\My Documents\\note.txt"}},
            {"wait 1000\nquit\n", {"NOTES"}});
}
BENCHMARK_CAPTURE(BM_TextNote, short_text, &Devices::shortTexts)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_TextNote, text_of_2M_chars, &Devices::longTexts)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Start(benchmark::State& state, fs::path Devices::*device) { RunStep(state, TheDevices().*device, kQuit, {}); }
BENCHMARK_CAPTURE(BM_Start, empty_device, &Devices::empty)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Start, description_of_100MB_in_another_month, &Devices::huge)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Start, short_notes_not_shown, &Devices::shortNotes)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Start, notes_of_2M_chars_not_shown, &Devices::notes)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
