// What appointments, tasks and contacts share: reading and writing their properties, the property
// set (IItem), saving, deleting and copying through the store.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "pim/objects.h"

namespace platform::pim {

// The rules of a new or changed item from outside the object model (the device tool's add, set and
// import): refuses a number or date out of its range (E_INVALIDARG), then as every save does an
// invalid reminder or invalid task dates, and fills in what the store derives (a contact's file-as
// name, a task's completion date).
HRESULT PrepareForSave(ItemData& item);

// A contact's change, `stored` as it was: a file-as name that was the one derived from its names
// follows them when they change; one given of its own is kept, and so is one the change itself gives.
void FileAsFollowsNames(const ItemData& stored, ItemData& changed);

// What a number field may hold: POOM's codes, its flags and 32-bit minutes (a length, a reminder).
struct NumberRange {
    std::int64_t low;
    std::int64_t high;
};
std::optional<NumberRange> NumberRangeOf(CEPROPID id);
// A date the store keeps: from 1 January 1601 up to the no-date value, which means none.
bool DateInRange(DATE date);
// The first number or date field of the item outside its range (an appointment's start among them
// when it has none); none when all are kept.
std::optional<CEPROPID> FieldOutOfRange(const ItemData& item);
// Whether a value is one the store may keep of that property: of the property's type, and a number or
// date within its range. A property no item kind names may hold anything.
bool StoredValueFits(CEPROPID id, const PropValue& value);

class ItemCore {
public:
    explicit ItemCore(std::shared_ptr<ItemState> state) : s_(std::move(state)) {}

    HRESULT GetText(CEPROPID id, BSTR* out) const;
    HRESULT PutText(CEPROPID id, LPCWSTR text);
    HRESULT GetDate(CEPROPID id, DATE* out) const;
    HRESULT PutDate(CEPROPID id, DATE date);
    HRESULT GetLong(CEPROPID id, LONG* out) const;
    HRESULT PutLong(CEPROPID id, LONG value);
    HRESULT GetBool(CEPROPID id, VARIANT_BOOL* out) const;
    HRESULT PutBool(CEPROPID id, VARIANT_BOOL value);
    HRESULT GetCategories(BSTR* out) const;
    HRESULT PutCategories(LPCWSTR text);
    HRESULT GetOid(LONG* out) const;
    HRESULT GetOid(CEOID* out) const;
    // Opens the device's card of the item and returns once it is closed.
    HRESULT Display(HWND parent);
    HRESULT GetApplication(IPOutlookApp** app) const;
    HRESULT GetIsRecurring(VARIANT_BOOL* out) const;
    HRESULT ClearPattern();
    HRESULT GetPattern(IRecurrencePattern** out);

    // Checks the kind's rules and writes the item in one transaction (a new item gets its OID).
    HRESULT SaveItem(const char* member);
    HRESULT DeleteItem(const char* member);
    // Stores a copy as a new item and gives its object.
    HRESULT CopyItem(IDispatch** copy);

    HRESULT GetProps(const CEPROPID* ids, ULONG flags, WORD count, CEPROPVAL** values, ULONG* bytes, HANDLE heap);
    HRESULT SetProps(ULONG flags, WORD count, CEPROPVAL* values);
    HRESULT OpenProperty(CEPROPID id, DWORD mode, IStream** stream);

    ItemState& State() { return *s_; }
    const ItemState& State() const { return *s_; }
    const std::shared_ptr<ItemState>& Shared() const { return s_; }

private:
    HRESULT SaveCompletedRecurringTask();
    // The occurrence's values (changed or deleted) stored with its series.
    HRESULT SaveOccurrence(const ExceptionData& e);

    std::shared_ptr<ItemState> s_;
};

class ItemPool;

// An item object that the list which handed it out keeps once its holder let it go, to hand out
// as a later element: a walk over a month of a large calendar would otherwise make and end an
// object for each of over a hundred thousand occurrences.
class KeptItem {
public:
    // The object given to a new holder with one reference; `pool` keeps it again when let go.
    virtual IDispatch* HandOut(std::shared_ptr<ItemPool> pool) = 0;
    // Its state, cleared when it was kept and held by it alone.
    virtual ItemState& KeptState() = 0;
    // Ends it while it is kept.
    virtual void End() = 0;

protected:
    ~KeptItem() = default;
};

// The objects one list keeps (a few: a walk lets each go before it takes the next).
class ItemPool {
public:
    ItemPool() = default;
    ItemPool(const ItemPool&) = delete;
    ItemPool& operator=(const ItemPool&) = delete;
    ~ItemPool() { Close(); }

    // False when the list has ended or keeps enough: the object ends then.
    bool Keep(KeptItem* item);
    // A kept object, or null.
    KeptItem* Take();
    // The list ended: the objects kept end, and none is kept from now on.
    void Close();

private:
    static constexpr std::size_t kKept = 4;
    // Held for a few instructions, nearly always by one thread: a spin costs less than a mutex.
    class Held {
    public:
        explicit Held(std::atomic_flag& flag) : flag_(flag) {
            while (flag_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
        }
        ~Held() { flag_.clear(std::memory_order_release); }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        std::atomic_flag& flag_;
    };

    std::atomic_flag lock_;
    std::vector<KeptItem*> kept_;  // owned
    bool closed_ = false;
};

// What the three item classes share: reference counting and QueryInterface for their interface and
// IItem, the members of the same form in IAppointment, ITask and IContact, and the property set.
template <class I, int Type>
class ItemObject : public ComObject<I>, public IItem, public KeptItem {
public:
    ItemObject(std::shared_ptr<ItemState> state, const char* saveMember, const char* deleteMember,
               std::shared_ptr<ItemPool> pool)
        : core_(std::move(state)), saveMember_(saveMember), deleteMember_(deleteMember), pool_(std::move(pool)) {}

    IDispatch* HandOut(std::shared_ptr<ItemPool> pool) override {
        pool_ = std::move(pool);
        this->TakenBack();
        return static_cast<I*>(this);
    }
    ItemState& KeptState() override { return core_.State(); }
    void End() override {
        this->TakenBack();
        delete this;
    }

    ULONG AddRef() override { return ComObject<I>::AddRef(); }
    ULONG Release() override { return ComObject<I>::Release(); }
    HRESULT QueryInterface(REFIID iid, void** out) override {
        return this->Answer(iid, out, {{&InterfaceId(), static_cast<I*>(this)}, {&IID_IItem, static_cast<IItem*>(this)}});
    }

    HRESULT Display() override { return core_.Display(nullptr); }
    HRESULT Save() override { return core_.SaveItem(saveMember_); }
    HRESULT Delete() override { return core_.DeleteItem(deleteMember_); }
    HRESULT Copy(I** copy) override {
        if (!copy) return E_POINTER;
        IDispatch* made = nullptr;
        const HRESULT hr = core_.CopyItem(&made);
        *copy = static_cast<I*>(made);
        return hr;
    }
    HRESULT get_Oid(LONG* v) override { return core_.GetOid(v); }
    HRESULT get_Application(IPOutlookApp** app) override { return core_.GetApplication(app); }

    // IItem
    HRESULT GetProps(const CEPROPID* ids, ULONG flags, WORD count, CEPROPVAL** values, ULONG* bytes,
                     HANDLE heap) override {
        return core_.GetProps(ids, flags, count, values, bytes, heap);
    }
    HRESULT SetProps(ULONG flags, WORD count, CEPROPVAL* values) override { return core_.SetProps(flags, count, values); }
    HRESULT get_Oid(CEOID* v) override { return core_.GetOid(v); }
    HRESULT get_DefaultItemType(int* type) override {
        if (!type) return E_POINTER;
        *type = Type;
        return S_OK;
    }
    HRESULT Copy(IItem** copy) override {
        if (!copy) return E_POINTER;
        I* made = nullptr;
        const HRESULT hr = Copy(&made);
        *copy = made ? static_cast<IItem*>(static_cast<ItemObject*>(made)) : nullptr;
        return hr;
    }
    HRESULT Display(HWND parent) override { return core_.Display(parent); }
    HRESULT OpenProperty(CEPROPID id, DWORD mode, IStream** stream) override {
        return core_.OpenProperty(id, mode, stream);
    }

protected:
    void LastReleased() override {
        const std::shared_ptr<ItemPool> pool = std::move(pool_);
        // Kept only while nothing else holds its state (its pattern, its recipients, a stream).
        if (pool && core_.Shared().use_count() == 1) {
            core_.State().Clear();
            this->KeptAside();
            if (pool->Keep(this)) return;
            this->TakenBack();
        }
        delete this;
    }

    static const IID& InterfaceId() {
        if constexpr (Type == olAppointmentItem) return IID_IAppointment;
        else if constexpr (Type == olTaskItem) return IID_ITask;
        else return IID_IContact;
    }

    ItemCore core_;

private:
    const char* saveMember_;
    const char* deleteMember_;
    std::shared_ptr<ItemPool> pool_;  // the list's that handed it out, which may keep it
};

}  // namespace platform::pim
