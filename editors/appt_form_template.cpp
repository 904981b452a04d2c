// The appointment form and templates: filling the form from the chosen template, on the shown date
// with the template's times of day, and saving the form's fields as a new template.
#include "core/app_settings.h"
#include "core/appt_record.h"
#include "core/cat_loading.h"
#include "core/cat_record.h"
#include "core/month_cache.h"
#include "core/prj_cats.h"
#include "core/res_string.h"
#include "core/show_message.h"
#include "editors/appt_form.h"
#include "editors/appt_form_fields.h"
#include "editors/item_templates.h"
#include "editors/recur_choices.h"
#include "editors/reminders.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/edit_caret.h"

namespace {

// A control that is not on the form counts as unchecked, so the template gets 0 for it.
bool Checked(HWND dialog, int id) { return GetDlgItem(dialog, id) && IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// Places the template's times of day on g_SelectedDate, then writes each date picker and its time
// picker from the same DateRec.
void FillTemplateDates(HWND dialog, const ApptRecord& record) {
    DateRec start, end;
    ApptTemplateTimesOn(record, g_SelectedDate, start, end);
    SetPickerValue(dialog, kApptStartDateId, &start);
    SetPickerValue(dialog, kApptStartTimeId, &start);
    SetPickerValue(dialog, kApptEndDateId, &end);
    SetPickerValue(dialog, kApptEndTimeId, &end);
    SetUpFormPickers(dialog);
    // Records the start-to-end span just set, taken from the template's times.
    KeepApptDuration(start, end);
    // The recurrence list is rebuilt only after the start is known, because its choices are worded
    // for the start. It is then set to once, since the template carries no pattern.
    FillRecurCombo(GetDlgItem(dialog, kOccursListId), start);
    SendDlgItemMessageW(dialog, kOccursListId, LB_SETCURSEL, kRecurOnce, 0);
}

// Project categories are gathered in g_EditorPrjCats as comma-terminated names; for example, A and
// B give "A,B,". Every other name is selected in the form's category list. The list is cleared
// first so a previous template's project categories do not remain.
void FillTemplateCats(HWND dialog, const ApptRecord& record) {
    g_EditorPrjCats.clear();
    for (const std::u16string& name : record.categories) {
        if (IsPrjCat(name)) {
            g_EditorPrjCats += name + u",";
        } else {
            SelectFormCat(dialog, name);
        }
    }
}

// The form's reminder as the template keeps it: set with minutes, or clear.
void ReadTemplateReminder(HWND dialog, ApptRecord& record) {
    // A custom span wins over the list's choice. Zero minutes stores the reminder as clear.
    LONG minutes = 0;
    if (g_CustomReminder.useCustom) {
        minutes = CustomReminderMinutes(g_CustomReminder);
    } else {
        minutes = ReminderChoiceMinutes(static_cast<int>(SendDlgItemMessageW(dialog, kReminderListId, LB_GETCURSEL, 0, 0)));
    }
    record.reminderSet = minutes != 0 ? 1 : 0;
    record.reminderMinutes = minutes;
}

// The duration in minutes is worked out only when the end falls on the start's day and month;
// otherwise it is 60. For example, 9:30 to 11:15 gives (11-9)*60+15-30 = 105.
void ReadTemplateDates(HWND dialog, ApptRecord& record) {
    constexpr LONG kMinutesInHour = 60;
    constexpr LONG kOtherDayDuration = 60;
    DateRec start, end;
    if (GetPickerDateTime(dialog, kApptStartDateId, kApptStartTimeId, start)) record.start = start;
    record.duration = kOtherDayDuration;
    if (GetPickerDateTime(dialog, kApptEndDateId, kApptEndTimeId, end) && end.wDay == start.wDay &&
        end.wMonth == start.wMonth) {
        record.duration = (end.wHour - start.wHour) * kMinutesInHour + end.wMinute - start.wMinute;
    }
}

}  // namespace

// A template choice out of range leaves the form as it is. The chosen template is copied before
// its fields are written to the form.
void FillApptDlgFromTemplate(HWND dialog) {
    if (g_TemplateChoice < 0 || g_TemplateChoice >= g_ApptTemplateList.Size()) return;
    const ApptRecord record = g_ApptTemplateList[g_TemplateChoice];
    SetDlgItemTextW(dialog, kApptSubjectId, record.subject.c_str());
    SetDlgItemTextW(dialog, kApptLocationId, record.location.c_str());
    SetDlgItemTextW(dialog, kApptNotesId, record.notes.c_str());
    CheckDlgButton(dialog, kApptPrivateId, record.sensitivity >= 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kApptAllDayId, record.allDay ? BST_CHECKED : BST_UNCHECKED);
    // Runs after the all-day box is set, so the form follows the template's all-day value before
    // its dates are filled.
    OnAllDayToggle(dialog);
    const LONG row = BusyToStatusRow(record.busyStatus);
    // A busy status with no row (negative) keeps the current status selection.
    if (row >= 0) SendDlgItemMessageW(dialog, kApptStatusId, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    FillTemplateCats(dialog, record);
    FillTemplateDates(dialog, record);
    // Any custom reminder is dropped. When the template has no reminder, the reminder list keeps
    // its current choice.
    g_CustomReminder.useCustom = 0;
    if (record.reminderSet) ShowReminderMinutes(dialog, record.reminderMinutes);
    EditCaretToEnd(GetDlgItem(dialog, kApptSubjectId));
}

// Returns 0 when the user answers Yes to leaving the editor after saving a new appointment's
// template; every other case returns 1.
int SaveApptAsTemplate(HWND dialog) {
    ApptRecord record;
    record.subject = GetFormText(dialog, kApptSubjectId, kApptTextChars);
    if (record.subject.empty()) record.subject = LoadResString(IDS_NO_SUBJECT);
    record.location = GetFormText(dialog, kApptLocationId, kApptTextChars);
    record.notes = GetFormText(dialog, kApptNotesId, kApptNotesChars);
    ReadTemplateReminder(dialog, record);
    record.sensitivity = Checked(dialog, kApptPrivateId) ? 1 : 0;
    record.allDay = Checked(dialog, kApptAllDayId) ? 1 : 0;
    const LONG busy = StatusRowToBusy(static_cast<LONG>(SendDlgItemMessageW(dialog, kApptStatusId, LB_GETCURSEL, 0, 0)));
    // A status row that maps to no busy value keeps the record's default.
    if (busy >= 0) record.busyStatus = busy;
    ReadTemplateDates(dialog, record);
    // Project categories go in first, followed by each category row selected in the form.
    SplitCatList(record, g_EditorPrjCats, false);
    const int rows = static_cast<int>(SendDlgItemMessageW(dialog, kCatListBoxId, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row)
        if (SendDlgItemMessageW(dialog, kCatListBoxId, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0)
            record.categories.Append(FormCatAtRow(row));
    InsertApptTemplate(record);
    SaveApptTemplates();
    // Only a new appointment asks whether to leave; an edited one just reports the save.
    if (EditingNewAppt()) {
        return ShowResMessage(dialog, IDS_TEMPLATE_SAVED_LEAVE, MB_YESNO | MB_ICONQUESTION) == IDYES ? 0 : 1;
    }
    ShowResMessage(dialog, IDS_NEW_TEMPLATE_SAVED, MB_ICONEXCLAMATION);
    return 1;
}
