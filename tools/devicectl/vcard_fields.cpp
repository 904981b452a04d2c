// Values of vCard properties: character sets, formatted names and tel: links.
#include "devicectl/vcard_fields.h"

#include <algorithm>
#include <vector>

#include "platform/text.h"

namespace devicectl {

namespace {

// Splits on spaces and tabs only. Runs of them yield no empty words: "  a\tb " gives {"a", "b"}.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begin = text.find_first_not_of(" \t", at);
        if (begin == std::string_view::npos) break;
        const std::size_t end = std::min(text.find_first_of(" \t", begin), text.size());
        words.emplace_back(text.substr(begin, end - begin));
        at = end;
    }
    return words;
}

std::string Join(std::vector<std::string>::const_iterator begin, std::vector<std::string>::const_iterator end) {
    std::string out;
    // Joined with single spaces. An empty range gives "".
    for (auto it = begin; it != end; ++it) out += (out.empty() ? "" : " ") + *it;
    return out;
}

// "Dr." and "dr" alike; a comma before a suffix ("Smith, Jr.") is no part of it.
bool IsOneOf(std::string word, std::initializer_list<std::string_view> list) {
    while (!word.empty() && (word.back() == '.' || word.back() == ',')) word.pop_back();
    // Upper makes the comparison case-insensitive once the trailing dots and commas are gone.
    word = Upper(word);
    return std::find(list.begin(), list.end(), word) != list.end();
}

bool IsTitle(const std::string& word) { return IsOneOf(word, {"MR", "MRS", "MS", "MISS", "MX", "DR", "PROF", "SIR"}); }
bool IsSuffix(const std::string& word) { return IsOneOf(word, {"JR", "SR", "II", "III", "IV", "PHD", "MD", "ESQ"}); }

}  // namespace

// A comma means "Family, Given" only when the word after it is not a suffix. "Lovelace, Ada King"
// gives last "Lovelace", first "Ada" and middle "King", while "Smith, Jr." keeps its ordinary word
// order.
PersonName SplitFormattedName(std::string_view formatted) {
    PersonName name;
    std::vector<std::string> words = Words(formatted);
    // "Lovelace, Ada": the family name first.
    const std::size_t comma = formatted.find(',');
    if (comma != std::string_view::npos) {
        const auto after = Words(formatted.substr(comma + 1));
        if (!after.empty() && !IsSuffix(after.front())) {
            const auto family = Words(formatted.substr(0, comma));
            name.last = Join(family.cbegin(), family.cend());
            words = after;
        }
    }
    auto first = words.cbegin();
    auto last = words.cend();
    while (first != last && last - first > 1 && IsTitle(*first)) ++first;
    // Titles and suffixes are only peeled off while more than one word remains, so a lone "Dr"
    // stays the first name.
    name.title = Join(words.cbegin(), first);
    while (last != first && last - first > 1 && IsSuffix(*(last - 1))) --last;
    name.suffix = Join(last, words.cend());
    // In "Ada Smith, Jr." the comma left on "Smith," is dropped once "Jr." is taken as the suffix.
    // This edits a string inside words, so first and last stay valid.
    if (!name.suffix.empty() && (last - 1)->back() == ',') {
        std::string& before = words[static_cast<std::size_t>(last - 1 - words.cbegin())];
        before.pop_back();
    }
    if (first == last) return name;
    name.first = *first;
    // Without a comma, the last remaining word is the family name: "Dr. Ada King Lovelace Jr."
    // gives title "Dr.", first "Ada", middle "King", last "Lovelace" and suffix "Jr.".
    if (name.last.empty() && last - first > 1) {
        name.last = *(last - 1);
        --last;
    }
    name.middle = Join(first + 1, last);
    return name;
}

std::string PhoneNumber(std::string_view value) {
    // The "tel:" prefix is matched case-insensitively. Because the loop runs while at <= size, a
    // trailing ';' yields one empty part. The first part is the number, and of the other
    // parameters only ext= is kept, the last one winning: "tel:+1-555-0100;ext=12" gives
    // "+1-555-0100 ext. 12".
    if (value.size() < 4 || Upper(std::string(value.substr(0, 4))) != "TEL:") return std::string(value);
    std::string number;
    std::string extension;
    std::size_t at = 4;
    for (bool first = true; at <= value.size(); first = false) {
        const std::size_t end = std::min(value.find(';', at), value.size());
        const std::string_view part = value.substr(at, end - at);
        if (first) number = part;
        else if (Upper(std::string(part.substr(0, 4))) == "EXT=") extension = part.substr(4);
        at = end + 1;
    }
    return extension.empty() ? number : number + " ext. " + extension;
}

}  // namespace devicectl
