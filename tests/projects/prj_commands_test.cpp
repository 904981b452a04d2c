// The Projects view's commands through the PIM store: new projects at each level, removing projects
// with their items and links, web links, deleting a link, converting to a category, completing a
// task and placing a newly saved task.
#include <gtest/gtest.h>

#include "platform/testing_pim.h"

#include "platform/testing_dialogs.h"
#include "platform/text.h"
#include "prj_tree_fixture.h"
#include "projects/prj_commands.h"
#include "projects/prj_items.h"
#include "tests/support/prompt_answer.h"
#include "ui/dialog_conventions.h"

namespace {

using prjtest::PrjTreeTest;
namespace pt = platform::testing;

class PrjCommandsTest : public PrjTreeTest {
protected:
    // Queued and recorded dialogs are cleared before the base fixture tears down.
    void TearDown() override {
        pt::ClearDialogs();
        PrjTreeTest::TearDown();
    }
    // The prompt's answer must be queued before NewPrjCmd runs, because the command opens the
    // prompt and reads its reply.
    static void NewPrjAt(HTREEITEM node, const char16_t* name) {
        Select(node);
        testsupport::AnswerPrompt(kDlgAccept, name);
        NewPrjCmd();
    }
    // The file is read in 256-byte chunks until fread returns 0. A file that cannot be opened
    // gives an empty string.
    static std::string ReadAll(const std::u16string& path) {
        std::string bytes;
        if (FILE* stream = _wfopen(path.c_str(), u"rb")) {
            char buffer[256];
            std::size_t got = 0;
            while ((got = std::fread(buffer, 1, sizeof(buffer), stream)) > 0) bytes.append(buffer, got);
            std::fclose(stream);
        }
        return bytes;
    }
    // The texts come back in the order the message boxes were shown.
    static std::vector<std::u16string> BoxTexts() {
        std::vector<std::u16string> texts;
        for (const auto& box : pt::MessageBoxesShown()) texts.push_back(box.text);
        return texts;
    }
};

TEST_F(PrjCommandsTest, NewProjectsAtThreeLevelsAtMost) {
    RebuildPrjTree();
    NewPrjAt(g_PrjTree.projectsRoot, u"Garden");
    NewPrjAt(g_PrjTree.projectsRoot, u"Attic");
    NewPrjAt(g_PrjTree.projectsRoot, u"garden");  // exists: nothing, no message
    NewPrjAt(FindPrjNode(u"Garden"), u"Beds");
    NewPrjAt(FindSubPrjNode(u"Garden", u"Beds"), u"Seeds");
    // A fourth level is not added under Seeds, and the outline below shows that nothing appears
    // there.
    NewPrjAt(FindPrjNodeByPath(PrjPath{u"Garden", u"Beds", u"Seeds"}), u"Deeper");
    // Siblings are listed without regard to case, so Attic comes before Garden.
    EXPECT_EQ(Outline(), "Projects\n  Attic\n  Garden\n    Beds\n      Seeds\n");
    EXPECT_TRUE(IsSubSubPrjNode(FindPrjNodeByPath(PrjPath{u"Garden", u"Beds", u"Seeds"})));
    // Neither the duplicate name nor the refused fourth level showed a message.
    EXPECT_TRUE(pt::MessageBoxesShown().empty());
    // Stored nowhere: a rebuild drops the empty projects.
    RebuildPrjTree();
    EXPECT_EQ(Outline(), "Projects\n");
}

// A refused name keeps the prompt open with the typed text, to be mended or cancelled.
TEST_F(PrjCommandsTest, ProjectNameWithASeparatorIsRefusedInThePrompt) {
    RebuildPrjTree();
    // Each case gives a refused name, how the prompt is then closed, and the text typed after the
    // refusal.
    const struct {
        const char16_t* refused;
        INT_PTR end;
        const char16_t* then;
    } kCases[] = {
        {u"House>Roof", kDlgCancel, u""},
        {u"Pens, Paper", kDlgAccept, u"Pens and Paper"},
        {u"garden shed ^2", kDlgAccept, u"garden shed"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(platform::ToUtf8(c.refused));
        // Both lists are cleared for every case, so the box and dialog counts below belong to this
        // case alone.
        pt::ClearMessageBoxes();
        pt::ClearDialogs();
        testsupport::RefusedPrompt seen;
        Select(g_PrjTree.projectsRoot);
        testsupport::AnswerPromptRefused(c.refused, seen, c.end, c.then);
        NewPrjCmd();
        EXPECT_TRUE(seen.open) << "the prompt stays after the message";
        // The prompt still held the refused text when it reappeared, so the user could edit it.
        EXPECT_EQ(seen.kept, c.refused);
        EXPECT_TRUE(seen.editFocused);
        EXPECT_EQ(BoxTexts(), (std::vector<std::u16string>{u"Project names cannot contain '>', ',' or '^'."}));
        EXPECT_EQ(pt::DialogsShown().size(), 1u) << "one prompt, not closed and opened again";
    }
    // The cancelled first case added nothing. The two accepted replacements are listed without
    // regard to case.
    EXPECT_EQ(Outline(), "Projects\n  garden shed\n  Pens and Paper\n");
}

class PrjRemoveTest : public PrjCommandsTest {
protected:
    // The set-up puts a task, a contact and an appointment under Garden>Beds, another task
    // directly under Garden, and a web link file under Beds.
    void SetUp() override {
        PrjCommandsTest::SetUp();
        task_ = AddTask(u"Dig", u"Work,Prj:Garden>Beds");
        contact_ = AddContact(u"Moss", u"", u"Prj:Garden>Beds");
        appt_ = AddAppt(u"Delivery", DateRec(2026, 3, 12, 9, 0), u"Prj:Garden>Beds");
        other_ = AddTask(u"Rake", u"Prj:Garden");
        // Items are loaded before the tree is rebuilt, so the tree sees them.
        LoadItems();
        WriteLinkFile(u"http://example.org/plan.html", PrjPath{u"Garden", u"Beds", {}}, true, LinkNodeInsert::kNo);
        g_PrjOptions.date = 0;
        RebuildPrjTree();
    }
    LONG task_ = -1, contact_ = -1, appt_ = -1, other_ = -1;
    // These are the link file's path under Beds and the path it takes when it is moved up to
    // Garden.
    const std::u16string bedsLink_ = BuildPrjLinkName(u"plan.html", u"Garden", u"Beds", u"", true);
    const std::u16string gardenLink_ = BuildPrjLinkName(u"plan.html", u"Garden", u"", u"", true);
};

// The new sub-project holds no items or links, so removing it shows no message box at all.
TEST_F(PrjRemoveTest, EmptySubProjectGoesWithoutAQuestion) {
    Select(FindPrjNode(u"Garden"));
    testsupport::AnswerPrompt(kDlgAccept, u"Empty");
    NewPrjCmd();
    Select(FindSubPrjNode(u"Garden", u"Empty"));
    RemovePrjCmd();
    EXPECT_EQ(FindSubPrjNode(u"Garden", u"Empty"), nullptr);
    EXPECT_TRUE(pt::MessageBoxesShown().empty());
}

TEST_F(PrjRemoveTest, YesAndYesMovesEverythingOneLevelUp) {
    // The first answer confirms the removal, and the second chooses to move the items up to the
    // project.
    pt::AnswerMessageBox(IDYES);
    pt::AnswerMessageBox(IDYES);
    Select(FindSubPrjNode(u"Garden", u"Beds"));
    RemovePrjCmd();
    EXPECT_EQ(BoxTexts(), (std::vector<std::u16string>{u"Are you sure you want to remove the sub-project 'Beds'?",
                                                       u"Move All Items to the Project?"}));
    EXPECT_EQ(TaskCats(task_), u"Work, Prj:Garden");  // as the store keeps a list
    EXPECT_EQ(ContactCats(contact_), u"Prj:Garden");
    EXPECT_EQ(ApptCats(appt_), u"Prj:Garden");
    // The link file leaves Beds and reappears under Garden with the same content.
    EXPECT_FALSE(FileThere(bedsLink_));
    EXPECT_EQ(ReadAll(gardenLink_), "39#iexplore http://example.org/plan.html");
    // The outline lists Garden's items and its link together, sorted by name.
    EXPECT_EQ(Outline(FindPrjNode(u"Garden")), "Garden\n  Delivery\n  Dig\n  Moss\n  plan.html\n  Rake\n");
    // The stored categories give the same tree (the month cache refreshed as a change notice would).
    LoadItems();
    RebuildPrjTree();
    EXPECT_EQ(Outline(FindPrjNode(u"Garden")), "Garden\n  Delivery\n  Dig\n  Moss\n  plan.html\n  Rake\n");
}

TEST_F(PrjRemoveTest, YesAndNoTakesEverythingOutOfTheWholeProject) {
    // Yes confirms the removal, and No declines the move, so the items lose the project tag
    // altogether.
    pt::AnswerMessageBox(IDYES);
    pt::AnswerMessageBox(IDNO);
    Select(FindSubPrjNode(u"Garden", u"Beds"));
    RemovePrjCmd();
    // Only the project category goes; Work stays.
    EXPECT_EQ(TaskCats(task_), u"Work");
    EXPECT_EQ(ContactCats(contact_), u"");
    EXPECT_EQ(ApptCats(appt_), u"");
    EXPECT_EQ(TaskCats(other_), u"Prj:Garden");  // not below the sub-project
    EXPECT_FALSE(FileThere(bedsLink_));
    EXPECT_EQ(Outline(FindPrjNode(u"Garden")), "Garden\n  Rake\n");
}

TEST_F(PrjRemoveTest, TopLevelProjectAsksOnceAndTakesEverythingOut) {
    // A top-level project asks a single question, because it has no parent level to move items up
    // to.
    pt::AnswerMessageBox(IDYES);
    Select(FindPrjNode(u"Garden"));
    RemovePrjCmd();
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"Are you sure you want to remove the project 'Garden'?"});
    // No category starting with "Prj:" remains on either task, whether it sat directly in Garden
    // or in a sub-project.
    for (LONG oid : {task_, other_}) EXPECT_EQ(TaskCats(oid).find(u"Prj:"), std::u16string::npos);
    EXPECT_EQ(ContactCats(contact_), u"");
    EXPECT_FALSE(FileThere(bedsLink_));
    EXPECT_EQ(Outline(), "Projects\n");
}

// Removing walked the tree's nodes only, so a project's appointments of months the tree had not
// loaded kept its category. Every item of the project leaves it (or moves up) in the store.
TEST_F(PrjRemoveTest, AppointmentsOfMonthsTheTreeDidNotLoadGoWithTheProject) {
    // Each case gives the node removed, the answers to its questions, and the categories every
    // appointment must end with.
    const struct {
        const char* name;
        PrjPath selected;
        std::vector<int> answers;
        const char16_t* left;  // the categories the appointments keep
    } cases[] = {
        {"project", {u"Garden", {}, {}}, {IDYES}, u""},
        {"sub-project, items moved up", {u"Garden", u"Beds", {}}, {IDYES, IDYES}, u"Prj:Garden"},
        {"sub-project, items taken out", {u"Garden", u"Beds", {}}, {IDYES, IDNO}, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The subject is numbered from the case's index, so the first case gives "Mulch 1", the
        // second "Mulch 2", and so on, which keeps each case's appointment apart.
        const std::u16string subject = u"Mulch " + std::u16string(1, static_cast<char16_t>(u'1' + (&c - cases)));
        const LONG shown = AddAppt(subject.c_str(), DateRec(2026, 3, 20, 9, 0), u"Prj:Garden>Beds");
        // This appointment lies months away from the other one. The store must still be changed
        // for it.
        const LONG far = AddAppt(u"Compost", DateRec(2026, 6, 2, 9, 0), u"Prj:Garden>Beds");
        LoadItems();
        RebuildPrjTree();
        ASSERT_NE(FindPrjNodeByPath(c.selected), nullptr);
        pt::ClearMessageBoxes();
        // The answers are queued in the order the questions are asked.
        for (const int answer : c.answers) pt::AnswerMessageBox(answer);
        Select(FindPrjNodeByPath(c.selected));
        RemovePrjCmd();
        EXPECT_EQ(ApptCats(shown), c.left);
        EXPECT_EQ(ApptCats(far), c.left);
        // No further message appeared beyond the answered questions.
        EXPECT_EQ(pt::MessageBoxesShown().size(), c.answers.size()) << "nothing said left in the project";
        // The tree built again from what the program holds shows what the store holds.
        RebuildPrjTree();
        const std::string tree = Outline();
        EXPECT_EQ(tree.find("Beds"), std::string::npos) << tree;
        // The subject appears in the rebuilt tree only when its appointment kept a category, that
        // is, when left is not empty.
        EXPECT_EQ(tree.find(prjtest::Narrow(subject)) != std::string::npos, c.left[0] != u'\0') << tree;
    }
}

TEST_F(PrjRemoveTest, DeletingALinkAsksAndRemovesItsFile) {
    // The link node is found by its full path from the Projects root.
    const HTREEITEM link = Node({u"Projects", u"Garden", u"Beds", u"plan.html"});
    ASSERT_NE(link, nullptr);
    // Answering No keeps both the file and the node.
    pt::AnswerMessageBox(IDNO);
    Select(link);
    DeletePrjItemCmd();
    EXPECT_TRUE(FileThere(bedsLink_));
    pt::AnswerMessageBox(IDYES);
    Select(link);
    DeletePrjItemCmd();
    EXPECT_FALSE(FileThere(bedsLink_));
    EXPECT_EQ(Node({u"Projects", u"Garden", u"Beds", u"plan.html"}), nullptr);
    // Both attempts ask the same question, so checking the first shown is enough.
    EXPECT_EQ(BoxTexts().front(), u"Are you sure you want to remove the item 'plan.html'?");
}

TEST_F(PrjRemoveTest, ConvertingWithoutRemovalOnlyAddsTheCategory) {
    // No answers the offer to remove the project, and the prompt then gives the name of the
    // category to add.
    pt::AnswerMessageBox(IDNO);
    Select(FindPrjNode(u"Garden"));
    testsupport::AnswerPrompt(kDlgAccept, u"Outdoor");
    const std::string before = Outline();
    ConvertPrjCmd();
    // The new category is appended after the existing ones, project tags included.
    EXPECT_EQ(TaskCats(task_), u"Work, Prj:Garden>Beds, Outdoor");
    EXPECT_EQ(TaskCats(other_), u"Prj:Garden, Outdoor");
    EXPECT_EQ(ContactCats(contact_), u"Prj:Garden>Beds, Outdoor");
    EXPECT_EQ(Outline(), before);
    EXPECT_TRUE(FileThere(bedsLink_));
}

TEST_F(PrjRemoveTest, ConvertNeedsAProjectFolder) {
    // The Projects root is not a project folder, so the command only shows this message.
    pt::AnswerMessageBox(IDOK);
    Select(g_PrjTree.projectsRoot);
    ConvertPrjCmd();
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"Please select a project folder from the tree."});
}

// The second link of a title was appended to the first one's file, where only this program could
// find it; titles kept characters a file name cannot hold.
TEST_F(PrjCommandsTest, EveryLinkGetsAFileOfItsOwnWithASafeName) {
    RebuildPrjTree();
    NewPrjAt(g_PrjTree.projectsRoot, u"Trips");
    // The same address is added twice to the same project, which would give two links of one
    // title.
    for (int i = 0; i < 2; ++i) {
        Select(FindPrjNode(u"Trips"));
        testsupport::AnswerPrompt(kDlgAccept, u"http://example.org/map");
        AddHyperlinkCmd();
    }
    const std::u16string file = BuildPrjLinkName(u"map", u"Trips", u"", u"", true);
    // The second link of a title gets " (2)" appended to its title and its own file.
    const std::u16string second = BuildPrjLinkName(u"map (2)", u"Trips", u"", u"", true);
    EXPECT_EQ(ReadAll(file), "33#iexplore http://example.org/map");
    EXPECT_EQ(ReadAll(second), "33#iexplore http://example.org/map");
    EXPECT_EQ(ReadLinkTarget(second, true), u"http://example.org/map");

    Select(FindPrjNode(u"Trips"));
    // The address holds characters that a file name cannot contain.
    testsupport::AnswerPrompt(kDlgAccept, u"http://example.org/find?q=a:b|c*d<e>\"f\"^g,h#top");
    AddHyperlinkCmd();
    // The address part before the path is dropped, and each of ? : | * < > " ^ , # becomes '_',
    // while '=' stays. For example, <e>"f" becomes _e__f_.
    const std::u16string odd = BuildPrjLinkName(u"find_q=a_b_c_d_e__f__g_h_top", u"Trips", u"", u"", true);
    EXPECT_EQ(ReadLinkTarget(odd, true), u"http://example.org/find?q=a:b|c*d<e>\"f\"^g,h#top");
    RebuildPrjTree();
    EXPECT_EQ(Outline(), "Projects\n  Trips\n    find_q=a_b_c_d_e__f__g_h_top\n    map\n    map (2)\n");

    // Files written by earlier versions, two links in one, still read their first link.
    device_.WriteFile(file, "33#iexplore http://example.org/map33#iexplore http://example.org/map");
    // When two links run together in one file, the target ends where the second count begins.
    EXPECT_EQ(ReadLinkTarget(file, true), u"http://example.org/map");
}

TEST_F(PrjCommandsTest, FileLinkTargetReadsBack) {
    RebuildPrjTree();
    NewPrjAt(g_PrjTree.projectsRoot, u"Trips");
    // The file link's node carries the system icon of the link file.
    Select(FindPrjNode(u"Trips"));
    AddFileLinkToPrj(u"\\My Documents\\route.txt");
    const std::u16string file = BuildPrjLinkName(u"route", u"Trips", u"", u"", false);
    // The file link's target is stored in quotes after the count and '#'.
    EXPECT_EQ(ReadAll(file), "25#\"\\My Documents\\route.txt\"");
    // Reading the target removes the quotes.
    EXPECT_EQ(ReadLinkTarget(file, false), u"\\My Documents\\route.txt");
    EXPECT_TRUE(IsFileLinkNode(Node({u"Projects", u"Trips", u"route"})));
}

// A count of 19 or more digits overflowed while it was read.
TEST_F(PrjCommandsTest, LinkFileCountsOfAnyLengthAreReadSafely) {
    const std::u16string file = u"\\My Documents\\odd.lnk";
    struct Case {
        const char* bytes;
        bool isWeb;
        const char16_t* target;
    };
    // The cases are a count far beyond 64 bits, one that is 2^64 + 1, and no count at all. The
    // target after '#' is still found in each.
    const Case cases[] = {
        {"99999999999999999999999999#\"\\My Documents\\route.txt\"", false, u"\\My Documents\\route.txt"},
        {"18446744073709551617#iexplore http://example.org/a", true, u"http://example.org/a"},
        {"#\"x\"", false, u"x"},
    };
    // All cases reuse one file, and each write replaces the previous content.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        device_.WriteFile(file, c.bytes);
        EXPECT_EQ(ReadLinkTarget(file, c.isWeb), c.target);
    }
}

TEST_F(PrjCommandsTest, SetCompleteTogglesTheTaskEverywhere) {
    // The task belongs to two projects, so completing it under Garden must also show under Home.
    const LONG oid = AddTask(u"Dig", u"Prj:Garden,Prj:Home");
    LoadItems();
    RebuildPrjTree();
    Select(Node({u"Projects", u"Garden", u"Dig"}));
    // The command toggles completion of the selected task and saves it.
    RefreshPrjTskNode();
    PoomPtr<ITask> task = GetPoomItem<ITask>(GetPoomApp(), oid, IID_ITask);
    VARIANT_BOOL complete = VARIANT_FALSE;
    task->get_Complete(&complete);
    // The item is released before the checks that follow.
    task.Reset();
    EXPECT_NE(complete, VARIANT_FALSE);
    EXPECT_EQ(FindTskRecord(oid)->complete, 1);
    // The task's node under Home shows it as done, so every node of the task was updated.
    EXPECT_EQ(GetPrjNodeKind(Node({u"Projects", u"Home", u"Dig"})), kPrjImgTskDone);
}

TEST_F(PrjCommandsTest, AFailedCompleteSaveLeavesTheTreeAndTheTaskAsTheyWere) {
    const LONG oid = AddTask(u"Dig", u"Prj:Garden");
    LoadItems();
    RebuildPrjTree();
    Select(Node({u"Projects", u"Garden", u"Dig"}));
    const int kindBefore = GetPrjNodeKind(Node({u"Projects", u"Garden", u"Dig"}));
    // The task's save is made to fail, and the answer queued next acknowledges the message box
    // that reports it.
    platform::testing::FailPimCall("ITask::Save");
    pt::AnswerMessageBox(IDOK);
    RefreshPrjTskNode();
    platform::testing::ClearPimFailures();
    // The message says the task was left as it was.
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"The task could not be saved, so it was left as it was."});
    EXPECT_EQ(FindTskRecord(oid)->complete, 0);
    // The node keeps the kind it had before the failed save.
    EXPECT_EQ(GetPrjNodeKind(Node({u"Projects", u"Garden", u"Dig"})), kindBefore);
}

// A failed save still put the item into the project's folder and its categories in memory.
TEST_F(PrjCommandsTest, AnItemWhoseProjectSaveFailsStaysOutOfTheProject) {
    AddTask(u"Old", u"Prj:Garden");
    const LONG oid = AddTask(u"Fresh", u"Work");
    LoadItems();
    RebuildPrjTree();
    const std::string before = Outline(FindPrjNode(u"Garden"));
    // The save that would attach the new project category fails.
    platform::testing::FailPimCall("ITask::Save");
    pt::AnswerMessageBox(IDOK);
    PrjPath garden;
    garden.project = u"Garden";
    // kNotSaved tells the caller that nothing was changed, neither in the store nor in memory.
    EXPECT_EQ(SetPrjCatOfKind(kItemTask, oid, garden, true).change, PrjCatChange::kNotSaved);
    platform::testing::ClearPimFailures();
    EXPECT_EQ(Outline(FindPrjNode(u"Garden")), before);
    EXPECT_EQ(TaskCats(oid), u"Work");
    ASSERT_NE(FindTskRecord(oid), nullptr);
    // The in-memory record keeps only its Work category.
    EXPECT_EQ(FindTskRecord(oid)->categories.Size(), 1);
}

TEST_F(PrjCommandsTest, ANewNoteStartsInTheNotesFolderNotTheFolderLastBrowsed) {
    // The global settings are copied so they can be restored at the end, as the test changes them.
    const AppSettings saved = g_Settings;
    g_Settings.noteDir = u"\\My Documents\\Notes";
    g_Settings.curNoteDir = u"\\My Documents\\Notes\\Old";
    // Cancelling the prompt stops the note before it is made.
    testsupport::AnswerPrompt(kDlgCancel, u"");
    NewNoteInPrj();
    // The current note folder is reset to the notes folder even though the prompt was cancelled.
    EXPECT_EQ(g_Settings.curNoteDir, u"\\My Documents\\Notes");
    // Zero means no new item was left pending.
    EXPECT_EQ(NewItemInPrj, 0);  // the note was not started
    g_Settings = saved;
}

TEST_F(PrjCommandsTest, NewTaskSavedGoesIntoTheSelectedProject) {
    AddTask(u"Old", u"Prj:Garden");
    const LONG oid = AddTask(u"Fresh", u"Work");
    LoadItems();
    RebuildPrjTree();
    // With an item node selected, the target is the project of the folder that holds it.
    Select(Node({u"Projects", u"Garden", u"Old"}));  // an item: its folder's project
    PrjTreeTskSaved(oid);
    EXPECT_EQ(TaskCats(oid), u"Work, Prj:Garden");
    EXPECT_EQ(Outline(FindPrjNode(u"Garden")), "Garden\n  Fresh\n  Old\n");
}

}  // namespace

namespace {

using PrjRemoveFromTest = PrjCommandsTest;

TEST_F(PrjRemoveFromTest, ItemLeavesTheWholeProjectAndReturnsToItsGroup) {
    g_PrjOptions.outFolder = 1;
    // The task belongs to Home and to Beds under Garden.
    const LONG task = AddTask(u"Dig", u"Prj:Garden>Beds,Prj:Home");
    const LONG contact = AddContact(u"Moss", u"Greenery", u"Prj:Garden");
    LoadItems();
    RebuildPrjTree();
    Select(Node({u"Projects", u"Garden", u"Beds", u"Dig"}));
    // Removing the item takes away Garden and its sub-project, but not Home.
    RemoveFromPrjCmd();
    EXPECT_EQ(TaskCats(task), u"Prj:Home");
    EXPECT_EQ(Node({u"Projects", u"Garden", u"Beds", u"Dig"}), nullptr);
    // Still in Home: not shown under the Tasks group.
    EXPECT_EQ(Outline(GetTskGroupNode()), "Tasks\n");

    // The contact belongs to Garden only, so afterwards it has no project at all.
    Select(Node({u"Projects", u"Garden", u"Moss"}));
    RemoveFromPrjCmd();
    EXPECT_EQ(ContactCats(contact), u"");
    // With no project left, the contact is shown in the Contacts group under Greenery.
    EXPECT_EQ(Outline(GetCtsGroupNode()), "Contacts\n  Greenery\n    Moss\n");

    // Not under a project: nothing.
    Select(Node({u"Outlook", u"Contacts", u"Greenery", u"Moss"}));
    RemoveFromPrjCmd();
    EXPECT_EQ(Outline(GetCtsGroupNode()), "Contacts\n  Greenery\n    Moss\n");
}

TEST_F(PrjRemoveFromTest, AddOnTheProjectsRootAsksForAProject) {
    g_PrjOptions.outFolder = 1;
    RebuildPrjTree();
    Select(g_PrjTree.projectsRoot);
    testsupport::AnswerPrompt(kDlgAccept, u"Garden");
    // On the root the command asks for a project name and creates that project without starting an
    // item.
    PrjAddCmd();
    EXPECT_NE(FindPrjNode(u"Garden"), nullptr);
    EXPECT_EQ(NewItemInPrj, 0);
}

}  // namespace
