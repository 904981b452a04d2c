// The earlier multi-day appointments of a day in the drawn Day list: the spans of the shown month up
// to the first that starts on the day, those that cover it, whose appointment still loads and is not
// hidden. A span that no longer loads ends the section in every walk, so painter, hit test and
// selection steps agree on the rows.
#include "calendar/day_spans.h"

#include <algorithm>

#include "calendar/agenda_text.h"
#include "calendar/agenda_view.h"
#include "calendar/sched_rows.h"
#include "core/anniv_list.h"
#include "core/app_settings.h"
#include "core/appt_readers.h"
#include "core/cur_item.h"
#include "core/item_filters.h"
#include "core/month_cache.h"
#include "core/month_cache_edit.h"
#include "core/screen_class.h"
#include "core/theme_record.h"
#include "core/tsk_loading.h"
#include "core/view_id.h"
#include "lists/task_view.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "ui/gdi_scope.h"
#include "ui/layout.h"
#include "ui/main_state.h"
#include "ui/offscreen.h"
#include "ui/row_separator.h"

namespace {

// Height added to the walk's offset for each separator, counted even when nothing is drawn so
// measured and drawn heights agree.
constexpr int kSeparatorHeight = 5;
constexpr int kSeparatorInset = 15;
constexpr int kRowX = 8;
constexpr int kRowMargin = 2;

// An empty rectangle when the Agenda has no window, so every width and bottom derived from it is
// zero.
RECT AgendaClient() {
    RECT rc{};
    if (g_Agenda.wnd) GetViewClientRect(g_Agenda.wnd, rc);
    return rc;
}

// The walk of the section; `row` gets each loaded appointment with its top.
template <typename RowFn>
void ForEachSpanRow(const DateRec& day, RowFn&& row) {
    const SpanArray* spans = g_ApptCache.curSpans;
    if (!spans) return;
    for (const TimeSpan& span : *spans) {
        // The walk ends at the first span that starts on the day; only spans before it in the
        // month's array are considered.
        if (SpanStartsOn(span, day.wYear, day.wMonth, day.wDay)) return;
        if (!SpanCoversDay(span, day.wYear, day.wMonth, day.wDay)) continue;
        ApptRecord appt;
        if (!LoadApptByOid(span.oid, appt, span.start)) return;
        // A hidden appointment is skipped but the walk goes on with the next span.
        if (!AddApptUnlessHidden(appt)) continue;
        // A callback returning true ends the walk after this row.
        if (row(appt)) return;
    }
}

// The current item's row height, measured as the painters measure it; -1 when it is gone.
// The birthday or anniversary entry of the selected contact row on the day; -1 when none.
int SelectedAnnivAt(const DateRec& day) {
    // Birthday is tried before anniversary; only month and day are compared, so the entry's year
    // never rules it out.
    for (const LONG kind : {kAnnivBirthday, kAnnivAnniversary}) {
        const int at = FindRecordByTwoKeys(g_CurItem.oid, kind);
        if (at >= 0 && AnnivIsOn(GetAnnivEntryAt(g_AnnivList, at), day.wMonth, day.wDay)) return at;
    }
    return -1;
}

// Measures with the same row painters the walk uses (draw 0, y 0), so the strip and scroll
// rectangle match the listed row.
int CurrentRowHeight(HDC dc) {
    const DateRec day(g_SelectedDate.wYear, g_SelectedDate.wMonth, g_SelectedDate.wDay);
    switch (g_CurItem.kind) {
    case kItemAppt: {
        ApptRecord appt;
        // The occurrence is loaded by its selected date and original, so a recurring series yields
        // the row that was selected.
        if (!LoadApptByOid(g_CurItem.oid, appt, SelectedOccurrenceDate(), SelectedOccurrenceOriginal())) return -1;
        return DrawApptRow(dc, kRowX, 0, appt, day, 0, 0, 1);
    }
    case kItemTask: return TskRowHeight();
    case kItemContact: {
        if (SelectedAnnivAt(day) < 0) return -1;
        const SelectScope font(dc, g_Main.themeFonts[kFontNormal]);
        // A contact row is one agenda line in the normal theme font, plus 10 pixels on VGA.
        return AgendaLineHeight(dc) + (IsVgaScreen() ? 10 : 0);
    }
    default: return -1;
    }
}

}  // namespace

// Returns the height the section takes; `alternate` and `first` are shared with the rest of the
// day's walk, so the stripes and the first-separator rule carry on across sections.
int WalkDaySpanRows(HDC dc, int x, int top, const DateRec& day, LONG& alternate, LONG& first, int draw,
                    const DayRowVisitor& visit, bool& stopped) {
    int offset = 0;
    const bool inset = ThemeNeedsBarInset(g_Theme);
    ForEachSpanRow(day, [&](const ApptRecord& appt) {
        // Only a row that is not the list's first gets a separator. Example with the bar inset,
        // two rows of 20 and a row gap of 2: 5+20+2+5+20+2 = 54.
        if (!first && inset) {
            if (draw) {
                const RECT rc = AgendaClient();
                DrawSeparator(dc, top + offset + 2, rc.left, rc.right, kSeparatorInset);
            }
            offset += kSeparatorHeight;
        }
        first = 0;
        const int height = DrawApptRow(dc, x, top + offset, appt, day, alternate, draw, 0);
        // When the visitor stops here, the returned offset excludes this row's height and
        // `alternate` is not flipped. samePlace stays -1.
        if (visit && visit(DayRowSpot{appt.oid, kItemAppt, day, top + offset, height, appt.start})) {
            stopped = true;
            return true;
        }
        alternate = !alternate;
        offset += height + g_Agenda.rowGap;
        return false;
    });
    return offset;
}

// The plain painter and measurer: no visitor, so the walk always runs to the section's end.
int DrawDaySpanRows(HDC dc, int x, int top, const DateRec& day, LONG& alternate, LONG& first, int draw) {
    bool stopped = false;
    return WalkDaySpanRows(dc, x, top, day, alternate, first, draw, nullptr, stopped);
}

bool DayHasSpanRows(const DateRec& day) {
    bool any = false;
    // The assignment yields true, ending the walk at the first visible row, so no further spans
    // are loaded.
    ForEachSpanRow(day, [&](const ApptRecord&) { return any = true; });
    return any;
}

// Repaints only the selected row, into an offscreen strip the row's height, then blits it at its
// scrolled place; only in the Day and Dates views.
void DrawSelectedDayRow(HDC windowDC) {
    if ((ViewId != kViewDay && ViewId != kViewDates) || g_CurItem.oid == kNoId || g_CurItem.rowTop < 0) return;
    const RECT client = AgendaClient();
    // rowTop is a content coordinate; subtracting the scroll position gives the window row.
    const int y = g_CurItem.rowTop - GetViewScrollPos();
    const int height = CurrentRowHeight(windowDC);
    const int width = client.right - client.left;
    if (height <= 0 || width <= 0) return;
    OffscreenBuffer strip;
    if (!CreateOffscreen(strip, windowDC, width, height)) return;
    // The background is taken from content row rowTop, so the strip continues the view's
    // background seamlessly.
    DrawViewBackground(strip, 0, g_CurItem.rowTop);
    HDC dc = strip.memDC;
    const RECT row{0, 0, width, height};
    DrawRowSelection(dc, RECT{row.left, row.top, row.right, row.bottom - 1}, RECT{2, 1, width - 2, height - 1});
    const DateRec day(g_SelectedDate.wYear, g_SelectedDate.wMonth, g_SelectedDate.wDay);
    if (g_CurItem.kind == kItemAppt) {
        ApptRecord appt;
        if (LoadApptByOid(g_CurItem.oid, appt, SelectedOccurrenceDate(), SelectedOccurrenceOriginal()))
            DrawApptRow(dc, kRowX, 0, appt, day, 1, 1, 1);
    } else if (g_CurItem.kind == kItemTask) {
        // The id index maps the oid to a list position, checked against the list size before use.
        const LONG at = IdIndexGet(g_CurItem.oid, g_TskIdIndex);
        // Drawn without its item box, which would cover the selection under it.
        if (at >= 0 && at < g_TskList.Size()) DrawTskRow(dc, row, g_TskList[at], true, true, true, false);
    } else if (g_CurItem.kind == kItemContact) {
        const int at = SelectedAnnivAt(day);
        if (at >= 0)
            DrawAnnivRow(dc, g_Agenda.wnd, kRowX, 0, GetAnnivEntryAt(g_AnnivList, at), day.wYear, 1, 1, 1, true);
    }
    BitBlt(windowDC, client.left, y, width, height, dc, 0, 0, SRCCOPY);
    ReleaseOffscreen(strip);
}

void ScrollToCurrentAppt(int redraw) {
    if (g_CurItem.oid == kNoId || g_CurItem.rowTop < 0 || !g_Agenda.wnd) return;
    HDC dc = GetDC(g_Agenda.wnd);
    if (!dc) return;
    const int height = CurrentRowHeight(dc);
    ReleaseDC(g_Agenda.wnd, dc);
    if (height < 0) return;
    const RECT client = AgendaClient();
    // The row rectangle grown by kRowMargin on each side, in content coordinates.
    const RECT row{client.left + kRowMargin, g_CurItem.rowTop - kRowMargin, client.right - kRowMargin,
                   g_CurItem.rowTop + height + kRowMargin};
    const int position = GetViewScrollPos();
    // Example with rowTop 100, height 20, client bottom 200 and position 150: the top 98 is above
    // 150, but the bottom 122 lies within the first screen, so the view scrolls to 0.
    if (row.top < position) {
        if (row.bottom < client.bottom) {
            SetViewScrollPos(0);
            if (redraw) RedrawNow(g_Agenda.wnd);
            return;
        }
        SetViewScrollPos(row.top - kRowMargin);
    }
    // Compared against the position read before any change above; scrolls just far enough that the
    // row's bottom plus the margin shows.
    if (row.bottom > position + client.bottom) SetViewScrollPos(row.bottom - client.bottom + kRowMargin);
    if (redraw) RedrawNow(g_Agenda.wnd);
}
