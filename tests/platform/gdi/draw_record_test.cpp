// The draw record: texts and pictures noted where they land on the screen, carried there from an
// off-screen buffer by a blit, forgotten when painted over; the log of everything drawn.
#include <vector>

#include "gdi_fixture.h"
#include "platform/commctrl.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/testing_draw.h"
#include "platform/user.h"
#include "resources/quorvia_resources.h"
#include "resources/resource.h"

using namespace gdi_test;

namespace {

// Local helper that draws through ExtTextOutW with no options, no clip rectangle and no spacing
// array, so each text in these tests is put down by the same call at x and y.
void TextOutW(HDC dc, int x, int y, const WCHAR* text, int count) {
    ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

// Registered in the fixture's constructor and unregistered in its destructor, so each test starts
// from a fresh class.
constexpr const WCHAR* kClass = u"QvDrawRecordWindow";

// Only WM_PAINT is handled here; every other message goes to DefWindowProcW. The paint writes two
// texts into a 100x40 memory bitmap and blits the bitmap to the window, so the record has to carry
// buffer coordinates onto the screen through the blit.
LRESULT CALLBACK GreetingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // Painted off-screen first, as the views do, then shown.
    HDC buffer = CreateCompatibleDC(dc);
    // The bitmap is compatible with the window's DC, which objects_test shows gives 32 bits per
    // pixel; its 100x40 size matches the window made by Show.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 40);
    HGDIOBJ old = SelectObject(buffer, bitmap);
    // The new bitmap is whitened before anything is drawn, so the blit copies a white background.
    PatBlt(buffer, 0, 0, 100, 40, WHITENESS);
    TextOutW(buffer, 4, 2, u"Dentist", 7);
    // y = 200 lies far below the 40-pixel bitmap: the text is drawn and logged, but the blit
    // cannot carry it to the screen.
    TextOutW(buffer, 4, 200, u"Below the buffer", 16);
    // With the window at (30,50), buffer point (4,2) lands at screen point (34,52), which the
    // first test checks.
    BitBlt(dc, 0, 0, 100, 40, buffer, 0, 0, SRCCOPY);
    // The old bitmap goes back in first because a bitmap still selected into a DC cannot be
    // deleted (see objects_test).
    SelectObject(buffer, old);
    DeleteObject(bitmap);
    DeleteDC(buffer);
    EndPaint(hwnd, &ps);
    return 0;
}

class DrawRecordTest : public ::testing::Test {
protected:
    // Runs once per suite; the picture test loads IDB_SCROLL_ARROWS from these resources.
    static void SetUpTestSuite() { ASSERT_TRUE(RegisterQuorviaResources()); }
    DrawRecordTest() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = GreetingProc;
        wc.lpszClassName = kClass;
        RegisterClassW(&wc);
    }
    ~DrawRecordTest() override {
        // The window is destroyed before its class is unregistered.
        if (window_) DestroyWindow(window_);
        UnregisterClassW(kClass, nullptr);
    }
    // The window is made the same size as the buffer. UpdateWindow sends WM_PAINT at once, so the
    // greeting is recorded before Show returns.
    HWND Show(int x, int y) {
        window_ = CreateWindowExW(0, kClass, u"", WS_POPUP | WS_VISIBLE, x, y, 100, 40, nullptr, nullptr, nullptr, nullptr);
        UpdateWindow(window_);
        return window_;
    }
    platform::testing::TestDevice device_;
    HWND window_ = nullptr;
};

TEST_F(DrawRecordTest, AWindowsTextShowsWhereItsBufferWasShown) {
    // The record is made before Show; texts drawn before a record exists are not noted (see the
    // last test).
    platform::testing::DrawRecord record;
    Show(30, 50);
    const auto shown = record.ScreenTextsContaining(u"Dentist");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rect.left, 34);
    EXPECT_EQ(shown[0].rect.top, 52);
    // Only proves the note has some width: 34 plus more than 6 pixels.
    EXPECT_GT(shown[0].rect.right, 40);
    EXPECT_EQ(shown[0].color, RGB(0, 0, 0));
    // Drawn, but outside the part of the buffer that was shown.
    EXPECT_FALSE(record.ScreenShows(u"Below the buffer"));
    bool logged = false;
    // TextsDrawn is the log of every text drawn, including text drawn into a memory bitmap that
    // never reached the screen.
    for (const auto& text : record.TextsDrawn()) logged = logged || text.text == u"Below the buffer";
    EXPECT_TRUE(logged);
    // The window's area (30,50)-(130,90) holds the one note, and the area above and to the left of
    // it holds none.
    EXPECT_EQ(record.ScreenTextsIn(RECT{30, 50, 130, 90}).size(), 1u);
    EXPECT_TRUE(record.ScreenTextsIn(RECT{0, 0, 30, 50}).empty());

    // Painted over: the screen no longer shows it.
    HDC screen = GetDC(nullptr);
    PatBlt(screen, 0, 0, 240, 320, WHITENESS);
    ReleaseDC(nullptr, screen);
    EXPECT_FALSE(record.ScreenShows(u"Dentist"));

    // Painted again, once: one note, not two.
    InvalidateRect(window_, nullptr, TRUE);
    UpdateWindow(window_);
    InvalidateRect(window_, nullptr, TRUE);
    UpdateWindow(window_);
    EXPECT_EQ(record.ScreenTextsContaining(u"Dentist").size(), 1u);
}

TEST_F(DrawRecordTest, PicturesAreKnownByResourceIdAndImageListIndex) {
    platform::testing::DrawRecord record;
    const HINSTANCE module = GetModuleHandleW(nullptr);
    HBITMAP arrows = LoadBitmapW(module, MAKEINTRESOURCEW(IDB_SCROLL_ARROWS));
    ASSERT_NE(arrows, nullptr);
    BITMAP bm{};
    GetObjectW(arrows, sizeof bm, &bm);
    HDC screen = GetDC(nullptr);
    // Magenta is the transparent colour; the record names the picture by the resource id it was
    // loaded from, not by its pixels.
    TransparentImage(screen, 10, 10, bm.bmWidth, bm.bmHeight, arrows, 0, 0, bm.bmWidth, bm.bmHeight, RGB(255, 0, 255));
    EXPECT_TRUE(record.ScreenShowsPicture(IDB_SCROLL_ARROWS));

    // Cells are bmHeight square, so ImageList_AddMasked cuts the strip into as many images as fit
    // its width, and index 1 is the second image.
    HIMAGELIST list = ImageList_Create(bm.bmHeight, bm.bmHeight, ILC_COLOR32 | ILC_MASK, 4, 4);
    ASSERT_GE(ImageList_AddMasked(list, arrows, RGB(255, 0, 255)), 0);
    ImageList_Draw(list, 1, screen, 100, 100, ILD_TRANSPARENT);
    // The query rectangle is exactly the cell drawn at (100,100); the one note there carries both
    // the resource id and the image index.
    const auto pictures = record.ScreenPicturesIn(RECT{100, 100, 100 + bm.bmHeight, 100 + bm.bmHeight});
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].resourceId, IDB_SCROLL_ARROWS);
    EXPECT_EQ(pictures[0].index, 1);
    ImageList_Destroy(list);
    ReleaseDC(nullptr, screen);
    DeleteObject(arrows);
}

// A list row painted narrower than before, its scroll bar beside it: neither covers the old date
// wholly, together they cover it, and the screen no longer shows it.
TEST_F(DrawRecordTest, TwoFillsMeetingOverATextForgetItAndOneTakingASideOffLeavesTheRest) {
    platform::testing::DrawRecord record;
    HDC screen = GetDC(nullptr);
    TextOutW(screen, 200, 110, u"12/10", 5);
    const auto drawn = record.ScreenTextsContaining(u"12/10");
    ASSERT_EQ(drawn.size(), 1u);
    const RECT date = drawn[0].rect;
    // The text has to reach past x = 215 so that a cover ending at 215 cuts it rather than hiding
    // it.
    ASSERT_GT(date.right, 215);
    // Covers x 0..215 over the text's rows with 2 pixels to spare above and below; only the left
    // part is hidden, so the note shrinks to start at 215.
    PatBlt(screen, 0, date.top - 2, 215, date.bottom - date.top + 4, WHITENESS);
    const auto rest = record.ScreenTextsContaining(u"12/10");
    ASSERT_EQ(rest.size(), 1u) << "the right part is still seen";
    EXPECT_EQ(rest[0].rect.left, 215);
    EXPECT_EQ(rest[0].rect.right, date.right);
    // Covers 215..240 on every row. With the first fill, the whole text from left to date.right is
    // covered and the note is dropped.
    PatBlt(screen, 215, 0, 25, 320, WHITENESS);
    EXPECT_FALSE(record.ScreenShows(u"12/10"));

    // A piece taken out of the middle leaves the text, seen on both sides.
    TextOutW(screen, 20, 40, u"Dentist", 7);
    const RECT whole = record.ScreenTextsContaining(u"Dentist").at(0).rect;
    // A 2-pixel strip 4 pixels in from the left leaves ink on both sides, so the note keeps the
    // text's full extent and is not split into two.
    PatBlt(screen, whole.left + 4, 0, 2, 320, WHITENESS);
    const auto both = record.ScreenTextsContaining(u"Dentist");
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(both[0].rect.left, whole.left);
    EXPECT_EQ(both[0].rect.right, whole.right);

    // Drawn again where a cover cut it: one note, the whole text's.
    TextOutW(screen, 20, 80, u"Lunch", 5);
    const RECT lunch = record.ScreenTextsContaining(u"Lunch").at(0).rect;
    // Hides the left 3 pixels of "Lunch". Redrawing it at the same point must give one note with
    // the full left edge, not the cut note plus a new one.
    PatBlt(screen, 0, lunch.top - 1, lunch.left + 3, lunch.bottom - lunch.top + 2, WHITENESS);
    TextOutW(screen, 20, 80, u"Lunch", 5);
    const auto again = record.ScreenTextsContaining(u"Lunch");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].rect.left, lunch.left);
    ReleaseDC(nullptr, screen);
}

TEST_F(DrawRecordTest, ClearForgetsTheScreenAndTheLogAndNothingIsNotedWithoutARecord) {
    HDC screen = GetDC(nullptr);
    TextOutW(screen, 5, 5, u"Before", 6);
    {
        platform::testing::DrawRecord record;
        // "Before" is on the screen, but a record only knows what is drawn while it exists.
        EXPECT_FALSE(record.ScreenShows(u"Before"));
        TextOutW(screen, 5, 5, u"During", 6);
        EXPECT_TRUE(record.ScreenShows(u"During"));
        // Clear empties both the screen notes and the log.
        record.Clear();
        EXPECT_FALSE(record.ScreenShows(u"During"));
        EXPECT_TRUE(record.TextsDrawn().empty());
    }
    ReleaseDC(nullptr, screen);
}

}  // namespace
