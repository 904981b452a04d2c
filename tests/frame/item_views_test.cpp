// Items opened from the Projects view and the contact list as a user opens them: a node tapped and
// its menu taken with the keys, the preview it shows and the view Back returns to, over items that
// devicectl put into the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/cts_loading.h"
#include "core/cur_item.h"
#include "core/id_index.h"
#include "core/prj_cats.h"
#include "core/tsk_loading.h"
#include "core/view_id.h"
#include "lists/cts_grid.h"
#include "lists/cts_list.h"
#include "platform/commctrl.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/testing_pim.h"
#include "platform/testing_user.h"
#include "platform/text.h"
#include "program_fixture.h"
#include "projects/prj_items.h"
#include "projects/prj_tree.h"
#include "projects/prj_tree_edit.h"
#include "resources/resource.h"
#include "tests/support/list_rows.h"
#include "tests/support/menu_keys.h"
#include "ui/menu_bar_slots.h"

namespace {

namespace pt = platform::testing;

class ItemViews : public frametest::ProgramTest {
protected:
    // The store's line of the item named so in `pim list tasks|contacts`, empty when none.
    std::string Listed(const std::string& kind, const std::string& name) {
        std::stringstream lines(Devicectl({"pim", "list", kind}));
        std::string line;
        while (std::getline(lines, line))
            if (line.find("\t" + name + "\t") != std::string::npos) return line;
        return {};
    }
    void UseOsMajor(DWORD major) {
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = major;
        device_.SetProfile(profile);
    }

    // The node of that text under the parent, or nullptr.
    static HTREEITEM Child(HTREEITEM parent, std::u16string_view text) {
        for (HTREEITEM node = TreeFirstChild(parent); node; node = TreeNextSibling(node))
            if (GetTreeNodeText(g_PrjTree.wnd, node) == text) return node;
        return nullptr;
    }
    // The screen point in the middle of the node's label.
    static POINT NodePoint(HTREEITEM node) {
        SendMessageW(g_PrjTree.wnd, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(node));
        RECT r{};
        std::memcpy(&r, &node, sizeof node);  // the node travels in the rectangle
        EXPECT_TRUE(SendMessageW(g_PrjTree.wnd, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
        POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(g_PrjTree.wnd, &middle);
        return middle;
    }
    static void TapNode(HTREEITEM node) {
        const POINT at = NodePoint(node);
        pt::Tap(at.x, at.y);
        pt::PumpUntilIdle();
    }
    // The entry of that text in the pop-up menu that `open` brings up, taken with the pad; `next`
    // is made ready before the menu runs (a dialog's answer, which the menu would take first).
    static void Choose(const std::function<void()>& open, const std::u16string& text,
                       const std::function<void()>& next = {}) {
        bool found = false;
        open();
        pt::ActInsideModalLoop([&] {
            int downs = 0;
            for (const std::u16string& item : pt::OpenMenuTexts()) {
                if (item == u"-") continue;
                ++downs;
                if (item == text) {
                    found = true;
                    break;
                }
            }
            if (!found) downs = 0;
            for (int i = 0; i < downs; ++i) pt::Key(VK_DOWN);
            pt::Key(found ? VK_RETURN : VK_ESCAPE);
        });
        if (next) next();
        pt::PumpUntilIdle();
        EXPECT_TRUE(found) << platform::ToUtf8(text) << " is not in the menu";
    }
    // A task in those categories, added by devicectl; its OID as the tool writes it.
    std::string AddTask(const std::string& subject, const std::string& categories) {
        return Devicectl({"pim", "add", "task", "--subject", subject, "--categories", categories}).substr(0, 8);
    }
    // The Projects view opened with the Garden project expanded; its node.
    HTREEITEM OpenGarden() {
        OpenProjects();
        EXPECT_EQ(ViewId, kViewProjects);
        const HTREEITEM garden = FindPrjNode(u"Garden");
        if (garden) SendMessageW(g_PrjTree.wnd, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(garden));
        return garden;
    }
    // The projects the store holds the task in ("Garden", "Garden>Beds"), from `pim list tasks`.
    static std::set<std::string> StoredPlaces(const std::string& listing, const std::string& task) {
        std::set<std::string> places;
        std::stringstream lines(listing);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.find("\t" + task + "\t") == std::string::npos) continue;
            std::stringstream categories(line.substr(line.rfind('\t') + 1));
            std::string category;
            while (std::getline(categories, category, ',')) {
                category.erase(0, category.find_first_not_of(' '));
                if (category.starts_with("Prj:")) places.insert(category.substr(4));
            }
        }
        return places;
    }
    // The project folders the tree shows the task under, named the same way.
    static std::set<std::string> ShownPlaces(const std::u16string& task) {
        std::set<std::string> places;
        const std::function<void(HTREEITEM)> visit = [&](HTREEITEM folder) {
            for (HTREEITEM node = TreeFirstChild(folder); node; node = TreeNextSibling(node)) {
                if (IsTaskNode(node) && GetTreeNodeText(g_PrjTree.wnd, node) == task) {
                    const PrjPath path = GetPrjNodePath(folder);
                    std::u16string place = path.project;
                    for (const std::u16string* level : {&path.sub, &path.subSub})
                        if (!level->empty()) place += u">" + *level;
                    places.insert(platform::ToUtf8(place));
                }
                visit(node);
            }
        };
        visit(g_PrjTree.projectsRoot);
        return places;
    }
    // The store, the tree and memory agree on each task's projects.
    void ExpectTreeShowsTheStore(const std::vector<std::string>& tasks) {
        const std::string listing = Devicectl({"pim", "list", "tasks"});
        for (const std::string& task : tasks) {
            const std::set<std::string> stored = StoredPlaces(listing, task);
            EXPECT_EQ(ShownPlaces(platform::FromUtf8(task)), stored) << task;
            std::set<std::string> inMemory;
            for (const TskRecord& record : TskArray(g_TskList))
                if (record.subject == platform::FromUtf8(task))
                    for (const std::u16string& category : record.categories)
                        if (category.starts_with(u"Prj:")) inMemory.insert(platform::ToUtf8(category.substr(4)));
            EXPECT_EQ(inMemory, stored) << task;
        }
    }
    // How many message boxes said exactly that.
    static long Said(std::u16string_view text) {
        const auto boxes = pt::MessageBoxesShown();
        return std::count_if(boxes.begin(), boxes.end(), [text](const pt::MessageBoxShown& box) { return box.text == text; });
    }
    static long NotRemovedSaid() { return Said(u"The item could not be saved, so it was left in the project."); }
    // "Move To Project" on the node, the path picked in its picker ("Garden>Beds").
    static void MoveToProject(HTREEITEM node, const std::u16string& path) {
        TapNode(node);
        Choose([] { pt::Key(VK_RETURN); }, u"Move To Project", [path] {
            pt::ActInsideDialog([path](HWND picker) {
                const RecordArray<std::u16string>& paths = ProjectPathList();
                for (int row = 0; row < paths.Size(); ++row)
                    if (paths[row] == path) SendDlgItemMessageW(picker, IDC_TEXT_LIST, LVM_SETSELECTIONMARK, 0, row);
                SendMessageW(picker, WM_COMMAND, IDM_DLG_DONE, 0);
            });
        });
    }
    // The categories the store holds for the task, as `pim list tasks` gives them.
    std::string StoredCategories(const std::string& task) {
        const std::string line = Listed("tasks", task);
        return line.substr(line.rfind('\t') + 1);
    }
    // The loaded task's categories, joined as the store lists them.
    static std::string LoadedCategories(const std::u16string& task) {
        std::u16string joined;
        for (const TskRecord& record : TskArray(g_TskList))
            if (record.subject == task)
                for (const std::u16string& category : record.categories) joined += (joined.empty() ? u"" : u", ") + category;
        return platform::ToUtf8(joined);
    }
    // The node pressed with the stylus and drawn onto the target.
    static void DragNode(HTREEITEM node, HTREEITEM target) {
        const POINT to = NodePoint(target);
        const POINT from = NodePoint(node);
        pt::Drag(from.x, from.y, to.x, to.y);
        pt::PumpUntilIdle();
    }
    // The action key on the tree's selected node pops up its menu.
    static void ChooseOnNode(HTREEITEM node, const std::u16string& text) {
        TapNode(node);
        Choose([] { pt::Key(VK_RETURN); }, text);
    }
    void OpenProjects() {
        WriteSetting(u"STARTON30", kStartMonth);
        Open();
        Command(IDM_VIEW_PROJECTS);
    }
    // The contact list's row, or the grid's icon, taken with the stylus.
    static void SelectContactRow(int row) {
        if (!g_CtsGrid.window || !IsWindowVisible(g_CtsGrid.window)) return TapListRow(g_CtsListWnd, row);
        for (int i = 0; i < g_CtsRows.Size() && g_CtsGrid.selection != row; ++i) {
            pt::Key(VK_DOWN);
            pt::PumpUntilIdle();
        }
    }
    static LONG SelectedContactOid() {
        if (!g_CtsGrid.window || !IsWindowVisible(g_CtsGrid.window)) return GetCtsListSelOid();
        const int selection = g_CtsGrid.selection;
        return selection >= 0 && selection < g_CtsRows.Size() ? g_CtsRows[selection].id : kNoOid;
    }
    static std::vector<std::u16string> SoftKeys() { return pt::SoftKeyTexts(); }
};

// Removing a project walked the tree's nodes and the stored appointments: a task or a contact that
// another program put into the project while the view was open kept the project's category, and the
// project came back with it the next time the view was shown. Every item of the store leaves the
// project, or moves up with the others.
TEST_F(ItemViews, RemoveProjectTakesAlongTheItemsTheTreeHasNotShown) {
    AddTask("Rake", "Prj:Garden");
    const struct {
        const char* name;
        const char16_t* sub;  // the sub-project removed, or none: the project
        std::vector<int> answers;
        const char* left;  // the categories the new items keep
    } cases[] = {
        {"sub-project, items moved up", u"Beds", {IDYES, IDYES}, "Prj:Garden"},
        {"sub-project, items taken out", u"Beds", {IDYES, IDNO}, ""},
        {"project", nullptr, {IDYES}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string n = std::to_string(&c - cases + 1);
        const std::string category = c.sub ? "Prj:Garden>Beds" : "Prj:Garden";
        AddTask("Dig beds " + n, category);
        const HTREEITEM garden = OpenGarden();
        ASSERT_NE(garden, nullptr);
        const HTREEITEM folder = c.sub ? Child(garden, c.sub) : garden;
        ASSERT_NE(folder, nullptr);
        // Another program adds to the project while the view is open.
        AddTask("Pack boxes " + n, category);
        Devicectl({"pim", "add", "contact", "--first", "Mover", "--last", "Team" + n, "--categories", category});
        pt::PumpUntilIdle();

        for (const int answer : c.answers) pt::AnswerMessageBox(answer);
        const POINT at = NodePoint(folder);
        Choose([at] { pt::Hold(at.x, at.y); }, u"Remove Project");
        EXPECT_EQ(NotRemovedSaid(), 0);
        for (const std::string& task : {"Dig beds " + n, "Pack boxes " + n}) EXPECT_EQ(StoredCategories(task), c.left) << task;
        const std::string contacts = Devicectl({"pim", "list", "contacts"});
        std::string contact;
        std::stringstream lines(contacts);
        for (std::string line; std::getline(lines, line);)
            if (line.find("Team" + n) != std::string::npos) contact = line;
        ASSERT_FALSE(contact.empty()) << contacts;
        EXPECT_EQ(contact.find("Beds"), std::string::npos) << contact;
        EXPECT_EQ(contact.find("Prj:Garden") != std::string::npos, *c.left != '\0') << contact;

        // Shown again, the view holds what the store holds.
        Command(IDM_VIEW_MONTH);
        Command(IDM_VIEW_PROJECTS);
        const HTREEITEM again = FindPrjNode(u"Garden");
        if (c.sub) {
            ASSERT_NE(again, nullptr);
            SendMessageW(g_PrjTree.wnd, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(again));
            EXPECT_EQ(Child(again, c.sub), nullptr) << "the removed sub-project is back";
        } else {
            EXPECT_EQ(again, nullptr) << "the removed project is back";
        }
        ExpectTreeShowsTheStore({"Pack boxes " + n});
        CloseProgram();
    }
}

// A failed save of the task's categories still took its node out of the project and its project out
// of memory, without a word, while the store kept the task in the project.
TEST_F(ItemViews, RemoveFromProjectThatCannotBeSavedSaysSoAndKeepsTheItem) {
    Devicectl({"pim", "add", "task", "--subject", "Dig beds", "--categories", "Prj:Garden"});
    Devicectl({"pim", "add", "task", "--subject", "Rake", "--categories", "Prj:Garden"});
    pt::DrawRecord record;
    OpenProjects();
    ASSERT_EQ(ViewId, kViewProjects);
    const HTREEITEM garden = FindPrjNode(u"Garden");
    ASSERT_NE(garden, nullptr);
    SendMessageW(g_PrjTree.wnd, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(garden));
    const HTREEITEM dig = Child(garden, u"Dig beds");
    ASSERT_NE(dig, nullptr);
    const LONG oid = static_cast<LONG>(GetTreeItemParam(dig));

    pt::FailPimCall("ITask::Save");
    pt::AnswerMessageBox(IDOK);
    ChooseOnNode(dig, u"Remove from Project");
    pt::ClearPimFailures();

    ASSERT_EQ(pt::MessageBoxesShown().size(), 1u) << "the failure is said";
    EXPECT_NE(Child(FindPrjNode(u"Garden"), u"Dig beds"), nullptr);
    InvalidateRect(g_PrjTree.wnd, nullptr, TRUE);
    pt::PumpUntilIdle();
    EXPECT_FALSE(record.ScreenTextsContaining(u"Dig beds").empty()) << "the tree still shows the task";
    const TskRecord* task = FindTskRecord(oid);
    ASSERT_NE(task, nullptr);
    bool inGarden = false;
    for (const std::u16string& category : task->categories) inGarden = inGarden || category == u"Prj:Garden";
    EXPECT_TRUE(inGarden) << "memory holds the task in the project";
    EXPECT_NE(Listed("tasks", "Dig beds").find("Prj:Garden"), std::string::npos);
}

// Taking items out of a project whose save failed still took them (or the whole project) out of the
// tree, without a word, while the store kept them in the project: Remove Project, a drag out of the
// project, a drag and Move To Project onto another project, and Project to Category that removes the
// project.
TEST_F(ItemViews, TakingItemsOutOfAProjectThatCannotBeSavedSaysSoAndTheTreeShowsTheStore) {
    // The Garden's tasks, put back there before each path.
    const std::string gardenTasks[] = {AddTask("Dig beds", "Prj:Garden"), AddTask("Rake", "Prj:Garden")};
    AddTask("Paint", "Prj:Shed");
    const struct {
        const char* name;
        const WCHAR* option;  // the project option the path needs, on for it
        int savesBefore;      // the task saves that go through before the one that fails
        std::function<void(HTREEITEM garden)> act;
        std::set<std::string> digKept = {"Garden"};  // where the store keeps the task whose save failed
    } paths[] = {
        {"Remove Project", nullptr, 0,
         [](HTREEITEM garden) {
             pt::AnswerMessageBox(IDYES);
             const POINT at = NodePoint(garden);
             Choose([at] { pt::Hold(at.x, at.y); }, u"Remove Project");
         }},
        {"dragged onto the Tasks group", u"PRJ_OUTFOLDER", 0,
         [](HTREEITEM garden) { DragNode(Child(garden, u"Dig beds"), GetTskGroupNode()); }},
        {"dragged onto another project, moving", u"PRJ_REMOVECUR", 0,
         [](HTREEITEM garden) { DragNode(Child(garden, u"Dig beds"), FindPrjNode(u"Shed")); }},
        // The task joins the other project first, then leaves its own.
        {"Move To Project", nullptr, 1, [](HTREEITEM garden) { MoveToProject(Child(garden, u"Dig beds"), u"Shed"); },
         {"Garden", "Shed"}},
        // Every task first gets the category, then they leave the project: the first leaving fails.
        {"Project to Category, removing the project", nullptr, 2,
         [](HTREEITEM garden) {
             TapNode(garden);
             pt::AnswerMessageBox(IDYES);
             EXPECT_TRUE(testsupport::ChooseFromMenuPath({u"Tools", u"Project to Category"}, [](HWND prompt) {
                 SetDlgItemTextW(prompt, IDC_PROMPT_EDIT, u"Outdoor");
                 SendMessageW(prompt, WM_COMMAND, IDOK, 0);
             }));
         }},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        if (&path != &paths[0])
            for (const std::string& oid : gardenTasks) Devicectl({"pim", "set", oid, "--categories", "Prj:Garden"});
        if (path.option) WriteSetting(path.option, 1);
        pt::DrawRecord record;
        const HTREEITEM garden = OpenGarden();
        ASSERT_NE(garden, nullptr);
        ASSERT_NE(Child(garden, u"Dig beds"), nullptr);

        pt::FailPimCall("ITask::Save", E_FAIL, 1, path.savesBefore);
        path.act(garden);
        pt::ClearPimFailures();

        EXPECT_EQ(NotRemovedSaid(), 1) << "the failure is said once";
        EXPECT_EQ(StoredPlaces(Devicectl({"pim", "list", "tasks"}), "Dig beds"), path.digKept)
            << "the task whose save failed stays in the project";
        ExpectTreeShowsTheStore({"Dig beds", "Rake", "Paint"});
        InvalidateRect(g_PrjTree.wnd, nullptr, TRUE);
        pt::PumpUntilIdle();
        EXPECT_FALSE(record.ScreenTextsContaining(u"Dig beds").empty()) << "the tree still shows the task";
        CloseProgram();
        if (path.option) WriteSetting(path.option, 0);
    }
}

// Remove Project of a sub-project, its items moved up to the project or taken out of it: one whose
// save failed went from the tree with its folder, without a word.
TEST_F(ItemViews, RemovingASubProjectThatCannotBeSavedSaysSoAndTheTreeShowsTheStore) {
    const std::string bedsTasks[] = {AddTask("Sow", "Prj:Garden>Beds"), AddTask("Weed", "Prj:Garden>Beds")};
    AddTask("Rake", "Prj:Garden");
    const struct {
        const char* name;
        int moveUp;       // the answer to moving the items up to the project
        int savesBefore;  // the task saves that go through before the one that fails
    } paths[] = {{"items moved up", IDYES, 0}, {"items moved up, the second failing", IDYES, 1}, {"items taken out", IDNO, 0}};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        if (&path != &paths[0])
            for (const std::string& oid : bedsTasks) Devicectl({"pim", "set", oid, "--categories", "Prj:Garden>Beds"});
        const HTREEITEM garden = OpenGarden();
        ASSERT_NE(garden, nullptr);
        const HTREEITEM beds = Child(garden, u"Beds");
        ASSERT_NE(beds, nullptr);

        pt::FailPimCall("ITask::Save", E_FAIL, 1, path.savesBefore);
        pt::AnswerMessageBox(IDYES);
        pt::AnswerMessageBox(path.moveUp);
        const POINT at = NodePoint(beds);
        Choose([at] { pt::Hold(at.x, at.y); }, u"Remove Project");
        pt::ClearPimFailures();

        EXPECT_EQ(NotRemovedSaid(), 1) << "the failure is said once";
        ExpectTreeShowsTheStore({"Sow", "Weed", "Rake"});
        const std::string listing = Devicectl({"pim", "list", "tasks"});
        EXPECT_TRUE(StoredPlaces(listing, "Sow").contains("Garden>Beds") || StoredPlaces(listing, "Weed").contains("Garden>Beds"))
            << "the task whose save failed stays in the sub-project";
        CloseProgram();
    }
}

// Moving an item within its project deleted its node before the save that moves it; when that save
// failed the tree lost the item while the store kept it where it was, and a drag from the Tasks group
// took the task off the group though it never reached the project.
TEST_F(ItemViews, MovingAnItemThatCannotBeSavedSaysSoAndLeavesItWhereItWas) {
    const std::string sow = AddTask("Sow", "Prj:Garden>Beds");
    AddTask("Rake", "Prj:Garden");
    AddTask("Weed", "");
    const std::u16string kLeftWhereItWas = u"The item could not be saved, so it was left where it was.";
    const struct {
        const char* name;
        const WCHAR* option;  // the project option the path needs, on for it
        std::function<void(HTREEITEM garden)> act;
        const WCHAR* said;
        const char* task;  // the task whose save fails
    } paths[] = {
        {"dragged onto its project", nullptr,
         [](HTREEITEM garden) { DragNode(Child(Child(garden, u"Beds"), u"Sow"), garden); }, kLeftWhereItWas.c_str(), "Sow"},
        {"dragged onto its project, moving", u"PRJ_REMOVECUR",
         [](HTREEITEM garden) { DragNode(Child(Child(garden, u"Beds"), u"Sow"), garden); }, kLeftWhereItWas.c_str(), "Sow"},
        {"Move To Project within its project", nullptr,
         [](HTREEITEM garden) { MoveToProject(Child(Child(garden, u"Beds"), u"Sow"), u"Garden"); },
         kLeftWhereItWas.c_str(), "Sow"},
        {"dragged from the Tasks group", u"PRJ_OUTFOLDER",
         [](HTREEITEM garden) { DragNode(Child(GetTskGroupNode(), u"Weed"), garden); }, u"Error Saving Task(Prj Set)",
         "Weed"},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        Devicectl({"pim", "set", sow, "--categories", "Prj:Garden>Beds"});
        if (path.option) WriteSetting(path.option, 1);
        pt::DrawRecord record;
        const HTREEITEM garden = OpenGarden();
        ASSERT_NE(garden, nullptr);
        const std::string before = Devicectl({"pim", "list", "tasks"});

        pt::FailPimCall("ITask::Save");
        pt::AnswerMessageBox(IDOK);
        path.act(garden);
        pt::ClearPimFailures();

        EXPECT_EQ(pt::MessageBoxesShown().size(), 1u);
        EXPECT_EQ(Said(path.said), 1) << "the failure is said";
        EXPECT_EQ(Devicectl({"pim", "list", "tasks"}), before);
        ExpectTreeShowsTheStore({"Sow", "Rake", "Weed"});
        if (path.task == std::string_view("Weed")) {
            EXPECT_NE(Child(GetTskGroupNode(), u"Weed"), nullptr) << "the task stays under its group";
        }
        InvalidateRect(g_PrjTree.wnd, nullptr, TRUE);
        pt::PumpUntilIdle();
        EXPECT_FALSE(record.ScreenTextsContaining(platform::FromUtf8(path.task)).empty()) << "the tree still shows it";
        CloseProgram();
        if (path.option) WriteSetting(path.option, 0);
    }
}

// Project to Category added the category to each item without looking at the save: an item whose
// save failed was still taken out of the project, in neither the project nor the category, and its
// loaded record showed the category the store never got.
TEST_F(ItemViews, ProjectToCategoryThatCannotBeSavedLeavesTheProjectAsItWas) {
    const std::string tasks[] = {AddTask("Dig beds", "Prj:Garden"), AddTask("Rake", "Prj:Garden")};
    for (const int remove : {IDYES, IDNO}) {
        SCOPED_TRACE(remove == IDYES ? "removing the project" : "keeping the project");
        for (const std::string& oid : tasks) Devicectl({"pim", "set", oid, "--categories", "Prj:Garden"});
        const HTREEITEM garden = OpenGarden();
        ASSERT_NE(garden, nullptr);

        // The first task gets the category, the second's save fails.
        pt::FailPimCall("ITask::Save", E_FAIL, 1, 1);
        TapNode(garden);
        pt::AnswerMessageBox(remove);
        pt::AnswerMessageBox(IDOK);
        EXPECT_TRUE(testsupport::ChooseFromMenuPath({u"Tools", u"Project to Category"}, [](HWND prompt) {
            SetDlgItemTextW(prompt, IDC_PROMPT_EDIT, u"Outdoor");
            SendMessageW(prompt, WM_COMMAND, IDOK, 0);
        }));
        pt::ClearPimFailures();

        EXPECT_EQ(Said(u"The item could not be saved, so the project was left as it was."), 1);
        const std::string listing = Devicectl({"pim", "list", "tasks"});
        for (const char* task : {"Dig beds", "Rake"})
            EXPECT_EQ(StoredPlaces(listing, task), std::set<std::string>{"Garden"}) << task << " stays in the project";
        EXPECT_EQ(StoredCategories("Rake"), "Prj:Garden");
        EXPECT_EQ(LoadedCategories(u"Rake"), "Prj:Garden") << "memory holds what the store holds";
        ExpectTreeShowsTheStore({"Dig beds", "Rake"});
        CloseProgram();
    }
}

// Category to Project: an item whose save failed was said nowhere, and its loaded record, and so the
// tree, had it in the project the store never put it in.
TEST_F(ItemViews, CategoryToProjectThatCannotBeSavedSaysSoAndTheTreeShowsTheStore) {
    AddTask("Dig beds", "Outdoor");
    AddTask("Rake", "Outdoor");
    AddTask("Hoe", "Prj:Garden");
    ASSERT_NE(OpenGarden(), nullptr);

    pt::FailPimCall("ITask::Save", E_FAIL, 1, 1);
    pt::AnswerMessageBox(IDOK);
    EXPECT_TRUE(testsupport::ChooseFromMenuPath({u"Tools", u"Category to Project"}, [](HWND picker) {
        // The row the picker shows the category on.
        const HWND list = GetDlgItem(picker, IDC_TEXT_LIST);
        if (const int row = testsupport::FindListRow(list, u"Outdoor"); row >= 0)
            SendMessageW(list, LVM_SETSELECTIONMARK, 0, row);
        SendMessageW(picker, WM_COMMAND, IDM_DLG_DONE, 0);
    }));
    pt::ClearPimFailures();

    EXPECT_EQ(Said(u"An item could not be saved, so it was not put into the project."), 1);
    const std::string listing = Devicectl({"pim", "list", "tasks"});
    EXPECT_EQ(StoredPlaces(listing, "Dig beds").size() + StoredPlaces(listing, "Rake").size(), 1u)
        << "one of the two went into the project";
    ExpectTreeShowsTheStore({"Dig beds", "Rake", "Hoe"});
}

// Back from a task viewed from the tree showed the Projects view under the preview's soft keys,
// whose commands acted on a task no longer shown; only Exit got out.
TEST_F(ItemViews, BackFromATaskViewedInTheTreeGivesTheProjectsViewItsKeys) {
    Devicectl({"pim", "add", "task", "--subject", "Dig beds", "--categories", "Prj:Garden"});
    // The ways a user views the task: the action key's menu, tap-and-hold's menu, a double tap.
    const std::vector<std::pair<const char*, std::function<void(HTREEITEM)>>> ways = {
        {"action key", [](HTREEITEM node) { ChooseOnNode(node, u"View"); }},
        {"tap and hold",
         [](HTREEITEM node) {
             const POINT at = NodePoint(node);
             Choose([at] { pt::Hold(at.x, at.y); }, u"View");
         }},
        {"double tap",
         [](HTREEITEM node) {
             const POINT at = NodePoint(node);
             pt::DoubleTap(at.x, at.y);
             pt::PumpUntilIdle();
         }},
    };
    // And the ways back: the Back key, Menu > Back.
    const std::vector<std::pair<const char*, std::function<void()>>> backs = {
        {"Back key", [] { pt::Key("BACK"); }},
        {"Esc", [] { pt::Key(VK_ESCAPE); }},
        {"Menu > Back", [] { Choose([] { pt::Key(VK_TSOFT2); }, u"Back"); }},
    };
    for (const auto& [width, height] : {std::pair{240, 320}, std::pair{480, 640}}) {
      UseScreen(width, height);
      OpenProjects();
      ASSERT_EQ(ViewId, kViewProjects);
      const std::vector<std::u16string> projectKeys = SoftKeys();
      const HTREEITEM garden = FindPrjNode(u"Garden");
      ASSERT_NE(garden, nullptr);
      SendMessageW(g_PrjTree.wnd, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(garden));
      for (const auto& [name, view] : ways)
      for (const auto& [backName, back] : backs) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", " + name + ", " + backName);
        view(Child(FindPrjNode(u"Garden"), u"Dig beds"));
        ASSERT_EQ(ViewId, kViewTaskPreview);
        ASSERT_NE(SoftKeys(), projectKeys);

        back();
        pt::PumpUntilIdle();
        EXPECT_EQ(ViewId, kViewProjects);
        EXPECT_EQ(SoftKeys(), projectKeys);
        EXPECT_EQ(pt::ShownSoftKeyBar(), g_MenuBars.projects);
        // The view's own commands answer again: the right soft key's menu is the Projects menu.
        std::vector<std::u16string> menu;
        pt::Key(VK_TSOFT2);
        pt::ActInsideModalLoop([&] {
            menu = pt::OpenMenuTexts();
            pt::Key(VK_ESCAPE);
        });
        pt::PumpUntilIdle();
        for (const std::u16string& item : menu) {
            EXPECT_NE(item, u"Toggle Completed");
            EXPECT_NE(item, u"Delete Task");
        }
      }
      CloseProgram();
    }
}

// Before version 5 the program shows a contact in its own preview; the preview drew the default
// field and the notes only when the contact list had drawn the contact's row first.
TEST_F(ItemViews, ContactPreviewFromTheProjectTreeShowsTheDefaultFieldAndNotes) {
    UseOsMajor(4);
    Devicectl({"pim", "add", "contact", "--first", "Ann", "--last", "Moss", "--mobile", "555 0101", "--body",
               "Gate code 42", "--categories", "Prj:Garden"});
    OpenProjects();
    ASSERT_EQ(ViewId, kViewProjects);
    const HTREEITEM garden = FindPrjNode(u"Garden");
    ASSERT_NE(garden, nullptr);
    SendMessageW(g_PrjTree.wnd, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(garden));
    HTREEITEM moss = nullptr;
    for (HTREEITEM node = TreeFirstChild(garden); node; node = TreeNextSibling(node))
        if (GetTreeNodeText(g_PrjTree.wnd, node).find(u"Moss") != std::u16string::npos) moss = node;
    ASSERT_NE(moss, nullptr);
    pt::DrawRecord record;
    ChooseOnNode(moss, u"View");
    ASSERT_EQ(ViewId, kViewContactPreview);
    EXPECT_FALSE(record.ScreenTextsContaining(u"Moss").empty());
    EXPECT_FALSE(record.ScreenTextsContaining(u"555 0101").empty()) << "the default field";
    EXPECT_FALSE(record.ScreenTextsContaining(u"Gate code 42").empty()) << "the notes";
}

// After Edit > Done in the preview the contact came back without its phone line, and Back selected
// another contact in the list.
TEST_F(ItemViews, ContactPreviewKeepsItsLinesAndItsContactAfterAnEdit) {
    UseOsMajor(4);
    Devicectl({"pim", "add", "contact", "--first", "Zed", "--last", "Adams", "--mobile", "555 0100"});
    Devicectl({"pim", "add", "contact", "--first", "Ann", "--last", "Moss", "--mobile", "555 0101"});
    Devicectl({"pim", "add", "contact", "--first", "Cy", "--last", "Carr", "--mobile", "555 0102"});
    Devicectl({"pim", "add", "contact", "--first", "Bo", "--last", "Zorn", "--mobile", "555 0103"});
    WriteSetting(u"STARTON30", kStartContacts);
    Open();
    ASSERT_EQ(ViewId, kViewContacts);
    int row = -1;
    for (int i = 0; i < g_CtsRows.Size(); ++i) {
        const LONG slot = IdIndexGet(g_CtsRows[i].id, g_CtsIdIndex);
        if (slot >= 0 && g_CtsList[slot].lastName == u"Moss") row = i;
    }
    ASSERT_GE(row, 0);
    SelectContactRow(row);
    pt::Key(VK_RETURN);
    pt::PumpUntilIdle();
    ASSERT_EQ(ViewId, kViewContactPreview);
    const LONG moss = g_CurItem.oid;

    pt::DrawRecord record;
    Choose([] { pt::Key(VK_TSOFT2); }, u"Edit Contact", [] {
        pt::ActInsideDialog([](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDM_DLG_DONE, 0); });
    });
    ASSERT_FALSE(pt::DialogsShown().empty()) << "the editor opened";
    ASSERT_EQ(ViewId, kViewContactPreview);
    InvalidateRect(g_Frame.mainWnd, nullptr, TRUE);
    pt::PumpUntilIdle();
    std::string shown;
    for (const auto& text : record.ScreenTexts()) shown += platform::ToUtf8(text.text) + "|";
    EXPECT_NE(shown.find("Moss"), std::string::npos) << shown;
    EXPECT_NE(shown.find("555 0101"), std::string::npos) << "the phone line: " << shown;

    pt::Key("BACK");
    pt::PumpUntilIdle();
    ASSERT_EQ(ViewId, kViewContacts);
    EXPECT_EQ(SelectedContactOid(), moss);
}

// After Remove Project took the project from every item, the category filter still offered the
// project's category; a category of the user's own stays offered, held by an item or not.
TEST_F(ItemViews, TheFilterNoLongerOffersAProjectRemovedFromEveryItem) {
    AddTask("Dig beds", "Prj:garden shed & co");
    AddTask("Paint", "Prj:Shed");
    const std::string post = AddTask("Post", "Errands");
    Devicectl({"pim", "set", post, "--categories", ""});
    // The rows of the tasks view's "Filter On" dialog, opened from the Menu and cancelled.
    const auto offered = [this] {
        Command(IDM_VIEW_TASKS);
        EXPECT_EQ(ViewId, kViewTasks);
        std::vector<std::u16string> rows;
        EXPECT_TRUE(testsupport::ChooseFromMenu(u"Filter", [&rows](HWND dialog) {
            rows = testsupport::ListRows(GetDlgItem(dialog, IDC_FILTER_LIST));
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        }));
        return rows;
    };
    const auto has = [](const std::vector<std::u16string>& rows, std::u16string_view name) {
        return std::find(rows.begin(), rows.end(), name) != rows.end();
    };
    OpenProjects();
    const std::vector<std::u16string> before = offered();
    EXPECT_TRUE(has(before, u"Prj:garden shed & co"));
    EXPECT_TRUE(has(before, u"Errands"));

    Command(IDM_VIEW_PROJECTS);
    ASSERT_EQ(ViewId, kViewProjects);
    const HTREEITEM shed = FindPrjNode(u"garden shed & co");
    ASSERT_NE(shed, nullptr);
    pt::AnswerMessageBox(IDYES);
    const POINT at = NodePoint(shed);
    Choose([at] { pt::Hold(at.x, at.y); }, u"Remove Project");
    ASSERT_EQ(FindPrjNode(u"garden shed & co"), nullptr);
    EXPECT_EQ(Listed("tasks", "Dig beds").find("Prj:"), std::string::npos);

    const std::vector<std::u16string> after = offered();
    EXPECT_FALSE(has(after, u"Prj:garden shed & co")) << "no item holds the project's category";
    EXPECT_TRUE(has(after, u"Prj:Shed"));
    EXPECT_TRUE(has(after, u"Errands")) << "the user's own category stays, unused";
}

}  // namespace
