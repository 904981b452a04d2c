// The automatic lock on the frozen clock, the lock command, the closing of open dialogs and the
// password generator's alphabets.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/time.h"
#include "platform/user.h"
#include "ui/text_prompt.h"
#include "wallet/wlt_lock.h"
#include "wallet_fixture.h"

namespace {

// Fixture for the lock tests. Each test starts on a frozen clock, so idle time passes only through
// AdvanceClock, and the clock is thawed again afterwards.
class WalletLock : public wallettest::WalletTest {
protected:
    WalletLock() { platform::testing::FreezeClock(SYSTEMTIME{2026, 12, 4, 10, 9, 0, 0, 0}); }
    ~WalletLock() override { platform::testing::ThawClock(); }

    // Puts one item into an unlocked wallet and selects it. With secured set, the password is
    // "pw"; with it clear, the wallet is plain and the password is empty. TouchWltActivity then
    // starts the idle time from the frozen "now", so every AdvanceClock after it counts as idle.
    static void OpenWallet(LONG secured) {
        g_Wlt.items.Append(wallettest::FilledItem(8, u"Login"));
        g_Wlt.secured = secured;
        g_Wlt.password = secured ? u"pw" : u"";
        g_Wlt.locked = 0;
        g_Wlt.selection = 0;
        TouchWltActivity();
    }
};

// With a 5-minute timeout, exactly 5 minutes of idle does not lock, and one more millisecond does:
// the idle time must exceed the minutes, not just reach them. Locking empties the items and the
// password and resets the selection to kWltNoSelection.
TEST_F(WalletLock, LocksOnlyWhenIdleLongerThanTheMinutes) {
    OpenWallet(1);
    g_WltSettings.timeoutMinutes = 5;
    platform::testing::AdvanceClock(5 * kMsPerMinute);
    CheckWalletAutoLock();
    EXPECT_EQ(g_Wlt.locked, 0);
    platform::testing::AdvanceClock(1);
    CheckWalletAutoLock();
    EXPECT_EQ(g_Wlt.locked, 1);
    EXPECT_TRUE(g_Wlt.items.IsEmpty());
    EXPECT_TRUE(g_Wlt.password.empty());
    EXPECT_EQ(g_Wlt.selection, kWltNoSelection);
}

// With zero minutes, a check made with no time passed leaves the wallet open, since 0 does not
// exceed 0. A single millisecond then locks it.
TEST_F(WalletLock, ActivityRestartsTheIdleTime) {
    OpenWallet(1);
    g_WltSettings.timeoutMinutes = 0;
    CheckWalletAutoLock();
    EXPECT_EQ(g_Wlt.locked, 0);  // no idle time at all
    platform::testing::AdvanceClock(1);
    CheckWalletAutoLock();
    EXPECT_EQ(g_Wlt.locked, 1);
}

// A plain wallet is not locked by the timer after 31 minutes, and no box is shown. The lock
// command also leaves it open with its item, and says why with kWltNotSecuredText.
TEST_F(WalletLock, PlainWalletNeverLocksAndTheCommandSaysWhy) {
    OpenWallet(0);
    platform::testing::AdvanceClock(31 * kMsPerMinute);
    CheckWalletAutoLock();
    EXPECT_EQ(g_Wlt.locked, 0);
    EXPECT_TRUE(platform::testing::MessageBoxesShown().empty());
    LockWallet(LeaveView::No);
    EXPECT_EQ(g_Wlt.locked, 0);
    EXPECT_EQ(g_Wlt.items.Size(), 1);
    EXPECT_EQ(CountBoxes(kWltNotSecuredText), 1);
}

// When timeoutOn is cleared, the check clears timerRunning and does not lock, however long the
// wallet was idle.
TEST_F(WalletLock, SwitchedOffLockStopsItsTimer) {
    OpenWallet(1);
    g_Wlt.timerRunning = 1;
    g_WltSettings.timeoutOn = 0;
    platform::testing::AdvanceClock(31 * kMsPerMinute);
    CheckWalletAutoLock();
    EXPECT_EQ(g_Wlt.timerRunning, 0);
    EXPECT_EQ(g_Wlt.locked, 0);
}

// Control ids of the windows that receive kMsgEndDialog, in the order they get it. It is shared
// between RecordingProc and the test, and the test clears it before the lock.
std::vector<int> g_ClosedOrder;

// Records the window's GWLP_ID for each kMsgEndDialog and leaves every message, that one included,
// to DefWindowProcW.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kMsgEndDialog) g_ClosedOrder.push_back(static_cast<int>(GetWindowLongPtrW(window, GWLP_ID)));
    return DefWindowProcW(window, message, wParam, lParam);
}

// Three windows with ids 1, 2 and 3 are pushed onto the open-dialog stack in that order. The lock
// must end them newest first (3, 2, 1). A second CloseAllOpenDlgs then adds no id, which shows
// that the lock also popped them.
TEST_F(WalletLock, LockClosesTheOpenDialogsNewestFirst) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = g_Main.instance;
    wc.lpszClassName = u"WltLockTestDlg";
    RegisterClassW(&wc);
    std::vector<HWND> windows;
    for (int id = 1; id <= 3; ++id) {
        HWND w = CreateWindowExW(0, u"WltLockTestDlg", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, g_Main.instance, nullptr);
        SetWindowLongPtrW(w, GWLP_ID, id);
        PushOpenDlg(w);
        windows.push_back(w);
    }
    g_ClosedOrder.clear();
    OpenWallet(1);
    platform::testing::AdvanceClock(6 * kMsPerMinute);
    CheckWalletAutoLock();
    EXPECT_EQ(g_ClosedOrder, (std::vector<int>{3, 2, 1}));
    CloseAllOpenDlgs();  // the stack was emptied
    EXPECT_EQ(g_ClosedOrder.size(), 3u);
    for (HWND w : windows) DestroyWindow(w);
}

// Each case gives the generator flags, a length and the only characters allowed. The first two
// cases show that digitsOnly wins whatever digits and lowerOnly say. A length of 0 or -3 still
// gives a password, but an empty one. Fifty rounds per case.
TEST_F(WalletLock, GeneratedPasswordsKeepToTheirAlphabet) {
    struct Case {
        LONG digits, lowerOnly, digitsOnly, length;
        const char* alphabet;
    };
    const Case cases[] = {
        {1, 1, 1, 8, "0123456789"},
        {0, 0, 1, 8, "0123456789"},
        {1, 1, 0, 12, "abcdefghijklmnopqrstuvwxyz0123456789"},
        {0, 1, 0, 12, "abcdefghijklmnopqrstuvwxyz"},
        {1, 0, 0, 40, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"},
        {0, 0, 0, 40, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"},
        {1, 1, 0, 0, ""},
        {1, 1, 0, -3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alphabet);
        WltSettings s;
        s.genDigits = c.digits;
        s.genLowerOnly = c.lowerOnly;
        s.genDigitsOnly = c.digitsOnly;
        s.genLength = c.length;
        const std::string alphabet = c.alphabet;
        for (int round = 0; round < 50; ++round) {
            const auto password = MakeGeneratedPassword(s);
            ASSERT_TRUE(password.has_value());
            // Clamped at 0 because a negative length is expected to give an empty string, not a
            // failure.
            ASSERT_EQ(password->size(), static_cast<std::size_t>(std::max<LONG>(c.length, 0)));
            // Every alphabet here is ASCII, so each character is narrowed to char and must be
            // found in the case's alphabet.
            for (const char16_t ch : *password) ASSERT_NE(alphabet.find(static_cast<char>(ch)), std::string::npos);
        }
    }
}

// Seeded with the tick count, two passwords made in the same millisecond were equal, and the
// remainder of a plain random number favours the first characters.
TEST_F(WalletLock, GeneratedPasswordsAreUnpredictableAndEvenlySpread) {
    // Forty characters from all 62 letters and digits. With the clock frozen, two calls in a row
    // must still differ, which a clock-based seed would not give.
    WltSettings s;
    s.genDigits = 1;
    s.genLowerOnly = 0;
    s.genDigitsOnly = 0;
    s.genLength = 40;
    EXPECT_NE(*MakeGeneratedPassword(s), *MakeGeneratedPassword(s)) << "the clock is frozen";

    // 62 characters: a byte's remainder would give the first 8 of them ('A' to 'H') 5 chances in
    // 256 instead of 4, about 1,211 each instead of 1,000. The bounds sit 8 spreads out, so a fair
    // generator never fails them; the 8 together show the skew far beyond their spread of 84.
    s.genLength = 62 * 1000;
    // 62,000 characters, so 1,000 of each of the 62 are expected.
    const std::u16string many = *MakeGeneratedPassword(s);
    std::map<char16_t, int> counts;
    for (const char16_t ch : many) ++counts[ch];
    // All 62 characters must turn up at least once.
    ASSERT_EQ(counts.size(), 62u);
    int firstEight = 0;
    for (const auto& [ch, count] : counts) {
        SCOPED_TRACE(static_cast<char>(ch));
        EXPECT_GT(count, 750);   // 1,000 expected; the spread is about 31
        EXPECT_LT(count, 1250);
        if (ch >= u'A' && ch <= u'H') firstEight += count;
    }
    // Together, 'A' to 'H' are expected 8,000 times. At the skewed rate of about 1,211 each they
    // would reach about 9,690, far past 8,000 + 670.
    EXPECT_GT(firstEight, 8000 - 670);
    EXPECT_LT(firstEight, 8000 + 670) << "the first characters are favoured";
}

// The first item is removed after a second is appended, so a copy of an item sits past the array's
// size. Locking must clear the password and g_PromptText and bring the item array's capacity down
// to zero.
TEST_F(WalletLock, LockingOverwritesThePasswordThePromptAndEveryItemSlot) {
    OpenWallet(1);
    g_Wlt.items.Append(wallettest::FilledItem(8, u"Second"));
    g_Wlt.items.RemoveAt(0);  // leaves a stale copy in the slot past the size
    g_PromptText = u"pw";
    LockWallet(LeaveView::No);
    EXPECT_EQ(g_Wlt.locked, 1);
    EXPECT_TRUE(g_Wlt.password.empty());
    EXPECT_TRUE(g_PromptText.empty());
    EXPECT_EQ(g_Wlt.items.Capacity(), 0) << "no slot keeps a decrypted item";
}

}  // namespace
