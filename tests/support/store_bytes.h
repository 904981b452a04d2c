// The PIM store's files as they lie on the device: the same bytes before and after means nothing
// was written (SQLite writes into the log first, so the log is read with the file; readers change
// neither).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/device.h"

namespace testsupport {

inline std::string StoreBytes() {
    std::string bytes;
    for (const char* name : {"pim.vol", "pim.vol-wal"}) {
        std::ifstream in(platform::DeviceRoot() / name, std::ios::binary);
        bytes += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        bytes += '|';
    }
    return bytes;
}

}  // namespace testsupport
