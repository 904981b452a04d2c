// Typed and checked numbers of the small field-list dialogs.
#include "editors/number_rows.h"

#include <algorithm>
#include <string>

#include "core/show_message.h"
#include "editors/field_list.h"
#include "editors/res_text.h"
#include "platform/commctrl.h"
#include "platform/text.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/list_view_calls.h"
#include "ui/text_prompt.h"

namespace {

// The largest nine-digit text, 999999999, is below the LONG maximum of 2147483647, so ParseTyped
// cannot overflow.
constexpr int kMaxTypedDigits = 9;  // any nine digits fit a LONG

// The first range whose live variable the row captures; null when the row is not a number row.
const NumberRowRange* RangeOf(const ValSnap& row, std::span<const NumberRowRange> ranges) {
    for (const NumberRowRange& range : ranges) {
        if (ValSnapIsFor(row, range.live)) return &range;
    }
    return nullptr;
}

// The row's label without its closing colon, as the message and the prompt name it.
std::u16string RowName(const ValSnap& row) {
    // Both trailing colons and spaces are stripped, so "Days: " becomes "Days".
    std::u16string name = row.label;
    while (!name.empty() && (name.back() == u':' || name.back() == u' ')) name.pop_back();
    return name;
}

// Both bounds are inclusive and compare the shown value, not the stored one.
bool InRange(LONG value, const NumberRowRange& range) { return value >= range.first && value <= range.last; }

void ShowRangeMessage(HWND dialog, const ValSnap& row, const NumberRowRange& range) {
    const std::u16string text = platform::FormatW(LoadResStr(IDS_NUMBER_OUT_OF_RANGE).c_str(), RowName(row).c_str(),
                                                  static_cast<int>(range.first), static_cast<int>(range.last));
    ShowMessage(dialog, text.c_str(), MB_ICONEXCLAMATION);
}

// The typed text as a number; false for an empty text, anything but digits, or too many digits.
bool ParseTyped(const std::u16string& text, LONG& value) {
    // The length check comes before the loop; leading zeros are accepted, so "007" gives 7.
    if (text.empty() || text.size() > kMaxTypedDigits) return false;
    value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

}  // namespace

// The choices run over stored values, each shown plus shownAbove, and they are widened to include
// a stored value outside the range so that it is not lost. Example: first 1, last 5, shownAbove 1,
// stored 2 gives low 0 and high 4, texts "1".."5", offset 0 and index 2, which shows "3". A stored
// value of 7 stretches high to 7, so index 7 shows "8".
void FillNumberRowChoices(ValSnap& row, const NumberRowRange& range) {
    const LONG stored = *static_cast<const LONG*>(range.live);
    const LONG low = std::min(range.first - range.shownAbove, stored);
    const LONG high = std::max(range.last - range.shownAbove, stored);
    row.choices.RemoveAll();
    for (LONG live = low; live <= high; ++live) {
        row.choices.Append(platform::FormatW(u"%d", static_cast<int>(live + range.shownAbove)));
    }
    row.offset = low;
    row.indexValue = stored - low;
    row.choiceCount = row.choices.Size();
}

// Inverse of the fill: offset plus index is the stored value, and adding shownAbove gives the
// shown one, e.g. 0 + 2 + 1 = 3.
LONG NumberRowValue(const ValSnap& row, const NumberRowRange& range) {
    return row.offset + row.indexValue + range.shownAbove;
}

// Only a digit key starts typing, and that digit seeds the prompt with the caret after it. False
// leaves the key to the caller: not a digit, no valid selection, not a number row, or a locked
// row. Once the prompt opens the key counts as used, whether it is cancelled, rejected or stored.
// The row is edited as a copy and written back with StoreFieldRow.
bool TypeNumberIntoRow(HWND dialog, int listId, WCHAR ch, std::span<const NumberRowRange> ranges) {
    if (ch < u'0' || ch > u'9') return false;
    const HWND list = GetDlgItem(dialog, listId);
    const int index = FieldListSelRow(list);
    if (index < 0 || index >= FieldListRows().Size()) return false;
    ValSnap row = FieldListRows()[index];
    const NumberRowRange* range = RangeOf(row, ranges);
    if (range == nullptr || row.locked != 0) return false;
    g_PromptText = std::u16string(1, ch);
    if (PromptTextOpt(dialog, RowName(row), row.label, kPromptDigits, PromptCaret::kAtEnd) != kPromptAccepted) {
        SetFocus(list);
        return true;
    }
    LONG value = 0;
    if (!ParseTyped(g_PromptText, value) || !InRange(value, *range)) {
        ShowRangeMessage(dialog, row, *range);
        SetFocus(list);
        return true;
    }
    // Example: typed 4 with shownAbove 1 and offset 0 gives index 3.
    row.indexValue = value - range->shownAbove - row.offset;  // the choices always span the range
    StoreFieldRow(list, index, row);
    return true;
}

// Only rows the user changed are checked, so an out-of-range value the item already held passes
// untouched. The first failing row gets the message, the selection and the focus, and false stops
// the save.
bool CheckNumberRows(HWND dialog, int listId, std::span<const NumberRowRange> ranges) {
    const ValSnapArray& rows = FieldListRows();
    for (int i = 0; i < rows.Size(); ++i) {
        const NumberRowRange* range = RangeOf(rows[i], ranges);
        if (range == nullptr || !ValSnapChanged(rows[i])) continue;
        if (InRange(NumberRowValue(rows[i], *range), *range)) continue;
        ShowRangeMessage(dialog, rows[i], *range);
        const HWND list = GetDlgItem(dialog, listId);
        LvSelectRow(list, i);
        SetFocus(list);
        return false;
    }
    return true;
}
