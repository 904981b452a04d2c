// The date fields of the forms (appointment, task, and the own contact dialog of a 4.2 device) driven
// with the device's keys: Enter opens the date chooser, whose Select, Cancel or "No Date" sets or
// clears the field and nothing more (with the task form's date keys off Enter clears the field). The
// form stays open, the store untouched, until the user's Done stores the field or Cancel drops it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/cmd_line.h"
#include "core/cur_item.h"
#include "core/date_rec.h"
#include "core/poom_session.h"
#include "editors/appt_form.h"
#include "platform/commctrl.h"
#include "platform/device.h"
#include "platform/poom.h"
#include "platform/shell.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_user.h"
#include "platform/text.h"
#include "platform/time.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "tests/editors/dated_items_fixture.h"
#include "tests/editors/drawn_in_control.h"
#include "tests/support/menu_keys.h"
#include "tests/support/store_bytes.h"
#include "tests/support/stored_dates.h"

namespace {

namespace pt = platform::testing;

// What the user does once Enter is pressed on the field.
enum class Choice {
    kSelect,       // the next day in the chooser, Select
    kEnter,        // the next day in the chooser, its Enter
    kCancel,       // Cancel in the chooser
    kNoDate,       // "No Date" in the field's pop-up
    kMenuLeft,     // the field's pop-up left with Back
    kEnterClears,  // Enter alone, the task form's date keys off: a field with a date is cleared
};

// kBareContact has no birthday: its chooser opens on today.
enum class Item { kAppt, kTask, kRemindedTask, kContact, kBareContact };

struct Case {
    const char* what;
    DWORD osMajor;
    Item item;
    int field;
    Choice choice;
    bool dateMenu;  // the field asks "Set Date" or "No Date" first
};

// A Done after Select or "No Date" stores the field, so a field's "No Date" comes after its other rows,
// and a task's start is cleared before its due date (a start needs a due date).
constexpr Case kCases[] = {
    {"appointment start, Select", 5, Item::kAppt, kApptStartDateId, Choice::kSelect, false},
    {"appointment start, Cancel", 5, Item::kAppt, kApptStartDateId, Choice::kCancel, false},
    {"appointment end, Select", 5, Item::kAppt, kApptEndDateId, Choice::kSelect, false},
    {"appointment end, Cancel", 5, Item::kAppt, kApptEndDateId, Choice::kCancel, false},
    {"appointment end, Enter in the chooser", 5, Item::kAppt, kApptEndDateId, Choice::kEnter, false},
    {"task start, Select", 5, Item::kTask, IDC_TSK_START, Choice::kSelect, true},
    {"task start, Cancel", 5, Item::kTask, IDC_TSK_START, Choice::kCancel, true},
    {"task start, pop-up left", 5, Item::kTask, IDC_TSK_START, Choice::kMenuLeft, true},
    {"task start, No Date", 5, Item::kTask, IDC_TSK_START, Choice::kNoDate, true},
    {"task due, Select", 5, Item::kTask, IDC_TSK_DUE, Choice::kSelect, true},
    {"task due, Cancel", 5, Item::kTask, IDC_TSK_DUE, Choice::kCancel, true},
    {"task due, Enter in the chooser", 5, Item::kTask, IDC_TSK_DUE, Choice::kEnter, true},
    {"task due, No Date", 5, Item::kTask, IDC_TSK_DUE, Choice::kNoDate, true},
    {"task reminder, Select", 5, Item::kRemindedTask, IDC_TSK_REMIND_DATE, Choice::kSelect, true},
    {"task reminder, Cancel", 5, Item::kRemindedTask, IDC_TSK_REMIND_DATE, Choice::kCancel, true},
    {"task reminder, No Date", 5, Item::kRemindedTask, IDC_TSK_REMIND_DATE, Choice::kNoDate, true},
    {"4.2 appointment start, Select", 4, Item::kAppt, kApptStartDateId, Choice::kSelect, false},
    {"4.2 task start, No Date", 4, Item::kTask, IDC_TSK_START, Choice::kNoDate, true},
    {"task start, Enter with the date keys off", 5, Item::kTask, IDC_TSK_START, Choice::kEnterClears, false},
    {"task due, Enter with the date keys off", 5, Item::kTask, IDC_TSK_DUE, Choice::kEnterClears, false},
    {"4.2 contact birthday, Select", 4, Item::kContact, IDC_CTS_BIRTHDAY, Choice::kSelect, false},
    {"4.2 contact birthday, Cancel", 4, Item::kContact, IDC_CTS_BIRTHDAY, Choice::kCancel, false},
    {"4.2 contact anniversary, Select", 4, Item::kContact, IDC_CTS_ANNIVERSARY, Choice::kSelect, false},
    {"4.2 contact anniversary, Cancel", 4, Item::kContact, IDC_CTS_ANNIVERSARY, Choice::kCancel, false},
    {"4.2 contact anniversary, Enter in the chooser", 4, Item::kContact, IDC_CTS_ANNIVERSARY, Choice::kEnter, false},
    {"4.2 contact without birthday, Cancel", 4, Item::kBareContact, IDC_CTS_BIRTHDAY, Choice::kCancel, false},
    {"4.2 contact without birthday, Select", 4, Item::kBareContact, IDC_CTS_BIRTHDAY, Choice::kSelect, false},
};

bool Picks(Choice choice) { return choice == Choice::kSelect || choice == Choice::kEnter; }

// Tab, as the user moves through the form, until the field has the focus; then `then` runs. The form is
// cancelled when the field is never reached.
void TabTo(HWND form, HWND field, const std::function<void()>& then, int left = 60) {
    if (GetFocus() == field) {
        then();
        return;
    }
    if (left == 0) {
        ADD_FAILURE() << "Tab never reached the field";
        SendMessageW(form, WM_COMMAND, IDM_DLG_CANCEL, 0);
        return;
    }
    pt::Key(VK_TAB);
    pt::ActInsideModalLoop([form, field, then, left] { TabTo(form, field, then, left - 1); });
}

std::u16string ShortDate(const SYSTEMTIME& date) {
    WCHAR text[64] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, 64);
    return text;
}

class FormDateFields : public DatedItemsTest {
protected:
    // The items every case edits, and two contacts, put into the store before the program starts.
    void FillStore() {
        FillDatedItems([this] {
            PoomPtr<IContact> contact = Store::Create<IContact>(olContactItem, IID_IContact);
            contact->put_FirstName(u"Ada");
            contact->put_LastName(u"Hale");
            contact->put_Birthday(Store::Ole(DateRec(1980, 5, 17)));
            contact->put_Anniversary(Store::Ole(DateRec(2005, 6, 11)));
            ASSERT_EQ(contact->Save(), S_OK);
            contact->get_Oid(&contact_);
            contact = Store::Create<IContact>(olContactItem, IID_IContact);
            contact->put_FirstName(u"Bo");
            contact->put_LastName(u"Hale");
            ASSERT_EQ(contact->Save(), S_OK);
            contact->get_Oid(&bareContact_);
        });
    }

    // The program on an os 5.2 or 4.2 device, with the task form's date keys on or off.
    struct Start {
        DWORD osMajor;
        bool dateKeys;
    };
    void OpenOn(const Start& start) {
        WriteSetting(u"TASKDATEACTION", start.dateKeys ? 1 : 0);
        OpenDatedItems(start.osMajor, false);
    }

    LONG Oid(Item item) const {
        switch (item) {
        case Item::kAppt: return appt_;
        case Item::kTask: return task_;
        case Item::kRemindedTask: return remindedTask_;
        case Item::kContact: return contact_;
        case Item::kBareContact: return bareContact_;
        }
        return kNoId;
    }

    // The stored date of the field, or nothing when the store holds none (a reminder that is off).
    static std::optional<DateRec> Stored(LONG oid, int field) {
        using testsupport::StoredField;
        switch (field) {
        case kApptStartDateId:  // the task form's start has the same id
            return testsupport::StoredDate(oid, StoredField::kStart);
        case kApptEndDateId: return testsupport::StoredDate(oid, StoredField::kEnd);
        case IDC_TSK_DUE: return testsupport::StoredDate(oid, StoredField::kDue);
        case IDC_TSK_REMIND_DATE: return testsupport::StoredDate(oid, StoredField::kReminder);
        case IDC_CTS_BIRTHDAY: return testsupport::StoredDate(oid, StoredField::kBirthday);
        default: return testsupport::StoredDate(oid, StoredField::kAnniversary);
        }
    }

    LONG contact_ = kNoId, bareContact_ = kNoId;

    // The form of the case's item opened with Edit; the user moves to the field, presses Enter and
    // makes the case's choice; back in the form (`back`) the user ends it with Done or Cancel.
    struct Run {
        SYSTEMTIME opened{};
        bool backInForm = false;
        bool formOpen = false;
    };
    Run EditAndChoose(const Case& c, bool done, const std::function<void(HWND form, const SYSTEMTIME& opened)>& back) {
        Run run;
        HWND form = nullptr;
        pt::ActInsideDialog([&](HWND dialog) {
            form = dialog;
            const HWND field = GetDlgItem(dialog, c.field);
            SYSTEMTIME held{};
            if (c.item == Item::kBareContact) {
                GetLocalTime(&run.opened);
                if (DateTime_GetSystemtime(field, &held) == GDT_VALID) ADD_FAILURE() << "the empty field holds a date";
            } else if (DateTime_GetSystemtime(field, &run.opened) != GDT_VALID) {
                ADD_FAILURE() << "the field opened without its stored date";
                SendMessageW(dialog, WM_COMMAND, IDM_DLG_CANCEL, 0);
                return;
            }
            TabTo(dialog, field, [&] {
                pt::Key(VK_RETURN);
                if (c.dateMenu) {
                    if (c.choice == Choice::kMenuLeft) pt::ActInsideModalLoop([] { pt::Key(VK_ESCAPE); });
                    else testsupport::ChooseInOpenMenu(c.choice == Choice::kNoDate ? u"No Date" : u"Set Date");
                }
                if (Picks(c.choice) || c.choice == Choice::kCancel) {
                    pt::ActInsideDialog([&c](HWND) {
                        if (Picks(c.choice)) pt::Key(VK_RIGHT);
                        const UINT key = c.choice == Choice::kSelect ? VK_TSOFT1
                                         : c.choice == Choice::kEnter  ? VK_RETURN
                                                                       : VK_TSOFT2;
                        pt::Key(key);
                    });
                }
                pt::ActInsideDialog([&](HWND again) {
                    run.backInForm = true;
                    run.formOpen = again == form && pt::DialogIsOpen(form);
                    if (!run.formOpen) return;
                    back(form, run.opened);
                    EndEditor(done);
                    // A form that outlives its Done or Cancel is closed, so that the test goes on.
                    pt::ActInsideModalLoop([form] {
                        if (!pt::DialogIsOpen(form)) return;
                        ADD_FAILURE() << "the form stayed open after its Done or Cancel";
                        SendMessageW(form, WM_COMMAND, IDM_DLG_CANCEL, 0);
                    });
                });
            });
        });
        g_CurItem.oid = Oid(c.item);
        g_CurItem.kind = c.item == Item::kAppt                                        ? kItemAppt
                         : c.item == Item::kContact || c.item == Item::kBareContact ? kItemContact
                                                                                    : kItemTask;
        g_SelectedDate = DateRec(2026, 12, 10);
        Command(IDM_EDIT_ITEM);
        pt::DropModalActions();
        EXPECT_FALSE(form && pt::DialogIsOpen(form)) << "the form is still open";
        return run;
    }

    // Each date field of the cases for that start through Enter and each of its choices: the form
    // stays open with the field set or cleared and the store's bytes as they were; the form's Cancel
    // then leaves them so, its Done stores the field (and a choice that changed nothing stores nothing).
    void RunCases(const Start& start) {
        FillStore();
        OpenOn(start);
        for (const Case& c : kCases) {
            if (c.osMajor != start.osMajor || (c.choice == Choice::kEnterClears) == start.dateKeys) continue;
            for (const bool done : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + (done ? ", then Done" : ", then Cancel"));
                const std::string before = testsupport::StoreBytes();
                const bool clears = c.choice == Choice::kNoDate || c.choice == Choice::kEnterClears;
                const bool changes = Picks(c.choice) || clears;
                // An empty field stays empty unless a day is chosen.
                const bool wantDate = !clears && (c.item != Item::kBareContact || Picks(c.choice));
                // The chooser opens on the field's date (an empty one on today); the right key moves it a day on.
                const auto wanted = [&c](const SYSTEMTIME& opened) {
                    DateRec day(opened.wYear, opened.wMonth, opened.wDay);
                    if (Picks(c.choice)) DateAddDays(day, 1);
                    return DayText(day);
                };
                const Run run = EditAndChoose(c, done, [&](HWND form, const SYSTEMTIME& opened) {
                    const HWND field = GetDlgItem(form, c.field);
                    SYSTEMTIME now{};
                    const bool has = DateTime_GetSystemtime(field, &now) == GDT_VALID;
                    EXPECT_EQ(has, wantDate);
                    const ControlText drawn = ControlTextDrawn(field);
                    EXPECT_EQ(drawn.greyed, !wantDate) << "drawn as holding no date";
                    if (has && wantDate) {
                        EXPECT_EQ(DayText(now), wanted(opened));
                        EXPECT_EQ(drawn.text, ShortDate(now));
                    }
                    EXPECT_TRUE(testsupport::StoreBytes() == before) << "the chooser wrote to the store";
                });
                EXPECT_TRUE(run.backInForm && run.formOpen) << "the chooser ended the form";
                ExpectNoBoxShown();
                if (!done || !changes) {
                    EXPECT_TRUE(testsupport::StoreBytes() == before) << "the store changed without the user's Done";
                    continue;
                }
                const std::optional<DateRec> stored = Stored(Oid(c.item), c.field);
                EXPECT_EQ(stored.has_value(), wantDate);
                if (stored && wantDate) {
                    EXPECT_EQ(DayText(*stored), wanted(run.opened));
                }
                if (c.item == Item::kAppt) ExpectApptStoredInOrder();
            }
        }
        CloseProgram();
    }
};

// Ticking the empty reminder date of a task's form with the stylus keeps the focus on the date, so the
// next Enter opens its "Set Date" / "No Date" pop-up. Thrown to the reminder's time, that Enter saved
// and closed the task with a reminder no one chose.
TEST_F(FormDateFields, TickingTheReminderDateKeepsTheFocusThere) {
    FillStore();
    OpenOn({5, true});
    const std::string before = testsupport::StoreBytes();
    HWND form = nullptr;
    HWND field = nullptr;
    HWND focusAfterTick = nullptr;
    bool timeLive = false;
    std::vector<std::u16string> popUp;
    pt::ActInsideDialog([&](HWND dialog) {
        form = dialog;
        field = GetDlgItem(dialog, IDC_TSK_REMIND_DATE);
        SYSTEMTIME held{};
        ASSERT_NE(DateTime_GetSystemtime(field, &held), GDT_VALID) << "the task has a reminder already";
        // The picker's check box is the square at its left.
        RECT box{};
        GetClientRect(field, &box);
        POINT middle{box.bottom / 2, box.bottom / 2};
        ClientToScreen(field, &middle);
        pt::Tap(middle.x, middle.y);
        pt::ActInsideModalLoop([&] {
            focusAfterTick = GetFocus();
            timeLive = IsWindowEnabled(GetDlgItem(form, IDC_TSK_REMIND_TIME)) != FALSE;
            pt::Key(VK_RETURN);
            pt::ActInsideModalLoop([&] {
                popUp = pt::OpenMenuTexts();
                pt::Key(VK_ESCAPE);
                pt::ActInsideModalLoop([&] {
                    if (pt::DialogIsOpen(form)) EndEditor(false);
                });
            });
        });
    });
    g_CurItem.oid = task_;
    g_CurItem.kind = kItemTask;
    g_SelectedDate = DateRec(2026, 12, 10);
    Command(IDM_EDIT_ITEM);
    pt::DropModalActions();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(pt::DialogIsOpen(form));
    EXPECT_TRUE(timeLive) << "the reminder's time is live once its date is ticked";
    EXPECT_EQ(focusAfterTick, field) << "the focus left the reminder date it ticked";
    EXPECT_EQ(popUp, (std::vector<std::u16string>{u"Set Date", u"No Date"}));
    EXPECT_TRUE(testsupport::StoreBytes() == before) << "the task was saved without the user's Done";
    ExpectNoBoxShown();
    CloseProgram();
}

TEST_F(FormDateFields, TheAppointmentAndTaskFormsOfA52DeviceStayOpenAfterTheChooser) { RunCases({5, true}); }

TEST_F(FormDateFields, TheFormsAndTheContactDialogOfA42DeviceStayOpenAfterTheChooser) { RunCases({4, true}); }

TEST_F(FormDateFields, TheTaskFormWithTheDateKeysOffStaysOpenAfterEnterClearsAField) { RunCases({5, false}); }

}  // namespace
