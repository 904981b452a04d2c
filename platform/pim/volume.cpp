// The database volume over the PIM store: the four databases the PIM volume offers, opened by name
// with one of the sort orders each keeps, read record by record into CEPROPVAL buffers.
//
// A database handle holds the records as they were when it was opened, already in its sort order;
// each read hands out the next one (CEDB_AUTOINCREMENT) or the same one again, making into values
// only the properties it asks for. Notes are the exception: the open only notes which records have
// them, and a read that asks for them reads them from the store then.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "kernel/handles.h"
#include "pim/fail_points.h"
#include "pim/item_fields.h"
#include "pim/ole_date.h"
#include "pim/prop_buffer.h"
#include "pim/store.h"
#include "platform/device.h"
#include "pim/volume_records.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/system.h"
#include "platform/text.h"

namespace platform::pim {
namespace {

struct Mounts {
    std::mutex lock;
    std::map<DWORD, std::shared_ptr<Store>> volumes;
    DWORD next = 1;
};

Mounts& MountTable() {
    static Mounts mounts;
    return mounts;
}

std::shared_ptr<Store> MountedStore(const CEGUID* guid) {
    if (!guid) return nullptr;
    Mounts& m = MountTable();
    const std::lock_guard guard(m.lock);
    const auto it = m.volumes.find(guid->Data1);
    if (it == m.volumes.end() || guid->Data2 != kVolumeMark) return nullptr;
    return it->second;
}

class Database final : public KernelObject {
public:
    Database(const CEGUID& volume, const VolumeDatabase& db, VolumeRecords records, bool autoIncrement)
        : volume_(volume), db_(db), records_(std::move(records)), autoIncrement_(autoIncrement) {}

    void Describe(BY_HANDLE_DB_INFORMATION& info) const {
        info.guidVol = volume_;
        info.oidDbase = db_.oid;
        CEDBASEINFOEX& about = info.infDatabase;
        about = CEDBASEINFOEX{};
        about.wVersion = CEDBASEINFOEX_VERSION;
        std::size_t length = 0;
        while (db_.name[length] && length + 1 < CEDB_MAXDBASENAMELEN) ++length;
        std::copy(db_.name, db_.name + length, about.szDbaseName);
        about.dwNumRecords = static_cast<DWORD>(records_.records.size());
        for (const SortKeys& order : db_.orders) {
            if (about.wNumSortOrder == CEDB_MAXSORTORDER) break;
            SORTORDERSPECEX& spec = about.rgSortSpecs[about.wNumSortOrder++];
            spec.wVersion = SORTORDERSPECEX_VERSION;
            for (const SortKey& key : order) {
                if (spec.wNumProps == CEDB_MAXSORTPROP) break;
                spec.rgPropID[spec.wNumProps] = key.prop;
                spec.rgdwFlags[spec.wNumProps++] = key.flags;
            }
        }
    }

    // Writes the next record's values asked for (all with no identifiers) into the caller's buffer;
    // its OID, 0 when none is left or the buffer failed (the error set).
    CEOID ReadNext(DWORD flags, WORD* count, const CEPROPID* ids, BYTE** buffer, DWORD* bytes, HANDLE heap) {
        const std::lock_guard guard(lock_);
        if (position_ >= records_.records.size()) {
            SetLastError(ERROR_NO_MORE_ITEMS);
            return 0;
        }
        const VolumeRecord& record = records_.records[position_];
        if (autoIncrement_) ++position_;
        // Only the values asked are made, into buffers kept from one read to the next.
        const std::span<const StoredValue> all = records_.ValuesOf(record);
        const std::size_t n = ids ? *count : all.size();
        if (made_.size() < n) made_.resize(n);
        out_.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const StoredValue* value = ids ? records_.Find(record, ids[i]) : &all[i];
            const CEPROPID id = ids ? ids[i] : value->id;
            out_.push_back({id, std::nullopt, value ? records_.Value(*value, made_[i]) : nullptr});
        }
        if (!ids) *count = static_cast<WORD>(n);
        DWORD size = *bytes;
        const HRESULT hr = WritePropBuffer(out_, flags, buffer, &size, heap);
        *bytes = size;
        if (FAILED(hr)) {
            SetLastError(hr == HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER) ? ERROR_INSUFFICIENT_BUFFER
                                                                              : ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        return record.oid;
    }

private:
    std::mutex lock_;
    CEGUID volume_;
    const VolumeDatabase& db_;
    VolumeRecords records_;
    std::size_t position_ = 0;
    bool autoIncrement_;
    std::vector<PropValue> made_;
    std::vector<PropOut> out_;
};

bool SameOrder(const SORTORDERSPECEX& asked, const SortKeys& kept) {
    if (asked.wNumProps != kept.size() || asked.wNumProps > CEDB_MAXSORTPROP) return false;
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (asked.rgPropID[i] != kept[i].prop || asked.rgdwFlags[i] != kept[i].flags) return false;
    return true;
}

// The database of a handle. A pass over a database reads record after record through one handle:
// the last one found on this thread is kept, and refused once its handle is closed (handles are
// never reused, and the table held the database's last reference).
std::shared_ptr<Database> DatabaseOf(HANDLE handle) {
    thread_local HANDLE lastHandle = nullptr;
    thread_local std::weak_ptr<Database> lastDatabase;
    if (handle == lastHandle) {
        if (std::shared_ptr<Database> kept = lastDatabase.lock()) return kept;
    }
    std::shared_ptr<Database> db = platform::LookupHandleAs<Database>(handle);
    lastHandle = db ? handle : nullptr;
    lastDatabase = db;
    return db;
}

std::u16string NameOf(LPCWSTR name) {
    std::u16string text;
    for (const WCHAR* p = name; p && *p; ++p) text += *p;
    return text;
}

}  // namespace
}  // namespace platform::pim

using namespace platform::pim;

BOOL CeMountDBVolEx(PCEGUID guid, LPCWSTR volume, CEVOLUMEOPTIONS*, DWORD creation) {
    if (!guid || !volume) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    CREATE_INVALIDGUID(guid);
    if (FAILED(InjectedFailure("CeMountDBVolEx"))) {
        SetLastError(ERROR_CANTOPEN);
        return FALSE;
    }
    std::u16string name = NameOf(volume);
    if (!name.empty() && name.front() == u'\\') name.erase(0, 1);
    if (!platform::EqualNoCase(name, kPimVolumeName)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    HRESULT error = S_OK;
    std::shared_ptr<Store> store = creation == OPEN_EXISTING ? Store::GetExisting(&error) : Store::Get(&error);
    if (!store) {
        // A file of the store that cannot be read or written, or a store of a newer version, is told
        // as such, so that it can be named.
        const bool fileTrouble = error == HRESULT_FROM_WIN32(ERROR_READ_FAULT) ||
                                 error == HRESULT_FROM_WIN32(ERROR_WRITE_FAULT) ||
                                 error == HRESULT_FROM_WIN32(ERROR_REVISION_MISMATCH);
        SetLastError(error == HRESULT_FROM_WIN32(ERROR_BADDB) ? ERROR_BADDB
                     : error == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ? ERROR_FILE_NOT_FOUND
                     : fileTrouble ? static_cast<DWORD>(error & 0xFFFF)
                                   : ERROR_CANTOPEN);
        return FALSE;
    }
    Mounts& m = MountTable();
    const std::lock_guard guard(m.lock);
    const DWORD id = m.next++;
    m.volumes[id] = std::move(store);
    guid->Data1 = id;
    guid->Data2 = kVolumeMark;
    guid->Data3 = 0;
    guid->Data4 = 0;
    return TRUE;
}

BOOL CeUnmountDBVol(PCEGUID guid) {
    Mounts& m = MountTable();
    const std::lock_guard guard(m.lock);
    if (!guid || guid->Data2 != kVolumeMark || m.volumes.erase(guid->Data1) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

HANDLE CeOpenDatabaseInSession(HANDLE, PCEGUID guid, CEOID* oid, LPCWSTR name, SORTORDERSPECEX* sort, DWORD flags,
                               CENOTIFYREQUEST* request) {
    if (FAILED(InjectedFailure("CeOpenDatabaseInSession"))) {
        SetLastError(ERROR_CANTOPEN);
        return INVALID_HANDLE_VALUE;
    }
    const std::shared_ptr<Store> store = MountedStore(guid);
    if (!store) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const VolumeDatabase* db = (oid && *oid != 0) ? FindVolumeDatabase(*oid) : FindVolumeDatabase(NameOf(name));
    if (!db) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const SortKeys* order = nullptr;
    if (sort) {
        for (const SortKeys& kept : db->orders)
            if (SameOrder(*sort, kept)) order = &kept;
        if (!order) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
    }
    if (oid) *oid = db->oid;
    VolumeRecords records = ReadVolumeRecords(store, *db);
    if (order) SortVolumeRecords(records, *order);
    if (request && request->hwnd) WatchVolumeDatabase(*db, *request);
    return platform::RegisterHandle(std::make_shared<Database>(*guid, *db, std::move(records), (flags & CEDB_AUTOINCREMENT) != 0));
}

CEOID CeReadRecordPropsEx(HANDLE database, DWORD flags, LPWORD propCount, CEPROPID* propIds, LPBYTE* buffer,
                          LPDWORD bufferBytes, HANDLE heap) {
    if (FAILED(InjectedFailure("CeReadRecordPropsEx"))) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    const std::shared_ptr<Database> db = DatabaseOf(database);
    if (!db || !propCount || !buffer || !bufferBytes) {
        SetLastError(db ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return 0;
    }
    return db->ReadNext(flags, propCount, propIds, buffer, bufferBytes, heap ? heap : GetProcessHeap());
}

BOOL CeGetDBInformationByHandle(HANDLE database, LPBY_HANDLE_DB_INFORMATION info) {
    const auto db = database && database != INVALID_HANDLE_VALUE ? platform::LookupHandleAs<Database>(database)
                                                                 : nullptr;
    if (!db) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!info || info->wVersion != BY_HANDLE_DB_INFORMATION_VERSION) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    db->Describe(*info);
    return TRUE;
}

BOOL CeFreeNotification(PCENOTIFYREQUEST request, PCENOTIFICATION notification) {
    if (!notification) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const HANDLE heap = request && request->hHeap ? request->hHeap : GetProcessHeap();
    return HeapFree(heap, 0, notification);
}
