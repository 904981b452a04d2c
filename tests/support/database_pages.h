// The pages of a database file's image, for tests that damage one page of a store and look at what
// is kept of it.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

// The middle leaf page (counted from 1) of the table or index of that name in a database image; 0
// when it has none.
inline std::size_t MiddleLeafOf(const std::string& image, const std::string& name) {
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("pages-" + std::to_string(::getpid()) + ".db");
    std::ofstream(scratch, std::ios::binary | std::ios::trunc) << image;
    sqlite3* db = nullptr;
    sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY pageno", -1, &q,
                       nullptr);
    sqlite3_bind_text(q, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::size_t> pages;
    while (sqlite3_step(q) == SQLITE_ROW) pages.push_back(static_cast<std::size_t>(sqlite3_column_int64(q, 0)));
    sqlite3_finalize(q);
    sqlite3_close(db);
    std::filesystem::remove(scratch);
    return pages.empty() ? 0 : pages[pages.size() / 2];
}

}  // namespace testsupport
