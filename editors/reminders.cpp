// The reminder choices of the appointment editors and the custom reminder span.
#include "editors/reminders.h"

#include <vector>

#include "core/app_settings.h"
#include "core/appt_record.h"
#include "core/screen_class.h"
#include "editors/editor_state.h"
#include "editors/number_rows.h"
#include "editors/res_text.h"
#include "platform/controls.h"
#include "platform/text.h"
#include "platform/user.h"
#include "resources/resource.h"

// The custom reminder span shared by the form, the list-style dialog and the load and save code
// below.
CustomReminderState g_CustomReminder;

namespace {

constexpr int kReminderLabelChars = 64;
constexpr LONG kMinutesPerHour = 60;
constexpr LONG kHoursPerDay = 24;

struct ReminderChoice {
    LONG minutes;
    UINT labelId;  // the "off" row's labels are chosen by screen and editor
};

// The index in this table is the choice number. Entry 0 is off, and its label id 0 is replaced at
// run time in ReminderChoiceLabel.
constexpr ReminderChoice kReminderChoices[kReminderChoiceCount] = {
    {kReminderOff, 0},
    {1, IDS_REMIND_1_MINUTE},
    {5, IDS_REMIND_5_MINUTES},
    {10, IDS_REMIND_10_MINUTES},
    {15, IDS_REMIND_15_MINUTES},
    {30, IDS_REMIND_30_MINUTES},
    {60, IDS_REMIND_1_HOUR},
    {120, IDS_REMIND_2_HOURS},
    {300, IDS_REMIND_5_HOURS},
    {1440, IDS_REMIND_1_DAY},
    {2880, IDS_REMIND_2_DAYS},
    {10080, IDS_REMIND_1_WEEK},
};

// The list-style dialog's rows: heading, check box and three numbers.
enum ReminderRowKind : LONG { kRowCheck = 0, kRowChoice = 1, kRowCaption = 5 };

// field is a pointer to a member of CustomReminderState, so each row binds to that member of
// g_CustomReminder. The caption row has none.
struct ReminderRow {
    UINT labelId;
    LONG kind;
    LONG CustomReminderState::*field;
};

constexpr ReminderRow kReminderRows[] = {
    {IDS_CUSTOM_REMINDER, kRowCaption, nullptr},
    {IDS_USE_CUSTOM_REMINDER, kRowCheck, &CustomReminderState::useCustom},
    {IDS_REMIND_DAYS, kRowChoice, &CustomReminderState::days},
    {IDS_REMIND_HOURS, kRowChoice, &CustomReminderState::hours},
    {IDS_REMIND_MINUTES, kRowChoice, &CustomReminderState::minutes},
};

// The snapshots that back the list-style custom reminder dialog, rebuilt by BuildReminderSnaps.
ValSnapArray g_ReminderSnaps;

// Days run 0 to 60, hours 0 to 23, minutes 0 to 59. BuildReminderSnaps matches rows to these
// ranges by their live pointer.
constexpr NumberRowRange kReminderRanges[] = {
    {&g_CustomReminder.days, 0, 60, 0},
    {&g_CustomReminder.hours, 0, 23, 0},
    {&g_CustomReminder.minutes, 0, 59, 0},
};

}  // namespace

LONG ReminderChoiceMinutes(int choice) {
    // An index outside the table reads as off rather than indexing past the table.
    if (choice < 0 || choice >= kReminderChoiceCount) return kReminderOff;
    return kReminderChoices[choice].minutes;
}

int ReminderChoiceOf(LONG minutes) {
    // Linear search that returns the first match. 0 minutes matches the off entry and gives 0.
    for (int choice = 0; choice < kReminderChoiceCount; ++choice) {
        if (kReminderChoices[choice].minutes == minutes) return choice;
    }
    return -1;
}

LONG CustomReminderMinutes(const CustomReminderState& state) {
    // For example, 1 day, 2 hours and 30 minutes gives 30 + (2 + 24 × 1) × 60 = 1590 minutes.
    return state.minutes + (state.hours + kHoursPerDay * state.days) * kMinutesPerHour;
}

void SetCustomReminderFromMinutes(CustomReminderState& state, LONG minutes) {
    state.useCustom = 1;
    // This undoes CustomReminderMinutes: whole days first, then whole hours of the rest, then the
    // leftover minutes. Days are not capped at the dialog's range of 60.
    state.days = minutes / kMinutesPerDay;
    state.hours = minutes % kMinutesPerDay / kMinutesPerHour;
    state.minutes = minutes % kMinutesPerHour;
}

std::u16string ReminderChoiceLabel(int choice, ReminderLabels labels, bool landscape) {
    if (choice < 0 || choice >= kReminderChoiceCount) return std::u16string();
    UINT id = kReminderChoices[choice].labelId;
    // The off row has three labels. Landscape always gets the long text; otherwise the form gets
    // IDS_REMIND_NO_REM and the list row IDS_REMIND_NONE.
    if (choice == 0) {
        id = landscape ? IDS_REMIND_NO_REMINDER : labels == ReminderLabels::Form ? IDS_REMIND_NO_REM : IDS_REMIND_NONE;
    }
    return LoadResStr(id, kReminderLabelChars);
}

std::u16string CustomReminderLabel(const CustomReminderState& state, bool landscape) {
    // The format receives days, hours and minutes in that order, as ints.
    const std::u16string format = LoadResStr(landscape ? IDS_REMINDER_SPAN_FMT : IDS_REMINDER_SPAN_SHORT_FMT);
    return platform::FormatW(format.c_str(), static_cast<int>(state.days), static_cast<int>(state.hours),
                             static_cast<int>(state.minutes));
}

void FillReminderCombo(HWND dialog) {
    const HWND list = GetDlgItem(dialog, kReminderListId);
    const bool landscape = IsLandscapeScreen() != FALSE;
    for (int choice = 0; choice < kReminderChoiceCount; ++choice) {
        const std::u16string label = ReminderChoiceLabel(choice, ReminderLabels::Form, landscape);
        // Labels are added in choice order, so a list index equals a choice number.
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    }
    const int selected = ReminderChoiceOf(g_Settings.defRem);
    // When the default reminder is not one of the twelve choices, the list is left with no
    // selection.
    if (selected >= 0) SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void RelabelReminderList(HWND dialog) {
    const HWND list = GetDlgItem(dialog, kReminderListId);
    if (!list) return;
    const bool landscape = IsLandscapeScreen() != FALSE;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    std::vector<std::u16string> labels;
    // The list is relabelled only in its two known shapes: the single custom row, or all twelve
    // choices. Any other count leaves labels empty and changes nothing.
    if (g_CustomReminder.useCustom != 0 && count == 1) {
        labels.push_back(CustomReminderLabel(g_CustomReminder, landscape));
    } else if (count == kReminderChoiceCount) {
        for (int choice = 0; choice < kReminderChoiceCount; ++choice)
            labels.push_back(ReminderChoiceLabel(choice, ReminderLabels::Form, landscape));
    }
    // The selection is read before rows are deleted, because removing the selected row clears it.
    // It is restored afterwards.
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    for (std::size_t row = 0; row < labels.size(); ++row) {
        // Each row is deleted and a new one inserted at the same index, so the order and count
        // stay the same.
        SendMessageW(list, LB_DELETESTRING, row, 0);
        SendMessageW(list, LB_INSERTSTRING, row, reinterpret_cast<LPARAM>(labels[row].c_str()));
    }
    if (!labels.empty() && selected >= 0) SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void FillReminderRowChoices(ValSnap& row) {
    // The choices are cleared first, so repeated calls do not duplicate them.
    row.choices.RemoveAll();
    const bool landscape = IsLandscapeScreen() != FALSE;
    for (int choice = 0; choice < kReminderChoiceCount; ++choice) {
        AddStrToList(row, ReminderChoiceLabel(choice, ReminderLabels::ListRow, landscape));
    }
}

void AddStrToList(ValSnap& row, const std::u16string& text) { row.choices.Append(text); }

void UpdateReminderListAfterCustom(HWND dialog, LONG wasCustom) {
    const HWND list = GetDlgItem(dialog, kReminderListId);
    // A custom span replaces the list with its one label, selected and disabled. Focus moves to
    // the private box because the disabled list cannot keep it.
    if (g_CustomReminder.useCustom != 0) {
        SendMessageW(list, LB_RESETCONTENT, 0, 0);
        const std::u16string label = CustomReminderLabel(g_CustomReminder, IsLandscapeScreen() != FALSE);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
        SendMessageW(list, LB_SETCURSEL, 0, 0);
        EnableWindow(list, FALSE);
        SetFocus(GetDlgItem(dialog, kPrivateBoxId));
    } else if (wasCustom != 0) {
        SendMessageW(list, LB_RESETCONTENT, 0, 0);
        FillReminderCombo(dialog);
        EnableWindow(list, TRUE);
        SetFocus(list);
    } else {
        SetFocus(list);
    }
}

ValSnapArray& ReminderSnaps() { return g_ReminderSnaps; }

std::span<const NumberRowRange> ReminderNumberRanges() { return kReminderRanges; }

void BuildReminderSnaps() {
    g_ReminderSnaps.RemoveAll();
    for (const ReminderRow& entry : kReminderRows) {
        ValSnap row;
        // The address of the bound member of g_CustomReminder, or null for the caption row.
        void* live = entry.field ? &(g_CustomReminder.*entry.field) : nullptr;
        // Only the days, hours and minutes rows match a range and get number choices. The check
        // and caption rows match none.
        for (const NumberRowRange& range : kReminderRanges) {
            if (range.live == live) FillNumberRowChoices(row, range);
        }
        ValSnapSet(row, LoadResStr(entry.labelId, kRowLabelChars), entry.kind, live, nullptr);
        g_ReminderSnaps.Append(std::move(row));
    }
}

void ZeroUnusedCustomReminder() {
    // A span in use is kept, so the dialog opens on its values.
    if (g_CustomReminder.useCustom != 0) return;
    g_CustomReminder.days = 0;
    g_CustomReminder.hours = 0;
    g_CustomReminder.minutes = 0;
}

void InitReminderSnaps() {
    // Zeroing comes first so the rows built next snapshot zeros instead of a stale span.
    ZeroUnusedCustomReminder();
    BuildReminderSnaps();
}

void PutApptReminder(IAppointment* appt, int listChoice) {
    if (!appt) return;
    // The custom span decides before listChoice. A span of 0 minutes turns the reminder off and
    // leaves the stored minutes as they are.
    if (g_CustomReminder.useCustom != 0) {
        const LONG minutes = CustomReminderMinutes(g_CustomReminder);
        appt->put_ReminderSet(minutes != 0 ? VARIANT_TRUE : VARIANT_FALSE);
        if (minutes != 0) appt->put_ReminderMinutesBeforeStart(minutes);
        return;
    }
    // A choice outside 0 to 11, such as the -1 of an unlisted default, writes nothing.
    if (listChoice < 0 || listChoice >= kReminderChoiceCount) return;
    if (listChoice == 0) {
        appt->put_ReminderSet(VARIANT_FALSE);
        return;
    }
    appt->put_ReminderSet(VARIANT_TRUE);
    appt->put_ReminderMinutesBeforeStart(ReminderChoiceMinutes(listChoice));
}

int GetApptReminderChoice(IAppointment* appt) {
    // use-custom is cleared first, so a listed or absent reminder leaves no custom span from an
    // earlier item.
    g_CustomReminder.useCustom = 0;
    if (!appt) return 0;
    VARIANT_BOOL set = VARIANT_FALSE;
    LONG minutes = 0;
    appt->get_ReminderSet(&set);
    appt->get_ReminderMinutesBeforeStart(&minutes);
    // An unset reminder and a set one of 0 minutes both load as off (0).
    if (set == VARIANT_FALSE || minutes == 0) return 0;
    const int choice = ReminderChoiceOf(minutes);
    if (choice >= 0) return choice;
    // For example, 90 minutes is not listed, so it becomes a custom span of 0 days, 1 hour and 30
    // minutes, and -1 is returned.
    SetCustomReminderFromMinutes(g_CustomReminder, minutes);
    return -1;
}
