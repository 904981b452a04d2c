// The modal loop shared by message boxes and dialogs.
#include "user/modal_loop.h"

#include <deque>
#include <mutex>

#include "platform/testing_user.h"
#include "platform/threads.h"
#include "user/message_queue.h"
#include "user/window_table.h"

namespace platform {
namespace {

// Each loop saves the previous innermost loop and restores it when destroyed. Loops therefore form
// a stack and must end in reverse order.
thread_local ModalLoop* innermost = nullptr;

// One process-wide list of actions. Whichever thread's modal loop looks next takes the front one.
struct ModalActions {
    std::mutex lock;
    std::deque<std::function<void()>> queued;
};

ModalActions& Actions() {
    static ModalActions actions;
    return actions;
}

HWND TopLevelOwner(HWND owner) {
    const std::lock_guard guard(WindowLock());
    Window* w = Peek(owner);
    // Null when the owner is not a window. Otherwise the owner's top-level window, so disabling it
    // covers the whole tree.
    return w ? TopLevelOf(*w)->handle : nullptr;
}

}  // namespace

ModalLoop::ModalLoop(HWND owner) : owner_(TopLevelOwner(owner)), outer_(innermost) {
    innermost = this;
    if (!owner_) return;
    // The focus is remembered before disabling, and only if it lies inside the owner.
    if (const HWND focus = GetFocus(); focus && (focus == owner_ || IsChild(owner_, focus))) ownersFocus_ = focus;
    // EnableWindow returns nonzero when the window was already disabled. An outer loop's owner
    // then stays disabled after this loop ends.
    ownerWasDisabled_ = EnableWindow(owner_, FALSE) != FALSE;
}

ModalLoop::~ModalLoop() {
    innermost = outer_;
    // Re-enables only what this loop disabled.
    if (owner_ && !ownerWasDisabled_ && IsWindow(owner_)) {
        EnableWindow(owner_, TRUE);
        // Activation and focus are restored only when the owner belongs to the calling thread.
        if (GetWindowThreadProcessId(owner_, nullptr) == GetCurrentThreadId()) {
            SetActiveWindow(owner_);
            if (ownersFocus_ && IsWindow(ownersFocus_) && GetFocus() != ownersFocus_ &&
                (ownersFocus_ == owner_ || IsChild(owner_, ownersFocus_)))
                SetFocus(ownersFocus_);
        }
    }
}

// The first result wins. Waking the queue makes a pending WaitForQueue in Run return.
void ModalLoop::End(INT_PTR result) {
    if (ended_) return;
    ended_ = true;
    result_ = result;
    WakeQueue(*CurrentQueue());
}

INT_PTR ModalLoop::Run(const std::function<bool(ModalLoop&)>& idle) {
    const auto queue = CurrentQueue();
    while (!ended_) {
        {
            const std::lock_guard guard(queue->lock);
            // `woken` is cleared before looking, so a change made during this pass makes the wait
            // below return.
            queue->woken = false;
        }
        MSG msg{};
        bool handled = false;
        while (!ended_ && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The loop gives way and the quit goes on to the loop outside it.
                PostQuitMessage(static_cast<int>(msg.wParam));
                End(result_);
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            handled = true;
        }
        if (ended_) break;
        // Runs one action per pass, then pumps messages again.
        if (RunModalAction()) continue;
        if (idle && idle(*this)) continue;
        // Waits only when this pass dispatched nothing.
        if (!ended_ && !handled) WaitForQueue(*queue);
    }
    return result_;
}

ModalLoop* CurrentModalLoop() { return innermost; }

bool RunModalAction() {
    std::function<void()> action;
    {
        ModalActions& a = Actions();
        const std::lock_guard guard(a.lock);
        if (a.queued.empty()) return false;
        action = std::move(a.queued.front());
        a.queued.pop_front();
    }
    action();
    return true;
}

}  // namespace platform

namespace platform::testing {

// Queued actions run in order, one per idle pass of any modal loop.
void ActInsideModalLoop(std::function<void()> action) {
    ModalActions& a = Actions();
    const std::lock_guard guard(a.lock);
    a.queued.push_back(std::move(action));
}

void DropModalActions() {
    ModalActions& a = Actions();
    const std::lock_guard guard(a.lock);
    a.queued.clear();
}

// False when the calling thread is not inside a modal loop.
bool EndModalLoop(int result) {
    ModalLoop* loop = CurrentModalLoop();
    if (!loop) return false;
    loop->End(result);
    return true;
}

}  // namespace platform::testing
