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
    std::vector<int> guessed;
    for (const NewMonthRead& read : reads) {
        restrictions.push_back(MonthRestriction(read.month.year, read.month.month));
        rooms.push_back(read.room);
        guessed.push_back(read.guessed);
    }
    // The heap of the months, each as the store counted it or, until it has, as guessed.
    const auto heap = [rooms, guessed](std::span<const int> elements) {
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < rooms.size(); ++i)
            bytes += NewMonthHeap(i < elements.size() && elements[i] >= 0 ? elements[i] : guessed[i], rooms[i]);
        return bytes;
    };
    // Made ready from the guess at once, beside the reading, so that a key that comes before the
    // count finds most of it ready; each count then asks again, the request replacing the one before.
    platform::PrepareHeap(heap({}));
    // Runs on the read-ahead thread: it uses only what it holds.
    platform::ReadAheadPimItems(olFolderCalendar, restrictions, [heap](std::span<const int> elements) {
        platform::PrepareHeap(heap(elements));
    });
}
