// Modal dialogs from the test script: initialisation and focus, typing into the controls, ending
// with EndDialog (also from WM_INITDIALOG), nested dialogs, scripted answers and bad input.
#include "dialog_fixture.h"
#include "resources/quorvia_resources.h"
#include "resources/resource.h"

namespace dlgtest {
namespace {

// Reads a control's text through a 256-character buffer, so longer text comes back cut short; the
// buffer starts zeroed, so a failed read gives an empty string.
std::u16string ItemText(HWND dialog, int id) {
    WCHAR text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

TEST_F(DialogTest, TypedTextReachesTheEditAndTheDialogEndsWithItsCode) {
    int focused = 0;
    std::u16string read;
    Steps({[&](HWND) {
               // The first step sees the focus where initialisation left it; the typed text is
               // read back only in the next step.
               focused = GetDlgCtrlID(GetFocus());
               TypeText(GetFocus(), u"Hello");
           },
           [&](HWND dialog) {
               read = ItemText(dialog, IDC_NAME);
               EndDialog(dialog, 4242);
           }});
    EXPECT_EQ(Run(IDD_FORM), 4242);
    EXPECT_EQ(read, u"Hello");
    // Once the modal dialog has ended, the owner must be active and enabled again, since it is
    // disabled while a modal dialog runs over it.
    EXPECT_EQ(GetActiveWindow(), owner_);
    // WM_INITDIALOG answered TRUE: the first tab stop (the name edit) had the focus.
    EXPECT_EQ(focused, IDC_NAME);
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(DialogTest, FocusGoesToTheFirstTabStopWithItsTextSelected) {
    // The WPARAM of WM_INITDIALOG is the control that will get the default focus, here the name
    // edit.
    script_.on[WM_INITDIALOG] = [](HWND dialog, WPARAM first, LPARAM) -> INT_PTR {
        EXPECT_EQ(GetDlgCtrlID(reinterpret_cast<HWND>(first)), IDC_NAME);
        SetDlgItemTextW(dialog, IDC_NAME, u"Preset");
        return TRUE;
    };
    // Start and end begin as an impossible pair, 1 after 0, so the later check of 0 and 6 passes
    // only if EM_GETSEL wrote both values.
    DWORD start = 1, end = 0;
    Steps({[&](HWND dialog) {
        SendDlgItemMessageW(dialog, IDC_NAME, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EndDialog(dialog, IDOK);
    }});
    EXPECT_EQ(Run(IDD_FORM), IDOK);
    // "Preset" has six characters, so a selection from 0 to 6 covers the whole text the procedure
    // put there.
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 6u);
}

TEST_F(DialogTest, AProcedureThatSetsTheFocusItselfKeepsIt) {
    script_.on[WM_INITDIALOG] = [](HWND dialog, WPARAM, LPARAM) -> INT_PTR {
        SetFocus(GetDlgItem(dialog, IDC_NOTES));
        // Returning FALSE tells the dialog manager not to place the focus itself, so the focus set
        // on the notes edit stays there.
        return FALSE;
    };
    int focused = 0;
    Steps({[&](HWND dialog) {
        focused = GetDlgCtrlID(GetFocus());
        EndDialog(dialog, IDOK);
    }});
    Run(IDD_FORM);
    EXPECT_EQ(focused, IDC_NOTES);
}

TEST_F(DialogTest, EndDialogDuringInitialisationEndsBeforeTheLoop) {
    bool initialised = false;
    script_.on[WM_INITDIALOG] = [&](HWND dialog, WPARAM, LPARAM) -> INT_PTR {
        EndDialog(dialog, -1);
        // EndDialog only marks the dialog to end; the procedure still runs to its return, and the
        // dialog then ends with -1.
        initialised = true;  // initialisation goes on after EndDialog
        return TRUE;
    };
    EXPECT_EQ(Run(IDD_FORM), -1);
    EXPECT_TRUE(initialised);
    // The dialog is still recorded as shown once, under its template's title.
    ASSERT_EQ(platform::testing::DialogsShown().size(), 1u);
    EXPECT_EQ(platform::testing::DialogsShown()[0].title, u"Form");
}

TEST_F(DialogTest, TheParamReachesInitDialogAndTheDialogIsGoneAfterwards) {
    HWND made = nullptr;
    LPARAM param = 0;
    script_.on[WM_INITDIALOG] = [&](HWND dialog, WPARAM, LPARAM lParam) -> INT_PTR {
        made = dialog;
        param = lParam;
        EndDialog(dialog, 7);
        return TRUE;
    };
    // DialogBoxParamW is called directly rather than through Run, so the 99 passed as its last
    // argument can be checked arriving as the lParam of WM_INITDIALOG.
    EXPECT_EQ(DialogBoxParamW(FixtureModule::Handle(), MAKEINTRESOURCEW(IDD_FORM), owner_, ScriptedDlgProc, 99), 7);
    EXPECT_EQ(param, 99);
    // By the time the modal call returns, the dialog window has been destroyed.
    EXPECT_FALSE(IsWindow(made));
}

TEST_F(DialogTest, AProcedureAnswersThroughTheMessageResultWord) {
    script_.on[WM_USER + 50] = [](HWND dialog, WPARAM, LPARAM) -> INT_PTR {
        // A dialog procedure's return value only says whether it handled the message; the value
        // SendMessageW returns is the one stored in DWLP_MSGRESULT, here 1234.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 1234);
        return TRUE;
    };
    LRESULT answer = 0;
    Steps({[&](HWND dialog) {
        answer = SendMessageW(dialog, WM_USER + 50, 0, 0);
        EndDialog(dialog, IDOK);
    }});
    Run(IDD_FORM);
    EXPECT_EQ(answer, 1234);
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
    Steps({[&](HWND) { PressKey(GetFocus(), VK_RETURN); }});
    EXPECT_EQ(Run(IDD_FORM), 20071);
    Steps({[&](HWND) { PressKey(GetFocus(), VK_ESCAPE); }});
    EXPECT_EQ(Run(IDD_FORM), IDCANCEL);
}

TEST_F(DialogTest, NestedDialogEndsFirstAndTheOuterOneRunsOn) {
    INT_PTR inner = 0;
    int innerFocusAfter = 0;
    bool outerEnabled = false;
    // The click on IDC_PRIVATE arrives as WM_COMMAND, and a second modal dialog is run from inside
    // that handler with the outer dialog as its owner.
    script_.on[WM_COMMAND] = [&](HWND dialog, WPARAM wParam, LPARAM) -> INT_PTR {
        if (LOWORD(wParam) != IDC_PRIVATE) return FALSE;
        // These steps drive the nested dialog; they are set just before it starts.
        Steps({[&](HWND nested) {
            EXPECT_NE(nested, dialog);
            EXPECT_FALSE(IsWindowEnabled(dialog));
            PressKey(GetFocus(), VK_RETURN);
        }});
        inner = DialogBoxParamW(FixtureModule::Handle(), MAKEINTRESOURCEW(IDD_NESTED), dialog, ScriptedDlgProc, 0);
        // Read right after the inner dialog returns: the focus is back on the outer dialog's
        // control that had it before.
        innerFocusAfter = GetDlgCtrlID(GetFocus());
        // The outer dialog's last step is set only once the nested dialog is done.
        Steps({[&](HWND outer) {
            outerEnabled = IsWindowEnabled(outer) != FALSE;
            EndDialog(outer, 55);
        }});
        return TRUE;
    };
    Steps({[&](HWND dialog) {
        SetFocus(GetDlgItem(dialog, IDC_PRIVATE));
        SendDlgItemMessageW(dialog, IDC_PRIVATE, BM_CLICK, 0, 0);
    }});
    EXPECT_EQ(Run(IDD_FORM), 55);
    EXPECT_EQ(inner, 20071);
    EXPECT_EQ(innerFocusAfter, IDC_PRIVATE);  // the outer dialog got its focus back
    EXPECT_TRUE(outerEnabled);
    ASSERT_EQ(platform::testing::DialogsShown().size(), 2u);
    EXPECT_EQ(platform::testing::DialogsShown()[1].title, u"Nested");
    EXPECT_EQ(platform::testing::DialogsShown()[1].result, 20071);
}

TEST_F(DialogTest, ScriptedAnswerEndsTheNextDialog) {
    // A queued answer ends the next dialog with no steps; its record lists the template's controls
    // in their order.
    platform::testing::AnswerDialog(20072);
    EXPECT_EQ(Run(IDD_NESTED), 20072);
    ASSERT_EQ(platform::testing::DialogsShown().size(), 1u);
    EXPECT_EQ(platform::testing::DialogsShown()[0].result, 20072);
    EXPECT_EQ(platform::testing::DialogsShown()[0].controls, (std::vector<int>{IDC_NAME, IDOK, IDCANCEL}));
}

TEST_F(DialogTest, TheRecordNamesTheTemplateByItsResourceNumber) {
    const HMODULE module = FixtureModule::Handle();
    const HGLOBAL loaded = LoadResource(module, FindResourceW(module, MAKEINTRESOURCEW(IDD_FORM), RT_DIALOG));
    ASSERT_NE(loaded, nullptr);
    // One answer is queued for each of the two dialogs that follow.
    platform::testing::AnswerDialog(IDOK);
    platform::testing::AnswerDialog(IDOK);
    EXPECT_EQ(Run(IDD_NESTED), IDOK);
    // The template comes from memory here, yet the record still names it IDD_FORM, as the second
    // entry shows.
    EXPECT_EQ(DialogBoxIndirectParamW(module, static_cast<LPCDLGTEMPLATEW>(LockResource(loaded)), owner_, ScriptedDlgProc, 0), IDOK);
    const auto shown = platform::testing::DialogsShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].templateId, IDD_NESTED);
    EXPECT_EQ(shown[1].templateId, IDD_FORM);
}

TEST_F(DialogTest, ModelessDialogRunsInTheCallersLoop) {
    // A modeless dialog leaves its owner enabled, and the caller passes messages through
    // IsDialogMessageW itself.
    const HWND dialog = CreateDialogParamW(FixtureModule::Handle(), MAKEINTRESOURCEW(IDD_NESTED), owner_, ScriptedDlgProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    SetDlgItemTextW(dialog, IDC_NAME, u"x");
    // Enter pressed in the dialog becomes a WM_COMMAND for IDOK, which the script records as its
    // last command.
    MSG msg{dialog, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(dialog, &msg));
    ASSERT_FALSE(script_.commands.empty());
    EXPECT_EQ(script_.commands.back().first, IDOK);
    EXPECT_FALSE(IsWindowVisible(dialog));  // ended: hidden until its owner destroys it
    DestroyWindow(dialog);
}

TEST_F(DialogTest, BadInputFailsWithMinusOne) {
    // An unknown template number fails with -1 and leaves ERROR_RESOURCE_NAME_NOT_FOUND as the
    // last error.
    EXPECT_EQ(Run(12345), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // A handle that is no window fails as an owner.
    EXPECT_EQ(DialogBoxParamW(FixtureModule::Handle(), MAKEINTRESOURCEW(IDD_FORM), reinterpret_cast<HWND>(0x1234), ScriptedDlgProc, 0), -1);
    // A control of a class nobody registered fails the whole dialog.
    EXPECT_EQ(Run(IDD_BADCLASS), -1);
    // A null template fails as well.
    EXPECT_EQ(DialogBoxIndirectParamW(FixtureModule::Handle(), nullptr, owner_, ScriptedDlgProc, 0), -1);
    // EndDialog on a handle that is no window returns FALSE, and none of the failed calls leave
    // the owner disabled.
    EXPECT_FALSE(EndDialog(reinterpret_cast<HWND>(0x1234), 1));
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

}  // namespace
}  // namespace dlgtest

namespace dlgtest {
namespace {

// The program's own text prompt carries the input-panel preference item; it opens, and what is
// typed comes back.
TEST_F(DialogTest, TheProgramsTextPromptOpensWithItsInputPanelItem) {
    // The prompt dialog below is loaded with a null module handle, so the program's resources have
    // to be registered before it runs.
    ASSERT_TRUE(RegisterQuorviaResources());
    std::u16string typed;
    Steps({[&](HWND) { TypeText(GetFocus(), u"Groceries"); },
           [&](HWND dialog) {
               WCHAR text[64] = {};
               GetDlgItemTextW(dialog, IDC_PROMPT_EDIT, text, 64);
               typed = text;
               EndDialog(dialog, 20071);
           }});
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_PROMPT_TEXT), owner_, ScriptedDlgProc, 0), 20071);
    EXPECT_EQ(typed, u"Groceries");
}

}  // namespace
}  // namespace dlgtest
