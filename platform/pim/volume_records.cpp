// The records of the PIM volume's four databases, taken from the store's rows.
#include "pim/volume_records.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>

#include "pim/ole_date.h"
#include "platform/text.h"

namespace platform::pim {
namespace {

// Identifiers of the two values each category record carries, the two each association record
// carries, and the record identifier added to every task and contact.
constexpr CEPROPID kCategoryNameProp = 0x0002001Fu;
constexpr CEPROPID kCategoryIdProp = 0x00010066u;
constexpr CEPROPID kAssocItemProp = 0x00010013u;
constexpr CEPROPID kAssocCategoryProp = 0x00020003u;
constexpr CEPROPID kRecordIdProp = 0x10000066u;
constexpr CEPROPID kContactSortExtra = 0x01020013u;  // kept as a sort key only; no record carries it
// A category record's OID is this base plus the category's id; association records are numbered
// from kAssocRecordBase + 1 in the order the store lists the assignments.
constexpr CEOID kCategoryRecordBase = 0x00010000u;
constexpr CEOID kAssocRecordBase = 0x00020000u;
constexpr DWORD kCaseless = CEDB_SORT_CASEINSENSITIVE;
// Passed to LoadFlat so each item's run leaves spare slots after its end; ItemRecord's Set calls
// grow into them: record id, categories, recurrence stream and notes stream.
constexpr std::size_t kAddedValues = 4;  // what ItemRecord adds to an item's properties

// The category databases keep no sort order, so opening them with any sort asked finds no match
// and fails; tasks sort only by subject, ignoring case.
const VolumeDatabase kDatabases[] = {
    {u"CategoryMainDB", 0x00200001u, VolumeTable::CategoryMain, {}},
    {u"CategoryAssocDB", 0x00200002u, VolumeTable::CategoryAssoc, {}},
    {u"Tasks Database", 0x00200003u, VolumeTable::Tasks, {{{PIMPR_SUBJECT, kCaseless}}}},
    {u"Contacts Database", 0x00200004u, VolumeTable::Contacts,
     {{{PIMPR_FILEAS, kCaseless}},
      {{PIMPR_FILEAS, kCaseless}, {kContactSortExtra, CEDB_SORT_UNKNOWNFIRST}},
      {{PIMPR_COMPANY_NAME, kCaseless}, {PIMPR_FILEAS, kCaseless}, {PIMPR_DEPARTMENT, kCaseless}},
      {{PIMPR_COMPANY_NAME, kCaseless}, {PIMPR_FILEAS, kCaseless}, {PIMPR_DEPARTMENT, kCaseless},
       {kContactSortExtra, CEDB_SORT_UNKNOWNFIRST}}}},
};

// At most one request per table and window pair; WatchVolumeDatabase keeps the first.
struct Watchers {
    std::mutex lock;
    std::vector<std::pair<VolumeTable, CENOTIFYREQUEST>> requests;
};

Watchers& WatchList() {
    static Watchers watchers;
    return watchers;
}

// Writes the count in the machine's byte order as four bytes, the prefix of every stream made
// here.
void PutCount(std::vector<BYTE>& bytes, DWORD count) {
    BYTE b[sizeof(DWORD)];
    std::memcpy(b, &count, sizeof count);
    bytes.insert(bytes.end(), b, b + sizeof b);
}

template <class T>
void Put(std::vector<BYTE>& bytes, T value) {
    BYTE b[sizeof(T)];
    std::memcpy(b, &value, sizeof value);
    bytes.insert(bytes.end(), b, b + sizeof b);
}

// Puts a value into a record's run, which has room for it after its end.
void Set(VolumeRecord& record, StoredValues& values, StoredValue value) {
    // Binary search over the run, which is kept in identifier order. An existing value is
    // replaced. Otherwise the tail shifts one slot right into the spare slot after the run, which
    // is written without a bounds check. Example: ids {3,7,9} with 5 added gives {3,5,7,9} and a
    // count of 4.
    StoredValue* first = values.runs.data() + record.first;
    StoredValue* last = first + record.count;
    StoredValue* at =
        std::lower_bound(first, last, value.id, [](const StoredValue& v, CEPROPID wanted) { return v.id < wanted; });
    if (at != last && at->id == value.id) {
        *at = value;
        return;
    }
    std::move_backward(at, last, last + 1);
    *at = value;
    ++record.count;
}

// A stream's value; the empty one (a count of 0 alone), which most tasks give for both their
// pattern and notes, is made once for the whole database as `empty`.
StoredValue StreamValue(CEPROPID id, std::vector<BYTE> stream, StoredValue empty, StoredValues& values) {
    // Only a stream of exactly four zero bytes counts as empty; it reuses the shared value under
    // the new id instead of making one per task.
    if (stream.size() != sizeof(DWORD) || std::any_of(stream.begin(), stream.end(), [](BYTE b) { return b != 0; }))
        return values.Make(id, std::move(stream));
    empty.id = id;
    return empty;
}

VolumeRecord ItemRecord(const FlatItem& item, ItemKind kind, VolumeRecords& records, StoredValue emptyStream) {
    // The record starts as the item's own run in the shared values; the steps below only shrink or
    // extend that run in place.
    VolumeRecord record{item.oid, item.first, item.count};
    StoredValues& values = records.values;
    // A contact's date that is not set is a property the record lacks.
    if (kind == ItemKind::Contact) {
        // remove_if keeps the remaining values in order at the front of the run; the slots it
        // frees at the end add to the spare room Set needs.
        const auto run = values.runs.begin() + static_cast<std::ptrdiff_t>(record.first);
        const auto kept = std::remove_if(run, run + static_cast<std::ptrdiff_t>(record.count), [](const StoredValue& v) {
            return v.form == StoredValue::Form::Real && IsNoDate(std::bit_cast<double>(v.bits));
        });
        record.count = static_cast<std::size_t>(kept - run);
    }
    Set(record, values, StoredValues::Int(kRecordIdProp, RecordIdOf(item.oid)));
    // No categories means no PIMPR_CATEGORIES property at all, not an empty one.
    if (!item.categories.empty()) Set(record, values, values.Make(PIMPR_CATEGORIES, JoinCategories(item.categories)));
    if (kind == ItemKind::Task) {
        Set(record, values, StreamValue(PIMPR_RECURRENCE_STREAM, RecurrenceStream(item.recurrence), emptyStream, values));
        // The notes' stream is made from the notes when a read asks for it (they are left in the store).
        const bool notes = records.Find(record, PIMPR_BODY_TEXT) != nullptr;
        StoredValue none = emptyStream;
        none.id = PIMPR_BODY_BINARY;
        Set(record, values, notes ? StoredValues::Deferred(PIMPR_BODY_BINARY, item.oid) : none);
    }
    return record;
}

// The variant index of text. Folded keys report it as their kind, so they order against other
// kinds exactly as unfolded text would.
const std::size_t kTextKind = PropValue(std::in_place_type<std::u16string>).index();

// A record's value of one sort key as compared: none when missing or empty ("unknown"), a text
// folded (into the sort's one buffer) when the key ignores case, else the value itself.
struct KeyValue {
    // folded is an index into the sort's FoldedTexts; value stays empty while folded is set.
    static constexpr std::size_t kNotFolded = static_cast<std::size_t>(-1);
    bool known = false;
    std::size_t folded = kNotFolded;
    PropValue value;  // when not folded
    std::size_t Kind() const { return folded != kNotFolded ? kTextKind : value.index(); }
};

// Non-text values are copied into k.value, because scratch is reused by the next key's read.
KeyValue KeyOf(const VolumeRecords& records, const VolumeRecord& r, const SortKey& key, FoldedTexts& folded,
               PropValue& scratch) {
    KeyValue k;
    const StoredValue* stored = records.Find(r, key.prop);
    if (!stored) return k;
    const PropValue& v = records.values.Value(*stored, scratch);
    k.known = true;
    if (const auto* s = std::get_if<std::u16string>(&v)) {
        // An empty text is returned as a fresh KeyValue, undoing the known flag set above, so it
        // sorts as unknown.
        if (s->empty()) return KeyValue();
        if (key.flags & CEDB_SORT_CASEINSENSITIVE) {
            k.folded = folded.Add(*s);
            return k;
        }
    }
    k.value = v;
    return k;
}

// -1, 0, 1; a missing or empty value is "unknown". Values of different kinds order by kind.
int CompareKey(const KeyValue& a, const KeyValue& b, const SortKey& key, const FoldedTexts& folded) {
    // Unknown values ignore CEDB_SORT_DESCENDING, which is only applied below. Example: with
    // CEDB_SORT_UNKNOWNFIRST, an unknown a against a known b gives -1; without the flag it gives
    // 1.
    if (!a.known || !b.known) {
        if (!a.known && !b.known) return 0;
        const bool unknownFirst = (key.flags & CEDB_SORT_UNKNOWNFIRST) != 0;
        return (!a.known) == unknownFirst ? -1 : 1;
    }
    int c = 0;
    // Different kinds order by their variant index, so a number and a text never compare by
    // content.
    if (a.Kind() != b.Kind()) c = a.Kind() < b.Kind() ? -1 : 1;
    else if (a.folded != KeyValue::kNotFolded) c = folded.Compare(a.folded, b.folded);
    else if (const auto *sa = std::get_if<std::u16string>(&a.value), *sb = std::get_if<std::u16string>(&b.value); sa && sb)
        c = sa->compare(*sb);
    else c = a.value < b.value ? -1 : (b.value < a.value ? 1 : 0);
    // Results are clamped to -1, 0 or 1 before descending flips the sign.
    c = c < 0 ? -1 : (c > 0 ? 1 : 0);
    return (key.flags & CEDB_SORT_DESCENDING) ? -c : c;
}

}  // namespace

const StoredValue* VolumeRecords::Find(const VolumeRecord& record, CEPROPID id) const {
    return FindStored(values.runs.data() + record.first, record.count, id);
}

std::span<const StoredValue> VolumeRecords::ValuesOf(const VolumeRecord& record) const {
    return {values.runs.data() + record.first, record.count};
}

const PropValue* VolumeRecords::Value(const StoredValue& value, PropValue& scratch) const {
    // A deferred value keeps the item's OID in bits. PIMPR_BODY_BINARY is read from the stored
    // body text and rebuilt as a stream.
    if (value.form != StoredValue::Form::Deferred) return &values.Value(value, scratch);
    const auto oid = static_cast<CEOID>(value.bits);
    const CEPROPID stored = value.id == PIMPR_BODY_BINARY ? PIMPR_BODY_TEXT : value.id;
    std::optional<PropValue> read;
    // The store is held only weakly, so once it is closed, deferred values read as absent.
    if (const std::shared_ptr<Store> held = store.lock()) read = held->LoadValue(oid, stored);
    if (value.id == PIMPR_BODY_BINARY) {
        // Notes gone since the open read as none, as a task without notes gives them.
        const std::u16string* text = read ? std::get_if<std::u16string>(&*read) : nullptr;
        scratch = BodyStream(text ? *text : std::u16string());
        return &scratch;
    }
    // Other deferred values missing from the store give null, which the reader writes as no value.
    if (!read) return nullptr;
    scratch = std::move(*read);
    return &scratch;
}

const VolumeDatabase* FindVolumeDatabase(const std::u16string& name) {
    for (const VolumeDatabase& db : kDatabases)
        if (EqualNoCase(db.name, name)) return &db;
    return nullptr;
}

const VolumeDatabase* FindVolumeDatabase(CEOID oid) {
    for (const VolumeDatabase& db : kDatabases)
        if (db.oid == oid) return &db;
    return nullptr;
}

// Tasks count back from 0xC0000000 and contacts from 0x80000000, so both start at record 0.
DWORD RecordIdOf(CEOID oid) {
    // Unsigned arithmetic wraps modulo 2^32: 0xC0000005 + 0x40000000 gives 5, and 0x80000003 -
    // 0x80000000 gives 3.
    if (oid >= kTaskOidBase) return oid + 0x40000000u;
    if (oid >= kContactOidBase) return oid - 0x80000000u;
    return oid;
}

std::vector<BYTE> RecurrenceStream(const RecurrenceData& r) {
    std::vector<BYTE> bytes;
    // An unset pattern is only the count 0, four bytes matching the empty stream StreamValue
    // shares.
    if (!r.Set()) {
        PutCount(bytes, 0);
        return bytes;
    }
    std::vector<BYTE> body;
    for (const LONG v : {r.type, r.interval, r.dayOfWeekMask, r.dayOfMonth, r.instance, r.monthOfYear, r.occurrences,
                         static_cast<LONG>(r.noEndDate ? 1 : 0)})
        Put(body, v);
    Put(body, r.patternStart);
    Put(body, r.patternEnd);
    // The count is the body's length in bytes: eight LONGs, then patternStart and patternEnd.
    PutCount(bytes, static_cast<DWORD>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

std::vector<BYTE> BodyStream(const std::u16string& body) {
    std::vector<BYTE> bytes;
    // Here the count is in characters, not bytes, and no terminator follows. Example: "Hi" gives
    // count 2, then 4 bytes of UTF-16.
    PutCount(bytes, static_cast<DWORD>(body.size()));
    const auto* data = reinterpret_cast<const BYTE*>(body.data());
    bytes.insert(bytes.end(), data, data + body.size() * sizeof(char16_t));
    return bytes;
}

VolumeRecords ReadVolumeRecords(const std::shared_ptr<Store>& shared, const VolumeDatabase& db) {
    Store& store = *shared;
    VolumeRecords result;
    result.store = shared;
    std::vector<VolumeRecord>& records = result.records;
    StoredValues& values = result.values;
    // Each record's two values in identifier order.
    auto add = [&](CEOID oid, StoredValue a, StoredValue b) {
        records.push_back({oid, values.runs.size(), 2});
        values.runs.push_back(a);
        values.runs.push_back(b);
    };
    switch (db.table) {
    case VolumeTable::CategoryMain:
        for (const Category& c : store.Categories())
            add(kCategoryRecordBase + static_cast<CEOID>(c.id), StoredValues::Int(kCategoryIdProp, c.id),
                values.Make(kCategoryNameProp, c.name));
        break;
    case VolumeTable::CategoryAssoc: {
        const std::vector<CategoryAssignment> assignments = store.Assignments();
        records.reserve(assignments.size());
        values.runs.reserve(2 * assignments.size());
        CEOID n = 0;
        for (const CategoryAssignment& a : assignments)
            add(kAssocRecordBase + ++n, StoredValues::Int(kAssocItemProp, a.oid),
                StoredValues::Int(kAssocCategoryProp, a.category));
        break;
    }
    case VolumeTable::Tasks:
    case VolumeTable::Contacts: {
        const ItemKind kind = db.table == VolumeTable::Tasks ? ItemKind::Task : ItemKind::Contact;
        FlatItems flat = store.LoadFlat(kind, kAddedValues, NotesRead::WhenAsked);
        values = std::move(flat.values);
        records.reserve(flat.items.size());
        // Made once with id 0; StreamValue relabels it for each use.
        const StoredValue emptyStream = values.Make(0, BodyStream(std::u16string()));
        for (const FlatItem& item : flat.items) records.push_back(ItemRecord(item, kind, result, emptyStream));
        break;
    }
    }
    return result;
}

void SortVolumeRecords(VolumeRecords& records, const SortKeys& order) {
    // Each record's keys are taken (and folded) once, not at every comparison.
    std::vector<VolumeRecord>& list = records.records;
    // Each record's keys are taken once into a flat table, record r's key k at r * n + k, so
    // comparisons never reread values or fold text again.
    const std::size_t n = order.size();
    std::vector<KeyValue> keys(list.size() * n);
    FoldedTexts folded;
    // Reserves 16 characters per key as a first guess at the folded text's size.
    folded.Reserve(keys.size(), 16 * keys.size());
    PropValue scratch;
    for (std::size_t r = 0; r < list.size(); ++r)
        for (std::size_t k = 0; k < n; ++k) keys[r * n + k] = KeyOf(records, list[r], order[k], folded, scratch);
    std::vector<std::size_t> positions(list.size());
    for (std::size_t r = 0; r < positions.size(); ++r) positions[r] = r;
    // Indexes are sorted rather than records, and stably, so records with equal keys keep the
    // order the store gave them.
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
        for (std::size_t k = 0; k < n; ++k)
            if (const int c = CompareKey(keys[a * n + k], keys[b * n + k], order[k], folded); c != 0) return c < 0;
        return false;
    });
    std::vector<VolumeRecord> sorted;
    sorted.reserve(list.size());
    for (const std::size_t r : positions) sorted.push_back(list[r]);
    list = std::move(sorted);
}

// A second request from the same window for the same table is dropped, even if its other fields
// differ.
void WatchVolumeDatabase(const VolumeDatabase& db, const CENOTIFYREQUEST& request) {
    Watchers& w = WatchList();
    const std::lock_guard guard(w.lock);
    for (const auto& [table, r] : w.requests)
        if (table == db.table && r.hwnd == request.hwnd) return;
    w.requests.emplace_back(db.table, request);
}

std::vector<CENOTIFYREQUEST> VolumeWatchers(ItemKind kind) {
    Watchers& w = WatchList();
    const std::lock_guard guard(w.lock);
    std::vector<CENOTIFYREQUEST> result;
    // Appointments map to Contacts here but are filtered out in the loop, so they get no requests.
    const VolumeTable table = kind == ItemKind::Task ? VolumeTable::Tasks : VolumeTable::Contacts;
    for (const auto& [t, r] : w.requests)
        if (t == table && kind != ItemKind::Appointment) result.push_back(r);
    return result;
}

// Removes the window's requests for every table.
void ForgetVolumeWatcher(HWND window) {
    Watchers& w = WatchList();
    const std::lock_guard guard(w.lock);
    std::erase_if(w.requests, [&](const auto& entry) { return entry.second.hwnd == window; });
}

}  // namespace platform::pim
