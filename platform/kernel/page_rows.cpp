// Reading a database's pages without SQLite: every tree is walked from its root and every page each
// one reaches, its overflow pages, the free list and the pointer maps are marked. A b-tree page left
// unmarked lost the page above it; the pages it names are gathered under it, and the group is given
// to the one damaged tree whose kind and records it fits. The rows of a tree are then all known when
// each page it lost held none (an interior page of a rowid table) and no page is left unexplained.
#include "kernel/page_rows.h"

#include <algorithm>
#include <bit>
#include <iterator>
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
    }

    std::uint32_t Count() const { return count_; }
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
};

struct PageHead {
    bool leaf = false;
    bool table = false;
    std::size_t pointers = 0;  // where the cell pointers begin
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
    if (head.pointers + 2 * head.cells > page.size()) return std::nullopt;
    if (!head.leaf) head.right = Big32(page, at + 8);
    return head;
}

struct Cell {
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
    if (!head.leaf) {
        if (at + 4 > page.size()) return std::nullopt;
        cell.child = Big32(page, at);
        at += 4;
    }
    std::uint64_t key = 0;
    if (head.table && !head.leaf) {
        if (!Varint(page, at, key)) return std::nullopt;
        cell.rowid = static_cast<std::int64_t>(key);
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

std::optional<std::vector<StoredValue>> RecordOf(std::string_view payload) {
    std::size_t at = 0;
    std::uint64_t headerSize = 0;
    if (!Varint(payload, at, headerSize) || headerSize > payload.size() || headerSize < at) return std::nullopt;
    const std::string_view header = payload.substr(0, static_cast<std::size_t>(headerSize));
    std::size_t body = header.size();
    std::vector<StoredValue> values;
    while (at < header.size()) {
        std::uint64_t type = 0;
        if (!Varint(header, at, type) || type == 10 || type == 11) return std::nullopt;
        static constexpr std::size_t kLengths[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
        const std::uint64_t length = type >= 12 ? (type - 12) / 2 : kLengths[type];
        if (length > payload.size() - body) return std::nullopt;
        const std::string_view field = payload.substr(body, static_cast<std::size_t>(length));
        body += field.size();
        StoredValue value;
        if (type >= 12) {
            value.kind = type % 2 == 1 ? StoredValue::Kind::Text : StoredValue::Kind::Blob;
            value.bytes = field;
        } else if (type == 7) {
            std::uint64_t bits = 0;
            for (const char c : field) bits = (bits << 8) | static_cast<std::uint8_t>(c);
            value.kind = StoredValue::Kind::Real;
            value.real = std::bit_cast<double>(bits);
        } else if (type != 0) {
            value.kind = StoredValue::Kind::Integer;
            if (type >= 8) {
                value.integer = static_cast<std::int64_t>(type - 8);
            } else {
                std::uint64_t bits = static_cast<std::uint8_t>(field[0]) >= 0x80 ? ~std::uint64_t{0} : 0;
                for (const char c : field) bits = (bits << 8) | static_cast<std::uint8_t>(c);
                value.integer = static_cast<std::int64_t>(bits);
            }
        }
        values.push_back(std::move(value));
    }
    if (body != payload.size()) return std::nullopt;
    return values;
}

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
    std::vector<std::uint32_t> pages;                 // the pages it reaches that hold rows
};

struct Group {
    bool table = false;
    std::vector<std::uint32_t> pages;
    std::vector<StoredRow> rows;
    std::size_t failed = 0;  // cells that did not read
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
        bool groupsPlaced = true;
        for (Group& group : Groups()) groupsPlaced &= Place(std::move(group));
        std::set<std::uint32_t> holes;
        for (const Walked& walked : walked_)
            for (const Hole& hole : walked.holes) holes.insert(hole.page);
        bool explained = freeWhole && groupsPlaced;
        for (std::uint32_t n = 1; n <= image_.Count() && explained; ++n)
            explained = use_[n] != Use::None || holes.contains(n);
        // A table whose root is not known and that was given no page lost its rows, unless as many
        // pages that hold nothing are left: each table has one root, and an empty table's is empty.
        std::map<bool, std::size_t> unfound;
        for (std::size_t t = 0; t < trees_.size(); ++t)
            if (RootLost(t) && !trees_[t].index && !walked_[t].found) ++unfound[trees_[t].rowidTable];
        for (std::size_t t = 0; t < trees_.size(); ++t)
            if (RootLost(t) && !trees_[t].index && !walked_[t].found)
                walked_[t].rowsLost = unfound[trees_[t].rowidTable] > empty_[trees_[t].rowidTable];
        for (std::size_t t = 0; t < trees_.size(); ++t) {
            Walked& walked = walked_[t];
            if (walked.holes.empty() && !walked.broken && !walked.found && !trees_[t].reached && !RootLost(t))
                continue;
            for (const Hole& hole : walked.holes) walked.rowsLost |= HeldRows(t, hole);
            TreeRows& tree = rows.trees[trees_[t].root];
            tree.held += walked.held;
            tree.whole = explained && !walked.broken && !walked.rowsLost;
            for (Group& group : placed_[t]) {
                tree.held += group.rows.size();
                std::move(group.rows.begin(), group.rows.end(), std::back_inserter(tree.lost));
            }
            // A damaged page it still reaches may stop SQLite before the pages after it: every row
            // its reached pages hold is given too, to be taken where SQLite did not give it.
            if (!trees_[t].index) {
                Group reached;
                reached.table = trees_[t].rowidTable;
                reached.pages = walked.pages;
                ReadRows(reached, Chains::Walked);
                std::move(reached.rows.begin(), reached.rows.end(), std::back_inserter(tree.lost));
            }
        }
        return rows;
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

    void Walk(std::size_t t) {
        if (RootLost(t)) return;
        const PageTree& tree = trees_[t];
        Walked& walked = walked_[t];
        std::vector<Hole> pending{{tree.root, 0}};
        while (!pending.empty()) {
            const Hole at = pending.back();
            pending.pop_back();
            const std::optional<PageHead> head =
                at.page >= 1 && at.page <= image_.Count() ? HeadOf(image_, at.page) : std::nullopt;
            if (at.page == 0 || at.page > image_.Count() || (head && use_[at.page] != Use::None)) {
                walked.broken = true;
                continue;
            }
            if (!head || head->table != tree.rowidTable) {
                walked.holes.push_back(at);
                continue;
            }
            use_[at.page] = Use::Tree;
            if (head->leaf || !tree.rowidTable) walked.pages.push_back(at.page);
            const std::string_view page = image_.Page(at.page);
            for (std::size_t i = 0; i < head->cells; ++i) {
                const std::optional<Cell> cell = CellOf(image_, page, *head, i);
                if (!cell) {
                    walked.broken = true;
                    continue;
                }
                if (!head->leaf) pending.push_back({cell->child, at.page});
                if (!cell->payload) continue;
                ++walked.held;
                std::string bytes;
                const bool sampled = head->leaf && i < kSampledCells;
                if (!FollowChain(image_, *cell, sampled ? &bytes : nullptr,
                                 [&](std::uint32_t n) { return ClaimOverflow(n); })) {
                    walked.broken = true;
                    continue;
                }
                if (!sampled) continue;
                if (const auto values = RecordOf(bytes)) {
                    if (walked.kinds.size() < values->size()) walked.kinds.resize(values->size());
                    for (std::size_t c = 0; c < values->size(); ++c) walked.kinds[c].insert((*values)[c].kind);
                }
            }
            if (!head->leaf) pending.push_back({head->right, at.page});
        }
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

    bool MarkFreeList() {
        const std::string_view header = image_.Bytes();
        const std::uint32_t total = Big32(header, 36);
        std::uint32_t counted = 0;
        const std::size_t most = image_.Usable() / 4 - 2;
        for (std::uint32_t trunk = Big32(header, 32); trunk != 0;) {
            if (!Claim(trunk, Use::Free)) return false;
            ++counted;
            const std::string_view page = image_.Page(trunk);
            const std::uint32_t leaves = Big32(page, 4);
            if (leaves > most) return false;
            for (std::uint32_t i = 0; i < leaves; ++i) {
                if (!Claim(Big32(page, 8 + 4 * std::size_t{i}), Use::Free)) return false;
                ++counted;
            }
            trunk = Big32(page, 0);
        }
        return counted == total;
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
                    });
            }
            groups.push_back(std::move(group));
        }
        for (Group& group : groups) ReadRows(group);
        return groups;
    }

    // Overflow pages of rows found are claimed; those of pages a tree reaches were by its walk.
    enum class Chains { Claimed, Walked };

    void ReadRows(Group& group, Chains chains = Chains::Claimed) {
        for (const std::uint32_t n : group.pages) {
            const std::optional<PageHead> head = HeadOf(image_, n);
            const std::string_view page = image_.Page(n);
            std::optional<std::int64_t> before;
            for (std::size_t i = 0; head && i < head->cells; ++i) {
                const std::optional<Cell> cell = CellOf(image_, page, *head, i);
                if (cell && !cell->payload) continue;
                std::string bytes;
                std::optional<std::vector<StoredValue>> values;
                const auto follow = [&](std::uint32_t p) {
                    return chains == Chains::Walked ? use_[p] == Use::Overflow : ClaimOverflow(p);
                };
                // A table's leaf holds its rows in key order: a cell out of it is garbage.
                const bool inOrder = !cell || !head->table || !before || cell->rowid > *before;
                if (cell && inOrder && FollowChain(image_, *cell, &bytes, follow)) values = RecordOf(bytes);
                if (!values) {
                    ++group.failed;
                    continue;
                }
                before = cell->rowid;
                group.rows.push_back({cell->rowid, std::move(*values)});
            }
        }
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
    TreeRoots roots_;
};

}  // namespace

PageRows ReadLostRows(std::string_view image, const std::vector<PageTree>& trees, TreeRoots roots) {
    const Image pages(image);
    if (pages.Count() == 0) return {};
    return Reader(pages, trees, roots).Read();
}

}  // namespace platform
