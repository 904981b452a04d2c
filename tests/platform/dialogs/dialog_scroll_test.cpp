// Scrolling dialogs: a dialog made with WS_VSCROLL that is shorter than its controls shows a bar,
// squeezes its controls left of it, follows the keyboard's focus, scrolls with the bar and starts
// again from the top when its procedure says it laid its controls out anew; on a screen narrower
// than its layout its controls are squeezed into the width.
#include <cstdlib>

#include "dialog_fixture.h"

#include "platform/controls.h"
#include "platform/device.h"
#include "platform/system.h"

namespace dlgtest {
namespace {

constexpr int kShortHeight = 150;

class ScrollTest : public DialogTest {
protected:
    // The tall dialog, made shorter than its controls by its procedure (as a full-screen dialog
    // is sized to the screen), with `body` run inside it.
    void WithShortDialog(int templateId, const std::function<void(HWND)>& body, int width = 240,
                         int height = kShortHeight) {
        script_.on[WM_INITDIALOG] = [width, height](HWND dialog, WPARAM, LPARAM) -> INT_PTR {
            SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
            return TRUE;
        };
        Steps({[&](HWND dialog) {
            body(dialog);
            EndDialog(dialog, IDOK);
        }});
        Run(templateId);
    }
    static RECT Place(HWND dialog, int id) {
        RECT r{};
        GetWindowRect(GetDlgItem(dialog, id), &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    static bool Shown(HWND dialog, int id) {
        RECT client{};
        GetClientRect(dialog, &client);
        const RECT r = Place(dialog, id);
        return r.top >= 0 && r.bottom <= client.bottom && r.left >= 0 && r.right <= client.right;
    }
    // Tab through the dialog's own keyboard handling.
    static void Tab(HWND dialog) {
        MSG msg{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
        IsDialogMessageW(dialog, &msg);
        platform::testing::PumpMessages();
    }
};

TEST_F(ScrollTest, TabBringsEachFieldIntoViewAndTheBarTakesItsWidthFromTheControls) {
    SCROLLINFO info{};
    RECT client{}, picture{}, templatePicture{150, 20, 156, 28};
    std::vector<std::pair<int, bool>> focused;
    bool lastShown = true;
    WithShortDialog(IDD_SCROLLING, [&](HWND dialog) {
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(dialog, SB_VERT, &info);
        GetClientRect(dialog, &client);
        picture = Place(dialog, IDC_PICTURE);
        MapDialogRect(dialog, &templatePicture);
        lastShown = Shown(dialog, IDC_NAME_LABEL);
        for (int i = 0; i < 3; ++i) {
            focused.emplace_back(GetDlgCtrlID(GetFocus()), Shown(dialog, GetDlgCtrlID(GetFocus())));
            Tab(dialog);
        }
        focused.emplace_back(GetDlgCtrlID(GetFocus()), Shown(dialog, GetDlgCtrlID(GetFocus())));
    });
    EXPECT_EQ(client.bottom, static_cast<LONG>(info.nPage));
    EXPECT_GT(info.nMax + 1, static_cast<int>(info.nPage)) << "the controls run below the dialog";
    EXPECT_EQ(client.right, 240 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_LE(picture.right, client.right) << "nothing lies under the bar";
    EXPECT_EQ(picture.right - picture.left, templatePicture.right - templatePicture.left) << "a picture keeps its size";
    EXPECT_FALSE(lastShown) << "the end of the dialog starts out of view";
    const std::vector<std::pair<int, bool>> expected{{IDC_NAME, true}, {IDC_COUNT, true}, {IDC_NOTES, true}, {IDC_NAME, true}};
    EXPECT_EQ(focused, expected);
}

TEST_F(ScrollTest, TheBarScrollsAndAReLayoutStartsAgainFromTheTop) {
    RECT top{}, afterBottom{}, afterTop{}, afterReset{};
    bool endShown = false;
    int resetPos = -1;
    WithShortDialog(IDD_SCROLLING, [&](HWND dialog) {
        top = Place(dialog, IDC_NAME);
        SendMessageW(dialog, WM_VSCROLL, SB_BOTTOM, 0);
        afterBottom = Place(dialog, IDC_NAME);
        endShown = Shown(dialog, IDC_NAME_LABEL);
        SendMessageW(dialog, WM_VSCROLL, SB_TOP, 0);
        afterTop = Place(dialog, IDC_NAME);
        // Scrolled down, then every control put back at its template's place, as a re-layout does.
        SendMessageW(dialog, WM_VSCROLL, SB_PAGEDOWN, 0);
        RECT name{4, 4, 156, 16};
        MapDialogRect(dialog, &name);
        SetWindowPos(GetDlgItem(dialog, IDC_NAME), nullptr, name.left, name.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        for (const int id : {IDC_PICTURE, IDC_COUNT, IDC_NOTES, IDC_NAME_LABEL}) {
            const RECT r = Place(dialog, id);
            SetWindowPos(GetDlgItem(dialog, id), nullptr, r.left, r.top + GetScrollPos(dialog, SB_VERT), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER);
        }
        SendMessageW(dialog, DM_RESETSCROLL, TRUE, TRUE);
        resetPos = GetScrollPos(dialog, SB_VERT);
        afterReset = Place(dialog, IDC_NAME);
    });
    EXPECT_LT(afterBottom.top, top.top);
    EXPECT_TRUE(endShown);
    EXPECT_EQ(afterTop.top, top.top);
    EXPECT_EQ(resetPos, 0);
    EXPECT_EQ(afterReset.top, top.top);
}

// A screen narrower than the layout (176 pixels against 240): the controls are squeezed across into
// the client area, with or without the bar, the margins on both sides kept alike.
TEST_F(ScrollTest, OnANarrowScreenTheControlsAreSqueezedIntoTheWidth) {
    platform::DeviceProfile profile = platform::Profile();
    profile.screenWidth = 176;
    profile.screenHeight = 220;
    device_.SetProfile(profile);
    for (const int height : {400, kShortHeight}) {
        SCOPED_TRACE(height);
        RECT client{}, name{}, picture{}, notes{};
        WithShortDialog(
            IDD_SCROLLING,
            [&](HWND dialog) {
                GetClientRect(dialog, &client);
                name = Place(dialog, IDC_NAME);
                picture = Place(dialog, IDC_PICTURE);
                notes = Place(dialog, IDC_NOTES);
            },
            176, height);
        const int bar = height == kShortHeight ? GetSystemMetrics(SM_CXVSCROLL) : 0;
        EXPECT_EQ(client.right, 176 - bar);
        for (const RECT& r : {name, picture, notes}) {
            EXPECT_GE(r.left, 0);
            EXPECT_LE(r.right, client.right);
        }
        EXPECT_GT(name.left, 0);
        EXPECT_LE(std::abs((client.right - name.right) - name.left), 1) << "the margins stay alike";
        EXPECT_EQ(notes.left, name.left);
        EXPECT_EQ(notes.right, name.right);
    }
}

// Scrolling is the dialog's choice: without WS_VSCROLL nothing moves and no bar shows.
TEST_F(ScrollTest, ADialogWithoutTheStyleKeepsItsPlaces) {
    RECT before{}, after{}, client{};
    WithShortDialog(IDD_FORM, [&](HWND dialog) {
        before = Place(dialog, IDOK);
        SetFocus(GetDlgItem(dialog, IDC_SPIN_LIST));
        Tab(dialog);
        after = Place(dialog, IDOK);
        GetClientRect(dialog, &client);
    });
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(client.right, 240);
}

}  // namespace
}  // namespace dlgtest
