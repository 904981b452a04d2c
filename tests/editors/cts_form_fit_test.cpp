// The program's own contact dialog (device version 4.2) on every screen class: each field it shows
// lies inside the work area above the menu bar, or comes into it when Tab moves the focus there, so
// nothing is typed blind; and turning the screen keeps that true.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/cmd_line.h"
#include "core/view_id.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "tests/frame/program_fixture.h"

namespace {

namespace pt = platform::testing;

constexpr frametest::Screen kAllScreens[] = {{240, 320}, {320, 240}, {240, 240}, {320, 320},
                                             {240, 400}, {480, 640}, {640, 480}, {480, 800}};

// The dialog's fields in the order Tab visits them.
constexpr int kFields[] = {IDC_CTS_FIRST_NAME, IDC_CTS_LAST_NAME,   IDC_CTS_MOBILE,     IDC_CTS_HOME_PHONE,
                           IDC_CTS_WORK_PHONE, IDC_CTS_EMAIL,       IDC_CTS_WEB_PAGE,   IDC_CTS_COMPANY,
                           IDC_ITEM_CATEGORIES, IDC_NEW_CATEGORY,   IDC_CTS_BIRTHDAY,   IDC_CTS_ANNIVERSARY,
                           IDC_ITEM_NOTES};

class CtsFormFit : public frametest::ProgramTest {
protected:
    // The program started on the contacts view of a version 4.2 device with that screen.
    void OpenOn(const frametest::Screen& screen) {
        UseScreen(screen.width, screen.height);
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = 4;
        profile.osMinor = 2;
        // As the device's own profile gives it: VGA and larger screens at 192 dots per inch.
        profile.dpi = screen.width >= 480 || screen.height >= 480 ? 192 : 96;
        device_.SetProfile(profile);
        WriteSetting(u"STARTON30", kStartContacts);
        Open();
        ASSERT_EQ(ViewId, kViewContacts);
    }

    // The room the dialog's fields may use: the work area above the menu bar, on the screen.
    static RECT Room(HWND dialog) {
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        if (const HWND bar = SHFindMenuBar(dialog)) {
            RECT r{};
            GetWindowRect(bar, &r);
            if (r.top < work.bottom) work.bottom = r.top;
        }
        return work;
    }
    static bool Inside(const RECT& r, const RECT& room) {
        return r.left >= room.left && r.top >= room.top && r.right <= room.right && r.bottom <= room.bottom;
    }
    static std::string Text(const RECT& r) {
        return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
               std::to_string(r.bottom) + ")";
    }
    static RECT Place(HWND control) {
        RECT r{};
        GetWindowRect(control, &r);
        return r;
    }

    // "New" in the contacts view; `check` looks at the dialog with the focus on each field in turn,
    // Tab pressed between them and taken by the dialog's own loop as the device's keys are.
    void TabThroughNewContact(const std::function<void(HWND dialog, int field)>& check) {
        std::size_t at = 0;
        std::function<void(HWND)> step = [&](HWND dialog) {
            pt::PumpUntilIdle();
            check(dialog, kFields[at]);
            if (++at < std::size(kFields)) {
                pt::Key(VK_TAB);
                pt::ActInsideDialog(step);
                return;
            }
            SendMessageW(dialog, WM_COMMAND, IDM_DLG_CANCEL, 0);
        };
        pt::ActInsideDialog(step);
        Command(IDM_NEW_ITEM);
        EXPECT_EQ(at, std::size(kFields)) << "the dialog came up and Tab went through it";
    }

    // The focused field lies in the room, and every other control shows in it or not at all.
    static void ExpectFocusedFieldInView(HWND dialog, int id) {
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, id)) << "Tab reached " << id;
        ExpectFieldInView(dialog, id);
    }
    static void ExpectFieldInView(HWND dialog, int id) {
        const RECT room = Room(dialog);
        const HWND field = GetDlgItem(dialog, id);
        ASSERT_NE(field, nullptr) << id;
        EXPECT_TRUE(Inside(Place(field), room)) << "field " << id << " at " << Text(Place(field)) << " in " << Text(room);
        RECT client{};
        GetClientRect(dialog, &client);
        MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT shown{};
            const RECT r = Place(child);
            if (!IsWindowVisible(child) || !IntersectRect(&shown, &r, &client)) continue;
            EXPECT_TRUE(Inside(shown, room)) << "control " << GetDlgCtrlID(child) << " at " << Text(r);
        }
    }
};

TEST_F(CtsFormFit, EveryFieldComesIntoViewOnEveryScreen) {
    for (const frametest::Screen& screen : kAllScreens) {
        SCOPED_TRACE(frametest::Name(screen));
        OpenOn(screen);
        TabThroughNewContact(ExpectFocusedFieldInView);
        CloseProgram();
    }
}

// Where the fields reach below the work area, the stylus on the scroll bar below its thumb pages the
// dialog down to the notes.
TEST_F(CtsFormFit, TheStylusOnTheScrollBarPagesDownToTheNotes) {
    OpenOn({240, 320});
    bool opened = false;
    pt::ActInsideDialog([&](HWND dialog) {
        opened = true;
        const RECT room = Room(dialog);
        ASSERT_FALSE(Inside(Place(GetDlgItem(dialog, IDC_ITEM_NOTES)), room));
        RECT window{};
        GetWindowRect(dialog, &window);
        const int bar = GetSystemMetrics(SM_CXVSCROLL);
        // Above the down arrow, below the thumb that stands at the top.
        pt::Tap(window.right - bar / 2, room.bottom - 2 * bar);
        pt::PumpUntilIdle();
        ExpectFieldInView(dialog, IDC_ITEM_NOTES);
        EXPECT_LT(Place(GetDlgItem(dialog, IDC_CTS_FIRST_NAME)).top, room.top) << "the first field scrolled away";
        SendMessageW(dialog, WM_COMMAND, IDM_DLG_CANCEL, 0);
    });
    Command(IDM_NEW_ITEM);
    EXPECT_TRUE(opened);
}

// Turned with the focus on the notes, far down the one-column layout: the dialog takes the two
// columns with every control in the room and the short labels; turned back, the long labels return
// and the notes, where the user was typing, are scrolled into view again, and keep the focus.
TEST_F(CtsFormFit, TurningTheScreenKeepsTheFocusedFieldInView) {
    OpenOn({240, 320});
    bool opened = false;
    pt::ActInsideDialog([&](HWND dialog) {
        opened = true;
        const HWND notes = GetDlgItem(dialog, IDC_ITEM_NOTES);
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(notes), TRUE);
        pt::PumpUntilIdle();
        ExpectFocusedFieldInView(dialog, IDC_ITEM_NOTES);
        for (const bool wide : {true, false}) {
            SCOPED_TRACE(wide ? "turned" : "turned back");
            pt::Rotate();
            pt::PumpUntilIdle();
            ExpectFieldInView(dialog, IDC_ITEM_NOTES);
            // The view behind, laid out again for the new screen, leaves the typing focus here.
            EXPECT_EQ(GetFocus(), notes);
            const bool beside = Place(GetDlgItem(dialog, IDC_ITEM_CATEGORIES)).left > Place(GetDlgItem(dialog, IDC_CTS_COMPANY)).right;
            EXPECT_EQ(beside, wide) << "the categories stand beside the names";
            WCHAR label[32] = {};
            GetDlgItemTextW(dialog, IDC_CTS_MOBILE_LABEL, label, 32);
            EXPECT_EQ(std::u16string(label), wide ? u"Mobile:" : u"Mobile Phone:");
        }
        SendMessageW(dialog, WM_COMMAND, IDM_DLG_CANCEL, 0);
    });
    Command(IDM_NEW_ITEM);
    EXPECT_TRUE(opened);
}

}  // namespace
