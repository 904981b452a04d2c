// DrawTextW: text laid out in a rectangle, on one line or broken at words, aligned, cut with an
// ellipsis, with '&' marking the underlined character unless DT_NOPREFIX. Widths come from
// GetTextExtentExPointW, the same advances ExtTextOutW draws with.
#include <algorithm>
#include <string>
#include <vector>

#include "gdi/dc.h"
#include "platform/line_wrap.h"
#include "platform/system.h"

namespace {

constexpr int kTabColumns = 8;
constexpr std::u16string_view kEllipsis = u"...";

struct Line {
    std::u16string text;
    int underline = -1;  // index in text of the prefixed character, or -1
    int width = -1;      // as measured when broken, else -1
};

class Measure {
public:
    explicit Measure(HDC dc) : dc_(dc) {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        tabWidth_ = std::max<LONG>(1, tm.tmAveCharWidth) * kTabColumns;
    }
    // The width of text with tabs at every tab stop when expanding them.
    int Width(std::u16string_view text, bool tabs) const {
        int x = 0;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t tab = tabs ? text.find(u'\t', start) : std::u16string_view::npos;
            const std::u16string_view segment = text.substr(start, tab == std::u16string_view::npos ? text.npos : tab - start);
            SIZE size{};
            GetTextExtentPoint32W(dc_, segment.data(), static_cast<int>(segment.size()), &size);
            x += size.cx;
            if (tab == std::u16string_view::npos) break;
            x = (x / tabWidth_ + 1) * tabWidth_;
            start = tab + 1;
        }
        return x;
    }
    int TabWidth() const { return tabWidth_; }

private:
    HDC dc_;
    int tabWidth_;
};

// Removes the '&' marks: "&&" stands for '&', "&x" underlines x.
std::u16string StripPrefixes(std::u16string_view text, int& underline) {
    std::u16string out;
    underline = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&') underline = static_cast<int>(out.size());
        } else if (text[i] == u'&') {
            continue;
        }
        out += text[i];
    }
    return out;
}

// The text on one line: breaks dropped, the underlined character's index moved with them.
Line JoinedLine(std::u16string_view text, int underline) {
    Line line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') continue;
        if (static_cast<int>(i) == underline) line.underline = static_cast<int>(line.text.size());
        line.text += text[i];
    }
    return line;
}

// The lines of text broken at CR, LF and CR LF and, with `wrap`, at blanks to fit the width; a word
// longer than the line is broken only for edit controls.
std::vector<Line> BrokenLines(HDC dc, std::u16string_view text, int underline, int width, bool wrap,
                              const platform::WrapRules& rules) {
    std::vector<Line> lines;
    platform::TextAdvances advances(dc, text);
    const auto add = [&](std::size_t from, std::size_t to, int width) {
        Line line{std::u16string(text.substr(from, to - from)), -1, width};
        if (underline >= 0 && static_cast<std::size_t>(underline) >= from && static_cast<std::size_t>(underline) < to)
            line.underline = underline - static_cast<int>(from);
        lines.push_back(std::move(line));
    };
    std::size_t start = 0;
    for (;;) {
        const platform::LineBreak lineBreak = platform::NextLineBreak(text, start);
        const std::size_t end = lineBreak.end;
        for (std::size_t pos = start;;) {
            if (!wrap) {
                add(pos, end, -1);
                break;
            }
            const platform::WrappedLine line = platform::WrapLine(advances, pos, end, width, rules);
            add(pos, line.end, line.width);
            if (line.end >= end || line.next >= end) break;
            pos = line.next;
        }
        if (end >= text.size()) break;
        start = lineBreak.next;
    }
    return lines;
}

std::u16string WithEllipsis(const std::u16string& text, int width, const Measure& m, bool tabs) {
    if (m.Width(text, tabs) <= width) return text;
    // Widths grow with the head: halving finds the longest head that fits with "...", where
    // dropping one character at a time took minutes on a long text.
    std::size_t fits = 0;
    std::size_t tooLong = text.size();
    while (tooLong - fits > 1) {
        const std::size_t mid = fits + (tooLong - fits) / 2;
        if (m.Width(text.substr(0, mid) + std::u16string(kEllipsis), tabs) <= width) fits = mid;
        else tooLong = mid;
    }
    return text.substr(0, fits) + std::u16string(kEllipsis);
}

}  // namespace

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    if (!rect || !text || !platform::gdi::LookupDc(dc)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string source(text, static_cast<std::size_t>(count < 0 ? std::char_traits<char16_t>::length(text) : count));
    if (source.empty()) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }
    const bool single = format & DT_SINGLELINE;
    const bool tabs = format & DT_EXPANDTABS;
    int underline = -1;
    if (!(format & DT_NOPREFIX)) source = StripPrefixes(source, underline);
    // Without tab stops a tab is white space, never the font's box for a character it lacks.
    if (!tabs) source = platform::TabsAsBlanks(source);

    const Measure m(dc);
    const int width = rect->right - rect->left;
    // Lines with the underlined character's index in them.
    std::vector<Line> lines =
        single ? std::vector<Line>{JoinedLine(source, underline)}
               : BrokenLines(dc, source, underline, width, format & DT_WORDBREAK,
                             {.breakWords = (format & DT_EDITCONTROL) != 0, .tabWidth = tabs ? m.TabWidth() : 0});
    if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
        for (Line& line : lines) {
            const std::u16string cut = WithEllipsis(line.text, width, m, tabs);
            if (cut != line.text && line.underline >= static_cast<int>(cut.size() - kEllipsis.size())) line.underline = -1;
            if (cut != line.text) line.width = -1;
            line.text = cut;
        }

    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const int height = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (Line& line : lines) {
        if (line.width < 0) line.width = m.Width(line.text, tabs);
        widest = std::max(widest, line.width);
    }

    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }

    int top = rect->top;
    if (single && (format & DT_VCENTER))
        top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        top = rect->bottom - lineHeight;

    const int saved = SaveDC(dc);
    if (!(format & DT_NOCLIP)) IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    // Lines outside the clip are only counted: a long text is far taller than what shows of it.
    RECT clip{};
    const bool cull = GetClipBox(dc, &clip) != ERROR;
    int y = top;
    for (const Line& line : lines) {
        if (cull && (y >= clip.bottom || y + lineHeight <= clip.top)) {
            y += lineHeight;
            continue;
        }
        const int lineWidth = line.width;
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (width - lineWidth) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - lineWidth;
        // Segments between tabs are drawn at their tab stops.
        std::size_t start = 0;
        int px = x;
        while (start <= line.text.size()) {
            const std::size_t tab = tabs ? line.text.find(u'\t', start) : std::u16string::npos;
            const std::size_t end = tab == std::u16string::npos ? line.text.size() : tab;
            ExtTextOutW(dc, px, y, 0, nullptr, line.text.data() + start, static_cast<UINT>(end - start), nullptr);
            px = x + m.Width(std::u16string_view(line.text).substr(0, end), tabs);
            if (tab == std::u16string::npos) break;
            px = x + ((px - x) / m.TabWidth() + 1) * m.TabWidth();
            start = tab + 1;
        }
        if (line.underline >= 0) {
            const int from = x + m.Width(std::u16string_view(line.text).substr(0, line.underline), tabs);
            const int to = x + m.Width(std::u16string_view(line.text).substr(0, line.underline + 1), tabs);
            HBRUSH brush = CreateSolidBrush(GetTextColor(dc));
            const RECT mark{from, y + tm.tmAscent + 1, to, y + tm.tmAscent + 2};
            FillRect(dc, &mark, brush);
            DeleteObject(brush);
        }
        y += lineHeight;
    }
    RestoreDC(dc, saved);
    if (single && (format & (DT_VCENTER | DT_BOTTOM))) return top - rect->top + lineHeight;
    return height;
}
