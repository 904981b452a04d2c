// The drawn Day list shows each appointment's location and, with the notes text on, its notes, for a
// single appointment and for a series' occurrence alike: the same rows as the items read whole give.
#include <gtest/gtest.h>

#include "calendar/agenda_view.h"
#include "core/view_id.h"
#include "platform/poom.h"
#include "platform/testing_draw.h"
#include "program_fixture.h"

namespace {

namespace pt = platform::testing;
using frametest::ProgramTest;

class DayListTexts : public ProgramTest {};

TEST_F(DayListTexts, LocationsAndNotesOfSingleItemsAndSeriesAreShown) {
    FreezeTestDay();
    {
        Store store;
        const auto describe = [](LONG oid, const char16_t* location, const char16_t* notes) {
            PoomPtr<IAppointment> appt = GetPoomItem<IAppointment>(GetPoomApp(), oid, IID_IAppointment);
            ASSERT_TRUE(appt);
            appt->put_Location(location);
            appt->put_Body(notes);
            ASSERT_EQ(appt->Save(), S_OK);
        };
        describe(store.Appt(u"Dentist", DateRec(2026, 12, 10, 10, 0), 60), u"Main Street", u"Bring the forms");
        describe(store.Appt(u"Standup", DateRec(2026, 12, 10, 8, 30), 15, 4), u"Room Four", u"Sprint board");
        describe(store.Appt(u"Lunch", DateRec(2026, 12, 10, 12, 0), 45), u"Canteen", u"");
    }
    WriteSetting(u"AGENDAFMT", kAgendaDrawn);
    WriteSetting(u"STARTON30", kStartDay);
    pt::DrawRecord record;
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(ViewId, kViewDay);
    for (const char16_t* text : {u"Main Street", u"Bring the forms", u"Room Four", u"Sprint board", u"Canteen"})
        EXPECT_FALSE(record.ScreenTextsContaining(text).empty()) << "the Day list does not show a text";
}

}  // namespace
