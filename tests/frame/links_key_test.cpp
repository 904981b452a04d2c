// The period key opens the Links dialog of the selected item in every view that has it; Delete, whose
// key code is that of the '.' character, opens nothing. The A key and the star key open it by the
// characters they give; keys whose codes merely equal those characters' (numpad 1, Print, F9) do not.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calendar/agenda_view.h"
#include "core/app_settings.h"
#include "core/cmd_line.h"
#include "core/frame_state.h"
#include "core/kbd_model.h"
#include "core/view_id.h"
#include "lists/cts_grid.h"
#include "lists/cts_list.h"
#include "lists/task_view.h"
#include "platform/device.h"
#include "platform/shell.h"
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
    // A task and an appointment on the test day, and a contact.
    void FillStore() {
        FreezeTestDay();
        {
            Store store;
            store.Task(u"Water plants", DateRec(2026, 12, 10));
            store.Appt(u"Dentist", DateRec(2026, 12, 10, 10, 0), 60);
        }
        Devicectl({"pim", "add", "contact", "--first", "Ada", "--last", "Lovelace"});
    }
    static void TapTask(const pt::DrawRecord&) { TapFirstItem(g_TskListState.list, g_TskRows); }
    static void TapContact(const pt::DrawRecord&) { TapFirstItem(g_CtsListWnd, g_CtsRows); }
    static void PressEnter() {
        pt::Key(VK_RETURN);
        pt::PumpUntilIdle();
    }
    // The program opened on a device of `osMajor` (before 5 a contact opens in the program's own
    // preview), with `select` taking it to `view`.
    void OpenAndSelect(DWORD osMajor, const std::function<void(const pt::DrawRecord&)>& select, LONG view) {
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = osMajor;
        device_.SetProfile(profile);
        pt::DrawRecord record;
        Open();
        select(record);
        ASSERT_EQ(ViewId, view);
    }
    static void TapText(const pt::DrawRecord& record, std::u16string_view text) {
        const auto at = Drawn(record, text);
        ASSERT_TRUE(at) << Dump(record);
        pt::Tap(Middle(*at).x, Middle(*at).y);
        pt::PumpUntilIdle();
    }
};

TEST_F(LinksKey, PeriodOpensTheLinksAndDeleteNothing) {
    FillStore();
    struct Case {
        const char* where;
        LONG startOn;
        LONG icons;
        std::function<void(const pt::DrawRecord&)> select;
        LONG view;
        DWORD osMajor = 5;  // before 5 a contact opens in the program's own preview
    };
    const Case cases[] = {
        {"task list", kStartTasks, 0, TapTask, kViewTasks},
        {"task preview", kStartTasks, 0, [&](const pt::DrawRecord& r) { TapTask(r); PressEnter(); }, kViewTaskPreview},
        {"day list", kStartDay, 0, [&](const pt::DrawRecord& r) { TapText(r, u"Dentist"); }, kViewDay},
        {"contact list", kStartContacts, 0, TapContact, kViewContacts},
        {"contact grid", kStartContacts, 1, [&](const pt::DrawRecord& r) { TapText(r, u"Lovela.."); }, kViewContacts},
        {"contact preview", kStartContacts, 0, [&](const pt::DrawRecord& r) { TapContact(r); PressEnter(); },
         kViewContactPreview, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        WriteSetting(u"STARTON30", c.startOn);
        WriteSetting(u"CTSICON", c.icons);
        ASSERT_NO_FATAL_FAILURE(OpenAndSelect(c.osMajor, c.select, c.view));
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

constexpr UINT kPrintKey = 0x2A;  // Print, whose code is that of '*'

// Each key pressed on its own, with a Cancel ready for any dialog it opens; the dialogs it opened.
std::vector<std::u16string> DialogsOfKey(UINT key) {
    pt::ClearDialogs();
    pt::AnswerDialog(kDlgCancel);
    pt::Key(key);
    pt::PumpUntilIdle();
    std::vector<std::u16string> titles;
    for (const auto& shown : pt::DialogsShown()) titles.push_back(shown.title);
    return titles;
}

TEST_F(LinksKey, TheLinksCharactersOpenTheLinksAndLookalikeKeysNothing) {
    FillStore();
    struct Case {
        const char* where;
        LONG startOn;
        LONG agendaFmt;
        std::function<void(const pt::DrawRecord&)> select;
        LONG view;
        DWORD osMajor = 5;  // before 5 a contact opens in the program's own preview
    };
    const auto tapDentist = [&](const pt::DrawRecord& r) { TapText(r, u"Dentist"); };
    const Case cases[] = {
        {"task list", kStartTasks, 1, TapTask, kViewTasks},
        {"task preview", kStartTasks, 1, [&](const pt::DrawRecord& r) { TapTask(r); PressEnter(); }, kViewTaskPreview},
        {"day list", kStartDay, 1, tapDentist, kViewDay},
        {"drawn day", kStartDay, kAgendaDrawn, tapDentist, kViewDay},
        {"appointment preview", kStartDay, kAgendaDrawn, [&](const pt::DrawRecord& r) { tapDentist(r); PressEnter(); },
         kViewApptPreview},
        {"contact preview", kStartContacts, 1, [&](const pt::DrawRecord& r) { TapContact(r); PressEnter(); },
         kViewContactPreview, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        WriteSetting(u"STARTON30", c.startOn);
        WriteSetting(u"AGENDAFMT", c.agendaFmt);
        ASSERT_NO_FATAL_FAILURE(OpenAndSelect(c.osMajor, c.select, c.view));
        pt::ClearMessageBoxes();
        for (const UINT key : {UINT{VK_NUMPAD1}, kPrintKey}) {
            EXPECT_TRUE(DialogsOfKey(key).empty()) << "key " << key;
            EXPECT_EQ(ViewId, c.view) << "key " << key;
        }
        // The A key gives 'a'; the star key gives '*'.
        for (const UINT key : {UINT{'A'}, UINT{VK_TSTAR}, UINT{VK_OEM_PERIOD}}) {
            EXPECT_EQ(DialogsOfKey(key), std::vector<std::u16string>{u"Links"}) << "key " << key;
            EXPECT_EQ(ViewId, c.view) << "key " << key;
        }
        EXPECT_TRUE(pt::MessageBoxesShown().empty());
        CloseProgram();
    }
}

// On the keyboard model that has it, 'x' typed opens the links; the pound key, whose code is that
// of 'x', does not, and neither does the X key, which is a view hot key there.
TEST_F(LinksKey, TheXCharacterOnlyOnItsKeyboard) {
    FreezeTestDay();
    {
        Store store;
        store.Task(u"Water plants", DateRec(2026, 12, 10));
        store.Appt(u"Dentist", DateRec(2026, 12, 10, 10, 0), 60);
    }
    WriteSetting(u"STARTON30", kStartDay);
    WriteSetting(u"AGENDAFMT", kAgendaDrawn);
    for (const bool dash : {true, false}) {
        SCOPED_TRACE(dash ? "Dash" : "another keyboard");
        pt::DrawRecord record;
        Open();
        g_Frame.kbdModelCode = dash ? kKbdDash : kKbdPalmTreo;
        const auto at = Drawn(record, u"Dentist");
        ASSERT_TRUE(at) << Dump(record);
        pt::Tap(Middle(*at).x, Middle(*at).y);
        pt::PumpUntilIdle();

        pt::ClearDialogs();
        pt::AnswerDialog(kDlgCancel);
        pt::Text(u"x");
        pt::PumpUntilIdle();
        EXPECT_EQ(pt::DialogsShown().size(), dash ? 1U : 0U);
        EXPECT_TRUE(DialogsOfKey(VK_TPOUND).empty());
        CloseProgram();
    }

    // The X key is the notes' hot key on the Dash; its 'x' comes after the task list lost the focus.
    WriteSetting(u"STARTON30", kStartTasks);
    WriteSetting(u"AGENDAFMT", 1);
    Open();
    g_Frame.kbdModelCode = kKbdDash;
    TapFirstItem(g_TskListState.list, g_TskRows);
    EXPECT_TRUE(DialogsOfKey('X').empty());
    EXPECT_EQ(ViewId, kViewNotes);
    CloseProgram();
    g_Frame.kbdModelCode = kKbdModelUnknown;
}

}  // namespace
