// The task writer shared by the task form and the list-style task editor, and what follows a save.
#include "editors/tsk_save.h"

#include "calendar/agenda_view.h"
#include "calendar/sched_list.h"
#include "calendar/tsk_preview_reload.h"
#include "core/app_settings.h"
#include "core/cur_item.h"
#include "core/custom_icon.h"
#include "core/id_index.h"
#include "core/pim_state.h"
#include "core/show_message.h"
#include "core/store_full.h"
#include "core/tsk_loading.h"
#include "core/tsk_priority.h"
#include "core/view_id.h"
#include "editors/editor_state.h"
#include "editors/item_seed.h"
#include "editors/recur_choices.h"
#include "editors/res_text.h"
#include "lists/task_view.h"
#include "platform/user.h"
#include "projects/prj_commands.h"
#include "projects/prj_tree_items.h"
#include "resources/resource.h"
#include "ui/agenda_services.h"
#include "ui/frame_calls.h"
#include "ui/outline_list.h"

namespace {

// How far before the start day a reminder may lie; CheckTskReminder subtracts it from the start
// day, so a task starting 31 May accepts reminders from 16 April on.
constexpr DateSpan kReminderLeadSpan{45, 0, 0, 0};
constexpr const WCHAR* kTskNotSavedText = u"Outlook Error: Unable To Save Task.";
constexpr int kSaveMessageChars = 191;

// Keeps only year, month and day, so reminder, start and due are compared by calendar day; 3 May
// at 14:30 becomes plain 3 May.
DateRec DayOf(const DateRec& date) { return DateRec(date.wYear, date.wMonth, date.wDay); }

// Task start and due dates are written at 01:00:00.
DATE TskDateToPoom(IPOutlookApp* app, const DateRec& date) {
    // A date with no value goes straight to POOM_NO_DATE and is given no time of day.
    if (IsNoDate(date)) return POOM_NO_DATE;
    DateRec at = date;
    // The fixed time is set on a copy, so the caller's date keeps its own time.
    SetDateOnlyTime(at);
    return DateRecToPoom(app, at);
}

// With captioned false the box gets a null caption, which Windows fills with its default;
// otherwise ShowMessage shows it with the program's caption.
void ShowStop(HWND owner, UINT id, bool captioned) {
    const std::u16string text = LoadResStr(id);
    if (captioned) ShowMessage(owner, text.c_str(), MB_ICONHAND);
    else MessageBoxW(owner, text.c_str(), nullptr, MB_ICONHAND);
}

// Step 7: the parts of the pattern that changed, told by the task's recurrence day, which also starts
// the series.
bool WriteTskRecurrence(HWND owner, IPOutlookApp* app, ITask* task, const TskFields& fields) {
    // Opened gives the fields as the task held them at opening; when it is null, moved stays false
    // and RecurChangeOf gets no earlier pattern to compare with.
    const TskFields* opened = g_TskEdit.Opened();
    const DateRec day = DayOf(TskRecurDate(fields.start, fields.due));
    // True only when the recurrence day itself differs; a due date moved from 5 June to 7 June
    // counts as moved even if the pattern choice did not change.
    const bool moved = opened && !DateSameDay(TskRecurDate(opened->start, opened->due), day);
    const RecurChange change = RecurChangeOf(opened ? &opened->recur : nullptr, fields.recur, moved);
    // Neither the pattern's shape nor its end changed, so the pattern is not even fetched and the
    // save goes on.
    if (!change.shape && !change.end) return true;
    PoomPtr<IRecurrencePattern> pattern;
    task->GetRecurrencePattern(pattern.Out());
    return ApplyRecurChoice(task, pattern.Get(), fields.recur.occurs, day, TskDateToPoom(app, day), owner, change);
}

// Two POOM errors get their own texts; any other failure gets the general task error.
UINT SaveErrorId(HRESULT result) {
    if (result == E_POOM_INVALID_REMINDER) return IDS_INVALID_REMINDER_TIME;
    if (result == E_POOM_INVALID_DATES) return IDS_INVALID_TASK_DATES;
    return IDS_TASK_ERROR;
}

// The agenda and schedule list are redrawn only when scheduleTasks is 0; in the tasks view the
// list is refilled and the new task's row selected.
void RefreshViewsAfterNewTsk(LONG oid) {
    if (g_Settings.scheduleTasks == 0) {
        FreeBackBuffers();
        RelayoutAgendaView();
        if (ViewId == kViewDates || ViewId == kViewDay) RefreshSchedList();
    }
    if (ViewId == kViewTasks) {
        FillTskList(true);
        SelectTskListRow(oid);
    }
}

}  // namespace

// Holds the fields as they stood when the editor opened; every Changed test in WriteTskFields
// compares against them.
ItemEdit<TskFields> g_TskEdit;

DateRec TskRecurDate(const DateRec& start, const DateRec& due) {
    if (!IsNoDate(due)) return DayOf(due);
    if (!IsNoDate(start)) return DayOf(start);
    DateRec today;
    DateNow(today);
    return DayOf(today);
}

TskReminder CheckTskReminder(HWND owner, const DateRec& reminderDate, const DateRec& reminderTime, const DateRec& start,
                             const DateRec& due, DateRec& reminder, bool captioned) {
    // No reminder date means off whatever the other dates are, and reminder is left untouched.
    if (IsNoDate(reminderDate)) return TskReminder::Off;
    if (IsNoDate(due)) {
        ShowStop(owner, IDS_REMINDER_NEEDS_DUE, captioned);
        return TskReminder::Refused;
    }
    // A date without a time dropped the reminder without a word: the default hour stands in.
    if (IsNoDate(reminderTime))
        reminder = DateRec(reminderDate.wYear, reminderDate.wMonth, reminderDate.wDay, kDefaultReminderHour);
    else
        reminder = DateRec(reminderDate.wYear, reminderDate.wMonth, reminderDate.wDay, reminderTime.wHour,
                           reminderTime.wMinute, reminderTime.wSecond);
    // Days only: a reminder at 23:00 on the due day passes, one on the next day is refused.
    if (DateIsAfter(DayOf(reminder), DayOf(due))) {
        ShowStop(owner, IDS_REMINDER_BEFORE_DUE, captioned);
        return TskReminder::Refused;
    }
    if (!IsNoDate(start)) {
        DateRec earliest = DayOf(start);
        DateSubSpan(earliest, kReminderLeadSpan);
        // With a start of 31 May, earliest is 16 April: a reminder on 15 April is refused, one on
        // 16 April passes.
        if (DateIsBefore(DayOf(reminder), earliest)) {
            ShowStop(owner, IDS_REMINDER_WITHIN_45_DAYS, captioned);
            return TskReminder::Refused;
        }
    }
    return TskReminder::Set;
}

// Each put happens only for a changed field; a refusal in the recurrence or reminder step returns
// before Save, so the puts already made are not stored by this call.
int WriteTskFields(HWND owner, PoomPtr<ITask> task, const TskFields& fields, LONG& oid) {
    // A null task returns 0 without any message.
    if (!task) return 0;
    IPOutlookApp* app = GetPoomApp();
    const ItemEdit<TskFields>& edit = g_TskEdit;
    if (edit.Changed(fields, &TskFields::subject)) task->put_Subject(fields.subject.c_str());
    if (edit.Changed(fields, &TskFields::importance)) task->put_Importance(fields.importance);
    if (edit.Changed(fields, &TskFields::start)) task->put_StartDate(TskDateToPoom(app, fields.start));
    if (edit.Changed(fields, &TskFields::due)) task->put_DueDate(TskDateToPoom(app, fields.due));
    if (edit.Changed(fields, &TskFields::notes)) task->put_Body(fields.notes.c_str());
    if (edit.Changed(fields, &TskFields::complete)) task->put_Complete(fields.complete ? VARIANT_TRUE : VARIANT_FALSE);
    // With writeRecurrence false this step is skipped; when it fails the save stops here.
    if (fields.writeRecurrence && !WriteTskRecurrence(owner, app, task.Get(), fields)) return 0;
    // The reminder is checked against the dates whenever either changed, and written when it did.
    if (edit.Changed(fields, &TskFields::reminderDate, &TskFields::reminderTime, &TskFields::start, &TskFields::due)) {
        DateRec reminder;
        const TskReminder rule =
            CheckTskReminder(owner, fields.reminderDate, fields.reminderTime, fields.start, fields.due, reminder);
        // CheckTskReminder has already shown why; nothing is saved.
        if (rule == TskReminder::Refused) return 0;
        if (edit.Changed(fields, &TskFields::reminderDate, &TskFields::reminderTime)) {
            // CheckTskReminder never returns Keep, and Refused has already returned, so only Off
            // and Set reach this point.
            if (rule == TskReminder::Off) {
                task->put_ReminderSet(VARIANT_FALSE);
            } else if (rule == TskReminder::Set) {
                // The time is written before the reminder is switched on.
                task->put_ReminderTime(DateRecToPoom(app, reminder));
                task->put_ReminderSet(VARIANT_TRUE);
            }
        }
    }
    if (edit.Changed(fields, &TskFields::sensitivity)) task->put_Sensitivity(fields.sensitivity);
    if (edit.Changed(fields, &TskFields::categories)) task->put_Categories(fields.categories.c_str());
    const HRESULT saved = task->Save();
    int result = 1;
    // The message is built by SaveRefusedText from the HRESULT, the item type and the text
    // SaveErrorId picks, e.g. an invalid reminder time for E_POOM_INVALID_REMINDER.
    if (FAILED(saved)) {
        const std::u16string text =
            SaveRefusedText(saved, olTaskItem, LoadResStr(SaveErrorId(saved), kSaveMessageChars));
        ShowMessage(owner, text.c_str(), MB_ICONHAND);
        result = 0;
    }
    // Read after success and failure alike, so the caller gets whatever OID the item holds after
    // the attempt.
    task->get_Oid(&oid);
    return result;
}

int SaveNewTsk(HWND owner, TskWriter write, LONG& oid) {
    PoomPtr<IDispatch> item;
    IPOutlookApp* app = GetPoomApp();
    // A missing application, a failed CreateItem or a null item all end in the same message, with
    // nothing written.
    if (!app || FAILED(app->CreateItem(olTaskItem, item.Out())) || !item) {
        ShowMessage(owner, kTskNotSavedText, MB_ICONEXCLAMATION);
        return 0;
    }
    // Set before the write so the store change this save causes is taken as the program's own;
    // reset below when the writer fails.
    g_ChangeMarks.ownChange = 1;
    oid = kNoId;
    const int saved = write(owner, QueryPoom<ITask>(item.Get(), IID_ITask), oid);
    if (!saved) g_ChangeMarks.ownChange = 0;  // nothing of ours will come back from the store
    return saved;
}

PoomPtr<ITask> OpenSelectedTsk() {
    // The OID is kept in g_TskEditFlags, and SaveSelectedTsk reopens the task by it later, not by
    // whatever is selected at Done.
    g_TskEditFlags.oid = g_TskEditFlags.newTask ? kNoId : g_CurItem.oid;
    if (g_TskEditFlags.oid == kNoId) return {};
    return GetPoomItem<ITask>(GetPoomApp(), g_TskEditFlags.oid, IID_ITask);
}

int SaveSelectedTsk(HWND owner, TskWriter write, LONG& oid) {
    const TskSavingScope saving;
    PoomPtr<ITask> task;
    // Reopened from the store by the OID recorded at opening, so a task deleted meanwhile gives a
    // null pointer here.
    if (g_TskEditFlags.oid != kNoId) task = GetPoomItem<ITask>(GetPoomApp(), g_TskEditFlags.oid, IID_ITask);
    // Deleted by another program while the editor was open: said, and nothing is stored.
    if (!task) {
        ShowMessage(owner, kTskNotSavedText, MB_ICONEXCLAMATION);
        return 0;
    }
    g_ChangeMarks.ownChange = 1;
    oid = kNoId;
    const int saved = write(owner, std::move(task), oid);
    if (!saved) g_ChangeMarks.ownChange = 0;
    return saved;
}

void AfterNewTskSaved(LONG oid) {
    NewItemSaved(oid);
    AddTskToList(oid);
    RefreshViewsAfterNewTsk(oid);
    // NewItemInPrj is cleared after the project tree has the task, so the next new task starts
    // outside a project.
    if (NewItemInPrj) {
        PrjTreeTskSaved(oid);
        NewItemInPrj = 0;
    }
}

void AfterEditedTskSaved(LONG oid) {
    // The task leaves the indexes and AddTskToList adds it back with its saved values.
    RemoveItemFromIndexes(oid);
    AddTskToList(oid);
    bool previewReloaded = false;
    if (g_Settings.scheduleTasks == 0) {
        FreeBackBuffers();
        RelayoutAgendaView();
        if (ViewId == kViewTaskPreview) {
            // Back in the task list, the task remembered when the preview opened is selected again.
            g_TskListState.rememberedValid = 1;
            const LONG origin = GetPreviewOrigin();
            // For preview origins 1 and 2 the remembered list index is cleared to kNoId.
            if (origin == 1 || origin == 2) g_CurItem.listIndex = kNoId;
            g_TskPreviewReload = 1;
            previewReloaded = true;
        } else {
            ResetSelection();
            if (ViewId == kViewDates || ViewId == kViewDay) RefreshSchedList();
        }
    } else {
        // With scheduleTasks set, only the preview buffer is released; the agenda is not laid out
        // again.
        ReleasePreviewBuffer();
    }
    // The preview reload takes care of the task list, so the refill below is skipped.
    if (previewReloaded) return;
    if (ViewId == kViewTasks) {
        // The selected task is read before FillTskList rebuilds the rows, then selected again by
        // its OID.
        const LONG selected = TskListSelId();
        FillTskList(true);
        SelectTskListRow(selected);
        ResetTskListCache();
    } else if (ViewId == kViewTaskPreview) {
        g_TskListState.rememberedValid = 1;
        g_TskPreviewReload = 1;
    }
}

LONG TskListSelId() { return OutlineGetSelId(g_TskListState.list, g_TskRows); }

void SelectTskListRow(LONG oid) {
    OutlineSelectById(g_TskListState.list, g_TskRows, oid, ScrollTo::kYes, RowRules::kItemLists);
}

// When no entry exists and icon is kNoId, nothing is stored unless always is set; otherwise any
// old entry is removed, (oid, icon) is inserted and the file rewritten, e.g. oid 42 with icon 5
// replaces an entry of 3.
void StoreItemCustomIcon(LONG oid, LONG icon, bool always) {
    const int pos = IdIndexFind(oid, g_CustomIconIndex);
    if (icon == kNoId && pos < 0 && !always) return;
    if (pos >= 0) g_CustomIconIndex.RemoveAt(pos);
    IdIndexInsert(oid, icon, g_CustomIconIndex);
    SaveCustomIconsFile();
}
