// The scripts that make and start a device, run from a folder of the user's own: a device folder
// named relative to that folder is made and used there, never inside the checkout. Their builds
// are stood in for (a cmake that does nothing, this build's devicectl, a program that says which
// device it was given), so that only the scripts' own steps run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/devicectl_run.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ShellQuote;

const fs::path kCheckout = fs::path(QV_FIXTURES_DIR).parent_path().parent_path();
const fs::path kBuild = fs::path(QV_TEST_OUTPUT_DIR).parent_path();

class DeviceScripts : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qv-scripts-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home_ = pattern;
        fs::create_directories(home_ / "bin");
        WriteScript(home_ / "bin" / "cmake", "exit 0\n");
    }
    void TearDown() override { fs::remove_all(home_); }

    static void WriteScript(const fs::path& path, const std::string& body) {
        std::ofstream(path) << "#!/usr/bin/env bash\n" << body;
        fs::permissions(path, fs::perms::owner_all);
    }
    // The script run from the user's folder with `env` before it; its exit status.
    int Run(const std::string& env, const std::string& script, const std::string& args) {
        const std::string command = "cd " + ShellQuote(home_.string()) + " && PATH=" + ShellQuote((home_ / "bin").string()) +
                                    ":\"$PATH\" ASAN_OPTIONS=detect_leaks=0 " + env + " " +
                                    ShellQuote((kCheckout / "scripts" / script).string()) + " " + args + " > " +
                                    ShellQuote((home_ / "out.txt").string()) + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const {
        std::ifstream in(home_ / "out.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path home_;
};

TEST_F(DeviceScripts, RelativeDeviceFolderIsMadeWhereTheUserTypedIt) {
    const std::string name = "sample dev " + home_.filename().string();
    ASSERT_EQ(Run("QUORVIA_RUN_BUILD=" + ShellQuote(kBuild.string()), "sample-device", ShellQuote(name)), 0) << Output();
    EXPECT_TRUE(fs::exists(home_ / name / "pim.vol")) << Output();
    EXPECT_TRUE(fs::exists(home_ / name / "files" / "Windows" / "calllog.txt"));
    EXPECT_FALSE(fs::exists(kCheckout / name)) << "made inside the checkout";
    fs::remove_all(kCheckout / name);
}

TEST_F(DeviceScripts, RunStartsTheProgramOnTheDeviceFolderTheUserNamed) {
    const fs::path build = home_ / "build";
    fs::create_directories(build);
    WriteScript(build / "quorvia", "printf '%s' \"$QUORVIA_DEVICE\" > " + ShellQuote((home_ / "device.txt").string()) + "\n");
    const std::string name = "my device " + home_.filename().string();
    ASSERT_EQ(Run("QUORVIA_RUN_BUILD=" + ShellQuote(build.string()) + " QUORVIA_DEVICE=" + ShellQuote(name), "run", ""), 0)
        << Output();
    std::ifstream in(home_ / "device.txt");
    std::string given;
    std::getline(in, given);
    EXPECT_EQ(fs::path(given), home_ / name);
    EXPECT_TRUE(fs::exists(home_ / name / "files" / "Windows" / "VestralAgenda.htm"));
    EXPECT_FALSE(fs::exists(kCheckout / name)) << "made inside the checkout";
    fs::remove_all(kCheckout / name);
}

// Under the usual umask of 022 the run script made the device folder, files/ and files/Windows readable
// by everyone, and the help page too; what it makes is its user's alone, as the program makes it.
TEST_F(DeviceScripts, RunMakesTheDeviceItsUsersAloneWhateverTheUmask) {
    const fs::path build = home_ / "build";
    fs::create_directories(build);
    WriteScript(build / "quorvia", "exit 0\n");
    const mode_t before = ::umask(022);
    const int status = Run("QUORVIA_RUN_BUILD=" + ShellQuote(build.string()) + " QUORVIA_DEVICE=device", "run", "");
    ::umask(before);
    ASSERT_EQ(status, 0) << Output();
    const fs::path device = home_ / "device";
    // The mode in octal, as ls and chmod give it.
    const auto mode = [](const fs::path& path) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return std::string("missing");
        char text[8];
        std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return std::string(text);
    };
    for (const fs::path& folder : {device, device / "files", device / "files" / "Windows"})
        EXPECT_EQ(mode(folder), "0700") << folder;
    EXPECT_EQ(mode(device / "files" / "Windows" / "VestralAgenda.htm"), "0600");
}

}  // namespace
