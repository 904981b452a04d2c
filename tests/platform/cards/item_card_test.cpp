// The device's own cards, driven through their windows as a user would: the Display call opens the
// card over the logged-on window and returns once it is closed; Done stores the item once, Cancel,
// Close and Back store nothing; bad values are named and keep the form open.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/commctrl.h"
#include "platform/controls.h"
#include "platform/shell.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/testing_gdi.h"
#include "platform/text.h"
#include "platform/time.h"
#include "platform/testing_user.h"
#include "platform/user.h"
#include "tests/platform/pim/pim_test_support.h"
#include "tests/support/solid_bmp.h"
#include "user/system_metrics.h"

namespace {

using pimtest::Ole;
using pimtest::Ref;
using platform::testing::ItemCardControl;
using platform::testing::ShownItemCard;

std::vector<UINT> g_notices;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= PIM_ITEM_CREATED_LOCAL && message <= PIM_ITEM_CHANGED_REMOTE) {
        g_notices.push_back(message);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ItemCards : public pimtest::PimTest {
protected:
    void SetUp() override {
        PimTest::SetUp();
        g_notices.clear();
        platform::testing::ClearMessageBoxes();
        WNDCLASSW wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = u"QvCardOwner";
        RegisterClassW(&wc);
        owner = CreateWindowExW(0, u"QvCardOwner", u"Vestral Agenda", WS_POPUP | WS_VISIBLE, 0, 0, 240, 300, nullptr,
                                nullptr, nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        app->Logoff();
        ASSERT_EQ(app->Logon(reinterpret_cast<LONG_PTR>(owner)), S_OK);
        for (const int folder : {olFolderContacts, olFolderCalendar, olFolderTasks}) Subscribe(folder);
    }
    void TearDown() override {
        app->Logoff();
        DestroyWindow(owner);
        platform::testing::ClearMessageBoxes();
        PimTest::TearDown();
    }

    void Subscribe(int folderNumber) {
        IFolder* f = nullptr;
        ASSERT_EQ(app->GetDefaultFolder(folderNumber, &f), S_OK);
        Ref<IFolder> folder(f);
        IItem* item = nullptr;
        folder->QueryInterface(IID_IItem, reinterpret_cast<void**>(&item));
        Ref<IItem> props(item);
        CEPROPVAL v{};
        v.propid = PIMPR_FOLDERNOTIFICATIONS;
        v.val.ulVal = PIMFOLDERNOTIFICATION_ALL;
        ASSERT_EQ(props->SetProps(0, 1, &v), S_OK);
    }

    // Runs `user` inside the card once it is up (the Display call blocks until the card closes). What
    // the steps leave queued the card's own loop handles after them; a card still open after ten
    // seconds is a failure, and closed so that no test waits on it.
    static void WhileCardIsOpen(std::function<void(HWND card)> user) {
        platform::testing::ActInsideModalLoop([user = std::move(user)] {
            const HWND card = ShownItemCard();
            ASSERT_NE(card, nullptr);
            platform::testing::PumpUntilIdle();
            g_fallback = SetTimer(nullptr, 0, kFallbackMs, CloseForgottenCard);
            user(card);
        });
    }
    static void CALLBACK CloseForgottenCard(HWND, UINT, UINT_PTR, DWORD) {
        if (const HWND card = ShownItemCard()) {
            ADD_FAILURE() << "the card was left open";
            PostMessageW(card, WM_CLOSE, 0, 0);
        }
    }
    static void Display(IItem* item) {
        EXPECT_EQ(item->Display(nullptr), S_OK);
        KillTimer(nullptr, g_fallback);
    }
    template <class T>
    static void Display(const Ref<T>& item) {
        EXPECT_EQ(item->Display(), S_OK);
        KillTimer(nullptr, g_fallback);
    }
    static constexpr UINT kFallbackMs = 10000;
    static inline UINT_PTR g_fallback = 0;

    // The system application's "Edit" key, pressed from outside as the program's edit thread does.
    static void PressEditFromOutside() {
        const HWND bar = platform::testing::ShownSoftKeyBar();
        ASSERT_NE(bar, nullptr);
        SendMessageW(bar, WM_COMMAND, 105, 0);
        platform::testing::PumpUntilIdle();
    }

    static void TypeInto(HWND card, const char16_t* label, const char16_t* text) {
        const HWND control = ItemCardControl(card, label);
        ASSERT_NE(control, nullptr) << platform::ToUtf8(label);
        SetFocus(control);
        SendMessageW(control, EM_SETSEL, 0, -1);
        platform::testing::Text(text);
        platform::testing::PumpUntilIdle();
    }

    static void SetDate(HWND card, const char16_t* label, int y, int m, int d) {
        SYSTEMTIME t{};
        t.wYear = static_cast<WORD>(y), t.wMonth = static_cast<WORD>(m), t.wDay = static_cast<WORD>(d);
        ASSERT_TRUE(DateTime_SetSystemtime(ItemCardControl(card, label), GDT_VALID, &t));
    }

    static void SoftKey(const char* which) {
        ASSERT_TRUE(platform::testing::Key(which));
        platform::testing::PumpUntilIdle();
    }
    // A key left for the card's loop, which routes the form's keys (Back, Tab, the arrows).
    static void LastKey(const char* which) { ASSERT_TRUE(platform::testing::Key(which)); }

    int ContactCount() {
        IFolder* f = nullptr;
        app->GetDefaultFolder(olFolderContacts, &f);
        Ref<IFolder> folder(f);
        IPOutlookItemCollection* items = nullptr;
        folder->get_Items(&items);
        Ref<IPOutlookItemCollection> all(items);
        int count = 0;
        all->get_Count(&count);
        return count;
    }

    CEOID SaveContact(const char16_t* first, const char16_t* last) {
        auto c = Create<IContact>(olContactItem);
        c->put_FirstName(first);
        c->put_LastName(last);
        c->put_Email1Address(u"old@example.org");
        EXPECT_EQ(c->Save(), S_OK);
        LONG oid = 0;
        c->get_Oid(&oid);
        return static_cast<CEOID>(oid);
    }

    std::u16string Text(CEOID oid, HRESULT (IContact::*get)(BSTR*)) {
        auto c = Get<IContact>(oid);
        BSTR text = nullptr;
        (c.get()->*get)(&text);
        return pimtest::Take(text);
    }

    int Notices() {
        platform::testing::PumpMessages();
        return static_cast<int>(g_notices.size());
    }

    platform::testing::TestDevice device;
    platform::testing::TestScreen screen;
    HWND owner = nullptr;
};

TEST_F(ItemCards, NewContactIsStoredOnDoneWithItsNewOid) {
    auto contact = Create<IContact>(olContactItem);
    bool sawSummaryFirst = false;
    WhileCardIsOpen([&](HWND card) {
        EXPECT_EQ(GetParent(card), owner);
        WCHAR title[32] = {};
        GetWindowTextW(card, title, 32);
        EXPECT_EQ(std::u16string(title), u"Contacts");
        sawSummaryFirst = !platform::testing::ItemCardInEditMode(card);
        PressEditFromOutside();
        ASSERT_TRUE(platform::testing::ItemCardInEditMode(card));
        EXPECT_EQ(platform::testing::SoftKeyTexts(), (std::vector<std::u16string>{u"Done", u"Cancel"}));
        // The form opens on the first name: typing goes straight there.
        platform::testing::Text(u"Ann");
        platform::testing::PumpUntilIdle();
        TypeInto(card, u"Last name", u"Lee");
        TypeInto(card, u"Mobile tel", u"555-0100");
        TypeInto(card, u"E-mail", u"ann@example.org");
        SetDate(card, u"Birthday", 1980, 5, 17);
        SoftKey("SOFT1");
    });
    Display(contact);
    EXPECT_TRUE(sawSummaryFirst);
    EXPECT_EQ(ShownItemCard(), nullptr);
    LONG oid = 0;
    ASSERT_EQ(contact->get_Oid(&oid), S_OK);
    EXPECT_EQ(Text(static_cast<CEOID>(oid), &IContact::get_FileAs), u"Lee, Ann");
    EXPECT_EQ(Text(static_cast<CEOID>(oid), &IContact::get_MobileTelephoneNumber), u"555-0100");
    EXPECT_EQ(Text(static_cast<CEOID>(oid), &IContact::get_Email1Address), u"ann@example.org");
    DATE birthday = 0;
    Get<IContact>(static_cast<CEOID>(oid))->get_Birthday(&birthday);
    EXPECT_EQ(birthday, Ole(1980, 5, 17));
    EXPECT_EQ(Notices(), 1);
    EXPECT_EQ(g_notices.front(), static_cast<UINT>(PIM_ITEM_CREATED_LOCAL));
}

TEST_F(ItemCards, CancelCloseAndBackLeaveTheStoreAsItWas) {
    const CEOID existing = SaveContact(u"Cal", u"Moss");
    Notices();
    g_notices.clear();
    struct Case {
        const char* name;
        bool newContact;
        bool edit;
        const char* key;  // how the user leaves
    } cases[] = {
        {"new contact, Cancel", true, true, "SOFT2"},
        {"new contact, Back in the form", true, true, "BACK"},
        {"existing contact, Cancel", false, true, "SOFT2"},
        {"existing contact, Back in the form", false, true, "BACK"},
        {"existing contact, Close on its card", false, false, "SOFT2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<IContact> contact = c.newContact ? Create<IContact>(olContactItem) : Get<IContact>(existing);
        WhileCardIsOpen([&](HWND card) {
            if (c.edit) {
                PressEditFromOutside();
                TypeInto(card, u"Last name", u"Changed");
                // Back on a control of the form, not on a text field, so it is not taken as a backspace.
                SetFocus(ItemCardControl(card, u"Birthday"));
            }
            LastKey(c.key);
        });
        Display(contact);
        EXPECT_EQ(ShownItemCard(), nullptr);
        LONG oid = 0;
        EXPECT_EQ(SUCCEEDED(contact->get_Oid(&oid)), !c.newContact);
        EXPECT_EQ(ContactCount(), 1);
        EXPECT_EQ(Text(existing, &IContact::get_LastName), u"Moss");
        EXPECT_EQ(Notices(), 0);
    }
}

TEST_F(ItemCards, EditChangesTheContactAndTheFileAsFollowsItsNames) {
    const CEOID oid = SaveContact(u"Cal", u"Moss");
    Notices();
    g_notices.clear();
    auto contact = Get<IContact>(oid);
    WhileCardIsOpen([&](HWND card) {
        PressEditFromOutside();
        EXPECT_EQ(GetWindowTextLengthW(ItemCardControl(card, u"File as")), 9);  // "Moss, Cal"
        TypeInto(card, u"Last name", u"Stone");
        TypeInto(card, u"Company", u"Harbour Works");
        TypeInto(card, u"Work city", u"Portsmouth");
        TypeInto(card, u"Notes", u"Met at the fair");
        SoftKey("SOFT1");
    });
    Display(contact);
    EXPECT_EQ(Text(oid, &IContact::get_LastName), u"Stone");
    EXPECT_EQ(Text(oid, &IContact::get_FileAs), u"Stone, Cal");
    EXPECT_EQ(Text(oid, &IContact::get_CompanyName), u"Harbour Works");
    EXPECT_EQ(Text(oid, &IContact::get_Body), u"Met at the fair");
    EXPECT_EQ(Text(oid, &IContact::get_Email1Address), u"old@example.org");
    EXPECT_EQ(Notices(), 1);
    EXPECT_EQ(g_notices.front(), static_cast<UINT>(PIM_ITEM_CHANGED_LOCAL));
}

// Done on a form the user left as it was stores nothing: a birthday kept with its time of day is not
// cut to the day the form shows, and no change reaches the program watching the store.
TEST_F(ItemCards, DoneWithoutAChangeLeavesTheStoredContactAlone) {
    const CEOID oid = SaveContact(u"Cal", u"Moss");
    auto stored = Get<IContact>(oid);
    stored->put_Birthday(Ole(1980, 5, 17, 14, 30));
    ASSERT_EQ(stored->Save(), S_OK);
    Notices();
    g_notices.clear();
    auto contact = Get<IContact>(oid);
    WhileCardIsOpen([&](HWND card) {
        PressEditFromOutside();
        ASSERT_TRUE(platform::testing::ItemCardInEditMode(card));
        SoftKey("SOFT1");
    });
    Display(contact);
    EXPECT_EQ(ShownItemCard(), nullptr);
    EXPECT_EQ(Notices(), 0);
    DATE birthday = 0;
    Get<IContact>(oid)->get_Birthday(&birthday);
    EXPECT_EQ(birthday, Ole(1980, 5, 17, 14, 30));
}

TEST_F(ItemCards, ABadValueIsNamedAndTheFormStaysOpen) {
    const CEOID oid = SaveContact(u"Dee", u"Hart");
    auto contact = Get<IContact>(oid);
    WhileCardIsOpen([&](HWND card) {
        PressEditFromOutside();
        TypeInto(card, u"E-mail 2", u"dee.example.org");
        SoftKey("SOFT1");
        ASSERT_EQ(ShownItemCard(), card);
        EXPECT_TRUE(platform::testing::ItemCardInEditMode(card));
        const auto boxes = platform::testing::MessageBoxesShown();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(u"\"dee.example.org\" is not an e-mail address"), std::u16string::npos);
        EXPECT_EQ(GetFocus(), ItemCardControl(card, u"E-mail 2"));
        // February has no 31st: the picker keeps the day within the month, so no impossible date is stored.
        SetDate(card, u"Birthday", 1990, 2, 28);
        SetFocus(ItemCardControl(card, u"Birthday"));
        platform::testing::Key(VK_RIGHT);  // from the month to the day
        platform::testing::Text(u"31");
        platform::testing::PumpUntilIdle();
        TypeInto(card, u"E-mail 2", u"dee@example.org");
        SoftKey("SOFT1");
        EXPECT_EQ(ShownItemCard(), nullptr);
    });
    Display(contact);
    EXPECT_EQ(Text(oid, &IContact::get_Email2Address), u"dee@example.org");
    DATE birthday = 0;
    Get<IContact>(oid)->get_Birthday(&birthday);
    SYSTEMTIME t{};
    ASSERT_TRUE(VariantTimeToSystemTime(birthday, &t));
    EXPECT_EQ(t.wMonth, 2);
    EXPECT_LE(t.wDay, 28);
}

TEST_F(ItemCards, AppointmentAndTaskNeverSavedOpenStraightInTheirForm) {
    struct Case {
        int type;
        const char16_t* title;
    } cases[] = {{olAppointmentItem, u"Calendar"}, {olTaskItem, u"Tasks"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.title));
        IDispatch* made = nullptr;
        ASSERT_EQ(app->CreateItem(c.type, &made), S_OK);
        IItem* raw = nullptr;
        made->QueryInterface(IID_IItem, reinterpret_cast<void**>(&raw));
        made->Release();
        Ref<IItem> item(raw);
        WhileCardIsOpen([&](HWND card) {
            WCHAR title[32] = {};
            GetWindowTextW(card, title, 32);
            EXPECT_EQ(std::u16string(title), c.title);
            ASSERT_TRUE(platform::testing::ItemCardInEditMode(card));
            platform::testing::Text(u"Dentist");
            SoftKey("SOFT1");
        });
        Display(item.get());
        CEOID oid = 0;
        ASSERT_EQ(item->get_Oid(&oid), S_OK);
        CEPROPID subject = PIMPR_SUBJECT;
        CEPROPVAL* values = nullptr;
        ULONG bytes = 0;
        ASSERT_EQ(item->GetProps(&subject, CEDB_ALLOWREALLOC, 1, &values, &bytes, GetProcessHeap()), S_OK);
        EXPECT_EQ(std::u16string(values[0].val.lpwstr), u"Dentist");
        HeapFree(GetProcessHeap(), 0, values);
    }
}

// A note far taller than the card is drawn down to the card's foot, when it opens and as it scrolls.
TEST_F(ItemCards, ALongNoteFillsTheCardToItsFootAsItScrolls) {
    const CEOID oid = SaveContact(u"Cal", u"Moss");
    std::u16string note;
    while (note.size() < 40000) note += u"lorem ipsum dolor sit amet ";
    {
        auto c = Get<IContact>(oid);
        ASSERT_EQ(c->put_Body(note.c_str()), S_OK);
        ASSERT_EQ(c->Save(), S_OK);
    }
    Ref<IContact> contact = Get<IContact>(oid);
    WhileCardIsOpen([&](HWND card) {
        RECT client{};
        GetClientRect(card, &client);
        MapWindowPoints(card, nullptr, reinterpret_cast<POINT*>(&client), 2);
        // Dark pixels in the last rows of the card, right of the labels.
        const auto inkAtFoot = [&] {
            int ink = 0;
            for (int y = client.bottom - 30; y < client.bottom; ++y)
                for (int x = client.left + (client.right - client.left) / 2; x < client.right; ++x)
                    ink += GetRValue(platform::testing::ReadScreenPixel(x, y)) < 128 ? 1 : 0;
            return ink;
        };
        EXPECT_GT(inkAtFoot(), 0) << "opened";
        for (int i = 0; i < 30; ++i) SoftKey("DOWN");
        EXPECT_GT(GetScrollPos(card, SB_VERT), 0);
        EXPECT_GT(inkAtFoot(), 0) << "scrolled into the note";
        LastKey("SOFT2");
    });
    Display(contact);
    EXPECT_EQ(ShownItemCard(), nullptr);
}

// The edit form of a contact, taller than a 240x320 screen, moves by its scroll bar as every list
// does: a tap on an arrow steps a line, a tap on the track pages, and neither takes the form back to
// the field with the caret (the tap left the form where it was, so the fields below "Mobile tel" were
// reached only by dragging the thumb or by Tab).
TEST_F(ItemCards, TheFormMovesByTheArrowsAndTrackOfItsScrollBar) {
    const CEOID oid = SaveContact(u"Cal", u"Moss");
    Ref<IContact> contact = Get<IContact>(oid);
    HWND form = nullptr;
    HWND last = nullptr;  // the form's last field
    int page = 0;
    std::vector<int> after;  // the form's position after each tap
    bool lastShown = false;
    WhileCardIsOpen([&](HWND card) {
        PressEditFromOutside();
        const HWND first = ItemCardControl(card, u"First name");
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(GetFocus(), first);
        form = GetParent(first);
        last = ItemCardControl(card, u"Notes");
        ASSERT_NE(last, nullptr);
        RECT client{};
        GetClientRect(form, &client);
        page = client.bottom;
        MapWindowPoints(form, nullptr, reinterpret_cast<POINT*>(&client), 2);
        // The window's own bar, right of its client area, with a square arrow at each end.
        const int width = GetSystemMetrics(SM_CXVSCROLL);
        const int x = client.right + width / 2;
        const int arrow = std::min<int>(width, (client.bottom - client.top) / 2);
        const POINT up{x, client.top + arrow / 2}, down{x, client.bottom - arrow / 2};
        const POINT trackAbove{x, client.top + arrow + 2}, trackBelow{x, client.bottom - arrow - 2};
        // Each tap is left to the card's own loop, and the position read once the loop has handled it.
        const auto tap = [&](POINT at) {
            platform::testing::ActInsideModalLoop([at] { platform::testing::Tap(at.x, at.y); });
            platform::testing::ActInsideModalLoop([&] { after.push_back(GetScrollPos(form, SB_VERT)); });
        };
        tap(down);
        tap(trackBelow);
        for (int i = 0; i < 60; ++i) tap(down);
        platform::testing::ActInsideModalLoop([&] {
            RECT shown{}, field{};
            GetClientRect(form, &shown);
            MapWindowPoints(form, nullptr, reinterpret_cast<POINT*>(&shown), 2);
            GetWindowRect(last, &field);
            lastShown = field.top >= shown.top && field.bottom <= shown.bottom;
        });
        tap(trackAbove);
        tap(up);
        platform::testing::ActInsideModalLoop([] { LastKey("SOFT2"); });
    });
    Display(contact);
    ASSERT_EQ(after.size(), 64u);
    EXPECT_GT(after[0], 0) << "the down arrow moved the form";
    EXPECT_LT(after[0], page / 2) << "by a line";
    EXPECT_GE(after[1] - after[0], page * 3 / 4) << "the track below the thumb moved it by a page";
    const int foot = after[61];
    EXPECT_GT(foot, after[1]);
    EXPECT_TRUE(lastShown) << "the arrow reached the last field";
    EXPECT_GE(foot - after[62], page * 3 / 4) << "the track above the thumb moved it back by a page";
    EXPECT_GT(after[63], 0) << "the up arrow went back to the field with the caret";
    EXPECT_LT(after[62] - after[63], page / 2) << "the up arrow stepped by a line";
    EXPECT_EQ(Text(oid, &IContact::get_LastName), u"Moss");
}

// A note far longer than the head the card wraps when it opens: the scroll bar's thumb dragged to the
// foot (again, as the bar grows once the whole note is wrapped) shows the note's last words.
TEST_F(ItemCards, ANoteLongerThanItsWrappedHeadScrollsToItsLastWords) {
    const CEOID oid = SaveContact(u"Cal", u"Moss");
    std::u16string note;
    // Some thirty thousand characters: long enough, yet the thumb's 16-bit position still reaches the foot.
    while (note.size() < 30000) note += u"lorem ipsum dolor sit amet ";
    note += u"farewell";
    {
        auto c = Get<IContact>(oid);
        ASSERT_EQ(c->put_Body(note.c_str()), S_OK);
        ASSERT_EQ(c->Save(), S_OK);
    }
    Ref<IContact> contact = Get<IContact>(oid);
    const platform::testing::DrawRecord record;
    bool lastWordsShown = false;
    WhileCardIsOpen([&](HWND card) {
        for (int drag = 0; drag < 3 && !lastWordsShown; ++drag) {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE;
            ASSERT_TRUE(GetScrollInfo(card, SB_VERT, &info));
            const int foot = info.nMax - static_cast<int>(info.nPage) + 1;
            SendMessageW(card, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, foot), 0);
            platform::testing::PumpUntilIdle();

            for (const platform::testing::DrawnText& drawn : record.TextsDrawn())
                lastWordsShown = lastWordsShown || drawn.text.ends_with(u"farewell");
        }
        LastKey("SOFT2");
    });
    Display(contact);
    EXPECT_TRUE(lastWordsShown);
}

// A note another program stored with a bare LF or CR and a tab: each line drawn on its own, the tab as
// white space, never a control character's box.
TEST_F(ItemCards, ANoteWithBareBreaksAndTabsIsDrawnLineByLine) {
    const CEOID oid = SaveContact(u"Cal", u"Moss");
    {
        auto c = Get<IContact>(oid);
        ASSERT_EQ(c->put_Body(u"Buy milk\nCall\tHome\rTwo\r\nEnd"), S_OK);
        ASSERT_EQ(c->Save(), S_OK);
    }
    Ref<IContact> contact = Get<IContact>(oid);
    const platform::testing::DrawRecord record;
    WhileCardIsOpen([&](HWND) { LastKey("SOFT2"); });
    Display(contact);
    std::vector<std::u16string> texts;
    for (const platform::testing::DrawnText& drawn : record.TextsDrawn()) {
        EXPECT_EQ(drawn.text.find_first_of(u"\r\n\t"), std::u16string::npos) << platform::ToUtf8(drawn.text);
        texts.push_back(drawn.text);
    }
    for (const char16_t* line : {u"Buy milk", u"Call Home", u"Two", u"End"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << platform::ToUtf8(line);
}

TEST_F(ItemCards, ATaskThatStartsNeedsADueDateOnOrAfterIt) {
    auto task = Create<ITask>(olTaskItem);
    task->put_Subject(u"Report");
    ASSERT_EQ(task->Save(), S_OK);
    WhileCardIsOpen([&](HWND card) {
        PressEditFromOutside();
        SetDate(card, u"Starts", 2009, 3, 10);
        SetDate(card, u"Due", 2009, 3, 9);
        SoftKey("SOFT1");
        ASSERT_EQ(ShownItemCard(), card);
        ASSERT_EQ(platform::testing::MessageBoxesShown().size(), 1u);
        EXPECT_NE(platform::testing::MessageBoxesShown()[0].text.find(u"due date"), std::u16string::npos);
        SetDate(card, u"Due", 2009, 3, 12);
        SoftKey("SOFT1");
        EXPECT_EQ(ShownItemCard(), nullptr);
    });
    Display(task);
    DATE due = 0;
    task->get_DueDate(&due);
    EXPECT_EQ(due, Ole(2009, 3, 12));
}

// The summary draws a contact's picture from a copy shrunk once: painting the card and opening it
// again decode nothing more, and a picture the store changed is decoded and drawn new.
TEST_F(ItemCards, APictureIsDecodedOnceAndAChangedOneIsDrawnNew) {
    const CEOID oid = SaveContact(u"Nora", u"Vale");
    const auto store = [&](COLORREF colour) {
        auto contact = Get<IContact>(oid);
        IItem* raw = nullptr;
        ASSERT_EQ(contact->QueryInterface(IID_IItem, reinterpret_cast<void**>(&raw)), S_OK);
        Ref<IItem> item(raw);
        {
            // The stream hands its bytes to the item when it is released.
            IStream* opened = nullptr;
            ASSERT_EQ(item->OpenProperty(PIMPR_PICTURE, GENERIC_READ | GENERIC_WRITE, &opened), S_OK);
            Ref<IStream> stream(opened);
            const std::vector<BYTE> bmp = testsupport::SolidBmp(colour);
            ULONG written = 0;
            ASSERT_EQ(stream->Write(bmp.data(), static_cast<ULONG>(bmp.size()), &written), S_OK);
        }
        ASSERT_EQ(item->Save(), S_OK);
    };
    // Opens the card, paints it three times and gives the colour in the middle of its picture.
    const auto shown = [&] {
        COLORREF colour = CLR_INVALID;
        WhileCardIsOpen([&](HWND card) {
            for (int paint = 0; paint < 3; ++paint) {
                InvalidateRect(card, nullptr, TRUE);
                UpdateWindow(card);
                platform::testing::PumpUntilIdle();
            }
            EXPECT_TRUE(platform::testing::PumpUntil([] { return !platform::testing::ItemCardPicturesDecoding(); },
                                                     std::chrono::seconds(60)));
            platform::testing::PumpUntilIdle();
            RECT client{};
            GetClientRect(card, &client);
            const int side = platform::ScaleToScreen(48), margin = platform::ScaleToScreen(4);
            POINT middle{client.right - margin - side / 2, margin + side / 2};
            ClientToScreen(card, &middle);
            colour = platform::testing::ReadScreenPixel(middle.x, middle.y);
            PostMessageW(card, WM_CLOSE, 0, 0);
        });
        Display(Get<IContact>(oid));
        return colour;
    };
    constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
    store(kRed);
    const std::size_t before = platform::testing::PicturesDecoded();
    EXPECT_EQ(shown(), kRed);
    EXPECT_EQ(platform::testing::PicturesDecoded(), before + 1) << "three paints, one decoding";
    EXPECT_EQ(shown(), kRed);
    EXPECT_EQ(platform::testing::PicturesDecoded(), before + 1) << "opened again, nothing decoded";
    store(kBlue);
    EXPECT_EQ(shown(), kBlue);
}

// A bottom-up 24-bit BMP of one colour, large enough that its decode takes a while.
std::vector<BYTE> LargeSolidBmp(COLORREF colour, int side) {
    const std::size_t row = (static_cast<std::size_t>(side) * 3 + 3) / 4 * 4;
    const std::size_t size = 54 + row * static_cast<std::size_t>(side);
    std::vector<BYTE> bmp(size, 0);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
    };
    bmp[0] = 'B', bmp[1] = 'M';
    put32(2, static_cast<std::uint32_t>(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(side));
    put32(22, static_cast<std::uint32_t>(side));
    bmp[26] = 1, bmp[28] = 24;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            BYTE* pixel = &bmp[54 + static_cast<std::size_t>(y) * row + static_cast<std::size_t>(x) * 3];
            pixel[0] = GetBValue(colour), pixel[1] = GetGValue(colour), pixel[2] = GetRValue(colour);
        }
    return bmp;
}

// A card closed before its picture was decoded and opened again while the decode still runs: the
// decode it asked for is the one the new card waits on, and the new card draws the picture once it
// is done, decoded once for both.
TEST_F(ItemCards, ACardOpenedAgainWhileItsPictureIsDecodedGetsIt) {
    const CEOID oid = SaveContact(u"Ines", u"Roth");
    const int side = platform::ScaleToScreen(48), margin = platform::ScaleToScreen(4);
    // The picture's middle on the screen once the card shows it.
    const auto middle = [&](HWND card) {
        RECT client{};
        GetClientRect(card, &client);
        POINT at{client.right - margin - side / 2, margin + side / 2};
        ClientToScreen(card, &at);
        return platform::testing::ReadScreenPixel(at.x, at.y);
    };
    // A larger picture each round, until one is still being decoded when the card opens again.
    bool reached = false;
    for (int round = 0; round < 4 && !reached; ++round) {
        const COLORREF colour = RGB(40 * round, 160, 255 - 40 * round);
        {
            auto contact = Get<IContact>(oid);
            IItem* raw = nullptr;
            ASSERT_EQ(contact->QueryInterface(IID_IItem, reinterpret_cast<void**>(&raw)), S_OK);
            Ref<IItem> item(raw);
            {
                IStream* opened = nullptr;
                ASSERT_EQ(item->OpenProperty(PIMPR_PICTURE, GENERIC_READ | GENERIC_WRITE, &opened), S_OK);
                Ref<IStream> stream(opened);
                const std::vector<BYTE> bmp = LargeSolidBmp(colour, 800 * (round + 1));
                ULONG written = 0;
                ASSERT_EQ(stream->Write(bmp.data(), static_cast<ULONG>(bmp.size()), &written), S_OK);
            }
            ASSERT_EQ(item->Save(), S_OK);
        }
        ASSERT_TRUE(platform::testing::PumpUntil([] { return !platform::testing::ItemCardPicturesDecoding(); },
                                                 std::chrono::seconds(60)));
        const std::size_t before = platform::testing::PicturesDecoded();
        // Opened and closed at once: its picture is asked for and not yet there.
        WhileCardIsOpen([](HWND card) { PostMessageW(card, WM_CLOSE, 0, 0); });
        Display(Get<IContact>(oid));
        COLORREF drawn = CLR_INVALID;
        WhileCardIsOpen([&](HWND card) {
            reached = platform::testing::ItemCardPicturesDecoding();
            EXPECT_TRUE(platform::testing::PumpUntil([] { return !platform::testing::ItemCardPicturesDecoding(); },
                                                     std::chrono::seconds(60)));
            platform::testing::PumpUntilIdle();
            drawn = middle(card);
            PostMessageW(card, WM_CLOSE, 0, 0);
        });
        Display(Get<IContact>(oid));
        if (!reached) continue;
        EXPECT_EQ(drawn, colour) << "the card opened again never drew its picture";
        EXPECT_EQ(platform::testing::PicturesDecoded(), before + 1) << "the picture was decoded for each card";
    }
    EXPECT_TRUE(reached) << "every picture was decoded before its card opened again";
}

}  // namespace
