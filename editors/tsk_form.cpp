// The task form dialog (templates 7239, 7250, 7277): its entry points, filling and saving.
#include "editors/new_category.h"
#include "editors/tsk_form.h"

#include <iterator>
#include <vector>

#include "calendar/pending_view.h"
#include "core/app_settings.h"
#include "core/cat_loading.h"
#include "core/cat_record.h"
#include "core/cmd_line.h"
#include "core/cur_item.h"
#include "core/frame_state.h"
#include "core/month_cache.h"
#include "core/pim_state.h"
#include "core/prj_cats.h"
#include "core/screen_class.h"
#include "core/show_message.h"
#include "core/text_util.h"
#include "editors/custom_recur.h"
#include "editors/custom_recur_dlg.h"
#include "editors/editor_state.h"
#include "editors/item_commands.h"
#include "editors/item_seed.h"
#include "editors/item_templates.h"
#include "editors/new_item.h"
#include "editors/recur_choices.h"
#include "editors/recur_load.h"
#include "editors/res_text.h"
#include "editors/template_dlg.h"
#include "editors/text_insert.h"
#include "editors/text_pick_dlg.h"
#include "editors/tsk_list_editor.h"
#include "editors/tsk_save.h"
#include "editors/tsk_templates.h"
#include "lists/task_view.h"
#include "platform/commctrl.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "platform/user.h"
#include "projects/prj_commands.h"
#include "projects/prj_tree_items.h"
#include "resources/resource.h"
#include "ui/auto_caps.h"
#include "ui/dialog_conventions.h"
#include "ui/dlg_services.h"
#include "ui/frame_calls.h"
#include "ui/offscreen.h"
#include "ui/short_time.h"
#include "ui/subclass.h"
#include "ui/view_focus.h"

namespace {

constexpr int kSubjectChars = 4096;  // 4095 characters and the terminator
// The notes limit passed to DlgItemText, counted the same way as the subject's.
constexpr int kNotesChars = 1000;
constexpr int kPriorityTextChars = 256;
// The Priority rows in list order, so a row index equals the POOM importance: 0 low, 1 normal, 2
// high.
constexpr UINT kPriorityRows[] = {IDS_PRIORITY_LOW, IDS_PRIORITY_NORMAL, IDS_PRIORITY_HIGH};
constexpr LRESULT kNormalPriorityRow = 1;
constexpr LONG kPrivateSensitivity = olPrivate;

// Row to importance: rows 0 and 2 pass through unchanged, and anything else, including LB_ERR (-1)
// when no row is selected, becomes normal.
LONG ImportanceOfRow(LRESULT row) { return row == 0 || row == 2 ? static_cast<LONG>(row) : olImportanceNormal; }
// The reverse mapping: importance 0 or 2 selects the same row, and any other value, out-of-range
// ones included, selects the Normal row 1.
WPARAM RowOfImportance(LONG importance) { return importance == 0 || importance == 2 ? importance : kNormalPriorityRow; }

// Reads a date picker into out and reports success. It returns false when the control is missing
// or shows no date, and out is then left untouched, which is why callers preset it to NoDate().
bool PickerDate(HWND dialog, int id, DateRec& out) {
    const HWND picker = GetDlgItem(dialog, id);
    if (!picker) return false;
    SYSTEMTIME time{};
    if (DateTime_GetSystemtime(picker, &time) != GDT_VALID) return false;
    DateAssignByVal(out, time);
    return true;
}

// The task's own date for date fields without one: its due date, else its start, else the day shown.
DateRec TskFormDate(HWND dialog) {
    DateRec date;
    if (PickerDate(dialog, IDC_TSK_DUE, date) || PickerDate(dialog, IDC_TSK_START, date)) return date;
    return g_SelectedDate;
}

// The day the Occurs labels and the saved pattern are told by (TskRecurDate of the pickers).
DateRec TskFormRecurDate(HWND dialog) {
    // Both dates start as NoDate(), so an empty picker reaches TskRecurDate as no date rather than
    // as a stale value.
    DateRec start = NoDate(), due = NoDate();
    PickerDate(dialog, IDC_TSK_START, start);
    PickerDate(dialog, IDC_TSK_DUE, due);
    return TskRecurDate(start, due);
}

// A null date puts the picker into its no-date state. A missing control is ignored.
void SetPickerDate(HWND dialog, int id, const DateRec* date) {
    const HWND picker = GetDlgItem(dialog, id);
    if (!picker) return;
    if (date) {
        SYSTEMTIME time = *date;
        (void)DateTime_SetSystemtime(picker, GDT_VALID, &time);
    } else {
        (void)DateTime_SetSystemtime(picker, GDT_NONE, nullptr);
    }
}

// A POOM date that PoomDateToDateRec cannot convert leaves the picker empty.
void SetPickerFromPoom(HWND dialog, int id, DATE value) {
    DateRec date;
    if (PoomDateToDateRec(GetPoomApp(), value, date)) SetPickerDate(dialog, id, &date);
    else SetPickerDate(dialog, id, nullptr);
}

// Ticks the list row that TakeItemCatName finds for one category name. A negative row, meaning the
// name has no row in this list, changes nothing. LB_SELITEMRANGE adds to the rows already ticked.
void SelectCatRow(HWND dialog, std::u16string_view name) {
    std::u16string trimmed;
    const int row = TakeItemCatName(name, trimmed);
    if (row >= 0) SendDlgItemMessageW(dialog, IDC_ITEM_CATEGORIES, LB_SELITEMRANGE, TRUE, MAKELPARAM(row, row));
}

// Splits comma-separated category text and ticks each piece. For "Work,Home," the pieces are
// "Work" and "Home": the trailing comma moves begin to the end, so no empty piece follows it. Text
// such as "a,,b" does pass an empty piece.
void SelectCatRows(HWND dialog, const std::u16string& text) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t comma = text.find(u',', begin);
        if (comma == std::u16string::npos) comma = text.size();
        SelectCatRow(dialog, std::u16string_view(text).substr(begin, comma - begin));
        begin = comma + 1;
    }
}

// Adds every non-project category in g_CatList order, so a list row index is not a g_CatList
// index; NonPrjCatRow and NonPrjCatName translate between the two.
void FillCatRows(HWND dialog) {
    for (const CatRecord& cat : g_CatList) {
        if (IsPrjCat(cat.name)) continue;
        SendDlgItemMessageW(dialog, IDC_ITEM_CATEGORIES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cat.name.c_str()));
    }
}

// "New Category": the prompt inserts the new row at its place among all categories, project ones
// included, while this list leaves those out; the list is filled again so that each row still names
// the category its position stands for, and the ticked names stay ticked.
void NewCatInForm(HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDC_ITEM_CATEGORIES);
    const int countBefore = g_CatList.Size();
    NewCatCmd(dialog);
    // An unchanged count means the prompt added nothing, so the list and its ticks are left as
    // they are.
    if (g_CatList.Size() == countBefore || !list) return;
    std::vector<std::u16string> ticked;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        // LB_GETSEL gives a positive value for a ticked row, zero for an unticked one and LB_ERR
        // on failure. Only ticked rows are kept.
        if (SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(row), 0) <= 0) continue;
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
        // One extra character holds the terminator that LB_GETTEXT writes; the resize below drops
        // it again.
        std::u16string name(static_cast<size_t>(length > 0 ? length : 0) + 1, u'\0');
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(name.data()));
        name.resize(static_cast<size_t>(length > 0 ? length : 0));
        ticked.push_back(name);
    }
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    FillCatRows(dialog);
    for (const std::u16string& name : ticked) {
        // Rows are looked up by name in the refilled list, because the new category may have
        // shifted every row after it.
        const int row = NonPrjCatRow(name);
        if (row >= 0) SendMessageW(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(row, row));
    }
}

// Whether enabling the reminder time also moves the focus to it.
enum class LeadOn { kNo, kYes };

// A reminder date set, as the field is left, leads on to its time. Without one the focus goes where
// the user sent it: taking it back to the empty date kept Tab from ever passing the field to Private
// and Notes. A change while the field keeps the focus only enables or greys the time.
void EnableReminderTime(HWND dialog, bool enable, LeadOn leadOn) {
    const HWND time = GetDlgItem(dialog, IDC_TSK_REMIND_TIME);
    if ((IsWindowEnabled(time) != FALSE) != enable) EnableWindow(time, enable);
    if (enable && leadOn == LeadOn::kYes) SetFocus(time);
}

// Occurs from the task's pattern, and the end of a recurring series into the custom state; the labels
// and the weekday of the choices are those of the task's recurrence day, as the save writes them.
void FillTskDlgRecurrence(HWND dialog, ITask* task) {
    PoomPtr<IRecurrencePattern> pattern;
    const HRESULT got = task->GetRecurrencePattern(pattern.Out());
    const HWND occurs = GetDlgItem(dialog, IDC_TSK_OCCURS);
    const DateRec day = TskFormRecurDate(dialog);
    FillRecurCombo(occurs, day);
    // Once is selected before the pattern is read. A failed fetch, a missing pattern or a task
    // that is not recurring therefore all show Once.
    SendMessageW(occurs, LB_SETCURSEL, kRecurOnce, 0);
    if (FAILED(got) || !pattern) return;
    VARIANT_BOOL recurring = VARIANT_FALSE;
    task->get_IsRecurring(&recurring);
    if (!recurring) return;
    // kRecurUnnamed comes back when the pattern matches none of the named choices.
    const LONG choice = OccursChoiceOfPattern(pattern.Get(), day, kRecurUnnamed);
    FillRecurCombo(occurs, day);  // named now with the pattern's own week of the month
    if (choice != kRecurUnnamed) SendMessageW(occurs, LB_SETCURSEL, static_cast<WPARAM>(choice), 0);
    else ShowOccursUnnamed(occurs);
    // The pattern's end goes into the shared custom recurrence state, for the later save.
    ReadPatternEnd(GetPoomApp(), pattern.Get());
}

INT_PTR OnTskFormInit(HWND dialog) {
    // Without its menu bar the form cannot run, so it ends at once with kDlgFailed.
    if (!InitDlgMenuBar(dialog, IDM_TSK_FORM_BAR, BackKey::kOverride)) {
        EndDialog(dialog, kDlgFailed);
        return TRUE;
    }
    // Registers the form as an open dialog; WM_DESTROY pops it again.
    PushOpenDlg(dialog);
    const UINT title = g_TskEditFlags.newTask ? IDS_NEW_TASK : IDS_EDIT_TASK;
    SetTitleText(dialog, LoadResStr(title, kEditorTitleChars).c_str());
    RecurReset();  // a new task starts with no pattern of the last one
    // BeginNew starts the change baseline empty. FillTskDlg replaces it when an existing task is
    // loaded.
    g_TskEdit.BeginNew();
    // Order matters here. Defaults come first, then a template, a seed and the selected task, each
    // later source overwriting whatever it sets of the earlier ones.
    InitTskDlgControls(dialog);
    FillTskDlgFromTemplate(dialog);
    FillTskDlgFromSeed(dialog);
    FillTskDlgFromPOOM(dialog);
    // Set after all the fills, so it is taken from the dates the task ended up with.
    SetEditorItemDate(TskFormDate(dialog));
    return TRUE;
}

void OnTskFormSize(HWND dialog) {
    // Orientation is kept as 0 or 1 in g_TskEditFlags.landscape, and the layout changes only when
    // that value flips.
    const LONG landscape = IsLandscapeScreen() ? 1 : 0;
    if (landscape == g_TskEditFlags.landscape) return;
    g_TskEditFlags.landscape = landscape;
    RedrawNow(dialog);
    // The controls move to the template for the new orientation. On screens that are not
    // QVGA-class, TskFormTemplate gives the same layout either way.
    RelayoutDlgForOrientation(dialog, TskFormTemplate(landscape != 0));
}

// Occurs is named for the task's day, and the reminder time is live with a reminder date. A day chosen
// in the grid comes after the grid took the focus from the field, so they follow each change of a
// date, not only the field being left.
INT_PTR OnTskFormNotify(HWND dialog, const NMHDR& header) {
    const bool changed = header.code == static_cast<UINT>(DTN_DATETIMECHANGE);
    // Only date changes and focus loss are handled; every other notification returns FALSE.
    if (header.code != static_cast<UINT>(NM_KILLFOCUS) && !changed) return FALSE;
    switch (header.idFrom) {
    case IDC_TSK_START:
    // A new start or due date moves the recurrence day, so the Occurs choices are relabelled for
    // it.
    case IDC_TSK_DUE: RefillOccursList(dialog, TskFormRecurDate(dialog)); return TRUE;
    case IDC_TSK_REMIND_DATE: {
        // While a save is underway, the reminder fields are left alone.
        if (g_TskEditFlags.saving) return TRUE;
        DateRec date;
        // The time is live only when the reminder date picker holds a date. Leaving the field
        // leads on to the time; a change alone does not.
        EnableReminderTime(dialog, PickerDate(dialog, IDC_TSK_REMIND_DATE, date), changed ? LeadOn::kNo : LeadOn::kYes);
        return TRUE;
    }
    }
    return FALSE;
}

void EndTskForm(HWND dialog, INT_PTR result) {
    // Every way out of the form applies a pending view change first.
    ApplyPendingViewChange();
    EndDialog(dialog, result);
}

INT_PTR OnTskFormCommand(HWND dialog, int id, int code) {
    switch (id) {
    case IDOK:
    case IDM_DLG_DONE: {
        // Each save returns zero on failure or when the save is blocked, and the form then stays
        // open.
        const int saved = g_TskEditFlags.newTask ? SaveNewTskDlg(dialog) : SaveEditedTskDlg(dialog);
        if (saved) EndTskForm(dialog, kDlgAccept);
        return TRUE;
    }
    case IDCANCEL:
    // The command id itself becomes the dialog's result.
    case IDM_DLG_CANCEL: EndTskForm(dialog, id); return TRUE;
    case IDC_TSK_OCCURS:
        if (code != LBN_SELCHANGE) return FALSE;
        OnOccursChange(dialog);
        return TRUE;
    case IDC_NEW_CATEGORY: NewCatInForm(dialog); return TRUE;
    case IDM_INSERT_TEXT: SelectTextDlg(dialog, 0); return TRUE;
    case IDM_INSERT_CONTACT: InsertPickedText(dialog); return TRUE;
    case IDM_CUSTOM_RECURRENCE: CustomRecurDlg(dialog); return TRUE;
    case IDM_SAVE_AS_TEMPLATE:
        // A zero result closes the form as cancelled; any other result keeps it open.
        if (SaveTskDlgAsTemplate(dialog) == 0) EndTskForm(dialog, kDlgCancel);
        return TRUE;
    }
    return FALSE;
}

// Blocks the save with a warning whenever OccursIsCustom reports false for the form. A true result
// lets the save go on.
bool CustomRecurBlocksSave(HWND dialog) {
    if (OccursIsCustom(dialog)) return false;
    ShowMessage(dialog, LoadResStr(IDS_CUSTOM_RECUR_NOT_EDITED).c_str(), MB_ICONEXCLAMATION);
    return true;
}

void RunTskForm() {
    // Callers set g_TskEditFlags.landscape first, and it picks the starting layout. The call
    // returns when the modal form ends.
    RunProgramDialog(TskFormTemplate(g_TskEditFlags.landscape != 0), g_Frame.mainWnd, TskEditDlgProc);
}

}  // namespace

UINT TskFormTemplate(bool landscape) {
    // Portrait, or any screen that is not QVGA-class, uses the standard form. A landscape QVGA
    // screen gets the compressed or the wide layout, according to the compressDlg setting.
    if (!landscape || !IsQvgaScreen()) return IDD_TSK_FORM;
    return g_Settings.compressDlg ? IDD_TSK_FORM_COMPRESSED : IDD_TSK_FORM_WIDE;
}

bool StartDateIsSet(HWND dialog) {
    DateRec date;
    return PickerDate(dialog, IDC_TSK_START, date);
}

bool DueDateIsSet(HWND dialog) {
    DateRec date;
    return PickerDate(dialog, IDC_TSK_DUE, date);
}

void InitTskDlgControls(HWND dialog) {
    SubclassAutoCapsEdit2(GetDlgItem(dialog, IDC_TSK_SUBJECT));
    SubclassAutoCapsEdit2(GetDlgItem(dialog, IDC_ITEM_NOTES));
    if (const HWND priority = GetDlgItem(dialog, IDC_TSK_PRIORITY)) {
        for (const UINT id : kPriorityRows)
            SendMessageW(priority, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResStr(id, kPriorityTextChars).c_str()));
        SendMessageW(priority, LB_SETCURSEL, kNormalPriorityRow, 0);
    }
    // The date fields get keypad entry and the date menu only when the taskDateAction setting is
    // on.
    const KeypadField keypad = g_Settings.taskDateAction ? KeypadField::kYes : KeypadField::kNo;
    const DateMenu menu = g_Settings.taskDateAction ? DateMenu::kYes : DateMenu::kNo;
    SetPickerDate(dialog, IDC_TSK_START, nullptr);
    SubclassControl(GetDlgItem(dialog, IDC_TSK_START), keypad, menu);
    // When the form is opened with taskArg, the due date is preset to the selected day at the
    // default reminder hour. Otherwise it starts empty.
    if (g_TskEditFlags.taskArg) {
        const DateRec due(g_SelectedDate.wYear, g_SelectedDate.wMonth, g_SelectedDate.wDay, kDefaultReminderHour);
        SetPickerDate(dialog, IDC_TSK_DUE, &due);
    } else {
        SetPickerDate(dialog, IDC_TSK_DUE, nullptr);
    }
    SubclassControl(GetDlgItem(dialog, IDC_TSK_DUE), keypad, menu);
    SetPickerDate(dialog, IDC_TSK_REMIND_DATE, nullptr);
    SubclassControl(GetDlgItem(dialog, IDC_TSK_REMIND_DATE), keypad, menu);
    DateRec today;
    DateNow(today);
    // The reminder time defaults to today at the default reminder hour. It stays disabled until a
    // reminder date is set.
    const DateRec eight(today.wYear, today.wMonth, today.wDay, kDefaultReminderHour);
    SetPickerDate(dialog, IDC_TSK_REMIND_TIME, &eight);
    EnableWindow(GetDlgItem(dialog, IDC_TSK_REMIND_TIME), FALSE);
    SubclassControl(GetDlgItem(dialog, IDC_TSK_REMIND_TIME), KeypadField::kNo, DateMenu::kNo);
    ShowShortTime(GetDlgItem(dialog, IDC_TSK_REMIND_TIME));
    // Occurs is labelled for the recurrence day of the dates just set, and starts at Once.
    FillRecurCombo(GetDlgItem(dialog, IDC_TSK_OCCURS), TskFormRecurDate(dialog));
    SendDlgItemMessageW(dialog, IDC_TSK_OCCURS, LB_SETCURSEL, kRecurOnce, 0);
    FillCatRows(dialog);
}

void FillTskDlgFromTemplate(HWND dialog) {
    // Applies only when the form came from a template and the chosen index lies within the task
    // template list.
    if (!g_FromTemplate || g_TemplateChoice < 0 || g_TemplateChoice >= g_TskTemplateList.Size()) return;
    const TskRecord& task = g_TskTemplateList[g_TemplateChoice];
    SetDlgItemTextW(dialog, IDC_TSK_SUBJECT, task.subject.c_str());
    SetDlgItemTextW(dialog, IDC_ITEM_NOTES, task.notes.c_str());
    // Any positive sensitivity ticks Private.
    CheckDlgButton(dialog, IDC_TSK_PRIVATE, task.sensitivity > 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_TSK_COMPLETED, task.complete ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessageW(dialog, IDC_TSK_PRIORITY, LB_SETCURSEL, RowOfImportance(task.importance), 0);
    // Project categories left from an earlier item are dropped before the template's names are
    // ticked one by one.
    g_EditorPrjCats.clear();
    for (const std::u16string& name : task.categories) SelectCatRow(dialog, name);
}

void FillTskDlgFromSeed(HWND dialog) {
    // Nothing is taken from the seed when SetSeedTexts reports none.
    if (!SetSeedTexts(dialog, IDC_TSK_SUBJECT, IDC_ITEM_NOTES, IDC_TSK_PRIVATE)) return;
    g_EditorPrjCats.clear();
    SelectCatRows(dialog, g_ItemSeed->categories);
}

void FillTskDlgFromPOOM(HWND dialog) {
    // The form fills from the selected task when one opens; otherwise it keeps what the earlier
    // fills set.
    if (const PoomPtr<ITask> task = OpenSelectedTsk()) FillTskDlg(dialog, task.Get());
}

void FillTskDlg(HWND dialog, ITask* task) {
    // Custom recurrence state from any earlier task is cleared before this task's pattern is read.
    RecurReset();
    g_CustomRecur.needsEdit = 0;
    g_CustomRecur.endDateSet = 0;
    BSTR text = nullptr;
    // Getter results are not checked. Each output is preset, so the preset value is what is shown
    // if a getter leaves it alone.
    task->get_Subject(&text);
    SetDlgItemTextW(dialog, IDC_TSK_SUBJECT, TakeBstr(text).c_str());
    LONG importance = olImportanceNormal;
    task->get_Importance(&importance);
    SendDlgItemMessageW(dialog, IDC_TSK_PRIORITY, LB_SETCURSEL, RowOfImportance(importance), 0);
    DATE date = POOM_NO_DATE;
    task->get_StartDate(&date);
    SetPickerFromPoom(dialog, IDC_TSK_START, date);
    date = POOM_NO_DATE;
    task->get_DueDate(&date);
    SetPickerFromPoom(dialog, IDC_TSK_DUE, date);
    text = nullptr;
    task->get_Body(&text);
    SetDlgItemTextW(dialog, IDC_ITEM_NOTES, TakeBstr(text).c_str());
    VARIANT_BOOL complete = VARIANT_FALSE;
    task->get_Complete(&complete);
    // Completed is only ever ticked here, never cleared.
    if (complete) CheckDlgButton(dialog, IDC_TSK_COMPLETED, BST_CHECKED);
    // Must run after the start and due pickers are set, because the recurrence day is taken from
    // them.
    FillTskDlgRecurrence(dialog, task);
    VARIANT_BOOL reminderSet = VARIANT_FALSE;
    DATE reminder = POOM_NO_DATE;
    task->get_ReminderTime(&reminder);
    task->get_ReminderSet(&reminderSet);
    DateRec reminderAt;
    // A single POOM value sets both the reminder date and its time, and the time picker becomes
    // live. With no reminder, or a value that cannot be converted, the date is cleared and the
    // time greyed.
    if (reminderSet && PoomDateToDateRec(GetPoomApp(), reminder, reminderAt)) {
        SetPickerDate(dialog, IDC_TSK_REMIND_DATE, &reminderAt);
        SetPickerDate(dialog, IDC_TSK_REMIND_TIME, &reminderAt);
        EnableWindow(GetDlgItem(dialog, IDC_TSK_REMIND_TIME), TRUE);
    } else {
        SetPickerDate(dialog, IDC_TSK_REMIND_DATE, nullptr);
        EnableWindow(GetDlgItem(dialog, IDC_TSK_REMIND_TIME), FALSE);
    }
    LONG sensitivity = olNormal;
    task->get_Sensitivity(&sensitivity);
    // Only olPrivate ticks Private; any other value leaves the box as it was.
    if (sensitivity == kPrivateSensitivity) CheckDlgButton(dialog, IDC_TSK_PRIVATE, BST_CHECKED);
    g_EditorPrjCats.clear();
    text = nullptr;
    if (SUCCEEDED(task->get_Categories(&text))) SelectCatRows(dialog, TakeBstr(text));
    // The baseline is read back from the filled form. SaveEditedTskDlg therefore compares the form
    // with itself as first shown, including defaults such as the No Subject text.
    g_TskEdit.Begin(ReadTskDlgFields(dialog));
}

std::u16string ReadTskDlgCategories(HWND dialog) {
    // Starts from the project categories, which the list does not show, then adds each ticked
    // row's name and a comma. With Home and Work ticked, the text ends in "Home,Work,".
    std::u16string text = g_EditorPrjCats;
    const HWND list = GetDlgItem(dialog, IDC_ITEM_CATEGORIES);
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        if (SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0)
            text += NonPrjCatName(static_cast<int>(row)) + u",";
    }
    return text;
}

TskFields ReadTskDlgFields(HWND dialog) {
    TskFields fields;
    fields.subject = DlgItemText(dialog, IDC_TSK_SUBJECT, kSubjectChars);
    // An empty subject is saved as the No Subject text.
    if (fields.subject.empty()) fields.subject = LoadResStr(IDS_NO_SUBJECT);
    fields.importance = ImportanceOfRow(SendDlgItemMessageW(dialog, IDC_TSK_PRIORITY, LB_GETCURSEL, 0, 0));
    // Preset to NoDate() because PickerDate leaves its output untouched for an empty picker.
    fields.start = NoDate();
    fields.due = NoDate();
    PickerDate(dialog, IDC_TSK_START, fields.start);
    PickerDate(dialog, IDC_TSK_DUE, fields.due);
    fields.notes = DlgItemText(dialog, IDC_ITEM_NOTES, kNotesChars);
    fields.complete = IsDlgButtonChecked(dialog, IDC_TSK_COMPLETED) == BST_CHECKED ? 1 : 0;
    const HWND occurs = GetDlgItem(dialog, IDC_TSK_OCCURS);
    // Recurrence is written only when the form has an Occurs control; without one, kRecurUnnamed
    // is passed.
    fields.writeRecurrence = occurs != nullptr;
    fields.recur = TakeRecurFields(occurs ? FormOccursChoice(occurs) : kRecurUnnamed);
    fields.reminderDate = NoDate();
    fields.reminderTime = NoDate();
    PickerDate(dialog, IDC_TSK_REMIND_DATE, fields.reminderDate);
    // The time picker is read whether or not it is enabled.
    PickerDate(dialog, IDC_TSK_REMIND_TIME, fields.reminderTime);
    fields.sensitivity = IsDlgButtonChecked(dialog, IDC_TSK_PRIVATE) == BST_CHECKED ? kPrivateSensitivity : olNormal;
    fields.categories = ReadTskDlgCategories(dialog);
    return fields;
}

int SaveTaskFromDialog(HWND dialog, PoomPtr<ITask> task, LONG& oid) {
    // A null task yields 0 without the form being read.
    if (!task) return 0;
    return WriteTskFields(dialog, std::move(task), ReadTskDlgFields(dialog), oid);
}

int SaveNewTskDlg(HWND dialog) {
    // The scope lasts for the whole save, the blocked case included.
    const TskSavingScope saving;
    if (CustomRecurBlocksSave(dialog)) return 0;
    LONG oid = kNoId;
    const int saved = SaveNewTsk(dialog, SaveTaskFromDialog, oid);
    // Follow-up work runs only after a successful save, with the new task's oid.
    if (saved) AfterNewTskSaved(oid);
    return saved;
}

int SaveEditedTskDlg(HWND dialog) {
    if (CustomRecurBlocksSave(dialog)) return 0;
    // Nothing changed: the store stays as it was.
    if (!g_TskEdit.AnyChanged(ReadTskDlgFields(dialog))) return 1;
    LONG oid = kNoId;
    const int saved = SaveSelectedTsk(dialog, SaveTaskFromDialog, oid);
    if (saved) AfterEditedTskSaved(oid);
    return saved;
}

INT_PTR CALLBACK TskEditDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnTskFormInit(dialog);
    case WM_DESTROY:
        // Undoes the init steps: the editor date is cleared, the dialog is popped from the open
        // list and the parent's title text is reset.
        ClearEditorItemDate();
        PopOpenDlg(dialog);
        SetTitleText(GetParent(dialog), nullptr);
        return FALSE;
    case WM_SIZE: OnTskFormSize(dialog); return FALSE;
    case WM_HOTKEY:
        // For WM_HOTKEY, the high word of lParam is the virtual key. Only Escape is passed on with
        // SHSendBackToFocusWindow.
        if (HIWORD(lParam) != VK_ESCAPE) return FALSE;
        SHSendBackToFocusWindow(message, wParam, lParam);
        return TRUE;
    case WM_NOTIFY: return OnTskFormNotify(dialog, *reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND: return OnTskFormCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    }
    return FALSE;
}

// ---- The entry points of the main window's commands.

void NewTskFormDlg(int fromNewTask) {
    // With listEdit on, the list editor takes over. The command-line close below runs in either
    // case.
    if (g_Settings.listEdit) {
        NewTskListDlg(fromNewTask);
    } else {
        // These flags are set before the form runs, because its init reads newTask and taskArg,
        // and RunTskForm reads landscape.
        g_TskEditFlags.saving = 0;
        g_TskEditFlags.landscape = IsLandscapeScreen() ? 1 : 0;
        g_TskEditFlags.newTask = 1;
        g_TskEditFlags.taskArg = fromNewTask;
        ForgetStalePrjCats();
        RunTskForm();
        // Reset after the modal form returns, so the next editor does not inherit a project, a
        // template or a preset due date.
        NewItemInPrj = 0;
        g_FromTemplate = 0;
        g_TskEditFlags.taskArg = 0;
        FocusCurrentView();
    }
    // When the program was started for a single item, the main window closes once the editor ends.
    if (g_CmdLine.startedForOneItem) CloseMainWindowCmd(g_Frame.mainWnd);
}

void NewTskEditor(int fromNewTask) { NewTskFormDlg(fromNewTask); }

void EditTskFormDlg() {
    if (g_Settings.listEdit) {
        EditTskListDlg();
        return;
    }
    g_TskEditFlags.saving = 0;
    // newTask 0 gives the Edit title and routes Done to SaveEditedTskDlg.
    g_TskEditFlags.newTask = 0;
    g_TskEditFlags.landscape = IsLandscapeScreen() ? 1 : 0;
    RunTskForm();
    g_FromTemplate = 0;
    FocusCurrentView();
}

void NewTskFromTemplateDlg(int inOtherView) {
    if (g_Settings.listEdit) {
        NewTskListFromTemplateDlg(inOtherView);
        return;
    }
    g_TskEditFlags.saving = 0;
    g_TskEditFlags.landscape = IsLandscapeScreen() ? 1 : 0;
    g_TskEditFlags.newTask = 1;
    // Cancelling the template choice returns the focus to the view, with no form shown.
    if (!TemplateDlg(g_Frame.mainWnd, kTemplateKindTask)) {
        FocusCurrentView();
        return;
    }
    // A choice of -1 returns with no form and no change of focus.
    if (g_TemplateChoice == -1) return;
    // Set so that FillTskDlgFromTemplate applies the choice, and cleared once the form ends.
    g_FromTemplate = 1;
    RunTskForm();
    g_FromTemplate = 0;
    FocusCurrentView();
}
