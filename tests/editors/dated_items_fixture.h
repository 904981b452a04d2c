// The program over a store of items with dates, for the editors' date fields and rows: an
// appointment, a task with a start and a due date, and a task with a reminder.
#pragma once

#include "core/date_rec.h"
#include "core/poom_session.h"
#include "platform/poom.h"
#include "tests/frame/program_fixture.h"

class DatedItemsTest : public frametest::ProgramTest {
protected:
    DatedItemsTest() { FreezeTestDay(); }

    // The items, put into the store before the program starts; `more` adds the test's own.
    template <typename More>
    void FillDatedItems(More&& more) {
        Store store;
        appt_ = store.Appt(u"Dentist", DateRec(2026, 12, 10, 10, 0, 0), 60);
        task_ = store.Task(u"Taxes", DateRec(2026, 12, 20));
        remindedTask_ = store.Task(u"Passport", DateRec(2026, 12, 22));
        PoomPtr<IDispatch> item;
        ASSERT_EQ(GetPoomApp()->GetItemFromOid(task_, item.Out()), S_OK);
        PoomPtr<ITask> task = QueryPoom<ITask>(item.Get(), IID_ITask);
        task->put_StartDate(Store::Ole(DateRec(2026, 12, 1)));
        ASSERT_EQ(task->Save(), S_OK);
        ASSERT_EQ(GetPoomApp()->GetItemFromOid(remindedTask_, item.Out()), S_OK);
        task = QueryPoom<ITask>(item.Get(), IID_ITask);
        task->put_ReminderSet(VARIANT_TRUE);
        task->put_ReminderTime(Store::Ole(DateRec(2026, 12, 21, 8, 0, 0)));
        ASSERT_EQ(task->Save(), S_OK);
        more();
    }

    // The program on an os 5.2 or 4.2 device, its editors in the style asked.
    void OpenDatedItems(DWORD osMajor, bool listEdit) {
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = osMajor;
        profile.osMinor = 2;
        device_.SetProfile(profile);
        WriteSetting(u"STARTON30", kStartMonth);
        WriteSetting(u"LISTEDIT", listEdit ? 1 : 0);
        WriteSetting(u"CTSICON", 0);
        Open();
    }

    LONG appt_ = kNoId, task_ = kNoId, remindedTask_ = kNoId;
};
