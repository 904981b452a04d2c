// Notifications to the parent and small helpers the controls share.
#include "commctrl/control_common.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/system.h"
#include "user/window_table.h"

namespace platform::commctrl {

// Fills the header's sender and code, then takes the parent and identifier under the window
// table's lock. A window with no parent sends to its owner with an idFrom of 0; an unknown handle,
// or one with neither parent nor owner, sends nothing and returns 0. The last error is
// ERROR_INVALID_WINDOW_HANDLE for an unknown handle and ERROR_INVALID_PARAMETER for a window with
// no parent.
LRESULT SendNotify(HWND control, UINT code, NMHDR* header) {
    header->hwndFrom = control;
    header->code = code;
    // The parent and the identifier in one look (a list's fill notifies once per item), as
    // GetParent and GetDlgCtrlID answer them.
    HWND parent = nullptr;
    {
        const std::lock_guard guard(WindowLock());
        const Window* w = Peek(control);
        if (!w || !w->parent) SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        header->idFrom = w && w->parent ? static_cast<UINT_PTR>(w->id) : 0;
        if (w) parent = w->parent ? w->parent : w->owner;
    }
    if (!parent) return 0;
    return SendMessageW(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

LRESULT SendSimpleNotify(HWND control, UINT code) {
    NMHDR header{};
    return SendNotify(control, code, &header);
}

// The identifier goes in the low word of wParam and the notification code in the high word. A
// control with no parent sends nothing.
void SendCommandNotify(HWND control, WORD code) {
    const HWND parent = GetParent(control);
    if (!parent) return;
    const WORD id = static_cast<WORD>(GetDlgCtrlID(control));
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

// Each word is cast to SHORT so that points left of or above the client area stay negative: a low
// word of 0xFFF6 gives x = -10.
POINT PointFromLParam(LPARAM lParam) {
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

// The high bit of GetKeyState is set while the key is held.
bool KeyDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

// Writes at most chars - 1 characters and always ends them with a NUL; returns the count written.
// "Hello" into 4 characters gives "Hel" and returns 3, and a buffer of one character gets only the
// NUL. A null buffer or a size of 0 or less writes nothing.
int CopyOut(const std::u16string& text, LPWSTR out, int chars) {
    if (!out || chars <= 0) return 0;
    const int n = std::min(static_cast<int>(text.size()), chars - 1);
    std::copy_n(text.data(), n, out);
    out[n] = 0;
    return n;
}

}  // namespace platform::commctrl
