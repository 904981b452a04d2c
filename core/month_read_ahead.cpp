// Reading ahead the months that a further step of the calendar reads.
#include "core/month_read_ahead.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

#include "core/date_rec.h"
#include "core/month_cache.h"
#include "platform/memory.h"
#include "platform/poom.h"

std::vector<NewMonthRead> MonthsToReadAhead(MonthStep step) {
    int year = 0, month = 0;
    if (step == MonthStep::Forward)
        NextMonth(g_SelectedDate.wYear, g_SelectedDate.wMonth, year, month);
    else
        PrevMonth(g_SelectedDate.wYear, g_SelectedDate.wMonth, year, month);
    std::vector<NewMonthRead> reads = NewMonthsFor(year, month);
    // The step reads its own month last; it is read ahead first.
    if (!reads.empty() && reads.back().month.year == year && reads.back().month.month == month)
        std::rotate(reads.begin(), reads.end() - 1, reads.end());
    return reads;
}

void ReadAheadMonths(MonthStep step) {
    const std::vector<NewMonthRead> reads = MonthsToReadAhead(step);
    std::vector<std::u16string> restrictions;
    std::vector<std::size_t> rooms;
    for (const NewMonthRead& read : reads) {
        restrictions.push_back(MonthRestriction(read.month.year, read.month.month));
        rooms.push_back(read.room);
    }
    // Runs on the read-ahead thread: it uses only what it holds. Each count asks for the heap of
    // every month counted so far, a request replacing the one before.
    platform::ReadAheadPimItems(olFolderCalendar, restrictions, [rooms](std::span<const int> elements) {
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < elements.size() && i < rooms.size(); ++i) bytes += NewMonthHeap(elements[i], rooms[i]);
        platform::PrepareHeap(bytes);
    });
}
