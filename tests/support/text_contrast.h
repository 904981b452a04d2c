// How a drawn text reads on the screen: for each text the draw record noted, what lies under it
// line by line of its box (every pixel but the letters of it and of texts drawn over or under it) and
// the contrast of its colour against that, as the sweeps of the views and the dialogs measure it.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/user.h"
#include "ui/draw_prims.h"

namespace testsupport {

// Pixels this close to a text's colour are taken for the edges of its letters.
inline constexpr int kLetterEdge = 40;

// No font of the program is lower than this: a shorter box is a line cut by an edge.
inline constexpr int kWholeLine = 9;

// Fewer pixels of a text's colour than this in its box: the text is no longer on the screen.
inline constexpr int kShownLetterPixels = 3;

// Pixels beside a text's box that count as under it.
inline constexpr int kAround = 4;

inline int ChannelStep(COLORREF a, COLORREF b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

// One drawn text and what lies under it, line by line of its box: every pixel but the text's own
// counts, as a gradient changes along the line, and the line reads as its middle pixel does.
struct Seen {
    std::u16string text;
    RECT rect{};
    COLORREF color = 0;
    COLORREF fill = 0;       // what lies under the middle line
    double contrast = 21.0;  // the median over the lines
    double reachable = 21.0;  // the same for black or white, whichever reads better on every line
};

inline bool Blank(const std::u16string& text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' ' || c == u'\t'; });
}

inline std::vector<Seen> Look(const std::vector<platform::testing::DrawnText>& texts, const RECT& area) {
    std::vector<Seen> out;
    for (const platform::testing::DrawnText& t : texts) {
        // A text cut by the edge of the view or of a list shows only in part; the rest is what counts.
        RECT box{};
        if (Blank(t.text) || t.rect.bottom - t.rect.top < kWholeLine || !IntersectRect(&box, &t.rect, &area) ||
            !EqualRect(&box, &t.rect))
            continue;
        // A box that hugs its glyphs gets a little of what is around them.
        InflateRect(&box, kAround, 0);
        IntersectRect(&box, &box, &area);
        // The letters of this text and of any text drawn over or under it (a shadow) are no background.
        std::vector<COLORREF> letters{t.color};
        for (const platform::testing::DrawnText& other : texts) {
            RECT overlap{};
            if (&other != &t && !Blank(other.text) && IntersectRect(&overlap, &other.rect, &box))
                letters.push_back(other.color);
        }
        std::vector<std::pair<double, COLORREF>> lines;
        COLORREF middle = 0;
        int ownLetters = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            std::vector<std::pair<double, COLORREF>> under;
            for (int x = box.left; x < box.right; ++x) {
                const COLORREF pixel = platform::testing::ReadScreenPixel(x, y);
                ownLetters += ChannelStep(pixel, t.color) < kLetterEdge;
                // The letters' own colours and their edge pixels, which lie close to them.
                if (std::all_of(letters.begin(), letters.end(),
                                [&](COLORREF c) { return ChannelStep(pixel, c) >= kLetterEdge; }))
                    under.emplace_back(ContrastRatio(t.color, pixel), pixel);
            }
            if (under.empty()) continue;
            std::nth_element(under.begin(), under.begin() + under.size() / 2, under.end());
            lines.push_back(under[under.size() / 2]);
            if (y <= (box.top + box.bottom) / 2) middle = lines.back().second;
        }
        // A note whose letters show nowhere in its box was painted over since: not what the user sees.
        if (lines.empty() || ownLetters < kShownLetterPixels) continue;
        // Black or white as the text: the median over the lines, where it reads on every line.
        const auto reads = [&lines](COLORREF colour) {
            std::vector<double> ratios;
            for (const auto& line : lines) ratios.push_back(ContrastRatio(colour, line.second));
            std::sort(ratios.begin(), ratios.end());
            return ratios.front() >= kReadableContrast ? ratios[ratios.size() / 2] : 1.0;
        };
        const double reachable = std::max(reads(0x000000), reads(0xFFFFFF));
        std::sort(lines.begin(), lines.end());
        out.push_back(Seen{t.text, t.rect, t.color, middle, lines[lines.size() / 2].first, reachable});
    }
    return out;
}

}  // namespace testsupport
