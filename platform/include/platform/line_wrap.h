// Breaking text into lines no wider than a width, in one pass: each character's advance is measured
// once, a piece at a time as the lines go along, and a line's break is found by adding up the
// advances of its own characters, never by measuring the rest of the text again.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform {

struct LineBreak {
    std::size_t end = 0;   // the line holds [from, end)
    std::size_t next = 0;  // the following line starts here, after the CR LF, LF or CR
};
// The line of text that starts at `from`: up to the next CR LF, LF or CR, or to the text's end
// (then next == end). Texts stored by other programs break lines with a bare LF or CR.
LineBreak NextLineBreak(std::u16string_view text, std::size_t from);
// The text with each tab as a space: a line drawn without tab stops shows white space, never a box.
std::u16string TabsAsBlanks(std::u16string_view text);

// The advance of each UTF-16 unit of text in the font selected into the device context; the second
// unit of a pair advances 0.
void MeasureAdvances(HDC dc, std::u16string_view text, int* advances);

// The advances in pixels of a text's characters, measured a piece at a time when first asked for.
// The text must outlive the object.
class TextAdvances {
public:
    // Writes the advance of each UTF-16 unit of a piece; the second unit of a pair advances 0.
    using MeasurePiece = std::function<void(std::u16string_view piece, int* advances)>;
    TextAdvances(std::u16string_view text, MeasurePiece measure);
    // In the font selected into the device context.
    TextAdvances(HDC dc, std::u16string_view text);

    std::u16string_view Text() const { return text_; }
    // The advance of the unit at index i (< the text's size).
    int At(std::size_t i);

private:
    void MeasureThrough(std::size_t i);

    std::u16string_view text_;
    MeasurePiece measure_;
    std::vector<int> advances_;  // of the text's head measured so far
};

struct WrapRules {
    // A word wider than the line is broken inside it; else it stands alone on a line that is too wide.
    bool breakWords = true;
    // Tabs advance to the next multiple of this from the line's start; 0 measures a tab as a character.
    int tabWidth = 0;
};

struct WrappedLine {
    std::size_t end = 0;   // the line holds [from, end), without the spaces it breaks at
    std::size_t next = 0;  // where the following line starts: after those spaces
    int width = 0;         // the width of [from, end)
};

// The line that starts at `from` in a run of text without line breaks, [from, runEnd): the whole
// run when it fits `width`; else it ends before the last space whose head fits (a space at `from`
// does not count); else, with breakWords, after as many characters as fit (at least one, and never
// inside a surrogate pair), or after the whole first word. Costs about the line's own length.
WrappedLine WrapLine(TextAdvances& advances, std::size_t from, std::size_t runEnd, int width,
                     const WrapRules& rules = {});
// The width of [from, to) as a line starting at `from` shows it.
int LineWidth(TextAdvances& advances, std::size_t from, std::size_t to, const WrapRules& rules = {});

}  // namespace platform
