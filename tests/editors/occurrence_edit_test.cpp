// One occurrence of a series that another program stored, edited in both appointment editors through
// the program's windows: what is changed stays with that occurrence, Done without a change writes
// nothing, an occurrence running past midnight opens from its second day, and the Occurs labels name
// the pattern the store holds. A change of the whole series carries its changed occurrences along.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "core/appt_readers.h"
#include "core/cat_loading.h"
#include "core/cmd_line.h"
#include "core/cur_item.h"
#include "core/date_text.h"
#include "editors/appt_editor_state.h"
#include "editors/appt_form.h"
#include "editors/appt_form_fields.h"
#include "editors/appt_list_editor.h"
#include "editors/field_list.h"
#include "editors/recur_choices.h"
#include "editors/reminders.h"
#include "platform/controls.h"
#include "tests/frame/program_fixture.h"
#include "tests/platform/kernel/time_test_support.h"
#include "tests/support/editor_steps.h"
#include "tests/support/menu_keys.h"
#include "tests/support/shows_subject.h"
#include "tests/support/store_bytes.h"

namespace {

namespace pt = platform::testing;

enum class Editor { List, Form };
constexpr Editor kEditors[] = {Editor::List, Editor::Form};

// Each case runs in the list-style editor and in the form, each on a device of its own.
class OccurrenceEditing : public frametest::ProgramTest, public ::testing::WithParamInterface<Editor> {
protected:
    OccurrenceEditing() { FreezeFixtureDay(); }

    // The fixture's series imported, the program started with the editor (and the setting that hides
    // private appointments when asked).
    void Start(Editor editor, bool hidePrivate = false) {
        EXPECT_EQ(Devicectl({"pim", "import", std::string(QV_FIXTURES_DIR) + "/pim/occurrences.ics"}),
                  "imported 3 items\n");
        WriteSetting(u"STARTON30", kStartDay);
        WriteSetting(u"LISTEDIT", editor == Editor::List ? 1 : 0);
        WriteSetting(u"HIDEPRIVATE", hidePrivate ? 1 : 0);
        ASSERT_NE(Open(), nullptr);
    }

    // The Day view of that day of March (of the year the clock stands in), reached from the month view.
    void ShowDay(int day, int month = 3) {
        Command(IDM_VIEW_MONTH);
        GoToDate(month, day);
        Command(IDM_VIEW_MONTH);
        record_.Clear();
        pt::Key(VK_RETURN);
        pt::PumpUntilIdle();
        EXPECT_EQ(ViewId, kViewDay);
    }
    bool DayShows(int day, const std::u16string& subject) {
        ShowDay(day);
        for (const auto& t : ViewTexts(record_))
            if (testsupport::ShowsSubject(t.text, subject)) return true;
        return false;
    }
    // The Day view of the day with the subject's row tapped; false when it draws none.
    bool SelectOn(int day, const std::u16string& subject, int month = 3) {
        ShowDay(day, month);
        for (const auto& t : ViewTexts(record_)) {
            if (!testsupport::ShowsSubject(t.text, subject)) continue;
            pt::Tap((t.rect.left + t.rect.right) / 2, (t.rect.top + t.rect.bottom) / 2);
            pt::PumpUntilIdle();
            return true;
        }
        ADD_FAILURE() << "the Day view of " << month << "/" << day << " draws no row of " << platform::ToUtf8(subject) << "\n"
                      << Dump(record_);
        return false;
    }

    // Menu > Edit Appt., the question answered; `act` runs in the editor once it is up and must
    // close it. False when no editor opened. The message boxes after the question are kept in `boxes_`.
    bool EditAppt(int answer, const std::function<void(HWND)>& act) {
        pt::ClearMessageBoxes();
        bool asked = false, opened = false;
        std::function<void(HWND)> inside = [&](HWND dialog) {
            if (!dialog) {
                // The question, or an error after it: the editor may still come.
                pt::ActInsideDialog(inside);
                pt::EndModalLoop(asked ? IDOK : answer);
                asked = true;
                return;
            }
            opened = true;
            oid_ = g_CurItem.oid;
            act(dialog);
        };
        EXPECT_TRUE(testsupport::ChooseFromMenu(u"Edit Appt.", inside));
        pt::ClearDialogs();
        boxes_.clear();
        const auto shown = pt::MessageBoxesShown();
        for (std::size_t i = 1; i < shown.size(); ++i) boxes_.push_back(platform::ToUtf8(shown[i].text));
        return opened;
    }

    static void Done() {
        pt::Key(VK_TSOFT1);
        pt::PumpUntilIdle();
    }
    static void Cancel() { testsupport::ChooseFromMenu(u"Cancel"); }

    // The list-style editor's row bound to the variable, tapped on its label, then stepped one choice
    // on with the right key (or ticked with the action key).
    static void StepListRow(HWND dialog, const void* variable, UINT key = VK_RIGHT) {
        const LONG index = FindValSnapFor(variable);
        ASSERT_GE(index, 0);
        testsupport::TapFieldRow(GetDlgItem(dialog, IDC_APPT_FIELD_LIST), index);
        pt::Key(key);
        pt::PumpUntilIdle();
    }
    static void TapControl(HWND dialog, int id) {
        RECT r{};
        GetWindowRect(GetDlgItem(dialog, id), &r);
        pt::Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        pt::PumpUntilIdle();
    }

    // What the editor shows as the Occurs choice.
    std::u16string OccursShown(Editor editor, HWND dialog) {
        if (editor == Editor::Form) {
            const HWND list = GetDlgItem(dialog, kOccursListId);
            const LRESULT row = SendMessageW(list, LB_GETCURSEL, 0, 0);
            std::u16string text(static_cast<std::size_t>(std::max<LRESULT>(0, SendMessageW(list, LB_GETTEXTLEN, row, 0))), u'\0');
            if (row >= 0) SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
            return text;
        }
        const LONG index = FindValSnapFor(&g_ApptEditor.occurs);
        if (index < 0) return u"<no row>";
        const ValSnap& row = ApptEditRows()[index];
        const LONG choice = row.indexValue - row.offset;
        return choice >= 0 && choice < row.choices.Size() ? row.choices[choice] : u"<none>";
    }
    // The day the editor's start shows.
    static int StartDayShown(Editor editor, HWND dialog) {
        if (editor == Editor::List) return g_ApptEditor.dates.startDate.wDay;
        DateRec start;
        return GetPickerValue(dialog, kApptStartDateId, start) ? start.wDay : 0;
    }

    static LONG Value(IAppointment* appt, HRESULT (IAppointment::*get)(LONG*)) {
        LONG value = -1;
        if (appt) (appt->*get)(&value);
        return value;
    }
    // The value of the series itself, and of its occurrence on a day of March 2009.
    static LONG SeriesValue(LONG oid, HRESULT (IAppointment::*get)(LONG*)) {
        return Value(GetPoomItem<IAppointment>(GetPoomApp(), oid, IID_IAppointment).Get(), get);
    }
    static LONG OccurrenceValue(LONG oid, int day, HRESULT (IAppointment::*get)(LONG*)) {
        return Value(ReadRecurPattern(oid, DateRec(2009, 3, day)).Get(), get);
    }

    // The minutes of the reminder the editor shows, 0 for none.
    static LONG ReminderShown(Editor editor, HWND dialog) {
        if (g_CustomReminder.useCustom) return CustomReminderMinutes(g_CustomReminder);
        if (editor == Editor::List) return ReminderChoiceMinutes(static_cast<int>(g_ApptEditor.reminder));
        return ReminderChoiceMinutes(static_cast<int>(SendDlgItemMessageW(dialog, kReminderListId, LB_GETCURSEL, 0, 0)));
    }

    pt::DrawRecord record_;
    std::vector<std::string> boxes_;
    LONG oid_ = kNoId;  // the series the last editor opened
};

// "This occurrence only" changed the whole series' sensitivity (every day then showed the lock, and
// with Hide Private on vanished) and stored no exception: the occurrence keeps it, the series and
// its other days do not; Done without a change writes nothing.
TEST_P(OccurrenceEditing, AChangeToOneOccurrenceStaysWithIt) {
    const Editor editor = GetParam();
    Start(editor, true);
    ASSERT_TRUE(SelectOn(25, u"Standup"));
    const std::string before = testsupport::StoreBytes();
    // The categories (and the list's icon) are the series': shown, not offered.
    bool categoriesOffered = true;
    ASSERT_TRUE(EditAppt(IDYES, [&](HWND dialog) {
        if (editor == Editor::List) {
            const auto locked = [](const void* variable) { return ApptEditRows()[FindValSnapFor(variable)].locked != 0; };
            categoriesOffered = !locked(&g_ApptEditor.categories) || !locked(&g_ApptEditor.icon);
        } else {
            categoriesOffered = IsWindowEnabled(GetDlgItem(dialog, kCatListBoxId)) != FALSE;
        }
        Done();
    }));
    EXPECT_FALSE(categoriesOffered);
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_TRUE(testsupport::StoreBytes() == before) << "Done without a change wrote to the store";
    const LONG oid = oid_;
    const LONG busy = SeriesValue(oid, &IAppointment::get_BusyStatus);

    ASSERT_TRUE(EditAppt(IDYES, [editor](HWND dialog) {
        if (editor == Editor::List) {
            StepListRow(dialog, &g_ApptEditor.sensitivity);  // Normal -> Personal
            StepListRow(dialog, &g_ApptEditor.status);
        } else {
            TapControl(dialog, kApptPrivateId);
        }
        Done();
    }));
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    const LONG sensitivity = editor == Editor::List ? olPersonal : olPrivate;
    EXPECT_EQ(OccurrenceValue(oid, 25, &IAppointment::get_Sensitivity), sensitivity);
    EXPECT_EQ(OccurrenceValue(oid, 26, &IAppointment::get_Sensitivity), olNormal);
    EXPECT_EQ(SeriesValue(oid, &IAppointment::get_Sensitivity), olNormal) << "the change reached the series";
    if (editor == Editor::List) {
        EXPECT_NE(OccurrenceValue(oid, 25, &IAppointment::get_BusyStatus), busy);
        EXPECT_EQ(OccurrenceValue(oid, 26, &IAppointment::get_BusyStatus), busy);
        EXPECT_EQ(SeriesValue(oid, &IAppointment::get_BusyStatus), busy);
    }
    EXPECT_FALSE(DayShows(25, u"Standup")) << "a private occurrence shown with Hide Private on\n" << Dump(record_);
    EXPECT_TRUE(DayShows(26, u"Standup")) << "the next day's occurrence hidden\n" << Dump(record_);
}

// An occurrence made all-day and given a reminder keeps both; the series and its other days keep
// theirs (the reminder's minutes were written to the whole series).
TEST_P(OccurrenceEditing, AnOccurrencesAllDayAndReminderStayWithIt) {
    const Editor editor = GetParam();
    Start(editor);
    ASSERT_TRUE(SelectOn(25, u"Standup"));
    ASSERT_TRUE(EditAppt(IDYES, [](HWND) { Cancel(); }));
    const LONG series = oid_;
    const auto reminder = [](IAppointment* appt) {
        VARIANT_BOOL set = VARIANT_FALSE;
        LONG minutes = -1;
        if (appt) {
            appt->get_ReminderSet(&set);
            appt->get_ReminderMinutesBeforeStart(&minutes);
        }
        return std::pair{set != VARIANT_FALSE, minutes};
    };
    const auto allDay = [](IAppointment* appt) {
        VARIANT_BOOL value = VARIANT_FALSE;
        if (appt) appt->get_AllDayEvent(&value);
        return value != VARIANT_FALSE;
    };
    const auto seriesItem = [series] { return GetPoomItem<IAppointment>(GetPoomApp(), series, IID_IAppointment); };
    const auto day = [series](int d) { return ReadRecurPattern(series, DateRec(2009, 3, d)); };
    const auto seriesReminder = reminder(seriesItem().Get());
    ASSERT_FALSE(allDay(seriesItem().Get()));

    ASSERT_TRUE(EditAppt(IDYES, [editor](HWND dialog) {
        if (editor == Editor::List) {
            StepListRow(dialog, &g_ApptEditor.allDay, VK_RETURN);
            StepListRow(dialog, &g_ApptEditor.reminder);
        } else {
            TapControl(dialog, kApptAllDayId);
            // The lower arrow of the reminder's spin: the next choice down the list.
            RECT spin{};
            GetWindowRect(GetDlgItem(dialog, kApptReminderSpinId), &spin);
            const int quarter = (spin.bottom - spin.top) / 4;
            pt::Tap((spin.left + spin.right) / 2, spin.bottom - 1 - quarter);
            pt::PumpUntilIdle();
        }
        Done();
    }));
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    const auto own = reminder(day(25).Get());
    EXPECT_TRUE(allDay(day(25).Get()));
    EXPECT_NE(own, seriesReminder) << "the occurrence's reminder was not changed";
    for (const auto& [what, appt] : {std::pair{"series", seriesItem()}, std::pair{"26 March", day(26)}}) {
        EXPECT_FALSE(allDay(appt.Get())) << what;
        EXPECT_EQ(reminder(appt.Get()), seriesReminder) << what;
    }
}

// A weekly series from Friday 23:00 to Saturday 01:00, opened from its Saturday: "this occurrence"
// showed "Error: Recur Main Error(-2147467259)" in the list-style editor; it opens as in the form.
// The whole series was labelled for the Saturday ("Every Saturday"): both name the stored Friday.
TEST_P(OccurrenceEditing, AnOccurrencePastMidnightOpensFromItsSecondDay) {
    const Editor editor = GetParam();
    Start(editor);
    ASSERT_TRUE(SelectOn(28, u"Late shift"));
    int startDay = 0;
    ASSERT_TRUE(EditAppt(IDYES, [&](HWND dialog) {
        startDay = StartDayShown(editor, dialog);
        Cancel();
    }));
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_EQ(startDay, 27);

    std::u16string occurs;
    ASSERT_TRUE(EditAppt(IDNO, [&](HWND dialog) {
        occurs = OccursShown(editor, dialog);
        Cancel();
    }));
    EXPECT_EQ(occurs, u"Every Friday");
}

// A series on the last Friday of the month (stored as week 5) that starts on the 27th, the fourth
// Friday, was labelled "4th Fri of Month": both editors name what the store keeps.
TEST_P(OccurrenceEditing, ALastWeekdaySeriesIsLabelledTheLast) {
    const Editor editor = GetParam();
    Start(editor);
    ASSERT_TRUE(SelectOn(27, u"Book club"));
    std::u16string occurs;
    ASSERT_TRUE(EditAppt(IDNO, [&](HWND dialog) {
        occurs = OccursShown(editor, dialog);
        Cancel();
    }));
    EXPECT_EQ(occurs, editor == Editor::List ? u"Last Fri of Month" : u"Last Friday of the Month");
}

// Another program's series whose changed occurrences ring otherwise: each occurrence's editor shows
// its own reminder (none, or another than the series'), and so does the record its preview draws its
// alarm icon from.
TEST_P(OccurrenceEditing, AnImportedOccurrencesOwnReminderIsShown) {
    const Editor editor = GetParam();
    const std::string event = "BEGIN:VEVENT\r\nUID:alarm@test\r\nSUMMARY:Alarm check\r\nDTEND:";
    EXPECT_EQ(ImportFile("alarms.ics",
                         "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + event +
                             "20090323T103000\r\nDTSTART:20090323T100000\r\nRRULE:FREQ=DAILY;COUNT=5\r\n"
                             "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT1H\r\nEND:VALARM\r\nEND:VEVENT\r\n" +
                             event + "20090325T103000\r\nDTSTART:20090325T100000\r\nRECURRENCE-ID:20090325T100000\r\n"
                                     "END:VEVENT\r\n" +
                             event + "20090326T103000\r\nDTSTART:20090326T100000\r\nRECURRENCE-ID:20090326T100000\r\n"
                                     "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT30M\r\nEND:VALARM\r\nEND:VEVENT\r\n"
                                     "END:VCALENDAR\r\n"),
              "imported 1 items\n");
    WriteSetting(u"STARTON30", kStartDay);
    WriteSetting(u"LISTEDIT", editor == Editor::List ? 1 : 0);
    ASSERT_NE(Open(), nullptr);
    for (const auto& [day, minutes] : {std::pair{24, 60}, std::pair{25, 0}, std::pair{26, 30}}) {
        SCOPED_TRACE(day);
        ASSERT_TRUE(SelectOn(day, u"Alarm check"));
        ApptRecord previewed;
        ASSERT_TRUE(LoadApptByOid(static_cast<LONG>(0x40000000u), previewed, DateRec(2009, 3, day)));
        EXPECT_EQ(previewed.reminderSet != 0, minutes != 0) << "the preview's alarm icon";
        LONG shown = -1;
        ASSERT_TRUE(EditAppt(IDYES, [&](HWND dialog) {
            shown = ReminderShown(editor, dialog);
            Cancel();
        }));
        EXPECT_EQ(shown, minutes);
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditors, OccurrenceEditing, ::testing::ValuesIn(kEditors),
                         [](const ::testing::TestParamInfo<Editor>& info) {
                             return info.param == Editor::List ? std::string("List") : std::string("Form");
                         });

// A whole series changed in either editor, on a Central European clock: "Navigation", daily at 12:00
// UTC through 2027, imported as a 14:00 series whose winter days are kept moved to 13:00; "Review",
// weekly on Monday at 10:00 from 30 November 2026, eight times, whose 14 December has only its
// location changed and whose 21 December was moved to 16:30.
class SeriesChanging : public OccurrenceEditing {
protected:
    // Each occurrence's start ("YYYY-MM-DD HH:MM") and length, by its day.
    using Occurrences = std::map<std::string, std::pair<std::string, int>>;

    SeriesChanging() : zone_("CET-1CEST,M3.5.0,M10.5.0/3") { FreezeTestDay(); }

    void Start(Editor editor) {
        EXPECT_EQ(Devicectl({"pim", "import", std::string(QV_FIXTURES_DIR) + "/pim/series_changes.ics"}),
                  "imported 2 items\n");
        WriteSetting(u"STARTON30", kStartDay);
        WriteSetting(u"LISTEDIT", editor == Editor::List ? 1 : 0);
        ASSERT_NE(Open(), nullptr);
    }

    // The occurrences of the subject as `devicectl pim list` gives them.
    Occurrences Listed(const std::string& subject) {
        Occurrences found;
        std::istringstream lines(Devicectl({"pim", "list", "appointments", "--from", "2026-11-01", "--to", "2028-01-31"}));
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
            if (fields.size() >= 4 && fields[3] == subject) found[fields[1].substr(0, 10)] = {fields[1], std::stoi(fields[2])};
        }
        return found;
    }

    static bool Summer(const DateRec& d) {
        const int key = d.wYear * 10000 + d.wMonth * 100 + d.wDay;
        return key >= 20270328 && key < 20271031;
    }
    static std::string Stamp(const DateRec& d, int minutes) {
        return platform::ToUtf8(platform::FormatW(u"%04d-%02d-%02d %02d:%02d", d.wYear, d.wMonth, d.wDay, minutes / 60,
                                                  minutes % 60));
    }
    // Navigation as its file gives it (12:00 UTC on the device's clock), `later` minutes later and
    // `length` long, on the days `keep` keeps.
    static Occurrences Navigation(int later, int length, const std::function<bool(const DateRec&)>& keep = {}) {
        Occurrences expected;
        for (DateRec d(2026, 12, 1); d.wYear < 2028; DateAddSpan(d, kOneDaySpan)) {
            if (keep && !keep(d)) continue;
            const int minutes = (Summer(d) ? 14 : 13) * 60 + later;
            expected[Stamp(d, 0).substr(0, 10)] = {Stamp(d, minutes), length};
        }
        return expected;
    }
    // The days whose occurrences differ, a few named.
    static std::string Differences(const Occurrences& expected, const Occurrences& listed) {
        std::string text;
        int count = 0;
        auto note = [&](const std::string& day, const std::string& want, const std::string& got) {
            if (++count <= 5) text += "  " + day + ": expected " + want + ", listed " + got + "\n";
        };
        for (const auto& [day, want] : expected) {
            const auto got = listed.find(day);
            const std::string shown = want.first + " (" + std::to_string(want.second) + ")";
            if (got == listed.end()) note(day, shown, "none");
            else if (got->second != want) note(day, shown, got->second.first + " (" + std::to_string(got->second.second) + ")");
        }
        for (const auto& [day, got] : listed)
            if (!expected.count(day)) note(day, "none", got.first);
        return count == 0 ? std::string() : std::to_string(count) + " days differ:\n" + text;
    }

    // The start (and with it the end), or the end alone, `hours` later.
    static void MoveTime(Editor editor, HWND dialog, bool endOnly, int hours) {
        if (editor == Editor::List) {
            for (int i = 0; i < hours; ++i)
                StepListRow(dialog, endOnly ? static_cast<const void*>(&g_ApptEditor.dates.endTime)
                                            : static_cast<const void*>(&g_ApptEditor.dates.startTime));
            return;
        }
        for (const int id : {kApptStartTimeId, kApptEndTimeId}) {
            if (endOnly && id == kApptStartTimeId) continue;
            DateRec time;
            ASSERT_TRUE(GetPickerValue(dialog, id, time));
            DateAddSpan(time, DateSpan{0, hours, 0, 0});
            SetPickerValue(dialog, id, &time);
        }
    }
    // The Occurs choice made, from the one shown, as the user steps or picks it.
    static void ChooseOccurs(Editor editor, HWND dialog, LONG choice) {
        if (editor == Editor::List) {
            const auto shown = [] {
                const ValSnap& row = ApptEditRows()[FindValSnapFor(&g_ApptEditor.occurs)];
                return row.indexValue - row.offset;
            };
            for (LONG steps = choice - shown(); steps > 0; --steps) StepListRow(dialog, &g_ApptEditor.occurs);
            ASSERT_EQ(shown(), choice);
            return;
        }
        SendDlgItemMessageW(dialog, kOccursListId, LB_SETCURSEL, static_cast<WPARAM>(choice), 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kOccursListId, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, kOccursListId)));
        pt::PumpUntilIdle();
    }

    ScopedTimeZone zone_;
};

// Moving the series from 2:00 to 4:00 PM, opened from a winter day, moved only the summer days: every
// winter day stayed at 1:00 PM, and a longer end did the same. Every occurrence on the series' time,
// the clock's moved ones with it, moves by as much; one the user moved keeps its own time.
TEST_P(SeriesChanging, ATimeChangeMovesEveryOccurrenceOnTheSeriesTime) {
    const Editor editor = GetParam();
    Start(editor);
    ASSERT_EQ(Differences(Navigation(0, 60), Listed("Navigation")), "") << "as imported";
    ASSERT_TRUE(SelectOn(14, u"Navigation", 12));
    const std::string before = testsupport::StoreBytes();
    std::u16string startShown, question;
    ASSERT_TRUE(EditAppt(IDNO, [&](HWND dialog) {
        const auto asked = pt::MessageBoxesShown();
        if (!asked.empty()) question = asked.front().text;
        DateRec start;
        if (editor == Editor::List) start = g_ApptEditor.dates.startTime;
        else GetPickerValue(dialog, kApptStartTimeId, start);
        FormatTime(startShown, start, false, true, false);
        Done();
    }));
    EXPECT_TRUE(testsupport::StoreBytes() == before) << "Done without a change wrote to the store";
    // The editor shows the series' 2:00 PM on a day that shows 1:00 PM: the question says so.
    EXPECT_EQ(startShown, u"2:00 PM");
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_NE(question.find(u"series' time, 2:00 PM - 3:00 PM"), std::u16string::npos) << platform::ToUtf8(question);
    EXPECT_NE(question.find(u"runs 1:00 PM - 2:00 PM"), std::u16string::npos) << platform::ToUtf8(question);

    // Each editor is opened from the day's row tapped anew: Done leaves the first row selected.
    ASSERT_TRUE(SelectOn(14, u"Navigation", 12));
    ASSERT_TRUE(EditAppt(IDNO, [editor](HWND dialog) {
        MoveTime(editor, dialog, false, 2);
        Done();
    }));
    EXPECT_EQ(Differences(Navigation(120, 60), Listed("Navigation")), "") << "the start moved by two hours";
    ASSERT_TRUE(SelectOn(14, u"Navigation", 12));
    ASSERT_TRUE(EditAppt(IDNO, [editor](HWND dialog) {
        MoveTime(editor, dialog, true, 1);
        Done();
    }));
    EXPECT_EQ(Differences(Navigation(120, 120), Listed("Navigation")), "") << "the end moved by an hour";

    ASSERT_TRUE(SelectOn(14, u"Review", 12));
    ASSERT_TRUE(EditAppt(IDNO, [editor](HWND dialog) {
        MoveTime(editor, dialog, false, 1);
        Done();
    }));
    const Occurrences review = {
        {"2026-11-30", {"2026-11-30 11:00", 60}}, {"2026-12-07", {"2026-12-07 11:00", 60}},
        {"2026-12-14", {"2026-12-14 11:00", 60}}, {"2026-12-21", {"2026-12-21 16:30", 60}},
        {"2026-12-28", {"2026-12-28 11:00", 60}}, {"2027-01-04", {"2027-01-04 11:00", 60}},
        {"2027-01-11", {"2027-01-11 11:00", 60}}, {"2027-01-18", {"2027-01-18 11:00", 60}},
    };
    EXPECT_EQ(Differences(review, Listed("Review")), "")
        << "the changed location moves with the series, the occurrence moved by the user stays";
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_EQ(Differences(Navigation(120, 120), Listed("Navigation")), "");
}

// "Every Week Day" still showed the series on every winter Saturday and Sunday, and every 3 weeks
// kept the changed 14 December: a change of the pattern drops the changed occurrences it no longer
// gives, after a question that counts them; No leaves the editor open and the store as it was.
TEST_P(SeriesChanging, APatternChangeAsksBeforeItDropsChangedOccurrences) {
    const Editor editor = GetParam();
    Start(editor);
    const auto weekday = [](const DateRec& d) {
        DateRec day = d;
        DateSetDow(day);
        return day.wDayOfWeek != 0 && day.wDayOfWeek != 6;
    };
    const std::size_t winterWeekends =
        Navigation(0, 60, [&](const DateRec& d) { return !Summer(d) && !weekday(d); }).size();
    const std::string lost = std::to_string(winterWeekends) + " changed occurrences";
    ASSERT_TRUE(SelectOn(14, u"Navigation", 12));
    const std::string before = testsupport::StoreBytes();
    bool stayedOpen = false;
    ASSERT_TRUE(EditAppt(IDNO, [&](HWND dialog) {
        ChooseOccurs(editor, dialog, 2);  // Every Week Day
        pt::AnswerMessageBox(IDNO);
        Done();
        stayedOpen = IsWindow(dialog) != FALSE;
        if (stayedOpen) Cancel();
    }));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find(lost), std::string::npos) << boxes_[0];
    EXPECT_TRUE(testsupport::StoreBytes() == before) << "No wrote to the store";
    const auto shown = pt::MessageBoxesShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().caption, u"Vestral Agenda");

    ASSERT_TRUE(SelectOn(14, u"Navigation", 12));
    ASSERT_TRUE(EditAppt(IDNO, [&](HWND dialog) {
        ChooseOccurs(editor, dialog, 2);
        pt::AnswerMessageBox(IDYES);
        Done();
    }));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find(lost), std::string::npos) << boxes_[0];
    EXPECT_EQ(Differences(Navigation(0, 60, weekday), Listed("Navigation")), "");

    ASSERT_TRUE(SelectOn(14, u"Review", 12));
    ASSERT_TRUE(EditAppt(IDNO, [&](HWND dialog) {
        ChooseOccurs(editor, dialog, 6);  // every 3 weeks
        pt::AnswerMessageBox(IDYES);
        Done();
    }));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find("1 changed occurrence "), std::string::npos) << boxes_[0];
    Occurrences review = Listed("Review");
    std::erase_if(review, [](const auto& entry) { return entry.first > "2027-01-18"; });
    const Occurrences expected = {{"2026-11-30", {"2026-11-30 10:00", 60}},
                                  {"2026-12-21", {"2026-12-21 16:30", 60}},
                                  {"2027-01-11", {"2027-01-11 10:00", 60}}};
    EXPECT_EQ(Differences(expected, review), "");
}

INSTANTIATE_TEST_SUITE_P(BothEditors, SeriesChanging, ::testing::ValuesIn(kEditors),
                         [](const ::testing::TestParamInfo<Editor>& info) {
                             return info.param == Editor::List ? std::string("List") : std::string("Form");
                         });

}  // namespace
