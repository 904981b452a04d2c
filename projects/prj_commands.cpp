// The commands of the Projects view: making projects, adding new and existing items, file and web
// links, viewing, removing and deleting items, links and projects, converting between projects and
// categories, and completing a task. Each reads the selected node afresh and ends with the focus
// back on the view.
#include "projects/prj_commands.h"

#include <string>
#include <vector>

#include "core/ansi_text.h"
#include "core/app_settings.h"
#include "core/cat_record.h"
#include "core/cur_item.h"
#include "core/frame_state.h"
#include "core/month_cache.h"
#include "core/poom_session.h"
#include "core/res_string.h"
#include "core/show_message.h"
#include "core/text_util.h"
#include "core/tsk_loading.h"
#include "lists/task_view.h"
#include "platform/files.h"
#include "platform/poom.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/user.h"
#include "projects/choose_item.h"
#include "projects/prj_items.h"
#include "projects/prj_membership.h"
#include "projects/prj_tree.h"
#include "projects/prj_tree_build.h"
#include "projects/prj_tree_edit.h"
#include "projects/prj_view.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/file_picker.h"
#include "ui/frame_calls.h"
#include "ui/pick_result.h"
#include "ui/text_prompt.h"
#include "ui/view_calls.h"

namespace {

constexpr std::u16string_view kUrlPrefix = u"iexplore ";
constexpr const WCHAR* kHyperlinkPreset = u"http://";
constexpr const WCHAR* kBadPrjNameText = u"Project names cannot contain '>', ',' or '^'.";
// A project name with these would read back as other levels or other entries.
constexpr std::u16string_view kPrjNameForbidden = u">,^";
constexpr const WCHAR* kPrjTaskNotSavedText = u"The task could not be saved, so it was left as it was.";
constexpr const WCHAR* kPrjItemNotRemovedText = u"The item could not be saved, so it was left in the project.";
constexpr const WCHAR* kPrjNotConvertedText = u"The item could not be saved, so the project was left as it was.";
constexpr const WCHAR* kPrjItemsNotPutInText = u"An item could not be saved, so it was not put into the project.";

std::u16string Text(HTREEITEM node) { return GetTreeNodeText(g_PrjTree.wnd, node); }

void DeleteNode(HTREEITEM node) { SendMessageW(g_PrjTree.wnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(node)); }

int Ask(UINT id, std::u16string_view nodeText) {
    const std::u16string format = LoadResString(id);
    const std::u16string text = platform::FormatW(format.c_str(), std::u16string(nodeText).c_str());
    return MessageBoxW(g_Frame.mainWnd, text.c_str(), u"", MB_YESNO | MB_ICONQUESTION);
}

void Tell(UINT id) {
    MessageBoxW(g_Frame.mainWnd, LoadResString(id).c_str(), u"", MB_OK | MB_ICONEXCLAMATION);
}

bool IsItemNode(HTREEITEM node) { return IsTaskNode(node) || IsCtsNode(node) || IsApptNode(node); }
bool IsLinkNode(HTREEITEM node) { return IsFileLinkNode(node) || IsWebLinkNode(node); }

LONG NodeOid(HTREEITEM node) { return static_cast<LONG>(GetTreeItemParam(node)); }

bool ItemExists(LONG oid) {
    PoomPtr<IDispatch> item;
    IPOutlookApp2* app = GetPoomApp();
    return app && SUCCEEDED(app->GetItemFromOid(oid, item.Out())) && item;
}

bool AnyItemNode(LONG oid, HTREEITEM skip) {
    return FindItemNodeElsewhere(oid, g_PrjTree.projectsRoot, skip) ||
           (g_PrjTree.outlookRoot && FindItemNodeElsewhere(oid, g_PrjTree.outlookRoot, skip));
}

// Runs the change over every appointment of the store, not only those of the months the tree shows
// (the list of all appointments is read for it), then reads what the calendar and the tree show
// again, so that they show what the store now holds. False when a change was not saved.
template <class Change>
bool ForEachStoredAppt(Change change) {
    ApptArray* const shownAppts = g_ApptCache.curAppts;
    SpanArray* const shownSpans = g_ApptCache.curSpans;
    const bool hadAll = !g_AllApptsArray.IsEmpty();
    LoadAllApptsPOOM();
    bool saved = true;
    for (const ApptRecord& appt : ApptArray(g_AllApptsArray)) saved = change(appt) && saved;
    if (hadAll) LoadAllApptsPOOM();
    else g_AllApptsArray.RemoveAll();
    g_ApptCache.curAppts = shownAppts;
    g_ApptCache.curSpans = shownSpans;
    ReloadCachedMonths();
    return saved;
}

bool SameName(const std::u16string& a, const std::u16string& b) { return platform::CompareNoCase(a, b) == 0; }

// One of the categories puts the item into the folder of the path or a folder below it.
bool InPrjFolder(const StrArray& categories, const PrjPath& folder) {
    for (const std::u16string& category : categories) {
        PrjPath path;
        LONG isWeb = 0;
        if (!ParsePrjCat(category, path.project, path.sub, path.subSub, isWeb, PrjParseMode::kCategory)) continue;
        if (SameName(path.project, folder.project) && (folder.sub.empty() || SameName(path.sub, folder.sub)) &&
            (folder.subSub.empty() || SameName(path.subSub, folder.subSub)))
            return true;
    }
    return false;
}

// The appointments of the folder that the tree does not show (months it has not loaded) leave the
// project with the rest of its items, or go into the parent path with them.
bool TakeStoredApptsOutOf(const PrjPath& folder) {
    return ForEachStoredAppt([&](const ApptRecord& appt) {
        return !InPrjFolder(appt.categories, folder) || RemoveCatFromAppt(appt.oid, folder.project);
    });
}

bool MoveStoredApptsTo(const PrjPath& folder, const PrjPath& parent) {
    return ForEachStoredAppt([&](const ApptRecord& appt) {
        return !InPrjFolder(appt.categories, folder) ||
               SetApptPrjCat(appt.oid, parent, false).change != PrjCatChange::kNotSaved;
    });
}

// A task or contact of the store.
struct StoredItem {
    int kind;
    LONG oid;
};

template <class Item>
bool ReadStoredItem(IDispatch* element, REFIID iid, LONG& oid, StrArray& categories) {
    const PoomPtr<Item> item = QueryPoom<Item>(element, iid);
    BSTR text = nullptr;
    if (!item || FAILED(item->get_Oid(&oid)) || FAILED(item->get_Categories(&text))) return false;
    ForEachCommaPiece(TakeBstr(text), [&](const std::u16string& name) { categories.Append(name); });
    return true;
}

// The tasks and contacts the store holds in the folder or below it that the tree never showed
// there: another program may have put them there since the tree was filled. An item the folder
// still shows is one whose save failed as the tree's items were taken out: it stays. Read whole
// before any is changed, as a save may move an item in its folder's list.
std::vector<StoredItem> StoredTsksAndCtsIn(const PrjPath& folder) {
    std::vector<StoredItem> found;
    IPOutlookApp2* const app = GetPoomApp();
    if (!app) return found;
    const HTREEITEM shown = FindPrjNodeByPath(folder);
    for (const int kind : {kItemTask, kItemContact}) {
        PoomPtr<IFolder> store;
        PoomPtr<IPOutlookItemCollection> items;
        int count = 0;
        if (FAILED(app->GetDefaultFolder(kind == kItemTask ? olFolderTasks : olFolderContacts, store.Out())) || !store ||
            FAILED(store->get_Items(items.Out())) || !items || FAILED(items->get_Count(&count)))
            continue;
        for (int i = 1; i <= count; ++i) {
            PoomPtr<IDispatch> element;
            if (FAILED(items->Item(i, element.Out())) || !element) break;
            LONG oid = kNoId;
            StrArray categories;
            const bool read = kind == kItemTask ? ReadStoredItem<ITask>(element.Get(), IID_ITask, oid, categories)
                                                : ReadStoredItem<IContact>(element.Get(), IID_IContact, oid, categories);
            if (read && InPrjFolder(categories, folder) && !(shown && FindItemNodeElsewhere(oid, shown, nullptr)))
                found.push_back({kind, oid});
        }
    }
    return found;
}

// The tasks and contacts of the folder that the tree did not hold leave the project as the others
// did, or go into the parent path; false when a save failed.
bool TakeStoredTsksAndCtsOutOf(const PrjPath& folder) {
    bool saved = true;
    for (const StoredItem& item : StoredTsksAndCtsIn(folder)) {
        if (RemoveItemFromPrj(item.kind, item.oid, folder.project)) PutBackUnderOutlook(item.oid, item.kind, nullptr);
        else saved = false;
    }
    return saved;
}

bool MoveStoredTsksAndCtsTo(const PrjPath& folder, const PrjPath& parent) {
    bool saved = true;
    for (const StoredItem& item : StoredTsksAndCtsIn(folder))
        saved = SetPrjCatOfKind(item.kind, item.oid, parent, false, PrjCatNote::kNone).change != PrjCatChange::kNotSaved &&
                saved;
    return saved;
}

// Every item of the store in the folder, the tree's and the others, leaves the project or moves up.
bool TakeStoredItemsOutOf(const PrjPath& folder) {
    const bool tasksAndContacts = TakeStoredTsksAndCtsOutOf(folder);
    return TakeStoredApptsOutOf(folder) && tasksAndContacts;
}

bool MoveStoredItemsTo(const PrjPath& folder, const PrjPath& parent) {
    const bool tasksAndContacts = MoveStoredTsksAndCtsTo(folder, parent);
    return MoveStoredApptsTo(folder, parent) && tasksAndContacts;
}

std::u16string LinkFileOf(HTREEITEM node) {
    const PrjPath path = GetPrjNodePath(node);
    return BuildPrjLinkName(Text(node), path.project, path.sub, path.subSub, IsWebLinkNode(node));
}

namespace {

// Characters a file name cannot hold, and the link file name's own marks.
constexpr std::u16string_view kTitleUnsafe = u"\\/:*?\"<>|^,#";

// The title as a file name can carry it: unsafe characters become '_', and trailing dots and
// blanks, which file systems drop, go.
std::u16string CleanLinkTitle(std::u16string_view title) {
    std::u16string clean(title);
    for (char16_t& c : clean)
        if (c < u' ' || kTitleUnsafe.find(c) != std::u16string_view::npos) c = u'_';
    while (!clean.empty() && (clean.back() == u'.' || clean.back() == u' ')) clean.pop_back();
    return clean.empty() ? std::u16string(u"_") : clean;
}

}  // namespace

std::u16string LinkTitle(std::u16string_view target, bool isWeb) {
    if (isWeb) {
        const std::size_t slash = target.rfind(u'/');
        return CleanLinkTitle(slash == std::u16string_view::npos ? target : target.substr(slash + 1));
    }
    std::u16string_view name = target;
    const std::size_t backslash = name.rfind(u'\\');
    if (backslash != std::u16string_view::npos) name = name.substr(backslash + 1);
    const std::size_t dot = name.rfind(u'.');
    if (dot != std::u16string_view::npos) name = name.substr(0, dot);
    return CleanLinkTitle(name);
}

bool ValidPrjName(std::u16string_view name) {
    return name.find_first_of(kPrjNameForbidden) == std::u16string_view::npos;
}

}  // namespace

void TellItemLeftInPrj() { ShowMessage(g_Frame.mainWnd, kPrjItemNotRemovedText, MB_OK | MB_ICONEXCLAMATION); }

void PutBackUnderOutlook(LONG oid, int kind, HTREEITEM skip) {
    if (AnyItemNode(oid, skip) || g_PrjOptions.poomBelow || !g_PrjOptions.outFolder) return;
    switch (kind) {
    case kItemTask:
        if (const TskRecord* task = FindTskRecord(oid))
            AddOutlookItemNode(GetTskGroupNode(), TskNodeLabel(*task), oid, TskNodeImage(*task), JoinCommaList(*task),
                               GroupPlace::kSorted);
        break;
    case kItemContact: AddPrjCtsNode(oid); break;
    case kItemAppt: AddPrjApptNode(oid); break;
    }
}

void NewPrjCmd() {
    g_PromptText.clear();
    // A name a project cannot have is refused with the prompt still open and the typed text in it.
    const auto allowed = [](HWND owner, const std::u16string& text) {
        if (text.empty() || ValidPrjName(text)) return true;
        MessageBoxW(owner, kBadPrjNameText, u"", MB_OK | MB_ICONEXCLAMATION);
        return false;
    };
    if (PromptTextById(g_Frame.mainWnd, IDS_PRJ_NEW_PROJECT, IDS_PRJ_ENTER_NAME, allowed) != kPromptAccepted ||
        g_PromptText.empty())
        return FocusCurrentView();
    const std::u16string name = g_PromptText;
    const HTREEITEM selected = GetSelectedPrjNode();
    PrjPath path;
    int image = g_PrjTree.imageBase;
    if (selected && selected == g_PrjTree.projectsRoot) {
        path = PrjPath{name, {}, {}};
        image += kPrjImgTopPrj;
    } else if (IsTopPrjNode(selected) && IsFolderNode(selected)) {
        path = PrjPath{Text(selected), name, {}};
        image += kPrjImgSubPrj;
    } else if (IsSubPrjNode(selected)) {
        path = PrjPath{Text(TreeParent(selected)), Text(selected), name};
        image += kPrjImgSubSubPrj;
    } else {
        return FocusCurrentView();  // three levels at most
    }
    if (!FindPrjNodeByPath(path)) {
        InsertFolderNodeSorted(selected, name, image, kPrjFolderData);
        ExpandPrjNodeByPath(path);
    }
    FocusCurrentView();
}

void PrjAddCmd() {
    const HTREEITEM selected = GetSelectedPrjNode();
    if (selected && selected == g_PrjTree.projectsRoot) return NewPrjCmd();
    if (IsTskGroupNode(selected)) {
        NewItemInPrj = 1;
        views::NewTskFormDlg(0);
    } else if (IsApptGroupNode(selected) || IsMonthNode(selected)) {
        NewItemInPrj = 1;
        views::NewApptDlg();
    } else if (IsCtsGroupNode(selected)) {
        NewItemInPrj = 1;
        views::NewContactCmd();
    } else {
        ShowAddMenu();
    }
    FocusCurrentView();
}

void NewNoteInPrj() {
    NewItemInPrj = 1;
    // A project's note goes to the notes folder itself, not to whichever folder the notes view was left in.
    g_Settings.curNoteDir = g_Settings.noteDir;
    views::NewNoteFile(1, 0);  // a text note, no template choice
    FocusCurrentView();
}

namespace {

void AddExistingToPrj(int kind) {
    const LONG oid = ChooseItemDlg(g_Frame.mainWnd, kind);
    const PrjPath path = GetPrjNodePath(GetSelectedPrjNode());
    if (!IsNoOid(oid) && !path.project.empty()) SetPrjCatOfKind(kind, oid, path, true);
    if (kind == kItemTask) UpdatePrjProgress(g_PrjTree.projectsRoot, true);
    FocusCurrentView();
}

}  // namespace

void AddExistingTskToPrj() { AddExistingToPrj(kItemTask); }
void AddExistingCtsToPrj() { AddExistingToPrj(kItemContact); }
void AddExistingApptToPrj() { AddExistingToPrj(kItemAppt); }

void WriteLinkFile(std::u16string_view target, const PrjPath& path, bool isWeb, LinkNodeInsert insert) {
    // A second link of the same title gets its own file: appended to the first, it was lost to
    // every reader but ours.
    const std::u16string base = LinkTitle(target, isWeb);
    std::u16string title = base;
    std::u16string file = BuildPrjLinkName(title, path.project, path.sub, path.subSub, isWeb);
    for (int n = 2; GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES; ++n) {
        title = base + u" (" + platform::FromUtf8(std::to_string(n)) + u")";
        file = BuildPrjLinkName(title, path.project, path.sub, path.subSub, isWeb);
    }
    if (FILE* stream = _wfopen(file.c_str(), u"w")) {
        const std::string text = isWeb ? MakeUrlShortcut(target) : MakeFileShortcut(target);
        std::fwrite(text.data(), 1, text.size(), stream);
        std::fclose(stream);
    }
    if (insert == LinkNodeInsert::kYes) InsertLinkNode(title, file, path, isWeb);
}

std::u16string ReadLinkTarget(std::u16string_view linkFile, bool isWeb) {
    std::string bytes;
    if (FILE* stream = _wfopen(std::u16string(linkFile).c_str(), u"rb")) {
        char buffer[512];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof(buffer), stream)) > 0) bytes.append(buffer, got);
        std::fclose(stream);
    }
    const std::u16string text = FromAnsi(bytes);
    const std::size_t mark = text.find(u'#');
    if (mark == std::u16string::npos) return std::u16string();
    // The count bounds the first text: a second link of the same title follows without a line end.
    // A count longer than any file is as good as none: stop before it could overflow.
    constexpr long kCountCap = 1L << 30;
    long count = 0;
    for (std::size_t i = 0; i < mark && text[i] >= u'0' && text[i] <= u'9' && count < kCountCap; ++i)
        count = count * 10 + (text[i] - u'0');
    std::u16string body = text.substr(mark + 1);
    if (isWeb) {
        if (count > 2 && static_cast<std::size_t>(count - 2) < body.size()) body.resize(static_cast<std::size_t>(count - 2));
        if (body.compare(0, kUrlPrefix.size(), kUrlPrefix) != 0) return std::u16string();
        return body.substr(kUrlPrefix.size());
    }
    if (count > 0 && static_cast<std::size_t>(count) < body.size()) body.resize(static_cast<std::size_t>(count));
    if (body.size() < 2 || body.front() != u'"') return std::u16string();
    const std::size_t close = body.find(u'"', 1);
    return body.substr(1, close == std::u16string::npos ? std::u16string::npos : close - 1);
}

void AddFileLinkToPrj(const std::u16string& path) {
    const HTREEITEM selected = GetSelectedPrjNode();
    if (!IsPrjFolderNode(selected)) return;
    const PrjPath prjPath = GetPrjNodePath(selected);
    WriteLinkFile(path, prjPath, false, LinkNodeInsert::kYes);
    ExpandPrjNodeByPath(prjPath);
}

void AddLinkCmd() {
    if (ShowFilePickerDlg(g_Frame.mainWnd, kPickAnyFile) && !g_FilePicker.chosenPath.empty())
        AddFileLinkToPrj(g_FilePicker.chosenPath);
    FocusCurrentView();
}

void AddHyperlinkCmd() {
    g_PromptText = kHyperlinkPreset;
    const bool accepted = PromptTextById(g_Frame.mainWnd, IDS_WEBSITE, IDS_ENTER_HYPERLINK) == kPromptAccepted;
    const HTREEITEM selected = GetSelectedPrjNode();
    if (accepted && !g_PromptText.empty() && IsPrjFolderNode(selected)) {
        const PrjPath path = GetPrjNodePath(selected);
        WriteLinkFile(g_PromptText, path, true, LinkNodeInsert::kYes);
        ExpandPrjNodeByPath(path);
    }
    FocusCurrentView();
}

void ViewPrjItem() {
    const HTREEITEM selected = GetSelectedPrjNode();
    const LONG oid = NodeOid(selected);
    const auto select = [oid](LONG kind) {
        g_CurItem.oid = oid;
        g_CurItem.kind = kind;
        g_CurItem.listIndex = -1;
    };
    if (IsTaskNode(selected)) {
        select(kItemTask);
        views::ShowTskPreview();
    } else if (IsApptNode(selected)) {
        select(kItemAppt);
        PrjAppt appt;
        if (ReadPrjAppt(oid, appt)) views::SelectDate(appt.start);
        views::ShowApptPreview();
    } else if (IsCtsNode(selected)) {
        select(kItemContact);
        views::ShowCtsPreview(1);
    } else if (IsLinkNode(selected) && IsPrjFolderNode(TreeParent(selected))) {
        const std::u16string file = LinkFileOf(selected);
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof(info);
        info.hwnd = g_Frame.mainWnd;
        info.lpFile = file.c_str();
        info.nShow = SW_SHOWNORMAL;
        ShellExecuteExW(&info);
    }
}

void RefreshPrjTskNode() {
    const HTREEITEM selected = GetSelectedPrjNode();
    const LONG oid = NodeOid(selected);
    if (!IsTaskNode(selected)) return FocusCurrentView();
    PoomPtr<ITask> task = GetPoomItem<ITask>(GetPoomApp(), oid, IID_ITask);
    if (!task) return FocusCurrentView();
    VARIANT_BOOL complete = VARIANT_FALSE;
    task->get_Complete(&complete);
    const bool nowComplete = complete == VARIANT_FALSE;
    // The tree shows what the store holds: a save that failed changes nothing on screen.
    if (FAILED(task->put_Complete(nowComplete ? VARIANT_TRUE : VARIANT_FALSE)) || FAILED(task->Save())) {
        ShowMessage(g_Frame.mainWnd, kPrjTaskNotSavedText, MB_OK | MB_ICONEXCLAMATION);
        return FocusCurrentView();
    }
    task.Reset();
    std::u16string label = Text(selected);
    if (TskRecord* record = FindTskRecord(oid)) {
        record->complete = nowComplete ? 1 : 0;
        label = TskNodeLabel(*record);
    }
    UpdateTaskNodes(oid, label, nowComplete, g_PrjTree.projectsRoot, true);
    if (g_PrjTree.outlookRoot) UpdateTaskNodes(oid, label, nowComplete, g_PrjTree.outlookRoot, true);
    FocusCurrentView();
}

void DeletePrjItemCmd() {
    const HTREEITEM selected = GetSelectedPrjNode();
    if (IsLinkNode(selected)) {
        if (Ask(IDS_PRJ_REMOVE_ITEM, Text(selected)) == IDYES) DeletePrjLinkNode(selected);
        return FocusCurrentView();
    }
    const int kind = PrjNodeItemKind(selected);
    if (kind == kItemNone) return FocusCurrentView();
    const LONG oid = NodeOid(selected);
    g_CurItem.oid = oid;
    g_CurItem.kind = kind;
    switch (kind) {
    case kItemTask: views::DeleteTskCmd(); break;
    case kItemAppt: views::DeleteCurrentAppt(); break;
    case kItemContact: views::DeleteCtsCmd(); break;
    }
    // The editors' delete commands ask their own question; the store tells whether it went.
    if (!ItemExists(oid)) {
        RemoveItemNodes(oid, g_PrjTree.projectsRoot, false, true);
        if (g_PrjTree.outlookRoot) RemoveItemNodes(oid, g_PrjTree.outlookRoot, false, true);
    }
    FocusCurrentView();
}

void RemoveFromPrjCmd() {
    const HTREEITEM selected = GetSelectedPrjNode();
    const int kind = PrjNodeItemKind(selected);
    const HTREEITEM parent = TreeParent(selected);
    if (kind == kItemNone || !IsPrjFolderNode(parent)) return FocusCurrentView();
    const PrjPath path = GetPrjNodePath(parent);
    const LONG oid = NodeOid(selected);
    if (!RemoveItemFromPrj(kind, oid, path.project)) {
        TellItemLeftInPrj();
        return FocusCurrentView();
    }
    if (kind == kItemTask) UpdatePrjProgress(g_PrjTree.projectsRoot, true);
    RemoveItemNodes(oid, FindPrjNode(path.project), false, true);
    PutBackUnderOutlook(oid, kind, nullptr);
    ExpandPrjNodeByPath(path);
    FocusCurrentView();
}

bool RemovePrjFromItems(HTREEITEM folder) {
    bool emptied = true;
    HTREEITEM child = TreeFirstChild(folder);
    while (child) {
        const HTREEITEM next = TreeNextSibling(child);
        if (IsSubPrjNode(child) || IsSubSubPrjNode(child)) {
            emptied = RemovePrjFromItems(child) && emptied;
        } else if (IsItemNode(child)) {
            const LONG oid = NodeOid(child);
            const int kind = PrjNodeItemKind(child);
            if (RemoveNodeItemFromPrj(child, NodeFate::kDelete) == NodeRemoval::kNotSaved) emptied = false;
            else PutBackUnderOutlook(oid, kind, nullptr);
        } else if (IsLinkNode(child)) {
            RemoveNodeItemFromPrj(child, NodeFate::kDelete);
        }
        child = next;
    }
    if (emptied) DeleteNode(folder);
    return emptied;
}

bool MovePrjItemsToParent(HTREEITEM folder) {
    PrjPath parentPath;
    if (IsSubPrjNode(folder)) {
        parentPath.project = Text(TreeParent(folder));
    } else if (IsSubSubPrjNode(folder)) {
        parentPath.project = Text(TreeParent(TreeParent(folder)));
        parentPath.sub = Text(TreeParent(folder));
    } else {
        return true;
    }
    bool emptied = true;
    HTREEITEM child = TreeFirstChild(folder);
    while (child) {
        const HTREEITEM next = TreeNextSibling(child);
        if (IsLinkNode(child)) {
            const bool isWeb = IsWebLinkNode(child);
            const std::u16string target = ReadLinkTarget(LinkFileOf(child), isWeb);
            if (!target.empty()) WriteLinkFile(target, parentPath, isWeb, LinkNodeInsert::kYes);
            RemoveNodeItemFromPrj(child, NodeFate::kDelete);
        } else if (IsItemNode(child)) {
            // One save puts it in the parent in place of this folder; its node goes once that went
            // through, and stays where the store keeps the item when it did not.
            const PrjCatChange change =
                SetPrjCatOfKind(PrjNodeItemKind(child), NodeOid(child), parentPath, true, PrjCatNote::kNone).change;
            if (change == PrjCatChange::kNotSaved) emptied = false;
            else DeleteNode(child);
        } else if (IsFolderNode(child)) {
            // Its items keep their categories: a rebuild shows the folder again under its old path.
            DeleteNode(child);
        }
        child = next;
    }
    return emptied;
}

void RemovePrjCmd() {
    const HTREEITEM selected = GetSelectedPrjNode();
    if (!selected) return FocusCurrentView();
    if (IsItemNode(selected)) {
        if (IsPrjFolderNode(TreeParent(selected))) ShowItemRemoveMenu();
        else DeletePrjItemCmd();
        return FocusCurrentView();
    }
    if (IsLinkNode(selected)) return DeletePrjItemCmd();
    const bool top = IsTopPrjNode(selected) && IsFolderNode(selected);
    const bool sub = IsSubPrjNode(selected);
    const bool subSub = IsSubSubPrjNode(selected);
    if (!top && !sub && !subSub) return FocusCurrentView();
    if (!TreeFirstChild(selected)) {
        DeleteNode(selected);
        return FocusCurrentView();
    }
    // The tree holds the appointments of the months it loaded; the others of the folder are taken
    // out (or moved) in the store after the tree's, which walks its own nodes.
    const PrjPath path = GetPrjNodePath(selected);
    if (top) {
        if (Ask(IDS_PRJ_REMOVE_PROJECT, Text(selected)) != IDYES) return FocusCurrentView();
        const bool emptied = RemovePrjFromItems(selected);
        if (!TakeStoredItemsOutOf(path) || !emptied) TellItemLeftInPrj();
        return FocusCurrentView();
    }
    if (Ask(IDS_PRJ_REMOVE_SUB, Text(selected)) != IDYES) return FocusCurrentView();
    bool emptied = true;
    if (Ask(sub ? IDS_PRJ_MOVE_TO_PROJECT : IDS_PRJ_MOVE_TO_PARENT, Text(selected)) == IDYES) {
        const PrjPath parent{path.project, subSub ? path.sub : std::u16string(), {}};
        emptied = MovePrjItemsToParent(selected);
        if (emptied) DeleteNode(selected);
        emptied = MoveStoredItemsTo(path, parent) && emptied;
    } else {
        emptied = RemovePrjFromItems(selected);
        emptied = TakeStoredItemsOutOf(path) && emptied;
    }
    if (!emptied) TellItemLeftInPrj();
    FocusCurrentView();
}

namespace {

// Every item below the folder gets the category; false at the first whose save failed.
bool AddCatToPrjItems(HTREEITEM folder, const std::u16string& category) {
    for (HTREEITEM child = TreeFirstChild(folder); child; child = TreeNextSibling(child)) {
        if (IsSubPrjNode(child) || IsSubSubPrjNode(child)) {
            if (!AddCatToPrjItems(child, category)) return false;
        } else if (IsItemNode(child) && !AddCatToItem(PrjNodeItemKind(child), NodeOid(child), category)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ConvertPrjFolder(HTREEITEM folder, const std::u16string& category, bool remove) {
    // Nothing leaves the project before every item has the category: an item whose save failed
    // would otherwise be in neither.
    if (!AddCatToPrjItems(folder, category)) {
        ShowMessage(g_Frame.mainWnd, kPrjNotConvertedText, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (remove && !RemovePrjFromItems(folder)) {
        TellItemLeftInPrj();
        return false;
    }
    return true;
}

void ConvertPrjCmd() {
    const HTREEITEM selected = GetSelectedPrjNode();
    if (!IsPrjFolderNode(selected) || !IsFolderNode(selected)) {
        Tell(IDS_PRJ_SELECT_FOLDER);
        return FocusCurrentView();
    }
    g_PromptText.clear();
    if (PromptTextById(g_Frame.mainWnd, IDS_SORT_CATEGORY, IDS_ENTER_CATEGORY_NAME) != kPromptAccepted ||
        g_PromptText.empty())
        return FocusCurrentView();
    const std::u16string category = g_PromptText;
    const bool remove = MessageBoxW(g_Frame.mainWnd, LoadResString(IDS_PRJ_CONVERT_REMOVE).c_str(), u"",
                                    MB_YESNO | MB_ICONQUESTION) == IDYES;
    ConvertPrjFolder(selected, category, remove);
    FocusCurrentView();
}

namespace {

RecordArray<std::u16string> CollectNonPrjCats() {
    RecordArray<std::u16string> names;
    for (const CatRecord& cat : g_CatList)
        if (!IsPrjCat(cat.name)) names.Append(cat.name);
    return names;
}

}  // namespace

void CatToPrjCmd() {
    const RecordArray<std::u16string> names = CollectNonPrjCats();
    if (names.IsEmpty() || !views::StrListPickDlg(g_Frame.mainWnd, names, LoadResString(IDS_SORT_CATEGORY)) ||
        g_ChosenText.empty())
        return FocusCurrentView();
    const std::u16string chosen = g_ChosenText;
    const std::u16string category = u"Prj:" + chosen;
    bool allSaved = true;
    for (const CtsRecord& contact : RecordArray<CtsRecord>(g_CtsList))
        if (CatListHasName(JoinCategories(contact.categories), chosen))
            allSaved = AddCatToCts(contact.oid, category) && allSaved;
    for (const TskRecord& task : TskArray(g_TskList))
        if (CatListHasName(JoinCommaList(task), chosen)) allSaved = AddCatToTsk(task.oid, category) && allSaved;
    allSaved = ForEachStoredAppt([&](const ApptRecord& appt) {
                   return !CatListHasName(JoinApptCats(appt), chosen) || AddCatToAppt(appt.oid, category);
               }) &&
               allSaved;
    RebuildPrjTree();
    // The tree shows what the store holds; the items left out are said once.
    if (!allSaved) ShowMessage(g_Frame.mainWnd, kPrjItemsNotPutInText, MB_OK | MB_ICONEXCLAMATION);
    FocusCurrentView();
}

int PrjTreeTapHold(HWND tree, POINT point) {
    SHRGINFO info{};
    info.cbSize = sizeof(info);
    info.hwndClient = tree;
    info.ptDown = point;
    info.dwFlags = SHRG_RETURNCMD;
    if (SHRecognizeGesture(&info) != GN_CONTEXTMENU) return 0;
    ShowPrjNodeMenu(0);
    FocusCurrentView();
    return 1;
}
