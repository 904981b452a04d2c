// The icon picker's grid: its geometry by screen class, the hit test, the painting through an
// off-screen bitmap, and the keys, which the focus control hands over from its dialog-code query.
#include "ui/icon_picker.h"

#include <array>

#include "core/cat_record.h"
#include "core/screen_class.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/draw_prims.h"
#include "ui/gdi_scope.h"
#include "ui/layout.h"
#include "ui/main_state.h"
#include "ui/offscreen.h"
#include "ui/subclass.h"
#include "ui/view_focus.h"

// The highlighted choice, shared by the hit test, the painter, the key handler and the callers of
// PickIconDlg. kNoIcon stands for the no-icon cell, and 0 to CustomIconCount - 1 stand for custom
// icons. Clicks and keys change it even when the dialog is then cancelled, so callers go by
// PickIconDlg's return value.
LONG PickedIcon = kNoIcon;

namespace {

constexpr COLORREF kPickFrame = 0x0000E6;
constexpr int kFrameOut = 2;   // the frames stand this far outside the icon
constexpr int kTitleChars = 64;

// Icon i sits one cell after the no-icon cell.
POINT IconCell(const IconGridLayout& g, int icon) {
    // Cell 0 is the no-icon cell at (x0, y0), and cells run row by row. With 5 columns, icon 6 is
    // cell 7, column 2 of row 1, at (x0 + 2 * step, y0 + rowStep).
    const int cell = icon + 1;
    return POINT{g.x0 + (cell % g.columns) * g.step, g.y0 + (cell / g.columns) * g.rowStep};
}

RECT NoIconFrame(const IconGridLayout& g) {
    // The frame around the no-icon cell, kFrameOut larger than the icon on every side. It is both
    // the highlight and the click target.
    return RECT{g.x0 - kFrameOut, g.y0 - kFrameOut, g.x0 + g.size + kFrameOut, g.y0 + g.size + kFrameOut};
}

RECT IconFrame(const IconGridLayout& g, int icon) {
    const POINT at = IconCell(g, icon);
    // A custom icon's highlight and click target. It starts kFrameOut before the icon and ends one
    // pixel past its size.
    return RECT{at.x - kFrameOut, at.y - kFrameOut, at.x + g.size + 1, at.y + g.size + 1};
}

void EndIconPicker(HWND dialog, INT_PTR result) {
    // Pops the dialog off the open-dialog stack before ending it, which balances the PushOpenDlg
    // in OnIconPickerInit.
    PopOpenDlg(dialog);
    EndDialog(dialog, result);
}

LRESULT CALLBACK IconPickerCtlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the dialog manager's code query that carries a message in lParam is handled here. Every
    // other message, and a query without a message, goes straight to the previous procedure.
    if (message != WM_GETDLGCODE || !lParam) return CallPrevWndProc(control, message, wParam, lParam);
    const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
    const LRESULT previous = CallPrevWndProc(control, message, wParam, lParam);
    // For anything but a key press, the previous procedure's answer stands.
    if (msg.message != WM_KEYDOWN) return previous;
    if (msg.wParam == VK_RETURN) {
        // Every way out but the close request leaves the open-dialog stack.
        EndIconPicker(GetParent(control), kDlgAccept);
        return previous;
    }
    // Other keys are acted on during the query itself: IconPickerKey moves the highlight and
    // repaints. DLGC_WANTARROWS claims the arrow keys so the dialog does not use them to move the
    // focus.
    IconPickerKey(static_cast<UINT>(msg.wParam), GetParent(control));
    return DLGC_WANTARROWS;
}

HRESULT SubclassIconPickerCtl(HWND control) { return InstallSubclass(control, IconPickerCtlProc); }

void InitIconPickerDlg(HWND dialog) {
    std::array<WCHAR, kTitleChars> title{};
    // The title is cut to kTitleChars characters, terminator included.
    LoadStringW(g_Main.instance, IDS_SELECT_ICON, title.data(), kTitleChars);
    SetTitleText(dialog, title.data());
    // Keys reach the grid only through this subclassed focus control, so it takes the focus at
    // once.
    const HWND focus = GetDlgItem(dialog, IDC_PICKER_FOCUS);
    SubclassIconPickerCtl(focus);
    SetFocus(focus);
}

INT_PTR OnIconPickerInit(HWND dialog) {
    // When the menu bar cannot be made, the dialog ends as kDlgFailed before it is pushed, so no
    // pop is owed.
    if (!InitDlgMenuBar(dialog, IDM_ICON_PICKER_BAR, BackKey::kDefault)) {
        EndDialog(dialog, kDlgFailed);
        return TRUE;
    }
    InitIconPickerDlg(dialog);
    PushOpenDlg(dialog);
    return FALSE;  // the focus is set
}

INT_PTR OnIconPickerPaint(HWND dialog) {
    PAINTSTRUCT paint{};
    // BeginPaint validates the update region; PaintIconPicker then covers the view from its
    // off-screen copy.
    const HDC dc = BeginPaint(dialog, &paint);
    PaintIconPicker(dc, dialog);
    EndPaint(dialog, &paint);
    return TRUE;
}

POINT PointOf(LPARAM lParam) {
    // The SHORT casts keep the sign of the packed client coordinates, so a point left of or above
    // the dialog comes out negative instead of near 65535.
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

INT_PTR OnIconPickerCommand(HWND dialog, WORD id) {
    switch (id) {
    case IDOK:
    // IDOK ends the dialog the same way as the accept code.
    case kDlgAccept: EndIconPicker(dialog, kDlgAccept); return TRUE;
    case kDlgCancel: EndIconPicker(dialog, kDlgCancel); return TRUE;
    // IDCANCEL ends with its own code rather than kDlgCancel; PickIconDlg counts both as not
    // accepted.
    case IDCANCEL: EndIconPicker(dialog, IDCANCEL); return TRUE;
    }
    // Unknown ids return FALSE and are left to default handling.
    return FALSE;
}

}  // namespace

IconGridLayout GetIconGridLayout() {
    constexpr IconGridLayout kQvgaLandscape{4, 4, 20, 14, 12, 16, true};
    constexpr IconGridLayout kQvgaSquare{12, 7, 16, 12, 8, 14, false};
    constexpr IconGridLayout kQvga{40, 7, 16, 12, 8, 10, false};
    constexpr IconGridLayout kSquare320{10, 4, 19, 19, 16, 16, true};
    constexpr IconGridLayout kVgaLandscape{70, 10, 28, 28, 24, 18, true};
    constexpr IconGridLayout kVgaSquare{20, 10, 28, 28, 24, 16, true};
    constexpr IconGridLayout kVga{20, 20, 28, 28, 24, 16, true};
    constexpr IconGridLayout kOtherScreen{6, 2, 12, 12, 8, 14, false};

    // Screen classes are checked in this order: QVGA, then square 320, then VGA, then anything
    // else. Within a class, landscape is tested before square, so a screen that reports both gets
    // the landscape grid.
    if (IsQvgaScreen()) {
        if (IsLandscapeScreen()) return kQvgaLandscape;
        return IsSquareScreen() ? kQvgaSquare : kQvga;
    }
    if (IsSquare320Screen()) return kSquare320;
    if (IsVgaScreen()) {
        if (IsLandscapeScreen()) return kVgaLandscape;
        return IsSquareScreen() ? kVgaSquare : kVga;
    }
    return kOtherScreen;
}

bool PickIconDlg(HWND parent, LONG icon) {
    // Seeds the highlight so the dialog opens on the current icon. Only kDlgAccept counts as a
    // choice, and PickedIcon then holds it.
    PickedIcon = icon;
    return RunProgramDialog(IDD_ICON_PICKER, parent, IconPickerDlgProc) == kDlgAccept;
}

bool PickCatIconDlg(HWND parent, int catIndex) {
    // An index outside the category list, a negative one included, opens the picker on the no-icon
    // cell.
    const LONG icon = catIndex >= 0 && catIndex < g_CatList.Size() ? g_CatList[catIndex].icon : kNoIcon;
    return PickIconDlg(parent, icon);
}

bool IconPickerHitTest(HWND, POINT point) {
    const IconGridLayout g = GetIconGridLayout();
    const RECT none = NoIconFrame(g);
    // The no-icon frame is tested first. A miss everywhere leaves PickedIcon unchanged and returns
    // false, so callers repaint or accept only on a hit.
    if (PtInRect(&none, point)) {
        PickedIcon = kNoIcon;
        return true;
    }
    if (CustomIconCount < 1) return false;
    // Icons are scanned in order, so the lowest-numbered frame that contains the point wins.
    for (int icon = 0; icon < CustomIconCount; ++icon) {
        const RECT cell = IconFrame(g, icon);
        if (PtInRect(&cell, point)) {
            PickedIcon = icon;
            return true;
        }
    }
    return false;
}

void PaintIconPicker(HDC dc, HWND dialog) {
    const IconGridLayout g = GetIconGridLayout();
    RECT view{};
    GetViewClientRect(dialog, view);
    OffscreenBuffer buffer;
    // The buffer is the size of the view's client rectangle. When it cannot be made, nothing is
    // drawn for this paint.
    if (!CreateOffscreen(buffer, dc, view.right - view.left, view.bottom - view.top)) return;
    const HDC memory = buffer.memDC;
    // The no-icon cell gets a frame only while it is the selection.
    if (PickedIcon == kNoIcon) DrawFrameRect(memory, NoIconFrame(g), kPickFrame, Corners::Closed, LineStyle::Solid, 1);
    const IconSize size = g.large ? IconSize::Large : IconSize::Small;
    for (int icon = 0; icon < CustomIconCount; ++icon) {
        const POINT at = IconCell(g, icon);
        DrawCustomIconBySize(memory, at.x, at.y, icon, size, true);
        // The frame is drawn after the icon so that it sits on top of it.
        if (icon == PickedIcon) DrawFrameRect(memory, IconFrame(g, icon), kPickFrame, Corners::Closed, LineStyle::Solid, 1);
    }
    // A single BitBlt puts the finished grid on screen. Together with the unerased background,
    // this keeps the grid from flickering.
    BitBlt(dc, 0, 0, buffer.width, buffer.height, memory, 0, 0, SRCCOPY);
    ReleaseOffscreen(buffer);
}

void IconPickerKey(UINT key, HWND dialog) {
    // PickedIcon stays between kNoIcon and CustomIconCount - 1, because each move is taken only
    // when its target exists.
    const int columns = GetIconGridLayout().columns;
    switch (key) {
    case VK_RIGHT:
        if (PickedIcon < CustomIconCount - 1) ++PickedIcon;
        break;
    case VK_LEFT:
        if (PickedIcon > kNoIcon) --PickedIcon;
        break;
    case VK_DOWN:
        // Because the cells run on in rows, adding columns lands straight below. With 5 columns
        // and 12 icons, icon 3 goes to 8, while icon 8 stays put since 13 is not below 12.
        if (PickedIcon + columns < CustomIconCount) PickedIcon += columns;
        break;
    case VK_UP:
        // Up moves only when the result stays above kNoIcon, so it never lands on the no-icon
        // cell.
        if (PickedIcon - columns > kNoIcon) PickedIcon -= columns;
        break;
    // Return ends the dialog without a repaint. Every other key, handled or not, repaints.
    case VK_RETURN: EndIconPicker(dialog, kDlgAccept); return;
    }
    RedrawNow(dialog);
}

INT_PTR CALLBACK IconPickerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnIconPickerInit(dialog);
    case WM_PAINT: return OnIconPickerPaint(dialog);
    // The painter copies a full buffer over the view, so the background is never erased first.
    case WM_ERASEBKGND: return TRUE;
    case WM_LBUTTONDOWN:
        if (IconPickerHitTest(dialog, PointOf(lParam))) RedrawNow(dialog);
        return TRUE;
    case WM_LBUTTONDBLCLK:
        // A double click accepts the icon under it; a miss does nothing.
        if (IconPickerHitTest(dialog, PointOf(lParam))) EndIconPicker(dialog, kDlgAccept);
        return TRUE;
    case WM_COMMAND: return OnIconPickerCommand(dialog, LOWORD(wParam));
    // The close request ends the dialog as cancelled through EndDialog alone.
    case kMsgEndDialog: EndDialog(dialog, kDlgCancel); return TRUE;
    // Clears the parent's title text as the picker goes away. FALSE leaves the rest of the
    // destruction to the dialog manager.
    case WM_DESTROY: SetTitleText(GetParent(dialog), nullptr); return FALSE;
    }
    return FALSE;
}
