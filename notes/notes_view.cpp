// The notes view window: the list of one folder, its title, browsing into folders and up, and
// handing the chosen note to the text or the ink editor.
#include "notes/notes_view.h"

#include <algorithm>
#include <string>

#include "core/app_settings.h"
#include "core/cmd_line.h"
#include "core/frame_state.h"
#include "core/res_string.h"
#include "core/screen_class.h"
#include "core/theme_words.h"
#include "core/view_id.h"
#include "notes/ink_note.h"
#include "notes/note_editor.h"
#include "notes/note_list.h"
#include "notes/notes_state.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/frame_calls.h"
#include "ui/layout.h"
#include "ui/main_state.h"
#include "ui/menu_bar_slots.h"
#include "ui/outline_list.h"
#include "ui/view_focus.h"
#include "ui/view_windows.h"

namespace {

// Builds and runs the notes view, a single-selection, headerless, owner-drawn report list of one
// folder. ShowNotesList creates the list with one column and an image list sized for the screen.
// RefreshNotesList refills the list from the current folder and selects the first row.
// OpenSelNotesRow reads the selected row's image to decide whether to change folder or open a
// note. The current folder and the open note path live in the global settings and frame state, so
// browsing and the command-line handover in ShowNotesView share one path. The list is created and
// filled only the first time ShowNotesView runs after DestroyNotesList resets the view's state.
constexpr DWORD kNotesListStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | LVS_NOCOLUMNHEADER | LVS_OWNERDRAWFIXED | LVS_SINGLESEL | LVS_REPORT;
// ImageList_AddMasked makes every pixel of this colour in the bitmap transparent.
constexpr COLORREF kNotesImageMask = RGB(255, 0, 255);
// Only the image list's starting capacity: the bitmap is cut into as many images of the set's
// width as it holds.
constexpr int kNotesImageCount = 5;
// VGA row heights are picked by the small font's height: a height of 24 gives 44, and 25 or more
// gives 56.
constexpr int kVgaRowSmall = 44;
constexpr int kVgaRowLarge = 56;
constexpr LONG kVgaLargeFontFrom = 25;

// The notes images by screen class: the bitmap and its image size.
struct NotesImageSet {
    UINT bitmap;
    int width;
    int height;
};
constexpr NotesImageSet kNotesImagesQvga{IDB_NOTES_ICONS_QVGA, 24, 24};
constexpr NotesImageSet kNotesImagesVga{IDB_NOTES_ICONS_VGA, 32, 32};
constexpr NotesImageSet kNotesImagesSmall{IDB_NOTES_ICONS, 16, 15};
// Room above and below a row's icon, which keeps it inside the row's item box.
constexpr int kIconMarginY = 4;

// VGA screens get 32x32 images, QVGA and square 320 screens get 24x24, and every other screen gets
// the 16x15 set.
const NotesImageSet& NotesImages() {
    return IsVgaScreen() ? kNotesImagesVga : (IsQvgaScreen() || IsSquare320Screen()) ? kNotesImagesQvga : kNotesImagesSmall;
}

// Pointers into the program's state rather than copies, so tests and the frame see one folder.
std::u16string& CurrentFolder() { return g_Settings.curNoteDir; }
std::u16string& OpenNotePath() { return g_Frame.noteFilePath; }

HWND NotesList() { return g_ViewWnds.notesList; }

// The mark is -1 when no row holds it, which callers must check before reading a row.
int SelectionMark() { return static_cast<int>(SendMessageW(NotesList(), LVM_GETSELECTIONMARK, 0, 0)); }

// Sets the selection, the focus and the selection mark together, so SelectionMark later reads this
// same row.
void SelectRow(HWND list, int index) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
    SendMessageW(list, LVM_SETSELECTIONMARK, 0, index);
}

void ShowListError(HWND parent, const WCHAR* text) { MessageBoxW(parent, text, nullptr, MB_ICONEXCLAMATION); }

}  // namespace

// On a failed load or add, the new image list is destroyed and the list keeps the images it had.
// The bitmap is deleted either way, because ImageList_AddMasked copies it into the list.
bool InitNotesImageList(HWND list) {
    const NotesImageSet& set = NotesImages();
    HIMAGELIST images = ImageList_Create(set.width, set.height, ILC_COLOR32 | ILC_MASK, kNotesImageCount, 0);
    if (!images) return false;
    HBITMAP bitmap = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(set.bitmap));
    const bool added = bitmap && ImageList_AddMasked(images, bitmap, kNotesImageMask) >= 0;
    if (bitmap) DeleteObject(bitmap);
    if (!added) {
        ImageList_Destroy(images);
        return false;
    }
    // A list made again replaces its old images.
    if (HIMAGELIST old = reinterpret_cast<HIMAGELIST>(
            SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images))))
        ImageList_Destroy(old);
    return true;
}

// The column is as wide as the view, less both side margins and a vertical scroll bar, so text
// never runs under the bar. Column or image failures only show a message, and the list is still
// returned.
HWND ShowNotesList(HWND parent) {
    RECT view{};
    GetViewClientRect(parent, view);
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, u"", kNotesListStyle, view.left, view.top, view.right - view.left,
                                view.bottom - view.top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdNotesList)), GetModuleHandleW(nullptr),
                                nullptr);
    if (!list) {
        ShowListError(parent, u"Error: Notes List Creation Error.");
        return nullptr;
    }
    // Stored before the setup calls, so that NotesList() and DestroyNotesList can already reach
    // the window.
    g_ViewWnds.notesList = list;
    const LRESULT extended = SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, extended | LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = (view.right - view.left) - 2 * GetThemeWord(kThemeViewMarginSide) - GetSystemMetrics(SM_CXVSCROLL);
    if (SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)) < 0)
        ShowListError(parent, u"Error: Notes List Column Error.");
    if (!InitNotesImageList(list)) ShowListError(parent, u"Error: Notes List Image Error.");
    SubclassOutlineList(list);
    ListNoteTemplates();
    return list;
}

// Also resets g_Notes to a default NotesState, so the next ShowNotesView builds and fills the list
// again.
void DestroyNotesList() {
    if (HWND list = g_ViewWnds.notesList) {
        if (HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0)))
            ImageList_Destroy(images);
        if (IsWindow(list)) DestroyWindow(list);
    }
    g_ViewWnds.notesList = nullptr;
    g_Notes = NotesState();
}

void MeasureNotesListRow(MEASUREITEMSTRUCT& measure) {
    if (IsVgaScreen()) {
        measure.itemHeight = g_Settings.smallFontHeight < kVgaLargeFontFrom ? kVgaRowSmall : kVgaRowLarge;
        return;
    }
    // The list measures its rows before it has its pictures: the height it offers holds the text alone.
    const UINT iconRow = static_cast<UINT>(NotesImages().height + 2 * kIconMarginY);
    // For example, on a QVGA screen the icon row is 24 + 2 * 4 = 32, so an offered height of 20
    // becomes 32 and an offered 36 stays 36.
    measure.itemHeight = std::max(measure.itemHeight, iconRow);
}

void RefreshNotesList() {
    HWND list = NotesList();
    if (!list) return;
    // The row and folder counts are zeroed here because the insert functions add to them as
    // FillNotesList adds rows.
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    g_Notes.rowCount = 0;
    g_Notes.folderCount = 0;
    FillNotesList(list, CurrentFolder());
    if (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > 0) SelectRow(list, 0);
}

// The format comes from the resources, with a built-in fallback. An empty folder, the device root,
// is shown as "Root".
void SetNotesTitle() {
    const std::u16string format = LoadResString(IDS_NOTES_TITLE_FMT, u"Notes - %s");
    const std::u16string folder = CurrentFolder().empty() ? std::u16string(u"Root") : CurrentFolder();
    WCHAR title[kTitleChars] = {};
    // Writing at most kTitleChars - 1 characters keeps the last zero from the initializer, so a
    // cut-off title still ends.
    _snwprintf(title, kTitleChars - 1, format.c_str(), folder.c_str());
    SetTitleText(g_Frame.mainWnd, title);
}

void ShowNotesView() {
    // The view switched off in the options is never shown.
    if (!g_ViewShown[ShownView::Notes]) return;
    if (!g_Notes.listCreated) {
        ShowNotesList(g_Frame.mainWnd);
        RefreshNotesList();
        g_Notes.listCreated = 1;
    }
    ViewId = kViewNotes;
    SetNotesTitle();
    HideAllViewWindows();
    CreateViewMenuBar(&g_MenuBars.notes, 0, g_Frame.mainWnd, kShowBar);
    if (NotesList()) PlaceViewWnd(NotesList(), kPlaceList);
    if (g_Frame.mainWnd) InvalidateRect(g_Frame.mainWnd, nullptr, TRUE);
    // The flag is cleared before the note opens, so the handed-over note opens only once.
    if (g_CmdLine.txtFile) {
        g_CmdLine.txtFile = 0;
        if (!OpenNotePath().empty()) OpenNoteByExt();
    }
}

// A folder row appends its text to the folder path. Up cuts the last part, so "\Notes\Work"
// becomes "\Notes" and "\Notes" becomes "", the root. Rows of any other image go to
// OpenSelNoteFile.
void OpenSelNotesRow() {
    const int mark = SelectionMark();
    std::u16string text;
    int image = 0;
    if (mark < 0 || !GetNotesRow(NotesList(), mark, text, image)) return;
    if (image == kNotesImageFolder || image == kNotesImageUp) {
        CurrentFolder() = image == kNotesImageFolder ? NotesChildPath(CurrentFolder(), text)
                                                     : ParentNotesFolder(CurrentFolder());
        RefreshNotesList();
        SetNotesTitle();
        return;
    }
    OpenSelNoteFile();
}

// Only file rows open: the path is the current folder plus the row text. Focus returns to the list
// once the editor is done.
void OpenSelNoteFile() {
    std::u16string text;
    int image = 0;
    if (!GetNotesRow(NotesList(), SelectionMark(), text, image) || image != kNotesImageFile) return;
    OpenNotePath() = NotesChildPath(CurrentFolder(), text);
    if (!OpenNotePath().empty()) OpenNoteByExt();
    SetFocus(NotesList());
}

void OpenNoteByExt() {
    if (IsInkNotePath(OpenNotePath())) OpenInkNote();
    else ShowNoteEditDlg();
}
