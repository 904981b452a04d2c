// Every dialog of the program keeps its texts readable in every built-in theme: the labels of its
// check boxes and radio buttons, its static texts, its lists and edits, and its selected row, each
// text read against the pixels under it on the screen, as the dialog opens and once more after the
// down key has moved its selection. A text reads plainly at 4.5:1. The dialogs are opened the ways
// the fit sweep opens them, on the QVGA portrait screen, in both editor styles.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/theme_record.h"
#include "extras/theme.h"
#include "extras/theme_dlg.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/text.h"
#include "tests/fit/dialog_tour.h"
#include "tests/support/test_deadline.h"
#include "tests/support/text_contrast.h"
#include "ui/draw_prims.h"
#include "ui/theme_colors.h"

namespace {

namespace pt = platform::testing;

// The colour words of a theme: the selection to the bar border.
constexpr int kThemeLastColour = 32;
// The device's grey of a control that shows no value or takes no input now.
constexpr COLORREF kDeviceGrey = RGB(128, 128, 128);

std::string Hex(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c));
    return text;
}

class DialogContrastSweep : public dialogtour::DialogTour, public ::testing::WithParamInterface<int> {
protected:
    DialogContrastSweep() { AddBuiltinThemes(); }
    ~DialogContrastSweep() override { g_Theme = ThemeRec(); }

    // The program started in the theme, as the user chose it, with the editors in the style asked.
    void Start(DWORD osMajor, LONG listEdit) {
        CloseProgram();
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = osMajor;
        profile.osMinor = 2;
        device_.SetProfile(profile);
        UseScreen(240, 320);
        ThemeRecCopy(g_Theme, g_Themes[GetParam()]);
        SaveThemeFile(u"");
        WriteSetting(u"LISTEDIT", listEdit);
        listEdit_ = listEdit;
        Open();
        case_ = platform::ToUtf8(g_Themes[GetParam()].String(kThemeName)) + ", os " + std::to_string(osMajor) + ".2, " +
                (listEdit ? "list-style" : "form-style");
    }

    // A colour of the theme's own, as the theme pairs it: the theme allows what it reads at.
    static bool ThemesOwn(COLORREF colour) {
        for (int word = 0; word <= kThemeLastColour; ++word)
            if (ThemeColor(word) == colour) return true;
        return false;
    }
    // A text of a control the user cannot use now is greyed, as the device greys it.
    static bool OnDisabledControl(HWND dialog, const RECT& text) {
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r{}, inside{};
            GetWindowRect(child, &r);
            if (IsWindowVisible(child) && !IsWindowEnabled(child) && IntersectRect(&inside, &r, &text) &&
                EqualRect(&inside, &text))
                return true;
        }
        return false;
    }

    void Measure(HWND dialog, const char* when) {
        const std::vector<testsupport::Seen> texts = testsupport::Look(record_.ScreenTexts(), SeenArea(dialog));
        measured_ += static_cast<int>(texts.size());
        for (const testsupport::Seen& s : texts) {
            const bool allowed = ThemesOwn(s.color) || s.color == kDeviceGrey || OnDisabledControl(dialog, s.rect) ||
                                 s.reachable < kAdjustedContrast;
            if (s.contrast >= (allowed ? kReadableContrast : kAdjustedContrast)) continue;
            offenders_.push_back(current_ + when + ": \"" + platform::ToUtf8(s.text) + "\" " + Hex(s.color) + " on " +
                                 Hex(s.fill) + " at " + std::to_string(s.rect.left) + "," + std::to_string(s.rect.top) +
                                 ", " + std::to_string(s.contrast).substr(0, 4) + ":1");
        }
    }

    void Look(HWND dialog, int generation, std::function<void()> done) override {
        if (generation != generation_) return;
        pt::PumpUntilIdle();
        Measure(dialog, "");
        pt::Key(VK_DOWN);
        pt::PumpUntilIdle();
        if (pt::DialogIsOpen(dialog)) Measure(dialog, " (down)");
        done();
    }

    testsupport::TestDeadline deadline_{std::chrono::seconds(120)};
    pt::DrawRecord record_;
    int measured_ = 0;
    std::vector<std::string> offenders_;
};

TEST_P(DialogContrastSweep, EveryTextOfEveryDialogReadsPlainly) {
    FillDevice();
    // Version 4.2 for the contact editor of ours; the list-style editors there, the forms on 5.2.
    Start(4, 1);
    Tour(4);
    Start(5, 0);
    Tour(5);
    std::string report, missed;
    for (const std::string& o : offenders_) report += o + "\n";
    for (const std::string& u : unreached_) missed += u + "\n";
    EXPECT_TRUE(offenders_.empty()) << offenders_.size() << " texts read below " << kAdjustedContrast << ":1:\n"
                                    << report;
    EXPECT_TRUE(unreached_.empty()) << "dialogs not reached:\n" << missed;
    EXPECT_GT(measured_, 500);
}

INSTANTIATE_TEST_SUITE_P(BuiltinThemes, DialogContrastSweep, ::testing::Range(0, kBuiltinThemeCount));

}  // namespace
