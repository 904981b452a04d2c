// The global selection and its reset.
#include "core/cur_item.h"

#include "core/month_cache.h"

CurItem g_CurItem;

void ResetSelection() {
    g_CurItem.oid = kNoId;
    g_CurItem.listIndex = kNoId;
    g_CurItem.rowIndex = kNoId;
    g_CurItem.kind = kItemNone;
    g_CurItem.rowTop = -1;
}

DateRec SelectedOccurrenceDate() {
    const DateRec day(g_SelectedDate.wYear, g_SelectedDate.wMonth, g_SelectedDate.wDay);
    return g_CurItem.kind == kItemAppt && DateSameDay(g_CurItem.date, day) ? g_CurItem.date : day;
}
