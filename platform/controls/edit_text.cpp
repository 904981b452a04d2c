// The edit control's text: selection, limit, undo and line layout (see edit_text.h).
#include "controls/edit_text.h"

#include <algorithm>

#include "platform/text.h"

namespace platform {
namespace {

// A break is "\n", or "\r" directly followed by "\n"; a lone "\r" is an ordinary character.
bool IsBreakAt(std::u16string_view text, std::size_t pos) {
    return pos < text.size() && (text[pos] == u'\n' || (text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n'));
}

// Meant only for positions IsBreakAt accepted: "\r\n" counts 2, "\n" counts 1.
std::size_t BreakLength(std::u16string_view text, std::size_t pos) { return text[pos] == u'\r' ? 2 : 1; }

bool IsWordChar(WCHAR c) { return IsCharAlphaNumericW(c) != FALSE || c == u'_'; }

}  // namespace

// Example: in "a\r\nb", position 2 becomes 1 and any position past the end becomes 4.
std::size_t EditText::Clamp(std::size_t pos) const {
    pos = std::min(pos, text_.size());
    // Never between the two characters of "\r\n".
    if (pos > 0 && pos < text_.size() && text_[pos - 1] == u'\r' && text_[pos] == u'\n') --pos;
    return pos;
}

// The new text may be longer than the limit; the limit applies only to later replacements. The
// modify flag is left alone.
void EditText::SetText(std::u16string_view text) {
    text_.assign(text);
    anchor_ = caret_ = 0;
    canUndo_ = false;
}

// Anchor and caret are clamped separately and keep their order, so the anchor may lie after the
// caret.
void EditText::Select(std::size_t anchor, std::size_t caret) {
    anchor_ = Clamp(anchor);
    caret_ = Clamp(caret);
}

// Only one snapshot is kept; each change that asks for undo replaces the one before.
void EditText::Remember() {
    undoText_ = text_;
    undoAnchor_ = anchor_;
    undoCaret_ = caret_;
    canUndo_ = true;
}

bool EditText::ReplaceSelection(std::u16string_view text, bool keepUndo) {
    const std::size_t start = SelStart();
    const std::size_t removed = SelEnd() - start;
    // Room left under the limit once the selection is gone, zero when the rest already reaches it.
    // Example: limit 10, text 8 long with 2 selected gives 10 - 6 = 4, so typing "abcdef" inserts
    // "abcd" and returns false.
    const std::size_t room = limit_ > text_.size() - removed ? limit_ - (text_.size() - removed) : 0;
    std::u16string_view fitting = text.substr(0, std::min(text.size(), room));
    // A cut never splits a break.
    if (!fitting.empty() && fitting.size() < text.size() && fitting.back() == u'\r' && text[fitting.size()] == u'\n')
        fitting.remove_suffix(1);
    // Compared with the untrimmed text, so a dropped '\r' also counts as a cut.
    const bool whole = fitting.size() == text.size();
    // With nothing to remove or insert, text, undo snapshot and modify flag stay as they were.
    if (removed == 0 && fitting.empty()) return whole;
    if (keepUndo) Remember();
    text_.replace(start, removed, fitting);
    // The selection collapses to just after the inserted text.
    anchor_ = caret_ = start + fitting.size();
    modified_ = true;
    return whole;
}

// One character is deleted by widening the selection back one position and replacing it with
// nothing, which keeps it undoable; false only at the start with nothing selected.
bool EditText::DeleteBack() {
    if (!HasSelection()) {
        if (caret_ == 0) return false;
        anchor_ = PrevPosition(caret_);
    }
    // The comma operator drops ReplaceSelection's result, since inserting nothing never needs
    // room.
    return ReplaceSelection({}), true;
}

bool EditText::DeleteForward() {
    if (!HasSelection()) {
        if (caret_ >= text_.size()) return false;
        anchor_ = NextPosition(caret_);
    }
    return ReplaceSelection({}), true;
}

// Swapping keeps the undone state as the snapshot and canUndo_ stays set, so a second call
// restores the change.
bool EditText::Undo() {
    if (!canUndo_) return false;
    std::swap(text_, undoText_);
    std::swap(anchor_, undoAnchor_);
    std::swap(caret_, undoCaret_);
    modified_ = true;
    return true;
}

// "\r\n" is stepped over as one position, so the caret never lands between its characters.
std::size_t EditText::PrevPosition(std::size_t pos) const {
    if (pos == 0) return 0;
    if (pos >= 2 && text_[pos - 1] == u'\n' && text_[pos - 2] == u'\r') return pos - 2;
    return pos - 1;
}

std::size_t EditText::NextPosition(std::size_t pos) const {
    if (pos >= text_.size()) return text_.size();
    if (IsBreakAt(text_, pos)) return pos + BreakLength(text_, pos);
    return pos + 1;
}

// At the end of the text the last character decides the class. Example: in "ab cd", pos 1 gives
// {0, 2}; pos 2, the space, gives {2, 2}.
std::pair<std::size_t, std::size_t> EditText::WordAt(std::size_t pos) const {
    pos = std::min(pos, text_.size());
    if (text_.empty()) return {0, 0};
    std::size_t at = pos < text_.size() ? pos : pos - 1;
    const bool word = IsWordChar(text_[at]);
    // Non-word runs hold anything but word characters, spaces and break characters.
    auto same = [&](WCHAR c) { return word ? IsWordChar(c) : (!IsWordChar(c) && c != u' ' && c != u'\r' && c != u'\n'); };
    if (!same(text_[at])) return {pos, pos};
    std::size_t start = at;
    while (start > 0 && same(text_[start - 1])) --start;
    std::size_t end = at;
    while (end < text_.size() && same(text_[end])) ++end;
    return {start, end};
}

// Binary search for the longest beginning whose width fits; mid rounds up so `low` always
// advances. Example: 5 characters of 10 pixels each in width 34 gives 3; if even one character is
// too wide, 0.
FitRun FitByMeasure(MeasureRun measure) {
    return [measure = std::move(measure)](std::u16string_view text, int width) {
        std::size_t low = 0, high = text.size();
        while (low < high) {
            const std::size_t mid = (low + high + 1) / 2;
            if (measure(text.substr(0, mid)) <= width) low = mid;
            else high = mid - 1;
        }
        return low;
    };
}

// There is always at least one line: empty text gives {0, 0, 0}, and text ending in a break gets
// an empty line after it.
std::vector<EditLine> LayoutEditLines(std::u16string_view text, int wrapWidth, const TextAdvances::MeasurePiece& measure) {
    std::vector<EditLine> lines;
    TextAdvances advances(text, measure);
    std::size_t start = 0;
    for (;;) {
        std::size_t end = start;
        while (end < text.size() && !IsBreakAt(text, end)) ++end;
        // Wrap the paragraph [start, end) into lines no wider than the width.
        std::size_t lineStart = start;
        while (wrapWidth > 0 && lineStart < end) {
            const WrappedLine line = WrapLine(advances, lineStart, end, wrapWidth);
            // The piece reaching the paragraph's end is not pushed here; it is added below with
            // the break.
            if (line.end >= end) break;
            // The length runs up to `next`, so spaces the wrap passes over stay on this line.
            lines.push_back({lineStart, line.next - lineStart, line.next});
            lineStart = line.next;
        }
        if (end >= text.size()) {
            lines.push_back({lineStart, end - lineStart, end});
            break;
        }
        // The break's characters lie between the line's end and `next`, inside no line's length.
        const std::size_t next = end + BreakLength(text, end);
        lines.push_back({lineStart, end - lineStart, next});
        start = next;
    }
    return lines;
}

std::size_t LineOfPosition(const std::vector<EditLine>& lines, std::size_t pos) {
    // Lines start in order: the last one that starts at or before pos.
    if (lines.empty()) return 0;
    // The search starts at the second line so the result is at least 0. Example: starts 0, 5 and 9
    // with pos 7 give 1; pos 9 gives 2.
    const auto after = std::upper_bound(lines.begin() + 1, lines.end(), pos,
                                        [](std::size_t p, const EditLine& l) { return p < l.start; });
    return static_cast<std::size_t>(after - lines.begin()) - 1;
}

std::size_t PositionAtX(std::u16string_view text, const EditLine& line, int x, const MeasureRun& measure) {
    // An x at or left of the line's start, or an empty line, gives the line start.
    if (x <= 0 || line.length == 0) return line.start;
    const std::u16string_view run = text.substr(line.start, line.length);
    // The longest beginning no wider than x, then whichever edge of the next character is nearer.
    const std::size_t n = FitByMeasure(measure)(run, x);
    // An x past the whole line gives its end, before any break.
    if (n >= run.size()) return line.start + run.size();
    const int before = measure(run.substr(0, n));
    const int after = measure(run.substr(0, n + 1));
    // A tie goes after the character. Example: widths 20 before and 28 after with x = 24 gives n +
    // 1.
    return line.start + (x - before < after - x ? n : n + 1);
}

}  // namespace platform
