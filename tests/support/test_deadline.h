// A time limit of one test, for a test whose fault would be a freeze (a loop over a huge text that
// never ends): past it the test program stops at once with a line naming the test, long before the
// runner's limit of the whole program. The limit is generous: it catches a freeze and measures no
// speed, on the slowest machine the tests run on.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

// Made as a member of the test's fixture, it watches from the fixture's making to its end.
class TestDeadline {
public:
    explicit TestDeadline(std::chrono::seconds limit) : name_(CurrentTestName()), watcher_([this, limit] { Watch(limit); }) {}
    ~TestDeadline() {
        {
            const std::lock_guard lock(mutex_);
            ended_ = true;
        }
        end_.notify_one();
        watcher_.join();
    }
    TestDeadline(const TestDeadline&) = delete;
    TestDeadline& operator=(const TestDeadline&) = delete;

private:
    static std::string CurrentTestName() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("the test");
    }

    void Watch(std::chrono::seconds limit) {
        std::unique_lock lock(mutex_);
        if (end_.wait_for(lock, limit, [this] { return ended_; })) return;
        // The test's own thread is stuck: nothing it holds can be unwound, so the program ends here.
        std::fprintf(stderr, "[  FAILED  ] %s did not finish within %lld s: it froze\n", name_.c_str(),
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

    const std::string name_;
    std::mutex mutex_;
    std::condition_variable end_;
    bool ended_ = false;
    std::thread watcher_;  // last: it starts once the rest is made
};

}  // namespace testsupport
