// Beaming through the object model's infrared folder, the shell launchers, and the item helpers
// that stand beside them.
#include "frame/beaming.h"
#include "frame/frame_hooks.h"

#include <memory>

#include "calendar/agenda_view.h"
#include "calendar/cal_views.h"
#include "calendar/calendar_nav.h"
#include "core/app_settings.h"
#include "core/cat_filter.h"
#include "core/cat_loading.h"
#include "core/frame_state.h"
#include "core/month_cache.h"
#include "core/phone_lib.h"
#include "core/poom_session.h"
#include "core/res_string.h"
#include "core/show_message.h"
#include "core/tsk_loading.h"
#include "frame/main_window.h"
#include "frame/view_switch.h"
#include "lists/list_commands.h"
#include "platform/process.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/time.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/text_prompt.h"

namespace {

// Beams the selected item only when its kind matches the one asked for; a missing selection, app,
// item or infrared folder ends it silently.
void Beam(LONG kind, int itemType) {
    SyncSchedSel();
    const CurItem& sel = g_CurItem;
    if (sel.oid == kNoOid || sel.kind != kind) return;
    IPOutlookApp2* app = GetPoomApp();
    PoomPtr<IDispatch> item;
    if (!app || FAILED(app->GetItemFromOid(sel.oid, item.Out())) || !item) return;
    PoomPtr<IFolder> infrared;
    if (FAILED(app->GetDefaultFolder(olFolderInfrared, infrared.Out())) || !infrared) return;
    // Nothing is reported: the send is the device's own business.
    infrared->AddItemToInfraredFolder(itemType, item.Get());
    infrared->SendToInfrared();
}

// Compares year, then month, then day, so only a later day counts: day 5 of month 3 against day 4
// of month 3 gives true, and the same day gives false.
bool StartsAfterDay(const DateRec& start, int year, int month, int day) {
    if (start.wYear != year) return start.wYear > year;
    if (start.wMonth != month) return start.wMonth > month;
    return start.wDay > day;
}

}  // namespace

// Each pairs the item kind the selection must have with the object model's item type given to the
// infrared folder.
void BeamCurAppt() { Beam(kItemAppt, olAppointmentItem); }
void BeamCurCts() { Beam(kItemContact, olContactItem); }
void BeamCurTsk() { Beam(kItemTask, olTaskItem); }

void frame::SelectToday() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The local date, not the UTC one, picks the day that the current view is refreshed to show.
    SelectDate(DateRec(now.wYear, now.wMonth, now.wDay));
    RefreshCurView();
}

void frame::MoveTaskToDate(int year, int month, int day) {
    const CurItem& sel = g_CurItem;
    if (sel.oid == kNoOid || sel.kind != kItemTask) return;
    IPOutlookApp2* app = GetPoomApp();
    PoomPtr<ITask> task = GetPoomItem<ITask>(app, sel.oid, IID_ITask);
    if (!task) return;
    DATE start = 0;
    DateRec startDay;
    // A start date that cannot be read or converted does not block the move; only a start on a
    // later day than the new due day does.
    if (SUCCEEDED(task->get_StartDate(&start)) && PoomDateToDateRec(app, start, startDay) &&
        StartsAfterDay(startDay, year, month, day)) {
        ShowResMessage(g_Frame.mainWnd, IDS_DUE_AFTER_START, MB_ICONINFORMATION);
        return;
    }
    // The due date is saved only when no later start was found; the message path returns with the
    // task unchanged.
    task->put_DueDate(DayToPoom(app, DateRec(year, month, day)));
    task->Save();
}

void AddCatToCurItemCmd() {
    CheckCtsSelected(0);
    if (g_CurItem.kind != kItemContact) return;
    // Cleared first so the prompt opens empty and a refused prompt leaves nothing behind.
    g_PromptText.clear();
    if (PromptTextById(g_Frame.mainWnd, IDS_NEW_CATEGORY, IDS_ENTER_CONTACT_CATEGORY) == kPromptAccepted &&
        !g_PromptText.empty())
        AddCatToCurItem(g_CurItem.oid, g_PromptText);
    // Focus returns to the view whether the prompt was accepted or not.
    FocusCurrentView();
}

