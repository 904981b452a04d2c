// The edit control's text apart from its window: limit, breaks kept whole, undo, word wrap.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/edit_text.h"

namespace platform {
namespace {

// Every character is 10 pixels wide.
const MeasureRun kCells = [](std::u16string_view text) { return static_cast<int>(text.size()) * 10; };
// Gives each character an advance of 10, so a width of 80 holds exactly eight characters in the
// layout cases below.
const TextAdvances::MeasurePiece kCellAdvances = [](std::u16string_view text, int* out) { std::fill_n(out, text.size(), 10); };

TEST(EditText, TypingStopsAtTheLimitWithoutSplittingABreak) {
    EditText t;
    t.SetLimit(5);
    EXPECT_TRUE(t.ReplaceSelection(u"abc"));
    EXPECT_FALSE(t.ReplaceSelection(u"d\r\nxyz"));  // only "d" fits whole: "\r\n" would pass the limit
    EXPECT_EQ(t.Text(), u"abcd");
    EXPECT_FALSE(t.ReplaceSelection(u"\r\n"));
    EXPECT_EQ(t.Text(), u"abcd");
    // Replacing a selection frees its room first.
    t.Select(0, 4);
    // The four selected characters are removed before the limit is checked: 4 - 4 + 5 = 5 equals
    // the limit of 5, so all of "12345" goes in.
    EXPECT_TRUE(t.ReplaceSelection(u"12345"));
    EXPECT_EQ(t.Text(), u"12345");
    EXPECT_EQ(t.Caret(), 5u);
}

TEST(EditText, SetTextIgnoresTheLimitAndEmptiesUndo) {
    EditText t;
    t.SetLimit(2);
    t.ReplaceSelection(u"ab");
    t.SetText(u"longer than the limit");
    EXPECT_EQ(t.Text(), u"longer than the limit");
    EXPECT_FALSE(t.CanUndo());
    EXPECT_EQ(t.Caret(), 0u);
}

TEST(EditText, BreaksAreDeletedAndSteppedOverWhole) {
    EditText t;
    t.SetText(u"a\r\nb");
    t.Select(3, 3);
    EXPECT_TRUE(t.DeleteBack());
    EXPECT_EQ(t.Text(), u"ab");
    t.SetText(u"a\r\nb");
    t.Select(1, 1);
    EXPECT_TRUE(t.DeleteForward());
    EXPECT_EQ(t.Text(), u"ab");
    t.SetText(u"a\r\nb");
    // From 1, just before '\r', the next position skips both break characters to 3, and stepping
    // back from 3 returns to 1.
    EXPECT_EQ(t.NextPosition(1), 3u);
    EXPECT_EQ(t.PrevPosition(3), 1u);
    t.Select(2, 2);  // between '\r' and '\n': moved off it
    EXPECT_EQ(t.Caret(), 1u);
    // An anchor past the end is clamped to the text's length, which is 4 for "a\r\nb".
    t.Select(100, 0);
    EXPECT_EQ(t.Anchor(), 4u);
    EXPECT_FALSE(EditText().DeleteBack());
}

TEST(EditText, UndoPutsTheLastChangeBackAndASecondUndoRedoes) {
    EditText t;
    t.ReplaceSelection(u"one");
    t.Select(0, 3);
    t.ReplaceSelection(u"two");
    ASSERT_TRUE(t.Undo());
    EXPECT_EQ(t.Text(), u"one");
    // The undone replacement comes back selected over the text it restores, 0 to 3.
    EXPECT_EQ(t.SelStart(), 0u);
    EXPECT_EQ(t.SelEnd(), 3u);
    ASSERT_TRUE(t.Undo());
    EXPECT_EQ(t.Text(), u"two");
    t.EmptyUndo();
    EXPECT_FALSE(t.Undo());
}

TEST(EditText, LinesWrapAtWordsAndInsideWordsTooLongForALine) {
    struct Case {
        std::u16string_view text;
        int width;
        std::vector<std::u16string_view> lines;
    };
    // With 10-pixel characters, "one two " is 8 characters, or 80 pixels, so its trailing space
    // stays on the first line; "abcdefghij" has no space, so it is cut every 4 characters at width
    // 40; width 0 cases end lines only at breaks.
    const Case cases[] = {
        {u"", 50, {u""}},
        {u"one two three", 80, {u"one two ", u"three"}},
        {u"abcdefghij", 40, {u"abcd", u"efgh", u"ij"}},
        {u"a\r\nb\nc", 0, {u"a", u"b", u"c"}},
        {u"end\r\n", 100, {u"end", u""}},
        {u"word  next", 50, {u"word  ", u"next"}},
        {u"one\r\n\r\ntwo", 100, {u"one", u"", u"two"}},
        {u"a\tb c", 30, {u"a\tb ", u"c"}},
    };
    for (const Case& c : cases) {
        const auto lines = LayoutEditLines(c.text, c.width, kCellAdvances);
        std::vector<std::u16string_view> shown;
        // A line's length leaves out its break, so "a\r\nb" shows "a", not "a\r\n".
        for (const EditLine& l : lines) shown.push_back(c.text.substr(l.start, l.length));
        EXPECT_EQ(shown, c.lines) << "width " << c.width;
        // Lines cover the text in order.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].next, lines[i + 1].start);
    }
}

TEST(EditText, PositionsFollowXWithinALine) {
    const std::u16string text = u"abcd";
    const auto lines = LayoutEditLines(text, 0, kCellAdvances);
    // The end position 4 still belongs to the only line.
    EXPECT_EQ(LineOfPosition(lines, 4), 0u);
    EXPECT_EQ(PositionAtX(text, lines[0], -5, kCells), 0u);
    // At x=14 the nearer boundary is 10, between the first and second characters, giving 1; at 16
    // it is 20, giving 2.
    EXPECT_EQ(PositionAtX(text, lines[0], 14, kCells), 1u);
    EXPECT_EQ(PositionAtX(text, lines[0], 16, kCells), 2u);
    EXPECT_EQ(PositionAtX(text, lines[0], 500, kCells), 4u);
}

}  // namespace
}  // namespace platform
