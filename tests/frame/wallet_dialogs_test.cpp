// The wallet's dialogs as a user meets them on the screen: the password generator over the wallet
// file dialog, the read-only file name of Change Password, the item name's automatic capitals.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/frame_state.h"
#include "core/kbd_model.h"
#include "core/view_id.h"
#include "platform/testing_dialogs.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "program_fixture.h"
#include "resources/resource.h"
#include "wallet/wlt_file.h"
#include "wallet/wlt_settings.h"

namespace {

namespace pt = platform::testing;

class WalletDialogsOnScreen : public frametest::ProgramTest {
protected:
    void OpenWallet() {
        WriteRouterWallet();
        WriteSetting(u"STARTON30", kStartMonth);
        Open();
        Command(IDM_VIEW_WALLET);
        ASSERT_EQ(ViewId, kViewWallet);
    }
    static RECT ScreenRect(HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        return r;
    }
    static void TapControl(HWND dialog, int id) {
        const POINT middle = frametest::Middle(ScreenRect(GetDlgItem(dialog, id)));
        pt::Tap(middle.x, middle.y);
    }
    static void TypeInto(HWND dialog, int id, std::u16string_view text) {
        TapControl(dialog, id);
        pt::PumpUntilIdle();
        pt::Text(text);
        pt::PumpUntilIdle();
    }
    // A new item made through the form-style item dialog and the fields dialog it opens, each ended
    // with Done: `fill` types into the fields, then the item's name is typed.
    template <typename Fill>
    void MakeNewItem(std::u16string_view name, Fill&& fill) {
        pt::ActInsideDialog([&](HWND itemDlg) {
            pt::PumpUntilIdle();
            pt::ActInsideDialog([&](HWND fieldsDlg) {
                pt::PumpUntilIdle();
                fill(fieldsDlg);
                pt::Key(VK_TSOFT1);
            });
            TypeInto(itemDlg, IDC_WLT_ITEM_NAME, name);
            pt::Key(VK_TSOFT1);
        });
        Command(IDM_NEW_ITEM);
        CloseProgram();
    }
    // The wallet file as the program left it: the item of that type, or null.
    static const WltItem* StoredItemOfType(std::u16string_view type) {
        g_Wlt.path = kDefaultWltPath;
        ReadWalletFile();
        for (const WltItem& item : g_Wlt.items)
            if (item.type == type) return &item;
        return nullptr;
    }
    // How many of the screen's pixels inside the rectangle are not of that colour.
    static int PixelsOtherThan(const RECT& r, COLORREF colour) {
        int other = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) other += pt::ReadScreenPixel(x, y) != colour;
        return other;
    }
};

// The generator opened over the wallet file dialog covered only its own controls' height: the file
// dialog's boxes and buttons below stayed on screen under the generator's title and soft keys.
TEST_F(WalletDialogsOnScreen, TheGeneratorCoversTheWalletFileDialogUnderIt) {
    for (const frametest::Screen& screen : frametest::kScreens) {
        SCOPED_TRACE(frametest::Name(screen));
        UseScreen(screen.width, screen.height);
        OpenWallet();
        bool generatorSeen = false;
        pt::ActInsideDialog([&](HWND fileDlg) {
            pt::PumpUntilIdle();
            pt::ActInsideDialog([&](HWND generator) {
                pt::PumpUntilIdle();
                generatorSeen = generator && GetDlgItem(generator, IDC_WLT_GENERATED);
                RECT blank{};
                GetClientRect(generator, &blank);
                MapWindowPoints(generator, nullptr, reinterpret_cast<POINT*>(&blank), 2);
                const COLORREF background = pt::ReadScreenPixel(blank.left + 1, blank.top + 1);
                // What the file dialog shows below the generator's own controls.
                for (const int id : {IDC_WLT_SECURE, IDM_WLT_GENERATE_PASSWORD, IDC_WLT_FOLDER}) {
                    SCOPED_TRACE(id);
                    EXPECT_EQ(PixelsOtherThan(ScreenRect(GetDlgItem(fileDlg, id)), background), 0);
                }
                pt::Key(VK_TSOFT2);  // Cancel
            });
            TapControl(fileDlg, IDM_WLT_GENERATE_PASSWORD);
            pt::PumpUntilIdle();
            pt::Key(VK_TSOFT2);
        });
        Command(IDM_CHANGE_PASSWORD);
        EXPECT_TRUE(generatorSeen);
        CloseProgram();
    }
}

// The generator's notice said the password "will not be set" under the caption "Z Agenda", and then
// set it. The box, as drawn on the screen, says it will be set under the program's title, and the
// file is secured with that password.
TEST_F(WalletDialogsOnScreen, TheGeneratorSaysUnderTheProgramsTitleThatItsPasswordWillBeSet) {
    sizedScreen_.emplace(true);  // message boxes drawn and answered on the screen
    OpenWallet();
    pt::DrawRecord record;
    std::u16string generated, caption, text;
    pt::ActInsideDialog([&](HWND fileDlg) {
        pt::PumpUntilIdle();
        pt::ActInsideDialog([&](HWND generator) {
            pt::PumpUntilIdle();
            TapControl(generator, IDC_WLT_NEW_PASSWORD);
            pt::PumpUntilIdle();
            WCHAR shown[64] = {};
            GetDlgItemTextW(generator, IDC_WLT_GENERATED, shown, 64);
            generated = shown;
            pt::ActInsideMessageBox([&] {
                const HWND box = pt::ShownMessageBox();
                RECT r{};
                GetWindowRect(box, &r);
                // The caption is the box's first line; the text's lines follow in a column of their
                // own beside the icon, broken at spaces, above the buttons.
                const std::vector<pt::DrawnText> lines = record.ScreenTextsIn(r);
                for (std::size_t i = 1; i < lines.size(); ++i)
                    if (lines[i].rect.left == lines[1].rect.left) text += (text.empty() ? u"" : u" ") + lines[i].text;
                if (!lines.empty()) caption = lines[0].text;
                pt::Key(VK_RETURN);
            });
            pt::Key(VK_TSOFT1);  // Done
            pt::PumpUntilIdle();
        });
        TapControl(fileDlg, IDM_WLT_GENERATE_PASSWORD);
        pt::PumpUntilIdle();
        TapControl(fileDlg, IDC_WLT_SECURE);
        pt::PumpUntilIdle();
        pt::Key(VK_TSOFT1);
    });
    Command(IDM_CHANGE_PASSWORD);
    CloseProgram();
    ASSERT_FALSE(generated.empty());
    EXPECT_EQ(caption, u"Vestral Agenda");
    EXPECT_EQ(text, u"Your wallet file's password will be set to '" + generated +
                        u"', be sure to record or memorize this password in order to access your file later.");
    // The file opens with the generated password and with no other.
    for (const std::u16string& password : {generated, std::u16string(u"wrong")}) {
        g_Wlt = WltState();
        g_Wlt.path = kDefaultWltPath;
        g_Wlt.password = password;
        pt::AnswerMessageBox(IDOK);  // "Incorrect Password."
        ReadWalletFile();
        EXPECT_EQ(g_Wlt.secured, 1);
        EXPECT_EQ(g_Wlt.items.Size(), password == generated ? 1 : 0) << platform::ToUtf8(password);
    }
    pt::ClearMessageBoxes();
}

// The form-style item editor's name box and its fields' text, name and note boxes took typed letters
// as they came; they start with a capital as the program's other text fields do.
TEST_F(WalletDialogsOnScreen, TheFormStyleEditorsTypeTheStartOfANameAsACapital) {
    WriteSetting(u"LISTEDIT", 0);
    OpenWallet();
    MakeNewItem(u"home bank", [](HWND fieldsDlg) {
        // "Bank Account": a bank name, a phone number, an account type.
        TypeInto(fieldsDlg, IDC_WLT_FIRST_EDIT, u"city bank");
        TypeInto(fieldsDlg, IDC_WLT_FIRST_EDIT + 1, u"a1");
        TypeInto(fieldsDlg, IDC_WLT_FIRST_EDIT + 2, u"savings. joint");
    });

    const WltItem* stored = StoredItemOfType(u"Bank Account");
    ASSERT_NE(stored, nullptr) << "the new item was written";
    EXPECT_EQ(stored->name, u"Home bank");
    ASSERT_GE(stored->fields.Size(), 3);
    EXPECT_EQ(stored->fields[0].value, u"City bank");
    EXPECT_EQ(stored->fields[1].value, u"a1") << "a phone number takes no capitals";
    EXPECT_EQ(stored->fields[2].value, u"Savings. Joint");
}

// On a thumb keyboard whose letter keys carry digits, the form-style fields dialog took letters into
// the number and phone fields; they take the digits on the keys, as the list-style form's do, while a
// text field keeps its letters.
TEST_F(WalletDialogsOnScreen, TheFormStyleNumberAndPhoneFieldsTakeTheDigitsOnTheKeys) {
    platform::DeviceProfile profile = platform::Profile();
    profile.oemInfo = u"MotoQ";  // W, E and R carry 1, 2 and 3
    device_.SetProfile(profile);
    WriteSetting(u"LISTEDIT", 0);
    OpenWallet();
    DetectKbdModel(g_Frame.kbdModelCode);  // as the program's start does once its window is up
    ASSERT_EQ(g_Frame.kbdModelCode, kKbdMotoQ);
    MakeNewItem(u"Bank", [](HWND fieldsDlg) {
        // "Bank Account": a phone number, an account type, an account number.
        for (int i = 1; i <= 3; ++i) TypeInto(fieldsDlg, IDC_WLT_FIRST_EDIT + i, u"wer");
    });

    const WltItem* stored = StoredItemOfType(u"Bank Account");
    ASSERT_NE(stored, nullptr) << "the new item was written";
    ASSERT_GE(stored->fields.Size(), 4);
    EXPECT_EQ(stored->fields[1].value, u"123") << "the phone number";
    EXPECT_EQ(stored->fields[2].value, u"Wer") << "the account type";
    EXPECT_EQ(stored->fields[3].value, u"123") << "the account number";
}

// Change Password shows the wallet's file name in a box the user cannot type in; it was drawn white
// like the password boxes, as if it took typing.
TEST_F(WalletDialogsOnScreen, ChangePasswordDrawsTheFileNameAsReadOnly) {
    OpenWallet();
    COLORREF fileName = 0, password = 0;
    std::u16string typedInto;
    pt::ActInsideDialog([&](HWND fileDlg) {
        pt::PumpUntilIdle();
        // A spot of each box right of any text.
        const auto blank = [&](int id) {
            const RECT r = ScreenRect(GetDlgItem(fileDlg, id));
            return pt::ReadScreenPixel(r.right - 4, (r.top + r.bottom) / 2);
        };
        fileName = blank(IDC_WLT_FILE_NAME);
        password = blank(IDC_WLT_PASSWORD);
        TapControl(fileDlg, IDC_WLT_FILE_NAME);
        pt::Text(u"x");
        pt::PumpUntilIdle();
        WCHAR text[64] = {};
        GetDlgItemTextW(fileDlg, IDC_WLT_FILE_NAME, text, 64);
        typedInto = text;
        pt::Key(VK_TSOFT2);
    });
    Command(IDM_CHANGE_PASSWORD);
    EXPECT_EQ(typedInto, u"MainWallet.zqw");
    EXPECT_EQ(password, RGB(255, 255, 255));
    EXPECT_NE(fileName, password);
    EXPECT_EQ(fileName, RGB(222, 222, 222)) << "the device's face colour";
}

// Change Password disables the folder button "..." of the wallet file dialog; it was drawn black like
// the enabled button of a new wallet. It is drawn grey.
TEST_F(WalletDialogsOnScreen, ChangePasswordDrawsItsDisabledFolderButtonGrey) {
    OpenWallet();
    const auto buttonInk = [&](UINT command) {
        std::optional<COLORREF> ink;
        pt::ActInsideDialog([&](HWND fileDlg) {
            pt::DrawRecord record;
            InvalidateRect(fileDlg, nullptr, TRUE);
            pt::PumpUntilIdle();
            for (const auto& text : record.ScreenTextsIn(ScreenRect(GetDlgItem(fileDlg, IDC_WLT_BROWSE))))
                if (text.text == u"...") ink = text.color;
            pt::Key(VK_TSOFT2);
        });
        Command(command);
        return ink;
    };
    EXPECT_EQ(buttonInk(IDM_CHANGE_PASSWORD), RGB(109, 109, 109));
    EXPECT_EQ(buttonInk(IDM_NEW_WALLET_FILE), RGB(0, 0, 0));
}

// The form-style item and fields dialogs were taller than the screen's work area, and their landscape
// layouts wider than a landscape screen: their lowest or rightmost boxes lay under the soft-key bar or
// off the screen, where no tap reaches them. On the QVGA screens and on VGA (both ways) every control of the item, fields and
// wallet file dialogs lies in the work area, and a tap on the last field of an 11-field item takes
// typing.
TEST_F(WalletDialogsOnScreen, TheFormStyleWalletDialogsFitTheScreen) {
    for (const frametest::Screen& screen :
         {frametest::Screen{240, 320}, frametest::Screen{320, 240}, frametest::Screen{480, 640},
          frametest::Screen{640, 480}}) {
        SCOPED_TRACE(frametest::Name(screen));
        UseScreen(screen.width, screen.height);
        WriteSetting(u"LISTEDIT", 0);
        WriteWallet([] {
            WltItem card = g_Wlt.templates[3];  // "Credit Card", the most fields
            card.name = u"Visa";
            card.itemId = g_Wlt.nextItemId++;
            g_Wlt.items.Append(card);
        });
        WriteSetting(u"STARTON30", kStartMonth);
        Open();
        Command(IDM_VIEW_WALLET);
        pt::Key(VK_DOWN);  // onto the "Credit Card" group: a new item is made from its template
        pt::PumpUntilIdle();
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        // The controls a user sees that do not lie wholly in the work area.
        const auto outside = [&](HWND dialog) {
            std::vector<int> ids;
            for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                if (!IsWindowVisible(child)) continue;
                const RECT r = ScreenRect(child);
                if (r.left < work.left || r.top < work.top || r.right > work.right || r.bottom > work.bottom)
                    ids.push_back(GetDlgCtrlID(child));
            }
            return ids;
        };
        std::vector<int> itemOutside, fieldsOutside, fileOutside;
        int shownFields = 0;
        pt::ActInsideDialog([&](HWND itemDlg) {
            pt::PumpUntilIdle();
            itemOutside = outside(itemDlg);
            pt::ActInsideDialog([&](HWND fieldsDlg) {
                pt::PumpUntilIdle();
                fieldsOutside = outside(fieldsDlg);
                for (int i = 0; i < kWltMaxShownFields; ++i)
                    shownFields += IsWindowVisible(GetDlgItem(fieldsDlg, IDC_WLT_FIRST_EDIT + i)) ? 1 : 0;
                TypeInto(fieldsDlg, IDC_WLT_FIRST_EDIT + kWltMaxShownFields - 1, u"pw");
                pt::Key(VK_TSOFT1);
            });
            TypeInto(itemDlg, IDC_WLT_ITEM_NAME, u"card");
            pt::Key(VK_TSOFT1);
        });
        Command(IDM_NEW_ITEM);
        pt::ActInsideDialog([&](HWND fileDlg) {
            pt::PumpUntilIdle();
            fileOutside = outside(fileDlg);
            pt::Key(VK_TSOFT2);
        });
        Command(IDM_CHANGE_PASSWORD);
        CloseProgram();
        EXPECT_EQ(itemOutside, std::vector<int>{});
        EXPECT_EQ(fieldsOutside, std::vector<int>{});
        EXPECT_EQ(fileOutside, std::vector<int>{});
        EXPECT_EQ(shownFields, kWltMaxShownFields);
        g_Wlt.path = kDefaultWltPath;
        ReadWalletFile();
        const WltItem* made = g_Wlt.items.Size() == 2 ? &g_Wlt.items[1] : nullptr;
        ASSERT_NE(made, nullptr) << "the new item was written";
        EXPECT_EQ(made->name, u"Card");
        ASSERT_EQ(made->fields.Size(), kWltMaxShownFields);
        EXPECT_EQ(made->fields[kWltMaxShownFields - 1].value, u"pw") << "the last field, \"Password\"";
    }
}

}  // namespace

// A wallet dialog open while the screen turned kept the layout it was opened with: its controls stood
// where the old screen had room for them, cut off by the new one or leaving a strip of it empty. The
// dialog fills the turned screen, with its controls laid out and labelled as when it is opened on a
// screen of that size, none outside it and none over another; a dialog under it turns with it.
class WalletDialogsTurning : public WalletDialogsOnScreen {
protected:
    struct Control {
        int id;
        RECT rect;
        std::u16string text;
        // A combo box's field takes its height from the font it is given, a pixel more when made.
        bool operator==(const Control& o) const {
            const auto near = [](LONG a, LONG b) { return a - b <= 1 && b - a <= 1; };
            return id == o.id && near(rect.left, o.rect.left) && near(rect.top, o.rect.top) &&
                   near(rect.right, o.rect.right) && near(rect.bottom, o.rect.bottom) && text == o.text;
        }
    };
    struct Layout {
        RECT window;
        std::vector<Control> controls;  // the shown ones, by identifier: a turn keeps their order
    };
    // How a dialog is reached: a command of the wallet view, then one given to the dialog it opens.
    struct Case {
        const char* name;
        LONG listEdit;
        UINT command;
        UINT innerCommand;
    };

    static Layout LayoutOf(HWND dialog) {
        Layout layout{ScreenRect(dialog), {}};
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (!IsWindowVisible(child)) continue;
            WCHAR text[256] = {};
            GetWindowTextW(child, text, 256);
            layout.controls.push_back(Control{GetDlgCtrlID(child), ScreenRect(child), text});
        }
        std::ranges::sort(layout.controls, {}, &Control::id);
        return layout;
    }
    static std::string Dump(const Layout& layout) {
        const auto rect = [](const RECT& r) {
            return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
                   std::to_string(r.bottom);
        };
        std::string out = "window " + rect(layout.window) + "\n";
        for (const Control& c : layout.controls)
            out += std::to_string(c.id) + " " + rect(c.rect) + " [" + platform::ToUtf8(c.text) + "]\n";
        return out;
    }
    // The dialog fills the work area; each shown control lies inside it and over no other.
    static void ExpectFillsTheScreen(const Layout& layout) {
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_TRUE(EqualRect(&layout.window, &work)) << Dump(layout);
        for (std::size_t i = 0; i < layout.controls.size(); ++i) {
            const Control& c = layout.controls[i];
            RECT inside{};
            IntersectRect(&inside, &c.rect, &work);
            EXPECT_TRUE(EqualRect(&inside, &c.rect)) << "control " << c.id << " leaves the screen\n" << Dump(layout);
            for (std::size_t j = i + 1; j < layout.controls.size(); ++j) {
                RECT both{};
                EXPECT_FALSE(IntersectRect(&both, &c.rect, &layout.controls[j].rect))
                    << "controls " << c.id << " and " << layout.controls[j].id << " overlap\n" << Dump(layout);
            }
        }
    }

    // The program started on a screen of that size with the case's dialogs open; `act` runs inside the
    // innermost with the dialogs open, outermost first.
    using DialogsAction = std::function<void(const std::vector<HWND>&)>;
    void WithDialogsOpen(const Case& c, const frametest::Screen& screen, const DialogsAction& act) {
        UseScreen(screen.width, screen.height);
        WriteSetting(u"LISTEDIT", c.listEdit);
        OpenWallet();
        SelectRouter();
        bool reached = false;
        pt::ActInsideDialog([&](HWND outer) {
            pt::PumpUntilIdle();
            if (!c.innerCommand) {
                reached = true;
                act({outer});
            } else {
                pt::ActInsideDialog([&](HWND inner) {
                    pt::PumpUntilIdle();
                    reached = true;
                    act({outer, inner});
                    Cancel(inner);
                });
                SendMessageW(outer, WM_COMMAND, c.innerCommand, 0);
                pt::PumpUntilIdle();
            }
            Cancel(outer);
        });
        Command(c.command);
        EXPECT_TRUE(reached);
        CloseProgram();
    }
    // The fields form's right soft key opens its menu: Cancel is chosen there.
    static void Cancel(HWND dialog) {
        SendMessageW(dialog, WM_COMMAND, IDM_DLG_CANCEL, 0);
        pt::PumpUntilIdle();
    }
    // The wallet's one item, "Router", selected in the tree.
    static void SelectRouter() {
        const HWND tree = g_ViewWnds.walletTree;
        LRESULT group = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
        for (; group; group = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, group)) {
            SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, group);
            if (const LRESULT item = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, group)) {
                SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, item);
                break;
            }
        }
        pt::PumpUntilIdle();
    }
};

TEST_F(WalletDialogsTurning, AnOpenDialogIsLaidOutForTheTurnedScreen) {
    const Case cases[] = {
        {"generator over wallet file", 0, IDM_CHANGE_PASSWORD, IDM_WLT_GENERATE_PASSWORD},
        {"item form over fields form", 0, IDM_EDIT_ITEM, IDM_WLT_EDIT_ITEM_INFO},
        {"item list form over fields list form", 1, IDM_EDIT_ITEM, IDM_WLT_EDIT_ITEM_INFO},
    };
    constexpr frametest::Screen kPortrait{240, 320}, kLandscape{320, 240};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What each dialog shows when it is opened on each screen.
        std::vector<Layout> opened[2];
        WithDialogsOpen(c, kLandscape, [&](const std::vector<HWND>& dialogs) {
            for (const HWND d : dialogs) opened[1].push_back(LayoutOf(d));
        });
        WithDialogsOpen(c, kPortrait, [&](const std::vector<HWND>& dialogs) {
            for (const HWND d : dialogs) opened[0].push_back(LayoutOf(d));
            ASSERT_EQ(opened[1].size(), dialogs.size());
            for (const int s : {1, 0}) {
                SCOPED_TRACE(s ? "turned to landscape" : "turned back");
                pt::Rotate();
                pt::PumpUntilIdle();
                for (std::size_t i = 0; i < dialogs.size(); ++i) {
                    const Layout now = LayoutOf(dialogs[i]);
                    ExpectFillsTheScreen(now);
                    EXPECT_TRUE(now.controls == opened[s][i].controls)
                        << "now:\n" << Dump(now) << "opened so:\n" << Dump(opened[s][i]);
                }
            }
        });
    }
}
