// The select-date grid: the month calendar of the chosen date, moved by the arrow keys, with the
// month picture kept between paints and redrawn only when the month changes.
#include <algorithm>

#include "calendar/calendar_nav.h"
#include "calendar/calendar_stylus.h"
#include "calendar/month_view.h"
#include "calendar/select_date_grid.h"
#include "core/date_rec.h"
#include "core/date_text.h"
#include "core/frame_state.h"
#include "core/month_cache.h"
#include "core/res_string.h"
#include "core/screen_class.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/date_pickers.h"
#include "ui/dialog_conventions.h"
#include "ui/gdi_scope.h"
#include "ui/layout.h"
#include "ui/main_state.h"
#include "ui/subclass.h"
#include "ui/text_links.h"
#include "ui/theme_colors.h"
#include "ui/themed_bars.h"
#include "ui/view_focus.h"

namespace {

// Runs a modal date-picking dialog. SelectDateGridDlg stores the starting date in g_SelectDateGrid
// and returns true only when the dialog ends with accept. A subclassed focus control turns arrow
// keys into day and week steps, Enter into accept, and E, e or 2 into a jump to today. Taps on the
// dialog hit-test the grid and move to the tapped day. Painting keeps the month grid and title in
// an off-screen picture, redrawn only after a month change clears its drawn flag, and draws the
// day marks over each copy.
struct GridPlace {
    LONG left, top, width, height;
};
// Rectangles are given as left, top, width and height. QVGA picks one by orientation, and every
// other class uses kGridOther.
constexpr GridPlace kGridQvgaLandscape{2, 24, 318, 183};
constexpr GridPlace kGridQvgaPortrait{0, 25, 240, 266};
constexpr GridPlace kGridQvgaSquare{0, 27, 240, 183};
constexpr GridPlace kGridOther{0, 20, 176, 180};
// The title band starts 3 pixels down and runs to just above the grid; its text sits at y 5.
constexpr int kTitleTop = 3;
constexpr int kTitleTextTop = 5;

using DateStepper = void (*)(LONG&, LONG&, LONG&, int);

// A day step on the grid's words; a new month is loaded by the stepper and drawn afresh here.
void StepGrid(HWND dialog, DateStepper step) {
    SelectDateGrid& g = g_SelectDateGrid;
    // The month is saved first, so that a step across a month boundary clears the picture's drawn
    // flag and the next paint redraws the grid and title.
    const LONG month = g.month;
    step(g.year, g.month, g.day, 0);
    if (g.month != month) g_SelectDateGridView.picture.drawn = 0;
    // No erase is requested, since WM_ERASEBKGND is skipped and the paint covers the area itself.
    InvalidateRect(dialog, nullptr, FALSE);
}

// The grid on that day; another month is read and drawn afresh.
void MoveGridTo(HWND dialog, LONG year, LONG month, LONG day) {
    SelectDateGrid& g = g_SelectDateGrid;
    // The same day needs no change and no repaint.
    if (g.year == year && g.month == month && g.day == day) return;
    const bool newMonth = g.year != year || g.month != month;
    // The member order of SelectDateGrid is month, day, year.
    g = SelectDateGrid{month, day, year};
    if (newMonth) {
        g_SelectDateGridView.picture.drawn = 0;
        // The month cache is reloaded for a new month only while g_MonthCacheReload is set, and
        // SelectDateGridDlg sets it on entry.
        if (g_MonthCacheReload) ReLoadApptPOOM(g.year, g.month, 0);
    }
    InvalidateRect(dialog, nullptr, FALSE);
}

void ToToday(HWND dialog) {
    DateRec today;
    DateNow(today);
    // Goes through the same path as a tap, so a month change redraws the picture and reloads as
    // needed.
    MoveGridTo(dialog, today.wYear, today.wMonth, today.wDay);
}

// A tap (or double tap) on a day selects it, a day of the next or last month included; Select
// then takes it, as after the arrow keys.
void TapGridDay(HWND dialog, LPARAM point) {
    const SelectDateGridView& v = g_SelectDateGridView;
    const SelectDateGrid& g = g_SelectDateGrid;
    const RECT grid{v.left, v.top, v.left + v.width, v.top + v.height};
    int year = 0, month = 0, day = 0;
    // Signed casts keep coordinates left of or above the client area negative instead of turning
    // them into large positives.
    const int x = static_cast<SHORT>(LOWORD(point));
    const int y = static_cast<SHORT>(HIWORD(point));
    // A tap outside the grid's days changes nothing.
    if (!HitTestGridOfMonth(x, y, grid, static_cast<int>(g.year), static_cast<int>(g.month), year, month, day)) return;
    MoveGridTo(dialog, year, month, day);
}

void EndGrid(HWND dialog, INT_PTR result) {
    // Every exit goes through here, so the picture is released before the dialog ends.
    ReleaseOffscreen(g_SelectDateGridView.picture);
    EndDialog(dialog, result);
}

INT_PTR OnGridCommand(HWND dialog, WORD id) {
    switch (id) {
    case IDOK:
    // OK and accept both end with kDlgAccept. Cancel ends with the id it received, which
    // SelectDateGridDlg reads as not accepted.
    case kDlgAccept: EndGrid(dialog, kDlgAccept); return TRUE;
    case IDCANCEL:
    case kDlgCancel: EndGrid(dialog, id); return TRUE;
    }
    return FALSE;
}

INT_PTR OnGridInit(HWND dialog) {
    // A failed menu bar ends the dialog at once with kDlgFailed.
    if (!InitDlgMenuBar(dialog, IDM_SELECT_CANCEL_BAR, BackKey::kDefault)) {
        EndDialog(dialog, kDlgFailed);
        return FALSE;
    }
    SetTitleText(dialog, LoadResString(IDS_SELECT_DATE).c_str());
    SetSelectDateGridLayout();
    const HWND control = GetDlgItem(dialog, IDC_PICKER_FOCUS);
    SubclassSelectDateGridCtl(control);
    SetFocus(control);
    // Returns FALSE because focus has already been set here, on the subclassed control whose key
    // handling drives the grid.
    return FALSE;
}

}  // namespace

bool SelectDateGridDlg(HWND parent, LONG year, LONG month, LONG day) {
    // The state is global, so the dialog's handlers see this date, and cache reloads are switched
    // on for later month changes.
    g_SelectDateGrid = SelectDateGrid{month, day, year};
    g_MonthCacheReload = 1;
    return RunProgramDialog(IDD_SELECT_DATE_GRID, parent, SelectDateGridDlgProc) == kDlgAccept;
}

void SetSelectDateGridLayout() {
    // Copies the screen's grid place into the view; init calls this before the first paint sizes
    // the picture.
    GridPlace place = kGridOther;
    if (IsQvgaScreen()) {
        if (IsLandscapeScreen())
            place = kGridQvgaLandscape;
        else if (IsPortraitScreen())
            place = kGridQvgaPortrait;
        else
            place = kGridQvgaSquare;
    }
    SelectDateGridView& v = g_SelectDateGridView;
    v.left = place.left;
    v.top = place.top;
    v.width = place.width;
    v.height = place.height;
}

void DrawSelectDateGridTitle(HDC dc) {
    const SelectDateGridView& v = g_SelectDateGridView;
    // The band spans from v.left to v.width, and the title is centred on (width - left) / 2; a
    // 240-wide grid at left 0 centres on x 120.
    RECT band{v.left, kTitleTop, v.width, v.top - kTitleTop};
    DrawThemedBackground(dc, band, true, false, false, false);
    const std::u16string title = platform::FormatW(u"%s %d", GetMonthName(static_cast<int>(g_SelectDateGrid.month)).c_str(),
                                                   static_cast<int>(g_SelectDateGrid.year));
    const SelectScope font(dc, g_Main.themeFonts[kFontList]);
    SIZE size{};
    GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &size);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ThemeColor(kThemeTextColor));
    DrawStrAt(dc, (v.width - v.left) / 2 - size.cx / 2, kTitleTextTop, title, 0);
}

void PaintSelectDateGrid(HWND dialog, HDC dc) {
    SelectDateGridView& v = g_SelectDateGridView;
    const SelectDateGrid& g = g_SelectDateGrid;
    const LONG right = v.left + v.width;
    const LONG bottom = v.top + v.height;
    // The picture is made once, at least as large as the main view (or the dialog when there is no
    // main window) and never smaller than the grid's right and bottom. A failed creation skips the
    // paint.
    if (!v.picture.valid) {
        RECT view{};
        GetViewClientRect(g_Frame.mainWnd ? g_Frame.mainWnd : dialog, view);
        const int width = std::max<int>(view.right - view.left, right);
        const int height = std::max<int>(view.bottom - view.top, bottom);
        if (!CreateOffscreen(v.picture, dc, width, height)) return;
    }
    if (!v.picture.drawn) {
        DrawMonthCalGrid(v.picture.memDC, v.left, v.top, right, bottom, g.year, g.month);
        DrawSelectDateGridTitle(v.picture.memDC);
        v.picture.drawn = 1;
    }
    BitBlt(dc, 0, 0, v.picture.width, v.picture.height, v.picture.memDC, 0, 0, SRCCOPY);
    // Marks for the chosen day are drawn straight onto the screen after the copy, so moving within
    // a month redraws no grid.
    DrawMonthMarks(dc, g.year, g.month, g.day, v.left, v.top, right, bottom);
}

int SelectDateGridKey(HWND dialog, UINT key) {
    // Returns 1 for a used key: Right and Left step a day, Down and Up step a week, and Enter
    // accepts.
    switch (key) {
    case VK_RIGHT: StepGrid(dialog, DateStepFwd); return 1;
    case VK_LEFT: StepGrid(dialog, DateStepBack); return 1;
    case VK_DOWN: StepGrid(dialog, DateNextWeek); return 1;
    case VK_UP: StepGrid(dialog, DatePrevWeek); return 1;
    case VK_RETURN: EndGrid(dialog, kDlgAccept); return 1;
    }
    return 0;
}

LRESULT CALLBACK SelectDateGridCtlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    // Keys are acted on when the dialog manager asks for the control's dialog code, before it
    // would handle them itself. Every key-down gets 1 back, and other queries go to the previous
    // procedure.
    if (message == WM_GETDLGCODE) {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (!msg || msg->message != WM_KEYDOWN) return CallPrevWndProc(control, message, wParam, lParam);
        SelectDateGridKey(GetParent(control), static_cast<UINT>(msg->wParam));
        return 1;
    }
    if (message == WM_CHAR) {
        // E, e and 2 jump to today, and every character is swallowed.
        switch (wParam) {
        case u'E':
        case u'e':
        case u'2': ToToday(GetParent(control)); break;
        }
        return 0;
    }
    return CallPrevWndProc(control, message, wParam, lParam);
}

HRESULT SubclassSelectDateGridCtl(HWND control) { return InstallSubclass(control, SelectDateGridCtlProc); }

INT_PTR CALLBACK SelectDateGridDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnGridInit(dialog);
    case WM_COMMAND: return OnGridCommand(dialog, LOWORD(wParam));
    case WM_LBUTTONDOWN:
    // A single or double tap both select the tapped day.
    case WM_LBUTTONDBLCLK: TapGridDay(dialog, lParam); return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(dialog, &paint);
        PaintSelectDateGrid(dialog, dc);
        EndPaint(dialog, &paint);
        return TRUE;
    }
    // The background erase is skipped because the picture copy covers it.
    case WM_ERASEBKGND: return TRUE;
    // On destroy, the parent's title text is set to null.
    case WM_DESTROY: SetTitleText(GetParent(dialog), nullptr); return FALSE;
    }
    return FALSE;
}
