// Item collections: the month query the calendar makes (Restrict on [Start] with IncludeRecurrences),
// dates in the restriction, Sort, and single occurrences found, changed and deleted.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <iterator>
#include <mutex>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "pim/restriction.h"
#include "pim/store.h"
#include "pim_test_support.h"
#include "platform/device.h"
#include "platform/testing_pim.h"
#include "platform/text.h"
#include "tests/support/store_bytes.h"

namespace {

using pimtest::Ole;
using pimtest::Ref;
using pimtest::Take;

class Collections : public pimtest::PimTest {
protected:
    // The list of the items `restriction` keeps; null when Restrict fails.
    static Ref<IPOutlookItemCollection> Restricted(IPOutlookItemCollection* items, const char16_t* restriction) {
        IPOutlookItemCollection* raw = nullptr;
        EXPECT_EQ(items->Restrict(restriction, &raw), S_OK) << platform::ToUtf8(restriction);
        return Ref<IPOutlookItemCollection>(raw);
    }
    static int CountOf(IPOutlookItemCollection* items) {
        int count = 0;
        if (items) items->get_Count(&count);
        return count;
    }
    CEOID SaveSeries(const char16_t* subject, DATE start, LONG minutes, LONG type, LONG occurrences = 0) {
        auto a = Create<IAppointment>(olAppointmentItem);
        a->put_Subject(subject);
        a->put_Start(start);
        a->put_Duration(minutes);
        a->put_ReminderSet(VARIANT_FALSE);
        IRecurrencePattern* p = nullptr;
        a->GetRecurrencePattern(&p);
        Ref<IRecurrencePattern> pattern(p);
        pattern->put_RecurrenceType(type);
        if (occurrences) {
            pattern->put_NoEndDate(VARIANT_FALSE);
            pattern->put_Occurrences(occurrences);
        }
        EXPECT_EQ(a->Save(), S_OK);
        LONG oid = 0;
        a->get_Oid(&oid);
        return static_cast<CEOID>(oid);
    }

    // The occurrence of a series on that day, as its pattern gives it (null when there is none).
    Ref<IAppointment> Occurrence(CEOID series, DATE day) {
        auto appointment = Get<IAppointment>(series);
        IRecurrencePattern* raw = nullptr;
        EXPECT_EQ(appointment->GetRecurrencePattern(&raw), S_OK);
        Ref<IRecurrencePattern> pattern(raw);
        IAppointment* occurrence = nullptr;
        EXPECT_EQ(pattern->GetOccurrence(day, &occurrence), S_OK);
        return Ref<IAppointment>(occurrence);
    }
    // The occurrence of that day moved to `start`, with its own subject when one is given.
    void MoveOccurrence(CEOID series, DATE day, DATE start, const char16_t* subject = nullptr) {
        auto moved = Occurrence(series, day);
        ASSERT_TRUE(moved);
        if (subject) moved->put_Subject(subject);
        moved->put_Start(start);
        ASSERT_EQ(moved->Save(), S_OK);
    }
    void DeleteOccurrence(CEOID series, DATE day) {
        auto gone = Occurrence(series, day);
        ASSERT_TRUE(gone);
        ASSERT_EQ(gone->Delete(), S_OK);
    }

    // What the calendar reads for one window: (OID, start) of each element.
    std::vector<std::pair<CEOID, DATE>> Query(const char16_t* restriction, bool occurrences = true) {
        auto items = Items(olFolderCalendar);
        items->put_IncludeRecurrences(occurrences ? VARIANT_TRUE : VARIANT_FALSE);
        const auto found = Restricted(items.get(), restriction);
        std::vector<std::pair<CEOID, DATE>> result;
        const int count = CountOf(found.get());
        for (int i = 1; i <= count; ++i) {
            IDispatch* item = nullptr;
            EXPECT_EQ(found->Item(i, &item), S_OK);
            Ref<IAppointment> a(static_cast<IAppointment*>(item));
            LONG oid = 0;
            DATE start = 0;
            a->get_Oid(&oid);
            a->get_Start(&start);
            result.emplace_back(static_cast<CEOID>(oid), start);
        }
        return result;
    }
};

TEST_F(Collections, MonthWindowGivesEachOccurrenceInStartOrder) {
    const CEOID single = SaveAppt(u"Dentist", Ole(2009, 3, 10, 14), 30);
    SaveAppt(u"Outside", Ole(2009, 4, 7, 0), 30);  // the window ends before 7 April, 00:00
    const CEOID early = SaveAppt(u"Edge", Ole(2009, 2, 23, 0), 30);
    const CEOID weekly = SaveSeries(u"Standup", Ole(2009, 3, 3, 9), 15, olRecursWeekly);
    const CEOID nightly = SaveSeries(u"Night shift", Ole(2009, 4, 5, 22), 480, olRecursDaily, 3);

    const auto got = Query(u"[Start] >= \"02/23/2009\" AND [Start] < \"04/07/2009\"");
    std::vector<std::pair<CEOID, DATE>> expected = {
        {early, Ole(2009, 2, 23, 0)},     {weekly, Ole(2009, 3, 3, 9)},   {single, Ole(2009, 3, 10, 14)},
        {weekly, Ole(2009, 3, 10, 9)},    {weekly, Ole(2009, 3, 17, 9)},  {weekly, Ole(2009, 3, 24, 9)},
        {weekly, Ole(2009, 3, 31, 9)},    {nightly, Ole(2009, 4, 5, 22)}, {nightly, Ole(2009, 4, 6, 22)},
    };
    std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.second < b.second; });
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, expected[i].first) << i;
        EXPECT_NEAR(got[i].second, expected[i].second, 1e-6) << i;
    }
    // Without occurrences a series stands once, by its own start.
    const auto series = Query(u"[Start] >= \"02/23/2009\" AND [Start] < \"04/07/2009\"", false);
    EXPECT_EQ(series.size(), 4u);
}

// Elements of one start keep one order, query after query: the single items by OID, then the series
// by OID (the month cache drops an element that repeats the one before it).
TEST_F(Collections, ElementsOfOneStartComeSinglesFirstThenSeries) {
    const DATE nine = Ole(2009, 3, 10, 9);
    const CEOID firstSeries = SaveSeries(u"Standup", Ole(2009, 3, 3, 9), 15, olRecursWeekly);
    const CEOID firstSingle = SaveAppt(u"Dentist", nine, 30);
    const CEOID secondSeries = SaveSeries(u"Review", nine, 60, olRecursDaily, 2);
    const CEOID secondSingle = SaveAppt(u"Call", nine, 10);
    SaveAppt(u"Later", Ole(2009, 3, 10, 10), 10);

    for (int query = 0; query < 2; ++query) {
        std::vector<CEOID> atNine;
        for (const auto& [oid, start] : Query(u"[Start] >= \"02/23/2009\" AND [Start] < \"04/07/2009\""))
            if (std::abs(start - nine) < 1e-6) atNine.push_back(oid);
        EXPECT_EQ(atNine, (std::vector<CEOID>{firstSingle, secondSingle, firstSeries, secondSeries})) << query;
    }
}

// A window of thousands of occurrences (a calendar of many series) keeps the same order: by start,
// those of one start the single items by OID, then the series by OID.
TEST_F(Collections, AWindowOfThousandsOfOccurrencesKeepsTheOrderOfOneStart) {
    std::vector<CEOID> singles;
    std::vector<CEOID> series;
    for (int i = 0; i < 100; ++i) {
        // Every other series begins at nine, the others at ten, so that each hour holds many.
        series.push_back(SaveSeries(u"Daily", Ole(2009, 2, 20, 9 + i % 2), 30, olRecursDaily));
        if (i % 25 == 0) singles.push_back(SaveAppt(u"Call", Ole(2009, 3, 10 + i / 25, 9), 10));
    }
    const auto got = Query(u"[Start] >= \"02/23/2009\" AND [Start] < \"04/07/2009\"");
    ASSERT_EQ(got.size(), 100u * 43 + singles.size());
    for (std::size_t i = 1; i < got.size(); ++i) {
        const auto& [oid, start] = got[i];
        const auto& [prevOid, prevStart] = got[i - 1];
        ASSERT_GE(start, prevStart - 1e-6) << i;
        if (std::abs(start - prevStart) > 1e-6) continue;
        const bool single = std::count(singles.begin(), singles.end(), oid) != 0;
        const bool prevSingle = std::count(singles.begin(), singles.end(), prevOid) != 0;
        if (single == prevSingle) ASSERT_GT(oid, prevOid) << i;
        else ASSERT_TRUE(prevSingle) << i;
    }
}

TEST_F(Collections, RestrictionDatesFollowTheProfileShortDate) {
    platform::DeviceProfile profile;
    profile.shortDate = u"dd.MM.yyyy";
    device.SetProfile(profile);
    const struct {
        const char16_t* text;
        DATE expected;
    } kCases[] = {
        {u"03.04.2009", Ole(2009, 4, 3)},        // the profile's order, day first
        {u"04/23/2009", Ole(2009, 4, 23)},       // month first when the profile's order cannot be
        {u"03.04.2009 2:30 PM", Ole(2009, 4, 3, 14, 30)},
        {u"03.04.09", Ole(2009, 4, 3)},
    };
    for (const auto& c : kCases) {
        const auto date = platform::pim::ParseRestrictionDate(c.text);
        ASSERT_TRUE(date) << platform::ToUtf8(c.text);
        EXPECT_NEAR(*date, c.expected, 1e-9);
    }
    EXPECT_FALSE(platform::pim::ParseRestrictionDate(u"31.31.2009"));
    EXPECT_FALSE(platform::pim::ParseRestrictionDate(u"soon"));
}

TEST_F(Collections, SortByNameIgnoresCase) {
    for (const char16_t* company : {u"beta", u"Alpha", u"gamma"}) {
        auto c = Create<IContact>(olContactItem);
        c->put_CompanyName(company);
        c->Save();
    }
    auto items = Items(olFolderContacts);
    ASSERT_EQ(items->Sort(u"[CompanyName]", VARIANT_FALSE), S_OK);
    std::vector<std::u16string> names;
    for (int i = 1; i <= 3; ++i) {
        IDispatch* item = nullptr;
        items->Item(i, &item);
        Ref<IContact> c(static_cast<IContact*>(item));
        BSTR b = nullptr;
        c->get_CompanyName(&b);
        names.push_back(Take(b));
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma"}));
    EXPECT_EQ(items->Sort(u"[Nothing]", VARIANT_FALSE), E_INVALIDARG);
}

TEST_F(Collections, GetOccurrenceByDayAndChangingOrDeletingOne) {
    const CEOID oid = SaveSeries(u"Late", Ole(2009, 12, 30, 22), 240, olRecursDaily);
    auto series = Get<IAppointment>(oid);
    IRecurrencePattern* raw = nullptr;
    ASSERT_EQ(series->GetRecurrencePattern(&raw), S_OK);
    Ref<IRecurrencePattern> pattern(raw);

    IAppointment* occ = nullptr;
    EXPECT_EQ(pattern->GetOccurrence(Ole(2009, 12, 29), &occ), E_FAIL) << "before the series";
    EXPECT_EQ(occ, nullptr);
    // The day after an occurrence that ran past midnight has its own occurrence only.
    ASSERT_EQ(pattern->GetOccurrence(Ole(2010, 1, 1), &occ), S_OK);
    {
        Ref<IAppointment> o(occ);
        DATE start = 0;
        o->get_Start(&start);
        EXPECT_DOUBLE_EQ(start, Ole(2010, 1, 1, 22));
        LONG id = 0;
        o->get_Oid(&id);
        EXPECT_EQ(static_cast<CEOID>(id), oid) << "occurrences report their series";
        o->put_Subject(u"Moved");
        o->put_Start(Ole(2010, 1, 2, 6));
        ASSERT_EQ(o->Save(), S_OK);
    }
    ASSERT_EQ(pattern->GetOccurrence(Ole(2009, 12, 31), &occ), S_OK);
    {
        Ref<IAppointment> o(occ);
        ASSERT_EQ(o->Delete(), S_OK);
    }
    EXPECT_EQ(pattern->GetOccurrence(Ole(2009, 12, 31), &occ), E_FAIL) << "deleted";

    const auto got = Query(u"[Start] >= \"12/30/2009\" AND [Start] < \"01/03/2010\"");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_DOUBLE_EQ(got[0].second, Ole(2009, 12, 30, 22));
    EXPECT_DOUBLE_EQ(got[1].second, Ole(2010, 1, 2, 6));
    EXPECT_DOUBLE_EQ(got[2].second, Ole(2010, 1, 2, 22));
    IDispatch* item = nullptr;
    auto items = Items(olFolderCalendar);
    items->put_IncludeRecurrences(VARIANT_TRUE);
    IPOutlookItemCollection* r = nullptr;
    items->Restrict(u"[Start] >= \"01/02/2010\" AND [Start] < \"01/02/2010 12:00\"", &r);
    Ref<IPOutlookItemCollection> morning(r);
    ASSERT_EQ(morning->Item(1, &item), S_OK);
    Ref<IAppointment> moved(static_cast<IAppointment*>(item));
    BSTR b = nullptr;
    moved->get_Subject(&b);
    EXPECT_EQ(Take(b), u"Moved");
}

// A change of the series' time or length left its changed occurrences behind, and a change of its
// pattern left those on days it no longer gave: each occurrence on the series' time moves with it
// (one with only its location changed too), one the user moved to a time of its own stays, even an
// hour off; a new pattern keeps only the changed occurrences of its days, and the pattern's
// Exceptions count what it keeps.
TEST_F(Collections, ASeriesChangeCarriesItsChangedOccurrences) {
    const CEOID oid = SaveSeries(u"Daily", Ole(2026, 12, 7, 10), 60, olRecursDaily);  // from a Monday
    {
        auto located = Occurrence(oid, Ole(2026, 12, 8));
        located->put_Location(u"Room 2");
        ASSERT_EQ(located->Save(), S_OK);
    }
    MoveOccurrence(oid, Ole(2026, 12, 9), Ole(2026, 12, 9, 9));              // the user's, an hour early
    MoveOccurrence(oid, Ole(2026, 12, 10), Ole(2026, 12, 10, 16, 30));       // the user's own time
    MoveOccurrence(oid, Ole(2026, 12, 12), Ole(2026, 12, 12, 9), u"Sat");    // a Saturday, renamed
    ASSERT_EQ(Occurrence(oid, Ole(2026, 12, 13))->Delete(), S_OK);

    auto series = Get<IAppointment>(oid);
    series->put_Start(Ole(2026, 12, 7, 12));
    series->put_Duration(90);
    ASSERT_EQ(series->Save(), S_OK);
    const struct {
        int day;
        DATE start;
        LONG minutes;
    } kMoved[] = {
        {7, Ole(2026, 12, 7, 12), 90},      {8, Ole(2026, 12, 8, 12), 90},   {9, Ole(2026, 12, 9, 9), 60},
        {10, Ole(2026, 12, 10, 16, 30), 60}, {11, Ole(2026, 12, 11, 12), 90}, {12, Ole(2026, 12, 12, 9), 60},
    };
    for (const auto& c : kMoved) {
        auto o = Occurrence(oid, Ole(2026, 12, c.day));
        ASSERT_TRUE(o) << c.day;
        DATE start = 0;
        LONG minutes = 0;
        o->get_Start(&start);
        o->get_Duration(&minutes);
        EXPECT_DOUBLE_EQ(start, c.start) << "December " << c.day;
        EXPECT_EQ(minutes, c.minutes) << "December " << c.day;
    }

    // Every week day: the Saturday's changed occurrence and the Sunday's deletion go; the rest stay.
    auto weekly = Get<IAppointment>(oid);
    IRecurrencePattern* raw = nullptr;
    ASSERT_EQ(weekly->GetRecurrencePattern(&raw), S_OK);
    Ref<IRecurrencePattern> pattern(raw);
    const auto count = [&pattern] {
        IExceptions* list = nullptr;
        EXPECT_EQ(pattern->get_Exceptions(&list), S_OK);
        Ref<IExceptions> exceptions(list);
        int n = -1;
        if (exceptions) exceptions->get_Count(&n);
        return n;
    };
    EXPECT_EQ(count(), 5);
    pattern->put_RecurrenceType(olRecursWeekly);
    pattern->put_DayOfWeekMask(olMonday | olTuesday | olWednesday | olThursday | olFriday);
    EXPECT_EQ(count(), 3) << "the Saturday and the Sunday are no days of the new pattern";
    ASSERT_EQ(weekly->Save(), S_OK);
    const auto got = Query(u"[Start] >= \"12/07/2026\" AND [Start] < \"12/15/2026\"");
    ASSERT_EQ(got.size(), 6u);
    EXPECT_DOUBLE_EQ(got[2].second, Ole(2026, 12, 9, 9));
    EXPECT_DOUBLE_EQ(got[4].second, Ole(2026, 12, 11, 12));
    EXPECT_DOUBLE_EQ(got[5].second, Ole(2026, 12, 14, 12)) << "no Saturday, Sunday stays away by the pattern";
    auto located = Occurrence(oid, Ole(2026, 12, 8));
    BSTR where = nullptr;
    located->get_Location(&where);
    EXPECT_EQ(Take(where), u"Room 2");
}

// An occurrence an import keeps moved an hour for a change of the clocks moves with its series; one
// the user moved by an hour, or moved again after the import, keeps its time. A store made before the
// mark was kept reads each occurrence moved an hour, with nothing else of its own, as the import's:
// one the user moved an hour and renamed keeps its time there too.
TEST_F(Collections, OnlyTheClockMarkedOccurrencesMoveWithTheSeriesFromAnHourOff) {
    const CEOID oid = SaveSeries(u"Daily", Ole(2026, 12, 7, 10), 60, olRecursDaily);
    MoveOccurrence(oid, Ole(2026, 12, 9), Ole(2026, 12, 9, 9));
    MoveOccurrence(oid, Ole(2026, 12, 10), Ole(2026, 12, 10, 9));
    // Both as an import keeps them.
    ASSERT_NO_FATAL_FAILURE(ChangeStoreFile("UPDATE exceptions SET clock_moved = 1"));
    ASSERT_NO_FATAL_FAILURE(LogOn());
    MoveOccurrence(oid, Ole(2026, 12, 10), Ole(2026, 12, 10, 11));
    MoveOccurrence(oid, Ole(2026, 12, 11), Ole(2026, 12, 11, 11));
    MoveOccurrence(oid, Ole(2026, 12, 12), Ole(2026, 12, 12, 11), u"Own");
    const auto moveSeries = [&](int hour) {
        auto series = Get<IAppointment>(oid);
        series->put_Start(Ole(2026, 12, 7, hour));
        ASSERT_EQ(series->Save(), S_OK);
    };
    const auto expectStarts = [&](const char* when, const std::vector<std::pair<int, DATE>>& starts) {
        for (const auto& [day, start] : starts) {
            DATE got = 0;
            Occurrence(oid, Ole(2026, 12, day))->get_Start(&got);
            EXPECT_DOUBLE_EQ(got, start) << when << ", December " << day;
        }
    };
    ASSERT_NO_FATAL_FAILURE(moveSeries(12));
    expectStarts("marked", {{8, Ole(2026, 12, 8, 12)},
                            {9, Ole(2026, 12, 9, 11)},
                            {10, Ole(2026, 12, 10, 11)},
                            {11, Ole(2026, 12, 11, 11)},
                            {12, Ole(2026, 12, 12, 11)}});

    ASSERT_NO_FATAL_FAILURE(ChangeStoreFile("ALTER TABLE exceptions DROP COLUMN clock_moved; PRAGMA user_version = 4"));
    ASSERT_NO_FATAL_FAILURE(LogOn());
    ASSERT_NO_FATAL_FAILURE(moveSeries(13));
    expectStarts("older store", {{8, Ole(2026, 12, 8, 13)},
                                 {9, Ole(2026, 12, 9, 12)},
                                 {10, Ole(2026, 12, 10, 12)},
                                 {11, Ole(2026, 12, 11, 12)},
                                 {12, Ole(2026, 12, 12, 11)}});
}

TEST_F(Collections, RestrictionsCombineConditions) {
    SaveAppt(u"Lunch", Ole(2009, 3, 2, 12), 60);
    SaveAppt(u"lunch", Ole(2009, 3, 3, 12), 60);
    SaveAppt(u"Dinner", Ole(2009, 3, 3, 19), 60);
    const struct {
        const char16_t* text;
        std::size_t count;
    } kCases[] = {
        {u"[Subject] = \"LUNCH\"", 2},
        {u"[Subject] <> \"Lunch\" AND [Start] >= \"03/03/2009\"", 1},
        {u"([Subject] = \"Dinner\" OR [Start] < \"03/03/2009\") AND [Duration] = 60", 2},
        {u"[Start] >= \"03/03/2009 18:00\"", 1},
    };
    for (const auto& c : kCases) EXPECT_EQ(Query(c.text, false).size(), c.count) << platform::ToUtf8(c.text);
}

}  // namespace

namespace {

using pimtest::Ole;
using pimtest::Ref;

// The patterns the editors write (type, then the puts of their choice), read back as occurrences.
class PatternPuts : public pimtest::PimTest {};

struct Puts {
    const char* name;
    LONG type;
    LONG interval, mask, dayOfMonth, instance, monthOfYear;  // 0: not put
    std::vector<DATE> expected;                               // the first occurrences
};

TEST_F(PatternPuts, EditorChoicesGiveTheirOccurrences) {
    const DATE start = Ole(2011, 3, 22, 10);  // Tuesday 22 March, the 4th Tuesday
    const Puts kCases[] = {
        {"every week day", olRecursWeekly, 1, 62, 0, 0, 0,
         {Ole(2011, 3, 22, 10), Ole(2011, 3, 23, 10), Ole(2011, 3, 24, 10), Ole(2011, 3, 25, 10), Ole(2011, 3, 28, 10)}},
        {"every 2 weeks on Tuesday", olRecursWeekly, 2, olTuesday, 0, 0, 0,
         {Ole(2011, 3, 22, 10), Ole(2011, 4, 5, 10), Ole(2011, 4, 19, 10)}},
        {"day 22 of every 3 months", olRecursMonthly, 3, 0, 22, 0, 0,
         {Ole(2011, 3, 22, 10), Ole(2011, 6, 22, 10), Ole(2011, 9, 22, 10)}},
        {"4th Tuesday of the month, no interval put", olRecursMonthNth, 0, olTuesday, 0, 4, 0,
         {Ole(2011, 3, 22, 10), Ole(2011, 4, 26, 10), Ole(2011, 5, 24, 10)}},
        {"every March 22", olRecursYearly, 0, 0, 22, 0, 3, {Ole(2011, 3, 22, 10), Ole(2012, 3, 22, 10)}},
        {"4th Tuesday of March", olRecursYearNth, 0, olTuesday, 0, 4, 3,
         {Ole(2011, 3, 22, 10), Ole(2012, 3, 27, 10), Ole(2013, 3, 26, 10)}},
    };
    for (const Puts& c : kCases) {
        auto a = Create<IAppointment>(olAppointmentItem);
        a->put_Start(start);
        a->put_Duration(30);
        a->put_ReminderSet(VARIANT_FALSE);
        IRecurrencePattern* p = nullptr;
        ASSERT_EQ(a->GetRecurrencePattern(&p), S_OK);
        Ref<IRecurrencePattern> pattern(p);
        LONG type = 0;
        pattern->get_RecurrenceType(&type);
        EXPECT_EQ(type, -1) << "a pattern not yet set";
        ASSERT_EQ(pattern->put_RecurrenceType(c.type), S_OK);
        EXPECT_EQ(pattern->put_StartTime(start), S_OK);
        if (c.interval) {
            EXPECT_EQ(pattern->put_Interval(c.interval), S_OK);
        }
        if (c.mask) {
            EXPECT_EQ(pattern->put_DayOfWeekMask(c.mask), S_OK);
        }
        if (c.dayOfMonth) {
            EXPECT_EQ(pattern->put_DayOfMonth(c.dayOfMonth), S_OK);
        }
        if (c.instance) {
            EXPECT_EQ(pattern->put_Instance(c.instance), S_OK);
        }
        if (c.monthOfYear) {
            EXPECT_EQ(pattern->put_MonthOfYear(c.monthOfYear), S_OK);
        }
        EXPECT_EQ(pattern->put_NoEndDate(VARIANT_FALSE), S_OK);
        EXPECT_EQ(pattern->put_Occurrences(static_cast<LONG>(c.expected.size())), S_OK);
        ASSERT_EQ(a->Save(), S_OK) << c.name;
        LONG oid = 0;
        a->get_Oid(&oid);

        auto stored = Get<IAppointment>(static_cast<CEOID>(oid));
        IRecurrencePattern* sp = nullptr;
        stored->GetRecurrencePattern(&sp);
        Ref<IRecurrencePattern> storedPattern(sp);
        storedPattern->get_RecurrenceType(&type);
        EXPECT_EQ(type, c.type) << c.name;
        std::vector<DATE> got;
        for (DATE day = Ole(2011, 3, 1); day < Ole(2014, 1, 1); day += 1) {
            IAppointment* o = nullptr;
            if (FAILED(storedPattern->GetOccurrence(day, &o))) continue;
            Ref<IAppointment> occurrence(o);
            DATE s = 0;
            occurrence->get_Start(&s);
            got.push_back(s);
        }
        EXPECT_EQ(got, c.expected) << c.name;
        stored->Delete();
    }
}

TEST_F(PatternPuts, OutOfRangeValuesAreRefusedAndPatternCanBeCleared) {
    auto a = Create<IAppointment>(olAppointmentItem);
    IRecurrencePattern* p = nullptr;
    a->GetRecurrencePattern(&p);
    Ref<IRecurrencePattern> pattern(p);
    EXPECT_EQ(pattern->put_Interval(2), E_FAIL) << "no type yet";
    EXPECT_EQ(pattern->put_RecurrenceType(4), E_INVALIDARG);
    ASSERT_EQ(pattern->put_RecurrenceType(olRecursMonthly), S_OK);
    const struct {
        HRESULT (IRecurrencePattern::*put)(LONG);
        LONG value;
    } kBad[] = {{&IRecurrencePattern::put_Interval, 0},    {&IRecurrencePattern::put_DayOfMonth, 32},
                {&IRecurrencePattern::put_Instance, 6},    {&IRecurrencePattern::put_MonthOfYear, 13},
                {&IRecurrencePattern::put_DayOfWeekMask, 128}, {&IRecurrencePattern::put_Occurrences, 0}};
    for (const auto& b : kBad) EXPECT_EQ((pattern.get()->*b.put)(b.value), E_INVALIDARG) << b.value;
    ASSERT_EQ(a->ClearRecurrencePattern(), S_OK);
    VARIANT_BOOL recurring = VARIANT_TRUE;
    a->get_IsRecurring(&recurring);
    EXPECT_EQ(recurring, VARIANT_FALSE);
}

// A weekly pattern saved without any weekday (the custom week with no day ticked) would have no
// occurrence at all and the appointment would vanish from every view; it keeps its start's weekday.
TEST_F(PatternPuts, WeeklyPatternWithoutDaysKeepsItsStartDay) {
    auto a = Create<IAppointment>(olAppointmentItem);
    a->put_Start(Ole(2011, 3, 22, 10));
    a->put_ReminderSet(VARIANT_FALSE);
    IRecurrencePattern* p = nullptr;
    a->GetRecurrencePattern(&p);
    Ref<IRecurrencePattern> pattern(p);
    pattern->put_RecurrenceType(olRecursWeekly);
    pattern->put_DayOfWeekMask(0);
    ASSERT_EQ(a->Save(), S_OK);
    IAppointment* o = nullptr;
    ASSERT_EQ(pattern->GetOccurrence(Ole(2011, 3, 29), &o), S_OK);
    o->Release();
}

TEST_F(PatternPuts, DateConversionsOfTheApplication) {
    SYSTEMTIME st{};
    ASSERT_EQ(app->VariantTimeToSystemTime(POOM_NO_DATE, &st), S_OK);
    EXPECT_EQ(st.wYear, 4501);
    EXPECT_EQ(st.wMonth, 1);
    EXPECT_EQ(st.wDay, 1);
    ASSERT_EQ(app->VariantTimeToSystemTime(Ole(2009, 3, 1, 13, 45) + 30.0 / 86400, &st), S_OK);
    EXPECT_EQ(st.wDayOfWeek, 0) << "a Sunday";
    EXPECT_EQ(st.wHour, 13);
    EXPECT_EQ(st.wSecond, 30);
    DATE back = 0;
    ASSERT_EQ(app->SystemTimeToVariantTime(&st, &back), S_OK);
    EXPECT_NEAR(back, Ole(2009, 3, 1, 13, 45) + 30.0 / 86400, 1e-9);
    SYSTEMTIME bad{2009, 2, 0, 30, 0, 0, 0, 0};
    EXPECT_EQ(app->SystemTimeToVariantTime(&bad, &back), E_INVALIDARG);
    EXPECT_EQ(app->VariantTimeToSystemTime(1e9, &st), E_INVALIDARG);
}

}  // namespace

namespace {

// Everything a store read gives of an item, as one comparable text.
std::string Describe(const platform::pim::ItemData& item) {
    std::ostringstream s;
    s << item.oid << " kind " << static_cast<int>(item.kind);
    for (const auto& [id, value] : item.props) {
        s << " [" << id << "]";
        if (const auto* i = std::get_if<std::int64_t>(&value)) s << *i;
        else if (const auto* d = std::get_if<double>(&value)) s << *d;
        else if (const auto* t = std::get_if<std::u16string>(&value)) s << platform::ToUtf8(*t);
        else if (const auto* b = std::get_if<std::vector<BYTE>>(&value)) s << b->size() << " bytes";
    }
    for (const auto& c : item.categories) s << " cat " << platform::ToUtf8(c);
    const auto& r = item.recurrence;
    s << " pattern " << r.type << "/" << r.interval << "/" << r.dayOfWeekMask << "/" << r.occurrences << "/"
      << r.patternStart << "/" << r.patternEnd << "/" << r.noEndDate;
    for (const auto& e : item.exceptions)
        s << " ex " << e.originalDay << (e.deleted ? " deleted " : " ") << e.start << "/" << e.duration << "/"
          << platform::ToUtf8(e.subject.value_or(u"-"));
    for (const auto& x : item.recipients) s << " to " << platform::ToUtf8(x.name) << " <" << platform::ToUtf8(x.address) << ">";
    return s.str();
}

}  // namespace

// Lists read as a set give each item exactly as a single read does, and a date range takes every
// item that can have an occurrence in it (a series ended by count may come too; it gives none).
TEST_F(Collections, SetReadsGiveWhatSingleReadsGive) {
    const CEOID weekly = SaveSeries(u"Weekly", Ole(2009, 1, 5, 9), 30, olRecursWeekly);
    const CEOID ended = SaveSeries(u"Ended", Ole(2008, 1, 1, 9), 30, olRecursDaily, 3);
    const CEOID later = SaveSeries(u"Later", Ole(2009, 6, 1, 8), 30, olRecursDaily);
    // An occurrence of a later series moved into March, one of the weekly series deleted.
    ASSERT_NO_FATAL_FAILURE(MoveOccurrence(later, Ole(2009, 6, 2), Ole(2009, 3, 10, 7), u"Moved early"));
    ASSERT_NO_FATAL_FAILURE(DeleteOccurrence(weekly, Ole(2009, 3, 16)));
    std::vector<CEOID> singles;
    for (const DATE start : {Ole(2009, 3, 1), Ole(2009, 3, 31, 23, 59), Ole(2009, 4, 1), Ole(2009, 2, 28, 23, 59)}) {
        auto a = Create<IAppointment>(olAppointmentItem);
        a->put_Subject(u"Single");
        a->put_Start(start);
        a->put_Categories(u"Work, Home");
        IRecipients* rr = nullptr;
        ASSERT_EQ(a->get_Recipients(&rr), S_OK);
        Ref<IRecipients> recipients(rr);
        IRecipient* one = nullptr;
        ASSERT_EQ(recipients->Add(u"Ada", &one), S_OK);
        Ref<IRecipient> held(one);
        ASSERT_EQ(a->Save(), S_OK);
        LONG oid = 0;
        a->get_Oid(&oid);
        singles.push_back(static_cast<CEOID>(oid));
    }
    auto task = Create<ITask>(olTaskItem);
    task->put_Subject(u"Task");
    task->put_DueDate(Ole(2009, 3, 5));
    ASSERT_EQ(task->Save(), S_OK);

    const auto store = platform::pim::Store::Get();
    ASSERT_TRUE(store);
    for (const auto kind : {platform::pim::ItemKind::Appointment, platform::pim::ItemKind::Task}) {
        const auto all = store->LoadAll(kind);
        EXPECT_EQ(all.size(), kind == platform::pim::ItemKind::Task ? 1u : 7u);
        for (const auto& item : all) {
            const auto single = store->Load(item.oid);
            ASSERT_TRUE(single);
            EXPECT_EQ(Describe(item), Describe(*single));
        }
    }
    std::vector<CEOID> inMarch;
    for (const auto& item : store->LoadForRange(platform::pim::ItemKind::Appointment, Ole(2009, 3, 1), Ole(2009, 4, 1))) {
        if (item.oid != ended) inMarch.push_back(item.oid);
        EXPECT_EQ(Describe(item), Describe(*store->Load(item.oid)));
    }
    // The single items by start, then the series by OID.
    EXPECT_EQ(inMarch, (std::vector<CEOID>{singles[0], singles[1], weekly, later}));
}

// What a listing shows of the items of a range read: with `keepAll` false, the whole read's
// properties other than the listed ones are left out.
constexpr CEPROPID kListed[] = {PIMPR_SUBJECT, PIMPR_DURATION, PIMPR_START};

std::string DescribeListed(std::vector<platform::pim::ItemData> items, bool keepAll) {
    std::string text;
    for (auto& item : items) {
        std::vector<CEPROPID> others;
        for (const auto& [id, value] : item.props)
            if (!keepAll && std::find(std::begin(kListed), std::end(kListed), id) == std::end(kListed))
                others.push_back(id);
        for (const CEPROPID id : others) item.props.erase(id);
        text += Describe(item) + "\n";
    }
    return text;
}

class RangeReads : public Collections {
protected:
    // March 2009 with a series that has categories, a moved and renamed and a deleted occurrence, a
    // later series, a single item with a category and a body, and one in April.
    void SaveMarch() {
        const CEOID weekly = SaveSeries(u"Weekly", Ole(2009, 2, 2, 9), 45, olRecursWeekly, 10);
        {
            auto series = Get<IAppointment>(weekly);
            series->put_Categories(u"Work, Errands");
            series->put_Location(u"Room 1");
            ASSERT_EQ(series->Save(), S_OK);
        }
        ASSERT_NO_FATAL_FAILURE(MoveOccurrence(weekly, Ole(2009, 3, 9), Ole(2009, 3, 11, 7), u"Moved and renamed"));
        ASSERT_NO_FATAL_FAILURE(DeleteOccurrence(weekly, Ole(2009, 3, 16)));
        SaveSeries(u"Daily, later", Ole(2009, 6, 1, 8), 30, olRecursDaily);
        const CEOID single = SaveAppt(u"Single", Ole(2009, 3, 20, 14), 90);
        {
            auto a = Get<IAppointment>(single);
            a->put_Categories(u"Home");
            a->put_Body(u"Not listed");
            ASSERT_EQ(a->Save(), S_OK);
        }
        SaveAppt(u"April", Ole(2009, 4, 2, 14), 30);
    }
    static std::string Whole(platform::pim::Store& store) {
        return DescribeListed(store.LoadForRange(platform::pim::ItemKind::Appointment, Ole(2009, 3, 1), Ole(2009, 4, 1)), false);
    }
    static std::string Listed(platform::pim::Store& store) {
        return DescribeListed(store.LoadForRange(platform::pim::ItemKind::Appointment, Ole(2009, 3, 1), Ole(2009, 4, 1), kListed), true);
    }
};

// A range read of a few properties gives the items of the whole read with just those properties:
// the same singles and series, categories, patterns and changed occurrences, both when the series
// are read for it and when they are kept from an earlier read.
TEST_F(RangeReads, ARangeReadOfSomePropertiesGivesTheWholeReadsItemsWithJustThose) {
    ASSERT_NO_FATAL_FAILURE(SaveMarch());
    const auto store = platform::pim::Store::Get();
    ASSERT_TRUE(store);
    const std::string read = Listed(*store);  // series read for it
    const std::string whole = Whole(*store);
    const std::string kept = Listed(*store);  // series kept since
    EXPECT_EQ(read, whole);
    EXPECT_EQ(kept, whole);
    EXPECT_NE(whole.find("cat Work cat Errands"), std::string::npos) << whole;
    EXPECT_NE(whole.find("Moved and renamed"), std::string::npos) << whole;
    EXPECT_NE(whole.find(" deleted "), std::string::npos) << whole;
    EXPECT_EQ(whole.find("Room 1"), std::string::npos) << whole;
}

// Warming the store once other reads came after a range (the program's load thread, after the
// contacts) reads that range again on its thread and nothing beyond it, an item outside with long
// notes left unread, and writes nothing: the store's files keep their bytes, and the range and the
// calendar's month read give what they gave before.
TEST_F(RangeReads, WarmingReadsTheLastRangeAgainAloneAndWritesNothing) {
    ASSERT_NO_FATAL_FAILURE(SaveMarch());
    const std::u16string notes(100000, u'n');
    {
        auto far = Get<IAppointment>(SaveAppt(u"Far", Ole(2010, 1, 5, 9), 30));
        far->put_Body(notes.c_str());
        ASSERT_EQ(far->Save(), S_OK);
    }
    auto contact = Create<IContact>(olContactItem);
    contact->put_FileAs(u"Ada");
    ASSERT_EQ(contact->Save(), S_OK);
    const auto month = Query(u"[Start] >= \"03/01/2009\" AND [Start] < \"04/01/2009\"");
    const auto store = platform::pim::Store::Get();
    ASSERT_TRUE(store);
    const std::string whole = Whole(*store);
    EXPECT_EQ(store->LoadAll(platform::pim::ItemKind::Contact).size(), 1u);
    const std::string bytes = testsupport::StoreBytes();
    const std::uint64_t readBefore = platform::testing::PimValueBytesRead();
    std::thread([] { platform::WarmPimStore(); }).join();
    const std::uint64_t warmRead = platform::testing::PimValueBytesRead() - readBefore;
    EXPECT_GT(warmRead, 0u) << "the last range was not read again";
    EXPECT_LT(warmRead, notes.size()) << "the warming read beyond the last range";
    EXPECT_EQ(testsupport::StoreBytes(), bytes) << "the warming wrote to the store";
    EXPECT_EQ(Whole(*store), whole);
    EXPECT_EQ(Query(u"[Start] >= \"03/01/2009\" AND [Start] < \"04/01/2009\""), month);
}

// A range read ahead writes nothing, and a read of it is given what the store holds then: what was
// read ahead while nothing changed (and nothing more is read for it), the range read afresh after a
// change saved here or committed by another connection since.
TEST_F(RangeReads, ARangeReadAheadWritesNothingAndIsGivenOnlyWhileTheStoreHoldsIt) {
    ASSERT_NO_FATAL_FAILURE(SaveMarch());
    const std::u16string march = u"[Start] >= \"03/01/2009\" AND [Start] < \"04/01/2009\"";
    // The month's subjects, each followed by ';', and the OID of the one named "Single".
    CEOID single = 0;
    const auto subjects = [&] {
        auto items = Items(olFolderCalendar);
        items->put_IncludeRecurrences(VARIANT_TRUE);
        const auto found = Restricted(items.get(), march.c_str());
        std::u16string text;
        for (int i = 1; i <= CountOf(found.get()); ++i) {
            IDispatch* item = nullptr;
            EXPECT_EQ(found->Item(i, &item), S_OK);
            Ref<IAppointment> a(static_cast<IAppointment*>(item));
            BSTR subject = nullptr;
            a->get_Subject(&subject);
            const std::u16string name = subject ? subject : u"";
            SysFreeString(subject);
            LONG oid = 0;
            a->get_Oid(&oid);
            if (name == u"Single") single = static_cast<CEOID>(oid);
            text += name + u";";
        }
        return text;
    };
    subjects();
    ASSERT_NE(single, 0u);
    const struct {
        const char* change;
        const char16_t* subject;  // the single item's subject after the change
        std::function<void()> make;
    } cases[] = {
        {"none", u"Single", nullptr},
        {"saved here", u"Saved here",
         [&] {
             auto a = Get<IAppointment>(single);
             a->put_Subject(u"Saved here");
             ASSERT_EQ(a->Save(), S_OK);
         }},
        {"committed by another connection", u"Committed elsewhere",
         [&] {
             pimtest::RunOnStoreFile(("UPDATE props SET value = 'Committed elsewhere' WHERE propid = " +
                                      std::to_string(PIMPR_SUBJECT) + " AND oid = " + std::to_string(single))
                                         .c_str());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const std::string bytes = testsupport::StoreBytes();
        const std::uint64_t before = platform::testing::PimValueBytesRead();
        platform::ReadAheadPimItems(olFolderCalendar, std::vector<std::u16string>{march});
        platform::testing::WaitForPimReadAhead();
        EXPECT_GT(platform::testing::PimValueBytesRead(), before) << "nothing was read ahead";
        EXPECT_EQ(testsupport::StoreBytes(), bytes) << "the read ahead wrote to the store";
        if (c.make) {
            ASSERT_NO_FATAL_FAILURE(c.make());
        }
        const std::uint64_t ahead = platform::testing::PimValueBytesRead();
        const std::u16string listed = subjects();
        EXPECT_NE(listed.find(std::u16string(c.subject) + u";"), std::u16string::npos) << platform::ToUtf8(listed);
        if (!c.make) {
            EXPECT_EQ(platform::testing::PimValueBytesRead(), ahead) << "the range read ahead was read again";
        }
    }
}

// Reading ahead tells how many elements each month's list holds, as its query then counts them, for
// the months read now and for those kept from a request before; a restriction that bounds no start
// is not read ahead and not counted.
TEST_F(RangeReads, AReadAheadCountsTheElementsOfEachList) {
    ASSERT_NO_FATAL_FAILURE(SaveMarch());
    const std::vector<std::u16string> asked = {u"[Start] >= \"03/01/2009\" AND [Start] < \"04/01/2009\"",
                                               u"[Subject] = \"Single\"",
                                               u"[Start] >= \"04/01/2009\" AND [Start] < \"05/01/2009\""};
    const auto count = [&](const std::u16string& restriction) {
        auto items = Items(olFolderCalendar);
        items->put_IncludeRecurrences(VARIANT_TRUE);
        return CountOf(Restricted(items.get(), restriction.c_str()).get());
    };
    const std::vector<int> expected = {count(asked[0]), -1, count(asked[2])};
    ASSERT_GT(expected[0], 1);
    ASSERT_GT(expected[2], 0);
    for (const char* when : {"read now", "kept from the request before"}) {
        SCOPED_TRACE(when);
        std::mutex lock;
        std::vector<int> counted;
        platform::ReadAheadPimItems(olFolderCalendar, asked, [&](std::span<const int> elements) {
            const std::lock_guard held(lock);
            counted.assign(elements.begin(), elements.end());
        });
        platform::testing::WaitForPimReadAhead();
        const std::lock_guard held(lock);
        EXPECT_EQ(counted, expected);
    }
}

// A call on the store never waits behind a range read ahead that it does not want: with the read
// ahead of March stopped inside its read, the store taken, April's query and a walk of the whole
// folder are answered, and March, given up, is read ahead again once the store is free and taken
// by its query without a read of its own.
TEST_F(RangeReads, ACallIsNotHeldBehindAReadAheadOfAnotherRange) {
    ASSERT_NO_FATAL_FAILURE(SaveMarch());
    const char16_t* const march = u"[Start] >= \"03/01/2009\" AND [Start] < \"04/01/2009\"";
    const char16_t* const april = u"[Start] >= \"04/01/2009\" AND [Start] < \"05/01/2009\"";
    const auto marchListed = Query(march);
    const auto aprilListed = Query(april);
    const int folderCount = CountOf(Items(olFolderCalendar).get());
    platform::testing::HoldPimReadAhead();
    platform::ReadAheadPimItems(olFolderCalendar, std::vector<std::u16string>{march});
    ASSERT_TRUE(platform::testing::WaitForPimReadAheadHeld());
    auto calls = std::async(std::launch::async, [&] {
        return std::pair{Query(april), CountOf(Items(olFolderCalendar).get())};
    });
    const bool answered = calls.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    platform::testing::LetPimReadAheadGo();
    EXPECT_TRUE(answered) << "the calls waited behind the read ahead of March";
    EXPECT_EQ(calls.get(), std::pair(aprilListed, folderCount));
    platform::testing::WaitForPimReadAhead();
    const std::uint64_t ahead = platform::testing::PimValueBytesRead();
    EXPECT_EQ(Query(march), marchListed);
    EXPECT_EQ(platform::testing::PimValueBytesRead(), ahead) << "March was not read ahead again";
}

// Asking for a folder's items while a month is read ahead leaves that read alone: a month's query
// never uses the folder's own list, which is taken at its first use then.
TEST_F(RangeReads, AskingForAFolderLeavesAReadAheadAlone) {
    ASSERT_NO_FATAL_FAILURE(SaveMarch());
    const int count = CountOf(Items(olFolderCalendar).get());
    platform::testing::HoldPimReadAhead();
    platform::ReadAheadPimItems(olFolderCalendar,
                                std::vector<std::u16string>{u"[Start] >= \"03/01/2009\" AND [Start] < \"04/01/2009\""});
    ASSERT_TRUE(platform::testing::WaitForPimReadAheadHeld());
    const auto items = Items(olFolderCalendar);
    EXPECT_TRUE(platform::testing::WaitForPimReadAheadHeld()) << "the read ahead gave the store up to get_Items";
    platform::testing::LetPimReadAheadGo();
    EXPECT_EQ(CountOf(items.get()), count);
    platform::testing::WaitForPimReadAhead();
}

// A range that a query read after the request to read it ahead is not read ahead again: here the
// request comes while the read ahead of April holds the store, and March's query comes before it
// is begun.
TEST_F(RangeReads, ARangeQueriedSinceTheRequestIsNotReadAhead) {
    ASSERT_NO_FATAL_FAILURE(SaveMarch());
    const char16_t* const march = u"[Start] >= \"03/01/2009\" AND [Start] < \"04/01/2009\"";
    const char16_t* const april = u"[Start] >= \"04/01/2009\" AND [Start] < \"05/01/2009\"";
    const auto listed = Query(march);  // from here on the store keeps the series
    std::uint64_t before = platform::testing::PimValueBytesRead();
    EXPECT_EQ(Query(march), listed);
    const std::uint64_t once = platform::testing::PimValueBytesRead() - before;
    ASSERT_GT(once, 0u);
    platform::testing::HoldPimReadAhead();
    platform::ReadAheadPimItems(olFolderCalendar, std::vector<std::u16string>{april});
    ASSERT_TRUE(platform::testing::WaitForPimReadAheadHeld());
    platform::ReadAheadPimItems(olFolderCalendar, std::vector<std::u16string>{march});
    before = platform::testing::PimValueBytesRead();
    EXPECT_EQ(Query(march), listed);
    platform::testing::LetPimReadAheadGo();
    platform::testing::WaitForPimReadAhead();
    EXPECT_EQ(platform::testing::PimValueBytesRead() - before, once) << "March was read again after its query";
}

// A store made before the items' rows held what a listing shows is listed alike by a reader, which
// keeps to the properties, and after its next writer, which fills the rows in; a change saved then
// is listed as well.
TEST_F(RangeReads, AStoreOfTheVersionBeforeIsListedAlikeBeforeAndAfterItsNextWriter) {
    ASSERT_NO_FATAL_FAILURE(SaveMarch());
    const std::string whole = Whole(*platform::pim::Store::Get());
    ASSERT_NO_FATAL_FAILURE(ChangeStoreFile(
        "DROP INDEX items_listed; ALTER TABLE items DROP COLUMN category_ids; ALTER TABLE items DROP COLUMN duration;"
        " ALTER TABLE items DROP COLUMN subject; PRAGMA user_version = 2"));
    {
        const auto reader = platform::pim::Store::GetForReading();
        ASSERT_TRUE(reader);
        EXPECT_EQ(Listed(*reader), whole);
    }
    ASSERT_NO_FATAL_FAILURE(LogOn());
    const auto store = platform::pim::Store::Get();
    ASSERT_TRUE(store);
    EXPECT_EQ(Listed(*store), whole);
    EXPECT_EQ(Whole(*store), whole);

    const CEOID single = store->LoadForRange(platform::pim::ItemKind::Appointment, Ole(2009, 3, 20), Ole(2009, 3, 21))
                             .at(0).oid;
    {
        auto a = Get<IAppointment>(single);
        a->put_Subject(u"Single, renamed");
        a->put_Categories(u"Errands, Home");
        a->put_Duration(15);
        ASSERT_EQ(a->Save(), S_OK);
    }
    const std::string changed = Whole(*store);
    EXPECT_NE(changed.find("Single, renamed"), std::string::npos) << changed;
    EXPECT_NE(changed.find("cat Errands cat Home"), std::string::npos) << changed;
    EXPECT_EQ(Listed(*store), changed);
}

// An occurrence keeps its own sensitivity, busy status, all-day flag and reminder; in what it left
// as it was it follows later changes of its series; what it cannot keep of its own (categories,
// attendees) is refused, not written to the whole series. A month's list and a new session read the
// same.
TEST_F(Collections, AnOccurrenceKeepsItsOwnFieldsAndFollowsItsSeriesInTheRest) {
    const CEOID oid = SaveSeries(u"Standup", Ole(2009, 3, 2, 9), 30, olRecursDaily, 10);
    constexpr LONG kOwnMinutes = 45;
    LONG seriesMinutes = -1;
    Get<IAppointment>(oid)->get_ReminderMinutesBeforeStart(&seriesMinutes);
    ASSERT_NE(seriesMinutes, kOwnMinutes);
    {
        auto o = Occurrence(oid, Ole(2009, 3, 4));
        ASSERT_TRUE(o);
        EXPECT_EQ(o->put_Sensitivity(olPrivate), S_OK);
        EXPECT_EQ(o->put_BusyStatus(olOutOfOffice), S_OK);
        EXPECT_EQ(o->put_AllDayEvent(VARIANT_TRUE), S_OK);
        EXPECT_EQ(o->put_ReminderSet(VARIANT_TRUE), S_OK);
        EXPECT_EQ(o->put_ReminderMinutesBeforeStart(kOwnMinutes), S_OK);
        EXPECT_EQ(o->put_Categories(u"Work"), E_FAIL);
        IRecipients* raw = nullptr;
        ASSERT_EQ(o->get_Recipients(&raw), S_OK);
        Ref<IRecipients> recipients(raw);
        IRecipient* added = nullptr;
        EXPECT_EQ(recipients->Add(u"Ada", &added), E_FAIL);
        ASSERT_EQ(o->Save(), S_OK);
    }
    {
        auto series = Get<IAppointment>(oid);
        series->put_Subject(u"Daily standup");
        series->put_BusyStatus(olTentative);
        ASSERT_EQ(series->Save(), S_OK);
    }
    app->Logoff();
    ASSERT_NO_FATAL_FAILURE(LogOn());
    struct Seen {
        std::u16string subject, categories;
        LONG sensitivity = -1, busy = -1, reminderMinutes = -1;
        VARIANT_BOOL allDay = VARIANT_FALSE, reminder = VARIANT_FALSE;
    };
    const auto seen = [](IAppointment* a) {
        Seen s;
        BSTR text = nullptr;
        a->get_Subject(&text);
        s.subject = Take(text);
        a->get_Categories(&text);
        s.categories = Take(text);
        a->get_Sensitivity(&s.sensitivity);
        a->get_BusyStatus(&s.busy);
        a->get_AllDayEvent(&s.allDay);
        a->get_ReminderSet(&s.reminder);
        a->get_ReminderMinutesBeforeStart(&s.reminderMinutes);
        return s;
    };
    const Seen own = seen(Occurrence(oid, Ole(2009, 3, 4)).get());
    EXPECT_EQ(own.subject, u"Daily standup") << "a field the occurrence left follows its series";
    EXPECT_EQ(own.sensitivity, olPrivate);
    EXPECT_EQ(own.busy, olOutOfOffice);
    EXPECT_NE(own.allDay, VARIANT_FALSE);
    EXPECT_NE(own.reminder, VARIANT_FALSE);
    EXPECT_EQ(own.reminderMinutes, kOwnMinutes);
    for (const Seen& plain : {seen(Occurrence(oid, Ole(2009, 3, 5)).get()), seen(Get<IAppointment>(oid).get())}) {
        EXPECT_EQ(plain.sensitivity, olNormal);
        EXPECT_EQ(plain.busy, olTentative);
        EXPECT_EQ(plain.allDay, VARIANT_FALSE);
        EXPECT_EQ(plain.reminder, VARIANT_FALSE);
        EXPECT_EQ(plain.reminderMinutes, seriesMinutes);
        EXPECT_EQ(plain.categories, u"");
    }
    auto items = Items(olFolderCalendar);
    items->put_IncludeRecurrences(VARIANT_TRUE);
    IPOutlookItemCollection* raw = nullptr;
    ASSERT_EQ(items->Restrict(u"[Start] >= \"03/04/2009\" AND [Start] < \"03/05/2009\"", &raw), S_OK);
    Ref<IPOutlookItemCollection> day(raw);
    IDispatch* element = nullptr;
    ASSERT_EQ(day->Item(1, &element), S_OK);
    Ref<IAppointment> listed(static_cast<IAppointment*>(element));
    EXPECT_EQ(seen(listed.get()).sensitivity, olPrivate);
}

// A store made before a changed occurrence kept fields of its own is read alike by a reader (its
// occurrences take the series' values), and its next writer gives it their columns.
TEST_F(Collections, AStoreOfTheVersionBeforeOccurrencesKeptTheirOwnFieldsOpensAndTakesThem) {
    const CEOID oid = SaveSeries(u"Standup", Ole(2009, 3, 2, 9), 30, olRecursDaily, 10);
    ASSERT_NO_FATAL_FAILURE(MoveOccurrence(oid, Ole(2009, 3, 4), Ole(2009, 3, 4, 11), u"Moved"));
    ASSERT_NO_FATAL_FAILURE(ChangeStoreFile(
        "ALTER TABLE exceptions DROP COLUMN sensitivity; ALTER TABLE exceptions DROP COLUMN busy_status;"
        " ALTER TABLE exceptions DROP COLUMN all_day; ALTER TABLE exceptions DROP COLUMN reminder_set;"
        " ALTER TABLE exceptions DROP COLUMN reminder_minutes; PRAGMA user_version = 3"));
    {
        const auto reader = platform::pim::Store::GetForReading();
        ASSERT_TRUE(reader);
        const auto items = reader->LoadAll(platform::pim::ItemKind::Appointment);
        ASSERT_EQ(items.size(), 1u);
        ASSERT_EQ(items[0].exceptions.size(), 1u);
        EXPECT_EQ(items[0].exceptions[0].subject.value_or(u""), u"Moved");
        EXPECT_FALSE(items[0].exceptions[0].sensitivity.has_value());
    }
    ASSERT_NO_FATAL_FAILURE(LogOn());
    {
        auto o = Occurrence(oid, Ole(2009, 3, 4));
        ASSERT_TRUE(o);
        BSTR text = nullptr;
        o->get_Subject(&text);
        EXPECT_EQ(Take(text), u"Moved");
        ASSERT_EQ(o->put_Sensitivity(olPrivate), S_OK);
        ASSERT_EQ(o->Save(), S_OK);
    }
    LONG sensitivity = -1;
    Occurrence(oid, Ole(2009, 3, 4))->get_Sensitivity(&sensitivity);
    EXPECT_EQ(sensitivity, olPrivate);
}

// A series that ends after a count is read only for the ranges it reaches; one of its occurrences
// moved past its end is still found there. A store made before the series kept their last day gets
// it when it is next opened for writing.
TEST_F(Collections, ASeriesEndedByCountIsReadOnlyWhereItReaches) {
    const CEOID threeDays = SaveSeries(u"Three days", Ole(2009, 3, 2, 9), 30, olRecursDaily, 3);
    const CEOID fourWeeks = SaveSeries(u"Four weeks", Ole(2009, 3, 2, 10), 30, olRecursWeekly, 4);
    ASSERT_NO_FATAL_FAILURE(MoveOccurrence(fourWeeks, Ole(2009, 3, 9), Ole(2009, 5, 20, 10)));
    using Oids = std::vector<CEOID>;
    const auto read = [](DATE from, DATE to) {
        Oids oids;
        const auto store = platform::pim::Store::Get();
        for (const auto& item : store->LoadForRange(platform::pim::ItemKind::Appointment, from, to))
            oids.push_back(item.oid);
        return oids;
    };
    const auto check = [&](const char* when) {
        EXPECT_EQ(read(Ole(2009, 3, 1), Ole(2009, 4, 1)), (Oids{threeDays, fourWeeks})) << when;
        EXPECT_EQ(read(Ole(2009, 4, 1), Ole(2009, 5, 1)), Oids{}) << when;
        EXPECT_EQ(read(Ole(2009, 5, 1), Ole(2009, 6, 1)), Oids{fourWeeks}) << when;
        EXPECT_EQ(Query(u"[Start] >= \"05/01/2009\" AND [Start] < \"06/01/2009\""),
                  (std::vector<std::pair<CEOID, DATE>>{{fourWeeks, Ole(2009, 5, 20, 10)}}))
            << when;
    };
    check("saved");

    // The same store as the first version left it: no last days, until the next writer opens it.
    ASSERT_NO_FATAL_FAILURE(ChangeStoreFile("ALTER TABLE recurrences DROP COLUMN last_day; PRAGMA user_version = 1"));
    ASSERT_NO_FATAL_FAILURE(LogOn());
    check("opened again");
    sqlite3* older = nullptr;
    ASSERT_EQ(sqlite3_open((platform::DeviceRoot() / "pim.vol").string().c_str(), &older), SQLITE_OK);
    sqlite3_stmt* lastDays = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(older, "SELECT oid, last_day FROM recurrences ORDER BY oid", -1, &lastDays, nullptr),
              SQLITE_OK);
    std::vector<std::pair<CEOID, DATE>> kept;
    while (sqlite3_step(lastDays) == SQLITE_ROW)
        kept.emplace_back(static_cast<CEOID>(sqlite3_column_int64(lastDays, 0)), sqlite3_column_double(lastDays, 1));
    sqlite3_finalize(lastDays);
    sqlite3_close(older);
    EXPECT_EQ(kept, (std::vector<std::pair<CEOID, DATE>>{{threeDays, Ole(2009, 3, 4)}, {fourWeeks, Ole(2009, 3, 23)}}));
}

// A collection hands out what it read while nothing was saved since; a change or delete made after
// is what the next element shows.
TEST_F(Collections, AWalkSeesChangesMadeDuringIt) {
    std::vector<CEOID> oids;
    for (const char16_t* subject : {u"One", u"Two", u"Three", u"Four"}) {
        auto t = Create<ITask>(olTaskItem);
        t->put_Subject(subject);
        ASSERT_EQ(t->Save(), S_OK);
        LONG oid = 0;
        t->get_Oid(&oid);
        oids.push_back(static_cast<CEOID>(oid));
    }
    auto items = Items(olFolderTasks);
    IDispatch* item = nullptr;
    for (int i = 1; i <= 2; ++i) {  // the second element reads the folder whole
        ASSERT_EQ(items->Item(i, &item), S_OK);
        Ref<IDispatch> held(item);
    }
    {
        auto three = Get<ITask>(oids[2]);
        three->put_Subject(u"Three, changed");
        ASSERT_EQ(three->Save(), S_OK);
        ASSERT_EQ(Get<ITask>(oids[3])->Delete(), S_OK);
    }
    ASSERT_EQ(items->Item(3, &item), S_OK);
    Ref<ITask> three(static_cast<ITask*>(item));
    BSTR b = nullptr;
    three->get_Subject(&b);
    EXPECT_EQ(Take(b), u"Three, changed");
    EXPECT_EQ(items->Item(4, &item), E_FAIL) << "deleted since the list was taken";

    // The same for a restricted list.
    auto all = Items(olFolderTasks);
    const auto named = Restricted(all.get(), u"[Subject] <> \"\"");
    ASSERT_EQ(CountOf(named.get()), 3);
    ASSERT_EQ(Get<ITask>(oids[0])->Delete(), S_OK);
    EXPECT_EQ(named->Item(1, &item), E_FAIL);
    ASSERT_EQ(named->Item(2, &item), S_OK);
    Ref<ITask> two(static_cast<ITask*>(item));
    two->get_Subject(&b);
    EXPECT_EQ(Take(b), u"Two");
}

// A folder read whole hands out every item with its notes: the lists that leave notes in the store
// (the volume's) must not leave an object without them, which its next save would write back empty.
TEST_F(Collections, AFolderReadWholeGivesEachItemItsNotes) {
    for (const char16_t* notes : {u"Buy milk", u"Call back"}) {
        auto t = Create<ITask>(olTaskItem);
        t->put_Subject(notes);
        t->put_Body(notes);
        ASSERT_EQ(t->Save(), S_OK);
    }
    auto items = Items(olFolderTasks);
    for (int i = 1; i <= 2; ++i) {  // the second element reads the folder whole
        IDispatch* item = nullptr;
        ASSERT_EQ(items->Item(i, &item), S_OK);
        Ref<ITask> task(static_cast<ITask*>(item));
        BSTR subject = nullptr, body = nullptr;
        task->get_Subject(&subject);
        task->get_Body(&body);
        EXPECT_EQ(Take(body), Take(subject));
    }
}

// A list of contacts never reads their pictures (a camera picture each would be a megabyte each),
// yet each contact handed out by a folder walk, a restricted list or a read of them all has its
// picture, and keeps it when saved with another change.
TEST_F(Collections, ContactsOfAListHaveTheirPicturesThoughTheListReadNone) {
    const auto pictureOf = [](int i) { return std::vector<BYTE>(64 + static_cast<std::size_t>(i), static_cast<BYTE>('a' + i)); };
    std::vector<CEOID> oids;
    const char16_t* const names[] = {u"Al", u"Bo", u"Cy"};
    for (int i = 0; i < 3; ++i) oids.push_back(SaveContactWithPicture(names[i], pictureOf(i)));
    // Through a folder walk (read whole from the second element on) and a restricted list, the
    // first contact renamed and saved through the walk.
    auto items = Items(olFolderContacts);
    for (int i = 1; i <= 3; ++i) {
        IDispatch* item = nullptr;
        ASSERT_EQ(items->Item(i, &item), S_OK);
        Ref<IContact> contact(static_cast<IContact*>(item));
        EXPECT_EQ(PictureOf(item), pictureOf(i - 1)) << "walked " << i;
        if (i == 2) {
            contact->put_FirstName(u"Renamed");
            ASSERT_EQ(contact->Save(), S_OK);
        }
    }
    const auto found = Restricted(items.get(), u"[FileAs] <> \"\"");
    const int count = CountOf(found.get());
    ASSERT_EQ(count, 3);
    for (int i = 1; i <= count; ++i) {
        IDispatch* item = nullptr;
        ASSERT_EQ(found->Item(i, &item), S_OK);
        Ref<IContact> contact(static_cast<IContact*>(item));
        EXPECT_EQ(PictureOf(item), pictureOf(i - 1)) << "restricted " << i;
    }
    auto renamed = Get<IContact>(oids[1]);
    EXPECT_EQ(PictureOf(renamed.get()), pictureOf(1)) << "the picture stayed with the change saved";
    const auto store = platform::pim::Store::Get();
    const std::vector<platform::pim::ItemData> all = store->LoadAll(platform::pim::ItemKind::Contact);
    ASSERT_EQ(all.size(), 3u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::vector<BYTE>* bytes = all[i].Bytes(PIMPR_PICTURE);
        ASSERT_NE(bytes, nullptr) << i;
        EXPECT_EQ(*bytes, pictureOf(static_cast<int>(i)));
    }
}

// Objects handed out from one list are each the user's own: a change made through one, saved or
// not, is not seen through another taken from the same list, nor through the list afterwards.
TEST_F(Collections, ObjectsFromOneListChangeApart) {
    SaveAppt(u"Single", Ole(2009, 3, 10, 14), 30);
    SaveSeries(u"Standup", Ole(2009, 3, 3, 9), 15, olRecursWeekly, 2);
    auto items = Items(olFolderCalendar);
    items->put_IncludeRecurrences(VARIANT_TRUE);
    const auto month = Restricted(items.get(), u"[Start] >= \"03/01/2009\" AND [Start] < \"04/01/2009\"");
    ASSERT_EQ(CountOf(month.get()), 3);  // Standup 3 March, Single 10 March 14:00, Standup 10 March 9:00
    auto element = [&](int index) {
        IDispatch* item = nullptr;
        EXPECT_EQ(month->Item(index, &item), S_OK);
        return Ref<IAppointment>(static_cast<IAppointment*>(item));
    };
    auto text = [](const Ref<IAppointment>& a, HRESULT (IAppointment::*get)(BSTR*)) {
        BSTR b = nullptr;
        ((*a).*get)(&b);
        return Take(b);
    };
    ASSERT_EQ(text(element(3), &IAppointment::get_Subject), u"Single");

    // The single item taken twice; one changed in several ways, not saved.
    auto first = element(3);
    auto second = element(3);
    first->put_Subject(u"Changed");
    first->put_Categories(u"Work");
    first->put_Duration(90);
    IRecipients* rr = nullptr;
    ASSERT_EQ(first->get_Recipients(&rr), S_OK);
    Ref<IRecipients> recipients(rr);
    IRecipient* one = nullptr;
    ASSERT_EQ(recipients->Add(u"Ada", &one), S_OK);
    Ref<IRecipient> ada(one);
    EXPECT_EQ(text(first, &IAppointment::get_Subject), u"Changed");
    for (int pass = 0; pass < 2; ++pass) {
        const auto other = pass == 0 ? std::move(second) : element(3);
        EXPECT_EQ(text(other, &IAppointment::get_Subject), u"Single") << pass;
        EXPECT_EQ(text(other, &IAppointment::get_Categories), u"") << pass;
        LONG minutes = 0;
        other->get_Duration(&minutes);
        EXPECT_EQ(minutes, 30) << pass;
        IRecipients* orr = nullptr;
        ASSERT_EQ(other->get_Recipients(&orr), S_OK);
        Ref<IRecipients> otherRecipients(orr);
        int attendees = -1;
        otherRecipients->get_Count(&attendees);
        EXPECT_EQ(attendees, 0) << pass;
    }

    // Two occurrences of one series: what one keeps of its own is not the other's, before the save
    // or after it; the list's next elements read the saved series. The series' categories are not
    // to be changed through an occurrence.
    auto march3 = element(1);
    auto march10 = element(2);
    auto sensitivity = [](const Ref<IAppointment>& a) {
        LONG value = -1;
        a->get_Sensitivity(&value);
        return value;
    };
    EXPECT_EQ(march3->put_Categories(u"Home"), E_FAIL);
    ASSERT_EQ(march3->put_Sensitivity(olPrivate), S_OK);
    EXPECT_EQ(sensitivity(march10), olNormal);
    EXPECT_EQ(sensitivity(element(1)), olNormal);
    ASSERT_EQ(march3->Save(), S_OK);
    EXPECT_EQ(sensitivity(march10), olNormal);
    EXPECT_EQ(sensitivity(element(1)), olPrivate);
    EXPECT_EQ(sensitivity(element(2)), olNormal);
    EXPECT_EQ(text(element(1), &IAppointment::get_Categories), u"");
    EXPECT_EQ(text(element(3), &IAppointment::get_Subject), u"Single") << "never saved";
}

// Month after month, what the store holds now: a series changed or deleted by another connection
// (another program), or changed by this one, is seen by the next query.
TEST_F(Collections, RepeatedMonthQueriesSeeEachChangeOfASeries) {
    const CEOID daily = SaveSeries(u"Daily", Ole(2009, 3, 1, 9), 15, olRecursDaily);
    const CEOID weekly = SaveSeries(u"Weekly", Ole(2009, 3, 2, 10), 15, olRecursWeekly);
    auto subjects = [&](const char16_t* window) {
        auto items = Items(olFolderCalendar);
        items->put_IncludeRecurrences(VARIANT_TRUE);
        const auto found = Restricted(items.get(), window);
        std::vector<std::u16string> result;
        const int count = CountOf(found.get());
        for (int i = 1; i <= count && i <= 3; ++i) {
            IDispatch* item = nullptr;
            EXPECT_EQ(found->Item(i, &item), S_OK);
            Ref<IAppointment> a(static_cast<IAppointment*>(item));
            BSTR b = nullptr;
            a->get_Subject(&b);
            result.push_back(Take(b));
        }
        return result;
    };
    const char16_t* march = u"[Start] >= \"03/02/2009\" AND [Start] < \"03/03/2009\"";
    const char16_t* april = u"[Start] >= \"04/06/2009\" AND [Start] < \"04/07/2009\"";
    using Subjects = std::vector<std::u16string>;
    ASSERT_EQ(subjects(march), (Subjects{u"Daily", u"Weekly"}));
    ASSERT_EQ(subjects(april), (Subjects{u"Daily", u"Weekly"}));

    // Another connection renames one series and deletes the other.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((platform::DeviceRoot() / "pim.vol").string().c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);
    const std::string sql = "UPDATE props SET value = 'Daily, renamed' WHERE oid = " + std::to_string(daily) +
                            " AND propid = " + std::to_string(PIMPR_SUBJECT) + "; DELETE FROM items WHERE oid = " +
                            std::to_string(weekly) + "; DELETE FROM recurrences WHERE oid = " + std::to_string(weekly);
    EXPECT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(subjects(march), (Subjects{u"Daily, renamed"}));

    // This process changes it again.
    auto series = Get<IAppointment>(daily);
    ASSERT_TRUE(series);
    series->put_Subject(u"Daily, again");
    ASSERT_EQ(series->Save(), S_OK);
    EXPECT_EQ(subjects(april), (Subjects{u"Daily, again"}));
    EXPECT_EQ(subjects(march), (Subjects{u"Daily, again"}));

    // Its own saves that add, end or remove a series (what the next query reads again alone).
    const CEOID fresh = SaveSeries(u"Fresh", Ole(2009, 3, 2, 11), 15, olRecursDaily);
    EXPECT_EQ(subjects(april), (Subjects{u"Daily, again", u"Fresh"}));
    ASSERT_EQ(series->ClearRecurrencePattern(), S_OK);
    ASSERT_EQ(series->Save(), S_OK);
    EXPECT_EQ(subjects(april), (Subjects{u"Fresh"}));
    EXPECT_EQ(subjects(march), (Subjects{u"Fresh"}));
    auto made = Get<IAppointment>(fresh);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->Delete(), S_OK);
    EXPECT_EQ(subjects(april), Subjects{});
    // A single item made a series again, then another connection's change beside this one's.
    IRecurrencePattern* raw = nullptr;
    ASSERT_EQ(series->GetRecurrencePattern(&raw), S_OK);
    Ref<IRecurrencePattern>(raw)->put_RecurrenceType(olRecursDaily);
    ASSERT_EQ(series->Save(), S_OK);
    EXPECT_EQ(subjects(april), (Subjects{u"Daily, again"}));
    series->put_Subject(u"Daily, third");
    ASSERT_EQ(series->Save(), S_OK);
    ASSERT_EQ(sqlite3_open((platform::DeviceRoot() / "pim.vol").string().c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);
    const std::string rename = "UPDATE props SET value = 'Daily, theirs' WHERE oid = " + std::to_string(daily) +
                               " AND propid = " + std::to_string(PIMPR_SUBJECT);
    EXPECT_EQ(sqlite3_exec(other, rename.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(subjects(april), (Subjects{u"Daily, theirs"}));
}
