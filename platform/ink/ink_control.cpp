// The "InkX" control: in drawing mode the stylus lays strokes on the page, in typing mode the keys
// add text (Back deletes, Enter starts a line); the program reads and writes the page as bytes,
// sets the zoom and the mode, and shows or hides the voice recording bar (drawn; it records nothing).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "controls/scroll_bar.h"
#include "ink/ink_state.h"
#include "platform/dialogs.h"

namespace platform {
namespace {

// Implements the InkX control's window procedure: InkProc hands each message with the window's
// InkState to InkMessage through WithControlState, and the handlers below keep that state. Pen
// messages build strokes in page coordinates while drawing mode is on. In typing mode a tap is
// only remembered, and the next character places the caret from it. Changes to content, zoom and
// size all end in Relayout, which clamps the scroll, updates the vertical bar and repaints. The
// IM_ messages read and write the page as bytes through SaveInkPage and LoadInkPage.
constexpr WCHAR kBack = 0x08;
constexpr WCHAR kEnter = u'\r';
constexpr WCHAR kFirstPrintable = 0x20;

// One store for every InkX window, built on first use as a function-local static; InkProc passes
// it to WithControlState with each message.
ControlStates<InkState>& States() {
    static ControlStates<InkState> states;
    return states;
}

// The height of InkViewRect, with an empty or inverted rectangle counted as 0.
int ViewHeight(HWND hwnd, const InkState& state) {
    const RECT view = InkViewRect(hwnd, state);
    return std::max(0, static_cast<int>(view.bottom - view.top));
}

// The largest scroll offset is the content height in view units minus the view height, and 0 when
// the content fits. Example: content 300 and view 200 give 100.
int MostScroll(HWND hwnd, const InkState& state) {
    return std::max(0, InkToView(state, InkContentHeight(state)) - ViewHeight(hwnd, state));
}

// The clamp runs even without WS_VSCROLL, so a grown view or shorter content never leaves the
// scroll past the end. With max = content - 1 and page = view height, the thumb's last position
// equals MostScroll.
void UpdateScrollBar(HWND hwnd, InkState& state) {
    state.scroll = std::clamp(state.scroll, 0, MostScroll(hwnd, state));
    if (!(StyleOf(hwnd) & WS_VSCROLL)) return;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0,
                    std::max(0, InkToView(state, InkContentHeight(state)) - 1),
                    static_cast<UINT>(ViewHeight(hwnd, state)), state.scroll, 0};
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

// Scroll bars, zoom and content all move the page: one place puts it right again.
void Relayout(HWND hwnd, InkState& state) {
    UpdateScrollBar(hwnd, state);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Returns early when the clamped offset is unchanged, so a line-up at the top does not repaint.
void ScrollTo(HWND hwnd, InkState& state, int scroll) {
    const int clamped = std::clamp(scroll, 0, MostScroll(hwnd, state));
    if (clamped == state.scroll) return;
    state.scroll = clamped;
    Relayout(hwnd, state);
}

// Scroll is in view units, so it is added to y before converting. Points dragged outside the
// window are clamped into 0..kInkMaxCoordinate.
InkPoint PagePoint(const InkState& state, LPARAM lParam) {
    const POINT view = PointOf(lParam);
    return {std::clamp(InkToPage(state, view.x), 0, kInkMaxCoordinate),
            std::clamp(InkToPage(state, view.y + state.scroll), 0, kInkMaxCoordinate)};
}

// Focus is taken so the WM_CHAR messages that follow reach this control. Each press in drawing
// mode starts a new one-point stroke. Capture keeps moves outside the window coming here, and the
// zero-length segment draws the dot.
LRESULT OnPenDown(HWND hwnd, InkState& state, LPARAM lParam) {
    SetFocus(hwnd);
    if (!state.drawing) {
        state.tap = PagePoint(state, lParam);
        return 0;
    }
    const InkPoint at = PagePoint(state, lParam);
    state.page.strokes.push_back({at});
    state.inStroke = true;
    SetCapture(hwnd);
    DrawInkSegment(hwnd, state, at, at);
    return 0;
}

// Moves outside a stroke are ignored, and a point equal to the last one is dropped, so no stroke
// holds two equal points in a row.
LRESULT OnPenMove(HWND hwnd, InkState& state, LPARAM lParam) {
    if (!state.inStroke || state.page.strokes.empty()) return 0;
    InkStroke& stroke = state.page.strokes.back();
    const InkPoint at = PagePoint(state, lParam);
    if (at == stroke.back()) return 0;
    const InkPoint from = stroke.back();
    stroke.push_back(at);
    DrawInkSegment(hwnd, state, from, at);
    return 0;
}

// Does nothing outside a stroke, so mode changes, new data and capture loss can all call it.
// Capture is released only if this window still holds it.
void EndStroke(HWND hwnd, InkState& state) {
    if (!state.inStroke) return;
    state.inStroke = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    Relayout(hwnd, state);
}

// The release point is added before the stroke ends, so it is kept.
LRESULT OnPenUp(HWND hwnd, InkState& state, LPARAM lParam) {
    OnPenMove(hwnd, state, lParam);
    EndStroke(hwnd, state);
    return 0;
}

// Keeps the caret's line in view as the user types.
void ShowCaretLine(HWND hwnd, InkState& state) {
    const auto caret = state.page.text.begin() + static_cast<std::ptrdiff_t>(state.caret);
    const auto lines = std::count(state.page.text.begin(), caret, u'\n') + 1;
    const int bottom = InkToView(state, static_cast<int>(lines) * kInkRuleSpacing);
    const int top = bottom - InkToView(state, kInkRuleSpacing);
    if (bottom - state.scroll > ViewHeight(hwnd, state)) state.scroll = bottom - ViewHeight(hwnd, state);
    if (top < state.scroll) state.scroll = top;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Back takes the whole character before the caret, both halves of a surrogate pair.
void DeleteBeforeCaret(InkState& state) {
    std::u16string& text = state.page.text;
    if (state.caret == 0) return;
    const std::size_t at = state.caret;
    const bool pair = at >= 2 && IsLowSurrogate(text[at - 1]) && IsHighSurrogate(text[at - 2]);
    state.caret -= pair ? 2 : 1;
    text.erase(state.caret, at - state.caret);
}

// Where a tap puts the caret: on the tapped line, at the character boundary nearest the tap. With
// `reach`, a tap below the text or right of its line's end adds the empty lines and the blanks that
// take the text there; without, the nearest place the text already has.
std::size_t CaretForTap(HWND hwnd, InkState& state, InkPoint tap, bool reach) {
    std::u16string& text = state.page.text;
    const int line = tap.y / kInkRuleSpacing;
    std::size_t start = 0;
    for (int i = 0; i < line; ++i) {
        const std::size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) {
            if (!reach) return text.size();
            text.append(static_cast<std::size_t>(line - i), u'\n');
            start = text.size();
            break;
        }
        start = end + 1;
    }
    // x is measured in view units from the text margin. The candidates are each boundary that does
    // not split a surrogate pair. A strict comparison keeps the earlier boundary on a tie, and the
    // scan stops at the first prefix wider than x.
    const std::size_t end = std::min(text.find(u'\n', start), text.size());
    const int x = InkToView(state, tap.x - kInkTextMargin);
    std::size_t best = start;
    int bestGap = std::abs(x);
    for (std::size_t i = start + 1; i <= end; ++i) {
        if (i < end && IsLowSurrogate(text[i])) continue;
        const int width = InkTextWidth(hwnd, state, std::u16string_view(text).substr(start, i - start));
        if (std::abs(width - x) < bestGap) {
            best = i;
            bestGap = std::abs(width - x);
        }
        if (width > x) break;
    }
    // Blanks are added only when the best boundary is the line's end and `reach` is set. The
    // max(1) keeps a zero-width blank from looping forever. Example: with line width 50, blank 10
    // and x 87, four blanks are added, ending at 90.
    if (best != end || !reach) return best;
    const int blank = std::max(1, InkTextWidth(hwnd, state, u" "));
    int width = InkTextWidth(hwnd, state, std::u16string_view(text).substr(start, end - start));
    std::size_t blanks = 0;
    for (; width + blank / 2 < x; width += blank) ++blanks;
    text.insert(end, blanks, u' ');
    return end + blanks;
}

// Control characters other than Back and Enter are dropped. A pending tap places the caret first,
// with reach off for Back so that deleting never pads the text. Enter is stored as '\n'.
LRESULT OnChar(HWND hwnd, InkState& state, WCHAR c) {
    if (state.drawing) return 0;
    if (c != kBack && c != kEnter && c < kFirstPrintable) return 0;
    if (state.tap) {
        state.caret = CaretForTap(hwnd, state, *state.tap, c != kBack);
        state.tap.reset();
    }
    state.caret = std::min(state.caret, state.page.text.size());
    if (c == kBack) DeleteBeforeCaret(state);
    else state.page.text.insert(state.caret++, 1, c == kEnter ? u'\n' : c);
    ShowCaretLine(hwnd, state);
    Relayout(hwnd, state);
    return 0;
}

// A page step is the view height less one line, so one line stays in sight across pages, and it is
// never less than a line. Thumb positions come from the 16-bit HIWORD.
LRESULT OnVScroll(HWND hwnd, InkState& state, WPARAM action) {
    const int line = InkToView(state, kInkRuleSpacing);
    const int page = std::max(line, ViewHeight(hwnd, state) - line);
    switch (LOWORD(action)) {
    case SB_LINEUP: ScrollTo(hwnd, state, state.scroll - line); break;
    case SB_LINEDOWN: ScrollTo(hwnd, state, state.scroll + line); break;
    case SB_PAGEUP: ScrollTo(hwnd, state, state.scroll - page); break;
    case SB_PAGEDOWN: ScrollTo(hwnd, state, state.scroll + page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: ScrollTo(hwnd, state, HIWORD(action)); break;
    case SB_TOP: ScrollTo(hwnd, state, 0); break;
    case SB_BOTTOM: ScrollTo(hwnd, state, MostScroll(hwnd, state)); break;
    default: break;
    }
    return 0;
}

// A zoom out of range returns FALSE with the state unchanged. The top of the view goes through
// page units and back under the new zoom.
LRESULT OnSetZoom(HWND hwnd, InkState& state, LPARAM percent) {
    if (percent < IM_ZOOM_MIN || percent > IM_ZOOM_MAX) return FALSE;
    // The same part of the page stays at the top of the view.
    const int top = InkToPage(state, state.scroll);
    state.zoom = static_cast<int>(percent);
    state.scroll = InkToView(state, top);
    Relayout(hwnd, state);
    return TRUE;
}

// Ends any stroke in progress and releases capture before the mode changes.
LRESULT OnSetDrawMode(HWND hwnd, InkState& state, WPARAM mode) {
    if (mode != IM_TYPING && mode != IM_DRAWING) return FALSE;
    EndStroke(hwnd, state);
    state.drawing = mode == IM_DRAWING;
    return TRUE;
}

// A null pointer with size 0 loads empty bytes. A null pointer with a nonzero size skips loading,
// leaves an empty page and returns FALSE. TRUE means LoadInkPage succeeded.
LRESULT OnSetData(HWND hwnd, InkState& state, WPARAM size, LPARAM bytes) {
    EndStroke(hwnd, state);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes);
    std::optional<InkPage> page;
    if (size == 0 || data) page = LoadInkPage({data, data ? size : 0});
    // Bytes we cannot read leave an empty page rather than half of one.
    state.page = page ? std::move(*page) : InkPage{};
    // Typing goes on where the text ends.
    state.caret = state.page.text.size();
    state.tap.reset();
    state.scroll = 0;
    Relayout(hwnd, state);
    return page ? TRUE : FALSE;
}

// The page is saved anew on each call. At most `size` bytes are copied, so a short buffer gets the
// first part only, and the return value counts what was copied. IM_GETDATALEN gives the full
// length.
LRESULT OnGetData(const InkState& state, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<std::uint8_t*>(buffer);
    if (!out) return 0;
    const std::vector<std::uint8_t> bytes = SaveInkPage(state.page);
    const std::size_t copied = std::min<std::size_t>(size, bytes.size());
    if (copied) std::memcpy(out, bytes.data(), copied);
    return static_cast<LRESULT>(copied);
}

LRESULT OnShowVoiceBar(HWND hwnd, InkState& state, WPARAM show) {
    state.voiceBar = show != 0;
    Relayout(hwnd, state);
    return TRUE;
}

// WM_ERASEBKGND reports the background erased without erasing, leaving all drawing to PaintInk.
// Losing capture ends a stroke only when capture goes to another window. IM_SETTYPINGSTATE and
// IM_REFRESHMODE succeed without effect.
LRESULT InkMessage(HWND hwnd, InkState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: UpdateScrollBar(hwnd, state); return 0;
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: return OnPenDown(hwnd, state, lParam);
    case WM_MOUSEMOVE: return OnPenMove(hwnd, state, lParam);
    case WM_LBUTTONUP: return OnPenUp(hwnd, state, lParam);
    case WM_CAPTURECHANGED: if (reinterpret_cast<HWND>(lParam) != hwnd) EndStroke(hwnd, state); return 0;
    case WM_CHAR: return OnChar(hwnd, state, static_cast<WCHAR>(wParam));
    case WM_VSCROLL: return OnVScroll(hwnd, state, wParam);
    case WM_SIZE: Relayout(hwnd, state); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintInk(hwnd, state); return 0;
    case IM_GETDRAWMODE: return state.drawing ? IM_DRAWING : IM_TYPING;
    case IM_SETDRAWMODE: return OnSetDrawMode(hwnd, state, wParam);
    case IM_GETINPUTMODE: return static_cast<LRESULT>(state.inputMode);
    case IM_SETINPUTMODE: state.inputMode = wParam; return TRUE;
    case IM_SETTYPINGSTATE: return TRUE;
    case IM_GETZOOM: return state.zoom;
    case IM_SETZOOM: return OnSetZoom(hwnd, state, lParam);
    case IM_REFRESHMODE: return TRUE;
    case IM_SHOWVOICEBAR: return OnShowVoiceBar(hwnd, state, wParam);
    case IM_GETDATALEN: return static_cast<LRESULT>(SaveInkPage(state.page).size());
    case IM_GETDATA: return OnGetData(state, wParam, lParam);
    case IM_SETDATA: return OnSetData(hwnd, state, wParam, lParam);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK InkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return WithControlState(States(), hwnd, message, wParam, lParam, InkMessage);
}

}  // namespace
}  // namespace platform

// call_once registers the class once across threads. The result checks that the class exists, so
// every call after registration reports it.
BOOL InitInkX() {
    static std::once_flag once;
    std::call_once(once, [] { platform::RegisterControlClass(WC_INKXW, platform::InkProc, 0); });
    WNDCLASSW existing{};
    return GetClassInfoW(nullptr, WC_INKXW, &existing);
}
