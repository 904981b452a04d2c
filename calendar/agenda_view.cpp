// The agenda view window "ZQwnd": one child of the main window that shows the Day and Dates lists
// and the previews, scrolls them in pixels through its own scroll bar, and turns taps, swipes and
// keys into selection, previews and Back.

#include <algorithm>
#include <cstdlib>
#include <span>

#include "calendar/agenda_switch.h"
#include "calendar/agenda_view.h"
#include "calendar/appt_preview.h"
#include "calendar/cal_views.h"
#include "calendar/calendar_nav.h"
#include "calendar/cts_preview.h"
#include "calendar/dates_list.h"
#include "calendar/day_list.h"
#include "calendar/day_spans.h"
#include "calendar/sched_bar.h"
#include "calendar/sched_list.h"
#include "calendar/tsk_preview.h"
#include "core/app_settings.h"
#include "core/cts_fields.h"
#include "core/cur_item.h"
#include "core/frame_state.h"
#include "core/item_filters.h"
#include "core/month_cache.h"
#include "core/screen_class.h"
#include "core/show_message.h"
#include "core/tsk_loading.h"
#include "core/view_id.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/shell.h"
#include "platform/user.h"
#include "projects/links_key.h"
#include "ui/agenda_services.h"
#include "ui/frame_calls.h"
#include "ui/layout.h"
#include "ui/main_state.h"
#include "ui/view_calls.h"
#include "ui/view_windows.h"

namespace {

// Pixels moved by each line step: the arrow keys of the previews and the scroll bar's line and
// page requests all pass it to ScrollBy.
constexpr int kScrollStep = 18;
// Pixels moved by the page keys in AgendaScrollKey. The scroll bar's own page requests still step
// by kScrollStep.
constexpr int kPageStep = 140;
// A range this small is no range: the content fits.
constexpr int kScrollSlack = 3;
// AgendaViewStylusUp goes Back when the stylus moved at most 40 pixels up or down and more than 50
// pixels left. For example, down at (200,100) and up at (120,120) gives a rise of 20 and a move of
// -80, so Back runs.
constexpr int kSwipeMaxRise = 40;
constexpr int kSwipeMinLeft = -50;
// CreateAgendaViewWnd puts these VGA gaps in place of the defaults of AgendaViewState (7, 5 and
// 16).
constexpr LONG kVgaHeaderGap = 14;
constexpr LONG kVgaRowGap = 10;
constexpr LONG kVgaBarHeight = 30;
// The task preview's completion box at the right end of its first line.
constexpr int kCompleteBox = 15;
// On VGA the completion box is 24 wide, and its hit area reaches 32 down.
constexpr int kVgaCompleteBox = 24;
// Pixels left of the box that still count as a hit. With a buffer width of 240 on a non-VGA
// screen, x runs from 211 to 240 and y from 2 to 23.
constexpr int kCompleteBoxLead = 14;
constexpr int kCompleteBoxTop = 2;
constexpr int kCompleteBoxBottom = 23;
constexpr int kVgaCompleteBoxBottom = 32;

// Key codes: a letter key's is its capital, as the small letters' are the star key's and Talk's.
constexpr UINT kPageUpKeys[] = {'W', '1'};
// kPageUpKeys and kPageDownKeys are tested only by AgendaScrollKey.
constexpr UINT kPageDownKeys[] = {'R', '3'};

// A null window stands for the agenda view window, so callers may leave out the default argument.
HWND Target(HWND window) { return window ? window : g_Agenda.wnd; }

bool InList(std::span<const UINT> keys, UINT key) { return std::ranges::find(keys, key) != keys.end(); }

// Unless the setting equals kAgendaDrawn, the Day and Dates lists live in the schedule list, and
// this window neither measures nor paints them.
bool AgendaDrawn() { return g_Settings.agendaFmt == kAgendaDrawn; }

// Going through short keeps negative coordinates negative: a word of 0xFFFB becomes -5, not 65531.
POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<LONG>(static_cast<short>(LOWORD(lParam))),
                 static_cast<LONG>(static_cast<short>(HIWORD(lParam)))};
}

// UpdateWindow paints at once, so the new scroll position or selection shows before the caller
// goes on.
void RedrawAgenda() {
    InvalidateRect(g_Agenda.wnd, nullptr, TRUE);
    UpdateWindow(g_Agenda.wnd);
}

// Moves the position by delta within the range; redraws only when it changed.
void ScrollBy(int delta) {
    // The upper bound is the range maximum, floored at 0. With the position at 10 and a delta of
    // -18, the result clamps to 0. When the position is already 0, nothing is set or redrawn.
    const int before = GetViewScrollPos();
    const int wanted = std::clamp(before + delta, 0, std::max(GetViewScrollRangeMax(), 0));
    if (wanted == before) return;
    SetViewScrollPos(wanted);
    RedrawAgenda();
}

// The measured height of the current view's content.
int MeasureCurrentView(HDC dc) {
    // Passes 0 as the draw flag so the lists and previews only report their height. Views with
    // nothing drawn here report 0, which leaves them no scroll range; that covers the contact
    // preview and the Day and Dates lists when they are not drawn.
    switch (ViewId) {
    case kViewDates: return AgendaDrawn() ? DrawDatesList(dc, 0) : 0;
    case kViewDay: {
        if (!AgendaDrawn()) return 0;
        // `first` starts at 1 here, just as in PaintDayView, so the measuring pass starts like the
        // painting pass.
        LONG first = 1;
        return DrawDayList(dc, g_SelectedDate, kDayListTop, first, 0, 0);
    }
    case kViewApptPreview: return DrawApptPreview(dc, 0);
    case kViewTaskPreview: {
        RECT page{0, 0, g_Agenda.previewBuffer.width, g_Agenda.previewBuffer.height};
        // Without a valid preview buffer, the task preview is measured in the client rectangle
        // rather than the buffer's size.
        if (!g_Agenda.previewBuffer.valid) GetViewClientRect(g_Agenda.wnd, page);
        return DrawTskPreview(dc, page, 0);
    }
    case kViewWalletItem: {
        RECT page{};
        GetViewClientRect(g_Agenda.wnd, page);
        return views::DrawWalletItem(dc, page, 0, false);
    }
    default: return 0;
    }
}

// The whole Day list is drawn once into a buffer as tall as its content. Each paint then copies
// the slice that starts at the scroll position, and the selected row is drawn over the window
// afterwards, so moving the selection does not redraw the buffer.
void PaintDayView(HDC dc) {
    RECT rc{};
    GetViewClientRect(g_Agenda.wnd, rc);
    OffscreenBuffer& buffer = g_Agenda.listBuffer;
    // The buffer is at least the client height tall, because GetAgendaContentHeight takes the
    // larger of content and window. If it cannot be created, nothing is painted.
    if (!buffer.valid && !CreateOffscreen(buffer, dc, rc.right, GetAgendaContentHeight(dc))) return;
    // The list goes into the buffer only while `drawn` is clear or after the buffer was released,
    // so later paints only copy.
    if (!buffer.drawn) {
        DrawViewBackground(buffer, 0, 0);
        LONG first = 1;
        DrawDayList(buffer.memDC, g_SelectedDate, kDayListTop, first, 0, 1);
        buffer.drawn = 1;
    }
    // The source row is the scroll position: at a position of 140, content row 140 lands at the
    // window's top.
    BitBlt(dc, 0, 0, rc.right, buffer.height, buffer.memDC, 0, GetViewScrollPos(), SRCCOPY);
    DrawSelectedDayRow(dc);
}

}  // namespace

// CS_DBLCLKS lets WM_LBUTTONDBLCLK reach AgendaViewDblTap.
ATOM RegisterAgendaViewClass(HINSTANCE instance) {
    WNDCLASSW wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = AgendaViewWndProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kAgendaViewClass;
    return RegisterClassW(&wc);
}

// The window fills the view rectangle. The VGA metrics and the schedule bar are set up whether or
// not creation succeeded.
void CreateAgendaViewWnd(HWND parent) {
    RECT view{};
    GetViewRect(view);
    RegisterAgendaViewClass(g_Main.instance);
    g_Agenda.wnd = CreateWindowExW(0, kAgendaViewClass, kProgramTitle, WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL,
                                   view.left, view.top, view.right - view.left, view.bottom - view.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdAgendaView)), g_Main.instance,
                                   nullptr);
    // g_ViewWnds gets the handle even when it is null.
    g_ViewWnds.agendaView = g_Agenda.wnd;
    if (!g_Agenda.wnd) ShowMessage(parent, u"Error: Agenda View Creation Error.", MB_ICONEXCLAMATION);
    if (IsVgaScreen()) {
        g_Agenda.headerGap = kVgaHeaderGap;
        g_Agenda.rowGap = kVgaRowGap;
        g_Agenda.barHeight = kVgaBarHeight;
    }
    CreateSchedBar();
}

// The other view windows are hidden first. The Day view is then moved under the weekday bar.
void PlaceAgendaViewWnd() {
    HideAllViewWindows();
    PlaceViewWnd(g_Agenda.wnd, kPlacePlain);
    if (ViewId == kViewDay) PlaceUnderWeekdayBar(g_Agenda.wnd);
}

// Sets the range and puts the position back to 0 in one call. SetScrollInfo returns the resulting
// position. No page size is set.
int SetViewScrollRange(int minimum, int maximum, HWND window) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_POS;
    info.nMin = minimum;
    info.nMax = maximum;
    info.nPos = 0;
    return SetScrollInfo(Target(window), SB_VERT, &info, TRUE);
}

// SetScrollInfo clamps the position into the range.
void SetViewScrollPos(int position, HWND window) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(Target(window), SB_VERT, &info, TRUE);
}

// The getters each ask for a single field through its mask and return it unchecked.
int GetViewScrollPos(HWND window) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    GetScrollInfo(Target(window), SB_VERT, &info);
    return info.nPos;
}

int GetViewScrollRangeMax(HWND window) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE;
    GetScrollInfo(Target(window), SB_VERT, &info);
    return info.nMax;
}

// SetViewScrollRange sets no page size, so this reports whatever page the bar already has.
int GetViewScrollPage(HWND window) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_PAGE;
    GetScrollInfo(Target(window), SB_VERT, &info);
    return static_cast<int>(info.nPage);
}

void ScrollAgendaUp() { ScrollBy(-kScrollStep); }
void ScrollAgendaDown() { ScrollBy(kScrollStep); }

// Only these five views scroll. Thumb dragging and jumps to the top or bottom are ignored, and
// page requests step like line requests.
void AgendaViewVScroll(WPARAM request) {
    switch (ViewId) {
    case kViewDates: case kViewDay: case kViewApptPreview: case kViewTaskPreview: case kViewWalletItem: break;
    default: return;
    }
    switch (LOWORD(request)) {
    case SB_LINEUP: case SB_PAGEUP: ScrollAgendaUp(); break;
    case SB_LINEDOWN: case SB_PAGEDOWN: ScrollAgendaDown(); break;
    default: break;  // thumb tracking, top and bottom do not scroll this view
    }
}

// Returns 0 for any other key so callers can chain it. It redraws even when the clamped position
// did not change.
int AgendaScrollKey(UINT key) {
    int delta = 0;
    if (InList(kPageUpKeys, key)) delta = -kPageStep;
    else if (InList(kPageDownKeys, key)) delta = kPageStep;
    else return 0;
    const int position = std::clamp(GetViewScrollPos() + delta, 0, std::max(GetViewScrollRangeMax(), 0));
    SetViewScrollPos(position);
    RedrawNow(nullptr);
    return 1;
}

void RelayoutAgendaView() {
    // Whoever lays the agenda out again after a change of data or settings also means the schedule
    // list when it shows the Day and Dates views.
    if (!AgendaDrawn() && g_ViewWnds.scheduleList) RefreshSchedList();
    if (!g_Agenda.wnd) return;
    // A range that brings the scroll bar up (or takes it away) changes the width the content wraps
    // in, so the content is measured once more in the new width.
    for (int pass = 0; pass < 2; ++pass) {
        RECT before{};
        GetViewClientRect(g_Agenda.wnd, before);
        HDC dc = GetDC(g_Agenda.wnd);
        const int height = dc ? MeasureCurrentView(dc) : 0;
        if (dc) ReleaseDC(g_Agenda.wnd, dc);
        // For content 420 high in a 300-high client, the excess is 120, giving a range of 0 to
        // 120. An excess of 3 or less gives a range of 0.
        const int excess = height - before.bottom;
        SetViewScrollRange(0, excess <= kScrollSlack ? 0 : excess);
        // Every relayout scrolls back to the top.
        SetViewScrollPos(0);
        RECT after{};
        GetViewClientRect(g_Agenda.wnd, after);
        // When the client width is unchanged, the measurement just taken holds.
        if (after.right == before.right) break;
    }
}

void ResetAgendaScroll() {
    if (g_Agenda.wnd) SetViewScrollPos(0);
}

// Taking at least the client height lets the Day list's buffer cover the window even when the list
// is short.
int GetAgendaContentHeight(HDC dc) {
    RECT rc{};
    GetViewClientRect(g_Agenda.wnd, rc);
    return std::max<int>(MeasureCurrentView(dc), rc.bottom);
}

void ReleaseAgendaBuffer() { ReleaseOffscreen(g_Agenda.listBuffer); }

// Acts only on a current task in the drawn Day or Dates list.
void SelectRowInPlaceOfHidden() {
    if ((ViewId != kViewDay && ViewId != kViewDates) || !AgendaDrawn()) return;
    if (g_CurItem.kind != kItemTask || g_CurItem.oid == kNoId) return;
    const LONG at = IdIndexGet(g_CurItem.oid, g_TskIdIndex);
    // The index is bounds-checked before the task is read. A task still shown keeps the selection.
    if (at >= 0 && at < g_TskList.Size() && TskIsShown(g_TskList[at], 0)) return;
    // Without the window no row is drawn to take the selection.
    if (!g_Agenda.wnd) return ResetSelection();
    // rowTop is where the hidden row was drawn. Whatever item the list now draws there takes the
    // selection, else the item found above it, else none.
    const int place = g_CurItem.rowTop;
    PrevDayItem above;
    const int found = ViewId == kViewDay ? SelectDayItemAt(kDayListTop, g_SelectedDate, place, above)
                                         : SelectDatesItemAt(place, above);
    if (found) return;
    if (above.oid != kNoId) SelectDayItem(above);
    else ResetSelection();
}

// With the drawn agenda the Day and Dates lists are painted in the agenda view window.
HWND AgendaSecondListWnd() { return g_Agenda.wnd; }
void ReleasePreviewBuffer() { ReleaseOffscreen(g_Agenda.previewBuffer); }

// Unlike the Day list, the Dates list is drawn straight into the window on each paint, then its
// selected row on top.
void PaintAgendaView(HDC dc) {
    switch (ViewId) {
    case kViewDay:
        if (AgendaDrawn()) PaintDayView(dc);
        break;
    case kViewDates:
        if (!AgendaDrawn()) break;
        DrawDatesList(dc, 1);
        DrawSelectedDayRow(dc);
        break;
    case kViewApptPreview: DrawApptPreview(dc, 1); break;
    case kViewTaskPreview: PaintTskPreview(dc, 1); break;
    case kViewContactPreview: DrawCtsPreview(dc, true); break;
    case kViewWalletItem: {
        // The wallet's item page shares this window with the previews.
        RECT page{};
        GetViewClientRect(g_Agenda.wnd, page);
        // The wallet item gets the scroll position passed in to offset its own drawing.
        views::DrawWalletItem(dc, page, GetViewScrollPos());
        break;
    }
    default: break;
    }
}

// The gesture is recognized before any hit test. With SHRG_RETURNCMD, a tap-and-hold comes back as
// GN_CONTEXTMENU, and the popup opens only if the view handled the tap.
void AgendaViewStylusDown(HWND window, LPARAM lParam) {
    const POINT pt = PointOf(lParam);
    SHRGINFO gesture{sizeof(SHRGINFO), window, pt, SHRG_RETURNCMD};
    const DWORD answer = SHRecognizeGesture(&gesture);
    // Adding the scroll position turns window y into content y.
    const int y = pt.y + GetViewScrollPos();
    switch (ViewId) {
    case kViewDates:
        // A tap that hits no row returns here, so neither a redraw nor a popup follows.
        if (!DatesListHitTest(pt.x, y)) return;
        RedrawAgenda();
        break;
    case kViewDay:
        if (!DayListHitTest(pt.x, y, kDayListTop, g_SelectedDate)) return;
        RedrawAgenda();
        break;
    case kViewApptPreview: break;
    // A tap on the completion box toggles the task. The hit result is ignored, so a hold there can
    // still open the popup.
    case kViewTaskPreview: HitPreviewCompleteBox(pt.x, y); break;
    default: return;
    }
    if (answer != GN_CONTEXTMENU) return;
    POINT screen = pt;
    ClientToScreen(window, &screen);
    ShowSoftKeyPopup(screen.x, screen.y);
}

void AgendaViewStylusUp(HWND, LPARAM lParam) {
    const POINT pt = PointOf(lParam);
    const POINT down = g_Agenda.stylusDown;
    // The swipe is measured against the point stored at stylus down.
    if (std::abs(pt.y - down.y) <= kSwipeMaxRise && pt.x - down.x < kSwipeMinLeft) BackCmd(0);
    // (-1,-1) marks that no swipe is under way, so the next WM_MOUSEMOVE records a new start.
    g_Agenda.stylusDown = POINT{-1, -1};
}

// In the previews, a double tap anywhere opens the item. In the lists, it opens the preview only
// on a row.
int AgendaViewDblTap(LPARAM lParam) {
    const POINT pt = PointOf(lParam);
    const int y = pt.y + GetViewScrollPos();
    int hit = 0;
    switch (ViewId) {
    case kViewDates: hit = DatesListHitTest(pt.x, y); break;
    case kViewDay: hit = DayListHitTest(pt.x, y, kDayListTop, g_SelectedDate); break;
    case kViewApptPreview: ApptPreviewEnter(); return 1;
    case kViewTaskPreview: TskPreviewEnter(); return 1;
    default: return 0;
    }
    if (!hit) return 0;
    RedrawAgenda();
    ShowItemPreview();
    return 1;
}

namespace {

// VK_DOWN and VK_UP of the drawn lists: a new current row is scrolled into view and drawn.
void StepListSelection(bool next) {
    // The list's select functions report whether the current row moved. The view scrolls and
    // redraws only then.
    int moved = 0;
    if (ViewId == kViewDay) {
        if (next) {
            bool found = false;
            moved = SelectNextDayItem(kDayListTop, g_SelectedDate, found);
        } else {
            PrevDayItem previous;
            moved = SelectPrevDayItem(kDayListTop, g_SelectedDate, previous);
        }
    } else {
        moved = next ? SelectNextDatesItem() : SelectPrevDatesItem();
    }
    if (!moved) return;
    ScrollToCurrentAppt(0);
    RedrawAgenda();
}

void ListKey(UINT key) {
    // With the schedule list in use, only Enter acts here (opening the selection), and the focus
    // goes back to the list.
    if (!AgendaDrawn()) {
        if (key == VK_RETURN) OpenSchedSel();
        SetFocus(g_ViewWnds.scheduleList);
        return;
    }
    // Every key reaches all three handlers and then the switch, with no early return.
    TodayKeyCmd(key);
    HandleLinksKey(key);
    ToggleSplitMonth(static_cast<LONG>(key));
    switch (key) {
    case VK_RIGHT: if (ViewId == kViewDay) DateNextDay(); break;
    case VK_LEFT: if (ViewId == kViewDay) DatePrevDay(); break;
    case VK_DOWN: StepListSelection(true); break;
    case VK_UP: StepListSelection(false); break;
    case VK_RETURN: ShowItemPreview(); break;
    default: break;
    }
}

void ApptPreviewKey(UINT key) {
    TodayKeyCmd(key);
    HandleLinksKey(key);
    // Its result is ignored, so a page key also reaches the switch below.
    AgendaScrollKey(key);
    switch (key) {
    case VK_DOWN: ScrollAgendaDown(); break;
    case VK_UP: ScrollAgendaUp(); break;
    case VK_RETURN: ApptPreviewEnter(); break;
    case VK_LEFT: GoBackFromPreviewA(); break;
    default: break;
    }
}

void TskPreviewKey(UINT key) {
    // Short-circuit: the first handler that takes the key ends the handling.
    if (HotKeyToView(key) || AgendaScrollKey(key) || HandleLinksKey(key)) return;
    switch (key) {
    case VK_UP: ScrollAgendaUp(); break;
    case VK_DOWN: ScrollAgendaDown(); break;
    case VK_RETURN: TskPreviewEnter(); break;
    // Space, Left and Right all toggle the task's completion.
    case VK_SPACE: case VK_LEFT: case VK_RIGHT: ToggleTskComplete(-1); break;
    default: break;
    }
}

// Left and Right step the contact's default field through its non-empty fields.
void CtsPreviewKey(UINT key) {
    if (HotKeyToView(key) || HandleLinksKey(key)) return;
    LONG moved = 0;
    switch (key) {
    case VK_RETURN: GoBackFromPreviewB(); return;
    case VK_LEFT: moved = PrevCtsDefField(g_CurItem.oid); break;
    case VK_RIGHT: moved = NextCtsDefField(g_CurItem.oid); break;
    default: return;
    }
    // Redraws only when the default field actually changed.
    if (moved) RedrawNow(nullptr);
}

// Left and Enter go back to the wallet's tree, Space shows or hides the masked values.
void WalletItemKey(UINT key) {
    TodayKeyCmd(key);
    switch (key) {
    case VK_LEFT: case VK_RETURN: views::ShowWalletView(); break;
    case VK_SPACE: views::ToggleViewFlag(); break;
    case VK_UP: ScrollAgendaUp(); break;
    case VK_DOWN: ScrollAgendaDown(); break;
    default: break;
    }
}

}  // namespace

// Returns 0 without a current item. The right edge is the preview buffer's width.
int HitPreviewCompleteBox(int x, int y) {
    if (g_CurItem.oid == kNoId) return 0;
    const bool vga = IsVgaScreen();
    const int right = g_Agenda.previewBuffer.width;
    const int w = vga ? kVgaCompleteBox : kCompleteBox;
    const int bottom = vga ? kVgaCompleteBoxBottom : kCompleteBoxBottom;
    // Points outside the box's hit area return 0 untouched.
    if (x < right - w - kCompleteBoxLead || x > right || y < kCompleteBoxTop || y > bottom) return 0;
    ToggleTskComplete(-1);
    return 1;
}

void CreateTskPreviewBuffer(HDC dc) {
    // The buffer is made once and kept until ReleasePreviewBuffer releases it.
    if (g_Agenda.previewBuffer.valid) return;
    // As wide as the page the preview is laid out in, or its right-hand icons would fall outside.
    CreateOffscreen(g_Agenda.previewBuffer, dc, TskPreviewPage().right, GetPreviewHeight(dc));
}

int AgendaViewKeyDown(UINT key) {
    switch (ViewId) {
    case kViewDay: case kViewDates: ListKey(key); break;
    case kViewApptPreview: ApptPreviewKey(key); break;
    case kViewTaskPreview: TskPreviewKey(key); break;
    case kViewContactPreview: CtsPreviewKey(key); break;
    case kViewWalletItem: WalletItemKey(key); break;
    default: break;
    }
    // Always reports the key as handled, whatever the view did.
    return 1;
}

namespace {

// The links characters, in the views whose keys take the links key.
int AgendaViewChar(HWND window, WCHAR ch) {
    switch (ViewId) {
    case kViewDay: case kViewDates:
        if (!AgendaDrawn()) return 0;
        break;
    case kViewApptPreview: case kViewTaskPreview: case kViewContactPreview: break;
    default: return 0;
    }
    // The character of a key that a view hot key took comes after the view left.
    if (GetFocus() != window) return 0;
    return HandleLinksChar(ch);
}

}  // namespace

LRESULT CALLBACK AgendaViewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Reporting the background as erased keeps the class brush from being painted before WM_PAINT.
    case WM_CREATE: case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(window, &ps);
        PaintAgendaView(dc);
        EndPaint(window, &ps);
        return 1;
    }
    case WM_KEYDOWN: return AgendaViewKeyDown(static_cast<UINT>(wParam));
    case WM_CHAR:
        // An unused character goes on to default processing.
        if (AgendaViewChar(window, static_cast<WCHAR>(wParam))) return 0;
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_COMMAND:
        // Commands go to the parent and then to default processing as well.
        SendMessageW(GetParent(window), message, wParam, lParam);
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_VSCROLL: AgendaViewVScroll(wParam); return 1;
    case WM_MOUSEMOVE:
        // Records a start point only while none is set.
        if (g_Agenda.stylusDown.x == -1) g_Agenda.stylusDown = PointOf(lParam);
        return 1;
    case WM_LBUTTONDOWN:
        AgendaViewStylusDown(window, lParam);
        // Stored after AgendaViewStylusDown runs, so the swipe start is this tap's point.
        g_Agenda.stylusDown = PointOf(lParam);
        return 1;
    case WM_LBUTTONUP: AgendaViewStylusUp(window, lParam); return 1;
    case WM_LBUTTONDBLCLK:
        // A double tap that misses goes on to default processing.
        if (AgendaViewDblTap(lParam)) return 1;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
