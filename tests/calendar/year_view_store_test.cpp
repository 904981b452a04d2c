// The year view and the six-month view of square screens colour every month they show from the
// store, whatever road led there. Another program's calendar with an item on every second day of
// two years (single items, then a series) is imported with devicectl; the program starts in
// December, and each way into the view (the Views menu, the start view, keys over the year's end,
// changes another program makes while it shows) is judged block by block: each day's number (or
// its dot in a folded cell) is in the colour of a busy day exactly on the days `devicectl pim list`
// gives for that month, and no block is left in the colour of a month never read.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/year_view.h"
#include "core/date_rec.h"
#include "core/view_id.h"
#include "platform/testing_draw.h"
#include "platform/text.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/menu_keys.h"
#include "tests/support/listed_fields.h"
#include "ui/theme_colors.h"

namespace {

namespace pt = platform::testing;
using namespace std::chrono;

constexpr int kBusyWord = 29, kTaskWord = 28, kFreeWord = 26, kNotReadWord = 27;
const char16_t* const kMonthNames[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                       u"July",    u"August",   u"September", u"October", u"November", u"December"};

std::string Iso(const year_month_day& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return text;
}

// Another program's calendar: a single item at 10:00 on every second day from 1 January to 30 June
// 2026, then a series every second day from 2 July 2026 to the end of 2027.
std::string EverySecondDayCalendar() {
    std::string ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Another program//EN\r\n";
    const sys_days first = 2026y / January / 1;
    auto stamp = [](sys_days day) {
        std::string text = Iso(year_month_day(day));
        text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
        return text;
    };
    int n = 0;
    for (sys_days day = first; day < sys_days(2026y / July / 1); day += days(2), ++n)
        ics += "BEGIN:VEVENT\r\nUID:single" + std::to_string(n) + "@other\r\nSUMMARY:Standup " + std::to_string(n) +
               "\r\nDTSTART:" + stamp(day) + "T100000\r\nDTEND:" + stamp(day) + "T110000\r\nEND:VEVENT\r\n";
    ics += "BEGIN:VEVENT\r\nUID:series@other\r\nSUMMARY:Rounds\r\nDTSTART:20260702T100000\r\nDTEND:20260702T110000\r\n"
           "RRULE:FREQ=DAILY;INTERVAL=2;UNTIL=20271231T235959\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    return ics;
}

class YearViewStore : public frametest::ProgramTest {
protected:
    YearViewStore() { FreezeTestDay(); }  // Thursday 10 December 2026

    void Import() {
        EXPECT_EQ(ImportFile("every_second_day.ics", EverySecondDayCalendar()), "imported 92 items\n");
    }

    // The days the store holds an appointment on, as `devicectl pim list` gives them for the two
    // years; listed again after a change.
    const std::set<sys_days>& BusyDays() {
        if (busy_) return *busy_;
        busy_.emplace();
        for (const std::vector<std::string>& f : testsupport::ListedFields(
                 Devicectl({"pim", "list", "appointments", "--from", "2026-01-01", "--to", "2027-12-31"}), 3)) {
            if (f[1].size() < 16) continue;
            // From its start's day up to the day its end falls in (an end at midnight holds none of it).
            const sys_days startDay = std::chrono::year(std::stoi(f[1].substr(0, 4))) / std::stoi(f[1].substr(5, 2)) /
                                      std::stoi(f[1].substr(8, 2));
            const auto end = startDay + hours(std::stoi(f[1].substr(11, 2))) + minutes(std::stoi(f[1].substr(14, 2))) +
                             minutes(std::stol(f[2]));
            for (sys_days d = startDay; d == startDay || d < end; d += days(1)) busy_->insert(d);
        }
        return *busy_;
    }
    // What another program changed in the store.
    void Changed(const std::vector<std::string>& args) {
        Devicectl(args);
        busy_.reset();
    }
    std::optional<std::set<sys_days>> busy_;

    static RECT ScreenBlock(int month) {
        RECT block{};
        if (!YearBlockRect(month, block)) return block;
        MapWindowPoints(g_Frame.mainWnd, nullptr, reinterpret_cast<POINT*>(&block), 2);
        return block;
    }

    // The theme word whose colour is nearest: text too light for its background is drawn a little
    // darker.
    static int WordOf(COLORREF c) {
        int best = -1, bestDistance = 1 << 30;
        for (const int word : {kBusyWord, kTaskWord, kFreeWord, kNotReadWord}) {
            const COLORREF w = ThemeColor(word);
            const int distance = std::abs(GetRValue(c) - GetRValue(w)) + std::abs(GetGValue(c) - GetGValue(w)) +
                                 std::abs(GetBValue(c) - GetBValue(w));
            if (distance < bestDistance) best = word, bestDistance = distance;
        }
        return best;
    }

    // Each day of the block's month with the word it is drawn in: its number's colour, or in a
    // folded cell of the last row the dot of the day (the upper one 2 pixels into the cell, the
    // lower one 2 pixels below the cell's middle), found from the numbers above it in its column.
    std::map<int, int> DrawnDayWords(const std::vector<pt::DrawnText>& texts, const RECT& block, int length) {
        std::map<int, RECT> numbers;
        std::map<int, int> words;
        int captionBottom = block.top;
        for (const auto& t : texts)
            if (t.rect.top >= block.top && t.rect.bottom <= block.bottom && !t.text.empty() && (t.text[0] < u'0' || t.text[0] > u'9') &&
                t.rect.left >= block.left && t.rect.right <= block.right)
                captionBottom = std::max(captionBottom, static_cast<int>(t.rect.bottom));
        for (const auto& t : texts) {
            RECT r{};
            const bool digits = !t.text.empty() && std::all_of(t.text.begin(), t.text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
            if (!digits || t.rect.top < captionBottom || !IntersectRect(&r, &t.rect, &block) || !EqualRect(&r, &t.rect)) continue;
            const int day = std::stoi(platform::ToUtf8(t.text));
            numbers[day] = t.rect;
            words[day] = WordOf(t.color);
        }
        for (int day = 1; day <= length; ++day) {
            if (words.count(day)) continue;
            const bool lower = !numbers.count(day - 7);
            const int above = lower ? day - 14 : day - 7;
            if (!numbers.count(above) || !numbers.count(above - 7)) continue;
            const RECT& row4 = numbers[above];
            const int rowHeight = row4.top - numbers[above - 7].top;
            const int top = row4.top + rowHeight;
            const int y = lower ? top + rowHeight / 2 + 2 : top + 2;
            words[day] = WordOf(pt::ReadScreenPixel(row4.left + 2, y) & 0xFFFFFF);
        }
        return words;
    }

    // Every block the view shows against the store; the differences, empty when it draws what the
    // store holds.
    std::vector<std::string> Differences() {
        std::vector<std::string> out;
        const std::vector<pt::DrawnText> texts = record_->ScreenTexts();
        const int year = static_cast<int>(g_YearView.year);
        int blocks = 0;
        for (int month = 1; month <= 12; ++month) {
            const RECT block = ScreenBlock(month);
            if (block.right <= block.left) continue;
            ++blocks;
            const std::string name = platform::ToUtf8(kMonthNames[month - 1]) + " " + std::to_string(year);
            const int length = DaysInMonth(DateRec(year, month, 1));
            const std::map<int, int> drawn = DrawnDayWords(texts, block, length);
            for (int day = 1; day <= length; ++day) {
                const auto found = drawn.find(day);
                const sys_days date = std::chrono::year(year) / month / day;
                const int want = BusyDays().count(date) ? kBusyWord : kFreeWord;
                if (found == drawn.end()) out.push_back(name + " " + std::to_string(day) + ": not drawn");
                else if (found->second != want)
                    out.push_back(name + " " + std::to_string(day) + ": drawn as " +
                                  (found->second == kNotReadWord ? "a month never read"
                                   : found->second == kBusyWord  ? "busy"
                                                                 : "free") +
                                  ", the store holds " + (want == kBusyWord ? "an item" : "nothing"));
            }
        }
        if (blocks != (GetSystemMetrics(SM_CXSCREEN) == GetSystemMetrics(SM_CYSCREEN) ? 6 : 12))
            out.push_back(std::to_string(blocks) + " blocks shown");
        return out;
    }

    void ExpectShowsTheStore(const std::string& where) {
        ASSERT_EQ(ViewId, kViewYear) << where;
        const std::vector<std::string> differences = Differences();
        std::string text;
        for (std::size_t i = 0; i < differences.size() && i < 12; ++i) text += "\n  " + differences[i];
        EXPECT_TRUE(differences.empty()) << where << ": " << differences.size() << " days differ" << text;
    }

    static void Press(UINT key) {
        pt::Key(key);
        pt::PumpUntilIdle();
    }

    static bool Square() { return GetSystemMetrics(SM_CXSCREEN) == GetSystemMetrics(SM_CYSCREEN); }
    static void OpenYearByMenu() {
        ASSERT_TRUE(testsupport::ChooseFromSoftKeyMenu(VK_TSOFT1, {u"Schedule", Square() ? u"Six Month" : u"Year"}));
    }

    // Waits for a change another program made to reach the view (a few seconds at most), then
    // judges it.
    void ExpectChangeShown(const std::string& where) {
        pt::PumpUntil([&] { return Differences().empty(); }, seconds(10));
        pt::PumpUntilIdle();
        ExpectShowsTheStore(where);
    }

    std::optional<pt::DrawRecord> record_;
};

TEST_F(YearViewStore, EveryShownMonthIsColouredFromTheStoreWhateverTheRoad) {
    Import();
    ASSERT_NE(ThemeColor(kBusyWord), ThemeColor(kFreeWord));
    WriteSetting(u"VIEW_YEAR", 1);
    WriteSetting(u"VIEWMENU3", 1);  // the left soft key opens the Views menu
    for (const frametest::Screen screen : {frametest::Screen{240, 320}, frametest::Screen{240, 240}}) {
        SCOPED_TRACE(frametest::Name(screen));
        UseScreen(screen.width, screen.height);
        record_.emplace();

        // Started in the month view of December: the menu's year (six-month) view.
        WriteSetting(u"STARTON30", kStartMonth);
        ASSERT_NE(Open(), nullptr);
        OpenYearByMenu();
        ExpectShowsTheStore("the Views menu");

        // Right from December into the next year, Left back into this one.
        Press(VK_RIGHT);
        EXPECT_EQ(g_YearView.year, 2027);
        ExpectShowsTheStore("Right into January 2027");
        Press(VK_LEFT);
        EXPECT_EQ(g_YearView.year, 2026);
        ExpectShowsTheStore("Left back into December 2026");

        // Another program adds an item on a free day of August, then moves it (a change empties
        // the program's month cache).
        std::string added = Devicectl({"pim", "add", "appointment", "--subject", "Visit", "--start",
                                       "2026-08-01 15:00", "--duration", "30"});
        added = added.substr(0, added.find_first_of("\r\n"));
        busy_.reset();
        ExpectChangeShown("an item added by another program");
        Changed({"pim", "set", added, "--start", "2026-09-02 15:00"});
        ExpectChangeShown("the item moved by another program");
        Changed({"pim", "delete", added});
        ExpectChangeShown("the item deleted by another program");
        CloseProgram();

        // The year view as the start view.
        record_.emplace();
        WriteSetting(u"STARTON30", kStartYear);
        ASSERT_NE(Open(), nullptr);
        ExpectShowsTheStore("the start view");
        CloseProgram();
        record_.reset();
    }
}

}  // namespace
