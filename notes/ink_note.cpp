// The ink note editor and its templates. The program never looks inside an ink note: the file's
// bytes go to the ink control whole, and the control's bytes come back whole on OK.
#include "notes/ink_note.h"

#include <array>

#include "core/frame_state.h"
#include "core/res_string.h"
#include "core/show_message.h"
#include "core/text_util.h"
#include "editors/text_pick_dlg.h"
#include "notes/notes_view.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/ink.h"
#include "platform/menus.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/layout.h"

// Shared state of the one open ink editor: the buffer pointer is set by SetInkBuffer only around
// the dialog, the control handle is set by CreateInkCtl and cleared on WM_DESTROY, and drawMode,
// voiceBar, inputModeIndex and unreadable are read back from the control when it is created.
InkEditorState g_InkEdit;
// The template names, rebuilt by ListNoteTemplates with "No Template" at index 0, and the index
// NewInkNote last picked.
NoteTemplates g_NoteTemplates;

namespace {

constexpr DWORD kInkCtlStyle = WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | IS_INKX_DEFAULT;
// Both case forms are listed because the search with find is case-sensitive; a name holding
// neither is not a template.
constexpr std::array<std::u16string_view, 2> kDotForms = {u".DOT", u".dot"};
constexpr std::u16string_view kInkExtension = u".pwi";
constexpr int kMenuTextChars = 64;
// The drawing is gone once the editor has closed; the user is told rather than left to find out.
constexpr const WCHAR* kInkNotSavedText = u"Unable to Save Note File.";
constexpr const WCHAR* kInkNotReadText = u"This note could not be read, so it is not opened; the file is left as it is.";

// The control's input-mode values by the editor's index; the reading maps them back, so each
// index is given the value that reads back as that index.
constexpr std::array<WPARAM, 5> kInputModeByIndex = {2, 16, 64, 4, 36};
// One control value and the editor index it reads back as.
struct InputModeRead {
    LRESULT value;
    LONG index;
};
// A mode value not in this table leaves inputModeIndex as it was before the control was created.
constexpr InputModeRead kInputModeReads[] = {{2, 0}, {16, 1}, {64, 2}, {4, 3}, {0, 4}};
constexpr LONG kInputModeLast = 4;
// The last index sends its value and then 0.
constexpr WPARAM kInputModeAfterLast = 0;

// NextInkZoom steps through these in order; after 300 it wraps to 75.
constexpr std::array<LONG, 5> kZoomCycle = {75, 100, 150, 200, 300};

// Sets typing or drawing and tells the control which one it now is.
void ApplyDrawMode(HWND ink) {
    SendMessageW(ink, IM_SETDRAWMODE, g_InkEdit.drawMode ? IM_DRAWING : IM_TYPING, 0);
    // The typing state is the reverse of the draw mode: 1 when typing, 0 when drawing.
    SendMessageW(ink, IM_SETTYPINGSTATE, g_InkEdit.drawMode ? 0 : 1, 0);
}

void NextInputMode(HWND ink) {
    // Index 4 wraps to 0 and sends 2; index 3 moves to 4 and sends 36.
    g_InkEdit.inputModeIndex = g_InkEdit.inputModeIndex >= kInputModeLast ? 0 : g_InkEdit.inputModeIndex + 1;
    SendMessageW(ink, IM_SETINPUTMODE, kInputModeByIndex[static_cast<std::size_t>(g_InkEdit.inputModeIndex)], 0);
    if (g_InkEdit.inputModeIndex == kInputModeLast) SendMessageW(ink, IM_SETINPUTMODE, kInputModeAfterLast, 0);
}

void ToggleInkVoiceBar(HWND ink) {
    // The message carries the flipped flag before the flag itself flips, so the control and
    // voiceBar agree afterwards.
    SendMessageW(ink, IM_SHOWVOICEBAR, g_InkEdit.voiceBar ? 0 : 1, 0);
    g_InkEdit.voiceBar = g_InkEdit.voiceBar ? 0 : 1;
}

void RefreshInkMode(HWND ink) {
    // A wait cursor shows while the control refreshes, and the previous cursor comes back
    // afterwards.
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    SendMessageW(ink, IM_REFRESHMODE, 0, 0);
    // The draw mode is sent again after the refresh, so the control matches drawMode.
    ApplyDrawMode(ink);
    SetCursor(previous);
}

void SetMenuText(HMENU menu, UINT command, const std::u16string& text) {
    ModifyMenuW(menu, command, MF_BYCOMMAND | MF_STRING, command, text.c_str());
}

void UpdateInkMenu(HMENU menu) {
    // Each menu text names what the command will do next; with the voice bar shown it offers to
    // hide it.
    SetMenuText(menu, IDM_INK_VOICE, LoadResString(g_InkEdit.voiceBar ? IDS_HIDE_VOICE_RECORD : IDS_SHOW_VOICE_RECORD));
    SetMenuText(menu, IDM_INK_DRAW_MODE, LoadResString(g_InkEdit.drawMode ? IDS_SELECT_TEXT_MODE : IDS_SELECT_DRAW_MODE));
    const LONG zoom = static_cast<LONG>(SendMessageW(g_InkEdit.inkCtl, IM_GETZOOM, 0, 0));
    WCHAR text[kMenuTextChars] = {};
    // The zeroed buffer and a count one short of its size keep the text terminated when it is cut.
    // With the fallback format, a zoom of 150 gives "Zoom(150%)".
    _snwprintf(text, kMenuTextChars - 1, LoadResString(IDS_ZOOM_FMT, u"Zoom(%d%%)").c_str(), static_cast<int>(zoom));
    SetMenuText(menu, IDM_INK_ZOOM, text);
}

void FitInkCtl(HWND dialog) {
    // Does nothing before CreateInkCtl has set the control or after WM_DESTROY has cleared it.
    if (!g_InkEdit.inkCtl) return;
    RECT view{};
    GetViewClientRect(dialog, view);
    MoveWindow(g_InkEdit.inkCtl, view.left, view.top, view.right - view.left, view.bottom - view.top, TRUE);
}

BOOL OnInitInkDialog(HWND dialog) {
    // Without its menu bar the dialog ends as failed, so ShowInkNoteDlg returns false and nothing
    // is written.
    if (!InitDlgMenuBar(dialog, IDM_INK_NOTE_BAR, BackKey::kDefault)) {
        EndDialog(dialog, kDlgFailed);
        return TRUE;
    }
    // This loads the buffer into the control and sets unreadable.
    CreateInkCtl(dialog);
    // An empty page in place of a note it cannot read would replace the note at OK.
    if (g_InkEdit.unreadable) {
        ShowMessage(dialog, kInkNotReadText, MB_OK | MB_ICONEXCLAMATION);
        EndDialog(dialog, kDlgFailed);
        return TRUE;
    }
    // FALSE keeps the dialog from moving the focus away from the ink control that CreateInkCtl
    // focused.
    return FALSE;
}

// Runs the editor over the buffer and writes the note when the user ended with OK.
void EditInkBuffer(InkBuffer& buffer) {
    // The buffer is local to the caller, so the pointer is cleared as soon as the dialog returns.
    SetInkBuffer(&buffer);
    const bool accepted = ShowInkNoteDlg();
    SetInkBuffer(nullptr);
    // A cancelled edit, or a control that handed back no bytes, leaves the file as it was.
    if (!accepted || buffer.Size() == 0) return;
    if (WriteInkFile(g_Frame.noteFilePath, buffer)) RefreshNotesList();
    else ShowMessage(g_Frame.mainWnd, kInkNotSavedText, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

bool IsInkNotePath(std::u16string_view path) {
    // A path shorter than the extension cannot end with it.
    if (path.size() < kInkExtension.size()) return false;
    const std::u16string tail(path.substr(path.size() - kInkExtension.size()));
    // The comparison ignores case, so "NOTE.PWI" counts as an ink note.
    return _wcsicmp(tail.c_str(), std::u16string(kInkExtension).c_str()) == 0;
}

bool IsDotTemplateName(std::u16string_view name) {
    // The form may appear anywhere in the name, not only at its end.
    for (std::u16string_view form : kDotForms)
        if (name.find(form) != std::u16string_view::npos) return true;
    return false;
}

std::u16string TemplateInkPath(std::u16string_view name) {
    std::size_t cut = std::u16string_view::npos;
    // The cut is at the earliest of the two forms, so "Plan.dot" gives the templates folder plus
    // "Plan.pwi". A name holding neither form is kept whole.
    for (std::u16string_view form : kDotForms) cut = std::min(cut, name.find(form));
    std::u16string path(kNoteTemplatesFolder);
    path += name.substr(0, cut);
    path += kInkExtension;
    return path;
}

void ListNoteTemplates() {
    // Each call rebuilds the list; index 0 stands for no template, which NewInkNote skips.
    g_NoteTemplates.names.RemoveAll();
    g_NoteTemplates.names.Append(LoadResString(IDS_NO_TEMPLATE, u"No Template"));
    const std::u16string pattern = std::u16string(kNoteTemplatesFolder) + u"*.*";
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW(pattern.c_str(), &found);
    // When the folder cannot be searched, only "No Template" is offered.
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsDotTemplateName(found.cFileName))
            g_NoteTemplates.names.Append(found.cFileName);
    } while (FindNextFileW(find, &found));
    FindClose(find);
}

bool ReadInkFile(const std::u16string& path, InkBuffer& buffer) {
    // The buffer is cleared first, so every failure leaves it empty.
    buffer.bytes.clear();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const DWORD size = GetFileSize(file, nullptr);
    // An empty file counts as read, with an empty buffer.
    bool read = size != INVALID_FILE_SIZE;
    if (read && size > 0) {
        buffer.bytes.resize(size);
        DWORD got = 0;
        // A short read is a failure and leaves the buffer empty.
        read = ReadFile(file, buffer.bytes.data(), size, &got, nullptr) && got == size;
        if (!read) buffer.bytes.clear();
    }
    CloseHandle(file);
    return read;
}

bool WriteInkFile(const std::u16string& path, const InkBuffer& buffer) {
    // CREATE_ALWAYS replaces whatever the file held before.
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool whole = WriteFile(file, buffer.bytes.data(), buffer.Size(), &written, nullptr) && written == buffer.Size();
    // True only when the handle closes and every byte was written.
    return CloseHandle(file) && whole;
}

// The editor only borrows the buffer; it does not own it.
void SetInkBuffer(InkBuffer* buffer) { g_InkEdit.buffer = buffer; }

// Only IDM_DLG_DONE ends the dialog with kDlgAccept.
bool ShowInkNoteDlg() { return RunProgramDialog(IDD_INK_NOTE, g_Frame.mainWnd, InkNoteDlgProc) == kDlgAccept; }

HWND CreateInkCtl(HWND dialog) {
    // The control is created at default position and size, and FitInkCtl then fits it to the
    // view's client area.
    HWND ink = CreateWindowExW(0, WC_INKXW, u"", kInkCtlStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, dialog, nullptr, GetModuleHandleW(nullptr), nullptr);
    // The handle is stored before the check, so a failed creation leaves inkCtl null.
    g_InkEdit.inkCtl = ink;
    if (!ink) return nullptr;
    FitInkCtl(dialog);
    // The note counts as unreadable only when there is a buffer and the control refuses its bytes.
    g_InkEdit.unreadable =
        g_InkEdit.buffer && !SendMessageW(ink, IM_SETDATA, g_InkEdit.buffer->Size(),
                                          reinterpret_cast<LPARAM>(g_InkEdit.buffer->bytes.data()));
    // The editor's modes start from whatever mode the control reports.
    g_InkEdit.drawMode = SendMessageW(ink, IM_GETDRAWMODE, 0, 0) == IM_DRAWING ? 1 : 0;
    const LRESULT mode = SendMessageW(ink, IM_GETINPUTMODE, 0, 0);
    for (const InputModeRead& read : kInputModeReads)
        if (read.value == mode) g_InkEdit.inputModeIndex = read.index;
    SetFocus(ink);
    return ink;
}

void GetInkData(HWND) {
    if (!g_InkEdit.buffer) return;
    // A length of zero or less gives an empty buffer, which EditInkBuffer does not write.
    const LRESULT length = SendMessageW(g_InkEdit.inkCtl, IM_GETDATALEN, 0, 0);
    g_InkEdit.buffer->bytes.assign(length > 0 ? static_cast<std::size_t>(length) : 0, 0);
    // With no bytes, a null pointer is sent in place of the data.
    SendMessageW(g_InkEdit.inkCtl, IM_GETDATA, g_InkEdit.buffer->Size(),
                 g_InkEdit.buffer->bytes.empty() ? 0 : reinterpret_cast<LPARAM>(g_InkEdit.buffer->bytes.data()));
}

LONG NextInkZoom(LONG zoom) {
    // For example, 200 gives 300 and 300 wraps to 75, while a zoom not in the cycle, such as 120,
    // goes to IM_ZOOM_DEFAULT.
    for (std::size_t i = 0; i < kZoomCycle.size(); ++i)
        if (kZoomCycle[i] == zoom) return kZoomCycle[(i + 1) % kZoomCycle.size()];
    return IM_ZOOM_DEFAULT;
}

void InkNoteCommand(HWND dialog, UINT command) {
    HWND ink = g_InkEdit.inkCtl;
    switch (command) {
    case IDM_DLG_DONE:
        // The bytes are copied before the dialog ends, so the buffer holds them when
        // ShowInkNoteDlg returns.
        GetInkData(dialog);
        EndDialog(dialog, kDlgAccept);
        return;
    case IDM_DLG_CANCEL:
    // Both commands end with their own value rather than kDlgAccept, so nothing is saved.
    case IDCANCEL: EndDialog(dialog, static_cast<INT_PTR>(command)); return;
    case IDM_INK_REFRESH: RefreshInkMode(ink); break;
    case IDM_INK_INPUT_MODE: NextInputMode(ink); break;
    case IDM_INK_VOICE: ToggleInkVoiceBar(ink); break;
    case IDM_INK_DRAW_MODE:
        g_InkEdit.drawMode = g_InkEdit.drawMode ? 0 : 1;
        ApplyDrawMode(ink);
        break;
    case IDM_INK_ZOOM:
        SendMessageW(ink, IM_SETZOOM, 0, NextInkZoom(static_cast<LONG>(SendMessageW(ink, IM_GETZOOM, 0, 0))));
        break;
    // Commands the editor does not handle return without taking the focus.
    default: return;
    }
    // The page takes the keys again once the menu has gone: typed text goes there at once.
    if (ink) SetFocus(ink);
}

INT_PTR CALLBACK InkNoteDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return OnInitInkDialog(dialog);
    case WM_SIZE: FitInkCtl(dialog); return TRUE;
    // An empty paint validates the dialog's area; the ink control draws its own page.
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        BeginPaint(dialog, &paint);
        EndPaint(dialog, &paint);
        return TRUE;
    }
    // The menu texts are refreshed each time a popup opens.
    case WM_INITMENUPOPUP: UpdateInkMenu(reinterpret_cast<HMENU>(wParam)); return TRUE;
    case WM_COMMAND: InkNoteCommand(dialog, LOWORD(wParam)); return TRUE;
    case kMsgEndDialog: EndDialog(dialog, kDlgCancel); return TRUE;
    // The handle is cleared so FitInkCtl and the menu commands no longer reach a destroyed
    // control.
    case WM_DESTROY: g_InkEdit.inkCtl = nullptr; return FALSE;
    }
    return FALSE;
}

void NewInkNote(bool askTemplate) {
    InkBuffer buffer;
    if (FileExists(g_Frame.noteFilePath)) {
        // A name that is already a note opens that note rather than writing over it.
        ReadInkFile(g_Frame.noteFilePath, buffer);
    } else if (askTemplate &&
               StrListPickDlg(g_Frame.mainWnd, g_NoteTemplates.names, LoadResString(IDS_SELECT_TEMPLATE)) &&
               g_PickIndex > 0 && g_PickIndex < g_NoteTemplates.names.Size()) {
        g_NoteTemplates.chosen = static_cast<int>(g_PickIndex);
        // The template's bytes start the new note; EditInkBuffer writes to the note's own path and
        // never to the template.
        ReadInkFile(TemplateInkPath(g_NoteTemplates.names[g_NoteTemplates.chosen]), buffer);
    }
    EditInkBuffer(buffer);
}

void OpenInkNote() {
    InkBuffer buffer;
    // A note not made yet opens empty; one that is there but cannot be read is not opened.
    if (!ReadInkFile(g_Frame.noteFilePath, buffer) &&
        GetFileAttributesW(g_Frame.noteFilePath.c_str()) != INVALID_FILE_ATTRIBUTES) {
        ShowMessage(g_Frame.mainWnd, kInkNotReadText, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EditInkBuffer(buffer);
}
