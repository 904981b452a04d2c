// The field tables of the three cards and the moving of values between a card and its item.
#include "cards/card_fields.h"

#include <array>

#include "platform/files.h"
#include "platform/time.h"

namespace platform::cards {
namespace {

// Parts of the work and home addresses, as the store numbers them.
constexpr CEPROPID kWorkStreet = 0x00C1001Fu;
constexpr CEPROPID kWorkCity = 0x00C2001Fu;
constexpr CEPROPID kWorkState = 0x00C3001Fu;
constexpr CEPROPID kWorkPostalCode = 0x00C4001Fu;
constexpr CEPROPID kWorkCountry = 0x00C5001Fu;
constexpr CEPROPID kHomeStreet = 0x00D1001Fu;
constexpr CEPROPID kHomeCity = 0x00D2001Fu;
constexpr CEPROPID kHomeState = 0x00D3001Fu;
constexpr CEPROPID kHomePostalCode = 0x00D4001Fu;
constexpr CEPROPID kHomeCountry = 0x00D5001Fu;

// Every field the store keeps for a contact, so that nothing it holds is hidden from the user.
constexpr std::array kContactFields = {
    CardField{u"First name", PIMPR_FIRST_NAME, FieldType::Text},
    CardField{u"Middle name", PIMPR_MIDDLE_NAME, FieldType::Text},
    CardField{u"Last name", PIMPR_LAST_NAME, FieldType::Text},
    CardField{u"Title", PIMPR_TITLE, FieldType::Text},
    CardField{u"Suffix", PIMPR_SUFFIX, FieldType::Text},
    CardField{u"File as", PIMPR_FILEAS, FieldType::Text},
    CardField{u"Company", PIMPR_COMPANY_NAME, FieldType::Text},
    CardField{u"Department", PIMPR_DEPARTMENT, FieldType::Text},
    CardField{u"Job title", PIMPR_JOB_TITLE, FieldType::Text},
    CardField{u"Mobile tel", PIMPR_MOBILE_TELEPHONE_NUMBER, FieldType::Phone},
    CardField{u"Work tel", PIMPR_BUSINESS_TELEPHONE_NUMBER, FieldType::Phone},
    CardField{u"Work 2 tel", PIMPR_BUSINESS2_TELEPHONE_NUMBER, FieldType::Phone},
    CardField{u"Home tel", PIMPR_HOME_TELEPHONE_NUMBER, FieldType::Phone},
    CardField{u"Home 2 tel", PIMPR_HOME2_TELEPHONE_NUMBER, FieldType::Phone},
    CardField{u"Pager", PIMPR_PAGER_NUMBER, FieldType::Phone},
    CardField{u"Car tel", PIMPR_CAR_TELEPHONE_NUMBER, FieldType::Phone},
    CardField{u"Radio tel", PIMPR_RADIO_TELEPHONE_NUMBER, FieldType::Phone},
    CardField{u"Assistant tel", PIMPR_ASSISTANT_TELEPHONE_NUMBER, FieldType::Phone},
    CardField{u"E-mail", PIMPR_EMAIL1_ADDRESS, FieldType::Email},
    CardField{u"E-mail 2", PIMPR_EMAIL2_ADDRESS, FieldType::Email},
    CardField{u"E-mail 3", PIMPR_EMAIL3_ADDRESS, FieldType::Email},
    CardField{u"Web page", PIMPR_WEB_PAGE, FieldType::Web},
    CardField{u"Work street", kWorkStreet, FieldType::Lines},
    CardField{u"Work city", kWorkCity, FieldType::Text},
    CardField{u"Work state", kWorkState, FieldType::Text},
    CardField{u"Work ZIP code", kWorkPostalCode, FieldType::Text},
    CardField{u"Work country", kWorkCountry, FieldType::Text},
    CardField{u"Home street", kHomeStreet, FieldType::Lines},
    CardField{u"Home city", kHomeCity, FieldType::Text},
    CardField{u"Home state", kHomeState, FieldType::Text},
    CardField{u"Home ZIP code", kHomePostalCode, FieldType::Text},
    CardField{u"Home country", kHomeCountry, FieldType::Text},
    CardField{u"Birthday", PIMPR_BIRTHDAY, FieldType::Date},
    CardField{u"Anniversary", PIMPR_ANNIVERSARY, FieldType::Date},
    CardField{u"Categories", PIMPR_CATEGORIES, FieldType::Categories},
    CardField{u"Notes", PIMPR_BODY_TEXT, FieldType::Lines},
    CardField{u"Picture", PIMPR_PICTURE, FieldType::Picture},
};

// Starts and Ends carry both date and time. All day is read and written as a number.
constexpr std::array kAppointmentFields = {
    CardField{u"Subject", PIMPR_SUBJECT, FieldType::Text},
    CardField{u"Location", PIMPR_LOCATION, FieldType::Text},
    CardField{u"Starts", PIMPR_START, FieldType::DateTime},
    CardField{u"Ends", PIMPR_END, FieldType::DateTime},
    CardField{u"All day", PIMPR_ALL_DAY_EVENT, FieldType::Check},
    CardField{u"Categories", PIMPR_CATEGORIES, FieldType::Categories},
    CardField{u"Notes", PIMPR_BODY_TEXT, FieldType::Lines},
};

// Priority and Completed are read and written as numbers, and Starts and Due as dates.
constexpr std::array kTaskFields = {
    CardField{u"Subject", PIMPR_SUBJECT, FieldType::Text},
    CardField{u"Priority", PIMPR_IMPORTANCE, FieldType::Importance},
    CardField{u"Starts", PIMPR_START_DATE, FieldType::Date},
    CardField{u"Due", PIMPR_DUE_DATE, FieldType::Date},
    CardField{u"Completed", PIMPR_COMPLETE, FieldType::Check},
    CardField{u"Categories", PIMPR_CATEGORIES, FieldType::Categories},
    CardField{u"Notes", PIMPR_BODY_TEXT, FieldType::Lines},
};

std::u16string TakeText(HRESULT hr, BSTR text) {
    // A failed call or a null string gives an empty result.
    std::u16string out = SUCCEEDED(hr) && text ? std::u16string(text) : std::u16string();
    // The string is freed on every path, including a failed call.
    SysFreeString(text);
    return out;
}

std::u16string Text(const pim::ItemCore& item, CEPROPID id) {
    // An item's own text is read where it is kept, up to a NUL as a BSTR gives it: a note of
    // megabytes was copied three times over. An occurrence's texts go through the item.
    if (!item.State().occurrence) {
        const std::u16string_view text = item.State().Data().TextView(id);
        // The text stops at the first NUL, as a BSTR would: "ab\0cd" gives "ab". Text with no NUL
        // makes find return npos, and substr then keeps all of it.
        return std::u16string(text.substr(0, text.find(u'\0')));
    }
    BSTR text = nullptr;
    // The text that GetText hands back is freed by TakeText.
    const HRESULT hr = item.GetText(id, &text);
    return TakeText(hr, text);
}

// The whole of a device file, or nothing when it cannot be read.
std::optional<std::vector<BYTE>> ReadDeviceFile(const std::u16string& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    // The buffer takes the file's reported size.
    std::vector<BYTE> bytes(GetFileSize(file, nullptr));
    DWORD read = 0;
    // An empty file skips ReadFile, and its read count of 0 matches the size, so it returns an
    // empty vector rather than nothing.
    const BOOL ok = bytes.empty() || ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    // The handle is closed before the result is judged, so each path after a successful open
    // closes it.
    CloseHandle(file);
    // A failed or short read returns nothing.
    if (!ok || read != bytes.size()) return std::nullopt;
    return bytes;
}

std::u16string FormatWith(DWORD flags, const SYSTEMTIME& time, bool isTime) {
    WCHAR buffer[80] = {};
    // The zeroed 80-character buffer is passed with its length. A result of 0 means failure.
    const int n = isTime ? GetTimeFormatW(LOCALE_USER_DEFAULT, flags, &time, nullptr, buffer, 80)
                         : GetDateFormatW(LOCALE_USER_DEFAULT, flags, &time, nullptr, buffer, 80);
    return n > 0 ? std::u16string(buffer) : std::u16string();
}

}  // namespace

std::span<const CardField> FieldsOf(pim::ItemKind kind) {
    switch (kind) {
    case pim::ItemKind::Contact: return kContactFields;
    case pim::ItemKind::Task: return kTaskFields;
    case pim::ItemKind::Appointment: return kAppointmentFields;
    }
    // An unlisted kind gets an empty span.
    return {};
}

FieldValue ReadField(const pim::ItemCore& item, const CardField& field) {
    FieldValue v;
    switch (field.type) {
    case FieldType::Date:
    // The call's result is not checked, so a failed read leaves the value as FieldValue's default.
    case FieldType::DateTime: item.GetDate(field.prop, &v.date); break;
    case FieldType::Check:
    case FieldType::Importance: item.GetLong(field.prop, &v.number); break;
    case FieldType::Categories: {
        BSTR text = nullptr;
        const HRESULT hr = item.GetCategories(&text);
        v.text = TakeText(hr, text);
        break;
    }
    case FieldType::Picture: {
        // Only whether picture bytes exist is reported, not the bytes. A missing or empty entry
        // counts as unset.
        const std::vector<BYTE>* bytes = item.State().Data().Bytes(field.prop);
        v.pictureSet = bytes && !bytes->empty();
        break;
    }
    // Text, phone, e-mail, web and multi-line fields are all read as text.
    default: v.text = Text(item, field.prop); break;
    }
    return v;
}

bool WriteField(pim::ItemCore& item, const CardField& field, const FieldValue& value) {
    switch (field.type) {
    case FieldType::Date:
    case FieldType::DateTime: return SUCCEEDED(item.PutDate(field.prop, value.date));
    case FieldType::Check:
    case FieldType::Importance: return SUCCEEDED(item.PutLong(field.prop, value.number));
    case FieldType::Categories: return SUCCEEDED(item.PutCategories(value.text.c_str()));
    case FieldType::Picture: {
        // The picture is written straight into the item's edited properties rather than through a
        // put call.
        auto& props = item.State().Edit().props;
        if (!value.pictureSet) {
            props.erase(field.prop);
        } else if (!value.text.empty()) {
            const auto bytes = ReadDeviceFile(value.text);
            // An unreadable file returns false and leaves the stored picture untouched.
            if (!bytes) return false;
            props[field.prop] = *bytes;
        }
        return true;
    }
    default: return SUCCEEDED(item.PutText(field.prop, value.text.c_str()));
    }
}

std::u16string DateText(DATE date, bool withTime) {
    SYSTEMTIME t{};
    // An item with no date, or one that fails conversion, gives an empty string.
    if (pim::IsNoDate(date) || !pim::OleToSystemTime(date, t)) return u"";
    std::u16string text = FormatWith(DATE_LONGDATE, t, false);
    // With the time included, the long date is followed by one space and the time without seconds.
    if (withTime) text += u" " + FormatWith(TIME_NOSECONDS, t, true);
    return text;
}

std::u16string TimeText(DATE date) {
    SYSTEMTIME t{};
    if (pim::IsNoDate(date) || !pim::OleToSystemTime(date, t)) return u"";
    return FormatWith(TIME_NOSECONDS, t, true);
}

std::u16string ContactName(const pim::ItemCore& item) {
    std::u16string name;
    // The non-empty name parts are joined with single spaces, so "Ann", an empty middle name and
    // "Lee" give "Ann Lee".
    for (const CEPROPID id : {PIMPR_FIRST_NAME, PIMPR_MIDDLE_NAME, PIMPR_LAST_NAME}) {
        const std::u16string part = Text(item, id);
        if (part.empty()) continue;
        if (!name.empty()) name += u' ';
        name += part;
    }
    // If every part is empty, the name falls back to File As, then to the company, then to "(No
    // name)".
    if (name.empty()) name = Text(item, PIMPR_FILEAS);
    if (name.empty()) name = Text(item, PIMPR_COMPANY_NAME);
    return name.empty() ? u"(No name)" : name;
}

const char16_t* CardTitle(pim::ItemKind kind) {
    switch (kind) {
    case pim::ItemKind::Contact: return u"Contacts";
    case pim::ItemKind::Task: return u"Tasks";
    case pim::ItemKind::Appointment: return u"Calendar";
    }
    return u"";
}

bool LooksLikeEmail(std::u16string_view text) {
    const auto at = text.find(u'@');
    // The address needs exactly one "@", and not as its first character.
    if (at == std::u16string_view::npos || at == 0 || text.find(u'@', at + 1) != std::u16string_view::npos) return false;
    if (text.find_first_of(u" \t,;<>") != std::u16string_view::npos) return false;
    const std::u16string_view domain = text.substr(at + 1);
    const auto dot = domain.find(u'.');
    return dot != std::u16string_view::npos && dot > 0 && dot + 1 < domain.size();
}

}  // namespace platform::cards
