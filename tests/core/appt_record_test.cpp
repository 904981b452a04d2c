// Appointment records: the day tests of timed, all-day and multi-day appointments, time spans,
// copying, categories and the text search.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "core/appt_record.h"

namespace {

// Only the start, the duration in minutes and the all-day value are set; every other field keeps
// ApptRecord's defaults.
ApptRecord Appt(DateRec start, LONG minutes, LONG allDay = 0) {
    ApptRecord appt;
    appt.start = start;
    appt.duration = minutes;
    appt.allDay = allDay;
    return appt;
}

struct Day {
    int year, month, day;
};

// pos is what ApptDayPos gives for the day. The cases below expect −1 for a day not covered and
// for a covered one-day all-day item, 0 for the first day, 1 for a day in between and 2 for the
// last day.
struct DayCase {
    Day day;
    bool covers;
    int pos;
    bool endsOn;
};

void ExpectDays(const ApptRecord& appt, std::initializer_list<DayCase> cases) {
    for (const DayCase& c : cases) {
        // Each failure is tagged with the day being checked, since one appointment is tested on
        // several days.
        SCOPED_TRACE(testing::Message() << c.day.year << "-" << c.day.month << "-" << c.day.day);
        EXPECT_EQ(ApptCoversDay(appt, c.day.year, c.day.month, c.day.day), c.covers);
        EXPECT_EQ(ApptDayPos(appt, c.day.year, c.day.month, c.day.day), c.pos);
        EXPECT_EQ(ApptEndsOn(appt, c.day.year, c.day.month, c.day.day), c.endsOn);
    }
}

TEST(ApptRecord, ConstructionDefaults) {
    const ApptRecord appt;
    EXPECT_EQ(appt.busyStatus, 2);
    EXPECT_EQ(appt.icon, -1);
    EXPECT_EQ(appt.oid, -1);
    EXPECT_EQ(appt.colour, 0xFFFFFFu);
    EXPECT_EQ(appt.start.wYear, 0);
    EXPECT_EQ(appt.categories.List().GrowStep(), 64);

    ApptRecord changed = Appt(DateRec(2009, 3, 5), 30);
    changed.subject = u"Kept";
    changed.busyStatus = 0;
    changed.oid = 7;
    // The reset brings busyStatus, oid and duration back to their defaults but keeps the subject.
    ApptRecDefaults(changed);
    EXPECT_EQ(changed.busyStatus, 2);
    EXPECT_EQ(changed.oid, -1);
    EXPECT_EQ(changed.duration, 0);
    EXPECT_EQ(changed.subject, u"Kept");
}

TEST(ApptRecord, TimedAppointmentOverMidnightEndsOnTheNextDay) {
    // 22:00 plus 120 minutes ends at exactly 00:00 on 6 March, yet 6 March still counts as covered
    // and as the end day.
    const ApptRecord appt = Appt(DateRec(2009, 3, 5, 22, 0, 0), 120);
    EXPECT_TRUE(ApptSpansDays(appt));
    ExpectDays(appt, {
                         {{2009, 3, 4}, false, -1, false},
                         {{2009, 3, 5}, true, 0, false},
                         {{2009, 3, 6}, true, 2, true},
                         {{2009, 3, 7}, false, -1, false},
                     });
}

TEST(ApptRecord, AllDayAppointmentsEndTheDayBefore) {
    // An all-day item of 1440 minutes from midnight on 5 March covers only 5 March. Its end at the
    // next midnight is taken as the day before.
    const ApptRecord oneDay = Appt(DateRec(2009, 3, 5), 1440, 1);
    EXPECT_FALSE(ApptSpansDays(oneDay));
    ExpectDays(oneDay, {
                           {{2009, 3, 5}, true, -1, true},
                           {{2009, 3, 6}, false, -1, false},
                       });

    // −1 is accepted as all-day just like 1. Its 2880 minutes cover 5 and 6 March but not 7 March.
    const ApptRecord twoDays = Appt(DateRec(2009, 3, 5), 2880, -1);  // POOM's true
    EXPECT_TRUE(ApptSpansDays(twoDays));
    ExpectDays(twoDays, {
                            {{2009, 3, 5}, true, 0, false},
                            {{2009, 3, 6}, true, 2, true},
                            {{2009, 3, 7}, false, -1, false},
                        });
}

TEST(ApptRecord, MultiDayAppointmentCoversTheDaysBetween) {
    // 09:00 on 27 February 2009 plus four days ends at 09:00 on 3 March. 2009 is not a leap year,
    // so 28 February and 1 to 2 March are the days in between.
    const ApptRecord appt = Appt(DateRec(2009, 2, 27, 9, 0, 0), 4 * 1440);  // over the month end
    ExpectDays(appt, {
                         {{2009, 2, 28}, true, 1, false},
                         {{2009, 3, 1}, true, 1, false},
                         {{2009, 3, 3}, true, 2, true},
                     });
}

TEST(ApptRecord, StartsOnAndAfterDay) {
    const ApptRecord appt = Appt(DateRec(2009, 3, 5, 10, 0, 0), 60);
    EXPECT_TRUE(ApptStartsOn(appt, 2009, 3, 5));
    EXPECT_FALSE(ApptStartsAfterDay(appt, 2009, 3, 5));
    // ApptStartsAfterDay is true only for days before the start's day, including across a year
    // end. It is false on the start's day and on later days.
    EXPECT_TRUE(ApptStartsAfterDay(appt, 2009, 3, 4));
    EXPECT_TRUE(ApptStartsAfterDay(appt, 2008, 12, 31));
    EXPECT_FALSE(ApptStartsAfterDay(appt, 2010, 1, 1));
}

// Unlike the all-day appointment, a span of 1440 minutes from midnight on 5 March also covers 6
// March, where its end falls.
TEST(ApptRecord, TimeSpansHaveNoAllDayCorrection) {
    TimeSpan span;
    span.start = DateRec(2009, 3, 5);
    span.minutes = 1440;
    EXPECT_TRUE(SpanSpansDays(span));  // ends at midnight of the next day
    EXPECT_TRUE(SpanCoversDay(span, 2009, 3, 6));
    EXPECT_FALSE(SpanCoversDay(span, 2009, 3, 7));
    span.minutes = 60;
    EXPECT_FALSE(SpanSpansDays(span));
    EXPECT_TRUE(SpanStartsOn(span, 2009, 3, 5));
    // Sixty minutes from 00:00 gives an end at 01:00.
    DateRec end = GetSpanEnd(span);
    EXPECT_EQ(end.wHour, 1);
}

// The day tests of a start and its minutes against the standard library's own calendar: the days
// a span covers, whether it or a timed appointment runs into a later day, and an end at a later
// midnight taken a minute earlier. Starts just after and before midnight (one with seconds), at the
// ends of months, years and a leap February; minutes up to and past whole days.
TEST(ApptRecord, DayTestsCountTheDaysFromTheStartToTheEnd) {
    using namespace std::chrono;
    const DateRec starts[] = {DateRec(2024, 2, 28, 0, 0),       DateRec(2024, 2, 28, 23, 59),
                              DateRec(2023, 2, 28, 23, 59),     DateRec(2025, 12, 31, 23, 0),
                              DateRec(2026, 1, 1, 0, 1),        DateRec(2026, 3, 31, 12, 30),
                              DateRec(2026, 4, 30, 23, 59, 30)};
    const LONG lengths[] = {0, 1, 59, 60, 1439, 1440, 1441, 2879, 2880, 2881, 10 * 1440 - 1, 45 * 1440 + 17};
    for (const DateRec& start : starts) {
        const sys_days startDay{year{start.wYear} / start.wMonth / start.wDay};
        for (const LONG length : lengths) {
            // The end is built with chrono from the start day's midnight, so month, year and
            // leap-day rollovers come from the standard library.
            const sys_seconds end = startDay + hours{start.wHour} + minutes{start.wMinute + length} + seconds{start.wSecond};
            const sys_days lastDay = floor<days>(end);
            std::ostringstream name;
            name << start.wYear << "-" << start.wMonth << "-" << start.wDay << " " << start.wHour << ":" << start.wMinute
                 << ":" << start.wSecond << " for " << length << " minutes";
            TimeSpan span;
            span.start = start;
            span.minutes = length;
            EXPECT_EQ(SpanSpansDays(span), lastDay != startDay) << name.str();
            EXPECT_EQ(ApptSpansDays(Appt(start, length)), lastDay != startDay) << name.str();
            // The shortening applies only when the end lands exactly on a later midnight. For
            // example, 2024-02-28 00:00 for 1440 minutes ends at 29 February 00:00, so 1439
            // minutes are expected. The start with 30 seconds never lands on a midnight.
            const bool laterMidnight = length > 0 && end == lastDay && lastDay != startDay;
            EXPECT_EQ(CoveredMinutes(start, length, false, MidnightRule::Shorten), laterMidnight ? length - 1 : length)
                << name.str();
            // Three days on each side are checked as well, so a span reported as starting too
            // early or running too long also fails.
            for (sys_days day = startDay - days{3}; day <= lastDay + days{3}; day += days{1}) {
                const year_month_day ymd{day};
                const int y = static_cast<int>(ymd.year());
                const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
                const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
                EXPECT_EQ(SpanCoversDay(span, y, m, d), day >= startDay && day <= lastDay)
                    << name.str() << ", on " << y << "-" << m << "-" << d;
            }
        }
    }
}

TEST(ApptRecord, CopiesAreDeepAndRecomputeTheWeekday) {
    ApptRecord appt = Appt(DateRec(2009, 3, 5), 30);
    // 5 March 2009 is a Thursday, so the copy must give weekday 4 whatever the source held, and
    // its milliseconds must be 0.
    appt.start.wDayOfWeek = 0;  // a stale weekday
    appt.start.wMilliseconds = 500;
    appt.categories.Append(u"Work");
    ApptRecord copy = appt;
    EXPECT_EQ(copy.start.wDayOfWeek, 4);
    EXPECT_EQ(copy.start.wMilliseconds, 0);
    // Appending to the copy's categories must leave the source with one entry, and assignment must
    // replace "Old" rather than add to it.
    copy.categories.Append(u"Home");
    EXPECT_EQ(appt.categories.Size(), 1);
    ApptRecord assigned;
    assigned.categories.Append(u"Old");
    assigned = appt;
    EXPECT_EQ(JoinApptCats(assigned), u"Work");
}

TEST(ApptRecord, CategoriesAndSearch) {
    ApptRecord appt;
    EXPECT_EQ(JoinApptCats(appt), u"");
    appt.categories.Append(u"Work");
    appt.categories.Append(u"Prj:Garden");
    // Categories are joined with commas in the order they were added.
    EXPECT_EQ(JoinApptCats(appt), u"Work,Prj:Garden");
    // The match ignores case but needs the whole category name, so "Wor" does not match.
    EXPECT_TRUE(ApptHasCat(appt, u"wORK"));
    EXPECT_FALSE(ApptHasCat(appt, u"Wor"));

    appt.subject = u"Dentist";
    appt.location = u"Main Street";
    appt.notes = u"Bring the CARD";
    // An empty search text matches. Otherwise the text is found, ignoring case, in the subject,
    // location or notes.
    EXPECT_TRUE(ApptMatchText(appt, u""));
    EXPECT_TRUE(ApptMatchText(appt, u"DENT"));
    EXPECT_TRUE(ApptMatchText(appt, u"street"));
    EXPECT_TRUE(ApptMatchText(appt, u"card"));
    EXPECT_FALSE(ApptMatchText(appt, u"Work"));  // categories are not searched
}

}  // namespace
