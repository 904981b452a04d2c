// A text typed key by key on a field row, as the desktop's keyboard gives it (each key down, its
// character, up): the first character opens the row's prompt and the keys after it go on with the
// text, whether they come once the prompt is up or were typed ahead of it. Every row editor whose
// rows open a prompt on a typed character: the wallet's fields, and the number rows of the custom
// recurrence and the custom reminder of the list-style appointment editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/cur_item.h"
#include "editors/appt_editor_state.h"
#include "editors/appt_list_editor.h"
#include "editors/field_list.h"
#include "editors/recur_choices.h"
#include "editors/reminders.h"
#include "platform/commctrl.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/text.h"
#include "resources/resource.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/desktop_typing.h"
#include "tests/support/editor_steps.h"
#include "tests/support/stored_pattern.h"
#include "ui/list_view_calls.h"
#include "wallet/wlt_dialogs.h"
#include "wallet/wlt_file.h"
#include "wallet/wlt_item.h"

namespace {

namespace pt = platform::testing;

constexpr int kBankAccount = 0;  // the wallet template of "PIN Number" and "Website"

enum class Editor { WalletFields, Recurrence, ReminderTimes };
enum class Timing { AfterThePromptOpens, TypedAhead };

struct Case {
    const char* what;
    Editor editor;
    const char16_t* row;  // the row's label, up to its colon
    const char* typed;
    const char16_t* drawn;   // what the row shows after Done
    const char16_t* stored;  // what the store then holds
};

constexpr Case kCases[] = {
    {"a masked PIN", Editor::WalletFields, u"PIN Number", "4321", u"****", u"4321"},
    {"a website", Editor::WalletFields, u"Website", "abcd", u"abcd", u"abcd"},
    {"an account number, whose letter keys give digits", Editor::WalletFields, u"Account Number", "5678", u"5678",
     u"5678"},
    {"a bank name, typed with automatic capitals", Editor::WalletFields, u"Bank Name", "abcd", u"abcd", u"abcd"},
    {"a recurrence's interval", Editor::Recurrence, u"Every", "12", u"12", u"12"},
    {"a reminder's minutes", Editor::ReminderTimes, u"Minutes", "45", u"45", u"45"},
};

// What the user saw: the prompt's text before Done, and the row's texts after it.
struct Seen {
    std::u16string prompt;
    std::vector<std::u16string> row;
};

class TypedOnRow : public frametest::ProgramTest {
protected:
    TypedOnRow() {
        FreezeTestDay();
        WriteSetting(u"STARTON30", kStartMonth);
        WriteSetting(u"LISTEDIT", 1);
        WriteSetting(u"AUTOCAPS", 2);  // no automatic capitals: the rows hold what was typed
    }

    static int RowOf(const std::u16string& label) {
        const ValSnapArray& rows = FieldListRows();
        for (int i = 0; i < rows.Size(); ++i)
            if (rows[i].label.starts_with(label)) return i;
        return -1;
    }

    // The row's texts as the list draws them now.
    static std::vector<std::u16string> RowTexts(HWND list, int row) {
        pt::DrawRecord record;
        InvalidateRect(list, nullptr, TRUE);
        pt::PumpUntilIdle();
        RECT r{};
        r.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
        std::vector<std::u16string> texts;
        for (const auto& drawn : record.ScreenTextsIn(r)) texts.push_back(drawn.text);
        return texts;
    }

    // On the dialog's list: the row tapped, the text typed on it and the prompt its first key opened
    // closed with Done; what was seen goes to `seen`.
    static void TypeOnRow(HWND dialog, int listId, const Case& c, Timing timing, Seen& seen) {
        const HWND list = GetDlgItem(dialog, listId);
        const int row = RowOf(c.row);
        ASSERT_GE(row, 0) << platform::ToUtf8(c.row);
        testsupport::TapFieldRow(list, row);
        const std::string typed = c.typed;
        pt::ActInsideDialog([&seen, typed, timing](HWND prompt) {
            if (timing == Timing::AfterThePromptOpens) {
                testsupport::TypeOnDesktop(typed.substr(1));
                pt::PumpUntilIdle();
            }
            WCHAR text[64] = {};
            GetDlgItemTextW(prompt, IDC_PROMPT_EDIT, text, 64);
            seen.prompt = text;
            pt::Key(VK_TSOFT1);  // Done
        });
        testsupport::TypeOnDesktop(timing == Timing::TypedAhead ? typed : typed.substr(0, 1));
        pt::PumpUntilIdle();
        seen.row = RowTexts(list, row);
    }

    // The wallet's item "my bank": its fields form opened, the case typed, Done; the field's value as
    // the wallet file then holds it.
    std::u16string TypeInWallet(const Case& c, Timing timing, Seen& seen) {
        WriteWallet([] {
            WltItem bank = g_Wlt.templates[kBankAccount];
            bank.name = u"my bank";
            bank.itemId = g_Wlt.nextItemId++;
            g_Wlt.items.Append(bank);
        });
        Open();
        Command(IDM_VIEW_WALLET);
        g_Wlt.selection = 0;
        pt::ActInsideDialog([&](HWND form) {
            TypeOnRow(form, IDC_WLT_FIELD_LIST, c, timing, seen);
            pt::Key(VK_TSOFT1);
        });
        EditWltItemFields();
        pt::PumpUntilIdle();
        // The file read anew, as the next start reads it.
        WltState running;
        std::swap(running, g_Wlt);
        g_Wlt.locked = 0;
        ReadWalletFile();
        std::u16string stored = u"(no such field)";
        for (const WltEntry& field : g_Wlt.items.Size() ? g_Wlt.items[0].fields : RecordArray<WltEntry>())
            if (field.label == c.row) stored = field.value;
        std::swap(running, g_Wlt);
        return stored;
    }

    // An appointment opened in the list-style editor; its custom recurrence (a custom week) or its
    // custom reminder (ticked) opened, the case typed, Done in both; the number the store then holds.
    std::u16string TypeInAppointment(const Case& c, Timing timing, Seen& seen) {
        LONG oid = -1;
        {
            Store store;
            oid = store.Appt(u"Choir", DateRec(2026, 12, 10, 18, 0), 60);
        }
        Open();
        const bool recurrence = c.editor == Editor::Recurrence;
        pt::ActInsideDialog([&](HWND editor) {
            const HWND list = GetDlgItem(editor, IDC_APPT_FIELD_LIST);
            if (recurrence) {
                LvSelectRow(list, FindValSnapFor(&g_ApptEditor.occurs));
                for (int i = 0; i < kRecurCustomWeek; ++i) SendMessageW(list, WM_KEYDOWN, VK_RIGHT, 0);
            }
            pt::ActInsideDialog([&](HWND dialog) {
                const int listId = recurrence ? IDC_RECUR_FIELD_LIST : IDC_REMINDER_FIELD_LIST;
                if (!recurrence) {
                    const HWND rows = GetDlgItem(dialog, listId);
                    LvSelectRow(rows, FindValSnapFor(&g_CustomReminder.useCustom));
                    SendMessageW(rows, WM_KEYDOWN, VK_RETURN, 0);
                }
                TypeOnRow(dialog, listId, c, timing, seen);
                pt::Key(VK_TSOFT1);
            });
            SendMessageW(editor, WM_COMMAND, recurrence ? IDM_CUSTOM_RECURRENCE : IDM_CUSTOM_REMINDER, 0);
            pt::Key(VK_TSOFT1);
        });
        g_CurItem.oid = oid;
        g_CurItem.kind = kItemAppt;
        EditApptInListEditor();
        pt::PumpUntilIdle();
        const PoomPtr<IAppointment> appt = GetPoomItem<IAppointment>(GetPoomApp(), oid, IID_IAppointment);
        if (!appt) return u"(no appointment)";
        LONG number = -1;
        if (recurrence) number = testsupport::StoredPatternOf(appt.Get()).interval;
        else appt->get_ReminderMinutesBeforeStart(&number);
        return platform::FormatW(u"%d", static_cast<int>(number));
    }
};

// The prompt opened holding the first character selected, so the next key replaced it: "4321" typed
// on the PIN row was stored as "321", with nothing but three stars to show for it.
TEST_F(TypedOnRow, TheFirstKeyStartsTheTextAndTheNextKeysGoOnWithIt) {
    for (const Timing timing : {Timing::AfterThePromptOpens, Timing::TypedAhead}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.what) + ", " + c.typed +
                         (timing == Timing::TypedAhead ? " typed ahead of the prompt" : " typed as the prompt is up"));
            CloseProgram();
            Seen seen;
            const std::u16string stored =
                c.editor == Editor::WalletFields ? TypeInWallet(c, timing, seen) : TypeInAppointment(c, timing, seen);
            EXPECT_EQ(platform::ToUtf8(seen.prompt), c.typed);
            std::string drawn;
            for (const std::u16string& text : seen.row) drawn += "[" + platform::ToUtf8(text) + "] ";
            EXPECT_NE(std::find(seen.row.begin(), seen.row.end(), c.drawn), seen.row.end()) << "the row draws " << drawn;
            EXPECT_EQ(stored, c.stored);
        }
    }
}

}  // namespace
