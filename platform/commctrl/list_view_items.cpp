// The list view's items and columns: inserting, changing, reading, deleting, finding and sorting,
// with the notifications that tell the parent about each change.
#include <algorithm>
#include <numeric>

#include "commctrl/list_view.h"
#include "platform/text.h"

namespace platform::commctrl {
namespace {

// Returned by ItemText for a sub-item that has no stored text, so callers get an empty string
// instead of null for any column an item never filled.
const std::u16string kNoText;

// Fills an NMLISTVIEW, sends it to the parent and returns the parent's answer; for
// LVN_ITEMCHANGING a nonzero answer refuses the change. The item's param goes with it only for a
// valid index, so index -1 (as for LVN_DELETEALLITEMS) carries 0.
LRESULT NotifyItem(ListView& lv, UINT code, int index, UINT changed, UINT oldState, UINT newState) {
    NMLISTVIEW nm{};
    nm.iItem = index;
    nm.uChanged = changed;
    nm.uOldState = oldState;
    nm.uNewState = newState;
    nm.lParam = ValidItem(lv, index) ? lv.items[static_cast<std::size_t>(index)].param : 0;
    return SendNotify(lv.hwnd, code, &nm.hdr);
}

// Reads the style on every call, so a style change after creation is seen at once.
bool SingleSelect(const ListView& lv) { return GetWindowLongW(lv.hwnd, GWL_STYLE) & LVS_SINGLESEL; }

// Sub-item 0 is the item's own text and always exists; any other exists only when some column
// names it in its subItem field, whatever that column's position.
bool ExistingSubItem(const ListView& lv, int subItem) {
    if (subItem == 0) return true;
    return std::any_of(lv.columns.begin(), lv.columns.end(), [&](const ListColumn& c) { return c.subItem == subItem; });
}

// A null text and the callback marker are both stored as empty text; the marker itself is never
// kept.
std::u16string TextOf(LPCWSTR text) {
    if (!text || text == LPSTR_TEXTCALLBACKW) return {};
    return std::u16string(text);
}

// Keeps an index pointing at the same item after one was inserted (+1) or removed (-1) at `at`.
void FollowInsert(int& index, int at) {
    // An index at or after the insertion point moves up one: focus 5 with an insert at 3 becomes
    // 6, while an insert at 7 leaves it 5. Since `at` is never negative, -1 stays -1.
    if (index >= at) ++index;
}

// The removed item's own index becomes -1 rather than passing to a neighbour; mark 4 with item 2
// removed becomes 3.
void FollowRemove(int& index, int at) {
    if (index == at) index = -1;
    else if (index > at) --index;
}

bool OwnerData(const ListView& lv) { return (GetWindowLongW(lv.hwnd, GWL_STYLE) & LVS_OWNERDATA) != 0; }

}  // namespace

// The sign check comes before the cast, so a negative index cannot wrap to a huge size_t and pass.
bool ValidItem(const ListView& lv, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < lv.items.size();
}

// Null only for an invalid item or a negative sub-item; a sub-item beyond the stored subTexts
// gives kNoText, so once those two are checked the result can be dereferenced.
const std::u16string* ItemText(const ListView& lv, int index, int subItem) {
    if (!ValidItem(lv, index) || subItem < 0) return nullptr;
    const ListItem& it = lv.items[static_cast<std::size_t>(index)];
    if (subItem == 0) return &it.text;
    // subTexts[0] holds sub-item 1, because sub-item 0 is the item's text.
    const auto at = static_cast<std::size_t>(subItem - 1);
    return at < it.subTexts.size() ? &it.subTexts[at] : &kNoText;
}

int InsertItem(ListView& lv, const LVITEMW& item) {
    // Only whole items are inserted; a nonzero sub-item or a negative position fails with -1.
    if (item.iSubItem != 0 || item.iItem < 0) return -1;
    ListItem fresh;
    if (item.mask & LVIF_TEXT) fresh.text = TextOf(item.pszText);
    if (item.mask & LVIF_IMAGE) fresh.image = item.iImage;
    if (item.mask & LVIF_PARAM) fresh.param = item.lParam;
    if (item.mask & LVIF_INDENT) fresh.indent = item.iIndent;
    // A position past the end appends: iItem 100 in a list of 3 gives 3.
    int at = std::min(item.iItem, static_cast<int>(lv.items.size()));
    // The style is read once: a fill of thousands of items sends one insert each.
    const LONG style = GetWindowLongW(lv.hwnd, GWL_STYLE);
    // The count of a list of LVS_OWNERDATA is set whole (LVM_SETITEMCOUNT).
    if (style & LVS_OWNERDATA) return -1;
    const bool icons = (static_cast<UINT>(style) & LVS_TYPEMASK) == LVS_ICON;
    // In a sorted list the requested position is ignored: the item goes before the first item that
    // should follow it, so it lands after every item whose text compares equal. In a descending
    // list that first item is one the new text is greater than.
    if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        const bool descending = (style & LVS_SORTDESCENDING) != 0;
        const auto before = [&](const ListItem& a) {
            const int c = CompareNoCase(fresh.text, a.text);
            return descending ? c > 0 : c < 0;
        };
        at = static_cast<int>(std::find_if(lv.items.begin(), lv.items.end(), before) - lv.items.begin());
    }
    if (icons) {
        const int columns = IconColumns(lv);
        const SIZE cell = IconCell(lv);
        const int n = static_cast<int>(lv.items.size());
        // The cell after the last item, from the count before inserting: with 5 columns and 7
        // items that is column 2, row 1.
        fresh.position = POINT{(n % columns) * cell.cx, (n / columns) * cell.cy};
    }
    lv.items.insert(lv.items.begin() + at, std::move(fresh));
    // Every later index shifts up by one, so mark, focus and lastSelected move to keep naming the
    // same items.
    FollowInsert(lv.mark, at);
    FollowInsert(lv.focus, at);
    FollowInsert(lv.lastSelected, at);
    // Re-laying the whole grid puts each item at the cell of its index, as an insert in the middle
    // moves all the items after it.
    if (icons) ArrangeIcons(lv);
    // A new row keeps the top row in range; with drawing off the bar waits for WM_SETREDRAW.
    if (icons || lv.redraw) ClampScroll(lv);
    // The parent hears of the item before its first state is set, so any LVN_ITEMCHANGING for that
    // state follows LVN_INSERTITEM and may refuse it.
    NotifyItem(lv, LVN_INSERTITEM, at, 0, 0, 0);
    // The state goes through SetState so single selection and the single focus hold; it is skipped
    // when no bit would be set, a new item's state being 0.
    if ((item.mask & LVIF_STATE) && (item.state & item.stateMask)) SetState(lv, at, item.state, item.stateMask);
    InvalidateAll(lv);
    return at;
}

bool SetItem(ListView& lv, const LVITEMW& item) {
    if (!ValidItem(lv, item.iItem) || item.iSubItem < 0) return false;
    // For a sub-item only the text is stored; image, param, state and indent masks are ignored and
    // no change notification is sent.
    if (item.iSubItem > 0) {
        if (!ExistingSubItem(lv, item.iSubItem)) return false;
        if (item.mask & LVIF_TEXT) {
            auto& subs = lv.items[static_cast<std::size_t>(item.iItem)].subTexts;
            const auto at = static_cast<std::size_t>(item.iSubItem - 1);
            // Grows subTexts up to the sub-item, leaving skipped ones empty: setting sub-item 3 on
            // an item with none gives three entries.
            if (subs.size() <= at) subs.resize(at + 1);
            subs[at] = TextOf(item.pszText);
        }
        InvalidateItem(lv, item.iItem);
        return true;
    }
    // Only these fields are announced here; state is handled separately by SetState, which sends
    // its own pair of notifications.
    const UINT changed = item.mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_INDENT);
    if (changed) {
        // A nonzero answer refuses the change: no field and no state is touched and false is
        // returned.
        if (NotifyItem(lv, LVN_ITEMCHANGING, item.iItem, changed, 0, 0)) return false;
        ListItem& it = lv.items[static_cast<std::size_t>(item.iItem)];
        if (item.mask & LVIF_TEXT) it.text = TextOf(item.pszText);
        if (item.mask & LVIF_IMAGE) it.image = item.iImage;
        if (item.mask & LVIF_PARAM) it.param = item.lParam;
        if (item.mask & LVIF_INDENT) it.indent = item.iIndent;
        NotifyItem(lv, LVN_ITEMCHANGED, item.iItem, changed, 0, 0);
    }
    // Reached also when no other field changed; a state change the parent refuses still lets
    // SetItem return true.
    if (item.mask & LVIF_STATE) SetState(lv, item.iItem, item.state, item.stateMask);
    InvalidateItem(lv, item.iItem);
    return true;
}

bool GetItem(ListView& lv, LVITEMW& item) {
    if (!ValidItem(lv, item.iItem) || item.iSubItem < 0) return false;
    if (item.iSubItem > 0 && !ExistingSubItem(lv, item.iSubItem)) return false;
    const ListItem& it = lv.items[static_cast<std::size_t>(item.iItem)];
    // ItemText cannot return null here, since the item and the sub-item were checked above.
    if (item.mask & LVIF_TEXT) CopyOut(*ItemText(lv, item.iItem, item.iSubItem), item.pszText, item.cchTextMax);
    if (item.mask & LVIF_IMAGE) item.iImage = it.image;
    if (item.mask & LVIF_PARAM) item.lParam = it.param;
    // Only the bits asked for in stateMask are reported; the others come back cleared.
    if (item.mask & LVIF_STATE) item.state = it.state & item.stateMask;
    if (item.mask & LVIF_INDENT) item.iIndent = it.indent;
    return true;
}

bool DeleteItem(ListView& lv, int index) {
    if (!ValidItem(lv, index)) return false;
    // The parent is told while the item still exists, so it can read it; it may change the list in
    // answer, hence the second check.
    NotifyItem(lv, LVN_DELETEITEM, index, 0, 0, 0);
    if (!ValidItem(lv, index)) return false;  // the parent emptied the list meanwhile
    lv.items.erase(lv.items.begin() + index);
    FollowRemove(lv.mark, index);
    FollowRemove(lv.focus, index);
    FollowRemove(lv.lastSelected, index);
    // Recomputing the grid closes the gap the item left.
    if (ViewOf(lv) == LVS_ICON) ArrangeIcons(lv);
    // With one row fewer, top can exceed MaxTop; clamping pulls it back and updates the bar.
    ClampScroll(lv);
    InvalidateAll(lv);
    return true;
}

bool SetItemCount(ListView& lv, std::size_t count) {
    // Without LVS_OWNERDATA only the capacity changes; the count and every index stay as they
    // were.
    if (!OwnerData(lv)) {
        lv.items.reserve(count);
        return true;
    }
    // New owner-data items are default-constructed, with empty text and state 0.
    lv.items.resize(count);
    // The selection and focus of items past the new end go with them.
    for (int* index : {&lv.mark, &lv.focus, &lv.lastSelected})
        if (*index >= static_cast<int>(count)) *index = -1;
    InvalidateAll(lv);
    ClampScroll(lv);
    return true;
}

bool DeleteAllItems(ListView& lv) {
    // A parent that answers TRUE does not want one LVN_DELETEITEM per item; the items of a list of
    // LVS_OWNERDATA are its owner's, who is never told of them one by one.
    if (!NotifyItem(lv, LVN_DELETEALLITEMS, -1, 0, 0, 0) && !OwnerData(lv))
        for (int i = 0; i < static_cast<int>(lv.items.size()); ++i) NotifyItem(lv, LVN_DELETEITEM, i, 0, 0, 0);
    lv.items.clear();
    // No item remains, so every index goes back to -1 and every scroll position to 0; ClampScroll
    // then sets the bar for the empty list.
    lv.mark = lv.focus = lv.lastSelected = -1;
    lv.top = lv.scrollX = lv.scrollY = 0;
    ClampScroll(lv);
    InvalidateAll(lv);
    return true;
}

// Index -1 changes every item one by one; the result is false if any refused, but the loop still
// reaches the rest, since SetState is called before `&& all`.
bool SetState(ListView& lv, int index, UINT state, UINT mask) {
    if (index == -1) {
        bool all = true;
        for (int i = 0; i < static_cast<int>(lv.items.size()); ++i) all = SetState(lv, i, state, mask) && all;
        return all;
    }
    if (!ValidItem(lv, index)) return false;
    const UINT old = lv.items[static_cast<std::size_t>(index)].state;
    // Only bits in mask change: old SELECTED|FOCUSED with state 0 and mask SELECTED gives FOCUSED.
    const UINT now = (old & ~mask) | (state & mask);
    // An unchanged state sends no notification and counts as success.
    if (now == old) return true;
    if (NotifyItem(lv, LVN_ITEMCHANGING, index, LVIF_STATE, old, now)) return false;
    const bool gainsSelection = (now & LVIS_SELECTED) && !(old & LVIS_SELECTED);
    const bool gainsFocus = (now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED);
    // With LVS_SINGLESEL the previous selection is cleared first, through SetState, so the parent
    // is told of that item too and may refuse it.
    if (gainsSelection && SingleSelect(lv) && lv.lastSelected != index && ValidItem(lv, lv.lastSelected))
        SetState(lv, lv.lastSelected, 0, LVIS_SELECTED);
    // The focus is held by one item: the old focused item loses it before this one gains it.
    if (gainsFocus && lv.focus != index && ValidItem(lv, lv.focus)) SetState(lv, lv.focus, 0, LVIS_FOCUSED);
    // The nested calls notify the parent, which may have removed items, so the index is checked
    // again before writing.
    if (!ValidItem(lv, index)) return false;
    lv.items[static_cast<std::size_t>(index)].state = now;
    // Any item whose new state is selected becomes lastSelected; an item losing selection clears
    // lastSelected only when it held it.
    if (now & LVIS_SELECTED) lv.lastSelected = index;
    else if (lv.lastSelected == index) lv.lastSelected = -1;
    if (now & LVIS_FOCUSED) lv.focus = index;
    else if (lv.focus == index) lv.focus = -1;
    NotifyItem(lv, LVN_ITEMCHANGED, index, LVIF_STATE, old, now);
    InvalidateItem(lv, index);
    return true;
}

void SelectOnly(ListView& lv, int index) {
    if (!ValidItem(lv, index)) return;
    // Here SetState itself clears the previous selection, so no pass over the items is needed.
    if (SingleSelect(lv)) {
        SetState(lv, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        lv.mark = index;
        return;
    }
    // The others are cleared one at a time so each sends its own notifications; the target is
    // skipped so its selection is not dropped and regained.
    for (int i = 0; i < static_cast<int>(lv.items.size()); ++i)
        if (i != index && (lv.items[static_cast<std::size_t>(i)].state & LVIS_SELECTED)) SetState(lv, i, 0, LVIS_SELECTED);
    SetState(lv, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    lv.mark = index;
}

int NextItem(ListView& lv, int start, UINT flags) {
    const int count = static_cast<int>(lv.items.size());
    // The state bits an item must all have; with none asked for, every item matches.
    const UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
    const auto matches = [&](int i) { return (lv.items[static_cast<std::size_t>(i)].state & wanted) == wanted; };
    const UINT direction = flags & (LVNI_ABOVE | LVNI_BELOW | LVNI_TOLEFT | LVNI_TORIGHT);
    if (direction) {
        if (!ValidItem(lv, start)) return -1;
        // In the icon grid up and down move by a whole row: with 4 columns, above item 6 is item
        // 2. Left and right move only in the icon view; in the row views they give -1.
        const int step = ViewOf(lv) == LVS_ICON ? IconColumns(lv) : 1;
        const int delta = direction == LVNI_ABOVE ? -step : direction == LVNI_BELOW ? step
                        : direction == LVNI_TOLEFT ? (ViewOf(lv) == LVS_ICON ? -1 : 0)
                                                   : (ViewOf(lv) == LVS_ICON ? 1 : 0);
        if (delta == 0) return -1;
        // Steps away from start until an item matches or the list ends; start itself is never
        // returned.
        for (int i = start + delta; i >= 0 && i < count; i += delta)
            if (matches(i)) return i;
        return -1;
    }
    // Without a direction the search begins after start, so start -1 begins at item 0.
    for (int i = std::max(start + 1, 0); i < count; ++i)
        if (matches(i)) return i;
    return -1;
}

int FindItem(const ListView& lv, int start, const LVFINDINFOW& find) {
    const int count = static_cast<int>(lv.items.size());
    if (count == 0) return -1;
    // LVFI_PARAM compares only params; otherwise the text is compared without case, whole or, with
    // LVFI_PARTIAL, as a prefix.
    const auto matches = [&](const ListItem& it) {
        if (find.flags & LVFI_PARAM) return it.param == find.lParam;
        if (!find.psz) return false;
        const std::u16string_view wanted(find.psz);
        if (find.flags & LVFI_PARTIAL)
            return it.text.size() >= wanted.size() && EqualNoCase(std::u16string_view(it.text).substr(0, wanted.size()), wanted);
        return EqualNoCase(it.text, wanted);
    };
    // With count 5 and start 3, LVFI_WRAP checks 4, 0, 1, 2, 3; without it only 4 is checked.
    const int first = std::max(start + 1, 0);
    const int span = (find.flags & LVFI_WRAP) ? count : count - first;
    for (int n = 0; n < span; ++n) {
        const int i = (first + n) % count;
        if (matches(lv.items[static_cast<std::size_t>(i)])) return i;
    }
    return -1;
}

bool SortItems(ListView& lv, PFNLVCOMPARE compare, LPARAM data) {
    if (!compare) return false;
    // A permutation of indices is sorted instead of the items, so the callback sees each item's
    // param in place and the old mark, focus and lastSelected can be mapped to new positions;
    // stable_sort keeps items the callback calls equal in their old order.
    std::vector<int> order(lv.items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return compare(lv.items[static_cast<std::size_t>(a)].param, lv.items[static_cast<std::size_t>(b)].param, data) < 0;
    });
    std::vector<ListItem> sorted;
    sorted.reserve(lv.items.size());
    int mark = -1, focus = -1, last = -1;
    // An index that was -1 matches no entry and stays -1.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == lv.mark) mark = static_cast<int>(i);
        if (order[i] == lv.focus) focus = static_cast<int>(i);
        if (order[i] == lv.lastSelected) last = static_cast<int>(i);
        sorted.push_back(std::move(lv.items[static_cast<std::size_t>(order[i])]));
    }
    lv.items = std::move(sorted);
    lv.mark = mark;
    lv.focus = focus;
    lv.lastSelected = last;
    if (ViewOf(lv) == LVS_ICON) ArrangeIcons(lv);
    InvalidateAll(lv);
    return true;
}

int InsertColumn(ListView& lv, int index, const LVCOLUMNW& column) {
    if (index < 0) return -1;
    ListColumn c;
    // A position past the end appends.
    const int at = std::min(index, static_cast<int>(lv.columns.size()));
    if (column.mask & LVCF_FMT) c.fmt = column.fmt;
    if (column.mask & LVCF_WIDTH) c.width = std::max(column.cx, 0);
    if (column.mask & LVCF_TEXT) c.text = TextOf(column.pszText);
    if (column.mask & LVCF_IMAGE) c.image = column.iImage;
    // Without LVCF_SUBITEM the column shows the sub-item equal to its position, so a column
    // inserted at 0 shows the item's text.
    c.subItem = (column.mask & LVCF_SUBITEM) ? column.iSubItem : at;
    if (at == 0) c.fmt &= ~LVCFMT_JUSTIFYMASK;  // the first column is always left aligned
    lv.columns.insert(lv.columns.begin() + at, std::move(c));
    InvalidateAll(lv);
    return at;
}

bool SetColumn(ListView& lv, int index, const LVCOLUMNW& column) {
    if (index < 0 || static_cast<std::size_t>(index) >= lv.columns.size()) return false;
    ListColumn& c = lv.columns[static_cast<std::size_t>(index)];
    // The first column keeps the left alignment InsertColumn gives it.
    if (column.mask & LVCF_FMT) c.fmt = index == 0 ? (column.fmt & ~LVCFMT_JUSTIFYMASK) : column.fmt;
    if (column.mask & LVCF_WIDTH) c.width = std::max(column.cx, 0);
    if (column.mask & LVCF_TEXT) c.text = TextOf(column.pszText);
    if (column.mask & LVCF_IMAGE) c.image = column.iImage;
    if (column.mask & LVCF_SUBITEM) c.subItem = column.iSubItem;
    InvalidateAll(lv);
    return true;
}

bool GetColumn(const ListView& lv, int index, LVCOLUMNW& column) {
    if (index < 0 || static_cast<std::size_t>(index) >= lv.columns.size()) return false;
    const ListColumn& c = lv.columns[static_cast<std::size_t>(index)];
    if (column.mask & LVCF_FMT) column.fmt = c.fmt;
    if (column.mask & LVCF_WIDTH) column.cx = c.width;
    if (column.mask & LVCF_TEXT) CopyOut(c.text, column.pszText, column.cchTextMax);
    if (column.mask & LVCF_IMAGE) column.iImage = c.image;
    if (column.mask & LVCF_SUBITEM) column.iSubItem = c.subItem;
    // ListColumn keeps no display order, so the order reported is the column's position.
    if (column.mask & LVCF_ORDER) column.iOrder = index;
    return true;
}

bool DeleteColumn(ListView& lv, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= lv.columns.size()) return false;
    lv.columns.erase(lv.columns.begin() + index);
    // A narrower total width can leave scrollX past its new maximum.
    ClampScroll(lv);
    InvalidateAll(lv);
    return true;
}

}  // namespace platform::commctrl
