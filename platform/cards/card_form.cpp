// The edit form of a card: one row a field, label beside its control (edits, the date and time
// pickers, a check box, choice lists), scrolled so that the field with the focus is always in view.
// Done checks every value first and names the first bad one; only then is the item written and saved.
#include <algorithm>
#include <array>

#include "cards/card_window.h"
#include "imaging/picture.h"
#include "platform/commctrl.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/files.h"

namespace platform::cards {
namespace {

// Margins and gaps are given at 96 dots per inch, and every use passes them through Scaled.
constexpr int kMargin96 = 4;
constexpr int kRowGap96 = 4;
// Base line count for several-line edits: the body text row gets kLinesTall + 1 = 4 lines, and
// every other Lines row gets kLinesTall - 1 = 2.
constexpr int kLinesTall = 3;
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// ES_WANTRETURN lets Enter put a line break into the edit, and FormNavigationKey leaves Lines rows
// alone for the same reason.
constexpr DWORD kLinesStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
// The position in this list is the importance number: ReadField's number 0 to 2 selects the entry,
// and ValueOf reads the selection back as that number.
constexpr std::array<const char16_t*, 3> kImportanceNames = {u"Low", u"Normal", u"High"};
// Always the first picture entry, index 0, which ValueOf reads as no picture set.
constexpr const char16_t* kNoPicture = u"None";
// Added only when the contact already had a picture, so the file entries then start at index 2
// instead of 1.
constexpr const char16_t* kCurrentPicture = u"Current picture";
// Compared with a lower-cased copy of the name's ending, so every entry is kept in lower case.
constexpr std::array<std::u16string_view, 5> kPictureExtensions = {u".jpg", u".jpeg", u".png", u".gif", u".bmp"};
// Only files directly in these folders are listed; subfolders are not searched.
constexpr std::array<const char16_t*, 2> kPictureFolders = {u"\\My Documents", u"\\My Documents\\My Pictures"};

// Takes the text from the last dot onward and matches it against kPictureExtensions, ignoring
// ASCII case: "Beach.JPG" gives ".JPG", which lowers to ".jpg" and matches. A name without a dot
// is refused.
bool HasPictureExtension(std::u16string_view name) {
    const auto dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos) return false;
    const std::u16string_view ext = name.substr(dot);
    for (const std::u16string_view e : kPictureExtensions) {
        if (ext.size() != e.size()) continue;
        bool same = true;
        // OR-ing 0x20 lowers ASCII capitals; '.' already has that bit set, so the leading dot
        // still compares equal.
        for (std::size_t i = 0; i < e.size(); ++i) same = same && (ext[i] | 0x20) == e[i];
        if (same) return true;
    }
    return false;
}

// Returns full paths in folder order, then in search order. A folder that cannot be searched is
// skipped, so the list is empty when no folder can be searched.
std::vector<std::u16string> PictureFiles() {
    std::vector<std::u16string> files;
    for (const char16_t* folder : kPictureFolders) {
        WIN32_FIND_DATAW found{};
        const std::u16string pattern = std::u16string(folder) + u"\\*";
        const HANDLE find = FindFirstFileW(pattern.c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) continue;
        do {
            // Directories are skipped even when their names end like a picture.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && HasPictureExtension(found.cFileName))
                files.push_back(std::u16string(folder) + u"\\" + found.cFileName);
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    return files;
}

// The buffer holds one more character for the terminator. The result is cut to the count actually
// copied, held between 0 and the measured length, so a failed copy gives an empty string.
std::u16string WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
    return text;
}

// Each control is a child of the card's form and uses the card's font. The 10 by 10 size at the
// origin is provisional: PlaceRows later sets every row's position and size.
HWND MakeControl(const Card& card, const WCHAR* cls, const WCHAR* text, DWORD style, int id) {
    const HWND h = CreateWindowExW(0, cls, text, style, 0, 0, 10, 10, card.form,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(card.font), FALSE);
    return h;
}

HWND MakePicker(const Card& card, DWORD style, int id) {
    return MakeControl(card, DATETIMEPICK_CLASSW, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | style, id);
}

// A date that is none, or one that cannot be turned into a SYSTEMTIME, leaves the picker empty
// (GDT_NONE).
void SetPicker(HWND picker, DATE date) {
    SYSTEMTIME t{};
    if (!pim::IsNoDate(date) && pim::OleToSystemTime(date, t)) (void)DateTime_SetSystemtime(picker, GDT_VALID, &t);
    else (void)DateTime_SetSystemtime(picker, GDT_NONE, nullptr);
}

// The day a picker holds (no time of day), or no date.
DATE PickerDay(HWND picker, bool* invalid = nullptr) {
    SYSTEMTIME t{};
    // A picker with its none box cleared reports no valid time, which gives kNoDate.
    if (DateTime_GetSystemtime(picker, &t) != GDT_VALID) return pim::kNoDate;
    // The time is zeroed so the value is the day alone; PickerMinutes supplies the time of day
    // separately.
    t.wHour = t.wMinute = t.wSecond = 0;
    DATE d = pim::kNoDate;
    // The flag is optional and is only ever set, never cleared. CheckValues passes it to find
    // dates that cannot be converted.
    if (!pim::SystemTimeToOle(t, d) && invalid) *invalid = true;
    return d;
}

// Gives the time of day as a DATE fraction: 14:30 gives 870 minutes. An empty picker gives 0,
// which is midnight once added to a day.
DATE PickerMinutes(HWND picker) {
    SYSTEMTIME t{};
    if (DateTime_GetSystemtime(picker, &t) != GDT_VALID) return 0;
    return pim::OleFromMinutes(t.wHour * 60 + t.wMinute);
}

// Builds the label and control of one field, fills them from the item's current value and appends
// the row. A DateTime row also takes id + 1 for its time picker, which is why BuildForm steps ids
// by 2. row.top is set later by BuildForm.
void AddRow(Card& card, const CardField& field, int id) {
    FormRow row;
    row.field = &field;
    row.label = MakeControl(card, WC_STATICW, field.label, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, -1);
    const FieldValue v = ReadField(card.item, field);
    const int line = LineHeight(card.font);
    // Default height: one text line plus Scaled(6) of padding.
    row.height = line + Scaled(6);
    switch (field.type) {
    case FieldType::Lines:
        row.control = MakeControl(card, WC_EDITW, v.text.c_str(), kLinesStyle, id);
        row.height = line * (field.prop == PIMPR_BODY_TEXT ? kLinesTall + 1 : kLinesTall - 1) + Scaled(6);
        break;
    case FieldType::Date:
        // DTS_SHOWNONE gives the picker a check box, so a Date field can hold no date.
        row.control = MakePicker(card, DTS_SHOWNONE | DTS_SHORTDATEFORMAT, id);
        SetPicker(row.control, v.date);
        break;
    case FieldType::DateTime:
        row.control = MakePicker(card, DTS_SHORTDATEFORMAT, id);
        row.second = MakePicker(card, DTS_TIMEFORMAT, id + 1);
        // A DateTime field has no empty state, so an empty value shows the current moment in both
        // pickers.
        SetPicker(row.control, pim::IsNoDate(v.date) ? pim::OleNow() : v.date);
        SetPicker(row.second, pim::IsNoDate(v.date) ? pim::OleNow() : v.date);
        break;
    case FieldType::Check:
        row.control = MakeControl(card, WC_BUTTONW, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, id);
        // Any nonzero number checks the box.
        SendMessageW(row.control, BM_SETCHECK, v.number ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case FieldType::Importance:
        row.control = MakeControl(card, WC_COMBOBOXW, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, id);
        for (const char16_t* name : kImportanceNames) SendMessageW(row.control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        // Clamping means an out-of-range importance from the item selects Low or High rather than
        // nothing.
        SendMessageW(row.control, CB_SETCURSEL, static_cast<WPARAM>(std::clamp<LONG>(v.number, 0, 2)), 0);
        break;
    case FieldType::Picture:
        row.control = MakeControl(card, WC_COMBOBOXW, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, id);
        // Kept in the row because it decides where the file entries begin in the list.
        row.hadPicture = v.pictureSet;
        SendMessageW(row.control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNoPicture));
        if (row.hadPicture) SendMessageW(row.control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kCurrentPicture));
        // The row keeps the file paths in the order they were added to the list, which is
        // unsorted, so ValueOf can map a selection back to its path.
        row.pictureFiles = PictureFiles();
        for (const std::u16string& file : row.pictureFiles)
            SendMessageW(row.control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(file.c_str()));
        SendMessageW(row.control, CB_SETCURSEL, row.hadPicture ? 1 : 0, 0);
        break;
    // Text, Phone, Email, Web and Categories all get a single-line edit.
    default: row.control = MakeControl(card, WC_EDITW, v.text.c_str(), kEditStyle, id); break;
    }
    // row.field points into the span from FieldsOf, not into a copy.
    card.rows.push_back(std::move(row));
}

// Places each row at its top minus card.scroll, so scrolling moves the child windows themselves.
// The label takes 2/5 of the width: in a 240-pixel client area the controls start at 96 and run to
// 240 minus the margin.
void PlaceRows(Card& card) {
    RECT client{};
    GetClientRect(card.form, &client);
    const int margin = Scaled(kMargin96);
    const int labelWidth = (client.right - client.left) * 2 / 5;
    const int controlLeft = client.left + labelWidth;
    const int controlWidth = client.right - margin - controlLeft;
    for (const FormRow& row : card.rows) {
        const int y = row.top - card.scroll;
        // The label sits Scaled(3) lower so its text lines up with the control's text.
        SetWindowPos(row.label, nullptr, margin, y + Scaled(3), labelWidth - margin, LineHeight(card.font), SWP_NOZORDER | SWP_NOACTIVATE);
        if (row.second) {
            // The date picker takes the left half and the time picker the right half, with a gap
            // of one margin between them.
            const int half = controlWidth / 2;
            SetWindowPos(row.control, nullptr, controlLeft, y, half - margin / 2, row.height, SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowPos(row.second, nullptr, controlLeft + half, y, controlWidth - half, row.height, SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            // A choice list's height includes its drop-down list.
            const bool combo = row.field->type == FieldType::Importance || row.field->type == FieldType::Picture;
            // A choice list's height is six row heights, which leaves its drop-down room to open.
            SetWindowPos(row.control, nullptr, controlLeft, y, controlWidth, combo ? row.height * 6 : row.height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // Rows have moved, so the whole form is repainted.
    InvalidateRect(card.form, nullptr, TRUE);
}

// Clamps card.scroll to the range 0 to contentHeight - page, which is 0 when everything fits. With
// content 500, page 300 and scroll 350, scroll becomes 200. The range 0 to contentHeight - 1,
// together with the page, lets the thumb reach exactly that largest scroll.
void UpdateFormScrollBar(Card& card) {
    RECT client{};
    GetClientRect(card.form, &client);
    const int page = client.bottom - client.top;
    card.scroll = std::clamp(card.scroll, 0, std::max(0, card.contentHeight - page));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, card.contentHeight - 1,
                    static_cast<UINT>(page), card.scroll, 0};
    SetScrollInfo(card.form, SB_VERT, &info, TRUE);
}

// Matches a row by its control, its time picker or its label first, then by any window that is a
// descendant of a row's control. Any other window gives null.
const FormRow* RowOf(const Card& card, HWND control) {
    for (const FormRow& row : card.rows)
        if (row.control == control || row.second == control || row.label == control) return &row;
    for (const FormRow& row : card.rows)
        if (IsChild(row.control, control)) return &row;
    return nullptr;
}

// Reads what the controls show now, in the same FieldValue form ReadField gives, so the result can
// be compared with row.opened and handed to WriteField.
FieldValue ValueOf(const FormRow& row) {
    FieldValue v;
    switch (row.field->type) {
    case FieldType::Date: v.date = PickerDay(row.control); break;
    // Day plus minutes: 5 March plus 09:15 gives that day + 555/1440.
    case FieldType::DateTime: v.date = PickerDay(row.control) + PickerMinutes(row.second); break;
    case FieldType::Check: v.number = SendMessageW(row.control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0; break;
    // With no selection CB_GETCURSEL gives CB_ERR, -1, which becomes 0 (Low).
    case FieldType::Importance: v.number = static_cast<LONG>(std::max<LRESULT>(0, SendMessageW(row.control, CB_GETCURSEL, 0, 0))); break;
    case FieldType::Picture: {
        const LRESULT at = SendMessageW(row.control, CB_GETCURSEL, 0, 0);
        const LRESULT firstFile = row.hadPicture ? 2 : 1;
        // pictureSet is true for "Current picture" and for every file, but text is filled only for
        // a file. For example, with an existing picture, index 3 is pictureFiles[1].
        v.pictureSet = at > 0;
        if (at >= firstFile && static_cast<std::size_t>(at - firstFile) < row.pictureFiles.size())
            v.text = row.pictureFiles[static_cast<std::size_t>(at - firstFile)];
        break;
    }
    // Every other type reads the edit's text.
    default: v.text = WindowText(row.control); break;
    }
    return v;
}

// Gives the first row showing the property, or null.
const FormRow* FindRow(const Card& card, CEPROPID prop) {
    for (const FormRow& row : card.rows)
        if (row.field->prop == prop) return &row;
    return nullptr;
}

// Says what is wrong and puts the focus on the field; always false.
bool Refuse(Card& card, const FormRow* row, const std::u16string& text) {
    // The message box is owned by the card window and titled with the kind's application name.
    MessageBoxW(card.hwnd, text.c_str(), CardTitle(card.kind), MB_OK | MB_ICONEXCLAMATION);
    // With no row, as after a failed save, only the message is shown.
    if (row && IsWindow(row->control)) {
        SetFocus(row->control);
        ShowFocusedRow(card, row->control);
    }
    return false;
}

// Reads the whole file and asks ReadPicture for a 1 by 1 picture. The result is true only when the
// file opens, every byte is read and the bytes decode. An empty file skips ReadFile, so ok stays
// FALSE.
bool PictureReadable(const std::u16string& file) {
    const HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    std::vector<BYTE> bytes(GetFileSize(h, nullptr));
    DWORD read = 0;
    const BOOL ok = bytes.empty() ? FALSE : ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(h);
    return ok && read == bytes.size() && imaging::ReadPicture(bytes.data(), bytes.size(), imaging::Want{1, 1}).has_value();
}

// The first value the item cannot take, said to the user; true when all are good.
bool CheckValues(Card& card) {
    // Rows are checked in form order, and the first bad one stops the check, so it is always the
    // topmost problem that gets named.
    for (const FormRow& row : card.rows) {
        const FieldValue v = ValueOf(row);
        switch (row.field->type) {
        case FieldType::Email:
            if (!v.text.empty() && !LooksLikeEmail(v.text))
                return Refuse(card, &row, u"\"" + v.text + u"\" is not an e-mail address. Type it as name@example.com.");
            break;
        case FieldType::Date: {
            bool invalid = false;
            // Called again only for its invalid flag, which ValueOf does not report.
            PickerDay(row.control, &invalid);
            if (invalid) return Refuse(card, &row, std::u16string(row.field->label) + u" is not a real date.");
            break;
        }
        case FieldType::Picture:
            if (!v.text.empty() && !PictureReadable(v.text))
                return Refuse(card, &row, u"The picture \"" + v.text + u"\" cannot be read.");
            break;
        default: break;
        }
    }
    // For an all-day appointment only the days are compared and the time pickers are ignored. An
    // end equal to the start passes; only an earlier end is refused.
    if (card.kind == pim::ItemKind::Appointment) {
        const FormRow* start = FindRow(card, PIMPR_START);
        const FormRow* end = FindRow(card, PIMPR_END);
        const FormRow* allDay = FindRow(card, PIMPR_ALL_DAY_EVENT);
        const bool wholeDays = allDay && ValueOf(*allDay).number != 0;
        const DATE s = wholeDays ? PickerDay(start->control) : ValueOf(*start).date;
        const DATE e = wholeDays ? PickerDay(end->control) : ValueOf(*end).date;
        if (pim::OleMinutes(e) < pim::OleMinutes(s)) return Refuse(card, end, u"The appointment cannot end before it starts.");
    }
    if (card.kind == pim::ItemKind::Task) {
        const DATE s = ValueOf(*FindRow(card, PIMPR_START_DATE)).date;
        const DATE d = ValueOf(*FindRow(card, PIMPR_DUE_DATE)).date;
        // A task with no start date always passes. One with a start needs a due day on or after
        // it: a start on the 10th with a due date on the 9th is refused, and the same day passes.
        if (!pim::IsNoDate(s) && (pim::IsNoDate(d) || pim::OleDay(s) > pim::OleDay(d)))
            return Refuse(card, FindRow(card, PIMPR_DUE_DATE), u"A task that starts on a day needs a due date on or after it.");
    }
    return true;
}

// Compares each control with row.opened, taken by BuildForm. The defaulted == compares all four
// members.
bool NothingChanged(const Card& card) {
    for (const FormRow& row : card.rows)
        if (!(ValueOf(row) == row.opened)) return false;
    return true;
}

// number is not looked at, so a set check box or a changed importance alone does not count as
// something entered.
bool NothingEntered(const Card& card) {
    for (const FormRow& row : card.rows) {
        const FieldValue v = ValueOf(row);
        if (!v.text.empty() || !pim::IsNoDate(v.date) || v.pictureSet) return false;
    }
    return true;
}

// Writes the form into the item; an all-day appointment runs from the start of its first day to the
// end of its last.
bool WriteValues(Card& card) {
    const FormRow* allDay = FindRow(card, PIMPR_ALL_DAY_EVENT);
    const bool wholeDays = card.kind == pim::ItemKind::Appointment && allDay && ValueOf(*allDay).number != 0;
    const FormRow* fileAs = FindRow(card, PIMPR_FILEAS);
    // Taken before the loop, because the loop changes the item that this comparison reads.
    const bool fileAsKept = fileAs && ValueOf(*fileAs).text == ReadField(card.item, *fileAs->field).text;
    bool namesChanged = false;
    for (const FormRow& row : card.rows) {
        FieldValue v = ValueOf(row);
        const CEPROPID prop = row.field->prop;
        if (prop == PIMPR_FIRST_NAME || prop == PIMPR_MIDDLE_NAME || prop == PIMPR_LAST_NAME || prop == PIMPR_COMPANY_NAME)
            namesChanged = namesChanged || v.text != ReadField(card.item, *row.field).text;
        if (wholeDays && prop == PIMPR_START) v.date = PickerDay(row.control);
        // The day after the end day: a one-day event on the 5th runs from 00:00 on the 5th to
        // 00:00 on the 6th.
        if (wholeDays && prop == PIMPR_END) v.date = PickerDay(row.control) + 1;
        // The file-as name is written after the loop, once the names are known to have changed or
        // not.
        if (prop == PIMPR_FILEAS) continue;
        if (prop == PIMPR_END) {
            // The end is kept as a duration from the start written just before.
            DATE start = 0;
            // If GetDate fails, start stays 0. From 9:00 to 10:30 the duration written is 90
            // minutes.
            card.item.GetDate(PIMPR_START, &start);
            if (FAILED(card.item.PutLong(PIMPR_DURATION, static_cast<LONG>(pim::OleMinutes(v.date) - pim::OleMinutes(start)))))
                return false;
            continue;
        }
        // A refused field stops the writing with the item partly changed; SaveForm then restores
        // its earlier data.
        if (!WriteField(card.item, *row.field, v)) return false;
    }
    // A file-as name the user left alone follows the names; one typed is kept.
    if (fileAs) {
        const std::u16string typed = ValueOf(*fileAs).text;
        // The empty text is written only when the file-as name is untouched and some name part
        // changed; otherwise the form's text is written.
        card.item.PutText(PIMPR_FILEAS, fileAsKept && namesChanged ? u"" : typed.c_str());
    }
    return true;
}

// The member name handed to SaveItem for each item kind.
const char* SaveMember(pim::ItemKind kind) {
    switch (kind) {
    case pim::ItemKind::Contact: return "IContact::Save";
    case pim::ItemKind::Task: return "ITask::Save";
    case pim::ItemKind::Appointment: return "IAppointment::Save";
    }
    return "";
}

// Line steps move one text line and page steps one client height. The thumb reports an absolute
// position, read as a signed 16-bit value, so the delta is that position minus the current scroll.
LRESULT OnFormScroll(Card& card, WPARAM wParam) {
    RECT client{};
    GetClientRect(card.form, &client);
    const int page = client.bottom - client.top;
    const int line = LineHeight(card.font);
    switch (LOWORD(wParam)) {
    case SB_LINEUP: ScrollForm(card, -line); break;
    case SB_LINEDOWN: ScrollForm(card, line); break;
    case SB_PAGEUP: ScrollForm(card, -page); break;
    case SB_PAGEDOWN: ScrollForm(card, page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollForm(card, static_cast<SHORT>(HIWORD(wParam)) - card.scroll); break;
    }
    return 0;
}

// The card is found through the form's parent. Messages that arrive before the parent maps to a
// card go to DefWindowProcW.
LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Card* card = CardOf(GetParent(hwnd));
    if (!card) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        // Enter and Back reach the form as its OK and Cancel; the card decides.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) PostMessageW(card->hwnd, WM_COMMAND, LOWORD(wParam), 0);
        // Edits report gaining focus here; pickers report it through WM_NOTIFY below.
        if (HIWORD(wParam) == EN_SETFOCUS) ShowFocusedRow(*card, reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->code == NM_SETFOCUS) ShowFocusedRow(*card, header->hwndFrom);
        return 0;
    }
    case WM_VSCROLL: return OnFormScroll(*card, wParam);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

// Must run before BuildForm creates a window of kCardFormClass.
void RegisterFormClass() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = FormProc;
    wc.lpszClassName = kCardFormClass;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassW(&wc);
}

// The order of steps matters. The form is created over the card's client area, rows are added in
// FieldsOf order with ids 100, 102 and so on, their tops are laid out, opened values are taken,
// scroll is reset, and the bar is set before PlaceRows so rows are placed at a clamped scroll.
bool BuildForm(Card& card) {
    RECT client{};
    GetClientRect(card.hwnd, &client);
    card.form = CreateWindowExW(0, kCardFormClass, u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0,
                                client.right, client.bottom, card.hwnd, nullptr, nullptr, nullptr);
    if (!card.form) return false;
    constexpr int kFirstId = 100;
    int id = kFirstId;
    for (const CardField& field : FieldsOf(card.kind)) {
        AddRow(card, field, id);
        id += 2;
    }
    const int gap = Scaled(kRowGap96);
    // With row heights of 22, a gap of 4 and a margin of 4, the tops are 4 and 30 and
    // contentHeight is 56, trailing gap included.
    int y = Scaled(kMargin96);
    for (FormRow& row : card.rows) {
        row.top = y;
        y += row.height + gap;
    }
    card.contentHeight = y;
    // Taken from the controls rather than the item, so values the controls alter, such as an empty
    // date-time shown as now, do not count as changes.
    for (FormRow& row : card.rows) row.opened = ValueOf(row);
    card.scroll = 0;
    UpdateFormScrollBar(card);
    PlaceRows(card);
    if (!card.rows.empty()) SetFocus(card.rows.front().control);
    return true;
}

// Moves by delta and lets UpdateFormScrollBar clamp it. Rows are placed again only when the scroll
// really moved, so scrolling past either end does nothing.
void ScrollForm(Card& card, int delta) {
    const int before = card.scroll;
    card.scroll += delta;
    UpdateFormScrollBar(card);
    if (card.scroll != before) PlaceRows(card);
}

// Scrolls by the least amount that brings the focused row into view with a margin. With a row top
// of 400, height 22, scroll 0, page 300 and margin 4, 426 > 300, so the form scrolls down by 126.
void ShowFocusedRow(Card& card, HWND focus) {
    if (!card.form || !focus) return;
    const FormRow* row = RowOf(card, focus);
    if (!row) return;
    RECT client{};
    GetClientRect(card.form, &client);
    const int page = client.bottom - client.top;
    const int margin = Scaled(kMargin96);
    if (row->top - margin < card.scroll) ScrollForm(card, row->top - margin - card.scroll);
    else if (row->top + row->height + margin > card.scroll + page) ScrollForm(card, row->top + row->height + margin - page - card.scroll);
}

// True means Enter was taken: in any row but Lines it moves to the next tab stop. It is true even
// when there is no next item. Any other key, or a window outside the rows, gives false.
bool FormNavigationKey(Card& card, const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_RETURN) return false;
    const FormRow* row = RowOf(card, msg.hwnd);
    if (!row || row->field->type == FieldType::Lines) return false;
    // Enter is the Action key: on to the next field rather than ending the form.
    if (const HWND next = GetNextDlgTabItem(card.form, msg.hwnd, FALSE)) {
        SetFocus(next);
        ShowFocusedRow(card, next);
    }
    return true;
}

// True when the item is stored or needs no storing; false after the user has been told why not.
bool SaveForm(Card& card) {
    pim::ItemState& state = card.item.State();
    // A stored item left as it was is not written again, nor are its values checked.
    if (state.Data().oid != 0 && NothingChanged(card)) return true;
    if (!CheckValues(card)) return false;
    // A new contact with nothing in it is not stored.
    if (card.kind == pim::ItemKind::Contact && state.Data().oid == 0 && NothingEntered(card)) return true;
    // Snapshot of the item's data and occurrence, so a failed write or save puts the item back as
    // it was before this save.
    pim::ItemData before = state.Data();
    const auto occurrenceBefore = state.occurrence;
    HRESULT saved = E_FAIL;
    // SaveItem runs only after every field has been written.
    if (WriteValues(card)) saved = card.item.SaveItem(SaveMember(card.kind));
    if (SUCCEEDED(saved)) return true;
    state.SetData(std::move(before));
    state.occurrence = occurrenceBefore;
    return Refuse(card, nullptr, u"The item could not be saved. Nothing was changed.");
}

}  // namespace platform::cards
