// The counters a new item's OID is taken from lie above every item the store holds: a store whose
// counters page was lost keeps every item when new ones come, whether devicectl adds or imports
// them or a program saves one through the object model; and a save of a new item never replaces one.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

using pimtest::kPage;
constexpr ItemKind kKinds[] = {ItemKind::Appointment, ItemKind::Task, ItemKind::Contact};

using testsupport::ReadAll;

using pimtest::Numbered;

// The subject (a contact's file-as name) of every item, by OID.
using Held = std::map<CEOID, std::u16string>;

CEPROPID NameOf(ItemKind kind) { return kind == ItemKind::Contact ? PIMPR_FILEAS : PIMPR_SUBJECT; }

Held HeldNow() {
    Held held;
    const auto store = Store::GetForReading();
    if (!store) return held;
    for (const ItemKind kind : kKinds)
        for (const ItemData& item : store->LoadAll(kind)) held[item.oid] = item.Text(NameOf(kind));
    return held;
}

// 20 items of each kind, the store closed, then the one page of its OID counters scrambled as a
// bad sector leaves it. What the store held before.
Held LayStoreWithLostCounters(const std::filesystem::path& root) {
    {
        const auto store = Store::Get();
        EXPECT_NE(store, nullptr);
        for (const ItemKind kind : kKinds)
            for (int i = 0; i < 20; ++i) {
                ItemData item;
                item.kind = kind;
                item.props[NameOf(kind)] = Numbered(u"Before ", i);
                EXPECT_EQ(store->Save(item), S_OK);
            }
    }
    const Held before = HeldNow();
    std::string bytes = ReadAll(root / "pim.vol");
    const std::size_t page = testsupport::RootOf(bytes, "oid_counters");
    EXPECT_GT(page, 1u);
    for (std::size_t i = (page - 1) * kPage; i < page * kPage; ++i) bytes[i] = '\xA5';
    std::ofstream(root / "pim.vol", std::ios::binary | std::ios::trunc) << bytes;
    return before;
}

// Every item held before is there as it was, and `added` more.
void ExpectKeptWith(const Held& before, std::size_t added, const std::string& where) {
    const Held after = HeldNow();
    for (const auto& [oid, name] : before) {
        const auto it = after.find(oid);
        ASSERT_NE(it, after.end()) << where << ": item " << std::hex << oid << " lost";
        EXPECT_EQ(it->second, name) << where << ": item " << std::hex << oid << " replaced";
    }
    EXPECT_EQ(after.size(), before.size() + added) << where;
}

// devicectl's adds and imports after the salvage of a lost counters page.
TEST(StoreCounters, AddsAndImportsAfterALostCountersPageKeepEveryItem) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::size_t added;
        const char* file;  // written into the device folder first
    } cases[] = {
        {"an add of each kind", {}, 3, nullptr},
        {"an import of cards", {"pim", "import", "cards.vcf"}, 3,
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:One;Ann\r\nFN:Ann One\r\nEND:VCARD\r\n"
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Two;Bo\r\nFN:Bo Two\r\nEND:VCARD\r\n"
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Three;Cy\r\nFN:Cy Three\r\nEND:VCARD\r\n"},
        {"an import of events and to-dos", {"pim", "import", "calendar.ics"}, 3,
         "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
         "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20261210T100000\r\nSUMMARY:New A\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nUID:b\r\nDTSTART:20261211T100000\r\nSUMMARY:New B\r\nEND:VEVENT\r\n"
         "BEGIN:VTODO\r\nUID:c\r\nSUMMARY:New C\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::testing::TestDevice device;
        const Held before = LayStoreWithLostCounters(device.Root());
        ASSERT_EQ(before.size(), 60u);
        std::string said;
        if (c.file) {
            std::vector<std::string> args = c.args;
            args.back() = (device.Root() / args.back()).string();
            std::ofstream(args.back(), std::ios::binary) << c.file;
            const auto run = testsupport::RunDevicectl(device.Root(), args);
            EXPECT_EQ(run.status, 0) << run.out;
            said += run.out;
        } else {
            for (const char* kind : {"appointment", "task", "contact"}) {
                const auto run = testsupport::RunDevicectl(
                    device.Root(), {"pim", "add", kind, kind == std::string("contact") ? "--fileas" : "--subject", "New"});
                EXPECT_EQ(run.status, 0) << run.out;
                said += run.out;
            }
        }
        EXPECT_NE(said.find("is damaged"), std::string::npos) << said;
        ExpectKeptWith(before, c.added, c.name);
        // Later adds go on above them too.
        const auto again = testsupport::RunDevicectl(device.Root(), {"pim", "add", "task", "--subject", "Later"});
        EXPECT_EQ(again.status, 0) << again.out;
        ExpectKeptWith(before, c.added + 1, std::string(c.name) + ", then one more");
    }
}

class StoreCountersInProgram : public pimtest::PimTest {};

// A program's new items (an editor saves through the object model) after the same salvage.
TEST_F(StoreCountersInProgram, NewItemsSavedThroughTheObjectModelKeepEveryItem) {
    app->Logoff();
    app.reset();
    const Held before = LayStoreWithLostCounters(device.Root());
    ASSERT_EQ(before.size(), 60u);
    ASSERT_NO_FATAL_FAILURE(LogOn());
    testing::internal::CaptureStderr();
    EXPECT_NE(SaveAppt(u"New appointment", pimtest::Ole(2026, 12, 14, 9), 30), 0u);
    auto task = Create<ITask>(olTaskItem);
    task->put_Subject(u"New task");
    EXPECT_EQ(task->Save(), S_OK);
    auto contact = Create<IContact>(olContactItem);
    contact->put_FileAs(u"New contact");
    EXPECT_EQ(contact->Save(), S_OK);
    task.reset();
    contact.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("is damaged"), std::string::npos) << said;
    ExpectKeptWith(before, 3, "the object model");
}

// `count` tasks "Before <n>" saved in their own session of the store, each in the category Work and
// in turn each of `more` (when given); their OIDs go to `oids`.
void SaveTasks(int count, const std::vector<std::u16string>& more = {}, std::vector<CEOID>* oids = nullptr) {
    const auto store = Store::Get();
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < count; ++i) {
        ItemData item;
        item.kind = ItemKind::Task;
        item.props[PIMPR_SUBJECT] = Numbered(u"Before ", i);
        if (!more.empty()) item.categories = {u"Work", more[static_cast<std::size_t>(i) % more.size()]};
        ASSERT_EQ(store->Save(item), S_OK);
        if (oids) oids->push_back(item.oid);
    }
}

// A new task "New", in `categories`, saved in a session of the store of its own; its OID to `oid`.
void SaveNewTask(CEOID& oid, const std::vector<std::u16string>& categories = {}) {
    const auto store = Store::Get();
    ASSERT_NE(store, nullptr);
    ItemData item;
    item.kind = ItemKind::Task;
    item.props[PIMPR_SUBJECT] = std::u16string(u"New");
    item.categories = categories;
    ASSERT_EQ(store->Save(item), S_OK);
    oid = item.oid;
}

// A store whose counters lie below its items, however they came there (an older copy of the file,
// another program's rows), gives new items OIDs above them all, at once and after a reopening.
TEST(StoreCounters, CountersBelowTheHeldItemsAreNeverUsed) {
    platform::testing::TestDevice device;
    Held before;
    ASSERT_NO_FATAL_FAILURE(SaveTasks(5));
    before = HeldNow();
    for (const char* sql : {"DELETE FROM oid_counters", "UPDATE oid_counters SET next = 3",
                            "UPDATE oid_counters SET next = 3221225473"}) {
        SCOPED_TRACE(sql);
        ASSERT_NO_FATAL_FAILURE(pimtest::RunOnStoreFile(sql));
        CEOID oid = 0;
        ASSERT_NO_FATAL_FAILURE(SaveNewTask(oid));
        EXPECT_GT(oid, before.rbegin()->first);
        before[oid] = u"New";
    }
    ExpectKeptWith(before, 0, "after all three");
}

// What a salvage can lose while the items still name it: the rows of a category and of its links,
// which leaves its id in the items' own column alone; an item's row, which leaves its details. A new
// category never takes an id an item names, and a new item never takes the OID of kept details (its
// save would write over them).
TEST(StoreCounters, NewIdsStayClearOfWhatLostRowsStillName) {
    platform::testing::TestDevice device;
    std::vector<CEOID> oids;
    ASSERT_NO_FATAL_FAILURE(SaveTasks(6, {u"Home", u"Errand"}, &oids));
    const auto query = [&](const char* sql) {
        return testsupport::QueryDatabase(device.Root() / "pim.vol", sql, "");
    };
    const std::int64_t named = query("SELECT max(id) FROM categories").at(0);
    const CEOID lost = oids.back();
    const std::string sql = "DELETE FROM categories WHERE id = " + std::to_string(named) +
                            "; DELETE FROM item_categories WHERE category = " + std::to_string(named) +
                            "; DELETE FROM items WHERE oid = " + std::to_string(lost) + "; DELETE FROM oid_counters";
    ASSERT_NO_FATAL_FAILURE(pimtest::RunOnStoreFile(sql.c_str()));
    ASSERT_EQ(query("SELECT count(*) FROM props WHERE oid = (SELECT max(oid) FROM props)").at(0), 1);
    CEOID oid = 0;
    ASSERT_NO_FATAL_FAILURE(SaveNewTask(oid, {u"Garden"}));
    EXPECT_GT(oid, lost) << "a new item took the OID of a lost one's details";
    EXPECT_EQ(query(("SELECT count(*) FROM props WHERE oid = " + std::to_string(lost)).c_str()).at(0), 1)
        << "the lost item's details are kept";
    const std::vector<std::int64_t> garden = query("SELECT id FROM categories WHERE name = 'Garden'");
    ASSERT_EQ(garden.size(), 1u);
    EXPECT_GT(garden[0], named) << "a new category took the id items still name";
}

// Each table that names an item's OID, alone naming the highest of its kind (the item's row, its
// other rows and the counters lost, as a salvage may leave them): a new item never takes that OID,
// which would write over the row kept.
TEST(StoreCounters, ANewItemStaysClearOfTheOidEachTableAloneStillNames) {
    const std::string task = std::to_string(static_cast<int>(ItemKind::Task));
    const struct {
        const char* table;
        std::string row;  // "%": the OID
    } cases[] = {
        {"items", "INSERT INTO items(oid, kind) VALUES(%, " + task + ")"},
        {"props", "INSERT INTO props(oid, propid, value) VALUES(%, " + std::to_string(PIMPR_SUBJECT) + ", 'Lost')"},
        {"item_categories", "INSERT INTO item_categories(oid, position, category) VALUES(%, 0, 1)"},
        {"recurrences", "INSERT INTO recurrences(oid, type, interval) VALUES(%, 0, 1)"},
        {"exceptions", "INSERT INTO exceptions(oid, original_day, deleted) VALUES(%, 46000, 1)"},
        {"recipients", "INSERT INTO recipients(oid, position, name) VALUES(%, 0, 'Lost')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        platform::testing::TestDevice device;
        std::vector<CEOID> oids;
        ASSERT_NO_FATAL_FAILURE(SaveTasks(3, {}, &oids));
        const std::string lost = std::to_string(oids.back());
        std::string sql = "DELETE FROM oid_counters;";
        for (const auto& other : cases) sql += std::string("DELETE FROM ") + other.table + " WHERE oid = " + lost + ";";
        std::string row = c.row;
        row.replace(row.find('%'), 1, lost);
        sql += row;
        ASSERT_NO_FATAL_FAILURE(pimtest::RunOnStoreFile(sql.c_str()));
        CEOID oid = 0;
        ASSERT_NO_FATAL_FAILURE(SaveNewTask(oid));
        EXPECT_GT(oid, oids.back()) << "a new item took the OID only " << c.table << " names";
        const std::string kept = std::string("SELECT count(*) FROM ") + c.table + " WHERE oid = " + lost;
        EXPECT_EQ(testsupport::QueryDatabase(device.Root() / "pim.vol", kept.c_str(), ""), std::vector<std::int64_t>{1});
    }
}

}  // namespace
