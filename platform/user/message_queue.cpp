// Each thread's message queue: posting, sending across threads, looking for the next message and
// waiting for one. See message_queue.h for the order and the waking rule.
#include "user/message_queue.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <unordered_map>

#include "gdi/screen.h"
#include "kernel/clock.h"
#include "kernel/thread_object.h"
#include "platform/system.h"
#include "platform/threads.h"
#include "user/update_region.h"
#include "user/window_life.h"
#include "user/window_proc.h"
#include "user/window_table.h"

namespace platform {
namespace {

// The longest a waiting queue sleeps before it looks again by itself; every change wakes it sooner,
// so this only bounds the cost of a wake-up that could be missed.
constexpr auto kLongestQueueWait = std::chrono::milliseconds(500);
// PeekMessageW's window filter that asks for thread messages only.
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));

// Holds each thread's queue weakly. The registry never keeps a queue alive by itself, and an entry
// whose queue is gone reads as no queue.
struct QueueRegistry {
    std::mutex lock;
    std::unordered_map<DWORD, std::weak_ptr<ThreadQueue>> byThread;
};

QueueRegistry& Registry() {
    static QueueRegistry registry;
    return registry;
}

// Copies the live queues out under the registry lock and wakes them only after releasing it. This
// way the registry lock is never held while a queue's lock is taken. It is registered as the clock
// listener, so moving the clock makes every waiting queue look at its timers again.
void WakeAllQueues() {
    std::vector<std::shared_ptr<ThreadQueue>> queues;
    {
        QueueRegistry& r = Registry();
        const std::lock_guard guard(r.lock);
        for (const auto& [id, weak] : r.byThread)
            if (auto q = weak.lock()) queues.push_back(std::move(q));
    }
    for (const auto& q : queues) WakeQueue(*q);
}

// Writes `result` and `done` under the sender's lock, which is the lock SendAcrossThreads waits
// with, so the sender's wait predicate sees them. It also sets `woken`, so a sender that is
// waiting in WaitForQueue instead returns too.
void Complete(SentMessage& sm, LRESULT result) {
    ThreadQueue& sender = *sm.sender;
    {
        const std::lock_guard guard(sender.lock);
        sm.result = result;
        sm.done = true;
        sender.woken = true;
    }
    sender.wake.notify_all();
}

// Ends the calling thread's queue: its windows go without messages, waiting senders get 0.
void TearDownQueue(const std::shared_ptr<ThreadQueue>& queue) {
    if (!queue) return;
    // The thread's windows are forgotten before the queue is marked dead.
    ForgetWindowsOfThread(queue->threadId);
    std::deque<std::shared_ptr<SentMessage>> pending;
    {
        const std::lock_guard guard(queue->lock);
        // A second teardown returns here, for example the holder's destructor after the thread
        // exit hook. Once `alive` is false, PostToQueue and SendAcrossThreads refuse this queue.
        if (!queue->alive) return;
        queue->alive = false;
        // Pending sends are swapped out and completed outside this queue's lock, because Complete
        // takes each sender's lock. Every waiting sender gets 0.
        pending.swap(queue->sent);
        queue->posted.clear();
        queue->timers.clear();
    }
    for (const auto& sm : pending) Complete(*sm, 0);
    QueueRegistry& r = Registry();
    const std::lock_guard guard(r.lock);
    r.byThread.erase(queue->threadId);
}

// Its destructor tears the queue down when the thread ends. It does nothing if the exit hook
// already reset `queue`.
struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder() { TearDownQueue(queue); }
};

thread_local QueueHolder current;

// The thread exit hook. It also drops the thread's reference, so the holder's destructor later
// finds a null queue and returns at once.
void TearDownCurrentQueue() {
    TearDownQueue(current.queue);
    current.queue.reset();
}

// Both bounds zero means no filter. Otherwise the range is inclusive, so a nonzero filterMin above
// filterMax matches nothing.
bool InRange(UINT message, UINT filterMin, UINT filterMax) {
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

// With WindowLock() held.
bool MatchesWindow(HWND hwnd, HWND filter) {
    // A null filter matches any message. The thread-only filter matches only messages with no
    // window. Any other filter matches that window or a descendant of it, and only while both are
    // still in the window table.
    if (!filter) return true;
    if (filter == kThreadMessagesOnly) return hwnd == nullptr;
    if (hwnd == filter) return true;
    const Window* ancestor = Peek(filter);
    const Window* w = Peek(hwnd);
    return ancestor && w && IsDescendant(*ancestor, *w);
}

// Bit 0x80 means held and bit 0x01 means toggled. Toggled flips only on a press from released, so
// repeated downs do not flip it. Example: 0x00, then down gives 0x81, a repeat down gives 0x81, up
// gives 0x01, and down again gives 0x80.
void NoteKey(ThreadQueue& queue, const MSG& msg) {
    constexpr BYTE kDown = 0x80;
    constexpr BYTE kToggled = 0x01;
    // A wParam outside the table's 256 entries is ignored. Messages that are neither key down nor
    // key up leave the byte unchanged.
    if (msg.wParam >= 256) return;
    BYTE& key = queue.keys[msg.wParam];
    const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN ||
                      (msg.message == kKeyStateEntry && msg.lParam != 0);
    const bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP ||
                    (msg.message == kKeyStateEntry && msg.lParam == 0);
    if (down) {
        if (!(key & kDown)) key ^= kToggled;
        key |= kDown;
    } else if (up) {
        key &= static_cast<BYTE>(~kDown);
    }
}

// With WindowLock() held: the window a key typed for the focus reaches now, or nullptr.
HWND FocusNow(const ThreadQueue& queue) {
    // Each handle is checked with Peek, so a destroyed focus falls back to the active window.
    if (queue.focus && Peek(queue.focus)) return queue.focus;
    if (queue.active && Peek(queue.active)) return queue.active;
    return nullptr;
}

// Takes the window lock before the queue lock, the same order as TakeTimer. It returns the first
// posted entry that matches.
bool TakePosted(ThreadQueue& queue, MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    const std::lock_guard windows(WindowLock());
    const std::lock_guard guard(queue.lock);
    for (auto it = queue.posted.begin(); it != queue.posted.end();) {
        // Key states come into force as the thread passes them, whatever it looks for.
        if (it->message == kKeyStateEntry) {
            // When only peeking, state entries are passed over unapplied and left in place. They
            // take effect when the thread really removes past them.
            if (remove) NoteKey(queue, *it);
            it = remove ? queue.posted.erase(it) : std::next(it);
            continue;
        }
        MSG msg = *it;
        // The focus is resolved on a copy. The stored entry keeps the marker, so a peek does not
        // fix which window it goes to.
        if (msg.hwnd == kFocusWhenRead) msg.hwnd = FocusNow(queue);
        // With neither a focus nor an active window, the entry is dropped when removing and
        // skipped when peeking.
        if (!msg.hwnd && it->hwnd == kFocusWhenRead) {
            it = remove ? queue.posted.erase(it) : std::next(it);
            continue;
        }
        // Entries that do not match stay where they are, so a filtered read can take a later
        // message ahead of them.
        if (!InRange(msg.message, filterMin, filterMax) || !MatchesWindow(msg.hwnd, filter)) {
            ++it;
            continue;
        }
        *out = msg;
        // erase invalidates `it`, so the function returns straight away.
        if (remove) queue.posted.erase(it);
        return true;
    }
    return false;
}

// Quit is a flag, not a posted entry, so it is handed out only after every matching posted
// message. Removing it clears the flag.
bool TakeQuit(ThreadQueue& queue, MSG* out, bool remove) {
    const std::lock_guard guard(queue.lock);
    if (!queue.quit) return false;
    *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, MessageTime(), {}};
    if (remove) queue.quit = false;
    return true;
}

// Never removes anything. A paint message is made anew from WindowToPaint on each look.
bool TakePaint(ThreadQueue& queue, MSG* out, HWND filter, UINT filterMin, UINT filterMax) {
    if (!InRange(WM_PAINT, filterMin, filterMax)) return false;
    const HWND hwnd = WindowToPaint(queue.threadId, filter);
    if (!hwnd) return false;
    *out = MSG{hwnd, WM_PAINT, 0, 0, MessageTime(), {}};
    return true;
}

// Takes the due timer with the earliest time that matches the window filter. Example: at now 1000,
// timers due 900 and 950 give the 900 one. With remove it becomes due at 1000 plus its period.
// lParam carries the callback.
bool TakeTimer(ThreadQueue& queue, MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    if (!InRange(WM_TIMER, filterMin, filterMax)) return false;
    const std::int64_t now = ClockNowMs();
    const std::lock_guard windows(WindowLock());
    const std::lock_guard guard(queue.lock);
    Timer* due = nullptr;
    for (Timer& t : queue.timers)
        if (t.due <= now && MatchesWindow(t.hwnd, filter) && (!due || t.due < due->due)) due = &t;
    if (!due) return false;
    *out = MSG{due->hwnd, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), static_cast<DWORD>(now), {}};
    // However late the queue looks, a timer fires once and counts its next period from now.
    if (remove) due->due = now + due->period;
    return true;
}

// The request is swapped out under the lock, so it is taken once. SetActiveWindow runs with the
// lock released.
bool TakeActivateRequest(ThreadQueue& queue) {
    HWND hwnd = nullptr;
    {
        const std::lock_guard guard(queue.lock);
        std::swap(hwnd, queue.activateRequest);
    }
    if (!hwnd) return false;
    SetActiveWindow(hwnd);
    return true;
}

}  // namespace

// The clock listener and the thread exit hook are registered once per process, by whichever thread
// comes first. After TearDownCurrentQueue, a later call makes a fresh queue.
std::shared_ptr<ThreadQueue> CurrentQueue() {
    if (current.queue) return current.queue;
    static std::once_flag hooked;
    std::call_once(hooked, [] {
        AddClockListener(WakeAllQueues);
        AddThreadExitHook(TearDownCurrentQueue);
    });
    auto queue = std::make_shared<ThreadQueue>();
    queue->threadId = GetCurrentThreadId();
    {
        QueueRegistry& r = Registry();
        const std::lock_guard guard(r.lock);
        r.byThread[queue->threadId] = queue;
    }
    current.queue = queue;
    return queue;
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId) {
    QueueRegistry& r = Registry();
    const std::lock_guard guard(r.lock);
    const auto it = r.byThread.find(threadId);
    // Null when the thread has no registered queue or its queue has expired.
    return it == r.byThread.end() ? nullptr : it->second.lock();
}

void WakeQueue(ThreadQueue& queue) {
    {
        // `woken` is set under the lock before notifying, so a waiter that checks it under the
        // same lock cannot miss the change.
        const std::lock_guard guard(queue.lock);
        queue.woken = true;
    }
    queue.wake.notify_all();
}

bool PostToQueue(ThreadQueue& queue, const MSG& msg) {
    {
        const std::lock_guard guard(queue.lock);
        if (!queue.alive) return false;
        queue.posted.push_back(msg);
        queue.woken = true;
    }
    queue.wake.notify_all();
    return true;
}

LRESULT SendAcrossThreads(ThreadQueue& target, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Holding the sender's own queue lets Complete reach it through `sm->sender`.
    const std::shared_ptr<ThreadQueue> self = CurrentQueue();
    auto sm = std::make_shared<SentMessage>();
    sm->hwnd = hwnd;
    sm->message = message;
    sm->wParam = wParam;
    sm->lParam = lParam;
    sm->sender = self;
    {
        const std::lock_guard guard(target.lock);
        // A dead target fails at once with 0 and no wait.
        if (!target.alive) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        target.sent.push_back(sm);
        target.woken = true;
    }
    target.wake.notify_all();
    // Between waits it handles messages sent to this thread. Two threads sending to each other
    // therefore both make progress instead of blocking each other. There is no timeout.
    for (;;) {
        HandleSentMessages(*self);
        std::unique_lock guard(self->lock);
        // Wakes on completion or on a new message sent to this thread. The latter goes round to
        // HandleSentMessages.
        self->wake.wait(guard, [&] { return sm->done || !self->sent.empty(); });
        if (sm->done) break;
    }
    return sm->result;
}

// Pops one message at a time and calls the window procedure without the lock held, so the
// procedure may post or send to this queue. Messages sent meanwhile are handled in the same call.
bool HandleSentMessages(ThreadQueue& queue) {
    bool any = false;
    for (;;) {
        std::shared_ptr<SentMessage> sm;
        {
            const std::lock_guard guard(queue.lock);
            if (queue.sent.empty()) break;
            sm = queue.sent.front();
            queue.sent.pop_front();
        }
        any = true;
        Complete(*sm, CallWindowProcedure(sm->hwnd, sm->message, sm->wParam, sm->lParam));
    }
    return any;
}

bool LookForMessage(ThreadQueue& queue, MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    // Activation requests and sent messages are drained until neither is left. Only then come
    // posted messages, quit, paint and timers, in that order.
    while (TakeActivateRequest(queue) || HandleSentMessages(queue)) {
    }
    if (TakePosted(queue, out, filter, filterMin, filterMax, remove)) {
        // Key state follows a key message only when it is removed, not when it is peeked.
        if (remove) NoteKey(queue, *out);
    } else if (!TakeQuit(queue, out, remove) && !TakePaint(queue, out, filter, filterMin, filterMax) &&
               !TakeTimer(queue, out, filter, filterMin, filterMax, remove)) {
        return false;
    }
    if (remove) queue.last = *out;
    return true;
}

namespace {
// Per thread: a hook set on one thread never runs on another.
thread_local void (*waitHook)() = nullptr;
}  // namespace

void SetWaitHook(void (*hook)()) { waitHook = hook; }

void WaitForQueue(ThreadQueue& queue) {
    // The hook runs before `woken` is read, so what it posts makes this return at once and is
    // handed out before any wait. `woken` is not cleared here; callers clear it before they look.
    if (waitHook) waitHook();
    std::unique_lock guard(queue.lock);
    if (queue.woken) return;
    // Nothing more to do: what the thread painted is due on screen now.
    guard.unlock();
    // Runs with the queue lock dropped, so `woken` is checked again afterwards.
    gdi::ScreenPainterWaits();
    guard.lock();
    if (queue.woken) return;
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(kLongestQueueWait);
    // A live clock moves by itself: sleep only until the next timer is due. A frozen one moves when
    // advanced, and the clock listener wakes every queue then.
    if (!queue.timers.empty() && !ClockFrozen()) {
        // Example: with the 500 ms bound, a timer due at 1030 and now 1000, the wait is 30 ms. A
        // timer already past due gives 0.
        std::int64_t next = queue.timers.front().due;
        for (const Timer& t : queue.timers) next = std::min(next, t.due);
        wait = std::min(wait, std::chrono::milliseconds(std::max<std::int64_t>(0, next - ClockNowMs())));
    }
    // Returns on `woken` or on timeout, leaving `woken` set.
    queue.wake.wait_for(guard, wait, [&] { return queue.woken; });
}

DWORD MessageTime() { return static_cast<DWORD>(ClockNowMs()); }

}  // namespace platform
