// What the controls show on the device screen where it matters: a password edit shows one '*' for
// every character, and a selected list row is in the highlight colours only while selected.
#include "control_fixture.h"
#include "platform/gdi.h"
#include "platform/testing_draw.h"
#include "platform/testing_gdi.h"

namespace ctltest {
namespace {

class ControlPaintTest : public ControlTest {
protected:
    // The pixels of a window's client area, row by row.
    static std::vector<COLORREF> Pixels(HWND hwnd) {
        RECT r{};
        GetClientRect(hwnd, &r);
        MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
        std::vector<COLORREF> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.push_back(platform::testing::ScreenPixel(x, y));
        return out;
    }
};

TEST_F(ControlPaintTest, APasswordEditShowsAStarForEveryCharacter) {
    const HWND secret = Make(WC_EDITW, ES_PASSWORD, 1, u"", {10, 10, 110, 30});
    const HWND stars = Make(WC_EDITW, 0, 2, u"", {10, 40, 110, 60});
    const HWND plain = Make(WC_EDITW, 0, 3, u"", {10, 70, 110, 90});
    SendMessageW(secret, EM_SETPASSWORDCHAR, u'*', 0);
    Type(secret, u"abc");
    Type(stars, u"***");
    Type(plain, u"abc");
    platform::testing::PumpMessages();
    EXPECT_EQ(TextOf(secret), u"abc");
    EXPECT_EQ(Pixels(secret), Pixels(stars));
    EXPECT_NE(Pixels(secret), Pixels(plain));
}

// A read-only edit lies on the face colour, unlike one the user can type in, and turns white again
// when it is made editable.
TEST_F(ControlPaintTest, AReadOnlyEditLiesOnTheFaceColour) {
    const HWND edit = Make(WC_EDITW, ES_READONLY, 1, u"", {10, 10, 110, 30});
    const HWND typing = Make(WC_EDITW, 0, 2, u"", {10, 40, 110, 60});
    const auto blank = [](HWND hwnd) {
        POINT pt{5, 5};
        ClientToScreen(hwnd, &pt);
        return platform::testing::ScreenPixel(pt.x, pt.y);
    };
    platform::testing::PumpMessages();
    EXPECT_EQ(blank(edit), RGB(222, 222, 222));
    EXPECT_EQ(blank(typing), RGB(255, 255, 255));
    SendMessageW(edit, EM_SETREADONLY, FALSE, 0);
    platform::testing::PumpMessages();
    EXPECT_EQ(blank(edit), RGB(255, 255, 255));
}

TEST_F(ControlPaintTest, OnlyTheSelectedRowIsInTheHighlightColour) {
    const HWND list = Make(WC_LISTBOXW, 0, 5, u"", {10, 10, 110, 110});
    for (const char16_t* text : {u"one", u"two", u"three"}) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    const auto highlighted = [&](int row) {
        RECT r{};
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        POINT pt{r.right - 3, r.top + 1};
        ClientToScreen(list, &pt);
        return platform::testing::ScreenPixel(pt.x, pt.y) == RGB(0, 82, 156);
    };
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    platform::testing::PumpMessages();
    EXPECT_FALSE(highlighted(0));
    EXPECT_TRUE(highlighted(1));
    SetFocus(list);
    SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
    platform::testing::PumpMessages();
    EXPECT_FALSE(highlighted(1));
    EXPECT_TRUE(highlighted(2));
}

// A hidden list (as a combo box keeps its list) draws nothing, not even its scroll bar.
TEST_F(ControlPaintTest, AHiddenListDrawsNoScrollBar) {
    const HWND list = CreateWindowExW(0, WC_LISTBOXW, nullptr, WS_CHILD | WS_VSCROLL | WS_BORDER, 100, 100, 60, 60, parent_,
                                      reinterpret_cast<HMENU>(9), nullptr, nullptr);
    for (int i = 0; i < 50; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"row"));
    platform::testing::PumpMessages();
    for (int y = 100; y < 160; ++y)
        for (int x = 100; x < 160; ++x) ASSERT_EQ(platform::testing::ScreenPixel(x, y), RGB(255, 255, 255)) << x << "," << y;
}

// A dialog-like parent that chooses its own text colour for the buttons on it.
constexpr COLORREF kParentInk = RGB(0, 0, 200);
LRESULT CALLBACK InkParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_CTLCOLORBTN && message != WM_CTLCOLORSTATIC) return DefWindowProcW(hwnd, message, wParam, lParam);
    SetTextColor(reinterpret_cast<HDC>(wParam), kParentInk);
    return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

// A disabled button showed its text as black as an enabled one when its parent chose the text colour.
// Every kind shows a disabled button's text grey, a push button in a grey that reads on its face at
// 3:1; an enabled push button keeps the system's black, the other kinds take the parent's colour.
TEST_F(ControlPaintTest, ADisabledButtonShowsItsTextGrey) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = InkParentProc;
    wc.lpszClassName = u"QvInkParent";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassW(&wc);
    const HWND inkParent = CreateWindowExW(0, wc.lpszClassName, u"", WS_CHILD | WS_VISIBLE, 0, 0, 240, 300, parent_,
                                           nullptr, nullptr, nullptr);
    ASSERT_NE(inkParent, nullptr);
    // A push button greys its text less, on its face.
    const struct {
        DWORD style;
        COLORREF enabledInk, disabledInk;
    } kinds[] = {{BS_PUSHBUTTON, RGB(0, 0, 0), RGB(109, 109, 109)},
                 {BS_DEFPUSHBUTTON, RGB(0, 0, 0), RGB(109, 109, 109)},
                 {BS_AUTOCHECKBOX, kParentInk, RGB(128, 128, 128)},
                 {BS_AUTORADIOBUTTON, kParentInk, RGB(128, 128, 128)},
                 {BS_GROUPBOX, kParentInk, RGB(128, 128, 128)}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.style);
        const HWND button = CreateWindowExW(0, WC_BUTTONW, u"Caption", WS_CHILD | WS_VISIBLE | kind.style, 10, 10, 120, 30,
                                            inkParent, reinterpret_cast<HMENU>(1), nullptr, nullptr);
        const auto ink = [button] {
            platform::testing::DrawRecord record;
            InvalidateRect(button, nullptr, TRUE);
            platform::testing::PumpMessages();
            const auto texts = record.ScreenTextsContaining(u"Caption");
            return texts.empty() ? RGB(1, 2, 3) : texts.front().color;
        };
        EXPECT_EQ(ink(), kind.enabledInk);
        EnableWindow(button, FALSE);
        EXPECT_EQ(ink(), kind.disabledInk);
        DestroyWindow(button);
    }
}

LRESULT CALLBACK CoverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(hwnd, &paint);
    RECT r{};
    GetClientRect(hwnd, &r);
    const HBRUSH brush = CreateSolidBrush(RGB(200, 40, 40));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &paint);
    return 0;
}

// A window opened over a bordered list keeps its pixels when the list below repaints: the list's
// frame is not drawn over it.
TEST_F(ControlPaintTest, AWindowAboveABorderedListKeepsItsPixelsWhenTheListRepaints) {
    const HWND list = Make(WC_LISTBOXW, WS_BORDER | LBS_NOINTEGRALHEIGHT, 7, u"", {20, 20, 120, 80});
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"row"));
    WNDCLASSW wc{};
    wc.lpfnWndProc = CoverProc;
    wc.lpszClassName = u"QvControlCover";
    RegisterClassW(&wc);
    const HWND cover = CreateWindowExW(0, wc.lpszClassName, u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 200, nullptr, nullptr,
                                       nullptr, nullptr);
    ASSERT_NE(cover, nullptr);
    platform::testing::PumpMessages();
    RECT frame{};
    GetWindowRect(list, &frame);
    const COLORREF covered = RGB(200, 40, 40);
    ASSERT_EQ(platform::testing::ScreenPixel(frame.left, frame.top + 10), covered);
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    EXPECT_EQ(platform::testing::ScreenPixel(frame.left, frame.top + 10), covered);
    EXPECT_EQ(platform::testing::ScreenPixel(frame.left + 10, frame.top), covered);
    DestroyWindow(cover);
}

}  // namespace
}  // namespace ctltest
