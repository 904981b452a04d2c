// Reading ahead the months a user moving through the calendar comes to next: the store reads them
// while the user looks at the month shown, so that the step's own read finds them ready (see
// platform::ReadAheadPimItems). Nothing goes into the month cache before a step asks for it.
#pragma once

#include <string>
#include <vector>

enum class MonthStep { Forward, Back };

// The restrictions of the months that one more step of `step` from the shown month reads and the
// cache does not hold: the month the step shows, the next one that the split month's preview shows
// beside it, and the one before that the cache keeps with it.
std::vector<std::u16string> MonthsToReadAhead(MonthStep step);
// Has the store read those months ahead on a thread of its own.
void ReadAheadMonths(MonthStep step);
