// Search: the result rows over a store of appointments, tasks and contacts, the kinds switched off,
// the history of the last three texts and its registry values, and choosing a result.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/appt_readers.h"
#include "core/cur_item.h"
#include "core/frame_state.h"
#include "core/month_cache.h"
#include "core/reg_key.h"
#include "extras/search.h"
#include "platform/text.h"
#include "ui/draw_prims.h"
#include "core/theme_record.h"
#include "extras/theme_dlg.h"
#include "frame/settings_store.h"
#include "platform/commctrl.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/system.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/testing_pim.h"
#include "platform/testing_user.h"
#include "platform/user.h"
#include "resources/quorvia_resources.h"
#include "resources/resource.h"
#include "tests/core/loading_fixture.h"
#include "tests/support/devicectl_run.h"
#include "tests/support/list_rows.h"
#include "ui/dialog_conventions.h"
#include "ui/list_subclass.h"

namespace {

// Fixture over a store where "bud" matches exactly one appointment ("Budget meeting"), one task
// ("Prepare budget") and one contact ("Bud Miller"); the other item of each kind matches neither
// "bud" nor "budget", so row counts stay small and known.
class SearchTest : public loadtest::LoadingTest {
protected:
    // The search state and selection are reset before anything is added, so no history or chosen
    // result from an earlier test carries over; the three loads run only after all six items
    // exist.
    void SetUp() override {
        LoadingTest::SetUp();
        g_Search = SearchState();
        ResetSelection();
        meeting_ = AddAppt({u"Budget meeting", DateRec(2026, 3, 3, 14, 5), 30});
        AddAppt({u"Dentist", DateRec(2026, 3, 9, 9, 0), 30});
        task_ = AddTask({u"Prepare budget", DateRec(2026, 3, 2)});
        AddTask({u"Water plants", DateRec(2026, 3, 2)});
        contact_ = AddContact({u"Bud", u"Miller", u"Acme"});
        AddContact({u"Ann", u"Smith", u"Zeta"});
        LoadTskPOOM();
        LoadTskDb(1);
        LoadCtsList(1);
    }
    // Resets the search state again and closes any item card a test left open before the base
    // fixture tears the device down.
    void TearDown() override {
        g_Search = SearchState();
        platform::testing::CloseItemCardApps();
        LoadingTest::TearDown();
    }
    // OIDs of the three "bud" matches as returned by the add calls; -1 until SetUp stores them.
    LONG meeting_ = -1;
    LONG task_ = -1;
    LONG contact_ = -1;
};

// With 24-hour time, the row order is grouped by kind: appointment, task, contact. The date prefix
// is checked in both padded and unpadded month/day forms, so the exact date format is not fixed
// here.
TEST_F(SearchTest, AppointmentsThenTasksThenContacts) {
    g_Settings.hours24 = 1;
    // The lowercase query matches "Budget", "budget" and "Bud", so matching ignores case.
    const std::vector<SearchRow> rows = FindSearchRows(u"bud");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[0].text.find(u"14:05: Budget meeting"), std::u16string::npos);
    EXPECT_TRUE(rows[0].text.starts_with(u"03/03") || rows[0].text.starts_with(u"3/3")) << "date first";
    EXPECT_EQ(rows[0].image, kSearchImageAppt);
    EXPECT_EQ(rows[0].oid, meeting_);
    // A task row is its subject alone, with the task image, the task's OID and an empty day.
    EXPECT_EQ(rows[1], (SearchRow{u"Prepare budget", kSearchImageTask, task_, {}}));
    EXPECT_EQ(rows[2].image, kSearchImageContact);
    EXPECT_EQ(rows[2].oid, contact_);
    // The all-appointments list is emptied again after the search.
    EXPECT_EQ(g_AllApptsArray.Size(), 0);
}

// A series is stored once; its subject is found like any single appointment's.
TEST_F(SearchTest, FindsRecurringAppointments) {
    const LONG series = AddWeeklyAppt({u"Choir practice", DateRec(2026, 3, 4, 19, 30), 90}, 10);
    const std::vector<SearchRow> rows = FindSearchRows(u"choir");
    // One row for the whole series, carrying the series OID rather than one row per occurrence.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].oid, series);
    EXPECT_NE(rows[0].text.find(u"Choir practice"), std::u16string::npos);
}

// Another program's series whose first meeting was moved from 2:00 PM to 1:00 PM, a pay day of
// 2004, and a weekly meeting whose third occurrence was moved to Tuesday under a subject of its own:
// a row shows the occurrence that View opens, a date of another year with its year, and a changed
// occurrence is found by the subject every view shows for it.
TEST_F(SearchTest, ARowShowsTheOccurrenceViewOpensAndAnotherYearsDate) {
    // The clock is frozen at 10 Dec 2026, 9:00, so 2026 dates show as month/day and the 2004 pay
    // day shows its year.
    platform::testing::TestScreen screen;
    RegisterQuorviaResources();
    InitCommonControls();
    SYSTEMTIME now{};
    now.wYear = 2026;
    now.wMonth = 12;
    now.wDay = 10;
    now.wDayOfWeek = 4;
    now.wHour = 9;
    platform::testing::FreezeClock(now);
    const std::filesystem::path ics = device_.Root() / "other.ics";
    // The two series each carry one changed occurrence sharing the series UID, plus one single
    // event, so the import reports three items, one per UID.
    std::ofstream(ics) << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Another program//EN\r\n"
                          "BEGIN:VEVENT\r\nUID:nav@other\r\nSUMMARY:Navigation event\r\n"
                          "DTSTART:20261208T140000\r\nDTEND:20261208T150000\r\nRRULE:FREQ=WEEKLY;COUNT=6\r\nEND:VEVENT\r\n"
                          "BEGIN:VEVENT\r\nUID:nav@other\r\nRECURRENCE-ID:20261208T140000\r\nSUMMARY:Navigation event\r\n"
                          "DTSTART:20261208T130000\r\nDTEND:20261208T140000\r\nEND:VEVENT\r\n"
                          "BEGIN:VEVENT\r\nUID:pay@other\r\nSUMMARY:Pay day\r\nDTSTART:20040227T000000\r\n"
                          "DTEND:20040227T003000\r\nEND:VEVENT\r\n"
                          "BEGIN:VEVENT\r\nUID:sync@other\r\nSUMMARY:Team sync\r\nDTSTART:20261207T100000\r\n"
                          "DTEND:20261207T110000\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\nEND:VEVENT\r\n"
                          "BEGIN:VEVENT\r\nUID:sync@other\r\nRECURRENCE-ID:20261221T100000\r\n"
                          "SUMMARY:Team sync (moved to Tuesday)\r\nDTSTART:20261222T100000\r\nDTEND:20261222T110000\r\n"
                          "END:VEVENT\r\nEND:VCALENDAR\r\n";
    ASSERT_EQ(testsupport::RunDevicectl(device_.Root(), {"pim", "import", ics.string()}).out, "imported 3 items\n");

    // The moved occurrence's row, expected alone for "tuesday" and second after its series' own
    // row for "team sync".
    const std::u16string moved = u"12/22 10:00 AM: Team sync (moved to Tuesday)";
    // For "navigation", the changed first occurrence keeps the series subject, so one row shows,
    // at the moved 1:00 PM. For "team sync", choosing row 1 opens the moved occurrence on 12/22,
    // not the series start.
    struct Case {
        const char16_t* text;
        std::vector<std::u16string> rows;
        int chosen;  // the row View opens
        DateRec opened;  // the start of the occurrence it opens
        const char16_t* subject;  // and its subject
    } cases[] = {
        {u"navigation", {u"12/8 1:00 PM: Navigation event"}, 0, DateRec(2026, 12, 8, 13, 0), u"Navigation event"},
        {u"pay day", {u"2/27/2004 12:00 AM: Pay day"}, 0, DateRec(2004, 2, 27, 0, 0), u"Pay day"},
        {u"tuesday", {moved}, 0, DateRec(2026, 12, 22, 10, 0), u"Team sync (moved to Tuesday)"},
        {u"team sync", {u"12/7 10:00 AM: Team sync", moved}, 1, DateRec(2026, 12, 22, 10, 0),
         u"Team sync (moved to Tuesday)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.text));
        std::vector<std::u16string> rows;
        // Runs once the dialog is up: types the query, searches, and reads the rows. It then
        // clears every row's selection before selecting and focusing the chosen one, and sends
        // View.
        platform::testing::ActInsideDialog([&](HWND dialog) {
            SetDlgItemTextW(dialog, IDC_SEARCH_TEXT, c.text);
            SendMessageW(dialog, WM_COMMAND, IDC_SEARCH_GO, 0);
            const HWND list = GetDlgItem(dialog, IDC_SEARCH_LIST);
            rows = testsupport::ListRows(list);
            LVITEMW state{};
            state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            // Index -1 applies the state to every row; state is still zero here, so all rows lose
            // selection and focus.
            SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
            state.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(c.chosen), reinterpret_cast<LPARAM>(&state));
            SendMessageW(dialog, WM_COMMAND, IDM_NEXT_VIEW, 0);
        });
        // Runs the dialog modally with the callback above acting inside it; results are checked
        // only after it returns.
        SearchDlg();
        EXPECT_EQ(rows, c.rows);
        ASSERT_EQ(g_CurItem.kind, kItemAppt);
        // The preview reads the occurrence on the selected day.
        ApptRecord opened;
        // g_SelectedDate picks which occurrence of the series is read, so subject and start must
        // match the occurrence View opened.
        ASSERT_TRUE(LoadApptByOid(g_CurItem.oid, opened, g_SelectedDate));
        EXPECT_EQ(opened.subject, c.subject);
        EXPECT_EQ(opened.start.wYear, c.opened.wYear);
        EXPECT_EQ(opened.start.wMonth, c.opened.wMonth);
        EXPECT_EQ(opened.start.wDay, c.opened.wDay);
        EXPECT_EQ(opened.start.wHour, c.opened.wHour);
    }
    // Only reached when no ASSERT above ended the test early.
    platform::testing::ThawClock();
}

// Another program's daily standup written in UTC, on a device in Berlin: the store keeps it on the
// device's clock with every summer occurrence changed (an hour later), and one occurrence renamed.
// A search finds the renamed occurrence by its own subject, and reads no more from the store for a
// series of two summers than for one of a few weeks: each search read the whole series again for
// every changed occurrence, and froze the window for seconds once they were thousands.
TEST_F(SearchTest, ChangedOccurrencesAreReadWithTheirSeriesNotOneByOne) {
    // Daily series of 110 and 800 occurrences from 5 Jan 2026; the longer one spans two summers,
    // so it carries many more changed occurrences.
    const int dailyCounts[] = {110, 800};
    std::vector<std::size_t> changedCounts;
    std::vector<long> reads;
    for (const int days : dailyCounts) {
        SCOPED_TRACE(days);
        const std::filesystem::path ics = device_.Root() / "standup.ics";
        // Times are UTC. The renamed occurrence at 15:00Z on 10 Feb falls in Berlin's winter
        // (UTC+1), so it reads 16:00 local, as checked below.
        std::ofstream(ics) << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Another program//EN\r\n"
                              "BEGIN:VEVENT\r\nUID:standup" << days << "@other\r\nSUMMARY:Standup\r\n"
                              "DTSTART:20260105T120000Z\r\nDTEND:20260105T121500Z\r\nRRULE:FREQ=DAILY;COUNT="
                           << days << "\r\nEND:VEVENT\r\n"
                              "BEGIN:VEVENT\r\nUID:standup" << days << "@other\r\nRECURRENCE-ID:20260210T120000Z\r\n"
                              "SUMMARY:Standup (moved to the lake)\r\nDTSTART:20260210T150000Z\r\n"
                              "DTEND:20260210T151500Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        // The import runs with Europe/Berlin as the device zone, which turns the summer
        // occurrences into changed ones.
        ASSERT_EQ(testsupport::RunDevicectl(device_.Root(), {"pim", "import", ics.string()}, "Europe/Berlin").out,
                  "imported 1 items\n");
        const std::vector<SearchRow> standups = FindSearchRows(u"standup");
        ASSERT_FALSE(standups.empty());
        // The series' OID is taken from the "standup" search so that its changed occurrences can
        // be counted before the measured search.
        const LONG series = standups.front().oid;
        changedCounts.push_back(LoadChangedOccurrences(series).size());

        // The difference in the load counter covers only the "lake" search.
        const long before = platform::testing::PimItemLoads();
        const std::vector<SearchRow> rows = FindSearchRows(u"lake");
        reads.push_back(platform::testing::PimItemLoads() - before);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].oid, series);
        EXPECT_NE(rows[0].text.find(u"Standup (moved to the lake)"), std::u16string::npos);
        EXPECT_TRUE(DateSameDay(rows[0].day, DateRec(2026, 2, 10)));
        EXPECT_EQ(rows[0].day.wHour, 16);

        // The series is deleted so the next round's "standup" search finds only the newly imported
        // series as its first row.
        PoomPtr<IAppointment> gone = GetPoomItem<IAppointment>(GetPoomApp(), series, IID_IAppointment);
        ASSERT_TRUE(gone);
        ASSERT_EQ(gone->Delete(), S_OK);
    }
    // Equal read counts prove something only if the long series really has far more changed
    // occurrences, so at least ten times as many are required.
    ASSERT_GT(changedCounts.back(), 10 * changedCounts.front());
    EXPECT_EQ(reads.front(), reads.back()) << "the store reads grew with the changed occurrences";
}

// With appointments off, only the task and contact rows remain. With all kinds off, the result is
// a single placeholder row with no image and OID -1.
TEST_F(SearchTest, KindsSwitchedOffAreNotSearched) {
    g_Settings.searchAppts = 0;
    EXPECT_EQ(FindSearchRows(u"bud").size(), 2u);
    g_Settings.searchTasks = 0;
    g_Settings.searchContacts = 0;
    EXPECT_EQ(FindSearchRows(u"bud"), (std::vector<SearchRow>{{u"No Items To Display.", kSearchImageNone, -1, {}}}));
}

// A new text gives 1 and goes to slot 0. A case-insensitive repeat of the newest and an empty text
// give 0. With three slots, "fourth" pushes "meeting" out.
TEST(SearchHistory, NewestFirstCaseIgnoredAndTheOldestDropped) {
    g_Search = SearchState();
    EXPECT_EQ(AddSearchHistory(u"meeting"), 1);
    EXPECT_EQ(AddSearchHistory(u"Meeting"), 0);
    EXPECT_EQ(AddSearchHistory(u""), 0);
    EXPECT_EQ(AddSearchHistory(u" padded "), 1);  // kept with its blanks
    EXPECT_EQ(AddSearchHistory(u"third"), 1);
    EXPECT_EQ(AddSearchHistory(u"fourth"), 1);
    EXPECT_EQ(g_Search.history, (std::array<std::u16string, 3>{u"fourth", u"third", u" padded "}));
    // A text longer than a slot is kept cut to the slot.
    EXPECT_EQ(AddSearchHistory(std::u16string(600, u'x')), 1);
    EXPECT_EQ(g_Search.history[0].size(), kSearchSlotChars);
    g_Search = SearchState();
}

// The history is overwritten between save and load, so matching values can only come from the
// registry. The second slot is stored as SEARCH2, and an empty third slot round-trips empty.
TEST(SearchHistory, SavedAndLoadedThroughTheSettingsKey) {
    platform::testing::TestDevice device;
    g_Search = SearchState();
    g_Search.history = {u"one", u"two", u""};
    EXPECT_EQ(SaveSearchHistory(), 0);
    g_Search.history = {u"x", u"y", u"z"};
    LoadSearchHistory();
    EXPECT_EQ(g_Search.history, (std::array<std::u16string, 3>{u"one", u"two", u""}));
    RegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kSettingsKey), ERROR_SUCCESS);
    std::u16string stored;
    EXPECT_TRUE(key.ReadText(u"SEARCH2", 1024, stored));
    EXPECT_EQ(stored, u"two");
    g_Search = SearchState();
}

// A blank query leaves searchPrompt at 1 and searches nothing. "  plants " is searched trimmed and
// finds "Water plants", but the history combo and SEARCH1 keep it untrimmed. The prompt drops to 0
// once results show, and View opens the task.
TEST_F(SearchTest, DialogSearchesTrimmedTextAndViewOpensTheChosenItem) {
    platform::testing::TestScreen screen;
    RegisterQuorviaResources();
    InitCommonControls();
    std::vector<std::u16string> shown;
    std::u16string combo;
    std::vector<LONG> prompt;
    platform::testing::ActInsideDialog([&](HWND dialog) {
        prompt.push_back(g_ListNotices.searchPrompt);
        SetDlgItemTextW(dialog, IDC_SEARCH_TEXT, u"   ");  // blank: nothing happens
        SendMessageW(dialog, WM_COMMAND, IDC_SEARCH_GO, 0);
        prompt.push_back(g_ListNotices.searchPrompt);
        SetDlgItemTextW(dialog, IDC_SEARCH_TEXT, u"  plants ");
        SendMessageW(dialog, WM_COMMAND, IDC_SEARCH_GO, 0);
        shown = testsupport::ListRows(GetDlgItem(dialog, IDC_SEARCH_LIST));
        WCHAR first[64] = {};
        SendDlgItemMessageW(dialog, IDC_SEARCH_HISTORY, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
        combo = first;
        prompt.push_back(g_ListNotices.searchPrompt);
        SendMessageW(dialog, WM_COMMAND, IDM_NEXT_VIEW, 0);
    });
    SearchDlg();
    EXPECT_EQ(prompt, (std::vector<LONG>{1, 1, 0}));
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"Water plants"}));
    EXPECT_EQ(combo, u"  plants ");
    EXPECT_EQ(g_Search.resultChosen, 1);
    EXPECT_EQ(g_CurItem.kind, kItemTask);
    RegKey key;
    std::u16string stored;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kSettingsKey), ERROR_SUCCESS);
    EXPECT_TRUE(key.ReadText(u"SEARCH1", 1024, stored));
    EXPECT_EQ(stored, u"  plants ");
}

// Double-clicking the list opens the only result, the Miller contact, on the device's card;
// resultChosen becomes 1 and the search prompt ends at 0.
TEST_F(SearchTest, EnterOnTheListOpensTheSelectedResult) {
    platform::testing::TestScreen screen;
    RegisterQuorviaResources();
    InitCommonControls();
    // Emptied first so that the displayed-item record holds only what this dialog opens.
    platform::testing::ClearPimItemsDisplayed();
    bool cardShown = false;
    platform::testing::ActInsideDialog([&cardShown](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_SEARCH_TEXT, u"Miller");
        SendMessageW(dialog, WM_COMMAND, IDC_SEARCH_GO, 0);
        // The contact opens on the device's own card, which is modal: note it and close it.
        platform::testing::ActInsideModalLoop([&cardShown] {
            const HWND card = platform::testing::ShownItemCard();
            cardShown = card != nullptr;
            if (card) PostMessageW(card, WM_CLOSE, 0, 0);
        });
        SendDlgItemMessageW(dialog, IDC_SEARCH_LIST, WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 5));
    });
    SearchDlg();
    EXPECT_TRUE(cardShown);
    EXPECT_EQ(g_Search.resultChosen, 1);
    const std::vector<CEOID> shown = platform::testing::PimItemsDisplayed();
    EXPECT_NE(std::find(shown.begin(), shown.end(), static_cast<CEOID>(contact_)), shown.end())
        << "the chosen contact is the one opened";
    EXPECT_EQ(g_ListNotices.searchPrompt, 0);
}

// An unmatched query yields only the placeholder row; View on it leaves resultChosen at 0 and no
// current item.
TEST_F(SearchTest, ViewOnTheNoItemsRowOpensNothing) {
    platform::testing::TestScreen screen;
    RegisterQuorviaResources();
    InitCommonControls();
    platform::testing::ActInsideDialog([](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_SEARCH_TEXT, u"nothing like this");
        SendMessageW(dialog, WM_COMMAND, IDC_SEARCH_GO, 0);
        SendMessageW(dialog, WM_COMMAND, IDM_NEXT_VIEW, 0);
    });
    SearchDlg();
    EXPECT_EQ(g_Search.resultChosen, 0);
    EXPECT_EQ(g_CurItem.kind, kItemNone);
}

// Tasks start checked. Unchecking them and pressing Done returns kDlgAccept, clears
// g_Settings.searchTasks and writes SEARCHTASKS as 0 under the settings key.
TEST_F(SearchTest, OptionsDialogStoresTheThreeKinds) {
    platform::testing::TestScreen screen;
    RegisterQuorviaResources();
    platform::testing::ActInsideDialog([](HWND dialog) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SEARCH_TASKS), static_cast<UINT>(BST_CHECKED));
        CheckDlgButton(dialog, IDC_SEARCH_TASKS, BST_UNCHECKED);
        SendMessageW(dialog, WM_COMMAND, IDM_DLG_DONE, 0);
    });
    EXPECT_EQ(SearchOptionsDlg(nullptr), kDlgAccept);
    EXPECT_EQ(g_Settings.searchTasks, 0);
    EXPECT_EQ(g_Settings.searchAppts, 1);
    RegKey key;
    LONG stored = -1;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kSettingsKey), ERROR_SUCCESS);
    EXPECT_TRUE(key.ReadNumber(u"SEARCHTASKS", stored));
    EXPECT_EQ(stored, 0);

    // Cancel changes nothing.
    platform::testing::ActInsideDialog([](HWND dialog) {
        CheckDlgButton(dialog, IDC_SEARCH_APPTS, BST_UNCHECKED);
        SendMessageW(dialog, WM_COMMAND, IDM_DLG_CANCEL, 0);
    });
    // The appointments box was unchecked before Cancel, yet the setting stays 1.
    EXPECT_EQ(SearchOptionsDlg(nullptr), kDlgCancel);
    EXPECT_EQ(g_Settings.searchAppts, 1);
}

}  // namespace

namespace {

// The results start at the list's top with the first match, and the selected first row still shows
// its item icon beside its text.
TEST_F(SearchTest, ResultsStartAtTheTopAndTheSelectedRowKeepsItsIcon) {
    // "budget" matches the appointment and the task but not the contact "Bud", so exactly two rows
    // are drawn.
    platform::testing::TestScreen screen;
    RegisterQuorviaResources();
    InitCommonControls();
    g_Settings.hours24 = 1;
    platform::testing::DrawRecord record;
    std::vector<platform::testing::DrawnText> texts;
    std::vector<platform::testing::DrawnPicture> pictures;
    RECT list{};
    platform::testing::ActInsideDialog([&](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_SEARCH_TEXT, u"budget");
        SendMessageW(dialog, WM_COMMAND, IDC_SEARCH_GO, 0);
        // Lets the list paint before the draw record is read.
        platform::testing::PumpUntilIdle();
        GetWindowRect(GetDlgItem(dialog, IDC_SEARCH_LIST), &list);
        texts = record.ScreenTextsIn(list);
        pictures = record.ScreenPicturesIn(list);
        SendMessageW(dialog, WM_COMMAND, IDM_DLG_CANCEL, 0);
    });
    SearchDlg();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].text.find(u"14:05: Budget meeting"), std::u16string::npos);
    EXPECT_EQ(texts[1].text, u"Prepare budget");
    // The gap from the list's top to the first row must be less than one row's pitch, so no blank
    // or scrolled-off row sits above it.
    EXPECT_LT(texts[0].rect.top - list.top, texts[1].rect.top - texts[0].rect.top) << "no row above the first";
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].index, kSearchImageAppt);
    // The icon lies left of the text and overlaps it vertically, even though the row is selected.
    EXPECT_LE(pictures[0].rect.right, texts[0].rect.left);
    EXPECT_LT(pictures[0].rect.top, texts[0].rect.bottom);
    EXPECT_GT(pictures[0].rect.bottom, texts[0].rect.top);
}

// The results read on every built-in theme: the rows' text against the list's theme background.
TEST_F(SearchTest, ResultsReadInEveryBuiltinTheme) {
    platform::testing::TestScreen screen;
    RegisterQuorviaResources();
    InitCommonControls();
    AddBuiltinThemes();
    for (int theme = 0; theme < kBuiltinThemeCount; ++theme) {
        // Each built-in theme is copied into the active theme before the dialog opens, so the list
        // is drawn with it.
        ThemeRecCopy(g_Theme, g_Themes[theme]);
        SCOPED_TRACE(platform::ToUtf8(g_Theme.String(kThemeName)));
        platform::testing::DrawRecord record;
        std::vector<platform::testing::DrawnText> texts;
        platform::testing::ActInsideDialog([&](HWND dialog) {
            SetDlgItemTextW(dialog, IDC_SEARCH_TEXT, u"budget");
            SendMessageW(dialog, WM_COMMAND, IDC_SEARCH_GO, 0);
            platform::testing::PumpUntilIdle();
            RECT list{};
            GetWindowRect(GetDlgItem(dialog, IDC_SEARCH_LIST), &list);
            texts = record.ScreenTextsIn(list);
            SendMessageW(dialog, WM_COMMAND, IDM_DLG_CANCEL, 0);
        });
        SearchDlg();
        ASSERT_EQ(texts.size(), 2u);
        for (const auto& t : texts) {
            // What the row shows under its text: the most common pixel of the line's box.
            std::map<COLORREF, int> counts;
            for (int y = t.rect.top; y < t.rect.bottom; ++y)
                for (int x = t.rect.left; x < t.rect.right; ++x) ++counts[platform::testing::ReadScreenPixel(x, y)];
            const auto under = std::max_element(counts.begin(), counts.end(),
                                                [](const auto& a, const auto& b) { return a.second < b.second; });
            ASSERT_NE(under, counts.end());
            EXPECT_GE(ContrastRatio(t.color, under->first), kReadableContrast) << platform::ToUtf8(t.text);
        }
    }
    // Restores the default theme so later tests don't inherit the last built-in one.
    g_Theme = ThemeRec();
}

}  // namespace
