// Contacts files as phones, mail programs and address books write them, imported by devicectl as
// another program on the device: each field in the contact field that holds it, as the object model
// reads it back, and what the store has no field for named with its line (exit status 3), or the
// whole file refused under --strict.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/poom.h"
#include "platform/testing.h"
#include "platform/testing_pim.h"
#include "platform/text.h"
#include "tests/support/devicectl_run.h"

namespace {

// A contact's fields that are not empty, by the object model's names; dates as YYYY-MM-DD.
using Fields = std::map<std::string, std::u16string>;

struct CardCase {
    const char* file;
    int status;                         // of the import without --strict
    std::vector<std::string> warnings;  // ":LINE: why", in order
    std::string filedAs;                // the list's file-as names, each followed by '|'
    std::vector<Fields> contacts;       // in the order of the file
};

class VcardImport : public ::testing::Test {
protected:
    static std::string Fixture(const char* name) { return std::string(QV_FIXTURES_DIR) + "/pim/" + name; }

    testsupport::DevicectlRun Run(const std::vector<std::string>& args) const {
        return testsupport::RunDevicectl(device.Root(), args);
    }

    std::string FiledAs() const {
        std::istringstream listed(Run({"pim", "list", "contacts"}).out);
        std::string names;
        for (std::string line; std::getline(listed, line);) {
            std::vector<std::string> columns;
            std::istringstream row(line);
            for (std::string column; std::getline(row, column, '\t');) columns.push_back(column);
            names += (columns.size() > 3 ? columns[3] : line) + "|";
        }
        return names;
    }

    static Fields ContactFields(IPOutlookApp* app, LONG oid) {
        Fields fields;
        IDispatch* item = nullptr;
        if (app->GetItemFromOid(oid, &item) != S_OK) return fields;
        auto* contact = static_cast<IContact*>(item);
        static const struct {
            const char* name;
            HRESULT (IContact::*get)(BSTR*);
        } kTexts[] = {
            {"Title", &IContact::get_Title},
            {"FirstName", &IContact::get_FirstName},
            {"MiddleName", &IContact::get_MiddleName},
            {"LastName", &IContact::get_LastName},
            {"Suffix", &IContact::get_Suffix},
            {"FileAs", &IContact::get_FileAs},
            {"JobTitle", &IContact::get_JobTitle},
            {"CompanyName", &IContact::get_CompanyName},
            {"Department", &IContact::get_Department},
            {"Email1Address", &IContact::get_Email1Address},
            {"Email2Address", &IContact::get_Email2Address},
            {"Email3Address", &IContact::get_Email3Address},
            {"MobileTelephoneNumber", &IContact::get_MobileTelephoneNumber},
            {"BusinessTelephoneNumber", &IContact::get_BusinessTelephoneNumber},
            {"Business2TelephoneNumber", &IContact::get_Business2TelephoneNumber},
            {"HomeTelephoneNumber", &IContact::get_HomeTelephoneNumber},
            {"Home2TelephoneNumber", &IContact::get_Home2TelephoneNumber},
            {"PagerNumber", &IContact::get_PagerNumber},
            {"CarTelephoneNumber", &IContact::get_CarTelephoneNumber},
            {"RadioTelephoneNumber", &IContact::get_RadioTelephoneNumber},
            {"AssistantTelephoneNumber", &IContact::get_AssistantTelephoneNumber},
            {"WebPage", &IContact::get_WebPage},
            {"Body", &IContact::get_Body},
            {"Categories", &IContact::get_Categories},
        };
        for (const auto& t : kTexts) {
            BSTR text = nullptr;
            (contact->*t.get)(&text);
            if (text && *text) fields[t.name] = text;
            SysFreeString(text);
        }
        static const struct {
            const char* name;
            HRESULT (IContact::*get)(DATE*);
        } kDates[] = {{"Birthday", &IContact::get_Birthday}, {"Anniversary", &IContact::get_Anniversary}};
        for (const auto& d : kDates) {
            DATE date = 0;
            (contact->*d.get)(&date);
            SYSTEMTIME st{};
            app->VariantTimeToSystemTime(date, &st);
            if (st.wYear == 4501) continue;
            char text[32];
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", st.wYear, st.wMonth, st.wDay);
            fields[d.name] = platform::FromUtf8(text);
        }
        contact->Release();
        return fields;
    }

    std::vector<Fields> Contacts(std::size_t count) const {
        std::vector<Fields> contacts;
        CoInitializeEx(nullptr, 0);
        IPOutlookApp* app = nullptr;
        CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                         reinterpret_cast<void**>(&app));
        app->Logon(0);
        for (std::size_t i = 0; i < count; ++i)
            contacts.push_back(ContactFields(app, static_cast<LONG>(0x80000000u + i)));
        app->Logoff();
        app->Release();
        CoUninitialize();
        return contacts;
    }

    // The warnings of an import, each as ":LINE: why".
    static std::vector<std::string> Warnings(const std::string& output, const std::string& path) {
        std::vector<std::string> warnings;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(path + ":", 0) == 0) warnings.push_back(line.substr(path.size()));
        return warnings;
    }

    void Check(const CardCase& c) {
        SCOPED_TRACE(c.file);
        const std::string path = Fixture(c.file);
        if (!c.warnings.empty()) {
            // Under --strict a field left out refuses the file, with the same lines named.
            const auto strict = Run({"pim", "import", "--strict", path});
            EXPECT_EQ(strict.status, 1) << strict.out;
            EXPECT_EQ(Warnings(strict.out, path), c.warnings);
            EXPECT_EQ(FiledAs(), "") << "nothing imported";
        }
        const auto imported = Run({"pim", "import", path});
        EXPECT_EQ(imported.status, c.status) << imported.out;
        EXPECT_NE(imported.out.find("imported " + std::to_string(c.contacts.size()) + " items\n"), std::string::npos)
            << imported.out;
        EXPECT_EQ(Warnings(imported.out, path), c.warnings);
        EXPECT_EQ(FiledAs(), c.filedAs);
        const auto contacts = Contacts(c.contacts.size());
        for (std::size_t i = 0; i < c.contacts.size(); ++i) EXPECT_EQ(contacts[i], c.contacts[i]) << "contact " << i;
        EXPECT_EQ(platform::testing::LivePimObjects(), 0);
    }

    platform::testing::TestDevice device;
};

// A card without N is named by FN (RFC 6350: the card's name), split as address books split a full
// name; only an organisation's card (KIND:org, or FN that is its ORG) is filed under the company.
TEST_F(VcardImport, AFormattedNameWithoutNIsThePersonsName) {
    Check({"formatted_names.vcf",
           0,
           {},
           "Doe, Jane|Lovelace, Ada|Hopper, Grace|Widget Works|Initech|Cher|",
           {
               {{"FirstName", u"Jane"},
                {"LastName", u"Doe"},
                {"FileAs", u"Doe, Jane"},
                {"CompanyName", u"Acme Widgets"},
                {"Department", u"Sales"},
                {"JobTitle", u"Buyer"},
                {"Email1Address", u"jane@acme.example"}},
               {{"Title", u"Dr."},
                {"FirstName", u"Ada"},
                {"MiddleName", u"King"},
                {"LastName", u"Lovelace"},
                {"Suffix", u"Jr."},
                {"FileAs", u"Lovelace, Ada"}},
               {{"FirstName", u"Grace"},
                {"MiddleName", u"Brewster"},
                {"LastName", u"Hopper"},
                {"FileAs", u"Hopper, Grace"}},
               {{"CompanyName", u"Widget Works"}, {"FileAs", u"Widget Works"}},
               {{"CompanyName", u"Initech"}, {"FileAs", u"Initech"}},
               {{"FirstName", u"Cher"}, {"FileAs", u"Cher"}},
           }});
}

// Faxes have no field and are named, not dialled as voice numbers; a second number of a kind takes
// the second field of that kind, or is named; tel: links are numbers; notes are joined.
TEST_F(VcardImport, EachNumberInAFieldOfItsKindAndTheRestNamed) {
    Check({"phones.vcf",
           3,
           {":4: the store has no fax numbers; TEL +1 555 0190 left out",
            ":7: no free work number in the store; TEL +1 555 0103 left out",
            ":9: the store has no fax numbers; TEL +1 555 0290 left out",
            ":12: no free mobile number in the store; TEL +1 555 0302 left out",
            ":18: the store keeps three e-mail addresses; EMAIL sam@four.example left out",
            ":22: the store keeps one web page; URL http://two.example/sam left out"},
           "Stone, Sam|Vega, Rita|",
           {
               {{"FirstName", u"Sam"},
                {"LastName", u"Stone"},
                {"FileAs", u"Stone, Sam"},
                {"BusinessTelephoneNumber", u"+1 555 0101"},
                {"Business2TelephoneNumber", u"+1 555 0102"},
                {"HomeTelephoneNumber", u"+1 555 0201"},
                {"Home2TelephoneNumber", u"+1 555 0202"},
                {"MobileTelephoneNumber", u"+1 555 0301"},
                {"PagerNumber", u"+1 555 0401"},
                {"CarTelephoneNumber", u"+1 555 0501"},
                {"Email1Address", u"sam@one.example"},
                {"Email2Address", u"sam@two.example"},
                {"Email3Address", u"sam@three.example"},
                {"Body", u"Met at the fair.\r\nOwes a ladder.\r\nAnd a rake."},
                {"WebPage", u"http://one.example/sam"}},
               {{"FirstName", u"Rita"},
                {"LastName", u"Vega"},
                {"FileAs", u"Vega, Rita"},
                {"HomeTelephoneNumber", u"+1-555-555-5555 ext. 5555"},
                {"MobileTelephoneNumber", u"+33-1-23-45-67-89"},
                {"BusinessTelephoneNumber", u"+1-555-555-0000"}},
           }});
}

// vCard 2.1 text in its CHARSET, quoted-printable named by the bare parameter, a value that ends in a
// soft break before END:VCARD; Shift_JIS the device cannot read is named, not stored as garbage.
TEST_F(VcardImport, Version21TextInItsCharacterSet) {
    Check({"vcard21_text.vcf",
           3,
           {":11: text in SHIFT_JIS, a character set the device cannot read; N left out",
            ":12: text in SHIFT_JIS, a character set the device cannot read; FN left out",
            ":17: N is not UTF-8 and names no character set; read as Windows-1252"},
           "M\xC3\xBCller, J\xC3\xBCrgen|090-1234-5678|Sch\xC3\xB6n, Hans|",
           {
               {{"FirstName", u"J\u00FCrgen"},
                {"LastName", u"M\u00FCller"},
                {"FileAs", u"M\u00FCller, J\u00FCrgen"},
                {"CompanyName", u"Caf\u00E9 Kr\u00E4mer"},
                {"BusinessTelephoneNumber", u"+49 30 1234"},
                {"Body", u"\u20AC 5 f\u00FCr den Kaffee"}},
               {{"FileAs", u"090-1234-5678"}, {"MobileTelephoneNumber", u"090-1234-5678"}},
               {{"FirstName", u"Hans"}, {"LastName", u"Sch\u00F6n"}, {"FileAs", u"Sch\u00F6n, Hans"}},
           }});
}

// A name's part of several values keeps them all; a number labelled as an assistant's is the
// assistant's, one of no type takes the first free number field (the assistant's too, which numbers of
// no type once never took); ASCII under a character set the device cannot read is read, and text that
// names UTF-8 but is not is said to be so.
TEST_F(VcardImport, EveryValueInTheFieldThatHoldsIt) {
    Check({"card_values.vcf",
           3,
           {":9: NOTE names UTF-8 but is not UTF-8; read as Windows-1252",
            ":15: text in SHIFT_JIS, a character set the device cannot read; ORG left out",
            ":29: no free number field in the store; TEL +1 555 0110 left out"},
           "Doe, John|Tanaka, Taro|Many, Numbers|",
           {
               {{"Title", u"Mr."},
                {"FirstName", u"John"},
                {"MiddleName", u"Richter James"},
                {"LastName", u"Doe"},
                {"Suffix", u"Sr."},
                {"FileAs", u"Doe, John"},
                {"AssistantTelephoneNumber", u"+1 555 0009"},
                {"HomeTelephoneNumber", u"+1 555 0001"},
                {"Home2TelephoneNumber", u"+1 555 0002"},
                {"Body", u"Caf\u00E9 au lait"}},
               {{"FirstName", u"Taro"}, {"LastName", u"Tanaka"}, {"FileAs", u"Tanaka, Taro"}},
               {{"FirstName", u"Numbers"},
                {"LastName", u"Many"},
                {"FileAs", u"Many, Numbers"},
                {"HomeTelephoneNumber", u"+1 555 0101"},
                {"Home2TelephoneNumber", u"+1 555 0102"},
                {"MobileTelephoneNumber", u"+1 555 0103"},
                {"BusinessTelephoneNumber", u"+1 555 0104"},
                {"Business2TelephoneNumber", u"+1 555 0105"},
                {"CarTelephoneNumber", u"+1 555 0106"},
                {"RadioTelephoneNumber", u"+1 555 0107"},
                {"PagerNumber", u"+1 555 0108"},
                {"AssistantTelephoneNumber", u"+1 555 0109"}},
           }});
}

// Numbers of no type once took the fields first: the third of them was stored as the mobile, and the
// real mobile after it was left out with work, car and pager still free. Typed numbers take their
// fields first, the rest the fields left.
TEST_F(VcardImport, TypedNumbersTakeTheirFieldsBeforeUntypedOnes) {
    Check({"untyped_phones.vcf",
           0,
           {},
           "Weber, Anna|",
           {
               {{"FirstName", u"Anna"},
                {"LastName", u"Weber"},
                {"FileAs", u"Weber, Anna"},
                {"MobileTelephoneNumber", u"+49 170 4444"},
                {"BusinessTelephoneNumber", u"+49 30 5555"},
                {"HomeTelephoneNumber", u"+49 30 1111"},
                {"Home2TelephoneNumber", u"+49 30 2222"},
                {"Business2TelephoneNumber", u"+49 30 3333"},
                {"CarTelephoneNumber", u"+49 30 6666"}},
           }});
}

// A file whose lines end in CR alone, a folded line among them, was refused at its first line.
TEST_F(VcardImport, LinesEndingInCarriageReturnAloneAreRead) {
    Check({"cr_lines.vcf",
           0,
           {},
           "Carter, Ruth|",
           {
               {{"FirstName", u"Ruth"},
                {"LastName", u"Carter"},
                {"FileAs", u"Carter, Ruth"},
                {"BusinessTelephoneNumber", u"+1 555 0150"},
                {"Email1Address", u"ruth@example.com"}},
           }});
}

// Anniversaries the ways address books write them; a labelled date of another kind is named.
TEST_F(VcardImport, AnniversariesAsAddressBooksWriteThem) {
    Check({"anniversaries.vcf",
           3,
           {":12: the store has no place for the date 2010-01-01; left out"},
           "Kent, Clara|Lane, Lois|Olsen, Jimmy|",
           {
               {{"FirstName", u"Clara"}, {"LastName", u"Kent"}, {"FileAs", u"Kent, Clara"},
                {"Anniversary", u"2001-06-30"}},
               {{"FirstName", u"Lois"}, {"LastName", u"Lane"}, {"FileAs", u"Lane, Lois"},
                {"Anniversary", u"2004-05-12"}},
               {{"FirstName", u"Jimmy"}, {"LastName", u"Olsen"}, {"FileAs", u"Olsen, Jimmy"},
                {"Anniversary", u"1999-01-01"}},
           }});
}

// A phone's card with an address, a nickname, an instant-messaging name and a place: each is named
// with its line; what is about the card itself (its maker, identity, revision) and empty fields are not.
TEST_F(VcardImport, FieldsTheStoreHasNoPlaceForAreNamed) {
    Check({"unkept_fields.vcf",
           3,
           {":6: the store has no place for NICKNAME; left out",
            ":10: the store has no place for ADR; left out",
            ":13: the store has no place for LABEL; left out",
            ":14: the store has no place for IMPP; left out",
            ":15: the store has no place for X-SOCIALPROFILE; left out",
            ":17: the store has no place for GEO; left out"},
           "Appleseed, Johnny|",
           {
               {{"FirstName", u"Johnny"},
                {"LastName", u"Appleseed"},
                {"FileAs", u"Appleseed, Johnny"},
                {"CompanyName", u"Orchard Co."},
                {"Email1Address", u"johnny@example.com"},
                {"MobileTelephoneNumber", u"+1 555 0111"},
                {"Birthday", u"1774-09-26"}},
           }});
}

}  // namespace
