// The painter of every owner-drawn list view row: the row is drawn off screen over the theme's
// background (its picture or its colour), as a caption band or as a boxed or selected row with its
// icon, its label and the further columns, and copied to the list in one block so nothing flickers.
#include <algorithm>
#include <array>
#include <string>

#include "core/screen_class.h"
#include "core/theme.h"
#include "core/theme_record.h"
#include "platform/commctrl.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "ui/draw_prims.h"
#include "ui/gdi_scope.h"
#include "ui/list_rows.h"
#include "ui/list_view_calls.h"
#include "ui/main_routines.h"
#include "ui/main_state.h"
#include "ui/theme_colors.h"
#include "ui/theme_pictures.h"
#include "ui/themed_bars.h"

namespace {

// Buffer size, in characters, for a row's or a column's text; the list view cuts longer texts to
// fit it.
constexpr int kRowTextChars = 520;
constexpr COLORREF kWhite = 0xFFFFFF;
// Room kept free when a label is fitted with an ellipsis, and the inset of its text from each
// side; the column pair below serves the same purpose.
constexpr int kLabelFitSlack = 8;
constexpr int kLabelTextInset = 2;
constexpr int kColumnFitSlack = 12;
constexpr int kColumnTextInset = 6;
constexpr int kBoxInsetY = 3;

int IconLeft() { return IsVgaScreen() ? 15 : 5; }
int LabelShift() { return IsVgaScreen() ? 21 : 5; }

// Everything one LVM_GETITEMW query returns: the text in its own buffer, the image (-1 until
// filled), the item data and the full state bits.
struct RowItem {
    std::array<WCHAR, kRowTextChars> text{};
    int image = -1;
    LPARAM data = 0;
    UINT state = 0;
};

RowItem QueryRow(HWND list, int row) {
    RowItem result;
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    item.iItem = row;
    // Every state bit is asked for, so LVIS_SELECTED is known even when the draw state lacks
    // ODS_SELECTED.
    item.stateMask = static_cast<UINT>(-1);
    item.pszText = result.text.data();
    item.cchTextMax = kRowTextChars;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    result.image = item.iImage;
    result.data = item.lParam;
    result.state = item.state;
    return result;
}

std::u16string SubItemText(HWND list, int row, int column) {
    std::array<WCHAR, kRowTextChars> buffer{};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = kRowTextChars;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    // The buffer starts zeroed, so a query that fills nothing gives an empty string.
    return std::u16string(buffer.data());
}

void FillColour(HDC dc, const RECT& rect, COLORREF colour) {
    const OwnedBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.Get());
}

// The part of the theme picture under the row, or the background colour.
void PaintRowBackground(HDC dc, const RECT& area, const RECT& item, bool wantPicture) {
    // The picture is copied from the row's place in the list plus the view margins, so it lines up
    // with the same picture behind the main window. A row at top 40 with a top margin of 4 copies
    // from y 44.
    const HBITMAP picture = wantPicture && HasBackPicture() ? GetBackPicture() : nullptr;
    if (!picture) {
        FillColour(dc, area, ThemeColor(kThemeBackground));
        return;
    }
    const MemoryDC source(dc);
    const SelectScope select(source.Get(), picture);
    BitBlt(dc, 0, 0, area.right, area.bottom, source.Get(), item.left + GetThemeWord(kThemeViewMarginSide),
           item.top + GetThemeWord(kThemeViewMarginTop), SRCCOPY);
}

// The selection by the list-background style; true when it counts as the row's background.
bool PaintSelection(HDC dc, const RECT& area, bool lastRow) {
    // With the bar inset, the default frame stops 2 pixels above the bottom instead of 1. The
    // result is then false, so the caller also draws the item box.
    const bool inset = ThemeNeedsBarInset(g_Theme);
    const COLORREF frame = ThemeColor(kThemeSelFrameColor);
    const COLORREF fill = ThemeColor(kThemeSelColor);
    switch (GetThemeWord(kThemeListBackground)) {
    // Each shape is inset 2 pixels at the sides and 1 at the top and bottom; the folder tab is
    // also told whether this is the last row.
    case kBackCutCorner:
        DrawCutCornerPanel(dc, frame, fill, RECT{area.left + 2, area.top + 1, area.right - 2, area.bottom - 1},
                           SelectionShapeStyle());
        break;
    case kBackFolderTab:
        DrawTabShape(dc, frame, fill, RECT{area.left + 2, area.top + 1, area.right - 2, area.bottom - 1}, lastRow ? 1 : 0,
                     0, SelectionShapeStyle());
        break;
    default: {
        const RECT r{area.left + 2, area.top + 1, area.right - 2, area.bottom - (inset ? 2 : 1)};
        DrawSelectionFrame(dc, r, false, false);
        break;
    }
    }
    return !inset;
}

void DrawColumns(HDC dc, HWND list, const DRAWITEMSTRUCT& item, int row) {
    RECT clip{};
    GetClipBox(item.hDC, &clip);
    // Column 0 is the label, drawn elsewhere, so the sub-item columns start after its width. The
    // loop ends at the first column the list cannot report.
    int left = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
    for (int column = 1;; ++column) {
        LVCOLUMNW info{};
        info.mask = LVCF_FMT | LVCF_WIDTH;
        if (!SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info))) break;
        const int x = item.rcItem.left + left;
        left += info.cx;
        // Columns wholly outside the clip box are skipped, but their width has already been added,
        // so later columns keep their places.
        if (x + info.cx <= clip.left || x >= clip.right) continue;
        const std::u16string text = SubItemText(list, row, column);
        const std::u16string& shown = FitTextEllipsis(dc, text, info.cx - kColumnFitSlack, 0);
        UINT align = DT_LEFT;
        // Comparing addresses tells whether FitTextEllipsis returned the text itself or a
        // shortened copy. Only text that fits takes the column's alignment; a shortened text stays
        // left-aligned.
        if (&shown == &text) {
            const int justify = info.fmt & LVCFMT_JUSTIFYMASK;
            align = justify == LVCFMT_RIGHT ? DT_RIGHT : justify == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
        }
        // Positions are taken relative to the row's left edge, because the memory bitmap starts at
        // the row rather than at the list's origin.
        const int inMemory = x - item.rcItem.left;
        const RECT r{inMemory + kColumnTextInset, 0, inMemory + info.cx - kColumnTextInset,
                     item.rcItem.bottom - item.rcItem.top};
        ReadableDrawText(dc, shown, r, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

void DrawCaptionRow(HDC dc, HWND list, const RECT& area, const RowItem& row) {
    const std::u16string text(row.text.data());
    // The band's text is fitted to the width right of kRowBandTextX, less the slack.
    DrawRowBand(dc, list, area, FitTextEllipsis(dc, text, area.right - kRowBandTextX - kLabelFitSlack, 0));
}

void DrawPlainRow(HDC dc, HWND list, const DRAWITEMSTRUCT& item, const RECT& area, const RowItem& row,
                  bool background) {
    const int index = static_cast<int>(item.itemID);
    const bool lastRow = index == LvCount(list) - 1;
    // Odd rows take the other box shading. Once selected, alternate becomes true unless the
    // selection colour is white.
    bool alternate = index % 2 != 0;
    const bool selected = (item.itemState & ODS_SELECTED) || (row.state & LVIS_SELECTED);
    bool backgroundDone = false;
    if (selected) {
        alternate = ThemeColor(kThemeSelColor) != kWhite;
        backgroundDone = PaintSelection(dc, area, lastRow);
    }
    if (!backgroundDone) {
        const RECT box{area.left, area.top + kBoxInsetY, area.right, area.bottom - kBoxInsetY};
        // The box is inset 3 pixels at the top and bottom; in a 20-pixel row it covers y 3 to 17.
        DrawThemedItemBox(dc, box, !alternate, lastRow ? 1 : 0, 0, true, background);
    }
    SetBkMode(dc, TRANSPARENT);
    const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    if (images && row.image >= 0) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images, &cx, &cy);
        // The icon is centred vertically: a 16-pixel icon in a 26-pixel row sits at y 5.
        ImageList_Draw(images, row.image, dc, IconLeft(), (area.bottom - cy) / 2, ILD_TRANSPARENT);
    }
    RECT label{};
    LvRowRect(list, index, label, LVIR_LABEL);
    const int columnWidth = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
    // The label's edges are taken relative to the row and shifted right by LabelShift. The label
    // is then cut at column 0's width so it never runs into the next column; a width of zero falls
    // back to the row's width.
    const int labelLeft = label.left - item.rcItem.left + LabelShift();
    const int labelRight = std::min<int>(label.right - item.rcItem.left, columnWidth > 0 ? columnWidth : area.right);
    const std::u16string text(row.text.data());
    const std::u16string& shown = FitTextEllipsis(dc, text, labelRight - labelLeft - kLabelFitSlack, 0);
    SetTextColor(dc, ThemeColor(kThemeTextColor));
    const RECT r{labelLeft + kLabelTextInset, area.top, labelRight - kLabelTextInset, area.bottom};
    ReadableDrawText(dc, shown, r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    DrawColumns(dc, list, item, index);
}

}  // namespace

void DrawItemListRow(const DRAWITEMSTRUCT& item, HWND list, int background) {
    if (!list) return;
    const RowItem row = QueryRow(list, static_cast<int>(item.itemID));
    // Only list views are painted; the row has already been queried, but other controls get
    // nothing drawn.
    if (item.CtlType != ODT_LISTVIEW) return;
    // A group band spans the list, also where the column ends short of its right edge.
    RECT bounds = item.rcItem;
    // A caption row is widened to the list's client edge when its item rectangle ends short of it.
    if (row.data == kCaptionRowData) {
        RECT client{};
        GetClientRect(list, &client);
        bounds.right = std::max(bounds.right, client.right);
    }
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    // An empty or inverted rectangle draws nothing, so no zero-sized bitmap is ever requested.
    if (width <= 0 || height <= 0) return;
    const MemoryDC memory(item.hDC);
    const OwnedBitmap bitmap(CreateCompatibleBitmap(item.hDC, width, height));
    // If either the memory DC or the bitmap cannot be created, the row is left unpainted.
    if (!memory.Get() || !bitmap) return;
    const HDC dc = memory.Get();
    const SelectScope selectBitmap(dc, bitmap.Get());
    // A list given no font of its own shows its rows in the theme's list font, which follows the
    // screen class; the device's bare system font would stay small on a VGA screen.
    const auto own = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
    const SelectScope selectFont(dc, own ? own : g_Main.themeFonts[kFontList]);
    const RECT area{0, 0, width, height};
    // The background goes down first, because both the caption band and the plain row draw over
    // it.
    PaintRowBackground(dc, area, bounds, background != 0);
    if (row.data == kCaptionRowData) {
        DrawCaptionRow(dc, list, area, row);
    } else {
        DrawPlainRow(dc, list, item, area, row, background != 0);
    }
    // Copied back to the row's place on screen, which for a caption row means the widened bounds.
    BitBlt(item.hDC, bounds.left, bounds.top, width, height, dc, 0, 0, SRCCOPY);
}
