// The end of a one-day appointment follows its start as soon as the user picks a new start day, in
// the form (the start field tapped, Enter, a day picked in the chooser) and in the list-style editor
// (the start row's value tapped, a day picked): each pick shows the end on the new day at once. The
// store keeps its bytes until Done, which stores both; a pick of the same day stores nothing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/cur_item.h"
#include "core/date_rec.h"
#include "core/date_text.h"
#include "editors/appt_editor_state.h"
#include "editors/appt_form.h"
#include "editors/field_list.h"
#include "platform/commctrl.h"
#include "platform/shell.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_user.h"
#include "platform/text.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "tests/editors/dated_items_fixture.h"
#include "tests/editors/drawn_in_control.h"
#include "tests/editors/field_list_rows.h"
#include "tests/support/store_bytes.h"
#include "tests/support/stored_dates.h"
#include "ui/date_pickers.h"

namespace {

namespace pt = platform::testing;
using testsupport::StoredDate;
using testsupport::StoredField;

struct Case {
    const char* what;
    std::vector<int> days;  // each pick: the days the chooser is moved on from the start shown
    bool done;              // Done, else Cancel
};

constexpr int kFirstPick = 8;   // Thursday 10 December to Friday 18
constexpr int kSecondPick = 7;  // to Friday 25

// Each case opens the appointment as the one before left it: the one that stores a move comes last.
const Case kCases[] = {
    {"two picks, then Cancel", {kFirstPick, kSecondPick}, false},
    {"the same day picked, then Done", {0}, true},
    {"two picks, then Done", {kFirstPick, kSecondPick}, true},
};

class EndFollowsStart : public DatedItemsTest, public ::testing::WithParamInterface<bool> {
protected:
    bool ListStyle() const { return GetParam(); }

    // The chooser of the start asked for as the user asks for it.
    void AskForStartChooser(HWND editor) const {
        if (ListStyle()) {
            const HWND list = GetDlgItem(editor, IDC_APPT_FIELD_LIST);
            TapRowValue(list, FindValSnapFor(&g_ApptEditor.dates.startDate));
            return;
        }
        RECT field{};
        GetWindowRect(GetDlgItem(editor, kApptStartDateId), &field);
        pt::Tap((field.left + field.right) / 2, (field.top + field.bottom) / 2);
        pt::Key(VK_RETURN);
    }

    // The day a date of the editor holds, and whether the screen shows that day there.
    struct Shown {
        DateRec day;
        bool drawn = false;
    };
    Shown ShownDate(HWND editor, bool end) const {
        Shown shown;
        std::u16string text;
        if (ListStyle()) {
            const HWND list = GetDlgItem(editor, IDC_APPT_FIELD_LIST);
            const LONG row = FindValSnapFor(end ? &g_ApptEditor.dates.endDate : &g_ApptEditor.dates.startDate);
            if (row < 0) return shown;
            shown.day = FieldListRows()[row].dateValue;
            FormatShortDate(text, shown.day);
            shown.drawn = DrawnOnRow(list, row).find(text) != std::u16string::npos;
            return shown;
        }
        const HWND picker = GetDlgItem(editor, end ? kApptEndDateId : kApptStartDateId);
        SYSTEMTIME value{};
        if (DateTime_GetSystemtime(picker, &value) != GDT_VALID) return shown;
        shown.day = DateRec(value.wYear, value.wMonth, value.wDay);
        FormatShortDate(text, shown.day);
        std::u16string drawn;
        for (const pt::DrawnText& piece : DrawnInControl(picker)) drawn += piece.text;
        shown.drawn = drawn == text;
        return shown;
    }

    // The picks of the case one after the other, each checked back in the editor; then its Done or Cancel.
    void Pick(HWND editor, const Case& c, std::size_t pick, DateRec& start) {
        if (pick == c.days.size()) {
            EndEditor(c.done);
            return;
        }
        AskForStartChooser(editor);
        const int days = c.days[pick];
        pt::ActInsideDialog([days](HWND) {
            for (int i = 0; i < days; ++i) pt::Key(VK_RIGHT);
            pt::Key(VK_TSOFT1);
        });
        pt::ActInsideDialog([this, editor, &c, pick, &start](HWND again) {
            if (again != editor) {
                ADD_FAILURE() << "the chooser did not go back to the editor";
                return;
            }
            DateAddDays(start, c.days[pick]);
            const Shown shownStart = ShownDate(editor, false);
            const Shown shownEnd = ShownDate(editor, true);
            EXPECT_EQ(DayText(shownStart.day), DayText(start)) << "pick " << pick + 1;
            EXPECT_EQ(DayText(shownEnd.day), DayText(start)) << "pick " << pick + 1 << ": the end lags behind the start";
            EXPECT_TRUE(shownStart.drawn && shownEnd.drawn) << "pick " << pick + 1 << ": the dates drawn are not the values";
            Pick(editor, c, pick + 1, start);
        });
    }
};

TEST_P(EndFollowsStart, TheEndShowsTheStartDayAsSoonAsItIsPicked) {
    FillDatedItems([] {});
    OpenDatedItems(5, ListStyle());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string before = testsupport::StoreBytes();
        const std::optional<DateRec> storedEnd = StoredDate(appt_, StoredField::kEnd);
        ASSERT_TRUE(storedEnd.has_value());
        DateRec start(2026, 12, 10);
        HWND editor = nullptr;
        pt::ActInsideDialog([&](HWND dialog) {
            editor = dialog;
            Pick(dialog, c, 0, start);
        });
        g_CurItem.oid = appt_;
        g_CurItem.kind = kItemAppt;
        g_SelectedDate = DateRec(2026, 12, 10);
        Command(IDM_EDIT_ITEM);
        pt::DropModalActions();
        ASSERT_NE(editor, nullptr) << "no editor opened";
        EXPECT_FALSE(pt::DialogIsOpen(editor)) << "the editor is still open";
        ExpectNoBoxShown();
        const bool changed = DayText(start) != "2026-12-10";
        if (!c.done || !changed) {
            EXPECT_TRUE(testsupport::StoreBytes() == before) << "the store changed without a change stored";
            continue;
        }
        const std::optional<DateRec> storedStart = StoredDate(appt_, StoredField::kStart);
        const std::optional<DateRec> end = StoredDate(appt_, StoredField::kEnd);
        ASSERT_TRUE(storedStart && end);
        EXPECT_EQ(DayText(*storedStart), DayText(start));
        EXPECT_EQ(DayText(*end), DayText(start));
        EXPECT_EQ(end->wHour, storedEnd->wHour) << "the end keeps its time";
        ExpectApptStoredInOrder();
    }
    CloseProgram();
}

INSTANTIATE_TEST_SUITE_P(Editors, EndFollowsStart, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "List" : "Form"; });

}  // namespace
