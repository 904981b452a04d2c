// Salvaging a damaged SQLite database: its file and log are copied (the log's damaged frames left
// out, a lost file header written anew), then every table is read in key order into a new file. A
// read that fails is resumed past the failing pages by seeking ever further keys, so only the rows
// of pages that do not read are lost. The rows of pages whose tree lost a page above them are read
// from the file's pages themselves; a row an index still holds whole is taken from the index.
#include "kernel/database_salvage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <tuple>
#include <utility>

#include "kernel/file_common.h"
#include "kernel/log_checksum.h"
#include "kernel/page_checks.h"
#include "kernel/page_rows.h"
#include "kernel/sqlite_files.h"
#include "platform/device.h"

namespace platform {
namespace {

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
struct FreeValue {
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Stmt = std::unique_ptr<sqlite3_stmt, Finalize>;
using Value = std::unique_ptr<sqlite3_value, FreeValue>;

Stmt Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return Stmt(stmt);
}

std::string Quoted(const std::string& name) {
    std::string quoted = "\"";
    for (const char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string Text(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? text : "";
}

std::string Joined(const std::vector<std::string>& names, const char* each = "%") {
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty()) out += ", ";
        std::string item = each;
        item.replace(item.find('%'), 1, name);
        out += item;
    }
    return out;
}

// The file's bytes; a read the disk fails (EIO) is noted (NoteFileTrouble), and what came before it
// given.
std::string ReadBytes(const std::filesystem::path& path, std::size_t most = std::string::npos) {
    std::string bytes;
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) {
        if (errno == EIO) NoteFileTrouble(path, false, errno);
        return bytes;
    }
    char block[1 << 16];
    while (bytes.size() < most) {
        const ssize_t n = ::read(fd.Get(), block, std::min(sizeof block, most - bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EIO) NoteFileTrouble(path, false, errno);
        if (n <= 0) break;
        bytes.append(block, static_cast<std::size_t>(n));
    }
    return bytes;
}

// False with errno set to the host's error of the write, the sync or the close that failed.
bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    UniqueFd fd(OpenOwnFile(path, O_WRONLY | O_CREAT | O_TRUNC));
    if (!fd.Valid()) return false;
    int error = 0;
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = n < 0 ? errno : ENOSPC;
        else done += static_cast<std::size_t>(n);
    }
    if (error == 0 && ::fsync(fd.Get()) != 0) error = errno;
    if (!fd.Reset() && error == 0) error = errno;
    errno = error;
    return error == 0;
}

// The log ---------------------------------------------------------------------------------------

constexpr std::size_t kLogHeader = 32;
constexpr std::size_t kFrameHeader = 24;

std::uint32_t Big32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (std::uint32_t{u[0]} << 24) | (std::uint32_t{u[1]} << 16) | (std::uint32_t{u[2]} << 8) | u[3];
}

void PutBig32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

constexpr std::uint32_t kLogMagic = 0x377f0682u;  // its low bit: checksums read big end first
constexpr std::uint32_t kLogVersion = 3007000;

bool PageSizeValid(std::size_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

// The page size a database file's header gives; 0 when it gives none.
std::size_t PageSizeOf(std::string_view image) {
    if (image.size() < 100) return 0;
    std::size_t size =
        (std::size_t{static_cast<unsigned char>(image[16])} << 8) | static_cast<unsigned char>(image[17]);
    if (size == 1) size = 65536;
    return PageSizeValid(size) ? size : 0;
}

struct LogFrames {
    bool bigEndian = false;
    std::size_t pageSize = 0;
    std::string salt;  // of the log's frames; empty when no frame of it reads
    // Each frame whole: its salt is the log's and its checksum follows from the one before it.
    std::vector<bool> whole;
    // Each frame whose stored checksum alone is garbled: the next frame follows from the sums its
    // bytes give. SQLite stops at it all the same.
    std::vector<bool> recounted;
    std::vector<bool> commits;
    bool headerWhole = false;
};

LogSums StoredSums(const std::string& log, std::size_t at) {
    return {Big32(log.data() + at + 16), Big32(log.data() + at + 20)};
}

// Whether the frame at `at` carries `salt` and a page, and its checksum follows from `from`.
bool FrameFollows(const std::string& log, std::size_t at, LogSums from, bool bigEndian, std::size_t pageSize,
                  const std::string& salt) {
    const char* frame = log.data() + at;
    if (Big32(frame) == 0 || log.compare(at + 8, 8, salt) != 0) return false;
    return LogChecksum(LogChecksum(from, frame, 8, bigEndian), frame + kFrameHeader, pageSize, bigEndian) ==
           StoredSums(log, at);
}

// The frames of `log` read with one byte order, page size and salt. The first frame's checksum
// follows from `before` (the header's); when the header is lost, a first frame is trusted whose
// checksum the next frame's follows from.
LogFrames FramesAs(const std::string& log, bool bigEndian, std::size_t pageSize, std::string salt, LogSums before,
                   bool headerWhole) {
    LogFrames frames;
    frames.bigEndian = bigEndian;
    frames.pageSize = pageSize;
    frames.salt = std::move(salt);
    frames.headerWhole = headerWhole;
    const std::size_t frameSize = kFrameHeader + pageSize;
    LogSums from = before;
    for (std::size_t at = kLogHeader; at + frameSize <= log.size(); at += frameSize) {
        const char* frame = log.data() + at;
        const bool carried = Big32(frame) != 0 && log.compare(at + 8, 8, frames.salt) == 0;
        const LogSums counted = LogChecksum(LogChecksum(from, frame, 8, bigEndian), frame + kFrameHeader, pageSize, bigEndian);
        const bool followed = at + 2 * frameSize <= log.size();
        bool whole = carried && counted == StoredSums(log, at);
        if (!whole && at == kLogHeader && !headerWhole && followed)
            whole = carried && FrameFollows(log, at + frameSize, StoredSums(log, at), bigEndian, pageSize, frames.salt);
        // The sums cover the frame's first bytes and its page: when the next frame follows from the
        // sums these give, only the stored checksum was garbled, and the frame is kept.
        const bool recounted =
            !whole && carried && followed && FrameFollows(log, at + frameSize, counted, bigEndian, pageSize, frames.salt);
        from = recounted ? counted : StoredSums(log, at);
        frames.whole.push_back(whole || recounted);
        frames.recounted.push_back(recounted);
        frames.commits.push_back(Big32(log.data() + at + 4) != 0);
    }
    return frames;
}

// The frames of a log. A log whose header is damaged is read as its frames say: the byte order, page
// size (`pageSizeHint` first, the database's) and salt under which the most frames chain, each
// checksum following from the one before. None when it is not a log at all.
std::optional<LogFrames> ReadFrames(const std::string& log, std::size_t pageSizeHint) {
    if (log.size() < kLogHeader) return std::nullopt;
    const std::uint32_t magic = Big32(log.data());
    std::size_t pageSize = Big32(log.data() + 8);
    if (pageSize == 1) pageSize = 65536;
    const bool magicRead = (magic & ~1u) == kLogMagic;
    const bool bigEndian = (magic & 1u) != 0;
    const LogSums headerSums{Big32(log.data() + 24), Big32(log.data() + 28)};
    if (magicRead && PageSizeValid(pageSize) && LogChecksum({}, log.data(), 24, bigEndian) == headerSums)
        return FramesAs(log, bigEndian, pageSize, log.substr(16, 8), headerSums, true);
    std::vector<std::size_t> sizes;
    for (const std::size_t size : {PageSizeValid(pageSize) ? pageSize : 0, pageSizeHint, std::size_t{4096}})
        if (size != 0 && std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
    for (std::size_t size = 512; size <= 65536; size *= 2)
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
    std::optional<LogFrames> best;
    std::size_t bestWhole = 0;
    for (const std::size_t size : sizes) {
        for (const bool big : {bigEndian, !bigEndian}) {
            if (magicRead && big != bigEndian) continue;
            // The salt of the first two frames that chain.
            const std::size_t frameSize = kFrameHeader + size;
            std::string salt;
            for (std::size_t at = kLogHeader; salt.empty() && at + 2 * frameSize <= log.size(); at += frameSize) {
                const std::string candidate = log.substr(at + 8, 8);
                if (FrameFollows(log, at + frameSize, StoredSums(log, at), big, size, candidate)) salt = candidate;
            }
            if (salt.empty()) continue;
            LogFrames frames = FramesAs(log, big, size, salt, headerSums, false);
            const auto whole = static_cast<std::size_t>(std::count(frames.whole.begin(), frames.whole.end(), true));
            if (whole > bestWhole) {
                bestWhole = whole;
                best = std::move(frames);
            }
        }
    }
    if (best) return best;
    // Nothing chains: every frame is lost, counted as the header or the database says.
    const std::size_t size = PageSizeValid(pageSize) ? pageSize : pageSizeHint;
    if (size == 0) return std::nullopt;
    return FramesAs(log, bigEndian, size, std::string(), headerSums, false);
}

// The log with the garbled parts of a frame's header mended where the rest of it proves them:
// - its salt, where its checksum follows from the frame before it (an older log's frame would not);
// - its first words (its page, and for a commit the file's size in pages), where its page proves
//   itself by its own checksum and the next frame follows from its stored checksum: the sums run
//   back over the page from that checksum to the sums after those words, which the sums before
//   them and the words give.
// SQLite stops at such a frame all the same.
std::string WithFrameHeadsMended(std::string log, std::size_t pageSizeHint) {
    const std::optional<LogFrames> frames = ReadFrames(log, pageSizeHint);
    if (!frames || frames->salt.empty()) return log;
    const std::size_t size = frames->pageSize, frameSize = kFrameHeader + size;
    const std::vector<bool>& whole = frames->whole;
    // Each frame whose stored checksum the next one may follow from: whole and not recounted, or
    // its salt mended (so a run of frames whose salts alone are garbled is mended whole).
    std::vector<bool> proven(whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) proven[i] = whole[i] && !frames->recounted[i];
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const bool before = i == 0 ? frames->headerWhole : proven[i - 1];
        if (whole[i] || !before) continue;
        const std::size_t at = kLogHeader + i * frameSize;
        auto* frame = reinterpret_cast<unsigned char*>(log.data() + at);
        const LogSums from = i == 0 ? LogSums{Big32(log.data() + 24), Big32(log.data() + 28)} : StoredSums(log, at - frameSize);
        if (log.compare(at + 8, 8, frames->salt) != 0) {
            if (Big32(log.data() + at) != 0 && LogChecksum(LogChecksum(from, frame, 8, frames->bigEndian),
                                                           frame + kFrameHeader, size, frames->bigEndian) == StoredSums(log, at)) {
                log.replace(at + 8, 8, frames->salt);
                proven[i] = true;
            }
            continue;
        }
        if (i + 1 == whole.size() || !whole[i + 1] || frames->recounted[i + 1] ||
            !PageSealed({frame + kFrameHeader, size}))
            continue;
        const LogSums head = LogChecksumBefore(StoredSums(log, at), frame + kFrameHeader, size, frames->bigEndian);
        const std::uint32_t words[2] = {head.s0 - from.s0 - from.s1, head.s1 - from.s1 - head.s0};
        for (int w = 0; w < 2; ++w) {
            if (frames->bigEndian) PutBig32(log.data() + at + 4 * w, words[w]);
            else std::memcpy(frame + 4 * w, &words[w], 4);
        }
    }
    return log;
}

// The log without its damaged frames, under a header made anew and each checksum made anew, so that
// SQLite reads every change that is whole; none when it is not a log.
std::optional<std::string> RepairedLog(const std::string& log, std::size_t pageSizeHint) {
    const std::optional<LogFrames> frames = ReadFrames(log, pageSizeHint);
    if (!frames || frames->salt.empty()) return std::nullopt;
    std::string out(kLogHeader, '\0');
    PutBig32(out.data(), kLogMagic | (frames->bigEndian ? 1u : 0u));
    PutBig32(out.data() + 4, kLogVersion);
    PutBig32(out.data() + 8, static_cast<std::uint32_t>(frames->pageSize == 65536 ? 1 : frames->pageSize));
    out.replace(12, 4, log, 12, 4);
    out.replace(16, 8, frames->salt);
    LogSums sums = LogChecksum({}, out.data(), 24, frames->bigEndian);
    PutBig32(out.data() + 24, sums.s0);
    PutBig32(out.data() + 28, sums.s1);
    const std::size_t frameSize = kFrameHeader + frames->pageSize;
    for (std::size_t i = 0; i < frames->whole.size(); ++i) {
        if (!frames->whole[i]) continue;
        std::string frame = log.substr(kLogHeader + i * frameSize, frameSize);
        sums = LogChecksum(sums, frame.data(), 8, frames->bigEndian);
        sums = LogChecksum(sums, frame.data() + kFrameHeader, frames->pageSize, frames->bigEndian);
        PutBig32(frame.data() + 16, sums.s0);
        PutBig32(frame.data() + 20, sums.s1);
        out += frame;
    }
    return out;
}

// One past the last whole frame of the log that commits a change: SQLite reads the frames before it.
std::size_t Committed(const LogFrames& frames) {
    std::size_t committed = 0;
    for (std::size_t i = 0; i < frames.whole.size(); ++i)
        if (frames.whole[i] && frames.commits[i]) committed = i + 1;
    return committed;
}

// Whether a change that is read writes the page of frame `i` again after it: the page then holds
// what the frame wrote, as a page is written whole from what the change before left.
bool Rewritten(const std::string& log, const LogFrames& frames, std::size_t i) {
    const std::size_t frameSize = kFrameHeader + frames.pageSize;
    const std::uint32_t page = Big32(log.data() + kLogHeader + i * frameSize);
    const std::size_t committed = Committed(frames);
    for (std::size_t later = i + 1; later < committed; ++later)
        if (frames.whole[later] && Big32(log.data() + kLogHeader + later * frameSize) == page) return true;
    return false;
}

// The damaged frames of changes that are read whose pages no later change writes again: the file is
// read with each page as it was before the frame.
std::vector<std::size_t> StaleFrames(const std::string& log, const LogFrames& frames) {
    std::vector<std::size_t> stale;
    const std::size_t committed = Committed(frames);
    for (std::size_t i = 0; i < committed; ++i)
        if (!frames.whole[i] && !Rewritten(log, frames, i)) stale.push_back(i);
    return stale;
}

std::uint32_t FramePage(const std::string& log, const LogFrames& frames, std::size_t i) {
    return Big32(log.data() + kLogHeader + i * (kFrameHeader + frames.pageSize));
}

// The first frame of the change frame `i` belongs to: the one after the commit before it.
std::size_t ChangeStart(const LogFrames& frames, std::size_t i) {
    while (i > 0 && !frames.commits[i - 1]) --i;
    return i;
}

// The committed changes of a log of which a frame is lost, and whether they were its last (no whole
// frame after them). A damaged frame ends a change where it says it commits one; frames past the
// last whole one count only where they carry the log's salt or no page: others are of an older log.
// A damaged frame of a change that is read (one a later commit carries) loses nothing where `kept`
// says the new file holds all it wrote.
std::pair<std::size_t, bool> ChangesLost(const std::string& log, const LogFrames& frames,
                                         const std::vector<bool>& kept) {
    std::size_t lastWhole = 0;  // one past
    for (std::size_t i = 0; i < frames.whole.size(); ++i)
        if (frames.whole[i]) lastWhole = i + 1;
    const std::size_t frameSize = kFrameHeader + frames.pageSize;
    const std::size_t committed = Committed(frames);
    std::size_t lost = 0, last = 0;
    bool damaged = false;
    for (std::size_t i = 0; i < frames.whole.size(); ++i) {
        const std::size_t at = kLogHeader + i * frameSize;
        const bool tail = i >= lastWhole;
        if (!frames.whole[i]) {
            const bool older = log.compare(at + 8, 8, frames.salt) != 0 && Big32(log.data() + at) != 0;
            if (tail && !frames.salt.empty() && older) continue;
            damaged = damaged || !(Rewritten(log, frames, i) || (i < committed && i < kept.size() && kept[i]));
        }
        if (!frames.commits[i]) continue;
        if (damaged) ++(tail ? last : lost);
        damaged = false;
    }
    return {lost + last, last > 0 && lost == 0};
}

// The file as SQLite reads it with its log: each committed frame's page laid over it, and cut at
// the size the last commit gives.
std::string WithLog(std::string image, const std::string& log) {
    const std::size_t pageSize = PageSizeOf(image);
    const std::optional<LogFrames> frames = ReadFrames(log, pageSize);
    if (!frames || pageSize == 0 || pageSize != frames->pageSize) return image;
    const std::size_t committed = Committed(*frames);
    const std::size_t most = image.size() / pageSize + frames->whole.size();
    std::size_t pages = 0;
    for (std::size_t i = 0; i < committed; ++i) {
        const char* frame = log.data() + kLogHeader + i * (kFrameHeader + pageSize);
        const std::size_t page = Big32(frame);
        if (!frames->whole[i] || page == 0 || page > most) continue;
        if (image.size() < page * pageSize) image.resize(page * pageSize);
        image.replace((page - 1) * pageSize, pageSize, frame + kFrameHeader, pageSize);
        if (frames->commits[i]) pages = Big32(frame + 4);
    }
    if (pages != 0 && pages * pageSize < image.size()) image.resize(pages * pageSize);
    return image;
}

// The file header ------------------------------------------------------------------------------

// A database header for a file whose own is lost: the page size guessed, everything else as a
// new file has it (the free list and user version forgotten).
std::string MadeHeader(std::size_t pageSize, std::size_t fileSize, bool logged) {
    std::string header(100, '\0');
    std::memcpy(header.data(), "SQLite format 3", 16);
    header[16] = static_cast<char>((pageSize == 65536 ? 1 : pageSize) >> 8);
    header[17] = static_cast<char>((pageSize == 65536 ? 1 : pageSize) & 0xFF);
    header[18] = header[19] = logged ? 2 : 1;
    header[21] = 64;
    header[22] = 32;
    header[23] = 32;
    PutBig32(header.data() + 24, 1);
    PutBig32(header.data() + 28, static_cast<std::uint32_t>(fileSize / pageSize));
    PutBig32(header.data() + 40, 1);
    PutBig32(header.data() + 44, 4);
    PutBig32(header.data() + 56, 1);  // UTF-8
    PutBig32(header.data() + 92, 1);
    PutBig32(header.data() + 96, SQLITE_VERSION_NUMBER);
    return header;
}

// The source ------------------------------------------------------------------------------------

struct SchemaRow {
    std::string type, name, table, sql;
    std::int64_t root = 0;
};

std::vector<SchemaRow> ReadSchema(sqlite3* db, bool& read) {
    std::vector<SchemaRow> rows;
    read = false;
    const Stmt q = Prepare(db, "SELECT type, name, tbl_name, sql, rootpage FROM sqlite_schema");
    if (!q) return rows;
    int rc;
    while ((rc = sqlite3_step(q.get())) == SQLITE_ROW)
        rows.push_back({Text(q.get(), 0), Text(q.get(), 1), Text(q.get(), 2), Text(q.get(), 3),
                        sqlite3_column_int64(q.get(), 4)});
    read = !rows.empty() || rc == SQLITE_DONE;
    return rows;
}

// How many of the tables of `schema` give their first row.
std::size_t TablesReading(sqlite3* db, const std::vector<SchemaRow>& schema) {
    std::size_t reading = 0;
    for (const SchemaRow& row : schema) {
        if (row.type != "table") continue;
        const Stmt q = Prepare(db, "SELECT * FROM " + Quoted(row.name) + " LIMIT 1");
        if (q) {
            const int rc = sqlite3_step(q.get());
            reading += rc == SQLITE_ROW || rc == SQLITE_DONE;
        }
    }
    return reading;
}

Db OpenSource(const std::filesystem::path& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) return nullptr;
    // The copy is thrown away: nothing of it is ever written back.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(raw, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
    return db;
}

// A header that lost its count of the bytes its pages reserve for their checksums (byte 20) takes it
// back from the pages, which are then read with the room they were written with.
void RestorePageCheckCount(std::string& image) {
    const std::size_t size = PageSizeOf(image);
    if (size == 0 || image.size() < size || static_cast<unsigned char>(image[20]) == kPageCheckBytes) return;
    const std::span<const unsigned char> pages(reinterpret_cast<const unsigned char*>(image.data()), image.size());
    if (PagesKeepChecks(pages.first(size), image.size() >= 2 * size ? pages.subspan(size, size)
                                                                      : std::span<const unsigned char>{}))
        image[20] = static_cast<char>(kPageCheckBytes);
}

// The page sizes a file whose header is lost is read with, the likeliest first.
constexpr std::size_t kPageSizes[] = {4096, 1024, 2048, 8192, 16384, 32768, 65536, 512};

// The first page sealed again when the file's other pages carry sums at `size` (and the header is
// made to say so): its header and the list of tables on it are read as they are, as any other of a
// damaged file's first page was before pages carried sums. False when it is not sealed.
bool SealFirstPage(std::string& bytes, std::size_t size) {
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    if (size == 0 || bytes.size() < 2 * size || PageSealed({data, size})) return false;
    bool sealed = false;
    for (std::size_t at = size; !sealed && at + size <= bytes.size() && at <= 16 * size; at += size)
        sealed = PageSealed({data + at, size});
    if (!sealed) return false;
    data[20] = static_cast<unsigned char>(kPageCheckBytes);
    SealPage({data, size});
    return true;
}

// Opens the copy of the damaged file; when its header is lost, writes one for each page size that
// may be its own and keeps the one under which the most tables read.
Db OpenCopy(const std::filesystem::path& copy, std::size_t logPageSize, bool logged, std::vector<SchemaRow>& schema,
            bool& schemaRead) {
    Db db = OpenSource(copy);
    if (db) schema = ReadSchema(db.get(), schemaRead);
    if (schemaRead) return db;
    db.reset();
    std::string bytes = ReadBytes(copy);
    if (bytes.size() < 512) return nullptr;
    if (SealFirstPage(bytes, PageSizeOf(bytes))) {
        if (!WriteBytes(copy, bytes)) return nullptr;
        db = OpenSource(copy);
        if (db) schema = ReadSchema(db.get(), schemaRead);
        if (schemaRead) return db;
        db.reset();
    }
    std::vector<std::size_t> sizes(std::begin(kPageSizes), std::end(kPageSizes));
    if (logPageSize) sizes.insert(sizes.begin(), logPageSize);
    std::size_t best = 0, bestReading = 0;
    for (const std::size_t size : sizes) {
        bytes.replace(0, 100, MadeHeader(size, bytes.size(), logged));
        SealFirstPage(bytes, size);
        if (!WriteBytes(copy, bytes)) return nullptr;
        Db tried = OpenSource(copy);
        bool read = false;
        const std::vector<SchemaRow> found = tried ? ReadSchema(tried.get(), read) : std::vector<SchemaRow>{};
        if (!read || found.empty()) continue;
        const std::size_t reading = TablesReading(tried.get(), found) + 1;
        if (reading > bestReading) {
            best = size;
            bestReading = reading;
        }
    }
    if (best == 0) return nullptr;
    bytes.replace(0, 100, MadeHeader(best, bytes.size(), logged));
    SealFirstPage(bytes, best);
    if (!WriteBytes(copy, bytes)) return nullptr;
    db = OpenSource(copy);
    if (db) schema = ReadSchema(db.get(), schemaRead);
    return schemaRead ? std::move(db) : nullptr;
}

// A table ----------------------------------------------------------------------------------------

struct Column {
    std::string name;
    bool rowidAlias = false;
    std::string type;  // as declared
    bool required = false;  // NOT NULL without a default
};

struct TableShape {
    std::vector<Column> columns;
    std::vector<std::string> keys;  // rowid, or the primary key's columns in its order
    bool rowid = true;
};

TableShape ShapeOf(sqlite3* db, const std::string& table) {
    TableShape shape;
    std::map<int, std::string> pk;
    std::string pkType;
    if (const Stmt q = Prepare(db, "PRAGMA table_info(" + Quoted(table) + ")")) {
        while (sqlite3_step(q.get()) == SQLITE_ROW) {
            const bool required = sqlite3_column_int(q.get(), 3) != 0 && sqlite3_column_type(q.get(), 4) == SQLITE_NULL;
            shape.columns.push_back({Text(q.get(), 1), false, Text(q.get(), 2), required});
            if (const int at = sqlite3_column_int(q.get(), 5); at > 0) {
                pk[at] = Text(q.get(), 1);
                pkType = Text(q.get(), 2);
            }
        }
    }
    shape.rowid = Prepare(db, "SELECT rowid FROM " + Quoted(table) + " LIMIT 0") != nullptr;
    if (shape.rowid) {
        shape.keys = {"rowid"};
        if (pk.size() == 1 && sqlite3_stricmp(pkType.c_str(), "INTEGER") == 0)
            for (Column& column : shape.columns) column.rowidAlias = column.name == pk.begin()->second;
    } else {
        for (const auto& [at, name] : pk) shape.keys.push_back(Quoted(name));
    }
    return shape;
}

// The column affinity a declared type gives, by SQLite's rules.
Affinity AffinityOf(std::string type) {
    for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (type.find("INT") != std::string::npos) return Affinity::Integer;
    if (type.find("CHAR") != std::string::npos || type.find("CLOB") != std::string::npos ||
        type.find("TEXT") != std::string::npos)
        return Affinity::Text;
    if (type.empty() || type.find("BLOB") != std::string::npos) return Affinity::Blob;
    if (type.find("REAL") != std::string::npos || type.find("FLOA") != std::string::npos ||
        type.find("DOUB") != std::string::npos)
        return Affinity::Real;
    return Affinity::Numeric;
}

// The columns an insert names: the rowid first (a rowid table), then each column but its alias.
std::vector<std::string> Inserted(const TableShape& shape) {
    std::vector<std::string> names;
    if (shape.rowid) names.push_back("rowid");
    for (const Column& column : shape.columns)
        if (!column.rowidAlias) names.push_back(Quoted(column.name));
    return names;
}

// The columns of a stored record in order: a rowid table's as declared (its rowid's alias held as
// none), a table without rowid's key first.
std::vector<std::string> RecordOrder(const TableShape& shape) {
    std::vector<std::string> order;
    for (const Column& column : shape.columns) order.push_back(column.rowidAlias ? "" : Quoted(column.name));
    if (!shape.rowid) {
        std::vector<std::string> rest;
        for (const std::string& name : order)
            if (std::find(shape.keys.begin(), shape.keys.end(), name) == shape.keys.end()) rest.push_back(name);
        order = shape.keys;
        order.insert(order.end(), rest.begin(), rest.end());
    }
    return order;
}

std::string InsertSql(const std::string& table, const std::vector<std::string>& columns) {
    std::string marks;
    for (std::size_t i = 0; i < columns.size(); ++i) marks += i ? ",?" : "?";
    return "INSERT INTO " + Quoted(table) + "(" + Joined(columns) + ") VALUES(" + marks + ")";
}

bool Integer(const Value& value) { return value && sqlite3_value_type(value.get()) == SQLITE_INTEGER; }

void Bind(sqlite3_stmt* stmt, int at, const StoredValue& value, int encoding) {
    switch (value.kind) {
    case StoredValue::Kind::Null: sqlite3_bind_null(stmt, at); break;
    case StoredValue::Kind::Integer: sqlite3_bind_int64(stmt, at, value.integer); break;
    case StoredValue::Kind::Real: sqlite3_bind_double(stmt, at, value.real); break;
    case StoredValue::Kind::Text:
        sqlite3_bind_text64(stmt, at, value.bytes.data(), value.bytes.size(), SQLITE_TRANSIENT,
                            encoding == 2 ? SQLITE_UTF16LE : encoding == 3 ? SQLITE_UTF16BE : SQLITE_UTF8);
        break;
    case StoredValue::Kind::Blob:
        sqlite3_bind_blob64(stmt, at, value.bytes.data(), value.bytes.size(), SQLITE_TRANSIENT);
        break;
    }
}

// The fields of an index's records in the order that sorts them (`keyOnly`: those of its key alone,
// as a table without rowid is ordered by its primary key).
std::vector<KeyField> FieldsOf(sqlite3* db, const std::string& index, bool keyOnly) {
    std::vector<KeyField> fields;
    if (const Stmt q = Prepare(db, "PRAGMA index_xinfo(" + Quoted(index) + ")"))
        while (sqlite3_step(q.get()) == SQLITE_ROW)
            if (!keyOnly || sqlite3_column_int(q.get(), 5) != 0)
                fields.push_back({sqlite3_column_int(q.get(), 3) != 0,
                                  sqlite3_stricmp(Text(q.get(), 4).c_str(), "BINARY") == 0});
    return fields;
}

// Whether a value SQLite read is the stored one.
bool Holds(sqlite3_value* value, const StoredValue& stored, int encoding) {
    const int type = sqlite3_value_type(value);
    switch (stored.kind) {
    case StoredValue::Kind::Null: return type == SQLITE_NULL;
    case StoredValue::Kind::Integer:
        if (type == SQLITE_INTEGER) return sqlite3_value_int64(value) == stored.integer;
        // A whole real is stored as an integer.
        return type == SQLITE_FLOAT && sqlite3_value_double(value) == static_cast<double>(stored.integer);
    case StoredValue::Kind::Real: return type == SQLITE_FLOAT && sqlite3_value_double(value) == stored.real;
    case StoredValue::Kind::Text: {
        if (type != SQLITE_TEXT) return false;
        const void* text = encoding == 2   ? sqlite3_value_text16le(value)
                           : encoding == 3 ? sqlite3_value_text16be(value)
                                           : static_cast<const void*>(sqlite3_value_text(value));
        const int bytes = encoding == 2 || encoding == 3 ? sqlite3_value_bytes16(value) : sqlite3_value_bytes(value);
        return text && static_cast<std::size_t>(bytes) == stored.bytes.size() &&
               std::memcmp(text, stored.bytes.data(), stored.bytes.size()) == 0;
    }
    case StoredValue::Kind::Blob: {
        if (type != SQLITE_BLOB) return false;
        const void* blob = sqlite3_value_blob(value);
        const auto bytes = static_cast<std::size_t>(sqlite3_value_bytes(value));
        return bytes == stored.bytes.size() && (bytes == 0 || std::memcmp(blob, stored.bytes.data(), bytes) == 0);
    }
    }
    return false;
}

// Whether `db` holds each of `rows` of `table` as they are stored (a rowid table's found by rowid,
// another's by its key).
bool HoldsRows(sqlite3* db, const std::string& table, const TableShape& shape, const std::vector<StoredRow>& rows,
               int encoding) {
    const std::vector<std::string> order = RecordOrder(shape);
    std::vector<std::string> selected;
    for (const std::string& name : order) selected.push_back(name.empty() ? "NULL" : name);
    const std::size_t keys = shape.rowid ? 0 : shape.keys.size();
    std::string marks;
    for (std::size_t i = 0; i < keys; ++i) marks += i ? ",?" : "?";
    const std::string where = shape.rowid ? "rowid = ?" : "(" + Joined(shape.keys) + ") = (" + marks + ")";
    const Stmt q = Prepare(db, "SELECT " + Joined(selected) + " FROM " + Quoted(table) + " WHERE " + where);
    if (!q || shape.keys.empty()) return false;
    for (const StoredRow& row : rows) {
        if (row.values.size() < keys || row.values.size() > order.size()) return false;
        sqlite3_reset(q.get());
        if (shape.rowid) sqlite3_bind_int64(q.get(), 1, row.rowid);
        for (std::size_t i = 0; i < keys; ++i) Bind(q.get(), static_cast<int>(i + 1), row.values[i], encoding);
        if (sqlite3_step(q.get()) != SQLITE_ROW) return false;
        for (std::size_t i = 0; i < row.values.size(); ++i)
            if (!order[i].empty() && !Holds(sqlite3_column_value(q.get(), static_cast<int>(i)), row.values[i], encoding))
                return false;
    }
    return true;
}

// Whether two values SQLite read are the same value of the same kind.
bool SameValue(sqlite3_value* a, sqlite3_value* b) {
    const int type = sqlite3_value_type(a);
    if (type != sqlite3_value_type(b)) return false;
    switch (type) {
    case SQLITE_NULL: return true;
    case SQLITE_INTEGER: return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    case SQLITE_FLOAT: return sqlite3_value_double(a) == sqlite3_value_double(b);
    default: {
        const void* x = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(a)) : sqlite3_value_blob(a);
        const void* y = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(b)) : sqlite3_value_blob(b);
        const int n = sqlite3_value_bytes(a);
        return n == sqlite3_value_bytes(b) && (n == 0 || std::memcmp(x, y, static_cast<std::size_t>(n)) == 0);
    }
    }
}

// Whether the new file `to` holds row `rowid` of `table` as an index of the damaged file `from` that
// holds every column of it gives it (none of whose pages is read as it was before a lost frame).
bool HeldWhole(sqlite3* from, sqlite3* to, const SchemaRow& table, const std::vector<SchemaRow>& schema,
               std::int64_t rowid, const std::set<std::int64_t>& stale) {
    std::vector<std::string> columns;
    if (const Stmt q = Prepare(from, "SELECT name FROM pragma_table_info(" + Quoted(table.name) + ") WHERE pk = 0"))
        while (sqlite3_step(q.get()) == SQLITE_ROW) columns.push_back(Text(q.get(), 0));
    for (const SchemaRow& index : schema) {
        if (index.type != "index" || index.table != table.name || stale.contains(index.root)) continue;
        std::set<std::string> held;
        if (const Stmt q = Prepare(from, "SELECT name FROM pragma_index_info(" + Quoted(index.name) + ")"))
            while (sqlite3_step(q.get()) == SQLITE_ROW) held.insert(Text(q.get(), 0));
        if (!std::all_of(columns.begin(), columns.end(), [&](const std::string& c) { return held.contains(c); }))
            continue;
        std::vector<std::string> quoted;
        for (const std::string& column : columns) quoted.push_back(Quoted(column));
        const std::string select = "SELECT " + (quoted.empty() ? std::string("1") : Joined(quoted)) + " FROM " +
                                   Quoted(table.name);
        const Stmt given = Prepare(from, select + " INDEXED BY " + Quoted(index.name) + " WHERE rowid = ?1");
        const Stmt kept = Prepare(to, select + " WHERE rowid = ?1");
        if (!given || !kept) continue;
        sqlite3_bind_int64(given.get(), 1, rowid);
        sqlite3_bind_int64(kept.get(), 1, rowid);
        if (sqlite3_step(given.get()) != SQLITE_ROW || sqlite3_step(kept.get()) != SQLITE_ROW) continue;
        bool same = true;
        for (int c = 0; same && c < static_cast<int>(columns.size()); ++c)
            same = SameValue(sqlite3_column_value(given.get(), c), sqlite3_column_value(kept.get(), c));
        if (same) return true;
    }
    return false;
}

// Whether row `rowid` of `table` was no row: the new file `to` lacks it, and an index of the damaged
// file `from` (none of whose pages is read as it was before a lost frame) reads without naming it,
// as no other index names it.
bool NoRow(sqlite3* from, sqlite3* to, const SchemaRow& table, const std::vector<SchemaRow>& schema,
           std::int64_t rowid, const std::set<std::int64_t>& stale) {
    const auto gives = [&](sqlite3* db, const std::string& sql) {
        const Stmt q = Prepare(db, sql);
        if (!q) return SQLITE_ERROR;
        sqlite3_bind_int64(q.get(), 1, rowid);
        return sqlite3_step(q.get());
    };
    if (gives(to, "SELECT 1 FROM " + Quoted(table.name) + " WHERE rowid = ?1") != SQLITE_DONE) return false;
    bool unnamed = false;
    for (const SchemaRow& index : schema) {
        if (index.type != "index" || index.table != table.name) continue;
        const int rc = gives(from, "SELECT 1 FROM " + Quoted(table.name) + " INDEXED BY " + Quoted(index.name) +
                                       " WHERE rowid = ?1");
        if (rc == SQLITE_ROW) return false;
        unnamed = unnamed || (rc == SQLITE_DONE && !stale.contains(index.root));
    }
    return unnamed;
}

// Whether all that frame `i` of the log wrote, which is damaged, is in the new file `to` all the
// same: a page of an index (the indexes are made anew from their tables, and one read with a page as
// it was before never speaks against a row), an interior page of a rowid table (it holds no rows), or
// a page each of whose rows the new file holds as it is, or as an index holds it whole (the list of
// tables: as the damaged file `from` reads). `image` is the file as read without the frame, `roots`
// its trees' roots, `stale` those read with a page as it was before. Never for a page whose tree is
// not known.
bool FrameKept(const std::string& log, const LogFrames& frames, std::size_t i, const std::string& image,
               const std::vector<std::uint32_t>& roots, const std::vector<SchemaRow>& schema,
               const std::set<std::int64_t>& stale, sqlite3* from, sqlite3* to) {
    const std::size_t size = frames.pageSize;
    const std::size_t at = kLogHeader + i * (kFrameHeader + size);
    const std::uint32_t page = Big32(log.data() + at);
    if (page == 0 || PageSizeOf(image) != size) return false;
    const PagePlace place = TreeOfPage(image, roots, page);
    const std::uint32_t root = place.root;
    const SchemaRow* owner = nullptr;  // the table of that root, else its index
    for (const SchemaRow& row : schema)
        if (row.root == root && (!owner || row.type == "table")) owner = &row;
    if (root == 0 || (root != 1 && !owner)) return false;
    if (owner && owner->type == "index") return true;
    sqlite3* db = root == 1 ? from : to;
    const std::string table = root == 1 ? "sqlite_schema" : owner->name;
    const TableShape shape = ShapeOf(db, table);
    const char* written = log.data() + at + kFrameHeader;
    if (shape.rowid && written[page == 1 ? 100 : 0] == 0x05) return true;
    std::string with = image;
    if (with.size() < page * size) with.resize(page * size);
    with.replace((page - 1) * size, size, written, size);
    const std::optional<PageRead> read =
        RowsOfPage(with, page, {page, shape.rowid, false, shape.columns.size()}, place.span);
    if (!read) return false;
    const std::uint32_t encoding = Big32(image.data() + 56);
    // A row the page held before the frame that the frame's page, read whole, no longer holds was
    // deleted by its change (a row it moved to another page lies outside the keys the page above now
    // gives it). Where the new file holds it, the table's indexes could not tell (LeaveOutDeleted),
    // and the change is lost. A table without an index is not judged so, as a table without rowid is
    // not: its rows belong to others', which the change deleted with them.
    const bool indexed = std::any_of(schema.begin(), schema.end(), [&](const SchemaRow& row) {
        return row.type == "index" && owner && row.table == owner->name;
    });
    if (root != 1 && shape.rowid && indexed && read->garbled.empty()) {
        const std::optional<PageRead> before = RowsOfPage(image, page, {page, true, false, shape.columns.size()}, place.span);
        const Stmt held = Prepare(to, "SELECT 1 FROM " + Quoted(table) + " WHERE rowid = ?");
        for (const StoredRow& row : before ? before->rows : std::vector<StoredRow>{}) {
            if (!held ||
                std::any_of(read->rows.begin(), read->rows.end(), [&](const StoredRow& r) { return r.rowid == row.rowid; }))
                continue;
            sqlite3_reset(held.get());
            sqlite3_bind_int64(held.get(), 1, row.rowid);
            if (sqlite3_step(held.get()) == SQLITE_ROW) return false;
        }
    }
    // The frame's page is garbled: a row that reads otherwise than the new file holds it is kept
    // where an index holds it whole as the new file does.
    for (const StoredRow& row : read->rows)
        if (!HoldsRows(db, table, shape, {row}, encoding >= 1 && encoding <= 3 ? static_cast<int>(encoding) : 1) &&
            (root == 1 || !shape.rowid || !HeldWhole(from, to, *owner, schema, row.rowid, stale)))
            return false;
    // A garbled cell held one of the rows between the sound cells either side of it: each of those
    // an index holds whole is kept.
    constexpr std::int64_t kMostBetween = 512;
    for (const RowidSpan& span : read->garbled) {
        if (root == 1 || !span.lower || !span.upper || *span.upper <= *span.lower ||
            static_cast<std::uint64_t>(*span.upper) - static_cast<std::uint64_t>(*span.lower) > kMostBetween)
            return false;
        for (std::int64_t rowid = *span.lower + 1; rowid < *span.upper; ++rowid)
            if (!HeldWhole(from, to, *owner, schema, rowid, stale) && !NoRow(from, to, *owner, schema, rowid, stale))
                return false;
    }
    return true;
}

// A page the file is read with as it was before a damaged frame of the log wrote it, and the file as
// it was before that frame's change.
struct StalePage {
    std::uint32_t page = 0;
    std::shared_ptr<const std::string> before;
};

// The rows of the damaged file's pages whose trees lost a page or do not read whole, read once.
class LostPages {
public:
    // `rootsLost`: the schema is not the file's own but its program's, and no root of it is known.
    LostPages(sqlite3* from, const std::vector<SchemaRow>& schema, std::filesystem::path copy, std::string log,
              bool rootsLost)
        : from_(from), schema_(schema), copy_(std::move(copy)), log_(std::move(log)), rootsLost_(rootsLost) {}

    // Of the tree whose root is `root`: none when it lost no page.
    // Of the tree whose root is `root`: none when it lost no page, unless SQLite failed to read it
    // (`readFailed`): then the rows of every page it reaches, where SQLite may have stopped early.
    const TreeRows* Of(std::int64_t root, bool readFailed) {
        if (!read_) Read();
        if (root <= 0 || root > std::numeric_limits<std::uint32_t>::max()) return nullptr;
        const auto found = rows_.trees.find(static_cast<std::uint32_t>(root));
        if (found != rows_.trees.end()) return &found->second;
        const auto tree = std::find_if(trees_.begin(), trees_.end(),
                                       [&](const PageTree& t) { return t.root == static_cast<std::uint32_t>(root); });
        if (!readFailed || tree == trees_.end()) return nullptr;
        std::optional<TreeRows> read = Reached(*tree);
        if (!read) return nullptr;
        return &rows_.trees.emplace(tree->root, std::move(*read)).first->second;
    }
    int Encoding() const { return rows_.encoding; }
    const std::vector<SchemaRow>& Schema() const { return schema_; }
    const std::set<std::int64_t>& StaleRoots() const { return stale_; }
    // The pages read as they were before a damaged frame of the log wrote them, by the root of their tree.
    void SetStale(std::map<std::int64_t, std::vector<StalePage>> pages) {
        stalePages_ = std::move(pages);
        stale_.clear();
        for (const auto& [root, pages] : stalePages_) stale_.insert(root);
    }
    bool Stale(std::int64_t root) const { return stale_.contains(root); }
    // The rowids a rowid table's rows of those pages have: as the file held them before the change
    // where that is known, else as the pages give them.
    std::set<std::int64_t> StaleRowids(std::int64_t root) {
        if (!read_) Read();
        const auto found = staleRowids_.find(root);
        return found != staleRowids_.end() ? found->second : std::set<std::int64_t>{};
    }
    // The rows SQLite reads from the tree's pages that stand as they were before a lost frame, whose
    // own rows are known from before the change: they may lie beyond the keys their page holds now,
    // old copies of rows another page holds as the change left them, and are never copied as read.
    const std::vector<StoredRow>& Passed(std::int64_t root) {
        if (!read_) Read();
        static const std::vector<StoredRow> none;
        const auto found = passed_.find(root);
        return found != passed_.end() ? found->second : none;
    }
    bool RootsLost() const { return rootsLost_; }
    TreeRoots Roots() const { return rootsLost_ ? TreeRoots::Lost : TreeRoots::Known; }
    // Whether the file's pages carry checksums: an index entry read from one proves itself.
    bool Checked() {
        if (!read_) Read();
        return image_.size() >= 100 &&
               HeaderKeepsPageChecks({reinterpret_cast<const unsigned char*>(image_.data()), image_.size()});
    }
    // Whether a page of the file was found to hold rows of a table.
    bool Found() {
        if (!read_) Read();
        return std::any_of(rows_.trees.begin(), rows_.trees.end(), [&](const auto& tree) {
            return tables_.contains(tree.first) && !tree.second.lost.empty();
        });
    }

private:
    void Read() {
        read_ = true;
        std::vector<PageTree> trees{{1, true, false, 5}};  // the schema's own table
        for (const SchemaRow& row : schema_) {
            if (row.root <= 0 || row.root > std::numeric_limits<std::uint32_t>::max()) continue;
            const auto root = static_cast<std::uint32_t>(row.root);
            if (row.type == "table") {
                const TableShape shape = ShapeOf(from_, row.name);
                PageTree tree{root, shape.rowid, false, shape.columns.size()};
                // The kinds each stored value may be, in the order a record holds them: a table
                // without rowid's key first.
                std::vector<const Column*> stored;
                for (const std::string& key : shape.rowid ? std::vector<std::string>{} : shape.keys)
                    for (const Column& column : shape.columns)
                        if (Quoted(column.name) == key) stored.push_back(&column);
                for (const Column& column : shape.columns)
                    if (std::find(stored.begin(), stored.end(), &column) == stored.end()) stored.push_back(&column);
                for (const Column* column : stored) tree.affinities.push_back(AffinityOf(column->type));
                if (!shape.rowid)
                    if (const Stmt pk = Prepare(from_, "SELECT name FROM pragma_index_list(" + Quoted(row.name) +
                                                           ") WHERE origin = 'pk'");
                        pk && sqlite3_step(pk.get()) == SQLITE_ROW)
                        tree.keys = FieldsOf(from_, Text(pk.get(), 0), true);
                trees.push_back(std::move(tree));
            } else if (row.type == "index") {
                std::vector<KeyField> fields = FieldsOf(from_, row.name, false);
                const std::size_t columns = fields.size();
                std::uint32_t table = 0;
                for (const SchemaRow& of : schema_)
                    if (of.type == "table" && of.name == row.table && of.root > 0 &&
                        of.root <= std::numeric_limits<std::uint32_t>::max())
                        table = static_cast<std::uint32_t>(of.root);
                trees.push_back({root, false, true, columns, {}, false, std::move(fields), table});
            }
        }
        for (const PageTree& tree : trees)
            if (!tree.index && tree.root != 1) tables_.insert(tree.root);
        const std::string file = ReadBytes(copy_);
        image_ = WithLog(file, log_);
        const std::map<std::uint32_t, std::vector<StoredRow>> before = FromBeforeTheChanges(trees);
        rows_ = ReadLostRows(image_, trees, Roots());
        // The rows of the pages lost with a frame, as they were before its change, are the tree's
        // rows of those pages: taken where the new file lacks them.
        for (const auto& [root, rows] : before) {
            auto entry = rows_.trees.find(root);
            if (entry == rows_.trees.end()) {
                const auto tree = std::find_if(trees.begin(), trees.end(), [root = root](const PageTree& t) { return t.root == root; });
                std::optional<TreeRows> reached = Reached(*tree);
                if (!reached) {
                    passed_.erase(root);  // read as they are, then
                    continue;
                }
                entry = rows_.trees.emplace(root, std::move(*reached)).first;
            }
            entry->second.held += rows.size();
            entry->second.lost.insert(entry->second.lost.end(), rows.begin(), rows.end());
        }
        // A file whose schema is lost may have lost its header (or its page size) with it: it is
        // read with the page size under which its pages hold the most rows, its own when as many.
        if (rootsLost_ && file.size() >= 512) {
            const auto rowsIn = [](const PageRows& rows) {
                std::size_t n = 0;
                for (const auto& [root, tree] : rows.trees) n += tree.lost.size();
                return n;
            };
            for (const std::size_t size : kPageSizes) {
                std::string made = file;
                made.replace(0, 100, MadeHeader(size, made.size(), !log_.empty()));
                std::string image = WithLog(std::move(made), log_);
                PageRows rows = ReadLostRows(image, trees, Roots());
                if (rowsIn(rows) <= rowsIn(rows_)) continue;
                image_ = std::move(image);
                rows_ = std::move(rows);
            }
        }
        trees_ = std::move(trees);
    }

    // The rows of every page a tree reaches, read as they are.
    std::optional<TreeRows> Reached(const PageTree& tree) const {
        PageTree reached = tree;
        reached.reached = true;
        PageRows rows = ReadLostRows(image_, {reached}, Roots());
        const auto read = rows.trees.find(reached.root);
        if (read == rows.trees.end()) return std::nullopt;
        return std::move(read->second);
    }

    // A table's leaf that stands as it was before a lost frame holds, after the change, the keys the
    // pages above it give it now; the rows of those keys before the change were on that page or on
    // others the change wrote (a change that splits or evens out pages moves rows between them). Where
    // the file as it was before the change reads whole, those rows are the page's, and the page is
    // read as an empty leaf: its old cells, of other keys, are neither garbled rows nor copied.
    // The rows by the root of their tree; the image is changed.
    std::map<std::uint32_t, std::vector<StoredRow>> FromBeforeTheChanges(const std::vector<PageTree>& trees) {
        std::map<std::uint32_t, std::vector<StoredRow>> found;
        std::vector<std::uint32_t> stalePages;
        for (const auto& [root, pages] : stalePages_)
            for (const StalePage& stale : pages) stalePages.push_back(stale.page);
        const std::size_t size = PageSizeOf(image_);
        for (const auto& [root, pages] : stalePages_) {
            const auto tree = std::find_if(trees.begin(), trees.end(),
                                           [root = root](const PageTree& t) { return t.root == static_cast<std::uint32_t>(root); });
            if (tree == trees.end() || tree->index || tree->root == 1) continue;
            std::set<std::int64_t> rowids;
            for (const StalePage& stale : pages) {
                const std::optional<PageRead> asRead = RowsOfPage(image_, stale.page, *tree);
                const std::size_t at = (std::size_t{stale.page} - 1) * size;
                // An interior page's keys would be needed to read the pages below it.
                const bool interior = at < image_.size() && (image_[at] == 0x05 || image_[at] == 0x02);
                const std::optional<std::vector<StoredRow>> rows =
                    interior || stale.page == 1 || size == 0
                        ? std::nullopt
                        : RowsBeforeChange(image_, *stale.before, *tree, stale.page, stalePages);
                if (!rows) {
                    for (const StoredRow& row : asRead ? asRead->rows : std::vector<StoredRow>{}) rowids.insert(row.rowid);
                    continue;
                }
                for (const StoredRow& row : *rows) rowids.insert(row.rowid);
                if (asRead) passed_[root].insert(passed_[root].end(), asRead->rows.begin(), asRead->rows.end());
                auto& kept = found[static_cast<std::uint32_t>(root)];
                kept.insert(kept.end(), rows->begin(), rows->end());
                EmptyLeaf(stale.page, tree->rowidTable);
            }
            if (tree->rowidTable) staleRowids_[root] = std::move(rowids);
        }
        return found;
    }

    // Page `page` of the image made a leaf that holds nothing, sealed again where pages carry checksums.
    void EmptyLeaf(std::uint32_t page, bool rowidTable) {
        const std::size_t size = PageSizeOf(image_);
        const std::size_t at = (std::size_t{page} - 1) * size;
        if (image_.size() < at + size) image_.resize(at + size);
        const std::size_t usable = size - static_cast<unsigned char>(image_[20]);
        std::fill_n(image_.begin() + static_cast<std::ptrdiff_t>(at), size, '\0');
        image_[at] = rowidTable ? '\x0D' : '\x0A';
        image_[at + 5] = static_cast<char>((usable >> 8) & 0xFF);
        image_[at + 6] = static_cast<char>(usable & 0xFF);
        auto* bytes = reinterpret_cast<unsigned char*>(image_.data());
        if (HeaderKeepsPageChecks({bytes, image_.size()})) SealPage({bytes + at, size});
    }

    sqlite3* from_;
    const std::vector<SchemaRow>& schema_;
    std::filesystem::path copy_;
    std::string log_;
    bool rootsLost_;
    std::set<std::uint32_t> tables_;  // the roots of the tables' trees
    std::set<std::int64_t> stale_;
    std::map<std::int64_t, std::vector<StalePage>> stalePages_;
    std::map<std::int64_t, std::set<std::int64_t>> staleRowids_;
    std::map<std::int64_t, std::vector<StoredRow>> passed_;
    bool read_ = false;
    std::string image_;
    std::vector<PageTree> trees_;
    PageRows rows_;
};

// Reads a table in key order into the new file, resuming past every page that fails.
class TableCopy {
public:
    TableCopy(sqlite3* from, sqlite3* to, const SchemaRow& table, LostPages& pages)
        : from_(from), row_(table), table_(table.name), root_(table.root), pages_(pages), shape_(ShapeOf(from, table_)) {
        columns_ = Inserted(shape_);
        insert_ = Prepare(to, InsertSql(table_, columns_));
    }

    TableSalvaged Run() {
        TableSalvaged result{table_};
        if (!insert_ || shape_.keys.empty()) return result;
        garbled_ = pages_.Of(root_, false);
        std::vector<Value> bound;  // the scan reads from these keys on (none: from the first row)
        std::vector<Value> last;   // the key of the last row read, or the last place resumed at
        std::size_t misses = 0;    // reads in a row that failed before any row
        // A tree whose keys are out of order may lead a read back to where one began: a few reads a
        // page of the file is more than a file whose keys are in order needs.
        std::int64_t reads = 64;
        if (const Stmt pages = Prepare(from_, "PRAGMA page_count"); pages && sqlite3_step(pages.get()) == SQLITE_ROW)
            reads += 4 * sqlite3_column_int64(pages.get(), 0);
        for (; reads > 0; --reads) {
            sqlite3_stmt* scan = Scan(bound.size());
            if (!scan) break;
            sqlite3_reset(scan);
            for (std::size_t i = 0; i < bound.size(); ++i)
                sqlite3_bind_value(scan, static_cast<int>(i + 1), bound[i].get());
            int rc;
            bool read = false;
            while ((rc = sqlite3_step(scan)) == SQLITE_ROW) {
                Copy(scan, result);
                read = true;
                last.clear();
                for (std::size_t i = 0; i < shape_.keys.size(); ++i)
                    last.emplace_back(sqlite3_value_dup(sqlite3_column_value(scan, static_cast<int>(i))));
            }
            sqlite3_reset(scan);
            if (rc == SQLITE_DONE) break;
            result.shortOfRows = true;
            // A row whose key reads but whose columns do not is passed over: the next read begins
            // past it, not one key further each time.
            if (read) {
                misses = 0;
            } else if (std::vector<Value> first = FirstKey(bound); !first.empty()) {
                last = std::move(first);
            } else {
                ++misses;
            }
            if (!ResumePoint(last, bound, misses)) break;
            last.clear();
            for (const Value& key : bound) last.emplace_back(sqlite3_value_dup(key.get()));
        }
        // A damaged page may also end a read early without a word: the file's pages are read anyway.
        FromPages(result, result.shortOfRows);
        // Every row is in each index: one read whole names every row the table lost.
        if (shape_.rowid && FromIndexes(result)) result.shortOfRows = false;
        if (shape_.rowid) Recount(result);
        if (shape_.rowid) PassOverHeldSpans(result);
        Unsure(result);
        return result;
    }

private:
    // The scan that reads in key order from its first `bound` keys on.
    sqlite3_stmt* Scan(std::size_t bound) {
        auto& scan = scans_[bound];
        if (!scan) {
            std::string sql = "SELECT " + Joined(shape_.keys) + ", " + Joined(columns_) + " FROM " + Quoted(table_);
            if (bound > 0) sql += " WHERE " + Where(bound);
            scan = Prepare(from_, sql + " ORDER BY " + Joined(shape_.keys));
        }
        return scan.get();
    }

    std::string Where(std::size_t bound, const char* compared = " >= ") const {
        const std::vector<std::string> keys(shape_.keys.begin(), shape_.keys.begin() + static_cast<long>(bound));
        std::string marks;
        for (std::size_t i = 0; i < bound; ++i) marks += i ? ",?" : "?";
        return bound == 1 ? keys[0] + compared + "?" : "(" + Joined(keys) + ")" + compared + "(" + marks + ")";
    }

    // The rows of the table's pages that its tree no longer reaches, each not copied already; those
    // the table will not take are unread. Every row is then known when no page that held rows was lost.
    void FromPages(TableSalvaged& result, bool readFailed) {
        // A table whose root is not known is read from its pages alone: whatever SQLite gave.
        readFailed = readFailed || pages_.RootsLost();
        const TreeRows* tree = pages_.Of(root_, readFailed);
        read_ = tree;
        if (!tree) {
            result.shortOfRows = result.shortOfRows || pages_.RootsLost();
            return;
        }
        sqlite3* to = sqlite3_db_handle(insert_.get());
        const std::vector<std::string> order = RecordOrder(shape_);
        const std::size_t keys = shape_.rowid ? 0 : shape_.keys.size();
        const Stmt present = Prepare(
            to, "SELECT 1 FROM " + Quoted(table_) + " WHERE " + (shape_.rowid ? "rowid = ?" : Where(keys, " = ")));
        std::map<std::size_t, Stmt> inserts;  // by the number of values a record holds
        for (const StoredRow& row : tree->garbled)
            if (shape_.rowid) named_.insert(row.rowid);
        for (const StoredRow& row : tree->lost) {
            if (shape_.rowid) named_.insert(row.rowid);
            const std::size_t n = row.values.size();
            if (!present || n > order.size() || n < std::max<std::size_t>(keys, 1)) {
                ++result.unread;
                continue;
            }
            sqlite3_reset(present.get());
            if (shape_.rowid) sqlite3_bind_int64(present.get(), 1, row.rowid);
            for (std::size_t i = 0; i < keys; ++i)
                Bind(present.get(), static_cast<int>(i + 1), row.values[i], pages_.Encoding());
            if (sqlite3_step(present.get()) == SQLITE_ROW) {
                // Copied as SQLite read it from a page that fails its checks, where nothing proves it.
                if (row.unsure && !pages_.Checked() && HoldsRows(to, table_, shape_, {row}, pages_.Encoding()))
                    NoteUnsure(row);
                continue;
            }
            Stmt& insert = inserts[n];
            if (!insert) {
                std::vector<std::string> names;
                if (shape_.rowid) names.push_back("rowid");
                for (std::size_t i = 0; i < n; ++i)
                    if (!order[i].empty()) names.push_back(order[i]);
                insert = Prepare(to, InsertSql(table_, names));
            }
            if (!insert) {
                ++result.unread;
                continue;
            }
            sqlite3_reset(insert.get());
            int at = 1;
            if (shape_.rowid) sqlite3_bind_int64(insert.get(), at++, row.rowid);
            for (std::size_t i = 0; i < n; ++i)
                if (!order[i].empty()) Bind(insert.get(), at++, row.values[i], pages_.Encoding());
            if (sqlite3_step(insert.get()) == SQLITE_DONE) {
                ++result.kept;
                if (row.unsure) NoteUnsure(row);
            } else {
                ++result.unread;
            }
        }
        // A read that ended without failing lost rows only where the pages hold more than it kept,
        // or where a page held garbled rows.
        const bool fewer = result.kept + result.unread < tree->held;
        fewer_ = fewer;
        result.shortOfRows = (readFailed ? !(tree->whole || tree->reachedWhole) || fewer : fewer) || !tree->garbled.empty();

    }

    // Whether a row the scan gives is one of the garbled rows its pages hold: SQLite gives those as
    // any other, and one may stand where the sound row of its key is read later.
    bool Garbled(sqlite3_stmt* scan) {
        const std::vector<StoredRow>& passed = pages_.Passed(root_);
        if ((!garbled_ || garbled_->garbled.empty()) && passed.empty()) return false;
        if (recordColumns_.empty()) {
            for (const std::string& name : RecordOrder(shape_)) {
                const auto at = std::find(columns_.begin(), columns_.end(), name);
                recordColumns_.push_back(name.empty() || at == columns_.end()
                                             ? -1
                                             : static_cast<int>(shape_.keys.size() + (at - columns_.begin())));
            }
        }
        // The values a record lacks read as none (a column added later gives its default instead:
        // such a row is then not taken for the garbled one).
        const StoredValue none;
        const auto same = [&](const StoredRow& row) {
            if (shape_.rowid && sqlite3_column_int64(scan, 0) != row.rowid) return false;
            bool same = !row.values.empty() && row.values.size() <= recordColumns_.size();
            for (std::size_t i = 0; same && i < recordColumns_.size(); ++i)
                same = recordColumns_[i] < 0 || Holds(sqlite3_column_value(scan, recordColumns_[i]),
                                                      i < row.values.size() ? row.values[i] : none, pages_.Encoding());
            return same;
        };
        return (garbled_ && std::any_of(garbled_->garbled.begin(), garbled_->garbled.end(), same)) ||
               std::any_of(passed.begin(), passed.end(), same);
    }

    void Copy(sqlite3_stmt* scan, TableSalvaged& result) {
        if (shape_.rowid) named_.insert(sqlite3_column_int64(scan, 0));
        if (Garbled(scan)) return;
        const int first = static_cast<int>(shape_.keys.size());
        for (int i = 0; i < static_cast<int>(columns_.size()); ++i)
            sqlite3_bind_value(insert_.get(), i + 1, sqlite3_column_value(scan, first + i));
        const int rc = sqlite3_step(insert_.get());
        const int why = sqlite3_extended_errcode(sqlite3_db_handle(insert_.get()));
        sqlite3_reset(insert_.get());
        // A row read again, on a way back through keys out of order, was copied already; any other
        // the table will not take was read, but is not a row of it.
        const bool again = why == SQLITE_CONSTRAINT_PRIMARYKEY || why == SQLITE_CONSTRAINT_ROWID;
        if (rc == SQLITE_DONE) ++result.kept;
        else if (!again) ++result.unread;
    }

    // A row kept as a page that fails its checksum gave it: named by its first key, where that is a number.
    void NoteUnsure(const StoredRow& row) {
        if (shape_.rowid) unsure_.insert(row.rowid);
        else if (!row.values.empty() && row.values[0].kind == StoredValue::Kind::Integer) unsure_.insert(row.values[0].integer);
    }

    // The rows kept as a damaged page gave them of which no other copy was found: one an index that
    // holds every column of it holds as it was kept (after the indexes mended it) is sound.
    void Unsure(TableSalvaged& result) {
        const Column* alias = nullptr;
        for (const Column& column : shape_.columns)
            if (column.rowidAlias || (!shape_.rowid && !shape_.keys.empty() && Quoted(column.name) == shape_.keys[0]))
                alias = &column;
        result.key = alias ? alias->name : "rowid";
        sqlite3* to = sqlite3_db_handle(insert_.get());
        const Stmt kept = shape_.rowid ? Prepare(to, "SELECT 1 FROM " + Quoted(table_) + " WHERE rowid = ?") : nullptr;
        for (const std::int64_t key : unsure_) {
            if (kept) {
                sqlite3_reset(kept.get());
                sqlite3_bind_int64(kept.get(), 1, key);
                if (sqlite3_step(kept.get()) != SQLITE_ROW) continue;  // dropped: counted as not read
                if (HeldWhole(from_, to, row_, pages_.Schema(), key, pages_.StaleRoots())) continue;
            }
            result.unsure.push_back(key);
        }
    }

    // The key of the first row from the keys `bound` on, read without its columns; none when that
    // fails too.
    std::vector<Value> FirstKey(const std::vector<Value>& bound) {
        std::vector<Value> keys;
        std::string sql = "SELECT " + Joined(shape_.keys) + " FROM " + Quoted(table_);
        if (!bound.empty()) sql += " WHERE " + Where(bound.size());
        const Stmt first = Prepare(from_, sql + " ORDER BY " + Joined(shape_.keys) + " LIMIT 1");
        if (!first) return keys;
        for (std::size_t i = 0; i < bound.size(); ++i)
            sqlite3_bind_value(first.get(), static_cast<int>(i + 1), bound[i].get());
        if (sqlite3_step(first.get()) != SQLITE_ROW) return keys;
        for (std::size_t i = 0; i < shape_.keys.size(); ++i)
            keys.emplace_back(sqlite3_value_dup(sqlite3_column_value(first.get(), static_cast<int>(i))));
        return keys;
    }

    // Whether a read that seeks the keys (`prefix`, x) gives a row or the end without failing.
    bool Reads(const std::vector<Value>& prefix, std::int64_t x) {
        const std::size_t bound = prefix.size() + 1;
        auto& probe = probes_[bound];
        if (!probe)
            probe = Prepare(from_, "SELECT 1 FROM " + Quoted(table_) + " WHERE " + Where(bound) + " ORDER BY " +
                                       Joined(shape_.keys) + " LIMIT 1");
        if (!probe) return false;
        sqlite3_reset(probe.get());
        for (std::size_t i = 0; i < prefix.size(); ++i)
            sqlite3_bind_value(probe.get(), static_cast<int>(i + 1), prefix[i].get());
        sqlite3_bind_int64(probe.get(), static_cast<int>(bound), x);
        const int rc = sqlite3_step(probe.get());
        sqlite3_reset(probe.get());
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }

    // Past the failing pages after the key `last`: the least key from which a read succeeds, the
    // last key column searched first, then each before it (the rest of its value given up). After
    // `misses` reads that failed at once, the search begins ever further on: a probe may read where
    // the rows do not, and each try must not creep one key on.
    bool ResumePoint(const std::vector<Value>& last, std::vector<Value>& bound, std::size_t misses) {
        constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
        const std::size_t deepest = std::max<std::size_t>(last.size(), 1);
        for (std::size_t level = deepest; level >= 1; --level) {
            std::int64_t from = std::numeric_limits<std::int64_t>::min();
            if (!last.empty()) {
                if (!Integer(last[level - 1])) continue;
                from = sqlite3_value_int64(last[level - 1].get());
            }
            if (level == deepest && misses > 0) {
                const std::int64_t gap = misses >= 62 ? kMost : (std::int64_t{1} << misses) - 1;
                from = from > kMost - gap ? kMost : from + gap;
            }
            std::vector<Value> prefix;
            for (std::size_t i = 0; i + 1 < level; ++i) prefix.emplace_back(sqlite3_value_dup(last[i].get()));
            // Doubling steps find a key that reads; halving then finds the least one.
            std::int64_t failing = from;
            std::optional<std::int64_t> reading;
            for (std::int64_t step = 1; failing < kMost; step = step > kMost / 2 ? kMost : step * 2) {
                const std::int64_t x = failing > kMost - step ? kMost : failing + step;
                if (Reads(prefix, x)) {
                    reading = x;
                    break;
                }
                failing = x;
            }
            if (!reading) continue;
            while (*reading - failing > 1) {
                const std::int64_t mid = failing + (*reading - failing) / 2;
                if (Reads(prefix, mid)) reading = mid;
                else failing = mid;
            }
            bound = std::move(prefix);
            sqlite3_value* key = nullptr;
            if (const Stmt literal = Prepare(from_, "SELECT " + std::to_string(*reading));
                literal && sqlite3_step(literal.get()) == SQLITE_ROW)
                key = sqlite3_value_dup(sqlite3_column_value(literal.get(), 0));
            if (!key) return false;
            bound.emplace_back(key);
            return true;
        }
        return false;
    }

    // Rows whose table page is lost but whose index entries read: taken with the columns the
    // indexes hold (the others as the table's defaults); rows a table will not take so are unread.
    // True when an index was read whole.
    bool FromIndexes(TableSalvaged& result) {
        bool whole = false;
        std::set<std::int64_t> kept;
        if (const Stmt q = Prepare(sqlite3_db_handle(insert_.get()), "SELECT rowid FROM " + Quoted(table_)))
            while (sqlite3_step(q.get()) == SQLITE_ROW) kept.insert(sqlite3_column_int64(q.get(), 0));
        std::map<std::int64_t, std::map<std::string, Value>> found;
        std::map<std::int64_t, std::map<std::string, Value>> blanks;  // of rows copied, from index pages
        Changes changes;
        std::vector<Entries> named;
        std::set<std::int64_t> unsureEntries;  // rows whose values an entry of a page failing its checksum gave
        const Stmt indexes = Prepare(
            from_, "SELECT name, \"unique\" FROM pragma_index_list(" + Quoted(table_) + ") WHERE partial = 0");
        while (indexes && sqlite3_step(indexes.get()) == SQLITE_ROW) {
            const std::string index = Text(indexes.get(), 0);
            Entries& of = named.emplace_back();
            of.root = RootOf(index);
            of.unique = sqlite3_column_int(indexes.get(), 1) != 0;
            std::vector<std::string> columns;
            if (const Stmt info = Prepare(from_, "PRAGMA index_info(" + Quoted(index) + ")"))
                while (sqlite3_step(info.get()) == SQLITE_ROW)
                    if (sqlite3_column_int(info.get(), 1) >= 0) columns.push_back(Text(info.get(), 2));
            std::string sql = "SELECT rowid";
            for (const std::string& column : columns) sql += ", " + Quoted(column);
            // The indexes of a schema not the file's own hold nothing: only their pages are read.
            const Stmt read = pages_.RootsLost()
                                  ? nullptr
                                  : Prepare(from_, sql + " FROM " + Quoted(table_) + " INDEXED BY " + Quoted(index));
            std::string held;  // the row's indexed columns as copied
            for (const std::string& column : columns) held += (held.empty() ? "" : ", ") + Quoted(column);
            const Stmt copied = Prepare(sqlite3_db_handle(insert_.get()),
                                        "SELECT " + held + " FROM " + Quoted(table_) + " WHERE rowid = ?");
            int rc = SQLITE_ERROR;
            of.held = held;
            std::set<std::int64_t> entries;  // the rowids the index names
            while (read && (rc = sqlite3_step(read.get())) == SQLITE_ROW) {
                const std::int64_t rowid = sqlite3_column_int64(read.get(), 0);
                entries.insert(rowid);
                if (kept.contains(rowid)) {
                    Compare(read.get(), copied.get(), rowid, columns, index, changes);
                    continue;
                }
                std::string& key = of.keys[rowid];
                for (std::size_t i = 0; i < columns.size(); ++i)
                    key += KeyText(sqlite3_column_value(read.get(), static_cast<int>(i + 1)));
                auto& row = found[rowid];
                for (std::size_t i = 0; i < columns.size(); ++i)
                    if (!row.contains(columns[i]))
                        row[columns[i]].reset(
                            sqlite3_value_dup(sqlite3_column_value(read.get(), static_cast<int>(i + 1))));
            }
            const auto name = [&](bool read) {
                named_.insert(entries.begin(), entries.end());
                of.whole = read;
                of.entries = entries;
                // Every row is in the index once: one read whole says what the table held.
                if (read && !listed_) listed_ = std::move(entries);
            };
            whole = whole || rc == SQLITE_DONE;
            // SQLite stops at the first page of the index that fails and never reaches a page below
            // a lost one: the entries of every page of it that reads are taken from the file.
            const TreeRows* pages = pages_.Of(RootOf(index), rc != SQLITE_DONE);
            const std::vector<std::pair<int, std::string>> fields = EntryFields(index);
            const auto rowidAt = std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f.first == -1; });
            if (!pages || rowidAt == fields.end()) {
                name(rc == SQLITE_DONE);
                continue;
            }
            whole = whole || pages->whole;
            for (const StoredRow& entry : pages->lost) {
                if (entry.values.size() != fields.size()) continue;
                const StoredValue& key = entry.values[static_cast<std::size_t>(rowidAt - fields.begin())];
                if (key.kind != StoredValue::Kind::Integer) continue;
                entries.insert(key.integer);
                if (entry.unsure && !kept.contains(key.integer)) unsureEntries.insert(key.integer);
                if (!kept.contains(key.integer) && !of.keys.contains(key.integer)) {
                    std::string& text = of.keys[key.integer];
                    for (std::size_t i = 0; i < fields.size(); ++i)
                        if (const Value value = fields[i].first >= 0 ? ValueOf(entry.values[i]) : nullptr)
                            text += KeyText(value.get());
                }
                // A row copied keeps its own values; only those it lacks are the index's.
                auto& row = kept.contains(key.integer) ? blanks[key.integer] : found[key.integer];
                for (std::size_t i = 0; i < fields.size(); ++i)
                    if (fields[i].first >= 0 && !row.contains(fields[i].second) &&
                        (!kept.contains(key.integer) || entry.values[i].kind != StoredValue::Kind::Null))
                        row[fields[i].second] = ValueOf(entry.values[i]);
            }
            name(rc == SQLITE_DONE || pages->whole);
        }
        PassOverGarbledEntries(named, kept, found);
        LeaveOutDeleted(named, result);
        Mend(changes, result);
        FillBlanks(blanks);
        for (auto& [rowid, values] : found) {
            // A row no index holds whole is kept with what they hold, but not read whole.
            const bool partial = std::any_of(shape_.columns.begin(), shape_.columns.end(),
                                             [&row = values](const Column& c) { return !c.rowidAlias && !row.contains(c.name); });
            // A required text column no index holds takes the text of one that does: a name is
            // kept as its folded form rather than the row lost.
            for (const Column& column : shape_.columns) {
                if (!column.required || AffinityOf(column.type) != Affinity::Text || values.contains(column.name))
                    continue;
                for (const Column& held : shape_.columns)
                    if (AffinityOf(held.type) == Affinity::Text && values.contains(held.name) &&
                        sqlite3_value_type(values.at(held.name).get()) == SQLITE_TEXT) {
                        values[column.name].reset(sqlite3_value_dup(values.at(held.name).get()));
                        break;
                    }
            }
            std::vector<std::string> names{"rowid"};
            for (const auto& [name, value] : values)
                if (!std::any_of(shape_.columns.begin(), shape_.columns.end(),
                                 [&held = name](const Column& c) { return c.name == held && c.rowidAlias; }))
                    names.push_back(Quoted(name));
            const Stmt insert = Prepare(sqlite3_db_handle(insert_.get()), InsertSql(table_, names));
            if (!insert) {
                ++result.unread;
                continue;
            }
            sqlite3_bind_int64(insert.get(), 1, rowid);
            int at = 2;
            for (const auto& [name, value] : values)
                if (std::find(names.begin(), names.end(), Quoted(name)) != names.end())
                    sqlite3_bind_value(insert.get(), at++, value.get());
            if (sqlite3_step(insert.get()) == SQLITE_DONE) {
                ++result.kept;
                result.partial += partial;
                if (unsureEntries.contains(rowid)) unsure_.insert(rowid);
            } else {
                ++result.unread;
            }
        }
        return whole;
    }

    // The entries of an index read for rows the table did not give.
    struct Entries {
        std::int64_t root = 0;
        bool unique = false;
        bool whole = false;                       // read to its end
        std::string held;                         // its columns, as a select names them
        std::set<std::int64_t> entries;           // the rowids it names
        std::map<std::int64_t, std::string> keys;  // the values of those the table did not give
    };

    // A value as the text two equal values share.
    static std::string KeyText(sqlite3_value* value) {
        const int type = sqlite3_value_type(value);
        std::string text(1, static_cast<char>('0' + type));
        if (type == SQLITE_INTEGER) text += std::to_string(sqlite3_value_int64(value));
        else if (type == SQLITE_FLOAT) text += std::to_string(sqlite3_value_double(value));
        else if (type != SQLITE_NULL)
            text.append(static_cast<const char*>(sqlite3_value_blob(value)), static_cast<std::size_t>(sqlite3_value_bytes(value)));
        return text + '\x1F';
    }

    // Entries the table did not give that a garbled index page holds are no rows: one another index
    // read whole does not name, one whose values a unique index holds for a row the table gave, or
    // one of an index read whole that lacks at least as many of the rows the table gave (their
    // entries are those garbled). They are neither made rows from their index nor counted as lost.
    void PassOverGarbledEntries(const std::vector<Entries>& named, const std::set<std::int64_t>& kept,
                                std::map<std::int64_t, std::map<std::string, Value>>& found) {
        sqlite3* to = sqlite3_db_handle(insert_.get());
        for (const Entries& of : named) {
            const auto lacked =
                std::count_if(kept.begin(), kept.end(), [&](std::int64_t id) { return !of.entries.contains(id); });
            if (of.whole && static_cast<std::size_t>(lacked) >= of.keys.size())
                for (const auto& [rowid, key] : of.keys) garbledEntries_.insert(rowid);
            std::set<std::string> given;  // the values of the rows the table gave
            if (of.unique && !of.keys.empty())
                if (const Stmt q = Prepare(to, "SELECT " + of.held + " FROM " + Quoted(table_)))
                    while (sqlite3_step(q.get()) == SQLITE_ROW) {
                        std::string key;
                        for (int i = 0; i < sqlite3_column_count(q.get()); ++i) key += KeyText(sqlite3_column_value(q.get(), i));
                        given.insert(std::move(key));
                    }
            for (const auto& [rowid, key] : of.keys) {
                const bool unnamed = std::any_of(named.begin(), named.end(), [&, id = rowid](const Entries& other) {
                    return other.whole && !other.entries.contains(id);
                });
                if (unnamed || given.contains(key)) garbledEntries_.insert(rowid);
            }
        }
        for (const std::int64_t rowid : garbledEntries_) found.erase(rowid);
    }

    // A row of a page read as it was before a damaged frame of the log that no index names, where an
    // index whose pages are read as they are now was read whole, was deleted by the change of that
    // frame, whose other frames are read: it is left out as that change left it, never brought
    // back without the rows of other tables the change deleted with it.
    void LeaveOutDeleted(const std::vector<Entries>& named, TableSalvaged& result) {
        if (!pages_.Stale(root_)) return;
        const bool judged = std::any_of(named.begin(), named.end(), [&](const Entries& of) {
            const TreeRows* tree = of.whole && !pages_.Stale(of.root) ? pages_.Of(of.root, true) : nullptr;
            return tree && tree->garbled.empty();
        });
        sqlite3* to = sqlite3_db_handle(insert_.get());
        const Stmt drop = judged ? Prepare(to, "DELETE FROM " + Quoted(table_) + " WHERE rowid = ?") : nullptr;
        if (!drop) return;
        for (const std::int64_t rowid : pages_.StaleRowids(root_)) {
            if (std::any_of(named.begin(), named.end(), [&](const Entries& of) { return of.entries.contains(rowid); }))
                continue;
            sqlite3_reset(drop.get());
            sqlite3_bind_int64(drop.get(), 1, rowid);
            if (sqlite3_step(drop.get()) == SQLITE_DONE && sqlite3_changes(to) > 0) --result.kept;
        }
    }

    // The rows the damaged file held that the new one lacks: of those a whole index names, else of
    // those any page or index of it named.
    void Recount(TableSalvaged& result) {
        std::set<std::int64_t> copied;
        if (const Stmt q = Prepare(sqlite3_db_handle(insert_.get()), "SELECT rowid FROM " + Quoted(table_)))
            while (sqlite3_step(q.get()) == SQLITE_ROW) copied.insert(sqlite3_column_int64(q.get(), 0));
        const std::set<std::int64_t>& held = listed_ ? *listed_ : named_;
        result.unreadRows.clear();
        for (const std::int64_t rowid : held)
            if (!copied.contains(rowid) && !garbledEntries_.contains(rowid)) result.unreadRows.push_back(rowid);
        result.unread = result.unreadRows.size();
        if (listed_) result.shortOfRows = false;
    }

    // The rows of the table's lost and garbled pages lie between the keys of the pages above them:
    // where the new file holds a row of every rowid of each such span, those pages lost none. The
    // spans it does not hold whole are left open for what else tells which rowids were rows.
    void PassOverHeldSpans(TableSalvaged& result) {
        if (!result.shortOfRows || !read_ || !read_->spansWhole || fewer_) return;
        const Stmt held = Prepare(sqlite3_db_handle(insert_.get()),
                                  "SELECT count(*) FROM " + Quoted(table_) + " WHERE rowid > ?1 AND rowid <= ?2");
        if (!held) return;
        std::vector<RowidSpan> open;
        for (const RowidSpan& span : read_->spans) {
            if (!span.lower || !span.upper) {
                open.push_back(span);
                continue;
            }
            if (*span.upper <= *span.lower) continue;
            sqlite3_reset(held.get());
            sqlite3_bind_int64(held.get(), 1, *span.lower);
            sqlite3_bind_int64(held.get(), 2, *span.upper);
            const auto width = static_cast<std::uint64_t>(*span.upper) - static_cast<std::uint64_t>(*span.lower);
            if (sqlite3_step(held.get()) != SQLITE_ROW) return;
            if (static_cast<std::uint64_t>(sqlite3_column_int64(held.get(), 0)) != width) open.push_back(span);
        }
        result.shortOfRows = !open.empty();
        result.open = std::move(open);
    }

    // The root page of an index of the damaged file; 0 when it is not known.
    std::int64_t RootOf(const std::string& index) const {
        const Stmt root = Prepare(from_, "SELECT rootpage FROM sqlite_schema WHERE name = ?");
        if (!root) return 0;
        sqlite3_bind_text(root.get(), 1, index.c_str(), -1, SQLITE_TRANSIENT);
        return sqlite3_step(root.get()) == SQLITE_ROW ? sqlite3_column_int64(root.get(), 0) : 0;
    }

    // The column of each value of an index's entries, in the order a record holds them: -1 the rowid,
    // -2 an expression.
    std::vector<std::pair<int, std::string>> EntryFields(const std::string& index) const {
        std::vector<std::pair<int, std::string>> fields;
        if (const Stmt q = Prepare(from_, "PRAGMA index_xinfo(" + Quoted(index) + ")"))
            while (sqlite3_step(q.get()) == SQLITE_ROW) fields.emplace_back(sqlite3_column_int(q.get(), 1), Text(q.get(), 2));
        return fields;
    }

    // A value read from the file's pages, as SQLite holds one.
    Value ValueOf(const StoredValue& stored) {
        if (!literal_) literal_ = Prepare(sqlite3_db_handle(insert_.get()), "SELECT ?1");
        if (!literal_) return nullptr;
        sqlite3_reset(literal_.get());
        Bind(literal_.get(), 1, stored, pages_.Encoding());
        if (sqlite3_step(literal_.get()) != SQLITE_ROW) return nullptr;
        Value value(sqlite3_value_dup(sqlite3_column_value(literal_.get(), 0)));
        sqlite3_reset(literal_.get());
        return value;
    }

    // Columns of rows copied that are blank where an index entry of the row holds a value: the entry's.
    void FillBlanks(const std::map<std::int64_t, std::map<std::string, Value>>& blanks) {
        std::map<std::string, Stmt> updates;
        for (const auto& [rowid, values] : blanks) {
            for (const auto& [name, value] : values) {
                Stmt& update = updates[name];
                if (!update)
                    update = Prepare(sqlite3_db_handle(insert_.get()), "UPDATE " + Quoted(table_) + " SET " +
                                                                           Quoted(name) + " = ?1 WHERE rowid = ?2 AND " +
                                                                           Quoted(name) + " IS NULL");
                if (!update || !value) continue;
                sqlite3_reset(update.get());
                sqlite3_bind_value(update.get(), 1, value.get());
                sqlite3_bind_int64(update.get(), 2, rowid);
                sqlite3_step(update.get());
            }
        }
    }

    // Rows copied whose indexed columns an index entry of the same rowid disagrees with: bytes of the
    // row changed in place, which SQLite reads as any other row.
    struct Changes {
        std::map<std::int64_t, std::map<std::string, Value>> rows;  // each column's value in an index
        std::set<std::pair<std::int64_t, std::string>> agreed;      // an index holds the copied value
        std::set<std::int64_t> conflicting;                          // two indexes disagree
        std::map<std::string, bool> trusted;                         // by index: no garbled record
        std::map<std::pair<std::int64_t, std::string>, int> against;  // entries that hold the index's value
    };

    // Notes where the entry `read` gives (rowid first, then `columns`) disagrees with the row copied.
    void Compare(sqlite3_stmt* read, sqlite3_stmt* copied, std::int64_t rowid, const std::vector<std::string>& columns,
                 const std::string& index, Changes& changes) {
        if (!copied) return;
        sqlite3_reset(copied);
        sqlite3_bind_int64(copied, 1, rowid);
        if (sqlite3_step(copied) != SQLITE_ROW) return;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            sqlite3_value* entry = sqlite3_column_value(read, static_cast<int>(i + 1));
            if (SameValue(entry, sqlite3_column_value(copied, static_cast<int>(i)))) {
                changes.agreed.emplace(rowid, columns[i]);
                continue;
            }
            // An index whose own pages hold garbled records does not speak against a row; nor does
            // one a page of which is read as it was before a change the log lost part of.
            auto trusted = changes.trusted.find(index);
            if (trusted == changes.trusted.end()) {
                const std::int64_t root = RootOf(index);
                const TreeRows* tree = pages_.Of(root, true);
                trusted = changes.trusted.emplace(index, tree && tree->garbled.empty() && !pages_.Stale(root)).first;
            }
            if (!trusted->second) continue;
            auto& row = changes.rows[rowid];
            if (const auto other = row.find(columns[i]); other != row.end()) {
                if (!SameValue(other->second.get(), entry)) changes.conflicting.insert(rowid);
            } else {
                row[columns[i]].reset(sqlite3_value_dup(entry));
            }
            ++changes.against[{rowid, columns[i]}];
        }
    }

    // Whether a value may be what a column of that affinity holds: SQLite converts a number put in a
    // text column to text, and numeric text put in a numeric column to a number.
    static bool Fits(sqlite3_value* value, const Column& column) {
        const int type = sqlite3_value_type(value);
        if (type == SQLITE_NULL) return !column.required;
        switch (AffinityOf(column.type)) {
        case Affinity::Text: return type != SQLITE_INTEGER && type != SQLITE_FLOAT;
        case Affinity::Integer:
        case Affinity::Real:
        case Affinity::Numeric: return type != SQLITE_TEXT;
        case Affinity::Blob: return true;
        }
        return true;
    }

    // A changed row whose other columns fit their columns takes the indexes' values; any other is
    // dropped and counted as not read. In a file whose pages carry no checksums, one entry against the
    // row does not say which of the two was garbled: the row keeps its own value, said as what may be
    // wrong, and only two entries that agree outweigh it.
    void Mend(Changes& changes, TableSalvaged& result) {
        sqlite3* to = sqlite3_db_handle(insert_.get());
        const bool checked = pages_.Checked();
        for (auto& [rowid, values] : changes.rows) {
            // A value another index holds too is the row's own.
            for (auto at = values.begin(); at != values.end();)
                at = changes.agreed.contains({rowid, at->first}) ? values.erase(at) : std::next(at);
            for (auto at = values.begin(); !checked && at != values.end();) {
                if (changes.against[{rowid, at->first}] > 1) {
                    ++at;
                    continue;
                }
                unsure_.insert(rowid);
                at = values.erase(at);
            }
            if (values.empty()) continue;
            bool fits = !changes.conflicting.contains(rowid);
            std::string columns;
            for (const Column& column : shape_.columns) columns += (columns.empty() ? "" : ", ") + Quoted(column.name);
            if (const Stmt row = Prepare(to, "SELECT " + columns + " FROM " + Quoted(table_) + " WHERE rowid = ?");
                fits && row) {
                sqlite3_bind_int64(row.get(), 1, rowid);
                fits = sqlite3_step(row.get()) == SQLITE_ROW;
                for (std::size_t i = 0; fits && i < shape_.columns.size(); ++i)
                    fits = values.contains(shape_.columns[i].name) ||
                           Fits(sqlite3_column_value(row.get(), static_cast<int>(i)), shape_.columns[i]);
            }
            if (fits) {
                std::string set;
                for (const auto& [name, value] : values) set += (set.empty() ? "" : ", ") + Quoted(name) + " = ?";
                const Stmt update = Prepare(to, "UPDATE " + Quoted(table_) + " SET " + set + " WHERE rowid = ?");
                int at = 1;
                for (const auto& [name, value] : values)
                    if (update) sqlite3_bind_value(update.get(), at++, value.get());
                if (update) sqlite3_bind_int64(update.get(), at, rowid);
                if (update && sqlite3_step(update.get()) == SQLITE_DONE) continue;
            }
            if (const Stmt drop = Prepare(to, "DELETE FROM " + Quoted(table_) + " WHERE rowid = ?")) {
                sqlite3_bind_int64(drop.get(), 1, rowid);
                if (sqlite3_step(drop.get()) == SQLITE_DONE && sqlite3_changes(to) > 0) {
                    --result.kept;
                    ++result.unread;
                }
            }
        }
    }

    sqlite3* from_;
    const SchemaRow& row_;
    std::string table_;
    std::int64_t root_;
    LostPages& pages_;
    TableShape shape_;
    std::vector<std::string> columns_;
    Stmt insert_;
    std::map<std::size_t, Stmt> scans_;
    std::map<std::size_t, Stmt> probes_;
    Stmt literal_;
    std::set<std::int64_t> named_;                 // every rowid a page or an index of the file named
    std::optional<std::set<std::int64_t>> listed_;  // those of an index read whole
    std::set<std::int64_t> garbledEntries_;         // rowids only a garbled index entry names
    std::set<std::int64_t> unsure_;                 // keys of rows kept as a page failing its checksum gave them
    const TreeRows* garbled_ = nullptr;  // the table's rows read from its pages, when it is damaged
    const TreeRows* read_ = nullptr;     // the same, read for the rows SQLite did not give
    bool fewer_ = false;                 // its pages hold more rows than were copied or found unread
    std::vector<int> recordColumns_;     // the scan's column of each value of a stored record; -1 none
};

bool Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The tables a program makes, in a database of their own in memory: for a file whose schema is lost.
Db KnownTables(std::string_view known, std::vector<SchemaRow>& schema) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    Db db(raw);
    bool read = false;
    if (rc != SQLITE_OK || !Exec(raw, std::string(known))) return nullptr;
    schema = ReadSchema(raw, read);
    return read ? std::move(db) : nullptr;
}

void RemoveDatabase(const std::filesystem::path& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path.string() + suffix, ec);
}

}  // namespace

const TableSalvaged* Salvaged::Table(std::string_view name) const {
    for (const TableSalvaged& table : tables)
        if (table.table == name) return &table;
    return nullptr;
}

bool LogDamaged(const std::filesystem::path& database) {
    const std::string log = ReadBytes(database.string() + "-wal");
    const std::size_t pageSize = PageSizeOf(ReadBytes(database, 100));
    const std::optional<LogFrames> frames = ReadFrames(log, pageSize);
    if (!frames) return log.size() > kLogHeader;  // a log SQLite would not read at all
    std::size_t i = 0;
    while (i < frames->whole.size() && frames->whole[i] && !frames->recounted[i]) ++i;
    // A commit a salvage reads past where SQLite stops, also in a frame whose header it mends.
    const std::optional<LogFrames> mended = ReadFrames(WithFrameHeadsMended(log, pageSize), pageSize);
    const LogFrames& read = mended ? *mended : *frames;
    for (std::size_t later = i; later < read.whole.size(); ++later)
        if (read.whole[later] && read.commits[later]) return true;
    return !frames->headerWhole && !frames->whole.empty();
}

Salvaged SalvageDatabase(const std::filesystem::path& damaged, const std::filesystem::path& fresh,
                         std::string_view known) {
    Salvaged salvaged;
    const std::filesystem::path copy = fresh.string() + ".source";
    RemoveDatabase(copy);
    RemoveDatabase(fresh);
    // The damaged file is read through a copy: SQLite may write to a file it opens (its log's index,
    // a checkpoint), and the kept file must stay as it was found.
    std::string image = ReadBytes(damaged);
    RestorePageCheckCount(image);
    const std::string log = WithFrameHeadsMended(ReadBytes(damaged.string() + "-wal"), PageSizeOf(image));
    // A file cut short (an interrupted copy) holds fewer pages than its header says, and SQLite then
    // reads none: the header is made to say the whole pages left.
    // A cut inside a page leaves part of it: that part is not read as a page.
    if (const std::size_t size = PageSizeOf(image);
        size != 0 && image.size() >= size &&
        (Big32(image.data() + 28) > image.size() / size || image.size() % size != 0)) {
        image.resize(image.size() / size * size);
        const bool sealed = PageSealed({reinterpret_cast<const unsigned char*>(image.data()), size});
        PutBig32(image.data() + 28, static_cast<std::uint32_t>(image.size() / size));
        if (sealed) SealPage({reinterpret_cast<unsigned char*>(image.data()), size});
    }
    const std::optional<LogFrames> frames = ReadFrames(log, PageSizeOf(image));
    const std::optional<std::string> repaired = RepairedLog(log, PageSizeOf(image));
    const std::size_t logPageSize = repaired ? frames->pageSize : 0;
    if (const bool copied = WriteBytes(copy, image);
        !copied || (repaired && !WriteBytes(copy.string() + "-wal", *repaired))) {
        salvaged.hostError = errno != 0 ? errno : EIO;
        salvaged.failed = copied ? std::filesystem::path(copy.string() + "-wal") : copy;
        RemoveDatabase(copy);
        return salvaged;
    }
    std::vector<SchemaRow> schema;
    bool schemaRead = false;
    Db from = OpenCopy(copy, logPageSize, repaired.has_value(), schema, schemaRead);
    salvaged.schemaRead = from && schemaRead;
    salvaged.pagesChecked =
        HeaderKeepsPageChecks({reinterpret_cast<const unsigned char*>(image.data()), image.size()});
    // Its own schema lost (its first page, the pages of its tree): the tables are those its program
    // makes, and each page of the file is given to the table whose rows it holds. The copy is read
    // as it was found, without the headers tried on it.
    const bool rootsLost = !salvaged.schemaRead && !known.empty();
    if (rootsLost) {
        from = KnownTables(known, schema);
        if (!WriteBytes(copy, image)) {
            salvaged.hostError = errno != 0 ? errno : EIO;
            salvaged.failed = copy;
            from.reset();
            RemoveDatabase(copy);
            return salvaged;
        }
    }
    LostPages pages(from.get(), schema, copy, repaired ? *repaired : std::string(), rootsLost);
    // Roots of the tables and indexes; the list of tables' own is page 1.
    std::vector<std::uint32_t> roots{1};
    for (const SchemaRow& row : schema)
        if (row.root > 1 && row.root <= std::numeric_limits<std::uint32_t>::max())
            roots.push_back(static_cast<std::uint32_t>(row.root));
    const std::string read =
        frames && !rootsLost ? WithLog(ReadBytes(copy), repaired ? *repaired : std::string()) : std::string();
    std::set<std::int64_t> stale;
    if (frames && !rootsLost) {
        // Each page is known too as the file held it before the change of its damaged frame: the
        // file with the frames of the changes before that one.
        const std::string file = ReadBytes(copy);
        std::map<std::size_t, std::shared_ptr<const std::string>> befores;  // by the change's first frame
        std::map<std::int64_t, std::vector<StalePage>> stalePages;
        for (const std::size_t i : StaleFrames(log, *frames)) {
            const std::uint32_t page = FramePage(log, *frames, i);
            const std::int64_t root = TreeOfPage(read, roots, page).root;
            stale.insert(root);
            const std::size_t start = ChangeStart(*frames, i);
            std::shared_ptr<const std::string>& before = befores[start];
            if (!before) {
                const std::optional<std::string> earlier =
                    RepairedLog(log.substr(0, kLogHeader + start * (kFrameHeader + frames->pageSize)), PageSizeOf(image));
                before = std::make_shared<const std::string>(earlier ? WithLog(file, *earlier) : file);
            }
            stalePages[root].push_back({page, before});
        }
        pages.SetStale(std::move(stalePages));
    }
    if (!from || (rootsLost && !pages.Found())) {
        // Nothing of it reads: no file is made, and its user begins a new one as for a missing file.
        from.reset();
        RemoveDatabase(copy);
        return salvaged;
    }
    salvaged.schemaRead = true;

    sqlite3* raw = nullptr;
    // The disk's own error when the new file cannot be made: SQLite would only find it missing.
    if (const UniqueFd made(OpenOwnFile(fresh, O_RDWR | O_CREAT | O_TRUNC)); !made.Valid()) {
        salvaged.hostError = errno;
        from.reset();
        RemoveDatabase(copy);
        return salvaged;
    }
    int rc = sqlite3_open_v2(fresh.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Db to(raw);
    if (rc == SQLITE_OK) ReservePageChecks(raw);
    if (rc == SQLITE_OK) rc = sqlite3_exec(raw, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        salvaged.hostError = HostErrorOf(raw, rc);
        to.reset();
        from.reset();
        RemoveDatabase(copy);
        RemoveDatabase(fresh);
        return salvaged;
    }
    for (const SchemaRow& row : schema)
        if (row.type == "table" && !row.name.starts_with("sqlite_") && Exec(raw, row.sql))
            salvaged.tables.push_back(TableCopy(from.get(), raw, row, pages).Run());
    // The counters of AUTOINCREMENT keys, where the new file has their table: a key once given is
    // never given again, though its row was lost.
    if (const Stmt read = Prepare(from.get(), "SELECT name, seq FROM sqlite_sequence")) {
        const Stmt raise = Prepare(raw, "UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1");
        const Stmt add = Prepare(raw, "INSERT INTO sqlite_sequence(name, seq) VALUES(?1, ?2)");
        while (raise && add && sqlite3_step(read.get()) == SQLITE_ROW) {
            sqlite3_stmt* write = raise.get();
            for (int pass = 0; pass < 2; ++pass, write = add.get()) {
                sqlite3_bind_value(write, 1, sqlite3_column_value(read.get(), 0));
                sqlite3_bind_value(write, 2, sqlite3_column_value(read.get(), 1));
                sqlite3_step(write);
                sqlite3_reset(write);
                if (sqlite3_changes(raw) > 0) break;
            }
        }
    }
    // A damaged frame of the log loses a change only where the new file lacks what it wrote.
    if (frames) {
        std::vector<bool> kept(frames->whole.size(), false);
        for (std::size_t i = 0; !rootsLost && i < kept.size(); ++i)
            kept[i] = !frames->whole[i] && FrameKept(log, *frames, i, read, roots, schema, stale, from.get(), raw);
        std::tie(salvaged.changesLost, salvaged.lastChangesLost) = ChangesLost(log, *frames, kept);
    }
    for (const SchemaRow& row : schema)
        if (row.type != "table" && !row.sql.empty()) Exec(raw, row.sql);
    if (const Stmt version = Prepare(from.get(), "PRAGMA user_version");
        version && sqlite3_step(version.get()) == SQLITE_ROW)
        Exec(raw, "PRAGMA user_version = " + std::to_string(sqlite3_column_int64(version.get(), 0)));
    rc = sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    salvaged.written = rc == SQLITE_OK;
    if (!salvaged.written) salvaged.hostError = HostErrorOf(raw, rc);
    to.reset();
    from.reset();
    RemoveDatabase(copy);
    if (salvaged.written) {
        const UniqueFd fd(::open(fresh.c_str(), O_RDONLY | O_CLOEXEC));
        salvaged.written = fd.Valid() && ::fsync(fd.Get()) == 0;
        if (!salvaged.written) salvaged.hostError = errno != 0 ? errno : EIO;
    }
    if (!salvaged.written) RemoveDatabase(fresh);
    return salvaged;
}

}  // namespace platform
