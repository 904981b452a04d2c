// An item's first category is the one written first, as the store holds them in the order another
// program wrote them: the task and contact lists draw the item in that category's colour, also after
// the task was read again on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/cmd_line.h"
#include "core/tsk_record.h"
#include "core/view_id.h"
#include "program_fixture.h"

namespace {

namespace pt = platform::testing;

constexpr COLORREF kZeta = RGB(0xC0, 0x10, 0x10);
constexpr COLORREF kAlpha = RGB(0x10, 0x10, 0xC0);

class CategoryOrder : public frametest::ProgramTest {
protected:
    // Another program imports a task and a contact of the categories "Zeta,Alpha"; the colours are
    // in the side file of the categories, as an earlier run of the program left them.
    void Fill() {
        ImportFile("tasks.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nSUMMARY:Water plants\r\n"
                                "CATEGORIES:Zeta,Alpha\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
        ImportFile("cards.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Hopper;Grace;;;\r\nFN:Grace Hopper\r\n"
                                "CATEGORIES:Zeta,Alpha\r\nEND:VCARD\r\n");
        WriteCategoryColours({{u"Alpha", kAlpha}, {u"Zeta", kZeta}});
    }
};

TEST_F(CategoryOrder, ListsDrawAnItemInTheColourOfTheCategoryWrittenFirst) {
    Fill();
    {
        pt::DrawRecord record;
        ASSERT_NO_FATAL_FAILURE(OpenTasksByName());
        ASSERT_EQ(g_TskList.Size(), 1);
        EXPECT_EQ(g_TskList[0].categories[0], u"Zeta");
        EXPECT_EQ(DrawnColour(record, u"Water plants"), kZeta) << Dump(record);

        // Completed and read again on its own: the same first category.
        TapListRow(g_TskListState.list, 0);
        record.Clear();
        Command(IDM_TOGGLE_COMPLETED);
        ASSERT_EQ(g_TskList.Size(), 1);
        ASSERT_EQ(g_TskList[0].complete, 1);
        EXPECT_EQ(g_TskList[0].categories[0], u"Zeta");
        EXPECT_EQ(DrawnColour(record, u"Water plants"), kZeta) << Dump(record);
        CloseProgram();
    }
    WriteSetting(u"STARTON30", kStartContacts);
    pt::DrawRecord record;
    Open();
    ASSERT_EQ(ViewId, kViewContacts);
    EXPECT_EQ(DrawnColour(record, u"Hopper, Grace"), kZeta) << Dump(record);
}

}  // namespace
