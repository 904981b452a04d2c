// The 21 "Occurs" choices by which every editor keeps an item's recurrence: their labels for a
// reference date (the item's start), and the one rule that turns a choice into a POOM pattern.
#pragma once

#include <array>
#include <string>

#include "core/date_rec.h"
#include "core/val_snap.h"
#include "editors/custom_recur.h"
#include "editors/editor_state.h"
#include "platform/poom.h"
#include "platform/types.h"

inline constexpr LONG kRecurChoiceCount = 21;
inline constexpr LONG kRecurOnce = 0;
inline constexpr LONG kRecurEveryXDays = 3;
inline constexpr LONG kRecurCustomWeek = 8;
// A stored pattern that no choice names (every 5 weeks, say): the editors show no choice; only an
// end the user changed is written to it.
inline constexpr LONG kRecurUnnamed = -1;
inline constexpr int kOccursListId = 1024;
inline constexpr int kStartDatePickerId = 1012;

// Which of the three label sets: the forms' list box, or the list-style editors' long (QVGA
// landscape) and short (every other screen) choice lists.
enum class RecurLabels { Form, ListLong, ListShort };

// "1st", "2nd", "3rd", "4th", "11th", "21st"...
std::u16string FormatNumDate(int number);
// The week of the month of the date's weekday (1..5).
int RecurInstance(const DateRec& date);
// The week of the month the week-of-month choices name and save for the date: the opened pattern's
// own on its start day (its "last" stays the last), else the date's; 5 is the last.
int RecurChoiceInstance(const DateRec& date);
// The label of one choice for the reference date; empty for an index outside 0..20.
std::u16string RecurChoiceLabel(LONG choice, const DateRec& date, RecurLabels labels);
RecurLabels ListLabelsForScreen();

// Empties the list box and adds the 21 form labels; selects nothing. A null window does nothing.
void FillRecurCombo(HWND list, const DateRec& date);
// Refills the Occurs list (1024) for the picker's date (the current time when it holds none) and
// keeps the selected index.
void FillRecurComboFromDlg(HWND dialog, int pickerId);
// The same for a date: the labels follow it, the choice (or the blank row) stays.
void RefillOccursList(HWND dialog, const DateRec& date);
// The forms' Occurs list for a pattern no choice names: a blank row after the 21 choices, selected,
// so that the list names none. Picking a choice leaves it behind.
void ShowOccursUnnamed(HWND list);
// The choice of the forms' Occurs list; kRecurUnnamed for the blank row or no selection.
LONG FormOccursChoice(HWND list);
// The list-style editors' Occurs row: its choice texts become the 21 list labels.
void FillRecurChoices2(HWND window, ValSnap& row, const DateRec& date);
// After the row captured its value: an unnamed pattern shows no choice, not the nearest one.
void ShowOccursRowUnnamed(ValSnap& row);

// What an item's pattern is made of in the editors: the Occurs choice, the custom interval and
// weekdays, and the end of the series (g_CustomRecur).
struct RecurFields {
    LONG occurs = kRecurOnce;
    LONG everyN = 1;
    std::array<LONG, kDaysInWeek> weekdays{};
    LONG endDateSet = 0;
    EditedDate endDate;
    LONG endsAfter = 0;
    LONG occurrences = 0;
    bool operator==(const RecurFields&) const = default;
};
RecurFields TakeRecurFields(LONG occurs);

// Which part of the pattern Done writes.
struct RecurChange {
    bool shape = true;  // the choice's pattern, then its end
    bool end = true;    // the end alone
};
// For a new item (opened null) all of it; else the shape when the choice, its custom interval or
// weekdays, or the reference day (referenceMoved) changed, and the end when the end changed. A
// pattern the user did not touch is left as the store holds it (instance, mask, interval, end).
RecurChange RecurChangeOf(const RecurFields* opened, const RecurFields& now, bool referenceMoved);

// The savers' rule, for the parts that changed: choice 0 clears the item's recurrence, any other
// sets the pattern's type, start (patternStart), interval, mask, day, instance and month as the
// choice says, then the end from g_CustomRecur; of a pattern no choice names (kRecurUnnamed) only
// the end. An end date before the reference date shows the message and returns false: the save is
// abandoned. The item and the pattern stay the caller's.
bool ApplyRecurChoice(IAppointment* appt, IRecurrencePattern* pattern, LONG choice, const DateRec& date,
                      DATE patternStart, HWND owner, RecurChange change = {});
bool ApplyRecurChoice(ITask* task, IRecurrencePattern* pattern, LONG choice, const DateRec& date,
                      DATE patternStart, HWND owner, RecurChange change = {});
