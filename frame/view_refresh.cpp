// Bringing the current view up to date after one task changed (its completion toggled), and the
// two-state arrow glyph the views draw beside foldable rows.
#include "calendar/agenda_view.h"
#include "calendar/calendar_input.h"
#include "calendar/sched_list.h"
#include "core/app_settings.h"
#include "core/cur_item.h"
#include "core/view_id.h"
#include "lists/task_view.h"
#include "platform/gdi.h"
#include "platform/system.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/draw_prims.h"
#include "ui/gdi_scope.h"
#include "ui/list_rows.h"
#include "ui/main_routines.h"
#include "ui/offscreen.h"
#include "ui/outline_list.h"
#include "ui/view_windows.h"

namespace {

// This matches index 4 of the task sort texts, "Sort(Completed)". Under that sort, toggling
// completion can move the task within the list.
constexpr LONG kTaskSortByCompletion = 4;
// The bitmap holds two 9×5 glyphs side by side. State 0 uses the one at x 0, and any other state
// uses the one at x 9.
constexpr int kArrowWidth = 9;
constexpr int kArrowHeight = 5;
// The glyph is drawn this many pixels below the given y.
constexpr int kArrowDrop = 3;

// The agenda view window, or the main window when there is none.
void RepaintAgenda() { RedrawNow(g_ViewWnds.agendaView); }

// With completed tasks hidden, the changed task may no longer be listed, so its list index is
// cleared to -1.
void ForgetListIndexWhenHiding() {
    if (g_Settings.hideComplete) g_CurItem.listIndex = -1;
}

}  // namespace

// In the tasks view, the list is refilled, reselecting id, when the sort is by completion or
// completed tasks are hidden, since the row may move or vanish. Otherwise only the selected row is
// redrawn. The preview buffer is released before the agenda repaints so that the preview is drawn
// again rather than reused.
void RefreshViewAfterItemChange(LONG id, LONG fillArg) {
    switch (ViewId) {
    case kViewTasks:
        if (g_Settings.taskSort == kTaskSortByCompletion || g_Settings.hideComplete) {
            RefillTskListSelecting(id, fillArg != 0);
        } else {
            RedrawSelRow(g_ViewWnds.taskList);
        }
        if (g_Settings.taskPreview) {
            ReleasePreviewBuffer();
            RepaintAgenda();
        }
        return;
    case kViewTaskPreview:
        ForgetListIndexWhenHiding();
        ReleasePreviewBuffer();
        RepaintAgenda();
        return;
    default:
        if (g_Settings.agendaFmt == kAgendaDrawn) {
            ForgetListIndexWhenHiding();
            ReleaseAgendaBuffer();
            SelectRowInPlaceOfHidden();
            RepaintAgenda();
        } else {
            // Schedule list format: the list is refilled for the changed id instead of releasing a
            // drawn buffer.
            RefillSchedAfterTick(id);
        }
        return;
    }
}

// The bitmap is loaded on each call, and nothing is drawn if loading fails. The objects are
// destroyed in reverse order of declaration, so the selection scope ends before the memory DC and
// the bitmap. Pixels in kMagentaKey are left undrawn. For example, state 1 copies the 9×5 area at
// x 9 to (x, y + 3).
void DrawTwoStateArrow(HDC dc, int x, int y, int state) {
    const OwnedBitmap glyphs(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_SCROLL_ARROWS)));
    if (!glyphs) return;
    const MemoryDC source(dc);
    const SelectScope select(source.Get(), glyphs.Get());
    TransparentImage(dc, x, y + kArrowDrop, kArrowWidth, kArrowHeight, source.Get(), state == 0 ? 0 : kArrowWidth, 0,
                     kArrowWidth, kArrowHeight, kMagentaKey);
}
