// The appointment preview: subject, time or all-day line, location, attendees and notes of the
// current appointment's occurrence on the selected date, drawn once into the preview buffer.
#include "calendar/appt_preview.h"

#include <algorithm>
#include <string>

#include "calendar/agenda_text.h"
#include "calendar/agenda_view.h"
#include "calendar/day_list.h"
#include "calendar/item_text.h"
#include "calendar/tsk_preview.h"
#include "core/app_settings.h"
#include "core/appt_readers.h"
#include "core/cur_item.h"
#include "core/date_text.h"
#include "core/frame_state.h"
#include "core/month_cache.h"
#include "core/theme_words.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "core/screen_class.h"
#include "ui/draw_prims.h"
#include "ui/image_lists.h"
#include "ui/layout.h"
#include "ui/main_state.h"
#include "ui/theme_colors.h"
#include "ui/themed_bars.h"

namespace {

// Theme colour index the notes text is drawn in.
constexpr int kThemeNoteText = 13;
// The value of the list-background theme word that adds a drawn tab behind the subject's status
// icons.
constexpr LONG kListStyleGradient = 4;
// The subject's first line ends this far left of the icons, further with the tab behind them.
constexpr int kIconGapLeft = 6;
constexpr int kIconTabLeft = 20;
// Left margin of every preview line, including each wrapped continuation line.
constexpr int kLeft = 8;
constexpr int kRightInset = 3;
// Height reported for the one-line message shown when no appointment can be loaded.
constexpr int kMessageHeight = 22;
// Space added above the attendees line and again above the notes.
constexpr int kDividerGap = 5;
constexpr int kDividerInset = 5;
constexpr const WCHAR* kNoSelection = u"No Selected Appointment.";
constexpr const WCHAR* kNotFound = u"Error Finding Appointment.";
// Day positions from ApptDayPos for a timed appointment spanning days: the first day shows the
// start time after the glyph slot and the last day shows the end time; any other position shows
// only the glyph.
constexpr int kFirstDay = 0;
constexpr int kLastDay = 2;


}  // namespace

// Splits the time line into a busy-icon flag, text before a glyph, a glyph index and text after
// it. A one-day all-day item gives "All Day". A multi-day all-day item gives "All Day - Ends: "
// and the short date of its last day. A one-day timed item gives its time range. A multi-day timed
// item gives the selected date's position in the span as the glyph.
PreviewTimeLine FormatPreviewTimeLine(const ApptRecord& appt) {
    PreviewTimeLine line;
    const bool hours24 = g_Settings.hours24 != 0;
    if (appt.allDay) {
        line.busyIcon = true;
        if (!ApptSpansDays(appt)) {
            line.before = u"All Day";
            return line;
        }
        std::u16string endText;
        FormatShortDate(endText, ApptLastDayMoment(appt));
        line.before = platform::FormatW(u"%s - Ends: %s", u"All Day", endText.c_str());
        return line;
    }
    if (!ApptSpansDays(appt)) {
        FormatApptTimeRange(appt, line.before, hours24);
        return line;
    }
    // A negative position is clamped to 0, so it is drawn as the first day and gets the start
    // time.
    line.glyph = std::max(ApptDayPos(appt, g_SelectedDate.wYear, g_SelectedDate.wMonth, g_SelectedDate.wDay), 0);
    if (line.glyph == kFirstDay) FormatApptStart(appt, line.before, hours24, false);
    if (line.glyph == kLastDay) FormatApptEnd(appt, line.after, hours24, false);
    return line;
}

// Draws left to right, advancing x by each returned width: the busy icon (4 pixels lower), the
// before text plus a 4-pixel gap, then the glyph plus 4 and the after text. DrawPreviewTimeLine
// draws no glyph or after text when the glyph index is negative.
void DrawPreviewTimeLine(HDC dc, int y, const ApptRecord& appt) {
    const PreviewTimeLine line = FormatPreviewTimeLine(appt);
    int x = kLeft;
    if (line.busyIcon) {
        // Large icons on VGA screens, and on QVGA screens unless the font size setting is 14.
        const bool large = (IsQvgaScreen() && g_Settings.fontSize != 14) || IsVgaScreen();
        x += DrawFourStateIcon(dc, x, y + 4, appt.busyStatus, true, large ? IconSize::Large : IconSize::Small);
    }
    if (!line.before.empty()) {
        DrawAgendaText(dc, x, y, line.before);
        x += AgendaTextWidth(dc, line.before) + 4;
    }
    if (line.glyph < 0) return;
    x += DrawStateGlyph(dc, x, y, line.glyph, false, appt.busyStatus) + 4;
    if (!line.after.empty()) DrawAgendaText(dc, x, y, line.after);
}

namespace {

// Attendee names joined by ", ".
std::u16string JoinAttendees(const StrArray& names) {
    std::u16string joined;
    // For example {"Ann", "Bo"} gives "Ann, Bo"; an empty array gives an empty string.
    for (int i = 0; i < names.Size(); ++i) joined += (i > 0 ? u", " : u"") + names[i];
    return joined;
}

// How far a text starting at y may run: the preview is never taller than kTallestPreview, and
// wrapping a long text to its end took seconds at every paint.
int RoomBelow(int y) { return kTallestPreview - y; }

// The view's scroll position picks the source row in the buffer, so scrolling shifts which part of
// the tall drawing lands at the window's top.
void CopyBuffer(HDC dc, const OffscreenBuffer& buffer) {
    BitBlt(dc, 0, 0, buffer.width, buffer.height, buffer.memDC, 0, GetViewScrollPos(), SRCCOPY);
}

}  // namespace

// Works in two modes. With draw 0 it only measures, on dc, with every drawing call switched off,
// and returns the content height. With draw set it renders once into the offscreen buffer and
// copies that to dc. Later repaints reuse the buffer until it is no longer marked drawn.
int DrawApptPreview(HDC dc, int draw) {
    RECT rc{};
    GetViewClientRect(g_Agenda.wnd, rc);
    const int right = rc.right;
    OffscreenBuffer& buffer = g_Agenda.previewBuffer;
    if (draw) {
        // A repaint copies what was drawn: reading and wrapping the item again is for a change.
        if (buffer.valid && buffer.drawn) {
            CopyBuffer(dc, buffer);
            return 0;
        }
        // The measuring pass sizes the buffer. For example, a client height of 240 and a measured
        // height of 180 give 240, and no measurement yields more than kTallestPreview.
        const int height = std::clamp<int>(DrawApptPreview(dc, 0), rc.bottom, kTallestPreview);
        // A buffer is created only when none is valid; if creation fails nothing is drawn.
        if (!buffer.valid && !CreateOffscreen(buffer, dc, right, height)) {
            return 0;
        }
        if (buffer.drawn) {
            CopyBuffer(dc, buffer);
            return 0;
        }
        // The background fills the buffer before any text, because the text is drawn with a
        // transparent background.
        DrawViewBackground(buffer, 0, 0);
    }
    HDC target = draw ? buffer.memDC : dc;
    HGDIOBJ oldFont = SelectObject(target, g_Main.themeFonts[kFontBold]);
    SetBkMode(target, TRANSPARENT);
    int y = 2;
    ApptRecord appt;
    // When loading fails, the message says no appointment is selected when there is no current
    // item, and otherwise that it could not be found. Both modes report kMessageHeight.
    if (!LoadApptByOid(g_CurItem.oid, appt, SelectedOccurrenceDate(), SelectedOccurrenceOriginal())) {
        if (draw) {
            SetTextColor(target, ThemeColor(kThemeTextColor));
            DrawAgendaText(target, kLeft, y, g_CurItem.oid == kNoId ? kNoSelection : kNotFound);
            buffer.drawn = 1;
            CopyBuffer(dc, buffer);
        }
        SelectObject(target, oldFont);
        return kMessageHeight;
    }
    // Width of every line after the subject's first line.
    const int width = right - kRightInset - kLeft;
    // The status icons sit at the right end of the subject's first line, which stops short of them.
    bool iconsDone = false;
    // The first call's return value is taken as the icons' width. The visible icons are drawn by
    // the second call, only in the draw pass.
    const int iconsWidth = DrawItemIcons(target, 0, y, right, appt, false, false, false, false, iconsDone);
    const int iconsLeft = right - iconsWidth;
    int firstWidth = width;
    if (iconsWidth > 0) {
        // Example: right 240 and icons 40 wide give iconsLeft 200 and a first-line width of 200 -
        // 6 - 8 = 186. With the tab it is 200 - 20 - 8 = 172.
        firstWidth = iconsLeft - kIconGapLeft - kLeft;
        const bool tab = GetThemeWord(kThemeListBackground) == kListStyleGradient;
        if (draw && tab) {
            // The tab is a diagonal line down to the icons' left, then a fading line under the
            // icons to 4 pixels short of the right edge.
            DrawColorLine(target, iconsLeft - 21, y + 3, iconsLeft - 8, y + 16, ThemeColor(kThemeItemBorder));
            DrawFadeLine(target, POINT{iconsLeft - 8, y + 16}, POINT{right - 4, y + 16}, ThemeColor(kThemeBackground),
                         ThemeColor(kThemeItemBorder), FadeEnd::Left);
            firstWidth = iconsLeft - kIconTabLeft - kLeft;
        }
        if (draw) {
            // Reset so the drawing call does not inherit what the sizing call left in the flag.
            iconsDone = false;
            DrawItemIcons(target, iconsLeft - kIconGapLeft, y, right, appt, true, false, false, false, iconsDone);
        }
    }
    if (draw) {
        // The category colour is used only when the setting is on and the appointment has at least
        // one category.
        const bool catColour = g_Settings.catColors && appt.categories.Size() > 0;
        SetTextColor(target, catColour ? appt.colour : ThemeColor(kThemeTextColor));
    }
    // The first subject line is narrowed for the icons; wrapped lines go back to kLeft and the
    // full width. max(..., 1) keeps the width positive when the icons fill the row.
    y += WrapAgendaText(target, kLeft, y + 2, std::max(firstWidth, 1), kLeft, width, appt.subject, draw, 0,
                        RoomBelow(y));
    SelectObject(target, g_Main.themeFonts[kFontNormal]);
    if (draw) {
        SetTextColor(target, GetViewColor(appt.busyStatus));
        DrawPreviewTimeLine(target, y, appt);
    }
    // The time line always takes one line height plus 2, whatever it holds.
    y += AgendaLineHeight(target) + 2;
    // A location that trims to nothing takes no line and no space.
    const std::u16string location = TrimTrailing(appt.location);
    if (draw) SetTextColor(target, ThemeColor(kThemeTextColor));
    if (!location.empty())
        y += WrapAgendaText(target, kLeft, y, width, kLeft, width, location, draw, 0, RoomBelow(y)) + 3;
    if (draw) {
        // The divider runs from the view's side margin plus the inset to the right edge minus the
        // inset, at the current y.
        DrawDividerLine(target, rc.left + GetThemeWord(kThemeViewMarginSide) + kDividerInset, right - kDividerInset, y,
                        ThemeColor(kThemeTitleSecondary));
    }
    StrArray names;
    // The attendees line appears only for a meeting whose attendee list reads back with at least
    // one name.
    if (appt.meeting && GetApptAttendees(appt.oid, names) && names.Size() > 0) {
        y += kDividerGap;
        y += WrapAgendaText(target, kLeft, y, width, kLeft, width, u"Attendees: " + JoinAttendees(names), draw, 0,
                            RoomBelow(y));
    }
    // This gap is added whether or not there is an attendees line.
    y += kDividerGap;
    const std::u16string notes = TrimTrailing(appt.notes);
    if (!notes.empty()) {
        if (draw) SetTextColor(target, ThemeColor(kThemeNoteText));
        y += WrapAgendaText(target, kLeft, y, width, kLeft, width, notes, draw, 0, RoomBelow(y));
    }
    SelectObject(target, oldFont);
    if (draw) {
        buffer.drawn = 1;
        CopyBuffer(dc, buffer);
    }
    // Capped like the buffer height in the draw pass, so the reported height never exceeds the
    // buffer's.
    return std::min(y, kTallestPreview);
}
