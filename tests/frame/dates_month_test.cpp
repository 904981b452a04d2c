// The Dates view lists today and the days after it whatever date is selected: from a date in another
// month it lists what it lists from today, which is what the store lists for those days, in both of
// its formats; the month view then still shows the selected month with its bars. The store is
// filled by devicectl, the program driven by keys.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar_state.h"
#include "core/app_settings.h"
#include "core/cmd_line.h"
#include "core/view_id.h"
#include "platform/testing_draw.h"
#include "platform/text.h"
#include "program_fixture.h"
#include "resources/resource.h"
#include "tests/support/shows_subject.h"
#include "tests/support/view_picture.h"

namespace {

namespace pt = platform::testing;
using testsupport::ShowsSubject;

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream s(line);
    std::string field;
    while (std::getline(s, field, '\t')) out.push_back(field);
    return out;
}

class DatesFromAnyMonth : public frametest::ProgramTest {
protected:
    DatesFromAnyMonth() { FreezeFixtureDay(); }

    // The subjects of the appointments the store lists from..to, and those of the whole year.
    std::set<std::u16string> Subjects(const std::string& from, const std::string& to) {
        std::set<std::u16string> out;
        std::stringstream lines(Devicectl({"pim", "list", "appointments", "--from", from, "--to", to}));
        for (std::string line; std::getline(lines, line);)
            if (const auto f = Fields(line); f.size() >= 4) out.insert(platform::FromUtf8(f[3]));
        return out;
    }

    // The Dates view from the month view, the selection walked down through every row so that each
    // is drawn: every text drawn, in order of first drawing.
    static std::vector<std::u16string> DatesTexts(pt::DrawRecord& record) {
        record.Clear();
        Command(IDM_VIEW_DATES);
        EXPECT_EQ(ViewId, kViewDates);
        for (int i = 0; i < 40; ++i) pt::Key(VK_DOWN);
        pt::PumpUntilIdle();
        std::vector<std::u16string> texts;
        std::set<std::u16string> seen;
        for (const pt::DrawnText& t : record.TextsDrawn())
            if (seen.insert(t.text).second) texts.push_back(t.text);
        return texts;
    }
};

TEST_F(DatesFromAnyMonth, ListsTodaysDaysFromAnotherMonthInBothFormats) {
    Devicectl({"pim", "import", std::string(QV_FIXTURES_DIR) + "/journey/year.ics"});
    // Today, 25 March 2009, and the seven days after it.
    const std::set<std::u16string> expected = Subjects("2009-03-25", "2009-04-01");
    const std::set<std::u16string> known = Subjects("2009-01-01", "2010-12-31");
    ASSERT_FALSE(expected.empty());
    WriteSetting(u"STARTON30", kStartMonth);
    for (const auto& [width, height] : {std::pair{240, 320}, std::pair{480, 640}}) {
        UseScreen(width, height);
        pt::DrawRecord record;
        ASSERT_NE(Open(), nullptr);
        for (const LONG format : {1L, 2L}) {
            const std::string where = std::to_string(width) + "x" + std::to_string(height) + " format " +
                                      std::to_string(format);
            g_Settings.agendaFmt = format;
            Command(IDM_VIEW_MONTH);
            const std::vector<std::u16string> fromToday = DatesTexts(record);
            // Seven weeks on, in May.
            Command(IDM_VIEW_MONTH);
            for (int i = 0; i < 7; ++i) pt::Key(VK_DOWN);
            pt::PumpUntilIdle();
            ASSERT_EQ(g_SelectedDate.wMonth, 5) << where;
            const testsupport::Picture may = testsupport::ViewPicture();
            const std::vector<std::u16string> fromMay = DatesTexts(record);

            EXPECT_EQ(fromMay, fromToday) << where;
            std::set<std::u16string> drawn;
            for (const std::u16string& text : fromMay) {
                for (const std::u16string& subject : known)
                    if (ShowsSubject(text, subject, 4, true)) drawn.insert(subject);
                EXPECT_NE(text, u"No Items to Display.") << where;
                EXPECT_NE(text, u"No Upcoming Appointments.") << where;
            }
            EXPECT_EQ(drawn, expected) << where;

            // A Dates view left as it opened leaves the month view on May, bars and all. (Walking
            // the drawn agenda's selection onto an item selects that item's day.)
            Command(IDM_VIEW_MONTH);
            if (g_SelectedDate.wMonth != 5) {
                EXPECT_EQ(format, 2) << where;
                Command(IDM_GO_TO_TODAY);
                for (int i = 0; i < 7; ++i) pt::Key(VK_DOWN);
                pt::PumpUntilIdle();
                Command(IDM_VIEW_DATES);
                Command(IDM_VIEW_MONTH);
            }
            EXPECT_EQ(g_SelectedDate.wMonth, 5) << where;
            EXPECT_EQ(testsupport::Difference(may, testsupport::ViewPicture()), "") << where;
            Command(IDM_GO_TO_TODAY);
        }
        CloseProgram();
    }
}

}  // namespace
