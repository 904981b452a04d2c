// The period key opens the Links dialog of the selected item in every view that has it; Delete, whose
// key code is that of the '.' character, opens nothing.
#include <gtest/gtest.h>

#include <functional>

#include "core/app_settings.h"
#include "core/cmd_line.h"
#include "core/view_id.h"
#include "lists/cts_grid.h"
#include "lists/cts_list.h"
#include "lists/task_view.h"
#include "platform/device.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/testing_user.h"
#include "program_fixture.h"
#include "ui/dialog_conventions.h"

namespace {

namespace pt = platform::testing;
using frametest::Middle;

class LinksKey : public frametest::ProgramTest {
protected:
    // The first row of a list that shows an item (not a group header).
    static void TapFirstItem(HWND list, const ListRowArray& rows) {
        int row = 0;
        while (row < rows.Size() && rows[row].kind != kRowItem) ++row;
        ASSERT_LT(row, rows.Size());
        TapListRow(list, row);
    }
};

TEST_F(LinksKey, PeriodOpensTheLinksAndDeleteNothing) {
    FreezeTestDay();
    {
        Store store;
        store.Task(u"Water plants", DateRec(2026, 12, 10));
        store.Appt(u"Dentist", DateRec(2026, 12, 10, 10, 0), 60);
    }
    Devicectl({"pim", "add", "contact", "--first", "Ada", "--last", "Lovelace"});
    struct Case {
        const char* where;
        LONG startOn;
        LONG icons;
        std::function<void(const pt::DrawRecord&)> select;
        LONG view;
        DWORD osMajor = 5;  // before 5 a contact opens in the program's own preview
    };
    const auto tapTask = [](const pt::DrawRecord&) { TapFirstItem(g_TskListState.list, g_TskRows); };
    const auto tapContact = [](const pt::DrawRecord&) { TapFirstItem(g_CtsListWnd, g_CtsRows); };
    const auto enter = [] {
        pt::Key(VK_RETURN);
        pt::PumpUntilIdle();
    };
    const auto tapText = [](const pt::DrawRecord& record, std::u16string_view text) {
        const auto at = Drawn(record, text);
        ASSERT_TRUE(at) << Dump(record);
        pt::Tap(Middle(*at).x, Middle(*at).y);
        pt::PumpUntilIdle();
    };
    const Case cases[] = {
        {"task list", kStartTasks, 0, tapTask, kViewTasks},
        {"task preview", kStartTasks, 0, [&](const pt::DrawRecord& r) { tapTask(r); enter(); }, kViewTaskPreview},
        {"day list", kStartDay, 0, [&](const pt::DrawRecord& r) { tapText(r, u"Dentist"); }, kViewDay},
        {"contact list", kStartContacts, 0, tapContact, kViewContacts},
        {"contact grid", kStartContacts, 1, [&](const pt::DrawRecord& r) { tapText(r, u"Lovela.."); }, kViewContacts},
        {"contact preview", kStartContacts, 0, [&](const pt::DrawRecord& r) { tapContact(r); enter(); },
         kViewContactPreview, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        WriteSetting(u"STARTON30", c.startOn);
        WriteSetting(u"CTSICON", c.icons);
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = c.osMajor;
        device_.SetProfile(profile);
        pt::DrawRecord record;
        Open();
        c.select(record);
        ASSERT_EQ(ViewId, c.view);
        pt::ClearDialogs();
        pt::ClearMessageBoxes();

        pt::AnswerDialog(kDlgCancel);  // ends a dialog Delete opened wrongly
        pt::Key(VK_DELETE);
        pt::PumpUntilIdle();
        EXPECT_TRUE(pt::DialogsShown().empty()) << "Delete opened a dialog";
        EXPECT_TRUE(pt::MessageBoxesShown().empty());
        EXPECT_EQ(ViewId, c.view);

        pt::ClearDialogs();
        pt::AnswerDialog(kDlgCancel);
        pt::Key(VK_OEM_PERIOD);
        pt::PumpUntilIdle();
        const auto shown = pt::DialogsShown();
        ASSERT_EQ(shown.size(), 1U) << "the period opened the links";
        EXPECT_EQ(shown[0].title, u"Links");
        EXPECT_TRUE(pt::MessageBoxesShown().empty());
        CloseProgram();
    }
}

}  // namespace
