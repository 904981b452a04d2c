// Several occurrences of one series on one day, as another program stored them: one moved there from
// the day before, one moved there from the day after (ahead of the day's own), and one moved onto
// the very time of the day's own. Every calendar view draws each of them with its own times, as
// `devicectl pim list` lists them; a row tapped and opened, or held and edited, is that occurrence,
// and a change or a deletion made from it reaches that occurrence in the store and no other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/theme_words.h"
#include "core/view_id.h"
#include "editors/appt_editor_state.h"
#include "editors/appt_form.h"
#include "editors/appt_form_fields.h"
#include "editors/appt_list_fields.h"
#include "editors/field_list.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/text.h"
#include "resources/resource.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/scoped_zone.h"
#include "tests/support/editor_steps.h"
#include "tests/support/listed_fields.h"
#include "tests/support/menu_keys.h"
#include "tests/support/paint_again.h"

namespace {

namespace pt = platform::testing;

// Thursday 10 December 2026 is the day the clock stands on.
constexpr const char* kCalendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Northwind Groupware//Calendar Export 4.2//EN\r\n"
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
    "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\nDTSTART:19700329T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nDTSTART:19701025T030000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
    // Yesterday's moved to this afternoon, after today's own.
    "BEGIN:VEVENT\r\nUID:physio@northwind.example\r\nSUMMARY:Physio\r\nLOCATION:Praxis Nord\r\n"
    "DTSTART;TZID=Europe/Berlin:20261209T111500\r\nDTEND;TZID=Europe/Berlin:20261209T121500\r\n"
    "RRULE:FREQ=DAILY;COUNT=5\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:physio@northwind.example\r\nSUMMARY:Physio\r\nLOCATION:Praxis Sued\r\n"
    "RECURRENCE-ID;TZID=Europe/Berlin:20261209T111500\r\n"
    "DTSTART;TZID=Europe/Berlin:20261210T151500\r\nDTEND;TZID=Europe/Berlin:20261210T161500\r\nEND:VEVENT\r\n"
    // Tomorrow's moved to this afternoon, ahead of today's own.
    "BEGIN:VEVENT\r\nUID:standup@northwind.example\r\nSUMMARY:Standup\r\n"
    "DTSTART;TZID=Europe/Berlin:20261209T170000\r\nDTEND;TZID=Europe/Berlin:20261209T173000\r\n"
    "RRULE:FREQ=DAILY;COUNT=4\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:standup@northwind.example\r\nSUMMARY:Standup\r\n"
    "RECURRENCE-ID;TZID=Europe/Berlin:20261211T170000\r\n"
    "DTSTART;TZID=Europe/Berlin:20261210T163000\r\nDTEND;TZID=Europe/Berlin:20261210T170000\r\nEND:VEVENT\r\n"
    // Monday's moved onto Thursday's own time.
    "BEGIN:VEVENT\r\nUID:review@northwind.example\r\nSUMMARY:Review\r\n"
    "DTSTART;TZID=Europe/Berlin:20261207T100000\r\nDTEND;TZID=Europe/Berlin:20261207T104500\r\n"
    "RRULE:FREQ=WEEKLY;BYDAY=MO,TH;COUNT=4\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:review@northwind.example\r\nSUMMARY:Review\r\n"
    "RECURRENCE-ID;TZID=Europe/Berlin:20261207T100000\r\n"
    "DTSTART;TZID=Europe/Berlin:20261210T100000\r\nDTEND;TZID=Europe/Berlin:20261210T104500\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// One occurrence as `devicectl pim list` gives it.
struct Listed {
    int start = 0;  // minute of the day
    int minutes = 0;
    std::u16string subject;
    bool operator==(const Listed&) const = default;
};

// "9:15a", as the views write a time of day.
std::u16string Clock(int minuteOfDay) {
    const int hour = minuteOfDay / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d%c", hour % 12 == 0 ? 12 : hour % 12, minuteOfDay % 60, hour < 12 ? 'a' : 'p');
    return platform::FromUtf8(text);
}
// The Day and Dates rows write the range, the other views the start.
enum class TimeForm { Range, Start };
std::u16string TimeOf(const Listed& item, TimeForm form) {
    const std::u16string start = Clock(item.start);
    return form == TimeForm::Start ? start : start + u"-" + Clock(item.start + item.minutes);
}
// A time of day as a row draws it: digits, a colon, ending in a or p.
bool LooksLikeTime(const std::u16string& text) {
    return !text.empty() && text[0] >= u'0' && text[0] <= u'9' && text.find(u':') != std::u16string::npos &&
           (text.back() == u'a' || text.back() == u'p');
}

using Texts = std::vector<pt::DrawnText>;

std::string Dump(const Texts& texts) {
    std::string out;
    for (const auto& t : texts)
        out += "  " + std::to_string(t.rect.left) + "," + std::to_string(t.rect.top) + " [" + platform::ToUtf8(t.text) + "]\n";
    return out;
}

// Where a view draws the rows of the 10th: the texts below `head` (and above `until`, when the view
// draws that below), within the column of `head` when `column` is set (the week's boxes).
struct Area {
    std::u16string head;
    std::u16string until;
    bool column = false;
};

// How a row is acted on: tapped and opened (Enter) into its preview, or held and edited (the item
// menu's Edit Appt.).
enum class Act { Preview, Edit };

// A view with little room draws the day's first rows and a mark that more follow.
enum class Room { All, First };

struct ViewCase {
    const char* name;
    LONG agendaFormat;
    std::function<void()> go;  // from the month view of the 10th
    Area area;
    TimeForm form;
    Act act;
    Room room = Room::All;
};
void PrintTo(const ViewCase& view, std::ostream* out) { *out << view.name; }

const ViewCase kViews[] = {
    {"DayList", kAgendaTwoLines, [] { pt::Key(VK_RETURN); }, {u"Thu December 10, 2026", u""}, TimeForm::Range, Act::Preview},
    {"DayDrawn", kAgendaDrawn, [] { pt::Key(VK_RETURN); }, {u"Thu December 10, 2026", u""}, TimeForm::Range, Act::Preview},
    {"DatesList", kAgendaTwoLines, [] { pt::Key('6'); }, {u"Thu December 10, 2026", u"Fri December 11, 2026"},
     TimeForm::Range, Act::Preview},
    {"DatesDrawn", kAgendaDrawn, [] { pt::Key('6'); }, {u"Thu December 10, 2026", u"Fri December 11, 2026"},
     TimeForm::Range, Act::Preview},
    {"MonthPane", kAgendaTwoLines, [] {}, {u"Thursday", u""}, TimeForm::Start, Act::Edit, Room::First},
    {"Week", kAgendaTwoLines, [] { pt::Key('5'); }, {u"12/10", u"", true}, TimeForm::Start, Act::Edit, Room::First},
    {"Timeline", kAgendaTwoLines,
     [] { testsupport::ChooseFromSoftKeyMenu(VK_TSOFT1, {u"Schedule", u"Timeline Week"}); }, {u"12/10", u"", true},
     TimeForm::Start, Act::Edit, Room::First},
};

// The texts of the view's rows of the 10th; none (a failure added) when the view draws no head.
Texts RowTexts(const Texts& texts, const Area& area) {
    const auto head = std::find_if(texts.begin(), texts.end(), [&](const pt::DrawnText& t) { return t.text == area.head; });
    if (head == texts.end()) {
        ADD_FAILURE() << "no " << platform::ToUtf8(area.head) << "\n" << Dump(texts);
        return {};
    }
    LONG bottom = INT32_MAX, left = INT32_MIN, right = INT32_MAX;
    for (const auto& t : texts) {
        if (!area.until.empty() && t.text == area.until) bottom = std::min(bottom, t.rect.top);
        if (!area.column || t.text.find(u'/') == std::u16string::npos || &t == &*head) continue;
        // The box below in the same column ends it; the boxes beside it bound it.
        if (t.rect.top > head->rect.top && std::abs(t.rect.left - head->rect.left) < 8) bottom = std::min(bottom, t.rect.top);
        if (std::abs(t.rect.top - head->rect.top) < 4 && t.rect.left > head->rect.left) right = std::min(right, t.rect.left);
        if (std::abs(t.rect.top - head->rect.top) < 4 && t.rect.left < head->rect.left) left = std::max(left, t.rect.right);
    }
    Texts out;
    for (const auto& t : texts)
        if (t.rect.top >= head->rect.bottom && t.rect.bottom <= bottom && t.rect.left >= left && t.rect.right <= right)
            out.push_back(t);
    return out;
}

// The times of the rows, top to bottom.
std::vector<std::u16string> Times(const Texts& rows) {
    std::vector<std::u16string> out;
    for (const auto& t : rows)
        if (LooksLikeTime(t.text)) out.push_back(t.text);
    return out;
}

class OccurrenceRows : public frametest::ProgramTest {
protected:
    OccurrenceRows() { FreezeTestDay(); }
    ~OccurrenceRows() override { CloseProgram(); }

    // The series imported; the program started on the month view of the 10th, with the list-style
    // editor.
    void Start(LONG agendaFormat, const char* calendar = kCalendar, const char* imported = "imported 3 items\n",
               LONG listEditor = 1) {
        EXPECT_EQ(ImportFile("series.ics", calendar), imported);
        WriteSetting(u"STARTON30", kStartMonth);
        WriteSetting(u"AGENDAFMT", agendaFormat);
        // The left soft key opens the Views menu.
        WriteSetting(u"VIEWMENU3", 1);
        WriteSetting(u"LISTEDIT", listEditor);
        ASSERT_NE(Open(), nullptr);
    }

    // What the store lists from the 9th to the 11th: start, minutes and subject, in start order.
    std::vector<std::string> StoreAround() {
        std::vector<std::string> items;
        for (const std::vector<std::string>& f :
             testsupport::ListedFields(Devicectl({"pim", "list", "appointments", "--from", "2026-12-09", "--to", "2026-12-11"})))
            items.push_back(f[1] + " " + f[2] + " " + f[3]);
        std::sort(items.begin(), items.end());
        return items;
    }

    // What the store lists for the 10th, in start order.
    std::vector<Listed> StoreToday() {
        std::vector<Listed> items;
        for (const std::vector<std::string>& f :
             testsupport::ListedFields(Devicectl({"pim", "list", "appointments", "--from", "2026-12-10", "--to", "2026-12-10"}))) {
            if (f[1].rfind("2026-12-10", 0) != 0) continue;
            const int minute = std::stoi(f[1].substr(11, 2)) * 60 + std::stoi(f[1].substr(14, 2));
            items.push_back({minute, std::stoi(f[2]), platform::FromUtf8(f[3])});
        }
        std::sort(items.begin(), items.end(), [](const Listed& a, const Listed& b) { return a.start < b.start; });
        return items;
    }

    // The screen painted again whole, its texts in the view.
    Texts Shown() {
        record_.Clear();
        testsupport::InvalidateWithChildren(g_Frame.mainWnd);
        pt::PumpUntilIdle();
        return ViewTexts(record_);
    }
    static void Press(UINT key) {
        pt::Key(key);
        pt::PumpUntilIdle();
    }
    // The view from the month view of the 10th.
    static void Reach(const ViewCase& view) {
        Press('4');
        view.go();
        pt::PumpUntilIdle();
    }
    // Where the view draws the time text now; none (a failure added) when it does not.
    std::optional<POINT> RowAt(const ViewCase& view, const std::u16string& time) {
        const Texts rows = RowTexts(Shown(), view.area);
        for (const auto& t : rows)
            if (t.text == time) return POINT{(t.rect.left + t.rect.right) / 2, (t.rect.top + t.rect.bottom) / 2};
        ADD_FAILURE() << view.name << " draws no row at " << platform::ToUtf8(time) << "\n" << Dump(rows);
        return std::nullopt;
    }

    // Where the view draws the subject now; none (a failure added) when it does not.
    std::optional<POINT> SubjectAt(const ViewCase& view, const std::u16string& subject) {
        const Texts rows = RowTexts(Shown(), view.area);
        for (const auto& t : rows)
            if (t.text == subject) return POINT{(t.rect.left + t.rect.right) / 2, (t.rect.top + t.rect.bottom) / 2};
        ADD_FAILURE() << view.name << " draws no row of " << platform::ToUtf8(subject) << "\n" << Dump(rows);
        return std::nullopt;
    }
    // Whether the selection's frame runs along the top of the line whose text this is, right of it (the
    // line above's frame ends just below).
    static bool Framed(const pt::DrawnText& text) {
        const COLORREF frame = ThemeColor(kThemeSelFrameColor);
        for (LONG x = text.rect.right + 2; x < text.rect.right + 12; ++x)
            if (pt::ReadScreenPixel(x, text.rect.top) == frame) return true;
        return false;
    }
    // The hold's item menu, down to `entry`, Enter; `inside` runs in the dialog it opens.
    // The menu comes up as the hold is handled, after this has returned.
    static void HoldAndChoose(POINT at, const std::u16string& entry, const std::function<void(HWND)>& inside = nullptr) {
        pt::ActInsideModalLoop([entry, inside] {
            int steps = 0;
            for (const std::u16string& text : pt::OpenMenuTexts()) {
                if (text != u"-") ++steps;
                if (text == entry) break;
            }
            for (int i = 0; i < steps; ++i) pt::Key(VK_DOWN);
            if (inside) pt::ActInsideDialog(inside);
            pt::Key(VK_RETURN);
        });
        pt::Hold(at.x, at.y);
    }

    // The list-style editor opened by `open` (which runs `inside` in the next dialog), its question
    // answered "this occurrence only"; `act` runs in it and must close it. False when none opened.
    using Inside = std::function<void(HWND)>;
    bool EditOccurrence(const Inside& act, const std::function<void(const Inside&)>& open) {
        pt::ClearMessageBoxes();
        bool asked = false, opened = false;
        Inside inside = [&](HWND dialog) {
            if (!dialog) {
                // The question, or an error after it: the editor may still come.
                pt::ActInsideDialog(inside);
                pt::EndModalLoop(asked ? IDOK : IDYES);
                asked = true;
                return;
            }
            opened = true;
            act(dialog);
        };
        open(inside);
        pt::PumpUntilIdle();
        pt::DropModalActions();
        pt::ClearDialogs();
        return opened;
    }
    // The minute of the day the list-style editor's start shows.
    static int EditorStart() { return g_ApptEditor.dates.startTime.wHour * 60 + g_ApptEditor.dates.startTime.wMinute; }

    pt::DrawRecord record_;
    // The device is in Berlin; devicectl, started from here, is too.
    ScopedTimeZone zone_{"Europe/Berlin"};
};

class OccurrenceViews : public OccurrenceRows, public ::testing::WithParamInterface<ViewCase> {};

// Each view draws every occurrence of the 10th once, with its own times: the two at one time too.
TEST_P(OccurrenceViews, DrawsEveryOccurrenceWithItsOwnTimes) {
    const ViewCase& view = GetParam();
    Start(view.agendaFormat);
    const std::vector<Listed> store = StoreToday();
    ASSERT_EQ(store.size(), 6u) << "the store lists the day's six occurrences";
    std::vector<std::u16string> expected;
    for (const Listed& item : store) expected.push_back(TimeOf(item, view.form));
    Reach(view);
    const Texts texts = Shown();
    const std::vector<std::u16string> drawn = Times(RowTexts(texts, view.area));
    // The first four hold both occurrences of two series.
    if (view.room == Room::First && drawn.size() >= 4 && drawn.size() < expected.size()) expected.resize(drawn.size());
    EXPECT_EQ(drawn, expected) << Dump(texts);
}

// A row acted on is that occurrence: tapped and opened, its preview shows its start; held and
// edited, the editor shows its start.
TEST_P(OccurrenceViews, ActsOnTheOccurrenceOfTheRow) {
    const ViewCase& view = GetParam();
    Start(view.agendaFormat);
    const std::vector<Listed> store = StoreToday();
    ASSERT_EQ(store.size(), 6u);
    for (const Listed& item : store) {
        const std::u16string time = TimeOf(item, view.form);
        // The two at one time look alike: which one a tap takes cannot be told.
        if (std::count_if(store.begin(), store.end(), [&](const Listed& o) { return o.start == item.start; }) > 1) continue;
        SCOPED_TRACE(platform::ToUtf8(time));
        Reach(view);
        const std::vector<std::u16string> drawn = Times(RowTexts(Shown(), view.area));
        if (view.room == Room::First && std::find(drawn.begin(), drawn.end(), time) == drawn.end()) continue;
        const std::optional<POINT> row = RowAt(view, time);
        if (!row) continue;
        if (view.act == Act::Preview) {
            pt::Tap(row->x, row->y);
            pt::PumpUntilIdle();
            Press(VK_RETURN);
            ASSERT_EQ(ViewId, kViewApptPreview);
            const Texts preview = Shown();
            EXPECT_TRUE(std::any_of(preview.begin(), preview.end(), [&](const pt::DrawnText& t) {
                return t.text.find(Clock(item.start)) != std::u16string::npos;
            })) << Dump(preview);
            Press(VK_ESCAPE);
        } else {
            int shown = -1;
            EXPECT_TRUE(EditOccurrence(
                [&](HWND) {
                    shown = EditorStart();
                    testsupport::ChooseFromMenu(u"Cancel");
                },
                [&](const Inside& inside) {
                    // The item menu the hold opens: down to Edit Appt., Enter.
                    pt::ActInsideModalLoop([&inside] {
                        int steps = 0;
                        for (const std::u16string& text : pt::OpenMenuTexts()) {
                            if (text != u"-") ++steps;
                            if (text == u"Edit Appt.") break;
                        }
                        for (int i = 0; i < steps; ++i) pt::Key(VK_DOWN);
                        pt::ActInsideDialog(inside);
                        pt::Key(VK_RETURN);
                    });
                    pt::Hold(row->x, row->y);
                }));
            EXPECT_EQ(shown, item.start);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, OccurrenceViews, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

// Two corners of the 10th. The 9th's Shift, moved to 23:30 and two hours long (as "Late shift"), runs
// into the 10th beside the 10th's own Shift at 22:00; Monday's Review, moved onto Thursday's very
// start (as "Board review", an hour long), beside Thursday's own. On the 11th the 10th's Shift runs
// in beside the 11th's own, and the 10th's Sync, moved to 8:00 (as "Early sync"), an hour before the
// 11th's own.
constexpr const char* kCorners =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Northwind Groupware//Calendar Export 4.2//EN\r\n"
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
    "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\nDTSTART:19700329T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nDTSTART:19701025T030000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
    "BEGIN:VEVENT\r\nUID:shift@northwind.example\r\nSUMMARY:Shift\r\n"
    "DTSTART;TZID=Europe/Berlin:20261209T220000\r\nDTEND;TZID=Europe/Berlin:20261210T020000\r\n"
    "RRULE:FREQ=DAILY;COUNT=3\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:shift@northwind.example\r\nSUMMARY:Late shift\r\n"
    "RECURRENCE-ID;TZID=Europe/Berlin:20261209T220000\r\n"
    "DTSTART;TZID=Europe/Berlin:20261209T233000\r\nDTEND;TZID=Europe/Berlin:20261210T013000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:review@northwind.example\r\nSUMMARY:Review\r\n"
    "DTSTART;TZID=Europe/Berlin:20261207T100000\r\nDTEND;TZID=Europe/Berlin:20261207T104500\r\n"
    "RRULE:FREQ=WEEKLY;BYDAY=MO,TH;COUNT=4\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:review@northwind.example\r\nSUMMARY:Board review\r\nLOCATION:Board room\r\n"
    "RECURRENCE-ID;TZID=Europe/Berlin:20261207T100000\r\n"
    "DTSTART;TZID=Europe/Berlin:20261210T100000\r\nDTEND;TZID=Europe/Berlin:20261210T110000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:sync@northwind.example\r\nSUMMARY:Sync\r\n"
    "DTSTART;TZID=Europe/Berlin:20261210T090000\r\nDTEND;TZID=Europe/Berlin:20261210T093000\r\n"
    "RRULE:FREQ=DAILY;COUNT=3\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:sync@northwind.example\r\nSUMMARY:Early sync\r\n"
    "RECURRENCE-ID;TZID=Europe/Berlin:20261210T090000\r\n"
    "DTSTART;TZID=Europe/Berlin:20261211T080000\r\nDTEND;TZID=Europe/Berlin:20261211T083000\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";
constexpr const char* kCornersImported = "imported 3 items\n";

// The rows of the 10th, top to bottom, and the occurrence each is.
struct CornerRow {
    const char16_t* subject;
    int day;
    int start;  // minute of the day
};
constexpr CornerRow kCornerRows[] = {
    {u"Late shift", 9, 23 * 60 + 30}, {u"Review", 10, 10 * 60}, {u"Board review", 10, 10 * 60}, {u"Shift", 10, 22 * 60}};

class OccurrenceCorners : public OccurrenceRows, public ::testing::WithParamInterface<ViewCase> {};

// Each view draws the four rows of the 10th as the occurrences they are, and each row tapped and
// opened, or held and edited, is its own occurrence: the one run in from the day before beside its
// series' own of the day, and the one moved onto another's very start.
TEST_P(OccurrenceCorners, EachRowIsItsOwnOccurrence) {
    const ViewCase& view = GetParam();
    Start(view.agendaFormat, kCorners, kCornersImported);
    Reach(view);
    const Texts texts = Shown();
    std::vector<std::u16string> drawn, expected;
    for (const CornerRow& row : kCornerRows) expected.push_back(row.subject);
    for (const auto& t : RowTexts(texts, view.area))
        if (std::find(expected.begin(), expected.end(), t.text) != expected.end()) drawn.push_back(t.text);
    EXPECT_EQ(drawn, expected) << Dump(texts);
    for (const CornerRow& row : kCornerRows) {
        const std::u16string subject = row.subject;
        SCOPED_TRACE(platform::ToUtf8(subject));
        Reach(view);
        const std::optional<POINT> at = SubjectAt(view, subject);
        if (!at) continue;
        if (view.act == Act::Preview) {
            pt::Tap(at->x, at->y);
            pt::PumpUntilIdle();
            Press(VK_RETURN);
            ASSERT_EQ(ViewId, kViewApptPreview);
            const Texts preview = Shown();
            EXPECT_TRUE(std::any_of(preview.begin(), preview.end(), [&](const pt::DrawnText& t) { return t.text == subject; }))
                << Dump(preview);
            Press(VK_ESCAPE);
        } else {
            // Tapped, its line alone is framed: not the other of its series at its start.
            pt::Tap(at->x, at->y);
            pt::PumpUntilIdle();
            const Texts now = RowTexts(Shown(), view.area);
            for (const CornerRow& other : kCornerRows) {
                for (const auto& t : now) {
                    if (t.text == other.subject) {
                        EXPECT_EQ(Framed(t), other.subject == subject) << platform::ToUtf8(other.subject);
                    }
                }
            }
            std::u16string opened;
            int day = -1, start = -1;
            EXPECT_TRUE(EditOccurrence(
                [&](HWND) {
                    opened = g_ApptEditor.subject;
                    day = g_ApptEditor.dates.startDate.wDay;
                    start = EditorStart();
                    testsupport::ChooseFromMenu(u"Cancel");
                },
                [&](const Inside& inside) { HoldAndChoose(*at, u"Edit Appt.", inside); }));
            EXPECT_EQ(platform::ToUtf8(opened), platform::ToUtf8(subject));
            EXPECT_EQ(day, row.day);
            EXPECT_EQ(start, row.start);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, OccurrenceCorners, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

// The appointment form, opened from the preview of the second of the two rows at one start and
// answered "this occurrence only", is that occurrence: it shows its subject, the end it is given
// reaches that occurrence in the store, and the preview after Done shows it. Opened from the row run
// in from the day before, it is that one.
TEST_F(OccurrenceRows, FormOpensTheOccurrenceOfTheRow) {
    Start(kAgendaTwoLines, kCorners, kCornersImported, 0);
    const ViewCase& day = kViews[0];
    const auto formFromRow = [&](const std::u16string& subject, const Inside& act) {
        Reach(day);
        const std::optional<POINT> row = SubjectAt(day, subject);
        if (!row) return std::u16string();
        pt::Tap(row->x, row->y);
        pt::PumpUntilIdle();
        Press(VK_RETURN);
        EXPECT_EQ(ViewId, kViewApptPreview);
        std::u16string shown;
        EXPECT_TRUE(EditOccurrence([&](HWND dialog) {
            char16_t text[64] = {};
            GetDlgItemTextW(dialog, kApptSubjectId, text, 64);
            shown = text;
            act(dialog);
        }, [](const Inside& inside) {
            pt::ActInsideDialog(inside);
            pt::Key(VK_TSOFT1);  // the preview's Edit
        }));
        return shown;
    };
    EXPECT_EQ(platform::ToUtf8(formFromRow(u"Late shift", [](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); })),
              "Late shift");
    Press(VK_ESCAPE);
    EXPECT_EQ(platform::ToUtf8(formFromRow(u"Board review", [](HWND dialog) {
                  const DateRec end(2026, 12, 10, 11, 30);
                  SetPickerValue(dialog, kApptEndTimeId, &end);
                  SendMessageW(dialog, WM_COMMAND, IDM_DLG_DONE, 0);
              })),
              "Board review");
    EXPECT_EQ(ViewId, kViewApptPreview);
    const Texts preview = Shown();
    EXPECT_TRUE(std::any_of(preview.begin(), preview.end(), [](const pt::DrawnText& t) { return t.text == u"Board review"; }))
        << Dump(preview);
    const std::vector<std::string> store = StoreAround();
    EXPECT_NE(std::find(store.begin(), store.end(), "2026-12-10 10:00 90 Board review"), store.end());
    EXPECT_NE(std::find(store.begin(), store.end(), "2026-12-10 10:00 45 Review"), store.end());
}

// Changes and deletions made from the corners' rows reach the occurrence of the row and no other:
// Thursday's own Review, changed alone to end an hour later, is still the one its preview shows after
// Done, though the change puts Monday's moved one ahead of it at their common start; Monday's,
// deleted from the month's day pane, goes and Thursday's stays; the Late shift run in from the 9th,
// deleted from the week, goes and the 10th's own Shift stays, as the 11th's own does when the 10th's,
// run into the 11th, is deleted from the Day list; the Early sync moved onto the very start of the
// 11th's own Sync is still the one its preview shows after Done.
TEST_F(OccurrenceRows, CornerChangesAndDeletionsReachTheirOccurrence) {
    Start(kAgendaTwoLines, kCorners, kCornersImported);
    const ViewCase& day = kViews[0];
    ViewCase dayAfter = day;
    dayAfter.area.head = u"Fri December 11, 2026";
    // From the preview of the row: its editor, "this occurrence only", the field a tap and the right
    // key put an hour later, Done.
    const auto laterFromPreview = [&](const ViewCase& view, const std::u16string& subject, DateRec* field,
                                      int expectedStart) {
        const std::optional<POINT> row = SubjectAt(view, subject);
        ASSERT_TRUE(row);
        pt::Tap(row->x, row->y);
        pt::PumpUntilIdle();
        Press(VK_RETURN);
        ASSERT_EQ(ViewId, kViewApptPreview);
        int opened = -1;
        ASSERT_TRUE(EditOccurrence([&](HWND dialog) {
            opened = EditorStart();
            const LONG index = FindValSnapFor(field);
            ASSERT_GE(index, 0);
            testsupport::TapFieldRow(GetDlgItem(dialog, IDC_APPT_FIELD_LIST), index);
            Press(VK_RIGHT);
            pt::Key(VK_TSOFT1);  // Done
        }, [](const Inside& inside) {
            pt::ActInsideDialog(inside);
            pt::Key(VK_TSOFT1);  // the preview's Edit
        }));
        EXPECT_EQ(opened, expectedStart);
        EXPECT_EQ(ViewId, kViewApptPreview);
        const Texts preview = Shown();
        EXPECT_TRUE(std::any_of(preview.begin(), preview.end(), [&](const pt::DrawnText& t) { return t.text == subject; }))
            << Dump(preview);
        Press(VK_ESCAPE);
    };
    const auto deleteFromHold = [&](const ViewCase& view, const std::u16string& subject) {
        Reach(view);
        const std::optional<POINT> row = SubjectAt(view, subject);
        ASSERT_TRUE(row);
        pt::ClearMessageBoxes();
        pt::AnswerMessageBox(IDYES);  // this occurrence only
        pt::AnswerMessageBox(IDYES);  // delete it
        HoldAndChoose(*row, u"Delete Appt.");
        pt::PumpUntilIdle();
        pt::ClearMessageBoxes();
    };

    Reach(day);
    laterFromPreview(day, u"Review", &g_ApptEditor.dates.endTime, 10 * 60);
    deleteFromHold(kViews[4], u"Board review");
    deleteFromHold(kViews[5], u"Late shift");
    // The 11th's first row is the 10th's Shift.
    Reach(day);
    Press(VK_RIGHT);
    const std::optional<POINT> carried = SubjectAt(dayAfter, u"Shift");
    ASSERT_TRUE(carried);
    pt::Tap(carried->x, carried->y);
    pt::PumpUntilIdle();
    pt::ClearMessageBoxes();
    pt::AnswerMessageBox(IDYES);
    pt::AnswerMessageBox(IDYES);
    EXPECT_TRUE(testsupport::ChooseFromMenuPath({u"More", u"Delete Appt."}));
    pt::ClearMessageBoxes();
    laterFromPreview(dayAfter, u"Early sync", &g_ApptEditor.dates.startTime, 8 * 60);

    EXPECT_EQ(StoreAround(), (std::vector<std::string>{"2026-12-10 10:00 105 Review", "2026-12-11 09:00 30 Early sync",
                                                        "2026-12-11 09:00 30 Sync", "2026-12-11 22:00 240 Shift"}));
}


// The afternoon's Physio, moved there from the day before, opened from its row and put an hour
// later as "this occurrence only": the store moves that occurrence, not the morning's, and the
// preview after Done shows it at its new time. The afternoon's own Standup, behind the one moved
// ahead of it, deleted alone from its row: the store keeps the moved one.
TEST_F(OccurrenceRows, ChangesAndDeletionsFromARowReachThatOccurrence) {
    Start(kAgendaTwoLines);
    const ViewCase& day = kViews[0];
    Reach(day);
    std::optional<POINT> row = RowAt(day, u"3:15p-4:15p");
    ASSERT_TRUE(row);
    pt::Tap(row->x, row->y);
    pt::PumpUntilIdle();
    Press(VK_RETURN);
    ASSERT_EQ(ViewId, kViewApptPreview);
    int opened = -1;
    ASSERT_TRUE(EditOccurrence([&](HWND dialog) {
        opened = EditorStart();
        const LONG index = FindValSnapFor(&g_ApptEditor.dates.startTime);
        ASSERT_GE(index, 0);
        testsupport::TapFieldRow(GetDlgItem(dialog, IDC_APPT_FIELD_LIST), index);
        Press(VK_RIGHT);     // an hour later
        pt::Key(VK_TSOFT1);  // Done
    }, [](const Inside& inside) {
        pt::ActInsideDialog(inside);
        pt::Key(VK_TSOFT1);  // the preview's Edit
    }));
    EXPECT_EQ(opened, 15 * 60 + 15);
    EXPECT_EQ(ViewId, kViewApptPreview);
    const Texts preview = Shown();
    EXPECT_TRUE(std::any_of(preview.begin(), preview.end(), [](const pt::DrawnText& t) { return t.text.find(u"4:15p") != std::u16string::npos; }))
        << Dump(preview);
    Press(VK_ESCAPE);

    Reach(day);
    row = RowAt(day, u"5:00p-5:30p");
    ASSERT_TRUE(row);
    pt::Tap(row->x, row->y);
    pt::PumpUntilIdle();
    pt::AnswerMessageBox(IDYES);  // this occurrence only
    pt::AnswerMessageBox(IDYES);  // delete it
    EXPECT_TRUE(testsupport::ChooseFromMenuPath({u"More", u"Delete Appt."}));
    pt::ClearMessageBoxes();

    const std::vector<Listed> expected = {{10 * 60, 45, u"Review"},      {10 * 60, 45, u"Review"},
                                          {11 * 60 + 15, 60, u"Physio"}, {16 * 60 + 15, 60, u"Physio"},
                                          {16 * 60 + 30, 30, u"Standup"}};
    EXPECT_EQ(StoreToday(), expected);
    Reach(day);
    const Texts texts = Shown();
    EXPECT_EQ(Times(RowTexts(texts, day.area)),
              (std::vector<std::u16string>{u"10:00a-10:45a", u"10:00a-10:45a", u"11:15a-12:15p", u"4:15p-5:15p", u"4:30p-5:00p"}))
        << Dump(texts);
}

}  // namespace
