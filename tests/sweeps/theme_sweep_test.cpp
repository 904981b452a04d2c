// Every built-in theme keeps every list, view and dialog list readable: each text drawn reads against
// the pixels under it (a contrast of at least 3:1), as do the arrows of the options, on a selected
// row as on the others, and the selected row stands out from the rest. The store is filled by
// devicectl, as another program fills it; the program starts with the theme as its default theme
// file and is driven by keys. The trees of the projects and the wallet, the platform's own control,
// show the theme's background whichever way they are reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar_state.h"
#include "core/app_settings.h"
#include "core/cmd_line.h"
#include "core/cts_order.h"
#include "core/date_text.h"
#include "core/theme_record.h"
#include "core/view_id.h"
#include "editors/field_list.h"
#include "extras/saved_views.h"
#include "extras/theme.h"
#include "extras/theme_dlg.h"
#include "platform/shell.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_draw.h"
#include "platform/text.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/text_contrast.h"
#include "resources/resource.h"
#include "ui/draw_prims.h"
#include "ui/theme_colors.h"
#include "ui/view_windows.h"
#include "wallet/wlt_file.h"
#include "wallet/wlt_settings.h"

namespace {

namespace pt = platform::testing;
using testsupport::ChannelStep;
using testsupport::Look;
using testsupport::Seen;

// How far the fill under a text must move for the row to look selected: a step of a channel the
// eye tells apart on the device's screen.
constexpr int kVisibleStep = 24;

// At least this many pixels change where the selection leaves one cell of a grid and marks another.
constexpr int kMarkedCellPixels = 300;

std::vector<COLORREF> Pixels(const RECT& r) {
    std::vector<COLORREF> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.push_back(pt::ReadScreenPixel(x, y));
    return out;
}

int ChangedPixels(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    int changed = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) changed += ChannelStep(a[i], b[i]) >= kVisibleStep;
    return changed;
}

std::string Hex(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c));
    return text;
}

// Where a view draws, on the screen: the main window's client area, or a part of it.
using AreaOf = RECT (*)();
RECT OnScreen(RECT r) {
    MapWindowPoints(g_Frame.mainWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}
// The main window's client area above the soft-key bar, which covers the rest of it.
RECT WholeView() {
    RECT r{};
    GetClientRect(g_Frame.mainWnd, &r);
    r = OnScreen(r);
    RECT bar{};
    if (const HWND keys = pt::ShownSoftKeyBar(); keys && GetWindowRect(keys, &bar)) r.bottom = std::min(r.bottom, bar.top);
    return r;
}
RECT DayPane() { return OnScreen(SelDayPaneRect); }
// The rows of a list window of the view, where the view has one showing, else the whole view.
RECT WindowOr(HWND window) {
    RECT r{};
    if (!window || !IsWindowVisible(window)) return WholeView();
    GetWindowRect(window, &r);
    return r;
}
RECT ScheduleRows() { return WindowOr(g_ViewWnds.scheduleList); }
RECT AgendaRows() { return WindowOr(g_ViewWnds.agendaView); }
RECT TaskRows() { return WindowOr(g_ViewWnds.taskList); }
RECT ContactRows() { return WindowOr(g_ViewWnds.contactsList); }
RECT ContactCells() { return WindowOr(g_ViewWnds.contactGrid); }
RECT ProjectRows() { return WindowOr(g_ViewWnds.projectTree); }
RECT WalletRows() { return WindowOr(g_ViewWnds.walletTree); }
// The list of the dialog that is up.
RECT SavedViewRows() { return WindowOr(GetDlgItem(pt::CurrentDialog(), IDC_SAVED_VIEWS_LIST)); }
RECT OptionRows() { return WindowOr(GetDlgItem(pt::CurrentDialog(), IDC_OPTIONS_LIST)); }

// A plain mark (a picture of one colour, as an arrow) reads as a text does: the median contrast of
// its pixels against the most common pixel of its box, which is what lies under it.
double MarkContrast(const RECT& box) {
    std::map<COLORREF, int> counts;
    for (const COLORREF pixel : Pixels(box)) ++counts[pixel];
    const COLORREF under = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                               return a.second < b.second;
                           })->first;
    std::vector<double> ratios;
    for (const auto& [pixel, count] : counts)
        if (pixel != under) ratios.insert(ratios.end(), static_cast<std::size_t>(count), ContrastRatio(pixel, under));
    if (ratios.empty()) return 1.0;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    return ratios[ratios.size() / 2];
}

struct ViewCase {
    const char* name;
    UINT command = 0;        // 0: none
    // Keys pressed after the command: 'e' Enter, 'd' down, 'u' up, 'r' right, 's' the left soft key,
    // 'b' Back, 'v' the entry of the left soft key's menu named by `entry`.
    const char* keys = "";
    LONG view = kViewDay;    // the view that shows
    AreaOf area = WholeView;
    AreaOf rows = nullptr;   // where its selection moves; nullptr: a page without rows, which the down key scrolls
    LONG ctsIcon = 0;        // the contacts as an icon grid
    LONG agendaFmt = 0;      // the Dates and Day views as the drawn agenda
    LONG ctsSort = kCtsModeName;  // the contacts view's grouping
    bool cells = false;      // a grid of pictured cells
    bool dialog = false;     // the command opens a modal dialog, looked at while it is up
    int marks[2] = {-1, -1}; // the image-list pictures in the rows that are plain marks
    const char16_t* entry = nullptr;
    const char16_t* startWith = nullptr;  // the program starts again with this command line first
    bool tree = false;       // a tree of the platform's, which shows the theme's background
    bool completedDate = false;  // shows the completed task with its due date, which must be measured
};

const ViewCase kViews[] = {
    {.name = "Day", .rows = ScheduleRows},
    {.name = "appointment preview", .keys = "e", .view = kViewApptPreview},
    {.name = "month day pane", .command = IDM_VIEW_MONTH, .view = kViewMonth, .area = DayPane, .rows = DayPane},
    {.name = "Day drawn", .command = IDM_VIEW_MONTH, .keys = "e", .rows = AgendaRows, .agendaFmt = kAgendaDrawn},
    {.name = "Dates", .command = IDM_VIEW_DATES, .view = kViewDates, .rows = AgendaRows},
    {.name = "agenda", .command = IDM_VIEW_DATES, .keys = "d", .view = kViewDates, .rows = AgendaRows,
     .agendaFmt = kAgendaDrawn},
    {.name = "task list", .command = IDM_VIEW_TASKS, .view = kViewTasks, .rows = TaskRows, .completedDate = true},
    {.name = "contact list", .command = IDM_VIEW_CONTACTS, .view = kViewContacts, .rows = ContactRows},
    {.name = "options", .command = IDM_OPTIONS, .view = kViewContacts, .area = OptionRows, .rows = OptionRows,
     .dialog = true, .marks = {kStripArrowLeft, kStripArrowRight}},
    {.name = "project tree", .command = IDM_VIEW_PROJECTS, .view = kViewProjects, .rows = ProjectRows, .tree = true},
    {.name = "wheel", .command = IDM_VIEW_TASKS, .keys = "s", .view = kViewSpinner},
    {.name = "project tree from the wheel", .command = IDM_VIEW_TASKS, .keys = "sv", .view = kViewProjects,
     .rows = ProjectRows, .entry = u"Projects", .tree = true},
    {.name = "week", .command = IDM_VIEW_WEEK, .view = kViewWeek},
    {.name = "timeline week", .command = IDM_VIEW_TIMELINE, .view = kViewTimelineWeek},
    {.name = "month", .command = IDM_VIEW_MONTH, .view = kViewMonth},
    {.name = "contacts by company", .command = IDM_VIEW_CONTACTS, .view = kViewContacts, .rows = ContactRows,
     .ctsSort = kCtsModeCompany},
    {.name = "contact grid", .command = IDM_VIEW_CONTACTS, .view = kViewContacts, .rows = ContactCells, .ctsIcon = 1,
     .cells = true},
    {.name = "saved views", .command = IDM_SAVED_VIEWS, .view = kViewContacts, .area = SavedViewRows,
     .rows = SavedViewRows, .dialog = true},
    {.name = "wallet tree", .command = IDM_VIEW_WALLET, .view = kViewWallet, .rows = WalletRows, .tree = true},
    // The wallet's one group, selected above, opened to its item; from then on the item is selected
    // and up goes back to the group.
    {.name = "wallet item", .command = IDM_VIEW_WALLET, .keys = "rde", .view = kViewWalletItem},
    {.name = "wallet tree after Back from an item", .command = IDM_VIEW_WALLET, .keys = "ebu", .view = kViewWallet,
     .rows = WalletRows, .tree = true},
    {.name = "wallet tree from the wheel", .command = IDM_VIEW_TASKS, .keys = "svu", .view = kViewWallet,
     .rows = WalletRows, .entry = u"Wallet", .tree = true},
    {.name = "project tree from the PROJECT switch", .view = kViewProjects, .rows = ProjectRows,
     .startWith = u"PROJECT", .tree = true},
};

class ThemeSweep : public frametest::ProgramTest {
protected:
    ThemeSweep() {
        FreezeFixtureDay();
        AddBuiltinThemes();
        // A fresh wallet, whatever the tests before this one opened in this process.
        g_Wlt = WltState();
        g_WltSettings = WltSettings();
    }
    ~ThemeSweep() override {
        g_Theme = ThemeRec();
        g_SavedViews = SavedViewList();
    }

    // A year of appointments, contacts with a company and a phone, tasks due, done and overdue.
    void Fill() {
        Devicectl({"pim", "import", std::string(QV_FIXTURES_DIR) + "/journey/year.ics"});
        const auto cards = device_.Root() / "people.vcf";
        std::ofstream out(cards);
        const char* const names[] = {"Abbot", "Baker", "Carter", "Dalton", "Ellis", "Foster", "Grant", "Hughes"};
        int i = 0;
        for (const char* name : names)
            out << "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" << name << ";Ann;;;\r\nFN:Ann " << name << "\r\nORG:Firm "
                << name << "\r\nTEL;TYPE=CELL:+1 555 010" << i++ << "\r\nEND:VCARD\r\n";
        out.close();
        Devicectl({"pim", "import", cards.string()});
        Devicectl({"pim", "add", "task", "--subject", "Overdue report", "--due", "2009-03-20", "--importance", "2"});
        Devicectl({"pim", "add", "task", "--subject", "Call the plumber", "--due", "2009-03-25"});
        Devicectl({"pim", "add", "task", "--subject", "Dig the beds", "--categories", "Prj:Garden"});
        // Done, and high so that its row, with its due date, is in view in the task list.
        Devicectl({"pim", "add", "task", "--subject", "Sent the forms", "--due", "2009-03-25", "--complete", "1",
                   "--importance", "2"});
        for (const auto& [name, view] : {std::pair{u"Month", kViewMonth}, std::pair{u"Tasks", kViewTasks}}) {
            SavedView saved;
            saved.name = name;
            saved.viewCode = view;
            InsertSavedView(saved);
        }
        SaveSavedViews();
    }

    // The view or the dialog as it opened and with the selection one row further down.
    static void Sweep(const ViewCase& v, const pt::DrawRecord& record, const std::string& where) {
        for (const char* k = v.keys; *k; ++k) {
            switch (*k) {
            case 's': pt::Key("SOFT1"); break;
            case 'b': pt::Key("BACK"); break;
            case 'e': pt::Key(VK_RETURN); break;
            case 'u': pt::Key(VK_UP); break;
            case 'r': pt::Key(VK_RIGHT); break;
            case 'v':
                EXPECT_TRUE(ChooseMenuEntry(VK_TSOFT1, v.entry)) << where << ": no \"" << platform::ToUtf8(v.entry)
                                                                 << "\" in the menu";
                break;
            default: pt::Key(VK_DOWN); break;
            }
            pt::PumpUntilIdle();
        }
        if (ViewId != v.view) {
            ADD_FAILURE() << where << ": view " << ViewId;
            return;
        }
        pt::PumpUntilIdle();
        const RECT area = v.area();
        if (v.tree) {
            // Under the rows lies the theme's background, not the control's own white.
            std::map<COLORREF, int> counts;
            for (const COLORREF pixel : Pixels(v.rows())) ++counts[pixel];
            const COLORREF most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                      return a.second < b.second;
                                  })->first;
            EXPECT_EQ(Hex(most), Hex(ThemeColor(kThemeBackground))) << where << ": the tree's background";
        }
        std::u16string completedDue;
        FormatMonthDay(completedDue, DateRec(2009, 3, 25));
        bool completedMeasured = false;
        std::vector<Seen> states[2];
        std::vector<COLORREF> pixels[2];
        for (int state = 0; state < 2; ++state) {
            if (state == 1) {
                pt::Key(VK_DOWN);
                pt::PumpUntilIdle();
            }
            states[state] = Look(record.ScreenTexts(), area);
            if (v.cells) pixels[state] = Pixels(v.rows());
            EXPECT_FALSE(states[state].empty()) << where;
            for (const pt::DrawnText& subject : record.ScreenTexts()) {
                if (subject.text != u"Sent the forms") continue;
                for (const Seen& s : states[state])
                    completedMeasured |= s.text == completedDue && s.rect.top < subject.rect.bottom &&
                                         subject.rect.top < s.rect.bottom;
            }
            for (const Seen& s : states[state])
                EXPECT_GE(s.contrast, kReadableContrast)
                    << where << (state ? " (moved)" : "") << ": \"" << platform::ToUtf8(s.text) << "\" " << Hex(s.color)
                    << " on " << Hex(s.fill) << " at " << s.rect.left << "," << s.rect.top << "-" << s.rect.bottom;
            int marks = 0;
            for (const pt::DrawnPicture& p : record.ScreenPicturesIn(area)) {
                if (p.index < 0 || (p.index != v.marks[0] && p.index != v.marks[1])) continue;
                ++marks;
                EXPECT_GE(MarkContrast(p.rect), kReadableContrast)
                    << where << (state ? " (moved)" : "") << ": mark " << p.index << " at " << p.rect.left << ","
                    << p.rect.top;
            }
            if (v.marks[0] >= 0) {
                EXPECT_GT(marks, 0) << where << ": no marks drawn";
            }
        }
        if (v.completedDate) {
            EXPECT_TRUE(completedMeasured) << where << ": the completed task's date " << platform::ToUtf8(completedDue)
                                           << " is not measured";
        }
        if (v.rows) {
            // The row the selection left and the row it came to change their fill or their text's colour.
            const RECT rows = v.rows();
            bool changed = false;
            for (const Seen& a : states[0]) {
                RECT inside{};
                if (!IntersectRect(&inside, &a.rect, &rows) || !EqualRect(&inside, &a.rect)) continue;
                for (const Seen& b : states[1])
                    changed |= a.text == b.text && (ChannelStep(a.fill, b.fill) >= kVisibleStep ||
                                                    ChannelStep(a.color, b.color) >= kVisibleStep);
            }
            // A cell of a grid is marked around its picture, not under its name.
            if (v.cells) changed |= ChangedPixels(pixels[0], pixels[1]) >= kMarkedCellPixels;
            EXPECT_TRUE(changed) << where << ": the selection does not show";
        } else {
            // Back from the page to the list it was opened from.
            pt::Key(VK_ESCAPE);
            pt::PumpUntilIdle();
        }
    }
};

TEST_F(ThemeSweep, EveryTextReadsAndTheSelectionShowsInEveryBuiltinTheme) {
    Fill();
    ASSERT_EQ(g_Themes.Size(), kBuiltinThemeCount);
    for (const frametest::Screen& screen : frametest::kScreens) {
        UseScreen(screen.width, screen.height);
        for (int theme = 0; theme < kBuiltinThemeCount; ++theme) {
            const std::string name = frametest::Name(screen) + " " + platform::ToUtf8(g_Themes[theme].String(kThemeName));
            // The theme as the user chose it: the default theme file the program starts with.
            ThemeRecCopy(g_Theme, g_Themes[theme]);
            SaveThemeFile(u"");
            WriteSetting(u"STARTON30", kStartDay);
            pt::DrawRecord record;
            g_CmdLine = {};
            ASSERT_NE(Open(), nullptr) << name;
            for (const ViewCase& v : kViews) {
                const std::string where = name + " / " + v.name;
                g_Settings.ctsIcon = v.ctsIcon;
                g_Settings.agendaFmt = v.agendaFmt;
                g_Settings.contactSort = v.ctsSort;
                g_Settings.contactSortMirror = v.ctsSort;
                if (v.tree) {
                    // Each way to a tree themes it: none finds it themed by the way before.
                    for (HWND tree : {g_ViewWnds.projectTree, g_ViewWnds.walletTree})
                        if (tree) SendMessageW(tree, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(CLR_DEFAULT));
                }
                // Only what the view draws now counts: a window hidden since keeps notes of its texts
                // under pictures drawn with a see-through colour.
                if (v.command || *v.keys || v.startWith) record.Clear();
                if (v.startWith) {
                    CloseProgram();
                    ParseCmdLine(v.startWith);
                    ASSERT_NE(Open(), nullptr) << where;
                }
                if (v.dialog) {
                    pt::ActInsideDialog([&](HWND dialog) {
                        Sweep(v, record, where);
                        // Back closes the dialog; Done, behind it, when Back did not.
                        pt::Key("BACK");
                        PostMessageW(dialog, WM_COMMAND, IDM_DLG_DONE, 0);
                    });
                    Command(v.command);
                    continue;
                }
                if (v.command) Command(v.command);
                Sweep(v, record, where);
            }
            CloseProgram();
            g_CmdLine = {};
        }
    }
}

// The very first start of a fresh device, with the theme already the default theme file and the
// PROJECT switch on the command line: nothing was set up by a start before, and the tree shows the
// theme's background all the same.
class FirstStartTree : public frametest::ProgramTest, public ::testing::WithParamInterface<int> {
protected:
    FirstStartTree() { AddBuiltinThemes(); }
    ~FirstStartTree() override {
        CloseProgram();
        g_CmdLine = {};
        g_Theme = ThemeRec();
    }
};

TEST_P(FirstStartTree, TheProjectTreeTakesTheThemeOnTheFirstStartWithThePROJECTSwitch) {
    const int theme = GetParam();
    FreezeFixtureDay();
    Devicectl({"pim", "add", "task", "--subject", "Dig the beds", "--categories", "Prj:Garden"});
    ThemeRecCopy(g_Theme, g_Themes[theme]);
    SaveThemeFile(u"");
    // The program reads its theme from the file, as a start does.
    g_Theme = ThemeRec();
    ASSERT_EQ(ReadSetting(u"FIRSTTIME"), -1) << "not a fresh device";
    g_CmdLine = {};
    ParseCmdLine(u"PROJECT");
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(ViewId, kViewProjects);
    const HWND tree = g_ViewWnds.projectTree;
    ASSERT_TRUE(tree && IsWindowVisible(tree));
    std::map<COLORREF, int> counts;
    for (const COLORREF pixel : Pixels(ProjectRows())) ++counts[pixel];
    const COLORREF most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                          })->first;
    EXPECT_EQ(Hex(most), Hex(g_Themes[theme].words[kThemeBackground])) << platform::ToUtf8(g_Themes[theme].String(kThemeName));
}

// A dark and a green background: the control's own white shows against either.
INSTANTIATE_TEST_SUITE_P(DarkAndGreen, FirstStartTree, ::testing::Values(2, 5));

}  // namespace
