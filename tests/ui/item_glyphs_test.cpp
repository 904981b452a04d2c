// The item glyphs the calendar draws by icon number, from the program's own image lists, and the
// pick of an item's custom icon: stored and written at once, or kept pending for a new item.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/id_index.h"
#include "core/pim_state.h"
#include "core/program_folder.h"
#include "draw_surface.h"
#include "editors/appt_form.h"
#include "editors/pick_item_icon.h"
#include "frame/main_window.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "resources/quorvia_resources.h"
#include "tests/support/white.h"
#include "ui/dialog_conventions.h"
#include "ui/icon_picker.h"
#include "ui/item_paint.h"
#include "ui/view_commands.h"

namespace {

namespace pt = platform::testing;
using testsupport::kWhite;

// Fixture for item glyphs and icon picks. g_CustomIconIndex and g_ApptEditFlags are reset before
// and after each test, and the dialog helpers are cleared, so an earlier pick or queued dialog
// action cannot show up in a later test.
class ItemGlyphs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(RegisterQuorviaResources()); }
    ItemGlyphs() {
        g_Main.instance = GetModuleHandleW(nullptr);
        g_CustomIconIndex.RemoveAll();
        g_ApptEditFlags = ApptEditFlags{};
        pt::ClearDialogs();
    }
    ~ItemGlyphs() override {
        DestroyAllImageLists();
        g_CustomIconIndex.RemoveAll();
        g_ApptEditFlags = ApptEditFlags{};
        PickedIcon = kNoIcon;
        pt::ClearDialogs();
    }
    // Destroys and rebuilds the image lists for the given screen, so painters draw from lists that
    // match it.
    void SetScreen(int width, int height) {
        DestroyAllImageLists();
        platform::DeviceProfile profile;
        profile.screenWidth = width;
        profile.screenHeight = height;
        device_.SetProfile(profile);
        CreateAllImageLists();
    }
    // Counts the non-white pixels in the size x size square at the top-left corner of the surface.
    static int Inked(const DrawSurface& surface, int size) {
        int count = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) count += surface.Pixel(x, y) != kWhite;
        return count;
    }
    // Reads zqicons.dat from the program folder through the test device and drops every '\r'. This
    // makes the text compare equal to "\n"-separated expectations whichever line ending was
    // written.
    std::string IconsFile() const {
        std::string text = device_.ReadFile(ProgramFolderFile(u"zqicons.dat"));
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    }
    pt::TestDevice device_;
};

// Each painter, drawing icon or image 1 or field 0 at the origin, must leave some ink on a 40x40
// white surface, on both QVGA and VGA.
TEST_F(ItemGlyphs, EveryPainterInksWhereItDraws) {
    struct Case {
        const char* what;
        std::function<void(HDC)> paint;
    };
    const Case cases[] = {
        {"alarm", [](HDC dc) { DrawStatusIcon(dc, 0, 0, kIconAlarm, true, false, false); }},
        {"birthday", [](HDC dc) { DrawStatusIcon(dc, 0, 0, kIconBirthday, true, false, false); }},
        {"field open", [](HDC dc) { DrawStatusIcon(dc, 0, 0, kIconFieldOpen, true, false, false); }},
        {"high importance", [](HDC dc) { DrawStatusIcon(dc, 0, 0, kIconHighImportance, true, true, false); }},
        {"large anniversary", [](HDC dc) { DrawLargeStatusIcon(dc, 0, 0, kIconAnniversary); }},
        {"large list icon", [](HDC dc) { DrawLargeListIcon(dc, 0, 0, 1); }},
        {"small item image", [](HDC dc) { DrawItemImage(dc, ItemImageList::Small, 1, 0, 0); }},
        {"medium item image", [](HDC dc) { DrawItemImage(dc, ItemImageList::Medium, 1, 0, 0); }},
        {"large item image", [](HDC dc) { DrawItemImage(dc, ItemImageList::Large, 1, 0, 0); }},
        {"field icon", [](HDC dc) { DrawFieldIcon(dc, 0, 0, 0); }},
    };
    for (const auto& [width, height] : {std::pair{240, 320}, std::pair{480, 640}}) {
        SetScreen(width, height);
        for (const Case& c : cases) {
            DrawSurface surface(40, 40);
            c.paint(surface.dc());
            EXPECT_GT(Inked(surface, 40), 0) << c.what << " on " << width;
        }
    }
}

// Each case gives the advance expected at QVGA and at VGA. The project icon reports 14 on VGA even
// with the small flag set, where the alarm drops to 10.
TEST_F(ItemGlyphs, StatusAdvancesAndMeasuringDrawsNothing) {
    struct Case {
        int icon;
        bool big, vgaSmall;
        int qvga, vga;
    };
    constexpr Case kCases[] = {
        {kIconAlarm, false, false, 10, 14}, {kIconAlarm, true, false, 14, 27},  {kIconAlarm, false, true, 10, 10},
        {kIconBirthday, false, false, 12, 16}, {kIconBirthday, true, false, 16, 29},
        {kIconProject, false, true, 10, 14},  // the project icon ignores tiny for its advance
        {kIconFieldClose, false, false, 10, 14},
    };
    for (const auto& [width, height] : {std::pair{240, 320}, std::pair{480, 640}}) {
        SetScreen(width, height);
        for (const Case& c : kCases) {
            DrawSurface surface(40, 40);
            // A false fifth argument only measures: the advance comes back and the surface stays
            // white. The drawing call that follows must report the same advance.
            const int advance = DrawStatusIcon(surface.dc(), 0, 0, c.icon, false, c.big, c.vgaSmall);
            EXPECT_EQ(advance, width == 480 ? c.vga : c.qvga) << c.icon << " on " << width;
            EXPECT_EQ(Inked(surface, 40), 0) << c.icon;
            EXPECT_EQ(DrawStatusIcon(surface.dc(), 0, 0, c.icon, true, c.big, c.vgaSmall), advance);
        }
    }
}

// OID 7 starts mapped to icon 3, and the file holds a marker text. Cancel changes nothing.
// Accepting for a new item (kNoId) keeps 5 pending in g_ApptEditFlags with its flag set, and
// leaves the index and file alone. Accepting for OID 7 maps it to 5 at once, rewrites the file,
// and leaves nothing pending.
TEST_F(ItemGlyphs, PickStoresReplacesOrKeepsPending) {
    struct Case {
        const char* what;
        LONG oid;
        bool accept;
        const char* wantFile;  // nullptr: the file is not written
        LONG wantPending, wantFlag;
    };
    const Case cases[] = {
        {"cancel", 7, false, nullptr, -1, 0},
        {"new item: pending only", kNoId, true, nullptr, 5, 1},
        {"replaces the old pair", 7, true, "1\n7\n5\n", -1, 0},
    };
    for (const Case& c : cases) {
        g_CustomIconIndex.RemoveAll();
        IdIndexInsert(7, 3, g_CustomIconIndex);
        g_ApptEditFlags = ApptEditFlags{};
        // The marker text shows whether the pick wrote the file at all.
        device_.WriteFile(ProgramFolderFile(u"zqicons.dat"), "untouched");
        LONG seeded = -2;
        pt::ActInsideDialog([&](HWND dialog) {
            // Records the selection the dialog opened with before the action picks 5 and presses
            // accept or cancel.
            seeded = PickedIcon;
            PickedIcon = 5;
            SendMessageW(dialog, WM_COMMAND, c.accept ? kDlgAccept : kDlgCancel, 0);
        });
        PickItemCustomIcon(nullptr, c.oid);
        // The dialog opens on the item's stored icon (3 for OID 7), or on kNoIcon for a new item.
        EXPECT_EQ(seeded, c.oid == kNoId ? kNoIcon : 3) << c.what;
        EXPECT_EQ(IconsFile(), c.wantFile ? c.wantFile : "untouched") << c.what;
        EXPECT_EQ(g_ApptEditFlags.pickedIcon, c.wantPending) << c.what;
        EXPECT_EQ(g_ApptEditFlags.iconPicked, c.wantFlag) << c.what;
        // Only an accepted pick for OID 7 changes its mapping from 3 to 5.
        EXPECT_EQ(IdIndexGet(7, g_CustomIconIndex), c.accept && c.oid == 7 ? 5 : 3) << c.what;
    }
}

}  // namespace
