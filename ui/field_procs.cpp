// The key-translating procedures of date fields and keypad fields: letter keys of thumb keyboards
// give the digits printed on them, and Enter on a date field opens the select-date grid. Enter that
// set or cleared a field, or opened a chooser the user left, goes no further: the dialog would take
// it as its default button and end the form, storing it, before the user said Done or Cancel.
#include <iterator>

#include "core/frame_state.h"
#include "core/kbd_model.h"
#include "platform/commctrl.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/time.h"
#include "platform/user.h"
#include "ui/date_pickers.h"
#include "ui/frame_calls.h"
#include "ui/popup_menus.h"
#include "ui/subclass.h"

namespace {

DateRec g_EditorItemDate(kNoDateYear, 1, 1);

// The style bit of a date picker that may hold no date.
constexpr LONG kShowNoneStyle = 0x0002;
// What a field answers for the Enter it has handled: it keeps the key from the dialog.
constexpr LRESULT kEnterHandled = DLGC_WANTMESSAGE;

LRESULT TranslateChar(HWND window, WPARAM wParam, LPARAM lParam) {
    const WCHAR digit = KeyToDigit(g_Frame.kbdModelCode, static_cast<int>(wParam));
    return CallPrevWndProc(window, WM_CHAR, digit ? digit : wParam, lParam);
}

bool PickerHasDate(HWND picker, SYSTEMTIME& date) { return DateTime_GetSystemtime(picker, &date) != GDT_NONE; }

// The keypad procedure also serves edit fields, whose style bits mean other things.
bool IsDatePicker(HWND window) {
    WCHAR name[32] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return lstrcmpiW(name, DATETIMEPICK_CLASSW) == 0;
}

// Where the grid of a field without a date opens: the date of the item being edited, else today.
SYSTEMTIME EmptyFieldStart() {
    if (g_EditorItemDate.wYear != kNoDateYear) return g_EditorItemDate;
    SYSTEMTIME today{};
    GetLocalTime(&today);
    return today;
}

// A day chosen in the grid, or the date cleared, is the user's change of the field, told to its
// dialog as a change made in the picker itself: a rule that follows the field (the end that follows
// the start, Occurs, the reminder time) runs at once, not only when the field loses the focus.
void NotifyFieldChange(HWND picker) {
    const HWND dialog = GetParent(picker);
    if (!dialog) return;
    NMDATETIMECHANGE change{};
    change.nmhdr.hwndFrom = picker;
    change.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(picker));
    change.nmhdr.code = DTN_DATETIMECHANGE;
    change.dwFlags = static_cast<DWORD>(DateTime_GetSystemtime(picker, &change.st));
    SendMessageW(dialog, WM_NOTIFY, change.nmhdr.idFrom, reinterpret_cast<LPARAM>(&change));
}

void ClearPicker(HWND picker) {
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    NotifyFieldChange(picker);
}

// The grid at the field's date, or where an empty field starts; on "Select" the field takes the
// chosen day at 0:00:00. Chosen or not, Enter ends here.
LRESULT PickFieldDate(HWND picker, const SYSTEMTIME* date) {
    const SYSTEMTIME start = date ? *date : EmptyFieldStart();
    if (SelectDateDlg(GetParent(picker), start.wYear, start.wMonth, start.wDay)) {
        SYSTEMTIME chosen{};
        chosen.wYear = static_cast<WORD>(g_SelectDateGrid.year);
        chosen.wMonth = static_cast<WORD>(g_SelectDateGrid.month);
        chosen.wDay = static_cast<WORD>(g_SelectDateGrid.day);
        SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&chosen));
        NotifyFieldChange(picker);
    }
    return kEnterHandled;
}

}  // namespace

LRESULT CALLBACK KeypadFieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) return TranslateChar(window, wParam, lParam);
    if (message == WM_GETDLGCODE && IsPendingEnter(lParam) && (GetWindowLongW(window, GWL_STYLE) & kShowNoneStyle) &&
        IsDatePicker(window)) {
        SYSTEMTIME date{};
        if (PickerHasDate(window, date)) {
            ClearPicker(window);
            return kEnterHandled;
        }
    }
    return CallPrevWndProc(window, message, wParam, lParam);
}

LRESULT CALLBACK DateFieldMenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) return TranslateChar(window, wParam, lParam);
    if (message != WM_GETDLGCODE || !IsPendingEnter(lParam)) return CallPrevWndProc(window, message, wParam, lParam);
    SYSTEMTIME date{};
    if (!PickerHasDate(window, date)) return PickFieldDate(window, nullptr);
    switch (ShowSetDatePopup(GetParent(window))) {
    case kCmdNoDate: ClearPicker(window); return kEnterHandled;
    case kCmdSetDate: return PickFieldDate(window, &date);
    default: return kEnterHandled;  // the menu left without a choice
    }
}

LRESULT CALLBACK DateFieldPickProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) return TranslateChar(window, wParam, lParam);
    if (message != WM_GETDLGCODE || !IsPendingEnter(lParam)) return CallPrevWndProc(window, message, wParam, lParam);
    SYSTEMTIME date{};
    return PickFieldDate(window, PickerHasDate(window, date) ? &date : nullptr);
}

void SetEditorItemDate(const DateRec& date) { g_EditorItemDate = date; }

void ClearEditorItemDate() { g_EditorItemDate = DateRec(kNoDateYear, 1, 1); }

DateRec EditorItemDate() { return g_EditorItemDate; }
