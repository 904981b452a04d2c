// The wallet's dialogs as a user meets them on the screen: the password generator over the wallet
// file dialog, the read-only file name of Change Password, the item name's automatic capitals.
#include <gtest/gtest.h>

#include <string>

#include "core/view_id.h"
#include "platform/testing_dialogs.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "platform/testing_display.h"
#include "program_fixture.h"
#include "resources/resource.h"
#include "wallet/wlt_file.h"
#include "wallet/wlt_settings.h"

namespace {

namespace pt = platform::testing;

class WalletDialogsOnScreen : public frametest::ProgramTest {
protected:
    void OpenWallet() {
        WriteRouterWallet();
        WriteSetting(u"STARTON30", kStartMonth);
        Open();
        Command(IDM_VIEW_WALLET);
        ASSERT_EQ(ViewId, kViewWallet);
    }
    static RECT ScreenRect(HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        return r;
    }
    static void TapControl(HWND dialog, int id) {
        const POINT middle = frametest::Middle(ScreenRect(GetDlgItem(dialog, id)));
        pt::Tap(middle.x, middle.y);
    }
    // How many of the screen's pixels inside the rectangle are not of that colour.
    static int PixelsOtherThan(const RECT& r, COLORREF colour) {
        int other = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) other += pt::ReadScreenPixel(x, y) != colour;
        return other;
    }
};

// The generator opened over the wallet file dialog covered only its own controls' height: the file
// dialog's boxes and buttons below stayed on screen under the generator's title and soft keys.
TEST_F(WalletDialogsOnScreen, TheGeneratorCoversTheWalletFileDialogUnderIt) {
    for (const frametest::Screen& screen : frametest::kScreens) {
        SCOPED_TRACE(frametest::Name(screen));
        UseScreen(screen.width, screen.height);
        OpenWallet();
        bool generatorSeen = false;
        pt::ActInsideDialog([&](HWND fileDlg) {
            pt::PumpUntilIdle();
            pt::ActInsideDialog([&](HWND generator) {
                pt::PumpUntilIdle();
                generatorSeen = generator && GetDlgItem(generator, IDC_WLT_GENERATED);
                RECT blank{};
                GetClientRect(generator, &blank);
                MapWindowPoints(generator, nullptr, reinterpret_cast<POINT*>(&blank), 2);
                const COLORREF background = pt::ReadScreenPixel(blank.left + 1, blank.top + 1);
                // What the file dialog shows below the generator's own controls.
                for (const int id : {IDC_WLT_SECURE, IDM_WLT_GENERATE_PASSWORD, IDC_WLT_FOLDER}) {
                    SCOPED_TRACE(id);
                    EXPECT_EQ(PixelsOtherThan(ScreenRect(GetDlgItem(fileDlg, id)), background), 0);
                }
                pt::Key(VK_TSOFT2);  // Cancel
            });
            TapControl(fileDlg, IDM_WLT_GENERATE_PASSWORD);
            pt::PumpUntilIdle();
            pt::Key(VK_TSOFT2);
        });
        Command(IDM_CHANGE_PASSWORD);
        EXPECT_TRUE(generatorSeen);
        CloseProgram();
    }
}

// Change Password shows the wallet's file name in a box the user cannot type in; it was drawn white
// like the password boxes, as if it took typing.
TEST_F(WalletDialogsOnScreen, ChangePasswordDrawsTheFileNameAsReadOnly) {
    OpenWallet();
    COLORREF fileName = 0, password = 0;
    std::u16string typedInto;
    pt::ActInsideDialog([&](HWND fileDlg) {
        pt::PumpUntilIdle();
        // A spot of each box right of any text.
        const auto blank = [&](int id) {
            const RECT r = ScreenRect(GetDlgItem(fileDlg, id));
            return pt::ReadScreenPixel(r.right - 4, (r.top + r.bottom) / 2);
        };
        fileName = blank(IDC_WLT_FILE_NAME);
        password = blank(IDC_WLT_PASSWORD);
        TapControl(fileDlg, IDC_WLT_FILE_NAME);
        pt::Text(u"x");
        pt::PumpUntilIdle();
        WCHAR text[64] = {};
        GetDlgItemTextW(fileDlg, IDC_WLT_FILE_NAME, text, 64);
        typedInto = text;
        pt::Key(VK_TSOFT2);
    });
    Command(IDM_CHANGE_PASSWORD);
    EXPECT_EQ(typedInto, u"MainWallet.zqw");
    EXPECT_EQ(password, RGB(255, 255, 255));
    EXPECT_NE(fileName, password);
    EXPECT_EQ(fileName, RGB(222, 222, 222)) << "the device's face colour";
}

}  // namespace
