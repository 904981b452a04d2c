// Categories: kind marks, sorted insertion, name-list tests, the colours and icons appointments
// take from their categories, and the merging of the side file, earlier marks and saved views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_settings.h"
#include "core/cat_record.h"
#include "core/view_id.h"
#include "platform/text.h"

namespace {

// Builds a record from a name, a colour and an icon, with -1 standing for no icon; every mark
// keeps the CatRecord default.
CatRecord Cat(const char16_t* name, COLORREF colour = kCatDefaultColour, LONG icon = -1) {
    CatRecord record;
    record.name = name;
    record.colour = colour;
    record.icon = icon;
    return record;
}

// Every test starts from an empty list, default settings and the month view.
class CatRecordTest : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Runs both before and after each test because g_CatList, g_Settings and ViewId are globals
    // that the merge and lookup functions read, so a value left by one test would change the next.
    static void Reset() {
        g_CatList = CatArray();
        g_Settings = AppSettings();
        ViewId = kViewMonth;
    }
};

TEST_F(CatRecordTest, KindMarksFollowTheirOwnOrder) {
    CatRecord record;
    EXPECT_EQ(record.colour, 0x6E0000u);
    const LONG kinds[] = {kCatKindCalendar, kCatKindTasks, kCatKindContacts, kCatKindNotes, kCatKindWallet};
    // Each kind is given 10 plus its own value, so reading back 10 to 14 from calendar through
    // wallet shows the five kinds are numbered 0 to 4 in that order, each with its own field.
    for (LONG kind : kinds) CatSetKindValue(record, false, kind, static_cast<DWORD>(10 + kind));
    EXPECT_EQ(record.calendarMark, 10u);
    EXPECT_EQ(record.taskMark, 11u);
    EXPECT_EQ(record.contactMark, 12u);
    EXPECT_EQ(record.notesMark, 13u);
    EXPECT_EQ(record.walletMark, 14u);
    for (LONG kind : kinds) EXPECT_EQ(CatGetKindValue(record, false, kind), static_cast<DWORD>(10 + kind));

    // Kind 7 is none of the five: setting it without the shared flag writes no field, and
    // sharedMark stays 0.
    CatSetKindValue(record, false, 7, 99);  // unknown kinds change nothing
    EXPECT_EQ(record.sharedMark, 0u);
    // With the shared flag the value goes to sharedMark whatever the kind, so taskMark keeps its
    // 11.
    CatSetKindValue(record, true, kCatKindTasks, 5);
    EXPECT_EQ(record.sharedMark, 5u);
    EXPECT_EQ(record.taskMark, 11u);
    EXPECT_EQ(CatGetKindValue(record, true, kCatKindTasks), 5u);
    // Reading an unknown kind without the shared flag still gives sharedMark (5 here), unlike
    // setting, which writes nothing.
    EXPECT_EQ(CatGetKindValue(record, false, 7), 5u);
}

// AddCatSorted returns the slot where the name went, comparing without case: home→0, Work→1,
// Personal falls between them→1, zoo after home, Personal, Work→3, Apple→0, leaving Apple, home,
// Personal, Work, zoo.
TEST_F(CatRecordTest, AddCatSortedIgnoresCase) {
    EXPECT_EQ(AddCatSorted(u"home"), 0);
    EXPECT_EQ(AddCatSorted(u"Work"), 1);
    EXPECT_EQ(AddCatSorted(u"Personal"), 1);
    EXPECT_EQ(AddCatSorted(u"zoo"), 3);
    EXPECT_EQ(AddCatSorted(u"Apple"), 0);
    ASSERT_EQ(g_CatList.Size(), 5);
    EXPECT_EQ(g_CatList[2].name, u"Personal");
    EXPECT_EQ(g_CatList[2].colour, kCatDefaultColour);
    // A whole name matches without case; a prefix such as "Person" does not.
    EXPECT_TRUE(CatNameExists(u"PERSONAL"));
    EXPECT_FALSE(CatNameExists(u"Person"));
}

TEST_F(CatRecordTest, CatListHas) {
    // Empty text or an empty name never matches, even when the text is only spaces.
    EXPECT_FALSE(CatListHas(u"", u"Work"));
    EXPECT_FALSE(CatListHas(u"   ", u""));
    // Items are split at commas, trimmed and compared without case; empty items are passed over.
    EXPECT_TRUE(CatListHas(u"Home, ,  work  ,Travel", u"Work"));
    EXPECT_FALSE(CatListHas(u"Homework", u"Work"));
}

TEST_F(CatRecordTest, SplitCatListTakesColourAndIcon) {
    g_CatList.Append(Cat(u"Work", 0x0000FF, -1));
    g_CatList.Append(Cat(u"Home", 0x00FF00, 7));
    g_CatList.Append(Cat(u"Gym", 0xFF0000, -1));

    struct Case {
        const char16_t* text;
        bool applyIcon;
        COLORREF colour;
        LONG icon;
    };
    // Without the icon flag the colour is that of the first known name. With it, the first name
    // that has an icon gives colour and icon; if none has one, the last known name's colour is
    // used; no known name leaves kApptDefaultColour.
    constexpr Case cases[] = {
        {u" work , Home ", false, 0x0000FF, -1},  // colour of the first known category
        {u"Work,Home", true, 0x00FF00, 7},        // the first category with an icon
        {u"Work,Gym", true, 0xFF0000, -1},        // none has one: the last known colour
        {u"Unknown", true, kApptDefaultColour, -1},
    };
    for (const Case& c : cases) {
        ApptRecord appt;
        SplitCatList(appt, c.text, c.applyIcon);
        EXPECT_EQ(appt.colour, c.colour) << platform::ToUtf8(c.text);
        EXPECT_EQ(appt.icon, c.icon) << platform::ToUtf8(c.text);
    }
    ApptRecord appt;
    // The empty item is dropped, while the unknown name stays on the appointment and is joined
    // back with a bare comma.
    SplitCatList(appt, u"Unknown,,Work", false);
    EXPECT_EQ(JoinApptCats(appt), u"Unknown,Work");
    EXPECT_EQ(g_CatList.Size(), 3);  // unknown names do not join the list
}

// The lookups by name go through an index of the list: every way the list changes is seen by the
// next lookup, and a name held in two spellings finds both records in list order.
TEST_F(CatRecordTest, LookupsByNameFollowEveryChangeOfTheList) {
    g_CatList.Append(Cat(u"Work"));
    g_CatList.Append(Cat(u"Home"));
    EXPECT_EQ(FindCatIndex(u"HOME"), 1);
    EXPECT_EQ(FindCatIndex(u"Garden"), -1);

    struct Step {
        const char* what;
        void (*change)();
        const char16_t* name;
        int index;
    };
    // Traced: Apple goes in front, so home moves to 2; Garden appends at 3; removing Apple moves
    // garden to 2; SetAt puts Office in Work's slot; three names replace three, putting Xray at 2;
    // a moved-in array gives Travel at 0; a copy gives Golf, Music.
    const Step steps[] = {
        {"inserted in front", [] { AddCatSorted(u"Apple"); }, u"home", 2},
        {"appended", [] { g_CatList.Append(Cat(u"Garden")); }, u"GARDEN", 3},
        {"removed", [] { g_CatList.RemoveAt(0); }, u"garden", 2},
        {"removed, gone", [] {}, u"Apple", -1},
        {"replaced", [] { g_CatList.SetAt(0, Cat(u"Office")); }, u"office", 0},
        {"emptied and filled with as many",
         [] {
             // The list is refilled to the same size it had, so a lookup that only watched the
             // size would keep stale slots.
             g_CatList.RemoveAll();
             for (const char16_t* name : {u"Zoo", u"Yard", u"Xray"}) g_CatList.Append(Cat(name));
         },
         u"xray", 2},
        {"emptied, the old name", [] {}, u"garden", -1},
        {"moved in whole",
         [] {
             CatArray fresh;
             fresh.Append(Cat(u"Travel"));
             g_CatList = std::move(fresh);
         },
         u"TRAVEL", 0},
        {"copied in",
         [] {
             CatArray other;
             other.Append(Cat(u"Golf"));
             other.Append(Cat(u"Music"));
             CopyCatList(other, g_CatList);
         },
         u"music", 1},
    };
    // Both lookups must agree after each change: FindCatIndex gives the slot and CatNameExists is
    // true only when that slot is 0 or more.
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(FindCatIndex(s.name), s.index) << s.what;
        EXPECT_EQ(CatNameExists(s.name), s.index >= 0) << s.what;
    }

    // Two spellings of one name: the first decides a colour, and an icon is looked for in both.
    g_CatList = CatArray();
    g_CatList.Append(Cat(u"Work", 0x0000FF, -1));
    g_CatList.Append(Cat(u"Home", 0x00FF00, -1));
    g_CatList.Append(Cat(u"WORK", 0xFF0000, 4));
    // FindCatIndex gives the first spelling in list order, FindCatIndexes every one.
    EXPECT_EQ(FindCatIndex(u"work"), 0);
    EXPECT_EQ(FindCatIndexes(u"work"), (std::vector<int>{0, 2}));
    ApptRecord plain;
    // Without the icon flag the first spelling decides, so Work's 0x0000FF wins over WORK's
    // 0xFF0000.
    SplitCatList(plain, u"work", false);
    EXPECT_EQ(plain.colour, 0x0000FFu);
    ApptRecord withIcon;
    // With the icon flag the later spelling WORK, which has icon 4, supplies both its icon and its
    // colour.
    SplitCatList(withIcon, u"work", true);
    EXPECT_EQ(withIcon.colour, 0xFF0000u);
    EXPECT_EQ(withIcon.icon, 4);
}

TEST_F(CatRecordTest, FileGivesColoursAndEarlierMarksSurvive) {
    CatArray list;  // as the PIM store's table spells the names
    list.Append(Cat(u"Work"));
    list.Append(Cat(u"Home"));
    list.Append(Cat(u"New"));

    // File records match list names without case; "Gone" has no list entry and is not added, so
    // the size stays 3.
    CatArray file;
    CatRecord stored = Cat(u"WORK", 0x123456, 4);
    stored.taskMark = 0;
    stored.calendarMark = 1;
    file.Append(stored);
    file.Append(Cat(u"Gone", 0x654321, 2));
    CatRecord home = Cat(u"home", 0x00AA00, -1);
    home.contactMark = 1;
    file.Append(home);

    CatArray previous;
    CatRecord ticked = Cat(u"Work", 0x999999, 9);
    ticked.taskMark = 1;  // ticked in the task filter while running
    previous.Append(ticked);

    MergeCatFileAndMarks(list, file, previous);
    ASSERT_EQ(list.Size(), 3);
    EXPECT_EQ(list[0].name, u"Work");
    // The colour and icon come from the file's "WORK" record; the earlier record's 0x999999 and 9
    // are not used.
    EXPECT_EQ(list[0].colour, 0x123456u);
    EXPECT_EQ(list[0].icon, 4);
    // The marks come from the earlier record, not the file: taskMark 1 is kept and calendarMark is
    // 0 though the file said 1.
    EXPECT_EQ(list[0].taskMark, 1u);
    EXPECT_EQ(list[0].calendarMark, 0u);  // all six marks come back from before the load
    // Home has no earlier record, so its contactMark is taken from the file.
    EXPECT_EQ(list[1].colour, 0x00AA00u);
    EXPECT_EQ(list[1].contactMark, 1u);
    // "New" has neither a file nor an earlier record and keeps the defaults.
    EXPECT_EQ(list[2].colour, kCatDefaultColour);
    EXPECT_EQ(list[2].icon, -1);
}

TEST_F(CatRecordTest, SavedViewMarksApplyToTheCurrentViewOnly) {
    auto make = [](DWORD calendar, DWORD task, DWORD shared) {
        CatArray list;
        for (const char16_t* name : {u"Work", u"Home"}) {
            CatRecord r = Cat(name);
            r.calendarMark = calendar;
            r.taskMark = task;
            r.sharedMark = shared;
            list.Append(r);
        }
        return list;
    };
    // The saved view holds only "work", in lower case, with three marks set, so Home is the name
    // missing from it.
    CatArray saved;
    CatRecord work = Cat(u"work");
    work.calendarMark = 1;
    work.taskMark = 1;
    work.sharedMark = 1;
    saved.Append(work);

    struct Case {
        LONG view;
        LONG globalFilter, globalOn, scheduleOn, taskOn;
        DWORD calendar0, calendar1, task0, task1, shared0, shared1;
    };
    // Month and day views with the schedule filter on take calendar marks; the tasks view takes
    // task marks, or shared marks when globalFilter and globalFilterOn are both set; otherwise
    // nothing changes. A taken mark is 1 for work and 0 for Home, which is missing from the saved
    // view.
    constexpr Case cases[] = {
        {kViewMonth, 0, 0, 1, 0, 1, 0, 7, 7, 7, 7},
        {kViewDay, 0, 0, 1, 0, 1, 0, 7, 7, 7, 7},
        {kViewMonth, 0, 0, 0, 1, 7, 7, 7, 7, 7, 7},  // schedule filter off: nothing changes
        {kViewTasks, 0, 0, 1, 1, 7, 7, 1, 0, 7, 7},
        {kViewTasks, 1, 1, 0, 0, 7, 7, 7, 7, 1, 0},  // the shared filter
        {kViewTasks, 1, 0, 0, 1, 7, 7, 1, 0, 7, 7},  // shared setting without the shared filter on
        {kViewNotes, 0, 0, 1, 1, 7, 7, 7, 7, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view);
        ViewId = c.view;
        g_Settings.globalFilter = c.globalFilter;
        g_Settings.globalFilterOn = c.globalOn;
        g_Settings.scheduleFilterOn = c.scheduleOn;
        g_Settings.taskFilterOn = c.taskOn;
        // Every mark starts at 7, so any mark the merge leaves alone still reads 7.
        CatArray list = make(7, 7, 7);
        MergeCatArrays(saved, list);
        EXPECT_EQ(list[0].calendarMark, c.calendar0);
        EXPECT_EQ(list[1].calendarMark, c.calendar1);
        EXPECT_EQ(list[0].taskMark, c.task0);
        EXPECT_EQ(list[1].taskMark, c.task1);
        EXPECT_EQ(list[0].sharedMark, c.shared0);
        EXPECT_EQ(list[1].sharedMark, c.shared1);
    }
}

TEST_F(CatRecordTest, CopyCatListReplacesTheTarget) {
    CatArray source;
    source.Append(Cat(u"A", 1));
    CatArray target;
    target.Append(Cat(u"Old"));
    target.Append(Cat(u"Older"));
    // The target's two records are replaced, not added to.
    CopyCatList(source, target);
    ASSERT_EQ(target.Size(), 1);
    EXPECT_EQ(target[0].name, u"A");
    std::u16string title = u"Tasks";
    // With the default settings restored by Reset, no tag is added to the title.
    AppendFilterTag(title);
    EXPECT_EQ(title, u"Tasks");
}

}  // namespace
