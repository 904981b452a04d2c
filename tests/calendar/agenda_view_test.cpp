// The agenda view window: the switches into the Day and Dates views and the appointment preview,
// scrolling by line, page key and scroll request, keys, painting checked on pixels, and screenshots.
#include <gtest/gtest.h>

#include <algorithm>

#include "calendar/agenda_text.h"
#include "calendar/appt_preview.h"
#include "calendar/dates_list.h"
#include "calendar/tsk_preview.h"
#include "core/appt_readers.h"
#include "core/date_text.h"
#include "platform/controls.h"
#include "agenda_fixture.h"

namespace {

using agendatest::AgendaTest;
using loadtest::NewAppt;

// Thirty one-minute appointments on 2009-03-11, from 08:00 to 08:29, enough to need scrolling.
constexpr int kLongDayAppts = 30;

// Every test starts from one 30-minute "Standup" at 09:00 on 2009-03-10, loaded into the month
// cache, with its id kept in standup_.
class AgendaView : public AgendaTest {
protected:
    void SetUp() override {
        AgendaTest::SetUp();
        standup_ = AddAppt({u"Standup", DateRec(2009, 3, 10, 9, 0), 30});
        LoadMonth();
    }

    // A day of many appointments, taller than the window.
    void FillLongDay() {
        // Appointment i starts i minutes after 08:00 and lasts one minute, so no two share a start
        // time.
        for (int i = 0; i < kLongDayAppts; ++i) AddAppt({u"Block", DateRec(2009, 3, 11, 8, i), 1});
        LoadMonth();
    }

    // Pixels of the busy colour's red, blended or not by the text's smoothing.
    static int CountRedPixels(HDC dc, const RECT& area) {
        // A pixel counts when its red is at least 0x80 and its green and blue are both under 0x60.
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                count += GetRValue(c) >= 0x80 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60 ? 1 : 0;
            }
        }
        return count;
    }

    // Holds -1 until SetUp stores the Standup's id.
    LONG standup_ = -1;
};

TEST_F(AgendaView, DayViewOpensWithTheFirstItemSelectedAndPaintsIt) {
    ShowDayView(0, 1);
    ASSERT_NE(g_Agenda.wnd, nullptr);
    EXPECT_EQ(g_Agenda.created, 1);
    EXPECT_EQ(ViewId, kViewDay);
    // With no current item on entry, the day view selects its first row, which is the Standup.
    EXPECT_EQ(g_CurItem.oid, standup_) << "nothing was selected: the day's first item";
    EXPECT_EQ(GetViewScrollRangeMax(), 0) << "one row fits";

    HDC dc = GetDC(g_Agenda.wnd);
    PaintAgendaView(dc);
    ReleaseDC(g_Agenda.wnd, dc);
    const OffscreenBuffer& buffer = g_Agenda.listBuffer;
    ASSERT_EQ(buffer.drawn, 1);
    // A corner pixel away from the only row keeps the plain background colour.
    EXPECT_EQ(GetPixel(buffer.memDC, buffer.width - 2, buffer.height - 2), agendatest::kBackground);
    // The row rectangle comes from the same layout the view paints, so the red checks inside and
    // below it line up with the drawn row.
    const std::vector<DayRowSpot> rows = DayRows(g_SelectedDate);
    ASSERT_EQ(rows.size(), 1u);
    const RECT row{0, rows[0].top, buffer.width, rows[0].top + rows[0].height};
    // More than 40 reddish pixels in the one row, and none anywhere below it.
    EXPECT_GT(CountRedPixels(buffer.memDC, row), 40) << "time and subject in the busy colour";
    const RECT below{0, row.bottom + 1, buffer.width, buffer.height};
    EXPECT_EQ(CountRedPixels(buffer.memDC, below), 0);
    // The PNG is kept for a person to look at; the test checks only that it was saved.
    EXPECT_TRUE(platform::testing::SaveDcAsPng(buffer.memDC, Shot("agenda_day_view.png")));
}

TEST_F(AgendaView, DatesViewPaintsAndIsScreenshot) {
    // A birthday and a subject far longer than the others give the Dates view more than plain rows
    // to draw.
    AddBirthday(u"Ann Lee", 1979, 3, 10, 4242);
    AddAppt({u"Quarterly review with the whole team in the large room", DateRec(2009, 3, 12, 15, 0), 45});
    LoadMonth();
    ShowDatesView(1, 1);
    EXPECT_EQ(ViewId, kViewDates);
    HDC dc = GetDC(g_Agenda.wnd);
    PaintAgendaView(dc);
    ReleaseDC(g_Agenda.wnd, dc);
    ASSERT_EQ(g_Agenda.listBuffer.drawn, 1);
    EXPECT_TRUE(platform::testing::SaveDcAsPng(g_Agenda.listBuffer.memDC, Shot("agenda_dates_view.png")));
}

// With the month not loaded, the switch does nothing: the view stays Month and no window is
// created.
TEST_F(AgendaView, SwitchesWaitWhileTheMonthIsLoading) {
    g_ApptCache.loaded = 0;
    ShowDayView(0, 1);
    EXPECT_EQ(ViewId, kViewMonth);
    EXPECT_EQ(g_Agenda.wnd, nullptr);
    g_ApptCache.loaded = 1;
    // Switching the Dates view off in g_ViewShown blocks its switch even once the month is loaded.
    g_ViewShown[ShownView::Dates] = 0;
    ShowDatesView(0, 1);
    EXPECT_EQ(ViewId, kViewMonth) << "the Dates view is switched off";
    // The flags go back to their defaults so later tests are unaffected.
    g_ViewShown = ViewShownFlags();
}

TEST_F(AgendaView, ShortContentHasNoRangeSoScrollingLeavesTheTop) {
    ShowDayView(1, 1);
    // A single row needs no scrolling, so the range maximum is 0 and each of the three scroll
    // inputs leaves the position at 0.
    ASSERT_EQ(GetViewScrollRangeMax(), 0);
    ScrollAgendaDown();
    AgendaScrollKey('R');
    AgendaViewVScroll(SB_LINEDOWN);
    EXPECT_EQ(GetViewScrollPos(), 0);
}

TEST_F(AgendaView, LongDayScrollsByLineAndPageWithinItsRange) {
    FillLongDay();
    g_SelectedDate = DateRec(2009, 3, 11);
    ShowDayView(1, 1);
    const int maximum = GetViewScrollRangeMax();
    // Larger than 200, so every position the steps expect, up to 176, lies inside the range.
    ASSERT_GT(maximum, 200);
    // Each step performs one scroll input and gives the position expected right after it. Key
    // steps also check that the key was handled (1) or not (0).
    struct Step {
        void (*act)();
        int position;
    } const steps[] = {
        {[] { ScrollAgendaDown(); }, 18},
        {[] { AgendaViewVScroll(SB_PAGEDOWN); }, 36},
        {[] { AgendaViewVScroll(SB_THUMBTRACK); }, 36},  // thumb dragging does not scroll
        {[] { EXPECT_EQ(AgendaScrollKey('3'), 1); }, 176},
        {[] { EXPECT_EQ(AgendaScrollKey('W'), 1); }, 36},
        {[] { EXPECT_EQ(AgendaScrollKey('1'), 1); }, 0},  // not above the top
        {[] { ScrollAgendaUp(); }, 0},
        {[] { EXPECT_EQ(AgendaScrollKey('X'), 0); }, 0},
    };
    // Traced: line down goes 0 to 18 and page down 18 to 36. '3' jumps 140 to 176 and 'W' goes
    // back 140 to 36. Line up at the top stays at 0, and 'X' is not handled.
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(GetViewScrollPos(), step.position);
    }
    // A hundred presses of 'R' are enough to reach the end, where the position stops at the
    // maximum.
    for (int i = 0; i < 100; ++i) AgendaScrollKey('R');
    EXPECT_EQ(GetViewScrollPos(), maximum) << "not beyond the range";
    RelayoutAgendaView();
    EXPECT_EQ(GetViewScrollPos(), 0) << "every relayout returns to the top";
}

TEST_F(AgendaView, DownKeyScrollsTheCurrentRowIntoView) {
    FillLongDay();
    g_SelectedDate = DateRec(2009, 3, 11);
    ShowDayView(1, 1);
    // One key press per appointment moves the current row to the last ones, below the first
    // screenful.
    for (int i = 0; i < kLongDayAppts; ++i) AgendaViewKeyDown(VK_DOWN);
    RECT rc{};
    GetClientRect(g_Agenda.wnd, &rc);
    EXPECT_GT(GetViewScrollPos(), 0);
    // The current row's top must lie in the visible band, from the scroll position to that
    // position plus the client height.
    EXPECT_GE(g_CurItem.rowTop, GetViewScrollPos());
    EXPECT_LT(g_CurItem.rowTop, GetViewScrollPos() + rc.bottom);
}

TEST_F(AgendaView, EnterOpensThePreviewAndLeftReturnsToTheDay) {
    ShowDayView(0, 1);
    ASSERT_EQ(g_CurItem.oid, standup_);
    AgendaViewKeyDown(VK_RETURN);
    EXPECT_EQ(ViewId, kViewApptPreview);
    HDC dc = GetDC(g_Agenda.wnd);
    // 22 is what a preview without an item draws, as the missing-item test shows, so a larger
    // value means the appointment itself was drawn.
    EXPECT_GT(DrawApptPreview(dc, 0), 22) << "the whole appointment, not the notice";
    PaintAgendaView(dc);
    ReleaseDC(g_Agenda.wnd, dc);
    ASSERT_EQ(g_Agenda.previewBuffer.drawn, 1);
    EXPECT_TRUE(platform::testing::SaveDcAsPng(g_Agenda.previewBuffer.memDC, Shot("agenda_appt_preview.png")));
    // Left from the preview returns to the Day view with the same item still current.
    AgendaViewKeyDown(VK_LEFT);
    EXPECT_EQ(ViewId, kViewDay);
    EXPECT_EQ(g_CurItem.oid, standup_);
}

// Notes far longer than a preview can be tall: the preview takes the most height it can and draws
// the notes from below the time line down to its last rows.
TEST_F(AgendaView, PreviewOfLongNotesIsDrawnToItsFullHeight) {
    // About 200,000 characters of notes are written to the stored appointment and saved before the
    // month is reloaded.
    std::u16string notes;
    while (notes.size() < 200000) notes += u"lorem ipsum dolor sit amet ";
    {
        const PoomPtr<IAppointment> appt = GetPoomItem<IAppointment>(GetPoomApp(), standup_, IID_IAppointment);
        ASSERT_EQ(appt->put_Body(notes.c_str()), S_OK);
        ASSERT_EQ(appt->Save(), S_OK);
    }
    LoadMonth();
    ShowDayView(0, 1);
    AgendaViewKeyDown(VK_RETURN);
    ASSERT_EQ(ViewId, kViewApptPreview);
    HDC dc = GetDC(g_Agenda.wnd);
    // The preview's height stops at kTallestPreview, and the buffer is made exactly that tall.
    EXPECT_EQ(DrawApptPreview(dc, 0), kTallestPreview);
    PaintAgendaView(dc);
    ReleaseDC(g_Agenda.wnd, dc);
    const OffscreenBuffer& buffer = g_Agenda.previewBuffer;
    ASSERT_EQ(buffer.drawn, 1);
    ASSERT_EQ(buffer.height, kTallestPreview);
    // Counts non-background pixels over the full width, in rows from top up to, but not including,
    // bottom.
    const auto inkIn = [&](int top, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < buffer.width; ++x)
                ink += GetPixel(buffer.memDC, x, y) != agendatest::kBackground ? 1 : 0;
        return ink;
    };
    const int line = AgendaLineHeight(buffer.memDC);
    // Ink between four and six line heights from the top, and between three and one line heights
    // above the bottom, shows the notes both start and reach the end.
    EXPECT_GT(inkIn(4 * line, 6 * line), 0) << "the first lines of the notes";
    EXPECT_GT(inkIn(buffer.height - 3 * line, buffer.height - line), 0) << "the notes down to the last rows";
}

TEST_F(AgendaView, PreviewWithoutAnItemOrOfAMissingItemShowsOneLine) {
    // Without a current item the preview does not open, so the window is made directly to draw
    // into.
    ShowApptPreview(1);
    EXPECT_EQ(ViewId, kViewMonth) << "no current item: no preview";
    CreateAgendaViewWnd(parent_);
    HDC dc = GetDC(g_Agenda.wnd);
    // 22 is the height drawn for the single line of a preview without an item.
    EXPECT_EQ(DrawApptPreview(dc, 0), 22);
    // An id 1000 past the Standup's names no stored appointment.
    g_CurItem.oid = standup_ + 1000;
    g_CurItem.kind = kItemAppt;
    EXPECT_EQ(DrawApptPreview(dc, 0), 22) << "an item no longer in the store";
    ReleaseDC(g_Agenda.wnd, dc);
}

}  // namespace

namespace {

TEST_F(AgendaView, DoubleTapOnARowOpensItsPreviewAndEnterThereFallsBackWithoutTheDialog) {
    ShowDayView(1, 1);
    const std::vector<DayRowSpot> rows = DayRows(g_SelectedDate);
    ASSERT_EQ(rows.size(), 1u);
    // MAKELPARAM packs x in the low word and y in the high. A tap 200 pixels below the only row's
    // top hits no row, returns 0 and leaves the view alone.
    EXPECT_EQ(AgendaViewDblTap(MAKELPARAM(20, rows[0].top + 200)), 0) << "below the rows";
    EXPECT_EQ(ViewId, kViewDay);
    // A tap two pixels into the row opens that row's preview.
    EXPECT_EQ(AgendaViewDblTap(MAKELPARAM(20, rows[0].top + 2)), 1);
    EXPECT_EQ(ViewId, kViewApptPreview);
    EXPECT_EQ(g_CurItem.oid, standup_);
    // The Associated Items dialog cannot be shown here, so a double tap goes back to the Day view.
    EXPECT_EQ(AgendaViewDblTap(MAKELPARAM(20, 20)), 1);
    EXPECT_EQ(ViewId, kViewDay);
}

// Each case sets the shown day, then checks the four parts of the preview's time line: busy icon,
// text before the glyph, glyph index (-1 for none) and text after it.
TEST_F(AgendaView, PreviewTimeLineOnEachDayOfASpan) {
    g_Settings.hours24 = 1;
    ApptRecord night;
    // Starting at 22:00 for four hours, it runs past midnight to 02:00 on 2009-03-11, so the first
    // day shows the start and the second the end.
    night.start = DateRec(2009, 3, 10, 22, 0);
    night.duration = 4 * 60;
    ApptRecord threeDays;
    threeDays.allDay = 1;
    threeDays.start = DateRec(2009, 3, 10);
    // Three whole days from 2009-03-10 end at the midnight that starts 2009-03-13, so the last day
    // is 2009-03-12, the date the expected texts show.
    threeDays.duration = 3 * 24 * 60;
    ApptRecord oneDay = threeDays;
    oneDay.duration = 24 * 60;
    // The same three days as the editors store them, and as an older system did, ending at 22:00.
    ApptRecord fromOne = threeDays;
    fromOne.start.wHour = 1;
    ApptRecord endsAt22 = threeDays;
    // Two days and 22 hours end at 22:00 on 2009-03-12, the same last day.
    endsAt22.duration = 2 * 24 * 60 + 22 * 60;
    std::u16string lastDay;
    FormatShortDate(lastDay, DateRec(2009, 3, 12));
    std::u16string start, end;
    FormatApptStart(night, start, true, false);
    FormatApptEnd(night, end, true, false);
    ApptRecord timed;
    timed.start = DateRec(2009, 3, 10, 9, 0);
    timed.duration = 30;
    std::u16string range;
    FormatApptTimeRange(timed, range, true);
    struct Case {
        const ApptRecord* appt;
        DateRec shown;
        bool icon;
        std::u16string before;
        int glyph;
        std::u16string after;
    } const cases[] = {
        {&timed, DateRec(2009, 3, 10), false, range, -1, u""},
        {&night, DateRec(2009, 3, 10), false, start, 0, u""},
        {&night, DateRec(2009, 3, 11), false, u"", 2, end},
        {&oneDay, DateRec(2009, 3, 10), true, u"All Day", -1, u""},
        {&threeDays, DateRec(2009, 3, 11), true, u"All Day - Ends: " + lastDay, -1, u""},
        {&fromOne, DateRec(2009, 3, 11), true, u"All Day - Ends: " + lastDay, -1, u""},
        {&endsAt22, DateRec(2009, 3, 11), true, u"All Day - Ends: " + lastDay, -1, u""},
    };
    for (const Case& c : cases) {
        g_SelectedDate = c.shown;
        const PreviewTimeLine line = FormatPreviewTimeLine(*c.appt);
        // Each failure names the shown day of the month.
        EXPECT_EQ(line.busyIcon, c.icon) << c.shown.wDay;
        EXPECT_EQ(line.before, c.before) << c.shown.wDay;
        EXPECT_EQ(line.glyph, c.glyph) << c.shown.wDay;
        EXPECT_EQ(line.after, c.after) << c.shown.wDay;
    }
}

TEST_F(AgendaView, PreviewTimeLineDrawsTheBusyIconBeforeAllDay) {
    ApptRecord allDay;
    allDay.allDay = 1;
    allDay.start = DateRec(2009, 3, 10);
    allDay.duration = 24 * 60;
    allDay.busyStatus = kBusyStatusBusy;
    g_SelectedDate = allDay.start;
    HDC screen = GetDC(parent_);
    HDC dc = CreateCompatibleDC(screen);
    // The bitmap is filled white and then gets black text on a transparent background, so any
    // pixel that is not white was drawn.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 240, 40);
    ReleaseDC(parent_, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const RECT all{0, 0, 240, 40};
    HBRUSH white = CreateSolidBrush(0xFFFFFF);
    FillRect(dc, &all, white);
    DeleteObject(white);
    HGDIOBJ oldFont = SelectObject(dc, g_Main.themeFonts[kFontNormal]);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0);
    DrawPreviewTimeLine(dc, 4, allDay);
    // The width of the text alone, measured with the same font.
    const int textWidth = AgendaTextWidth(dc, u"All Day");
    int rightmost = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 240; ++x)
            if (GetPixel(dc, x, y) != 0xFFFFFF) rightmost = std::max(rightmost, x);
    // The icon stands in front, so the text ends further right than it would alone.
    EXPECT_GT(rightmost, 8 + textWidth + 2);
    // The original font and bitmap are selected back before the bitmap and the DC are deleted.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(AgendaView, RowColoursFollowStatusCategoryAndEndedSettings) {
    ApptRecord appt;
    appt.start = DateRec(2009, 3, 10, 12, 0);  // after the frozen 10:00
    appt.duration = 30;
    appt.busyStatus = kBusyStatusBusy;
    appt.colour = 0x00AA00;
    ApptRecord ended = appt;
    // Starting at 08:00 for 30 minutes, this copy ends before the frozen time.
    ended.start = DateRec(2009, 3, 10, 8, 0);
    ApptRecord filed = appt;
    // It differs from appt only in having one category, which is what lets the category colour
    // apply.
    filed.categories.Append(u"Work");
    // Each case sets the three row-colour settings and gives the colour expected for the
    // appointment's subject.
    struct Case {
        const char* what;
        const ApptRecord* appt;
        LONG statusColors, catColors, grayOutPrev;
        COLORREF subject;
    } const cases[] = {
        {"busy colour", &appt, 1, 0, 0, agendatest::kBusyColour},
        {"primary text without status colours", &appt, 0, 0, 0, agendatest::kPrimaryText},
        {"no category: no category colour", &appt, 1, 1, 0, agendatest::kBusyColour},
        {"category colour", &filed, 1, 1, 0, 0x00AA00},
        {"ended and greyed on a light background", &ended, 1, 1, 1, 0x646455},
        {"ended but not greyed", &ended, 1, 0, 0, agendatest::kBusyColour},
    };
    for (const Case& c : cases) {
        g_Settings.statusColors = c.statusColors;
        g_Settings.catColors = c.catColors;
        g_Settings.grayOutPrev = c.grayOutPrev;
        // The case's description labels a failure.
        EXPECT_EQ(GetApptBarColor(*c.appt), c.subject) << c.what;
    }
}

}  // namespace

namespace {

// One column of the agenda window's pixels as the screen shows them.
std::vector<COLORREF> ScreenColumn(HWND window, int x) {
    // Reads the screen rather than the offscreen buffer, so the check sees what is actually shown.
    RECT rc{};
    GetClientRect(window, &rc);
    std::vector<COLORREF> column;
    for (int y = 0; y < rc.bottom; ++y) {
        POINT pt{x, y};
        ClientToScreen(window, &pt);
        column.push_back(platform::testing::ReadScreenPixel(pt.x, pt.y));
    }
    return column;
}

TEST_F(AgendaView, PageKeyShowsTheScrolledRowsOnTheScreen) {
    FillLongDay();
    g_SelectedDate = DateRec(2009, 3, 11);
    ShowDayView(1, 1);
    // Pumping messages until idle lets the window's paint reach the screen before the column is
    // read.
    platform::testing::PumpUntilIdle();
    const std::vector<COLORREF> before = ScreenColumn(g_Agenda.wnd, 10);
    ASSERT_EQ(AgendaScrollKey('R'), 1);
    platform::testing::PumpUntilIdle();
    // One press of 'R' scrolls 140 from the top, the same step the scroll test traced.
    EXPECT_EQ(GetViewScrollPos(), 140);
    EXPECT_NE(ScreenColumn(g_Agenda.wnd, 10), before) << "the scrolled rows are on the screen";
}

}  // namespace
