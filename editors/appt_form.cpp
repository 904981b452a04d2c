// The appointment form's entry points (New, Edit, From Template), its dialog procedure over the
// three templates, and what the views do after an appointment was saved.
//
// Closed -> (entry point resets its flags, picks the template) -> open (the item is loaded) ->
// Done: the save runs; success closes with 20071, failure keeps the form open -> Cancel, or
// "Save As Template" answered Yes, closes with 20072. Nothing is written on Cancel; the state the
// sub-dialogs changed stays until the next entry point or load resets it.
#include "editors/appt_form.h"
#include "editors/new_category.h"
#include "editors/pick_item_icon.h"

#include "calendar/agenda_view.h"
#include "calendar/calendar_input.h"
#include "calendar/day_list.h"
#include "calendar/pending_view.h"
#include "calendar/sched_list.h"
#include "core/app_settings.h"
#include "core/appt_readers.h"
#include "core/cat_loading.h"
#include "core/cmd_line.h"
#include "core/cur_item.h"
#include "core/custom_icon.h"
#include "core/frame_state.h"
#include "core/screen_class.h"
#include "core/view_id.h"
#include "editors/appt_fields.h"
#include "editors/appt_list_editor.h"
#include "editors/attendees_dlg.h"
#include "editors/custom_recur.h"
#include "editors/custom_recur_dlg.h"
#include "editors/custom_reminder_dlg.h"
#include "editors/item_templates.h"
#include "editors/recur_choices.h"
#include "editors/reminders.h"
#include "editors/template_dlg.h"
#include "editors/text_insert.h"
#include "editors/text_pick_dlg.h"
#include "platform/commctrl.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/user.h"
#include "projects/prj_tree.h"
#include "resources/resource.h"
#include "ui/auto_caps.h"
#include "ui/dialog_conventions.h"
#include "ui/dlg_relayout.h"
#include "ui/frame_calls.h"
#include "ui/layout.h"
#include "ui/list_rows.h"
#include "ui/offscreen.h"
#include "ui/subclass.h"
#include "ui/view_commands.h"
#include "ui/view_focus.h"
#include "ui/view_windows.h"

// Each entry point first sets g_ApptFormResult back to kDlgFailed, then hands over to the
// list-style editor when g_Settings.listEdit is set. Otherwise it resets the parts of
// g_ApptEditFlags it relies on and runs the modal form from the template that matches the screen.
// It then refreshes the views from the result. ApptEditDlgProc sends each message to a handler.
// The handlers and the sub-dialogs share g_ApptEditFlags and g_KeptDuration, so they work only
// while one form is open.
ApptEditFlags g_ApptEditFlags;
KeptDuration g_KeptDuration;
INT_PTR g_ApptFormResult = kDlgFailed;

namespace {

// White, as a COLORREF, used to fill the whole client area on each paint.
constexpr COLORREF kFormBackground = 0xFFFFFF;
// The row of the status list that the first "All Day" check selects.
constexpr LONG kStatusFreeRow = 2;

// The template id is chosen at run time, so the dialog is built from the located resource rather
// than by id; a missing resource returns kDlgFailed without showing anything.
INT_PTR RunApptFormTemplate() {
    const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(ApptFormTemplateId()), RT_DIALOG);
    const HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    if (!loaded) return kDlgFailed;
    const auto* dialogTemplate = static_cast<LPCDLGTEMPLATEW>(LockResource(loaded));
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate, g_Frame.mainWnd, ApptEditDlgProc, 0);
}

INT_PTR RunApptForm() {
    // Kept so that code outside the entry point can read how the last form ended.
    g_ApptFormResult = RunApptFormTemplate();
    return g_ApptFormResult;
}

// No icon chosen yet; -1 is also the field default for the icon.
void ResetIconPick() {
    g_ApptEditFlags.iconPicked = 0;
    g_ApptEditFlags.pickedIcon = -1;
}

// After a new appointment: the agenda measured again and, in the Day view, its first item selected.
void AfterApptCreated() {
    RelayoutAgendaView();
    FreeBackBuffers();
    if (ViewId == kViewDay) SelectFirstDayItem();
}

// Runs after the form in New and Edit whatever its result: the frame is redrawn at once, then the
// view regains the focus.
void FinishEntry() {
    RedrawNow(g_Frame.mainWnd);
    FocusCurrentView();
}

void SelectFirstSchedRow() { SelectNextListRow(g_ViewWnds.scheduleList, QueryOnly::kNo, RowRules::kSchedule); }

INT_PTR OnApptFormInit(HWND dialog) {
    // The load below still runs. EndDialog only marks the dialog to close once this message
    // returns, and RunApptForm then yields kDlgFailed.
    if (!InitDlgMenuBar(dialog, IDM_APPT_FORM_BAR, BackKey::kOverride)) EndDialog(dialog, kDlgFailed);
    InitApptEditDlg(dialog);
    SetApptFieldPictures(dialog);
    return TRUE;
}

INT_PTR OnApptFormPaint(HWND dialog) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(dialog, &paint);
    RECT rect{};
    GetViewClientRect(dialog, rect);
    const HBRUSH brush = CreateSolidBrush(kFormBackground);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    EndPaint(dialog, &paint);
    return FALSE;
}

INT_PTR OnApptFormSize(HWND dialog) {
    // Only a change of orientation lays the form out again. For example, opened in portrait (0)
    // and turned to landscape (1), it takes the wide or compressed template; turned back, it takes
    // IDD_APPT_FORM. A plain resize does nothing.
    const LONG landscape = IsLandscapeScreen() ? 1 : 0;
    if (landscape != g_ApptEditFlags.landscapeAtOpen) {
        // Remember the layout now shown, so that turning back lays the form out again.
        g_ApptEditFlags.landscapeAtOpen = landscape;
        const UINT id = landscape ? (g_Settings.compressDlg ? IDD_APPT_FORM_COMPRESSED : IDD_APPT_FORM_WIDE)
                                  : IDD_APPT_FORM;
        RelayoutDlgForOrientation(dialog, id);
        // The new layout takes the field pictures and reminder labels again.
        SetApptFieldPictures(dialog);
        RelabelReminderList(dialog);
    }
    return FALSE;
}

// The first check of "All Day" in a form makes the item free; later checks keep the user's status.
void OnAllDayFirstCheck(HWND dialog) {
    // Example: the first check selects Free; unchecking, choosing another status and checking
    // again keeps that status, because firstAllDayDone is already 1.
    if (IsDlgButtonChecked(dialog, kApptAllDayId) != BST_CHECKED || g_ApptEditFlags.firstAllDayDone != 0) return;
    SendDlgItemMessageW(dialog, kApptStatusId, LB_SETCURSEL, kStatusFreeRow, 0);
    g_ApptEditFlags.firstAllDayDone = 1;
}

INT_PTR EndForm(HWND dialog, INT_PTR result) {
    // Every closing path goes through here, so a pending view change is applied before the form
    // ends.
    ApplyPendingViewChange();
    EndDialog(dialog, result);
    return TRUE;
}

INT_PTR OnApptFormCommand(HWND dialog, int id, int code) {
    switch (id) {
    case IDOK:
    case IDM_DLG_DONE:
        // When the save fails the form stays open; TRUE is returned either way.
        if (SaveApptDlg(dialog)) EndForm(dialog, IDM_DLG_DONE);
        return TRUE;
    case IDCANCEL:
    // IDCANCEL and IDM_DLG_CANCEL each close with their own id; the entry points test only for
    // IDM_DLG_DONE, so both count as a cancel.
    case IDM_DLG_CANCEL: return EndForm(dialog, id);
    case kApptAllDayId:
        // Runs for every notification of the check box; only a click can count as the first check.
        OnAllDayToggle(dialog);
        if (code == BN_CLICKED) OnAllDayFirstCheck(dialog);
        return TRUE;
    case kOccursListId:
        if (code == LBN_SELCHANGE) OnOccursChange(dialog);
        return TRUE;
    case kApptNewCatId: NewCatCmd(dialog); return TRUE;
    case IDM_INSERT_TEXT: SelectTextDlg(dialog, 0); return TRUE;
    case IDM_INSERT_CONTACT: InsertPickedText(dialog); return TRUE;
    case IDM_CUSTOM_REMINDER: CustomReminderDlg(dialog); return TRUE;
    case IDM_CUSTOM_RECURRENCE: CustomRecurDlg(dialog); return TRUE;
    case IDM_ASSIGN_ICON: PickItemCustomIcon(dialog, -1); return FALSE;
    case IDM_ATTENDEES: AttendeesDlg(dialog); return TRUE;
    case IDM_SAVE_AS_TEMPLATE:
        // Zero means leave the form: it closes as cancelled, and Done's save does not run.
        if (SaveApptAsTemplate(dialog) == 0) EndForm(dialog, IDM_DLG_CANCEL);
        return TRUE;
    }
    return FALSE;
}

INT_PTR OnApptFormNotify(HWND dialog, int id, const NMHDR& header) {
    const UINT code = header.code;
    if (id == kApptStartDateId) {
        // Refilled on every notification from the start date picker, whatever its code.
        FillRecurComboFromDlg(dialog, kApptStartDateId);
        if (code == static_cast<UINT>(NM_SETFOCUS)) {
            SYSTEMTIME picked{};
            // Taken only when the picker holds a valid date.
            if (DateTime_GetSystemtime(header.hwndFrom, &picked) == GDT_VALID) DateAssignByVal(g_ApptEditFlags.savedStart, picked);
        } else if (code == static_cast<UINT>(NM_KILLFOCUS) || code == static_cast<UINT>(DTN_DATETIMECHANGE)) {
            // A day chosen in the grid comes after the grid took the focus: the end follows it now.
            OnStartDateKillFocus(dialog);
        }
    } else if (code == static_cast<UINT>(NM_KILLFOCUS) && (id == kApptStartTimeId || id == kApptEndDateId)) {
        OnStartOrEndDateKillFocus(dialog);
    } else if (code == static_cast<UINT>(NM_KILLFOCUS) && id == kApptEndTimeId) {
        OnEndTimeKillFocus(dialog);
    }
    return FALSE;
}

}  // namespace

// True when there is no current item, or when the current item is not of kind kItemAppt.
bool SelItemNotKind2() { return g_CurItem.oid == kNoId || g_CurItem.kind != kItemAppt; }

void RememberEditedAppt() {
    // Captured when the editor opens, so a later change of selection does not change which item or
    // day Done saves.
    g_ApptEditFlags.oid = SelItemNotKind2() ? kNoId : g_CurItem.oid;
    g_ApptEditFlags.day = SelectedOccurrenceDate();
    g_ApptEditFlags.original = SelectedOccurrenceOriginal();
}

bool EditingNewAppt() { return g_ApptEditFlags.oid == kNoId; }

UINT ApptFormTemplateId() {
    // Only a QVGA-class screen in landscape gets a landscape template; every other screen gets the
    // portrait one.
    if (IsQvgaScreen() && IsLandscapeScreen()) return g_Settings.compressDlg ? IDD_APPT_FORM_COMPRESSED : IDD_APPT_FORM_WIDE;
    return IDD_APPT_FORM;
}

INT_PTR CALLBACK ApptEditDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnApptFormInit(dialog);
    case WM_PAINT: return OnApptFormPaint(dialog);
    case WM_SIZE: return OnApptFormSize(dialog);
    case WM_DESTROY:
        ClearEditorItemDate();
        SetTitleText(GetParent(dialog), nullptr);
        return FALSE;
    case WM_HOTKEY:
        // Only Escape is handed back through the shell; other hot keys are ignored.
        if (HIWORD(lParam) == VK_ESCAPE) SHSendBackToFocusWindow(message, wParam, lParam);
        return FALSE;
    case WM_NOTIFY:
        // For WM_NOTIFY, wParam carries the id of the control that sent it.
        return OnApptFormNotify(dialog, static_cast<int>(wParam), *reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND: return OnApptFormCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    // The occurrence rule is applied again each time a popup opens.
    case WM_INITMENUPOPUP: GrayOccurrenceCommands(reinterpret_cast<HMENU>(wParam)); return TRUE;
    }
    return FALSE;
}

void NewApptDlg() {
    g_ApptFormResult = kDlgFailed;
    // The form is not shown, so g_ApptFormResult keeps kDlgFailed.
    if (g_Settings.listEdit) {
        NewApptInListEditor();
        return;
    }
    ResetIconPick();
    g_ApptEditFlags.landscapeAtOpen = IsLandscapeScreen() ? 1 : 0;
    ResetSelection();
    g_ApptEditFlags.fromTemplate = 0;
    const INT_PTR result = RunApptForm();
    if (result == IDM_DLG_DONE) {
        AfterApptCreated();
    } else {
        // Any result other than Done clears g_PrjTreeFlag.
        g_PrjTreeFlag = 0;
    }
    FinishEntry();
    // When started for one item, the program closes after the form whatever its result.
    if (g_CmdLine.startedForOneItem) CloseMainWindowCmd(g_Frame.mainWnd);
}

void EditSelApptDlg() {
    g_ApptFormResult = kDlgFailed;
    if (g_Settings.listEdit) {
        EditApptInListEditor();
        return;
    }
    g_ApptEditFlags.landscapeAtOpen = IsLandscapeScreen() ? 1 : 0;
    ResetIconPick();
    const INT_PTR result = RunApptForm();
    // Only a saved edit refreshes the views; FinishEntry runs in every case.
    if (result == IDM_DLG_DONE) AfterApptEdited();
    FinishEntry();
}

void NewApptFromTemplateDlg() {
    g_ApptFormResult = kDlgFailed;
    if (g_Settings.listEdit) {
        NewApptFromTemplateInListEditor();
        return;
    }
    g_ApptEditFlags.landscapeAtOpen = IsLandscapeScreen() ? 1 : 0;
    // If the template dialog is cancelled or nothing is chosen (-1), no form opens and the result
    // stays kDlgFailed.
    if (!TemplateDlg(g_Frame.mainWnd, kTemplateKindAppt) || g_TemplateChoice == -1) return;
    // Set only while the form runs, so that later New and Edit opens do not fill from a template.
    g_ApptEditFlags.fromTemplate = 1;
    ResetSelection();
    RunApptForm();
    g_ApptEditFlags.fromTemplate = 0;
    // Runs whatever the form returned.
    AfterApptCreated();
    RedrawNow(g_Frame.mainWnd);
}

void AfterApptEdited() {
    FreeBackBuffers();
    if (ViewId == kViewApptPreview) {
        SetTitleFromCurrentAppt();
        // The preview keeps its drawing: it is drawn again from the store, with the edit.
        ReleasePreviewBuffer();
    }
    RelayoutAgendaView();
    // In the Day view, a drawn agenda selects its first item, while the list format refills the
    // day's schedule list first. The Dates view is refilled only in the list format.
    const bool drawnAgenda = g_Settings.agendaFmt == kAgendaDrawn;
    if (ViewId == kViewDay) {
        if (drawnAgenda) {
            SelectFirstDayItem();
        } else {
            FillSchedDay();
            SelectFirstSchedRow();
        }
    } else if (ViewId == kViewDates && !drawnAgenda) {
        FillSchedAgenda();
        SelectFirstSchedRow();
    }
}

// The start with "NEWAPPT" opens the new appointment's editor.
void NewApptEditor() { NewApptDlg(); }
