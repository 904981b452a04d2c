// Links in drawn text: which words are links, and where the link colour and underline land when a
// sentence is drawn word by word.
#include <gtest/gtest.h>

#include <string>

#include "core/app_settings.h"
#include "core/cts_name_index.h"
#include "core/cts_record.h"
#include "draw_surface.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "ui/draw_prims.h"
#include "ui/gdi_scope.h"
#include "ui/text_links.h"

namespace {

// The cases show the expected rules. The part before the @ may be empty, and the part after it
// needs a dot with at least one character on each side. A space or a missing @ rejects the text.
TEST(TextLinks, MailAddresses) {
    struct Case {
        const char16_t* text;
        bool mail;
    } const cases[] = {
        {u"ann@example.com", true},  {u"@example.com", true},     {u"ann@.com", false},
        {u"ann@example.", false},    {u"ann.lee@example", false}, {u"", false},
        {u"ann@ex ample.com", false}, {u"no at sign.com", false},  {u"a@b.c", true},
    };
    // ToUtf8 puts the failing text into the message in readable form.
    for (const Case& c : cases) EXPECT_EQ(IsMailAddress(c.text), c.mail) << platform::ToUtf8(c.text);
}

TEST(TextLinks, WebAddresses) {
    struct Case {
        const char16_t* text;
        bool web;
    } const cases[] = {
        {u"www.example.com", true}, {u"example.com", true},  {u"www..com", false},     {u"www.a.com", false},
        {u"example.co", false},     {u"example.c", false},   {u"example.com.", false}, {u"nodots", false},
        {u"shop.example", false},   {u"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsWebAddress(c.text), c.web) << platform::ToUtf8(c.text);
}

TEST(TextLinks, ClassifyInOrder) {
    struct Case {
        const char16_t* text;
        bool link;
        int kind;
    } const cases[] = {
        {u"555 1234", true, kTextLinkPhone},
        {u"ann@example.com", true, kTextLinkMail},
        {u"www.example.com", true, kTextLinkWeb},
        {u"[Nobody Loaded]", false, kTextLinkNone},
        {u"hello", false, kTextLinkNone},
    };
    for (const Case& c : cases) {
        // kind starts as kTextLinkNone, so the non-link cases pass whether the call writes it or
        // leaves it alone.
        int kind = kTextLinkNone;
        EXPECT_EQ(ClassifyLinkText(c.text, kind), c.link) << platform::ToUtf8(c.text);
        EXPECT_EQ(kind, c.kind) << platform::ToUtf8(c.text);
    }
}

class LinkDrawing : public ::testing::Test {
protected:
    LinkDrawing() : surface_(kWidth, kHeight) {
        LOGFONTW logFont{};
        InitLogFont(logFont, kFontHeight, false, false);
        font_.Reset(CreateFontIndirectW(&logFont));
        // The previous font is kept so the destructor can select it back before font_ is
        // destroyed.
        previousFont_ = SelectObject(surface_.dc(), font_.Get());
        SetTextColor(surface_.dc(), RGB(0, 0, 0));
        // Black text on a transparent background means any pixel in kLinkColor can only come from
        // link drawing.
        SetBkMode(surface_.dc(), TRANSPARENT);
    }
    ~LinkDrawing() override {
        SelectObject(surface_.dc(), previousFont_);
        // ShadowedTextMarksNoLinks turns this global on. Resetting it here keeps it from reaching
        // other tests even when a check fails.
        g_Settings.shadowText = 0;
    }

    int Width(std::u16string_view text) const {
        SIZE size{};
        // The text is measured with the fixture's font, so widths match what DrawStrAt draws. Only
        // the size output is needed.
        GetTextExtentExPointW(surface_.dc(), text.data(), static_cast<int>(text.size()), 0, nullptr, nullptr, &size);
        return size.cx;
    }

    // The columns that hold a pixel of the link colour: first and one past the last, or {0, 0}.
    std::pair<int, int> LinkColumns() const {
        int first = -1;
        int last = -1;
        // Columns are the outer loop, so first is the leftmost column holding the colour and last
        // is the rightmost.
        for (int x = 0; x < kWidth; ++x) {
            for (int y = 0; y < kHeight; ++y) {
                if (surface_.Pixel(x, y) == kLinkColor) {
                    if (first < 0) first = x;
                    last = x;
                }
            }
        }
        return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
    }

    static constexpr int kWidth = 400;
    static constexpr int kHeight = 24;
    static constexpr int kFontHeight = 14;
    // The left edge of every drawn sentence, added to the measured widths to get the expected
    // columns.
    static constexpr int kX = 4;

    platform::testing::TestDevice device_;
    DrawSurface surface_;
    OwnedFont font_;
    HGDIOBJ previousFont_ = nullptr;
};

TEST_F(LinkDrawing, LinkColourCoversOnlyTheLink) {
    struct Case {
        const char16_t* text;
        const char16_t* before;  // what is drawn plainly ahead of the link
        const char16_t* link;    // empty: no link at all
    } const cases[] = {
        {u"call 555 1234 now", u"call ", u"555 1234"},
        {u"ann@example.com", u"", u"ann@example.com"},
        {u"write to ann@example.com today", u"write to ", u"ann@example.com"},
        {u"see www.example.com ", u"see ", u"www.example.com"},
        {u"nothing to open here", u"", u""},
    };
    for (const Case& c : cases) {
        const RECT all{0, 0, kWidth, kHeight};
        // The surface is reused across cases, so it is painted white again before each one.
        const HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(surface_.dc(), &all, white);
        DeleteObject(white);
        DrawStrAt(surface_.dc(), kX, 2, c.text, kWithLinks);
        const auto [first, end] = LinkColumns();
        const std::u16string link = c.link;
        if (link.empty()) {
            EXPECT_EQ(end, 0) << platform::ToUtf8(c.text);
            continue;
        }
        // The underline runs the whole width of the link, so its columns are the link's.
        const int start = kX + Width(c.before);
        EXPECT_NEAR(first, start, 1) << platform::ToUtf8(c.text);
        EXPECT_NEAR(end, start + Width(link), 1) << platform::ToUtf8(c.text);
        // The font is put back: the next plain text is not underlined in the link colour.
        EXPECT_EQ(GetTextColor(surface_.dc()), RGB(0, 0, 0));
        EXPECT_EQ(GetCurrentObject(surface_.dc(), OBJ_FONT), font_.Get());
    }
}

TEST_F(LinkDrawing, TwoWordContactNameIsOneLink) {
    CtsRecord ann;
    ann.oid = 0x80000001;
    ann.firstName = u"Ann";
    ann.lastName = u"Lee";
    g_CtsList.Append(ann);
    // Both names are indexed under 0, the position the test gives to the record appended above.
    AddToNameIndex(u"Lee", 0, g_CtsNameIndexes.lastNames);
    AddToNameIndex(u"Ann", 0, g_CtsNameIndexes.firstNames);
    // The link is expected to cover the whole "[Ann Lee]", brackets included, rather than each
    // word on its own.
    DrawStrAt(surface_.dc(), kX, 2, u"meet [Ann Lee] today", kWithLinks);
    const auto [first, end] = LinkColumns();
    // The globals are reset before the checks, so the reset happens whatever the checks find.
    g_CtsList.RemoveAll();
    g_CtsNameIndexes = CtsNameIndexes{};
    const int start = kX + Width(u"meet ");
    EXPECT_NEAR(first, start, 1);
    EXPECT_NEAR(end, start + Width(u"[Ann Lee]"), 1);
}

TEST_F(LinkDrawing, ShadowedTextMarksNoLinks) {
    g_Settings.shadowText = 1;
    DrawStrAt(surface_.dc(), kX, 2, u"call 555 1234 now", kWithLinks);
    // With shadowText on, no pixel takes the link colour, while the count of kShadowGrey pixels
    // shows the text was still drawn.
    EXPECT_EQ(LinkColumns().second, 0);
    int shadow = 0;
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y) shadow += surface_.Pixel(x, y) == kShadowGrey;
    EXPECT_GT(shadow, 0);
}

TEST_F(LinkDrawing, PlainRequestDrawsNoLinks) {
    // kPlainText asks for no link detection, so even a mail address draws without the link colour.
    DrawStrAt(surface_.dc(), kX, 2, u"ann@example.com", kPlainText);
    EXPECT_EQ(LinkColumns().second, 0);
}

}  // namespace
