// Items with very long texts, as another program may store them: the Day view, the task list and the
// contact list open with them and show each cut to its row with "..."; the previews and the cards
// wrap two million characters as readily as a line. A text that froze a view would stop the test at
// its own time limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "calendar/agenda_view.h"
#include "core/view_id.h"
#include "lists/cts_list.h"
#include "lists/task_view.h"
#include "platform/testing_pim.h"
#include "platform/poom.h"
#include "platform/testing_draw.h"
#include "program_fixture.h"
#include "resources/resource.h"
#include "tests/support/test_deadline.h"

namespace {

namespace pt = platform::testing;
using frametest::ProgramTest;

class LongText : public ProgramTest {
protected:
    // Opens the Day view drawn with one appointment and then, by a tap on its row and Enter, its preview.
    void OpenDrawnDayAndPreview(const std::u16string& subject, pt::DrawRecord& record, bool& listWrapped);

    // Each takes seconds with the sanitizers; a text walked once per character would take hours.
    testsupport::TestDeadline deadline_{std::chrono::seconds(120)};
};

// A text of `length` characters: words of a few letters, so that it could be cut anywhere.
std::u16string LongWords(char16_t first, std::size_t length) {
    std::u16string text;
    while (text.size() < length) {
        text += first;
        text += u"bcd ";
    }
    text.resize(length);
    return text;
}

// Whether one drawn text shows `full` cut with "..." (what fits a row never holds all of it); the
// contact list writes the last name first.
bool DrawsCut(const pt::DrawRecord& record, const std::u16string& full) {
    const auto texts = record.ScreenTexts();
    return std::any_of(texts.begin(), texts.end(), [&](const pt::DrawnText& t) {
        return t.text.ends_with(u"...") && t.text.size() <= 300 && t.text.find(full.substr(0, 9)) != std::u16string::npos;
    });
}

// Whether a drawn line is the head of `full` as wrapping gives it: a few words, not all of them.
bool DrawsWrappedHead(const pt::DrawRecord& record, const std::u16string& full) {
    const auto texts = record.ScreenTexts();
    return std::any_of(texts.begin(), texts.end(), [&](const pt::DrawnText& t) {
        return t.text.size() >= 4 && t.text.size() < 300 && full.starts_with(t.text);
    });
}

TEST_F(LongText, SixtyThousandCharacterTextsOpenTheDayTaskAndContactLists) {
    constexpr std::size_t kLength = 60000;
    const std::u16string subject = LongWords(u'A', kLength);
    const std::u16string task = LongWords(u'T', kLength);
    const std::u16string name = LongWords(u'N', kLength);
    FreezeTestDay();
    {
        Store store;
        store.Appt(subject.c_str(), DateRec(2026, 12, 10, 10), 60);
        store.Task(task.c_str(), DateRec(2026, 12, 10));
        auto contact = Store::Create<IContact>(olContactItem, IID_IContact);
        contact->put_FirstName(name.c_str());
        contact->put_LastName(u"Long");
        contact->put_Birthday(Store::Ole(DateRec(1980, 12, 10)));
        EXPECT_EQ(contact->Save(), S_OK);
    }
    pt::DrawRecord record;
    ParseCmdLine(u"TODAY");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(ViewId, kViewDay);
    EXPECT_TRUE(DrawsCut(record, subject));
    EXPECT_TRUE(DrawsCut(record, name));  // the birthday

    record.Clear();
    Command(IDM_VIEW_TASKS);
    ASSERT_EQ(ViewId, kViewTasks);
    EXPECT_TRUE(DrawsCut(record, task));

    record.Clear();
    Command(IDM_VIEW_CONTACTS);
    ASSERT_EQ(ViewId, kViewContacts);
    EXPECT_TRUE(DrawsCut(record, name));
}

void LongText::OpenDrawnDayAndPreview(const std::u16string& subject, pt::DrawRecord& record, bool& listWrapped) {
    FreezeTestDay();
    {
        Store store;
        store.Appt(subject.c_str(), DateRec(2026, 12, 10, 10), 60);
    }
    WriteSetting(u"AGENDAFMT", kAgendaDrawn);
    WriteSetting(u"STARTON30", kStartDay);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(ViewId, kViewDay);
    listWrapped = DrawsWrappedHead(record, subject);
    const auto rows = record.ScreenTextsContaining(subject.substr(0, 9));
    ASSERT_FALSE(rows.empty());
    pt::Tap((rows.front().rect.left + rows.front().rect.right) / 2, (rows.front().rect.top + rows.front().rect.bottom) / 2);
    pt::PumpUntilIdle();
    record.Clear();
    pt::Key(VK_RETURN);
    pt::PumpUntilIdle();
    ASSERT_EQ(ViewId, kViewApptPreview);
}

// The drawn Day list and the appointment preview wrap the subject over lines, each line measured
// from its own share of the text: a long subject opens both at once.
TEST_F(LongText, SixtyThousandCharacterSubjectWrapsInTheDrawnDayListAndThePreview) {
    const std::u16string subject = LongWords(u'A', 60000);
    pt::DrawRecord record;
    bool listWrapped = false;
    OpenDrawnDayAndPreview(subject, record, listWrapped);
    EXPECT_TRUE(listWrapped);
    EXPECT_TRUE(DrawsWrappedHead(record, subject));
}

constexpr std::size_t kHuge = 2000000;

// The task preview wraps the note from its head; the card of the task then shows it too.
TEST_F(LongText, TwoMillionCharacterTaskNoteOpensThePreview) {
    const std::u16string notes = LongWords(u'T', kHuge);
    LONG oid = -1;
    FreezeTestDay();
    {
        Store store;
        auto task = Store::Create<ITask>(olTaskItem, IID_ITask);
        task->put_Subject(u"Read the long note");
        task->put_Body(notes.c_str());
        task->put_DueDate(Store::Ole(DateRec(2026, 12, 10)));
        task->put_ReminderSet(VARIANT_FALSE);
        EXPECT_EQ(task->Save(), S_OK);
        task->get_Oid(&oid);
    }
    WriteSetting(u"STARTON30", kStartTasks);
    pt::DrawRecord record;
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(ViewId, kViewTasks);
    int row = 0;
    while (row < g_TskRows.Size() && g_TskRows[row].id != oid) ++row;
    ASSERT_LT(row, g_TskRows.Size());
    TapListRow(g_TskListState.list, row);
    record.Clear();
    pt::Key(VK_RETURN);
    pt::PumpUntilIdle();
    ASSERT_EQ(ViewId, kViewTaskPreview);
    EXPECT_TRUE(DrawsWrappedHead(record, notes));
}

// The contact's card wraps a name of two million characters (its company and notes go the same way).
TEST_F(LongText, TwoMillionCharacterContactOpensItsCard) {
    const std::u16string name = LongWords(u'N', kHuge);
    LONG oid = -1;
    {
        Store store;
        auto contact = Store::Create<IContact>(olContactItem, IID_IContact);
        contact->put_FirstName(name.c_str());
        contact->put_LastName(u"Long");
        contact->put_CompanyName(u"Long Names Ltd");
        EXPECT_EQ(contact->Save(), S_OK);
        contact->get_Oid(&oid);
    }
    WriteSetting(u"STARTON30", kStartContacts);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(ViewId, kViewContacts);
    int row = 0;
    while (row < g_CtsRows.Size() && g_CtsRows[row].id != oid) ++row;
    ASSERT_LT(row, g_CtsRows.Size());
    TapListRow(g_CtsListWnd, row);
    pt::DrawRecord record;
    bool cardShown = false;
    bool nameShown = false;
    pt::ActInsideModalLoop([&] {
        const HWND card = pt::ShownItemCard();
        cardShown = card != nullptr;
        pt::PumpUntilIdle();
        nameShown = DrawsWrappedHead(record, name);
        if (card) PostMessageW(card, WM_CLOSE, 0, 0);
    });
    pt::Key(VK_RETURN);
    pt::PumpUntilIdle();
    EXPECT_TRUE(cardShown);
    EXPECT_TRUE(nameShown);
}

// The preview is far taller than a bitmap may be: it still draws its head over the old screen.
TEST_F(LongText, AppointmentPreviewTallerThanABitmapDraws) {
    const std::u16string subject = LongWords(u'A', 120000);
    pt::DrawRecord record;
    bool listWrapped = false;
    OpenDrawnDayAndPreview(subject, record, listWrapped);
    EXPECT_TRUE(DrawsWrappedHead(record, subject));
}

}  // namespace
