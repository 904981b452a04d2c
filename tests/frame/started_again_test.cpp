// The views draw what the store holds in a program started again in the same process, after the last
// one had made their windows: every way into the contacts view (the menu command, the view's key, Back
// from a contact's preview, after Options turned the picture grid on or off, after a theme), and each
// other view with a window of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/app_settings.h"
#include "core/cmd_line.h"
#include "core/theme.h"
#include "core/theme_record.h"
#include "core/view_id.h"
#include "options/options_state.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_draw.h"
#include "program_fixture.h"
#include "resources/resource.h"
#include "tests/support/menu_keys.h"

namespace {

namespace pt = platform::testing;

class StartedAgain : public frametest::ProgramTest {
protected:
    ~StartedAgain() override { g_Theme = ThemeRec(); }

    // The names `devicectl pim list contacts` gives, sorted.
    std::vector<std::u16string> StoredNames() {
        std::stringstream lines(Devicectl({"pim", "list", "contacts"}));
        std::vector<std::u16string> names;
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            std::stringstream cells(line);
            for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
            if (fields.size() > 3) names.push_back(platform::FromUtf8(fields[3]));
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The stored names the view drew inside its shown window, sorted. The grid wraps a name under
    // its picture: a cell's text stands for the name it begins, less the dots of a cut.
    static std::vector<std::u16string> DrawnNames(const pt::DrawRecord& record,
                                                  const std::vector<std::u16string>& stored) {
        const HWND view = g_Settings.ctsIcon != 0 ? g_CtsGrid.window : g_CtsListWnd;
        RECT area{};
        if (IsWindowVisible(view)) GetWindowRect(view, &area);
        std::vector<std::u16string> names;
        for (const pt::DrawnText& drawn : record.ScreenTextsIn(area)) {
            std::u16string_view text = drawn.text;
            if (g_Settings.ctsIcon != 0)
                while (text.ends_with(u'.')) text.remove_suffix(1);
            for (const std::u16string& name : stored) {
                const bool shows = g_Settings.ctsIcon != 0 ? !text.empty() && name.starts_with(text) : name == text;
                if (shows && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static void ToggleGrid() { ToggleInOptions(kPageContacts, &g_Settings.ctsIcon); }

    // Options > Menu > Display > Select Standard Theme (the one in use) > Done.
    static void ChooseStandardTheme() {
        bool chosen = false;
        pt::ActInsideDialog([&](HWND) {
            chosen = testsupport::ChooseFromMenuPath({u"Display", u"Select Standard Theme"}, [](HWND) {
                pt::Key(VK_TSOFT1);
            });
            pt::Key(VK_TSOFT1);  // Done
            pt::PumpUntilIdle();
        });
        Command(IDM_OPTIONS);
        EXPECT_TRUE(chosen);
    }

    // The program ends by its own Exit; the next one starts in this process as a fresh program
    // does, the views' windows its own to make.
    void ExitAndStartAgain() {
        Command(IDM_EXIT);
        ASSERT_FALSE(IsWindow(g_Frame.mainWnd));
        EndProgram();
        ASSERT_NE(Open(), nullptr);
    }
};

void ShowByCommand() { SendMessageW(g_Frame.mainWnd, WM_COMMAND, IDM_VIEW_CONTACTS, 0); }

struct PathCase {
    const char* name;
    void (*before)();  // in the program that takes the path, from the month view; none: nullptr
    void (*into)();    // the way into the contacts view
    LONG grid;         // the picture grid shows instead of the list at the end
};

}  // namespace

TEST_F(StartedAgain, EveryWayIntoTheContactsDrawsTheStoredContacts) {
    // A device whose contact card is the program's own preview, not the system's.
    platform::DeviceProfile profile = platform::Profile();
    profile.osMajor = 4;
    device_.SetProfile(profile);
    Devicectl({"pim", "import", std::string(QV_FIXTURES_DIR) + "/pim/contacts.vcf"});
    const std::vector<std::u16string> stored = StoredNames();
    ASSERT_EQ(stored.size(), 4u);
    const PathCase kPaths[] = {
        {"menu command", nullptr, ShowByCommand, 0},
        {"the view's key", nullptr, [] { pt::Key('9'); }, 0},
        {"Back from a contact's preview",
         [] {
             ShowByCommand();
             pt::PumpUntilIdle();
             pt::Key(VK_RETURN);
             pt::PumpUntilIdle();
             ASSERT_EQ(ViewId, kViewContactPreview);
         },
         [] { pt::Key("BACK"); }, 0},
        {"after Options turned the grid on", [] { ToggleGrid(); }, ShowByCommand, 1},
        {"after Options turned the grid on and off",
         [] {
             ToggleGrid();
             ShowByCommand();
             pt::PumpUntilIdle();
             ToggleGrid();
             SendMessageW(g_Frame.mainWnd, WM_COMMAND, IDM_VIEW_MONTH, 0);
         },
         ShowByCommand, 0},
        {"after a theme", [] { ChooseStandardTheme(); }, ShowByCommand, 0},
    };
    for (const PathCase& path : kPaths) {
        SCOPED_TRACE(path.name);
        WriteSetting(u"STARTON30", kStartMonth);
        WriteSetting(u"CTSICON", 0);
        ASSERT_NE(Open(), nullptr);
        // The last program closed over the contacts view, its list and grid both made.
        ShowByCommand();
        pt::PumpUntilIdle();
        ASSERT_EQ(ViewId, kViewContacts);
        ToggleGrid();
        ToggleGrid();
        ExitAndStartAgain();
        if (path.before) path.before();
        pt::PumpUntilIdle();
        pt::DrawRecord record;
        path.into();
        pt::PumpUntilIdle();
        ASSERT_EQ(ViewId, kViewContacts);
        ASSERT_EQ(g_Settings.ctsIcon, path.grid);
        EXPECT_EQ(DrawnNames(record, stored), stored) << Dump(record);
        CloseProgram();
    }
}

struct ViewCase {
    const char* name;
    UINT command;
    LONG view;
    HWND (*window)();
    const char16_t* text;  // what the store holds, drawn in the view's window
};

HWND ShownDatesWindow() {
    return IsWindowVisible(g_ViewWnds.agendaView) ? g_ViewWnds.agendaView : g_ViewWnds.scheduleList;
}

const ViewCase kViews[] = {
    {"tasks", IDM_VIEW_TASKS, kViewTasks, [] { return g_ViewWnds.taskList; }, u"Dig beds"},
    {"dates", IDM_VIEW_DATES, kViewDates, ShownDatesWindow, u"Kick-off"},
    {"projects", IDM_VIEW_PROJECTS, kViewProjects, [] { return g_ViewWnds.projectTree; }, u"Garden"},
    {"wallet", IDM_VIEW_WALLET, kViewWallet, [] { return g_ViewWnds.walletTree; }, u"Generic Password"},
    {"notes", IDM_VIEW_NOTES, kViewNotes, [] { return g_ViewWnds.notesList; }, u"Seeds"},
};

TEST_F(StartedAgain, EachViewWithAWindowDrawsTheStore) {
    FreezeTestDay();
    Devicectl({"pim", "add", "task", "--subject", "Dig beds", "--categories", "Prj:Garden"});
    Devicectl({"pim", "add", "appointment", "--subject", "Kick-off", "--start", "2026-12-10 11:00", "--duration",
               "60"});
    WriteRouterWallet();  // in the group "Generic Password"
    const std::filesystem::path notes = device_.HostPath(u"\\My Documents");
    std::filesystem::create_directories(notes);
    std::ofstream(notes / "Seeds.txt") << "Beans, peas\n";
    WriteSetting(u"STARTON30", kStartMonth);
    ASSERT_NE(Open(), nullptr);
    for (const ViewCase& v : kViews) Command(v.command);
    ExitAndStartAgain();
    for (const ViewCase& v : kViews) {
        SCOPED_TRACE(v.name);
        pt::DrawRecord record;
        Command(v.command);
        ASSERT_EQ(ViewId, v.view);
        const HWND window = v.window();
        EXPECT_TRUE(IsWindowVisible(window));
        RECT area{};
        GetWindowRect(window, &area);
        const std::vector<pt::DrawnText> texts = record.ScreenTextsIn(area);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&v](const pt::DrawnText& t) { return t.text.find(v.text) != std::u16string::npos; }))
            << Dump(record);
    }
}
