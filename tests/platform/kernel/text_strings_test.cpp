// The wide string calls, character classes and the platform's case changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text.h"

namespace {

TEST(WideStrings, CopiesRespectTheirBounds) {
    WCHAR out[8];
    std::fill(std::begin(out), std::end(out), u'#');
    // With n = 5, "ab" is copied and then three zeros pad it, leaving out[5] as '#'; six units are
    // compared to show the padding stops at n.
    wcsncpy(out, u"ab", 5);
    EXPECT_EQ(std::u16string(out, 6), std::u16string(u"ab\0\0\0#", 6)) << "padded with zeros up to n";
    std::fill(std::begin(out), std::end(out), u'#');
    // With n = 3 exactly three units are copied and no terminator follows, so out[3] keeps its
    // '#'.
    wcsncpy(out, u"abcdef", 3);
    EXPECT_EQ(std::u16string(out, 4), u"abc#") << "not terminated when the source is longer";

    std::fill(std::begin(out), std::end(out), u'#');
    // The count includes the terminator: 4 copies "abc" plus a zero. The destination pointer is
    // returned.
    EXPECT_EQ(lstrcpynW(out, u"abcdef", 4), out);
    EXPECT_EQ(std::u16string(out), u"abc");
    EXPECT_EQ(lstrcpynW(out, u"ab", 8), out);
    EXPECT_EQ(std::u16string(out), u"ab");

    WCHAR joined[16] = u"ab";
    // wcsncat appends at most 2 units and then terminates.
    wcsncat(joined, u"cdef", 2);
    EXPECT_EQ(std::u16string(joined), u"abcd");
    lstrcatW(joined, u"!");
    EXPECT_EQ(std::u16string(joined), u"abcd!");
    EXPECT_EQ(lstrlenW(joined), 5);
    // A null string has length 0 rather than being read.
    EXPECT_EQ(lstrlenW(nullptr), 0);
}

TEST(WideStrings, SearchesFindFirstLastAndTerminator) {
    // Indexes: backslashes at 1 and 3, '.' at 5, terminator at 9.
    WCHAR text[] = u"a\\b\\c.txt";
    EXPECT_EQ(wcschr(text, u'\\'), text + 1);
    EXPECT_EQ(wcsrchr(text, u'\\'), text + 3);
    EXPECT_EQ(wcschr(text, u'\0'), text + 9);
    EXPECT_EQ(wcschr(text, u'z'), nullptr);
    EXPECT_EQ(wcsstr(text, u".txt"), text + 5);
    // An empty needle matches at the start.
    EXPECT_EQ(wcsstr(text, u""), text);
    EXPECT_EQ(wcsstr(text, u"txtx"), nullptr);
    // wcsspn counts the leading "123" from the set, giving 3; wcscspn stops at the comma at index
    // 3.
    EXPECT_EQ(wcsspn(u"123abc", u"0123456789"), 3u);
    EXPECT_EQ(wcscspn(u"abc,def", u",;"), 3u);
}

// The expected values are exactly -1, 0 or 1, so the platform's comparisons must return those and
// not just any sign. wcscmp compares code units ('b' 0x62 above 'B' 0x42), while lstrcmpW compares
// letters first and puts lower case before upper on a tie.
TEST(WideStrings, ComparisonsOrderAsThePlatform) {
    const struct {
        int actual;
        int expected;
    } cases[] = {
        {wcscmp(u"abc", u"abd"), -1},       {wcscmp(u"abc", u"abc"), 0},     {wcscmp(u"b", u"B"), 1},
        {wcsncmp(u"abcX", u"abcY", 3), 0}, {_wcsicmp(u"\u00c9t\u00c9", u"\u00e9T\u00e9"), 0},
        {_wcsicmp(u"apple", u"Banana"), -1}, {_wcsnicmp(u"ABCx", u"abcy", 3), 0},
        {lstrcmpiW(u"HELLO", u"hello"), 0}, {lstrcmpW(u"apple", u"Banana"), -1},  // letters before case
        {lstrcmpW(u"a", u"A"), -1},          {lstrcmpW(u"A", u"a"), 1},        {lstrcmpW(u"ab", u"ab"), 0},
        {lstrcmpW(u"ab", u"abc"), -1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(WideStrings, DupAndCaseChanges) {
    // The copy comes from the C heap and is released with std::free.
    WCHAR* copy = _wcsdup(u"Caf\u00e9 \u0414");
    ASSERT_NE(copy, nullptr);
    // _wcsupr converts in place and returns its argument; non-ASCII letters convert too (U+00E9 to
    // U+00C9), and U+0414 stays until _wcslwr turns it into U+0434.
    EXPECT_EQ(std::u16string(_wcsupr(copy)), u"CAF\u00c9 \u0414");
    EXPECT_EQ(std::u16string(_wcslwr(copy)), u"caf\u00e9 \u0434");
    std::free(copy);

    WCHAR text[] = u"MiXeD";
    EXPECT_EQ(CharLowerW(text), text);
    EXPECT_EQ(std::u16string(text), u"mixed");
    // Only the first 2 units are converted, and that count is returned.
    EXPECT_EQ(CharUpperBuffW(text, 2), 2u);
    EXPECT_EQ(std::u16string(text), u"MIxed");
    // One character passed in place of a pointer comes back converted the same way.
    const LPWSTR one = CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(u'\u00e9')));
    // The result is a character held in the pointer value, so it is compared as an integer.
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(one), static_cast<ULONG_PTR>(u'\u00c9'));
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(CharLowerW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(u'Q')))),
              static_cast<ULONG_PTR>(u'q'));
}

TEST(CharacterClasses, ClassifyAcrossScripts) {
    const struct {
        WCHAR c;
        bool alpha, digit, space, upper, lower, punct;
    } cases[] = {
        {u'A', true, false, false, true, false, false},       {u'z', true, false, false, false, true, false},
        {u'5', false, true, false, false, false, false},      {u' ', false, false, true, false, false, false},
        {u'\t', false, false, true, false, false, false},     {u'.', false, false, false, false, false, true},
        {u'\u00e9', true, false, false, false, true, false},  {u'\u00c9', true, false, false, true, false, false},
        {u'\u00df', true, false, false, false, true, false},  {u'\u00d7', false, false, false, false, false, true},
        {u'\u03a9', true, false, false, true, false, false},  {u'\u0436', true, false, false, false, true, false},
        {u'\u4e2d', true, false, false, false, false, false}, {u'\u00a0', false, false, true, false, false, false},
        {u'\u2014', false, false, false, false, false, true}, {u'\u0661', false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // Printed as an int so a failure shows the code point.
        const int code = c.c;
        EXPECT_EQ(iswalpha(c.c) != 0, c.alpha) << code;
        // IsCharAlphaW must agree with iswalpha on every row, as iswalnum must with
        // alpha-or-digit.
        EXPECT_EQ(IsCharAlphaW(c.c) != 0, c.alpha) << code;
        // U+0661 expects no class at all, so iswdigit must accept only the ASCII digits.
        EXPECT_EQ(iswdigit(c.c) != 0, c.digit) << code;
        EXPECT_EQ(iswalnum(c.c) != 0, c.alpha || c.digit) << code;
        EXPECT_EQ(iswspace(c.c) != 0, c.space) << code;
        EXPECT_EQ(iswupper(c.c) != 0, c.upper) << code;
        EXPECT_EQ(iswlower(c.c) != 0, c.lower) << code;
        EXPECT_EQ(iswpunct(c.c) != 0, c.punct) << code;
    }
    EXPECT_TRUE(iswxdigit(u'f'));
    EXPECT_FALSE(iswxdigit(u'g'));
}

// Sorting folds every name once into one buffer; its order must be CompareNoCase's, units above
// 0xFF included (compared high byte first) and a prefix before the longer text.
TEST(CaseFolding, FoldedTextsOrderAsCompareNoCase) {
    // Covers the empty text, case pairs, prefixes, units above 0xFF and U+FFFF.
    const std::vector<std::u16string> texts = {
        u"", u"a", u"A", u"ab", u"aB", u"b", u"Z", u"zz", u"\u00c9clair", u"\u00e9CLAIR", u"e", u"\u0100", u"\u0101",
        u"\u00ff", u"\u0178", u"\u03a9mega", u"\u03c9", u"\u0436", u"\uffff", u"\u4e2d", u"1", u"a\u0100", u"a\u00ff",
    };
    platform::FoldedTexts folded;
    // Compare takes indexes in the order the texts were added.
    for (const std::u16string& t : texts) folded.Add(t);
    // Reduces CompareNoCase's result to its sign, since that result may have any magnitude.
    auto sign = [](int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); };
    // Every ordered pair, 23 × 23 = 529 checks, including a text against itself.
    for (std::size_t a = 0; a < texts.size(); ++a)
        for (std::size_t b = 0; b < texts.size(); ++b)
            EXPECT_EQ(folded.Compare(a, b), sign(platform::CompareNoCase(texts[a], texts[b])))
                << platform::ToUtf8(texts[a]) << " / " << platform::ToUtf8(texts[b]);
}

// UTF-8 from UTF-16, appended after what a text holds: ASCII in one pass, every other length of
// sequence, and a lone surrogate as U+FFFD.
TEST(Utf8, AppendsEveryLengthOfSequence) {
    const struct {
        std::u16string text;
        std::string utf8;
    } kCases[] = {
        {u"", ""},
        {u"Appointment A0", "Appointment A0"},
        {u"caf\u00e9", "caf\xc3\xa9"},
        {u"\u20ac 5", "\xe2\x82\xac 5"},
        {u"\U0001F600!", "\xf0\x9f\x98\x80!"},
        {{u'a', char16_t{0xD800}, u'b'}, "a\xef\xbf\xbd" "b"},
        {{char16_t{0xDC00}}, "\xef\xbf\xbd"},
    };
    for (const auto& c : kCases) {
        // The prefix shows AppendUtf8 appends and leaves what the string already holds.
        std::string out = "head|";
        platform::AppendUtf8(out, c.text);
        EXPECT_EQ(out, "head|" + c.utf8) << c.utf8;
        EXPECT_EQ(platform::ToUtf8(c.text), c.utf8);
        // The round trip is skipped where a lone surrogate became U+FFFD, because decoding cannot
        // give the surrogate back.
        if (c.utf8.find("\xef\xbf\xbd") == std::string::npos) {
            EXPECT_EQ(platform::FromUtf8(c.utf8), c.text);
        }
    }
}

}  // namespace
