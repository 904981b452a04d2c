// The test API's read of every row of the PIM store, through a connection of its own that only reads.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pim/item_fields.h"
#include "pim/store.h"
#include "platform/device.h"
#include "platform/testing_pim.h"
#include "platform/text.h"

namespace platform::testing {
namespace {

// Deleter for Db; sqlite3_close_v2 does nothing when given null.
struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

// The result code is not checked: when preparing fails SQLite leaves the handle null, so the Stmt
// is empty and each caller tests it before stepping.
Stmt Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    return Stmt(stmt);
}

// One column of the current row as text: null, a decimal integer, a double, text in double quotes,
// or a blob as an x'…' hex literal.
std::string ValueText(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_NULL:
            return "null";
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_column_int64(stmt, column));
        case SQLITE_FLOAT: {
            char text[40];
            // Seventeen significant digits give back the same double when read again, so 0.1
            // prints as 0.10000000000000001.
            std::snprintf(text, sizeof text, "%.17g", sqlite3_column_double(stmt, column));
            return text;
        }
        case SQLITE_TEXT:
            return "\"" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column))) + "\"";
        default: {
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, column));
            std::string text = "x'";
            char hex[3];
            // The byte count is taken after sqlite3_column_blob, as SQLite requires; bytes 0x0A
            // and 0xFF give x'0aff', and an empty blob gives x''.
            for (int i = 0; i < sqlite3_column_bytes(stmt, column); ++i) {
                std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
                text += hex;
            }
            return text + "'";
        }
    }
}

// "Subject (0x0037001F)": the field's name where the item's kind has one.
std::string PropertyName(std::uint32_t oid, std::int64_t propid) {
    char id[24];  // room for any 64-bit value
    // %08llX pads to at least eight upper-case digits, so 0x37001F becomes 0x0037001F.
    std::snprintf(id, sizeof id, "0x%08llX", static_cast<unsigned long long>(propid));
    const auto kind = pim::KindOfOid(oid);
    const pim::FieldInfo* field = kind ? pim::FindFieldById(static_cast<CEPROPID>(propid), *kind) : nullptr;
    return field ? ToUtf8(field->name) + " (" + id + ")" : std::string(id);
}

}  // namespace

// Each user table of pim.vol in name order, with its rows in key order, each row split into key
// columns and other columns as name=value lists; an empty list when the file cannot be opened.
std::vector<PimStoreRow> PimStoreRows() {
    std::vector<PimStoreRow> rows;
    sqlite3* opened = nullptr;
    const std::string path = (DeviceRoot() / "pim.vol").string();
    if (sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails; it is closed here because no Db
        // owns it yet.
        sqlite3_close_v2(opened);
        return rows;
    }
    const Db db(opened);
    sqlite3_busy_timeout(db.get(), 10000);
    // A deferred transaction: from the first read until COMMIT every table is read from the same
    // snapshot, even if another connection commits meanwhile.
    sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr);
    std::vector<std::string> tables;
    for (Stmt list = Prepare(db.get(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                         "'sqlite_%' ORDER BY name");
         list && sqlite3_step(list.get()) == SQLITE_ROW;)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0)));
    for (const std::string& table : tables) {
        // The key columns in key order; a table without one is keyed by its row id.
        std::vector<std::pair<int, std::string>> keyColumns;
        // Column 5 of table_info is 0 for a column outside the primary key, else its place in the
        // key counting from 1; sorting on it turns PRIMARY KEY(oid, propid) into ORDER BY oid,
        // propid.
        for (Stmt info = Prepare(db.get(), "PRAGMA table_info(" + table + ")"); info && sqlite3_step(info.get()) == SQLITE_ROW;)
            if (const int pk = sqlite3_column_int(info.get(), 5); pk > 0)
                keyColumns.emplace_back(pk, reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
        std::sort(keyColumns.begin(), keyColumns.end());
        std::string order;
        for (const auto& [pk, name] : keyColumns) order += (order.empty() ? "" : ", ") + name;
        const Stmt select = Prepare(db.get(), "SELECT * FROM " + table + " ORDER BY " + (order.empty() ? "rowid" : order));
        if (!select) continue;
        const int columns = sqlite3_column_count(select.get());
        while (sqlite3_step(select.get()) == SQLITE_ROW) {
            PimStoreRow row;
            row.table = table;
            std::int64_t propid = -1;
            for (int c = 0; c < columns; ++c) {
                const std::string name = sqlite3_column_name(select.get(), c);
                const bool isKey = std::any_of(keyColumns.begin(), keyColumns.end(), [&](const auto& k) { return k.second == name; });
                // The oid is taken from a column of that name whether or not it is a key, and is
                // kept in 32 bits.
                if (name == "oid") row.oid = static_cast<std::uint32_t>(sqlite3_column_int64(select.get(), c));
                if (name == "propid") propid = sqlite3_column_int64(select.get(), c);
                std::string& out = isKey ? row.key : row.values;
                if (!out.empty()) out += ", ";
                if (name == "oid") {
                    char hex[16];
                    // Eight upper-case hex digits, so oid 255 shows as oid=000000FF.
                    std::snprintf(hex, sizeof hex, "%08X", row.oid);
                    out += "oid=" + std::string(hex);
                } else {
                    out += name + "=" + ValueText(select.get(), c);
                }
            }
            // A propid of -1 means the row had no propid column; otherwise the key's raw propid=N
            // is replaced, for example propid=3604511 becomes a field name followed by
            // (0x0037001F), or only 0x0037001F when no field is found. The values list is not
            // changed.
            if (propid >= 0) {
                const std::string raw = "propid=" + std::to_string(propid);
                if (const auto at = row.key.find(raw); at != std::string::npos)
                    row.key.replace(at, raw.size(), PropertyName(row.oid, propid));
            }
            rows.push_back(std::move(row));
        }
    }
    sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
    return rows;
}

}  // namespace platform::testing
