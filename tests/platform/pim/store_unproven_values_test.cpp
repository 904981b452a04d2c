// A damaged store of the last release, whose pages carry no checksums, salvaged as it is converted:
// nothing proves a value it holds, and one that may be garbled is never kept in silence.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pim/store.h"
#include "pim_test_support.h"
#include "platform/device.h"
#include "tests/support/database_pages.h"
#include "tests/support/devicectl_run.h"
#include "tests/support/file_bytes.h"

namespace unproven_values {

namespace fs = std::filesystem;
using platform::pim::ItemData;
using platform::pim::ItemKind;
using platform::pim::Store;
using pimtest::kPage;
using pimtest::Numbered;
using pimtest::Ole;
using testsupport::ReadAll;


std::string Big(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

std::string OidText(CEOID oid) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(oid));
    return text;
}

struct OldStore {
    std::string image;  // without checksums, as the last release wrote it
    std::vector<CEOID> oids;
};

// 40 tasks, each with a subject, a due date, a reminder at its own time and a note (a few to a page),
// as the last release kept them.
OldStore MadeByTheLastRelease() {
    OldStore made;
    platform::testing::TestDevice device;
    {
        const auto store = Store::Get();
        for (int i = 0; i < 40; ++i) {
            ItemData task;
            task.kind = ItemKind::Task;
            task.props[PIMPR_SUBJECT] = Numbered(u"Task ", i);
            task.props[PIMPR_DUE_DATE] = Ole(2026, 3, 1 + i % 28);
            task.props[PIMPR_REMINDER_SET] = std::int64_t{1};
            task.props[PIMPR_REMINDER_TIME] = Ole(2026, 2, 1 + i % 28, 9, i);
            task.props[PIMPR_BODY_TEXT] = Numbered(u"Note of task ", 100 + i) + std::u16string(280, u'.');
            EXPECT_EQ(store->Save(task), S_OK);
            made.oids.push_back(task.oid);
        }
    }
    const fs::path old = device.Root() / "old.vol";
    testsupport::CopyWithoutPageChecks(device.Root() / "pim.vol", old);
    made.image = ReadAll(old);
    return made;
}

// The words of the salvage that the first listing of the damaged store makes, and what it listed.
testsupport::DevicectlRun ListedAfterConversion(const std::string& image) {
    platform::testing::TestDevice device;
    testsupport::WriteAll(device.Root() / "pim.vol", image);
    return testsupport::RunDevicectlApart(device.Root(), {"pim", "list", "tasks"});
}

// The page of the details that holds task 20's note, and on it the key of another task's detail
// garbled so that its keys are out of order (damage that SQLite's check of the file finds); that
// page's cells whose checks pass may be garbled too. A task's reminder, on another page that passes
// its checks, is garbled into a time no task has (949998.0, "none", became 767647256.57 in a store
// a user sent). Both tasks are named as what may be wrong; so is nothing on a page that passes
// and holds only values the store keeps.
TEST(StoreUnprovenValues, ValuesNothingProvesAreNamedAsWhatMayBeWrong) {
    OldStore made = MadeByTheLastRelease();
    std::string& image = made.image;
    ASSERT_EQ(image[20], 0) << "a file without checksums";
    const std::size_t note = image.find("Note of task 120");
    ASSERT_NE(note, std::string::npos);
    const std::size_t page = note / kPage;
    // Another task's detail on that page: its key (the task's OID, then the property) moved past every other.
    std::size_t garbled = std::string::npos;
    for (std::size_t t = 0; t < made.oids.size() && garbled == std::string::npos; ++t) {
        if (t == 20) continue;
        const std::size_t at = image.find(Big(made.oids[t], 6), page * kPage);
        if (at != std::string::npos && at / kPage == page) garbled = at;
    }
    ASSERT_NE(garbled, std::string::npos);
    image[garbled + 5] = static_cast<char>(image[garbled + 5] + 0x60);
    image.replace(note, 16, "Nite of task 120");
    // The last task whose reminder lies on another page.
    std::size_t reminded = made.oids.size(), at = std::string::npos;
    while (reminded-- > 0) {
        const int i = static_cast<int>(reminded);
        at = image.find(Big(std::bit_cast<std::uint64_t>(Ole(2026, 2, 1 + i % 28, 9, i)), 8));
        ASSERT_NE(at, std::string::npos);
        if (at / kPage != page) break;
    }
    ASSERT_NE(at / kPage, page);
    image.replace(at, 8, Big(std::bit_cast<std::uint64_t>(767647256.57), 8));

    const testsupport::DevicectlRun listed = ListedAfterConversion(image);
    EXPECT_EQ(listed.status, 0) << listed.out;
    const std::size_t said = listed.out.find("kept as a damaged page gave them, so they may be wrong: the values of ");
    ASSERT_NE(said, std::string::npos) << listed.out;
    const std::string named = listed.out.substr(said, listed.out.find('\n', said) - said);
    for (const std::size_t task : {std::size_t{20}, reminded})
        EXPECT_NE(named.find(OidText(made.oids[task])), std::string::npos) << "task " << task << "\n" << named;
    // A task whose details all lie on pages that pass and hold what the store keeps is not named.
    std::size_t sound = 0;
    for (const std::size_t task : {std::size_t{0}, std::size_t{39}}) {
        if (task == reminded) continue;
        const std::size_t first = image.find(Big(made.oids[task], 6) + Big(PIMPR_SUBJECT, 3));  // its first detail
        const std::size_t last = image.find(Big(made.oids[task], 6) + Big(PIMPR_BODY_TEXT, 4));
        if (first == std::string::npos || last == std::string::npos || first / kPage == page || last / kPage == page || first / kPage == at / kPage || last / kPage == at / kPage)
            continue;
        ++sound;
        EXPECT_EQ(named.find(OidText(made.oids[task])), std::string::npos) << "task " << task << "\n" << named;
    }
    EXPECT_GT(sound, 0u);
}

}  // namespace unproven_values
