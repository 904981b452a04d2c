// The benches' 5,000 contacts of varied names, in name order ("Last, First", as the loader lists
// them): the names early in the lists are common and those late in them rare, so that a keypad
// search can narrow the whole list to a few rows ("Schneider").
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/cts_record.h"
#include "platform/text.h"

namespace bench {

inline constexpr int kContacts = 5000;

inline constexpr std::array<std::u16string_view, 64> kFirstNames = {
    u"James",   u"Mary",    u"John",     u"Patricia", u"Robert",  u"Jennifer", u"Michael", u"Linda",
    u"William", u"Barbara", u"David",    u"Susan",    u"Richard", u"Jessica",  u"Joseph",  u"Sarah",
    u"Thomas",  u"Karen",   u"Charles",  u"Nancy",    u"Daniel",  u"Lisa",     u"Matthew", u"Betty",
    u"Anthony", u"Sandra",  u"Mark",     u"Ashley",   u"Paul",    u"Kimberly", u"Steven",  u"Emily",
    u"Andrew",  u"Donna",   u"Kenneth",  u"Michelle", u"Joshua",  u"Carol",    u"Kevin",   u"Amanda",
    u"Brian",   u"Melissa", u"George",   u"Deborah",  u"Timothy", u"Laura",    u"Ronald",  u"Rebecca",
    u"Edward",  u"Sharon",  u"Jason",    u"Cynthia",  u"Ulrich",  u"Helga",    u"Olivier", u"Ingrid",
    u"Yusuf",   u"Zofia",   u"Xavier",   u"Quentin",  u"Vera",    u"Fatima",   u"Hiro",    u"Nadia",
};

inline constexpr std::array<std::u16string_view, 96> kLastNames = {
    u"Smith",     u"Johnson",  u"Williams", u"Brown",    u"Jones",     u"Garcia",    u"Miller",   u"Davis",
    u"Rodriguez", u"Martinez", u"Hernandez", u"Lopez",   u"Gonzalez",  u"Wilson",    u"Anderson", u"Thomas",
    u"Taylor",    u"Moore",    u"Jackson",  u"Martin",   u"Lee",       u"Perez",     u"Thompson", u"White",
    u"Harris",    u"Sanchez",  u"Clark",    u"Ramirez",  u"Lewis",     u"Robinson",  u"Walker",   u"Young",
    u"Allen",     u"King",     u"Wright",   u"Scott",    u"Torres",    u"Nguyen",    u"Hill",     u"Flores",
    u"Green",     u"Adams",    u"Nelson",   u"Baker",    u"Hall",      u"Rivera",    u"Campbell", u"Mitchell",
    u"Carter",    u"Roberts",  u"Gomez",    u"Phillips", u"Evans",     u"Turner",    u"Diaz",     u"Parker",
    u"Cruz",      u"Edwards",  u"Collins",  u"Reyes",    u"Stewart",   u"Morris",    u"Morales",  u"Murphy",
    u"Cook",      u"Rogers",   u"Gutierrez", u"Ortiz",   u"Morgan",    u"Cooper",    u"Peterson", u"Bailey",
    u"Reed",      u"Kelly",    u"Howard",   u"Ramos",    u"Kim",       u"Cox",       u"Ward",     u"Richardson",
    u"Watson",    u"Brooks",   u"Chavez",   u"Wood",     u"James",     u"Bennett",   u"Gray",     u"Mendoza",
    u"Schneider", u"Mueller",  u"Okafor",   u"Pichler",  u"Yamamoto",  u"Zielinski", u"Novak",    u"Lemon",
};

inline constexpr std::array<std::u16string_view, 8> kCompanies = {
    u"Northwind Traders", u"Blue Harbor Labs", u"Kestrel Freight", u"Maple & Finch",
    u"Orbit Dental",      u"Quayside Books",   u"Tamarind Foods",  u"Vantage Surveys",
};

// A small fixed generator, so that every run sees the same contacts.
struct Lcg {
    std::uint32_t state = 12345;
    std::size_t Next(std::size_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }
    // Low indexes far more often than high ones, as a few names fill much of an address book.
    std::size_t Skewed(std::size_t bound) { return Next(bound) * Next(bound) / bound; }
};

// The contacts, sorted as the loader sorts them.
inline std::vector<CtsRecord> VariedContacts() {
    Lcg random;
    std::vector<CtsRecord> contacts(kContacts);
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        CtsRecord& record = contacts[i];
        record.oid = static_cast<LONG>(0x80000000u + static_cast<unsigned>(i) + 1);
        record.firstName = kFirstNames[random.Skewed(kFirstNames.size())];
        record.lastName = kLastNames[random.Skewed(kLastNames.size())];
        if (random.Next(4) != 0) record.company = kCompanies[random.Next(kCompanies.size())];
        record.fileAs = record.lastName + u", " + record.firstName;
    }
    std::stable_sort(contacts.begin(), contacts.end(),
                     [](const CtsRecord& a, const CtsRecord& b) { return a.fileAs < b.fileAs; });
    return contacts;
}

// The contacts as another program's contacts file, brought into the device at `root` as a user
// brings them (with the devicectl at `devicectl`). True when the import went through.
inline bool ImportVariedContacts(const std::filesystem::path& root, const std::string& devicectl) {
    const std::filesystem::path file = root / "contacts.vcf";
    {
        std::ofstream out(file);
        for (const CtsRecord& contact : VariedContacts()) {
            const std::string first = platform::ToUtf8(contact.firstName), last = platform::ToUtf8(contact.lastName);
            out << "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" << last << ';' << first << ";;;\r\nFN:" << first << ' ' << last
                << "\r\n";
            if (!contact.company.empty()) out << "ORG:" << platform::ToUtf8(contact.company) << "\r\n";
            out << "END:VCARD\r\n";
        }
    }
    const std::string command =
        "QUORVIA_DEVICE='" + root.string() + "' '" + devicectl + "' pim import '" + file.string() + "' >/dev/null";
    return std::system(command.c_str()) == 0;
}

}  // namespace bench
