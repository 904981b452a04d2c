// The date rows of the list-style editors (appointment start and end, task start, due date and
// reminder) driven as the user drives them: the down key to the row and Enter, or a tap on the row's
// value; then the date chooser's Select, its Enter or Cancel, or "No Date" (or leaving) in the row's
// pop-up. The row then draws the chosen value and the editor stays open with the store's bytes as
// they were; the editor's Done then stores the row, its Cancel leaves the bytes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/cur_item.h"
#include "core/date_rec.h"
#include "core/date_text.h"
#include "core/poom_session.h"
#include "editors/appt_editor_state.h"
#include "editors/field_list.h"
#include "editors/tsk_list_editor.h"
#include "platform/commctrl.h"
#include "platform/device.h"
#include "platform/poom.h"
#include "platform/shell.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/testing_user.h"
#include "platform/text.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "tests/editors/dated_items_fixture.h"
#include "tests/editors/field_list_rows.h"
#include "tests/support/menu_keys.h"
#include "tests/support/store_bytes.h"
#include "tests/support/stored_dates.h"
#include "ui/date_pickers.h"

// Named: the date fields of the forms have cases of their own under the same names.
namespace list_date_rows {
namespace {

namespace pt = platform::testing;
using testsupport::StoredDate;
using testsupport::StoredField;

// What the user does once the row's chooser is asked for.
enum class Choice {
    kSelect,    // the next day in the chooser, Select
    kEnter,     // the next day in the chooser, its Enter
    kCancel,    // Cancel in the chooser
    kNoDate,    // "No Date" in the row's pop-up
    kMenuLeft,  // the row's pop-up left with Back
};

// How the chooser is asked for: Enter on the selected row, or a tap on the row's value.
enum class Way { kEnter, kTap };

// kBareTask has no start, due date or reminder: its rows open the chooser straight away.
enum class Item { kAppt, kTask, kRemindedTask, kBareTask };

struct Case {
    const char* what;
    Item item;
    StoredField field;
    Choice choice;
    Way way;
    int step = 1;  // the days the chooser is moved before a day is picked (by the right or left key)
};

// A Done after Select or "No Date" stores the row, so a row's "No Date" comes after its other cases.
constexpr Case kCases[] = {
    {"appointment start, Select", Item::kAppt, StoredField::kStart, Choice::kSelect, Way::kEnter},
    {"appointment start, Cancel", Item::kAppt, StoredField::kStart, Choice::kCancel, Way::kEnter},
    {"appointment start, tapped, Select", Item::kAppt, StoredField::kStart, Choice::kSelect, Way::kTap},
    {"appointment end, Select", Item::kAppt, StoredField::kEnd, Choice::kSelect, Way::kEnter},
    {"appointment end, Enter in the chooser", Item::kAppt, StoredField::kEnd, Choice::kEnter, Way::kEnter},
    {"appointment end, tapped, Cancel", Item::kAppt, StoredField::kEnd, Choice::kCancel, Way::kTap},
    {"task start, Select", Item::kTask, StoredField::kStart, Choice::kSelect, Way::kEnter},
    {"task start, Cancel", Item::kTask, StoredField::kStart, Choice::kCancel, Way::kEnter},
    {"task start, pop-up left", Item::kTask, StoredField::kStart, Choice::kMenuLeft, Way::kEnter},
    {"task start, tapped, Enter in the chooser", Item::kTask, StoredField::kStart, Choice::kEnter, Way::kTap},
    {"task start, No Date", Item::kTask, StoredField::kStart, Choice::kNoDate, Way::kEnter},
    {"task due, Select", Item::kTask, StoredField::kDue, Choice::kSelect, Way::kEnter},
    {"task due, Cancel", Item::kTask, StoredField::kDue, Choice::kCancel, Way::kEnter},
    {"task due, tapped, No Date", Item::kTask, StoredField::kDue, Choice::kNoDate, Way::kTap},
    {"task reminder, Select", Item::kRemindedTask, StoredField::kReminder, Choice::kSelect, Way::kEnter},
    {"task reminder, Cancel", Item::kRemindedTask, StoredField::kReminder, Choice::kCancel, Way::kEnter},
    {"task reminder, No Date", Item::kRemindedTask, StoredField::kReminder, Choice::kNoDate, Way::kEnter},
    {"task without dates, due, Cancel", Item::kBareTask, StoredField::kDue, Choice::kCancel, Way::kEnter},
    {"task without dates, due, Select", Item::kBareTask, StoredField::kDue, Choice::kSelect, Way::kEnter},
    // A reminder comes before the due date.
    {"task without dates, reminder, tapped, Select", Item::kBareTask, StoredField::kReminder, Choice::kSelect,
     Way::kTap, -1},
};

bool Picks(Choice choice) { return choice == Choice::kSelect || choice == Choice::kEnter; }


// The variable of the editor state that the case's row edits.
const void* RowVariable(const Case& c) {
    if (c.item == Item::kAppt) {
        return c.field == StoredField::kStart ? &g_ApptEditor.dates.startDate : &g_ApptEditor.dates.endDate;
    }
    switch (c.field) {
    case StoredField::kStart: return &g_TskEditor.startDate;
    case StoredField::kDue: return &g_TskEditor.dueDate;
    default: return &g_TskEditor.reminderDate;
    }
}

class ListDateRows : public DatedItemsTest {
protected:
    // The items every case edits, and a task without dates.
    void FillStore() {
        FillDatedItems([this] {
            PoomPtr<ITask> task = Store::Create<ITask>(olTaskItem, IID_ITask);
            task->put_Subject(u"Someday");
            task->put_ReminderSet(VARIANT_FALSE);
            ASSERT_EQ(task->Save(), S_OK);
            task->get_Oid(&bareTask_);
        });
    }

    LONG Oid(Item item) const {
        switch (item) {
        case Item::kAppt: return appt_;
        case Item::kTask: return task_;
        case Item::kRemindedTask: return remindedTask_;
        case Item::kBareTask: return bareTask_;
        }
        return kNoId;
    }

    LONG bareTask_ = kNoId;

    // Where the chooser opened, and whether the editor was still open after it.
    struct Run {
        DateRec chooser;  // the day the chooser opened on
        bool backInEditor = false;
    };

    // The editor of the case's item opened with Edit; the user asks for the row's chooser and makes
    // the case's choice; back in the editor (`back`, with the list and the row) the user ends it with
    // Done or Cancel.
    Run EditAndChoose(const Case& c, bool done, const std::function<void(HWND list, int row, const Run& run)>& back) {
        Run run;
        HWND editor = nullptr;
        HWND list = nullptr;
        int row = -1;
        // The choice, once the row's chooser (or its pop-up) is asked for.
        const auto choose = [&](bool hasDate) {
            // A row of a task that holds a date asks "Set Date" or "No Date" first.
            if (c.item != Item::kAppt && hasDate) {
                if (c.choice == Choice::kMenuLeft) pt::ActInsideModalLoop([] { pt::Key(VK_ESCAPE); });
                else testsupport::ChooseInOpenMenu(c.choice == Choice::kNoDate ? u"No Date" : u"Set Date");
            }
            if (Picks(c.choice) || c.choice == Choice::kCancel) {
                pt::ActInsideDialog([&](HWND) {
                    run.chooser = DateRec(g_SelectDateGrid.year, g_SelectDateGrid.month, g_SelectDateGrid.day);
                    if (Picks(c.choice)) pt::Key(c.step > 0 ? VK_RIGHT : VK_LEFT);
                    pt::Key(c.choice == Choice::kSelect ? VK_TSOFT1 : c.choice == Choice::kEnter ? VK_RETURN : VK_TSOFT2);
                });
            }
            pt::ActInsideDialog([&](HWND again) {
                run.backInEditor = again == editor && pt::DialogIsOpen(editor);
                if (!run.backInEditor) return;
                back(list, row, run);
                EndEditor(done);
                // An editor that outlives its Done or Cancel is closed, so that the test goes on.
                pt::ActInsideModalLoop([&] {
                    if (!pt::DialogIsOpen(editor)) return;
                    ADD_FAILURE() << "the editor stayed open after its Done or Cancel";
                    SendMessageW(editor, WM_COMMAND, IDM_DLG_CANCEL, 0);
                });
            });
        };
        // The down key, as the user presses it, until the row is selected; then Enter.
        std::function<void(int)> downTo = [&](int left) {
            if (FieldListSelRow(list) != row && left > 0) {
                pt::Key(VK_DOWN);
                pt::ActInsideModalLoop([&downTo, left] { downTo(left - 1); });
                return;
            }
            if (left == 0) ADD_FAILURE() << "the down key never reached the row";
            const bool hasDate = FieldListRows()[row].dateValue.wYear != kNoDateYear;
            pt::Key(VK_RETURN);
            choose(hasDate);
        };
        pt::ActInsideDialog([&](HWND dialog) {
            editor = dialog;
            list = GetDlgItem(dialog, c.item == Item::kAppt ? IDC_APPT_FIELD_LIST : IDC_TSK_FIELD_LIST);
            row = FindValSnapFor(RowVariable(c));
            if (row < 0) {
                ADD_FAILURE() << "the editor shows no such row";
                SendMessageW(dialog, WM_COMMAND, IDM_DLG_CANCEL, 0);
                return;
            }
            if (c.way == Way::kEnter) {
                SetFocus(list);
                downTo(20);
                return;
            }
            const bool hasDate = FieldListRows()[row].dateValue.wYear != kNoDateYear;
            TapRowValue(list, row);
            choose(hasDate);
        });
        g_CurItem.oid = Oid(c.item);
        g_CurItem.kind = c.item == Item::kAppt ? kItemAppt : kItemTask;
        g_SelectedDate = DateRec(2026, 12, 10);
        Command(IDM_EDIT_ITEM);
        pt::DropModalActions();
        EXPECT_FALSE(editor && pt::DialogIsOpen(editor)) << "the editor is still open";
        return run;
    }

    // Each case through its choice, then the editor's Cancel and again its Done.
    void RunCases(DWORD osMajor) {
        FillStore();
        OpenDatedItems(osMajor, true);
        for (const Case& c : kCases) {
            for (const bool done : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + (done ? ", then Done" : ", then Cancel"));
                const std::string before = testsupport::StoreBytes();
                const bool changes = Picks(c.choice) || c.choice == Choice::kNoDate;
                std::optional<DateRec> wanted;
                const std::optional<DateRec> opened = StoredDate(Oid(c.item), c.field);
                const Run run = EditAndChoose(c, done, [&](HWND list, int row, const Run& chosen) {
                    // The key moves the chooser a day on or back from where it opened.
                    wanted.reset();
                    if (Picks(c.choice)) {
                        // A row with a date opens the chooser on it.
                        if (opened) {
                            EXPECT_EQ(DayText(chosen.chooser), DayText(*opened));
                        }
                        DateRec day = chosen.chooser;
                        DateAddDays(day, c.step);
                        wanted = day;
                    } else if (c.choice != Choice::kNoDate) {
                        wanted = opened;
                    }
                    const DateRec& now = FieldListRows()[row].dateValue;
                    std::u16string text = u"No Date";
                    if (wanted) {
                        EXPECT_EQ(DayText(now), DayText(*wanted));
                        FormatShortDate(text, *wanted);
                    } else {
                        EXPECT_EQ(now.wYear, kNoDateYear) << "the row holds " << DayText(now);
                    }
                    const std::u16string drawn = DrawnOnRow(list, row);
                    EXPECT_NE(drawn.find(text), std::u16string::npos)
                        << "the row draws \"" << platform::ToUtf8(drawn) << "\", not \"" << platform::ToUtf8(text) << "\"";
                    EXPECT_TRUE(testsupport::StoreBytes() == before) << "the chooser wrote to the store";
                });
                EXPECT_TRUE(run.backInEditor) << "the chooser ended the editor";
                ExpectNoBoxShown();
                if (!done || !changes) {
                    EXPECT_TRUE(testsupport::StoreBytes() == before) << "the store changed without the user's Done";
                    continue;
                }
                const std::optional<DateRec> stored = StoredDate(Oid(c.item), c.field);
                EXPECT_EQ(stored.has_value(), wanted.has_value());
                if (stored && wanted) {
                    EXPECT_EQ(DayText(*stored), DayText(*wanted));
                }
                if (c.item == Item::kAppt) ExpectApptStoredInOrder();
            }
        }
        CloseProgram();
    }
};

TEST_F(ListDateRows, TheListEditorsOfA52DeviceStayOpenAfterTheChooser) { RunCases(5); }

TEST_F(ListDateRows, TheListEditorsOfA42DeviceStayOpenAfterTheChooser) { RunCases(4); }

}  // namespace
}  // namespace list_date_rows
