// The "Occurs" choices: one table gives each choice's label texts and the POOM pattern it stands
// for; the labels are filled from the reference date, the pattern calls are made in the order
// the stored items were always written with.
#include "editors/recur_choices.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "core/date_text.h"
#include "core/poom_session.h"
#include "core/screen_class.h"
#include "core/show_message.h"
#include "core/text_util.h"
#include "editors/custom_recur.h"
#include "editors/res_text.h"
#include "platform/commctrl.h"
#include "platform/controls.h"
#include "platform/time.h"
#include "platform/user.h"
#include "resources/resource.h"

namespace {

// The buffer size of a formatted label, in characters.
constexpr int kLabelChars = 100;
// The size to which a label's format string is loaded.
constexpr int kLabelStringChars = 256;

// How a row's label takes its inserts.
enum class LabelFill {
    None,
    Weekday,     // %1 weekday, full in every set
    WeeksOn,     // %1 interval, %2 weekday
    MonthDay,    // %1 day
    MonthsDay,   // %1 day, %2 interval
    Nth,         // %1 week ordinal, %2 weekday
    NthMonths,   // %1 week ordinal, %2 weekday, %3 interval
    Yearly,      // %1 month, %2 day
    YearNth,     // %1 week ordinal, %2 weekday (full), %3 month
};

// The POOM calls of a row after the type, by their order.
enum class PatternShape { Clear, DailyWeekly, Monthly, MonthNth, Yearly, YearNth };

// Where a pattern's day-of-week mask comes from: the reference date's weekday bit, the fixed
// work-week mask, or the custom weekdays.
enum class MaskFrom { None, Weekday, WorkWeek, CustomDays };

constexpr LONG kCustomInterval = -1;  // every N of the custom state
// Zero puts no interval: month-nth rows skip put_Interval for it, and yearly rows put none at all.
constexpr LONG kNoInterval = 0;
// Bit n is weekday n counted from Sunday as 0, so Monday to Friday is 2 + 4 + 8 + 16 + 32.
constexpr LONG kWorkWeekMask = 62;    // Monday to Friday
// The highest week-of-month instance that a stored pattern may keep.
constexpr LONG kLastWeekOfMonth = 5;

// Each choice carries one label id per label set, the interval text inserted into that label, and
// the pattern it writes: the call shape, the recurrence type, the interval (or kCustomInterval)
// and the source of its mask.
struct RecurChoiceRow {
    UINT formId;
    UINT longId;
    UINT shortId;
    LabelFill fill;
    const WCHAR* interval;  // the interval insert of the label
    PatternShape shape;
    LONG type;
    LONG patternInterval;
    MaskFrom mask;
};

// The index into this table is the choice value stored and compared everywhere, so kRecurOnce (0),
// kRecurEveryXDays (3) and kRecurCustomWeek (8) must keep their positions. On each row the
// interval text matches its patternInterval.
constexpr RecurChoiceRow kRecurChoices[kRecurChoiceCount] = {
    {IDS_OCCURS_ONCE, IDS_OCCURS_ONCE, IDS_OCCURS_ONCE, LabelFill::None, nullptr, PatternShape::Clear, 0, kNoInterval, MaskFrom::None},
    {IDS_OCCURS_EVERY_DAY, IDS_OCCURS_EVERY_DAY, IDS_OCCURS_EVERY_DAY, LabelFill::None, nullptr, PatternShape::DailyWeekly, olRecursDaily, 1, MaskFrom::None},
    {IDS_OCCURS_EVERY_WEEK_DAY, IDS_OCCURS_EVERY_WEEK_DAY, IDS_OCCURS_EVERY_WEEK_DAY, LabelFill::None, nullptr, PatternShape::DailyWeekly, olRecursWeekly, 1, MaskFrom::WorkWeek},
    {IDS_OCCURS_EVERY_X_DAYS, IDS_OCCURS_EVERY_X_DAYS, IDS_OCCURS_EVERY_X_DAYS_SHORT, LabelFill::None, nullptr, PatternShape::DailyWeekly, olRecursDaily, kCustomInterval, MaskFrom::None},
    {IDS_OCCURS_EVERY_WEEKDAY_NAME, IDS_OCCURS_EVERY_WEEKDAY_NAME, IDS_OCCURS_EVERY_WEEKDAY_NAME, LabelFill::Weekday, nullptr, PatternShape::DailyWeekly, olRecursWeekly, 1, MaskFrom::Weekday},
    {IDS_OCCURS_WEEKS_ON, IDS_OCCURS_WEEKS_ON, IDS_OCCURS_WEEKS_ON_SHORT, LabelFill::WeeksOn, u"2", PatternShape::DailyWeekly, olRecursWeekly, 2, MaskFrom::Weekday},
    {IDS_OCCURS_WEEKS_ON, IDS_OCCURS_WEEKS_ON, IDS_OCCURS_WEEKS_ON_SHORT, LabelFill::WeeksOn, u"3", PatternShape::DailyWeekly, olRecursWeekly, 3, MaskFrom::Weekday},
    {IDS_OCCURS_WEEKS_ON, IDS_OCCURS_WEEKS_ON, IDS_OCCURS_WEEKS_ON_SHORT, LabelFill::WeeksOn, u"4", PatternShape::DailyWeekly, olRecursWeekly, 4, MaskFrom::Weekday},
    {IDS_OCCURS_CUSTOM_WEEK, IDS_OCCURS_CUSTOM_WEEK, IDS_OCCURS_CUSTOM_WEEK_SHORT, LabelFill::None, nullptr, PatternShape::DailyWeekly, olRecursWeekly, kCustomInterval, MaskFrom::CustomDays},
    {IDS_OCCURS_MONTH_DAY, IDS_OCCURS_MONTH_DAY, IDS_OCCURS_MONTH_DAY_SHORT, LabelFill::MonthDay, nullptr, PatternShape::Monthly, olRecursMonthly, 1, MaskFrom::None},
    {IDS_OCCURS_MONTHS_DAY, IDS_OCCURS_MONTHS_DAY, IDS_OCCURS_MONTHS_DAY_SHORT, LabelFill::MonthsDay, u"2", PatternShape::Monthly, olRecursMonthly, 2, MaskFrom::None},
    {IDS_OCCURS_MONTHS_DAY, IDS_OCCURS_MONTHS_DAY, IDS_OCCURS_MONTHS_DAY_SHORT, LabelFill::MonthsDay, u"3", PatternShape::Monthly, olRecursMonthly, 3, MaskFrom::None},
    {IDS_OCCURS_MONTHS_DAY, IDS_OCCURS_MONTHS_DAY, IDS_OCCURS_MONTHS_DAY_SHORT, LabelFill::MonthsDay, u"4", PatternShape::Monthly, olRecursMonthly, 4, MaskFrom::None},
    {IDS_OCCURS_MONTHS_DAY, IDS_OCCURS_MONTHS_DAY, IDS_OCCURS_MONTHS_DAY_SHORT, LabelFill::MonthsDay, u"6", PatternShape::Monthly, olRecursMonthly, 6, MaskFrom::None},
    {IDS_OCCURS_NTH, IDS_OCCURS_NTH, IDS_OCCURS_NTH_SHORT, LabelFill::Nth, nullptr, PatternShape::MonthNth, olRecursMonthNth, kNoInterval, MaskFrom::Weekday},
    {IDS_OCCURS_NTH_MONTHS, IDS_OCCURS_NTH_MONTHS, IDS_OCCURS_NTH_MONTHS_SHORT, LabelFill::NthMonths, u"2", PatternShape::MonthNth, olRecursMonthNth, 2, MaskFrom::Weekday},
    {IDS_OCCURS_NTH_MONTHS, IDS_OCCURS_NTH_MONTHS, IDS_OCCURS_NTH_MONTHS_SHORT, LabelFill::NthMonths, u"3", PatternShape::MonthNth, olRecursMonthNth, 3, MaskFrom::Weekday},
    {IDS_OCCURS_NTH_MONTHS, IDS_OCCURS_NTH_MONTHS, IDS_OCCURS_NTH_MONTHS_SHORT, LabelFill::NthMonths, u"4", PatternShape::MonthNth, olRecursMonthNth, 4, MaskFrom::Weekday},
    {IDS_OCCURS_NTH_MONTHS, IDS_OCCURS_NTH_MONTHS, IDS_OCCURS_NTH_MONTHS_SHORT, LabelFill::NthMonths, u"6", PatternShape::MonthNth, olRecursMonthNth, 6, MaskFrom::Weekday},
    {IDS_OCCURS_YEARLY, IDS_OCCURS_YEARLY, IDS_OCCURS_YEARLY, LabelFill::Yearly, nullptr, PatternShape::Yearly, olRecursYearly, kNoInterval, MaskFrom::None},
    {IDS_OCCURS_YEAR_NTH, IDS_OCCURS_YEAR_NTH, IDS_OCCURS_YEAR_NTH, LabelFill::YearNth, nullptr, PatternShape::YearNth, olRecursYearNth, kNoInterval, MaskFrom::Weekday},
};

// The store reads week 5 as the last such weekday of the month (January 2027 has no fifth
// Thursday: its last is the 28th), so it is named as such.
constexpr const WCHAR* kWeekOrdinals[] = {u"1st", u"2nd", u"3rd", u"4th", u"Last"};

// wDayOfWeek counts from Sunday as 0, and FormatWeekdayName is given it counted from 1.
std::u16string WeekdayName(const DateRec& date, bool shortName) {
    std::u16string name;
    FormatWeekdayName(name, date.wDayOfWeek + 1, shortName);
    return name;
}

std::u16string MonthName(const DateRec& date, bool shortName) {
    std::u16string name;
    FormatMonthName(name, date.wMonth, shortName);
    return name;
}

// Missing inserts are passed as empty texts, so one helper serves formats with zero to three
// inserts.
std::u16string Format(UINT id, const std::u16string& a1 = {}, const std::u16string& a2 = {},
                      const std::u16string& a3 = {}) {
    const std::u16string format = LoadResStr(id, kLabelStringChars);
    WCHAR buffer[kLabelChars] = {};
    FormatTextToBuf(buffer, kLabelChars, format.c_str(), a1.c_str(), a2.c_str(), a3.c_str());
    return buffer;
}

// Sunday (0) gives 1, Wednesday (3) gives 8.
LONG WeekdayMask(const DateRec& date) { return 1L << date.wDayOfWeek; }

// Custom weekday i sets bit i, e.g. Monday and Friday give 2 | 32 = 34.
LONG CustomDaysMask() {
    LONG mask = 0;
    for (int day = 0; day < kDaysInWeek; ++day) {
        if (g_CustomRecur.weekdays[day] != 0) mask |= 1L << day;
    }
    return mask;
}

// None gives 0; the daily and weekly shape puts no mask for such rows.
LONG RowMask(const RecurChoiceRow& row, const DateRec& date) {
    switch (row.mask) {
    case MaskFrom::Weekday: return WeekdayMask(date);
    case MaskFrom::WorkWeek: return kWorkWeekMask;
    case MaskFrom::CustomDays: return CustomDaysMask();
    case MaskFrom::None: break;
    }
    return 0;
}

// The form dialog takes any number for every N; an interval below 1 names no series at all, so
// it is saved as 1.
LONG RowInterval(const RecurChoiceRow& row) {
    // Example: a custom everyN of 0 is saved as 1, and 3 stays 3.
    if (row.patternInterval != kCustomInterval) return row.patternInterval;
    return g_CustomRecur.everyN < 1 ? 1 : g_CustomRecur.everyN;
}

// The type is put before any other field. Each shape then puts only the fields its type uses, in
// the order written here. Month-nth rows skip the interval when it is kNoInterval, so the
// every-month row leaves the pattern's own interval. Yearly shapes put no interval at all. Clear
// puts nothing after the type.
void SetPatternShape(IRecurrencePattern* p, const RecurChoiceRow& row, const DateRec& date, DATE start) {
    p->put_RecurrenceType(row.type);
    const LONG interval = RowInterval(row);
    switch (row.shape) {
    case PatternShape::DailyWeekly:
        p->put_StartTime(start);
        // The every-day and every-X-days rows have MaskFrom::None, so no mask is written for them.
        if (row.mask != MaskFrom::None) p->put_DayOfWeekMask(RowMask(row, date));
        p->put_Interval(interval);
        break;
    case PatternShape::Monthly:
        p->put_Interval(interval);
        p->put_DayOfMonth(date.wDay);
        p->put_StartTime(start);
        break;
    case PatternShape::MonthNth:
        if (interval != kNoInterval) p->put_Interval(interval);
        p->put_Instance(RecurChoiceInstance(date));
        p->put_DayOfWeekMask(RowMask(row, date));
        p->put_StartTime(start);
        break;
    case PatternShape::Yearly:
        p->put_StartTime(start);
        p->put_DayOfMonth(date.wDay);
        p->put_MonthOfYear(date.wMonth);
        break;
    case PatternShape::YearNth:
        p->put_StartTime(start);
        p->put_DayOfWeekMask(RowMask(row, date));
        p->put_Instance(RecurChoiceInstance(date));
        p->put_MonthOfYear(date.wMonth);
        break;
    case PatternShape::Clear: break;
    }
}

// The end by year, month and day only: an end on the start day is accepted.
bool EndIsBeforeDay(const DateRec& end, const DateRec& date) {
    // Hours are not compared: an end on the same day gives false and is accepted.
    if (end.wYear != date.wYear) return end.wYear < date.wYear;
    if (end.wMonth != date.wMonth) return end.wMonth < date.wMonth;
    return end.wDay < date.wDay;
}

// With no end date set, an occurrence count gives a counted series and anything else an endless
// one. An end date before the reference day shows the message and returns false, and no end field
// is written. Otherwise the end date is written as a DATE.
bool SetPatternEnd(IRecurrencePattern* p, const DateRec& date, HWND owner) {
    const CustomRecurState& state = g_CustomRecur;
    if (state.endDateSet == 0) {
        if (state.endsAfter != 0) {
            p->put_NoEndDate(VARIANT_FALSE);
            p->put_Occurrences(state.occurrences);
        } else {
            p->put_NoEndDate(VARIANT_TRUE);
        }
        return true;
    }
    if (EndIsBeforeDay(state.endDate, date)) {
        ShowMessage(owner, LoadResStr(IDS_CUSTOM_RECUR_END_BEFORE_START).c_str(), MB_ICONINFORMATION);
        return false;
    }
    p->put_NoEndDate(VARIANT_FALSE);
    SYSTEMTIME end = state.endDate;
    // The end is converted with its milliseconds cleared.
    end.wMilliseconds = 0;
    DATE value = 0;
    SystemTimeToVariantTime(&end, &value);
    p->put_PatternEndDate(value);
    return true;
}

// Once clears the item's recurrence only when the shape changed and an item is given. A null
// pattern writes nothing and succeeds. A named choice whose shape changed writes the shape and
// then the end.
template <class Item>
bool ApplyChoice(Item* item, IRecurrencePattern* pattern, LONG choice, const DateRec& date, DATE start, HWND owner,
                 RecurChange change) {
    // kRecurUnnamed (-1) falls outside 0..20 and so is not named.
    const bool named = choice >= 0 && choice < kRecurChoiceCount;
    if (choice == kRecurOnce) {
        if (change.shape && item) item->ClearRecurrencePattern();
        return true;
    }
    if (!pattern) return true;
    if (named && change.shape) {
        SetPatternShape(pattern, kRecurChoices[choice], date, start);
        return SetPatternEnd(pattern, date, owner);
    }
    // The stored shape stays: a pattern no choice names, or one the user left as it was.
    return change.end ? SetPatternEnd(pattern, date, owner) : true;
}

// The blank row of the forms' Occurs list that stands for a pattern no choice names.
constexpr LRESULT kUnnamedRow = kRecurChoiceCount;

// The occurrences of the series moved or changed on their own (not those deleted) that its pattern,
// as it now stands, still gives.
int ChangedOccurrenceCount(IRecurrencePattern* pattern) {
    // The exceptions collection is read from index 1 to its count. A failure to get it counts as
    // no changed occurrences, and an entry that cannot be read is not counted.
    PoomPtr<IExceptions> exceptions;
    if (!pattern || FAILED(pattern->get_Exceptions(exceptions.Out())) || !exceptions) return 0;
    int count = 0;
    exceptions->get_Count(&count);
    int changed = 0;
    for (int i = 1; i <= count; ++i) {
        PoomPtr<IException> exception;
        VARIANT_BOOL deleted = VARIANT_FALSE;
        if (SUCCEEDED(exceptions->Item(i, exception.Out())) && exception && SUCCEEDED(exception->get_Deleted(&deleted)) &&
            !deleted)
            ++changed;
    }
    return changed;
}

}  // namespace

// 11, 12 and 13 (and 111, 112, 113) take "th", while 1, 21 and 101 take "st".
std::u16string FormatNumDate(int number) {
    const int lastTwo = number % 100;
    const int last = number % 10;
    const WCHAR* suffix = u"th";
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1) suffix = u"st";
        else if (last == 2) suffix = u"nd";
        else if (last == 3) suffix = u"rd";
    }
    return platform::FormatW(u"%d%s", number, suffix);
}

// Days 1-7 give 1 and 8-14 give 2; the 28th gives 27 / 7 + 1 = 4, and days 29-31 give 5.
int RecurInstance(const DateRec& date) { return (date.wDay - 1) / kDaysInWeek + 1; }

// A pattern opened as "last Thursday" on the 28th keeps its stored 5, whereas RecurInstance would
// give 4 for that day. The stored instance applies only on the day it was stored for, so moving
// the date recomputes it.
int RecurChoiceInstance(const DateRec& date) {
    const CustomRecurState& state = g_CustomRecur;
    const bool stored = state.storedInstance >= 1 && state.storedInstance <= kLastWeekOfMonth &&
                        DateSameDay(date, state.storedInstanceDay);
    return stored ? static_cast<int>(state.storedInstance) : RecurInstance(date);
}

// The short list takes the ordinal day ("3rd") and short weekday names; the form and the long list
// take the plain day number. In yearly labels the form shows the plain day and both lists the
// ordinal.
std::u16string RecurChoiceLabel(LONG choice, const DateRec& date, RecurLabels labels) {
    if (choice < 0 || choice >= kRecurChoiceCount) return std::u16string();
    const RecurChoiceRow& row = kRecurChoices[choice];
    const bool form = labels == RecurLabels::Form;
    const bool shortList = labels == RecurLabels::ListShort;
    const UINT id = form ? row.formId : shortList ? row.shortId : row.longId;
    const std::u16string dayNumber = platform::FormatW(u"%d", date.wDay);
    const std::u16string day = shortList ? FormatNumDate(date.wDay) : dayNumber;
    const std::u16string weekday = WeekdayName(date, shortList);
    // The instance is 1..5, so the index is 0..4.
    const std::u16string ordinal = kWeekOrdinals[RecurChoiceInstance(date) - 1];
    const std::u16string interval = row.interval ? row.interval : u"";
    switch (row.fill) {
    case LabelFill::None: return Format(id);
    case LabelFill::Weekday: return Format(id, WeekdayName(date, false));
    case LabelFill::WeeksOn: return Format(id, interval, weekday);
    case LabelFill::MonthDay: return Format(id, day);
    case LabelFill::MonthsDay: return Format(id, day, interval);
    case LabelFill::Nth: return Format(id, ordinal, weekday);
    case LabelFill::NthMonths: return Format(id, ordinal, weekday, interval);
    case LabelFill::Yearly: return Format(id, MonthName(date, false), form ? dayNumber : FormatNumDate(date.wDay));
    case LabelFill::YearNth: return Format(id, ordinal, WeekdayName(date, false), MonthName(date, shortList));
    }
    return std::u16string();
}

// Long labels appear only on a QVGA screen in landscape; every other screen gets the short ones.
RecurLabels ListLabelsForScreen() {
    return IsQvgaScreen() && IsLandscapeScreen() ? RecurLabels::ListLong : RecurLabels::ListShort;
}

// The list gets the 21 form labels in choice order, so a row index equals its choice.
void FillRecurCombo(HWND list, const DateRec& date) {
    if (!list) return;
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (LONG choice = 0; choice < kRecurChoiceCount; ++choice) {
        const std::u16string label = RecurChoiceLabel(choice, date, RecurLabels::Form);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    }
}

void FillRecurComboFromDlg(HWND dialog, int pickerId) {
    SYSTEMTIME picked{};
    // When the picker reports no date, GetSystemTime supplies the current UTC time.
    if (DateTime_GetSystemtime(GetDlgItem(dialog, pickerId), &picked) == GDT_NONE) GetSystemTime(&picked);
    DateRec date;
    DateAssignByVal(date, picked);
    RefillOccursList(dialog, date);
}

// The selection and the presence of the blank row are read before the refill, since resetting the
// list loses both. The selection is restored by index; no selection (-1) stays none.
void RefillOccursList(HWND dialog, const DateRec& date) {
    const HWND list = GetDlgItem(dialog, kOccursListId);
    if (!list) return;
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    const bool unnamed = SendMessageW(list, LB_GETCOUNT, 0, 0) > kUnnamedRow;
    FillRecurCombo(list, date);
    if (unnamed) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u""));
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// The blank row is added only when the count is at most 21, so repeated calls add one row at most;
// index 21 is then selected.
void ShowOccursUnnamed(HWND list) {
    if (!list) return;
    if (SendMessageW(list, LB_GETCOUNT, 0, 0) <= kUnnamedRow)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u""));
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(kUnnamedRow), 0);
}

// Both the blank row (21) and no selection (-1) give kRecurUnnamed.
LONG FormOccursChoice(HWND list) {
    const LRESULT row = SendMessageW(list, LB_GETCURSEL, 0, 0);
    return row >= 0 && row < kRecurChoiceCount ? static_cast<LONG>(row) : kRecurUnnamed;
}

// The label set follows the screen, and the old choices are dropped first.
void FillRecurChoices2(HWND, ValSnap& row, const DateRec& date) {
    const RecurLabels labels = ListLabelsForScreen();
    row.choices.RemoveAll();
    for (LONG choice = 0; choice < kRecurChoiceCount; ++choice) row.choices.Append(RecurChoiceLabel(choice, date, labels));
}

// Only a captured value of kRecurUnnamed is copied to the index, leaving -1, which is no choice;
// other values and a row with no variable are left as captured.
void ShowOccursRowUnnamed(ValSnap& row) {
    if (row.live && *static_cast<const LONG*>(row.live) == kRecurUnnamed) row.indexValue = kRecurUnnamed;
}

// A snapshot of g_CustomRecur with the choice. One taken when the editor opens and one at Done let
// RecurChangeOf tell what changed; weekdays go into an array so that they compare element by
// element.
RecurFields TakeRecurFields(LONG occurs) {
    const CustomRecurState& state = g_CustomRecur;
    RecurFields fields;
    fields.occurs = occurs;
    fields.everyN = state.everyN;
    std::copy(std::begin(state.weekdays), std::end(state.weekdays), fields.weekdays.begin());
    fields.endDateSet = state.endDateSet;
    fields.endDate = state.endDate;
    fields.endsAfter = state.endsAfter;
    fields.occurrences = state.occurrences;
    return fields;
}

// Example: when only the occurrence count changes, say from 10 to 12, shape is false and end is
// true, so Done writes only the end.
RecurChange RecurChangeOf(const RecurFields* opened, const RecurFields& now, bool referenceMoved) {
    if (!opened) return RecurChange{};
    RecurChange change;
    change.shape = referenceMoved || opened->occurs != now.occurs || opened->everyN != now.everyN ||
                   opened->weekdays != now.weekdays;
    change.end = opened->endDateSet != now.endDateSet || !(opened->endDate == now.endDate) ||
                 opened->endsAfter != now.endsAfter || opened->occurrences != now.occurrences;
    return change;
}

// Changed occurrences are counted before and after the choice is applied, so the question concerns
// the pattern just written. No loss returns true without asking. No returns false.
bool ApplyRecurChoice(IAppointment* appt, IRecurrencePattern* pattern, LONG choice, const DateRec& date,
                      DATE patternStart, HWND owner, RecurChange change) {
    const int changedBefore = ChangedOccurrenceCount(pattern);
    if (!ApplyChoice(appt, pattern, choice, date, patternStart, owner, change)) return false;
    // The pattern object follows the item: after Once it holds no pattern, and so none of them.
    const int lost = changedBefore - ChangedOccurrenceCount(pattern);
    if (lost <= 0) return true;
    const std::u16string question =
        lost == 1 ? std::u16string(u"1 changed occurrence of this series falls on a day the new pattern does not give"
                                   u" and will be lost. Save the series?")
                  : platform::FormatW(u"%d changed occurrences of this series fall on days the new pattern does not"
                                      u" give and will be lost. Save the series?", lost);
    return ShowMessage(owner, question.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Tasks are applied without the changed-occurrence question.
bool ApplyRecurChoice(ITask* task, IRecurrencePattern* pattern, LONG choice, const DateRec& date, DATE patternStart,
                      HWND owner, RecurChange change) {
    return ApplyChoice(task, pattern, choice, date, patternStart, owner, change);
}
