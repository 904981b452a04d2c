// Selection moves of the owner-drawn lists: around the caption rows of the dialog lists, and by the
// outline rules that skip the header, spacer and notice rows of the item and schedule lists.
#include <algorithm>
#include <cstdlib>

#include "core/app_settings.h"
#include "core/view_id.h"
#include "platform/user.h"
#include "ui/list_rows.h"
#include "ui/list_view_calls.h"

namespace {

// A row is a caption when its item data equals kCaptionRowData; the caption moves below step over
// every such row.
bool IsCaption(HWND list, int row) { return LvRowData(list, row) == kCaptionRowData; }

// Redraw on, the window brought up to date; the focus when asked.
void FinishMove(HWND list, bool focus) {
    LvRedrawOn(list);
    UpdateWindow(list);
    if (focus) SetFocus(list);
}

// Headers can take the selection only while the cList setting is nonzero.
bool HeadersSelectable() { return g_Settings.cList != 0; }

bool IsHeaderKind(LONG kind, RowRules rules) {
    if (rules == RowRules::kSchedule) return kind == kSchedDayHeader || kind == kSchedDayHeader2;
    return kind == kRowHeader;
}

// Rows the outline moves step over.
bool SkipsRow(LONG kind, RowRules rules) {
    // In the item lists a header is a stop when headers are selectable; otherwise every kind in
    // the closed range from kRowPrivateHidden to kRowSeparator is stepped over, and every other
    // kind is a stop.
    if (rules == RowRules::kItemLists) {
        if (kind == kRowHeader && HeadersSelectable()) return false;
        return kind >= kRowPrivateHidden && kind <= kRowSeparator;
    }
    if (kind == kSchedFurther || kind == kSchedFurther2) return true;
    // Schedule day headers are stops only when headers are selectable and the dates view is the
    // current view; the two further kinds are always stepped over.
    if (kind == kSchedDayHeader || kind == kSchedDayHeader2) return !(HeadersSelectable() && ViewId == kViewDates);
    return false;
}

LONG KindAt(HWND list, int row) { return static_cast<LONG>(LvRowData(list, row)); }

// The extra row that is scrolled into view after the found row, so its group header stays shown.
int RowAboveToShow(HWND list, int found, RowRules rules, bool headerRule) {
    // Row 0 has no row above it, and -1 means no extra row to show.
    if (found < 1) return -1;
    const LONG above = KindAt(list, found - 1);
    if (headerRule && IsHeaderKind(above, rules)) return found - 1;
    // A schedule further row directly above is passed over to the row two above, whatever its
    // kind: found 5 with kSchedFurther at 4 gives 3.
    if (rules == RowRules::kSchedule && found >= 2 && above == kSchedFurther) return found - 2;
    return -1;
}

void ShowFoundRow(HWND list, int found, int extra) {
    LvEnsureVisible(list, found);
    if (extra >= 0) LvEnsureVisible(list, extra);
}

}  // namespace

int SelectPrevRowSkipSep(HWND list) {
    if (!list) return 0;
    const int selection = LvSelMark(list);
    // With nothing selected this returns 1 without moving; 0 comes only from a null list or when
    // only captions lie above.
    if (selection == -1) return 1;
    int row = selection - 1;
    while (row >= 0 && IsCaption(list, row)) --row;
    if (row < 0) return 0;
    LvSelectRow(list, row);
    // When a caption sits right above the new row, that caption is scrolled into view instead, so
    // the group's caption stays on screen with it.
    LvEnsureVisible(list, row > 0 && IsCaption(list, row - 1) ? row - 1 : row);
    FinishMove(list, true);
    return 1;
}

int SelectNextRowSkipSep(HWND list, GiveFocus focus) {
    if (!list) return 0;
    const int count = LvCount(list);
    if (count <= 0) return 0;
    int row = LvSelMark(list) + 1;
    // A selection mark of -1 or 0 gives row 0 or 1, and both count as a move from the top.
    bool fromTop = row <= 1;
    for (bool wrapped = false;;) {
        while (row < count && IsCaption(list, row)) ++row;
        if (row < count) break;
        // The search wraps to row 0 only once, and only when it began below the top; for example,
        // count 4 with row 3 selected starts at 4, finds nothing, and restarts at 0.
        if (fromTop || wrapped) return 0;
        LvSetSelMark(list, -1);
        row = 0;
        fromTop = true;
        wrapped = true;
    }
    LvSelectRow(list, row);
    // The caption above is shown only on a move from the top or after a wrap.
    const bool showCaption = fromTop && row > 0 && IsCaption(list, row - 1);
    LvEnsureVisible(list, showCaption ? row - 1 : row);
    FinishMove(list, focus == GiveFocus::kYes);
    return 1;
}

int SelectNextListRow(HWND list, QueryOnly query, RowRules rules) {
    if (!list) return 0;
    const int count = LvCount(list);
    if (count <= 0) return 0;
    int row = LvSelMark(list) + 1;
    bool fromTop = row <= 1;
    int found = -1;
    // One full pass at most: a list without a selectable row changes nothing.
    for (int steps = 0; steps < count; ++steps, ++row) {
        if (row >= count) {
            // A query never wraps: running past the end answers 0.
            if (query == QueryOnly::kYes) return 0;
            row = 0;
            fromTop = true;
        }
        if (!SkipsRow(KindAt(list, row), rules)) {
            found = row;
            break;
        }
    }
    // A query answers the row it would select, but 0 both when there is no stop and when that row
    // is 1.
    if (query == QueryOnly::kYes) return found == 1 || found < 0 ? 0 : found;
    if (found < 0) return 0;
    LvSelectRow(list, found);
    // For found row 1 the extra row is 0, shown whatever its kind; otherwise a header above is
    // shown only on a move from the top or after a wrap.
    const int extra = found == 1 ? 0 : RowAboveToShow(list, found, rules, fromTop);
    ShowFoundRow(list, found, extra);
    FinishMove(list, true);
    return found;
}

int SelectListRowNear(HWND list, int row, RowRules rules) {
    if (!list || row < 0) return -1;
    const int count = LvCount(list);
    // An item's row: the selection came off an item, and the commands that follow act on one.
    const auto item = [&](int at) {
        const LONG kind = KindAt(list, at);
        return !SkipsRow(kind, rules) && !IsHeaderKind(kind, rules);
    };
    int found = -1;
    for (int at = row; at < count && found < 0; ++at)
        if (item(at)) found = at;
    // The backward search starts just before the given row, clamped to the list: row 7 in a 5-row
    // list skips the forward loop and starts back at 4.
    for (int at = std::min(row, count) - 1; at >= 0 && found < 0; --at)
        if (item(at)) found = at;
    if (found < 0) return -1;
    LvSelectRow(list, found);
    ShowFoundRow(list, found, RowAboveToShow(list, found, rules, true));
    // Unlike the other moves, this one leaves the focus where it is.
    FinishMove(list, false);
    return found;
}

int SelectPrevListRow(HWND list, QueryOnly query, RowRules rules) {
    if (!list) return -1;
    const int count = LvCount(list);
    const int selection = LvSelMark(list);
    // Returns -1 with no selection, with an empty list, or when a full pass finds no stop; a query
    // does not wrap past row 0.
    if (selection == -1 || count <= 0) return -1;
    int row = selection - 1;
    int found = -1;
    for (int steps = 0; steps < count; ++steps, --row) {
        if (row < 0) {
            if (query == QueryOnly::kYes) return -1;
            row = count - 1;
        }
        if (!SkipsRow(KindAt(list, row), rules)) {
            found = row;
            break;
        }
    }
    if (found < 0) return -1;
    // No header is shown above the last row, which is where a wrap lands.
    const bool headerRule = found != count - 1;
    if (query == QueryOnly::kYes) {
        const bool headerAbove = headerRule && found >= 1 && IsHeaderKind(KindAt(list, found - 1), rules);
        // A query answers the header row directly above the found row, when there is one, instead
        // of the found row.
        return headerAbove ? found - 1 : found;
    }
    LvSelectRow(list, found);
    ShowFoundRow(list, found, RowAboveToShow(list, found, rules, headerRule));
    FinishMove(list, true);
    return found;
}

void RedrawSelRow(HWND list) {
    if (!list) return;
    const int selection = LvSelMark(list);
    if (selection == -1) return;
    // LVM_REDRAWITEMS takes the first and last rows, here both the selection, so only that row
    // repaints, and UpdateWindow paints it at once.
    SendMessageW(list, LVM_REDRAWITEMS, static_cast<WPARAM>(selection), selection);
    UpdateWindow(list);
}

void EnsureSelRowVisible(HWND list) {
    if (!list) return;
    const int selection = LvSelMark(list);
    if (selection != -1) LvEnsureVisible(list, selection);
}

int ListHitTest(HWND list, int x, int y) {
    if (!list) return -1;
    LVHITTESTINFO info{};
    info.pt = POINT{x, y};
    // LVM_HITTEST returns the row under the point, or -1 when the point is on no row.
    return static_cast<int>(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
}

int IsListRowMarked(HWND list, int row) {
    if (!list || row < 0 || row >= LvCount(list)) return 0;
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // A row counts as marked only when its image index is 1.
    return item.iImage == 1 ? 1 : 0;
}

int ListTapSelect(HWND list, POINT point) {
    const int row = ListHitTest(list, point.x, point.y);
    // Any row under the point is selected, captions and headers included.
    if (row < 0) return 0;
    LvSelectRow(list, row);
    return 1;
}
