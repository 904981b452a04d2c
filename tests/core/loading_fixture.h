// A device with a PIM store, the program's POOM session and volume, and helpers that put
// appointments, tasks and contacts into the store; the program's loaded lists start empty.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/anniv_list.h"
#include "core/app_settings.h"
#include "core/cts_loading.h"
#include "core/cts_name_index.h"
#include "core/month_cache.h"
#include "core/pim_state.h"
#include "core/pim_volume.h"
#include "core/poom_session.h"
#include "core/tsk_loading.h"
#include "platform/testing.h"
#include "platform/testing_pim.h"

namespace loadtest {

// Describes an appointment for AddAppt: its start, its length in minutes and, optionally,
// categories.
struct NewAppt {
    const char16_t* subject;
    DateRec start;
    LONG minutes;
    const char16_t* categories = u"";
};

// Describes a task for AddTask. Importance, categories, completion and body have defaults, so a
// test sets only what it checks.
struct NewTask {
    const char16_t* subject;
    DateRec due;  // year 4501: none
    LONG importance = olImportanceNormal;
    const char16_t* categories = u"";
    bool complete = false;
    const char16_t* body = u"";
};

// Describes a contact for AddContact. Birthday and anniversary default to kNoDateYear, which
// AddContact treats as "leave unset".
struct NewContact {
    const char16_t* first;
    const char16_t* last;
    const char16_t* company;
    const char16_t* mobile = u"";
    const char16_t* email1 = u"";
    DateRec birthday = DateRec(kNoDateYear, 1, 1);
    DateRec anniversary = DateRec(kNoDateYear, 1, 1);
    const char16_t* body = u"";
};

// Returns every loaded list, index, cache and setting to its default. SetUp and TearDown both call
// it, so a test neither sees nor leaves data. keptBytes goes back to kMonthCacheKeptBytes because
// tests shrink it to force months out.
inline void ResetLoadedData() {
    g_Settings = AppSettings();
    ClearApptMonthCache();
    g_ApptCache.loaded = 0;
    g_ApptCache.keptBytes = kMonthCacheKeptBytes;
    g_AllApptsArray.RemoveAll();
    g_MultiDaySpans.RemoveAll();
    g_TskList.RemoveAll();
    g_TskIdIndex.RemoveAll();
    g_CtsList.RemoveAll();
    g_CtsIdIndex.RemoveAll();
    g_AnnivList.RemoveAll();
    g_CtsNameIndexes = CtsNameIndexes();
    g_CustomIconIndex.RemoveAll();
    g_LoadState = LoadState();
    g_ChangeMarks = ChangeMarks();
    g_CatList.RemoveAll();
    g_CatAssocLists = CatAssocListSet();
}

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLoadedData();
        // The session must exist before the volume mounts; the ASSERTs stop the test when either
        // step fails.
        StartPoomSession(nullptr);
        ASSERT_NE(GetPoomApp(), nullptr);
        ASSERT_TRUE(MountPimVol(g_PimVol));
    }
    void TearDown() override {
        // Clears injected call failures first, so that failures a test armed with a large count do
        // not hit the unmount and session end.
        platform::testing::ClearPimFailures();
        UnmountPimVol(g_PimVol);
        EndPoomSession();
        ResetLoadedData();
        // This runs last, after the session has ended and the lists are cleared, so it counts only
        // objects that are still alive.
        EXPECT_EQ(platform::testing::LivePimObjects(), 0) << "object-model objects leaked";
    }

    // Changes the device's major version and keeps g_Settings.ce5OrLater in step. For example, 4
    // gives 0 and 5 gives 1.
    void SetOsMajor(DWORD major) {
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = major;
        device_.SetProfile(profile);
        g_Settings.ce5OrLater = major >= 5 ? 1 : 0;
    }

    // Converts a DateRec through the store's own conversion into an OLE date. The result stays 0
    // if the call writes nothing.
    DATE Ole(const DateRec& date) {
        SYSTEMTIME time = date;
        DATE out = 0;
        GetPoomApp()->SystemTimeToVariantTime(&time, &out);
        return out;
    }

    // Creates an item of the given store type and returns the interface asked for by iid.
    template <class T>
    PoomPtr<T> Create(int type, REFIID iid) {
        PoomPtr<IDispatch> item;
        EXPECT_EQ(GetPoomApp()->CreateItem(type, item.Out()), S_OK);
        return QueryPoom<T>(item.Get(), iid);
    }

    LONG AddAppt(const NewAppt& item) {
        PoomPtr<IAppointment> appt = Create<IAppointment>(olAppointmentItem, IID_IAppointment);
        appt->put_Subject(item.subject);
        appt->put_Start(Ole(item.start));
        appt->put_Duration(item.minutes);
        appt->put_Categories(item.categories);
        appt->put_ReminderSet(VARIANT_FALSE);
        EXPECT_EQ(appt->Save(), S_OK);
        LONG oid = -1;
        appt->get_Oid(&oid);
        return oid;
    }

    // Saves the appointment first, then reopens it by oid to attach the pattern. The day mask is
    // the bit of the start's weekday: a Monday (wDayOfWeek 1) gives mask 2.
    LONG AddWeeklyAppt(const NewAppt& item, LONG occurrences) {
        const LONG oid = AddAppt(item);
        PoomPtr<IAppointment> appt = GetPoomItem<IAppointment>(GetPoomApp(), oid, IID_IAppointment);
        PoomPtr<IRecurrencePattern> pattern;
        EXPECT_EQ(appt->GetRecurrencePattern(pattern.Out()), S_OK);
        pattern->put_RecurrenceType(olRecursWeekly);
        pattern->put_DayOfWeekMask(1 << item.start.wDayOfWeek);
        pattern->put_Occurrences(occurrences);
        EXPECT_EQ(appt->Save(), S_OK);
        return oid;
    }

    LONG AddTask(const NewTask& item) {
        PoomPtr<ITask> task = Create<ITask>(olTaskItem, IID_ITask);
        task->put_Subject(item.subject);
        // A due year of kNoDateYear leaves the due date unset.
        if (item.due.wYear != kNoDateYear) task->put_DueDate(Ole(item.due));
        task->put_Importance(item.importance);
        task->put_Categories(item.categories);
        task->put_Body(item.body);
        task->put_ReminderSet(VARIANT_FALSE);
        if (item.complete) task->put_Complete(VARIANT_TRUE);
        EXPECT_EQ(task->Save(), S_OK);
        LONG oid = -1;
        task->get_Oid(&oid);
        return oid;
    }

    LONG AddContact(const NewContact& item) {
        PoomPtr<IContact> contact = Create<IContact>(olContactItem, IID_IContact);
        contact->put_FirstName(item.first);
        contact->put_LastName(item.last);
        contact->put_CompanyName(item.company);
        contact->put_MobileTelephoneNumber(item.mobile);
        contact->put_Email1Address(item.email1);
        contact->put_Body(item.body);
        // The dates are written only when a real year is given, so the default contact has neither
        // birthday nor anniversary.
        if (item.birthday.wYear != kNoDateYear) contact->put_Birthday(Ole(item.birthday));
        if (item.anniversary.wYear != kNoDateYear) contact->put_Anniversary(Ole(item.anniversary));
        EXPECT_EQ(contact->Save(), S_OK);
        LONG oid = -1;
        contact->get_Oid(&oid);
        return oid;
    }

    // Tests change the device's profile through this member; SetOsMajor and the regional-date
    // tests do so.
    platform::testing::TestDevice device_;
};

}  // namespace loadtest
