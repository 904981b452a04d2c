// Project membership in PIM items: each change fetches the item by OID, edits its comma-separated
// category text, writes it back and saves, then brings the loaded record and the tree along. The
// store's notification of the save is the program's own, so the own-change mark absorbs it.
#include "projects/prj_membership.h"

#include "core/cts_loading.h"
#include "core/cur_item.h"
#include "core/cts_record.h"
#include "core/pim_state.h"
#include "core/poom_session.h"
#include "core/tsk_loading.h"
#include "lists/cts_match.h"
#include "lists/task_view.h"
#include "platform/text.h"
#include "platform/user.h"
#include "projects/prj_items.h"
#include "projects/prj_tree.h"
#include "projects/prj_tree_edit.h"
#include "ui/frame_calls.h"
#include "ui/view_calls.h"

// Starts at 0; StartNewInPrj raises it to 1 just before an editor opens, so the flag is already up
// when that editor saves its new item.
LONG NewItemInPrj = 0;

namespace {

template <class Item>
std::u16string ReadCategories(Item& item) {
    // A failed read yields an empty string, so an unreadable item looks like one with no
    // categories at all.
    BSTR text = nullptr;
    return SUCCEEDED(item->get_Categories(&text)) ? TakeBstr(text) : std::u16string();
}

template <class Item>
bool WriteCategories(Item& item, const std::u16string& text) {
    // The mark goes up before the put and the save, so the notification this save triggers is
    // taken as the program's own; a failed put short-circuits and Save is never called.
    g_ChangeMarks.ownChange = 1;
    if (SUCCEEDED(item->put_Categories(text.c_str())) && SUCCEEDED(item->Save())) return true;
    // Nothing was saved, so no notification comes to absorb.
    g_ChangeMarks.ownChange = 0;
    return false;
}

template <class Item>
PoomPtr<Item> FetchItem(LONG oid, REFIID iid) {
    return GetPoomItem<Item>(GetPoomApp(), oid, iid);
}

TskRecord* LoadedTask(LONG oid) {
    // The index may give a negative slot or one past the list; both give null, so callers skip a
    // task that is not loaded.
    const LONG slot = IdIndexGet(oid, g_TskIdIndex);
    return slot >= 0 && slot < g_TskList.Size() ? &g_TskList[slot] : nullptr;
}

CtsRecord* LoadedContact(LONG oid) {
    const LONG slot = IdIndexGet(oid, g_CtsIdIndex);
    return slot >= 0 && slot < g_CtsList.Size() ? &g_CtsList[slot] : nullptr;
}

void RefreshTaskCats(LONG oid, const std::u16string& text) {
    if (TskRecord* task = LoadedTask(oid)) {
        // The list is cleared and rebuilt from the whole saved text, so the record mirrors the
        // store instead of gaining entries on each change.
        task->categories.RemoveAll();
        SplitCommaList(*task, text);
    }
}

void RefreshContactCats(LONG oid, const std::u16string& text) {
    if (CtsRecord* contact = LoadedContact(oid)) {
        contact->categories.RemoveAll();
        SetCtsCatsFromText(*contact, text);
    }
}

// The item's text with the path put in place of its earlier category of that project; false when
// nothing changes.
template <class Item>
bool ApplyPrjPath(Item& item, const PrjPath& path, std::u16string& text) {
    text = ReadCategories(item);
    // AddPrjCatToList edits the text in place; a zero result means the item already sits at that
    // path, and the caller then saves nothing.
    return AddPrjCatToList(text, path) != 0;
}

// Memory follows the store only after the save went through; a gone item has nothing to save.
template <class Item>
bool AddPlainCat(LONG oid, REFIID iid, const std::u16string& category, void (*refresh)(LONG, const std::u16string&)) {
    std::u16string text;
    {
        const PoomPtr<Item> item = FetchItem<Item>(oid, iid);
        // A gone item counts as success: there is nothing to save and nothing to tell.
        if (!item) return true;
        text = ReadCategories(item);
        // A category already in the list is not added twice, and no save happens.
        if (CatListHasName(text, category)) return true;
        // The comma keeps entries apart: "Work" plus "Home" gives "Work,Home", "Work," gives the
        // same, and an empty list gives just "Home".
        if (!text.empty() && text.back() != u',') text += u',';
        text += category;
        if (!WriteCategories(item, text)) return false;
    }
    // Appointments pass no refresh, since their records live in the month cache.
    if (refresh) refresh(oid, text);
    return true;
}

template <class Item>
bool RemovePrj(LONG oid, REFIID iid, const std::u16string& project) {
    const PoomPtr<Item> item = FetchItem<Item>(oid, iid);
    if (!item) return true;
    const std::u16string before = ReadCategories(item);
    const std::u16string after = RemovePrjCatFromList(before, project);
    // An unchanged text means the item was not in that project; it is not saved, and the call
    // returns true.
    return after == before || WriteCategories(item, after);
}

void StartNewInPrj(void (*openEditor)()) {
    // The flag is raised before the editor opens so the editor's save finds it; focus then returns
    // to the current view.
    NewItemInPrj = 1;
    openEditor();
    FocusCurrentView();
}

}  // namespace

PrjCatResult SetTskPrjCat(LONG oid, const PrjPath& path, bool addNode) {
    std::u16string text;
    {
        const PoomPtr<ITask> item = FetchItem<ITask>(oid, IID_ITask);
        // An empty result is kUnchanged: the item is gone, or it already has this path, and no
        // save or node follows.
        if (!item || !ApplyPrjPath(item, path, text)) return {};
        // A save that failed leaves memory and the tree as the store is: the task is not in the project.
        if (!WriteCategories(item, text)) return {PrjCatChange::kNotSaved};
    }
    // Memory is refreshed from the text just saved, not read back from the store.
    RefreshTaskCats(oid, text);
    if (!addNode) return {PrjCatChange::kSet};
    const TskRecord* task = LoadedTask(oid);
    // A task that is not loaded still gets a node, with an empty label and the open-task image.
    const std::u16string label = task ? task->subject : std::u16string();
    // For example, a loaded completed task gets imageBase + kPrjImgTskDone; any other task gets
    // imageBase + kPrjImgTskOpen.
    const int image = g_PrjTree.imageBase + (task && task->complete ? kPrjImgTskDone : kPrjImgTskOpen);
    return {PrjCatChange::kSet, AddItemNodeToPrj(label, path, image, oid)};
}

PrjCatResult SetCtsPrjCat(LONG oid, const PrjPath& path, bool addNode) {
    std::u16string text;
    std::u16string label;
    {
        const PoomPtr<IContact> item = FetchItem<IContact>(oid, IID_IContact);
        if (!item || !ApplyPrjPath(item, path, text)) return {};
        if (!WriteCategories(item, text)) return {PrjCatChange::kNotSaved};
        BSTR fileAs = nullptr;
        // The label is read only after the save went through; a failed read leaves the node's
        // label empty.
        if (SUCCEEDED(item->get_FileAs(&fileAs))) label = TakeBstr(fileAs);
    }
    RefreshContactCats(oid, text);
    if (!addNode) return {PrjCatChange::kSet};
    return {PrjCatChange::kSet, AddItemNodeToPrj(label, path, g_PrjTree.imageBase + kPrjImgCts, oid)};
}

PrjCatResult SetApptPrjCat(LONG oid, const PrjPath& path, bool addNode) {
    std::u16string text;
    std::u16string label;
    {
        const PoomPtr<IAppointment> item = FetchItem<IAppointment>(oid, IID_IAppointment);
        if (!item || !ApplyPrjPath(item, path, text)) return {};
        if (!WriteCategories(item, text)) return {PrjCatChange::kNotSaved};
        BSTR subject = nullptr;
        if (SUCCEEDED(item->get_Subject(&subject))) label = TakeBstr(subject);
    }
    // Appointments live in the month cache, which the store's notification refreshes.
    if (!addNode) return {PrjCatChange::kSet};
    return {PrjCatChange::kSet, AddItemNodeToPrj(label, path, g_PrjTree.imageBase + kPrjImgAppt, oid)};
}

bool AddCatToTsk(LONG oid, const std::u16string& category) {
    return AddPlainCat<ITask>(oid, IID_ITask, category, RefreshTaskCats);
}
bool AddCatToCts(LONG oid, const std::u16string& category) {
    return AddPlainCat<IContact>(oid, IID_IContact, category, RefreshContactCats);
}
bool AddCatToAppt(LONG oid, const std::u16string& category) {
    return AddPlainCat<IAppointment>(oid, IID_IAppointment, category, nullptr);
}

// Unknown kinds do nothing and report success, so callers that loop over items do not stop on
// them.
bool AddCatToItem(int kind, LONG oid, const std::u16string& category) {
    switch (kind) {
    case kItemTask: return AddCatToTsk(oid, category);
    case kItemContact: return AddCatToCts(oid, category);
    case kItemAppt: return AddCatToAppt(oid, category);
    default: return true;
    }
}

bool RemoveCatFromTsk(LONG oid, const std::u16string& project) { return RemovePrj<ITask>(oid, IID_ITask, project); }
bool RemoveCatFromCts(LONG oid, const std::u16string& project) {
    return RemovePrj<IContact>(oid, IID_IContact, project);
}
bool RemoveCatFromAppt(LONG oid, const std::u16string& project) {
    return RemovePrj<IAppointment>(oid, IID_IAppointment, project);
}

bool RemoveItemFromPrj(int kind, LONG oid, const std::u16string& project) {
    switch (kind) {
    case kItemTask:
        // The in-memory record forgets the project only after the store's save succeeded, so
        // memory never runs ahead of the store.
        if (!RemoveCatFromTsk(oid, project)) return false;
        ForgetTskPrjInMemory(oid, project);
        return true;
    case kItemContact:
        if (!RemoveCatFromCts(oid, project)) return false;
        ForgetCtsPrjInMemory(oid, project);
        return true;
    // Appointments have no in-memory step here; the month cache follows the store's notification.
    case kItemAppt: return RemoveCatFromAppt(oid, project);
    default: return true;
    }
}

void AddPrjCtsNode(LONG oid) {
    const PoomPtr<IContact> item = FetchItem<IContact>(oid, IID_IContact);
    if (!item) return;
    BSTR text = nullptr;
    std::u16string fileAs, company;
    if (SUCCEEDED(item->get_FileAs(&text))) fileAs = TakeBstr(text);
    text = nullptr;
    if (SUCCEEDED(item->get_CompanyName(&text))) company = TakeBstr(text);
    const std::u16string categories = ReadCategories(item);
    // The contact goes into the contact group at its sorted place, with its company and categories
    // passed along.
    InsertCtsNodeSorted(GetCtsGroupNode(), fileAs, oid, company, categories, GroupPlace::kSorted);
}

void AddPrjApptNode(LONG oid) {
    const PoomPtr<IAppointment> item = FetchItem<IAppointment>(oid, IID_IAppointment);
    if (!item) return;
    BSTR text = nullptr;
    std::u16string subject;
    if (SUCCEEDED(item->get_Subject(&text))) subject = TakeBstr(text);
    DATE start = 0;
    DateRec date{};
    // The start date decides the month node; if that date cannot be read or converted, no node is
    // added.
    if (FAILED(item->get_Start(&start)) || !PoomDateToDateRec(GetPoomApp(), start, date)) return;
    const HTREEITEM month = GetApptMonthNode(date.wYear, date.wMonth);
    // Without a node for that month the appointment gets no node.
    if (!month) return;
    // With the date option on, the label carries month and day, for example "Review(3/14)".
    const std::u16string label = g_PrjOptions.date != 0 ? platform::FormatW(u"%s(%d/%d)", subject.c_str(), date.wMonth, date.wDay)
                                                        : subject;
    const int image = g_PrjTree.imageBase + kPrjImgAppt;
    // TVI_FIRST puts the node at the top of its month, and the OID is stored as the node's
    // parameter so later commands can fetch the item.
    const HTREEITEM node = InsertTreeNode(g_PrjTree.wnd, label, image, image, month, TVI_FIRST);
    SetTreeItemParam(node, oid);
}

void NewCtsInPrj() { StartNewInPrj(views::NewContactCmd); }
// The captureless lambda turns the form call with argument 0 into the plain function pointer that
// StartNewInPrj takes.
void NewTskInPrj() { StartNewInPrj([] { views::NewTskFormDlg(0); }); }
void NewApptInPrj() { StartNewInPrj(views::NewApptDlg); }
