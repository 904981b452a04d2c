// The device root and its profile (device.conf and the environment).
#include "platform/device.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

#include "kernel/atomic_file.h"
#include "kernel/calendar.h"
#include "kernel/file_common.h"
#include "platform/text.h"

namespace platform {
namespace {

struct DeviceState {
    std::mutex lock;
    std::filesystem::path root;
    DeviceProfile profile;
    bool rootSet = false;
    bool profileRead = false;
    bool swept = false;  // the crashed writers' temporaries were looked for
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

std::filesystem::path DefaultRoot() {
    if (const char* dir = std::getenv("QUORVIA_DEVICE"); dir && *dir) return dir;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "quorvia";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".local/share/quorvia";
}

std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const auto end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

// Where a setting came from, for the warning about a value that cannot be used.
struct SettingSource {
    std::string name;  // "device.conf line N" or the environment variable
};

bool ParseCount(const std::string& text, long low, long high, long& value) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stol(text);
    return value >= low && value <= high;
}

bool ParseScreen(const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long w = 0;
    long h = 0;
    if (!ParseCount(Trim(text.substr(0, x)), 64, 4096, w) || !ParseCount(Trim(text.substr(x + 1)), 64, 4096, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// A yes-or-no setting; false when the value is neither.
bool ParseSwitch(std::string value, bool& on) {
    for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static constexpr const char* kOn[] = {"1", "yes", "true", "on"};
    static constexpr const char* kOff[] = {"0", "no", "false", "off"};
    const auto in = [&](const auto& words) {
        return std::find(std::begin(words), std::end(words), value) != std::end(words);
    };
    if (!in(kOn) && !in(kOff)) return false;
    on = in(kOn);
    return true;
}

// The screens devices are made with, in either orientation; another size is most likely a typo.
bool IsDeviceScreen(int width, int height) {
    static constexpr int kScreens[][2] = {{240, 320}, {240, 240}, {320, 320}, {240, 400},
                                          {480, 640}, {480, 480}, {480, 800}};
    return std::any_of(std::begin(kScreens), std::end(kScreens), [&](const auto& s) {
        return (s[0] == width && s[1] == height) || (s[1] == width && s[0] == height);
    });
}

// "major.minor" of a version the system has had (3.0 to 8.0).
bool ParseOsVersion(const std::string& value, DWORD& major, DWORD& minor) {
    const auto dot = value.find('.');
    long ma = 0;
    long mi = 0;
    if (!ParseCount(value.substr(0, dot), 3, 8, ma)) return false;
    if (dot != std::string::npos && !ParseCount(value.substr(dot + 1), 0, 99, mi)) return false;
    if (ma == 8 && mi != 0) return false;
    major = static_cast<DWORD>(ma);
    minor = static_cast<DWORD>(mi);
    return true;
}

// A short-date picture: day, month and year fields, separators, and quoted text.
bool IsDatePicture(const std::string& value) {
    bool quoted = false;
    bool day = false;
    bool month = false;
    bool year = false;
    for (const char c : value) {
        if (c == '\'') quoted = !quoted;
        else if (quoted) continue;
        else if (c == 'd') day = true;
        else if (c == 'M') month = true;
        else if (c == 'y') year = true;
        else if (std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return !quoted && day && month && year && value.size() <= 80;
}

std::string ScreenText(const DeviceProfile& p) {
    return std::to_string(p.screenWidth) + "x" + std::to_string(p.screenHeight);
}

// A value that cannot be used is named with where it came from and what is used instead, so that a
// mistyped profile is not silently a different device.
void WarnSetting(const SettingSource& source, const std::string& key, const std::string& value,
                 const std::string& used) {
    std::fprintf(stderr, "quorvia: %s: %s = \"%s\" cannot be used; using %s\n", source.name.c_str(), key.c_str(),
                 value.c_str(), used.c_str());
}

// Where the host keeps its power supplies: a battery folder elsewhere is a test's or a mistake.
constexpr const char* kSystemFolders[] = {"/sys/", "/proc/"};

// The folder the battery is read from: one that is not a folder is not used, and one outside the
// system's folders is named, since the battery then shows what some other files say.
void ApplyPowerSupply(DeviceProfile& p, const SettingSource& source, const std::string& value) {
    std::error_code ec;
    const std::filesystem::path folder(value);
    if (!folder.is_absolute() || !std::filesystem::is_directory(folder, ec)) {
        WarnSetting(source, "power_supply", value, "/sys/class/power_supply");
        p.values.erase("power_supply");
        return;
    }
    const std::string normal = folder.lexically_normal().string() + "/";
    const bool system = std::any_of(std::begin(kSystemFolders), std::end(kSystemFolders),
                                    [&](const char* top) { return normal.starts_with(top); });
    if (!system)
        std::fprintf(stderr, "quorvia: %s: power_supply = \"%s\" is outside the system's folders; the battery is read "
                     "from there\n", source.name.c_str(), value.c_str());
}

// "host:port:address:port", the address a name or an IPv6 one in brackets.
bool IsRoute(const std::string& entry) {
    const auto first = entry.find(':');
    const auto second = first == std::string::npos ? first : entry.find(':', first + 1);
    const auto last = entry.rfind(':');
    if (second == std::string::npos || last <= second) return false;
    const std::string address = entry.substr(second + 1, last - second - 1);
    const bool bracketed = address.size() > 2 && address.front() == '[' && address.back() == ']';
    long port = 0;
    return first > 0 && ParseCount(entry.substr(first + 1, second - first - 1), 1, 65535, port) &&
           !address.empty() && (bracketed || address.find(':') == std::string::npos) &&
           ParseCount(entry.substr(last + 1), 1, 65535, port);
}

// The network routes: an entry that is not a route is named and left out, the others kept.
void ApplyNetRoute(DeviceProfile& p, const SettingSource& source, const std::string& value) {
    std::string entries = value;
    std::replace(entries.begin(), entries.end(), ',', ' ');
    std::istringstream words(entries);
    std::string kept;
    for (std::string entry; words >> entry;) {
        if (IsRoute(entry)) {
            kept += (kept.empty() ? "" : ",") + entry;
            continue;
        }
        std::fprintf(stderr, "quorvia: %s: netroute entry \"%s\" is not host:port:address:port; left out\n",
                     source.name.c_str(), entry.c_str());
    }
    p.values["netroute"] = kept;
}

// One setting, from device.conf or the environment; the keys other areas read are kept for them.
void ApplySetting(DeviceProfile& p, const SettingSource& source, const std::string& key, const std::string& value,
                  bool& dpiSet) {
    static constexpr const char* kKnown[] = {"screen",    "dpi",      "keypad",   "headless",     "oem",
                                             "os",        "shortdate", "codepage", "power_supply", "netroute"};
    if (std::find_if(std::begin(kKnown), std::end(kKnown), [&](const char* k) { return key == k; }) ==
        std::end(kKnown)) {
        std::fprintf(stderr, "quorvia: %s: \"%s\" is not a key of the device profile; left out\n", source.name.c_str(),
                     key.c_str());
        return;
    }
    p.values[key] = value;
    bool on = false;
    if (key == "power_supply") {
        ApplyPowerSupply(p, source, value);
    } else if (key == "netroute") {
        ApplyNetRoute(p, source, value);
    } else if (key == "screen") {
        if (!ParseScreen(value, p.screenWidth, p.screenHeight)) WarnSetting(source, key, value, ScreenText(p));
        else if (!IsDeviceScreen(p.screenWidth, p.screenHeight))
            std::fprintf(stderr, "quorvia: %s: screen = \"%s\" is not the screen of a device; used as given\n",
                         source.name.c_str(), value.c_str());
    } else if (key == "dpi") {
        long dpi = 0;
        if (ParseCount(value, 48, 600, dpi)) {
            p.dpi = static_cast<int>(dpi);
            dpiSet = true;
        } else {
            WarnSetting(source, key, value,
                        dpiSet ? std::to_string(p.dpi) : "the screen's default (96, or 192 from 480 pixels)");
        }
    } else if (key == "keypad" || key == "headless") {
        bool& field = key == "keypad" ? p.keypad : p.headless;
        if (ParseSwitch(value, on)) field = on;
        else WarnSetting(source, key, value, field ? "1" : "0");
    } else if (key == "oem") {
        p.oemInfo = FromUtf8(value);
    } else if (key == "os") {
        if (!ParseOsVersion(value, p.osMajor, p.osMinor))
            WarnSetting(source, key, value, std::to_string(p.osMajor) + "." + std::to_string(p.osMinor));
    } else if (key == "shortdate") {
        if (IsDatePicture(value)) p.shortDate = FromUtf8(value);
        else WarnSetting(source, key, value, ToUtf8(p.shortDate));
    } else if (key == "codepage") {
        if (value == "1252" || value == "65001") p.ansiCodePage = value == "1252" ? 1252u : 65001u;
        else WarnSetting(source, key, value, std::to_string(p.ansiCodePage));
    }
}

DeviceProfile ReadProfile(const std::filesystem::path& root) {
    DeviceProfile p;
    bool dpiSet = false;
    std::ifstream conf(root / "device.conf");
    std::string line;
    for (int number = 1; std::getline(conf, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        const SettingSource source{"device.conf line " + std::to_string(number)};
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "quorvia: %s: \"%s\" is not \"key = value\"; left out\n", source.name.c_str(),
                         line.c_str());
            continue;
        }
        ApplySetting(p, source, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), dpiSet);
    }
    static constexpr struct {
        const char* variable;
        const char* key;
    } kEnvironment[] = {
        {"QUORVIA_SCREEN", "screen"},     {"QUORVIA_DPI", "dpi"},
        {"QUORVIA_OS", "os"},             {"QUORVIA_KEYPAD", "keypad"},
        {"QUORVIA_OEM", "oem"},           {"QUORVIA_SHORTDATE", "shortdate"},
        {"QUORVIA_CODEPAGE", "codepage"}, {"QUORVIA_HEADLESS", "headless"},
    };
    for (const auto& e : kEnvironment)
        if (const char* value = std::getenv(e.variable); value && *value)
            ApplySetting(p, SettingSource{e.variable}, e.key, Trim(value), dpiSet);
    if (!dpiSet) p.dpi = (p.screenWidth >= 480 || p.screenHeight >= 480) ? 192 : 96;
    return p;
}

// A device comes with its standard folders, and the program is installed in its own folder there.
// The device holds its user's appointments, contacts and wallet: a folder made here is its user's alone.
void PrepareRoot(const std::filesystem::path& root) {
    static constexpr const char* kFolders[] = {"files/My Documents", "files/Program Files/Quorvia", "files/Windows",
                                               "run"};
    std::error_code ec;
    std::filesystem::create_directories(root.parent_path(), ec);
    ::mkdir(root.c_str(), 0700);
    for (const char* folder : kFolders) {
        std::filesystem::path made = root;
        for (const auto& part : std::filesystem::path(folder)) ::mkdir((made /= part).c_str(), 0700);
    }
}

// Whole-file writes killed half-way leave their temporaries; those of processes that are gone are
// removed, wherever they lie, before a process first writes a file whole (a process that only
// reads, such as a listing, leaves them to the next writer).
void SweepStaleTemporaries(const std::filesystem::path& root) {
    RemoveStaleTemporaries(root, {});
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeEc;
        if (it->is_directory(typeEc) && !it->is_symlink(typeEc)) RemoveStaleTemporaries(it->path(), {});
    }
}

}  // namespace

const std::filesystem::path& DeviceRoot() {
    DeviceState& s = State();
    const std::lock_guard guard(s.lock);
    if (!s.rootSet) {
        s.root = DefaultRoot();
        s.rootSet = true;
        PrepareRoot(s.root);
        // Every process on the device says a TZ that names no zone, whether it shows times or not.
        RefreshTimeZone();
    }
    return s.root;
}

const DeviceProfile& Profile() {
    DeviceState& s = State();
    {
        // Asked for at every measure of the screen: once read, the answer costs one lock.
        const std::lock_guard guard(s.lock);
        if (s.profileRead) return s.profile;
    }
    const std::filesystem::path root = DeviceRoot();
    const std::lock_guard guard(s.lock);
    if (!s.profileRead) {
        s.profile = ReadProfile(root);
        s.profileRead = true;
    }
    return s.profile;
}

void ReloadProfile() {
    const std::filesystem::path root = DeviceRoot();
    DeviceState& s = State();
    const std::lock_guard guard(s.lock);
    s.profile = ReadProfile(root);
    s.profileRead = true;
}

void SetDeviceRoot(const std::filesystem::path& root) {
    {
        DeviceState& s = State();
        const std::lock_guard guard(s.lock);
        s.root = root;
        s.rootSet = true;
        // Test devices start bare: each test makes the folders it needs.
        MakeOwnFolders(root / "files");
        MakeOwnFolders(root / "run");
        SweepStaleTemporaries(root);
        s.swept = true;
    }
    ReloadProfile();
}

void SweepDeviceTemporariesOnce() {
    DeviceState& s = State();
    const std::lock_guard guard(s.lock);
    if (!s.rootSet || s.swept) return;
    s.swept = true;
    SweepStaleTemporaries(s.root);
}

namespace {

struct FileTrouble {
    std::mutex lock;
    std::filesystem::path file;
    int hostError = 0;
    std::string what;  // when not empty, what the file is instead of a file, said in place of the host's error
    std::string newer;  // the words of the last database found made by a newer version
    std::filesystem::path refused;  // the file of the last write refused for its permissions
    std::map<std::string, std::uint64_t> failedReads;  // by file
};

FileTrouble& LastFileTrouble() {
    static FileTrouble trouble;
    return trouble;
}

// "input/output error": the host's words, as a sentence goes on after a colon.
std::string HostErrorText(int error) {
    char buffer[128] = {};
    std::string text = ::strerror_r(error, buffer, sizeof buffer);
    if (!text.empty() && std::isupper(static_cast<unsigned char>(text[0])) &&
        (text.size() < 2 || !std::isupper(static_cast<unsigned char>(text[1]))))
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// The first file that could not be read since the notice was last taken, in words.
struct UnreadableNotice {
    std::mutex lock;
    std::string said;
    std::atomic<void (*)()> hook{nullptr};
};

UnreadableNotice& Unreadable() {
    static UnreadableNotice notice;
    return notice;
}

// "cannot read /x/pim.vol: input/output error".
std::string TroubleSaid(const std::filesystem::path& file, int hostError, const std::string& what, bool writing) {
    const std::string verb = writing ? "cannot write " : "cannot read ";
    if (file.empty()) return verb + "a file of the device folder " + DeviceRoot().string();
    return verb + file.string() + ": " + (what.empty() ? HostErrorText(hostError) : what);
}

// Notes the trouble for StorageProblem, and a file that could not be read for TakeUnreadableNotice.
DWORD NoteTrouble(const std::filesystem::path& file, bool writing, int hostError, std::string what) {
    FileTrouble& trouble = LastFileTrouble();
    {
        const std::lock_guard guard(trouble.lock);
        trouble.file = file;
        trouble.hostError = hostError;
        trouble.what = what;
        if (!writing) ++trouble.failedReads[file.string()];
    }
    if (writing) return ERROR_WRITE_FAULT;
    std::string said = TroubleSaid(file, hostError, what, false);
    UnreadableNotice& notice = Unreadable();
    bool first = false;
    {
        const std::lock_guard guard(notice.lock);
        first = notice.said.empty();
        if (first) notice.said = std::move(said);
    }
    if (const auto hook = notice.hook.load(); first && hook) hook();
    return ERROR_READ_FAULT;
}

}  // namespace

DWORD NoteFileTrouble(const std::filesystem::path& file, bool writing, int hostError) {
    return NoteTrouble(file, writing, hostError, {});
}

DWORD NoteWriteRefused(const std::filesystem::path& database) {
    std::filesystem::path refused;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path file = database.string() + suffix;
        if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM)) {
            refused = file;
            break;
        }
    }
    FileTrouble& trouble = LastFileTrouble();
    const std::lock_guard guard(trouble.lock);
    trouble.refused = std::move(refused);
    return ERROR_ACCESS_DENIED;
}

std::uint64_t FailedReadsNoted(const std::filesystem::path& database) {
    FileTrouble& trouble = LastFileTrouble();
    const std::lock_guard guard(trouble.lock);
    const std::string name = database.string();
    std::uint64_t failed = 0;
    for (auto it = trouble.failedReads.lower_bound(name); it != trouble.failedReads.end() && it->first.starts_with(name);
         ++it)
        failed += it->second;
    return failed;
}

DWORD NoteNewerFile(const std::filesystem::path& file, const char* kind, long long version, long long readsUpTo) {
    FileTrouble& trouble = LastFileTrouble();
    const std::lock_guard guard(trouble.lock);
    trouble.newer = file.string() + " was written by a newer version of Quorvia (" + kind + " version " +
                    std::to_string(version) + "; this one reads up to " + std::to_string(readsUpTo) + ")";
    return ERROR_REVISION_MISMATCH;
}

std::string TakeUnreadableNotice() {
    UnreadableNotice& notice = Unreadable();
    const std::lock_guard guard(notice.lock);
    return std::exchange(notice.said, {});
}

namespace {
// Trivially destroyed: a database may still close (and tidy its log) in a handler at the process's exit.
struct UntidiedLog {
    std::mutex lock;
    std::array<char, 4400> said{};  // the words, ended by a zero; empty when none
};
UntidiedLog& Untidied() {
    static UntidiedLog notice;
    return notice;
}
}  // namespace

void NoteUntidiedLog(const std::filesystem::path& file, int hostError) {
    const std::string words = TroubleSaid(file, hostError, {}, false);
    UntidiedLog& notice = Untidied();
    const std::lock_guard guard(notice.lock);
    if (notice.said[0] != '\0') return;
    const std::size_t kept = std::min(words.size(), notice.said.size() - 1);
    std::copy_n(words.begin(), kept, notice.said.begin());
    notice.said[kept] = '\0';
}

std::string TakeUntidiedLogNotice() {
    UntidiedLog& notice = Untidied();
    const std::lock_guard guard(notice.lock);
    std::string words(notice.said.data());
    notice.said[0] = '\0';
    return words;
}

void SetUnreadableHook(void (*hook)()) {
    UnreadableNotice& notice = Unreadable();
    notice.hook = hook;
    bool waiting = false;
    {
        const std::lock_guard guard(notice.lock);
        waiting = !notice.said.empty();
    }
    if (waiting && hook) hook();
}

DWORD DatabaseFileTrouble(const std::filesystem::path& database) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path file = database;
        file += suffix;
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::status(file, ec);
        // Missing is no trouble: the store or its log is made.
        if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
            return NoteFileTrouble(file, false, ec.value());
        // A link to nothing is no missing file: making the file would make it wherever the link points.
        if (std::error_code linkEc; !std::filesystem::exists(status) &&
                                    std::filesystem::is_symlink(std::filesystem::symlink_status(file, linkEc)))
            return NoteTrouble(file, false, 0, "it is a link to a file that is not there");
        const char* what = nullptr;
        switch (status.type()) {
        case std::filesystem::file_type::directory: what = "it is a folder, not a file"; break;
        case std::filesystem::file_type::fifo: what = "it is a pipe, not a file"; break;
        case std::filesystem::file_type::socket: what = "it is a socket, not a file"; break;
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character: what = "it is a device, not a file"; break;
        default: break;
        }
        if (!what) continue;
        return NoteTrouble(file, false, 0, what);
    }
    return 0;
}

std::string StorageProblem(DWORD error) {
    const std::string folder = "the device folder " + DeviceRoot().string();
    if (error == ERROR_READ_FAULT || error == ERROR_WRITE_FAULT) {
        FileTrouble& trouble = LastFileTrouble();
        std::unique_lock guard(trouble.lock);
        const std::filesystem::path file = trouble.file;
        const int hostError = trouble.hostError;
        const std::string what = trouble.what;
        guard.unlock();
        return TroubleSaid(file, hostError, what, error == ERROR_WRITE_FAULT);
    }
    if (error == ERROR_REVISION_MISMATCH) {
        FileTrouble& trouble = LastFileTrouble();
        const std::lock_guard guard(trouble.lock);
        return trouble.newer;
    }
    switch (error) {
    case ERROR_DISK_FULL: return "the disk of " + folder + " is full";
    case ERROR_ACCESS_DENIED: {
        // A folder its user may not even list is not read-only: nothing of it can be read.
        DIR* listed = ::opendir(DeviceRoot().c_str());
        const int why = listed ? 0 : errno;
        if (listed) ::closedir(listed);
        if (why == EACCES || why == EPERM) return "cannot read " + folder + ": " + HostErrorText(why);
        // In a folder its user may write, the file that may not be is named.
        std::filesystem::path refused;
        {
            FileTrouble& trouble = LastFileTrouble();
            const std::lock_guard guard(trouble.lock);
            refused = trouble.refused;
        }
        if (!refused.empty() && ::access(DeviceRoot().c_str(), W_OK) == 0)
            return TroubleSaid(refused, EACCES, {}, true);
        return folder + " is read-only";
    }
    case ERROR_CANTOPEN:
    case ERROR_PATH_NOT_FOUND: return folder + " cannot be opened";
    default: return {};
    }
}

DWORD StorageErrorFromErrno(int error) {
    const DWORD device = ErrorFromErrno(error);
    return device == ERROR_ACCESS_DENIED || device == ERROR_DISK_FULL || device == ERROR_PATH_NOT_FOUND
               ? device
               : ERROR_CANTOPEN;
}

void SetProfile(const DeviceProfile& profile) {
    DeviceState& s = State();
    const std::lock_guard guard(s.lock);
    s.profile = profile;
    s.profileRead = true;
}

}  // namespace platform
