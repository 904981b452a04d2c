// A store of very many categories, filled by another program: the task and contact lists still show
// each row in the colour of its first category, and a category added while the list is shown
// colours its rows at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/cat_file.h"
#include "core/cat_record.h"
#include "core/cmd_line.h"
#include "core/view_id.h"
#include "program_fixture.h"
#include "resources/resource.h"

namespace {

namespace pt = platform::testing;

constexpr int kCategories = 20000;

std::string CatName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "Cat %05d", i);
    return name;
}

// Each category its own colour, none of them the list's black.
COLORREF CatColour(int i) { return RGB(i % 256, i / 256, 0x40); }

class ManyCategories : public frametest::ProgramTest {
protected:
    // Another program imports the items, the first task holding every category; the colours are
    // in the side file of the categories, as an earlier run of the program left them.
    void Fill() {
        std::string all;
        for (int i = 0; i < kCategories; ++i) all += (i ? "," : "") + CatName(i);
        const auto task = [](const std::string& name, const std::string& categories) {
            return "BEGIN:VTODO\nSUMMARY:" + name + "\n" + (categories.empty() ? "" : "CATEGORIES:" + categories + "\n") +
                   "END:VTODO\n";
        };
        const auto card = [](const std::string& name, const std::string& categories) {
            return "BEGIN:VCARD\nVERSION:3.0\nN:" + name + ";Anna;;;\nFN:Anna " + name + "\n" +
                   (categories.empty() ? "" : "CATEGORIES:" + categories + "\n") + "END:VCARD\n";
        };
        const std::filesystem::path tasks = device_.Root() / "tasks.ics";
        std::ofstream(tasks) << "BEGIN:VCALENDAR\n" << task("Filler", all) << task("Alpha", "Cat 19999")
                             << task("Beta", "cat 00007") << task("Gamma", "") << task("Delta", "Zebra")
                             << "END:VCALENDAR\n";
        const std::filesystem::path cards = device_.Root() / "cards.vcf";
        std::ofstream(cards) << card("Alpha", "Cat 19999") << card("Beta", "cat 00042") << card("Gamma", "");
        Devicectl({"pim", "import", tasks.string()});
        Devicectl({"pim", "import", cards.string()});
        std::vector<std::pair<std::u16string, COLORREF>> colours;
        for (int i = 0; i < kCategories; ++i) colours.emplace_back(platform::FromUtf8(CatName(i)), CatColour(i));
        WriteCategoryColours(colours);
    }
};

TEST_F(ManyCategories, EachRowShowsTheColourOfItsFirstCategory) {
    Fill();
    pt::DrawRecord tasks;
    ASSERT_NO_FATAL_FAILURE(OpenTasksByName());
    ASSERT_EQ(g_CatList.Size(), kCategories + 1);
    EXPECT_EQ(DrawnColour(tasks, u"Alpha"), CatColour(19999)) << Dump(tasks);
    EXPECT_EQ(DrawnColour(tasks, u"Beta"), CatColour(7));
    EXPECT_NE(DrawnColour(tasks, u"Gamma"), 0xFFFFFFFFu);
    EXPECT_EQ(DrawnColour(tasks, u"Delta"), kCatDefaultColour) << "a category without a colour of its own";

    // A category added in front of all: every other one moves down a place in the list.
    ASSERT_EQ(AddCatSorted(u"Aardvark"), 0);
    g_CatList[FindCatIndex(u"zebra")].colour = 0x203040;
    pt::DrawRecord again;
    InvalidateRect(g_TskListState.list, nullptr, TRUE);
    UpdateWindow(g_TskListState.list);
    pt::PumpUntilIdle();
    EXPECT_EQ(DrawnColour(again, u"Alpha"), CatColour(19999));
    EXPECT_EQ(DrawnColour(again, u"Beta"), CatColour(7));
    EXPECT_EQ(DrawnColour(again, u"Delta"), 0x203040u);

    pt::DrawRecord contacts;
    Command(IDM_VIEW_CONTACTS);
    ASSERT_EQ(ViewId, kViewContacts);
    EXPECT_EQ(DrawnColour(contacts, u"Alpha, Anna"), CatColour(19999)) << Dump(contacts);
    EXPECT_EQ(DrawnColour(contacts, u"Beta, Anna"), CatColour(42));
    EXPECT_NE(DrawnColour(contacts, u"Gamma, Anna"), 0xFFFFFFFFu);
}

}  // namespace
