// Appointments in the shapes another program's import stores them, for the editors' tests of Done
// without a change: a series on the last Friday of the month (instance 5), and an all-day event
// from midnight to midnight.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/appt_readers.h"
#include "core/poom_session.h"
#include "platform/poom.h"
#include "tests/support/stored_pattern.h"

namespace testsupport {

// The last Friday of the month from the first one at 19:00 for an hour, six times; its categories
// name one of no category list.
inline LONG AddLastFridaySeries(const DateRec& start) {
    PoomPtr<IDispatch> item;
    GetPoomApp()->CreateItem(olAppointmentItem, item.Out());
    const PoomPtr<IAppointment> appt = QueryPoom<IAppointment>(item.Get(), IID_IAppointment);
    if (!appt) return -1;
    appt->put_Subject(u"Book club");
    appt->put_Start(DateRecToPoom(GetPoomApp(), DateRec(start.wYear, start.wMonth, start.wDay, 19)));
    appt->put_Duration(60);
    appt->put_Categories(u"Home, Elsewhere");
    PoomPtr<IRecurrencePattern> pattern;
    appt->GetRecurrencePattern(pattern.Out());
    pattern->put_RecurrenceType(olRecursMonthNth);
    pattern->put_Instance(5);
    pattern->put_DayOfWeekMask(olFriday);
    pattern->put_Interval(1);
    pattern->put_Occurrences(6);
    if (FAILED(appt->Save())) return -1;
    LONG oid = -1;
    appt->get_Oid(&oid);
    return oid;
}

// An all-day event over `days` days as an import stores it: from 00:00, days x 1440 minutes.
inline LONG AddImportedAllDay(const DateRec& day, int days) {
    PoomPtr<IDispatch> item;
    GetPoomApp()->CreateItem(olAppointmentItem, item.Out());
    const PoomPtr<IAppointment> appt = QueryPoom<IAppointment>(item.Get(), IID_IAppointment);
    if (!appt) return -1;
    appt->put_Subject(u"Fair");
    appt->put_AllDayEvent(VARIANT_TRUE);
    appt->put_Start(DateRecToPoom(GetPoomApp(), DateRec(day.wYear, day.wMonth, day.wDay)));
    appt->put_Duration(days * 1440);
    appt->put_BusyStatus(olFree);
    if (FAILED(appt->Save())) return -1;
    LONG oid = -1;
    appt->get_Oid(&oid);
    return oid;
}

// The subject of the series' occurrence on the day; "<none>" when it has none there.
inline std::u16string OccurrenceSubject(LONG oid, const DateRec& day) {
    const PoomPtr<IAppointment> occurrence = ReadRecurPattern(oid, day);
    BSTR text = nullptr;
    if (!occurrence || FAILED(occurrence->get_Subject(&text))) return u"<none>";
    return TakeBstr(text);
}

// The series of AddLastFridaySeries from January 2022 with its pattern as imported, so still on the
// last Friday: in April on the 29th, not the 22nd.
inline void ExpectOnLastFridays(LONG oid, const std::u16string& subject) {
    const PoomPtr<IAppointment> appt = GetPoomItem<IAppointment>(GetPoomApp(), oid, IID_IAppointment);
    const StoredPattern stored = StoredPatternOf(appt.Get());
    EXPECT_EQ(stored.type, olRecursMonthNth);
    EXPECT_EQ(stored.instance, 5) << "the last Friday became the fourth";
    EXPECT_EQ(stored.mask, olFriday);
    EXPECT_EQ(stored.occurrences, 6);
    EXPECT_EQ(OccurrenceSubject(oid, DateRec(2022, 4, 29)), subject);
    EXPECT_EQ(OccurrenceSubject(oid, DateRec(2022, 4, 22)), u"<none>");
}

}  // namespace testsupport
