// The month view after the selected date left the month by any road (a tap or double tap in the
// week views, the today key there, the wheel's Today, the Day view's tool bar, a row of the Dates
// list, a saved view, an appointment handed over by a second start): its title, the day numbers its
// grid draws and the date a tap on a labelled cell selects all belong to one month. A double tap on a neighbour month's day opens the day under the pen.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calendar/month_view.h"
#include "calendar/sched_bar.h"
#include "core/main_messages.h"
#include "core/view_id.h"
#include "extras/saved_views.h"
#include "extras/spinner.h"
#include "extras/spinner_items.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_draw.h"
#include "platform/text.h"
#include "program_fixture.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"

namespace {

namespace pt = platform::testing;

using frametest::kScreens;
using frametest::Middle;
using frametest::Name;
using frametest::Screen;

bool IsNumber(const std::u16string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

int MonthLength(int year, int month) { return DaysInMonth(DateRec(year, month, 1)); }

// The day numbers a five-row grid of the month shows, in reading order (Sunday first): the days of
// the neighbour months in the first and last row. A fifth-row cell that also holds the day a week
// later carries dots instead of numbers in the split month.
std::vector<std::u16string> GridNumbers(int year, int month) {
    const int first = DateRec(year, month, 1).wDayOfWeek;
    const int length = MonthLength(year, month);
    const int before = MonthLength(month == 1 ? year - 1 : year, month == 1 ? 12 : month - 1);
    std::vector<std::u16string> numbers;
    for (int cell = 0; cell < 35; ++cell) {
        const int day = cell - first + 1;
        if (day < 1) numbers.push_back(platform::FormatW(u"%d", before + day));
        else if (day > length) numbers.push_back(platform::FormatW(u"%d", day - length));
        else if (cell < 28 || day + 7 > length) numbers.push_back(platform::FormatW(u"%d", day));
    }
    return numbers;
}

const char16_t* const kMonthNames[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                       u"July",    u"August",   u"September", u"October", u"November", u"December"};

class MonthFollow : public frametest::ProgramTest {
protected:
    // Tuesday 29 December 2026, 9:00: the week views' rolling week runs into January.
    MonthFollow() {
        SYSTEMTIME now{};
        now.wYear = 2026;
        now.wMonth = 12;
        now.wDay = 29;
        now.wDayOfWeek = 2;
        now.wHour = 9;
        pt::FreezeClock(now);
    }
    ~MonthFollow() override {
        CloseProgram();
        pt::ThawClock();
        g_SavedViews = SavedViewList();
    }

    // Two appointments early in January, as other programs put them in.
    void Import() {
        const auto file = device_.Root() / "january.ics";
        std::ofstream out(file);
        out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
               "BEGIN:VEVENT\r\nUID:review@follow\r\nSUMMARY:Budget review\r\n"
               "DTSTART:20270104T140000\r\nDTEND:20270104T150000\r\nEND:VEVENT\r\n"
               "END:VCALENDAR\r\n";
        out.close();
        Devicectl({"pim", "import", file.string()});
        const std::string added = Devicectl({"pim", "add", "appointment", "--subject", "Kick-off", "--start",
                                             "2027-01-02 10:00", "--duration", "60"});
        kickOff_ = static_cast<LONG>(std::stoul(added, nullptr, 16));
    }

    LONG kickOff_ = -1;

    void OpenOn(const Screen& screen) {
        UseScreen(screen.width, screen.height);
        WriteSetting(u"STARTON30", kStartMonth);
        WriteSetting(u"DAYTOOLBAR", 1);
        ASSERT_NE(Open(), nullptr);
        ASSERT_EQ(ViewId, kViewMonth);
    }

    static RECT GridOnScreen() {
        RECT grid = MonthGridRect;
        MapWindowPoints(g_Frame.mainWnd, nullptr, reinterpret_cast<POINT*>(&grid), 2);
        return grid;
    }
    // The day numbers on the month grid, in reading order, each cell once.
    static std::vector<pt::DrawnText> GridTexts(const pt::DrawRecord& record) {
        std::vector<pt::DrawnText> out;
        for (const auto& t : record.ScreenTextsIn(GridOnScreen())) {
            if (!IsNumber(t.text)) continue;
            const bool again = std::any_of(out.begin(), out.end(), [&](const pt::DrawnText& seen) {
                return seen.text == t.text && EqualRect(&seen.rect, &t.rect);
            });
            if (!again) out.push_back(t);
        }
        return out;
    }

    static void Tap(POINT at) {
        pt::Tap(at.x, at.y);
        pt::PumpUntilIdle();
    }
    static void DoubleTap(POINT at) {
        pt::DoubleTap(at.x, at.y);
        pt::PumpUntilIdle();
    }
    static void Key(UINT key) {
        pt::Key(key);
        pt::PumpUntilIdle();
    }

    // The month view shows the month of (year, month) whole: title, grid, and a tap on the cell
    // labelled 15 selects the 15th of that month.
    void ExpectMonthShown(const pt::DrawRecord& record, int year, int month) {
        ASSERT_EQ(ViewId, kViewMonth);
        EXPECT_EQ(pt::NavBarTitle(), std::u16string(kMonthNames[month - 1]) + u" " + platform::FormatW(u"%d", year));
        std::vector<std::u16string> numbers;
        std::optional<RECT> cell15;
        for (const auto& t : GridTexts(record)) {
            numbers.push_back(t.text);
            if (t.text == u"15") cell15 = t.rect;
        }
        EXPECT_EQ(numbers, GridNumbers(year, month)) << Dump(record);
        ASSERT_TRUE(cell15) << Dump(record);
        Tap(Middle(*cell15));
        EXPECT_TRUE(DateSameDay(g_SelectedDate, DateRec(year, month, 15)))
            << g_SelectedDate.wYear << "-" << g_SelectedDate.wMonth << "-" << g_SelectedDate.wDay;
        EXPECT_EQ(pt::NavBarTitle(), std::u16string(kMonthNames[month - 1]) + u" " + platform::FormatW(u"%d", year));
    }

    // The middle of the text drawn in the view, if it is drawn.
    static std::optional<POINT> At(const pt::DrawRecord& record, std::u16string_view text) {
        const auto rect = Drawn(record, text);
        if (!rect) return std::nullopt;
        return Middle(*rect);
    }
};

// Each road leaves the calendar's selected date in another month, then the month view is shown.
struct Road {
    const char* name;
    // Runs the road from the month view of 29 December 2026; false when a text to tap was missing.
    std::function<bool(const pt::DrawRecord&)> run;
    int year, month, day;  // the selected date it leaves
};

TEST_F(MonthFollow, EveryRoadOutOfTheMonthShowsTheNewMonthsGrid) {
    Import();
    const auto tapIn = [](UINT view, std::u16string_view text, bool twice) {
        return [view, text, twice](const pt::DrawRecord& record) {
            SendMessageW(g_Frame.mainWnd, WM_COMMAND, view, 0);
            pt::PumpUntilIdle();
            const auto at = At(record, text);
            if (!at) return false;
            if (twice) {
                DoubleTap(*at);
                if (ViewId != kViewDay) return false;
                SendMessageW(g_Frame.mainWnd, WM_COMMAND, IDM_VIEW_MONTH, 0);
                pt::PumpUntilIdle();
            } else {
                Tap(*at);
                Key('4');
            }
            return true;
        };
    };
    const Road roads[] = {
        {"week view tap", tapIn(IDM_VIEW_WEEK, u"1/2", false), 2027, 1, 2},
        {"week view double tap", tapIn(IDM_VIEW_WEEK, u"1/2", true), 2027, 1, 2},
        {"timeline week tap", tapIn(IDM_VIEW_TIMELINE, u"2", false), 2027, 1, 2},
        {"timeline week double tap", tapIn(IDM_VIEW_TIMELINE, u"2", true), 2027, 1, 2},
        // Into January by the week's keys and its grid drawn, then back to today by its key.
        {"today key in the week view",
         [](const pt::DrawRecord&) {
             Key('5');
             Key(VK_RIGHT);
             Key('4');
             Key('5');
             Key('2');
             Key('4');
             return true;
         },
         2026, 12, 29},
        {"Dates row of January",
         [](const pt::DrawRecord& record) {
             SendMessageW(g_Frame.mainWnd, WM_COMMAND, IDM_VIEW_DATES, 0);
             pt::PumpUntilIdle();
             const auto at = At(record, u"Budget review");
             if (!at) return false;
             DoubleTap(*at);
             if (ViewId != kViewApptPreview) return false;
             Key(VK_ESCAPE);
             SendMessageW(g_Frame.mainWnd, WM_COMMAND, IDM_VIEW_MONTH, 0);
             pt::PumpUntilIdle();
             return true;
         },
         2027, 1, 4},
        // Into January by the month's keys, then the wheel's Today.
        {"wheel's Today",
         [](const pt::DrawRecord&) {
             Key(VK_DOWN);
             RECT bar{};
             GetWindowRect(pt::ShownSoftKeyBar(), &bar);
             Tap(POINT{bar.left + 10, (bar.top + bar.bottom) / 2});
             if (ViewId != kViewSpinner) return false;
             LONG position = -1;
             for (int i = 0; i < g_Spinner.entries.Size(); ++i)
                 if (g_Spinner.entries[i].kind == kSpinView && g_Spinner.entries[i].name == u"Today")
                     position = g_Spinner.entries[i].position;
             if (position < 0) return false;
             RECT slot = SpinnerSlotRect(GetSpinnerGeometry(), static_cast<int>(position), false);
             MapWindowPoints(g_Frame.mainWnd, nullptr, reinterpret_cast<POINT*>(&slot), 2);
             DoubleTap(Middle(slot));
             SendMessageW(g_Frame.mainWnd, WM_COMMAND, IDM_VIEW_MONTH, 0);
             pt::PumpUntilIdle();
             return true;
         },
         2026, 12, 29},
        {"Day view's next week button",
         [](const pt::DrawRecord&) {
             Key(VK_RETURN);
             const HWND bar = g_ViewWnds.weekdayBar;
             if (ViewId != kViewDay || !bar || !IsWindowVisible(bar)) return false;
             const LRESULT index = SendMessageW(bar, TB_COMMANDTOINDEX, kCmdNextWeek, 0);
             RECT button{};
             if (index < 0 || !SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index),
                                            reinterpret_cast<LPARAM>(&button)))
                 return false;
             MapWindowPoints(bar, nullptr, reinterpret_cast<POINT*>(&button), 2);
             Tap(Middle(button));
             SendMessageW(g_Frame.mainWnd, WM_COMMAND, IDM_VIEW_MONTH, 0);
             pt::PumpUntilIdle();
             return true;
         },
         2027, 1, 5},
        // A week view kept with its dates, on 2 January, taken in "Select Saved View".
        {"saved week view",
         [](const pt::DrawRecord&) {
             SavedView view;
             view.name = u"New year week";
             view.viewCode = kViewWeek;
             view.datesSaved = 1;
             view.shownDate = {2027, 1, 2};
             view.weekDate = DateRec(2027, 1, 2);
             InsertSavedView(view);
             SaveSavedViews();
             pt::ActInsideDialog([](HWND dialog) {
                 const HWND list = GetDlgItem(dialog, IDC_SAVED_VIEWS_LIST);
                 for (int row = 0; row < g_SavedViews.views.Size(); ++row) {
                     if (g_SavedViews.views[row].name != u"New year week") continue;
                     LVITEMW state{};
                     state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
                     state.state = LVIS_SELECTED | LVIS_FOCUSED;
                     SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
                 }
                 SendMessageW(dialog, WM_COMMAND, IDM_DLG_DONE, 0);
             });
             SendMessageW(g_Frame.mainWnd, WM_COMMAND, IDM_SAVED_VIEWS, 0);
             pt::PumpUntilIdle();
             if (ViewId != kViewWeek) return false;
             Key('4');
             g_SavedViews = SavedViewList();
             return true;
         },
         2027, 1, 2},
        // A second start with the appointment switch hands its item over to the running program.
        {"appointment handed over by a second start",
         [this](const pt::DrawRecord&) {
             SendMessageW(g_Frame.mainWnd, kMsgCmdApptOid, 0, kickOff_);
             pt::PumpUntilIdle();
             if (ViewId != kViewApptPreview) return false;
             SendMessageW(g_Frame.mainWnd, WM_COMMAND, IDM_VIEW_MONTH, 0);
             pt::PumpUntilIdle();
             return true;
         },
         2027, 1, 2},
    };
    for (const Screen& screen : kScreens) {
        for (const Road& road : roads) {
            SCOPED_TRACE(Name(screen) + " " + road.name);
            pt::DrawRecord record;
            OpenOn(screen);
            ASSERT_TRUE(road.run(record)) << Dump(record);
            EXPECT_TRUE(DateSameDay(g_SelectedDate, DateRec(road.year, road.month, road.day)))
                << g_SelectedDate.wYear << "-" << g_SelectedDate.wMonth << "-" << g_SelectedDate.wDay;
            ExpectMonthShown(record, road.year, road.month);
            CloseProgram();
        }
    }
}

// A double tap on a greyed day of the month grid opened another day: its first press moved the grid
// to that day's month, and the second was read in the new grid.
TEST_F(MonthFollow, DoubleTapOnANeighbourMonthsDayOpensThatDay) {
    Import();
    struct Case {
        const char* name;
        std::u16string label;
        bool lowest;  // the lowest such number in the grid, else the highest
        int year, month, day;
        std::u16string item;  // an item of that day, drawn in its Day view ("" none)
    };
    const Case cases[] = {
        {"next month", u"2", true, 2027, 1, 2, u"Kick-off"},
        {"previous month", u"29", false, 2026, 11, 29, u""},
    };
    for (const Screen& screen : kScreens) {
        for (const Case& c : cases) {
            SCOPED_TRACE(Name(screen) + " " + c.name);
            pt::DrawRecord record;
            OpenOn(screen);
            std::optional<RECT> cell;
            for (const auto& t : GridTexts(record))
                if (t.text == c.label && (!cell || (c.lowest ? t.rect.top > cell->top : t.rect.top < cell->top)))
                    cell = t.rect;
            ASSERT_TRUE(cell) << Dump(record);
            DoubleTap(Middle(*cell));
            EXPECT_EQ(ViewId, kViewDay);
            EXPECT_TRUE(DateSameDay(g_SelectedDate, DateRec(c.year, c.month, c.day)))
                << g_SelectedDate.wYear << "-" << g_SelectedDate.wMonth << "-" << g_SelectedDate.wDay;
            if (!c.item.empty()) {
                EXPECT_TRUE(Drawn(record, c.item)) << Dump(record);
            }
            SendMessageW(g_Frame.mainWnd, WM_COMMAND, IDM_VIEW_MONTH, 0);
            pt::PumpUntilIdle();
            ExpectMonthShown(record, c.year, c.month);
            CloseProgram();
        }
    }
}

}  // namespace
