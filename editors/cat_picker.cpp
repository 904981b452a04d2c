// The rows of the categories picker and what OK makes of them.
#include "editors/cat_picker.h"

#include "core/cat_file.h"
#include "core/cat_record.h"
#include "core/prj_cats.h"
#include "core/show_message.h"
#include "core/text_util.h"
#include "editors/res_text.h"
#include "platform/commctrl.h"
#include "platform/controls.h"
#include "platform/text.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/text_prompt.h"

std::u16string g_CatPickerText;
LONG g_CatsEditedFlag = 0;

namespace {

// CatPickerStartColour offers this value in place of kCatDefaultColour.
constexpr COLORREF kCatPickerDefaultOffer = 0x8B0000;
// Shown when the category being added is a project category: it stays in g_CatList but gets no
// picker row.
constexpr const WCHAR* kPrjCatNotLoaded = u"Project Category Added. Not Loaded Here.";

// Sets selected and focused state together and moves the selection mark too. The colour and icon
// commands act on the row under the selection mark.
void SelectListRow(HWND list, int row) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    SendMessageW(list, LVM_SETSELECTIONMARK, 0, row);
}

// Entry i matches row i of the picker's list view. The rows follow g_CatList order with project
// categories left out.
ValSnapArray g_CatPickerRows;

// Names are compared case-insensitively through _wcsicmp, so "home" ticks the row "Home".
bool SameName(const std::u16string& a, const std::u16string& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

ValSnapArray& CatPickerRows() { return g_CatPickerRows; }

// The tick is kept in numberValue: nonzero means ticked, and SetCatRowTick stores exactly 1 or 0.
bool CatRowTicked(const ValSnap& row) { return row.numberValue != 0; }

void SetCatRowTick(ValSnap& row, bool ticked) { row.numberValue = ticked ? 1 : 0; }

// catIndex must be a valid index into g_CatList; callers check the range before calling.
ValSnap MakeCatPickerRow(int catIndex) {
    const CatRecord& record = g_CatList[catIndex];
    ValSnap row;
    row.label = record.name;
    row.kind = kCatRowKind;
    row.numberValue = 0;
    row.secondValue = record.icon;
    row.plainValue = static_cast<LONG>(record.colour);
    return row;
}

// Project categories are skipped here, which keeps row positions equal to CatPickerRowPos of their
// records.
void BuildCatPickerRows() {
    g_CatPickerRows.RemoveAll();
    for (int i = 0; i < g_CatList.Size(); ++i) {
        if (!IsPrjCat(g_CatList[i].name)) g_CatPickerRows.Append(MakeCatPickerRow(i));
    }
}

void TickCatPickerRows(const std::u16string& text) {
    // Project category names are dropped before the search. Only the first row whose name matches
    // gets ticked, and a name with no match changes nothing.
    ForEachCommaPiece(text, [](const std::u16string& name) {
        if (IsPrjCat(name)) return;
        for (ValSnap& row : g_CatPickerRows) {
            if (SameName(row.label, name)) {
                SetCatRowTick(row, true);
                return;
            }
        }
    });
}

// Example: with g_CatList = A, P1, B, P2, C, where P1 and P2 are project categories, index 4 (C)
// gives 4 − 2 = 2, which is C's row among A, B, C. Index 1 gives −1.
int CatPickerRowPos(int catIndex) {
    if (catIndex < 0 || catIndex >= g_CatList.Size() || IsPrjCat(g_CatList[catIndex].name)) return -1;
    int position = catIndex;
    for (int i = 0; i < catIndex; ++i) {
        if (IsPrjCat(g_CatList[i].name)) --position;
    }
    return position;
}

bool CommitCatPickerRows() {
    bool changed = false;
    for (const ValSnap& row : g_CatPickerRows) {
        // Of the records carrying the row's name, the first one that is not a project category
        // takes the row's colour and icon; the break stops further matches.
        for (const int at : FindCatIndexes(row.label)) {
            CatRecord& record = g_CatList[at];
            if (IsPrjCat(record.name)) continue;
            const auto colour = static_cast<COLORREF>(row.plainValue);
            // A record is written only when its colour or icon actually differs, so rows left as
            // they were never trigger a save.
            if (record.colour != colour || record.icon != row.secondValue) {
                record.colour = colour;
                record.icon = row.secondValue;
                changed = true;
            }
            break;
        }
    }
    // The file is saved once, however many records changed. The return value reflects colour and
    // icon changes only, not ticks.
    if (changed) SaveCategoriesFile();
    g_CatPickerText.clear();
    for (const ValSnap& row : g_CatPickerRows) {
        // Built in row order. Ticking Home and Work gives "Home,Work,", and ticking nothing gives
        // an empty text.
        if (CatRowTicked(row)) g_CatPickerText += row.label + u",";
    }
    return changed;
}

COLORREF CatPickerStartColour(COLORREF colour) {
    // Only the exact stored default is swapped; any other colour is offered as it is.
    return colour == kCatDefaultColour ? kCatPickerDefaultOffer : colour;
}

int AddCatPickerRow(HWND dialog, int listId, int catIndex) {
    // Expects catIndex to be already present in g_CatList, since CatPickerRowPos counts the
    // project categories that come before it.
    if (catIndex < 0 || catIndex >= g_CatList.Size()) return -1;
    if (IsPrjCat(g_CatList[catIndex].name)) {
        ShowMessage(dialog, kPrjCatNotLoaded, MB_OK);
        return -1;
    }
    const int position = CatPickerRowPos(catIndex);
    g_CatPickerRows.InsertAt(position, MakeCatPickerRow(catIndex));
    const HWND list = GetDlgItem(dialog, listId);
    // Without the list control, the row is still added to g_CatPickerRows and its position is
    // returned.
    if (!list) return position;
    std::u16string label = g_CatPickerRows[position].label;
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = position;
    item.pszText = label.data();
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    SelectListRow(list, position);
    return position;
}

int NewCatInPicker(HWND dialog) {
    // Cleared first, so a cancelled prompt cannot pick up an earlier answer.
    g_PromptText.clear();
    int position = -1;
    if (PromptTextById(dialog, IDS_NEW_CATEGORY, IDS_ENTER_CATEGORY_NAME) == kPromptAccepted && !g_PromptText.empty()) {
        const std::u16string name = g_PromptText;
        if (CatNameExists(name)) {
            ShowMessage(dialog, LoadResStr(IDS_CATEGORY_EXISTS).c_str(), MB_ICONEXCLAMATION);
        } else {
            // AddCatSorted puts the record into g_CatList and yields its index, and the new row is
            // placed at the matching position.
            position = AddCatPickerRow(dialog, kCatPickerListId, AddCatSorted(name));
        }
    }
    // Focus returns to the list whether the name was added, refused or cancelled.
    if (const HWND list = GetDlgItem(dialog, kCatPickerListId)) SetFocus(list);
    return position;
}

CatListBoxCats SplitCatsForListBox(std::u16string_view text) {
    CatListBoxCats cats;
    // Example: "Home,Xyz", with Home at index 2 and no category called Xyz, gives rows {2} and
    // unshown "Xyz,". A name that several records carry adds each of their indexes.
    ForEachCommaPiece(text, [&cats](const std::u16string& name) {
        const std::vector<int> rows = FindCatIndexes(name);
        cats.rows.insert(cats.rows.end(), rows.begin(), rows.end());
        if (rows.empty()) cats.unshown += name + u",";
    });
    return cats;
}

std::u16string TickedCatsText(HWND list) {
    std::u16string text;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    // Row r is read as category r of g_CatList, and the loop stops at whichever is shorter, the
    // list or g_CatList.
    for (LRESULT row = 0; row < count && row < g_CatList.Size(); ++row)
        if (SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0)
            text += g_CatList[static_cast<int>(row)].name + u",";
    return text;
}

std::u16string CatsWithUnshown(const std::u16string& unshown, const std::u16string& ticked) {
    std::u16string text;
    ForEachCommaPiece(unshown, [&text](const std::u16string& name) {
        // Unshown names are checked again. One that now exists is a list row, and it comes back
        // only if it is ticked. Example: unshown "Xyz,Old," after Xyz was created gives "Old,"
        // followed by the ticked text.
        if (!CatNameExists(name)) text += name + u",";
    });
    return text + ticked;
}
