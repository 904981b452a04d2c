// The categories of imported events, to-dos and cards as the store keeps them: each name once,
// ignoring case, in the spelling the file gave it first, as the object model keeps a category text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "tests/support/devicectl_run.h"

namespace {

struct CategoryCase {
    const char* lines;     // the CATEGORIES lines of the item, each ending in "\n"
    const char* expected;  // the listing's category column
};

// The category column of the listing's line of each item named "Item <case>", by case.
std::vector<std::string> ListedCategories(const std::string& listing, std::size_t cases) {
    std::vector<std::string> found(cases, "(not listed)");
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> columns;
        std::istringstream row(line);
        for (std::string column; std::getline(row, column, '\t');) columns.push_back(column);
        if (!line.empty() && line.back() == '\t') columns.emplace_back();
        if (columns.size() < 5 || columns[3].rfind("Item ", 0) != 0) continue;
        const std::size_t at = static_cast<std::size_t>(std::stoi(columns[3].substr(5)));
        if (at < cases) found[at] = columns.back();
    }
    return found;
}

TEST(CategoryImport, RepeatedNamesAreKeptOnceInTheirFirstSpelling) {
    const CategoryCase cases[] = {
        {"CATEGORIES:Work,work\n", "Work"},
        {"CATEGORIES:gym,Yard,GYM,yard\n", "gym, Yard"},
        {"CATEGORIES:Home\nCATEGORIES:HOME,Garden\n", "Home, Garden"},  // across lines
        {"CATEGORIES:\xC3\x84rzte, \xC3\xA4rzte ,Zoo\n", "\xC3\x84rzte, Zoo"},
        {"CATEGORIES:A\\,B,b\n", "A, B"},  // an escaped comma still parts two names
    };
    std::vector<std::string> expected;
    std::ostringstream calendar, cards;
    calendar << "BEGIN:VCALENDAR\n";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        expected.emplace_back(cases[i].expected);
        calendar << "BEGIN:VEVENT\nSUMMARY:Item " << i << "\nDTSTART:2026120" << i + 1 << "T090000\n" << cases[i].lines
                 << "END:VEVENT\nBEGIN:VTODO\nSUMMARY:Item " << i << "\n" << cases[i].lines << "END:VTODO\n";
        cards << "BEGIN:VCARD\nVERSION:3.0\nN:Item " << i << ";;;;\nFN:Item " << i << "\n" << cases[i].lines
              << "END:VCARD\n";
    }
    calendar << "END:VCALENDAR\n";
    platform::testing::TestDevice device;
    for (const auto& [file, text] : {std::pair{"items.ics", calendar.str()}, std::pair{"items.vcf", cards.str()}}) {
        const std::filesystem::path path = device.Root() / file;
        std::ofstream(path) << text;
        const auto imported = testsupport::RunDevicectl(device.Root(), {"pim", "import", path.string()});
        ASSERT_EQ(imported.status, 0) << imported.out;
    }
    for (const char* kind : {"appointments", "tasks", "contacts"}) {
        const auto listed = testsupport::RunDevicectl(device.Root(), {"pim", "list", kind});
        EXPECT_EQ(ListedCategories(listed.out, std::size(cases)), expected) << kind << "\n" << listed.out;
    }
}

}  // namespace
