// The client side of other processes' windows: the window lists in run/, proxy handles, and requests
// over the owners' sockets. A caller waiting for a reply goes on handling the messages other threads
// send it, so that two programs sending to each other do not wait for ever.
#include "user/remote_windows.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "display/screen_pixels.h"
#include "kernel/file_common.h"
#include "platform/device.h"
#include "platform/process.h"
#include "platform/system.h"
#include "platform/text.h"
#include "user/message_queue.h"
#include "user/window_class.h"
#include "user/window_table.h"

namespace platform {
namespace {

// Poll interval while a reply is awaited. Each timeout without data runs this thread's pending
// sent messages, so it is also about the longest those messages wait.
constexpr int kReplyPollMs = 10;
constexpr const char* kListSuffix = ".windows";
constexpr const char* kSocketSuffix = ".sock";

// What a proxy handle stands for: the owning process, the handle value inside that process, and
// the class name last learned from its list. The name is empty when only the handle was known.
struct Proxy {
    DWORD processId = 0;
    std::uint64_t value = 0;
    std::u16string className;
};

// Two maps kept in step under one lock, so each (process, value) pair has exactly one local handle
// and repeated lookups return the same proxy.
struct Proxies {
    std::mutex lock;
    std::map<HWND, Proxy> byHandle;
    std::map<std::pair<DWORD, std::uint64_t>, HWND> byRemote;
};

Proxies& ProxyTable() {
    static Proxies table;
    return table;
}

std::string SocketPathOf(DWORD processId) {
    return (DeviceRunFolder() / (std::to_string(processId) + kSocketSuffix)).string();
}

// Texts in the list: backslash, tab and line ends are escaped so that one window is one line.
std::string Escape(const std::u16string& text) {
    // Escaping works on the UTF-8 bytes, and multi-byte sequences hold none of these ASCII bytes,
    // so non-ASCII text passes through unchanged.
    std::string out;
    for (const char c : ToUtf8(text)) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::u16string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash followed by t, n or r gives tab, line feed or carriage return. Followed by
        // anything else it gives that character, so a doubled backslash becomes one. A backslash
        // as the last character is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return FromUtf8(out);
}

struct ListedWindow {
    std::uint64_t value = 0;
    std::u16string className;
    std::u16string title;
};

// Each line is value, tab, class, tab, title. Lines with fewer than two tabs, or whose value
// parses as zero, are skipped. Escape removes raw tabs from the texts, so splitting at the first
// two tabs is unambiguous. A missing file gives an empty list.
std::vector<ListedWindow> ReadList(const std::filesystem::path& path) {
    std::vector<ListedWindow> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab1 = line.find('\t');
        const auto tab2 = tab1 == std::string::npos ? std::string::npos : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos) continue;
        ListedWindow w;
        w.value = std::strtoull(line.substr(0, tab1).c_str(), nullptr, 10);
        w.className = Unescape(line.substr(tab1 + 1, tab2 - tab1 - 1));
        w.title = Unescape(line.substr(tab2 + 1));
        if (w.value) out.push_back(std::move(w));
    }
    return out;
}

// Returns the existing proxy when there is one, replacing its class name only with a non-empty
// one. That way a handle made by RemoteWindowHandle gains its class once FindRemoteWindow meets
// it. Otherwise it takes a new handle from NewWindowHandle and records it in both maps.
HWND ProxyFor(DWORD processId, std::uint64_t value, const std::u16string& className) {
    Proxies& p = ProxyTable();
    const std::lock_guard guard(p.lock);
    const auto key = std::make_pair(processId, value);
    if (const auto it = p.byRemote.find(key); it != p.byRemote.end()) {
        if (!className.empty()) p.byHandle[it->second].className = className;
        return it->second;
    }
    const HWND handle = NewWindowHandle();
    p.byHandle[handle] = Proxy{processId, value, className};
    p.byRemote[key] = handle;
    return handle;
}

bool LookupProxy(HWND hwnd, Proxy* out) {
    Proxies& p = ProxyTable();
    const std::lock_guard guard(p.lock);
    const auto it = p.byHandle.find(hwnd);
    if (it == p.byHandle.end()) return false;
    *out = it->second;
    return true;
}

// Loops because a stream send may accept only part of the buffer. MSG_NOSIGNAL turns a closed peer
// into an error return instead of a SIGPIPE in this process.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = send(fd, bytes, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Waits for the whole reply, handling what other threads send to the caller meanwhile.
bool ReadReply(int fd, RemoteReply* reply) {
    const auto queue = CurrentQueue();
    auto* bytes = reinterpret_cast<char*>(reply);
    std::size_t got = 0;
    while (got < sizeof(RemoteReply)) {
        pollfd pfd{fd, POLLIN, 0};
        const int ready = poll(&pfd, 1, kReplyPollMs);
        if (ready < 0 && errno != EINTR) return false;
        // A timeout and an interrupted poll both land here. Only a real poll error ends the wait.
        if (ready <= 0) {
            HandleSentMessages(*queue);
            continue;
        }
        const ssize_t n = recv(fd, bytes + got, sizeof(RemoteReply) - got, 0);
        if (n < 0 && errno == EINTR) continue;
        // recv returning 0 means the server closed before sending the whole reply, which counts as
        // failure. A complete reply is accepted only with the protocol's magic number.
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return reply->magic == kRemoteMagic;
}

bool Call(HWND proxy, RemoteOp op, UINT message, WPARAM wParam, LPARAM lParam, RemoteReply* reply) {
    Proxy p;
    // A handle that is not a proxy, or whose owner has ended, fails before any socket is made.
    // Every transport failure below reports the same invalid-handle error.
    if (!LookupProxy(proxy, &p) || !ProcessRuns(p.processId)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    const std::string path = SocketPathOf(p.processId);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its terminating zero must both fit in sun_path, hence >= rather than >.
    if (path.size() >= sizeof(address.sun_path)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    // One connection carries one request: the fixed-size struct, sent raw, with the window's value
    // in its owner process. The socket is closed whether or not the exchange worked.
    const RemoteRequest request{kRemoteMagic, op, p.value, message, 0, wParam, lParam};
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                    WriteAll(fd, &request, sizeof request) && ReadReply(fd, reply);
    close(fd);
    if (!ok) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    // The transport worked, so the remote side decides success, and its error becomes this
    // thread's last error.
    if (!reply->ok) SetLastError(reply->error);
    return reply->ok != 0;
}

// Where a process leaves the screenshot another process asked it for.
std::filesystem::path ScreenshotPathOf(DWORD processId) {
    return DeviceRunFolder() / (std::to_string(processId) + ".png");
}

}  // namespace

// The owner writes its screen to its own PNG in the run folder. This side copies that file to the
// requested path, then removes the original even when the copy failed, and reports only the copy's
// outcome.
bool RemoteScreenshot(HWND proxy, const std::filesystem::path& file) {
    RemoteReply reply{};
    if (!Call(proxy, RemoteOp::Screenshot, 0, 0, 0, &reply)) return false;
    const std::filesystem::path made = ScreenshotPathOf(ProxyProcessId(proxy));
    std::error_code ec;
    std::filesystem::copy_file(made, file, std::filesystem::copy_options::overwrite_existing, ec);
    std::error_code ignored;
    std::filesystem::remove(made, ignored);
    return !ec;
}

bool IsProxyWindow(HWND hwnd) {
    if (!hwnd) return false;
    Proxies& p = ProxyTable();
    const std::lock_guard guard(p.lock);
    return p.byHandle.count(hwnd) > 0;
}

HWND RemoteWindowHandle(DWORD processId, std::uint64_t value) { return ProxyFor(processId, value, u""); }

HWND FindRemoteWindow(LPCWSTR className, LPCWSTR windowName) {
    const DWORD self = GetCurrentProcessId();
    std::error_code ec;
    // directory_iterator gives no fixed order, so when several windows match, which one is
    // returned is not fixed. If the folder cannot be opened, ec is set and the loop does nothing.
    for (const auto& entry : std::filesystem::directory_iterator(DeviceRunFolder(), ec)) {
        const std::filesystem::path path = entry.path();
        if (path.extension() != kListSuffix) continue;
        // The file stem is the process id. A stem that does not parse gives 0 and is skipped, as
        // is this process's own list.
        const DWORD processId = static_cast<DWORD>(std::strtoul(path.stem().c_str(), nullptr, 10));
        if (processId == 0 || processId == self) continue;
        if (!ProcessRuns(processId)) {
            std::filesystem::remove(path, ec);
            std::filesystem::remove(SocketPathOf(processId), ec);
            continue;
        }
        for (const ListedWindow& w : ReadList(path)) {
            // A null className or windowName matches anything. Comparison ignores case, and the
            // first match ends the search.
            if (className && !EqualNoCase(w.className, className)) continue;
            if (windowName && !EqualNoCase(w.title, windowName)) continue;
            return ProxyFor(processId, w.value, w.className);
        }
    }
    return nullptr;
}

LRESULT RemoteSendMessage(HWND proxy, UINT message, WPARAM wParam, LPARAM lParam) {
    RemoteReply reply{};
    // Every failure gives 0, so 0 alone does not mean failure; Call sets the last error when one
    // occurs.
    return Call(proxy, RemoteOp::Send, message, wParam, lParam, &reply) ? reply.result : 0;
}

bool RemotePostMessage(HWND proxy, UINT message, WPARAM wParam, LPARAM lParam) {
    RemoteReply reply{};
    return Call(proxy, RemoteOp::Post, message, wParam, lParam, &reply);
}

bool RemoteSetForeground(HWND proxy) {
    RemoteReply reply{};
    return Call(proxy, RemoteOp::Foreground, 0, 0, 0, &reply);
}

bool RemoteIsWindow(HWND proxy) {
    RemoteReply reply{};
    // True only when the exchange worked and the owner still has a record for the handle.
    return Call(proxy, RemoteOp::IsWindow, 0, 0, 0, &reply) && reply.result;
}

std::u16string ProxyClassName(HWND proxy) {
    Proxy p;
    return LookupProxy(proxy, &p) ? p.className : std::u16string();
}

DWORD ProxyProcessId(HWND proxy) {
    Proxy p;
    return LookupProxy(proxy, &p) ? p.processId : 0;
}

// The text is built under WindowLock and the files are handled after it is released. Each alive
// top-level window gives one line: its handle as a decimal number, the escaped class name and the
// escaped title.
void PublishTopLevelWindows() {
    const DWORD self = GetCurrentProcessId();
    const std::filesystem::path folder = DeviceRunFolder();
    const std::filesystem::path list = folder / (std::to_string(self) + kListSuffix);
    std::ostringstream text;
    bool any = false;
    {
        const std::lock_guard guard(WindowLock());
        for (const HWND h : TopLevelWindows()) {
            const Window* w = Peek(h);
            if (!w || w->life != WindowLife::Alive) continue;
            text << reinterpret_cast<ULONG_PTR>(h) << '\t' << Escape(w->cls->name) << '\t' << Escape(w->text) << '\n';
            any = true;
        }
    }
    std::error_code ec;
    if (!any) {
        std::filesystem::remove(list, ec);
        return;
    }
    // The socket listens before the list names any window, so a reader never finds a window whose
    // owner cannot answer. If listening fails, the old list stays.
    if (!ListenForRemoteRequests(SocketPathOf(self))) return;
    // Written beside the list and renamed over it, so that a reader sees the old list or the new one.
    const std::filesystem::path temporary = folder / (std::to_string(self) + kListSuffix + ".tmp");
    if (WriteOwnFile(temporary, text.str())) std::filesystem::rename(temporary, list, ec);
}

RemoteReply AnswerRemoteRequest(const RemoteRequest& request) {
    RemoteReply reply{kRemoteMagic, 1, 0, 0, 0};
    const HWND hwnd = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(request.hwnd));
    // IsWindow is answered for any handle, since false is a normal answer. Every other operation
    // needs the window to exist here.
    if (request.op == RemoteOp::IsWindow) {
        reply.result = FindWindowRecord(hwnd) ? TRUE : FALSE;
        return reply;
    }
    if (!FindWindowRecord(hwnd)) {
        reply.ok = 0;
        reply.error = ERROR_INVALID_WINDOW_HANDLE;
        return reply;
    }
    switch (request.op) {
    case RemoteOp::Send:
        // The procedure's result travels back, and ok stays 1, since a sent message has no failure
        // of its own here.
        reply.result = SendMessageW(hwnd, request.message, static_cast<WPARAM>(request.wParam),
                                    static_cast<LPARAM>(request.lParam));
        break;
    case RemoteOp::Post:
        reply.ok = PostMessageW(hwnd, request.message, static_cast<WPARAM>(request.wParam),
                                static_cast<LPARAM>(request.lParam));
        break;
    case RemoteOp::Foreground: reply.ok = SetForegroundWindow(hwnd); break;
    case RemoteOp::Screenshot: reply.ok = SaveScreenPng(ScreenshotPathOf(GetCurrentProcessId())); break;
    default: reply.ok = 0; reply.error = ERROR_INVALID_PARAMETER;
    }
    if (!reply.ok) reply.error = GetLastError();
    return reply;
}

}  // namespace platform
