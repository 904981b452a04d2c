// The year view: twelve month blocks (six on square screens) laid in a grid over the view, each a
// caption band and a day grid; today is filled and each day number says whether the day holds an
// appointment, an open task or nothing. Every month on screen is read from the store before it is
// painted, so no path into the view shows a month as empty because it was never cached.
#include "calendar/year_view.h"

#include <string>

#include "calendar/calendar_nav.h"
#include "calendar/day_items.h"
#include "calendar/paint_helpers.h"
#include "core/app_settings.h"
#include "core/date_text.h"
#include "core/frame_state.h"
#include "core/item_filters.h"
#include "core/month_cache.h"
#include "core/month_cache_edit.h"
#include "core/pim_state.h"
#include "core/screen_class.h"
#include "core/theme_words.h"
#include "core/view_id.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/threads.h"
#include "platform/user.h"
#include "ui/draw_prims.h"
#include "ui/frame_calls.h"
#include "ui/layout.h"
#include "ui/main_state.h"
#include "ui/menu_bar_slots.h"
#include "ui/offscreen.h"
#include "ui/themed_bars.h"
#include "ui/view_focus.h"

// Shared by every function here: year and cursorMonth say what is shown and selected, firstHalf
// picks which half of the year a square screen shows, and captionHeight is the caption height
// measured by the last block painted.
YearViewState g_YearView;

namespace {

// Queued in PendingViewCmd when the view is asked for before the store has finished loading.
constexpr LONG kPendingYear = 8;
constexpr int kMonthsShown = 12;
constexpr int kDaysPerWeek = 7;
constexpr int kGridRows = 5;
constexpr COLORREF kDayGridText = 0x640000;  // RGB(0, 0, 100)
constexpr COLORREF kWhite = 0xFFFFFF;
// Theme word indices read through Word for the day-number colours: month not loaded, no items,
// open task, appointment.
constexpr int kThemeDayNone = 26;
constexpr int kThemeDayNotLoaded = 27;
constexpr int kThemeDayTask = 28;
constexpr int kThemeDayAppt = 29;

COLORREF Word(int word) { return static_cast<COLORREF>(GetThemeWord(word)); }

struct BlockGrid {
    int columns;
    int rows;
};

// Columns by rows of month blocks: 4x3 in landscape, 3x2 on square screens (six months at a time),
// 3x4 otherwise.
BlockGrid Blocks() {
    if (IsLandscapeScreen()) return {4, 3};
    if (IsSquareScreen()) return {3, 2};
    return {3, 4};
}

// On square screens the second half starts at July, so block index is month minus 7 there; month 9
// lands in block 2.
int FirstBlockMonth() { return IsSquareScreen() && !g_YearView.firstHalf ? 7 : 1; }

// A cursor in months 7 to 12 selects the second half (firstHalf 0); otherwise the first half.
// Other screens are left as they are.
void SetHalfByCursor() {
    if (IsSquareScreen()) g_YearView.firstHalf = g_YearView.cursorMonth > 6 ? 0 : 1;
}

HFONT MakeFont(int height) {
    LOGFONTW font{};
    InitLogFont(font, height, false, false);
    return CreateFontIndirectW(&font);
}

int CaptionFontHeight() {
    if (IsVgaScreen()) return 20;
    if (IsSquare320Screen()) return ViewId == kViewMonth ? 14 : 16;
    return 12;
}

int DayFontHeight(int yearView) {
    if (IsVgaScreen()) return 18;
    if (IsSquare320Screen()) return yearView ? 12 : 11;
    return 10;
}

// Loads a month's bucket when the month-wise cache does not hold it, keeping the shown arrays.
void EnsureMonthLoaded(int year, int month) {
    // A bucket index of zero or more means the month is already cached. ReLoadApptPOOM repoints
    // the current arrays, so they are saved before it and put back after it.
    if (!IsMonthLoadOn() || FindMonthBucket(year, month) >= 0) return;
    ApptArray* const appts = g_ApptCache.curAppts;
    SpanArray* const spans = g_ApptCache.curSpans;
    ReLoadApptPOOM(year, month, 0);
    g_ApptCache.curAppts = appts;
    g_ApptCache.curSpans = spans;
}

// The months a paint shows come from the store, however the view was reached: a start in another
// month, a change by another program that emptied the cache, a move or a tap.
void LoadShownMonths() {
    // YearBlockRect fails for months not on screen, so a square screen loads only its six months.
    for (int month = 1; month <= kMonthsShown; ++month) {
        RECT block{};
        if (YearBlockRect(month, block)) EnsureMonthLoaded(static_cast<int>(g_YearView.year), month);
    }
}

// The month under the moved cursor is loaded before the repaint, so it paints coloured.
void AfterCursorMove() {
    EnsureMonthLoaded(g_YearView.year, g_YearView.cursorMonth);
    RedrawNow(nullptr);
}

// An appointment outranks an open task. A month without a bucket gets the not-loaded colour
// without counting its items.
COLORREF DayColour(bool coloured, int year, int month, int day) {
    if (!coloured) return Word(kThemeDayNotLoaded);
    int tasks = 0;
    int appts = 0;
    GetDayMarkCounts(DateRec(year, month, day), tasks, appts);
    if (appts > 0) return Word(kThemeDayAppt);
    return Word(tasks > 0 ? kThemeDayTask : kThemeDayNone);
}

// Points the shown appointment arrays at a month's bucket while its days are coloured.
class MonthArraysScope {
public:
    // The current pointers are saved before either early return, so the destructor restores them
    // even when no bucket was found and nothing was swapped.
    MonthArraysScope(int year, int month) : appts_(g_ApptCache.curAppts), spans_(g_ApptCache.curSpans) {
        if (!IsMonthLoadOn()) return;
        const int at = FindMonthBucket(year, month);
        if (at < 0) return;
        coloured_ = true;
        g_ApptCache.curAppts = g_ApptCache.apptLists[at].get();
        g_ApptCache.curSpans = g_ApptCache.spanLists[at].get();
    }
    ~MonthArraysScope() {
        g_ApptCache.curAppts = appts_;
        g_ApptCache.curSpans = spans_;
    }
    MonthArraysScope(const MonthArraysScope&) = delete;
    MonthArraysScope& operator=(const MonthArraysScope&) = delete;
    bool Coloured() const { return coloured_; }

private:
    ApptArray* appts_;
    SpanArray* spans_;
    bool coloured_ = false;
};

}  // namespace

// captionHeight stays zero until the next paint measures a caption.
void SetYearViewToday() {
    DateRec now;
    DateNow(now);
    g_YearView.year = now.wYear;
    g_YearView.cursorMonth = now.wMonth;
    g_YearView.captionHeight = 0;
    g_YearView.firstHalf = 1;
}

// While loading is unfinished, the view is not switched: the loader thread is raised to normal
// priority, the request is queued, and the wait cursor is shown.
void ShowYearView() {
    if (!g_ViewShown[ShownView::Year]) return;
    if (!g_LoadState.allLoaded) {
        if (g_LoadState.thread) SetThreadPriority(g_LoadState.thread, THREAD_PRIORITY_NORMAL);
        PendingViewCmd = kPendingYear;
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return;
    }
    // The view opens on the year and month of the selected date, and a square screen opens on the
    // half holding it.
    g_YearView.year = g_SelectedDate.wYear;
    g_YearView.cursorMonth = g_SelectedDate.wMonth;
    if (IsSquareScreen()) g_YearView.firstHalf = g_SelectedDate.wMonth > 6 ? 0 : 1;
    ViewId = kViewYear;
    HideAllViewWindows();
    SetViewTitle();
    g_Main.backArmed = 0;
    CreateViewMenuBar(&g_MenuBars.year, 0, nullptr, kShowBar);
    RedrawNow(nullptr);
}

// Blocks are laid from the origin, not from client.left or client.top. For a 240-wide portrait
// client: width is 240/3 = 80. Month 5 has index 4, which gives column 1 and row 1, so it spans x
// 80 to 160. Square 320 screens shave one pixel off each block.
bool YearBlockRect(int month, RECT& out) {
    RECT client{};
    GetViewClientRect(g_Frame.mainWnd, client);
    const BlockGrid grid = Blocks();
    const int index = month - FirstBlockMonth();
    if (index < 0 || index >= grid.columns * grid.rows) return false;
    const int shrink = IsSquare320Screen() ? 1 : 0;
    const int width = (client.right - client.left) / grid.columns - shrink;
    const int height = (client.bottom - client.top) / grid.rows - shrink;
    const int column = index % grid.columns;
    const int row = index / grid.columns;
    out = RECT{column * width, row * height, (column + 1) * width, (row + 1) * height};
    return true;
}

void PaintYearView(HDC dc) {
    RECT client{};
    GetClientRect(g_Frame.mainWnd, &client);
    // Loading comes first because DrawYearMonth colours only months that have a bucket.
    LoadShownMonths();
    // The whole client is painted into the memory canvas and copied to dc once by Present.
    const MemoryCanvas canvas(MemoryCanvas::Area::WholeClient, dc, client.right - client.left, client.bottom - client.top);
    FillSolid(canvas.dc(), client, kWhite);
    for (int month = 1; month <= kMonthsShown; ++month) {
        RECT block{};
        if (YearBlockRect(month, block)) DrawYearView(canvas.dc(), month, static_cast<int>(g_YearView.year), block, 1);
    }
    canvas.Present(dc);
}

// A zero yearView draws no cursor highlight and, on square 320 screens, picks the smaller day
// font. Only the first block's caption carries the year.
void DrawYearView(HDC dc, int month, int year, const RECT& rect, int yearView) {
    const OwnedFont font(MakeFont(CaptionFontHeight()));
    const SelectScope useFont(dc, font.Get());
    std::u16string caption;
    FormatMonthName(caption, month, false);
    if (month == FirstBlockMonth()) caption = platform::FormatW(u"%s %d", caption.c_str(), year);
    // The frame is inset one pixel at the left, top and bottom, so neighbouring blocks do not
    // share an edge line.
    RECT r{rect.left + 1, rect.top + 1, rect.right, rect.bottom - 1};
    const bool cursor = yearView && month == g_YearView.cursorMonth;
    if (cursor) {
        DrawFrameRect(dc, r, ThemeColor(kThemeSelFrameColor), Corners::Closed, LineStyle::Solid, 1);
        FillSolid(dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, ThemeColor(kThemeSelColor));
    } else {
        const OwnedPen pen(CreatePen(PS_SOLID, 1, ThemeColor(kThemeGridPen)));
        const OwnedBrush brush(CreateSolidBrush(ThemeColor(kThemeGridBrush)));
        const SelectScope usePen(dc, pen.Get());
        const SelectScope useBrush(dc, brush.Get());
        Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
    }
    const SIZE extent = TextExtent(dc, caption);
    // Each block overwrites this, so after a paint it holds the last block's caption height.
    g_YearView.captionHeight = extent.cy;
    RECT band{r.left, r.top, r.right + 1, r.top + extent.cy + 2};
    DrawThemedBackground(dc, band, true, false, false, false);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ThemeColor(kThemeTitleLightText));
    TextOutPlain(dc, (r.left + r.right) / 2 - extent.cx / 2, r.top + 1, caption);
    SetTextColor(dc, kDayGridText);
    DrawYearMonth(dc, month, year, RECT{r.left, r.top + extent.cy + 2, r.right, r.bottom}, yearView);
    // SetBkMode returns zero when it fails, in which case OPAQUE is set instead.
    SetBkMode(dc, oldMode == 0 ? OPAQUE : oldMode);
}

void DrawYearMonth(HDC dc, int month, int year, const RECT& rect, int yearView) {
    const OwnedFont font(MakeFont(DayFontHeight(yearView)));
    const SelectScope useFont(dc, font.Get());
    const MonthArraysScope arrays(year, month);
    // Integer division leaves any remainder unused at the right and bottom. Six inner vertical
    // lines and four horizontal ones split the grid into 7 by 5 cells.
    const int cw = (rect.right - rect.left) / kDaysPerWeek;
    const int rh = (rect.bottom - rect.top) / kGridRows;
    const bool cursor = yearView && month == g_YearView.cursorMonth;
    const COLORREF lineColour = ThemeColor(cursor ? kThemeSelFrameColor : kThemeGridPen);
    for (int k = 1; k <= 6; ++k) SolidLine(dc, rect.left + k * cw, rect.top, rect.left + k * cw, rect.bottom, lineColour);
    for (int k = 1; k <= 4; ++k) SolidLine(dc, rect.left, rect.top + k * rh, rect.right, rect.top + k * rh, lineColour);
    const COLORREF oldText = GetTextColor(dc);
    SetBkMode(dc, TRANSPARENT);
    // WeekdayOf plus one is the column holding day 1. A Monday start moves it one column left,
    // wrapping 1 to 7. A cell's day is (row-1)*7 + column - first + 1; with first = 3, row 1
    // column 3 gives day 1.
    int first = WeekdayOf(year, month, 1) + 1;
    if (g_Settings.mondayStart) first = first - 1 == 0 ? 7 : first - 1;
    const int length = DaysInMonth(DateRec(year, month, 1));
    const COLORREF today = ThemeColor(kThemeTodayHighlight);
    for (int row = 1; row <= kGridRows; ++row) {
        for (int column = 1; column <= kDaysPerWeek; ++column) {
            const int day = (row - 1) * kDaysPerWeek + column - first + 1;
            if (day < 1 || day > length) continue;
            const int x = rect.left + 2 + (column - 1) * cw;
            const int y = rect.top + (row - 1) * rh;
            // Five rows hold 35 cells, so any sixth week shares row 5. Example: a 31-day month
            // with first = 7. Row 5 column 1 gives day 23; 23+7 = 30 ≤ 31, so the cell is folded.
            // Column 2 gives 24 and 31, also folded. Column 3 gives 25, and 32 > 31, so it is
            // drawn as a plain number.
            const bool folded = row == kGridRows && day + kDaysPerWeek <= length;
            if (!folded) {
                if (IsToday(day, month, year)) FillSolid(dc, RECT{x - 1, y + 1, x - 2 + cw, y + rh}, today);
                SetTextColor(dc, DayColour(arrays.Coloured(), year, month, day));
                TextOutPlain(dc, x, y, platform::FormatW(u"%d", day));
                continue;
            }
            // A sixth week folded into row 5: a dot for each of the two days.
            const int middle = y + rh / 2;
            if (IsToday(day, month, year)) FillSolid(dc, RECT{x - 1, y + 1, x - 2 + cw, middle}, today);
            if (IsToday(day + kDaysPerWeek, month, year)) FillSolid(dc, RECT{x - 1, middle + 1, x - 2 + cw, y + rh}, today);
            SolidLine(dc, x - 2, middle, x - 2 + cw, middle, ThemeColor(kThemeGridPen));
            SetPixel(dc, x + 2, y + 2, DayColour(arrays.Coloured(), year, month, day));
            SetPixel(dc, x + 2, middle + 2, DayColour(arrays.Coloured(), year, month, day + kDaysPerWeek));
        }
    }
    SetTextColor(dc, oldText);
    SetBkMode(dc, OPAQUE);
}

// A hit only moves the cursor and loads that month; the caller does any repaint. It returns 0 when
// no shown block holds the point.
int YearViewHitTest(int x, int y) {
    for (int month = 1; month <= kMonthsShown; ++month) {
        RECT block{};
        if (!YearBlockRect(month, block) || !PtInRect(&block, POINT{x, y})) continue;
        g_YearView.cursorMonth = month;
        EnsureMonthLoaded(g_YearView.year, month);
        return 1;
    }
    return 0;
}

// The selection changes to day 1 only when the cursor is on a different month; otherwise the
// selected day is kept.
void YearViewPickDate() {
    if (g_SelectedDate.wYear != g_YearView.year || g_SelectedDate.wMonth != g_YearView.cursorMonth)
        SelectDate(DateRec(g_YearView.year, g_YearView.cursorMonth, 1));
    ShowMonthView();
}

namespace {

// A row step equals the block columns: 4 in landscape, 3 on square and portrait screens.
int RowStep() { return IsLandscapeScreen() ? 4 : 3; }

// Moving past either end wraps into the neighbouring year and retitles the view. Example: cursor 2
// with delta -3 gives -1, then 11 in the year before; a square screen then shows its second half.
void MoveCursor(int delta) {
    LONG& cursor = g_YearView.cursorMonth;
    cursor += delta;
    if (cursor <= 0) {
        cursor += kMonthsShown;
        --g_YearView.year;
        if (IsSquareScreen()) g_YearView.firstHalf = 0;
        SetViewTitle();
    } else if (cursor > kMonthsShown) {
        cursor -= kMonthsShown;
        ++g_YearView.year;
        if (IsSquareScreen()) g_YearView.firstHalf = 1;
        SetViewTitle();
    } else {
        SetHalfByCursor();
    }
    AfterCursorMove();
}

}  // namespace

void YearViewPrevRow() { MoveCursor(-RowStep()); }
void YearViewNextRow() { MoveCursor(RowStep()); }
void YearViewPrevMonth() { MoveCursor(-1); }
void YearViewNextMonth() { MoveCursor(1); }
