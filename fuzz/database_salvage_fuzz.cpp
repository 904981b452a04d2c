// Damaged database files: any bytes salvaged as a store's file is, and their pages read for the rows
// of trees shaped as the seeds' (a rowid table, its index, a table without rowid).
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
    platform::ReadLostRows(std::string_view(reinterpret_cast<const char*>(data), size), kTrees);
    fuzz::WriteRootFile("fuzz.db", data, size);
    const auto root = platform::DeviceRoot();
    platform::SalvageDatabase(root / "fuzz.db", root / "fuzz-salvaged.db");
    return 0;
}
