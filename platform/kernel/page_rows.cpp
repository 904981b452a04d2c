// Reading a database's pages without SQLite: every tree is walked from its root and every page each
// one reaches, its overflow pages, the free list and the pointer maps are marked. A b-tree page left
// unmarked lost the page above it; the pages it names are gathered under it, and the group is given
// to the one damaged tree whose kind and records it fits. The rows of a tree are then all known when
// each page it lost held none (an interior page of a rowid table) and no page is left unexplained.
// Each page's cells are checked against what a sound page holds: a garbled cell that SQLite reads
// as a row is named, so that its row is not taken for a sound one.
#include "kernel/page_rows.h"

#include "kernel/page_checks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <memory>
#include <optional>
#include <set>

namespace platform {
namespace {

// The page that holds the byte the file locks are taken on is never used.
constexpr std::uint64_t kLockByte = 0x40000000;
// The records of a page looked at for the kinds of value each column holds.
constexpr std::size_t kSampledCells = 4;

std::uint32_t Big16(std::string_view s, std::size_t at) {
    return (std::uint32_t{static_cast<std::uint8_t>(s[at])} << 8) | static_cast<std::uint8_t>(s[at + 1]);
}

std::uint32_t Big32(std::string_view s, std::size_t at) { return (Big16(s, at) << 16) | Big16(s, at + 2); }

bool Varint(std::string_view s, std::size_t& at, std::uint64_t& value) {
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= s.size()) return false;
        const auto byte = static_cast<std::uint8_t>(s[at++]);
        if (i == 8) {
            value = (value << 8) | byte;
            return true;
        }
        value = (value << 7) | (byte & 0x7Fu);
        if ((byte & 0x80u) == 0) return true;
    }
    return false;
}

class Image {
public:
    explicit Image(std::string_view bytes) {
        if (bytes.size() < 100) return;
        std::size_t size = Big16(bytes, 16);
        if (size == 1) size = 65536;
        if (size < 512 || size > 65536 || (size & (size - 1)) != 0) return;
        const std::size_t reserved = static_cast<std::uint8_t>(bytes[20]);
        if (size - reserved < 480) return;
        std::uint64_t count = bytes.size() / size;
        // The size the header gives, where it is one SQLite trusts.
        if (const std::uint32_t said = Big32(bytes, 28); said != 0 && Big32(bytes, 24) == Big32(bytes, 92))
            count = std::min<std::uint64_t>(count, said);
        bytes_ = bytes;
        size_ = size;
        usable_ = size - reserved;
        count_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, 0x7FFFFFFE));
        checked_ = reserved == kPageCheckBytes &&
                   HeaderKeepsPageChecks({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
    }

    std::uint32_t Count() const { return count_; }
    bool Checked() const { return checked_; }
    // Whether page `n`'s keys can be trusted to bound the pages below it: its checksum holds, where
    // the file's pages carry them.
    bool Trusted(std::uint32_t n) const {
        if (!checked_ || n == 0 || n > count_) return !checked_;
        const std::string_view page = bytes_.substr(static_cast<std::size_t>(n - 1) * size_, size_);
        return PageSealed({reinterpret_cast<const unsigned char*>(page.data()), page.size()});
    }
    std::size_t Size() const { return size_; }
    std::size_t Usable() const { return usable_; }
    std::string_view Bytes() const { return bytes_; }
    // The usable bytes of page `n` (counted from 1); none outside the image.
    std::string_view Page(std::uint32_t n) const {
        if (n == 0 || n > count_) return {};
        return bytes_.substr(static_cast<std::size_t>(n - 1) * size_, usable_);
    }

private:
    std::string_view bytes_;
    std::size_t size_ = 0;
    std::size_t usable_ = 0;
    std::uint32_t count_ = 0;
    bool checked_ = false;  // its pages carry checksums
};

struct PageHead {
    bool leaf = false;
    bool table = false;
    std::size_t pointers = 0;  // where the cell pointers begin
    std::size_t content = 0;   // where the cells' area begins: every cell lies past it
    std::size_t cells = 0;
    std::uint32_t right = 0;
};

std::optional<PageHead> HeadOf(const Image& image, std::uint32_t n) {
    const std::string_view page = image.Page(n);
    const std::size_t at = n == 1 ? 100 : 0;
    if (page.size() < at + 12) return std::nullopt;
    const auto type = static_cast<std::uint8_t>(page[at]);
    if (type != 0x02 && type != 0x05 && type != 0x0A && type != 0x0D) return std::nullopt;
    PageHead head;
    head.leaf = type == 0x0A || type == 0x0D;
    head.table = type == 0x05 || type == 0x0D;
    head.cells = Big16(page, at + 3);
    head.pointers = at + (head.leaf ? 8 : 12);
    head.content = Big16(page, at + 5);
    if (head.content == 0) head.content = 65536;
    if (head.pointers + 2 * head.cells > page.size()) return std::nullopt;
    if (!head.leaf) head.right = Big32(page, at + 8);
    return head;
}

struct Cell {
    std::size_t at = 0, end = 0;  // its bytes on the page
    std::uint32_t child = 0;
    std::int64_t rowid = 0;
    bool payload = false;
    std::uint64_t size = 0;  // of the payload, on the page and past it
    std::string_view local;
    std::uint32_t overflow = 0;
};

std::optional<Cell> CellOf(const Image& image, std::string_view page, const PageHead& head, std::size_t i) {
    std::size_t at = Big16(page, head.pointers + 2 * i);
    if (at < head.pointers + 2 * head.cells || at >= page.size()) return std::nullopt;
    Cell cell;
    cell.at = at;
    if (!head.leaf) {
        if (at + 4 > page.size()) return std::nullopt;
        cell.child = Big32(page, at);
        at += 4;
    }
    std::uint64_t key = 0;
    if (head.table && !head.leaf) {
        if (!Varint(page, at, key)) return std::nullopt;
        cell.rowid = static_cast<std::int64_t>(key);
        cell.end = at;
        return cell;
    }
    if (!Varint(page, at, cell.size)) return std::nullopt;
    if (head.table) {
        if (!Varint(page, at, key)) return std::nullopt;
        cell.rowid = static_cast<std::int64_t>(key);
    }
    cell.payload = true;
    // How much of a payload stays on its page, as the file format fixes it.
    const std::size_t usable = image.Usable();
    const std::size_t most = head.table ? usable - 35 : (usable - 12) * 64 / 255 - 23;
    const std::size_t least = (usable - 12) * 32 / 255 - 23;
    if (cell.size > std::uint64_t{image.Count()} * usable) return std::nullopt;  // more than the file holds
    std::size_t local = static_cast<std::size_t>(cell.size);
    if (cell.size > most) {
        const std::size_t k = least + static_cast<std::size_t>((cell.size - least) % (usable - 4));
        local = k <= most ? k : least;
    }
    const bool spills = local < cell.size;
    if (at + local + (spills ? 4 : 0) > page.size()) return std::nullopt;
    cell.local = page.substr(at, local);
    if (spills) cell.overflow = Big32(page, at + local);
    cell.end = at + local + (spills ? 4 : 0);
    return cell;
}

// Follows a payload's overflow pages, handing each to `visit` (false stops it), and gathers its
// bytes into `bytes` when given one. False when the chain leaves the image or is stopped.
template <typename Visit>
bool FollowChain(const Image& image, const Cell& cell, std::string* bytes, Visit visit) {
    if (bytes) bytes->assign(cell.local);
    std::uint64_t left = cell.size - cell.local.size();
    // Each page carries at least 476 bytes and the size is bounded by the file: this ends.
    for (std::uint32_t next = cell.overflow; left > 0;) {
        const std::string_view page = image.Page(next);
        if (page.size() < 4 || !visit(next)) return false;
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(left, page.size() - 4));
        if (bytes) bytes->append(page.substr(4, take));
        left -= take;
        next = Big32(page, 0);
    }
    return true;
}

// A field of a record: its serial type and its bytes.
struct Field {
    std::uint64_t type = 0;
    std::string_view bytes;
};

// Reads a record's fields in turn, each checked against its payload.
class Fields {
public:
    explicit Fields(std::string_view payload) : payload_(payload) {
        std::uint64_t size = 0;
        if (!Varint(payload, at_, size) || size > payload.size() || size < at_) broken_ = true;
        else header_ = body_ = static_cast<std::size_t>(size);
    }

    // The next field; none at the record's end, or where a field does not read (then Broken()).
    std::optional<Field> Next() {
        if (broken_ || at_ >= header_) return std::nullopt;
        static constexpr std::size_t kLengths[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
        std::uint64_t type = static_cast<std::uint8_t>(payload_[at_]);
        if (type < 0x80) ++at_;  // the type of almost every field is one byte
        else if (!Varint(payload_.substr(0, header_), at_, type)) type = 10;
        const std::uint64_t length = type >= 12 ? (type - 12) / 2 : type < 10 ? kLengths[type] : payload_.size();
        if (length > payload_.size() - body_) {
            broken_ = true;
            return std::nullopt;
        }
        body_ += static_cast<std::size_t>(length);
        return Field{type, std::string_view(payload_.data() + body_ - length, static_cast<std::size_t>(length))};
    }

    bool Broken() const { return broken_; }
    // Every field read and together they fill the payload exactly, as in every record written.
    bool Filled() const { return !broken_ && at_ >= header_ && body_ == payload_.size(); }

private:
    std::string_view payload_;
    std::size_t at_ = 0, header_ = 0, body_ = 0;
    bool broken_ = false;
};

StoredValue::Kind KindOf(std::uint64_t type) {
    using Kind = StoredValue::Kind;
    if (type == 0) return Kind::Null;
    if (type == 7) return Kind::Real;
    if (type < 12) return Kind::Integer;
    return type % 2 == 1 ? Kind::Text : Kind::Blob;
}

std::int64_t IntegerOf(const Field& field) {
    if (field.type >= 8) return static_cast<std::int64_t>(field.type - 8);
    const bool negative = !field.bytes.empty() && static_cast<std::uint8_t>(field.bytes[0]) >= 0x80;
    std::uint64_t bits = negative ? ~std::uint64_t{0} : 0;
    for (const char c : field.bytes) bits = (bits << 8) | static_cast<std::uint8_t>(c);
    return static_cast<std::int64_t>(bits);
}

double RealOf(const Field& field) {
    std::uint64_t bits = 0;
    for (const char c : field.bytes) bits = (bits << 8) | static_cast<std::uint8_t>(c);
    return std::bit_cast<double>(bits);
}

// The values of a record as SQLite reads them: its first `most` (0: all), none when one of those does
// not read. `filled` says whether all its values read and fill its payload exactly.
std::optional<std::vector<StoredValue>> RecordOf(std::string_view payload, std::size_t most, bool& filled) {
    Fields fields(payload);
    std::vector<StoredValue> values;
    while (const std::optional<Field> field = fields.Next()) {
        if (most != 0 && values.size() == most) continue;
        StoredValue& value = values.emplace_back();
        value.kind = KindOf(field->type);
        if (value.kind == StoredValue::Kind::Integer) value.integer = IntegerOf(*field);
        else if (value.kind == StoredValue::Kind::Real) value.real = RealOf(*field);
        else value.bytes = field->bytes;
    }
    filled = fields.Filled();
    if (fields.Broken() && (most == 0 || values.size() < most)) return std::nullopt;
    return values;
}

// The fields of a key compared at most: a key of more that agrees in these is taken as in order.
constexpr std::size_t kKeyFields = 4;

// A key of a tree's pages: a rowid table's rowid, or the leading fields of a record that order an
// index's tree (their bytes on the page, or gathered from overflow pages into `owner`).
struct Key {
    std::int64_t rowid = 0;
    std::array<Field, kKeyFields> fields{};
    std::size_t read = 0;  // the fields of it that read
    std::shared_ptr<const std::string> owner;
};

// The keys a page's keys lie between, as the cells of the pages above it give them: after `lower`,
// and before `upper` (a rowid table's up to it).
struct Bounds {
    std::optional<Key> lower, upper;
};

enum class Order { Before, Same, After, Unknown };

// The order of two fields as SQLite sorts them: NULL, then numbers, text, blobs.
Order Compared(const Field& a, const Field& b, bool binary) {
    using Kind = StoredValue::Kind;
    const Kind ka = KindOf(a.type), kb = KindOf(b.type);
    const auto rank = [](Kind kind) {
        return kind == Kind::Null ? 0 : kind == Kind::Text ? 2 : kind == Kind::Blob ? 3 : 1;
    };
    const int ra = rank(ka), rb = rank(kb);
    if (ra != rb) return ra < rb ? Order::Before : Order::After;
    if (ra == 0) return Order::Same;
    if (ra == 1) {
        if (ka == Kind::Integer && kb == Kind::Integer) {
            const std::int64_t x = IntegerOf(a), y = IntegerOf(b);
            return x < y ? Order::Before : x > y ? Order::After : Order::Same;
        }
        // A long double holds every 64-bit integer exactly.
        const long double x = ka == Kind::Integer ? static_cast<long double>(IntegerOf(a)) : RealOf(a);
        const long double y = kb == Kind::Integer ? static_cast<long double>(IntegerOf(b)) : RealOf(b);
        return x < y ? Order::Before : x > y ? Order::After : Order::Same;
    }
    if (ra == 2 && !binary) return Order::Unknown;
    const int c = a.bytes.compare(b.bytes);  // byte by byte, unsigned, then the shorter first
    return c < 0 ? Order::Before : c > 0 ? Order::After : Order::Same;
}

Order Ordered(const Key& a, const Key& b, bool table, const std::vector<KeyField>& keys) {
    if (table) return a.rowid < b.rowid ? Order::Before : a.rowid > b.rowid ? Order::After : Order::Same;
    for (std::size_t i = 0; i < keys.size() && i < kKeyFields; ++i) {
        if (i >= a.read || i >= b.read) return Order::Unknown;
        const Order order = Compared(a.fields[i], b.fields[i], keys[i].binary);
        if (order == Order::Unknown) return order;
        if (order != Order::Same)
            return !keys[i].descending ? order : order == Order::Before ? Order::After : Order::Before;
    }
    return keys.empty() || keys.size() > kKeyFields ? Order::Unknown : Order::Same;
}

// A cell of a page and whether it holds together with its page.
struct CheckedCell {
    std::optional<Cell> cell;  // none: it does not parse
    std::string_view record;   // its payload, when it has one
    Key key;
    bool read = false;  // SQLite reads its record
    bool sound = false;
};

enum class Use : std::uint8_t { None, Tree, Overflow, Free, Map, Found };

struct Hole {
    std::uint32_t page = 0;
    std::uint32_t parent = 0;  // 0: the root
};

struct Walked {
    std::vector<Hole> holes;  // pages its readable pages name that are not pages of its kind
    bool broken = false;      // a readable page of it does not read whole, or names a page twice
    bool rowsLost = false;
    std::size_t held = 0;
    std::vector<std::set<StoredValue::Kind>> kinds;  // of each column, in the records it reaches
    bool found = false;                               // a group of lost pages was given to it
    std::vector<std::pair<std::uint32_t, std::vector<bool>>> pages;  // it reaches that hold rows; their sound cells
    std::vector<StoredRow> garbled;  // of cells it reaches that SQLite reads but that do not hold together
    bool hid = false;                // a page it reaches counts fewer cells than it holds
    std::vector<RowidSpan> spans;    // a rowid table's: where the rows of its lost and garbled pages lie
};

struct Group {
    bool table = false;
    std::vector<std::uint32_t> pages;
    std::vector<StoredRow> rows;
    std::size_t failed = 0;  // cells that did not read
    std::size_t missing = 0;  // pages its pages name that are no pages of a tree
};

class Reader {
public:
    Reader(const Image& image, const std::vector<PageTree>& trees, TreeRoots roots)
        : image_(image), trees_(trees), use_(image.Count() + std::size_t{1}, Use::None), walked_(trees.size()),
          roots_(roots) {}

    PageRows Read() {
        PageRows rows;
        const std::uint32_t encoding = Big32(image_.Bytes(), 56);
        rows.encoding = encoding >= 1 && encoding <= 3 ? static_cast<int>(encoding) : 1;
        for (std::size_t t = 0; t < trees_.size(); ++t) Walk(t);
        const bool freeWhole = MarkFreeList();
        MarkMaps();
        std::size_t unexplained = 0;  // pages no tree, list or map accounts for
        for (Group& group : Groups()) {
            const std::size_t pages = group.pages.size();
            if (!Place(std::move(group))) unexplained += pages;
        }
        std::set<std::uint32_t> holes;
        for (const Walked& walked : walked_)
            for (const Hole& hole : walked.holes) holes.insert(hole.page);
        for (std::uint32_t n = 1; n <= image_.Count(); ++n) unexplained += use_[n] == Use::None && !holes.contains(n);
        const bool explained = freeWhole && unexplained == 0;
        // A table whose root is not known and that was given no page lost its rows, unless as many
        // pages that hold nothing are left: each table has one root, and an empty table's is empty.
        // A table an index of which was found whole with entries held rows: its root is none of them.
        const auto indexed = [&](std::size_t t) {
            for (std::size_t i = 0; i < trees_.size(); ++i)
                if (trees_[i].index && trees_[i].table == trees_[t].root && FoundWhole(i, unexplained) &&
                    !placed_.at(i).front().rows.empty())
                    return true;
            return false;
        };
        std::map<bool, std::size_t> unfound;
        for (std::size_t t = 0; t < trees_.size(); ++t)
            if (RootLost(t) && !trees_[t].index && !walked_[t].found && !indexed(t)) ++unfound[trees_[t].rowidTable];
        for (std::size_t t = 0; t < trees_.size(); ++t)
            if (RootLost(t) && !trees_[t].index && !walked_[t].found)
                walked_[t].rowsLost = indexed(t) || unfound[trees_[t].rowidTable] > empty_[trees_[t].rowidTable];
        for (std::size_t t = 0; t < trees_.size(); ++t) {
            Walked& walked = walked_[t];
            if (walked.holes.empty() && !walked.broken && !walked.found && !walked.hid && !trees_[t].reached &&
                !RootLost(t))
                continue;
            for (const Hole& hole : walked.holes) walked.rowsLost |= HeldRows(t, hole);
            TreeRows& tree = rows.trees[trees_[t].root];
            tree.held += walked.held;
            tree.whole = (explained || (RootLost(t) && FoundWhole(t, unexplained))) && !walked.broken && !walked.rowsLost;
            tree.reachedWhole = !RootLost(t) && freeWhole && walked.holes.empty() && !walked.broken && !walked.rowsLost &&
                                !walked.hid && !walked.found;
            for (Group& group : placed_[t]) {
                tree.held += group.rows.size();
                std::move(group.rows.begin(), group.rows.end(), std::back_inserter(tree.lost));
            }
            // A damaged page it still reaches may stop SQLite before the pages after it: every row
            // its reached pages hold is given too, to be taken where SQLite did not give it.
            for (const auto& [page, sound] : walked.pages) ReadRows(page, sound, trees_[t].columns, tree.lost);
            tree.garbled = std::move(walked.garbled);
            tree.spansWhole = trees_[t].rowidTable && !RootLost(t);
            tree.spans = std::move(walked.spans);
        }
        return rows;
    }

    // The rows of page `n` of the one tree it was made with, and where those of its cells that do
    // not hold together with it lie.
    PageRead RowsOn(std::uint32_t n, const PageHead& head, const RowidSpan& bounds) const {
        const PageTree& tree = trees_.front();
        std::vector<CheckedCell> cells;
        Check(n, head, {}, &tree, [](std::uint32_t) { return true; }, cells);
        PageRead read;
        std::optional<std::int64_t> below = bounds.lower;  // the rowid of the last sound cell
        std::size_t open = 0;               // garbled cells since it
        for (const CheckedCell& c : cells) {
            bool filled = false;
            std::optional<std::vector<StoredValue>> values;
            if (c.sound && c.cell->payload) values = RecordOf(c.record, tree.columns, filled);
            if (!c.sound || (c.cell->payload && !values)) {
                read.garbled.push_back({tree.rowidTable ? below : std::nullopt, std::nullopt});
                ++open;
                continue;
            }
            for (; open > 0; --open) read.garbled[read.garbled.size() - open].upper = c.cell->rowid;
            below = c.cell->rowid;
            if (values) read.rows.push_back({c.cell->rowid, std::move(*values)});
        }
        for (; open > 0; --open) read.garbled[read.garbled.size() - open].upper = bounds.upper;
        if (!tree.rowidTable)
            for (RowidSpan& span : read.garbled) span.upper.reset();
        return read;
    }

private:
    bool Claim(std::uint32_t n, Use use) {
        if (n == 0 || n > image_.Count() || use_[n] != Use::None) return false;
        use_[n] = use;
        return true;
    }

    // An overflow page begins with the next one's number, whose first byte is 0 in any file under
    // 64 GiB: one that reads as a b-tree page is named by a damaged cell, and stays for its tree.
    bool ClaimOverflow(std::uint32_t n) { return !HeadOf(image_, n) && Claim(n, Use::Overflow); }

    // The cells of page `n` and which of them hold together with it: each parses with its overflow
    // pages, its record fills its payload exactly (and an index's holds each of its fields), it lies
    // in the page's cell area sharing no byte with another, and the keys rise within `bounds`.
    // Garbage written over a page leaves cells that SQLite reads, but rarely all of that. `cells`
    // is reused from page to page: fresh memory for each costs more than the checks.
    template <typename Follow>
    void Check(std::uint32_t n, const PageHead& head, const Bounds& bounds, const PageTree* tree, Follow follow,
               std::vector<CheckedCell>& cells) const {
        const std::string_view page = image_.Page(n);
        cells.assign(head.cells, CheckedCell{});
        const std::size_t most = tree ? tree->columns : 0;
        for (std::size_t i = 0; i < head.cells; ++i) {
            CheckedCell& c = cells[i];
            c.cell = CellOf(image_, page, head, i);
            if (!c.cell) continue;
            c.key.rowid = c.cell->rowid;
            bool filled = true, counted = true;
            if (c.cell->payload) {
                if (c.cell->local.size() == c.cell->size) {
                    c.record = c.cell->local;
                } else {
                    auto bytes = std::make_shared<std::string>();
                    if (!FollowChain(image_, *c.cell, bytes.get(), follow)) continue;
                    c.record = *bytes;
                    c.key.owner = std::move(bytes);
                }
                Fields fields(c.record);
                std::size_t held = 0;
                for (; const std::optional<Field> field = fields.Next(); ++held)
                    if (held < kKeyFields) c.key.fields[held] = *field;
                c.key.read = std::min(held, kKeyFields);
                c.read = !fields.Broken() || (most != 0 && held >= most);
                filled = fields.Filled();
                counted = most == 0 || (tree->index ? held == most : held >= 1);
            }
            c.sound = (c.read || !c.cell->payload) && filled && counted && c.cell->at >= head.content;
        }
        // Two cells never share a byte: both are suspect. The cells, free blocks and fragments of a
        // sound page fill its cell area exactly; only a page whose do not is searched for cells that
        // overlap.
        std::size_t filled = FreeBytes(page, n, head);
        for (const CheckedCell& c : cells)
            filled += c.sound ? std::max<std::size_t>(c.cell->end - c.cell->at, 4) : page.size();
        if (filled != page.size() - std::min(head.content, page.size())) {
            std::vector<std::size_t> byPlace;
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (cells[i].sound) byPlace.push_back(i);
            std::sort(byPlace.begin(), byPlace.end(),
                      [&](std::size_t a, std::size_t b) { return cells[a].cell->at < cells[b].cell->at; });
            for (std::size_t k = 1, furthest = byPlace.empty() ? 0 : byPlace[0]; k < byPlace.size(); ++k) {
                CheckedCell& c = cells[byPlace[k]];
                if (c.cell->at < cells[furthest].cell->end) c.sound = cells[furthest].sound = false;
                if (c.cell->end > cells[furthest].cell->end) furthest = byPlace[k];
            }
        }
        // The keys rise, within the page's bounds. Where they do not, the cells kept are the most
        // that rise together.
        const std::vector<KeyField> none;
        const std::vector<KeyField>& keys = tree && !head.table ? tree->keys : none;
        const auto before = [&](const Key& a, const Key& b, bool orSame) {
            const Order order = Ordered(a, b, head.table, keys);
            return order == Order::Before || order == Order::Unknown || (orSame && order == Order::Same);
        };
        std::vector<std::size_t> rising;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i].sound) rising.push_back(i);
        bool inOrder = true;
        for (std::size_t k = 1; k < rising.size() && inOrder; ++k)
            inOrder = before(cells[rising[k - 1]].key, cells[rising[k]].key, false);
        // A key beyond the bounds the page above gives is garbled where it is the only one on its
        // side; where several are, the key above is more likely garbled than they. Keys that rise
        // can be beyond only at their ends.
        const auto beyond = [&](std::size_t i) {
            if (bounds.lower && !before(*bounds.lower, cells[i].key, false)) return -1;
            return bounds.upper && !before(cells[i].key, *bounds.upper, head.table) ? 1 : 0;
        };
        std::size_t low = 0, high = 0, lowest = 0, highest = 0;
        for (std::size_t k = 0; k < rising.size(); ++k) {
            const int side = inOrder && k > 0 && k + 1 < rising.size() ? 0 : beyond(rising[k]);
            if (side < 0 && ++low == 1) lowest = rising[k];
            if (side > 0 && ++high == 1) highest = rising[k];
        }
        if (inOrder && rising.size() > 1 && low == 1) low += beyond(rising[1]) < 0;
        if (inOrder && rising.size() > 1 && high == 1) high += beyond(rising[rising.size() - 2]) > 0;
        if (low == 1) cells[lowest].sound = false;
        if (high == 1) cells[highest].sound = false;
        std::erase_if(rising, [&](std::size_t i) { return !cells[i].sound; });
        if (!inOrder) {
            std::vector<std::size_t> length(rising.size(), 1), from(rising.size(), rising.size());
            std::size_t best = 0;
            for (std::size_t k = 0; k < rising.size(); ++k) {
                for (std::size_t j = 0; j < k; ++j)
                    if (length[j] + 1 > length[k] && before(cells[rising[j]].key, cells[rising[k]].key, false)) {
                        length[k] = length[j] + 1;
                        from[k] = j;
                    }
                if (length[k] > length[best]) best = k;
            }
            std::vector<bool> kept(rising.size(), false);
            for (std::size_t k = best; k < rising.size(); k = from[k]) kept[k] = true;
            for (std::size_t k = 0; k < rising.size(); ++k) cells[rising[k]].sound = kept[k];
        }
    }

    // The cells page `n` holds: more than its header counts where the cells past the count, whose
    // pointers follow the counted ones, make its cell area add up exactly and the count does not.
    // SQLite passes such cells by without a word.
    std::size_t ShownCells(std::uint32_t n, const PageHead& head) const {
        const std::string_view page = image_.Page(n);
        const std::size_t area = page.size() - std::min(head.content, page.size());
        const auto filled = [&](std::size_t count) -> std::optional<std::size_t> {
            PageHead shown = head;
            shown.cells = count;
            std::size_t bytes = FreeBytes(page, n, shown);
            std::vector<std::pair<std::size_t, std::size_t>> spans;
            for (std::size_t i = 0; i < count; ++i) {
                const std::optional<Cell> cell = CellOf(image_, page, shown, i);
                if (!cell || cell->at < head.content) return std::nullopt;
                spans.emplace_back(cell->at, std::max<std::size_t>(cell->end, cell->at + 4));
                bytes += spans.back().second - spans.back().first;
            }
            std::sort(spans.begin(), spans.end());
            for (std::size_t i = 1; i < spans.size(); ++i)
                if (spans[i].first < spans[i - 1].second) return std::nullopt;
            return bytes;
        };
        const std::optional<std::size_t> counted = filled(head.cells);
        if (!counted || *counted >= area) return head.cells;
        for (std::size_t count = head.cells + 1; head.pointers + 2 * count <= head.content; ++count) {
            const std::optional<std::size_t> bytes = filled(count);
            if (!bytes || *bytes > area) break;
            if (*bytes == area) return count;
        }
        return head.cells;
    }

    // The bytes of a page's cell area that hold no cell: its free blocks and fragments; more than
    // the page holds when its list of free blocks does not read.
    static std::size_t FreeBytes(std::string_view page, std::uint32_t n, const PageHead& head) {
        const std::size_t at = n == 1 ? 100 : 0;
        std::size_t free = static_cast<std::uint8_t>(page[at + 7]);
        // Each block lies past the one before it: the list ends.
        for (std::size_t block = Big16(page, at + 1), last = 0; block != 0; last = block, block = Big16(page, block)) {
            if (block <= last || block < head.content || block + 4 > page.size()) return page.size() + 1;
            free += Big16(page, block + 2);
        }
        return free;
    }

    void Walk(std::size_t t) {
        if (RootLost(t)) return;
        const PageTree& tree = trees_[t];
        Walked& walked = walked_[t];
        struct Step {
            Hole at;
            Bounds bounds;
            bool trusted = true;  // the bounds come from pages whose checksums hold
        };
        std::vector<Step> pending;
        pending.push_back({{tree.root, 0}, {}});
        // The rowids a page's rows lie among, as the pages above it give them.
        const auto span = [&](const Step& step) {
            if (!tree.rowidTable) return;
            RowidSpan lost;
            if (step.trusted && step.bounds.lower) lost.lower = step.bounds.lower->rowid;
            if (step.trusted && step.bounds.upper) lost.upper = step.bounds.upper->rowid;
            walked.spans.push_back(lost);
        };
        std::vector<CheckedCell> cells;
        while (!pending.empty()) {
            Step step = std::move(pending.back());
            pending.pop_back();
            const Hole at = step.at;
            std::optional<PageHead> head =
                at.page >= 1 && at.page <= image_.Count() ? HeadOf(image_, at.page) : std::nullopt;
            if (at.page == 0 || at.page > image_.Count() || (head && use_[at.page] != Use::None)) {
                walked.broken = true;
                span(step);
                continue;
            }
            if (!head || head->table != tree.rowidTable) {
                walked.holes.push_back(at);
                span(step);
                continue;
            }
            use_[at.page] = Use::Tree;
            if (const std::size_t shown = ShownCells(at.page, *head); shown != head->cells) {
                head->cells = shown;
                shownCells_[at.page] = shown;
                walked.hid = true;
            }
            Check(at.page, *head, step.bounds, &tree, [&](std::uint32_t n) { return ClaimOverflow(n); }, cells);
            // Each child's keys lie between the keys of the sound cells either side of it.
            std::vector<const Key*> above(cells.size() + 1, step.bounds.upper ? &*step.bounds.upper : nullptr);
            for (std::size_t i = cells.size(); i-- > 0;) above[i] = cells[i].sound ? &cells[i].key : above[i + 1];
            const Key* below = step.bounds.lower ? &*step.bounds.lower : nullptr;
            const auto child = [&](std::uint32_t page, std::size_t i) {
                Step next{{page, at.page}, {}, step.trusted && image_.Trusted(at.page)};
                if (below) next.bounds.lower = *below;
                if (above[i]) next.bounds.upper = *above[i];
                pending.push_back(std::move(next));
            };
            if (std::any_of(cells.begin(), cells.end(), [](const CheckedCell& c) { return !c.sound; })) span(step);
            std::size_t sampled = 0;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const CheckedCell& c = cells[i];
                if (!c.sound) walked.broken = true;
                if (!c.cell) continue;
                if (!head->leaf) child(c.cell->child, i);
                if (c.sound) below = &c.key;
                if (!c.cell->payload) continue;
                ++walked.held;
                if (!c.read || (c.sound && (!head->leaf || sampled == kSampledCells))) continue;
                bool filled = false;
                std::optional<std::vector<StoredValue>> values = RecordOf(c.record, tree.columns, filled);
                if (!values) continue;
                if (!c.sound) {
                    walked.garbled.push_back({c.cell->rowid, std::move(*values)});
                    continue;
                }
                ++sampled;
                if (walked.kinds.size() < values->size()) walked.kinds.resize(values->size());
                for (std::size_t v = 0; v < values->size(); ++v) walked.kinds[v].insert((*values)[v].kind);
            }
            if (!head->leaf) child(head->right, cells.size());
            if (head->leaf || !tree.rowidTable) {
                std::vector<bool> sound;
                for (const CheckedCell& c : cells) sound.push_back(c.sound);
                walked.pages.emplace_back(at.page, std::move(sound));
            }
        }
    }

    // Whether a tree whose root is not known was found whole: its pages are one group that names no
    // page it lacks (a table that held nothing may have none). A root lost with every child but one
    // takes two pages no tree accounts for; one such page is another tree's, one of several groups.
    bool FoundWhole(std::size_t t, std::size_t unexplained) const {
        if (unexplained > 1) return false;
        const auto placed = placed_.find(t);
        if (placed == placed_.end() || placed->second.empty()) return !trees_[t].index;
        return placed->second.size() == 1 && placed->second[0].failed == 0 && placed->second[0].missing == 0;
    }

    // Whether the page a tree lost held rows: any page of an index's tree does; a rowid table's
    // interior pages do not, and a lost root was one when pages were found below it.
    bool HeldRows(std::size_t t, const Hole& hole) const {
        if (!trees_[t].rowidTable) return true;
        if (hole.parent == 0) return !walked_[t].found;
        const std::optional<PageHead> parent = HeadOf(image_, hole.parent);
        if (!parent) return true;
        // A tree's leaves are all at one depth: the lost page is a leaf when a sibling is.
        const std::string_view page = image_.Page(hole.parent);
        bool interiorSibling = false;
        for (std::size_t i = 0; i <= parent->cells; ++i) {
            std::optional<Cell> cell;
            if (i < parent->cells) cell = CellOf(image_, page, *parent, i);
            const std::uint32_t child = i < parent->cells ? (cell ? cell->child : 0) : parent->right;
            if (child == hole.page || child == 0) continue;
            const std::optional<PageHead> sibling = HeadOf(image_, child);
            if (sibling && sibling->leaf) return true;
            interiorSibling |= sibling.has_value();
        }
        return !interiorSibling;
    }

    // The free list the header names, else (the header lost with the schema) the one its trunk pages
    // give: a page that holds no tree and names, past the next trunk, free pages that hold no tree.
    bool MarkFreeList() {
        const std::string_view header = image_.Bytes();
        const std::uint32_t first = Big32(header, 32), total = Big32(header, 36);
        if (roots_ != TreeRoots::Lost || (first != 0 && total != 0)) return MarkFreeFrom(first, total);
        for (std::uint32_t n = 2; n <= image_.Count(); ++n) {
            const std::optional<std::uint32_t> leaves = TrunkLeaves(n);
            if (leaves && *leaves > 0) MarkFreeFrom(n, std::nullopt);
        }
        return true;
    }

    // Marks the list from the trunk `trunk` on; whether it holds `total` pages (any when none).
    bool MarkFreeFrom(std::uint32_t trunk, std::optional<std::uint32_t> total) {
        std::uint32_t counted = 0;
        for (; trunk != 0; trunk = Big32(image_.Page(trunk), 0)) {
            const std::optional<std::uint32_t> leaves = TrunkLeaves(trunk);
            if (!leaves || !Claim(trunk, Use::Free)) return false;
            ++counted;
            for (std::uint32_t i = 0; i < *leaves; ++i) Claim(Big32(image_.Page(trunk), 8 + 4 * std::size_t{i}), Use::Free);
            counted += *leaves;
        }
        return !total || counted == *total;
    }

    // The free pages a trunk page of the free list names; none when page `n` cannot be one: a tree's,
    // or naming a page twice, beyond the file or taken.
    std::optional<std::uint32_t> TrunkLeaves(std::uint32_t n) const {
        if (n == 0 || n > image_.Count() || use_[n] != Use::None) return std::nullopt;
        const std::string_view page = image_.Page(n);
        const std::uint32_t next = Big32(page, 0), leaves = Big32(page, 4);
        if (next > image_.Count() || leaves > image_.Usable() / 4 - 2) return std::nullopt;
        std::set<std::uint32_t> named{n};
        for (std::uint32_t i = 0; i < leaves; ++i) {
            const std::uint32_t leaf = Big32(page, 8 + 4 * std::size_t{i});
            if (leaf < 2 || leaf > image_.Count() || use_[leaf] != Use::None || !named.insert(leaf).second)
                return std::nullopt;
        }
        return leaves;
    }

    void MarkMaps() {
        const std::uint64_t lock = kLockByte / image_.Size() + 1;
        if (lock <= image_.Count()) Claim(static_cast<std::uint32_t>(lock), Use::Map);
        if (Big32(image_.Bytes(), 52) == 0) return;  // no pointer maps: not a self-vacuuming file
        const std::uint64_t every = image_.Usable() / 5 + 1;
        for (std::uint64_t n = 2; n <= image_.Count(); n += every)
            Claim(static_cast<std::uint32_t>(n == lock ? n + 1 : n), Use::Map);
    }

    // The b-tree pages no tree reaches, each with the unreached pages it names beneath it.
    std::vector<Group> Groups() {
        const std::uint32_t count = image_.Count();
        std::vector<std::optional<PageHead>> heads(count + std::size_t{1});
        for (std::uint32_t n = 1; n <= count; ++n)
            if (use_[n] == Use::None) heads[n] = HeadOf(image_, n);
        std::vector<std::uint32_t> parent(count + std::size_t{1}, 0);
        const auto children = [&](std::uint32_t n, auto each) {
            const std::string_view page = image_.Page(n);
            for (std::size_t i = 0; i < heads[n]->cells; ++i)
                if (const std::optional<Cell> cell = CellOf(image_, page, *heads[n], i)) each(cell->child);
            each(heads[n]->right);
        };
        for (std::uint32_t n = 1; n <= count; ++n) {
            if (!heads[n] || heads[n]->leaf) continue;
            children(n, [&](std::uint32_t child) {
                if (child != n && child >= 1 && child <= count && heads[child] &&
                    heads[child]->table == heads[n]->table && parent[child] == 0)
                    parent[child] = n;
            });
        }
        std::vector<Group> groups;
        for (std::uint32_t top = 1; top <= count; ++top) {
            if (!heads[top] || parent[top] != 0) continue;
            Group group;
            group.table = heads[top]->table;
            // Each page has one parent and a top none: the walk meets each page once.
            for (std::vector<std::uint32_t> pending{top}; !pending.empty();) {
                const std::uint32_t n = pending.back();
                pending.pop_back();
                group.pages.push_back(n);
                use_[n] = Use::Found;
                if (!heads[n]->leaf)
                    children(n, [&](std::uint32_t child) {
                        if (child >= 1 && child <= count && parent[child] == n && use_[child] == Use::None)
                            pending.push_back(child);
                        // A page it names past the end of a file cut short held rows.
                        else if (child == 0 || child > count)
                            ++group.failed;
                        else if (!heads[child] && use_[child] == Use::None)
                            ++group.missing;
                    });
            }
            groups.push_back(std::move(group));
        }
        std::vector<CheckedCell> cells;
        for (Group& group : groups) {
            for (const std::uint32_t n : group.pages) {
                Check(n, *heads[n], {}, nullptr, [&](std::uint32_t p) { return ClaimOverflow(p); }, cells);
                std::vector<bool> sound;
                for (const CheckedCell& c : cells) sound.push_back(c.sound);
                group.failed += ReadRows(n, sound, 0, group.rows);
            }
        }
        return groups;
    }

    // The rows of the cells of page `n` that hold together with it (`sound`, as checked), whose
    // overflow pages were claimed, into `rows`; how many cells with rows do not read.
    std::size_t ReadRows(std::uint32_t n, const std::vector<bool>& sound, std::size_t most,
                         std::vector<StoredRow>& rows) const {
        std::optional<PageHead> head = HeadOf(image_, n);
        if (const auto shown = shownCells_.find(n); head && shown != shownCells_.end()) head->cells = shown->second;
        const std::string_view page = image_.Page(n);
        std::size_t failed = 0;
        // Where pages carry no checksums, a page that fails its own checks may hold garbled values in
        // the cells that pass them too.
        const bool suspect = !image_.Checked() && std::find(sound.begin(), sound.end(), false) != sound.end();
        for (std::size_t i = 0; head && i < head->cells && i < sound.size(); ++i) {
            const std::optional<Cell> cell = CellOf(image_, page, *head, i);
            if (cell && !cell->payload) continue;
            std::string bytes;
            bool filled = false;
            std::optional<std::vector<StoredValue>> values;
            bool unsure = suspect || !image_.Trusted(n);
            const auto claimed = [&](std::uint32_t p) {
                unsure = unsure || !image_.Trusted(p);
                return use_[p] == Use::Overflow;
            };
            if (sound[i] && cell->local.size() == cell->size)
                values = RecordOf(cell->local, most, filled);
            else if (sound[i] && FollowChain(image_, *cell, &bytes, claimed))
                values = RecordOf(bytes, most, filled);
            if (!values) {
                ++failed;
                continue;
            }
            rows.push_back({cell->rowid, std::move(*values), unsure});
        }
        return failed;
    }

    // How closely a group must fit a tree: by the number of values, then also the kinds of value
    // its readable records hold, the kinds its columns take, and the exact number of its columns.
    enum class Fit { Loosely, ByKinds, ByAffinity, Exactly };

    bool Fits(std::size_t t, const Group& group, Fit fit) const {
        const PageTree& tree = trees_[t];
        for (const StoredRow& row : group.rows) {
            const std::size_t n = row.values.size();
            if (tree.index ? n != tree.columns : n == 0 || n > tree.columns) return false;
            if (fit == Fit::Exactly && n != tree.columns) return false;
            const auto& kinds = walked_[t].kinds;
            for (std::size_t c = 0; c < n; ++c) {
                const StoredValue::Kind kind = row.values[c].kind;
                if (kind == StoredValue::Kind::Null) continue;
                if (fit == Fit::ByKinds && c < kinds.size() && !kinds[c].empty() && !kinds[c].contains(kind))
                    return false;
                if (fit == Fit::ByAffinity && c < tree.affinities.size() && !Takes(tree.affinities[c], kind))
                    return false;
            }
        }
        return true;
    }

    // Whether a column of that affinity holds a value of that kind, as SQLite stores it.
    static bool Takes(Affinity affinity, StoredValue::Kind kind) {
        using Kind = StoredValue::Kind;
        switch (affinity) {
        case Affinity::Integer:
        case Affinity::Real: return kind == Kind::Integer || kind == Kind::Real;
        case Affinity::Text: return kind == Kind::Text || kind == Kind::Blob;
        default: return true;
        }
    }

    // Whether the tree's root is not known: every tree's but the schema's own when the roots are lost.
    bool RootLost(std::size_t t) const { return roots_ == TreeRoots::Lost && trees_[t].root != 1; }

    // Of the trees a group fits alike, those whose columns take the fewest of its values as any
    // column would (no declared kind): a table of numbers fits one with an untyped column as well.
    std::vector<std::size_t> MostSpecific(const Group& group, const std::vector<std::size_t>& fitting) const {
        std::vector<std::size_t> closest;
        std::optional<std::size_t> fewest;
        for (const std::size_t t : fitting) {
            const std::vector<Affinity>& affinities = trees_[t].affinities;
            std::size_t loose = 0;
            for (const StoredRow& row : group.rows)
                for (std::size_t c = 0; c < row.values.size(); ++c)
                    loose += row.values[c].kind != StoredValue::Kind::Null &&
                             (c >= affinities.size() || affinities[c] == Affinity::Blob ||
                              affinities[c] == Affinity::Numeric);
            if (!fewest || loose < *fewest) {
                closest.clear();
                fewest = loose;
            }
            if (loose == *fewest) closest.push_back(t);
        }
        return closest;
    }

    // Gives a group to the one damaged tree of its kind its records fit, each closer fit deciding
    // between those that fit before; false when none or more than one does.
    bool Place(Group group) {
        std::vector<std::size_t> fitting;
        for (std::size_t t = 0; t < trees_.size(); ++t)
            if ((!walked_[t].holes.empty() || walked_[t].broken || RootLost(t)) &&
                trees_[t].rowidTable == group.table && Fits(t, group, Fit::Loosely))
                fitting.push_back(t);
        // Rows only indexes could hold are made anew with them.
        const bool indexes = !fitting.empty() &&
                             std::all_of(fitting.begin(), fitting.end(), [&](std::size_t t) { return trees_[t].index; });
        for (const Fit fit : {Fit::ByKinds, Fit::ByAffinity, Fit::Exactly}) {
            if (fitting.size() <= 1) break;
            std::vector<std::size_t> closer;
            for (const std::size_t t : fitting)
                if (Fits(t, group, fit)) closer.push_back(t);
            if (!closer.empty()) fitting = std::move(closer);
        }
        if (fitting.size() > 1) fitting = MostSpecific(group, fitting);
        if (fitting.size() != 1) {
            // Pages that hold nothing lose nothing.
            if (group.rows.empty() && group.failed == 0) {
                ++empty_[group.table];
                return true;
            }
            return indexes;
        }
        Walked& walked = walked_[fitting[0]];
        walked.found = true;
        walked.rowsLost |= group.failed > 0;
        placed_[fitting[0]].push_back(std::move(group));
        return true;
    }

    const Image& image_;
    const std::vector<PageTree>& trees_;
    std::vector<Use> use_;
    std::vector<Walked> walked_;
    std::map<std::size_t, std::vector<Group>> placed_;
    std::map<bool, std::size_t> empty_;  // pages that hold nothing no one tree fits, by kind
    std::map<std::uint32_t, std::size_t> shownCells_;  // pages whose header hid cells: the cells they hold
    TreeRoots roots_;
};

}  // namespace

std::optional<PageRead> RowsOfPage(std::string_view image, std::uint32_t page, const PageTree& tree,
                                   const RowidSpan& bounds) {
    const Image pages(image);
    const std::optional<PageHead> head = HeadOf(pages, page);
    if (!head || head->table != tree.rowidTable) return std::nullopt;
    const std::vector<PageTree> trees{tree};
    return Reader(pages, trees, TreeRoots::Known).RowsOn(page, *head, bounds);
}

PagePlace TreeOfPage(std::string_view image, const std::vector<std::uint32_t>& roots, std::uint32_t page) {
    const Image pages(image);
    std::vector<bool> seen(pages.Count() + std::size_t{1}, false);
    struct Step {
        std::uint32_t page;
        RowidSpan span;
    };
    for (const std::uint32_t root : roots) {
        std::vector<Step> pending{{root, {}}};
        while (!pending.empty()) {
            const Step step = pending.back();
            pending.pop_back();
            if (step.page == page) return {root, step.span};
            const std::uint32_t n = step.page;
            if (n == 0 || n > pages.Count() || seen[n]) continue;
            seen[n] = true;
            const std::optional<PageHead> head = HeadOf(pages, n);
            if (!head || head->leaf) continue;
            // A rowid table's child holds the rowids after the key before it and up to its own.
            std::optional<std::int64_t> below = step.span.lower;
            for (std::size_t i = 0; i < head->cells; ++i) {
                const std::optional<Cell> cell = CellOf(pages, pages.Page(n), *head, i);
                if (!cell) {
                    below.reset();
                    continue;
                }
                Step child{cell->child, {}};
                if (head->table && pages.Trusted(n)) child.span = {below, cell->rowid};
                pending.push_back(child);
                below = cell->rowid;
            }
            Step right{head->right, {}};
            if (head->table && pages.Trusted(n)) right.span = {below, step.span.upper};
            pending.push_back(right);
        }
    }
    return {};
}

PageRows ReadLostRows(std::string_view image, const std::vector<PageTree>& trees, TreeRoots roots) {
    const Image pages(image);
    if (pages.Count() == 0) return {};
    return Reader(pages, trees, roots).Read();
}

}  // namespace platform

namespace platform {
namespace {

// A cell's record whole, its overflow pages followed; none when they do not read. `trusted` turns
// false where a page of it fails its checksum.
std::optional<std::string> RecordBytes(const Image& image, const Cell& cell, bool& trusted) {
    if (cell.local.size() == cell.size) return std::string(cell.local);
    std::string bytes;
    std::set<std::uint32_t> seen;
    const auto visit = [&](std::uint32_t n) {
        trusted = trusted && image.Trusted(n);
        return seen.insert(n).second;
    };
    if (!FollowChain(image, cell, &bytes, visit)) return std::nullopt;
    return bytes;
}

// The key a cell of a tree's page gives: a rowid table's rowid, or the leading fields of its record.
std::optional<Key> KeyOfCell(const Image& image, const Cell& cell, bool& trusted) {
    Key key;
    key.rowid = cell.rowid;
    if (!cell.payload) return key;
    std::optional<std::string> record = RecordBytes(image, cell, trusted);
    if (!record) return std::nullopt;
    auto owner = std::make_shared<const std::string>(std::move(*record));
    Fields fields(*owner);
    std::size_t held = 0;
    for (; const std::optional<Field> field = fields.Next(); ++held)
        if (held < kKeyFields) key.fields[held] = *field;
    key.read = std::min(held, kKeyFields);
    key.owner = std::move(owner);
    return key;
}

// The keys page `page` of `tree` holds as the pages above it bound them; none when they are not known.
std::optional<Bounds> BoundsOfPage(const Image& image, const PageTree& tree, std::uint32_t page,
                                   const std::vector<std::uint32_t>& unsure) {
    struct Step {
        std::uint32_t page;
        Bounds bounds;
        bool bounded = true;  // every page above it gave its keys
    };
    std::vector<Step> pending{{tree.root, {}}};
    std::set<std::uint32_t> seen;
    while (!pending.empty()) {
        Step step = std::move(pending.back());
        pending.pop_back();
        if (step.page == page) return step.bounded ? std::optional<Bounds>(std::move(step.bounds)) : std::nullopt;
        if (!seen.insert(step.page).second) return std::nullopt;  // a page named twice: no tree
        const std::optional<PageHead> head = HeadOf(image, step.page);
        if (!head || head->leaf || head->table != tree.rowidTable) continue;
        bool bounded = step.bounded && image.Trusted(step.page) &&
                       std::find(unsure.begin(), unsure.end(), step.page) == unsure.end();
        const std::string_view bytes = image.Page(step.page);
        std::optional<Key> below = step.bounds.lower;
        for (std::size_t i = 0; i < head->cells; ++i) {
            const std::optional<Cell> cell = CellOf(image, bytes, *head, i);
            bool trusted = true;
            const std::optional<Key> key = cell ? KeyOfCell(image, *cell, trusted) : std::nullopt;
            if (!key || !trusted) bounded = false;
            if (!cell) continue;
            Step child{cell->child, {}, bounded && key};
            child.bounds.lower = below;
            if (key) child.bounds.upper = *key;
            pending.push_back(std::move(child));
            below = key;
        }
        Step right{head->right, {}, bounded && (below || head->cells == 0)};
        right.bounds.lower = below;
        right.bounds.upper = step.bounds.upper;
        pending.push_back(std::move(right));
    }
    return std::nullopt;
}

// Every row of `tree` in `image` whose key lies within `bounds`; none when a page of it does not read.
std::optional<std::vector<StoredRow>> RowsWithin(const Image& image, const PageTree& tree, const Bounds& bounds) {
    std::vector<StoredRow> rows;
    std::vector<std::uint32_t> pending{tree.root};
    std::set<std::uint32_t> seen;
    while (!pending.empty()) {
        const std::uint32_t n = pending.back();
        pending.pop_back();
        const std::optional<PageHead> head = HeadOf(image, n);
        if (!seen.insert(n).second || !head || head->table != tree.rowidTable) return std::nullopt;
        const std::string_view bytes = image.Page(n);
        for (std::size_t i = 0; i < head->cells; ++i) {
            const std::optional<Cell> cell = CellOf(image, bytes, *head, i);
            if (!cell) return std::nullopt;
            if (!head->leaf) pending.push_back(cell->child);
            if (!cell->payload) continue;
            bool trusted = image.Trusted(n);
            const std::optional<Key> key = KeyOfCell(image, *cell, trusted);
            if (!key) return std::nullopt;
            const Order above = bounds.lower ? Ordered(*bounds.lower, *key, tree.rowidTable, tree.keys) : Order::Before;
            const Order below = bounds.upper ? Ordered(*key, *bounds.upper, tree.rowidTable, tree.keys) : Order::Before;
            if (above == Order::Unknown || below == Order::Unknown) return std::nullopt;
            // A rowid table's page holds the rowid that bounds it from above; an index's does not.
            if (above != Order::Before || below == Order::After || (below == Order::Same && !tree.rowidTable)) continue;
            bool filled = false;
            std::optional<std::vector<StoredValue>> values = RecordOf(*key->owner, tree.columns, filled);
            if (!values) return std::nullopt;
            rows.push_back({cell->rowid, std::move(*values), !trusted});
        }
        if (!head->leaf) pending.push_back(head->right);
    }
    return rows;
}

}  // namespace

std::optional<std::vector<StoredRow>> RowsBeforeChange(std::string_view after, std::string_view before,
                                                       const PageTree& tree, std::uint32_t page,
                                                       const std::vector<std::uint32_t>& unsure) {
    const Image now(after), then(before);
    if (now.Count() == 0 || then.Count() == 0 || now.Size() != then.Size()) return std::nullopt;
    const std::optional<Bounds> bounds = BoundsOfPage(now, tree, page, unsure);
    if (!bounds) return std::nullopt;
    return RowsWithin(then, tree, *bounds);
}

}  // namespace platform
