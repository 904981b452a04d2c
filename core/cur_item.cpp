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

namespace {

// The selection names an occurrence by its start that runs on the selected day: one begun that day,
// or one begun earlier that the cached month carries into the day.
bool SelectionStartNamesOccurrence() {
    if (g_CurItem.kind != kItemAppt) return false;
    const DateRec& start = g_CurItem.date;
    const DateRec& day = g_SelectedDate;
    if (DateSameDay(start, day)) return true;
    if (!DateIsBefore(start, DateRec(day.wYear, day.wMonth, day.wDay)) || !g_ApptCache.curSpans) return false;
    for (const TimeSpan& span : *g_ApptCache.curSpans)
        if (span.oid == g_CurItem.oid && DateEqual(span.start, start) &&
            SpanCoversDay(span, day.wYear, day.wMonth, day.wDay))
            return true;
    return false;
}

}  // namespace

DateRec SelectedOccurrenceDate() {
    const DateRec day(g_SelectedDate.wYear, g_SelectedDate.wMonth, g_SelectedDate.wDay);
    return SelectionStartNamesOccurrence() ? g_CurItem.date : day;
}

DateRec SelectedOccurrenceOriginal() { return SelectionStartNamesOccurrence() ? g_CurItem.original : DateRec(); }
