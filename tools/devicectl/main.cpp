// devicectl: the device's own tool. Changes PIM items and registry values of the device in
// QUORVIA_DEVICE as another program on the device would.
#include <iostream>
#include <sstream>
#include <string>

#include "devicectl/commands.h"
#include "platform/device.h"

namespace {

constexpr const char* kUsage =
    "usage: devicectl pim import [--strict] FILE.ics|FILE.vcf   (exit 3: something left out, changed or cut,\n"
    "                                                  and named; --strict: then nothing is imported)\n"
    "       devicectl pim list appointments|tasks|contacts [--from YYYY-MM-DD --to YYYY-MM-DD]\n"
    "                                                  (appointments --reminders: changed occurrences\n"
    "                                                  with their reminders)\n"
    "       devicectl pim add appointment|task|contact [--field value]...\n"
    "       devicectl pim set OID [--field value]...\n"
    "       devicectl pim delete OID\n"
    "       devicectl reg get KEY [VALUE] | reg set KEY VALUE dword|sz DATA | reg list KEY\n"
    "       devicectl install [--hook LIB.so] [--dir DEVICE-FOLDER] [FILE]...   (no FILE: the program and its\n"
    "                                                  help page as built)\n"
    "       devicectl remove [--hook LIB.so] [--dir DEVICE-FOLDER] [--yes|--no]\n"
    "       devicectl screenshot FILE.png   (of the program running on the same device)\n";

void WriteUsage() {
    std::cerr << kUsage << "\n";
    devicectl::WritePimFields(std::cerr);
    std::cerr << "\n";
    devicectl::WriteRegRoots(std::cerr);
}


}  // namespace

int main(int argc, char** argv) {
    devicectl::Args args(argv + 1, argv + argc);
    if (args.empty()) {
        WriteUsage();
        return 2;
    }
    const std::string group = args.front();
    args.erase(args.begin());
    int result = 2;
    // What the store and the registry give is printed once the call has ended: a listing cut short
    // by a read the disk failed prints nothing.
    std::ostringstream read;
    if (group == "pim") result = devicectl::RunPim(args, read, std::cerr);
    else if (group == "reg") result = devicectl::RunReg(args, read, std::cerr);
    else if (group == "screenshot") result = devicectl::RunScreenshot(args, std::cout, std::cerr);
    else if (group == "install" || group == "remove") result = devicectl::RunSetup(group, args, std::cout, std::cerr);
    if (result == 2) WriteUsage();
    // A read the disk failed leaves whatever the call did in doubt, even where the call went on.
    const std::string unread = platform::TakeUnreadableNotice();
    if (!unread.empty() && result != 1 && result != 2) {
        std::cerr << "devicectl: " << unread << "\n";
        result = 1;
    }
    // A read that failed only while the log was tidied, once the change was saved whole in it,
    // fails nothing: the next call reads the change from the log and tidies it.
    const std::string untidied = platform::TakeUntidiedLogNotice();
    if (!untidied.empty() && unread.empty()) {
        const char* log = group == "reg" ? "the registry's log" : "the PIM store's log";
        std::cerr << "devicectl: " << (result == 0 || result == 3 ? "the change was saved, but tidying " : "tidying ")
                  << log << " failed: " << untidied << "\n";
    }
    if (unread.empty()) std::cout << read.view();
    return result;
}
