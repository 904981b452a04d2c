// The month view's day pane, stepped through day by day over two months, shows each day what the
// store lists for it: every row's subject, time, category colour and recurrence mark. The months hold
// series whose occurrences were changed one by one by another program (renamed to a subject of the
// same length, moved, given other categories, deleted) beside single appointments; the occurrences of
// a series share one copy of its texts in the month's records, and the next month's share the last
// month's, which must never show one occurrence's subject or categories on another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar_nav.h"
#include "calendar/calendar_state.h"
#include "calendar/month_view.h"
#include "core/date_rec.h"
#include "core/month_cache.h"
#include "core/view_id.h"
#include "platform/testing_draw.h"
#include "platform/text.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/paint_again.h"
#include "tests/support/shows_subject.h"
#include "tests/support/listed_fields.h"
#include "ui/item_paint.h"
#include "ui/theme_colors.h"

namespace month_series_rows {

namespace pt = platform::testing;

// December 2026 and January 2027. "Daily standup" every morning: renamed to "Daily sitdown" (as long)
// on 8 and 26 December (the first of its occurrences January's window reads) and 12 January, moved
// to the afternoon on 15 December, given other categories on 5 January, deleted on 22 December and
// 7 January. "Weekly review" on Thursdays in another category, renamed to "Monthly recap" (as long)
// once. Single appointments with and without a category.
constexpr const char* kCalendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
    "BEGIN:VEVENT\r\nUID:standup@other\r\nSUMMARY:Daily standup\r\nCATEGORIES:Work\r\n"
    "DTSTART:20261201T090000\r\nDTEND:20261201T091500\r\nRRULE:FREQ=DAILY;COUNT=50\r\n"
    "EXDATE:20261222T090000,20270107T090000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:standup@other\r\nRECURRENCE-ID:20261208T090000\r\nSUMMARY:Daily sitdown\r\n"
    "DTSTART:20261208T090000\r\nDTEND:20261208T091500\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:standup@other\r\nRECURRENCE-ID:20261215T090000\r\nSUMMARY:Daily standup\r\n"
    "DTSTART:20261215T143000\r\nDTEND:20261215T144500\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:standup@other\r\nRECURRENCE-ID:20261226T090000\r\nSUMMARY:Daily sitdown\r\n"
    "DTSTART:20261226T090000\r\nDTEND:20261226T091500\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:standup@other\r\nRECURRENCE-ID:20270105T090000\r\nSUMMARY:Daily standup\r\n"
    "CATEGORIES:Home\r\nDTSTART:20270105T090000\r\nDTEND:20270105T091500\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:standup@other\r\nRECURRENCE-ID:20270112T090000\r\nSUMMARY:Daily sitdown\r\n"
    "DTSTART:20270112T090000\r\nDTEND:20270112T091500\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:review@other\r\nSUMMARY:Weekly review\r\nCATEGORIES:Home\r\n"
    "DTSTART:20261203T150000\r\nDTEND:20261203T160000\r\nRRULE:FREQ=WEEKLY;COUNT=10\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:review@other\r\nRECURRENCE-ID:20261217T150000\r\nSUMMARY:Monthly recap\r\n"
    "DTSTART:20261217T150000\r\nDTEND:20261217T160000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:dentist@other\r\nSUMMARY:Dentist\r\nDTSTART:20261217T110000\r\n"
    "DTEND:20261217T113000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:lunch@other\r\nSUMMARY:Lunch with Ada\r\nCATEGORIES:Work\r\n"
    "DTSTART:20270114T123000\r\nDTEND:20270114T133000\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

constexpr COLORREF kWork = RGB(170, 0, 0), kHome = RGB(0, 0, 170);

// "9:15a", as the views write a time of day, and its short form on the hour ("2p").
std::vector<std::u16string> ClockTexts(int hour, int minute) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d%c", hour % 12 == 0 ? 12 : hour % 12, minute, hour < 12 ? 'a' : 'p');
    std::vector<std::u16string> out{platform::FromUtf8(text)};
    if (minute == 0) {
        std::snprintf(text, sizeof text, "%d%c", hour % 12 == 0 ? 12 : hour % 12, hour < 12 ? 'a' : 'p');
        out.push_back(platform::FromUtf8(text));
    }
    return out;
}

bool LooksLikeTime(const std::u16string& text) {
    return !text.empty() && text[0] >= u'0' && text[0] <= u'9' && (text.back() == u'a' || text.back() == u'p');
}

std::string Iso(int y, int m, int d) {
    char text[32];  // room for any int the format may see
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

// One line of `devicectl pim list appointments`.
struct Listed {
    std::string oid, when;  // "YYYY-MM-DD HH:MM"
    std::u16string subject;
    std::string categories;
};

// What a row of the pane shows, written the same way for the store's line and the drawn row.
std::string RowText(const std::string& time, const std::u16string& subject, COLORREF colour, bool recurring) {
    char rgb[16];
    std::snprintf(rgb, sizeof rgb, "%06lx", static_cast<unsigned long>(colour));
    return time + " " + platform::ToUtf8(subject) + " colour " + rgb + (recurring ? " recurring" : " once");
}

class MonthSeriesRows : public frametest::ProgramTest {
protected:
    MonthSeriesRows() { FreezeTestDay(); }

    std::vector<Listed> ListedFrom(const std::string& from, const std::string& to) {
        std::vector<Listed> lines;
        for (const std::vector<std::string>& f :
             testsupport::ListedFields(Devicectl({"pim", "list", "appointments", "--from", from, "--to", to})))
            lines.push_back({f[0], f[1], platform::FromUtf8(f[3]), f.size() > 4 ? f[4] : std::string()});
        return lines;
    }

    // The rows the pane shows for the selected day, drawn anew, in the order drawn.
    std::vector<std::string> PaneRows() {
        pt::DrawRecord record;
        DropMonthGridCache();
        testsupport::InvalidateWithChildren(g_Frame.mainWnd);
        pt::PumpUntilIdle();
        RECT pane = SelDayPaneRect;
        MapWindowPoints(g_Frame.mainWnd, nullptr, reinterpret_cast<POINT*>(&pane), 2);
        const std::vector<pt::DrawnText> texts = record.ScreenTextsIn(pane);
        const std::vector<pt::DrawnPicture> pictures = record.ScreenPicturesIn(pane);
        // The pane's heading (the weekday and the date) is the first line; the rows follow.
        std::vector<std::string> rows;
        if (texts.empty()) return rows;
        for (const pt::DrawnText& t : texts) {
            if (t.rect.top == texts.front().rect.top || LooksLikeTime(t.text)) continue;
            std::string time;
            for (const pt::DrawnText& o : texts)
                if (o.rect.top == t.rect.top && o.rect.right <= t.rect.left && LooksLikeTime(o.text)) time = platform::ToUtf8(o.text);
            const bool recurring = std::any_of(pictures.begin(), pictures.end(), [&](const pt::DrawnPicture& p) {
                // A row's icons stand from its text's top; taller than the text, they reach into the next row.
                return p.index == kIconRecurring && p.rect.left >= t.rect.right && p.rect.top >= t.rect.top &&
                       p.rect.top < t.rect.bottom;
            });
            rows.push_back(RowText(time, t.text, t.color, recurring));
        }
        return rows;
    }
};

TEST_F(MonthSeriesRows, EachDaysRowsShowTheirOwnOccurrence) {
    const auto imported = testsupport::RunDevicectl(device_.Root(), {"pim", "import", [&] {
        const std::filesystem::path path = device_.Root() / "changed.ics";
        std::ofstream(path, std::ios::binary) << kCalendar;
        return path.string();
    }()});
    // The store keeps no categories of a changed occurrence's own: the import names them (exit 3).
    ASSERT_EQ(imported.status, 3) << imported.out;
    EXPECT_NE(imported.out.find("its own CATEGORIES left out"), std::string::npos) << imported.out;
    const std::vector<Listed> listed = ListedFrom("2026-12-01", "2027-01-31");
    std::map<std::string, int> occurrences;  // by OID: a series lists it more than once
    for (const Listed& l : listed) ++occurrences[l.oid];
    WriteCategoryColours({{u"Work", kWork}, {u"Home", kHome}});
    WriteSetting(u"STARTON30", kStartMonth);
    UseScreen(480, 640);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(ViewId, kViewMonth);
    const COLORREF plain = ThemeColor(kThemeTextColor);
    SelectDate(DateRec(2026, 12, 1));
    pt::PumpUntilIdle();
    int rowsSeen = 0;
    for (int step = 0; step < 62; ++step) {
        const DateRec day = g_SelectedDate;
        const std::string iso = Iso(day.wYear, day.wMonth, day.wDay);
        SCOPED_TRACE(iso);
        std::vector<std::string> expected;
        for (const Listed& l : listed) {
            if (l.when.substr(0, 10) != iso) continue;
            const int hour = std::stoi(l.when.substr(11, 2)), minute = std::stoi(l.when.substr(14, 2));
            const COLORREF colour = l.categories == "Work" ? kWork : l.categories == "Home" ? kHome : plain;
            expected.push_back(RowText(platform::ToUtf8(ClockTexts(hour, minute).front()), l.subject, colour,
                                       occurrences[l.oid] > 1));
        }
        std::vector<std::string> drawn = PaneRows();
        rowsSeen += static_cast<int>(drawn.size());
        std::sort(expected.begin(), expected.end());
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, expected);
        pt::Key(VK_RIGHT);
        pt::PumpUntilIdle();
    }
    EXPECT_GT(rowsSeen, 50);
}

}  // namespace month_series_rows
