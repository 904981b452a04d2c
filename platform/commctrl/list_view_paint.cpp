// Painting the list view: the background, the header, each row or icon (or the parent's own drawing
// through WM_DRAWITEM for owner-drawn rows), the focus and the selection.
#include <algorithm>

#include "commctrl/list_view.h"
#include "commctrl/paint_support.h"

namespace platform::commctrl {
namespace {

// Paints one list view into a device context, in either icon view or row-by-row view. PaintList
// picks the rows, or the icons that overlap the dirty area, and draws each in turn. In report view
// with LVS_OWNERDRAWFIXED, the parent draws each row through WM_DRAWITEM. The header is painted
// last, so it covers anything drawn in its strip. Row and icon painting share the focus and
// selection rules below. ListDragImage builds a text-only drag image from the same item
// rectangles.
constexpr UINT kRowText = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
constexpr UINT kIconText = DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS;

// The selection is drawn while the control has focus, or at all times with LVS_SHOWSELALWAYS.
bool ShowsSelection(const ListView& lv) {
    return lv.hasFocus || (GetWindowLongW(lv.hwnd, GWL_STYLE) & LVS_SHOWSELALWAYS);
}

// An unfocused control keeps showing its selection, but in the inactive colour.
COLORREF SelectionFill(const ListView& lv) { return lv.hasFocus ? kHighlightColour : kInactiveHighlightColour; }

UINT AlignOf(int fmt) {
    switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
    }
}

// Cells start at -scrollX, so the header scrolls sideways with the rows. A zero header height
// means there is nothing to draw.
void PaintHeader(ListView& lv, HDC dc) {
    const int h = HeaderHeight(lv);
    if (h == 0) return;
    RECT client{};
    GetClientRect(lv.hwnd, &client);
    // The whole strip is filled first, so the area right of the last column is not left unpainted.
    FillSolid(dc, {0, 0, client.right, h}, kFaceColour);
    LONG x = -lv.scrollX;
    for (const ListColumn& c : lv.columns) {
        const RECT cell{x, 0, x + c.width, h};
        DrawEdge3d(dc, cell, false);
        // The label is inset by two margins on each side and aligned by the column's LVCFMT
        // justification.
        DrawTextIn(dc, c.text, {cell.left + kTextMargin * 2, 0, cell.right - kTextMargin * 2, h}, kRowText | AlignOf(c.fmt),
                   kTextColour);
        x += c.width;
    }
}

// The parent draws the row alone, and this control paints nothing else for it. itemAction is
// always ODA_DRAWENTIRE. ODS_FOCUS is set only while the control itself has focus. Without a
// parent, the row stays blank.
void AskOwnerToDraw(ListView& lv, HDC dc, int index, const RECT& bounds) {
    const ListItem& it = lv.items[static_cast<std::size_t>(index)];
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTVIEW;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(lv.hwnd));
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = ODA_DRAWENTIRE;
    if (it.state & LVIS_SELECTED) dis.itemState |= ODS_SELECTED;
    if ((it.state & LVIS_FOCUSED) && lv.hasFocus) dis.itemState |= ODS_FOCUS;
    dis.hwndItem = lv.hwnd;
    dis.hDC = dc;
    dis.rcItem = bounds;
    dis.itemData = static_cast<ULONG_PTR>(it.param);
    if (const HWND parent = GetParent(lv.hwnd)) SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// All rectangles come from ItemRect, so painting matches hit testing. Owner-drawn report rows
// return right after the WM_DRAWITEM request.
void PaintRow(ListView& lv, HDC dc, int index) {
    RECT bounds{}, icon{}, label{}, select{};
    ItemRect(lv, index, LVIR_BOUNDS, bounds);
    if (ViewOf(lv) == LVS_REPORT && (GetWindowLongW(lv.hwnd, GWL_STYLE) & LVS_OWNERDRAWFIXED)) {
        AskOwnerToDraw(lv, dc, index, bounds);
        return;
    }
    ItemRect(lv, index, LVIR_ICON, icon);
    ItemRect(lv, index, LVIR_LABEL, label);
    ItemRect(lv, index, LVIR_SELECTBOUNDS, select);
    const ListItem& it = lv.items[static_cast<std::size_t>(index)];
    const bool selected = (it.state & LVIS_SELECTED) && ShowsSelection(lv);
    // Highlight text colour is used only for a focused selection. An unfocused selection keeps the
    // normal text colour on the inactive fill.
    const COLORREF text = selected && lv.hasFocus ? kHighlightTextColour : OrDefault(lv.textColour, kTextColour);
    // The highlight goes first: a full-row one spans the icon, which stays visible on it.
    if (selected) {
        // With LVS_EX_FULLROWSELECT, the fill covers the select bounds, across the subitems.
        // Otherwise it covers only the label.
        const RECT fill = (lv.exStyle & LVS_EX_FULLROWSELECT) ? select : label;
        FillSolid(dc, fill, SelectionFill(lv));
    }
    // The state image (a check box) left of the icon, 1-based in the item's state; drawn as it is on
    // a selected row too, where the icon is blended with the highlight: the state must stay legible.
    const int stateImage = static_cast<int>((it.state & LVIS_STATEIMAGEMASK) >> 12);
    if (lv.stateImages && stateImage > 0) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(lv.stateImages, &cx, &cy);
        ImageList_Draw(lv.stateImages, stateImage - 1, dc, bounds.left, bounds.top + (bounds.bottom - bounds.top - cy) / 2,
                       ILD_NORMAL);
    }
    if (lv.smallImages) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(lv.smallImages, &cx, &cy);
        // ILD_SELECTED blends the icon only under a focused selection, matching the text colour
        // rule.
        ImageList_Draw(lv.smallImages, it.image, dc, icon.left, icon.top + (icon.bottom - icon.top - cy) / 2,
                       selected && lv.hasFocus ? ILD_SELECTED : ILD_NORMAL);
    }
    DrawTextIn(dc, it.text, {label.left + kTextMargin, label.top, label.right - kTextMargin, label.bottom}, kRowText, text);
    if (ViewOf(lv) == LVS_REPORT) {
        LONG x = bounds.left;
        // x walks the column widths from the row's left edge, so each subitem lands under its
        // header cell. Column 0 and columns with subItem 0 are skipped here, because the item's
        // own text is drawn above.
        for (std::size_t c = 0; c < lv.columns.size(); ++c) {
            const ListColumn& col = lv.columns[c];
            if (c > 0 && col.subItem > 0) {
                // Subitems take the highlight text colour only when the full-row fill is actually
                // behind them.
                const bool inSelection = selected && (lv.exStyle & LVS_EX_FULLROWSELECT);
                DrawTextIn(dc, *ItemText(lv, index, col.subItem),
                           {x + kTextMargin * 3, bounds.top, x + col.width - kTextMargin * 3, bounds.bottom},
                           kRowText | AlignOf(col.fmt), inSelection && lv.hasFocus ? kHighlightTextColour : OrDefault(lv.textColour, kTextColour));
            }
            x += col.width;
        }
    }
    // The focus rectangle wraps whatever is highlighted: the select bounds on a selected row,
    // otherwise just the label.
    if ((it.state & LVIS_FOCUSED) && lv.hasFocus) DrawFocusRect(dc, selected ? &select : &label);
}

void PaintIcon(ListView& lv, HDC dc, int index) {
    RECT icon{}, label{};
    ItemRect(lv, index, LVIR_ICON, icon);
    ItemRect(lv, index, LVIR_LABEL, label);
    const ListItem& it = lv.items[static_cast<std::size_t>(index)];
    const bool selected = (it.state & LVIS_SELECTED) && ShowsSelection(lv);
    // In icon view, the text may wrap (kIconText). The fill is drawn after the icon and covers
    // only the label.
    if (lv.normalImages)
        ImageList_Draw(lv.normalImages, it.image, dc, icon.left, icon.top, selected && lv.hasFocus ? ILD_SELECTED : ILD_NORMAL);
    if (selected) FillSolid(dc, label, SelectionFill(lv));
    DrawTextIn(dc, it.text, {label.left + kTextMargin, label.top, label.right - kTextMargin, label.bottom}, kIconText,
               selected && lv.hasFocus ? kHighlightTextColour : OrDefault(lv.textColour, kTextColour));
    if ((it.state & LVIS_FOCUSED) && lv.hasFocus) DrawFocusRect(dc, &label);
}

}  // namespace

// In icon view, items can lie anywhere, so every item's bounds are tested against the dirty area.
// In the row views, the visible range comes from arithmetic instead.
void PaintList(ListView& lv, HDC dc, const RECT& area) {
    RECT client{};
    GetClientRect(lv.hwnd, &client);
    const FontScope font(dc, lv.font);
    const int count = static_cast<int>(lv.items.size());
    if (ViewOf(lv) == LVS_ICON) {
        for (int i = 0; i < count; ++i) {
            RECT bounds{}, overlap{};
            ItemRect(lv, i, LVIR_BOUNDS, bounds);
            if (IntersectRect(&overlap, &bounds, &area)) PaintIcon(lv, dc, i);
        }
        return;
    }
    const int h = RowHeight(lv);
    const int header = HeaderHeight(lv);
    // Rows below the header are counted from lv.top. For example, with h = 20, header = 24, lv.top
    // = 10 and area.top = 64: first = 10 + 40/20 = 12. For area.bottom = 104: last = 10 + 79/20 =
    // 13, capped at count - 1. Areas that end inside the header clamp to 0 rather than going
    // negative.
    const int first = lv.top + std::max(0, static_cast<int>(area.top) - header) / h;
    const int last = std::min(count - 1, lv.top + std::max(0, static_cast<int>(area.bottom) - 1 - header) / h);
    for (int i = first; i <= last; ++i) PaintRow(lv, dc, i);
    PaintHeader(lv, dc);
}

// Returns null when the item has no select bounds. origin, if given, receives the image's top-left
// corner only when an image was made.
HIMAGELIST ListDragImage(ListView& lv, int index, POINT* origin) {
    RECT bounds{};
    if (!ItemRect(lv, index, LVIR_SELECTBOUNDS, bounds)) return nullptr;
    const std::u16string& text = lv.items[static_cast<std::size_t>(index)].text;
    const HIMAGELIST list = TextDragImage(lv.font, text, bounds.right - bounds.left, bounds.bottom - bounds.top);
    if (list && origin) *origin = POINT{bounds.left, bounds.top};
    return list;
}

}  // namespace platform::commctrl
