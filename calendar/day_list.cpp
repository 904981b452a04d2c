// One day of the drawn agenda lists. The measuring pass, the drawing pass, the hit test and the
// selection steps all run WalkDayList, so a tap or an arrow key finds exactly the rows drawn.
#include "calendar/day_list.h"

#include <algorithm>
#include <string>

#include "calendar/agenda_text.h"
#include "calendar/agenda_view.h"
#include "calendar/day_bars.h"
#include "calendar/day_spans.h"
#include "calendar/item_text.h"
#include "calendar/sched_list.h"
#include "calendar/sched_rows.h"
#include "core/anniv_list.h"
#include "core/app_settings.h"
#include "core/appt_readers.h"
#include "core/cur_item.h"
#include "core/date_text.h"
#include "core/frame_state.h"
#include "core/held_message.h"
#include "core/item_filters.h"
#include "core/month_cache.h"
#include "core/month_cache_edit.h"
#include "core/res_string.h"
#include "core/screen_class.h"
#include "core/theme.h"
#include "core/theme_words.h"
#include "core/tsk_loading.h"
#include "lists/task_view.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/draw_prims.h"
#include "ui/frame_calls.h"
#include "ui/gdi_scope.h"
#include "ui/image_lists.h"
#include "ui/layout.h"
#include "ui/main_state.h"
#include "ui/offscreen.h"
#include "ui/row_separator.h"
#include "ui/theme_colors.h"
#include "ui/theme_pictures.h"
#include "ui/themed_bars.h"

namespace {

// A row's text as the list wraps it: at most kRowNotesChars characters, a longer one cut with "...".
std::u16string RowText(std::u16string_view text) {
    // A text of exactly kRowNotesChars characters stays whole; one character more gives the first
    // kRowNotesChars followed by "...", so the result can be three characters longer than the
    // limit.
    if (text.size() <= kRowNotesChars) return std::u16string(text);
    return std::u16string(text.substr(0, kRowNotesChars)) + u"...";
}

constexpr int kThemeLocationText = 12;
constexpr int kThemeNoteText = 13;
constexpr int kThemeFirstColour = 0;
// Greys for text of ended appointments and for text without status colours, one for dark and one
// for light backgrounds.
constexpr COLORREF kGreyOnDark = 0x787869;
constexpr COLORREF kGreyOnLight = 0x646455;
// Vertical space one separator takes in the list, the same whether drawn or measured.
constexpr int kSeparatorHeight = 5;
constexpr int kSeparatorInset = 15;
// The calendar asks the category filter with kind 0.
constexpr LONG kCalendarCatFilter = 0;
// Space added below a section's closing line before the next section.
constexpr int kSectionCloseGap = 7;
constexpr int kIconGap = 5;
// On VGA each appointment row gets 10 pixels more height and its hit area 2 more still.
constexpr int kVgaRowExtra = 10;
constexpr int kVgaHitExtra = 2;
// Line spacing of the subject's wrapped lines.
constexpr int kWrapSpacing = 5;
// The text column moves past the category colour bar by this much.
constexpr int kColourBarIndent = 8;
// An appointment's day in its span (ApptDayPos).
constexpr int kSpanFirstDay = 0;
constexpr int kSpanMiddleDay = 1;
constexpr int kSpanLastDay = 2;
// A task row's check box runs from the row's left edge to here.
constexpr int kCheckBoxRight = 24;
// The same check box on VGA screens.
constexpr int kVgaCheckBoxRight = 37;



// Dark only when all three channels are under 128: RGB(100, 100, 200) is not dark.
bool IsDark(COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; }

bool ListNeedsSeparator() {
    const LONG style = GetThemeWord(kThemeListBackground);
    // Only list-background styles 2 and 5 put separators between rows.
    return style == 2 || style == 5;
}

RECT AgendaClient() {
    // Stays empty when no agenda window exists, so the widths taken from it are then 0.
    RECT rc{};
    if (g_Agenda.wnd) GetViewClientRect(g_Agenda.wnd, rc);
    return rc;
}

bool Ended(const ApptRecord& appt) {
    DateRec now;
    DateNow(now);
    // An appointment has ended once its end lies before the current time.
    return DateIsBefore(GetApptEnd(appt), now);
}

// The row's time column: the schedule list's, so both forms of the agenda line their texts up.
int TimeColumnWidth(HDC) { return SchedTimeColWidth(); }

int DrawRowSeparator(HDC dc, int y, int draw) {
    // The measuring pass takes the same height as the drawn separator, so both passes place later
    // rows alike.
    if (!draw) return kSeparatorHeight;
    RECT rc{};
    GetClientRect(g_Frame.mainWnd, &rc);
    // The separator spans the main window's client width, 2 pixels below y.
    DrawSeparator(dc, y + 2, rc.left, rc.right, kSeparatorInset);
    return kSeparatorHeight;
}

void SectionCloseLine(HDC dc, int y) {
    const RECT rc = AgendaClient();
    // Inset 6 pixels from both sides of the agenda view.
    DrawDividerLine(dc, rc.left + 6, rc.right - 6, y, ThemeColor(kThemeTitleSecondary));
}

// The day's anniversaries; the height of the section.
int DrawDayAnnivs(HDC dc, int x, int y, const DateRec& date, LONG& alternate, int draw, const DayRowVisitor& visit,
                  bool& stopped) {
    // Returns the section's height. A stopping visitor ends the section at its row's top, so that
    // row's height is not counted.
    const int start = y;
    bool any = false;
    for (int i = AnnivFindByDate(g_AnnivList, date); i < g_AnnivList.Size(); ++i) {
        const AnnivEntry& entry = g_AnnivList[i];
        if (!AnnivIsOn(entry, date.wMonth, date.wDay)) continue;
        // A separator goes between rows only, never above the first.
        if (any && ListNeedsSeparator()) y += DrawRowSeparator(dc, y, draw);
        const int height = DrawAnnivRow(dc, g_Agenda.wnd, x, y, entry, date.wYear, alternate, draw, 0, false);
        const DayRowSpot spot{entry.contactOid, kItemContact, date, y, height};
        // The visitor sees each row after it is placed, drawn or not.
        if (visit && visit(spot)) {
            stopped = true;
            return y - start;
        }
        alternate = !alternate;
        // Rows are apart by the agenda's header gap.
        y += height + g_Agenda.headerGap;
        any = true;
    }
    // A day with no anniversaries takes no height and no closing line.
    if (!any) return 0;
    // The closing line lies 2 pixels below the last row's gap; kSectionCloseGap leaves room for
    // it.
    if (draw) SectionCloseLine(dc, y + 2);
    return y - start + kSectionCloseGap;
}

// The day's tasks; the height of the section. `header` draws the deferred day header when due.
int DrawDayTasks(HDC dc, int y, const DateRec& date, LONG& alternate, bool rowsAbove, int draw,
                 const std::function<void(int&)>& header, const DayRowVisitor& visit, bool& stopped) {
    // With scheduleTasks set the day lists no tasks and takes no height.
    if (g_Settings.scheduleTasks) return 0;
    const int start = y;
    const RECT rc = AgendaClient();
    bool firstRow = true;
    for (int i = 0; i < g_TskList.Size(); ++i) {
        const TskRecord& task = g_TskList[i];
        if (!TskIsShown(task, kCalendarCatFilter) || !SchedTaskOnDay(task, date)) continue;
        if (firstRow) {
            // The day header comes only with the first shown task, and header moves y past it when
            // it draws one; the returned height includes it.
            header(y);
            if (rowsAbove) {
                if (draw) SectionCloseLine(dc, y + 1);
                y += 2;
            }
        } else if (ListNeedsSeparator()) {
            y += DrawRowSeparator(dc, y, draw);
        }
        const int rowTop = firstRow && rowsAbove ? y + 2 : y;
        firstRow = false;
        const RECT row{rc.left, rowTop, rc.right, rowTop + TskRowHeight()};
        // The measuring pass takes the fixed task row height, so it must match what DrawTskRow
        // returns.
        const int height = draw ? DrawTskRow(dc, row, task, alternate) : TskRowHeight();
        const DayRowSpot spot{task.oid, kItemTask, date, rowTop, height};
        if (visit && visit(spot)) {
            stopped = true;
            return y - start;
        }
        alternate = !alternate;
        // Example: rowTop 134, height 40: the next task starts at 176, 2 pixels below this one.
        y = rowTop + height + 2;
    }
    // The divider's lower two pixels overlap the section's height.
    return y - start - (!firstRow && rowsAbove ? 2 : 0);
}

// The time column of an appointment row: the time range; for a timed item over several days the
// start on its first day, the day's place in the span as a glyph and the end on its last day; for an
// all-day item the busy-status icon and "All Day".
void DrawRowTime(HDC dc, int x, int y, int iconY, const ApptRecord& appt, const DateRec& day, bool largeIcons) {
    const bool hours24 = g_Settings.hours24 != 0;
    std::u16string text;
    if (appt.allDay) {
        // The icon's width moves the "All Day" text past it.
        x += DrawFourStateIcon(dc, x, iconY, appt.busyStatus, true, largeIcons ? IconSize::Large : IconSize::Small);
        if (g_Settings.startEnd) DrawAgendaText(dc, x, y, LoadResString(IDS_ALL_DAY, u"All Day"));
        return;
    }
    if (!ApptSpansDays(appt)) {
        if (g_Settings.startEnd) FormatApptTimeRange(appt, text, hours24);
        else FormatApptStart(appt, text, hours24, true);
        DrawAgendaText(dc, x, y, text);
        return;
    }
    // A failed day position counts as the first day.
    const int pos = std::max(ApptDayPos(appt, day.wYear, day.wMonth, day.wDay), 0);
    // First day: start time, then the glyph. Last day: glyph, then end time. Middle days: the
    // glyph alone.
    if (pos == kSpanFirstDay && g_Settings.startEnd) {
        FormatApptStart(appt, text, hours24, true);
        DrawAgendaText(dc, x, y, text);
        x += AgendaTextWidth(dc, text) + 4;
    } else if (pos != kSpanMiddleDay && !g_Settings.startEnd) {
        x += 8;
    }
    const int glyph = DrawStateGlyph(dc, x, y, pos, false, appt.busyStatus);
    if (pos == kSpanLastDay && g_Settings.startEnd) {
        FormatApptEnd(appt, text, hours24, true);
        DrawAgendaText(dc, x + glyph + 4, y, text);
    }
}

}  // namespace

COLORREF GetApptTextColor(const ApptRecord& appt, int useFirst) {
    // useFirst measures darkness against theme colour 0 instead of the background.
    const COLORREF base = ThemeColor(useFirst ? kThemeFirstColour : kThemeBackground);
    // Ended appointments turn grey first; without status colours the text is light grey on dark
    // and dark grey on light; otherwise the busy status's view colour is used.
    if (g_Settings.grayOutPrev && Ended(appt)) return IsDark(base) ? kGreyOnDark : kGreyOnLight;
    if (!g_Settings.statusColors) return IsDark(base) ? 0xD7D7D7 : kGreyOnLight;
    return GetViewColor(appt.busyStatus);
}

COLORREF GetApptBarColor(const ApptRecord& appt) {
    // Order: grey for ended ones, the category colour when the appointment has categories and
    // catColors is set, the theme text colour without status colours, else the busy status's
    // colour.
    if (g_Settings.grayOutPrev && Ended(appt)) return IsDark(ThemeColor(kThemeBackground)) ? kGreyOnDark : kGreyOnLight;
    if (g_Settings.catColors && appt.categories.Size() > 0) return appt.colour;
    if (!g_Settings.statusColors) return ThemeColor(kThemeTextColor);
    return GetViewColor(appt.busyStatus);
}

void DrawViewBackground(OffscreenBuffer& buffer, int sourceX, int sourceY, HWND window) {
    // An invalid buffer is left as it is.
    if (!buffer.valid) return;
    HBITMAP picture = HasBackPicture() ? GetBackPicture() : nullptr;
    if (!picture) {
        // Without a background picture the whole buffer is filled in the background colour.
        OwnedBrush brush(CreateSolidBrush(ThemeColor(kThemeBackground)));
        const RECT all{0, 0, buffer.width, buffer.height};
        FillRect(buffer.memDC, &all, brush.Get());
        return;
    }
    RECT client{};
    GetViewClientRect(window ? window : g_Agenda.wnd, client);
    // Without a window to measure, the buffer is the area the picture covers.
    if (client.right <= 0 || client.bottom <= 0) client = RECT{0, 0, buffer.width, buffer.height};
    // A source of 0, 0 means the theme's side and top view margins.
    if (sourceX == 0 && sourceY == 0) {
        sourceX = GetThemeWord(kThemeViewMarginSide);
        sourceY = GetThemeWord(kThemeViewMarginTop);
    }
    // The picture is selected into a memory context compatible with the buffer for the copy and
    // deselected when the scope ends.
    MemoryDC source(buffer.memDC);
    const SelectScope keep(source.Get(), picture);
    BitBlt(buffer.memDC, 0, 0, client.right, client.bottom, source.Get(), sourceX, sourceY, SRCCOPY);
    // A list taller than the window goes on with the picture's row at the window's bottom.
    if (buffer.height > client.bottom) {
        // Each row below the window repeats the picture's last row inside the window, stretched
        // down to the buffer's height.
        StretchBlt(buffer.memDC, 0, client.bottom, client.right, buffer.height - client.bottom, source.Get(), sourceX,
                   sourceY + client.bottom - 1, client.right, 1, SRCCOPY);
    }
}

int DrawApptRow(HDC dc, int x, int y, const ApptRecord& appt, const DateRec& day, LONG alternate, int draw,
                int noBox) {
    HGDIOBJ oldFont = SelectObject(dc, g_Main.themeFonts[kFontNormal]);
    // Returns the row's height; when drawing it first measures itself, at y 0 with no box, to know
    // the height its box and colour bar take.
    const int lineHeight = AgendaLineHeight(dc);
    const RECT rc = AgendaClient();
    const int start = y;
    int textX = TimeColumnWidth(dc);
    // The wrap width is at least one line height, however narrow the view.
    const int wrapWidth = std::max<int>(rc.right - textX - kIconGap, lineHeight);
    // Large icons on QVGA unless the font size is 14, and on every VGA screen.
    const bool largeIcons = (IsQvgaScreen() && g_Settings.fontSize != 14) || IsVgaScreen();
    const int iconOffset = largeIcons && g_Settings.fontSize < 20 ? 2 : 4;
    if (!draw) {
        // Measuring adds the colour bar's indent only when leftColorBar is set; drawing takes the
        // width DrawCatColorBar returns.
        if (g_Settings.leftColorBar) textX += kColourBarIndent;
    } else {
        const int height = DrawApptRow(dc, x, 0, appt, day, alternate, 0, 1);
        if (!noBox) DrawThemedItemBox(dc, RECT{rc.left, y, rc.right, y + height}, alternate != 0, 0, 0, false, true);
        SetBkMode(dc, TRANSPARENT);
        LOGFONTW timeLog{};
        // The time column uses the smaller of the list font and the small font height.
        InitLogFont(timeLog, std::min(g_Settings.fontSize, g_Settings.smallFontHeight), false, false);
        OwnedFont timeFont(CreateFontIndirectW(&timeLog));
        SelectObject(dc, timeFont.Get());
        const int indent = DrawCatColorBar(dc, x, y, y + height, appt, false);
        x += indent;
        textX += indent;
        SetTextColor(dc, GetApptTextColor(appt, 1));
        DrawRowTime(dc, x, y, y + iconOffset, appt, day, largeIcons);
        SelectObject(dc, g_Main.themeFonts[kFontNormal]);
    }
    // The status and category icons at the right end of the first line, which stops short of them.
    int iconY = y + iconOffset;
    if (IsSmallScreen176()) iconY -= 4;
    if (IsVgaScreen()) iconY -= 2;
    bool iconsDone = false;
    // A first, undrawn call at x 0 gives the icons' width; the second draws them ending at the
    // right edge, with iconsDone reset in between.
    const int iconsWidth = DrawItemIcons(dc, 0, iconY, rc.right, appt, false, !largeIcons, false, false, iconsDone);
    const int iconsX = rc.right - iconsWidth - kIconGap;
    if (draw && iconsWidth > 0) {
        iconsDone = false;
        DrawItemIcons(dc, iconsX, iconY, rc.right, appt, true, !largeIcons, false, false, iconsDone);
    }
    // Example: right 240, icons 30 wide: they start at 205; with the text at 60 the first line is
    // 145 wide, and never less than 1.
    const int firstWidth = std::max(iconsX - textX, 1);
    if (appt.subject.empty()) {
        // An empty subject still takes one line and 2 pixels.
        y += lineHeight + 2;
    } else {
        if (draw) SetTextColor(dc, GetApptBarColor(appt));
        // Only the subject's first line stops short of the icons; later lines use the full wrap
        // width.
        y += WrapAgendaText(dc, textX, y, firstWidth, textX, wrapWidth, RowText(appt.subject), draw, kWrapSpacing);
    }
    // Location and notes are trimmed before the length limit, so trailing spaces cost no
    // characters.
    const std::u16string location = RowText(TrimTrailing(appt.location));
    if (!location.empty()) {
        if (draw) SetTextColor(dc, ThemeColor(kThemeLocationText));
        y += WrapAgendaText(dc, textX, y, wrapWidth, textX, wrapWidth, location, draw);
    }
    if (g_Settings.apptNotes) {
        const std::u16string notes = RowText(TrimTrailing(appt.notes));
        if (!notes.empty()) {
            if (draw) SetTextColor(dc, ThemeColor(kThemeNoteText));
            y += WrapAgendaText(dc, textX, y, wrapWidth, textX, wrapWidth, notes, draw);
        }
    }
    SelectObject(dc, oldFont);
    // VGA rows end 10 pixels lower.
    return y - start + (IsVgaScreen() ? kVgaRowExtra : 0);
}

int DrawDayHeader(HDC dc, int x, int y, const DateRec& date, LONG& first, int draw) {
    std::u16string left, right;
    FormatWeekLabel(date, left, right, true);
    ThemedBarArgs bar;
    bar.x = x;
    bar.y = y;
    bar.leftText = left;
    bar.rightText = right;
    // Only the header drawn while first is set is compact; first is then cleared, so later headers
    // are not.
    bar.compact = first != 0;
    bar.draw = draw != 0;
    const int height = DrawThemedBar(dc, g_Agenda.wnd, bar);
    first = 0;
    // The header's height includes the gap below it.
    return height + g_Agenda.headerGap;
}

int WalkDayList(HDC dc, const DateRec& date, int top, LONG& first, int defer, int draw, const DayRowVisitor& visit,
                bool& stopped) {
    // Returns the bottom of the day's rows. A start past kDayListLimit is returned as it is, with
    // nothing walked.
    stopped = false;
    if (top > kDayListLimit) return top;
    HGDIOBJ oldFont = SelectObject(dc, g_Main.themeFonts[kFontNormal]);
    int y = top;
    bool headerDue = true;
    // Draws the day header once, at its first call; with defer the call waits for the first
    // section that has rows, so an empty day gets no header.
    const auto header = [&] {
        if (!headerDue) return;
        headerDue = false;
        y += DrawDayHeader(dc, kDayListX, y, date, first, draw);
        if (!g_Settings.dayViewBars) return;
        const RECT rc = AgendaClient();
        // Appointment bars fill the view's width inside kDayListX on both sides; they take space
        // only when DrawApptBars reports items on the day.
        if (DrawApptBars(dc, draw, kDayListX, y, rc.right - 2 * kDayListX, g_Agenda.barHeight - 2, 0, 0, date.wYear,
                         date.wMonth, date.wDay, 0, 1, g_Agenda.barHeight - 6, 1, 0)) {
            y += g_Agenda.barHeight;
        }
    };
    if (!defer) header();
    LONG alternate = 1;
    // Puts back the caller's font and returns the list's bottom.
    const auto finish = [&] {
        SelectObject(dc, oldFont);
        return y;
    };

    bool annivRows = false;
    if (g_Settings.dateItems) {
        bool none = false;
        // A measuring pass on a copy of the stripe flag learns whether anniversaries exist, so the
        // header can come first without changing the real pass's stripes.
        LONG probe = alternate;
        annivRows = DrawDayAnnivs(dc, kDayListX, y, date, probe, 0, nullptr, none) > 0;
        if (defer && annivRows) header();
        y += DrawDayAnnivs(dc, kDayListX, y, date, alternate, draw, visit, stopped);
        if (stopped) return finish();
    }
    // Each section starts only while the list is still above kDayListLimit.
    if (y > kDayListLimit) return finish();

    bool firstRow = true;
    if (DayHasSpanRows(date)) {
        // Span rows always bring the header and keep their own first-row flag.
        header();
        LONG firstSpan = 1;
        y += WalkDaySpanRows(dc, kDayListX, y, date, alternate, firstSpan, draw, visit, stopped);
        if (stopped) return finish();
        firstRow = false;
    }
    if (y > kDayListLimit) return finish();

    ApptArray* appts = g_ApptCache.curAppts;
    if (!appts) {
        // Rows are built while the list paints, measures and hit-tests.
        ShowMessageOutsidePaint(u"Error: Appointment Pointer Error.");
        return finish();
    }
    for (int i = std::max(FindFirstOnDate(appts, date), 0); i < appts->Size(); ++i) {
        ApptRecord& appt = (*appts)[i];
        // Appointments starting before the day are skipped; the first one not covering the day
        // ends the list.
        if (CompareDay(appt.start, date.wYear, date.wMonth, date.wDay) < 0) continue;
        if (!ApptCoversDay(appt, date.wYear, date.wMonth, date.wDay)) break;
        const int samePlace = SharedStartPlace(*appts, i);
        // The month's listing leaves out only the notes' text: the occurrence is read when it is shown.
        if (appt.light && appt.hasNotes && g_Settings.apptNotes) {
            ApptRecord occurrence = appt;
            occurrence.categories.RemoveAll();
            const DateRec original =
                samePlace >= 0 ? OccurrenceOriginalDay(appt.oid, appt.start, samePlace) : DateRec();
            // appt refers into the cached array, so a read occurrence replaces the cached record
            // there; a failed read keeps the light record.
            if (LoadApptByOid(appt.oid, occurrence, appt.start, original)) appt = occurrence;
        }
        // Here only sensitivity 2 hides an appointment.
        if (g_Settings.hidePrivate && appt.sensitivity == 2) continue;
        header();
        // No separator comes above the day's first span or appointment row.
        if (!firstRow && ListNeedsSeparator()) y += DrawRowSeparator(dc, y, draw);
        firstRow = false;
        const int height = DrawApptRow(dc, kDayListX, y, appt, date, alternate, draw, 0);
        // Its own start: the series may have another occurrence on the day.
        const DayRowSpot spot{appt.oid, kItemAppt, appt.start, y, height + (IsVgaScreen() ? kVgaHitExtra : 0),
                              appt.start, samePlace};
        if (visit && visit(spot)) {
            stopped = true;
            return finish();
        }
        alternate = !alternate;
        y += height + g_Agenda.rowGap;
    }
    if (y > kDayListLimit) return finish();
    // Tasks get a dividing line when any anniversary, span or appointment row came before them.
    const bool rowsAbove = !firstRow || annivRows;
    y += DrawDayTasks(dc, y, date, alternate, rowsAbove, draw, [&](int& at) {
        y = at;
        header();
        at = y;
    }, visit, stopped);
    return finish();
}

int DrawDayList(HDC dc, const DateRec& date, int top, LONG& first, int defer, int draw) {
    bool stopped = false;
    return WalkDayList(dc, date, top, first, defer, draw, nullptr, stopped);
}

namespace {

// Runs the measuring walk of one day on a device context of the agenda view window.
bool WalkMeasured(const DateRec& date, int top, const DayRowVisitor& visit) {
    // Walks without drawing on a device context of the agenda window and returns whether the
    // visitor stopped it; the header waits for rows when skipEmpty is set.
    if (top > kDayListLimit) return false;
    HDC dc = GetDC(g_Agenda.wnd);
    if (!dc) return false;
    // The walked day's header is measured as the list's first.
    LONG first = 1;
    bool stopped = false;
    WalkDayList(dc, date, top, first, g_Settings.skipEmpty, 0, visit, stopped);
    ReleaseDC(g_Agenda.wnd, dc);
    return stopped;
}

void MakeCurrent(const DayRowSpot& spot) {
    g_CurItem.oid = spot.oid;
    g_CurItem.kind = spot.kind;
    // The selected date is the row's day without its time; for an appointment row that day is its
    // start.
    g_SelectedDate = DateRec(spot.date.wYear, spot.date.wMonth, spot.date.wDay);
    const bool appt = spot.kind == kItemAppt;
    g_CurItem.date = appt ? spot.start : spot.date;
    g_CurItem.original =
        appt && spot.samePlace >= 0 ? OccurrenceOriginalDay(spot.oid, spot.start, spot.samePlace) : DateRec();
    // The row's top is kept so the selection steps can find the row again.
    g_CurItem.rowTop = spot.top;
}

// A row the walk passed, kept to be made current later.
PrevDayItem Passed(const DayRowSpot& spot) {
    // Keeps all that MakeCurrent needs except the height.
    return PrevDayItem{spot.oid, spot.kind, spot.date, spot.top, spot.start, spot.samePlace};
}

}  // namespace

int DayListHitTest(int x, int y, int top, const DateRec& date) {
    const RECT rc = AgendaClient();
    LONG checkedTask = kNoId;
    const bool hit = WalkMeasured(date, top, [&](const DayRowSpot& spot) {
        // A row is hit within the view's width and its own height; the first row that holds the
        // point becomes current.
        if (x < rc.left || x >= rc.right || y < spot.top || y >= spot.top + spot.height) return false;
        MakeCurrent(spot);
        // A tap left of the check box's right edge also marks the task to toggle.
        if (spot.kind == kItemTask && x < rc.left + (IsVgaScreen() ? kVgaCheckBoxRight : kCheckBoxRight))
            checkedTask = spot.oid;
        return true;
    });
    // Toggled once the walk is over: the change reloads the task array the walk goes through.
    if (checkedTask != kNoId) ToggleTskComplete(checkedTask);
    return hit ? 1 : 0;
}

int SelectNextDayItem(int top, const DateRec& date, bool& found) {
    // Without a current item, or with rowTop -1, found starts true, so the walk's first row
    // becomes current.
    if (g_CurItem.oid == kNoId || g_CurItem.rowTop == -1) {
        ResetSelection();
        found = true;
    }
    return WalkMeasured(date, top, [&](const DayRowSpot& spot) {
        if (found) {
            MakeCurrent(spot);
            return true;
        }
        // The current row is found by its oid and top; the next row the walk reaches becomes
        // current. When it is the day's last row, found stays true and 0 is returned.
        if (spot.oid == g_CurItem.oid && spot.top == g_CurItem.rowTop) found = true;
        return false;
    }) ? 1 : 0;
}

int SelectPrevDayItem(int top, const DateRec& date, PrevDayItem& previous) {
    bool atFirst = false;
    // previous holds the last row passed; when the current row is met, that row becomes current.
    const bool stopped = WalkMeasured(date, top, [&](const DayRowSpot& spot) {
        if (spot.oid == g_CurItem.oid && spot.top == g_CurItem.rowTop) {
            // No row before the current one means it is the list's first.
            if (previous.oid == kNoId) {
                atFirst = true;
                return true;
            }
            SelectDayItem(previous);
            return true;
        }
        previous = Passed(spot);
        return false;
    });
    // The current row is not on this day.
    if (!stopped) return 0;
    // Up on the list's first item keeps it and shows the list from its top; already at the top
    // there is nothing to redraw.
    if (atFirst) {
        if (GetViewScrollPos() == 0) return 0;
        SetViewScrollPos(0);
        return 1;
    }
    // SelectDayItem sets the current row to previous, so this gives 1.
    return g_CurItem.rowTop == previous.rowPos && g_CurItem.oid == previous.oid ? 1 : 0;
}

int SelectDayItemAt(int top, const DateRec& date, int place, PrevDayItem& above) {
    return WalkMeasured(date, top, [&](const DayRowSpot& spot) {
        // The first row ending below place becomes current. Rows at 100 and 142, each 40 high,
        // place 150: the first ends at 140 and goes to above; the second ends at 182 and is
        // chosen.
        if (spot.top + spot.height > place) {
            MakeCurrent(spot);
            return true;
        }
        above = Passed(spot);
        return false;
    }) ? 1 : 0;
}

void SelectDayItem(const PrevDayItem& item) {
    // The height is 0: MakeCurrent does not read it.
    MakeCurrent(DayRowSpot{item.oid, item.kind, item.date, static_cast<int>(item.rowPos), 0, item.start,
                           item.samePlace});
}

int SelectFirstDayItem() {
    ResetSelection();
    // rowTop -1 makes SelectNextDayItem take the selected date's first row, walked from the list's
    // top.
    g_CurItem.rowTop = -1;
    bool found = false;
    return SelectNextDayItem(kDayListTop, g_SelectedDate, found);
}
