// The list-style task editor: its rows, dialog procedure, load, save and start-up.
#include "editors/tsk_list_editor.h"

#include "core/app_settings.h"
#include "core/cur_item.h"
#include "core/frame_state.h"
#include "core/id_index.h"
#include "core/month_cache.h"
#include "core/pim_state.h"
#include "core/screen_class.h"
#include "core/show_message.h"
#include "core/text_util.h"
#include "core/tsk_priority.h"
#include "editors/custom_recur.h"
#include "editors/editor_row_rules.h"
#include "editors/editor_state.h"
#include "editors/field_list.h"
#include "editors/item_seed.h"
#include "editors/item_templates.h"
#include "editors/list_editor_rows.h"
#include "editors/recur_choices.h"
#include "editors/recur_list_dlg.h"
#include "editors/recur_load.h"
#include "editors/res_text.h"
#include "editors/template_dlg.h"
#include "editors/tsk_save.h"
#include "editors/tsk_templates.h"
#include "lists/task_view.h"
#include "platform/commctrl.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "projects/prj_commands.h"
#include "projects/prj_tree_items.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/frame_calls.h"
#include "ui/subclass.h"
#include "ui/view_focus.h"

// The list editor's field values. Each row points into one of these members through FieldPtr, and
// Done builds the saved fields from them.
TskEditorState g_TskEditor;

namespace {

// The task's own date for date fields without one: its due date, else its start, else the day shown.
DateRec TskEditorDate() {
    if (g_TskEditor.dueDate.wYear != kNoDateYear) return g_TskEditor.dueDate;
    if (g_TskEditor.startDate.wYear != kNoDateYear) return g_TskEditor.startDate;
    return g_SelectedDate;
}

// The rows on show, rebuilt whole by BuildTskEditRows.
ValSnapArray g_TskEditRows;

// The hour of the default reminder time and of a preset due date.
constexpr WORD kDefaultHour = 8;
// The last number passed to FillNumberChoices for the 123 row, which starts at 0.
constexpr LONG kLastNumber = 99;

// One value per row, in the order of kTskRows.
enum class TskField { Subject, Completed, Priority, Start, Due, Occurs, RemindDate, RemindTime, Sensitivity,
                      Categories, Icon, Abc, Number, Notes };

// The rows in the order shown: label, field kind and field. The whole entry is passed to
// SetListEditorRow.
constexpr ListEditorRow<TskField> kTskRows[] = {
    {IDS_LABEL_SUBJECT, kFieldSubject, TskField::Subject, 7, false},
    {IDS_LABEL_COMPLETED, kFieldCheck, TskField::Completed, 30, false},
    {IDS_LABEL_PRIORITY, kFieldChoice, TskField::Priority, 28, false},
    {IDS_LABEL_TASK_START_DATE, kFieldDateOrNone, TskField::Start, 15, false},
    {IDS_LABEL_DUE_DATE, kFieldDateOrNone, TskField::Due, 15, true},
    {IDS_LABEL_OCCURS, kFieldChoice, TskField::Occurs, 32, true},
    {IDS_LABEL_REMINDER_DATE, kFieldDateOrNone, TskField::RemindDate, 31, true},
    {IDS_LABEL_REMINDER_TIME, kFieldTime, TskField::RemindTime, 31, false},
    {IDS_LABEL_SENSITIVITY, kFieldChoice, TskField::Sensitivity, 4, false},
    {IDS_LABEL_CATEGORIES, kFieldCategories, TskField::Categories, 5, false},
    {IDS_LABEL_ASSIGN_ICON, kFieldIcon, TskField::Icon, 25, false},
    {IDS_LABEL_ABC_PRIORITY, kFieldChoice, TskField::Abc, 28, true},
    {IDS_LABEL_123_PRIORITY, kFieldChoice, TskField::Number, 28, false},
    {IDS_LABEL_NOTES, kFieldLongText, TskField::Notes, 16, false},
};

// Listed in importance order, so a choice index is the POOM importance kept in priority: 0 low, 1
// normal, 2 high.
constexpr UINT kPriorityChoices[] = {IDS_PRIORITY_LOW, IDS_PRIORITY_NORMAL, IDS_PRIORITY_HIGH};

// Binds a row to its member of g_TskEditor. A value outside the enumerators gives nullptr.
void* FieldPtr(TskField field) {
    TskEditorState& s = g_TskEditor;
    switch (field) {
    case TskField::Subject: return &s.subject;
    case TskField::Completed: return &s.completed;
    case TskField::Priority: return &s.priority;
    case TskField::Start: return &s.startDate;
    case TskField::Due: return &s.dueDate;
    case TskField::Occurs: return &s.occurs;
    case TskField::RemindDate: return &s.reminderDate;
    case TskField::RemindTime: return &s.reminderTime;
    case TskField::Sensitivity: return &s.sensitivity;
    case TskField::Categories: return &s.categories;
    case TskField::Icon: return &s.icon;
    case TskField::Abc: return &s.abcLetter;
    case TskField::Number: return &s.number;
    case TskField::Notes: return &s.notes;
    }
    return nullptr;
}

// The choices and lock of a row, before its value is captured.
void PrepareRow(HWND dialog, ValSnap& row, TskField field) {
    row.offset = 0;
    switch (field) {
    case TskField::Priority: SetChoiceTexts(row, kPriorityChoices); break;
    case TskField::Sensitivity: SetSensitivityChoices(row); break;
    case TskField::Abc: FillLetterChoices(row); break;
    case TskField::Number: FillNumberChoices(row, 0, kLastNumber); break;
    case TskField::Occurs:
        // Occurs choices are named for the recurrence day of the start and due dates as they stand
        // when the rows are built.
        FillRecurChoices2(dialog, row, TskRecurDate(g_TskEditor.startDate, g_TskEditor.dueDate));
        break;
    default: break;
    }
    // Rows without choices end with a count of zero.
    row.choiceCount = row.choices.Size();
}

// A row is locked (1) when it has nothing to stand on: Occurs without a due date, the reminder
// time without a reminder date, or the 123 number without an ABC letter.
LONG RowLock(TskField field) {
    switch (field) {
    case TskField::Occurs: return IsNoDate(g_TskEditor.dueDate) ? 1 : 0;
    case TskField::RemindTime: return IsNoDate(g_TskEditor.reminderDate) ? 1 : 0;
    case TskField::Number: return g_TskEditor.abcLetter == 0 ? 1 : 0;
    default: return 0;
    }
}

DateRec TodayAt(WORD hour) {
    DateRec today;
    DateNow(today);
    return DateRec(today.wYear, today.wMonth, today.wDay, hour);
}

// A POOM date whole into a field, or none.
void ReadTskDate(DATE value, DateRec& field) {
    if (!PoomDateToDateRec(GetPoomApp(), value, field)) field = NoDate();
}

// The weekday of the choices is that of the task's recurrence day, which labels them and is saved.
void LoadTskRecurrence(ITask* task) {
    PoomPtr<IRecurrencePattern> pattern;
    // No pattern, or a failed fetch, leaves occurs as the reset left it.
    if (FAILED(task->GetRecurrencePattern(pattern.Out())) || !pattern) return;
    // Start and due must already be loaded; LoadTskForEdit reads them before calling this.
    const DateRec patternDay = TskRecurDate(g_TskEditor.startDate, g_TskEditor.dueDate);
    VARIANT_BOOL recurring = VARIANT_FALSE;
    task->get_IsRecurring(&recurring);
    // A pattern on a task that is not recurring reads as Once.
    if (!recurring) {
        g_TskEditor.occurs = kRecurOnce;
        return;
    }
    // Gives kRecurUnnamed when the pattern matches no named choice. The pattern's end goes to the
    // custom recurrence state.
    g_TskEditor.occurs = OccursChoiceOfPattern(pattern.Get(), patternDay, kRecurUnnamed);
    ReadPatternEnd(GetPoomApp(), pattern.Get());
}

// The editor's fields as Done writes them.
TskFields TskEditorFields() {
    const TskEditorState& s = g_TskEditor;
    TskFields fields;
    // The No Subject text stands in for an empty subject before the prefix is added.
    const std::u16string subject = s.subject.empty() ? LoadResStr(IDS_NO_SUBJECT) : s.subject;
    // The ABC letter and the 123 number are put in front of the subject text.
    // ParseLetterNumberPrefix in LoadTskForEdit splits them off again.
    FormatLetterNumberPrefix(fields.subject, subject, AbcPrioToLetter(s.abcLetter), s.number);
    fields.importance = s.priority;
    fields.start = s.startDate;
    fields.due = s.dueDate;
    fields.notes = s.notes;
    fields.complete = s.completed;
    fields.recur = TakeRecurFields(s.occurs);
    fields.reminderDate = s.reminderDate;
    // The reminder takes the time row's clock only when the reminder date, due date and time are
    // all set. For example, a reminder day with a time of 09:30 becomes that day at 09:30.
    // Otherwise the date goes out as stored.
    if (!IsNoDate(s.reminderDate) && !IsNoDate(s.dueDate) && !IsNoDate(s.reminderTime)) {
        fields.reminderDate = DateRec(s.reminderDate.wYear, s.reminderDate.wMonth, s.reminderDate.wDay,
                                      s.reminderTime.wHour, s.reminderTime.wMinute, s.reminderTime.wSecond);
    }
    fields.reminderTime = s.reminderTime;
    fields.sensitivity = s.sensitivity;
    // Project categories, which the rows do not show, go first.
    fields.categories = g_EditorPrjCats + s.categories;
    fields.icon = s.icon;
    return fields;
}

bool CustomRecurBlocksSave(HWND dialog) {
    // The save goes ahead when CheckCustomRecurEdited, given the commit step and the Occurs
    // choice, reports true. Otherwise it is blocked with a warning.
    if (CheckCustomRecurEdited(CommitTskSnaps, g_TskEditor.occurs)) return false;
    ShowMessage(dialog, LoadResStr(IDS_CUSTOM_RECUR_NOT_EDITED, kRowLabelChars).c_str(), MB_ICONEXCLAMATION);
    return true;
}

void FillTskEditorList(HWND dialog) { ShowListEditorRows(dialog, g_TskEditRows, IDC_TSK_FIELD_LIST); }

// Handles Custom Recurrence and Apply Template; any other id returns FALSE.
INT_PTR OnTskListCommand(HWND dialog, int id) {
    switch (id) {
    case IDM_CUSTOM_RECURRENCE: ItemRecurListDlg(dialog, 1); return TRUE;
    case IDM_APPLY_TEMPLATE: ApplyTskTemplateCmd(dialog); return TRUE;
    }
    return FALSE;
}

// The hooks and shared fields through which ListEditorDlgMessage runs this editor: init, save,
// template saving, extra commands, the Occurs and start fields, and the row-change handler.
constexpr ListEditorDialog kTskListDialog{.listId = IDC_TSK_FIELD_LIST,
                                          .menuBar = IDM_TSK_LIST_BAR,
                                          .init = InitTskListEditor,
                                          .save = SaveTskListEditor,
                                          .saveAsTemplate = SaveTskEditorAsTemplate,
                                          .command = OnTskListCommand,
                                          .occurs = &g_TskEditor.occurs,
                                          .startDate = &g_TskEditor.startDate,
                                          .rowChanged = TskEditorRowChanged};

void RunTskListEditor() {
    RunProgramDialog(IDD_TSK_LIST_EDIT, g_Frame.mainWnd, TskListEditDlgProc);
}

}  // namespace

ValSnapArray& TskEditRows() { return g_TskEditRows; }

// Builds the rows from scratch out of the current state, so each row's choices, value and lock
// match g_TskEditor at that moment. It is called again after a template fills the state.
void BuildTskEditRows(HWND dialog) {
    g_TskEditRows.RemoveAll();
    for (const ListEditorRow<TskField>& def : kTskRows) {
        ValSnap row;
        PrepareRow(dialog, row, def.field);
        SetListEditorRow(row, def, FieldPtr(def.field));
        row.locked = RowLock(def.field);
        g_TskEditRows.Append(std::move(row));
    }
}

// Writes each changed row back into its field. The saves call it before reading g_TskEditor.
void CommitTskSnaps() { CommitChangedSnaps(g_TskEditRows); }

// New tasks go to SaveTskEditor, edited tasks to SaveTskEditor2.
int SaveTskListEditor(HWND dialog) { return g_TskEditFlags.newTask ? SaveTskEditor(dialog) : SaveTskEditor2(dialog); }

void LoadCurTskForEdit(HWND dialog) {
    if (const PoomPtr<ITask> task = OpenSelectedTsk()) LoadTskForEdit(dialog, task.Get());
}

void LoadTskForEdit(HWND, ITask* task) {
    TskEditorState& s = g_TskEditor;
    RecurReset();
    g_CustomRecur.needsEdit = 0;
    g_CustomRecur.endDateSet = 0;
    BSTR text = nullptr;
    task->get_Subject(&text);
    WCHAR letter = 0;
    // The subject's letter and number prefix is split off into abcLetter and number.
    ParseLetterNumberPrefix(s.subject, TakeBstr(text), letter, s.number);
    s.abcLetter = LetterToAbcPrio(letter);
    LONG oid = kNoId;
    task->get_Oid(&oid);
    // The custom icon is looked up by the task's oid.
    s.icon = IdIndexGet(oid, g_CustomIconIndex);
    // Preset to -1, so a failed read or an out-of-range value keeps the priority already in the
    // state.
    LONG importance = -1;
    task->get_Importance(&importance);
    if (importance >= olImportanceLow && importance <= olImportanceHigh) s.priority = importance;
    DATE date = POOM_NO_DATE;
    task->get_StartDate(&date);
    // The dates load before the recurrence, because they decide its day.
    ReadTskDate(date, s.startDate);
    date = POOM_NO_DATE;
    task->get_DueDate(&date);
    ReadTskDate(date, s.dueDate);
    text = nullptr;
    task->get_Body(&text);
    s.notes = TakeBstr(text);
    VARIANT_BOOL complete = VARIANT_FALSE;
    task->get_Complete(&complete);
    s.completed = complete ? 1 : 0;
    LoadTskRecurrence(task);
    DATE reminder = POOM_NO_DATE;
    VARIANT_BOOL reminderSet = VARIANT_FALSE;
    task->get_ReminderTime(&reminder);
    task->get_ReminderSet(&reminderSet);
    // The reminder date and time both hold the full reminder value. Without a reminder, both are
    // cleared.
    if (reminderSet && PoomDateToDateRec(GetPoomApp(), reminder, s.reminderDate)) {
        s.reminderTime = s.reminderDate;
    } else {
        s.reminderDate = NoDate();
        s.reminderTime = NoDate();
    }
    task->get_Sensitivity(&s.sensitivity);
    g_EditorPrjCats.clear();
    text = nullptr;
    // The category text is split into the row's category list.
    if (SUCCEEDED(task->get_Categories(&text))) SplitItemCats(TakeBstr(text), s.categories);
    // The baseline is built the same way Done builds its fields, so AnyChanged compares like with
    // like.
    g_TskEdit.Begin(TskEditorFields());
}

int SaveTskPOOM(HWND dialog, PoomPtr<ITask> task, LONG& oid) {
    // The rows are committed first, so the fields carry the last edits. This happens even when the
    // task is null.
    CommitTskSnaps();
    if (!task) return 0;
    const TskFields fields = TskEditorFields();
    // The reminder's time is kept in its date field from here on.
    g_TskEditor.reminderDate = fields.reminderDate;
    return WriteTskFields(dialog, std::move(task), fields, oid);
}

int SaveTskEditor(HWND dialog) {
    // The scope lasts for the whole save.
    const TskSavingScope saving;
    if (CustomRecurBlocksSave(dialog)) return 0;
    LONG oid = kNoId;
    const int saved = SaveNewTsk(dialog, SaveTskPOOM, oid);
    if (saved) {
        // A chosen icon is stored against the new task's oid, and only after a successful save.
        if (g_TskEditor.icon != kNoId) StoreItemCustomIcon(oid, g_TskEditor.icon, false);
        AfterNewTskSaved(oid);
    }
    return saved;
}

int SaveTskEditor2(HWND dialog) {
    if (CustomRecurBlocksSave(dialog)) return 0;
    // Committed before the comparison, so row edits not yet committed still count as changes.
    CommitTskSnaps();
    // Nothing changed: the store stays as it was.
    const TskFields now = TskEditorFields();
    if (!g_TskEdit.AnyChanged(now)) return 1;
    LONG oid = kNoId;
    const int saved = SaveSelectedTsk(dialog, SaveTskPOOM, oid);
    if (saved) {
        // The icon is stored again only when it differs from the one loaded.
        if (g_TskEdit.Changed(now, &TskFields::icon)) StoreItemCustomIcon(oid, g_TskEditor.icon, true);
        AfterEditedTskSaved(oid);
    }
    return saved;
}

void ResetTskEditorState(HWND) {
    TskEditorState& s = g_TskEditor;
    // Everything goes back to defaults, then the dates are emptied and the reminder time is set to
    // today at the default hour.
    s = TskEditorState{};
    s.startDate = NoDate();
    s.dueDate = NoDate();
    s.reminderDate = NoDate();
    s.reminderTime = TodayAt(kDefaultHour);
    // With taskArg set, the due date is preset to the selected day.
    if (g_TskEditFlags.taskArg)
        s.dueDate = DateRec(g_SelectedDate.wYear, g_SelectedDate.wMonth, g_SelectedDate.wDay, kDefaultHour);
}

void FillTskEditorFromTemplate(HWND) {
    // Applies only when the editor came from a template and the chosen index is in range.
    if (!g_FromTemplate || g_TemplateChoice < 0 || g_TemplateChoice >= g_TskTemplateList.Size()) return;
    const TskRecord& task = g_TskTemplateList[g_TemplateChoice];
    TskEditorState& s = g_TskEditor;
    s.subject = task.subject;
    s.notes = task.notes;
    s.sensitivity = task.sensitivity;
    s.completed = task.complete;
    s.priority = task.importance;
    s.icon = task.icon;
    s.number = task.prefixNumber;
    // The stored prefix letter is turned into the editor's ABC priority value.
    s.abcLetter = LetterToAbcPrio(static_cast<WCHAR>(task.prefixLetter));
    g_EditorPrjCats.clear();
    // Project categories from an earlier item are dropped, then each template name is split into
    // the category list.
    for (const std::u16string& name : task.categories) SplitItemCatName(name, s.categories);
}

void FillTskEditorFromSeed(HWND) { TakeSeed(g_TskEditor); }

void ApplyTskTemplateCmd(HWND dialog) {
    // Cancelling, or a choice of -1, leaves the editor untouched.
    if (!TemplateDlg(dialog, kTemplateKindTask) || g_TemplateChoice == -1) return;
    g_FromTemplate = 1;
    // The template overwrites the fields it carries while the dates and Occurs stay as they are;
    // the rows are then rebuilt and redrawn to show the result.
    FillTskEditorFromTemplate(dialog);
    BuildTskEditRows(dialog);
    FillTskEditorList(dialog);
}

void InitTskListEditor(HWND dialog) {
    RecurReset();  // a new task starts with no pattern of the last one
    const UINT title = g_TskEditFlags.newTask ? IDS_NEW_TASK : IDS_EDIT_TASK;
    SetTitleText(dialog, LoadResStr(title, kEditorTitleChars).c_str());
    InitSettingsList(dialog, IDC_TSK_FIELD_LIST, true);
    g_TskEdit.BeginNew();
    // Order matters here. After the reset, the template, the seed and the selected task each
    // overwrite earlier values, and the rows are built only after all of them.
    ResetTskEditorState(dialog);
    FillTskEditorFromTemplate(dialog);
    FillTskEditorFromSeed(dialog);
    LoadCurTskForEdit(dialog);
    // The editor date comes from the loaded due or start date.
    SetEditorItemDate(TskEditorDate());
    BuildTskEditRows(dialog);
    FillTskEditorList(dialog);
}

INT_PTR CALLBACK TskListEditDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return ListEditorDlgMessage(kTskListDialog, dialog, message, wParam, lParam);
}

void NewTskListDlg(int preset) {
    // These flags are set before the editor runs and cleared after it returns.
    g_TskEditFlags.taskArg = preset;
    g_TskEditFlags.newTask = 1;
    ForgetStalePrjCats();
    RunTskListEditor();
    NewItemInPrj = 0;
    g_FromTemplate = 0;
    g_TskEditFlags.taskArg = 0;
    FocusCurrentView();
}

void EditTskListDlg() {
    g_TskEditFlags.newTask = 0;
    RunTskListEditor();
    g_FromTemplate = 0;
    FocusCurrentView();
}

void NewTskListFromTemplateDlg(int preset) {
    // taskArg is cleared on every way out, so a later editor is not preset.
    g_TskEditFlags.saving = 0;
    g_TskEditFlags.landscape = IsLandscapeScreen() ? 1 : 0;
    g_TskEditFlags.newTask = 1;
    g_TskEditFlags.taskArg = preset;
    if (!TemplateDlg(g_Frame.mainWnd, kTemplateKindTask)) {
        g_TskEditFlags.taskArg = 0;
        FocusCurrentView();
        return;
    }
    // A choice of -1 returns without a change of focus.
    if (g_TemplateChoice == -1) {
        g_TskEditFlags.taskArg = 0;
        return;
    }
    g_FromTemplate = 1;
    RunTskListEditor();
    g_FromTemplate = 0;
    g_TskEditFlags.taskArg = 0;
    FocusCurrentView();
}
