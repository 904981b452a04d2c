// Key handles and key paths: what an HKEY names, how a path such as "\Software\Maker\App" is split,
// and the lookups that walk it. Shared by the key and the value calls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "kernel/handles.h"
#include "platform/registry.h"
#include "registry/registry_db.h"

namespace platform::registry {

// A named value as stored.
struct StoredValue {
    std::u16string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// An open key: a kernel object reached by its HKEY. It names the key by id in the database of the
// device root it was opened in.
struct OpenKey : KernelObject {
    OpenKey(std::filesystem::path db, KeyId key) : database(std::move(db)), id(key) { CountOpenKeys(+1); }
    ~OpenKey() override { CountOpenKeys(-1); }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    std::filesystem::path database;
    KeyId id;
    // The values as the first call of an enumeration read them, all in one transaction: the later
    // indexes are answered from them while this process changes nothing, so that a listing is one
    // read and one consistent picture of the key.
    std::optional<std::vector<StoredValue>> enumerated;
    std::uint64_t enumeratedAt = 0;  // ChangesBegun() when they were read
};

bool IsPredefinedRoot(HKEY key);

// The key an HKEY names in this session's database. Throws ERROR_INVALID_HANDLE for anything that
// is not a predefined root or an open key of this device, ERROR_KEY_DELETED when the key is gone.
KeyId ResolveKey(Session& session, HKEY key);

// Gives a new handle on a key.
HKEY NewKeyHandle(Session& session, KeyId id);

// Splits a key path into names. One leading and one trailing backslash are allowed; an empty name
// inside the path or a name longer than 255 characters throws ERROR_INVALID_PARAMETER.
std::vector<std::u16string> SplitKeyPath(LPCWSTR path);

// The subkey of parent with this name (any letter case), if there is one.
std::optional<KeyId> FindSubKey(Session& session, KeyId parent, const std::u16string& name);
// The key at the end of the path, if every part exists.
std::optional<KeyId> FindKeyPath(Session& session, KeyId base, const std::vector<std::u16string>& names);

// A value name: null is the unnamed value; longer than 255 characters throws ERROR_INVALID_PARAMETER.
std::u16string ValueName(LPCWSTR name);

// Copies a name with its terminator when it fits: the size rule of the enumeration calls (on entry
// the buffer's characters, on success the name's without the terminator, else ERROR_MORE_DATA
// and the characters needed).
LONG CopyEnumName(const std::u16string& name, LPWSTR out, LPDWORD outChars);

// Runs one registry call: opens the session and turns failures into the call's result. A call that
// meets damage sets the file aside (or marks it) and, once the settings that still read are copied
// into a new one, is made again on that: the caller gets the answer of the new file. A body writes
// to its caller's memory only after its last statement, so a second run finds it as the first did.
template <class Body>
LONG RegistryCall(Body&& body) {
    LONG result = ERROR_SUCCESS;
    for (int runs = 1; runs <= 2; ++runs) {
        try {
            Session session;
            result = body(session);
        } catch (const RegistryError& e) {
            result = e.code;
            if (e.code == ERROR_BADDB && DropDamagedConnection() && runs == 1) continue;
        } catch (const std::bad_alloc&) {
            result = ERROR_NOT_ENOUGH_MEMORY;
        }
        break;
    }
    EndReading();
    return result;
}

}  // namespace platform::registry
