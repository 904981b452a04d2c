// Contact name indexes: letter lookups, the coarse insertion start, sorted insertion, finding a
// contact named in a text, renumbering, and the display name formats.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/cts_name_index.h"
#include "platform/text.h"

namespace {

// Entries keep the given order with positions 0, 1, 2 and so on, unsorted, so each test fixes the
// index order itself.
NameIndex Index(std::initializer_list<const char16_t*> names) {
    NameIndex index;
    LONG position = 0;
    for (const char16_t* name : names) index.Append(NameIdxEntry{position++, name});
    return index;
}

// fileAs defaults to empty for the cases that do not need it.
CtsRecord Contact(LONG oid, const char16_t* first, const char16_t* last, const char16_t* fileAs = u"") {
    CtsRecord record;
    record.oid = oid;
    record.firstName = first;
    record.lastName = last;
    record.fileAs = fileAs;
    return record;
}

// Case is ignored: 'A' finds "adam" at 0 and 'b' finds "Bea" at 2. A letter missing from the
// three-entry index gives -1, as does any lookup in an empty index. The single entry "Bob" gives 0
// for 'c' as well as for 'b', but -1 for 'a'.
TEST(CtsNameIndex, FindByLetter) {
    const NameIndex single = Index({u"Bob"});
    EXPECT_EQ(FindNameIdxByLetter(u'c', single), 0);
    EXPECT_EQ(FindNameIdxByLetter(u'b', single), 0);
    EXPECT_EQ(FindNameIdxByLetter(u'a', single), -1);

    const NameIndex three = Index({u"adam", u"Anna", u"Bea"});
    EXPECT_EQ(FindNameIdxByLetter(u'A', three), 0);
    EXPECT_EQ(FindNameIdxByLetter(u'b', three), 2);
    EXPECT_EQ(FindNameIdxByLetter(u'c', three), -1);
    EXPECT_EQ(FindNameIdxByLetter(u'a', NameIndex{}), -1);

    const NameIndex run = Index({u"Al", u"Bo", u"Bu", u"Bx", u"By", u"Bz", u"Ca", u"Cb"});
    EXPECT_EQ(FindNameIdxByLetter(u'b', run), 1);  // the first of the run, not the binary hit
}

// An empty name is never greater, compares as 0 and is never equal. For "zed", FirstCharCompare
// gives 0 against 'a' and 2 against '~'.
TEST(CtsNameIndex, EmptyNamesNeverMatch) {
    const NameIdxEntry empty{0, u""};
    EXPECT_FALSE(FirstCharGreater(empty, u'A'));
    EXPECT_EQ(FirstCharCompare(empty, u'A'), 0);
    EXPECT_FALSE(FirstCharEqNoCase(empty, u'A'));
    const NameIdxEntry zed{0, u"zed"};
    EXPECT_TRUE(FirstCharEqNoCase(zed, u'Z'));
    EXPECT_EQ(FirstCharCompare(zed, u'a'), 0);
    EXPECT_EQ(FirstCharCompare(zed, u'~'), 2);
}

// Nineteen entries always start at 0. With forty entries, the start sits ten entries before the
// letter's group: C's group begins at 20 so its start is 10, D's begins at 30 so its start is 20.
// A letter past every name gives 30. Every entry skipped must make FirstCharGreater true, for
// example the A entries 0 to 9 for 'C'.
TEST(CtsNameIndex, SomewhereCloserOnlyNarrowsLongIndexes) {
    NameIndex nineteen;
    for (int i = 0; i < 19; ++i) nineteen.Append(NameIdxEntry{i, u"A"});
    for (WCHAR letter : {u'A', u'Z'}) EXPECT_EQ(GetSomewhereCloser(letter, nineteen), 0);

    // 40 names: ten each of A, B, C, D.
    NameIndex forty;
    for (const char16_t* name : {u"A", u"B", u"C", u"D"}) {
        for (int i = 0; i < 10; ++i) forty.Append(NameIdxEntry{forty.Size(), name});
    }
    struct Case {
        WCHAR letter;
        int start;
    };
    constexpr Case cases[] = {{u'A', 0}, {u'B', 0}, {u'C', 10}, {u'D', 20}, {u'E', 30}, {u'z', 30}};
    for (const Case& c : cases) {
        const int start = GetSomewhereCloser(c.letter, forty);
        EXPECT_EQ(start, c.start) << static_cast<char>(c.letter);
        for (int i = 0; i < start; ++i) EXPECT_TRUE(FirstCharGreater(forty[i], c.letter));
    }
}

// Positions run miller 0, Adams 1, empty 2, Zed 3, baker 4, Miller 5, adams 6. The order becomes
// Adams, adams, baker, miller, Miller, Zed. Names equal when case is ignored keep the order they
// arrived in, and the empty name still uses up position 2.
TEST(CtsNameIndex, AddKeepsCaseInsensitiveOrderAndArrivalOrder) {
    NameIndex index;
    const char16_t* names[] = {u"miller", u"Adams", u"", u"Zed", u"baker", u"Miller", u"adams"};
    LONG position = 0;
    for (const char16_t* name : names) AddToNameIndex(name, position++, index);
    ASSERT_EQ(index.Size(), 6);  // the empty name is not entered
    const LONG wantPositions[] = {1, 6, 4, 0, 5, 3};
    for (int i = 0; i < index.Size(); ++i) EXPECT_EQ(index[i].position, wantPositions[i]) << i;

    // Enough names for the coarse start to matter.
    NameIndex big;
    // Sixty two-letter names whose first letter jumps by seven, for example i=0 gives "Aa", i=1
    // "Hb" and i=4 "Ce". Each neighbouring pair must compare less than or equal when case is
    // ignored.
    for (int i = 0; i < 60; ++i) {
        const std::u16string name{static_cast<char16_t>(u'A' + (i * 7) % 26), static_cast<char16_t>(u'a' + i % 26)};
        AddToNameIndex(name, i, big);
    }
    for (int i = 1; i < big.Size(); ++i) EXPECT_LE(platform::CompareNoCase(big[i - 1].name, big[i].name), 0) << i;
}

// The text must be a prefix of the name, ignoring case. Empty text always matches, and a text
// longer than the name never does.
TEST(CtsNameIndex, NamePrefixEqualsIgnoresCaseAndNeedsTheWholeText) {
    struct Case {
        const char16_t* name;
        const char16_t* text;
        bool equal;
    };
    constexpr Case cases[] = {
        {u"Johnson", u"joh", true}, {u"Johnson", u"JOHNSON", true}, {u"Johnson", u"", true},
        {u"Jo", u"Joh", false},     {u"Johnson", u"jon", false},    {u"", u"a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamePrefixEquals(NameIdxEntry{0, c.name}, c.text), c.equal)
            << platform::ToUtf8(c.name) << " / " << platform::ToUtf8(c.text);
    }
}

// Only positions greater than 1 drop by one, so 0, 1, 2 becomes 0, 1, 1.
TEST(CtsNameIndex, RenumberAfterRemoval) {
    NameIndex index = Index({u"a", u"b", u"c"});
    RenumberIdsAfter(1, index);
    EXPECT_EQ(index[0].position, 0);
    EXPECT_EQ(index[1].position, 1);
    EXPECT_EQ(index[2].position, 1);
}

// Each contact goes into the array and both indexes at its array position. FindCtsIdByName returns
// the oid, or -1. "Ann Brown" takes names from two different contacts, so it finds none. An empty
// array gives -1 even with filled indexes.
TEST(CtsNameIndex, FindCtsIdByName) {
    CtsArray contacts;
    CtsNameIndexes indexes;
    const CtsRecord records[] = {Contact(0x80000001, u"Ann", u"Lee"), Contact(0x80000002, u"Lee", u"Brown"),
                                 Contact(0x80000003, u"", u"Adams")};
    for (const CtsRecord& r : records) {
        const LONG position = contacts.Append(r);
        AddToNameIndex(r.lastName, position, indexes.lastNames);
        AddToNameIndex(r.firstName, position, indexes.firstNames);
    }
    struct Case {
        const char16_t* text;
        LONG oid;
    };
    const Case cases[] = {
        {u"Ann Lee", static_cast<LONG>(0x80000001)},
        {u"  Lee Brown ", static_cast<LONG>(0x80000002)},
        {u"Adams", static_cast<LONG>(0x80000003)},
        {u"Ann Brown", -1},
        {u"ann lee", -1},  // the names are matched with their case
        {u"", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(FindCtsIdByName(c.text, contacts, indexes), c.oid) << platform::ToUtf8(c.text);
    EXPECT_EQ(FindCtsIdByName(u"Ann Lee", CtsArray{}, indexes), -1);
}

// Names that are all empty never match. A first name alone is found in "Ann Lee" only when the
// flag is false. With both names set, the text "Ann" is not enough.
TEST(CtsNameIndex, TextHasNames) {
    EXPECT_FALSE(CtsTextHasNames(Contact(1, u"", u""), u"anything", false));
    EXPECT_TRUE(CtsTextHasNames(Contact(1, u"Ann", u""), u"Ann Lee", false));
    EXPECT_FALSE(CtsTextHasNames(Contact(1, u"Ann", u""), u"Ann Lee", true));
    EXPECT_FALSE(CtsTextHasNames(Contact(1, u"Ann", u"Lee"), u"Ann", false));
}

// Mode 2 returns fileAs. A contact with one name shows that name in either mode, and one with no
// names shows fileAs. CtsNameEquals compares against fileAs ignoring case, and an empty record
// does not equal "Lee".
TEST(CtsNameIndex, DisplayNameFormats) {
    struct Case {
        CtsRecord record;
        LONG mode;
        const char16_t* name;
    };
    const Case cases[] = {
        {Contact(1, u"Ann", u"Lee", u"Lee, Ann"), kNameLastFirst, u"Lee, Ann"},
        {Contact(1, u"Ann", u"Lee", u"Lee, Ann"), kNameFirstLast, u"Ann Lee"},
        {Contact(1, u"Ann", u"Lee", u"Filed"), 2, u"Filed"},
        {Contact(1, u"Ann", u"", u"Filed"), kNameLastFirst, u"Ann"},
        {Contact(1, u"", u"Lee", u"Filed"), kNameFirstLast, u"Lee"},
        {Contact(1, u"", u"Smith", u"Smith"), kNameLastFirst, u"Smith"},
        {Contact(1, u"", u"\u00d1\u00d1\u00d1\u00d1", u"Filed"), kNameLastFirst, u"\u00d1\u00d1\u00d1\u00d1"},
        {Contact(1, u"Ann", u"", u"Filed"), kNameFirstLast, u"Ann"},
        {Contact(1, u"", u"", u"Acme Ltd"), kNameLastFirst, u"Acme Ltd"},
        {Contact(1, u"", u"", u"Acme Ltd"), kNameFirstLast, u"Acme Ltd"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetCtsDisplayName(c.record, c.mode), c.name);
    EXPECT_TRUE(CtsNameEquals(Contact(1, u"", u"", u"Lee, Ann"), u"LEE, ann"));
    EXPECT_FALSE(CtsNameEquals(Contact(1, u"", u"", u""), u"Lee"));
}

}  // namespace
