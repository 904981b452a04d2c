// The fields of `devicectl pim list` lines: tab-separated, one item a line.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// Lines with fewer than `least` fields (a heading, a word of the tool's) are left out.
inline std::vector<std::vector<std::string>> ListedFields(const std::string& listing, std::size_t least = 4) {
    std::vector<std::vector<std::string>> out;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        if (f.size() >= least) out.push_back(std::move(f));
    }
    return out;
}

}  // namespace testsupport
