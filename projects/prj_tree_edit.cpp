// Single changes of the project tree: folders and items kept in their sorted places by every
// insertion (the tree is never sorted afterwards), folders found and made by path, links and items
// taken out of their projects.
#include "projects/prj_tree_edit.h"

#include <optional>
#include <tuple>

#include "core/cur_item.h"
#include "core/date_text.h"
#include "core/frame_state.h"
#include "core/show_message.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/user.h"
#include "projects/prj_membership.h"
#include "projects/prj_tree.h"
#include "projects/prj_tree_build.h"
#include "projects/prj_items.h"

namespace {

constexpr const WCHAR* kLinksDirFailedText = u"Project Link Directory creation failed.";
constexpr const WCHAR* kTaskPrjNotSavedText = u"Error Saving Task(Prj Set)";
constexpr const WCHAR* kPrjItemNotSavedText = u"The item could not be saved, so it was not put into the project.";
constexpr const WCHAR* kPrjItemNotMovedText = u"The item could not be saved, so it was left where it was.";

// Every lookup and sorted insertion compares names through these two case-insensitive checks, so
// "alpha" and "Alpha" count as the same name.
bool TextGreater(std::u16string_view a, std::u16string_view b) { return platform::CompareNoCase(a, b) > 0; }
bool TextEquals(std::u16string_view a, std::u16string_view b) { return platform::CompareNoCase(a, b) == 0; }

// The "(month/day)" an appointment's label ends with, and the subject before it.
struct LabelDate {
    // A view into the label, so the label's storage must outlive it. It keeps any space before the
    // "(", and the subject comparison then compares that space too.
    std::u16string_view subject;
    int year = 0;  // of the tree's month of that number; 0 when the tree shows none
    int month = 0;
    int day = 0;
};

// Reads digits and at most one "/" inside the last "(...)", which must close the label. Anything
// else inside, a second "/", or a month or day out of range gives no date.
std::optional<LabelDate> SplitLabelDate(std::u16string_view label) {
    const std::size_t open = label.rfind(u'(');
    // An empty label has no "(", so rfind returns npos and back() is never reached on it.
    if (open == std::u16string_view::npos || label.back() != u')') return std::nullopt;
    LabelDate date{label.substr(0, open)};
    // Digits fill the month until the first "/", then the day. A later "/" reaches the final else
    // and rejects the label.
    int* field = &date.month;
    for (const char16_t c : label.substr(open + 1, label.size() - open - 2)) {
        // A field already at 100 or more takes no more digits. For "(1234/5)" the month builds 1,
        // 12, 123, then the 4 rejects the label, which also keeps the value from overflowing.
        if (c == u'/' && field == &date.month) field = &date.day;
        else if (c >= u'0' && c <= u'9' && *field < 100) *field = *field * 10 + (c - u'0');
        else return std::nullopt;
    }
    // This also catches "()" and "(12)": a field that got no digits stays 0 and fails the range
    // check.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return std::nullopt;
    // The year comes from the last entry of g_PrjTreeMonths with this month number. With no such
    // entry it stays 0, and labels of that month then sort by month and day alone.
    for (const PrjTreeMonth& shown : g_PrjTreeMonths)
        if (shown.month == date.month) date.year = shown.year;
    return date;
}

// Items go in label order ignoring case; two appointments of one subject go by their dates, so that
// "(12/7)" comes before "(12/28)" and December before the January after it.
bool ItemLabelGreater(std::u16string_view a, std::u16string_view b) {
    // Example: "Dentist (12/7)" and "dentist (12/28)" share the subject ignoring case, so their
    // dates decide. (y, 12, 28) is greater than (y, 12, 7), so 12/28 goes after 12/7, though text
    // alone would put "(12/2" first.
    const std::optional<LabelDate> dateA = SplitLabelDate(a);
    const std::optional<LabelDate> dateB = SplitLabelDate(b);
    // If either label has no date, or the subjects differ, the whole labels are compared as text.
    if (!dateA || !dateB || !TextEquals(dateA->subject, dateB->subject)) return TextGreater(a, b);
    // Year is compared first, so a December shown in one year sorts before a January of the next
    // even though 12 > 1.
    return std::tie(dateA->year, dateA->month, dateA->day) > std::tie(dateB->year, dateB->month, dateB->day);
}

// Reads the text from the project tree window; it is empty when the node's text cannot be read.
std::u16string NodeText(HTREEITEM node) { return GetTreeNodeText(g_PrjTree.wnd, node); }

// The one image is used for both the normal and the selected state. The param is set only on a
// node that was actually made, and a failed insert returns null.
HTREEITEM InsertAt(HTREEITEM parent, HTREEITEM after, std::u16string_view text, int image, LPARAM data) {
    const HTREEITEM node = InsertTreeNode(g_PrjTree.wnd, text, image, image, parent, after);
    if (node) SetTreeItemParam(node, data);
    return node;
}

// Image offsets are relative to the project tree's own base index in its image list.
int Img(int offset) { return g_PrjTree.imageBase + offset; }

// Searches only the direct children of parent and returns the first whose text matches ignoring
// case. A null parent finds nothing.
HTREEITEM FindChildByText(HTREEITEM parent, std::u16string_view text) {
    if (!parent) return nullptr;
    for (HTREEITEM child = TreeFirstChild(parent); child; child = TreeNextSibling(child))
        if (TextEquals(NodeText(child), text)) return child;
    return nullptr;
}

// Strips only space characters from both ends; tabs and other blanks stay.
std::u16string Trim(std::u16string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return std::u16string(text.substr(first, last - first));
}

// The entries of a comma-separated category list, trimmed; empty entries left out.
template <class Visit>
void ForEachCatEntry(std::u16string_view list, Visit visit) {
    std::size_t start = 0;
    // The loop runs while start <= size so the text after the last comma is visited too. "A, B,"
    // visits "A", "B" and an empty tail, which is skipped; an empty list visits nothing.
    while (start <= list.size()) {
        std::size_t comma = list.find(u',', start);
        if (comma == std::u16string_view::npos) comma = list.size();
        const std::u16string entry = Trim(list.substr(start, comma - start));
        // visit returns false to stop the walk early; AddPrjCatToList stops this way once it
        // reaches its project.
        if (!entry.empty() && !visit(entry)) return;
        start = comma + 1;
    }
}

// Months become one increasing number. December 2008 is 2008*12+12 = 24108 and January 2009 is
// 24109, so a later month always compares greater.
int MonthOrder(int year, int month) { return year * 12 + month; }

// The tree control deletes the node together with all its children.
void DeleteNode(HTREEITEM node) { SendMessageW(g_PrjTree.wnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(node)); }

}  // namespace

// Returns empty for a null tree or node, or when the control does not answer. The buffer is one
// element longer than the size given to the control and starts zeroed, so the text read back is
// always terminated; longer texts come back cut.
std::u16string GetTreeNodeText(HWND tree, HTREEITEM node) {
    if (!tree || !node) return std::u16string();
    WCHAR buffer[kMaxNodeText + 1] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = node;
    item.pszText = buffer;
    item.cchTextMax = kMaxNodeText;
    if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return std::u16string();
    return std::u16string(buffer);
}

// TVGN_CARET asks the control for its selected node; the result is null when nothing is selected.
HTREEITEM GetSelectedPrjNode() {
    if (!g_PrjTree.wnd) return nullptr;
    return reinterpret_cast<HTREEITEM>(SendMessageW(g_PrjTree.wnd, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

// The node is tested as a task, then an appointment, then a contact; the first kind that matches
// wins.
int PrjNodeItemKind(HTREEITEM node) {
    if (IsTaskNode(node)) return kItemTask;
    if (IsApptNode(node)) return kItemAppt;
    if (IsCtsNode(node)) return kItemContact;
    return kItemNone;
}

// Calls the membership setter of the kind; any other kind leaves result default-constructed. Only
// a kNotSaved result shows a message, and note picks which one. kNotPutIn uses an unowned box,
// with the task text for tasks and the general text otherwise. kLeftWhereItWas shows an
// exclamation box over the main frame, and kNone shows nothing.
PrjCatResult SetPrjCatOfKind(int kind, LONG oid, const PrjPath& path, bool addNode, PrjCatNote note) {
    PrjCatResult result;
    switch (kind) {
    case kItemTask: result = SetTskPrjCat(oid, path, addNode); break;
    case kItemContact: result = SetCtsPrjCat(oid, path, addNode); break;
    case kItemAppt: result = SetApptPrjCat(oid, path, addNode); break;
    }
    if (result.change != PrjCatChange::kNotSaved) return result;
    switch (note) {
    case PrjCatNote::kNotPutIn:
        ShowMessage(nullptr, kind == kItemTask ? kTaskPrjNotSavedText : kPrjItemNotSavedText, MB_OK);
        break;
    case PrjCatNote::kLeftWhereItWas:
        ShowMessage(g_Frame.mainWnd, kPrjItemNotMovedText, MB_OK | MB_ICONEXCLAMATION);
        break;
    case PrjCatNote::kNone: break;
    }
    return result;
}

// Returns the last child whose text is not greater than name, so an equal name goes after the
// existing ones. Children "Alpha" and "Gamma" with name "Beta" give Alpha. Name "Aardvark" gives
// TVI_FIRST because the first child already sorts after it. A name after every child, or an empty
// parent, gives TVI_LAST.
HTREEITEM GetSortedInsertPos(HTREEITEM parent, std::u16string_view name) {
    HTREEITEM passed = nullptr;
    for (HTREEITEM child = TreeFirstChild(parent); child; child = TreeNextSibling(child)) {
        if (TextGreater(NodeText(child), name)) return passed ? passed : TVI_FIRST;
        passed = child;
    }
    return TVI_LAST;
}

// Only the direct children of the projects root are searched, so a sub-project's name is never
// found here.
HTREEITEM FindPrjNode(std::u16string_view project) { return FindChildByText(g_PrjTree.projectsRoot, project); }

// An empty sub returns the project node itself; a missing project gives null before sub is looked
// at.
HTREEITEM FindSubPrjNode(std::u16string_view project, std::u16string_view sub) {
    const HTREEITEM top = FindPrjNode(project);
    if (!top || sub.empty()) return top;
    return FindChildByText(top, sub);
}

// Descends one level per non-empty part and stops at the first empty one. A path with an empty sub
// therefore returns the project node even when subSub is set. A named level that does not exist
// gives null.
HTREEITEM FindPrjNodeByPath(const PrjPath& path) {
    HTREEITEM node = FindPrjNode(path.project);
    if (!node || path.sub.empty()) return node;
    node = FindChildByText(node, path.sub);
    if (!node || path.subSub.empty()) return node;
    return FindChildByText(node, path.subSub);
}

// Tries the node, then its parent. A folder gives its own path, and an item directly inside a
// folder gives the folder's path. Anything else, such as a node in an item group or two levels
// below a folder, gives an all-empty path.
PrjPath GetPrjNodePath(HTREEITEM node) {
    for (int pass = 0; pass < 2 && node; ++pass, node = TreeParent(node)) {
        if (IsTopPrjNode(node)) return PrjPath{NodeText(node), {}, {}};
        if (IsSubPrjNode(node)) return PrjPath{NodeText(TreeParent(node)), NodeText(node), {}};
        if (IsSubSubPrjNode(node)) {
            const HTREEITEM parent = TreeParent(node);
            return PrjPath{NodeText(TreeParent(parent)), NodeText(parent), NodeText(node)};
        }
    }
    return PrjPath{};
}

// The node is scrolled into view before it is expanded. A path with no node in the tree does
// nothing.
void ExpandPrjNodeByPath(const PrjPath& path) {
    const HTREEITEM node = FindPrjNodeByPath(path);
    if (!node) return;
    SendMessageW(g_PrjTree.wnd, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(node));
    SendMessageW(g_PrjTree.wnd, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node));
}

// Folders are kept above their parent's items and sorted among themselves. The walk passes folders
// that do not sort after name and stops at the first that does, or at the first item. Directly
// under the projects root, non-folder children do not stop it, so only folder names decide the
// place there.
HTREEITEM InsertFolderNodeSorted(HTREEITEM parent, std::u16string_view name, int image, LPARAM data) {
    HTREEITEM passed = nullptr;
    HTREEITEM child = TreeFirstChild(parent);
    for (; child; child = TreeNextSibling(child)) {
        const bool folder = IsPrjFolderNode(child);
        if (!folder && TreeParent(child) != g_PrjTree.projectsRoot) break;  // the first item
        if (folder && TextGreater(NodeText(child), name)) break;
        passed = child;
    }
    // A walk that stopped at a child inserts after the last child passed, or first if it stopped
    // at the very first child. A walk that ran off the end appends.
    const HTREEITEM after = child ? (passed ? passed : TVI_FIRST) : TVI_LAST;
    return InsertAt(parent, after, name, image, data);
}

// Sub-project and sub-sub-project folders never stop the walk, so with folders kept first the item
// lands after them. Among items it goes before the first one whose label ItemLabelGreater puts
// after it.
HTREEITEM InsertItemNodeSorted(HTREEITEM parent, std::u16string_view label, int image, LPARAM data) {
    HTREEITEM passed = nullptr;
    HTREEITEM child = TreeFirstChild(parent);
    for (; child; child = TreeNextSibling(child)) {
        if (!IsSubPrjNode(child) && !IsSubSubPrjNode(child) && ItemLabelGreater(NodeText(child), label)) break;
        passed = child;
    }
    const HTREEITEM after = child ? (passed ? passed : TVI_FIRST) : TVI_LAST;
    return InsertAt(parent, after, label, image, data);
}

// Company and category folders come first in a group, sorted by name. The walk stops at the first
// that sorts after name or at the first other child, so a new folder never lands among the items.
HTREEITEM InsertGroupFolderSorted(HTREEITEM group, std::u16string_view name, int image, LPARAM data) {
    HTREEITEM passed = nullptr;
    HTREEITEM child = TreeFirstChild(group);
    for (; child; child = TreeNextSibling(child)) {
        if (!IsCompanyNode(child) && !IsCatNode(child)) break;
        if (TextGreater(NodeText(child), name)) break;
        passed = child;
    }
    const HTREEITEM after = child ? (passed ? passed : TVI_FIRST) : TVI_LAST;
    return InsertAt(group, after, name, image, data);
}

// Finds or makes each named level in turn, so only missing levels are created, each in its sorted
// folder place with the image of its depth. Returns the deepest named node. An empty project gives
// null, and an empty sub returns the project node even when subSub is set.
HTREEITEM CreatePrjPathNodes(const PrjPath& path) {
    if (path.project.empty()) return nullptr;
    HTREEITEM top = FindPrjNode(path.project);
    if (!top) top = InsertFolderNodeSorted(g_PrjTree.projectsRoot, path.project, Img(kPrjImgTopPrj), kPrjFolderData);
    if (path.sub.empty()) return top;
    HTREEITEM sub = FindChildByText(top, path.sub);
    if (!sub) sub = InsertFolderNodeSorted(top, path.sub, Img(kPrjImgSubPrj), kPrjFolderData);
    if (path.subSub.empty()) return sub;
    HTREEITEM subSub = FindChildByText(sub, path.subSub);
    if (!subSub) subSub = InsertFolderNodeSorted(sub, path.subSub, Img(kPrjImgSubSubPrj), kPrjFolderData);
    return subSub;
}

// If the folder already exists, the item goes in at its sorted place. Otherwise the path's deepest
// level was missing, so CreatePrjPathNodes makes it new and empty, and appending is already
// sorted.
HTREEITEM AddItemNodeToPrj(std::u16string_view label, const PrjPath& path, int image, LONG oid) {
    if (path.project.empty()) return nullptr;
    if (const HTREEITEM folder = FindPrjNodeByPath(path)) return InsertItemNodeSorted(folder, label, image, oid);
    return InsertAt(CreatePrjPathNodes(path), TVI_LAST, label, image, oid);
}

// Needs the outFolder option and a group, else null. Without category folders the item is sorted
// or appended as place says. With them, the item gets a node under each of its non-project
// categories and null is returned, since there may be several nodes. An item with none of those is
// appended to the group itself.
HTREEITEM AddOutlookItemNode(HTREEITEM group, std::u16string_view label, LONG oid, int image,
                             std::u16string_view categories, GroupPlace place) {
    if (!g_PrjOptions.outFolder || !group) return nullptr;
    if (!g_PrjOptions.showCat) {
        const HTREEITEM after = place == GroupPlace::kSorted ? GetSortedInsertPos(group, label) : TVI_LAST;
        return InsertAt(group, after, label, image, oid);
    }
    if (InsertUnderCatFolders(group, categories, label, image, oid)) return nullptr;
    return InsertAt(group, TVI_LAST, label, image, oid);
}

// Needs the outFolder option and a group. Without ctsCom this is AddOutlookItemNode with the
// contact image. With it, the contact is appended under its company's folder, found or made in the
// contacts group from GetCtsGroupNode rather than in group. A contact with no company is appended
// to group.
HTREEITEM InsertCtsNodeSorted(HTREEITEM group, std::u16string_view label, LONG oid, std::u16string_view company,
                              std::u16string_view categories, GroupPlace place) {
    if (!g_PrjOptions.outFolder || !group) return nullptr;
    const int image = Img(kPrjImgCts);
    if (!g_PrjOptions.ctsCom) return AddOutlookItemNode(group, label, oid, image, categories, place);
    const HTREEITEM parent = company.empty() ? group : GetCompanyFolderNode(company);
    return InsertAt(parent, TVI_LAST, label, image, oid);
}

// Only company folders are matched, ignoring case, so a category folder of the same name is never
// taken. A missing company folder is made in its sorted place.
HTREEITEM GetCompanyFolderNode(std::u16string_view company) {
    const HTREEITEM group = GetCtsGroupNode();
    for (HTREEITEM child = TreeFirstChild(group); child; child = TreeNextSibling(child))
        if (IsCompanyNode(child) && TextEquals(NodeText(child), company)) return child;
    return InsertGroupFolderSorted(group, company, Img(kPrjImgCompany), kPrjFolderData);
}

// Same as GetCompanyFolderNode, but for category folders within the given group.
HTREEITEM GetCatFolderNode(HTREEITEM group, std::u16string_view category) {
    for (HTREEITEM child = TreeFirstChild(group); child; child = TreeNextSibling(child))
        if (IsCatNode(child) && TextEquals(NodeText(child), category)) return child;
    return InsertGroupFolderSorted(group, category, Img(kPrjImgCategory), kPrjFolderData);
}

HTREEITEM InsertUnderCatFolder(HTREEITEM group, std::u16string_view category, std::u16string_view label, int image,
                               LONG oid) {
    // Appends the item under the category's folder, making the folder first if it is missing.
    return InsertAt(GetCatFolderNode(group, category), TVI_LAST, label, image, oid);
}

// Project categories are left out here. Returns 1 once any insert made a node, else 0. "Work,
// Home" gives two nodes and 1; a list holding only project categories gives 0.
int InsertUnderCatFolders(HTREEITEM group, std::u16string_view categories, std::u16string_view label, int image,
                          LONG oid) {
    int inserted = 0;
    ForEachCatEntry(categories, [&](const std::u16string& entry) {
        if (!IsPrjCat(entry) && InsertUnderCatFolder(group, entry, label, image, oid)) inserted = 1;
        return true;
    });
    return inserted;
}

// Looks in the appointment group chosen by the outFolder option. It matches month nodes whose text
// parses to this month and year, and never creates one.
HTREEITEM FindMonthNode(int year, int month) {
    const HTREEITEM group = GetApptGroupNode(g_PrjOptions.outFolder != 0);
    for (HTREEITEM child = TreeFirstChild(group); child; child = TreeNextSibling(child)) {
        int nodeMonth = 0;
        int nodeYear = 0;
        if (IsMonthNode(child) && ParseMonthNodeText(NodeText(child), nodeMonth, nodeYear) && nodeMonth == month &&
            nodeYear == year)
            return child;
    }
    return nullptr;
}

// Keeps month nodes in time order. The walk stops at the first month node later than the new month
// by MonthOrder, and other children are passed. The label is the month name, a comma and the year,
// and the node carries kPrjApptGroupData rather than an item id.
HTREEITEM InsertMonthNode(int year, int month) {
    const HTREEITEM group = GetApptGroupNode(true);
    if (!group) return nullptr;
    HTREEITEM passed = nullptr;
    HTREEITEM child = TreeFirstChild(group);
    for (; child; child = TreeNextSibling(child)) {
        int nodeMonth = 0;
        int nodeYear = 0;
        if (IsMonthNode(child) && ParseMonthNodeText(NodeText(child), nodeMonth, nodeYear) &&
            MonthOrder(nodeYear, nodeMonth) > MonthOrder(year, month))
            break;
        passed = child;
    }
    const HTREEITEM after = child ? (passed ? passed : TVI_FIRST) : TVI_LAST;
    const std::u16string label = platform::FormatW(u"%s, %d", GetMonthName(month).c_str(), year);
    return InsertAt(group, after, label, Img(kPrjImgMonth), kPrjApptGroupData);
}

// Returns the existing month node if there is one, else a new one at its place.
HTREEITEM GetApptMonthNode(int year, int month) {
    if (const HTREEITEM node = FindMonthNode(year, month)) return node;
    return InsertMonthNode(year, month);
}

// Web links all share one image. A file link takes the system's small icon index for its file and
// gets no node without one. The node's data marks the link kind rather than holding an item id.
// Missing folders are made as in AddItemNodeToPrj.
HTREEITEM InsertLinkNode(std::u16string_view title, std::u16string_view linkFile, const PrjPath& path, bool isWeb) {
    int image = Img(kPrjImgWebLink);
    const LPARAM data = isWeb ? kPrjWebLinkData : kPrjFileLinkData;
    if (!isWeb) {
        SHFILEINFOW info{};
        const std::u16string file(linkFile);
        if (!SHGetFileInfoW(file.c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
            return nullptr;
        image = info.iIcon;
    }
    if (const HTREEITEM folder = FindPrjNodeByPath(path)) return InsertItemNodeSorted(folder, title, image, data);
    if (path.project.empty()) return nullptr;
    return InsertAt(CreatePrjPathNodes(path), TVI_LAST, title, image, data);
}

// The path, title and web flag all come from parsing the link file's name; a name that does not
// parse adds nothing.
HTREEITEM AddLinkNodeFromFile(std::u16string_view linkFile) {
    PrjPath path;
    std::u16string title;
    LONG isWeb = 0;
    if (!ParsePrjLinkName(linkFile, path.project, path.sub, path.subSub, title, isWeb)) return nullptr;
    return InsertLinkNode(title, linkFile, path, isWeb != 0);
}

// When the parent is a top project folder, its text is the project. Nodes directly under a month,
// company or item group belong to no project and are always kept, even with kDelete. Any other
// parent is climbed at most two levels to a top project folder. When no project is found, nothing
// changes in the store and only fate applies.
NodeRemoval RemoveNodeItemFromPrj(HTREEITEM node, NodeFate fate) {
    if (!node) return NodeRemoval::kKept;
    const LONG oid = static_cast<LONG>(GetTreeItemParam(node));
    const HTREEITEM parent = TreeParent(node);
    std::u16string project;
    if (TreeParent(parent) == g_PrjTree.projectsRoot) {
        project = NodeText(parent);
    } else {
        if (IsMonthNode(parent) || IsCompanyNode(parent) || IsTskGroupNode(parent) || IsCtsGroupNode(parent) ||
            IsApptGroupNode(parent))
            return NodeRemoval::kKept;
        HTREEITEM top = parent;
        // From a sub folder, one step reaches the project; from a sub-sub folder, it takes two.
        for (int step = 0; step < 2 && top && TreeParent(top) != g_PrjTree.projectsRoot; ++step)
            top = TreeParent(top);
        if (top && TreeParent(top) == g_PrjTree.projectsRoot) project = NodeText(top);
    }
    if (!project.empty()) {
        if (IsFileLinkNode(node) || IsWebLinkNode(node)) {
            // The link's node goes with its file: deleting it a second time below would touch a
            // node that no longer exists.
            DeletePrjLinkNode(node);
            return NodeRemoval::kDeleted;
        }
        // The tree follows the store: a failed save leaves the item in the project there too.
        if (!RemoveItemFromPrj(PrjNodeItemKind(node), oid, project)) return NodeRemoval::kNotSaved;
    }
    // With kKeep the node stays in the tree even after its item has left the project.
    if (fate != NodeFate::kDelete) return NodeRemoval::kKept;
    DeleteNode(node);
    return NodeRemoval::kDeleted;
}

// The link file's name is rebuilt from the node's text, its folder path and its kind. The node is
// removed whether or not the file deletion succeeds.
void DeletePrjLinkNode(HTREEITEM node) {
    const PrjPath path = GetPrjNodePath(node);
    const std::u16string file =
        BuildPrjLinkName(NodeText(node), path.project, path.sub, path.subSub, IsWebLinkNode(node));
    DeleteFileW(file.c_str());
    DeleteNode(node);
}

// Checks and creates the path given by GetPrjLinksDir minus its last character. Anything already
// at that path counts as present. Only that one directory is created, and a failure is shown in a
// message box.
void EnsurePrjLinksDir() {
    std::u16string dir = GetPrjLinksDir();
    if (!dir.empty()) dir.pop_back();
    if (GetFileAttributesW(dir.c_str()) != INVALID_FILE_ATTRIBUTES) return;
    if (!CreateDirectoryW(dir.c_str(), nullptr)) MessageBoxW(nullptr, kLinksDirFailedText, u"", MB_OK);
}

// Keeps every entry that is not a parsable project category of this project, compared ignoring
// case. Entries come back trimmed and joined by bare commas with no trailing one, and empty
// entries are dropped. For example, "Work , , Home" gives "Work,Home" when neither belongs to the
// project.
std::u16string RemovePrjCatFromList(std::u16string_view list, std::u16string_view project) {
    std::u16string kept;
    ForEachCatEntry(list, [&](const std::u16string& entry) {
        PrjPath path;
        LONG isWeb = 0;
        const bool ofProject = IsPrjCat(entry) &&
                               ParsePrjCat(entry, path.project, path.sub, path.subSub, isWeb, PrjParseMode::kCategory) &&
                               TextEquals(path.project, project);
        if (!ofProject) {
            if (!kept.empty()) kept += u',';
            kept += entry;
        }
        return true;
    });
    return kept;
}

// Returns 0 when the list's first category of this project already names this exact path.
// Otherwise it puts the path's category in and returns 1. An empty list becomes just the category.
// Otherwise every category of the project is removed and the new one appended with a comma after
// it, so "Work" becomes "Work," plus the category plus a final comma.
int AddPrjCatToList(std::u16string& list, const PrjPath& path) {
    const std::u16string category = BuildPrjCat(path.project, path.sub, path.subSub);
    if (list.empty()) {
        list = category;
        return 1;
    }
    // Only the first entry of the same project is compared, because the walk stops there.
    bool same = false;
    bool found = false;
    ForEachCatEntry(list, [&](const std::u16string& entry) {
        PrjPath held;
        LONG isWeb = 0;
        if (!ParsePrjCat(entry, held.project, held.sub, held.subSub, isWeb, PrjParseMode::kCategory) ||
            !TextEquals(held.project, path.project))
            return true;
        found = true;
        same = TextEquals(held.sub, path.sub) && TextEquals(held.subSub, path.subSub);
        return false;
    });
    if (same) return 0;
    if (found) list = RemovePrjCatFromList(list, path.project);
    if (!list.empty() && list.back() != u',') list += u',';
    list += category;
    list += u',';
    return 1;
}

// The selected node decides the project. If it is the task group's own node or lies outside any
// project, the task goes sorted into the task group, which is then shown. Otherwise the task joins
// the selected project through the membership call, also appears in the task group when poomBelow
// is set, and its project folder is opened.
void PrjTreeTskSaved(LONG oid) {
    const TskRecord* task = FindTskRecord(oid);
    if (!task) return;
    const std::u16string label = TskNodeLabel(*task);
    const int image = TskNodeImage(*task);
    const std::u16string categories = JoinCommaList(*task);
    const HTREEITEM selected = GetSelectedPrjNode();
    const PrjPath path = IsTskGroupNode(selected) ? PrjPath{} : GetPrjNodePath(selected);
    if (path.project.empty()) {
        AddOutlookItemNode(GetTskGroupNode(), label, oid, image, categories, GroupPlace::kSorted);
        ShowTskGroup();
        return;
    }
    // A failed save shows the not-put-in message, which is the default note.
    SetPrjCatOfKind(kItemTask, oid, path, true);
    if (g_PrjOptions.poomBelow)
        AddOutlookItemNode(GetTskGroupNode(), label, oid, image, categories, GroupPlace::kSorted);
    ExpandPrjNodeByPath(path);
}

void PrjTreeCtsSaved(LONG oid) {
    const CtsRecord* contact = FindCtsRecord(oid);
    if (!contact) return;
    const HTREEITEM selected = GetSelectedPrjNode();
    const PrjPath path = IsCtsGroupNode(selected) ? PrjPath{} : GetPrjNodePath(selected);
    // Fields read after the membership call come from this copy rather than through the record
    // pointer.
    const CtsRecord copy = *contact;
    if (path.project.empty()) {
        // Contacts are appended, not sorted, in the contacts group.
        InsertCtsNodeSorted(GetCtsGroupNode(), copy.fileAs, oid, copy.company, JoinCategories(copy.categories),
                            GroupPlace::kAppend);
        ShowCtsGroup();
        return;
    }
    SetPrjCatOfKind(kItemContact, oid, path, true);
    if (g_PrjOptions.poomBelow)
        InsertCtsNodeSorted(GetCtsGroupNode(), copy.fileAs, oid, copy.company, JoinCategories(copy.categories),
                            GroupPlace::kAppend);
    ExpandPrjNodeByPath(path);
}

// The appointment goes to the top of its month's node only when that month is already in the tree;
// no month node is made here.
void PrjTreeApptSaved(LONG oid) {
    PrjAppt appt;
    if (!ReadPrjAppt(oid, appt)) return;
    const HTREEITEM selected = GetSelectedPrjNode();
    const PrjPath path = IsApptGroupNode(selected) ? PrjPath{} : GetPrjNodePath(selected);
    const auto insertUnderMonth = [&] {
        if (const HTREEITEM month = FindMonthNode(appt.start.wYear, appt.start.wMonth))
            InsertAt(month, TVI_FIRST, appt.subject, Img(kPrjImgAppt), oid);
    };
    if (path.project.empty()) {
        insertUnderMonth();
        ShowApptGroup();
        return;
    }
    SetPrjCatOfKind(kItemAppt, oid, path, true);
    if (g_PrjOptions.poomBelow) insertUnderMonth();
    ExpandPrjNodeByPath(path);
}
