// Values of vCard properties: character sets, formatted names and tel: links.
#include "devicectl/vcard_fields.h"

#include <algorithm>
#include <vector>

#include "platform/text.h"

namespace devicectl {

namespace {

enum class Charset { Utf8, Windows1252, Other };

// ISO-8859-1 is read as Windows-1252, as mail programs and browsers read it: the two differ only in
// 0x80-0x9F, control characters in ISO-8859-1 that no name or note holds, and writers that say
// ISO-8859-1 put the euro sign and curly quotes there.
Charset CharsetOf(const std::string& name) {
    static constexpr std::string_view kUtf8[] = {"UTF-8", "UTF8", "US-ASCII", "ASCII"};
    static constexpr std::string_view k1252[] = {"ISO-8859-1", "ISO8859-1", "ISO_8859-1", "LATIN1",     "LATIN-1",
                                                 "L1",         "CP819",     "WINDOWS-1252", "CP1252", "CP-1252"};
    const std::string upper = Upper(name);
    if (std::find(std::begin(kUtf8), std::end(kUtf8), upper) != std::end(kUtf8)) return Charset::Utf8;
    if (std::find(std::begin(k1252), std::end(k1252), upper) != std::end(k1252)) return Charset::Windows1252;
    return Charset::Other;
}

bool IsUtf8(const std::string& bytes) {
    const int size = static_cast<int>(bytes.size());
    return bytes.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0) > 0;
}

std::string From1252(const std::string& bytes) {
    if (bytes.empty()) return bytes;
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(CP_1252, 0, bytes.data(), size, nullptr, 0);
    std::u16string wide(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(CP_1252, 0, bytes.data(), size, wide.data(), static_cast<int>(wide.size()));
    return platform::ToUtf8(wide);
}

std::string Param(const ContentLine& line, const char* name) {
    const auto it = line.params.find(name);
    return it == line.params.end() ? std::string() : it->second;
}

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
    for (auto it = begin; it != end; ++it) out += (out.empty() ? "" : " ") + *it;
    return out;
}

// "Dr." and "dr" alike; a comma before a suffix ("Smith, Jr.") is no part of it.
bool IsOneOf(std::string word, std::initializer_list<std::string_view> list) {
    while (!word.empty() && (word.back() == '.' || word.back() == ',')) word.pop_back();
    word = Upper(word);
    return std::find(list.begin(), list.end(), word) != list.end();
}

bool IsTitle(const std::string& word) { return IsOneOf(word, {"MR", "MRS", "MS", "MISS", "MX", "DR", "PROF", "SIR"}); }
bool IsSuffix(const std::string& word) { return IsOneOf(word, {"JR", "SR", "II", "III", "IV", "PHD", "MD", "ESQ"}); }

}  // namespace

std::optional<CardText> ReadCardText(const ContentLine& line, std::string& why) {
    CardText out{line.value, false, Param(line, "CHARSET")};
    if (Upper(Param(line, "ENCODING")) == "QUOTED-PRINTABLE" || HasType(line, "QUOTED-PRINTABLE")) {
        auto decoded = DecodeQuotedPrintable(line.value);
        if (!decoded) {
            why = "bad quoted-printable text";
            return std::nullopt;
        }
        out.utf8 = std::move(*decoded);
    }
    const std::string& charset = out.named;
    const bool ascii = std::all_of(out.utf8.begin(), out.utf8.end(), [](char c) { return (c & 0x80) == 0; });
    switch (charset.empty() || ascii ? Charset::Utf8 : CharsetOf(charset)) {
    case Charset::Utf8:
        if (!IsUtf8(out.utf8)) {
            out.utf8 = From1252(out.utf8);
            out.guessed = true;
        }
        break;
    case Charset::Windows1252: out.utf8 = From1252(out.utf8); break;
    case Charset::Other: why = "text in " + charset + ", a character set the device cannot read"; return std::nullopt;
    }
    return out;
}

bool HasType(const ContentLine& line, std::string_view type) {
    const auto it = line.params.find("TYPE");
    if (it == line.params.end()) return false;
    for (const std::string& t : SplitEscaped(it->second, ','))
        if (Upper(t) == type) return true;
    return false;
}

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
    name.title = Join(words.cbegin(), first);
    while (last != first && last - first > 1 && IsSuffix(*(last - 1))) --last;
    name.suffix = Join(last, words.cend());
    if (!name.suffix.empty() && (last - 1)->back() == ',') {
        std::string& before = words[static_cast<std::size_t>(last - 1 - words.cbegin())];
        before.pop_back();
    }
    if (first == last) return name;
    name.first = *first;
    if (name.last.empty() && last - first > 1) {
        name.last = *(last - 1);
        --last;
    }
    name.middle = Join(first + 1, last);
    return name;
}

std::string PhoneNumber(std::string_view value) {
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
