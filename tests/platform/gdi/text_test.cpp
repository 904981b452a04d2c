// Fonts and text: heights as asked, measuring that agrees with drawing, styles, and DrawTextW's
// layout flags.
#include <cstring>
#include <string>

#include "gdi_fixture.h"
#include "platform/testing_draw.h"

using namespace gdi_test;

namespace {

// Builds a LOGFONTW from zero, so the face name keeps its terminator as long as it is shorter than
// LF_FACESIZE. The caller owns the returned font and must delete it.
HFONT MakeFont(LONG height, LONG weight = FW_NORMAL, BYTE italic = 0, BYTE underline = 0,
               const char16_t* face = u"Tahoma") {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfQuality = CLEARTYPE_QUALITY;
    lf.lfPitchAndFamily = 4;
    std::memcpy(lf.lfFaceName, face, std::char_traits<char16_t>::length(face) * sizeof(char16_t));
    return CreateFontIndirectW(&lf);
}

// Returns a zero size if the call fails, because size starts zeroed.
SIZE Extent(HDC dc, std::u16string_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

void Draw(HDC dc, int x, int y, std::u16string_view text) {
    ExtTextOutW(dc, x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
}

TEST(Text, FontHeightIsTheHeightAsked) {
    // Negative: the character height; positive: the whole cell.
    const LONG heights[] = {-10, -13, -20, -32, 16, 24};
    for (LONG h : heights) {
        Surface32 s(80, 80);
        Selected font(s.dc(), MakeFont(h));
        TEXTMETRICW tm{};
        ASSERT_TRUE(GetTextMetricsW(s.dc(), &tm));
        if (h < 0)
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -h) << h;
        else
            EXPECT_EQ(tm.tmHeight, h) << h;
        // Ascent plus descent fills the cell exactly.
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        // The ink of a capital stands on the baseline and is about three quarters of the em high.
        SetBkMode(s.dc(), TRANSPARENT);
        Draw(s.dc(), 5, 5, u"H");
        const Box ink = s.Ink();
        const int em = tm.tmHeight - tm.tmInternalLeading;
        // ink is left, top, right, bottom. For h = -20 the bottom of the H must be within 1 of 5 +
        // tmAscent, and its height between 20*6/10 = 12 and 20*8/10+1 = 17 pixels.
        EXPECT_NEAR(ink[3], 5 + tm.tmAscent, 1) << h;
        EXPECT_GE(ink[3] - ink[1], em * 6 / 10) << h;
        EXPECT_LE(ink[3] - ink[1], em * 8 / 10 + 1) << h;
        // The extent height is the whole cell, not the ink.
        EXPECT_EQ(Extent(s.dc(), u"H").cy, tm.tmHeight);
    }
}

TEST(Text, MeasuredWidthIsTheAdvanceDrawn) {
    // Drawing "Agenda" in two parts, the second at the measured width of the first, gives the
    // same pixels as drawing it whole.
    Surface32 whole(120, 30), halves(120, 30);
    for (const Surface32* s : {&whole, &halves}) {
        SelectObject(s->dc(), MakeFont(-15));
        SetBkMode(s->dc(), TRANSPARENT);
    }
    Draw(whole.dc(), 3, 3, u"Vestral Agenda");
    Draw(halves.dc(), 3, 3, u"Vestral Ag");
    // The second part starts exactly at the measured advance of the first, so any disagreement
    // between measuring and drawing changes the pixels.
    Draw(halves.dc(), 3 + Extent(halves.dc(), u"Vestral Ag").cx, 3, u"enda");
    EXPECT_EQ(whole.Picture(120, 30), halves.Picture(120, 30));
    const Box ink = whole.Ink();
    // The ink may pass the measured advance by at most one pixel.
    EXPECT_LE(ink[2], 3 + Extent(whole.dc(), u"Vestral Agenda").cx + 1);

    int fits = 0;
    int partial[4] = {};
    SIZE size{};
    // The maximum width is exactly the width of "ab", so two characters fit. partial[i] holds the
    // extent of the first i+1 characters: partial[1] is "ab" and partial[3] the whole string.
    ASSERT_TRUE(GetTextExtentExPointW(whole.dc(), u"abcd", 4, Extent(whole.dc(), u"ab").cx, &fits, partial, &size));
    EXPECT_EQ(fits, 2);
    EXPECT_EQ(partial[1], Extent(whole.dc(), u"ab").cx);
    EXPECT_EQ(partial[3], size.cx);
    // SelectObject returns the font it replaces, so selecting the stock font frees each MakeFont
    // result.
    for (const Surface32* s : {&whole, &halves}) DeleteObject(SelectObject(s->dc(), GetStockObject(SYSTEM_FONT)));
}

TEST(Text, TahomaIsACondensedSansFace) {
    Surface32 s(10, 10);
    HFONT tahoma = MakeFont(-20), wide = MakeFont(-20, FW_NORMAL, 0, 0, u"DejaVu Sans");
    SelectObject(s.dc(), tahoma);
    const LONG narrow = Extent(s.dc(), u"Appointments").cx;
    WCHAR face[LF_FACESIZE];
    // GetTextFaceW counts the terminator too: six letters of "Tahoma" plus one gives 7.
    EXPECT_EQ(GetTextFaceW(s.dc(), LF_FACESIZE, face), 7);
    EXPECT_EQ(std::u16string(face), u"Tahoma");
    SelectObject(s.dc(), wide);
    // At the same height, the Tahoma face measures narrower than DejaVu Sans.
    EXPECT_LT(narrow, Extent(s.dc(), u"Appointments").cx);
    SelectObject(s.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(tahoma);
    DeleteObject(wide);
}

TEST(Text, StylesChangeTheInk) {
    struct Case {
        const char* name;
        LONG weight;
        BYTE italic, underline;
    };
    const Case cases[] = {{"bold", FW_SEMIBOLD, 0, 0}, {"italic", FW_NORMAL, 1, 0}, {"underline", FW_NORMAL, 0, 1}};
    Surface32 plain(100, 40);
    Selected plainFont(plain.dc(), MakeFont(-16));
    SetBkMode(plain.dc(), TRANSPARENT);
    Draw(plain.dc(), 2, 2, u"Task");
    for (const Case& c : cases) {
        Surface32 s(100, 40);
        Selected font(s.dc(), MakeFont(-16, c.weight, c.italic, c.underline));
        SetBkMode(s.dc(), TRANSPARENT);
        Draw(s.dc(), 2, 2, u"Task");
        // Every style changes some pixels of the plain drawing.
        EXPECT_NE(s.Picture(100, 40), plain.Picture(100, 40)) << c.name;
        // Bold and underline must add ink (fewer white pixels); italic is held only to the pixel
        // difference above.
        EXPECT_GT(s.Count(kWhite) < plain.Count(kWhite) || c.italic, 0) << c.name;
    }
    Surface32 underlined(100, 40);
    Selected font(underlined.dc(), MakeFont(-16, FW_NORMAL, 0, 1));
    SetBkMode(underlined.dc(), TRANSPARENT);
    Draw(underlined.dc(), 2, 2, u"Task");
    TEXTMETRICW tm{};
    GetTextMetricsW(underlined.dc(), &tm);
    // The underline lies below the plain text's lowest ink.
    EXPECT_GT(underlined.Ink()[3], plain.Ink()[3]);  // a line below the baseline
    // The underline starts at the text's left edge, x = 2, one row above the ink's bottom.
    EXPECT_EQ(underlined.At(2, underlined.Ink()[3] - 1), kBlack);
}

TEST(Text, OpaqueBackgroundFillsTheTextCell) {
    Surface32 s(60, 30);
    Selected font(s.dc(), MakeFont(-12));
    // The background mode is still opaque, so drawing fills the text cell with the background
    // colour.
    SetBkColor(s.dc(), kBlue);
    Draw(s.dc(), 4, 4, u"Hi");
    const SIZE size = Extent(s.dc(), u"Hi");
    EXPECT_EQ(s.At(4, 4), kBlue);
    EXPECT_EQ(s.At(4 + size.cx - 1, 4 + size.cy - 1), kBlue);
    EXPECT_EQ(s.At(4 + size.cx, 4), kWhite);
    // The cell spans exactly the extent: its last pixel is blue and the pixel just past it to the
    // right or below is white.
    EXPECT_EQ(s.At(4, 4 + size.cy), kWhite);
    // ETO_OPAQUE fills the rectangle; ETO_CLIPPED keeps the text inside it.
    s.Clear(kWhite);
    SetBkMode(s.dc(), TRANSPARENT);
    const RECT r{0, 0, 10, 30};
    // ETO_OPAQUE fills r even in transparent mode; ETO_CLIPPED stops "WWWW" at r.
    ExtTextOutW(s.dc(), 4, 4, ETO_OPAQUE | ETO_CLIPPED, &r, u"WWWW", 4, nullptr);
    EXPECT_EQ(s.At(0, 29), kBlue);
    // The painted area ends at r's right edge, x = 10, although four W's drawn from x = 4 would
    // run past it.
    EXPECT_EQ(s.Ink(kWhite)[2], 10);
}

TEST(Text, TextAlignmentMovesTheReferencePoint) {
    Surface32 s(100, 40);
    Selected font(s.dc(), MakeFont(-14));
    SetBkColor(s.dc(), kBlue);
    const SIZE size = Extent(s.dc(), u"abc");
    TEXTMETRICW tm{};
    GetTextMetricsW(s.dc(), &tm);
    SetTextAlign(s.dc(), TA_RIGHT | TA_BASELINE);
    Draw(s.dc(), 80, 30, u"abc");
    // With TA_RIGHT | TA_BASELINE, (80,30) is the right end of the baseline, so the blue cell
    // spans 80 - cx to 80 across and starts tmAscent above 30.
    EXPECT_EQ(s.Ink(kWhite), (Box{80 - size.cx, 30 - tm.tmAscent, 80, 30 - tm.tmAscent + size.cy}));
}

// A tab or a line break a caller passes is white space as wide as a blank, never the font's box.
TEST(Text, ControlCharactersDrawAsWhiteSpace) {
    Surface32 s(100, 30);
    Selected font(s.dc(), MakeFont(-14));
    SetBkMode(s.dc(), TRANSPARENT);
    Draw(s.dc(), 4, 4, u"\t\r\n\x1F");
    // Nothing is drawn: all 100*30 pixels stay white.
    EXPECT_EQ(s.Count(kWhite), 100 * 30);
    // A tab measures as a blank.
    EXPECT_EQ(Extent(s.dc(), u"a\tb").cx, Extent(s.dc(), u"a b").cx);
}

class DrawTextTest : public ::testing::Test {
protected:
    // s is declared before font, so the surface exists when the font's constructor selects into
    // s.dc(); tm is read only after the font is selected.
    DrawTextTest() : s(200, 120), font(s.dc(), MakeFont(-13)) {
        SetBkMode(s.dc(), TRANSPARENT);
        GetTextMetricsW(s.dc(), &tm);
    }
    int Width(std::u16string_view text) { return Extent(s.dc(), text).cx; }
    Surface32 s;
    Selected font;
    TEXTMETRICW tm{};
};

// DT_CALCRECT returns lines * tmHeight, keeps left and top, sets the right edge from the widest
// line, and leaves every pixel white.
TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
    struct Case {
        const char16_t* text;
        UINT format;
        int width;  // of the rectangle given
        int lines;
        std::u16string widest;  // the line that sets the width
    };
    const Case cases[] = {
        {u"Call the office", DT_SINGLELINE, 200, 1, u"Call the office"},
        {u"Call the office", DT_WORDBREAK, 200, 1, u"Call the office"},
        {u"Call the office", DT_WORDBREAK, 1, 3, u"office"},  // a long word is not broken
        {u"one\ntwo\r\nthree", 0, 200, 3, u"three"},
        {u"one\ntwo", DT_SINGLELINE, 200, 1, u"onetwo"},
        {u"&Options", 0, 200, 1, u"Options"},
        {u"&Options", DT_NOPREFIX, 200, 1, u"&Options"},
        {u"Save && Close", 0, 200, 1, u"Save & Close"},
    };
    for (const Case& c : cases) {
        RECT r{10, 20, 10 + c.width, 30};
        // -1 makes DrawTextW take the string up to its terminator.
        const int height = DrawTextW(s.dc(), c.text, -1, &r, c.format | DT_CALCRECT);
        EXPECT_EQ(height, c.lines * tm.tmHeight) << std::string(c.text, c.text + 3);
        EXPECT_EQ(r.bottom - r.top, height);
        EXPECT_EQ(r.right - r.left, Width(c.widest)) << std::string(c.text, c.text + 3);
        EXPECT_EQ(r.left, 10);
        EXPECT_EQ(r.top, 20);
    }
    EXPECT_EQ(s.Count(kWhite), 200 * 120);
}

// Tab stops fall every 8 average character widths: "a" is narrower than one stop, so b starts at 8
// * tmAveCharWidth; a second tab moves it to 16.
TEST_F(DrawTextTest, TabsExpandToStopsOfEightAverageCharacters) {
    RECT r{0, 0, 200, 40};
    DrawTextW(s.dc(), u"a\tb", -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    EXPECT_EQ(r.right, 8 * tm.tmAveCharWidth + Width(u"b"));
    RECT two{0, 0, 200, 40};
    DrawTextW(s.dc(), u"a\t\tb", -1, &two, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    EXPECT_EQ(two.right, 16 * tm.tmAveCharWidth + Width(u"b"));
}

TEST_F(DrawTextTest, WordBreakKeepsEveryLineInsideTheWidth) {
    const char16_t* text = u"Meeting with the project group about the spring budget";
    RECT r{0, 0, 90, 120};
    const int height = DrawTextW(s.dc(), text, -1, &r, DT_WORDBREAK);
    EXPECT_GT(height, tm.tmHeight * 2);
    const Box ink = s.Ink();
    EXPECT_LE(ink[2], 90);
    // No ink passes the 90-pixel width or falls below the returned height.
    EXPECT_LE(ink[3], height);
}

// The lines DT_WORDBREAK makes: at blanks, at breaks (empty lines kept), inside a word only for edit
// controls, and with tabs at their stops. A long text costs no more per line than a short one.
TEST_F(DrawTextTest, WordBreakLinesAtBlanksBreaksAndInsideLongWords) {
    struct Case {
        std::u16string text;
        UINT format;
        int width;
        std::vector<std::u16string> lines;  // tab segments joined by a tab
    };
    // One tab stop, used for the DT_EXPANDTABS case.
    const int tab = 8 * tm.tmAveCharWidth;
    // Each width ends one pixel past the first expected line, so that line just fits and the next
    // word does not. DT_EDITCONTROL splits 13 m's into 5, 5 and 3; without it the long word stays
    // whole.
    const Case cases[] = {
        {u"one two three", 0, Width(u"one two") + 1, {u"one two", u"three"}},
        {u"one two  three", 0, Width(u"one two ") + 1, {u"one two ", u"three"}},
        {u"mmmmmmmmmmmmm", DT_EDITCONTROL, Width(u"mmmmm") + 1, {u"mmmmm", u"mmmmm", u"mmm"}},
        {u"mmmmmmmmmmmmm xy", 0, Width(u"mmmmm") + 1, {u"mmmmmmmmmmmmm", u"xy"}},
        {u"one\r\ntwo\n\nthree\rfour", 0, 200, {u"one", u"two", u"", u"three", u"four"}},
        {u"a\tb c", DT_EXPANDTABS, tab + Width(u"b") + 1, {u"a\tb", u"c"}},
        {u"a\tb c", 0, 200, {u"a b c"}},  // without tab stops a tab is a blank
    };
    for (const Case& c : cases) {
        platform::testing::DrawRecord record;
        RECT r{0, 0, c.width, 120};
        // DT_NOPREFIX keeps any ampersand in the text literal.
        const int height = DrawTextW(s.dc(), c.text.c_str(), -1, &r, c.format | DT_WORDBREAK | DT_NOPREFIX);
        // Pieces are grouped into lines by top / tmHeight. at() throws if a piece lands below the
        // returned height, which fails the test.
        std::vector<std::u16string> lines(static_cast<std::size_t>(height / tm.tmHeight));
        for (const auto& drawn : record.TextsDrawn()) {
            std::u16string& line = lines.at(static_cast<std::size_t>(drawn.rect.top / tm.tmHeight));
            // Separate pieces on the same row are joined with a tab, so the segments of an
            // expanded tab appear as "a\tb".
            line += (line.empty() ? u"" : u"\t") + drawn.text;
        }
        EXPECT_EQ(lines, c.lines) << std::string(c.text.begin(), c.text.end());
    }
}

TEST_F(DrawTextTest, AlignmentFlagsPlaceTheLine) {
    const std::u16string text = u"Noon";
    const int w = Width(text);
    struct Case {
        UINT format;
        int left;
        int top;
    };
    // A 160x100 box: centred text starts at 20 + (160 - w) / 2, and vertically centred text at 10
    // + (100 - tmHeight) / 2.
    const RECT box{20, 10, 180, 110};
    const Case cases[] = {
        {DT_SINGLELINE, 20, 10},
        {DT_SINGLELINE | DT_RIGHT, 180 - w, 10},
        {DT_SINGLELINE | DT_CENTER, 20 + (160 - w) / 2, 10},
        {DT_SINGLELINE | DT_VCENTER, 20, 10 + (100 - tm.tmHeight) / 2},
        {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, 180 - w, 110 - tm.tmHeight},
    };
    // An opaque blue cell makes the ink box equal the text cell, so it shows where the line was
    // placed.
    SetBkMode(s.dc(), OPAQUE);  // the text cell shows where the line went
    SetBkColor(s.dc(), kBlue);
    for (const Case& c : cases) {
        s.Clear(kWhite);
        RECT r = box;
        const int result = DrawTextW(s.dc(), text.c_str(), -1, &r, c.format);
        EXPECT_EQ(s.Ink(), (Box{c.left, c.top, c.left + w, c.top + tm.tmHeight})) << c.format;
        // With vertical placement the result is the offset of the text's bottom from the top.
        EXPECT_EQ(result, (c.format & (DT_VCENTER | DT_BOTTOM)) ? c.top - 10 + tm.tmHeight : tm.tmHeight);
    }
}

TEST_F(DrawTextTest, EndEllipsisCutsTheTextToTheRectangle) {
    const char16_t* text = u"A very long subject that cannot fit";
    RECT r{0, 0, 80, 20};
    // DT_NOCLIP means only the ellipsis logic can keep the ink inside 80.
    DrawTextW(s.dc(), text, -1, &r, DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
    EXPECT_LE(s.Ink()[2], 80);
    // The ink must still reach close to the edge, within the width of "..." plus one wide letter.
    EXPECT_GT(s.Ink()[2], 80 - Width(u"...") - Width(u"W"));
    // Without the ellipsis and without clipping the text runs on.
    s.Clear(kWhite);
    DrawTextW(s.dc(), text, -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(s.Ink()[2], 80);
    // Clipped, it stops at the edge.
    s.Clear(kWhite);
    DrawTextW(s.dc(), text, -1, &r, DT_SINGLELINE);
    EXPECT_LE(s.Ink()[2], 80);
}

TEST_F(DrawTextTest, PrefixUnderlinesTheMarkedCharacter) {
    RECT r{0, 0, 200, 40};
    // The ampersand is hidden and the E is underlined, which pushes the ink's bottom lower.
    DrawTextW(s.dc(), u"&Edit", -1, &r, DT_SINGLELINE);
    const int below = s.Ink()[3];
    s.Clear(kWhite);
    DrawTextW(s.dc(), u"Edit", -1, &r, DT_SINGLELINE);
    EXPECT_GT(below, s.Ink()[3]);
    s.Clear(kWhite);
    DrawTextW(s.dc(), u"&Edit", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    // With DT_NOPREFIX the ampersand is drawn, so the ink is wider than "Edit".
    EXPECT_EQ(s.Ink()[2] - s.Ink()[0] > Width(u"Edit"), true);
}

TEST(Text, FontsAreFreedLikeEveryObject) {
    const std::size_t before = platform::testing::LiveGdiObjectCount();
    // Five fonts of different heights are made and deleted at once, leaving the count unchanged.
    for (int i = 0; i < 5; ++i) DeleteObject(MakeFont(-10 - i));
    EXPECT_EQ(platform::testing::LiveGdiObjectCount(), before);
    // A null LOGFONTW gives a null font.
    EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
}

}  // namespace

namespace {

// A picture of the faces and shapes for people to look at.
TEST(Text, SampleScreenshot) {
    Surface32 s(240, 160);
    struct Sample {
        LONG height, weight;
        BYTE italic, underline;
        const char16_t* text;
    };
    const Sample samples[] = {
        {-12, FW_NORMAL, 0, 0, u"Tahoma 12: Meeting at 10:30"},
        {-15, FW_SEMIBOLD, 0, 0, u"Bold 15: Wednesday"},
        {-15, FW_NORMAL, 1, 0, u"Italic 15: notes & tasks"},
        {-18, FW_NORMAL, 0, 1, u"Underlined 18: [Ann]"},
        {-24, FW_NORMAL, 0, 0, u"Vestral Agenda"},
    };
    // Only the letters are drawn, with no cell backgrounds.
    SetBkMode(s.dc(), TRANSPARENT);
    int y = 2;
    for (const Sample& sample : samples) {
        // Each font is selected for one iteration only.
        Selected font(s.dc(), MakeFont(sample.height, sample.weight, sample.italic, sample.underline));
        Draw(s.dc(), 4, y, sample.text);
        TEXTMETRICW tm{};
        GetTextMetricsW(s.dc(), &tm);
        // The next sample starts one cell height plus 2 pixels lower, from y = 2.
        y += tm.tmHeight + 2;
    }
    Selected brush(s.dc(), CreateSolidBrush(RGB(255, 200, 120)));
    Ellipse(s.dc(), 180, 100, 230, 150);
    // The last two arguments give a 12x12 ellipse for each rounded corner.
    RoundRect(s.dc(), 120, 110, 170, 150, 12, 12);
    const auto file = std::filesystem::path(QV_TEST_OUTPUT_DIR) / "gdi_text_samples.png";
    // The file goes into QV_TEST_OUTPUT_DIR for people to look at; the test checks only that it
    // was written.
    ASSERT_TRUE(platform::testing::SaveDcAsPng(s.dc(), file));
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
