// Every calendar and contacts file among the project's fixtures, imported by devicectl as another
// program on the device imports it, is judged against its golden list (NAME.ics.expected beside it):
// the occurrences listed in its window and the tasks and cards listed are those a correct reader
// gives, and the lines named are those the store cannot keep as the file gives them. Each property
// besides is one the store keeps (or one about the item itself) or is named with its line, and the
// exit status is 3 exactly when a line was named.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "tests/support/devicectl_run.h"

namespace {

// What the store has a place for, or what is about the item rather than what it says. What the
// dates of a series give (RRULE, EXRULE, EXDATE, RDATE, RECURRENCE-ID) is judged by the occurrences
// listed against the golden list.
const std::set<std::string> kCalendarKept = {
    "SUMMARY", "DESCRIPTION", "CATEGORIES", "CLASS", "DTSTART", "DURATION", "RRULE", "EXRULE", "RECURRENCE-ID",
    "EXDATE",  "RDATE",       "STATUS",     "UID",   "DTSTAMP", "CREATED",  "LAST-MODIFIED", "SEQUENCE"};
const std::set<std::string> kEventKept = {"LOCATION", "DTEND", "TRANSP"};
const std::set<std::string> kTodoKept = {"DUE", "PRIORITY", "COMPLETED", "PERCENT-COMPLETE"};
const std::set<std::string> kCardKept = {
    "N",       "FN",        "ORG",        "TITLE",       "TEL",      "EMAIL",   "URL",       "NOTE",
    "PHOTO",   "CATEGORIES", "BDAY",      "ANNIVERSARY", "X-ANNIVERSARY", "X-EVOLUTION-ANNIVERSARY",
    "X-MS-ANNIVERSARY", "X-KADDRESSBOOK-X-ANNIVERSARY", "X-ABDATE", "KIND", "VERSION", "PRODID", "REV",
    "UID", "SOURCE", "NAME", "PROFILE", "MAILER", "CLIENTPIDMAP", "SORT-STRING", "X-ABUID", "X-ABLABEL",
    "X-ABSHOWAS", "X-ABADR", "X-IMAGETYPE", "X-IMAGEHASH", "X-SHARED-PHOTO-DISPLAY-PREF", "X-MS-OL-DESIGN",
    "X-MS-OL-DEFAULT-POSTAL-ADDRESS", "X-MOZILLA-HTML", "X-EVOLUTION-FILE-AS"};

struct Line {
    int number = 0;
    std::string name;   // upper case, without its group
    std::string value;  // after the first colon
};

// An event, to-do or card: its lines from BEGIN to END, those of components inside it apart.
struct Item {
    std::string kind;
    int begin = 0;
    int end = 0;
    std::vector<Line> props;
    std::vector<std::pair<int, std::string>> inner;  // the components inside it: their BEGIN line, their name
};

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The logical lines of a file: folded lines and quoted-printable soft breaks joined. Lines end as the
// importer ends them: at an LF, CRs before it no part of the line, or, in a file whose first line ends
// in a CR alone, at every CR too (each further CR of a run an empty line).
std::vector<Line> LinesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Line> lines;
    enum class Ends { Unknown, Lf, Cr } ends = Ends::Unknown;
    int number = 0;
    std::size_t emptyLines = 0;
    for (std::size_t at = 0; at < file.size() || emptyLines > 0;) {
        ++number;
        if (emptyLines > 0) {
            --emptyLines;
            continue;
        }
        std::size_t end = at;
        while (end < file.size() && file[end] != '\n' && !(file[end] == '\r' && ends != Ends::Lf)) ++end;
        std::string text = file.substr(at, end - at);
        at = end;
        if (at < file.size() && file[at] == '\n') {
            ++at;
            if (ends == Ends::Unknown) ends = Ends::Lf;
        } else if (at < file.size()) {
            std::size_t crs = 0;
            for (; at < file.size() && file[at] == '\r'; ++at) ++crs;
            if (at < file.size() && file[at] == '\n') {
                ++at;
                if (ends == Ends::Unknown) ends = Ends::Lf;
            } else {
                ends = Ends::Cr;
                emptyLines = crs - 1;
            }
        }
        while (!text.empty() && text.back() == '\r') text.pop_back();
        const bool folded = !text.empty() && (text[0] == ' ' || text[0] == '\t');
        const bool soft = !lines.empty() && !lines.back().value.empty() && lines.back().value.back() == '=' &&
                          text.find(':') == std::string::npos;
        if (!lines.empty() && (folded || soft)) {
            lines.back().value += folded ? text.substr(1) : text;
            continue;
        }
        const std::size_t colon = text.find(':');
        if (text.empty()) continue;
        std::string name = Upper(text.substr(0, std::min(colon, text.find(';'))));
        if (const std::size_t dot = name.find('.'); dot != std::string::npos) name = name.substr(dot + 1);
        lines.push_back({number, name, colon == std::string::npos ? "" : text.substr(colon + 1)});
    }
    return lines;
}

std::vector<Item> ItemsOf(const std::vector<Line>& lines) {
    std::vector<Item> items;
    std::optional<Item> open;
    int depth = 0;
    for (const Line& l : lines) {
        std::string what = Upper(l.value);
        what.erase(what.find_last_not_of(" \t") + 1);
        if (l.name == "BEGIN" && (what == "VEVENT" || what == "VTODO" || what == "VCARD") && !open) {
            open = Item{what, l.number, 0, {}, {}};
            depth = 0;
        } else if (open && l.name == "BEGIN") {
            if (depth++ == 0) open->inner.emplace_back(l.number, what);
        } else if (open && l.name == "END" && depth > 0) {
            --depth;
        } else if (open && l.name == "END") {
            open->end = l.number;
            items.push_back(std::move(*open));
            open.reset();
        } else if (open && depth == 0) {
            open->props.push_back(l);
        }
    }
    return items;
}

bool Kept(const Item& item, const std::string& name) {
    if (item.kind == "VCARD") return kCardKept.count(name) > 0;
    return kCalendarKept.count(name) > 0 || (item.kind == "VEVENT" ? kEventKept : kTodoKept).count(name) > 0;
}

// What a correct reader of a fixture gives, as its golden list says:
//   from 2009-03-01 to 2009-07-31     the window its appointments are listed in
//   named 12 30                       lines the import must name
//   named 26: EXRULE                  a line it must name with these words
//   may name 14                       lines it may name (the reading is right either way)
//   appointments | tasks | contacts   the kind the lines after it list: the listing's fields after
//   2009-03-02 09:00 | 15 | Standup   the OID, the empty ones left out, joined by " | " (a changed
//                                     occurrence's with its reminder: "| reminder 30", "| no reminder")
struct Golden {
    std::string from, to;
    std::map<int, std::string> named;  // the words its message holds, if any
    std::set<int> mayName;
    std::map<std::string, std::vector<std::string>> listed;
};

std::set<int> NumbersIn(const std::string& text) {
    std::set<int> numbers;
    std::istringstream in(text);
    for (int n = 0; in >> n;) numbers.insert(n);
    return numbers;
}

std::optional<Golden> GoldenOf(const std::filesystem::path& file) {
    std::ifstream in(file.string() + ".expected");
    if (!in) return std::nullopt;
    Golden g;
    std::string kind;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("from ", 0) == 0) {
            std::istringstream words(line);
            std::string word;
            words >> word >> g.from >> word >> g.to;
        } else if (line.rfind("named ", 0) == 0) {
            const std::size_t colon = line.find(':');
            const std::string words = colon == std::string::npos ? std::string() : line.substr(colon + 2);
            for (const int n : NumbersIn(line.substr(6, colon - 6))) g.named[n] = words;
        } else if (line.rfind("may name ", 0) == 0) {
            g.mayName = NumbersIn(line.substr(9));
        } else if (line == "appointments" || line == "tasks" || line == "contacts") {
            kind = line;
            g.listed[kind];
        } else {
            g.listed[kind].push_back(line);
        }
    }
    return g;
}

// A listing's lines as the golden lists write them.
std::vector<std::string> ListedLines(const std::string& listing) {
    std::vector<std::string> lines;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        std::string fields;
        std::istringstream parts(line);
        std::string field;
        std::getline(parts, field, '\t');  // the OID
        while (std::getline(parts, field, '\t'))
            if (!field.empty()) fields += (fields.empty() ? "" : " | ") + field;
        lines.push_back(fields);
    }
    return lines;
}

// What is in `a` and not in `b`, each line once for each time it is missing.
std::vector<std::string> Missing(std::vector<std::string> a, std::vector<std::string> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<std::string> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

struct Swept {
    std::string failures;
};

// The device's zone: the golden lists give their times on its clock.
constexpr const char* kDeviceZone = "Europe/Berlin";

// Imports one file on a device of its own and says what does not hold.
Swept Sweep(const std::filesystem::path& file, const std::filesystem::path& device) {
    Swept s;
    auto fail = [&](const std::string& why) { s.failures += file.filename().string() + ": " + why + "\n"; };
    const std::optional<Golden> golden = GoldenOf(file);
    if (!golden) {
        fail("no golden list " + file.filename().string() + ".expected beside it");
        return s;
    }
    std::filesystem::create_directories(device);
    const auto run = testsupport::RunDevicectl(device, {"pim", "import", file.string()}, kDeviceZone, false,
                                               testsupport::kImportDay);
    std::map<int, std::string> named;  // each line named, with its messages
    std::istringstream output(run.out);
    for (std::string line; std::getline(output, line);)
        if (line.rfind(file.string() + ":", 0) == 0) {
            std::string& messages = named[std::atoi(line.c_str() + file.string().size() + 1)];
            messages += (messages.empty() ? "" : "; ") + line.substr(file.string().size() + 1);
        }
    if (run.status != (named.empty() ? 0 : 3))
        fail("exit " + std::to_string(run.status) + " with " + std::to_string(named.size()) + " lines named");
    for (const auto& [line, words] : golden->named) {
        const auto it = named.find(line);
        if (it == named.end())
            fail("line " + std::to_string(line) + " not named");
        else if (it->second.find(words) == std::string::npos)
            fail("line " + std::to_string(line) + " named without \"" + words + "\": " + it->second);
    }
    for (const auto& [line, messages] : named)
        if (!golden->named.count(line) && !golden->mayName.count(line))
            fail("line " + std::to_string(line) + " named, which its golden list does not name: " + messages);
    const bool cards = file.extension() == ".vcf";
    const auto kinds = cards ? std::vector<std::string>{"contacts"} : std::vector<std::string>{"appointments", "tasks"};
    for (const std::string& kind : kinds) {
        std::vector<std::string> args = {"pim", "list", kind};
        if (kind == "appointments") args.insert(args.end(), {"--from", golden->from, "--to", golden->to, "--reminders"});
        const auto listed = ListedLines(testsupport::RunDevicectl(device, args, kDeviceZone).out);
        const auto it = golden->listed.find(kind);
        const std::vector<std::string> expected = it == golden->listed.end() ? std::vector<std::string>() : it->second;
        if (listed == expected) continue;
        const auto notListed = Missing(expected, listed);
        const auto notExpected = Missing(listed, expected);
        for (const std::string& l : notListed) fail(kind + " not listed: " + l);
        for (const std::string& l : notExpected) fail(kind + " listed, not in its golden list: " + l);
        if (notListed.empty() && notExpected.empty()) fail(kind + " listed in another order");
    }
    for (const Item& item : ItemsOf(LinesOf(file))) {
        for (const Line& l : item.props)
            if (!Kept(item, l.name) && l.value.find_first_not_of(" \t;") != std::string::npos && !named.count(l.number))
                fail("line " + std::to_string(l.number) + " (" + l.name + ") neither kept nor named");
        // An alarm of an event or a to-do is its reminder.
        for (const auto& [begin, name] : item.inner)
            if (name != "VALARM" && !named.count(begin))
                fail("line " + std::to_string(begin) + " (" + name + ") neither kept nor named");
    }
    return s;
}

TEST(ImportSweep, EveryFixtureListsItsGoldenListAndNamesWhatItLeftOut) {
    platform::testing::TestDevice device;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QV_FIXTURES_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".ics" || ext == ".vcf") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 20u);
    // Four at a time, each on a device folder of its own.
    std::string failures;
    for (std::size_t first = 0; first < files.size(); first += 4) {
        std::vector<std::future<Swept>> running;
        for (std::size_t i = first; i < std::min(first + 4, files.size()); ++i)
            running.push_back(std::async(std::launch::async, Sweep, files[i], device.Root() / ("d" + std::to_string(i))));
        for (auto& r : running) failures += r.get().failures;
    }
    EXPECT_EQ(failures, "");
}

}  // namespace
