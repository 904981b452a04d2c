// WinMain: a second start hands its switch to the running instance and ends; the first start
// shows the device screen, makes the main window and runs the message loop until it closes.
#include "frame/win_main.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "core/cmd_line.h"
#include "core/frame_state.h"
#include "core/kbd_model.h"
#include "core/main_messages.h"
#include "core/shell_buttons.h"
#include "frame/frame_hooks.h"
#include "frame/load_thread.h"
#include "frame/main_window.h"
#include "frame/single_instance.h"
#include "ui/main_state.h"
#include "platform/cedb.h"
#include "platform/commctrl.h"
#include "platform/device.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/ink.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/user.h"

namespace {

constexpr int kEndedEarly = 0;
// The device folder cannot hold the program's files (read-only), or one of them cannot be read (at the
// start or while the program runs): said, and a failed run.
constexpr int kCannotStart = 1;
// No screen anyone sees and no script to drive it: the host's usual status for a wrong start.
constexpr int kCannotRun = 2;

void InitControls() {
    InitCommonControls();
    INITCOMMONCONTROLSEX init{};
    init.dwSize = sizeof(init);
    init.dwICC = ICC_DATE_CLASSES;
    InitCommonControlsEx(&init);
    SHInitExtraControls();
    InitInkX();
}

void CloseInstanceMutex() {
    if (g_CmdLine.mutex) CloseHandle(g_CmdLine.mutex);
    g_CmdLine.mutex = nullptr;
}

}  // namespace

void MarkRunFailed() { platform::SetScriptEndStatus(kCannotStart); }

namespace {

// Why the program cannot start or go on: on standard error and, where the screen is shown, in a
// message box. Said once: a failed read noted again by another thread, or met on the way out after
// the box, is the same trouble.
void SayStop(const std::string& text, HWND owner, bool screenShown) {
    MarkRunFailed();
    if (std::exchange(g_Frame.stopSaid, true)) return;
    std::fprintf(stderr, "quorvia: %s\n", text.c_str());
    std::fflush(stderr);
    // A script that closes the box ends the program as the box says.
    if (screenShown) MessageBoxW(owner, platform::FromUtf8(text).c_str(), kProgramTitle, MB_OK | MB_ICONSTOP);
}

// A failed instance check that the device folder caused is said; false for any other failure.
bool SayCannotStart(HRESULT failure) {
    const auto code = static_cast<DWORD>(failure);
    if ((code & 0xFFFF0000u) != 0x80070000u) return false;
    const std::string problem = platform::StorageProblem(code & 0xFFFFu);
    if (problem.empty()) return false;
    InitControls();
    SayStop("The program cannot start: " + problem + ".", nullptr, platform::StartDisplay());
    platform::StopDisplay();
    return true;
}

// A database of the device that cannot be read (its permissions, or the disk failing under it): said
// and a failed start, instead of an empty calendar or default settings without a word. S_OK when both
// can be opened; a full disk or a missing store is no trouble here.
HRESULT DeviceFileTrouble() {
    const auto fileTrouble = [](DWORD error) {
        return error == ERROR_READ_FAULT || error == ERROR_WRITE_FAULT || error == ERROR_REVISION_MISMATCH;
    };
    HKEY key = nullptr;
    const auto settings = static_cast<DWORD>(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, 0, &key));
    if (key) RegCloseKey(key);
    if (fileTrouble(settings)) return HRESULT_FROM_WIN32(settings);
    CEGUID volume{};
    DWORD store = ERROR_SUCCESS;
    if (CeMountDBVolEx(&volume, u"pim.vol", nullptr, OPEN_EXISTING)) CeUnmountDBVol(&volume);
    else store = GetLastError();
    if (fileTrouble(store)) return HRESULT_FROM_WIN32(store);
    // A read that failed on the way, though the opening went on, leaves what was read in doubt.
    if (!platform::TakeUnreadableNotice().empty()) return HRESULT_FROM_WIN32(ERROR_READ_FAULT);
    return S_OK;
}

}  // namespace

// Databases found damaged and kept aside since the last start, by this process or another, are
// said once: the user otherwise meets an empty calendar or default settings without a word.
// (One this process set aside was said on standard error as it did.)
void SayKeptAside() {
    std::string text;
    for (const std::string& notice : platform::TakeKeptAsideNotices()) {
        text += (text.empty() ? "" : "\n") + notice;
        if (!platform::KeptAsideSaidHere(notice)) std::fprintf(stderr, "quorvia: %s\n", notice.c_str());
    }
    if (text.empty()) return;
    MessageBoxW(g_Frame.mainWnd, platform::FromUtf8(text).c_str(), kProgramTitle, MB_OK | MB_ICONEXCLAMATION);
}

void EndOnUnreadableFile() {
    // Said once: the reads that fail while the box is up are the same trouble.
    platform::SetUnreadableHook(nullptr);
    const std::string problem = platform::TakeUnreadableNotice();
    if (problem.empty()) return;
    SayStop("The program cannot go on: " + problem + ".", g_Frame.mainWnd, true);
    PostQuitMessage(kCannotStart);
}

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR cmdLine, int show) {
    RegisterFrameHooks();
    ParseCmdLine(cmdLine ? std::u16string_view(cmdLine) : std::u16string_view());
    int otherRuns = 0;
    const HRESULT single = CheckSingleInstance(kMainWndClass, otherRuns);
    if (FAILED(single) || otherRuns) {
        CloseInstanceMutex();
        return FAILED(single) && SayCannotStart(single) ? kCannotStart : kEndedEarly;
    }
    if (const HRESULT trouble = DeviceFileTrouble(); FAILED(trouble) && SayCannotStart(trouble)) {
        CloseInstanceMutex();
        return kCannotStart;
    }
    InitControls();
    if (!platform::StartDisplay()) {
        platform::StopDisplay();
        CloseInstanceMutex();
        return kCannotRun;
    }
    if (!InitInstance(instance, show)) {
        platform::StopDisplay();
        CloseInstanceMutex();
        return kEndedEarly;
    }
    SayKeptAside();
    DetectKbdModel(g_Frame.kbdModelCode);
    CheckShellKeys();
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    g_Frame.mainWnd = nullptr;
    EndLoadThread();
    // A read that failed as the windows closed (the settings saved on the way out) is said once
    // the window that would have said it is gone.
    int status = static_cast<int>(msg.wParam);
    if (const std::string problem = platform::TakeUnreadableNotice(); !problem.empty()) {
        SayStop("The program cannot go on: " + problem + ".", nullptr, false);
        status = kCannotStart;
    }
    // A read that failed only while a log was tidied into its file, every change in it saved whole,
    // lost nothing: the next start reads the changes from the log.
    if (const std::string untidied = platform::TakeUntidiedLogNotice(); !untidied.empty() && !g_Frame.stopSaid)
        std::fprintf(stderr, "quorvia: every change was saved, but tidying the log of changes failed: %s\n",
                     untidied.c_str());
    platform::StopDisplay();
    CloseInstanceMutex();
    return status;
}
