// The day bar: one horizontal bar per day on which every appointment of the day takes its hours
// between the first and last shown hour, with all-day marks, spanning lines with arrow heads for
// items that run over several days, ticks and the current-time mark.
#include "calendar/day_bars.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "calendar/month_paint_index.h"
#include "calendar/paint_helpers.h"
#include "calendar/timeline_week.h"
#include "core/app_settings.h"
#include "core/appt_record.h"
#include "core/cat_filter.h"
#include "core/month_cache.h"
#include "core/month_cache_edit.h"
#include "core/screen_class.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "ui/draw_prims.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGreyBar = 0x9A9A9A;
constexpr COLORREF kGreyLine = 0x999999;
constexpr int kWideBar = 40;
constexpr int kTickQuarterWidth = 60;
constexpr int kLateEndMinute = 46;
constexpr int kRoundUpMinutes = 46;
constexpr int kShadedBarHeight = 10;
constexpr int kLightenShade = 12;
constexpr int kDarkenOutline = 60;
constexpr int kDarkenTimeMark = 40;
constexpr int kMinLineLength = 4;

int EndHourOf(const DateRec& end) { return end.wHour == 23 && end.wMinute >= kLateEndMinute ? 24 : end.wHour; }

bool Hidden(const ApptRecord& appt) {
    if (g_Settings.hidePrivate && appt.sensitivity > 0) return true;
    return !ApptPassCatFilter(appt);
}

COLORREF BarColour(const ApptRecord& appt) {
    COLORREF colour = ThemeColor(kThemeDefaultBarItem);
    if (g_Settings.statusColors) colour = GetViewColor(appt.busyStatus);
    if (g_Settings.catColors && appt.categories.Size() > 0)
        colour = appt.colour == kWhite ? ThemeColor(kThemeDefaultBarItem) : appt.colour;
    return colour;
}

bool InFirstColumn(int year, int month, int day) {
    return WeekdayOf(year, month, day) == (g_Settings.mondayStart ? 1 : 0);
}

struct BarGeometry {
    RECT bar;
    int spanLine;
};

BarGeometry BarRect(int x, int y, int width, int height, int labelHeight, int year, int month, int day, bool rowMode,
                    int barHeight, bool compact) {
    const bool split = g_Settings.splitMonth != 0;
    const int lh = labelHeight;
    RECT b{};
    int lineGap = 3;
    if (rowMode) {
        b = {x, y, x + width - 2, y + barHeight};
    } else if (height >= 32 && !compact) {
        b = {x + 2, y + lh + 6, x + width - 2, y + lh + (IsVgaScreen() ? 18 : 12)};
    } else if (!IsQvgaScreen()) {
        b = !split || height >= 16 ? RECT{x + 2, y + lh + 2, x + width - 2, y + lh + 4}
                                   : RECT{x + 8, y + 3, x + width - 2, y + 7};
    } else if (IsLandscapeScreen()) {
        const int left = g_Settings.isoWeek && InFirstColumn(year, month, day) ? x + width - 20 : x + width - 27;
        int t = height < 16 ? 3 : 10;
        if (!split && compact) t = 6;
        b = {left, y + t, x + width - 2, y + t + 4};
    } else if (IsSquareScreen()) {
        if (split) {
            b = {x + 2, y + height - 6, x + width - 2, y + height - 3};
            lineGap = 2;
        } else {
            b = {x + 2, y + lh + 1, x + width - 2, y + lh + 5};
        }
    } else {
        b = !split || height >= 20 ? RECT{x + 2, y + lh + 1, x + width - 2, y + lh + 4}
                                   : RECT{x + 2, y + height - 9, x + width - 2, y + height - 5};
    }
    return {b, static_cast<int>(b.bottom) + lineGap + (IsVgaScreen() ? 2 : 0)};
}

// DrawArrowLine with its pen selected already.
void ArrowLineInSelectedPen(HDC dc, int from, int to, int at, int ends, COLORREF colour, bool horizontal) {
    const auto pixel = [&](int along, int across) {
        if (horizontal)
            SetPixel(dc, along, across, colour);
        else
            SetPixel(dc, across, along, colour);
    };
    if (horizontal) {
        MoveToEx(dc, from, at, nullptr);
        LineTo(dc, to, at);
    } else {
        MoveToEx(dc, at, from, nullptr);
        LineTo(dc, at, to);
    }
    const bool vga = IsVgaScreen() != 0;
    const bool headAtTo = ends == 0 || ends == 1;
    const bool headAtFrom = ends == 1 || ends == 2;
    if (headAtTo) {
        pixel(to - 2, at - 1);
        pixel(to - 2, at + 1);
        if (vga)
            for (const int d : {-2, -1, 1, 2}) pixel(to - 3, at + d);
    }
    if (headAtFrom) {
        pixel(from + 1, at - 1);
        pixel(from + 1, at + 1);
        if (vga)
            for (const int d : {-2, -1, 1, 2}) pixel(from + 2, at + d);
    }
}

// The pen of the outlines and lines, left selected from one to the next (a busy day outlines dozens
// of segments, mostly in a few colours) and the DC's own pen put back at the end.
class OutlinePen {
public:
    explicit OutlinePen(HDC dc) : dc_(dc) {}
    ~OutlinePen() {
        if (current_) SelectObject(dc_, original_);
    }
    OutlinePen(const OutlinePen&) = delete;
    OutlinePen& operator=(const OutlinePen&) = delete;

    void Use(HPEN pen) {
        if (pen == current_) return;
        const HGDIOBJ previous = SelectObject(dc_, pen);
        if (!current_) original_ = previous;
        current_ = pen;
    }

private:
    HDC dc_;
    HGDIOBJ original_ = nullptr;
    HPEN current_ = nullptr;
};

// A closed one-pixel outline in one stroke: the same pixels as DrawFrameRect's four sides (each
// side leaves out its last pixel, which the next one draws), in one drawing call instead of four; a
// month of a full calendar outlines hundreds of segments. A rectangle turned inside out or of a
// single point is left to DrawFrameRect, whose sides then draw what one stroke would not.
void OutlineRect(HDC dc, const RECT& r, HPEN pen, OutlinePen& selected) {
    if (r.right < r.left || (r.right == r.left && r.bottom == r.top)) return DrawFrameRect(dc, r, pen, Corners::Closed);
    selected.Use(pen);
    const POINT corners[] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
    Polyline(dc, corners, static_cast<int>(std::size(corners)));
}

class DayBarPainter {
public:
    DayBarPainter(HDC dc, bool draw, const RECT& bar, int line, bool greyed, bool rowMode, int barHeight)
        : dc_(dc), draw_(draw), b_(bar), line_(line), greyed_(greyed), rowMode_(rowMode), barHeight_(barHeight),
          first_(g_Settings.barStart), last_(g_Settings.barEnd), width_(bar.right - bar.left) {}

    bool Background() const { return background_; }

    // Hour h along the bar; truncated toward zero like the rest of the layout.
    int Offset(int hour) const { return (hour - first_) * width_ / (last_ - first_); }

    void StartingItem(const ApptRecord& appt, bool skipSpanning) {
        if (appt.allDay) return AllDay(appt);
        if (ApptSpansDays(appt)) {
            if (skipSpanning) return;
            const int o = std::max(1, Offset(appt.start.wHour));
            int from = b_.left + o;
            if (b_.right - 1 - from < kMinLineLength) from = b_.right - 5;
            if (draw_) lines_.push_back({from, b_.right - 1, 0, LineColour(appt)});
            return;
        }
        int startHour = appt.start.wHour;
        if (startHour >= last_) return;
        // An item of the day that starts after the bar's first hour ends after it too: its end is
        // read only for the others (thousands of items a day in a month of many series).
        if ((startHour <= first_ || appt.duration < 0) && EndHourOf(GetApptEnd(appt)) <= first_) return;
        int length = appt.duration / 60 + (appt.duration % 60 >= kRoundUpMinutes ? 1 : 0);
        if (startHour < first_) {
            length -= first_ - startHour;
            startHour = first_;
        }
        BeginBackground();
        if (!draw_) return;
        const int left = b_.left + std::max(1, Offset(startHour));
        const int right = std::min<int>(left + std::max(1, length * width_ / (last_ - first_)), b_.right - 1);
        segments_.push_back({left, right, greyed_ ? kGreyBar : BarColour(appt)});
    }

    // An item running into the day from an earlier one; whether it ends on the day is asked only
    // of those that draw a line.
    void CoveringItem(const ApptRecord& appt, const DateRec& day, bool skipSpanning) {
        if (appt.allDay) return AllDay(appt);
        if (skipSpanning) return;
        const bool endsToday = ApptEndsOn(appt, day.wYear, day.wMonth, day.wDay);
        const int endHour = endsToday ? EndHourOf(GetApptEnd(appt)) : last_;
        if (endHour <= first_) return;
        if (!draw_) return;
        const int right = std::min<int>(b_.left + 1 + std::max(1, Offset(endHour)), b_.right - 1);
        lines_.push_back({b_.left + 1, right, endsToday ? 2 : 1, LineColour(appt)});
    }

    void Finish(int year, int month, int day) {
        if (!draw_) return;
        DrawSegments();
        DrawLines();
        if (allDay_) SolidLine(dc_, b_.left + 1, b_.top + 1, b_.right, b_.top + 1, allDayColour_);
        if (!background_) return;
        const COLORREF border = ThemeColor(kThemeBarBorder);
        const int m = (b_.left + b_.right) / 2;
        const bool tall = b_.bottom - b_.top > 9;
        const auto tick = [&](int x) {
            SetPixel(dc_, x, b_.top + 1, border);
            SetPixel(dc_, x, b_.bottom - 1, border);
        };
        tick(m);
        if (tall) {
            SetPixel(dc_, m, b_.top + 2, border);
            SetPixel(dc_, m, b_.bottom - 2, border);
        }
        if (width_ > kTickQuarterWidth) {
            tick(b_.left + (m - b_.left) / 2);
            tick(m + (m - b_.left) / 2);
        }
        if (!IsToday(day, month, year)) return;
        SYSTEMTIME now{};
        GetLocalTime(&now);
        if (now.wHour < first_) return;
        const int x = b_.left + Offset(now.wHour);
        const COLORREF mark = DarkenColor(ThemeColor(kThemeSelFrameColor), kDarkenTimeMark);
        SetPixel(dc_, x, b_.top + 1, mark);
        SetPixel(dc_, x, b_.bottom - 1, mark);
        if (b_.bottom - b_.top <= 7) return;
        for (const int dx : {-1, 1}) {
            SetPixel(dc_, x + dx, b_.top + 1, mark);
            SetPixel(dc_, x + dx, b_.bottom - 1, mark);
        }
        SetPixel(dc_, x, b_.top + 2, mark);
        SetPixel(dc_, x, b_.bottom - 2, mark);
    }

private:
    // A timed item's stretch of the bar, from `left` up to `right`.
    struct Segment {
        int left;
        int right;
        COLORREF colour;
        bool hidden = false;
    };

    bool Framed() const { return width_ > kWideBar && !greyed_; }

    void DrawSegment(const Segment& s) {
        const RECT segment{s.left, b_.top + 1, s.right, b_.bottom};
        FillRect(dc_, &segment, tools_.Brush(s.colour));
        if (!Framed()) return;
        if (barHeight_ >= kShadedBarHeight) {
            const RECT shade{s.left, segment.top, s.right, (segment.top + segment.bottom) / 2};
            FillRect(dc_, &shade, tools_.Brush(LightenColor(s.colour, kLightenShade)));
        }
        OutlineRect(dc_, RECT{s.left, segment.top, s.right, segment.bottom - 1},
                    tools_.Pen(DarkenColor(s.colour, kDarkenOutline)), outlinePen_);
    }

    // The day's timed items in their order, leaving out each one whose every pixel the items after
    // it paint over: a busy day of a full calendar stacks dozens of them on a bar a few hours wide.
    void DrawSegments() {
        if (segments_.size() > 1) HideCovered();
        for (const Segment& s : segments_)
            if (!s.hidden) DrawSegment(s);
    }

    // A segment paints every pixel of its columns (from left to right, the outline's column included
    // when framed) on the bar's rows; one of another shape (empty, or on a bar too thin for its
    // outline to close) is always drawn and hides nothing.
    void HideCovered() {
        const int lastColumn = Framed() ? 0 : -1;
        if (b_.bottom < b_.top + 2) return;
        std::vector<bool> covered(static_cast<std::size_t>(std::max(0, width_ + 1)));
        for (auto s = segments_.rbegin(); s != segments_.rend(); ++s) {
            const int from = s->left - b_.left, to = s->right + lastColumn - b_.left;
            if (s->right <= s->left || from < 0 || to >= static_cast<int>(covered.size())) continue;
            s->hidden = true;
            for (int x = from; x <= to; ++x) {
                if (covered[static_cast<std::size_t>(x)]) continue;
                s->hidden = false;
                covered[static_cast<std::size_t>(x)] = true;
            }
        }
    }

    // The arrowed line of an item that runs over several days, below the bar.
    struct Line {
        int from;
        int to;
        int ends;
        COLORREF colour;
        bool operator==(const Line&) const = default;
    };

    // The day's lines in their order, each but the last of those alike: the items running through
    // the day draw the same line many times over, and the last of them puts every pixel back.
    void DrawLines() {
        for (auto line = lines_.begin(); line != lines_.end(); ++line)
            if (std::find(line + 1, lines_.end(), *line) == lines_.end()) {
                outlinePen_.Use(tools_.Pen(line->colour));
                ArrowLineInSelectedPen(dc_, line->from, line->to, line_, line->ends, line->colour, true);
            }
    }

    COLORREF LineColour(const ApptRecord& appt) const { return greyed_ ? kGreyLine : BarColour(appt); }

    void AllDay(const ApptRecord& appt) {
        BeginBackground();
        allDay_ = true;
        allDayColour_ = greyed_ ? kGreyLine : GetViewColor(appt.busyStatus);
    }

    void BeginBackground() {
        if (background_) return;
        background_ = true;
        if (!draw_) return;
        if (rowMode_) FillSolid(dc_, b_, kWhite);
        DrawWorkHoursBand(dc_, b_, true);
        OutlineRect(dc_, b_, tools_.Pen(ThemeColor(kThemeBarBorder)), outlinePen_);
    }

    HDC dc_;
    bool draw_;
    RECT b_;
    int line_;
    bool greyed_;
    bool rowMode_;
    int barHeight_;
    int first_;
    int last_;
    int width_;
    bool background_ = false;
    bool allDay_ = false;
    COLORREF allDayColour_ = 0;
    std::vector<Segment> segments_;
    std::vector<Line> lines_;
    DayBarTools own_{false};
    DayBarTools& tools_ = DayBarTools::Shared() ? *DayBarTools::Shared() : own_;
    OutlinePen outlinePen_{dc_};  // after the tools: their pens are deleted once it has let them go
};

}  // namespace

namespace {

// The painters run on one thread; tools made on another are not theirs.
thread_local DayBarTools* t_sharedTools = nullptr;

}  // namespace

DayBarTools::DayBarTools(bool shared) : previous_(shared ? t_sharedTools : nullptr), shared_(shared) {
    if (shared_) t_sharedTools = this;
}

DayBarTools::~DayBarTools() {
    if (shared_) t_sharedTools = previous_;
    for (const Tool& tool : brushes_) DeleteObject(tool.object);
    for (const Tool& tool : pens_) DeleteObject(tool.object);
}

DayBarTools* DayBarTools::Shared() { return t_sharedTools; }

HBRUSH DayBarTools::Brush(COLORREF colour) {
    return static_cast<HBRUSH>(Find(brushes_, colour, [colour] { return CreateSolidBrush(colour); }));
}

HPEN DayBarTools::Pen(COLORREF colour) {
    return static_cast<HPEN>(Find(pens_, colour, [colour] { return CreatePen(PS_SOLID, 1, colour); }));
}

HGDIOBJ DayBarTools::Find(std::vector<Tool>& tools, COLORREF colour, const std::function<HGDIOBJ()>& make) {
    const auto found = std::find_if(tools.begin(), tools.end(), [colour](const Tool& t) { return t.colour == colour; });
    if (found != tools.end()) return found->object;
    const HGDIOBJ object = make();
    if (object) tools.push_back({colour, object});
    return object;
}

// The label's width does not move the bar; it is passed for the callers' symmetry with the marks.
int DrawApptBars(HDC dc, int draw, int x, int y, int width, int height, int /*labelWidth*/, int labelHeight,
                 int year, int month, int day, int greyed, int rowMode, int barHeight, int skipSpanning, int compact) {
    const ApptArray* appts = g_ApptCache.curAppts;
    if (!appts) return 0;
    // An empty hour range has no scale to draw on (and would divide by zero).
    if (g_Settings.barEnd <= g_Settings.barStart) return 0;
    const BarGeometry geometry =
        BarRect(x, y, width, height, labelHeight, year, month, day, rowMode != 0, barHeight, compact != 0);
    DayBarPainter painter(dc, draw != 0, geometry.bar, geometry.spanLine, greyed != 0, rowMode != 0, barHeight);
    const DateRec date(year, month, day);
    for (int i = FindFirstOnDate(appts, date); i < appts->Size(); ++i) {
        const ApptRecord& appt = (*appts)[i];
        if (ApptStartsAfterDay(appt, year, month, day)) break;
        if (!ApptStartsOn(appt, year, month, day) || Hidden(appt)) continue;
        painter.StartingItem(appt, skipSpanning != 0);
    }
    if (const SpanArray* spans = g_ApptCache.curSpans) {
        ApptRecord read;
        ForEachSpanInto(*spans, date, [&](const TimeSpan& span) {
            const ApptRecord* appt = SpanOccurrence(span, date, read);
            if (!appt) return false;
            if (!Hidden(*appt)) painter.CoveringItem(*appt, date, skipSpanning != 0);
            return true;
        });
    }
    painter.Finish(year, month, day);
    return painter.Background() ? 1 : 0;
}

void DrawArrowLine(HDC dc, int from, int to, int at, int ends, COLORREF colour, bool horizontal) {
    const OwnedPen pen(CreatePen(PS_SOLID, 1, colour));
    DrawArrowLine(dc, from, to, at, ends, colour, pen.Get(), horizontal);
}

void DrawArrowLine(HDC dc, int from, int to, int at, int ends, COLORREF colour, HPEN pen, bool horizontal) {
    const SelectScope select(dc, pen);
    ArrowLineInSelectedPen(dc, from, to, at, ends, colour, horizontal);
}
