// The "Call History" dialog (7288): the calls of the current contact in the device's call log, one
// owner-drawn row each (number, start and duration), under a band with the contact's picture, name,
// number of calls and the talk time of each direction.
#include <string>

#include "core/app_settings.h"
#include "core/cts_loading.h"
#include "core/cts_name_index.h"
#include "core/cur_item.h"
#include "core/date_text.h"
#include "core/frame_state.h"
#include "core/main_messages.h"
#include "core/res_string.h"
#include "core/screen_class.h"
#include "lists/call_log.h"
#include "lists/cts_list.h"
#include "lists/cts_match.h"
#include "lists/cts_picture.h"
#include "lists/cts_row_parts.h"
#include "lists/list_colors.h"
#include "lists/list_commands.h"
#include "platform/commctrl.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/draw_prims.h"
#include "ui/frame_calls.h"
#include "ui/gdi_scope.h"
#include "ui/image_lists.h"
#include "ui/text_wrap.h"
#include "ui/themed_bars.h"
#include "ui/view_focus.h"

namespace {

// Height in pixels of the contact band above the call list; the list control starts at this y.
// Band() picks kBandVga on VGA screens.
constexpr int kBand = 50;
constexpr int kBandVga = 80;
// Every call row has this height, kRowHeightVga on VGA. WM_MEASUREITEM answers it, so all rows are
// the same size.
constexpr int kRowHeight = 44;
constexpr int kRowHeightVga = 78;
// The list's single column is the client width, less the vertical scroll bar, less this many
// pixels.
constexpr int kColumnLess = 6;
// Row-relative text origin: the number starts at x 48, clear of the kind icon drawn at
// kKindIconLeft, and at y 3.
constexpr int kTextLeft = 48;
constexpr int kTextTop = 3;
// y of the centred "no calls found" line in the placeholder row.
constexpr int kNoCallsTop = 12;
// Band spacing: the call count ends this far from the client's right edge, and the name stops
// kNameGap before the count's icon.
constexpr int kCountRightGap = 10;
constexpr int kNameGap = 6;
// lParam of the single placeholder row that FillCallList inserts when the call log is empty.
// DrawCallRow draws the "no calls found" text for it.
constexpr LPARAM kNoCallRow = -1;
// Virtual-key code of the Return key, matched against LVN_KEYDOWN in WM_NOTIFY.
constexpr UINT kEnterKey = 13;
constexpr int kKindIconLeft = 6;
constexpr int kKindIconTop = 5;
// Width of the name-kind glyph by screen class. The same value serves as its height when the glyph
// is centred on the first text line.
constexpr int kNameGlyph = 8;
constexpr int kNameGlyphQvga = 16;
constexpr int kNameGlyphVga = 22;
constexpr int kNameGlyphGap = 3;
// Square size of the band's summary icons. It is used to centre them on a text line and to move x
// past them.
constexpr int kSummaryIcon = 16;
constexpr int kSummaryGap = 3;
// Horizontal gap between the end of the In total and the Out total's icon.
constexpr int kTotalsGap = 8;

// The call icon list's pictures, and those of the summary list the band draws.
enum CallIcon : int {
    kCallOutConnected = 0,
    kCallInConnected = 1,
    kCallOutNotConnected = 2,
    kCallMissed = 3,
};
enum SummaryIcon : int {
    kSummaryOutgoing = 0,
    kSummaryIncoming = 1,
    kSummaryCount = 2,
};

// Band() is read by PlaceList, PaintBand and the separator position, so all three agree on where
// the band ends.
int Band() { return IsVgaScreen() ? kBandVga : kBand; }
HWND ListOf(HWND dialog) { return GetDlgItem(dialog, IDC_CALL_LIST); }

// The settings font size, a step smaller where the call rows would not hold it.
LONG CallFontSize() {
    constexpr LONG kQvgaPortraitFrom = 18;
    constexpr LONG kQvgaPortraitSize = 16;
    constexpr LONG kSmallScreenSize = 14;
    // On 176-pixel screens the size is fixed at 14 whatever the setting. On QVGA portrait only the
    // setting 18 is lowered, to 16. Every other case returns the setting unchanged.
    if (IsSmallScreen176()) return kSmallScreenSize;
    if (IsQvgaScreen() && IsPortraitScreen() && g_Settings.fontSize == kQvgaPortraitFrom) return kQvgaPortraitSize;
    return g_Settings.fontSize;
}

// The default argument is evaluated on each call, so the size follows the current settings. The
// caller owns the returned font; here it is always wrapped in OwnedFont.
HFONT MakeFont(bool bold, LONG size = CallFontSize()) {
    LOGFONTW font{};
    InitLogFont(font, size, bold, false);
    return CreateFontIndirectW(&font);
}

// The extent uses the font currently selected into dc. Callers measure "W" to get the line height
// of that font.
SIZE TextSize(HDC dc, const std::u16string& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

void TextAt(HDC dc, int x, int y, const std::u16string& text) { ReadableTextOut(dc, x, y, text); }

// Maps the current item's oid to its position in g_CtsList. Returns null when the index gives a
// negative position or one past the list, so every caller must check.
const CtsRecord* CurrentContact() {
    const LONG position = IdIndexGet(g_CurItem.oid, g_CtsIdIndex);
    return position >= 0 && position < g_CtsList.Size() ? &g_CtsList[position] : nullptr;
}

// Keeps the list below the band and filling the rest of the client area, leaving the band for
// PaintBand. It runs at init and on every WM_SIZE.
void PlaceList(HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    MoveWindow(ListOf(dialog), 0, Band(), client.right, client.bottom - Band(), TRUE);
}

// Rebuilds the rows from a freshly loaded log with redraw switched off. Each item's lParam is its
// position in g_CallList, which DrawCallRow uses as the index.
void FillCallList(HWND list) {
    LoadCallLog();
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    const auto add = [list](int index, LPARAM data) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = index;
        item.lParam = data;
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    };
    // With three calls, items 0, 1 and 2 carry lParam 0, 1 and 2. With none, the loop adds nothing
    // and the next line adds one item whose lParam is kNoCallRow.
    for (int i = 0; i < g_CallList.Size(); ++i) add(i, i);
    if (g_CallList.IsEmpty()) add(0, kNoCallRow);
    // Only a real call row is selected and focused; the placeholder stays unselected, so it never
    // gets a selection frame.
    if (!g_CallList.IsEmpty()) {
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
        SendMessageW(list, LVM_SETSELECTIONMARK, 0, 0);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

// Sets the title, makes the list select whole rows with one column sized to the client, then
// places and fills it.
void InitCallHistoryDlg(HWND dialog) {
    SetTitleText(dialog, LoadResString(IDS_CALL_HISTORY).c_str());
    HWND list = ListOf(dialog);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    RECT client{};
    GetClientRect(dialog, &client);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    // For example, a client 240 wide and a 13-pixel scroll bar give a 228-pixel column (240 − 13 −
    // 6).
    column.cx = client.right - GetSystemMetrics(SM_CXVSCROLL) - kColumnLess;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    PlaceList(dialog);
    FillCallList(list);
}

// Builds the row's second line from the call's start and end. The time is in 24-hour form when the
// hours24 setting is non-zero. FormatDurationFT also returns hours, minutes and seconds, which
// this line does not use.
std::u16string CallSecondLine(const CallLogEntry& call) {
    std::u16string date;
    std::u16string time;
    std::u16string duration;
    FormatFileTimeDate(date, call.start);
    FormatTimeFT(time, call.start, g_Settings.hours24 != 0);
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    FormatDurationFT(duration, call.start, call.end, hours, minutes, seconds);
    // The result has the shape "date time(duration)", with no space before the parenthesis.
    return date + u" " + time + u"(" + duration + u")";
}

// The call-kind icon of a call: by direction, and whether it got through.
int CallKindIcon(const CallLogEntry& call) {
    // Connected incoming gives 1 and connected outgoing gives 0. Unconnected incoming counts as
    // missed (3), and unconnected outgoing gives 2.
    if (call.connected != 0) return call.incoming != 0 ? kCallInConnected : kCallOutConnected;
    return call.incoming != 0 ? kCallMissed : kCallOutNotConnected;
}

int NameGlyphWidth() {
    if (IsVgaScreen()) return kNameGlyphVga;
    if (IsQvgaScreen() || IsSquare320Screen()) return kNameGlyphQvga;
    return kNameGlyph;
}

// Below the first line: a little more room with the bigger fonts of the small screens.
int SecondLineGap() {
    if (IsQvgaScreen() && g_Settings.fontSize == 20) return 3;
    if (IsQvgaScreen() && g_Settings.fontSize == 22) return 2;
    return 5;
}

// Paints one row at row-relative coordinates; data is the item's lParam. Both fonts are created
// per row and freed when the function returns.
void DrawCallRow(HDC dc, const RECT& rect, LPARAM data, bool selected) {
    OwnedFont normal(MakeFont(false));
    OwnedFont bold(MakeFont(true));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ListColor(kListText));
    // Any lParam outside g_CallList, including kNoCallRow, draws only the centred "no calls found"
    // text. An item left over after the log shrinks therefore never indexes past the list.
    if (data == kNoCallRow || data < 0 || data >= g_CallList.Size()) {
        SelectScope font(dc, normal.Get());
        const std::u16string text = LoadResString(IDS_NO_CALLS_FOUND);
        // Centring example: a row 220 wide and text 100 wide start the text at x 60.
        TextAt(dc, (rect.right - TextSize(dc, text).cx) / 2, kNoCallsTop, text);
        return;
    }
    // The frame is inset 2 pixels at the sides and 1 pixel at the top and bottom of the row.
    if (selected) DrawSelectionFrame(dc, RECT{rect.left + 2, rect.top + 1, rect.right - 2, rect.bottom - 1}, false, true);
    // The same background as the contact rows, by the selection style.
    DrawCtsRowBackground(dc, rect, !selected, !selected);
    const CallLogEntry& call = g_CallList[static_cast<int>(data)];
    if (g_ImageLists.callHistory) {
        ImageList_Draw(g_ImageLists.callHistory, CallKindIcon(call), dc, kKindIconLeft, kKindIconTop, ILD_NORMAL);
    }
    int numberX = kTextLeft;
    int firstHeight = 0;
    {
        SelectScope font(dc, bold.Get());
        // The height of "W" in the bold font serves as the first line's height. It is used to
        // centre the glyph and to place the second line.
        firstHeight = TextSize(dc, u"W").cy;
        // A negative nameKind means no glyph; the number then starts at kTextLeft.
        if (call.nameKind >= 0) {
            // With firstHeight 16 and an 8-pixel glyph, glyphY = 3 + (16 − 8) / 2 = 7.
            const int glyphY = kTextTop + (firstHeight - NameGlyphWidth()) / 2;
            DrawFieldKindIcon(dc, kTextLeft, glyphY, static_cast<int>(call.nameKind), true);
            // The number moves right by the glyph and its gap, e.g. 48 + 8 + 3 = 59.
            numberX += NameGlyphWidth() + kNameGlyphGap;
        }
        TextAt(dc, numberX, kTextTop, call.number);
    }
    SelectScope font(dc, normal.Get());
    SetTextColor(dc, ListColor(kListSecondaryText));
    // In landscape the rows are wide and low: the details stand under the number, not under the glyph.
    const int secondX = IsLandscapeScreen() ? numberX : kTextLeft;
    // The second line's y is 3 + firstHeight + SecondLineGap(), e.g. 3 + 16 + 5 = 24.
    TextAt(dc, secondX, kTextTop + firstHeight + SecondLineGap(), CallSecondLine(call));
}

// Draws the row into a memory bitmap of the row's size at origin 0,0, then copies it to the row's
// rectangle in one blit. This is why DrawCallRow works in row-relative coordinates.
LRESULT OnCallDrawItem(LPARAM lParam) {
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    const int width = item.rcItem.right - item.rcItem.left;
    const int height = item.rcItem.bottom - item.rcItem.top;
    // A row without area draws nothing and creates no bitmap; the message is still reported as
    // handled.
    if (width <= 0 || height <= 0) return TRUE;
    MemoryDC memory(item.hDC);
    OwnedBitmap bitmap(CreateCompatibleBitmap(item.hDC, width, height));
    SelectScope select(memory.Get(), bitmap.Get());
    const RECT rect{0, 0, width, height};
    OwnedBrush background(CreateSolidBrush(ListColor(kListBackground)));
    FillRect(memory.Get(), &rect, background.Get());
    DrawCallRow(memory.Get(), rect, static_cast<LPARAM>(item.itemData), (item.itemState & ODS_SELECTED) != 0);
    BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, memory.Get(), 0, 0, SRCCOPY);
    return TRUE;
}

// Does nothing when the summary image list does not exist.
void DrawSummaryIcon(HDC dc, int icon, int x, int y) {
    if (g_ImageLists.callSummary) ImageList_Draw(g_ImageLists.callSummary, icon, dc, x, y, ILD_NORMAL);
}

// Fills the band strip. When a current contact exists, it draws the picture on the left, the call
// count at the right, the name between them and a second line of In/Out totals. The separator is
// drawn in either case.
void PaintBand(HWND dialog) {
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(dialog, &ps);
    RECT client{};
    GetClientRect(dialog, &client);
    const RECT band{0, 0, client.right, Band()};
    OwnedBrush background(CreateSolidBrush(ListColor(kListBackground)));
    FillRect(dc, &band, background.Get());
    if (const CtsRecord* contact = CurrentContact()) {
        const int pictureX = IsLandscapeScreen() ? 6 : 2;
        const int size = GetCtsRowHeight();
        DrawCtsPicture(dc, pictureX, 4, contact->oid, CtsIsCompanyOnly(*contact), size, nullptr, false);
        OwnedFont bold(MakeFont(true));
        // The totals with their icons need the small font to fit beside the picture.
        OwnedFont normal(MakeFont(false, g_Settings.smallFontHeight));
        SetBkMode(dc, TRANSPARENT);
        // The count is the number of entries in g_CallList, that is, in the loaded log.
        const std::u16string count = platform::FormatW(u"%d", g_CallList.Size());
        SelectScope font(dc, bold.Get());
        // Right alignment: the count ends kCountRightGap from the edge and its icon sits just left
        // of it. With client 240 and a 14-pixel count, the text starts at 216 and the icon at 216
        // − 3 − 16 = 197.
        const int countTextX = client.right - kCountRightGap - TextSize(dc, count).cx;
        const int countX = countTextX - kSummaryGap - kSummaryIcon;
        DrawSummaryIcon(dc, kSummaryCount, countX, 4 + (TextSize(dc, u"W").cy - kSummaryIcon) / 2);
        SetTextColor(dc, ListColor(kListText));
        TextAt(dc, countTextX, 4, count);
        // The name starts 44 pixels, or 80 on VGA, right of the picture's x.
        const int nameX = pictureX + (IsVgaScreen() ? 80 : 44);
        // The category colour is used only when the catColors setting is on and the contact has
        // categories.
        const COLORREF nameColour = g_Settings.catColors != 0 && !contact->categories.IsEmpty()
                                        ? GetCtsCatColor(*contact)
                                        : ListColor(kListText);
        SetTextColor(dc, nameColour);
        // The name is cut with an ellipsis to the room left before the count icon. With pictureX 2
        // (nameX 46) and countX 197, that room is 197 − 6 − 46 = 145 pixels.
        TextAt(dc, nameX, 4,
               FitTextWithEllipsis(dc, GetCtsDisplayName(*contact, g_Settings.firstLast), countX - kNameGap - nameX));
        // The totals line sits 2 pixels below the bold first line.
        const int totalsY = 4 + TextSize(dc, u"W").cy + 2;
        SelectScope small(dc, normal.Get());
        SetTextColor(dc, ListColor(kListSecondaryText));
        const int lineHeight = TextSize(dc, u"W").cy;
        // Draws one icon and label and returns the x just past the text, so the Out total can
        // follow the In total.
        const auto total = [&](int x, int icon, const std::u16string& text) {
            DrawSummaryIcon(dc, icon, x, totalsY + (lineHeight - kSummaryIcon) / 2);
            x += kSummaryIcon + kSummaryGap;
            TextAt(dc, x, totalsY, text);
            return x + TextSize(dc, text).cx;
        };
        const int afterIn = total(nameX, kSummaryIncoming, u"In: " + CallTotalText(g_CallList, true));
        total(afterIn + kTotalsGap, kSummaryOutgoing, u"Out: " + CallTotalText(g_CallList, false));
    }
    // The separator is drawn 2 pixels above the band's lower edge, inside the band rather than
    // over the list.
    DrawSeparatorLine(dc, 0, client.right, Band() - 2);
    EndPaint(dialog, &ps);
}

// If the menu bar cannot be created, the dialog ends with kDlgFailed before anything else is set
// up. After a successful init, returning FALSE from WM_INITDIALOG tells the system not to set the
// default focus.
INT_PTR CALLBACK CallHistoryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (!InitDlgMenuBar(dialog, IDM_DONE_BAR, BackKey::kDefault)) {
            EndDialog(dialog, kDlgFailed);
            return TRUE;
        }
        InitCallHistoryDlg(dialog);
        return FALSE;
    case WM_SIZE: PlaceList(dialog); return TRUE;
    case WM_MEASUREITEM:
        // Every row gets the same height; WM_MEASUREITEM is sent for owner-drawn fixed-height
        // lists.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = IsVgaScreen() ? kRowHeightVga : kRowHeight;
        return TRUE;
    case WM_DRAWITEM: return OnCallDrawItem(lParam);
    case WM_PAINT: PaintBand(dialog); return TRUE;
    case WM_NOTIFY: {
        const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
        // The Enter key stays in the dialog.
        return header.code == LVN_KEYDOWN && reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == kEnterKey;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDM_DLG_DONE:
        // The dialog's result is the command id that closed it.
        case IDM_DLG_CANCEL: EndDialog(dialog, LOWORD(wParam)); return TRUE;
        default: return FALSE;
        }
    // The program's own close message ends the dialog as a cancel.
    case kMsgEndDialog: EndDialog(dialog, kDlgCancel); return TRUE;
    // Clears the parent's title text as the dialog goes.
    case WM_DESTROY: SetTitleText(GetParent(dialog), nullptr); return FALSE;
    }
    return FALSE;
}

}  // namespace

// Refuses with a message box when there is no current item (oid −1). Otherwise it runs the dialog
// and, once RunProgramDialog returns, gives focus back to the current view.
void ShowCallHistoryDlg(HWND parent) {
    if (g_CurItem.oid == -1) {
        MessageBoxW(parent, LoadResString(IDS_NO_ITEM_SELECTED).c_str(), nullptr, MB_ICONEXCLAMATION);
        return;
    }
    RunProgramDialog(IDD_CALL_HISTORY, parent, CallHistoryDlgProc);
    FocusCurrentView();
}
