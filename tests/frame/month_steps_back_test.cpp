// Every month a user steps back into shows what the store holds: the months kept since they were
// shown (all of them, or the few a small bound keeps, the others read again), and after another
// program changed the store while they were kept. The store is filled by devicectl, the program
// driven by keys, and each month's appointments are held against `devicectl pim list` for its window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar_nav.h"
#include "calendar/month_view.h"
#include "core/cmd_line.h"
#include "core/month_cache.h"
#include "core/view_id.h"
#include "platform/testing.h"
#include "platform/testing_draw.h"
#include "platform/text.h"
#include "program_fixture.h"
#include "tests/support/shows_subject.h"

namespace {

namespace pt = platform::testing;

// A December to April of weekly and daily series, one of them with a moved and a cancelled
// occurrence, single appointments, and days-long ones that run from one month into the next.
constexpr const char* kCalendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
    "BEGIN:VEVENT\r\nUID:standup@other\r\nSUMMARY:Standup\r\nDTSTART:20261130T090000\r\n"
    "DTEND:20261130T091500\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=60\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:review@other\r\nSUMMARY:Review\r\nDTSTART:20261203T140000\r\n"
    "DTEND:20261203T150000\r\nRRULE:FREQ=WEEKLY;COUNT=20\r\n"
    "EXDATE:20270107T140000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:review@other\r\nRECURRENCE-ID:20270204T140000\r\nSUMMARY:Review moved\r\n"
    "DTSTART:20270205T160000\r\nDTEND:20270205T170000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:walk@other\r\nSUMMARY:Walk\r\nDTSTART:20261215T070000\r\n"
    "DTEND:20261215T073000\r\nRRULE:FREQ=DAILY;INTERVAL=3;COUNT=40\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:dentist@other\r\nSUMMARY:Dentist\r\nDTSTART:20270118T100000\r\n"
    "DTEND:20270118T110000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:trip@other\r\nSUMMARY:Trip\r\nDTSTART:20270127T080000\r\n"
    "DTEND:20270203T200000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:holiday@other\r\nSUMMARY:Holiday\r\nDTSTART;VALUE=DATE:20270226\r\n"
    "DTEND;VALUE=DATE:20270305\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

std::string Iso(const DateRec& day) {
    char text[32];  // room for any field the format may see
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.wYear, day.wMonth, day.wDay);
    return text;
}

class MonthsSteppedBack : public frametest::ProgramTest {
protected:
    MonthsSteppedBack() { FreezeTestDay(); }
    ~MonthsSteppedBack() override { g_ApptCache.keptBytes = kMonthCacheKeptBytes; }

    // What the store lists for the window of the shown month, each occurrence as its start, length
    // and subject, in order.
    std::vector<std::string> Listed() {
        DateRec from, to;
        MonthWindow(g_SelectedDate.wYear, g_SelectedDate.wMonth, from, to);
        DateSubDays(to, 1);  // the window ends before its last day; the list takes whole days
        std::vector<std::string> lines;
        std::stringstream out(Devicectl({"pim", "list", "appointments", "--from", Iso(from), "--to", Iso(to)}));
        for (std::string line; std::getline(out, line);) {
            std::stringstream fields(line);
            std::string oid, when, minutes, subject;
            std::getline(fields, oid, '\t');
            std::getline(fields, when, '\t');
            std::getline(fields, minutes, '\t');
            std::getline(fields, subject, '\t');
            lines.push_back(when + " " + minutes + " " + subject);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // The same of the appointments the program holds for the shown month.
    static std::vector<std::string> Held() {
        std::vector<std::string> lines;
        if (!g_ApptCache.curAppts) return lines;
        for (const ApptRecord& appt : *g_ApptCache.curAppts) {
            char when[32];
            std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", appt.start.wYear, appt.start.wMonth,
                          appt.start.wDay, appt.start.wHour, appt.start.wMinute);
            lines.push_back(std::string(when) + " " + std::to_string(appt.duration) + " " +
                            platform::ToUtf8(appt.subject.str()));
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // Right on the shown month's last day, or Left on its first: the month beside it.
    static void Step(bool onward) {
        const DateRec shown = g_SelectedDate;
        SelectDate(DateRec(shown.wYear, shown.wMonth, onward ? DaysInMonth(shown) : 1));
        pt::PumpUntilIdle();
        pt::Key(onward ? VK_RIGHT : VK_LEFT);
        pt::PumpUntilIdle();
    }
};

// The texts the month view draws with the day selected, its pane of the day's items included, all
// drawn anew.
std::vector<std::u16string> DrawnOn(const DateRec& day) {
    SelectDate(day);
    pt::PumpUntilIdle();
    pt::DrawRecord record;
    DropMonthGridCache();
    InvalidateRect(g_Frame.mainWnd, nullptr, TRUE);
    pt::PumpUntilIdle();
    std::vector<std::u16string> texts;
    for (const pt::DrawnText& text : record.TextsDrawn()) texts.push_back(text.text);
    return texts;
}

// Whether a text drawn shows the subject; what was drawn otherwise.
testing::AssertionResult AnyShows(const std::vector<std::u16string>& texts, const std::u16string& subject) {
    if (std::any_of(texts.begin(), texts.end(),
                    [&](const std::u16string& text) { return testsupport::ShowsSubject(text, subject); }))
        return testing::AssertionSuccess();
    std::string drawn;
    for (const std::u16string& text : texts) drawn += platform::ToUtf8(text) + " | ";
    return testing::AssertionFailure() << platform::ToUtf8(subject) << " is not among: " << drawn;
}

// The OID of the item the store lists with the subject on the day.
std::string OidOf(const std::string& listed, const std::string& subject) {
    std::stringstream lines(listed);
    for (std::string line; std::getline(lines, line);)
        if (line.find("\t" + subject + "\t") != std::string::npos) return line.substr(0, line.find('\t'));
    return {};
}

// With each bound of the month cache: one that keeps every month shown, one that keeps about two of
// this calendar's, and one that keeps only the months beside the shown one. The user steps on to
// April and back to February; then another program adds to January, moves the dentist from January
// to February under a new name and renames the standup series in every month, and the user steps
// back to December and on to April again.
TEST_F(MonthsSteppedBack, EveryMonthSteppedBackIntoShowsWhatTheStoreHolds) {
    ImportFile("calendar.ics", kCalendar);
    const std::string january18 =
        Devicectl({"pim", "list", "appointments", "--from", "2027-01-18", "--to", "2027-01-18"});
    const std::string dentist = OidOf(january18, "Dentist");
    const std::string standup = OidOf(january18, "Standup");
    ASSERT_FALSE(dentist.empty()) << january18;
    ASSERT_FALSE(standup.empty()) << january18;
    WriteSetting(u"STARTON30", kStartMonth);
    const std::size_t bounds[] = {kMonthCacheKeptBytes, 2 * 40 * sizeof(ApptRecord), 1};
    for (std::size_t round = 0; round < std::size(bounds); ++round) {
        SCOPED_TRACE(testing::Message() << "cache bound " << bounds[round]);
        g_ApptCache.keptBytes = bounds[round];
        ASSERT_NE(Open(), nullptr);
        ASSERT_EQ(ViewId, kViewMonth);
        ASSERT_EQ(g_SelectedDate.wMonth, 12);
        EXPECT_EQ(Held(), Listed()) << "December, at the start";
        for (int month = 1; month <= 4; ++month) {
            Step(true);
            ASSERT_EQ(g_SelectedDate.wMonth, month);
            EXPECT_EQ(Held(), Listed()) << "month " << month << ", stepped on to";
        }
        for (int month = 3; month >= 2; --month) {
            Step(false);
            ASSERT_EQ(g_SelectedDate.wMonth, month);
            EXPECT_EQ(Held(), Listed()) << "month " << month << ", stepped back into";
        }
        const int addedDay = 20 + static_cast<int>(round);
        const int movedDay = 3 + static_cast<int>(round);
        const std::u16string added = u"Added elsewhere " + platform::FormatW(u"%d", addedDay);
        const std::u16string moved = u"Dentist on " + platform::FormatW(u"%d", movedDay);
        Devicectl({"pim", "add", "appointment", "--subject", platform::ToUtf8(added), "--start",
                   "2027-01-" + std::to_string(addedDay) + " 12:00", "--duration", "45"});
        Devicectl({"pim", "set", dentist, "--subject", platform::ToUtf8(moved), "--start",
                   "2027-02-0" + std::to_string(movedDay) + " 08:30"});
        Devicectl({"pim", "set", standup, "--subject", "Standup " + std::to_string(round)});
        pt::PumpUntilIdle();
        EXPECT_EQ(Held(), Listed()) << "February, changed while shown";
        Step(false);
        ASSERT_EQ(g_SelectedDate.wMonth, 1);
        EXPECT_EQ(Held(), Listed()) << "January, stepped back into after the change";
        EXPECT_TRUE(AnyShows(DrawnOn(DateRec(2027, 1, addedDay)), added));
        Step(false);
        ASSERT_EQ(g_SelectedDate.wMonth, 12);
        EXPECT_EQ(Held(), Listed()) << "December, stepped back into after the change";
        Step(true);
        for (int month = 2; month <= 4; ++month) {
            Step(true);
            ASSERT_EQ(g_SelectedDate.wMonth, month);
            EXPECT_EQ(Held(), Listed()) << "month " << month << ", shown again after the change";
            if (month == 2) {
                EXPECT_TRUE(AnyShows(DrawnOn(DateRec(2027, 2, movedDay)), moved));
            }
        }
        CloseProgram();
    }
}

}  // namespace
