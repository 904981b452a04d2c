// The task preview page. One painter measures (draw 0) and draws, so the scroll range that the
// measuring pass gives always fits the drawing; the drawing is cached in the previews' buffer.
#include "calendar/tsk_preview.h"
#include "calendar/tsk_preview_reload.h"

#include <algorithm>
#include <optional>
#include <string>

#include "calendar/agenda_view.h"
#include "calendar/appt_preview.h"
#include "calendar/calendar_state.h"
#include "calendar/day_list.h"
#include "calendar/item_text.h"
#include "core/app_settings.h"
#include "core/appt_readers.h"
#include "core/cat_filter.h"
#include "core/cur_item.h"
#include "core/date_text.h"
#include "core/item_filters.h"
#include "core/prj_cats.h"
#include "core/res_string.h"
#include "core/screen_class.h"
#include "core/theme_words.h"
#include "core/tsk_loading.h"
#include "core/view_id.h"
#include "lists/task_view.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/draw_prims.h"
#include "ui/gdi_scope.h"
#include "ui/image_lists.h"
#include "ui/layout.h"
#include "ui/main_state.h"
#include "ui/offscreen.h"
#include "ui/themed_bars.h"

namespace {

// Indexes passed to GetThemeWord through Word for the colours of the page's text, notes,
// background and item border.
constexpr int kThemePrimaryTextWord = 8;
constexpr int kThemeSecondaryTextWord = 9;
constexpr int kThemeBackgroundWord = 10;
constexpr int kThemeItemBorderWord = 11;
constexpr int kThemeNoteTextWord = 13;
// Compared with the kThemeListBackground word: only this list style draws the slanted tab and fade
// line under the icon strip.
constexpr LONG kListStyleGradient = 4;
// A task whose sensitivity equals this gets the DrawStatusIcon0 icon in DrawTskIcons.
constexpr LONG kSensitivityPrivate = 2;
// Left edge of every text line on the page.
constexpr int kPageX = 8;
// Top of the subject text and of the icon strip.
constexpr int kFirstY = 2;
// Where "No Selected Task." is drawn; that empty page also reports this as its content height.
constexpr int kBaseY = 4;
// Room kept between the icon strip and the subject: iconX = right - stripWidth - kIconGap.
constexpr int kIconGap = 12;
// How much further left the subject must stop when the gradient tab is drawn before the icons.
constexpr int kStripTabShift = 16;

COLORREF Word(int word) { return static_cast<COLORREF>(GetThemeWord(word)); }

// Measures with the font currently selected into dc, so it must come after the SelectObject it
// depends on.
int LineHeight(HDC dc) {
    SIZE size{};
    GetTextExtentPoint32W(dc, u"XXX", 3, &size);
    return size.cy;
}

void TextAt(HDC dc, int x, int y, const std::u16string& text) { ReadableTextOut(dc, x, y, text); }

// The first "%s" of the format replaced by the text.
std::u16string FillText(std::u16string format, const std::u16string& text) {
    // Only the first "%s" is replaced; a format without one comes back unchanged.
    const std::size_t at = format.find(u"%s");
    if (at != std::u16string::npos) format.replace(at, 2, text);
    return format;
}

// Looks the current item's oid up in the id index and checks the slot's oid, so an index that no
// longer matches g_TskList gives nullptr instead of another task. The pointer is into g_TskList
// and holds only while that list is unchanged.
const TskRecord* CurrentTask() {
    if (g_CurItem.oid == kNoId) return nullptr;
    const LONG at = IdIndexGet(g_CurItem.oid, g_TskIdIndex);
    if (at < 0 || at >= g_TskList.Size() || g_TskList[at].oid != g_CurItem.oid) return nullptr;
    return &g_TskList[at];
}

// kNoDateYear in the year marks a date that is not set.
bool HasDate(const DateRec& date) { return date.wYear != kNoDateYear; }

// What the last drawn page showed: the task as it was then, or none for "No Selected Task.". The
// drawing is cached, so an edit or a change read from the store is seen only by comparing.
struct ShownPage {
    // False until the first drawing pass, which TskPreviewStale treats as stale.
    bool drawn = false;
    // A copy of the record, not a pointer, so later changes in g_TskList show up when compared.
    std::optional<TskRecord> task;
};
ShownPage g_ShownPage;

// Compares in order, so the same categories in another order count as a change and cause a redraw.
bool SameStrings(const StrArray& a, const StrArray& b) {
    if (a.Size() != b.Size()) return false;
    for (int i = 0; i < a.Size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// Every field the page draws from.
bool SamePage(const TskRecord& a, const TskRecord& b) {
    // Any difference here makes TskPreviewStale true and so drops the cached drawing; a field not
    // listed never causes a redraw by itself.
    return a.oid == b.oid && a.subject == b.subject && a.notes == b.notes && a.complete == b.complete &&
           a.hasDue == b.hasDue && DateEqual(a.start, b.start) && DateEqual(a.due, b.due) &&
           a.importance == b.importance && a.reminderSet == b.reminderSet && a.sensitivity == b.sensitivity &&
           a.prefixLetter == b.prefixLetter && a.prefixNumber == b.prefixNumber && a.hasNotes == b.hasNotes &&
           a.recurring == b.recurring && SameStrings(a.categories, b.categories);
}

// Called only by drawing passes: it records what the page now shows and clears a pending reload,
// so the next TskPreviewStale compares against this snapshot.
void NoteShownPage(const TskRecord* task) {
    g_ShownPage.drawn = true;
    if (task) g_ShownPage.task.emplace(*task);
    else g_ShownPage.task.reset();
    g_TskPreviewReload = 0;
}

}  // namespace

bool TskPreviewStale() {
    // A pending reload, or no page drawn yet, is always stale.
    if (g_TskPreviewReload || !g_ShownPage.drawn) return true;
    const TskRecord* current = CurrentTask();
    // When either side has no task, it is stale only if exactly one side has one; no task then and
    // none now gives (true) != (true), not stale.
    if (!current || !g_ShownPage.task) return (current == nullptr) != !g_ShownPage.task;
    return !SamePage(*current, *g_ShownPage.task);
}

// In the tasks view the pane's size is moved to the origin, with a width or height below zero
// clamped to 0; elsewhere it is the agenda window's client rect, or an empty rect when there is no
// window.
RECT TskPreviewPage() {
    if (ViewId == kViewTasks) {
        const RECT& pane = g_TskListState.previewPane;
        return RECT{0, 0, std::max<LONG>(pane.right - pane.left, 0), std::max<LONG>(pane.bottom - pane.top, 0)};
    }
    RECT client{};
    if (g_Agenda.wnd) GetViewClientRect(g_Agenda.wnd, client);
    return client;
}

// Puts the prefix letter in place of the first "%c" and the decimal prefix number in place of the
// first "%d"; letter 'B' with number 3 gives "Advanced Priority: B3". The digits from
// std::to_string are ASCII, so widening them one by one is exact.
std::u16string FormatAdvancedPriority(const TskRecord& task) {
    std::u16string text = LoadResString(IDS_ADVANCED_PRIORITY_FMT, u"Advanced Priority: %c%d");
    const std::size_t letter = text.find(u"%c");
    if (letter != std::u16string::npos) text.replace(letter, 2, 1, static_cast<char16_t>(task.prefixLetter));
    const std::size_t number = text.find(u"%d");
    if (number != std::u16string::npos) {
        const std::string digits = std::to_string(task.prefixNumber);
        text.replace(number, 2, std::u16string(digits.begin(), digits.end()));
    }
    return text;
}

int DrawTskIcons(HDC dc, int x, int y, const TskRecord& task, int draw) {
    // Large icons on VGA, and on QVGA unless the font size setting is 14.
    const bool large = (IsQvgaScreen() && g_Settings.fontSize != 14) || IsVgaScreen();
    const IconSize size = large ? IconSize::Large : IconSize::Small;
    const int iconY = y + (large ? 2 : 4) + (IsVgaScreen() ? 2 : 0);
    // With draw 0 the same calls run with show false, so the width measured equals the width
    // drawn.
    const bool show = draw != 0;
    int width = 0;
    if (task.importance == kImportanceHigh) width += DrawCheckStateIcon(dc, x + width, iconY, true, show, size);
    if (task.importance == kImportanceLow) width += DrawCheckStateIcon(dc, x + width, iconY, false, show, size);
    if (task.reminderSet) width += DrawStatusIcon10(dc, x + width, iconY, show, size, false);
    if (task.recurring) width += DrawStatusIcon8(dc, x + width, iconY, show, size, false);
    if (task.sensitivity == kSensitivityPrivate) width += DrawStatusIcon0(dc, x + width, iconY, show, size, false);
    if (ShowNoteIcons && TskHasNotes(task)) width += DrawStatusIcon9(dc, x + width, iconY, show, size, false);
    if (HasPrjCat(task.categories)) width += DrawStatusIcon19(dc, x + width, iconY, show, size, false);
    if (!g_Settings.showCat) return width;
    const int advance = GetIconAdvance(size, false);
    for (const std::u16string& name : task.categories) {
        // Project categories are already shown by the single DrawStatusIcon19 icon above.
        if (IsPrjCat(name)) continue;
        const bool drawn = large ? DrawCatIconAlt(dc, x + width, iconY, name, show, 0)
                                 : DrawCatIcon(dc, x + width, iconY, name, show, 0);
        // A category whose icon call reports false adds no width.
        if (drawn) width += advance;
    }
    return width;
}

int DrawTskPreview(HDC dc, const RECT& rect, int draw) {
    const int right = rect.right;
    const int bottom = rect.bottom;
    const int spacing = IsVgaScreen() ? 12 : 2;
    // Saved and restored on both returns, so the font, colours and background mode set here never
    // leak to the caller.
    const int saved = SaveDC(dc);
    SelectObject(dc, g_Main.themeFonts[kFontBold]);
    SetBkMode(dc, TRANSPARENT);
    const int lineHeight = LineHeight(dc);
    const TskRecord* found = CurrentTask();
    // Only a drawing pass records the snapshot, so a measuring pass from GetPreviewHeight does not
    // clear a pending reload.
    if (draw) NoteShownPage(found);
    if (!found) {
        if (draw) {
            SetTextColor(dc, Word(kThemePrimaryTextWord));
            TextAt(dc, kPageX, kBaseY, LoadResString(IDS_NO_SELECTED_TASK, u"No Selected Task."));
        }
        RestoreDC(dc, saved);
        return kBaseY;
    }
    const TskRecord task = *found;
    // The strip is measured first so it can be right-aligned: right 240 with a 36-wide strip gives
    // iconX 240 - 36 - 12 = 192.
    const int stripWidth = DrawTskIcons(dc, kPageX, kFirstY, task, 0);
    const int iconX = right - stripWidth - kIconGap;
    int subjectEnd = iconX;
    // When the tab is drawn the subject stops at 192 - 16 = 176 in that example.
    if (draw && GetThemeWord(kThemeListBackground) == kListStyleGradient && stripWidth > 0) {
        DrawColorLine(dc, iconX - 17, kFirstY + 3, iconX - 2, kFirstY + 18, Word(kThemeItemBorderWord));
        DrawFadeLine(dc, POINT{iconX - 2, kFirstY + 18}, POINT{right - 4, kFirstY + 18}, Word(kThemeBackgroundWord),
                     Word(kThemeItemBorderWord), FadeEnd::Left);
        subjectEnd -= kStripTabShift;
    }
    if (draw) DrawTskIcons(dc, iconX, kFirstY, task, 1);
    COLORREF subjectColour = Word(kThemePrimaryTextWord);
    // The category colour replaces the primary text colour only when the catColors setting is on
    // and the task has categories.
    if (g_Settings.catColors && task.categories.Size() > 0) subjectColour = GetTskCatColor(task);
    SetTextColor(dc, subjectColour);
    int y = kFirstY;
    // Completed tasks are crossed out only when the crossOut setting is on.
    const bool strike = task.complete && g_Settings.crossOut;
    DrawWrappedText(dc, task.subject, kPageX, y, subjectEnd, right - 3, bottom, draw != 0, kNoLimit, 0, strike,
                    spacing);
    SelectObject(dc, g_Main.themeFonts[kFontNormal]);
    const int normalHeight = LineHeight(dc);
    SetTextColor(dc, Word(kThemeSecondaryTextWord));
    std::u16string date;
    // The start date is shown only for a task that also has a due date.
    if (HasDate(task.start) && task.hasDue) {
        FormatShortDate(date, task.start);
        if (draw) TextAt(dc, kPageX, y, FillText(u"Start: %s", date));
        y += normalHeight + spacing;
    }
    if (task.hasDue) {
        FormatShortDate(date, task.due);
        if (draw) TextAt(dc, kPageX, y, FillText(u"Due: %s", date));
        y += normalHeight + spacing;
    }
    if (draw) DrawDividerLine(dc, kPageX + 5, right - 5, y, GetThemeColor5());
    // A non-zero prefix letter adds the priority line in the primary colour, 5 pixels below the
    // divider.
    if (task.prefixLetter) {
        y += 5;
        SetTextColor(dc, Word(kThemePrimaryTextWord));
        if (draw) TextAt(dc, kPageX, y, FormatAdvancedPriority(task));
        y += normalHeight + spacing;
    }
    y += 5;
    // The notes text is fetched by oid; an empty result draws nothing. Its limit is
    // kTallestPreview, not the page bottom, so long notes run below the visible page and are
    // reached by scrolling.
    if (task.hasNotes || task.notesPending) {
        std::u16string notes;
        GetTskTextProp(task.oid, notes);
        if (!notes.empty()) {
            SetTextColor(dc, Word(kThemeNoteTextWord));
            DrawWrappedText(dc, notes, kPageX, y, right - 3, right - 3, kTallestPreview, draw != 0, kNoLimit, 0, false, 2);
        }
    }
    (void)lineHeight;
    RestoreDC(dc, saved);
    return std::min(y, kTallestPreview);
}

int PaintTskPreview(HDC dc, int draw) {
    OffscreenBuffer& buffer = g_Agenda.previewBuffer;
    // A drawn buffer that no longer matches the task is released; in the task preview view the
    // relayout makes a scroll range for the new height.
    if (draw && buffer.valid && buffer.drawn && TskPreviewStale()) {
        // The page may have grown or shrunk: a new buffer at its height, and a scroll range to fit.
        ReleasePreviewBuffer();
        if (ViewId == kViewTaskPreview) RelayoutAgendaView();
    }
    if (draw && !buffer.valid) CreateTskPreviewBuffer(dc);
    if (draw && buffer.valid && buffer.drawn) {
        // Copies the visible slice: the source starts at the scroll position, so the bitmap is
        // scrolled rather than redrawn.
        BitBlt(dc, 0, 0, buffer.width, buffer.height, buffer.memDC, 0, GetViewScrollPos(), SRCCOPY);
        return 0;
    }
    // The buffer could not be created, so nothing is drawn.
    if (draw && !buffer.valid) return 0;
    HDC target = draw ? buffer.memDC : dc;
    if (draw) DrawViewBackground(buffer, 0, 0);
    RECT page{0, 0, buffer.width, buffer.height};
    // A measuring pass without a buffer lays out against TskPreviewPage instead of the buffer
    // size.
    if (!buffer.valid) page = TskPreviewPage();
    const int height = DrawTskPreview(target, page, draw);
    if (draw) {
        // Marks the drawing cached, so later paints only copy until the page goes stale.
        buffer.drawn = 1;
        BitBlt(dc, 0, 0, buffer.width, buffer.height, buffer.memDC, 0, GetViewScrollPos(), SRCCOPY);
    }
    return height;
}

// Measures with draw 0 according to the view; in the tasks view only when the taskPreview setting
// is on, and other views measure 0. Content 180 tall in a page with bottom 300 gives 300.
int GetPreviewHeight(HDC dc) {
    const RECT page = TskPreviewPage();
    int height = 0;
    switch (ViewId) {
    case kViewApptPreview: height = DrawApptPreview(dc, 0); break;
    case kViewTaskPreview: height = DrawTskPreview(dc, page, 0); break;
    case kViewTasks:
        if (g_Settings.taskPreview) height = DrawTskPreview(dc, page, 0);
        break;
    default: break;
    }
    return std::max<int>(height, page.bottom);
}

// Raised by a task save while the preview shows that task; the preview reads the task again.
LONG g_TskPreviewReload = 0;
