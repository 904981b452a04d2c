// What the views draw keeps its room: texts on one line stay apart by the gap of the screen class
// (a time and the location or subject after it, a weekday and its date, the weather badge and the
// date), and a list's icons stay inside their rows. Over items another program put into the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/sched_list.h"
#include "core/view_id.h"
#include "platform/commctrl.h"
#include "platform/testing_draw.h"
#include "platform/testing_net.h"
#include "platform/testing_user.h"
#include "platform/wininet.h"
#include "program_fixture.h"
#include "resources/resource.h"

namespace {

namespace pt = platform::testing;
using frametest::kScreens;
using frametest::Name;
using frametest::Screen;

// The least room between two texts on one line: 3 pixels on QVGA, twice that on VGA.
int Gap(const Screen& s) { return s.width >= 480 ? 6 : 3; }

bool OneLine(const RECT& a, const RECT& b) { return a.top < b.bottom && b.top < a.bottom; }

// The room between two texts side by side (negative when they overlap).
int Room(const RECT& a, const RECT& b) {
    return static_cast<int>(std::max(b.left - a.right, a.left - b.right));
}

class TextRoom : public frametest::ProgramTest {
protected:
    void ImportDayRows() {
        EXPECT_EQ(Devicectl({"pim", "import", std::string(QV_FIXTURES_DIR) + "/layout/day_rows.ics"}),
                  "imported 4 items\n");
    }

    // Every pair of texts on one line in the view closer than the gap, one line each.
    static std::string Crowded(const std::vector<pt::DrawnText>& texts, int gap) {
        std::string out;
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const RECT& a = texts[i].rect;
                const RECT& b = texts[j].rect;
                if (!OneLine(a, b) || Room(a, b) >= gap) continue;
                out += "[" + platform::ToUtf8(texts[i].text) + "] and [" + platform::ToUtf8(texts[j].text) + "] " +
                       std::to_string(Room(a, b)) + " apart\n";
            }
        return out;
    }
};

// At 480x640 the times ran into the locations ("11:30a-12:30pMumble channel") and the week's
// weekdays into their dates ("Wednesday12/16"): the painters placed them by fixed pixels made for
// the QVGA fonts.
TEST_F(TextRoom, TextsOnOneLineKeepTheGapOfTheScreenClass) {
    FreezeTestDay();
    ImportDayRows();
    struct ViewCase {
        const char* name;
        int day;            // of December, selected in the month view first
        UINT command;       // then the view's command
        bool enter;         // and Enter there
        LONG agendaFmt;     // the Dates list's format (-1: the default)
        int view;
    };
    const ViewCase views[] = {
        {"Day", 16, IDM_VIEW_MONTH, true, -1, kViewDay},
        {"Dates, two lines", 14, IDM_VIEW_DATES, false, kAgendaTwoLines, kViewDates},
        {"Dates, one line", 14, IDM_VIEW_DATES, false, kAgendaOneLine, kViewDates},
        {"Dates, drawn agenda", 14, IDM_VIEW_DATES, false, kAgendaDrawn, kViewDates},
        {"week", 14, IDM_VIEW_WEEK, false, -1, kViewWeek},
        {"month with its day pane", 16, IDM_VIEW_MONTH, false, -1, kViewMonth},
        {"timeline week with its day pane", 16, IDM_VIEW_TIMELINE, false, -1, kViewTimelineWeek},
    };
    for (const Screen& screen : kScreens) {
        UseScreen(screen.width, screen.height);
        WriteSetting(u"STARTON30", kStartMonth);
        ASSERT_NE(Open(), nullptr);
        const LONG defaultFmt = g_Settings.agendaFmt;
        pt::DrawRecord record;
        for (const ViewCase& v : views) {
            SCOPED_TRACE(Name(screen) + " " + v.name);
            g_Settings.agendaFmt = v.agendaFmt >= 0 ? v.agendaFmt : defaultFmt;
            Command(IDM_VIEW_MONTH);
            GoToDate(12, v.day);
            record.Clear();
            Command(v.command);
            if (v.enter) {
                pt::Key(VK_RETURN);
                pt::PumpUntilIdle();
            }
            ASSERT_EQ(ViewId, v.view);
            const auto texts = ViewTexts(record);
            ASSERT_FALSE(record.ScreenTextsContaining(u"Weekly sync").empty()) << Dump(texts);
            EXPECT_EQ(Crowded(texts, Gap(screen)), "") << Dump(texts);
        }
        CloseProgram();
    }
}

// "No Wx", the weather badge without a report, was written over today's date in the day headers.
TEST_F(TextRoom, TheWeatherBadgeKeepsClearOfTheDayHeadersTexts) {
    FreezeTestDay();
    // The report is never had: its server cannot be reached.
    pt::RouteHost(device_, "tgftp.nws.noaa.gov", INTERNET_DEFAULT_FTP_PORT, pt::ClosedLocalPort());
    struct Case {
        const char* name;
        int day;  // of December, selected first; today is the 10th
        UINT command;
        bool wholeWidth;  // a lower box of the week may have no room for the badge: it is left out
    };
    const Case cases[] = {
        {"month's day pane", 10, IDM_VIEW_MONTH, true},
        {"week, today first", 10, IDM_VIEW_WEEK, true},
        {"week, today in a lower box", 9, IDM_VIEW_WEEK, false},
    };
    for (const Screen& screen : kScreens) {
        UseScreen(screen.width, screen.height);
        WriteSetting(u"STARTON30", kStartMonth);
        WriteSetting(u"WEATHER", 1);
        ASSERT_NE(Open(), nullptr);
        pt::DrawRecord record;
        for (const Case& c : cases) {
            SCOPED_TRACE(Name(screen) + " " + c.name);
            Command(IDM_VIEW_MONTH);
            GoToDate(12, c.day);
            record.Clear();
            Command(c.command);
            const auto texts = ViewTexts(record);
            EXPECT_TRUE(!c.wholeWidth || Drawn(record, u"No Wx")) << Dump(texts);
            EXPECT_EQ(Crowded(texts, Gap(screen)), "") << Dump(texts);
        }
        CloseProgram();
    }
}

// At 240x320 the notes list's icons were taller than its rows, cut at their edges so that they seemed
// to run over the rows around them and the title bar: the rows kept the height measured before the
// list had its pictures.
TEST_F(TextRoom, NotesIconsLieWithinTheirRows) {
    device_.WriteFile(u"\\My Documents\\Shopping.txt", "Milk\r\n");
    device_.WriteFile(u"\\My Documents\\Ideas.txt", "Garden\r\n");
    CreateDirectoryW(u"\\My Documents\\Trips", nullptr);
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(Name(screen));
        UseScreen(screen.width, screen.height);
        WriteSetting(u"STARTON30", kStartMonth);
        ASSERT_NE(Open(), nullptr);
        pt::DrawRecord record;
        Command(IDM_VIEW_NOTES);
        ASSERT_EQ(ViewId, kViewNotes);
        const HWND list = g_ViewWnds.notesList;
        const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        ASSERT_EQ(rows, 4) << "Up, the folder and the two notes";
        std::vector<RECT> rowRects;
        for (int row = 0; row < rows; ++row) {
            RECT r{};
            r.left = LVIR_BOUNDS;
            ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)));
            MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
            rowRects.push_back(r);
        }
        RECT listRect{};
        GetWindowRect(list, &listRect);
        int iconWidth = 0, iconHeight = 0;
        ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0)),
                              &iconWidth, &iconHeight);
        int icons = 0;
        for (const pt::DrawnPicture& p : record.ScreenPictures()) {
            RECT common{};
            if (!IntersectRect(&common, &p.rect, &listRect)) continue;
            ++icons;
            EXPECT_EQ(p.rect.bottom - p.rect.top, iconHeight) << "the icon is not cut at its row's edges";
            const bool inARow = std::any_of(rowRects.begin(), rowRects.end(), [&](const RECT& r) {
                return p.rect.left >= r.left && p.rect.right <= r.right && p.rect.top >= r.top && p.rect.bottom <= r.bottom;
            });
            EXPECT_TRUE(inARow) << "picture " << p.index << " at " << p.rect.left << "," << p.rect.top << "-"
                                << p.rect.right << "," << p.rect.bottom << "; rows are "
                                << rowRects[0].bottom - rowRects[0].top << " high from " << rowRects[0].top;
        }
        EXPECT_EQ(icons, rows) << "one icon a row";
        CloseProgram();
    }
}

}  // namespace
