// Done without a change, over every item of a calendar and an address book another program made:
// each item is opened in every editor the user can reach it with (the list-style and the form-style
// appointment and task editors, a series as this occurrence and as all of them, the device's contact
// card and the program's own contact dialog with categories it lists and others it keeps unshown,
// the wallet's item and field forms), on portrait QVGA and VGA and the forms also on landscape QVGA.
// Done is pressed, and the store's files must hold the bytes they held before (a save of the values
// an item held is a write), the wallet file and the categories' file must not have been written.
// Every difference is named (item, editor, row, before, after, or the write of equal values) and the
// sweep goes on. Then the program starts again and each all-day item must be drawn on its days and
// not on the day after, in the month, Day and week views.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/go_to_date.h"
#include "core/cat_file.h"
#include "core/cat_record.h"
#include "core/cur_item.h"
#include "core/view_id.h"
#include "editors/appt_form.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_draw.h"
#include "platform/testing_pim.h"
#include "platform/text.h"
#include "resources/resource.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/list_rows.h"
#include "tests/support/paint_again.h"
#include "tests/support/store_bytes.h"
#include "ui/date_pickers.h"
#include "ui/dialog_conventions.h"
#include "wallet/wlt_file.h"
#include "wallet/wlt_item.h"

namespace {

namespace pt = platform::testing;

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::stringstream s(text);
    std::string part;
    while (std::getline(s, part, sep)) parts.push_back(part);
    return parts;
}

std::string U8(const std::u16string& text) { return platform::ToUtf8(text); }

// Whether a drawn line shows the text: whole, or cut with "..." where the room ends.
bool Shows(const std::u16string& drawn, const std::u16string& text) {
    if (drawn == text) return true;
    constexpr std::u16string_view kDots = u"...";
    if (drawn.size() <= kDots.size() || !drawn.ends_with(kDots)) return false;
    std::u16string head = drawn.substr(0, drawn.size() - kDots.size());
    while (!head.empty() && head.back() == u' ') head.pop_back();
    return head.size() >= 4 && text.starts_with(head);
}

// The zone the user lives in, for this test and the devicectl it runs; the one before afterwards.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
    }
    ~ZoneScope() {
        if (previous_) setenv("TZ", previous_->c_str(), 1);
        else unsetenv("TZ");
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    std::optional<std::string> previous_;
};

// An appointment as the sweep opens it: on the day shown, whole or (for a series) as asked.
struct ApptCase {
    const char16_t* subject;  // as the Day view draws it
    int month, day;           // in 2009
    bool series;
};
constexpr ApptCase kAppts[] = {
    {u"Spring fair", 3, 28, false},
    {u"Winter holidays", 12, 25, false},
    {u"Mum's birthday", 3, 29, true},
    {u"Dentist", 3, 26, false},
    {u"Night train to Vienna", 3, 27, false},
    {u"Morning run", 3, 2, true},
    {u"Morning run (late)", 3, 12, true},
    {u"Standup", 3, 4, true},
    {u"Rent review", 3, 15, true},
    {u"Team lunch", 3, 27, true},
    {u"Book club", 3, 10, true},
    {u"Wedding anniversary dinner", 4, 4, true},
    {u"Garden club", 3, 25, true},
    {u"Garden club", 4, 30, true},
};
constexpr const char16_t* kTasks[] = {u"Renew passport", u"Water plants", u"File taxes",
                                      u"Call the bank", u"Pay rent", u"Choose tiles"};
constexpr const char16_t* kContacts[] = {u"Lindqvist, Maja", u"Okafor, Chidi", u"Hausmeister Service"};

// The all-day items and the days they cover (first and last, in 2009).
struct AllDayCase {
    const char16_t* subject;
    int month, first, last;
};
constexpr AllDayCase kAllDay[] = {
    {u"Spring fair", 3, 28, 28},
    {u"Mum's birthday", 3, 29, 29},
    {u"Winter holidays", 12, 24, 27},
};

class DoneSweep : public frametest::ProgramTest {
protected:
    DoneSweep() { FreezeFixtureDay(); }

    // --- The store, before and after ---

    using Rows = std::map<std::string, pt::PimStoreRow>;  // by table and key
    static Rows StoreRows() {
        Rows rows;
        for (pt::PimStoreRow& row : pt::PimStoreRows()) rows[row.table + " " + row.key] = std::move(row);
        return rows;
    }

    // Names of the items by OID, as another program lists them.
    void ReadNames() {
        for (const char* kind : {"appointments", "tasks", "contacts"}) {
            std::vector<std::string> args{"pim", "list", kind};
            if (std::string(kind) == "appointments") args.insert(args.end(), {"--from", "2009-01-01", "--to", "2010-12-31"});
            for (const std::string& line : Split(Devicectl(args), '\n')) {
                const auto f = Split(line, '\t');
                if (f.size() >= 4 && !names_.count(f[0])) names_[f[0]] = f[3];
            }
        }
    }
    std::string ItemName(std::uint32_t oid) const {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08X", oid);
        const auto it = names_.find(hex);
        return std::string(hex) + (it != names_.end() ? " \"" + it->second + "\"" : "");
    }

    // A file as Done may leave it: its bytes, and when it was last written, since a file written
    // again whole with the bytes it held is written too.
    struct FileState {
        std::string bytes;
        std::filesystem::file_time_type written;
        bool operator==(const FileState&) const = default;
    };
    FileState FileNow(const std::u16string& path) const {
        std::error_code error;
        const auto written = std::filesystem::last_write_time(device_.HostPath(path), error);
        return {device_.ReadFile(path), error ? std::filesystem::file_time_type() : written};
    }
    // What Done may write: the store's files, as bytes (a save of the values an item already held
    // is a write too, and changes the store's log), and the categories' file.
    struct Written {
        std::string store;
        FileState categories;
    };
    Written WrittenNow() const { return {testsupport::StoreBytes(), FileNow(ProgramFolderFile(kCatFileName))}; }

    // The rows the store held when its bytes were last read the same: the difference a write made
    // is named by them.
    void KnowRows() { rows_ = StoreRows(); }

    // Each write of Done named as a failure of the sweep: the rows that differ, or (for values
    // written as they were) the write itself.
    void Compare(const Written& before, const std::string& what) {
        const Written after = WrittenNow();
        if (after.categories != before.categories) {
            ADD_FAILURE() << what << ": the categories' file was written";
            ++differences_;
        }
        if (after.store == before.store) return;
        Rows rows = StoreRows();
        if (!CompareRows(rows_, rows, what)) {
            ADD_FAILURE() << what << ": the store was written, with the values it held";
            ++differences_;
        }
        rows_ = std::move(rows);
    }

    // Names every row that differs between the two reads, as a failure of the sweep; false when none.
    bool CompareRows(const Rows& before, const Rows& after, const std::string& what) {
        std::set<std::string> keys;
        for (const auto& [key, row] : before) keys.insert(key);
        for (const auto& [key, row] : after) keys.insert(key);
        bool named = false;
        for (const std::string& key : keys) {
            const auto b = before.find(key);
            const auto a = after.find(key);
            if (b != before.end() && a != after.end() && b->second.values == a->second.values) continue;
            const pt::PimStoreRow& row = b != before.end() ? b->second : a->second;
            std::string line = what + ": item " + (row.oid ? ItemName(row.oid) : std::string("-")) + ", " + row.table +
                               " " + row.key + "\n  before: " + (b != before.end() ? b->second.values : "(none)") +
                               "\n  after:  " + (a != after.end() ? a->second.values : "(none)");
            ADD_FAILURE() << line;
            ++differences_;
            named = true;
        }
        return named;
    }

    // --- Driving the program ---

    // Taps the drawn row of the text; false when the view draws none.
    static bool TapText(const pt::DrawRecord& record, const std::u16string& text) {
        for (const auto& t : ViewTexts(record)) {
            if (!Shows(t.text, text)) continue;
            pt::Tap((t.rect.left + t.rect.right) / 2, (t.rect.top + t.rect.bottom) / 2);
            pt::PumpUntilIdle();
            return true;
        }
        return false;
    }

    // The Day view of the day, from the month view as the user goes there.
    void ShowDay(pt::DrawRecord& record, int month, int day) {
        Command(IDM_VIEW_MONTH);
        GoToDate(month, day);
        Command(IDM_VIEW_MONTH);
        record.Clear();
        pt::Key(VK_RETURN);
        pt::PumpUntilIdle();
        EXPECT_EQ(ViewId, kViewDay);
    }

    // Chooses an entry of the Menu soft key's pop-up as a keypad user does: the down key to the
    // entry, Enter; with `intoPopup` the entry is a pop-up, entered with the right key, whose first
    // entry is chosen. `inside` runs in the modal loop that the choice opens: a dialog or message
    // box (given the dialog, null for a box), or with `cardLoop` the device's card (given null).
    static bool ChooseFromMenu(const std::u16string& entry, std::function<void(HWND)> inside, bool intoPopup = false,
                               bool cardLoop = false) {
        return ChooseMenuEntry(
            VK_TSOFT2, entry,
            [&] {
                if (!inside) return;
                if (cardLoop) InsideCard(inside);
                else pt::ActInsideDialog(inside);
            },
            intoPopup);
    }

    // Runs `inside` in the modal loop of the device's card once it is up; a loop that comes before
    // it (the closing menu's) is passed by.
    static void InsideCard(std::function<void(HWND)> inside, int loopsLeft = 3) {
        pt::ActInsideModalLoop([inside, loopsLeft] {
            if (pt::ShownItemCard() || loopsLeft == 0) inside(nullptr);
            else InsideCard(inside, loopsLeft - 1);
        });
    }

    // What one Done did: the editor that opened, and whether it closed.
    struct Opened {
        std::u16string editor;  // "" when none opened
        bool closed = false;
    };

    // One opening of an editor. Shared with the actions handed to the modal loops, which may outlive
    // the step when the editor never opens: an action that comes too late does nothing.
    struct Visit {
        int answer = 0;  // to the series' question
        std::u16string editor;  // the editor that opened, "" for none
        bool stayed = false;    // Done left it open
        bool asked = false;     // the series' question came
        int categoryRows = -1;  // the rows of the contact dialog's category list
        bool over = false;
    };
    using VisitPtr = std::shared_ptr<Visit>;

    // In the editor: Done at once. Before it, a message box: the series' question, answered.
    static void AtEditor(const VisitPtr& visit, HWND dialog) {
        if (visit->over) return;
        if (!dialog) {
            const auto boxes = pt::MessageBoxesShown();
            visit->asked = !boxes.empty() && boxes.back().text.find(u"recurring") != std::u16string::npos;
            pt::ActInsideDialog([visit](HWND d) { AtEditor(visit, d); });
            pt::EndModalLoop(visit->answer ? visit->answer : IDOK);
            return;
        }
        visit->editor = EditorName(dialog);
        if (const HWND cats = GetDlgItem(dialog, IDC_ITEM_CATEGORIES); cats && GetDlgItem(dialog, IDC_CTS_FIRST_NAME))
            visit->categoryRows = static_cast<int>(SendMessageW(cats, LB_GETCOUNT, 0, 0));
        pt::Key(VK_TSOFT1);  // Done
        pt::PumpUntilIdle();
        visit->stayed = pt::DialogIsOpen(dialog);
        if (visit->stayed) SendMessageW(dialog, WM_COMMAND, IDM_DLG_CANCEL, 0);
    }

    // Opens the selected item with the menu entry and presses Done at once; a series' question is
    // answered with `answer`. Any other message box is a difference.
    void DoneInEditor(const std::u16string& menu, const std::string& what, int answer = 0, bool intoPopup = false) {
        pt::ClearMessageBoxes();
        const Written before = WrittenNow();
        const auto visit = std::make_shared<Visit>();
        visit->answer = answer;
        const bool chosen = ChooseFromMenu(menu, [visit](HWND dialog) { AtEditor(visit, dialog); }, intoPopup);
        visit->over = true;
        if (!chosen) {
            ADD_FAILURE() << what << ": the menu has no " << U8(menu);
            return;
        }
        EXPECT_FALSE(visit->editor.empty()) << what << ": no editor opened";
        EXPECT_FALSE(visit->stayed) << what << ": Done left the editor open";
        if (answer) {
            EXPECT_TRUE(visit->asked) << what << ": a series was opened without asking which occurrences";
        }
        // The contact dialog lists the categories of the file, so that the contact's others are kept
        // unshown.
        if (visit->categoryRows >= 0) {
            EXPECT_EQ(visit->categoryRows, 4) << what;
        }
        ExpectOnlyTheQuestion(what, answer != 0);
        Compare(before, what + " (" + U8(visit->editor) + ")");
    }

    static std::u16string EditorName(HWND dialog) {
        if (GetDlgItem(dialog, IDC_APPT_FIELD_LIST)) return u"list-style appointment editor";
        if (GetDlgItem(dialog, kApptSubjectId)) return u"appointment form";
        if (GetDlgItem(dialog, IDC_TSK_FIELD_LIST)) return u"list-style task editor";
        if (GetDlgItem(dialog, IDC_TSK_SUBJECT)) return u"task form";
        if (GetDlgItem(dialog, IDC_CTS_FIRST_NAME)) return u"contact dialog";
        if (GetDlgItem(dialog, IDC_WLT_FIELD_LIST)) return u"wallet list form";
        if (GetDlgItem(dialog, IDC_WLT_ITEM_NAME)) return u"wallet item dialog";
        if (GetDlgItem(dialog, IDC_WLT_FIRST_EDIT)) return u"wallet fields dialog";
        return u"dialog";
    }

    void ExpectOnlyTheQuestion(const std::string& what, bool questionAsked) {
        const auto boxes = pt::MessageBoxesShown();
        for (std::size_t i = questionAsked ? 1 : 0; i < boxes.size(); ++i) {
            ADD_FAILURE() << what << ": Done without a change showed \"" << U8(boxes[i].text) << "\"";
            ++differences_;
        }
        pt::ClearMessageBoxes();
    }

    // --- The passes ---

    std::string Screen() const {
        return std::to_string(platform::Profile().screenWidth) + "x" + std::to_string(platform::Profile().screenHeight);
    }

    void SweepAppointments(pt::DrawRecord& record) {
        for (const ApptCase& a : kAppts) {
            for (const int answer : a.series ? std::vector<int>{IDYES, IDNO} : std::vector<int>{0}) {
                const std::string what = Screen() + " \"" + U8(a.subject) + "\" on " + std::to_string(a.month) + "/" +
                                         std::to_string(a.day) +
                                         (answer == IDYES ? ", this occurrence" : answer == IDNO ? ", all occurrences" : "");
                ShowDay(record, a.month, a.day);
                if (!TapText(record, a.subject)) {
                    ADD_FAILURE() << what << ": the Day view draws no row of it\n" << Dump(ViewTexts(record));
                    continue;
                }
                DoneInEditor(u"Edit Appt.", what, answer);
            }
        }
    }

    // Shows the list view and taps the item's row, the list moved down by keys until it shows it;
    // false (a failure said) when it never does.
    bool TapRow(pt::DrawRecord& record, UINT view, const char16_t* name, const std::string& what,
                const char* list) {
        Command(view);
        for (int moves = 0; moves < 12; ++moves) {
            record.Clear();
            testsupport::InvalidateWithChildren(g_Frame.mainWnd);
            pt::PumpUntilIdle();
            if (TapText(record, name)) return true;
            pt::Key(VK_DOWN);
            pt::PumpUntilIdle();
        }
        ADD_FAILURE() << what << ": the " << list << " draws no row of it\n" << Dump(ViewTexts(record));
        return false;
    }

    void SweepTasks(pt::DrawRecord& record) {
        for (const char16_t* subject : kTasks) {
            const std::string what = Screen() + " task \"" + U8(subject) + "\"";
            if (TapRow(record, IDM_VIEW_TASKS, subject, what, "task list")) DoneInEditor(u"Edit Task", what);
        }
    }

    // The contacts in the program's own dialog (before version 5).
    void SweepContactDialog(pt::DrawRecord& record) {
        for (const char16_t* name : kContacts) {
            const std::string what = Screen() + " contact \"" + U8(name) + "\"";
            if (!TapRow(record, IDM_VIEW_CONTACTS, name, what, "contact list")) continue;
            DoneInEditor(u"More", what, 0, true);  // its first entry, "Edit Contact"
        }
    }

    // The contacts in the device's own card (version 5 and later): its Edit key pressed by the
    // program, then Done.
    void SweepContactCard(pt::DrawRecord& record) {
        for (const char16_t* name : kContacts) {
            const std::string what = Screen() + " contact \"" + U8(name) + "\"";
            if (!TapRow(record, IDM_VIEW_CONTACTS, name, what, "contact list")) continue;
            pt::ClearMessageBoxes();
            const Written before = WrittenNow();
            const auto visit = std::make_shared<Visit>();
            // The edit thread waits for the card's bar in real time, which a frozen clock skips.
            pt::ThawClock();
            // "Edit Contact", the first entry of "More".
            const bool chosen = ChooseFromMenu(
                u"More",
                [visit](HWND) {
                    const HWND card = pt::ShownItemCard();
                    if (visit->over || !card) return;
                    if (pt::PumpUntil([&] { return pt::ItemCardInEditMode(card); }, std::chrono::seconds(10))) {
                        visit->editor = u"device contact card";
                        pt::Key(VK_TSOFT1);  // Done
                        pt::PumpUntilIdle();
                    }
                    visit->stayed = pt::ShownItemCard() == card;
                    if (visit->stayed) PostMessageW(card, WM_CLOSE, 0, 0);
                },
                true, true);
            visit->over = true;
            FreezeFixtureDay();
            ASSERT_TRUE(chosen) << what;
            EXPECT_FALSE(visit->editor.empty()) << what << ": the card did not open its form";
            EXPECT_FALSE(visit->stayed) << what << ": Done left the card open";
            // The store's notification of the save reaches the program after the card.
            pt::PumpUntilIdle();
            ExpectOnlyTheQuestion(what, false);
            Compare(before, what + " (device contact card)");
        }
    }

    // --- The categories ---

    // The categories' file: four the dialogs list as rows. The first contact bears two more, which
    // no row shows and its dialog keeps.
    static void WriteSweepCategories() {
        g_CatList.RemoveAll();
        for (const char16_t* name : {u"Family", u"Friends", u"Home", u"Work"}) {
            CatRecord cat;
            cat.name = name;
            g_CatList.Append(cat);
        }
        SaveCategoriesFile();
        g_CatList.RemoveAll();
    }

    // --- The wallet ---

    // Three items another version wrote: a full credit card with categories spelt loosely, an item
    // of a type no template names with more fields than the forms show, fields of kinds no template
    // has, extra texts and stamps.
    static void WriteSweepWallet() {
        g_Wlt = WltState();
        CreateDirectoryW(u"\\My Documents", nullptr);
        g_Wlt.path = kDefaultWltPath;
        g_Wlt.locked = 0;
        g_Wlt.secured = 0;
        FillWalletTemplates();
        WltItem card = g_Wlt.templates[3];
        card.name = u"Visa";
        const char16_t* const kCard[] = {u"Visa Gold", u"Maja Lindqvist", u"Visa", u"4111 1111 1111 1111", u"09/12",
                                         u"123", u"+49 30 5550111", u"4321", u"https://bank.example", u"maja.l",
                                         u"s3cret!"};
        for (int i = 0; i < card.fields.Size(); ++i) card.fields[i].value = kCard[i];
        card.categories = u" work ,Family,";
        card.itemId = g_Wlt.nextItemId++;
        g_Wlt.items.Append(card);

        WltItem loyalty;
        loyalty.name = u"Bonus card";
        loyalty.type = u"Software Registration";
        loyalty.icon = 7;
        loyalty.categories = u"Shopping,";
        for (int i = 0; i < 13; ++i) {
            WltEntry field;
            field.kind = i == 3 ? kWltKindDigits : i == 4 ? kWltKindMail : kWltKindText;
            field.label = u"Field " + platform::FromUtf8(std::to_string(i + 1));
            field.value = u"Value " + platform::FromUtf8(std::to_string(i + 1));
            if (i == 1) {
                field.extras.Append(u"kept beside");
                field.stamp.wYear = 2008;
                field.stamp.wMonth = 11;
                field.stamp.wDay = 3;
            }
            loyalty.fields.Append(field);
        }
        loyalty.itemId = g_Wlt.nextItemId++;
        g_Wlt.items.Append(loyalty);

        // Of a type no template names: in no group of the tree, but kept whenever the file is written.
        WltItem other;
        other.name = u"Library card";
        other.type = u"Library Card";
        other.icon = 3;
        WltEntry number;
        number.kind = kWltKindNumber;
        number.label = u"Card Number";
        number.value = u"0815-4711";
        other.fields.Append(number);
        other.itemId = g_Wlt.nextItemId++;
        g_Wlt.items.Append(other);

        WltItem note = g_Wlt.templates[7];
        note.name = u"Alarm code";
        note.fields[0].value = u"House";
        note.fields[1].value = u"Front door: 2580\r\nGarage: 1397";
        note.itemId = g_Wlt.nextItemId++;
        g_Wlt.items.Append(note);
        EXPECT_TRUE(WriteWalletFile());
        g_Wlt = WltState();
    }

    FileState WalletNow() const { return FileNow(kDefaultWltPath); }

    // The items a wallet file holds, one text per field, read as the program reads its file.
    std::map<std::string, std::string> WalletFields(const std::string& bytes) const {
        const std::u16string copy = u"\\My Documents\\sweep-copy.zqw";
        device_.WriteFile(copy, bytes);
        WltState running;
        std::swap(running, g_Wlt);
        g_Wlt.path = copy;
        g_Wlt.locked = 0;
        g_Wlt.secured = 0;
        ReadWalletFile();
        std::map<std::string, std::string> out;
        for (const WltItem& item : g_Wlt.items) {
            const std::string name = "wallet item \"" + U8(item.name) + "\"";
            out[name + " type"] = U8(item.type);
            out[name + " categories"] = U8(item.categories);
            out[name + " icon"] = std::to_string(item.icon);
            out[name + " id"] = std::to_string(item.itemId);
            out[name + " fields"] = std::to_string(item.fields.Size());
            for (int i = 0; i < item.fields.Size(); ++i) {
                const WltEntry& f = item.fields[i];
                std::string extras;
                for (const std::u16string& e : f.extras) extras += "[" + U8(e) + "]";
                char stamp[64];
                std::snprintf(stamp, sizeof stamp, "%d-%d-%d", f.stamp.wYear, f.stamp.wMonth, f.stamp.wDay);
                out[name + " field " + std::to_string(i + 1)] = std::to_string(f.kind) + " \"" + U8(f.label) + "\" \"" +
                                                               U8(f.value) + "\" " + extras + " " + stamp;
            }
        }
        std::swap(running, g_Wlt);
        std::filesystem::remove(device_.HostPath(copy));
        return out;
    }

    void CompareWallet(const FileState& before, const std::string& what) {
        const FileState after = WalletNow();
        if (after == before) return;
        if (after.bytes == before.bytes) {
            ADD_FAILURE() << what << ": the wallet file was written again, with the bytes it held";
            ++differences_;
            return;
        }
        const auto b = WalletFields(before.bytes);
        const auto a = WalletFields(after.bytes);
        std::set<std::string> keys;
        for (const auto& [k, v] : b) keys.insert(k);
        for (const auto& [k, v] : a) keys.insert(k);
        bool named = false;
        for (const std::string& key : keys) {
            const auto bi = b.find(key);
            const auto ai = a.find(key);
            if (bi != b.end() && ai != a.end() && bi->second == ai->second) continue;
            ADD_FAILURE() << what << ": " << key << "\n  before: " << (bi != b.end() ? bi->second : "(none)")
                          << "\n  after:  " << (ai != a.end() ? ai->second : "(none)");
            ++differences_;
            named = true;
        }
        if (!named) {
            ADD_FAILURE() << what << ": the wallet file was written again with other bytes, the same items";
            ++differences_;
        }
    }

    // Selects the wallet item's node in the tree with a tap, its group opened first.
    static bool TapWalletItem(const std::u16string& name) {
        const HWND tree = g_ViewWnds.walletTree;
        if (!tree) return false;
        const HTREEITEM node = testsupport::FindNodeInGroups(tree, name);
        if (!node) return false;
        SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(node));
        RECT row{};
        std::memcpy(&row, &node, sizeof node);
        if (!SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&row))) return false;
        POINT middle{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
        ClientToScreen(tree, &middle);
        pt::Tap(middle.x, middle.y);
        pt::PumpUntilIdle();
        return true;
    }

    // Each wallet item: its fields' form with Done, then its item form (from the fields form's menu)
    // with Done and the fields form left with Cancel.
    void SweepWallet() {
        Command(IDM_VIEW_WALLET);
        ASSERT_EQ(ViewId, kViewWallet);
        for (const char16_t* name : {u"Visa", u"Bonus card", u"Alarm code"}) {
            for (const bool itemForm : {false, true}) {
                const std::string what = Screen() + " wallet item \"" + U8(name) + "\", " + (itemForm ? "item" : "fields");
                if (!TapWalletItem(name)) {
                    ADD_FAILURE() << what << ": the wallet tree has no node of it";
                    continue;
                }
                pt::ClearMessageBoxes();
                const FileState before = WalletNow();
                const auto visit = std::make_shared<Visit>();
                // "Edit Item", the first entry of "Current", opens the fields' form.
                const bool chosen = ChooseFromMenu(u"Current", [visit, itemForm](HWND fields) {
                    if (visit->over || !fields) return;
                    if (!itemForm) {
                        AtEditor(visit, fields);
                        return;
                    }
                    // Its "Edit Item" opens the item's form: Done there, then the fields' form left.
                    pt::ActInsideDialog([visit, fields](HWND item) {
                        if (item != fields) AtEditor(visit, item);
                    });
                    SendMessageW(fields, WM_COMMAND, IDM_WLT_EDIT_ITEM_INFO, 0);
                    pt::PumpUntilIdle();
                    if (pt::DialogIsOpen(fields)) SendMessageW(fields, WM_COMMAND, IDM_DLG_CANCEL, 0);
                }, true);
                visit->over = true;
                ASSERT_TRUE(chosen) << what;
                EXPECT_FALSE(visit->editor.empty()) << what << ": no form opened";
                EXPECT_FALSE(visit->stayed) << what << ": Done left the form open";
                ExpectOnlyTheQuestion(what, false);
                CompareWallet(before, what + " (" + U8(visit->editor) + (itemForm ? ", item" : "") + ")");
            }
        }
    }

    // --- All-day items in the views ---

    // Whether the view draws the subject in the box of the day: the whole view in the Day view and
    // the month's day list, the day's box in the week view.
    void ExpectAllDayDrawn(pt::DrawRecord& record) {
        for (const AllDayCase& c : kAllDay) {
            for (int day = c.first; day <= c.last + 1; ++day) {
                const bool covered = day <= c.last;
                const std::string where = Screen() + " \"" + U8(c.subject) + "\" " + std::to_string(c.month) + "/" +
                                          std::to_string(day) + (covered ? " (its day)" : " (the day after)");
                // The month view with the day selected lists the day's items under the grid.
                Command(IDM_VIEW_MONTH);
                GoToDate(c.month, day);
                record.Clear();
                Command(IDM_VIEW_MONTH);
                EXPECT_EQ(DrawsSubject(ViewTexts(record), c.subject), covered) << where << ", month view\n"
                                                                                << Dump(ViewTexts(record));
                record.Clear();
                pt::Key(VK_RETURN);
                pt::PumpUntilIdle();
                EXPECT_EQ(ViewId, kViewDay);
                EXPECT_EQ(DrawsSubject(ViewTexts(record), c.subject), covered) << where << ", Day view\n"
                                                                                << Dump(ViewTexts(record));
                Command(IDM_VIEW_MONTH);
                GoToDate(c.month, day);
                record.Clear();
                Command(IDM_VIEW_WEEK);
                const auto week = ViewTexts(record);
                const std::optional<RECT> box = WeekDayBox(week, c.month, day);
                if (!box) {
                    ADD_FAILURE() << where << ", week view: no box of the day\n" << Dump(week);
                    continue;
                }
                std::vector<pt::DrawnText> inBox;
                for (const auto& t : week)
                    if (t.rect.top >= box->top && t.rect.top < box->bottom && t.rect.left >= box->left &&
                        t.rect.left < box->right)
                        inBox.push_back(t);
                EXPECT_EQ(DrawsSubject(inBox, c.subject), covered) << where << ", week view\n" << Dump(week);
            }
        }
    }

    static bool DrawsSubject(const std::vector<pt::DrawnText>& texts, const std::u16string& subject) {
        for (const auto& t : texts)
            if (Shows(t.text, subject)) return true;
        return false;
    }

    // The box of a day in the week view: from the line of its heading to the next heading below
    // it or beside it.
    static std::optional<RECT> WeekDayBox(const std::vector<pt::DrawnText>& texts, int month, int day);

    int differences_ = 0;
    std::map<std::string, std::string> names_;
    Rows rows_;
};

TEST_F(DoneSweep, DoneWithoutAChangeLeavesTheStoreAsItWas) {
    const ZoneScope berlin("Europe/Berlin");
    EXPECT_EQ(Devicectl({"pim", "import", std::string(QV_FIXTURES_DIR) + "/journeys/done_sweep.ics"}),
              "imported 18 items\n");
    EXPECT_EQ(Devicectl({"pim", "import", std::string(QV_FIXTURES_DIR) + "/journeys/done_sweep.vcf"}),
              "imported 3 items\n");
    ReadNames();
    WriteSweepWallet();
    WriteSweepCategories();
    ASSERT_GT(StoreRows().size(), 100u);

    // Each editor kind on portrait QVGA and VGA; the form-style editors also on landscape QVGA.
    struct Pass {
        int width, height;
        bool listEditors;  // the setting that chooses the editors' style
        DWORD osMajor;     // 5: the device's contact card; 4: the program's own contact dialog
    };
    constexpr Pass kPasses[] = {{240, 320, true, 5}, {480, 640, false, 4}, {240, 320, false, 4},
                                {480, 640, true, 5}, {320, 240, false, 4}};
    for (const Pass& pass : kPasses) {
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = pass.osMajor;
        profile.osMinor = 2;
        device_.SetProfile(profile);
        UseScreen(pass.width, pass.height);
        WriteSetting(u"LISTEDIT", pass.listEditors ? 1 : 0);
        WriteSetting(u"STARTON30", kStartMonth);
        pt::DrawRecord record;
        ASSERT_NE(Open(), nullptr);
        KnowRows();
        SweepAppointments(record);
        SweepTasks(record);
        if (pass.osMajor >= 5) SweepContactCard(record);
        else SweepContactDialog(record);
        SweepWallet();
        CloseProgram();
    }
    RecordProperty("differences", differences_);

    // A fresh start: the all-day items on their days.
    for (const auto& [width, height] : {std::pair{240, 320}, std::pair{480, 640}}) {
        UseScreen(width, height);
        WriteSetting(u"LISTEDIT", 1);
        pt::DrawRecord record;
        ASSERT_NE(Open(), nullptr);
        ExpectAllDayDrawn(record);
        CloseProgram();
    }
}

std::optional<RECT> DoneSweep::WeekDayBox(const std::vector<pt::DrawnText>& texts, int month, int day) {
    static const std::u16string kWeekdays[] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday",
                                               u"Thursday", u"Friday", u"Saturday"};
    auto isWeekday = [](const pt::DrawnText& t) {
        return std::find(std::begin(kWeekdays), std::end(kWeekdays), t.text) != std::end(kWeekdays);
    };
    const std::u16string date = platform::FromUtf8(std::to_string(month) + "/" + std::to_string(day));
    for (const auto& heading : texts) {
        if (heading.text != date) continue;
        // The day's name begins the heading's line, the date ends it: the box's width.
        for (const auto& name : texts) {
            if (!isWeekday(name) || name.rect.top != heading.rect.top || name.rect.left > heading.rect.left) continue;
            RECT box{name.rect.left, heading.rect.top, heading.rect.right, INT_MAX};
            for (const auto& next : texts)
                if (isWeekday(next) && next.rect.left == name.rect.left && next.rect.top > box.top)
                    box.bottom = std::min(box.bottom, next.rect.top);
            return box;
        }
    }
    return std::nullopt;
}

}  // namespace
