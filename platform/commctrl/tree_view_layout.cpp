// Where the tree view's nodes are: one row per shown node, indented by level, with the button, the
// icon and the label side by side; hit tests, scrolling and repainting.
#include <algorithm>

#include "commctrl/paint_support.h"
#include "commctrl/tree_view.h"
#include "user/system_metrics.h"

namespace platform::commctrl {
namespace {

// Lays out a tree view as a flat list of visible rows. Rows is a cache, rebuilt on demand by a
// depth-first walk that enters only expanded nodes. Every row index, scroll position and hit test
// is computed against it. Row height, indent and font come from explicit settings when set,
// otherwise from the image list and screen scaling. A node's rectangle follows from its row minus
// the scroll offset top and its level times the indent. EnsureNodeVisible, TreeScrollTo and the
// invalidation helpers keep the scroll bar and the screen in step with that state.
constexpr int kMinIndent96 = 16;
// The default GUI font's height and the +/- button's half side at 96 dots per inch.
constexpr int kDefaultFontHeight96 = 12;
constexpr int kButtonHalf96 = 4;
constexpr int kTreeIconGap = 3;
constexpr int kTreeRowPadding = 3;

// Pre-order walk: each node comes right before its shown descendants. A collapsed node hides its
// whole subtree, even descendants that are marked expanded. nodes.at throws for a handle that is
// not in the map.
void AddShown(TreeView& tv, const std::vector<HTREEITEM>& level) {
    for (const HTREEITEM item : level) {
        tv.rows.push_back(item);
        const TreeNode& node = tv.nodes.at(item);
        if (node.state & TVIS_EXPANDED) AddShown(tv, node.children);
    }
}

SIZE TreeImageSize(HIMAGELIST list) {
    int cx = 0, cy = 0;
    if (list) ImageList_GetIconSize(list, &cx, &cy);
    return SIZE{cx, cy};
}

bool HasRootLines(const TreeView& tv) {
    return GetWindowLongW(tv.hwnd, GWL_STYLE) & (TVS_LINESATROOT);
}

// The left edge of a node's icon at its level, before scrolling.
int ContentLeft(TreeView& tv, const TreeNode& node) {
    // TVS_LINESATROOT reserves one extra indent, so roots get a button column too. For example,
    // level 2 with root lines and an indent of 19 starts at 57.
    return (node.level + (HasRootLines(tv) ? 1 : 0)) * TreeIndent(tv);
}

}  // namespace

// The cache is rebuilt only after InvalidateRows, so anything that adds, removes, expands or
// collapses nodes must call InvalidateRows before the rows are read again.
const std::vector<HTREEITEM>& Rows(TreeView& tv) {
    if (!tv.rowsValid) {
        tv.rows.clear();
        AddShown(tv, tv.roots);
        tv.rowsValid = true;
    }
    return tv.rows;
}

void InvalidateRows(TreeView& tv) { tv.rowsValid = false; }

int RowOf(TreeView& tv, HTREEITEM item) {
    const auto& rows = Rows(tv);
    const auto it = std::find(rows.begin(), rows.end(), item);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

// An explicit item height wins. Otherwise the row is the text height plus 3, or the image height
// plus 1, whichever is larger. For example, 13-pixel text with 16-pixel images gives max(16, 17) =
// 17. The text height is measured once and cached in lineHeight.
int TreeRowHeight(TreeView& tv) {
    if (tv.itemHeight > 0) return tv.itemHeight;
    if (tv.lineHeight <= 0) tv.lineHeight = std::max(1, TextHeight(tv.hwnd, TreeFont(tv)));
    return std::max(tv.lineHeight + kTreeRowPadding, static_cast<int>(TreeImageSize(tv.images).cy) + 1);
}

HFONT TreeFont(TreeView& tv) {
    if (tv.font) return tv.font;
    // When scaling leaves 12 unchanged, null is returned and no font is created. Otherwise, a copy
    // of DEFAULT_GUI_FONT at the scaled height is created once and kept in screenFont. The
    // negative lfHeight selects it by character height.
    if (ScaleToScreen(kDefaultFontHeight96) == kDefaultFontHeight96) return nullptr;
    if (!tv.screenFont.Get()) {
        LOGFONTW lf{};
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        lf.lfHeight = -ScaleToScreen(kDefaultFontHeight96);
        tv.screenFont.Reset(CreateFontIndirectW(&lf));
    }
    return tv.screenFont.Get();
}

int TreeButtonHalf() { return ScaleToScreen(kButtonHalf96); }

int TreeIndent(TreeView& tv) {
    if (tv.indent > 0) return tv.indent;
    // An explicit indent wins. Otherwise the indent must fit the image plus a 3-pixel gap, and
    // never falls below 16 scaled. For example, 16-pixel icons give max(16, 19) = 19 at 96 dpi.
    return std::max(ScaleToScreen(kMinIndent96), static_cast<int>(TreeImageSize(tv.images).cx) + kTreeIconGap);
}

int TreeRowsPerPage(TreeView& tv) {
    RECT rc{};
    GetClientRect(tv.hwnd, &rc);
    // Counts whole rows only: a 100-pixel client with 17-pixel rows gives 5.
    return std::max(0, static_cast<int>(rc.bottom) / TreeRowHeight(tv));
}

// Fails for unknown or hidden nodes. Rows above the scroll position get a negative top. With
// textOnly false, the rectangle spans the full client width. Otherwise it starts after the icon
// and gap, and its width is the text plus a margin on each side.
bool NodeRect(TreeView& tv, HTREEITEM item, bool textOnly, RECT& out) {
    const TreeNode* node = Node(tv, item);
    const int row = RowOf(tv, item);
    if (!node || row < 0) return false;
    const int h = TreeRowHeight(tv);
    const LONG top = (row - tv.top) * h;
    if (!textOnly) {
        RECT rc{};
        GetClientRect(tv.hwnd, &rc);
        out = RECT{0, top, rc.right, top + h};
        return true;
    }
    const LONG iconLeft = ContentLeft(tv, *node) - tv.scrollX;
    const LONG labelLeft = iconLeft + (tv.images ? TreeImageSize(tv.images).cx + kTreeIconGap : 0);
    out = RECT{labelLeft, top, labelLeft + TextWidth(tv.hwnd, TreeFont(tv), node->text) + 2 * kTextMargin, top + h};
    return true;
}

HTREEITEM TreeHitTest(TreeView& tv, TVHITTESTINFO& info) {
    info.hItem = nullptr;
    RECT rc{};
    GetClientRect(tv.hwnd, &rc);
    const POINT pt = info.pt;
    info.flags = 0;
    // A point outside the client area can set two flags at once, such as TVHT_ABOVE | TVHT_TOLEFT,
    // and reports no item.
    if (pt.y < 0) info.flags |= TVHT_ABOVE;
    if (pt.y >= rc.bottom) info.flags |= TVHT_BELOW;
    if (pt.x < 0) info.flags |= TVHT_TOLEFT;
    if (pt.x >= rc.right) info.flags |= TVHT_TORIGHT;
    if (info.flags) return nullptr;
    const int row = tv.top + pt.y / TreeRowHeight(tv);
    const auto& rows = Rows(tv);
    // A point below the last row, or rows scrolled past, gives TVHT_NOWHERE.
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        info.flags = TVHT_NOWHERE;
        return nullptr;
    }
    const HTREEITEM item = rows[static_cast<std::size_t>(row)];
    const TreeNode& node = tv.nodes.at(item);
    const LONG iconLeft = ContentLeft(tv, node) - tv.scrollX;
    const LONG iconRight = iconLeft + (tv.images ? TreeImageSize(tv.images).cx + kTreeIconGap : 0);
    RECT label{};
    NodeRect(tv, item, true, label);
    const bool buttons = GetWindowLongW(tv.hwnd, GWL_STYLE) & TVS_HASBUTTONS;
    const bool buttonColumn = node.level > 0 || HasRootLines(tv);
    if (pt.x < iconLeft) {
        // The button zone is the one indent directly left of the icon. It exists only with
        // TVS_HASBUTTONS, for a node that has children and has a button column (below root level,
        // or with root lines). Everything else left of the icon is indent.
        info.flags = buttons && buttonColumn && pt.x >= iconLeft - TreeIndent(tv) && HasChildren(tv, item)
                         ? TVHT_ONITEMBUTTON
                         : TVHT_ONITEMINDENT;
    } else if (pt.x < iconRight) {
        info.flags = TVHT_ONITEMICON;
    } else if (pt.x < label.right) {
        info.flags = TVHT_ONITEMLABEL;
    } else {
        // Anything right of the label's end, out to the client edge, still belongs to the row's
        // item.
        info.flags = TVHT_ONITEMRIGHT;
    }
    info.hItem = item;
    return item;
}

void TreeScrollTo(TreeView& tv, int top) {
    const int count = static_cast<int>(Rows(tv).size());
    // The last row may not scroll above the page's bottom. For example, 20 rows with 5 per page
    // give a maxTop of 15. A page of 0 counts as 1. An unchanged position skips the repaint.
    const int maxTop = std::max(0, count - std::max(1, TreeRowsPerPage(tv)));
    top = std::clamp(top, 0, maxTop);
    if (top == tv.top) return;
    tv.top = top;
    InvalidateTree(tv);
}

bool EnsureNodeVisible(TreeView& tv, HTREEITEM item) {
    const TreeNode* node = Node(tv, item);
    if (!node) return false;
    std::vector<HTREEITEM> ancestors;
    // Ancestors are collected from the parent upwards and expanded from the root down, so each one
    // is expanded only once its own parent is shown.
    for (HTREEITEM p = node->parent; p; p = tv.nodes.at(p).parent) ancestors.push_back(p);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
        if (Node(tv, *it) && !(tv.nodes.at(*it).state & TVIS_EXPANDED)) ExpandNode(tv, *it, TVE_EXPAND, false);
    const int row = RowOf(tv, item);
    if (row < 0) return false;
    const int perPage = std::max(1, TreeRowsPerPage(tv));
    // Scrolls as little as possible: a row above the page becomes the top row, and a row below
    // becomes the bottom row. For example, with 5 per page, top 10 and row 17, the new top is 13,
    // showing rows 13 to 17.
    if (row < tv.top) TreeScrollTo(tv, row);
    else if (row >= tv.top + perPage) TreeScrollTo(tv, row - perPage + 1);
    return true;
}

// Repaints the node's full-width row, and only while redraw is on.
void InvalidateNode(TreeView& tv, HTREEITEM item) {
    RECT rc{};
    if (tv.redraw && NodeRect(tv, item, false, rc)) InvalidateRect(tv.hwnd, &rc, TRUE);
}

void InvalidateTree(TreeView& tv) {
    if (!tv.redraw) return;
    // The scroll bar's range runs from 0 to the last row index. Its page is the number of whole
    // rows, and its position is the top row.
    SyncVerticalBar(tv.hwnd, static_cast<int>(Rows(tv).size()) - 1, TreeRowsPerPage(tv), tv.top);
    InvalidateRect(tv.hwnd, nullptr, TRUE);
}

}  // namespace platform::commctrl
