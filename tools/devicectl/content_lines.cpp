// Reading the content lines of iCalendar and vCard files.
#include "devicectl/content_lines.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "pim/item_data.h"
#include "platform/text.h"

namespace devicectl {

namespace {

// A quoted-printable value (vCard 2.1) whose line ends in '=' goes on on the next line.
bool SoftBreak(const std::string& line) {
    return !line.empty() && line.back() == '=' && Upper(line.substr(0, line.find(':'))).find("QUOTED-PRINTABLE") != std::string::npos;
}

// Some writers end a quoted-printable value with a soft break: a line that cannot be quoted-printable
// text (the card's END, or an '=' that is no escape, as in "TEL;TYPE=HOME:") is not joined to it.
bool GoesOnQuotedPrintable(const std::string& line) {
    const std::string head = Upper(line.substr(0, 6));
    if (head.rfind("END:", 0) == 0 || head.rfind("BEGIN:", 0) == 0) return false;
    for (std::size_t i = line.find('='); i != std::string::npos; i = line.find('=', i + 1))
        if (i + 1 < line.size() && !(i + 2 < line.size() && std::isxdigit(static_cast<unsigned char>(line[i + 1])) &&
                                     std::isxdigit(static_cast<unsigned char>(line[i + 2]))))
            return false;
    return true;
}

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

// The length of the UTF-8 character at `at`, 0 when the bytes there are none: overlong forms,
// surrogates and code points past U+10FFFF are none either (Unicode's table of well-formed bytes).
// `subpart` is how many bytes of a character begun there are well formed, at least one.
std::size_t Utf8Length(std::string_view bytes, std::size_t at, std::size_t& subpart) {
    const auto c = static_cast<unsigned char>(bytes[at]);
    subpart = 1;
    if (c < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // what the second byte may be
    if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (at + k >= bytes.size()) return 0;
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
        subpart = k + 1;
    }
    return length;
}

// How much of a value is UTF-8: its characters beyond ASCII (those of three or four bytes apart) and
// the bytes that are no part of one.
struct Utf8Count {
    std::size_t characters = 0;
    std::size_t longCharacters = 0;
    std::size_t strayBytes = 0;
};

Utf8Count CountUtf8(std::string_view bytes) {
    Utf8Count count;
    for (std::size_t at = 0, subpart = 0; at < bytes.size();) {
        const std::size_t length = Utf8Length(bytes, at, subpart);
        if (length > 1) ++count.characters;
        if (length > 2) ++count.longCharacters;
        if (length == 0) count.strayBytes += subpart;
        at += length > 0 ? length : subpart;
    }
    return count;
}

// Each stretch that is no character (a byte, or the well-formed start of a character cut short)
// becomes one U+FFFD, as browsers read such text.
std::string ReplacingStrays(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 8);
    for (std::size_t at = 0, subpart = 0; at < bytes.size();) {
        const std::size_t length = Utf8Length(bytes, at, subpart);
        if (length > 0) out.append(bytes.substr(at, length));
        else out += "\xEF\xBF\xBD";
        at += length > 0 ? length : subpart;
    }
    return out;
}

std::string From1252(const std::string& bytes) {
    if (bytes.empty()) return bytes;
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(CP_1252, 0, bytes.data(), size, nullptr, 0);
    std::u16string wide(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(CP_1252, 0, bytes.data(), size, wide.data(), static_cast<int>(wide.size()));
    return platform::ToUtf8(wide);
}

}  // namespace

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool LineReader::Fill() {
    if (pos_ < size_) return true;
    in_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
    size_ = static_cast<std::size_t>(in_.gcount());
    pos_ = 0;
    return size_ > 0;
}

// At a CR or LF that ends a line: CRs followed by LF end it once, as does an LF; CRs followed by
// anything else end it and one empty line after it for each further CR.
void LineReader::EndLine() {
    if (block_[pos_] == '\n') {
        ++pos_;
        if (ends_ == Ends::Unknown) ends_ = Ends::Lf;
        return;
    }
    std::size_t crs = 0;
    while (Fill() && block_[pos_] == '\r') {
        ++crs;
        ++pos_;
    }
    if (Fill() && block_[pos_] == '\n') {
        ++pos_;
        if (ends_ == Ends::Unknown) ends_ = Ends::Lf;
        return;
    }
    ends_ = Ends::Cr;
    emptyLines_ = crs - 1;
}

bool LineReader::Next(std::string& line, std::size_t room, bool& cut) {
    line.clear();
    cut = false;
    if (emptyLines_ > 0) {
        --emptyLines_;
        return true;
    }
    bool any = false;
    while (Fill()) {
        any = true;
        const char* begin = block_.data() + pos_;
        const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', size_ - pos_));
        std::size_t length = lf ? static_cast<std::size_t>(lf - begin) : size_ - pos_;
        // A CR inside a line of a file whose lines end in LF is part of the line.
        if (ends_ != Ends::Lf)
            if (const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', length)))
                length = static_cast<std::size_t>(cr - begin);
        const std::size_t kept = std::min(length, room - std::min(room, line.size()));
        line.append(begin, kept);
        cut = cut || kept < length;
        pos_ += length;
        if (pos_ < size_) {
            EndLine();
            while (!cut && !line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
    }
    return any;
}

namespace {

// A logical line: the value may run to a picture's length, its name and parameters before it a little more.
constexpr std::size_t kLongestLine = kLongestPictureText + 65536;

bool IsPicture(const std::string& name) { return name == "PHOTO"; }

// Appends what room is left for; true when all of it went in.
bool AppendKept(std::string& line, std::string_view more) {
    const std::size_t room = kLongestLine - std::min(kLongestLine, line.size());
    line.append(more.substr(0, room));
    return more.size() <= room;
}

// A value cut inside a character or an escape ends before it.
void EndWhole(std::string& value) {
    std::size_t lead = value.size();
    while (lead > 0 && value.size() - lead < 3 && (static_cast<unsigned char>(value[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead > 0 && static_cast<unsigned char>(value[lead - 1]) >= 0xC0) {
        const auto c = static_cast<unsigned char>(value[lead - 1]);
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (value.size() - (lead - 1) < length) value.resize(lead - 1);
    }
    std::size_t slashes = 0;
    while (slashes < value.size() && value[value.size() - 1 - slashes] == '\\') ++slashes;
    if (slashes % 2 == 1) value.pop_back();
}

// Splits a logical line into name, parameters and value; false when it has no colon.
bool ParseLine(int first, const std::string& line, bool cut, ContentLine& out) {
    // The name and parameters end at the first colon outside quotes.
    bool quoted = false;
    std::size_t colon = std::string::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon == std::string::npos || colon == 0) return false;
    out.number = first;
    const std::string head = line.substr(0, colon);
    std::size_t semi = head.find(';');
    out.name = Upper(head.substr(0, semi));
    while (semi != std::string::npos) {
        const std::size_t next = head.find(';', semi + 1);
        const std::string param = head.substr(semi + 1, next == std::string::npos ? std::string::npos : next - semi - 1);
        const std::size_t eq = param.find('=');
        if (eq == std::string::npos) {
            std::string& type = out.params["TYPE"];
            type += (type.empty() ? "" : ",") + Upper(param);
        } else {
            std::string v = param.substr(eq + 1);
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
            std::string& slot = out.params[Upper(param.substr(0, eq))];
            slot += (slot.empty() ? "" : ",") + v;
        }
        semi = next;
    }
    // Group prefixes ("item1.EMAIL") name the same property.
    if (const std::size_t dot = out.name.find('.'); dot != std::string::npos) {
        out.group = head.substr(0, dot);
        out.name = out.name.substr(dot + 1);
    }
    const std::size_t room = IsPicture(out.name) ? kLongestPictureText : kLongestValue;
    out.value = line.substr(colon + 1);
    out.cut = cut || out.value.size() > room;
    if (out.cut) {
        if (out.value.size() > room) out.value.resize(room);
        EndWhole(out.value);
    }
    // BEGIN and END name their component whatever white space follows the name.
    if (out.name == "BEGIN" || out.name == "END") out.value.erase(out.value.find_last_not_of(" \t") + 1);
    return true;
}

}  // namespace

std::optional<std::vector<ContentLine>> ReadContentLines(std::istream& in, ImportError& error,
                                                         std::vector<ImportError>* leftOut) {
    LineReader reader(in);
    std::vector<ContentLine> lines;
    // Folded lines are joined: a logical line is read once the next one begins.
    std::string pending;
    int pendingNumber = 0;
    bool pendingCut = false;
    auto flush = [&] {
        if (pending.empty()) return true;
        ContentLine out;
        if (!ParseLine(pendingNumber, pending, pendingCut, out)) {
            if (!leftOut) {
                error = {pendingNumber, "expected NAME:VALUE"};
                return false;
            }
            leftOut->push_back({pendingNumber, "expected NAME:VALUE; the line is left out", true});
        } else {
            if (out.cut && leftOut && !IsPicture(out.name))
                leftOut->push_back({out.number, out.name + " is longer than the " + std::to_string(kLongestValue) +
                                                    " bytes a value keeps; cut there"});
            lines.push_back(std::move(out));
        }
        pending.clear();
        return true;
    };
    std::string line;
    bool cut = false;
    int number = 0;
    while (reader.Next(line, kLongestLine, cut)) {
        ++number;
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !pending.empty()) {
            pendingCut = !AppendKept(pending, std::string_view(line).substr(1)) || cut || pendingCut;
        } else if (!pending.empty() && SoftBreak(pending) && GoesOnQuotedPrintable(line)) {
            pending.pop_back();  // quoted-printable goes on after a final '='
            pendingCut = !AppendKept(pending, line) || cut || pendingCut;
        } else if (!line.empty()) {
            if (!flush()) return std::nullopt;
            pending = std::move(line);
            line = std::string();
            pendingNumber = number;
            pendingCut = cut;
        }
    }
    if (!flush()) return std::nullopt;
    return lines;
}

ComponentCounts CountComponents(std::istream& in, const std::function<bool(const ComponentCounts&)>& enough) {
    ComponentCounts counts;
    LineReader reader(in);
    std::string line;
    bool cut = false;
    std::size_t* item = nullptr;  // the count of the event or to-do being read
    bool change = false;          // it has a RECURRENCE-ID: an event's goes into its series
    while (reader.Next(line, 32, cut)) {
        line = Upper(std::move(line));
        if (line.rfind("RECURRENCE-ID", 0) == 0 && line.find_first_of(":;") == 13) change = true;
        if (line.rfind("BEGIN:", 0) != 0 && line.rfind("END:", 0) != 0) continue;
        line.erase(line.find_last_not_of(" \t") + 1);
        if (line == "BEGIN:VCARD") ++counts.cards;
        else if (line == "BEGIN:VEVENT" || line == "BEGIN:VTODO") {
            item = line == "BEGIN:VEVENT" ? &counts.events : &counts.todos;
            change = false;
            continue;
        } else if (item && (line == "END:VEVENT" || line == "END:VTODO")) {
            if (!change || item == &counts.todos) ++*item;
            item = nullptr;
        } else {
            continue;
        }
        if (enough(counts)) break;
    }
    return counts;
}

std::string Param(const ContentLine& line, const char* name) {
    const auto it = line.params.find(name);
    return it == line.params.end() ? std::string() : it->second;
}

std::string Trimmed(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

std::optional<ValueText> ReadValueText(const ContentLine& line, std::string& why) {
    ValueText out{line.value, false, Param(line, "CHARSET")};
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
    case Charset::Utf8: {
        // UTF-8 damaged in places keeps its characters. Windows-1252 text essentially never holds a
        // character of three or four bytes (a letter followed by two of its signs), though it often
        // holds one of two ("ß’"): text with no longer one and no more characters than stray bytes
        // was written in another character set, Windows-1252 the likeliest.
        const Utf8Count count = CountUtf8(out.utf8);
        if (count.strayBytes == 0) break;
        if (count.longCharacters > 0 || count.characters > count.strayBytes) {
            out.utf8 = ReplacingStrays(out.utf8);
            out.strayBytes = count.strayBytes;
        } else {
            out.utf8 = From1252(out.utf8);
            out.guessed = true;
        }
        break;
    }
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

std::string GuessedCharsetNote(const ContentLine& line, const ValueText& text) {
    if (text.strayBytes > 0) {
        const bool one = text.strayBytes == 1;
        return line.name + " is UTF-8 but for " + std::to_string(text.strayBytes) + (one ? " byte" : " bytes") +
               "; read as UTF-8, " + (one ? "that byte" : "those bytes") + " as U+FFFD";
    }
    if (!text.guessed) return {};
    const std::string said = text.named.empty() ? " is not UTF-8 and names no character set"
                                                : " names " + text.named + " but is not UTF-8";
    return line.name + said + "; read as Windows-1252";
}

std::string Unescape(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char c = value[++i];
            out += (c == 'n' || c == 'N') ? '\n' : c;
        } else {
            out += value[i];
        }
    }
    return out;
}

std::u16string DeviceText(const std::string& utf8) {
    const std::u16string text = platform::FromUtf8(utf8);
    if (text.find_first_of(u"\r\n") == std::u16string::npos) return text;
    std::u16string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            out += u"\r\n";
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

// The parts between unescaped separators, their escapes kept.
std::vector<std::string> SplitKeepingEscapes(const std::string& value, char separator) {
    std::vector<std::string> parts;
    std::string current;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            current += value[i];
            current += value[++i];
        } else if (value[i] == separator) {
            parts.push_back(std::move(current));
            current.clear();
        } else {
            current += value[i];
        }
    }
    parts.push_back(std::move(current));
    return parts;
}

}  // namespace

std::vector<std::string> SplitEscaped(const std::string& value, char separator) {
    std::vector<std::string> parts = SplitKeepingEscapes(value, separator);
    for (std::string& part : parts) part = Unescape(part);
    return parts;
}

std::vector<std::vector<std::string>> SplitStructured(const std::string& value) {
    std::vector<std::vector<std::string>> parts;
    for (const std::string& part : SplitKeepingEscapes(value, ';')) parts.push_back(SplitEscaped(part, ','));
    return parts;
}

void AddCategoriesValue(const std::string& value, std::vector<std::u16string>& categories) {
    std::u16string names;
    for (const std::string& name : SplitEscaped(value, ',')) names += platform::FromUtf8(name) + u",";
    platform::pim::AddCategories(categories, names);
}

std::optional<std::string> DecodeQuotedPrintable(const std::string& text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
            continue;
        }
        if (i + 1 == text.size()) break;  // a soft break that ends the value
        const int high = hex(text[i + 1]);
        const int low = i + 2 < text.size() ? hex(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::optional<std::string> DecodeBase64(const std::string& text) {
    auto digit = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=' || c == ' ' || c == '\t') continue;
        const int d = digit(c);
        if (d < 0) return std::nullopt;
        buffer = (buffer << 6) | static_cast<unsigned>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

}  // namespace devicectl
