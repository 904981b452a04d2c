// Reading ahead the months that a further step of the calendar reads.
#include "core/month_read_ahead.h"

#include "core/app_settings.h"
#include "core/date_rec.h"
#include "core/month_cache.h"
#include "core/month_cache_edit.h"
#include "platform/poom.h"

std::vector<std::u16string> MonthsToReadAhead(MonthStep step) {
    int year = 0, month = 0;
    if (step == MonthStep::Forward)
        NextMonth(g_SelectedDate.wYear, g_SelectedDate.wMonth, year, month);
    else
        PrevMonth(g_SelectedDate.wYear, g_SelectedDate.wMonth, year, month);
    // The months LoadApptsForMonth reads for the month the step shows.
    struct Month {
        int year;
        int month;
    } reads[3] = {{year, month}, {}, {}};
    int count = 1;
    if (g_Settings.nextMonthPrev != 0 && g_Settings.splitMonth != 0) {
        NextMonth(year, month, reads[count].year, reads[count].month);
        ++count;
    }
    if (g_Settings.cacheLast != 0) {
        PrevMonth(year, month, reads[count].year, reads[count].month);
        ++count;
    }
    std::vector<std::u16string> restrictions;
    for (int i = 0; i < count; ++i)
        if (FindMonthBucket(reads[i].year, reads[i].month) < 0)
            restrictions.push_back(MonthRestriction(reads[i].year, reads[i].month));
    return restrictions;
}

void ReadAheadMonths(MonthStep step) { platform::ReadAheadPimItems(olFolderCalendar, MonthsToReadAhead(step)); }
