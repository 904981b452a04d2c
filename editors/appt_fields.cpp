// The appointment editors' record of what the item held when they opened it.
#include "editors/appt_fields.h"

#include "core/poom_session.h"
#include "editors/appt_form.h"
#include "editors/attendees.h"
#include "platform/menus.h"
#include "resources/resource.h"

// Keeps what the open appointment editor held when it opened, so that Done can tell which fields
// changed. The helpers compare that record with the current fields, copy the shared attendee list
// into field form, read the item's dates, and gray the commands that would change a whole series
// while only one occurrence is being edited.
ItemEdit<ApptFields> g_ApptEdit;

AttendeePairs TakeAttendeePairs() {
    AttendeePairs pairs;
    for (const Attendee& attendee : g_AttendeeArray) pairs.emplace_back(attendee.name, attendee.address);
    return pairs;
}

bool ApptDatesChanged(const ApptFields& now) {
    return g_ApptEdit.Changed(now, &ApptFields::allDay, &ApptFields::start, &ApptFields::end);
}

RecurChange ApptRecurChange(const ApptFields& now) {
    const ApptFields* opened = g_ApptEdit.Opened();
    // With no opened record, moved is false and RecurChangeOf gets no earlier pattern; a start
    // moved to another day counts as moved even if its time of day stays the same.
    const bool moved = opened && !DateSameDay(opened->start, now.start);
    return RecurChangeOf(opened ? &opened->recur : nullptr, now.recur, moved);
}

bool ReadApptDate(IAppointment& appt, HRESULT (IAppointment::*get)(DATE*), DateRec& out) {
    DATE value = 0;
    // The DATE is converted only when the getter succeeds; value starts at 0 so it is defined on
    // every path.
    return SUCCEEDED((appt.*get)(&value)) && PoomDateToDateRec(GetPoomApp(), value, out);
}

bool EditingOccurrence() { return g_ApptEditFlags.occurrenceOnly != 0; }

void GrayOccurrenceCommands(HMENU menu) {
    // The commands are enabled explicitly when not editing an occurrence, so a menu grayed by an
    // earlier occurrence edit does not stay gray.
    const UINT state = EditingOccurrence() ? MF_GRAYED : MF_ENABLED;
    for (const UINT id : {IDM_ATTENDEES, IDM_CUSTOM_RECURRENCE, IDM_ASSIGN_ICON, IDM_APPLY_TEMPLATE})
        EnableMenuItem(menu, id, MF_BYCOMMAND | state);
}
