// Phone-key letters, contact tests and the contact's category colour.
#include "lists/cts_match.h"

#include <array>

#include "core/cat_record.h"
#include "core/kbd_model.h"
#include "core/text_util.h"
#include "lists/list_colors.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/user.h"

namespace {

// One phone key and the letters printed on it.
struct KeypadKey {
    WCHAR key;
    const char16_t* letters;
};

// Only the keys '2' to '9' are listed, so '0', '1', '*' and '#' have no letters and match no name.
constexpr std::array<KeypadKey, 8> kKeypad = {{
    {u'2', u"ABC"}, {u'3', u"DEF"}, {u'4', u"GHI"}, {u'5', u"JKL"},
    {u'6', u"MNO"}, {u'7', u"PQRS"}, {u'8', u"TUV"}, {u'9', u"WXYZ"},
}};

bool NameOk(std::u16string_view name, const WCHAR* keys, int last) { return NameMatchesKeys(keys, last, name); }

}  // namespace

WCHAR ContactSearchChar(UINT key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == VK_SPACE) return static_cast<WCHAR>(key);
    if (key == VK_TSTAR) return u'*';
    if (key == VK_TPOUND) return u'#';
    return 0;
}

// The symbol mapping runs on the search character first, and only a result from 'A' to 'Z' then
// goes through RemapKbdKey; digits, blank, '*', '#' and 0 pass through unchanged.
WCHAR ContactKeyChar(LONG model, UINT key) {
    const WCHAR ch = MapSymbolKey(model, ContactSearchChar(key));
    // A letter key's code is its capital, which the model's remap of typed w and x leaves alone.
    return ch >= u'A' && ch <= u'Z' ? RemapKbdKey(model, ch) : ch;
}

std::u16string_view KeypadLetters(WCHAR key) {
    for (const KeypadKey& entry : kKeypad) {
        if (entry.key == key) return entry.letters;
    }
    return {};
}

// For a key without letters the view is empty, so find gives npos and the result is false.
// Example: letter 'k' and key '5' give 'K', which is found in "JKL".
bool KeyMatchesLetter(WCHAR letter, WCHAR key) {
    return KeypadLetters(key).find(ToUpperAscii(letter)) != std::u16string_view::npos;
}

// last is the index of the last key typed, so last+1 keys are compared with the name's first
// characters, and keys must hold that many. Example: keys "52", last 1, name "Kate": 'K' is on '5'
// and 'a' is on '2', so true; the name "K" is too short and fails.
bool NameMatchesKeys(const WCHAR* keys, int last, std::u16string_view name) {
    if (last < 0 || name.size() < static_cast<std::size_t>(last) + 1) return false;
    for (int i = 0; i <= last; ++i) {
        if (!KeyMatchesLetter(name[static_cast<std::size_t>(i)], keys[i])) return false;
    }
    return true;
}

// The last name is always tried, then the first name and the company only when their flags allow;
// a match in any one is enough.
bool CtsMatchesKeys(const CtsRecord& record, const WCHAR* keys, int last, bool withFirst, bool withCompany) {
    if (NameOk(record.lastName, keys, last)) return true;
    if (withFirst && NameOk(record.firstName, keys, last)) return true;
    return withCompany && NameOk(record.company, keys, last);
}

// Example: key '7' and letter 'S' are found at 3, the last place, so the letter wraps to 'P'. The
// search is case-sensitive, so a small letter also restarts at 'P'.
void CycleKeypadLetter(WCHAR key, WCHAR& letter) {
    const std::u16string_view letters = KeypadLetters(key);
    if (letters.empty()) return;
    const std::size_t at = letters.find(letter);
    letter = (at == std::u16string_view::npos || at + 1 == letters.size()) ? letters[0] : letters[at + 1];
}

bool CtsIsCompanyOnly(const CtsRecord& record) {
    return record.firstName.empty() && record.lastName.empty() && !record.company.empty();
}

bool CtsHasCat(const CtsRecord& record, std::u16string_view name) { return StrArrHasNoCase(record.categories, name); }

// Both sides are lower-cased, so case never matters; an empty text is found in every field.
bool CtsMatchesText(const CtsRecord& record, std::u16string_view text) {
    const std::u16string wanted = LowerText(text);
    const auto holds = [&wanted](std::u16string_view field) {
        return LowerText(field).find(wanted) != std::u16string::npos;
    };
    return holds(record.firstName + u" " + record.lastName) || holds(record.fileAs) || holds(record.defaultText);
}

std::u16string JoinWithCommas(const StrArray& strings) { return JoinCommas(strings); }

// Categories already on the record stay; the text's parts are added after them.
void SetCtsCatsFromText(CtsRecord& record, std::u16string_view text) {
    ForEachCommaPiece(text, [&record](const std::u16string& part) { record.categories.Append(part); });
}

// Only the first category decides the colour; a name not found in g_CatList falls back to the
// list's text colour.
COLORREF GetCtsCatColor(const CtsRecord& record) {
    if (!record.categories.IsEmpty()) {
        if (const int at = FindCatIndex(record.categories[0]); at >= 0) return g_CatList[at].colour;
    }
    return ListColor(kListText);
}
