// The pages of a database file's image, for tests that damage one page of a store and look at what
// is kept of it.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/page_checks.h"
#include "tests/support/file_bytes.h"

namespace testsupport {

// A file written whole with `bytes`; ReadAll (file_bytes.h) reads one back.
inline void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The first column of each row of `sql` (its one parameter `name`) over the database at `path`.
inline std::vector<std::int64_t> QueryDatabase(const std::filesystem::path& path, const char* sql,
                                               const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &q, nullptr);
    sqlite3_bind_text(q, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::int64_t> values;
    while (sqlite3_step(q) == SQLITE_ROW) values.push_back(sqlite3_column_int64(q, 0));
    sqlite3_finalize(q);
    sqlite3_close(db);
    return values;
}

// The same over a database image.
inline std::vector<std::int64_t> QueryImage(const std::string& image, const char* sql, const std::string& name) {
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("pages-" + std::to_string(::getpid()) + ".db");
    std::ofstream(scratch, std::ios::binary | std::ios::trunc) << image;
    const std::vector<std::int64_t> values = QueryDatabase(scratch, sql, name);
    std::filesystem::remove(scratch);
    return values;
}

// Which leaf is the middle one: by page number, or by the keys the leaves hold (their path from the
// root), where the leaf holds keys from the middle of the tree wherever the file placed it.
enum class LeafOrder { Page, Key };

// The middle leaf page (counted from 1) of the table or index of that name in a database image; 0
// when it has none.
inline std::size_t MiddleLeafOf(const std::string& image, const std::string& name, LeafOrder order = LeafOrder::Page) {
    const std::vector<std::int64_t> pages =
        QueryImage(image,
                   order == LeafOrder::Page
                       ? "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY pageno"
                       : "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY path",
                   name);
    return pages.empty() ? 0 : static_cast<std::size_t>(pages[pages.size() / 2]);
}

// The root page of the table or index of that name; 0 when there is none.
inline std::size_t RootOf(const std::string& image, const std::string& name) {
    const std::vector<std::int64_t> root =
        QueryImage(image, "SELECT rootpage FROM sqlite_schema WHERE name = ?1", name);
    return root.empty() ? 0 : static_cast<std::size_t>(root[0]);
}

// The cells its root page holds: in the tree of an index or of a table without rowid, each one a row.
inline std::size_t CellsOnRootOf(const std::string& image, const std::string& name) {
    const std::vector<std::int64_t> cells = QueryImage(image,
                                                       "SELECT ncell FROM dbstat WHERE name = ?1 AND pageno = "
                                                       "(SELECT rootpage FROM sqlite_schema WHERE name = ?1)",
                                                       name);
    return cells.empty() ? 0 : static_cast<std::size_t>(cells[0]);
}

// The page holding byte `at` of a database image sealed again with its checksum when the image's
// pages carry them: damage the checksum cannot see, as of a page a faulty writer wrote whole.
inline void SealPageAt(std::string& image, std::size_t at, std::size_t pageSize = 4096) {
    const std::size_t start = at / pageSize * pageSize;
    auto* bytes = reinterpret_cast<unsigned char*>(image.data());
    if (image.size() < start + pageSize || !platform::HeaderKeepsPageChecks({bytes, image.size()})) return;
    platform::SealPage({bytes + start, pageSize});
}

// The fields of each record on page `page` (counted from 1) of an index or of a table without rowid,
// each integer as its value and any other as 0. None of them may spill onto another page.
inline std::vector<std::vector<std::int64_t>> RecordsOnPage(const std::string& image, std::size_t page,
                                                            std::size_t pageSize = 4096) {
    const std::string_view bytes(image.data() + (page - 1) * pageSize, pageSize);
    const auto byte = [&](std::size_t at) { return std::size_t{static_cast<std::uint8_t>(bytes[at])}; };
    const auto varint = [&](std::size_t& at) {
        std::size_t value = 0;
        while (byte(at) >= 0x80) value = (value << 7) | (byte(at++) & 0x7F);
        return (value << 7) | byte(at++);
    };
    constexpr std::size_t kWidths[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    const bool leaf = byte(0) == 0x0A;
    const std::size_t pointers = leaf ? 8 : 12;
    std::vector<std::vector<std::int64_t>> records;
    for (std::size_t i = 0; i < (byte(3) << 8 | byte(4)); ++i) {
        std::size_t at = (byte(pointers + 2 * i) << 8 | byte(pointers + 2 * i + 1)) + (leaf ? 0 : 4);
        varint(at);  // the payload's size
        const std::size_t record = at;
        const std::size_t header = record + varint(at);
        std::size_t body = header;
        std::vector<std::int64_t>& fields = records.emplace_back();
        while (at < header) {
            const std::size_t type = varint(at);
            const std::size_t width = type >= 12 ? (type - 12) / 2 : kWidths[type];
            std::int64_t value = type == 9 ? 1 : 0;
            for (std::size_t b = 0; type >= 1 && type <= 6 && b < width; ++b)
                value = (value << 8) | static_cast<std::int64_t>(byte(body + b));
            fields.push_back(value);
            body += width;
        }
    }
    return records;
}

// Page `page` (counted from 1) of a database image made to hold half its cells: two bytes of its
// header, which SQLite reads as any other page (its checksum made again), while the cells past the count are hidden from every
// walk of its tree. False when the page holds too few cells to hide any.
inline bool HideHalfTheCells(std::string& image, std::size_t page, std::size_t pageSize = 4096) {
    const std::size_t at = (page - 1) * pageSize + 3;
    if (page == 0 || at + 2 > image.size()) return false;
    const std::size_t cells =
        (std::size_t{static_cast<unsigned char>(image[at])} << 8) | static_cast<unsigned char>(image[at + 1]);
    if (cells < 2) return false;
    image[at] = static_cast<char>((cells / 2) >> 8);
    image[at + 1] = static_cast<char>((cells / 2) & 0xFF);
    SealPageAt(image, at, pageSize);
    return true;
}

// A copy of the database `from` at `to` as it was made before its pages carried checksums (no bytes
// reserved at the end of its pages), in the log's mode, with every row and its version.
inline void CopyWithoutPageChecks(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(to.string() + suffix);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(to.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, ("PRAGMA journal_mode=WAL; ATTACH '" + from.string() + "' AS old").c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const auto gather = [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += std::string(values[0]) + ";";
        return 0;
    };
    std::string copy;
    // Tables first with their rows, then their indexes; SQLite's own tables are made by it.
    ASSERT_EQ(sqlite3_exec(db,
                           "SELECT sql FROM old.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'",
                           gather, &copy, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "SELECT 'INSERT INTO main.\"' || name || '\" SELECT * FROM old.\"' || name || '\"' FROM"
                           " old.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_stat%'"
                           " UNION ALL SELECT sql FROM old.sqlite_master WHERE type = 'index' AND sql IS NOT NULL",
                           gather, &copy, nullptr),
              SQLITE_OK);
    std::string version;
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA old.user_version", gather, &version, nullptr), SQLITE_OK);
    copy += "PRAGMA main.user_version = " + version;
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, copy.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    std::ifstream in(to, std::ios::binary);
    char header[21] = {};
    in.read(header, sizeof header);
    ASSERT_EQ(header[20], 0) << "the copy's pages have bytes reserved";
}

}  // namespace testsupport
