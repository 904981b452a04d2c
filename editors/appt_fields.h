// What Done may write of an appointment, as both appointment editors (the form and the list-style
// editor) hold it, and the record of what the item held when the editor opened: Done writes a
// property only when the fields it is made from changed, and nothing at all without a change.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/item_edit.h"
#include "editors/editor_state.h"
#include "editors/recur_choices.h"
#include "editors/reminders.h"
#include "platform/poom.h"
#include "platform/types.h"

using AttendeePairs = std::vector<std::pair<std::u16string, std::u16string>>;

struct ApptFields {
    std::u16string subject;
    std::u16string location;
    std::u16string notes;
    LONG reminder = 0;  // the reminder choice; -1 with a custom span, or none in the form's list
    CustomReminderState customReminder;
    LONG sensitivity = 0;
    LONG allDay = 0;
    LONG status = 0;
    EditedDate start;  // the day and time of day the editor shows
    EditedDate end;
    RecurFields recur;
    std::u16string categories;  // the whole text, project categories first
    AttendeePairs attendees;
    LONG icon = -1;
    bool operator==(const ApptFields&) const = default;
};

// One appointment editor is open at a time.
extern ItemEdit<ApptFields> g_ApptEdit;

// The attendees of g_AttendeeArray as the fields hold them.
AttendeePairs TakeAttendeePairs();
// Start and end are written together (the store keeps the start and the length), when either of
// them or the all-day flag changed.
bool ApptDatesChanged(const ApptFields& now);
// Which part of the pattern Done writes; its reference is the start day.
RecurChange ApptRecurChange(const ApptFields& now);

// The editors of one occurrence gray what it cannot keep of its own (attendees, icon, recurrence,
// a template's categories): each would change the whole series.
void GrayOccurrenceCommands(HMENU menu);
// Whether the editor is for one occurrence of a series.
bool EditingOccurrence();

// A date the appointment holds (get_Start, get_End); false when it gives none.
bool ReadApptDate(IAppointment& appt, HRESULT (IAppointment::*get)(DATE*), DateRec& out);
