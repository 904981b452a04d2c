// Reading whole appointments, occurrences, attendees, notes and titles from POOM by OID. Every
// interface is held by a PoomPtr and so released on every way out; every fetch is tested, so an item
// deleted meanwhile gives a failure instead of a crash.
#include "core/appt_readers.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/cur_item.h"
#include "core/custom_icon.h"
#include "core/date_text.h"
#include "core/frame_state.h"
#include "core/month_cache.h"
#include "core/pim_state.h"
#include "core/show_message.h"
#include "core/store_values.h"
#include "core/text_util.h"
#include "platform/memory.h"
#include "platform/system.h"
#include "platform/user.h"

// The date every calendar view shows (the month cache keeps it).
extern DateRec g_SelectedDate;

namespace {

// On this version a series is always read as itself.
constexpr int kOsMajorSeriesOnly = 3;
// How far back an occurrence of a series running past midnight is looked for.
constexpr int kOccurStepBackDays = 31;
constexpr LONG kMeetingStatusMeeting = olMeeting;

// The text of a getter's BSTR, freed in any case; empty when the getter failed.
std::u16string Bstr(HRESULT hr, BSTR text) {
    std::u16string result = TakeBstr(text);
    if (FAILED(hr)) result.clear();
    return result;
}

std::u16string NumberText(LONG value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

void ShowRecurError(const std::u16string& text) {
    ShowMessage(g_Frame.mainWnd, text.c_str(), MB_ICONEXCLAMATION);
}

// The fields after the recurring flag, then the icon and the categories.
void ReadApptFields(IPOutlookApp* app, IAppointment& appt, ApptRecord& record) {
    LONG oid = record.oid;
    if (SUCCEEDED(appt.get_Oid(&oid))) record.oid = oid;
    BSTR text = nullptr;
    HRESULT hr = appt.get_Subject(&text);
    record.subject = Bstr(hr, text);
    DATE start = 0;
    if (SUCCEEDED(appt.get_Start(&start))) PoomDateToDateRec(app, start, record.start);
    appt.get_Duration(&record.duration);
    record.duration = ApptMinutesInRange(record.duration);
    appt.get_ReminderMinutesBeforeStart(&record.reminderMinutes);
    appt.get_BusyStatus(&record.busyStatus);
    record.busyStatus = BusyStatusInRange(record.busyStatus);
    appt.get_Sensitivity(&record.sensitivity);
    record.sensitivity = SensitivityInRange(record.sensitivity);
    VARIANT_BOOL flag = VARIANT_FALSE;
    if (SUCCEEDED(appt.get_AllDayEvent(&flag))) record.allDay = flag;
    std::u16string notes;
    ReadApptLineFields(appt, record, &notes);
    if (!notes.empty()) record.notes = std::move(notes);
    const LONG icon = LookupCustomIcon(record.oid);
    if (icon != -1) record.icon = icon;
    const CatIcon takeIcon = icon == -1 ? CatIcon::Take : CatIcon::Keep;
    if (GetOsMajorVersion() >= kOsMajor5) {
        AttachItemCategories(record.oid, g_CatAssocLists.appts, g_CatList, record, takeIcon);
    } else {
        text = nullptr;
        hr = appt.get_Categories(&text);
        SplitCatList(record, Bstr(hr, text), takeIcon == CatIcon::Take);
    }
}

// A record made fresh for a full read.
void ResetForRead(ApptRecord& record) {
    record = ApptRecord();
    record.light = 0;
}

// Start and duration of a series or an occurrence, as a record for the day tests; false when they
// cannot be read.
bool ReadSpan(IPOutlookApp* app, IAppointment& appt, ApptRecord& probe) {
    DATE start = 0;
    if (FAILED(appt.get_Start(&start)) || !PoomDateToDateRec(app, start, probe.start)) return false;
    VARIANT_BOOL allDay = VARIANT_FALSE;
    if (SUCCEEDED(appt.get_AllDayEvent(&allDay))) probe.allDay = allDay;
    if (FAILED(appt.get_Duration(&probe.duration))) return false;
    probe.duration = ApptMinutesInRange(probe.duration);
    return true;
}

// Offers each changed occurrence of the pattern's series that is not deleted, with the day the
// pattern gave it, to `visit` until it returns true.
template <class Visit>
void ForEachChangedOccurrence(IPOutlookApp* app, IRecurrencePattern* pattern, Visit visit) {
    PoomPtr<IExceptions> exceptions;
    if (FAILED(pattern->get_Exceptions(exceptions.Out())) || !exceptions) return;
    int count = 0;
    exceptions->get_Count(&count);
    for (int i = 1; i <= count; ++i) {
        PoomPtr<IException> exception;
        PoomPtr<IAppointment> occurrence;
        DATE original = 0;
        DateRec day;
        if (FAILED(exceptions->Item(i, exception.Out())) || !exception ||
            FAILED(exception->get_OriginalDate(&original)) || !PoomDateToDateRec(app, original, day) ||
            FAILED(exception->get_AppointmentItem(occurrence.Out())) || !occurrence)
            continue;  // a deleted occurrence has no item
        if (visit(day, occurrence)) return;
    }
}

// An occurrence found on an earlier day still runs on the day asked for.
bool OccurrenceCoversDay(IPOutlookApp* app, IAppointment& occurrence, const DateRec& day) {
    ApptRecord probe;
    return ReadSpan(app, occurrence, probe) && ApptCoversDay(probe, day.wYear, day.wMonth, day.wDay);
}

// The notes of a task or a contact; out is left as it is when they cannot be read.
template <class Item>
void ReadItemBody(LONG oid, REFIID iid, std::u16string& out) {
    if (oid == -1) return;
    const PoomPtr<Item> item = GetPoomItem<Item>(GetPoomApp(), oid, iid);
    if (!item) return;
    BSTR body = nullptr;
    const HRESULT hr = item->get_Body(&body);
    std::u16string text = TakeBstr(body);
    if (SUCCEEDED(hr)) out = std::move(text);
}

}  // namespace

LONG ApptRecurringFlag(IAppointment& appt) {
    VARIANT_BOOL recurring = VARIANT_FALSE;
    return SUCCEEDED(appt.get_IsRecurring(&recurring)) && recurring ? 1 : 0;
}

void ReadApptLineFields(IAppointment& appt, ApptRecord& record, std::u16string* notes, const ApptRecord* like) {
    BSTR text = nullptr;
    HRESULT hr = appt.get_Location(&text);
    if (FAILED(hr)) SysFreeString(std::exchange(text, nullptr));
    TakeBstrInto(text, record.location, like ? &like->location : nullptr);
    VARIANT_BOOL flag = VARIANT_FALSE;
    if (SUCCEEDED(appt.get_ReminderSet(&flag))) record.reminderSet = flag;
    // Whether it is a meeting belongs to the series: an occurrence cannot change it.
    LONG meeting = 0;
    if (like) record.meeting = like->meeting;
    else if (SUCCEEDED(appt.get_MeetingStatus(&meeting))) record.meeting = meeting == kMeetingStatusMeeting ? 1 : 0;
    text = nullptr;
    hr = appt.get_Body(&text);
    // A listing only asks whether there are notes: the text is looked at where it lies, not copied.
    const std::u16string_view body = SUCCEEDED(hr) && text ? std::u16string_view(text, SysStringLen(text))
                                                           : std::u16string_view();
    record.hasNotes = std::any_of(body.begin(), body.end(), [](char16_t c) { return !iswspace(c); }) ? 1 : 0;
    if (notes) *notes = record.hasNotes ? TrimSpaces(body) : std::u16string();
    SysFreeString(text);
}

int LoadApptFromPOOM(LONG oid, ApptRecord& record) {
    IPOutlookApp2* app = GetPoomApp();
    const PoomPtr<IAppointment> appt = GetPoomItem<IAppointment>(app, oid, IID_IAppointment);
    if (!appt) return 0;
    ResetForRead(record);
    record.recurring = ApptRecurringFlag(*appt);
    ReadApptFields(app, *appt, record);
    return 1;
}

int LoadApptOccurFromPOOM(LONG oid, ApptRecord& record, const DateRec& date, const DateRec& original) {
    // Callers pass the start of the very record being filled; the reset below would clear it.
    const DateRec at = date;
    const DateRec originalDay = original;
    IPOutlookApp2* app = GetPoomApp();
    PoomPtr<IAppointment> appt = GetPoomItem<IAppointment>(app, oid, IID_IAppointment);
    if (!appt) return 0;
    ResetForRead(record);
    record.recurring = ApptRecurringFlag(*appt);
    if (record.recurring && GetOsMajorVersion() != kOsMajorSeriesOnly) {
        appt.Reset();
        appt = ReadRecurPattern(oid, at, originalDay);
        if (!appt) return 0;
    }
    ReadApptFields(app, *appt, record);
    return 1;
}

std::vector<ApptRecord> LoadChangedOccurrences(LONG oid) {
    std::vector<ApptRecord> changed;
    IPOutlookApp2* app = GetPoomApp();
    const PoomPtr<IAppointment> series = GetPoomItem<IAppointment>(app, oid, IID_IAppointment);
    PoomPtr<IRecurrencePattern> pattern;
    if (!series || !ApptRecurringFlag(*series) || FAILED(series->GetRecurrencePattern(pattern.Out())) || !pattern)
        return changed;
    ForEachChangedOccurrence(app, pattern.Get(), [&](const DateRec&, PoomPtr<IAppointment>& occurrence) {
        ApptRecord record;
        ResetForRead(record);
        record.recurring = 1;
        ReadApptFields(app, *occurrence, record);
        changed.push_back(std::move(record));
        return false;
    });
    return changed;
}

int LoadApptByOid(LONG oid, ApptRecord& record, const DateRec& date, const DateRec& original) {
    if (oid == -1) return 0;
    return LoadApptOccurFromPOOM(oid, record, date, original);
}

PoomPtr<IAppointment> OccurrenceCoveringDay(IPOutlookApp* app, IRecurrencePattern* pattern, const DateRec& date) {
    const DateRec day(date.wYear, date.wMonth, date.wDay);
    PoomPtr<IAppointment> occurrence;
    if (SUCCEEDED(pattern->GetOccurrence(DayToPoom(app, day), occurrence.Out())) && occurrence) return occurrence;
    occurrence.Reset();
    // The day may be a later day of an occurrence that started before it: the series' own length
    // does not tell, since one occurrence may have been moved past midnight. The nearest earlier
    // occurrence is the one; when it ends before the day, the day has none.
    DateRec earlier = day;
    for (int step = 0; step < kOccurStepBackDays; ++step) {
        DateSubDays(earlier, 1);
        if (SUCCEEDED(pattern->GetOccurrence(DayToPoom(app, earlier), occurrence.Out())) && occurrence) {
            if (!OccurrenceCoversDay(app, *occurrence, day)) occurrence.Reset();
            return occurrence;
        }
        occurrence.Reset();
    }
    return occurrence;
}

PoomPtr<IAppointment> OccurrenceOfSeriesAt(IPOutlookApp* app, IRecurrencePattern* pattern, LONG oid,
                                           const DateRec& date, const DateRec& original) {
    // One changed is found by the day it was given on; one left as the pattern gave it is the first
    // at its own start, below.
    if (original.wYear != 0) {
        PoomPtr<IAppointment> changed;
        ForEachChangedOccurrence(app, pattern, [&](const DateRec& day, PoomPtr<IAppointment>& occurrence) {
            if (!DateSameDay(day, original)) return false;
            changed = std::move(occurrence);
            return true;
        });
        if (changed) return changed;
    }
    PoomPtr<IAppointment> found = OccurrenceCoveringDay(app, pattern, date);
    const bool timeOfDay = date.wHour != 0 || date.wMinute != 0 || date.wSecond != 0;
    if (!timeOfDay) return found;
    // The day's first is the one asked for unless another occurrence was moved onto the day.
    DATE start = 0;
    DateRec foundStart;
    if (found && SUCCEEDED(found->get_Start(&start)) && PoomDateToDateRec(app, start, foundStart) &&
        DateEqual(foundStart, date))
        return found;
    PoomPtr<IAppointment> exact = OccurrenceStartingAt(app, oid, date);
    return exact ? std::move(exact) : std::move(found);
}

PoomPtr<IAppointment> ReadRecurPattern(LONG oid, const DateRec& date, const DateRec& original) {
    IPOutlookApp2* app = GetPoomApp();
    if (!app) return PoomPtr<IAppointment>();
    const PoomPtr<IAppointment> series = GetPoomItem<IAppointment>(app, oid, IID_IAppointment);
    if (!series) {
        ShowRecurError(u"Error: Recur Main Error(" + NumberText(oid) + u")");
        g_CurItem.oid = kNoOid;
        return PoomPtr<IAppointment>();
    }
    PoomPtr<IRecurrencePattern> pattern;
    if (FAILED(series->GetRecurrencePattern(pattern.Out())) || !pattern) {
        ShowRecurError(u"Error: Get Recur Pattern");
        return PoomPtr<IAppointment>();
    }
    return OccurrenceOfSeriesAt(app, pattern.Get(), oid, date, original);
}

DateRec OccurrenceOriginalDay(LONG oid, const DateRec& start, int place) {
    IPOutlookApp2* app = GetPoomApp();
    const PoomPtr<IAppointment> series = GetPoomItem<IAppointment>(app, oid, IID_IAppointment);
    PoomPtr<IRecurrencePattern> pattern;
    if (place < 0 || !series || !ApptRecurringFlag(*series) || FAILED(series->GetRecurrencePattern(pattern.Out())) ||
        !pattern)
        return DateRec();
    // The changed ones moved onto the minute, in the order of the pattern's list, which the store
    // keeps for them; the one the pattern left at its own time there comes ahead of them.
    std::vector<DateRec> originals;
    ForEachChangedOccurrence(app, pattern.Get(), [&](const DateRec& day, PoomPtr<IAppointment>& occurrence) {
        DATE at = 0;
        DateRec occurrenceStart;
        if (SUCCEEDED(occurrence->get_Start(&at)) && PoomDateToDateRec(app, at, occurrenceStart) &&
            DateEqual(occurrenceStart, start))
            originals.push_back(day);
        return false;
    });
    if (originals.empty()) return DateRec();
    if (OccurrenceStartingAt(app, oid, start, static_cast<int>(originals.size())))
        originals.insert(originals.begin(), DateRec(start.wYear, start.wMonth, start.wDay));
    return static_cast<std::size_t>(place) < originals.size() ? originals[static_cast<std::size_t>(place)] : DateRec();
}

DateRec OriginalDayAt(LONG oid, const DateRec& start, const DateRec& original) {
    if (original.wYear != 0) return original;
    if (start.wHour == 0 && start.wMinute == 0 && start.wSecond == 0) return DateRec();
    const DateRec changed = OccurrenceOriginalDay(oid, start, 0);
    return changed.wYear != 0 ? changed : DateRec(start.wYear, start.wMonth, start.wDay);
}

LONG IsCurApptMeeting() {
    const CurItem& selection = g_CurItem;
    if (selection.kind != kItemAppt || selection.oid == kNoOid) return 0;
    ApptRecord record;
    if (!LoadApptByOid(selection.oid, record, SelectedOccurrenceDate(), SelectedOccurrenceOriginal())) return 0;
    return record.meeting;
}

int GetApptAttendees(LONG oid, StrArray& names) {
    const PoomPtr<IAppointment> appt = GetPoomItem<IAppointment>(GetPoomApp(), oid, IID_IAppointment);
    if (!appt) return 0;
    PoomPtr<IRecipients> recipients;
    if (FAILED(appt->get_Recipients(recipients.Out())) || !recipients) return 1;
    int count = 0;
    if (FAILED(recipients->get_Count(&count))) return 1;
    for (int i = 1; i <= count; ++i) {
        PoomPtr<IRecipient> recipient;
        if (FAILED(recipients->Item(i, recipient.Out())) || !recipient) break;
        BSTR name = nullptr;
        const HRESULT hr = recipient->get_Name(&name);
        if (SUCCEEDED(hr)) names.Append(TakeBstr(name));
        else TakeBstr(name);
    }
    return 1;
}

void GetTskTextProp(LONG oid, std::u16string& out) { ReadItemBody<ITask>(oid, IID_ITask, out); }

void GetCtsTextProp(LONG oid, std::u16string& out) { ReadItemBody<IContact>(oid, IID_IContact, out); }

int GetItemPropsText(IDispatch* contact, std::u16string& text, LONG& field) {
    const PoomPtr<IItem> item = QueryPoom<IItem>(contact, IID_IItem);
    if (!item) return 0;
    CEPROPID propId = 0;
    GetCtsSmartPropField(item.Get(), field, propId);
    if (field == -1) return 0;
    const HANDLE heap = GetProcessHeap();
    CEPROPVAL* values = nullptr;
    ULONG bytes = 0;
    if (SUCCEEDED(item->GetProps(&propId, CEDB_ALLOWREALLOC, 1, &values, &bytes, heap)) && values) {
        std::u16string value;
        FormatPropVal(value, propId, values);
        // The callers' buffer holds this many characters with the terminator.
        text = value.substr(0, kPropsTextChars - 1);
    }
    if (values) HeapFree(heap, 0, values);
    return 0;
}

void GetItemTitleByOid(LONG oid, LONG kind, std::u16string& out) {
    switch (kind) {
    case kItemAppt: {
        ApptRecord record;
        if (oid != -1 && LoadApptOccurFromPOOM(oid, record, g_SelectedDate)) out = record.subject;
        else out.clear();
        break;
    }
    case kItemTask: {
        const PoomPtr<ITask> task = GetPoomItem<ITask>(GetPoomApp(), oid, IID_ITask);
        BSTR subject = nullptr;
        if (!task || FAILED(task->get_Subject(&subject))) {
            TakeBstr(subject);
            break;
        }
        WCHAR letter = 0;
        LONG number = 0;
        ParseLetterNumberPrefix(out, TakeBstr(subject), letter, number);
        break;
    }
    case kItemContact: {
        const PoomPtr<IContact> contact = GetPoomItem<IContact>(GetPoomApp(), oid, IID_IContact);
        BSTR fileAs = nullptr;
        if (contact && SUCCEEDED(contact->get_FileAs(&fileAs))) out = TakeBstr(fileAs);
        else TakeBstr(fileAs);
        break;
    }
    default: break;
    }
}
