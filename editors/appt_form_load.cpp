// Loading the appointment form: the fixed lists, then the selected POOM appointment (one occurrence
// or the whole series), a new item's defaults or a template; and the pickers' rules while the form
// is open: the kept duration moves the end when the start moves.
#include <iterator>
#include <string_view>

#include "core/app_settings.h"
#include "core/appt_readers.h"
#include "core/cat_loading.h"
#include "core/cur_item.h"
#include "core/month_cache.h"
#include "core/pim_state.h"
#include "core/poom_session.h"
#include "core/prj_cats.h"
#include "core/res_string.h"
#include "core/show_message.h"
#include "core/text_util.h"
#include "core/view_id.h"
#include "editors/appt_form.h"
#include "editors/recur_load.h"
#include "editors/appt_form_fields.h"
#include "editors/attendees.h"
#include "editors/custom_recur.h"
#include "editors/item_seed.h"
#include "editors/item_templates.h"
#include "editors/recur_choices.h"
#include "editors/reminders.h"
#include "editors/res_text.h"
#include "platform/commctrl.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/subclass.h"

namespace {

// Row order must match kStatusRowBusy, since a row's index is turned into a busy value through
// that table.
constexpr UINT kStatusLabels[] = {IDS_STATUS_BUSY, IDS_STATUS_OUT_OF_OFFICE, IDS_STATUS_FREE, IDS_STATUS_TENTATIVE};
constexpr int kDefaultStartHour = 8;
constexpr int kHoursInDay = 24;
constexpr int kMinutesInHour = 60;
// A start at 23:00 is too late for an appointment longer than an hour, 22:00 for one of two hours.
constexpr int kLateHourLongAppt = 23;
// Compared with >=, so this means any length over an hour; the two-hour case is compared against
// exactly 120.
constexpr LONG kLongApptMinutes = 61;
constexpr int kLateHourTwoHourAppt = 22;
constexpr LONG kTwoHourApptMinutes = 120;

void FillStatusList(HWND dialog) {
    const HWND list = GetDlgItem(dialog, kApptStatusId);
    for (const UINT id : kStatusLabels) {
        const std::u16string label = LoadResStr(id);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    }
    // Row 0, Busy, is the default a new item keeps; a loaded busy status moves it.
    SendMessageW(list, LB_SETCURSEL, 0, 0);
}

void SetStatusRow(HWND dialog, LONG busy) {
    const LONG row = BusyToStatusRow(busy);
    if (row >= 0) SendDlgItemMessageW(dialog, kApptStatusId, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void SetOccursChoice(HWND dialog, LONG choice) {
    SendDlgItemMessageW(dialog, kOccursListId, LB_SETCURSEL, static_cast<WPARAM>(choice), 0);
}

// The form's state lives in globals that outlive one opening, so each is put back: a one-hour kept
// duration, the custom recurrence flags cleared, and no project categories, which SelectCategories
// would otherwise append to.
void ResetForm() {
    RecurReset();
    g_KeptDuration.hours = 1;
    g_KeptDuration.minutes = 0;
    g_CustomRecur.needsEdit = 0;
    g_CustomRecur.endDateSet = 0;
    g_ApptEditFlags.firstAllDayDone = 0;
    g_EditorPrjCats.clear();
}

void PrepareLists(HWND dialog) {
    for (const int id : {kApptSubjectId, kApptLocationId, kApptNotesId}) SubclassAutoCapsEdit2(GetDlgItem(dialog, id));
    FillStatusList(dialog);
    FillFormCatList(dialog);
    FillReminderCombo(dialog);
}

void FillNewAppt(HWND dialog) {
    DateRec start, end;
    DefaultApptTimes(start, end);
    SetPickerValue(dialog, kApptStartDateId, &start);
    SetPickerValue(dialog, kApptStartTimeId, &start);
    SetPickerValue(dialog, kApptEndDateId, &end);
    SetPickerValue(dialog, kApptEndTimeId, &end);
    SetUpFormPickers(dialog);
    // The kept duration comes from the settings' length: 90 minutes gives 1 hour and 30 minutes.
    g_KeptDuration.hours = g_Settings.apptLength / kMinutesInHour;
    g_KeptDuration.minutes = g_Settings.apptLength % kMinutesInHour;
    // The recurrence list is filled from the start because its labels depend on that day; once is
    // chosen only after the list holds its rows.
    FillRecurCombo(GetDlgItem(dialog, kOccursListId), start);
    SetOccursChoice(dialog, kRecurOnce);
    AttendArrRemoveAll();
    g_ApptEditFlags.attendeesChanged = 0;
    g_CustomReminder.useCustom = 0;
}

void SetText(HWND dialog, int id, BSTR text) { SetDlgItemTextW(dialog, id, TakeBstr(text).c_str()); }

void LoadTexts(HWND dialog, IAppointment& appt) {
    BSTR text = nullptr;
    if (SUCCEEDED(appt.get_Subject(&text))) SetText(dialog, kApptSubjectId, text);
    text = nullptr;
    if (SUCCEEDED(appt.get_Location(&text))) SetText(dialog, kApptLocationId, text);
    text = nullptr;
    if (SUCCEEDED(appt.get_Body(&text))) SetText(dialog, kApptNotesId, text);
}

void LoadFlags(HWND dialog, IAppointment& appt) {
    LONG sensitivity = 0;
    if (SUCCEEDED(appt.get_Sensitivity(&sensitivity)) && sensitivity == olPrivate)
        CheckDlgButton(dialog, kApptPrivateId, BST_CHECKED);
    VARIANT_BOOL allDay = VARIANT_FALSE;
    if (SUCCEEDED(appt.get_AllDayEvent(&allDay))) {
        CheckDlgButton(dialog, kApptAllDayId, allDay ? BST_CHECKED : BST_UNCHECKED);
        g_ApptEditFlags.firstAllDayDone = 1;
    }
    // Run whether or not the flag was read, so the time pickers' enabled state matches the check
    // box.
    OnAllDayToggle(dialog);
    // A failed read keeps -1, which has no row, so the list stays on Busy.
    LONG busy = -1;
    if (SUCCEEDED(appt.get_BusyStatus(&busy))) SetStatusRow(dialog, busy);
}

// Project categories are carried apart; the others select their rows.
void SelectCategories(HWND dialog, std::u16string all) {
    if (all.empty()) return;
    // The added comma makes the last name end like the others: "Work, P,Home" gives the tokens
    // Work, P and Home after trimming; if P is a project category it is appended to
    // g_EditorPrjCats as "P,", while Work and Home select their rows. Empty tokens from ",," are
    // skipped.
    all += u",";
    std::u16string_view rest = all;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(u',');
        std::u16string token(TrimSpaces(rest.substr(0, comma)));
        rest = comma == std::u16string_view::npos ? std::u16string_view() : rest.substr(comma + 1);
        if (token.empty()) continue;
        if (IsPrjCat(token)) {
            g_EditorPrjCats += token + u",";
        } else {
            SelectFormCat(dialog, token);
        }
    }
}

void LoadCategories(HWND dialog, IAppointment& appt) {
    BSTR text = nullptr;
    if (SUCCEEDED(appt.get_Categories(&text))) SelectCategories(dialog, TakeBstr(text));
}

// A new appointment made from another item: its texts, privacy and categories, and no reminder.
void FillFromSeed(HWND dialog) {
    // When SetSeedTexts returns false nothing more is taken from the seed.
    if (!SetSeedTexts(dialog, kApptSubjectId, kApptNotesId, kApptPrivateId)) return;
    SelectCategories(dialog, g_ItemSeed->categories);
    g_CustomReminder.useCustom = 0;
    ShowReminderMinutes(dialog, 0);
}

bool SameMonthDay(const DateRec& a, const DateRec& b) { return a.wMonth == b.wMonth && a.wDay == b.wDay; }

void LoadDates(HWND dialog, IAppointment& appt) {
    IPOutlookApp* app = GetPoomApp();
    DATE value = 0;
    DateRec start, end;
    const bool hasStart = SUCCEEDED(appt.get_Start(&value)) && PoomDateToDateRec(app, value, start);
    const bool hasEnd = SUCCEEDED(appt.get_End(&value)) && PoomDateToDateRec(app, value, end);
    SetPickerValue(dialog, kApptStartDateId, hasStart ? &start : nullptr);
    SetPickerValue(dialog, kApptStartTimeId, hasStart ? &start : nullptr);
    SetPickerValue(dialog, kApptEndDateId, hasEnd ? &end : nullptr);
    SetPickerValue(dialog, kApptEndTimeId, hasEnd ? &end : nullptr);
    SetUpFormPickers(dialog);
    // Only month and day are compared. On one day the kept duration comes from the loaded times,
    // so moving the start later moves the end with it.
    if (SameMonthDay(start, end)) {
        KeepApptDuration(start, end);
        return;
    }
    // A span over days keeps no duration, so the end stays put when the start moves, unless the
    // item is all-day and ends exactly on the next day: start on day D and end on D+1 turn keeping
    // back on.
    g_KeptDuration.keep = 0;
    if (IsDlgButtonChecked(dialog, kApptAllDayId) != BST_CHECKED) return;
    DateRec nextDay = start;
    DateAddSpan(nextDay, kOneDaySpan);
    if (SameMonthDay(nextDay, end)) g_KeptDuration.keep = 1;
    // Version 5 stores an all-day event's end at the next day; the form shows its last day.
    if (g_Settings.ce5OrLater && hasEnd) {
        // An all-day item on day D stored with its end on D+1 shows D in the end picker; PutEnd
        // adds the day back when saving.
        DateRec lastDay = end;
        DateSubSpan(lastDay, kOneDaySpan);
        SetPickerValue(dialog, kApptEndDateId, &lastDay);
    }
}

void LoadRecurrence(HWND dialog, IAppointment& appt) {
    // An occurrence cannot change its series' pattern, so the occurrence controls are hidden and
    // the list is never filled.
    if (g_ApptEditFlags.occurrenceOnly) {
        for (const int id : {kOccursListId, kApptOccursLabelId, kApptOccursSpinId, kApptOccursPictureId})
            ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
        return;
    }
    PoomPtr<IRecurrencePattern> pattern;
    const bool hasPattern = SUCCEEDED(appt.GetRecurrencePattern(pattern.Out())) && pattern;
    DATE value = 0;
    DateRec start;
    const bool hasStart = SUCCEEDED(appt.get_Start(&value)) && PoomDateToDateRec(GetPoomApp(), value, start);
    VARIANT_BOOL recurring = VARIANT_FALSE;
    // Any failure, a non-recurring item or a missing start falls back to once; without a start the
    // list is not filled at all.
    if (!hasPattern || FAILED(appt.get_IsRecurring(&recurring)) || !recurring || !hasStart) {
        if (hasStart) FillRecurCombo(GetDlgItem(dialog, kOccursListId), start);
        SetOccursChoice(dialog, kRecurOnce);
        return;
    }
    // The pattern is read first: the labels name its week of the month.
    const LONG choice = OccursChoiceOfPattern(pattern.Get(), start, kRecurUnnamed);
    FillRecurCombo(GetDlgItem(dialog, kOccursListId), start);
    // A pattern that no row names gets ShowOccursUnnamed instead of a selected row.
    if (choice != kRecurUnnamed) SetOccursChoice(dialog, choice);
    else ShowOccursUnnamed(GetDlgItem(dialog, kOccursListId));
    ReadPatternEnd(GetPoomApp(), pattern.Get());
}

void LoadReminder(HWND dialog, IAppointment& appt) {
    g_CustomReminder.useCustom = 0;
    VARIANT_BOOL set = VARIANT_FALSE;
    LONG minutes = 0;
    // Both reads are unchecked; a failure leaves the defaults, and a reminder that is not set
    // shows as none even when minutes are stored: not set with 15 minutes gives 0.
    appt.get_ReminderSet(&set);
    appt.get_ReminderMinutesBeforeStart(&minutes);
    ShowReminderMinutes(dialog, set ? minutes : 0);
}

// The series, or with "edit this occurrence only" its occurrence on the shown date; null when none.
PoomPtr<IAppointment> OpenSelectedAppt(HWND dialog) {
    // Both flags are cleared before any return, so a non-recurring or missing item never keeps
    // them from an earlier opening of the form.
    g_ApptEditFlags.occurrenceOnly = 0;
    g_ApptEditFlags.isRecurring = 0;
    const LONG oid = g_ApptEditFlags.oid;
    PoomPtr<IAppointment> appt = GetPoomItem<IAppointment>(GetPoomApp(), oid, IID_IAppointment);
    if (!appt) return appt;
    VARIANT_BOOL recurring = VARIANT_FALSE;
    if (FAILED(appt->get_IsRecurring(&recurring)) || !recurring) return appt;
    g_ApptEditFlags.isRecurring = 1;
    const std::u16string question =
        LoadResString(IDS_EDIT_OCCURRENCE_ONLY) +
        SeriesTimesNote(appt.Get(), oid, g_ApptEditFlags.day, g_ApptEditFlags.original);
    // Any answer but Yes edits the whole series with the item already open.
    if (ShowMessage(dialog, question.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return appt;
    g_ApptEditFlags.occurrenceOnly = 1;
    appt.Reset();
    // The occurrence stays itself through a move onto the time of another of its series.
    g_ApptEditFlags.original = OriginalDayAt(oid, g_ApptEditFlags.day, g_ApptEditFlags.original);
    return ReadRecurPattern(oid, g_ApptEditFlags.day, g_ApptEditFlags.original);
}

// False when the item (or its occurrence on the shown day) is not there.
bool FillExistingAppt(HWND dialog) {
    PoomPtr<IAppointment> appt = OpenSelectedAppt(dialog);
    if (!appt) return false;
    LoadTexts(dialog, *appt);
    // Flags come before dates: LoadDates reads the all-day check box that LoadFlags sets.
    LoadFlags(dialog, *appt);
    LoadAttendeesFromAppt(appt.Get());
    g_ApptEditFlags.attendeesChanged = 0;
    LoadCategories(dialog, *appt);
    LoadDates(dialog, *appt);
    LoadReminder(dialog, *appt);
    LoadRecurrence(dialog, *appt);
    // An occurrence has its series' categories (kept by the series' OID): shown, not offered.
    if (g_ApptEditFlags.occurrenceOnly)
        for (const int id : {kCatListBoxId, kApptNewCatId, kApptCatSpinId}) EnableWindow(GetDlgItem(dialog, id), FALSE);
    return true;
}

void SetFocusedTimes(HWND dialog, int id, const DateRec& value) { SetPickerValue(dialog, id, &value); }

}  // namespace

// Only hours and minutes enter the sum, never the day. 09:10 to 09:40 gives 0 h 30; 09:00 to 10:20
// gives 1 h 20; 09:45 to 11:15 borrows the partial first hour, 2 - 1 = 1 hour and (60 - 45) + 15 =
// 30 minutes. A start after the end changes nothing.
void KeepApptDuration(const DateRec& start, const DateRec& end) {
    if (DateIsAfter(start, end)) return;
    g_KeptDuration.hours = end.wHour - start.wHour;
    if (g_KeptDuration.hours == 0) {
        g_KeptDuration.minutes = end.wMinute - start.wMinute;
    } else if (start.wMinute != 0) {
        g_KeptDuration.hours -= 1;
        g_KeptDuration.minutes = (kMinutesInHour - start.wMinute) + end.wMinute;
    } else {
        g_KeptDuration.minutes = end.wMinute;
    }
}

void DefaultApptTimes(DateRec& start, DateRec& end) {
    DateRec now;
    DateNow(now);
    // Before any view has chosen a day (a start for a new appointment alone) the day is today.
    const bool noDayChosen = g_SelectedDate.wMonth == 0 || g_SelectedDate.wDay == 0;
    const DateRec& day = ViewId == kViewDates || noDayChosen ? now : g_SelectedDate;
    int hour = kDefaultStartHour;
    // Only today looks at the clock, taking the next whole hour, so 14:20 gives 15:00. It falls
    // back to 08:00 when that hour would be 24, or 23 for any length over an hour, or 22 for
    // exactly 120 minutes. Any other day starts at 08:00.
    if (DateSameDay(day, now)) {
        hour = now.wHour + 1;
        const LONG length = g_Settings.apptLength;
        if (hour == kHoursInDay || (hour == kLateHourLongAppt && length >= kLongApptMinutes) ||
            (hour == kLateHourTwoHourAppt && length == kTwoHourApptMinutes))
            hour = kDefaultStartHour;
    }
    DateInit(start, day.wYear, day.wMonth, day.wDay, hour, 0, 0);
    end = start;
    // The end is the start plus the settings' length in minutes: 15:00 with 90 gives 16:30.
    DateAddSpan(end, DateSpan{0, 0, g_Settings.apptLength, 0});
}

// Order matters: the globals are reset and the lists filled before any item is loaded, since
// loading selects rows in those lists. A template fills the form itself and returns early,
// skipping the start date handed to SetEditorItemDate.
void InitApptEditDlg(HWND dialog) {
    g_ApptEdit.BeginNew();
    RememberEditedAppt();
    ResetForm();
    PrepareLists(dialog);
    // Keeping the duration is on by default; LoadDates can turn it off for a span over days.
    g_KeptDuration.keep = 1;
    if (g_ApptEditFlags.fromTemplate) {
        AttendArrRemoveAll();
        g_ApptEditFlags.attendeesChanged = 0;
        SetApptFormTitle(dialog);
        FillApptDlgFromTemplate(dialog);
        return;
    }
    if (EditingNewAppt()) {
        FillNewAppt(dialog);
        FillFromSeed(dialog);
    } else if (FillExistingAppt(dialog)) {
        // The baseline is read from the loaded controls, so Done writes only what changed since;
        // it is taken only when the item was found.
        g_ApptEdit.Begin(ReadApptFormFields(dialog));
    }
    DateRec start;
    if (GetPickerValue(dialog, kApptStartDateId, start)) SetEditorItemDate(start);
    SetApptFormTitle(dialog);
}

void OnAllDayToggle(HWND dialog) {
    const BOOL enable = IsDlgButtonChecked(dialog, kApptAllDayId) == BST_CHECKED ? FALSE : TRUE;
    EnableWindow(GetDlgItem(dialog, kApptStartTimeId), enable);
    EnableWindow(GetDlgItem(dialog, kApptEndTimeId), enable);
}

bool ApptDatesInOrder(const DateRec& start, const DateRec& end, bool allDay) {
    // Timed items need a start strictly before the end, so equal times are refused.
    if (!allDay) return DateIsBefore(start, end);
    // All-day compares days only, and the same day is allowed: a start at 10:00 and an end at
    // 08:00 of the same day pass.
    return !DateIsBefore(DateRec(end.wYear, end.wMonth, end.wDay), DateRec(start.wYear, start.wMonth, start.wDay));
}

bool ReadApptDates(HWND dialog) {
    const bool allDay = GetDlgItem(dialog, kApptAllDayId) && IsDlgButtonChecked(dialog, kApptAllDayId) == BST_CHECKED;
    DateRec start, end;
    GetPickerDateTime(dialog, kApptStartDateId, kApptStartTimeId, start);
    GetPickerDateTime(dialog, kApptEndDateId, kApptEndTimeId, end);
    return ApptDatesInOrder(start, end, allDay);
}

void OnStartDateKillFocus(HWND dialog) {
    if (!g_KeptDuration.keep) return;
    DateRec start, endTime;
    if (!GetPickerValue(dialog, kApptStartDateId, start)) return;
    if (DateSameDay(start, g_ApptEditFlags.savedStart)) return;
    // Once per new start: the focus leaving the field later finds nothing more to follow.
    g_ApptEditFlags.savedStart = start;
    GetPickerValue(dialog, kApptEndTimeId, endTime);
    // The end date takes the new start's day with the end picker's time, so the end keeps its time
    // of day.
    SetFocusedTimes(dialog, kApptEndDateId,
                    DateRec(start.wYear, start.wMonth, start.wDay, endTime.wHour, endTime.wMinute, endTime.wSecond));
}

void OnStartOrEndDateKillFocus(HWND dialog) {
    if (!g_KeptDuration.keep) return;
    DateRec startDate, endDate, startTime, endTime;
    if (!GetPickerValue(dialog, kApptStartDateId, startDate) || !GetPickerValue(dialog, kApptEndDateId, endDate)) return;
    // Only a one-day item has its end time moved; an end on another day is left alone.
    if (!DateSameDay(startDate, endDate)) return;
    if (!GetPickerValue(dialog, kApptStartTimeId, startTime) || !GetPickerValue(dialog, kApptEndTimeId, endTime)) return;
    DateRec end(startDate.wYear, startDate.wMonth, startDate.wDay, startTime.wHour, startTime.wMinute, startTime.wSecond);
    // The end time is the start time plus the kept duration: 09:30 with 1 h 30 gives 11:00.
    DateAddSpan(end, DateSpan{0, g_KeptDuration.hours, g_KeptDuration.minutes, 0});
    SetFocusedTimes(dialog, kApptEndTimeId, end);
}

void OnEndTimeKillFocus(HWND dialog) {
    if (!g_KeptDuration.keep) return;
    DateRec start, end;
    if (!GetPickerDateTime(dialog, kApptStartDateId, kApptStartTimeId, start)) return;
    if (!GetPickerDateTime(dialog, kApptEndDateId, kApptEndTimeId, end)) return;
    // A new end time typed by the user becomes the duration kept for later start moves.
    KeepApptDuration(start, end);
}

void OnApptPickerChange(HWND dialog) {
    const HWND focus = GetFocus();
    // Only a focused control of this dialog is acted on; SaveApptDlg runs this first so a change
    // still in the focused picker is applied before the dates are checked.
    if (!focus || GetParent(focus) != dialog) return;
    switch (GetDlgCtrlID(focus)) {
    case kApptStartDateId: OnStartDateKillFocus(dialog); break;
    case kApptStartTimeId:
    case kApptEndDateId: OnStartOrEndDateKillFocus(dialog); break;
    default: break;
    }
}
