// The colour picker: the palettes and the one it opens on, the switch to all colours and back, keys
// at the grid's edges, taps, the painted cells, and a colour that no palette holds.
#include <gtest/gtest.h>

#include <string>

#include "draw_surface.h"
#include "frame/main_window.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "resources/quorvia_resources.h"
#include "resources/resource.h"
#include "tests/support/white.h"
#include "ui/color_picker.h"
#include "ui/dialog_conventions.h"
#include "ui/draw_prims.h"

namespace {

namespace pt = platform::testing;
using testsupport::kWhite;
// PalettesAndTheirCells finds no cell for this colour in palette 2 (index -1). A dialog opened on
// palette 2 with it moves to kAllColorsPalette at cell 4.
constexpr COLORREF kOnlyInAll = 0x919182;  // in palette 5 alone
constexpr LONG kCategoryPalette = 2;

// Each test gets a hidden 240 x 294 popup window for the grid's keys, hit tests and painting. The
// destructor destroys the window, unregisters its class so the next test can register it again,
// and resets g_PickerState, which the dialog tests read after the picker closes.
class ColorPicker : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(RegisterQuorviaResources()); }
    ColorPicker() {
        g_Main.instance = GetModuleHandleW(nullptr);
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"ColorPickerTestWindow";
        RegisterClassW(&wc);
        window_ = CreateWindowExW(0, wc.lpszClassName, u"", WS_POPUP, 0, 0, 240, 294, nullptr, nullptr, nullptr, nullptr);
        pt::ClearDialogs();
    }
    ~ColorPicker() override {
        DestroyWindow(window_);
        UnregisterClassW(u"ColorPickerTestWindow", nullptr);
        g_PickerState = PickerState{};
    }
    // The menu item's text and whether it is greyed, after the picker prepared the menu.
    static std::pair<std::u16string, bool> MenuEntry(HWND dialog) {
        // The item starts with the placeholder "?", so any text read back was written by the
        // dialog's WM_INITMENUPOPUP handling. The item is looked up by command id, and the
        // 64-character buffer holds at most 63 characters of text.
        const HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, IDM_ALL_COLORS, u"?");
        SendMessageW(dialog, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
        WCHAR text[64] = {};
        GetMenuStringW(menu, IDM_ALL_COLORS, text, 64, MF_BYCOMMAND);
        const bool grey = GetMenuState(menu, IDM_ALL_COLORS, MF_BYCOMMAND) & MF_GRAYED;
        DestroyMenu(menu);
        return {text, grey};
    }
    // The gap between cells is half a cell, so the stride is one and a half cells. For example,
    // with cell 20 and nine columns, index 11 is in column 2 of row 1, and its middle is (x0 + 70,
    // y0 + 40). Each call here follows SetColorGridColumns or a laid-out dialog.
    static POINT CellMiddle(int index) {
        const ColorGridLayout g = GetColorGridLayout();
        const int distance = g.cell + g.cell / 2;
        return POINT{g.x0 + (index % g.columns) * distance + g.cell / 2, g.y0 + (index / g.columns) * distance + g.cell / 2};
    }

    pt::TestDevice device_;
    HWND window_ = nullptr;
};

// Each case opens a palette on a colour and checks the cell count and the selected index. Index -1
// means the palette holds no cell of that colour, and palette 7 reports count -1. Index 39 of 40
// and index 83 of 84 show a colour found in a palette's last cell.
TEST_F(ColorPicker, PalettesAndTheirCells) {
    struct Case {
        LONG palette;
        LONG count;
        COLORREF colour;
        LONG index;
    } const cases[] = {
        {0, 40, 0xFFFFFF, 39}, {1, 37, 0x5252FF, 0}, {2, 36, 0x00F0F0, 35}, {3, 12, 0xFF2020, 7},
        {4, 12, 0xFFFFFF, 0},  {5, 84, 0xD7E8FF, 83}, {2, 36, kOnlyInAll, -1}, {7, -1, 0x000000, -1},
    };
    for (const Case& c : cases) {
        PickerState state;
        SetPickerPalette(state, c.colour, c.palette);
        EXPECT_EQ(state.count, c.count) << c.palette;
        EXPECT_EQ(state.index, c.index) << c.palette;
    }
}

TEST_F(ColorPicker, ColourOutsideThePaletteOpensOnAllColours) {
    PickerState seen;
    std::pair<std::u16string, bool> entry;
    // The action is queued before PickColorDlg and runs while its dialog is up. It copies the
    // state and the menu entry before cancelling.
    pt::ActInsideDialog([&](HWND dialog) {
        seen = g_PickerState;
        entry = MenuEntry(dialog);
        SendMessageW(dialog, WM_COMMAND, kDlgCancel, 0);
    });
    // Cancel makes PickColorDlg return false. The dialog opened on all colours at cell 4, not on
    // the palette asked for, and the switch item offers "Main Colors" but is greyed.
    EXPECT_FALSE(PickColorDlg(nullptr, kOnlyInAll, kCategoryPalette));
    EXPECT_EQ(seen.palette, kAllColorsPalette);
    EXPECT_EQ(seen.index, 4);
    EXPECT_EQ(entry.first, u"Main Colors");
    EXPECT_TRUE(entry.second);
}

// Toggling twice moves the colour from cell 13 of palette 2 to cell 37 of all colours and back to
// cell 13. The item reads "All Colors" before the switch and an enabled "Main Colors" during it.
// Accepting returns true with PickedColor unchanged.
TEST_F(ColorPicker, SwitchingPalettesKeepsASharedColour) {
    PickerState all;
    PickerState back;
    std::pair<std::u16string, bool> before;
    std::pair<std::u16string, bool> during;
    pt::ActInsideDialog([&](HWND dialog) {
        before = MenuEntry(dialog);
        SendMessageW(dialog, WM_COMMAND, IDM_ALL_COLORS, 0);
        all = g_PickerState;
        during = MenuEntry(dialog);
        SendMessageW(dialog, WM_COMMAND, IDM_ALL_COLORS, 0);
        back = g_PickerState;
        SendMessageW(dialog, WM_COMMAND, kDlgAccept, 0);
    });
    EXPECT_TRUE(PickColorDlg(nullptr, 0x8B0000, kCategoryPalette));  // cell 13 of palette 2
    EXPECT_EQ(before.first, u"All Colors");
    EXPECT_EQ(all.palette, kAllColorsPalette);
    EXPECT_EQ(all.index, 37);
    EXPECT_EQ(during.first, u"Main Colors");
    EXPECT_FALSE(during.second);
    EXPECT_EQ(back.palette, kCategoryPalette);
    EXPECT_EQ(back.index, 13);
    EXPECT_EQ(PickedColor, 0x8B0000u);
}

// With nine columns, the 36 cells of palette 2 form four full rows: 0-8, 9-17, 18-26 and 27-35.
// Left at 0, Right at 35, Up in the top row and Down in the bottom row leave the index alone. Down
// from 26 lands on 35, and Up from 9 lands on 0.
TEST_F(ColorPicker, KeysStopAtTheEdges) {
    platform::DeviceProfile profile;  // 240 x 320: nine columns
    device_.SetProfile(profile);
    struct Case {
        LONG from;
        UINT key;
        LONG to;
    } const cases[] = {
        {0, VK_LEFT, 0}, {35, VK_RIGHT, 35}, {27, VK_DOWN, 27}, {26, VK_DOWN, 35},
        {5, VK_UP, 5},   {9, VK_UP, 0},      {4, VK_RIGHT, 5},  {4, VK_LEFT, 3},
    };
    for (const Case& c : cases) {
        PickerState state;
        SetPickerPalette(state, 0, kCategoryPalette);
        SetColorGridColumns(state);
        // The start cell is forced after the palette is set, overriding whatever colour 0
        // selected.
        state.index = c.from;
        ColorPickerKey(state, c.key, window_);
        EXPECT_EQ(state.index, c.to) << c.from << " key " << c.key;
    }
}

// A tap on another cell returns true and moves the index to that cell. A tap on the selected cell,
// or at (1, 1) outside the grid, returns false and leaves the index alone.
TEST_F(ColorPicker, TapOnTheSelectedCellChangesNothing) {
    PickerState state;
    SetPickerPalette(state, 0x666666, kCategoryPalette);  // cell 2
    SetColorGridColumns(state);
    const POINT selected = CellMiddle(2);
    EXPECT_FALSE(ColorPickerHitTest(state, window_, selected.x, selected.y));
    const POINT other = CellMiddle(11);
    EXPECT_TRUE(ColorPickerHitTest(state, window_, other.x, other.y));
    EXPECT_EQ(state.index, 11);
    EXPECT_FALSE(ColorPickerHitTest(state, window_, 1, 1));
    EXPECT_EQ(state.index, 11);
}

TEST_F(ColorPicker, PaintedCells) {
    const ColorGridLayout g = GetColorGridLayout();
    const int distance = g.cell + g.cell / 2;
    // Palette 4 starts with a white cell, then a light grey one (selected).
    PickerState state;
    SetPickerPalette(state, 0xECECEC, 4);
    SetColorGridColumns(state);
    DrawSurface surface(240, 294);
    PaintColorGrid(state, surface.dc(), window_);
    // The white cell 0 shows 0xD7D7D7 at its top-left pixel and one pixel past its box on both
    // axes.
    EXPECT_EQ(surface.Pixel(g.x0, g.y0), 0xD7D7D7u);
    EXPECT_EQ(surface.Pixel(g.x0 + g.cell, g.y0 + g.cell), 0xD7D7D7u);
    EXPECT_EQ(surface.Pixel(g.x0 + g.cell - 4, g.y0 + 3), kWhite);  // no highlight on white
    const int x = g.x0 + distance;
    const int right = x + g.cell - 1;
    EXPECT_EQ(surface.Pixel(x + g.cell / 2, g.y0 + g.cell / 2), 0xECECECu);
    // The selected cell's top-left pixel is its colour darkened by 40. Three pixels in from its
    // top-right corner, the colour is lightened by 40.
    EXPECT_EQ(surface.Pixel(x, g.y0), DarkenColor(0xECECEC, 40));
    EXPECT_EQ(surface.Pixel(right - 3, g.y0 + 3), LightenColor(0xECECEC, 40));
    // The pixel two to the left of cell 1 and the pixel one past its right edge both lie in the
    // gap between cells, and both carry 0x0000E6.
    EXPECT_EQ(surface.Pixel(x - 2, g.y0 + 4), 0x0000E6u);
    EXPECT_EQ(surface.Pixel(x + g.cell + 1, g.y0 + 4), 0x0000E6u);
}

// A double tap on cell 14 of palette 2 both selects and accepts. PickColorDlg returns true with
// that cell's colour, though no Done command was sent.
TEST_F(ColorPicker, DoubleTapAcceptsThatCell) {
    pt::ActInsideDialog([](HWND dialog) {
        const POINT at = CellMiddle(14);
        SendMessageW(dialog, WM_LBUTTONDBLCLK, 0, MAKELPARAM(at.x, at.y));
    });
    EXPECT_TRUE(PickColorDlg(nullptr, 0x000000, kCategoryPalette));
    EXPECT_EQ(PickedColor, 0xFF0000u);
}

// Turning the screen while the picker is open lays the grid out for the new screen: a tap then finds
// the cell drawn under it.
TEST_F(ColorPicker, TurningTheScreenReflowsTheGrid) {
    platform::DeviceProfile portrait;  // 240 x 320: nine columns
    device_.SetProfile(portrait);
    LONG columns = 0;
    LONG tapped = -1;
    pt::ActInsideDialog([&](HWND dialog) {
        platform::DeviceProfile landscape;
        landscape.screenWidth = 320;
        landscape.screenHeight = 240;
        device_.SetProfile(landscape);
        // The dialog is resized after the profile turns, so it lays out its grid again. Twelve
        // columns then fit across the 320-pixel width.
        SendMessageW(dialog, WM_SIZE, 0, MAKELPARAM(320, 214));
        columns = g_PickerState.columns;
        const POINT at = CellMiddle(12);  // first cell of the second row of twelve
        SendMessageW(dialog, WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
        tapped = g_PickerState.index;
        SendMessageW(dialog, WM_COMMAND, kDlgCancel, 0);
    });
    EXPECT_FALSE(PickColorDlg(nullptr, 0x000000, kCategoryPalette));
    EXPECT_EQ(columns, 12);
    EXPECT_EQ(tapped, 12);
}

// A colour held by no palette selects no cell: Done and the palette switch keep the caller's colour
// instead of reading a cell before the palette's first.
TEST_F(ColorPicker, NoCellSelectedKeepsCallersColour) {
    constexpr COLORREF kOwn = 0x123456;
    PickerState afterToggle;
    pt::ActInsideDialog([&](HWND dialog) {
        SendMessageW(dialog, WM_COMMAND, IDM_ALL_COLORS, 0);
        afterToggle = g_PickerState;
        SendMessageW(dialog, WM_COMMAND, kDlgAccept, 0);
    });
    EXPECT_TRUE(PickColorDlg(nullptr, kOwn, kCategoryPalette));
    EXPECT_EQ(afterToggle.palette, kCategoryPalette);
    EXPECT_EQ(afterToggle.index, -1);
    EXPECT_EQ(PickedColor, kOwn);
}

}  // namespace
