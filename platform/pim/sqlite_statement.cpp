// Prepared SQLite statements of the PIM store.
#include "pim/sqlite_statement.h"

#include <cstring>
#include <utility>

#include "pim/fail_points.h"

namespace platform::pim {

// A null connection, or a failed prepare, leaves stmt_ null. After that every bind is skipped,
// Step fails, and every read gives an empty value. The prepare's result still reaches onFailure
// through Check.
Statement::Statement(sqlite3* db, const char* sql, std::function<void(int)> onFailure)
    : onFailure_(std::move(onFailure)) {
    if (!db) return;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        Check(rc);
    }
}

// SQLITE_ROW and SQLITE_DONE are normal step results, so only other codes are reported.
void Statement::Check(int rc) const {
    if (onFailure_ && rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) onFailure_(rc);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Bind(int index, std::int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    if (stmt_) sqlite3_bind_double(stmt_, index, value);
    return *this;
}

// The length is given in bytes, two per UTF-16 unit. SQLITE_TRANSIENT makes SQLite copy the text,
// so the string need not outlive the step.
Statement& Statement::Bind(int index, const std::u16string& text) {
    if (stmt_)
        sqlite3_bind_text16(stmt_, index, text.data(), static_cast<int>(text.size() * sizeof(char16_t)),
                            SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view utf8) {
    if (stmt_) sqlite3_bind_text(stmt_, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Bind(int index, const std::vector<BYTE>& bytes) {
    if (stmt_) sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (stmt_) sqlite3_bind_null(stmt_, index);
    return *this;
}

// With no statement, the result is SQLITE_MISUSE, so Done() is false and the failure is not
// mistaken for the end of the rows.
bool Statement::Step() {
    if (!stmt_) {
        lastResult_ = SQLITE_MISUSE;
        return false;
    }
    // A test's failing disk: the step meets a page that cannot be read.
    lastResult_ = FAILED(InjectedFailure("Statement::Step")) ? SQLITE_IOERR_READ : sqlite3_step(stmt_);
    Check(lastResult_);
    return lastResult_ == SQLITE_ROW;
}

// A statement that happens to give a row also counts as success. The reset afterwards readies the
// statement for reuse and clears its bindings.
bool Statement::Run() {
    Step();
    const bool ok = lastResult_ == SQLITE_DONE || lastResult_ == SQLITE_ROW;
    Reset();
    return ok;
}

// The bindings are cleared as well, so each use must bind every parameter again; any left unbound
// read as NULL.
void Statement::Reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::ColumnType(int column) const { return stmt_ ? sqlite3_column_type(stmt_, column) : SQLITE_NULL; }

std::int64_t Statement::Int(int column) const { return stmt_ ? sqlite3_column_int64(stmt_, column) : 0; }

double Statement::Real(int column) const { return stmt_ ? sqlite3_column_double(stmt_, column) : 0.0; }

namespace {

// Every byte's high bit gathered, eight at a time: texts of names are read by the thousand.
bool IsAscii(std::string_view text) {
    const char* bytes = text.data();
    const std::size_t size = text.size();
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + sizeof high <= size; i += sizeof high) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, bytes + i, sizeof eight);
        high |= eight;
    }
    for (; i < size; ++i) high |= static_cast<unsigned char>(bytes[i]);
    // The mask keeps only each byte's high bit. For example, the UTF-8 bytes of "é" (0xC3 0xA9)
    // set it, so such text is not ASCII.
    return (high & 0x8080808080808080u) == 0;
}

}  // namespace

std::u16string Statement::Text(int column) const {
    if (!stmt_) return {};
    // Texts are kept as UTF-8: an ASCII one is widened here, without SQLite's conversion copy (a
    // value of another type reads as the same text either way).
    if (const std::string_view utf8 = Utf8(column); IsAscii(utf8)) return std::u16string(utf8.begin(), utf8.end());
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(stmt_, column));
    if (!text) return {};
    // The byte count is asked after the UTF-16 text, as SQLite requires, so that it measures the
    // converted text.
    return std::u16string(text, static_cast<std::size_t>(sqlite3_column_bytes16(stmt_, column)) / sizeof(char16_t));
}

// The view points into SQLite's own buffer. A NULL column gives an empty view.
std::string_view Statement::Utf8(int column) const {
    if (!stmt_) return {};
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!bytes) return {};
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column));
    CountValueBytes(size);
    return std::string_view(bytes, size);
}

// Gives nullopt for a NULL value, or when any byte is outside ASCII. The length is read after the
// text, in the order SQLite requires.
std::optional<std::string_view> ColumnValue::AsciiText() const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value_));
    if (!bytes) return std::nullopt;
    const std::string_view text(bytes, static_cast<std::size_t>(sqlite3_value_bytes(value_)));
    if (!IsAscii(text)) return std::nullopt;
    return text;
}

// A NULL or zero-length blob gives an empty vector. Otherwise its bytes are copied, so the result
// stays valid after the next step.
std::vector<BYTE> Statement::Blob(int column) const {
    if (!stmt_) return {};
    const auto* data = static_cast<const BYTE*>(sqlite3_column_blob(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    if (!data || size <= 0) return {};
    CountValueBytes(static_cast<std::size_t>(size));
    return std::vector<BYTE>(data, data + size);
}

}  // namespace platform::pim
