// Commands on the current item that work through POOM: a task made into an appointment and back, an
// appointment or a task made for the selected contact, and the cancellation of a meeting request.
#pragma once

#include "platform/types.h"

// The current task becomes an appointment once the new appointment's editor is left with Done; the
// task is deleted then. fromConversion 0: the command comes from the task list, whose selected task is
// taken first.
void ConvertTskToAppt(LONG fromConversion);
// The selected schedule row's appointment (of a series, its occurrence on the selected day) becomes a
// task, or its task an appointment, in the same way.
void ConvertCurItem();
// A new appointment or task named after the selected contact; Done in its editor stores it and links
// it to the contact.
void CreateApptForCts();
void CreateTskForCts();
// Sends the cancellation of the current appointment's meeting request.
void CancelMeetingRequest();
