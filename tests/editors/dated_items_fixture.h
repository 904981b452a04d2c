// The program over a store of items with dates, for the editors' date fields and rows: an
// appointment, a task with a start and a due date, and a task with a reminder.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/date_rec.h"
#include "core/poom_session.h"
#include "platform/poom.h"
#include "platform/shell.h"
#include "platform/testing_dialogs.h"
#include "platform/text.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/menu_keys.h"
#include "tests/support/stored_dates.h"

// A day as the tests' messages show it.
inline std::string DayText(const SYSTEMTIME& date) {
    return std::to_string(date.wYear) + "-" + std::to_string(date.wMonth) + "-" + std::to_string(date.wDay);
}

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

    // The editor ended as the user ends it: Done, or Cancel from the Menu.
    static void EndEditor(bool done) {
        namespace pt = platform::testing;
        if (done) {
            pt::Key(VK_TSOFT1);
            return;
        }
        pt::Key(VK_TSOFT2);
        testsupport::ChooseInOpenMenu(u"Cancel");
    }

    // What a chooser may not leave behind: a message box.
    static void ExpectNoBoxShown() {
        namespace pt = platform::testing;
        EXPECT_TRUE(pt::MessageBoxesShown().empty()) << platform::ToUtf8(pt::MessageBoxesShown().front().text);
        pt::ClearMessageBoxes();
    }

    // After the appointment's Done: its stored start still comes before its end.
    void ExpectApptStoredInOrder() const {
        using testsupport::StoredField;
        const std::optional<DateRec> first = testsupport::StoredDate(appt_, StoredField::kStart);
        const std::optional<DateRec> last = testsupport::StoredDate(appt_, StoredField::kEnd);
        ASSERT_TRUE(first && last);
        EXPECT_TRUE(DateIsBefore(*first, *last)) << "stored " << DayText(*first) << " to " << DayText(*last);
    }

    LONG appt_ = kNoId, task_ = kNoId, remindedTask_ = kNoId;
};
