// The month grid's index answers each day as the scans of the span and task lists do: the same
// spans in the same order, cut at the first that starts on the day or has no item, and the same
// task days; a list changed after the index was made is scanned again.
#include <gtest/gtest.h>

#include <vector>

#include "calendar/month_cell_items.h"
#include "calendar/month_paint_index.h"
#include "calendar_fixture.h"

namespace {

using caltest::CalendarTest;

// Checks that building a MonthPaintIndex over a six-week grid leaves the answers of
// ForEachSpanInto and HasTaskOnDate unchanged. Each test first scans the fixture's span list or
// the global task list without an index to get the expected answers. It then builds the index over
// the same first day and day count, scans again and compares. Visited and TaskDays walk two days
// past the grid, so days outside the index are compared too. Each index is destroyed at the end of
// its block or loop pass, so every case starts without one.
class MonthPaintIndexTest : public CalendarTest {
protected:
    // 42 cells from 22 February 2026 run through 4 April. Position 7 is 1 March, and position 42
    // (5 April) is the first extra day.
    static constexpr int kDays = 42;
    const DateRec first_{2026, 2, 22};

    // The spans ForEachSpanInto visits on each indexed day (and two days beyond), by position.
    std::vector<std::vector<const TimeSpan*>> Visited() const {
        std::vector<std::vector<const TimeSpan*>> days;
        DateRec date = first_;
        // DateAddSpan runs after each body, so position i is i days after first_.
        for (int i = 0; i < kDays + 2; ++i, DateAddSpan(date, kOneDaySpan)) {
            days.emplace_back();
            ForEachSpanInto(spans_, date, [&](const TimeSpan& span) {
                days.back().push_back(&span);
                // Returning true keeps the walk going, so every span on the day is collected.
                // Returning false ends it, as VisitEndsTheWalk checks.
                return true;
            });
        }
        return days;
    }

    std::vector<bool> TaskDays() const {
        std::vector<bool> days;
        DateRec date = first_;
        for (int i = 0; i < kDays + 2; ++i, DateAddSpan(date, kOneDaySpan)) days.push_back(HasTaskOnDate(date));
        return days;
    }

    void AddSpan(DateRec start, LONG minutes, LONG oid = 1) { spans_.Append(TimeSpan{start, minutes, oid}); }
};

TEST_F(MonthPaintIndexTest, SpansOfEachDayAreThoseTheScanFinds) {
    const auto span = [](DateRec start, LONG minutes, LONG oid = 1) { return TimeSpan{start, minutes, oid}; };
    constexpr LONG kDay = 24 * 60;
    struct Case {
        const char* name;
        std::vector<TimeSpan> spans;
    } cases[] = {
        {"in start order, across the month's ends",
         {span(DateRec(2026, 2, 20, 22, 0), 3 * kDay), span(DateRec(2026, 2, 28, 9, 0), 2 * kDay),
          span(DateRec(2026, 3, 1, 0, 0), kDay), span(DateRec(2026, 3, 10, 23, 0), 120),
          span(DateRec(2026, 3, 30, 8, 0), 5 * kDay)}},
        {"a span starting on a day ends that day's list before later ones",
         {span(DateRec(2026, 3, 10, 8, 0), 60), span(DateRec(2026, 3, 8, 8, 0), 4 * kDay),
          span(DateRec(2026, 3, 9, 8, 0), kDay)}},
        {"a span without an item ends every list",
         {span(DateRec(2026, 3, 2, 8, 0), 3 * kDay), span(DateRec(2026, 3, 3, 8, 0), 3 * kDay, -1),
          span(DateRec(2026, 3, 1, 8, 0), 9 * kDay)}},
        {"before the first day, ending on it, and after the last",
         {span(DateRec(2026, 2, 1, 8, 0), 21 * kDay + 60), span(DateRec(2026, 2, 10, 8, 0), 60 * kDay),
          span(DateRec(2026, 4, 10, 8, 0), 3 * kDay)}},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so no span from an earlier case leaks into the next comparison.
        spans_.RemoveAll();
        for (const TimeSpan& s : c.spans) spans_.Append(s);
        // Taken before the index exists, so this is the plain scan the indexed one must match.
        const auto scanned = Visited();
        const MonthPaintIndex index(first_, kDays);
        EXPECT_EQ(Visited(), scanned) << c.name;
    }
}

TEST_F(MonthPaintIndexTest, VisitEndsTheWalk) {
    AddSpan(DateRec(2026, 3, 1, 8, 0), 5 * 24 * 60);
    AddSpan(DateRec(2026, 3, 2, 8, 0), 5 * 24 * 60);
    const MonthPaintIndex index(first_, kDays);
    int seen = 0;
    // The first call makes seen 1 and returns false. Both spans cover 4 March, so seen stays 1
    // only if the walk stops there.
    ForEachSpanInto(spans_, DateRec(2026, 3, 4), [&](const TimeSpan&) { return ++seen < 1; });
    EXPECT_EQ(seen, 1);
}

TEST_F(MonthPaintIndexTest, ListChangedAfterTheIndexIsScannedAgain) {
    AddSpan(DateRec(2026, 3, 1, 8, 0), 2 * 24 * 60);
    const MonthPaintIndex index(first_, kDays);
    // This span, from 5 March 8:00 to 7 March 8:00, is the only one reaching 6 March. The first
    // span ends 3 March 8:00.
    AddSpan(DateRec(2026, 3, 5, 8, 0), 2 * 24 * 60);
    g_TskList.Append(Task(1, u"Late", 2026, 3, 12));
    const auto visited = Visited();
    EXPECT_EQ(visited[12].size(), 1u);  // 6 March: the span added after the index
    EXPECT_TRUE(HasTaskOnDate(DateRec(2026, 3, 12)));
}

TEST_F(MonthPaintIndexTest, TaskDaysAreThoseTheScanFinds) {
    g_TskList.Append(Task(1, u"Due", 2026, 3, 5));
    TskRecord done = Task(2, u"Done", 2026, 3, 6);
    done.complete = 1;
    g_TskList.Append(done);
    TskRecord secret = Task(3, u"Private", 2026, 3, 7);
    secret.sensitivity = 2;
    g_TskList.Append(secret);
    g_TskList.Append(Task(4, u"Undated", 0, 0, 0));
    // 22 February is position 0 and 5 April is position 42, so both lie at the grid's edges.
    g_TskList.Append(Task(5, u"Before", 2026, 2, 22));
    g_TskList.Append(Task(6, u"Beyond", 2026, 4, 5));
    // The 7 March task has sensitivity 2. It counts only when hidePrivate is 0, while the
    // completed 6 March task never counts.
    for (const LONG hidePrivate : {0, 1}) {
        g_Settings.hidePrivate = hidePrivate;
        const auto scanned = TaskDays();
        EXPECT_TRUE(scanned[11]) << hidePrivate;  // 5 March
        EXPECT_FALSE(scanned[12]) << hidePrivate;
        EXPECT_EQ(scanned[13], hidePrivate == 0);
        const MonthPaintIndex index(first_, kDays);
        EXPECT_EQ(TaskDays(), scanned) << hidePrivate;
    }
}

}  // namespace
