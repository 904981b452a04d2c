// What the contacts view shows after a user's change: the empty-row text once the only contact that a
// narrowing kept is deleted, and the letter tabs' frame after another view was on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_settings.h"
#include "core/cmd_line.h"
#include "core/cts_order.h"
#include "core/view_id.h"
#include "lists/cts_grid.h"
#include "lists/cts_list.h"
#include "lists/letter_tabs.h"
#include "platform/commctrl.h"
#include "platform/shell.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/testing_user.h"
#include "program_fixture.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/outline_list.h"
#include "ui/theme_colors.h"

namespace {

namespace pt = platform::testing;

class ContactsScreen : public frametest::ProgramTest {
protected:
    static HWND ShownView() { return g_Settings.ctsIcon != 0 ? g_CtsGrid.window : g_CtsListWnd; }
    static int ContactRows() {
        int count = 0;
        for (const ListRow& row : g_CtsRows) count += row.kind == kRowItem ? 1 : 0;
        return count;
    }
    // A tap on the letter tab with that command.
    static void TapTab(UINT command) {
        const int index = static_cast<int>(SendMessageW(g_CtsAbcToolbar, TB_COMMANDTOINDEX, command, 0));
        RECT r{};
        ASSERT_TRUE(SendMessageW(g_CtsAbcToolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)));
        POINT middle = frametest::Middle(r);
        ClientToScreen(g_CtsAbcToolbar, &middle);
        pt::Tap(middle.x, middle.y);
        pt::PumpUntilIdle();
    }
    // Menu > More > Delete Contact, as the keypad reaches it.
    static void DeleteThroughMenu() {
        pt::Key(VK_TSOFT2);
        pt::ActInsideModalLoop([] {
            for (const UINT key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}) pt::Key(key);
        });
        pt::PumpUntilIdle();
    }
    static std::vector<COLORREF> ScreenRow(int y, const RECT& across) {
        std::vector<COLORREF> row;
        for (int x = across.left; x < across.right; ++x) row.push_back(pt::ReadScreenPixel(x, y));
        return row;
    }
};

enum class Narrowing { Letter, Keys, Tab };

// The contact the narrowing keeps alone goes through Menu > Delete Contact; the view then shows the
// empty-row text of that narrowing, in the list and in the picture grid alike.
TEST_F(ContactsScreen, DeletingTheOnlyNarrowedContactShowsTheEmptyRowText) {
    struct Case {
        const char* name;
        LONG icons;
        Narrowing narrowing;
        const char* first;
        const char* last;
        const char16_t* empty;
        const char16_t* hint;  // how to get every contact back, when the narrowing matched nobody
    };
    constexpr Case kCases[] = {
        {"letter, list", 0, Narrowing::Letter, "Donald", "Knuth", u"No 'K' Contacts To Display...", u"Press '0' for All."},
        {"letter, grid", 1, Narrowing::Letter, "Donald", "Knuth", u"No 'K' Contacts To Display...", u"Press '0' for All."},
        {"keypad, list", 0, Narrowing::Keys, "Grace", "Hopper", u"No Contacts to Display.", nullptr},
        {"letter tab, list", 0, Narrowing::Tab, "Dennis", "Ritchie", u"No 'R' Contacts To Display...", u"Press '#' for All."},
        {"letter tab, grid", 1, Narrowing::Tab, "Dennis", "Ritchie", u"No 'R' Contacts To Display...", u"Press '#' for All."},
    };
    Devicectl({"pim", "add", "contact", "--first", "Ada", "--last", "Lovelace"});
    Devicectl({"pim", "add", "contact", "--first", "Alan", "--last", "Turing"});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Devicectl({"pim", "add", "contact", "--first", c.first, "--last", c.last});
        WriteSetting(u"STARTON30", kStartContacts);
        WriteSetting(u"CTSICON", c.icons);
        WriteSetting(u"ABCTB", c.narrowing == Narrowing::Tab ? 1 : 0);
        Open();
        ASSERT_EQ(ViewId, kViewContacts);
        SetFocus(ShownView());
        switch (c.narrowing) {
        case Narrowing::Letter: pt::Key('K'); break;
        case Narrowing::Keys:
            pt::Key('4');
            pt::Key('6');
            break;
        case Narrowing::Tab: TapTab(IDM_TAB_RST); break;
        }
        pt::PumpUntilIdle();
        ASSERT_EQ(ContactRows(), 1) << "the narrowing keeps " << c.last << " alone";
        pt::DrawRecord record;
        pt::AnswerMessageBox(IDYES);
        DeleteThroughMenu();
        ASSERT_EQ(pt::MessageBoxesShown().size(), 1U) << "the delete asked first";
        EXPECT_EQ(ContactRows(), 0);
        EXPECT_TRUE(record.ScreenShows(c.empty)) << Dump(record);
        if (c.hint) {
            EXPECT_TRUE(record.ScreenShows(c.hint)) << Dump(record);
        }
        CloseProgram();
    }
}

// Coming from the month view, every row between the tabs' buttons and the list is painted again:
// the tabs' frame, then the background up to the list, with nothing of the month left.
TEST_F(ContactsScreen, TheRowsUnderTheLetterTabsArePaintedAfterAnotherView) {
    FreezeTestDay();
    Devicectl({"pim", "add", "contact", "--first", "Ada", "--last", "Lovelace"});
    for (const LONG icons : {0, 1}) {
        SCOPED_TRACE(icons != 0 ? "grid" : "list");
        WriteSetting(u"STARTON30", kStartMonth);
        WriteSetting(u"CTSICON", icons);
        WriteSetting(u"ABCTB", 1);
        Open();
        ASSERT_EQ(ViewId, kViewMonth);
        pt::Key('9');
        pt::PumpUntilIdle();
        ASSERT_EQ(ViewId, kViewContacts);
        RECT tabs{};
        GetWindowRect(g_CtsAbcToolbar, &tabs);
        RECT view{};
        GetWindowRect(ShownView(), &view);
        ASSERT_GT(view.top, tabs.bottom - 1);
        const std::vector<COLORREF> frame(static_cast<std::size_t>(tabs.right - tabs.left), RGB(0, 0, 0));
        EXPECT_EQ(ScreenRow(tabs.top, tabs), frame) << "the tabs' top frame";
        EXPECT_EQ(ScreenRow(tabs.bottom - 1, tabs), frame) << "the tabs' bottom frame";
        const std::vector<COLORREF> background(frame.size(), ThemeColor(kThemeBackground));
        for (int y = tabs.bottom; y < view.top; ++y) EXPECT_EQ(ScreenRow(y, tabs), background) << "row " << y;
        CloseProgram();
    }
}

// Menu > Sort shows each view mode with its picture from the field strip, inside its own row.
TEST_F(ContactsScreen, SelectSortShowsEachModeWithItsPicture) {
    struct Case {
        frametest::Screen screen;
        int strip;
    };
    const Case kCases[] = {{frametest::kScreens[0], IDB_FIELD_STRIP}, {frametest::kScreens[1], IDB_FIELD_STRIP_VGA}};
    Devicectl({"pim", "add", "contact", "--first", "Ada", "--last", "Lovelace"});
    for (const Case& c : kCases) {
        SCOPED_TRACE(frametest::Name(c.screen));
        UseScreen(c.screen.width, c.screen.height);
        WriteSetting(u"STARTON30", kStartContacts);
        Open();
        ASSERT_EQ(ViewId, kViewContacts);
        pt::DrawRecord record;
        std::vector<std::u16string> texts;
        std::vector<int> pictures;
        const auto readRows = [&](HWND dialog) {
            const HWND list = GetDlgItem(dialog, IDC_SORT_LIST);
            for (int row = 0; row < static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); ++row) {
                RECT r{};
                r.left = LVIR_BOUNDS;
                SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
                MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
                const std::vector<pt::DrawnText> inRow = record.ScreenTextsIn(r);
                texts.push_back(inRow.empty() ? u"" : inRow.front().text);
                int found = -1;
                for (const pt::DrawnPicture& picture : record.ScreenPicturesIn(r))
                    if (picture.resourceId == c.strip) found = picture.index;
                pictures.push_back(found);
            }
            SendMessageW(dialog, WM_COMMAND, IDM_DLG_CANCEL, 0);
        };
        // The dialog the menu entry opens is the next loop after the menu's own.
        ASSERT_TRUE(ChooseMenuEntry(VK_TSOFT2, u"Sort(Name)", [&] { pt::ActInsideDialog(readRows); }));
        EXPECT_EQ(texts, (std::vector<std::u16string>{u"Name", u"Company", u"Category", u"Recently Viewed"}));
        EXPECT_EQ(pictures, (std::vector<int>{13, 14, 5, 10}));
        CloseProgram();
    }
}

// In the company and the category mode, deleting the only contact of a group takes the group's header
// with it, in the list and in the picture grid; the other groups keep theirs, and a group the user
// folded stays folded.
TEST_F(ContactsScreen, DeletingTheOnlyContactOfAGroupTakesItsHeader) {
    struct Case {
        const char* name;
        LONG sort;
        LONG icons;
        const char16_t* gone;
        std::vector<const char16_t*> kept;
    };
    const Case kCases[] = {
        {"company, list", kCtsModeCompany, 0, u"Navy", {u"Analytical", u"Bletchley"}},
        {"company, grid", kCtsModeCompany, 1, u"Navy", {u"Analytical", u"Bletchley"}},
        {"category, list", kCtsModeCategory, 0, u"Personal", {u"Business"}},
        {"category, grid", kCtsModeCategory, 1, u"Personal", {u"Business"}},
    };
    Devicectl({"pim", "add", "contact", "--first", "Ada", "--last", "Lovelace", "--company", "Analytical",
               "--categories", "Business"});
    Devicectl({"pim", "add", "contact", "--first", "Alan", "--last", "Turing", "--company", "Bletchley",
               "--categories", "Business"});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Devicectl({"pim", "add", "contact", "--first", "Grace", "--last", "Hopper", "--company", "Navy",
                   "--categories", "Personal"});
        WriteSetting(u"STARTON30", kStartContacts);
        WriteSetting(u"CTSICON", c.icons);
        WriteSetting(u"CONTACTSORT", c.sort);
        Open();
        ASSERT_EQ(ViewId, kViewContacts);
        SetFocus(ShownView());
        const auto headerRow = [](const char16_t* text) {
            for (int i = 0; i < g_CtsRows.Size(); ++i)
                if (g_CtsRows[i].kind == kRowHeader && g_CtsRows[i].text == text) return i;
            return -1;
        };
        ASSERT_GE(headerRow(c.gone), 0);
        const int row = headerRow(c.gone) + 1;
        ASSERT_LT(row, g_CtsRows.Size());
        const LONG hopper = g_CtsRows[row].id;
        if (c.icons == 0) {
            // The first group folded with Enter on its header; the delete leaves it so.
            TapListRow(g_CtsListWnd, 0);
            pt::Key(VK_RETURN);
            pt::PumpUntilIdle();
            ASSERT_EQ(g_CtsRows[0].collapsed, 1);
            int shown = 0;  // the list's row of the contact: the folded contacts have none
            for (int i = 0; i < row; ++i) shown += g_CtsRows[i].hidden ? 0 : 1;
            TapListRow(g_CtsListWnd, shown);
        } else {
            for (int i = 0; i < 8 && g_CtsGrid.selection != row; ++i) pt::Key(VK_RIGHT);
        }
        pt::PumpUntilIdle();
        ASSERT_EQ(ViewId, kViewContacts);
        ASSERT_EQ(g_CtsRows[row].id, hopper);
        ASSERT_EQ(c.icons != 0 ? g_CtsRows[g_CtsGrid.selection].id : OutlineGetSelId(g_CtsListWnd, g_CtsRows), hopper);
        // The commands act on the selected row's contact, also below a folded group.
        ASSERT_TRUE(CheckCtsSelected(false));
        ASSERT_EQ(g_CurItem.oid, hopper);
        pt::DrawRecord record;
        pt::AnswerMessageBox(IDYES);
        DeleteThroughMenu();
        ASSERT_EQ(pt::MessageBoxesShown().size(), 1U) << "the delete asked first";
        EXPECT_EQ(headerRow(c.gone), -1);
        EXPECT_FALSE(record.ScreenShows(c.gone)) << Dump(record);
        for (const char16_t* kept : c.kept) {
            EXPECT_GE(headerRow(kept), 0) << platform::ToUtf8(kept);
            EXPECT_TRUE(record.ScreenShows(kept)) << Dump(record);
        }
        if (c.icons == 0) {
            EXPECT_EQ(g_CtsRows[0].collapsed, 1) << "the folded group stays folded";
            EXPECT_EQ(g_CtsRows[1].hidden, 1);
        }
        CloseProgram();
    }
}

}  // namespace
