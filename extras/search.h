// Search: a dialog that finds appointments, tasks and contacts whose texts hold a typed text and
// opens the chosen one in its preview, the last three search texts, and the kinds searched.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/appt_record.h"
#include "platform/types.h"

inline constexpr int kSearchHistorySlots = 3;
inline constexpr std::size_t kSearchSlotChars = 511;

// Row images of the result list: those of the small item-icon list.
enum SearchRowImage : int {
    kSearchImageTask = 0,
    kSearchImageContact = 1,
    kSearchImageAppt = 2,
    kSearchImageNone = -1,
};

struct SearchRow {
    std::u16string text;
    int image = kSearchImageNone;
    LONG oid = -1;
    DateRec day;  // an appointment's: the start of the occurrence the row shows
    bool operator==(const SearchRow& other) const {
        return text == other.text && image == other.image && oid == other.oid && DateEqual(day, other.day);
    }
};

struct SearchState {
    std::array<std::u16string, kSearchHistorySlots> history;  // newest first
    std::vector<SearchRow> rows;  // the list's rows, in its order
    LONG resultChosen = 0;
};
extern SearchState g_Search;

void SearchDlg();
INT_PTR CALLBACK SearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void InitSearchDlg(HWND dialog);
void LayoutSearchDlg(HWND dialog);
void RunSearch(HWND dialog);
void OpenSearchResult(HWND dialog);
// The occurrence of a found appointment that its row shows and View opens: the item itself, or for
// a series its occurrence on the day the series starts (where an exception may have moved it).
ApptRecord SearchOccurrence(const ApptRecord& found);
// The rows of one appointment: its own when its texts hold the text, and for a series one for each
// changed occurrence whose own texts hold it, as the views show that occurrence.
void AddApptSearchRows(const ApptRecord& appt, const std::u16string& text, std::vector<SearchRow>& rows);
// The rows a search for the trimmed text gives, in the list's order.
std::vector<SearchRow> FindSearchRows(const std::u16string& text);

void LoadSearchHistory();
// The first registry error, or 0.
LONG SaveSearchHistory();
// 1 when the text went into the history.
int AddSearchHistory(const std::u16string& text);
void FillSearchHistory(HWND combo, int selection);

INT_PTR SearchOptionsDlg(HWND parent);
INT_PTR CALLBACK SearchOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void InitSearchOptsDlg(HWND dialog);
void ReadSearchOpts(HWND dialog);
