// Copying what still reads of a damaged SQLite database (pim.vol, registry.db) into a new one: every
// row of every table, row by row, stepping over the pages that fail, with the indexes made anew.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/page_rows.h"

namespace platform {

struct TableSalvaged {
    std::string table;
    std::size_t kept = 0;    // rows copied
    std::size_t unread = 0;  // rows an index still names that could not be read
    std::size_t partial = 0;  // rows kept with only the columns an index holds: not read whole
    bool shortOfRows = false;  // a page failed with rows no index names: how many is not known
    // The first key of each row kept as a page that fails its checksum gave it, no other copy of
    // it found: its values may be garbled. `key` names that column (a rowid table's: its alias).
    std::vector<std::int64_t> unsure = {};
    std::string key = {};
    // A rowid table short of rows only where these spans of rowids, between the keys of the pages
    // above its lost ones, are not all held: other evidence of which rowids were rows may settle it.
    std::vector<RowidSpan> open = {};
    std::vector<std::int64_t> unreadRows = {};  // a rowid table's: the rowids counted in `unread`, in order
};

struct Salvaged {
    bool schemaRead = false;  // the damaged file's tables were found at all (or its pages, by `known`)
    bool written = false;     // the new file was made
    int hostError = 0;        // the host's error of a write that failed (no room, a failing disk)
    std::filesystem::path failed;  // the file of that write: empty for the new file, else the copy read from
    std::vector<TableSalvaged> tables;
    // The damaged file's pages carried checksums: a value read from a page that passes its own is
    // proven. Where they carried none, nothing proves a value.
    bool pagesChecked = false;
    std::size_t changesLost = 0;   // committed changes of its log of which a frame could not be read
    bool lastChangesLost = false;  // they were the log's last: no change after them was kept
    // The counts of a table; none when it was not found.
    const TableSalvaged* Table(std::string_view name) const;
};

// Makes `fresh` (anything there is replaced) from what still reads of `damaged` and its log: the
// tables and their user version, every row that reads (a row whose table page is lost is taken from
// an index that holds all its columns), and the indexes built anew. `damaged` and its log are read
// through a copy and never changed. `known` (when given) makes the tables its program makes: a file
// whose own schema is lost keeps the rows of its pages that fit them.
Salvaged SalvageDatabase(const std::filesystem::path& damaged, const std::filesystem::path& fresh,
                         std::string_view known = {});

// The log beside `database` holds a committed change past a frame that fails its checksum: SQLite
// stops reading the log there and drops every later change without a word.
bool LogDamaged(const std::filesystem::path& database);

}  // namespace platform
