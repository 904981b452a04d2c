// Line breaking for DrawTextW, the edit control and the program's own wrapped texts (see
// platform/line_wrap.h).
#include <algorithm>
#include <string>

#include "platform/gdi.h"
#include "platform/line_wrap.h"

namespace platform {
namespace {

// Pieces grow with what has been measured: a short text is measured in one go, a long one in a few
// dozen pieces, and a wrap that stops after two lines measures little more than those.
constexpr std::size_t kFirstPiece = 256;
constexpr std::size_t kLargestPiece = 64 * 1024;

bool IsLeadSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsTrailSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The advance of the unit at i on a line whose characters before it take x pixels.
int AdvanceAt(TextAdvances& advances, std::size_t i, int x, const WrapRules& rules) {
    if (rules.tabWidth > 0 && advances.Text()[i] == u'\t') return (x / rules.tabWidth + 1) * rules.tabWidth - x;
    return advances.At(i);
}

}  // namespace

LineBreak NextLineBreak(std::u16string_view text, std::size_t from) {
    const std::size_t end = std::min(text.find_first_of(u"\r\n", from), text.size());
    if (end == text.size()) return {end, end};
    const bool pair = text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n';
    return {end, end + (pair ? 2 : 1)};
}

std::u16string TabsAsBlanks(std::u16string_view text) {
    std::u16string out(text);
    std::replace(out.begin(), out.end(), u'\t', u' ');
    return out;
}

TextAdvances::TextAdvances(std::u16string_view text, MeasurePiece measure) : text_(text), measure_(std::move(measure)) {}

void MeasureAdvances(HDC dc, std::u16string_view text, int* advances) {
    std::vector<int> ends(text.size());
    SIZE size{};
    if (!GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), 0, nullptr, ends.data(), &size))
        std::fill(ends.begin(), ends.end(), 0);
    int before = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        advances[i] = ends[i] - before;
        before = ends[i];
    }
}

TextAdvances::TextAdvances(HDC dc, std::u16string_view text)
    : TextAdvances(text, [dc](std::u16string_view piece, int* advances) { MeasureAdvances(dc, piece, advances); }) {}

int TextAdvances::At(std::size_t i) {
    MeasureThrough(i);
    return advances_[i];
}

void TextAdvances::MeasureThrough(std::size_t i) {
    while (advances_.size() <= i) {
        const std::size_t start = advances_.size();
        std::size_t end = std::min(text_.size(), start + std::clamp(start, kFirstPiece, kLargestPiece));
        // A pair is measured whole.
        if (end < text_.size() && IsLeadSurrogate(text_[end - 1])) ++end;
        advances_.resize(end);
        measure_(text_.substr(start, end - start), advances_.data() + start);
    }
}

WrappedLine WrapLine(TextAdvances& advances, std::size_t from, std::size_t runEnd, int width, const WrapRules& rules) {
    const std::u16string_view text = advances.Text();
    int x = 0;
    std::size_t i = from;
    std::size_t space = from;  // the last space whose head fits, when beyond `from`
    int spaceX = 0;
    for (; i < runEnd; ++i) {
        if (text[i] == u' ' && i > from) {
            space = i;
            spaceX = x;
        }
        const int advance = AdvanceAt(advances, i, x, rules);
        if (x + advance > width) break;
        x += advance;
    }
    if (i >= runEnd) return {runEnd, runEnd, x};
    const auto afterSpaces = [&](std::size_t at) {
        while (at < runEnd && text[at] == u' ') ++at;
        return at;
    };
    if (space > from) return {space, afterSpaces(space), spaceX};
    if (!rules.breakWords) {
        std::size_t end = i;
        while (end < runEnd && text[end] != u' ') x += AdvanceAt(advances, end++, x, rules);
        return {end, afterSpaces(end), x};
    }
    // At least one character goes on the line, so that wrapping always moves on.
    std::size_t end = std::max(i, from + 1);
    if (end < runEnd && IsTrailSurrogate(text[end]) && IsLeadSurrogate(text[end - 1])) {
        if (end - 1 > from) --end;
        else ++end;
    }
    return {end, end, LineWidth(advances, from, end, rules)};
}

int LineWidth(TextAdvances& advances, std::size_t from, std::size_t to, const WrapRules& rules) {
    int x = 0;
    for (std::size_t i = from; i < to; ++i) x += AdvanceAt(advances, i, x, rules);
    return x;
}

}  // namespace platform
