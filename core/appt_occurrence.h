// One occurrence of a recurring appointment, as the editors edit it alone.
#pragma once

#include "core/date_rec.h"
#include "platform/poom.h"
#include "platform/types.h"

// The occurrence of the series that the date names: the one starting at its time of day when the
// date has one, else the one that runs on its day (begun that day or earlier); the one given on the
// original day when that is set (OccurrenceOfSeriesAt); or null (the error shown).
IAppointment* GetOccurrenceOnDate(LONG oid, const DateRec& date, const DateRec& original = DateRec());
