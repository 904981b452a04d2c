// The contact editor: the device's own editor on version 5 and later (the device's card comes up),
// the program's contact dialog before that, and copy and delete of the current contact. The dialog
// in the whole program writes only what the user changed.
#include "editors/cts_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/app_settings.h"
#include "core/cat_file.h"
#include "core/cat_record.h"
#include "core/cmd_line.h"
#include "core/cts_loading.h"
#include "core/cts_record.h"
#include "core/cur_item.h"
#include "core/id_index.h"
#include "core/pim_state.h"
#include "core/poom_session.h"
#include "core/text_util.h"
#include "core/view_id.h"
#include "editors/editor_state.h"
#include "editors/item_commands.h"
#include "lists/list_commands.h"
#include "platform/cedb.h"
#include "platform/commctrl.h"
#include "platform/controls.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/memory.h"
#include "platform/shell.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_pim.h"
#include "platform/testing_user.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "tests/editors/program_device.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/list_box_tap.h"

namespace {

class CtsEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The contact dialog's birthday field is a date-time picker, which the tests drive with
        // DTM_SETSYSTEMTIME, so the date classes are registered before any dialog is made.
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES};
        InitCommonControlsEx(&init);
        StartPoomSession(nullptr);
        // Every helper below calls through GetPoomApp(), so a missing session ends the test here
        // rather than later at a null pointer.
        ASSERT_NE(GetPoomApp(), nullptr);
        // The order of these appends is the order of the dialog's category rows: 0 is Family, 1 is
        // Home and 2 is Work. The LB_SETSEL indexes and RowSelected calls below rely on it; the
        // new-contact test ticks rows 0 and 2 and gets "Family, Work".
        for (const char16_t* name : {u"Family", u"Home", u"Work"}) {
            CatRecord cat;
            cat.name = name;
            g_CatList.Append(cat);
        }
        // The commands act on the current view and on g_CurItem, so both are set to a known start
        // before each test.
        ViewId = kViewContacts;
        ResetSelection();
        platform::testing::ClearPimItemsDisplayed();
        platform::testing::ClearDialogs();
        platform::testing::ClearMessageBoxes();
    }
    void TearDown() override {
        // Tests change these two settings (the copy-and-delete test sets firstLast, the
        // refused-delete test clears confirmDel), so they are put back for the next test.
        g_Settings.confirmDel = 1;
        g_Settings.firstLast = 0;
        g_CatList.RemoveAll();
        g_CtsList.RemoveAll();
        ResetSelection();
        EndPoomSession();
        platform::testing::ClearPimItemsDisplayed();
        platform::testing::ClearDialogs();
        platform::testing::ClearMessageBoxes();
    }
    // A major version of 4 makes the edit and new commands show the program's own contact dialog
    // instead of the device's card. It must be called before the command runs.
    void UseOwnDialog() {
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = 4;
        device.SetProfile(profile);
    }
    // AddContact saves a contact straight through POOM, with a fixed birthday of 17 May 1980, and
    // returns the store's object id. The id stays -1 if get_Oid does not fill it.
    static LONG AddContact(const char16_t* first, const char16_t* last, const char16_t* categories) {
        PoomPtr<IDispatch> item;
        EXPECT_EQ(GetPoomApp()->CreateItem(olContactItem, item.Out()), S_OK);
        const PoomPtr<IContact> contact = QueryPoom<IContact>(item.Get(), IID_IContact);
        contact->put_FirstName(first);
        contact->put_LastName(last);
        contact->put_Categories(categories);
        contact->put_Birthday(DateRecToPoom(GetPoomApp(), DateRec(1980, 5, 17)));
        EXPECT_EQ(contact->Save(), S_OK);
        LONG oid = -1;
        contact->get_Oid(&oid);
        return oid;
    }
    // Select sets only the current item that EditContactCmd, CopyCurrentCts and DeleteCtsCmd act
    // on; the list's own selection is left alone.
    static void Select(LONG oid) {
        g_CurItem.oid = oid;
        g_CurItem.kind = kItemContact;
    }
    static std::u16string Prop(LONG oid, HRESULT (IContact::*get)(BSTR*)) {
        const PoomPtr<IContact> contact = GetPoomItem<IContact>(GetPoomApp(), oid, IID_IContact);
        if (!contact) return u"<none>";
        BSTR text = nullptr;
        (contact.Get()->*get)(&text);
        return TakeBstr(text);
    }
    // Birthday returns the stored DATE, or 0 when no contact has the oid.
    static DATE Birthday(LONG oid) {
        const PoomPtr<IContact> contact = GetPoomItem<IContact>(GetPoomApp(), oid, IID_IContact);
        DATE date = 0;
        if (contact) contact->get_Birthday(&date);
        return date;
    }
    // The command carries BN_CLICKED and the button id, as a tap on that button would; an lParam
    // of 0 gives no control handle.
    static void Press(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // LB_GETSEL gives a positive value for a selected row, 0 for an unselected one and a negative
    // error for a bad index, so only a selected row gives true.
    static bool RowSelected(HWND dialog, int row) {
        return SendDlgItemMessageW(dialog, IDC_ITEM_CATEGORIES, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0;
    }

    // The edit threads give up on the system editor, which never comes up here, after three seconds.
    static constexpr int kEditThreadMs = 4000;
    // The ProgramDevice whose profile UseOwnDialog lowers.
    ProgramDevice device;
};

TEST_F(CtsEditorTest, VersionFiveOpensTheDevicesEditor) {
    const LONG oid = AddContact(u"Ann", u"Lee", u"");
    Select(oid);
    // Each command opens the device's card over the program; the user closes both.
    for (int card = 0; card < 2; ++card)
        platform::testing::ActInsideModalLoop([] { PostMessageW(platform::testing::ShownItemCard(), WM_CLOSE, 0, 0); });
    // With the default profile both commands show the device's card: the edit shows the current
    // contact's oid and the new one shows oid 0. That gives the list {oid, 0}, and no program
    // dialog is shown.
    EditContactCmd();
    NewContactCmd();
    EXPECT_EQ(platform::testing::PimItemsDisplayed(), (std::vector<CEOID>{static_cast<CEOID>(oid), 0}));
    EXPECT_TRUE(platform::testing::DialogsShown().empty());
    // The sleep outlasts the edit threads' timeout, so no thread started by the two commands is
    // still running when TearDown ends the session.
    std::this_thread::sleep_for(std::chrono::milliseconds(kEditThreadMs));
}

TEST_F(CtsEditorTest, OwnDialogEntersANewContact) {
    UseOwnDialog();
    platform::testing::ActInsideDialog([](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_CTS_FIRST_NAME, u"Bea");
        SetDlgItemTextW(dialog, IDC_CTS_LAST_NAME, u"Stone");
        SetDlgItemTextW(dialog, IDC_CTS_MOBILE, u"555-0100");
        SetDlgItemTextW(dialog, IDC_CTS_EMAIL, u"bea@example.org");
        // LB_SETSEL takes the flag in wParam and the row in lParam, the reverse of LB_GETSEL.
        // These two calls tick Family (row 0) and Work (row 2).
        SendDlgItemMessageW(dialog, IDC_ITEM_CATEGORIES, LB_SETSEL, TRUE, 0);
        SendDlgItemMessageW(dialog, IDC_ITEM_CATEGORIES, LB_SETSEL, TRUE, 2);
        SYSTEMTIME birthday = DateRec(1990, 2, 3);
        SendDlgItemMessageW(dialog, IDC_CTS_BIRTHDAY, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&birthday));
        // The repaint and pump come before the screenshot so that the typed values are drawn in
        // the saved image.
        InvalidateRect(dialog, nullptr, TRUE);
        platform::testing::PumpUntilIdle();
        EXPECT_TRUE(platform::testing::SaveScreenshot(std::filesystem::path(QV_TEST_OUTPUT_DIR) / "contact_dialog.png"));
        Press(dialog, IDM_DLG_DONE);
    });
    // The dialog is modal, so the callback is queued first and runs inside the dialog that
    // NewContactCmd opens. The command returns only after Done ends it.
    NewContactCmd();
    const auto shown = platform::testing::DialogsShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].result, IDM_DLG_DONE);
    ASSERT_EQ(g_CtsList.Size(), 1);
    const LONG oid = g_CtsList[0].oid;
    EXPECT_EQ(Prop(oid, &IContact::get_FirstName), u"Bea");
    EXPECT_EQ(Prop(oid, &IContact::get_MobileTelephoneNumber), u"555-0100");
    EXPECT_EQ(Prop(oid, &IContact::get_Email1Address), u"bea@example.org");
    EXPECT_EQ(Prop(oid, &IContact::get_Categories), u"Family, Work");
    // The expected birthday goes through DayToPoom, while AddContact stores its birthday through
    // DateRecToPoom.
    EXPECT_EQ(Birthday(oid), DayToPoom(GetPoomApp(), DateRec(1990, 2, 3)));
    EXPECT_TRUE(platform::testing::PimItemsDisplayed().empty());
}

TEST_F(CtsEditorTest, OwnDialogKeepsWhatWasTypedWhenTheStoreRefusesTheSave) {
    UseOwnDialog();
    bool stayedOpen = false;
    platform::testing::ActInsideDialog([&stayedOpen](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_CTS_FIRST_NAME, u"Bea");
        // Only the next IContact::Save fails. The failure is cleared before the second Done, which
        // is then saved.
        platform::testing::FailPimCall("IContact::Save");
        Press(dialog, IDM_DLG_DONE);
        platform::testing::ClearPimFailures();
        stayedOpen = platform::testing::DialogIsOpen(dialog);
        EXPECT_EQ(DlgItemText(dialog, IDC_CTS_FIRST_NAME, 64), u"Bea");
        // A refused save leaves no own-change mark.
        EXPECT_EQ(g_ChangeMarks.ownChange, 0);
        Press(dialog, IDM_DLG_DONE);  // the second try is taken
    });
    NewContactCmd();
    EXPECT_TRUE(stayedOpen) << "a refused save ends the dialog as if saved";
    const auto boxes = platform::testing::MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(u"Contact Save"), std::u16string::npos);
    ASSERT_EQ(g_CtsList.Size(), 1);
    EXPECT_EQ(Prop(g_CtsList[0].oid, &IContact::get_FirstName), u"Bea");
}

TEST_F(CtsEditorTest, AFullStoreSaysWhichKindIsFull) {
    UseOwnDialog();
    AddContact(u"Ann", u"Lee", u"");
    AddContact(u"Cal", u"Moss", u"");
    platform::testing::ActInsideDialog([](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_CTS_FIRST_NAME, u"Bea");
        // Store::Save failing with E_OUTOFMEMORY is reported as a full store. The message counts
        // the two contacts already held, not the refused new one.
        platform::testing::FailPimCall("Store::Save", E_OUTOFMEMORY);
        Press(dialog, IDM_DLG_DONE);
        platform::testing::ClearPimFailures();
        // Cancel ends the dialog after the error box, so that NewContactCmd can return.
        Press(dialog, IDM_DLG_CANCEL);
    });
    NewContactCmd();
    const auto boxes = platform::testing::MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"The store is full: it holds 2 contacts, the most it can keep.");
}

TEST_F(CtsEditorTest, OwnDialogEditsAContact) {
    UseOwnDialog();
    // The stored text "work, HOME" differs from the category names in case and has a blank after
    // the comma, yet it still ticks the Home and Work rows.
    const LONG oid = AddContact(u"Cal", u"Moss", u"work, HOME");
    Select(oid);
    bool family = true, home = false, work = false;
    std::u16string first;
    platform::testing::ActInsideDialog([&](HWND dialog) {
        family = RowSelected(dialog, 0);
        home = RowSelected(dialog, 1);
        work = RowSelected(dialog, 2);
        WCHAR text[64] = {};
        GetDlgItemTextW(dialog, IDC_CTS_FIRST_NAME, text, 64);
        first = text;
        // Row -1 applies the flag to every row, so this clears all ticks and the saved categories
        // become empty.
        SendDlgItemMessageW(dialog, IDC_ITEM_CATEGORIES, LB_SETSEL, FALSE, -1);
        // GDT_NONE leaves the picker without a date, which is saved as POOM_NO_DATE.
        SendDlgItemMessageW(dialog, IDC_CTS_BIRTHDAY, DTM_SETSYSTEMTIME, GDT_NONE, 0);
        // The 1200-character note is used to show that notes of that length are stored whole.
        SetDlgItemTextW(dialog, IDC_ITEM_NOTES, std::u16string(1200, u'n').c_str());
        Press(dialog, IDM_DLG_DONE);
    });
    EditContactCmd();
    EXPECT_EQ(first, u"Cal");
    EXPECT_FALSE(family);
    EXPECT_TRUE(home);  // names match their category without regard to case or a leading blank
    EXPECT_TRUE(work);
    EXPECT_EQ(Prop(oid, &IContact::get_Categories), u"");
    EXPECT_EQ(Birthday(oid), POOM_NO_DATE);
    EXPECT_EQ(Prop(oid, &IContact::get_Body).size(), 1200u) << "notes are kept whole";
}

TEST_F(CtsEditorTest, CopyAndDeleteTheCurrentContact) {
    const LONG oid = AddContact(u"Dee", u"Park", u"");
    ReloadCtsByOid(oid);
    Select(oid);
    CopyCurrentCts();
    ASSERT_EQ(g_CtsList.Size(), 2);
    // The copy's place in the list is not assumed: its oid is whichever of the two rows is not the
    // original.
    const LONG copy = g_CtsList[0].oid == oid ? g_CtsList[1].oid : g_CtsList[0].oid;
    EXPECT_EQ(Prop(copy, &IContact::get_LastName), u"Park");

    // firstLast set to 1 makes the confirm text name the contact "Dee Park". The IDNO answer keeps
    // the contact, and the IDYES answer deletes it, so two boxes are shown.
    g_Settings.firstLast = 1;
    platform::testing::AnswerMessageBox(IDNO);
    DeleteCtsCmd();
    EXPECT_EQ(Prop(oid, &IContact::get_FirstName), u"Dee");
    platform::testing::AnswerMessageBox(IDYES);
    DeleteCtsCmd();
    EXPECT_EQ(Prop(oid, &IContact::get_FirstName), u"<none>");
    // After the delete, only the copy is left in the list.
    EXPECT_EQ(g_CtsList.Size(), 1);
    const auto boxes = platform::testing::MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, u"Are you sure you want to delete the contact 'Dee Park'?");
}

TEST_F(CtsEditorTest, ADeleteTheStoreRefusesKeepsTheContact) {
    const LONG oid = AddContact(u"Dee", u"Park", u"");
    ReloadCtsByOid(oid);
    Select(oid);
    // With confirmDel cleared, no question is asked, so the last box must be the not-deleted error
    // itself.
    g_Settings.confirmDel = 0;
    platform::testing::FailPimCall("IContact::Delete");
    DeleteCtsCmd();
    platform::testing::ClearPimFailures();
    EXPECT_EQ(Prop(oid, &IContact::get_FirstName), u"Dee");
    ASSERT_EQ(g_CtsList.Size(), 1);
    EXPECT_EQ(g_CtsList[0].oid, oid);
    const auto boxes = platform::testing::MessageBoxesShown();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, kItemNotDeletedText);
    // A refused delete leaves no own-change mark, and the contact stays in both the store and the
    // list.
    EXPECT_EQ(g_ChangeMarks.ownChange, 0);
}

}  // namespace

namespace {

namespace pt = platform::testing;

// The program's own contact dialog (device version 4.2) on a contact that devicectl imported from a
// contacts file, with "catinfo.dat" naming the program's categories: Done writes only what the user
// changed, and nothing when nothing was.
class OwnContactDialog : public frametest::ProgramTest {
protected:
    // The version 4.2 profile, catinfo.dat, the imported contact and the start-on-contacts setting
    // are all put in place before Open starts the program. The program then starts with the three
    // categories as its dialog rows and shows the contact in its list.
    OwnContactDialog() {
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = 4;
        profile.osMinor = 2;
        device_.SetProfile(profile);
        WriteCatInfo({"Family", "Home", "Work"});
        Devicectl({"pim", "import", std::string(QV_FIXTURES_DIR) + "/pim/contact_in_project.vcf"});
        WriteSetting(u"STARTON30", kStartContacts);
        Open();
    }

    // "catinfo.dat" as the program writes it, one record of the default colour and icon a name.
    void WriteCatInfo(std::initializer_list<const char*> names) {
        // The file is written in binary mode so each "\n" is written unchanged. The first line
        // holds the number of records that follow.
        std::ofstream file(device_.HostPath(ProgramFolderFile(kCatFileName)), std::ios::binary);
        file << names.size() << "\n";
        for (const char* name : names)
            file << "ZQCAT2\n2\n" << name << "\n-1\n-1\n7208960\n-1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";
    }

    // ContactNamed returns the oid of the first loaded contact with that last name, or kNoId when
    // none has it.
    static LONG ContactNamed(const char16_t* last) {
        for (const CtsRecord& cts : g_CtsList)
            if (cts.lastName == last) return cts.oid;
        return kNoId;
    }

    // Every value the store holds of the contact, by property, as bytes.
    static std::map<CEPROPID, std::string> StoredValues(LONG oid) {
        // StoredValues reads the Contacts Database in pim.vol directly, not through POOM. The
        // comparison therefore covers every stored property, including those the dialog does not
        // show.
        std::map<CEPROPID, std::string> values;
        CEGUID volume{};
        EXPECT_TRUE(CeMountDBVolEx(&volume, u"pim.vol", nullptr, OPEN_EXISTING));
        const HANDLE db = CeOpenDatabaseInSession(nullptr, &volume, nullptr, u"Contacts Database", nullptr,
                                                  CEDB_AUTOINCREMENT, nullptr);
        EXPECT_NE(db, INVALID_HANDLE_VALUE);
        LPBYTE buffer = nullptr;
        DWORD size = 0;
        // Each call reads the next record and returns 0 after the last one. Records of other oids
        // are skipped. CEDB_ALLOWREALLOC lets the call grow the single buffer, which is freed once
        // after the loop.
        for (;;) {
            WORD count = 0;
            const CEOID read =
                CeReadRecordPropsEx(db, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size, GetProcessHeap());
            if (read == 0) break;
            if (read != static_cast<CEOID>(oid)) continue;
            const auto* props = reinterpret_cast<const CEPROPVAL*>(buffer);
            for (WORD i = 0; i < count; ++i) values[props[i].propid] = ValueBytes(props[i]);
        }
        if (buffer) HeapFree(GetProcessHeap(), 0, buffer);
        CloseHandle(db);
        CeUnmountDBVol(&volume);
        return values;
    }
    // ValueBytes returns text as its UTF-16 code units, a blob or stream as its bytes, and any
    // other value as the bytes of its union member. For example, a CEVT_I2 gives 2 bytes and a
    // CEVT_FILETIME gives 8.
    static std::string ValueBytes(const CEPROPVAL& prop) {
        const auto bytes = [](const void* data, std::size_t size) {
            return std::string(static_cast<const char*>(data), size);
        };
        switch (TypeFromPropID(prop.propid)) {
        case CEVT_LPWSTR: return TextBytes(prop.val.lpwstr);
        case CEVT_BLOB:
        case CEVT_STREAM: return bytes(prop.val.blob.lpb, prop.val.blob.dwCount);
        case CEVT_FILETIME: return bytes(&prop.val.filetime, sizeof prop.val.filetime);
        case CEVT_R8: return bytes(&prop.val.dblVal, sizeof prop.val.dblVal);
        case CEVT_I2:
        case CEVT_UI2: return bytes(&prop.val.uiVal, sizeof prop.val.uiVal);
        default: return bytes(&prop.val.ulVal, sizeof prop.val.ulVal);
        }
    }
    // TextBytes gives two bytes per code unit with no terminator, so "555-0199" becomes 16 bytes.
    // This matches what ValueBytes returns for a text property.
    static std::string TextBytes(std::u16string_view text) {
        return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
    }
    static std::u16string Categories(LONG oid) {
        const PoomPtr<IContact> contact = GetPoomItem<IContact>(GetPoomApp(), oid, IID_IContact);
        BSTR text = nullptr;
        if (contact) contact->get_Categories(&text);
        return TakeBstr(text);
    }

    // The contact's row tapped in the list and opened, then Edit in its preview; `user` acts in the
    // dialog that opens.
    static void EditInDialog(LONG oid, const std::function<void(HWND dialog)>& user) {
        // The contact's row is found by oid in g_CtsRows. The assert stops the test when the
        // contact has no row.
        int row = -1;
        for (int i = 0; i < g_CtsRows.Size(); ++i)
            if (g_CtsRows[i].id == oid) row = i;
        ASSERT_GE(row, 0);
        // A tap on the row and Enter open the contact's preview. The asserts check the view and
        // the current item before Edit is chosen.
        TapListRow(g_CtsListWnd, row);
        pt::Key(VK_RETURN);
        pt::PumpUntilIdle();
        ASSERT_EQ(ViewId, kViewContactPreview);
        ASSERT_EQ(g_CurItem.oid, oid);
        // The callback is queued before Command(IDM_EDIT_ITEM) because the dialog is modal. The
        // count of one dialog afterwards expects the record of shown dialogs to be empty at the
        // start.
        pt::ActInsideDialog([&user](HWND dialog) {
            pt::PumpUntilIdle();
            user(dialog);
        });
        Command(IDM_EDIT_ITEM);
        ASSERT_EQ(pt::DialogsShown().size(), 1u);
    }
    // A tap on the field, its text taken back with Backspace and the new text typed.
    static void Retype(HWND dialog, int id, std::u16string_view text) {
        // Retype taps the middle of the field, using screen coordinates from GetWindowRect. It
        // then presses End and one Backspace per character, so an 8-character number takes 8
        // presses, and types the new text through the keyboard.
        const HWND field = GetDlgItem(dialog, id);
        RECT r{};
        GetWindowRect(field, &r);
        pt::Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        pt::PumpUntilIdle();
        pt::Key(VK_END);
        for (int i = GetWindowTextLengthW(field); i > 0; --i) pt::Key(VK_BACK);
        pt::Text(text);
        pt::PumpUntilIdle();
    }
    // The left soft key ends the dialog with IDM_DLG_DONE, as the tests check in DialogsShown.
    static void Done() {
        pt::Key(VK_TSOFT1);
        pt::PumpUntilIdle();
    }
    // Rows gives each row's text with " [x]" added when the row is ticked, for example "Work [x]"
    // for the imported contact.
    static std::vector<std::u16string> Rows(HWND dialog) {
        std::vector<std::u16string> rows;
        const HWND list = GetDlgItem(dialog, IDC_ITEM_CATEGORIES);
        const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (LRESULT row = 0; row < count; ++row) {
            WCHAR text[64] = {};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
            const bool ticked = SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0;
            rows.push_back(std::u16string(text) + (ticked ? u" [x]" : u""));
        }
        return rows;
    }
};

TEST_F(OwnContactDialog, DoneWithoutAChangeWritesNothing) {
    const LONG oid = ContactNamed(u"Hale");
    ASSERT_NE(oid, kNoId);
    const auto before = StoredValues(oid);
    // The picture is a stored property that the dialog does not show, so the before-and-after
    // comparison covers it.
    ASSERT_TRUE(before.count(PIMPR_PICTURE)) << "the picture came with the card";
    const std::u16string categories = Categories(oid);
    std::vector<std::u16string> rows;
    EditInDialog(oid, [&rows](HWND dialog) {
        rows = Rows(dialog);
        Done();
    });
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"Family", u"Home", u"Work [x]"})) << "the categories of catinfo.dat";
    EXPECT_EQ(pt::DialogsShown()[0].result, IDM_DLG_DONE);
    EXPECT_EQ(Categories(oid), categories);
    EXPECT_TRUE(StoredValues(oid) == before) << "the store holds the contact as it was";
}

// The phone changed, and nothing else: the project the contact is in, the category no row names,
// the birthday's time of day, the picture and every field the dialog does not show stay.
TEST_F(OwnContactDialog, APhoneChangeWritesThePhoneAlone) {
    const LONG oid = ContactNamed(u"Hale");
    ASSERT_NE(oid, kNoId);
    // The before and after maps are compared once the mobile number is erased from both, so a
    // change to any other property fails the test.
    auto before = StoredValues(oid);
    const std::u16string categories = Categories(oid);
    // The contact must be in the project before the edit, otherwise keeping the project would
    // prove nothing.
    ASSERT_NE(categories.find(u"Prj:Garden>Beds"), std::u16string::npos);
    EditInDialog(oid, [](HWND dialog) {
        Retype(dialog, IDC_CTS_MOBILE, u"555-0199");
        Done();
    });
    EXPECT_EQ(pt::DialogsShown()[0].result, IDM_DLG_DONE);
    auto after = StoredValues(oid);
    EXPECT_EQ(after[PIMPR_MOBILE_TELEPHONE_NUMBER], TextBytes(u"555-0199"));
    EXPECT_EQ(Categories(oid), categories);
    before.erase(PIMPR_MOBILE_TELEPHONE_NUMBER);
    after.erase(PIMPR_MOBILE_TELEPHONE_NUMBER);
    EXPECT_TRUE(after == before) << "only the phone changed";
    ASSERT_NE(ContactNamed(u"Hale"), kNoId);
    // The program's own record of the contact still lists three categories after the save.
    EXPECT_EQ(g_CtsList[IdIndexGet(oid, g_CtsIdIndex)].categories.Size(), 3);
}

// A category ticked: the project and the category no row names stay beside the ticked ones.
TEST_F(OwnContactDialog, ATickedCategoryKeepsTheProjectAndTheUnlistedCategory) {
    const LONG oid = ContactNamed(u"Hale");
    ASSERT_NE(oid, kNoId);
    EditInDialog(oid, [](HWND dialog) {
        // The tap ticks Home. The names are sorted before the comparison because their order in
        // the stored text is not checked.
        testsupport::TapListBoxRow(GetDlgItem(dialog, IDC_ITEM_CATEGORIES), 1);  // "Home"
        Done();
    });
    std::vector<std::u16string> names;
    ForEachCommaPiece(Categories(oid), [&names](const std::u16string& name) { names.push_back(name); });
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Book club", u"Home", u"Prj:Garden>Beds", u"Work"}));
}

// A contact renamed in the dialog: the file-as name the store derived from its names follows the new
// ones, in the program's list and for other programs (devicectl's listing), so that no program lists
// it by its old name; a file-as name of its own stays through a rename. Done without a change
// writes nothing at all.
TEST_F(OwnContactDialog, ARenameCarriesTheFileAsNameDerivedFromTheNames) {
    const LONG oid = ContactNamed(u"Hale");
    ASSERT_NE(oid, kNoId);
    char hex[16];
    // devicectl lists the contact under its oid in uppercase hex. listed() returns the text from
    // there to the end of that line, or an empty string when the oid is not found.
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(oid));
    const auto listed = [this, &hex] {
        const std::string lines = Devicectl({"pim", "list", "contacts"});
        const std::size_t at = lines.find(hex);
        return at == std::string::npos ? std::string() : lines.substr(at, lines.find('\n', at) - at);
    };
    const auto fileAsInList = [oid] { return g_CtsList[IdIndexGet(oid, g_CtsIdIndex)].fileAs; };
    ASSERT_NE(listed().find("\tHale, Nora\t"), std::string::npos) << listed();

    const std::filesystem::path store = device_.Root() / "pim.vol";
    // The raw bytes of the store file and its "-wal" log are taken before the unchanged Done. Any
    // write fails the check, even a write of equal values.
    const std::string bytes = testsupport::ReadAll(store), logged = testsupport::ReadAll(store.string() + "-wal");
    EditInDialog(oid, [](HWND) { Done(); });
    EXPECT_TRUE(testsupport::ReadAll(store) == bytes && testsupport::ReadAll(store.string() + "-wal") == logged)
        << "Done without a change wrote to the store";

    // Escape goes back from the preview to the list. ClearDialogs then lets the next EditInDialog
    // find exactly one dialog shown.
    const auto backToTheList = [] {
        pt::Key(VK_ESCAPE);  // the Back key, from the contact's preview
        pt::PumpUntilIdle();
        pt::ClearDialogs();
    };
    backToTheList();
    EditInDialog(oid, [](HWND dialog) {
        Retype(dialog, IDC_CTS_LAST_NAME, u"Ward");
        Done();
    });
    EXPECT_NE(listed().find("\tWard, Nora\t"), std::string::npos) << listed();
    EXPECT_EQ(fileAsInList(), u"Ward, Nora");

    // devicectl gives the contact a file-as name of its own. The first-name change that follows
    // must leave that name in place.
    Devicectl({"pim", "set", hex, "--fileas", "Nora of the surveys"});
    pt::PumpUntilIdle();
    backToTheList();
    EditInDialog(oid, [](HWND dialog) {
        Retype(dialog, IDC_CTS_FIRST_NAME, u"Norah");
        Done();
    });
    EXPECT_NE(listed().find("\tNora of the surveys\t"), std::string::npos) << listed();
    EXPECT_EQ(fileAsInList(), u"Nora of the surveys");
    const PoomPtr<IContact> contact = GetPoomItem<IContact>(GetPoomApp(), oid, IID_IContact);
    BSTR first = nullptr;
    if (contact) contact->get_FirstName(&first);
    EXPECT_EQ(TakeBstr(first), u"Norah");
}

}  // namespace
