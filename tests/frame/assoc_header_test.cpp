// The Associated Items dialog of a task, opened from its preview with Enter: its header's pointer and
// caption lie on the header band above the list, and its group bands span the list.
#include <gtest/gtest.h>

#include <functional>

#include <optional>
#include <string_view>

#include "core/cmd_line.h"
#include "core/link_table.h"
#include "core/view_id.h"
#include "lists/task_view.h"
#include "platform/commctrl.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "program_fixture.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/theme_colors.h"

namespace {

namespace pt = platform::testing;

class AssocHeader : public frametest::ProgramTest {
protected:
    // The program started on the task list of that screen, the task's row tapped and its preview
    // opened with Enter.
    void OpenPreviewOf(LONG oid, const frametest::Screen& screen) {
        UseScreen(screen.width, screen.height);
        WriteSetting(u"STARTON30", kStartTasks);
        Open();
        ASSERT_EQ(ViewId, kViewTasks);
        int row = 0;
        while (row < g_TskRows.Size() && g_TskRows[row].id != oid) ++row;
        ASSERT_LT(row, g_TskRows.Size());
        TapListRow(g_TskListState.list, row);
        pt::Key(VK_RETURN);
        pt::PumpUntilIdle();
    }

    // On each screen, the task's Associated Items (Enter on its preview) looked at by `check` with
    // what was drawn, then cancelled.
    void OnAssocItems(LONG oid, const std::function<void(HWND, const pt::DrawRecord&)>& check) {
        for (const frametest::Screen& screen : frametest::kScreens) {
            SCOPED_TRACE(frametest::Name(screen));
            OpenPreviewOf(oid, screen);
            ASSERT_EQ(ViewId, kViewTaskPreview);
            pt::DrawRecord record;
            bool opened = false;
            pt::ActInsideDialog([&](HWND dialog) {
                opened = true;
                check(dialog, record);
                SendMessageW(dialog, WM_COMMAND, IDM_DLG_CANCEL, 0);
            });
            pt::Key(VK_RETURN);
            pt::PumpUntilIdle();
            EXPECT_TRUE(opened);
            CloseProgram();
        }
    }
};

TEST_F(AssocHeader, PointerAndCaptionLieOnTheHeaderBand) {
    FreezeTestDay();
    LONG oid = -1;
    {
        Store store;
        oid = store.Task(u"Call 555-0101 or mail ada@example.org", DateRec(2026, 12, 11));
    }
    OnAssocItems(oid, [](HWND dialog, const pt::DrawRecord& record) {
        RECT list{};
        GetWindowRect(GetDlgItem(dialog, IDC_ASSOC_ITEMS_LIST), &list);
        RECT client{};
        GetClientRect(dialog, &client);
        MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
        const RECT header{client.left, client.top, client.right, list.top};
        RECT pointer{};
        for (const pt::DrawnPicture& picture : record.ScreenPicturesIn(header))
            if (picture.resourceId == IDB_CHOICE_POINTER) pointer = picture.rect;
        ASSERT_GT(pointer.bottom, pointer.top) << "the pointer is drawn in the header";
        EXPECT_FALSE(record.ScreenTextsIn(header).empty());
        EXPECT_EQ(record.ScreenTextsIn(header).front().text, u"Select Choice:");
        // Right of the caption the band shows on every row the pointer covers.
        const COLORREF background = ThemeColor(kThemeBackground);
        for (int y = pointer.top; y < pointer.bottom; ++y)
            EXPECT_NE(pt::ReadScreenPixel(client.right - 4, y), background) << "row " << y - client.top;
    });
}

// The list row a drawn text starts in, on the screen.
RECT RowAt(HWND list, const RECT& text) {
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        RECT r{};
        r.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
        if (text.top >= r.top && text.top < r.bottom) return r;
    }
    return {};
}

// The group bands, "Text Items" and "Links", reach the list's right edge on every row they cover:
// none stops short where the list's own background shows; their captions are drawn whole.
TEST_F(AssocHeader, GroupBandsSpanTheListsWidth) {
    FreezeTestDay();
    LONG oid = -1;
    {
        Store store;
        oid = store.Task(u"Call 555-0101 or mail ada@example.org", DateRec(2026, 12, 11));
    }
    AddLinkToText(g_LinkTable, oid, u"http://example.org", kLinkWeb);
    SaveLinkInfoFile();
    g_LinkTable = LinkTable();
    OnAssocItems(oid, [](HWND dialog, const pt::DrawRecord& record) {
        const HWND list = GetDlgItem(dialog, IDC_ASSOC_ITEMS_LIST);
        RECT client{};
        GetClientRect(list, &client);
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&client), 2);
        // Below the last row the list shows its own background.
        const COLORREF empty = pt::ReadScreenPixel(client.right - 2, client.bottom - 2);
        for (const std::u16string_view caption : {u"Text Items", u"Links"}) {
            SCOPED_TRACE(platform::ToUtf8(caption));
            std::optional<RECT> band;
            for (const pt::DrawnText& text : record.ScreenTextsIn(client))
                if (text.text == caption) band = text.rect;
            ASSERT_TRUE(band) << Dump(record.ScreenTexts());
            const int y = frametest::Middle(*band).y;
            int right = band->right;
            while (right < client.right && pt::ReadScreenPixel(right, y) != empty) ++right;
            // The band keeps the two pixels it keeps from the left edge, no more.
            EXPECT_LE(client.right - right, 2) << "the band ends " << client.right - right << " pixels short";
            // The caption is drawn whole: clear of the band's rounded left edge, and with the band's
            // margin above and below it inside its row.
            const RECT row = RowAt(list, *band);
            EXPECT_GE(band->left, row.left + 4) << "the caption starts at the band's edge";
            EXPECT_GE(band->top, row.top + 2) << "the caption touches the top of its row";
            EXPECT_LE(band->bottom, row.bottom - 2) << "the caption touches the bottom of its row";
        }
    });
}

}  // namespace
