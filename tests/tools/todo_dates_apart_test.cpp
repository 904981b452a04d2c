// The dates of a to-do series that do not stay in it, imported by devicectl: those its pattern cannot
// give and its RDATEs are tasks of their own, each ringing as long before its own due time as the
// first does; an RDATE that its EXDATE takes away, or that the pattern gives already, is no task;
// what the store cannot keep is named once, and a to-do that keeps nothing is named, not dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pim/ole_date.h"
#include "pim/store.h"
#include "platform/poom.h"
#include "platform/testing.h"
#include "platform/testing_pim.h"
#include "platform/text.h"
#include "tests/support/devicectl_run.h"

namespace todo_dates_apart {

std::string Minute(DATE date) {
    const auto t = platform::pim::FromOleDate(date);
    char text[32];  // room for any field the format may see
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return text;
}

// Each task the store holds: its due time, subject and reminder ("rings ..."), or "series" before a
// series; in due order.
std::vector<std::string> StoredTasks() {
    std::vector<std::string> out;
    for (const auto& task : platform::pim::Store::Get()->LoadAll(platform::pim::ItemKind::Task)) {
        std::string line = (task.recurrence.Set() ? "series " : "") + Minute(task.Date(PIMPR_DUE_DATE)) + " " +
                           platform::ToUtf8(task.Text(PIMPR_SUBJECT));
        if (task.Int(PIMPR_REMINDER_SET, 0)) line += " rings " + Minute(task.Date(PIMPR_REMINDER_TIME));
        out.push_back(line);
    }
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        const auto due = [](const std::string& s) { return s.rfind("series ", 0) == 0 ? s.substr(7) : s; };
        return due(a) < due(b);
    });
    return out;
}

class ToDoDatesApart : public ::testing::Test {
protected:
    platform::testing::TestDevice device;
};

TEST_F(ToDoDatesApart, EachDateApartIsOneTaskOfItsOwnOrNamed) {
    const char* kHead = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    struct Case {
        const char* what;
        std::string todo;  // from line 3 of the file
        int code;
        std::string named;  // what devicectl says, each line after the file's name
        std::vector<std::string> tasks;
    };
    const Case kCases[] = {
        // Started on the 25th and due 11 days later: the due date passes the end of February and
        // of April, so two of five fall on another day than the 5th and are tasks of their own;
        // the RDATE is one too. Each rings two hours before its own due time.
        {"dates apart ring before their own due time",
         "BEGIN:VTODO\r\nUID:rent@test\r\nSUMMARY:Pay the rent\r\nDTSTART:20270125T090000\r\n"
         "DUE:20270205T090000\r\nRRULE:FREQ=MONTHLY;COUNT=5\r\nRDATE:20270710T090000\r\n"
         "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER;RELATED=END:-PT2H\r\nEND:VALARM\r\nEND:VTODO\r\n",
         3,
         ":8: RRULE: 2 due dates fall on other days than its pattern gives (the first 2027-03-08); each is a task of "
         "its own\n",
         {"series 2027-02-05 09:00 Pay the rent rings 2027-02-05 07:00",
          "2027-03-08 09:00 Pay the rent rings 2027-03-08 07:00", "2027-05-06 09:00 Pay the rent rings 2027-05-06 07:00",
          "2027-07-21 09:00 Pay the rent rings 2027-07-21 07:00"}},
        // The RDATE of 4 March is taken away by the EXDATE beside it; the rule's dates stay.
        {"an RDATE its EXDATE takes away",
         "BEGIN:VTODO\r\nUID:extra@test\r\nSUMMARY:Extra lesson\r\nDTSTART;VALUE=DATE:20270301\r\n"
         "DUE;VALUE=DATE:20270301\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\nRDATE;VALUE=DATE:20270304,20270305\r\n"
         "EXDATE;VALUE=DATE:20270304\r\nEND:VTODO\r\n",
         0, "", {"series 2027-03-01 00:00 Extra lesson", "2027-03-05 00:00 Extra lesson"}},
        // An endless weekly series gives Monday 6 March 2090 itself, far past the dates followed;
        // the Tuesday after is a date of its own.
        {"an RDATE the endless pattern gives",
         "BEGIN:VTODO\r\nUID:bins@test\r\nSUMMARY:Bins out\r\nDTSTART;VALUE=DATE:20270301\r\n"
         "DUE;VALUE=DATE:20270301\r\nRRULE:FREQ=WEEKLY\r\nRDATE;VALUE=DATE:20900306,20900307\r\nEND:VTODO\r\n",
         0, "", {"series 2027-03-01 00:00 Bins out", "2090-03-07 00:00 Bins out"}},
        // The day before each month's last, without end: no pattern of the store gives it, said once
        // on the rule's line.
        {"a rule the store cannot keep",
         "BEGIN:VTODO\r\nUID:ends@test\r\nSUMMARY:Month end check\r\nDTSTART:20270330T090000\r\n"
         "DUE:20270330T100000\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-2\r\nEND:VTODO\r\n",
         3, ":8: RRULE: no pattern of the store gives its dates and they do not end; only the first date is kept\n",
         {"2027-03-30 10:00 Month end check"}},
        {"every date taken away",
         "BEGIN:VTODO\r\nUID:gone@test\r\nSUMMARY:Cancelled class\r\nDTSTART;VALUE=DATE:20270301\r\n"
         "DUE;VALUE=DATE:20270301\r\nRRULE:FREQ=DAILY;COUNT=2\r\nEXDATE;VALUE=DATE:20270301,20270302\r\nEND:VTODO\r\n",
         3, ":3: every date of the VTODO is taken away by its EXDATE; nothing of it kept\n", {}},
    };
    int n = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = device.Root() / ("todo" + std::to_string(++n) + ".ics");
        std::ofstream(file, std::ios::binary) << kHead << c.todo << "END:VCALENDAR\r\n";
        const auto run = testsupport::RunDevicectl(device.Root(), {"pim", "import", file.string()}, "Europe/Berlin", true);
        EXPECT_EQ(run.status, c.code) << run.out;
        std::string named;
        for (std::size_t at = run.out.find(file.string() + ":"); at != std::string::npos;
             at = run.out.find(file.string() + ":", at + 1)) {
            const std::size_t end = run.out.find('\n', at);
            named += run.out.substr(at + file.string().size(), end - at - file.string().size() + 1);
        }
        EXPECT_EQ(named, c.named) << run.out;
        EXPECT_EQ(StoredTasks(), c.tasks);
        for (const char* stored : {"pim.vol", "pim.vol-wal", "pim.vol-shm"}) std::filesystem::remove(device.Root() / stored);
    }
}

}  // namespace todo_dates_apart
