// Task records: day tests, the three-key sort, categories and search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tsk_record.h"
#include "platform/testing.h"

namespace {

// Builds a record with the constructor's defaults and only the subject set; the tests use it for
// tasks without a due date.
TskRecord Task(const char16_t* subject) {
    TskRecord task;
    task.subject = subject;
    return task;
}

// Sets the due flag together with the date; the day tests and the due-date sort read both.
TskRecord Due(const char16_t* subject, DateRec due) {
    TskRecord task = Task(subject);
    task.hasDue = 1;
    task.due = due;
    return task;
}

// The subjects in the order the sorted insert of the task list gives.
std::u16string SortedSubjects(const std::vector<TskRecord>& tasks, LONG k1, LONG k2, LONG k3, bool a1, bool a2,
                              bool a3) {
    // Each task goes in at the position TskSortedInsertPos gives for the list built so far. The
    // result therefore shows how the insert handles ties, not only the order of the keys.
    TskArray sorted;
    for (const TskRecord& t : tasks) sorted.InsertAt(TskSortedInsertPos(sorted, t, k1, k2, k3, a1, a2, a3), t);
    std::u16string order;
    // Each subject is followed by one space, so the expected strings end with a space.
    for (const TskRecord& t : sorted) order += t.subject + u" ";
    return order;
}

TEST(TskRecord, NewTaskHoldsTheCurrentTimeInEachDate) {
    // The frozen clock gives day of week 0, yet the test expects 4. The constructor works out the
    // weekday from the date instead of copying that field. The clock is thawed right after, so
    // only the constructor sees the frozen time.
    platform::testing::FreezeClock(SYSTEMTIME{2009, 3, 0, 5, 10, 30, 0, 0});
    const TskRecord task;
    platform::testing::ThawClock();
    for (const DateRec* d : {&task.start, &task.due, &task.completed, &task.fourthDate}) {
        EXPECT_EQ(d->wYear, 2009);
        EXPECT_EQ(d->wDay, 5);
        EXPECT_EQ(d->wDayOfWeek, 4);
        EXPECT_EQ(d->wMinute, 30);
    }
    EXPECT_EQ(task.importance, 1);
    EXPECT_EQ(task.icon, -1);
    EXPECT_EQ(task.oid, -1);
}

TEST(TskRecord, WithoutDueDateNoDayTestHolds) {
    TskRecord task = Task(u"Open");
    task.start = DateRec(2009, 3, 1);
    // Days 1, 15 and 31 all give the same answers for an undated task. It counts as due after
    // every day and never as due before, on or active, even on its start day.
    for (int day : {1, 15, 31}) {
        EXPECT_TRUE(TskDueAfterDay(task, 2009, 3, day));
        EXPECT_FALSE(TskDueBeforeDay(task, 2009, 3, day));
        EXPECT_FALSE(TskDueOn(task, 2009, 3, day));
        EXPECT_FALSE(IsTskActiveOn(task, 2009, 3, day));
    }
}

TEST(TskRecord, ActiveFromStartToDueDay) {
    TskRecord task = Due(u"Report", DateRec(2009, 3, 5, 17, 0, 0));
    task.start = DateRec(2009, 3, 1, 8, 0, 0);
    struct Case {
        int month, day;
        bool active, dueBefore;
    };
    // Start is March 1 at 08:00 and due is March 5 at 17:00. The task is active on every day from
    // the 1st to the 5th, times of day ignored. From March 6 on it is due before the day.
    constexpr Case cases[] = {
        {2, 28, false, false}, {3, 1, true, false}, {3, 3, true, false},
        {3, 5, true, false},   {3, 6, false, true}, {4, 1, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsTskActiveOn(task, 2009, c.month, c.day), c.active) << c.month << "/" << c.day;
        EXPECT_EQ(TskDueBeforeDay(task, 2009, c.month, c.day), c.dueBefore) << c.month << "/" << c.day;
    }
    EXPECT_TRUE(TskStartsBeforeDay(task, 2009, 3, 2));
    // The check is strict: a start on March 1 is not before March 1.
    EXPECT_FALSE(TskStartsBeforeDay(task, 2009, 3, 1));

    // With the start year set to kNoDateYear, the task is never active, even on days up to its due
    // date.
    task.start = DateRec(kNoDateYear, 1, 1);
    for (int day : {1, 3, 5}) EXPECT_FALSE(IsTskActiveOn(task, 2009, 3, day));
}

TEST(TskRecord, SortByDueDateKeepsUndatedTasksLast) {
    const std::vector<TskRecord> tasks = {
        Task(u"none1"), Due(u"late", DateRec(2009, 5, 1)), Task(u"none2"), Due(u"early", DateRec(2009, 1, 1)),
    };
    // Ascending gives "early late" and descending gives "late early". In both, the undated tasks
    // stay last, in the order they came.
    EXPECT_EQ(SortedSubjects(tasks, kTskSortDueDate, kTskSortDueDate, kTskSortDueDate, true, true, true),
              u"early late none1 none2 ");
    EXPECT_EQ(SortedSubjects(tasks, kTskSortDueDate, kTskSortDueDate, kTskSortDueDate, false, false, false),
              u"late early none1 none2 ");
}

TEST(TskRecord, CompareByEachKey) {
    TskRecord a = Task(u"apple");
    TskRecord b = Task(u"Banana");
    // The name compare ignores case: "apple" comes before "Banana" although 'B' is lower than 'a'
    // as a code unit. Descending flips the sign.
    EXPECT_EQ(TskCompare(a, b, kTskSortName, true), -1);  // b belongs after a
    EXPECT_EQ(TskCompare(a, b, kTskSortName, false), 1);
    EXPECT_EQ(TskCompare(a, Task(u"APPLE"), kTskSortName, true), 0);
    // The category key and an unknown key both report equal, which leaves the order to the other
    // keys.
    EXPECT_EQ(TskCompare(a, b, kTskSortCategory, true), 0);
    EXPECT_EQ(TskCompare(a, b, 99, true), 0);

    b.importance = 2;
    EXPECT_EQ(TskCompare(a, b, kTskSortPriority, true), -1);
    b.sensitivity = 1;
    EXPECT_EQ(TskCompare(a, b, kTskSortSensitivity, false), 1);
    b.complete = 1;
    EXPECT_EQ(TskCompare(a, b, kTskSortCompleted, true), -1);  // open tasks first
    EXPECT_EQ(TskCompare(a, b, kTskSortCompleted, false), 1);

    a.prefixLetter = u'B';
    a.prefixNumber = 1;
    b.prefixLetter = u'A';
    b.prefixNumber = 9;
    // The letter decides first: B against A gives 1, although 1 is less than 9. With equal
    // letters, the number decides: 1 against 9 gives -1.
    EXPECT_EQ(TskCompare(a, b, kTskSortAdvPriority, true), 1);
    b.prefixLetter = u'B';
    EXPECT_EQ(TskCompare(a, b, kTskSortAdvPriority, true), -1);

    const TskRecord d1 = Due(u"x", DateRec(2009, 3, 5, 8, 0, 0));
    const TskRecord d2 = Due(u"y", DateRec(2009, 3, 5, 20, 0, 0));
    // Due dates compare by day only, so 08:00 and 20:00 on March 5 are equal.
    EXPECT_EQ(TskCompare(d1, d2, kTskSortDueDate, true), 0);  // the same day
}

TEST(TskRecord, CategoryFirstKeySortsByTheOtherKeysThenName) {
    // Keys (Category, Name, Completed) become (Name, Completed, Name): the third repeats the first.
    TskRecord doneB = Task(u"b");
    doneB.complete = 1;
    const std::vector<TskRecord> tasks = {doneB, Task(u"c"), Task(u"a"), Task(u"b")};
    // The names give a, b, b, c. Between the two b's, Completed ascending puts the open one first.
    EXPECT_EQ(SortedSubjects(tasks, kTskSortCategory, kTskSortName, kTskSortCompleted, true, true, true),
              u"a b b c ");
    const TskArray one = [&] {
        TskArray sorted;
        sorted.Append(doneB);
        return sorted;
    }();
    // The open "b" goes before the completed one: the second key decides.
    EXPECT_EQ(TskSortedInsertPos(one, Task(u"b"), kTskSortCategory, kTskSortName, kTskSortCompleted, true, true,
                                 true),
              0);
}

TEST(TskRecord, EqualTasksKeepTheirInsertionOrder) {
    TskRecord first = Task(u"same");
    first.oid = 1;
    TskRecord second = Task(u"same");
    second.oid = 2;
    TskArray sorted;
    sorted.Append(first);
    // A tie on every key inserts after the equal task: position 1, the end.
    EXPECT_EQ(TskSortedInsertPos(sorted, second, kTskSortName, kTskSortName, kTskSortName, true, true, true), 1);
}

TEST(TskRecord, ThreeKeySort) {
    auto make = [](const char16_t* s, LONG importance, LONG complete) {
        TskRecord t = Task(s);
        t.importance = importance;
        t.complete = complete;
        return t;
    };
    // With Priority descending, c (2) is first and e (0) is last. The three with importance 1 then
    // go by name (a b d), or by Completed and then name (b, then a d).
    const std::vector<TskRecord> tasks = {make(u"d", 1, 1), make(u"c", 2, 0), make(u"b", 1, 0), make(u"a", 1, 1),
                                          make(u"e", 0, 0)};
    // The default keys: Priority descending, Name ascending, Completed ascending.
    EXPECT_EQ(SortedSubjects(tasks, kTskSortPriority, kTskSortName, kTskSortCompleted, false, true, true),
              u"c a b d e ");
    // Priority, then Completed, then Name.
    EXPECT_EQ(SortedSubjects(tasks, kTskSortPriority, kTskSortCompleted, kTskSortName, false, true, true),
              u"c b a d e ");
}

// The load sorts the whole list at once: it must give the order of inserting each task in turn,
// names compared without case (non-ASCII letters too) and equal tasks in the order they came.
TEST(TskRecord, OneSortOrdersAsTheSortedInsert) {
    auto make = [](const char16_t* s, LONG importance, LONG complete, int dueDay) {
        // A dueDay of 0 makes an undated task.
        TskRecord t = dueDay ? Due(s, DateRec(2009, 3, dueDay)) : Task(s);
        t.importance = importance;
        t.complete = complete;
        return t;
    };
    const std::vector<TskRecord> tasks = {
        make(u"beta", 1, 0, 3),   make(u"Alpha", 2, 1, 0),        make(u"\u00c9clair", 1, 0, 3),
        make(u"alpha", 2, 0, 1),  make(u"\u00e9CLAIR", 0, 1, 2), make(u"Beta", 1, 0, 3),
        make(u"\u03c9", 1, 1, 0), make(u"\u03a9", 1, 0, 0),      make(u"b", 0, 0, 1),
        make(u"", 2, 0, 2),       make(u"z\u0100", 1, 0, 0),     make(u"z\u00ff", 1, 0, 0),
    };
    struct Keys {
        LONG k1, k2, k3;
        bool a1, a2, a3;
    };
    const Keys cases[] = {
        {kTskSortName, kTskSortPriority, kTskSortCompleted, true, true, true},
        {kTskSortName, kTskSortName, kTskSortName, false, false, false},
        {kTskSortPriority, kTskSortName, kTskSortCompleted, false, true, true},
        {kTskSortCategory, kTskSortName, kTskSortCompleted, true, false, true},
        {kTskSortDueDate, kTskSortCompleted, kTskSortName, true, true, false},
        {kTskSortCompleted, kTskSortDueDate, kTskSortPriority, false, false, true},
    };
    // StableSortTsks sorts in place, so each key set starts from a fresh copy in the original
    // order.
    for (const Keys& k : cases) {
        TskArray all;
        for (const TskRecord& t : tasks) all.Append(t);
        StableSortTsks(all, k.k1, k.k2, k.k3, k.a1, k.a2, k.a3);
        std::u16string order;
        for (const TskRecord& t : all) order += t.subject + u" ";
        EXPECT_EQ(order, SortedSubjects(tasks, k.k1, k.k2, k.k3, k.a1, k.a2, k.a3)) << k.k1 << k.k2 << k.k3;
    }
}

TEST(TskRecord, SplitCommaListTrimsAndSkipsEmptyPieces) {
    TskRecord task;
    task.categories.Append(u"Old");
    // The pieces are added after the existing "Old". Spaces around each piece are trimmed, and the
    // empty piece between the two commas is dropped.
    SplitCommaList(task, u"  Work ,, Home  ");
    EXPECT_EQ(JoinCommaList(task), u"Old,Work,Home");
    // An empty string adds nothing, so the count stays at 3.
    SplitCommaList(task, u"");
    EXPECT_EQ(task.categories.Size(), 3);
    // The category lookup ignores case: "home" finds "Home".
    EXPECT_TRUE(TskHasCategory(task, u"home"));
}

TEST(TskRecord, SearchLooksAtTheSubjectOnly) {
    TskRecord task = Task(u"Call Bob");
    task.notes = u"about the garden";
    // The search ignores case and reads only the subject, not the notes.
    EXPECT_TRUE(MatchSearchText(task, u"BOB"));
    EXPECT_FALSE(MatchSearchText(task, u"garden"));
}

}  // namespace
