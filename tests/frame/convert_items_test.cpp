// Converting an item to the other kind and making an appointment for a contact, as the user does it
// through the menus, in the list-style editors and in the forms, over a calendar another program
// made: a weekly series with two changed occurrences, a task and a contact. The new item's editor
// opens filled from the old item; Cancel leaves the store's files byte for byte; Done stores the new
// item and removes the old one, of a series only the occurrence converted.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/cmd_line.h"
#include "core/cts_loading.h"
#include "core/cur_item.h"
#include "core/link_table.h"
#include "core/tsk_loading.h"
#include "core/view_id.h"
#include "editors/appt_editor_state.h"
#include "editors/appt_form_fields.h"
#include "editors/editor_state.h"
#include "editors/tsk_list_editor.h"
#include "lists/cts_list.h"
#include "lists/task_view.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "program_fixture.h"
#include "resources/resource.h"
#include "tests/support/menu_keys.h"
#include "tests/support/paint_again.h"
#include "tests/support/shows_subject.h"
#include "tests/support/store_bytes.h"

namespace {

namespace pt = platform::testing;

enum class Editor { List, Form };
constexpr Editor kEditors[] = {Editor::List, Editor::Form};

// Today is Wednesday 25 March 2009. The sync meets on Wednesdays from the 18th, five times; today in
// another room, on 1 April moved to Thursday afternoon.
constexpr char kCalendar[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvia tests//Convert//EN\r\n"
    "BEGIN:VEVENT\r\nUID:sync@convert\r\nSUMMARY:Team sync\r\nDTSTART:20090318T100000\r\nDURATION:PT1H\r\n"
    "RRULE:FREQ=WEEKLY;COUNT=5\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:sync@convert\r\nRECURRENCE-ID:20090325T100000\r\nSUMMARY:Team sync (room 2)\r\n"
    "DESCRIPTION:Bring the figures\r\nDTSTART:20090325T100000\r\nDURATION:PT1H\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:sync@convert\r\nRECURRENCE-ID:20090401T100000\r\nSUMMARY:Team sync (moved)\r\n"
    "DTSTART:20090402T150000\r\nDURATION:PT1H\r\nEND:VEVENT\r\n"
    "BEGIN:VTODO\r\nUID:plans@convert\r\nSUMMARY:A1: Review plans\r\nDESCRIPTION:Draft two\r\n"
    "DUE;VALUE=DATE:20090331\r\nEND:VTODO\r\n"
    "END:VCALENDAR\r\n";
constexpr char kCards[] =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berg;Anna;;;\r\nTEL;TYPE=CELL:+1 555 0100\r\nEND:VCARD\r\n";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool HasLineWith(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

class ConvertItems : public frametest::ProgramTest, public ::testing::WithParamInterface<Editor> {
protected:
    ConvertItems() { FreezeFixtureDay(); }

    void Start(LONG startView) {
        // The links an earlier program of this process held are none of this device's.
        g_LinkTable.RemoveAll();
        ImportFile("week.ics", kCalendar);
        ImportFile("cards.vcf", kCards);
        WriteSetting(u"STARTON30", startView);
        WriteSetting(u"LISTEDIT", GetParam() == Editor::List ? 1 : 0);
        ASSERT_NE(Open(), nullptr);
    }

    std::vector<std::string> Appointments() {
        return Lines(Devicectl({"pim", "list", "appointments", "--from", "2009-03-01", "--to", "2009-04-30"}));
    }
    std::vector<std::string> Tasks() { return Lines(Devicectl({"pim", "list", "tasks"})); }

    // The subject's row of today's Day view, where the program starts, tapped.
    void SelectToday(const std::u16string& subject) {
        ASSERT_EQ(ViewId, kViewDay);
        pt::DrawRecord record;
        testsupport::InvalidateWithChildren(g_Frame.mainWnd);
        pt::PumpUntilIdle();
        for (const auto& t : ViewTexts(record)) {
            if (!testsupport::ShowsSubject(t.text, subject)) continue;
            pt::Tap((t.rect.left + t.rect.right) / 2, (t.rect.top + t.rect.bottom) / 2);
            pt::PumpUntilIdle();
            return;
        }
        FAIL() << "the Day view draws no " << platform::ToUtf8(subject) << "\n" << Dump(record);
    }

    // The list row showing the item, tapped.
    static void TapRowOf(HWND list, const ListRowArray& rows, LONG oid) {
        for (int i = 0; i < rows.Size(); ++i) {
            if (rows[i].id != oid) continue;
            TapListRow(list, i);
            return;
        }
        FAIL() << "no row shows the item";
    }

    // The subject the new item's editor shows.
    static std::u16string ShownSubject(HWND dialog) {
        if (GetDlgItem(dialog, IDC_TSK_FIELD_LIST)) return g_TskEditor.subject;
        if (GetDlgItem(dialog, IDC_APPT_FIELD_LIST)) return g_ApptEditor.subject;
        const int id = GetDlgItem(dialog, IDC_TSK_SUBJECT) ? IDC_TSK_SUBJECT : kApptSubjectId;
        return DlgItemText(dialog, id, 256);
    }

    // The menu entry chosen; in the editor it opens, its subject read, then Done or Cancel. False when
    // no editor opened.
    bool InEditor(const std::vector<std::u16string>& path, bool done, std::u16string& subject) {
        bool opened = false;
        EXPECT_TRUE(testsupport::ChooseFromMenuPath(path, [&](HWND dialog) {
            opened = dialog != nullptr;
            if (!dialog) return;
            subject = ShownSubject(dialog);
            if (done) {
                pt::Key(VK_TSOFT1);
                pt::PumpUntilIdle();
            } else {
                testsupport::ChooseFromMenu(u"Cancel");
            }
        }));
        pt::PumpUntilIdle();
        return opened;
    }
};

// "Appt. to Task" on one occurrence deleted the whole series with its changed occurrences as the task
// editor opened, and Cancel kept the task and left the series gone.
TEST_P(ConvertItems, AnOccurrenceBecomesATaskOnDoneAndOnlyThatOccurrenceGoes) {
    Start(kStartDay);
    const std::vector<std::string> appointments = Appointments();
    ASSERT_TRUE(HasLineWith(appointments, "Team sync (room 2)")) << Devicectl({"pim", "list", "appointments"});
    const std::vector<std::string> tasks = Tasks();
    ASSERT_NO_FATAL_FAILURE(SelectToday(u"Team sync (room 2)"));
    const std::string before = testsupport::StoreBytes();

    std::u16string subject;
    ASSERT_TRUE(InEditor({u"More", u"Appt. To Task "}, false, subject));
    EXPECT_EQ(platform::ToUtf8(subject), "Team sync (room 2)") << "the changed occurrence's own subject";
    EXPECT_TRUE(testsupport::StoreBytes() == before) << "Cancel wrote to the store";
    EXPECT_EQ(Appointments(), appointments);
    EXPECT_EQ(Tasks(), tasks);

    ASSERT_NO_FATAL_FAILURE(SelectToday(u"Team sync (room 2)"));
    ASSERT_TRUE(InEditor({u"More", u"Appt. To Task "}, true, subject));
    std::vector<std::string> left;
    for (const std::string& line : appointments)
        if (line.find("Team sync (room 2)") == std::string::npos) left.push_back(line);
    EXPECT_EQ(Appointments(), left) << "the series and its other changed occurrence stay";
    EXPECT_TRUE(HasLineWith(Tasks(), "Team sync (room 2)"));
    EXPECT_EQ(Tasks().size(), tasks.size() + 1);
}

// "Task To Appt." deleted the task and stored the appointment before its editor opened, so Cancel
// left both changes.
TEST_P(ConvertItems, ATaskBecomesAnAppointmentOnDoneAndStaysOnCancel) {
    Start(kStartTasks);
    ASSERT_EQ(ViewId, kViewTasks);
    const std::vector<std::string> appointments = Appointments();
    const std::vector<std::string> tasks = Tasks();
    ASSERT_TRUE(HasLineWith(tasks, "A1: Review plans"));
    ASSERT_EQ(g_TskList.Size(), 1);
    const LONG task = g_TskList[0].oid;
    ASSERT_NO_FATAL_FAILURE(TapRowOf(g_TskListState.list, g_TskRows, task));
    const std::string before = testsupport::StoreBytes();

    std::u16string subject;
    ASSERT_TRUE(InEditor({u"More", u"More", u"Task To Appt."}, false, subject));
    EXPECT_EQ(platform::ToUtf8(subject), "Review plans") << "without its letter and number";
    EXPECT_TRUE(testsupport::StoreBytes() == before) << "Cancel wrote to the store";
    EXPECT_EQ(Tasks(), tasks);

    ASSERT_NO_FATAL_FAILURE(TapRowOf(g_TskListState.list, g_TskRows, task));
    ASSERT_TRUE(InEditor({u"More", u"More", u"Task To Appt."}, true, subject));
    EXPECT_FALSE(HasLineWith(Tasks(), "Review plans"));
    const std::vector<std::string> after = Appointments();
    EXPECT_EQ(after.size(), appointments.size() + 1);
    EXPECT_TRUE(HasLineWith(after, "\tReview plans"));
}

// The converted task's texts were left as the seed of the next new item's editor once the
// conversion was cancelled: Menu > New Task then opened on texts that were gone, and the program
// aborted. The next new task and appointment open empty, and their Cancel writes nothing.
TEST_P(ConvertItems, NewItemsAfterACancelledConversionOpenEmpty) {
    Start(kStartTasks);
    ASSERT_EQ(ViewId, kViewTasks);
    ASSERT_EQ(g_TskList.Size(), 1);
    ASSERT_NO_FATAL_FAILURE(TapRowOf(g_TskListState.list, g_TskRows, g_TskList[0].oid));
    const std::string before = testsupport::StoreBytes();
    std::u16string subject;
    ASSERT_TRUE(InEditor({u"More", u"More", u"Task To Appt."}, false, subject));
    ASSERT_EQ(platform::ToUtf8(subject), "Review plans");

    subject = u"(not read)";
    ASSERT_TRUE(InEditor({u"New Task"}, false, subject)) << "New Task opened no editor";
    EXPECT_EQ(platform::ToUtf8(subject), "") << "the new task took the cancelled conversion's texts";
    Command(IDM_VIEW_MONTH);
    subject = u"(not read)";
    ASSERT_TRUE(InEditor({u"New Appt."}, false, subject)) << "New Appt. opened no editor";
    EXPECT_EQ(platform::ToUtf8(subject), "") << "the new appointment took the cancelled conversion's texts";
    EXPECT_TRUE(testsupport::StoreBytes() == before) << "Cancel wrote to the store";
}

// "Appt. For Contact" stored the appointment before its editor opened, so Cancel left it.
TEST_P(ConvertItems, AnAppointmentForAContactIsStoredAndLinkedOnlyOnDone) {
    Start(kStartContacts);
    ASSERT_EQ(ViewId, kViewContacts);
    const std::vector<std::string> appointments = Appointments();
    ASSERT_GT(g_CtsList.Size(), 0);
    const LONG contact = g_CtsList[0].oid;
    ASSERT_NO_FATAL_FAILURE(TapRowOf(g_CtsListWnd, g_CtsRows, contact));
    const std::string before = testsupport::StoreBytes();

    std::u16string subject;
    ASSERT_TRUE(InEditor({u"More", u"More", u"Appt. For Contact"}, false, subject));
    EXPECT_EQ(platform::ToUtf8(subject), "Anna Berg");
    EXPECT_TRUE(testsupport::StoreBytes() == before) << "Cancel wrote to the store";
    EXPECT_LT(FindLinkByKey(g_LinkTable, contact), 0);

    ASSERT_NO_FATAL_FAILURE(TapRowOf(g_CtsListWnd, g_CtsRows, contact));
    ASSERT_TRUE(InEditor({u"More", u"More", u"Appt. For Contact"}, true, subject));
    const std::vector<std::string> after = Appointments();
    EXPECT_EQ(after.size(), appointments.size() + 1);
    EXPECT_TRUE(HasLineWith(after, "\tAnna Berg"));
    const int link = FindLinkByKey(g_LinkTable, contact);
    ASSERT_GE(link, 0) << "the appointment is linked to the contact";
    const PoomPtr<IAppointment> linked =
        GetPoomItem<IAppointment>(GetPoomApp(), g_LinkTable[link].target, IID_IAppointment);
    ASSERT_TRUE(linked);
    BSTR text = nullptr;
    linked->get_Subject(&text);
    EXPECT_EQ(platform::ToUtf8(TakeBstr(text)), "Anna Berg");
}

INSTANTIATE_TEST_SUITE_P(Editors, ConvertItems, ::testing::ValuesIn(kEditors),
                         [](const ::testing::TestParamInfo<Editor>& info) {
                             return info.param == Editor::List ? std::string("List") : std::string("Form");
                         });

}  // namespace
