// Recurrence pattern objects: the pattern of the item they came from, changed in place and stored
// with the item's Save; GetOccurrence finds one occurrence of the stored series by its day, and
// Exceptions lists the changed and deleted occurrences on days the pattern, as it stands, gives.
#include <algorithm>

#include "pim/fail_points.h"
#include "pim/ole_date.h"
#include "pim/recurrence.h"
#include "pim/objects.h"

namespace platform::pim {
namespace {

// A changed or deleted occurrence as Exceptions listed it; `place` is a hint for finding it again
// in the stored series and is checked against the day before use.
struct ExceptionAt {
    DATE originalDate = 0;
    bool deleted = false;
    std::size_t place = 0;  // among the series' changed occurrences when listed
};

// The item object of one occurrence of the stored series: the series' fields with the occurrence's
// own (its changed fields when it was changed) over them. The series is shared, not copied: one
// imported from another zone keeps thousands of changed occurrences.
IAppointment* NewOccurrenceObject(const ItemState& of, std::shared_ptr<const ItemData> series, const Occurrence& found) {
    auto state = std::make_shared<ItemState>();
    // The occurrence works against the same store and app as the item it came from.
    state->store = of.store;
    state->app = of.app;
    // An unchanged pattern day gets a blank ExceptionData, so only its day, start and duration
    // differ from the series; a changed one keeps all its changed fields.
    ExceptionData e = found.exception ? *found.exception : ExceptionData{};
    e.originalDay = found.originalDay;
    e.start = found.start;
    e.duration = found.duration;
    state->ShareData(std::move(series));
    // Setting `occurrence` makes the object an occurrence: the pattern setters and the recipient
    // changes above refuse it.
    state->occurrence = e;
    return static_cast<IAppointment*>(NewItemObject(std::move(state)));
}

// The stored series of the item, so that unsaved edits of the object do not invent occurrences.
std::shared_ptr<const ItemData> StoredSeries(const ItemState& s) {
    // An item that is not an appointment, was never saved (OID 0) or is deleted has no stored
    // series; callers turn the null into E_FAIL.
    if (s.Data().kind != ItemKind::Appointment || s.Data().oid == 0 || s.deleted) return nullptr;
    std::optional<ItemData> series = s.store->Load(s.Data().oid);
    if (!series || !series->recurrence.Set()) return nullptr;
    return std::make_shared<const ItemData>(std::move(*series));
}

// The stored series that the changed occurrences of one list come from, read once for all of them
// and again only after this process saved a change (as a collection's items are).
class SeriesRead {
public:
    explicit SeriesRead(std::shared_ptr<ItemState> series) : series_(std::move(series)) {}
    // One load serves every call until the store's change count moves; after a Save the next call
    // loads the series again. A null result is not kept, so each later call tries the load again.
    std::shared_ptr<const ItemData> Get() {
        const std::uint64_t now = series_->store->ChangeCount();
        if (!read_ || readAt_ != now) {
            read_ = StoredSeries(*series_);
            readAt_ = now;
        }
        return read_;
    }

private:
    std::shared_ptr<ItemState> series_;
    std::shared_ptr<const ItemData> read_;
    std::uint64_t readAt_ = 0;
};

// Original date and deleted flag come from the snapshot; only AppointmentItem looks at the stored
// series.
class Exception final : public ComObject<IException> {
public:
    Exception(ExceptionAt at, std::shared_ptr<ItemState> series, std::shared_ptr<SeriesRead> stored)
        : at_(at), series_(std::move(series)), stored_(std::move(stored)) {}

    HRESULT QueryInterface(REFIID iid, void** out) override {
        return Answer(iid, out, {{&IID_IException, static_cast<IException*>(this)}});
    }
    HRESULT get_OriginalDate(DATE* date) override {
        if (!date) return E_POINTER;
        *date = at_.originalDate;
        return S_OK;
    }
    HRESULT get_Deleted(VARIANT_BOOL* deleted) override {
        if (!deleted) return E_POINTER;
        *deleted = at_.deleted ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    // The changed occurrence as stored now, wherever it was moved to; none for a deleted one.
    HRESULT get_AppointmentItem(IAppointment** item) override {
        if (!item) return E_POINTER;
        *item = nullptr;
        if (at_.deleted) return E_FAIL;
        const std::shared_ptr<const ItemData> series = stored_->Get();
        if (!series) return E_FAIL;
        // originalDate was made by OleFromDay, so OleDay gives back the original day.
        const std::int64_t day = OleDay(at_.originalDate);
        // The listed place is tried first; when a save has moved or removed it, the list is
        // searched by original day instead, and the first match is taken.
        const std::vector<ExceptionData>& held = series->exceptions;
        // Where the list found it, unless the series was saved since.
        const auto found = at_.place < held.size() && held[at_.place].originalDay == day
                               ? held.begin() + static_cast<std::ptrdiff_t>(at_.place)
                               : std::find_if(held.begin(), held.end(),
                                              [day](const ExceptionData& e) { return e.originalDay == day; });
        // An occurrence deleted since the list was made fails here even though Deleted still
        // reports false.
        if (found == held.end() || found->deleted) return E_FAIL;
        *item = NewOccurrenceObject(*series_, series, {found->originalDay, found->start, found->duration, &*found});
        return S_OK;
    }

private:
    ExceptionAt at_;
    std::shared_ptr<ItemState> series_;
    std::shared_ptr<SeriesRead> stored_;
};

// The changed occurrences as they stood when asked for: a later change of the pattern is not seen.
class Exceptions final : public ComObject<IExceptions> {
public:
    // stored_ is declared before series_, so it is built from `series` before that is moved into
    // series_; reordering those fields would hand SeriesRead an empty pointer.
    Exceptions(std::vector<ExceptionAt> list, std::shared_ptr<ItemState> series)
        : list_(std::move(list)), stored_(std::make_shared<SeriesRead>(series)), series_(std::move(series)) {}

    HRESULT QueryInterface(REFIID iid, void** out) override {
        return Answer(iid, out, {{&IID_IExceptions, static_cast<IExceptions*>(this)}});
    }
    HRESULT Item(int index, IException** exception) override {
        if (!exception) return E_POINTER;
        *exception = nullptr;
        // Index 1 is the first; every Exception handed out shares stored_, so the series is read
        // once for all of them.
        if (index < 1 || static_cast<std::size_t>(index) > list_.size()) return E_INVALIDARG;
        *exception = new Exception(list_[static_cast<std::size_t>(index - 1)], series_, stored_);
        return S_OK;
    }
    HRESULT get_Count(int* count) override {
        if (!count) return E_POINTER;
        *count = static_cast<int>(list_.size());
        return S_OK;
    }

private:
    std::vector<ExceptionAt> list_;
    std::shared_ptr<SeriesRead> stored_;
    std::shared_ptr<ItemState> series_;
};

// The getters read the item's current data; the setters change it in place, and nothing is stored
// until the item's Save.
class RecurrencePattern final : public ComObject<IRecurrencePattern> {
public:
    explicit RecurrencePattern(std::shared_ptr<ItemState> state) : s_(std::move(state)) {}

    HRESULT QueryInterface(REFIID iid, void** out) override {
        return Answer(iid, out, {{&IID_IRecurrencePattern, static_cast<IRecurrencePattern*>(this)}});
    }

    HRESULT get_RecurrenceType(LONG* v) override { return Get(v, Pattern().type); }
    HRESULT get_StartTime(DATE* v) override {
        if (!v) return E_POINTER;
        // The fraction of the day: a start of 45000.75 gives 0.75, that is 18:00.
        const DATE start = ItemStart();
        *v = start - static_cast<double>(OleDay(start));
        return S_OK;
    }
    HRESULT get_EndTime(DATE* v) override {
        if (!v) return E_POINTER;
        // The start's minutes into its day plus the duration, counted from day 0: a 09:30 start
        // (570) with 90 minutes gives 660 minutes, 11:00.
        const DATE start = ItemStart();
        *v = OleFromMinutes(OleMinutes(start) - OleDay(start) * kMinutesPerDay + Duration());
        return S_OK;
    }
    HRESULT get_PatternStartDate(DATE* v) override { return GetDate(v, Pattern().patternStart); }
    // An item without a pattern reports no end date whatever is held.
    HRESULT get_PatternEndDate(DATE* v) override { return GetDate(v, Pattern().Set() ? Pattern().patternEnd : kNoDate); }
    HRESULT get_Duration(LONG* v) override { return Get(v, Duration()); }
    HRESULT get_Occurrences(LONG* v) override { return Get(v, Pattern().occurrences); }
    HRESULT get_Interval(LONG* v) override { return Get(v, Pattern().interval); }
    HRESULT get_DayOfWeekMask(LONG* v) override { return Get(v, Pattern().dayOfWeekMask); }
    HRESULT get_DayOfMonth(LONG* v) override { return Get(v, Pattern().dayOfMonth); }
    HRESULT get_Instance(LONG* v) override { return Get(v, Pattern().instance); }
    HRESULT get_MonthOfYear(LONG* v) override { return Get(v, Pattern().monthOfYear); }
    HRESULT get_NoEndDate(VARIANT_BOOL* v) override {
        if (!v) return E_POINTER;
        *v = Pattern().noEndDate ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

    // Setting the type starts a fresh pattern from the item's start, as a user would expect.
    HRESULT put_RecurrenceType(LONG type) override {
        // Only the six pattern types are accepted, and never on an occurrence.
        static constexpr LONG kTypes[] = {olRecursDaily, olRecursWeekly, olRecursMonthly, olRecursMonthNth,
                                          olRecursYearly, olRecursYearNth};
        bool known = false;
        for (const LONG t : kTypes) known = known || t == type;
        if (!known || s_->occurrence) return E_INVALIDARG;
        // Unlike the other setters this works on an item without a pattern, and it resets
        // interval, mask, day, month and instance from the start and makes the pattern endless, so
        // set the type before those. A start on the 17th gives instance (17 - 1) / 7 + 1 = 3.
        ApplyPatternDefaults(EditPattern(), type, ItemStart());
        return S_OK;
    }
    // The start of the series: its day starts the pattern; for appointments its time is the time of
    // every occurrence.
    HRESULT put_StartTime(DATE v) override {
        // On an appointment the start's day is kept and the time of `v` is taken: a start on day
        // 45000 at 09:00 with v = 45123.5 becomes day 45000 at 12:00, and the pattern then starts
        // on day 45123.
        if (!Pattern().Set()) return E_FAIL;
        if (s_->Data().kind == ItemKind::Appointment) {
            const DATE start = s_->Data().Date(PIMPR_START, v);
            const std::int64_t timeOfDay = OleMinutes(v) - OleDay(v) * kMinutesPerDay;
            s_->Edit().SetDate(PIMPR_START, OleFromMinutes(OleDay(start) * kMinutesPerDay + timeOfDay));
        }
        // A value below 1.0 carries only a time, so the pattern's start day is left as it was.
        if (v >= 1.0) EditPattern().patternStart = OleFromDay(OleDay(v));
        return S_OK;
    }
    HRESULT put_EndTime(DATE v) override {
        if (!Pattern().Set() || s_->Data().kind != ItemKind::Appointment) return E_FAIL;
        const DATE start = ItemStart();
        // The duration is the end's time of day minus the start's, wrapped past midnight: a 22:00
        // start (1320) and 01:00 end (60) give -1260 + 1440 = 180 minutes.
        std::int64_t minutes = (OleMinutes(v) - OleDay(v) * kMinutesPerDay) - (OleMinutes(start) - OleDay(start) * kMinutesPerDay);
        if (minutes < 0) minutes += kMinutesPerDay;
        s_->Edit().SetInt(PIMPR_DURATION, minutes);
        return S_OK;
    }
    HRESULT put_PatternStartDate(DATE v) override { return Put([&] { EditPattern().patternStart = OleFromDay(OleDay(v)); }); }
    HRESULT put_PatternEndDate(DATE v) override {
        return Put([&] {
            // Ending by date drops the count and the no-end flag.
            RecurrenceData& r = EditPattern();
            r.patternEnd = OleFromDay(OleDay(v));
            r.noEndDate = false;
            r.occurrences = 0;
        });
    }
    HRESULT put_Duration(LONG v) override {
        if (v < 0) return E_INVALIDARG;
        return Put([&] { s_->Edit().SetInt(PIMPR_DURATION, v); });
    }
    HRESULT put_Occurrences(LONG v) override {
        if (v < 1) return E_INVALIDARG;
        return Put([&] {
            // The pattern end date is left held; a count above 0 with no-end off makes expansion
            // end after the count and ignore that date.
            RecurrenceData& r = EditPattern();
            r.occurrences = v;
            r.noEndDate = false;
        });
    }
    HRESULT put_Interval(LONG v) override {
        if (v < 1) return E_INVALIDARG;
        return Put([&] { EditPattern().interval = v; });
    }
    HRESULT put_DayOfWeekMask(LONG v) override {
        // Seven bits, one per weekday; 0 is accepted, and expansion then takes the weekday of the
        // pattern's start.
        if (v < 0 || v > 127) return E_INVALIDARG;
        return Put([&] { EditPattern().dayOfWeekMask = v; });
    }
    HRESULT put_DayOfMonth(LONG v) override {
        if (v < 1 || v > 31) return E_INVALIDARG;
        return Put([&] { EditPattern().dayOfMonth = v; });
    }
    HRESULT put_Instance(LONG v) override {
        // Instance 5 names the last such weekday of the month.
        if (v < 1 || v > 5) return E_INVALIDARG;
        return Put([&] { EditPattern().instance = v; });
    }
    HRESULT put_MonthOfYear(LONG v) override {
        if (v < 1 || v > 12) return E_INVALIDARG;
        return Put([&] { EditPattern().monthOfYear = v; });
    }
    HRESULT put_NoEndDate(VARIANT_BOOL v) override {
        return Put([&] {
            RecurrenceData& r = EditPattern();
            // Turning no-end on drops the count; turning it off ends the pattern by its held end
            // date when it has one.
            r.noEndDate = v != 0;
            if (r.noEndDate) r.occurrences = 0;
        });
    }

    HRESULT GetOccurrence(DATE date, IAppointment** occurrence) override {
        if (!occurrence) return E_POINTER;
        *occurrence = nullptr;
        // A configured test failure for this call is returned before any reading.
        if (const HRESULT injected = InjectedFailure("IRecurrencePattern::GetOccurrence"); FAILED(injected))
            return injected;
        // The stored series is used, so unsaved edits of this object neither add nor move
        // occurrences; an unsaved item fails.
        std::shared_ptr<const ItemData> series = StoredSeries(*s_);
        if (!series) return E_FAIL;
        // The first occurrence in start order that starts within that day, including a changed one
        // moved onto it.
        const std::optional<Occurrence> found = OccurrenceOnDay(*series, OleDay(date));
        if (!found) return E_FAIL;
        *occurrence = NewOccurrenceObject(*s_, std::move(series), *found);
        return S_OK;
    }

    HRESULT get_Exceptions(IExceptions** exceptions) override {
        if (!exceptions) return E_POINTER;
        *exceptions = nullptr;
        // The list is built from the item's current data, unsaved edits included, and keeps only
        // the changed or deleted occurrences whose original day the pattern as it stands gives.
        if (s_->Data().kind != ItemKind::Appointment || !Pattern().Set()) return E_FAIL;
        const std::vector<ExceptionData>& held = s_->Data().exceptions;
        const std::vector<bool> given = PatternGives(Pattern(), held);
        std::vector<ExceptionAt> list;
        // `i` is kept as the place hint for finding the occurrence again in the stored series.
        for (std::size_t i = 0; i < held.size(); ++i)
            if (given[i]) list.push_back({OleFromDay(held[i].originalDay), held[i].deleted, i});
        *exceptions = new Exceptions(std::move(list), s_);
        return S_OK;
    }

private:
    const RecurrenceData& Pattern() const { return s_->Data().recurrence; }
    RecurrenceData& EditPattern() { return s_->Edit().recurrence; }
    // An appointment uses its start; a task uses its start date, else its due date; either falls
    // back to now.
    DATE ItemStart() const {
        const ItemData& d = s_->Data();
        if (d.kind == ItemKind::Appointment) return d.Date(PIMPR_START, OleNow());
        const DATE due = d.Date(PIMPR_DUE_DATE);
        const DATE start = d.Date(PIMPR_START_DATE);
        return !IsNoDate(start) ? start : !IsNoDate(due) ? due : OleNow();
    }
    LONG Duration() const { return static_cast<LONG>(s_->Data().Int(PIMPR_DURATION, 0)); }
    template <class T>
    static HRESULT Get(T* out, T value) {
        if (!out) return E_POINTER;
        *out = value;
        return S_OK;
    }
    static HRESULT GetDate(DATE* out, DATE value) { return Get(out, value); }
    template <class F>
    HRESULT Put(F change) {
        // Every setter but the type and the start and end times goes through here: no pattern or
        // an occurrence gives E_FAIL.
        if (!Pattern().Set() || s_->occurrence) return E_FAIL;
        change();
        return S_OK;
    }

    std::shared_ptr<ItemState> s_;
};

}  // namespace

IRecurrencePattern* NewRecurrencePattern(std::shared_ptr<ItemState> state) {
    return new RecurrencePattern(std::move(state));
}

}  // namespace platform::pim
