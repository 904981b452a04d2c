// Properties, saving, deleting and copying of appointments, tasks and contacts.
#include "pim/item_core.h"

#include <algorithm>
#include <limits>

#include "pim/bstr_util.h"
#include "pim/fail_points.h"
#include "pim/item_fields.h"
#include "pim/ole_date.h"
#include "pim/prop_buffer.h"
#include "pim/recurrence.h"
#include "pim/store_exceptions.h"
#include "platform/files.h"

namespace platform::pim {
namespace {

// The fields a changed occurrence keeps of its own; every other one is its series'.
bool IsOccurrenceField(CEPROPID id) {
    // PutText consults this list: on an occurrence, a field outside it returns E_FAIL rather than
    // reaching the series' data.
    return id == PIMPR_SUBJECT || id == PIMPR_LOCATION || id == PIMPR_BODY_TEXT || id == PIMPR_START ||
           id == PIMPR_END || id == PIMPR_DURATION || id == PIMPR_SENSITIVITY || id == PIMPR_BUSY_STATUS ||
           id == PIMPR_ALL_DAY_EVENT || id == PIMPR_REMINDER_SET || id == PIMPR_REMINDER_MINUTES_BEFORE_START;
}

// An occurrence's own number field; null for its text, date and length fields.
std::optional<LONG>* OwnNumber(ExceptionData& e, CEPROPID id) {
    // Gives the slot for the occurrence's own value. An empty optional means the occurrence takes
    // its series' value, which is how GetLong reads it. A null pointer makes PutLong refuse the
    // field with E_FAIL.
    switch (id) {
    case PIMPR_SENSITIVITY: return &e.sensitivity;
    case PIMPR_BUSY_STATUS: return &e.busyStatus;
    case PIMPR_REMINDER_MINUTES_BEFORE_START: return &e.reminderMinutes;
    default: return nullptr;
    }
}

// The same for the two flags: GetBool keeps the series' value unless the slot holds one, and
// PutBool refuses a field with no slot.
std::optional<bool>* OwnFlag(ExceptionData& e, CEPROPID id) {
    switch (id) {
    case PIMPR_ALL_DAY_EVENT: return &e.allDay;
    case PIMPR_REMINDER_SET: return &e.reminderSet;
    default: return nullptr;
    }
}

// A file-as name from the names when none was given: "Last, First", else the company.
std::u16string DefaultFileAs(const ItemData& contact) {
    // For first "Ann" and last "Lee" this gives "Lee, Ann". With only one of them it is that name
    // alone, without the comma. With neither it is the company name, empty when there is none.
    const std::u16string first = contact.Text(PIMPR_FIRST_NAME);
    const std::u16string last = contact.Text(PIMPR_LAST_NAME);
    if (!last.empty() && !first.empty()) return last + u", " + first;
    if (!last.empty() || !first.empty()) return last + first;
    return contact.Text(PIMPR_COMPANY_NAME);
}

// Adds whole days, so the time of day stays: a due date of 45000.25 shifted by 7 becomes 45007.25.
// The no-date mark is left as it is, so a task without a start date does not gain one.
void ShiftDate(ItemData& item, CEPROPID id, std::int64_t days) {
    const DATE d = item.Date(id);
    if (!IsNoDate(d)) item.SetDate(id, d + static_cast<double>(days));
}

struct FieldRange {
    CEPROPID id;
    NumberRange range;
};
// 2147483647, the largest signed 32-bit value; GetLong and PutLong hand minutes over as LONG.
constexpr std::int64_t kMaxMinutes = 0x7FFFFFFF;  // kept in 32 bits
// FieldOutOfRange checks items from outside the object model against this table, and
// StoredValueFits checks against it too. A number field missing here is limited only by its
// property type.
constexpr FieldRange kNumberRanges[] = {
    {PIMPR_DURATION, {0, kMaxMinutes}},
    {PIMPR_REMINDER_MINUTES_BEFORE_START, {0, kMaxMinutes}},
    {PIMPR_ALL_DAY_EVENT, {0, 1}},
    {PIMPR_BUSY_STATUS, {olFree, olOutOfOffice}},
    {PIMPR_SENSITIVITY, {olNormal, olConfidential}},
    {PIMPR_IMPORTANCE, {olImportanceLow, olImportanceHigh}},
    {PIMPR_COMPLETE, {0, 1}},
};
// PIMPR_END is not among them: PutDate turns an end into a duration, and GetDate computes it from
// start and duration.
constexpr CEPROPID kDateFields[] = {PIMPR_START,     PIMPR_START_DATE, PIMPR_DUE_DATE,     PIMPR_DATE_COMPLETED,
                                    PIMPR_BIRTHDAY, PIMPR_ANNIVERSARY, PIMPR_REMINDER_TIME};
constexpr double kFirstDate = -109205.0;  // 1 January 1601, where file times begin

// Only rules of one field against another. The ranges of single fields belong to FieldOutOfRange,
// which SaveItem does not call.
HRESULT ValidateForSave(const ItemData& d) {
    switch (d.kind) {
    case ItemKind::Appointment: {
        if (d.Int(PIMPR_DURATION, 0) < 0) return E_INVALIDARG;
        if (d.Int(PIMPR_REMINDER_SET, 0) == 0) return S_OK;
        // Checked only while the reminder is set: a negative count left on an item with no
        // reminder is saved.
        const std::int64_t minutes = d.Int(PIMPR_REMINDER_MINUTES_BEFORE_START, 0);
        if (minutes < 0) return E_POOM_INVALID_REMINDER;
        // In a series the reminder must be shorter than the shortest gap between occurrences: if
        // that gap is 1440 minutes, 1439 passes and 1440 is refused. When ShortestGapMinutes gives
        // none, there is no such limit.
        if (d.recurrence.Set()) {
            const auto gap = ShortestGapMinutes(d.recurrence);
            if (gap && minutes >= *gap) return E_POOM_INVALID_REMINDER;
        }
        return S_OK;
    }
    case ItemKind::Task: {
        const DATE start = d.Date(PIMPR_START_DATE);
        const DATE due = d.Date(PIMPR_DUE_DATE);
        // Days are compared, not times, so a start later on the same day as the due date passes. A
        // start with no due date is refused; a due date alone is fine.
        if (!IsNoDate(start) && (IsNoDate(due) || OleDay(start) > OleDay(due))) return E_POOM_INVALID_DATES;
        // A set reminder needs its time; nothing here checks that time against the task's dates.
        if (d.Int(PIMPR_REMINDER_SET, 0) != 0 && IsNoDate(d.Date(PIMPR_REMINDER_TIME))) return E_POOM_INVALID_REMINDER;
        return S_OK;
    }
    case ItemKind::Contact: return S_OK;
    }
    return S_OK;
}

// What the store derives on every save.
void DeriveForSave(ItemData& d) {
    // Only an empty file-as is filled; one already given is kept as it is.
    if (d.kind == ItemKind::Contact && d.Text(PIMPR_FILEAS).empty()) d.SetText(PIMPR_FILEAS, DefaultFileAs(d));
    if (d.kind == ItemKind::Task) {
        // An open task never keeps a completion date. A completed one without a date gets today at
        // midnight, since OleFromDay(OleDay(OleNow())) drops the time; a date already given is
        // kept.
        if (d.Int(PIMPR_COMPLETE, 0) == 0) d.SetDate(PIMPR_DATE_COMPLETED, kNoDate);
        else if (IsNoDate(d.Date(PIMPR_DATE_COMPLETED))) d.SetDate(PIMPR_DATE_COMPLETED, OleFromDay(OleDay(OleNow())));
    }
}

}  // namespace

// A linear walk over kNumberRanges; none for any field not in it.
std::optional<NumberRange> NumberRangeOf(CEPROPID id) {
    for (const FieldRange& f : kNumberRanges)
        if (f.id == id) return f.range;
    return std::nullopt;
}

// The no-date mark itself passes, as does anything from kFirstDate up to just below it. A date
// past the mark fails, and so does a NaN, since every comparison with it is false.
bool DateInRange(DATE date) { return date == kNoDate || (date >= kFirstDate && date < kNoDate); }

// Returns the first offender, numbers in table order before dates, so an item with two bad fields
// names only one. Absent fields are skipped. For example, a stored busy status above olOutOfOffice
// returns PIMPR_BUSY_STATUS.
std::optional<CEPROPID> FieldOutOfRange(const ItemData& item) {
    for (const FieldRange& f : kNumberRanges) {
        if (!item.Has(f.id)) continue;
        const std::int64_t value = item.Int(f.id, 0);
        if (value < f.range.low || value > f.range.high) return f.id;
    }
    for (const CEPROPID id : kDateFields)
        if (item.Has(id) && !DateInRange(item.Date(id))) return id;
    // An appointment always has a start: the mark for no date (4501-01-01) would be one no view shows.
    if (item.kind == ItemKind::Appointment && item.Has(PIMPR_START) && IsNoDate(item.Date(PIMPR_START)))
        return PIMPR_START;
    return std::nullopt;
}

// A property in any kind's field list is held to its declared type; an integer stands in for a
// real where the type is a double or a date.
bool StoredValueFits(CEPROPID id, const PropValue& value) {
    if (!FindFieldById(id, ItemKind::Appointment) && !FindFieldById(id, ItemKind::Task) &&
        !FindFieldById(id, ItemKind::Contact))
        return true;
    const auto* number = std::get_if<std::int64_t>(&value);
    const auto* real = std::get_if<double>(&value);
    switch (PropType(id)) {
    case CEVT_LPWSTR: return std::holds_alternative<std::u16string>(value);
    case CEVT_BLOB:
    case CEVT_STREAM: return std::holds_alternative<std::vector<BYTE>>(value);
    case CEVT_R8: return number || real;
    // An integer date is turned into a double before the range check, so 0 passes and a value past
    // the no-date mark fails.
    case CEVT_FILETIME: return (number || real) && DateInRange(number ? static_cast<double>(*number) : *real);
    // Booleans must be the integers 0 or 1; a real 1.0 is refused.
    case CEVT_BOOL: return number && (*number == 0 || *number == 1);
    case CEVT_I2:
    case CEVT_UI2:
    case CEVT_I4:
    case CEVT_UI4: {
        if (!number) return false;
        const WORD type = PropType(id);
        // The field's own range comes first, otherwise the type's limits. A CEVT_UI2 field not in
        // kNumberRanges accepts 65535 and refuses 70000 or -1. PIMPR_BUSY_STATUS is held to its
        // codes whatever its width.
        const NumberRange range = NumberRangeOf(id).value_or(
            type == CEVT_I2    ? NumberRange{std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()}
            : type == CEVT_UI2 ? NumberRange{0, std::numeric_limits<std::uint16_t>::max()}
            : type == CEVT_I4  ? NumberRange{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}
                               : NumberRange{0, std::numeric_limits<std::uint32_t>::max()});
        return *number >= range.low && *number <= range.high;
    }
    // Any other property type passes with any value.
    default: return true;
    }
}

// Returns early for anything but two contacts. The name is replaced only when the change left it
// as stored and the stored one was derived. Stored Lee, Ann with file-as "Lee, Ann" and a new last
// name Kim gives "Kim, Ann"; a stored file-as "Boss" stays.
void FileAsFollowsNames(const ItemData& stored, ItemData& d) {
    if (d.kind != ItemKind::Contact || stored.kind != ItemKind::Contact) return;
    const std::u16string was = stored.Text(PIMPR_FILEAS);
    if (d.Text(PIMPR_FILEAS) == was && was == DefaultFileAs(stored)) d.SetText(PIMPR_FILEAS, DefaultFileAs(d));
}

// Derives only after both checks pass, so a refused item is returned unchanged.
HRESULT PrepareForSave(ItemData& d) {
    if (FieldOutOfRange(d)) return E_INVALIDARG;
    if (const HRESULT invalid = ValidateForSave(d); FAILED(invalid)) return invalid;
    DeriveForSave(d);
    return S_OK;
}

// An occurrence answers with its own subject, location or body when it has one; any other field,
// or an unset one, comes from the series. With(id) first reads a value the state left in the
// store.
HRESULT ItemCore::GetText(CEPROPID id, BSTR* out) const {
    if (s_->occurrence) {
        const ExceptionData& e = *s_->occurrence;
        if (id == PIMPR_SUBJECT && e.subject) return ReturnText(*e.subject, out);
        if (id == PIMPR_LOCATION && e.location) return ReturnText(*e.location, out);
        if (id == PIMPR_BODY_TEXT && e.body) return ReturnText(*e.body, out);
    }
    return ReturnText(s_->With(id).TextView(id), out);
}

HRESULT ItemCore::PutText(CEPROPID id, LPCWSTR text) {
    // A deleted item refuses every put with E_FAIL.
    if (s_->deleted) return E_FAIL;
    if (s_->occurrence) {
        // What an occurrence cannot keep of its own would change its whole series.
        if (!IsOccurrenceField(id)) return E_FAIL;
        ExceptionData& e = *s_->occurrence;
        (id == PIMPR_SUBJECT ? e.subject : id == PIMPR_LOCATION ? e.location : e.body) = TextOf(text);
        return S_OK;
    }
    s_->Edit().SetText(id, TextOf(text));
    return S_OK;
}

HRESULT ItemCore::GetDate(CEPROPID id, DATE* out) const {
    if (!out) return E_POINTER;
    // An occurrence's end is its own start plus its own duration: a start of 09:00 with a duration
    // of 90 gives 10:30.
    if (s_->occurrence && (id == PIMPR_START || id == PIMPR_END)) {
        const ExceptionData& e = *s_->occurrence;
        *out = id == PIMPR_START ? e.start : OleFromMinutes(OleMinutes(e.start) + e.duration);
        return S_OK;
    }
    // A series' end is not stored; FieldValue computes it over the known data, as it does in
    // GetProps.
    if (id == PIMPR_END) {
        *out = std::get<double>(FieldValue(s_->Known(), PIMPR_END));
        return S_OK;
    }
    *out = s_->With(id).Date(id, kNoDate);
    return S_OK;
}

HRESULT ItemCore::PutDate(CEPROPID id, DATE date) {
    if (s_->deleted) return E_FAIL;
    // The negated form also refuses a NaN, which fails both comparisons.
    if (!(date > -657434.0 && date <= kNoDate + 1)) return E_INVALIDARG;
    // An end is kept as a duration from the current start: a start of 09:00 and an end of 10:30
    // store 90 minutes, and an end before the start is refused. On an occurrence, PutLong sets its
    // own duration.
    if (id == PIMPR_END) {
        DATE start = 0;
        GetDate(PIMPR_START, &start);
        const std::int64_t minutes = OleMinutes(date) - OleMinutes(start);
        if (minutes < 0) return E_INVALIDARG;
        return PutLong(PIMPR_DURATION, static_cast<LONG>(minutes));
    }
    if (s_->occurrence) {
        // Only the start can move on an occurrence; its length changes through PIMPR_END or
        // PIMPR_DURATION.
        if (id != PIMPR_START) return E_FAIL;
        // Moved by the user, it keeps its own time when the series moves.
        if (OleMinutes(date) != OleMinutes(s_->occurrence->start)) s_->occurrence->clockMoved = false;
        s_->occurrence->start = date;
        return S_OK;
    }
    s_->Edit().SetDate(id, date);
    return S_OK;
}

// An occurrence always answers with its own duration, and with its own numbers only when they are
// set. A stored 5000000000 reads as 2147483647, and -5000000000 as the LONG minimum.
HRESULT ItemCore::GetLong(CEPROPID id, LONG* out) const {
    if (!out) return E_POINTER;
    if (s_->occurrence && id == PIMPR_DURATION) {
        *out = s_->occurrence->duration;
        return S_OK;
    }
    if (s_->occurrence)
        if (const std::optional<LONG>* own = OwnNumber(*s_->occurrence, id); own && *own) {
            *out = **own;
            return S_OK;
        }
    // Another program may have stored more than 32 bits: the nearest value, never a wrapped one.
    *out = static_cast<LONG>(std::clamp<std::int64_t>(s_->With(id).Int(id, 0), std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
    return S_OK;
}

// The negative-duration check comes before the occurrence branch, so it holds for both. No other
// range is checked here; an occurrence refuses a field without its own slot.
HRESULT ItemCore::PutLong(CEPROPID id, LONG value) {
    if (s_->deleted) return E_FAIL;
    if (id == PIMPR_DURATION && value < 0) return E_INVALIDARG;
    if (s_->occurrence) {
        if (id == PIMPR_DURATION) s_->occurrence->duration = value;
        else if (std::optional<LONG>* own = OwnNumber(*s_->occurrence, id)) *own = value;
        else return E_FAIL;
        return S_OK;
    }
    s_->Edit().SetInt(id, value);
    return S_OK;
}

HRESULT ItemCore::GetBool(CEPROPID id, VARIANT_BOOL* out) const {
    if (!out) return E_POINTER;
    // Any nonzero stored number reads as true. An occurrence's own flag, when set, replaces the
    // series' value.
    bool value = s_->With(id).Int(id, 0) != 0;
    if (s_->occurrence)
        if (const std::optional<bool>* own = OwnFlag(*s_->occurrence, id); own && *own) value = **own;
    *out = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT ItemCore::PutBool(CEPROPID id, VARIANT_BOOL value) {
    if (s_->deleted) return E_FAIL;
    if (s_->occurrence) {
        std::optional<bool>* own = OwnFlag(*s_->occurrence, id);
        if (!own) return E_FAIL;
        *own = value != 0;
        return S_OK;
    }
    // VARIANT_TRUE, which is -1, is stored as 1, keeping the flags within the 0 to 1 range
    // kNumberRanges gives all-day and complete.
    s_->Edit().SetInt(id, value != 0 ? 1 : 0);
    return S_OK;
}

// Categories come from the list kept apart from the other properties, not from props.
HRESULT ItemCore::GetCategories(BSTR* out) const { return ReturnText(JoinCategories(s_->Known().categories), out); }

HRESULT ItemCore::PutCategories(LPCWSTR text) {
    if (s_->deleted || s_->occurrence) return E_FAIL;  // an occurrence has its series' categories
    s_->Edit().categories = SplitCategories(TextOf(text));
    return S_OK;
}

// Still writes the OID, 0 for an item never saved, while returning E_FAIL for it; this LONG form
// casts the CEOID.
HRESULT ItemCore::GetOid(LONG* out) const {
    if (!out) return E_POINTER;
    *out = static_cast<LONG>(s_->Known().oid);
    return s_->Known().oid != 0 ? S_OK : E_FAIL;
}

HRESULT ItemCore::GetOid(CEOID* out) const {
    if (!out) return E_POINTER;
    *out = s_->Known().oid;
    return s_->Known().oid != 0 ? S_OK : E_FAIL;
}

// The caller gets its own reference. With no application, *app is null and the result is E_FAIL.
HRESULT ItemCore::GetApplication(IPOutlookApp** app) const {
    if (!app) return E_POINTER;
    *app = s_->app.Get();
    if (*app) (*app)->AddRef();
    return *app ? S_OK : E_FAIL;
}

// An occurrence counts as recurring whether or not the state's data holds a pattern.
HRESULT ItemCore::GetIsRecurring(VARIANT_BOOL* out) const {
    if (!out) return E_POINTER;
    *out = s_->occurrence || s_->Known().recurrence.Set() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// Exceptions go with the pattern, since each names a day of it. Nothing is stored until SaveItem.
HRESULT ItemCore::ClearPattern() {
    if (s_->deleted || s_->occurrence) return E_FAIL;
    ItemData& d = s_->Edit();
    d.recurrence = RecurrenceData{};
    d.exceptions.clear();
    return S_OK;
}

// *out is cleared first, so every failure leaves it null. The pattern object shares this state,
// which keeps the item out of its list's pool while the pattern is held.
HRESULT ItemCore::GetPattern(IRecurrencePattern** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (const HRESULT injected = InjectedFailure("GetRecurrencePattern"); FAILED(injected)) return injected;
    if (s_->Data().kind == ItemKind::Contact) return E_FAIL;
    *out = NewRecurrencePattern(s_);
    return S_OK;
}

// The object becomes the completed task without a pattern. A copy moved to the next due day
// carries the pattern and exceptions on as a new item.
HRESULT ItemCore::SaveCompletedRecurringTask() {
    ItemData done = s_->Data();
    ItemData next = s_->Data();
    const DATE due = done.Date(PIMPR_DUE_DATE);
    const DATE start = done.Date(PIMPR_START_DATE);
    // The day counted from is the due day, else the start day, else today.
    const std::int64_t anchor = !IsNoDate(due) ? OleDay(due) : !IsNoDate(start) ? OleDay(start) : OleDay(OleNow());
    // The next one due is the pattern's next day the series still holds: a deleted one is never due.
    std::optional<std::int64_t> nextDay = NextPatternDay(done.recurrence, anchor);
    // Skips deleted occurrences: a weekly task due on day D whose D+7 was deleted moves on to
    // D+14, a shift of 14 days.
    while (nextDay && std::any_of(done.exceptions.begin(), done.exceptions.end(), [&](const ExceptionData& e) {
               return e.deleted && e.originalDay == *nextDay;
           }))
        nextDay = NextPatternDay(done.recurrence, *nextDay);
    done.recurrence = RecurrenceData{};
    done.exceptions.clear();
    if (IsNoDate(done.Date(PIMPR_DATE_COMPLETED))) done.SetDate(PIMPR_DATE_COMPLETED, OleFromDay(OleDay(OleNow())));
    Store& store = *s_->store;
    // With no next day the series has ended, and only the completed task is stored.
    if (!nextDay) {
        const HRESULT hr = store.Save(done);
        if (SUCCEEDED(hr)) s_->SetData(std::move(done));
        return hr;
    }
    const std::int64_t shift = *nextDay - anchor;
    // Cleared so the store saves next as a new item; next also keeps the pattern and exceptions
    // that done drops.
    next.oid = 0;
    next.SetInt(PIMPR_COMPLETE, 0);
    next.SetDate(PIMPR_DATE_COMPLETED, kNoDate);
    ShiftDate(next, PIMPR_DUE_DATE, shift);
    ShiftDate(next, PIMPR_START_DATE, shift);
    ShiftDate(next, PIMPR_REMINDER_TIME, shift);
    HRESULT hr = S_OK;
    // The completed task is saved first, then its next occurrence is created, as one change.
    const bool ok = store.InTransaction([&] {
        next.oid = 0;
        hr = store.Save(done);
        if (SUCCEEDED(hr)) hr = store.Save(next);
        return SUCCEEDED(hr);
    });
    // A transaction that failed while both saves succeeded still reports E_FAIL. On failure the
    // object keeps its unsaved data.
    if (!ok) return FAILED(hr) ? hr : E_FAIL;
    s_->SetData(std::move(done));
    return S_OK;
}

// Loads the series fresh, so unsaved edits to the series in this state are not saved with it. An
// exception for the same original day is replaced rather than added twice. On success the state
// holds the series as stored.
HRESULT ItemCore::SaveOccurrence(const ExceptionData& e) {
    // Kept with its series as the store holds it: nothing of the series itself changes with it.
    std::optional<ItemData> series = s_->store->Load(s_->Data().oid);
    if (!series || !series->recurrence.Set()) return E_FAIL;
    std::erase_if(series->exceptions, [&](const ExceptionData& x) { return x.originalDay == e.originalDay; });
    series->exceptions.push_back(e);
    const HRESULT hr = s_->store->Save(*series);
    if (SUCCEEDED(hr)) s_->SetData(std::move(*series));
    return hr;
}

// The order holds: an injected failure first, then a deleted item, then an occurrence, which skips
// the series rules.
HRESULT ItemCore::SaveItem(const char* member) {
    if (const HRESULT injected = InjectedFailure(member); FAILED(injected)) return injected;
    if (s_->deleted) return E_FAIL;
    if (s_->occurrence) return SaveOccurrence(*s_->occurrence);
    ItemData& d = s_->Edit();
    if (const HRESULT invalid = ValidateForSave(d); FAILED(invalid)) return invalid;
    // Only the save that moves a stored open task to complete makes the next one; saving a task
    // already stored as complete goes the ordinary way.
    if (d.kind == ItemKind::Task && d.oid != 0 && d.recurrence.Set() && d.Int(PIMPR_COMPLETE, 0) != 0) {
        const auto stored = s_->store->Load(d.oid);
        if (stored && stored->Int(PIMPR_COMPLETE, 0) == 0) return SaveCompletedRecurringTask();
    }
    if (d.kind == ItemKind::Contact && d.oid != 0)
        if (const auto stored = s_->store->Load(d.oid)) FileAsFollowsNames(*stored, d);
    // The ranges are not checked here: an item another program stored out of range stays editable.
    DeriveForSave(d);
    // CarrySeriesChange gets the stored appointment only when there are exceptions and the item
    // was saved before.
    if (d.kind == ItemKind::Appointment && d.oid != 0 && !d.exceptions.empty()) {
        if (const auto stored = s_->store->Load(d.oid)) CarrySeriesChange(*stored, d);
    }
    return s_->store->Save(d);
}

// An item never saved (OID 0) cannot be deleted. Deleting an occurrence stores it as a deleted
// exception of its series, and the series stays.
HRESULT ItemCore::DeleteItem(const char* member) {
    if (const HRESULT injected = InjectedFailure(member); FAILED(injected)) return injected;
    if (s_->deleted || s_->Known().oid == 0) return E_FAIL;
    if (s_->occurrence) {
        ExceptionData e = *s_->occurrence;
        e.deleted = true;
        const HRESULT hr = SaveOccurrence(e);
        if (SUCCEEDED(hr)) s_->deleted = true;
        return hr;
    }
    const HRESULT hr = s_->store->Delete(s_->Known().oid);
    // After this, every put, save and copy refuses with E_FAIL.
    if (SUCCEEDED(hr)) s_->deleted = true;
    return hr;
}

// The copy shares the store and application and starts with OID 0 so that Save adds it. It skips
// ValidateForSave and DeriveForSave. On a failed save, *copy stays null and no object is made.
HRESULT ItemCore::CopyItem(IDispatch** copy) {
    if (!copy) return E_POINTER;
    *copy = nullptr;
    if (s_->deleted) return E_FAIL;
    auto state = std::make_shared<ItemState>();
    state->store = s_->store;
    state->app = s_->app;
    state->SetData(s_->Data());
    state->Edit().oid = 0;
    if (const HRESULT hr = state->store->Save(state->Edit()); FAILED(hr)) return hr;
    *copy = NewItemObject(std::move(state));
    return S_OK;
}

// Refused once the pool is closed or holds four objects; LastReleased then deletes the object.
bool ItemPool::Keep(KeptItem* item) {
    const Held held(lock_);
    if (closed_ || kept_.size() >= kKept) return false;
    kept_.push_back(item);
    return true;
}

// The most recently kept object comes back first.
KeptItem* ItemPool::Take() {
    const Held held(lock_);
    if (kept_.empty()) return nullptr;
    KeptItem* const item = kept_.back();
    kept_.pop_back();
    return item;
}

// Objects are ended after the lock is let go, keeping the spin short while End deletes them.
// closed_ is set under the lock, so later Keep calls refuse.
void ItemPool::Close() {
    std::vector<KeptItem*> ending;
    {
        const Held held(lock_);
        closed_ = true;
        ending.swap(kept_);
    }
    for (KeptItem* item : ending) item->End();
}

// Each id is loaded before d is taken, so every value asked for is in the known data.
HRESULT ItemCore::GetProps(const CEPROPID* ids, ULONG flags, WORD count, CEPROPVAL** values, ULONG* bytes,
                           HANDLE heap) {
    if (const HRESULT injected = InjectedFailure("IItem::GetProps"); FAILED(injected)) return injected;
    if (!ids || !values || !bytes) return E_POINTER;
    // A value the read left in the store is read only when it is asked for.
    for (WORD i = 0; i < count; ++i) s_->With(ids[i]);
    const ItemData& d = s_->Known();
    std::vector<PropOut> out;
    for (WORD i = 0; i < count; ++i) {
        PropOut p{ids[i], std::nullopt};
        // The OID, categories and recurring flag always have a value, and so does an appointment's
        // end, computed from start and duration. Any other absent id goes out without one.
        const bool computed = ids[i] == PIMPR_OID || ids[i] == PIMPR_CATEGORIES || ids[i] == PIMPR_IS_RECURRING ||
                              (ids[i] == PIMPR_END && d.kind == ItemKind::Appointment);
        if (computed || d.Has(ids[i])) p.value = FieldValue(d, ids[i]);
        out.push_back(std::move(p));
    }
    // WritePropBuffer may replace the buffer and size, so both go back to the caller whatever it
    // returns.
    DWORD size = *bytes;
    BYTE* buffer = reinterpret_cast<BYTE*>(*values);
    const HRESULT hr = WritePropBuffer(out, flags, &buffer, &size, heap);
    *values = reinterpret_cast<CEPROPVAL*>(buffer);
    *bytes = size;
    return hr;
}

// The flags are ignored, and the values are applied in order to the edited data.
HRESULT ItemCore::SetProps(ULONG, WORD count, CEPROPVAL* values) {
    if (const HRESULT injected = InjectedFailure("IItem::SetProps"); FAILED(injected)) return injected;
    // An occurrence keeps its own fields through their puts; a raw write would be its series'.
    if (s_->deleted || s_->occurrence) return E_FAIL;
    if (count > 0 && !values) return E_POINTER;
    ItemData& d = s_->Edit();
    for (WORD i = 0; i < count; ++i) {
        const CEPROPVAL& v = values[i];
        // Computed properties are skipped without an error.
        if (v.propid == PIMPR_OID || v.propid == PIMPR_IS_RECURRING) continue;
        if (v.wFlags & CEDB_PROPDELETE) {
            // Categories are kept apart from props, so deleting them clears the list too.
            if (v.propid == PIMPR_CATEGORIES) d.categories.clear();
            d.props.erase(v.propid);
            continue;
        }
        std::optional<PropValue> value = ReadPropVal(v);
        if (!value) return E_INVALIDARG;
        if (v.propid == PIMPR_CATEGORIES) {
            d.categories = SplitCategories(std::get<std::u16string>(*value));
        } else if (auto* text = std::get_if<std::u16string>(&*value)) {
            d.SetText(v.propid, std::move(*text));
        } else {
            // Numbers and dates are stored as read, with no range check.
            d.props[v.propid] = std::move(*value);
        }
    }
    return S_OK;
}

HRESULT ItemCore::OpenProperty(CEPROPID id, DWORD mode, IStream** stream) {
    if (!stream) return E_POINTER;
    *stream = nullptr;
    if (const HRESULT injected = InjectedFailure("IItem::OpenProperty"); FAILED(injected)) return injected;
    // Only stream and blob properties open; any other type gives E_INVALIDARG, even on a deleted
    // item.
    if (TypeFromPropID(id) != CEVT_STREAM && TypeFromPropID(id) != CEVT_BLOB) return E_INVALIDARG;
    // An occurrence may read a stream but not write one.
    if (s_->deleted || (s_->occurrence && (mode & GENERIC_WRITE) != 0)) return E_FAIL;
    *stream = NewPropertyStream(s_, id, (mode & GENERIC_WRITE) != 0);
    return S_OK;
}

}  // namespace platform::pim
