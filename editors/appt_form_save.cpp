// Done in the appointment form: the form is checked, every field is written into a POOM appointment
// (a new one, the selected one or one occurrence of it), which is sent as a meeting request or
// saved; then the custom icon, the project tree, the month cache and the view are brought up to date.
//
// The form stays open after every refusal (dates, custom recurrence, item missing, custom end, a
// failed Save); the puts made before a failed Save go with the released item. Only after a Send or
// Save do the index, tree, cache and view steps run.
#include "calendar/calendar_input.h"
#include "core/app_settings.h"
#include "core/appt_readers.h"
#include "core/cur_item.h"
#include "core/custom_icon.h"
#include "core/id_index.h"
#include "core/month_cache.h"
#include "core/month_cache_edit.h"
#include "core/pim_state.h"
#include "core/poom_session.h"
#include "core/res_string.h"
#include "core/show_message.h"
#include "core/store_full.h"
#include "core/view_id.h"
#include "editors/appt_form.h"
#include "editors/appt_form_fields.h"
#include "editors/appt_maint.h"
#include "editors/attendees.h"
#include "editors/custom_recur.h"
#include "editors/item_seed.h"
#include "editors/recur_choices.h"
#include "editors/reminders.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/user.h"
#include "projects/prj_tree.h"
#include "resources/resource.h"

namespace {

// POOM's refusal of a reminder longer than the time between occurrences.
constexpr HRESULT kReminderRefused = static_cast<HRESULT>(0x80040067);
constexpr int kAllDayHour = 1;
constexpr int kOldAllDayEndHour = 22;

struct SaveFacts {
    bool isNew = false;
    bool meeting = false;
    bool recurWritten = false;
    bool hadOldStart = false;
    DateRec oldStart;
    DateRec oldEnd;
    DateRec newStart;
    DateRec newEnd;
    bool startDayChanged = false;
    bool daysChanged = false;
    bool spansDays = false;
};

void Warn(HWND dialog, const char16_t* text) { ShowMessage(dialog, text, MB_ICONEXCLAMATION); }

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// A series edited whole keeps all-day times at midnight; anything else at 01:00.
int AllDayHour() {
    return g_ApptEditFlags.isRecurring && !g_ApptEditFlags.occurrenceOnly ? 0 : kAllDayHour;
}

PoomPtr<IAppointment> GetFormItem(HWND dialog, SaveFacts& facts) {
    IPOutlookApp* app = GetPoomApp();
    if (EditingNewAppt()) {
        facts.isNew = true;
        PoomPtr<IDispatch> item;
        if (app) app->CreateItem(olAppointmentItem, item.Out());
        PoomPtr<IAppointment> appt = QueryPoom<IAppointment>(item.Get(), IID_IAppointment);
        if (!appt) Warn(dialog, u"Error: Unable to get Appointment.");
        return appt;
    }
    if (g_ApptEditFlags.occurrenceOnly) {
        // A series another program deleted meanwhile is said once, in the form's own words.
        PoomPtr<IAppointment> occurrence;
        if (GetPoomItem<IAppointment>(app, g_ApptEditFlags.oid, IID_IAppointment))
            occurrence = ReadRecurPattern(g_ApptEditFlags.oid, g_ApptEditFlags.day, g_ApptEditFlags.original);
        if (!occurrence) Warn(dialog, u"Error: Unable to get current recur appt");
        return occurrence;
    }
    PoomPtr<IAppointment> appt = GetPoomItem<IAppointment>(app, g_ApptEditFlags.oid, IID_IAppointment);
    if (!appt) Warn(dialog, u"Error: Unable to get Appointment.");
    return appt;
}

// Each property is written only when the fields it is made from changed since the form opened.
void PutTexts(IAppointment& appt, const ApptFields& now) {
    const ItemEdit<ApptFields>& edit = g_ApptEdit;
    if (edit.Changed(now, &ApptFields::subject))
        appt.put_Subject(now.subject.empty() ? LoadResString(IDS_NO_SUBJECT).c_str() : now.subject.c_str());
    if (edit.Changed(now, &ApptFields::location)) appt.put_Location(now.location.c_str());
    if (edit.Changed(now, &ApptFields::notes)) appt.put_Body(now.notes.c_str());
}

// Every recipient replaced by the attendee list; one that POOM refuses is reported and skipped.
int ReplaceRecipients(HWND dialog, IAppointment& appt) {
    PoomPtr<IRecipients> recipients;
    if (FAILED(appt.get_Recipients(recipients.Out())) || !recipients) return 0;
    int count = 0;
    recipients->get_Count(&count);
    for (int i = count; i >= 1; --i) recipients->Remove(i);
    for (const Attendee& attendee : g_AttendeeArray) {
        PoomPtr<IRecipient> recipient;
        if (FAILED(recipients->Add(attendee.name.c_str(), recipient.Out())) || !recipient) {
            Warn(dialog, u"Error in Recipient Add");
            continue;
        }
        recipient->put_Address(attendee.address.c_str());
    }
    count = 0;
    recipients->get_Count(&count);
    return count;
}

void PutAttendees(HWND dialog, IAppointment& appt, const ApptFields& now, SaveFacts& facts) {
    if (g_ApptEditFlags.attendeesChanged && g_ApptEdit.Changed(now, &ApptFields::attendees)) {
        facts.meeting = ReplaceRecipients(dialog, appt) > 0;
    } else if (g_AttendeeArray.Size() > 0) {
        facts.meeting = ShowResMessage(dialog, IDS_MEETING_RESEND, MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
}

void PutFlags(HWND dialog, IAppointment& appt, const ApptFields& now) {
    const ItemEdit<ApptFields>& edit = g_ApptEdit;
    if (edit.Changed(now, &ApptFields::reminder, &ApptFields::customReminder)) PutApptReminder(&appt, now.reminder);
    if (GetDlgItem(dialog, kApptPrivateId) && edit.Changed(now, &ApptFields::sensitivity))
        appt.put_Sensitivity(now.sensitivity);
    if (GetDlgItem(dialog, kApptAllDayId) && edit.Changed(now, &ApptFields::allDay))
        appt.put_AllDayEvent(now.allDay ? VARIANT_TRUE : VARIANT_FALSE);
    if (now.status >= 0 && edit.Changed(now, &ApptFields::status)) appt.put_BusyStatus(now.status);
}

void PutStart(HWND dialog, IAppointment& appt, SaveFacts& facts) {
    if (!facts.isNew) facts.hadOldStart = ReadApptDate(appt, &IAppointment::get_Start, facts.oldStart);
    DateRec date, time;
    if (!GetPickerValue(dialog, kApptStartDateId, date)) return;
    if (Checked(dialog, kApptAllDayId)) {
        DateInit(time, date.wYear, date.wMonth, date.wDay, AllDayHour(), 0, 0);
    } else {
        GetPickerValue(dialog, kApptStartTimeId, time);
    }
    DateInit(facts.newStart, date.wYear, date.wMonth, date.wDay, time.wHour, time.wMinute, time.wSecond);
    appt.put_Start(DateRecToPoom(GetPoomApp(), facts.newStart));
    if (!facts.isNew && g_ApptEditFlags.occurrenceOnly && ViewId == kViewApptPreview) {
        DateInit(g_SelectedDate, facts.newStart.wYear, facts.newStart.wMonth, facts.newStart.wDay, 0, 0, 0);
    }
}

void PutEnd(HWND dialog, IAppointment& appt, SaveFacts& facts) {
    if (!facts.isNew) ReadApptDate(appt, &IAppointment::get_End, facts.oldEnd);
    DateRec date, time;
    if (!GetPickerValue(dialog, kApptEndDateId, date)) return;
    DateRec& end = facts.newEnd;
    if (Checked(dialog, kApptAllDayId)) {
        if (g_Settings.ce5OrLater) {
            DateInit(end, date.wYear, date.wMonth, date.wDay, AllDayHour(), 0, 0);
            DateAddSpan(end, kOneDaySpan);
        } else {
            DateInit(end, date.wYear, date.wMonth, date.wDay, kOldAllDayEndHour, 0, 0);
        }
    } else {
        GetPickerValue(dialog, kApptEndTimeId, time);
        DateInit(end, date.wYear, date.wMonth, date.wDay, time.wHour, time.wMinute, time.wSecond);
    }
    appt.put_End(DateRecToPoom(GetPoomApp(), end));
}

// Start and end as the item holds them, when the form leaves them.
void KeepDates(IAppointment& appt, SaveFacts& facts) {
    facts.hadOldStart = ReadApptDate(appt, &IAppointment::get_Start, facts.oldStart);
    ReadApptDate(appt, &IAppointment::get_End, facts.oldEnd);
    facts.newStart = facts.oldStart;
    facts.newEnd = facts.oldEnd;
}

void NoteDayChanges(SaveFacts& facts) {
    if (facts.isNew) return;
    facts.startDayChanged = !DateSameDay(facts.oldStart, facts.newStart);
    facts.daysChanged = facts.startDayChanged || !DateSameDay(facts.oldEnd, facts.newEnd);
    if (facts.daysChanged) facts.spansDays = !DateSameDay(facts.newStart, facts.newEnd);
}

// False when the custom end lies before the start: the save is abandoned.
bool PutRecurrence(HWND dialog, IAppointment& appt, const ApptFields& now, SaveFacts& facts) {
    if (g_ApptEditFlags.occurrenceOnly || !GetDlgItem(dialog, kOccursListId)) return true;
    const RecurChange change = ApptRecurChange(now);
    if (!change.shape && !change.end) return true;
    // A pattern no row names (every 6 weeks, say) is kRecurUnnamed: its shape stays as it is.
    const LONG choice = now.recur.occurs;
    facts.recurWritten = change.shape && choice > kRecurOnce;
    PoomPtr<IRecurrencePattern> pattern;
    appt.GetRecurrencePattern(pattern.Out());
    DateRec start;
    if (!ReadApptDate(appt, &IAppointment::get_Start, start)) DateNow(start);
    const DATE patternStart = DateRecToPoom(GetPoomApp(), start);
    return ApplyRecurChoice(&appt, pattern.Get(), choice, start, patternStart, dialog, change);
}

// An occurrence has its series' categories and icon.
void PutCategories(IAppointment& appt, const ApptFields& now) {
    if (!EditingOccurrence() && g_ApptEdit.Changed(now, &ApptFields::categories))
        appt.put_Categories(now.categories.c_str());
}

// False when the Save failed; the flag set for the notification of this save is taken back then,
// since no notification follows and the next change of another program must not be swallowed.
bool SendOrSave(HWND dialog, IAppointment& appt, const SaveFacts& facts) {
    g_ChangeMarks.ownChange = 1;
    if (facts.meeting) {
        if (SUCCEEDED(appt.Send())) {
            ShowResMessage(dialog, IDS_MEETING_SENT, MB_ICONINFORMATION);
            return true;
        }
        // Nothing was stored: the form stays open with the meeting as typed.
        g_ChangeMarks.ownChange = 0;
        ShowMessage(dialog, u"Send Failed.", MB_ICONEXCLAMATION);
        return false;
    }
    const HRESULT result = appt.Save();
    if (SUCCEEDED(result)) return true;
    g_ChangeMarks.ownChange = 0;
    if (result == kReminderRefused) {
        ShowResMessage(dialog, IDS_APPT_SAVE_REMINDER_FAILED, MB_ICONEXCLAMATION);
    } else {
        const std::u16string text = SaveRefusedText(
            result, olAppointmentItem, platform::FormatW(u"Error in Appt Save: 0x%x", static_cast<unsigned>(result)));
        ShowMessage(dialog, text.c_str(), MB_ICONEXCLAMATION);
    }
    return false;
}

void UpdateCustomIcon(LONG oid, const ApptFields& now) {
    if (EditingOccurrence() || !g_ApptEditFlags.iconPicked || !g_ApptEdit.Changed(now, &ApptFields::icon)) return;
    const int found = IdIndexFind(oid, g_CustomIconIndex);
    if (found >= 0) g_CustomIconIndex.RemoveAt(found);
    if (g_ApptEditFlags.pickedIcon != -1) {
        IdIndexInsert(oid, g_ApptEditFlags.pickedIcon, g_CustomIconIndex);
        SaveCustomIconsFile();
    } else if (found >= 0) {
        SaveCustomIconsFile();
    }
}

void SelectDay(const DateRec& day) { DateInit(g_SelectedDate, day.wYear, day.wMonth, day.wDay, 0, 0, 0); }

// False when the save ends here (the moved occurrence's preview keeps its selection row).
bool UpdateMonthCache(LONG oid, const SaveFacts& facts) {
    const DateRec& start = facts.newStart;
    // A series or one occurrence of it: the cache's records of the series share its OID, so one
    // cannot be replaced by OID alone (as the list-style editor does, the month is read again).
    if (facts.recurWritten || g_ApptEditFlags.isRecurring) {
        LoadApptsForMonth(1, 1);
    } else if (facts.isNew) {
        UpdateApptInCache(oid, start.wYear, start.wMonth, start.wDay);
    } else if (!facts.daysChanged) {
        ReplaceExistingAppt(oid, start.wYear, start.wMonth, start.wDay);
    } else {
        if (facts.hadOldStart) {
            RemoveApptFromMonthBuckets(oid, facts.oldStart.wYear, facts.oldStart.wMonth, facts.oldStart.wDay,
                                       facts.spansDays ? 1 : 0);
        }
        const bool cached = FindMonthBucket(start.wYear, start.wMonth) >= 0;
        if (cached) {
            UpdateApptInCache(oid, start.wYear, start.wMonth, start.wDay);
        } else {
            LoadApptsForMonth(1, 1);
        }
        if (facts.startDayChanged && ViewId == kViewApptPreview) {
            SelectDay(start);
            if (cached) {
                g_CurItem.rowIndex = kNoId;
                return false;
            }
            LoadApptsForMonth(1, 1);
        }
    }
    return true;
}

void UpdateViewAfterSave() {
    if (ViewId == kViewDates || ViewId == kViewDay) {
        g_CurItem.kind = kItemNone;
        g_CurItem.oid = kNoId;
        g_CurItem.listIndex = kNoId;
        g_CurItem.rowIndex = kNoId;
        RefreshSchedList();
    } else {
        g_CurItem.rowIndex = kNoId;
    }
}

}  // namespace

int SaveApptDlg(HWND dialog) {
    OnApptPickerChange(dialog);
    if (!ReadApptDates(dialog)) {
        ShowResMessage(dialog, IDS_END_BEFORE_START, MB_ICONEXCLAMATION);
        return 0;
    }
    if (!OccursIsCustom(dialog)) {
        ShowResMessage(dialog, IDS_CUSTOM_RECUR_NOT_EDITED, MB_ICONEXCLAMATION);
        return 0;
    }
    // Nothing changed: the store stays as it was, an occurrence part of its series.
    const ApptFields now = ReadApptFormFields(dialog);
    if (!g_ApptEdit.AnyChanged(now)) return 1;
    SaveFacts facts;
    PoomPtr<IAppointment> appt = GetFormItem(dialog, facts);
    if (!appt) return 0;
    PutTexts(*appt, now);
    PutAttendees(dialog, *appt, now, facts);
    PutFlags(dialog, *appt, now);
    if (ApptDatesChanged(now)) {
        PutStart(dialog, *appt, facts);
        PutEnd(dialog, *appt, facts);
    } else {
        KeepDates(*appt, facts);
    }
    NoteDayChanges(facts);
    if (!PutRecurrence(dialog, *appt, now, facts)) return 0;
    PutCategories(*appt, now);
    if (!SendOrSave(dialog, *appt, facts)) return 0;
    LONG oid = g_ApptEditFlags.oid;
    if (facts.isNew) {
        appt->get_Oid(&oid);
        NewItemSaved(oid);
    }
    appt.Reset();
    UpdateCustomIcon(oid, now);
    if (g_PrjTreeFlag) {
        PrjTreeApptSaved(oid);
        g_PrjTreeFlag = 0;
    }
    // The occurrence keeps being the one selected at its start as it now stands: its series may have
    // another on the day.
    if (!facts.isNew && g_ApptEditFlags.occurrenceOnly) {
        g_CurItem.date = facts.newStart;
        g_CurItem.original = g_ApptEditFlags.original;
    }
    if (!UpdateMonthCache(oid, facts)) return 1;
    UpdateViewAfterSave();
    return 1;
}
