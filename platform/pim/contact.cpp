// Contact objects.
#include "pim/item_core.h"

namespace platform::pim {
namespace {

// The text properties of a contact: member name and property identifier.
#define QV_CONTACT_TEXTS(X)                                                  \
    X(FileAs, PIMPR_FILEAS)                                                  \
    X(Title, PIMPR_TITLE)                                                    \
    X(FirstName, PIMPR_FIRST_NAME)                                           \
    X(MiddleName, PIMPR_MIDDLE_NAME)                                         \
    X(LastName, PIMPR_LAST_NAME)                                             \
    X(Suffix, PIMPR_SUFFIX)                                                  \
    X(JobTitle, PIMPR_JOB_TITLE)                                             \
    X(CompanyName, PIMPR_COMPANY_NAME)                                       \
    X(Department, PIMPR_DEPARTMENT)                                          \
    X(Email1Address, PIMPR_EMAIL1_ADDRESS)                                   \
    X(Email2Address, PIMPR_EMAIL2_ADDRESS)                                   \
    X(Email3Address, PIMPR_EMAIL3_ADDRESS)                                   \
    X(MobileTelephoneNumber, PIMPR_MOBILE_TELEPHONE_NUMBER)                  \
    X(BusinessTelephoneNumber, PIMPR_BUSINESS_TELEPHONE_NUMBER)              \
    X(Business2TelephoneNumber, PIMPR_BUSINESS2_TELEPHONE_NUMBER)            \
    X(HomeTelephoneNumber, PIMPR_HOME_TELEPHONE_NUMBER)                      \
    X(Home2TelephoneNumber, PIMPR_HOME2_TELEPHONE_NUMBER)                    \
    X(PagerNumber, PIMPR_PAGER_NUMBER)                                       \
    X(CarTelephoneNumber, PIMPR_CAR_TELEPHONE_NUMBER)                        \
    X(RadioTelephoneNumber, PIMPR_RADIO_TELEPHONE_NUMBER)                    \
    X(AssistantTelephoneNumber, PIMPR_ASSISTANT_TELEPHONE_NUMBER)            \
    X(WebPage, PIMPR_WEB_PAGE)                                               \
    X(Body, PIMPR_BODY_TEXT)

// Text members come from QV_CONTACT_TEXTS; dates and categories are written out by hand because
// they use core_'s date and category calls.
class Contact final : public ItemObject<IContact, olContactItem> {
public:
    Contact(std::shared_ptr<ItemState> state, std::shared_ptr<ItemPool> pool)
        : ItemObject(std::move(state), "IContact::Save", "IContact::Delete", std::move(pool)) {}

// Defines a forwarding getter and putter for one entry; it is undefined right after its one use.
#define QV_TEXT_MEMBERS(Name, Prop)                                                          \
    HRESULT get_##Name(BSTR* v) override { return core_.GetText(Prop, v); }                 \
    HRESULT put_##Name(LPCWSTR v) override { return core_.PutText(Prop, v); }
    // Each entry gives a pair: X(FileAs, PIMPR_FILEAS) becomes get_FileAs and put_FileAs calling
    // GetText and PutText with PIMPR_FILEAS. Adding a line to QV_CONTACT_TEXTS adds both members,
    // which must match a pair declared on IContact because they are marked override.
    QV_CONTACT_TEXTS(QV_TEXT_MEMBERS)
#undef QV_TEXT_MEMBERS

    HRESULT get_Birthday(DATE* v) override { return core_.GetDate(PIMPR_BIRTHDAY, v); }
    // Birthday and Anniversary go through the same date calls as an appointment's Start and End.
    HRESULT get_Anniversary(DATE* v) override { return core_.GetDate(PIMPR_ANNIVERSARY, v); }
    HRESULT put_Birthday(DATE v) override { return core_.PutDate(PIMPR_BIRTHDAY, v); }
    HRESULT put_Anniversary(DATE v) override { return core_.PutDate(PIMPR_ANNIVERSARY, v); }
    // Categories use core_'s own category calls, not GetText and PutText.
    HRESULT get_Categories(BSTR* v) override { return core_.GetCategories(v); }
    HRESULT put_Categories(LPCWSTR v) override { return core_.PutCategories(v); }

};

}  // namespace

// The cast picks the IDispatch inherited through IContact.
IDispatch* NewContactObject(std::shared_ptr<ItemState> state, std::shared_ptr<ItemPool> pool) {
    return static_cast<IContact*>(new Contact(std::move(state), std::move(pool)));
}

// The object's class is chosen from the kind in the state's known data, so the state must already
// hold that data. Collection::Add and Collection::Item both make their objects here.
IDispatch* NewItemObject(std::shared_ptr<ItemState> state, std::shared_ptr<ItemPool> pool) {
    switch (state->Known().kind) {
    case ItemKind::Appointment: return NewAppointmentObject(std::move(state), std::move(pool));
    case ItemKind::Task: return NewTaskObject(std::move(state), std::move(pool));
    case ItemKind::Contact: return NewContactObject(std::move(state), std::move(pool));
    }
    // Reached only for a kind other than the three listed; the caller then gets a null object.
    return nullptr;
}

}  // namespace platform::pim
