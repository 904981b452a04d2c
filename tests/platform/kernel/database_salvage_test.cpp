// A database whose table lost its root page: the rows on the pages below it are read from the file
// itself, every kind of value alike (the long ones over overflow pages), in a table keyed by rowid
// and in one without, and the counts said are the rows kept.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/database_salvage.h"
#include "kernel/shared_database.h"
#include "tests/support/database_pages.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPage = 512;

class Scratch {
public:
    Scratch() : folder_(fs::temp_directory_path() / ("salvage-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path operator/(const char* name) const { return folder_ / name; }

private:
    fs::path folder_;
};

// Notes with every kind of value (integers of each stored width, reals, nulls, text and blobs, some
// longer than a page), their index, and their tags in a table without rowid, some tags long too;
// links, whose key is not their first columns.
std::string MadeDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, R"(
        PRAGMA page_size = 512;
        CREATE TABLE notes(id INTEGER PRIMARY KEY, title TEXT, body TEXT, amount REAL, data BLOB, count INTEGER);
        CREATE INDEX notes_by_title ON notes(title);
        CREATE TABLE tags(note INTEGER NOT NULL, tag TEXT NOT NULL, weight, PRIMARY KEY(note, tag)) WITHOUT ROWID;
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150)
        INSERT INTO notes SELECT i, 'Note ' || i,
            CASE WHEN i % 9 = 0 THEN printf('%.*c', 700 + i * 13, 'b') WHEN i % 5 = 0 THEN NULL ELSE 'short' END,
            CASE WHEN i % 4 = 0 THEN NULL ELSE i * -1.25 END,
            CASE WHEN i % 11 = 0 THEN zeroblob(900) || x'FF00' ELSE x'0001FE' END,
            CASE i % 8 WHEN 0 THEN 0 WHEN 1 THEN 1 WHEN 2 THEN -100 WHEN 3 THEN 30000 WHEN 4 THEN -8000000
                       WHEN 5 THEN 2000000000 WHEN 6 THEN -500000000000 ELSE 9000000000000000000 END
        FROM n;
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150)
        INSERT INTO tags SELECT i, 'work', i * 0.5 FROM n
        UNION ALL SELECT i, CASE WHEN i % 10 = 0 THEN printf('%.300c', 't') ELSE 'home' END, NULL FROM n;
        CREATE TABLE links(source INTEGER, label TEXT, target INTEGER, PRIMARY KEY(target, source)) WITHOUT ROWID;
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
        INSERT INTO links SELECT i, 'to ' || (i * 7 % 50), i * 7 % 50 FROM n;
    )",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Each row of a table, every value with its kind, in key order.
std::vector<std::string> RowsOf(const fs::path& path, const std::string& table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, ("SELECT * FROM " + table + " ORDER BY 1, 2").c_str(), -1, &q, nullptr);
    std::vector<std::string> rows;
    while (sqlite3_step(q) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(q); ++i) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(q, i));
            row += std::to_string(sqlite3_column_type(q, i)) + ":" +
                   std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(q, i))) + "|";
        }
        rows.push_back(row);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    return rows;
}

// Overwrites an interior page: one with pages below it.
void Overwrite(std::string& image, std::size_t page) {
    ASSERT_GT(page, 1u);
    const char type = image[(page - 1) * kPage];
    ASSERT_TRUE(type == 0x02 || type == 0x05) << page;
    std::fill_n(image.begin() + static_cast<std::ptrdiff_t>((page - 1) * kPage), kPage, '\xA5');
}

TEST(DatabaseSalvage, RowsBelowALostRootPageAreReadFromTheFile) {
    const Scratch scratch;
    const std::string clean = MadeDatabase(scratch / "clean.db");
    const std::vector<std::string> notes = RowsOf(scratch / "clean.db", "notes");
    ASSERT_EQ(notes.size(), 150u);
    for (const char* table : {"notes", "tags", "links"}) {
        std::string damaged = clean;
        ASSERT_NO_FATAL_FAILURE(Overwrite(damaged, testsupport::RootOf(clean, table)));
        std::ofstream(scratch / "damaged.db", std::ios::binary | std::ios::trunc) << damaged;
        const platform::Salvaged salvaged = platform::SalvageDatabase(scratch / "damaged.db", scratch / "new.db");
        ASSERT_TRUE(salvaged.written) << table;
        ASSERT_NE(salvaged.Table(table), nullptr);
        const platform::TableSalvaged& counts = *salvaged.Table(table);
        const std::vector<std::string> kept = RowsOf(scratch / "new.db", table);
        if (std::string(table) == "notes") {
            // A rowid table's interior page holds no row: every row is kept, and said so.
            EXPECT_EQ(kept, notes);
            EXPECT_EQ(counts.kept, notes.size());
            EXPECT_FALSE(counts.shortOfRows);
        } else {
            // A table without rowid keeps rows on its interior pages: those of the lost root alone
            // are lost, and it is said that some are.
            const std::vector<std::string> rows = RowsOf(scratch / "clean.db", table);
            EXPECT_EQ(kept.size(), rows.size() - testsupport::CellsOnRootOf(clean, table)) << table;
            std::vector<std::string> all = rows, some = kept;
            std::sort(all.begin(), all.end());
            std::sort(some.begin(), some.end());
            EXPECT_TRUE(std::includes(all.begin(), all.end(), some.begin(), some.end())) << table;
            EXPECT_EQ(counts.kept, kept.size());
            EXPECT_TRUE(counts.shortOfRows);
        }
        EXPECT_EQ(counts.unread, 0u) << table;
        // The other tables read whole.
        for (const platform::TableSalvaged& other : salvaged.tables)
            EXPECT_TRUE(other.table == table || !other.shortOfRows) << table << " " << other.table;
    }
}

// The words of a salvage name each kind of row lost in its caller's words, and say "all" only when
// nothing at all was lost.
TEST(DatabaseSalvage, TheWordsNameWhatWasLostByKind) {
    constexpr platform::RowWords kWords[] = {
        {"categories", "category", "categories"},
        {"props", "of their details", "of their details"},
        {"counters", "", ""},
    };
    const auto table = [](const char* name, std::size_t kept, std::size_t unread, bool shortOfRows) {
        platform::TableSalvaged counts{name};
        counts.kept = kept;
        counts.unread = unread;
        counts.shortOfRows = shortOfRows;
        return counts;
    };
    struct Case {
        std::vector<platform::TableSalvaged> tables;
        std::size_t changesLost;
        bool lastChanges;
        const char* said;
    };
    const Case cases[] = {
        {{table("items", 50, 0, false), table("props", 200, 0, false)}, 0, false,
         "all its 50 items were copied into a new one"},
        {{table("items", 48, 2, false), table("categories", 3, 12, false)}, 0, false,
         "48 items were copied into a new one; 2 items could not be read; 12 categories could not be read"},
        {{table("items", 50, 0, false), table("categories", 3, 1, false), table("props", 9, 0, true)}, 40, true,
         "50 items were copied into a new one; 1 category, some of their details and the last 40 changes could not "
         "be read"},
        {{table("items", 50, 0, false), table("other", 9, 0, true)}, 1, false,
         "50 items were copied into a new one; some of their details and 1 change could not be read"},
        {{table("items", 50, 0, false)}, 1, true, "50 items were copied into a new one; the last change could not be read"},
        // The counters are made anew: their loss is not the user's.
        {{table("items", 50, 0, false), table("counters", 0, 3, true)}, 0, false,
         "all its 50 items were copied into a new one"},
    };
    for (const Case& c : cases) {
        platform::Salvaged salvaged;
        salvaged.schemaRead = salvaged.written = true;
        salvaged.tables = c.tables;
        salvaged.changesLost = c.changesLost;
        salvaged.lastChangesLost = c.lastChanges;
        EXPECT_EQ(platform::SalvageSaid(platform::SalvageCounts(salvaged, {}, "items", kWords), "item"), c.said);
    }
}

// A salvage whose new file the program's next open would take as damaged again (the version of a
// garbled header copied with it) swapped it in all the same, and that open salvaged it again: a copy
// aside at every call. Such a file is never swapped in: the damaged file stays as it was, nothing is
// kept aside or left beside it, and why is said.
TEST(DatabaseSalvage, ANewFileTheNextOpenWouldFindDamagedIsNeverSwappedIn) {
    const Scratch scratch;
    const fs::path path = scratch / "notes.db";
    std::string image = MadeDatabase(path);
    Overwrite(image, testsupport::RootOf(image, "notes"));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << image;
    const platform::DamageSalvaged salvaged =
        platform::SalvageDamaged(path, "notes", "note", {}, {}, [](const fs::path&) { return false; });
    EXPECT_TRUE(salvaged.aside.empty());
    EXPECT_EQ(salvaged.trouble, static_cast<DWORD>(ERROR_BADDB));
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == image) << "left as it was";
    for (const auto& entry : fs::directory_iterator(path.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("notes.db."), std::string::npos) << entry.path();
}

}  // namespace
