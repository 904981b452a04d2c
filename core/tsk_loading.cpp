// Loading the task list through POOM or from the PIM volume, and reading one task by its OID.
#include "core/tsk_loading.h"

#include "core/app_settings.h"
#include "core/appt_readers.h"
#include "core/cat_loading.h"
#include "core/cat_record.h"
#include "core/frame_state.h"
#include "core/month_cache.h"
#include "core/month_cache_edit.h"
#include "core/pim_state.h"
#include "core/pim_volume.h"
#include "core/poom_session.h"
#include "core/store_values.h"
#include "core/tsk_priority.h"
#include "platform/memory.h"

// Both loaders clear and refill this list. g_TskIdIndex holds positions in it, so any insert or
// removal has to keep that index in step, as RemoveItemFromIndexes and RebuildIdSlotMap do.
TskArray g_TskList;
IdIndex g_TskIdIndex;

namespace {

// This is the start value of the recurrence type. A pattern whose type stays at -1 counts as not
// recurring.
constexpr LONG kNotRecurring = -1;

// A failed conversion leaves the date as it was.
void ReadTaskDate(IPOutlookApp* app, DATE date, DateRec& out) {
    SYSTEMTIME time{};
    if (PoomDateIsNone(date)) date = POOM_NO_DATE;
    if (app && SUCCEEDED(app->VariantTimeToSystemTime(date, &time))) out = DateRec(time);
}

// This gives 1 or 0 as a LONG. Having no pattern, or failing to read one, counts as 0.
LONG IsRecurringTask(ITask* item) {
    PoomPtr<IRecurrencePattern> pattern;
    LONG type = kNotRecurring;
    if (FAILED(item->GetRecurrencePattern(pattern.Out())) || !pattern) return 0;
    if (FAILED(pattern->get_RecurrenceType(&type))) return 0;
    return type != kNotRecurring ? 1 : 0;
}

void ApplyCustomIcon(TskRecord& task) {
    // The record's icon changes only when the custom icon index has an entry for this OID.
    // Otherwise the icon already set (-1 on a fresh record) stays.
    const LONG icon = IdIndexGet(task.oid, g_CustomIconIndex);
    if (icon != kNoId) task.icon = icon;
}

}  // namespace

// A field whose getter result is checked keeps its earlier value when that getter fails. On a
// fresh record that value is the current time for the dates. Importance and sensitivity are
// clamped whether or not their getters succeed.
void ReadTskPOOM(IPOutlookApp* app, ITask* item, TskRecord& task) {
    if (!item) return;
    item->get_Oid(&task.oid);
    BSTR text = nullptr;
    if (SUCCEEDED(item->get_Subject(&text))) {
        WCHAR letter = 0;
        // The letter/number prefix is parsed off the subject and stored apart from it. The letter
        // passes through a WCHAR because prefixLetter is a LONG.
        ParseLetterNumberPrefix(task.subject, TakeBstr(text), letter, task.prefixNumber);
        task.prefixLetter = letter;
    }
    DATE date = 0;
    if (SUCCEEDED(item->get_DueDate(&date))) {
        // The due date is converted only when one is set. Otherwise task.due keeps its earlier
        // value and hasDue is 0.
        task.hasDue = PoomDateIsNone(date) ? 0 : 1;
        if (task.hasDue != 0) ReadTaskDate(app, date, task.due);
    }
    if (SUCCEEDED(item->get_StartDate(&date))) ReadTaskDate(app, date, task.start);
    if (SUCCEEDED(item->get_DateCompleted(&date))) ReadTaskDate(app, date, task.completed);
    item->get_Importance(&task.importance);
    task.importance = ImportanceInRange(task.importance);
    item->get_Sensitivity(&task.sensitivity);
    task.sensitivity = SensitivityInRange(task.sensitivity);
    VARIANT_BOOL flag = VARIANT_FALSE;
    if (SUCCEEDED(item->get_ReminderSet(&flag))) task.reminderSet = flag != 0 ? 1 : 0;
    flag = VARIANT_FALSE;
    if (SUCCEEDED(item->get_Complete(&flag))) task.complete = flag != 0 ? 1 : 0;
    text = nullptr;
    if (SUCCEEDED(item->get_Body(&text))) {
        // Only whether the body is empty matters here; the text itself is not kept. Since the
        // answer is now known, nothing is left pending for TskHasNotes.
        task.hasNotes = TakeBstr(text).empty() ? 0 : 1;
        task.notesPending = 0;
    }
    text = nullptr;
    // The pieces are appended to task.categories without clearing it first.
    if (SUCCEEDED(item->get_Categories(&text))) SplitCommaList(task, TakeBstr(text));
    ApplyCustomIcon(task);
    task.recurring = IsRecurringTask(item);
}

// The passed copy is const and never updated. Only a listed record with the same OID stores the
// answer. Later calls on that record, or on copies made after it, then skip reading the store.
bool TskHasNotes(const TskRecord& task) {
    if (task.notesPending == 0) return task.hasNotes != 0;
    // The list's record keeps the answer, for this copy or the next paint.
    const LONG slot = IdIndexGet(task.oid, g_TskIdIndex);
    // The slot is used only when it is inside the list and holds the same OID. A stale index entry
    // therefore never writes into another task's record.
    TskRecord* listed =
        slot >= 0 && slot < g_TskList.Size() && g_TskList[slot].oid == task.oid ? &g_TskList[slot] : nullptr;
    if (listed && listed->notesPending == 0) return listed->hasNotes != 0;
    std::u16string notes;
    GetTskTextProp(task.oid, notes);
    const LONG has = notes.empty() ? 0 : 1;
    if (listed) {
        listed->hasNotes = has;
        listed->notesPending = 0;
    }
    return has != 0;
}

// The record is left as passed when POOM gives no item.
void FetchTskByOid(LONG oid, TskRecord& task) {
    IPOutlookApp* app = GetPoomApp();
    PoomPtr<ITask> item = GetPoomItem<ITask>(app, oid, IID_ITask);
    if (item) ReadTskPOOM(app, item.Get(), task);
}

void LoadTskList(LONG reset) {
    // Before OS major version 5, or when the loadPoom setting is 1, tasks are read only through
    // POOM. Otherwise the volume read is tried first.
    if (GetOsMajorVersion() < kOsMajor5 || g_Settings.loadPoom == 1) {
        LoadTskPOOM();
        return;
    }
    LoadTskDb(reset);
}

void LoadTskDb(LONG reset) {
    // ReadTskDbDirect takes the category list and the task associations, so a reset reloads those
    // before the read.
    if (reset != 0) {
        LoadCategories();
        ReloadCategoryAssoc();
    }
    g_TskList.RemoveAll();
    g_TskIdIndex.RemoveAll();
    const int read = ReadTskDbDirect(g_PimVol, g_TskList, g_CatList, g_CatAssocLists.tasks, g_Settings.taskSort,
                                     g_Settings.taskSort2, g_Settings.taskSort3, g_Settings.taskSortAsc1 != 0,
                                     g_Settings.taskSortAsc2 != 0, g_Settings.taskSortAsc3 != 0);
    // A result of 0 hands the load to POOM, which clears the list again and rebuilds it.
    if (read == 0) {
        LoadTskPOOM();
        return;
    }
    // The volume knows nothing of the program's own icons; POOM-read tasks take them, so these do too.
    for (TskRecord& task : g_TskList) ApplyCustomIcon(task);
    // No sort happens here, because the sort keys were passed to the volume read. The index is
    // built once the list is final.
    RebuildIdSlotMap(g_TskIdIndex, g_TskList);
    g_LoadState.tasksLoaded = 1;
}

void LoadTskPOOM() {
    g_TskList.RemoveAll();
    g_TskIdIndex.RemoveAll();
    PoomPtr<IFolder> folder;
    PoomPtr<IPOutlookItemCollection> items;
    int count = 0;
    IPOutlookApp* app = GetPoomApp();
    // If any step of this chain fails, the list stays empty. tasksLoaded is still set afterwards.
    if (app && SUCCEEDED(app->GetDefaultFolder(olFolderTasks, folder.Out())) && folder &&
        SUCCEEDED(folder->get_Items(items.Out())) && items && SUCCEEDED(items->get_Count(&count))) {
        // The clock is read once for the fresh records' dates, not once a task.
        const TskRecord fresh;
        // POOM collection indexes start at 1, so i runs from 1 to count inclusive.
        for (int i = 1; i <= count; ++i) {
            PoomPtr<IDispatch> element;
            // On a failed fetch the remaining items are skipped, and the list keeps the tasks read
            // so far.
            if (FAILED(items->Item(i, element.Out())) || !element) break;
            PoomPtr<ITask> item = QueryPoom<ITask>(element.Get(), IID_ITask);
            TskRecord task = fresh;
            LONG oid = kNoId;
            // If the element is not an ITask, or its OID cannot be read, the copy of the fresh
            // record is appended unchanged.
            if (item && SUCCEEDED(item->get_Oid(&oid))) ReadTskPOOM(app, item.Get(), task);
            g_TskList.Append(std::move(task));
        }
        // One stable sort gives the order of inserting each task after its equals, without the
        // quadratic inserts; the OID index is built once.
        StableSortTsks(g_TskList, g_Settings.taskSort, g_Settings.taskSort2, g_Settings.taskSort3,
                       g_Settings.taskSortAsc1 != 0, g_Settings.taskSortAsc2 != 0, g_Settings.taskSortAsc3 != 0);
        // The sort moves records, so the OID index is built only after it.
        RebuildIdSlotMap(g_TskIdIndex, g_TskList);
    }
    g_LoadState.tasksLoaded = 1;
}

// The scan starts at the first appointment on the selected day and stops at the first one that
// starts after that day. Only the first record with the current item's OID is changed. It takes
// whatever the icon index returns, which may be kNoId.
void SyncApptCustomIcon() {
    ApptArray* appts = g_ApptCache.curAppts;
    if (!appts) return;
    DateRec day(g_SelectedDate.wYear, g_SelectedDate.wMonth, g_SelectedDate.wDay);
    SetDateOnlyTime(day);
    const LONG oid = g_CurItem.oid;
    for (int i = FindFirstOnDate(appts, day); i < appts->Size(); ++i) {
        ApptRecord& appt = (*appts)[i];
        if (ApptStartsAfterDay(appt, day.wYear, day.wMonth, day.wDay)) return;
        if (appt.oid != oid) continue;
        appt.icon = IdIndexGet(oid, g_CustomIconIndex);
        return;
    }
}

void SetSizeRecords104(ApptArray& records, int size, int growStep) { records.SetSize(size, growStep); }

// With words present, FormatMessageW reads each insert from the DWORD_PTR array. With null words
// the inserts are ignored and stay in the text as written. On failure the text becomes empty.
bool FormatMessageTextArgs(std::u16string& text, const WCHAR* format, DWORD_PTR* words) {
    WCHAR* buffer = nullptr;
    const DWORD flags = FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER |
                        (words ? FORMAT_MESSAGE_ARGUMENT_ARRAY : FORMAT_MESSAGE_IGNORE_INSERTS);
    const DWORD length = FormatMessageW(flags, format, 0, 0, reinterpret_cast<LPWSTR>(&buffer), 0,
                                        reinterpret_cast<va_list*>(words));
    text.assign(buffer ? buffer : u"");
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text, so it is released with
    // LocalFree.
    if (buffer) LocalFree(buffer);
    return length != 0 && buffer != nullptr;
}

void RemoveItemFromIndexes(LONG oid) {
    if (oid == kNoId) return;
    const LONG slot = IdIndexGet(oid, g_TskIdIndex);
    if (slot < 0) return;
    g_TskList.RemoveAt(slot);
    g_TskIdIndex.RemoveAt(IdIndexFind(oid, g_TskIdIndex));
    IdIndexCloseGap(slot, g_TskIdIndex);
}

// This is for lists changed other than through RemoveItemFromIndexes, where every slot may have
// moved.
void RebuildIdSlotMap() { RebuildIdSlotMap(g_TskIdIndex, g_TskList); }
