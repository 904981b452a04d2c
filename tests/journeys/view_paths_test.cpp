// Every way a user has into the calendar views shows what the store holds. A calendar exported by
// another program (a zone with its summer time, series with exceptions and moved meetings, all-day
// and multi-day items, nights over midnight and over both clock changes) is imported with devicectl;
// then each path of a table (keys, taps and double taps on the month's own and neighbour days, the
// week, timeline, search, Go to Date and year views, Options, a theme chosen and the options left
// by Done or by Cancel, a restart) is walked through the platform's input path, and every calendar
// view reached from it is compared with what `devicectl pim list` gives for its days: titles and
// day numbers, bars and marks per day, the year view's colour of every day, rows with their times
// and subjects. Each difference is reported with its path, view, day, what the store holds and
// what was drawn, and the walk goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "calendar/go_to_date.h"
#include "core/date_rec.h"
#include "core/month_cache.h"
#include "core/theme_record.h"
#include "core/view_id.h"
#include "extras/theme_dlg.h"
#include "platform/menus.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/text.h"
#include "resources/resource.h"
#include "shell/menu_bar.h"
#include "shell/menu_tracking.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/scoped_zone.h"
#include "tests/support/paint_again.h"
#include "tests/support/shows_subject.h"
#include "tests/support/listed_fields.h"
#include "tests/support/test_deadline.h"
#include "ui/date_pickers.h"
#include "ui/dialog_conventions.h"
#include "ui/theme_colors.h"

namespace {

namespace pt = platform::testing;
using testsupport::ShowsSubject;
using namespace std::chrono;

// ---- days and the store's list ------------------------------------------------------------------

struct Day {
    int y = 0, m = 0, d = 0;
    static Day Of(const sys_days& days) {
        const year_month_day ymd(days);
        return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day()))};
    }
    sys_days Days() const { return sys_days(year(y) / month(m) / day(d)); }
    Day Plus(int n) const { return Of(Days() + days(n)); }
    int Weekday() const { return WeekdayOf(y, m, d); }
    int MonthLength() const {
        return static_cast<int>(static_cast<unsigned>((year(y) / month(m) / last).day()));
    }
    bool operator==(const Day&) const = default;
    auto operator<=>(const Day&) const = default;
    std::string Iso() const {
        char text[32];  // room for any int the format may see
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
        return text;
    }
};

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
// The theme's words for the year view's day numbers: a day without items, a month not loaded, a
// day with appointments.
constexpr int kYearDayFreeWord = 26, kYearDayNotLoadedWord = 27, kYearDayBusyWord = 29;
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kShortDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// One occurrence as `devicectl pim list` gives it: its wall-clock start and length in minutes.
struct Listed {
    std::string when;  // "YYYY-MM-DD HH:MM"
    long minutes = 0;
    std::u16string subject;

    int Field(std::size_t at, std::size_t n) const { return std::stoi(when.substr(at, n)); }
    Day StartDay() const { return {Field(0, 4), Field(5, 2), Field(8, 2)}; }
    int StartMinute() const { return Field(11, 2) * 60 + Field(14, 2); }
    bool AllDay() const { return StartMinute() == 0 && minutes > 0 && minutes % (24 * 60) == 0; }
    // The end on the device's clock: the store keeps an item's length as the minutes that clock
    // shows from its start to its end, over a change of the clocks too.
    std::tm End() const {
        const auto start = sys_days(year(Field(0, 4)) / month(Field(5, 2)) / day(Field(8, 2))) + hours(Field(11, 2)) +
                           std::chrono::minutes(Field(14, 2) + minutes);
        const std::time_t t = system_clock::to_time_t(start);
        std::tm end{};
        gmtime_r(&t, &end);
        return end;
    }
    Day EndDay() const { const std::tm e = End(); return {e.tm_year + 1900, e.tm_mon + 1, e.tm_mday}; }
    int EndMinute() const { const std::tm e = End(); return e.tm_hour * 60 + e.tm_min; }
    // Whether it holds any of the day: it starts on it, or it runs into it.
    bool Covers(const Day& day) const {
        if (StartDay() == day) return true;
        if (StartDay() > day) return false;
        const Day endDay = EndDay();
        return endDay > day || (endDay == day && EndMinute() > 0);
    }
};

// "9:15a", as the views write a time of day.
std::u16string ClockText(int minuteOfDay) {
    const int hour = minuteOfDay / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d%c", hour % 12 == 0 ? 12 : hour % 12, minuteOfDay % 60, hour < 12 ? 'a' : 'p');
    return platform::FromUtf8(text);
}

// "1a": the short form of a time on the hour.
std::u16string ShortClockText(int minuteOfDay) {
    if (minuteOfDay % 60 != 0) return ClockText(minuteOfDay);
    const int hour = minuteOfDay / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%d%c", hour % 12 == 0 ? 12 : hour % 12, hour < 12 ? 'a' : 'p');
    return platform::FromUtf8(text);
}

// "9:15a", "9:15a-10:00a" or the short "1a".
bool LooksLikeTime(const std::u16string& text) {
    if (text.empty() || text[0] < u'0' || text[0] > u'9') return false;
    if (text.find(u':') != std::u16string::npos) return true;
    const auto digits = std::find_if(text.begin(), text.end(), [](char16_t c) { return c < u'0' || c > u'9'; });
    return digits != text.end() && (*digits == u'a' || *digits == u'p') && digits + 1 == text.end();
}
bool AllDigits(const std::u16string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

std::string Utf8(const std::u16string& text) { return platform::ToUtf8(text); }

// ---- what a view drew ---------------------------------------------------------------------------

using Texts = std::vector<pt::DrawnText>;

std::string DumpTexts(const Texts& texts) {
    std::string out;
    for (const auto& t : texts)
        out += "    " + std::to_string(t.rect.left) + "," + std::to_string(t.rect.top) + " [" + Utf8(t.text) + "]\n";
    return out;
}

// A text of the view, with where it lies.
const pt::DrawnText* FindText(const Texts& texts, const std::u16string& text) {
    for (const auto& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

// A row of a list or box: a subject and the time drawn with it (empty when none).
struct Row {
    std::u16string subject;
    std::u16string time;
};

// The innermost open level of the tracked menu: the pop-up that shows the texts of that level.
bool InnermostPopup(platform::PopupView& out) {
    const std::vector<std::u16string> texts = pt::OpenMenuTexts();
    const HWND any = FindWindowW(platform::kPopupMenuClass, nullptr);
    for (HWND w = any ? GetWindow(any, GW_HWNDFIRST) : nullptr; w; w = GetWindow(w, GW_HWNDNEXT)) {
        platform::PopupView view;
        if (!IsWindowVisible(w) || !platform::ViewOfPopup(w, view)) continue;
        std::vector<std::u16string> shown;
        for (const auto& item : view.items) shown.push_back(item.IsSeparator() ? u"-" : item.text);
        if (shown == texts) {
            out = std::move(view);
            return true;
        }
    }
    return false;
}

// A walk through a menu by keys: Down until the menu itself shows the named entry selected, Right
// into its submenu, Enter on the last. Keys reach the menu on their own time: after each key the
// walk waits until the menu shows it taken (or a while has passed, for a key that changes nothing).
struct MenuWalk {
    std::vector<std::u16string> path;
    std::function<void(HWND)> inside;
    std::size_t level = 0;
    std::size_t steps = 0;
    int backs = 0;
    bool found = false;
    // What the menu showed when the last key was pressed.
    bool pending = false;
    std::vector<std::u16string> lastTexts;
    int lastSelected = -1;
    int waits = 0;
};

constexpr int kMostMenuWaits = 200;

// The walk under way. A step of an earlier walk whose menu closed before it ran is still queued for
// the next modal loop: it finds itself replaced and stops.
const MenuWalk* g_currentWalk = nullptr;

void StepMenu(const std::shared_ptr<MenuWalk>& walk) {
    if (walk.get() != g_currentWalk) return;
    const auto again = [walk] { pt::ActInsideModalLoop([walk] { StepMenu(walk); }); };
    platform::PopupView view;
    const bool open = InnermostPopup(view);
    const std::vector<std::u16string> texts = pt::OpenMenuTexts();
    if (walk->pending && open && texts == walk->lastTexts && view.selected == walk->lastSelected &&
        walk->waits++ < kMostMenuWaits) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return again();
    }
    walk->waits = 0;
    const auto press = [&](UINT key) {
        walk->pending = true;
        walk->lastTexts = texts;
        walk->lastSelected = view.selected;
        pt::Key(key);
    };
    if (!open || walk->steps > 2 * view.items.size() + 2) {
        for (std::size_t i = 0; open && i <= walk->level; ++i) pt::Key(VK_ESCAPE);
        return;
    }
    const std::u16string& want = walk->path[walk->level];
    // A menu may open with a submenu of the entry it starts on already open: back out of it first.
    const bool listed = std::any_of(view.items.begin(), view.items.end(), [&](const auto& item) { return item.text == want; });
    if (!listed && walk->level == 0 && walk->backs++ < 3) {
        press(VK_ESCAPE);
        return again();
    }
    const bool there = view.selected >= 0 && static_cast<std::size_t>(view.selected) < view.items.size() &&
                       view.items[static_cast<std::size_t>(view.selected)].text == want;
    if (!there) {
        ++walk->steps;
        press(VK_DOWN);
    } else if (walk->level + 1 < walk->path.size()) {
        ++walk->level;
        walk->steps = 0;
        press(VK_RIGHT);
    } else {
        walk->found = true;
        if (walk->inside) pt::ActInsideDialog(walk->inside);
        pt::Key(VK_RETURN);
        return;
    }
    again();
}

// Chooses an entry of a soft key's menu by keys, into submenus by the path's names. `inside` runs
// in the dialog the entry opens.
bool ChooseFromMenu(UINT softKey, std::vector<std::u16string> path, std::function<void(HWND)> inside = nullptr) {
    const auto walk = std::make_shared<MenuWalk>();
    g_currentWalk = walk.get();
    walk->path = std::move(path);
    const auto entered = std::make_shared<bool>(false);
    if (inside) {
        walk->inside = [inside = std::move(inside), entered](HWND dialog) {
            *entered = true;
            inside(dialog);
        };
    }
    pt::Key(softKey);
    pt::ActInsideModalLoop([walk] { StepMenu(walk); });
    pt::PumpUntilIdle();
    // An entry that opened no dialog leaves its action queued for a later modal loop, where it would
    // act on the wrong window: it is dropped and the walk reported.
    if (walk->found && walk->inside && !*entered) {
        pt::DropModalActions();
        ADD_FAILURE() << "the menu entry " << Utf8(walk->path.back()) << " opened no dialog";
    }
    return walk->found;
}

// An entry of the Menu soft key's menu.
bool ViewPathsChoose(std::vector<std::u16string> path, std::function<void(HWND)> inside = nullptr) {
    return ChooseFromMenu(VK_TSOFT2, std::move(path), std::move(inside));
}

void MonthOn(const Day& day);

// ---- the sweep ----------------------------------------------------------------------------------

struct Screen {
    int width, height;
    bool Square() const { return width == height; }
};
// A square screen shows a half year in the year view; it walks only the paths of that view.
constexpr Screen kScreens[] = {{240, 320}, {480, 640}, {240, 240}};

class ViewPaths : public frametest::ProgramTest {
protected:
    ViewPaths() { FreezeTestDay(); }
    ~ViewPaths() override { CloseProgram(); }

    void Import() {
        EXPECT_EQ(Devicectl({"pim", "import", std::string(QV_FIXTURES_DIR) + "/journeys/view_paths.ics"}),
                  "imported 15 items\n");
    }

    // What the store lists for a day: the occurrences that start on it or run into it. The months
    // from a week before the day to its own are listed (and kept for the other days of the run).
    std::vector<Listed> ItemsOf(const Day& day) {
        const Day from{day.Plus(-7).y, day.Plus(-7).m, 1};
        const Day to{day.y, day.m, day.MonthLength()};
        const std::string key = from.Iso() + " " + to.Iso();
        auto found = listed_.find(key);
        if (found == listed_.end()) {
            std::vector<Listed> items;
            for (const std::vector<std::string>& f :
                 testsupport::ListedFields(Devicectl({"pim", "list", "appointments", "--from", from.Iso(), "--to", to.Iso()})))
                items.push_back({f[1], f[2].empty() ? 0 : std::stol(f[2]), platform::FromUtf8(f[3])});
            found = listed_.emplace(key, std::move(items)).first;
        }
        std::vector<Listed> out;
        for (const Listed& item : found->second)
            if (item.Covers(day)) out.push_back(item);
        return out;
    }
    bool Busy(const Day& day) { return !ItemsOf(day).empty(); }
    std::set<std::u16string> Subjects(const Day& day) {
        std::set<std::u16string> out;
        for (const Listed& item : ItemsOf(day)) out.insert(item.subject);
        return out;
    }

    // The times a row of the item may show on that day: its start where it starts, else where it
    // ends; all-day items none.
    static std::vector<std::u16string> TimesOn(const Listed& item, const Day& day) {
        if (item.AllDay()) return {};
        std::vector<std::u16string> out;
        if (item.StartDay() == day) out.push_back(ClockText(item.StartMinute()));
        else {
            out.push_back(u"12:00a");
            if (item.EndDay() == day) out.push_back(ClockText(item.EndMinute()));
        }
        return out;
    }
    // The time a Day or Dates row writes: "7:30p-9:15p"; for an item over midnight its start on
    // the first day, its end on the last (after the span glyph), either maybe in the short form of
    // a time on the hour ("1a"), and none on a day between.
    static std::vector<std::u16string> RangeOn(const Listed& item, const Day& day) {
        const bool first = item.StartDay() == day, last = item.EndDay() == day;
        if (first && last) return {ClockText(item.StartMinute()) + u"-" + ClockText(item.EndMinute())};
        if (first) return {ClockText(item.StartMinute()), ShortClockText(item.StartMinute())};
        if (last) return {ClockText(item.EndMinute()), ShortClockText(item.EndMinute())};
        return {u""};
    }

    // ---- reports ----
    std::string where_;  // "240x320 | path | view"
    int differences_ = 0;
    void Differ(const Day& day, const std::string& expected, const std::string& drawn, const Texts& texts = {}) {
        ++differences_;
        ADD_FAILURE() << where_ << " | " << day.Iso() << "\n  expected: " << expected << "\n  drawn:    " << drawn
                      << (texts.empty() || !dumpTexts_ ? std::string() : "\n" + DumpTexts(texts));
    }
    bool dumpTexts_ = std::getenv("QV_SWEEP_DUMP") != nullptr;

    // ---- the screen ----
    static RECT ViewRect() {
        RECT client{};
        GetClientRect(g_Frame.mainWnd, &client);
        MapWindowPoints(g_Frame.mainWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
        RECT bar{};
        if (const HWND keys = pt::ShownSoftKeyBar(); keys && IsWindowVisible(keys) && GetWindowRect(keys, &bar))
            client.bottom = std::min(client.bottom, bar.top);
        return client;
    }
    // What the screen shows in the view now: it is painted again whole first, so that every text
    // it shows is in the record.
    Texts Shown() {
        record_->Clear();
        testsupport::InvalidateWithChildren(g_Frame.mainWnd);
        pt::PumpUntilIdle();
        return record_->ScreenTextsIn(ViewRect());
    }
    static void Press(UINT key) {
        pt::Key(key);
        pt::PumpUntilIdle();
    }
    static void TapAt(const RECT& r) {
        pt::Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        pt::PumpUntilIdle();
    }
    static void DoubleTapAt(const RECT& r) {
        pt::DoubleTap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        pt::PumpUntilIdle();
    }

    // ---- the views, each compared with the store ----

    // The month grid: its title, the day numbers of the month and its neighbours, a bar or mark on
    // each day the store holds something for, and the selected day's rows in the pane under it.
    void CheckMonth(const Day& day) {
        const Texts texts = Shown();
        const std::u16string title = platform::FromUtf8(std::string(kMonthNames[day.m - 1]) + " " + std::to_string(day.y));
        if (pt::NavBarTitle() != title) Differ(day, "title " + Utf8(title), "title " + Utf8(pt::NavBarTitle()));
        // The grid: the numbers under the weekday heads, above the pane's heading.
        const pt::DrawnText* sun = FindText(texts, u"Sun");
        const pt::DrawnText* pane = FindText(texts, platform::FromUtf8(kDayNames[day.Weekday()]));
        if (!sun) return Differ(day, "the month grid", "no weekday heads", texts);
        std::vector<const pt::DrawnText*> cells;
        for (const auto& t : texts)
            if (t.rect.top > sun->rect.bottom && (!pane || t.rect.bottom <= pane->rect.top) &&
                (AllDigits(t.text) || t.text.find(u'/') != std::u16string::npos))
                cells.push_back(&t);
        // The cells from the Sunday on or before the first, five rows; a month that needs a sixth
        // week folds its last days into the first cells of the fifth row, which with the selected
        // day's pane under the grid carry no numbers but a dot for each of their two days.
        const Day first{day.y, day.m, 1};
        const Day gridStart = first.Plus(-first.Weekday());
        const Day last{day.y, day.m, first.MonthLength()};
        std::vector<std::u16string> expected;
        std::vector<Day> cellDays;  // the days of the cells with numbers, in reading order
        int foldedCells = 0;
        for (int i = 0; i < 35; ++i) {
            const Day c = gridStart.Plus(i);
            const Day below = c.Plus(7);
            if (i >= 28 && below <= last && below.m == day.m) {
                ++foldedCells;
                continue;
            }
            expected.push_back(platform::FromUtf8(std::to_string(c.d)));
            cellDays.push_back(c);
        }
        std::vector<std::u16string> drawn;
        for (const auto* c : cells) drawn.push_back(c->text);
        if (drawn != expected) {
            std::string e, d;
            for (const auto& s : expected) e += Utf8(s) + " ";
            for (const auto& s : drawn) d += Utf8(s) + " ";
            Differ(day, "day numbers " + e, d);
        } else {
            // The grid's steps from its first full row: the column width and the row height.
            const int cw = cells[1]->rect.left - cells[0]->rect.left;
            const int rh = cells[7]->rect.top - cells[0]->rect.top;
            // The numbers stand 2 pixels below their cell's top, 1 on a square screen beside the pane.
            const int labelOffset = GetSystemMetrics(SM_CXSCREEN) == GetSystemMetrics(SM_CYSCREEN) ? 1 : 2;
            // Bars and marks: something drawn in the cell below its number exactly on the days the
            // store holds something for.
            for (std::size_t i = 0; i < cells.size(); ++i) {
                // From just right of the cell's left line down to two rows above the next row's grid
                // line: lines of items that run over midnight lie that low in the short cells of a
                // square screen, and the selected day's frame reaches up from the cell below. The
                // selected cell itself is filled in two tones and framed: its items are judged in
                // the pane below the grid.
                if (cellDays[i] == day) continue;
                const int cellTop = cells[i]->rect.top - labelOffset;
                const RECT area{cells[i]->rect.left - 1, cells[i]->rect.bottom + 1, cells[i]->rect.left + cw - 6,
                                cellTop + rh - 1};
                const bool marked = Marked(area);
                const Day& cellDay = cellDays[i];
                const bool busy = MarkedInGrid(cellDay);
                if (marked != busy) {
                    std::string what;
                    for (const auto& s : Subjects(cellDay)) what += Utf8(s) + "; ";
                    Differ(day, std::string(cellDay.m == day.m ? "" : "(greyed) ") + cellDay.Iso() + (busy ? " marked: " + what : " unmarked"),
                           marked ? "marked" : "unmarked");
                }
            }
            // The folded cells: a dot near the top left of each half. Their cell lies left of
            // the fifth row's first numbered cell.
            const pt::DrawnText* fifth = cells[28];
            for (int k = 0; k < foldedCells; ++k) {
                const int left = fifth->rect.left - (foldedCells - k) * cw - 2;
                const int top = fifth->rect.top - 2;
                for (const int half : {0, 1}) {
                    const RECT corner{left, top + half * (rh / 2), left + 8, top + half * (rh / 2) + 6};
                    if (DarkPixels(corner) < 4) {
                        const Day d = gridStart.Plus(28 + k + 7 * half);
                        Differ(day, "a dot for folded " + d.Iso(), "none");
                    }
                }
            }
        }
        // The pane of the selected day.
        if (!pane) return Differ(day, "the selected day's pane", "none", texts);
        const std::u16string md = platform::FromUtf8(std::to_string(day.m) + "/" + std::to_string(day.d));
        const pt::DrawnText* date = FindText(texts, md);
        if (!date || date->rect.top != pane->rect.top) Differ(day, "pane heading " + Utf8(md), "none", texts);
        RECT below = ViewRect();
        below.top = pane->rect.bottom;
        CompareRows(day, RowsBeside(texts, below), false, texts);
    }

    // The black pixels inside the area.
    static int DarkPixels(const RECT& area) {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) n += pt::ReadScreenPixel(x, y) == 0 ? 1 : 0;
        return n;
    }

    // Whether the month grid marks the day: the day bar counts whole hours, so an item that runs
    // into the day by less than its first hour draws nothing there.
    bool MarkedInGrid(const Day& day) {
        for (const Listed& item : ItemsOf(day)) {
            if (item.StartDay() == day || item.AllDay()) return true;
            if (item.EndDay() > day || item.EndMinute() >= 60) return true;
        }
        return false;
    }

    // Whether anything stands out from the cell's own fill inside the area.
    static bool Marked(const RECT& area) {
        std::map<COLORREF, int> counts;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) ++counts[pt::ReadScreenPixel(x, y)];
        if (counts.empty()) return false;
        const auto fill = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        int other = 0;
        for (const auto& [colour, n] : counts)
            if (colour != fill->first) other += n;
        return other >= 2;  // the shortest line with its arrow head shows two pixels below the label
    }

    // Rows of "time subject" on one line (the month's pane, the week's boxes) inside an area.
    static std::vector<Row> RowsBeside(const Texts& texts, const RECT& area) {
        std::vector<Row> rows;
        for (const auto& t : texts) {
            RECT r{};
            if (!IntersectRect(&r, &t.rect, &area) || !EqualRect(&r, &t.rect) || LooksLikeTime(t.text)) continue;
            Row row{t.text, {}};
            for (const auto& o : texts)
                if (o.rect.top == t.rect.top && o.rect.right <= t.rect.left && o.rect.left >= area.left && LooksLikeTime(o.text))
                    row.time = o.text;
            rows.push_back(row);
        }
        return rows;
    }
    // Rows of a subject over its time range (the Day and Dates lists) inside an area.
    static constexpr int kUnderLineIndent = 40;
    static std::vector<Row> RowsOver(const Texts& texts, const RECT& area) {
        std::vector<Row> rows;
        for (const auto& t : texts) {
            RECT r{};
            if (!IntersectRect(&r, &t.rect, &area) || !EqualRect(&r, &t.rect) || LooksLikeTime(t.text) || t.text == u"All Day")
                continue;
            Row row{t.text, {}};
            bool isRow = false;
            // The line under the subject: the time, or an icon or glyph and then the time.
            for (const auto& o : texts) {
                if (o.rect.left >= t.rect.left && o.rect.left - t.rect.left <= kUnderLineIndent && o.rect.top >= t.rect.bottom - 2 &&
                    o.rect.top - t.rect.bottom < 6) {
                    isRow = true;
                    if (LooksLikeTime(o.text)) row.time = o.text;
                    else if (o.text == u"All Day" || o.text.starts_with(u"All")) row.time = o.text;
                }
            }
            if (isRow) rows.push_back(row);
        }
        return rows;
    }

    // Each row an item of the day with its time; each item of the day a row when the rows are not
    // cut by the room.
    void CompareRows(const Day& day, const std::vector<Row>& rows, bool ranges, const Texts& texts, bool mayBeCut = false) {
        const std::vector<Listed> items = ItemsOf(day);
        std::vector<bool> seen(items.size(), false);
        for (const Row& row : rows) {
            bool matched = false;
            for (std::size_t i = 0; i < items.size() && !matched; ++i) {
                if (seen[i] || !ShowsSubject(row.subject, items[i].subject, 3)) continue;
                matched = true;
                seen[i] = true;
                if (items[i].AllDay()) continue;
                if (ranges) {
                    const auto ranges = RangeOn(items[i], day);
                    if (std::find(ranges.begin(), ranges.end(), row.time) == ranges.end())
                        Differ(day, Utf8(items[i].subject) + " " + Utf8(ranges.front()), Utf8(row.subject) + " " + Utf8(row.time), texts);
                } else {
                    const auto times = TimesOn(items[i], day);
                    if (std::find(times.begin(), times.end(), row.time) == times.end())
                        Differ(day, Utf8(items[i].subject) + " at " + Utf8(times.front()), Utf8(row.subject) + " at " + Utf8(row.time), texts);
                }
            }
            if (!matched && !row.subject.empty()) Differ(day, "no row " + Utf8(row.subject), Utf8(row.time) + " " + Utf8(row.subject), texts);
        }
        if (mayBeCut) return;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!seen[i]) Differ(day, Utf8(items[i].subject) + " (" + items[i].when + ")", "missing", texts);
    }

    // The week's day boxes: seven days in a row with the selected one among them, each box the
    // items of its day.
    void CheckWeek(const Day& day) {
        const Texts texts = Shown();
        struct Box {
            Day day;
            RECT head;
        };
        std::vector<Box> boxes;
        for (const auto& t : texts) {
            int mo = 0, d = 0;
            char tail = 0;
            if (std::sscanf(Utf8(t.text).c_str(), "%d/%d%c", &mo, &d, &tail) != 2) continue;
            // The year of the span: the month nearest the selected day's.
            int y = day.y;
            if (mo == 1 && day.m == 12) ++y;
            if (mo == 12 && day.m == 1) --y;
            boxes.push_back({{y, mo, d}, t.rect});
        }
        std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.day < b.day; });
        bool consecutive = boxes.size() == 7;
        for (std::size_t i = 1; consecutive && i < boxes.size(); ++i) consecutive = boxes[i].day == boxes[0].day.Plus(static_cast<int>(i));
        if (!consecutive || day < boxes.front().day || boxes.back().day < day) {
            std::string heads;
            for (const Box& b : boxes) heads += b.day.Iso() + " ";
            return Differ(day, "seven days with " + day.Iso(), heads, texts);
        }
        const RECT view = ViewRect();
        for (const Box& box : boxes) {
            // The box: from its heading down to the next heading below in its column, across to
            // the next box on the right.
            RECT area{view.left, box.head.bottom, view.right, view.bottom};
            // The weekday's name, short where the whole one has no room beside the date.
            const pt::DrawnText* name = nullptr;
            for (const auto& t : texts)
                if (t.rect.top == box.head.top && (t.text == platform::FromUtf8(kDayNames[box.day.Weekday()]) ||
                                                   t.text == platform::FromUtf8(kShortDayNames[box.day.Weekday()])))
                    name = &t;
            if (!name) {
                Differ(box.day, std::string("heading ") + kDayNames[box.day.Weekday()], "none", texts);
                continue;
            }
            area.left = name->rect.left - 4;
            for (const Box& other : boxes) {
                if (other.head.top > box.head.top && std::abs(other.head.right - box.head.right) < 8) area.bottom = std::min(area.bottom, other.head.top);
                if (other.head.top == box.head.top && other.head.left > box.head.left) area.right = std::min(area.right, other.head.left + 1);
            }
            for (const auto& t : texts)
                if (t.rect.top == box.head.top && t.rect.left > box.head.right && t.rect.left < area.right) area.right = t.rect.left - 4;
            const int lineHeight = box.head.bottom - box.head.top;
            const auto rows = RowsBeside(texts, area);
            const bool roomForAll = (area.bottom - area.top) / std::max(1L, static_cast<long>(lineHeight)) >= static_cast<long>(ItemsOf(box.day).size());
            CompareRows(box.day, rows, false, texts, !roomForAll);
        }
    }

    // The timeline week: the seven day numbers with the selected one, and the selected day's pane.
    void CheckTimeline(const Day& day) {
        const Texts texts = Shown();
        const pt::DrawnText* pane = FindText(texts, platform::FromUtf8(kDayNames[day.Weekday()]));
        const std::u16string md = platform::FromUtf8(std::to_string(day.m) + "/" + std::to_string(day.d));
        const pt::DrawnText* date = FindText(texts, md);
        if (!pane || !date) return Differ(day, "pane heading " + std::string(kDayNames[day.Weekday()]) + " " + Utf8(md), "none", texts);
        std::vector<int> numbers;
        for (const auto& t : texts)
            if (AllDigits(t.text) && t.rect.bottom <= pane->rect.top) numbers.push_back(std::stoi(Utf8(t.text)));
        bool found = false;
        for (int start = -6; start <= 0 && !found; ++start) {
            std::vector<int> want;
            for (int i = 0; i < 7; ++i) want.push_back(day.Plus(start + i).d);
            found = want == numbers;
        }
        if (!found) {
            std::string d;
            for (int n : numbers) d += std::to_string(n) + " ";
            Differ(day, "seven days with " + std::to_string(day.d), d, texts);
        }
        RECT below = ViewRect();
        below.top = pane->rect.bottom;
        CompareRows(day, RowsBeside(texts, below), false, texts);
    }

    static std::u16string LongDate(const Day& day) {
        return platform::FromUtf8(std::string(kShortDayNames[day.Weekday()]) + " " + kMonthNames[day.m - 1] + " " +
                                  std::to_string(day.d) + ", " + std::to_string(day.y));
    }

    // The Day view: the day's heading and its rows with their time ranges.
    void CheckDay(const Day& day) {
        const Texts texts = Shown();
        const pt::DrawnText* head = FindText(texts, LongDate(day));
        if (!head) return Differ(day, "heading " + Utf8(LongDate(day)), texts.empty() ? "nothing" : Utf8(texts.front().text), texts);
        RECT below = ViewRect();
        below.top = head->rect.bottom;
        CompareRows(day, RowsOver(texts, below), true, texts);
    }

    // The Dates view: the coming days, today and the seven after it, whatever day is selected; each
    // day with items a heading with its rows, until the screen is full.
    void CheckDates(const Day&) {
        constexpr int kUpcomingDays = 7;
        const Texts texts = Shown();
        std::vector<std::pair<Day, const pt::DrawnText*>> heads;
        for (int i = 0; i <= kUpcomingDays; ++i)
            if (const pt::DrawnText* h = FindText(texts, LongDate(today_.Plus(i)))) heads.emplace_back(today_.Plus(i), h);
        const RECT view = ViewRect();
        Day next = today_;
        for (std::size_t k = 0; k < heads.size(); ++k) {
            for (; next < heads[k].first; next = next.Plus(1))
                if (Busy(next)) Differ(next, "a heading with " + std::to_string(ItemsOf(next).size()) + " items", "none", texts);
            next = heads[k].first.Plus(1);
            RECT area = view;
            area.top = heads[k].second->rect.bottom;
            if (k + 1 < heads.size()) area.bottom = heads[k + 1].second->rect.top;
            const bool cut = k + 1 == heads.size();
            if (!Busy(heads[k].first)) Differ(heads[k].first, "no heading (nothing that day)", "heading", texts);
            CompareRows(heads[k].first, RowsOver(texts, area), true, texts, cut);
        }
        if (heads.empty()) {
            for (int i = 0; i <= kUpcomingDays; ++i)
                if (Busy(today_.Plus(i))) return Differ(today_.Plus(i), "a heading with its items", "no days listed", texts);
        }
    }

    // The year view: the twelve blocks of the selected day's year (on a square screen the six of its
    // half year), each with every day number of its month, in the colour of a day with appointments
    // exactly on the days the store holds something for and of a free day on the others. Every
    // month is coloured from the store: a day in the colour of days not loaded is a difference.
    void CheckYear(const Day& day) {
        const Texts texts = Shown();
        const RECT view = ViewRect();
        const int width = view.right - view.left, height = view.bottom - view.top;
        const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
        const bool square = screenWidth == screenHeight;
        const int columns = 3, rows = square ? 2 : 4;
        const int shrink = square && screenWidth == 320 ? 1 : 0;
        const int bw = width / columns - shrink, bh = height / rows - shrink;
        const int firstMonth = square && day.m > 6 ? 7 : 1;
        const COLORREF busyColour = ThemeColor(kYearDayBusyWord), freeColour = ThemeColor(kYearDayFreeWord),
                       unloadedColour = ThemeColor(kYearDayNotLoadedWord);
        for (int i = 0; i < columns * rows; ++i) {
            const int m = firstMonth + i;
            const std::u16string caption =
                platform::FromUtf8(std::string(kMonthNames[m - 1]) + (i == 0 ? " " + std::to_string(day.y) : ""));
            const pt::DrawnText* cap = FindText(texts, caption);
            if (!cap) {
                Differ({day.y, m, 1}, "block " + Utf8(caption), "none", texts);
                continue;
            }
            const RECT block{view.left + i % columns * bw, view.top + i / columns * bh,
                             view.left + (i % columns + 1) * bw, view.top + (i / columns + 1) * bh};
            // Each day number as the words its colour may stand for: text too light for what lies
            // behind it is drawn in a mix of its colour toward black or white, which may end in the
            // same dark for more than one word.
            const COLORREF words[] = {busyColour, freeColour, unloadedColour};
            using Words = std::set<COLORREF>;
            const auto wordsOf = [&](COLORREF drawn) {
                constexpr int kSteps = 64;
                Words out;
                for (const COLORREF w : words)
                    for (const COLORREF end : {COLORREF{0x000000}, COLORREF{0xFFFFFF}})
                        for (int step = 0; step <= kSteps; ++step) {
                            const auto mix = [&](int shift) {
                                const int from = static_cast<int>((w >> shift) & 0xFF), to = static_cast<int>((end >> shift) & 0xFF);
                                return static_cast<COLORREF>(from + (to - from) * step / kSteps) << shift;
                            };
                            if ((mix(0) | mix(8) | mix(16)) == drawn) out.insert(w);
                        }
                return out;
            };
            std::map<int, Words> colours;
            std::map<int, RECT> numbers;
            for (const auto& t : texts) {
                RECT r{};
                if (!AllDigits(t.text) || t.rect.top < cap->rect.bottom || !IntersectRect(&r, &t.rect, &block) || !EqualRect(&r, &t.rect))
                    continue;
                const int d = std::stoi(Utf8(t.text));
                numbers[d] = t.rect;
                colours[d] = wordsOf(t.color);
            }
            // A month of six weeks folds its last into the fifth row: each such cell a dot for its
            // day in the upper half and for the day a week later in the lower, in the day's colour.
            const int length = Day{day.y, m, 1}.MonthLength();
            for (int d = 1; d <= length; ++d) {
                if (numbers.contains(d)) continue;
                const bool lower = !numbers.contains(d - 7);
                const int over = d - (lower ? 14 : 7);  // the number drawn above the folded cell
                if (!numbers.contains(over) || !numbers.contains(over - 7)) continue;
                const int rh = numbers[over].top - numbers[over - 7].top;
                const int y = numbers[over].top + rh + (lower ? rh / 2 : 0);
                colours[d] = wordsOf(pt::ReadScreenPixel(numbers[over].left + 2, y + 2));
            }
            if (static_cast<int>(colours.size()) != length || colours.begin()->first != 1 || colours.rbegin()->first != length) {
                Differ({day.y, m, 1}, "block " + Utf8(caption) + " with days 1 to " + std::to_string(length),
                       std::to_string(colours.size()) + " days drawn", texts);
                continue;
            }
            // A month drawn as not loaded throughout is one difference, not one a day.
            const auto unloaded = [&](const auto& dc) { return dc.second.contains(unloadedColour); };
            const auto onlyUnloaded = [&](const auto& dc) { return dc.second == Words{unloadedColour}; };
            if (std::all_of(colours.begin(), colours.end(), unloaded) && std::any_of(colours.begin(), colours.end(), onlyUnloaded)) {
                Differ({day.y, m, 1}, "block " + Utf8(caption) + " coloured from the store", "every day coloured as not loaded");
                continue;
            }
            for (const auto& [d, drawn] : colours) {
                const Day cell{day.y, m, d};
                const bool isBusy = Busy(cell);
                if (drawn.contains(isBusy ? busyColour : freeColour)) continue;
                std::string what;
                for (const auto& sub : Subjects(cell)) what += Utf8(sub) + "; ";
                Differ(cell, isBusy ? "coloured busy: " + what : "coloured free",
                       drawn.contains(busyColour)       ? "coloured busy"
                       : drawn.contains(freeColour)     ? "coloured free"
                       : drawn.contains(unloadedColour) ? "coloured as not loaded"
                                                        : "in a colour of no day");
            }
        }
    }

    // The month view on the 24th, then Options > Menu > Display > Select Standard Theme: the list
    // opens on its first theme; the one in the row given, Select; then Done or Menu > Cancel. The
    // theme chosen stays either way.
    void ChooseTheme(int row, bool done) {
        MonthOn({2026, 12, 24});
        bool listed = false;
        ViewPathsChoose({u"Options"}, [&](HWND) {
            listed = ChooseFromMenu(VK_TSOFT2, {u"Display", u"Select Standard Theme"}, [row](HWND) {
                for (int i = 0; i < row; ++i) pt::Key(VK_DOWN);
                pt::Key(VK_TSOFT1);
            });
            if (done) pt::Key(VK_TSOFT1);
            else ChooseFromMenu(VK_TSOFT2, {u"Cancel"});
        });
        const std::u16string chosen = listed && g_Themes.Size() > row ? g_Themes[row].String(kThemeName) : u"";
        if (chosen.empty() || g_Theme.String(kThemeName) != chosen)
            Differ({2026, 12, 24}, "the theme \"" + Utf8(chosen) + "\" chosen", "theme \"" + Utf8(g_Theme.String(kThemeName)) + "\"");
    }

    void CheckView(const Day& day) {
        if (const char* shots = std::getenv("QV_SWEEP_SHOTS")) {
            std::string name = where_;
            for (char& c : name)
                if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
            Shown();
            pt::SaveScreenshot(std::filesystem::path(shots) / (name + ".png"));
        }
        switch (ViewId) {
        case kViewMonth: return CheckMonth(day);
        case kViewWeek: return CheckWeek(day);
        case kViewTimelineWeek: return CheckTimeline(day);
        case kViewDay: return CheckDay(day);
        case kViewDates: return CheckDates(day);
        case kViewYear: return CheckYear(day);
        default: Differ(day, "a calendar view", "view " + std::to_string(ViewId));
        }
    }

    // A freeze anywhere in the walks ends the program with the test named, within the runner's limit.
    testsupport::TestDeadline deadline_{std::chrono::seconds(600)};
    const Day today_{2026, 12, 10};  // the day the clock is frozen on
    // The device is in Berlin; devicectl, started from here, is too.
    ScopedTimeZone zone_{"Europe/Berlin"};
    std::map<std::string, std::vector<Listed>> listed_;
    std::optional<pt::DrawRecord> record_;
};

// Go to Date: the wheel's columns turned with the keys from where the wheel starts (its day,
// month and year, and the column it starts in, as the dialog shows them), then Select.
void GoToDay(const Day& day) {
    ViewPathsChoose({u"More", u"Go to Date"}, [day](HWND) {
        GoToDateWheel w = g_GoToDate;
        const bool dayFirst = GoToDateDayFirst() != 0;
        constexpr LONG kYearColumn = 2;
        const LONG dayColumn = dayFirst ? 0 : 1, monthColumn = dayFirst ? 1 : 0;
        const auto column = [&w](LONG to) {
            for (; w.column != to; w.column = (w.column + 1) % 3) pt::Key(VK_RIGHT);
        };
        const auto turn = [](long steps) {
            for (long i = 0; i < std::abs(steps); ++i) pt::Key(steps > 0 ? VK_UP : VK_DOWN);
        };
        // Day 1 first, so that no month or year on the way cuts the day.
        column(dayColumn);
        turn(1 - w.day);
        column(monthColumn);
        turn(day.m - w.month);
        column(kYearColumn);
        turn(day.y - w.year);
        column(dayColumn);
        turn(day.d - 1);
        pt::Key(VK_TSOFT1);  // "Select"
    });
}

// The Views menu's entry of the year view: on a square screen it shows a half year.
std::u16string YearEntry() {
    return GetSystemMetrics(SM_CXSCREEN) == GetSystemMetrics(SM_CYSCREEN) ? u"Six Month" : u"Year";
}

// The month view on a day: Go to Date shows the Day view of the date, key 4 the month again.
void MonthOn(const Day& day) {
    pt::Key('4');
    pt::PumpUntilIdle();
    GoToDay(day);
    pt::Key('4');
    pt::PumpUntilIdle();
}

TEST_F(ViewPaths, EveryWayIntoAViewShowsWhatTheStoreHolds) {
    Import();
    WriteSetting(u"STARTON30", kStartMonth);
    WriteSetting(u"VIEW_YEAR", 1);
    // The left soft key opens the Views menu.
    WriteSetting(u"VIEWMENU3", 1);
    record_.emplace();
    const Day today = today_;
    for (const Screen& screen : kScreens) {
        UseScreen(screen.width, screen.height);
        ASSERT_NE(Open(), nullptr);
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        // The day number of the month grid drawn at the index'th place in the grid (0 the first
        // cell), where a test taps.
        auto cell = [&](int index) -> RECT {
            const Texts texts = Shown();
            const pt::DrawnText* sun = FindText(texts, u"Sun");
            int i = 0;
            for (const auto& t : texts)
                if (sun && t.rect.top > sun->rect.bottom && AllDigits(t.text) && i++ == index) return t.rect;
            ADD_FAILURE() << size << " no grid cell " << index;
            return RECT{};
        };
        auto dayHead = [&](const Day& d) -> RECT {
            const Texts texts = Shown();
            const std::u16string md = platform::FromUtf8(std::to_string(d.m) + "/" + std::to_string(d.d));
            if (const pt::DrawnText* t = FindText(texts, md)) return t->rect;
            ADD_FAILURE() << size << " no heading " << Utf8(md) << "\n" << DumpTexts(texts);
            return RECT{};
        };
        auto timelineDay = [&](const Day& d) -> RECT {
            const Texts texts = Shown();
            for (const auto& t : texts)
                if (t.text == platform::FromUtf8(std::to_string(d.d)) && t.rect.top < ViewRect().top + 60) return t.rect;
            ADD_FAILURE() << size << " no timeline day " << d.d << "\n" << DumpTexts(texts);
            return RECT{};
        };
        struct Path {
            const char* name;
            std::function<void()> go;
            Day day;  // the day the views show after it
        };
        const std::vector<Path> allPaths = {
            {"start", [] {}, today},
            {"month: Down four weeks into January", [] { Press('4'); for (int i = 0; i < 4; ++i) Press(VK_DOWN); }, {2027, 1, 7}},
            {"month: tap the 24th", [&] { MonthOn(today); TapAt(cell(25)); }, {2026, 12, 24}},
            {"month: tap greyed January 1st", [&] { MonthOn(today); TapAt(cell(33)); }, {2027, 1, 1}},
            {"month: tap greyed December 31st", [&] { MonthOn({2027, 1, 15}); TapAt(cell(4)); }, {2026, 12, 31}},
            {"month: double tap the 31st", [&] { MonthOn(today); DoubleTapAt(cell(32)); }, {2026, 12, 31}},
            {"month: double tap greyed January 2nd", [&] { MonthOn(today); DoubleTapAt(cell(34)); }, {2027, 1, 2}},
            {"week: tap January 2nd", [&] { MonthOn({2026, 12, 30}); Press('5'); TapAt(dayHead({2027, 1, 2})); }, {2027, 1, 2}},
            {"week: Right to the next week", [&] { MonthOn({2027, 2, 24}); Press('5'); Press(VK_RIGHT); }, {2027, 3, 3}},
            {"timeline: tap January 2nd", [&] { MonthOn({2026, 12, 28}); ChooseFromMenu(VK_TSOFT1, {u"Schedule", u"Timeline Week"}); TapAt(timelineDay({2027, 1, 2})); }, {2027, 1, 2}},
            {"search: Night train, View", [&] {
                 Press('4');
                 ViewPathsChoose({u"..::Search"}, [](HWND dialog) {
                     pt::ActInsideDialog([](HWND) { pt::Key(VK_TSOFT1); });  // "View"
                     pt::Text(u"Night train");
                     RECT go{};
                     GetWindowRect(GetDlgItem(dialog, IDC_SEARCH_GO), &go);
                     pt::Tap((go.left + go.right) / 2, (go.top + go.bottom) / 2);
                 });
             }, {2027, 3, 28}},
            {"Go to Date: the spring clock change", [&] { Press('4'); GoToDay({2027, 3, 28}); }, {2027, 3, 28}},
            {"Go to Date: the autumn clock change", [&] { Press('4'); GoToDay({2027, 10, 31}); }, {2027, 10, 31}},
            {"year: Right, Enter", [&] { MonthOn({2027, 10, 31}); ChooseFromMenu(VK_TSOFT1, {u"Schedule", YearEntry()}); Press(VK_RIGHT); Press(VK_RETURN); }, {2027, 11, 1}},
            {"Options, Done", [&] { MonthOn({2026, 12, 24}); ViewPathsChoose({u"Options"}, [](HWND) { pt::Key(VK_TSOFT1); }); }, {2026, 12, 24}},
            {"Options, a standard theme, Done", [&] { ChooseTheme(2, true); }, {2026, 12, 24}},
            {"Options, a standard theme, Cancel", [&] { ChooseTheme(3, false); }, {2026, 12, 24}},
            {"restart", [&] { CloseProgram(); ASSERT_NE(Open(), nullptr); }, today},
        };
        const auto year = [] { ChooseFromMenu(VK_TSOFT1, {u"Schedule", YearEntry()}); };
        const std::vector<Path> halfYearPaths = {
            {"start", [] {}, today},
            {"Go to Date: the spring clock change", [&] { Press('4'); GoToDay({2027, 3, 28}); }, {2027, 3, 28}},
            // Down from October: January of the next year, the first half shown.
            {"half year: Down from October, Enter", [&] { MonthOn({2026, 10, 15}); year(); Press(VK_DOWN); Press(VK_RETURN); }, {2027, 1, 1}},
            // Up from February: November of the year before, the second half shown.
            {"half year: Up from February, Enter", [&] { MonthOn({2027, 2, 10}); year(); Press(VK_UP); Press(VK_RETURN); }, {2026, 11, 1}},
            {"half year: tap September, Enter", [&] {
                 MonthOn({2027, 10, 31});
                 year();
                 const Texts texts = Shown();
                 if (const pt::DrawnText* september = FindText(texts, u"September")) TapAt(september->rect);
                 else ADD_FAILURE() << size << " no September block\n" << DumpTexts(texts);
                 Press(VK_RETURN);
             }, {2027, 9, 1}},
        };
        struct ViewWay {
            const char* name;
            std::function<void()> go;
            LONG view;
        };
        const std::vector<ViewWay> allWays = {
            {"key 4", [] { Press('4'); }, kViewMonth},
            {"key 5", [] { Press('5'); }, kViewWeek},
            {"Timeline Week", [] { ChooseFromMenu(VK_TSOFT1, {u"Schedule", u"Timeline Week"}); }, kViewTimelineWeek},
            {"key 6", [] { Press('6'); }, kViewDates},
            {"key 4, Enter", [] { Press('4'); Press(VK_RETURN); }, kViewDay},
            {"Year", [] { Press('4'); ChooseFromMenu(VK_TSOFT1, {u"Schedule", YearEntry()}); }, kViewYear},
        };
        const std::vector<ViewWay> halfYearWays = {allWays.front(), allWays.back()};
        for (const Path& path : screen.Square() ? halfYearPaths : allPaths) {
            where_ = size + " | " + path.name;
            path.go();
            const Day shown = path.day;
            const Day selected{g_SelectedDate.wYear, g_SelectedDate.wMonth, g_SelectedDate.wDay};
            if (selected != shown) Differ(shown, "selected " + shown.Iso(), "selected " + selected.Iso());
            if (ViewId != kViewApptPreview) CheckView(shown);
            for (const ViewWay& w : screen.Square() ? halfYearWays : allWays) {
                where_ = size + " | " + path.name + " | " + w.name;
                w.go();
                if (ViewId != w.view) {
                    Differ(shown, "view " + std::to_string(w.view), "view " + std::to_string(ViewId));
                    continue;
                }
                CheckView(shown);
            }
        }
        CloseProgram();
    }
    std::printf("%d differences\n", differences_);
}
}  // namespace
