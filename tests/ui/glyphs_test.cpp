// The image lists filled from the program's own bitmaps on every screen class, and the glyphs drawn
// from single bitmaps: check boxes, busy-status marks, tiny marks, task-due and field-kind icons,
// the spinner's hub, the platform words and the contacts' positions by OID.
#include <gtest/gtest.h>

#include "core/app_settings.h"
#include "core/cts_loading.h"
#include "core/frame_state.h"
#include "draw_surface.h"
#include "frame/main_window.h"
#include "platform/commctrl.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "resources/quorvia_resources.h"
#include "tests/support/white.h"
#include "ui/draw_prims.h"
#include "ui/image_lists.h"
#include "ui/theme_colors.h"
#include "ui/view_focus.h"

namespace {

using testsupport::kWhite;

// Fixture for the glyph tests. SetScreen rebuilds the image lists for a chosen screen size. The
// destructor frees the lists and resets g_Settings, so font sizes and statusColors set by one test
// do not carry into the next.
class Glyphs : public ::testing::Test {
protected:
    // Resources are registered once for the whole suite. A failed registration stops every test
    // here, because the image lists are built from those resources.
    static void SetUpTestSuite() { ASSERT_TRUE(RegisterQuorviaResources()); }
    // Sets g_Main.instance to the running test module's handle before any test body builds lists
    // or draws.
    Glyphs() { g_Main.instance = GetModuleHandleW(nullptr); }
    // Runs after every test: frees whatever lists the test built and puts the settings back to
    // their defaults.
    ~Glyphs() override {
        DestroyAllImageLists();
        g_Settings = AppSettings();
    }

    // The old lists are destroyed before the profile changes, and the new lists are created only
    // after SetProfile. This way every list matches the new screen class, not the previous one.
    // Profile fields other than the two sizes keep their defaults.
    void SetScreen(int width, int height) {
        DestroyAllImageLists();
        platform::DeviceProfile profile;
        profile.screenWidth = width;
        profile.screenHeight = height;
        device_.SetProfile(profile);
        CreateAllImageLists();
    }

    // Counts the pixels in the half-open box [x0,x1) x [y0,y1) that differ from colour. For
    // example, 0,0,8,8 covers 64 pixels. A result above zero means something was inked there. Two
    // equal counts over a box and an area containing it mean nothing was drawn outside the box.
    static int CountNot(const DrawSurface& surface, int x0, int y0, int x1, int y1, COLORREF colour) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += surface.Pixel(x, y) != colour;
        return count;
    }

    // Holds the device profile set by SetScreen and by the platform-version tests.
    platform::testing::TestDevice device_;
};

// For each of five screen sizes, checks that every list exists and holds the expected number of
// pictures. It also checks that each single-bitmap glyph is loaded, and that
// CreateSmallIconImageList builds a separate list of four.
TEST_F(Glyphs, EveryListHoldsThePicturesItsPaintersName) {
    struct Case {
        int width, height;
        int fieldKinds;  // -1: the list is not made on this screen
    } const cases[] = {{240, 320, 12}, {480, 640, 12}, {320, 320, 12}, {176, 220, 12}, {400, 240, 12}};
    for (const Case& c : cases) {
        SetScreen(c.width, c.height);
        const struct {
            HIMAGELIST list;
            int count;
        } lists[] = {
            {g_ImageLists.customSmall, kCustomIconCount}, {g_ImageLists.customLarge, kCustomIconCount},
            {g_ImageLists.statusSmall, 21},               {g_ImageLists.statusLarge, 21},
            {g_ImageLists.callHistory, 4},                {g_ImageLists.callSummary, 13},
            {g_ImageLists.fieldKinds, c.fieldKinds},      {g_ImageLists.weather, 13},
        };
        for (const auto& l : lists) {
            // ASSERT ends the test case at a null list, so ImageList_GetImageCount is never called
            // on a missing list.
            ASSERT_NE(l.list, nullptr) << c.width << "x" << c.height;
            EXPECT_EQ(ImageList_GetImageCount(l.list), l.count) << c.width << "x" << c.height;
        }
        // These glyphs are single bitmaps rather than lists, so only their presence is checked.
        for (HBITMAP glyph : {g_ImageLists.dropButtons, g_ImageLists.stateGlyphs, g_ImageLists.checkGlyphs,
                              g_ImageLists.taskDue, g_ImageLists.contactPicture, g_ImageLists.contactPictureAlt})
            EXPECT_NE(glyph, nullptr) << c.width << "x" << c.height;
        // This list is built apart from g_ImageLists, and the test destroys it itself after each
        // screen.
        HIMAGELIST own = CreateSmallIconImageList();
        EXPECT_EQ(ImageList_GetImageCount(own), 4);
        ImageList_Destroy(own);
    }
}

// Checks that a status icon and a custom icon both leave ink on a white surface. It also checks
// that the key colour never appears and that the tiny custom icon stays inside its 8x8 cell.
TEST_F(Glyphs, StatusAndCustomIconsReallyDraw) {
    SetScreen(240, 320);
    DrawSurface surface(40, 20);
    // At 240x320 the status icon reports an advance of 10 and inks its 8x8 corner.
    EXPECT_EQ(DrawStatusIcon10(surface.dc(), 0, 0, true, IconSize::Small, false), 10);
    EXPECT_GT(CountNot(surface, 0, 0, 8, 8, kWhite), 0);
    // The custom icon is drawn at x=20, and its ink is looked for in the 12x12 box starting there.
    DrawCustomIcon(surface.dc(), 20, 0, 0, true);
    EXPECT_GT(CountNot(surface, 20, 0, 32, 12, kWhite), 0);
    // Magenta is left out: nothing of the key colour reaches the surface.
    EXPECT_EQ(CountNot(surface, 0, 0, 40, 20, kMagentaKey), 40 * 20);
    // The tiny custom icon on QVGA comes from the 8x8 small list and stays inside its cell.
    DrawSurface tiny(20, 20);
    // Drawn at (4,4), the 8x8 cell spans x and y from 4 up to 12.
    DrawTinyCustomIcon(tiny.dc(), 4, 4, 0, true);
    EXPECT_GT(CountNot(tiny, 4, 4, 12, 12, kWhite), 0);
    // The whole surface and the cell hold the same count of non-white pixels, so nothing spills
    // outside the cell.
    EXPECT_EQ(CountNot(tiny, 0, 0, 20, 20, kWhite), CountNot(tiny, 4, 4, 12, 12, kWhite));
}

// The advance depends on the screen and on the smaller and smallest flags. The cell checked is the
// advance minus 2, so a 15-pixel QVGA advance gives a 13x13 box and a 34-pixel VGA advance gives
// 32x32.
TEST_F(Glyphs, CheckGlyphSizesByScreen) {
    struct Case {
        int width, height;
        bool smaller, smallest;
        int advance;
    } const cases[] = {
        {240, 320, false, false, 15},   {240, 320, true, false, 13}, {240, 320, false, true, 10},
        {480, 640, false, false, 34},   {480, 640, true, false, 15}, {480, 640, false, true, 13},
        {176, 220, false, true, 13}, {320, 320, true, false, 13},
    };
    for (const Case& c : cases) {
        SetScreen(c.width, c.height);
        const HBITMAP strip = g_ImageLists.checkGlyphs;
        DrawSurface unchecked(40, 40);
        DrawSurface checked(40, 40);
        EXPECT_EQ(DrawCheckGlyph(unchecked.dc(), 0, 0, false, c.smaller, c.smallest), c.advance) << c.width;
        EXPECT_EQ(DrawCheckGlyph(checked.dc(), 0, 0, true, c.smaller, c.smallest), c.advance) << c.width;
        // Each advance includes two pixels beyond the glyph cell, so the ink is looked for in the
        // advance minus 2.
        const int cell = c.advance - 2;
        // Only the checked cell carries the mark; both stay inside the cell.
        EXPECT_GT(CountNot(checked, 0, 0, cell, cell, kWhite), CountNot(unchecked, 0, 0, cell, cell, kWhite));
        EXPECT_EQ(CountNot(checked, 0, 0, 40, 40, kWhite), CountNot(checked, 0, 0, cell, cell, kWhite));
        // The shared strip is never deleted by a draw.
        BITMAP info{};
        // GetObjectW returns 0 for a handle that is no longer a valid object, so a non-zero result
        // shows the strip survived two draws.
        EXPECT_NE(GetObjectW(strip, sizeof(info), &info), 0) << c.width;
    }
}

// With statusColors set to 0, every status draws the same picture as status 2 drawn with colours
// on. With colours on, status 0 differs from that picture at (5,7).
TEST_F(Glyphs, StateGlyphWithoutStatusColoursDrawsTheBusyGroup) {
    SetScreen(240, 320);
    DrawSurface busy(20, 20);
    g_Settings.statusColors = 1;
    // This reference picture uses status 2 with status colours on. Its advance is 11 at QVGA.
    EXPECT_EQ(DrawStateGlyph(busy.dc(), 0, 0, kStateFirstCell, false, 2, false), 11);
    g_Settings.statusColors = 0;
    for (int status : {0, 1, 3, 7}) {
        DrawSurface other(20, 20);
        DrawStateGlyph(other.dc(), 0, 0, kStateFirstCell, false, status, false);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) ASSERT_EQ(other.Pixel(x, y), busy.Pixel(x, y)) << status;
    }
    // Colours are switched back on to show that status 0 then draws differently from the
    // reference.
    g_Settings.statusColors = 1;
    DrawSurface free(20, 20);
    DrawStateGlyph(free.dc(), 0, 0, kStateFirstCell, false, 0, false);
    EXPECT_NE(free.Pixel(5, 7), busy.Pixel(5, 7));
    // Drawn three pixels down.
    EXPECT_EQ(CountNot(busy, 0, 0, 20, 3, kWhite), 0);
    // The ink starts at row 3 and fits within the 11-pixel advance.
    EXPECT_GT(CountNot(busy, 0, 3, 11, 11, kWhite), 0);
}

// The advance depends on screen, mode and the pair and smallOnVga flags. A pair gives 6 on both
// screens. A single cell gives 11 at QVGA, and 16 at VGA unless smallOnVga brings it down to 11.
TEST_F(Glyphs, StateGlyphAdvances) {
    struct Case {
        int width, height;
        int mode;
        bool pair, smallOnVga;
        int advance;
    } const cases[] = {
        {240, 320, kStatePair, true, false, 6},   {240, 320, kStatePair, false, false, 11},
        {240, 320, kStateSecondCell, false, false, 11}, {480, 640, kStateFirstCell, false, false, 16},
        {480, 640, kStateFirstCell, false, true, 11},   {480, 640, kStatePair, true, false, 6},
    };
    for (const Case& c : cases) {
        SetScreen(c.width, c.height);
        DrawSurface surface(40, 20);
        // The status is fixed at 2, so only the mode, the flags and the screen change the advance.
        EXPECT_EQ(DrawStateGlyph(surface.dc(), 0, 0, c.mode, c.pair, 2, c.smallOnVga), c.advance) << c.width;
    }
}

// The field-kind and task-due advances are checked on four screens. Then three tiny marks are
// drawn side by side at x = 0, 5 and 10, each with an advance of 5.
TEST_F(Glyphs, SmallMarksAndTheirAdvances) {
    struct Case {
        int width, height;
        int fieldKind, taskDue;
    } const cases[] = {{240, 320, 16, 10}, {480, 640, 24, 14}, {176, 220, 10, 10}, {320, 320, 16, 10}};
    for (const Case& c : cases) {
        SetScreen(c.width, c.height);
        DrawSurface surface(60, 30);
        EXPECT_EQ(DrawFieldKindIcon(surface.dc(), 0, 0, 0, true), c.fieldKind) << c.width;
        EXPECT_EQ(DrawTaskDueGlyph(surface.dc(), 30, 0), c.taskDue) << c.width;
        // The task-due glyph, drawn at x=30, leaves ink in the 12x12 box starting there.
        EXPECT_GT(CountNot(surface, 30, 0, 42, 12, kWhite), 0) << c.width;
    }
    DrawSurface marks(20, 5);
    EXPECT_EQ(DrawTinyMarkKind2(marks.dc(), 0, 0), 5);
    EXPECT_EQ(DrawTinyMarkKind1(marks.dc(), 5, 0), 5);
    EXPECT_EQ(DrawTinyTaskDueMark(marks.dc(), 10, 0), 5);
    // (7,2) lies in the second mark and (12,2) in the third, so a difference there shows the two
    // marks are different pictures.
    EXPECT_NE(marks.Pixel(7, 2), marks.Pixel(12, 2));
    // The three 5-pixel marks fill x from 0 to 14, so the columns from 15 on must stay white.
    EXPECT_EQ(CountNot(marks, 15, 0, 20, 5, kWhite), 0);
}

// DrawDot centres on the client area of g_Frame.mainWnd, so a 240x294 popup stands in for the
// view. The dot is checked at its centre, just inside its radius to the right, and just outside
// its radius below.
TEST_F(Glyphs, DotFillsTheMiddleOfTheView) {
    // Gives the background word RGB(40, 120, 200), the colour that the Normal shade is expected to
    // fill with.
    ThemeWords theme{{kThemeBackground, static_cast<LONG>(RGB(40, 120, 200))}};
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"DotTestWindow";
    RegisterClassW(&wc);
    g_Frame.mainWnd = CreateWindowExW(0, wc.lpszClassName, u"", WS_POPUP, 0, 0, 240, 294, nullptr, nullptr, nullptr,
                                      nullptr);
    RECT view{};
    GetClientRect(g_Frame.mainWnd, &view);
    struct Case {
        DotSize size;
        DotShade shade;
        int radius;
        COLORREF colour;
    } const cases[] = {
        {DotSize::Normal, DotShade::Normal, 110, RGB(40, 120, 200)},
        {DotSize::Large, DotShade::Dim, 140, DarkenColor(RGB(40, 120, 200), 20)},
    };
    for (const Case& c : cases) {
        DrawSurface surface(320, 320);
        DrawDot(surface.dc(), c.size, c.shade);
        // cy is the middle of the client rect. For a 294-high client area starting at 0, it is
        // 147.
        const int cy = (view.top + view.bottom) / 2;
        EXPECT_EQ(surface.Pixel(120, cy), c.colour);
        // Four pixels inside the radius: x = 226 for the Normal size (110) and 256 for the Large
        // size (140), both within the 320-wide surface.
        EXPECT_EQ(surface.Pixel(120 + c.radius - 4, cy), c.colour);
        // Four pixels beyond the radius, straight down. With cy at 147 this is y = 261 or 291,
        // still on the surface, and there it must be white.
        EXPECT_EQ(surface.Pixel(120, cy + c.radius + 4), kWhite);
    }
    // The window is destroyed and g_Frame is cleared, so later tests do not find a stale mainWnd.
    // The class is unregistered so it can be registered again.
    DestroyWindow(g_Frame.mainWnd);
    g_Frame = {};
    UnregisterClassW(wc.lpszClassName, nullptr);
}

// OS major and minor numbers map to four platform words. 5.2 and 6.0 set both version52OrLater and
// major5OrLater, 5.1 sets only major5OrLater, 4.21 sets only major4, and 3.0 sets only major3. A
// second table then checks the font sizes DetectPlatformVersion chooses for each screen.
TEST_F(Glyphs, PlatformWordsAndStartFontSizes) {
    struct Case {
        DWORD major, minor;
        PlatformWords words;
    } const cases[] = {
        {5, 2, {1, 1, 0, 0}}, {5, 1, {0, 1, 0, 0}}, {4, 21, {0, 0, 0, 1}}, {3, 0, {0, 0, 1, 0}}, {6, 0, {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        platform::DeviceProfile profile;
        profile.osMajor = c.major;
        profile.osMinor = c.minor;
        device_.SetProfile(profile);
        // The words are cleared before each detection, so a flag left over from the previous case
        // cannot make a check pass.
        g_PlatformWords = {};
        DetectPlatformVersion();
        EXPECT_EQ(g_PlatformWords.version52OrLater, c.words.version52OrLater) << c.major << "." << c.minor;
        EXPECT_EQ(g_PlatformWords.major5OrLater, c.words.major5OrLater) << c.major << "." << c.minor;
        EXPECT_EQ(g_PlatformWords.major3, c.words.major3) << c.major << "." << c.minor;
        EXPECT_EQ(g_PlatformWords.major4, c.words.major4) << c.major << "." << c.minor;
    }
    struct Fonts {
        int width, height;
        LONG fontSize, smallFont;
    } const fonts[] = {{240, 320, 15, 13}, {320, 320, 18, 15}, {480, 640, 24, 22}, {176, 220, 14, 12}};
    for (const Fonts& f : fonts) {
        // Settings are reset before each screen, so the two font sizes compared below come only
        // from this detection. The profile set by SetScreen leaves the OS version fields at their
        // defaults.
        g_Settings = AppSettings();
        SetScreen(f.width, f.height);
        DetectPlatformVersion();
        EXPECT_EQ(g_Settings.fontSize, f.fontSize) << f.width;
        EXPECT_EQ(g_Settings.smallFontHeight, f.smallFont) << f.width;
    }
}

// A later major version with a small minor number is still "5.2 or later".
TEST_F(Glyphs, Version6CountsAsLaterThan52) {
    platform::DeviceProfile profile;
    profile.osMajor = 6;
    profile.osMinor = 1;
    device_.SetProfile(profile);
    // Only version52OrLater is checked here; the table above covers the other words.
    DetectPlatformVersion();
    EXPECT_EQ(g_PlatformWords.version52OrLater, 1);
}

// A plain test without the fixture. IdIndexInsert records an OID's slot in g_CtsIdIndex, and
// FindOidSlot returns that slot, or -1 for an OID never inserted, including -1 itself. Slot 0
// comes back as 0, distinct from the not-found answer. RemoveAll leaves the global index empty for
// other tests.
TEST(OidSlot, ContactPositionByOid) {
    IdIndexInsert(0x80000010, 3, g_CtsIdIndex);
    IdIndexInsert(0x80000020, 0, g_CtsIdIndex);
    EXPECT_EQ(FindOidSlot(0x80000010), 3);
    EXPECT_EQ(FindOidSlot(0x80000020), 0);
    EXPECT_EQ(FindOidSlot(0x80000030), -1);
    EXPECT_EQ(FindOidSlot(-1), -1);
    g_CtsIdIndex.RemoveAll();
}

}  // namespace
