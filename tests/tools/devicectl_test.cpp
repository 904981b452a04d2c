// devicectl run as its own process on a test device: imports of small .ics and .vcf files, the
// listing, single items added, changed and deleted, rejected files that leave the store as it was,
// and registry values.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "pim/ole_date.h"
#include "pim/store.h"
#include "platform/files.h"
#include "platform/poom.h"
#include "platform/registry.h"
#include "platform/testing.h"
#include "platform/testing_pim.h"
#include "platform/testing_registry.h"
#include "platform/text.h"
#include "tests/support/database_pages.h"
#include "tests/support/devicectl_run.h"
#include "tests/support/listed_fields.h"
#include "tests/support/file_bytes.h"

namespace {

struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

using testsupport::ListedFields;
using testsupport::ReadAll;
using testsupport::kImportDay;

class Devicectl : public ::testing::Test {
protected:
    // Calendars of other zones are read on a device in Berlin unless `zone` names another, on
    // 14 December 2026: what a to-do series keeps depends on the day it is imported.
    Result Run(const std::vector<std::string>& args, const std::string& zone = "Europe/Berlin") {
        const std::filesystem::path tool = std::filesystem::path(QV_TEST_OUTPUT_DIR) / ".." / "tools" / "devicectl";
        const auto out = device.Root() / "out.txt";
        const auto err = device.Root() / "err.txt";
        std::string command = limits + "QUORVIA_DEVICE=" + Quote(folder.empty() ? device.Root().string() : folder.string()) +
                              " TZ=" + Quote(zone) + " QUORVIA_CLOCK=" + Quote(clock) +
                              " ASAN_OPTIONS=detect_leaks=0 " + wrapper + Quote(tool.string());
        for (const auto& a : args) command += " " + Quote(a);
        command += " >" + Quote(out.string()) + " 2>" + Quote(err.string());
        Result r;
        const int status = std::system(command.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadAll(out);
        r.err = ReadAll(err);
        return r;
    }
    static std::string Fixture(const char* name) { return std::string(QV_FIXTURES_DIR) + "/pim/" + name; }
    // A fresh store for the next case (OIDs start again).
    void ForgetStore() {
        for (const char* file : {"pim.vol", "pim.vol-wal", "pim.vol-shm"}) {
            std::error_code ignored;
            std::filesystem::remove(device.Root() / file, ignored);
        }
    }

    platform::testing::TestDevice device;
    std::filesystem::path folder;  // the device folder devicectl works on, when not the test's own
    std::string limits;            // shell commands run first (ulimit)
    std::string wrapper;           // what devicectl runs under (setpriv)
    std::string clock = kImportDay;  // the device's local time as devicectl starts

    // Root reads and writes whatever the modes say: devicectl then runs without the capabilities
    // that let it. False where it cannot.
    bool HeldToTheModes() {
        if (::geteuid() != 0) return true;
        if (std::system("setpriv --version >/dev/null 2>&1") != 0) return false;
        wrapper = "setpriv --bounding-set=-dac_override,-dac_read_search,-fowner ";
        return true;
    }
};

// A listing only reads: it does not walk the whole device folder for the temporaries of writers
// that died, which the next process that writes a file removes.
TEST_F(Devicectl, AListingLeavesTheDeviceFoldersAsTheyAre) {
    ASSERT_EQ(Run({"pim", "import", Fixture("calendar.ics")}).code, 0);
    const std::filesystem::path left = device.Root() / "files" / "catinfo.dat|qvtmp|999999999.0";
    std::ofstream(left) << "half";
    const Result listed = Run({"pim", "list", "appointments", "--from", "2009-03-01", "--to", "2009-03-31"});
    EXPECT_EQ(listed.code, 0);
    EXPECT_FALSE(listed.out.empty());
    EXPECT_TRUE(std::filesystem::exists(left));
}

// What a device folder holds: each file's bytes and date, each folder's date, by path.
std::map<std::string, std::string> FolderState(const std::filesystem::path& folder) {
    std::map<std::string, std::string> state;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const auto date = std::to_string(entry.last_write_time().time_since_epoch().count());
        state[entry.path().lexically_relative(folder).string()] =
            date + (entry.is_regular_file() ? " " + ReadAll(entry.path()) : "/");
    }
    state["."] = std::to_string(std::filesystem::last_write_time(folder).time_since_epoch().count());
    return state;
}

// The paths of two folder states that differ: made, removed, written or dated anew.
std::vector<std::string> Differing(const std::map<std::string, std::string>& before,
                                   const std::map<std::string, std::string>& after) {
    std::vector<std::string> paths;
    for (const auto& [path, state] : before)
        if (!after.contains(path) || after.at(path) != state) paths.push_back(path);
    for (const auto& [path, state] : after)
        if (!before.contains(path)) paths.push_back(path);
    return paths;
}

// A call that only reads changes nothing in the device folder: no file written, made or removed,
// not SQLite's log and index either, which a reader that opens for writing makes and removes again.
TEST_F(Devicectl, CallsThatOnlyReadChangeNoFileOfTheDevice) {
    folder = device.Root() / "device";
    ASSERT_EQ(Run({"reg", "set", "HKCU\\Software\\Test", "Count", "dword", "42"}).code, 0);
    ASSERT_EQ(Run({"pim", "import", Fixture("calendar.ics")}).code, 0);
    ASSERT_EQ(Run({"pim", "add", "contact", "--first", "Ada", "--last", "Lovelace"}).code, 0);
    // Dated back, so that any write dates a file or folder anew.
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        std::filesystem::last_write_time(entry.path(), past);
    std::filesystem::last_write_time(folder, past);
    const auto before = FolderState(folder);
    const struct {
        std::vector<std::string> args;
        int code;
    } reads[] = {
        {{"reg", "list", "HKCU\\Software\\Test"}, 0},
        {{"reg", "get", "HKCU\\Software\\Test", "Count"}, 0},
        {{"reg", "get", "HKCU\\Software\\Test", "Missing"}, 1},
        {{"pim", "list", "contacts"}, 0},
        {{"pim", "list", "appointments", "--from", "2009-03-01", "--to", "2009-03-31"}, 0},
    };
    for (const auto& read : reads) {
        const std::string said = read.args[0] + " " + read.args[1] + " " + read.args[2];
        const Result result = Run(read.args);
        EXPECT_EQ(result.code, read.code) << said << ": " << result.err;
        EXPECT_EQ(Differing(before, FolderState(folder)), std::vector<std::string>{}) << said;
    }
}

TEST_F(Devicectl, ImportsACalendarAndListsOccurrencesOfAMonth) {
    const Result imported = Run({"pim", "import", Fixture("calendar.ics")});
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(imported.out, "imported 5 items\n");

    const Result march = Run({"pim", "list", "appointments", "--from", "2009-03-01", "--to", "2009-03-31"});
    ASSERT_EQ(march.code, 0) << march.err;
    EXPECT_EQ(march.out,
              "40000000\t2009-03-02 09:00\t15\tStandup\tWork\n"
              "40000000\t2009-03-09 09:00\t15\tStandup\tWork\n"
              "40000002\t2009-03-10 00:00\t2880\tHoliday\tHome, Family\n"
              "40000000\t2009-03-11 09:00\t15\tStandup\tWork\n"
              "40000000\t2009-03-16 09:00\t15\tStandup\tWork\n"
              "40000001\t2009-03-31 22:30\t120\tQuarter review, all teams\t\n");
    // The last Tuesday of each month until the end of June, over the month ends.
    const Result later = Run({"pim", "list", "appointments", "--from", "2009-04-01", "--to", "2009-12-31"});
    EXPECT_EQ(later.out,
              "40000001\t2009-04-28 22:30\t120\tQuarter review, all teams\t\n"
              "40000001\t2009-05-26 22:30\t120\tQuarter review, all teams\t\n"
              "40000001\t2009-06-30 22:30\t120\tQuarter review, all teams\t\n");
    const Result tasks = Run({"pim", "list", "tasks"});
    EXPECT_EQ(tasks.out,
              "C0000000\t2009-03-01 00:00\t\tPay rent\t\n"
              "C0000001\t2009-03-15 12:00\t\tFile taxes\t\n");

    // What the object model sees of the imported items.
    CoInitializeEx(nullptr, 0);
    IPOutlookApp* app = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                               reinterpret_cast<void**>(&app)),
              S_OK);
    ASSERT_EQ(app->Logon(0), S_OK);
    IDispatch* item = nullptr;
    ASSERT_EQ(app->GetItemFromOid(0x40000001, &item), S_OK);
    auto* review = static_cast<IAppointment*>(item);
    BSTR body = nullptr;
    review->get_Body(&body);
    EXPECT_EQ(std::u16string(body), u"Bring the figures\r\nand the charts") << "the device's line break";
    SysFreeString(body);
    LONG minutes = 0;
    review->get_ReminderMinutesBeforeStart(&minutes);
    EXPECT_EQ(minutes, 30);
    review->Release();
    ASSERT_EQ(app->GetItemFromOid(static_cast<LONG>(0xC0000000u), &item), S_OK);
    auto* rent = static_cast<ITask*>(item);
    LONG importance = 0;
    rent->get_Importance(&importance);
    EXPECT_EQ(importance, olImportanceHigh);
    VARIANT_BOOL recurring = 0;
    rent->get_IsRecurring(&recurring);
    EXPECT_EQ(recurring, VARIANT_TRUE);
    rent->Release();
    app->Logoff();
    app->Release();
    CoUninitialize();
    EXPECT_EQ(platform::testing::LivePimObjects(), 0);
}

TEST_F(Devicectl, ImportsCardsWithTheirFieldsAndPicture) {
    const Result imported = Run({"pim", "import", Fixture("contacts.vcf")});
    ASSERT_EQ(imported.code, 0) << imported.err;
    const Result list = Run({"pim", "list", "contacts"});
    EXPECT_EQ(list.out,
              "80000000\t\t\tLovelace, Ada\tFriends, Work\n"
              "80000001\t\t\tBabbage, Charles\t\n"
              "80000002\t\t\tAcme\t\n"
              "80000003\t\t\tRen\xC3\xA9, Jos\xC3\xA9\t\n");

    CoInitializeEx(nullptr, 0);
    IPOutlookApp* app = nullptr;
    CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp, reinterpret_cast<void**>(&app));
    app->Logon(0);
    IDispatch* item = nullptr;
    ASSERT_EQ(app->GetItemFromOid(static_cast<LONG>(0x80000000u), &item), S_OK);
    auto* ada = static_cast<IContact*>(item);
    const struct {
        HRESULT (IContact::*get)(BSTR*);
        const char16_t* expected;
    } kFields[] = {
        {&IContact::get_FirstName, u"Ada"},
        {&IContact::get_CompanyName, u"Analytical Engines"},
        {&IContact::get_Department, u"Research"},
        {&IContact::get_JobTitle, u"Programmer"},
        {&IContact::get_MobileTelephoneNumber, u"+44 20 7946 0001"},
        {&IContact::get_BusinessTelephoneNumber, u"+44 20 7946 0002"},
        {&IContact::get_Business2TelephoneNumber, u"+44 20 7946 0003"},
        {&IContact::get_Email1Address, u"ada@example.org"},
        {&IContact::get_Email2Address, u"ada.l@example.org"},
        {&IContact::get_WebPage, u"http://example.org/ada"},
        {&IContact::get_Body, u"Met at the, society"},
    };
    for (const auto& f : kFields) {
        BSTR b = nullptr;
        (ada->*f.get)(&b);
        EXPECT_EQ(std::u16string(b ? b : u""), f.expected);
        SysFreeString(b);
    }
    IItem* props = nullptr;
    ada->QueryInterface(IID_IItem, reinterpret_cast<void**>(&props));
    IStream* picture = nullptr;
    ASSERT_EQ(props->OpenProperty(PIMPR_PICTURE, GENERIC_READ, &picture), S_OK);
    STATSTG stat{};
    picture->Stat(&stat, STATFLAG_NONAME);
    EXPECT_EQ(stat.cbSize.QuadPart, 24u) << "the folded base64 joined and decoded";
    picture->Release();
    props->Release();
    ada->Release();
    ASSERT_EQ(app->GetItemFromOid(static_cast<LONG>(0x80000001u), &item), S_OK);
    auto* charles = static_cast<IContact*>(item);
    DATE anniversary = 0;
    charles->get_Anniversary(&anniversary);
    SYSTEMTIME st{};
    app->VariantTimeToSystemTime(anniversary, &st);
    EXPECT_EQ(st.wYear, 1814);
    EXPECT_EQ(st.wMonth, 7);
    charles->Release();
    ASSERT_EQ(app->GetItemFromOid(static_cast<LONG>(0x80000003u), &item), S_OK);
    auto* quoted = static_cast<IContact*>(item);
    BSTR note = nullptr;
    quoted->get_Body(&note);
    EXPECT_EQ(std::u16string(note), u"Line one\r\nline two") << "quoted-printable, its soft break joined";
    SysFreeString(note);
    quoted->Release();
    app->Logoff();
    app->Release();
    CoUninitialize();
}

TEST_F(Devicectl, MalformedFilesAreRejectedWithTheirLineAndChangeNothing) {
    ASSERT_EQ(Run({"pim", "import", Fixture("contacts.vcf")}).code, 0);
    const std::string before = Run({"pim", "list", "contacts"}).out;
    const struct {
        const char* file;
        const char* where;
    } kBad[] = {{"bad_rule.ics", "bad_rule.ics:10: "}};
    for (const auto& bad : kBad) {
        const Result r = Run({"pim", "import", "--strict", Fixture(bad.file)});
        EXPECT_EQ(r.code, 1) << bad.file;
        EXPECT_NE(r.err.find(bad.where), std::string::npos) << r.err;
    }
    EXPECT_EQ(Run({"pim", "list", "contacts"}).out, before);
    EXPECT_EQ(Run({"pim", "list", "appointments"}).out, "") << "the good event before the bad one is not kept";
}

// A line that is no NAME:VALUE at all is left out with its line named and the rest comes in; --strict
// refuses the file as before.
TEST_F(Devicectl, ALineWithoutAColonIsLeftOutUnlessStrict) {
    const struct {
        const char* name;
        const char* text;
        const char* kind;
        const char* kept;
        int code;  // a line left out is part of the file not imported
    } kFiles[] = {
        {"odd.ics",
         "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20090325T100000\nSUMMARY:Kept\nnotes without colon\nEND:VEVENT\n"
         "END:VCALENDAR\n",
         "appointments", "Kept", 3},
        {"odd.vcf", "BEGIN:VCARD\nVERSION:3.0\nFN:Kept Card\nN:Card;Kept;;;\nwrapped address line\nEND:VCARD\n",
         "contacts", "Card", 3},
    };
    for (const auto& f : kFiles) {
        const std::filesystem::path file = device.Root() / f.name;
        std::ofstream(file) << f.text;
        const Result strict = Run({"pim", "import", "--strict", file.string()});
        EXPECT_EQ(strict.code, 1) << f.name;
        EXPECT_NE(strict.err.find(std::string(f.name) + ":5: "), std::string::npos) << strict.err;
        EXPECT_EQ(Run({"pim", "list", f.kind}).out, "") << f.name;

        const Result r = Run({"pim", "import", file.string()});
        EXPECT_EQ(r.code, f.code) << f.name << r.err;
        EXPECT_EQ(r.out, "imported 1 items\n") << f.name;
        EXPECT_NE(r.err.find(std::string(f.name) + ":5: expected NAME:VALUE"), std::string::npos) << r.err;
        EXPECT_NE(Run({"pim", "list", f.kind}).out.find(f.kept), std::string::npos) << f.name;
    }
}

// Numbers past what the store can keep overflowed (a duration) or wrapped (COUNT=4294967299 gave 3
// occurrences, INTERVAL=4294967298 every 2 days); they are refused with their line.
TEST_F(Devicectl, NumbersOutOfRangeAreRefusedWithTheirLine) {
    const char* kBad[] = {
        "DURATION:PT99999999999999999999H",
        "DURATION:P3000000000W",
        "RRULE:FREQ=DAILY;COUNT=4294967299",
        "RRULE:FREQ=DAILY;INTERVAL=4294967298",
        "RRULE:FREQ=DAILY;COUNT=0",
    };
    for (const char* line : kBad) {
        SCOPED_TRACE(line);
        const std::filesystem::path file = device.Root() / "numbers.ics";
        std::ofstream(file) << "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Big\nDTSTART:20261201T090000\n" << line
                            << "\nEND:VEVENT\nEND:VCALENDAR\n";
        const Result strict = Run({"pim", "import", "--strict", file.string()});
        EXPECT_EQ(strict.code, 1);
        EXPECT_NE(strict.err.find("numbers.ics:5: "), std::string::npos) << strict.err;
        const Result lenient = Run({"pim", "import", file.string()});
        EXPECT_NE(lenient.err.find("numbers.ics:5: "), std::string::npos) << lenient.err;
        if (std::string(line).rfind("RRULE", 0) == 0) {
            EXPECT_EQ(lenient.code, 3) << "a rule that cannot be read keeps the event at its start, and says so";
            EXPECT_EQ(lenient.out, "imported 1 items\nchanged 1 item the store cannot keep as the file gives them (named above)\n");
        } else {
            EXPECT_EQ(lenient.code, 3) << "a bad duration is left out and named, the event kept";
        }
        EXPECT_EQ(Run({"pim", "list", "appointments"}).out, "40000000\t2026-12-01 09:00\t0\tBig\t\n");
        ForgetStore();
    }
    EXPECT_EQ(Run({"pim", "list", "appointments"}).out, "");
}

// A moved occurrence (RECURRENCE-ID) was added as its own item while the series kept the original:
// the meeting showed twice.
TEST_F(Devicectl, AMovedOccurrenceLeavesItsSeries) {
    const std::filesystem::path file = device.Root() / "moved.ics";
    std::ofstream(file) << "BEGIN:VCALENDAR\n"
                           "BEGIN:VEVENT\nUID:standup\nSUMMARY:Standup\nDTSTART:20261207T090000\n"
                           "DTEND:20261207T091500\nRRULE:FREQ=DAILY;COUNT=3\nEND:VEVENT\n"
                           "BEGIN:VEVENT\nRECURRENCE-ID:20261208T090000\nUID:standup\nSUMMARY:Standup (late)\n"
                           "DTSTART:20261208T110000\nDTEND:20261208T111500\nEND:VEVENT\n"
                           "END:VCALENDAR\n";
    ASSERT_EQ(Run({"pim", "import", file.string()}).code, 0);
    const std::string listed = Run({"pim", "list", "appointments", "--from", "2026-12-07", "--to", "2026-12-09"}).out;
    EXPECT_EQ(listed.find("2026-12-08 09:00"), std::string::npos) << listed;
    EXPECT_NE(listed.find("2026-12-08 11:00\t15\tStandup (late)"), std::string::npos) << listed;
    EXPECT_NE(listed.find("2026-12-07 09:00\t15\tStandup"), std::string::npos) << listed;
    EXPECT_NE(listed.find("2026-12-09 09:00\t15\tStandup"), std::string::npos) << listed;
}

// A changed occurrence marked private or free kept only its times and texts: the series' marks
// showed on it, and nothing was said.
TEST_F(Devicectl, AChangedOccurrenceKeepsItsOwnClassAndTransparency) {
    const std::filesystem::path file = device.Root() / "marked.ics";
    std::ofstream(file) << "BEGIN:VCALENDAR\n"
                           "BEGIN:VEVENT\nUID:standup\nSUMMARY:Standup\nDTSTART:20261207T090000\n"
                           "DTEND:20261207T091500\nRRULE:FREQ=DAILY;COUNT=3\nEND:VEVENT\n"
                           "BEGIN:VEVENT\nRECURRENCE-ID:20261208T090000\nUID:standup\nSUMMARY:Standup\n"
                           "CLASS:PRIVATE\nTRANSP:TRANSPARENT\n"
                           "DTSTART:20261208T090000\nDTEND:20261208T091500\nEND:VEVENT\n"
                           "END:VCALENDAR\n";
    ASSERT_EQ(Run({"pim", "import", file.string()}).code, 0);
    const auto series = platform::pim::Store::Get()->Load(0x40000000);
    ASSERT_TRUE(series);
    EXPECT_EQ(series->Int(PIMPR_SENSITIVITY, olNormal), olNormal);
    ASSERT_EQ(series->exceptions.size(), 1u);
    EXPECT_EQ(series->exceptions[0].sensitivity, std::optional<LONG>(olPrivate));
    EXPECT_EQ(series->exceptions[0].busyStatus, std::optional<LONG>(olFree));
}

// Calendars as other programs write them: times in other zones (IANA names, a Windows name with and
// without its VTIMEZONE, a zone only the file defines, UTC series), UNTIL with a time or in UTC, RDATE
// lists, EXDATE and RECURRENCE-ID in other zones, a THISANDFUTURE change and a changed occurrence that
// carries its own rule. Each was listed other than its author meant.
TEST_F(Devicectl, CalendarsOfOtherProgramsListAsTheirAuthorsMeant) {
    const struct {
        const char* file;
        const char* from;
        const char* to;
        const char* summary;
        const char* listed;
    } kCases[] = {
        {"zones.ics", "2019-01-01", "2019-12-31", "imported 6 items\n",
         // New York's clocks change two weeks before Berlin's: the standup stays at 09:00 there.
         "40000001\t2019-03-04 15:00\t30\tNew York standup\t\n"
         "40000001\t2019-03-11 14:00\t30\tNew York standup\t\n"
         "40000001\t2019-03-18 14:00\t30\tNew York standup\t\n"
         "40000001\t2019-03-25 14:00\t30\tNew York standup\t\n"
         "40000001\t2019-04-01 15:00\t30\tNew York standup\t\n"
         "40000001\t2019-04-08 15:00\t30\tNew York standup\t\n"
         "40000000\t2019-08-01 15:00\t60\tLondon call\t\n"
         "40000003\t2019-08-01 15:00\t60\tEastern without its zone\t\n"
         "40000004\t2019-08-01 15:00\t30\tIndia review\t\n"
         "40000002\t2019-10-21 10:00\t60\tOutlook weekly\t\n"
         "40000005\t2019-10-21 14:00\t60\tWeekly in UTC\t\n"
         "40000002\t2019-10-28 10:00\t60\tOutlook weekly\t\n"
         "40000005\t2019-10-28 13:00\t60\tWeekly in UTC\t\n"},
        // A time in the skipped hour takes the offset before it, one in the doubled hour its first
        // moment; Sydney's clocks go back while Berlin's go forward; the zone's rule goes on past its
        // last listed change.
        {"zone_edges.ics", "2019-01-01", "2045-12-31", "imported 4 items\n",
         "40000000\t2019-03-10 08:30\t0\tIn the skipped hour\t\n"
         "40000002\t2019-03-24 23:00\t0\tSydney weekly\t\n"
         "40000002\t2019-04-01 00:00\t0\tSydney weekly\t\n"
         "40000002\t2019-04-08 01:00\t0\tSydney weekly\t\n"
         "40000001\t2019-11-03 06:30\t0\tIn the doubled hour\t\n"
         "40000003\t2045-07-03 15:00\t0\tFar ahead\t\n"},
        {"until.ics", "2019-01-01", "2020-12-31", "imported 4 items\n",
         "40000001\t2019-10-22 16:15\t45\tWeekly Berlin\t\n"
         "40000001\t2019-10-29 16:15\t45\tWeekly Berlin\t\n"
         "40000000\t2020-04-26 14:00\t60\tDaily floating\t\n"
         "40000000\t2020-04-27 14:00\t60\tDaily floating\t\n"
         "40000000\t2020-04-28 14:00\t60\tDaily floating\t\n"
         "40000002\t2020-05-01 20:00\t60\tEvenings\t\n"
         "40000002\t2020-05-02 20:00\t60\tEvenings\t\n"
         "40000002\t2020-05-03 20:00\t60\tEvenings\t\n"
         "40000003\t2020-06-01 10:00\t60\tEnds before it starts\t\n"},
        {"rdates.ics", "2021-01-01", "2021-12-31",
         "imported 5 items (3 of them dates of a series given by RDATE, each an appointment of its own)\n",
         "40000000\t2021-03-01 10:00\t60\tCourse\t\n"
         "40000000\t2021-03-08 10:00\t60\tCourse\t\n"
         "40000001\t2021-03-10 10:00\t60\tCourse\t\n"
         "40000000\t2021-03-15 10:00\t60\tCourse\t\n"
         "40000002\t2021-04-01 00:00\t1440\tMarket days\t\n"
         "40000003\t2021-04-05 00:00\t1440\tMarket days\t\n"
         "40000004\t2021-04-10 00:00\t1440\tMarket days\t\n"},
        {"exceptions.ics", "2021-01-01", "2021-12-31", "imported 4 items\n",
         "40000000\t2021-01-04 15:00\t30\tTeam sync\t\n"
         "40000000\t2021-01-18 17:00\t30\tTeam sync (moved)\t\n"
         "40000000\t2021-01-25 15:00\t30\tTeam sync\t\n"
         "40000001\t2021-03-01 08:00\t15\tStandup\t\n"
         "40000001\t2021-03-02 08:00\t15\tStandup\t\n"
         "40000002\t2021-03-03 09:30\t15\tStandup (later)\t\n"
         "40000002\t2021-03-04 09:30\t15\tStandup (later)\t\n"
         "40000002\t2021-03-05 09:30\t15\tStandup (later)\t\n"
         "40000003\t2021-04-05 10:00\t60\tReview\t\n"
         "40000003\t2021-04-13 10:00\t60\tReview (Tuesday)\t\n"
         "40000003\t2021-04-19 10:00\t60\tReview\t\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        const Result imported = Run({"pim", "import", Fixture(c.file)});
        ASSERT_EQ(imported.code, imported.err.empty() ? 0 : 3) << "3 exactly when a line is named: " << imported.err;
        EXPECT_EQ(imported.out, c.summary);
        EXPECT_EQ(Run({"pim", "list", "appointments", "--from", c.from, "--to", c.to}).out, c.listed);
        // Nothing beyond what the authors wrote (an endless series would go on).
        EXPECT_EQ(Run({"pim", "list", "appointments", "--from", "2022-01-01", "--to", "2040-12-31"}).out, "");
        ForgetStore();
    }
}

// The listing's lines as "start - end subject", the end being the start plus the minutes on the clock.
std::string StartsAndEnds(const std::string& listing) {
    std::string out;
    for (const std::vector<std::string>& f : ListedFields(listing)) {
        std::tm tm{};
        std::sscanf(f[1].c_str(), "%d-%d-%d %d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min);
        tm.tm_year -= 1900;
        tm.tm_mon -= 1;
        tm.tm_min += std::stoi(f[2]);
        const std::time_t end = timegm(&tm);
        std::tm e{};
        gmtime_r(&end, &e);
        char text[64];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", e.tm_year + 1900, e.tm_mon + 1, e.tm_mday, e.tm_hour,
                      e.tm_min);
        out += f[1] + " - " + text + " " + f[3] + "\n";
    }
    return out;
}

// Items over a change of the clocks kept their elapsed minutes as their length, which the device adds
// to the local start: "Night train" 01:30-04:00 on the morning the clocks go forward showed 1:30-3:00.
// The device keeps the clock's minutes between start and end: a DTEND as the file gives it, a
// DURATION's days and weeks on the clock and its hours elapsed, in the device's zone, another or UTC,
// series of another zone (an occurrence of another length is kept moved) and moved occurrences.
TEST_F(Devicectl, ItemsOverAChangeOfTheClocksEndWhenTheirFileSays) {
    const struct {
        const char* zone;
        const char* events;
        const char* from;
        const char* to;
        const char* listed;
    } kCases[] = {
        {"Europe/Berlin",
         // Forward on 28 March 2027 at 2:00, back on 31 October at 3:00.
         "SUMMARY:Night train\nDTSTART;TZID=Europe/Berlin:20270328T013000\nDTEND;TZID=Europe/Berlin:20270328T040000\n"
         "|SUMMARY:Night shift\nDTSTART;TZID=Europe/Berlin:20271031T000000\nDTEND;TZID=Europe/Berlin:20271031T060000\n"
         "|SUMMARY:Flight in UTC\nDTSTART:20270328T003000Z\nDTEND:20270328T020000Z\n"
         "|SUMMARY:Call from New York\nDTSTART;TZID=America/New_York:20271030T200000\n"
         "DTEND;TZID=America/New_York:20271030T230000\n"
         "|SUMMARY:Floating night\nDTSTART:20270328T013000\nDTEND:20270328T040000\n"
         "|SUMMARY:Hours elapsed\nDTSTART;TZID=Europe/Berlin:20270328T013000\nDURATION:PT2H30M\n"
         "|SUMMARY:A day and an hour\nDTSTART;TZID=Europe/Berlin:20271030T013000\nDURATION:P1DT1H\n"
         "|SUMMARY:A week away\nDTSTART;TZID=Europe/Berlin:20270325T090000\nDURATION:P1W\n"
         "|SUMMARY:Clocks go forward\nDTSTART;VALUE=DATE:20270328\nDTEND;VALUE=DATE:20270329\n"
         "|SUMMARY:Nightly in UTC\nDTSTART:20270326T003000Z\nDTEND:20270326T020000Z\nRRULE:FREQ=DAILY;COUNT=4\n"
         "|UID:late\nSUMMARY:Late shift\nDTSTART;TZID=Europe/Berlin:20271029T220000\n"
         "DTEND;TZID=Europe/Berlin:20271030T020000\nRRULE:FREQ=DAILY;COUNT=3\n"
         "|UID:late\nRECURRENCE-ID;TZID=Europe/Berlin:20271030T220000\nSUMMARY:Late shift (later)\n"
         "DTSTART;TZID=Europe/Berlin:20271030T230000\nDTEND;TZID=Europe/Berlin:20271031T040000\n"
         "|SUMMARY:Course\nDTSTART;TZID=Europe/Berlin:20271024T100000\nDURATION:PT1H\nRRULE:FREQ=DAILY;COUNT=1\n"
         "RDATE;VALUE=PERIOD:20271031T000000Z/20271031T030000Z\n",
         "2027-03-01", "2027-11-30",
         "2027-03-25 09:00 - 2027-04-01 09:00 A week away\n"
         "2027-03-26 01:30 - 2027-03-26 03:00 Nightly in UTC\n"
         "2027-03-27 01:30 - 2027-03-27 03:00 Nightly in UTC\n"
         "2027-03-28 00:00 - 2027-03-29 00:00 Clocks go forward\n"
         "2027-03-28 01:30 - 2027-03-28 04:00 Night train\n"
         "2027-03-28 01:30 - 2027-03-28 04:00 Flight in UTC\n"
         "2027-03-28 01:30 - 2027-03-28 04:00 Floating night\n"
         "2027-03-28 01:30 - 2027-03-28 05:00 Hours elapsed\n"
         "2027-03-28 01:30 - 2027-03-28 04:00 Nightly in UTC\n"
         "2027-03-29 02:30 - 2027-03-29 04:00 Nightly in UTC\n"
         "2027-10-24 10:00 - 2027-10-24 11:00 Course\n"
         "2027-10-29 22:00 - 2027-10-30 02:00 Late shift\n"
         "2027-10-30 01:30 - 2027-10-31 02:30 A day and an hour\n"
         "2027-10-30 23:00 - 2027-10-31 04:00 Late shift (later)\n"
         "2027-10-31 00:00 - 2027-10-31 06:00 Night shift\n"
         "2027-10-31 02:00 - 2027-10-31 04:00 Call from New York\n"
         "2027-10-31 02:00 - 2027-10-31 04:00 Course\n"
         "2027-10-31 22:00 - 2027-11-01 02:00 Late shift\n"},
        {"America/New_York",
         // Forward on 14 March 2027 at 2:00, back on 7 November at 2:00.
         "SUMMARY:Berlin morning\nDTSTART;TZID=Europe/Berlin:20270314T070000\nDTEND;TZID=Europe/Berlin:20270314T100000\n"
         "|SUMMARY:Late in UTC\nDTSTART:20271107T050000Z\nDTEND:20271107T070000Z\n"
         "|SUMMARY:Night in New York\nDTSTART;TZID=America/New_York:20271107T000000\n"
         "DTEND;TZID=America/New_York:20271107T060000\n"
         "|SUMMARY:Two hours from London\nDTSTART;TZID=Europe/London:20271107T050000\nDURATION:PT2H\n"
         "|SUMMARY:Clocks go back\nDTSTART;VALUE=DATE:20271107\nDURATION:P1D\n",
         "2027-03-01", "2027-11-30",
         "2027-03-14 01:00 - 2027-03-14 05:00 Berlin morning\n"
         "2027-11-07 00:00 - 2027-11-07 06:00 Night in New York\n"
         "2027-11-07 00:00 - 2027-11-08 00:00 Clocks go back\n"
         "2027-11-07 01:00 - 2027-11-07 02:00 Late in UTC\n"
         "2027-11-07 01:00 - 2027-11-07 02:00 Two hours from London\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.zone);
        std::string file = "BEGIN:VCALENDAR\nVERSION:2.0\n";
        std::istringstream events(c.events);
        for (std::string event; std::getline(events, event, '|');) file += "BEGIN:VEVENT\n" + event + "END:VEVENT\n";
        file += "END:VCALENDAR\n";
        const std::filesystem::path path = device.Root() / "clocks.ics";
        std::ofstream(path) << file;
        const Result imported = Run({"pim", "import", path.string()}, c.zone);
        ASSERT_EQ(imported.code, 0) << imported.err;
        const Result listed = Run({"pim", "list", "appointments", "--from", c.from, "--to", c.to}, c.zone);
        EXPECT_EQ(StartsAndEnds(listed.out), c.listed) << listed.out;
        ForgetStore();
    }
}

// What the store holds of an item over the change: its local start and the clock's minutes to its end.
TEST_F(Devicectl, TheStoreKeepsTheClocksMinutesOfAnItemOverTheChange) {
    const std::filesystem::path path = device.Root() / "train.ics";
    std::ofstream(path) << "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Night train\n"
                           "DTSTART;TZID=Europe/Berlin:20270328T013000\nDTEND;TZID=Europe/Berlin:20270328T040000\n"
                           "END:VEVENT\nBEGIN:VEVENT\nSUMMARY:Nightly in UTC\nDTSTART:20270327T003000Z\n"
                           "DTEND:20270327T020000Z\nRRULE:FREQ=DAILY;COUNT=2\nEND:VEVENT\nEND:VCALENDAR\n";
    ASSERT_EQ(Run({"pim", "import", path.string()}).code, 0);
    const auto store = platform::pim::Store::Get();
    const auto train = store->Load(0x40000000);
    ASSERT_TRUE(train);
    const DATE halfPastOne = platform::pim::ToOleDate({2027, 3, 28, 1, 30, 0});
    EXPECT_EQ(train->Date(PIMPR_START), halfPastOne);
    EXPECT_EQ(train->Int(PIMPR_DURATION), 150);
    // The series keeps the length most occurrences have; the one over the change is kept with its own.
    const auto nightly = store->Load(0x40000001);
    ASSERT_TRUE(nightly);
    EXPECT_EQ(nightly->Int(PIMPR_DURATION), 90);
    ASSERT_EQ(nightly->exceptions.size(), 1u);
    EXPECT_FALSE(nightly->exceptions[0].deleted);
    EXPECT_EQ(nightly->exceptions[0].start, halfPastOne);
    EXPECT_EQ(nightly->exceptions[0].duration, 150);
}

// An RRULE whose UNTIL lies before the start made an appointment that never appeared: the start is
// the one occurrence, and the line is named.
// A zone named by a folder of the system's zone data ("Europe/") is read as no zone, not as a file.
TEST_F(Devicectl, AZoneNamingAFolderOfTheZoneDataIsAnUnknownZone) {
    const Result r = Run({"pim", "import", Fixture("zone_folder.ics")});
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_EQ(r.out, "imported 1 items\n");
    EXPECT_NE(r.err.find(":5: unknown time zone Europe/"), std::string::npos) << r.err;
    EXPECT_EQ(Run({"pim", "list", "appointments"}).out, "40000000\t2009-03-27 18:00\t60\tFolder zone\t\n");
}

TEST_F(Devicectl, AnUntilBeforeTheStartKeepsTheStartAndSaysSo) {
    const Result r = Run({"pim", "import", Fixture("until.ics")});
    EXPECT_NE(r.err.find("until.ics:30: UNTIL 20200501T000000Z lies before the start"), std::string::npos) << r.err;
    EXPECT_EQ(Run({"pim", "list", "appointments", "--from", "2020-06-01", "--to", "2020-06-30"}).out,
              "40000003\t2020-06-01 10:00\t60\tEnds before it starts\t\n");
}

// One element the importer could not take refused the whole file; an absolute alarm was one of them.
TEST_F(Devicectl, WhatCannotBeKeptIsLeftOutAndNamedAndTheRestImported) {
    const Result strict = Run({"pim", "import", "--strict", Fixture("damaged.ics")});
    EXPECT_EQ(strict.code, 1);
    EXPECT_EQ(Run({"pim", "list", "appointments"}).out, "") << "--strict imports nothing";

    const Result r = Run({"pim", "import", Fixture("damaged.ics")});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.out,
              "imported 4 items\nchanged 1 item the store cannot keep as the file gives them (named above)\n"
              "skipped 1 item the store cannot keep (named above)\n");
    for (const char* named : {"damaged.ics:19: bad COUNT -1", "damaged.ics:28: alarm after the start left out",
                              "damaged.ics:35: END:VEVENTT inside VEVENT; VEVENT left out"})
        EXPECT_NE(r.err.find(named), std::string::npos) << named << "\n" << r.err;
    EXPECT_EQ(Run({"pim", "list", "appointments", "--from", "2024-10-01", "--to", "2024-10-31"}).out,
              "40000000\t2024-10-03 16:00\t60\tAbsolute alarm\t\n"
              "40000001\t2024-10-04 09:00\t0\tNegative count\t\n"
              "40000002\t2024-10-05 09:00\t30\tAlarm after the start\t\n"
              "40000003\t2024-10-07 09:00\t60\tAfter the damage\t\n");
    const auto store = platform::pim::Store::Get();
    const auto absolute = store->Load(0x40000000);
    ASSERT_TRUE(absolute);
    EXPECT_EQ(absolute->Int(PIMPR_REMINDER_SET), 1);
    EXPECT_EQ(absolute->Int(PIMPR_REMINDER_MINUTES_BEFORE_START), 60) << "13:00 UTC is an hour before 16:00 in Berlin";
    const auto late = store->Load(0x40000002);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->Int(PIMPR_REMINDER_SET), 0);
}

// A moved occurrence became an item of its own: deleting the series left "Team sync (moved)" behind.
TEST_F(Devicectl, AMovedOccurrenceIsKeptWithItsSeriesAndGoesWithIt) {
    ASSERT_EQ(Run({"pim", "import", Fixture("exceptions.ics")}).code, 0);
    const auto store = platform::pim::Store::Get();
    const auto series = store->Load(0x40000000);
    ASSERT_TRUE(series);
    const auto moved = std::find_if(series->exceptions.begin(), series->exceptions.end(),
                                    [](const platform::pim::ExceptionData& e) { return !e.deleted; });
    ASSERT_NE(moved, series->exceptions.end());
    EXPECT_EQ(moved->subject, std::u16string(u"Team sync (moved)"));
    EXPECT_EQ(store->Oids(platform::pim::ItemKind::Appointment).size(), 4u) << "no item of its own";
    ASSERT_EQ(Run({"pim", "delete", "40000000"}).code, 0);
    const std::string left = Run({"pim", "list", "appointments", "--from", "2021-01-01", "--to", "2021-01-31"}).out;
    EXPECT_EQ(left, "");
}

// "19970902 19980101-19980103" as the listing's dates ("1997-09-02", "1998-01-01", ...).
std::vector<std::string> DatesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream words(text);
    for (std::string w; words >> w;) {
        const auto date = [](const std::string& d) {
            std::tm tm{};
            tm.tm_year = std::stoi(d.substr(0, 4)) - 1900;
            tm.tm_mon = std::stoi(d.substr(4, 2)) - 1;
            tm.tm_mday = std::stoi(d.substr(6, 2));
            return timegm(&tm);
        };
        const std::time_t last = date(w.substr(w.find('-') == std::string::npos ? 0 : 9));
        for (std::time_t t = date(w); t <= last; t += 86400) {
            std::tm tm{};
            gmtime_r(&t, &tm);
            char text[48];
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
            out.push_back(text);
        }
    }
    return out;
}

// The dates a listing gives each subject, in order.
std::map<std::string, std::vector<std::string>> DatesBySubject(const std::string& listing) {
    std::map<std::string, std::vector<std::string>> out;
    for (const std::vector<std::string>& f : ListedFields(listing)) out[f[3]].push_back(f[1].substr(0, 10));
    return out;
}

// Rules were read as other rules without a word: every weekday listed on weekends too, every Friday
// of the month as the start's day of the month, lists cut to their first value, the fifth Friday as
// the last, the week start passed over, a second RRULE in place of the first; a rule the store has
// no pattern for left the event out. The rules of RFC 5545's examples and those of other programs'
// calendars give the RFC's dates on devices in two zones: kept as one or more patterns, or date by
// date; where neither can, the first date is kept and the rule's line named.
TEST_F(Devicectl, RecurrenceRulesGiveTheDatesOfTheRfc) {
    enum Kind { kEnds, kEndless, kFirstOnly, kNamed };  // kEndless: the first dates; kNamed: all, line named
    const struct {
        const char* start;  // DTSTART in New York
        const char* rules;  // RRULE values, '|' between two
        const char* dates;  // as the RFC gives them; "A-B" every day from A to B
        Kind kind;
        const char* extra = "";  // further lines of the event
    } kCases[] = {
        // RFC 5545 3.8.5.3.
        {"19970902", "FREQ=DAILY;COUNT=10", "19970902-19970911", kEnds},
        {"19970902", "FREQ=DAILY;UNTIL=19971224T000000Z", "19970902-19971223", kEnds},
        {"19970902", "FREQ=DAILY;INTERVAL=2", "19970902 19970904 19970906 19970908 19970910", kEndless},
        {"19970902", "FREQ=DAILY;INTERVAL=10;COUNT=5", "19970902 19970912 19970922 19971002 19971012", kEnds},
        {"19980101", "FREQ=YEARLY;UNTIL=20000131T140000Z;BYMONTH=1;BYDAY=SU,MO,TU,WE,TH,FR,SA",
         "19980101-19980131 19990101-19990131 20000101-20000131", kEnds},
        {"19980101", "FREQ=DAILY;UNTIL=20000131T140000Z;BYMONTH=1", "19980101-19980131 19990101-19990131 20000101-20000131", kEnds},
        {"19970902", "FREQ=WEEKLY;COUNT=10", "19970902 19970909 19970916 19970923 19970930 19971007 19971014 19971021 19971028 19971104", kEnds},
        {"19970902", "FREQ=WEEKLY;UNTIL=19971224T000000Z",
         "19970902 19970909 19970916 19970923 19970930 19971007 19971014 19971021 19971028 19971104 19971111 19971118 "
         "19971125 19971202 19971209 19971216 19971223", kEnds},
        {"19970902", "FREQ=WEEKLY;INTERVAL=2;WKST=SU", "19970902 19970916 19970930 19971014 19971028 19971111 19971125 19971209 19971223 19980106", kEndless},
        {"19970902", "FREQ=WEEKLY;UNTIL=19971007T000000Z;WKST=SU;BYDAY=TU,TH",
         "19970902 19970904 19970909 19970911 19970916 19970918 19970923 19970925 19970930 19971002", kEnds},
        {"19970902", "FREQ=WEEKLY;COUNT=10;WKST=SU;BYDAY=TU,TH",
         "19970902 19970904 19970909 19970911 19970916 19970918 19970923 19970925 19970930 19971002", kEnds},
        {"19970901", "FREQ=WEEKLY;INTERVAL=2;UNTIL=19971224T000000Z;WKST=SU;BYDAY=MO,WE,FR",
         "19970901 19970903 19970905 19970915 19970917 19970919 19970929 19971001 19971003 19971013 19971015 19971017 "
         "19971027 19971029 19971031 19971110 19971112 19971114 19971124 19971126 19971128 19971208 19971210 19971212 "
         "19971222", kEnds},
        {"19970902", "FREQ=WEEKLY;INTERVAL=2;COUNT=8;WKST=SU;BYDAY=TU,TH", "19970902 19970904 19970916 19970918 19970930 19971002 19971014 19971016", kEnds},
        {"19970905", "FREQ=MONTHLY;COUNT=10;BYDAY=1FR",
         "19970905 19971003 19971107 19971205 19980102 19980206 19980306 19980403 19980501 19980605", kEnds},
        {"19970905", "FREQ=MONTHLY;UNTIL=19971224T000000Z;BYDAY=1FR", "19970905 19971003 19971107 19971205", kEnds},
        {"19970907", "FREQ=MONTHLY;INTERVAL=2;COUNT=10;BYDAY=1SU,-1SU",
         "19970907 19970928 19971102 19971130 19980104 19980125 19980301 19980329 19980503 19980531", kEnds},
        {"19970922", "FREQ=MONTHLY;COUNT=6;BYDAY=-2MO", "19970922 19971020 19971117 19971222 19980119 19980216", kEnds},
        {"19970928", "FREQ=MONTHLY;BYMONTHDAY=-3", "19970928", kFirstOnly},
        {"19970902", "FREQ=MONTHLY;COUNT=10;BYMONTHDAY=2,15",
         "19970902 19970915 19971002 19971015 19971102 19971115 19971202 19971215 19980102 19980115", kEnds},
        {"19970930", "FREQ=MONTHLY;COUNT=10;BYMONTHDAY=1,-1",
         "19970930 19971001 19971031 19971101 19971130 19971201 19971231 19980101 19980131 19980201", kEnds},
        {"19970910", "FREQ=MONTHLY;INTERVAL=18;COUNT=10;BYMONTHDAY=10,11,12,13,14,15", "19970910-19970915 19990310-19990313", kEnds},
        {"19970902", "FREQ=MONTHLY;INTERVAL=2;BYDAY=TU", "19970902", kFirstOnly},
        {"19970610", "FREQ=YEARLY;COUNT=10;BYMONTH=6,7",
         "19970610 19970710 19980610 19980710 19990610 19990710 20000610 20000710 20010610 20010710", kEnds},
        {"19970310", "FREQ=YEARLY;INTERVAL=2;COUNT=10;BYMONTH=1,2,3",
         "19970310 19990110 19990210 19990310 20010110 20010210 20010310 20030110 20030210 20030310", kEnds},
        {"19970101", "FREQ=YEARLY;INTERVAL=3;COUNT=10;BYYEARDAY=1,100,200",
         "19970101 19970410 19970719 20000101 20000409 20000718 20030101 20030410 20030719 20060101", kEnds},
        {"19970519", "FREQ=YEARLY;BYDAY=20MO", "19970519", kFirstOnly},
        {"19970512", "FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO", "19970512", kFirstOnly},
        {"19970313", "FREQ=YEARLY;BYMONTH=3;BYDAY=TH", "19970313", kFirstOnly},
        {"19970605", "FREQ=YEARLY;BYDAY=TH;BYMONTH=6,7,8", "19970605", kFirstOnly},
        {"19970902", "FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13", "19980213", kFirstOnly,
         "EXDATE;TZID=America/New_York:19970902T090000\n"},
        {"19970913", "FREQ=MONTHLY;BYDAY=SA;BYMONTHDAY=7,8,9,10,11,12,13", "19970913", kFirstOnly},
        {"19961105", "FREQ=YEARLY;INTERVAL=4;BYMONTH=11;BYDAY=TU;BYMONTHDAY=2,3,4,5,6,7,8", "19961105", kFirstOnly},
        {"19970904", "FREQ=MONTHLY;COUNT=3;BYDAY=TU,WE,TH;BYSETPOS=3", "19970904 19971007 19971106", kEnds},
        {"19970929", "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-2", "19970929", kFirstOnly},
        {"19970902", "FREQ=MINUTELY;INTERVAL=15;COUNT=6", "19970902 19970902 19970902 19970902 19970902 19970902", kEnds},
        {"19970902", "FREQ=MINUTELY;INTERVAL=90;COUNT=4", "19970902 19970902 19970902 19970902", kEnds},
        {"19970902", "FREQ=DAILY;BYHOUR=9,10,11,12,13,14,15,16;BYMINUTE=0,20,40", "19970902", kFirstOnly},
        {"19970805", "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=MO", "19970805 19970810 19970819 19970824", kEnds},
        {"19970805", "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU", "19970805 19970817 19970819 19970831", kEnds},
        {"20070115", "FREQ=MONTHLY;BYMONTHDAY=15,30;COUNT=5", "20070115 20070130 20070215 20070315 20070330", kEnds},
        // As other programs write them.
        {"20250106", "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR", "20250106-20250110 20250113 20250114", kEndless},
        {"20250103", "FREQ=MONTHLY;BYDAY=FR", "20250103 20250110 20250117 20250124 20250131 20250207", kEndless},
        {"20250101", "FREQ=MONTHLY;BYMONTHDAY=1,15", "20250101 20250115 20250201 20250215 20250301", kEndless},
        {"20250110", "FREQ=YEARLY;BYMONTH=1,7", "20250110 20250710 20260110 20260710 20270110", kEndless},
        {"20250106", "FREQ=MONTHLY;BYDAY=1MO,3MO", "20250106 20250120 20250203 20250217 20250303 20250317", kEndless},
        {"20250131", "FREQ=MONTHLY;BYDAY=5FR;COUNT=4", "20250131 20250530 20250829 20251031", kEnds},
        {"20250131", "FREQ=MONTHLY;BYDAY=5FR", "20250131", kFirstOnly},
        {"20250105", "FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,MO;WKST=MO", "20250105 20250113 20250119 20250127 20250202", kEndless},
        {"20250101", "FREQ=WEEKLY;BYDAY=MO|FREQ=WEEKLY;BYDAY=TH", "20250101 20250102 20250106 20250109 20250113", kEndless},
        {"20250120", "FREQ=MONTHLY;BYDAY=-2MO;COUNT=3", "20250120 20250217 20250324", kEnds},
        {"20250512", "FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO;COUNT=3", "20250512 20260511 20270517", kEnds},
        {"20250101", "FREQ=YEARLY;BYYEARDAY=1", "20250101 20260101 20270101", kEndless},
        {"20250131", "FREQ=MONTHLY;BYMONTHDAY=-1", "20250131 20250228 20250331 20250430 20250531", kEndless},
        {"20250301", "", "20250301", kFirstOnly},
        {"20250301", "FREQ=HOURLY", "20250301", kFirstOnly},
        {"20250301", "FREQ=DAILY;COUNT=-1;UNTIL=20250303", "20250301 20250302 20250303", kNamed},
        // The month's 29th to 31st and 29 February are left out where there is none.
        {"20250131", "FREQ=MONTHLY", "20250131 20250331 20250531 20250731 20250831 20251031 20251231 20260131", kEndless},
        {"20251130", "FREQ=MONTHLY;INTERVAL=3", "20251130 20260530 20260830 20261130", kEndless},
        {"20250129", "FREQ=MONTHLY", "20250129 20250329 20250429 20250529", kEndless},
        {"20250131", "FREQ=MONTHLY;COUNT=4", "20250131 20250331 20250531 20250731", kEnds},
        {"20240229", "FREQ=YEARLY", "20240229 20280229 20320229", kEndless},
    };
    const std::filesystem::path file = device.Root() / "rules.ics";
    {
        std::ofstream out(file);
        out << "BEGIN:VCALENDAR\n";
        for (std::size_t i = 0; i < std::size(kCases); ++i) {
            out << "BEGIN:VEVENT\nUID:rule" << i << "\nSUMMARY:case " << i << "\nDTSTART;TZID=America/New_York:"
                << kCases[i].start << "T090000\nDURATION:PT30M\n" << kCases[i].extra;
            std::istringstream rules(kCases[i].rules);
            std::string rule;
            do {
                std::getline(rules, rule, '|');
                out << "RRULE:" << rule << "\n";
            } while (rules.good());
            out << "END:VEVENT\n";
        }
        out << "END:VCALENDAR\n";
    }
    // The line of each case's first RRULE.
    std::vector<int> ruleLine;
    {
        std::ifstream in(file);
        int number = 0;
        for (std::string text; std::getline(in, text);) {
            ++number;
            if (text.rfind("RRULE", 0) == 0 && ruleLine.size() < std::size(kCases) &&
                (ruleLine.empty() || number > ruleLine.back() + 1))
                ruleLine.push_back(number);
        }
    }
    ASSERT_EQ(ruleLine.size(), std::size(kCases));
    for (const char* zone : {"Europe/Berlin", "America/New_York"}) {
        SCOPED_TRACE(zone);
        const Result imported = Run({"pim", "import", file.string()}, zone);
        EXPECT_EQ(imported.code, 3) << imported.err;
        auto dates = DatesBySubject(Run({"pim", "list", "appointments", "--from", "1996-01-01", "--to", "2035-12-31"}, zone).out);
        for (std::size_t i = 0; i < std::size(kCases); ++i) {
            const auto& c = kCases[i];
            SCOPED_TRACE(std::string("case ") + std::to_string(i) + " RRULE:" + c.rules);
            const std::vector<std::string> want = DatesOf(c.dates);
            std::vector<std::string> got = dates["case " + std::to_string(i)];
            if (c.kind == kEndless && got.size() > want.size()) got.resize(want.size());
            EXPECT_EQ(got, want);
            const bool named = imported.err.find("rules.ics:" + std::to_string(ruleLine[i]) + ": ") != std::string::npos;
            EXPECT_EQ(named, c.kind == kFirstOnly || c.kind == kNamed) << imported.err;
        }
        // 29 February of the years without one is no date of the yearly series; 2400 has one.
        const std::string leap = "case " + std::to_string(std::size(kCases) - 1);
        for (const char* year : {"2100", "2400"})
            dates[year] = DatesBySubject(Run({"pim", "list", "appointments", "--from", std::string(year) + "-02-27", "--to",
                                              std::string(year) + "-03-01"}, zone).out)[leap];
        EXPECT_EQ(dates["2100"], std::vector<std::string>{});
        EXPECT_EQ(dates["2400"], std::vector<std::string>{"2400-02-29"});
        ForgetStore();
    }
}

// A VTIMEZONE named as Exchange names zones ("(UTC+07:00) Bangkok\, Hanoi\, Jakarta") was not found,
// and every time of the file was taken as the device's; a change of the clocks given by the days of
// its week ("BYMONTHDAY=8,...,14;BYDAY=SU") was read as the first Sunday's.
TEST_F(Devicectl, ZonesNamedWithCommasAndChangesByTheirWeekAreRead) {
    const struct {
        const char* zone;
        const char* listed;
    } kZones[] = {
        {"Europe/Berlin",
         "40000000\t2025-01-15 03:00\t60\tBangkok call\t\n"
         "40000001\t2025-03-05 15:00\t30\tBetween the first and second Sunday\t\n"
         "40000002\t2025-03-12 14:00\t30\tAfter the second Sunday\t\n"},
        {"America/New_York",
         "40000000\t2025-01-14 21:00\t60\tBangkok call\t\n"
         "40000001\t2025-03-05 09:00\t30\tBetween the first and second Sunday\t\n"
         "40000002\t2025-03-12 09:00\t30\tAfter the second Sunday\t\n"},
    };
    for (const auto& z : kZones) {
        SCOPED_TRACE(z.zone);
        const Result r = Run({"pim", "import", Fixture("exchange_zones.ics")}, z.zone);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(Run({"pim", "list", "appointments"}, z.zone).out, z.listed);
        ForgetStore();
    }
}

// Revisions of one event (its UID given again with a higher SEQUENCE) were all imported: the series
// listed twice and the date the newer one deleted back; of one RECURRENCE-ID given twice, the later in
// the file won over the higher SEQUENCE.
TEST_F(Devicectl, TheLatestRevisionOfAnEventStands) {
    const Result r = Run({"pim", "import", Fixture("revisions.ics")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "imported 3 items\n");
    EXPECT_EQ(Run({"pim", "list", "appointments", "--from", "2025-01-01", "--to", "2025-12-31"}).out,
              "40000000\t2025-02-03 10:00\t60\tReview (new)\t\n"
              "40000000\t2025-02-17 10:00\t60\tReview (new)\t\n"
              "40000000\t2025-02-24 10:00\t60\tReview (new)\t\n"
              "40000001\t2025-03-03 09:00\t15\tStandup v3\t\n"
              "40000001\t2025-03-04 09:00\t15\tStandup v3\t\n"
              "40000002\t2025-04-07 12:00\t30\tSync (noon)\t\n"
              "40000002\t2025-04-14 10:00\t30\tSync\t\n");
}

// The latest revision of a series stands whole: a change of an older one goes where the newer one
// deletes its date or no longer gives it; a change of the newer one stays.
TEST_F(Devicectl, AChangeOfAnOlderRevisionGoesWithTheDatesThatRevisionLost) {
    const auto file = device.Root() / "revised.ics";
    std::ofstream(file) << "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:weekly@test\nSEQUENCE:2\nSUMMARY:Weekly\n"
                           "DTSTART:20240805T100000\nDURATION:PT1H\nRRULE:FREQ=WEEKLY;UNTIL=20240902T235959\n"
                           "EXDATE;VALUE=DATE:20240819\nEND:VEVENT\n"
                           "BEGIN:VEVENT\nUID:weekly@test\nSEQUENCE:1\nRECURRENCE-ID:20240819T100000\nSUMMARY:test123\n"
                           "DTSTART:20240819T110000\nDURATION:PT1H\nEND:VEVENT\n"
                           "BEGIN:VEVENT\nUID:weekly@test\nSEQUENCE:1\nRECURRENCE-ID:20240909T100000\nSUMMARY:past the end\n"
                           "DTSTART:20240909T110000\nDURATION:PT1H\nEND:VEVENT\n"
                           "BEGIN:VEVENT\nUID:weekly@test\nSEQUENCE:2\nRECURRENCE-ID:20240826T100000\nSUMMARY:moved\n"
                           "DTSTART:20240826T120000\nDURATION:PT1H\nEND:VEVENT\nEND:VCALENDAR\n";
    const Result r = Run({"pim", "import", file.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "imported 1 items\n");
    EXPECT_EQ(Run({"pim", "list", "appointments", "--from", "2024-08-01", "--to", "2024-09-30"}).out,
              "40000000\t2024-08-05 10:00\t60\tWeekly\t\n"
              "40000000\t2024-08-12 10:00\t60\tWeekly\t\n"
              "40000000\t2024-08-26 12:00\t60\tmoved\t\n"
              "40000000\t2024-09-02 10:00\t60\tWeekly\t\n");
}

// EXRULE deletes the dates it gives where they end, and is named where they do not.
TEST_F(Devicectl, ExrulesDeleteTheirDatesWhereTheyEnd) {
    const auto exrules = device.Root() / "exrules.ics";
    std::ofstream(exrules) << "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:20240101\n"
                              "RRULE:FREQ=DAILY;UNTIL=20240131\nEXRULE:FREQ=WEEKLY;BYDAY=SA\nEXRULE:FREQ=WEEKLY;BYDAY=SU\n"
                              "SUMMARY:Weekdays\nEND:VEVENT\n"
                              "BEGIN:VEVENT\nDTSTART:20240101T090000\nRRULE:FREQ=DAILY\nEXRULE:FREQ=WEEKLY;BYDAY=SA,SU\n"
                              "SUMMARY:Endless\nEND:VEVENT\nEND:VCALENDAR\n";
    const Result r = Run({"pim", "import", exrules.string()});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err, exrules.string() +
                         ":12: EXRULE of a series without end deletes occurrences without end, more than the store "
                         "keeps; left out\n");
    const std::string january = Run({"pim", "list", "appointments", "--from", "2024-01-01", "--to", "2024-01-31"}).out;
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = january.find(what); at != std::string::npos; at = january.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("\tWeekdays\t"), 23u) << january;
    EXPECT_EQ(january.find("2024-01-06 00:00\t1440\tWeekdays"), std::string::npos) << january;
    EXPECT_EQ(count("\tEndless\t"), 31u) << "named, not applied";
}

// Readings of other programs' calendars that once lost or changed something without a word: changed
// occurrences carrying a rule with no series in the file became series of their own (only a
// placeholder RECURRENCE-ID at or before the start, alone with its UID, is one); text in ISO-8859-1 or
// Windows-1252 lost its letters; a to-do due before its start was left out whole; a cancelled event,
// series or to-do was listed; lines ending in CR alone refused the file; a date with white space after
// it was a bad date; an end without a zone beside a zoned start was read on the device's clock.
TEST_F(Devicectl, CalendarsOfOtherProgramsAreKeptAsTheySayOrNamed) {
    const struct {
        const char* file;
        const char* zone;
        std::vector<std::string> named;  // ":LINE: why"
        const char* from;
        const char* to;
        const char* appointments;
        const char* tasks;
    } kCases[] = {
        {"orphan_changes.ics", "Europe/Berlin",
         {":6: RECURRENCE-ID at or before the start, and no series of its UID in the file: read as the series its "
          "DTSTART and RRULE describe",
          ":16: RRULE of a changed occurrence whose series is not in the file: kept as that one occurrence, the rule "
          "left out",
          ":24: RRULE of a changed occurrence whose series is not in the file: kept as that one occurrence, the rule "
          "left out",
          ":30: RRULE of a changed occurrence whose series is not in the file: kept as that one occurrence, the rule "
          "left out",
          ":36: RECURRENCE-ID at or before the start, and no series of its UID in the file: read as the series its "
          "DTSTART and RRULE describe",
          ":47: RRULE of a changed occurrence whose series is not in the file: kept as that one occurrence, the rule "
          "left out",
          ":54: RECURRENCE-ID at or before the start, and no series of its UID in the file: read as the series its "
          "DTSTART and RRULE describe"},
         "2004-01-01", "2030-12-31",
         "40000000\t2004-05-03 00:00\t1440\tFirst weekday\t\n"
         "40000000\t2004-06-01 00:00\t1440\tFirst weekday\t\n"
         "40000000\t2004-07-01 00:00\t1440\tFirst weekday\t\n"
         "40000001\t2014-06-30 07:30\t60\tMoved back\t\n"
         "40000002\t2014-07-07 08:30\t60\tMoved later\t\n"
         "40000003\t2022-08-01 00:00\t1440\tRent\t\n"
         "40000004\t2023-01-02 09:00\t30\tPlaceholder on its start\t\n"
         "40000005\t2023-01-03 09:00\t30\tChanged an hour earlier\t\n"
         "40000004\t2023-01-09 09:00\t30\tPlaceholder on its start\t\n"
         "40000004\t2023-01-16 09:00\t30\tPlaceholder on its start\t\n"
         "40000006\t2023-03-01 00:00\t1440\tYearly from its start\t\n"
         "40000006\t2024-03-01 00:00\t1440\tYearly from its start\t\n",
         ""},
        {"latin1_text.ics", "Europe/Berlin",
         {":8: SUMMARY is not UTF-8 and names no character set; read as Windows-1252",
          ":9: LOCATION is not UTF-8 and names no character set; read as Windows-1252",
          ":10: DESCRIPTION is not UTF-8 and names no character set; read as Windows-1252",
          ":11: CATEGORIES is not UTF-8 and names no character set; read as Windows-1252",
          ":15: SUMMARY is not UTF-8 and names no character set; read as Windows-1252"},
         "2023-01-01", "2023-01-31",
         "40000000\t2023-01-05 17:00\t30\tNu m\xC3\xA5ste jag g\xC3\xA5 hem\tFr\xC3\xA5gor\n",
         "C0000000\t2023-01-06 00:00\t\tCaf\xC3\xA9 \xE2\x80\x9C" "au lait\xE2\x80\x9D\t\n"},
        {"todo_dates.ics", "Europe/Berlin", {":8: DTSTART after DUE left out"}, "2023-03-01", "2023-03-31", "",
         "C0000000\t2023-03-05 17:00\t\tQuarterly report\t\n"
         "C0000001\t2023-03-06 09:00\t\tSame day\t\n"},
        {"cancelled.ics", "Europe/Berlin",
         {":7: STATUS:CANCELLED; the VEVENT is left out", ":14: STATUS:CANCELLED; the VEVENT is left out",
          ":52: STATUS:CANCELLED; the VTODO is left out"},
         "2023-03-01", "2023-03-31",
         "40000000\t2023-03-06 09:00\t15\tStandup\t\n"
         "40000000\t2023-03-08 09:00\t15\tStandup\t\n"
         "40000001\t2023-03-08 16:00\t60\tMaybe\t\n",
         "C0000000\t2023-03-09 00:00\t\tPlan\t\n"},
        {"cr_lines.ics", "Europe/Berlin", {}, "2023-04-01", "2023-04-30",
         "40000000\t2023-04-03 10:00\t60\tInvitation\t\n", ""},
        {"spaced_dates.ics", "Europe/Berlin", {}, "2002-04-01", "2002-04-30",
         "40000000\t2002-04-02 11:45\t60\tSpaced\t\n", "C0000000\t2002-04-05 00:00\t\tSpaced to-do\t\n"},
        // An hour in New York is an hour wherever the device is.
        {"end_on_start_clock.ics", "Europe/Berlin", {}, "1997-09-01", "1997-09-30",
         "40000000\t1997-09-02 15:00\t60\tHour in New York\t\n", "C0000000\t1997-09-02 17:00\t\tDue at eleven\t\n"},
        {"end_on_start_clock.ics", "America/Los_Angeles", {}, "1997-09-01", "1997-09-30",
         "40000000\t1997-09-02 06:00\t60\tHour in New York\t\n", "C0000000\t1997-09-02 08:00\t\tDue at eleven\t\n"},
        // A daily to-do at 17:00 in Chicago is due at midnight in Berlin, and at 23:00 the day before in
        // the weeks the two clocks change apart. Those before the import day are left to the series,
        // which stands for its past; those still to come are tasks of their own on their right day.
        {"todo_import_day_chicago.ics", "Europe/Berlin",
         {":9: RRULE: 224 due dates before the day of the import (2026-12-14) on other days than its pattern gives; "
          "the series stands for them",
          ":9: RRULE: 5 due dates fall on other days than its pattern gives (the first 2027-03-14); each is a task of "
          "its own"},
         "2018-01-01", "2027-12-31", "",
         "C0000000\t2018-01-02 00:00\t\tChicago standup\t\n"
         "C0000001\t2027-03-14 23:00\t\tChicago standup\t\n"
         "C0000002\t2027-03-15 23:00\t\tChicago standup\t\n"
         "C0000003\t2027-03-16 23:00\t\tChicago standup\t\n"
         "C0000004\t2027-03-17 23:00\t\tChicago standup\t\n"
         "C0000005\t2027-03-18 23:00\t\tChicago standup\t\n"},
        // 22:30 UTC is 23:30 of the same day in Berlin's winter and 00:30 of the next in its summer:
        // eight and eight. The pattern of the first is kept, the others are tasks of their own.
        {"todo_half_split.ics", "Europe/Berlin",
         {":9: RRULE: 8 due dates fall on other days than its pattern gives (the first 2027-03-29); each is a task of "
          "its own"},
         "2027-03-01", "2027-04-30", "",
         "C0000000\t2027-03-20 23:30\t\tNight shift log\t\n"
         "C0000001\t2027-03-29 00:30\t\tNight shift log\t\n"
         "C0000002\t2027-03-30 00:30\t\tNight shift log\t\n"
         "C0000003\t2027-03-31 00:30\t\tNight shift log\t\n"
         "C0000004\t2027-04-01 00:30\t\tNight shift log\t\n"
         "C0000005\t2027-04-02 00:30\t\tNight shift log\t\n"
         "C0000006\t2027-04-03 00:30\t\tNight shift log\t\n"
         "C0000007\t2027-04-04 00:30\t\tNight shift log\t\n"
         "C0000008\t2027-04-05 00:30\t\tNight shift log\t\n"},
        // A changed occurrence shows its series' categories: its own, where they differ, are named.
        {"exception_categories.ics", "Europe/Berlin",
         {":16: a changed occurrence keeps its series' categories; its own CATEGORIES left out"}, "2027-03-01",
         "2027-03-31",
         "40000000\t2027-03-01 10:00\t60\tDesign review\tWork\n"
         "40000000\t2027-03-02 14:00\t60\tDesign review with the client\tWork\n"
         "40000000\t2027-03-03 09:00\t60\tDesign review\tWork\n",
         ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " in " + c.zone);
        const std::string path = Fixture(c.file);
        const Result imported = Run({"pim", "import", path}, c.zone);
        EXPECT_EQ(imported.code, c.named.empty() ? 0 : 3) << imported.err;
        std::string named;
        for (const std::string& line : c.named) named += path + line + "\n";
        EXPECT_EQ(imported.err, named);
        EXPECT_EQ(Run({"pim", "list", "appointments", "--from", c.from, "--to", c.to}, c.zone).out, c.appointments);
        EXPECT_EQ(Run({"pim", "list", "tasks", "--from", c.from, "--to", c.to}, c.zone).out, c.tasks);
        ForgetStore();
    }
}

// What the list does not show: the to-do due before its start keeps its due date and text without the
// start, one due later on its start's day keeps both; the tentative event is tentative; a cancelled
// occurrence of a live series is a deleted occurrence, as the store keeps it.
TEST_F(Devicectl, ToDoDatesTentativeEventsAndCancelledOccurrencesAreKept) {
    ASSERT_EQ(Run({"pim", "import", Fixture("todo_dates.ics")}).code, 3);
    const auto report = platform::pim::Store::Get()->Load(0xC0000000);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Text(PIMPR_SUBJECT), u"Quarterly report");
    EXPECT_EQ(report->Text(PIMPR_BODY_TEXT), u"For the board");
    EXPECT_TRUE(platform::pim::IsNoDate(report->Date(PIMPR_START_DATE)));
    const auto sameDay = platform::pim::Store::Get()->Load(0xC0000001);
    ASSERT_TRUE(sameDay);
    EXPECT_FALSE(platform::pim::IsNoDate(sameDay->Date(PIMPR_START_DATE)));
    ForgetStore();

    ASSERT_EQ(Run({"pim", "import", Fixture("cancelled.ics")}).code, 3);
    const auto standup = platform::pim::Store::Get()->Load(0x40000000);
    ASSERT_TRUE(standup);
    ASSERT_EQ(standup->exceptions.size(), 1u);
    EXPECT_TRUE(standup->exceptions[0].deleted);
    EXPECT_EQ(standup->Int(PIMPR_BUSY_STATUS, olBusy), olBusy);
    const auto maybe = platform::pim::Store::Get()->Load(0x40000001);
    ASSERT_TRUE(maybe);
    EXPECT_EQ(maybe->Int(PIMPR_BUSY_STATUS, olBusy), olTentative);
}

// What the list does not show of to-dos and alarms: a to-do's DURATION and a start alone keep the
// start; an event keeps its earliest alarm and a to-do's alarm is its reminder time; a series' occurrence
// given as done is a done task of its own, and the series goes on from its first date not done.
TEST_F(Devicectl, ToDoStartsAlarmsAndDoneOccurrencesAreKeptAsTheFileMeansThem) {
    using platform::pim::ToOleDate;
    auto minutes = [](DATE d) { return platform::pim::IsNoDate(d) ? -1 : platform::pim::OleMinutes(d); };
    ASSERT_EQ(Run({"pim", "import", Fixture("todo_durations.ics")}).code, 3);
    const std::tuple<unsigned, DATE, DATE> kDates[] = {
        {0xC0000000u, ToOleDate({2024, 1, 5, 9, 0, 0}), ToOleDate({2024, 2, 23, 9, 0, 0})},
        {0xC0000002u, ToOleDate({2024, 3, 20}), ToOleDate({2024, 3, 20})}};
    for (const auto& [oid, start, due] : kDates) {
        const auto task = platform::pim::Store::Get()->Load(oid);
        ASSERT_TRUE(task) << std::hex << oid;
        EXPECT_EQ(minutes(task->Date(PIMPR_START_DATE)), minutes(start)) << std::hex << oid;
        EXPECT_EQ(minutes(task->Date(PIMPR_DUE_DATE)), minutes(due)) << std::hex << oid;
    }
    ForgetStore();

    ASSERT_EQ(Run({"pim", "import", Fixture("alarms.ics")}).code, 3);
    for (const auto& [oid, before] : {std::pair{0x40000000u, 15}, std::pair{0x40000001u, 30}}) {
        const auto event = platform::pim::Store::Get()->Load(oid);
        ASSERT_TRUE(event);
        EXPECT_EQ(event->Int(PIMPR_REMINDER_SET, 0), 1);
        EXPECT_EQ(event->Int(PIMPR_REMINDER_MINUTES_BEFORE_START, 0), before) << std::hex << oid;
    }
    const std::pair<unsigned, DATE> kRings[] = {{0xC0000000u, ToOleDate({2024, 3, 19, 17, 0, 0})},
                                                {0xC0000001u, ToOleDate({2024, 3, 20, 8, 0, 0})},
                                                {0xC0000002u, ToOleDate({2024, 3, 24, 9, 0, 0})},
                                                {0xC0000003u, ToOleDate({2024, 3, 26, 10, 0, 0})}};
    for (const auto& [oid, rings] : kRings) {
        const auto task = platform::pim::Store::Get()->Load(oid);
        ASSERT_TRUE(task);
        EXPECT_EQ(task->Int(PIMPR_REMINDER_SET, 0), 1) << std::hex << oid;
        EXPECT_EQ(minutes(task->Date(PIMPR_REMINDER_TIME)), minutes(rings)) << std::hex << oid;
    }
    ForgetStore();

    ASSERT_EQ(Run({"pim", "import", Fixture("todo_series_done.ics")}).code, 0);
    std::string tasks;
    for (const auto& task : platform::pim::Store::Get()->LoadAll(platform::pim::ItemKind::Task)) {
        const auto due = platform::pim::FromOleDate(task.Date(PIMPR_DUE_DATE));
        char line[64];
        std::snprintf(line, sizeof line, "%04d-%02d-%02d %s %s ", due.year, due.month, due.day,
                      task.Int(PIMPR_COMPLETE, 0) ? "done" : "open", task.recurrence.Set() ? "series" : "once");
        tasks += line + platform::ToUtf8(task.Text(PIMPR_SUBJECT)) + "\n";
        if (task.Text(PIMPR_SUBJECT) != u"Weekly report" || !task.recurrence.Set()) continue;
        EXPECT_EQ(minutes(task.Date(PIMPR_START_DATE)), minutes(ToOleDate({2024, 1, 22, 9, 0, 0})));
        ASSERT_EQ(task.exceptions.size(), 1u);
        EXPECT_TRUE(task.exceptions[0].deleted);
        EXPECT_EQ(task.exceptions[0].originalDay, platform::pim::OleDay(ToOleDate({2024, 1, 30})));
    }
    EXPECT_EQ(tasks,
              "2024-01-08 open series Water the plants\n"
              "2024-01-01 done once Water the plants\n"
              "2024-01-23 open series Weekly report\n"
              "2024-01-09 done once Weekly report\n"
              "2024-01-16 done once Weekly report\n"
              "2024-01-30 done once Weekly report\n"
              "2024-02-01 done once Twice only\n"
              "2024-02-02 done once Twice only\n");
}

// A to-do series as the store keeps it: its first due day, pattern, count and deleted days, by subject
// (a task of one date under its series' subject only where there is no such series).
std::map<std::string, std::string> ToDoSeries() {
    std::map<std::string, std::string> out;
    for (const auto& task : platform::pim::Store::Get()->LoadAll(platform::pim::ItemKind::Task)) {
        const auto day = [](std::int64_t oleDay) {
            const auto d = platform::pim::FromOleDate(static_cast<double>(oleDay));
            char text[16];
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
            return std::string(text);
        };
        std::string text = day(platform::pim::OleDay(task.Date(PIMPR_DUE_DATE)));
        const auto& r = task.recurrence;
        if (r.Set()) {
            text += " type " + std::to_string(r.type) + " from " + day(platform::pim::OleDay(r.patternStart));
            if (r.interval != 1) text += " every " + std::to_string(r.interval);
            if (r.type == olRecursWeekly) text += " mask " + std::to_string(r.dayOfWeekMask);
            if (r.type == olRecursMonthly) text += " on " + std::to_string(r.dayOfMonth);
            if (r.type == olRecursYearly) text += " on " + std::to_string(r.monthOfYear) + "/" + std::to_string(r.dayOfMonth);
            text += " count " + std::to_string(r.occurrences);
        }
        for (const auto& e : task.exceptions) text += (e.deleted ? " without " : " changed ") + day(e.originalDay);
        const std::string subject = platform::ToUtf8(task.Text(PIMPR_SUBJECT));
        if (r.Set()) out[subject] = text;
        else out.emplace(subject, text);
    }
    return out;
}

// A to-do's rule gives its starts and the store keeps its due dates: the pattern moved by the days
// from start to due (on the device's clock), its EXDATEs with it. An occurrence given apart and not
// done takes its date out of the series, as a done one does, and is a task of its own.
TEST_F(Devicectl, ToDoRulesRunFromTheStartAndOccurrencesGivenApartLeaveTheSeries) {
    ASSERT_EQ(Run({"pim", "import", Fixture("todo_rule_from_start.ics")}).code, 3);
    const std::map<std::string, std::string> kRules = {
        // Monday and Wednesday starts due two days later: Wednesdays and Fridays; 1 March taken away.
        {"Mondays and Wednesdays", "2027-03-05 type 1 from 2027-03-03 mask 40 count 4 without 2027-03-03"},
        {"Started on Mondays", "2027-03-03 type 1 from 2027-03-03 mask 8 count 0"},
        {"Garden season", "2006-10-31 type 5 from 2006-10-31 on 10/31 count 0"},
        // Monday 05:00 in Tokyo is Sunday 21:00 in Berlin, due an hour later.
        {"Tokyo Monday call", "2027-02-28 type 1 from 2027-02-28 mask 1 count 8"},
        // Monday 07:00 in Tokyo: Sunday 23:00 in Berlin's winter, Monday 00:00 in its summer, four and
        // four: the Sundays of the first are kept, the Mondays are tasks of their own.
        {"Tokyo early call", "2027-02-28 type 1 from 2027-02-28 mask 1 count 8 without 2027-03-28 without 2027-04-04 "
                             "without 2027-04-11 without 2027-04-18"},
    };
    EXPECT_EQ(ToDoSeries(), kRules);
    ForgetStore();

    ASSERT_EQ(Run({"pim", "import", Fixture("todo_series_moved.ics")}).code, 0);
    const std::map<std::string, std::string> kMoved = {
        {"Daily check", "2027-03-01 type 0 from 2027-03-01 count 5 without 2027-03-02"},
        {"Second day moved", "2027-03-10"},
        {"Weekly tidy", "2027-04-08 type 1 from 2027-04-01 mask 16 count 3"},
        {"Tidy the attic instead", "2027-04-02"},
        {"Recurring task", "2019-07-06 type 1 from 2019-07-06 mask 64 count 0 without 2019-07-20"},
        {"Recurring task moved", "2019-07-25"},
    };
    EXPECT_EQ(ToDoSeries(), kMoved);
}

// Deleted days of a series, one after the other from `first`: " without 2027-03-15 without ...".
std::string WithoutDays(int year, int month, int first, int last) {
    std::string text;
    for (int d = first; d <= last; ++d) {
        char day[32];
        std::snprintf(day, sizeof day, " without %04d-%02d-%02d", year, month, d);
        text += day;
    }
    return text;
}

// A to-do series keeps the pattern most of its due dates follow, each as long after its start as the
// first: a due date on another day (near midnight where the clocks change on other days, or a span
// over a month's end or 29 February) is deleted from the series, and is a task of its own (listed by
// the import sweep); an EXDATE, RECURRENCE-ID or cancelled occurrence takes a date out however it
// falls, and one with a zone beside a floating start is read on the to-do's own clock where that is
// a start. A rule no pattern keeps most of leaves the first date neither given apart nor deleted,
// and an RDATE is a task of its own.
TEST_F(Devicectl, ToDoSeriesKeepThePatternOfMostOfTheirDueDates) {
    struct Case {
        const char* fixture;
        int code;
        std::map<std::string, std::string> series;
    };
    const Case kCases[] = {
        {"todo_series_shifted.ics", 3,
         {{"Chicago daily", "2027-03-02 type 0 from 2027-03-02 count 60" + WithoutDays(2027, 3, 15, 28)},
          {"Rent", "2027-02-05 type 2 from 2027-02-05 on 5 count 12 without 2027-03-05 without 2027-05-05 without "
                   "2027-07-05 without 2027-10-05 without 2027-12-05"},
          {"Tax return", "2101-10-01 type 5 from 2101-10-01 on 10/1 count 0 without 2104-10-01 without 2108-10-01"},
          // The first occurrence done and those of Berlin's winter apart: due on the first left.
          {"Backup", "2027-03-29 type 0 from 2027-03-21 count 20" + WithoutDays(2027, 3, 21, 28)},
          {"Survey", "2026-03-10 type 5 from 2026-03-10 every 2 on 3/10 count 5 without 2028-03-10 without 2030-03-10 "
                     "without 2032-03-10"}}},
        {"todo_series_rdates.ics", 0,
         {{"Put the bins out", "2027-03-01 type 1 from 2027-03-01 mask 2 count 3"},
          {"Report", "2027-03-03 type 2 from 2027-03-03 on 3 count 2 without 2027-04-03"},
          {"Visit", "2027-03-05"}}},
        {"todo_rule_left_out_moved.ics", 3,
         {{"Tokyo early call", "2027-03-07 type 1 from 2027-02-28 mask 1 count 8 without 2027-03-28 without 2027-04-04 "
                               "without 2027-04-11 without 2027-04-18"},
          {"Tokyo early call moved", "2027-03-02"},
          {"Twice a month", "2027-03-15"}}},
        // 09:00 in Tokyo is 01:00 of the same Monday in Berlin.
        {"todo_due_weekdays.ics", 0,
         {{"Tokyo Monday report", "2027-03-08 type 1 from 2027-03-01 mask 2 count 0"},
          {"Renew the licence", "2028-05-16 type 5 from 2027-05-16 on 5/16 count 0"},
          {"Read the meter", "2027-04-03 type 2 from 2027-03-03 on 3 count 0"}}},
        {"todo_cancelled_occurrences.ics", 3, {{"Stretch", "2027-03-02 type 0 from 2027-03-01 count 5 without 2027-03-03"}}},
        // A time in UTC beside a floating start is its own wall clock where that is a start.
        {"todo_floating_exdates.ics", 3,
         {{"Late check", "1996-04-02 type 0 from 1996-04-01 count 5 without 1996-04-01 without 1996-04-03"},
          {"Taken away at no date", "1996-04-20 type 0 from 1996-04-20 count 3"}}},
    };
    for (const Case& c : kCases) {
        const Result imported = Run({"pim", "import", Fixture(c.fixture)});
        EXPECT_EQ(imported.code, c.code) << c.fixture << imported.err;
        EXPECT_EQ(ToDoSeries(), c.series) << c.fixture;
        if (std::string(c.fixture) == "todo_series_shifted.ics") {
            EXPECT_NE(imported.err.find(":23: from 2112-01-01 on the pattern alone gives its due dates"), std::string::npos)
                << imported.err;
        }
        ForgetStore();
    }
}

// The day of the import is the device's: imported two days into the weeks of the clocks' change,
// the Chicago to-do's first two dates of them are past, and the series stands for them too.
TEST_F(Devicectl, AToDoSeriesKeepsTheDatesStillToComeOnTheDayOfTheImport) {
    clock = "2027-03-16 12:00";
    const Result imported = Run({"pim", "import", Fixture("todo_import_day_chicago.ics")});
    EXPECT_EQ(imported.code, 3);
    EXPECT_NE(imported.err.find(":9: RRULE: 226 due dates before the day of the import (2027-03-16)"), std::string::npos)
        << imported.err;
    EXPECT_EQ(Run({"pim", "list", "tasks"}).out, "C0000000\t2018-01-02 00:00\t\tChicago standup\t\n"
                                                 "C0000001\t2027-03-16 23:00\t\tChicago standup\t\n"
                                                 "C0000002\t2027-03-17 23:00\t\tChicago standup\t\n"
                                                 "C0000003\t2027-03-18 23:00\t\tChicago standup\t\n");
}

// A changed occurrence's alarms are its own: none, another one, the earliest of two, or the series'.
TEST_F(Devicectl, AChangedOccurrenceKeepsItsOwnAlarmOrNone) {
    const Result imported = Run({"pim", "import", Fixture("occurrence_alarms.ics")});
    EXPECT_EQ(imported.code, 3);
    EXPECT_EQ(imported.err, Fixture("occurrence_alarms.ics") +
                                ":44: the store keeps one reminder, the earliest; alarm -PT10M left out\n");
    const auto series = platform::pim::Store::Get()->Load(0x40000000);
    ASSERT_TRUE(series);
    EXPECT_EQ(series->Int(PIMPR_REMINDER_SET, 0), 1);
    EXPECT_EQ(series->Int(PIMPR_REMINDER_MINUTES_BEFORE_START, 0), 60);
    std::map<int, std::string> own;
    for (const auto& e : series->exceptions) {
        const int day = platform::pim::FromOleDate(static_cast<double>(e.originalDay)).day;
        own[day] = !e.reminderSet ? "series'" : !*e.reminderSet ? "none" : std::to_string(e.reminderMinutes.value_or(-1));
    }
    EXPECT_EQ(own, (std::map<int, std::string>{{21, "none"}, {22, "30"}, {23, "45"}, {24, "series'"}}));
}

// A calendar that writes "no alarm" as ACTION:NONE with a trigger in 1976 had it stored as a reminder
// decades early, pushing out the alarm beside it, and on a changed occurrence kept one the store would
// refuse on its series: none of them rings, the real alarm does, and what is left out is named.
TEST_F(Devicectl, AnAlarmThatNeverAlertsIsNoReminder) {
    const Result imported = Run({"pim", "import", Fixture("silent_alarms.ics")});
    EXPECT_EQ(imported.code, 3);
    const std::string file = Fixture("silent_alarms.ics");
    const std::string none = ": an alarm of ACTION:NONE never alerts; left out\n";
    EXPECT_EQ(imported.err, file + ":10" + none + file + ":21" + none + file + ":37" + none + file +
                                ":41: reminder the store cannot keep left out\n" + file + ":58" + none);
    const auto store = platform::pim::Store::Get();
    const auto single = store->Load(0x40000000);
    const auto series = store->Load(0x40000001);
    const auto task = store->Load(0xC0000000);
    ASSERT_TRUE(single && series && task);
    EXPECT_EQ(single->Int(PIMPR_REMINDER_SET, 0), 0);
    EXPECT_EQ(series->Int(PIMPR_REMINDER_SET, 0), 1);
    EXPECT_EQ(series->Int(PIMPR_REMINDER_MINUTES_BEFORE_START, 0), 5);
    EXPECT_EQ(task->Int(PIMPR_REMINDER_SET, 0), 0);
    std::map<int, std::string> own;
    for (const auto& e : series->exceptions) {
        const int day = platform::pim::FromOleDate(static_cast<double>(e.originalDay)).day;
        own[day] = !e.reminderSet ? "series'" : !*e.reminderSet ? "none" : std::to_string(e.reminderMinutes.value_or(-1));
    }
    EXPECT_EQ(own, (std::map<int, std::string>{{3, "none"}, {4, "none"}}));
}

// The dates a change of this and all future ones keeps as a series of their own ring as the change
// says, those before it as their series does.
TEST_F(Devicectl, AChangeOfAllFutureDatesKeepsItsOwnAlarm) {
    ASSERT_EQ(Run({"pim", "import", Fixture("this_and_future_alarm.ics")}).code, 0);
    std::map<std::string, std::string> reminders;
    for (const auto& item : platform::pim::Store::Get()->LoadAll(platform::pim::ItemKind::Appointment))
        reminders[platform::ToUtf8(item.Text(PIMPR_SUBJECT))] =
            item.Int(PIMPR_REMINDER_SET, 0) ? std::to_string(item.Int(PIMPR_REMINDER_MINUTES_BEFORE_START, 0)) : "none";
    EXPECT_EQ(reminders, (std::map<std::string, std::string>{{"Lessons", "60"}, {"Lessons (afternoon)", "15"}}));
}

// A contact's picture is kept whole when its bytes fit what a value keeps, and otherwise left out and
// named: never cut.
TEST_F(Devicectl, APictureIsKeptWholeOrLeftOutAndNamed) {
    const auto base64 = [](const std::string& bytes) {
        static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
            const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
            std::uint32_t v = 0;
            for (std::size_t k = 0; k < 3; ++k)
                v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
            for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
        }
        return out;
    };
    const struct {
        std::size_t bytes;
        bool folded;  // in lines of 74 characters, as most writers write it
        const char* named;
    } kCases[] = {
        {1'600'000, false, ""},
        {2'000'000, true, ""},
        {2'000'001, false, ":4: the picture is larger than the 2000000 bytes a value keeps; PHOTO left out\n"},
        {2'400'000, false, ":4: PHOTO is longer than the 3000000 bytes of text a picture may take; left out\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.bytes);
        std::string picture(c.bytes, '\0');
        for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>((i * 7919) >> 3);
        const std::string whole = base64(picture);
        std::string text;
        for (std::size_t at = 0; at < whole.size(); at += 74) text += (at > 0 && c.folded ? "\r\n " : "") + whole.substr(at, 74);
        const auto file = device.Root() / "picture.vcf";
        {
            std::ofstream out(file, std::ios::binary);
            out << "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Picture;Paula;;;\r\nPHOTO;ENCODING=b;TYPE=JPEG:" << text
                << "\r\nEND:VCARD\r\n";
        }
        const Result imported = Run({"pim", "import", file.string()});
        const std::string named = *c.named ? file.string() + c.named : "";
        EXPECT_EQ(imported.code, named.empty() ? 0 : 3);
        EXPECT_EQ(imported.err, named);
        const auto contact = platform::pim::Store::Get()->Load(0x80000000);
        ASSERT_TRUE(contact);
        const auto kept = contact->props.find(PIMPR_PICTURE);
        if (named.empty()) {
            ASSERT_NE(kept, contact->props.end());
            const auto& bytes = std::get<std::vector<BYTE>>(kept->second);
            EXPECT_TRUE(bytes.size() == picture.size() && std::equal(bytes.begin(), bytes.end(), picture.begin(),
                                                                     [](BYTE a, char b) { return a == static_cast<BYTE>(b); }));
        } else {
            EXPECT_EQ(kept, contact->props.end());
        }
        ForgetStore();
    }
}

// A series of another zone keeps the clock of its zone through the tenth year after its start (or
// the import), and the import names the day from which the device's clock gives its occurrences.
TEST_F(Devicectl, ASeriesOfAnotherZoneKeepsItsClockForTenYearsAndSaysWhenItStops) {
    const auto weekly = device.Root() / "weekly.ics";
    std::ofstream(weekly) << "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Call\n"
                             "DTSTART;TZID=America/New_York:20400102T090000\nDURATION:PT30M\nRRULE:FREQ=WEEKLY\n"
                             "END:VEVENT\nEND:VCALENDAR\n";
    const Result r = Run({"pim", "import", weekly.string()});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err, weekly.string() +
                         ":4: from 2051-01-01 on the occurrences keep the device's clock, not the time of the file's "
                         "zone\n");
    EXPECT_EQ(Run({"pim", "list", "appointments", "--from", "2050-03-01", "--to", "2050-03-31"}).out,
              "40000000\t2050-03-07 15:00\t30\tCall\t\n"
              "40000000\t2050-03-14 14:00\t30\tCall\t\n"
              "40000000\t2050-03-21 14:00\t30\tCall\t\n"
              "40000000\t2050-03-28 15:00\t30\tCall\t\n");
    ForgetStore();

    const auto lastWeekday = device.Root() / "last.ics";
    std::ofstream(lastWeekday) << "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Close\nDTSTART:20400131T031500Z\n"
                                  "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1\nEND:VEVENT\nEND:VCALENDAR\n";
    const Result seen = Run({"pim", "import", lastWeekday.string()}, "America/New_York");
    EXPECT_EQ(seen.code, 3) << seen.err;
    EXPECT_EQ(Run({"pim", "list", "appointments", "--from", "2050-03-01", "--to", "2050-04-30"}, "America/New_York").out,
              "40000000\t2050-03-30 23:15\t0\tClose\t\n"
              "40000000\t2050-04-28 23:15\t0\tClose\t\n");
}

// What a calendar holds that the store has no place for (a journal entry, attendees, a to-do's part
// done) is named with its line; what is about the item itself (its identity, when it was made) and a
// to-do's alarm, its reminder, are not.
TEST_F(Devicectl, WhatACalendarHoldsBeyondTheStoreIsNamed) {
    const auto file = device.Root() / "more.ics";
    std::ofstream(file) << "BEGIN:VCALENDAR\nPRODID:-//Test//EN\nBEGIN:VJOURNAL\nSUMMARY:Diary\nEND:VJOURNAL\n"
                           "BEGIN:VEVENT\nUID:a@test\nCREATED:20240101T000000Z\nDTSTART:20240105T090000\nSUMMARY:Meeting\n"
                           "ATTENDEE:mailto:ada@example.org\nEND:VEVENT\n"
                           "BEGIN:VTODO\nSUMMARY:Half\nDUE:20240110\nPERCENT-COMPLETE:40\nBEGIN:VALARM\nTRIGGER;RELATED=END:-PT5M\n"
                           "END:VALARM\nEND:VTODO\nEND:VCALENDAR\n";
    const Result r = Run({"pim", "import", file.string()});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err, file.string() + ":3: the store has no place for VJOURNAL; left out\n" + file.string() +
                         ":11: the store has no place for ATTENDEE of a VEVENT; left out\n" + file.string() +
                         ":16: the store keeps a to-do done or not; PERCENT-COMPLETE 40 left out\n");
    EXPECT_EQ(r.out, "imported 2 items\nskipped 1 item the store cannot keep (named above)\n");
}

// BEGIN and END name their component whatever white space follows; any item left out, and any
// line named, make the import partial (exit 3).
TEST_F(Devicectl, ComponentNamesAreReadWithoutTheirTrailingSpace) {
    const auto file = device.Root() / "spaced.ics";
    std::ofstream(file) << "BEGIN:VCALENDAR\nBEGIN:VEVENT \nDTSTART:20240101T090000\nSUMMARY:Spaced\nEND:VEVENT\t\n"
                           "BEGIN:VEVENT\nDTSTART:20240102T090000\nSUMMARY:Plain\nEND:VEVENT\nEND:VCALENDAR\n";
    const Result r = Run({"pim", "import", "--strict", file.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "imported 2 items\n");
}

// Results that hung on the device's zone: a changed day of an all-day series named by its midnight in
// the exporter's zone (or in UTC) showed twice, an EXDATE without a zone in a series of a zone missed
// its occurrence, and an all-day series ended by a UTC midnight lost its last day, each in New York.
TEST_F(Devicectl, DatesOfASeriesAreReadOnItsOwnClock) {
    const auto listing = [](const char* weekly) {
        return std::string("40000001\t2025-01-06 ") + weekly + "\t60\tBerlin weekly\t\n" + "40000001\t2025-01-20 " + weekly +
               "\t60\tBerlin weekly\t\n"
               "40000002\t2025-03-03 00:00\t1440\tCourse days\t\n"
               "40000000\t2025-03-08 00:00\t1440\tTrip\t\n"
               "40000000\t2025-03-09 00:00\t1440\tTrip\t\n"
               "40000000\t2025-03-10 00:00\t1440\tTrip (museum)\t\n"
               "40000002\t2025-03-10 00:00\t1440\tCourse days\t\n"
               "40000000\t2025-03-11 00:00\t1440\tTrip (beach)\t\n"
               "40000000\t2025-03-12 00:00\t1440\tTrip\t\n"
               "40000002\t2025-03-17 00:00\t1440\tCourse days\t\n"
               "40000003\t2025-04-01 00:00\t1440\tFair\t\n"
               "40000003\t2025-04-03 00:00\t1440\tFair\t\n";
    };
    const struct {
        const char* zone;
        std::string listed;
    } kZones[] = {{"Europe/Berlin", listing("10:00")}, {"America/New_York", listing("04:00")}};
    for (const auto& z : kZones) {
        SCOPED_TRACE(z.zone);
        const Result r = Run({"pim", "import", Fixture("allday_zones.ics")}, z.zone);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, "imported 4 items\n");
        EXPECT_EQ(Run({"pim", "list", "appointments", "--from", "2025-01-01", "--to", "2025-12-31"}, z.zone).out, z.listed);
        ForgetStore();
    }
}

// A change of this and all future dates left the later RDATE dates where they were, a DTSTART whose
// VALUE=DATE holds a time left its event out, and an EXDATE taking away an event's only date was passed over.
TEST_F(Devicectl, ChangesOfAllFutureDatesAndOddValuesAreRead) {
    const Result r = Run({"pim", "import", Fixture("this_and_future.ics")});
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_EQ(r.err, Fixture("this_and_future.ics") +
                         ":39: every date of the VEVENT is taken away by its EXDATE; nothing of it kept\n");
    EXPECT_EQ(r.out, "imported 8 items (3 of them dates of a series given by RDATE, each an appointment of its own)\n");
    EXPECT_EQ(Run({"pim", "list", "appointments", "--from", "2025-01-01", "--to", "2025-12-31"}).out,
              "40000000\t2025-05-05 10:00\t60\tLessons\t\n"
              "40000003\t2025-05-07 14:00\t60\tLessons (afternoon)\t\n"
              "40000001\t2025-05-12 14:00\t60\tLessons (afternoon)\t\n"
              "40000002\t2025-05-14 14:00\t60\tLessons (afternoon)\t\n"
              "40000004\t2025-06-02 10:00\t60\tClub\t\n"
              "40000005\t2025-06-09 11:00\t60\tClub (eleven)\t\n"
              "40000005\t2025-06-16 11:00\t60\tClub (eleven)\t\n"
              "40000006\t2025-06-18 11:00\t60\tClub (eleven)\t\n"
              "40000007\t2025-08-04 12:00\t60\tRead by its shape\t\n");
}

// A rule is kept as the pattern of its own kind, as the device's editors show and change it: a weekly
// rule was kept as every seven days, a monthly one as days left out of a daily pattern, and the 31st
// of seven months as seven series, which filled the store of a benchmark's calendar.
TEST_F(Devicectl, ARuleKeepsThePatternOfItsKind) {
    ASSERT_EQ(Run({"pim", "import", Fixture("calendar.ics")}).code, 0);
    // The 31st of the seven months of a year that have one: one monthly series without the others' last days.
    const std::filesystem::path file = device.Root() / "month_ends.ics";
    std::ofstream(file) << "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Month end\nDTSTART:20250131T090000\n"
                           "RRULE:FREQ=MONTHLY;COUNT=7\nEND:VEVENT\nEND:VCALENDAR\n";
    const Result r = Run({"pim", "import", file.string()});
    EXPECT_EQ(r.out, "imported 1 items\n") << r.err;
    const auto store = platform::pim::Store::Get();
    const auto standup = store->Load(0x40000000);
    const auto review = store->Load(0x40000001);
    const auto monthEnd = store->Load(0x40000003);
    ASSERT_TRUE(standup && review && monthEnd);
    EXPECT_EQ(standup->recurrence.type, olRecursWeekly);
    EXPECT_EQ(standup->recurrence.dayOfWeekMask, olMonday | olWednesday);
    EXPECT_EQ(standup->recurrence.occurrences, 5) << "COUNT=5";
    EXPECT_EQ(review->recurrence.type, olRecursMonthNth);
    EXPECT_EQ(review->recurrence.instance, 5) << "the last Tuesday";
    EXPECT_EQ(platform::pim::OleDay(review->recurrence.patternEnd), platform::pim::OleDay(platform::pim::ToOleDate({2009, 6, 30})))
        << "UNTIL=20090630";
    EXPECT_EQ(standup->exceptions.size(), 1u) << "the EXDATE alone";
    EXPECT_TRUE(review->exceptions.empty());
    EXPECT_EQ(monthEnd->recurrence.type, olRecursMonthly);
    EXPECT_EQ(monthEnd->recurrence.interval, 1);
    EXPECT_EQ(monthEnd->exceptions.size(), 5u) << "the last days of February, April, June, September and November";
}

// A birthday without a year (vCard 4.0's "--0412") refused the whole file.
TEST_F(Devicectl, ABirthdayWithoutAYearIsLeftOutAndSaidSo) {
    const std::filesystem::path file = device.Root() / "noyear.vcf";
    std::ofstream(file) << "BEGIN:VCARD\nVERSION:4.0\nN:Lovelace;Ada;;;\nFN:Ada Lovelace\nBDAY:--1210\n"
                           "TEL;TYPE=cell:555-0100\nEND:VCARD\n";
    // Under --strict the field left out refuses the file, with its line named.
    const Result strict = Run({"pim", "import", "--strict", file.string()});
    EXPECT_EQ(strict.code, 1) << strict.err;
    EXPECT_NE(strict.err.find("noyear.vcf:5: BDAY --1210 has no year; left out"), std::string::npos) << strict.err;
    EXPECT_EQ(Run({"pim", "list", "contacts"}).out, "");
    const Result r = Run({"pim", "import", file.string()});
    ASSERT_EQ(r.code, 3) << r.err;
    EXPECT_EQ(r.out, "imported 1 items\n");
    EXPECT_NE(r.err.find("noyear.vcf:5: BDAY --1210 has no year; left out"), std::string::npos) << r.err;
    EXPECT_NE(Run({"pim", "list", "contacts"}).out.find("Ada"), std::string::npos);
}

// Contacts files as phones, webmail and desktop address books write them were refused whole: lines
// ending in CR CR LF, cards without a name, pictures given as links, dates with a time and an offset.
// A card the store cannot keep is skipped with its line and the others are imported.
TEST_F(Devicectl, CardsAsOtherProgramsWriteThemAreImported) {
    const struct {
        const char* file;
        const char* imported;
        const char* filedAs;  // each contact's file-as name, in the order listed
        std::vector<const char*> said;
    } kFiles[] = {
        {"phone_crcrlf.vcf", "imported 2 items\n", "Hopper, Grace|Turing, Alan|", {}},
        {"nameless_cards.vcf", "imported 7 items\n",
         "jo.nobody@example.com|desk@example.net|late@example.com|Plumbing Ltd|Formatted, Only|Named, Person|"
         "+49 30 1111|",
         {}},
        {"photo_uri.vcf", "imported 3 items\n", "Public, John|Stevenson, John|Data, Dora|",
         {":5: PHOTO is a link, not a picture; left out", ":11: PHOTO is a link, not a picture; left out"}},
        {"dates_with_time.vcf", "imported 2 items\n", "Perreault, Simon|Howes, Tim|", {}},
        {"skipped_cards.vcf", "imported 4 items\nskipped 3 items the store cannot keep (named above)\n",
         "Kept, First|Kept, Second|Kept, Third|Far, Future|",
         {":8: END:VCRAD inside VCARD; the card from line 5 is skipped",
          ":16: missing END:VCARD; the card from line 13 is skipped", ":19: bad date yesterday; BDAY left out",
          ":24: card without a name, organisation, e-mail or phone; the card from line 21 is skipped",
          ":28: bad date 9999-12-31; BDAY left out"}},
    };
    for (const auto& f : kFiles) {
        SCOPED_TRACE(f.file);
        for (const char* file : {"pim.vol", "pim.vol-wal", "pim.vol-shm"}) std::filesystem::remove(device.Root() / file);
        const Result r = Run({"pim", "import", Fixture(f.file)});
        EXPECT_EQ(r.out, f.imported) << r.err;
        for (const char* said : f.said) EXPECT_NE(r.err.find(f.file + std::string(said)), std::string::npos) << r.err;
        if (f.said.empty()) {
            EXPECT_EQ(r.err, "");
        }
        std::istringstream listed(Run({"pim", "list", "contacts"}).out);
        std::string filedAs;
        for (std::string line; std::getline(listed, line);) {
            std::vector<std::string> columns;
            std::istringstream row(line);
            for (std::string column; std::getline(row, column, '\t');) columns.push_back(column);
            filedAs += (columns.size() > 3 ? columns[3] : line) + "|";
        }
        EXPECT_EQ(filedAs, f.filedAs);
    }
}

// The birthday and anniversary of a date-time with an offset are the dates written, and the fields
// beside a skipped picture are kept.
TEST_F(Devicectl, CardDatesWithATimeKeepTheirDay) {
    ASSERT_EQ(Run({"pim", "import", Fixture("dates_with_time.vcf")}).out, "imported 2 items\n");
    ASSERT_EQ(Run({"pim", "import", Fixture("phone_crcrlf.vcf")}).out, "imported 2 items\n");
    const auto store = platform::pim::Store::GetForReading();
    ASSERT_TRUE(store);
    const auto contacts = store->LoadAll(platform::pim::ItemKind::Contact);
    ASSERT_EQ(contacts.size(), 4u);
    const struct {
        std::size_t contact;
        CEPROPID field;
        int year, month, day;
    } kDates[] = {
        {0, PIMPR_BIRTHDAY, 1953, 10, 15},
        {0, PIMPR_ANNIVERSARY, 2009, 8, 8},
        {1, PIMPR_BIRTHDAY, 1987, 9, 27},
        {2, PIMPR_BIRTHDAY, 1906, 12, 9},
    };
    for (const auto& d : kDates) {
        const auto t = platform::pim::FromOleDate(contacts[d.contact].Date(d.field));
        EXPECT_EQ(std::vector<int>({t.year, t.month, t.day}), std::vector<int>({d.year, d.month, d.day}))
            << d.contact << " " << d.field;
    }
    EXPECT_EQ(contacts[2].Text(PIMPR_EMAIL1_ADDRESS), u"grace@example.org");
    EXPECT_EQ(contacts[2].Text(PIMPR_MOBILE_TELEPHONE_NUMBER), u"+1 202 555 0101");
    const auto picture = store->Load(contacts[2].oid);
    ASSERT_TRUE(picture && picture->Bytes(PIMPR_PICTURE));
    EXPECT_EQ(picture->Bytes(PIMPR_PICTURE)->size(), 24u);
    EXPECT_EQ(contacts[3].Text(PIMPR_BODY_TEXT), u"Bletchley\r\nPark");
}

TEST_F(Devicectl, AddsChangesAndDeletesSingleItems) {
    const Result added = Run({"pim", "add", "appointment", "--subject", "Dentist", "--start", "2009-03-10 14:00",
                              "--duration", "45", "--categories", "Health"});
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(added.out, "40000000\n");
    ASSERT_EQ(Run({"pim", "set", "40000000", "--subject", "Dentist (moved)", "--start", "2009-03-11 08:30"}).code, 0);
    EXPECT_EQ(Run({"pim", "list", "appointments"}).out, "40000000\t2009-03-11 08:30\t45\tDentist (moved)\tHealth\n");
    const Result task = Run({"pim", "add", "task", "--subject", "Call", "--start", "2009-03-05", "--due", "2009-03-04"});
    EXPECT_EQ(task.code, 1) << "a start after the due date is refused";
    ASSERT_EQ(Run({"pim", "add", "contact", "--first", "Grace", "--last", "Hopper"}).out, "80000000\n");
    EXPECT_EQ(Run({"pim", "delete", "40000000"}).code, 0);
    EXPECT_EQ(Run({"pim", "delete", "40000000"}).code, 1);
    EXPECT_EQ(Run({"pim", "delete", "zz"}).code, 1);
    EXPECT_EQ(Run({"pim", "list", "appointments"}).out, "");
    EXPECT_EQ(Run({"pim", "add", "contact", "--subject", "x"}).code, 2) << "contacts have no subject";
    EXPECT_EQ(Run({"pim", "frobnicate"}).code, 2);
}

// A contact's names changed by the tool: the file-as name that was derived from them follows them, as
// the program's own contact dialog has it, and the listing shows the contact by its new name. A
// file-as name of its own stays, and so does one the change gives, even the one it had.
TEST_F(Devicectl, ANameChangeCarriesTheFileAsNameDerivedFromTheNames) {
    using Options = std::vector<std::string>;
    const Options nora = {"--first", "Nora", "--last", "Hale"};
    const auto with = [](Options options, const Options& more) {
        options.insert(options.end(), more.begin(), more.end());
        return options;
    };
    const struct {
        const char* what;
        Options add, set;
        const char* fileAs;
    } cases[] = {
        {"the last name", nora, {"--last", "Ward"}, "Ward, Nora"},
        {"the first name", nora, {"--first", "Norah"}, "Hale, Norah"},
        {"both names", nora, {"--first", "Ada", "--last", "Byron"}, "Byron, Ada"},
        {"a last name given to a first name alone", {"--first", "Nora"}, {"--last", "Hale"}, "Hale, Nora"},
        {"the names emptied", with(nora, {"--company", "Survey Ltd"}), {"--first", "", "--last", ""}, "Survey Ltd"},
        {"the company of a contact without names", {"--company", "Survey Ltd"}, {"--company", "Survey plc"},
         "Survey plc"},
        {"only a phone", nora, {"--mobile", "555-0199"}, "Hale, Nora"},
        {"a file-as name of its own", with(nora, {"--fileas", "Nora of the surveys"}), {"--last", "Ward"},
         "Nora of the surveys"},
        {"a file-as name given with the names", nora, {"--last", "Ward", "--fileas", "Nora W."}, "Nora W."},
        {"the old file-as name given with the names", nora, {"--last", "Ward", "--fileas", "Hale, Nora"}, "Hale, Nora"},
        {"the file-as name emptied", with(nora, {"--fileas", "Nora of the surveys"}), {"--fileas", ""}, "Hale, Nora"},
    };
    for (const auto& c : cases) {
        ForgetStore();
        const Result added = Run(with({"pim", "add", "contact"}, c.add));
        ASSERT_EQ(added.out, "80000000\n") << c.what << "\n" << added.err;
        const Result set = Run(with({"pim", "set", "80000000"}, c.set));
        EXPECT_EQ(set.code, 0) << c.what << "\n" << set.err;
        EXPECT_EQ(Run({"pim", "list", "contacts"}).out, std::string("80000000\t\t\t") + c.fileAs + "\t\n") << c.what;
    }
}

// Input the tool refuses says what was wrong in the words of its options, and changes nothing.
TEST_F(Devicectl, RefusedInputIsExplainedAndChangesNothing) {
    ASSERT_EQ(Run({"pim", "add", "task", "--subject", "Kept", "--due", "2009-03-04"}).code, 0);
    const struct {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"pim", "add", "appointment", "--subject", "X", "--start", "2009-03-10 10:00", "--duration", "-5"}, 1,
         "--duration must be from 0 to 2147483647"},
        // Numbers import refuses were stored by add and set, and overflowed the views that read them.
        {{"pim", "add", "appointment", "--subject", "X", "--duration", "2147483648"}, 1,
         "--duration must be from 0 to 2147483647"},
        {{"pim", "add", "appointment", "--subject", "X", "--busy", "7"}, 1, "--busy must be from 0 to 3"},
        {{"pim", "add", "appointment", "--subject", "X", "--allday", "5"}, 1, "--allday must be from 0 to 1"},
        {{"pim", "add", "appointment", "--subject", "X", "--start", "9999-12-31"}, 1,
         "--start must be a date from 1601-01-01 to 4500-12-31"},
        {{"pim", "add", "task", "--subject", "X", "--importance", "9"}, 1, "--importance must be from 0 to 2"},
        {{"pim", "add", "contact", "--first", "X", "--birthday", "1500-01-01"}, 1,
         "--birthday must be a date from 1601-01-01 to 4500-12-31"},
        {{"pim", "set", "C0000000", "--complete", "2"}, 1, "--complete must be from 0 to 1"},
        {{"pim", "set", "C0000000", "--importance", "-1"}, 1, "--importance must be from 0 to 2"},
        {{"pim", "add", "appointment", "--subject", "X", "--start", "2009-03-10 10:00", "--reminder", "-1"}, 1,
         "--reminder must be from 0 to 2147483647"},
        {{"pim", "add", "task", "--subject", "X", "--start", "2009-03-05", "--due", "2009-03-04"}, 1,
         "a task's --start needs a --due on the same day or later"},
        {{"pim", "set", "C0000000", "--start", "2009-03-05"}, 1, "a task's --start needs a --due"},
        {{"pim", "list", "appointments", "--from", "2009-13-01", "--to", "2009-12-31"}, 1,
         "--from: 2009-13-01 is not a date"},
        {{"pim", "list", "tasks", "--from", "2009-03-01", "--to", "March"}, 2, "--to needs a date YYYY-MM-DD"},
        {{"pim", "list", "tasks", "--to", "2009-02-01", "--from", "2009-03-01"}, 2, "--to 2009-02-01 is before --from"},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args[2];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_EQ(Run({"pim", "list", "appointments"}).out, "");
    EXPECT_EQ(Run({"pim", "list", "tasks"}).out, "C0000000\t2009-03-04 00:00\t\tKept\t\n");
}

// A day the calendar has not was answered with the date format and the whole usage, as if mistyped:
// every date option names the value as no date, alone; a value of another shape keeps the format.
TEST_F(Devicectl, DateOptionsNameADayTheCalendarHasNot) {
    ASSERT_EQ(Run({"pim", "add", "task", "--subject", "Kept", "--due", "2009-03-04"}).code, 0);
    const std::string tasks = Run({"pim", "list", "tasks"}).out;
    const struct {
        std::vector<std::string> args;
        int code;
        std::string says;  // the whole first line of the error
    } cases[] = {
        {{"pim", "add", "task", "--subject", "X", "--due", "2026-02-30"}, 1, "--due: 2026-02-30 is not a date"},
        {{"pim", "add", "task", "--subject", "X", "--due", "2026-13-01"}, 1, "--due: 2026-13-01 is not a date"},
        {{"pim", "add", "task", "--subject", "X", "--start", "2026-04-31"}, 1, "--start: 2026-04-31 is not a date"},
        {{"pim", "add", "appointment", "--subject", "X", "--start", "2026-02-28 25:00"}, 1,
         "--start: 2026-02-28 25:00 is not a date and time"},
        {{"pim", "set", "C0000000", "--due", "2026-04-31"}, 1, "--due: 2026-04-31 is not a date"},
        {{"pim", "add", "contact", "--first", "X", "--birthday", "1990-02-29"}, 1, "--birthday: 1990-02-29 is not a date"},
        {{"pim", "list", "tasks", "--from", "2026-02-30", "--to", "2026-03-31"}, 1, "--from: 2026-02-30 is not a date"},
        {{"pim", "add", "task", "--subject", "X", "--due", "2026-2-3"}, 2,
         "--due needs YYYY-MM-DD [HH:MM], not 2026-2-3"},
        // Its digits would make 15 February: a day is read from the digits before the time alone.
        {{"pim", "add", "appointment", "--subject", "X", "--start", "2026-02 15:00:00"}, 2,
         "--start needs YYYY-MM-DD [HH:MM], not 2026-02 15:00:00"},
        {{"pim", "list", "tasks", "--from", "2026-03-01", "--to", "March"}, 2, "--to needs a date YYYY-MM-DD, not March"},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.back();
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "devicectl: " + c.says);
        const bool usage = r.err.find("usage: devicectl") != std::string::npos;
        EXPECT_EQ(usage, c.code == 2) << r.err;
    }
    EXPECT_EQ(Run({"pim", "list", "tasks"}).out, tasks);
}

// add and set took any reminder up to 2^63-1, which the import refuses, and took 4501-01-01 (the
// store's mark for no date) as a start no view shows: they keep to the import's ranges, each named
// with its option, and leave the store as it was; the ranges' own edges are taken.
TEST_F(Devicectl, AddAndSetKeepToTheRangesOfTheImport) {
    ASSERT_EQ(Run({"pim", "add", "appointment", "--subject", "Kept", "--start", "2009-03-10 10:00"}).out, "40000000\n");
    ASSERT_EQ(Run({"pim", "add", "task", "--subject", "Due", "--due", "2009-03-04"}).out, "C0000000\n");
    const std::string appointments = Run({"pim", "list", "appointments"}).out;
    const std::string tasks = Run({"pim", "list", "tasks"}).out;
    const std::string kReminder = "--reminder must be from 0 to 2147483647";
    const std::string kStart = "--start must be a date from 1601-01-01 to 4500-12-31";
    const struct {
        std::vector<std::string> args;
        std::string says;
    } refused[] = {
        {{"pim", "add", "appointment", "--subject", "X", "--reminder", "9223372036854775807"}, kReminder},
        {{"pim", "add", "appointment", "--subject", "X", "--reminder", "99999999999999999999"}, kReminder},
        {{"pim", "add", "appointment", "--subject", "X", "--reminder", "2147483648"}, kReminder},
        {{"pim", "add", "appointment", "--subject", "X", "--reminder", "-15"}, kReminder},
        {{"pim", "set", "40000000", "--reminder", "9223372036854775807"}, kReminder},
        {{"pim", "add", "appointment", "--subject", "X", "--start", "4501-01-01"}, kStart},
        {{"pim", "add", "appointment", "--subject", "X", "--start", "4501-01-01 09:00"}, kStart},
        {{"pim", "add", "appointment", "--subject", "X", "--start", "1600-12-31 23:59"}, kStart},
        {{"pim", "set", "40000000", "--start", "4501-01-01"}, kStart},
        {{"pim", "set", "40000000", "--start", ""}, kStart},
        {{"pim", "set", "40000000", "--duration", "-1"}, "--duration must be from 0 to 2147483647"},
        {{"pim", "add", "task", "--subject", "X", "--due", "4501-01-01"}, "--due must be a date from 1601-01-01 to 4500-12-31"},
        {{"pim", "set", "C0000000", "--start", "4501-01-01"}, kStart},
        {{"pim", "set", "C0000000", "--start", "2009-03-05"}, "a task's --start needs a --due on the same day or later"},
        {{"pim", "add", "contact", "--first", "X", "--birthday", "4501-01-01"},
         "--birthday must be a date from 1601-01-01 to 4500-12-31"},
    };
    for (const auto& c : refused) {
        const Result r = Run(c.args);
        EXPECT_NE(r.code, 0) << c.args[c.args.size() - 2] << " " << c.args.back();
        EXPECT_EQ(r.err, "devicectl: " + c.says + "\n") << c.args.back();
    }
    EXPECT_EQ(Run({"pim", "list", "appointments"}).out, appointments);
    EXPECT_EQ(Run({"pim", "list", "tasks"}).out, tasks);
    EXPECT_EQ(Run({"pim", "list", "contacts"}).out, "");

    const struct {
        const char* option;
        const char* value;
        const char* listed;  // the start as the listing gives it
    } edges[] = {
        {"--reminder", "0", "2009-03-10 10:00"},
        {"--reminder", "2147483647", "2009-03-10 10:00"},
        {"--start", "1601-01-01", "1601-01-01 00:00"},
        {"--start", "4500-12-31 23:59", "4500-12-31 23:59"},
    };
    for (const auto& e : edges) {
        const Result r = Run({"pim", "set", "40000000", e.option, e.value});
        EXPECT_EQ(r.code, 0) << e.option << " " << e.value << ": " << r.err;
        EXPECT_EQ(Run({"pim", "list", "appointments"}).out, "40000000\t" + std::string(e.listed) + "\t60\tKept\t\n");
    }
    const auto kept = platform::pim::Store::Get()->Load(0x40000000);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Int(PIMPR_REMINDER_MINUTES_BEFORE_START), 2147483647);
}

// An event of a file starting on 4501-01-01 was imported with no start, shown by no view.
TEST_F(Devicectl, AnEventStartingOnTheMarkForNoDateIsLeftOutAndNamed) {
    const std::filesystem::path file = device.Root() / "far.ics";
    std::ofstream(file) << "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Far\nDTSTART:45010101\nEND:VEVENT\n"
                           "BEGIN:VEVENT\nSUMMARY:Near\nDTSTART:20261201T090000\nEND:VEVENT\nEND:VCALENDAR\n";
    const Result r = Run({"pim", "import", file.string()});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("far.ics:2: item with dates the store cannot keep left out"), std::string::npos) << r.err;
    EXPECT_EQ(Run({"pim", "list", "appointments"}).out, "40000000\t2026-12-01 09:00\t0\tNear\t\n");
}

// A to-do's DUE, DTSTART or COMPLETED and a card's birthday or anniversary on 4501-01-01 (the store's
// mark for no date) were stored as no date without a word, and a to-do's date after it dropped the
// whole to-do: the date is left out and named with its line, the item kept with its other dates.
TEST_F(Devicectl, TaskAndContactDatesFromTheMarkForNoDateOnAreLeftOutAndNamed) {
    constexpr const char* kChanged = "imported 1 items\nchanged 1 item the store cannot keep as the file gives them (named above)\n";
    const auto todo = [](const std::string& lines) {
        return "BEGIN:VCALENDAR\nBEGIN:VTODO\nSUMMARY:Far\n" + lines + "END:VTODO\nEND:VCALENDAR\n";
    };
    const auto card = [](const std::string& lines) {
        return "BEGIN:VCARD\nVERSION:4.0\nFN:Far Future\nN:Future;Far;;;\n" + lines + "END:VCARD\n";
    };
    const struct {
        const char* file;
        std::string text;
        std::vector<const char*> said;  // ":LINE: why"
        const char* imported;
        std::map<CEPROPID, std::string> dates;  // the stored item's dates, "" for none
    } cases[] = {
        {"due.ics", todo("DUE;VALUE=DATE:45010101\n"), {":4: bad date 45010101; DUE left out"}, kChanged,
         {{PIMPR_DUE_DATE, ""}}},
        {"start.ics", todo("DTSTART;VALUE=DATE:45010101\nDUE;VALUE=DATE:20261202\n"),
         {":4: bad date 45010101; DTSTART left out"}, kChanged, {{PIMPR_START_DATE, ""}, {PIMPR_DUE_DATE, "2026-12-02"}}},
        // Its start kept, the to-do is due on its start day, as the store keeps a start only.
        {"due_after.ics", todo("DTSTART;VALUE=DATE:20261201\nDUE:45020101T090000\n"),
         {":4: DTSTART without DUE: the store keeps no start without a due date; due on its start day",
          ":5: bad date 45020101T090000; DUE left out"},
         kChanged, {{PIMPR_START_DATE, "2026-12-01"}, {PIMPR_DUE_DATE, "2026-12-01"}}},
        {"completed.ics", todo("DUE;VALUE=DATE:20261202\nCOMPLETED:45010101T000000\n"),
         {":5: bad date 45010101T000000; COMPLETED left out"}, kChanged,
         {{PIMPR_DUE_DATE, "2026-12-02"}, {PIMPR_DATE_COMPLETED, ""}}},
        {"birthday.vcf", card("BDAY:45010101\nANNIVERSARY:20000501\n"), {":5: bad date 45010101; BDAY left out"},
         "imported 1 items\n", {{PIMPR_BIRTHDAY, ""}, {PIMPR_ANNIVERSARY, "2000-05-01"}}},
        {"anniversary.vcf", card("BDAY:1990-03-04\nX-ANNIVERSARY:4501-01-01\n"),
         {":6: bad date 4501-01-01; X-ANNIVERSARY left out"}, "imported 1 items\n",
         {{PIMPR_BIRTHDAY, "1990-03-04"}, {PIMPR_ANNIVERSARY, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = device.Root() / c.file;
        std::ofstream(file) << c.text;
        const Result r = Run({"pim", "import", file.string()});
        EXPECT_EQ(r.code, 3);
        EXPECT_EQ(r.out, c.imported) << r.err;
        std::string said;
        for (const char* line : c.said) said += file.string() + line + "\n";
        EXPECT_EQ(r.err, said);
        // The item just imported: the newest of its kind.
        const auto items = platform::pim::Store::Get()->LoadAll(
            std::string_view(c.file).ends_with(".vcf") ? platform::pim::ItemKind::Contact : platform::pim::ItemKind::Task);
        ASSERT_FALSE(items.empty());
        for (const auto& [field, want] : c.dates) {
            const DATE date = items.back().Date(field);
            const auto t = platform::pim::FromOleDate(date);
            char text[16] = "";
            if (!platform::pim::IsNoDate(date)) std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
            EXPECT_EQ(text, want) << std::hex << field;
        }
    }
}

// The ranges hold for what the tool brings in; an item another program stored out of range still
// saves through the object model, so that the program can go on editing it.
TEST_F(Devicectl, AnItemStoredOutOfRangeStaysEditable) {
    ASSERT_EQ(Run({"pim", "add", "appointment", "--subject", "Odd", "--busy", "3"}).out, "40000000\n");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((device.Root() / "pim.vol").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const std::string sql = "UPDATE props SET value = 7 WHERE oid = 1073741824 AND propid = " +
                            std::to_string(PIMPR_BUSY_STATUS);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(db);
    EXPECT_EQ(Run({"pim", "set", "40000000", "--subject", "Odd (tool)"}).err, "devicectl: --busy must be from 0 to 3\n");

    CoInitializeEx(nullptr, 0);
    IPOutlookApp* app = nullptr;
    CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp, reinterpret_cast<void**>(&app));
    app->Logon(0);
    IDispatch* item = nullptr;
    ASSERT_EQ(app->GetItemFromOid(0x40000000, &item), S_OK);
    auto* appt = static_cast<IAppointment*>(item);
    appt->put_Subject(u"Odd (edited)");
    EXPECT_EQ(appt->Save(), S_OK);
    appt->Release();
    app->Logoff();
    app->Release();
    CoUninitialize();
    EXPECT_NE(Run({"pim", "list", "appointments"}).out.find("Odd (edited)"), std::string::npos);
}

// A kind holds at most 20,000 items: a save past that says which kind is full and how many it
// holds, and the other kinds still take items.
TEST_F(Devicectl, AFullKindIsNamedWithWhatItHolds) {
    // A listing makes no store: a saved and deleted task does.
    ASSERT_EQ(Run({"pim", "list", "appointments"}).code, 0);
    EXPECT_FALSE(std::filesystem::exists(device.Root() / "pim.vol"));
    ASSERT_EQ(Run({"pim", "add", "task", "--subject", "Made"}).out, "C0000000\n");
    ASSERT_EQ(Run({"pim", "delete", "C0000000"}).code, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((device.Root() / "pim.vol").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999)"
                           " INSERT INTO items(oid, kind, start, recurring) SELECT 1073741824 + i, 1, 40000.5, 0 FROM n;"
                           " INSERT OR REPLACE INTO oid_counters(kind, next) VALUES(1, 1073741824 + 20000)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close_v2(db);

    const Result added = Run({"pim", "add", "appointment", "--subject", "One too many"});
    EXPECT_EQ(added.code, 1);
    EXPECT_EQ(added.err, "devicectl: the item was not saved: the store is full: it holds 20000 appointments, the most "
                         "it can keep\n");
    const Result imported = Run({"pim", "import", Fixture("calendar.ics")});
    EXPECT_EQ(imported.code, 1);
    EXPECT_EQ(imported.err, "devicectl: nothing imported: " + Fixture("calendar.ics") +
                                " brings more appointments than the store has room for: it holds 20000 and keeps "
                                "at most 20000\n");
    EXPECT_EQ(Run({"pim", "list", "tasks"}).out, "") << "the refused import left nothing behind";
    EXPECT_EQ(Run({"pim", "add", "contact", "--first", "Ada"}).out, "80000000\n");
}

// A file of more items than the store takes is refused as soon as its count passes the room left,
// before the rest is read (here a damaged tail no reader meets); a value longer than a text can
// usefully be is cut where the import keeps no more, and named.
TEST_F(Devicectl, AHugeFileIsRefusedByItsCountAndAHugeTextCut) {
    const auto many = device.Root() / "many.ics";
    {
        std::ofstream out(many, std::ios::binary);
        out << "BEGIN:VCALENDAR\r\n";
        // Changed occurrences go with their series: they take no room of their own.
        for (int i = 0; i < 20000; ++i)
            out << "BEGIN:VEVENT\r\nUID:s" << i << "\r\nDTSTART:20240101T090000\r\nRRULE:FREQ=DAILY;COUNT=3\r\nEND:VEVENT\r\n"
                << "BEGIN:VEVENT\r\nUID:s" << i << "\r\nRECURRENCE-ID:20240102T090000\r\nDTSTART:20240102T100000\r\nEND:VEVENT\r\n";
        out << "BEGIN:VEVENT\r\nDTSTART:20240101T090000\r\nEND:VEVENT\r\n";
        out << "BEGIN:VEVENT\r\nDTSTART:no date\r\nwithout a colon\r\n";
    }
    const Result refused = Run({"pim", "import", many.string()});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "devicectl: nothing imported: " + many.string() +
                               " brings more appointments than the store has room for: it holds 0 and keeps at most "
                               "20000\n");
    EXPECT_FALSE(std::filesystem::exists(device.Root() / "pim.vol"));

    const auto cards = device.Root() / "many.vcf";
    {
        std::ofstream out(cards, std::ios::binary);
        for (int i = 0; i < 20001; ++i) out << "BEGIN:VCARD\nFN:C" << i << "\nEND:VCARD\n";
    }
    const Result cardsRefused = Run({"pim", "import", cards.string()});
    EXPECT_EQ(cardsRefused.code, 1);
    EXPECT_NE(cardsRefused.err.find("brings more contacts than the store has room for"), std::string::npos)
        << cardsRefused.err;

    const auto longText = device.Root() / "long.ics";
    const std::size_t length = 2'000'000;
    {
        std::ofstream out(longText, std::ios::binary);
        // Unfolded, as some writers write it, and folded: each is cut at the same length, before a
        // character of two bytes that would not fit whole.
        out << "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20240101T090000\nSUMMARY:Long\nDESCRIPTION:"
            << std::string(length - 1, 'a') << "\xC3\xA9tail\nEND:VEVENT\nBEGIN:VEVENT\nDTSTART:20240102T090000\n"
            << "SUMMARY:Folded\nDESCRIPTION:";
        for (std::size_t i = 0; i < length / 50 + 10; ++i) out << std::string(50, 'b') << "\n ";
        out << "\nEND:VEVENT\nEND:VCALENDAR\n";
    }
    const Result cut = Run({"pim", "import", longText.string()});
    EXPECT_EQ(cut.code, 3);
    EXPECT_EQ(cut.err, longText.string() + ":5: DESCRIPTION is longer than the 2000000 bytes a value keeps; cut there\n" +
                           longText.string() + ":10: DESCRIPTION is longer than the 2000000 bytes a value keeps; cut there\n");
    const auto store = platform::pim::Store::GetForReading();
    ASSERT_TRUE(store);
    const auto first = store->Load(0x40000000);
    const auto second = store->Load(0x40000001);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Text(PIMPR_BODY_TEXT), std::u16string(length - 1, u'a'));
    EXPECT_EQ(second->Text(PIMPR_BODY_TEXT), std::u16string(length, u'b'));
}

TEST_F(Devicectl, RegistryValuesAreWrittenReadAndListed) {
    EXPECT_EQ(Run({"reg", "set", "HKCU\\Software\\Test", "Count", "dword", "42"}).code, 0);
    EXPECT_EQ(Run({"reg", "set", "HKCU\\Software\\Test", "Name", "sz", "Vestral"}).code, 0);
    EXPECT_EQ(Run({"reg", "get", "HKCU\\Software\\Test", "Count"}).out, "42\n");
    EXPECT_EQ(Run({"reg", "get", "HKCU\\Software\\Test", "Name"}).out, "Vestral\n");
    EXPECT_EQ(Run({"reg", "list", "HKCU\\Software"}).out, "Test\\\n");
    EXPECT_EQ(Run({"reg", "list", "HKCU\\Software\\Test"}).out, "Count\tdword\t42\nName\tsz\tVestral\n");
    EXPECT_EQ(Run({"reg", "get", "HKCU\\Software\\Test", "Missing"}).code, 1);
    EXPECT_EQ(Run({"reg", "get", "HKXX\\Software"}).code, 2);
    // The test process reads what devicectl wrote.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Test", 0, 0, &key), ERROR_SUCCESS);
    DWORD value = 0, bytes = sizeof value, type = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"Count", nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes), ERROR_SUCCESS);
    EXPECT_EQ(value, 42u);
    RegCloseKey(key);
}

TEST_F(Devicectl, DwordsOutsideThirtyTwoBitsAreRefusedNotWrapped) {
    struct Case {
        const char* text;
        const char* stored;  // nullptr: refused
    } const kCases[] = {
        {"4294967295", "4294967295"}, {"-1", "4294967295"},  {"-2147483648", "2147483648"},
        {"0x10", "16"},               {"4294967296", nullptr}, {"-2147483649", nullptr},
        {"99999999999999999999", nullptr}, {"0x100000000", nullptr}, {"12abc", nullptr},
        {"", nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        Run({"reg", "set", "HKCU\\Software\\Test", "Count", "dword", "7"});
        const Result set = Run({"reg", "set", "HKCU\\Software\\Test", "Count", "dword", c.text});
        const std::string stored = Run({"reg", "get", "HKCU\\Software\\Test", "Count"}).out;
        if (c.stored) {
            EXPECT_EQ(set.code, 0) << set.err;
            EXPECT_EQ(stored, std::string(c.stored) + "\n");
        } else {
            EXPECT_EQ(set.code, 2);
            EXPECT_NE(set.err.find("32-bit"), std::string::npos) << set.err;
            EXPECT_EQ(stored, "7\n");
        }
    }
}

TEST_F(Devicectl, RegistryValuesLongerThanAnyFixedBufferAreReadWhole) {
    // 40,000 characters: more than twice the 16 KB the tool once read into.
    std::string longText(40000, 'a');
    for (std::size_t i = 0; i < longText.size(); i += 97) longText[i] = static_cast<char>('b' + i % 20);
    ASSERT_EQ(Run({"reg", "set", "HKCU\\Software\\Test", "Long", "sz", longText}).code, 0);
    EXPECT_EQ(Run({"reg", "get", "HKCU\\Software\\Test", "Long"}).out, longText + "\n");
    EXPECT_EQ(Run({"reg", "list", "HKCU\\Software\\Test"}).out, "Long\tsz\t" + longText + "\n");
}

TEST_F(Devicectl, ChangesReachAProgramThatHasTheStoreOpen) {
    CoInitializeEx(nullptr, 0);
    IPOutlookApp* app = nullptr;
    CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp, reinterpret_cast<void**>(&app));
    ASSERT_EQ(app->Logon(0), S_OK);
    IDispatch* item = nullptr;
    app->CreateItem(olTaskItem, &item);
    auto* task = static_cast<ITask*>(item);
    task->put_Subject(u"Mine");
    ASSERT_EQ(task->Save(), S_OK);
    task->Release();
    ASSERT_EQ(Run({"pim", "add", "task", "--subject", "Theirs"}).code, 0);
    EXPECT_EQ(Run({"pim", "list", "tasks"}).out.find("Mine") != std::string::npos, true);
    ASSERT_EQ(app->GetItemFromOid(static_cast<LONG>(0xC0000001u), &item), S_OK);
    auto* theirs = static_cast<ITask*>(item);
    BSTR b = nullptr;
    theirs->get_Subject(&b);
    EXPECT_EQ(std::u16string(b), u"Theirs");
    SysFreeString(b);
    theirs->Release();
    app->Logoff();
    app->Release();
    CoUninitialize();
}

}  // namespace

namespace {

TEST_F(Devicectl, TwoProcessesSavingAtOnceGetDistinctOids) {
    constexpr int kEach = 15;
    const auto tool = std::filesystem::path(QV_TEST_OUTPUT_DIR) / ".." / "tools" / "devicectl";
    const auto done = device.Root() / "other-done";
    const std::string loop = "for i in $(seq 1 " + std::to_string(kEach) + "); do QUORVIA_DEVICE=" +
                             Quote(device.Root().string()) + " ASAN_OPTIONS=detect_leaks=0 " + Quote(tool.string()) +
                             " pim add task --subject Theirs >/dev/null || exit 1; done; touch " + Quote(done.string());
    ASSERT_EQ(std::system(("(" + loop + ") &").c_str()), 0);

    CoInitializeEx(nullptr, 0);
    IPOutlookApp* app = nullptr;
    CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp, reinterpret_cast<void**>(&app));
    ASSERT_EQ(app->Logon(0), S_OK);
    for (int i = 0; i < kEach; ++i) {
        IDispatch* item = nullptr;
        app->CreateItem(olTaskItem, &item);
        auto* task = static_cast<ITask*>(item);
        task->put_Subject(u"Mine");
        EXPECT_EQ(task->Save(), S_OK);
        task->Release();
    }
    for (int waited = 0; waited < 600 && !std::filesystem::exists(done); ++waited) usleep(100000);
    ASSERT_TRUE(std::filesystem::exists(done)) << "the other process did not finish";
    IFolder* folder = nullptr;
    app->GetDefaultFolder(olFolderTasks, &folder);
    IPOutlookItemCollection* items = nullptr;
    folder->get_Items(&items);
    int count = 0;
    items->get_Count(&count);
    EXPECT_EQ(count, 2 * kEach);
    items->Release();
    folder->Release();
    app->Logoff();
    app->Release();
    CoUninitialize();
}

// The usage names the fields of pim add per kind and the registry roots; each one it names is taken.
TEST_F(Devicectl, UsageListsTheFieldsAndRootsItTakes) {
    const Result usage = Run({});
    EXPECT_EQ(usage.code, 2);
    const struct {
        const char* form;
        const char* value;
    } kValues[] = {{"TEXT", "Text"}, {"N", "1"}, {"DATE", "2009-03-10"}, {"A,B", "Home,Work"}};
    int kinds = 0;
    for (const char* kind : {"appointment", "task", "contact"}) {
        SCOPED_TRACE(kind);
        const std::string head = std::string("  ") + kind + ":";
        const auto at = usage.err.find(head);
        ASSERT_NE(at, std::string::npos) << usage.err;
        std::istringstream line(usage.err.substr(at + head.size(), usage.err.find('\n', at) - at - head.size()));
        std::vector<std::string> args{"pim", "add", kind};
        for (std::string option, form; line >> option >> form;) {
            const auto known = std::find_if(std::begin(kValues), std::end(kValues),
                                            [&form](const auto& v) { return form == v.form; });
            ASSERT_NE(known, std::end(kValues)) << option << " " << form;
            args.insert(args.end(), {option, known->value});
        }
        EXPECT_GT(args.size(), 7u);
        const Result added = Run(args);
        EXPECT_EQ(added.code, 0) << added.err;
        ++kinds;
    }
    EXPECT_EQ(kinds, 3);
    for (const char* root : {"HKCU", "HKEY_CURRENT_USER", "HKLM", "HKEY_LOCAL_MACHINE", "HKCR", "HKEY_CLASSES_ROOT"}) {
        EXPECT_NE(usage.err.find(std::string(" ") + root), std::string::npos) << root;
        EXPECT_EQ(Run({"reg", "set", std::string(root) + "\\Software\\Probe", "Value", "dword", "7"}).code, 0) << root;
        EXPECT_EQ(Run({"reg", "get", std::string(root) + "\\Software\\Probe", "Value"}).out, "7\n") << root;
    }
    EXPECT_NE(usage.err.find("HKCU\\Software\\Hollyfen\\Quorvia\\Settings"), std::string::npos);
}

}  // namespace

namespace {

// One devicectl run on the test device as a child process, its output in a file; returned at once.
pid_t Spawn(const std::filesystem::path& root, const std::vector<std::string>& args, const std::filesystem::path& out) {
    const std::string tool = (std::filesystem::path(QV_TEST_OUTPUT_DIR) / ".." / "tools" / "devicectl").string();
    std::vector<std::string> words{tool};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::string device = "QUORVIA_DEVICE=" + root.string();
    std::string asan = "ASAN_OPTIONS=detect_leaks=0";
    std::vector<char*> envp{device.data(), asan.data()};
    envp.push_back(nullptr);
    const std::string outPath = out.string();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

bool ExitedDone(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 10000);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return verdict;
}

std::u16string SubjectOf(platform::pim::Store& store, CEOID oid) {
    const auto item = store.Load(oid);
    if (!item) return u"(missing)";
    const auto it = item->props.find(PIMPR_SUBJECT);
    if (it == item->props.end()) return u"(none)";
    const auto* text = std::get_if<std::u16string>(&it->second);
    return text ? *text : u"(not text)";
}

// Four processes add, change and delete tasks at once: every save they reported is in the store as
// they left it, no OID was handed out twice, and the file is whole.
TEST_F(Devicectl, FourProcessesAddingChangingAndDeletingAtOnceLoseNothing) {
    constexpr int kWorkers = 4;
    constexpr int kEach = 3;
    const auto tool = std::filesystem::path(QV_TEST_OUTPUT_DIR) / ".." / "tools" / "devicectl";
    const std::string run =
        "QUORVIA_DEVICE=" + Quote(device.Root().string()) + " ASAN_OPTIONS=detect_leaks=0 " + Quote(tool.string());
    for (int w = 0; w < kWorkers; ++w) {
        const std::string log = Quote((device.Root() / ("worker" + std::to_string(w) + ".log")).string());
        const std::string name = "w" + std::to_string(w) + "-$i";
        const std::string loop =
            "for i in $(seq 1 " + std::to_string(kEach) + "); do "
            "oid=$(" + run + " pim add task --subject " + name + ") || continue; echo \"add $oid " + name + "\" >>" +
            log + "; " + run + " pim set $oid --subject " + name + "b && echo \"set $oid " + name + "b\" >>" + log +
            "; if [ $((i % 2)) = 0 ]; then " + run + " pim delete $oid && echo \"del $oid\" >>" + log +
            "; fi; done; echo end >>" + log;
        ASSERT_EQ(std::system(("(" + loop + ") >/dev/null 2>&1 &").c_str()), 0);
    }
    const auto finished = [&](int w) {
        return ReadAll(device.Root() / ("worker" + std::to_string(w) + ".log")).find("end\n") != std::string::npos;
    };
    for (int waited = 0; waited < 1200; ++waited) {
        bool all = true;
        for (int w = 0; w < kWorkers; ++w) all = all && finished(w);
        if (all) break;
        usleep(50000);
    }
    std::map<CEOID, std::u16string> expected;  // the subject last reported saved, per live item
    std::vector<CEOID> added;
    for (int w = 0; w < kWorkers; ++w) {
        ASSERT_TRUE(finished(w)) << "worker " << w << " did not finish";
        std::istringstream log(ReadAll(device.Root() / ("worker" + std::to_string(w) + ".log")));
        std::string verb, oidText, subject;
        while (log >> verb && verb != "end") {
            log >> oidText;
            const CEOID oid = static_cast<CEOID>(std::stoul(oidText, nullptr, 16));
            if (verb == "del") {
                expected.erase(oid);
                continue;
            }
            log >> subject;
            if (verb == "add") added.push_back(oid);
            expected[oid] = std::u16string(subject.begin(), subject.end());
        }
    }
    EXPECT_EQ(added.size(), static_cast<std::size_t>(kWorkers * kEach)) << "every add succeeded under load";
    std::sort(added.begin(), added.end());
    EXPECT_EQ(std::adjacent_find(added.begin(), added.end()), added.end()) << "an OID was handed out twice";
    EXPECT_EQ(IntegrityCheck(device.Root() / "pim.vol"), "ok");
    const auto store = platform::pim::Store::Get();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Oids(platform::pim::ItemKind::Task).size(), expected.size());
    for (const auto& [oid, subject] : expected) EXPECT_EQ(SubjectOf(*store, oid), subject) << std::hex << oid;
}

// devicectl killed at random moments of adds and registry writes: what it reported done is there,
// nothing is half-written, and both stores open and check whole afterwards.
TEST_F(Devicectl, KilledAtAnyMomentKeepsWhatWasReportedDone) {
    constexpr int kKills = 20;
    std::vector<std::pair<CEOID, std::string>> savedItems;
    std::vector<int> savedValues;
    // One whole run of each first: both stores exist, and the kills below fall anywhere in a run.
    const auto began = std::chrono::steady_clock::now();
    ASSERT_EQ(Run({"pim", "add", "task", "--subject", "first"}).code, 0);
    ASSERT_EQ(Run({"reg", "set", "HKCU\\Software\\Crash", "First", "sz", "x"}).code, 0);
    const auto wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    std::mt19937 random(20240611u);  // fixed, so the same moments repeat
    std::uniform_int_distribution<long long> delayMicros(0, wholeRun.count() * 3 / 4);
    for (int i = 0; i < kKills; ++i) {
        const auto addOut = device.Root() / ("add" + std::to_string(i) + ".out");
        const pid_t add = Spawn(device.Root(), {"pim", "add", "task", "--subject", "c" + std::to_string(i)}, addOut);
        const pid_t reg = Spawn(device.Root(),
                                {"reg", "set", "HKCU\\Software\\Crash", "V" + std::to_string(i), "sz",
                                 std::string(1000 + i, static_cast<char>('a' + i % 26))},
                                device.Root() / ("reg" + std::to_string(i) + ".out"));
        usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(add, SIGKILL);
        ::kill(reg, SIGKILL);
        if (ExitedDone(add)) {
            const std::string oid = ReadAll(addOut);
            ASSERT_FALSE(oid.empty());
            savedItems.emplace_back(static_cast<CEOID>(std::stoul(oid, nullptr, 16)), "c" + std::to_string(i));
        }
        if (ExitedDone(reg)) savedValues.push_back(i);
    }
    EXPECT_EQ(IntegrityCheck(device.Root() / "pim.vol"), "ok");
    EXPECT_EQ(IntegrityCheck(device.Root() / "registry.db"), "ok");
    // A later process opens both as usual.
    const Result listed = Run({"pim", "list", "tasks"});
    ASSERT_EQ(listed.code, 0) << listed.err;
    for (const auto& [oid, subject] : savedItems)
        EXPECT_NE(listed.out.find("\t" + subject + "\t"), std::string::npos) << subject << " was reported saved";
    for (const int i : savedValues) {
        const Result value = Run({"reg", "get", "HKCU\\Software\\Crash", "V" + std::to_string(i)});
        EXPECT_EQ(value.out, std::string(1000 + i, static_cast<char>('a' + i % 26)) + "\n") << "value " << i;
    }
    for (const auto& entry : std::filesystem::directory_iterator(device.Root()))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << "nothing is damaged";
}

// A device folder made by devicectl, the folders in it and the store and registry, are its user's
// alone: they hold the appointments, contacts, files and settings.
TEST_F(Devicectl, ANewDeviceFolderAndItsDatabasesAreItsUsersAlone) {
    folder = device.Root() / "new" / "device";
    ASSERT_EQ(Run({"pim", "add", "task", "--subject", "Private"}).code, 0);
    ASSERT_EQ(Run({"reg", "set", "HKCU\\Software\\A", "V", "dword", "1"}).code, 0);
    const auto mode = [](const std::filesystem::path& p) {
        return std::filesystem::status(p).permissions() & std::filesystem::perms::all;
    };
    using std::filesystem::perms;
    for (const char* made : {"", "files", "files/My Documents", "files/Program Files", "files/Windows", "run"})
        EXPECT_EQ(mode(folder / made), perms::owner_all) << made;
    for (const char* file : {"pim.vol", "pim.vol-wal", "pim.vol-shm", "registry.db"}) {
        if (std::filesystem::exists(folder / file)) {
            EXPECT_EQ(mode(folder / file), perms::owner_read | perms::owner_write) << file;
        }
    }
}

// A read-only device folder and a full disk are said as such, with a failed status: never as "no
// item", "no key", a full store or an item refused. Reading needs neither room nor the right to
// write: the registry and the store are read in both. The files are made read-only as well (a folder
// alone leaves its files writable); as root, which writes whatever the modes say, devicectl runs
// without the capabilities that let it.
TEST_F(Devicectl, AReadOnlyFolderOrAFullDiskIsSaidAsSuch) {
    folder = device.Root() / "device";
    const Result added = Run({"pim", "add", "task", "--subject", "Kept"});
    ASSERT_EQ(added.code, 0) << added.err;
    const std::string oid = added.out.substr(0, added.out.find('\n'));
    ASSERT_EQ(Run({"reg", "set", "HKCU\\Software\\A", "V", "dword", "1"}).code, 0);
    const std::filesystem::path calendar = device.Root() / "one.ics";
    std::ofstream(calendar) << "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:Brought\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";

    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* notSaid;
    } const cases[] = {
        {"add", {"pim", "add", "task", "--subject", "New"}, "not saved\n"},
        {"set", {"pim", "set", oid, "--subject", "Changed"}, "not saved\n"},
        {"delete", {"pim", "delete", oid}, "no item"},
        {"import", {"pim", "import", calendar.string()}, "refused an item"},
        {"reg set", {"reg", "set", "HKCU\\Software\\A", "V", "dword", "2"}, "no key"},
        {"import", {"pim", "import", Fixture("calendar.ics")}, "refused an item"},
    };
    const auto check = [&](const char* trouble) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(trouble) + ": " + c.name);
            const Result r = Run(c.args);
            EXPECT_EQ(r.code, 1) << r.err;
            EXPECT_NE(r.err.find(trouble), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find(c.notSaid), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("the store is full"), std::string::npos) << r.err;
        }
        SCOPED_TRACE(std::string(trouble) + ": reads");
        const Result value = Run({"reg", "get", "HKCU\\Software\\A", "V"});
        EXPECT_EQ(value.code, 0) << value.err;
        EXPECT_EQ(value.out, "1\n");
        const Result listed = Run({"pim", "list", "tasks"});
        EXPECT_EQ(listed.code, 0) << listed.err;
        EXPECT_NE(listed.out.find("Kept"), std::string::npos) << listed.out;
    };

    // A file may grow by no more than a block: its writes fail as on a full disk.
    limits = "trap '' XFSZ; ulimit -f 1; ";
    check("is full");
    limits.clear();

    if (!HeldToTheModes()) GTEST_SKIP() << "root without setpriv";
    ASSERT_EQ(std::system(("chmod -R a-w " + Quote(folder.string())).c_str()), 0);
    check("is read-only");
    const Result newStore = [&] {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
        std::filesystem::remove(folder / "pim.vol");
        std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        return Run({"pim", "add", "task", "--subject", "New"});
    }();
    EXPECT_EQ(newStore.code, 1);
    EXPECT_NE(newStore.err.find("cannot be opened: the device folder " + folder.string() + " is read-only"),
              std::string::npos)
        << newStore.err;
    wrapper.clear();
    ASSERT_EQ(std::system(("chmod -R u+w " + Quote(folder.string())).c_str()), 0);
    EXPECT_EQ(Run({"reg", "get", "HKCU\\Software\\A", "V"}).out, "1\n");
}

// With the store and the registry (and their logs) read-only in a folder that may be written, a
// listing failed with "the device folder ... cannot be opened" (a reader alone took a write lock on
// a file opened read-only), and a change was said as a read-only folder. Listings read; a change
// names the file that cannot be written. As root, devicectl runs without the capabilities that
// write whatever the modes say.
TEST_F(Devicectl, ReadOnlyDatabaseFilesAreReadAndAChangeNamesTheFile) {
    folder = device.Root() / "device";
    ASSERT_EQ(Run({"pim", "add", "task", "--subject", "Kept"}).code, 0);
    ASSERT_EQ(Run({"reg", "set", "HKCU\\Software\\A", "V", "dword", "1"}).code, 0);
    if (!HeldToTheModes()) GTEST_SKIP() << "root without setpriv";
    for (const char* file : {"pim.vol", "pim.vol-wal", "registry.db", "registry.db-wal"})
        std::filesystem::permissions(folder / file, std::filesystem::perms::owner_read);
    const Result listed = Run({"pim", "list", "tasks"});
    EXPECT_EQ(listed.code, 0) << listed.err;
    EXPECT_NE(listed.out.find("Kept"), std::string::npos) << listed.out;
    const Result value = Run({"reg", "get", "HKCU\\Software\\A", "V"});
    EXPECT_EQ(value.code, 0) << value.err;
    EXPECT_EQ(value.out, "1\n");
    const struct {
        const char* file;
        std::vector<std::string> args;
    } changes[] = {
        {"pim.vol", {"pim", "add", "task", "--subject", "New"}},
        {"registry.db", {"reg", "set", "HKCU\\Software\\A", "V", "dword", "2"}},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.file);
        const Result r = Run(c.args);
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find("cannot write " + (folder / c.file).string() + ": permission denied"), std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("read-only"), std::string::npos) << r.err;
    }
    wrapper.clear();
    for (const char* file : {"pim.vol", "pim.vol-wal", "registry.db", "registry.db-wal"})
        std::filesystem::permissions(folder / file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(Run({"pim", "list", "tasks"}).out, listed.out);
}

// A store or registry its user may not read was said as a read-only device folder by devicectl, and
// not at all by the program, which showed an empty month and its default settings. Both name the file
// and why; the program ends with 1. As root, which reads whatever the modes say, they run without
// the capabilities that let it.
TEST_F(Devicectl, AFileThatCannotBeReadIsNamed) {
    folder = device.Root() / "device";
    ASSERT_EQ(Run({"pim", "add", "task", "--subject", "Kept"}).code, 0);
    ASSERT_EQ(Run({"reg", "set", "HKCU\\Software\\A", "V", "dword", "1"}).code, 0);
    if (!HeldToTheModes()) GTEST_SKIP() << "root without setpriv";
    const std::vector<std::vector<std::string>> storeCommands = {{"pim", "list", "tasks"},
                                                                 {"pim", "add", "task", "--subject", "New"}};
    const std::vector<std::vector<std::string>> registryCommands = {
        {"reg", "get", "HKCU\\Software\\A", "V"}, {"reg", "set", "HKCU\\Software\\A", "V", "dword", "2"}};
    const struct {
        const char* file;
        const std::vector<std::vector<std::string>>& commands;
    } cases[] = {{"pim.vol", storeCommands}, {"registry.db", registryCommands}};
    const std::filesystem::path script = device.Root() / "answer.script";
    std::ofstream(script) << "key ENTER\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = folder / c.file;
        std::filesystem::permissions(file, std::filesystem::perms::none);
        const std::string said = "cannot read " + file.string() + ": permission denied";
        for (const auto& args : c.commands) {
            const Result r = Run(args);
            EXPECT_EQ(r.code, 1) << r.err;
            EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("read-only"), std::string::npos) << r.err;
        }
        const std::filesystem::path log = device.Root() / "program.log";
        const int status = std::system(("QUORVIA_DEVICE=" + Quote(folder.string()) + " QUORVIA_HEADLESS=1 QUORVIA_SCRIPT=" +
                                        Quote(script.string()) + " ASAN_OPTIONS=detect_leaks=0 timeout 60 " + wrapper +
                                        Quote(QV_QUORVIA_BINARY) + " > " + Quote(log.string()) + " 2>&1")
                                           .c_str());
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        std::ifstream in(log);
        const std::string programSaid((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(WIFEXITED(status)) << programSaid;
        EXPECT_EQ(WEXITSTATUS(status), 1) << programSaid;
        EXPECT_NE(programSaid.find("The program cannot start: " + said + "."), std::string::npos) << programSaid;
    }
    wrapper.clear();
    EXPECT_EQ(Run({"reg", "get", "HKCU\\Software\\A", "V"}).out, "1\n");
}

// An import on a disk with room to open the store and save, and none to end the transaction, said
// "the store refused an item (0x0)". A disk of its own (a small memory file system in a mount
// namespace of the import's own) is full as a disk is: where none can be made, the case is skipped.
TEST_F(Devicectl, AnImportOnAFullDiskSaysTheDiskIsFull) {
    if (std::system("unshare -m true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no mount namespace to be had";
    const std::filesystem::path disk = device.Root() / "disk";
    std::filesystem::create_directory(disk);
    const std::filesystem::path tool = std::filesystem::path(QV_TEST_OUTPUT_DIR) / ".." / "tools" / "devicectl";
    const std::string run = "QUORVIA_DEVICE=" + Quote((disk / "dev").string()) + " ASAN_OPTIONS=detect_leaks=0 " +
                            Quote(tool.string());
    // 16 KB left: the store opens and takes the saves, and its log has no room at their end.
    const std::string script = "mount -t tmpfs -o size=256k tmpfs " + Quote(disk.string()) + " && " + run +
                               " pim add task --subject Kept >/dev/null && free=$(df -k " + Quote(disk.string()) +
                               " | tail -1 | awk '{print $4}') && dd if=/dev/zero of=" + Quote((disk / "fill").string()) +
                               " bs=1k count=$((free - 16)) 2>/dev/null; " + run + " pim import " +
                               Quote(Fixture("calendar.ics")) + "; echo \"exit $?\"";
    const auto err = device.Root() / "err.txt";
    std::system(("unshare -m sh -c " + Quote(script) + " >" + Quote(err.string()) + " 2>&1").c_str());
    EXPECT_EQ(ReadAll(err), "devicectl: nothing imported: the disk of the device folder " + (disk / "dev").string() +
                                " is full\nexit 1\n");
}

// A listing that meets damage in the store sets it aside with what still reads copied into a new
// one, says what was lost, and lists the new store.
TEST_F(Devicectl, AListingThatMeetsDamageSaysWhatWasLostAndListsWhatReads) {
    {
        const auto store = platform::pim::Store::Get();
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < 300; ++i) {
            platform::pim::ItemData item;
            item.kind = platform::pim::ItemKind::Task;
            item.props[PIMPR_SUBJECT] = std::u16string(100, static_cast<char16_t>(u'a' + i % 26));
            ASSERT_EQ(store->Save(item), S_OK);
        }
    }
    const auto path = device.Root() / "pim.vol";
    std::string bytes = ReadAll(path);
    ASSERT_GT(bytes.size(), 16384u);
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = '\xA5';
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const Result listed = Run({"pim", "list", "tasks"});
    EXPECT_EQ(listed.code, 0) << listed.out;
    EXPECT_EQ(listed.out, "") << "every page of the tasks was lost";
    EXPECT_NE(listed.err.find("is damaged"), std::string::npos) << listed.err;
    EXPECT_NE(listed.err.find("; no item could be read; a new one was begun"), std::string::npos) << listed.err;
}

// `count` settings under HKCU\Software\Many, each name padded with `padding` letters, written to
// the file: enough rows of values for a salvage to take its time over.
void WriteManyValues(int count, std::size_t padding) {
    HKEY key = nullptr;
    DWORD made = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Many", 0, nullptr, 0, 0, nullptr, &key, &made),
              ERROR_SUCCESS);
    for (int i = 0; i < count; ++i) {
        const std::u16string name = platform::FromUtf8("V" + std::to_string(i) + std::string(padding, 'v'));
        const DWORD value = static_cast<DWORD>(i);
        ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value),
                  ERROR_SUCCESS);
    }
    RegCloseKey(key);
    platform::testing::ReopenRegistry();
}

}  // namespace

namespace {

// Starts `command` (a shell command line) as the process itself, its output to `out`.
pid_t SpawnCommand(const std::string& command, const std::filesystem::path& out) {
    const std::string line = "exec env " + command + " >" + Quote(out.string()) + " 2>&1";
    const pid_t pid = fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

void ZeroPage(const std::filesystem::path& file, std::size_t page) {
    std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
    bytes.seekp(static_cast<std::streamoff>((page - 1) * 4096));
    bytes << std::string(4096, '\0');
}

}  // namespace

// `count` tasks "Task <n>" saved in the test's own process, each in the category "Work" or "Home"
// or both.
void SaveTasksWithCategories(int count) {
    const auto store = platform::pim::Store::Get();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->InTransaction([&] {
        for (int i = 0; i < count; ++i) {
            platform::pim::ItemData item;
            item.kind = platform::pim::ItemKind::Task;
            item.props[PIMPR_SUBJECT] = platform::FromUtf8("Task " + std::to_string(i));
            item.categories = i % 3 == 0 ? std::vector<std::u16string>{u"Work", u"Home"}
                                         : std::vector<std::u16string>{i % 3 == 1 ? u"Work" : u"Home"};
            if (FAILED(store->Save(item))) return false;
        }
        return true;
    }));
}

// A store whose first page was lost (its header and the list of its tables with it) kept nothing:
// the store's own tables are found in the pages left, and every item lists as it did.
TEST_F(Devicectl, AStoreWhoseFirstPageIsLostKeepsEveryItem) {
    ASSERT_NO_FATAL_FAILURE(SaveTasksWithCategories(300));
    const std::string before = Run({"pim", "list", "tasks"}).out;
    ASSERT_NE(before.find("\tWork, Home\n"), std::string::npos) << before;
    ZeroPage(device.Root() / "pim.vol", 1);
    const Result listed = Run({"pim", "list", "tasks"});
    EXPECT_EQ(listed.code, 0) << listed.err;
    EXPECT_EQ(listed.out, before);
    EXPECT_NE(listed.err.find("all its 300 items were copied into a new one"), std::string::npos) << listed.err;
    ASSERT_EQ(Run({"pim", "add", "task", "--subject", "After", "--categories", "Home"}).code, 0);
    EXPECT_NE(Run({"pim", "list", "tasks"}).out.find("\tAfter\tHome\n"), std::string::npos);
}

// The categories' page and their index's both lost: the items still name their categories by id,
// and a category made after the salvage took the first of those ids, so that old items showed its
// name. A new category's id lies above every id an item names; the old ones are said lost. A store
// salvaged before that was kept has it found at its first new category.
TEST_F(Devicectl, ANewCategoryNeverTakesTheIdOfALostOne) {
    for (const bool salvagedBefore : {false, true}) {
        SCOPED_TRACE(salvagedBefore ? "salvaged before" : "salvaged now");
        ForgetStore();
        ASSERT_NO_FATAL_FAILURE(SaveTasksWithCategories(60));
        const std::filesystem::path path = device.Root() / "pim.vol";
        const std::string image = ReadAll(path);
        const std::size_t table = testsupport::RootOf(image, "categories");
        const std::size_t index = testsupport::RootOf(image, "sqlite_autoindex_categories_1");
        ASSERT_GT(table, 1u);
        ASSERT_GT(index, 1u);
        ZeroPage(path, table);
        ZeroPage(path, index);
        const Result listed = Run({"pim", "list", "tasks"});
        EXPECT_EQ(listed.code, 0) << listed.err;
        EXPECT_NE(listed.err.find("categories could not be read"), std::string::npos) << listed.err;
        EXPECT_EQ(ListedFields(listed.out).size(), 60u) << listed.out;
        if (salvagedBefore) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, "DELETE FROM oid_counters WHERE kind = 0", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        for (const char* name : {"Errand", "Work"})
            ASSERT_EQ(Run({"pim", "add", "task", "--subject", std::string("New ") + name, "--categories", name}).code,
                      0);
        for (const std::vector<std::string>& fields : ListedFields(Run({"pim", "list", "tasks"}).out)) {
            const std::string categories = fields.size() > 4 ? fields[4] : "";
            if (fields[3].starts_with("New "))
                EXPECT_EQ(categories, fields[3].substr(4));
            else
                EXPECT_EQ(categories, "") << fields[3] << " took the name of a category made after the salvage";
        }
    }
}

// A salvage renamed the damaged file aside before the new one was made: a kill in between left no
// store, and the next call and every later start showed an empty one without a word (the same for
// the registry, which then ran on defaults). Killed at moments spread over a whole salvage, by
// devicectl or the program's start, the next call lists every item (or value) the salvage keeps,
// the changes that were only in the damaged file's log among them.
TEST_F(Devicectl, ASalvageKilledAtAnyMomentLosesNothing) {
    {
        const auto store = platform::pim::Store::Get();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->InTransaction([&] {
            for (int i = 0; i < 2000; ++i) {
                platform::pim::ItemData item;
                item.kind = platform::pim::ItemKind::Task;
                item.props[PIMPR_SUBJECT] = platform::FromUtf8("Task " + std::to_string(i));
                if (FAILED(store->Save(item))) return false;
            }
            return true;
        }));
    }
    {
        // A writer that ended without closing left 20 renamed tasks in the log alone.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((device.Root() / "pim.vol").c_str(), &db), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        const std::string sql = "PRAGMA wal_autocheckpoint = 0; UPDATE props SET value = 'Logd ' || substr(value, 6)"
                                " WHERE propid = " + std::to_string(PIMPR_SUBJECT) +
                                " AND CAST(substr(value, 6) AS INTEGER) % 100 = 0";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_changes(db), 20);
        sqlite3_close(db);
        ASSERT_GT(std::filesystem::file_size(device.Root() / "pim.vol-wal"), 0u);
    }
    ASSERT_NO_FATAL_FAILURE(WriteManyValues(2000, 0));
    ZeroPage(device.Root() / "pim.vol", 2);
    ZeroPage(device.Root() / "registry.db", testsupport::MiddleLeafOf(ReadAll(device.Root() / "registry.db"), "vals"));
    folder = device.Root() / "device";
    const std::string tool = (std::filesystem::path(QV_TEST_OUTPUT_DIR) / ".." / "tools" / "devicectl").string();
    const std::filesystem::path script = device.Root() / "start.script";
    std::ofstream(script) << "box\nkey ENTER\nsettle\nquit\n";
    const std::string env = "QUORVIA_DEVICE=" + Quote(folder.string()) + " ASAN_OPTIONS=detect_leaks=0 ";
    const struct Case {
        const char* file;
        std::string command;  // the salvage
        std::vector<std::string> listing;
    } cases[] = {
        {"pim.vol", env + Quote(tool) + " pim list tasks", {"pim", "list", "tasks"}},
        {"pim.vol", env + "QUORVIA_HEADLESS=1 QUORVIA_SCRIPT=" + Quote(script.string()) + " " + Quote(QV_QUORVIA_BINARY),
         {"pim", "list", "tasks"}},
        {"registry.db", env + Quote(tool) + " reg list 'HKCU\\Software\\Many'", {"reg", "list", "HKCU\\Software\\Many"}},
    };
    const auto damaged = [&](const char* file) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const char* suffix : {"", "-wal"})
            if (const std::string name = std::string(file) + suffix; std::filesystem::exists(device.Root() / name))
                std::filesystem::copy_file(device.Root() / name, folder / name);
    };
    const auto keptAside = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A whole salvage first: what it keeps, and how long it takes.
        damaged(c.file);
        const auto began = std::chrono::steady_clock::now();
        const pid_t whole = SpawnCommand(c.command, device.Root() / "whole.out");
        while (!keptAside() && std::chrono::steady_clock::now() - began < std::chrono::seconds(60)) usleep(2000);
        const auto took = std::chrono::steady_clock::now() - began;
        ASSERT_TRUE(ExitedDone(whole)) << ReadAll(device.Root() / "whole.out");
        Run(c.listing);
        const Result kept = Run(c.listing);
        ASSERT_EQ(kept.code, 0) << kept.err;
        const std::vector<std::string> expected = SortedLines(kept.out);
        ASSERT_GT(expected.size(), 1000u);
        if (c.file == std::string("pim.vol")) {
            ASSERT_EQ(std::count_if(expected.begin(), expected.end(),
                                    [](const std::string& line) { return line.find("\tLogd ") != std::string::npos; }),
                      20)
                << "the changes in the damaged file's log are kept";
        }
        constexpr int kKills = 8;
        for (int i = 1; i <= kKills; ++i) {
            SCOPED_TRACE("killed after " + std::to_string(i) + "/" + std::to_string(kKills) + " of the salvage");
            damaged(c.file);
            const pid_t killed = SpawnCommand(c.command, device.Root() / "killed.out");
            std::this_thread::sleep_for(took * i / kKills);
            ::kill(killed, SIGKILL);
            ExitedDone(killed);
            const Result next = Run(c.listing);
            EXPECT_EQ(next.code, 0) << next.err;
            // The call that salvages the registry answers from what it read before: the next one is asked.
            const Result after = c.file == std::string("pim.vol") ? next : Run(c.listing);
            EXPECT_EQ(SortedLines(after.out), expected) << next.err;
        }
    }
}

// A salvage cut short is finished, or undone and made again, by the next sole user, and either is
// said: on standard error and to the program's next start. The salvage's new file left without its
// note is one cut short before its note; the note beside a whole new file, one cut short after it.
TEST_F(Devicectl, ASalvageCutShortIsSaidWhenItIsFinishedOrMadeAgain) {
    ASSERT_NO_FATAL_FAILURE(SaveTasksWithCategories(300));
    ASSERT_NO_FATAL_FAILURE(WriteManyValues(300, 0));
    const std::filesystem::path sound = device.Root() / "sound";
    std::filesystem::create_directories(sound);
    for (const char* file : {"pim.vol", "registry.db"}) std::filesystem::copy_file(device.Root() / file, sound / file);
    const struct Case {
        const char* file;
        bool noted;  // the salvage was cut short after its note
        std::vector<std::string> call;
        const char* said;  // after the file's name, or after what was kept
    } cases[] = {
        {"pim.vol", false, {"pim", "list", "tasks"},
         "was being salvaged when its process ended; the salvage was undone and is made again"},
        {"registry.db", false, {"reg", "list", "HKCU\\Software\\Many"},
         "was being salvaged when its process ended; the salvage was undone and is made again"},
        {"pim.vol", true, {"pim", "list", "tasks"}, "; its salvage had been cut short and was finished now"},
        {"registry.db", true, {"reg", "list", "HKCU\\Software\\Many"},
         "; its salvage had been cut short and was finished now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.noted ? " after its note" : " before its note"));
        platform::testing::ReopenRegistry();
        folder = device.Root() / "device";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "run");
        const std::filesystem::path file = folder / c.file;
        std::filesystem::copy_file(sound / c.file, file);
        ZeroPage(file, testsupport::MiddleLeafOf(ReadAll(file), c.file == std::string("pim.vol") ? "items" : "vals"));
        const std::filesystem::path made = file.string() + ".salvaged";
        if (c.noted) {
            std::filesystem::copy_file(sound / c.file, made);
            std::ofstream(folder / "run" / (std::string(c.file) + ".salvage"))
                << file.string() << ".damaged-cut\nall its 300 items were copied into a new one\nmade\n";
        } else {
            std::ofstream(made) << std::string(5000, 'h');
        }
        const Result next = Run(c.call);
        EXPECT_EQ(next.code, 0) << next.err;
        EXPECT_NE(next.err.find(c.noted ? std::string(c.said) : c.file + std::string(" ") + c.said), std::string::npos)
            << next.err;
        EXPECT_GE(SortedLines(next.out).size(), 100u) << next.err;
        EXPECT_FALSE(std::filesystem::exists(made));
        // The program's next start is told too.
        std::ifstream notices(folder / "run" / "kept-aside");
        const std::string told((std::istreambuf_iterator<char>(notices)), {});
        EXPECT_NE(told.find(c.said), std::string::npos) << told;
    }
    folder.clear();
}

// A salvage on a full disk renamed the damaged file aside, could not write the new one, and said "its
// items could not be read; a new one was begun": the store stayed empty after the disk was freed. The
// damaged file now stays as it was, the full disk is said (and told to the program's next start), and
// a later call with room salvages it. A disk of its own (a small memory file system in a mount
// namespace) is full as a disk is: where none can be made, the case is skipped.
TEST_F(Devicectl, ASalvageOnAFullDiskLeavesTheFileAndSaysTheDiskIsFull) {
    if (std::system("unshare -m true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no mount namespace to be had";
    {
        const auto store = platform::pim::Store::Get();
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < 300; ++i) {
            platform::pim::ItemData item;
            item.kind = platform::pim::ItemKind::Task;
            item.props[PIMPR_SUBJECT] = platform::FromUtf8("Task " + std::to_string(i) + std::string(60, 't'));
            ASSERT_EQ(store->Save(item), S_OK);
        }
    }
    ASSERT_NO_FATAL_FAILURE(WriteManyValues(300, 60));
    ZeroPage(device.Root() / "pim.vol", 2);
    ZeroPage(device.Root() / "registry.db", testsupport::MiddleLeafOf(ReadAll(device.Root() / "registry.db"), "vals"));
    const std::filesystem::path disk = device.Root() / "disk";
    const std::filesystem::path dev = disk / "dev";
    const std::string tool = (std::filesystem::path(QV_TEST_OUTPUT_DIR) / ".." / "tools" / "devicectl").string();
    const std::string run = "QUORVIA_DEVICE=" + Quote(dev.string()) + " ASAN_OPTIONS=detect_leaks=0 " + Quote(tool);
    const struct Case {
        const char* file;
        std::string call;
        std::size_t lines;  // what the call lists once the salvage is done
    } cases[] = {
        {"pim.vol", "pim list tasks", 250},
        {"registry.db", "reg list 'HKCU\\Software\\Many'", 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::filesystem::create_directories(disk);
        const std::string file = Quote((dev / c.file).string()), original = Quote((device.Root() / c.file).string());
        const auto full = device.Root() / "full.txt", freed = device.Root() / "freed.txt";
        // 8 KB left: the new file has no room. Once it is freed, the first call salvages the file.
        const std::string script =
            "mount -t tmpfs -o size=2m tmpfs " + Quote(disk.string()) + " && mkdir " + Quote(dev.string()) +
            " && cp " + original + " " + file + " && free=$(df -k " + Quote(disk.string()) +
            " | tail -1 | awk '{print $4}') && dd if=/dev/zero of=" + Quote((disk / "fill").string()) +
            " bs=1k count=$((free - 8)) 2>/dev/null; " + run + " " + c.call + " > " + Quote(full.string()) +
            " 2>&1; cmp -s " + original + " " + file + " && echo same; ls " + Quote(dev.string()) +
            " | grep -c damaged-; rm " + Quote((disk / "fill").string()) + "; " + run + " " + c.call +
            " >/dev/null 2>&1; ls " + Quote(dev.string()) + " | grep -c damaged-; " + run + " " + c.call + " > " +
            Quote(freed.string()) + " 2>&1";
        const auto said = device.Root() / "said.txt";
        std::system(("unshare -m sh -c " + Quote(script) + " >" + Quote(said.string()) + " 2>&1").c_str());
        EXPECT_EQ(ReadAll(said), "same\n0\n1\n") << ReadAll(full);
        EXPECT_NE(ReadAll(full).find("the disk of the device folder " + dev.string() + " is full"), std::string::npos)
            << ReadAll(full);
        EXPECT_EQ(ReadAll(full).find("could not be read"), std::string::npos) << ReadAll(full);
        EXPECT_GE(SortedLines(ReadAll(freed)).size(), c.lines) << ReadAll(freed);
        std::filesystem::remove_all(disk);
    }
}
