// The real program: started headless with an input script it shows its main window, writes a
// screenshot and closes cleanly; a second start hands its switch to the running window and ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/cmd_line.h"
#include "core/main_messages.h"
#include "extras/spinner_items.h"
#include "frame/single_instance.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/testing_display.h"
#include "platform/testing_user.h"
#include "platform/user.h"
#include "tests/frame/frame_fixture.h"
#include "tests/support/database_pages.h"
#include "tests/support/devicectl_run.h"
#include "tests/support/png_pixels.h"

namespace {

namespace fs = std::filesystem;

constexpr auto kProgramTimeout = std::chrono::seconds(90);
constexpr int kTimeoutSeconds = 60;

// Runs the program on the test's device with the environment and switches given; its exit status
// (0 success).
int RunProgram(const fs::path& root, const std::string& environment, const std::string& switches,
               const fs::path& log) {
    const std::string command = "QUORVIA_DEVICE='" + root.string() + "' QUORVIA_HEADLESS=1 " + environment +
                                " timeout " + std::to_string(kTimeoutSeconds) + " '" QV_QUORVIA_BINARY "' " +
                                switches + " > '" + log.string() + "' 2>&1";
    return std::system(command.c_str());
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The program started on `root` with the input `script` ends with 0 and says that its store was found
// damaged and kept aside, with `words` for what was kept: once on its standard error, whichever
// process set it aside (a start that did so said it three times).
void ExpectTheStartSaysTheStoreKeptAside(const fs::path& root, const char* script, const std::string& words) {
    const fs::path file = root / "start.script";
    std::ofstream(file) << script;
    const fs::path log = root / "start.log";
    EXPECT_EQ(RunProgram(root, "QUORVIA_SCRIPT='" + file.string() + "'", "", log), 0) << ReadAll(log);
    const std::string said = ReadAll(log);
    const std::string aside = (root / "pim.vol.damaged-").string();
    EXPECT_NE(said.find("pim.vol was found damaged and kept as " + aside), std::string::npos) << said;
    EXPECT_NE(said.find(words), std::string::npos) << said;
    std::size_t times = 0;
    for (std::size_t at = said.find(aside); at != std::string::npos; at = said.find(aside, at + 1)) ++times;
    EXPECT_EQ(times, 1u) << said;
}

class Program : public frametest::FrameTest {
protected:
    fs::path OutputDir() const {
        const fs::path dir = fs::path(QV_TEST_OUTPUT_DIR) / "e2e";
        fs::create_directories(dir);
        return dir;
    }

    // Runs the program in its task list, holding one completed task, with a script that chooses
    // "Delete Completed Tasks" (Menu, More, More; it asks first) and then runs `after`; the exit status.
    int DeleteCompletedTasks(const std::string& name, const std::string& after, const fs::path& log) {
        EXPECT_EQ(testsupport::RunDevicectl(device_.Root(), {"pim", "add", "task", "--subject", "Water plants", "--due",
                                                             "2026-12-10", "--complete", "1"})
                      .status,
                  0);
        WriteSetting(u"STARTON30", kStartTasks);
        const fs::path script = device_.Root() / name;
        std::ofstream(script) << "settle\nkey SOFT2\nkey DOWN\nkey DOWN\nkey DOWN\nkey RIGHT\nkey DOWN\nkey DOWN\n"
                                 "key DOWN\nkey ENTER\n"
                              << after;
        return RunProgram(device_.Root(), "QUORVIA_SCRIPT='" + script.string() + "'", "", log);
    }
    std::string ListedTasks() { return testsupport::RunDevicectl(device_.Root(), {"pim", "list", "tasks"}).out; }
};

TEST_F(Program, StartsShowsItsMainWindowAndClosesCleanly) {
    WriteSetting(u"STARTON30", kStartLastView);
    const fs::path shot = OutputDir() / "main_window.png";
    const fs::path turned = OutputDir() / "main_window_landscape.png";
    fs::remove(shot);
    fs::remove(turned);
    const fs::path script = device_.Root() / "start.script";
    std::ofstream(script) << "wait 100\nshot " << shot.string() << "\nrotate\nshot " << turned.string() << "\nquit\n";
    const fs::path log = device_.Root() / "program.log";

    const int status = RunProgram(device_.Root(), "QUORVIA_SCRIPT='" + script.string() + "'", "", log);
    EXPECT_EQ(status, 0) << ReadAll(log);
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 0u);
    EXPECT_TRUE(fs::exists(turned));
    // The close stored the view to start in next time, and the start registered the file types.
    EXPECT_EQ(ReadSetting(u"LASTFORSTART"), kStartMonth);
    RegKey wallet;
    EXPECT_EQ(wallet.Open(HKEY_CLASSES_ROOT, u".zqw"), ERROR_SUCCESS);
}

TEST_F(Program, DigitKeysSwitchViewsAndTheLastOneIsRemembered) {
    WriteSetting(u"STARTON30", kStartLastView);
    const fs::path week = OutputDir() / "week_view.png";
    const fs::path month = OutputDir() / "month_view.png";
    fs::remove(week);
    fs::remove(month);
    const fs::path script = device_.Root() / "views.script";
    // '5' the week view, '4' back to the month view, '5' the week view again, then close.
    std::ofstream(script) << "settle\nkey 5\nwait 100\nshot " << week.string() << "\nkey 4\nwait 100\nshot "
                          << month.string() << "\nkey 5\nwait 100\nquit\n";
    const fs::path log = device_.Root() / "views.log";

    const int status = RunProgram(device_.Root(), "QUORVIA_SCRIPT='" + script.string() + "'", "", log);
    EXPECT_EQ(status, 0) << ReadAll(log);
    EXPECT_TRUE(fs::exists(week));
    EXPECT_TRUE(fs::exists(month));
    // The program closed in the week view: the next start opens it.
    EXPECT_EQ(ReadSetting(u"LASTFORSTART"), kStartWeek);
}

TEST_F(Program, ExitInTheMenuClosesTheProgram) {
    WriteSetting(u"STARTON30", kStartLastView);
    const fs::path never = device_.Root() / "still_open.png";
    const fs::path script = device_.Root() / "exit.script";
    // "Menu", up from the top to its last entry "Exit", and choose it; the lines after it never run
    // (the wait is far longer than the slowest close, far shorter than the run's time limit).
    std::ofstream(script) << "key SOFT2\nkey UP\nkey ENTER\nwait 30000\nshot " << never.string() << "\nquit\n";
    const fs::path log = device_.Root() / "program.log";

    EXPECT_EQ(RunProgram(device_.Root(), "QUORVIA_SCRIPT='" + script.string() + "'", "", log), 0) << ReadAll(log);
    EXPECT_FALSE(fs::exists(never));
    EXPECT_EQ(ReadSetting(u"LASTFORSTART"), kStartMonth);
}

// A line right after Back closed a view, or right after a message box opened, was lost: Back from the
// Day view dropped the keys queued meanwhile, and a box's first key went to the window behind it
// before the box was up. Each line now runs once the program waits for it.
TEST_F(Program, TheLineAfterBackOrAnOpeningMessageBoxIsNotLost) {
    WriteSetting(u"STARTON30", kStartLastView);
    const fs::path log = device_.Root() / "program.log";
    const fs::path back = device_.Root() / "back.script";
    // Enter opens the selected day, Back goes back to the month, 5 to the week view.
    std::ofstream(back) << "settle\nkey ENTER\nkey BACK\nkey 5\nquit\n";
    EXPECT_EQ(RunProgram(device_.Root(), "QUORVIA_SCRIPT='" + back.string() + "'", "", log), 0) << ReadAll(log);
    EXPECT_EQ(ReadSetting(u"LASTFORSTART"), kStartWeek) << "the 5 after Back was lost";

    // Enter answers Yes in the box that asks.
    EXPECT_EQ(DeleteCompletedTasks("box.script", "key ENTER\nquit\n", log), 0) << ReadAll(log);
    EXPECT_EQ(ListedTasks(), "") << "the box's Enter was lost";
}

// A line whose input no window can take ends the run with the file, the line and why.
TEST_F(Program, ATapBesideAnOpenMessageBoxEndsTheScriptWithItsLine) {
    const fs::path log = device_.Root() / "program.log";
    EXPECT_EQ(WEXITSTATUS(DeleteCompletedTasks("beside.script", "tap 2 40\nkey ENTER\nquit\n", log)), 2);
    const std::string said = ReadAll(log);
    EXPECT_NE(said.find("beside.script, line 11: no window takes the tap at 2 40"), std::string::npos) << said;
    EXPECT_NE(ListedTasks(), "") << "nothing after it ran";
}

// The device's tool takes the screen of the program while it runs.
TEST_F(Program, DevicectlTakesTheRunningProgramsScreen) {
    WriteSetting(u"STARTON30", kStartLastView);
    const fs::path script = device_.Root() / "idle.script";
    // The program runs until the test is done with it.
    const fs::path over = device_.Root() / "over";
    std::ofstream(script) << "await " << over.string() << "\nquit\n";
    const fs::path log = device_.Root() / "program.log";
    const fs::path shot = OutputDir() / "devicectl_screenshot.png";
    fs::remove(shot);
    std::atomic<bool> done = false;
    std::thread program([&] {
        RunProgram(device_.Root(), "QUORVIA_SCRIPT='" + script.string() + "'", "", log);
        done = true;
    });
    const fs::path tool = fs::path(QV_TEST_OUTPUT_DIR) / ".." / "tools" / "devicectl";
    const std::string command = "QUORVIA_DEVICE='" + device_.Root().string() + "' ASAN_OPTIONS=detect_leaks=0 '" +
                                tool.string() + "' screenshot '" + shot.string() + "' > /dev/null 2>&1";
    bool taken = false;
    const auto until = std::chrono::steady_clock::now() + kProgramTimeout;
    while (!taken && !done && std::chrono::steady_clock::now() < until) {
        taken = std::system(command.c_str()) == 0;
        if (!taken) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    std::ofstream{over};
    program.join();
    ASSERT_TRUE(taken) << ReadAll(log);
    EXPECT_GT(fs::file_size(shot), 0u);
}

// On a desktop (a virtual X display) the mouse is the stylus: a hold on a month day leaves the
// new-item menu on the screen when the button comes up, and a double click on a day opens its Day view.
TEST_F(Program, OnTheDesktopAHoldLeavesItsMenuAndADoubleClickOpensTheDay) {
    const fs::path xdotool = "/usr/bin/xdotool";
    if (!fs::exists(xdotool)) GTEST_SKIP() << "xdotool is not installed (scripts/setup-deps)";
    platform::testing::VirtualDisplay display;
    if (!display.Started()) GTEST_SKIP() << "no Xvfb";
    // A device of its own: this test's process shows a screen of its own on its device, which the
    // screenshots must not find instead of the program's.
    const fs::path root = device_.Root() / "desktop-device";
    fs::create_directories(root);
    const fs::path tool = fs::path(QV_TEST_OUTPUT_DIR) / ".." / "tools" / "devicectl";
    const std::string devicectl = "QUORVIA_DEVICE='" + root.string() + "' ASAN_OPTIONS=detect_leaks=0 '" +
                                  tool.string() + "' ";
    ASSERT_EQ(std::system((devicectl + "reg set 'HKCU\\Software\\Hollyfen\\Quorvia\\Settings' STARTON30 dword " +
                           std::to_string(kStartLastView) + " > /dev/null").c_str()),
              0);
    const fs::path log = device_.Root() / "desktop.log";
    std::atomic<bool> done = false;
    int status = -1;
    std::thread program([&] {
        // The desktop's own libraries keep allocations past their end, which the leak checker would
        // count against the program; its own leaks are checked by the headless runs.
        const std::string command = "env -u QUORVIA_HEADLESS -u QUORVIA_SCRIPT -u WAYLAND_DISPLAY "
                                    "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 DISPLAY=" +
                                    display.Name() + " QUORVIA_DEVICE='" + root.string() + "' timeout " +
                                    std::to_string(kTimeoutSeconds) + " '" QV_QUORVIA_BINARY "' > '" + log.string() +
                                    "' 2>&1";
        status = std::system(command.c_str());
        done = true;
    });
    const std::string x = "DISPLAY=" + display.Name() + " timeout 20 " + xdotool.string() + " ";
    auto run = [&](const std::string& args) { return std::system((x + args + " > /dev/null 2>&1").c_str()) == 0; };
    auto shot = [&](const fs::path& file) {
        return std::system((devicectl + "screenshot '" + file.string() + "' > /dev/null 2>&1").c_str()) == 0;
    };
    auto whiteRow = [](const fs::path& file, int y) {
        for (int x = 0; x < 240; ++x)
            if (testsupport::PngPixel(file.string(), x, y) != RGB(255, 255, 255)) return false;
        return true;
    };
    // The window is up and the month view drawn (not the picture shown while loading): its weekday
    // band at the top, its grid's lines across the screen.
    const fs::path before = OutputDir() / "desktop_month.png";
    auto monthShown = [&] {
        return shot(before) && testsupport::PngPixel(before.string(), 2, 40) != RGB(255, 255, 255) && !whiteRow(before, 100);
    };
    bool up = run("search --sync --onlyvisible --name Quorvia");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (up && !monthShown() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::seconds(1));
    up = up && monthShown();
    // A day in the middle of the month grid; a spot of the grid the menu then covers (on the
    // Saturday column, not white), and one far from it.
    const int dayX = 120, dayY = 130, underX = 222, underY = 150, farX = 10, farY = 80;
    const std::string move = "search --onlyvisible --name Quorvia windowfocus --sync mousemove --window %1 ";
    const fs::path held = OutputDir() / "desktop_hold.png";
    const fs::path day = OutputDir() / "desktop_day.png";
    const bool heldDone = up && run(move + std::to_string(dayX) + " " + std::to_string(dayY) + " mousedown 1 sleep 1.5 mouseup 1 sleep 1") && shot(held);
    const bool doubled = heldDone && run("key Escape sleep 1 " + move + std::to_string(dayX) + " " + std::to_string(dayY) +
                                         " click --repeat 2 --delay 80 1 sleep 2") &&
                         shot(day);
    // "Menu", up to its last entry "Exit", and choose it.
    if (doubled) run("key F2 sleep 0.5 key Up sleep 0.5 key Return");
    const auto end = std::chrono::steady_clock::now() + kProgramTimeout;
    while (!done && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    program.join();
    ASSERT_TRUE(up) << ReadAll(log);
    ASSERT_TRUE(heldDone) << ReadAll(log);
    EXPECT_TRUE(doubled);
    EXPECT_EQ(status, 0) << ReadAll(log);
    // The menu lies at the pen, over the grid; the rest of the grid is as it was, no editor covers it.
    EXPECT_EQ(testsupport::PngPixel(held.string(), underX, underY), RGB(255, 255, 255));
    EXPECT_NE(testsupport::PngPixel(before.string(), underX, underY), RGB(255, 255, 255));
    EXPECT_EQ(testsupport::PngPixel(held.string(), farX, farY), testsupport::PngPixel(before.string(), farX, farY));
    // The double click opened the day: a heading band over an empty list where the grid's lines were
    // (the device holds no items).
    EXPECT_TRUE(whiteRow(day, 100));
    EXPECT_NE(testsupport::PngPixel(day.string(), 120, 38), RGB(255, 255, 255));
}

std::vector<UINT> g_handedOver;
WNDPROC g_mainProc = nullptr;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg >= kMsgCmdTasks && msg <= kMsgCmdTxtFile) g_handedOver.push_back(msg);
    return CallWindowProcW(g_mainProc, hwnd, msg, wp, lp);
}

TEST_F(Program, SecondStartHandsItsSwitchToTheRunningWindowAndEnds) {
    // This process is the running instance: it holds the mutex and shows the main window.
    int otherRuns = -1;
    ASSERT_EQ(CheckSingleInstance(kMainWndClass, otherRuns), S_OK);
    ASSERT_EQ(otherRuns, 0);
    ASSERT_EQ(InitInstance(g_Main.instance, SW_SHOW), 1);
    const HWND window = g_Frame.mainWnd;
    g_handedOver.clear();
    g_mainProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
    platform::testing::PumpUntilIdle();
    platform::testing::ClearForegroundWindow();
    // The running instance keeps "STARTCONTACTSPIN" on; the second start reads it.
    g_Settings.startContactSpin = 1;
    SaveSettings();

    struct Case {
        const char* switches;
        UINT message;
    };
    const Case cases[] = {{"TASKS TASK:12", kMsgCmdTasks}, {"/CONTACTS", kMsgCmdSpinner}};
    for (const Case& c : cases) {
        g_handedOver.clear();
        std::atomic<bool> done = false;
        int status = -1;
        const fs::path log = device_.Root() / "second.log";
        std::thread second([&] {
            status = RunProgram(device_.Root(), "", c.switches, log);
            done = true;
        });
        const bool ended = platform::testing::PumpUntil([&] { return done.load(); }, kProgramTimeout);
        second.join();
        ASSERT_TRUE(ended);
        EXPECT_EQ(status, 0) << ReadAll(log);
        EXPECT_EQ(g_handedOver, std::vector<UINT>{c.message}) << c.switches;
        EXPECT_EQ(GetForegroundWindow(), window);
        platform::testing::ClearForegroundWindow();
    }
    // The spinner message came while the window was in front: it opens on the contacts.
    {
        // The spinner took the switch: the contacts entry is in front and the switch is used up.
        const int front = FindSpinnerItemAtPos(0);
        EXPECT_EQ(front >= 0 ? g_Spinner.entries[front].name : std::u16string(), u"Contacts");
        EXPECT_EQ(g_Main.contactsSpinner, 0);
    }
    DestroyWindow(window);
    CloseHandle(g_CmdLine.mutex);
}

// Started with no screen anyone sees and nothing to drive it, the program says how to run it and
// ends with 2 at once, instead of running on unseen; a display that names no server counts as none.
TEST_F(Program, WithoutADisplayOrAScriptItSaysHowToRunItAndEnds) {
    for (const char* display : {"", "DISPLAY=:97 "}) {
        SCOPED_TRACE(display);
        const fs::path log = device_.Root() / "nodisplay.log";
        const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QUORVIA_HEADLESS -u QUORVIA_SCRIPT ") +
                                    display + "QUORVIA_DEVICE='" + device_.Root().string() + "' timeout " +
                                    std::to_string(kTimeoutSeconds) + " '" QV_QUORVIA_BINARY "' TODAY > '" +
                                    log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2) << ReadAll(log);
        const std::string said = ReadAll(log);
        EXPECT_NE(said.find("no display"), std::string::npos) << said;
        EXPECT_NE(said.find("QUORVIA_HEADLESS=1 QUORVIA_SCRIPT="), std::string::npos) << said;
        EXPECT_NE(said.find("Xvfb"), std::string::npos) << said;
    }
}

// A switch the program does not know is said, and the program goes on.
TEST_F(Program, AnUnknownSwitchIsSaid) {
    const fs::path script = device_.Root() / "quit.script";
    std::ofstream(script) << "quit\n";
    const fs::path log = device_.Root() / "switch.log";
    const int status =
        RunProgram(device_.Root(), "QUORVIA_SCRIPT='" + script.string() + "'", "--verbose TODAY", log);
    EXPECT_EQ(status, 0) << ReadAll(log);
    const std::string said = ReadAll(log);
    EXPECT_NE(said.find("unknown switch \"--verbose\""), std::string::npos) << said;
    EXPECT_EQ(said.find("unknown switch \"TODAY\""), std::string::npos) << said;
}

// A device folder the program cannot write in was taken for another instance holding the lock: the
// program ended at once with 0 and said nothing. It says what is wrong, on standard error and in a
// message box (answered here by the script), and fails. As root, which writes whatever the modes
// say, the program runs without the capabilities that let it.
TEST_F(Program, AReadOnlyDeviceFolderIsSaidAndTheStartFails) {
    std::string wrapper;
    if (::geteuid() == 0) {
        if (std::system("setpriv --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "root without setpriv";
        wrapper = "setpriv --bounding-set=-dac_override,-dac_read_search,-fowner ";
    }
    const fs::path folder = device_.Root() / "readonly";
    fs::create_directories(folder / "files");
    fs::create_directories(folder / "run");
    const fs::path script = device_.Root() / "answer.script";
    std::ofstream(script) << "key ENTER\n";
    ASSERT_EQ(std::system(("chmod -R a-w '" + folder.string() + "'").c_str()), 0);
    const fs::path log = device_.Root() / "readonly.log";
    const std::string command = "QUORVIA_DEVICE='" + folder.string() + "' QUORVIA_HEADLESS=1 QUORVIA_SCRIPT='" +
                                script.string() + "' timeout " + std::to_string(kTimeoutSeconds) + " " + wrapper +
                                "'" QV_QUORVIA_BINARY "' > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::system(("chmod -R u+w '" + folder.string() + "'").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << ReadAll(log);
    const std::string said = ReadAll(log);
    EXPECT_NE(said.find("The program cannot start: the device folder " + folder.string() + " is read-only."),
              std::string::npos)
        << said;
}

// A store found damaged is kept aside and a new one begun; the note of it reached only the next
// process that opened the store, so a program started after two devicectl runs showed an empty
// store without a word. The program's next start says it, once.
TEST_F(Program, AStoreKeptAsideIsSaidByTheNextProgramStartOnce) {
    std::ofstream(device_.Root() / "pim.vol", std::ios::binary | std::ios::trunc) << std::string(6000, 'x');
    EXPECT_EQ(testsupport::RunDevicectl(device_.Root(), {"pim", "add", "task", "--subject", "First"}).status, 0);
    EXPECT_EQ(testsupport::RunDevicectl(device_.Root(), {"pim", "add", "task", "--subject", "Second"}).status, 0);
    ExpectTheStartSaysTheStoreKeptAside(device_.Root(), "box\nkey ENTER\nsettle\nquit\n",
                                        "; its items could not be read; a new one was begun.");
    const fs::path log = device_.Root() / "kept.log";
    const fs::path quit = device_.Root() / "quit.script";
    std::ofstream(quit) << "quit\n";
    EXPECT_EQ(RunProgram(device_.Root(), "QUORVIA_SCRIPT='" + quit.string() + "'", "", log), 0) << ReadAll(log);
    EXPECT_EQ(ReadAll(log).find("was found damaged"), std::string::npos) << "said once";
}

// Two bytes of a page of the start index made it hide half its entries: SQLite reads it as any other
// page, and the program showed a calendar short of those items without a word. Its start's reads
// count the items through another tree too: the difference is damage, the store is salvaged, and the
// start-up box says it; devicectl then lists every item.
TEST_F(Program, AStoreWhoseIndexPageHidesItemsIsSalvagedAndSaidAtTheStart) {
    const fs::path calendar = device_.Root() / "many.ics";
    {
        std::ofstream out(calendar);
        out << "BEGIN:VCALENDAR\nVERSION:2.0\n";
        for (int i = 0; i < 1000; ++i)
            out << "BEGIN:VEVENT\nUID:" << i << "\nDTSTART:202612" << (10 + i % 18) << "T" << (10 + i % 10)
                << "0000\nDURATION:PT30M\nSUMMARY:Meeting " << i << "\nEND:VEVENT\n";
        out << "END:VCALENDAR\n";
    }
    ASSERT_EQ(testsupport::RunDevicectl(device_.Root(), {"pim", "import", calendar.string()}).status, 0);
    const fs::path path = device_.Root() / "pim.vol";
    std::string bytes = ReadAll(path);
    const std::size_t page = testsupport::MiddleLeafOf(bytes, "items_by_start");
    ASSERT_GT(page, 1u);
    ASSERT_TRUE(testsupport::HideHalfTheCells(bytes, page));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ExpectTheStartSaysTheStoreKeptAside(device_.Root(), "box\nkey ENTER\nsettle\nquit\n",
                                        "; all its 1000 items were copied into a new one.");
    const auto listed = testsupport::RunDevicectl(device_.Root(), {"pim", "list", "appointments", "--from",
                                                                   "2026-12-01", "--to", "2026-12-31"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\t'), 1000 * 4) << listed.out.substr(0, 2000);
}

// 50 appointments, a clean close, then a page of the store overwritten: the listing still read
// all 50, but the program's start found the damage, set the whole file aside and began an empty
// store. Now the program keeps every item that reads, says so in its start-up box, and devicectl
// lists the same 50 items.
TEST_F(Program, AStoreWithADamagedPageKeepsEveryItemThatReadsAndSaysSo) {
    const fs::path calendar = device_.Root() / "fifty.ics";
    {
        std::ofstream out(calendar);
        out << "BEGIN:VCALENDAR\nVERSION:2.0\n";
        for (int i = 0; i < 50; ++i)
            out << "BEGIN:VEVENT\nUID:" << i << "\nDTSTART:20261210T" << (10 + i % 10) << "0000\nDTEND:20261210T"
                << (10 + i % 10) << "3000\nSUMMARY:Meeting " << i << "\nEND:VEVENT\n";
        out << "END:VCALENDAR\n";
    }
    ASSERT_EQ(testsupport::RunDevicectl(device_.Root(), {"pim", "import", calendar.string()}).status, 0);
    {
        std::fstream store(device_.Root() / "pim.vol", std::ios::binary | std::ios::in | std::ios::out);
        store.seekp(4096);  // page 2: the items' own rows
        store << std::string(4096, '\xA5');
    }
    ExpectTheStartSaysTheStoreKeptAside(device_.Root(), "box\nkey ENTER\nsettle\nquit\n",
                                        "; all its 50 items were copied into a new one.");
    const auto listed = testsupport::RunDevicectl(device_.Root(), {"pim", "list", "appointments"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\t'), 50 * 4) << listed.out;
}

}  // namespace
