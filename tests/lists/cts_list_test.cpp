// The contacts list: row heights and picture sizes by screen and settings, the letter tabs' steps
// through their groups, the tabs and list placed beside each other, and the current contact.
#include <gtest/gtest.h>

#include "core/app_settings.h"
#include "core/cts_loading.h"
#include "core/id_index.h"
#include "core/tsk_record.h"
#include "core/frame_state.h"
#include "lists/cts_grid.h"
#include "lists/cts_list.h"
#include "lists/cts_type_ahead.h"
#include "lists/cts_view.h"
#include "lists/letter_tabs.h"
#include "lists/task_view.h"
#include "platform/commctrl.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/testing_user.h"
#include "platform/user.h"
#include "resources/quorvia_resources.h"
#include "resources/resource.h"
#include "ui/gdi_scope.h"
#include "ui/layout.h"
#include "ui/outline_list.h"

namespace {

platform::DeviceProfile Screen(int width, int height) {
    platform::DeviceProfile profile;
    profile.screenWidth = width;
    profile.screenHeight = height;
    return profile;
}

class CtsListTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = g_Settings; }
    void TearDown() override {
        g_Settings = saved_;
        ClearCtsTypeAhead();
    }
    AppSettings saved_;
};

// Each case sets the screen and the photo, tab and font settings, then checks two values.
// MeasureCtsRow's itemHeight depends on all three settings: at 240x320, font 14 gives 23 and font
// 20 gives 26. Turning photo on gives 44, and adding tabs gives 42. GetCtsRowHeight is checked
// against the pictureSize column, which changes only with the screen and tabs: 480x640 gives 68,
// or 63 with tabs. At 176x220 it stays 38 with or without tabs.
TEST_F(CtsListTest, RowHeightsAndPictureSizesByScreen) {
    struct Case {
        int width, height;
        LONG photo, tabs, fontSize;
        int rowHeight;
        int pictureSize;
    };
    const Case cases[] = {
        {240, 320, 0, 0, 14, 23, 38}, {240, 320, 0, 0, 20, 26, 38}, {240, 320, 1, 0, 14, 44, 38},
        {320, 240, 1, 0, 14, 46, 38}, {240, 320, 1, 1, 14, 42, 36}, {320, 320, 0, 0, 14, 25, 42},
        {320, 320, 1, 0, 14, 49, 42}, {320, 320, 1, 1, 14, 45, 39}, {480, 640, 0, 0, 24, 52, 68},
        {480, 640, 0, 0, 25, 59, 68}, {480, 640, 1, 0, 14, 76, 68}, {640, 480, 1, 0, 14, 75, 68},
        {480, 640, 1, 1, 14, 70, 63}, {640, 480, 1, 1, 14, 67, 61}, {176, 220, 0, 0, 14, 20, 38},
        {176, 220, 1, 1, 14, 45, 38},
    };
    // One device serves every case, and SetProfile swaps its screen each time.
    platform::testing::TestDevice device;
    for (const Case& c : cases) {
        device.SetProfile(Screen(c.width, c.height));
        g_Settings.photo = c.photo;
        g_Settings.abcTb = c.tabs;
        g_Settings.fontSize = c.fontSize;
        // Zero-initialised, so itemHeight holds only what MeasureCtsRow writes into it.
        MEASUREITEMSTRUCT measure{};
        MeasureCtsRow(measure);
        EXPECT_EQ(static_cast<int>(measure.itemHeight), c.rowHeight) << c.width << "x" << c.height << " photo " << c.photo
                                                                     << " tabs " << c.tabs << " font " << c.fontSize;
        EXPECT_EQ(GetCtsRowHeight(), c.pictureSize) << c.width << "x" << c.height << " tabs " << c.tabs;
    }
}

// A contact's name is drawn in the same list font as a task's subject, at every font size.
TEST_F(CtsListTest, NamesUseTheListFontOfTheOtherLists) {
    platform::testing::TestDevice device;
    CtsRecord contact;
    contact.oid = 4242;
    contact.firstName = u"Grace";
    contact.lastName = u"Hopper";
    // Both globals are emptied first, so DrawCtsListRow finds this contact alone by its oid.
    // IdIndexInsert maps oid 4242 to the position Append returns.
    g_CtsList.RemoveAll();
    g_CtsIdIndex.RemoveAll();
    IdIndexInsert(contact.oid, g_CtsList.Append(contact), g_CtsIdIndex);
    TskRecord task;
    task.oid = 7;
    task.subject = u"Grace Hopper";
    g_Settings.photo = 0;
    // The screen DC is needed only to make the compatible memory DC and the 240x40 bitmap. The
    // rows are drawn into that bitmap once SelectScope puts it into the memory DC.
    const HDC screen = GetDC(nullptr);
    MemoryDC memory(screen);
    OwnedBitmap bitmap(CreateCompatibleBitmap(screen, 240, 40));
    ReleaseDC(nullptr, screen);
    SelectScope select(memory.Get(), bitmap.Get());
    const RECT row{0, 0, 240, 40};
    // Returns the height of the first drawn text that contains "Hopper", or 0 if there is none.
    // Both the contact row and the task row contain that text.
    const auto height = [](const platform::testing::DrawRecord& record) {
        for (const auto& text : record.TextsDrawn())
            if (text.text.find(u"Hopper") != std::u16string::npos) return static_cast<LONG>(text.rect.bottom - text.rect.top);
        return LONG{0};
    };
    for (const LONG size : {14, 22}) {
        SCOPED_TRACE(size);
        g_Settings.fontSize = size;
        LONG contactHeight = 0;
        {
            platform::testing::DrawRecord record;
            DrawCtsListRow(memory.Get(), row, contact.oid, false, true);
            contactHeight = height(record);
        }
        platform::testing::DrawRecord record;
        DrawTskRow(memory.Get(), row, task, false, true, false, false);
        // Without this check, two rows that drew no matching text would both measure 0 and pass
        // the equality.
        EXPECT_GT(contactHeight, 0);
        EXPECT_EQ(contactHeight, height(record));
    }
    g_CtsList.RemoveAll();
    g_CtsIdIndex.RemoveAll();
}

// Each step records the letter the type-ahead holds after the command. Pressing the ABC tab goes
// A, B, C and then 0. LMN gives L, the ABC press after it gives 0, and WXYZ gives W. On 480x640
// the AB tab is refused. On 240x320 XYZ is taken and the VGA ABC tab is refused.
TEST_F(CtsListTest, LetterTabsStepThroughTheirGroup) {
    platform::testing::TestDevice device(Screen(480, 640));
    struct Step {
        UINT command;
        WCHAR letter;  // after the step
    };
    const Step steps[] = {
        {IDM_TAB_VGA_ABC, u'A'}, {IDM_TAB_VGA_ABC, u'B'}, {IDM_TAB_VGA_ABC, u'C'}, {IDM_TAB_VGA_ABC, 0},
        {IDM_TAB_LMN, u'L'},     {IDM_TAB_VGA_ABC, 0},    {IDM_TAB_VGA_WXYZ, u'W'},
    };
    // The type-ahead text is set before any tab, so the check after the loop shows that tab
    // presses empty it.
    g_CtsTypeAhead.text = u"ma";
    for (const Step& step : steps) {
        EXPECT_TRUE(OnCtsLetterTab(step.command));
        EXPECT_EQ(g_CtsTypeAhead.letter, step.letter) << step.command;
    }
    EXPECT_TRUE(g_CtsTypeAhead.text.empty());
    EXPECT_FALSE(OnCtsLetterTab(IDM_TAB_AB));  // a tab of the small screens only

    // ClearCtsTypeAhead resets the letter after the screen changes, so the X comes from a fresh
    // start and not from the W before it.
    device.SetProfile(Screen(240, 320));
    ClearCtsTypeAhead();
    EXPECT_TRUE(OnCtsLetterTab(IDM_TAB_XYZ));
    EXPECT_EQ(g_CtsTypeAhead.letter, u'X');
    EXPECT_FALSE(OnCtsLetterTab(IDM_TAB_VGA_ABC));
}

// SetUp registers the resources, the common controls and a parent class handled by DefWindowProcW.
// It then creates the visible main window and publishes it as g_Frame.mainWnd, which CreateCtsList
// works under. TearDown destroys that window, nulls the list, tab and frame handles, empties the
// rows and resets the grid before the settings are restored.
class CtsListWindowTest : public CtsListTest {
protected:
    void SetUp() override {
        CtsListTest::SetUp();
        // A failed ASSERT ends SetUp early, and gtest then skips the test body.
        ASSERT_TRUE(RegisterQuorviaResources());
        InitCommonControls();
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"QvListTestParent";
        RegisterClassW(&wc);
        main_ = CreateWindowExW(0, u"QvListTestParent", u"List", WS_VISIBLE | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(main_, nullptr);
        g_Frame.mainWnd = main_;
    }
    void TearDown() override {
        DestroyWindow(main_);
        g_CtsListWnd = nullptr;
        g_CtsAbcToolbar = nullptr;
        g_Frame.mainWnd = nullptr;
        g_CtsRows.RemoveAll();
        g_CtsGrid = CtsGridState{};
        // Handles the messages left by the destroyed windows before the next test starts.
        platform::testing::PumpUntilIdle();
        CtsListTest::TearDown();
    }
    // Converts a child's screen rectangle into main_'s client coordinates. MapWindowPoints with a
    // count of 2 treats the RECT as its two corner POINTs.
    RECT ChildRect(HWND child) const {
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    platform::testing::TestDevice device_;
    platform::testing::TestScreen screen_;
    HWND main_ = nullptr;
};

// Tabs asked for at the bottom sit on the bottom edge of the main window, not at a fixed height
// that lies below the screen's edge on a small screen.
// A keypad search typed before the list existed does not carry over into it.
TEST_F(CtsListWindowTest, CreatingTheListClearsTheKeypadKeys) {
    // The keys are set to values other than -1 first, so the checks show that CreateCtsList resets
    // last and every key to -1.
    g_KeypadKeys.keys[0] = 4;
    g_KeypadKeys.keys[1] = 2;
    g_KeypadKeys.last = 1;
    ASSERT_NE(CreateCtsList(main_), nullptr);
    EXPECT_EQ(g_KeypadKeys.last, -1);
    for (const WCHAR key : g_KeypadKeys.keys) EXPECT_EQ(key, static_cast<WCHAR>(-1));
}

// The main window's client area runs on under the menu bar; the tabs and the list stay above it.
TEST_F(CtsListWindowTest, BottomTabsSitOnTheViewsBottom) {
    // Tabs on and placed at the bottom. The tabs must end at the bottom of GetViewClientRect, and
    // the list must fill from 0 down to the top of the tabs with no gap.
    g_Settings.abcTb = 1;
    g_Settings.abcTbDown = 1;
    const HWND list = CreateCtsList(main_);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(g_CtsAbcToolbar, nullptr);
    PlaceCtsListBelowTabs();
    RECT client{};
    GetViewClientRect(main_, client);
    const RECT tabs = ChildRect(g_CtsAbcToolbar);
    const RECT shown = ChildRect(list);
    EXPECT_EQ(tabs.bottom, client.bottom);
    EXPECT_GT(tabs.bottom - tabs.top, 0);
    EXPECT_EQ(shown.top, 0);
    EXPECT_EQ(shown.bottom, tabs.top);

    // With the tabs moved to the top, the list starts one pixel below their bottom edge and runs
    // to the client bottom. That gap exists only in this layout.
    g_Settings.abcTbDown = 0;
    PlaceCtsListBelowTabs();
    const RECT top = ChildRect(g_CtsAbcToolbar);
    EXPECT_EQ(top.top, 0);
    EXPECT_EQ(ChildRect(list).top, top.bottom + 1);
    EXPECT_EQ(ChildRect(list).bottom, client.bottom);
}

// Row 0 is a header and row 1 is contact 77. ctsIcon 1 makes the selection come from
// g_CtsGrid.selection. Selecting row 1 makes CheckCtsSelected set g_CurItem to contact 77.
// Selecting the header clears g_CurItem to kItemNone. Passed false, it shows no message; passed
// true, it shows "No Contact Selected".
TEST_F(CtsListWindowTest, CurrentContactFromTheGridOrTheList) {
    g_CtsRows.RemoveAll();
    ListRow header;
    header.kind = kRowHeader;
    ListRow contact;
    contact.kind = kRowItem;
    contact.id = 77;
    g_CtsRows.Append(header);
    g_CtsRows.Append(contact);
    g_Settings.ctsIcon = 1;

    g_CtsGrid.selection = 1;
    EXPECT_TRUE(CheckCtsSelected(true));
    EXPECT_EQ(g_CurItem.oid, 77);
    EXPECT_EQ(g_CurItem.kind, kItemContact);
    EXPECT_FALSE(SelCtsRowIsHeader());

    platform::testing::ClearMessageBoxes();
    g_CtsGrid.selection = 0;
    EXPECT_FALSE(CheckCtsSelected(false));
    EXPECT_EQ(g_CurItem.kind, kItemNone);
    EXPECT_TRUE(platform::testing::MessageBoxesShown().empty());
    // With cList 1 set, selection 0 counts as a header row. Selection 1 had not.
    g_Settings.cList = 1;
    EXPECT_TRUE(SelCtsRowIsHeader());

    // The answer is queued before the call, so the message box CheckCtsSelected opens returns IDOK
    // instead of waiting.
    platform::testing::AnswerMessageBox(IDOK);
    EXPECT_FALSE(CheckCtsSelected(true));
    const auto shown = platform::testing::MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"No Contact Selected");
}

// The list is an outline list: Enter on a group header folds the group away.
TEST_F(CtsListWindowTest, EnterOnAHeaderFoldsItsGroup) {
    // The rows are replaced after CreateCtsList and then put into the control with
    // OutlineFillList, which gives two list items. Row 0 is selected, focused and made the
    // selection mark before Enter. After Enter the header is marked collapsed and only one item
    // remains.
    g_Settings.cList = 1;
    g_Settings.ctsIcon = 0;
    const HWND list = CreateCtsList(main_);
    ASSERT_NE(list, nullptr);
    g_CtsRows.RemoveAll();
    ListRow header;
    header.kind = kRowHeader;
    header.text = u"A";
    ListRow contact;
    contact.kind = kRowItem;
    contact.id = 77;
    g_CtsRows.Append(header);
    g_CtsRows.Append(contact);
    OutlineFillList(list, g_CtsRows);
    ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    SendMessageW(list, LVM_SETSELECTIONMARK, 0, 0);
    SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_NE(g_CtsRows[0].collapsed, 0);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1);
}

}  // namespace
