// Damaged database files: any bytes salvaged as a store's file is (with the tables its program
// makes, for a file whose own list is lost), and their pages read for the rows of trees shaped as
// the seeds' (a rowid table, its index, a table without rowid), found from their roots or not.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_device.h"
#include "kernel/database_salvage.h"
#include "kernel/page_rows.h"
#include "platform/device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<platform::PageTree> kTrees{
        {1, true, false, 5}, {2, true, false, 4}, {3, false, true, 3}, {4, false, false, 3}};
    constexpr std::string_view kKnown =
        "CREATE TABLE t(id INTEGER PRIMARY KEY, a INTEGER, b TEXT, c); CREATE INDEX t_a ON t(a, b);"
        "CREATE TABLE w(k INTEGER, p INTEGER, v, PRIMARY KEY(k, p)) WITHOUT ROWID; PRAGMA user_version = 1;";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::ReadLostRows(bytes, kTrees);
    platform::ReadLostRows(bytes, kTrees, platform::TreeRoots::Lost);
    fuzz::WriteRootFile("fuzz.db", data, size);
    const auto root = platform::DeviceRoot();
    platform::SalvageDatabase(root / "fuzz.db", root / "fuzz-salvaged.db", kKnown);
    return 0;
}
