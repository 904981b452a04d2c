// Lines of iCalendar and vCard files: folded lines joined, each with the line number it began on,
// split into name, parameters and value, and their text escapes undone.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devicectl {

struct ContentLine {
    int number = 0;  // where it begins in the file
    std::string name;  // upper case
    std::string group;  // "item1" of "item1.X-ABDATE", as written
    std::map<std::string, std::string> params;  // names upper case; a bare parameter ("CELL") is TYPE
    std::string value;
    bool cut = false;  // longer than kLongestValue (a PHOTO: kLongestPictureText) in the file: its first bytes only
};

// The most of one value an import keeps, in bytes of the file: what the store and the views can
// usefully hold of a text (two million characters at most). A longer value is cut there and named.
inline constexpr std::size_t kLongestValue = 2'000'000;
// A picture (PHOTO) is kept whole or not at all: its text (base64 of up to kLongestValue bytes, with
// room for the line breaks and spaces writers put in it) is read to this length, and a longer one is
// cut, for the card's reader to leave out and name.
inline constexpr std::size_t kLongestPictureText = 3'000'000;

// An import that stops: the line it failed on and why.
struct ImportError {
    int line = 0;
    std::string message;
    bool unreadable = false;  // a line that is no NAME:VALUE at all
};

// Reads a file a block at a time, a line at a time, whatever the length of its lines: memory
// follows what is kept, not the file.
// Lines end in LF or CR LF (CRs before the LF, as some exports write CR CR LF, are no part of the
// line); a file whose first line ends in a CR alone, as older Mac programs write, ends each of its
// lines at every CR.
class LineReader {
public:
    explicit LineReader(std::istream& in) : in_(in) {}
    // The next line without its line end, of which at most `room` bytes; `cut` when it was longer.
    // False at the end of the file.
    bool Next(std::string& line, std::size_t room, bool& cut);

private:
    bool Fill();
    void EndLine();

    std::istream& in_;
    std::vector<char> block_ = std::vector<char>(std::size_t{1} << 16);
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    enum class Ends { Unknown, Lf, Cr } ends_ = Ends::Unknown;  // told by the first line's end
    std::size_t emptyLines_ = 0;  // lone CRs read past after a line's own: an empty line each
};

// A line without a colon is left out, named in `leftOut`; with no `leftOut` it refuses the file:
// null, with `error` set. A value longer than kLongestValue is cut and named in `leftOut`; a PHOTO's
// longer than kLongestPictureText is cut too, and named by the reader of the card.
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

// The value of a line's parameter (several given alike joined by commas); empty without one.
std::string Param(const ContentLine& line, const char* name);

// Without the spaces and tabs around it.
std::string Trimmed(const std::string& text);

// A text value in UTF-8, escapes kept.
struct ValueText {
    std::string utf8;
    bool guessed = false;  // not UTF-8, though it names UTF-8 or nothing: read as Windows-1252
    std::string named;     // the character set it names
    std::size_t strayBytes = 0;  // UTF-8 but for these bytes, each stretch of them read as U+FFFD
};
// The value with its quoted-printable undone (ENCODING=QUOTED-PRINTABLE or the bare QUOTED-PRINTABLE
// of vCard 2.1 and vCalendar 1.0) and its CHARSET read; text of a character set the device cannot
// read is read when it is all ASCII, which they share. Null, with `why`, when it cannot be read.
std::optional<ValueText> ReadValueText(const ContentLine& line, std::string& why);
// What is said of a value read as Windows-1252 though it names UTF-8 or nothing, or read as UTF-8
// with bytes that are none replaced; empty for any other.
std::string GuessedCharsetNote(const ContentLine& line, const ValueText& text);

// Whether one of the line's TYPE values (TYPE=a,b, TYPE=a;TYPE=b or vCard 2.1's bare ;a;b) is `type`.
bool HasType(const ContentLine& line, std::string_view type);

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
