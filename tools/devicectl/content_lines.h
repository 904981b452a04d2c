// Lines of iCalendar and vCard files: folded lines joined, each with the line number it began on,
// split into name, parameters and value, and their text escapes undone.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devicectl {

struct ContentLine {
    int number = 0;  // where it begins in the file
    std::string name;  // upper case
    std::string group;  // "item1" of "item1.X-ABDATE", as written
    std::map<std::string, std::string> params;  // names upper case; a bare parameter ("CELL") is TYPE
    std::string value;
    bool cut = false;  // longer than kLongestValue in the file: its first bytes only
};

// The most of one value an import keeps, in bytes of the file: what the store and the views can
// usefully hold of a text (two million characters at most). A longer value is cut there and named.
inline constexpr std::size_t kLongestValue = 2'000'000;

// An import that stops: the line it failed on and why.
struct ImportError {
    int line = 0;
    std::string message;
    bool unreadable = false;  // a line that is no NAME:VALUE at all
};

// Reads a file a block at a time, a line at a time, whatever the length of its lines: memory
// follows what is kept, not the file.
class LineReader {
public:
    explicit LineReader(std::istream& in) : in_(in) {}
    // The next line without its LF (CRs kept), of which at most `room` bytes; `cut` when it was longer.
    // False at the end of the file.
    bool Next(std::string& line, std::size_t room, bool& cut);

private:
    std::istream& in_;
    std::vector<char> block_ = std::vector<char>(std::size_t{1} << 16);
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
};

// A line without a colon is left out, named in `leftOut`; with no `leftOut` it refuses the file:
// null, with `error` set. A value longer than kLongestValue is cut and named in `leftOut`.
std::optional<std::vector<ContentLine>> ReadContentLines(std::istream& in, ImportError& error,
                                                         std::vector<ImportError>* leftOut);

// What a file holds of each kind of item, counted as it is read: events (a changed occurrence goes
// with its series), to-dos or cards.
struct ComponentCounts {
    std::size_t events = 0;
    std::size_t todos = 0;
    std::size_t cards = 0;
};
// Stops as soon as `enough` says the counts so far refuse the file.
ComponentCounts CountComponents(std::istream& in, const std::function<bool(const ComponentCounts&)>& enough);

// "\n", "\,", "\;" and "\\" undone.
std::string Unescape(const std::string& value);
// UTF-8 text as the store keeps it: its line breaks the device's CR LF, whatever the file wrote.
std::u16string DeviceText(const std::string& utf8);
// Splits at unescaped `separator`s and unescapes each part.
std::vector<std::string> SplitEscaped(const std::string& value, char separator);
// A structured value ("Doe;John;Richter,James;;"): its parts at unescaped ';', each a list of values
// at unescaped ',', unescaped.
std::vector<std::vector<std::string>> SplitStructured(const std::string& value);
// The names of a CATEGORIES value added to an item's, each name once as the object model keeps them
// (ignoring case, the first spelling kept).
void AddCategoriesValue(const std::string& value, std::vector<std::u16string>& categories);
std::string Upper(std::string text);
// Decodes quoted-printable ("=C3=A9", a final '=' a soft break); null when it is not.
std::optional<std::string> DecodeQuotedPrintable(const std::string& text);
// Decodes base64; null when it is not.
std::optional<std::string> DecodeBase64(const std::string& text);

}  // namespace devicectl
