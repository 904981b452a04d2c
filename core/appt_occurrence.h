// One occurrence of a recurring appointment, as the editors edit it alone.
#pragma once

#include "core/date_rec.h"
#include "platform/poom.h"
#include "platform/types.h"

// The occurrence of the series that runs on the date's day (begun that day or earlier), or null (the
// error shown).
IAppointment* GetOccurrenceOnDate(LONG oid, const DateRec& date);
