// Prepared SQLite statements with bound parameters, and the transaction guard of the PIM store.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::pim {

// Only SQLite's own verdict makes a store damaged; a store another writer holds (busy, locked) is
// not, and neither is one this process cannot open.
inline bool IsDamageCode(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// One column's value of the current row, valid until the next step or reset: its reads skip the
// statement's own checks, which cost as much as the read itself on rows read by the hundred thousand.
class ColumnValue {
public:
    explicit ColumnValue(sqlite3_value* value) : value_(value) {}
    int Type() const { return value_ ? sqlite3_value_type(value_) : SQLITE_NULL; }
    std::int64_t Int() const { return sqlite3_value_int64(value_); }
    double Real() const { return sqlite3_value_double(value_); }
    // A text's bytes when every one is ASCII (widened, they are its text); else none.
    std::optional<std::string_view> AsciiText() const;

private:
    sqlite3_value* value_;
};

class Statement {
public:
    // `onFailure` is called with SQLite's result when preparing or stepping fails (damage, a full
    // disk, a busy store...). A null connection gives a statement that yields nothing.
    Statement(sqlite3* db, const char* sql, std::function<void(int)> onFailure = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return stmt_ != nullptr; }
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, const std::u16string& text);
    Statement& Bind(int index, std::string_view utf8);
    Statement& Bind(int index, const std::vector<BYTE>& bytes);
    Statement& BindNull(int index);
    // One row: true while a row is there; Done() tells an error from the end.
    bool Step();
    bool Done() const { return lastResult_ == SQLITE_DONE; }
    // Runs a statement that gives no rows; true on success.
    bool Run();
    void Reset();

    int ColumnType(int column) const;
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::u16string Text(int column) const;
    // The column's UTF-8 text as SQLite holds it, valid until the next step or reset.
    std::string_view Utf8(int column) const;
    ColumnValue Column(int column) const { return ColumnValue(stmt_ ? sqlite3_column_value(stmt_, column) : nullptr); }
    std::vector<BYTE> Blob(int column) const;

private:
    void Check(int rc) const;

    sqlite3_stmt* stmt_ = nullptr;
    std::function<void(int)> onFailure_;
    int lastResult_ = SQLITE_OK;
};

}  // namespace platform::pim
