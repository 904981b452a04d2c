// A thread of its own that works on the latest request only: one made while another is worked on
// replaces any still waiting, and the work looks between its steps whether to end. Its work is for
// later: the thread never takes the processor from one that was running when it wakes (the user's
// thread, handling a key), and gets its fair share otherwise.
#pragma once

#include <pthread.h>
#include <sched.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace platform {

template <typename Request>
class LatestRequestThread {
public:
    explicit LatestRequestThread(std::function<void(Request&)> work) : work_(std::move(work)) {}

    ~LatestRequestThread() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    LatestRequestThread(const LatestRequestThread&) = delete;
    LatestRequestThread& operator=(const LatestRequestThread&) = delete;

    // The thread starts with the first request.
    void Ask(Request request) {
        {
            const std::lock_guard lock(mutex_);
            asked_ = std::move(request);
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
    }

    // Drops the request not begun, has the one in hand end at its next look, and returns once
    // none is worked on.
    void Halt() {
        std::unique_lock lock(mutex_);
        asked_.reset();
        halt_ = true;
        idle_.wait(lock, [this] { return !working_; });
        halt_ = false;
    }

    // Returns once every request has been worked on.
    void Wait() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !working_ && !asked_; });
    }

    // For the work, between its steps: it is to end.
    bool Ending() {
        const std::lock_guard lock(mutex_);
        return halt_ || stop_;
    }

    // For the work, between its steps: it is to end, or a newer request waits.
    bool Superseded() {
        const std::lock_guard lock(mutex_);
        return halt_ || stop_ || asked_.has_value();
    }

private:
    void Run() {
        // Without the right to change it (never the case for this policy) it runs as any thread.
        const sched_param unchanged{};
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &unchanged);
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || asked_; });
            if (stop_) return;
            Request request = std::move(*std::exchange(asked_, std::nullopt));
            working_ = true;
            lock.unlock();
            work_(request);
            lock.lock();
            working_ = false;
            idle_.notify_all();
        }
    }

    std::function<void(Request&)> work_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Request> asked_;
    bool working_ = false;
    bool halt_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace platform
