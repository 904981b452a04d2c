// Reading ahead the months a user moving through the calendar comes to next: the store reads them
// while the user looks at the month shown, so that the step's own read finds them ready (see
// platform::ReadAheadPimItems), and the memory their records take is made ready beside them (see
// platform::PrepareHeap). Nothing goes into the month cache before a step asks for it.
#pragma once

#include <vector>

#include "core/month_cache.h"

enum class MonthStep { Forward, Back };

// The months that one more step of `step` from the shown month reads and the cache does not hold:
// the month the step shows first, then the next one that the split month's preview shows beside it,
// and the one before that the cache keeps with it.
std::vector<NewMonthRead> MonthsToReadAhead(MonthStep step);
// Has the store read those months ahead on a thread of its own, and the heap that their records
// take beyond the storage they are given made ready beside the reading: at once as if each held as
// many as the month shown, and again as the store counts them, so that what is made ready comes
// to what the next months hold, whatever the months before held.
void ReadAheadMonths(MonthStep step);
