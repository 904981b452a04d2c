// Drawing objects: selection, deletion rules, stock objects, descriptions, saved states and the
// count of live objects that program tests use to prove nothing leaks.
#include "gdi_fixture.h"
#include "platform/device.h"
#include "platform/system.h"
#include "platform/testing.h"

using namespace gdi_test;

namespace {

TEST(Objects, EverythingMadeAndDeletedLeavesTheCountWhereItWas) {
    // Counts objects already alive so the test is independent of other tests.
    const std::size_t before = platform::testing::LiveGdiObjectCount();
    {
        Surface32 s(10, 10);
        HPEN pen = CreatePen(PS_SOLID, 1, kRed);
        HRGN region = CreateRectRgn(0, 0, 4, 4);
        // The pen and the region are two of the four, so the 10x10 Surface32 accounts for the
        // other two; leaving the block frees them.
        EXPECT_EQ(platform::testing::LiveGdiObjectCount(), before + 4);
        DeleteObject(pen);
        DeleteObject(region);
    }
    EXPECT_EQ(platform::testing::LiveGdiObjectCount(), before);
}

TEST(Objects, SelectedObjectsCannotBeDeleted) {
    Surface32 s(4, 4);
    HBRUSH brush = CreateSolidBrush(kRed);
    // A fresh Surface32 DC holds the stock white brush, which SelectObject returns as the previous
    // brush.
    HGDIOBJ old = SelectObject(s.dc(), brush);
    EXPECT_EQ(old, GetStockObject(WHITE_BRUSH));
    // Deleting the brush or the bitmap while either is selected fails and leaves them usable.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(s.bitmap()));
    // Still usable: the DC never draws with a freed brush.
    EXPECT_TRUE(PatBlt(s.dc(), 0, 0, 1, 1, PATCOPY));
    EXPECT_EQ(s.At(0, 0), kRed);
    EXPECT_EQ(SelectObject(s.dc(), old), brush);
    EXPECT_TRUE(DeleteObject(brush));
    // A second delete of the same handle fails and sets ERROR_INVALID_HANDLE.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // Stock objects ignore deletion.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_NE(GetObjectType(GetStockObject(BLACK_PEN)), 0u);
}

// A thread remembers the objects it looked up last; one deleted since is not found through that.
TEST(Objects, DeletedObjectsAreNotFoundByTheirLastUser) {
    Surface32 s(4, 4);
    HBRUSH brush = CreateSolidBrush(kRed);
    const RECT r{0, 0, 2, 2};
    EXPECT_TRUE(FillRect(s.dc(), &r, brush));
    EXPECT_TRUE(DeleteObject(brush));
    // The handle was just used by FillRect, yet once deleted both FillRect and GetObjectType
    // reject it.
    EXPECT_FALSE(FillRect(s.dc(), &r, brush));
    EXPECT_EQ(GetObjectType(brush), 0u);
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_TRUE(DeleteDC(dc));
    // A deleted DC answers GetBkMode with 0, and a second DeleteDC fails.
    EXPECT_EQ(GetBkMode(dc), 0);
    EXPECT_FALSE(DeleteDC(dc));
}

TEST(Objects, ABitmapLivesInOneMemoryDcAtATime) {
    Surface32 s(4, 4);
    HDC other = CreateCompatibleDC(nullptr);
    // The bitmap is already selected into s's DC, so selecting it into another memory DC returns
    // null.
    EXPECT_EQ(SelectObject(other, s.bitmap()), nullptr);
    DeleteDC(other);
}

TEST(Objects, NewMemoryDcHoldsAOnePixelMonochromeBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAP bm{};
    ASSERT_EQ(GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // A bitmap compatible with that DC is one bit too; one compatible with the screen has colour.
    HBITMAP mono = CreateCompatibleBitmap(dc, 8, 8);
    GetObjectW(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, 8, 8);
    GetObjectW(colour, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // 8 pixels of 4 bytes each give 32 bytes per row.
    EXPECT_EQ(bm.bmWidthBytes, 32);
    // Drawing colours onto one bit gives black or white.
    SelectObject(dc, mono);
    // SetPixel returns the colour actually set: the light colour becomes white, the dark red
    // becomes black.
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(250, 250, 200)), kWhite);
    EXPECT_EQ(SetPixel(dc, 1, 0, RGB(90, 0, 0)), kBlack);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    DeleteObject(mono);
    DeleteObject(colour);
}

TEST(Objects, DescriptionsOfPensBrushesAndFonts) {
    HPEN pen = CreatePen(PS_DASH, 3, kBlue);
    LOGPEN lp{};
    EXPECT_EQ(GetObjectW(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, kBlue);
    // A null buffer with size 0 asks only for the needed size, here sizeof(LOGPEN).
    EXPECT_EQ(GetObjectW(pen, 0, nullptr), static_cast<int>(sizeof lp));
    DeleteObject(pen);
    LOGBRUSH lb{};
    GetObjectW(GetStockObject(NULL_BRUSH), sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_NULL));
    // A null handle gives 0 bytes.
    EXPECT_EQ(GetObjectW(nullptr, sizeof lb, &lb), 0);
    // Out-of-range pen and hatch styles are rejected with a null handle.
    EXPECT_EQ(CreatePen(42, 1, 0), nullptr);
    EXPECT_EQ(CreateHatchBrush(9, 0), nullptr);
}

TEST(Objects, SavedStateComesBackWithItsObjects) {
    Surface32 s(4, 4);
    // SaveDC returns the level to pass back to RestoreDC.
    const int saved = SaveDC(s.dc());
    HBRUSH brush = CreateSolidBrush(kRed);
    SelectObject(s.dc(), brush);
    SetTextColor(s.dc(), kBlue);
    IntersectClipRect(s.dc(), 0, 0, 1, 1);
    // Restoring brings back the stock white brush, black text and the full 4x4 clip. The red brush
    // is then no longer selected, so the delete after it succeeds.
    ASSERT_TRUE(RestoreDC(s.dc(), saved));
    EXPECT_EQ(GetCurrentObject(s.dc(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetTextColor(s.dc()), kBlack);
    RECT box;
    EXPECT_EQ(GetClipBox(s.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(BoxOf(box), (Box{0, 0, 4, 4}));
    EXPECT_TRUE(DeleteObject(brush));
    // Level 5 has no saved state, so RestoreDC fails.
    EXPECT_FALSE(RestoreDC(s.dc(), 5));
}

TEST(Objects, DeviceCapsFollowTheProfile) {
    HDC screen = GetDC(nullptr);
    // The screen's capabilities come from platform::Profile(): 32 bits per pixel, its dpi and its
    // width.
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), platform::Profile().dpi);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), platform::Profile().screenWidth);
    // ReleaseDC returns 1 for a DC obtained from GetDC.
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

}  // namespace

namespace {

TEST(Objects, ScreenDcDrawsOnTheDeviceScreen) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    SetPixel(screen, 3, 4, RGB(1, 2, 3));
    // A pixel set through the screen DC is read back from the device screen; a coordinate outside
    // it gives CLR_INVALID.
    EXPECT_EQ(platform::testing::ScreenPixel(3, 4), RGB(1, 2, 3));
    EXPECT_EQ(platform::testing::ScreenPixel(-1, 0), CLR_INVALID);
    EXPECT_TRUE(platform::testing::SaveScreenAsPng(std::filesystem::path(QV_TEST_OUTPUT_DIR) / "gdi_screen.png"));
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    // A second release of the same DC returns 0.
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
}

}  // namespace

namespace {

// Every call given a handle that is not a DC (or not the right object) fails plainly.
TEST(Objects, BadHandlesFailWithoutHarm) {
    // A handle value that no call here created; some entries pair it with a valid screen DC or
    // pass a null DC instead.
    const HDC bad = reinterpret_cast<HDC>(0x4242);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HDC screen = GetDC(nullptr);
    const RECT r{0, 0, 4, 4};
    POINT pts[3] = {{0, 0}, {4, 0}, {0, 4}};
    SIZE size{};
    TEXTMETRICW tm{};
    // Each entry's call runs while the array is initialised, in the order listed, and its result
    // is stored as a flag.
    const struct {
        const char* call;
        bool failed;
    } calls[] = {
        {"FillRect", FillRect(bad, &r, brush) == 0},
        {"FillRect brush", FillRect(screen, &r, reinterpret_cast<HBRUSH>(bad)) == 0},
        {"Rectangle", !Rectangle(bad, 0, 0, 4, 4)},
        {"Ellipse", !Ellipse(nullptr, 0, 0, 4, 4)},
        {"Polygon", !Polygon(bad, pts, 3)},
        {"Polyline", !Polyline(bad, pts, 3)},
        {"LineTo", !LineTo(bad, 1, 1)},
        {"BitBlt", !BitBlt(bad, 0, 0, 4, 4, bad, 0, 0, SRCCOPY)},
        {"StretchBlt", !StretchBlt(bad, 0, 0, 4, 4, nullptr, 0, 0, 4, 4, SRCCOPY)},
        {"PatBlt", !PatBlt(bad, 0, 0, 4, 4, PATCOPY)},
        {"SelectObject", SelectObject(bad, brush) == nullptr},
        {"DeleteDC", !DeleteDC(bad)},
        {"ExtTextOutW", !ExtTextOutW(bad, 0, 0, 0, nullptr, u"x", 1, nullptr)},
        {"GetTextExtentPoint32W", !GetTextExtentPoint32W(bad, u"x", 1, &size)},
        {"GetTextMetricsW", !GetTextMetricsW(bad, &tm)},
        {"DrawTextW", DrawTextW(bad, u"x", 1, const_cast<RECT*>(&r), 0) == 0},
        {"SetTextColor", SetTextColor(bad, 0) == CLR_INVALID},
        {"SelectClipRgn", SelectClipRgn(bad, nullptr) == ERROR},
        {"GetClipBox", GetClipBox(bad, const_cast<RECT*>(&r)) == ERROR},
        {"TransparentImage", !TransparentImage(bad, 0, 0, 4, 4, bad, 0, 0, 4, 4, 0)},
        {"DrawIconEx", !DrawIconEx(bad, 0, 0, reinterpret_cast<HICON>(bad), 0, 0, 0, nullptr, DI_NORMAL)},
        {"CreateCompatibleDC", CreateCompatibleDC(bad) == nullptr},
        {"CreatePatternBrush", CreatePatternBrush(reinterpret_cast<HBITMAP>(bad)) == nullptr},
        {"GradientFill", !GradientFill(bad, nullptr, 0, nullptr, 0, GRADIENT_FILL_RECT_H)},
    };
    // The loop only reports results; a failed check prints the call's name.
    for (const auto& c : calls) EXPECT_TRUE(c.failed) << c.call;
    ReleaseDC(nullptr, screen);
    DeleteObject(brush);
}

}  // namespace

namespace {

TEST(Objects, TheScreenHasTheProfilesSize) {
    platform::DeviceProfile vga;
    vga.screenWidth = 480;
    vga.screenHeight = 640;
    // A local TestDevice built from a profile with a 480x640 screen; the screen DC's clip box then
    // spans exactly that size.
    platform::testing::TestDevice device(vga);
    HDC screen = GetDC(nullptr);
    RECT box;
    GetClipBox(screen, &box);
    EXPECT_EQ(BoxOf(box), (Box{0, 0, 480, 640}));
    ReleaseDC(nullptr, screen);
}

}  // namespace
