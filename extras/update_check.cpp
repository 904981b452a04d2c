// The online update check and the "Update Available" dialog (template 7296, list 3258). The FTP
// login of the update server is kept scrambled so that it does not stand in the program as text.
#include "extras/update_check.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/app_settings.h"
#include "core/frame_state.h"
#include "core/program_folder.h"
#include "core/reg_key.h"
#include "core/res_string.h"
#include "core/screen_class.h"
#include "core/settings_key.h"
#include "core/show_message.h"
#include "core/text_util.h"
#include "core/theme.h"
#include "core/theme_record.h"
#include "platform/commctrl.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/owner_draw.h"
#include "platform/process.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/dlg_services.h"
#include "ui/draw_prims.h"
#include "ui/frame_calls.h"
#include "ui/gdi_scope.h"
#include "ui/layout.h"
#include "ui/list_rows.h"
#include "ui/list_view_calls.h"
#include "ui/main_state.h"
#include "ui/view_focus.h"

// Checks a web server for a newer program version and, when the user accepts, downloads and starts
// an installer package. CheckForUpdate drives the whole flow. It reads a '|'-separated version
// file over HTTP, parses it with ParseUpdateInfo and compares the version with kProgramVersion. It
// then shows the dialog through UpdateAvailDlg, which hands the feature list to the dialog's init
// handler through g_PendingFeatures. On acceptance the package is fetched over FTP into the
// program folder, checked against its cabinet header and launched; a launch that starts issues the
// main window's close command. g_UpdateDlg holds the version named in the dialog's header band: it
// is set while the list is filled and read when the band is painted.
UpdateDlgState g_UpdateDlg;

namespace {

constexpr const WCHAR* kAgentName = u"Vestral Agenda";
constexpr const WCHAR* kOpenFailedText = u"InternetOpen failed";
// Shown when the version file cannot be opened or the server's status is not 200.
constexpr const WCHAR* kUnreachableText =
    u"Unable to Check for update at this time. Please check your internet connection.";
constexpr const WCHAR* kLatestText = u"You have the latest version available.";
constexpr const WCHAR* kColumnFailText = u"Item Contact - Column Add Problem";
constexpr const WCHAR* kNoFeaturesText = u"No New Features Listed.";
constexpr const WCHAR* kUpdateNowText = u"Update Now?";
// Filled with the first comma entry of the feature list, which FillFeatureRows stores as the
// version.
constexpr const WCHAR* kNewFeaturesFormat = u"New Features of Version %s:";
constexpr const WCHAR* kUpdatedFoundText = u"An Updated Version was Found.";
constexpr const WCHAR* kBadPackageText =
    u"The downloaded update is incomplete or is not an installable package, so nothing was installed.";
constexpr const WCHAR* kNotStartedText = u"The update could not be started, so nothing was installed.";
// The cabinet header: its mark, and the whole cabinet's size as a little-endian number at byte 8.
constexpr std::string_view kCabinetMark = "MSCF";
// Byte offset of the four-byte declared size inside the header; the header is read as 36 bytes, so
// offsets 8 to 11 are always present.
constexpr std::size_t kCabinetSizeAt = 8;
constexpr std::size_t kCabinetHeaderBytes = 36;
// Registry value under the settings key. It is set to 1 just before the package is launched and
// set back to 0 if the launch fails.
constexpr const WCHAR* kKeepInfoValue = u"ZQKEEPINFO";
// Must appear somewhere in the first field of the answer, or the answer is not taken as a version
// file.
constexpr std::u16string_view kUpdateMarker = u"ZQUPDATE";
constexpr WCHAR kFieldEnd = u'|';
// The version file is read in pieces of this size, and no further than the limit: a longer
// answer is no version file.
constexpr DWORD kInfoBytes = 512;
constexpr std::size_t kInfoLimitBytes = 64 * 1024;
// HTTP status that counts as a usable answer.
constexpr DWORD kHttpOk = 200;
// Pixels kept free beside the vertical scroll bar when the single list column is sized.
constexpr int kColumnMargin = 6;
// Indexes into g_Theme.words for the band's fill colour and its two text colours.
constexpr int kThemeBackground = 10;
constexpr int kThemePrimaryText = 8;
constexpr int kThemeNoteText = 13;
// Band layout in pixels: the first line starts right of the 16-pixel icon, and the second line
// starts at the left edge.
constexpr int kBandTextX = 28;
constexpr int kBandTextY = 4;
constexpr int kBandLeft = 8;
constexpr int kBandGap = 4;
constexpr int kIconSize = 16;
// The icon sits 10 pixels down on VGA screens and 6 pixels down on others.
constexpr int kIconTopVga = 10;
constexpr int kIconTop = 6;
// Pixels of this colour in the icon bitmap are left undrawn, so the band colour shows through.
constexpr COLORREF kMagenta = 0xFF00FF;

// The login of the update server, each byte mixed with the key.
constexpr char kLoginKey = 0x5A;
// Each stored byte XORed with kLoginKey gives one character; Unscramble reverses this only at the
// moment of connecting.
constexpr std::array<char, 8> kScrambledUser = {0x20, 0x2B, 0x2F, 0x2A, 0x3E, 0x3B, 0x2E, 0x3F};
constexpr std::array<char, 7> kScrambledPassword = {0x32, 0x2C, 0x77, 0x69, 0x74, 0x6F, 0x6A};

// Widens each unscrambled byte to one UTF-16 unit. Bytes are taken as unsigned first, so a result
// above 127 does not sign-extend.
template <std::size_t N>
std::u16string Unscramble(const std::array<char, N>& bytes) {
    std::u16string text;
    for (char c : bytes) text += static_cast<char16_t>(static_cast<unsigned char>(c ^ kLoginKey));
    return text;
}

// Deleter for unique_ptr, so every WinINet handle opened here is closed on every return path;
// unique_ptr does not call it for a null handle.
struct InternetCloser {
    void operator()(void* handle) const { InternetCloseHandle(handle); }
};
using InternetHandle = std::unique_ptr<void, InternetCloser>;

// Strips spaces only, not tabs. For example "  a b " gives "a b", and a text of nothing but spaces
// gives an empty string.
std::u16string Trim(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(u' ');
    return std::u16string(text.substr(first, last - first + 1));
}

// Takes the text up to the next '|' off the front, trimmed; false when there is no '|'.
bool TakeField(std::u16string& text, std::u16string& field) {
    // For example, with text " A |B|" the field becomes "A" and text becomes "B|". The '|' itself
    // is consumed, so repeated calls walk the fields in order.
    const std::size_t end = text.find(kFieldEnd);
    if (end == std::u16string::npos) return false;
    field = Trim(std::u16string_view(text).substr(0, end));
    text.erase(0, end + 1);
    return true;
}

// _wtol stops at the first non-digit and gives 0 for text without a leading number. A version
// field of 0 therefore always compares as not newer.
LONG ToNumber(const std::u16string& text) { return static_cast<LONG>(_wtol(text.c_str())); }

// The address is built from the shared server and path constants; it is plain HTTP, so the status
// check below is the only test of the answer.
std::u16string InfoUrl() { return std::u16string(u"http://") + kUpdateWebServer + kUpdateInfoPath; }

// A server that answers with an error page has no version file to give: that is reported like an
// unreachable one rather than silently parsed as a version file.
bool AnsweredOk(HINTERNET file) {
    DWORD status = 0;
    DWORD size = sizeof status;
    // When the status cannot be read at all, the answer is accepted and left for ParseUpdateInfo
    // to judge.
    if (!HttpQueryInfoW(file, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) return true;
    return status == kHttpOk;
}

// The answer comes in as many pieces as the network gives it: each is read until the end.
bool ReadWholeAnswer(HINTERNET file, std::string& bytes) {
    char piece[kInfoBytes] = {};
    DWORD read = 0;
    do {
        // A read of 0 bytes ends the loop. Each piece is appended before the size test, so
        // anything over 64 KiB fails as soon as it arrives.
        if (!InternetReadFile(file, piece, kInfoBytes, &read)) return false;
        bytes.append(piece, read);
        if (bytes.size() > kInfoLimitBytes) return false;
    } while (read > 0);
    return true;
}

HWND UpdateList(HWND dialog) { return GetDlgItem(dialog, IDC_UPDATE_LIST); }

int LineHeight(HDC dc) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

// The band font is one size above the user's list font, so the band grows with the chosen font
// size.
HFONT MakeBandFont() {
    LOGFONTW font{};
    InitLogFont(font, g_Settings.fontSize + 1, false, false);
    return CreateFontIndirectW(&font);
}

// Measured on a temporary DC with a freshly made band font. Init, WM_SIZE and WM_PAINT all call
// it, so the list position and the painted band agree; the height is two text lines plus two
// 4-pixel gaps.
int BandHeight(HWND dialog) {
    const HDC dc = GetDC(dialog);
    OwnedFont font(MakeBandFont());
    int height = 0;
    {
        SelectScope scope(dc, font.Get());
        height = 2 * LineHeight(dc) + 2 * kBandGap;
    }
    ReleaseDC(dialog, dc);
    return height;
}

void InsertRow(HWND list, int row, const std::u16string& text) {
    // LVITEMW wants a non-const text pointer, so a local copy is handed to the list view.
    std::u16string copy = text;
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = copy.data();
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}


// The first entry is the version of the header, every later non-empty entry a row.
int FillFeatureRows(HWND list, const std::u16string& features) {
    // The appended comma lets the loop find the last entry. For example "2.1, Faster sync, , New
    // skins" gives version "2.1" and two rows; the blank entry is skipped.
    std::u16string rest = features + u",";
    // Cleared first, so a list without a first entry leaves the band showing the generic "found"
    // line.
    g_UpdateDlg.version.clear();
    int rows = 0;
    for (bool first = true;; first = false) {
        const std::size_t comma = rest.find(u',');
        if (comma == std::u16string::npos) break;
        const std::u16string entry = Trim(std::u16string_view(rest).substr(0, comma));
        rest.erase(0, comma + 1);
        if (first) {
            g_UpdateDlg.version = entry;
        } else if (!entry.empty()) {
            InsertRow(list, rows++, entry);
        }
    }
    // A list with no feature rows still shows one row, so the dialog's empty-list check passes.
    if (rows == 0) InsertRow(list, rows++, kNoFeaturesText);
    return rows;
}

// Points at the caller's string only while UpdateAvailDlg runs its modal loop; OnUpdateInit reads
// it.
const std::u16string* g_PendingFeatures = nullptr;

BOOL OnUpdateInit(HWND dialog) {
    // Without its menu bar the dialog cannot be accepted or cancelled, so it closes at once as
    // failed.
    if (!InitDlgMenuBar(dialog, IDM_UPDATE_BAR, BackKey::kDefault)) {
        EndDialog(dialog, kDlgFailed);
        return TRUE;
    }
    SetTitleText(dialog, LoadResString(IDS_UPDATE_AVAILABLE).c_str());
    const HWND list = UpdateList(dialog);
    SubclassItemList(list, 0);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    RECT client{};
    GetClientRect(dialog, &client);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    // One column fills the client width, less the vertical scroll bar and a margin, so a scroll
    // bar never forces a horizontal one.
    column.cx = client.right - GetSystemMetrics(SM_CXVSCROLL) - kColumnMargin;
    if (SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)) < 0) {
        MessageBoxW(dialog, kColumnFailText, nullptr, MB_OK | MB_ICONEXCLAMATION);
    }
    // Moves the list below the painted band before any rows go in.
    FitDlgListBelow(dialog, IDC_UPDATE_LIST, BandHeight(dialog));
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    const int rows = g_PendingFeatures ? FillFeatureRows(list, *g_PendingFeatures) : 0;
    // The second row is selected only when at least two rows exist.
    if (rows > 1) LvSelectRow(list, 1);
    SetFocus(list);
    // An empty list, for example when no feature text was pending, ends the dialog as failed
    // instead of showing it.
    if (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 0) EndDialog(dialog, kDlgFailed);
    return TRUE;
}

void PaintUpdateBand(HWND dialog) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(dialog, &paint);
    RECT client{};
    GetClientRect(dialog, &client);
    const int band = BandHeight(dialog);
    // The band is filled with the theme background. The list below keeps its own colours.
    OwnedBrush background(CreateSolidBrush(static_cast<COLORREF>(g_Theme.words[kThemeBackground])));
    const RECT bandRect{0, 0, client.right, band};
    FillRect(dc, &bandRect, background.Get());
    // The icon bitmap is loaded, drawn and freed on each paint. If it fails to load, the band is
    // painted without an icon.
    if (const HBITMAP icon = LoadBitmapW(g_Main.instance, MAKEINTRESOURCEW(IDB_UPDATE_ICON))) {
        const HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ previous = SelectObject(source, icon);
        TransparentImage(dc, kBandLeft, IsVgaScreen() ? kIconTopVga : kIconTop, kIconSize, kIconSize, source, 0, 0,
                         kIconSize, kIconSize, kMagenta);
        SelectObject(source, previous);
        DeleteDC(source);
        DeleteObject(icon);
    }
    OwnedFont font(MakeBandFont());
    SelectScope scope(dc, font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(g_Theme.words[kThemePrimaryText]));
    // The theme's text and note colours need not read on its background: each line takes the nearest
    // colour that does.
    ReadableTextOut(dc, kBandTextX, kBandTextY, std::u16string_view(kUpdateNowText, 11));
    std::u16string second = kUpdatedFoundText;
    // With a version known, for example "2.1", the line reads "New Features of Version 2.1:";
    // otherwise it uses the generic found text.
    if (!g_UpdateDlg.version.empty()) second = platform::FormatW(kNewFeaturesFormat, g_UpdateDlg.version.c_str());
    SetTextColor(dc, static_cast<COLORREF>(g_Theme.words[kThemeNoteText]));
    ReadableTextOut(dc, kBandLeft, LineHeight(dc) + kBandGap, second);
    // The line is drawn on the band's last pixel row, just above the list that FitDlgListBelow
    // placed at the band height.
    DrawSeparatorLine(dc, 0, client.right, band - 1);
    EndPaint(dialog, &paint);
}

}  // namespace

// Needs four fields, each ended by '|': a first field containing the marker, the version number,
// the remote package name and the comma-separated feature list. Any text after the fourth '|' is
// ignored. Outputs are written only as far as parsing gets, so they are meaningful only when it
// returns true.
bool ParseUpdateInfo(std::u16string text, std::u16string& package, LONG& version, std::u16string& features) {
    std::u16string field;
    if (!TakeField(text, field) || field.find(kUpdateMarker) == std::u16string::npos) return false;
    if (!TakeField(text, field)) return false;
    version = ToNumber(field);
    if (!TakeField(text, field)) return false;
    package = field;
    if (!TakeField(text, field)) return false;
    features = field;
    return true;
}

// The local copy always uses one fixed name in the program folder, whatever the remote package is
// called.
std::u16string GetUpdatePackagePath() { return ProgramFolderFile(kUpdatePackageName); }

bool UpdatePackageExists() { return FileExists(GetUpdatePackagePath()); }

void DeleteLeftoverUpdate() {
    if (UpdatePackageExists()) DeleteFileW(GetUpdatePackagePath().c_str());
}

// Uses the internet handle already opened by CheckForUpdate; the session is closed on return.
// FALSE for the fail-if-exists flag lets a new download overwrite an old package file.
bool DownloadUpdatePackage(HINTERNET internet, const std::u16string& package) {
    const std::u16string user = Unscramble(kScrambledUser);
    const std::u16string password = Unscramble(kScrambledPassword);
    const InternetHandle session(InternetConnectW(internet, kUpdateFtpServer, INTERNET_DEFAULT_FTP_PORT, user.c_str(),
                                                  password.c_str(), INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0));
    if (!session) return false;
    return FtpGetFileW(session.get(), package.c_str(), GetUpdatePackagePath().c_str(), FALSE, FILE_ATTRIBUTE_NORMAL,
                       FTP_TRANSFER_TYPE_BINARY, 0) != FALSE;
}

// Reads the 36-byte header, then the file size from the end. The file passes only if it starts
// with the cabinet mark and the little-endian size at offset 8 equals the real size. For example,
// bytes 00 10 00 00 declare 4096, so a 3000-byte partial download fails.
bool UpdatePackageIsWhole() {
    FILE* file = _wfopen(GetUpdatePackagePath().c_str(), u"rb");
    if (!file) return false;
    std::string header(kCabinetHeaderBytes, '\0');
    const std::size_t got = std::fread(header.data(), 1, header.size(), file);
    const bool sized = std::fseek(file, 0, SEEK_END) == 0;
    const long size = sized ? std::ftell(file) : -1;
    std::fclose(file);
    if (got != header.size() || header.compare(0, kCabinetMark.size(), kCabinetMark) != 0) return false;
    unsigned long declared = 0;
    for (std::size_t i = 0; i < 4; ++i)
        declared |= static_cast<unsigned long>(static_cast<unsigned char>(header[kCabinetSizeAt + i])) << (8 * i);
    return size > 0 && declared == static_cast<unsigned long>(size);
}

bool RunUpdatePackage() {
    RegKey key;
    // Written before launching, because the installer runs on its own once ShellExecuteEx returns.
    if (key.Create(HKEY_CURRENT_USER, kSettingsKey) == ERROR_SUCCESS) key.WriteNumber(kKeepInfoValue, 1);
    const std::u16string path = GetUpdatePackagePath();
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = path.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info)) {
        // No installer runs: the next removal must ask about the data again.
        if (key.IsOpen()) key.WriteNumber(kKeepInfoValue, 0);
        return false;
    }
    // The process handle is requested only to be closed at once; nothing waits for the installer.
    if (info.hProcess) CloseHandle(info.hProcess);
    return true;
}

// Returns true only for kDlgAccept, that is IDOK or the done command. Cancel, kMsgEndDialog and an
// init failure all return false.
bool UpdateAvailDlg(HWND owner, const std::u16string& features) {
    g_PendingFeatures = &features;
    const INT_PTR result = RunProgramDialog(IDD_UPDATE_AVAIL, owner, UpdateAvailDlgProc);
    g_PendingFeatures = nullptr;
    return result == kDlgAccept;
}

INT_PTR CALLBACK UpdateAvailDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnUpdateInit(dialog);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDM_DLG_DONE: EndDialog(dialog, kDlgAccept); return TRUE;
        case IDM_DLG_CANCEL: EndDialog(dialog, kDlgCancel); return TRUE;
        }
        return FALSE;
    // Keeps the list below the band whenever the dialog is resized.
    case WM_SIZE: FitDlgListBelow(dialog, IDC_UPDATE_LIST, BandHeight(dialog)); return FALSE;
    case WM_MEASUREITEM:
        // Measure and draw are handled only for the update list, using the shared item-list row
        // drawing with the dialog's list.
        if (wParam == IDC_UPDATE_LIST) MeasureItemListRow(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DRAWITEM:
        if (wParam == IDC_UPDATE_LIST) DrawItemListRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), UpdateList(dialog), 0);
        return TRUE;
    case WM_PAINT: PaintUpdateBand(dialog); return TRUE;
    case kMsgEndDialog: EndDialog(dialog, kDlgCancel); return TRUE;
    // Clears the owner's title text that init replaced with the dialog title.
    case WM_DESTROY: SetTitleText(GetParent(dialog), nullptr); return FALSE;
    }
    return FALSE;
}

// Returns false only when the internet session cannot be opened. Every later outcome returns true,
// whether or not a message was shown.
bool CheckForUpdate() {
    const InternetHandle internet(InternetOpenW(kAgentName, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    if (!internet) {
        ShowMessage(g_Frame.mainWnd, kOpenFailedText, MB_OK);
        return false;
    }
    bool started = false;
    InternetHandle file;
    {
        // The wait cursor covers only the blocking URL open and is restored right after.
        const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        // INTERNET_FLAG_RELOAD fetches the file from the server instead of from the cache, so a
        // newly published version is seen.
        file.reset(InternetOpenUrlW(internet.get(), InfoUrl().c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0));
        SetCursor(previous);
    }
    if (!file || !AnsweredOk(file.get())) {
        MessageBoxW(g_Frame.mainWnd, kUnreachableText, nullptr, MB_OK);
        return true;
    }
    std::string bytes;
    if (!ReadWholeAnswer(file.get(), bytes)) return true;
    std::u16string text(bytes.size(), u'\0');
    // The answer is decoded with the ANSI code page. It yields at most one UTF-16 unit per byte,
    // so the buffer sized in bytes is enough; a failed conversion leaves empty text, which
    // ParseUpdateInfo rejects.
    const int chars = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                                          static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(chars > 0 ? chars : 0));
    std::u16string package, features;
    LONG version = 0;
    if (!ParseUpdateInfo(text, package, version, features)) return true;
    // Only a strictly greater version is offered; an equal or older one reports that the program
    // is up to date.
    if (version <= kProgramVersion) {
        ShowMessage(g_Frame.mainWnd, kLatestText, MB_OK | MB_ICONINFORMATION);
        return true;
    }
    if (UpdateAvailDlg(g_Frame.mainWnd, features)) {
        const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        // A download counts only if the transfer succeeded and the file now exists.
        const bool fetched = DownloadUpdatePackage(internet.get(), package) && UpdatePackageExists();
        SetCursor(previous);
        // A package that fails the header check is deleted, so it cannot be launched later.
        if (fetched && !UpdatePackageIsWhole()) {
            DeleteLeftoverUpdate();
            ShowMessage(g_Frame.mainWnd, kBadPackageText, MB_OK | MB_ICONEXCLAMATION);
        } else if (fetched) {
            started = RunUpdatePackage();
            if (!started) ShowMessage(g_Frame.mainWnd, kNotStartedText, MB_OK | MB_ICONEXCLAMATION);
        }
    }
    // The request handle is closed before the main window's close command runs.
    file.reset();
    if (started && g_Frame.mainWnd) CloseMainWindowCmd(g_Frame.mainWnd);
    return true;
}
