// A store of 2,000 items damaged every way a disk or an interrupted copy damages it: pages of every
// table and index zeroed and scrambled, a few bytes of garbage, cuts, header fields, the log's header
// and frames. Each salvage keeps every row on a page that was not damaged, and its words name what
// was lost, never "all" when anything was. The store is made once; each case works on a copy.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "kernel/database_salvage.h"
#include "kernel/shared_database.h"
#include "pim/store.h"
#include "platform/device.h"
#include "platform/registry.h"
#include "platform/testing.h"
#include "platform/testing_registry.h"
#include "platform/text.h"
#include "tests/support/database_pages.h"
#include "tests/support/devicectl_run.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPage = 4096;
constexpr std::size_t kLogHeader = 32;
constexpr std::size_t kFrame = 24 + kPage;
// The store's tables and the key that names a row of each.
const std::map<std::string, std::string> kKeys{
    {"items", "oid"},
    {"props", "oid, propid"},
    {"categories", "id, folded"},
    {"item_categories", "oid, position, category"},
    {"recurrences", "oid"},
    {"exceptions", "oid, original_day"},
    {"recipients", "oid, position"},
    {"oid_counters", "kind, next"},
};

using testsupport::ReadAll;
using testsupport::WriteAll;

void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
}

using Rows = std::map<std::string, std::set<std::string>>;  // by table, each row's key

// The key of every row of every table of the database at `path`.
Rows KeysOf(const fs::path& path) {
    Rows rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (const auto& [table, key] : kKeys) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, ("SELECT " + key + " FROM " + table).c_str(), -1, &q, nullptr);
        auto& keys = rows[table];
        while (sqlite3_step(q) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(q); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, i));
                row += std::string(text ? text : "") + "|";
            }
            keys.insert(row);
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return rows;
}

using Details = std::map<std::string, std::string>;  // the value of each detail by its key

Details DetailsOf(const fs::path& path) {
    Details details;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT oid || '|' || propid || '|', quote(value) FROM props", -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        details[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
    sqlite3_finalize(q);
    sqlite3_close(db);
    return details;
}

using Items = std::map<std::int64_t, std::string>;  // every column of each item, by its oid

Items ItemsOf(const fs::path& path) {
    Items items;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT oid, quote(kind) || '|' || quote(start) || '|' || quote(recurring) || '|' || "
                       "quote(subject) || '|' || quote(duration) || '|' || quote(category_ids) FROM items",
                       -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        items[sqlite3_column_int64(q, 0)] = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
    sqlite3_finalize(q);
    sqlite3_close(db);
    return items;
}

// The name of each category, by its id.
std::map<std::int64_t, std::string> NamesOf(const fs::path& path) {
    std::map<std::int64_t, std::string> names;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, name FROM categories", -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        names[sqlite3_column_int64(q, 0)] = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
    sqlite3_finalize(q);
    sqlite3_close(db);
    return names;
}

struct PageOf {
    std::string name;  // the table or index
    std::string type;  // internal, leaf, overflow
    std::size_t cells = 0;
};

// Each page of the image: whose it is.
std::map<std::size_t, PageOf> PagesOf(const fs::path& path) {
    std::map<std::size_t, PageOf> pages;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT pageno, name, pagetype, ncell FROM dbstat", -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        pages[static_cast<std::size_t>(sqlite3_column_int64(q, 0))] = {
            reinterpret_cast<const char*>(sqlite3_column_text(q, 1)),
            reinterpret_cast<const char*>(sqlite3_column_text(q, 2)),
            static_cast<std::size_t>(sqlite3_column_int(q, 3))};
    sqlite3_finalize(q);
    sqlite3_close(db);
    return pages;
}

// 1,200 appointments (every tenth a series with a changed occurrence, every fifth with two
// attendees), 400 tasks and 400 contacts, each with five details and one or two of 40
// categories; then, with the writer killed before its close, 40 adds and 20 edits left in the log.
struct Made {
    fs::path folder;
    std::string clean;
    std::string killed;
    std::string killedLog;
    Rows rows;        // of the clean store
    Details details;  // of the clean store
    Items items;      // of the clean store
    std::map<std::int64_t, std::string> names;  // of the clean store's categories
    Rows loggedRows;  // of the killed one, its log read
    Items loggedItems;
    std::map<std::size_t, PageOf> pages;
};

Made MakeStore() {
    Made made;
    made.folder = fs::temp_directory_path() / ("damage-sweep-" + std::to_string(::getpid()));
    fs::create_directories(made.folder);
    platform::testing::TestDevice device;
    { const auto store = platform::pim::Store::Get(); }
    const fs::path path = device.Root() / "pim.vol";
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, R"(
        BEGIN;
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
        INSERT INTO categories SELECT i, 'Category ' || i, 'category ' || i FROM n;
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
        INSERT INTO items SELECT i, CASE WHEN i <= 1200 THEN 1 WHEN i <= 1600 THEN 3 ELSE 2 END,
            46000 + i % 400 + 0.375, i % 10 = 0 AND i <= 1200, 'Item ' || i, 60,
            (i % 40 + 1) || CASE WHEN i % 2 = 0 THEN ',' || (i % 7 + 1) ELSE '' END
        FROM n;
        INSERT INTO props SELECT oid, 1, 'Location of ' || oid FROM items;
        INSERT INTO props SELECT oid, 2, 'Notes of item ' || oid || ' with a few words more' FROM items;
        INSERT INTO props SELECT oid, 3, start + 1 FROM items;
        INSERT INTO props SELECT oid, 4, oid * 3 FROM items;
        INSERT INTO props SELECT oid, 5, x'00010203' FROM items;
        INSERT INTO item_categories SELECT oid, 0, oid % 40 + 1 FROM items;
        INSERT INTO item_categories SELECT oid, 1, oid % 7 + 1 FROM items WHERE oid % 2 = 0;
        INSERT INTO recurrences(oid, type, interval, day_of_week_mask, pattern_start, no_end)
            SELECT oid, 1, 1, 2, start, 1 FROM items WHERE recurring;
        INSERT INTO exceptions(oid, original_day, deleted, start, duration, subject)
            SELECT oid, 46010, 0, 46010.5, 30, 'Moved' FROM items WHERE recurring;
        INSERT INTO recipients SELECT oid, 0, 'Attendee ' || oid, 'a' || oid || '@example.com' FROM items
            WHERE kind = 1 AND oid % 5 = 0;
        INSERT INTO recipients SELECT oid, 1, 'Guest ' || oid, 'g' || oid || '@example.com' FROM items
            WHERE kind = 1 AND oid % 5 = 0;
        INSERT OR REPLACE INTO oid_counters VALUES (1, 6000), (2, 7000), (3, 8000);
        COMMIT;
    )");
    sqlite3_close(db);
    made.clean = ReadAll(path);
    made.rows = KeysOf(path);
    made.details = DetailsOf(path);
    made.items = ItemsOf(path);
    made.names = NamesOf(path);
    made.pages = PagesOf(path);
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Exec(db, "PRAGMA wal_autocheckpoint = 0");
    for (int i = 0; i < 40; ++i)
        Exec(db, "BEGIN; INSERT INTO items VALUES (" + std::to_string(6001 + i) +
                     ", 1, 46100, 0, 'Added', 30, NULL); INSERT INTO props VALUES (" + std::to_string(6001 + i) +
                     ", 1, 'Added here'); COMMIT");
    for (int i = 0; i < 20; ++i)
        Exec(db, "UPDATE items SET subject = 'Edited' WHERE oid = " + std::to_string(100 * i + 7));
    made.killed = ReadAll(path);
    made.killedLog = ReadAll(path.string() + "-wal");
    made.loggedRows = KeysOf(path);
    made.loggedItems = ItemsOf(path);
    sqlite3_close(db);
    return made;
}

// Removes the cases' folder at the end of the program.
struct Removed {
    fs::path folder;
    ~Removed() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

const Made& Store() {
    static const Made made = MakeStore();
    static const Removed removed{made.folder};
    return made;
}

// A registry of 200 settings of one key ("Setting 0" to "Setting 199", each "Value of setting N").
const std::string& RegistryOfTheSweep() {
    static const std::string sound = [] {
        platform::testing::TestDevice device;
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Sweep", 0, nullptr, 0, 0, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        for (DWORD i = 0; i < 200; ++i) {
            const std::u16string name = platform::FromUtf8("Setting " + std::to_string(i));
            const std::u16string text = platform::FromUtf8("Value of setting " + std::to_string(i)) + u'\0';
            EXPECT_EQ(RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                                     static_cast<DWORD>(text.size() * sizeof(char16_t))),
                      ERROR_SUCCESS);
        }
        RegCloseKey(key);
        platform::testing::ReopenRegistry();  // the last connection folds the log into the file
        return ReadAll(device.Root() / "registry.db");
    }();
    return sound;
}

struct Salvage {
    platform::Salvaged salvaged;
    platform::DamageSalvaged counts;
    std::string said;
    Rows rows;
    Details details;
    Items items;
    std::map<std::int64_t, std::string> names;
};

Salvage Salvaged(const std::string& image, const std::string& log = {}) {
    const fs::path damaged = Store().folder / "pim.vol";
    const fs::path fresh = Store().folder / "new.vol";
    WriteAll(damaged, image);
    std::error_code ec;
    fs::remove(damaged.string() + "-wal", ec);
    if (!log.empty()) WriteAll(damaged.string() + "-wal", log);
    Salvage salvage;
    salvage.salvaged = platform::SalvageDatabase(damaged, fresh, platform::pim::StoreSchema());
    salvage.counts = platform::SalvageCounts(salvage.salvaged, fresh, "items", platform::pim::StoreRowWords());
    salvage.said = platform::SalvageSaid(salvage.counts, "item");
    if (salvage.salvaged.written) {
        salvage.rows = KeysOf(fresh);
        salvage.details = DetailsOf(fresh);
        salvage.items = ItemsOf(fresh);
        salvage.names = NamesOf(fresh);
    }
    return salvage;
}

// The rows each table keeps at least: all but those on the pages `lost`.
std::map<std::string, std::size_t> Least(const std::set<std::size_t>& lost, const Rows& before) {
    std::map<std::string, std::size_t> least;
    for (const auto& [table, keys] : before) least[table] = keys.size();
    for (const std::size_t n : lost) {
        const auto page = Store().pages.find(n);
        if (page == Store().pages.end() || !least.contains(page->second.name)) continue;
        // A rowid table's interior cells hold no rows.
        const bool rowid = page->second.name == "items" || page->second.name == "categories" ||
                           page->second.name == "recurrences" || page->second.name == "oid_counters";
        if (page->second.type == "leaf" || !rowid) least[page->second.name] -= page->second.cells;
    }
    return least;
}

// What a table's lost rows are called in the words.
const std::map<std::string, std::string> kWords{
    {"items", "item"},
    {"props", "details"},
    {"categories", "categories"},
    {"item_categories", "of their categories"},
    {"recurrences", "patterns"},
    {"exceptions", "changed occurrences"},
    {"recipients", "attendees"},
};

// Every table keeps the rows of its pages not in `lost`; the words name each table that lost rows.
void ExpectKept(const Salvage& salvage, const std::set<std::size_t>& lost, const std::string& where,
                const Rows& before = Store().rows) {
    ASSERT_TRUE(salvage.salvaged.written) << where;
    const auto least = Least(lost, before);
    bool anyLost = false;
    for (const auto& [table, keys] : before) {
        const auto& kept = salvage.rows.at(table);
        const std::size_t same = static_cast<std::size_t>(
            std::count_if(kept.begin(), kept.end(), [&](const std::string& key) { return keys.contains(key); }));
        const platform::TableSalvaged* counts = salvage.salvaged.Table(table);
        EXPECT_GE(same, least.at(table)) << where << ": " << table << " (" << (counts ? counts->kept : 0) << " kept, "
                                         << (counts ? counts->unread : 0) << " unread)";
        // The counters are made anew from the items kept: not the user's loss.
        if (same < keys.size() && table != "oid_counters") {
            anyLost = true;
            if (kWords.contains(table)) {
                EXPECT_NE(salvage.said.find(kWords.at(table)), std::string::npos)
                    << where << ": " << table << "\n" << salvage.said;
            }
        }
        // A table that kept every row is never said to have lost some.
        if (same == keys.size() && table == "items") {
            EXPECT_EQ(salvage.counts.unread, 0u) << where << "\n" << salvage.said;
            EXPECT_FALSE(salvage.counts.shortOfRows) << where << "\n" << salvage.said;
        } else if (same == keys.size()) {
            for (const platform::RowWords& words : platform::pim::StoreRowWords())
                for (const platform::RowsLost& lost : salvage.counts.othersLost)
                    if (words.table == table && lost.many == words.many) {
                        EXPECT_TRUE(lost.count == 0 && !lost.some) << where << ": " << table << "\n" << salvage.said;
                    }
        }
    }
    // Items that kept every column are never said to be kept only in part.
    if (&before == &Store().rows && salvage.items == Store().items) {
        EXPECT_EQ(salvage.counts.partial, 0u) << where << "\n" << salvage.said;
    }
    // A category kept from its index keeps its folded name: its own is lost, and that is said.
    std::size_t renamed = 0;
    for (const auto& [id, name] : salvage.names) renamed += Store().names.contains(id) && Store().names.at(id) != name;
    if (renamed > 0) {
        anyLost = true;
        EXPECT_NE(salvage.said.find("the names of " + std::to_string(renamed) + " categor"), std::string::npos)
            << where << "\n" << salvage.said;
    }
    // A detail kept otherwise than it was is said as its item's values that may be wrong.
    for (const auto& [key, value] : salvage.details)
        if (const auto was = Store().details.find(key); &before == &Store().rows && was != Store().details.end() &&
                                                        was->second != value) {
            anyLost = true;
            const std::int64_t oid = std::stoll(key);
            EXPECT_TRUE(std::binary_search(salvage.counts.unsure.begin(), salvage.counts.unsure.end(), oid))
                << where << ": detail " << key << " kept as " << value << "\n" << salvage.said;
        }
    if (anyLost) {
        EXPECT_EQ(salvage.said.find("all its"), std::string::npos) << where << "\n" << salvage.said;
    } else {
        // Nothing lost: all kept, or kept from a damaged page and said as what may be wrong.
        EXPECT_TRUE(salvage.said.starts_with("all its") || salvage.said.find("may be wrong") != std::string::npos)
            << where << "\n" << salvage.said;
    }
}

std::vector<std::string> Trees() {
    std::set<std::string> names;
    for (const auto& [n, page] : Store().pages) names.insert(page.name);
    return {names.begin(), names.end()};
}

// Pages of a tree of that type.
std::vector<std::size_t> PagesOfTree(const std::string& name, const std::string& type) {
    std::vector<std::size_t> pages;
    for (const auto& [n, page] : Store().pages)
        if (page.name == name && page.type == type) pages.push_back(n);
    return pages;
}

void Fill(std::string& image, std::size_t page, std::size_t from, std::size_t length, std::mt19937& random,
          bool zero) {
    for (std::size_t i = from; i < from + length && i < kPage; ++i)
        image[(page - 1) * kPage + i] = zero ? '\0' : static_cast<char>(random() & 0xFF);
}

TEST(DatabaseDamageSweep, EveryTableAndIndexPageZeroedOrScrambled) {
    std::mt19937 random(7);
    for (const std::string& tree : Trees()) {
        if (tree == "sqlite_schema") continue;
        for (const char* type : {"leaf", "internal"}) {
            const std::vector<std::size_t> pages = PagesOfTree(tree, type);
            if (pages.empty()) continue;
            const std::size_t page = pages[pages.size() / 2];
            // A leaf zeroed, as a disk that lost a write leaves it; a table's pages scrambled too.
            const bool table = kKeys.contains(tree);
            for (const bool zero : {true, false}) {
                if (zero ? std::string(type) != "leaf" : !table) continue;
                std::string image = Store().clean;
                Fill(image, page, 0, kPage, random, zero);
                const std::string where = tree + " " + type + " page " + std::to_string(page) +
                                          (zero ? " zeroed" : " scrambled");
                ExpectKept(Salvaged(image), {page}, where);
            }
        }
    }
}

// The categories' one page lost: their ids and folded names are in their unique index, and every
// item keeps its categories by them.
TEST(DatabaseDamageSweep, CategoriesAreKeptFromTheirIndex) {
    const std::vector<std::size_t> pages = PagesOfTree("categories", "leaf");
    ASSERT_EQ(pages.size(), 1u);
    std::string image = Store().clean;
    std::mt19937 random(1);
    Fill(image, pages[0], 0, kPage, random, true);
    const Salvage salvage = Salvaged(image);
    EXPECT_EQ(salvage.rows.at("categories"), Store().rows.at("categories"));
    EXPECT_EQ(salvage.rows.at("item_categories"), Store().rows.at("item_categories"));
    EXPECT_EQ(salvage.said, "2000 items were copied into a new one; the names of 40 categories could not be read whole");
}

// Each case its own seed: the page (every other one interior), where and how many bytes, and the
// bytes themselves. The store garbled so, and the page.
std::pair<std::string, std::size_t> Garbled(unsigned seed, std::string& where) {
    std::mt19937 random(seed);
    const std::vector<std::size_t> leaves = PagesOfTree("props", "leaf");
    const std::vector<std::size_t> interior = PagesOfTree("props", "internal");
    const std::size_t page = seed % 2 == 0 ? interior[random() % interior.size()] : leaves[random() % leaves.size()];
    const std::size_t length = 16u << (random() % 6);
    const std::size_t from = random() % (kPage - length);
    std::string image = Store().clean;
    Fill(image, page, from, length, random, false);
    where = "seed " + std::to_string(seed) + ": props page " + std::to_string(page) + ", " + std::to_string(length) +
            " bytes at " + std::to_string(from);
    return {image, page};
}

// The fields of each record on a page of an index or of a table without rowid of the clean store.
// No record of the store spills onto another page.
std::vector<std::vector<std::int64_t>> RecordsOnPage(std::size_t page, const std::string& image = Store().clean) {
    return testsupport::RecordsOnPage(image, page, kPage);
}

// The keys of the details a page of their tree holds in the clean store, as KeysOf gives them.
std::set<std::string> DetailsOnPage(std::size_t page) {
    std::set<std::string> keys;
    for (const std::vector<std::int64_t>& record : RecordsOnPage(page))
        keys.insert(std::to_string(record.at(0)) + "|" + std::to_string(record.at(1)) + "|");
    return keys;
}

void ExpectGarbledKept(unsigned seed) {
    std::string where;
    const auto [image, page] = Garbled(seed, where);
    const Salvage salvage = Salvaged(image);
    ExpectKept(salvage, {page}, where);
    // The details of every other page keep their values: a garbled row never stands in for one.
    const std::set<std::string> onPage = DetailsOnPage(page);
    ASSERT_FALSE(onPage.empty()) << where;
    std::vector<std::string> changed;
    for (const auto& [key, value] : salvage.details)
        if (const auto was = Store().details.find(key);
            !onPage.contains(key) && was != Store().details.end() && was->second != value)
            changed.push_back(key + " " + value);
    EXPECT_TRUE(changed.empty()) << where << ": " << changed.size() << " changed, first " << changed.front();
}

TEST(DatabaseDamageSweep, AFewGarbledBytesInAPageOfDetails) {
    // 35, 113 and 139: a leaf of which every cell SQLite reads, though one is garbled (its key out of
    // order or beyond its page's, its bytes over another's); 147: a leaf whose damage SQLite meets
    // though every cell of it parses, 148 and 158: a damaged cell of the root naming a leaf as its
    // overflow; 200: a key of the root garbled yet in order, the rows of the leaves beside it sound.
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 35u, 113u, 139u, 147u, 148u, 158u, 200u})
        ExpectGarbledKept(seed);
}

// A page's cell count made smaller, as a few garbled bytes of its header leave it: SQLite reads the
// page as any other, every walk of its tree passes the cells past the count by without a word, and
// only a full check names the page. The items' rows are all in their table and in the listing index
// alike: a salvage of such a store keeps every one.
TEST(DatabaseDamageSweep, APageWhoseHeaderHidesCellsLosesNoItem) {
    for (const char* tree : {"items", "items_by_start", "items_listed"}) {
        for (const char* type : {"leaf", "internal"}) {
            const std::vector<std::size_t> pages = PagesOfTree(tree, type);
            ASSERT_FALSE(pages.empty()) << tree << " " << type;
            for (const std::size_t page : std::set<std::size_t>{pages.front(), pages[pages.size() / 2], pages.back()}) {
                std::string image = Store().clean;
                const std::string where = std::string(tree) + " " + type + " page " + std::to_string(page) +
                                          " showing half its " + std::to_string(Store().pages.at(page).cells) + " cells";
                ASSERT_TRUE(testsupport::HideHalfTheCells(image, page)) << where;
                const fs::path path = Store().folder / "hidden.vol";
                WriteAll(path, image);
                sqlite3* db = nullptr;
                ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
                EXPECT_EQ(platform::CheckEveryPage(db), SQLITE_CORRUPT) << where;
                sqlite3_close(db);
                const Salvage salvage = Salvaged(image);
                ExpectKept(salvage, {}, where);
                EXPECT_EQ(salvage.rows.at("items"), Store().rows.at("items")) << where;
                EXPECT_NE(salvage.said.find("all its 2000 items were copied"), std::string::npos)
                    << where << "\n" << salvage.said;
            }
        }
    }
}

// A cell of the details whose garble only one check of its page finds, each alone: SQLite reads it
// as any other, and its row is never copied with the garbled bytes (it is lost with its page).
TEST(DatabaseDamageSweep, ACellOnlyOneCheckOfItsPageFindsIsNeverCopiedGarbled) {
    {
        // Its record's header says the text is a byte shorter: the record ends short of its payload,
        // and the value reads cut.
        std::string image = Store().clean;
        const std::string text = "Notes of item 1234 with a few words more";
        const std::size_t at = image.find(text);
        ASSERT_NE(at, std::string::npos);
        // The header ends with the text's type; the body holds the OID (two bytes) and the property.
        ASSERT_EQ(static_cast<std::uint8_t>(image[at - 4]), 2 * text.size() + 13);
        image[at - 4] = static_cast<char>(2 * (text.size() - 1) + 13);
        const Salvage salvage = Salvaged(image);
        ASSERT_TRUE(salvage.salvaged.written);
        const auto kept = salvage.details.find("1234|2|");
        EXPECT_TRUE(kept == salvage.details.end() || kept->second == Store().details.at("1234|2|")) << kept->second;
    }
    {
        // The last cell of a leaf given the next item's OID: the keys of its page still rise, but it
        // lies past the key the page above gives, where the next item's own detail lies.
        std::string image = Store().clean;
        std::string key;
        const std::vector<std::size_t> leaves = PagesOfTree("props", "leaf");
        for (std::size_t l = 0; l + 1 < leaves.size() && key.empty(); ++l) {
            const std::size_t base = (leaves[l] - 1) * kPage;
            const auto byte = [&](std::size_t at) { return std::size_t{static_cast<std::uint8_t>(image[base + at])}; };
            const std::size_t cells = byte(3) << 8 | byte(4);
            const std::size_t cell = byte(8 + 2 * (cells - 1)) << 8 | byte(8 + 2 * (cells - 1) + 1);
            // A payload of one byte's size, a header of one byte's size: [size][header][OID type][property type]...
            const std::size_t oidType = byte(cell + 2), propType = byte(cell + 3);
            if (byte(cell) >= 0x80 || oidType != 2 || propType != 1) continue;
            const std::size_t body = cell + 1 + byte(cell + 1);
            const std::size_t oid = byte(body) << 8 | byte(body + 1), prop = byte(body + 2);
            if (prop < 1 || prop > 4 || oid + 1 > 2000 || (oid & 0xFF) == 0xFF) continue;
            image[base + body + 1] = static_cast<char>(byte(body + 1) + 1);
            key = std::to_string(oid + 1) + "|" + std::to_string(prop) + "|";
        }
        ASSERT_FALSE(key.empty());
        const Salvage salvage = Salvaged(image);
        ASSERT_TRUE(salvage.salvaged.written);
        ASSERT_TRUE(salvage.details.contains(key)) << key;
        EXPECT_EQ(salvage.details.at(key), Store().details.at(key)) << key;
    }
}

// The store's image written to `path` as a writer left it that ended without closing (a change to
// another page in its log), then opened: the notices of the start.
std::vector<std::string> OpenedAfterAnUncleanEnd(const fs::path& path, const std::string& image) {
    WriteAll(path, image);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Exec(db, "UPDATE oid_counters SET next = next + 1 WHERE kind = 1");
    sqlite3_close(db);
    EXPECT_TRUE(fs::file_size(path.string() + "-wal") > 0);
    testing::internal::CaptureStderr();
    {
        HRESULT error = S_OK;
        const auto store = platform::pim::Store::Get(&error);
        EXPECT_NE(store, nullptr);
    }
    testing::internal::GetCapturedStderr();
    return platform::TakeKeptAsideNotices();
}

// A garbled page whose every cell SQLite reads, its keys out of order, is found at the first open
// after an unclean end, as any other damage: the store is salvaged and says what it lost.
TEST(DatabaseDamageSweep, TheStoreFindsGarbledDetailsAfterAnUncleanEnd) {
    for (const unsigned seed : {113u, 139u}) {
        std::string where;
        const std::string image = Garbled(seed, where).first;
        platform::testing::TestDevice device;
        const auto notices = OpenedAfterAnUncleanEnd(device.Root() / "pim.vol", image);
        ASSERT_EQ(notices.size(), 1u) << where;
        EXPECT_NE(notices[0].find("some of their details could not be read"), std::string::npos)
            << where << "\n" << notices[0];
    }
}

// The patterns of series have no index: where a page of them is lost, the items still say which of
// them were series, and the words count each series that lost its pattern. Such a series is kept as
// one item on its first day.
TEST(DatabaseDamageSweep, ASeriesWhosePatternIsLostIsCountedAndKeptOnItsFirstDay) {
    const std::vector<std::size_t> leaves = PagesOfTree("recurrences", "leaf");
    ASSERT_FALSE(leaves.empty());
    const std::size_t page = leaves[leaves.size() / 2];
    const std::size_t lost = Store().pages.at(page).cells;
    std::string image = Store().clean;
    std::fill_n(image.begin() + static_cast<std::ptrdiff_t>((page - 1) * kPage), kPage, '\0');
    platform::testing::TestDevice device;
    const fs::path path = device.Root() / "pim.vol";
    const auto notices = OpenedAfterAnUncleanEnd(path, image);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("; 2000 items were copied into a new one; " + std::to_string(lost) +
                              " series' patterns could not be read; each such series is kept as one item on its "
                              "first day."),
              std::string::npos)
        << notices[0];
    const std::vector<std::int64_t> patternless = testsupport::QueryDatabase(
        path, "SELECT oid FROM items WHERE recurring AND oid NOT IN (SELECT oid FROM recurrences) AND ?1 = ''", "");
    ASSERT_EQ(patternless.size(), lost);
    const auto store = platform::pim::Store::Get();
    ASSERT_NE(store, nullptr);
    const auto read = [&](DATE from, std::int64_t oid) {
        const auto items = store->LoadForRange(platform::pim::ItemKind::Appointment, from, from + 1);
        return std::count_if(items.begin(), items.end(), [&](const platform::pim::ItemData& item) {
            return item.oid == static_cast<CEOID>(oid) && !item.recurrence.Set();
        });
    };
    for (const std::int64_t oid : {patternless.front(), patternless.back()}) {
        const DATE first = static_cast<DATE>(46000 + oid % 400);
        EXPECT_EQ(read(first, oid), 1) << oid;
        EXPECT_EQ(read(first + 7, oid), 0) << oid;
    }
}

// The links of items to their categories have no index, but each item's row lists its categories in
// order: links a page lost or hid are made again from those lists, and nothing is said lost.
TEST(DatabaseDamageSweep, ItemsKeepTheCategoryLinksTheirRowsList) {
    const std::vector<std::size_t> leaves = PagesOfTree("item_categories", "leaf");
    ASSERT_GE(leaves.size(), 2u);
    const std::size_t page = leaves[leaves.size() / 2];
    std::string zeroed = Store().clean;
    std::fill_n(zeroed.begin() + static_cast<std::ptrdiff_t>((page - 1) * kPage), kPage, '\0');
    std::string hidden = Store().clean;
    ASSERT_TRUE(testsupport::HideHalfTheCells(hidden, page));
    for (const auto& [what, image] : {std::pair{"zeroed", zeroed}, std::pair{"hiding cells", hidden}}) {
        SCOPED_TRACE(std::string("a page of the category links ") + what);
        platform::testing::TestDevice device;
        const fs::path path = device.Root() / "pim.vol";
        const auto notices = OpenedAfterAnUncleanEnd(path, image);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("; all its 2000 items were copied into a new one."), std::string::npos) << notices[0];
        const Rows rows = KeysOf(path);
        const auto& links = Store().rows.at("item_categories");
        EXPECT_TRUE(std::includes(rows.at("item_categories").begin(), rows.at("item_categories").end(), links.begin(),
                                  links.end()));
    }
}

// Bytes of an item's subject changed in place: the row reads as any other, and only the index that
// holds the subject still has the old one. The salvage takes the index's, never the changed bytes.
TEST(DatabaseDamageSweep, AnItemChangedInPlaceTakesItsIndexedValues) {
    std::string image = Store().clean;
    const std::vector<std::size_t> leaves = PagesOfTree("items", "leaf");
    const std::size_t page = leaves[leaves.size() / 2];
    const std::size_t at = image.find("Item 1", (page - 1) * kPage);
    ASSERT_LT(at, page * kPage);
    const std::string subject = image.substr(at, image.find_first_not_of("0123456789", at + 5) - at);
    image.replace(at, 4, "Xy!z");
    platform::testing::TestDevice device;
    const fs::path path = device.Root() / "pim.vol";
    const auto notices = OpenedAfterAnUncleanEnd(path, image);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("all its 2000 items were copied"), std::string::npos) << notices[0];
    const std::string oid = subject.substr(5);
    const std::vector<std::int64_t> found =
        testsupport::QueryDatabase(path, "SELECT oid FROM items WHERE subject = ?1", subject);
    EXPECT_EQ(found, std::vector<std::int64_t>{std::stoll(oid)}) << subject;
    EXPECT_TRUE(testsupport::QueryDatabase(path, "SELECT oid FROM items WHERE subject LIKE ?1", "Xy!z%").empty());
}

// A cut after a page, or inside the last one: what is left of that page is no page, and every row of
// the pages before it is kept (a part page read as a page lost most of the items, and no word said so).
TEST(DatabaseDamageSweep, AFileCutShort) {
    const std::size_t pages = Store().clean.size() / kPage;
    for (const std::size_t kept : {pages / 10, pages / 2, pages * 9 / 10, pages - 1}) {
        std::set<std::size_t> lost;
        for (std::size_t n = kept + 1; n <= pages; ++n) lost.insert(n);
        ExpectKept(Salvaged(Store().clean.substr(0, kept * kPage)), lost,
                   "cut after page " + std::to_string(kept) + " of " + std::to_string(pages));
    }
    for (const std::size_t cut : {100, 2000, 4000})
        ExpectKept(Salvaged(Store().clean.substr(0, Store().clean.size() - cut)), {pages},
                   "cut " + std::to_string(cut) + " bytes inside the last page");
}

// The first page lost (zeroed, or scrambled with its header or after it), the schema on it with it,
// in a whole file and in one cut short: the store's own tables are found in the pages left, each by
// the rows it holds.
TEST(DatabaseDamageSweep, TheFirstPageLost) {
    struct Damage {
        const char* what;
        std::size_t from;
        bool zero;
    };
    constexpr Damage kDamages[] = {
        {"zeroed", 0, true}, {"scrambled", 0, false}, {"scrambled past its header", 100, false}};
    const std::size_t pages = Store().clean.size() / kPage;
    std::mt19937 random(3);
    for (const std::size_t kept : {pages, pages / 10, pages / 2, pages * 9 / 10}) {
        for (const Damage& damage : kDamages) {
            std::string image = Store().clean.substr(0, kept * kPage);
            Fill(image, 1, damage.from, kPage - damage.from, random, damage.zero);
            std::set<std::size_t> lost{1};
            for (std::size_t n = kept + 1; n <= pages; ++n) lost.insert(n);
            ExpectKept(Salvaged(image), lost,
                       std::string("first page ") + damage.what + ", cut after page " + std::to_string(kept) + " of " +
                           std::to_string(pages));
        }
    }
}

TEST(DatabaseDamageSweep, HeaderFields) {
    struct Field {
        const char* name;
        std::size_t at, length;
        int value = -1;  // of each byte; none: 0xA5 and on
    };
    constexpr Field kFields[] = {
        {"the whole header", 0, 100},   {"the page size", 16, 2},      {"the page count", 28, 4},
        {"the free list", 32, 8},       {"the schema format", 44, 4},  {"the text encoding", 56, 4},
        {"the schema cookie", 40, 4},   {"the reserved bytes", 20, 1},
        // The count of the bytes each page reserves for its checksum: one bit of it, or none said.
        {"the reserved bytes, one bit", 20, 1, 136}, {"the reserved bytes, none", 20, 1, 0},
    };
    const auto garbled = [](std::string image, const Field& field) {
        for (std::size_t i = 0; i < field.length; ++i)
            image[field.at + i] = static_cast<char>(field.value >= 0 ? field.value : 0xA5 + static_cast<int>(i));
        return image;
    };
    for (const Field& field : kFields) ExpectKept(Salvaged(garbled(Store().clean, field)), {}, field.name);
    // The registry's the same: every setting kept.
    const fs::path damaged = Store().folder / "registry.db", fresh = Store().folder / "new.db";
    for (const Field& field : kFields) {
        WriteAll(damaged, garbled(RegistryOfTheSweep(), field));
        const platform::Salvaged salvaged = platform::SalvageDatabase(damaged, fresh);
        const platform::DamageSalvaged counts = platform::SalvageCounts(salvaged, fresh, "vals", {});
        EXPECT_EQ(platform::SalvageSaid(counts, "setting"), "all its 200 settings were copied into a new one")
            << "the registry's " << field.name;
    }
}

TEST(DatabaseDamageSweep, TheLogsHeaderAndFrames) {
    const std::string& log = Store().killedLog;
    const std::size_t frames = (log.size() - kLogHeader) / kFrame;
    ASSERT_GE(frames, 60u);
    {
        std::string damaged = log;
        std::fill_n(damaged.begin(), kLogHeader, '\x5A');
        const Salvage salvage = Salvaged(Store().killed, damaged);
        ExpectKept(salvage, {}, "the log's header", Store().loggedRows);
    }
    {
        std::string damaged = log;
        std::fill_n(damaged.begin() + 24, 8, '\0');  // the header's checksum alone
        ExpectKept(Salvaged(Store().killed, damaged), {}, "the log header's checksum", Store().loggedRows);
    }
    {
        // Frames past a damaged one are kept; so is its change, whose page a later change wrote again.
        std::string damaged = log;
        std::fill_n(damaged.begin() + static_cast<std::ptrdiff_t>(kLogHeader + frames / 2 * kFrame + 200), 64, '\xA5');
        const Salvage salvage = Salvaged(Store().killed, damaged);
        ASSERT_TRUE(salvage.salvaged.written);
        EXPECT_TRUE(salvage.rows == Store().loggedRows);
        EXPECT_TRUE(salvage.items == Store().loggedItems);
    }
}

// A file cut short keeps every item whose entry is on a page of items_listed that is left, whole:
// the index holds every column of an item, where the item's own page may be past the cut.
TEST(DatabaseDamageSweep, ACutKeepsEveryItemOnTheListedIndexsPagesLeftWhole) {
    const std::vector<std::size_t> leaves = PagesOfTree("items_listed", "leaf");
    ASSERT_GE(leaves.size(), 8u);
    for (const std::size_t kept : {leaves[leaves.size() / 4], leaves[leaves.size() / 2], leaves[leaves.size() * 3 / 4],
                                   leaves.back()}) {
        const std::string where = "cut after page " + std::to_string(kept);
        const Salvage salvage = Salvaged(Store().clean.substr(0, kept * kPage));
        ASSERT_TRUE(salvage.salvaged.written) << where;
        std::size_t held = 0;
        std::vector<std::string> notWhole;
        for (const auto& [n, page] : Store().pages) {
            if (page.name != "items_listed" || n > kept) continue;
            for (const std::vector<std::int64_t>& entry : RecordsOnPage(n)) {
                ++held;
                const auto item = salvage.items.find(entry.back());
                if (item == salvage.items.end() || item->second != Store().items.at(entry.back()))
                    notWhole.push_back(std::to_string(entry.back()) + " " +
                                     (item == salvage.items.end() ? "lost" : item->second));
            }
        }
        EXPECT_GT(held, 0u) << where;
        EXPECT_TRUE(notWhole.empty()) << where << ": " << notWhole.size() << " of " << held
                                    << " items not kept whole, first " << notWhole.front();
    }
}

// What a salvage lost against the intact file: the rows of each table, the items not kept whole and
// the categories whose names changed; empty when nothing was.
std::string LostAgainst(const Salvage& salvage, const Rows& rows, const Items& items) {
    std::string lost;
    for (const auto& [table, keys] : rows) {
        const auto& kept = salvage.rows.at(table);
        const auto count = std::count_if(keys.begin(), keys.end(), [&](const std::string& k) { return !kept.contains(k); });
        if (count > 0 && table != "oid_counters") lost += " " + table + " " + std::to_string(count);
    }
    std::size_t changed = 0;
    for (const auto& [oid, item] : items)
        changed += salvage.items.contains(oid) && salvage.items.at(oid) != item;
    if (changed > 0) lost += " items changed " + std::to_string(changed);
    return lost;
}

// A store of a case of its own: its bytes, rows and items.
struct Small {
    std::string image;
    Rows rows;
    Items items;
};

// A store made at `name` in the cases' folder from `image` (none: a new file) by `sql`.
Small MadeBy(const char* name, const std::string& image, const std::string& sql) {
    const fs::path path = Store().folder / name;
    WriteAll(path, image);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, sql);
    sqlite3_close(db);
    Small made{ReadAll(path), KeysOf(path), ItemsOf(path)};
    fs::remove(path);
    return made;
}

// A store of three items, one detail and one category, its other tables empty.
const Small& SmallStore() {
    static const Small small =
        MadeBy("small.vol", {},
               platform::pim::StoreSchema() +
                   ";INSERT INTO items VALUES (1, 1, 46000, 0, 'One', 60, '1'), (2, 3, 46001, 0, 'Two', 30, ''),"
                   " (3, 2, 46002, 0, 'Three', 0, ''); INSERT INTO props VALUES (1, 1, 'Here');"
                   " INSERT INTO categories VALUES (1, 'Work', 'work'); INSERT INTO item_categories VALUES (1, 0, 1);");
    return small;
}

// The sweep's store after 100 items and their details were removed: its free pages, which hold
// what those pages held before, are listed on a trunk page of their own.
const Small& StoreWithFreePages() {
    static const Small freed = MadeBy(
        "freed.vol", Store().clean,
        "DELETE FROM props WHERE oid > 1800 AND oid <= 1900; DELETE FROM items WHERE oid > 1800 AND oid <= 1900;"
        "DELETE FROM item_categories WHERE oid > 1800 AND oid <= 1900");
    return freed;
}

// The words of a salvage are exact: each case's words, and what it says it lost is what it lost.
TEST(DatabaseDamageSweep, TheWordsSayExactlyWhatWasLost) {
    const auto zeroed = [](std::string image, std::vector<std::size_t> pages) {
        for (const std::size_t n : pages) std::fill_n(image.begin() + static_cast<std::ptrdiff_t>((n - 1) * kPage), kPage, '\0');
        return image;
    };
    const std::string& log = Store().killedLog;
    const auto frame = [&](std::size_t n) { return kLogHeader + n * kFrame; };
    const std::size_t frames = (log.size() - kLogHeader) / kFrame;
    std::string lastFrameDamaged = log;
    std::fill_n(lastFrameDamaged.begin() + static_cast<std::ptrdiff_t>(frame(frames - 1) + 200), 64, '\xA5');
    std::string rewrittenFrameDamaged = log;
    std::fill_n(rewrittenFrameDamaged.begin() + static_cast<std::ptrdiff_t>(frame(frames / 2) + 200), 64, '\xA5');
    const std::vector<std::size_t> itemLeaves = PagesOfTree("items", "leaf");
    const std::vector<std::size_t> listedLeaves = PagesOfTree("items_listed", "leaf");
    // An appointment's kind, held in its record's header alone (a type that is the value 1), read
    // as none: SQLite gives the row, the table will not take it, and its indexes hold it whole.
    std::string kindLost = Store().clean;
    for (std::size_t at = kindLost.find("Item 1001"); at != std::string::npos; at = kindLost.find("Item 1001", at + 1))
        if (kindLost.compare(at - 16, 4, std::string("\x08\x00\x09\x07", 4)) == 0) kindLost[at - 14] = '\0';
    ASSERT_NE(kindLost, Store().clean);
    const auto hidden = [](const std::string& tree, const char* type) {
        std::string image = Store().clean;
        const std::vector<std::size_t> pages = PagesOfTree(tree, type);
        EXPECT_TRUE(!pages.empty() && testsupport::HideHalfTheCells(image, pages[pages.size() / 2])) << tree;
        return image;
    };
    // An index entry's rowid garbled, its keys still in order: it names a row the table never held.
    const auto renamed = [](const std::string& tree, const std::string& body, std::size_t rowidBytes) {
        std::string image = Store().clean;
        for (const std::size_t page : PagesOfTree(tree, "leaf"))
            if (const std::size_t at = image.find(body, (page - 1) * kPage); at + body.size() <= page * kPage) {
                image[at + body.size() - rowidBytes] = '\x7F';
                return image;
            }
        ADD_FAILURE() << tree;
        return image;
    };
    std::string start(8, '\0');  // of item 1700, a task, as its index holds it
    const double day = 46000 + 1700 % 400 + 0.375;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &day, sizeof bits);
    for (std::size_t i = 0; i < 8; ++i) start[i] = static_cast<char>(bits >> (56 - 8 * i));
    const std::string startEntry = std::string("\x02", 1) + start + std::string("\x06\xA4", 2);
    struct Case {
        std::string what, image, log, said;
        const Rows* rows = nullptr;  // of the intact file, when not the sweep's store
        const Items* items = nullptr;
    };
    const Case kCases[] = {
        {"an items page zeroed", zeroed(Store().clean, {itemLeaves[itemLeaves.size() / 2]}), "",
         "all its 2000 items were copied into a new one"},
        {"an items_listed page zeroed", zeroed(Store().clean, {listedLeaves[listedLeaves.size() / 2]}), "",
         "all its 2000 items were copied into a new one"},
        // No tree of the items is whole, but every item of the lost page, which lay between the keys
        // of the page above it, is in its listing index.
        {"an items page and a page of each of their indexes zeroed",
         zeroed(Store().clean, {itemLeaves[itemLeaves.size() / 2], listedLeaves.front(), PagesOfTree("items_by_start", "leaf").front()}),
         "", "all its 2000 items were copied into a new one"},
        {"pages 1 and 2 zeroed", zeroed(Store().clean, {1, 2}), "", "all its 2000 items were copied into a new one"},
        {"an item's kind read as none", kindLost, "", "all its 2000 items were copied into a new one"},
        // The items' one page is lost with the schema: their index holds them whole, and the empty
        // tables' pages are the empty pages left.
        {"pages 1 and 2 of a store with empty tables zeroed", zeroed(SmallStore().image, {1, 2}), "",
         "all its 3 items were copied into a new one", &SmallStore().rows, &SmallStore().items},
        // The header's list of free pages is lost with it: the trunk page gives them.
        {"pages 1 and 2 of a store with free pages zeroed", zeroed(StoreWithFreePages().image, {1, 2}), "",
         "all its 1900 items were copied into a new one", &StoreWithFreePages().rows, &StoreWithFreePages().items},
        {"an entry of the categories' index naming a category that is not",
         renamed("sqlite_autoindex_categories_1", "category 17\x11", 1), "",
         "all its 2000 items were copied into a new one"},
        {"an entry of items_by_start naming an item that is not", renamed("items_by_start", startEntry, 2), "",
         "all its 2000 items were copied into a new one"},
        // SQLite passes the cells past a page's count by; the page's cell area tells them.
        {"a props leaf hiding half its cells", hidden("props", "leaf"), "", "all its 2000 items were copied into a new one"},
        {"a props interior page hiding half its cells", hidden("props", "internal"), "",
         "all its 2000 items were copied into a new one"},
        {"a recipients leaf hiding half its cells", hidden("recipients", "leaf"), "",
         "all its 2000 items were copied into a new one"},
        {"a props page zeroed", zeroed(Store().clean, {PagesOfTree("props", "leaf")[3]}), "",
         "2000 items were copied into a new one; some of their details could not be read"},
        {"a log frame damaged that a later one writes again", Store().killed, rewrittenFrameDamaged,
         "all its 2040 items were copied into a new one"},
        {"the log's last frame damaged", Store().killed, lastFrameDamaged,
         "2040 items were copied into a new one; the last change could not be read"},
    };
    for (const Case& c : kCases) {
        const Salvage salvage = Salvaged(c.image, c.log);
        const bool logged = !c.log.empty();
        const Rows& rows = c.rows ? *c.rows : logged ? Store().loggedRows : Store().rows;
        const Items& items = c.items ? *c.items : logged ? Store().loggedItems : Store().items;
        const std::string lost = LostAgainst(salvage, rows, items);
        EXPECT_EQ(salvage.said, c.said) << c.what << ", lost:" << lost;
        // Nothing lost is said as all kept, and anything lost as what was.
        EXPECT_EQ(lost.empty(), c.said.starts_with("all its")) << c.what << ", lost:" << lost;
    }
}

// A frame whose stored checksum alone is garbled: its page and the first bytes of its header are
// whole, so its sums are counted again from them and the next frame, which follows from those, is
// kept too. One whose page number or commit size is garbled, its page and checksum whole, was left
// out: an item's change was lost with "all" said, or an index's page said as a change lost. Those
// words are counted again from its checksum. One whose salt alone is garbled follows from the frame
// before it, as no frame of an older log does: it is kept, the log's last one too (SQLite took that
// for a change never committed), and so is each of a run of them. SQLite itself stops at each: the
// log is still found damaged.
TEST(DatabaseDamageSweep, AFramesGarbledChecksumOrHeaderWordLosesNoChange) {
    const std::string& log = Store().killedLog;
    const std::size_t frames = (log.size() - kLogHeader) / kFrame;
    const auto commits = [&](std::size_t frame) { return log.compare(kLogHeader + frame * kFrame + 4, 4, std::string(4, '\0')) != 0; };
    // Frames of the last changes, whose pages no later change writes again: the commit before the
    // last change, and two frames of the last.
    std::size_t commit = frames - 2;
    while (!commits(commit)) --commit;
    ASSERT_FALSE(commits(frames - 2));
    const struct {
        const char* what;
        std::size_t from, to;  // the bytes of the frame's header garbled
    } kGarbles[] = {{"its stored checksum", 16, 24}, {"its page number", 3, 4}, {"its commit size", 5, 6}, {"its salt", 8, 16}};
    for (const std::size_t frame : {commit - 1, commit, frames - 2, frames - 1}) {
        for (const auto& garble : kGarbles) {
            // The last frame has none after it to prove its stored checksum.
            if (frame == frames - 1 && garble.from != 8) continue;
            const std::string where =
                "frame " + std::to_string(frame) + (commits(frame) ? ", a commit, " : ", ") + garble.what + " garbled";
            std::string damaged = log;
            for (std::size_t i = garble.from; i < garble.to; ++i) damaged[kLogHeader + frame * kFrame + i] ^= '\x5A';
            const Salvage salvage = Salvaged(Store().killed, damaged);
            EXPECT_TRUE(platform::LogDamaged(Store().folder / "pim.vol")) << where;
            EXPECT_TRUE(salvage.rows == Store().loggedRows) << where;
            EXPECT_TRUE(salvage.items == Store().loggedItems) << where;
            EXPECT_EQ(salvage.said, "all its 2040 items were copied into a new one") << where;
        }
    }
    // The salts of every frame of the last change garbled: each follows from the one before it.
    std::string damaged = log;
    for (std::size_t frame = commit + 1; frame < frames; ++frame)
        for (std::size_t i = 8; i < 16; ++i) damaged[kLogHeader + frame * kFrame + i] ^= '\x5A';
    const Salvage salvage = Salvaged(Store().killed, damaged);
    EXPECT_TRUE(platform::LogDamaged(Store().folder / "pim.vol"));
    EXPECT_TRUE(salvage.rows == Store().loggedRows);
    EXPECT_TRUE(salvage.items == Store().loggedItems);
    EXPECT_EQ(salvage.said, "all its 2040 items were copied into a new one");
}

// Each cell of leaf page `page` (of a table or an index): its rowid (a table's), and the offset in the
// image of the last byte of its record, bytes SQLite reads as a value, the page still whole to it.
struct LeafCell {
    std::int64_t rowid = 0;
    std::size_t end = 0;
};
std::vector<LeafCell> CellsOfLeaf(const std::string& image, std::size_t page) {
    const std::size_t base = (page - 1) * kPage;
    const auto byte = [&](std::size_t at) { return std::size_t{static_cast<std::uint8_t>(image[base + at])}; };
    const auto varint = [&](std::size_t& at) {
        std::size_t value = 0;
        for (int i = 0; i < 8 && byte(at) >= 0x80; ++i) value = (value << 7) | (byte(at++) & 0x7F);
        return (value << 7) | byte(at++);
    };
    const std::size_t head = page == 1 ? 100 : 0;
    const bool table = byte(head) == 0x0D;
    std::vector<LeafCell> cells;
    for (std::size_t i = 0; i < (byte(head + 3) << 8 | byte(head + 4)); ++i) {
        std::size_t at = byte(head + 8 + 2 * i) << 8 | byte(head + 9 + 2 * i);
        const std::size_t payload = varint(at);
        const auto rowid = static_cast<std::int64_t>(table ? varint(at) : 0);
        cells.push_back({rowid, base + at + payload - 1});
    }
    return cells;
}

std::vector<std::size_t> CellEnds(const std::string& image, std::size_t page) {
    std::vector<std::size_t> ends;
    for (const LeafCell& cell : CellsOfLeaf(image, page)) ends.push_back(cell.end);
    return ends;
}

// The first, the middle and the last cell of `page` each with a bit of its last value flipped.
std::string CellsGarbled(const std::string& sound, std::size_t page) {
    std::string image = sound;
    const std::vector<std::size_t> ends = CellEnds(sound, page);
    for (const std::size_t at : std::set<std::size_t>{ends.front(), ends[ends.size() / 2], ends.back()})
        image[at] = static_cast<char>(image[at] ^ 0x01);
    return image;
}

// What a call said besides its listing: a line of the program or the tool.
bool SaysAWord(const std::string& out) {
    return out.starts_with("quorvia:") || out.starts_with("devicectl:") || out.find("\nquorvia:") != std::string::npos ||
           out.find("\ndevicectl:") != std::string::npos;
}

struct DamagedFile {
    std::string what;
    std::string image;
};

// The header's count of the bytes each page reserves for its checksum (byte 20) garbled, one bit of it
// (8 to 136) or all (8 to 0), with cells of leaf `page` garbled: read by that count, no page was checked
// and the garbled cells were listed in silence.
void AddReservedCountsGarbled(const std::string& sound, std::size_t page, std::vector<DamagedFile>& damaged) {
    for (const unsigned char count : {136, 0, 4}) {
        std::string image = CellsGarbled(sound, page);
        image[20] = static_cast<char>(count);
        damaged.push_back({"the reserved bytes counted " + std::to_string(count) + ", leaf " + std::to_string(page) +
                               " garbled in its cells",
                           image});
    }
}

// Each damaged file laid alone under `name` on a device of its own and listed by each call, each
// listing a first call on it: the listing is the sound file's, or it ends with a failure or says a word.
void ExpectNoSilentListing(const char* name, const std::string& sound, const std::vector<DamagedFile>& damaged,
                           const std::vector<std::vector<std::string>>& calls) {
    const auto listed = [&](const std::string& image, const std::vector<std::string>& call) {
        platform::testing::TestDevice device;
        WriteAll(device.Root() / name, image);
        return testsupport::RunDevicectl(device.Root(), call);
    };
    for (const std::vector<std::string>& call : calls) {
        const testsupport::DevicectlRun expected = listed(sound, call);
        ASSERT_EQ(expected.status, 0) << expected.out.substr(0, 500);
        ASSERT_FALSE(SaysAWord(expected.out)) << expected.out.substr(0, 500);
        for (const DamagedFile& file : damaged) {
            const testsupport::DevicectlRun got = listed(file.image, call);
            const bool silent = got.status == 0 && !SaysAWord(got.out);
            EXPECT_FALSE(silent && got.out != expected.out)
                << file.what << ", " << call[0] << " " << call[1] << " " << call[2] << ": listed in silence\n"
                << got.out.substr(0, 500);
        }
    }
}

// A value garbled inside a cell of details that still parses: the page fails its checksum, and no
// other copy of its rows is kept. They are kept as the page gives them, and the words name each item
// whose values may be wrong; an item's own row, which its listing index holds whole, is mended from it.
TEST(DatabaseDamageSweep, ValuesOfAPageFailingItsChecksumAreNeverKeptInSilence) {
    std::size_t changed = 0;
    for (const char* tree : {"props", "items"}) {
        const std::vector<std::size_t> leaves = PagesOfTree(tree, "leaf");
        for (const std::size_t page : {leaves.front(), leaves[leaves.size() / 2]}) {
            const std::string where = std::string(tree) + " leaf " + std::to_string(page) + " garbled in its cells";
            const Salvage salvage = Salvaged(CellsGarbled(Store().clean, page));
            ExpectKept(salvage, {}, where);
            for (const auto& [key, value] : salvage.details) changed += Store().details.at(key) != value;
            if (std::string(tree) == "items") {
                EXPECT_TRUE(salvage.items == Store().items) << where;
                EXPECT_TRUE(salvage.counts.unsure.empty()) << where << "\n" << salvage.said;
            }
        }
    }
    EXPECT_GT(changed, 0u);  // garbled values were met
    // The links of items to their categories have their other copy in each item's list: the store
    // makes them from it.
    {
        platform::testing::TestDevice device;
        const fs::path path = device.Root() / "pim.vol";
        const auto notices =
            OpenedAfterAnUncleanEnd(path, CellsGarbled(Store().clean, PagesOfTree("item_categories", "leaf").front()));
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("; all its 2000 items were copied into a new one."), std::string::npos) << notices[0];
        EXPECT_EQ(KeysOf(path).at("item_categories"), Store().rows.at("item_categories"));
    }
    // The words reach the user, with the items' OIDs as the store's listings give them.
    const std::size_t page = PagesOfTree("props", "leaf").front();
    platform::testing::TestDevice device;
    const auto notices = OpenedAfterAnUncleanEnd(device.Root() / "pim.vol", CellsGarbled(Store().clean, page));
    ASSERT_EQ(notices.size(), 1u);
    std::int64_t first = std::numeric_limits<std::int64_t>::max();
    for (const std::string& key : DetailsOnPage(page)) first = std::min<std::int64_t>(first, std::stoll(key));
    char oid[24];
    std::snprintf(oid, sizeof oid, "%llX", static_cast<unsigned long long>(first));
    EXPECT_NE(notices[0].find("kept as a damaged page gave them, so they may be wrong: the values of "), std::string::npos)
        << notices[0];
    EXPECT_NE(notices[0].find(std::string("(") + oid + ", "), std::string::npos) << oid << "\n" << notices[0];
}

// The rowids of the rows a leaf of a rowid table holds.
std::vector<std::int64_t> RowidsOnPage(const std::string& image, std::size_t page) {
    std::vector<std::int64_t> rowids;
    for (const LeafCell& cell : CellsOfLeaf(image, page)) rowids.push_back(cell.rowid);
    return rowids;
}

// A store as the program keeps it: each kind's OIDs from its base, every ninth item deleted and the
// last three of each kind too (their OIDs handed out all the same), every item with its details.
const Small& StoreWithDeletedItems() {
    static const Small deleted = MadeBy(
        "deleted.vol", {},
        platform::pim::StoreSchema() + R"(;
        WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1199)
        INSERT INTO items SELECT CASE WHEN i < 600 THEN 0x40000000 + i WHEN i < 900 THEN 0x80000000 + i - 600
            ELSE 0xC0000000 + i - 900 END, CASE WHEN i < 600 THEN 1 WHEN i < 900 THEN 2 ELSE 3 END,
            46000 + i % 300 + 0.5, 0, 'Item ' || i, 30, NULL FROM n;
        INSERT INTO props SELECT oid, 1, 'Place of ' || oid FROM items;
        INSERT INTO props SELECT oid, 2, oid % 1000 FROM items;
        INSERT INTO oid_counters VALUES (1, 0x40000000 + 600), (2, 0x80000000 + 300), (3, 0xC0000000 + 300);
        DELETE FROM props WHERE oid IN (SELECT oid FROM items WHERE oid % 9 = 4 OR (oid & 0xFFFF) IN (597, 598, 599, 297, 298, 299));
        DELETE FROM items WHERE oid % 9 = 4 OR (oid & 0xFFFF) IN (597, 598, 599, 297, 298, 299);)");
    return deleted;
}

// Pages of the items lost with a page of each of their indexes, every item of them kept from the
// indexes' other pages: the last page of the items (whose rowids the page above bounds from below
// only) and one whose span holds deleted items. The counters say which OIDs were handed out, and the
// details which of them were items: nothing is said lost. Where a page of each index held an item of
// the lost page too, that item is lost and counted, its details naming it.
TEST(DatabaseDamageSweep, ItemsOfALostPageAreCountedByTheCountersAndTheirDetails) {
    const Small& store = StoreWithDeletedItems();
    const auto leaves = [&](const char* tree) {
        return testsupport::QueryImage(store.image, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf'", tree);
    };
    const std::vector<std::int64_t> itemLeaves = leaves("items");
    ASSERT_GE(itemLeaves.size(), 4u);
    std::size_t last = 0;
    std::int64_t highest = 0;
    for (const std::int64_t page : itemLeaves) {
        const std::vector<std::int64_t> rowids = RowidsOnPage(store.image, static_cast<std::size_t>(page));
        if (!rowids.empty() && rowids.back() > highest) {
            highest = rowids.back();
            last = static_cast<std::size_t>(page);
        }
    }
    // A leaf of the index that holds an entry of `lost` (`holding`) or none of them.
    const auto indexLeaf = [&](const char* index, const std::set<std::int64_t>& lost, bool holding) -> std::size_t {
        for (const std::int64_t page : leaves(index)) {
            bool holds = false;
            for (const std::vector<std::int64_t>& entry : RecordsOnPage(static_cast<std::size_t>(page), store.image))
                holds = holds || lost.contains(entry.back());
            if (holds == holding) return static_cast<std::size_t>(page);
        }
        return 0;
    };
    const auto zeroed = [&](std::vector<std::size_t> pages) {
        std::string image = store.image;
        for (const std::size_t n : pages) std::fill_n(image.begin() + static_cast<std::ptrdiff_t>((n - 1) * kPage), kPage, '\0');
        return image;
    };
    const auto middle = static_cast<std::size_t>(itemLeaves[itemLeaves.size() / 2]);
    for (const std::size_t page : {last, middle}) {
        const std::vector<std::int64_t> rowids = RowidsOnPage(store.image, page);
        const std::set<std::int64_t> lost(rowids.begin(), rowids.end());
        ASSERT_LT(lost.size(), static_cast<std::size_t>(*lost.rbegin() - *lost.begin() + 1));  // deleted items between
        const std::size_t listed = indexLeaf("items_listed", lost, false), byStart = indexLeaf("items_by_start", lost, false);
        ASSERT_TRUE(listed != 0 && byStart != 0);
        const std::string where = "items leaf " + std::to_string(page) + (page == last ? " (the last)" : "");
        {
            const Salvage salvage = Salvaged(zeroed({page, listed, byStart}));
            EXPECT_EQ(LostAgainst(salvage, store.rows, store.items), "") << where;
            EXPECT_EQ(salvage.said, "all its " + std::to_string(store.items.size()) + " items were copied into a new one")
                << where;
        }
        {
            // One item of the page whose entries both lie on the other pages zeroed.
            const std::int64_t item = *lost.begin();
            const std::size_t listedToo = indexLeaf("items_listed", {item}, true);
            const std::size_t byStartToo = indexLeaf("items_by_start", {item}, true);
            const Salvage salvage = Salvaged(zeroed({page, listedToo, byStartToo}));
            const std::string lostSaid = LostAgainst(salvage, store.rows, store.items);
            EXPECT_NE(lostSaid, "") << where;
            // The items lost, details and all, are said as items with their count.
            std::size_t lost = 0;
            for (const auto& [oid, item] : store.items) lost += !salvage.items.contains(oid);
            ASSERT_GE(lost, 1u) << where;
            EXPECT_TRUE(salvage.said.starts_with(std::to_string(store.items.size() - lost) + " items were copied into a new one; " +
                                                 std::to_string(lost) + (lost == 1 ? " item" : " items") + " could not be read"))
                << where << "\n" << salvage.said;
        }
        if (page != middle) continue;
        // An item without details (they were lost before): that the details do not name an OID no
        // longer says it was no item, and the deleted ones between are said as items that may be lost.
        const Small bare = MadeBy("bare.vol", store.image, "DELETE FROM props WHERE oid = 0x40000001");
        std::string image = bare.image;
        for (const std::size_t n : {page, listed, byStart})
            std::fill_n(image.begin() + static_cast<std::ptrdiff_t>((n - 1) * kPage), kPage, '\0');
        const Salvage salvage = Salvaged(image);
        EXPECT_EQ(LostAgainst(salvage, bare.rows, bare.items), "") << where;
        EXPECT_EQ(salvage.said, std::to_string(store.items.size()) + " items were copied into a new one; some items "
                                                                     "could not be read") << where;
    }
}

// Garbles inside the cells of leaf pages that SQLite reads as whole pages, and cuts inside the last
// page: SQLite alone would list them as they read.
TEST(DatabaseDamageSweep, CellsGarbledAndCutsInsideTheLastPageAreNeverListedInSilence) {
    const std::string& sound = Store().clean;
    std::vector<DamagedFile> damaged;
    for (const char* tree : {"items", "items_listed", "props", "categories"}) {
        const std::vector<std::size_t> leaves = PagesOfTree(tree, "leaf");
        ASSERT_FALSE(leaves.empty()) << tree;
        // Pages of appointments, which the listings read: the first of each tree, and one further on.
        for (const std::size_t page : std::set<std::size_t>{leaves.front(), leaves[leaves.size() / 4]})
            damaged.push_back({std::string(tree) + " leaf " + std::to_string(page), CellsGarbled(sound, page)});
    }
    for (const std::size_t cut : {1, 100, 2000})
        damaged.push_back({"cut " + std::to_string(cut) + " bytes short", sound.substr(0, sound.size() - cut)});
    // The last byte before a page's checksum, which its sum covers as any other.
    const std::size_t listed = PagesOfTree("items_listed", "leaf").front();
    std::string lastByte = sound;
    lastByte[listed * kPage - platform::kPageCheckBytes - 1] ^= '\x01';
    damaged.push_back({"items_listed leaf " + std::to_string(listed) + " garbled before its checksum", lastByte});
    AddReservedCountsGarbled(sound, listed, damaged);
    ExpectNoSilentListing("pim.vol", sound, damaged,
                          {{"pim", "list", "appointments"},
                           {"pim", "list", "appointments", "--from", "2025-01-01", "--to", "2027-12-31"}});
}

// The same for the registry's values.
TEST(DatabaseDamageSweep, RegistryValuesGarbledAndCutAreNeverListedInSilence) {
    const std::string& sound = RegistryOfTheSweep();
    const std::vector<std::int64_t> leaves =
        testsupport::QueryImage(sound, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf'", "vals");
    ASSERT_FALSE(leaves.empty());
    std::vector<DamagedFile> damaged;
    for (const std::int64_t page : std::set<std::int64_t>{leaves.front(), leaves.back()})
        damaged.push_back({"vals leaf " + std::to_string(page), CellsGarbled(sound, static_cast<std::size_t>(page))});
    for (const std::size_t cut : {1, 1000})
        damaged.push_back({"cut " + std::to_string(cut) + " bytes short", sound.substr(0, sound.size() - cut)});
    AddReservedCountsGarbled(sound, static_cast<std::size_t>(leaves.front()), damaged);
    ExpectNoSilentListing("registry.db", sound, damaged, {{"reg", "list", "HKCU\\Software\\Sweep"}});
}

// A file of the last release, made before pages carried checksums: the image of `checked` copied
// without them.
std::string WithoutPageChecks(const std::string& checked) {
    const fs::path from = Store().folder / "checked.db", to = Store().folder / "plain.db";
    WriteAll(from, checked);
    testsupport::CopyWithoutPageChecks(from, to);
    std::string plain = ReadAll(to);
    for (const fs::path& file : {from, to})
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    return plain;
}

// The first entry of an index holding `text`, changed to `garbled` in place (as long, the index's
// order kept): SQLite reads it as any other, and only the table's row says otherwise.
std::string EntryGarbled(std::string image, const std::string& index, const std::string& text,
                         const std::string& garbled) {
    const std::vector<std::int64_t> pages = testsupport::QueryImage(image, "SELECT pageno FROM dbstat WHERE name = ?1", index);
    for (const std::int64_t page : pages) {
        const std::size_t from = static_cast<std::size_t>(page - 1) * kPage;
        if (const std::size_t at = image.find(text, from); at != std::string::npos && at + text.size() <= from + kPage)
            return image.replace(at, garbled.size(), garbled);
    }
    ADD_FAILURE() << text << " is on no page of " << index;
    return image;
}

// The OID of the item of that subject in the image, as the store's words write it.
std::string OidOfSubject(const std::string& image, const std::string& subject) {
    const std::vector<std::int64_t> oids = testsupport::QueryImage(image, "SELECT oid FROM items WHERE subject = ?1", subject);
    EXPECT_EQ(oids.size(), 1u) << subject;
    char oid[24];
    std::snprintf(oid, sizeof oid, "%llX", static_cast<unsigned long long>(oids.empty() ? 0 : oids.front()));
    return oid;
}

// A store and a registry of the last release (no checksums) damaged as the checks of their
// conversion find: a version no version writes (negative), and an index entry garbled in place,
// which SQLite reads as any other and a salvage took for the row's own. The first call salvages
// each, says so, and gives what the sound file gives, never the garbled entry; so does the next.
// Without checksums one entry against a row cannot say which of the two was garbled: the item is
// named as one whose values may be wrong.
TEST(DatabaseDamageSweep, FilesOfTheLastReleaseAreCheckedWholeBeforeTheyAreConverted) {
    const std::string store = WithoutPageChecks(Store().clean);
    const std::string registry = WithoutPageChecks(RegistryOfTheSweep());
    const auto negative = [](std::string image) {
        image[60] = static_cast<char>(image[60] ^ 0x80);
        return image;
    };
    const std::vector<std::string> appointments = {"pim", "list", "appointments", "--from", "2025-01-01",
                                                   "--to", "2027-12-31"};
    const std::vector<std::string> setting = {"reg", "get", "HKCU\\Software\\Sweep", "Setting 120"};
    const struct Case {
        const char* what;
        const char* name;
        std::string sound, damaged;
        std::vector<std::string> call;
        std::string mayBeWrong = {};  // what the first call names as such
    } cases[] = {
        {"a store of a negative version", "pim.vol", store, negative(store), appointments},
        {"a registry of a negative version", "registry.db", registry, negative(registry),
         {"reg", "list", "HKCU\\Software\\Sweep"}},
        // Between "Item 1127" and "Item 727", which start when it does.
        {"an entry of items_listed garbled", "pim.vol", store, EntryGarbled(store, "items_listed", "Item 327", "Item 3!7"),
         appointments, "so they may be wrong: the values of 1 item (" + OidOfSubject(store, "Item 327") + ")"},
        // Between "setting 119" and "setting 121".
        {"an entry of the settings' index garbled", "registry.db", registry,
         EntryGarbled(registry, "sqlite_autoindex_vals_1", "setting 120", "setting 12!"), setting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.damaged[20], 0) << "a file without checksums";
        ASSERT_TRUE(c.damaged != c.sound);
        platform::testing::TestDevice sound, damaged;
        WriteAll(sound.Root() / c.name, c.sound);
        const testsupport::DevicectlRun expected = testsupport::RunDevicectlApart(sound.Root(), c.call);
        ASSERT_EQ(expected.status, 0) << expected.out.substr(0, 500);
        ASSERT_FALSE(expected.printed.empty());
        WriteAll(damaged.Root() / c.name, c.damaged);
        for (int call = 0; call < 2; ++call) {
            const testsupport::DevicectlRun got = testsupport::RunDevicectlApart(damaged.Root(), c.call);
            EXPECT_EQ(got.status, 0) << got.out.substr(0, 500);
            EXPECT_TRUE(got.printed == expected.printed) << "call " << call << "\n" << got.out.substr(0, 500);
            if (call == 0) {
                EXPECT_NE(got.out.find("kept as " + (damaged.Root() / c.name).string() + ".damaged-"), std::string::npos)
                    << got.out.substr(0, 500);
                EXPECT_NE(got.out.find(c.mayBeWrong), std::string::npos) << got.out.substr(0, 500);
            }
        }
        std::size_t kept = 0;
        for (const auto& entry : fs::directory_iterator(damaged.Root()))
            if (const std::string file = entry.path().filename().string();
                file.starts_with(std::string(c.name) + ".damaged-") && !file.ends_with("-wal") && !file.ends_with("-shm")) {
                ++kept;
                EXPECT_TRUE(ReadAll(entry.path()) == c.damaged) << "kept as it was";
            }
        EXPECT_EQ(kept, 1u) << "salvaged once";
    }
}

}  // namespace

// What a salvage lost against the intact file, as LostAgainst gives it, with the details whose values
// changed.
std::string LostOrChanged(const Salvage& salvage, const Rows& rows, const Items& items) {
    std::string lost = LostAgainst(salvage, rows, items);
    if (&rows == &Store().rows) {
        std::size_t changed = 0;
        for (const auto& [key, value] : Store().details)
            changed += salvage.details.contains(key) && salvage.details.at(key) != value;
        if (changed > 0) lost += " details changed " + std::to_string(changed);
    }
    return lost;
}

// A salvage says "all" only when the new file holds every row the intact one did, and says nothing
// lost when it does (rows of a page that failed its checksum may be said as what may be wrong); a
// detail kept otherwise than it was is always said so.
void ExpectAllSaidOnlyWhenNothingLost(const Salvage& salvage, const std::string& where, const Rows& rows,
                                      const Items& items) {
    ASSERT_TRUE(salvage.salvaged.written) << where;
    const std::string lost = LostOrChanged(salvage, rows, items);
    if (!lost.empty()) {
        EXPECT_FALSE(salvage.said.starts_with("all its")) << where << ", lost:" << lost << "\n" << salvage.said;
    } else {
        // Nothing lost: all kept, or kept from a damaged page and said as what may be wrong.
        EXPECT_TRUE(salvage.said.starts_with("all its") || salvage.said.find("may be wrong") != std::string::npos)
            << where << "\n" << salvage.said;
    }
    // A detail kept otherwise than it was is said as its item's values that may be wrong.
    for (const auto& [key, value] : salvage.details)
        if (const auto was = Store().details.find(key);
            &rows == &Store().rows && was != Store().details.end() && was->second != value) {
            EXPECT_TRUE(std::binary_search(salvage.counts.unsure.begin(), salvage.counts.unsure.end(), std::stoll(key)))
                << where << ": detail " << key << " kept as " << value << "\n" << salvage.said;
        }
}

// Garbles of the details' pages that lose no detail (its free bytes, its interior keys) say none lost;
// those that change one say whose.
TEST(DatabaseDamageSweep, GarblesOfDetailsThatLoseNoneSayNone) {
    for (unsigned seed = 11; seed <= 40; ++seed) {
        std::string where;
        const auto [image, page] = Garbled(seed, where);
        ExpectAllSaidOnlyWhenNothingLost(Salvaged(image), where, Store().rows, Store().items);
    }
}

// A damaged frame of the log loses a change only where the new file lacks what it wrote: a page of an
// index, or of the items whose rows an index holds whole, loses none; the last change lost is said.
TEST(DatabaseDamageSweep, AGarbledFrameOfTheLogIsSaidLostOnlyWhereItsChangeIs) {
    const std::string& log = Store().killedLog;
    const std::size_t frames = (log.size() - kLogHeader) / kFrame;
    std::size_t said = 0, all = 0;
    // Every seventh frame, among them frames of the listing index that an edit wrote; each garbled
    // in its cell pointers or in its cells.
    for (std::size_t f = 0; f < frames; f += 7) {
        for (const std::size_t at : {f % 14 == 0 ? std::size_t{200} : kPage / 2}) {
            std::string damaged = log;
            std::fill_n(damaged.begin() + static_cast<std::ptrdiff_t>(kLogHeader + f * kFrame + 24 + at), 64, '\xA5');
            const std::string where = "frame " + std::to_string(f) + " of " + std::to_string(frames) +
                                      " garbled at " + std::to_string(at);
            const Salvage salvage = Salvaged(Store().killed, damaged);
            ExpectAllSaidOnlyWhenNothingLost(salvage, where, Store().loggedRows, Store().loggedItems);
            all += salvage.said.starts_with("all its");
            said += salvage.said.find("change") != std::string::npos;
        }
    }
    // Both kinds of frame are met.
    EXPECT_GT(all, 0u);
    EXPECT_GT(said, 0u);
}

namespace {

// The sweep's store as a program killed after these changes leaves it, its log in the state it had:
// a few edits, task `oid` deleted as the store deletes an item (its row and every row of its own, in
// one change), then a few more edits. Its frames, and those of the deletion.
struct LoggedDeletion {
    std::string image, log;
    Rows rows;
    Items items;
    std::size_t first = 0, end = 0;  // the deletion's frames: the first, and one past its last
};

LoggedDeletion KilledAfterADeletion(std::int64_t oid) {
    LoggedDeletion made;
    const fs::path path = Store().folder / "deleting.vol";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix);
    WriteAll(path, Store().clean);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Exec(db, "PRAGMA wal_autocheckpoint = 0");
    const auto edit = [&](int from) {
        for (int i = from; i < from + 5; ++i) Exec(db, "UPDATE items SET subject = 'Edited' WHERE oid = " + std::to_string(100 * i + 7));
    };
    const auto frames = [&] { return (fs::file_size(path.string() + "-wal") - kLogHeader) / kFrame; };
    edit(0);
    made.first = frames();
    std::string deletion = "BEGIN;";
    for (const char* table : {"items", "props", "item_categories", "recurrences", "exceptions", "recipients"})
        deletion += std::string(" DELETE FROM ") + table + " WHERE oid = " + std::to_string(oid) + ";";
    Exec(db, deletion + " COMMIT");
    made.end = frames();
    edit(5);
    made.image = ReadAll(path);
    made.log = ReadAll(path.string() + "-wal");
    made.rows = KeysOf(path);
    made.items = ItemsOf(path);
    sqlite3_close(db);
    return made;
}

// A frame's header garbled (its salt: the page and the sums are whole, and the salvage mends it from
// the frame before) or its page.
std::string FrameDamaged(const std::string& log, std::size_t frame, bool header) {
    std::string damaged = log;
    const std::size_t at = kLogHeader + frame * kFrame;
    if (header) {
        for (std::size_t i = 8; i < 16; ++i) damaged[at + i] ^= '\x5A';
    } else {
        std::fill_n(damaged.begin() + static_cast<std::ptrdiff_t>(at + 24 + 200), 64, '\xA5');
    }
    return damaged;
}

// A frame of a deletion, in the middle of a killed program's log, damaged: the frames of the change
// that read deleted the task's details, the damaged one (of the task's own page) did not delete the
// task, and it came back blank while the words said all was copied. A deleted task comes back whole
// with its change said lost, or not at all.
TEST(DatabaseDamageSweep, ADeletionWithADamagedFrameIsUndoneWholeOrNotAtAll) {
    for (const std::int64_t oid : {1201, 1599}) {
        const LoggedDeletion made = KilledAfterADeletion(oid);
        ASSERT_GE(made.end, made.first + 3);
        std::size_t detailsBefore = 0;
        for (const auto& [key, value] : Store().details) detailsBefore += std::stoll(key) == oid;
        for (std::size_t frame = made.first; frame < made.end; ++frame) {
            for (const bool header : {true, false}) {
                const std::string where = "task " + std::to_string(oid) + ", frame " + std::to_string(frame) + " of " +
                                          std::to_string(made.first) + "-" + std::to_string(made.end - 1) + ", its " +
                                          (header ? "header" : "page") + " garbled";
                const Salvage salvage = Salvaged(made.image, FrameDamaged(made.log, frame, header));
                ASSERT_TRUE(salvage.salvaged.written) << where;
                EXPECT_EQ(LostAgainst(salvage, made.rows, made.items), "") << where;
                if (!salvage.items.contains(oid)) continue;
                std::size_t details = 0;
                for (const auto& [key, value] : salvage.details) details += std::stoll(key) == oid;
                EXPECT_EQ(salvage.items.at(oid), Store().items.at(oid)) << where;
                EXPECT_EQ(details, detailsBefore) << where << ": the task came back without its details";
                EXPECT_NE(salvage.said.find("1 change could not be read"), std::string::npos) << where << "\n" << salvage.said;
            }
        }
    }
}

// The same with the frames of the task's page and of both its indexes' pages damaged: no index tells
// that the task was deleted, and it comes back: never said as all copied.
TEST(DatabaseDamageSweep, ADeletionUndoneIsSaidAsAChangeLost) {
    const std::int64_t oid = 1401;
    const LoggedDeletion made = KilledAfterADeletion(oid);
    std::string damaged = made.log;
    for (std::size_t frame = made.first; frame < made.end; ++frame) {
        const std::size_t at = kLogHeader + frame * kFrame;
        const std::uint32_t page = static_cast<std::uint32_t>(static_cast<std::uint8_t>(made.log[at + 2])) << 8 |
                                   static_cast<std::uint8_t>(made.log[at + 3]);
        const std::string& tree = Store().pages.at(page).name;
        // Its salt and stored checksum garbled: nothing proves the frame, and its page reads whole.
        if (tree == "items" || tree == "items_listed" || tree == "items_by_start")
            for (std::size_t i = 8; i < 24; ++i) damaged[at + i] ^= '\x5A';
    }
    ASSERT_NE(damaged, made.log);
    const Salvage salvage = Salvaged(made.image, damaged);
    ASSERT_TRUE(salvage.salvaged.written);
    ASSERT_TRUE(salvage.items.contains(oid));
    EXPECT_TRUE(salvage.said.starts_with("2000 items were copied into a new one;")) << salvage.said;
    EXPECT_NE(salvage.said.find("1 change could not be read"), std::string::npos) << salvage.said;
}

}  // namespace

namespace {

// A page of the log garbled while another process holds the store: no process may salvage it then,
// and SQLite reads the frame from the shared index without checking the log (that runs only where a
// sole user reads the log anew). The page's checksum finds it: the listing says the store is damaged
// and lists nothing, and once the other process lets go the next call sets it aside.
TEST(DatabaseDamageSweep, APageOfTheLogGarbledWhileAnotherProcessHoldsTheStoreIsDamage) {
    platform::testing::TestDevice device;
    const fs::path path = device.Root() / "pim.vol";
    ASSERT_EQ(testsupport::RunDevicectl(device.Root(), {"pim", "add", "task", "--subject", "First"}).status, 0);
    {
        // An open connection keeps the changes of the calls in the log.
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
        sqlite3_db_config(holder, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Exec(holder, "SELECT count(*) FROM sqlite_master");
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(testsupport::RunDevicectl(device.Root(), {"pim", "add", "task", "--subject", "Logged " + std::to_string(i)})
                          .status,
                      0);
        // The subject of a task, in every page of the log that holds it, read as another by SQLite.
        std::string log = ReadAll(path.string() + "-wal");
        std::size_t garbled = 0;
        for (std::size_t at = log.find("Logged 3"); at != std::string::npos; at = log.find("Logged 3", at + 1), ++garbled)
            log[at + 1] = 'x';
        ASSERT_GT(garbled, 0u);
        WriteAll(path.string() + "-wal", log);
        platform::DatabaseUsers users = platform::DatabaseUsers::Join(path);
        users.Share();
        const testsupport::DevicectlRun listed = testsupport::RunDevicectl(device.Root(), {"pim", "list", "tasks"});
        EXPECT_EQ(listed.status, 1) << listed.out;
        EXPECT_NE(listed.out.find("is damaged"), std::string::npos) << listed.out;
        EXPECT_EQ(listed.out.find("Lxgged"), std::string::npos) << listed.out;
        sqlite3_close(holder);
    }
    const testsupport::DevicectlRun again = testsupport::RunDevicectl(device.Root(), {"pim", "list", "tasks"});
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_NE(again.out.find("pim.vol was found damaged and kept as"), std::string::npos) << again.out;
    EXPECT_EQ(again.out.find("Lxgged"), std::string::npos) << again.out;
}

}  // namespace
