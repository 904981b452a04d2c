// Painting edits: the lines in view, the selection in the highlight colours while the edit has the
// focus (or always with ES_NOHIDESEL), the caret as a thin bar, password characters in place of the
// text; and measuring text in the edit's font.
#include <algorithm>
#include <memory>

#include "controls/control_look.h"
#include "controls/edit.h"

namespace platform {
namespace {

// A memory DC with the edit's font, kept while a measuring function lives.
struct MeasureDc {
    // The memory DC is created before the font is selected into it because `dc` is declared before
    // `old`; `old` keeps the object SelectObject displaced.
    explicit MeasureDc(HFONT font) : dc(CreateCompatibleDC(nullptr)), old(SelectObject(dc, LookFont(font))) {}
    // The displaced object goes back in before the DC is deleted, so the edit's font is not left
    // selected in a deleted DC.
    ~MeasureDc() {
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    // Copying is refused because each copy's destructor would delete the same DC.
    MeasureDc(const MeasureDc&) = delete;
    MeasureDc& operator=(const MeasureDc&) = delete;
    HDC dc;
    HGDIOBJ old;
};

// Draws one piece of a line at (x, y); an empty piece draws nothing and leaves the DC's colours as
// they were.
void DrawRun(HDC dc, int x, int y, std::u16string_view run, bool selected) {
    if (run.empty()) return;
    // A selected run leaves the highlight text colour set in the DC; an unselected run keeps the
    // current colour, so callers reset it after a selected run.
    SetTextColor(dc, selected ? kLookHighlightText : GetTextColor(dc));
    SetBkColor(dc, kLookHighlight);
    // Only selected runs paint a background, in the highlight colour; the others draw
    // transparently over the background already filled.
    SetBkMode(dc, selected ? OPAQUE : TRANSPARENT);
    ExtTextOutW(dc, x, y, 0, nullptr, run.data(), static_cast<UINT>(run.size()), nullptr);
}

}  // namespace

EditMetrics MetricsOf(HWND, const EditState& state) {
    // Both measuring functions below hold this pointer, so the DC and its font live as long as
    // either function or any copy of it.
    auto context = std::make_shared<MeasureDc>(state.font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(context->dc, &metrics);
    MeasureRun measure = [context](std::u16string_view text) {
        if (text.empty()) return 0;
        SIZE size{};
        GetTextExtentPoint32W(context->dc, text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    TextAdvances::MeasurePiece advances = [context](std::u16string_view text, int* out) {
        MeasureAdvances(context->dc, text, out);
    };
    // When the font's metrics give no positive height, the line height falls back to
    // LookPixels(13).
    return {std::move(measure), std::move(advances), metrics.tmHeight > 0 ? static_cast<int>(metrics.tmHeight) : LookPixels(13)};
}

void PaintEdit(HWND hwnd, EditState& state) {
    // The layout is updated first because the lines, firstLine and scrollX read below come from
    // it.
    EnsureEditLayout(hwnd, state);
    const PaintScope paint(hwnd);
    const HDC dc = paint.Dc();
    if (!dc) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    const DWORD style = StyleOf(hwnd);
    // A read-only or disabled edit takes its background from the parent's WM_CTLCOLORSTATIC
    // answer, any other from WM_CTLCOLOREDIT.
    const bool plain = (style & ES_READONLY) || !IsWindowEnabled(hwnd);
    const Selected font(dc, LookFont(state.font));
    FillRect(dc, &client, ParentBrush(hwnd, dc, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT));
    // The colour the parent's colour message left in the DC; unselected runs and the caret use it.
    const COLORREF textColour = GetTextColor(dc);
    const EditMetrics metrics = MetricsOf(hwnd, state);
    const RECT area = EditTextArea(hwnd, state);
    // Lines index into the shown text, so password characters are drawn in place of the stored
    // text.
    const std::u16string shown = ShownText(hwnd, state);
    const bool showSelection = state.focused || (style & ES_NOHIDESEL);
    const std::size_t selStart = state.text.SelStart();
    const std::size_t selEnd = state.text.SelEnd();
    const bool multi = (style & ES_MULTILINE) != 0;
    const int lineHeight = std::max(metrics.lineHeight, 1);
    // Rows that fit, plus one for a partly shown row at the bottom. Example: a 50-pixel area with
    // 16-pixel lines draws 50 / 16 + 1 = 4 rows.
    const int visible = std::max(1, static_cast<int>((area.bottom - area.top) / lineHeight) + 1);
    const std::size_t first = multi ? state.firstLine : 0;
    const std::size_t last = std::min(state.lines.size(), first + static_cast<std::size_t>(visible));
    // Clipping comes after the fill, so the background covers the whole client while text and
    // caret stay inside the text area.
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    for (std::size_t i = first; i < last; ++i) {
        const EditLine& line = state.lines[i];
        // Multi-line rows stack from the top; the single line is centred vertically. Example: a
        // 30-pixel area and 16-pixel line give y = top + 7.
        const int y = multi ? area.top + static_cast<int>(i - first) * lineHeight
                            : area.top + std::max(0, static_cast<int>(area.bottom - area.top) - lineHeight) / 2;
        const int x0 = area.left - (multi ? 0 : state.scrollX) + EditLineShift(hwnd, state, i);
        const std::u16string_view text = std::u16string_view(shown).substr(line.start, line.length);
        // Three runs: before, inside and after the selection.
        const std::size_t a = std::clamp(selStart, line.start, line.start + line.length) - line.start;
        // Example: a line starting at 10 with 8 characters and a selection of 12..25 gives a = 2
        // and b = 8, so the last run is empty.
        const std::size_t b = std::clamp(selEnd, line.start, line.start + line.length) - line.start;
        const bool any = showSelection && a < b;
        // Reset for each line because the previous line may have ended on a selected run.
        SetTextColor(dc, textColour);
        DrawRun(dc, x0, y, any ? text.substr(0, a) : text, false);
        if (any) {
            // Each run starts at the measured width of everything before it in the line.
            DrawRun(dc, x0 + metrics.measure(text.substr(0, a)), y, text.substr(a, b - a), true);
            SetTextColor(dc, textColour);
            DrawRun(dc, x0 + metrics.measure(text.substr(0, b)), y, text.substr(b), false);
        }
    }
    // The caret bar is drawn only while the edit has the focus and nothing is selected.
    if (state.focused && !state.text.HasSelection()) {
        const std::size_t caret = state.text.Caret();
        const std::size_t lineIndex = LineOfPosition(state.lines, caret);
        // A caret on a line outside the drawn rows is not drawn.
        if (lineIndex >= first && lineIndex < last) {
            const EditLine& line = state.lines[lineIndex];
            const int x = area.left - (multi ? 0 : state.scrollX) + EditLineShift(hwnd, state, lineIndex) +
                          metrics.measure(std::u16string_view(shown).substr(line.start, caret - line.start));
            const int y = multi ? area.top + static_cast<int>(lineIndex - first) * lineHeight
                                : area.top + std::max(0, static_cast<int>(area.bottom - area.top) - lineHeight) / 2;
            // The caret is one pixel wide and a full line high, in the text colour.
            FillLook(dc, {x, y, x + 1, y + lineHeight}, textColour);
        }
    }
    DrawControlBorder(hwnd);
}

}  // namespace platform
