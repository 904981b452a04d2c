// CreateThread and the thread's record: identifier, suspend count, priority and exit code.
// The device's priorities are kept and reported; the host schedules every thread alike.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "kernel/sync_wait.h"
#include "kernel/thread_object.h"
#include "platform/system.h"
#include "platform/testing_threads.h"
#include "platform/threads.h"

namespace platform {
namespace {

// The pseudo handle of GetCurrentThread, as on the device.
const HANDLE kCurrentThreadPseudo = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));
// Identifiers start above zero, so a zero in currentThreadId can mean "not yet given one".
constexpr DWORD kFirstThreadId = 0x100;

// Shared by CreateThread and GetCurrentThreadId, so created threads and other threads that ask for
// an identifier each get a different one.
std::atomic<DWORD> nextThreadId{kFirstThreadId};
std::atomic<int> runningThreads{0};
// Creations that tests asked to fail.
std::atomic<int> failingCreations{0};
// Zero until the thread is started by RunThread or first calls GetCurrentThreadId.
thread_local DWORD currentThreadId = 0;
// Priority of a thread that has no record, reported and changed through the pseudo handle.
thread_local int currentThreadPriority = THREAD_PRIORITY_NORMAL;

struct ThreadObject : Waitable {
    DWORD id = 0;
    LPTHREAD_START_ROUTINE start = nullptr;
    LPVOID param = nullptr;
    // Under WaitLock().
    int suspendCount = 0;
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;
    // Atomic rather than under WaitLock(), because priority calls read and write it from any
    // thread without taking that lock.
    std::atomic<int> priority{THREAD_PRIORITY_NORMAL};

    // Signals once the thread has returned and its exit hooks have run, so a wait on the handle
    // ends only after both.
    bool IsSignaled(DWORD) override { return ended; }
};

// Set only while a created thread runs its start routine and hooks, so priority calls on the
// pseudo handle reach the record that other handles see.
thread_local ThreadObject* currentThreadObject = nullptr;

struct ExitHooks {
    std::mutex lock;
    std::vector<ThreadExitHook> hooks;
};

ExitHooks& Hooks() {
    static ExitHooks hooks;
    return hooks;
}

// Sets the thread-locals before waiting, so the thread's own GetCurrentThreadId matches the
// identifier CreateThread reported.
void RunThread(const std::shared_ptr<ThreadObject>& thread) {
    currentThreadId = thread->id;
    currentThreadObject = thread.get();
    {
        std::unique_lock lock(WaitLock());
        // A thread created suspended blocks here until ResumeThread brings its count to zero and
        // notifies.
        WaitCondition().wait(lock, [&] { return thread->suspendCount == 0; });
    }
    const DWORD code = thread->start(thread->param);
    // Hooks run on the ending thread itself, before it is marked ended.
    RunThreadExitHooks();
    currentThreadObject = nullptr;
    {
        const std::lock_guard lock(WaitLock());
        thread->exitCode = code;
        thread->ended = true;
    }
    // Decremented only after ended is set, so a zero count means every created thread's handle is
    // signaled.
    --runningThreads;
    NotifyWaiters();
}

std::shared_ptr<ThreadObject> ThreadOf(HANDLE handle) {
    // The pseudo handle has no record, so calls that go only through here report
    // ERROR_INVALID_HANDLE for it.
    if (handle == kCurrentThreadPseudo) return nullptr;
    return LookupHandleAs<ThreadObject>(handle);
}

}  // namespace

void AddThreadExitHook(ThreadExitHook hook) {
    ExitHooks& h = Hooks();
    const std::lock_guard guard(h.lock);
    // Duplicates are found by function-pointer equality; the first add keeps its place in the
    // order.
    if (std::find(h.hooks.begin(), h.hooks.end(), hook) == h.hooks.end()) h.hooks.push_back(hook);
}

int RunningCreatedThreads() { return runningThreads.load(); }

void RunThreadExitHooks() {
    std::vector<ThreadExitHook> hooks;
    {
        ExitHooks& h = Hooks();
        const std::lock_guard guard(h.lock);
        // Hooks are copied and then called outside the lock, so a hook may add hooks without
        // deadlocking; those it adds run from the next thread's end.
        hooks = h.hooks;
    }
    for (const ThreadExitHook hook : hooks) hook();
}

}  // namespace platform

using platform::ThreadObject;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, DWORD, LPTHREAD_START_ROUTINE start, LPVOID param, DWORD flags,
                    LPDWORD threadId) {
    if (!start) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The load guard keeps the counter from going below zero. After FailThreadCreation(2), two
    // creations fail (2→1, 1→0) and the third loads 0 and goes ahead.
    if (platform::failingCreations.load() > 0 && platform::failingCreations.fetch_sub(1) > 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto thread = std::make_shared<ThreadObject>();
    thread->id = platform::nextThreadId++;
    thread->start = start;
    thread->param = param;
    thread->suspendCount = (flags & CREATE_SUSPENDED) ? 1 : 0;
    // Counted before the thread exists, so its decrement at the end can never come before this
    // increment.
    ++platform::runningThreads;
    try {
        // The lambda holds its own shared_ptr copy, so the record lives until the detached thread
        // finishes.
        std::thread([thread] { platform::RunThread(thread); }).detach();
    } catch (const std::system_error&) {
        --platform::runningThreads;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (threadId) *threadId = thread->id;
    return platform::RegisterHandle(thread);
}

DWORD ResumeThread(HANDLE handle) {
    const auto thread = platform::ThreadOf(handle);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0xFFFFFFFFu;
    }
    DWORD previous = 0;
    {
        const std::lock_guard lock(platform::WaitLock());
        previous = static_cast<DWORD>(thread->suspendCount);
        // Reports the count before the decrement; a running thread reports 0 and stays at 0.
        if (thread->suspendCount > 0) --thread->suspendCount;
    }
    platform::NotifyWaiters();
    return previous;
}

HANDLE GetCurrentThread() { return platform::kCurrentThreadPseudo; }

DWORD GetCurrentThreadId() {
    if (platform::currentThreadId == 0) platform::currentThreadId = platform::nextThreadId++;
    return platform::currentThreadId;
}

BOOL SetThreadPriority(HANDLE handle, int priority) {
    // Out-of-range values are rejected before any record changes.
    if (priority < THREAD_PRIORITY_TIME_CRITICAL || priority > THREAD_PRIORITY_IDLE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (handle == platform::kCurrentThreadPseudo) {
        if (platform::currentThreadObject)
            platform::currentThreadObject->priority = priority;
        else
            platform::currentThreadPriority = priority;
        return TRUE;
    }
    const auto thread = platform::ThreadOf(handle);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    thread->priority = priority;
    return TRUE;
}

int GetThreadPriority(HANDLE handle) {
    if (handle == platform::kCurrentThreadPseudo)
        return platform::currentThreadObject ? platform::currentThreadObject->priority.load()
                                             : platform::currentThreadPriority;
    const auto thread = platform::ThreadOf(handle);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return THREAD_PRIORITY_ERROR_RETURN;
    }
    return thread->priority;
}

BOOL GetExitCodeThread(HANDLE handle, LPDWORD exitCode) {
    const auto thread = platform::ThreadOf(handle);
    if (!thread || !exitCode) {
        // A missing record takes precedence over a null out pointer.
        SetLastError(thread ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Read under the lock that RunThread holds while writing it; until the thread ends it reads
    // STILL_ACTIVE.
    const std::lock_guard lock(platform::WaitLock());
    *exitCode = thread->exitCode;
    return TRUE;
}

void platform::testing::FailThreadCreation(int times) { platform::failingCreations = times; }
