// The device clock: the frozen test clock, its listeners, and the live clock's agreement with the machine.
#include <atomic>
#include <cmath>
#include <chrono>
#include <thread>
#include <vector>

#include "kernel/clock.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "time_test_support.h"

namespace {

using platform::testing::AdvanceClock;
using platform::testing::FreezeClock;
using platform::testing::ThawClock;

// Atomic, because nothing shown fixes the thread that calls a listener.
std::atomic<int> listenerCalls{0};
void CountCall() { ++listenerCalls; }

struct FrozenClock : ::testing::Test {
    // Thawing in TearDown keeps a failing test from leaving the clock frozen for the tests after
    // it.
    void TearDown() override { ThawClock(); }
};

TEST_F(FrozenClock, HoldsLocalTimeAndTicksUntilAdvanced) {
    FreezeClock(MakeTime(2009, 3, 5, 23, 59, 30, 250));
    const DWORD ticks = GetTickCount();
    // Real time passes, yet neither the local time nor the tick count may move while frozen.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SYSTEMTIME now{};
    GetLocalTime(&now);
    EXPECT_SAME_MOMENT(MakeTime(2009, 3, 5, 23, 59, 30, 250), now);
    EXPECT_EQ(now.wDayOfWeek, 4);  // Thursday
    EXPECT_EQ(GetTickCount(), ticks);
    EXPECT_TRUE(platform::testing::ClockIsFrozen());

    // 45,000 ms after 23:59:30.250 is 00:00:15.250 the next day, so the day of the week goes from
    // 4 to 5.
    AdvanceClock(45'000);
    GetLocalTime(&now);
    EXPECT_SAME_MOMENT(MakeTime(2009, 3, 6, 0, 0, 15, 250), now);
    EXPECT_EQ(now.wDayOfWeek, 5);
    EXPECT_EQ(GetTickCount(), ticks + 45'000);

    // Across a month and a year end as well.
    FreezeClock(MakeTime(2008, 12, 31, 23, 0, 0));
    // Two hours after 23:00 on 31 December is 01:00 on 1 January; the tick count goes on from its
    // earlier value rather than restarting.
    AdvanceClock(2 * 3600 * 1000);
    GetLocalTime(&now);
    EXPECT_SAME_MOMENT(MakeTime(2009, 1, 1, 1, 0, 0), now);
    EXPECT_EQ(GetTickCount(), ticks + 45'000 + 2 * 3600 * 1000) << "refreezing keeps the tick count";
}

TEST_F(FrozenClock, ListenersHearFreezeAdvanceAndThaw) {
    // Registered twice, yet each event is counted once, so a duplicate registration must be
    // ignored.
    platform::AddClockListener(&CountCall);
    platform::AddClockListener(&CountCall);  // once is enough
    // Reset after registering, so only freeze, advance, sleep and thaw are counted.
    listenerCalls = 0;
    FreezeClock(MakeTime(2010, 1, 1));
    EXPECT_EQ(listenerCalls, 1);
    AdvanceClock(10);
    EXPECT_EQ(listenerCalls, 2);
    // Sleep on a frozen clock advances it, so it notifies too.
    Sleep(10);
    EXPECT_EQ(listenerCalls, 3);
    ThawClock();
    EXPECT_EQ(listenerCalls, 4);
}

TEST_F(FrozenClock, SleepMovesTheClockInsteadOfWaiting) {
    FreezeClock(MakeTime(2009, 6, 1, 8, 0, 0));
    const DWORD ticks = GetTickCount();
    const auto started = std::chrono::steady_clock::now();
    // An hour of Sleep must return within 30 real seconds, add 3,600,000 ticks and move the hour
    // from 8 to 9.
    Sleep(60 * 60 * 1000);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_EQ(GetTickCount(), ticks + 60 * 60 * 1000);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    EXPECT_EQ(now.wHour, 9);
}

TEST_F(FrozenClock, SetLocalTimeMovesOnlyTheFrozenClock) {
    FreezeClock(MakeTime(2009, 6, 1, 8, 0, 0));
    const DWORD ticks = GetTickCount();
    const SYSTEMTIME wanted = MakeTime(2012, 2, 29, 17, 45, 0);
    // 29 February 2012 is a valid leap day; the wall time moves while the tick count stays put.
    EXPECT_TRUE(SetLocalTime(&wanted));
    SYSTEMTIME now{};
    GetLocalTime(&now);
    EXPECT_SAME_MOMENT(wanted, now);
    EXPECT_EQ(GetTickCount(), ticks);

    // 2009 is not a leap year, so this date is refused with ERROR_INVALID_PARAMETER.
    const SYSTEMTIME invalid = MakeTime(2009, 2, 29);
    EXPECT_FALSE(SetLocalTime(&invalid));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    ThawClock();
    // Once thawed, setting the time is refused with ERROR_ACCESS_DENIED.
    EXPECT_FALSE(SetLocalTime(&wanted));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(FrozenClock, TicksNeverGoBackAfterThawing) {
    FreezeClock(MakeTime(2009, 6, 1));
    // Ten days are 864,000,000 ms. The frozen reading taken after this is the floor the live
    // reading must not drop below.
    AdvanceClock(10u * 24 * 3600 * 1000);
    const std::int64_t frozen = platform::ClockNowMs();
    ThawClock();
    EXPECT_FALSE(platform::ClockFrozen());
    EXPECT_GE(platform::ClockNowMs(), frozen);
    // No freeze follows, so the clock is still live afterwards.
    AdvanceClock(1000);  // a live clock is not moved by hand
    EXPECT_FALSE(platform::ClockFrozen());
}

TEST_F(FrozenClock, SystemTimeIsTheFrozenLocalTimeInUtc) {
    const ScopedTimeZone zone(kNewYorkZone);
    // 08:00 local in New York summer time is 12:00 UTC.
    FreezeClock(MakeTime(2009, 7, 15, 8, 0, 0));  // summer time, UTC-4
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    EXPECT_SAME_MOMENT(MakeTime(2009, 7, 15, 12, 0, 0), utc);
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    SYSTEMTIME fromFileTime{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &fromFileTime));
    EXPECT_SAME_MOMENT(utc, fromFileTime);
}

TEST_F(FrozenClock, ConcurrentAdvancesAllCount) {
    FreezeClock(MakeTime(2009, 1, 1));
    const DWORD ticks = GetTickCount();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            // All 4 × 1000 one-millisecond advances must land, so any lost update shows up as a
            // total below 4000.
            for (int i = 0; i < 1000; ++i) AdvanceClock(1);
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(GetTickCount(), ticks + 4000);
}

TEST(LiveClock, FollowsTheMachineClock) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // Counts 100-ns units from the FILETIME epoch to the Unix epoch, so subtracting it and
    // dividing by 10,000,000 gives Unix seconds, compared with time() to within 5 seconds.
    constexpr ULONGLONG kUnixEpoch = 116444736000000000ull;
    const auto seconds = static_cast<long long>((TicksOf(now) - kUnixEpoch) / 10'000'000);
    EXPECT_NEAR(static_cast<double>(seconds), static_cast<double>(std::time(nullptr)), 5.0);
    const DWORD before = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The unsigned difference stays correct even if the tick count wraps between the two reads.
    EXPECT_GE(GetTickCount() - before, 5u);
}

// Local time follows a change of zone at once, even within one second of reading it by the old one.
TEST(LiveClock, LocalTimeFollowsAChangeOfZoneAtOnce) {
    const auto offsetMinutes = [] {
        SYSTEMTIME local{}, utc{};
        GetLocalTime(&local);
        GetSystemTime(&utc);
        FILETIME l{}, u{};
        SystemTimeToFileTime(&local, &l);
        SystemTimeToFileTime(&utc, &u);
        const auto ticks = static_cast<long long>(TicksOf(l)) - static_cast<long long>(TicksOf(u));
        // 600,000,000 hundred-nanosecond units make a minute, and rounding absorbs the small gap
        // between the two reads.
        return static_cast<long long>(std::llround(static_cast<double>(ticks) / 600'000'000.0));
    };
    const ScopedTimeZone utc("UTC0");
    EXPECT_EQ(offsetMinutes(), 0);
    {
        // In POSIX TZ notation a negative offset lies east of UTC, so "XYZ-5:30" is 330 minutes
        // ahead; leaving the scope restores UTC.
        const ScopedTimeZone east("XYZ-5:30");
        EXPECT_EQ(offsetMinutes(), 330);
    }
    EXPECT_EQ(offsetMinutes(), 0);
}

}  // namespace
