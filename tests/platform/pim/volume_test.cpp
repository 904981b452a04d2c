// The database volume: mounting pim.vol, the four databases read in the sort orders they keep, with
// their property identifiers and record identifiers, and the failures of each call.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

#include "pim_test_support.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/system.h"
#include "platform/testing_pim.h"
#include "platform/time.h"

namespace {

using pimtest::Ole;
using pimtest::Ref;

// Every sort key in these tests asks for caseless comparison; the contacts test shows that a flags
// value of 0 on the same key is refused.
constexpr DWORD kCaseless = CEDB_SORT_CASEINSENSITIVE;

struct Record {
    CEOID oid = 0;
    std::vector<CEPROPVAL> values;  // pointers into `buffer`
};

// Each test gets pim.vol mounted into `guid`, and one process-heap read buffer that every read in
// the test shares and that is freed only at teardown.
class Volume : public pimtest::PimTest {
protected:
    // The base set-up runs first. The mount opens an existing pim.vol only, and a failed mount
    // stops the test before its body runs.
    void SetUp() override {
        PimTest::SetUp();
        ASSERT_TRUE(CeMountDBVolEx(&guid, u"pim.vol", nullptr, OPEN_EXISTING));
    }
    // The volume is unmounted before the base teardown. The shared buffer is freed here once, so
    // no read helper may free it itself.
    void TearDown() override {
        EXPECT_TRUE(CeUnmountDBVol(&guid));
        if (buffer) HeapFree(GetProcessHeap(), 0, buffer);
        PimTest::TearDown();
    }

    // Keys are stored in the order given, and wNumProps counts them; for example, two keys give
    // wNumProps 2, with the first key in rgPropID[0].
    static SORTORDERSPECEX Order(std::initializer_list<std::pair<CEPROPID, DWORD>> keys) {
        SORTORDERSPECEX sort{};
        sort.wVersion = SORTORDERSPECEX_VERSION;
        for (const auto& [prop, flags] : keys) {
            sort.rgPropID[sort.wNumProps] = prop;
            sort.rgdwFlags[sort.wNumProps++] = flags;
        }
        return sort;
    }

    // Opens by name in the mounted volume and returns INVALID_HANDLE_VALUE on failure; the tests
    // pass a null sort when they ask for no order.
    HANDLE Open(const char16_t* name, SORTORDERSPECEX* sort) {
        return CeOpenDatabaseInSession(nullptr, &guid, nullptr, name, sort, CEDB_AUTOINCREMENT, nullptr);
    }

    // Reads every record the way the program does: one process-heap buffer, grown as needed.
    template <class F>
    int ReadAll(HANDLE db, std::vector<CEPROPID> props, F each) {
        // Counts the records handed to `each`, so callers can check how many the handle gave.
        int count = 0;
        for (;;) {
            // Reset on every pass, because the call writes back how many values it gave.
            WORD n = static_cast<WORD>(props.size());
            // With CEDB_ALLOWREALLOC the call may grow the block and update `buffer` and `size`.
            // The values point into that block, so `each` must copy anything it keeps before the
            // next read.
            const CEOID oid = CeReadRecordPropsEx(db, CEDB_ALLOWREALLOC, &n, props.data(), &buffer, &size, GetProcessHeap());
            // A zero identifier ends the loop both at the last record and on failure; the check
            // below tells the two apart.
            if (oid == 0) break;
            each(reinterpret_cast<CEPROPVAL*>(buffer));
            ++count;
        }
        // Only ERROR_NO_MORE_ITEMS counts as a normal end. Any other error fails the test, though
        // the count is still returned.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
        // ReadAll owns the handle and closes it, so callers pass a fresh open and must not use the
        // handle again.
        CloseHandle(db);
        return count;
    }

    // Importance is always set to high. A recurring task gets a daily pattern, which makes its
    // recurrence value longer than an empty one. The LONG identifier is returned as a CEOID.
    CEOID SaveTask(const char16_t* subject, DATE due, bool recurring, const char16_t* categories, const char16_t* body) {
        auto t = Create<ITask>(olTaskItem);
        t->put_Subject(subject);
        t->put_DueDate(due);
        t->put_Categories(categories);
        t->put_Body(body);
        t->put_Importance(olImportanceHigh);
        if (recurring) {
            IRecurrencePattern* p = nullptr;
            t->GetRecurrencePattern(&p);
            Ref<IRecurrencePattern> pattern(p);
            pattern->put_RecurrenceType(olRecursDaily);
        }
        // The save is checked without stopping the test, so the identifier is still returned.
        EXPECT_EQ(t->Save(), S_OK);
        LONG oid = 0;
        t->get_Oid(&oid);
        return static_cast<CEOID>(oid);
    }
    // The first name is always "  First ", with spaces kept, so reads can show that names come
    // back as stored and untrimmed.
    CEOID SaveContact(const char16_t* fileAs, const char16_t* company, DATE birthday, const char16_t* categories) {
        auto c = Create<IContact>(olContactItem);
        c->put_FileAs(fileAs);
        c->put_FirstName(u"  First ");
        c->put_CompanyName(company);
        c->put_Birthday(birthday);
        c->put_Categories(categories);
        EXPECT_EQ(c->Save(), S_OK);
        LONG oid = 0;
        c->get_Oid(&oid);
        return static_cast<CEOID>(oid);
    }

    // A handle gives its records as they were at its open, in that order, whatever is changed before
    // they are read: a value changed, a record deleted, one added. Texts beyond ASCII as well.
    void ExpectRecordsOfTheOpen(bool byAnotherProgram) {
        const std::u16string notes = u"Notiz \u00FC";
        // Three tasks are saved, one to be kept, one changed and one deleted. In caseless subject
        // order they read Alpha, beta, then the A-umlaut subject.
        const CEOID kept = SaveTask(u"\u00C4rger melden", POOM_NO_DATE, false, u"", notes.c_str());
        const CEOID changed = SaveTask(u"beta", POOM_NO_DATE, false, u"Work", u"");
        const CEOID deleted = SaveTask(u"Alpha", POOM_NO_DATE, false, u"", u"");
        auto sort = Order({{PIMPR_SUBJECT, kCaseless}});
        // Opened before any change, so everything this handle gives must match the records as they
        // are at this point.
        const HANDLE db = Open(u"Tasks Database", &sort);
        ASSERT_NE(db, INVALID_HANDLE_VALUE);
        // Either another program makes the changes through Devicectl, or this process does them
        // through the object model; the expected reads are the same.
        if (byAnotherProgram) {
            // Object identifiers go into the command as eight hex digits, for example 0x1a becomes
            // "0000001a".
            auto hex = [](CEOID oid) {
                char text[16];
                std::snprintf(text, sizeof text, "%08x", oid);
                return std::string(text);
            };
            ASSERT_EQ(Devicectl("pim set " + hex(changed) + " --subject Zulu"), 0);
            ASSERT_EQ(Devicectl("pim delete " + hex(deleted)), 0);
            ASSERT_EQ(Devicectl("pim add task --subject Aaron"), 0);
        } else {
            // The subject becomes Zulu and the categories are cleared, yet the read must still
            // give "beta" and "Work".
            auto t = Get<ITask>(changed);
            t->put_Subject(u"Zulu");
            t->put_Categories(u"");
            ASSERT_EQ(t->Save(), S_OK);
            ASSERT_EQ(Get<ITask>(deleted)->Delete(), S_OK);
            // Aaron would sort first if the handle saw it, so any record added after the open
            // shows up at the head of `got`.
            SaveTask(u"Aaron", POOM_NO_DATE, false, u"", u"");
        }
        struct Seen {
            CEOID oid;
            std::u16string subject;
            std::u16string categories;
            std::u16string notes;
            bool operator==(const Seen&) const = default;
        };
        std::vector<Seen> got;
        // Values come back in the order asked: the first identifier, then subject, categories and
        // body.
        ReadAll(db, {0x10000066, PIMPR_SUBJECT, PIMPR_CATEGORIES, PIMPR_BODY_BINARY}, [&](CEPROPVAL* v) {
            // A task saved with empty categories has no categories value at all, so an absent
            // value is read as an empty string.
            const bool hasCategories = (v[2].wFlags & CEDB_PROPNOTFOUND) == 0;
            // The body blob starts with a 4-byte length in UTF-16 units, followed by the
            // characters; memcpy reads the length without assuming alignment.
            const BYTE* stream = v[3].val.blob.lpb;
            DWORD length = 0;
            std::memcpy(&length, stream, sizeof length);
            got.push_back({v[0].val.ulVal - 0x40000000u, v[1].val.lpwstr,
                           hasCategories ? v[2].val.lpwstr : u"",
                           std::u16string(reinterpret_cast<const char16_t*>(stream + 4), length)});
        });
        // Caseless: the folded A-umlaut sorts after every ASCII letter.
        EXPECT_EQ(got, (std::vector<Seen>{{deleted, u"Alpha", u"", u""},
                                          {changed, u"beta", u"Work", u""},
                                          {kept, u"\u00C4rger melden", u"", notes}}));
    }

    // Set by the mount in SetUp and used by every open and by the unmount.
    CEGUID guid{};
    // Null until the first read, then grown by reads that reallocate it.
    BYTE* buffer = nullptr;
    // The buffer's size in bytes, updated together with `buffer` by each reallocating read.
    DWORD size = 0;
};

TEST_F(Volume, TasksDatabaseInSubjectOrderWithItsProperties) {
    // "Alpha" is saved second but must read first, because the order is caseless by subject.
    const CEOID water = SaveTask(u"water plants", Ole(2009, 3, 2, 1), true, u"Home", u"Twice");
    const CEOID alpha = SaveTask(u"Alpha", POOM_NO_DATE, false, u"", u"");
    auto sort = Order({{PIMPR_SUBJECT, kCaseless}});
    const HANDLE db = Open(u"Tasks Database", &sort);
    ASSERT_NE(db, INVALID_HANDLE_VALUE);
    std::vector<CEOID> oids;
    std::vector<std::u16string> subjects;
    // The lambda reads each value by its position in this list, because values come back in the
    // order asked.
    const int count = ReadAll(db, {0x10000066, 0x0020001F, 0x00620040, 0x00640040, 0x00630040, 0x00600013,
                                   0x0028000B, 0x00210013, 0x203F0064, 0x001E0064},
                              [&](CEPROPVAL* v) {
                                  oids.push_back(v[0].val.ulVal - 0x40000000u);
                                  subjects.emplace_back(v[1].val.lpwstr);
                                  SYSTEMTIME completed{};
                                  FileTimeToSystemTime(&v[3].val.filetime, &completed);
                                  // A task that is not completed reads as a date in the year 4501,
                                  // which the test takes as no date.
                                  EXPECT_EQ(completed.wYear, 4501) << "not completed";
                                  EXPECT_EQ(v[5].val.ulVal, static_cast<ULONG>(olImportanceHigh));
                                  // A 4-byte blob holds only its length prefix and so is empty.
                                  // Only "water plants" was saved with recurrence and notes.
                                  const bool recurring = v[8].val.blob.dwCount > 4;
                                  const bool hasNotes = v[9].val.blob.dwCount > 4;
                                  EXPECT_EQ(recurring, subjects.back() == u"water plants");
                                  EXPECT_EQ(hasNotes, subjects.back() == u"water plants");
                                  // Alpha was saved with POOM_NO_DATE as its due date, which also
                                  // reads as the year 4501.
                                  if (!recurring) {
                                      EXPECT_EQ(v[8].val.blob.dwCount, 4u);
                                      SYSTEMTIME due{};
                                      FileTimeToSystemTime(&v[4].val.filetime, &due);
                                      EXPECT_EQ(due.wYear, 4501);
                                  }
                              });
    EXPECT_EQ(count, 2);
    EXPECT_EQ(oids, (std::vector<CEOID>{alpha, water}));
    EXPECT_EQ(subjects, (std::vector<std::u16string>{u"Alpha", u"water plants"}));
}

TEST_F(Volume, ContactsDatabaseKeepsItsSortOrdersOnly) {
    const CEOID zed = SaveContact(u"Zed", u"Acme", Ole(1970, 5, 17), u"Friends");
    const CEOID amy = SaveContact(u"amy", u"Zeta", POOM_NO_DATE, u"");
    const CEOID bob = SaveContact(u"Bob", u"", POOM_NO_DATE, u"");
    // As in the tasks test, the lambda reads these values by position.
    const std::vector<CEPROPID> props = {0x10000066, 0x0082001F, 0x0084001F, 0x008A001F, 0x0080001F, 0x00F00040, 0x00F10040};
    // Each sort order is paired with the identifier order it must give.
    const struct {
        SORTORDERSPECEX sort;
        std::vector<CEOID> expected;
    } kOrders[] = {
        {Order({{PIMPR_FILEAS, kCaseless}}), {amy, bob, zed}},
        {Order({{PIMPR_FILEAS, kCaseless}, {0x01020013, CEDB_SORT_UNKNOWNFIRST}}), {amy, bob, zed}},
        // Company first; a contact without one sorts after the rest.
        {Order({{PIMPR_COMPANY_NAME, kCaseless}, {PIMPR_FILEAS, kCaseless}, {PIMPR_DEPARTMENT, kCaseless}}), {zed, amy, bob}},
    };
    // Taken by copy, because Open needs a pointer it may write through.
    for (auto order : kOrders) {
        const HANDLE db = Open(u"Contacts Database", &order.sort);
        ASSERT_NE(db, INVALID_HANDLE_VALUE);
        std::vector<CEOID> got;
        ReadAll(db, props, [&](CEPROPVAL* v) {
            // Adding 0x80000000 modulo 2^32 is the same as subtracting it. The result must equal
            // the identifier from get_Oid.
            got.push_back(v[0].val.ulVal + 0x80000000u);
            EXPECT_EQ(std::u16string(v[1].val.lpwstr), u"  First ") << "names as stored; the reader trims";
            const bool hasBirthday = (v[5].wFlags & CEDB_PROPNOTFOUND) == 0;
            // Only Zed was saved with a birthday; the others saved POOM_NO_DATE, so their value is
            // absent.
            EXPECT_EQ(hasBirthday, got.back() == zed);
            // This value is absent for all three contacts.
            EXPECT_EQ(v[6].wFlags & CEDB_PROPNOTFOUND, CEDB_PROPNOTFOUND);
            if (hasBirthday) {
                SYSTEMTIME st{};
                FileTimeToSystemTime(&v[5].val.filetime, &st);
                EXPECT_EQ(st.wYear, 1970);
                EXPECT_EQ(st.wMonth, 5);
                EXPECT_EQ(st.wDay, 17);
            }
        });
        EXPECT_EQ(got, order.expected);
    }
    // An open succeeds only for a sort order the database keeps. Last name is not one of them, and
    // neither is file-as compared with case.
    auto unkept = Order({{PIMPR_LAST_NAME, kCaseless}});
    EXPECT_EQ(Open(u"Contacts Database", &unkept), INVALID_HANDLE_VALUE);
    auto caseSensitive = Order({{PIMPR_FILEAS, 0}});
    EXPECT_EQ(Open(u"Contacts Database", &caseSensitive), INVALID_HANDLE_VALUE);
}

// Asked for no identifiers, a read gives every value the record has, in identifier order, with texts
// beyond ASCII as stored and the same values the object model gives for the item.
TEST_F(Volume, AWholeRecordGivesEveryValueInIdentifierOrder) {
    // Non-ASCII texts, including a character beyond Latin-1, must come back unchanged.
    const std::u16string subject = u"\u00D6lk\u00E4nnchen f\u00FCllen \u2713";
    const std::u16string body = u"Notiz \u00FC";
    const CEOID task = SaveTask(subject.c_str(), Ole(2009, 3, 2, 1), true, u"Work, Home", body.c_str());
    const CEOID contact = SaveContact(u"\u00C6r\u00F8", u"", POOM_NO_DATE, u"");
    struct Seen {
        std::vector<CEPROPID> ids;
        std::map<CEPROPID, std::u16string> texts;
        std::map<CEPROPID, std::vector<BYTE>> blobs;
    };
    // Opens with no sort and asks for every value of the record `wanted`, skipping every other
    // record.
    auto readWhole = [&](const char16_t* name, CEOID wanted) {
        Seen seen;
        const HANDLE db = Open(name, nullptr);
        for (;;) {
            // A count of zero together with null identifiers asks for all values; the call then
            // writes back how many it gave.
            WORD n = 0;
            const CEOID oid = CeReadRecordPropsEx(db, CEDB_ALLOWREALLOC, &n, nullptr, &buffer, &size, GetProcessHeap());
            if (oid == 0) break;
            // Reading goes on past other records to the end of the database.
            if (oid != wanted) continue;
            const auto* v = reinterpret_cast<const CEPROPVAL*>(buffer);
            for (WORD i = 0; i < n; ++i) {
                seen.ids.push_back(v[i].propid);
                // Texts and streams are copied out by identifier, because the next read reuses the
                // buffer.
                if (TypeFromPropID(v[i].propid) == CEVT_LPWSTR) seen.texts[v[i].propid] = v[i].val.lpwstr;
                if (TypeFromPropID(v[i].propid) == CEVT_STREAM)
                    seen.blobs[v[i].propid].assign(v[i].val.blob.lpb, v[i].val.blob.lpb + v[i].val.blob.dwCount);
            }
        }
        CloseHandle(db);
        // A sorted list with no adjacent duplicates shows the ids are strictly ascending.
        EXPECT_TRUE(std::is_sorted(seen.ids.begin(), seen.ids.end()));
        EXPECT_EQ(std::adjacent_find(seen.ids.begin(), seen.ids.end()), seen.ids.end());
        return seen;
    };

    const Seen t = readWhole(u"Tasks Database", task);
    EXPECT_EQ(t.texts.at(PIMPR_SUBJECT), subject);
    EXPECT_EQ(t.texts.at(PIMPR_CATEGORIES), u"Work, Home");
    std::vector<BYTE> notes(4 + body.size() * sizeof(char16_t));
    const DWORD length = static_cast<DWORD>(body.size());
    std::memcpy(notes.data(), &length, 4);
    std::memcpy(notes.data() + 4, body.data(), body.size() * sizeof(char16_t));
    EXPECT_EQ(t.blobs.at(PIMPR_BODY_BINARY), notes);
    // The task is recurring, so its stream holds more than the length prefix.
    EXPECT_GT(t.blobs.at(PIMPR_RECURRENCE_STREAM).size(), 4u);
    // Every text the item itself has reads the same through the object model.
    auto item = Get<ITask>(task);
    IItem* props = nullptr;
    ASSERT_EQ(item->QueryInterface(IID_IItem, reinterpret_cast<void**>(&props)), S_OK);
    Ref<IItem> held(props);
    for (const auto& [id, text] : t.texts) {
        // Categories are left out of this comparison with the object model.
        if (id == PIMPR_CATEGORIES) continue;
        CEPROPID asked = id;
        CEPROPVAL* values = nullptr;
        ULONG bytes = 0;
        // One property is asked for at a time. The call allocates `values` from the process heap,
        // and each one is freed before the next.
        ASSERT_EQ(props->GetProps(&asked, CEDB_ALLOWREALLOC, 1, &values, &bytes, GetProcessHeap()), S_OK);
        EXPECT_EQ(std::u16string(values[0].val.lpwstr), text) << std::hex << id;
        HeapFree(GetProcessHeap(), 0, values);
    }

    const Seen c = readWhole(u"Contacts Database", contact);
    EXPECT_EQ(c.texts.at(PIMPR_FILEAS), u"\u00C6r\u00F8");
    // POOM_NO_DATE leaves no birthday value in the record at all.
    EXPECT_EQ(std::count(c.ids.begin(), c.ids.end(), PIMPR_BIRTHDAY), 0) << "a date not set is not in the record";
    // Identifier 0x10000066 appears exactly once in the whole record.
    EXPECT_EQ(std::count(c.ids.begin(), c.ids.end(), 0x10000066u), 1);
}

TEST_F(Volume, RecordsReadAsTheyWereAtTheOpenWhateverThisProcessChanges) { ExpectRecordsOfTheOpen(false); }

TEST_F(Volume, RecordsReadAsTheyWereAtTheOpenWhateverAnotherProgramChanges) { ExpectRecordsOfTheOpen(true); }

// The task names "Work" and "Home", and the contact names "home". Only two category names may
// exist, so "home" and "Home" must be one category.
TEST_F(Volume, CategoryDatabasesNameAndAssignCategories) {
    const CEOID task = SaveTask(u"T", POOM_NO_DATE, false, u"Work, Home", u"");
    const CEOID contact = SaveContact(u"C", u"", POOM_NO_DATE, u"home");
    const CEOID appt = SaveAppt(u"A", Ole(2009, 3, 2, 9), 30);
    Get<IAppointment>(appt)->put_Categories(u"Work");  // not saved: no pair
    std::map<LONG, std::u16string> names;
    // The second value is the category's number, which maps it to its name.
    ReadAll(Open(u"CategoryMainDB", nullptr), {0x0002001F, 0x00010066},
            [&](CEPROPVAL* v) { names[static_cast<LONG>(v[1].val.ulVal)] = v[0].val.lpwstr; });
    // Two names means the appointment's unsaved category made no entry either.
    ASSERT_EQ(names.size(), 2u);
    std::multimap<CEOID, std::u16string> pairs;
    ReadAll(Open(u"CategoryAssocDB", nullptr), {0x00010013, 0x00020003},
            [&](CEPROPVAL* v) { pairs.emplace(v[0].val.ulVal, names[v[1].val.lVal]); });
    const std::multimap<CEOID, std::u16string> expected = {{task, u"Work"}, {task, u"Home"}, {contact, u"Home"}};
    EXPECT_EQ(pairs, expected) << "one category per name whatever its case";
}

// A list of tasks or contacts reads none of their notes: the notes, however long, are read when a
// read asks for them, and then whole.
TEST_F(Volume, NotesAreReadOnlyWhenAsked) {
    // One million characters, so any read of these notes would be counted far above the limit
    // below.
    const std::u16string notes(1000000, u'n');
    SaveTask(u"Long", POOM_NO_DATE, false, u"", notes.c_str());
    SaveTask(u"Short", POOM_NO_DATE, false, u"", u"");
    auto contact = Create<IContact>(olContactItem);
    contact->put_FileAs(u"Smith, Anna");
    contact->put_Body(notes.c_str());
    ASSERT_EQ(contact->Save(), S_OK);
    auto sort = Order({{PIMPR_SUBJECT, kCaseless}});
    // The counter is sampled before the two list reads, and the difference is checked after them.
    std::uint64_t before = platform::testing::PimValueBytesRead();
    EXPECT_EQ(ReadAll(Open(u"Tasks Database", &sort), {0x10000066, PIMPR_SUBJECT}, [](CEPROPVAL*) {}), 2);
    auto byName = Order({{PIMPR_FILEAS, kCaseless}});
    EXPECT_EQ(ReadAll(Open(u"Contacts Database", &byName), {0x10000066, PIMPR_FILEAS}, [](CEPROPVAL*) {}), 1);
    // Listing both databases must read under 100000 bytes, a tenth of the notes' length in
    // characters, so neither note was read.
    EXPECT_LT(platform::testing::PimValueBytesRead() - before, notes.size() / 10);

    std::vector<std::size_t> lengths;
    // Asking for the body does read it whole: Long's blob must hold 4 + 2000000 bytes.
    ReadAll(Open(u"Tasks Database", &sort), {PIMPR_BODY_BINARY, PIMPR_BODY_TEXT}, [&](CEPROPVAL* v) {
        DWORD length = 0;
        std::memcpy(&length, v[0].val.blob.lpb, sizeof length);
        EXPECT_EQ(v[0].val.blob.dwCount, 4 + length * sizeof(char16_t));
        lengths.push_back(length);
        if (length != 0) {
            EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(v[0].val.blob.lpb + 4), length), notes);
            EXPECT_EQ(std::u16string(v[1].val.lpwstr), notes);
        } else {
            // Short has no notes, so its body text value is absent.
            EXPECT_TRUE(v[1].wFlags & CEDB_PROPNOTFOUND);
        }
    });
    // Subject order gives Long before Short.
    EXPECT_EQ(lengths, (std::vector<std::size_t>{notes.size(), 0}));
}

TEST_F(Volume, CallsFailCleanly) {
    // No appointments database can be opened on this volume.
    EXPECT_EQ(Open(u"Appointments Database", nullptr), INVALID_HANDLE_VALUE);
    auto sort = Order({{PIMPR_SUBJECT, kCaseless}});
    EXPECT_EQ(Open(u"CategoryMainDB", &sort), INVALID_HANDLE_VALUE) << "it keeps no sort order";
    CEGUID unknown{};
    // An invalid volume guid fails both the open and the unmount.
    CREATE_INVALIDGUID(&unknown);
    EXPECT_EQ(CeOpenDatabaseInSession(nullptr, &unknown, nullptr, u"Tasks Database", nullptr, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_FALSE(CeUnmountDBVol(&unknown));
    WORD n = 0;
    // A handle that was never opened reads nothing and returns zero.
    EXPECT_EQ(CeReadRecordPropsEx(reinterpret_cast<HANDLE>(0x1234), CEDB_ALLOWREALLOC, &n, nullptr, &buffer, &size,
                                  nullptr),
              0u);
    CEGUID other{};
    // A failed mount leaves the guid marked invalid.
    EXPECT_FALSE(CeMountDBVolEx(&other, u"other.vol", nullptr, OPEN_EXISTING));
    EXPECT_TRUE(CHECK_INVALIDGUID(&other));
    // By its object identifier, as the open tells it.
    CEOID id = 0;
    // The open writes the database's object identifier into `id`, which is used again below.
    const HANDLE byName = CeOpenDatabaseInSession(nullptr, &guid, &id, u"Tasks Database", nullptr, 0, nullptr);
    ASSERT_NE(byName, INVALID_HANDLE_VALUE);
    CloseHandle(byName);
    // A closed handle reads nothing, though it was the last one read.
    SaveTask(u"Alpha", POOM_NO_DATE, false, u"Work", u"");
    const HANDLE read = Open(u"CategoryMainDB", nullptr);
    ASSERT_GT(ReadAll(read, {}, [](CEPROPVAL*) {}), 0);  // and closed
    SetLastError(0);
    // The last error is cleared first, so only this call can set ERROR_INVALID_HANDLE.
    EXPECT_EQ(CeReadRecordPropsEx(read, CEDB_ALLOWREALLOC, &n, nullptr, &buffer, &size, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // With a null name, the open goes by the identifier the earlier open gave.
    const HANDLE byOid = CeOpenDatabaseInSession(nullptr, &guid, &id, nullptr, nullptr, 0, nullptr);
    EXPECT_NE(byOid, INVALID_HANDLE_VALUE);
    CloseHandle(byOid);
}

// An open database tells its volume, identifier, name, sort orders and how many records it holds.
TEST_F(Volume, AnOpenDatabaseTellsHowManyRecordsItHolds) {
    // Two contacts, one of them with the category "Friends", and one task. This gives one category
    // name and one assignment.
    SaveContact(u"Zed", u"Acme", POOM_NO_DATE, u"Friends");
    SaveContact(u"amy", u"Zeta", POOM_NO_DATE, u"");
    SaveTask(u"Alpha", POOM_NO_DATE, false, u"", u"");
    const struct {
        const char16_t* name;
        DWORD records;
        WORD orders;
    } kDatabases[] = {{u"Contacts Database", 2, 4}, {u"Tasks Database", 1, 1}, {u"CategoryMainDB", 1, 0},
                      {u"CategoryAssocDB", 1, 0}};
    for (const auto& expected : kDatabases) {
        CEOID oid = 0;
        const HANDLE db = CeOpenDatabaseInSession(nullptr, &guid, &oid, expected.name, nullptr, 0, nullptr);
        ASSERT_NE(db, INVALID_HANDLE_VALUE);
        BY_HANDLE_DB_INFORMATION info{};
        info.wVersion = BY_HANDLE_DB_INFORMATION_VERSION;
        ASSERT_TRUE(CeGetDBInformationByHandle(db, &info));
        EXPECT_EQ(std::memcmp(&info.guidVol, &guid, sizeof guid), 0);
        EXPECT_EQ(info.oidDbase, oid);
        EXPECT_EQ(std::u16string(info.infDatabase.szDbaseName), expected.name);
        // The first 8 characters, narrowed one by one, name the database in a failure message.
        EXPECT_EQ(info.infDatabase.dwNumRecords, expected.records) << std::string(expected.name, expected.name + 8);
        EXPECT_EQ(info.infDatabase.wNumSortOrder, expected.orders);
        // Any version other than BY_HANDLE_DB_INFORMATION_VERSION is refused with
        // ERROR_INVALID_PARAMETER.
        info.wVersion = 1;
        SetLastError(0);
        EXPECT_FALSE(CeGetDBInformationByHandle(db, &info));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        CloseHandle(db);
    }
    BY_HANDLE_DB_INFORMATION info{};
    info.wVersion = BY_HANDLE_DB_INFORMATION_VERSION;
    // A handle that was never opened is refused with ERROR_INVALID_HANDLE.
    EXPECT_FALSE(CeGetDBInformationByHandle(reinterpret_cast<HANDLE>(0x1234), &info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A missing store is refused by an open of an existing one; a damaged one is kept aside as it was,
// and the mount goes on with a new store made of what still reads of it.
TEST(VolumeMount, MissingStoreIsRefusedAndADamagedOneKeptAside) {
    // A fresh device root, with no pim.vol in it yet.
    platform::testing::TestDevice device;
    CEGUID guid{};
    // OPEN_EXISTING on a missing store fails with ERROR_FILE_NOT_FOUND and creates no file.
    EXPECT_FALSE(CeMountDBVolEx(&guid, u"pim.vol", nullptr, OPEN_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(std::filesystem::exists(device.Root() / "pim.vol")) << "open-existing made nothing";
    // 4096 bytes that are not a store at all.
    const std::string garbage(4096, 'x');
    {
        std::ofstream out(device.Root() / "pim.vol", std::ios::binary);
        out << garbage;
    }
    // OPEN_ALWAYS mounts anyway, after moving the damaged file aside.
    EXPECT_TRUE(CeMountDBVolEx(&guid, u"pim.vol", nullptr, OPEN_ALWAYS));
    EXPECT_TRUE(CeUnmountDBVol(&guid));
    std::size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(device.Root()))
        if (entry.path().filename().string().rfind("pim.vol.damaged-", 0) == 0) {
            EXPECT_EQ(std::filesystem::file_size(entry.path()), garbage.size());
            ++kept;
        }
    // Exactly one copy is kept, of the same size as the damaged file.
    EXPECT_EQ(kept, 1u);
}

}  // namespace
