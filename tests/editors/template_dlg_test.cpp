// The "Select Template" dialog over the template lists: picking, the empty list, and removing.
#include "editors/template_dlg.h"

#include <gtest/gtest.h>

#include "core/app_settings.h"
#include "editors/item_templates.h"
#include "platform/commctrl.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_user.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "tests/editors/program_device.h"
#include "tests/support/list_rows.h"

namespace {

// Both template lists and the scripted dialog and message-box queues are emptied before and after
// each test, so templates or unused answers never leak into the next test. TearDown also sets
// confirmDel back to 1, because the last test turns it off.
class TemplateDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitCommonControls();
        g_ApptTemplateList.RemoveAll();
        g_TskTemplateList.RemoveAll();
        platform::testing::ClearDialogs();
        platform::testing::ClearMessageBoxes();
    }
    void TearDown() override {
        g_ApptTemplateList.RemoveAll();
        g_TskTemplateList.RemoveAll();
        g_Settings.confirmDel = 1;
        platform::testing::ClearDialogs();
        platform::testing::ClearMessageBoxes();
    }
    // Builds an appointment with only its subject set and inserts it through InsertApptTemplate,
    // so the rows come in whatever order that function gives.
    static void AddAppt(const char16_t* subject) {
        ApptRecord appt;
        appt.subject = subject;
        InsertApptTemplate(appt);
    }
    static std::u16string RowText(HWND dialog, int row) {
        return testsupport::ListRowText(GetDlgItem(dialog, IDC_TEMPLATE_LIST), row);
    }
    // The command id goes alone in wParam with no control handle, the way a menu command arrives.
    static void Press(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, id, 0); }

    ProgramDevice device;
};

// With both lists empty the dialog still shows one placeholder row. Done over it returns true but
// leaves g_TemplateChoice at -1, so a caller must check the choice and not only the return value.
TEST_F(TemplateDlgTest, NoTemplatesShowsTheEmptyRowAndChoosesNothing) {
    std::u16string row;
    // The callback runs while the dialog is up, inside its loop. The row text is captured there
    // because the window is gone once TemplateDlg returns.
    platform::testing::ActInsideDialog([&](HWND dialog) {
        row = RowText(dialog, 0);
        Press(dialog, IDM_DLG_DONE);
    });
    EXPECT_TRUE(TemplateDlg(nullptr, kTemplateKindAppt));
    EXPECT_EQ(row, u"No Templates Available");
    EXPECT_EQ(g_TemplateChoice, -1);
}

// Setting the selection mark to row 1 and pressing Done makes 1 the choice. The second run shows
// that Cancel returns false and puts the choice back to -1, even though the first run left it at
// 1.
TEST_F(TemplateDlgTest, TheMarkedRowIsChosenAndCancelChoosesNothing) {
    AddAppt(u"Lunch");
    AddAppt(u"dinner");
    platform::testing::ActInsideDialog([](HWND dialog) {
        SendDlgItemMessageW(dialog, IDC_TEMPLATE_LIST, LVM_SETSELECTIONMARK, 0, 1);
        Press(dialog, IDM_DLG_DONE);
    });
    EXPECT_TRUE(TemplateDlg(nullptr, kTemplateKindAppt));
    EXPECT_EQ(g_TemplateChoice, 1);

    platform::testing::ActInsideDialog([](HWND dialog) { Press(dialog, IDM_DLG_CANCEL); });
    EXPECT_FALSE(TemplateDlg(nullptr, kTemplateKindAppt));
    EXPECT_EQ(g_TemplateChoice, -1);
}

// The two queued answers are used in order: No keeps both rows, then Yes removes row 0. Lunch was
// inserted first yet is row 0 afterwards, so dinner was row 0 and the rows are not in insertion
// order.
TEST_F(TemplateDlgTest, RemoveAsksFirstAndRewritesTheFile) {
    AddAppt(u"Lunch");
    AddAppt(u"dinner");
    platform::testing::AnswerMessageBox(IDNO);
    platform::testing::AnswerMessageBox(IDYES);
    std::u16string firstAfter;
    platform::testing::ActInsideDialog([&](HWND dialog) {
        Press(dialog, IDM_REMOVE_TEMPLATE);  // No: kept
        Press(dialog, IDM_REMOVE_TEMPLATE);  // Yes: row 0 goes
        firstAfter = RowText(dialog, 0);
        Press(dialog, IDM_DLG_CANCEL);
    });
    TemplateDlg(nullptr, kTemplateKindAppt);
    EXPECT_EQ(firstAfter, u"Lunch");
    ASSERT_EQ(g_ApptTemplateList.Size(), 1);
    const auto shown = platform::testing::MessageBoxesShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, u"Are you sure you want to delete the current template?");
    // Emptying the list and loading it again proves the removal reached the file and not only
    // memory.
    g_ApptTemplateList.RemoveAll();
    LoadApptTemplates();
    ASSERT_EQ(g_ApptTemplateList.Size(), 1);
    EXPECT_EQ(g_ApptTemplateList[0].subject, u"Lunch");

    // Without the question, and a task list that is empty removes nothing.
    g_Settings.confirmDel = 0;
    // The queued answers are already used up, so a question here would show a third box. The count
    // staying at 2 shows none was asked, and the empty task list leaves the appointment list
    // untouched.
    platform::testing::ActInsideDialog([](HWND dialog) {
        Press(dialog, IDM_REMOVE_TEMPLATE);
        Press(dialog, IDM_DLG_CANCEL);
    });
    TemplateDlg(nullptr, kTemplateKindTask);
    EXPECT_EQ(g_ApptTemplateList.Size(), 1);
    EXPECT_EQ(platform::testing::MessageBoxesShown().size(), 2u);
}

}  // namespace
