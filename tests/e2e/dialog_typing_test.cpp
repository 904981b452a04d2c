// A line typed into a dialog's edit box arrives whole, and the soft keys then act: typed on the
// desktop's keyboard into the Edit Subject dialog of a new appointment (or on the subject row, whose
// first letter opens that dialog) and into the search box, and typed by the input script's `text`
// the same two ways in the real program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/view_id.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_user.h"
#include "resources/resource.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/desktop_typing.h"
#include "tests/support/menu_keys.h"

namespace {

namespace pt = platform::testing;
namespace fs = std::filesystem;
using testsupport::TypeOnDesktop;

std::u16string ItemText(HWND dialog, int id) {
    WCHAR text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

class DialogTyping : public frametest::ProgramTest {
protected:
    DialogTyping() {
        FreezeTestDay();
        WriteSetting(u"STARTON30", kStartMonth);
        WriteSetting(u"AUTOCAPS", 2);  // no automatic capitals: the box holds what was typed
    }
};

TEST_F(DialogTyping, ALineTypedOnTheDesktopArrivesWholeAndTheSoftKeysAct) {
    ASSERT_NE(Open(), nullptr);
    // Menu > New Appt.; the line typed into Edit Subject that Enter on the subject row opened, or typed
    // on the row itself, whose first letter opens Edit Subject while the rest of the line is still to
    // be read. Done then closes Edit Subject with the whole line, back to the editor.
    for (const bool onTheRow : {false, true}) {
        SCOPED_TRACE(onTheRow ? "typed on the subject row" : "typed into Edit Subject opened by Enter");
        std::u16string subject;
        bool editorBack = false;
        // Cancel on each dialog down to the editor, which it closes too.
        std::function<void()> closeDown;
        const auto inEditor = [&](HWND editor) {
            closeDown = [&, editor] {
                const HWND top = pt::CurrentDialog();
                SendMessageW(top, WM_COMMAND, IDM_DLG_CANCEL, 0);
                if (top != editor) pt::ActInsideModalLoop(closeDown);
            };
            const auto takeLine = [&, editor](HWND dialog) {
                subject = ItemText(dialog, IDC_SUBJECT_EDIT);
                ASSERT_TRUE(pt::TypeOnDesktopKeys("F1", "", false));  // Done
                pt::ActInsideModalLoop([&, editor] {
                    editorBack = pt::CurrentDialog() == editor;
                    closeDown();
                });
            };
            if (onTheRow) {
                pt::ActInsideDialog(takeLine);
                TypeOnDesktop("allday lunch");
                return;
            }
            pt::ActInsideDialog([&, takeLine](HWND dialog) {
                TypeOnDesktop("allday lunch");
                pt::ActInsideModalLoop([takeLine, dialog] { takeLine(dialog); });
            });
            ASSERT_TRUE(pt::TypeOnDesktopKeys("Return", "\r", false));
        };
        ASSERT_TRUE(testsupport::ChooseFromMenu(u"New Appt.", inEditor));
        EXPECT_EQ(subject, u"allday lunch");
        EXPECT_TRUE(editorBack) << "Done closed Edit Subject and the editor is back";
    }

    // The search box of the search dialog.
    std::u16string searched;
    ASSERT_TRUE(testsupport::ChooseFromMenu(u"..::Search", [&](HWND dialog) {
        TypeOnDesktop("Lunch with Ann");
        pt::ActInsideModalLoop([&, dialog] {
            searched = ItemText(dialog, IDC_SEARCH_TEXT);
            SendMessageW(dialog, WM_COMMAND, IDM_DLG_CANCEL, 0);
        });
    }));
    EXPECT_EQ(searched, u"Lunch with Ann");
}

// The real program run by an input script: `text` types the whole line into Edit Subject, opened by
// Enter on the subject row or by the line's first letter typed on the row itself; the left soft key
// then closes it with the line, and again saves the appointment, which another program then finds in
// the store.
TEST_F(DialogTyping, TheScriptsTextTypesTheWholeLineIntoEditSubject) {
    const fs::path script = device_.Root() / "subject.script";
    std::ofstream(script) << "settle\n"
                             "key SOFT2\nkey DOWN\nkey ENTER\nkey ENTER\ntext team lunch\nkey SOFT1\nkey SOFT1\n"
                             "key SOFT2\nkey DOWN\nkey ENTER\ntext allday lunch\nkey SOFT1\nkey SOFT1\nquit\n";
    const fs::path log = device_.Root() / "subject.log";
    const std::string command = "QUORVIA_DEVICE='" + device_.Root().string() + "' QUORVIA_HEADLESS=1 QUORVIA_SCRIPT='" +
                                script.string() + "' timeout 60 '" QV_QUORVIA_BINARY "' > '" + log.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string listed = Devicectl({"pim", "list", "appointments"});
    for (const char* line : {"\tteam lunch\t", "\tallday lunch\t"})
        EXPECT_NE(listed.find(line), std::string::npos) << line << " in\n" << listed;
}

}  // namespace
