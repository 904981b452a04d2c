// Notes stored by other programs break lines with a bare LF or CR and hold tabs: the appointment, task
// and contact previews draw each line on its own and a tab as white space, never a control character's box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "agenda_fixture.h"
#include "calendar/agenda_switch.h"
#include "calendar/agenda_view.h"
#include "core/cts_loading.h"
#include "core/poom_session.h"
#include "core/tsk_loading.h"
#include "platform/text.h"
#include "platform/testing_draw.h"

namespace {

using loadtest::NewContact;
using loadtest::NewTask;

// LF, tab, CR alone and CR LF, as other programs leave them in the store.
constexpr const char16_t* kNote = u"Buy milk\nCall\tHome\rTwo\r\nEnd";

class PreviewNoteLines : public agendatest::AgendaTest {
protected:
    // The texts drawn while the item's preview opens and paints.
    template <class Show>
    static std::vector<std::u16string> PreviewTexts(LONG oid, decltype(g_CurItem.kind) kind, Show show, LONG view) {
        const platform::testing::DrawRecord record;
        g_CurItem.oid = oid;
        g_CurItem.kind = kind;
        show();
        EXPECT_EQ(ViewId, view);
        HDC dc = GetDC(g_Agenda.wnd);
        PaintAgendaView(dc);
        ReleaseDC(g_Agenda.wnd, dc);
        std::vector<std::u16string> texts;
        for (const platform::testing::DrawnText& drawn : record.TextsDrawn()) texts.push_back(drawn.text);
        return texts;
    }

    static void ExpectTheNoteLineByLine(const std::vector<std::u16string>& texts) {
        for (const std::u16string& text : texts)
            EXPECT_EQ(text.find_first_of(u"\r\n\t"), std::u16string::npos) << platform::ToUtf8(text);
        for (const char16_t* line : {u"Buy milk", u"Call Home", u"Two", u"End"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << platform::ToUtf8(line);
    }
};

TEST_F(PreviewNoteLines, AppointmentPreviewDrawsEachLineAndTabsAsBlanks) {
    const LONG oid = AddAppt({u"Standup", DateRec(2009, 3, 10), 30});
    {
        const PoomPtr<IAppointment> appt = GetPoomItem<IAppointment>(GetPoomApp(), oid, IID_IAppointment);
        ASSERT_EQ(appt->put_Body(kNote), S_OK);
        ASSERT_EQ(appt->Save(), S_OK);
    }
    LoadMonth();
    ExpectTheNoteLineByLine(PreviewTexts(oid, kItemAppt, [] { ShowApptPreview(1); }, kViewApptPreview));
}

TEST_F(PreviewNoteLines, TaskPreviewDrawsEachLineAndTabsAsBlanks) {
    const LONG oid = AddTask({u"Errands", DateRec(2009, 3, 12), olImportanceNormal, u"", false, kNote});
    LoadTskList(1);
    ExpectTheNoteLineByLine(PreviewTexts(oid, kItemTask, [] { ShowTskPreview(1); }, kViewTaskPreview));
}

TEST_F(PreviewNoteLines, ContactPreviewDrawsEachLineAndTabsAsBlanks) {
    SetOsMajor(4);  // before version 5 the program shows a contact in its own preview
    const LONG oid = AddContact({.first = u"Ada", .last = u"Byron", .company = u"", .body = kNote});
    LoadCtsList(1);
    ExpectTheNoteLineByLine(PreviewTexts(oid, kItemContact, [] { ShowCtsPreview(1); }, kViewContactPreview));
}

}  // namespace
