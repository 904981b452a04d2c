// Every page of the device's databases proves itself when it is read: a checksum of the page kept in
// the bytes SQLite reserves at the end of each page (the header's byte 20 gives how many), written
// with every page and checked with every read by the file layer in sqlite_page_checks.cpp. The file
// stays a plain SQLite database: SQLite never reads the reserved bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

struct sqlite3;
struct sqlite3_vfs;

namespace platform {

// The reserved bytes of a checked page: its last eight, the checksum of the bytes before them.
inline constexpr std::size_t kPageCheckBytes = 8;

// The checksum of a page's bytes before its reserved ones.
std::uint64_t PageSum(std::span<const unsigned char> page);
// Writes the page's checksum into its reserved bytes.
void SealPage(std::span<unsigned char> page);
// Whether the page's reserved bytes hold its checksum.
bool PageSealed(std::span<const unsigned char> page);

// Whether a database header (its first 100 bytes or more) says its pages carry checksums.
bool HeaderKeepsPageChecks(std::span<const unsigned char> header);

// Whether the pages of a file whose header says they carry no checksums were written with them all
// the same: its first page is sealed once its header says so, or its second page is sealed. Its
// count of reserved bytes (the header's byte 20) was garbled, which would switch every check off in
// silence: such a file is damaged. `second` is empty for a file of one page.
bool PagesKeepChecks(std::span<const unsigned char> first, std::span<const unsigned char> second);

// A new database, before its first page is written: its pages are made with room for the checksum.
// An existing one is not changed.
void ReservePageChecks(sqlite3* db);

enum class PageChecks {
    Kept,         // its pages carry checksums (or it is no database of ours to convert: SQLite judges it)
    Unconverted,  // it could not be rewritten now (a log left by an unclean end, no room): later
    Damaged,      // SQLite found damage reading it, or its length is not a whole number of pages
    Unread,       // a read of it (or of its copy) failed, noted with its file (NoteFileTrouble): no verdict
};

// A database whose pages carry no checksums is rewritten once with them: a new file beside it from
// SQLite's copy of every page, checked as the next open reads it, then renamed over it. For a sole
// user, with no log left by an unclean end; the file under its name is whole at every instant.
// `ours` tells whether the database, open, is one its caller makes (by its version and tables): any
// other (another program's, a newer version's) is left as it is for the caller to judge.
PageChecks KeepPageChecks(const std::filesystem::path& database, bool (*ours)(sqlite3* db));

// The file layer that writes and checks the sums, made the default over `below`; called once, when
// `below` is made the default.
void RegisterPageChecks(sqlite3_vfs* below);
void UnregisterPageChecks();

}  // namespace platform
