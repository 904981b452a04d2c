// The object model's objects as the implementation sees them: what each is made from, and the
// state an item object shares with its recurrence pattern and recipients.
#pragma once

#include <memory>
#include <optional>
#include <variant>

#include "pim/com_object.h"
#include "pim/item_data.h"
#include "pim/store.h"
#include "platform/poom.h"

namespace platform::pim {

// An item being viewed or edited: the store's data plus the changes not yet saved. For an
// occurrence of a series, the data is the series and `occurrence` the occurrence's own values.
// Objects handed out from one read list share its data until they change it: the first change
// copies it, so a change made through one object is never seen through another.
// An item read by its OID leaves a contact's picture in the store (a std::monostate value) until
// it is wanted: reading a contact's name or number never reads a megabyte of camera picture. Data()
// and Edit() read what was left first, so everything that copies, saves or shows the item whole
// has it whole; With(id) reads it only when `id` is among it.
class ItemState {
public:
    std::shared_ptr<Store> store;
    ComPtr<IPOutlookApp> app;
    std::optional<ExceptionData> occurrence;
    bool deleted = false;

    const ItemData& Data() const {
        ReadValuesLeft();
        return Known();
    }
    // The data with the value `id` as stored.
    const ItemData& With(CEPROPID id) const {
        if (valuesLeft_)
            if (const auto it = own_.props.find(id); it != own_.props.end() && std::holds_alternative<std::monostate>(it->second))
                ReadValuesLeft();
        return Known();
    }
    // The data as read, what was left in the store not read: for what a read never leaves there
    // (the kind, the OID, the categories, the pattern).
    const ItemData& Known() const { return shared_ ? *shared_ : own_; }
    ItemData& Edit() {
        ReadValuesLeft();
        if (shared_) {
            own_ = *shared_;
            shared_.reset();
        }
        return own_;
    }
    // `valuesLeft`: the data holds values the read left in the store.
    void SetData(ItemData data, bool valuesLeft = false) {
        own_ = std::move(data);
        shared_.reset();
        valuesLeft_ = valuesLeft;
    }
    void ShareData(std::shared_ptr<const ItemData> read) {
        shared_ = std::move(read);
        valuesLeft_ = false;
    }
    // Holds nothing, as an object kept to be handed out again (its store and application stay).
    void Clear() {
        occurrence.reset();
        deleted = false;
        if (!shared_) own_ = ItemData{};
        shared_.reset();
        valuesLeft_ = false;
    }

private:
    void ReadValuesLeft() const {
        if (!valuesLeft_) return;
        valuesLeft_ = false;
        if (store) store->ReadValuesLeft(own_);
    }

    // What was left in the store belongs to the data as read: the const readers complete it.
    mutable ItemData own_;
    mutable bool valuesLeft_ = false;
    std::shared_ptr<const ItemData> shared_;  // read with a list, not changed here
};

IPOutlookApp2* NewApplication();
IFolder* NewFolder(IPOutlookApp* app, std::shared_ptr<Store> store, ItemKind kind);
// The folder of items to send by infrared.
IFolder* NewInfraredFolder(IPOutlookApp* app);
IPOutlookItemCollection* NewCollection(IPOutlookApp* app, std::shared_ptr<Store> store, ItemKind kind);
class ItemPool;
// The item object for the state: an IAppointment, ITask or IContact (as IDispatch). With a pool,
// the list that handed it out keeps it when its holder lets it go (see KeptItem).
IDispatch* NewItemObject(std::shared_ptr<ItemState> state, std::shared_ptr<ItemPool> pool = nullptr);
IDispatch* NewAppointmentObject(std::shared_ptr<ItemState> state, std::shared_ptr<ItemPool> pool = nullptr);
IDispatch* NewTaskObject(std::shared_ptr<ItemState> state, std::shared_ptr<ItemPool> pool = nullptr);
IDispatch* NewContactObject(std::shared_ptr<ItemState> state, std::shared_ptr<ItemPool> pool = nullptr);
IRecurrencePattern* NewRecurrencePattern(std::shared_ptr<ItemState> state);
IRecipients* NewRecipients(std::shared_ptr<ItemState> state);
IRecipient* NewRecipient(std::shared_ptr<ItemState> state, std::size_t index);
// A stream over bytes; with a property given, Commit (and the final Release) writes them back to it.
IStream* NewPropertyStream(std::shared_ptr<ItemState> state, CEPROPID prop, bool writable);

// The identifier of a default folder (the folder parameter of notifications).
CEOID FolderOid(ItemKind kind);
std::optional<ItemKind> KindOfFolder(int olFolder);
int FolderOfKind(ItemKind kind);

// The process's notification settings of a folder (PIMFOLDERNOTIFICATION_ flags).
void SetFolderNotifications(ItemKind kind, DWORD flags);
DWORD FolderNotifications(ItemKind kind);
// The window the application object logged on with (0 when none).
void SetLogonWindow(LONG_PTR window);
LONG_PTR LogonWindow();

}  // namespace platform::pim
