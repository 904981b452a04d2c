// The contact search goes by the key pressed, not by the character its code happens to equal: in the
// contact list, the contact grid and the choose-contact picker the star key, Talk, the phone's End
// and the numpad keys type no letter (their codes are those of 'w', 'r', 's' and 'a' to 'i'); the
// pound key clears the search and End, whose code is that of '#', does not; on the keyboard with
// symbols on its letter keys the arrows move and search nothing (Up and Down have the codes of '&'
// and '('), while the star key gives the A its '*' is printed on; on the Dash W and X are W and X.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_settings.h"
#include "core/cmd_line.h"
#include "core/frame_state.h"
#include "core/kbd_model.h"
#include "core/view_id.h"
#include "lists/cts_grid.h"
#include "lists/cts_list.h"
#include "lists/cts_type_ahead.h"
#include "lists/task_view.h"
#include "platform/commctrl.h"
#include "platform/shell.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "program_fixture.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"

namespace {

namespace pt = platform::testing;

class ContactKeys : public frametest::ProgramTest {
protected:
    void SetUp() override {
        FreezeTestDay();
        Devicectl({"pim", "add", "contact", "--first", "Ada", "--last", "Lovelace"});
        Devicectl({"pim", "add", "contact", "--first", "Bob", "--last", "Brown"});
        Devicectl({"pim", "add", "contact", "--first", "Carl", "--last", "Cole"});
        // Enough for a second row of the grid.
        for (const char* last : {"Dale", "East", "Ford", "Gray", "Hill", "Wynn", "Xu"})
            Devicectl({"pim", "add", "contact", "--first", "Sam", "--last", last});
    }
    static void Press(UINT key) {
        pt::ClearDialogs();
        pt::AnswerDialog(kDlgCancel);
        pt::Key(key);
        pt::PumpUntilIdle();
    }
};

constexpr int kAll = 10;

struct Case {
    const char* name;
    LONG model;
    std::vector<UINT> keys;  // the last is the key under test
    int shown;               // contacts shown after them
    LONG keypadSearch = 1;   // SMARTNUMSEARCH: with it on the picker takes a letter key as its digit
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"L", kKbdModelUnknown, {'L'}, 1},
        {"star", kKbdModelUnknown, {VK_TSTAR}, kAll},
        {"star on the Dash", kKbdDash, {VK_TSTAR}, kAll},
        {"Talk", kKbdModelUnknown, {VK_TTALK}, kAll},
        {"the phone's End", kKbdModelUnknown, {VK_TEND}, kAll},
        {"numpad 1", kKbdModelUnknown, {VK_NUMPAD1}, kAll},
        {"numpad 9", kKbdModelUnknown, {VK_NUMPAD9}, kAll},
        {"L, pound", kKbdModelUnknown, {'L', VK_TPOUND}, kAll},
        {"L, End", kKbdModelUnknown, {'L', VK_END}, 1},
        // The W and X keys give their own letters on the Dash, in the picker as in the list.
        {"W on the Dash", kKbdDash, {'W'}, 1, 0},
        {"X on the Dash", kKbdDash, {'X'}, 1, 0},
    };
    return cases;
}

int ShownContacts() {
    int shown = 0;
    for (const ListRow& row : g_CtsRows)
        if (row.kind == kRowItem) ++shown;
    return shown;
}

TEST_F(ContactKeys, TheListAndTheGridSearchByTheKeyPressed) {
    std::vector<Case> cases = Cases();
    // Model 2: the arrows (and so the grid's moves) are no symbols; the star key is the A key.
    cases.push_back({"Down on model 2", kKbdMotoQ9M, {VK_DOWN}, kAll});
    cases.push_back({"Up on model 2", kKbdMotoQ9M, {VK_DOWN, VK_UP}, kAll});
    cases.push_back({"star on model 2", kKbdMotoQ9M, {VK_TSTAR}, 1});
    for (const LONG icons : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(icons ? "grid, " : "list, ") + c.name);
            WriteSetting(u"STARTON30", kStartContacts);
            WriteSetting(u"CTSICON", icons);
            Open();
            g_Frame.kbdModelCode = c.model;
            g_Settings.smartNumSearch = c.keypadSearch;
            ASSERT_EQ(ViewId, kViewContacts);
            ASSERT_EQ(ShownContacts(), kAll);
            if (icons) {
                g_CtsGrid.selection = 0;
                SetFocus(g_CtsGrid.window);
            } else {
                SetFocus(g_CtsListWnd);
            }
            const int before = g_CtsGrid.selection;
            for (const UINT key : c.keys) Press(key);
            EXPECT_EQ(ViewId, kViewContacts);
            EXPECT_EQ(ShownContacts(), c.shown);
            if (c.shown == kAll) {
                EXPECT_EQ(g_CtsTypeAhead.letter, 0) << static_cast<int>(g_CtsTypeAhead.letter);
            }
            if (icons && c.keys.back() == VK_DOWN) {
                EXPECT_NE(g_CtsGrid.selection, before) << "the grid moves";
            }
            CloseProgram();
            g_Frame.kbdModelCode = kKbdModelUnknown;
            g_Settings.smartNumSearch = 1;
        }
    }
}

// The picker opened from the Links dialog of a task, to link a contact.
TEST_F(ContactKeys, ThePickerSearchesByTheKeyPressed) {
    {
        Store store;
        store.Task(u"Water plants", DateRec(2026, 12, 10));
    }
    WriteSetting(u"STARTON30", kStartTasks);
    Open();
    int row = 0;
    while (row < g_TskRows.Size() && g_TskRows[row].kind != kRowItem) ++row;
    ASSERT_LT(row, g_TskRows.Size());
    TapListRow(g_TskListState.list, row);
    ASSERT_EQ(ViewId, kViewTasks);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        g_Frame.kbdModelCode = c.model;
        g_Settings.smartNumSearch = c.keypadSearch;
        int shown = -1;
        pt::ClearDialogs();
        pt::ActInsideDialog([&](HWND links) {
            pt::ActInsideDialog([&](HWND picker) {
                const HWND list = GetDlgItem(picker, IDC_CHOOSE_ITEM_LIST);
                SetFocus(list);
                for (const UINT key : c.keys) {
                    pt::Key(key);
                    pt::PumpUntilIdle();
                }
                shown = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
                SendMessageW(picker, WM_COMMAND, IDM_DLG_CANCEL, 0);
            });
            SendMessageW(links, WM_COMMAND, IDM_ADD_CONTACT_LINK, 0);
            if (IsWindow(links)) SendMessageW(links, WM_COMMAND, IDM_DLG_CANCEL, 0);
        });
        pt::Key(VK_OEM_PERIOD);
        pt::PumpUntilIdle();
        const auto titles = pt::DialogsShown();
        ASSERT_EQ(titles.size(), 2U) << "the links, then the picker";
        EXPECT_EQ(shown, c.shown);
    }
    g_Frame.kbdModelCode = kKbdModelUnknown;
    g_Settings.smartNumSearch = 1;
}

}  // namespace
