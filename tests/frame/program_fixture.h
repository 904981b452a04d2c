// The whole program's main window over a PIM store filled first, as a user finds it: items are put
// into the store through the object model before the program starts, then the window is opened and
// driven by commands, taps and keys.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/agenda_view.h"
#include "calendar/go_to_date.h"
#include "calendar/sched_list.h"
#include "core/cur_item.h"
#include "core/date_rec.h"
#include "core/frame_state.h"
#include "core/poom_session.h"
#include "core/program_folder.h"
#include "core/tsk_record.h"
#include "editors/field_list.h"
#include "frame/main_window.h"
#include "frame_fixture.h"
#include "lists/cts_grid.h"
#include "lists/cts_list.h"
#include "lists/letter_tabs.h"
#include "lists/task_view.h"
#include "notes/notes_state.h"
#include "options/options_dlg.h"
#include "platform/commctrl.h"
#include "platform/poom.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/testing_pim.h"
#include "platform/testing_user.h"
#include "platform/text.h"
#include "platform/user.h"
#include "projects/prj_tree.h"
#include "resources/resource.h"
#include "tests/core/loading_fixture.h"
#include "tests/support/devicectl_run.h"
#include "tests/support/paint_again.h"
#include "tests/support/shows_subject.h"
#include "ui/dialog_conventions.h"
#include "ui/list_view_calls.h"
#include "ui/view_windows.h"
#include "wallet/wlt_file.h"
#include "wallet/wlt_item.h"
#include "wallet/wlt_settings.h"

namespace frametest {

// The screens the journeys run on: QVGA and VGA portrait.
struct Screen {
    int width, height;
};
inline constexpr Screen kScreens[] = {{240, 320}, {480, 640}};
inline std::string Name(const Screen& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }
inline POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class ProgramTest : public FrameTest {
protected:
    ProgramTest() {
        // What earlier tests of the binary loaded is not this program's: its load reads the store anew.
        loadtest::ResetLoadedData();
        g_CurItem = CurItem();
        InitCommonControls();
        std::filesystem::create_directories(device_.HostPath(ProgramFolderFile(u"")));
    }
    ~ProgramTest() override {
        CloseProgram();
        if (clockFrozen_) platform::testing::ThawClock();
    }

    // The device's clock stands at Thursday 10 December 2026, 9:00, until the test ends.
    void FreezeTestDay() { FreezeClockAt(2026, 12, 10, 4, 9); }
    // Wednesday 25 March 2009, 8:00: the month the imported fixtures fill.
    void FreezeFixtureDay() { FreezeClockAt(2009, 3, 25, 3, 8); }

    // The default wallet file with one open item, "Router", written before the program starts; the
    // program reads it anew.
    static void WriteRouterWallet() {
        WriteWallet([] {
            WltItem router = g_Wlt.templates[8];
            router.name = u"Router";
            router.itemId = g_Wlt.nextItemId++;
            g_Wlt.items.Append(router);
        });
    }
    // The default wallet file, open and without a password, with the items `add` appends to the
    // wallet's item list once its templates are made.
    template <typename Add>
    static void WriteWallet(Add&& add) {
        g_Wlt = WltState();
        g_WltSettings = WltSettings();
        CreateDirectoryW(u"\\My Documents", nullptr);
        g_Wlt.path = kDefaultWltPath;
        g_Wlt.locked = 0;
        g_Wlt.secured = 0;  // no password to ask for
        FillWalletTemplates();
        add();
        EXPECT_TRUE(WriteWalletFile());
        g_Wlt = WltState();
    }

    // devicectl run as its own process on the test's device, as another program runs it; what it
    // printed. It must succeed.
    std::string Devicectl(const std::vector<std::string>& args) {
        const testsupport::DevicectlRun run = testsupport::RunDevicectl(device_.Root(), args);
        EXPECT_EQ(run.status, 0) << run.out;
        return run.out;
    }
    // Another program's file `name` (.ics or .vcf) holding `text`, imported; what devicectl printed.
    std::string ImportFile(const std::string& name, const std::string& text) {
        const std::filesystem::path path = device_.Root() / name;
        {
            std::ofstream out(path, std::ios::binary);
            out << text;
        }
        return Devicectl({"pim", "import", path.string()});
    }

    // Ends the program as its window closes, leaving nothing for the next start in this test.
    void CloseProgram() {
        EndProgram();
        // What the views kept beside their windows.
        g_TskListState = {};
        g_SchedList = {};
        g_Agenda = {};
        g_Notes = {};
        g_PrjTree = {};
        g_CtsGrid = {};
        g_Wlt = {};
    }

    // Ends the program as its window closes (unless it has closed itself), and makes ready the next
    // start in this process as a fresh program's: nothing loaded and the frame's state new; what the
    // views kept stays as the closed program left it.
    void EndProgram() {
        if (g_Frame.mainWnd && IsWindow(g_Frame.mainWnd)) DestroyWindow(g_Frame.mainWnd);
        platform::testing::PumpUntilIdle();
        FinishLoadThread();
        // The closed window's quit message, which would stop every later pump.
        MSG quit{};
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        platform::testing::ClearDialogs();
        platform::testing::ClearMessageBoxes();
        platform::testing::CloseItemCardApps();
        // The selection the last program made is no item of the next one's.
        g_CurItem = CurItem();
        loadtest::ResetLoadedData();
        ResetFrameGlobals();
        g_Main.instance = GetModuleHandleW(nullptr);
    }

    void UseScreen(int width, int height) {
        platform::DeviceProfile profile = platform::Profile();
        profile.screenWidth = width;
        profile.screenHeight = height;
        device_.SetProfile(profile);
        // The shell lays its bars and work area out for the new screen.
        sizedScreen_.reset();
        sizedScreen_.emplace();
    }

    HWND Open() {
        EXPECT_EQ(InitInstance(g_Main.instance, SW_SHOW), 1);
        platform::testing::PumpUntilIdle();
        FinishLoadThread();
        platform::testing::PumpUntilIdle();
        return g_Frame.mainWnd;
    }

    // The program opened on the task list sorted by name, contacts as a list.
    void OpenTasksByName() {
        WriteSetting(u"STARTON30", kStartTasks);
        WriteSetting(u"TASKSORT", kTskSortName);
        WriteSetting(u"CTSICON", 0);
        Open();
        ASSERT_EQ(ViewId, kViewTasks);
    }

    // A stylus tap on the middle of a list row, as the user taps it on the screen.
    static void TapListRow(HWND list, int row) {
        RECT r{};
        r.left = LVIR_BOUNDS;
        ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)));
        POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(list, &middle);
        platform::testing::Tap(middle.x, middle.y);
        platform::testing::PumpUntilIdle();
    }

    std::optional<platform::testing::TestScreen> sizedScreen_;

    // The view's area of the screen (below the title bar, above the soft keys).
    static RECT ViewRect() {
        RECT client{};
        GetClientRect(g_Frame.mainWnd, &client);
        MapWindowPoints(g_Frame.mainWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
        return client;
    }
    static std::vector<platform::testing::DrawnText> ViewTexts(const platform::testing::DrawRecord& record) { return record.ScreenTextsIn(ViewRect()); }
    // Where the view last drew this text (the first such, from the top), if it did.
    static std::optional<RECT> Drawn(const platform::testing::DrawRecord& record, std::u16string_view text) {
        std::optional<RECT> found;
        for (const auto& t : ViewTexts(record))
            if (t.text == text && (!found || t.rect.top < found->top)) found = t.rect;
        return found;
    }
    // The colour the view last drew the text in, 0xFFFFFFFF when it did not draw it.
    static COLORREF DrawnColour(const platform::testing::DrawRecord& record, std::u16string_view text) {
        COLORREF colour = 0xFFFFFFFF;
        for (const auto& t : ViewTexts(record))
            if (t.text == text) colour = t.color;
        return colour;
    }
    static std::string Dump(const std::vector<platform::testing::DrawnText>& texts) {
        std::string out;
        for (const auto& t : texts)
            out += std::to_string(t.rect.left) + "," + std::to_string(t.rect.top) + " [" + platform::ToUtf8(t.text) + "]\n";
        return out;
    }
    static std::string Dump(const platform::testing::DrawRecord& record) { return Dump(ViewTexts(record)); }

    // The row of the view that shows the subject tapped, then Enter: its preview, view `preview`.
    static void OpenPreviewByTap(platform::testing::DrawRecord& record, std::u16string_view subject, LONG preview) {
        namespace pt = platform::testing;
        record.Clear();
        testsupport::InvalidateWithChildren(g_Frame.mainWnd);
        pt::PumpUntilIdle();
        for (const auto& t : ViewTexts(record)) {
            if (!testsupport::ShowsSubject(t.text, subject)) continue;
            pt::Tap((t.rect.left + t.rect.right) / 2, (t.rect.top + t.rect.bottom) / 2);
            pt::PumpUntilIdle();
            pt::Key(VK_RETURN);
            pt::PumpUntilIdle();
            ASSERT_EQ(ViewId, preview);
            return;
        }
        FAIL() << "the view draws no row of " << platform::ToUtf8(subject) << "\n" << Dump(record);
    }

    // Chooses the entry of that text in a soft key's pop-up as a keypad user does: the down key to
    // the entry, Enter; with `intoPopup` the entry is a pop-up, entered with the right key, whose first
    // entry is chosen. `beforeKeys` runs in the menu's loop before the keys. False when the pop-up has
    // no such entry (it is closed again).
    static bool ChooseMenuEntry(UINT softKey, std::u16string_view entry, const std::function<void()>& beforeKeys = {},
                                bool intoPopup = false) {
        namespace pt = platform::testing;
        bool found = false;
        pt::Key(softKey);
        pt::ActInsideModalLoop([&] {
            int steps = 0;
            for (const std::u16string& text : pt::OpenMenuTexts()) {
                if (text != u"-") ++steps;
                if (text == entry) {
                    found = true;
                    break;
                }
            }
            if (!found) {
                pt::Key(VK_ESCAPE);
                return;
            }
            if (beforeKeys) beforeKeys();
            for (int i = 0; i < steps; ++i) pt::Key(VK_DOWN);
            if (intoPopup) pt::Key(VK_RIGHT);
            pt::Key(VK_RETURN);
        });
        pt::PumpUntilIdle();
        return found;
    }

    static void Command(UINT id) {
        SendMessageW(g_Frame.mainWnd, WM_COMMAND, id, 0);
        platform::testing::PumpUntilIdle();
    }

    // Options > that page > the row of the setting `live` toggled > Done.
    static void ToggleInOptions(int page, const LONG* live) {
        platform::testing::ActInsideDialog([page, live](HWND dialog) {
            SelectOptionsPage(dialog, page);
            const LONG index = FindValSnapFor(live);
            ASSERT_GE(index, 0);
            const HWND list = GetDlgItem(dialog, IDC_OPTIONS_LIST);
            LvSelectRow(list, index);
            SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
            SendMessageW(dialog, WM_COMMAND, IDM_DLG_DONE, 0);
        });
        Command(IDM_OPTIONS);
    }

    // The day and month typed into "Go to date" (day column first on opening), in this year.
    static void GoToDate(int month, int day) {
        // By value: the action outlives this call when the dialog never opens.
        platform::testing::ActInsideDialog([month, day](HWND dialog) {
            auto type = [dialog](int n) {
                for (const char c : std::to_string(n)) SendDlgItemMessageW(dialog, IDC_PICKER_FOCUS, WM_CHAR, c, 0);
            };
            type(day);
            // The month column is left of the day with the month first, two columns round with the day first.
            for (int i = 0; i < (g_Settings.dateFormat == 1 ? 1 : 2); ++i) GoToDateKey(dialog, VK_LEFT);
            type(month);
            SendMessageW(dialog, WM_COMMAND, kDlgAccept, 0);
        });
        Command(IDM_GO_TO_DATE);
    }

    // Whether the store holds the task as completed, read through the running program's session.
    static bool TaskComplete(LONG oid) {
        PoomPtr<IDispatch> item;
        if (GetPoomApp()->GetItemFromOid(oid, item.Out()) != S_OK) return false;
        const PoomPtr<ITask> task = QueryPoom<ITask>(item.Get(), IID_ITask);
        VARIANT_BOOL complete = VARIANT_FALSE;
        if (task) task->get_Complete(&complete);
        return complete != VARIANT_FALSE;
    }

    // Store items, made before the program starts (a session of its own, ended again).
    struct Store {
        Store() { StartPoomSession(nullptr); }
        ~Store() { EndPoomSession(); }
        Store(const Store&) = delete;
        Store& operator=(const Store&) = delete;

        static DATE Ole(const DateRec& date) {
            SYSTEMTIME time = date;
            DATE out = 0;
            GetPoomApp()->SystemTimeToVariantTime(&time, &out);
            return out;
        }
        template <class T>
        static PoomPtr<T> Create(int type, REFIID iid) {
            PoomPtr<IDispatch> item;
            EXPECT_EQ(GetPoomApp()->CreateItem(type, item.Out()), S_OK);
            return QueryPoom<T>(item.Get(), iid);
        }
        // Weekly on the start's weekday when occurrences is above 0.
        LONG Appt(const char16_t* subject, const DateRec& start, LONG minutes, LONG occurrences = 0) {
            PoomPtr<IAppointment> appt = Create<IAppointment>(olAppointmentItem, IID_IAppointment);
            appt->put_Subject(subject);
            appt->put_Start(Ole(start));
            appt->put_Duration(minutes);
            appt->put_ReminderSet(VARIANT_FALSE);
            if (occurrences > 0) {
                PoomPtr<IRecurrencePattern> pattern;
                EXPECT_EQ(appt->GetRecurrencePattern(pattern.Out()), S_OK);
                pattern->put_RecurrenceType(olRecursWeekly);
                pattern->put_DayOfWeekMask(1 << start.wDayOfWeek);
                pattern->put_Occurrences(occurrences);
            }
            EXPECT_EQ(appt->Save(), S_OK);
            LONG oid = -1;
            appt->get_Oid(&oid);
            return oid;
        }
        LONG Task(const char16_t* subject, const DateRec& due) {
            PoomPtr<ITask> task = Create<ITask>(olTaskItem, IID_ITask);
            task->put_Subject(subject);
            task->put_DueDate(Ole(due));
            task->put_ReminderSet(VARIANT_FALSE);
            EXPECT_EQ(task->Save(), S_OK);
            LONG oid = -1;
            task->get_Oid(&oid);
            return oid;
        }
    };

private:
    void FreezeClockAt(WORD year, WORD month, WORD day, WORD dayOfWeek, WORD hour) {
        SYSTEMTIME now{};
        now.wYear = year;
        now.wMonth = month;
        now.wDay = day;
        now.wDayOfWeek = dayOfWeek;
        now.wHour = hour;
        platform::testing::FreezeClock(now);
        clockFrozen_ = true;
    }
    bool clockFrozen_ = false;
};

}  // namespace frametest
