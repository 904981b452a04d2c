// Every calendar and contacts file among the project's fixtures, imported by devicectl as another
// program on the device imports it: each event, to-do and card reaches the store or is named with a
// line of its own, each of their properties is one the store keeps (or one about the item itself) or
// is named with its line, and the exit status is 3 exactly when a line was named.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "tests/support/devicectl_run.h"

namespace {

// What the store has a place for, or what is about the item rather than what it says.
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

// The logical lines of a file: folded lines and quoted-printable soft breaks joined.
std::vector<Line> LinesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<Line> lines;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        ++number;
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

// Texts by which an item is found in the store's listing: a subject, or a card's names, company,
// first e-mail or number.
std::vector<std::string> Names(const Item& item) {
    std::vector<std::string> names;
    auto plain = [](std::string s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) out += s[i] == '\\' && i + 1 < s.size() ? s[++i] : s[i];
        return out;
    };
    for (const Line& l : item.props) {
        if (l.name == "SUMMARY") names.push_back(plain(l.value));
        if (l.name == "N" || l.name == "FN" || l.name == "ORG") {
            std::string part;
            for (const char c : l.value + ";")
                if (c == ';' || c == ' ' || c == ',') {
                    if (part.size() > 1) names.push_back(part);
                    part.clear();
                } else {
                    part += c;
                }
        }
        if (l.name == "EMAIL" || l.name == "TEL") names.push_back(l.value);
    }
    // Quoted-printable or another character set is found by its own tests.
    std::erase_if(names, [](const std::string& n) {
        return n.empty() || std::any_of(n.begin(), n.end(), [](char c) { return c == '=' || (c & 0x80) != 0; });
    });
    return names;
}

struct Swept {
    std::string failures;
};

// Imports one file on a device of its own and says what does not hold.
Swept Sweep(const std::filesystem::path& file, const std::filesystem::path& device) {
    Swept s;
    std::filesystem::create_directories(device);
    const auto run = testsupport::RunDevicectl(device, {"pim", "import", file.string()});
    std::set<int> named;
    std::istringstream output(run.out);
    for (std::string line; std::getline(output, line);)
        if (line.rfind(file.string() + ":", 0) == 0) named.insert(std::atoi(line.c_str() + file.string().size() + 1));
    auto fail = [&](const std::string& why) { s.failures += file.filename().string() + ": " + why + "\n"; };
    if (run.status != (named.empty() ? 0 : 3))
        fail("exit " + std::to_string(run.status) + " with " + std::to_string(named.size()) + " lines named");
    const bool cards = file.extension() == ".vcf";
    std::string listed;
    for (const char* kind : cards ? std::vector<const char*>{"contacts"} : std::vector<const char*>{"appointments", "tasks"})
        listed += testsupport::RunDevicectl(device, {"pim", "list", kind}).out;
    const std::vector<Item> items = ItemsOf(LinesOf(file));
    // Revisions of an item (its UID and RECURRENCE-ID given again) are found by the one that stands.
    auto key = [](const Item& item) {
        std::string k;
        for (const Line& l : item.props)
            if (l.name == "UID" || l.name == "RECURRENCE-ID") k += l.name + ":" + l.value + "\n";
        return k.find("UID:") == std::string::npos ? std::string() : k;
    };
    auto found = [&](const Item& item) {
        const std::vector<std::string> names = Names(item);
        return names.empty() ||
               std::any_of(names.begin(), names.end(), [&](const std::string& n) { return listed.find(n) != std::string::npos; });
    };
    for (const Item& item : items) {
        const bool itemNamed = named.lower_bound(item.begin) != named.end() && *named.lower_bound(item.begin) <= item.end;
        for (const Line& l : item.props)
            if (!Kept(item, l.name) && l.value.find_first_not_of(" \t;") != std::string::npos && !named.count(l.number))
                fail("line " + std::to_string(l.number) + " (" + l.name + ") neither kept nor named");
        // An event's alarm is its reminder.
        for (const auto& [begin, name] : item.inner)
            if (!(item.kind == "VEVENT" && name == "VALARM") && !named.count(begin))
                fail("line " + std::to_string(begin) + " (" + name + ") neither kept nor named");
        // A changed occurrence goes into its series: its own tests follow it there.
        const bool change = std::any_of(item.props.begin(), item.props.end(), [](const Line& l) { return l.name == "RECURRENCE-ID"; });
        if (itemNamed || change || found(item)) continue;
        const std::string k = key(item);
        const bool revised = !k.empty() && std::any_of(items.begin(), items.end(), [&](const Item& other) {
            return &other != &item && key(other) == k && found(other);
        });
        if (!revised)
            fail(item.kind + " of line " + std::to_string(item.begin) + " neither in the store nor named");
    }
    return s;
}

TEST(ImportSweep, EveryFixtureComesInWholeOrNamesWhatItLeftOut) {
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
