// The list-style appointment editor: its rows, dialog procedure and entry points.
#include "editors/appt_list_editor.h"

#include "calendar/agenda_view.h"
#include "calendar/day_list.h"
#include "core/cur_item.h"
#include "core/frame_state.h"
#include "core/screen_class.h"
#include "core/view_id.h"
#include "editors/appt_editor_state.h"
#include "editors/appt_fields.h"
#include "editors/appt_form_services.h"
#include "editors/custom_recur.h"
#include "editors/editor_row_rules.h"
#include "editors/editor_state.h"
#include "editors/field_list.h"
#include "editors/item_templates.h"
#include "editors/list_editor_rows.h"
#include "editors/recur_choices.h"
#include "editors/recur_list_dlg.h"
#include "editors/reminders.h"
#include "editors/res_text.h"
#include "editors/template_dlg.h"
#include "platform/commctrl.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "projects/prj_commands.h"
#include "projects/prj_tree_items.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/frame_calls.h"
#include "ui/offscreen.h"
#include "ui/subclass.h"
#include "ui/view_focus.h"

// The values the list editor's rows point into. The entry points fill it, and
// BuildApptRecFromEditor reads it back.
ApptEditorState g_ApptEditor;

namespace {

// One ValSnap per shown row, in kApptRows order. When the Occurs row is skipped, a row's index no
// longer matches its place in kApptRows.
ValSnapArray g_ApptEditRows;

enum class ApptField { Subject, Location, AllDay, StartDate, StartTime, EndDate, EndTime, Occurs, Reminder,
                       Sensitivity, Categories, Icon, Status, Notes };

// The display order of the rows. Each row holds its label, field kind, field and two settings that
// SetListEditorRow receives.
constexpr ListEditorRow<ApptField> kApptRows[] = {
    {IDS_LABEL_SUBJECT, kFieldSubject, ApptField::Subject, 20, false},
    {IDS_LABEL_LOCATION, kFieldLocation, ApptField::Location, 33, false},
    {IDS_LABEL_ALL_DAY, kFieldCheck, ApptField::AllDay, 34, true},
    {IDS_LABEL_START_DATE, kFieldDate, ApptField::StartDate, 15, true},
    {IDS_LABEL_START_TIME, kFieldTime, ApptField::StartTime, 30, true},
    {IDS_LABEL_END_DATE, kFieldDate, ApptField::EndDate, 15, true},
    {IDS_LABEL_END_TIME, kFieldTime, ApptField::EndTime, 30, true},
    {IDS_LABEL_OCCURS, kFieldChoice, ApptField::Occurs, 32, true},
    {IDS_LABEL_REMINDER, kFieldChoice, ApptField::Reminder, 31, false},
    {IDS_LABEL_SENSITIVITY, kFieldChoice, ApptField::Sensitivity, 4, false},
    {IDS_LABEL_CATEGORIES, kFieldCategories, ApptField::Categories, 5, false},
    {IDS_LABEL_ASSIGN_ICON, kFieldIcon, ApptField::Icon, 25, false},
    {IDS_LABEL_STATUS, kFieldChoice, ApptField::Status, 28, false},
    {IDS_LABEL_NOTES, kFieldLongText, ApptField::Notes, 16, false},
};

// In the order of POOM's busy status values.
constexpr UINT kStatusChoices[] = {IDS_STATUS_FREE, IDS_STATUS_TENTATIVE, IDS_STATUS_BUSY, IDS_STATUS_OUT_OF_OFFICE};

// Gives each field's member in g_ApptEditor. FindValSnapFor later finds a row by the same address.
void* FieldPtr(ApptField field) {
    ApptEditorState& s = g_ApptEditor;
    switch (field) {
    case ApptField::Subject: return &s.subject;
    case ApptField::Location: return &s.location;
    case ApptField::AllDay: return &s.allDay;
    case ApptField::StartDate: return &s.dates.startDate;
    case ApptField::StartTime: return &s.dates.startTime;
    case ApptField::EndDate: return &s.dates.endDate;
    case ApptField::EndTime: return &s.dates.endTime;
    case ApptField::Occurs: return &s.occurs;
    case ApptField::Reminder: return &s.reminder;
    case ApptField::Sensitivity: return &s.sensitivity;
    case ApptField::Categories: return &s.categories;
    case ApptField::Icon: return &s.icon;
    case ApptField::Status: return &s.status;
    case ApptField::Notes: return &s.notes;
    }
    // Reached only for a value outside the listed fields.
    return nullptr;
}

// The custom span as the one locked choice, or the twelve standard choices.
void SetReminderChoices(ValSnap& row) {
    row.offset = 0;
    row.choices.RemoveAll();
    if (g_CustomReminder.useCustom) {
        row.choices.Append(CustomReminderLabel(g_CustomReminder, IsLandscapeScreen()));
        row.indexValue = 0;
        row.locked = 1;
    } else {
        FillReminderRowChoices(row);
        row.locked = 0;
    }
    row.choiceCount = row.choices.Size();
}

// Builds the choice lists for Sensitivity, Status and Occurs. Reminder gets its list afterwards
// from SetReminderChoices, and other rows keep whatever choices they already hold.
void PrepareRow(HWND dialog, ValSnap& row, ApptField field) {
    row.offset = 0;
    switch (field) {
    case ApptField::Sensitivity: SetSensitivityChoices(row); break;
    case ApptField::Status: SetChoiceTexts(row, kStatusChoices); break;
    // Worded for the start, whose day the pattern keeps (an occurrence may end the next day).
    case ApptField::Occurs: FillRecurChoices2(dialog, row, g_ApptEditor.dates.startDate); break;
    default: break;
    }
    row.choiceCount = row.choices.Size();
}

void FillApptEditorList(HWND dialog) { ShowListEditorRows(dialog, g_ApptEditRows, IDC_APPT_FIELD_LIST); }

// Returns TRUE for the four menu commands handled here and FALSE for any other id.
INT_PTR OnApptListCommand(HWND dialog, int id) {
    switch (id) {
    case IDM_CUSTOM_REMINDER: ApptListCustomReminder(dialog); return TRUE;
    case IDM_ATTENDEES: AttendeesDlg(dialog); return TRUE;
    case IDM_CUSTOM_RECURRENCE: ItemRecurListDlg(dialog, 0); return TRUE;
    case IDM_APPLY_TEMPLATE: ApplyTemplateInApptList(dialog); return TRUE;
    }
    return FALSE;
}

// Gives ListEditorDlgMessage the appointment callbacks, plus the addresses of the Occurs value and
// the start date.
constexpr ListEditorDialog kApptListDialog{.listId = IDC_APPT_FIELD_LIST,
                                           .menuBar = IDM_APPT_LIST_BAR,
                                           .init = InitApptListEditor,
                                           .save = SaveApptListEditor,
                                           .saveAsTemplate = SaveApptEditorAsTemplate,
                                           .command = OnApptListCommand,
                                           .occurs = &g_ApptEditor.occurs,
                                           .startDate = &g_ApptEditor.dates.startDate,
                                           .rowChanged = ApptEditorRowChanged};

// Records the screen orientation before the dialog opens. The dialog's result is compared with
// kDlgAccept.
INT_PTR RunApptListEditor() {
    g_ApptEditFlags.landscapeAtOpen = IsLandscapeScreen() ? 1 : 0;
    return RunProgramDialog(IDD_APPT_LIST_EDIT, g_Frame.mainWnd, ApptListEditDlgProc);
}

// Relays out the agenda and frees the back buffers so the next paint draws afresh. In Day view it
// also selects the first item.
void RelayoutAfterNewAppt() {
    RelayoutAgendaView();
    FreeBackBuffers();
    if (ViewId == kViewDay) SelectFirstDayItem();
}

}  // namespace

ApptListFields& ApptListEditFields() { return g_ApptEditor.dates; }


ValSnapArray& ApptEditRows() { return g_ApptEditRows; }

// Writes the rows' changed values back into g_ApptEditor. BuildApptRecFromEditor calls it first so
// the record gets the latest edits.
void CommitApptSnaps() { CommitChangedSnaps(g_ApptEditRows); }

// Rebuilds every row from the current g_ApptEditor. When only an occurrence is edited, the Occurs
// row is left out.
void BuildApptEditRows(HWND dialog) {
    g_ApptEditRows.RemoveAll();
    for (const ListEditorRow<ApptField>& def : kApptRows) {
        if (def.field == ApptField::Occurs && g_ApptEditFlags.occurrenceOnly) continue;
        ValSnap row;
        PrepareRow(dialog, row, def.field);
        SetListEditorRow(row, def, FieldPtr(def.field));
        // Has to follow SetListEditorRow, or the standard setup would overwrite the reminder's
        // custom choice and lock.
        if (def.field == ApptField::Reminder) SetReminderChoices(row);
        // An occurrence has its series' categories and icon (both are kept by the series' OID).
        if ((def.field == ApptField::Categories || def.field == ApptField::Icon) && EditingOccurrence()) row.locked = 1;
        g_ApptEditRows.Append(std::move(row));
    }
}

// The later fills overwrite the earlier ones: defaults, then the template (only when
// g_FromTemplate is set), then the seed, then the item of the OID. The rows are built last, from
// the final state.
void InitApptListEditor(HWND dialog) {
    RecurReset();
    g_ApptEditor.keptMinutes = 0;
    g_CustomRecur.needsEdit = 0;
    g_CustomRecur.endDateSet = 0;
    g_ApptEditFlags.firstAllDayDone = 0;
    g_ApptEditor.keepDuration = 1;
    // keptHours is overwritten from the settings by InitNewApptEditorState a few lines below.
    g_ApptEditor.keptHours = 1;
    g_EditorPrjCats.clear();
    SetTitleText(dialog, LoadResStr(IDS_APPOINTMENT, kEditorTitleChars).c_str());
    InitSettingsList(dialog, IDC_APPT_FIELD_LIST, true);
    // Cleared before the fills, so a value left over from an earlier edit does not hide the Occurs
    // row.
    g_ApptEditFlags.occurrenceOnly = 0;
    InitNewApptEditorState(dialog);
    FillApptEditorFromTemplate(dialog);
    FillApptEditorFromSeed(dialog);
    EditApptByOid(dialog);
    SetEditorItemDate(g_ApptEditor.dates.startDate);
    BuildApptEditRows(dialog);
    FillApptEditorList(dialog);
}

// A cancelled dialog or no choice (-1) leaves the editor unchanged. g_FromTemplate stays set after
// use.
void ApplyTemplateInApptList(HWND dialog) {
    if (!TemplateDlg(dialog, kTemplateKindAppt) || g_TemplateChoice == -1) return;
    g_FromTemplate = 1;
    FillApptEditorFromTemplate(dialog);
    BuildApptEditRows(dialog);
    FillApptEditorList(dialog);
}

// Compares the custom state before and after the dialog. Only when it was custom, or has become
// custom, are the reminder row's choices rebuilt, set to index 0 and redrawn.
void ApptListCustomReminder(HWND dialog) {
    const LONG wasCustom = g_CustomReminder.useCustom;
    ReminderTimesDlg(dialog);
    const LONG index = FindValSnapFor(&g_ApptEditor.reminder);
    // The row may not be among the shown rows, in which case nothing is redrawn.
    if (index < 0 || index >= g_ApptEditRows.Size()) return;
    const LONG nowCustom = g_CustomReminder.useCustom;
    if (!wasCustom && !nowCustom) return;
    ValSnap& row = g_ApptEditRows[index];
    SetReminderChoices(row);
    row.indexValue = 0;
    const HWND list = GetDlgItem(dialog, IDC_APPT_FIELD_LIST);
    // Redraws only the reminder row: its index is both the first and the last item.
    SendMessageW(list, LVM_REDRAWITEMS, static_cast<WPARAM>(index), index);
    if (!nowCustom) return;
    // The editor, uncovered by the closed dialog, paints before its list: the list painted first
    // would be painted over and the editor left blank until the next key.
    UpdateWindow(dialog);
    UpdateWindow(list);
}

// Occurrence commands are grayed whenever a popup opens. Every other message goes to the shared
// list editor.
INT_PTR CALLBACK ApptListEditDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITMENUPOPUP) {
        GrayOccurrenceCommands(reinterpret_cast<HMENU>(wParam));
        return TRUE;
    }
    return ListEditorDlgMessage(kApptListDialog, dialog, message, wParam, lParam);
}

// Starts with no selection and not from a template. When the dialog is not accepted, NewItemInPrj
// is cleared. Either way the frame is redrawn and the view refocused.
void NewApptInListEditor() {
    ResetSelection();
    g_FromTemplate = 0;
    if (RunApptListEditor() == kDlgAccept) RelayoutAfterNewAppt();
    else NewItemInPrj = 0;
    RedrawNow(g_Frame.mainWnd);
    FocusCurrentView();
}

void EditApptInListEditor() {
    if (RunApptListEditor() == kDlgAccept) AfterApptEdited();
    RedrawNow(g_Frame.mainWnd);
    FocusCurrentView();
}

// A cancelled template choice returns before anything changes. Otherwise the views are relaid out
// whatever the editor returns, and g_FromTemplate is reset so later editors start from the
// defaults.
void NewApptFromTemplateInListEditor() {
    g_ApptEditFlags.landscapeAtOpen = IsLandscapeScreen() ? 1 : 0;
    if (!TemplateDlg(g_Frame.mainWnd, kTemplateKindAppt) || g_TemplateChoice == -1) return;
    g_FromTemplate = 1;
    ResetSelection();
    RunApptListEditor();
    g_FromTemplate = 0;
    RelayoutAfterNewAppt();
    RedrawNow(g_Frame.mainWnd);
}
