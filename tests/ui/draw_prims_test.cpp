// Colour arithmetic and the line, frame, fade and box routines, checked on the pixels they leave.
#include <gtest/gtest.h>

#include "draw_surface.h"
#include "platform/testing.h"
#include "platform/testing_draw.h"
#include "platform/text.h"
#include "platform/testing_gdi.h"
#include "tests/support/white.h"
#include "ui/draw_prims.h"
#include "ui/gdi_scope.h"
#include "ui/theme_colors.h"

namespace {

using testsupport::kWhite;
// Checks the colour helpers by value, and the drawing routines by the pixels they leave on a
// DrawSurface under a TestDevice. Every pixel a routine should leave alone is expected to stay
// white. ThemeWords supplies the theme entries that the themed routines and the grey choice read,
// and theme.Set changes one entry between cases. The frame test also checks that no GDI object
// outlives its surfaces.
constexpr COLORREF kRed = RGB(255, 0, 0);

// Each channel clamps on its own. 240+64 stops at 255 and 240-64 is 176; 16-64 stops at 0; in
// 250,100,10 plus 20 only red clamps; amount 0 changes nothing.
TEST(ColorMath, LightenDarkenClampEachChannelOnItsOwn) {
    struct Case {
        COLORREF colour;
        int amount;
        COLORREF lighter;
        COLORREF darker;
    } const cases[] = {
        {RGB(240, 240, 240), 64, RGB(255, 255, 255), RGB(176, 176, 176)},
        {RGB(16, 16, 16), 64, RGB(80, 80, 80), RGB(0, 0, 0)},
        {RGB(250, 100, 10), 20, RGB(255, 120, 30), RGB(230, 80, 0)},
        {RGB(1, 2, 3), 0, RGB(1, 2, 3), RGB(1, 2, 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LightenColor(c.colour, c.amount), c.lighter) << std::hex << c.colour;
        EXPECT_EQ(DarkenColor(c.colour, c.amount), c.darker) << std::hex << c.colour;
    }
}

// A single channel at 200 keeps a colour from being light, and a single channel at 128 keeps it
// from being dark; mid colours can be neither.
TEST(ColorMath, LightAndDarkTestsAreStrict) {
    struct Case {
        COLORREF colour;
        bool light;
        bool dark;
    } const cases[] = {
        {RGB(201, 201, 201), true, false}, {RGB(200, 255, 255), false, false}, {RGB(255, 255, 255), true, false},
        {RGB(127, 127, 127), false, true}, {RGB(128, 0, 0), false, false},     {RGB(0, 0, 0), false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLightColor(c.colour), c.light) << std::hex << c.colour;
        EXPECT_EQ(IsDarkColor(c.colour), c.dark) << std::hex << c.colour;
    }
}

// The flag moves the reference from the background to the selection colour. A black reference
// gives the light grey; a white one gives the dark grey.
TEST(ColorMath, GreyForBackgroundFollowsTheReferenceColour) {
    ThemeWords theme{{kThemeBackground, 0x000000}, {kThemeSelColor, 0xFFFFFF}};
    EXPECT_EQ(GetGreyForBackground(false), 0xD7D7D7u);
    EXPECT_EQ(GetGreyForBackground(true), 0x646455u);
    theme.Set(kThemeBackground, 0xFFFFFF);
    EXPECT_EQ(GetGreyForBackground(false), 0x646455u);
    // '/' and ':' are the characters on either side of the digits in ASCII, so they test the range
    // ends.
    EXPECT_TRUE(IsDigitChar(u'0') && IsDigitChar(u'9'));
    EXPECT_FALSE(IsDigitChar(u'a') || IsDigitChar(u'/') || IsDigitChar(u':'));
}

// A closed frame on 0,0,10,5 also lights the right and bottom edges at x 10 and y 5, corners
// included. An open frame leaves all four corners white.
TEST(DrawPrims, ClosedFrameIncludesTheBottomRightPixelOpenFrameLeavesTheCorners) {
    platform::testing::TestDevice device;
    const RECT rect{0, 0, 10, 5};
    {
        DrawSurface surface(20, 10);
        DrawFrameRect(surface.dc(), rect, kRed, Corners::Closed, LineStyle::Solid, 0);
        for (const POINT p : {POINT{0, 0}, POINT{10, 0}, POINT{0, 5}, POINT{10, 5}, POINT{5, 0}, POINT{10, 3}}) {
            EXPECT_EQ(surface.Pixel(p.x, p.y), kRed) << p.x << "," << p.y;
        }
        EXPECT_EQ(surface.Pixel(11, 5), kWhite);
        EXPECT_EQ(surface.Pixel(5, 2), kWhite);
    }
    {
        DrawSurface surface(20, 10);
        DrawFrameRect(surface.dc(), rect, kRed, Corners::Open, LineStyle::Solid, 0);
        for (const POINT p : {POINT{0, 0}, POINT{10, 0}, POINT{0, 5}, POINT{10, 5}}) {
            EXPECT_EQ(surface.Pixel(p.x, p.y), kWhite) << p.x << "," << p.y;
        }
        EXPECT_EQ(surface.Pixel(1, 0), kRed);
        EXPECT_EQ(surface.Pixel(10, 4), kRed);
    }
    // The surfaces are gone by this point, so every pen or brush the frames used must have been
    // released.
    EXPECT_EQ(platform::testing::LiveGdiObjectCount(), 0u);
}

TEST(DrawPrims, FadeLineOverAnOddWidthSharesTheMiddlePixel) {
    platform::testing::TestDevice device;
    const COLORREF a = RGB(0, 0, 0);
    const COLORREF b = RGB(200, 100, 40);
    // w = 7, d = 4: the left run is x 0..4 ending on colour B, the solid part from 4 on.
    DrawSurface left(20, 3);
    DrawFadeLine(left.dc(), POINT{0, 1}, POINT{7, 1}, a, b, FadeEnd::Left);
    EXPECT_EQ(left.Pixel(0, 1), a);
    // Halfway through the run, x 2 is half of B: 200/2, 100/2, 40/2.
    EXPECT_EQ(left.Pixel(2, 1), RGB(100, 50, 20));
    EXPECT_EQ(left.Pixel(4, 1), b);
    EXPECT_EQ(left.Pixel(6, 1), b);
    // The left fade stops before the end point 7.
    EXPECT_EQ(left.Pixel(7, 1), kWhite);

    // Fading at the right: solid 0..3, the run x 4..7 goes from B toward A in steps of d.
    DrawSurface right(20, 3);
    DrawFadeLine(right.dc(), POINT{0, 1}, POINT{7, 1}, a, b, FadeEnd::Right);
    EXPECT_EQ(right.Pixel(0, 1), b);
    EXPECT_EQ(right.Pixel(4, 1), b);
    // At x 7, three steps of B/4 past the run's start leave a quarter of B: 50, 25, 10.
    EXPECT_EQ(right.Pixel(7, 1), RGB(50, 25, 10));
    // The right fade draws the end point 7 and stops before 8.
    EXPECT_EQ(right.Pixel(8, 1), kWhite);
}

// A single point takes the colour at the start of the faded run: A for Left, B for Right.
TEST(DrawPrims, FadeLineOfNoWidthDoesNotDivideByZero) {
    platform::testing::TestDevice device;
    DrawSurface surface(5, 3);
    DrawFadeLine(surface.dc(), POINT{2, 1}, POINT{2, 1}, RGB(10, 20, 30), RGB(90, 90, 90), FadeEnd::Left);
    EXPECT_EQ(surface.Pixel(2, 1), RGB(10, 20, 30));
    DrawFadeLine(surface.dc(), POINT{2, 2}, POINT{2, 2}, RGB(10, 20, 30), RGB(90, 90, 90), FadeEnd::Right);
    EXPECT_EQ(surface.Pixel(2, 2), RGB(90, 90, 90));
}

// Row y gets start + (end - start) * y / 10. Row 1 is 200-10, 200-20, 200-20; row 8 is 200-80,
// 200-160, 200-160.
TEST(DrawPrims, GradientLinesSkipTheFirstAndLastRows) {
    platform::testing::TestDevice device;
    DrawSurface surface(10, 12);
    DrawGradientLines(surface.dc(), RECT{0, 0, 10, 10}, RGB(200, 200, 200), RGB(100, 0, 0));
    EXPECT_EQ(surface.Pixel(3, 0), kWhite);
    EXPECT_EQ(surface.Pixel(3, 1), RGB(190, 180, 180));
    EXPECT_EQ(surface.Pixel(3, 8), RGB(120, 40, 40));
    EXPECT_EQ(surface.Pixel(3, 9), kWhite);
    // A rectangle two rows high has only its first and last rows, so nothing is drawn.
    DrawGradientLines(surface.dc(), RECT{0, 10, 10, 12}, RGB(0, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(surface.Pixel(3, 10), kWhite);
    EXPECT_EQ(surface.Pixel(3, 11), kWhite);
}

TEST(DrawPrims, ItemBoxByListBackgroundStyle) {
    platform::testing::TestDevice device;
    const COLORREF background = RGB(230, 240, 250);
    const COLORREF border = RGB(10, 20, 30);
    const COLORREF alternate = RGB(200, 210, 220);
    ThemeWords theme{{kThemeBackground, static_cast<LONG>(background)},
                     {kThemeItemBorder, static_cast<LONG>(border)},
                     {kThemeAltBackground, static_cast<LONG>(alternate)}};
    const RECT row{0, 5, 40, 15};
    struct Case {
        LONG style;
        bool primary;
        COLORREF inside;
        COLORREF edge;  // the top-left of the box (left + 2, top - 2)
    } const cases[] = {
        {kBackAltRows, true, background, border},
        {kBackAltRows, false, alternate, DarkenColor(alternate, 40)},
        {kBackRect, false, background, border},
        {kBackNone, true, kWhite, kWhite},
        {kBackDashedSep, true, kWhite, kWhite},
        {kBackSolidSep, true, kWhite, kWhite},
    };
    // The alternate-rows style fills a non-primary row with the alternate colour, with a border
    // darkened by 40. The none and separator styles leave both sampled pixels white.
    for (const Case& c : cases) {
        theme.Set(kThemeListBackground, c.style);
        DrawSurface surface(50, 25);
        DrawThemedItemBox(surface.dc(), row, c.primary, 0, 0, false, false);
        EXPECT_EQ(surface.Pixel(20, 10), c.inside) << c.style;
        EXPECT_EQ(surface.Pixel(2, 3), c.edge) << c.style;
    }
    // The cut-corner style fills and borders the box but leaves its bottom-right corner unpainted.
    theme.Set(kThemeListBackground, kBackCutCorner);
    DrawSurface panel(50, 25);
    DrawThemedItemBox(panel.dc(), row, true, 0, 0, false, false);
    EXPECT_EQ(panel.Pixel(20, 10), background);
    EXPECT_EQ(panel.Pixel(2, 4), border);
    EXPECT_EQ(panel.Pixel(37, 16), kWhite);  // the cut bottom-right corner
}

TEST(DrawPrims, ShadowTextOnlyWhenTheTextIsNotAlreadyGrey) {
    platform::testing::TestDevice device;
    const auto darkPixels = [](const DrawSurface& s) {
        int count = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x) count += s.Pixel(x, y) != kWhite ? 1 : 0;
        return count;
    };
    DrawSurface plain(60, 30);
    SetBkMode(plain.dc(), TRANSPARENT);
    // Text already in the shadow grey gets no shadow, so it covers fewer pixels than the black
    // text below.
    SetTextColor(plain.dc(), kShadowGrey);
    DrawShadowText(plain.dc(), 5, 5, u"Ab");
    DrawSurface shadowed(60, 30);
    SetBkMode(shadowed.dc(), TRANSPARENT);
    SetTextColor(shadowed.dc(), RGB(0, 0, 0));
    DrawShadowText(shadowed.dc(), 5, 5, u"Ab");
    EXPECT_GT(darkPixels(plain), 0);
    EXPECT_GT(darkPixels(shadowed), darkPixels(plain));
    // The shadow pass sets the text colour back to what it was.
    EXPECT_EQ(GetTextColor(shadowed.dc()), RGB(0, 0, 0));
}

// A text that reads on its background keeps its colour though its own shadow lies under it, and
// the shadow is drawn first, beneath it.
TEST(DrawPrims, ShadowTextKeepsAColourThatReadsOnTheBackground) {
    platform::testing::TestDevice device;
    constexpr COLORREF kPink = RGB(255, 224, 224);
    constexpr COLORREF kBrown = RGB(175, 95, 95);
    // A pink background on which brown reads, so the text keeps its own colour.
    const ThemeWords theme{{kThemeBackground, static_cast<LONG>(kPink)}};
    for (const char16_t* text : {u"Wallet", u"Tasks", u"Calendar", u"Illumine"}) {
        DrawSurface surface(120, 40);
        const OwnedBrush pink(CreateSolidBrush(kPink));
        const RECT all{0, 0, 120, 40};
        FillRect(surface.dc(), &all, pink.Get());
        LOGFONTW face{};
        InitLogFont(face, -15, true, false);
        const OwnedFont font(CreateFontIndirectW(&face));
        const SelectScope useFont(surface.dc(), font.Get());
        SetBkMode(surface.dc(), TRANSPARENT);
        SetTextColor(surface.dc(), kBrown);
        platform::testing::DrawRecord record;
        DrawShadowText(surface.dc(), 5, 5, text);
        const auto drawn = record.TextsDrawn();
        // Two draws are expected: the shadow first, then the text.
        ASSERT_EQ(drawn.size(), 2u) << platform::ToUtf8(text);
        // The shadow lies one pixel to the right of the text.
        EXPECT_EQ(drawn[0].rect.left, drawn[1].rect.left + 1) << platform::ToUtf8(text);
        EXPECT_EQ(drawn[1].color, kBrown) << platform::ToUtf8(text);
        EXPECT_EQ(GetTextColor(surface.dc()), kBrown);
    }
}

TEST(DrawPrims, LogFontIsTheProgramFace) {
    LOGFONTW font{};
    InitLogFont(font, 17, true, true);
    // The height is passed through unchanged; bold gives weight 600 and plain gives 400.
    EXPECT_EQ(font.lfHeight, 17);
    EXPECT_EQ(font.lfWeight, 600);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfQuality, 5);
    EXPECT_EQ(font.lfPitchAndFamily, 4);
    EXPECT_EQ(std::u16string(font.lfFaceName), u"Tahoma");
    // Calling it again on the same struct overwrites weight and italic.
    InitLogFont(font, 12, false, false);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfItalic, 0);
}

}  // namespace
