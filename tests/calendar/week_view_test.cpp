// The week view: box layout per setting, the selected day's box result, the hit test of a lower
// box, and a screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "calendar/paint_helpers.h"
#include "calendar/week_view.h"
#include "calendar_fixture.h"
#include "core/theme_words.h"
#include "ui/layout.h"

namespace {

using caltest::Canvas;
using caltest::CalendarTest;

class WeekViewTest : public CalendarTest {};

// For each combination of the five-day and alternating settings, checks the order of day offsets
// across the boxes, the top box's bottom and the rectangle of one lower box, all on a 240 by 200
// client.
TEST_F(WeekViewTest, LayoutOfBoxesAndDays) {
    const RECT client{0, 0, 240, 200};
    struct Case {
        const char* name;
        LONG fiveDay;
        LONG horz;
        int topHeight;
        std::vector<int> offsets;
    } cases[] = {
        {"seven days", 0, 0, 60, {0, 1, 2, 3, 4, 5, 6}},
        {"seven days alternating", 0, 1, 60, {0, 1, 3, 5, 2, 4, 6}},
        {"five days", 1, 0, 90, {0, 1, 2, 3, 4}},
        {"five days alternating", 1, 1, 90, {0, 1, 3, 2, 4}},
    };
    for (const Case& c : cases) {
        // The settings are written before each WeekViewLayout call because the layout reads them,
        // so each case gets its own box order and top height.
        g_Settings.fiveDayWeek = c.fiveDay;
        g_Settings.horzWeek = c.horz;
        const std::vector<WeekBox> boxes = WeekViewLayout(client);
        std::vector<int> offsets;
        for (const WeekBox& box : boxes) offsets.push_back(box.dayOffset);
        EXPECT_EQ(offsets, c.offsets) << c.name;
        ASSERT_FALSE(boxes.empty());
        EXPECT_FALSE(boxes[0].subBox);
        EXPECT_EQ(boxes[0].rect.bottom, c.topHeight) << c.name;
        // The boxes after the top one fill two columns. Seven days give 1 + 3 × 2 boxes and five
        // days give 1 + 2 × 2, so the row count is 3 or 2.
        const int rows = c.fiveDay ? 2 : 3;
        // This is the row height left under the top box. Seven days: (200 − 60) / 3 = 46. Five
        // days: (200 − 90) / 2 = 55.
        const int rh = (200 - c.topHeight) / rows;
        // Second box of the right column.
        const RECT& r = boxes[1 + rows + 1].rect;
        // 121 is one pixel past the middle (120) of the 240-wide client.
        EXPECT_EQ(r.left, 121);
        EXPECT_EQ(r.right, 240);
        // Each box sits one pixel below the previous edge. Seven days: 60 + 1 + 46 + 1 = 108. Five
        // days: 90 + 1 + 55 + 1 = 147.
        EXPECT_EQ(r.top, c.topHeight + 1 + rh + 1);
        // Seven days: min(108 + 46, 200) = 154. Five days: the box is the last row, so 147 + 55 =
        // 202 is clipped to 200.
        EXPECT_EQ(r.bottom, std::min<LONG>(r.top + rh, 200));  // the last row ends at the view's bottom
    }
}

class WeekViewLandscapeTest : public CalendarTest {
protected:
    // Same fixture on a 320 by 240 landscape screen.
    WeekViewLandscapeTest() : CalendarTest(320, 240) {}
};

TEST_F(WeekViewLandscapeTest, FiveDayTopShareOnLandscapeQvga) {
    g_Settings.fiveDayWeek = 1;
    // Only the top box's bottom is checked, on a 100-pixel-tall client with five days.
    EXPECT_EQ(WeekViewLayout(RECT{0, 0, 320, 100})[0].rect.bottom, 38);
}

// Items are put on several days of the week: thirty tasks on 10 March, appointments on 9 and 12
// March, and an anniversary on 13 March. The paint result is then compared for the fixture's
// selected date and for two other selected dates.
TEST_F(WeekViewTest, SelectedBoxResultAndOutsideWeek) {
    for (int i = 0; i < 30; ++i) g_TskList.Append(Task(100 + i, u"Chore", 2026, 3, 10));
    appts_.Append(Appt(1, u"Dentist", DateRec(2026, 3, 9, 9, 0), 60));
    appts_.Append(Appt(2, u"Holiday", DateRec(2026, 3, 12), 24 * 60, 1));
    AnnivArrAddSorted(g_AnnivList, Anniv(500, u"Ann", 1990, 3, 13, kAnnivBirthday));
    Canvas canvas;
    // With the fixture's selected date the paint returns 1 for both values of the flag. The second
    // paint also leaves the picture that is saved.
    EXPECT_EQ(PaintWeekView(canvas.dc(), true), 1);
    EXPECT_EQ(PaintWeekView(canvas.dc(), false), 1);
    EXPECT_TRUE(canvas.Save(OutputFile("week_view.png")));
    g_SelectedDate = DateRec(2026, 3, 20);
    // 20 March as the selected date gives 0, and so does 9 March below.
    EXPECT_EQ(PaintWeekView(canvas.dc(), false), 0);
    g_SelectedDate = DateRec(2026, 3, 9);
    EXPECT_EQ(PaintWeekView(canvas.dc(), false), 0);
}

TEST_F(WeekViewTest, TapOnALowerBoxSelectsItsTask) {
    g_TskList.Append(Task(42, u"Call", 2026, 3, 11));
    RECT client{};
    // The layout is taken from the main window's own client rectangle, so the tap coordinates
    // match what the view draws there.
    GetViewClientRect(g_Frame.mainWnd, client);
    const std::vector<WeekBox> boxes = WeekViewLayout(client);
    const WeekBox& box = boxes[3];  // 11 March: start + 3 in the left column
    ASSERT_EQ(box.dayOffset, 3);
    // The header and row heights are measured with the day box font, so the tap points follow
    // whatever height that font has. The inner block ends the font selection before the DC is
    // released.
    HDC dc = GetDC(g_Frame.mainWnd);
    int header, h;
    {
        const SelectScope select(dc, DayBoxFont());
        // The header is a date label's height plus 4 pixels.
        header = TextExtent(dc, u"3/11").cy + 4;
        h = TextExtent(dc, u"XX").cy;
    }
    ReleaseDC(g_Frame.mainWnd, dc);
    // Tapping halfway down the first entry row, under the header, should select the only task on
    // 11 March.
    EXPECT_TRUE(HitTestWeekView(box.rect.left + 20, box.rect.top + header + h / 2));
    EXPECT_EQ(g_CurItem.oid, 42);
    EXPECT_EQ(g_CurItem.kind, kItemTask);
    // Clearing the selection lets the next expectation show that the miss selected nothing.
    ResetSelection();
    // One row lower there is no second entry, so the hit test fails and the item stays at kNoOid.
    EXPECT_FALSE(HitTestWeekView(box.rect.left + 20, box.rect.top + header + h + h / 2));
    EXPECT_EQ(g_CurItem.oid, kNoOid);
}

}  // namespace

namespace {

// Each case draws one 100-pixel box on a fresh canvas. Pixel (60, 100) lies inside the box near
// its bottom, and pixel (10, 100) lies on its left edge.
TEST_F(WeekViewTest, DayBoxFillByState) {
    // On a white window: a filled box loses its white inside, an outlined one keeps it.
    const RECT box{10, 10, 110, 110};
    const DateRec tuesday(2026, 3, 10), saturday(2026, 3, 14);
    struct Case {
        const char* name;
        DateRec date;
        bool selected;
        LONG backWeekColors;
        bool pane;
        bool filled;
    } cases[] = {
        {"selected", saturday, true, 0, false, true},
        {"plain day outlined only", saturday, false, 0, false, false},
        {"today outlined only", tuesday, false, 0, false, false},
        {"day colours fill", saturday, false, 1, false, true},
        {"panes always fill", tuesday, false, 0, true, true},
    };
    for (const Case& c : cases) {
        // The day colours setting is written per case. Only the "day colours fill" case turns it
        // on, which makes a plain Saturday filled.
        g_Settings.backWeekColors = c.backWeekColors;
        Canvas canvas;
        DrawDayBox(canvas.dc(), box, c.date, true, false, c.selected, 0, true, c.pane);
        EXPECT_EQ(canvas.Pixel(60, 100) != 0xFFFFFFu, c.filled) << c.name;
        EXPECT_NE(canvas.Pixel(10, 100), 0xFFFFFFu) << c.name;  // the outline or the fill
    }
}

TEST_F(WeekViewTest, DayBoxColoursFromTheTheme) {
    const RECT box{10, 10, 110, 110};
    const DateRec tuesday(2026, 3, 10), wednesday(2026, 3, 11), saturday(2026, 3, 14);
    // These four theme colours stay fixed for every case; only the selection colour changes per
    // case. Each expected inside colour below is one of these words, or the selection colour.
    SetThemeWord(kThemeTodayHighlight, 0x00FFFF);
    SetThemeWord(kThemeWeekend, 0xC0C0C0);
    SetThemeWord(kThemeGridBrush, 0x80FF80);
    SetThemeWord(kThemeGridPen, 0x0000FF);
    struct Case {
        const char* name;
        LONG selFill;
        DateRec date;
        bool selected;
        COLORREF inside;
    } cases[] = {
        {"white selection shows light blue", 0xFFFFFF, saturday, true, 0xB8CCFF},
        {"selection colour", 0x204080, saturday, true, 0x204080},
        {"today", 0xFFFFFF, tuesday, false, 0x00FFFF},
        {"weekend", 0xFFFFFF, saturday, false, 0xC0C0C0},
        {"weekday of a pane", 0xFFFFFF, wednesday, false, 0x80FF80},
    };
    for (const Case& c : cases) {
        SetThemeWord(kThemeSelColor, static_cast<LONG>(c.selFill));
        Canvas canvas;
        // Every case draws as a pane (the last argument true), so unselected weekdays are filled
        // with the grid brush colour.
        DrawDayBox(canvas.dc(), box, c.date, true, false, c.selected, 0, true, true);
        EXPECT_EQ(canvas.Pixel(60, 100), c.inside) << c.name;
        // The outline is checked only on unselected boxes, where it is drawn in the grid pen
        // colour 0x0000FF.
        if (!c.selected) {
            EXPECT_EQ(canvas.Pixel(10, 100), 0x0000FFu) << c.name;
        }
    }
}

TEST_F(WeekViewTest, SelectedDayPaneListsTheSelectedDate) {
    // The pane is placed at y 200 to 260, so the tap rows below are measured from its top.
    SelDayPaneRect = RECT{0, 200, 240, 260};
    g_TskList.Append(Task(42, u"Call", 2026, 3, 10));
    g_TskList.Append(Task(43, u"Write", 2026, 3, 11));
    HDC dc = GetDC(g_Frame.mainWnd);
    int header, h;
    {
        const SelectScope select(dc, DayBoxFont());
        header = TextExtent(dc, u"3/10").cy + 4;
        h = TextExtent(dc, u"XX").cy;
    }
    ReleaseDC(g_Frame.mainWnd, dc);
    const int firstRow = SelDayPaneRect.top + header + h / 2;
    // With the fixture's selected date the first row holds task 42, which is dated 10 March.
    ASSERT_TRUE(HitTestSelDayPane(20, firstRow, kMonthPane));
    EXPECT_EQ(g_CurItem.oid, 42);
    // After the selected date moves to 11 March, the same row holds task 43.
    g_SelectedDate = DateRec(2026, 3, 11);
    ASSERT_TRUE(HitTestSelDayPane(20, firstRow, kMonthPane));
    EXPECT_EQ(g_CurItem.oid, 43);
    // Scrolled by one entry the only entry is gone.
    DayPaneScroll = 1;
    EXPECT_FALSE(HitTestSelDayPane(20, firstRow, kMonthPane));
    Canvas canvas;
    // Drawing the pane scrolled past its only entry returns 0.
    EXPECT_EQ(DrawSelDayPane(canvas.dc(), true, kMonthPane), 0);
}

}  // namespace

namespace {

// ViewId is set per case because the month view's side pane gives short day names. botSplit is
// reset each time.
TEST_F(WeekViewTest, HeaderLabels) {
    const DateRec sunday(2026, 3, 8), monday(2026, 3, 9), tuesday(2026, 3, 10);
    struct Case {
        const char* name;
        LONG isoWeek;
        LONG viewId;
        DateRec date;
        bool subBox;
        std::u16string label;
    } cases[] = {
        {"top box", 0, kViewWeek, sunday, false, u"Sunday"},
        {"lower box", 0, kViewWeek, tuesday, true, u"Tuesday"},
        {"week label on top", 1, kViewWeek, sunday, false, u"Sunday(W10)"},
        {"week label on a lower Monday, short on portrait", 1, kViewWeek, monday, true, u"Mon(W11)"},
        {"no week label on other lower days", 1, kViewWeek, tuesday, true, u"Tuesday"},
        {"month view's side pane", 0, kViewMonth, tuesday, true, u"Tue"},
    };
    for (const Case& c : cases) {
        // The ISO week setting adds "(Wn)": always on the top box, and on a lower box only for a
        // Monday, which then also gets the short name.
        g_Settings.isoWeek = c.isoWeek;
        g_Settings.botSplit = 0;
        ViewId = c.viewId;
        EXPECT_EQ(DayBoxLabel(c.date, c.subBox), c.label) << c.name;
    }
}

}  // namespace

namespace {

// The mini day bar's frame in the box header: its left edge and top row, found by the bar border colour.
POINT DayBarCorner(const Canvas& canvas, const RECT& box, COLORREF border) {
    // {-1, -1} is kept when no pixel matches, so a missing bar fails both expectations.
    POINT corner{-1, -1};
    // Only the first 30 rows of the box are scanned, row by row from the left edge. The first
    // matching pixel gives both the bar's left edge and its top row.
    for (int y = box.top; y < box.top + 30 && corner.y < 0; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            if (canvas.Pixel(x, y) != border) continue;
            corner = POINT{x, y};
            break;
        }
    }
    return corner;
}

// Both square screen sizes expect the same bar offsets, so the bar's placement is not scaled
// between them.
TEST_F(WeekViewTest, DayBarInTheHeaderBySquareScreen) {
    constexpr COLORREF kBorder = 0x123456;
    struct Case {
        const char* name;
        int side;
        int width;  // the bar's width, its frame starting width + 1 from the right
        int drop;   // below the header text's top
    } cases[] = {
        {"QVGA square", 240, 25, 4},
        {"VGA square", 480, 25, 4},
    };
    for (const Case& c : cases) {
        device_.SetProfile(caltest::Screen(c.side, c.side));
        g_Settings.dayBarWeek = 1;
        // The bar border colour is set through theme word 32, so DayBarCorner can find the bar by
        // that colour.
        SetThemeWord(32, static_cast<LONG>(kBorder));
        // The previous case's appointment is removed, leaving only the 09:00 review on 11 March.
        appts_.RemoveAll();
        appts_.Append(Appt(7, u"Review", DateRec(2026, 3, 11, 9, 0, 0), 60));
        const RECT box{10, 10, 230, 110};
        Canvas canvas;
        DrawDayBox(canvas.dc(), box, DateRec(2026, 3, 11), true, false, false, 0, true, false);
        const POINT corner = DayBarCorner(canvas, box, kBorder);
        // With box.right = 230 and a width of 25, the frame's left edge is expected at 230 − 25 −
        // 1 = 204.
        EXPECT_EQ(corner.x, box.right - c.width - 1) << c.name;
        // The expected top row is 10 + 2 + 4 = 16.
        EXPECT_EQ(corner.y, box.top + 2 + c.drop) << c.name;
    }
}

}  // namespace
