// A device with a PIM store for the appointment form: the form (not the list-style editor), the
// month view on Thursday 12 March 2026, the clock frozen on Tuesday 10 March at 21:40, three
// categories, and helpers that look at the month cache and the store.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>
#include <string>

#include "core/app_settings.h"
#include "core/cat_record.h"
#include "core/cur_item.h"
#include "core/month_cache.h"
#include "core/month_cache_edit.h"
#include "core/program_folder.h"
#include "core/view_id.h"
#include "editors/appt_form.h"
#include "editors/appt_form_fields.h"
#include "editors/attendees.h"
#include "editors/custom_recur.h"
#include "editors/item_templates.h"
#include "editors/recur_choices.h"
#include "editors/reminders.h"
#include "platform/commctrl.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/testing_user.h"
#include "platform/user.h"
#include "tests/core/loading_fixture.h"
#include "tests/editors/drawn_in_control.h"
#include "ui/dialog_conventions.h"

// Fixture for the appointment form tests. SetUp and TearDown set and reset the program's global
// state (settings, view, selection, edit flags, attendee, reminder, recurrence and template
// state), since these globals outlive a single test.
class ApptFormTest : public loadtest::LoadingTest {
protected:
    void SetUp() override {
        // The base SetUp runs first because it provides the device, and `device_.HostPath` needs
        // it to place the program folder on the host.
        LoadingTest::SetUp();
        // Creates the program folder on the host so that files saved there, such as the
        // appointment template file, have a directory to be written into.
        std::filesystem::create_directories(device_.HostPath(ProgramFolderFile(u"")));
        INITCOMMONCONTROLSEX init{};
        init.dwSize = sizeof(init);
        // Registers the date and time picker class, which the form's start and end pickers need
        // before the form can create them.
        init.dwICC = ICC_DATE_CLASSES;
        InitCommonControlsEx(&init);
        platform::testing::FreezeClock(DateRec(2026, 3, 10, 21, 40, 0));
        // A `listEdit` of 0 makes `NewApptDlg` and `EditSelApptDlg` run the form itself.
        g_Settings.listEdit = 0;
        ViewId = kViewMonth;
        ResetSelection();
        // Edit flags such as `fromTemplate` and `iconPicked` are cleared here so that a flag left
        // by one test cannot steer the next form.
        g_ApptEditFlags = ApptEditFlags{};
        g_SelectedDate = DateRec(2026, 3, 12);
        // Order matters: the form lists Home as row 0 and Work as row 1, and tests select those
        // rows by index. The prj: entry shows no row there.
        for (const char16_t* name : {u"Home", u"prj:Alpha", u"Work"}) {
            CatRecord cat;
            cat.name = name;
            g_CatList.Append(cat);
        }
        // Drops scripted dialogs and recorded message boxes so each test counts only its own.
        platform::testing::ClearDialogs();
        platform::testing::ClearMessageBoxes();
    }
    void TearDown() override {
        platform::testing::ClearDialogs();
        platform::testing::ClearMessageBoxes();
        // The clock is thawed before the base TearDown, and the base TearDown runs last because it
        // tears down the device that the other steps still use.
        platform::testing::ThawClock();
        g_AttendeeArray.RemoveAll();
        g_CustomReminder = CustomReminderState{};
        g_CustomRecur = CustomRecurState{};
        g_ApptTemplateList.RemoveAll();
        g_TemplateChoice = -1;
        ResetSelection();
        ViewId = kViewMonth;
        LoadingTest::TearDown();
    }

    // Sets both the oid and the kind, so that `EditSelApptDlg` opens this item as an appointment.
    void SelectAppt(LONG oid) {
        g_CurItem.oid = oid;
        g_CurItem.kind = kItemAppt;
    }
    // Loads the month of the date into the cache (the other cached months stay).
    void CacheMonth(int year, int month) {
        // `LoadApptsForMonth` reads the month of `g_SelectedDate`. The date is therefore moved to
        // the 15th of the wanted month, a day every month has, and then restored so the test's
        // shown day stays as it was.
        const DateRec keep = g_SelectedDate;
        g_SelectedDate = DateRec(year, month, 15);
        LoadApptsForMonth(0, 0);
        g_SelectedDate = keep;
    }
    // Returns -1 when the month has no bucket, which tells "not cached" apart from "cached zero
    // times". A count of 1 after a save shows the record was replaced, not added a second time.
    static int CountCached(int year, int month, LONG oid) {
        const int bucket = FindMonthBucket(year, month);
        if (bucket < 0) return -1;
        int count = 0;
        for (const ApptRecord& record : *g_ApptCache.apptLists[bucket]) count += record.oid == oid ? 1 : 0;
        return count;
    }
    // The returned pointer points into the cached list, so it is only good until the cache for
    // that month is loaded again.
    static const ApptRecord* CachedBySubject(int year, int month, std::u16string_view subject) {
        const int bucket = FindMonthBucket(year, month);
        if (bucket < 0) return nullptr;
        for (const ApptRecord& record : *g_ApptCache.apptLists[bucket])
            if (record.subject == subject) return &record;
        return nullptr;
    }
    PoomPtr<IAppointment> Stored(LONG oid) { return GetPoomItem<IAppointment>(GetPoomApp(), oid, IID_IAppointment); }
    std::u16string StoredText(LONG oid, HRESULT (IAppointment::*get)(BSTR*)) {
        BSTR text = nullptr;
        PoomPtr<IAppointment> appt = Stored(oid);
        if (!appt || FAILED(((*appt).*get)(&text))) return u"<none>";
        return TakeBstr(text);
    }
    // On a missing item or a failed getter, the default `DateRec` comes back unchanged, so any
    // comparison with a real date fails.
    DateRec StoredDate(LONG oid, HRESULT (IAppointment::*get)(DATE*)) {
        DATE value = 0;
        DateRec out;
        PoomPtr<IAppointment> appt = Stored(oid);
        if (appt && SUCCEEDED(((*appt).*get)(&value))) PoomDateToDateRec(GetPoomApp(), value, out);
        return out;
    }
    // Every appointment of the store, read afresh.
    static ApptArray AllStored() {
        // `LoadAllApptsPOOM` fills the global array. The copy is returned and the global emptied,
        // so later calls and the program do not see these rows.
        LoadAllApptsPOOM();
        ApptArray all = g_AllApptsArray;
        g_AllApptsArray.RemoveAll();
        return all;
    }

    // Acts in the form once it waits for input; the message boxes it shows before (while it loads)
    // get the answers in order.
    static void ActInsideForm(std::function<void(HWND)> action, std::vector<int> boxAnswers = {}) {
        // The handler sees each modal window once it waits for input. A window with the subject
        // field is the form, and it gets the action. Any other window is a box shown while the
        // form loads.
        platform::testing::ActInsideDialog([action, boxAnswers](HWND dialog) {
            if (dialog && GetDlgItem(dialog, kApptSubjectId)) {
                action(dialog);
                return;
            }
            std::vector<int> rest = boxAnswers;
            // Boxes take the answers in order, and IDCANCEL once the answers run out. For example,
            // with `{IDNO}` the series question gets IDNO and the form then gets the action.
            const int answer = rest.empty() ? IDCANCEL : rest.front();
            if (!rest.empty()) rest.erase(rest.begin());
            // The handler is set again with the remaining answers before this box's loop ends, so
            // the next window that waits for input is still handled.
            ActInsideForm(action, rest);
            platform::testing::EndModalLoop(answer);
        });
    }
    static void Press(HWND dialog, int id, int code = BN_CLICKED) {
        // With the default code this acts like a button click. Passing `LBN_SELCHANGE` instead
        // sends the list's selection notice.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, code), 0);
    }
    static DateRec Picker(HWND dialog, int id) {
        DateRec value;
        GetPickerValue(dialog, id, value);
        return value;
    }
    static void SetPicker(HWND dialog, int id, const DateRec& value) { SetPickerValue(dialog, id, &value); }
    static std::u16string Text(HWND dialog, int id) { return GetFormText(dialog, id, kApptTextChars); }
    // Returns LB_ERR (-1) when the list has no current row.
    static LRESULT Sel(HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, LB_GETCURSEL, 0, 0); }
    // The texts the screen shows inside a control, once it is drawn again.
    static std::vector<std::u16string> DrawnIn(HWND dialog, int id) {
        std::vector<std::u16string> texts;
        for (const auto& text : DrawnInControl(GetDlgItem(dialog, id))) texts.push_back(text.text);
        return texts;
    }
};
