// devicectl reg: read, write and list registry values of the device.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "devicectl/commands.h"
#include "platform/device.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace devicectl {
namespace {

// Size, in WCHARs, of the name buffer List reuses for subkey and value names. A longer name makes
// the enumeration return an error other than ERROR_NO_MORE_ITEMS, so the listing is reported as
// stopping short.
constexpr DWORD kNameChars = 256;

// The roots are handles made from numbers, so this table cannot be constexpr.
const struct {
    const char* name;
    HKEY key;
} kRoots[] = {
    {"HKEY_CURRENT_USER", HKEY_CURRENT_USER}, {"HKCU", HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE}, {"HKLM", HKEY_LOCAL_MACHINE},
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT}, {"HKCR", HKEY_CLASSES_ROOT},
};

// "HKCU\Software\X" into its root and the path below it.
bool SplitKey(const std::string& text, HKEY& root, std::u16string& path) {
    // Without a backslash, substr(0, npos) gives the whole text as the root and the path stays
    // empty, so "HKLM" opens the root itself. Root names match exactly and case-sensitively, so
    // "hkcu" is refused.
    const std::size_t slash = text.find('\\');
    const std::string head = text.substr(0, slash);
    for (const auto& r : kRoots)
        if (head == r.name) {
            root = r.key;
            path = slash == std::string::npos ? u"" : platform::FromUtf8(text.substr(slash + 1));
            return true;
        }
    return false;
}

// Why a registry call failed, in words: the device folder's trouble, or the registry's own.
std::string RegistryTrouble(LONG result) {
    // Registry-specific codes name the device's registry file. Every other code goes to
    // StorageProblem, and only when that has no words for it is the bare number shown.
    const std::string registry = "the registry " + (platform::DeviceRoot() / "registry.db").string();
    switch (result) {
    case ERROR_BADDB: return registry + " is damaged";
    case ERROR_CANTREAD: return registry + " could not be read";
    case ERROR_CANTWRITE: return registry + " could not be written";
    case ERROR_NOT_ENOUGH_MEMORY: return "there is not enough memory";
    default: break;
    }
    const std::string problem = platform::StorageProblem(static_cast<DWORD>(result));
    return problem.empty() ? "the registry answers " + std::to_string(result) : problem;
}

class Key {
public:
    // Whether the key was opened or created, a failure leaves key_ null. The destructor then
    // closes nothing, and Get() reports the failure to callers. result_ is kept so SayFailure can
    // explain it afterwards.
    Key(HKEY root, const std::u16string& path, bool create) {
        result_ = create ? RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, 0, nullptr, &key_, nullptr)
                         : RegOpenKeyExW(root, path.c_str(), 0, 0, &key_);
        if (result_ != ERROR_SUCCESS) key_ = nullptr;
    }
    ~Key() {
        if (key_) RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY Get() const { return key_; }
    // Why the key could not be had: a full or read-only device folder or a registry that cannot be
    // opened is said as such, never as a missing key.
    void SayFailure(const std::string& name, std::ostream& err) const {
        // Only ERROR_FILE_NOT_FOUND counts as a missing key. Every other code is explained by
        // RegistryTrouble.
        if (result_ == ERROR_FILE_NOT_FOUND) {
            err << "devicectl: no key " << name << "\n";
            return;
        }
        err << "devicectl: cannot open " << name << ": " << RegistryTrouble(result_) << "\n";
    }

private:
    HKEY key_ = nullptr;
    LONG result_ = ERROR_SUCCESS;
};

// A value that could not be written or read: why, in parentheses.
std::string ResultText(LONG result) { return "(" + RegistryTrouble(result) + ")"; }

std::string ValueText(DWORD type, const BYTE* data, DWORD bytes) {
    switch (type) {
    case REG_DWORD: {
        DWORD v = 0;
        // Assembled little-endian from at most the first 4 bytes, so shorter data gives a smaller
        // number: bytes 01 02 print as 513.
        for (DWORD i = 0; i < 4 && i < bytes; ++i) v |= static_cast<DWORD>(data[i]) << (8 * i);
        return std::to_string(v);
    }
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ: {
        // An odd trailing byte is dropped by the division. Trailing NULs are removed and inner
        // ones become '|', so a multi_sz "a\0b\0\0" prints as "a|b".
        std::u16string text(reinterpret_cast<const char16_t*>(data), bytes / sizeof(char16_t));
        while (!text.empty() && text.back() == 0) text.pop_back();
        for (char16_t& c : text)
            if (c == 0) c = u'|';
        return platform::ToUtf8(text);
    }
    default: {
        // Any other type prints as two uppercase hex digits per byte, so empty data prints as an
        // empty line. b holds two digits plus the terminator.
        std::string hex;
        char b[4];
        for (DWORD i = 0; i < bytes; ++i) {
            std::snprintf(b, sizeof b, "%02X", data[i]);
            hex += b;
        }
        return hex;
    }
    }
}

const char* TypeName(DWORD type) {
    switch (type) {
    case REG_DWORD: return "dword";
    case REG_SZ: return "sz";
    case REG_EXPAND_SZ: return "expand_sz";
    case REG_MULTI_SZ: return "multi_sz";
    default: return "binary";
    }
}

int Get(const Args& args, std::ostream& out, std::ostream& err) {
    // Exit codes: 2 for wrong usage, 1 when the registry refuses, 0 on success.
    if (args.size() != 2 && args.size() != 3) return 2;
    HKEY root = nullptr;
    std::u16string path;
    if (!SplitKey(args[1], root, path)) return 2;
    Key key(root, path, false);
    if (!key.Get()) {
        key.SayFailure(args[1], err);
        return 1;
    }
    // An empty name reads the key's default value, which messages call "(default)".
    const std::u16string name = args.size() == 3 ? platform::FromUtf8(args[2]) : u"";
    const std::string shown = args.size() == 3 ? args[2] : "(default)";
    // Asked for its size first, so a value of any size is printed whole.
    DWORD bytes = 0;
    DWORD type = 0;
    std::vector<BYTE> data;
    LONG result = ERROR_MORE_DATA;
    // The first call only learns the size and type. If the value grows before the second call,
    // that call returns ERROR_MORE_DATA and the loop asks again. The buffer is at least one byte,
    // so data() is never null for an empty value.
    while (result == ERROR_MORE_DATA) {
        result = RegQueryValueExW(key.Get(), name.c_str(), nullptr, &type, nullptr, &bytes);
        if (result != ERROR_SUCCESS) break;
        data.resize(std::max<DWORD>(bytes, 1));
        result = RegQueryValueExW(key.Get(), name.c_str(), nullptr, &type, data.data(), &bytes);
    }
    if (result == ERROR_FILE_NOT_FOUND) {
        err << "devicectl: no value " << shown << "\n";
        return 1;
    }
    if (result != ERROR_SUCCESS) {
        err << "devicectl: the value " << shown << " could not be read " << ResultText(result) << "\n";
        return 1;
    }
    out << ValueText(type, data.data(), bytes) << "\n";
    return 0;
}

// A dword as written: unsigned up to 0xFFFFFFFF or signed down to -2^31 (kept as its 32 bits);
// anything wider is refused rather than wrapped into another number.
bool ParseDword(const std::string& text, DWORD& value) {
    // strtoll would skip leading whitespace, so it is refused here. The *end test refuses trailing
    // text. Base 0 also accepts "0x" hex and leading-zero octal.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 0);
    if (errno == ERANGE || *end != '\0' || v < INT32_MIN || v > static_cast<long long>(UINT32_MAX)) return false;
    // A negative value reaches its 32 bits through uint32: "-1" is stored as 4294967295.
    value = static_cast<DWORD>(static_cast<std::uint32_t>(v));
    return true;
}

int Set(const Args& args, std::ostream& err) {
    if (args.size() != 5) return 2;
    HKEY root = nullptr;
    std::u16string path;
    if (!SplitKey(args[1], root, path)) return 2;
    const std::u16string name = platform::FromUtf8(args[2]);
    DWORD number = 0;
    // The number is checked before the key is opened with create set, so a bad number leaves no
    // new key behind.
    if (args[3] == "dword" && !ParseDword(args[4], number)) {
        err << "devicectl: " << args[4] << " is not a 32-bit number (-2147483648 to 4294967295)\n";
        return 2;
    }
    Key key(root, path, true);
    if (!key.Get()) {
        key.SayFailure(args[1], err);
        return 1;
    }
    LONG result = ERROR_INVALID_PARAMETER;
    if (args[3] == "dword") {
        result = RegSetValueExW(key.Get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    } else if (args[3] == "sz") {
        const std::u16string text = platform::FromUtf8(args[4]);
        // The size counts the terminating NUL: "ab" is written as 6 bytes.
        result = RegSetValueExW(key.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
    } else {
        return 2;
    }
    if (result != ERROR_SUCCESS) {
        err << "devicectl: the value was not written " << ResultText(result) << "\n";
        return 1;
    }
    return 0;
}

int List(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) return 2;
    HKEY root = nullptr;
    std::u16string path;
    if (!SplitKey(args[1], root, path)) return 2;
    Key key(root, path, false);
    if (!key.Get()) {
        key.SayFailure(args[1], err);
        return 1;
    }
    // The listing ends where the enumeration does; one that failed before its end is said.
    const auto failed = [&](LONG result) {
        if (result == ERROR_NO_MORE_ITEMS) return false;
        err << "devicectl: the listing of " << args[1] << " stops short " << ResultText(result) << "\n";
        return true;
    };
    WCHAR name[kNameChars];
    // Subkeys come first, each followed by a backslash. Values are listed after them.
    for (DWORD i = 0;; ++i) {
        DWORD chars = kNameChars;
        const LONG result = RegEnumKeyExW(key.Get(), i, name, &chars, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS) {
            if (failed(result)) return 1;
            break;
        }
        out << platform::ToUtf8(std::u16string(name, chars)) << "\\\n";
    }
    // The buffer only grows and is reused for later values. chars must be reset before each call
    // because the previous call overwrote it with a name length.
    std::vector<BYTE> data(256);
    for (DWORD i = 0;; ++i) {
        DWORD chars = kNameChars;
        auto bytes = static_cast<DWORD>(data.size());
        DWORD type = 0;
        LONG result = RegEnumValueW(key.Get(), i, name, &chars, nullptr, &type, data.data(), &bytes);
        // There is only one retry. If the value grew again, the second call's error ends the
        // listing as stopping short.
        if (result == ERROR_MORE_DATA) {  // a longer value: grow and read it again
            data.resize(bytes);
            chars = kNameChars;
            result = RegEnumValueW(key.Get(), i, name, &chars, nullptr, &type, data.data(), &bytes);
        }
        if (result != ERROR_SUCCESS) {
            if (failed(result)) return 1;
            break;
        }
        // One line per value: name, type and value, separated by tabs.
        out << platform::ToUtf8(std::u16string(name, chars)) << "\t" << TypeName(type) << "\t"
            << ValueText(type, data.data(), bytes) << "\n";
    }
    return 0;
}

}  // namespace

int RunReg(const Args& args, std::ostream& out, std::ostream& err) {
    // An unknown or missing subcommand is a usage error (2), like a wrong argument count.
    if (args.empty()) return 2;
    if (args[0] == "get") return Get(args, out, err);
    if (args[0] == "set") return Set(args, err);
    if (args[0] == "list") return List(args, out, err);
    return 2;
}

void WriteRegRoots(std::ostream& out) {
    out << "registry KEYs start with a root:";
    // Long and short names alike are printed, in table order.
    for (const auto& r : kRoots) out << " " << r.name;
    out << "\n  e.g. 'HKCU\\Software\\Hollyfen\\Quorvia\\Settings', the program's settings\n";
}

}  // namespace devicectl
