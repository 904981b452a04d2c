// The task editors against a real PIM store: the form and the list-style editor entered as the
// user does and saved, an existing task loaded and saved back, templates, copy and delete.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <vector>

#include "calendar/sched_list.h"
#include "calendar/tsk_preview_reload.h"
#include "core/app_settings.h"
#include "core/cat_record.h"
#include "core/cur_item.h"
#include "core/month_cache.h"
#include "core/pim_state.h"
#include "core/poom_session.h"
#include "core/tsk_loading.h"
#include "core/tsk_priority.h"
#include "core/view_id.h"
#include "editors/custom_recur.h"
#include "editors/editor_state.h"
#include "editors/field_list.h"
#include "editors/item_commands.h"
#include "editors/item_templates.h"
#include "editors/recur_choices.h"
#include "editors/tsk_list_editor.h"
#include "editors/tsk_save.h"
#include "lists/task_view.h"
#include "platform/commctrl.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/testing_pim.h"
#include "platform/testing_user.h"
#include "platform/text.h"
#include "platform/user.h"
#include "projects/prj_commands.h"
#include "projects/prj_tree_items.h"
#include "resources/resource.h"
#include "tests/editors/field_list_rows.h"
#include "tests/editors/form_layouts.h"
#include "tests/editors/program_device.h"
#include "tests/support/store_bytes.h"
#include "tests/support/stored_pattern.h"
#include "tests/support/prompt_answer.h"
#include "ui/date_pickers.h"
#include "ui/list_view_calls.h"

namespace {

// Written as the start or due date when AddTask is given a null pointer.
constexpr DATE kNoDate = POOM_NO_DATE;

// The store keeps category names in its own spelling and joins them with ", ": compared without case,
// blanks and a last comma.
std::u16string CatKey(const std::u16string& text) {
    // Spaces are dropped, A to Z are lowered, and one trailing comma is cut. For example "Home,
    // Work," and "home,work" both become "home,work". Only ASCII capitals are folded, and only a
    // single final comma is removed.
    std::u16string key;
    for (const char16_t c : text) {
        if (c == u' ') continue;
        key += (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    if (!key.empty() && key.back() == u',') key.pop_back();
    return key;
}

// The fields the tests check, read back from the store by Stored. The -1 and zero defaults remain
// when the task cannot be fetched or it has no pattern.
struct StoredTask {
    std::u16string subject;
    LONG importance = -1;
    LONG sensitivity = -1;
    std::u16string categories;
    DateRec start;
    DateRec due;
    bool recurring = false;
    LONG recurType = -1;
    LONG interval = 0;
    DATE patternStart = 0;
    bool reminderSet = false;
    DateRec reminder;
};

// SetUp starts a store session, adds three categories, and clears the task list, its id index, the
// templates, the custom recurrence and the project categories. The selected day is fixed at 10
// March 2022, so NewTskFormDlg(1) gives a known due date. TearDown puts listEdit and confirmDel
// back to 1, the values that tests which do not set them rely on.
class TskEditorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&init);
        StartPoomSession(nullptr);
        // Every later step needs the store application, so the ASSERT ends SetUp here if the
        // session failed.
        ASSERT_NE(GetPoomApp(), nullptr);
        // The category order is Home, prj:Garden, Work. The form's category box lists only the
        // names without the project prefix, so its row 0 is Home and its row 1 is Work.
        for (const char16_t* name : {u"Home", u"prj:Garden", u"Work"}) {
            CatRecord cat;
            cat.name = name;
            g_CatList.Append(cat);
        }
        g_TskList.RemoveAll();
        g_TskIdIndex.RemoveAll();
        g_TskTemplateList.RemoveAll();
        g_CustomRecur = CustomRecurState{};
        g_EditorPrjCats.clear();
        g_SelectedDate = DateRec(2022, 3, 10);
        ViewId = kViewMonth;
        ResetSelection();
        platform::testing::ClearDialogs();
        platform::testing::ClearMessageBoxes();
    }
    void TearDown() override {
        g_Settings.listEdit = 1;
        g_Settings.confirmDel = 1;
        g_CatList.RemoveAll();
        g_TskList.RemoveAll();
        g_TskIdIndex.RemoveAll();
        g_TskTemplateList.RemoveAll();
        g_CustomRecur = CustomRecurState{};
        g_EditorPrjCats.clear();
        NewItemInPrj = 0;
        ResetSelection();
        EndPoomSession();
        platform::testing::ClearDialogs();
        platform::testing::ClearMessageBoxes();
    }

    // Creates a task directly in the store, bypassing both editors, and returns its oid; a null
    // start or due is stored as no date. The task is not put into g_TskList; tests that need it
    // there call AddTskToList.
    static LONG AddTask(const std::u16string& subject, const DateRec* start, const DateRec* due,
                        const std::u16string& categories = u"") {
        PoomPtr<IDispatch> item;
        EXPECT_EQ(GetPoomApp()->CreateItem(olTaskItem, item.Out()), S_OK);
        const PoomPtr<ITask> task = QueryPoom<ITask>(item.Get(), IID_ITask);
        task->put_Subject(subject.c_str());
        task->put_StartDate(start ? DateRecToPoom(GetPoomApp(), *start) : kNoDate);
        task->put_DueDate(due ? DateRecToPoom(GetPoomApp(), *due) : kNoDate);
        task->put_Categories(categories.c_str());
        EXPECT_EQ(task->Save(), S_OK);
        LONG oid = -1;
        task->get_Oid(&oid);
        return oid;
    }
    // Reads a task back by oid. Categories go through CatKey so they compare regardless of spacing
    // and case. Start and due are set to NoDate before each conversion. The recurrence fields are
    // filled only when GetRecurrencePattern succeeds and returns a pattern.
    static StoredTask Stored(LONG oid) {
        StoredTask out;
        const PoomPtr<ITask> task = GetPoomItem<ITask>(GetPoomApp(), oid, IID_ITask);
        EXPECT_TRUE(task);
        if (!task) return out;
        BSTR text = nullptr;
        task->get_Subject(&text);
        out.subject = TakeBstr(text);
        // The same BSTR variable is used for the second string, so it is set back to null first.
        text = nullptr;
        task->get_Categories(&text);
        out.categories = CatKey(TakeBstr(text));
        task->get_Importance(&out.importance);
        task->get_Sensitivity(&out.sensitivity);
        DATE date = kNoDate;
        task->get_StartDate(&date);
        out.start = NoDate();
        PoomDateToDateRec(GetPoomApp(), date, out.start);
        task->get_DueDate(&date);
        out.due = NoDate();
        PoomDateToDateRec(GetPoomApp(), date, out.due);
        VARIANT_BOOL flag = VARIANT_FALSE;
        task->get_IsRecurring(&flag);
        out.recurring = flag != VARIANT_FALSE;
        PoomPtr<IRecurrencePattern> pattern;
        if (SUCCEEDED(task->GetRecurrencePattern(pattern.Out())) && pattern) {
            pattern->get_RecurrenceType(&out.recurType);
            pattern->get_Interval(&out.interval);
            pattern->get_PatternStartDate(&out.patternStart);
        }
        task->get_ReminderSet(&flag);
        out.reminderSet = flag != VARIANT_FALSE;
        task->get_ReminderTime(&date);
        PoomDateToDateRec(GetPoomApp(), date, out.reminder);
        return out;
    }
    // BN_CLICKED sits in the high word, as for a real button click. SendMessageW handles the
    // command before returning, so the test can look at the dialog right afterwards.
    static void Press(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // The DateRec is converted to SYSTEMTIME and set on the date picker as a valid date.
    static void SetPicker(HWND dialog, int id, const DateRec& date) {
        SYSTEMTIME time = date;
        SendDlgItemMessageW(dialog, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
    }
    // Adds each row to the selection of a multi-select list box; rows already selected stay
    // selected.
    static void SelectRows(HWND dialog, int id, std::initializer_list<int> rows) {
        for (const int row : rows) SendDlgItemMessageW(dialog, id, LB_SETSEL, TRUE, row);
    }
    static std::u16string Text(HWND dialog, int id) {
        WCHAR text[256] = {};
        GetDlgItemTextW(dialog, id, text, 256);
        return text;
    }
    // Gives direct access to one row of the list editor's data, so a test can read it or change it
    // in place before pressing Done.
    static ValSnap& Row(int index) { return TskEditRows()[index]; }
    // The whole dialog is invalidated and the queue drained before saving, so the picture shows
    // the current state; the file goes into the test output directory.
    static void Screenshot(HWND dialog, const char* name) {
        InvalidateRect(dialog, nullptr, TRUE);
        platform::testing::PumpUntilIdle();
        const auto file = std::filesystem::path(QV_TEST_OUTPUT_DIR) / name;
        EXPECT_TRUE(platform::testing::SaveScreenshot(file));
    }
    // Returns the texts of every message box shown since the last clear, in the order they
    // appeared.
    std::vector<std::u16string> Messages() const {
        std::vector<std::u16string> texts;
        for (const auto& box : platform::testing::MessageBoxesShown()) texts.push_back(box.text);
        return texts;
    }

    ProgramDevice device;
};

// List rows of the task editor, in their fixed order.
enum TskRow { kSubject = 0, kCompleted, kPriority, kStart, kDue, kOccurs, kRemindDate, kRemindTime, kSensitivity,
              kCategories, kIcon, kAbc, kNumber, kNotes };

// Priority row 2 is stored as high importance, and the private box as private sensitivity. Form
// rows 0 and 1 are saved as Home and Work. The start picker is set at 14:30 but reads back at
// 01:00, so only its day is kept. The due day comes from the selected day.
TEST_F(TskEditorsTest, FormEntersANewTaskIntoTheStore) {
    g_Settings.listEdit = 0;
    std::u16string dueShown;
    platform::testing::ActInsideDialog([&](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_TSK_SUBJECT, u"Buy paint");
        SendDlgItemMessageW(dialog, IDC_TSK_PRIORITY, LB_SETCURSEL, 2, 0);
        SetPicker(dialog, IDC_TSK_START, DateRec(2022, 3, 1, 14, 30));
        SelectRows(dialog, IDC_ITEM_CATEGORIES, {0, 1});  // Home, Work: the project category has no row
        CheckDlgButton(dialog, IDC_TSK_PRIVATE, BST_CHECKED);
        SetPicker(dialog, IDC_TSK_REMIND_DATE, DateRec(2022, 3, 9));
        // The remind-time picker is enabled only when the reminder date loses focus. Setting the
        // picker directly sends no such notice, so it is enabled by hand.
        EnableWindow(GetDlgItem(dialog, IDC_TSK_REMIND_TIME), TRUE);
        SetPicker(dialog, IDC_TSK_REMIND_TIME, DateRec(2022, 3, 9, 7, 15));
        Screenshot(dialog, "task_form.png");
        Press(dialog, IDM_DLG_DONE);
    });
    NewTskFormDlg(1);  // "New Task": due on the selected day
    ASSERT_EQ(g_TskList.Size(), 1);
    const StoredTask task = Stored(g_TskList[0].oid);
    EXPECT_EQ(task.subject, u"Buy paint");
    EXPECT_EQ(task.importance, olImportanceHigh);
    EXPECT_EQ(task.sensitivity, olPrivate);
    EXPECT_EQ(task.categories, CatKey(u"Home,Work,"));
    EXPECT_TRUE(DateEqual(task.start, DateRec(2022, 3, 1, 1, 0)));  // dates are written at 01:00
    EXPECT_TRUE(DateEqual(task.due, DateRec(2022, 3, 10, 1, 0)));
    EXPECT_FALSE(task.recurring);
    EXPECT_TRUE(task.reminderSet);
    EXPECT_TRUE(DateEqual(task.reminder, DateRec(2022, 3, 9, 7, 15)));
    // No message box means no refusal or warning came up during the save.
    EXPECT_TRUE(Messages().empty());
}

// Each case sets only the pickers it names, presses Done, notes whether the form is still open,
// then cancels. Boxes are cleared per case so a message from one case does not count in the next.
TEST_F(TskEditorsTest, FormRefusalsKeepTheFormOpenAndSaveNothing) {
    g_Settings.listEdit = 0;
    struct Case {
        const char* what;
        DateRec start, due, reminder;
        const char16_t* message;
    };
    const DateRec none = NoDate();
    // In the third case, 14 January to 1 March 2022 is 17 + 28 + 1 = 46 days, one over the limit.
    const Case cases[] = {
        {"reminder without due", DateRec(2022, 3, 1), none, DateRec(2022, 3, 1),
         u"A due date is required when setting a reminder time."},
        {"reminder after the due day", none, DateRec(2022, 3, 10), DateRec(2022, 3, 11),
         u"Reminder Time must be before Due Date."},
        {"46 days before the start", DateRec(2022, 3, 1), DateRec(2022, 3, 10), DateRec(2022, 1, 14),
         u"Reminder Time must be within 45 days of Start Date."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::testing::ClearMessageBoxes();
        bool stayedOpen = false;
        platform::testing::ActInsideDialog([&](HWND dialog) {
            if (!IsNoDate(c.start)) SetPicker(dialog, IDC_TSK_START, c.start);
            if (!IsNoDate(c.due)) SetPicker(dialog, IDC_TSK_DUE, c.due);
            SetPicker(dialog, IDC_TSK_REMIND_DATE, c.reminder);
            Press(dialog, IDM_DLG_DONE);
            stayedOpen = platform::testing::DialogIsOpen(dialog);
            Press(dialog, IDM_DLG_CANCEL);
        });
        // With 0 there is no preset due date, which the first case relies on to have none.
        NewTskFormDlg(0);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(Messages(), std::vector<std::u16string>{c.message});
        EXPECT_EQ(g_TskList.Size(), 0);
    }
}

// Calls CheckTskReminder directly with start 1 March and due 10 March. A time without a date is
// Off. 23:59 on the due day still passes, so the limit compares days. 15 January (45 days before
// the start) passes, while 14 January (46 days) and 11 March at 00:00 are refused. The times carry
// year 2000 and are still accepted, so only their hour and minute count.
TEST_F(TskEditorsTest, ReminderRuleBoundaries) {
    const DateRec none = NoDate();
    const DateRec start(2022, 3, 1);
    const DateRec due(2022, 3, 10);
    struct Case {
        DateRec reminderDate, reminderTime;
        TskReminder expected;
    };
    const Case cases[] = {
        {none, DateRec(2022, 1, 1, 8), TskReminder::Off},
        {DateRec(2022, 3, 10), none, TskReminder::Set},              // no time: the default hour
        {DateRec(2022, 3, 10), DateRec(2000, 1, 1, 23, 59), TskReminder::Set},  // the due day passes
        {DateRec(2022, 1, 15), DateRec(2000, 1, 1, 8), TskReminder::Set},       // 45 days before the start
        {DateRec(2022, 1, 14), DateRec(2000, 1, 1, 8), TskReminder::Refused},
        {DateRec(2022, 3, 11), DateRec(2000, 1, 1, 0), TskReminder::Refused},
    };
    for (const Case& c : cases) {
        DateRec reminder;
        EXPECT_EQ(CheckTskReminder(nullptr, c.reminderDate, c.reminderTime, start, due, reminder), c.expected)
            << c.reminderDate.wMonth << "/" << c.reminderDate.wDay;
    }
    // A reminder date without a time was dropped silently; it rings at the default hour.
    DateRec reminder;
    // Repeats the date-only case to check the combined result: the day comes from the reminder
    // date and the hour is kDefaultReminderHour.
    ASSERT_EQ(CheckTskReminder(nullptr, DateRec(2022, 3, 10), none, start, due, reminder), TskReminder::Set);
    EXPECT_EQ(reminder.wDay, 10);
    EXPECT_EQ(reminder.wHour, kDefaultReminderHour);
}

// The stored task has the prefix "A1: ", the categories prj:Garden and a lower-case work, and a
// pattern every 2 weeks on Wednesday with no end. The form must select Work (matched without case)
// but not Home. After a change of notes only, the pattern, the subject and prj:Garden must come
// back unchanged, with work respelled as the list's Work.
TEST_F(TskEditorsTest, FormLoadsAnExistingTaskAndSavesItBack) {
    g_Settings.listEdit = 0;
    const DateRec start(2022, 3, 2, 1);  // a Wednesday
    const DateRec due(2022, 3, 9, 1);
    const LONG oid = AddTask(u"A1: Call Bob", &start, &due, u"prj:Garden, work");
    {
        const PoomPtr<ITask> task = GetPoomItem<ITask>(GetPoomApp(), oid, IID_ITask);
        PoomPtr<IRecurrencePattern> pattern;
        ASSERT_EQ(task->GetRecurrencePattern(pattern.Out()), S_OK);
        pattern->put_RecurrenceType(olRecursWeekly);
        pattern->put_StartTime(DateRecToPoom(GetPoomApp(), start));
        pattern->put_DayOfWeekMask(olWednesday);
        pattern->put_Interval(2);
        pattern->put_NoEndDate(VARIANT_TRUE);
        ASSERT_EQ(task->Save(), S_OK);
    }
    // Both editors take the task to open from g_CurItem.
    g_CurItem.oid = oid;
    g_CurItem.kind = kItemTask;
    LRESULT occursRow = -1;
    std::u16string subject;
    bool workSelected = false;
    bool homeSelected = true;
    platform::testing::ActInsideDialog([&](HWND dialog) {
        subject = Text(dialog, IDC_TSK_SUBJECT);
        occursRow = SendDlgItemMessageW(dialog, IDC_TSK_OCCURS, LB_GETCURSEL, 0, 0);
        homeSelected = SendDlgItemMessageW(dialog, IDC_ITEM_CATEGORIES, LB_GETSEL, 0, 0) > 0;
        workSelected = SendDlgItemMessageW(dialog, IDC_ITEM_CATEGORIES, LB_GETSEL, 1, 0) > 0;
        SetDlgItemTextW(dialog, IDC_ITEM_NOTES, u"ask about the fence");
        Press(dialog, IDM_DLG_DONE);
    });
    EditTskFormDlg();
    EXPECT_EQ(subject, u"A1: Call Bob");  // the form shows the prefix as part of the subject
    EXPECT_EQ(occursRow, 5);              // every 2 weeks on the start's weekday
    EXPECT_TRUE(workSelected);
    EXPECT_FALSE(homeSelected);
    const StoredTask task = Stored(oid);
    EXPECT_EQ(task.subject, u"A1: Call Bob");
    EXPECT_EQ(task.categories, CatKey(u"prj:Garden,Work,"));
    EXPECT_TRUE(task.recurring);
    EXPECT_EQ(task.recurType, olRecursWeekly);
    EXPECT_EQ(task.interval, 2);
    EXPECT_EQ(g_CurItem.oid, kNoId);  // the selection is cleared outside the task preview
}

// A date row without a date opens the date grid on the day the task is made for, not on today.
TEST_F(TskEditorsTest, AnEmptyDateRowOpensTheGridOnTheTasksDay) {
    // A new task's start row has no date, its year being kNoDateYear. The inner ActInsideDialog is
    // queued before the Enter key, so it applies to the next dialog to open, the date grid. Its
    // callback copies g_SelectDateGrid and cancels. The grid must start on g_SelectedDate, 19 July
    // 2022.
    g_Settings.listEdit = 1;
    g_SelectedDate = DateRec(2022, 7, 19);
    SelectDateGrid opened{};
    platform::testing::ActInsideDialog([&opened](HWND dialog) {
        ASSERT_EQ(Row(kStart).dateValue.wYear, kNoDateYear);
        platform::testing::ActInsideDialog([&opened](HWND grid) {
            opened = g_SelectDateGrid;
            SendMessageW(grid, WM_COMMAND, IDCANCEL, 0);
        });
        const HWND list = GetDlgItem(dialog, IDC_TSK_FIELD_LIST);
        LvSelectRow(list, kStart);
        SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
        Press(dialog, IDM_DLG_CANCEL);
    });
    NewTskFormDlg(0);
    EXPECT_EQ(opened.year, 2022);
    EXPECT_EQ(opened.month, 7);
    EXPECT_EQ(opened.day, 19);
}

// The form's empty date fields open the grid on the task's day (its preset due date) with the date
// keys at their default, where Enter goes through the field's date menu.
TEST_F(TskEditorsTest, FormEmptyDateFieldOpensTheGridOnTheTasksDay) {
    g_Settings.listEdit = 0;
    // Enter reaches the date menu only with a non-zero taskDateAction, so the test stops if the
    // default differs.
    ASSERT_NE(g_Settings.taskDateAction, 0);
    g_SelectedDate = DateRec(2022, 7, 19);
    SelectDateGrid opened{};
    // Enter goes through the form's own loop, which asks the field first.
    platform::testing::ActInsideDialog([&opened](HWND form) {
        // Cancel is posted to the form before Escape closes the grid. The form handles it once the
        // grid's loop ends, so NewTskFormDlg returns without another callback.
        platform::testing::ActInsideDialog([&opened, form](HWND) {
            opened = g_SelectDateGrid;
            PostMessageW(form, WM_COMMAND, IDM_DLG_CANCEL, 0);
            platform::testing::Key(VK_ESCAPE);
        });
        SetFocus(GetDlgItem(form, IDC_TSK_START));
        // Enter is sent as a key to the focused start field, not as a message to the form, so it
        // goes through the form's own loop.
        platform::testing::Key(VK_RETURN);
    });
    NewTskFormDlg(1);
    EXPECT_EQ(opened.year, 2022);
    EXPECT_EQ(opened.month, 7);
    EXPECT_EQ(opened.day, 19);
}

// Another program wrote the priority prefix in lower case: the row shows its letter (read as the
// capital), never the last letter of the list, and Done without a change writes nothing.
// The words of the sensitivity choices the list-style editors share, as drawn on the row of a
// stored task: each stored value shows its own word (Personal and Private were swapped).
TEST_F(TskEditorsTest, ListEditorDrawsTheStoredSensitivityByItsWord) {
    // The one stored task gets sensitivity 0 to 3 in turn and is opened in the list editor each
    // time, collecting every text drawn on the sensitivity row. Only the word at the same index
    // may appear. Indexing kWords by the value relies on olNormal to olConfidential being 0 to 3.
    constexpr const char16_t* kWords[] = {u"Normal", u"Personal", u"Private", u"Confidential"};
    const LONG oid = AddTask(u"Water plants", nullptr, nullptr);
    for (LONG sensitivity = olNormal; sensitivity <= olConfidential; ++sensitivity) {
        SCOPED_TRACE(sensitivity);
        {
            const PoomPtr<ITask> task = GetPoomItem<ITask>(GetPoomApp(), oid, IID_ITask);
            ASSERT_TRUE(task);
            task->put_Sensitivity(sensitivity);
            ASSERT_EQ(task->Save(), S_OK);
        }
        // g_CurItem is set again each round because closing the editor may clear it, as the form
        // test expects for kNoId.
        g_CurItem.oid = oid;
        g_CurItem.kind = kItemTask;
        std::vector<std::u16string> words;
        platform::testing::ActInsideDialog([&](HWND dialog) {
            words = DrawnRowTexts(GetDlgItem(dialog, IDC_TSK_FIELD_LIST), kSensitivity);
            Press(dialog, IDM_DLG_CANCEL);
        });
        EditTskFormDlg();
        for (const char16_t* word : kWords) {
            const bool drawn = std::find(words.begin(), words.end(), word) != words.end();
            EXPECT_EQ(drawn, word == kWords[sensitivity]) << platform::ToUtf8(word);
        }
    }
}

// "b2: Water plants" is as another program stored it. The letter row must read 2, B's index, just
// as "A1" loads as 1 in the list-editor load test. SOFT1 is then pressed with the focus on the
// field list, and the stored subject must keep its lower-case b.
TEST_F(TskEditorsTest, ListEditorKeepsALowerCasePriorityLetter) {
    const DateRec due(2022, 3, 10, 1);
    const LONG oid = AddTask(u"b2: Water plants", nullptr, &due);
    g_CurItem.oid = oid;
    g_CurItem.kind = kItemTask;
    LONG abc = -1;
    platform::testing::ActInsideDialog([&abc](HWND dialog) {
        SetFocus(GetDlgItem(dialog, IDC_TSK_FIELD_LIST));
        abc = Row(kAbc).indexValue;
        platform::testing::Key("SOFT1");
        platform::testing::PumpUntilIdle();
    });
    EditTskFormDlg();
    EXPECT_EQ(abc, 2);
    EXPECT_EQ(Stored(oid).subject, u"b2: Water plants");
}

// A new item in either task editor starts with no pattern of the series made before it.
TEST_F(TskEditorsTest, ANewTaskDoesNotInheritTheLastSeriesEnd) {
    // Runs once per editor, 1 being the list editor and 0 the form. g_CustomRecur is filled as a
    // finished custom series would leave it. Opening a new task must reset it to no end count, no
    // end date, every 1 and no weekdays.
    for (const LONG listEdit : {1, 0}) {
        g_Settings.listEdit = listEdit;
        g_CustomRecur.endsAfter = 1;  // as the last custom series left it
        g_CustomRecur.occurrences = 5;
        g_CustomRecur.endDateSet = 1;
        g_CustomRecur.everyN = 3;
        g_CustomRecur.weekdays[2] = 1;
        CustomRecurState seen;
        // The snapshot is taken inside the editor, after its start-up, because Cancel could change
        // the state again.
        platform::testing::ActInsideDialog([&seen](HWND dialog) {
            seen = g_CustomRecur;
            Press(dialog, IDM_DLG_CANCEL);
        });
        NewTskFormDlg(1);
        EXPECT_EQ(seen.endsAfter, 0) << listEdit;
        EXPECT_EQ(seen.occurrences, 0) << listEdit;
        EXPECT_EQ(seen.endDateSet, 0) << listEdit;
        EXPECT_EQ(seen.everyN, 1) << listEdit;
        EXPECT_EQ(seen.weekdays[2], 0) << listEdit;
    }
}

// The rows are looked at three times: on opening, after a letter, a due date and a reminder date
// are set, and after all three are cleared. Occurs, Remind Time and Number must be locked, then
// all unlocked, then locked again. StoreFieldRow passes each change through the editor so the rows
// that depend on it are updated.
TEST_F(TskEditorsTest, ListEditorRowsUnlockTheRowsThatDependOnThem) {
    struct Seen {
        bool occurs, remindTime, number;
    };
    std::vector<Seen> seen;
    std::u16string weeklyLabel;
    platform::testing::ActInsideDialog([&](HWND dialog) {
        const HWND list = GetDlgItem(dialog, IDC_TSK_FIELD_LIST);
        const auto look = [&] {
            seen.push_back({Row(kOccurs).locked != 0, Row(kRemindTime).locked != 0, Row(kNumber).locked != 0});
        };
        const auto store = [&](int index, auto change) {
            ValSnap row = Row(index);
            change(row);
            StoreFieldRow(list, index, row);
        };
        look();
        store(kAbc, [](ValSnap& row) { row.indexValue = 3; });
        store(kDue, [](ValSnap& row) { row.dateValue = DateRec(2022, 3, 23); });  // a Wednesday
        store(kRemindDate, [](ValSnap& row) { row.dateValue = DateRec(2022, 3, 22); });
        look();
        // Choice 4 of Occurs is named after the due date's weekday (23 March 2022 is a Wednesday).
        // It is read before the due date is cleared again.
        weeklyLabel = Row(kOccurs).choices[4];
        store(kAbc, [](ValSnap& row) { row.indexValue = 0; });
        store(kDue, [](ValSnap& row) { row.dateValue = NoDate(); });
        store(kRemindDate, [](ValSnap& row) { row.dateValue = NoDate(); });
        look();
        Press(dialog, IDM_DLG_CANCEL);
    });
    // With 0 there is no preset due date, so Occurs starts locked in the first look.
    NewTskFormDlg(0);
    ASSERT_EQ(seen.size(), 3u);
    // Each tuple gives the look's index, then the expected locked state of Occurs, Remind Time and
    // Number.
    for (const auto& [i, occurs, remindTime, number] : {std::tuple{0, true, true, true}, std::tuple{1, false, false, false},
                                                         std::tuple{2, true, true, true}}) {
        EXPECT_EQ(seen[i].occurs, occurs) << i;
        EXPECT_EQ(seen[i].remindTime, remindTime) << i;
        EXPECT_EQ(seen[i].number, number) << i;
    }
    EXPECT_EQ(weeklyLabel, u"Every Wednesday");
}

// The due date is preset to 10 March, so Occurs is open at once while Remind Time and Number stay
// locked. No subject is typed, so the stored subject is "No Subject" behind "B3: ", from letter
// index 2 and number 3. Occurs choice 1 is stored as daily. The first dialog shown is titled "New
// Task".
TEST_F(TskEditorsTest, ListEditorEntersANewTaskWithItsPriorityPrefix) {
    bool occursLocked = true, remindTimeLocked = false, numberLocked = false;
    platform::testing::ActInsideDialog([&](HWND dialog) {
        ASSERT_EQ(TskEditRows().Size(), 14);
        occursLocked = Row(kOccurs).locked != 0;  // the due date is preset: recurrence is offered
        remindTimeLocked = Row(kRemindTime).locked != 0;
        numberLocked = Row(kNumber).locked != 0;
        Row(kAbc).indexValue = 2;     // B
        Row(kNumber).indexValue = 3;
        Row(kOccurs).indexValue = 1;  // every day
        Row(kStart).dateValue = DateRec(2022, 3, 1);
        Row(kCategories).textValue = u"Work,";
        Screenshot(dialog, "task_list_editor.png");
        Press(dialog, IDM_DLG_DONE);
    });
    NewTskFormDlg(1);
    EXPECT_FALSE(occursLocked);
    EXPECT_TRUE(remindTimeLocked);
    EXPECT_TRUE(numberLocked);
    ASSERT_EQ(g_TskList.Size(), 1);
    const StoredTask task = Stored(g_TskList[0].oid);
    EXPECT_EQ(task.subject, u"B3: No Subject");
    EXPECT_EQ(task.categories, CatKey(u"Work,"));
    EXPECT_TRUE(DateEqual(task.due, DateRec(2022, 3, 10, 1, 0)));
    ASSERT_TRUE(task.recurring);
    EXPECT_EQ(task.recurType, olRecursDaily);
    // The list editor starts the pattern on the due date, not the start date.
    EXPECT_EQ(task.patternStart, DayToPoom(GetPoomApp(), DateRec(2022, 3, 10)));
    const auto shown = platform::testing::DialogsShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].title, u"New Task");
}

// The list editor splits "A1: Call Bob" into the subject row plus letter 1 and number 1. The
// categories row keeps only names that are in g_CatList and carry no project prefix, while project
// names go to g_EditorPrjCats. After Completed and Done, the subject is written back whole and the
// task in g_TskList is marked complete.
TEST_F(TskEditorsTest, ListEditorLoadsAnExistingTaskAndWritesTheSameSubjectBack) {
    const DateRec due(2022, 3, 10, 1);
    const LONG oid = AddTask(u"A1: Call Bob", nullptr, &due, u"prj:Garden,Home,Nowhere");
    g_CurItem.oid = oid;
    g_CurItem.kind = kItemTask;
    std::u16string subject, categories, prjCats;
    LONG abc = -1, number = -1;
    platform::testing::ActInsideDialog([&](HWND dialog) {
        subject = Row(kSubject).textValue;
        abc = Row(kAbc).indexValue;
        number = Row(kNumber).indexValue;
        categories = Row(kCategories).textValue;
        prjCats = g_EditorPrjCats;
        Row(kCompleted).plainValue = 1;
        Press(dialog, IDM_DLG_DONE);
    });
    EditTskFormDlg();
    EXPECT_EQ(subject, u"Call Bob");
    EXPECT_EQ(abc, 1);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(categories, u"Home,");  // an unknown name is dropped
    EXPECT_EQ(prjCats, u"prj:Garden,");
    const StoredTask task = Stored(oid);
    EXPECT_EQ(task.subject, u"A1: Call Bob");
    EXPECT_EQ(task.categories, CatKey(u"prj:Garden,Home,Nowhere"));  // left as it was, not written
    ASSERT_EQ(g_TskList.Size(), 1);
    EXPECT_EQ(g_TskList[0].complete, 1);
    const auto shown = platform::testing::DialogsShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].title, u"Edit Task");
}

// needsEdit is set inside the callback because opening a new task resets g_CustomRecur. Choosing
// the every-x-days choice and pressing Done brings up one message and keeps the editor open;
// Cancel then leaves with nothing saved.
TEST_F(TskEditorsTest, CustomRecurrenceNeverEditedRefusesTheSave) {
    platform::testing::ActInsideDialog([&](HWND dialog) {
        g_CustomRecur.needsEdit = 1;
        Row(kOccurs).indexValue = kRecurEveryXDays;
        Press(dialog, IDM_DLG_DONE);
        Press(dialog, IDM_DLG_CANCEL);
    });
    NewTskFormDlg(1);
    EXPECT_EQ(g_TskList.Size(), 0);
    EXPECT_EQ(Messages(), std::vector<std::u16string>{u"You have not edited your Custom Recurrence settings. Use the "
                                                      u"option in the right menu to adjust them."});
}

// A stale custom end date of an earlier editor cannot block a task that does not recur: the user has
// no way to edit the custom recurrence of "Once".
TEST_F(TskEditorsTest, OnceSavesDespiteAStaleCustomEndDate) {
    // Occurs stays on its first choice, Once. Done must save exactly one task and show no message.
    g_CustomRecur.endDateSet = 1;
    g_CustomRecur.endDate = DateRec(2021, 1, 1);
    platform::testing::ActInsideDialog([](HWND dialog) { Press(dialog, IDM_DLG_DONE); });
    NewTskFormDlg(1);
    EXPECT_EQ(g_TskList.Size(), 1);
    EXPECT_TRUE(Messages().empty());
}

// The project categories an earlier editor loaded must not slip into a new task.
TEST_F(TskEditorsTest, NewTaskDoesNotInheritAnEarlierItemsProjectCategories) {
    // A plain new task stores no categories, whatever g_EditorPrjCats held before.
    g_EditorPrjCats = u"prj:Garden,";
    platform::testing::ActInsideDialog([](HWND dialog) { Press(dialog, IDM_DLG_DONE); });
    NewTskFormDlg(0);
    ASSERT_EQ(g_TskList.Size(), 1);
    EXPECT_EQ(Stored(g_TskList[0].oid).categories, CatKey(u""));

    // Sent into a project by the project tree, the new task keeps its category.
    g_EditorPrjCats = u"prj:Garden,";
    // With NewItemInPrj set, the editor keeps g_EditorPrjCats for the new task, then sets the flag
    // back to 0.
    NewItemInPrj = 1;
    platform::testing::ActInsideDialog([](HWND dialog) { Press(dialog, IDM_DLG_DONE); });
    NewTskFormDlg(0);
    ASSERT_EQ(g_TskList.Size(), 2);
    EXPECT_EQ(NewItemInPrj, 0);
    bool found = false;
    // Each stored task is searched because the order of g_TskList is not fixed here.
    for (const TskRecord& task : g_TskList) found = found || Stored(task.oid).categories == CatKey(u"prj:Garden,");
    EXPECT_TRUE(found);
}

TEST_F(TskEditorsTest, SaveAsTemplateFromANewTaskCanLeaveWithoutTheTask) {
    // The Yes is queued for the question asked after a new task is saved as a template. The
    // template keeps its subject, letter B from index 2, and number 4.
    platform::testing::AnswerMessageBox(IDYES);
    platform::testing::ActInsideDialog([](HWND dialog) {
        Row(kSubject).textValue = u"Water plants";
        Row(kAbc).indexValue = 2;
        Row(kNumber).indexValue = 4;
        Row(kCategories).textValue = u"Home,";
        Press(dialog, IDM_SAVE_AS_TEMPLATE);
    });
    NewTskFormDlg(0);
    EXPECT_EQ(g_TskList.Size(), 0);  // Yes: the editor closed without the task
    ASSERT_EQ(g_TskTemplateList.Size(), 1);
    EXPECT_EQ(g_TskTemplateList[0].subject, u"Water plants");
    EXPECT_EQ(g_TskTemplateList[0].prefixLetter, u'B');
    EXPECT_EQ(g_TskTemplateList[0].prefixNumber, 4);
    g_TskTemplateList.RemoveAll();
    // Emptying the list and loading it again proves the template reached the file.
    LoadTskTemplates();
    EXPECT_EQ(g_TskTemplateList.Size(), 1);  // written to tasktmp.dat

    // Applied twice in the list editor: the prefix rows follow it, its categories are appended twice.
    LONG abc = -1, number = -1;
    std::u16string subject, categories;
    // One picker callback is queued before each Apply Template press, choosing row 0. Each apply
    // replaces the subject and prefix rows but adds its categories to the row, giving
    // "Home,Home,".
    platform::testing::ActInsideDialog([&](HWND dialog) {
        for (int round = 0; round < 2; ++round) {
            platform::testing::ActInsideDialog([](HWND picker) {
                SendDlgItemMessageW(picker, IDC_TEMPLATE_LIST, LVM_SETSELECTIONMARK, 0, 0);
                Press(picker, IDM_DLG_DONE);
            });
            Press(dialog, IDM_APPLY_TEMPLATE);
        }
        subject = Row(kSubject).textValue;
        abc = Row(kAbc).indexValue;
        number = Row(kNumber).indexValue;
        categories = Row(kCategories).textValue;
        Press(dialog, IDM_DLG_CANCEL);
    });
    NewTskFormDlg(0);
    EXPECT_EQ(subject, u"Water plants");
    EXPECT_EQ(abc, 2);
    EXPECT_EQ(number, 4);
    EXPECT_EQ(categories, u"Home,Home,");
    EXPECT_EQ(g_TskList.Size(), 0);
}

// The template holds importance 2 and sensitivity 2, which the form shows as priority row 2 and
// the private box, as in the form test. The two callbacks run in the order the dialogs open: the
// template picker first, then the form. The lower-case work is matched to the list's Work, and
// prj:Garden is stored although the form has no row for it.
TEST_F(TskEditorsTest, TemplateFillsTheFormAndSavingItAsTemplateWhileEditingStays) {
    g_Settings.listEdit = 0;
    TskRecord templ;
    templ.subject = u"Pay rent";
    templ.notes = u"transfer";
    templ.importance = 2;
    templ.sensitivity = 2;
    templ.categories.Append(u"prj:Garden");
    templ.categories.Append(u"work");
    InsertTskTemplate(templ);
    std::u16string subject;
    LRESULT priority = -1;
    bool privateChecked = false, workSelected = false;
    platform::testing::ActInsideDialog([](HWND picker) {
        SendDlgItemMessageW(picker, IDC_TEMPLATE_LIST, LVM_SETSELECTIONMARK, 0, 0);
        Press(picker, IDM_DLG_DONE);
    });
    platform::testing::ActInsideDialog([&](HWND dialog) {
        subject = Text(dialog, IDC_TSK_SUBJECT);
        priority = SendDlgItemMessageW(dialog, IDC_TSK_PRIORITY, LB_GETCURSEL, 0, 0);
        privateChecked = IsDlgButtonChecked(dialog, IDC_TSK_PRIVATE) == BST_CHECKED;
        workSelected = SendDlgItemMessageW(dialog, IDC_ITEM_CATEGORIES, LB_GETSEL, 1, 0) > 0;
        Press(dialog, IDM_DLG_DONE);
    });
    NewTskFromTemplateDlg(0);
    EXPECT_EQ(subject, u"Pay rent");
    EXPECT_EQ(priority, 2);
    EXPECT_TRUE(privateChecked);
    EXPECT_TRUE(workSelected);
    ASSERT_EQ(g_TskList.Size(), 1);
    EXPECT_EQ(Stored(g_TskList[0].oid).categories, CatKey(u"prj:Garden,Work,"));

    // Editing a task, "Save As Template" says so and keeps the form open.
    g_CurItem.oid = g_TskList[0].oid;
    g_CurItem.kind = kItemTask;
    platform::testing::ActInsideDialog([](HWND dialog) {
        Press(dialog, IDM_SAVE_AS_TEMPLATE);
        Press(dialog, IDM_DLG_CANCEL);
    });
    EditTskFormDlg();
    EXPECT_EQ(Messages(), std::vector<std::u16string>{u"New Template Saved."});
    EXPECT_EQ(g_TskTemplateList.Size(), 2);
}

// The new category's row is placed among all categories while the form lists only the non-project
// ones: without the refill, the rows after a project category would save their neighbour's name.
TEST_F(TskEditorsTest, NewCategoryInTheFormSavesTheNamesShown) {
    // The prompt's answer is queued before the button, because the prompt runs modally inside the
    // press. Afterwards the rows read Home, Stone, Work, and both Stone and the earlier Work are
    // saved as selected.
    g_Settings.listEdit = 0;
    std::vector<std::u16string> rows;
    platform::testing::ActInsideDialog([&](HWND dialog) {
        SelectRows(dialog, IDC_ITEM_CATEGORIES, {1});  // Work
        testsupport::AnswerPrompt(IDM_DLG_DONE, u"Stone");
        Press(dialog, IDC_NEW_CATEGORY);
        const LRESULT count = SendDlgItemMessageW(dialog, IDC_ITEM_CATEGORIES, LB_GETCOUNT, 0, 0);
        for (LRESULT row = 0; row < count; ++row) {
            WCHAR text[64] = {};
            SendDlgItemMessageW(dialog, IDC_ITEM_CATEGORIES, LB_GETTEXT, static_cast<WPARAM>(row),
                                reinterpret_cast<LPARAM>(text));
            rows.push_back(text);
        }
        Press(dialog, IDM_DLG_DONE);
    });
    NewTskFormDlg(0);
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"Home", u"Stone", u"Work"}));
    ASSERT_EQ(g_TskList.Size(), 1);
    EXPECT_EQ(Stored(g_TskList[0].oid).categories, CatKey(u"Stone,Work,"));
}

// The form drew no arrows beside its lists, and its "New Category" button showed "New Categor". In
// every layout a tap on an arrow steps its list as the list's keys do, the list showing the choice;
// the categories' arrows move the focus row and choose nothing; the button's text shows whole.
TEST_F(TskEditorsTest, FormArrowsStepTheirListsAndTheButtonTextShowsWhole) {
    // For each layout in kFormLayouts, the spin arrows step the priority and occurs lists. A down
    // tap moves to a higher row, and priority stops at its last row, 2. The check also requires
    // the drawn text inside each list to be exactly its chosen row.
    g_Settings.listEdit = 0;
    for (const FormLayout& layout : kFormLayouts) {
        // Width and compress are folded into one trace value, so a failure names its layout.
        SCOPED_TRACE(layout.width * 10 + layout.compress);
        UseFormLayout(device, layout);
        const std::u16string button = layout.compress ? u"New" : u"New Category";
        platform::testing::ActInsideDialog([&](HWND dialog) {
            // The texts drawn wholly inside a control.
            const auto shown = [dialog](int id) {
                platform::testing::DrawRecord record;
                InvalidateRect(dialog, nullptr, TRUE);
                platform::testing::PumpUntilIdle();
                RECT box{};
                GetWindowRect(GetDlgItem(dialog, id), &box);
                std::vector<std::u16string> texts;
                for (const auto& text : record.ScreenTextsIn(box)) texts.push_back(text.text);
                return texts;
            };
            // Priority starts on Normal and stops at High; Occurs starts on Once.
            const struct {
                int listId, spinId, first;
                std::vector<std::pair<bool, int>> steps;  // up?, the row then
            } lists[] = {
                {IDC_TSK_PRIORITY, IDC_TSK_PRIORITY_SPIN, 1, {{false, 2}, {false, 2}, {true, 1}, {true, 0}}},
                {IDC_TSK_OCCURS, IDC_TSK_OCCURS_SPIN, 0, {{false, 1}, {false, 2}, {true, 1}}},
            };
            for (const auto& list : lists) {
                SCOPED_TRACE(list.listId);
                EXPECT_EQ(SendDlgItemMessageW(dialog, list.listId, LB_GETCURSEL, 0, 0), list.first);
                for (const auto& [up, row] : list.steps) {
                    TapArrow(dialog, list.spinId, up);
                    EXPECT_EQ(SendDlgItemMessageW(dialog, list.listId, LB_GETCURSEL, 0, 0), row);
                    WCHAR text[128] = {};
                    SendDlgItemMessageW(dialog, list.listId, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
                    EXPECT_EQ(shown(list.listId), std::vector<std::u16string>{text});
                }
            }
            const HWND cats = GetDlgItem(dialog, IDC_ITEM_CATEGORIES);
            // The form lists only Home and Work, so the caret stops at row 1; the arrows move it
            // without selecting any row.
            for (const auto& [up, row] : {std::pair{false, 1}, std::pair{false, 1}, std::pair{true, 0}}) {
                TapArrow(dialog, IDC_ITEM_CATEGORIES_SPIN, up);
                EXPECT_EQ(SendMessageW(cats, LB_GETCARETINDEX, 0, 0), row);
            }
            EXPECT_EQ(SendMessageW(cats, LB_GETSELCOUNT, 0, 0), 0);
            EXPECT_EQ(shown(IDC_NEW_CATEGORY), std::vector<std::u16string>{button});
            Press(dialog, IDM_DLG_CANCEL);
        });
        NewTskFormDlg(0);
    }
    EXPECT_EQ(g_TskList.Size(), 0);
}

// FailPimCall makes ITask::Save return each result, and each result has its own message. ownChange
// is cleared before each run and must still be 0 afterwards, since a refused save leaves no change
// of ours in the store.
TEST_F(TskEditorsTest, RefusedSavesNameTheirCause) {
    struct Case {
        HRESULT result;
        const char16_t* message;
    };
    const Case cases[] = {
        {E_POOM_INVALID_REMINDER, u"Invalid Reminder Time"},
        {E_POOM_INVALID_DATES, u"Invalid Dates. One possible reason is a Due Date is required if a Start Date is selected."},
        {E_FAIL, u"Task Error"},
    };
    for (const Case& c : cases) {
        platform::testing::ClearMessageBoxes();
        platform::testing::FailPimCall("ITask::Save", c.result);
        platform::testing::ActInsideDialog([](HWND dialog) {
            Press(dialog, IDM_DLG_DONE);
            Press(dialog, IDM_DLG_CANCEL);
        });
        g_ChangeMarks.ownChange = 0;
        NewTskFormDlg(1);
        EXPECT_EQ(Messages(), std::vector<std::u16string>{c.message});
        EXPECT_EQ(g_TskList.Size(), 0);
        EXPECT_EQ(g_ChangeMarks.ownChange, 0) << "no change of ours will come back from the store";
    }
    // The fixture does not clear failures, so this keeps the last one out of later tests.
    platform::testing::ClearPimFailures();
}

// The store refuses a new task when it holds all the tasks it can keep: the message says so, with the
// count, instead of the bare "Task Error".
TEST_F(TskEditorsTest, AFullStoreSaysWhichKindIsFull) {
    // AddTask does not fill g_TskList, yet the message says 2, so the count comes from the store.
    // Store::Save failing with E_OUTOFMEMORY is shown as a full store, not as "Task Error".
    AddTask(u"First", nullptr, nullptr);
    AddTask(u"Second", nullptr, nullptr);
    platform::testing::ClearMessageBoxes();
    platform::testing::FailPimCall("Store::Save", E_OUTOFMEMORY);
    platform::testing::ActInsideDialog([](HWND dialog) {
        Press(dialog, IDM_DLG_DONE);
        Press(dialog, IDM_DLG_CANCEL);
    });
    g_ChangeMarks.ownChange = 0;
    NewTskFormDlg(1);
    platform::testing::ClearPimFailures();
    EXPECT_EQ(Messages(), std::vector<std::u16string>{u"The store is full: it holds 2 tasks, the most it can keep."});
    EXPECT_EQ(g_ChangeMarks.ownChange, 0);
}

TEST_F(TskEditorsTest, FormReminderTimeAndOccursFollowTheirDates) {
    // The form updates the dependent fields when a picker loses focus. Setting a picker moves no
    // focus, so NM_KILLFOCUS is sent by hand after each change.
    g_Settings.listEdit = 0;
    bool enabledAfterDate = false, disabledAfterClear = true;
    std::u16string occursLabel;
    platform::testing::ActInsideDialog([&](HWND dialog) {
        const auto killFocus = [dialog](int id) {
            // The NMHDR fields are the sending window, its id and the notification code, in that
            // order.
            NMHDR header{GetDlgItem(dialog, id), static_cast<UINT_PTR>(id), static_cast<UINT>(NM_KILLFOCUS)};
            SendMessageW(dialog, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&header));
        };
        SetPicker(dialog, IDC_TSK_REMIND_DATE, DateRec(2022, 3, 9));
        killFocus(IDC_TSK_REMIND_DATE);
        enabledAfterDate = IsWindowEnabled(GetDlgItem(dialog, IDC_TSK_REMIND_TIME)) != FALSE;
        // GDT_NONE clears the reminder date, so the next loss of focus must disable the time
        // again.
        SendDlgItemMessageW(dialog, IDC_TSK_REMIND_DATE, DTM_SETSYSTEMTIME, GDT_NONE, 0);
        killFocus(IDC_TSK_REMIND_DATE);
        disabledAfterClear = IsWindowEnabled(GetDlgItem(dialog, IDC_TSK_REMIND_TIME)) == FALSE;
        SetPicker(dialog, IDC_TSK_DUE, DateRec(2022, 3, 16));  // a Wednesday
        killFocus(IDC_TSK_DUE);
        WCHAR text[128] = {};
        // Row 4 is the weekly choice, and 16 March 2022 is a Wednesday.
        SendDlgItemMessageW(dialog, IDC_TSK_OCCURS, LB_GETTEXT, 4, reinterpret_cast<LPARAM>(text));
        occursLabel = text;
        Press(dialog, IDM_DLG_CANCEL);
    });
    NewTskFormDlg(0);
    EXPECT_TRUE(enabledAfterDate);
    EXPECT_TRUE(disabledAfterClear);
    EXPECT_NE(occursLabel.find(u"Wednesday"), std::u16string::npos) << std::string(occursLabel.begin(), occursLabel.end());
    EXPECT_EQ(g_TskList.Size(), 0);
}

// Leaving an empty reminder date gave the focus straight back to it: Tab never got past it to
// Private and Notes, and a tap on another field was taken back.
TEST_F(TskEditorsTest, FormFocusLeavesAnEmptyReminderDate) {
    g_Settings.listEdit = 0;
    int afterTap = 0;
    platform::testing::ActInsideDialog([&](HWND dialog) {
        SetFocus(GetDlgItem(dialog, IDC_TSK_REMIND_DATE));
        RECT subject{};
        GetWindowRect(GetDlgItem(dialog, IDC_TSK_SUBJECT), &subject);
        // The tap lands at the centre of the subject field, computed from its screen rectangle.
        platform::testing::Tap((subject.left + subject.right) / 2, (subject.top + subject.bottom) / 2);
        platform::testing::PumpUntilIdle();
        afterTap = GetDlgCtrlID(GetFocus());
        Press(dialog, IDM_DLG_CANCEL);
    });
    NewTskFormDlg(0);
    EXPECT_EQ(afterTap, IDC_TSK_SUBJECT);
}

// The task is in g_TskList and the view is the task preview. Clearing the start and pressing Done
// must set g_TskPreviewReload and rememberedValid to 1 and leave g_CurItem on the task. Both flags
// are cleared at the end because the fixture does not reset them.
TEST_F(TskEditorsTest, EditInTheTaskPreviewAsksThePreviewToReload) {
    const DateRec start(2022, 3, 1, 1);
    const DateRec due(2022, 3, 10, 1);
    const LONG oid = AddTask(u"Pack", &start, &due);
    AddTskToList(oid);
    ViewId = kViewTaskPreview;
    g_CurItem.oid = oid;
    g_CurItem.kind = kItemTask;
    g_TskPreviewReload = 0;
    g_TskListState.rememberedValid = 0;
    platform::testing::ActInsideDialog([](HWND dialog) {
        Row(kStart).dateValue = NoDate();  // "No Date" from the row's pop-up
        Press(dialog, IDM_DLG_DONE);
    });
    EditTskFormDlg();
    EXPECT_EQ(g_TskPreviewReload, 1);
    EXPECT_EQ(g_TskListState.rememberedValid, 1) << "the task list selects its remembered task when it comes back";
    g_TskListState.rememberedValid = 0;
    EXPECT_EQ(g_CurItem.oid, oid);  // the preview keeps its task
    EXPECT_TRUE(IsNoDate(Stored(oid).start));
    ASSERT_EQ(g_TskList.Size(), 1);
    const auto shown = platform::testing::DialogsShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].controls, std::vector<int>{IDC_TSK_FIELD_LIST});  // LISTEDIT: never the form
    g_TskPreviewReload = 0;
}

// A copy the full store refuses says so; no copy appears.
TEST_F(TskEditorsTest, ACopyTheFullStoreRefusesSaysSo) {
    // The store holds one task, so the message uses the singular "1 task". The list keeps only the
    // original.
    const LONG oid = AddTask(u"Water plants", nullptr, nullptr);
    AddTskToList(oid);
    g_CurItem.oid = oid;
    g_CurItem.kind = kItemTask;
    platform::testing::ClearMessageBoxes();
    platform::testing::FailPimCall("Store::Save", E_OUTOFMEMORY);
    CopyTskCmd();
    platform::testing::ClearPimFailures();
    EXPECT_EQ(Messages(), std::vector<std::u16string>{u"The store is full: it holds 1 task, the most it can keep."});
    EXPECT_EQ(g_TskList.Size(), 1);
    // The fixture does not reset ownChange, so it is cleared here.
    g_ChangeMarks.ownChange = 0;
}

// The copy gets a new oid and keeps the prefix in its subject. The delete question names the
// subject without its prefix. No removes nothing; Yes removes the task from the list and the store
// and clears the selection. With confirmDel at 0 the copy goes without a question.
TEST_F(TskEditorsTest, CopyAndDeleteTheSelectedTask) {
    const DateRec due(2022, 3, 10, 1);
    const LONG oid = AddTask(u"C2: Clean gutters", nullptr, &due);
    AddTskToList(oid);
    g_CurItem.oid = oid;
    g_CurItem.kind = kItemTask;
    CopyTskCmd();
    ASSERT_EQ(g_TskList.Size(), 2);
    // The copy's place in g_TskList is not fixed, so it is the entry whose oid is not the
    // original's.
    LONG copyOid = g_TskList[0].oid == oid ? g_TskList[1].oid : g_TskList[0].oid;
    EXPECT_NE(copyOid, oid);
    EXPECT_EQ(Stored(copyOid).subject, u"C2: Clean gutters");
    EXPECT_EQ(g_CurItem.oid, oid);  // the selection stays on the task copied

    platform::testing::AnswerMessageBox(IDNO);
    DeleteTskCmd();
    EXPECT_EQ(g_TskList.Size(), 2);
    EXPECT_EQ(Messages(), std::vector<std::u16string>{u"Are you sure you want to delete the task 'Clean gutters'?"});

    platform::testing::AnswerMessageBox(IDYES);
    DeleteTskCmd();
    EXPECT_EQ(g_TskList.Size(), 1);
    EXPECT_FALSE(GetPoomItem<ITask>(GetPoomApp(), oid, IID_ITask));
    EXPECT_EQ(g_CurItem.oid, kNoId);

    // The two earlier questions are cleared, so an empty list proves the last delete asked none.
    platform::testing::ClearMessageBoxes();
    g_Settings.confirmDel = 0;
    g_CurItem.oid = copyOid;
    g_CurItem.kind = kItemTask;
    DeleteTskCmd();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(g_TskList.Size(), 0);
    EXPECT_FALSE(GetPoomItem<ITask>(GetPoomApp(), copyOid, IID_ITask));
}

// A delete the store refused still took the task out of the list, its links and its indexes.
TEST_F(TskEditorsTest, ADeleteTheStoreRefusesKeepsTheTask) {
    // With ITask::Delete failing, the task must stay in the list and the store. The only message
    // is kItemNotDeletedText, and no own-change mark is set.
    const LONG oid = AddTask(u"Keep me", nullptr, nullptr);
    AddTskToList(oid);
    g_CurItem.oid = oid;
    g_CurItem.kind = kItemTask;
    g_Settings.confirmDel = 0;
    platform::testing::FailPimCall("ITask::Delete");
    DeleteTskCmd();
    platform::testing::ClearPimFailures();
    EXPECT_EQ(Messages(), std::vector<std::u16string>{kItemNotDeletedText});
    ASSERT_EQ(g_TskList.Size(), 1);
    EXPECT_EQ(g_TskList[0].oid, oid);
    EXPECT_TRUE(GetPoomItem<ITask>(GetPoomApp(), oid, IID_ITask));
    EXPECT_EQ(g_ChangeMarks.ownChange, 0);
}

// Adds AddImportedTask for tests that need a task stored the way another program writes it.
class TskDoneTest : public TskEditorsTest {
protected:
    // A task as another program stores it: dates at midnight, a lower-case priority letter, a
    // category of no list, a reminder, and a pattern no Occurs choice names (every 5 weeks on its
    // due day).
    static LONG AddImportedTask(bool withStart) {
        // 10 March 2022 is a Thursday, the weekday named in the mask below.
        const DateRec start(2022, 3, 1), due(2022, 3, 10);  // due on a Thursday
        const LONG oid = AddTask(u"b2: Water plants", withStart ? &start : nullptr, &due, u"Home, Elsewhere");
        const PoomPtr<ITask> task = GetPoomItem<ITask>(GetPoomApp(), oid, IID_ITask);
        task->put_ReminderTime(DateRecToPoom(GetPoomApp(), DateRec(2022, 3, 9, 18, 30)));
        task->put_ReminderSet(VARIANT_TRUE);
        PoomPtr<IRecurrencePattern> pattern;
        task->GetRecurrencePattern(pattern.Out());
        pattern->put_RecurrenceType(olRecursWeekly);
        pattern->put_DayOfWeekMask(olThursday);
        // An interval of 5 weeks with 6 occurrences matches no Occurs choice, so the editors have
        // to keep the pattern as it is.
        pattern->put_Interval(5);
        pattern->put_Occurrences(6);
        EXPECT_EQ(task->Save(), S_OK);
        return oid;
    }
};

// Done without a change in either task editor leaves the store as it was, byte for byte, and no
// mark of an own change behind.
TEST_F(TskDoneTest, DoneWithoutAChangeWritesNothing) {
    const LONG oid = AddImportedTask(true);
    g_CurItem.oid = oid;
    g_CurItem.kind = kItemTask;
    for (const LONG listEdit : {1, 0}) {
        SCOPED_TRACE(listEdit);
        g_Settings.listEdit = listEdit;
        // The store bytes are taken again at the start of each round, so each editor is checked on
        // its own.
        const std::string before = testsupport::StoreBytes();
        bool closed = false;
        platform::testing::ActInsideDialog([&closed](HWND dialog) {
            Press(dialog, IDM_DLG_DONE);
            closed = !platform::testing::DialogIsOpen(dialog);
            // If Done leaves the dialog open, Cancel closes it so EditTskFormDlg returns and the
            // failure shows in the checks.
            if (!closed) Press(dialog, IDM_DLG_CANCEL);
        });
        EditTskFormDlg();
        EXPECT_TRUE(closed);
        EXPECT_TRUE(Messages().empty());
        EXPECT_TRUE(testsupport::StoreBytes() == before) << "Done without a change wrote to the store";
        EXPECT_EQ(g_ChangeMarks.ownChange, 0);
    }
}

// The form shows no Occurs choice for a task without a start date whose pattern no choice names,
// and a change of its notes leaves the pattern as it was.
TEST_F(TskDoneTest, FormKeepsAPatternNoChoiceNames) {
    g_Settings.listEdit = 0;
    const LONG oid = AddImportedTask(false);
    g_CurItem.oid = oid;
    g_CurItem.kind = kItemTask;
    std::u16string shown = u"<none>";
    platform::testing::ActInsideDialog([&shown](HWND dialog) {
        const HWND occurs = GetDlgItem(dialog, IDC_TSK_OCCURS);
        const LRESULT row = SendMessageW(occurs, LB_GETCURSEL, 0, 0);
        WCHAR text[256] = {};
        // LB_GETCURSEL gives -1 when no row is chosen; the text then stays empty.
        if (row >= 0) SendMessageW(occurs, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
        shown = text;
        SetDlgItemTextW(dialog, IDC_ITEM_NOTES, u"the tall ones first");
        Press(dialog, IDM_DLG_DONE);
    });
    EditTskFormDlg();
    EXPECT_EQ(shown, u"") << "Occurs named a choice the task does not have";
    const PoomPtr<ITask> task = GetPoomItem<ITask>(GetPoomApp(), oid, IID_ITask);
    const testsupport::StoredPattern stored = testsupport::StoredPatternOf(task.Get());
    ASSERT_TRUE(stored.recurring) << "a change of the notes made the task a single one";
    EXPECT_EQ(stored.interval, 5);
    EXPECT_EQ(stored.mask, olThursday);
    EXPECT_EQ(stored.occurrences, 6);
}

// The form's Occurs choice names the weekday it saves: a task from Saturday due on Friday recurs
// every Friday, labelled so in the form and read back as that choice by the list-style editor.
TEST_F(TskDoneTest, TheWeeklyChoiceSavesTheWeekdayItsLabelNames) {
    // The weekly choice is named after the due date's weekday, Friday, not the start's Saturday.
    // The second half opens the same task in the list-style editor, which must read the stored
    // pattern back as that same choice.
    g_Settings.listEdit = 0;
    const DateRec start(2022, 3, 5), due(2022, 3, 11);  // a Saturday and a Friday
    const LONG oid = AddTask(u"Sweep", &start, &due);
    g_CurItem.oid = oid;
    g_CurItem.kind = kItemTask;
    std::u16string label;
    platform::testing::ActInsideDialog([&label](HWND dialog) {
        WCHAR text[256] = {};
        SendDlgItemMessageW(dialog, IDC_TSK_OCCURS, LB_GETTEXT, 4, reinterpret_cast<LPARAM>(text));
        label = text;
        SendDlgItemMessageW(dialog, IDC_TSK_OCCURS, LB_SETCURSEL, 4, 0);
        // LB_SETCURSEL does not notify the parent, so the selection change is sent by hand for the
        // form to take up the choice.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_TSK_OCCURS, LBN_SELCHANGE), 0);
        Press(dialog, IDM_DLG_DONE);
    });
    EditTskFormDlg();
    const PoomPtr<ITask> task = GetPoomItem<ITask>(GetPoomApp(), oid, IID_ITask);
    const testsupport::StoredPattern stored = testsupport::StoredPatternOf(task.Get());
    ASSERT_TRUE(stored.recurring);
    EXPECT_EQ(stored.mask, olFriday);
    EXPECT_EQ(label, u"Every Friday") << "the label names another day than the one saved";

    // g_CurItem is set again because the first edit may have cleared it.
    g_Settings.listEdit = 1;
    g_CurItem.oid = oid;
    g_CurItem.kind = kItemTask;
    std::u16string listShown;
    platform::testing::ActInsideDialog([&listShown](HWND dialog) {
        listShown = GetRowChoiceText(Row(kOccurs));
        Press(dialog, IDM_DLG_CANCEL);
    });
    EditTskFormDlg();
    EXPECT_EQ(listShown, u"Every Friday");
}

}  // namespace
