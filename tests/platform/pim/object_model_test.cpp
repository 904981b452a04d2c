// The object model over the store: items of each kind saved and read back, their identifiers, bad
// input, the save rules, recipients, property sets and streams, copies, and live-object counts.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "pim/store.h"
#include "pim_test_support.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/testing_user.h"
#include "platform/user.h"

namespace {

using pimtest::Ole;
using pimtest::Ref;
using pimtest::Take;

// Uses PimTest unchanged; everything these tests need comes from the base fixture.
class ObjectModel : public pimtest::PimTest {};

TEST_F(ObjectModel, DefaultFoldersHaveDistinctIdentifiersAndKinds) {
    const struct {
        int folder;
        int type;
    } kFolders[] = {{olFolderCalendar, olAppointmentItem}, {olFolderContacts, olContactItem}, {olFolderTasks, olTaskItem}};
    std::vector<CEOID> ids;
    for (const auto& f : kFolders) {
        IFolder* raw = nullptr;
        ASSERT_EQ(app->GetDefaultFolder(f.folder, &raw), S_OK);
        Ref<IFolder> folder(raw);
        int type = 0;
        folder->get_DefaultItemType(&type);
        EXPECT_EQ(type, f.type);
        IItem* item = nullptr;
        ASSERT_EQ(folder->QueryInterface(IID_IItem, reinterpret_cast<void**>(&item)), S_OK);
        Ref<IItem> props(item);
        CEOID oid = 0;
        EXPECT_EQ(props->get_Oid(&oid), S_OK);
        EXPECT_NE(oid, 0u);
        ids.push_back(oid);
    }
    // Only neighbouring pairs are compared: calendar with contacts, and contacts with tasks.
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    // Preset to a non-null value. Folder number 4 is none of the three used above, and asking for
    // it must fail.
    IFolder* none = reinterpret_cast<IFolder*>(1);
    EXPECT_FALSE(SUCCEEDED(app->GetDefaultFolder(4, &none)));
}

TEST_F(ObjectModel, ItemsGetOidsInTheirKindsRange) {
    const struct {
        int type;
        CEOID base;
    } kKinds[] = {{olAppointmentItem, 0x40000000u}, {olContactItem, 0x80000000u}, {olTaskItem, 0xC0000000u}};
    for (const auto& k : kKinds) {
        IDispatch* raw = nullptr;
        ASSERT_EQ(app->CreateItem(k.type, &raw), S_OK);
        Ref<IUnknown> item(raw);
        IItem* props = nullptr;
        ASSERT_EQ(raw->QueryInterface(IID_IItem, reinterpret_cast<void**>(&props)), S_OK);
        Ref<IItem> held(props);
        CEOID oid = 0;
        // An unsaved item has no OID, so get_Oid fails until the first Save.
        EXPECT_FALSE(SUCCEEDED(props->get_Oid(&oid)));
        ASSERT_EQ(props->Save(), S_OK);
        ASSERT_EQ(props->get_Oid(&oid), S_OK);
        EXPECT_GE(oid, k.base);
        EXPECT_LT(oid, k.base + 0x4E20u);
    }
}

TEST_F(ObjectModel, AppointmentPropertiesRoundTrip) {
    CEOID oid = 0;
    {
        auto a = Create<IAppointment>(olAppointmentItem);
        a->put_Subject(u"Budget");
        a->put_Location(u"Room 4");
        a->put_Body(u"Bring figures");
        // Written with a trailing comma and no spaces. Read back, the empty entry is gone and the
        // entries are joined by ", ".
        a->put_Categories(u"Work,Home,");
        a->put_Start(Ole(2009, 3, 22, 9, 30));
        a->put_End(Ole(2009, 3, 22, 11, 0));
        a->put_AllDayEvent(VARIANT_FALSE);
        a->put_BusyStatus(olOutOfOffice);
        a->put_Sensitivity(olPrivate);
        a->put_ReminderSet(VARIANT_TRUE);
        a->put_ReminderMinutesBeforeStart(30);
        ASSERT_EQ(a->Save(), S_OK);
        LONG id = 0;
        a->get_Oid(&id);
        oid = static_cast<CEOID>(id);
    }
    auto a = Get<IAppointment>(oid);
    ASSERT_TRUE(a);
    BSTR b = nullptr;
    a->get_Subject(&b);
    EXPECT_EQ(Take(b), u"Budget");
    a->get_Location(&b);
    EXPECT_EQ(Take(b), u"Room 4");
    a->get_Body(&b);
    EXPECT_EQ(Take(b), u"Bring figures");
    a->get_Categories(&b);
    EXPECT_EQ(Take(b), u"Work, Home");
    DATE start = 0, end = 0;
    a->get_Start(&start);
    a->get_End(&end);
    EXPECT_DOUBLE_EQ(start, Ole(2009, 3, 22, 9, 30));
    // The end is compared within 1e-9 of a day, about 86 microseconds, while the start must match
    // exactly.
    EXPECT_NEAR(end, Ole(2009, 3, 22, 11, 0), 1e-9);
    LONG v = 0;
    a->get_Duration(&v);
    // 09:30 to 11:00 gives a duration of 90 minutes.
    EXPECT_EQ(v, 90);
    a->get_BusyStatus(&v);
    EXPECT_EQ(v, olOutOfOffice);
    a->get_Sensitivity(&v);
    EXPECT_EQ(v, olPrivate);
    a->get_ReminderMinutesBeforeStart(&v);
    EXPECT_EQ(v, 30);
    VARIANT_BOOL flag = 0;
    a->get_ReminderSet(&flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    a->get_IsRecurring(&flag);
    EXPECT_EQ(flag, VARIANT_FALSE);
    a->get_MeetingStatus(&v);
    EXPECT_EQ(v, olNonMeeting);
    // An end earlier than the start is refused by put_End itself, not deferred to Save.
    EXPECT_EQ(a->put_End(Ole(2009, 3, 22, 9, 0)), E_INVALIDARG) << "an end before the start";
}

TEST_F(ObjectModel, UnknownDeletedAndOutOfRangeGiveFailuresNotCrashes) {
    // Out pointers are preset to 1 throughout this test, so each failing call is shown to write
    // nullptr rather than leave the old value.
    IDispatch* item = reinterpret_cast<IDispatch*>(1);
    // 0x40001234 lies in the appointment range, but no item with it was ever saved.
    EXPECT_EQ(app->GetItemFromOid(0x40001234, &item), E_FAIL);
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(app->GetItemFromOidEx(-1, 0, &item), E_FAIL);
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(app->CreateItem(7, &item), E_INVALIDARG);

    const CEOID oid = SaveAppt(u"Gone", Ole(2009, 3, 2, 9), 60);
    auto a = Get<IAppointment>(oid);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Delete(), S_OK);
    // A second Delete, and a Save after a Delete, both fail on the same object.
    EXPECT_EQ(a->Delete(), E_FAIL);
    EXPECT_EQ(a->Save(), E_FAIL);
    EXPECT_EQ(app->GetItemFromOid(static_cast<LONG>(oid), &item), E_FAIL);

    auto items = Items(olFolderCalendar);
    int count = -1;
    items->get_Count(&count);
    // The only appointment was deleted, so the folder is empty.
    EXPECT_EQ(count, 0);
    // Indices 0, 1 and -5 are all out of range on an empty collection; elsewhere Item(1) is the
    // first item.
    for (int index : {0, 1, -5}) {
        item = reinterpret_cast<IDispatch*>(1);
        EXPECT_FALSE(SUCCEEDED(items->Item(index, &item))) << index;
        EXPECT_EQ(item, nullptr);
    }
    IPOutlookItemCollection* restricted = nullptr;
    // An impossible date and an unknown field are each refused with E_INVALIDARG, and restricted
    // stays null.
    EXPECT_EQ(items->Restrict(u"[Start] >= \"13/45/2009\"", &restricted), E_INVALIDARG);
    EXPECT_EQ(items->Restrict(u"[NoSuchField] = \"1\"", &restricted), E_INVALIDARG);
    EXPECT_EQ(restricted, nullptr);
}

TEST_F(ObjectModel, ItemDeletedByAnotherObjectFailsInACollection) {
    const CEOID oid = SaveAppt(u"One", Ole(2009, 3, 2, 9), 60);
    // The collection is taken before the item is deleted through another object; Item(1) must then
    // fail rather than hand back the deleted item.
    auto items = Items(olFolderCalendar);
    Get<IAppointment>(oid)->Delete();
    IDispatch* item = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(items->Item(1, &item), E_FAIL);
    EXPECT_EQ(item, nullptr);
}

TEST_F(ObjectModel, SaveRefusesAReminderLongerThanTheRecurrenceGap) {
    auto a = Create<IAppointment>(olAppointmentItem);
    a->put_Start(Ole(2009, 3, 2, 9));
    a->put_ReminderSet(VARIANT_TRUE);
    // 1440 minutes equals the one-day gap of a daily series. That is refused, while 60 is
    // accepted, so the reminder must be shorter than the gap.
    a->put_ReminderMinutesBeforeStart(1440);
    IRecurrencePattern* p = nullptr;
    ASSERT_EQ(a->GetRecurrencePattern(&p), S_OK);
    Ref<IRecurrencePattern> pattern(p);
    pattern->put_RecurrenceType(olRecursDaily);
    EXPECT_EQ(a->Save(), E_POOM_INVALID_REMINDER);
    a->put_ReminderMinutesBeforeStart(60);
    EXPECT_EQ(a->Save(), S_OK);
}

TEST_F(ObjectModel, SaveRefusesTaskStartWithoutOrAfterDue) {
    const struct {
        DATE start, due;
        HRESULT expected;
    } kCases[] = {
        {Ole(2009, 3, 1), POOM_NO_DATE, E_POOM_INVALID_DATES},
        {Ole(2009, 3, 5), Ole(2009, 3, 4), E_POOM_INVALID_DATES},
        {Ole(2009, 3, 4, 1), Ole(2009, 3, 4, 1), S_OK},
        {POOM_NO_DATE, Ole(2009, 3, 4), S_OK},
        {POOM_NO_DATE, POOM_NO_DATE, S_OK},
    };
    for (const auto& c : kCases) {
        auto t = Create<ITask>(olTaskItem);
        t->put_Subject(u"T");
        t->put_StartDate(c.start);
        t->put_DueDate(c.due);
        EXPECT_EQ(t->Save(), c.expected) << c.start << " " << c.due;
    }
    auto t = Create<ITask>(olTaskItem);
    t->put_ReminderSet(VARIANT_TRUE);
    // ReminderSet with no date to count from is refused.
    EXPECT_EQ(t->Save(), E_POOM_INVALID_REMINDER) << "a reminder without its time";
}

TEST_F(ObjectModel, CompletingARecurringTaskKeepsItAndCreatesTheNext) {
    std::vector<std::pair<CEOID, platform::pim::Change>> changes;
    // Records each store change, with its OID and kind of change, into the local vector by
    // reference.
    platform::pim::Store::SetChangeObserver(
        [&](platform::pim::ItemKind, CEOID oid, platform::pim::Change c) { changes.emplace_back(oid, c); });
    CEOID oid = 0;
    {
        auto t = Create<ITask>(olTaskItem);
        t->put_Subject(u"Water plants");
        t->put_DueDate(Ole(2009, 3, 2, 1));
        IRecurrencePattern* p = nullptr;
        t->GetRecurrencePattern(&p);
        Ref<IRecurrencePattern> pattern(p);
        pattern->put_RecurrenceType(olRecursWeekly);
        ASSERT_EQ(t->Save(), S_OK);
        LONG id = 0;
        t->get_Oid(&id);
        oid = static_cast<CEOID>(id);
    }
    // Drops the changes of the first save, so only what completing the task produced is counted.
    changes.clear();
    auto t = Get<ITask>(oid);
    t->put_Complete(VARIANT_TRUE);
    ASSERT_EQ(t->Save(), S_OK);
    // The observer is removed before the checks so nothing appends later to a vector it captured
    // by reference.
    platform::pim::Store::SetChangeObserver(nullptr);

    ASSERT_EQ(changes.size(), 2u);
    // First the completed task is changed in place, then a new task is created, whose OID is taken
    // from the second change.
    EXPECT_EQ(changes[0], std::make_pair(oid, platform::pim::Change::Changed));
    EXPECT_EQ(changes[1].second, platform::pim::Change::Created);
    auto done = Get<ITask>(oid);
    VARIANT_BOOL flag = 0;
    done->get_Complete(&flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    done->get_IsRecurring(&flag);
    // The completed task keeps its OID but is no longer recurring; the series moves on to the new
    // task.
    EXPECT_EQ(flag, VARIANT_FALSE);
    auto next = Get<ITask>(changes[1].first);
    ASSERT_TRUE(next);
    next->get_Complete(&flag);
    EXPECT_EQ(flag, VARIANT_FALSE);
    next->get_IsRecurring(&flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    DATE due = 0;
    next->get_DueDate(&due);
    // Weekly from 2009-03-02 01:00 gives the next due date as 2009-03-09 01:00, with the subject
    // carried over.
    EXPECT_DOUBLE_EQ(due, Ole(2009, 3, 9, 1));
    BSTR b = nullptr;
    next->get_Subject(&b);
    EXPECT_EQ(Take(b), u"Water plants");
}

TEST_F(ObjectModel, RecipientsAreKeptInOrderWithAddresses) {
    CEOID oid = 0;
    {
        auto a = Create<IAppointment>(olAppointmentItem);
        IRecipients* raw = nullptr;
        ASSERT_EQ(a->get_Recipients(&raw), S_OK);
        Ref<IRecipients> list(raw);
        for (const char16_t* name : {u"Alice", u"Bob", u"Carol"}) {
            IRecipient* r = nullptr;
            ASSERT_EQ(list->Add(name, &r), S_OK);
            Ref<IRecipient> held(r);
            r->put_Address((std::u16string(name) + u"@example.org").c_str());
        }
        // Indices are 1-based: Remove(2) takes Bob. Only two recipients remain, so index 3 is out
        // of range.
        EXPECT_EQ(list->Remove(2), S_OK);
        EXPECT_EQ(list->Remove(3), E_INVALIDARG);
        IRecipient* none = nullptr;
        EXPECT_EQ(list->Add(u"", &none), E_INVALIDARG);
        // Send stores the item, and it reads back with meeting status olMeeting.
        ASSERT_EQ(a->Send(), S_OK);
        LONG id = 0;
        a->get_Oid(&id);
        oid = static_cast<CEOID>(id);
    }
    auto a = Get<IAppointment>(oid);
    LONG status = 0;
    a->get_MeetingStatus(&status);
    EXPECT_EQ(status, olMeeting);
    IRecipients* raw = nullptr;
    a->get_Recipients(&raw);
    Ref<IRecipients> list(raw);
    int count = 0;
    list->get_Count(&count);
    ASSERT_EQ(count, 2);
    const char16_t* expected[] = {u"Alice", u"Carol"};
    // Alice and Carol keep their order and their addresses after Bob's removal.
    for (int i = 1; i <= count; ++i) {
        IRecipient* r = nullptr;
        ASSERT_EQ(list->Item(i, &r), S_OK);
        Ref<IRecipient> held(r);
        BSTR b = nullptr;
        r->get_Name(&b);
        EXPECT_EQ(Take(b), expected[i - 1]);
        r->get_Address(&b);
        EXPECT_EQ(Take(b), std::u16string(expected[i - 1]) + u"@example.org");
    }
    IRecipient* r = nullptr;
    // One past the last recipient is refused, and the out pointer is set to null.
    EXPECT_EQ(list->Item(3, &r), E_INVALIDARG);
    EXPECT_EQ(r, nullptr);
}

TEST_F(ObjectModel, PropertySetsReadWriteAndFlagMissingValues) {
    auto c = Create<IContact>(olContactItem);
    c->put_FirstName(u"Ada");
    c->put_LastName(u"Byron");
    c->put_BusinessTelephoneNumber(u"555-0100");
    IItem* raw = nullptr;
    ASSERT_EQ(c->QueryInterface(IID_IItem, reinterpret_cast<void**>(&raw)), S_OK);
    Ref<IItem> props(raw);
    CEPROPVAL smart{};
    smart.propid = PIMPR_SMARTPROP;
    smart.val.ulVal = PIMPR_BUSINESS_TELEPHONE_NUMBER;
    // PIMPR_SMARTPROP holds the ID of another property, here the business number.
    ASSERT_EQ(props->SetProps(0, 1, &smart), S_OK);
    ASSERT_EQ(props->Save(), S_OK);

    const CEPROPID ids[] = {PIMPR_SMARTPROP, PIMPR_BUSINESS_TELEPHONE_NUMBER, PIMPR_HOME_TELEPHONE_NUMBER, PIMPR_FILEAS};
    CEPROPVAL* values = nullptr;
    ULONG bytes = 0;
    // With CEDB_ALLOWREALLOC the values are allocated on the heap passed in, so they are freed
    // with HeapFree on that same process heap.
    ASSERT_EQ(props->GetProps(ids, CEDB_ALLOWREALLOC, 4, &values, &bytes, GetProcessHeap()), S_OK);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values[0].val.ulVal, PIMPR_BUSINESS_TELEPHONE_NUMBER);
    EXPECT_EQ(std::u16string(values[1].val.lpwstr), u"555-0100");
    // The home number was never set, so its value comes back flagged CEDB_PROPNOTFOUND instead of
    // failing the whole call.
    EXPECT_EQ(values[2].wFlags & CEDB_PROPNOTFOUND, CEDB_PROPNOTFOUND);
    // File-as was never set and is made as last name, comma, first name.
    EXPECT_EQ(std::u16string(values[3].val.lpwstr), u"Byron, Ada") << "file-as made from the names";
    HeapFree(GetProcessHeap(), 0, values);

    // Without CEDB_ALLOWREALLOC a small buffer is refused with the size it needs.
    BYTE small[8];
    values = reinterpret_cast<CEPROPVAL*>(small);
    bytes = sizeof small;
    // An 8-byte buffer cannot hold four values; the call fails, and bytes is raised to the size it
    // would need.
    EXPECT_EQ(props->GetProps(ids, 0, 4, &values, &bytes, nullptr), HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_GT(bytes, sizeof small);
}

TEST_F(ObjectModel, FolderNotificationPropertyIsKept) {
    IFolder* raw = nullptr;
    ASSERT_EQ(app->GetDefaultFolder(olFolderContacts, &raw), S_OK);
    Ref<IFolder> folder(raw);
    IItem* item = nullptr;
    folder->QueryInterface(IID_IItem, reinterpret_cast<void**>(&item));
    Ref<IItem> props(item);
    CEPROPVAL v{};
    v.propid = PIMPR_FOLDERNOTIFICATIONS;
    v.val.ulVal = PIMFOLDERNOTIFICATION_ALL;
    // Set through SetProps without any Save; the value is read back from the same object.
    ASSERT_EQ(props->SetProps(0, 1, &v), S_OK);
    const CEPROPID id = PIMPR_FOLDERNOTIFICATIONS;
    CEPROPVAL* out = nullptr;
    ULONG bytes = 0;
    ASSERT_EQ(props->GetProps(&id, CEDB_ALLOWREALLOC, 1, &out, &bytes, GetProcessHeap()), S_OK);
    EXPECT_EQ(out->val.ulVal, static_cast<ULONG>(PIMFOLDERNOTIFICATION_ALL));
    HeapFree(GetProcessHeap(), 0, out);
}

TEST_F(ObjectModel, PictureStreamIsWrittenAndReadThroughOpenProperty) {
    const BYTE picture[] = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
    const CEOID oid = SaveContactWithPicture(u"Pictured", std::vector<BYTE>(std::begin(picture), std::end(picture)));
    ASSERT_NE(oid, 0u);
    auto c = Get<IContact>(oid);
    IItem* raw = nullptr;
    c->QueryInterface(IID_IItem, reinterpret_cast<void**>(&raw));
    Ref<IItem> props(raw);
    IStream* s = nullptr;
    // Opened for reading only, so the Write at the end is refused with STG_E_ACCESSDENIED.
    ASSERT_EQ(props->OpenProperty(PIMPR_PICTURE, GENERIC_READ, &s), S_OK);
    Ref<IStream> stream(s);
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    // Nine bytes were stored, so the stream reports 9, and a read into the 16-byte buffer returns
    // 9.
    EXPECT_EQ(stat.cbSize.QuadPart, sizeof picture);
    BYTE back[16] = {};
    ULONG read = 0;
    stream->Read(back, sizeof back, &read);
    EXPECT_EQ(read, sizeof picture);
    EXPECT_EQ(std::memcmp(back, picture, sizeof picture), 0);
    EXPECT_EQ(stream->Write(picture, 1, nullptr), STG_E_ACCESSDENIED);
}

// A contact fetched by its OID leaves its picture in the store until the picture is asked for
// (a camera picture is a megabyte): its names, numbers and properties read none of it, and what is
// done with the whole contact (a stream, a save of another change, a copy) has it all.
TEST_F(ObjectModel, AContactByOidReadsItsPictureOnlyWhenAskedFor) {
    // 256 KiB, 262144 bytes, so a read of the picture shows clearly in the byte counter.
    const std::vector<BYTE> picture(256 * 1024, 0x5A);
    const CEOID oid = SaveContactWithPicture(u"Pictured", picture);
    {
        auto c = Get<IContact>(oid);
        // An earlier save of another change, so the measured fetch is of a contact that has been
        // saved again since its picture was written.
        c->put_MobileTelephoneNumber(u"555 0100");
        ASSERT_EQ(c->Save(), S_OK);
    }
    // Returns the bytes read since the previous call, or since the lambda was made. std::exchange
    // stores now as the new start and hands back the old one; for example, start 1000 and now 1500
    // give 500, and start becomes 1500.
    auto readSince = [start = platform::testing::PimValueBytesRead()]() mutable {
        const std::uint64_t now = platform::testing::PimValueBytesRead();
        return now - std::exchange(start, now);
    };
    {
        auto c = Get<IContact>(oid);
        BSTR text = nullptr;
        ASSERT_EQ(c->get_MobileTelephoneNumber(&text), S_OK);
        EXPECT_EQ(Take(text), u"555 0100");
        IItem* raw = nullptr;
        c->QueryInterface(IID_IItem, reinterpret_cast<void**>(&raw));
        Ref<IItem> props(raw);
        const CEPROPID ids[] = {PIMPR_FILEAS, PIMPR_OID};
        CEPROPVAL* out = nullptr;
        ULONG bytes = 0;
        ASSERT_EQ(props->GetProps(ids, CEDB_ALLOWREALLOC, 2, &out, &bytes, GetProcessHeap()), S_OK);
        HeapFree(GetProcessHeap(), 0, out);
        // Under 1024 bytes: far less than the 262144-byte picture, so reading names and property
        // values did not read the picture.
        EXPECT_LT(readSince(), 1024u) << "the names and numbers read the picture";
        EXPECT_EQ(PictureOf(c.get()), picture);
        // Asking for the picture reads at least its full size.
        EXPECT_GE(readSince(), picture.size());
    }
    {
        // Saved with another change and copied without the picture ever asked for.
        auto c = Get<IContact>(oid);
        c->put_FirstName(u"Renamed");
        ASSERT_EQ(c->Save(), S_OK);
        IContact* copied = nullptr;
        ASSERT_EQ(c->Copy(&copied), S_OK);
        Ref<IContact> copy(copied);
        LONG copyOid = 0;
        copy->get_Oid(&copyOid);
        // The copy's picture, fetched through the copy's own OID, matches the original byte for
        // byte.
        EXPECT_EQ(PictureOf(Get<IContact>(static_cast<CEOID>(copyOid)).get()), picture);
    }
    auto again = Get<IContact>(oid);
    BSTR first = nullptr;
    again->get_FirstName(&first);
    EXPECT_EQ(Take(first), u"Renamed");
    EXPECT_EQ(PictureOf(again.get()), picture) << "the picture stayed with the change saved";
    // Asked for through the property list, it is there too.
    IItem* raw = nullptr;
    again->QueryInterface(IID_IItem, reinterpret_cast<void**>(&raw));
    Ref<IItem> props(raw);
    const CEPROPID id = PIMPR_PICTURE;
    CEPROPVAL* out = nullptr;
    ULONG bytes = 0;
    // Read through GetProps, the picture comes back as a blob of the full size.
    ASSERT_EQ(props->GetProps(&id, CEDB_ALLOWREALLOC, 1, &out, &bytes, GetProcessHeap()), S_OK);
    EXPECT_EQ(out->val.blob.dwCount, picture.size());
    HeapFree(GetProcessHeap(), 0, out);
}

TEST_F(ObjectModel, CopyStoresANewItem) {
    const CEOID oid = SaveAppt(u"Original", Ole(2009, 3, 2, 9), 60);
    auto a = Get<IAppointment>(oid);
    IAppointment* copy = nullptr;
    ASSERT_EQ(a->Copy(&copy), S_OK);
    Ref<IAppointment> held(copy);
    LONG copyOid = 0;
    copy->get_Oid(&copyOid);
    // The copy is stored at once under an OID of its own, and keeps the original's subject.
    EXPECT_NE(static_cast<CEOID>(copyOid), oid);
    BSTR b = nullptr;
    Get<IAppointment>(static_cast<CEOID>(copyOid))->get_Subject(&b);
    EXPECT_EQ(Take(b), u"Original");
}

TEST_F(ObjectModel, LiveObjectsAreCounted) {
    // Counted relative to the starting value, since the fixture itself may hold live objects.
    const long before = platform::testing::LivePimObjects();
    IFolder* folder = nullptr;
    app->GetDefaultFolder(olFolderTasks, &folder);
    IPOutlookItemCollection* items = nullptr;
    folder->get_Items(&items);
    EXPECT_EQ(platform::testing::LivePimObjects(), before + 2);
    folder->Release();
    // The collection outlives the folder it came from: releasing the folder drops the count by one
    // only.
    EXPECT_EQ(platform::testing::LivePimObjects(), before + 1) << "the collection lives on";
    items->Release();
    EXPECT_EQ(platform::testing::LivePimObjects(), before);
}

TEST_F(ObjectModel, InjectedFailureLeavesTheStoreUnchanged) {
    // Makes the next IAppointment::Save fail once; the second Save below succeeds.
    platform::testing::FailPimCall("IAppointment::Save");
    auto a = Create<IAppointment>(olAppointmentItem);
    a->put_Subject(u"Not saved");
    EXPECT_EQ(a->Save(), E_FAIL);
    int count = -1;
    Items(olFolderCalendar)->get_Count(&count);
    // The failed save stored nothing in the calendar.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(a->Save(), S_OK) << "one failure only";
    // The injected result is passed through as it is, here E_OUTOFMEMORY, and the out pointer is
    // still set to null.
    platform::testing::FailPimCall("IPOutlookApp::GetItemFromOid", E_OUTOFMEMORY);
    IDispatch* item = reinterpret_cast<IDispatch*>(1);
    LONG oid = 0;
    a->get_Oid(&oid);
    EXPECT_EQ(app->GetItemFromOid(oid, &item), E_OUTOFMEMORY);
    EXPECT_EQ(item, nullptr);
}

TEST_F(ObjectModel, TwoThreadsSaveAtOnce) {
    constexpr int kPerThread = 40;
    std::vector<CEOID> oids[2];
    auto work = [&](int which) {
        // Each thread saves 40 appointments, with days cycling through 1 to 28 by i % 28.
        for (int i = 0; i < kPerThread; ++i)
            oids[which].push_back(SaveAppt(u"Threaded", Ole(2009, 3, 1 + i % 28, 9), 30));
    };
    std::thread a(work, 0), b(work, 1);
    a.join();
    b.join();
    std::vector<CEOID> all = oids[0];
    all.insert(all.end(), oids[1].begin(), oids[1].end());
    std::sort(all.begin(), all.end());
    // After sorting, adjacent_find finds no equal neighbours, so no OID was handed out twice.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    int count = 0;
    Items(olFolderCalendar)->get_Count(&count);
    // 2 × 40 = 80 items, so no save was lost.
    EXPECT_EQ(count, 2 * kPerThread);
}

// A file that is no store at all is kept aside as it was, and the logon begins a new store.
TEST(PimStore, AFileThatIsNoStoreIsKeptAsideAtLogonAndANewStoreBegun) {
    platform::testing::TestDevice device;
    const std::string garbage = "this is not a PIM store, just some bytes long enough to look like a header......";
    {
        // Written where the store file is expected, before any session opens it.
        std::ofstream out(device.Root() / "pim.vol", std::ios::binary);
        out << garbage;
    }
    // Uses COM directly rather than the fixture, so the first logon meets this file.
    CoInitializeEx(nullptr, 0);
    IPOutlookApp* raw = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                               reinterpret_cast<void**>(&raw)),
              S_OK);
    Ref<IPOutlookApp> app(raw);
    testing::internal::CaptureStderr();
    // The logon still succeeds; what it says about the file is captured from stderr.
    EXPECT_EQ(app->Logon(0), S_OK);
    const std::string said = testing::internal::GetCapturedStderr();
    IFolder* folder = nullptr;
    EXPECT_EQ(app->GetDefaultFolder(olFolderCalendar, &folder), S_OK);
    if (folder) folder->Release();
    app->Logoff();
    app.reset();
    CoUninitialize();
    std::vector<std::filesystem::path> aside;
    // rfind(prefix, 0) == 0 tests whether the file name starts with the prefix.
    for (const auto& entry : std::filesystem::directory_iterator(device.Root()))
        if (entry.path().filename().string().rfind("pim.vol.damaged-", 0) == 0) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file kept aside holds exactly the bytes written, unchanged.
    EXPECT_EQ(after, garbage);
    EXPECT_NE(said.find("kept as " + aside[0].string() + "; its items could not be read; a new one was begun"),
              std::string::npos)
        << said;
}

// 300 tasks of 100 letters each, saved and the store closed; answers the last one's OID.
CEOID SaveTasks() {
    CEOID last = 0;
    const auto store = platform::pim::Store::Get();
    // ASSERT_* cannot be used in a function that returns a value, so ADD_FAILURE records the
    // failure, and 0 is returned.
    if (!store) {
        ADD_FAILURE() << "the store does not open";
        return last;
    }
    for (int i = 0; i < 300; ++i) {
        platform::pim::ItemData item;
        item.kind = platform::pim::ItemKind::Task;
        // 100 copies of one letter, cycling a to z by i % 26.
        item.props[PIMPR_SUBJECT] = std::u16string(100, static_cast<char16_t>(u'a' + i % 26));
        EXPECT_EQ(store->Save(item), S_OK);
        // The OID is read from item after Save has filled it in.
        last = item.oid;
    }
    return last;
}

std::string ReadBytes(const std::filesystem::path& path) {
    // The whole file as a string; a file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// After a writer ended without closing, the first open reads every page: a store whose pages SQLite
// finds damaged is kept aside together with its log, and what reads of it makes the new store.
TEST(PimStore, DamagedPagesAfterAnUncleanEndAreFoundAndKeptAsideWithTheirLog) {
    platform::testing::TestDevice device;
    const auto path = device.Root() / "pim.vol";
    SaveTasks();
    std::string bytes = ReadBytes(path);
    // The file must be over 16384 bytes so that overwriting everything from offset 8192 on reaches
    // item pages while leaving the start of the file.
    ASSERT_GT(bytes.size(), 16384u);
    for (std::size_t i = 8192; i < bytes.size(); ++i) bytes[i] = '\xA5';
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        std::ofstream log(device.Root() / "pim.vol-wal", std::ios::binary);
        log << std::string(32, '\0');  // left by a writer that was killed
    }
    testing::internal::CaptureStderr();
    HRESULT error = S_OK;
    {
        // The open must still give a store, and one with no tasks.
        const auto store = platform::pim::Store::Get(&error);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->Count(platform::pim::ItemKind::Task), 0u) << "every page of the items was lost";
    }
    const std::string said = testing::internal::GetCapturedStderr();
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(device.Root()))
        if (entry.path().filename().string().rfind("pim.vol.damaged-", 0) == 0)
            aside.push_back(entry.path().filename().string());
    // Sorting puts the kept store before its log, since the name with "-wal" appended sorts after
    // the name alone.
    std::sort(aside.begin(), aside.end());
    ASSERT_EQ(aside.size(), 2u);
    // The store kept aside has the size of the damaged bytes written above.
    EXPECT_EQ(std::filesystem::file_size(device.Root() / aside[0]), bytes.size());
    EXPECT_EQ(aside[1], aside[0] + "-wal") << "the log belongs to the damaged file";
    EXPECT_NE(said.find("; no item could be read; a new one was begun"), std::string::npos) << said;
}

// A store damaged after a clean close passes the open's light check; the first call on which SQLite
// finds the damage sets it aside with what still reads copied into a new store, and is made again
// on that one. It says where it was kept; the next process said it again, and says nothing of it.
TEST(PimStore, DamageFoundOnAnyCallIsSaidAndTheCallMadeOnTheSalvagedStore) {
    platform::testing::TestDevice device;
    const auto path = device.Root() / "pim.vol";
    const CEOID kept = SaveTasks();
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 16384u);
    // Damaged from offset 4096 on, while the file's start is left whole.
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = '\xA5';
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    testing::internal::CaptureStderr();
    {
        HRESULT error = S_OK;
        const auto store = platform::pim::Store::Get(&error);
        ASSERT_NE(store, nullptr) << "the header and schema are whole";
        platform::pim::ItemData item;
        item.kind = platform::pim::ItemKind::Task;
        item.props[PIMPR_SUBJECT] = std::u16string(u"After the damage");
        // The save succeeds, having been made again on the salvaged store.
        EXPECT_EQ(store->Save(item), S_OK) << "made again on the salvaged store";
        EXPECT_FALSE(store->Load(kept).has_value()) << "its page was lost";
        // Only the task saved after the damage is counted; the kept task's page was lost.
        EXPECT_EQ(store->Count(platform::pim::ItemKind::Task), 1u);
        // After the salvage the store no longer reports itself damaged.
        EXPECT_FALSE(store->Damaged());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    std::vector<std::filesystem::path> aside;
    // Only the kept store is collected; its "-wal" companion, if there is one, is left out.
    for (const auto& entry : std::filesystem::directory_iterator(device.Root()))
        if (const std::string name = entry.path().filename().string();
            name.starts_with("pim.vol.damaged-") && !name.ends_with("-wal"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u) << said;
    EXPECT_NE(said.find("is damaged"), std::string::npos) << said;
    EXPECT_NE(said.find("kept as " + aside[0].string()), std::string::npos) << said;
    EXPECT_EQ(std::filesystem::file_size(aside[0]), bytes.size());

    // The next call, another process, says nothing more of it (the program's next start is told).
    const std::filesystem::path tool = std::filesystem::path(QV_TEST_OUTPUT_DIR) / ".." / "tools" / "devicectl";
    // Runs devicectl in a shell with QUORVIA_DEVICE set to this device root and stderr sent to a
    // log file in it. detect_leaks=0 turns off AddressSanitizer's leak report, so an empty log
    // depends only on what the tool itself writes.
    const auto run = [&](const char* log) {
        const std::string command = "QUORVIA_DEVICE='" + device.Root().string() + "' ASAN_OPTIONS=detect_leaks=0 '" +
                                    tool.string() + "' pim add task --subject Fresh 2>'" +
                                    (device.Root() / log).string() + "' >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return ReadBytes(device.Root() / log);
    };
    EXPECT_EQ(run("next.log"), "");
    // The notice of the kept file is still held for this process to take, even though the other
    // process said nothing.
    const std::vector<std::string> notices = platform::TakeKeptAsideNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("kept as " + aside[0].string()), std::string::npos) << notices[0];
}

// Damage found on a call whose salvage then failed (no room, a failing disk) left the session without
// a connection, and its next read crashed. The damaged file stays as it was and every later call
// fails without reading.
TEST(PimStore, ACallAfterASalvageThatFailedFailsWithoutReading) {
    platform::testing::TestDevice device;
    const auto path = device.Root() / "pim.vol";
    const CEOID kept = SaveTasks();
    std::string bytes = ReadBytes(path);
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = '\xA5';
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    testing::internal::CaptureStderr();
    {
        const auto store = platform::pim::Store::Get();
        ASSERT_NE(store, nullptr);
        // The salvage's note cannot be written: a folder holds its name.
        std::filesystem::create_directories(device.Root() / "run" / "pim.vol.salvage" / "in-the-way");
        platform::pim::ItemData item;
        item.kind = platform::pim::ItemKind::Task;
        item.props[PIMPR_SUBJECT] = std::u16string(u"After the damage");
        EXPECT_NE(store->Save(item), S_OK);
        EXPECT_FALSE(store->Load(kept).has_value());
        // The save, the load and the listing all fail or come back empty, and the store stays
        // marked damaged.
        EXPECT_TRUE(store->LoadAll(platform::pim::ItemKind::Task).empty());
        EXPECT_TRUE(store->Damaged());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("left as it was"), std::string::npos) << said;
    // Checked with EXPECT_TRUE so that a mismatch is reported without printing the file's bytes.
    EXPECT_TRUE(ReadBytes(path) == bytes);
}

// A store another program held locked was taken for a damaged one: the check gave up at once on
// the busy answer. It waits as every connection does, and only SQLite's own verdict is damage.
TEST(PimStore, AStoreAnotherWriterHoldsIsWaitedForNotCalledDamaged) {
    platform::testing::TestDevice device;
    CoInitializeEx(nullptr, 0);
    {
        IPOutlookApp* raw = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                                   reinterpret_cast<void**>(&raw)),
                  S_OK);
        Ref<IPOutlookApp> app(raw);
        // The first logon makes the store file that the other connection opens below.
        ASSERT_EQ(app->Logon(0), S_OK);  // makes the store
        app->Logoff();
    }
    const std::string path = (device.Root() / "pim.vol").string();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Holds an exclusive lock with a write open in its transaction, so any other connection gets a
    // busy answer until COMMIT.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; PRAGMA user_version = 1",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Takes the connection by value; after 300 ms it commits and closes, which frees the store for
    // the logon below.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(other);
    });
    IPOutlookApp* raw = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                               reinterpret_cast<void**>(&raw)),
              S_OK);
    Ref<IPOutlookApp> app(raw);
    // Runs while the lock is held, so it succeeds only by waiting for the lock to be released.
    EXPECT_EQ(app->Logon(0), S_OK);
    // Joined only after the logon returns, so the lock is released while Logon is waiting.
    release.join();
    app.reset();
    CoUninitialize();
}

// Every file under the device root with its bytes and its time of last change.
std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> DeviceFiles(
    const std::filesystem::path& root) {
    std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
    // Walks every subdirectory but keeps regular files only, keyed by their path relative to the
    // root.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        files[entry.path().lexically_relative(root).string()] = {std::move(bytes), entry.last_write_time()};
    }
    return files;
}

// An appointment with a subject, a start, a 30-minute duration and the single category "Work".
platform::pim::ItemData Appointment(const char16_t* subject, DATE start) {
    platform::pim::ItemData item;
    item.kind = platform::pim::ItemKind::Appointment;
    item.SetText(PIMPR_SUBJECT, subject);
    item.SetDate(PIMPR_START, start);
    item.SetInt(PIMPR_DURATION, 30);
    item.categories = {u"Work"};
    return item;
}

// A listing only reads: after writers closed, a session for reading leaves every file of the device
// as it was, bytes and times, and makes none; it still reads everything the writers saved.
TEST(PimStore, ASessionForReadingLeavesEveryFileAsItWas) {
    platform::testing::TestDevice device;
    {
        HRESULT error = S_OK;
        // With no store file, a session for reading is refused with ERROR_FILE_NOT_FOUND.
        EXPECT_EQ(platform::pim::Store::GetForReading(&error), nullptr);
        EXPECT_EQ(error, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
        EXPECT_FALSE(std::filesystem::exists(device.Root() / "pim.vol")) << "no store is made for a listing";
    }
    // Two writer sessions, each closed at the end of its pass through the loop.
    for (int writer = 0; writer < 2; ++writer) {
        const auto store = platform::pim::Store::Get();
        ASSERT_NE(store, nullptr);
        auto item = Appointment(writer == 0 ? u"First" : u"Second", Ole(2009, 3, 10 + writer, 9));
        ASSERT_EQ(store->Save(item), S_OK);
    }
    // Once the writers have closed, the log is empty and the saves are in the main file.
    EXPECT_EQ(std::filesystem::file_size(device.Root() / "pim.vol-wal"), 0u) << "the saves are in pim.vol";
    // Times set well in the past, so that any write shows whatever the clock's resolution.
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(device.Root()))
        if (entry.is_regular_file()) std::filesystem::last_write_time(entry.path(), past);
    // Bytes and times of every file, taken after the times were moved back and before the reading
    // session opens.
    const auto before = DeviceFiles(device.Root());
    {
        const auto store = platform::pim::Store::GetForReading();
        ASSERT_NE(store, nullptr);
        const auto all = store->LoadAll(platform::pim::ItemKind::Appointment);
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[1].Text(PIMPR_SUBJECT), u"Second");
        EXPECT_EQ(all[1].categories, std::vector<std::u16string>{u"Work"});
        // The range from 2009-03-11 to 2009-03-12 holds only the second item, which starts
        // 2009-03-11 09:00.
        EXPECT_EQ(store->LoadForRange(platform::pim::ItemKind::Appointment, Ole(2009, 3, 11), Ole(2009, 3, 12)).size(),
                  1u);
        EXPECT_EQ(store->OidsInFolderOrder(platform::pim::ItemKind::Appointment).size(), 2u);
        EXPECT_EQ(store->Load(all[0].oid)->Text(PIMPR_SUBJECT), u"First");
        auto refused = Appointment(u"Never", Ole(2009, 3, 12));
        // The save is refused, and it must leave no trace in any file's bytes or times.
        EXPECT_NE(store->Save(refused), S_OK) << "a session for reading cannot write";
    }
    const auto after = DeviceFiles(device.Root());
    // Same number of files, so the reading session made none.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, file] : before) {
        ASSERT_EQ(after.count(name), 1u) << name;
        EXPECT_EQ(after.at(name).first, file.first) << name << " changed";
        EXPECT_EQ(after.at(name).second, file.second) << name << " was written";
    }
}

// A folder's order is SQLite's "by start, then OID": items without a start first, single items and
// series mixed by start, equal starts by OID, whatever order they were saved in; and so it stays
// through this process's own saves, moves and deletes, which the store does not read whole again.
TEST(PimStore, FolderOrderIsByStartThenOid) {
    platform::testing::TestDevice device;
    const auto store = platform::pim::Store::Get();
    ASSERT_NE(store, nullptr);
    using platform::pim::ItemKind;
    // Appointments get PIMPR_START and tasks PIMPR_DUE_DATE. A start of 0 leaves the item undated;
    // series makes the item weekly.
    auto item = [](ItemKind kind, DATE start, bool series) {
        auto made = Appointment(u"Item", start);
        made.kind = kind;
        made.props.erase(PIMPR_START);
        if (start != 0) made.SetDate(kind == ItemKind::Appointment ? PIMPR_START : PIMPR_DUE_DATE, start);
        if (series) made.recurrence.type = olRecursWeekly;
        return made;
    };
    // Three equal starts at 2009-03-10 09:00 (indices 1, 3 and 5) test the tie broken by OID, and
    // two zeros (indices 2 and 6) make undated items.
    const DATE starts[] = {Ole(2009, 3, 12, 9), Ole(2009, 3, 10, 9), 0, Ole(2009, 3, 10, 9), Ole(2009, 3, 11),
                           Ole(2009, 3, 10, 9), 0, Ole(2009, 3, 9, 8)};
    std::map<ItemKind, std::vector<platform::pim::ItemData>> saved;
    for (std::size_t i = 0; i < std::size(starts); ++i) {
        for (const ItemKind kind : {ItemKind::Appointment, ItemKind::Task}) {
            // i % 3 == 1 makes indices 1, 4 and 7 series, mixing them among the single items.
            saved[kind].push_back(item(kind, starts[i], i % 3 == 1));
            ASSERT_EQ(store->Save(saved[kind].back()), S_OK);
        }
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((device.Root() / "pim.vol").string().c_str(), &db), SQLITE_OK);
    auto sqliteOrder = [db](ItemKind kind) {
        std::vector<CEOID> oids;
        sqlite3_stmt* q = nullptr;
        // SQLite's own order, read through a separate connection, is what the store's folder order
        // is compared against.
        sqlite3_prepare_v2(db, "SELECT oid FROM items WHERE kind = ?1 ORDER BY start, oid", -1, &q, nullptr);
        sqlite3_bind_int(q, 1, static_cast<int>(kind));
        while (sqlite3_step(q) == SQLITE_ROW) oids.push_back(static_cast<CEOID>(sqlite3_column_int64(q, 0)));
        sqlite3_finalize(q);
        return oids;
    };
    for (const ItemKind kind : {ItemKind::Appointment, ItemKind::Task}) {
        ASSERT_EQ(sqliteOrder(kind).size(), std::size(starts));
        EXPECT_EQ(store->OidsInFolderOrder(kind), sqliteOrder(kind));
        // Moved later, made undated, made a series, deleted, added: one change at a time, and several.
        auto& items = saved[kind];
        const CEPROPID startProp = kind == ItemKind::Appointment ? PIMPR_START : PIMPR_DUE_DATE;
        // Each change below is checked against SQLite again, without the store being reopened.
        items[2].SetDate(startProp, Ole(2009, 3, 10, 9));
        ASSERT_EQ(store->Save(items[2]), S_OK);
        EXPECT_EQ(store->OidsInFolderOrder(kind), sqliteOrder(kind)) << "moved";
        items[0].props.erase(startProp);
        ASSERT_EQ(store->Save(items[0]), S_OK);
        items[5].recurrence.type = olRecursDaily;
        ASSERT_EQ(store->Save(items[5]), S_OK);
        ASSERT_EQ(store->Delete(items[3].oid), S_OK);
        auto added = item(kind, Ole(2009, 3, 10, 9), false);
        ASSERT_EQ(store->Save(added), S_OK);
        EXPECT_EQ(store->OidsInFolderOrder(kind), sqliteOrder(kind)) << "several changes";
        // One deleted and one added leave the count at 8.
        ASSERT_EQ(store->OidsInFolderOrder(kind).size(), std::size(starts));
    }
    sqlite3_close(db);
}

// A session that only read is the last to close after another writer's save: that save, still in
// the log, is copied into pim.vol then, and nothing is lost.
TEST(PimStore, AnotherWritersChangesReachTheStoreWhenTheLastSessionCloses) {
    platform::testing::TestDevice device;
    const std::string path = (device.Root() / "pim.vol").string();
    CEOID oid = 0;
    {
        const auto store = platform::pim::Store::Get();
        ASSERT_NE(store, nullptr);
        auto item = Appointment(u"Before", Ole(2009, 3, 10, 9));
        ASSERT_EQ(store->Save(item), S_OK);
        oid = item.oid;
    }
    {
        // A second session that only reads, kept open while the other connection writes.
        const auto reader = platform::pim::Store::Get();
        ASSERT_NE(reader, nullptr);
        ASSERT_EQ(reader->Load(oid)->Text(PIMPR_SUBJECT), u"Before");
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const std::string update = "UPDATE props SET value = 'After' WHERE oid = " + std::to_string(oid) +
                                   " AND propid = " + std::to_string(PIMPR_SUBJECT);
        EXPECT_EQ(sqlite3_exec(other, update.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // The other connection closes while the reader is still open, so its change stays in the
        // log.
        sqlite3_close_v2(other);
        EXPECT_GT(std::filesystem::file_size(path + "-wal"), 0u) << "the other writer was not the last to close";
        // The reader sees the other connection's change while it is still only in the log.
        EXPECT_EQ(reader->Load(oid)->Text(PIMPR_SUBJECT), u"After");
    }
    // Closing the reader, the last session, copied the log into pim.vol and left the log empty.
    EXPECT_EQ(std::filesystem::file_size(path + "-wal"), 0u);
    const auto store = platform::pim::Store::GetForReading();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Load(oid)->Text(PIMPR_SUBJECT), u"After");
}

TEST(PimStore, CoCreateInstanceNeedsCoInitializeAndKnowsOneClass) {
    void* out = reinterpret_cast<void*>(1);
    // Called before CoInitializeEx, so it must fail with CO_E_NOTINITIALIZED.
    EXPECT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp, &out),
              CO_E_NOTINITIALIZED);
    CoInitializeEx(nullptr, 0);
    // An interface ID used as a class ID is not a registered class; the right class asked for an
    // interface it lacks gives E_NOINTERFACE.
    EXPECT_EQ(CoCreateInstance(IID_IItem, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp, &out), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IStream, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    CoUninitialize();
    // After CoUninitialize no PIM object is left alive.
    EXPECT_EQ(platform::testing::LivePimObjects(), 0);
}

}  // namespace

namespace {

TEST_F(ObjectModel, DisplayIsRecordedForExistingItems) {
    // Empties the record so that only this test's displays are listed.
    platform::testing::ClearPimItemsDisplayed();
    auto c = Create<IContact>(olContactItem);
    c->put_LastName(u"Shown");
    ASSERT_EQ(c->Save(), S_OK);
    LONG oid = 0;
    c->get_Oid(&oid);
    // The device's card comes up over the program; the user closes it.
    platform::testing::ActInsideModalLoop([] { PostMessageW(platform::testing::ShownItemCard(), WM_CLOSE, 0, 0); });
    EXPECT_EQ(c->Display(), S_OK);
    ASSERT_EQ(c->Delete(), S_OK);
    EXPECT_EQ(c->Display(), E_FAIL);
    // Only the display of the existing contact is recorded; the failed Display after the delete
    // adds nothing.
    EXPECT_EQ(platform::testing::PimItemsDisplayed(), std::vector<CEOID>{static_cast<CEOID>(oid)});
}

}  // namespace
