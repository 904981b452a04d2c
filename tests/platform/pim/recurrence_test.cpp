// Expansion of recurrence patterns over month and year ends, leap days, counts and end dates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pim/ole_date.h"
#include "pim/recurrence.h"
#include "pim_test_support.h"

namespace {

using platform::pim::ItemData;
using platform::pim::ItemKind;
using pimtest::Ole;

// Converts the date with FromOleDate and prints it as "YYYY-MM-DD HH:MM", so each case can compare
// occurrence starts as plain strings and a failure shows readable dates.
std::string Text(DATE d) {
    const auto t = platform::pim::FromOleDate(d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return buf;
}

// One row of the expansion table: a series start and pattern fields, the window from..to that is
// asked for, and the starts it must yield, in order.
struct PatternCase {
    const char* name;
    DATE start;
    LONG type;
    LONG interval;
    LONG mask;      // 0: the default from the start
    LONG instance;  // 0: the default
    // 0 leaves the default from ApplyPatternDefaults; any other value ends the series after that
    // many occurrences.
    LONG occurrences;
    DATE endDate;  // 0: none
    DATE from, to;
    std::vector<std::string> expected;
};

// A four-hour appointment whose pattern gets the defaults for its type and start first, so that
// only the case's nonzero fields override them; noEndDate is cleared only when a count or an end
// date is given.
ItemData Series(const PatternCase& c) {
    ItemData item;
    item.kind = ItemKind::Appointment;
    item.oid = 0x40000001;
    item.SetDate(PIMPR_START, c.start);
    item.SetInt(PIMPR_DURATION, 240);
    platform::pim::ApplyPatternDefaults(item.recurrence, c.type, c.start);
    item.recurrence.interval = c.interval;
    if (c.mask) item.recurrence.dayOfWeekMask = c.mask;
    if (c.instance) item.recurrence.instance = c.instance;
    if (c.occurrences) {
        item.recurrence.noEndDate = false;
        item.recurrence.occurrences = c.occurrences;
    }
    if (c.endDate != 0) {
        item.recurrence.noEndDate = false;
        item.recurrence.patternEnd = c.endDate;
    }
    return item;
}

TEST(Recurrence, ExpandsEachKindOfPattern) {
    // Counts run from the series start, not from the window. In the Tue/Thu case the start is
    // Thursday the 5th, so that week gives only one; the next ones are the 17th and 19th, then the
    // 31st and 2nd, then the 14th and 16th, which makes seven. The first case starts at 22:00 on
    // the 30th and lasts four hours, past the window's midnight start, yet it is not expected;
    // only starts inside the window are listed.
    const PatternCase cases[] = {
        {"daily over the year end, late evening", Ole(2008, 12, 30, 22), olRecursDaily, 1, 0, 0, 0, 0,
         Ole(2008, 12, 31), Ole(2009, 1, 3),
         {"2008-12-31 22:00", "2009-01-01 22:00", "2009-01-02 22:00"}},
        {"every third day, far from its start", Ole(2000, 1, 1, 9), olRecursDaily, 3, 0, 0, 0, 0, Ole(2009, 3, 1),
         Ole(2009, 3, 8), {"2009-03-02 09:00", "2009-03-05 09:00"}},
        {"every other week on Mon Wed Fri", Ole(2009, 3, 2, 8), olRecursWeekly, 2, olMonday | olWednesday | olFriday, 0,
         0, 0, Ole(2009, 3, 1), Ole(2009, 4, 1),
         {"2009-03-02 08:00", "2009-03-04 08:00", "2009-03-06 08:00", "2009-03-16 08:00", "2009-03-18 08:00",
          "2009-03-20 08:00", "2009-03-30 08:00"}},
        {"the 31st falls on each month's last day", Ole(2009, 1, 31, 12), olRecursMonthly, 1, 0, 0, 0, 0,
         Ole(2009, 1, 1), Ole(2009, 5, 1),
         {"2009-01-31 12:00", "2009-02-28 12:00", "2009-03-31 12:00", "2009-04-30 12:00"}},
        {"last Tuesday of the month", Ole(2009, 3, 31, 10), olRecursMonthNth, 1, olTuesday, 5, 0, 0, Ole(2009, 3, 1),
         Ole(2009, 6, 1), {"2009-03-31 10:00", "2009-04-28 10:00", "2009-05-26 10:00"}},
        {"second Monday every third month", Ole(2009, 1, 12, 7), olRecursMonthNth, 3, olMonday, 2, 0, 0,
         Ole(2009, 1, 1), Ole(2010, 1, 1),
         {"2009-01-12 07:00", "2009-04-13 07:00", "2009-07-13 07:00", "2009-10-12 07:00"}},
        {"29 February in other years", Ole(2008, 2, 29, 0), olRecursYearly, 1, 0, 0, 0, 0, Ole(2008, 1, 1),
         Ole(2012, 12, 31), {"2008-02-29 00:00", "2009-02-28 00:00", "2010-02-28 00:00", "2011-02-28 00:00",
                             "2012-02-29 00:00"}},
        {"fourth Thursday of November", Ole(2008, 11, 27, 15), olRecursYearNth, 1, olThursday, 4, 0, 0,
         Ole(2008, 1, 1), Ole(2010, 12, 31), {"2008-11-27 15:00", "2009-11-26 15:00", "2010-11-25 15:00"}},
        {"ends after three", Ole(2009, 3, 30, 9), olRecursDaily, 1, 0, 0, 3, 0, Ole(2009, 1, 1), Ole(2010, 1, 1),
         {"2009-03-30 09:00", "2009-03-31 09:00", "2009-04-01 09:00"}},
        {"every other day for ten, from after the sixth", Ole(2009, 3, 1, 9), olRecursDaily, 2, 0, 0, 10, 0,
         Ole(2009, 3, 12), Ole(2010, 1, 1),
         {"2009-03-13 09:00", "2009-03-15 09:00", "2009-03-17 09:00", "2009-03-19 09:00"}},
        {"Tue Thu every other week for seven, started on a Thursday, from its fourth week", Ole(2009, 3, 5, 9),
         olRecursWeekly, 2, olTuesday | olThursday, 0, 7, 0, Ole(2009, 3, 24), Ole(2010, 1, 1),
         {"2009-03-31 09:00", "2009-04-02 09:00", "2009-04-14 09:00", "2009-04-16 09:00"}},
        {"weekly for four, asked after its end", Ole(2009, 3, 4, 9), olRecursWeekly, 1, 0, 0, 4, 0,
         Ole(2009, 3, 26), Ole(2010, 1, 1), {}},
        {"ends on a day, that day included", Ole(2009, 3, 4, 9), olRecursWeekly, 1, 0, 0, 0, Ole(2009, 3, 18),
         Ole(2009, 1, 1), Ole(2010, 1, 1), {"2009-03-04 09:00", "2009-03-11 09:00", "2009-03-18 09:00"}},
        {"weekly on no weekday, as a damaged row may say", Ole(2009, 3, 4, 9), olRecursWeekly, 1, 0x80, 0, 0, 0,
         Ole(2009, 3, 1), Ole(2009, 4, 1), {}},
    };
    // The case name goes with each failure, since every row runs in the same test.
    for (const PatternCase& c : cases) {
        const ItemData series = Series(c);
        std::vector<std::string> got;
        for (const auto& o : platform::pim::SeriesOccurrences(series, c.from, c.to)) got.push_back(Text(o.start));
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// A daily series at 22:00 with two exceptions: the 3rd's occurrence is moved to 06:00 on the 5th,
// and the 4th's is deleted.
TEST(Recurrence, OccurrenceOnDayFollowsChangesAndDeletions) {
    PatternCase c{"", Ole(2009, 3, 2, 22), olRecursDaily, 1, 0, 0, 0, 0, 0, 0, {}};
    ItemData series = Series(c);
    // OleDay gives the whole-day number that exceptions are keyed by, through originalDay.
    const std::int64_t day3 = platform::pim::OleDay(Ole(2009, 3, 3));
    const std::int64_t day4 = platform::pim::OleDay(Ole(2009, 3, 4));
    platform::pim::ExceptionData moved;
    moved.originalDay = day3;
    moved.start = Ole(2009, 3, 5, 6);
    moved.duration = 30;
    platform::pim::ExceptionData gone;
    gone.originalDay = day4;
    gone.deleted = true;
    series.exceptions = {moved, gone};

    // The 2nd has no exception, so the regular 22:00 occurrence is returned.
    const auto on2 = platform::pim::OccurrenceOnDay(series, platform::pim::OleDay(Ole(2009, 3, 2)));
    ASSERT_TRUE(on2);
    EXPECT_EQ(Text(on2->start), "2009-03-02 22:00");
    EXPECT_FALSE(platform::pim::OccurrenceOnDay(series, day3)) << "moved away";
    EXPECT_FALSE(platform::pim::OccurrenceOnDay(series, day4)) << "deleted";
    // The 5th holds both its own 22:00 occurrence and the one moved there; the earlier one is
    // expected, and originalDay still names the 3rd.
    const auto on5 = platform::pim::OccurrenceOnDay(series, platform::pim::OleDay(Ole(2009, 3, 5)));
    ASSERT_TRUE(on5);
    EXPECT_EQ(Text(on5->start), "2009-03-05 06:00") << "the moved one comes first that day";
    EXPECT_EQ(on5->originalDay, day3);
    EXPECT_FALSE(platform::pim::OccurrenceOnDay(series, platform::pim::OleDay(Ole(2009, 3, 1)))) << "before the start";
}

// For Monday and Thursday each week, the day after Monday is Thursday. The shortest gap is Monday
// to Thursday, three days or 4320 minutes, rather than Thursday to the next Monday, which is four.
TEST(Recurrence, NextDayAndShortestGap) {
    PatternCase weekly{"", Ole(2009, 3, 2, 8), olRecursWeekly, 1, olMonday | olThursday, 0, 0, 0, 0, 0, {}};
    const ItemData s = Series(weekly);
    EXPECT_EQ(*platform::pim::NextPatternDay(s.recurrence, platform::pim::OleDay(Ole(2009, 3, 2))),
              platform::pim::OleDay(Ole(2009, 3, 5)));
    EXPECT_EQ(*platform::pim::ShortestGapMinutes(s.recurrence), 3 * 1440);
    // A daily series of two, from Monday the 2nd, ends on the 3rd, so nothing follows that day.
    PatternCase counted{"", Ole(2009, 3, 2, 8), olRecursDaily, 1, 0, 0, 2, 0, 0, 0, {}};
    const ItemData c = Series(counted);
    EXPECT_FALSE(platform::pim::NextPatternDay(c.recurrence, platform::pim::OleDay(Ole(2009, 3, 3))))
        << "the count is used up";
}

}  // namespace

namespace {

// Dates are rounded half away from zero, to the minute for the day tests and to the second for the
// fields: a time stored half way goes to the later minute or second, before 1900 as after it. The
// dates below are ties exactly (1/64 day is 22.5 minutes, 1/256 day 337.5 seconds).
TEST(OleDates, RoundHalfAwayFromZeroToTheMinuteAndTheSecond) {
    // A date and the whole minutes OleMinutes must give for it.
    struct Case {
        DATE date;
        std::int64_t minutes;
    };
    // A tie rounds up in size: 22.5 minutes gives 23, and -22.5 gives -23. One step toward zero
    // gives 22 and -22. -3.25 is read as a plain count of days, giving 3 days and 6 hours below
    // zero.
    const Case cases[] = {
        {1.0 / 64, 23},
        {std::nextafter(1.0 / 64, 0.0), 22},
        {-1.0 / 64, -23},
        {std::nextafter(-1.0 / 64, 0.0), -22},
        {46000 + 1.0 / 64, 46000 * 1440 + 23},
        {-3.25, -3 * 1440 - 360},
        {platform::pim::kNoDate, static_cast<std::int64_t>(platform::pim::kNoDate) * 1440},
    };
    // The date goes with each failure so that a wrong case can be named.
    for (const Case& c : cases) EXPECT_EQ(platform::pim::OleMinutes(c.date), c.minutes) << c.date;

    // Reads the calendar fields, including the weekday, that OleToSystemTime fills for a date, and
    // fails if it reports no success.
    const auto fields = [](DATE date) {
        SYSTEMTIME t{};
        EXPECT_TRUE(platform::pim::OleToSystemTime(date, t)) << date;
        return std::vector<int>({t.wYear, t.wMonth, t.wDay, t.wDayOfWeek, t.wHour, t.wMinute, t.wSecond});
    };
    // 1/256 day is 337.5 seconds, or 5 minutes 37.5 seconds, and the tie goes up to 38.
    EXPECT_EQ(fields(46000 + 1.0 / 256), std::vector<int>({2025, 12, 9, 2, 0, 5, 38}));  // a Tuesday
    // Below zero the time is counted back from midnight. A size of 337.5 rounds away from zero to
    // 338, which gives 23:54:22 on the day before.
    EXPECT_EQ(fields(-1.0 / 256), std::vector<int>({1899, 12, 29, 5, 23, 54, 22}));   // a Friday
    // Just under the tie, the size rounds down to 337 seconds, which gives 23:54:23.
    EXPECT_EQ(fields(std::nextafter(-1.0 / 256, 0.0)), std::vector<int>({1899, 12, 29, 5, 23, 54, 23}));
}

}  // namespace
