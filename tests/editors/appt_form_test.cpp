// The appointment form run modally and driven from inside its loop: new appointments entered and
// saved to the PIM store, existing ones (and recurring ones, whole or one occurrence) loaded,
// changed and saved, templates applied and saved, and the month cache after each save.
#include <filesystem>

#include "tests/editors/appt_form_fixture.h"

#include "core/appt_readers.h"
#include "core/cat_loading.h"
#include "core/id_index.h"
#include "core/pim_state.h"
#include "core/res_string.h"
#include "platform/controls.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "resources/resource.h"
#include "tests/editors/form_layouts.h"
#include "tests/editors/imported_items.h"
#include "tests/support/store_bytes.h"
#include "tests/support/stored_pattern.h"

namespace {

// Runs the form directly with `fromTemplate` set, so it fills itself from the template at
// `g_TemplateChoice`. The flag is cleared afterwards so later forms open as plain new items.
INT_PTR RunFormFromTemplate() {
    g_ApptEditFlags.fromTemplate = 1;
    const INT_PTR result =
        DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_APPT_FORM), nullptr, ApptEditDlgProc, 0);
    g_ApptEditFlags.fromTemplate = 0;
    return result;
}

// `LB_GETSEL` returns a positive value for a selected row, 0 for an unselected one, and LB_ERR on
// error, so the `> 0` test also turns an error into false.
bool Selected(HWND dialog, int id, int row) { return SendDlgItemMessageW(dialog, id, LB_GETSEL, row, 0) > 0; }

// March is cached first, so the save has to add the new record to an already loaded month. Status
// row 1 is stored as `olOutOfOffice`, reminder row 3 as 10 minutes, and the default hour as a
// duration of 60.
TEST_F(ApptFormTest, NewAppointmentEnteredInTheFormIsSavedAndCached) {
    CacheMonth(2026, 3);
    ActInsideForm([](HWND dialog) {
        EXPECT_EQ(platform::testing::NavBarTitle(), u"Appointment");
        // Another day than today: 08:00 for the default length of an hour.
        EXPECT_TRUE(DateEqual(Picker(dialog, kApptStartTimeId), DateRec(2026, 3, 12, 8, 0, 0)));
        EXPECT_TRUE(DateEqual(Picker(dialog, kApptEndTimeId), DateRec(2026, 3, 12, 9, 0, 0)));
        EXPECT_EQ(SendDlgItemMessageW(dialog, kCatListBoxId, LB_GETCOUNT, 0, 0), 2);  // no project category
        SetDlgItemTextW(dialog, kApptSubjectId, u"Dentist");
        SetDlgItemTextW(dialog, kApptLocationId, u"Main St");
        SendDlgItemMessageW(dialog, kCatListBoxId, LB_SETSEL, TRUE, 0);
        SendDlgItemMessageW(dialog, kCatListBoxId, LB_SETSEL, TRUE, 1);
        SendDlgItemMessageW(dialog, kApptStatusId, LB_SETCURSEL, 1, 0);
        SendDlgItemMessageW(dialog, kReminderListId, LB_SETCURSEL, 3, 0);
        Press(dialog, IDM_DLG_DONE);
    });
    // `NewApptDlg` runs the form modally, and the action queued above runs inside its loop.
    NewApptDlg();
    EXPECT_EQ(g_ApptFormResult, IDM_DLG_DONE);

    // The oid only exists once the save has happened, so the record is found by its subject.
    const ApptRecord* cached = CachedBySubject(2026, 3, u"Dentist");
    ASSERT_NE(cached, nullptr);
    const LONG oid = cached->oid;
    EXPECT_EQ(CountCached(2026, 3, oid), 1);
    EXPECT_TRUE(DateEqual(cached->start, DateRec(2026, 3, 12, 8, 0, 0)));
    ApptRecord stored;
    ASSERT_EQ(LoadApptFromPOOM(oid, stored), 1);
    EXPECT_EQ(stored.location, u"Main St");
    EXPECT_EQ(stored.duration, 60);
    EXPECT_EQ(stored.busyStatus, olOutOfOffice);
    EXPECT_NE(stored.reminderSet, 0);
    EXPECT_EQ(stored.reminderMinutes, 10);
    EXPECT_EQ(StoredText(oid, &IAppointment::get_Categories), u"Home, Work");  // as the store lists them
    // A successful save leaves the own-change mark set, unlike the refused saves below.
    EXPECT_EQ(g_ChangeMarks.ownChange, 1);
}

// An empty subject is stored as the `IDS_NO_SUBJECT` text. The all-day item is stored from 01:00
// on 12 March to 01:00 on 13 March, one day long. The status the user picked last, row 3, is
// stored as `olTentative`.
TEST_F(ApptFormTest, EmptySubjectAllDayIsStoredAsNoSubjectUpToTheNextDay) {
    ActInsideForm([](HWND dialog) {
        CheckDlgButton(dialog, kApptAllDayId, BST_CHECKED);
        // `CheckDlgButton` only sets the check state. The click sent by `Press` is what makes the
        // form react, for example by disabling the start time.
        Press(dialog, kApptAllDayId);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kApptStartTimeId)));
        EXPECT_EQ(Sel(dialog, kApptStatusId), 2);  // the first check makes it free
        SendDlgItemMessageW(dialog, kApptStatusId, LB_SETCURSEL, 3, 0);
        CheckDlgButton(dialog, kApptAllDayId, BST_UNCHECKED);
        Press(dialog, kApptAllDayId);
        CheckDlgButton(dialog, kApptAllDayId, BST_CHECKED);
        Press(dialog, kApptAllDayId);
        EXPECT_EQ(Sel(dialog, kApptStatusId), 3);  // a later check keeps the user's status
        Press(dialog, IDM_DLG_DONE);
    });
    NewApptDlg();
    EXPECT_EQ(g_ApptFormResult, IDM_DLG_DONE);
    // Nothing was cached, so the single new item is found by reading the whole store.
    const ApptArray all = AllStored();
    ASSERT_EQ(all.Size(), 1);
    const LONG oid = all[0].oid;
    ApptRecord stored;
    ASSERT_EQ(LoadApptFromPOOM(oid, stored), 1);
    EXPECT_EQ(stored.subject, LoadResString(IDS_NO_SUBJECT));
    EXPECT_NE(stored.allDay, 0);
    EXPECT_EQ(stored.busyStatus, olTentative);
    EXPECT_TRUE(DateEqual(StoredDate(oid, &IAppointment::get_Start), DateRec(2026, 3, 12, 1, 0, 0)));
    EXPECT_TRUE(DateEqual(StoredDate(oid, &IAppointment::get_End), DateRec(2026, 3, 13, 1, 0, 0)));
}

TEST_F(ApptFormTest, EndNotAfterStartKeepsTheFormOpenAndWritesNothing) {
    ActInsideForm([](HWND dialog) {
        // An end equal to the start counts as not after it.
        SetPicker(dialog, kApptEndTimeId, Picker(dialog, kApptStartTimeId));
        Press(dialog, IDM_DLG_DONE);
        EXPECT_TRUE(platform::testing::DialogIsOpen(dialog));  // still open
        // Done did not close the form, so Cancel is needed to end its loop; otherwise `NewApptDlg`
        // would not return.
        Press(dialog, IDM_DLG_CANCEL);
    });
    NewApptDlg();
    EXPECT_EQ(g_ApptFormResult, IDM_DLG_CANCEL);
    const auto shown = platform::testing::MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"The End Time must be after the Start Time.");
    EXPECT_EQ(AllStored().Size(), 0);
}

// A refused save sends no change notification, so the mark that would absorb it must not stay set
// and swallow the next change another program makes.
// An all-day item whose end date lies before its start is refused as a timed one is: the form stays
// open and the store keeps the item's days.
TEST_F(ApptFormTest, AnAllDayItemEndingBeforeItsStartIsRefused) {
    // The item is created as a 24-hour timed item and then turned all-day in the store. The
    // refused end date, 10 March, lies two days before its start.
    const LONG oid = AddAppt({u"Fair", DateRec(2026, 3, 12, 1, 0, 0), 24 * 60});
    {
        const PoomPtr<IAppointment> appt = Stored(oid);
        // The block scope releases the store pointer before the form opens the same item.
        appt->put_AllDayEvent(VARIANT_TRUE);
        ASSERT_EQ(appt->Save(), S_OK);
    }
    // The end is read before the form runs, so it can be compared after the refused save.
    const DateRec endBefore = StoredDate(oid, &IAppointment::get_End);
    SelectAppt(oid);
    bool stayedOpen = false;
    ActInsideForm([&stayedOpen](HWND dialog) {
        ASSERT_EQ(IsDlgButtonChecked(dialog, kApptAllDayId), BST_CHECKED);
        SetPicker(dialog, kApptEndDateId, DateRec(2026, 3, 10, 0, 0, 0));
        Press(dialog, IDM_DLG_DONE);
        stayedOpen = platform::testing::DialogIsOpen(dialog);
        Press(dialog, IDM_DLG_CANCEL);
    });
    EditSelApptDlg();
    EXPECT_TRUE(stayedOpen);
    const auto shown = platform::testing::MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"The End Time must be after the Start Time.");
    EXPECT_TRUE(DateEqual(StoredDate(oid, &IAppointment::get_End), endBefore));
}

// For each case, `FailPimCall` makes the form's `IAppointment::Save` return that result. The first
// case's code has its own message. `E_FAIL` gets the generic text with the code in hex,
// 0x80004005. Failures are cleared at the end of each pass so the next case starts afresh.
TEST_F(ApptFormTest, FailedSaveLeavesNoOwnChangeMarkBehind) {
    const struct {
        HRESULT result;
        const char16_t* message;
    } cases[] = {
        {static_cast<HRESULT>(0x80040067),
         u"Appointment Save Failed. A possible cause is you can't use reminder length longer than the time between "
         u"recurring appointments."},
        {E_FAIL, u"Error in Appt Save: 0x80004005"},
    };
    for (const auto& c : cases) {
        // Cleared in each pass, so each case must show exactly one box.
        platform::testing::ClearMessageBoxes();
        platform::testing::FailPimCall("IAppointment::Save", c.result);
        ActInsideForm([](HWND dialog) {
            SetDlgItemTextW(dialog, kApptSubjectId, u"Refused");
            Press(dialog, IDM_DLG_DONE);
            EXPECT_TRUE(platform::testing::DialogIsOpen(dialog));  // the form stays open with the input
            EXPECT_EQ(Text(dialog, kApptSubjectId), u"Refused");
            Press(dialog, IDM_DLG_CANCEL);
        });
        NewApptDlg();
        EXPECT_EQ(g_ApptFormResult, IDM_DLG_CANCEL);
        const auto shown = platform::testing::MessageBoxesShown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.message);
        EXPECT_EQ(g_ChangeMarks.ownChange, 0);
        platform::testing::ClearPimFailures();
    }
    // Neither refused save left an item in the store.
    EXPECT_EQ(AllStored().Size(), 0);
}

// A failing `Store::Save` with `E_OUTOFMEMORY` gives the full-store message, which states the
// count held (0 here, since the store is empty).
TEST_F(ApptFormTest, AFullStoreSaysWhichKindIsFull) {
    platform::testing::ClearMessageBoxes();
    platform::testing::FailPimCall("Store::Save", E_OUTOFMEMORY);
    ActInsideForm([](HWND dialog) {
        SetDlgItemTextW(dialog, kApptSubjectId, u"Refused");
        Press(dialog, IDM_DLG_DONE);
        EXPECT_TRUE(platform::testing::DialogIsOpen(dialog));
        Press(dialog, IDM_DLG_CANCEL);
    });
    NewApptDlg();
    platform::testing::ClearPimFailures();
    const auto shown = platform::testing::MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"The store is full: it holds 0 appointments, the most it can keep.");
    EXPECT_EQ(g_ChangeMarks.ownChange, 0);
}

// Traced from the cases: at 21:40 with 60 minutes, the start is the next whole hour, 22:00. With
// 120 minutes from the same time, it falls back to 08:00. A shown day other than today gives
// 08:00. The Dates view uses today and the next hour, 10:00 after 09:05.
TEST_F(ApptFormTest, NewItemStartFollowsTheClockAndTheDefaultLength) {
    const struct {
        DateRec now;
        LONG length;
        LONG view;
        DateRec shown;
        DateRec start;
    } cases[] = {
        {DateRec(2026, 3, 10, 21, 40, 0), 60, kViewMonth, DateRec(2026, 3, 10), DateRec(2026, 3, 10, 22, 0, 0)},
        {DateRec(2026, 3, 10, 21, 40, 0), 120, kViewMonth, DateRec(2026, 3, 10), DateRec(2026, 3, 10, 8, 0, 0)},
        {DateRec(2026, 3, 10, 22, 5, 0), 60, kViewMonth, DateRec(2026, 3, 10), DateRec(2026, 3, 10, 23, 0, 0)},
        {DateRec(2026, 3, 10, 22, 5, 0), 61, kViewMonth, DateRec(2026, 3, 10), DateRec(2026, 3, 10, 8, 0, 0)},
        {DateRec(2026, 3, 10, 23, 5, 0), 30, kViewMonth, DateRec(2026, 3, 10), DateRec(2026, 3, 10, 8, 0, 0)},
        {DateRec(2026, 3, 10, 9, 5, 0), 60, kViewMonth, DateRec(2026, 3, 20), DateRec(2026, 3, 20, 8, 0, 0)},
        // The Dates view starts new items today whatever day is shown.
        {DateRec(2026, 3, 10, 9, 5, 0), 60, kViewDates, DateRec(2026, 3, 20), DateRec(2026, 3, 10, 10, 0, 0)},
    };
    for (const auto& c : cases) {
        platform::testing::FreezeClock(c.now);
        g_Settings.apptLength = c.length;
        ViewId = c.view;
        g_SelectedDate = c.shown;
        DateRec start, end;
        DefaultApptTimes(start, end);
        // The expected end is the expected start moved by the case's length through `DateAddSpan`,
        // the same call the check relies on.
        DateRec expectedEnd = c.start;
        DateAddSpan(expectedEnd, DateSpan{0, 0, c.length, 0});
        EXPECT_TRUE(DateEqual(start, c.start)) << c.now.wHour << ":" << c.now.wMinute << " " << c.length;
        EXPECT_TRUE(DateEqual(end, expectedEnd)) << c.length;
    }
}

// Each case seeds the global with 7 hours and 7 minutes, so a call that records nothing leaves
// those values to be seen. Worked examples: 9:15 to 10:05 gives 0 and 50, and 9:40 to 12:10 gives
// 2 and 30.
TEST_F(ApptFormTest, KeptDurationCountsHoursAndMinutesOfTheDay) {
    const struct {
        DateRec start, end;
        LONG hours, minutes;
    } cases[] = {
        {DateRec(2026, 3, 12, 9, 0, 0), DateRec(2026, 3, 12, 10, 30, 0), 1, 30},
        {DateRec(2026, 3, 12, 9, 15, 0), DateRec(2026, 3, 12, 10, 5, 0), 0, 50},
        {DateRec(2026, 3, 12, 9, 15, 0), DateRec(2026, 3, 12, 9, 45, 0), 0, 30},
        {DateRec(2026, 3, 12, 9, 40, 0), DateRec(2026, 3, 12, 12, 10, 0), 2, 30},
        // A start after the end records nothing.
        {DateRec(2026, 3, 12, 11, 0, 0), DateRec(2026, 3, 12, 10, 0, 0), 7, 7},
    };
    for (const auto& c : cases) {
        g_KeptDuration = KeptDuration{1, 7, 7};
        KeepApptDuration(c.start, c.end);
        EXPECT_EQ(g_KeptDuration.hours, c.hours) << c.start.wHour << ":" << c.start.wMinute;
        EXPECT_EQ(g_KeptDuration.minutes, c.minutes) << c.start.wHour << ":" << c.start.wMinute;
    }
}

// The stored categories hold "prj:Alpha", which has no row in the list, and Work, which has row 1.
// Moving the end from 11:00 to 11:30 makes the cached record 90 minutes long, and it still appears
// once in March.
TEST_F(ApptFormTest, ExistingAppointmentIsLoadedChangedAndReplacedInTheCache) {
    const LONG oid = AddAppt({u"Review", DateRec(2026, 3, 12, 10, 0, 0), 60, u"Work,prj:Alpha,"});
    CacheMonth(2026, 3);
    SelectAppt(oid);
    ActInsideForm([](HWND dialog) {
        EXPECT_EQ(Text(dialog, kApptSubjectId), u"Review");
        EXPECT_TRUE(DateEqual(Picker(dialog, kApptStartTimeId), DateRec(2026, 3, 12, 10, 0, 0)));
        EXPECT_FALSE(Selected(dialog, kCatListBoxId, 0));
        EXPECT_TRUE(Selected(dialog, kCatListBoxId, 1));  // Work
        SetDlgItemTextW(dialog, kApptSubjectId, u"Review 2");
        SetPicker(dialog, kApptEndTimeId, DateRec(2026, 3, 12, 11, 30, 0));
        SendDlgItemMessageW(dialog, kCatListBoxId, LB_SETSEL, TRUE, 0);  // Home as well
        Press(dialog, IDM_DLG_DONE);
    });
    EditSelApptDlg();
    EXPECT_EQ(g_ApptFormResult, IDM_DLG_DONE);
    EXPECT_EQ(StoredText(oid, &IAppointment::get_Subject), u"Review 2");
    EXPECT_TRUE(DateEqual(StoredDate(oid, &IAppointment::get_End), DateRec(2026, 3, 12, 11, 30, 0)));
    // The project category is carried through the form and written first.
    EXPECT_EQ(StoredText(oid, &IAppointment::get_Categories), u"prj:Alpha, Home, Work");
    EXPECT_EQ(CountCached(2026, 3, oid), 1);
    const ApptRecord* cached = CachedBySubject(2026, 3, u"Review 2");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->duration, 90);
}

TEST_F(ApptFormTest, MovingTheStartDateMovesTheEndAndTheCachedRecord) {
    const LONG oid = AddAppt({u"Trip", DateRec(2026, 3, 12, 10, 0, 0), 60});
    CacheMonth(2026, 3);
    SelectAppt(oid);
    ActInsideForm([](HWND dialog) {
        const HWND start = GetDlgItem(dialog, kApptStartDateId);
        // The end date follows the start date only when the start date field loses the focus. The
        // focus is therefore put on it first and moved to the subject after the new value is set.
        SetFocus(start);
        // Moving the start from 12 to 20 March moves the end by the same eight days, to 11:00 on
        // 20 March. The record stays in the March bucket, just once.
        SetPicker(dialog, kApptStartDateId, DateRec(2026, 3, 20, 10, 0, 0));
        SetFocus(GetDlgItem(dialog, kApptSubjectId));  // the start date loses the focus
        EXPECT_TRUE(DateSameDay(Picker(dialog, kApptEndDateId), DateRec(2026, 3, 20)));
        Press(dialog, IDM_DLG_DONE);
    });
    EditSelApptDlg();
    EXPECT_EQ(g_ApptFormResult, IDM_DLG_DONE);
    EXPECT_TRUE(DateEqual(StoredDate(oid, &IAppointment::get_Start), DateRec(2026, 3, 20, 10, 0, 0)));
    EXPECT_TRUE(DateEqual(StoredDate(oid, &IAppointment::get_End), DateRec(2026, 3, 20, 11, 0, 0)));
    EXPECT_EQ(CountCached(2026, 3, oid), 1);
    const ApptRecord* cached = CachedBySubject(2026, 3, u"Trip");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->start.wDay, 20);
}

TEST_F(ApptFormTest, DoneOnASeriesNoOccursRowNamesKeepsItsPattern) {
    // A weekly series of four occurrences, changed in the store to repeat every 6 weeks, so the
    // form loads a pattern no row of its Occurs list stands for.
    const LONG oid = AddWeeklyAppt({u"Planning", DateRec(2026, 3, 12, 9, 0, 0), 30}, 4);
    {
        PoomPtr<IAppointment> series = Stored(oid);
        PoomPtr<IRecurrencePattern> pattern;
        ASSERT_EQ(series->GetRecurrencePattern(pattern.Out()), S_OK);
        pattern->put_Interval(6);  // every 6 weeks: no row of Occurs says that
        ASSERT_EQ(series->Save(), S_OK);
    }
    SelectAppt(oid);
    g_SelectedDate = DateRec(2026, 3, 12);
    // Seeded with a marker, so an empty result means the list drew no text rather than that
    // nothing was read.
    std::vector<std::u16string> shown{u"<not drawn>"};
    ActInsideForm([&shown](HWND dialog) {
        shown = DrawnIn(dialog, kOccursListId);
        Press(dialog, IDM_DLG_DONE);
    }, {IDNO});  // the whole series
    EditSelApptDlg();
    EXPECT_EQ(g_ApptFormResult, IDM_DLG_DONE);
    // Occurs drew no text, and pressing Done left the series recurring with its interval of 6 and
    // its count of 4.
    EXPECT_EQ(shown, std::vector<std::u16string>{}) << "Occurs named a choice the series does not have";
    const testsupport::StoredPattern stored = testsupport::StoredPatternOf(Stored(oid).Get());
    ASSERT_TRUE(stored.recurring) << "Done without a change made the series a single appointment";
    EXPECT_EQ(stored.interval, 6);
    EXPECT_EQ(stored.occurrences, 4);
}

// The end set in Custom Recurrence on such a series reaches the store; the pattern stays.
TEST_F(ApptFormTest, AnEndSetOnASeriesNoOccursRowNamesIsStored) {
    const LONG oid = AddWeeklyAppt({u"Planning", DateRec(2026, 3, 12, 9, 0, 0), 30}, 4);
    {
        PoomPtr<IAppointment> series = Stored(oid);
        PoomPtr<IRecurrencePattern> pattern;
        ASSERT_EQ(series->GetRecurrencePattern(pattern.Out()), S_OK);
        pattern->put_Interval(6);
        ASSERT_EQ(series->Save(), S_OK);
    }
    SelectAppt(oid);
    g_SelectedDate = DateRec(2026, 3, 12);
    ActInsideForm([](HWND dialog) {
        // The handler for the Custom Recurrence dialog is queued before the button is pressed, so
        // it catches that dialog when it waits for input. The dialog sets the count to 2.
        platform::testing::ActInsideDialog([](HWND custom) {
            SetDlgItemTextW(custom, IDC_RECUR_COUNT, u"2");
            Press(custom, IDM_DLG_DONE);
        });
        Press(dialog, IDM_CUSTOM_RECURRENCE);
        Press(dialog, IDM_DLG_DONE);
    }, {IDNO});  // the whole series
    EditSelApptDlg();
    EXPECT_EQ(g_ApptFormResult, IDM_DLG_DONE);
    const testsupport::StoredPattern stored = testsupport::StoredPatternOf(Stored(oid).Get());
    ASSERT_TRUE(stored.recurring);
    EXPECT_EQ(stored.interval, 6);
    // The count set in Custom Recurrence is stored, and the interval of 6 is kept.
    EXPECT_EQ(stored.occurrences, 2);
}

TEST_F(ApptFormTest, RecurringSeriesIsEditedWholeOrOneOccurrence) {
    // Weekly on Thursdays from 12 March, four times.
    const LONG oid = AddWeeklyAppt({u"Standup", DateRec(2026, 3, 12, 9, 0, 0), 30}, 4);
    SelectAppt(oid);
    // 19 March is the series' second Thursday. The first run edits the whole series and the second
    // only that day's occurrence.
    g_SelectedDate = DateRec(2026, 3, 19);

    ActInsideForm([](HWND dialog) {
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, kOccursListId)));
        EXPECT_EQ(Sel(dialog, kOccursListId), 4);  // every Thursday
        SetDlgItemTextW(dialog, kApptSubjectId, u"Daily sync");
        Press(dialog, IDM_DLG_DONE);
    }, {IDNO});  // the whole series
    EditSelApptDlg();
    EXPECT_EQ(g_ApptFormResult, IDM_DLG_DONE);
    EXPECT_EQ(g_ApptEditFlags.isRecurring, 1);
    EXPECT_EQ(g_ApptEditFlags.occurrenceOnly, 0);
    EXPECT_EQ(StoredText(oid, &IAppointment::get_Subject), u"Daily sync");
    {
        PoomPtr<IAppointment> series = Stored(oid);
        ASSERT_TRUE(series);
        PoomPtr<IRecurrencePattern> pattern;
        ASSERT_EQ(series->GetRecurrencePattern(pattern.Out()), S_OK);
        LONG type = -1, mask = 0;
        pattern->get_RecurrenceType(&type);
        pattern->get_DayOfWeekMask(&mask);
        EXPECT_EQ(type, olRecursWeekly);
        // Thursday is bit 4 of the day-of-week mask, 16, as in the store's day flags.
        EXPECT_EQ(mask, 1L << 4);
    }

    platform::testing::ClearMessageBoxes();
    ActInsideForm([](HWND dialog) {
        // When only one occurrence is edited, the Occurs list is hidden and the start date shows
        // the selected occurrence's day rather than the series' first day.
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kOccursListId)));
        EXPECT_TRUE(DateSameDay(Picker(dialog, kApptStartDateId), DateRec(2026, 3, 19)));
        SetDlgItemTextW(dialog, kApptSubjectId, u"Moved sync");
        Press(dialog, IDM_DLG_DONE);
    }, {IDYES});  // this occurrence only
    EditSelApptDlg();
    EXPECT_EQ(g_ApptFormResult, IDM_DLG_DONE);
    const auto occurrenceSubject = [&](const DateRec& day) {
        // `ReadRecurPattern` gives the occurrence that falls on the given day, or nothing.
        PoomPtr<IAppointment> occurrence = ReadRecurPattern(oid, day);
        BSTR text = nullptr;
        if (!occurrence || FAILED(occurrence->get_Subject(&text))) return std::u16string(u"<none>");
        return TakeBstr(text);
    };
    EXPECT_EQ(occurrenceSubject(DateRec(2026, 3, 19)), u"Moved sync");
    EXPECT_EQ(occurrenceSubject(DateRec(2026, 3, 26)), u"Daily sync");
}

// Each Occurs choice saved from the form is read back as the same choice when the series is opened.
TEST_F(ApptFormTest, OccursChoiceSurvivesTheStoreRoundTrip) {
    // Rows of the Occurs list chosen for a new item and expected to be selected again after the
    // item is reopened.
    const LONG choices[] = {1, 2, 4, 5, 7, 9, 10, 13, 14, 16, 19, 20};
    for (const LONG choice : choices) {
        // With the selection reset, `NewApptDlg` makes a new item in each pass instead of editing
        // the previous one.
        ResetSelection();
        ActInsideForm([choice](HWND dialog) {
            SetDlgItemTextW(dialog, kApptSubjectId, u"Repeats");
            SendDlgItemMessageW(dialog, kOccursListId, LB_SETCURSEL, static_cast<WPARAM>(choice), 0);
            // `LB_SETCURSEL` sends no selection notice, so the form would not see the choice
            // without this `LBN_SELCHANGE` command.
            Press(dialog, kOccursListId, LBN_SELCHANGE);
            Press(dialog, IDM_DLG_DONE);
        });
        NewApptDlg();
        ASSERT_EQ(g_ApptFormResult, IDM_DLG_DONE) << choice;
        const ApptArray all = AllStored();
        ASSERT_EQ(all.Size(), 1) << choice;
        const LONG oid = all[0].oid;
        SelectAppt(oid);
        LONG shown = -1;
        ActInsideForm([&shown](HWND dialog) {
            shown = static_cast<LONG>(Sel(dialog, kOccursListId));
            Press(dialog, IDM_DLG_CANCEL);
        }, {IDNO});
        EditSelApptDlg();
        EXPECT_EQ(shown, choice);
        PoomPtr<IAppointment> appt = Stored(oid);
        ASSERT_TRUE(appt);
        // The item is deleted so that the next pass finds exactly one item in the store.
        appt->Delete();
    }
}

TEST_F(ApptFormTest, AFailedMeetingSendKeepsTheFormOpenWithTheMeeting) {
    bool stayedOpen = false;
    ActInsideForm([&stayedOpen](HWND dialog) {
        SetDlgItemTextW(dialog, kApptSubjectId, u"Planning");
        // The attendee list and its changed flag are set directly, in place of the attendee
        // dialog.
        g_AttendeeArray.Append(Attendee{u"Ann Lee", u"ann@example.com"});
        g_ApptEditFlags.attendeesChanged = 1;
        platform::testing::FailPimCall("IAppointment::Send");
        // The first Done fails in `IAppointment::Send`. The form stays open with its input and the
        // own-change mark cleared.
        Press(dialog, IDM_DLG_DONE);
        platform::testing::ClearPimFailures();
        stayedOpen = platform::testing::DialogIsOpen(dialog);
        EXPECT_EQ(Text(dialog, kApptSubjectId), u"Planning");
        EXPECT_EQ(g_ChangeMarks.ownChange, 0);
        // The failure was cleared above, so this second Done sends, adding the second box, and
        // leaves one item in the store.
        Press(dialog, IDM_DLG_DONE);  // sent on the second try
    });
    NewApptDlg();
    EXPECT_TRUE(stayedOpen);
    const auto shown = platform::testing::MessageBoxesShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, u"Send Failed.");
    EXPECT_EQ(shown[1].text, u"Meeting Request has been sent.");
    EXPECT_EQ(AllStored().Size(), 1);
}

TEST_F(ApptFormTest, SubjectAndNotesLongerThanTheFieldsComeBackWhole) {
    const LONG oid = AddAppt({u"Long", DateRec(2026, 3, 12, 10, 0, 0), 60});
    // The subject and notes are longer than the form's fields can hold. The "end" suffix of the
    // notes shows the tail survived the save.
    const std::u16string subject(5000, u's');
    const std::u16string notes = std::u16string(12000, u'n') + u"end";
    {
        const PoomPtr<IAppointment> appt = Stored(oid);
        appt->put_Subject(subject.c_str());
        appt->put_Body(notes.c_str());
        ASSERT_EQ(appt->Save(), S_OK);
    }
    SelectAppt(oid);
    ActInsideForm([](HWND dialog) {
        // Only the location is changed, yet the save must write back the subject and notes in
        // full.
        SetDlgItemTextW(dialog, kApptLocationId, u"Room 2");
        Press(dialog, IDM_DLG_DONE);
    });
    EditSelApptDlg();
    EXPECT_EQ(g_ApptFormResult, IDM_DLG_DONE);
    EXPECT_EQ(StoredText(oid, &IAppointment::get_Location), u"Room 2");
    EXPECT_EQ(StoredText(oid, &IAppointment::get_Subject).size(), subject.size()) << "the subject was cut";
    EXPECT_EQ(StoredText(oid, &IAppointment::get_Body), notes) << "the notes were cut";
}

TEST_F(ApptFormTest, AttendeesMakeAMeetingRequestAndUntouchedOnesAskFirst) {
    ActInsideForm([](HWND dialog) {
        SetDlgItemTextW(dialog, kApptSubjectId, u"Planning");
        g_AttendeeArray.Append(Attendee{u"Ann Lee", u"ann@example.com"});
        g_ApptEditFlags.attendeesChanged = 1;
        Press(dialog, IDM_DLG_DONE);
    });
    NewApptDlg();
    EXPECT_EQ(g_ApptFormResult, IDM_DLG_DONE);
    auto shown = platform::testing::MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"Meeting Request has been sent.");
    const ApptArray all = AllStored();
    ASSERT_EQ(all.Size(), 1);
    const LONG oid = all[0].oid;
    StrArray names;
    ASSERT_EQ(GetApptAttendees(oid, names), 1);
    ASSERT_EQ(names.Size(), 1);
    EXPECT_EQ(names[0], u"Ann Lee");

    platform::testing::ClearMessageBoxes();
    SelectAppt(oid);
    // Queued before the form runs, to answer the resend question that Done raises for the edited
    // meeting.
    platform::testing::AnswerMessageBox(IDNO);  // not sent again: saved
    ActInsideForm([](HWND dialog) {
        EXPECT_EQ(platform::testing::NavBarTitle(), u"Meeting");
        SetDlgItemTextW(dialog, kApptSubjectId, u"Planning moved");
        Press(dialog, IDM_DLG_DONE);
    });
    EditSelApptDlg();
    EXPECT_EQ(g_ApptFormResult, IDM_DLG_DONE);
    shown = platform::testing::MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"The Meeting has Changed, Resend to Attendees?");
    EXPECT_EQ(StoredText(oid, &IAppointment::get_Subject), u"Planning moved");
}

// The template starts on 5 January 2025 at 22:00 and lasts 180 minutes. The form keeps its times
// of day but moves it to the shown day: 22:00 on 12 March to 01:00 on 13 March. `olFree` shows as
// status row 2, and the category "work" selects the Work row.
TEST_F(ApptFormTest, TemplateIsAppliedOnTheShownDateWithItsTimesOfDay) {
    ApptRecord late;
    late.subject = u"Night shift";
    late.start = DateRec(2025, 1, 5, 22, 0, 0);
    late.duration = 180;  // ends at 01:00 the next day
    late.reminderSet = 1;
    late.reminderMinutes = 90;
    late.busyStatus = olFree;
    late.categories.Append(u"work");
    g_ApptTemplateList.Append(late);
    g_TemplateChoice = 0;
    ActInsideForm([](HWND dialog) {
        EXPECT_EQ(Text(dialog, kApptSubjectId), u"Night shift");
        EXPECT_TRUE(DateEqual(Picker(dialog, kApptStartTimeId), DateRec(2026, 3, 12, 22, 0, 0)));
        EXPECT_TRUE(DateEqual(Picker(dialog, kApptEndTimeId), DateRec(2026, 3, 13, 1, 0, 0))) << "the next day";
        EXPECT_EQ(Sel(dialog, kApptStatusId), 2);
        EXPECT_TRUE(Selected(dialog, kCatListBoxId, 1));
        // 90 minutes is no listed reminder: one disabled custom row.
        EXPECT_EQ(SendDlgItemMessageW(dialog, kReminderListId, LB_GETCOUNT, 0, 0), 1);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kReminderListId)));
        Press(dialog, IDM_DLG_DONE);  // the end, the next day, lies after the start
    });
    // No box appears, since the end on the next day lies after the start.
    EXPECT_EQ(RunFormFromTemplate(), IDM_DLG_DONE);
    EXPECT_TRUE(platform::testing::MessageBoxesShown().empty());
    const ApptArray all = AllStored();
    ASSERT_EQ(all.Size(), 1);
    EXPECT_TRUE(DateEqual(StoredDate(all[0].oid, &IAppointment::get_Start), DateRec(2026, 3, 12, 22, 0, 0)));
    EXPECT_TRUE(DateEqual(StoredDate(all[0].oid, &IAppointment::get_End), DateRec(2026, 3, 13, 1, 0, 0)));
    ApptRecord stored;
    ASSERT_EQ(LoadApptFromPOOM(all[0].oid, stored), 1);
    EXPECT_EQ(stored.reminderMinutes, 90) << "the template's unlisted reminder";
}

TEST_F(ApptFormTest, FromTemplateWithTheTemplateDialogCancelledOpensNoForm) {
    // The scripted answer cancels the template chooser, which runs before any form would.
    platform::testing::AnswerDialog(IDM_DLG_CANCEL);
    NewApptFromTemplateDlg();
    // `kDlgFailed` in `g_ApptFormResult` shows the form never ran, and no recorded dialog had the
    // subject field.
    EXPECT_EQ(g_ApptFormResult, kDlgFailed);  // no form was run
    for (const auto& shown : platform::testing::DialogsShown()) {
        for (const int id : shown.controls) EXPECT_NE(id, kApptSubjectId) << "the form was opened";
    }
    EXPECT_EQ(g_TemplateKind, kTemplateKindAppt);  // the template dialog ran
    EXPECT_EQ(g_ApptEditFlags.fromTemplate, 0);
}

TEST_F(ApptFormTest, SaveAsTemplateFromANewItemAndLeavingCreatesNoAppointment) {
    // Answers with IDYES the box that Save As Template raises. The form then closes with Cancel
    // and without storing an appointment.
    platform::testing::AnswerMessageBox(IDYES);
    ActInsideForm([](HWND dialog) {
        SetDlgItemTextW(dialog, kApptSubjectId, u"Weekly review");
        SendDlgItemMessageW(dialog, kCatListBoxId, LB_SETSEL, TRUE, 0);
        Press(dialog, IDM_SAVE_AS_TEMPLATE);
    });
    NewApptDlg();
    EXPECT_EQ(g_ApptFormResult, IDM_DLG_CANCEL);
    ASSERT_EQ(g_ApptTemplateList.Size(), 1);
    const ApptRecord& saved = g_ApptTemplateList[0];
    EXPECT_EQ(saved.subject, u"Weekly review");
    // The template takes the form's defaults for a new item on another day than today: 08:00 and
    // 60 minutes.
    EXPECT_EQ(saved.duration, 60);
    EXPECT_EQ(saved.start.wHour, 8);
    ASSERT_EQ(saved.categories.Size(), 1);
    EXPECT_EQ(saved.categories[0], u"Home");
    EXPECT_TRUE(std::filesystem::exists(device_.HostPath(ProgramFolderFile(kApptTemplateFile))));
    EXPECT_EQ(AllStored().Size(), 0);
}

TEST_F(ApptFormTest, PickedIconIsWrittenOnlyBySavingTheForm) {
    const LONG oid = AddAppt({u"Marked", DateRec(2026, 3, 12, 10, 0, 0), 60});
    SelectAppt(oid);
    const struct {
        int button;
        LONG icon;
    } cases[] = {{IDM_DLG_CANCEL, -1}, {IDM_DLG_DONE, 4}};
    for (const auto& c : cases) {
        ActInsideForm([&c](HWND dialog) {
            // What "Assign Icon" leaves when the picker chose icon 4.
            g_ApptEditFlags.iconPicked = 1;
            g_ApptEditFlags.pickedIcon = 4;
            Press(dialog, c.button);
        });
        EditSelApptDlg();
        // Selects the item again, so the next case opens the same appointment.
        SelectAppt(oid);
        EXPECT_EQ(IdIndexGet(oid, g_CustomIconIndex), c.icon) << c.button;
    }
}

// Portrait 240x320 always uses the standard form. Landscape 320x240 uses the compressed or the
// wide layout depending on the setting. 640x480 is not landscape QVGA, so it also gets the
// standard form.
TEST_F(ApptFormTest, TemplateFollowsTheScreenAndCompressSetting) {
    const struct {
        int width, height;
        LONG compress;
        UINT id;
    } cases[] = {
        {240, 320, 1, IDD_APPT_FORM},
        {240, 320, 0, IDD_APPT_FORM},
        {320, 240, 1, IDD_APPT_FORM_COMPRESSED},
        {320, 240, 0, IDD_APPT_FORM_WIDE},
        {640, 480, 1, IDD_APPT_FORM},  // VGA is not of the QVGA class
    };
    for (const auto& c : cases) {
        platform::DeviceProfile profile = platform::Profile();
        profile.screenWidth = c.width;
        profile.screenHeight = c.height;
        device_.SetProfile(profile);
        g_Settings.compressDlg = c.compress;
        EXPECT_EQ(ApptFormTemplateId(), c.id) << c.width << "x" << c.height << " " << c.compress;
    }
}

TEST_F(ApptFormTest, ScreenshotOfTheForm) {
    const LONG oid = AddAppt({u"Project kick-off", DateRec(2026, 3, 12, 14, 0, 0), 90, u"Work,"});
    SelectAppt(oid);
    ActInsideForm([](HWND dialog) {
        SetDlgItemTextW(dialog, kApptLocationId, u"Room 4");
        SetDlgItemTextW(dialog, kApptNotesId, u"Agenda and owners.");
        // Lets pending paints finish, so the screenshot shows the typed text.
        platform::testing::PumpUntilIdle();
        const std::filesystem::path out = std::filesystem::path(QV_TEST_OUTPUT_DIR) / "editors_appt_form.png";
        EXPECT_TRUE(platform::testing::SaveScreenshot(out));
        Press(dialog, IDM_DLG_CANCEL);
    });
    EditSelApptDlg();
    EXPECT_EQ(g_ApptFormResult, IDM_DLG_CANCEL);
    // Cancel discards the location typed into the form, so the store's location stays empty.
    EXPECT_EQ(StoredText(oid, &IAppointment::get_Location), u"");
}

TEST_F(ApptFormTest, ScreenshotOfTheCompressedLandscapeForm) {
    platform::DeviceProfile profile = platform::Profile();
    profile.screenWidth = 320;
    profile.screenHeight = 240;
    // Only the screen is set here. The compress setting is whatever the loading fixture leaves.
    device_.SetProfile(profile);
    ActInsideForm([](HWND dialog) {
        // The compressed layout has no field labels and a private box without text.
        WCHAR text[32] = {};
        GetDlgItemTextW(dialog, kApptPrivateId, text, 32);
        EXPECT_EQ(std::u16string(text), u"");
        GetDlgItemTextW(dialog, kApptAllDayId, text, 32);
        EXPECT_EQ(std::u16string(text), u"All Day");
        SetDlgItemTextW(dialog, kApptSubjectId, u"Dentist");
        platform::testing::PumpUntilIdle();
        const std::filesystem::path out = std::filesystem::path(QV_TEST_OUTPUT_DIR) / "editors_appt_form_landscape.png";
        EXPECT_TRUE(platform::testing::SaveScreenshot(out));
        Press(dialog, IDM_DLG_CANCEL);
    });
    NewApptDlg();
    EXPECT_EQ(g_ApptFormResult, IDM_DLG_CANCEL);
}

}  // namespace

namespace {

// The form's lists show whole rows only: on a VGA screen, at the dots per inch of a VGA device and
// at the desktop's, no row of a spin list or of the category list is drawn cut at the list's foot,
// and each list still shows its first row.
TEST_F(ApptFormTest, ListsOnAVgaScreenShowWholeRowsOnly) {
    // Tried at 192 and at 96 dots per inch on a 480x640 screen.
    for (const int dpi : {192, 96}) {
        SCOPED_TRACE(dpi);
        platform::DeviceProfile profile = platform::Profile();
        profile.screenWidth = 480;
        profile.screenHeight = 640;
        profile.dpi = dpi;
        device_.SetProfile(profile);
        // Records what is drawn from here on, including the repaint forced inside the form.
        platform::testing::DrawRecord record;
        ActInsideForm([&](HWND dialog) {
            InvalidateRect(dialog, nullptr, TRUE);
            platform::testing::PumpUntilIdle();
            for (const int id : {kReminderListId, kApptStatusId, kOccursListId, kCatListBoxId}) {
                SCOPED_TRACE(id);
                const HWND list = GetDlgItem(dialog, id);
                RECT client{};
                GetClientRect(list, &client);
                const int row = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
                ASSERT_GT(row, 0);
                // A client height that is a whole number of rows leaves no room for a partly shown
                // row. For example, 4 rows of 20 need a height of 80.
                EXPECT_EQ(client.bottom % row, 0) << client.bottom << " " << row;
                // Client coordinates are turned into screen coordinates, so they can be compared
                // with the recorded text rectangles.
                MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&client), 2);
                int shown = 0;
                for (const auto& text : record.ScreenTexts()) {
                    RECT overlap{};
                    if (!IntersectRect(&overlap, &text.rect, &client)) continue;
                    ++shown;
                    EXPECT_LE(text.rect.bottom, client.bottom) << std::string(text.text.begin(), text.text.end());
                }
                EXPECT_GE(shown, 1);
            }
            Press(dialog, IDM_DLG_CANCEL);
        });
        NewApptDlg();
    }
}

// Reads one row's text into a 128-character buffer, so the test's rows must fit in it.
std::u16string RowText(HWND dialog, int listId, LRESULT row) {
    WCHAR text[128] = {};
    SendDlgItemMessageW(dialog, listId, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
}

// Tapping the arrows beside the lists did nothing; only keys stepped them. In every layout a tap
// steps its list as the list's keys do: the lower arrow to the next choice, the upper one back, and
// the list shows the choice. The categories' arrows move the focus row and choose nothing.
TEST_F(ApptFormTest, TappingTheArrowsStepsTheirLists) {
    for (const FormLayout& layout : kFormLayouts) {
        // Width and flag are folded into one number for the trace: 3201 is width 320, compressed.
        SCOPED_TRACE(layout.width * 10 + layout.compress);
        UseFormLayout(device_, layout);
        ActInsideForm([](HWND dialog) {
            for (const auto& [listId, spinId] : {std::pair{kReminderListId, kApptReminderSpinId},
                                                 std::pair{kApptStatusId, kApptStatusSpinId},
                                                 std::pair{kOccursListId, kApptOccursSpinId}}) {
                SCOPED_TRACE(listId);
                const LRESULT first = Sel(dialog, listId);
                ASSERT_GE(first, 0);
                // Down, down, up: from row r the list goes to r+1, r+2, then back to r+1, and
                // shows only that row.
                for (const auto& [up, row] : {std::pair{false, first + 1}, std::pair{false, first + 2},
                                              std::pair{true, first + 1}}) {
                    TapArrow(dialog, spinId, up);
                    EXPECT_EQ(Sel(dialog, listId), row);
                    EXPECT_EQ(DrawnIn(dialog, listId), std::vector<std::u16string>{RowText(dialog, listId, row)});
                }
            }
            // Home, Work: the focus row moves down and back; the choices stay as they were.
            const HWND cats = GetDlgItem(dialog, kCatListBoxId);
            // The list holds two rows, so the second downward tap stays on row 1 and the upward
            // tap returns to row 0. The selection count of 0 shows that tapping selects nothing.
            for (const auto& [up, row] : {std::pair{false, 1}, std::pair{false, 1}, std::pair{true, 0}}) {
                TapArrow(dialog, kApptCatSpinId, up);
                EXPECT_EQ(SendMessageW(cats, LB_GETCARETINDEX, 0, 0), row);
            }
            EXPECT_EQ(SendMessageW(cats, LB_GETSELCOUNT, 0, 0), 0);
            Press(dialog, IDM_DLG_CANCEL);
        });
        NewApptDlg();
        EXPECT_EQ(g_ApptFormResult, IDM_DLG_CANCEL);
    }
}

// Done without a change leaves the store as it was, byte for byte: an imported series on the last
// Friday of the month, whole and one occurrence of it, an all-day event from midnight, a timed item
// with a category of no list.
TEST_F(ApptFormTest, DoneWithoutAChangeWritesNothing) {
    // An imported last-Friday series, a two-day imported all-day event, and a timed item with a
    // category that has no row in the list.
    const LONG series = testsupport::AddLastFridaySeries(DateRec(2022, 1, 28));
    const LONG allDay = testsupport::AddImportedAllDay(DateRec(2022, 3, 5), 2);
    const LONG timed = AddAppt({u"Review", DateRec(2026, 3, 12, 10, 0, 0), 60, u"Work,Elsewhere,"});
    struct Case {
        const char* what;
        LONG oid;
        std::vector<int> answers;
        DateRec day;
    };
    const Case cases[] = {
        {"the series whole", series, {IDNO}, DateRec(2022, 2, 25)},
        {"one occurrence", series, {IDYES}, DateRec(2022, 2, 25)},
        {"all day from midnight", allDay, {}, DateRec(2022, 3, 5)},
        {"timed", timed, {}, DateRec(2026, 3, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectAppt(c.oid);
        g_SelectedDate = c.day;
        // The store is read as raw bytes before the form runs. An equal read afterwards shows that
        // Done wrote nothing, and the own-change mark stays clear.
        const std::string before = testsupport::StoreBytes();
        ActInsideForm([](HWND dialog) { Press(dialog, IDM_DLG_DONE); }, c.answers);
        EditSelApptDlg();
        EXPECT_EQ(g_ApptFormResult, IDM_DLG_DONE);
        EXPECT_TRUE(testsupport::StoreBytes() == before) << "Done without a change wrote to the store";
        EXPECT_EQ(g_ChangeMarks.ownChange, 0);
    }
    // The series still falls on the last Friday of each month after all four runs.
    testsupport::ExpectOnLastFridays(series, u"Book club");
}

// A change writes that field alone: the series keeps its last Friday and its category of no list,
// the all-day event its midnight start and length; an occurrence closed without a change stays part
// of its series, so the new subject reaches its day.
TEST_F(ApptFormTest, DoneWritesOnlyWhatTheUserChanged) {
    const LONG series = testsupport::AddLastFridaySeries(DateRec(2022, 1, 28));
    SelectAppt(series);
    g_SelectedDate = DateRec(2022, 2, 25);
    // First, the 25 February occurrence is opened (IDYES) and closed without a change. Then the
    // whole series gets a new subject (IDNO).
    ActInsideForm([](HWND dialog) { Press(dialog, IDM_DLG_DONE); }, {IDYES});
    EditSelApptDlg();
    ActInsideForm([](HWND dialog) {
        SetDlgItemTextW(dialog, kApptSubjectId, u"Readers");
        Press(dialog, IDM_DLG_DONE);
    }, {IDNO});
    EditSelApptDlg();
    ASSERT_EQ(g_ApptFormResult, IDM_DLG_DONE);
    testsupport::ExpectOnLastFridays(series, u"Readers");
    // The occurrence left untouched before still takes the series' new subject, and the category
    // with no list row is kept.
    EXPECT_EQ(testsupport::OccurrenceSubject(series, DateRec(2022, 2, 25)), u"Readers")
        << "the occurrence closed without a change was kept apart from its series";
    EXPECT_NE(StoredText(series, &IAppointment::get_Categories).find(u"Elsewhere"), std::u16string::npos);

    // The all-day event starts at midnight on 5 March and ends two days later. Changing only the
    // location leaves both dates as they were.
    const LONG allDay = testsupport::AddImportedAllDay(DateRec(2022, 3, 5), 2);
    SelectAppt(allDay);
    g_SelectedDate = DateRec(2022, 3, 5);
    ActInsideForm([](HWND dialog) {
        SetDlgItemTextW(dialog, kApptLocationId, u"Town hall");
        Press(dialog, IDM_DLG_DONE);
    });
    EditSelApptDlg();
    ASSERT_EQ(g_ApptFormResult, IDM_DLG_DONE);
    EXPECT_TRUE(DateEqual(StoredDate(allDay, &IAppointment::get_Start), DateRec(2022, 3, 5)));
    EXPECT_TRUE(DateEqual(StoredDate(allDay, &IAppointment::get_End), DateRec(2022, 3, 7)));
    EXPECT_EQ(StoredText(allDay, &IAppointment::get_Location), u"Town hall");
}

}  // namespace
