// The main window's keys by view: the calendar views move their date, the list views take the
// focus so that their control gets the next keys, and every key counts as handled.
#include "calendar/agenda_view.h"
#include "calendar/cal_views.h"
#include "calendar/calendar_state.h"
#include "core/app_settings.h"
#include "core/frame_state.h"
#include "core/month_cache.h"
#include "core/view_id.h"
#include "extras/extra_commands.h"
#include "frame/frame_hooks.h"
#include "frame/settings_store.h"
#include "frame/view_switch.h"
#include "lists/task_view.h"
#include "platform/user.h"
#include "ui/view_windows.h"
#include "wallet/wlt_commands.h"

namespace {

constexpr UINT kKeyEnter = VK_RETURN;
constexpr UINT kKeyLeft = VK_LEFT;
constexpr UINT kKeyUp = VK_UP;
constexpr UINT kKeyRight = VK_RIGHT;
constexpr UINT kKeyDown = VK_DOWN;

// The today key, the digit hot keys and the day pane's scroll keys; true when the view changed.
bool CommonKeySteps(UINT key) {
    if (JumpToTodayOnKey(key)) return true;
    if (HotKeyToView(key)) return true;
    ScrollDayPaneOnKey(key);
    return false;
}

// The selected date's year, month and day are copied into locals and handed to the step with a
// count of 1.
void StepSelectedDate(void (*step)(LONG&, LONG&, LONG&, int)) {
    LONG year = g_SelectedDate.wYear;
    LONG month = g_SelectedDate.wMonth;
    LONG day = g_SelectedDate.wDay;
    step(year, month, day, 1);
}

// Keys are tried in order: today and the digit hot keys, then the split-month toggle, then the
// arrows and Enter. A key taken by an earlier step never reaches the later ones.
void MonthViewKey(UINT key) {
    if (CommonKeySteps(key)) return;
    if (ToggleSplitMonth(static_cast<LONG>(key))) return;
    switch (key) {
    case kKeyRight: StepSelectedDate(DateStepFwd); break;
    case kKeyDown:
        // Down is the only arrow that sets the day pane's scroll back to 0 before the date moves.
        DayPaneScroll = 0;
        StepSelectedDate(DateNextWeek);
        break;
    case kKeyUp: StepSelectedDate(DatePrevWeek); break;
    case kKeyLeft: StepSelectedDate(DateStepBack); break;
    case kKeyEnter: ShowSelDayView(); break;
    default: break;
    }
}

void WeekViewKey(UINT key) {
    if (CommonKeySteps(key)) return;
    switch (key) {
    case kKeyRight: WeekViewNextWeek(); break;
    case kKeyLeft: WeekViewPrevWeek(); break;
    case kKeyUp: WeekViewPrevDay(); break;
    case kKeyDown: WeekViewNextDay(); break;
    case kKeyEnter: ShowSelDayView(); break;
    default: break;
    }
}

// The timeline moves along one axis only: Left and Up both go back a day, and Right and Down both
// go forward a day.
void TimelineViewKey(UINT key) {
    if (CommonKeySteps(key)) return;
    switch (key) {
    case kKeyEnter: ShowSelDayView(); break;
    case kKeyLeft:
    case kKeyUp: WeekViewPrevDay(); break;
    case kKeyRight:
    case kKeyDown: WeekViewNextDay(); break;
    default: break;
    }
}

// Unlike the other calendar views, the year view does not go through CommonKeySteps, so its keys
// never scroll the day pane.
void YearViewKey(UINT key) {
    if (JumpToTodayOnKey(key) || HotKeyToView(key)) return;
    switch (key) {
    case kKeyRight: YearViewNextMonth(); break;
    case kKeyLeft: YearViewPrevMonth(); break;
    case kKeyDown: YearViewNextRow(); break;
    case kKeyUp: YearViewPrevRow(); break;
    case kKeyEnter: YearViewPickDate(); break;
    default: break;
    }
}

// While the wallet is locked, only Enter does something beyond the today and hot keys: it opens
// the current wallet.
void WalletLockedKey(UINT key) {
    if (JumpToTodayOnKey(key) || HotKeyToView(key)) return;
    if (key == kKeyEnter) OpenCurrentWallet();
}

// A view whose control is not made yet leaves the focus where it was.
void FocusWindow(HWND window) {
    if (window) SetFocus(window);
}

}  // namespace

// Every key returns 1, so no key goes on to default handling. Views not listed here only get their
// control focused, so that control receives the next keys.
LRESULT MainKeyDown(WPARAM wParam) {
    const UINT key = static_cast<UINT>(wParam);
    switch (ViewId) {
    case kViewMonth: MonthViewKey(key); break;
    case kViewWeek: WeekViewKey(key); break;
    case kViewTimelineWeek: TimelineViewKey(key); break;
    case kViewYear: YearViewKey(key); break;
    case kViewSpinner: SpinnerKeyDown(key); break;
    case kViewWalletLocked: WalletLockedKey(key); break;
    default: FocusCurrentView(); break;
    }
    return 1;
}

void frame::FocusCurrentView() {
    switch (ViewId) {
    case kViewDates:
    case kViewDay:
        // The dates and day views focus the drawn agenda when the agenda format is kAgendaDrawn,
        // else the schedule list.
        FocusWindow(g_Settings.agendaFmt == kAgendaDrawn ? g_ViewWnds.agendaView : g_ViewWnds.scheduleList);
        break;
    case kViewApptPreview:
    case kViewContactPreview:
    case kViewTaskPreview:
    case kViewWalletItem: FocusWindow(g_ViewWnds.agendaView); break;
    case kViewTasks:
        // The current task is the selected row's again, whatever happened while the list was away.
        ResetTskListCache();
        FocusWindow(g_ViewWnds.taskList);
        break;
    // When the contacts icon setting is on, the grid takes the focus, else the list.
    case kViewContacts: FocusWindow(g_Settings.ctsIcon ? g_ViewWnds.contactGrid : g_ViewWnds.contactsList); break;
    case kViewProjects: FocusWindow(g_ViewWnds.projectTree); break;
    case kViewNotes: FocusWindow(g_ViewWnds.notesList); break;
    case kViewWallet: FocusWindow(g_ViewWnds.walletTree); break;
    // Views without a control of their own keep the focus on the main window, so their keys come
    // back to MainKeyDown.
    default: FocusWindow(g_Frame.mainWnd); break;
    }
}
