// Time fields show the device's short time. A time picker left on its own format shows the device's
// long time, seconds included, which a form has no use for: the stored times are whole minutes.
#include "ui/short_time.h"

#include <iterator>
#include <string>
#include <string_view>

#include "platform/commctrl.h"
#include "platform/time.h"
#include "platform/user.h"

namespace {

bool IsTimeLetter(char16_t c) { return c == u'h' || c == u'H' || c == u'm' || c == u's' || c == u't'; }

// The end of the token at `at`: a quoted text, a run of one pattern letter, or one other character.
std::size_t TokenEnd(std::u16string_view picture, std::size_t at) {
    const char16_t c = picture[at];
    if (c == u'\'') {
        const std::size_t close = picture.find(u'\'', at + 1);
        return close == std::u16string_view::npos ? picture.size() : close + 1;
    }
    std::size_t end = at + 1;
    if (IsTimeLetter(c))
        while (end < picture.size() && picture[end] == c) ++end;
    return end;
}

// The picture without its seconds and the separator that leads to them ("h:mm:ss tt" -> "h:mm tt").
std::u16string TimePictureWithoutSeconds(std::u16string_view picture) {
    std::u16string out;
    std::size_t lastFieldEnd = 0;
    bool anyField = false;
    bool skipSeparator = false;
    for (std::size_t at = 0; at < picture.size();) {
        const std::size_t end = TokenEnd(picture, at);
        const std::u16string_view token = picture.substr(at, end - at);
        at = end;
        if (token.front() == u's') {
            // Seconds first take the separator after them along instead.
            out.resize(lastFieldEnd);
            skipSeparator = !anyField;
        } else if (IsTimeLetter(token.front())) {
            out += token;
            lastFieldEnd = out.size();
            anyField = true;
            skipSeparator = false;
        } else if (!skipSeparator) {
            out += token;
        }
    }
    return out;
}

}  // namespace

void ShowShortTime(HWND picker) {
    WCHAR picture[80] = {};
    const int length = static_cast<int>(std::size(picture));
    if (!picker || GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, picture, length) <= 0) return;
    const std::u16string shortTime = TimePictureWithoutSeconds(picture);
    SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(shortTime.c_str()));
}
