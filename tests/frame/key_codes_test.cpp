// The views' keys go by the key pressed, not by the character its code happens to equal: the pound
// key toggles what '#' toggles and shows no other view; End, whose code is that of '#', toggles
// nothing; the star key and Talk, whose codes are those of 'w' and 'r', neither page nor scroll; the
// phone's End key, whose code is that of 's', shows no view.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "calendar/agenda_view.h"
#include "calendar/calendar_state.h"
#include "core/app_settings.h"
#include "core/cmd_line.h"
#include "core/view_id.h"
#include "platform/shell.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "program_fixture.h"
#include "ui/dialog_conventions.h"

namespace {

namespace pt = platform::testing;
using frametest::Middle;

// Press is static, so the capture-free lambdas in the test below can call it as well as the test
// body.
class KeyCodes : public frametest::ProgramTest {
protected:
    // Any dialog a key opens (the star key's character opens the links) is cancelled.
    static void Press(UINT key) {
        // Earlier dialogs are cleared and a Cancel is queued before the key goes in, so each press
        // starts with no dialogs recorded and has an answer ready for any dialog it opens.
        pt::ClearDialogs();
        pt::AnswerDialog(kDlgCancel);
        pt::Key(key);
        pt::PumpUntilIdle();
    }
};

std::u16string LongText() {
    std::u16string text;
    for (int line = 1; line <= 60; ++line) text += u"Line " + platform::FromUtf8(std::to_string(line)) + u"\r\n";
    return text;
}

// Each case opens the program from its settings, reaches one view, reads a value, presses one key,
// then checks that the view stayed and that the value changed exactly when the case says it
// should.
TEST_F(KeyCodes, KeysActByTheKeyNotByTheCharacterOfItsCode) {
    FreezeTestDay();
    // It stays -1 until the saved task's oid is read; taskComplete asks about that oid.
    LONG longTask = -1;
    {
        // The block ends the Store before the program opens. Twelve 10-minute blocks: i / 4 picks
        // the hour from 11 to 13 and (i % 4) * 15 the quarter, so i = 5 lands at 12:15.
        Store store;
        // Enough for the month view's day pane to scroll.
        for (int i = 0; i < 12; ++i) store.Appt(u"Block", DateRec(2026, 12, 10, 11 + i / 4, (i % 4) * 15), 10);
        PoomPtr<IAppointment> appt = Store::Create<IAppointment>(olAppointmentItem, IID_IAppointment);
        appt->put_Subject(u"Dentist");
        appt->put_Start(Store::Ole(DateRec(2026, 12, 10, 10, 0)));
        appt->put_Duration(60);
        appt->put_ReminderSet(VARIANT_FALSE);
        appt->put_Body(LongText().c_str());
        EXPECT_EQ(appt->Save(), S_OK);
        // Alone on the next day.
        PoomPtr<ITask> task = Store::Create<ITask>(olTaskItem, IID_ITask);
        task->put_Subject(u"Long note");
        task->put_DueDate(Store::Ole(DateRec(2026, 12, 11)));
        task->put_ReminderSet(VARIANT_FALSE);
        task->put_Body(LongText().c_str());
        EXPECT_EQ(task->Save(), S_OK);
        task->get_Oid(&longTask);
    }
    using Reach = std::function<void(const pt::DrawRecord&)>;
    // A failed ASSERT in this lambda returns only from the lambda; the case's own ASSERT_EQ on the
    // view then stops the test.
    const auto tap = [](std::u16string_view text) -> Reach {
        return [text](const pt::DrawRecord& record) {
            const auto at = Drawn(record, text);
            ASSERT_TRUE(at) << Dump(record);
            pt::Tap(Middle(*at).x, Middle(*at).y);
            pt::PumpUntilIdle();
        };
    };
    // The view the program opens on is already the one under test.
    const Reach nothing = [](const pt::DrawRecord&) {};
    // The day pane one step down, so that it can go either way.
    const Reach paneScrolled = [](const pt::DrawRecord&) {
        Press('3');
        ASSERT_EQ(DayPaneScroll, 1);
    };
    // The task is captured by reference, which holds because the cases live no longer than these
    // lambdas.
    const Reach nextDayTask = [&](const pt::DrawRecord& record) {
        Press(VK_RIGHT);
        tap(u"Long note")(record);
    };
    // The item's preview one page down, so that it can go either way.
    const auto pagedPreview = [](const Reach& select) -> Reach {
        // The selecting step is copied into the closure, so the returned Reach can outlive the
        // argument passed in. Enter opens the preview and 'R' pages it.
        return [select](const pt::DrawRecord& record) {
            select(record);
            Press(VK_RETURN);
            Press('R');
            ASSERT_GT(GetViewScrollPos(), 0);
        };
    };
    using Observe = std::function<std::string()>;
    // Each reader returns a string, so one comparison fits every kind of value and a failure can
    // print both readings.
    const Observe splitMonth = [] { return std::to_string(g_Settings.splitMonth); };
    const Observe taskPreview = [] { return std::to_string(g_Settings.taskPreview); };
    const Observe paneScroll = [] { return std::to_string(DayPaneScroll); };
    const Observe previewScroll = [] { return std::to_string(GetViewScrollPos()); };
    // longTask is captured by reference and read after the store block has filled it in.
    const Observe taskComplete = [&] { return std::to_string(TaskComplete(longTask)); };

    // The case's reach step runs against the draw record to bring the program to the case's view;
    // changes is the expected outcome of the press.
    struct Case {
        const char* where;
        LONG startOn;
        LONG agendaFmt;
        Reach reach;
        LONG view;
        UINT key;
        const char* keyName;
        Observe observe;
        bool changes;
    };
    // Keys come in pairs that share a view and a start, so a key expected to act proves the value
    // can move. For example, '1' after paneScrolled must move the pane from 1, while the star key
    // and Talk must leave it there.
    const Case cases[] = {
        {"month", kStartMonth, 1, nothing, kViewMonth, VK_TPOUND, "#", splitMonth, true},
        {"month", kStartMonth, 1, nothing, kViewMonth, VK_END, "End", splitMonth, false},
        {"month", kStartMonth, 1, paneScrolled, kViewMonth, VK_TSTAR, "*", paneScroll, false},
        {"month", kStartMonth, 1, paneScrolled, kViewMonth, VK_TTALK, "Talk", paneScroll, false},
        {"month", kStartMonth, 1, paneScrolled, kViewMonth, '1', "1", paneScroll, true},
        {"task list", kStartTasks, 1, tap(u"Long note"), kViewTasks, VK_TPOUND, "#", taskPreview, true},
        {"task list", kStartTasks, 1, tap(u"Long note"), kViewTasks, VK_END, "End", taskPreview, false},
        {"task list", kStartTasks, 1, tap(u"Long note"), kViewTasks, VK_TEND, "End (phone)", taskPreview,
         false},
        {"task preview", kStartTasks, 1, pagedPreview(tap(u"Long note")), kViewTaskPreview, VK_TSTAR, "*",
         previewScroll, false},
        {"task preview", kStartTasks, 1, pagedPreview(tap(u"Long note")), kViewTaskPreview, VK_TTALK, "Talk",
         previewScroll, false},
        {"task preview", kStartTasks, 1, pagedPreview(tap(u"Long note")), kViewTaskPreview, VK_TPOUND, "#",
         previewScroll, false},
        {"task preview", kStartTasks, 1, pagedPreview(tap(u"Long note")), kViewTaskPreview, 'W', "W",
         previewScroll, true},
        {"appointment preview", kStartDay, kAgendaDrawn, pagedPreview(tap(u"Dentist")), kViewApptPreview, VK_TSTAR,
         "*", previewScroll, false},
        {"appointment preview", kStartDay, kAgendaDrawn, pagedPreview(tap(u"Dentist")), kViewApptPreview, VK_TTALK,
         "Talk", previewScroll, false},
        {"day list", kStartDay, 1, nextDayTask, kViewDay, VK_END, "End", taskComplete, false},
        {"day list", kStartDay, 1, nextDayTask, kViewDay, VK_TPOUND, "#", taskComplete, true},
        {"drawn day", kStartDay, kAgendaDrawn, nextDayTask, kViewDay, VK_END, "End", taskComplete, false},
        {"drawn day", kStartDay, kAgendaDrawn, nextDayTask, kViewDay, VK_TPOUND, "#", taskComplete, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + ", key " + c.keyName);
        // SPLITMONTH and TASKPREVIEW are written again before every Open, so a toggle that an
        // earlier case made does not carry into the next one.
        WriteSetting(u"STARTON30", c.startOn);
        WriteSetting(u"AGENDAFMT", c.agendaFmt);
        WriteSetting(u"SPLITMONTH", 1);
        WriteSetting(u"TASKPREVIEW", 0);
        pt::DrawRecord record;
        Open();
        c.reach(record);
        ASSERT_EQ(ViewId, c.view);
        // The value is read after the reach step, so only the change made by the one key press is
        // measured.
        const std::string before = c.observe();
        Press(c.key);
        EXPECT_EQ(ViewId, c.view);
        EXPECT_EQ(c.observe() != before, c.changes) << "before " << before << ", after " << c.observe();
        // Closing after each case lets the next case open anew with its own settings.
        CloseProgram();
    }
}

}  // namespace
