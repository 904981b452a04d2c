// Rows read straight from the pages of a damaged SQLite database: those on b-tree pages that no
// readable part of their tree reaches any more (a page above them lost), given back to the tree they
// belong to. Every length and page number is checked against the image: any bytes are read safely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One value of a stored record.
struct StoredValue {
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;  // text in the file's encoding, or a blob
};

struct StoredRow {
    std::int64_t rowid = 0;  // a table's rows; an index's hold their keys in `values`
    std::vector<StoredValue> values;
    // Read from a page that fails its checksum, or (where pages carry none) its checks of its cells:
    // any of its values may be garbled.
    bool unsure = false;
};

// How a column converts what is stored in it; the kinds of value it may hold follow.
enum class Affinity { Blob, Text, Numeric, Integer, Real };

// A field of the key an index's tree is ordered by.
struct KeyField {
    bool descending = false;
    bool binary = true;  // compared byte by byte; another collation's order is not known here
};

// A tree of the schema: its root page, whether its pages are a rowid table's or an index's (an index
// or a table without rowid), and how many values a record of it holds (at most, for a table).
struct PageTree {
    std::uint32_t root = 0;
    bool rowidTable = true;
    bool index = false;  // an index proper: its records hold exactly `columns` values
    std::size_t columns = 0;
    std::vector<Affinity> affinities = {};  // of each value a record holds, when known
    bool reached = false;  // its rows are wanted though it lost no page
    // The leading fields of a record of an index's tree that order it (none: its order is not checked).
    std::vector<KeyField> keys = {};
    std::uint32_t table = 0;  // an index's: the root of its table
};

// The rowids a rowid table's page held may lie among: after `lower` and up to `upper` (none: no
// bound that side).
struct RowidSpan {
    std::optional<std::int64_t> lower, upper;
};

struct TreeRows {
    // The rows its pages hold that read: of pages that no readable part of the tree reaches, and of
    // those it reaches (SQLite may stop at a damaged one before them).
    std::vector<StoredRow> lost;
    std::size_t held = 0;  // the rows its pages hold: those it reaches, and those no part of it reaches
    bool whole = false;           // no page of it that held rows is lost
    // Every page it reaches reads whole, names no page twice and no page of another kind: where SQLite
    // failed on one of them (its checksum), the rows they hold are all it held.
    bool reachedWhole = false;
    // The records of cells on pages it reaches that read but do not hold together with their page
    // (out of key order, beyond the keys the page above gives, sharing bytes with another cell):
    // garbled rows, which a read through SQLite gives as if they were sound.
    std::vector<StoredRow> garbled;
    // A rowid table's: where the rows of its pages that are lost or do not hold together lie, as the
    // keys of the pages above them give them; every row it may have lost lies in one when `spansWhole`.
    std::vector<RowidSpan> spans;
    bool spansWhole = false;
};

struct PageRows {
    int encoding = 1;  // of text: 1 UTF-8, 2 UTF-16 little end first, 3 big end first
    std::map<std::uint32_t, TreeRows> trees;  // by root; only trees with a page lost (or their root)
};

// Whether the roots of the trees are the file's. Lost: the schema that named them is lost (its
// program's stands in), and each tree's pages but the schema's own (page 1) are to be found; a
// tree's root then only names it among the trees.
enum class TreeRoots { Known, Lost };

// Reads the image of a database file (its log applied) for the rows of `trees` that their roots no
// longer reach. Nothing when its header does not name a page size.
PageRows ReadLostRows(std::string_view image, const std::vector<PageTree>& trees,
                      TreeRoots roots = TreeRoots::Known);

// What one page holds: the rows of its cells that hold together with it, and for each that does not
// (a garbled cell) where its row lies: a rowid table's between the sound cells either side of it.
struct PageRead {
    std::vector<StoredRow> rows;
    std::vector<RowidSpan> garbled;
};

// The rows page `page` of a database image holds, a page of `tree` whose rows lie in `bounds`; none
// when it is no page of that tree's kind.
std::optional<PageRead> RowsOfPage(std::string_view image, std::uint32_t page, const PageTree& tree,
                                   const RowidSpan& bounds = {});

// Where a page is in the trees of a database image: the root of the tree that reaches it from its
// interior pages (or is it; 0 when none does) and, a rowid table's, the rowids its rows lie among as
// the keys above it give them.
struct PagePlace {
    std::uint32_t root = 0;
    RowidSpan span;
};
PagePlace TreeOfPage(std::string_view image, const std::vector<std::uint32_t>& roots, std::uint32_t page);

// The rows `tree` held in `before` (the file as it was before a change) whose keys lie where page
// `page` of `after` (the file as the change left it) holds them, as the pages above it in `after`
// bound them: what that page would hold had the change touched none of those keys. None when `after`
// does not reach the page from the tree's root through pages whose keys read (and none of `unsure`,
// pages whose keys may not be the change's), or when a page of the tree does not read whole in
// `before`: what the page held cannot be known then.
std::optional<std::vector<StoredRow>> RowsBeforeChange(std::string_view after, std::string_view before,
                                                       const PageTree& tree, std::uint32_t page,
                                                       const std::vector<std::uint32_t>& unsure = {});

}  // namespace platform
