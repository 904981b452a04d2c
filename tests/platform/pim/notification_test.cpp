// Change notifications: exactly one message per save or delete to the window logged on, local for
// this process's changes and remote for devicectl's (each item of an import too), only for folders
// that ask; the database notification for a database opened with a request.

#include <chrono>
#include <fstream>
#include <mutex>

#include "pim_test_support.h"
#include "platform/files.h"
#include "platform/testing_user.h"
#include "platform/user.h"

namespace {

using namespace std::chrono_literals;
using pimtest::Ole;
using pimtest::Ref;

// One recorded item message; the defaulted equality compares message, wParam and lParam in order,
// so a whole vector of them can be checked against the expected list in a single EXPECT_EQ.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Seen&) const = default;
};

// RecordingProc appends to both lists under this lock, and Take copies and clears seen under it.
std::mutex seenLock;
std::vector<Seen> seen;
std::vector<CENOTIFICATION> databaseNotices;

// Window procedure of the test window. Database notices are copied, then handed back with
// CeFreeNotification. Messages numbered from PIM_ITEM_CREATED_LOCAL to PIM_ITEM_CHANGED_REMOTE are
// recorded exactly as they came. Everything else goes to DefWindowProcW.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DBNOTIFICATION) {
        auto* n = reinterpret_cast<CENOTIFICATION*>(lParam);
        const std::lock_guard guard(seenLock);
        // The structure is copied by value before CeFreeNotification releases what lParam points
        // to, so the list never holds a pointer into freed memory.
        databaseNotices.push_back(*n);
        CeFreeNotification(nullptr, n);
        return 0;
    }
    // Only messages whose numbers fall between these two constants are recorded; any other message
    // reaches the default procedure and is not seen by the tests.
    if (message >= PIM_ITEM_CREATED_LOCAL && message <= PIM_ITEM_CHANGED_REMOTE) {
        const std::lock_guard guard(seenLock);
        seen.push_back({message, wParam, lParam});
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class Notifications : public pimtest::PimTest {
protected:
    // The base SetUp runs first because app is used below. Both lists are cleared so that nothing
    // from an earlier test is counted. Logoff comes before Logon, so the session that follows is
    // the one given this window's handle as a LONG_PTR.
    void SetUp() override {
        PimTest::SetUp();
        seen.clear();
        databaseNotices.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = u"QvPimNotified";
        RegisterClassW(&wc);
        window = CreateWindowExW(0, u"QvPimNotified", u"Notified", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        app->Logoff();
        ASSERT_EQ(app->Logon(reinterpret_cast<LONG_PTR>(window)), S_OK);
    }
    // Logs off before the window and its class are removed, then runs the base teardown last: the
    // reverse of SetUp.
    void TearDown() override {
        app->Logoff();
        DestroyWindow(window);
        UnregisterClassW(u"QvPimNotified", nullptr);
        PimTest::TearDown();
    }

    // Sets a folder's notification property as the program does; gives the folder's identifier.
    CEOID Subscribe(int folderNumber, DWORD flags) {
        IFolder* f = nullptr;
        EXPECT_EQ(app->GetDefaultFolder(folderNumber, &f), S_OK);
        Ref<IFolder> folder(f);
        IItem* item = nullptr;
        // The folder's properties are written through its IItem interface, not through IFolder.
        folder->QueryInterface(IID_IItem, reinterpret_cast<void**>(&item));
        Ref<IItem> props(item);
        CEPROPVAL v{};
        v.propid = PIMPR_FOLDERNOTIFICATIONS;
        // A flags value of 0 is how the tests turn a folder's messages off again, as the later
        // Subscribe(..., 0) calls do.
        v.val.ulVal = flags;
        EXPECT_EQ(props->SetProps(0, 1, &v), S_OK);
        CEOID oid = 0;
        // The returned identifier is what the tests expect as lParam in every message for this
        // folder.
        props->get_Oid(&oid);
        return oid;
    }

    // Pumps first, so that posted messages reach RecordingProc, then moves out everything
    // recorded. Each call therefore returns only what came since the previous call.
    std::vector<Seen> Take() {
        platform::testing::PumpMessages();
        const std::lock_guard guard(seenLock);
        auto out = seen;
        seen.clear();
        return out;
    }

    HWND window = nullptr;
};

TEST_F(Notifications, OneLocalMessagePerSaveAndDeleteForSubscribedFolders) {
    const CEOID calendar = Subscribe(olFolderCalendar, PIMFOLDERNOTIFICATION_ALL);
    // The contacts folder asks for nothing, so the contact saved below must add no message.
    Subscribe(olFolderContacts, 0);
    const CEOID oid = SaveAppt(u"Noticed", Ole(2009, 3, 2, 9), 30);
    auto a = Get<IAppointment>(oid);
    a->put_Subject(u"Changed");
    ASSERT_EQ(a->Save(), S_OK);
    ASSERT_EQ(a->Delete(), S_OK);
    auto c = Create<IContact>(olContactItem);
    c->put_LastName(u"Unwatched");
    ASSERT_EQ(c->Save(), S_OK);
    const LPARAM folder = static_cast<LPARAM>(calendar);
    // Three messages, all carrying the appointment's OID as wParam and the calendar's OID as
    // lParam: created, changed, deleted, in that order.
    EXPECT_EQ(Take(), (std::vector<Seen>{{PIM_ITEM_CREATED_LOCAL, oid, folder},
                                         {PIM_ITEM_CHANGED_LOCAL, oid, folder},
                                         {PIM_ITEM_DELETED_LOCAL, oid, folder}}));
}

TEST_F(Notifications, CompletingARecurringTaskTellsTheChangeThenTheNewTask) {
    const CEOID tasks = Subscribe(olFolderTasks, PIMFOLDERNOTIFICATION_ALL);
    auto t = Create<ITask>(olTaskItem);
    t->put_DueDate(Ole(2009, 3, 2, 1));
    IRecurrencePattern* p = nullptr;
    t->GetRecurrencePattern(&p);
    Ref<IRecurrencePattern> pattern(p);
    pattern->put_RecurrenceType(olRecursDaily);
    ASSERT_EQ(t->Save(), S_OK);
    LONG oid = 0;
    t->get_Oid(&oid);
    // Discards the CREATED message of the first save, so got holds only what completing the task
    // produced.
    Take();
    t->put_Complete(VARIANT_TRUE);
    ASSERT_EQ(t->Save(), S_OK);
    const auto got = Take();
    ASSERT_EQ(got.size(), 2u);
    // get_Oid gives a LONG; it is converted through CEOID so that the comparison uses the same
    // value the message carries as wParam.
    EXPECT_EQ(got[0], (Seen{PIM_ITEM_CHANGED_LOCAL, static_cast<WPARAM>(static_cast<CEOID>(oid)), static_cast<LPARAM>(tasks)}));
    EXPECT_EQ(got[1].message, static_cast<UINT>(PIM_ITEM_CREATED_LOCAL));
    // The second message is for a newly made task, so its OID differs from the completed one.
    EXPECT_NE(got[1].wParam, static_cast<WPARAM>(static_cast<CEOID>(oid)));
}

TEST_F(Notifications, ChangesOfAnotherProcessArriveAsRemoteMessages) {
    const CEOID calendar = Subscribe(olFolderCalendar, PIMFOLDERNOTIFICATION_REMOTE);
    // The folder asked only for remote messages, so this process's own save must produce none.
    SaveAppt(u"Mine", Ole(2009, 3, 2, 9), 30);  // local changes are not asked for
    EXPECT_TRUE(Take().empty());

    // devicectl runs as another process, so its message arrives asynchronously; PumpUntil keeps
    // collecting for up to 10 s until one appears. 0x40000001 is expected as the next appointment
    // OID after the one "Mine" took.
    ASSERT_EQ(Devicectl("pim add appointment --subject Theirs --start '2009-03-03 10:00'"), 0);
    std::vector<Seen> got;
    platform::testing::PumpUntil(
        [&] {
            for (const Seen& s : Take()) got.push_back(s);
            return !got.empty();
        },
        10s);
    const LPARAM folder = static_cast<LPARAM>(calendar);
    ASSERT_EQ(got, (std::vector<Seen>{{PIM_ITEM_CREATED_REMOTE, 0x40000001, folder}}));

    ASSERT_EQ(Devicectl("pim delete 40000001"), 0);
    got.clear();
    platform::testing::PumpUntil(
        [&] {
            for (const Seen& s : Take()) got.push_back(s);
            return !got.empty();
        },
        10s);
    EXPECT_EQ(got, (std::vector<Seen>{{PIM_ITEM_DELETED_REMOTE, 0x40000001, folder}}));
    // Turning the folder's flags to 0 must stop remote messages as well. Absence cannot be waited
    // for, so a fixed 200 ms sleep stands in before checking.
    Subscribe(olFolderCalendar, 0);
    ASSERT_EQ(Devicectl("pim add appointment --subject Unasked --start '2009-03-04 10:00'"), 0);
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Notifications, AnImportOfAnotherProcessTellsEachItemOnce) {
    // The import saves all its items in one transaction; each still gets its own message.
    const CEOID calendar = Subscribe(olFolderCalendar, PIMFOLDERNOTIFICATION_REMOTE);
    const auto file = device.Root() / "three.ics";
    std::ofstream(file) << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                           "BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:One\r\nDTSTART:20090302T090000\r\nEND:VEVENT\r\n"
                           "BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:Two\r\nDTSTART:20090303T090000\r\nEND:VEVENT\r\n"
                           "BEGIN:VEVENT\r\nUID:c\r\nSUMMARY:Three\r\nDTSTART:20090304T090000\r\nEND:VEVENT\r\n"
                           "END:VCALENDAR\r\n";
    ASSERT_EQ(Devicectl("pim import '" + file.string() + "'"), 0);
    std::vector<Seen> got;
    // Collects until at least three messages are in. The 200 ms sleep and the final Take that
    // follow show that no fourth message, and no repeat, arrives.
    platform::testing::PumpUntil(
        [&] {
            for (const Seen& s : Take()) got.push_back(s);
            return got.size() >= 3;
        },
        10s);
    std::this_thread::sleep_for(200ms);  // and no more come
    for (const Seen& s : Take()) got.push_back(s);
    const LPARAM folder = static_cast<LPARAM>(calendar);
    // A fresh store hands out OIDs from the start of the appointment range, 0x40000000, in the
    // order of the file's three VEVENTs.
    EXPECT_EQ(got, (std::vector<Seen>{{PIM_ITEM_CREATED_REMOTE, 0x40000000, folder},
                                      {PIM_ITEM_CREATED_REMOTE, 0x40000001, folder},
                                      {PIM_ITEM_CREATED_REMOTE, 0x40000002, folder}}));
}

TEST_F(Notifications, DatabaseRequestGetsItsNotification) {
    // With flags 0 on the folder, only the database request can report the save.
    const CEOID tasks = Subscribe(olFolderTasks, 0);
    CEGUID guid{};
    ASSERT_TRUE(CeMountDBVolEx(&guid, u"pim.vol", nullptr, OPEN_EXISTING));
    // The request names this window and carries 7 as its dwParam, which comes back in the notice's
    // dwParam.
    CENOTIFYREQUEST request{sizeof(CENOTIFYREQUEST), window, CEDB_EXNOTIFICATION, nullptr, 7};
    const HANDLE db = CeOpenDatabaseInSession(nullptr, &guid, nullptr, u"Tasks Database", nullptr, 0, &request);
    ASSERT_NE(db, INVALID_HANDLE_VALUE);
    // The handle is closed at once, yet the test still expects exactly one notice for the save
    // that follows.
    CloseHandle(db);
    auto t = Create<ITask>(olTaskItem);
    t->put_Subject(u"Watched");
    ASSERT_EQ(t->Save(), S_OK);
    LONG oid = 0;
    t->get_Oid(&oid);
    // Pumped directly rather than through Take, so that the database notice is delivered while
    // seen stays untouched for the check on the last lines.
    platform::testing::PumpMessages();
    ASSERT_EQ(databaseNotices.size(), 1u);
    EXPECT_EQ(databaseNotices[0].uType, static_cast<UINT>(DB_CEOID_CREATED));
    EXPECT_EQ(databaseNotices[0].oid, static_cast<CEOID>(oid));
    EXPECT_EQ(databaseNotices[0].oidParent, tasks);
    EXPECT_EQ(databaseNotices[0].dwParam, 7u);
    EXPECT_TRUE(Take().empty()) << "the folder asked for nothing";
    EXPECT_TRUE(CeUnmountDBVol(&guid));
}

}  // namespace
