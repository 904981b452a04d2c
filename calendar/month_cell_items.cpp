// The contents of a month cell: the day items as text, or the day bar with item marks and corner
// icons, in the sizes and places each screen class gives them.
#include "calendar/month_cell_items.h"

#include "calendar/day_bars.h"
#include "calendar/day_items.h"
#include "calendar/month_paint_index.h"
#include "core/app_settings.h"
#include "core/cat_filter.h"
#include "core/month_cache.h"
#include "core/month_cache_edit.h"
#include "core/screen_class.h"
#include "core/tsk_loading.h"
#include "ui/image_lists.h"
#include "ui/item_paint.h"

namespace {

constexpr int kTallCell = 32;
constexpr int kLowCell = 18;
constexpr int kMarkHeight = 8;
constexpr int kMarkGap = 2;

// Wide screens are the WQVGA and WVGA classes. They push the default mark origin 7 pixels lower.
bool WideScreen() { return IsWqvgaScreen() || IsWvgaScreen(); }
bool QvgaLandscape() { return IsQvgaScreen() && IsLandscapeScreen(); }
bool WqvgaLandscape() { return IsWqvgaScreen() && IsLandscapeScreen(); }
// The split month has its selected-day pane beside the grid rather than below it.
bool SideSplit() { return g_Settings.splitMonth && !g_Settings.botSplit; }
// True when the day falls in the grid's first column: weekday 1 with the Monday start, weekday 0
// otherwise. With ISO weeks that column's label is the week number instead of the day.
bool InFirstColumn(int year, int month, int day) {
    return WeekdayOf(year, month, day) == (g_Settings.mondayStart ? 1 : 0);
}

// An item gets no mark when private items are hidden and its sensitivity is above zero, or when
// the category filter rejects it.
bool Hidden(const ApptRecord& appt) {
    return (g_Settings.hidePrivate && appt.sensitivity > 0) || !ApptPassCatFilter(appt);
}

// Where DrawCellBarsAndMarks puts the bar and the marks.
struct BarsAndMarks {
    // Passed to DrawApptBars as the bar height.
    int barHeight;
    // Subtracted from the cell's y before the bar is drawn.
    int shift;
    // Added to the cell's y before the marks are laid out.
    int marksOffset;
    // Sends 1 as the last argument of DrawApptBars when set.
    bool compact;
    // When false, no corner icons are drawn, and the task and day marks go into the mark slots
    // instead.
    bool cellIcons;
};

// Checks VGA first, then WQVGA, then any other landscape screen, then square, then the rest. For
// example, a WQVGA landscape screen gets a 4-pixel bar raised by 6, marks 2 pixels down, and no
// corner icons.
BarsAndMarks ChooseBarsAndMarks() {
    if (IsVgaScreen()) {
        if (IsLandscapeScreen()) return {10, 3, 20, false, true};
        if (IsPortraitScreen()) return {10, 0, 20, false, true};
        return {10, 0, 9, false, true};
    }
    if (IsWqvgaScreen()) return IsLandscapeScreen() ? BarsAndMarks{4, 6, 2, false, false} : BarsAndMarks{4, 0, 10, false, true};
    if (IsLandscapeScreen()) return {5, 1, 2, true, false};
    if (IsSquareScreen()) return {5, 0, 9, true, true};
    return {5, 0, 10, true, true};
}

// Decides whether DrawMonthCellItems takes the bar-and-marks path. On VGA it does unless the
// screen is landscape with the pane split below. On QVGA it does only when unsplit. On WQVGA it
// does only in portrait with a split month.
bool UsesBarsAndMarks() {
    if (IsVgaScreen()) return !(IsLandscapeScreen() && g_Settings.splitMonth && g_Settings.botSplit);
    if (IsQvgaScreen() && !g_Settings.splitMonth) return true;
    return IsWqvgaScreen() && IsPortraitScreen() && g_Settings.splitMonth;
}

// The slots of the item marks: origin, columns, rows, steps and icon size.
struct MarkSlots {
    int x0;
    int y0;
    int columns;
    int rows;
    int stepX;
    int stepY;
    // Selects large icons, and with them larger steps and another grid.
    bool large;
};

// Starts from three columns of two rows (three rows on wide portrait screens), stepped 10 across
// and 10 down, just below the day label. It then narrows for low cells and QVGA landscape, and
// regrids for large icons. Example: a QVGA portrait cell with rh 40 and label height 12 puts its
// first slot at (x+3, y+13): three by two slots, small icons.
MarkSlots LayoutMarks(int x, int y, int rh, int year, int month, int day, int labelWidth, int labelHeight) {
    const bool q = QvgaLandscape();
    const bool split = g_Settings.splitMonth != 0;
    // Cells below kLowCell move the marks up 3 pixels.
    const int lowShift = rh < kLowCell ? 3 : 0;
    MarkSlots s{x + 3, y - 1 - lowShift + labelHeight + 2 + (WideScreen() ? 7 : 0),
                q ? (SideSplit() ? 3 : (WqvgaLandscape() ? 5 : 4)) : 3,
                WideScreen() && IsPortraitScreen() ? 3 : 2, 10, kMarkHeight + kMarkGap, false};
    // Large icons are used on every VGA screen. On QVGA landscape they are used only when the
    // setting asks, the cell is tall and the month is not split.
    s.large = IsVgaScreen() || (q && g_Settings.bigQvgaLsCalIcons && rh >= kTallCell && !split);
    // Set only by the plain low-cell branch, so the non-QVGA override below keeps that branch's x
    // origin and 10-pixel step.
    bool belowLow = false;
    if (rh < kTallCell) {
        s.rows = 1;
        if (q) {
            // The week-label column of an ISO-week grid loses one slot.
            s.columns = g_Settings.isoWeek && InFirstColumn(year, month, day) ? 2 : 3;
            // On QVGA landscape low cells, the marks start right of the day label, on the label's
            // own line.
            s.x0 = x + 3 + labelWidth;
            s.y0 = y - 1 - lowShift + 4;
            // Very low split cells put their marks at a fixed place in the cell; measured from the
            // screen's edge they would pile up in the first column.
            if (split && rh < 16) {
                s.x0 = x + 9;
                s.y0 += 1;
            } else if (split && rh == 16) {
                s.x0 = x + 5;
                s.y0 += 6;
            }
        } else if (IsQvgaScreen()) {
            // QVGA portrait low cells raise the marks 4 pixels, or 8 when also below kLowCell.
            s.y0 -= 4 + (rh < kLowCell ? 4 : 0);
        } else if (rh >= kLowCell) {
            if (split) s.y0 -= 2;
        } else {
            belowLow = true;
            s.x0 = x + 10;
            s.columns = 2;
            s.y0 = y - 1 - 3 + 2;
        }
    } else if (q || (IsQvgaScreen() && split)) {
        // Tall cells on QVGA landscape, or in a split QVGA month, still get one row of marks.
        s.rows = 1;
    }
    // Every screen but QVGA starts the marks at x+1 with a 9-pixel step, except the plain low-cell
    // layout.
    if (!IsQvgaScreen() && !belowLow) {
        s.x0 = x + 1;
        s.stepX = 9;
    }
    // Small icons keep the layout as computed so far.
    if (!s.large) return s;
    if (IsVgaScreen()) {
        const bool landscape = IsLandscapeScreen();
        s.stepX = landscape ? 18 : 17;
        // Portrait VGA starts the marks flush with the cell's left edge.
        if (!landscape) s.x0 = x;
        s.stepY = 16 + 2;
        // The grid beside the pane leaves narrow cells on every landscape screen: three marks fit.
        s.columns = landscape ? (SideSplit() ? 3 : (IsWvgaScreen() ? 6 : 5)) : 4;
        if (landscape)
            s.rows = 1;
        else
            s.rows = IsWvgaScreen() ? (split ? 3 : 4) : (split ? 1 : 3);
    } else {
        // Large icons on non-VGA screens: 13 or 14 pixels across, 14 down.
        s.stepX = IsWqvgaScreen() ? 13 : 14;
        s.columns = IsWqvgaScreen() ? 4 : 3;
        s.stepY = 12 + 2;
    }
    return s;
}

// Hands out the slots left to right, then row by row. Callers check Full before drawing and call
// Next after each mark, so the order of drawing decides which items get a slot. With 3 columns and
// 1 row, Full turns true after the third Next.
class SlotWalker {
public:
    explicit SlotWalker(const MarkSlots& s) : s_(s) {}
    bool Full() const { return row_ >= s_.rows; }
    int X() const { return s_.x0 + column_ * s_.stepX; }
    int Y() const { return s_.y0 + row_ * s_.stepY; }
    void Next() {
        if (++column_ < s_.columns) return;
        column_ = 0;
        ++row_;
    }

private:
    MarkSlots s_;
    int column_ = 0;
    int row_ = 0;
};

// An anniversary draws status icon 3 and a birthday status icon 2, at the given size. Both kinds
// draw the one combined large list icon whatever `large` says. kDayMarkNone and other values draw
// nothing.
void DrawDayMark(HDC dc, int x, int y, LONG kind, bool large) {
    const IconSize size = large ? IconSize::Large : IconSize::Small;
    switch (kind) {
    case kDayMarkAnniversary: DrawStatusIcon3(dc, x, y, size, false); break;
    case kDayMarkBirthday: DrawStatusIcon2(dc, x, y, size, false); break;
    case kDayMarkBoth: DrawLargeListIcon(dc, x, y, kIconDateMarkBoth); break;
    default: break;
    }
}

// The task mark is shown only when tasks are not scheduled into the day and some task is due on
// the date.
bool TaskShownOn(const DateRec& date) { return !g_Settings.scheduleTasks && HasTaskOnDate(date); }

}  // namespace

// Uses the same layout as DrawCellItemMarks, so the point returned is exactly where the first mark
// would go.
POINT CellMarksOrigin(int x, int y, int rh, int year, int month, int day, int labelWidth, int labelHeight) {
    const MarkSlots slots = LayoutMarks(x, y, rh, year, month, day, labelWidth, labelHeight);
    return POINT{slots.x0, slots.y0};
}

// Takes one of three paths. The text listing, when enabled without the split, fills the area under
// the label and returns. The bar-and-marks path applies when categories and bars are on and the
// screen class allows it. Otherwise the cell gets bars or marks, then the corner icons. `outside`
// reaches only the bar drawing.
void DrawMonthCellItems(HDC dc, int x, int y, int cw, int rh, int labelWidth, int labelHeight, int year, int month,
                        int day, int outside) {
    const DateRec date(year, month, day);
    if (g_Settings.calText && !g_Settings.splitMonth) {
        const RECT area{x, y + labelHeight, x + cw, y + rh};
        DrawDayItems(dc, area, date, area.top, 0, true, IsToday(day, month, year), true);
        return;
    }
    if (g_Settings.showCat && g_Settings.calendarBars && UsesBarsAndMarks()) {
        DrawCellBarsAndMarks(dc, x, y, cw, rh, labelWidth, labelHeight, year, month, day, outside);
        return;
    }
    if (g_Settings.calendarBars) {
        // Bars rise 3 pixels on unsplit QVGA landscape, 1 pixel elsewhere.
        const int shift = QvgaLandscape() && !g_Settings.splitMonth ? 3 : 1;
        DrawApptBars(dc, 1, x, y - shift, cw, rh, labelWidth, labelHeight, year, month, day, outside, 0, 5, 0, 0);
    } else {
        // Day marks are left out here because DrawCellIcons draws them in the corner right after.
        DrawCellItemMarks(dc, x, y + 3, rh, year, month, day, labelWidth, labelHeight, 0);
    }
    DrawCellIcons(dc, x, y, cw, rh, year, month, day);
}

void DrawCellBarsAndMarks(HDC dc, int x, int y, int cw, int rh, int labelWidth, int labelHeight, int year, int month,
                          int day, int outside) {
    const BarsAndMarks c = ChooseBarsAndMarks();
    DrawApptBars(dc, 1, x, y - c.shift, cw, rh, labelWidth, labelHeight, year, month, day, outside, 0, c.barHeight, 0,
                 c.compact ? 1 : 0);
    // Cells lower than kTallCell show the bar only: no marks and no corner icons.
    if (rh < kTallCell) return;
    DrawCellItemMarks(dc, x, y + c.marksOffset, rh, year, month, day, labelWidth, labelHeight, c.cellIcons ? 0 : 1);
    if (c.cellIcons) DrawCellIcons(dc, x, y, cw, rh, year, month, day);
}

// Fills the slots in order: the task-due glyph, then the day mark (both only with withDayMarks),
// then the icons of items. The items come first from the cache's spans, then from its appointment
// array. Nothing is drawn when categories are off, and drawing stops once the slots are full.
void DrawCellItemMarks(HDC dc, int x, int y, int rh, int year, int month, int day, int labelWidth, int labelHeight,
                       int withDayMarks) {
    if (!g_Settings.showCat) return;
    const MarkSlots slots = LayoutMarks(x, y, rh, year, month, day, labelWidth, labelHeight);
    SlotWalker at(slots);
    const DateRec date(year, month, day);
    if (withDayMarks) {
        if (TaskShownOn(date) && !at.Full()) {
            DrawTaskDueGlyph(dc, at.X(), at.Y());
            at.Next();
        }
        // Day marks count only when date items are enabled.
        const LONG kind = g_Settings.dateItems ? GetDayMarkKind(date) : kDayMarkNone;
        if (kind != kDayMarkNone && !at.Full()) {
            DrawDayMark(dc, at.X(), at.Y(), kind, slots.large);
            at.Next();
        }
    }
    // The image list matches the slot size chosen by LayoutMarks.
    const ItemImageList list = slots.large ? ItemImageList::Large : ItemImageList::Small;
    // Most items have no icon of their own: that is asked first.
    const auto mark = [&](const ApptRecord& appt) {
        if (appt.icon == -1 || Hidden(appt) || at.Full()) return;
        DrawItemImage(dc, list, appt.icon, at.X(), at.Y());
        at.Next();
    };
    if (const SpanArray* spans = g_ApptCache.curSpans; spans && !at.Full()) {
        bool unreadable = false;
        // Each span's occurrence on the date is read into `read`. The callback returns false to
        // stop the walk when a read fails or the slots fill.
        ForEachSpanInto(*spans, date, [&](const TimeSpan& span) {
            ApptRecord read;
            const ApptRecord* appt = SpanOccurrence(span, date, read);
            // Only the last span visited decides this flag, and a failed read stops the walk, so
            // the flag is true exactly when the walk ended on a failure.
            unreadable = !appt;
            if (appt) mark(*appt);
            return appt && !at.Full();
        });
        // After a failed span read, the appointment array is not walked.
        if (unreadable) return;
    }
    const ApptArray* appts = g_ApptCache.curAppts;
    if (!appts) return;
    // The walk begins at FindFirstOnDate and breaks at the first appointment starting after the
    // day. This treats the array as ordered by start, and only items starting on the date are
    // marked.
    for (int i = FindFirstOnDate(appts, date); i < appts->Size() && !at.Full(); ++i) {
        const ApptRecord& appt = (*appts)[i];
        if (ApptStartsAfterDay(appt, year, month, day)) break;
        if (appt.icon != -1 && ApptStartsOn(appt, year, month, day)) mark(appt);
    }
}

// Draws the task glyph and day mark at the cell's top-right corner. Cells need kLowCell rows when
// split and kTallCell otherwise. The layout is chosen by screen class: VGA, QVGA portrait, then
// every other screen.
void DrawCellIcons(HDC dc, int x, int y, int cw, int rh, int year, int month, int day) {
    if (rh < (g_Settings.splitMonth ? kLowCell : kTallCell)) return;
    const DateRec date(year, month, day);
    const bool task = TaskShownOn(date);
    const LONG kind = g_Settings.dateItems ? GetDayMarkKind(date) : kDayMarkNone;
    const bool weekLabelCell = g_Settings.isoWeek && InFirstColumn(year, month, day);
    if (IsVgaScreen()) {
        if (task) DrawTaskDueGlyph(dc, x + cw - 14, y + 4);
        // In the week-label column of portrait VGA, both kinds collapse to the combined icon.
        // Elsewhere they are drawn as two small icons 14 pixels apart.
        if (kind == kDayMarkBoth && weekLabelCell && !IsLandscapeScreen()) {
            DrawLargeListIcon(dc, x + cw - 30, y + 4, kIconDateMarkBoth);
        } else if (kind == kDayMarkBoth) {
            DrawStatusIcon3(dc, x + cw - 30, y + 4, IconSize::Small, false);
            DrawStatusIcon2(dc, x + cw - 44, y + 4, IconSize::Small, false);
        } else {
            DrawDayMark(dc, x + cw - 30, y + 4, kind, false);
        }
        return;
    }
    if (IsQvgaScreen() && !IsLandscapeScreen()) {
        if (task) DrawTaskDueGlyph(dc, x + cw - 10, y + 4);
        // A QVGA portrait week-label cell that shows a task drops its day mark.
        if (!(weekLabelCell && task)) DrawDayMark(dc, x + cw - 19, y + 4, kind, false);
        return;
    }
    // In the QVGA week-label column, the icons move 2 pixels right.
    const int shift = IsQvgaScreen() && weekLabelCell ? 2 : 0;
    const bool tiny = QvgaLandscape() && g_Settings.splitMonth;
    // The split month's short cells keep their marks tiny, above the day bar at the cell's right end.
    if (task) {
        if (tiny)
            DrawTinyTaskDueMark(dc, x + shift + cw - 18, y + 2);
        else
            DrawTaskDueGlyph(dc, x + shift + cw - (QvgaLandscape() ? 22 : 10), y + 4);
        // Outside QVGA landscape, a task glyph takes the corner and no day mark follows.
        if (!QvgaLandscape()) return;
    }
    if (!tiny) {
        DrawDayMark(dc, x + shift + cw - 10, y + 4, kind, false);
        return;
    }
    // Tiny marks: both kinds sit side by side 6 pixels apart, and a single kind takes the outer
    // place.
    if (kind == kDayMarkBoth) {
        DrawTinyMarkKind1(dc, x + shift + cw - 12, y + 2);
        DrawTinyMarkKind2(dc, x + shift + cw - 6, y + 2);
    } else if (kind == kDayMarkAnniversary) {
        DrawTinyMarkKind1(dc, x + shift + cw - 12, y + 2);
    } else if (kind == kDayMarkBirthday) {
        DrawTinyMarkKind2(dc, x + shift + cw - 12, y + 2);
    }
}

// Asks the paint index when one is in use and it has an answer for the date. Otherwise it scans
// the whole task list for a task due that day that marks its due day. An empty list gives false.
bool HasTaskOnDate(const DateRec& date) {
    if (const MonthPaintIndex* index = MonthPaintIndex::InUse())
        if (const std::optional<bool> due = index->TaskDue(date)) return *due;
    for (int i = 0; i < g_TskList.Size(); ++i) {
        const TskRecord& task = g_TskList[i];
        if (CompareDay(task.due, date.wYear, date.wMonth, date.wDay) == 0 && TaskMarksDueDay(task)) return true;
    }
    return false;
}
