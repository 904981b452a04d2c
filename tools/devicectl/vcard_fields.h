// Values of vCard properties as the contact fields take them: a person's name from the formatted
// name, a telephone number from a tel: link.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "devicectl/content_lines.h"

namespace devicectl {

struct PersonName {
    std::string title, first, middle, last, suffix;
};
// A formatted name split as address books split a full name: "Dr. Ada King Lovelace Jr." or
// "Lovelace, Ada King".
PersonName SplitFormattedName(std::string_view formatted);

// "tel:+1-555-0100;ext=12" (a tel URI) as the number shown and dialled, "+1-555-0100 ext. 12";
// any other text as it is.
std::string PhoneNumber(std::string_view value);

}  // namespace devicectl
