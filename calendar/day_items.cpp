// The day item list: one walk serves the painter and the hit test, so that a tap finds exactly
// the entry that was drawn there.
#include "calendar/day_items.h"

#include <algorithm>

#include "calendar/calendar_state.h"
#include "calendar/item_text.h"
#include "calendar/paint_helpers.h"
#include "core/anniv_list.h"
#include "core/app_settings.h"
#include "core/appt_readers.h"
#include "core/cat_filter.h"
#include "core/cur_item.h"
#include "core/frame_state.h"
#include "core/month_cache.h"
#include "core/month_cache_edit.h"
#include "core/screen_class.h"
#include "core/tsk_loading.h"
#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/item_paint.h"
#include "ui/main_state.h"

namespace {

// Size of one arrow in the scroll-arrows bitmap: the down arrow sits at source x 0 and the up
// arrow beside it at x kArrowWidth. Pixels of kMagenta are left out when the arrow is drawn.
constexpr int kArrowWidth = 9;
constexpr int kArrowHeight = 5;
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// How far below the box's bottom an entry's line may end and still be listed: always in the hit
// test, and for drawing or measuring only while the more-arrow is shown.
constexpr int kArrowSlack = 3;
// Wider boxes on landscape QVGA show the location after the subject.
constexpr int kWideBoxWidth = 280;

// Draw paints each entry, Measure walks the same entries without painting to learn whether some
// are left over, and HitTest records the entry under point_ without painting.
enum class WalkMode { Draw, Measure, HitTest };
// Next goes on to the following section, Stop ends the walk, and Hit ends it with hit_ filled.
enum class Step { Next, Stop, Hit };

// For an appointment also its occurrence's own start and its place among its series' occurrences at
// that start (-1 when it is the only one).
struct HitResult {
    LONG oid = kNoOid;
    LONG kind = kItemNone;
    DateRec date;
    // 1 for tasks and for appointments that start on the day and do not recur; 0 for
    // anniversaries, carried-over entries and recurring ones.
    LONG draggable = 0;
    DateRec start{};
    int samePlace = -1;
};

// One pass over a day's entries in the fixed order of the sections.
class DayListWalk {
public:
    // Only positions and settings are set here; the line height depends on the font that Run
    // selects, so it is measured there.
    DayListWalk(HDC dc, const RECT& rect, const DateRec& date, int top, int scroll, WalkMode mode, bool todayFlag,
                bool compact, POINT point)
        : dc_(dc), rect_(rect), date_(date), scroll_(scroll), mode_(mode), todayFlag_(todayFlag),
          compact_(compact), point_(point) {
        const bool vga = IsVgaScreen() || IsSquare320Screen();
        // The more-arrow is left out only for compact boxes on screens that are neither VGA nor
        // square 320.
        arrows_ = !(compact && !vga);
        // Text starts 1 pixel inside the box, 3 more when not compact.
        x_ = rect.left + 1 + (compact ? 0 : 3);
        y_ = top;
        wide_ = IsQvgaLandscape() && rect.right - rect.left > kWideBoxWidth;
        // Vertical offset of an anniversary's icon within its line: 4 with big preview text, else
        // 2, and 1 for compact boxes on non-VGA screens.
        iconOffset_ = BigPreviewText() ? 4 : 2;
        if (compact && !IsVgaScreen()) iconOffset_ = 1;
    }

    // The painter's result: 1 when entries remain below; for the hit test 1 on a hit.
    int Run() {
        // The font stays selected for the whole walk, so the line height measured below matches
        // the text every pass draws.
        const SelectScope font(dc_, compact_ ? TinyViewFont() : DayBoxFont());
        // Entries lie on the box's own fill.
        const int previousMode = SetBkMode(dc_, TRANSPARENT);
        // One line's height in that font; the first entry's bottom sits one pixel below it.
        h_ = TextExtent(dc_, u"XX").cy;
        lineBottom_ = y_ + h_ + 1;
        // Drawing without arrows gives 0, so an entry must end inside the box; the hit test always
        // takes the 3-pixel slack.
        slack_ = mode_ == WalkMode::HitTest ? kArrowSlack : (arrows_ ? kArrowSlack : 0);
        SYSTEMTIME now{};
        GetLocalTime(&now);
        // Today's date is handed to each task line, which draws relative to it.
        today_ = DateRec(now.wYear, now.wMonth, now.wDay);
        int result = 0;
        // Sections run in this order until one returns Stop or Hit. Hit gives 1; Stop gives 1 only
        // when Fits ran out of room. A walk through all four sections, or one stopped for another
        // reason, gives 0.
        for (Step (DayListWalk::*section)() : {&DayListWalk::Annivs, &DayListWalk::CarriedOver,
                                                &DayListWalk::Starting, &DayListWalk::Tasks}) {
            const Step step = (this->*section)();
            if (step == Step::Next) continue;
            result = step == Step::Hit || overflowed_ ? 1 : 0;
            break;
        }
        // Restores the mode the caller had, as the font scope restores the font.
        SetBkMode(dc_, previousMode);
        return result;
    }

    const HitResult& Hit() const { return hit_; }

private:
    bool Drawing() const { return mode_ == WalkMode::Draw; }

    // Overflow check of the next entry; false ends the list.
    bool Fits() {
        // Example: bottom 100, slack 3, h_ 12. An entry at y_ 90 ends at 103 and fits; at y_ 91 it
        // ends at 104, so the list stops there.
        if (lineBottom_ <= rect_.bottom + slack_) return true;
        if (mode_ != WalkMode::HitTest) {
            // The 9-by-5 arrow goes in the box's bottom right corner, 11 pixels in from the right
            // and 6 up from the bottom.
            if (Drawing() && arrows_) DrawMoreArrow(dc_, rect_.right - 11, rect_.bottom - 6, false);
            overflowed_ = true;
        }
        return false;
    }

    // Counts every listed entry; the first scroll_ of them are passed over without drawing or
    // moving y_. Fits runs before this, so a skipped entry is still checked against the current
    // line.
    bool Skipped() { return count_++ < scroll_; }

    // Tells a line painter its entry is cut: its line comes within 4 pixels of the bottom (bottom
    // 100, h_ 12: y_ 85 gives 101, so cut), or the list is scrolled and the line lies on the box's
    // first line.
    bool Cut() const { return y_ + h_ + 4 > rect_.bottom || (scroll_ > 0 && y_ <= rect_.top + h_ + 4); }

    // Sets the bottom of the next entry's line, one pixel lower after an appointment.
    void Advance(bool appt) {
        y_ += h_;
        lineBottom_ = y_ + h_ + (appt ? 1 : 0);
    }

    // Only the hit test records; a point inside the row makes this entry the hit and ends the
    // walk.
    Step Record(const RECT& row, const HitResult& hit) {
        if (mode_ != WalkMode::HitTest || !PtInRect(&row, point_)) return Step::Next;
        hit_ = hit;
        return Step::Hit;
    }

    Step Annivs() {
        if (!g_Settings.dateItems) return Step::Next;
        // Begins at the first anniversary found for the date and goes to the end of the list,
        // taking only those that fall on this month and day.
        for (int i = AnnivFindByDate(g_AnnivList, date_); i < g_AnnivList.Size(); ++i) {
            const AnnivEntry& entry = g_AnnivList[i];
            if (!AnnivIsOn(entry, date_.wMonth, date_.wDay)) continue;
            if (!Fits()) return Step::Stop;
            if (Skipped()) continue;
            // The row stays one pixel inside the box's right and bottom edges, so it never covers
            // the border.
            const RECT row{x_, y_, rect_.right - 1, std::min<LONG>(lineBottom_, rect_.bottom - 1)};
            if (Drawing()) {
                const int icon = entry.kind == kAnnivBirthday ? kIconBirthday : kIconAnniversary;
                // The icon's width returned here moves the text's clip rectangle past it.
                const int iconWidth = DrawStatusIcon(dc_, x_, y_ + iconOffset_, icon, true, false, false);
                const COLORREF previous = SetTextColor(dc_, ThemeColor(kThemeTextColor));
                const RECT clip{x_ + iconWidth, y_, row.right, row.bottom};
                TextOutClipped(dc_, clip.left, y_, clip, FormatAnnivAgeText(entry, date_.wYear));
                SetTextColor(dc_, previous);
            }
            // A hit names the anniversary's contact, on this date, and cannot be dragged.
            if (Record(row, HitResult{entry.contactOid, kItemContact, date_, 0}) == Step::Hit) return Step::Hit;
            Advance(false);
        }
        return Step::Next;
    }

    Step AppointmentEntry(const ApptRecord& appt, const DateRec& hitDate, LONG draggable, int samePlace) {
        if (Drawing()) {
            // The painter gets a copy of the bottom, so lineBottom_ is changed by Advance alone.
            int lineBottom = lineBottom_;
            DrawAgendaEntry(dc_, x_, y_, lineBottom, rect_, appt, date_, wide_, Cut(), compact_, samePlace);
        }
        // Appointment and task rows are hit over one full line across the box.
        const RECT row{x_, y_, rect_.right, y_ + h_};
        if (Record(row, HitResult{appt.oid, kItemAppt, hitDate, draggable, appt.start, samePlace}) == Step::Hit)
            return Step::Hit;
        Advance(true);
        return Step::Next;
    }

    bool Hidden(const ApptRecord& appt) const {
        // An entry is hidden when it is private while hidePrivate is set, or when the category
        // filter rejects it.
        return (g_Settings.hidePrivate && appt.sensitivity > 0) || !ApptPassCatFilter(appt);
    }

    Step CarriedOver() {
        // Spans of the current month; none means no carried-over entries.
        const SpanArray* spans = g_ApptCache.curSpans;
        if (!spans) return Step::Next;
        for (int i = 0; i < spans->Size(); ++i) {
            const TimeSpan& span = (*spans)[i];
            // The walk stops at the first span that starts on this day, so only spans found before
            // it are listed as carried over.
            if (SpanStartsOn(span, date_.wYear, date_.wMonth, date_.wDay)) break;
            if (!SpanCoversDay(span, date_.wYear, date_.wMonth, date_.wDay)) continue;
            ApptRecord read;
            // An unreadable occurrence ends the list: nothing after it can be placed reliably.
            const ApptRecord* occurrence = span.oid == kNoOid ? nullptr : SpanOccurrence(span, span.start, read);
            if (!occurrence) {
                // Cleared so that Run returns 0 for this stop, as it does for an empty list.
                overflowed_ = false;
                return Step::Stop;
            }
            const ApptRecord& appt = *occurrence;
            if (Hidden(appt)) continue;
            if (!Fits()) return Step::Stop;
            if (Skipped()) continue;
            // Carried-over entries are hit on this day, cannot be dragged and have no shared-start
            // place.
            if (AppointmentEntry(appt, date_, 0, -1) == Step::Hit) return Step::Hit;
        }
        return Step::Next;
    }

    Step Starting() {
        ApptArray* appts = g_ApptCache.curAppts;
        if (!appts) return Step::Next;
        const DateRec dayStart(date_.wYear, date_.wMonth, date_.wDay);
        // FindFirstOnDate can return a negative index; the walk then starts at 0.
        for (int i = std::max(0, FindFirstOnDate(appts, date_)); i < appts->Size(); ++i) {
            // The cached record holds all that the line draws.
            const ApptRecord& appt = (*appts)[i];
            // Appointments starting before the day are skipped here, whether or not they cover it.
            if (DateIsBefore(appt.start, dayStart)) continue;
            if (!ApptCoversDay(appt, date_.wYear, date_.wMonth, date_.wDay)) continue;
            if (Hidden(appt)) continue;
            if (!Fits()) return Step::Stop;
            if (Skipped()) continue;
            // Only a non-recurring appointment can be dragged; its place among occurrences at the
            // same start goes to the painter and the hit.
            if (AppointmentEntry(appt, appt.start, appt.recurring ? 0 : 1, SharedStartPlace(*appts, i)) == Step::Hit)
                return Step::Hit;
        }
        return Step::Next;
    }

    // Filters run in this order: completion, privacy, category. A task with no due date shows only
    // in the box given todayFlag; one with a due date shows on its due day, on any day of its
    // active range when activeTasks is set, and, when overdueToday is set, on today while it is
    // incomplete and due earlier.
    bool TaskListed(const TskRecord& task) const {
        if (g_Settings.hideComplete && task.complete) return false;
        if (g_Settings.hidePrivate && task.sensitivity > 0) return false;
        if (!TskPassCatFilter(task, 0)) return false;
        if (!task.hasDue) return todayFlag_;
        const int y = date_.wYear, m = date_.wMonth, d = date_.wDay;
        if (TskDueOn(task, y, m, d)) return true;
        if (g_Settings.activeTasks && IsTskActiveOn(task, y, m, d)) return true;
        // IsToday takes day, month, year in that order.
        return g_Settings.overdueToday && IsToday(d, m, y) && !task.complete && TskDueBeforeDay(task, y, m, d);
    }

    Step Tasks() {
        // With scheduleTasks set this section lists nothing; overflowed_ can only be false here,
        // so Run returns 0.
        if (g_Settings.scheduleTasks) return Step::Stop;
        for (int i = 0; i < g_TskList.Size(); ++i) {
            const TskRecord task = g_TskList[i];
            if (!TaskListed(task)) continue;
            if (!Fits()) return Step::Stop;
            if (Skipped()) continue;
            // True only on the task's own due day, not for a task shown for its active range, as
            // overdue or without a due date.
            const bool dueHere = task.hasDue && TskDueOn(task, date_.wYear, date_.wMonth, date_.wDay);
            if (Drawing()) DrawTskLine(dc_, x_, y_, lineBottom_, rect_, today_, task, dueHere, Cut(), compact_);
            const RECT row{x_, y_, rect_.right, y_ + h_};
            // A task hit can always be dragged.
            if (Record(row, HitResult{task.oid, kItemTask, date_, 1}) == Step::Hit) return Step::Hit;
            Advance(false);
        }
        return Step::Next;
    }

    HDC dc_;
    RECT rect_;
    DateRec date_;
    int scroll_;
    WalkMode mode_;
    bool todayFlag_;
    bool compact_;
    // Point of the hit test; the other modes pass 0, 0 and never read it.
    POINT point_;
    bool arrows_ = false;
    bool wide_ = false;
    bool overflowed_ = false;
    int x_ = 0;
    int y_ = 0;
    int h_ = 0;
    // Bottom of the next entry's line, the value Fits checks against the box.
    int lineBottom_ = 0;
    int slack_ = 0;
    // Entries listed so far, the skipped ones included.
    int count_ = 0;
    int iconOffset_ = 2;
    DateRec today_;
    HitResult hit_;
};

}  // namespace

void DrawMoreArrow(HDC dc, int x, int y, bool up) {
    // The bitmap is loaded per call and deleted after the copy, so none outlives the call.
    HBITMAP arrows = LoadBitmapW(g_Main.instance, MAKEINTRESOURCEW(IDB_SCROLL_ARROWS));
    if (!arrows) return;
    // Takes the up arrow from the bitmap's second cell and the down arrow from its first, drawing
    // magenta pixels as transparent.
    TransparentImage(dc, x, y, kArrowWidth, kArrowHeight, arrows, up ? kArrowWidth : 0, 0, kArrowWidth, kArrowHeight,
                     kMagenta);
    DeleteObject(arrows);
}

int DrawDayItems(HDC dc, const RECT& rect, const DateRec& date, int top, int scroll, bool draw, bool todayFlag,
                 bool compact) {
    // Without draw the same walk measures, so the result tells whether entries lie below the box
    // even when nothing is painted; the point is never read.
    DayListWalk walk(dc, rect, date, top, scroll, draw ? WalkMode::Draw : WalkMode::Measure, todayFlag, compact,
                     POINT{0, 0});
    return walk.Run();
}

bool HitTestDayItems(const RECT& rect, int x, int y, const DateRec& date, int top, int scroll, bool todayFlag,
                     bool compact) {
    HWND window = g_Frame.mainWnd;
    // The walk needs a device context only to measure lines in the box's font; the main window's
    // serves and is released before the current item changes.
    HDC dc = GetDC(window);
    DayListWalk walk(dc, rect, date, top, scroll, WalkMode::HitTest, todayFlag, compact, POINT{x, y});
    const bool hit = walk.Run() == 1;
    ReleaseDC(window, dc);
    if (!hit) return false;
    const HitResult& result = walk.Hit();
    // A hit in a day box resets the list and row indices, so the current item is known by its oid,
    // kind and date alone.
    g_CurItem.oid = result.oid;
    g_CurItem.listIndex = kNoId;
    g_CurItem.rowIndex = kNoId;
    g_CurItem.kind = result.kind;
    // An appointment's own start names its occurrence: one carried over from an earlier day too.
    const bool appt = result.kind == kItemAppt;
    g_CurItem.date = appt ? result.start : result.date;
    // The original day is looked up only for an appointment whose series has several occurrences
    // at its start; otherwise an empty date is kept.
    g_CurItem.original = appt && result.samePlace >= 0
                             ? OccurrenceOriginalDay(result.oid, result.start, result.samePlace)
                             : DateRec();
    // The hit's day, drag flag and shared-start place are kept for the caller, which the current
    // item does not hold.
    HitItemDate = result.date;
    HitItemDraggable = result.draggable;
    HitItemSamePlace = result.samePlace;
    return true;
}

// Both results are flags, 0 or 1, not counts. The task flag takes any incomplete task due on the
// day, with no other filters.
void GetDayMarkCounts(const DateRec& date, int& taskCount, int& apptCount) {
    taskCount = 0;
    apptCount = 0;
    const int y = date.wYear, m = date.wMonth, d = date.wDay;
    for (int i = 0; i < g_TskList.Size(); ++i) {
        const TskRecord& task = g_TskList[i];
        if (task.hasDue && TskDueOn(task, y, m, d) && !task.complete) {
            taskCount = 1;
            break;
        }
    }
    if (const ApptArray* appts = g_ApptCache.curAppts) {
        for (int i = std::max(0, FindFirstOnDate(appts, date)); i < appts->Size(); ++i) {
            const ApptRecord& appt = (*appts)[i];
            // Appointments are read from the first one on the date until one starts after the day.
            if (ApptStartsAfterDay(appt, y, m, d)) break;
            if (!ApptStartsOn(appt, y, m, d)) continue;
            // Only the first appointment that starts on the day is checked: its category filter
            // decides the flag, and later ones are not looked at.
            apptCount = ApptPassCatFilter(appt) ? 1 : 0;
            break;
        }
    }
    // An appointment starting on the day already sets the mark, so spans need not be read.
    if (apptCount) return;
    // The month's own spans: the list of all spans is filled only for searches and goes stale.
    const SpanArray* spans = g_ApptCache.curSpans;
    if (!spans) return;
    for (int i = 0; i < spans->Size(); ++i) {
        const TimeSpan span = (*spans)[i];
        if (SpanCoversDay(span, y, m, d)) {
            ApptRecord read;
            const ApptRecord* appt = span.oid == kNoOid ? nullptr : SpanOccurrence(span, span.start, read);
            // An unreadable occurrence ends the search with the flag at 0.
            if (!appt) return;
            // A hidden occurrence does not end the search: the next span covering the day is
            // tried.
            if (!(g_Settings.hidePrivate && appt->sensitivity > 0) && ApptPassCatFilter(*appt)) {
                apptCount = 1;
                return;
            }
        }
        // Spans are checked up to and including the first one that starts on the day.
        if (SpanStartsOn(span, y, m, d)) return;
    }
}
