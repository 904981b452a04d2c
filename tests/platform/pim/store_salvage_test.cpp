// A damaged store keeps every item that still reads: a store of 50 and one of 5,000 appointments is
// damaged in its header, a table page, a page of the items' details, the root page of either (the
// pages below it still hold their rows), an index page, its free list and its log; opening it (as
// the program's start does) and devicectl alike find the items that read, the damaged file kept
// beside, and the counts said.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>

#include "pim/store.h"
#include "pim_test_support.h"
#include "platform/device.h"
#include "tests/support/database_pages.h"
#include "tests/support/devicectl_run.h"
#include "tests/support/file_bytes.h"

namespace {

using platform::pim::ItemData;
using platform::pim::ItemKind;
using platform::pim::Store;
using pimtest::Ole;

using testsupport::ReadAll;

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

using pimtest::Numbered;

// A store's files: after a clean close, and as a writer killed before its close left them.
struct Images {
    std::string clean;
    std::string killed;
    std::string killedLog;
};

// `count` appointments saved in one transaction, each with a location and the category Work, every
// tenth a weekly series with one changed occurrence; then tasks with long notes saved and deleted,
// which leaves pages on the free list.
Images MakeStore(int count) {
    platform::testing::TestDevice device;
    Images images;
    {
        const auto store = Store::Get();
        std::vector<ItemData> items(static_cast<std::size_t>(count));
        EXPECT_TRUE(store->InTransaction([&] {
            for (int i = 0; i < count; ++i) {
                ItemData& item = items[static_cast<std::size_t>(i)];
                item.kind = ItemKind::Appointment;
                item.props[PIMPR_SUBJECT] = Numbered(u"Meeting ", i);
                item.props[PIMPR_LOCATION] = Numbered(u"Room ", i);
                item.props[PIMPR_START] = Ole(2026, 1 + i % 12, 1 + i % 28, 9);
                item.props[PIMPR_DURATION] = std::int64_t{60};
                item.categories = {u"Work"};
                if (i % 10 == 0) {
                    item.recurrence.type = olRecursWeekly;
                    item.recurrence.dayOfWeekMask = olMonday;
                    item.recurrence.patternStart = Ole(2026, 1, 5);
                    platform::pim::ExceptionData changed;
                    changed.originalDay = static_cast<std::int64_t>(Ole(2026, 1, 12));
                    changed.start = Ole(2026, 1, 12, 11);
                    changed.duration = 30;
                    changed.subject = u"Moved";
                    item.exceptions.push_back(changed);
                }
                if (FAILED(store->Save(item))) return false;
            }
            return true;
        }));
        std::vector<ItemData> notes(100);
        for (ItemData& note : notes) {
            note.kind = ItemKind::Task;
            note.props[PIMPR_BODY_TEXT] = std::u16string(3000, u'n');
            EXPECT_EQ(store->Save(note), S_OK);
        }
        for (const ItemData& note : notes) EXPECT_EQ(store->Delete(note.oid), S_OK);
        // Its files while it is open: the log holds the last changes.
        images.killed = ReadAll(device.Root() / "pim.vol");
        images.killedLog = ReadAll(device.Root() / "pim.vol-wal");
    }
    images.clean = ReadAll(device.Root() / "pim.vol");
    return images;
}

const Images& StoreOf(int count) {
    static std::map<int, Images> made;
    auto it = made.find(count);
    if (it == made.end()) it = made.emplace(count, MakeStore(count)).first;
    return it->second;
}

using pimtest::kPage;

std::uint32_t Big32(const std::string& bytes, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<unsigned char>(bytes[at + 3]);
}

void Overwrite(std::string& bytes, std::size_t at, std::size_t length) {
    ASSERT_LE(at + length, bytes.size());
    for (std::size_t i = at; i < at + length; ++i) bytes[i] = '\xA5';
}

// The middle leaf page of a table or index.
void OverwritePage(std::string& bytes, const char* name,
                   testsupport::LeafOrder order = testsupport::LeafOrder::Page) {
    const std::size_t page = testsupport::MiddleLeafOf(bytes, name, order);
    ASSERT_GT(page, 1u) << name;
    Overwrite(bytes, (page - 1) * kPage, kPage);
}

enum class Place { Header, ItemsPage, DetailsPage, ItemsRoot, DetailsRoot, SeriesRoot, IndexPage, FreeList, Log };

struct Case {
    Place place;
    const char* name;
    bool detailsLost;  // some of the items' properties are on the lost page
    int fewest = 0;    // the items a store needs for it: a small store's tables have no page below their root
};

constexpr Case kCases[] = {
    {Place::Header, "the file header", false},
    {Place::ItemsPage, "a page of the items table", false},
    {Place::DetailsPage, "a page of the items' properties", true},
    {Place::ItemsRoot, "the root page of the items table", false, 5000},
    // The properties' tree keeps rows on its interior pages too: only those of the root are lost.
    {Place::DetailsRoot, "the root page of the items' properties", true, 5000},
    {Place::SeriesRoot, "the root page of the series' patterns", false, 5000},
    {Place::IndexPage, "a page of the listing index", false},
    {Place::FreeList, "the free list", false},
    {Place::Log, "a frame of the log after an unclean end", false},
};

void OverwriteRoot(std::string& bytes, const char* name) {
    const std::size_t page = testsupport::RootOf(bytes, name);
    ASSERT_GT(page, 1u) << name;
    ASSERT_GT(testsupport::QueryImage(bytes, "SELECT count(*) FROM dbstat WHERE name = ?1", name).at(0), 2)
        << name << " has pages below its root";
    Overwrite(bytes, (page - 1) * kPage, kPage);
}

// Of the salvaged store at `root`: every property row but those its damaged root page held.
void ExpectTheDetails(const std::filesystem::path& root, int count, const Case& c, const std::string& where) {
    if (c.place != Place::DetailsRoot) return;
    const std::string& clean = StoreOf(count).clean;
    constexpr const char* kOfAppointments =
        "SELECT count(*) FROM props WHERE oid IN (SELECT oid FROM items WHERE kind = ?1)";
    const std::string appointment = std::to_string(static_cast<int>(ItemKind::Appointment));
    const auto before = testsupport::QueryImage(clean, kOfAppointments, appointment);
    const auto after = testsupport::QueryDatabase(root / "pim.vol", kOfAppointments, appointment);
    const std::size_t onRoot = testsupport::CellsOnRootOf(clean, "props");
    ASSERT_FALSE(before.empty() || after.empty()) << where;
    EXPECT_EQ(static_cast<std::size_t>(after[0]), static_cast<std::size_t>(before[0]) - onRoot) << where;
}

// Lays the damaged store on the device.
void LayDamaged(const std::filesystem::path& root, int count, const Case& c) {
    const Images& images = StoreOf(count);
    std::string bytes = c.place == Place::Log ? images.killed : images.clean;
    switch (c.place) {
    case Place::Header: Overwrite(bytes, 0, 100); break;
    case Place::ItemsPage: OverwritePage(bytes, "items"); break;
    case Place::DetailsPage: OverwritePage(bytes, "props"); break;
    case Place::ItemsRoot: OverwriteRoot(bytes, "items"); break;
    case Place::DetailsRoot: OverwriteRoot(bytes, "props"); break;
    case Place::SeriesRoot: OverwriteRoot(bytes, "recurrences"); break;
    // The listing reads the index's entries of single appointments; a series' entries, which sort
    // after them, are read by other paths: the leaf is one from the middle of its keys.
    case Place::IndexPage: OverwritePage(bytes, "items_listed", testsupport::LeafOrder::Key); break;
    case Place::FreeList: {
        const std::uint32_t trunk = Big32(bytes, 32);
        ASSERT_NE(trunk, 0u) << "the store has a free list";
        Overwrite(bytes, (trunk - 1) * kPage, kPage);
        break;
    }
    case Place::Log: {
        std::string log = images.killedLog;
        const std::size_t frames = (log.size() - 32) / (24 + kPage);
        ASSERT_GT(frames, 4u);
        Overwrite(log, 32 + frames / 2 * (24 + kPage) + 100, kPage);
        WriteAll(root / "pim.vol-wal", log);
        break;
    }
    }
    WriteAll(root / "pim.vol", bytes);
}

std::vector<std::filesystem::path> KeptFiles(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (const std::string name = entry.path().filename().string();
            name.starts_with("pim.vol.damaged-") && !name.ends_with("-wal"))
            kept.push_back(entry.path());
    return kept;
}

// The appointments hold what was saved: every subject, and (unless their page was lost) their
// locations, categories, patterns and changed occurrences.
void ExpectTheItems(const std::vector<ItemData>& items, int count, bool detailsLost, const char* where) {
    ASSERT_EQ(static_cast<int>(items.size()), count) << where;
    std::set<std::u16string> subjects;
    int whole = 0;
    for (const ItemData& item : items) {
        const std::u16string subject = item.Text(PIMPR_SUBJECT);
        subjects.insert(subject);
        if (subject.size() <= 8) continue;
        const int i = std::stoi(std::string(subject.begin() + 8, subject.end()));
        const bool series = i % 10 == 0;
        whole += item.Text(PIMPR_LOCATION) == Numbered(u"Room ", i) &&
                 item.categories == std::vector<std::u16string>{u"Work"} && item.recurrence.Set() == series &&
                 item.exceptions.size() == (series ? 1u : 0u);
    }
    if (detailsLost) {
        EXPECT_LT(whole, count) << where;
    } else {
        EXPECT_EQ(static_cast<int>(subjects.size()), count) << where;
        EXPECT_EQ(whole, count) << where;
    }
}

// The lines of a listing: those of items, not what was said about the store.
long Listed(const std::string& out) {
    long lines = 0;
    for (std::size_t at = 0; at < out.size(); at = out.find('\n', at) + 1) {
        lines += out.compare(at, 8, "quorvia:") != 0;
        if (out.find('\n', at) == std::string::npos) break;
    }
    return lines;
}

// The lines of a listing that are its items'.
std::string ItemLines(const std::string& out) {
    std::istringstream in(out);
    std::string lines;
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("quorvia:")) lines += line + "\n";
    return lines;
}

// devicectl's listing of the appointments of the store before its damage.
const std::string& CleanListing(int count) {
    static std::map<int, std::string> made;
    auto it = made.find(count);
    if (it == made.end()) {
        platform::testing::TestDevice device;
        WriteAll(device.Root() / "pim.vol", StoreOf(count).clean);
        const auto listed = testsupport::RunDevicectl(device.Root(), {"pim", "list", "appointments"});
        it = made.emplace(count, ItemLines(listed.out)).first;
    }
    return it->second;
}

// The words of what was kept: "all" only when nothing was lost. The damaged frame of the log runs
// into the next one's header: that frame's change is lost, and the damaged one's (in the larger
// store it is the last frame of its change, whose page no later change writes again).
std::string SaidKept(int count, const Case& c) {
    const std::string items = std::to_string(count) + " items were copied into a new one";
    if (c.detailsLost) return items + "; some of their details could not be read";
    if (c.place == Place::Log) return items + "; 2 changes could not be read";
    return "all its " + items;
}

// What the calendar's views read of each appointment.
constexpr CEPROPID kListedProps[] = {PIMPR_SUBJECT, PIMPR_START, PIMPR_DURATION};

// The cases of a lost root page (`roots`), or the others.
void ExpectSalvaged(int count, bool roots = false) {
    for (const Case& c : kCases) {
        if ((c.fewest > 0) != roots) continue;
        const std::string where = std::to_string(count) + " items, damage in " + c.name;
        // The program's start: its store opened and its items read.
        {
            platform::testing::TestDevice device;
            ASSERT_NO_FATAL_FAILURE(LayDamaged(device.Root(), count, c));
            testing::internal::CaptureStderr();
            HRESULT error = S_OK;
            {
                const auto store = Store::Get(&error);
                ASSERT_NE(store, nullptr) << where;
                const auto listedInMonths =
                    store->LoadForRange(ItemKind::Appointment, Ole(2026, 1, 1), Ole(2027, 1, 1), kListedProps);
                EXPECT_EQ(static_cast<int>(listedInMonths.size()), count) << where;
                // The user opens items one by one: each is read by its row.
                for (std::size_t i = 0; i < listedInMonths.size(); i += 25)
                    EXPECT_TRUE(store->Load(listedInMonths[i].oid).has_value()) << where;
                ExpectTheItems(store->LoadAll(ItemKind::Appointment), count, c.detailsLost, where.c_str());
                ItemData added;
                added.kind = ItemKind::Task;
                added.props[PIMPR_SUBJECT] = std::u16string(u"After the damage");
                added.props[PIMPR_BODY_TEXT] = std::u16string(3000, u'b');  // takes pages from the free list
                EXPECT_EQ(store->Save(added), S_OK) << where;
                EXPECT_EQ(store->Count(ItemKind::Task), 1u) << where;
            }
            const std::string said = testing::internal::GetCapturedStderr();
            ExpectTheDetails(device.Root(), count, c, where);
            const auto kept = KeptFiles(device.Root());
            ASSERT_EQ(kept.size(), 1u) << where << "\n" << said;
            const std::string counts = SaidKept(count, c);
            EXPECT_NE(said.find("kept as " + kept[0].string() + "; " + counts), std::string::npos)
                << where << "\n" << said;
            // The program's next start says it in its message box.
            const auto notices = platform::TakeKeptAsideNotices();
            ASSERT_EQ(notices.size(), 1u) << where;
            EXPECT_EQ(notices[0], "pim.vol was found damaged and kept as " + kept[0].string() + "; " + counts + ".")
                << where;
        }
        // devicectl lists the same items, and saves (the larger store only where the open finds
        // the damage or a root page is lost: the rest runs the same routines as above, in another
        // process).
        if (count == 50 || c.place == Place::Header || c.place == Place::Log || c.fewest > 0) {
            platform::testing::TestDevice device;
            ASSERT_NO_FATAL_FAILURE(LayDamaged(device.Root(), count, c));
            const auto listed = testsupport::RunDevicectl(device.Root(), {"pim", "list", "appointments"});
            EXPECT_EQ(listed.status, 0) << where << "\n" << listed.out.substr(0, 2000);
            // A listing that meets the damage at the open says what was kept, as the program does.
            if (c.place == Place::Header || c.place == Place::Log) {
                EXPECT_NE(listed.out.find("; " + SaidKept(count, c) + ".\n"), std::string::npos)
                    << where << "\n" << listed.out.substr(0, 2000);
            }
            EXPECT_EQ(Listed(listed.out), count) << where;
            const auto added = testsupport::RunDevicectl(
                device.Root(), {"pim", "add", "task", "--subject", "New", "--body", std::string(3000, 'b')});
            EXPECT_EQ(added.status, 0) << where << "\n" << added.out;
            const auto again = testsupport::RunDevicectl(device.Root(), {"pim", "list", "appointments"});
            EXPECT_EQ(Listed(again.out), count) << where << "\n" << again.out.substr(0, 2000);
            // Where nothing was lost, each line is as the store gave it before its damage.
            if (c.fewest > 0 && !c.detailsLost) {
                EXPECT_EQ(ItemLines(again.out), CleanListing(count)) << where;
            }
            ExpectTheDetails(device.Root(), count, c, where);
            const auto store = Store::GetForReading();
            ASSERT_NE(store, nullptr) << where;
            ExpectTheItems(store->LoadAll(ItemKind::Appointment), count, c.detailsLost, where.c_str());
            EXPECT_EQ(store->Count(ItemKind::Task), 1u) << where;
        }
    }
}

TEST(StoreSalvage, ASmallDamagedStoreKeepsEveryItemThatReadsInBothTools) { ExpectSalvaged(50); }

// An import that meets the damage is made again, whole, on the salvaged store.
TEST(StoreSalvage, AnImportThatMeetsDamageIsMadeOnTheSalvagedStore) {
    platform::testing::TestDevice device;
    ASSERT_NO_FATAL_FAILURE(LayDamaged(device.Root(), 50, kCases[1]));
    const std::filesystem::path calendar = device.Root() / "two.ics";
    std::ofstream(calendar) << "BEGIN:VCALENDAR\nVERSION:2.0\n"
                               "BEGIN:VEVENT\nUID:a\nDTSTART:20261210T100000\nSUMMARY:Imported A\nEND:VEVENT\n"
                               "BEGIN:VEVENT\nUID:b\nDTSTART:20261211T100000\nSUMMARY:Imported B\nEND:VEVENT\n"
                               "END:VCALENDAR\n";
    const auto imported = testsupport::RunDevicectl(device.Root(), {"pim", "import", calendar.string()});
    EXPECT_EQ(imported.status, 0) << imported.out;
    EXPECT_NE(imported.out.find("; all its 50 items were copied into a new one"), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find("imported 2 items"), std::string::npos) << imported.out;
    const auto store = Store::GetForReading();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Count(ItemKind::Appointment), 52u);
}

TEST(StoreSalvage, ALargeDamagedStoreKeepsEveryItemThatReads) { ExpectSalvaged(5000); }

// The middle leaf of a tree made to hold half its cells, which SQLite reads as any other page.
void HideHalfTheCells(std::string& bytes, const char* name) {
    const std::size_t page = testsupport::MiddleLeafOf(bytes, name);
    ASSERT_GT(page, 1u) << name;
    ASSERT_TRUE(testsupport::HideHalfTheCells(bytes, page)) << name;
}

// A garbled page that SQLite still reads made a listing or a view short without a word: each read
// of a whole kind, a range or a folder's order is counted by another tree of the items too, and a
// difference is damage: the store is salvaged, it is said, and the read made again gives every item.
TEST(StoreSalvage, APageSQLiteStillReadsButHidesRowsIsFoundByTheRead) {
    constexpr int kCount = 1000;
    const auto range = [](Store& store, std::span<const CEPROPID> only) {
        return store.LoadForRange(ItemKind::Appointment, Ole(2026, 1, 1), Ole(2027, 1, 1), only).size();
    };
    constexpr CEPROPID kLocated[] = {PIMPR_LOCATION, PIMPR_START};
    const struct Case {
        const char* tree;
        const char* read;
        std::function<std::size_t(Store&)> count;
    } cases[] = {
        // devicectl's listing of a range, and the calendar's views, read the listed columns' index.
        {"items_listed", "a range's listed columns", [&](Store& s) { return range(s, kListedProps); }},
        {"items_by_start", "a range with other properties", [&](Store& s) { return range(s, kLocated); }},
        {"items_by_start", "the folder's order",
         [](Store& s) { return s.OidsInFolderOrder(ItemKind::Appointment).size(); }},
        {"items", "every item of the kind", [](Store& s) { return s.LoadAll(ItemKind::Appointment).size(); }},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.read) + ", half a page of " + c.tree + " hidden";
        platform::testing::TestDevice device;
        std::string bytes = StoreOf(kCount).clean;
        ASSERT_NO_FATAL_FAILURE(HideHalfTheCells(bytes, c.tree));
        WriteAll(device.Root() / "pim.vol", bytes);
        testing::internal::CaptureStderr();
        {
            const auto store = Store::Get();
            ASSERT_NE(store, nullptr) << where;
            EXPECT_EQ(c.count(*store), static_cast<std::size_t>(kCount)) << where;
            EXPECT_FALSE(store->Damaged()) << where;
        }
        const std::string said = testing::internal::GetCapturedStderr();
        const auto kept = KeptFiles(device.Root());
        EXPECT_EQ(kept.size(), 1u) << where << "\n" << said;
        if (kept.size() != 1) continue;
        EXPECT_EQ(ReadAll(kept[0]), bytes) << where;
        EXPECT_NE(said.find("is damaged (an index of its items and their table do not hold the same items)"),
                  std::string::npos)
            << where << "\n" << said;
        EXPECT_NE(said.find("kept as " + kept[0].string() + "; all its 1000 items were copied into a new one"),
                  std::string::npos)
            << where << "\n" << said;
        const auto notices = platform::TakeKeptAsideNotices();
        ASSERT_EQ(notices.size(), 1u) << where;
        EXPECT_EQ(notices[0].find("pim.vol was found damaged and kept as " + kept[0].string()), 0u) << where;
    }
}

// devicectl's listings alike: a range by the listed columns' index, a whole kind by the items' table.
TEST(StoreSalvage, DevicectlListsEveryItemOfAStoreWhosePageHidesRows) {
    constexpr int kCount = 1000;
    const struct Case {
        const char* tree;
        std::vector<std::string> call;
    } cases[] = {
        {"items_listed", {"pim", "list", "appointments", "--from", "2026-01-01", "--to", "2026-12-31"}},
        {"items", {"pim", "list", "appointments"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree);
        platform::testing::TestDevice device;
        std::string bytes = StoreOf(kCount).clean;
        ASSERT_NO_FATAL_FAILURE(HideHalfTheCells(bytes, c.tree));
        WriteAll(device.Root() / "pim.vol", bytes);
        const auto listed = testsupport::RunDevicectl(device.Root(), c.call);
        EXPECT_EQ(listed.status, 0) << listed.out.substr(0, 2000);
        EXPECT_NE(listed.out.find("; all its 1000 items were copied into a new one.\n"), std::string::npos)
            << listed.out.substr(0, 2000);
        const auto again = testsupport::RunDevicectl(device.Root(), c.call);
        EXPECT_EQ(ItemLines(listed.out), ItemLines(again.out));
        EXPECT_GE(Listed(again.out), kCount);
    }
}

// A store of 300 appointments, 300 tasks and 300 contacts, the subjects long enough that a page of the
// items holds ten or so of them, each kind dated a day apart in the order it was made: the entries of
// the start index of the items of one page lie together.
const std::string& MixedStore() {
    static const std::string image = [] {
        platform::testing::TestDevice device;
        {
            const auto store = Store::Get();
            EXPECT_TRUE(store->InTransaction([&] {
                for (const ItemKind kind : {ItemKind::Appointment, ItemKind::Task, ItemKind::Contact})
                    for (int i = 0; i < 300; ++i) {
                        ItemData item;
                        item.kind = kind;
                        const std::u16string padding(360, u'.');
                        if (kind == ItemKind::Contact) {
                            item.props[PIMPR_FIRST_NAME] = Numbered(u"Nora ", i);
                            item.props[PIMPR_LAST_NAME] = std::u16string(u"Hale");
                        } else {
                            item.props[PIMPR_SUBJECT] = Numbered(u"Item ", i) + padding;
                        }
                        if (kind == ItemKind::Appointment) {
                            item.props[PIMPR_START] = Ole(2026, 1, 1, 9) + i;
                            item.props[PIMPR_DURATION] = std::int64_t{30};
                        }
                        if (kind == ItemKind::Task) item.props[PIMPR_DUE_DATE] = Ole(2026, 1, 1) + i;
                        if (FAILED(store->Save(item))) return false;
                    }
                return true;
            }));
        }
        return ReadAll(device.Root() / "pim.vol");
    }();
    return image;
}

// The lines of devicectl's listings of every kind, by the OID each begins with.
std::map<std::string, std::string> ListedByOid(const std::filesystem::path& root, std::string* said = nullptr) {
    std::map<std::string, std::string> lines;
    for (const char* kind : {"appointments", "tasks", "contacts"}) {
        const auto listed = testsupport::RunDevicectl(root, {"pim", "list", kind});
        EXPECT_EQ(listed.status, 0) << kind << "\n" << listed.out.substr(0, 2000);
        std::istringstream in(listed.out);
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("quorvia:")) {
                if (said) *said += line + "\n";
                continue;
            }
            lines[line.substr(0, line.find('\t'))] = line;
        }
    }
    return lines;
}

// A salvage that lost items says how many, in the words the user is shown, and keeps every other
// item: a page of appointments and one of tasks, 20 items between them, lost with their entries of
// both indexes are said as 20 items lost, and the store lists every other item as it did before. A
// third page lost, of contacts, whose entries of the start index are left, keeps those contacts
// without all their columns: said as such, never as lost.
TEST(StoreSalvage, ASalvageThatLostTwentyItemsSaysSo) {
    const std::string& clean = MixedStore();
    // Each leaf of the items in the order of their OIDs, with its count of rows: the rows of a
    // table's leaves follow one another in that order.
    const std::vector<std::int64_t> leaves = testsupport::QueryImage(
        clean, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY path", "items");
    const std::vector<std::int64_t> cells = testsupport::QueryImage(
        clean, "SELECT ncell FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY path", "items");
    const std::vector<std::int64_t> oids = testsupport::QueryImage(clean, "SELECT oid FROM items ORDER BY oid", {});
    ASSERT_EQ(leaves.size(), cells.size());
    ASSERT_EQ(oids.size(), 900u);
    std::vector<std::vector<std::int64_t>> onLeaf;
    std::size_t next = 0;
    for (const std::int64_t count : cells) {
        onLeaf.emplace_back(oids.begin() + static_cast<std::ptrdiff_t>(next),
                            oids.begin() + static_cast<std::ptrdiff_t>(next + static_cast<std::size_t>(count)));
        next += static_cast<std::size_t>(count);
    }
    ASSERT_EQ(next, oids.size());
    // The entries of the start index on each of its pages, by the OIDs they name.
    std::map<std::size_t, std::set<std::int64_t>> byStart;
    for (const std::int64_t page : testsupport::QueryImage(clean, "SELECT pageno FROM dbstat WHERE name = ?1", "items_by_start"))
        for (const std::vector<std::int64_t>& entry : testsupport::RecordsOnPage(clean, static_cast<std::size_t>(page)))
            byStart[static_cast<std::size_t>(page)].insert(entry.back());
    const auto pagesNaming = [&](const std::vector<std::int64_t>& items) {
        std::set<std::size_t> pages;
        for (const auto& [page, named] : byStart)
            for (const std::int64_t oid : items)
                if (named.contains(oid)) pages.insert(page);
        return pages;
    };
    // A leaf of appointments and one of tasks from the middle of their kinds, 20 items between them,
    // and a leaf of contacts whose entries lie on other pages of the start index than theirs.
    const auto kindOf = [](std::int64_t oid) { return platform::pim::KindOfOid(static_cast<CEOID>(oid)); };
    const auto ofOneKind = [&](std::size_t leaf, ItemKind kind) {
        return std::all_of(onLeaf[leaf].begin(), onLeaf[leaf].end(), [&](std::int64_t oid) { return kindOf(oid) == kind; });
    };
    std::vector<std::set<std::size_t>> naming;  // of each leaf, the pages of the start index naming its items
    for (const std::vector<std::int64_t>& rows : onLeaf) naming.push_back(pagesNaming(rows));
    const auto apart = [&](std::size_t leaf, const std::set<std::size_t>& pages) {
        return std::none_of(naming[leaf].begin(), naming[leaf].end(), [&](std::size_t page) { return pages.contains(page); });
    };
    struct Chosen {
        std::size_t appointments, tasks, contacts;
    };
    std::optional<Chosen> chosen;
    for (std::size_t a = 1; a + 1 < leaves.size() && !chosen; ++a)
        for (std::size_t t = a + 1; t + 1 < leaves.size() && !chosen; ++t) {
            if (!ofOneKind(a, ItemKind::Appointment) || !ofOneKind(t, ItemKind::Task) ||
                onLeaf[a].size() + onLeaf[t].size() != 20)
                continue;
            std::set<std::size_t> pages = naming[a];
            pages.insert(naming[t].begin(), naming[t].end());
            for (std::size_t c = 1; c + 1 < leaves.size() && !chosen; ++c)
                if (ofOneKind(c, ItemKind::Contact) && apart(c, pages)) chosen = Chosen{a, t, c};
        }
    std::string held;  // each leaf's count, for a store that came out otherwise
    for (const std::vector<std::int64_t>& rows : onLeaf) held += " " + std::to_string(rows.size());
    ASSERT_TRUE(chosen) << "no leaf of appointments and one of tasks holding 20 items, and one of contacts whose "
                           "entries lie apart from theirs:"
                        << held;
    std::vector<std::int64_t> lostOids = onLeaf[chosen->appointments];
    lostOids.insert(lostOids.end(), onLeaf[chosen->tasks].begin(), onLeaf[chosen->tasks].end());
    const std::set<std::size_t> lostEntries = pagesNaming(lostOids);
    std::set<std::string> lost;
    for (const std::int64_t oid : lostOids) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08llX", static_cast<unsigned long long>(oid));
        lost.insert(hex);
    }
    ASSERT_EQ(lost.size(), 20u);

    std::map<std::string, std::string> before;
    {
        platform::testing::TestDevice device;
        WriteAll(device.Root() / "pim.vol", clean);
        before = ListedByOid(device.Root());
    }
    ASSERT_EQ(before.size(), 900u);
    std::map<std::string, std::string> others = before;
    for (const std::string& oid : lost) others.erase(oid);
    const std::string partly = std::to_string(onLeaf[chosen->contacts].size()) + " items could not be read whole";
    const struct {
        const char* what;
        bool contactsToo;
        std::string said;
    } cases[] = {
        {"both indexes lost", false, "880 items were copied into a new one; 20 items could not be read"},
        {"a page of contacts lost too", true, "880 items were copied into a new one; 20 items could not be read; " + partly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = clean;
        const auto overwrite = [&](std::int64_t page) { Overwrite(damaged, (static_cast<std::size_t>(page) - 1) * kPage, kPage); };
        for (const std::size_t leaf : {chosen->appointments, chosen->tasks}) overwrite(leaves[leaf]);
        if (c.contactsToo) overwrite(leaves[chosen->contacts]);
        for (const std::int64_t page : testsupport::QueryImage(clean, "SELECT pageno FROM dbstat WHERE name = ?1", "items_listed"))
            overwrite(page);
        for (const auto& [page, named] : byStart)
            if (!c.contactsToo || lostEntries.contains(page)) overwrite(static_cast<std::int64_t>(page));

        platform::testing::TestDevice device;
        WriteAll(device.Root() / "pim.vol", damaged);
        std::string said;
        const std::map<std::string, std::string> after = ListedByOid(device.Root(), &said);
        const auto kept = KeptFiles(device.Root());
        ASSERT_EQ(kept.size(), 1u) << said;
        const std::string notice = "pim.vol was found damaged and kept as " + kept[0].string() + "; " + c.said + ".";
        EXPECT_NE(said.find("\nquorvia: " + notice + "\n"), std::string::npos) << said;
        // The program's next start says it in its message box.
        const auto notices = platform::TakeKeptAsideNotices();
        ASSERT_EQ(notices.size(), 1u) << said;
        EXPECT_EQ(notices[0], notice);
        EXPECT_EQ(after, others);
    }
}

// The pages below a lost root page are read from the file: every row on them is kept.
TEST(StoreSalvage, ALargeStoreWhoseTableLostItsRootPageKeepsTheRowsBelowIt) { ExpectSalvaged(5000, true); }

}  // namespace
