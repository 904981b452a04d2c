// The contact array's order: company order that keeps equal companies in place, insertion by
// file-as name within a range, the checked array operations and the sorted insert of a reload.
#include <gtest/gtest.h>

#include <string>

#include "core/cts_loading.h"
#include "core/cts_order.h"
#include "lists/cts_view.h"

namespace {

// Only oid, fileAs and company are set, since the ordering reads only those.
CtsRecord FiledContact(LONG oid, const char16_t* fileAs, const char16_t* company = u"") {
    CtsRecord record;
    record.oid = oid;
    record.fileAs = fileAs;
    record.company = company;
    return record;
}

// Each oid becomes one character, so oids 0 to 9 give one digit each.
std::u16string Oids(const CtsArray& contacts) {
    std::u16string text;
    for (const CtsRecord& record : contacts) text += static_cast<char16_t>(u'0' + record.oid);
    return text;
}

// The empty company comes first. Acme and acme are equal when case is ignored, so 2 stays ahead of
// 4.
TEST(CtsOrder, CompanyOrderIgnoresCaseAndIsStable) {
    CtsArray contacts;
    contacts.Append(FiledContact(1, u"a", u"zeta"));
    contacts.Append(FiledContact(2, u"b", u"Acme"));
    contacts.Append(FiledContact(3, u"c", u""));
    contacts.Append(FiledContact(4, u"d", u"acme"));
    contacts.Append(FiledContact(5, u"e", u"Beta"));
    SortCtsRecs(contacts);
    EXPECT_EQ(Oids(contacts), u"32451");
}

// The array starts as b d b d. "C" in [0,3) lands at 1. "a" in [3,4) lands at 3 and not at 0. "z"
// with end 99 goes to the end at 6. A start of -1 is refused, leaving 1 5 2 6 3 4 7.
TEST(CtsOrder, InsertByNameStaysInsideTheRange) {
    CtsArray contacts;
    for (LONG oid = 1; oid <= 4; ++oid) contacts.Append(FiledContact(oid, oid % 2 ? u"b" : u"d"));  // b d b d
    EXPECT_EQ(InsertCtsRecByName(contacts, FiledContact(5, u"C"), 0, 3), 1);
    EXPECT_EQ(InsertCtsRecByName(contacts, FiledContact(6, u"a"), 3, 4), 3);
    EXPECT_EQ(InsertCtsRecByName(contacts, FiledContact(7, u"z"), 0, 99), 6);
    EXPECT_EQ(InsertCtsRecByName(contacts, FiledContact(8, u"a"), -1, 2), -1);
    EXPECT_EQ(Oids(contacts), u"1526347");
}

// Insert accepts an index from 0 to the size, while Set and Remove need an index below the size. A
// negative size is refused, and SetSize 1 drops every entry past the first.
TEST(CtsOrder, ArrayOperationsRefuseIndexesOutside) {
    CtsArray contacts;
    EXPECT_EQ(CtsRecArrInsertAt(contacts, 1, FiledContact(1, u"a")), -1);
    EXPECT_EQ(CtsRecArrInsertAt(contacts, 0, FiledContact(1, u"a")), 0);
    EXPECT_EQ(CtsRecArrInsertAt(contacts, 1, FiledContact(2, u"b")), 1);
    EXPECT_EQ(CtsRecArrSetAt(contacts, 2, FiledContact(3, u"c")), -1);
    EXPECT_EQ(CtsRecArrSetAt(contacts, 1, FiledContact(3, u"c")), 1);
    EXPECT_EQ(CtsRecArrRemoveAt(contacts, 2), -1);
    EXPECT_EQ(CtsRecArrRemoveAt(contacts, -1), -1);
    EXPECT_EQ(Oids(contacts), u"13");
    EXPECT_EQ(CtsRecArrSetSize(contacts, -1), -1);
    EXPECT_EQ(CtsRecArrSetSize(contacts, 1), 1);
    EXPECT_EQ(Oids(contacts), u"1");
}

// The globals are saved and restored because InsertCtsRecSorted works on them. In name order,
// "brown" goes between Adams and Young, ignoring case. In company order, mid goes before Zeta, and
// ACME goes after Acme even though Aaron sorts before Young.
TEST(CtsOrder, SortedInsertFollowsTheLoadedOrder) {
    const CtsArray saved = g_CtsList;
    const LONG savedMode = g_CtsSortedByCompany;
    g_CtsList.RemoveAll();
    g_CtsList.Append(FiledContact(1, u"Adams", u"Zeta"));
    g_CtsList.Append(FiledContact(2, u"Young", u"Acme"));
    g_CtsSortedByCompany = 0;
    InsertCtsRecSorted(FiledContact(3, u"brown", u"Mid"));
    EXPECT_EQ(Oids(g_CtsList), u"132");

    g_CtsList.RemoveAll();
    g_CtsList.Append(FiledContact(2, u"Young", u"Acme"));
    g_CtsList.Append(FiledContact(1, u"Adams", u"Zeta"));
    g_CtsSortedByCompany = 1;
    InsertCtsRecSorted(FiledContact(3, u"brown", u"mid"));
    InsertCtsRecSorted(FiledContact(4, u"Aaron", u"ACME"));
    EXPECT_EQ(Oids(g_CtsList), u"2431");
    g_CtsList = saved;
    g_CtsSortedByCompany = savedMode;
}

}  // namespace
