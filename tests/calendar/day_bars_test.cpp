// The day bar: where a day's appointments lie along the hour scale, their colours, the spanning
// lines and arrow heads, the days that show no bar, and the current-time mark.
#include <gtest/gtest.h>

#include <vector>

#include "calendar/day_bars.h"
#include "calendar_fixture.h"
#include "core/poom_session.h"
#include "core/theme_words.h"
#include "platform/time.h"
#include "tests/support/white.h"
#include "ui/draw_prims.h"

namespace {

using caltest::Canvas;
using caltest::CalendarTest;

using testsupport::kWhite;
// Fill colour of a greyed segment, distinct from kGreyLine, the colour of spanning lines and arrow
// heads.
constexpr COLORREF kGreyBar = 0x9A9A9A;
constexpr COLORREF kGreyLine = 0x999999;
// A bar of 240 pixels in row mode: 10 pixels an hour from 0 to 24; the canvas is 240 wide.
constexpr int kWidth = 242;
constexpr int kCanvasWidth = 240;
constexpr int kBarHeight = 8;
// Half of kBarHeight: the row that crosses every segment.
constexpr int kMidRow = 4;

class DayBarsTest : public CalendarTest {
protected:
    // Paints 20 March by default, greyed unless told otherwise, at the top-left corner. The tests
    // below expect 1 when a bar is drawn and 0 when the day shows none.
    int Bar(Canvas& canvas, int draw, int day = 20, int greyed = 1) {
        return DrawApptBars(canvas.dc(), draw, 0, 0, kWidth, 40, 0, 0, 2026, 3, day, greyed, 1, kBarHeight, 0, 0);
    }
    // The grey segment pixels along the bar's middle row: first x and count.
    static std::pair<int, int> GreyRun(const Canvas& canvas) {
        int first = -1, count = 0;
        for (int x = 0; x < kCanvasWidth; ++x) {
            if (canvas.Pixel(x, kMidRow) != kGreyBar) continue;
            if (first < 0) first = x;
            ++count;
        }
        return {first, count};
    }
};

// With barStart 0 each hour is 10 pixels: 9:30 plus 46 minutes ends at 10:16 and fills hour 9 as x
// 90 to 99, while 45 minutes leave one pixel. With barStart 8 the 16 hours share 240 pixels, 15
// each, so 6:00 to 9:00 keeps only 8:00 to 9:00, 15 pixels wide. 22:00 plus 110 minutes starts at
// x = 220.
TEST_F(DayBarsTest, SegmentsAlongTheHourScale) {
    struct Case {
        const char* name;
        LONG barStart;
        DateRec start;
        LONG minutes;
        int first;
        int count;
    } cases[] = {
        {"45 minutes cover no whole hour: 1 pixel at 9", 0, DateRec(2026, 3, 20, 9, 30), 45, 90, 1},
        {"46 minutes count as the 9 o'clock hour", 0, DateRec(2026, 3, 20, 9, 30), 46, 90, 10},
        {"before the first hour: cut to the bar's start", 8, DateRec(2026, 3, 20, 6, 0), 180, 1, 15},
        {"ending at 23:50 counts as ending at 24", 0, DateRec(2026, 3, 20, 22, 0), 110, 220, 19},
    };
    for (const Case& c : cases) {
        appts_.RemoveAll();
        appts_.Append(Appt(1, u"Item", c.start, c.minutes));
        g_Settings.barStart = c.barStart;
        // Each case gets a fresh canvas, so no pixel from an earlier case is counted.
        Canvas canvas;
        EXPECT_EQ(Bar(canvas, 1), 1) << c.name;
        const auto [first, count] = GreyRun(canvas);
        EXPECT_EQ(first, c.first) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
    }
}

// The plain case expects whatever colour is stored in theme word 6 here. x = 105 lies inside the
// 10:00 to 12:00 segment, which covers x 100 to 119.
TEST_F(DayBarsTest, BarColourRule) {
    SetThemeWord(6, 0x203040);
    struct Case {
        const char* name;
        LONG statusColors;
        LONG catColors;
        bool category;
        COLORREF colour;
        COLORREF want;
    } cases[] = {
        {"plain: default bar item", 0, 0, false, 0x123456, 0x203040},
        {"busy status", 1, 0, false, 0x123456, GetViewColor(2)},
        {"category colour", 1, 1, true, 0x123456, 0x123456},
        {"a white category colour falls back", 0, 1, true, kWhite, 0x203040},
    };
    for (const Case& c : cases) {
        g_Settings.statusColors = c.statusColors;
        g_Settings.catColors = c.catColors;
        appts_.RemoveAll();
        // Every case uses busyStatus 2, which is why the busy case expects GetViewColor(2). greyed
        // is 0 in Bar below, so the chosen colour shows.
        ApptRecord appt = Appt(1, u"Item", DateRec(2026, 3, 20, 10, 0), 120);
        appt.busyStatus = 2;
        appt.colour = c.colour;
        if (c.category) appt.categories.Append(u"Work");
        appts_.Append(appt);
        Canvas canvas;
        Bar(canvas, 1, 20, 0);
        EXPECT_EQ(canvas.Pixel(105, kMidRow), c.want) << c.name;
    }
}

// The items of a busy day lie over each other on its bar, each later one over those before it:
// what shows of an earlier one is what the later ones leave of its fill and its outline, down to
// a single column.
TEST_F(DayBarsTest, LaterItemsLieOverEarlierOnes) {
    // At 242 wide the scale is 10 pixels an hour, so in the first case red covers x 80 to 119 with
    // its darkened outline at 120, and blue covers 90 to 99 inside it. Widths 43 and 42 leave bars
    // of 41 and 40 pixels by the same two-pixel difference as kWidth, which puts the 42 cases on
    // the no-outline side.
    constexpr COLORREF kRed = 0x0000C0, kBlue = 0xC00000, kGreen = 0x00A000;
    struct Item {
        int hour;
        int hours;
        COLORREF colour;
    };
    struct Probe {
        int x;
        COLORREF want;
    };
    struct Case {
        const char* name;
        int width;  // of the bar and its outlines: 40 pixels or fewer draw no outline
        std::vector<Item> items;
        std::vector<Probe> probes;
    } cases[] = {
        {"a short item inside a long one leaves both its ends", 242, {{8, 4, kRed}, {9, 1, kBlue}},
         {{85, kRed}, {95, kBlue}, {115, kRed}, {120, DarkenColor(kRed, 60)}}},
        {"the later item wins where they meet", 242, {{9, 1, kRed}, {8, 2, kBlue}},
         {{85, kBlue}, {95, kBlue}, {100, DarkenColor(kBlue, 60)}}},
        {"two later items together cover an earlier one", 242, {{9, 2, kRed}, {8, 2, kBlue}, {10, 2, kGreen}},
         {{95, kBlue}, {100, DarkenColor(kGreen, 60)}, {105, kGreen}, {115, kGreen}}},
        {"the earlier item's outline column shows beside a later fill", 43, {{2, 3, kRed}, {0, 4, kBlue}},
         {{5, kBlue}, {7, DarkenColor(kBlue, 60)}, {8, DarkenColor(kRed, 60)}}},
        {"without outlines the earlier item's last column of fill shows", 42, {{2, 3, kRed}, {0, 4, kBlue}},
         {{5, kBlue}, {6, kBlue}, {7, kRed}}},
        {"without outlines two later items that meet leave the column between them", 42,
         {{0, 2, kRed}, {0, 1, kBlue}, {2, 1, kGreen}}, {{1, kBlue}, {2, kRed}, {3, kGreen}}},
    };
    // The scale runs from midnight, and category colours are on, so each item, tagged Work, paints
    // in its own colour.
    g_Settings.barStart = 0;
    g_Settings.catColors = 1;
    for (const Case& c : cases) {
        appts_.RemoveAll();
        LONG oid = 1;
        for (const Item& item : c.items) {
            ApptRecord appt = Appt(oid++, u"Item", DateRec(2026, 3, 20, item.hour, 0), item.hours * 60);
            appt.categories.Append(u"Work");
            appt.colour = item.colour;
            appts_.Append(appt);
        }
        Canvas canvas;
        // Called directly rather than through Bar because the width changes with each case.
        EXPECT_EQ(DrawApptBars(canvas.dc(), 1, 0, 0, c.width, 40, 0, 0, 2026, 3, 20, 0, 1, kBarHeight, 0, 0), 1)
            << c.name;
        for (const Probe& probe : c.probes)
            EXPECT_EQ(canvas.Pixel(probe.x, kMidRow), probe.want) << c.name << " at " << probe.x;
    }
}

// Three ways of getting no bar are checked in turn: an item hidden by settings, the measuring
// pass, and a cache with no appointment array.
TEST_F(DayBarsTest, DaysThatShowNoBar) {
    appts_.Append(Appt(1, u"Secret", DateRec(2026, 3, 20, 9, 0), 60));
    // This sensitivity, together with hidePrivate, hides the only item: the call returns 0 and the
    // row stays white.
    appts_[0].sensitivity = 2;
    g_Settings.hidePrivate = 1;
    Canvas hidden;
    EXPECT_EQ(Bar(hidden, 1), 0);
    for (int x = 0; x < kCanvasWidth; ++x) EXPECT_EQ(hidden.Pixel(x, kMidRow), kWhite) << x;

    g_Settings.hidePrivate = 0;
    Canvas measured;
    EXPECT_EQ(Bar(measured, 0), 1);  // the measuring pass answers but paints nothing
    for (int x = 0; x < kCanvasWidth; ++x) EXPECT_EQ(measured.Pixel(x, kMidRow), kWhite) << x;

    // With no array to read the call returns 0; the fixture's destructor clears this pointer again
    // afterwards.
    g_ApptCache.curAppts = nullptr;
    Canvas none;
    EXPECT_EQ(Bar(none, 1), 0);
}

// 20:00 plus ten hours ends at 06:00 the next day, so the call returns 0 and the item shows as a
// grey line three pixels below the bar. Its head is at the right end, where rows 10 and 12 are
// grey at x = 237.
TEST_F(DayBarsTest, SpanningLineHasAnArrowAndNoBar) {
    appts_.Append(Appt(1, u"Night shift", DateRec(2026, 3, 20, 20, 0), 10 * 60));
    Canvas canvas;
    EXPECT_EQ(Bar(canvas, 1), 0);
    const int line = kBarHeight + 3;
    EXPECT_EQ(canvas.Pixel(220, line), kGreyLine);
    EXPECT_EQ(canvas.Pixel(kWidth - 2 - 3, line - 1), kGreyLine);
    EXPECT_EQ(canvas.Pixel(kWidth - 2 - 3, line + 1), kGreyLine);
    EXPECT_EQ(canvas.Pixel(100, kMidRow), kWhite);  // no frame, no work band
}

// The span carries the oid of an appointment saved through a POOM session, so the session is
// started before the item is created and ended only after painting. 20:00 on the 19th plus ten
// hours reaches 06:00 on the 20th, which is x = 60 at 10 pixels an hour.
TEST_F(DayBarsTest, ItemFromTheDayBeforeShowsOnlyItsLineWithTheLeftHead) {
    StartPoomSession(g_Frame.mainWnd);
    LONG oid = 0;
    {
        PoomPtr<IDispatch> object;
        ASSERT_EQ(GetPoomApp()->CreateItem(olAppointmentItem, object.Out()), S_OK);
        const PoomPtr<IAppointment> appt = QueryPoom<IAppointment>(object.Get(), IID_IAppointment);
        SYSTEMTIME start = DateRec(2026, 3, 19, 20, 0);
        DATE when = 0;
        ASSERT_TRUE(SystemTimeToVariantTime(&start, &when));
        appt->put_Subject(u"Night shift");
        appt->put_Start(when);
        appt->put_Duration(10 * 60);
        ASSERT_EQ(appt->Save(), S_OK);
        appt->get_Oid(&oid);
    }
    TimeSpan span;
    span.start = DateRec(2026, 3, 19, 20, 0);
    span.minutes = 10 * 60;
    span.oid = oid;
    spans_.Append(span);
    Canvas canvas;
    EXPECT_EQ(Bar(canvas, 1), 0);
    const int line = kBarHeight + 3;
    EXPECT_EQ(canvas.Pixel(30, line), kGreyLine);          // from the bar's start to 06:00
    EXPECT_EQ(canvas.Pixel(2, line - 1), kGreyLine);       // the head at the left end
    EXPECT_NE(canvas.Pixel(59, line - 1), kGreyLine);      // none at the right end
    EXPECT_NE(canvas.Pixel(80, line), kGreyLine);
    EXPECT_EQ(canvas.Pixel(100, kMidRow), kWhite);         // no frame, no work band
    EndPoomSession();
}

// A series whose occurrences end on their day, one of them moved to run past midnight: the day
// after it shows the moved occurrence's line, though the series has no occurrence of its own there.
TEST_F(DayBarsTest, MovedOccurrenceOverMidnightShowsOnTheNextDay) {
    // The series starts on 17 March at 19:30, lasts 105 minutes and recurs daily three times, on
    // the 17th, 18th and 19th. The 19th's occurrence is moved to 22:30 for 150 minutes, so it ends
    // at 01:00 on the 20th, x = 10 on the bar.
    StartPoomSession(g_Frame.mainWnd);
    // Converts a DateRec to an OLE DATE for the POOM setters.
    const auto ole = [](DateRec when) {
        SYSTEMTIME time = when;
        DATE date = 0;
        SystemTimeToVariantTime(&time, &date);
        return date;
    };
    LONG oid = 0;
    {
        PoomPtr<IDispatch> object;
        ASSERT_EQ(GetPoomApp()->CreateItem(olAppointmentItem, object.Out()), S_OK);
        const PoomPtr<IAppointment> series = QueryPoom<IAppointment>(object.Get(), IID_IAppointment);
        series->put_Subject(u"Choir rehearsal");
        series->put_Start(ole(DateRec(2026, 3, 17, 19, 30)));
        series->put_Duration(105);
        PoomPtr<IRecurrencePattern> pattern;
        ASSERT_EQ(series->GetRecurrencePattern(pattern.Out()), S_OK);
        pattern->put_RecurrenceType(olRecursDaily);
        pattern->put_NoEndDate(VARIANT_FALSE);
        pattern->put_Occurrences(3);
        ASSERT_EQ(series->Save(), S_OK);
        series->get_Oid(&oid);
        PoomPtr<IAppointment> last;
        ASSERT_EQ(pattern->GetOccurrence(ole(DateRec(2026, 3, 19)), last.Out()), S_OK);
        last->put_Subject(u"New Year concert");
        last->put_Start(ole(DateRec(2026, 3, 19, 22, 30)));
        last->put_Duration(150);
        ASSERT_EQ(last->Save(), S_OK);
    }
    // The span repeats the moved occurrence's own times, paired with the series oid.
    spans_.Append(TimeSpan{DateRec(2026, 3, 19, 22, 30), 150, oid});
    Canvas canvas;
    EXPECT_EQ(Bar(canvas, 1), 0);
    const int line = kBarHeight + 3;
    EXPECT_EQ(canvas.Pixel(5, line), kGreyLine);       // from the bar's start to 01:00
    EXPECT_EQ(canvas.Pixel(2, line - 1), kGreyLine);   // the head at the left end
    EXPECT_NE(canvas.Pixel(30, line), kGreyLine);
    EndPoomSession();
}

// With equal start and end hours the scale has no hours to divide its width among, and the call
// returns 0.
TEST_F(DayBarsTest, EmptyHourRangeDrawsNothingInsteadOfDividingByZero) {
    appts_.Append(Appt(1, u"Item", DateRec(2026, 3, 20, 9, 0), 60));
    g_Settings.barStart = 10;
    g_Settings.barEnd = 10;
    Canvas canvas;
    EXPECT_EQ(Bar(canvas, 1), 0);
}

// At 14:59 the mark sits at x = 140, the start of hour 14, not at x = 150 where 15:00 would fall.
// It runs from row 1 to the bar's last row, and day 10 is the frozen clock's date.
TEST_F(DayBarsTest, CurrentTimeMarkUsesTheHourOnly) {
    platform::testing::FreezeClock(SYSTEMTIME{2026, 3, 2, 10, 14, 59, 0, 0});
    SetThemeWord(1, 0x808080);
    appts_.Append(Appt(1, u"Item", DateRec(2026, 3, 10, 8, 0), 60));
    Canvas canvas;
    EXPECT_EQ(Bar(canvas, 1, 10, 0), 1);
    const COLORREF mark = DarkenColor(0x808080, 40);
    EXPECT_EQ(canvas.Pixel(140, 1), mark);
    EXPECT_EQ(canvas.Pixel(140, kBarHeight - 1), mark);
    EXPECT_NE(canvas.Pixel(150, 1), mark);
}

// ends chooses the heads: 0 gives the to end only, 1 both ends, 2 the from end only and 3 none. A
// head shows as grey just above and below the line near its end, at x 48 or 11.
TEST_F(DayBarsTest, ArrowHeadsByEnds) {
    struct Case {
        int ends;
        bool atTo;
        bool atFrom;
    } cases[] = {{0, true, false}, {1, true, true}, {2, false, true}, {3, false, false}};
    for (const Case& c : cases) {
        Canvas canvas;
        DrawArrowLine(canvas.dc(), 10, 50, 20, c.ends, kGreyLine, true);
        EXPECT_EQ(canvas.Pixel(30, 20), kGreyLine) << c.ends;
        EXPECT_EQ(canvas.Pixel(48, 19) == kGreyLine && canvas.Pixel(48, 21) == kGreyLine, c.atTo) << c.ends;
        EXPECT_EQ(canvas.Pixel(11, 19) == kGreyLine && canvas.Pixel(11, 21) == kGreyLine, c.atFrom) << c.ends;
    }
    // With the last argument false, the same call draws down column 20 from y 10 to 50.
    Canvas vertical;
    DrawArrowLine(vertical.dc(), 10, 50, 20, 0, kGreyLine, false);
    EXPECT_EQ(vertical.Pixel(20, 30), kGreyLine);
    EXPECT_EQ(vertical.Pixel(19, 48), kGreyLine);
}

}  // namespace
