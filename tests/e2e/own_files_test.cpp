// The device holds its user's appointments, contacts, notes and wallet: every folder and file the
// program and devicectl make on it is its user's alone, whatever the umask of the session.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/cat_file.h"
#include "core/custom_icon.h"
#include "core/frame_state.h"
#include "core/link_table.h"
#include "core/log_file.h"
#include "extras/saved_views.h"
#include "extras/spinner_items.h"
#include "extras/theme.h"
#include "frame/settings_store.h"
#include "platform/files.h"
#include "notes/note_commands.h"
#include "notes/note_text_file.h"
#include "projects/prj_commands.h"
#include "projects/prj_tree_edit.h"
#include "tests/frame/frame_fixture.h"
#include "tests/support/devicectl_run.h"
#include "tests/support/prompt_answer.h"
#include "ui/text_prompt.h"
#include "wallet/wlt_file.h"
#include "wallet/wlt_item.h"

namespace {

namespace fs = std::filesystem;

// The umask of the test process, put back at the end; the program and devicectl inherit it.
class SessionUmask {
public:
    explicit SessionUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~SessionUmask() { ::umask(previous_); }
    SessionUmask(const SessionUmask&) = delete;
    SessionUmask& operator=(const SessionUmask&) = delete;

private:
    mode_t previous_;
};

class OwnFiles : public frametest::FrameTest {
protected:
    // Every writer of the program once, then devicectl's import and install.
    void RunSession(const fs::path& root, const fs::path& outside) {
        for (const char16_t* folder : {u"\\My Documents", u"\\Program Files", u"\\Program Files\\Quorvia"})
            CreateDirectoryW(folder, nullptr);
        EnsurePrjLinksDir();
        WriteLinkFile(u"http://example.org/plan", PrjPath{u"Garden", {}, {}}, true, LinkNodeInsert::kNo);

        g_Settings.curNoteDir = u"\\My Documents";
        testsupport::AnswerPrompt(kPromptAccepted, u"Recipes");
        NewNotesFolder();
        g_Frame.noteFilePath = u"\\My Documents\\Recipes\\Soup.txt";
        ASSERT_TRUE(SaveTextNote(u"Leeks, potatoes"));

        g_Wlt = WltState();
        g_Wlt.locked = 0;
        g_Wlt.secured = 0;
        ASSERT_TRUE(WriteWalletFile());
        SaveThemeFile(u"\\My Documents\\Night.zqth");
        SaveCategoriesFile();
        SaveLinkInfoFile();
        SaveSpinnerItems();
        SaveSavedViews();
        SaveCustomIconsFile();
        WriteLog(u"session");
        SaveSettings();

        const fs::path ics = outside / "trip.ics";
        std::ofstream(ics) << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:trip@other\r\nSUMMARY:Trip\r\n"
                              "DTSTART:20261208T140000\r\nDTEND:20261208T150000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        const fs::path package = outside / "readme.txt";
        std::ofstream(package) << "package";
        fs::permissions(package, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::others_read);
        EXPECT_EQ(testsupport::RunDevicectl(root, {"pim", "import", ics.string()}).status, 0);
        EXPECT_EQ(testsupport::RunDevicectl(root, {"install", package.string()}).status, 0);
        EXPECT_EQ(testsupport::RunDevicectl(root, {"reg", "set", "HKCU\\Software\\Other", "V", "dword", "1"})
                      .status,
                  0);
    }
};

TEST_F(OwnFiles, EveryFolderAndFileOfASessionIsItsUsersAloneWhateverTheUmask) {
    for (const mode_t mask : {mode_t{022}, mode_t{0}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        const SessionUmask umask(mask);
        // A device of its own, made under this umask; the fixture's was made before it was set.
        const platform::testing::TestDevice device;
        const fs::path root = device.Root();
        const fs::path outside = root.string() + "-outside";
        fs::create_directories(outside);
        RunSession(root, outside);

        int folders = 0;
        int files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            // The test's own capture of devicectl's output, made by the shell.
            if (entry.path().filename() == "devicectl.out") continue;
            const auto mode = static_cast<unsigned>(entry.symlink_status().permissions() & fs::perms::all);
            const std::string name = fs::relative(entry.path(), root).string();
            if (entry.is_directory()) {
                ++folders;
                EXPECT_EQ(mode, 0700u) << name << " is " << std::oct << mode;
            } else {
                ++files;
                // Read and write, or read only; an installed program may also run. Nobody else.
                EXPECT_EQ(mode & 0077u, 0u) << name << " is " << std::oct << mode;
                EXPECT_EQ(mode & 0400u, 0400u) << name << " is " << std::oct << mode;
            }
        }
        // The walk saw the writers' work: the links folder, the notes folder, the store and the files.
        for (const char* made : {"files/Program Files/Quorvia/ProjectLinks", "files/My Documents/Recipes",
                                 "files/My Documents/Recipes/Soup.txt", "files/My Documents/MainWallet.zqw",
                                 "files/My Documents/Night.zqth", "files/Program Files/Quorvia/readme.txt",
                                 "pim.vol", "registry.db"})
            EXPECT_TRUE(fs::exists(root / made)) << made;
        EXPECT_GT(folders, 5);
        EXPECT_GT(files, 10);
        fs::remove_all(outside);
    }
}

}  // namespace
