// SQLite's file layer with a checksum in the reserved bytes of every page of a database that keeps
// them (its header's byte 20): each page written to the database or its log is sealed on its way
// out, and each read back proves itself, else the read is damage (SQLITE_CORRUPT) and the damaged
// file is salvaged as any other. A file whose length is not a whole number of pages is cut: every
// page read of it is damage; so is every page of one whose pages carry sums under a header that lost
// their count. Files that keep no checksums are handed on untouched.
//
// The log's frames carry the page as it is written to the database, so a checkpoint copies a sealed
// page. SQLite sums each frame (its own chained checksum, checked when it reads the log after an
// unclean end) before the page reaches this layer: the frame's sums are made again from the sealed
// page and the frame before it, as SQLite would have made them.
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <vector>

#include "kernel/log_checksum.h"
#include "kernel/page_checks.h"
#include "kernel/sqlite_layer.h"

namespace platform {
namespace {

constexpr sqlite3_int64 kLogHeader = 32;
constexpr sqlite3_int64 kFrameHeader = 24;

enum class Role { Other, Database, Log };
// Garbled: its pages carry checksums but its header lost its count of them (byte 20): every page
// read of it is damage, as SQLite would read them with the wrong room at their end.
enum class Kind { Unknown, Plain, Checked, Garbled };

struct CheckedFile : LayeredFile {
    Role role = Role::Other;
    // A database's: what its header says, and whether its length is cut inside a page.
    Kind kind = Kind::Unknown;
    sqlite3_int64 pageSize = 0;
    bool cut = false;
    // Pages written before the header said whether they carry sums: sealed once it says so.
    std::vector<sqlite3_int64> unsealed;
    // A log's: the database it belongs to, and the frame whose header was written last.
    CheckedFile* database = nullptr;
    sqlite3_int64 frameAt = -1;
    unsigned char frameHead[8] = {};
    std::vector<unsigned char> sealed;  // the page last written, with its sum
};

CheckedFile* Checked(sqlite3_file* file) { return reinterpret_cast<CheckedFile*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Wrapped(file); }

bool PageSizeValid(sqlite3_int64 size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

std::uint32_t Big32(const unsigned char* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}
void PutBig32(unsigned char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

void LearnSize(CheckedFile& file) {
    sqlite3_int64 size = 0;
    if (file.kind == Kind::Checked && file.real->pMethods->xFileSize(file.real, &size) == SQLITE_OK)
        file.cut = size % file.pageSize != 0;
}

// The header of a database (at least its first 100 bytes) tells whether its pages carry sums; where it
// says they carry none, its first pages are looked at too. Not SQLITE_OK when a page could not be
// read, or one written before it read back or sealed: that failure is the call's.
int Learn(CheckedFile& file, const unsigned char* header) {
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return SQLITE_OK;
    sqlite3_int64 size = std::int64_t{header[16]} << 8 | header[17];
    if (size == 1) size = 65536;
    if (!PageSizeValid(size)) return SQLITE_OK;
    const Kind was = file.kind;
    file.pageSize = size;
    file.kind = HeaderKeepsPageChecks({header, 100}) ? Kind::Checked : Kind::Plain;
    if (was != Kind::Unknown) {
        if (was == Kind::Garbled && file.kind == Kind::Plain) file.kind = Kind::Garbled;
        return SQLITE_OK;
    }
    if (file.kind == Kind::Plain) {
        // Its first two pages tell whether it was written with checksums all the same.
        std::vector<unsigned char> pages(static_cast<std::size_t>(2 * size));
        const int rc = file.real->pMethods->xRead(file.real, pages.data(), static_cast<int>(2 * size), 0);
        if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
        sqlite3_int64 whole = 0;
        if (rc == SQLITE_OK) whole = 2;
        else if (file.real->pMethods->xFileSize(file.real, &whole) == SQLITE_OK) whole /= size;
        const std::span<const unsigned char> read(pages);
        const auto page = static_cast<std::size_t>(size);
        if (whole >= 1 && PagesKeepChecks(read.first(page), whole >= 2 ? read.subspan(page, page)
                                                                       : std::span<const unsigned char>{}))
            file.kind = Kind::Garbled;
    }
    LearnSize(file);
    // Pages SQLite wrote before the first one (a new file, a copy made in page order of its own).
    std::vector<sqlite3_int64> unsealed;
    unsealed.swap(file.unsealed);
    if (file.kind != Kind::Checked) return SQLITE_OK;
    std::vector<unsigned char> page(static_cast<std::size_t>(size));
    for (const sqlite3_int64 at : unsealed) {
        if (at == 0) continue;
        int rc = file.real->pMethods->xRead(file.real, page.data(), static_cast<int>(size), at);
        if (rc == SQLITE_IOERR_SHORT_READ) continue;  // cut off since by SQLite itself
        if (rc != SQLITE_OK) return rc;
        SealPage(page);
        if ((rc = file.real->pMethods->xWrite(file.real, page.data(), static_cast<int>(size), at)) != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

// The page with its sum, in the file's own buffer: SQLite's page is left as it gave it.
std::span<unsigned char> Sealed(CheckedFile& file, const void* buffer, int amount) {
    std::vector<unsigned char>& copy = file.sealed;
    copy.assign(static_cast<const unsigned char*>(buffer), static_cast<const unsigned char*>(buffer) + amount);
    SealPage(copy);
    return copy;
}

// The page size of a log's frames when the read or write of `amount` bytes at `offset` is a frame's
// page; 0 when it is not.
sqlite3_int64 FramePage(int amount, sqlite3_int64 offset) {
    const sqlite3_int64 size = amount;
    if (!PageSizeValid(size) || offset < kLogHeader + kFrameHeader) return 0;
    return (offset - kLogHeader) % (size + kFrameHeader) == kFrameHeader ? size : 0;
}

// Whether the log's frame pages carry sums: its database's header says so; a new database's first
// page, written to the log before the database has any, says it (`rc` any failure of that).
bool LogChecked(CheckedFile& log, const unsigned char* page, sqlite3_int64 size, int& rc) {
    CheckedFile* database = log.database;
    if (!database) return false;
    if (database->kind == Kind::Unknown && size >= 100) rc = Learn(*database, page);
    return rc == SQLITE_OK && database->kind == Kind::Checked && database->pageSize == size;
}

// The frame at `at` has its page sealed: its sums made again from the frame before it.
int Resum(CheckedFile& log, sqlite3_int64 at, const unsigned char* page, sqlite3_int64 size) {
    sqlite3_file* real = log.real;
    unsigned char magic[4], before[8];
    const sqlite3_int64 previous = at == kLogHeader ? 24 : at - (size + kFrameHeader) + 16;
    int rc = real->pMethods->xRead(real, magic, 4, 0);
    if (rc == SQLITE_OK) rc = real->pMethods->xRead(real, before, 8, previous);
    if (rc != SQLITE_OK) return rc;
    const bool bigEndian = (magic[3] & 1) != 0;
    LogSums sums = LogChecksum({Big32(before), Big32(before + 4)}, log.frameHead, 8, bigEndian);
    sums = LogChecksum(sums, page, static_cast<std::size_t>(size), bigEndian);
    unsigned char stored[8];
    PutBig32(stored, sums.s0);
    PutBig32(stored + 4, sums.s1);
    return real->pMethods->xWrite(real, stored, 8, at + 16);
}

int Close(sqlite3_file* file) {
    const int rc = Real(file)->pMethods ? Real(file)->pMethods->xClose(Real(file)) : SQLITE_OK;
    Checked(file)->~CheckedFile();
    file->pMethods = nullptr;
    return rc;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    CheckedFile& f = *Checked(file);
    int rc = f.real->pMethods->xRead(f.real, buffer, amount, offset);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    // A read the disk failed is handed on as it is: never taken for damage, never tried again here.
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
    if (f.role == Role::Log) {
        const sqlite3_int64 size = FramePage(amount, offset);
        if (rc != SQLITE_OK || size == 0 || !LogChecked(f, bytes, size, rc)) return rc;
        return PageSealed({bytes, static_cast<std::size_t>(amount)}) ? SQLITE_OK : SQLITE_CORRUPT;
    }
    if (f.role != Role::Database) return rc;
    if (offset == 0 && amount >= 100 && rc == SQLITE_OK && (rc = Learn(f, bytes)) != SQLITE_OK) return rc;
    if ((f.kind != Kind::Checked && f.kind != Kind::Garbled) || amount != f.pageSize || offset % f.pageSize != 0)
        return rc;
    if (f.cut || f.kind == Kind::Garbled) return SQLITE_CORRUPT;
    // Past the end of the file: SQLite takes the page as empty. Part of a page is a cut.
    if (rc == SQLITE_IOERR_SHORT_READ)
        return std::all_of(bytes, bytes + amount, [](unsigned char b) { return b == 0; }) ? rc : SQLITE_CORRUPT;
    return PageSealed({bytes, static_cast<std::size_t>(amount)}) ? SQLITE_OK : SQLITE_CORRUPT;
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    CheckedFile& f = *Checked(file);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    if (f.role == Role::Log) {
        if (amount == kFrameHeader && offset >= kLogHeader) {
            f.frameAt = offset;
            std::memcpy(f.frameHead, bytes, sizeof f.frameHead);
        }
        const sqlite3_int64 size = FramePage(amount, offset);
        int rc = SQLITE_OK;
        if (size == 0 || !LogChecked(f, bytes, size, rc))
            return rc != SQLITE_OK ? rc : f.real->pMethods->xWrite(f.real, buffer, amount, offset);
        const std::span<unsigned char> page = Sealed(f, buffer, amount);
        rc = f.real->pMethods->xWrite(f.real, page.data(), amount, offset);
        // A page written again in place has no header with it: SQLite sums those frames again
        // from the log itself before their change commits.
        if (rc == SQLITE_OK && f.frameAt == offset - kFrameHeader) rc = Resum(f, f.frameAt, page.data(), size);
        f.frameAt = -1;
        return rc;
    }
    if (f.role != Role::Database) return f.real->pMethods->xWrite(f.real, buffer, amount, offset);
    int rc = offset == 0 && amount >= 100 ? Learn(f, bytes) : SQLITE_OK;
    if (rc != SQLITE_OK) return rc;
    if (f.kind == Kind::Checked && amount == f.pageSize && offset % f.pageSize == 0) {
        const std::span<unsigned char> page = Sealed(f, buffer, amount);
        rc = f.real->pMethods->xWrite(f.real, page.data(), amount, offset);
    } else {
        if (f.kind == Kind::Unknown && PageSizeValid(amount) && offset % amount == 0) f.unsealed.push_back(offset);
        rc = f.real->pMethods->xWrite(f.real, buffer, amount, offset);
    }
    if (rc == SQLITE_OK && f.cut) LearnSize(f);
    return rc;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    const int rc = Real(file)->pMethods->xTruncate(Real(file), size);
    if (rc == SQLITE_OK && Checked(file)->role == Role::Database) LearnSize(*Checked(file));
    return rc;
}
int Sync(sqlite3_file* file, int flags) { return Real(file)->pMethods->xSync(Real(file), flags); }
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    const int rc = Real(file)->pMethods->xFileSize(Real(file), size);
    CheckedFile& f = *Checked(file);
    if (rc == SQLITE_OK && f.role == Role::Database && f.kind == Kind::Checked) f.cut = *size % f.pageSize != 0;
    return rc;
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}
// A mapped page would pass by its check: SQLite reads it instead when given none.
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    if (Checked(file)->role == Role::Database && Checked(file)->kind != Kind::Plain) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}

constexpr OwnCalls kOwn{Close, Read, Write, Truncate, Sync, FileSize, ShmMap, Fetch};
const sqlite3_io_methods kMethods = LayerMethods(3, kOwn);
const sqlite3_io_methods kOlder = LayerMethods(1, kOwn);

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = new (file) CheckedFile();
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->real->pMethods = nullptr;
    file->pMethods = nullptr;
    const int rc = Below(vfs)->xOpen(Below(vfs), name, f->real, flags, outFlags);
    if (!f->real->pMethods) {
        f->~CheckedFile();
        return rc;
    }
    file->pMethods = f->real->pMethods->iVersion >= 3 ? &kMethods : &kOlder;
    if (rc != SQLITE_OK) return rc;
    // A database's kind is learnt from SQLite's own first read of its header, which comes before any
    // read or write of its pages: no read of ours whose failure the call would not see.
    if (flags & SQLITE_OPEN_MAIN_DB) {
        f->role = Role::Database;
    } else if ((flags & SQLITE_OPEN_WAL) && name) {
        f->role = Role::Log;
        sqlite3_file* database = sqlite3_database_file_object(name);
        if (database && (database->pMethods == &kMethods || database->pMethods == &kOlder)) f->database = Checked(database);
    }
    return rc;
}

sqlite3_vfs g_vfs{};
bool g_registered = false;

}  // namespace

void RegisterPageChecks(sqlite3_vfs* below) {
    if (g_registered || !below || below->iVersion < 2) return;
    MakeLayer(g_vfs, below, "checked", static_cast<int>(sizeof(CheckedFile)), Open);
    g_registered = sqlite3_vfs_register(&g_vfs, 1) == SQLITE_OK;
}

void UnregisterPageChecks() {
    if (g_registered) sqlite3_vfs_unregister(&g_vfs);
    g_registered = false;
}

}  // namespace platform
