// The dialog records, by window handle.
#include "dialogs/dialog_state.h"

#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

// The lock guards the map; records are held by shared_ptr, so one returned by FindDialog stays
// usable after ForgetDialog erases it.
struct DialogTable {
    std::mutex lock;
    std::unordered_map<HWND, std::shared_ptr<DialogState>> byWindow;
};

DialogTable& Table() {
    static DialogTable table;
    return table;
}

}  // namespace

std::shared_ptr<DialogState> FindDialog(HWND hwnd) {
    DialogTable& t = Table();
    const std::lock_guard guard(t.lock);
    const auto it = t.byWindow.find(hwnd);
    return it == t.byWindow.end() ? nullptr : it->second;
}

std::shared_ptr<DialogState> AddDialog(HWND hwnd) {
    auto state = std::make_shared<DialogState>();
    DialogTable& t = Table();
    const std::lock_guard guard(t.lock);
    // A handle already in the table has its record replaced by the new one.
    t.byWindow[hwnd] = state;
    return state;
}

void ForgetDialog(HWND hwnd) {
    std::shared_ptr<DialogState> last;
    {
        DialogTable& t = Table();
        const std::lock_guard guard(t.lock);
        const auto it = t.byWindow.find(hwnd);
        if (it == t.byWindow.end()) return;
        // The record is taken out under the lock; its font is released only after the lock is
        // dropped.
        last = std::move(it->second);
        t.byWindow.erase(it);
    }
    if (last->font) ReleaseDialogFont(last->font);
}

DLGPROC CurrentDialogProc(HWND hwnd, const DialogState& state) {
    // The word is read without disturbing the last error when the class has no room for it.
    const DWORD error = GetLastError();
    const LONG_PTR word = GetWindowLongPtrW(hwnd, DWLP_DLGPROC);
    SetLastError(error);
    // A zero word falls back to the procedure kept in the record.
    return word ? reinterpret_cast<DLGPROC>(word) : state.proc;
}

int ScaleRound(int a, int b, int c) {
    if (c == 0) return -1;
    // Widened first so that a * b cannot overflow int; a zero divisor gives -1 instead.
    long long p = static_cast<long long>(a) * b;
    long long q = c;
    if (q < 0) p = -p, q = -q;
    // Halves round away from zero: 5 * 3 / 2 gives (15 + 1) / 2 = 8, and -5 * 3 / 2 gives -8.
    return static_cast<int>(p >= 0 ? (p + q / 2) / q : -((-p + q / 2) / q));
}

void FocusControl(HWND control, bool selectText) {
    if (!control) return;
    SetFocus(control);
    ScrollIntoView(control);
    if (selectText && (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        SendMessageW(control, EM_SETSEL, 0, static_cast<LPARAM>(-1));
}

}  // namespace platform
