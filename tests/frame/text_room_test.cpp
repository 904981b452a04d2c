// What the views draw keeps its room: texts on one line stay apart by the gap of the screen class
// (a time and the location or subject after it, a weekday and its date, the weather badge and the
// date), and a list's icons stay inside their rows. Over items another program put into the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/view_id.h"
#include "platform/commctrl.h"
#include "platform/testing_draw.h"
#include "platform/testing_user.h"
#include "program_fixture.h"
#include "resources/resource.h"

namespace {

namespace pt = platform::testing;
using frametest::kScreens;
using frametest::Name;
using frametest::Screen;

class TextRoom : public frametest::ProgramTest {};

// At 240x320 the notes list's icons were taller than its rows, cut at their edges so that they seemed
// to run over the rows around them and the title bar: the rows kept the height measured before the
// list had its pictures.
TEST_F(TextRoom, NotesIconsLieWithinTheirRows) {
    device_.WriteFile(u"\\My Documents\\Shopping.txt", "Milk\r\n");
    device_.WriteFile(u"\\My Documents\\Ideas.txt", "Garden\r\n");
    CreateDirectoryW(u"\\My Documents\\Trips", nullptr);
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(Name(screen));
        UseScreen(screen.width, screen.height);
        WriteSetting(u"STARTON30", kStartMonth);
        ASSERT_NE(Open(), nullptr);
        pt::DrawRecord record;
        Command(IDM_VIEW_NOTES);
        ASSERT_EQ(ViewId, kViewNotes);
        const HWND list = g_ViewWnds.notesList;
        const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        ASSERT_EQ(rows, 4) << "Up, the folder and the two notes";
        std::vector<RECT> rowRects;
        for (int row = 0; row < rows; ++row) {
            RECT r{};
            r.left = LVIR_BOUNDS;
            ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)));
            MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
            rowRects.push_back(r);
        }
        RECT listRect{};
        GetWindowRect(list, &listRect);
        int iconWidth = 0, iconHeight = 0;
        ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0)),
                              &iconWidth, &iconHeight);
        int icons = 0;
        for (const pt::DrawnPicture& p : record.ScreenPictures()) {
            RECT common{};
            if (!IntersectRect(&common, &p.rect, &listRect)) continue;
            ++icons;
            EXPECT_EQ(p.rect.bottom - p.rect.top, iconHeight) << "the icon is not cut at its row's edges";
            const bool inARow = std::any_of(rowRects.begin(), rowRects.end(), [&](const RECT& r) {
                return p.rect.left >= r.left && p.rect.right <= r.right && p.rect.top >= r.top && p.rect.bottom <= r.bottom;
            });
            EXPECT_TRUE(inARow) << "picture " << p.index << " at " << p.rect.left << "," << p.rect.top << "-"
                                << p.rect.right << "," << p.rect.bottom << "; rows are "
                                << rowRects[0].bottom - rowRects[0].top << " high from " << rowRects[0].top;
        }
        EXPECT_EQ(icons, rows) << "one icon a row";
        CloseProgram();
    }
}

}  // namespace
