// The pictures of the contact rows and of the call history, in the program's window over a store
// with linked, noted and categorised contacts: which glyph, category icon and field icon each row
// draws and where, the row backgrounds of the selection styles, and the call kinds told apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/cat_file.h"
#include "core/cat_record.h"
#include "core/cmd_line.h"
#include "core/cts_loading.h"
#include "core/cur_item.h"
#include "core/link_table.h"
#include "core/screen_class.h"
#include "core/theme_record.h"
#include "core/theme_words.h"
#include "core/view_id.h"
#include "frame/item_threads.h"
#include "lists/cts_actions.h"
#include "lists/cts_grid.h"
#include "lists/cts_list.h"
#include "lists/cts_picture.h"
#include "lists/list_colors.h"
#include "platform/imaging.h"
#include "platform/phone.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "platform/testing_gdi.h"
#include "platform/testing_phone.h"
#include "platform/testing_pim.h"
#include "platform/testing_user.h"
#include "resources/resource.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/cts_pictures.h"
#include "tests/support/solid_bmp.h"
#include "ui/draw_prims.h"

namespace {

namespace pt = platform::testing;

constexpr int kLinkGlyph = 20;
constexpr int kNotesGlyph = 9;
constexpr int kProjectGlyph = 19;
constexpr int kGolfIcon = 37;
constexpr int kMobileField = 2;

struct Screen {
    int width, height;
    int statusStrip;  // the strip the link, notes and project glyphs come from
    int catStrip;     // the custom-icon strip of the category icons
    int fieldStrip;
};

constexpr Screen kScreens[] = {
    {240, 320, IDB_STATUS_ICONS_8, IDB_CUSTOM_ICONS_8, IDB_FIELD_KINDS_16},
    {480, 640, IDB_STATUS_ICONS_24, IDB_CUSTOM_ICONS_24, IDB_FIELD_KINDS_24},
};

using testsupport::WaitForCtsPictures;

const pt::DrawnPicture* Find(const std::vector<pt::DrawnPicture>& pictures, int resource, int index) {
    const auto found = std::find_if(pictures.begin(), pictures.end(), [&](const pt::DrawnPicture& p) {
        return p.resourceId == resource && p.index == index;
    });
    return found == pictures.end() ? nullptr : &*found;
}

class CtsRowPictures : public frametest::ProgramTest {
protected:
    CtsRowPictures() : savedTheme_(g_Theme) {}
    ~CtsRowPictures() override {
        CloseProgram();
        g_Theme = savedTheme_;
        g_CatList.RemoveAll();
        g_LinkTable.RemoveAll();
        g_CurItem = CurItem{};
    }

    LONG AddContact(const char16_t* first, const char16_t* last, const char16_t* categories, const char16_t* notes,
                    const char16_t* mobile) {
        PoomPtr<IContact> contact = Store::Create<IContact>(olContactItem, IID_IContact);
        contact->put_FirstName(first);
        contact->put_LastName(last);
        contact->put_FileAs((std::u16string(last) + u", " + first).c_str());
        contact->put_Categories(categories);
        contact->put_Body(notes);
        contact->put_MobileTelephoneNumber(mobile);
        EXPECT_EQ(contact->Save(), S_OK);
        LONG oid = -1;
        contact->get_Oid(&oid);
        return oid;
    }

    // Anna is linked, has notes, a project and a category with an icon, and her mobile number as the
    // default field; Carl has none of it. The category's icon and the link are the side files the
    // program reads at start.
    void FillStore() {
        Store store;
        anna_ = AddContact(u"Anna", u"Berg", u"Prj:Garden, Golf", u"Met at the club", u"555-0101");
        carl_ = AddContact(u"Carl", u"Dahl", u"", u"", u"");
        long_ = AddContact(u"Anna", u"Lindqvistsson", u"Prj:Garden, Golf", u"Long name", u"555-0199");
        CatRecord golf;
        golf.name = u"Golf";
        golf.icon = kGolfIcon;
        g_CatList.RemoveAll();
        g_CatList.Append(golf);
        SaveCategoriesFile();
        g_CatList.RemoveAll();
        g_LinkTable.RemoveAll();
        AddLinkToText(g_LinkTable, anna_, u"http://example.org", kLinkWeb);
        AddLinkToText(g_LinkTable, long_, u"http://example.org", kLinkWeb);
        SaveLinkInfoFile();
        g_LinkTable.RemoveAll();
    }

    void OpenContacts(const Screen& screen) {
        StartInContacts(screen, 0);
        WriteSetting(u"ABCTB", 0);
        Open();
        ASSERT_EQ(ViewId, kViewContacts);
        ASSERT_NE(g_CtsListWnd, nullptr);
    }

    static int ListRowOf(LONG oid) {
        for (int i = 0; i < g_CtsRows.Size(); ++i) {
            if (g_CtsRows[i].kind == kRowItem && g_CtsRows[i].id == oid) return i;
        }
        return -1;
    }

    static RECT RowOnScreen(int row) {
        RECT r{};
        r.left = LVIR_BOUNDS;
        SendMessageW(g_CtsListWnd, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        POINT topLeft{r.left, r.top};
        POINT bottomRight{r.right, r.bottom};
        ClientToScreen(g_CtsListWnd, &topLeft);
        ClientToScreen(g_CtsListWnd, &bottomRight);
        return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }

    // The contacts list at the start, on `screen`, its rows with or without each contact's picture.
    void StartInContacts(const Screen& screen, int photo) {
        UseScreen(screen.width, screen.height);
        WriteSetting(u"STARTON30", kStartContacts);
        WriteSetting(u"CTSICON", 0);
        WriteSetting(u"PHOTO", photo);
    }

    // The list drawn again with every picture its rows show.
    static void Repaint() {
        InvalidateRect(g_CtsListWnd, nullptr, TRUE);
        UpdateWindow(g_CtsListWnd);
        pt::PumpUntilIdle();
        WaitForCtsPictures();
    }

    static void Shot(const char* name, const Screen& screen) {
        const std::string file = std::string(name) + "_" + std::to_string(screen.width) + "x" +
                                 std::to_string(screen.height) + ".png";
        EXPECT_TRUE(pt::SaveScreenshot(std::filesystem::path(QV_TEST_OUTPUT_DIR) / file));
    }

    ThemeRec savedTheme_;
    LONG anna_ = -1;
    LONG carl_ = -1;
    LONG long_ = -1;  // as much as Anna, with a longer name
};

TEST_F(CtsRowPictures, RowsShowLinkNotesProjectCategoryAndFieldPictures) {
    FillStore();
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        OpenContacts(screen);
        pt::DrawRecord record;
        Repaint();
        const int annaRow = ListRowOf(anna_);
        const int carlRow = ListRowOf(carl_);
        ASSERT_GE(annaRow, 0);
        ASSERT_GE(carlRow, 0);

        const std::vector<pt::DrawnPicture> anna = record.ScreenPicturesIn(RowOnScreen(annaRow));
        const pt::DrawnPicture* link = Find(anna, screen.statusStrip, kLinkGlyph);
        const pt::DrawnPicture* notes = Find(anna, screen.statusStrip, kNotesGlyph);
        const pt::DrawnPicture* project = Find(anna, screen.statusStrip, kProjectGlyph);
        const pt::DrawnPicture* golf = Find(anna, screen.catStrip, kGolfIcon);
        const pt::DrawnPicture* field = Find(anna, screen.fieldStrip, kMobileField);
        ASSERT_NE(link, nullptr);
        ASSERT_NE(notes, nullptr);
        ASSERT_NE(project, nullptr);
        ASSERT_NE(golf, nullptr) << "the category's icon, not its name";
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(record.ScreenShows(u"Golf")) << "no category name as text";
        // Name, then link, notes, project and the category in that order, the field icon before the number.
        const std::vector<pt::DrawnText> name = record.ScreenTextsContaining(u"Berg");
        const std::vector<pt::DrawnText> number = record.ScreenTextsContaining(u"555-0101");
        ASSERT_FALSE(name.empty());
        ASSERT_FALSE(number.empty());
        EXPECT_LT(name[0].rect.right, link->rect.left);
        EXPECT_LT(link->rect.left, notes->rect.left);
        EXPECT_LT(notes->rect.left, project->rect.left);
        EXPECT_LT(project->rect.left, golf->rect.left);
        EXPECT_LT(golf->rect.right, field->rect.left);
        EXPECT_LE(field->rect.right, number[0].rect.left);

        const std::vector<pt::DrawnPicture> carl = record.ScreenPicturesIn(RowOnScreen(carlRow));
        EXPECT_EQ(Find(carl, screen.statusStrip, kLinkGlyph), nullptr);
        EXPECT_EQ(Find(carl, screen.statusStrip, kNotesGlyph), nullptr);
        EXPECT_EQ(Find(carl, screen.statusStrip, kProjectGlyph), nullptr);
        EXPECT_EQ(Find(carl, screen.catStrip, kGolfIcon), nullptr);
        for (int kind = 0; kind < 13; ++kind) EXPECT_EQ(Find(carl, screen.fieldStrip, kind), nullptr);

        // A longer name leaves less room: what does not fit drops from the right, and nothing
        // reaches the number.
        const std::vector<pt::DrawnPicture> crowded = record.ScreenPicturesIn(RowOnScreen(ListRowOf(long_)));
        const bool drawn[] = {Find(crowded, screen.statusStrip, kLinkGlyph) != nullptr,
                              Find(crowded, screen.statusStrip, kNotesGlyph) != nullptr,
                              Find(crowded, screen.statusStrip, kProjectGlyph) != nullptr,
                              Find(crowded, screen.catStrip, kGolfIcon) != nullptr};
        for (int i = 1; i < 4; ++i) EXPECT_TRUE(drawn[i - 1] || !drawn[i]) << "picture " << i << " without the one before";
        if (screen.width == 240) {
            EXPECT_TRUE(drawn[0]) << "the link still fits";
            EXPECT_FALSE(drawn[3]) << "the category icon no longer fits";
        }
        const std::vector<pt::DrawnText> crowdedNumber = record.ScreenTextsContaining(u"555-0199");
        ASSERT_FALSE(crowdedNumber.empty());
        for (const pt::DrawnPicture& p : crowded) {
            if (p.resourceId == screen.fieldStrip) continue;
            EXPECT_LT(p.rect.right, crowdedNumber[0].rect.left) << p.resourceId << " " << p.index;
        }
        Shot("lists_contact_rows", screen);
        CloseProgram();
    }
}

TEST_F(CtsRowPictures, TwoLineRowsKeepTheGlyphStripAtTheRight) {
    FillStore();
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        StartInContacts(screen, 1);
        Open();
        ASSERT_NE(g_CtsListWnd, nullptr);
        pt::DrawRecord record;
        Repaint();
        const RECT row = RowOnScreen(ListRowOf(anna_));
        const std::vector<pt::DrawnPicture> anna = record.ScreenPicturesIn(row);
        const pt::DrawnPicture* link = Find(anna, screen.statusStrip, kLinkGlyph);
        const pt::DrawnPicture* golf = Find(anna, screen.catStrip, kGolfIcon);
        ASSERT_NE(link, nullptr);
        ASSERT_NE(golf, nullptr);
        ASSERT_NE(Find(anna, screen.fieldStrip, kMobileField), nullptr);
        EXPECT_GE(row.right - golf->rect.right, 4) << "the strip ends at the row's right";
        EXPECT_LT(row.right - golf->rect.right, 12);
        const std::vector<pt::DrawnText> name = record.ScreenTextsContaining(u"Berg");
        ASSERT_FALSE(name.empty());
        EXPECT_LE(name[0].rect.right, link->rect.left);
        Shot("lists_contact_rows_photo", screen);
        CloseProgram();
    }
}

TEST_F(CtsRowPictures, SelectedRowBackgroundFollowsTheSelectionStyle) {
    const Screen& screen = kScreens[0];
    FillStore();
    OpenContacts(screen);
    const int row = ListRowOf(carl_);
    ASSERT_GE(row, 0);
    TapListRow(g_CtsListWnd, row);
    const RECT r = RowOnScreen(row);
    // Inside the row box, away from the name; its bottom line; the box's top and bottom inside.
    const int x = r.right - 20;
    const int middle = (r.top + r.bottom) / 2;
    const COLORREF selection = ListColor(kListSelection);
    const COLORREF background = ListColor(kListBackground);
    struct Case {
        LONG style;
        bool picture;
        const char* what;
    };
    const Case cases[] = {
        {0, false, "filled with the highlight"},
        {1, false, "filled with the highlight, outlined"},
        {2, false, "the bar inset's separator"},
        {4, false, "a gradient"},
        {0, true, "over a picture only the outline"},
        {3, false, "the theme's selection, where the style draws nothing of its own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_Theme.words[kThemeListBackground] = c.style;
        g_Theme.String(kThemeBackgroundPicture) = c.picture ? u"\\My Documents\\none.bmp" : u"";
        Repaint();
        const COLORREF inside = pt::ReadScreenPixel(x, middle);
        const COLORREF top = pt::ReadScreenPixel(x, r.top + 2);
        const COLORREF bottom = pt::ReadScreenPixel(x, r.bottom - 3);
        const COLORREF lastLine = pt::ReadScreenPixel(x, r.bottom - 1);
        const COLORREF outline = pt::ReadScreenPixel(r.left + 2, middle);
        switch (c.style) {
        case 0:
            if (c.picture) {
                EXPECT_NE(inside, selection);
                EXPECT_EQ(outline, DarkenColor(selection, 40));
            } else {
                EXPECT_EQ(inside, selection);
            }
            break;
        case 1:
            EXPECT_EQ(inside, selection);
            EXPECT_EQ(outline, ListColor(kListHeaderBand));
            break;
        case 2: EXPECT_NE(lastLine, background); break;
        case 4: EXPECT_NE(top, bottom) << "the panel runs from one colour to the other"; break;
        default:
            EXPECT_NE(inside, background) << "the current row stands out from the rest";
            break;
        }
    }
}

class CallHistoryPictures : public CtsRowPictures {
protected:
    static pt::TestCall Call(IOM iom, DWORD flags, const char16_t* number, const char16_t* nameType) {
        pt::TestCall call;
        call.start = FILETIME{0, 30000000};
        call.end = FILETIME{600000000, 30000000};
        call.iom = iom;
        call.flags = flags;
        call.name = u"Berg, Anna";
        call.number = number;
        call.nameType = nameType;
        return call;
    }
};

TEST_F(CallHistoryPictures, CallKindsAndNameKindsAreToldApart) {
    constexpr DWORD kEnded = CALLLOG_ENDED;
    constexpr DWORD kConnected = CALLLOG_CONNECTED;
    constexpr DWORD kOutgoing = CALLLOG_OUTGOING;
    struct Expect {
        const char16_t* number;
        int kind;       // call icon
        int nameGlyph;  // field-kind icon, -1 none
    };
    const Expect expected[] = {
        {u"555-0001", 0, 0},   // outgoing, got through, home
        {u"555-0002", 1, 1},   // incoming, answered, work
        {u"555-0003", 2, 2},   // outgoing, not through, mobile
        {u"555-0004", 3, -1},  // missed, no name kind
    };
    FillStore();
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        pt::InstallPhoneLibrary(device_, {Call(IOM_OUTGOING, kOutgoing | kConnected | kEnded, u"555-0001", u"h"),
                                          Call(IOM_INCOMING, kConnected | kEnded, u"555-0002", u"W"),
                                          Call(IOM_OUTGOING, kOutgoing | kEnded, u"555-0003", u"m"),
                                          Call(IOM_MISSED, kEnded, u"555-0004", u"")});
        OpenContacts(screen);
        TapListRow(g_CtsListWnd, ListRowOf(anna_));
        bool shown = false;
        pt::ActInsideDialog([&](HWND dialog) {
            shown = true;
            pt::DrawRecord record;
            const HWND list = GetDlgItem(dialog, IDC_CALL_LIST);
            InvalidateRect(dialog, nullptr, TRUE);
            InvalidateRect(list, nullptr, TRUE);
            UpdateWindow(dialog);
            UpdateWindow(list);
            pt::PumpUntilIdle();
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(i);
                RECT r{};
                r.left = LVIR_BOUNDS;
                SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
                MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
                const std::vector<pt::DrawnPicture> row = record.ScreenPicturesIn(r);
                for (int kind = 0; kind < 4; ++kind) {
                    EXPECT_EQ(Find(row, IDB_CALL_HISTORY_32, kind) != nullptr, kind == expected[i].kind) << kind;
                }
                const pt::DrawnPicture* glyph =
                    expected[i].nameGlyph >= 0 ? Find(row, screen.fieldStrip, expected[i].nameGlyph) : nullptr;
                EXPECT_EQ(glyph != nullptr, expected[i].nameGlyph >= 0);
                // No assertion may leave the lambda early: the dialog must still be closed.
                const std::vector<pt::DrawnText> number = record.ScreenTextsContaining(expected[i].number);
                EXPECT_EQ(number.size(), 1u);
                if (glyph && !number.empty()) {
                    EXPECT_LE(glyph->rect.right, number[0].rect.left);
                }
                // The details line: under the glyph in portrait.
                const std::vector<pt::DrawnText> inRow = record.ScreenTextsIn(r);
                EXPECT_EQ(inRow.size(), 2u);
                if (inRow.size() == 2) {
                    EXPECT_GT(inRow[1].rect.top, inRow[0].rect.top);
                    EXPECT_EQ(inRow[1].rect.left - r.left, 48);
                }
            }
            // The band: the count and each direction after its icon.
            RECT band{};
            GetWindowRect(dialog, &band);
            RECT listRect{};
            GetWindowRect(list, &listRect);
            band.bottom = listRect.top;
            const std::vector<pt::DrawnPicture> top = record.ScreenPicturesIn(band);
            for (int icon = 0; icon < 3; ++icon) EXPECT_NE(Find(top, IDB_CALL_SUMMARY_16, icon), nullptr) << icon;
            EXPECT_TRUE(record.ScreenShows(u"In: 00:02:00"));
            EXPECT_TRUE(record.ScreenShows(u"Out: 00:02:00"));
            Shot("lists_call_history", screen);
            SendMessageW(dialog, WM_COMMAND, IDM_DLG_DONE, 0);
        });
        Command(IDM_CALL_HISTORY);
        EXPECT_TRUE(shown);
        CloseProgram();
    }
}

// Two contacts whose pictures have see-through parts, imported by another program: a PNG whose
// top half is transparent over a red bottom half, and a GIF whose transparent colour fills the top
// half over a blue bottom half.
struct SeeThroughPicture {
    const char16_t* name;
    COLORREF opaque;
};
constexpr SeeThroughPicture kSeeThrough[] = {{u"Alpha", RGB(200, 30, 40)}, {u"Keyed", RGB(30, 40, 200)}};

// The framed square of that side nearest above and left of the text's bottom right: left of the text
// in a list row, above it in a grid cell. Its whole top and left edges are the frame.
std::optional<RECT> FramedSquareNear(const pt::DrawnText& text, int side) {
    const auto frame = [](int x, int y) { return pt::ReadScreenPixel(x, y) == kPictureFrameColour; };
    const auto framed = [&](int x, int y) {
        if (frame(x + 1, y + 1)) return false;
        for (int i = 0; i < side; ++i)
            if (!frame(x + i, y) || !frame(x, y + i)) return false;
        return true;
    };
    for (int y = text.rect.bottom; y >= std::max<int>(0, text.rect.top - 2 * side); --y)
        for (int x = text.rect.right; x >= std::max<int>(0, text.rect.left - 2 * side); --x)
            if (frame(x, y) && framed(x, y)) return RECT{x, y, x + side, y + side};
    return std::nullopt;
}

// The transparent half shows what the picture stands on (the pixel just left of it), the other
// half the picture's own colour.
void ExpectLaidOverItsBackground(const pt::DrawRecord& record, int side) {
    for (const SeeThroughPicture& picture : kSeeThrough) {
        SCOPED_TRACE(platform::ToUtf8(picture.name));
        const std::vector<pt::DrawnText> name = record.ScreenTextsContaining(picture.name);
        ASSERT_FALSE(name.empty());
        const std::optional<RECT> square = FramedSquareNear(name.front(), side);
        ASSERT_TRUE(square.has_value());
        const int middle = (square->left + square->right) / 2;
        const int upper = square->top + side / 4;
        const COLORREF below = pt::ReadScreenPixel(square->left - 1, upper);
        EXPECT_NE(pt::ReadScreenPixel(middle, upper), RGB(0, 0, 0));
        EXPECT_EQ(pt::ReadScreenPixel(middle, upper), below);
        EXPECT_EQ(pt::ReadScreenPixel(middle, square->top + side * 3 / 4), picture.opaque);
    }
}

TEST_F(CtsRowPictures, SeeThroughPicturesShowTheRowAndCellBehindThem) {
    Devicectl({"pim", "import", std::string(QV_FIXTURES_DIR) + "/pim/transparent_photos.vcf"});
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        StartInContacts(screen, 1);
        Open();
        ASSERT_NE(g_CtsListWnd, nullptr);
        for (const SeeThroughPicture& selected : kSeeThrough) {
            SCOPED_TRACE("list, selected: " + platform::ToUtf8(selected.name));
            pt::DrawRecord record;
            Repaint();
            const std::vector<pt::DrawnText> name = record.ScreenTextsContaining(selected.name);
            ASSERT_FALSE(name.empty());
            pt::Tap((name.front().rect.left + name.front().rect.right) / 2, (name.front().rect.top + name.front().rect.bottom) / 2);
            pt::PumpUntilIdle();
            Repaint();
            ExpectLaidOverItsBackground(record, GetCtsRowHeight());
        }
        Shot("lists_contact_rows_see_through", screen);
        CloseProgram();

        WriteSetting(u"CTSICON", 1);
        Open();
        ASSERT_NE(g_CtsGrid.window, nullptr);
        for (const SeeThroughPicture& selected : kSeeThrough) {
            SCOPED_TRACE("grid, selected: " + platform::ToUtf8(selected.name));
            pt::DrawRecord record;
            ReleaseCtsListBuffer();
            InvalidateRect(g_CtsGrid.window, nullptr, TRUE);
            UpdateWindow(g_CtsGrid.window);
            pt::PumpUntilIdle();
            WaitForCtsPictures();
            const std::vector<pt::DrawnText> name = record.ScreenTextsContaining(selected.name);
            ASSERT_FALSE(name.empty());
            pt::Tap((name.front().rect.left + name.front().rect.right) / 2, (name.front().rect.top + name.front().rect.bottom) / 2);
            pt::PumpUntilIdle();
            InvalidateRect(g_CtsGrid.window, nullptr, TRUE);
            UpdateWindow(g_CtsGrid.window);
            pt::PumpUntilIdle();
            ExpectLaidOverItsBackground(record, GetCtsPictureSize());
        }
        Shot("lists_contact_grid_see_through", screen);
        CloseProgram();
    }
}

// A 62-byte BMP whose header claims 15874 x 4096 pixels, imported as Hugo's picture, beside Nora who
// has none. Decoding it allocated the claimed 260 MB before finding the bits missing, which took
// seconds for every row and card that showed it.
constexpr std::size_t kNoClaimedBlock = 32u << 20;

// Screen pixels of the square, every other one.
std::vector<COLORREF> SquarePixels(const RECT& square) {
    std::vector<COLORREF> pixels;
    for (int y = square.top; y < square.bottom; y += 2)
        for (int x = square.left; x < square.right; x += 2) pixels.push_back(pt::ReadScreenPixel(x, y));
    return pixels;
}

// The card's top right, where a contact's picture sits, and the largest block allocated while the
// card opened, drew and closed.
std::vector<COLORREF> CardPictureCorner(LONG oid, std::size_t& largestBlock) {
    std::vector<COLORREF> pixels;
    g_CurItem.oid = oid;
    g_CurItem.kind = kItemContact;
    // The contacts application starts afresh, so that the program's view thread finds its new bar and ends.
    pt::CloseItemCardApps();
    g_KeptSoftKeyBars = {};
    pt::ActInsideModalLoop([&] {
        const HWND card = pt::ShownItemCard();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(pt::PumpUntil([] { return g_KeptSoftKeyBars.contacts != nullptr; }, std::chrono::seconds(10)));
        InvalidateRect(card, nullptr, TRUE);
        UpdateWindow(card);
        // The card draws its picture once decoded.
        EXPECT_TRUE(pt::PumpUntil([] { return !pt::ItemCardPicturesDecoding(); }, std::chrono::seconds(60)));
        pt::PumpUntilIdle();
        RECT client{};
        GetClientRect(card, &client);
        MapWindowPoints(card, nullptr, reinterpret_cast<POINT*>(&client), 2);
        pixels = SquarePixels(RECT{client.right - 60, client.top, client.right, client.top + 60});
        PostMessageW(card, WM_CLOSE, 0, 0);
    });
    largestBlock = testsupport::LargestBlockWhile([] { ShowCtsInSystem(true); });
    return pixels;
}

TEST_F(CtsRowPictures, APictureClaimingMoreThanItsBytesIsDrawnAsThePlaceholderAtOnce) {
    Devicectl({"pim", "import", std::string(QV_FIXTURES_DIR) + "/pim/claims_huge_photo.vcf"});
    const Screen& screen = kScreens[0];
    StartInContacts(screen, 1);
    pt::DrawRecord record;
    const std::size_t listBlock = testsupport::LargestBlockWhile([&] {
        Open();
        Repaint();
    });
    ASSERT_NE(g_CtsListWnd, nullptr);
    if (testsupport::AllocationsSeen()) {
        EXPECT_LT(listBlock, kNoClaimedBlock) << "the list held the claimed size";
    }
    const std::vector<pt::DrawnText> hugo = record.ScreenTextsContaining(u"Hugo");
    const std::vector<pt::DrawnText> nora = record.ScreenTextsContaining(u"Nora");
    ASSERT_FALSE(hugo.empty());
    ASSERT_FALSE(nora.empty());
    const std::optional<RECT> hugoSquare = FramedSquareNear(hugo.front(), GetCtsRowHeight());
    const std::optional<RECT> noraSquare = FramedSquareNear(nora.front(), GetCtsRowHeight());
    ASSERT_TRUE(hugoSquare.has_value());
    ASSERT_TRUE(noraSquare.has_value());
    EXPECT_EQ(SquarePixels(*hugoSquare), SquarePixels(*noraSquare)) << "the default picture, as for no picture";
    Shot("lists_contact_rows_claiming_photo", screen);

    LONG hugoOid = -1, noraOid = -1;
    for (int i = 0; i < g_CtsList.Size(); ++i)
        (g_CtsList[i].fileAs == u"Claim, Hugo" ? hugoOid : noraOid) = g_CtsList[i].oid;
    ASSERT_NE(hugoOid, -1);
    ASSERT_NE(noraOid, -1);
    std::size_t cardBlock = 0;
    const std::vector<COLORREF> hugoCard = CardPictureCorner(hugoOid, cardBlock);
    if (testsupport::AllocationsSeen()) {
        EXPECT_LT(cardBlock, kNoClaimedBlock) << "the card held the claimed size";
    }
    std::size_t unused = 0;
    const std::vector<COLORREF> noraCard = CardPictureCorner(noraOid, unused);
    ASSERT_FALSE(hugoCard.empty());
    EXPECT_EQ(hugoCard, noraCard) << "the card shows what it shows for no picture";
}

}  // namespace

namespace {

// A contact's picture as stored bytes, through the store as another program saves it.
void SetPictureBytes(LONG oid, const std::vector<BYTE>& bytes) {
    PoomPtr<IDispatch> object;
    ASSERT_EQ(GetPoomApp()->GetItemFromOidEx(oid, 0, object.Out()), S_OK);
    const PoomPtr<IItem> item = QueryPoom<IItem>(object.Get(), IID_IItem);
    ASSERT_TRUE(item);
    {
        PoomPtr<IStream> stream;
        ASSERT_EQ(item->OpenProperty(PIMPR_PICTURE, GENERIC_READ | GENERIC_WRITE, stream.Out()), S_OK);
        ULONG written = 0;
        ASSERT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
    }
    ASSERT_EQ(item->Save(), S_OK);
}

// A 2x2 bitmap of one colour stored as the contact's picture.
void SetPicture(LONG oid, COLORREF colour) { SetPictureBytes(oid, testsupport::SolidBmp(colour)); }

// Screen pixels of a colour inside a rectangle.
int PixelsOf(COLORREF colour, const RECT& r) {
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) count += pt::ReadScreenPixel(x, y) == colour;
    return count;
}

// A picture given to a contact already drawn without one shows in its row once the store says it
// changed: the row does not keep the placeholder it drew before.
TEST_F(CtsRowPictures, APictureGivenToAContactDrawnWithoutOneShowsInItsRow) {
    LONG oid = -1;
    {
        Store store;
        oid = AddContact(u"Nora", u"Vale", u"", u"", u"");
    }
    StartInContacts(kScreens[0], 1);
    Open();
    ASSERT_NE(g_CtsListWnd, nullptr);
    Repaint();
    const RECT row = RowOnScreen(ListRowOf(oid));
    constexpr COLORREF kPlaceholderBack = 0xE8E0D8;
    constexpr COLORREF kRed = RGB(255, 0, 0);
    ASSERT_GT(PixelsOf(kPlaceholderBack, row), 0) << "the placeholder is drawn";
    ASSERT_EQ(PixelsOf(kRed, row), 0);
    SetPicture(oid, kRed);
    pt::PumpUntilIdle();
    Repaint();
    EXPECT_GT(PixelsOf(kRed, row), 0) << "the picture is drawn";
    EXPECT_EQ(PixelsOf(kPlaceholderBack, row), 0);
}

// The list keeps each picture as drawn: keys and paints draw it again without decoding it again, and
// a picture the store says changed is decoded anew and drawn new.
TEST_F(CtsRowPictures, APictureIsDecodedOnceAndAChangedOneIsDrawnNew) {
    constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
    std::vector<LONG> oids;
    {
        Store store;
        for (const char16_t* first : {u"Ada", u"Ben", u"Cleo"}) {
            oids.push_back(AddContact(first, u"Marsh", u"", u"", u""));
            SetPicture(oids.back(), kRed);
        }
    }
    StartInContacts(kScreens[0], 1);
    Open();
    ASSERT_NE(g_CtsListWnd, nullptr);
    Repaint();
    ASSERT_GT(PixelsOf(kRed, RowOnScreen(ListRowOf(oids[1]))), 0) << "the picture is drawn";
    const std::size_t decoded = pt::PicturesDecoded();
    for (const UINT key : {VK_DOWN, VK_DOWN, VK_UP, VK_UP}) {
        pt::Key(key);
        pt::PumpUntilIdle();
        Repaint();
    }
    EXPECT_EQ(pt::PicturesDecoded(), decoded) << "keys and paints decode no picture again";

    SetPicture(oids[1], kBlue);
    pt::PumpUntilIdle();
    Repaint();
    const RECT changed = RowOnScreen(ListRowOf(oids[1]));
    EXPECT_GT(PixelsOf(kBlue, changed), 0) << "the changed picture is drawn";
    EXPECT_EQ(PixelsOf(kRed, changed), 0);
    EXPECT_GT(PixelsOf(kRed, RowOnScreen(ListRowOf(oids[0]))), 0) << "the others keep theirs";
}

// A colour of its own for each contact, none that the list draws itself.
COLORREF OwnColour(int i) { return RGB(40 + 13 * i, 200 - 7 * i, 90 + 11 * i); }

class CtsPhotoRows : public CtsRowPictures {
protected:
    // `count` contacts "Photo 00", "Photo 01"... in that order.
    std::vector<LONG> AddContacts(int count) {
        Store store;
        std::vector<LONG> oids;
        for (int i = 0; i < count; ++i) {
            const std::u16string last = u"Photo " + std::u16string(1, static_cast<char16_t>(u'0' + i / 10)) +
                                        std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
            oids.push_back(AddContact(u"", last.c_str(), u"", u"", u""));
        }
        return oids;
    }

    // Which of `oids` the selected row shows; -1 none.
    static int SelectedOf(const std::vector<LONG>& oids) {
        const auto at = std::find(oids.begin(), oids.end(), GetCtsListSelOid());
        return at == oids.end() ? -1 : static_cast<int>(at - oids.begin());
    }
};

// Every contact's picture stays in the store until its row is drawn: a start reads none of them,
// whether the list shows pictures or not or the program starts on the month view, and the rows
// drawn read only theirs. The same start over the same contacts without pictures is the floor.
TEST_F(CtsPhotoRows, APictureIsReadWhenItsRowIsDrawnNeverAtTheLoad) {
    if (!testsupport::AllocationsSeen()) GTEST_SKIP() << "needs the sanitizer's allocation hooks";
    constexpr int kContacts = 60;
    constexpr std::size_t kPictureBytes = 512 * 1024;
    const std::vector<LONG> oids = AddContacts(kContacts);
    struct Start {
        const char* what;
        LONG view;
        LONG photo;
    };
    const Start starts[] = {{"contacts list with pictures", kStartContacts, 1},
                            {"contacts list without pictures", kStartContacts, 0},
                            {"month view", kStartMonth, 1}};
    const auto startOnce = [&](const Start& start) {
        UseScreen(240, 320);
        WriteSetting(u"STARTON30", start.view);
        WriteSetting(u"CTSICON", 0);
        WriteSetting(u"PHOTO", start.photo);
        const std::size_t most = testsupport::MostInUseWhile([&] {
            Open();
            WaitForCtsPictures();
        });
        CloseProgram();
        return most;
    };
    std::vector<std::size_t> floor;
    for (const Start& start : starts) floor.push_back(startOnce(start));
    {
        Store store;
        // Bytes that are no picture: what is measured is what is read, not what a decode makes.
        for (std::size_t i = 0; i < oids.size(); ++i)
            SetPictureBytes(oids[i], std::vector<BYTE>(kPictureBytes, static_cast<BYTE>(i)));
    }
    for (std::size_t i = 0; i < std::size(starts); ++i) {
        SCOPED_TRACE(starts[i].what);
        const std::size_t most = startOnce(starts[i]);
        EXPECT_LT(most, floor[i] + kContacts * kPictureBytes / 4)
            << "a start held " << most << " bytes at once, without pictures " << floor[i];
    }
}

// The list with pictures off, stepped down key by key, reads none of its contacts' pictures: each
// new row's default field and notes mark are read without the megabyte of a camera picture.
TEST_F(CtsPhotoRows, AListWithoutPicturesReadsNoneAsItIsStepped) {
    constexpr int kContacts = 20;
    constexpr std::size_t kPictureBytes = 256 * 1024;
    const std::vector<LONG> oids = AddContacts(kContacts);
    {
        Store store;
        for (std::size_t i = 0; i < oids.size(); ++i)
            SetPictureBytes(oids[i], std::vector<BYTE>(kPictureBytes, static_cast<BYTE>(i)));
    }
    StartInContacts(kScreens[0], 0);
    const std::uint64_t before = pt::PimValueBytesRead();
    Open();
    ASSERT_NE(g_CtsListWnd, nullptr);
    WaitForCtsPictures();
    for (int step = 1; step < kContacts; ++step) {
        pt::Key(VK_DOWN);
        pt::PumpUntilIdle();
    }
    EXPECT_EQ(SelectedOf(oids), kContacts - 1);
    EXPECT_LT(pt::PimValueBytesRead() - before, kPictureBytes) << "a row read its contact's picture";
}

// Stepped down the whole list key by key, each row shows its own contact's picture once decoded,
// none of another's, and the card of the last shows its picture.
TEST_F(CtsPhotoRows, EachRowShowsItsOwnPictureAsTheListIsStepped) {
    constexpr int kContacts = 14;
    const std::vector<LONG> oids = AddContacts(kContacts);
    {
        Store store;
        for (int i = 0; i < kContacts; ++i) SetPicture(oids[static_cast<std::size_t>(i)], OwnColour(i));
    }
    StartInContacts(kScreens[0], 1);
    Open();
    ASSERT_NE(g_CtsListWnd, nullptr);
    WaitForCtsPictures();
    for (int step = 0; step < kContacts; ++step) {
        pt::Key(VK_DOWN);
        pt::PumpUntilIdle();
        WaitForCtsPictures();
        const int own = SelectedOf(oids);
        ASSERT_GE(own, 0);
        SCOPED_TRACE(own);
        const RECT shown = RowOnScreen(ListRowOf(oids[static_cast<std::size_t>(own)]));
        EXPECT_GT(PixelsOf(OwnColour(own), shown), 0) << "its own picture";
        for (int other = 0; other < kContacts; ++other) {
            if (other == own) continue;
            EXPECT_EQ(PixelsOf(OwnColour(other), shown), 0) << "the picture of " << other;
        }
    }
    const int own = SelectedOf(oids);
    ASSERT_GE(own, 0);
    std::size_t unused = 0;
    const std::vector<COLORREF> card = CardPictureCorner(oids[static_cast<std::size_t>(own)], unused);
    EXPECT_NE(std::find(card.begin(), card.end(), OwnColour(own)), card.end()) << "the card shows its picture";
}

// A key is answered with its row drawn at once, the default picture standing in for one not decoded
// yet; the picture follows when the decode thread hands it over.
TEST_F(CtsPhotoRows, AKeyDrawsItsRowWithoutWaitingForItsPicture) {
    constexpr COLORREF kPlaceholderBack = 0xE8E0D8;
    const std::vector<LONG> oids = AddContacts(3);
    {
        Store store;
        for (int i = 0; i < 3; ++i) SetPicture(oids[static_cast<std::size_t>(i)], OwnColour(i));
    }
    StartInContacts(kScreens[0], 1);
    Open();
    ASSERT_NE(g_CtsListWnd, nullptr);
    WaitForCtsPictures();
    // As after a change of the store: no row's picture is decoded now.
    ForgetCtsPictures();
    // The key as the list takes it and the paint it causes, with no message handled in between: a
    // decode the key waited for would be drawn by now.
    SendMessageW(g_CtsListWnd, WM_KEYDOWN, VK_DOWN, 0);
    UpdateWindow(g_CtsListWnd);
    const int own = SelectedOf(oids);
    ASSERT_GE(own, 0);
    const RECT shown = RowOnScreen(ListRowOf(oids[static_cast<std::size_t>(own)]));
    EXPECT_TRUE(CtsPicturesDecoding());
    EXPECT_EQ(PixelsOf(OwnColour(own), shown), 0) << "the picture is still being decoded";
    EXPECT_GT(PixelsOf(kPlaceholderBack, shown), 0) << "the default picture stands in";
    WaitForCtsPictures();
    EXPECT_GT(PixelsOf(OwnColour(own), shown), 0) << "the picture once decoded";
    EXPECT_EQ(PixelsOf(kPlaceholderBack, shown), 0);
}

// The program ends with a picture still being decoded: it waits for it and leaves no picture behind.
TEST_F(CtsPhotoRows, TheProgramEndsCleanlyWithADecodeInFlight) {
    const std::size_t imagesBefore = pt::LiveImagingObjectCount();
    const std::vector<LONG> oids = AddContacts(4);
    {
        Store store;
        // Noise, which takes its decoder a while.
        constexpr int kWidth = 1600, kHeight = 1200;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | static_cast<std::uint32_t>((i * 2654435761u) >> 8);
        const std::filesystem::path file = device_.Root() / "noise.png";
        ASSERT_TRUE(platform::WritePngFile(file, pixels.data(), kWidth, kHeight, kWidth * 4));
        std::ifstream in(file, std::ios::binary);
        const std::vector<BYTE> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(png.empty());
        for (const LONG oid : oids) SetPictureBytes(oid, png);
    }
    StartInContacts(kScreens[0], 1);
    Open();
    ASSERT_NE(g_CtsListWnd, nullptr);
    ForgetCtsPictures();
    InvalidateRect(g_CtsListWnd, nullptr, TRUE);
    UpdateWindow(g_CtsListWnd);
    ASSERT_TRUE(CtsPicturesDecoding());
    CloseProgram();
    EXPECT_EQ(pt::LiveImagingObjectCount(), imagesBefore) << "a decoded picture outlived the program";
}

// Colours of pictures no other test stores: a card keeps the pictures it decoded, by their bytes.
constexpr COLORREF kSlowColour = RGB(170, 20, 140), kQuickColour = RGB(20, 150, 170), kLeftColour = RGB(150, 120, 10);

// A picture that takes its decoder a while: `colour` in its top half, noise below, other noise at
// each call, so that no card has decoded it before.
std::vector<BYTE> SlowPicture(const std::filesystem::path& folder, COLORREF colour) {
    constexpr int kWidth = 3000, kHeight = 2000;
    static std::uint32_t made = 0;
    const std::uint32_t noise = ++made * 2246822519u;
    const std::uint32_t solid = 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
                                (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight, solid);
    for (std::size_t i = pixels.size() / 2; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | ((static_cast<std::uint32_t>(i) * 2654435761u + noise) >> 8);
    const std::filesystem::path file = folder / "slow.png";
    EXPECT_TRUE(platform::WritePngFile(file, pixels.data(), kWidth, kHeight, kWidth * 4));
    std::ifstream in(file, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The top right of the card up now, where a contact's picture sits, on the screen.
RECT CardPictureCorner() {
    const HWND card = pt::ShownItemCard();
    RECT client{};
    GetClientRect(card, &client);
    MapWindowPoints(card, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return RECT{client.right - 60, client.top, client.right - 2, client.top + 60};
}

void WaitForCardPictures() {
    EXPECT_TRUE(pt::PumpUntil([] { return !pt::ItemCardPicturesDecoding(); }, std::chrono::seconds(60)));
    pt::PumpUntilIdle();
}

// What the card Enter opens on the selected contact shows: `look` runs inside the card, which Back
// then closes, once the program's view thread has found the viewer's bar.
void OnCardOfSelected(const std::function<void()>& look) {
    pt::ActInsideModalLoop([&] {
        ASSERT_NE(pt::ShownItemCard(), nullptr);
        look();
        EXPECT_TRUE(pt::PumpUntil([] { return g_KeptSoftKeyBars.contacts != nullptr; }, std::chrono::seconds(10)));
        pt::Key(VK_ESCAPE);
    });
    pt::Key(VK_RETURN);
    pt::PumpUntilIdle();
    pt::DropModalActions();
    EXPECT_EQ(pt::ShownItemCard(), nullptr) << "Back closed the card";
}

// The view thread of the last card looks a second longer for a bar the viewer made anew (it reuses
// its own): the test's process must not end under it.
void LetTheViewThreadEnd() { pt::PumpUntil([] { return false; }, std::chrono::milliseconds(1500)); }

// Enter on a contact whose picture takes a while to decode: the card is drawn at once without it,
// and with it once decoded.
TEST_F(CtsPhotoRows, ACardIsDrawnAtOnceAndItsPictureOnceDecoded) {
    const std::vector<LONG> oids = AddContacts(1);
    {
        Store store;
        SetPictureBytes(oids[0], SlowPicture(device_.Root(), kSlowColour));
    }
    StartInContacts(kScreens[0], 0);
    Open();
    pt::ClearPimItemsDisplayed();
    ASSERT_EQ(SelectedOf(oids), 0);
    OnCardOfSelected([] {
        const HWND card = pt::ShownItemCard();
        EXPECT_TRUE(IsWindowVisible(card));
        EXPECT_FALSE(GetUpdateRect(card, nullptr, FALSE)) << "the card is drawn";
        const RECT corner = CardPictureCorner();
        EXPECT_TRUE(pt::ItemCardPicturesDecoding());
        EXPECT_EQ(PixelsOf(kSlowColour, corner), 0) << "the card did not wait for its picture";
        WaitForCardPictures();
        EXPECT_GT(PixelsOf(kSlowColour, corner), 0) << "the picture once decoded";
    });
    EXPECT_EQ(pt::PimItemsDisplayed(), std::vector<CEOID>{static_cast<CEOID>(oids[0])});
    LetTheViewThreadEnd();
}

// The user leaves a card before its picture is decoded and opens the next contact's: that card is
// the contact opened, with its own picture, never the first one's, which the first contact's card
// shows at once when it is opened again.
TEST_F(CtsPhotoRows, ACardLeftBeforeItsPictureCameLeavesTheNextCardItsOwn) {
    const std::vector<LONG> oids = AddContacts(2);
    {
        Store store;
        SetPictureBytes(oids[0], SlowPicture(device_.Root(), kLeftColour));
        SetPicture(oids[1], kQuickColour);
    }
    // The row selected with the navigation pad, from wherever the list put the selection.
    const auto selectWithKeys = [&](int own) {
        for (std::size_t step = 0; step < oids.size() && SelectedOf(oids) != own; ++step) {
            pt::Key(SelectedOf(oids) < own ? VK_DOWN : VK_UP);
            pt::PumpUntilIdle();
        }
        ASSERT_EQ(SelectedOf(oids), own);
    };
    StartInContacts(kScreens[0], 0);
    Open();
    pt::ClearPimItemsDisplayed();
    ASSERT_EQ(SelectedOf(oids), 0);
    OnCardOfSelected([] { EXPECT_TRUE(pt::ItemCardPicturesDecoding()); });
    selectWithKeys(1);
    EXPECT_TRUE(pt::ItemCardPicturesDecoding()) << "the first picture is still being decoded";
    OnCardOfSelected([] {
        WaitForCardPictures();
        const RECT corner = CardPictureCorner();
        EXPECT_GT(PixelsOf(kQuickColour, corner), 0) << "its own picture";
        EXPECT_EQ(PixelsOf(kLeftColour, corner), 0) << "the picture of the card left";
    });
    selectWithKeys(0);
    OnCardOfSelected([] {
        const RECT corner = CardPictureCorner();
        EXPECT_GT(PixelsOf(kLeftColour, corner), 0) << "decoded while the other card showed";
        EXPECT_EQ(PixelsOf(kQuickColour, corner), 0);
    });
    const std::vector<CEOID> opened{static_cast<CEOID>(oids[0]), static_cast<CEOID>(oids[1]),
                                    static_cast<CEOID>(oids[0])};
    EXPECT_EQ(pt::PimItemsDisplayed(), opened) << "each card is the contact Enter was pressed on";
    LetTheViewThreadEnd();
}

}  // namespace
