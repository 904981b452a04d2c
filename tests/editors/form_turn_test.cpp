// The forms that are laid out again when the screen turns: each one turned under the user looks, pixel
// for pixel, as the same form opened on the turned screen, and again after turning back; their time
// fields show the device's short time on either screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/cmd_line.h"
#include "core/view_id.h"
#include "editors/appt_form.h"
#include "platform/commctrl.h"
#include "platform/device.h"
#include "platform/imaging.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/time.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "tests/editors/drawn_in_control.h"
#include "tests/frame/program_fixture.h"

namespace {

namespace pt = platform::testing;

struct TurnedForm {
    const char* name;
    LONG startOn;
    DWORD osMajor, osMinor;
    LONG compress;  // the compressed landscape layout of the item editors
};
constexpr TurnedForm kForms[] = {
    {"task form", kStartTasks, 5, 2, 0},
    {"compressed task form", kStartTasks, 5, 2, 1},
    {"appointment form", kStartDay, 5, 2, 0},
    {"compressed appointment form", kStartDay, 5, 2, 1},
    {"contact dialog of 4.2", kStartContacts, 4, 2, 0},
};

constexpr frametest::Screen kPortrait{240, 320}, kLandscape{320, 240};

struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
};

Picture TakePicture() {
    Picture p{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), {}};
    p.pixels.reserve(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.pixels.push_back(pt::ReadScreenPixel(x, y));
    return p;
}

void Save(const Picture& p, const std::string& file) {
    std::vector<std::uint32_t> rgb;
    rgb.reserve(p.pixels.size());
    for (const COLORREF c : p.pixels) rgb.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    platform::WritePngFile(file, rgb.data(), p.width, p.height, static_cast<std::ptrdiff_t>(p.width) * 4);
}

// Empty when alike; else how many pixels differ and where the first is, with both screens saved.
std::string Difference(const Picture& want, const Picture& got, const std::string& name) {
    if (want.width != got.width || want.height != got.height)
        return "screen " + std::to_string(got.width) + "x" + std::to_string(got.height) + ", want " +
               std::to_string(want.width) + "x" + std::to_string(want.height);
    std::size_t count = 0;
    RECT box{want.width, want.height, 0, 0};
    for (std::size_t i = 0; i < want.pixels.size(); ++i) {
        if (want.pixels[i] == got.pixels[i]) continue;
        ++count;
        const int x = static_cast<int>(i % static_cast<std::size_t>(want.width));
        const int y = static_cast<int>(i / static_cast<std::size_t>(want.width));
        box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
               std::max<LONG>(box.bottom, y + 1)};
    }
    if (count == 0) return {};
    const std::filesystem::path out = std::filesystem::path(QV_TEST_OUTPUT_DIR) / ("form turn " + name);
    Save(got, out.string() + ".png");
    Save(want, out.string() + " opened.png");
    return std::to_string(count) + " pixels differ within (" + std::to_string(box.left) + "," + std::to_string(box.top) +
           ")-(" + std::to_string(box.right) + "," + std::to_string(box.bottom) + "); see " + out.string() + "*.png";
}

class FormTurn : public frametest::ProgramTest {
protected:
    FormTurn() { FreezeTestDay(); }

    // The program started with the form's view and settings on that screen; `act` runs inside the
    // form opened with New, which is then cancelled.
    void WithFormOpen(const TurnedForm& form, const frametest::Screen& screen, const std::function<void(HWND)>& act) {
        UseScreen(screen.width, screen.height);
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = form.osMajor;
        profile.osMinor = form.osMinor;
        device_.SetProfile(profile);
        WriteSetting(u"STARTON30", form.startOn);
        WriteSetting(u"LISTEDIT", 0);
        WriteSetting(u"COMPRESSDLG", form.compress);
        WriteSetting(u"CTSICON", 0);
        Open();
        bool opened = false;
        pt::ActInsideDialog([&](HWND dialog) {
            opened = true;
            pt::PumpUntilIdle();
            act(dialog);
            SendMessageW(dialog, WM_COMMAND, IDM_DLG_CANCEL, 0);
            pt::PumpUntilIdle();
        });
        Command(IDM_NEW_ITEM);
        EXPECT_TRUE(opened) << form.name;
        CloseProgram();
    }

    Picture OpenedPicture(const TurnedForm& form, const frametest::Screen& screen) {
        Picture picture;
        WithFormOpen(form, screen, [&](HWND) { picture = TakePicture(); });
        return picture;
    }
};

TEST_F(FormTurn, ATurnedFormLooksAsTheFormOpenedOnTheTurnedScreen) {
    for (const TurnedForm& form : kForms) {
        SCOPED_TRACE(form.name);
        const Picture portrait = OpenedPicture(form, kPortrait);
        const Picture landscape = OpenedPicture(form, kLandscape);
        for (const frametest::Screen& start : {kPortrait, kLandscape}) {
            const bool fromPortrait = start.width == kPortrait.width;
            WithFormOpen(form, start, [&](HWND) {
                for (const bool back : {false, true}) {
                    const bool nowPortrait = fromPortrait == back;
                    const std::string step = std::string(form.name) + " opened " + frametest::Name(start) +
                                             (back ? " turned back" : " turned");
                    pt::Rotate();
                    pt::PumpUntilIdle();
                    const std::string difference = Difference(nowPortrait ? portrait : landscape, TakePicture(), step);
                    EXPECT_TRUE(difference.empty()) << step << ": " << difference;
                }
            });
        }
    }
}

// The text a control shows, its pieces joined.
std::u16string DrawnIn(HWND control) {
    std::u16string shown;
    for (const pt::DrawnText& piece : DrawnInControl(control)) shown += piece.text;
    return shown;
}

// The device's short time of the time a picker holds.
std::u16string ShortTimeOf(HWND picker) {
    SYSTEMTIME time{};
    if (DateTime_GetSystemtime(picker, &time) != GDT_VALID) return u"<no time>";
    WCHAR text[32] = {};
    GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, text, 32);
    return text;
}

// The time fields of the appointment and task forms show the device's short time, no seconds,
// whether the form opened on a portrait or a landscape screen and after a turn and back.
TEST_F(FormTurn, TimeFieldsShowTheShortTimeOnEveryScreen) {
    struct TimeFields {
        const TurnedForm& form;
        std::vector<int> ids;
    };
    const TimeFields cases[] = {
        {kForms[0], {IDC_TSK_REMIND_TIME}},
        {kForms[1], {IDC_TSK_REMIND_TIME}},
        {kForms[2], {kApptStartTimeId, kApptEndTimeId}},
        {kForms[3], {kApptStartTimeId, kApptEndTimeId}},
    };
    for (const TimeFields& c : cases) {
        for (const frametest::Screen& start : {kPortrait, kLandscape}) {
            WithFormOpen(c.form, start, [&](HWND dialog) {
                for (const char* step : {"opened", "turned", "turned back"}) {
                    if (step[0] == 't') {
                        pt::Rotate();
                        pt::PumpUntilIdle();
                    }
                    for (const int id : c.ids) {
                        const HWND field = GetDlgItem(dialog, id);
                        EXPECT_EQ(DrawnIn(field), ShortTimeOf(field))
                            << c.form.name << " opened " << frametest::Name(start) << ", " << step << ", field " << id;
                    }
                }
            });
        }
    }
}

}  // namespace
