// The message queue of each thread, for the areas that feed or drain it (input, shell, dialogs).
// A thread gets its queue on its first windowing call. The queue holds, in the order they are handed
// out: messages sent from other threads (handled inside GetMessageW, PeekMessageW and the sender's own
// waits, never returned), posted messages, WM_QUIT, WM_PAINT for a visible window with something to
// paint, and WM_TIMER when the device clock reaches a timer's time.
//
// Waking: whoever changes what a queue would hand out (posts, sends, invalidates, moves the clock) sets
// `woken` under the queue's lock and signals `wake`; a waiting thread clears `woken` before it looks,
// so a change made while it looks is never missed.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/user.h"

namespace platform {

struct ThreadQueue;

struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false;  // under the sender's queue lock
    std::shared_ptr<ThreadQueue> sender;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT period = 0;
    std::int64_t due = 0;  // device clock, milliseconds
    TIMERPROC proc = nullptr;
};

struct ThreadQueue {
    DWORD threadId = 0;
    std::mutex lock;
    std::condition_variable wake;
    // Under `lock`.
    bool woken = false;
    bool alive = true;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SentMessage>> sent;
    std::vector<Timer> timers;
    bool quit = false;
    int quitCode = 0;
    HWND activateRequest = nullptr;  // SetForegroundWindow from another thread
    // Under WindowLock(): the thread's focus, active window and capture.
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    // Only the owning thread touches these.
    MSG last{};
    BYTE keys[256] = {};
};

// The calling thread's queue, made on first use.
std::shared_ptr<ThreadQueue> CurrentQueue();
std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId);
void WakeQueue(ThreadQueue& queue);

// Appends a posted message; false when the queue's thread has ended.
bool PostToQueue(ThreadQueue& queue, const MSG& msg);
// A posted entry that only changes the thread's key state (GetKeyState) when the thread comes to it,
// in order with the key messages around it, and is never handed out: wParam the key, lParam 1 for
// held, 0 for released. The desktop's Shift held to type another key is one.
inline constexpr UINT kKeyStateEntry = 0x03F0;
// The window of a posted key or character typed for the focused window: the thread's focus when the
// thread reads it (else its active window; with neither the entry is dropped), as the device's input
// queue hands keys out. So the keys typed after one that opens a dialog go into the dialog.
inline const HWND kFocusWhenRead = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-2));
// Sends to a window of another thread and waits, handling messages sent to the caller meanwhile.
LRESULT SendAcrossThreads(ThreadQueue& target, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Handles the messages other threads have sent to the calling thread; true when there were any.
bool HandleSentMessages(ThreadQueue& queue);

// One look for a message as PeekMessageW makes it; false when there is none.
bool LookForMessage(ThreadQueue& queue, MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove);
// Waits until something may have changed for the queue (bounded; callers look again).
void WaitForQueue(ThreadQueue& queue);
// Called on the thread that set it each time it is about to wait for its queue: in GetMessageW,
// WaitMessage and the modal loops (message boxes, dialogs, menus), never in a pump that only looks
// (PeekMessageW until nothing is left); again inside it when what it does opens a modal loop. What
// it posts is handed out before the thread waits. Null removes it.
void SetWaitHook(void (*hook)());

// The device clock in the units of MSG::time.
DWORD MessageTime();

}  // namespace platform
