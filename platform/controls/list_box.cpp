// The list box: items with texts and item data, kept sorted when asked; one selection, or several
// (LBS_MULTIPLESEL toggles, LBS_EXTENDEDSEL selects ranges); moved by the keys and the stylus,
// scrolled to keep the focused item in view; owner-drawn rows are measured and drawn by the owner.
// Indexes out of range give LB_ERR and change nothing.
#include "controls/list_box.h"

#include <algorithm>
#include <cstring>

#include "controls/scroll_bar.h"
#include "platform/dialogs.h"
#include "platform/text.h"

namespace platform {
namespace {

// The tallest item LB_SETITEMHEIGHT takes.
constexpr UINT kMostItemHeight = 255;

// One table of list-box states for both classes registered below, built on first call.
ControlStates<ListBoxState>& States() {
    static ControlStates<ListBoxState> states;
    return states;
}

int Count(const ListBoxState& state) { return static_cast<int>(state.items.size()); }
bool Valid(const ListBoxState& state, int index) { return index >= 0 && index < Count(state); }

// A combo box's list reports to the combo box named at its creation; any other list box reports to
// its parent.
HWND OwnerOf(HWND hwnd, const ListBoxState& state) { return state.owner ? state.owner : GetParent(hwnd); }

// Notifications go only with LBS_NOTIFY, as WM_COMMAND with the control's id in the low word and
// the code in the high word.
void Notify(HWND hwnd, const ListBoxState& state, int code) {
    if (!(StyleOf(hwnd) & LBS_NOTIFY)) return;
    if (const HWND owner = OwnerOf(hwnd, state))
        SendMessageW(owner, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

// While WM_SETREDRAW has turned redrawing off, changes repaint nothing; turning it back on
// repaints the whole list.
void Redraw(HWND hwnd, const ListBoxState& state) {
    if (state.redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

// A measured per-item height counts only with LBS_OWNERDRAWVARIABLE; otherwise the common height,
// where 0 means the default for the font. Index -1 always gives the common height.
UINT HeightOf(HWND hwnd, const ListBoxState& state, int index) {
    if ((StyleOf(hwnd) & LBS_OWNERDRAWVARIABLE) && Valid(state, index) && state.items[static_cast<std::size_t>(index)].height)
        return state.items[static_cast<std::size_t>(index)].height;
    return state.itemHeight ? state.itemHeight : DefaultItemHeight(hwnd, state.font);
}

int ClientHeight(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r.bottom - r.top;
}

// How many items fit wholly from `top` on (at least one).
int FittingFrom(HWND hwnd, const ListBoxState& state, int top) {
    // Example: a 50-pixel client with 16-pixel rows fits 3 (48 pixels); the cut fourth row is not
    // counted. An empty list, or a top past the end, still gives 1.
    const int height = ClientHeight(hwnd);
    int used = 0;
    int n = 0;
    for (int i = top; i < Count(state); ++i) {
        used += static_cast<int>(HeightOf(hwnd, state, i));
        if (used > height) break;
        ++n;
    }
    return std::max(n, 1);
}

void UpdateScrollBar(HWND hwnd, const ListBoxState& state) {
    // Range, page and position all count items, not pixels: the range is 0 to count - 1, the page
    // is the rows fitting wholly from the top item, and the position is the top item.
    if (!(StyleOf(hwnd) & WS_VSCROLL)) return;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(Count(state) - 1, 0),
                    static_cast<UINT>(FittingFrom(hwnd, state, state.top)), state.top, 0};
    // With LBS_DISABLENOSCROLL the bar is passed SIF_DISABLENOSCROLL, to be disabled rather than
    // hidden when nothing scrolls.
    if (StyleOf(hwnd) & LBS_DISABLENOSCROLL) info.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(hwnd, SB_VERT, &info, state.redraw);
}

// The highest top that still fills the list.
int MostTop(HWND hwnd, const ListBoxState& state) {
    // Sums heights upward from the last item; the item after the one that overflows is the top.
    // Example: 10 items of 16 pixels in a 50-pixel client overflow at item 6, so the top is 7. If
    // everything fits, 0.
    const int height = ClientHeight(hwnd);
    int used = 0;
    for (int i = Count(state) - 1; i >= 0; --i) {
        used += static_cast<int>(HeightOf(hwnd, state, i));
        // The min keeps the result an item when the last item alone is taller than the client.
        if (used > height) return std::min(i + 1, Count(state) - 1);
    }
    return 0;
}

// The top is clamped to 0..MostTop; an unchanged top neither updates the scroll bar nor repaints.
void SetTop(HWND hwnd, ListBoxState& state, int top) {
    top = std::clamp(top, 0, std::max(MostTop(hwnd, state), 0));
    if (top == state.top) return;
    state.top = top;
    UpdateScrollBar(hwnd, state);
    Redraw(hwnd, state);
}

void EnsureVisible(HWND hwnd, ListBoxState& state, int index) {
    if (!Valid(state, index)) return;
    // An item above the view becomes the top.
    if (index < state.top) {
        SetTop(hwnd, state, index);
        return;
    }
    int top = state.top;
    while (top < index && index >= top + FittingFrom(hwnd, state, top)) ++top;
    SetTop(hwnd, state, top);
}

// Without LBS_NOINTEGRALHEIGHT a list box is as high as a whole number of its rows, so no row is
// shown cut: as many rows as fit in the height it was given, and never less than one. The fitting
// starts from that height every time, so a row that grows or shrinks with a new font is fitted
// anew rather than from an earlier fitting. A combo box's list is sized by its combo box.
void FitWholeRows(HWND hwnd, ListBoxState& state) {
    if (state.owner || (StyleOf(hwnd) & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE))) return;
    // Index -1 yields the common row height.
    const int row = static_cast<int>(HeightOf(hwnd, state, -1));
    if (row <= 0 || state.askedHeight <= 0) return;
    const int height = ClientHeight(hwnd);
    // Example: an asked height of 50 with 16-pixel rows gives 48; an asked height of 10 still
    // gives one row, 16.
    const int fitted = std::max(state.askedHeight / row, 1) * row;
    if (fitted == height) return;
    RECT window{};
    GetWindowRect(hwnd, &window);
    // Marked while resizing, so a WM_SIZE arriving during SetWindowPos keeps askedHeight;
    // fittedHeight lets later WM_SIZE messages recognise this height.
    state.fitting = true;
    state.fittedHeight = fitted;
    // The window changes by the same amount as the client, keeping frame and borders.
    SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top - height + fitted,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    state.fitting = false;
}

// Lists with several selections keep a flag per item; a single-selection list compares with its
// one selected index.
bool IsSelected(HWND hwnd, const ListBoxState& state, int index) {
    if (!Valid(state, index)) return false;
    return ListIsMulti(hwnd) ? state.items[static_cast<std::size_t>(index)].selected : state.selection == index;
}

// Only owner-drawn lists tell their owner, passing the item's data; Delete calls this before
// erasing so the data still exists.
void SendDeleteItem(HWND hwnd, const ListBoxState& state, int index) {
    if (!ListIsOwnerDraw(hwnd)) return;
    const HWND owner = OwnerOf(hwnd, state);
    if (!owner) return;
    DELETEITEMSTRUCT item{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(index), hwnd,
                          state.items[static_cast<std::size_t>(index)].data};
    SendMessageW(owner, WM_DELETEITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// The owner gets the client width and the font's default height to change; index -1 asks for the
// common height with item 0 and no data.
void Measure(HWND hwnd, ListBoxState& state, int index) {
    const DWORD style = StyleOf(hwnd);
    const HWND owner = OwnerOf(hwnd, state);
    if (!owner || !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    MEASUREITEMSTRUCT m{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(std::max(index, 0)),
                        static_cast<UINT>(client.right), DefaultItemHeight(hwnd, state.font),
                        Valid(state, index) ? state.items[static_cast<std::size_t>(index)].data : 0};
    SendMessageW(owner, WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    // The owner's answer is held to 1..255 pixels.
    const UINT height = std::clamp<UINT>(m.itemHeight, 1, kMostItemHeight);
    // Stored per item only for a variable owner-draw list with a real index; otherwise it becomes
    // the common height.
    if ((style & LBS_OWNERDRAWVARIABLE) && Valid(state, index)) state.items[static_cast<std::size_t>(index)].height = height;
    else state.itemHeight = height;
}

// Where a new text goes in a sorted list: after the items that compare equal or less.
int SortedPosition(const ListBoxState& state, std::u16string_view text) {
    // upper_bound puts a text after any items equal to it ignoring case. Example: items "a", "B",
    // "c" place "b" at 2, after "B".
    const auto it = std::upper_bound(state.items.begin(), state.items.end(), text, [](std::u16string_view t, const ListItem& item) {
        return CompareNoCase(t, item.text) < 0;
    });
    return static_cast<int>(it - state.items.begin());
}

LRESULT Insert(HWND hwnd, ListBoxState& state, int index, LPARAM value, bool sorted) {
    ListItem item;
    // A string list copies the text lParam points at, a null pointer giving an empty text; other
    // lists keep lParam as the item's data.
    if (ListHasStrings(hwnd)) {
        const auto* text = reinterpret_cast<LPCWSTR>(value);
        item.text = text ? text : u"";
    } else {
        item.data = static_cast<ULONG_PTR>(value);
    }
    // A sorted string list ignores the asked index; -1 appends.
    if (sorted && ListHasStrings(hwnd)) index = SortedPosition(state, item.text);
    else if (index == -1) index = Count(state);
    if (index < 0 || index > Count(state)) return LB_ERR;
    state.items.insert(state.items.begin() + index, std::move(item));
    // Marks at or after the insertion point move down one so they keep their items; a mark of -1
    // is never moved.
    for (int* mark : {&state.selection, &state.caret, &state.anchor})
        if (*mark >= index) ++*mark;
    // A variable owner-draw item is measured as soon as it is in the list.
    if (StyleOf(hwnd) & LBS_OWNERDRAWVARIABLE) Measure(hwnd, state, index);
    UpdateScrollBar(hwnd, state);
    Redraw(hwnd, state);
    return index;
}

LRESULT Delete(HWND hwnd, ListBoxState& state, int index) {
    if (!Valid(state, index)) return LB_ERR;
    SendDeleteItem(hwnd, state, index);
    state.items.erase(state.items.begin() + index);
    // A mark on the deleted item becomes -1; marks after it move up one.
    for (int* mark : {&state.selection, &state.caret, &state.anchor}) {
        if (*mark == index) *mark = -1;
        else if (*mark > index) --*mark;
    }
    // The top is clamped again because the list is shorter.
    state.top = std::clamp(state.top, 0, std::max(MostTop(hwnd, state), 0));
    UpdateScrollBar(hwnd, state);
    Redraw(hwnd, state);
    // Returns how many items remain.
    return Count(state);
}

void Reset(HWND hwnd, ListBoxState& state) {
    // The owner hears of every item, in order, before any is cleared.
    for (int i = 0; i < Count(state); ++i) SendDeleteItem(hwnd, state, i);
    state.items.clear();
    state.selection = state.caret = state.anchor = -1;
    state.top = 0;
    UpdateScrollBar(hwnd, state);
    Redraw(hwnd, state);
}

LRESULT SetCurSel(HWND hwnd, ListBoxState& state, int index) {
    // Refused by lists with several selections.
    if (ListIsMulti(hwnd)) return LB_ERR;
    // -1 clears the selection yet still answers LB_ERR.
    if (index == -1) {
        state.selection = -1;
        Redraw(hwnd, state);
        return LB_ERR;
    }
    if (!Valid(state, index)) return LB_ERR;
    // Caret and anchor follow the selection, and the item is scrolled into view.
    state.selection = state.caret = state.anchor = index;
    EnsureVisible(hwnd, state, index);
    Redraw(hwnd, state);
    return index;
}

void SelectRange(ListBoxState& state, int first, int last, bool select) {
    // The ends may come in either order and are clipped to the list; an empty list selects
    // nothing.
    if (first > last) std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, Count(state) - 1);
    for (int i = first; i <= last; ++i) state.items[static_cast<std::size_t>(i)].selected = select;
}

LRESULT SetSel(HWND hwnd, ListBoxState& state, bool select, int index) {
    if (!ListIsMulti(hwnd)) return LB_ERR;
    // -1 applies to every item and leaves the caret; a single item also takes the caret.
    if (index == -1) {
        SelectRange(state, 0, Count(state) - 1, select);
    } else {
        if (!Valid(state, index)) return LB_ERR;
        state.items[static_cast<std::size_t>(index)].selected = select;
        state.caret = index;
    }
    Redraw(hwnd, state);
    return 0;
}

LRESULT GetSelItems(HWND hwnd, const ListBoxState& state, int most, int* out) {
    if (!ListIsMulti(hwnd)) return LB_ERR;
    // Nothing is written and 0 returned without a buffer; otherwise up to `most` indexes in
    // ascending order.
    if (!out) return 0;
    int n = 0;
    for (int i = 0; i < Count(state) && n < most; ++i)
        if (state.items[static_cast<std::size_t>(i)].selected) out[n++] = i;
    return n;
}

LRESULT GetText(HWND hwnd, const ListBoxState& state, int index, LPARAM out) {
    if (!Valid(state, index)) return LB_ERR;
    const ListItem& item = state.items[static_cast<std::size_t>(index)];
    if (!ListHasStrings(hwnd)) {
        // A list without strings copies the item's data bytes and returns their size.
        if (out) std::memcpy(reinterpret_cast<void*>(out), &item.data, sizeof(item.data));
        return static_cast<LRESULT>(sizeof(item.data));
    }
    // The caller sized the buffer with LB_GETTEXTLEN.
    if (auto* buffer = reinterpret_cast<LPWSTR>(out)) {
        std::copy(item.text.begin(), item.text.end(), buffer);
        // The text is copied with a terminating zero; the count returned excludes it.
        buffer[item.text.size()] = 0;
    }
    return static_cast<LRESULT>(item.text.size());
}

// The first item after `start` (wrapping, -1 for the whole list) whose text begins with or equals `text`.
LRESULT Find(HWND hwnd, const ListBoxState& state, int start, LPCWSTR text, bool exact) {
    if (!text || state.items.empty()) return LB_ERR;
    const std::u16string_view wanted(text);
    const int n = Count(state);
    // Example: 5 items with start 3 search 4, 0, 1, 2, 3; a start out of range searches from 0.
    const int first = start < 0 || start >= n ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        const ListItem& item = state.items[static_cast<std::size_t>(i)];
        if (!ListHasStrings(hwnd)) {
            // Lists without strings compare item data with the pointer value itself.
            if (item.data == reinterpret_cast<ULONG_PTR>(text)) return i;
            continue;
        }
        // A prefix search compares only as many characters as were asked for.
        const std::u16string_view candidate = exact ? std::u16string_view(item.text)
                                                    : std::u16string_view(item.text).substr(0, wanted.size());
        if (EqualNoCase(candidate, wanted)) return i;
    }
    return LB_ERR;
}

LRESULT GetItemRect(HWND hwnd, const ListBoxState& state, int index, RECT* out) {
    if (!Valid(state, index) || !out) return LB_ERR;
    *out = ListItemRect(hwnd, state, index);
    return 0;
}

// Returns the item in the low word, with the high word 1 when the point lies outside the client. A
// point above the list counts as the top row; one below every row gives the last item with 1.
LRESULT ItemFromPoint(HWND hwnd, const ListBoxState& state, POINT pt) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const bool outside = !PtInRect(&client, pt);
    int y = 0;
    const int targetY = std::max<int>(pt.y, 0);
    for (int i = state.top; i < Count(state); ++i) {
        y += static_cast<int>(HeightOf(hwnd, state, i));
        if (targetY < y) return MAKELRESULT(i, outside ? 1 : 0);
    }
    return MAKELRESULT(std::max(Count(state) - 1, 0), 1);
}

// A move of the focus by the user: selects (single, extended) or only moves the caret (multiple).
void UserMove(HWND hwnd, ListBoxState& state, int index) {
    if (state.items.empty()) return;
    // Clamped, so keys that go past either end stop on the first or last item.
    index = std::clamp(index, 0, Count(state) - 1);
    const DWORD style = StyleOf(hwnd);
    if (style & LBS_NOSEL) {
        state.caret = index;
    } else if (style & LBS_EXTENDEDSEL) {
        // Shift with a known anchor selects anchor..index; otherwise only the item, which becomes
        // the new anchor. All other selections are cleared.
        const int anchor = ShiftDown() && state.anchor >= 0 ? state.anchor : index;
        SelectRange(state, 0, Count(state) - 1, false);
        SelectRange(state, anchor, index, true);
        state.anchor = anchor;
        state.caret = index;
    } else if (style & LBS_MULTIPLESEL) {
        state.caret = index;
    } else {
        // A single-selection list notifies only when the selection really changes.
        const bool changed = state.selection != index;
        state.selection = state.caret = state.anchor = index;
        EnsureVisible(hwnd, state, index);
        Redraw(hwnd, state);
        if (changed) Notify(hwnd, state, LBN_SELCHANGE);
        return;
    }
    EnsureVisible(hwnd, state, index);
    Redraw(hwnd, state);
    // Only extended lists reach this notification; multiple and no-selection lists move the caret
    // silently.
    if (!(style & (LBS_MULTIPLESEL | LBS_NOSEL))) Notify(hwnd, state, LBN_SELCHANGE);
}

// The item the keys move from: the selection of a single-selection list, else the focus rectangle.
int Current(HWND hwnd, const ListBoxState& state) { return ListIsMulti(hwnd) ? state.caret : state.selection; }

LRESULT OnKeyDown(HWND hwnd, ListBoxState& state, WPARAM key) {
    const int current = Current(hwnd, state);
    // A page is the rows fitting from the top, less one so one row stays in view. Example: current
    // 10 and 4 rows make Page Down go to 13, Page Up to 7.
    const int page = FittingFrom(hwnd, state, state.top);
    switch (key) {
    case VK_UP:
    // With nothing current, any arrow goes to the first item.
    case VK_LEFT: UserMove(hwnd, state, current < 0 ? 0 : current - 1); break;
    case VK_DOWN:
    case VK_RIGHT: UserMove(hwnd, state, current < 0 ? 0 : current + 1); break;
    case VK_PRIOR: UserMove(hwnd, state, current - page + 1); break;
    case VK_NEXT: UserMove(hwnd, state, current + page - 1); break;
    case VK_HOME: UserMove(hwnd, state, 0); break;
    case VK_END: UserMove(hwnd, state, Count(state) - 1); break;
    case VK_SPACE:
        // Space toggles the caret's item only in a multiple-selection list.
        if ((StyleOf(hwnd) & LBS_MULTIPLESEL) && Valid(state, state.caret)) {
            ListItem& item = state.items[static_cast<std::size_t>(state.caret)];
            item.selected = !item.selected;
            Redraw(hwnd, state);
            Notify(hwnd, state, LBN_SELCHANGE);
        }
        break;
    default: break;
    }
    return 0;
}

// A typed character moves to the next item that begins with it.
LRESULT OnChar(HWND hwnd, ListBoxState& state, WCHAR c) {
    // Spaces and control characters are ignored; the search starts after the current item, so
    // repeating a letter cycles through items starting with it.
    if (c <= u' ' || !ListHasStrings(hwnd)) return 0;
    const WCHAR text[2] = {c, 0};
    const LRESULT found = Find(hwnd, state, Current(hwnd, state), text, false);
    if (found != LB_ERR) UserMove(hwnd, state, static_cast<int>(found));
    return 0;
}

LRESULT OnPenDown(HWND hwnd, ListBoxState& state, LPARAM lParam, bool doubleTap) {
    // Taps TapWindowBar takes end here.
    if (TapWindowBar(hwnd, lParam)) return 0;
    // A combo box's list does not take the focus.
    if (GetFocus() != hwnd && !state.owner) SetFocus(hwnd);
    const LRESULT hit = ItemFromPoint(hwnd, state, PointOf(lParam));
    if (state.owner) {
        RECT client{};
        GetClientRect(hwnd, &client);
        // A tap outside a combo box's list is passed to the combo box instead of picking an item.
        if (!PtInRect(&client, PointOf(lParam))) {
            SendMessageW(state.owner, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), kListPenOutside), reinterpret_cast<LPARAM>(hwnd));
            return 0;
        }
    }
    // Taps below the last row, or on an empty list, change nothing.
    if (HIWORD(hit) || state.items.empty()) return 0;
    const int index = LOWORD(hit);
    const DWORD style = StyleOf(hwnd);
    if ((style & LBS_MULTIPLESEL) && !(style & LBS_EXTENDEDSEL)) {
        ListItem& item = state.items[static_cast<std::size_t>(index)];
        // Each tap toggles the item; a double tap leaves it as it is.
        if (!doubleTap) item.selected = !item.selected;
        state.caret = index;
        Redraw(hwnd, state);
        Notify(hwnd, state, LBN_SELCHANGE);
    } else {
        UserMove(hwnd, state, index);
    }
    // A double tap notifies LBN_DBLCLK and starts no drag.
    if (doubleTap) {
        Notify(hwnd, state, LBN_DBLCLK);
        return 0;
    }
    state.tracking = true;
    // Capturing the pen lets moves and the lift outside the list reach it.
    SetCapture(hwnd);
    return 0;
}

LRESULT OnPenMove(HWND hwnd, ListBoxState& state, LPARAM lParam) {
    if (DragWindowBar(hwnd, lParam)) return 0;
    // Dragging moves the selection only in single-selection lists during a tap.
    if (!state.tracking || ListIsMulti(hwnd)) return 0;
    const POINT pt = PointOf(lParam);
    const int current = Current(hwnd, state);
    // Dragging above or below the list moves the selection on by one item.
    if (pt.y < 0) UserMove(hwnd, state, current - 1);
    else if (pt.y >= ClientHeight(hwnd)) UserMove(hwnd, state, current + 1);
    else if (const LRESULT hit = ItemFromPoint(hwnd, state, pt); !HIWORD(hit)) UserMove(hwnd, state, LOWORD(hit));
    return 0;
}

LRESULT OnPenUp(HWND hwnd, ListBoxState& state) {
    if (EndWindowBarDrag(hwnd)) return 0;
    // A lift without a tap-and-drag in progress does nothing.
    if (!state.tracking) return 0;
    state.tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    // The combo box closes its list when the pen lifts.
    if (state.owner) SendMessageW(state.owner, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), kListPenLifted), reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

LRESULT OnVScroll(HWND hwnd, ListBoxState& state, WPARAM action) {
    const int page = FittingFrom(hwnd, state, state.top);
    switch (LOWORD(action)) {
    case SB_LINEUP: SetTop(hwnd, state, state.top - 1); break;
    case SB_LINEDOWN: SetTop(hwnd, state, state.top + 1); break;
    case SB_PAGEUP: SetTop(hwnd, state, state.top - page); break;
    case SB_PAGEDOWN: SetTop(hwnd, state, state.top + page); break;
    case SB_THUMBPOSITION:
    // The thumb's position arrives in the high word, as an item index.
    case SB_THUMBTRACK: SetTop(hwnd, state, HIWORD(action)); break;
    case SB_TOP: SetTop(hwnd, state, 0); break;
    // Count(state) is beyond any top; SetTop clamps it to the last full page.
    case SB_BOTTOM: SetTop(hwnd, state, Count(state)); break;
    default: break;
    }
    return 0;
}

LRESULT OnFocus(HWND hwnd, ListBoxState& state, bool focused) {
    state.focused = focused;
    // On focus, a list with items but no caret puts it on the selection, or on item 0.
    if (focused && state.caret < 0 && !state.items.empty()) state.caret = std::max(state.selection, 0);
    Redraw(hwnd, state);
    Notify(hwnd, state, focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
    return 0;
}

LRESULT ListMessage(HWND hwnd, ListBoxState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    // Most LB_ messages take their item index in wParam.
    const int index = static_cast<int>(wParam);
    switch (message) {
    case WM_CREATE:
        // A fixed owner-draw list asks its owner for the row height before fitting rows to the
        // created height.
        if (StyleOf(hwnd) & LBS_OWNERDRAWFIXED) Measure(hwnd, state, -1);
        state.askedHeight = ClientHeight(hwnd);
        FitWholeRows(hwnd, state);
        return 0;
    case WM_GETDLGCODE: {
        // A spin list leaves Up and Down to the dialog, so the keys move on to the next field.
        const auto* pending = reinterpret_cast<const MSG*>(lParam);
        // A spin list hands Up and Down back to the dialog but still takes characters.
        if (state.spinner && pending && pending->message == WM_KEYDOWN && (pending->wParam == VK_UP || pending->wParam == VK_DOWN))
            return DLGC_WANTCHARS;
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    }
    case LB_ADDSTRING: return Insert(hwnd, state, -1, lParam, (StyleOf(hwnd) & LBS_SORT) != 0);
    case LB_INSERTSTRING: return Insert(hwnd, state, index, lParam, false);
    case LB_DELETESTRING: return Delete(hwnd, state, index);
    case LB_RESETCONTENT: Reset(hwnd, state); return 0;
    case LB_GETCOUNT: return Count(state);
    case LB_SETCURSEL: return SetCurSel(hwnd, state, index);
    case LB_GETCURSEL: {
        // A several-selection list answers with its focus rectangle.
        const int current = Current(hwnd, state);
        return current >= 0 ? current : LB_ERR;
    }
    case LB_SETSEL: return SetSel(hwnd, state, wParam != 0, static_cast<int>(lParam));
    case LB_GETSEL: return Valid(state, index) ? (IsSelected(hwnd, state, index) ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
        if (!ListIsMulti(hwnd)) return LB_ERR;
        // Counts per-item flags; only lists with several selections have them.
        return std::count_if(state.items.begin(), state.items.end(), [](const ListItem& i) { return i.selected; });
    case LB_GETSELITEMS: return GetSelItems(hwnd, state, index, reinterpret_cast<int*>(lParam));
    case LB_SELITEMRANGE:
        if (!ListIsMulti(hwnd)) return LB_ERR;
        // The first item comes in the low word of lParam and the last in the high word.
        SelectRange(state, LOWORD(lParam), HIWORD(lParam), wParam != 0);
        Redraw(hwnd, state);
        return 0;
    case LB_SELITEMRANGEEX: {
        if (!ListIsMulti(hwnd)) return LB_ERR;
        const int last = static_cast<int>(lParam);
        // Selects when the first index is not after the last, and deselects the range otherwise.
        SelectRange(state, index, last, index <= last);
        Redraw(hwnd, state);
        return 0;
    }
    case LB_GETTEXT: return GetText(hwnd, state, index, lParam);
    case LB_GETTEXTLEN:
        if (!Valid(state, index)) return LB_ERR;
        return ListHasStrings(hwnd) ? static_cast<LRESULT>(state.items[static_cast<std::size_t>(index)].text.size())
                                    : static_cast<LRESULT>(sizeof(ULONG_PTR));
    case LB_GETITEMDATA: return Valid(state, index) ? static_cast<LRESULT>(state.items[static_cast<std::size_t>(index)].data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!Valid(state, index)) return LB_ERR;
        state.items[static_cast<std::size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case LB_FINDSTRING: return Find(hwnd, state, index, reinterpret_cast<LPCWSTR>(lParam), false);
    case LB_FINDSTRINGEXACT: return Find(hwnd, state, index, reinterpret_cast<LPCWSTR>(lParam), true);
    case LB_SELECTSTRING: {
        const LRESULT found = Find(hwnd, state, index, reinterpret_cast<LPCWSTR>(lParam), false);
        if (found == LB_ERR) return LB_ERR;
        // A list with several selections selects the found item and returns its index.
        if (ListIsMulti(hwnd)) return SetSel(hwnd, state, true, static_cast<int>(found)) == LB_ERR ? LB_ERR : found;
        return SetCurSel(hwnd, state, static_cast<int>(found));
    }
    case LB_GETTOPINDEX: return state.top;
    case LB_SETTOPINDEX:
        if (!Valid(state, index)) return LB_ERR;
        SetTop(hwnd, state, index);
        return 0;
    // An index out of range gives the common height.
    case LB_GETITEMHEIGHT: return HeightOf(hwnd, state, index);
    case LB_SETITEMHEIGHT: {
        const UINT height = LOWORD(lParam);
        // The height comes from the low word; 0 or more than 255 is refused.
        if (height == 0 || height > kMostItemHeight) return LB_ERR;
        if ((StyleOf(hwnd) & LBS_OWNERDRAWVARIABLE) && Valid(state, index)) state.items[static_cast<std::size_t>(index)].height = height;
        else state.itemHeight = height;
        // Rows are fitted anew because their height changed.
        FitWholeRows(hwnd, state);
        UpdateScrollBar(hwnd, state);
        Redraw(hwnd, state);
        return 0;
    }
    case LB_GETITEMRECT: return GetItemRect(hwnd, state, index, reinterpret_cast<RECT*>(lParam));
    case LB_ITEMFROMPOINT: return ItemFromPoint(hwnd, state, PointOf(lParam));
    case LB_SETCARETINDEX:
        if (!Valid(state, index)) return LB_ERR;
        state.caret = index;
        // A nonzero lParam moves the caret without scrolling it into view.
        if (!lParam) EnsureVisible(hwnd, state, index);
        Redraw(hwnd, state);
        return 0;
    // Without a caret, lists with several selections report 0 and single-selection lists their
    // selection.
    case LB_GETCARETINDEX: return state.caret >= 0 ? state.caret : (ListIsMulti(hwnd) ? 0 : state.selection);
    case LB_SETANCHORINDEX:
        if (!Valid(state, index)) return LB_ERR;
        state.anchor = index;
        return 0;
    case LB_GETANCHORINDEX: return state.anchor;
    case WM_KEYDOWN: return OnKeyDown(hwnd, state, wParam);
    case WM_CHAR: return OnChar(hwnd, state, static_cast<WCHAR>(wParam));
    case WM_LBUTTONDOWN: return OnPenDown(hwnd, state, lParam, false);
    case WM_LBUTTONDBLCLK: return OnPenDown(hwnd, state, lParam, true);
    case WM_MOUSEMOVE: return OnPenMove(hwnd, state, lParam);
    case WM_LBUTTONUP: return OnPenUp(hwnd, state);
    case WM_CAPTURECHANGED:
        // Losing the capture ends any drag, the list's own or a bar drag.
        state.tracking = false;
        CancelWindowBarDrag(hwnd);
        return 0;
    case WM_VSCROLL: return OnVScroll(hwnd, state, wParam);
    case WM_SETFOCUS: return OnFocus(hwnd, state, true);
    case WM_KILLFOCUS: return OnFocus(hwnd, state, false);
    case WM_SIZE:
        // The size a window is told of after it is made is the one its creation fitted: the height
        // asked for stays, so that a new font fits the rows to it and not to the first fitting.
        if (!state.fitting && ClientHeight(hwnd) != state.fittedHeight) state.askedHeight = ClientHeight(hwnd);
        FitWholeRows(hwnd, state);
        // The top is clamped again since the new height may fit more rows.
        state.top = std::clamp(state.top, 0, std::max(MostTop(hwnd, state), 0));
        UpdateScrollBar(hwnd, state);
        return 0;
    case WM_SETREDRAW:
        state.redraw = wParam != 0;
        if (state.redraw) {
            UpdateScrollBar(hwnd, state);
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wParam);
        // A text list drops its common height so rows follow the new font; owner-drawn heights
        // stay as measured.
        if (!ListIsOwnerDraw(hwnd)) state.itemHeight = 0;
        FitWholeRows(hwnd, state);
        // Repaints only when lParam asks for it.
        if (lParam) Redraw(hwnd, state);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(state.font);
    case WM_ENABLE: Redraw(hwnd, state); return 0;
    // Nonzero reports the background as erased, so no separate erase happens.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintListBox(hwnd, state); return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // The state is made at WM_NCCREATE so every later message finds it.
        const auto state = States().Create(hwnd);
        WCHAR className[16] = {};
        GetClassNameW(hwnd, className, 16);
        // The list of a combo box names the combo box in its creation parameter.
        if (const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam); cs && EqualNoCase(className, WC_COMBOLBOXW))
            state->owner = static_cast<HWND>(cs->lpCreateParams);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    const auto state = States().Find(hwnd);
    // Messages for a window without state go to the default procedure.
    if (!state) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The owner hears of every item before the state is dropped.
        Reset(hwnd, *state);
        States().Destroy(hwnd);
        return 0;
    }
    return ListMessage(hwnd, *state, message, wParam, lParam);
}

}  // namespace

bool ListIsMulti(HWND hwnd) { return (StyleOf(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

bool ListIsOwnerDraw(HWND hwnd) { return (StyleOf(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }

bool ListHasStrings(HWND hwnd) {
    const DWORD style = StyleOf(hwnd);
    // Lists that are not owner-drawn always keep strings; owner-drawn ones only with
    // LBS_HASSTRINGS.
    return !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS);
}

// The row's rectangle relative to the top row, across the client's width; items above the top get
// a negative y. Example: top 3 with 16-pixel rows puts item 1 at y = -32.
RECT ListItemRect(HWND hwnd, const ListBoxState& state, int index) {
    RECT client{};
    GetClientRect(hwnd, &client);
    int y = 0;
    if (index >= state.top)
        for (int i = state.top; i < index; ++i) y += static_cast<int>(HeightOf(hwnd, state, i));
    else
        for (int i = index; i < state.top; ++i) y -= static_cast<int>(HeightOf(hwnd, state, i));
    return {0, y, client.right, y + static_cast<LONG>(HeightOf(hwnd, state, index))};
}

// Null when the window has no list-box state.
std::shared_ptr<ListBoxState> FindListBoxState(HWND hwnd) { return States().Find(hwnd); }

void RegisterListBoxClasses() {
    // Both classes share one procedure; the combo box's list differs only in the owner it reads at
    // creation.
    RegisterControlClass(WC_LISTBOXW, ListBoxProc);
    RegisterControlClass(WC_COMBOLBOXW, ListBoxProc);
}

}  // namespace platform
