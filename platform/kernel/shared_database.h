// A database file that several processes open at once (pim.vol, registry.db): which of them comes
// first, whether the last writer before it ended without closing, and keeping a damaged file aside
// with what still reads of it copied into a new one.
//
// Every process that uses the file holds a shared lock on run/<name>.users for as long as it keeps
// the file open. A process that can take that lock exclusively is the only user: it alone may run
// the full check after an unclean end, and move a damaged file away, since no other process has
// the file (or its write-ahead log) open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/file_common.h"
#include "platform/types.h"

struct sqlite3;

namespace platform {

struct Salvaged;

class DatabaseUsers {
public:
    DatabaseUsers() = default;
    // Joins the users of the database; alone() tells whether no other process had it open.
    static DatabaseUsers Join(const std::filesystem::path& database);

    bool Alone() const { return alone_; }
    // Lets other processes in once the opening is done.
    void Share();
    // Takes the lock alone again when no other process holds it now (false otherwise); for a user
    // about to close, as a failed try may have let the shared lock go.
    bool TryAlone();

private:
    UniqueFd fd_;
    bool alone_ = false;
};

// The reads of a database's files that fail from its making on (FailedReadsNoted): what a call read
// after one, and a verdict of damage, cannot be trusted, and nothing is set aside for it.
class ReadWatch {
public:
    ReadWatch() = default;
    explicit ReadWatch(const std::filesystem::path& database);
    bool Failed() const;

private:
    std::filesystem::path database_;
    std::uint64_t start_ = 0;
};

// The header of a SQLite file refuses writes to every version of SQLite here (its write version,
// byte 18, above 2): SQLite would answer every change as if the folder were read-only.
bool HeaderRefusesWrites(const std::filesystem::path& database);

// Makes a missing database file empty and readable by its owner alone; SQLite gives its log and
// index the same permissions. 0, or the host's error number when the file cannot be had.
int CreatePrivately(const std::filesystem::path& database);

// True when a log or journal of changes is left beside the database: its last writer did not close.
bool EndedUncleanly(const std::filesystem::path& database);

// The check of every page of an open database after an unclean end: SQLITE_OK when sound,
// SQLITE_CORRUPT when SQLite finds damage, else SQLite's code for why it could not look (busy, an
// I/O error). It also compares each index with its table and the keys of each page of a table
// without rowid: a garbled page whose every cell still reads passes a quicker check.
int CheckEveryPage(sqlite3* db);

// What the rows of a table are to its user, for the words of a salvage: "category", "categories".
// Empty words: the table's rows are made anew from the others, and their loss is not said.
struct RowWords {
    std::string_view table;
    std::string_view one;
    std::string_view many;
    // Rows kept without all their columns, "%" the count and noun: "the names of %".
    std::string_view partly = "%";
    // For a table no index names: how many of its rows the new file lacks where its other tables name
    // them (SQL over the new file), so that its loss is counted instead of said as "some".
    std::string_view lacking = {};
    // What the user keeps of the rows that lost those, said after the losses.
    std::string_view keeps = {};
    // Its rows are the counted rows' own, keyed first by their key: where it may hold a value wrong,
    // the counted row it belongs to is named.
    bool theirs = false;
    // An entry for the counted table itself says its keys are how its user knows its rows: those
    // that may be wrong are named by them (in hexadecimal).
    // For the counted table: the only keys its rows may have, as its program handed them out (SQL over
    // the new file giving each range's first and last key), read from the table `keysFrom`, which
    // must have been read whole. Where a page of it was lost, a key of its span outside them was no row.
    std::string_view keys = {};
    std::string_view keysFrom = {};
    // For the counted table: a table that holds a row of every counted row, keyed first by its key.
    // Read whole, a key of a lost page's span that the new file lacks and it does not name was no row;
    // one it names was a row lost.
    std::string_view everyRowIn = {};
    // The keys whose rows of this table its program made again from another copy before the new file
    // was swapped in (SQL over the new file): none of them is said to hold what may be wrong.
    std::string_view remade = {};
    // The counted rows' keys whose rows of this table in the new file hold a value its program never
    // keeps there (of another type, or beyond its range). Where the damaged file's pages carried no
    // checksums nothing proves a value, and such a one is said as what may be wrong.
    std::vector<std::int64_t> (*unproven)(const std::filesystem::path& made) = nullptr;
};

// The rows of a table besides the counted one that could not be read: `count` of them, and more
// than that (how many is not known) when `some`.
struct RowsLost {
    std::string one, many;
    std::size_t count = 0;
    bool some = false;
    std::string partly = "%";
    std::size_t partial = 0;  // rows kept that could not be read whole
    std::string keeps = {};  // what the user keeps of the rows that lost those
    std::size_t unsure = 0;  // rows kept as a damaged page gave them, that may be wrong
};

// What became of a damaged database: where it was kept, and how many rows of its counted table
// (the items, the values) were copied into the new file under its name and how many could not be read.
struct DamageSalvaged {
    std::filesystem::path aside;  // empty: nothing was done, and the damaged file is still under its name
    // Where it was kept and what was copied, as the program's next start is told it: "pim.vol was
    // found damaged and kept as ...; 48 items were copied into a new one."
    std::string notice = {};
    // Why nothing was done: ERROR_DISK_FULL, ERROR_READ_FAULT or ERROR_WRITE_FAULT (the file noted for
    // StorageProblem), ERROR_ACCESS_DENIED; ERROR_BADDB when this process tried that file before. A
    // read that failed on the way (ERROR_READ_FAULT) leaves the file as it was, unmarked.
    DWORD trouble = 0;
    bool counted = false;         // the table was found and read
    std::size_t kept = 0;
    std::size_t unread = 0;
    std::size_t partial = 0;      // rows kept that could not be read whole
    bool shortOfRows = false;     // rows of it that no index names were lost, how many is not known
    bool othersShort = false;     // rows of another table (the items' details) were lost
    std::vector<RowsLost> othersLost;  // those, per table, in the words the caller gave
    std::size_t changesLost = 0;       // committed changes in its log that could not be read whole
    bool lastChanges = false;          // they were the last ones: nothing after them was kept
    // The keys of the counted rows that were kept, or whose own rows of other tables were kept, as a
    // damaged page gave them, no other copy found: what they hold may be wrong.
    std::vector<std::int64_t> unsure = {};
    bool keysNamed = false;  // the words name those keys (in hexadecimal), as its program shows them
};

// The counts of `table` and the losses of the other tables of a salvage, each named in `words`; those
// `words` count in the new file `made` (when given) are counted there.
DamageSalvaged SalvageCounts(const Salvaged& salvaged, const std::filesystem::path& made, const char* table,
                             std::span<const RowWords> words);

// Makes a new database beside a damaged one from every row of every table that still reads (where
// nothing reads, an empty one of the tables `known` makes), keeps the
// damaged file (with its log) as <name>.damaged-<time>, and swaps the new one in; `table` names the
// rows counted, `words` what the others are, and `ready` (when given) finishes the new file before
// it is swapped in and checks it as the program's next open will: where that open would take it as
// damaged again (and copy it again), nothing is moved; `known` makes the tables its program makes,
// for a file whose own schema is lost.
// The program's next start is told (TakeKeptAsideNotices), with the counts in words. Where the new file cannot be
// made (no room, a failing disk) nothing is moved: `trouble` says why, the next start is told that, and
// the file is marked for a later sole user to salvage. A process salvages a file at most once.
DamageSalvaged SalvageDamaged(const std::filesystem::path& database, const char* table, const char* noun,
                              std::string_view known, std::span<const RowWords> words = {},
                              bool (*ready)(const std::filesystem::path& made) = nullptr);

// A salvage that a process ended in the middle of: finished when its new file was whole, else rolled
// back (the damaged file is where it was, marked to be salvaged again). For a sole user, before the
// database is opened; what was done in words ("" when nothing was left), also told to the next start.
std::string ResumeSalvage(const std::filesystem::path& database);

// The counts in words, `noun` singular: "48 items were copied into a new one; 2 could not be read",
// and what else was lost: "; 12 categories, some of their details and the last 40 changes could not be
// read". "all" only when nothing was lost.
std::string SalvageSaid(const DamageSalvaged& salvaged, const char* noun);

// SQLite found the database damaged while it was in use by others too: run/<name>.damaged tells the
// next sole user to set it aside, as after a failed check. A salvage removes the mark.
void MarkDamaged(const std::filesystem::path& database);
bool MarkedDamaged(const std::filesystem::path& database);

// The first of the database's files (itself, its log, its index) that cannot be read, noted for the
// error's words (NoteFileTrouble): ERROR_READ_FAULT, or 0 when all can be. The index, which SQLite
// reads through a mapping, is read whole, and so are the others when `whole`; else they are only
// opened.
DWORD UnreadableFile(const std::filesystem::path& database, bool whole);
// Where an I/O error met the database: reading or writing its pages, or making its shared index.
enum class IoStep { Read, Write, Index };
// The code for an I/O error met in the database (hostError EIO, or 0 when SQLite kept none): the file
// that cannot be read, else the file of that step as not read or written.
DWORD IoTrouble(const std::filesystem::path& database, IoStep step, int hostError);
// A read through a mapping of a file that fails (an I/O error of the disk) ends the process with its
// words and 1 instead of a crash; SQLite's files are whole after any end of a process. Once.
void GuardMappedReads();

}  // namespace platform
