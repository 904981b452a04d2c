// Every dialog template of the program's resources, on every screen class, on both system versions and
// in both editor styles, keeps its controls where the user can see them: each shown control lies in
// the work area above the soft-key bar or comes into it while Tab walks the dialog or the stylus
// scrolls it down with its bar, and the control Tab focuses is in view while it has the focus. The
// dialogs are opened by the program's own commands (a dialog inside a dialog by the command or
// routine the user's step runs, over the owner it needs); Tab goes the device's way. Each screen
// class is one case: the program is started on both system versions in both editor styles, and a
// layout met again (most dialogs look the same in all four) is not walked twice. The sweep knows
// which template each dialog shows, and once every screen class is swept, a template of the
// resources that none of them showed fails it: a new dialog needs its way in here.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_user.h"
#include "resources/dialog_template.h"
#include "resources/module_resources.h"
#include "resources/quorvia_resources.h"
#include "resources/res_file.h"
#include "resources/resource.h"
#include "tests/fit/dialog_tour.h"
#include "tests/support/test_deadline.h"

namespace {

namespace pt = platform::testing;

struct ScreenClass {
    int width, height;
};
std::string ScreenName(const ScreenClass& screen) {
    return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}
// 400x240 is the one landscape screen wide enough for the wide contact form; 176x220 the smallest.
constexpr ScreenClass kScreenClasses[] = {{176, 220}, {240, 320}, {320, 240}, {240, 240}, {320, 320},
                                          {240, 400}, {400, 240}, {480, 640}, {640, 480}, {480, 800}};

constexpr DWORD kOsMajors[] = {5, 4};     // the 5.2 and 4.2 device profiles
// LISTEDIT, and COMPRESSDLG, which picks the form-style editors' tighter landscape QVGA layouts.
struct EditorStyle {
    LONG listEdit, compressDlg;
    const char* name;
};
constexpr EditorStyle kEditorStyles[] = {
    {1, 1, "list-style"}, {0, 1, "form-style"}, {0, 0, "form-style uncompressed"}};

// Every dialog template of the program's resources, by number.
std::set<int> ResourceTemplates() {
    const std::span<const std::byte> bytes = QuorviaResourceBytes();
    const auto entries = platform::ParseResFile({reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()});
    std::set<int> out;
    if (!entries) return out;
    for (const platform::ResEntry& entry : *entries)
        if (platform::ResNameMatches(entry.type, RT_DIALOG) && entry.name.isOrdinal) out.insert(entry.name.ordinal);
    return out;
}

std::optional<platform::DialogTemplateView> Template(int id) {
    return platform::LoadDialogTemplate(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
}

bool Named(DWORD id) { return id != 0 && id != 0xFFFF; }

std::set<DWORD> NamedControls(const platform::DialogTemplateView& view) {
    std::set<DWORD> out;
    for (const platform::DialogItemView& item : view.items)
        if (Named(item.id)) out.insert(item.id);
    return out;
}

// Whether each named control of the template stands as high as the template places it, the dialog
// scrolled back to its top (a list box keeps a height of whole rows).
bool PlacedAs(HWND dialog, const platform::DialogTemplateView& view) {
    const int scrolled = GetScrollPos(dialog, SB_VERT);
    for (const platform::DialogItemView& item : view.items) {
        if (!Named(item.id)) continue;
        const HWND control = GetDlgItem(dialog, static_cast<int>(item.id));
        if (!control) return false;
        RECT want{item.x, item.y, item.x + item.cx, item.y + item.cy};
        MapDialogRect(dialog, &want);
        RECT at{};
        GetWindowRect(control, &at);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&at), 2);
        if (at.top + scrolled != want.top) return false;
    }
    return true;
}

// The template whose layout the open dialog shows: the one it was made from, unless its controls
// stand where another template of the same controls places them (a form laid out anew for the screen).
int TemplateShown(HWND dialog) {
    int made = 0;
    for (const pt::DialogShown& shown : pt::DialogsShown())
        if (shown.dialog == dialog) made = shown.templateId;
    const auto view = Template(made);
    if (!view || PlacedAs(dialog, *view)) return made;
    for (const int other : ResourceTemplates()) {
        if (other == made) continue;
        const auto sibling = Template(other);
        if (sibling && NamedControls(*sibling) == NamedControls(*view) && PlacedAs(dialog, *sibling)) return other;
    }
    return made;
}

// The templates looked at in this run, on every screen class swept so far, and those screens.
std::set<int> g_templatesLookedAt;
std::set<std::string> g_screensSwept;

class DialogFitSweep : public dialogtour::DialogTour, public ::testing::WithParamInterface<ScreenClass> {
protected:
    struct Case {
        DWORD osMajor;
        EditorStyle style;
    };

    void Start(const Case& c) {
        CloseProgram();
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = c.osMajor;
        profile.osMinor = 2;
        // The dots per inch a device of that screen has unless its profile says otherwise.
        profile.dpi = GetParam().width >= 480 || GetParam().height >= 480 ? 192 : 96;
        device_.SetProfile(profile);
        UseScreen(GetParam().width, GetParam().height);
        WriteSetting(u"LISTEDIT", c.style.listEdit);
        WriteSetting(u"COMPRESSDLG", c.style.compressDlg);
        listEdit_ = c.style.listEdit;
        Open();
        case_ = ScreenName(GetParam()) + ", os " + std::to_string(c.osMajor) + ".2, " + c.style.name;
    }

    static bool InView(HWND dialog, HWND control) {
        RECT r{}, inside{};
        GetWindowRect(control, &r);
        const RECT seen = SeenArea(dialog);
        return IntersectRect(&inside, &r, &seen) && EqualRect(&inside, &r);
    }
    static std::vector<HWND> ShownControls(HWND dialog) {
        std::vector<HWND> out;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r{};
            GetWindowRect(child, &r);
            if (IsWindowVisible(child) && !IsRectEmpty(&r)) out.push_back(child);
        }
        return out;
    }
    static HWND FocusedControl(HWND dialog) {
        HWND focus = GetFocus();
        while (focus && GetParent(focus) != dialog) focus = GetParent(focus);
        return focus;
    }
    // The dialog as laid out when it opens: its place and each shown control's id and place. The same
    // layout walks the same way, so it is walked once per screen.
    static std::string Layout(HWND dialog) {
        std::string out;
        auto add = [&out](const RECT& r) {
            out += std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                   std::to_string(r.bottom) + ";";
        };
        RECT r{};
        GetWindowRect(dialog, &r);
        add(r);
        for (const HWND control : ShownControls(dialog)) {
            out += std::to_string(GetDlgCtrlID(control)) + "@";
            GetWindowRect(control, &r);
            add(r);
        }
        return out;
    }

    // Looks at the dialog, then presses Tab as the device's key and looks again, round all its tab
    // stops; then scrolls it down.
    void Walk(HWND dialog, int generation) {
        if (generation != generation_) return;
        const HWND focus = FocusedControl(dialog);
        for (const HWND control : ShownControls(dialog))
            if (InView(dialog, control)) seen_.insert(control);
        if (focus && !InView(dialog, focus)) Offend(GetDlgCtrlID(focus), "has the focus out of view");
        const bool round = focus == nullptr || (steps_ > 0 && (focus == firstFocus_ || focus == lastFocus_));
        if (steps_ == 0) firstFocus_ = focus;
        lastFocus_ = focus;
        if (!round && steps_++ <= static_cast<int>(ShownControls(dialog).size())) {
            pt::ActInsideDialog([this, generation](HWND d) { Walk(d, generation); });
            pt::Key(VK_TAB);
            return;
        }
        ScrollDown(dialog, generation);
    }

    // Then, where the dialog scrolls, the stylus on its bar's down arrow, looking after each line, to
    // the end; then `done_`.
    void ScrollDown(HWND dialog, int generation) {
        if (generation != generation_) return;
        for (const HWND control : ShownControls(dialog))
            if (InView(dialog, control)) seen_.insert(control);
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        const bool more = (GetWindowLongW(dialog, GWL_STYLE) & WS_VSCROLL) && GetScrollInfo(dialog, SB_VERT, &info) &&
                          info.nPage > 0 && info.nPos + static_cast<int>(info.nPage) <= info.nMax;
        if (more && lines_++ < info.nMax) {
            RECT window{};
            GetWindowRect(dialog, &window);
            const int bar = GetSystemMetrics(SM_CXVSCROLL);
            pt::ActInsideDialog([this, generation](HWND d) { ScrollDown(d, generation); });
            pt::Tap(window.right - bar / 2, window.bottom - bar / 2);
            return;
        }
        for (const HWND control : ShownControls(dialog))
            if (!seen_.contains(control)) Offend(GetDlgCtrlID(control), "is never in view");
        std::exchange(done_, {})();
    }

    // A layout walked before on this screen is not walked again: its offenders are those found then.
    void Look(HWND dialog, int generation, std::function<void()> done) override {
        g_templatesLookedAt.insert(TemplateShown(dialog));
        const std::string layout = Layout(dialog);
        if (const auto walked = walked_.find(layout); walked != walked_.end()) {
            for (const std::string& what : walked->second) offenders_.push_back(current_ + ": " + what);
            done();
            return;
        }
        walking_ = &walked_[layout];
        done_ = std::move(done);
        Walk(dialog, generation);
    }

    void Offend(int id, const char* what) {
        const std::string text = "control " + std::to_string(id) + " " + what;
        walking_->push_back(text);
        offenders_.push_back(current_ + ": " + text);
    }

    void OnBegin() override {
        seen_.clear();
        steps_ = 0;
        lines_ = 0;
        firstFocus_ = lastFocus_ = nullptr;
    }

    testsupport::TestDeadline deadline_{std::chrono::seconds(120)};
    std::function<void()> done_;
    std::set<HWND> seen_;
    int steps_ = 0;
    int lines_ = 0;
    HWND firstFocus_ = nullptr;
    HWND lastFocus_ = nullptr;
    std::map<std::string, std::vector<std::string>> walked_;
    std::vector<std::string>* walking_ = nullptr;
    std::vector<std::string> offenders_;
};

TEST_P(DialogFitSweep, EveryDialogKeepsItsControlsInView) {
    FillDevice();
    for (const DWORD os : kOsMajors) {
        for (const EditorStyle& style : kEditorStyles) {
            Start({os, style});
            Tour(os);
        }
    }
    std::string report, missed;
    for (const std::string& o : offenders_) report += o + "\n";
    for (const std::string& u : unreached_) missed += u + "\n";
    EXPECT_TRUE(offenders_.empty()) << "controls out of view:\n" << report;
    EXPECT_TRUE(unreached_.empty()) << "dialogs not reached:\n" << missed;

    // Once every screen class is swept (the binary run whole, as ctest runs it), every template of the
    // resources was looked at on one of them.
    g_screensSwept.insert(ScreenName(GetParam()));
    if (g_screensSwept.size() < std::size(kScreenClasses)) return;
    std::string never;
    for (const int id : ResourceTemplates())
        if (!g_templatesLookedAt.contains(id)) never += std::to_string(id) + "\n";
    EXPECT_TRUE(never.empty()) << "dialog templates of the resources looked at on no screen:\n" << never;
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, DialogFitSweep, ::testing::ValuesIn(kScreenClasses),
                         [](const ::testing::TestParamInfo<ScreenClass>& info) { return ScreenName(info.param); });

}  // namespace
