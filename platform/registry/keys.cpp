// The key calls: create, open, close, flush, delete, enumerate and describe keys.
#include <algorithm>
#include <cstring>

#include "platform/registry.h"
#include "platform/text.h"
#include "registry/key_handles.h"

using namespace platform::registry;

namespace {

// Keys have no class and no recorded write time.
void ClearClassAndTime(LPWSTR lpClass, LPDWORD lpcchClass, PFILETIME lastWrite) {
    if (lpClass && lpcchClass && *lpcchClass > 0) lpClass[0] = u'\0';
    if (lpcchClass) *lpcchClass = 0;
    if (lastWrite) *lastWrite = FILETIME{};
}

// Removes the key and every descendant, found by following parent links down from top. Values go
// first because both deletes walk the keys table: deleting the keys first would leave the second
// walk nothing to find, and the subtree's values would stay.
void DeleteTree(Session& session, KeyId top) {
    session
        .Prepare("WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL "
                 "SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id) "
                 "DELETE FROM vals WHERE key IN tree",
                 Access::Write)
        .Bind(1, top)
        .Run();
    session
        .Prepare("WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL "
                 "SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id) "
                 "DELETE FROM keys WHERE id IN tree",
                 Access::Write)
        .Bind(1, top)
        .Run();
}

// Adds one child key and returns its new id. The name is stored as written, beside its folded form
// for lookups.
KeyId InsertKey(Session& session, KeyId parent, const std::u16string& name) {
    Statement stmt = session.Prepare(
        "INSERT INTO keys(parent, name, folded) VALUES(?1, ?2, ?3) RETURNING id", Access::Write);
    stmt.Bind(1, parent).Bind(2, name).Bind(3, platform::FoldCase(name));
    if (!stmt.Step()) throw RegistryError{ERROR_CANTWRITE};
    const KeyId id = stmt.Int(0);
    // Run steps the statement to its end, so the insert is finished before the id is returned.
    stmt.Run();
    return id;
}

}  // namespace

// Walks the path one name at a time, starting from the resolved key. Each name that already exists
// is followed, and each missing one is inserted under the key just reached. For example, with
// "A\B\C" where only A exists: A is found, then B is inserted under A and C under B. One write is
// counted, and the disposition is REG_CREATED_NEW_KEY.
LONG RegCreateKeyExW(HKEY key, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY result,
                     LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    return RegistryCall([&](Session& session) -> LONG {
        const std::vector<std::u16string> names = SplitKeyPath(lpSubKey);
        // An empty path writes nothing, so a read transaction is enough for it.
        Transaction transaction(session, names.empty() ? Access::Read : Access::Write);
        KeyId id = ResolveKey(session, key);
        bool created = false;
        for (const std::u16string& name : names) {
            if (const std::optional<KeyId> existing = FindSubKey(session, id, name)) {
                id = *existing;
                continue;
            }
            // Making the missing keys of one path is one write.
            if (!created) CountWrite();
            created = true;
            id = InsertKey(session, id, name);
        }
        // The handle is made only after the commit succeeds, so a failed commit leaves *result
        // null.
        transaction.Commit();
        *result = NewKeyHandle(session, id);
        if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    });
}

LONG RegOpenKeyExW(HKEY key, LPCWSTR lpSubKey, DWORD, REGSAM, PHKEY result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    return RegistryCall([&](Session& session) -> LONG {
        const std::vector<std::u16string> names = SplitKeyPath(lpSubKey);
        Transaction transaction(session, Access::Read);
        const std::optional<KeyId> id = FindKeyPath(session, ResolveKey(session, key), names);
        // Returning before Commit leaves the transaction open, so its destructor rolls it back.
        if (!id) return ERROR_FILE_NOT_FOUND;
        transaction.Commit();
        *result = NewKeyHandle(session, *id);
        return ERROR_SUCCESS;
    });
}

LONG RegCloseKey(HKEY key) {
    // Needs no database: a handle can be closed even when registry.db cannot be opened.
    if (IsPredefinedRoot(key)) return ERROR_SUCCESS;
    // Only key handles: a file or event handle passed here stays open.
    if (!platform::LookupHandleAs<OpenKey>(key)) return ERROR_INVALID_HANDLE;
    if (!platform::ReleaseHandle(key)) return ERROR_INVALID_HANDLE;
    // EndReading closes a connection opened only to read, once no key is counted as open.
    EndReading();
    return ERROR_SUCCESS;
}

LONG RegFlushKey(HKEY key) {
    // Every change is committed durably before its call returns; only the handle is checked.
    return RegistryCall([&](Session& session) -> LONG {
        Transaction transaction(session, Access::Read);
        // Resolving the handle is the only work done; nothing is read or written beyond it.
        ResolveKey(session, key);
        transaction.Commit();
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR lpSubKey) {
    if (!lpSubKey) return ERROR_INVALID_PARAMETER;
    return RegistryCall([&](Session& session) -> LONG {
        const std::vector<std::u16string> names = SplitKeyPath(lpSubKey);
        // An empty path would name the handle's own key, so it is refused rather than deleted.
        if (names.empty()) return ERROR_INVALID_PARAMETER;
        Transaction transaction(session, Access::Write);
        const std::optional<KeyId> target = FindKeyPath(session, ResolveKey(session, key), names);
        if (!target) return ERROR_FILE_NOT_FOUND;
        // The whole subtree counts as one write, and an armed fault fails it before anything is
        // deleted.
        CountWrite();
        DeleteTree(session, *target);
        transaction.Commit();
        return ERROR_SUCCESS;
    });
}

// Returns the index-th subkey, ordered by folded name and then by id. The name is read inside the
// transaction but copied out only after it ends.
LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR lpName, LPDWORD lpcchName, LPDWORD, LPWSTR lpClass,
                   LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
    if (!lpName || !lpcchName) return ERROR_INVALID_PARAMETER;
    return RegistryCall([&](Session& session) -> LONG {
        std::u16string name;
        {
            Transaction transaction(session, Access::Read);
            const KeyId id = ResolveKey(session, key);
            {
                Statement stmt = session.Prepare(
                    "SELECT name FROM keys WHERE parent = ?1 ORDER BY folded, id LIMIT 1 OFFSET ?2", Access::Read);
                stmt.Bind(1, id).Bind(2, static_cast<std::int64_t>(index));
                // A key with three subkeys answers indexes 0 to 2, and ERROR_NO_MORE_ITEMS from
                // index 3 on.
                if (!stmt.Step()) return ERROR_NO_MORE_ITEMS;
                name = stmt.Text(0);
            }
            transaction.Commit();
        }
        const LONG status = CopyEnumName(name, lpName, lpcchName);
        // Class and time are cleared only on success; a failed copy leaves the caller's buffers
        // untouched.
        if (status == ERROR_SUCCESS) ClearClassAndTime(lpClass, lpcchClass, lpftLastWriteTime);
        return status;
    });
}

// Counts subkeys and values by scanning their rows, keeping the longest names in UTF-16 units and
// the largest data size. For example, subkeys "Run" and "Software" give a count of 2 and a longest
// name of 8.
LONG RegQueryInfoKeyW(HKEY key, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD, LPDWORD lpcSubKeys,
                      LPDWORD lpcchMaxSubKeyLen, LPDWORD lpcchMaxClassLen, LPDWORD lpcValues,
                      LPDWORD lpcchMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                      PFILETIME lpftLastWriteTime) {
    return RegistryCall([&](Session& session) -> LONG {
        DWORD subKeys = 0, maxSubKey = 0, values = 0, maxValueName = 0, maxValue = 0;
        Transaction transaction(session, Access::Read);
        const KeyId id = ResolveKey(session, key);
        {
            Statement stmt = session.Prepare("SELECT name FROM keys WHERE parent = ?1", Access::Read);
            stmt.Bind(1, id);
            for (; stmt.Step(); ++subKeys) maxSubKey = std::max(maxSubKey, static_cast<DWORD>(stmt.Text(0).size()));
        }
        {
            Statement stmt = session.Prepare("SELECT name, length(data) FROM vals WHERE key = ?1", Access::Read);
            stmt.Bind(1, id);
            for (; stmt.Step(); ++values) {
                maxValueName = std::max(maxValueName, static_cast<DWORD>(stmt.Text(0).size()));
                // For blob data, length() gives its size in bytes.
                maxValue = std::max(maxValue, static_cast<DWORD>(stmt.Int(1)));
            }
        }
        transaction.Commit();
        ClearClassAndTime(lpClass, lpcchClass, lpftLastWriteTime);
        if (lpcSubKeys) *lpcSubKeys = subKeys;
        if (lpcchMaxSubKeyLen) *lpcchMaxSubKeyLen = maxSubKey;
        // Keys have no class and no security descriptor, so both sizes are reported as zero.
        if (lpcchMaxClassLen) *lpcchMaxClassLen = 0;
        if (lpcValues) *lpcValues = values;
        if (lpcchMaxValueNameLen) *lpcchMaxValueNameLen = maxValueName;
        if (lpcbMaxValueLen) *lpcbMaxValueLen = maxValue;
        if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
        return ERROR_SUCCESS;
    });
}
