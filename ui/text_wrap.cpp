// Text of item rows shared by the views and the lists: fitting, splitting and wrapping, and the
// categories' icons.
#include "ui/text_wrap.h"

#include <algorithm>

#include "core/cat_record.h"
#include "core/screen_class.h"
#include "platform/gdi.h"
#include "platform/line_wrap.h"
#include "platform/text.h"
#include "platform/user.h"
#include "ui/draw_prims.h"
#include "ui/item_paint.h"

namespace {

bool IsLeadSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The longest head of text whose `fits` holds (0 when none does). Widths grow with the head, so the
// head is found by doubling and then halving, in a few measurements of about its own length: a long
// text measured one character shorter at a time froze the lists.
template <class Fits>
std::size_t LongestFittingHead(std::u16string_view text, Fits fits) {
    std::size_t good = 0;
    std::size_t bad = text.size() + 1;
    for (std::size_t probe = std::min<std::size_t>(64, text.size()); probe < bad;
         probe = std::min(probe * 2, text.size())) {
        if (!fits(probe)) {
            bad = probe;
            break;
        }
        good = probe;
        if (probe == text.size()) break;
    }
    while (bad - good > 1) {
        const std::size_t mid = good + (bad - good) / 2;
        if (fits(mid)) good = mid;
        else bad = mid;
    }
    return good;
}

bool DrawCatFromList(HDC dc, int x, int y, std::u16string_view name, bool draw, int yOffset, ItemImageList list) {
    const int at = FindCatIndex(name);
    if (at < 0 || g_CatList[at].icon == -1) return false;
    if (draw) DrawItemImage(dc, list, g_CatList[at].icon, x, y + yOffset);
    return true;
}

}  // namespace

SIZE TextExtent(HDC dc, std::u16string_view text) {
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

std::size_t EllipsisHeadLength(HDC dc, std::u16string_view text, int width, std::u16string_view tail) {
    std::u16string candidate;
    std::size_t fits = LongestFittingHead(text.substr(0, std::min(text.size(), kFitTextChars)), [&](std::size_t n) {
        candidate.assign(text.substr(0, n));
        candidate += tail;
        return TextExtent(dc, candidate).cx <= width;
    });
    if (fits > 0 && fits < text.size() && IsLeadSurrogate(text[fits - 1])) --fits;
    return fits;
}

std::u16string FitTextWithEllipsis(HDC dc, std::u16string_view text, int width) {
    if (width <= 0) return {};
    if (text.size() <= kFitTextChars && TextExtent(dc, text).cx <= width) return std::u16string(text);
    std::u16string fitted(text.substr(0, EllipsisHeadLength(dc, text, width)));
    fitted += kEllipsis;
    return fitted;
}

std::u16string BreaksToBlanks(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        if (c == u'\r' || c == u'\n' || c == u'\t') c = u' ';
    return out;
}

int TextHeight(HDC dc, std::u16string_view sample) { return TextExtent(dc, sample).cy; }

namespace {

std::size_t TrimmedEnd(std::u16string_view text, std::size_t from, std::size_t end) {
    while (end > from && IsBlank(text[end - 1])) --end;
    return end;
}

std::size_t SkipBlanks(std::u16string_view text, std::size_t at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
}

// A line of a wrapped text: [start, end) shown, the next line's start at `next` (blanks not skipped).
struct TextLine {
    std::size_t end;
    std::size_t next;
};

// The line from `from` that fits `width`: up to the next line break when that fits (without the
// blanks before it), else broken at a blank or inside a word. `paragraph` caches the next break.
TextLine NextTextLine(platform::TextAdvances& advances, std::size_t from, int width, platform::LineBreak& paragraph) {
    const std::u16string_view text = advances.Text();
    if (paragraph.next <= from) paragraph = platform::NextLineBreak(text, from);
    const platform::WrappedLine line = platform::WrapLine(advances, from, paragraph.end, width);
    if (line.end == paragraph.end) return {TrimmedEnd(text, from, paragraph.end), paragraph.next};
    return {line.end, line.next};
}

}  // namespace

void SplitFirstLine(HDC dc, std::u16string_view text, std::u16string& line, std::u16string& rest, int x,
                    int maxWidth) {
    if (maxWidth < 0) return;
    platform::TextAdvances advances(dc, text);
    platform::LineBreak paragraph;
    const TextLine first = NextTextLine(advances, 0, maxWidth - x, paragraph);
    line.assign(text.substr(0, first.end));
    rest.assign(text.substr(SkipBlanks(text, first.next)));
}

int DrawWrappedText(HDC dc, std::u16string_view text, int x, int& y, int firstWidth, int nextWidth, int maxY,
                    bool draw, int maxLines, int drawMode, bool strike, int lineGap) {
    if (firstWidth < 1 || nextWidth < 1) return 0;
    text = text.substr(0, TrimmedEnd(text, 0, text.size()));
    platform::TextAdvances advances(dc, text);
    const int h = TextHeight(dc, u"X");
    // Lines outside the clip are only counted: a long note is far taller than what shows of it.
    RECT clip{};
    const bool cull = draw && GetClipBox(dc, &clip) != ERROR;
    platform::LineBreak paragraph;
    int lastWidth = 0;
    std::size_t pos = 0;
    for (int lineNo = 1; pos < text.size(); ++lineNo) {
        const int limit = lineNo == 1 ? firstWidth : nextWidth;
        const TextLine line = NextTextLine(advances, pos, limit - x, paragraph);
        lastWidth = platform::LineWidth(advances, pos, line.end);
        if (draw && (!cull || (y < clip.bottom && y + h > clip.top))) {
            DrawStrAt(dc, x, y, platform::TabsAsBlanks(text.substr(pos, line.end - pos)), drawMode);
            if (strike) {
                MoveToEx(dc, x - 1, y + h / 2 + 1, nullptr);
                LineTo(dc, x + lastWidth + 2, y + h / 2 + 1);
            }
        }
        y += h + lineGap;
        if (maxY != kNoLimit && y >= maxY) break;
        if (maxLines != kNoLimit && lineNo >= maxLines) break;
        pos = SkipBlanks(text, line.next);
    }
    return lastWidth;
}

bool DrawCatIconEx(HDC dc, int x, int y, std::u16string_view name, bool draw, int yOffset) {
    const bool medium = IsVgaScreen() || IsSquare320Screen();
    return DrawCatFromList(dc, x, y, name, draw, yOffset, medium ? ItemImageList::Medium : ItemImageList::Small);
}

bool DrawCatIcon(HDC dc, int x, int y, std::u16string_view name, bool draw, int yOffset) {
    return DrawCatFromList(dc, x, y, name, draw, yOffset, ItemImageList::Small);
}

bool DrawCatIconAlt(HDC dc, int x, int y, std::u16string_view name, bool draw, int yOffset) {
    return DrawCatFromList(dc, x, y, name, draw, yOffset, ItemImageList::Large);
}
