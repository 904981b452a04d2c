// The contact pictures' decode thread.
//
// A job moves: waiting (queued by the window's thread) -> in hand (taken by the decode thread, the
// lock released while it reads and decodes) -> done (a result waiting) -> handed over (taken by the
// window's thread on kMsgCtsPictureDecoded).
//  1. The decode thread touches no window and no state of the program: it reads the store through
//     the session it was given and posts one message; all else is the window's thread's.
//  2. The newest job is decoded first (the rows just drawn); beyond kMostWaiting the oldest waiting
//     job is handed back undone, so that holding a key down never queues the whole list.
//  3. One message is on its way whenever results wait: it is posted when the first result of an
//     empty list is added.
//  4. Stopping drops what waits and waits for the job in hand, whose result is dropped too; the
//     next job starts a new thread.
#include "lists/cts_picture_thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "core/main_messages.h"
#include "platform/user.h"
#include "ui/item_pictures.h"

namespace {

constexpr std::size_t kMostWaiting = 48;

struct WaitingJob {
    CtsPictureJob job;
    PoomPtr<IPOutlookApp2> app;
};

void DecodeLoop();

struct DecodeThread {
    // A program that never ended its thread (a test's) ends it here, never with it running.
    ~DecodeThread() { Stop(); }
    void Stop() {
        {
            const std::lock_guard guard(lock);
            if (!thread.joinable()) return;
            stopping = true;
            waiting.clear();
        }
        wake.notify_one();
        thread.join();
        const std::lock_guard guard(lock);
        done.clear();
    }

    std::mutex lock;
    std::condition_variable wake;
    std::deque<WaitingJob> waiting;
    std::vector<CtsPictureDone> done;
    HWND notify = nullptr;
    bool stopping = false;
    std::thread thread;
};

DecodeThread& Decoder() {
    static DecodeThread decoder;
    return decoder;
}

// Adds a result; true when it is the first waiting and so needs the message (3.).
bool AddDone(DecodeThread& d, CtsPictureDone result) {
    d.done.push_back(std::move(result));
    return d.done.size() == 1;
}

void Post(HWND notify) {
    if (notify) PostMessageW(notify, kMsgCtsPictureDecoded, 0, 0);
}

void DecodeLoop() {
    DecodeThread& d = Decoder();
    std::unique_lock guard(d.lock);
    for (;;) {
        d.wake.wait(guard, [&] { return d.stopping || !d.waiting.empty(); });
        if (d.stopping) return;
        WaitingJob job = std::move(d.waiting.back());
        d.waiting.pop_back();
        guard.unlock();
        CtsPictureDone result{job.job, true, {}};
        if (FAILED(LoadItemPictureSmall(job.job.oid, job.app.Get(), result.small.Out(), job.job.size, true)))
            result.small.Reset();
        job.app.Reset();
        guard.lock();
        if (d.stopping) return;
        if (AddDone(d, std::move(result))) {
            const HWND notify = d.notify;
            guard.unlock();
            Post(notify);
            guard.lock();
        }
    }
}

}  // namespace

bool QueueCtsPictureJob(const CtsPictureJob& job, IPOutlookApp2* app, HWND notify) {
    if (!app) return false;
    DecodeThread& d = Decoder();
    bool post = false;
    {
        const std::lock_guard guard(d.lock);
        if (!d.thread.joinable()) {
            d.stopping = false;
            try {
                d.thread = std::thread(DecodeLoop);
            } catch (const std::system_error&) {
                return false;
            }
        }
        d.notify = notify;
        app->AddRef();
        d.waiting.push_back({job, PoomPtr<IPOutlookApp2>(app)});
        if (d.waiting.size() > kMostWaiting) {
            post = AddDone(d, CtsPictureDone{d.waiting.front().job, false, {}});
            d.waiting.pop_front();
        }
    }
    d.wake.notify_one();
    if (post) Post(notify);
    return true;
}

std::vector<CtsPictureDone> TakeCtsPicturesDone() {
    DecodeThread& d = Decoder();
    const std::lock_guard guard(d.lock);
    return std::exchange(d.done, {});
}

void StopCtsPictureThread() { Decoder().Stop(); }
