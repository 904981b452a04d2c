// Name index lookups by first letter, sorted insertion, and finding a contact named in a text.
#include "core/cts_name_index.h"

#include "core/log_file.h"
#include "core/text_util.h"
#include "platform/text.h"

// The one-argument FindCtsIdByName searches these indexes.
CtsNameIndexes g_CtsNameIndexes;

namespace {

// Below this many entries the insertion scan starts at the top.
constexpr int kMinEntriesToNarrow = 20;

// Results of FirstCharCompare, read from the asked letter's side: kLetterBefore means the letter
// sorts before the entry's first character.
enum LetterOrder { kLetterBefore = 0, kLetterEqual = 1, kLetterAfter = 2 };

bool StartsWithLetter(const NameIdxEntry& entry, WCHAR letter) { return FirstCharCompare(entry, letter) == kLetterEqual; }

// The first contact in the index run of the letter whose names occur in the text, or -1.
LONG FindInIndex(std::u16string_view text, WCHAR letter, const NameIndex& index, const CtsArray& contacts) {
    // The search starts at the first entry of the letter and stops where the letter's run ends.
    // Positions outside contacts are skipped.
    const int first = FindNameIdxByLetter(letter, index);
    if (first < 0) return -1;
    for (int i = first; i < index.Size() && StartsWithLetter(index[i], letter); ++i) {
        const LONG position = index[i].position;
        if (position < 0 || position >= contacts.Size()) continue;
        // needBoth is false, so a contact with a single name matches on that name alone.
        if (CtsTextHasNames(contacts[position], text, false)) return position;
    }
    return -1;
}

}  // namespace

bool FirstCharGreater(const NameIdxEntry& entry, WCHAR letter) {
    // Only ASCII letters are case-folded, so for other characters the raw values are compared.
    return !entry.name.empty() && ToUpperAscii(letter) > ToUpperAscii(entry.name[0]);
}

int FirstCharCompare(const NameIdxEntry& entry, WCHAR letter) {
    // An empty name counts as sorting after the letter, which moves the binary search downward.
    if (entry.name.empty()) return kLetterBefore;
    const WCHAR own = ToUpperAscii(entry.name[0]);
    const WCHAR asked = ToUpperAscii(letter);
    if (asked < own) return kLetterBefore;
    return asked == own ? kLetterEqual : kLetterAfter;
}

bool FirstCharEqNoCase(const NameIdxEntry& entry, WCHAR letter) {
    return !entry.name.empty() && ToUpperAscii(letter) == ToUpperAscii(entry.name[0]);
}

int FindNameIdxByLetter(WCHAR letter, const NameIndex& index) {
    if (index.IsEmpty()) return -1;
    // A one-entry index gives 0 unless the letter sorts before that entry.
    if (index.Size() == 1) return FirstCharCompare(index[0], letter) != kLetterBefore ? 0 : -1;
    int low = 0;
    int high = index.Size() - 1;
    int hit = -1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int order = FirstCharCompare(index[middle], letter);
        if (order == kLetterBefore) {
            high = middle - 1;
        } else if (order == kLetterAfter) {
            low = middle + 1;
        } else {
            hit = middle;
            break;
        }
    }
    if (hit < 0) return -1;
    while (hit > 0 && StartsWithLetter(index[hit - 1], letter)) --hit;
    return hit;
}

// At or above 20 entries, probes the half point and then the three-quarter point. For n = 40: if
// the letter sorts after index[20]'s first character, start is 20, and index[30] is tried next.
// Otherwise index[10] is tried.
int GetSomewhereCloser(WCHAR letter, const NameIndex& index) {
    const int n = index.Size();
    if (n < kMinEntriesToNarrow) return 0;
    int start = 0;
    const int half = n / 2;
    if (FirstCharGreater(index[half], letter)) {
        start = half;
        const int threeQuarters = (half + n) / 2;
        if (FirstCharGreater(index[threeQuarters], letter)) start = threeQuarters;
    } else if (FirstCharGreater(index[half / 2], letter)) {
        start = half / 2;
    }
    return start > n ? 0 : start;
}

void AddToNameIndex(const std::u16string& name, LONG position, NameIndex& index) {
    if (name.empty()) return;
    // If the letter has no run, a coarse start point from GetSomewhereCloser is used instead.
    int start = FindNameIdxByLetter(name[0], index);
    if (start < 0) start = GetSomewhereCloser(name[0], index);
    if (start < 0) {
        WriteSingleLog(u"iStart of -1 after GetSomewhereCloser ");
        return;
    }
    for (int i = start; i < index.Size(); ++i) {
        // Insertion goes before the first name that sorts strictly after, so equal names keep the
        // order they were added in.
        if (platform::CompareNoCase(index[i].name, name) > 0) {
            index.InsertAt(i, NameIdxEntry{position, name});
            return;
        }
    }
    index.Append(NameIdxEntry{position, name});
}

bool NamePrefixEquals(const NameIdxEntry& entry, std::u16string_view text) {
    // An entry shorter than the text never matches.
    if (entry.name.size() < text.size()) return false;
    return platform::EqualNoCase(std::u16string_view(entry.name).substr(0, text.size()), text);
}

// After the entry at removedPosition is removed, higher positions shift down by one (3 becomes 2
// when 2 was removed). An entry still at removedPosition is left as it is.
void RenumberIdsAfter(LONG removedPosition, NameIndex& index) {
    for (NameIdxEntry& entry : index) {
        if (entry.position > removedPosition) --entry.position;
    }
}

bool CtsTextHasNames(const CtsRecord& record, std::u16string_view text, bool needBoth) {
    const bool hasFirst = !record.firstName.empty();
    const bool hasLast = !record.lastName.empty();
    if (!hasFirst && !hasLast) return false;
    if (needBoth && (!hasFirst || !hasLast)) return false;
    // Matching is case-sensitive: "Call Ann Lee" matches first name "Ann" and last name "Lee", but
    // "call ann lee" does not.
    if (hasFirst && text.find(record.firstName) == std::u16string_view::npos) return false;
    return !hasLast || text.find(record.lastName) != std::u16string_view::npos;
}

LONG FindCtsIdByName(std::u16string_view text, const CtsArray& contacts, const CtsNameIndexes& indexes) {
    if (contacts.IsEmpty()) return -1;
    const std::u16string trimmed = TrimSpaces(text);
    if (trimmed.empty()) return -1;
    // Both indexes are searched under the first character of the trimmed text, last names first.
    // The result is the contact's OID, not its position.
    const WCHAR letter = trimmed[0];
    LONG position = FindInIndex(trimmed, letter, indexes.lastNames, contacts);
    if (position < 0) position = FindInIndex(trimmed, letter, indexes.firstNames, contacts);
    return position < 0 ? -1 : contacts[position].oid;
}

LONG FindCtsIdByName(std::u16string_view text) { return FindCtsIdByName(text, g_CtsList, g_CtsNameIndexes); }

std::u16string GetCtsDisplayName(const CtsRecord& record, LONG mode) {
    // The separator stands only between two names: a last name alone is not "Smith,".
    const auto join = [](const std::u16string& a, std::u16string_view between, const std::u16string& b) {
        if (a.empty()) return b;
        if (b.empty()) return a;
        return a + std::u16string(between) + b;
    };
    std::u16string name;
    if (mode == kNameLastFirst) name = join(record.lastName, u", ", record.firstName);
    else if (mode == kNameFirstLast) name = join(record.firstName, u" ", record.lastName);
    // Any other mode, or a contact with no first or last name, gives fileAs.
    return name.empty() ? record.fileAs : name;
}
