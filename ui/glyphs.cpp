// Glyphs drawn from single bitmaps rather than image lists: the completion box, the busy-status
// marks, the tiny calendar marks, the task-due glyph, the contact field kinds and the spinner's hub.
#include <algorithm>
#include <array>

#include "core/app_settings.h"
#include "core/frame_state.h"
#include "core/screen_class.h"
#include "platform/gdi.h"
#include "resources/resource.h"
#include "ui/draw_prims.h"
#include "ui/gdi_scope.h"
#include "ui/image_lists.h"
#include "ui/layout.h"
#include "ui/main_state.h"
#include "ui/theme_colors.h"

namespace {

// One check cell: its size and the bitmap loaded for the call (0: the shared strip).
struct CheckCell {
    // Width and height of the square cell, in pixels; also the column width used to find the
    // unchecked (0) and checked (1) cells in the strip.
    int size;
    // Zero means the cell comes from g_ImageLists.checkGlyphs instead of a bitmap loaded for the
    // call.
    int bitmap;
};
struct CheckCells {
    CheckCell normal, smaller, smallest;
};
constexpr CheckCells kCheckQvga{{13, 0}, {11, IDB_CHECK_GLYPHS_11}, {8, IDB_CHECK_GLYPHS_8}};
constexpr CheckCells kCheckVga{{32, 0}, {13, IDB_CHECK_GLYPHS_13}, {11, IDB_CHECK_GLYPHS_11}};
// Used on a screen that is neither VGA nor QVGA, whatever sizes the caller asks for.
constexpr CheckCell kCheckOther{11, 0};
// Pixels added after the cell so the next item does not touch it: an 11-pixel check advances x by
// 13.
constexpr int kCheckAdvanceExtra = 2;

constexpr SIZE kStateCell{11, 8};
constexpr SIZE kStateCellVga{16, 14};
// Each status owns three adjacent cells, so status 3 starts at cell 9.
constexpr int kStateCellsPerGroup = 3;
constexpr int kStateGroups = 4;
// The group drawn when status colours are off or the status falls outside 0 to 3.
constexpr int kStateDefaultGroup = 2;
constexpr int kStateTop = 3;
constexpr int kStateThirdAdvance = 6;

constexpr int kTinyMark = 5;
enum TinyMarkCell : int { kMarkKind2 = 0, kMarkKind1 = 1, kMarkTaskDue = 2 };

constexpr SIZE kTaskDue{8, 8};
constexpr SIZE kTaskDueVga{11, 12};
constexpr int kTaskDueAdvance = 10;
constexpr int kTaskDueAdvanceVga = 14;

constexpr int kFieldKindAdvance176 = 10;
constexpr int kFieldKindAdvanceVga = 24;
constexpr int kFieldKindAdvance = 16;

constexpr int kDotRadius = 110;
constexpr int kDotRadiusLarge = 140;
constexpr int kDotDimAmount = 20;

HBITMAP LoadProgramBitmap(int id) { return LoadBitmapW(g_Main.instance, MAKEINTRESOURCEW(id)); }

// Draws the cell at column `cell` of a strip of equal cells, transparent.
void DrawStripCell(HDC dc, int x, int y, HBITMAP strip, int cell, SIZE size) {
    // The source column is cell times the cell width, e.g. cell 7 of 11-pixel cells starts at x
    // 77; a null strip draws nothing, and magenta pixels are left showing what was there.
    if (strip) TransparentImage(dc, x, y, size.cx, size.cy, strip, cell * size.cx, 0, size.cx, size.cy, kMagentaKey);
}

// On VGA the normal size is 32 from the shared strip, and "smallest" wins over "smaller" when both
// are set.
CheckCell PickCheckCell(bool smaller, bool smallest) {
    const bool vga = IsVgaScreen();
    if (!vga && !IsQvgaScreen()) return kCheckOther;
    const CheckCells& cells = vga ? kCheckVga : kCheckQvga;
    if (smallest) return cells.smallest;
    return smaller ? cells.smaller : cells.normal;
}

// The marks bitmap is loaded and freed on every call; each mark is a 5 by 5 cell, and 5 is
// returned as the advance.
int DrawTinyMark(HDC dc, int x, int y, int cell) {
    const OwnedBitmap marks(LoadProgramBitmap(IDB_TINY_MARKS));
    DrawStripCell(dc, x, y, marks.Get(), cell, SIZE{kTinyMark, kTinyMark});
    return kTinyMark;
}

}  // namespace

int DrawCheckGlyph(HDC dc, int x, int y, bool checked, bool smaller, bool smallest) {
    const CheckCell cell = PickCheckCell(smaller, smallest);
    const int column = checked ? 1 : 0;
    const SIZE box{cell.size, cell.size};
    if (cell.bitmap == 0) {
        DrawStripCell(dc, x, y, g_ImageLists.checkGlyphs, column, box);
    } else {
        // Only the shared strip stays loaded; the other sizes are loaded for the call.
        const OwnedBitmap strip(LoadProgramBitmap(cell.bitmap));
        DrawStripCell(dc, x, y, strip.Get(), column, box);
    }
    // The return is the x advance for the caller's next item.
    return cell.size + kCheckAdvanceExtra;
}

int DrawCheckGlyphDoubled(HDC dc, int x, int lineTop, int lineHeight, bool checked) {
    const CheckCell cell = kCheckQvga.smaller;
    const int size = 2 * cell.size;
    // Centres the doubled glyph in the line: an 11-pixel cell becomes 22, so a 30-pixel line puts
    // it 4 pixels down; a line shorter than 22 clamps the offset to 0 rather than moving it above
    // the top.
    const int y = lineTop + std::max(0, (lineHeight - size) / 2);
    const OwnedBitmap strip(LoadProgramBitmap(cell.bitmap));
    // The 11-pixel cell is stretched to twice its size by giving different source and destination
    // sizes.
    if (strip)
        TransparentImage(dc, x, y, size, size, strip.Get(), (checked ? 1 : 0) * cell.size, 0, cell.size, cell.size,
                         kMagentaKey);
    return size + kCheckAdvanceExtra;
}

int DrawStateGlyph(HDC dc, int x, int y, int mode, bool pair, LONG status) {
    return DrawStateGlyph(dc, x, y, mode, pair, status, false);
}

int DrawStateGlyph(HDC dc, int x, int y, int mode, bool pair, LONG status, bool smallOnVga) {
    const bool vgaCells = IsVgaScreen() && !smallOnVga;
    const SIZE size = vgaCells ? kStateCellVga : kStateCell;
    OwnedBitmap ownStrip;
    HBITMAP strip = g_ImageLists.stateGlyphs;
    // Only this case loads its own strip, freed when ownStrip leaves scope; the size chosen above
    // is then the small cell.
    if (IsVgaScreen() && smallOnVga) {
        ownStrip.Reset(LoadProgramBitmap(IDB_STATE_GLYPHS));
        strip = ownStrip.Get();
    }
    const bool known = status >= 0 && status < kStateGroups;
    // For example status 3 with status colours on uses cells 9 to 11, while status 7 uses group 2,
    // cells 6 to 8.
    const int group = g_Settings.statusColors && known ? status : kStateDefaultGroup;
    const int first = group * kStateCellsPerGroup;
    const int top = y + kStateTop;
    switch (mode) {
    case kStateFirstCell: DrawStripCell(dc, x, top, strip, first, size); break;
    case kStateSecondCell: DrawStripCell(dc, x, top, strip, first + 1, size); break;
    // With pair set, the third cell alone is drawn and the advance is a fixed 6; otherwise the
    // first two cells are drawn side by side with a one-pixel gap.
    case kStatePair:
        if (pair) {
            DrawStripCell(dc, x, top, strip, first + 2, size);
            return kStateThirdAdvance;
        }
        DrawStripCell(dc, x, top, strip, first, size);
        DrawStripCell(dc, x + size.cx + 1, top, strip, first + 1, size);
        break;
    default: break;
    }
    return size.cx;
}

int DrawTinyMarkKind2(HDC dc, int x, int y) { return DrawTinyMark(dc, x, y, kMarkKind2); }
int DrawTinyMarkKind1(HDC dc, int x, int y) { return DrawTinyMark(dc, x, y, kMarkKind1); }
int DrawTinyTaskDueMark(HDC dc, int x, int y) { return DrawTinyMark(dc, x, y, kMarkTaskDue); }

// The advance depends only on the screen, so a row keeps its columns aligned even when show is
// false and nothing is drawn.
int DrawFieldKindIcon(HDC dc, int x, int y, int index, bool show) {
    if (show && g_ImageLists.fieldKinds) ImageList_Draw(g_ImageLists.fieldKinds, index, dc, x, y, ILD_NORMAL);
    if (IsSmallScreen176()) return kFieldKindAdvance176;
    return IsVgaScreen() ? kFieldKindAdvanceVga : kFieldKindAdvance;
}

int DrawTaskDueGlyph(HDC dc, int x, int y) {
    const bool vga = IsVgaScreen();
    DrawStripCell(dc, x, y, g_ImageLists.taskDue, 0, vga ? kTaskDueVga : kTaskDue);
    return vga ? kTaskDueAdvanceVga : kTaskDueAdvance;
}

void DrawDot(HDC dc, DotSize size, DotShade shade) {
    RECT view{};
    GetViewClientRect(g_Frame.mainWnd, view);
    int radius = size == DotSize::Large ? kDotRadiusLarge : kDotRadius;
    // Radii are in pixels of the smaller screens, so VGA doubles them: 110 becomes 220, a circle
    // 440 pixels across.
    if (IsVgaScreen()) radius *= 2;
    const int cx = (view.left + view.right) / 2;
    const int cy = (view.top + view.bottom) / 2;
    const COLORREF back = ThemeColor(kThemeBackground);
    // The Normal shade paints in the background colour itself, so the dot only shows when dimmed;
    // pen and brush match, leaving no outline of another colour.
    const COLORREF colour = shade == DotShade::Dim ? DarkenColor(back, kDotDimAmount) : back;
    const OwnedPen pen(CreatePen(PS_SOLID, 1, colour));
    const OwnedBrush brush(CreateSolidBrush(colour));
    const SelectScope selectPen(dc, pen.Get());
    const SelectScope selectBrush(dc, brush.Get());
    Ellipse(dc, cx - radius, cy - radius, cx + radius, cy + radius);
}
