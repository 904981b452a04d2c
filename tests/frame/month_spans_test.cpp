// The month view's items that run over several days: a change of month paints their bars from the
// month cache without reading the store, draws what the store holds for every day they cover, and
// follows a change another program makes while the view is shown. The selected day's pane beside
// the grid is painted from the cache too.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "calendar/calendar_state.h"
#include "calendar/month_view.h"
#include "core/appt_readers.h"
#include "core/cmd_line.h"
#include "core/month_cache.h"
#include "core/view_id.h"
#include "platform/gdi.h"
#include "platform/testing_pim.h"
#include "program_fixture.h"
#include "ui/draw_prims.h"

namespace {

namespace pt = platform::testing;

class MonthSpans : public frametest::ProgramTest {
protected:
    static MonthGridGeometry Geometry() {
        const HDC dc = GetDC(g_Frame.mainWnd);
        const MonthGridGeometry g = MonthGeometry(dc, MonthGridRect, g_SelectedDate.wYear, g_SelectedDate.wMonth);
        ReleaseDC(g_Frame.mainWnd, dc);
        return g;
    }
    // The screen rectangle of the grid cell that shows the day (not a folded one).
    static RECT CellOf(int month, int day) {
        const MonthGridGeometry g = Geometry();
        RECT cell{};
        ForEachMonthCell(g, [&](const MonthCellPlace& c) {
            if (c.month != month || c.day != day || c.folded) return;
            POINT origin{c.x, c.y};
            ClientToScreen(g_Frame.mainWnd, &origin);
            cell = RECT{origin.x, origin.y, origin.x + g.cellWidth, origin.y + g.rowHeight};
        });
        EXPECT_FALSE(IsRectEmpty(&cell)) << "no cell for " << month << "/" << day;
        return cell;
    }
    static bool Shows(const RECT& r, COLORREF colour) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (pt::ReadScreenPixel(x, y) == colour) return true;
        return false;
    }
    // The screen's pixels in a rectangle of the main window's client area.
    static std::vector<COLORREF> Pixels(RECT r) {
        MapWindowPoints(g_Frame.mainWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
        std::vector<COLORREF> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.push_back(pt::ReadScreenPixel(x, y));
        return out;
    }
    static std::vector<COLORREF> GridPixels() { return Pixels(MonthGridRect); }
    // The grid drawn afresh.
    static void RepaintGrid() {
        MonthGridCache.drawn = 0;
        InvalidateRect(g_Frame.mainWnd, nullptr, TRUE);
        UpdateWindow(g_Frame.mainWnd);
        pt::PumpUntilIdle();
    }
    static std::string Hex(LONG oid) {
        char text[16];
        std::snprintf(text, sizeof text, "%lX", static_cast<unsigned long>(oid));
        return text;
    }
};

// January 2027 from December: every kind of item that runs over several days, the ten days off
// carried over from December into January's first (greyed) cells.
TEST_F(MonthSpans, AMonthChangePaintsTheSpansFromTheCacheAsTheStoreHoldsThem) {
    FreezeTestDay();
    {
        Store store;
        store.Appt(u"Year end trip", DateRec(2026, 12, 30, 20, 0), 50 * 60);
        store.Appt(u"Ski trip", DateRec(2027, 1, 29, 18, 0), 72 * 60);
        store.Appt(u"Night shift", DateRec(2027, 1, 5, 22, 0), 9 * 60, 4);
        const LONG review = store.Appt(u"Late review", DateRec(2027, 1, 6, 17, 0), 60, 4);
        const auto allDay = [](const char16_t* subject, const DateRec& start, LONG days) {
            auto appt = Store::Create<IAppointment>(olAppointmentItem, IID_IAppointment);
            appt->put_Subject(subject);
            appt->put_Start(Store::Ole(start));
            appt->put_Duration(days * 24 * 60);
            appt->put_AllDayEvent(VARIANT_TRUE);
            appt->put_ReminderSet(VARIANT_FALSE);
            EXPECT_EQ(appt->Save(), S_OK);
        };
        allDay(u"Days off", DateRec(2026, 12, 21), 10);
        allDay(u"Conference", DateRec(2027, 1, 12), 3);
        // One review moved to 23:00, running three hours past midnight.
        PoomPtr<IAppointment> series = GetPoomItem<IAppointment>(GetPoomApp(), review, IID_IAppointment);
        ASSERT_TRUE(series);
        PoomPtr<IRecurrencePattern> pattern;
        ASSERT_EQ(series->GetRecurrencePattern(pattern.Out()), S_OK);
        PoomPtr<IAppointment> moved;
        ASSERT_EQ(pattern->GetOccurrence(Store::Ole(DateRec(2027, 1, 20)), moved.Out()), S_OK);
        moved->put_Start(Store::Ole(DateRec(2027, 1, 20, 23, 0)));
        moved->put_Duration(180);
        ASSERT_EQ(moved->Save(), S_OK);
    }
    WriteSetting(u"STARTON30", kStartMonth);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(ViewId, kViewMonth);

    // The user taps 2 January, an empty day at the end of December's grid.
    const RECT jan2 = CellOf(1, 2);
    const long before = pt::PimItemLoads();
    pt::Tap(jan2.left + 4, (jan2.top + jan2.bottom) / 2);
    pt::PumpUntilIdle();
    ASSERT_EQ(g_SelectedDate.wMonth, 1);
    EXPECT_EQ(pt::PimItemLoads() - before, 0) << "the month's bars were read item by item from the store";

    // What the cache painted, beside the same grid painted from the occurrences read from the store.
    const std::vector<COLORREF> fromCache = GridPixels();
    for (const std::shared_ptr<SpanArray>& spans : g_ApptCache.spanLists)
        for (TimeSpan& span : *spans) span.appt.reset();
    const long storeReadsBefore = pt::PimItemLoads();
    RepaintGrid();
    EXPECT_GT(pt::PimItemLoads() - storeReadsBefore, 0) << "the comparison did not read the store";
    EXPECT_TRUE(GridPixels() == fromCache) << "a day cell draws other than what the store holds";

    // And the spans were drawn at all: without them the grid differs.
    g_ApptCache.curSpans->RemoveAll();
    RepaintGrid();
    EXPECT_FALSE(GridPixels() == fromCache);
}

// Another program makes a trip's bar out of office and a day longer: the running month view shows the
// new colour on the days the trip went on over, and its new last day.
TEST_F(MonthSpans, AnItemChangedByAnotherProgramRepaintsWithItsNewRecord) {
    FreezeTestDay();
    LONG trip = -1;
    {
        Store store;
        trip = store.Appt(u"Trip", DateRec(2026, 12, 14, 18, 0), 40 * 60);
    }
    WriteSetting(u"STARTON30", kStartMonth);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(ViewId, kViewMonth);
    const COLORREF busy = GetViewColor(kBusyStatusBusy);
    const COLORREF away = GetViewColor(3);
    ASSERT_NE(busy, away);
    EXPECT_TRUE(Shows(CellOf(12, 15), busy));
    EXPECT_FALSE(Shows(CellOf(12, 15), away));
    EXPECT_FALSE(Shows(CellOf(12, 17), busy));

    Devicectl({"pim", "set", Hex(trip), "--busy", "3", "--duration", std::to_string(60 * 60)});
    const bool seen = pt::PumpUntil(
        [&] {
            for (const TimeSpan& span : *g_ApptCache.curSpans)
                if (span.oid == trip && span.appt && span.appt->busyStatus == 3) return true;
            return false;
        },
        std::chrono::seconds(10));
    ASSERT_TRUE(seen) << "the change did not reach the month cache";
    pt::PumpUntilIdle();
    for (const int day : {15, 16, 17}) {
        SCOPED_TRACE(day);
        EXPECT_TRUE(Shows(CellOf(12, day), away));
        EXPECT_FALSE(Shows(CellOf(12, day), busy));
    }

    // A fair of two days added meanwhile goes into the cached month with its record: its second day
    // shows its bar, and painting the grid again reads nothing from the store.
    const LONG fair = static_cast<LONG>(std::stoul(
        Devicectl({"pim", "add", "appointment", "--subject", "Fair", "--start", "2026-12-22 09:00", "--duration",
                   std::to_string(32 * 60), "--busy", "3"}),
        nullptr, 16));
    ASSERT_TRUE(pt::PumpUntil(
        [&] {
            for (const TimeSpan& span : *g_ApptCache.curSpans)
                if (span.oid == fair) return true;
            return false;
        },
        std::chrono::seconds(10)))
        << "the new item did not reach the month cache";
    pt::PumpUntilIdle();
    EXPECT_TRUE(Shows(CellOf(12, 23), away));
    const long before = pt::PimItemLoads();
    RepaintGrid();
    EXPECT_EQ(pt::PimItemLoads() - before, 0);
    EXPECT_TRUE(Shows(CellOf(12, 23), away));
}

// The day preview beside the grid lists the selected day's items, a trip carried over from the day
// before among them, with their reminder, series, private and notes icons: painting it reads nothing
// from the store, and draws what the items read whole from the store give.
TEST_F(MonthSpans, TheSelectedDaysPaneIsPaintedFromTheCacheAsTheStoreHoldsIt) {
    FreezeTestDay();
    {
        Store store;
        store.Appt(u"Trip", DateRec(2026, 12, 14, 18, 0), 40 * 60);
        store.Appt(u"Standup", DateRec(2026, 12, 15, 8, 30), 15, 4);
        PoomPtr<IAppointment> dentist = GetPoomItem<IAppointment>(
            GetPoomApp(), store.Appt(u"Dentist", DateRec(2026, 12, 15, 9, 0), 60), IID_IAppointment);
        ASSERT_TRUE(dentist);
        dentist->put_Location(u"Main Street");
        dentist->put_Body(u"  Bring the forms  ");
        dentist->put_ReminderSet(VARIANT_TRUE);
        dentist->put_Sensitivity(olPrivate);
        ASSERT_EQ(dentist->Save(), S_OK);
    }
    WriteSetting(u"STARTON30", kStartMonth);
    WriteSetting(u"SPLITMONTH", 1);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(ViewId, kViewMonth);
    ASSERT_NE(g_Settings.splitMonth, 0);

    // The user taps 15 December; its pane is painted afresh with the grid.
    const RECT dec15 = CellOf(12, 15);
    pt::Tap(dec15.left + 4, (dec15.top + dec15.bottom) / 2);
    pt::PumpUntilIdle();
    ASSERT_EQ(g_SelectedDate.wDay, 15);
    ASSERT_FALSE(IsRectEmpty(&SelDayPaneRect));
    pt::DrawRecord record;
    const long before = pt::PimItemLoads();
    RepaintGrid();
    EXPECT_EQ(pt::PimItemLoads() - before, 0) << "the day's pane read its items from the store";
    for (const char16_t* subject : {u"Trip", u"Standup", u"Dentist"})
        EXPECT_FALSE(record.ScreenTextsContaining(subject).empty()) << "the pane does not list an item";
    const std::vector<COLORREF> fromCache = Pixels(SelDayPaneRect);

    // The same pane painted from the items read whole from the store.
    for (ApptRecord& appt : *g_ApptCache.curAppts) ASSERT_EQ(LoadApptOccurFromPOOM(appt.oid, appt, appt.start), 1);
    for (TimeSpan& span : *g_ApptCache.curSpans) span.appt.reset();
    RepaintGrid();
    EXPECT_TRUE(Pixels(SelDayPaneRect) == fromCache) << "the pane draws other than what the store holds";
}

}  // namespace
