// The project tree's shared rules on a real tree control: node kinds by image, the project folder
// levels, progress images by the share of completed direct task children, the walks that remove or
// update one item's nodes, the Outlook groups, month labels and the "PRJ_" options.
#include "projects/prj_tree.h"

#include "core/reg_key.h"
#include "frame/settings_store.h"
#include "projects/prj_options.h"
#include "projects/prj_tree_util.h"
#include "tests/projects/prj_dialog_fixture.h"

// Named: the other tree tests share a fixture of the same name.
namespace prj_tree {
namespace {

// Uses a real tree control under the owner window with a projects root inserted by hand, so each
// test builds exactly the nodes it checks.
class PrjTreeTest : public prjtest::PrjDialogTest {
protected:
    void SetUp() override {
        PrjDialogTest::SetUp();
        // Options are reset before the tree is created, so it starts from the default settings.
        g_PrjOptions = PrjOptions{};
        CreatePrjTree(owner_);
        ASSERT_NE(g_PrjTree.wnd, nullptr);
        ASSERT_NE(g_PrjTree.images, nullptr);
        g_PrjTree.projectsRoot = Node(u"Projects", kPrjImgProjectsRoot, TVI_ROOT, 0);
    }
    void TearDown() override {
        // The window and the image list are destroyed and the global state is reset, so the next
        // test's CreatePrjTree starts fresh.
        DestroyWindow(g_PrjTree.wnd);
        if (g_PrjTree.images) ImageList_Destroy(g_PrjTree.images);
        g_PrjTree = PrjTreeState{};
        g_PrjOptions = PrjOptions{};
        PrjDialogTest::TearDown();
    }
    // Gives the node imageBase plus kind as both its normal and its selected image, then sets its
    // item data.
    static HTREEITEM Node(std::u16string_view text, int kind, HTREEITEM parent, LPARAM data) {
        const int image = g_PrjTree.imageBase + kind;
        const HTREEITEM node = InsertTreeNode(g_PrjTree.wnd, text, image, image, parent, TVI_LAST);
        SetTreeItemParam(node, data);
        return node;
    }
    static HTREEITEM Folder(std::u16string_view text, int kind, HTREEITEM parent) {
        return Node(text, kind, parent, kPrjFolderData);
    }
    // Done tasks come first, then open ones; item data runs up from 1001 within one call, so a
    // second call repeats those values.
    static void Tasks(HTREEITEM folder, int done, int open) {
        LONG oid = 1000;
        for (int i = 0; i < done; ++i) Node(u"done", kPrjImgTskDone, folder, ++oid);
        for (int i = 0; i < open; ++i) Node(u"open", kPrjImgTskOpen, folder, ++oid);
    }
    static int Count(HTREEITEM parent) {
        int n = 0;
        for (HTREEITEM c = TreeFirstChild(parent); c; c = TreeNextSibling(c)) ++n;
        return n;
    }
};

TEST_F(PrjTreeTest, FolderLevelsAndKindsAreToldByImageAndData) {
    const HTREEITEM top = Folder(u"Garden", kPrjImgTopPrj, g_PrjTree.projectsRoot);
    const HTREEITEM sub = Folder(u"Pond", kPrjImgSubPrj, top);
    const HTREEITEM subSub = Folder(u"Fish", kPrjImgSubSubPrj, sub);
    const HTREEITEM task = Node(u"Dig", kPrjImgTskOpen, subSub, 5);
    // A file link keeps its file's own icon; its item data alone tells it.
    const HTREEITEM file = Node(u"plan", -g_PrjTree.imageBase, top, kPrjFileLinkData);

    EXPECT_TRUE(IsTopPrjNode(top));
    EXPECT_TRUE(IsSubPrjNode(sub));
    EXPECT_TRUE(IsSubSubPrjNode(subSub));
    EXPECT_FALSE(IsSubPrjNode(task));
    EXPECT_TRUE(IsPrjFolderNode(subSub));
    EXPECT_FALSE(IsPrjFolderNode(task));
    EXPECT_TRUE(IsFolderNode(g_PrjTree.projectsRoot));
    EXPECT_FALSE(IsFolderNode(task));
    EXPECT_TRUE(IsTaskNode(task));
    EXPECT_TRUE(IsFileLinkNode(file));
    EXPECT_FALSE(IsFolderNode(nullptr));
    // The check holds for a descendant at any depth, not just a direct child, but not the other
    // way round.
    EXPECT_TRUE(IsNodeInPrj(task, top));
    EXPECT_TRUE(IsNodeInPrj(sub, top));
    EXPECT_FALSE(IsNodeInPrj(top, sub));
}

TEST_F(PrjTreeTest, ProgressBucketsCountOnlyDirectTaskChildren) {
    const struct {
        int done, open, kind;
    } cases[] = {
        {0, 0, kPrjImgTopPrj},  // no task: the plain image
        {1, 2, 14},             // 33.3 percent: bucket 2
        {1, 19, 14},            // exactly 5 percent: bucket 2
        {0, 1, 13},             // 0 percent: bucket 1
        {49, 1, 17},            // 98 percent: bucket 5
        {2, 1, 16},             // 66.7 percent: bucket 4
    };
    for (const auto& c : cases) {
        // Each case adds a fresh top-level project; for that level, bucket n shows kind 12 + n, so
        // 1 done of 3 gives bucket 2 and kind 14.
        const HTREEITEM top = Folder(u"P", kPrjImgTopPrj, g_PrjTree.projectsRoot);
        Tasks(top, c.done, c.open);
        SetPrjProgressImage(top);
        EXPECT_EQ(GetPrjNodeKind(top), c.kind) << c.done << "/" << c.open;
    }
    // Tasks only in a sub-project leave the parent plain; the sub-project gets its own level's image.
    const HTREEITEM top = Folder(u"Q", kPrjImgTopPrj, g_PrjTree.projectsRoot);
    const HTREEITEM sub = Folder(u"R", kPrjImgSubPrj, top);
    Tasks(sub, 1, 0);
    // The walk starts at the root; Q has no task child of its own, so it keeps the plain image.
    UpdatePrjProgress(TVI_ROOT, true);
    EXPECT_EQ(GetPrjNodeKind(top), kPrjImgTopPrj);
    EXPECT_EQ(GetPrjNodeKind(sub), 12);

    g_PrjOptions.progress = 0;
    UpdatePrjProgress(TVI_ROOT, true);
    EXPECT_EQ(GetPrjNodeKind(sub), 12);  // nothing changes until folders are set again
    // Setting the folder's image directly, with progress off, gives back the plain sub-project
    // image.
    SetPrjProgressImage(sub);
    EXPECT_EQ(GetPrjNodeKind(sub), kPrjImgSubPrj);
}

TEST_F(PrjTreeTest, RemovingAnItemTakesAllItsNodesAndEmptiedFoldersWhenAsked) {
    const HTREEITEM a = Folder(u"A", kPrjImgTopPrj, g_PrjTree.projectsRoot);
    const HTREEITEM b = Folder(u"B", kPrjImgTopPrj, g_PrjTree.projectsRoot);
    const HTREEITEM bSub = Folder(u"B1", kPrjImgSubPrj, b);
    const HTREEITEM keep = Node(u"Other", kPrjImgCts, a, 8);
    const HTREEITEM inA = Node(u"Call", kPrjImgTskOpen, a, 7);
    Node(u"Call", kPrjImgTskOpen, bSub, 7);

    // True because the B1 node with data 7 is found while inA itself is skipped.
    EXPECT_TRUE(FindItemNodeElsewhere(7, TVI_ROOT, inA));
    // Marks every node of task 7 as done and refreshes progress, so A, whose one task child is now
    // done, gets kind 17.
    UpdateTaskNodes(7, u"Call back", true, TVI_ROOT, true);
    EXPECT_EQ(GetPrjNodeKind(inA), kPrjImgTskDone);
    EXPECT_EQ(GetPrjNodeKind(a), 17);  // its one task child is done: the last bucket
    // Every node with data 7 goes, while "Other", with data 8, stays.
    RemoveItemNodes(7, TVI_ROOT, true, true);
    EXPECT_FALSE(FindItemNodeElsewhere(7, TVI_ROOT, nullptr));
    EXPECT_EQ(TreeFirstChild(a), keep);
    // B lost its only sub-project, which had lost its only node.
    EXPECT_EQ(Count(g_PrjTree.projectsRoot), 1);
}

TEST_F(PrjTreeTest, OutlookGroupsAreFoundOrMadeAndContactsUnderCategoriesGoTogether) {
    // The task and appointment lookups give null without a group; the Contacts group is made on
    // demand and found again on the second call.
    EXPECT_EQ(GetTskGroupNode(), nullptr);  // no Outlook root
    g_PrjTree.outlookRoot = Node(u"Outlook", kPrjImgOutlookRoot, TVI_ROOT, 0);
    EXPECT_EQ(GetApptGroupNode(false), nullptr);
    const HTREEITEM contacts = GetCtsGroupNode();
    ASSERT_NE(contacts, nullptr);
    EXPECT_EQ(GetCtsGroupNode(), contacts);
    EXPECT_TRUE(IsCtsGroupNode(contacts));

    g_PrjOptions.showCat = 1;
    const HTREEITEM work = Node(u"Work", kPrjImgCategory, contacts, kPrjFolderData);
    const HTREEITEM home = Node(u"Home", kPrjImgCategory, contacts, kPrjFolderData);
    const HTREEITEM first = Node(u"Anna", kPrjImgCts, work, 9);
    Node(u"Anna", kPrjImgCts, home, 9);
    Node(u"Bob", kPrjImgCts, home, 10);
    // Removing one of Anna's nodes takes every node with data 9 under Contacts, and any category
    // folder it leaves empty.
    RemoveOutlookItemNode(first);
    EXPECT_FALSE(FindItemNodeElsewhere(9, contacts, nullptr));
    EXPECT_EQ(Count(contacts), 1);  // Work emptied and went; Home keeps Bob

    RemoveOutlookRoot();
    EXPECT_EQ(g_PrjTree.outlookRoot, nullptr);
}

TEST_F(PrjTreeTest, MonthLabelsParseByEnglishNameIgnoringCase) {
    int month = -1, year = -1;
    // The month name matches ignoring case and extra spaces after the comma are allowed; without
    // the comma, parsing fails and both outputs stay untouched.
    EXPECT_TRUE(ParseMonthNodeText(u"march,  2026", month, year));
    EXPECT_EQ(month, 3);
    EXPECT_EQ(year, 2026);
    month = year = -1;
    EXPECT_FALSE(ParseMonthNodeText(u"March 2026", month, year));
    EXPECT_EQ(month, -1);
    EXPECT_EQ(year, -1);
}

TEST_F(PrjTreeTest, OptionsKeepDefaultsForMissingValuesAndRoundTrip) {
    {
        // The block closes the key before the options are loaded.
        RegKey key;
        ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kSettingsKey), ERROR_SUCCESS);
        key.WriteNumber(u"PRJ_DATE", 0);
        key.WriteNumber(u"PRJ_MONTHLOAD", 2);
    }
    EXPECT_EQ(LoadPrjOptions(), ERROR_SUCCESS);
    EXPECT_EQ(g_PrjOptions.date, 0);
    EXPECT_EQ(g_PrjOptions.monthLoad, 2);
    // Values that were not written keep their defaults: progress and the company option stay 1.
    EXPECT_EQ(g_PrjOptions.progress, 1);
    EXPECT_EQ(g_PrjOptions.ctsCom, 1);

    g_PrjOptions.showCat = 1;
    g_PrjOptions.toggleTask = 1;
    // Saved values come back after the options are reset to defaults and loaded again.
    EXPECT_EQ(SavePrjOptions(), ERROR_SUCCESS);
    g_PrjOptions = PrjOptions{};
    LoadPrjOptions();
    EXPECT_EQ(g_PrjOptions.showCat, 1);
    EXPECT_EQ(g_PrjOptions.toggleTask, 1);
    EXPECT_EQ(g_PrjOptions.date, 0);
}

TEST(PrjTreeUtilTest, LinkNamesAndPairArrays) {
    const struct {
        std::u16string_view name;
        bool link;
    } cases[] = {{u"Prj-A#x.lnk", true}, {u"notes.txt", false}, {u"lnk", false}, {u"a.LNK", false}};
    // Only a lowercase ".lnk" suffix after a name counts: "lnk" alone and "a.LNK" do not.
    for (const auto& c : cases) EXPECT_EQ(IsLnkFileName(c.name), c.link);

    PairArray pairs;
    // Growing the array fills each new pair with -1 and -1.
    PairArrSetSize(pairs, 2);
    ASSERT_EQ(pairs.Size(), 2);
    EXPECT_EQ(pairs[1].first, -1);
    EXPECT_EQ(pairs[1].second, -1);
    // Inserting at index 1 of a size-2 array gives back 1 and grows the array to 3; index 4 and
    // index -1 each give back -1.
    EXPECT_EQ(PairArrInsertAt(pairs, 1, WordPair{7, 8}), 1);
    EXPECT_EQ(pairs[1].first, 7);
    EXPECT_EQ(pairs.Size(), 3);
    EXPECT_EQ(PairArrInsertAt(pairs, 4, WordPair{}), -1);
    EXPECT_EQ(PairArrInsertAt(pairs, -1, WordPair{}), -1);
    // The comparison is case-sensitive, so "a" and "A" differ.
    EXPECT_TRUE(StrDiffers(u"a", u"A"));
    EXPECT_TRUE(EmptyNodeText(u"x").empty());
}

}  // namespace
}  // namespace prj_tree
