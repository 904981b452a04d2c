// Every dialog of the program keeps its texts readable in every built-in theme: the labels of its
// check boxes and radio buttons, its static texts, its lists and edits, and its selected row, each
// text read against the pixels under it on the screen, as the dialog opens and once more after the
// down key has moved its selection. A text reads plainly at 4.5:1. The dialogs are opened the ways
// the fit sweep opens them, on the QVGA portrait screen, in both editor styles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/cat_file.h"
#include "core/cat_record.h"
#include "core/theme_record.h"
#include "extras/theme.h"
#include "extras/theme_dlg.h"
#include "platform/commctrl.h"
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

// A check box as the screen shows it on its row: the pixels of the list's state image, row by
// row, and the colour of the row around it.
struct CheckBox {
    RECT rect{};
    std::vector<COLORREF> pixels;
    COLORREF ground = 0;
};

CheckBox SeeCheckBox(HWND list, int row) {
    CheckBox box;
    RECT bounds{};
    bounds.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_STATE, 0)), &cx, &cy);
    const LONG top = bounds.top + (bounds.bottom - bounds.top - cy) / 2;
    box.rect = RECT{bounds.left, top, bounds.left + cx, top + cy};
    std::map<COLORREF, int> around;
    for (LONG y = bounds.top; y < bounds.bottom; ++y)
        for (LONG x = bounds.left; x < bounds.right; ++x) {
            const COLORREF pixel = pt::ReadScreenPixel(x, y);
            const POINT at{x, y};
            if (PtInRect(&box.rect, at)) box.pixels.push_back(pixel);
            else ++around[pixel];
        }
    box.ground = std::max_element(around.begin(), around.end(), [](const auto& a, const auto& b) {
                     return a.second < b.second;
                 })->first;
    return box;
}

// How the box stands out from its row: of its outline (the edge of what differs from the row) and
// the ring just inside, the one that stands out more, each by its median pixel; a light rim that
// fades into a light selection leaves the dark box inside it to be seen.
double BoxContrast(const CheckBox& box) {
    const int width = box.rect.right - box.rect.left;
    RECT marked{width, static_cast<LONG>(box.pixels.size()), -1, -1};
    for (std::size_t i = 0; i < box.pixels.size(); ++i) {
        if (box.pixels[i] == box.ground) continue;
        const LONG x = static_cast<LONG>(i) % width, y = static_cast<LONG>(i) / width;
        marked = RECT{std::min(marked.left, x), std::min(marked.top, y), std::max(marked.right, x), std::max(marked.bottom, y)};
    }
    double best = 1.0;
    for (LONG ring = 0; ring < 2; ++ring) {
        const RECT r{marked.left + ring, marked.top + ring, marked.right - ring, marked.bottom - ring};
        if (r.left > r.right || r.top > r.bottom) break;
        std::vector<double> ratios;
        for (LONG y = r.top; y <= r.bottom; ++y)
            for (LONG x = r.left; x <= r.right; ++x)
                if (y == r.top || y == r.bottom || x == r.left || x == r.right)
                    ratios.push_back(ContrastRatio(box.pixels[static_cast<std::size_t>(y * width + x)], box.ground));
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        best = std::max(best, ratios[ratios.size() / 2]);
    }
    return best;
}

// How a tick stands out from what lies under it: each pixel where the ticked box differs from the
// same box without its tick, against the pixel there without it; the faintest.
double TickContrast(const CheckBox& one, const CheckBox& other) {
    double least = 0;
    for (std::size_t i = 0; i < one.pixels.size() && i < other.pixels.size(); ++i) {
        if (one.pixels[i] == other.pixels[i]) continue;
        const double ratio = ContrastRatio(one.pixels[i], other.pixels[i]);
        least = least == 0 ? ratio : std::min(least, ratio);
    }
    return least == 0 ? 1.0 : least;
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

    void Offend(const std::string& what, double contrast) {
        offenders_.push_back(current_ + ": " + what + ", " + std::to_string(contrast).substr(0, 4) + ":1");
    }
    // A check box whose outline, or the ring just inside it, does not stand out from its row.
    void MeasureBox(const CheckBox& box, const std::string& what) {
        ++boxesMeasured_;
        const double contrast = BoxContrast(box);
        if (contrast < kReadableContrast) Offend(what + " box on " + Hex(box.ground), contrast);
    }
    // A tick that does not stand out from the box under it: the same row's box seen ticked and not.
    void MeasureTick(const CheckBox& one, const CheckBox& other, const std::string& what) {
        ++ticksMeasured_;
        const double contrast = TickContrast(one, other);
        if (contrast < kReadableContrast) Offend(what + " tick on " + Hex(one.ground), contrast);
    }
    // The check boxes of every list of the dialog, on their rows as the dialog opened, then on a
    // selected and an unselected row each seen ticked and not, each tick put or taken by a tap on its
    // row as the user puts it.
    void MeasureCheckBoxes(HWND dialog) {
        for (HWND list = GetWindow(dialog, GW_CHILD); list; list = GetWindow(list, GW_HWNDNEXT)) {
            if (!IsWindowVisible(list) || !SendMessageW(list, LVM_GETIMAGELIST, LVSIL_STATE, 0)) continue;
            const int rows = std::min(static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)),
                                      static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0)));
            for (int row = 0; row < rows; ++row) MeasureBox(SeeCheckBox(list, row), "row " + std::to_string(row + 1));
            if (rows < 2) {
                offenders_.push_back(current_ + ": fewer than two rows of check boxes to tick (" +
                                     std::to_string(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) + " rows)");
                continue;
            }
            TapListRow(list, 0);
            const CheckBox selected = SeeCheckBox(list, 0), unselected = SeeCheckBox(list, 1);
            TapListRow(list, 0);
            const CheckBox selectedAgain = SeeCheckBox(list, 0);
            TapListRow(list, 1);
            TapListRow(list, 0);
            const CheckBox unselectedAgain = SeeCheckBox(list, 1);
            for (const CheckBox* box : {&selected, &selectedAgain}) MeasureBox(*box, "selected row");
            for (const CheckBox* box : {&unselected, &unselectedAgain}) MeasureBox(*box, "unselected row");
            MeasureTick(selected, selectedAgain, "selected row");
            MeasureTick(unselected, unselectedAgain, "unselected row");
        }
    }

    void Look(HWND dialog, int generation, std::function<void()> done) override {
        if (generation != generation_) return;
        pt::PumpUntilIdle();
        Measure(dialog, "");
        MeasureCheckBoxes(dialog);
        pt::Key(VK_DOWN);
        pt::PumpUntilIdle();
        if (pt::DialogIsOpen(dialog)) Measure(dialog, " (down)");
        done();
    }

    testsupport::TestDeadline deadline_{std::chrono::seconds(120)};
    pt::DrawRecord record_;
    int measured_ = 0;
    int boxesMeasured_ = 0;
    int ticksMeasured_ = 0;
    std::vector<std::string> offenders_;
};

TEST_P(DialogContrastSweep, EveryTextOfEveryDialogReadsPlainly) {
    FillDevice();
    // Categories, for the category filter's rows of check boxes: in the store, and in the program's
    // own file, where a device of version 4 keeps them.
    Devicectl({"pim", "add", "task", "--subject", "File receipts", "--categories", "Errands,Home,Work"});
    CloseProgram();
    for (const char16_t* name : {u"Errands", u"Home", u"Work"}) {
        CatRecord category;
        category.name = name;
        g_CatList.Append(category);
    }
    SaveCategoriesFile();
    g_CatList.RemoveAll();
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
    // The category filter's list, in both editor styles: its rows as it opened, two rows ticked and not.
    EXPECT_GE(boxesMeasured_, 2 * 6);
    EXPECT_GE(ticksMeasured_, 2 * 2);
}

INSTANTIATE_TEST_SUITE_P(BuiltinThemes, DialogContrastSweep, ::testing::Range(0, kBuiltinThemeCount));

}  // namespace
