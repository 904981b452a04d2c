// The PIM store: pim.vol in the device root, one SQLite database in write-ahead mode that the object
// model, the database volume and devicectl all read and write.
//
// Invariants:
//  1. Every save or delete is one transaction (BEGIN IMMEDIATE .. COMMIT); a failure rolls it back.
//  2. One connection per process and device root, guarded by one lock, so both of the program's
//     threads may call in; other processes wait on SQLite's busy timeout.
//  3. A file that SQLite reports damaged, when it is opened or on any later call, is said so on
//     standard error and never written to again. Its sole user keeps it aside as
//     pim.vol.damaged-<time> and copies every row that still reads into a new pim.vol (at the open,
//     at the end of the call that met the damage, which is then made again on the new store, or
//     when its last session here closes), saying how many items were kept and how many could not
//     be read. While others have it open it stays reported for the process's life. Every page (and
//     the log's checksums) is checked only at the first open after a writer ended without closing;
//     a busy answer is never damage.
//  4. OIDs stay inside their kind's range; a kind's OIDs are handed out upwards, above every OID
//     the store holds whatever its counters say, and reused only when the range is full. A new
//     item never replaces one. A new category's id lies above every id an item names, so that it
//     never lends its name to items whose category a salvage lost.
//  5. A read of several queries runs in one deferred transaction: it takes the read locks once and
//     writes nothing.
//  6. A session that only read writes nothing to the device (but a damaged store's salvage, 3.), at
//     close either: the last one to close after a write copies the log into pim.vol and empties it,
//     keeping the log and index files, so a reader finds them made (a read that fails on the way
//     loses nothing: the changes stay whole in the log, and it is said as such, TidyingLog). A session opened for reading alone (GetForReading) keeps its index
//     in its own memory when no other process has the store open.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "kernel/shared_database.h"
#include "pim/item_data.h"
#include "pim/range_selection.h"
#include "pim/sqlite_statement.h"
#include "pim/stored_values.h"

namespace platform::pim {

inline constexpr CEOID kAppointmentOidBase = 0x40000000u;
inline constexpr CEOID kContactOidBase = 0x80000000u;
inline constexpr CEOID kTaskOidBase = 0xC0000000u;
inline constexpr CEOID kOidsPerKind = 0x4E20u;

CEOID OidBase(ItemKind kind);
// What a save of a new item gives when its kind already holds kOidsPerKind items.
inline constexpr HRESULT kStoreFull = E_OUTOFMEMORY;
// Says which kind is full and how many it holds: "the store is full: it holds 20000 appointments,
// the most it can keep".
std::string StoreFullText(ItemKind kind, std::size_t held);
std::optional<ItemKind> KindOfOid(CEOID oid);
// What a failed open, save or delete of the store met, as a message says it: the store damaged, or
// the device folder full, read-only or not to be opened; empty for any other failure.
std::string StoreProblemText(HRESULT failure);
// What the rows of the store's tables are to its user, for the words of a salvage.
std::span<const RowWords> StoreRowWords();
// The statements that make a new store's tables and mark its version: the tables a salvage looks
// for in the pages of a store whose own schema is lost.
const std::string& StoreSchema();

enum class Change { Created, Changed, Deleted };

struct Category {
    LONG id = 0;
    std::u16string name;
};

// An item as the database volume hands it out: its properties in identifier order (values never
// empty) as a run of FlatItems::values, its categories in their order, and its pattern.
struct FlatItem {
    CEOID oid = 0;
    std::size_t first = 0;  // its run
    std::size_t count = 0;
    std::vector<std::u16string> categories;
    RecurrenceData recurrence;
};

// Whether a read of many items reads their notes now or leaves them in the store until asked for.
enum class NotesRead { Now, WhenAsked };
// Whether a read of one item reads a contact's picture now or leaves it in the store until asked for.
enum class PictureRead { Now, WhenAsked };

struct FlatItems {
    std::vector<FlatItem> items;
    StoredValues values;
    // The changed occurrences and recipients of the few items that have any, each with its item's
    // place in `items`, in the order of the places.
    std::vector<std::pair<std::size_t, ExceptionData>> exceptions;
    std::vector<std::pair<std::size_t, RecipientData>> recipients;

    // The item whole, as Store::Load gives it; with `only` given, just those of its properties.
    ItemData Whole(std::size_t place, ItemKind kind, std::span<const CEPROPID> only = {}) const;
};

// What a date range needs (see Store::LoadForRange): the items read for it, and the series it
// shares with the store's own copy of them while the store keeps one. A range read ahead for a
// month's list may come with the list's elements selected from them (and `read` and `kept` then
// taken into the selection's items), for the restriction `selectedFor`.
struct RangeItems {
    std::vector<ItemData> read;
    std::vector<std::shared_ptr<const ItemData>> kept;
    std::shared_ptr<Selection> selected;
    std::u16string selectedFor;
};

// A month's list to select ahead with its range: its restriction as given and as parsed.
struct SelectAhead {
    std::u16string text;
    std::shared_ptr<const Restriction> restriction;
};

struct CategoryAssignment {
    CEOID oid = 0;
    LONG category = 0;
};

class Store {
public:
    // The store of the current device root, opened (and made when missing) on first use. Null with
    // `error` set when the file is not a sound store.
    static std::shared_ptr<Store> Get(HRESULT* error = nullptr);
    // Opens an existing store only (the volume's open-existing mount).
    static std::shared_ptr<Store> GetExisting(HRESULT* error = nullptr);
    // For a command that only reads: the store open in this process, else a session of its own that
    // can only read and writes nothing (no store: null, ERROR_FILE_NOT_FOUND). A damaged file is
    // salvaged as a writer's open does (see 3.), the one write such a session makes.
    static std::shared_ptr<Store> GetForReading(HRESULT* error = nullptr);
    // The store of the current device root when this process has it open; none is opened for it.
    static std::shared_ptr<Store> Opened();
    ~Store();

    std::recursive_mutex& Lock() { return lock_; }
    // SQLite found the store damaged: what was read from it may have stopped short.
    bool Damaged() const { return damaged_; }
    // A read of the device's files failed since the store was opened (noted for StorageProblem as
    // ERROR_READ_FAULT): what was read may have stopped short, and no change is saved from then on.
    bool ReadFailed() const { return reads_.Failed(); }
    const std::filesystem::path& Path() const { return path_; }

    // With PictureRead::WhenAsked a contact's picture is left in the store, a deferred value saying
    // it is there (ReadValuesLeft reads it).
    std::optional<ItemData> Load(CEOID oid, PictureRead picture = PictureRead::Now) {
        return Guarded([&] { return LoadOnce(oid, picture); });
    }
    // Every item of a kind, whole (properties, categories, pattern, changed occurrences, recipients),
    // in OID order, read in one read transaction with one query per table.
    std::vector<ItemData> LoadAll(ItemKind kind) { return Guarded([&] { return LoadAllOnce(kind); }); }
    // What a date range needs, whole, in one read transaction: the items not recurring whose start
    // falls in [from, to), by start, then the series that may have an occurrence there, in OID order.
    // With `only` given, each item holds just those of its properties (its categories, pattern and
    // changed occurrences whole): a reader that shows a few reads no more.
    std::vector<ItemData> LoadForRange(ItemKind kind, DATE from, DATE to, std::span<const CEPROPID> only = {}) {
        return Guarded([&] { return LoadForRangeOnce(kind, from, to, only); });
    }
    // The same items whole, the series the store keeps shared rather than copied (in `kept`, in OID
    // order, when it keeps them; else they follow the single items in `read`).
    // A range read ahead (ReadAhead) is taken as it was read while no connection changed the store since.
    // A call made while that range is being read ahead waits for that read; while another is, that
    // read gives the store up (see ReadAhead).
    RangeItems LoadRange(ItemKind kind, DATE from, DATE to) {
        const RangeWanted wanted{kind, {from, to}};
        return Guarded(
            [&] {
                NoteRangeRead(wanted);
                if (std::optional<RangeItems> ahead = TakeReadAhead(kind, from, to)) return std::move(*ahead);
                return LoadRangeOnce(kind, from, to, {});
            },
            &wanted);
    }
    // Reads a range as LoadRange does and keeps it for LoadRange's next read of that range (see
    // platform::ReadAheadPimItems), unless it is kept already or LoadRange read it since the last
    // AskingAhead; at most kRangesAhead are kept, the oldest let go first. The last range read stays
    // the one WarmLastRange reads. Nothing inside a save or on a damaged store (left to the next
    // read, which salvages it). It begins once no call waits for the store, and gives the store up
    // between two rows to a call that wants anything but this range, dropping what it read: false
    // then (it is to be made again once the store is free). Never called inside a call on the store.
    // `counted`, when given, is called with the number of elements of the selected list kept for
    // the range, while the store is still held: a call that waits for the range comes after it.
    static constexpr std::size_t kRangesAhead = 2;
    struct DateSpan {
        DATE from;
        DATE to;
        bool operator==(const DateSpan&) const = default;
    };
    bool ReadAhead(ItemKind kind, DateSpan span, const SelectAhead* select = nullptr,
                   const std::function<void(int elements)>& counted = {});
    // A new request to read ahead: the ranges LoadRange reads from now on are not read ahead again.
    void AskingAhead();
    // Lets go of the ranges read ahead other than these.
    void KeepReadAheadOf(ItemKind kind, std::span<const DateSpan> spans);
    // Reads the last date range read again, keeping nothing of it, and makes the heap ready for a
    // read of its size (see platform::WarmPimStore). Nothing without a range read before, inside a
    // save, or on a damaged store (left to the next read, which salvages it). It gives the store up
    // as ReadAhead does, to any call, and ends then.
    void WarmLastRange();
    // Every item of a kind in OID order as LoadAll reads it, with its properties kept as stored,
    // each item's run followed by room for `spare` values more. A contact's picture is never read:
    // a deferred value says it is there (LoadValue or ReadValuesLeft reads it), so that a list of
    // every contact never holds camera pictures of a megabyte each. With NotesRead::WhenAsked the
    // notes are left alike, so that a list of many items never reads texts that may be megabytes long.
    FlatItems LoadFlat(ItemKind kind, std::size_t spare = 0, NotesRead notes = NotesRead::Now) {
        return Guarded([&] { return LoadFlatOnce(kind, spare, notes); });
    }
    // Reads into an item made of a flat read (FlatItems::Whole) the values that read left in the
    // store, as the store holds them now; one gone since is left out.
    void ReadValuesLeft(ItemData& item) {
        Guarded([&] {
            ReadValuesLeftOnce(item);
            return true;
        });
    }
    // One property of an item as the store holds it now; none when the item or the value is gone.
    std::optional<PropValue> LoadValue(CEOID oid, CEPROPID id) { return Guarded([&] { return LoadValueOnce(oid, id); }); }
    // How many items of the kind the store holds.
    std::size_t Count(ItemKind kind) { return Guarded([&] { return CountOnce(kind); }); }
    // Counts the changes this process committed: what was read at one count is still what the
    // store holds while the count stays (other processes' changes are seen by the next read).
    std::uint64_t ChangeCount() const { return changeCount_.load(); }
    // Inserts (oid 0: a new OID is given) or replaces the item; one transaction.
    HRESULT Save(ItemData& item, Change* change = nullptr) {
        return Guarded([&] { return SaveOnce(item, change); });
    }
    HRESULT Delete(CEOID oid) { return Guarded([&] { return DeleteOnce(oid); }); }
    // Several saves and deletes as one transaction (devicectl's import); `work` returns false to roll
    // back. It may be made a second time, on the salvaged store after damage: it sets its items up
    // itself (a new item's OID 0) each time.
    bool InTransaction(const std::function<bool()>& work) {
        return Guarded([&] { return InTransactionOnce(work); });
    }
    // What a failed save, delete or transaction gives: ERROR_READ_FAULT once a read failed,
    // ERROR_BADDB once the store is found damaged,
    // the device folder's trouble (ERROR_DISK_FULL, ERROR_ACCESS_DENIED, ERROR_CANTOPEN, a file's
    // ERROR_READ_FAULT or ERROR_WRITE_FAULT) when one was met, else E_FAIL.
    HRESULT FailureCode() const;
    bool Exists(CEOID oid) { return Guarded([&] { return ExistsOnce(oid); }); }

    // OIDs of a kind: all, or the non-recurring whose start falls in [from, to), or the recurring ones.
    std::vector<CEOID> Oids(ItemKind kind) { return Guarded([&] { return OidsOnce(kind); }); }
    // In a folder's own order: appointments by start, tasks by due date, contacts by file-as name.
    // Kept from one call to the next while no connection changed the store.
    std::vector<CEOID> OidsInFolderOrder(ItemKind kind) {
        return Guarded([&] { return OidsInFolderOrderOnce(kind); });
    }
    // The same, unless a read for later (ReadAhead, WarmLastRange) holds the store: none then, so
    // that a list that may never be used does not wait for it.
    std::optional<std::vector<CEOID>> OidsInFolderOrderUnlessReadForLater(ItemKind kind);
    std::vector<CEOID> OidsStartingIn(ItemKind kind, DATE from, DATE to) {
        return Guarded([&] { return OidsStartingInOnce(kind, from, to); });
    }
    std::vector<CEOID> RecurringOids(ItemKind kind) {
        return Guarded([&] { return RecurringOidsOnce(kind); });
    }

    std::vector<Category> Categories() { return Guarded([&] { return CategoriesOnce(); }); }
    std::vector<CategoryAssignment> Assignments() { return Guarded([&] { return AssignmentsOnce(); }); }

    // Called after every committed transaction, with the process lock released: the listener (the
    // notifications) once with all its saves and deletes in order, then the observer (for tests) once
    // per save or delete.
    struct StoredChange {
        ItemKind kind;
        CEOID oid;
        Change change;
    };
    using BatchListener = std::function<void(std::span<const StoredChange>)>;
    using ChangeListener = std::function<void(ItemKind, CEOID, Change)>;
    static void SetChangeListener(BatchListener listener);
    static void SetChangeObserver(ChangeListener observer);

private:
    enum class Mode { Create, Existing, Reading };
    // The public calls, each made once on the store as it is.
    std::optional<ItemData> LoadOnce(CEOID oid, PictureRead picture);
    std::vector<ItemData> LoadAllOnce(ItemKind kind);
    std::vector<ItemData> LoadForRangeOnce(ItemKind kind, DATE from, DATE to, std::span<const CEPROPID> only);
    RangeItems LoadRangeOnce(ItemKind kind, DATE from, DATE to, std::span<const CEPROPID> only);
    FlatItems LoadFlatOnce(ItemKind kind, std::size_t spare, NotesRead notes);
    std::optional<PropValue> LoadValueOnce(CEOID oid, CEPROPID id);
    void ReadValuesLeftOnce(ItemData& item);
    std::size_t CountOnce(ItemKind kind);
    HRESULT SaveOnce(ItemData& item, Change* change);
    HRESULT DeleteOnce(CEOID oid);
    bool InTransactionOnce(const std::function<bool()>& work);
    bool ExistsOnce(CEOID oid);
    std::vector<CEOID> OidsOnce(ItemKind kind);
    std::vector<CEOID> OidsInFolderOrderOnce(ItemKind kind);
    std::vector<CEOID> OidsStartingInOnce(ItemKind kind, DATE from, DATE to);
    std::vector<CEOID> RecurringOidsOnce(ItemKind kind);
    std::vector<Category> CategoriesOnce();
    std::vector<CategoryAssignment> AssignmentsOnce();
    // A range a call reads whole (LoadRange).
    struct RangeWanted {
        ItemKind kind;
        DateSpan span;
        bool operator==(const RangeWanted&) const = default;
    };
    // Makes a call, in its turn (`wanted`: what it reads); when it met damage and this is the call's
    // outermost level, sets the damaged file aside with what still reads copied into a new one and
    // makes the call again on that.
    template <class Call>
    std::invoke_result_t<Call&> Guarded(Call&& call, const RangeWanted* wanted = nullptr) {
        const Turn turn(*this, wanted);
        const std::uint64_t before = recoveries_.load();
        auto result = Nested(call);
        if (Outermost() && (recoveries_.load() != before || (damaged_ && Recover()))) result = Nested(call);
        return result;
    }
    template <class Call>
    static std::invoke_result_t<Call&> Nested(Call& call) {
        const CallLevel level;
        return call();
    }
    // Counts this thread's calls in progress on any store.
    struct CallLevel {
        CallLevel();
        ~CallLevel();
        CallLevel(const CallLevel&) = delete;
        CallLevel& operator=(const CallLevel&) = delete;
    };
    static bool Outermost();
    // A call's turn at the store, from its outermost level to its end: while it lasts no read for
    // later begins, and one in hand that does not read what the call wants gives the store up.
    class Turn {
    public:
        Turn(Store& store, const RangeWanted* wanted);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        Store* store_ = nullptr;  // none: a nested call
        bool givenWay_ = false;   // counted in otherCalls_
    };
    // A read for later (ReadAhead, WarmLastRange), the store taken: it waits before taking the store
    // while any call has its turn, and marks its range (none: it serves no call).
    class LaterRead;
    // Thrown inside a read for later that gives the store up.
    struct GaveWay {};
    // Between two rows of a read: inside a read for later that a call waits behind, `q` is reset and
    // GaveWay thrown.
    void GiveWayPoint(Statement& q) {
        if (readForLater_) GiveWayIfWaitedFor(q);
    }
    void GiveWayIfWaitedFor(Statement& q);
    // The range LoadRange reads is not read ahead again for the request in hand.
    void NoteRangeRead(const RangeWanted& range);
    // The damaged file set aside with what reads copied into a new one, and this session's
    // connection opened on that; false when others have the store open (or in a transaction).
    bool Recover();
    // Opens path_ for a session that reads and writes (its tables made or brought up to date), or
    // for one that only reads (`alone`: no other process has it open); false with `error` set.
    bool ConnectForWriting(HRESULT* error);
    bool ConnectForReading(bool alone, bool checked, HRESULT* error);
    Store() = default;
    static std::shared_ptr<Store> Open(Mode mode, HRESULT* error);
    static std::shared_ptr<Store> OpenForReading(const std::filesystem::path& path, const ReadWatch& opening,
                                                 HRESULT* error);
    // The store as it is, when its shared index cannot be written: every save fails with cannotWrite
    // (ERROR_DISK_FULL, ERROR_ACCESS_DENIED). Null when it cannot be read so.
    static std::shared_ptr<Store> OpenOnlyToRead(const std::filesystem::path& path, DWORD cannotWrite);
    // Makes a new store's tables or brings an older store up to date; one transaction.
    bool WriteSchema();
    // The first version's step: the last day of every series that ends after a count.
    bool AddLastDays();
    // The second version's step: each item's listed columns filled in, and their index.
    bool AddListed();
    // The fourth's: the fields a changed occurrence keeps of its own (NULL: as its series).
    bool AddExceptionFields();
    bool AddClockMarks();
    // The identifiers of the item's categories in their order, new names added; none on failure.
    std::optional<std::vector<LONG>> CategoryIds(const ItemData& item);
    bool Begin();
    bool Commit();
    // A statement without rows, telling damage apart; SQLite's result.
    int Exec(const char* sql);
    // SQLite found the store damaged (`why`: else SQLite's words): said once, marked for the next
    // users, and from then on the store reads nothing and saves nothing; its last user here sets it aside.
    void OnDamage(const char* why = nullptr);
    // A read that walked one tree of the items gave `walked` rows where a count through another tree
    // of the same table gave `held` (none: it could not be made): a page SQLite still reads was
    // garbled, and the read may be short. Damage, as SQLite's own verdict is.
    void CheckWalked(std::size_t walked, std::optional<std::size_t> held);
    // A failed statement: damage, or what keeps the device folder from being written.
    void OnFailure(int rc);
    void Rollback();
    Statement& Query(const char* sql);
    // The OID a new item of the kind gets: above the counter and every OID held; 0 when the range
    // is full or the store failed.
    CEOID NextOid(ItemKind kind);
    // The highest OID of the kind's range any table holds; below the range when none.
    std::int64_t HighestHeldOid(ItemKind kind);
    LONG CategoryId(const std::u16string& name);
    bool WriteItem(const ItemData& item);
    bool RemoveItem(CEOID oid);
    void ReadDetails(ItemData& item, PictureRead picture = PictureRead::Now);
    static constexpr const char* kIndexOrder = "i.kind, i.recurring, i.start, i.oid";  // the start index's
    // Which items a set read takes and how.
    struct SetRead {
        // `source` names the items `i` (the table, or a list of OIDs joined to it); `where` picks
        // among them, with parameters ?1.. bound by `bind`.
        std::string where{};
        std::function<void(Statement&)> bind{};
        bool series = true;  // false: all of them items without a pattern (no pattern or occurrence rows)
        const char* order = kIndexOrder;  // the columns in whose order `source` and `where` give the rows
        std::span<const CEPROPID> only{};  // when not empty: the properties read
        bool fromColumns = false;  // they are all among the items' listed columns (appointments only),
                                   // which are read instead of their properties and categories
        const char* source = "items i";
        std::size_t expected = 0;  // how many items it likely gives: room is made for them at once
    };
    // Appends the whole items (or those of `only`) of the rows a set read picks, in the order it
    // gives them.
    void LoadWhere(const SetRead& read, std::vector<ItemData>& items);
    void ReadProps(const SetRead& read, std::vector<ItemData>& items);
    // Which reads make their memory ready: those of a reading session only, or of any process.
    enum class HeapReady { ReadingSession, AnyProcess };
    void ReadyHeapFor(std::size_t items, std::size_t values, HeapReady when);
    // The heap a read of `items` items of `values` values each takes (0: whole items).
    static std::size_t HeapForRead(std::size_t items, std::size_t values);
    // Category names by identifier.
    std::unordered_map<std::int64_t, std::u16string> CategoryNames();
    bool HasRows(const char* table);
    class ReadScope;
    void Notify(ItemKind kind, CEOID oid, Change change);

    std::recursive_mutex lock_;
    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    DatabaseUsers users_;  // held while the store is open
    std::unordered_map<std::string, std::unique_ptr<Statement>> statements_;
    int transactionDepth_ = 0;
    std::atomic<bool> damaged_{false};
    std::atomic<DWORD> storageError_{0};  // of the open transaction
    ReadWatch reads_;  // from the session's opening
    std::unique_ptr<Statement> dead_;  // what a damaged store's queries get
    std::atomic<std::uint64_t> changeCount_{0};
    std::atomic<std::uint64_t> recoveries_{0};  // times the session moved to a salvaged file
    bool readOnly_ = false;
    bool lastDays_ = true;  // the series keep their last day (a reader of an older store: not)
    bool listed_ = true;    // the items' rows hold their listed columns (the same)
    bool exceptionFields_ = true;  // the changed occurrences' rows hold their own fields (the same)
    bool clockMarks_ = true;       // the changed occurrences' rows hold their clock mark (the same)
    // An appointment or task in its folder's order: by start, then OID, as SQLite orders them.
    struct Dated {
        bool dated;
        double start;
        CEOID oid;
        bool operator<(const Dated& other) const;
    };
    struct FolderOrder {
        std::uint64_t changeCount = 0;
        std::int64_t dataVersion = -1;  // other connections' commits
        std::vector<CEOID> oids;
        std::vector<Dated> rows;   // the same with their starts (not for contacts)
        std::vector<CEOID> stale;  // saved or deleted by this process since: placed again when next asked
    };
    std::unordered_map<int, FolderOrder> folderOrders_;
    // The series of a kind, whole and in OID order, kept while no connection changed the store:
    // a range's query then asks only which of them it needs.
    struct SeriesKept {
        std::uint64_t changeCount = 0;
        std::int64_t dataVersion = -1;
        std::vector<std::shared_ptr<const ItemData>> items;  // in OID order
        // The last day of each series that ends after a count, as the store keeps it; a series
        // read again alone has none here, and is taken for every range.
        std::unordered_map<CEOID, DATE> lastDays;
        // The start the items table holds for a series whose own start property says otherwise
        // (none: no start), as a salvage can leave it; the range's choice goes by the table's.
        std::unordered_map<CEOID, std::optional<DATE>> rowStarts;
        bool asked = false;  // a range was read before
        // Items this process saved or deleted since: read again alone before the next use.
        std::vector<CEOID> stale;
    };
    std::unordered_map<int, SeriesKept> series_;
    // The last date range read, which WarmLastRange reads again.
    struct RangeAsked {
        ItemKind kind;
        DATE from;
        DATE to;
        std::vector<CEPROPID> only;
    };
    std::optional<RangeAsked> lastRange_;
    // What ReadAhead read, with the store's counts of changes when it read it.
    struct RangeAhead {
        ItemKind kind;
        DateSpan span;
        std::int64_t dataVersion;
        std::uint64_t changeCount;
        std::uint64_t recoveries;
        RangeItems items;
    };
    std::vector<RangeAhead> readAhead_;  // oldest first
    bool readingAhead_ = false;           // inside ReadAhead's read
    bool readForLater_ = false;           // inside ReadAhead's or WarmLastRange's read
    // The ranges LoadRange read since the last AskingAhead.
    std::vector<RangeWanted> readSinceAsked_;
    // The calls that have their turn, and the range read for later now (see Turn, LaterRead).
    std::mutex turnLock_;
    std::condition_variable turnsEnded_;
    int turns_ = 0;
    std::optional<RangeWanted> readingLater_;
    std::atomic<int> otherCalls_{0};  // turns that the read for later in hand does not serve
    // Lets go of the ranges read ahead that no longer hold what the store holds.
    void DropStaleReadAhead();
    // A whole range as LoadRangeOnce reads it, and SQLite's count of other connections' commits in the
    // same read (negative when it cannot tell).
    RangeItems LoadRangeCounted(ItemKind kind, DATE from, DATE to, std::int64_t& dataVersion);
    // The range read ahead when it is the one asked and no connection changed the store since; a
    // range read ahead that is stale is let go.
    std::optional<RangeItems> TakeReadAhead(ItemKind kind, DATE from, DATE to);
    // Null when a range's series are better read alone: the first range a process reads, unless
    // `keepAtOnce` (a reader of whole items, the object model, which reads range after range).
    const SeriesKept* KeptSeries(ItemKind kind, bool keepAtOnce);
    // Changes by other connections, as SQLite counts them (negative when it cannot tell).
    std::int64_t DataVersion();
    // After this process's own commit: the kept series and folder orders stay, with the items it
    // touched marked.
    void KeepThrough(std::uint64_t countBefore);
    // Tells the listener and the observer of committed changes.
    static void Deliver(std::span<const StoredChange> changes);
    std::vector<StoredChange> pendingNotifications_;
    std::vector<CEOID> touched_;  // saved or deleted by the open transaction
};

// Waits for a range being read ahead on the read-ahead thread and drops one not begun (see
// platform::ReadAheadPimItems): a session that ends leaves no store to that thread.
void HaltPimReadAhead();

}  // namespace platform::pim
