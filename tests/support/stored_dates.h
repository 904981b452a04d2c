// The date an item of the PIM store holds in one of its date fields, read through the running
// program's session as another reader would: nothing when the field holds none (a reminder that is
// off, a task without a start).
#pragma once

#include <optional>

#include "core/date_rec.h"
#include "core/poom_session.h"
#include "platform/poom.h"

namespace testsupport {

enum class StoredField { kStart, kEnd, kDue, kReminder, kBirthday, kAnniversary };

inline std::optional<DateRec> StoredDate(LONG oid, StoredField field) {
    PoomPtr<IDispatch> item;
    if (GetPoomApp()->GetItemFromOid(oid, item.Out()) != S_OK) return std::nullopt;
    DATE value = POOM_NO_DATE;
    if (const PoomPtr<IAppointment> appt = QueryPoom<IAppointment>(item.Get(), IID_IAppointment)) {
        if (field == StoredField::kStart) appt->get_Start(&value);
        else appt->get_End(&value);
    } else if (const PoomPtr<ITask> task = QueryPoom<ITask>(item.Get(), IID_ITask)) {
        VARIANT_BOOL reminded = VARIANT_FALSE;
        task->get_ReminderSet(&reminded);
        if (field == StoredField::kStart) task->get_StartDate(&value);
        else if (field == StoredField::kDue) task->get_DueDate(&value);
        else if (reminded != VARIANT_FALSE) task->get_ReminderTime(&value);
    } else if (const PoomPtr<IContact> contact = QueryPoom<IContact>(item.Get(), IID_IContact)) {
        if (field == StoredField::kBirthday) contact->get_Birthday(&value);
        else contact->get_Anniversary(&value);
    }
    DateRec date;
    if (!PoomDateToDateRec(GetPoomApp(), value, date)) return std::nullopt;
    return date;
}

}  // namespace testsupport
