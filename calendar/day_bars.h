// The day bar painter of the month cells, day boxes and list rows, and its arrowed spanning lines.
#pragma once

#include <functional>
#include <vector>

#include "platform/types.h"

// Brushes and pens by colour for the day bars: a busy day's segments come in the few colours of its
// items, and making and deleting a drawing object per segment costs more than the segment's fill.
// One made shared serves every bar drawn while it lives (the cells of a month draw theirs in the
// same colours); without one each bar makes its own.
class DayBarTools {
public:
    explicit DayBarTools(bool shared = true);
    ~DayBarTools();
    DayBarTools(const DayBarTools&) = delete;
    DayBarTools& operator=(const DayBarTools&) = delete;

    // The shared tools in use, or null.
    static DayBarTools* Shared();
    HBRUSH Brush(COLORREF colour);
    HPEN Pen(COLORREF colour);

private:
    struct Tool {
        COLORREF colour;
        HGDIOBJ object;
    };
    static HGDIOBJ Find(std::vector<Tool>& tools, COLORREF colour, const std::function<HGDIOBJ()>& make);

    std::vector<Tool> brushes_;
    std::vector<Tool> pens_;
    DayBarTools* previous_;
    bool shared_;
};

// 1 when the day has an all-day item or a timed item ending on it within the hour range.
int DrawApptBars(HDC dc, int draw, int x, int y, int width, int height, int labelWidth, int labelHeight, int year,
                 int month, int day, int greyed, int rowMode, int barHeight, int skipSpanning, int compact);
// A one-pixel line with arrow heads: ends 0 at the `to` end, 1 both, 2 at the `from` end, else none.
void DrawArrowLine(HDC dc, int from, int to, int at, int ends, COLORREF colour, bool horizontal);
// The same with the line in a pen of that colour that the caller keeps.
void DrawArrowLine(HDC dc, int from, int to, int at, int ends, COLORREF colour, HPEN pen, bool horizontal);
