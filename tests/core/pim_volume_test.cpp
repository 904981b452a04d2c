// The PIM volume reader: the four databases of a store filled by devicectl compared with what the
// object model says of the same items, records built from hand-made property values for the edge
// cases, and the property helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>
#include <string>

#include "core/anniv_list.h"
#include "core/pim_volume.h"
#include "core/poom_session.h"
#include "core/text_util.h"
#include "pim_store_fixture.h"
#include "platform/time.h"

namespace {

using pimfixture::PimStoreTest;

// Builds a value with every field zeroed except the property ID, so wFlags starts at 0 (found) and
// each helper below sets only the one union member it needs.
CEPROPVAL Prop(CEPROPID id) {
    CEPROPVAL v{};
    v.propid = id;
    return v;
}
CEPROPVAL Int(CEPROPID id, LONG value) {
    CEPROPVAL v = Prop(id);
    v.val.lVal = value;
    return v;
}
// The value points at the caller's text rather than owning it, so the text must outlive the value;
// the const_cast only satisfies the non-const field.
CEPROPVAL Text(CEPROPID id, const char16_t* text) {
    CEPROPVAL v = Prop(id);
    v.val.lpwstr = const_cast<LPWSTR>(text);
    return v;
}
// Only the byte count is set and the data pointer stays null from Prop, so these values suit only
// the readers' size checks.
CEPROPVAL Stream(CEPROPID id, DWORD bytes) {
    CEPROPVAL v = Prop(id);
    v.val.blob.dwCount = bytes;
    return v;
}
// CEDB_PROPNOTFOUND in wFlags marks the value as absent, the way a record read returns a property
// the item lacks.
CEPROPVAL Missing(CEPROPID id) {
    CEPROPVAL v = Prop(id);
    v.wFlags = CEDB_PROPNOTFOUND;
    return v;
}
// The date is midnight of the given day; wDayOfWeek is left at 0 because the conversion to
// FILETIME does not read it.
CEPROPVAL Date(CEPROPID id, int year, int month, int day) {
    CEPROPVAL v = Prop(id);
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    SystemTimeToFileTime(&t, &v.val.filetime);
    return v;
}

// The names of a category text in name order: the two paths may list them in other orders.
std::u16string SortedNames(const std::u16string& text) {
    // Each comma piece is collected, sorted and rejoined with a comma after every piece, so
    // "Work,Home" and "Home,Work" both give "Home,Work,".
    std::vector<std::u16string> names;
    ForEachCommaPiece(text, [&](const std::u16string& name) { names.push_back(name); });
    std::sort(names.begin(), names.end());
    std::u16string joined;
    for (const auto& p : names) joined += p + u",";
    return joined;
}

// SetUp mounts the volume and starts a POOM session so tests can ask the object model about the
// same items, then reads the categories and their pairs that the task and contact readers take as
// input; a failed ASSERT there ends the test before its body runs.
class VolumeOfStore : public PimStoreTest {
protected:
    void SetUp() override {
        PimStoreTest::SetUp();
        ASSERT_TRUE(MountPimVol(volume));
        StartPoomSession(nullptr);
        ASSERT_EQ(ReadCatMainDb(volume, cats), 1);
        ASSERT_EQ(ReadCatAssocDb(volume, contactPairs, taskPairs, &apptPairs), 1);
    }
    void TearDown() override {
        // The volume is unmounted before the base fixture tears down the store it was mounted
        // from.
        UnmountPimVol(volume);
        PimStoreTest::TearDown();
    }
    CEGUID volume{};
    CatArray cats;
    // One list per kind of item, filled from the association database by the OID range of each
    // pair.
    CatPairArray contactPairs, taskPairs, apptPairs;
};

TEST_F(VolumeOfStore, CategoriesComeInNameOrderAndPairsByKind) {
    std::u16string names;
    for (const CatRecord& c : cats) {
        names += c.name + u";";
        // Every category read from the store has an ID, the default colour and no icon (-1).
        EXPECT_NE(c.pimId, -1);
        EXPECT_EQ(c.colour, kCatDefaultColour);
        EXPECT_EQ(c.icon, -1);
    }
    // "home" of a task and "Home" of the appointments are one category of the store.
    EXPECT_TRUE(names == u"Friends;Home;Work;" || names == u"Friends;home;Work;") << std::string(names.begin(), names.end());
    EXPECT_EQ(contactPairs.Size(), 2);
    EXPECT_EQ(taskPairs.Size(), 2);
    EXPECT_EQ(apptPairs.Size(), 3);
    // Each list must be in ascending OID order; equal OIDs may sit side by side, so the check is
    // less-or-equal.
    for (const CatPairArray* list : {&contactPairs, &taskPairs, &apptPairs})
        for (int i = 1; i < list->Size(); ++i) EXPECT_LE((*list)[i - 1].oid, (*list)[i].oid);
    // The top two bits of the OID pick the kind: masking with 0xC0000000 must leave each list's
    // first OID.
    for (const CatAssocPair& p : contactPairs) EXPECT_EQ(static_cast<DWORD>(p.oid) & 0xC0000000u, kContactOidFirst);
    for (const CatAssocPair& p : taskPairs) EXPECT_EQ(static_cast<DWORD>(p.oid) & 0xC0000000u, kTaskOidFirst);
    // Without an appointment list those pairs are dropped.
    CatPairArray c2, t2;
    // With nullptr for the appointment list the three appointment pairs are dropped, so only the 2
    // contact and 2 task pairs remain.
    ASSERT_EQ(ReadCatAssocDb(volume, c2, t2, nullptr), 1);
    EXPECT_EQ(c2.Size() + t2.Size(), 4);
}

// The volume's tasks and what the object model says of each.
TEST_F(VolumeOfStore, TasksMatchTheObjectModel) {
    TskArray tasks;
    ASSERT_EQ(ReadTskDbDirect(volume, tasks, cats, taskPairs, kTskSortName, kTskSortName, kTskSortName, true, true, true),
              1);
    // The three tasks come back in name order, with any letter-number prefix already taken off the
    // subject.
    ASSERT_EQ(tasks.Size(), 3);
    EXPECT_EQ(tasks[0].subject, u"File taxes");
    EXPECT_EQ(tasks[1].subject, u"Pay rent");
    EXPECT_EQ(tasks[2].subject, u"Water plants");
    for (const TskRecord& t : tasks) {
        const PoomPtr<ITask> task = GetPoomItem<ITask>(GetPoomApp(), t.oid, IID_ITask);
        ASSERT_TRUE(task) << std::hex << t.oid;
        BSTR subject = nullptr;
        task->get_Subject(&subject);
        std::u16string plain;
        WCHAR letter = 0;
        LONG number = 0;
        // The object model's subject still carries the prefix, so it is split the same way before
        // comparing subject, letter and number.
        ParseLetterNumberPrefix(plain, TakeBstr(subject), letter, number);
        EXPECT_EQ(t.subject, plain);
        EXPECT_EQ(t.prefixLetter, letter);
        EXPECT_EQ(t.prefixNumber, number);
        VARIANT_BOOL complete = 0;
        task->get_Complete(&complete);
        EXPECT_EQ(t.complete, complete ? 1 : 0) << std::string(plain.begin(), plain.end());
        DATE due = 0;
        task->get_DueDate(&due);
        DateRec poomDue;
        // A task has a due date exactly when PoomDateToDateRec accepts the object model's due
        // value; only the day is compared.
        EXPECT_EQ(t.hasDue, PoomDateToDateRec(nullptr, due, poomDue) ? 1 : 0);
        if (t.hasDue) {
            EXPECT_TRUE(DateSameDay(t.due, poomDue));
        }
        LONG importance = 0;
        task->get_Importance(&importance);
        EXPECT_EQ(t.importance, importance);
        BSTR cats = nullptr;
        task->get_Categories(&cats);
        // The categories rebuilt from the record must match the object model's text as written,
        // order included.
        EXPECT_EQ(JoinCommaList(t), TakeBstr(cats));
    }
    // "Pay rent" is the fixture's prefixed task: letter B, number 2.
    EXPECT_EQ(tasks[1].prefixLetter, u'B');
    EXPECT_EQ(tasks[1].prefixNumber, 2);
}

TEST_F(VolumeOfStore, ContactsInNameOrCompanyOrderWithTheirDates) {
    // Both sort orders are read; byCompany starts at -1 so the check shows that the reader sets it
    // to the order it used.
    for (const LONG bySort : {0L, 1L}) {
        CtsArray contacts;
        AnnivArray annivs;
        LONG byCompany = -1;
        ASSERT_EQ(ReadCtsDbDirect(volume, contacts, annivs, cats, contactPairs, bySort, byCompany, 1), 1);
        EXPECT_EQ(byCompany, bySort);
        ASSERT_EQ(contacts.Size(), 3);
        std::u16string order;
        for (const CtsRecord& c : contacts) {
            order += c.fileAs + u";";
            // Contacts read from the volume leave their details to be fetched later, each one
            // marked pending.
            EXPECT_EQ(c.detailsPending, 1);
            const PoomPtr<IContact> contact = GetPoomItem<IContact>(GetPoomApp(), c.oid, IID_IContact);
            ASSERT_TRUE(contact);
            BSTR first = nullptr, company = nullptr, cats = nullptr;
            contact->get_FirstName(&first);
            contact->get_CompanyName(&company);
            contact->get_Categories(&cats);
            EXPECT_EQ(c.firstName, TakeBstr(first));
            EXPECT_EQ(c.company, TakeBstr(company));
            // The volume lists a contact's categories in the store's pair order, so both sides are
            // sorted before comparing.
            EXPECT_EQ(SortedNames(JoinCommas(c.categories)), SortedNames(TakeBstr(cats)));
        }
        if (bySort == 1) {
            // In the company order the company-only contact "Acme" comes before the two named
            // contacts.
            EXPECT_EQ(order, u"Acme;Lovelace, Ada;Babbage, Charles;");
        }
        ASSERT_EQ(annivs.Size(), 2);
        // In month-and-day order: the anniversary of 2 July before the birthday of 10 December.
        EXPECT_EQ(annivs[0].kind, kAnnivAnniversary);
        EXPECT_EQ(annivs[0].name, u"Charles Babbage");
        EXPECT_EQ(annivs[1].kind, kAnnivBirthday);
        // The birthday keeps its stored year.
        EXPECT_EQ(annivs[1].date.wYear, 1815);
    }
    // Without "DATEITEMS" no entries.
    CtsArray contacts;
    AnnivArray annivs;
    LONG byCompany = -1;
    // The last argument 0 leaves the date entries out while the contacts are still read.
    ASSERT_EQ(ReadCtsDbDirect(volume, contacts, annivs, cats, contactPairs, 0, byCompany, 0), 1);
    EXPECT_EQ(annivs.Size(), 0);
}

TEST_F(PimStoreTest, ReadersFailWithoutAVolumeOrADatabase) {
    CEGUID volume{};
    CREATE_INVALIDGUID(&volume);
    CatArray cats;
    // An invalid volume GUID makes the category reader return 0.
    EXPECT_EQ(ReadCatMainDb(volume, cats), 0);
    ASSERT_TRUE(MountPimVol(volume));
    // The next two database opens fail: both sort orders the contact reader tries fail, so it
    // returns 0.
    platform::testing::FailPimCall("CeOpenDatabaseInSession", E_FAIL, 2);
    CtsArray contacts;
    AnnivArray annivs;
    LONG byCompany = 0;
    EXPECT_EQ(ReadCtsDbDirect(volume, contacts, annivs, cats, CatPairArray(), 0, byCompany, 1), 0);
    // The second sort order is tried when the first fails.
    platform::testing::FailPimCall("CeOpenDatabaseInSession", E_FAIL, 1);
    EXPECT_EQ(ReadCtsDbDirect(volume, contacts, annivs, cats, CatPairArray(), 0, byCompany, 1), 1);
    EXPECT_EQ(contacts.Size(), 3);
    UnmountPimVol(volume);
}

TEST(PimVolumeMount, FailsOnADeviceWithoutAStore) {
    platform::testing::TestDevice device;
    CEGUID volume{};
    // On a device with no store the mount fails and leaves the GUID invalid.
    EXPECT_FALSE(MountPimVol(volume));
    EXPECT_TRUE(CHECK_INVALIDGUID(&volume));
}

TEST(VolumeTaskRecord, EdgeCasesOfStoredValues) {
    const CatArray cats;
    const CatPairArray pairs;
    CEPROPVAL values[] = {
        Int(0x10000066u, 5),        Text(0x0020001Fu, u"A12: Call"), Date(0x00620040u, 2009, 3, 1),
        Date(0x00640040u, 4501, 1, 1), Date(0x00630040u, 4501, 1, 1), Int(0x00600013u, 5),
        Int(0x0028000Bu, 1),        Int(0x00210013u, 2),          Stream(0x203F0064u, 4),
        Stream(0x001E0064u, 5),
    };
    // The value count is passed as a WORD, the width the record reader takes.
    const TskRecord task = TskFromVolumeRecord(values, static_cast<WORD>(std::size(values)), cats, pairs);
    EXPECT_EQ(static_cast<DWORD>(task.oid), 0xC0000005u);
    EXPECT_EQ(task.subject, u"Call");
    EXPECT_EQ(task.prefixLetter, u'A');
    EXPECT_EQ(task.prefixNumber, 12);
    EXPECT_EQ(task.complete, 0);
    EXPECT_EQ(task.completed.wYear, 4501);  // kept as read
    EXPECT_EQ(task.hasDue, 0);
    EXPECT_EQ(task.importance, kImportanceNormal);
    EXPECT_EQ(task.reminderSet, 1);
    EXPECT_EQ(task.sensitivity, 2);
    EXPECT_EQ(task.recurring, 0);  // a stream of exactly 4 bytes holds nothing
    // The notes are not read with the list: the task's notes stay to be told.
    EXPECT_EQ(task.notesPending, 1);
    EXPECT_EQ(task.start.wDayOfWeek, 0);  // 1 March 2009 was a Sunday
    // Fewer values than asked for: the rest keep their defaults.
    const TskRecord shorter = TskFromVolumeRecord(values, 2, cats, pairs);
    // Only the first two values are read, so the stream value that decides recurring is never
    // seen.
    EXPECT_EQ(shorter.recurring, 0);
}

TEST(VolumeContactRecord, NoDateAnniversaryIsNoEntry) {
    CatArray cats;
    CatRecord friends;
    friends.name = u"Friends";
    friends.pimId = 4;
    cats.Append(friends);
    CatPairArray pairs;
    // Two pairs for the same contact, but only category 4 exists; the pair naming 8 finds no
    // category and adds nothing.
    pairs.Append(CatAssocPair{static_cast<LONG>(0x80000003u), 4});
    pairs.Append(CatAssocPair{static_cast<LONG>(0x80000003u), 8});
    CEPROPVAL values[] = {
        Int(0x10000066u, 3),          Text(0x0082001Fu, u"   "),          Text(0x0084001Fu, u"\tHopper \r\n"),
        Missing(0x008A001Fu),         Text(0x0080001Fu, u"Hopper"),       Date(0x00F00040u, 4501, 1, 1),
        Date(0x00F10040u, 1930, 6, 15),
    };
    AnnivArray annivs;
    const CtsRecord contact =
        CtsFromVolumeRecord(values, static_cast<WORD>(std::size(values)), 1, annivs, cats, pairs);
    // The whitespace-only and padded texts and the missing value come out as empty or trimmed
    // names below.
    EXPECT_EQ(static_cast<DWORD>(contact.oid), 0x80000003u);
    EXPECT_EQ(contact.firstName, u"");
    EXPECT_EQ(contact.lastName, u"Hopper");
    EXPECT_EQ(contact.company, u"");
    EXPECT_EQ(JoinCommas(contact.categories), u"Friends");
    // Of the two dates, the 4501 one gives no entry, so only one entry is made, named after the
    // contact and linked back to its OID.
    ASSERT_EQ(annivs.Size(), 1);
    EXPECT_EQ(annivs[0].kind, kAnnivAnniversary);
    EXPECT_EQ(annivs[0].name, u"Hopper");
    EXPECT_EQ(annivs[0].contactOid, contact.oid);
}

TEST(VolumeProperties, IntegerAndTextOfEachType) {
    struct Case {
        CEPROPVAL value;
        LONG number;
        std::u16string text;
    };
    CEPROPVAL i2 = Prop(0x00010002u);
    i2.val.iVal = -5;
    CEPROPVAL ui2 = Prop(0x00010012u);
    ui2.val.uiVal = 65535;
    CEPROPVAL r8 = Prop(0x00010005u);
    r8.val.dblVal = -7.9;
    CEPROPVAL blob = Prop(0x00010041u);
    blob.val.blob.dwCount = 3;
    const Case cases[] = {
        {i2, -5, u"-5"},
        {ui2, 65535, u"65535"},
        {Int(0x00010003u, -70000), -70000, u"-70000"},
        {Int(0x00010013u, static_cast<LONG>(0x80000001u)), static_cast<LONG>(0x80000001u), u"-2147483647"},
        {Int(0x0001000Bu, 1), 1, u"1"},
        {Int(0x00010066u, 42), 42, u"42"},
        {r8, -7, u"was"},
        {blob, -1, u"<BLOB>"},
        {Text(0x0001001Fu, u"Plain"), -1, u"Plain"},
        {Date(0x00010040u, 2009, 3, 2), -1, u"<Date> 3-2-2009"},
        {Stream(0x00010064u, 9), -1, u"was"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PropValToInt(c.value), c.number) << std::hex << c.value.propid;
        // The text starts as "was" so a type that writes nothing leaves it visibly unchanged.
        std::u16string text = u"was";
        FormatPropVal(text, c.value.propid, &c.value);
        EXPECT_EQ(text, c.text) << std::hex << c.value.propid;
    }
    // Neither a null value nor a not-found value writes anything into the text.
    std::u16string text = u"was";
    FormatPropVal(text, 0x0001001Fu, nullptr);
    const CEPROPVAL missing = Missing(0x0001001Fu);
    FormatPropVal(text, missing.propid, &missing);
    EXPECT_EQ(text, u"was");
    CEPROPVAL huge = Prop(0x00010005u);
    huge.val.dblVal = 1e300;
    // 1e300 lies outside the LONG range, so the conversion gives -1, the same -1 returned for
    // types with no number.
    EXPECT_EQ(PropValToInt(huge), -1);
    // A 1023-character text is formatted whole, not cut short.
    const std::u16string long1023(1023, u'x');
    const CEPROPVAL longText = Text(0x0001001Fu, long1023.c_str());
    FormatPropVal(text, longText.propid, &longText);
    EXPECT_EQ(text, long1023);
}

TEST(VolumeLists, PairsGoToTheListOfTheirOidRange) {
    struct Case {
        DWORD oid;
        bool withAppts;
        int contacts, tasks, appts;
    };
    // Each range starts at its base and holds 20000 OIDs: 0x80004E1F (base + 19999) is still a
    // contact while 0x80004E20 goes to no list; appointment OIDs land only when an appointment
    // list is passed.
    const Case cases[] = {
        {0x80000000u, true, 1, 0, 0}, {0x80004E1Fu, true, 1, 0, 0}, {0x80004E20u, true, 0, 0, 0},
        {0x7FFFFFFFu, true, 0, 0, 0}, {0xC0000000u, true, 0, 1, 0}, {0xC0004E20u, true, 0, 0, 0},
        {0x40004E1Fu, true, 0, 0, 1}, {0x40004E1Fu, false, 0, 0, 0}, {0x00000001u, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CatPairArray contacts, tasks, appts;
        AddAssocPairByKind(CatAssocPair{static_cast<LONG>(c.oid), 1}, contacts, tasks, c.withAppts ? &appts : nullptr);
        EXPECT_EQ(contacts.Size(), c.contacts) << std::hex << c.oid;
        EXPECT_EQ(tasks.Size(), c.tasks) << std::hex << c.oid;
        EXPECT_EQ(appts.Size(), c.appts) << std::hex << c.oid;
    }
}

TEST(VolumeLists, SortedInsertsKeepReadingOrderForEqualKeys) {
    CatArray cats;
    for (const char16_t* name : {u"work", u"Apple", u"Work", u"banana"}) {
        CatRecord c;
        c.name = name;
        // Names are kept in case-insensitive order, and an equal name goes after the ones already
        // there, so "work" stays before "Work".
        AddCatFromDb(cats, c);
    }
    std::u16string names;
    for (const CatRecord& c : cats) names += c.name + u";";
    EXPECT_EQ(names, u"Apple;banana;work;Work;");

    CatPairArray pairs;
    // The second pair of OID 0x40000002 must go after the first, not before it.
    for (const CatAssocPair p : {CatAssocPair{0x40000002, 1}, CatAssocPair{0x40000001, 2}, CatAssocPair{0x40000002, 3}})
        InsertAssocPair(pairs, p);
    // A new pair goes after the pairs of the same OID: an item's categories stay in writing order.
    EXPECT_EQ(pairs[0].catId, 2);
    EXPECT_EQ(pairs[1].catId, 1);
    EXPECT_EQ(pairs[2].catId, 3);
    // An ID that no category has gives an empty name.
    EXPECT_EQ(GetCatNameById(7, cats), u"");
}

}  // namespace
