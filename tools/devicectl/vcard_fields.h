// Values of vCard properties as the contact fields take them: text in its own character set, a
// person's name from the formatted name, a telephone number from a tel: link.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "devicectl/content_lines.h"

namespace devicectl {

struct CardText {
    std::string utf8;
    bool guessed = false;  // not UTF-8, though it names UTF-8 or nothing: read as Windows-1252
    std::string named;     // the character set it names
};

// The value with its quoted-printable undone (ENCODING=QUOTED-PRINTABLE or vCard 2.1's bare
// QUOTED-PRINTABLE) and its CHARSET read, as UTF-8, escapes kept; text of a character set the device
// cannot read is read when it is all ASCII, which they share. Null, with `why`, when it cannot be read.
std::optional<CardText> ReadCardText(const ContentLine& line, std::string& why);

// Whether one of the line's TYPE values (TYPE=a,b, TYPE=a;TYPE=b or vCard 2.1's bare ;a;b) is `type`.
bool HasType(const ContentLine& line, std::string_view type);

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
