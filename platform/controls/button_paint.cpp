// Painting buttons: push buttons as framed faces (the default one with a heavier frame), check boxes
// and radio buttons as a box or a ring beside their text, group boxes as a titled frame, and
// owner-drawn buttons by their parent (WM_DRAWITEM).
#include <algorithm>
#include <string>

#include "controls/button.h"
#include "controls/control_look.h"

namespace platform {
namespace {

std::u16string TextOf(HWND hwnd) {
    WCHAR text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

UINT TextFormat(HWND hwnd, UINT horizontalDefault) {
    const DWORD style = StyleOf(hwnd);
    UINT format = DT_SINGLELINE | DT_VCENTER;
    if (style & BS_MULTILINE) format = DT_WORDBREAK;
    switch (style & BS_CENTER) {
    case BS_LEFT: format |= DT_LEFT; break;
    case BS_RIGHT: format |= DT_RIGHT; break;
    case BS_CENTER: format |= DT_CENTER; break;
    default: format |= horizontalDefault; break;
    }
    return format;
}

void DrawCaption(HDC dc, HWND hwnd, RECT r, UINT format) {
    const std::u16string text = TextOf(hwnd);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

// Pushed or not picks the face colour, and a default button gets a second frame one pixel inside
// the first. With no image the caption is centred unless the style asks otherwise.
void PaintPush(HWND hwnd, HDC dc, const ButtonState& state, RECT client) {
    const bool isDefault = (StyleOf(hwnd) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    FillLook(dc, client, state.pushed ? kLookPushedFace : kLookFace);
    FrameLook(dc, client, kLookFrame);
    if (isDefault) {
        RECT inner = client;
        InflateRect(&inner, -1, -1);
        FrameLook(dc, inner, kLookFrame);
    }
    if (!state.image) {
        DrawCaption(dc, hwnd, client, TextFormat(hwnd, DT_CENTER));
    } else if (state.imageType == IMAGE_BITMAP) {
        BITMAP info{};
        GetObjectW(state.image, sizeof(info), &info);
        TransparentImage(dc, (client.right - info.bmWidth) / 2, (client.bottom - info.bmHeight) / 2, info.bmWidth,
                         info.bmHeight, state.image, 0, 0, info.bmWidth, info.bmHeight, kLookSeeThrough);
    } else {
        // Width and height of 0 without DI_DEFAULTSIZE draw the icon at its own size, fixed at (2,
        // 2) rather than centred.
        DrawIconEx(dc, 2, 2, static_cast<HICON>(state.image), 0, 0, 0, nullptr, DI_NORMAL);
    }
    if (state.focused) {
        RECT focus = client;
        // Inset 3 pixels, the focus rectangle lies inside the default button's double frame.
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

// The mark is a 13-pixel box scaled to the screen, capped at the client height: a 10-pixel-high
// client gives a 10-pixel box at top 0. BS_LEFTTEXT moves the mark to the right edge and the text
// to its left.
void PaintCheck(HWND hwnd, HDC dc, const ButtonState& state, RECT client, bool radio) {
    const int box = std::min<int>(LookPixels(13), client.bottom - client.top);
    const bool leftText = (StyleOf(hwnd) & BS_LEFTTEXT) != 0;
    const int top = (client.bottom - client.top - box) / 2;
    const int left = leftText ? client.right - box : client.left;
    const RECT mark{left, top, left + box, top + box};
    // A disabled control draws its mark in the shadow colour instead of the frame colour.
    const COLORREF ink = IsWindowEnabled(hwnd) ? kLookFrame : kLookShadow;
    if (radio) {
        const HBRUSH face = CreateSolidBrush(state.pushed ? kLookFace : kLookWindow);
        const HPEN pen = CreatePen(PS_SOLID, 1, ink);
        {
            // The inner block ends this selection before the brush and pen are deleted just below.
            const Selected b(dc, face), p(dc, pen);
            Ellipse(dc, mark.left, mark.top, mark.right, mark.bottom);
        }
        DeleteObject(face);
        DeleteObject(pen);
        if (state.check == BST_CHECKED) {
            RECT dot = mark;
            // The dot is inset box/4 + 1 on each side: a box of 13 at (0, 0) gives a dot from 4 to
            // 9, and the +1 below widens it to 10, since an ellipse drawn with NULL_PEN comes out
            // a pixel smaller.
            InflateRect(&dot, -box / 4 - 1, -box / 4 - 1);
            const HBRUSH fill = CreateSolidBrush(ink);
            const HPEN none = static_cast<HPEN>(GetStockObject(NULL_PEN));
            {
                const Selected b(dc, fill), p(dc, none);
                Ellipse(dc, dot.left, dot.top, dot.right + 1, dot.bottom + 1);
            }
            DeleteObject(fill);
        }
    } else {
        FillLook(dc, mark, state.pushed ? kLookFace : kLookWindow);
        FrameLook(dc, mark, ink);
        if (state.check == BST_INDETERMINATE) {
            RECT inner = mark;
            InflateRect(&inner, -3, -3);
            FillLook(dc, inner, kLookShadow);
        } else if (state.check == BST_CHECKED) {
            // A tick of two strokes, two pixels thick.
            const HPEN pen = CreatePen(PS_SOLID, std::max(2, box / 6), ink);
            const Selected p(dc, pen);
            // For a box of 13 at (0, 0) the tick runs (3, 6), (5, 9), (11, 2), with a pen max(2,
            // 13/6) = 2 wide.
            const POINT tick[3] = {{mark.left + box / 4, mark.top + box / 2},
                                   {mark.left + box / 2 - 1, mark.bottom - box / 4 - 1},
                                   {mark.right - box / 5, mark.top + box / 5}};
            Polyline(dc, tick, 3);
            // The tick pen is swapped for a stock pen before it is deleted, because p stays in
            // scope to the end of this branch.
            SelectObject(dc, GetStockObject(BLACK_PEN));
            DeleteObject(pen);
        }
    }
    const int gap = LookPixels(4);
    RECT text = client;
    if (leftText) text.right = mark.left - gap;
    else text.left = mark.right + gap;
    // The text takes all of the client rectangle beside the mark, 4 scaled pixels away, and the
    // focus rectangle surrounds that whole area.
    DrawCaption(dc, hwnd, text, TextFormat(hwnd, DT_LEFT));
    if (state.focused) {
        RECT focus = text;
        DrawFocusRect(dc, &focus);
    }
}

void PaintGroup(HWND hwnd, HDC dc, RECT client) {
    // The frame's top edge is lowered by half a line of the default font, so the title written
    // over it straddles that edge.
    const int half = LineHeight(LookFont(nullptr)) / 2;
    RECT frame = client;
    frame.top += half;
    FrameLook(dc, frame, kLookShadow);
    const std::u16string text = TextOf(hwnd);
    if (text.empty()) return;
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The label starts 6 scaled pixels in and is 4 pixels wider than the text. ETO_OPAQUE fills it
    // with the background colour, blanking the frame line behind the title.
    RECT label{client.left + LookPixels(6), client.top, client.left + LookPixels(6) + size.cx + 4, client.top + size.cy};
    SetBkMode(dc, OPAQUE);
    ExtTextOutW(dc, label.left + 2, label.top, ETO_OPAQUE, &label, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

void AskOwnerToDraw(HWND hwnd, HDC dc, const ButtonState& state, RECT client) {
    const HWND parent = GetParent(hwnd);
    // Without a parent nothing is drawn at all, not even the background.
    if (!parent) return;
    UINT itemState = 0;
    if (state.pushed) itemState |= ODS_SELECTED;
    if (state.focused) itemState |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd)) itemState |= ODS_DISABLED;
    // itemID and itemData are 0, since a button has no items.
    DRAWITEMSTRUCT item{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, ODA_DRAWENTIRE, itemState, hwnd, dc, client, 0};
    SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

void PaintButton(HWND hwnd, const ButtonState& state) {
    const PaintScope paint(hwnd);
    const HDC dc = paint.Dc();
    // Without a DC from the paint scope there is nothing to draw on.
    if (!dc) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    const DWORD type = ButtonType(hwnd);
    if (type == BS_OWNERDRAW) {
        AskOwnerToDraw(hwnd, dc, state, client);
        // An owner-drawn button returns before any font or background is set, so its parent paints
        // the whole client area.
        return;
    }
    const Selected font(dc, LookFont(state.font));
    // Check boxes, radio buttons and group boxes sit on their dialog as labels do and take its colours.
    const bool pushKind = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON;
    const HBRUSH background = ParentBrush(hwnd, dc, pushKind ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
    FillRect(dc, &client, background);
    // A push button's text keeps the system's colours whatever its parent chose; a disabled button of
    // any kind shows its text greyed, on a push button's face a grey that still reads there.
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    if (enabled && pushKind) SetTextColor(dc, kLookText);
    if (!enabled) SetTextColor(dc, pushKind ? kLookGrayOnFace : kLookGrayText);
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: PaintCheck(hwnd, dc, state, client, false); break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: PaintCheck(hwnd, dc, state, client, true); break;
    case BS_GROUPBOX: PaintGroup(hwnd, dc, client); break;
    // Push buttons, BS_USERBUTTON and any type not listed above are painted as push buttons.
    default: PaintPush(hwnd, dc, state, client); break;
    }
}

}  // namespace platform
