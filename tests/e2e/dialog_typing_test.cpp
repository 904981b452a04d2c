// A line typed into a dialog's edit box arrives whole, and the soft keys then act: typed on the
// desktop's keyboard into the Edit Subject dialog of a new appointment and into the search box,
// and typed by the input script's `text` into the Edit Subject dialog of the real program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/view_id.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_user.h"
#include "resources/resource.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/menu_keys.h"

namespace {

namespace pt = platform::testing;
namespace fs = std::filesystem;

// The line typed key by key on the desktop's keyboard: each key pressed, the text it types, released.
void TypeOnDesktop(const std::string& line) {
    for (const char c : line) {
        const bool upper = c >= 'A' && c <= 'Z';
        const std::string name = c == ' ' ? "Space" : std::string(1, static_cast<char>(upper ? c : c - 'a' + 'A'));
        ASSERT_TRUE(pt::TypeOnDesktopKeys(name.c_str(), std::string(1, c).c_str(), upper)) << c;
    }
}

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
    // Menu > New Appt., then Enter on the subject row opens Edit Subject.
    std::u16string subject;
    bool editorBack = false;
    const auto inEditor = [&](HWND editor) {
        pt::ActInsideDialog([&, editor](HWND dialog) {
            TypeOnDesktop("allday lunch");
            pt::ActInsideModalLoop([&, dialog, editor] {
                subject = ItemText(dialog, IDC_SUBJECT_EDIT);
                ASSERT_TRUE(pt::TypeOnDesktopKeys("F1", "", false));  // Done
                pt::ActInsideModalLoop([&, editor] {
                    editorBack = pt::CurrentDialog() == editor;
                    SendMessageW(editor, WM_COMMAND, IDM_DLG_CANCEL, 0);
                });
            });
        });
        ASSERT_TRUE(pt::TypeOnDesktopKeys("Return", "\r", false));
    };
    ASSERT_TRUE(testsupport::ChooseFromMenu(u"New Appt.", inEditor));
    EXPECT_EQ(subject, u"allday lunch");
    EXPECT_TRUE(editorBack) << "Done closed Edit Subject and the editor is back";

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

// The real program run by an input script: `text` types the whole line into Edit Subject, the left
// soft key then closes it with the line, and again saves the appointment, which another program
// then finds in the store.
TEST_F(DialogTyping, TheScriptsTextTypesTheWholeLineIntoEditSubject) {
    const fs::path script = device_.Root() / "subject.script";
    std::ofstream(script) << "wait 1500\nkey SOFT2\nkey DOWN\nkey ENTER\nkey ENTER\ntext allday lunch\nkey SOFT1\n"
                             "key SOFT1\nquit\n";
    const fs::path log = device_.Root() / "subject.log";
    const std::string command = "QUORVIA_DEVICE='" + device_.Root().string() + "' QUORVIA_HEADLESS=1 QUORVIA_SCRIPT='" +
                                script.string() + "' timeout 60 '" QV_QUORVIA_BINARY "' > '" + log.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string listed = Devicectl({"pim", "list", "appointments"});
    EXPECT_NE(listed.find("\tallday lunch"), std::string::npos) << listed;
}

}  // namespace
