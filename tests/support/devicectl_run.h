// devicectl run as its own process on a test's device, as another program on the device runs it.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// A word for the shell, quoted whole.
inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The day devicectl imports on in the tests: what a to-do series keeps depends on it.
inline constexpr const char* kImportDay = "2026-12-14 12:00";

struct DevicectlRun {
    int status = -1;   // the exit status, -1 when it did not exit
    std::string out;   // standard output and standard error, in order
    std::string printed;  // standard output alone (RunDevicectlApart)
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `zone`, when given, is the device's time zone (TZ) for this run; `apart`: standard output is kept
// on its own as well (then `out` holds it before standard error); `clock`, when given, the device's
// local time as it starts ("YYYY-MM-DD HH:MM").
inline DevicectlRun RunDevicectl(const std::filesystem::path& device, const std::vector<std::string>& args,
                                 const std::string& zone = {}, bool apart = false, const std::string& clock = {}) {
    const std::filesystem::path tool = std::filesystem::path(QV_TEST_OUTPUT_DIR) / ".." / "tools" / "devicectl";
    const std::filesystem::path out = device / "devicectl.out", err = device / "devicectl.err";
    std::string command = "QUORVIA_DEVICE=" + ShellQuote(device.string()) +
                          (zone.empty() ? std::string() : " TZ=" + ShellQuote(zone)) +
                          (clock.empty() ? std::string() : " QUORVIA_CLOCK=" + ShellQuote(clock)) +
                          " ASAN_OPTIONS=detect_leaks=0 " + ShellQuote(tool.string());
    for (const auto& a : args) command += " " + ShellQuote(a);
    command += " > " + ShellQuote(out.string()) + (apart ? " 2>" + ShellQuote(err.string()) : std::string(" 2>&1"));
    const int status = std::system(command.c_str());
    DevicectlRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadText(out);
    if (apart) {
        run.printed = run.out;
        run.out += ReadText(err);
    }
    return run;
}

inline DevicectlRun RunDevicectlApart(const std::filesystem::path& device, const std::vector<std::string>& args) {
    return RunDevicectl(device, args, {}, true);
}

}  // namespace testsupport
