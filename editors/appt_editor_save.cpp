// The list-style appointment editor's load from POOM into ApptEditorState and its save back.
#include "calendar/sched_list.h"
#include "core/appt_occurrence.h"
#include "core/appt_readers.h"
#include "core/cat_record.h"
#include "core/cur_item.h"
#include "core/month_cache.h"
#include "core/month_cache_edit.h"
#include "core/pim_state.h"
#include "core/show_message.h"
#include "core/store_full.h"
#include "core/view_id.h"
#include "editors/appt_cache_update.h"
#include "editors/appt_editor_state.h"
#include "editors/appt_fields.h"
#include "editors/appt_form.h"
#include "editors/appt_list_editor.h"
#include "editors/attendees.h"
#include "editors/custom_recur.h"
#include "editors/editor_state.h"
#include "editors/item_seed.h"
#include "editors/recur_choices.h"
#include "editors/recur_load.h"
#include "editors/reminders.h"
#include "editors/res_text.h"
#include "editors/tsk_save.h"
#include "platform/text.h"
#include "platform/user.h"
#include "projects/prj_commands.h"
#include "projects/prj_tree_items.h"
#include "resources/resource.h"

namespace {

// This character count is passed to LoadResStr for the occurrence question text.
constexpr int kQuestionChars = 192;
// This is the hour given to an all-day start when the whole series is not being written; a whole
// series uses hour 0.
constexpr WORD kAllDayHour = 1;
// On systems before OS major version 5, an all-day end is written at this hour on the end day
// itself, not on the following day.
constexpr WORD kOldSystemEndHour = 22;

// Only the year, month and day of the date are kept.
DateRec DayOf(const DateRec& date) { return DateRec(date.wYear, date.wMonth, date.wDay); }

DateRec WithTime(const DateRec& day, const DateRec& time) {
    return DateRec(day.wYear, day.wMonth, day.wDay, time.wHour, time.wMinute, time.wSecond);
}

bool VersionFiveOrLater() { return GetOsMajorVersion() >= kOsMajor5; }

// The start and end fill both the date fields and the time fields of the editor. When the month
// and day of start and end match, the year is not compared. An all-day item whose end is exactly
// the next day keeps its duration. For example, on version 5 or later, 3 May 00:00 to 4 May 00:00
// shows an end date of 3 May, which MergeApptTimes adds back.
void LoadApptDates(IAppointment* appt) {
    ApptEditorState& s = g_ApptEditor;
    IPOutlookApp* app = GetPoomApp();
    DATE value = POOM_NO_DATE;
    DateRec start, end;
    appt->get_Start(&value);
    PoomDateToDateRec(app, value, start);
    appt->get_End(&value);
    PoomDateToDateRec(app, value, end);
    s.dates.startDate = start;
    s.dates.startTime = start;
    s.dates.endDate = end;
    s.dates.endTime = end;
    if (start.wMonth == end.wMonth && start.wDay == end.wDay) {
        KeepEditorDuration(start, end);
        return;
    }
    s.keepDuration = 0;
    if (!s.allDay) return;
    DateRec nextDay = DayOf(start);
    DateAddSpan(nextDay, kOneDaySpan);
    if (nextDay.wMonth == end.wMonth && nextDay.wDay == end.wDay) s.keepDuration = 1;
    if (VersionFiveOrLater()) DateSubSpan(s.dates.endDate, kOneDaySpan);
}

// The custom reminder is switched off first. A reminder that is not set, or set at 0 minutes,
// gives choice 0. Minutes matching a listed choice give that choice. Any other value fills the
// custom reminder and gives choice -1.
void LoadApptReminder(IAppointment* appt) {
    g_CustomReminder.useCustom = 0;
    VARIANT_BOOL set = VARIANT_FALSE;
    LONG minutes = 0;
    appt->get_ReminderSet(&set);
    appt->get_ReminderMinutesBeforeStart(&minutes);
    if (!set || minutes == 0) {
        g_ApptEditor.reminder = 0;
        return;
    }
    const int choice = ReminderChoiceOf(minutes);
    if (choice > 0) {
        g_ApptEditor.reminder = choice;
        return;
    }
    SetCustomReminderFromMinutes(g_CustomReminder, minutes);
    g_ApptEditor.reminder = -1;
}

// Without a pattern the occurs choice is left unchanged. A pattern on a non-recurring item gives
// kRecurOnce. Otherwise the choice comes from the pattern and its start day, with kRecurUnnamed
// passed in, and the pattern's end is read after it.
void LoadApptRecurrence(IAppointment* appt) {
    PoomPtr<IRecurrencePattern> pattern;
    if (FAILED(appt->GetRecurrencePattern(pattern.Out())) || !pattern) return;
    DATE start = POOM_NO_DATE;
    pattern->get_PatternStartDate(&start);
    DateRec patternDay;
    PoomDateToDateRec(GetPoomApp(), start, patternDay);
    VARIANT_BOOL recurring = VARIANT_FALSE;
    appt->get_IsRecurring(&recurring);
    if (!recurring) {
        g_ApptEditor.occurs = kRecurOnce;
        return;
    }
    g_ApptEditor.occurs = OccursChoiceOfPattern(pattern.Get(), patternDay, kRecurUnnamed);
    ReadPatternEnd(GetPoomApp(), pattern.Get());
}

// A custom reminder takes precedence; 0 minutes switches the reminder off. A choice below 0, or at
// or above kReminderChoiceCount, writes nothing.
void PutApptEditorReminder(IAppointment* appt) {
    if (g_CustomReminder.useCustom) {
        const LONG minutes = CustomReminderMinutes(g_CustomReminder);
        appt->put_ReminderSet(minutes ? VARIANT_TRUE : VARIANT_FALSE);
        if (minutes) appt->put_ReminderMinutesBeforeStart(minutes);
        return;
    }
    const LONG choice = g_ApptEditor.reminder;
    if (choice == 0) {
        appt->put_ReminderSet(VARIANT_FALSE);
    } else if (choice > 0 && choice < kReminderChoiceCount) {
        appt->put_ReminderSet(VARIANT_TRUE);
        appt->put_ReminderMinutesBeforeStart(ReminderChoiceMinutes(choice));
    }
}

// Step 6: the attendees, and whether the appointment goes out as a meeting request.
bool WriteApptAttendees(HWND dialog, IAppointment* appt, bool changed) {
    if (changed) {
        if (!WriteAttendeesToAppt(appt)) ShowMessage(dialog, u"Error in Recipient Add", MB_ICONEXCLAMATION);
        PoomPtr<IRecipients> recipients;
        int count = 0;
        if (SUCCEEDED(appt->get_Recipients(recipients.Out())) && recipients) recipients->get_Count(&count);
        return count > 0;
    }
    if (g_AttendeeArray.Size() == 0) return false;
    const std::u16string question = LoadResStr(IDS_MEETING_RESEND);
    return ShowMessage(dialog, question.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The start and end as written; both are stored back into the editor's date fields.
void MergeApptTimes(DateRec& start, DateRec& end) {
    ApptEditorState& s = g_ApptEditor;
    const bool wholeSeries = g_ApptEditFlags.isRecurring && !g_ApptEditFlags.occurrenceOnly;
    const DateRec allDayTime(2000, 1, 1, wholeSeries ? 0 : kAllDayHour);
    start = WithTime(s.dates.startDate, s.allDay ? allDayTime : s.dates.startTime);
    if (!s.allDay) {
        end = WithTime(s.dates.endDate, s.dates.endTime);
    } else if (VersionFiveOrLater()) {
        end = WithTime(s.dates.endDate, allDayTime);
        DateAddSpan(end, kOneDaySpan);
    } else {
        end = DateRec(s.dates.endDate.wYear, s.dates.endDate.wMonth, s.dates.endDate.wDay, kOldSystemEndHour);
    }
    s.dates.startDate = start;
    s.dates.endDate = end;
}

// The editor's fields as Done writes them.
ApptFields ApptEditorFields() {
    const ApptEditorState& s = g_ApptEditor;
    ApptFields fields;
    fields.subject = s.subject;
    fields.location = s.location;
    fields.notes = s.notes;
    fields.reminder = s.reminder;
    fields.customReminder = g_CustomReminder;
    fields.sensitivity = s.sensitivity;
    fields.allDay = s.allDay;
    fields.status = s.status;
    fields.start = WithTime(s.dates.startDate, s.dates.startTime);
    fields.end = WithTime(s.dates.endDate, s.dates.endTime);
    fields.recur = TakeRecurFields(s.occurs);
    fields.categories = g_EditorPrjCats + s.categories;
    fields.attendees = TakeAttendeePairs();
    fields.icon = s.icon;
    return fields;
}

// Step 14: 1 when the appointment was sent or saved.
int SendOrSaveAppt(HWND dialog, IAppointment* appt, bool meeting) {
    if (meeting) {
        // A send that failed stored nothing: the editor stays open with the meeting as typed.
        const bool sent = SUCCEEDED(appt->Send());
        const std::u16string text = sent ? LoadResStr(IDS_MEETING_SENT) : std::u16string(u"Send Failed.");
        ShowMessage(dialog, text.c_str(), sent ? MB_ICONINFORMATION : MB_ICONEXCLAMATION);
        return sent ? 1 : 0;
    }
    const HRESULT saved = appt->Save();
    if (SUCCEEDED(saved)) return 1;
    const std::u16string text =
        saved == E_POOM_INVALID_REMINDER
            ? LoadResStr(IDS_APPT_SAVE_FAILED_REMINDER)
            : SaveRefusedText(saved, olAppointmentItem,
                              platform::FormatW(u"Error in Appt Save: 0x%x", static_cast<unsigned>(saved)));
    ShowMessage(dialog, text.c_str(), MB_ICONEXCLAMATION);
    return 0;
}

// Writing a recurrence, or editing a recurring item, reloads the month. A new item is inserted,
// and an item on the same day is replaced. A moved item leaves the buckets of its old day, using
// the multi-day flag from the new start and end. It enters the new month if that month is cached;
// otherwise the month is read again.
void UpdateCacheAfterSave(LONG oid, bool isNew, bool recurWritten, const DateRec& oldStart, const DateRec& start,
                          const DateRec& end) {
    if (recurWritten || g_ApptEditFlags.isRecurring) {
        LoadApptsForMonth(1, 1);
    } else if (isNew) {
        UpdateApptInCache(oid, start.wYear, start.wMonth, start.wDay);
    } else {
        const bool daysChanged = !DateSameDay(oldStart, start);
        if (!daysChanged) {
            ReplaceExistingAppt(oid, start.wYear, start.wMonth, start.wDay);
        } else {
            RemoveApptFromMonthBuckets(oid, oldStart.wYear, oldStart.wMonth, oldStart.wDay, DateSameDay(start, end) ? 0 : 1);
            if (FindMonthBucket(start.wYear, start.wMonth) >= 0) UpdateApptInCache(oid, start.wYear, start.wMonth, start.wDay);
            else LoadApptsForMonth(1, 1);
            if (ViewId == kViewApptPreview) g_CurItem.date = DayOf(start);
        }
    }
    if (!DateSameMonth(start, end)) {
        int year = 0, month = 0;
        NextMonth(g_SelectedDate.wYear, g_SelectedDate.wMonth, year, month);
        ReLoadApptPOOM(year, month, 1);
        // The next month is read again for the item's later days; the views stay on the month shown.
        ReLoadApptPOOM(g_SelectedDate.wYear, g_SelectedDate.wMonth, 0);
    }
}

}  // namespace

// The edit baseline is reset first. A new appointment returns here with no fields read from POOM.
void EditApptByOid(HWND dialog) {
    g_ApptEdit.BeginNew();
    RememberEditedAppt();
    if (EditingNewAppt()) return;
    const PoomPtr<IAppointment> appt = GetPoomItem<IAppointment>(GetPoomApp(), g_ApptEditFlags.oid, IID_IAppointment);
    if (appt) LoadApptForEdit(dialog, appt.Get(), g_ApptEditFlags.oid);
}

// The icon is looked up by the series OID. Answering Yes edits one occurrence, found by day and
// original time. If that occurrence cannot be found, the method returns before any field is read
// and before Begin. The recurrence is read only when the whole series is edited.
void LoadApptForEdit(HWND dialog, IAppointment* series, LONG oid) {
    ApptEditorState& s = g_ApptEditor;
    g_ApptEditFlags.occurrenceOnly = 0;
    g_ApptEditFlags.isRecurring = 0;
    g_ApptEditFlags.firstAllDayDone = 1;
    s.icon = IdIndexGet(oid, g_CustomIconIndex);
    PoomPtr<IAppointment> occurrence;
    IAppointment* appt = series;
    VARIANT_BOOL recurring = VARIANT_FALSE;
    series->get_IsRecurring(&recurring);
    if (recurring) {
        g_ApptEditFlags.isRecurring = 1;
        const std::u16string question =
            LoadResStr(IDS_EDIT_OCCURRENCE_ONLY, kQuestionChars) +
            SeriesTimesNote(series, oid, g_ApptEditFlags.day, g_ApptEditFlags.original);
        if (ShowMessage(dialog, question.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            g_ApptEditFlags.occurrenceOnly = 1;
            // The occurrence stays itself through a move onto the time of another of its series.
            g_ApptEditFlags.original = OriginalDayAt(oid, g_ApptEditFlags.day, g_ApptEditFlags.original);
            occurrence = PoomPtr<IAppointment>(GetOccurrenceOnDate(oid, g_ApptEditFlags.day, g_ApptEditFlags.original));
            if (!occurrence) return;
            appt = occurrence.Get();
        }
    }
    BSTR text = nullptr;
    appt->get_Subject(&text);
    s.subject = TakeBstr(text);
    text = nullptr;
    appt->get_Location(&text);
    s.location = TakeBstr(text);
    text = nullptr;
    appt->get_Body(&text);
    s.notes = TakeBstr(text);
    appt->get_Sensitivity(&s.sensitivity);
    VARIANT_BOOL allDay = VARIANT_FALSE;
    appt->get_AllDayEvent(&allDay);
    s.allDay = allDay ? 1 : 0;
    // The attendee array is cleared and its changed mark reset, so no attendees from the previous
    // edit remain.
    AttendArrRemoveAll();
    g_ApptEditFlags.attendeesChanged = 0;
    LoadAttendeesFromAppt(appt);
    appt->get_BusyStatus(&s.status);
    text = nullptr;
    if (SUCCEEDED(appt->get_Categories(&text))) SplitItemCats(TakeBstr(text), s.categories);
    LoadApptDates(appt);
    LoadApptReminder(appt);
    if (!g_ApptEditFlags.occurrenceOnly) LoadApptRecurrence(appt);
    // Begin runs last, so the baseline equals the fields just read, and an untouched editor saves
    // nothing.
    g_ApptEdit.Begin(ApptEditorFields());
}

// Snaps are committed before the check. All-day items compare dates only. Otherwise the times are
// merged into the date fields in the editor state before comparing.
bool ApptEditorDatesValid() {
    CommitApptSnaps();
    ApptEditorState& s = g_ApptEditor;
    if (s.allDay) return ApptDatesInOrder(s.dates.startDate, s.dates.endDate, true);
    s.dates.startDate = WithTime(s.dates.startDate, s.dates.startTime);
    s.dates.endDate = WithTime(s.dates.endDate, s.dates.endTime);
    return ApptDatesInOrder(s.dates.startDate, s.dates.endDate, false);
}

int SaveApptListEditor(HWND dialog) {
    // The checks run in this order, and any failure returns 0 with the store untouched.
    if (!ApptEditorDatesValid()) {
        ShowMessage(dialog, LoadResStr(IDS_END_BEFORE_START).c_str(), MB_ICONEXCLAMATION);
        return 0;
    }
    if (!CheckCustomRecurEdited(CommitApptSnaps, g_ApptEditor.occurs)) {
        ShowMessage(dialog, LoadResStr(IDS_CUSTOM_RECUR_NOT_EDITED).c_str(), MB_ICONEXCLAMATION);
        return 0;
    }
    // Nothing changed: the store stays as it was, an occurrence part of its series.
    if (!g_ApptEdit.AnyChanged(ApptEditorFields())) return 1;
    PoomPtr<IAppointment> appt;
    if (EditingNewAppt()) {
        PoomPtr<IDispatch> item;
        // A failed CreateItem leaves appt null, and SaveApptEditorPOOM then returns 0 without a
        // message.
        if (IPOutlookApp* app = GetPoomApp(); app && SUCCEEDED(app->CreateItem(olAppointmentItem, item.Out())))
            appt = QueryPoom<IAppointment>(item.Get(), IID_IAppointment);
    } else if (g_ApptEditFlags.occurrenceOnly) {
        appt = PoomPtr<IAppointment>(
            GetOccurrenceOnDate(g_ApptEditFlags.oid, g_ApptEditFlags.day, g_ApptEditFlags.original));
        if (!appt) {
            ShowMessage(dialog, u"Error: Unable to get current recur appt", MB_ICONEXCLAMATION);
            return 0;
        }
    } else {
        appt = GetPoomItem<IAppointment>(GetPoomApp(), g_ApptEditFlags.oid, IID_IAppointment);
        if (!appt) {
            ShowMessage(dialog, u"Error: Unable to get Appointment.", MB_ICONEXCLAMATION);
            return 0;
        }
    }
    LONG oid = kNoId;
    return SaveApptEditorPOOM(dialog, std::move(appt), oid);
}

int SaveApptEditorPOOM(HWND dialog, PoomPtr<IAppointment> appt, LONG& oid) {
    CommitApptSnaps();
    if (!appt) return 0;
    ApptEditorState& s = g_ApptEditor;
    IPOutlookApp* app = GetPoomApp();
    const bool isNew = EditingNewAppt();
    // Each property is written only when the fields it is made from changed.
    const ApptFields now = ApptEditorFields();
    const ItemEdit<ApptFields>& edit = g_ApptEdit;
    // An empty subject is written as the resource's no-subject text.
    if (edit.Changed(now, &ApptFields::subject))
        appt->put_Subject(s.subject.empty() ? LoadResStr(IDS_NO_SUBJECT).c_str() : s.subject.c_str());
    if (edit.Changed(now, &ApptFields::location)) appt->put_Location(s.location.c_str());
    if (edit.Changed(now, &ApptFields::notes)) appt->put_Body(s.notes.c_str());
    const bool attendeesChanged = g_ApptEditFlags.attendeesChanged && edit.Changed(now, &ApptFields::attendees);
    const bool meeting = WriteApptAttendees(dialog, appt.Get(), attendeesChanged);
    if (edit.Changed(now, &ApptFields::reminder, &ApptFields::customReminder)) PutApptEditorReminder(appt.Get());
    if (edit.Changed(now, &ApptFields::sensitivity)) appt->put_Sensitivity(s.sensitivity);
    if (edit.Changed(now, &ApptFields::allDay)) appt->put_AllDayEvent(s.allDay ? VARIANT_TRUE : VARIANT_FALSE);
    if (edit.Changed(now, &ApptFields::status)) appt->put_BusyStatus(s.status);
    DateRec oldStart;
    // The old start is read before any date is written, for the cache update and the preview day.
    // A new item keeps a default DateRec.
    if (!isNew) ReadApptDate(*appt, &IAppointment::get_Start, oldStart);
    DateRec start, end;
    // When the dates are unchanged, the stored start and end are used, so the cache update sees
    // the item's real span.
    if (ApptDatesChanged(now)) {
        MergeApptTimes(start, end);
        appt->put_Start(DateRecToPoom(app, start));
        appt->put_End(DateRecToPoom(app, end));
    } else {
        start = oldStart;
        ReadApptDate(*appt, &IAppointment::get_End, end);
    }
    bool recurWritten = false;
    const RecurChange change = ApptRecurChange(now);
    // Only a whole item's pattern is written. A failed ApplyRecurChoice returns before ownChange
    // is set and before anything is saved.
    if (!g_ApptEditFlags.occurrenceOnly && (change.shape || change.end)) {
        PoomPtr<IRecurrencePattern> pattern;
        appt->GetRecurrencePattern(pattern.Out());
        DATE patternStart = POOM_NO_DATE;
        appt->get_Start(&patternStart);
        // recurWritten is true only when the shape changed and the occurs choice is above 0.
        recurWritten = change.shape && s.occurs > 0;
        if (!ApplyRecurChoice(appt.Get(), pattern.Get(), s.occurs, DayOf(start), patternStart, dialog, change))
            return 0;
    }
    // An occurrence has its series' categories and icon.
    if (!EditingOccurrence() && edit.Changed(now, &ApptFields::categories)) appt->put_Categories(now.categories.c_str());
    // This is set before the save, so the store's change notification is taken as the program's
    // own.
    g_ChangeMarks.ownChange = 1;
    if (!SendOrSaveAppt(dialog, appt.Get(), meeting)) {
        g_ChangeMarks.ownChange = 0;  // nothing of ours will come back from the store
        return 0;
    }
    if (isNew) {
        // A new item has an OID only after the save.
        appt->get_Oid(&oid);
        NewItemSaved(oid);
    } else {
        oid = g_ApptEditFlags.oid;
    }
    // The reference is dropped before the cache update, which reads the appointment from POOM
    // again by its OID.
    appt.Reset();
    // The icon is stored by OID, so it waits for the OID a new item gets at save.
    if (!EditingOccurrence() && edit.Changed(now, &ApptFields::icon)) StoreItemCustomIcon(oid, s.icon, false);
    if (NewItemInPrj) {
        PrjTreeApptSaved(oid);
        NewItemInPrj = 0;
    }
    UpdateCacheAfterSave(oid, isNew, recurWritten, oldStart, start, end);
    // The preview follows the appointment, or the one occurrence, to the day it was moved to, as the
    // form's does: the day it leaves has nothing of it to show.
    const bool alone = !g_ApptEditFlags.isRecurring || g_ApptEditFlags.occurrenceOnly;
    if (!isNew && alone && ViewId == kViewApptPreview && !DateSameDay(oldStart, start)) g_SelectedDate = DayOf(start);
    // The occurrence keeps being the one selected at its start as it now stands: its series may have
    // another on the day.
    if (!isNew && g_ApptEditFlags.occurrenceOnly) {
        g_CurItem.date = start;
        g_CurItem.original = g_ApptEditFlags.original;
    }
    // The day and dates views reset their selection and refill the schedule list. Other views only
    // clear the row index.
    if (ViewId == kViewDates || ViewId == kViewDay) {
        ResetSelection();
        RefreshSchedList();
    } else {
        g_CurItem.rowIndex = kNoId;
    }
    return 1;
}
