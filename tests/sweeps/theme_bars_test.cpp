// A theme chosen in the options leaves every calendar view drawing the bars it drew before: the
// store is filled by devicectl, the theme chosen is the one already in use (so every pixel must
// stay), and the options are driven by keys through the dialog's menu, then closed with Done.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "calendar/calendar_state.h"
#include "core/app_settings.h"
#include "core/cmd_line.h"
#include "core/program_folder.h"
#include "core/theme.h"
#include "core/theme_record.h"
#include "core/view_id.h"
#include "extras/theme.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "tests/frame/program_fixture.h"
#include "resources/resource.h"
#include "tests/support/menu_keys.h"
#include "tests/support/view_picture.h"
#include "ui/file_picker.h"

namespace {

namespace pt = platform::testing;

struct ThemePath {
    const char* name;
    const char16_t* item;  // in the options' Menu > Display
    bool everyView;        // else only on the views that take every path
};

const ThemePath kPaths[] = {
    {"standard theme", u"Select Standard Theme", true},
    {"display defaults", u"Set Display to Defaults", false},
    {"theme file", u"Load Theme File", true},
};

// The theme file the picker offers: the default theme, as the program starts with it.
constexpr const char16_t* kPlainThemeFile = u"Plain.zqth";

class ThemeKeepsBars : public frametest::ProgramTest {
protected:
    ThemeKeepsBars() { FreezeFixtureDay(); }
    ~ThemeKeepsBars() override { g_Theme = ThemeRec(); }

    void Fill() {
        Devicectl({"pim", "import", std::string(QV_FIXTURES_DIR) + "/journey/year.ics"});
        ThemeSetDefaults(g_Theme);
        SaveThemeFile(ProgramFolderFile(kPlainThemeFile));
        g_Theme = ThemeRec();
    }

    // Options, then the theme path from its menu (none: nothing), then Done.
    static void OptionsDone(const ThemePath* path) {
        bool chosen = path == nullptr;
        pt::ActInsideDialog([&](HWND) {
            if (path) chosen = ChooseThemePath(*path);
            pt::Key(VK_TSOFT1);  // Done
            pt::PumpUntilIdle();
        });
        SendMessageW(g_Frame.mainWnd, WM_COMMAND, IDM_OPTIONS, 0);
        pt::PumpUntilIdle();
        EXPECT_TRUE(chosen) << path->name;
    }

    static bool ChooseThemePath(const ThemePath& path) {
        const std::u16string item = path.item;
        if (item == u"Set Display to Defaults") return testsupport::ChooseFromMenuPath({u"Display", item});
        return testsupport::ChooseFromMenuPath({u"Display", item}, [&](HWND dialog) {
            if (item == u"Load Theme File") {
                // The picker opens on the program folder: open it, then down to the theme file.
                pt::Key(VK_RIGHT);
                for (int i = 0; i < 8 && !SelectedPickerPathEndsWith(dialog, kPlainThemeFile); ++i) {
                    pt::Key(VK_DOWN);
                    pt::PumpUntilIdle();
                }
            }
            pt::Key(VK_TSOFT1);  // the theme the list opened on, which is the one in use
        });
    }

    static bool SelectedPickerPathEndsWith(HWND dialog, const std::u16string& name) {
        GetSelectedPath(GetDlgItem(dialog, IDC_FILE_TREE));
        return g_FilePicker.chosenPath.ends_with(u"\\" + name);
    }
};

struct BarsView {
    const char* name;
    UINT command;      // 0: Enter on the month view
    LONG view;
    LONG agendaFmt = 1;
    bool everyPath = false;
};

const BarsView kBarsViews[] = {
    {"month", IDM_VIEW_MONTH, kViewMonth, 1, true},
    {"week", IDM_VIEW_WEEK, kViewWeek},
    {"timeline week", IDM_VIEW_TIMELINE, kViewTimelineWeek},
    {"year", IDM_VIEW_YEAR, kViewYear},
    {"day", 0, kViewDay},
    {"day as the agenda", 0, kViewDay, 2},
};

// The baseline of each view is its picture after Options > Done without a theme command, which
// keeps the bars.
TEST_F(ThemeKeepsBars, EveryCalendarViewKeepsItsBarsAfterEachThemePath) {
    Fill();
    WriteSetting(u"VIEW_YEAR", 1);
    WriteSetting(u"STARTON30", kStartMonth);
    for (const auto& [width, height] : {std::pair{240, 320}, std::pair{480, 640}}) {
        UseScreen(width, height);
        ASSERT_NE(Open(), nullptr);
        const LONG agendaFmt = g_Settings.agendaFmt;
        for (const BarsView& v : kBarsViews) {
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + " " + v.name;
            g_Settings.agendaFmt = v.agendaFmt;
            auto show = [&] {
                Command(IDM_VIEW_MONTH);
                if (v.command) {
                    Command(v.command);
                } else {
                    pt::Key(VK_RETURN);
                    pt::PumpUntilIdle();
                }
            };
            show();
            OptionsDone(nullptr);
            ASSERT_EQ(ViewId, v.view) << screen;
            const testsupport::Picture before = testsupport::ViewPicture();
            for (const ThemePath& path : kPaths) {
                if (!v.everyPath && !path.everyView) continue;
                const std::string where = screen + " / " + path.name;
                show();
                OptionsDone(&path);
                ASSERT_EQ(ViewId, v.view) << where;
                EXPECT_EQ(testsupport::Difference(before, testsupport::ViewPicture()), "") << where;
            }
        }
        g_Settings.agendaFmt = agendaFmt;
        CloseProgram();
    }
}

}  // namespace
