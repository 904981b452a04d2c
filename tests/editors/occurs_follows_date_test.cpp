// A task's Occurs choices name the weekday of its date as soon as the user picks a new day for it, in
// the form (the field tapped, Enter, "Set Date", a day tapped in the chooser and its Select tapped) and
// in the list-style editor (the row's value tapped, the same from there on): each pick offers "Every
// <the picked weekday>" at once, not the day before's, and a weekly task shows it as its choice. The
// date is the due date, or in the form the start of a new task without one. The store keeps its bytes
// until Done, which stores the due date and the weekly pattern on its weekday; a pick of the same day
// stores nothing. In the form the same holds for a date cleared ("No Date" in the field's pop-up, or
// Enter with the date keys off), and the reminder time is live as soon as a reminder day is picked and
// greyed as soon as it is cleared, not when the field is next left.
#include <gtest/gtest.h>
#include <functional>

#include <optional>
#include <string>
#include <vector>

#include "core/app_settings.h"
#include "core/cur_item.h"
#include "core/date_rec.h"
#include "core/view_id.h"
#include "editors/field_list.h"
#include "editors/tsk_list_editor.h"
#include "platform/commctrl.h"
#include "platform/controls.h"
#include "platform/shell.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/testing_user.h"
#include "platform/text.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "tests/editors/dated_items_fixture.h"
#include "tests/editors/drawn_in_control.h"
#include "tests/editors/field_list_rows.h"
#include "tests/support/menu_keys.h"
#include "tests/support/store_bytes.h"
#include "tests/support/stored_dates.h"
#include "tests/support/stored_pattern.h"

namespace occurs_follows {
namespace {

namespace pt = platform::testing;
using testsupport::StoredDate;
using testsupport::StoredField;

// A day of December 2026 picked in the chooser (or the chooser cancelled), and the weekday Occurs
// should name then.
struct Pick {
    int day;  // kCancelChooser: the chooser's Cancel tapped
    const char16_t* weekday;
    int weekdayIndex;  // Sunday 0
};

enum class Field { kStart, kDue, kReminder };

struct Case {
    const char* what;
    Field field;
    std::vector<Pick> picks;
    bool done;  // Done, else Cancel
};

// A weekly series due on Sunday the 20th; a new task's empty start opens the chooser on the 10th.
constexpr int kDueDay = 20;
constexpr LONG kEveryWeekdayChoice = 4;  // "Every <weekday>"
constexpr int kCancelChooser = 0;
constexpr int kClear = -1;  // "No Date" in the field's pop-up, or Enter with the date keys off

// The series' cases open it as the one before left it: the one that stores a move comes last. A new
// task's start comes last, from the task list (the store takes no start without a due date: Cancel),
// in the form only: the list's Occurs row is locked while there is no due date.
const Case kCases[] = {
    {"due, two picks, then Cancel", Field::kDue, {{22, u"Tuesday", 2}, {24, u"Thursday", 4}}, false},
    {"due, the same day picked, then Done", Field::kDue, {{kDueDay, u"Sunday", 0}}, true},
    {"due, a day tapped, the chooser cancelled, then Done", Field::kDue, {{kCancelChooser, u"Sunday", 0}}, true},
    {"due, two picks, then Done", Field::kDue, {{22, u"Tuesday", 2}, {24, u"Thursday", 4}}, true},
    {"a new task's start, two picks, then Cancel", Field::kStart, {{15, u"Tuesday", 2}, {19, u"Saturday", 6}}, false},
};

std::u16string Every(const char16_t* weekday) { return std::u16string(u"Every ") + weekday; }

// One change of a date field of the form, and what its dependants show at once: the weekday Occurs
// names and holds, and whether the reminder time is live (enabled, drawn in full) or greyed.
struct Step {
    Field field;
    int day;  // a day of December 2026 picked, kCancelChooser or kClear
    const char16_t* weekday;
    bool timeLive;
};

struct Change {
    const char* what;
    bool dateKeys;
    std::vector<Step> steps;
    bool done;
};

// The series has no start and no reminder; a due date cleared leaves Occurs on today, Thursday the 10th.
const Change kChanges[] = {
    {"due cleared in its pop-up, then Cancel", true, {{Field::kDue, kClear, u"Thursday", false}}, false},
    {"due cleared by Enter with the date keys off, then Cancel",
     false,
     {{Field::kDue, kClear, u"Thursday", false}},
     false},
    {"reminder picked, then cleared in its pop-up, then Cancel",
     true,
     {{Field::kReminder, 19, u"Sunday", true}, {Field::kReminder, kClear, u"Sunday", false}},
     false},
    {"reminder's chooser cancelled, then Done", true, {{Field::kReminder, kCancelChooser, u"Sunday", false}}, true},
};

class OccursFollowsDate : public DatedItemsTest, public ::testing::WithParamInterface<bool> {
protected:
    bool ListStyle() const { return GetParam(); }

    void FillStore() {
        FillDatedItems([this] {
            PoomPtr<ITask> task = Store::Create<ITask>(olTaskItem, IID_ITask);
            task->put_Subject(u"Water plants");
            task->put_DueDate(Store::Ole(DateRec(2026, 12, kDueDay)));
            task->put_ReminderSet(VARIANT_FALSE);
            PoomPtr<IRecurrencePattern> pattern;
            ASSERT_EQ(task->GetRecurrencePattern(pattern.Out()), S_OK);
            pattern->put_RecurrenceType(olRecursWeekly);
            pattern->put_DayOfWeekMask(olSunday);
            pattern->put_NoEndDate(VARIANT_TRUE);
            ASSERT_EQ(task->Save(), S_OK);
            task->get_Oid(&series_);
        });
    }

    // The chooser of the field asked for as the user asks for it with the stylus: a field or row that
    // holds a date asks "Set Date" or "No Date" first.
    void AskForChooser(HWND editor, Field field) const {
        bool hasDate = false;
        if (ListStyle()) {
            const LONG row = FindValSnapFor(field == Field::kDue ? &g_TskEditor.dueDate : &g_TskEditor.startDate);
            hasDate = row >= 0 && FieldListRows()[row].dateValue.wYear != kNoDateYear;
            TapRowValue(GetDlgItem(editor, IDC_TSK_FIELD_LIST), row);
        } else {
            const HWND picker = FormField(editor, field);
            SYSTEMTIME held{};
            hasDate = DateTime_GetSystemtime(picker, &held) == GDT_VALID;
            TapAndEnter(picker);
        }
        if (hasDate) testsupport::ChooseInOpenMenu(u"Set Date");
    }

    static HWND FormField(HWND editor, Field field) {
        switch (field) {
        case Field::kStart: return GetDlgItem(editor, IDC_TSK_START);
        case Field::kDue: return GetDlgItem(editor, IDC_TSK_DUE);
        case Field::kReminder: return GetDlgItem(editor, IDC_TSK_REMIND_DATE);
        }
        return nullptr;
    }
    static void TapAndEnter(HWND field) {
        RECT box{};
        GetWindowRect(field, &box);
        pt::Tap((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        pt::Key(VK_RETURN);
    }

    // In the chooser: a tap on the day's number, then on Select (on Cancel after a tap on another day
    // for kCancelChooser). The grid draws its month once, into its own picture, so its texts are those
    // recorded since before it opened.
    void TapDayAndSelect(HWND chooser, int day) {
        const bool cancel = day == kCancelChooser;
        if (cancel) day = kDueDay + 1;
        pt::PumpUntilIdle();
        RECT area{};
        GetWindowRect(chooser, &area);
        std::optional<RECT> cell;
        const std::u16string number = platform::FromUtf8(std::to_string(day));
        for (const pt::DrawnText& text : gridRecord_->ScreenTexts()) {
            RECT overlap{};
            if (text.text == number && IntersectRect(&overlap, &text.rect, &area)) cell = text.rect;
        }
        gridRecord_.reset();
        if (!cell) {
            ADD_FAILURE() << "the chooser draws no " << day;
            pt::Key(VK_TSOFT2);
            return;
        }
        pt::Tap((cell->left + cell->right) / 2, (cell->top + cell->bottom) / 2);
        pt::PumpUntilIdle();
        RECT bar{};
        GetWindowRect(pt::ShownSoftKeyBar(), &bar);
        const int quarter = (bar.right - bar.left) / 4;
        pt::Tap(cancel ? bar.right - quarter : bar.left + quarter, (bar.top + bar.bottom) / 2);
    }

    // What Occurs offers as its weekly choice, the choice it holds, and whether the screen draws that.
    struct Shown {
        std::u16string weekly;
        std::u16string choice;
        bool drawn = false;
    };
    Shown ShownOccurs(HWND editor) const {
        Shown shown;
        if (ListStyle()) {
            const HWND list = GetDlgItem(editor, IDC_TSK_FIELD_LIST);
            const LONG row = FindValSnapFor(&g_TskEditor.occurs);
            if (row < 0) return shown;
            const ValSnap& occurs = FieldListRows()[row];
            if (occurs.choices.Size() > kEveryWeekdayChoice) shown.weekly = occurs.choices[kEveryWeekdayChoice];
            if (occurs.indexValue < 0 || occurs.indexValue >= occurs.choices.Size()) return shown;
            shown.choice = occurs.choices[occurs.indexValue];
            shown.drawn = DrawnOnRow(list, row).find(shown.choice) != std::u16string::npos;
            return shown;
        }
        const HWND list = GetDlgItem(editor, IDC_TSK_OCCURS);
        shown.weekly = ListBoxText(list, kEveryWeekdayChoice);
        shown.choice = ListBoxText(list, SendMessageW(list, LB_GETCURSEL, 0, 0));
        std::u16string drawn;
        for (const pt::DrawnText& piece : DrawnInControl(list)) drawn += piece.text;
        shown.drawn = drawn == shown.choice;
        return shown;
    }
    static std::u16string ListBoxText(HWND list, LRESULT row) {
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
        if (row < 0 || length <= 0) return {};
        std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return text;
    }

    // The picks of the case one after the other, each checked back in the editor; then its Done or Cancel.
    void PickFrom(HWND editor, const Case& c, std::size_t pick) {
        if (pick == c.picks.size()) {
            EndEditor(c.done);
            return;
        }
        gridRecord_.emplace();
        AskForChooser(editor, c.field);
        const Pick& p = c.picks[pick];
        pt::ActInsideDialog([this, p](HWND chooser) { TapDayAndSelect(chooser, p.day); });
        pt::ActInsideDialog([this, editor, &c, pick, p](HWND again) {
            if (again != editor) {
                ADD_FAILURE() << "the chooser did not go back to the editor";
                return;
            }
            const Shown shown = ShownOccurs(editor);
            EXPECT_EQ(platform::ToUtf8(shown.weekly), platform::ToUtf8(Every(p.weekday)))
                << "pick " << pick + 1 << ": Occurs offers the weekday of the day before";
            const std::u16string held = c.field == Field::kDue ? Every(p.weekday) : u"Once";
            EXPECT_EQ(platform::ToUtf8(shown.choice), platform::ToUtf8(held)) << "pick " << pick + 1;
            EXPECT_TRUE(shown.drawn) << "pick " << pick + 1 << ": the choice drawn is not the choice held";
            EXPECT_TRUE(testsupport::StoreBytes() == storeBefore_) << "pick " << pick + 1 << ": the chooser wrote to the store";
            PickFrom(editor, c, pick + 1);
        });
    }

    // The steps of a change in the form one after the other, each checked back at once; then its Done
    // or Cancel.
    void StepFrom(HWND editor, const Change& c, std::size_t step) {
        if (step == c.steps.size()) {
            EndEditor(c.done);
            return;
        }
        const Step& s = c.steps[step];
        const HWND field = FormField(editor, s.field);
        if (s.day == kClear) {
            TapAndEnter(field);
            if (c.dateKeys) testsupport::ChooseInOpenMenu(u"No Date");
        } else {
            gridRecord_.emplace();
            AskForChooser(editor, s.field);
            pt::ActInsideDialog([this, s](HWND chooser) { TapDayAndSelect(chooser, s.day); });
        }
        pt::ActInsideDialog([this, editor, field, &c, step, s](HWND again) {
            if (again != editor) {
                ADD_FAILURE() << "the change did not go back to the editor";
                return;
            }
            SCOPED_TRACE("step " + std::to_string(step + 1));
            SYSTEMTIME held{};
            EXPECT_EQ(DateTime_GetSystemtime(field, &held) == GDT_VALID, s.day > 0) << "the field's date";
            const Shown shown = ShownOccurs(editor);
            EXPECT_EQ(platform::ToUtf8(shown.choice), platform::ToUtf8(Every(s.weekday)))
                << "Occurs waits for the field to be left";
            EXPECT_TRUE(shown.drawn) << "the choice drawn is not the choice held";
            const HWND time = GetDlgItem(editor, IDC_TSK_REMIND_TIME);
            EXPECT_EQ(IsWindowEnabled(time) != FALSE, s.timeLive) << "the reminder time waits for the field to be left";
            EXPECT_EQ(ControlTextDrawn(time).greyed, !s.timeLive) << "the reminder time is drawn otherwise";
            EXPECT_TRUE(testsupport::StoreBytes() == storeBefore_) << "the change wrote to the store";
            StepFrom(editor, c, step + 1);
        });
    }

    // Opens the series' editor, or a new task's, with `act` run inside it; the editor must have closed
    // with no box shown.
    void ActInEditor(bool newTask, const std::function<void(HWND)>& act) {
        HWND editor = nullptr;
        pt::ActInsideDialog([&](HWND dialog) {
            editor = dialog;
            act(dialog);
        });
        g_SelectedDate = DateRec(2026, 12, 10);
        if (newTask) {
            // New in the task list: a task without dates.
            if (ViewId != kViewTasks) Command(IDM_VIEW_TASKS);
            Command(IDM_NEW_ITEM);
        } else {
            g_CurItem.oid = series_;
            g_CurItem.kind = kItemTask;
            Command(IDM_EDIT_ITEM);
        }
        pt::DropModalActions();
        gridRecord_.reset();
        ASSERT_NE(editor, nullptr) << "no editor opened";
        EXPECT_FALSE(pt::DialogIsOpen(editor)) << "the editor is still open";
        ExpectNoBoxShown();
    }

    std::optional<pt::DrawRecord> gridRecord_;
    std::string storeBefore_;  // the store's bytes as the editor opened
    LONG series_ = kNoId;
};

TEST_P(OccursFollowsDate, OccursNamesThePickedWeekdayAsSoonAsTheDayIsPicked) {
    FillStore();
    OpenDatedItems(5, ListStyle());
    for (const Case& c : kCases) {
        if (c.field == Field::kStart && ListStyle()) continue;
        SCOPED_TRACE(c.what);
        storeBefore_ = testsupport::StoreBytes();
        ASSERT_NO_FATAL_FAILURE(ActInEditor(c.field == Field::kStart, [&](HWND dialog) { PickFrom(dialog, c, 0); }));
        const Pick& last = c.picks.back();
        if (!c.done || last.day == kDueDay || last.day == kCancelChooser) {
            EXPECT_TRUE(testsupport::StoreBytes() == storeBefore_) << "the store changed without a change stored";
            continue;
        }
        const std::optional<DateRec> due = StoredDate(series_, StoredField::kDue);
        ASSERT_TRUE(due.has_value());
        EXPECT_EQ(DayText(*due), DayText(DateRec(2026, 12, static_cast<WORD>(last.day))));
        const PoomPtr<ITask> task = GetPoomItem<ITask>(GetPoomApp(), series_, IID_ITask);
        const testsupport::StoredPattern pattern = testsupport::StoredPatternOf(task.Get());
        EXPECT_TRUE(pattern.recurring);
        EXPECT_EQ(pattern.type, olRecursWeekly);
        EXPECT_EQ(pattern.mask, 1L << last.weekdayIndex) << "the pattern is not on the picked weekday";
    }
    CloseProgram();
}

INSTANTIATE_TEST_SUITE_P(Editors, OccursFollowsDate, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "List" : "Form"; });

// The form's own date fields: the list-style editor's rows are another path.
class FormDependantsFollowDate : public OccursFollowsDate {};

TEST_P(FormDependantsFollowDate, OccursAndTheReminderTimeFollowAClearOrAPickAtOnce) {
    FillStore();
    OpenDatedItems(5, ListStyle());
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.what);
        g_Settings.taskDateAction = c.dateKeys ? 1 : 0;  // read as the form opens
        storeBefore_ = testsupport::StoreBytes();
        ASSERT_NO_FATAL_FAILURE(ActInEditor(false, [&](HWND dialog) { StepFrom(dialog, c, 0); }));
        EXPECT_TRUE(testsupport::StoreBytes() == storeBefore_) << "the store changed without a change stored";
    }
    CloseProgram();
}

INSTANTIATE_TEST_SUITE_P(Editors, FormDependantsFollowDate, ::testing::Values(false),
                         [](const ::testing::TestParamInfo<bool>&) { return "Form"; });

}  // namespace
}  // namespace occurs_follows
