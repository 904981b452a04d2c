// The wallet view after the project view was shown: stylus taps on the wallet tree's +/- box and
// on its items reach the wallet tree, and the project tree stays out of sight; Edit on a wallet item.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/app_settings.h"
#include "core/cur_item.h"
#include "core/view_id.h"
#include "platform/commctrl.h"
#include "platform/testing_dialogs.h"
#include "platform/shell.h"
#include "platform/testing_display.h"
#include "platform/testing_draw.h"
#include "program_fixture.h"
#include "projects/prj_tree.h"
#include "resources/resource.h"
#include "tests/support/list_rows.h"
#include "ui/dialog_conventions.h"
#include "ui/view_windows.h"
#include "wallet/wlt_file.h"
#include "wallet/wlt_item.h"
#include "wallet/wlt_settings.h"

namespace {

namespace pt = platform::testing;

class WalletWindow : public frametest::ProgramTest {};

// The screen point of the first spot on the node's row that the tree's hit test names as `part`.
bool FindPart(HWND tree, HTREEITEM node, UINT part, POINT& out) {
    RECT row{};
    std::memcpy(&row, &node, sizeof node);  // the message takes the item in the rectangle
    if (!SendMessageW(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&row))) return false;
    for (int x = row.left; x < row.right; ++x) {
        TVHITTESTINFO hit{};
        hit.pt = POINT{x, (row.top + row.bottom) / 2};
        SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.hItem != node || !(hit.flags & part)) continue;
        out = hit.pt;
        ClientToScreen(tree, &out);
        return true;
    }
    return false;
}

bool Expanded(HWND tree, HTREEITEM node) {
    return (SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(node), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

TEST_F(WalletWindow, TapsAfterTheProjectViewReachTheWalletTree) {
    // A fresh wallet, whatever the tests before this one opened in this process.
    g_Wlt = WltState();
    g_WltSettings = WltSettings();
    WriteSetting(u"STARTON30", kStartMonth);
    Open();
    Command(IDM_VIEW_PROJECTS);
    ASSERT_EQ(ViewId, kViewProjects);
    ASSERT_NE(g_PrjTree.wnd, nullptr);
    Command(IDM_VIEW_MONTH);
    EXPECT_FALSE(IsWindowVisible(g_PrjTree.wnd)) << "the month view hides the project tree";
    Command(IDM_VIEW_WALLET);
    ASSERT_EQ(ViewId, kViewWallet);
    const HWND tree = g_ViewWnds.walletTree;
    ASSERT_NE(tree, nullptr);
    const auto group = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    ASSERT_NE(group, nullptr) << "a fresh wallet has its template groups";

    POINT box{};
    ASSERT_TRUE(FindPart(tree, group, TVHT_ONITEMBUTTON, box));
    EXPECT_EQ(WindowFromPoint(box), tree);
    pt::Tap(box.x, box.y);
    pt::PumpUntilIdle();
    EXPECT_TRUE(Expanded(tree, group)) << "the +/- box opened the wallet group";
    EXPECT_FALSE(IsWindowVisible(g_PrjTree.wnd));

    POINT label{};
    ASSERT_TRUE(FindPart(tree, group, TVHT_ONITEMLABEL, label));
    pt::Tap(label.x, label.y);
    pt::PumpUntilIdle();
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)), group);
    EXPECT_EQ(ViewId, kViewWallet);
    EXPECT_FALSE(IsWindowVisible(g_PrjTree.wnd));
}

// Edit acted only when a task, contact or appointment happened to be selected: the wallet sets no
// such selection, so neither the item view's "Edit" nor Menu > Current > Edit Item opened anything.
TEST_F(WalletWindow, EditOpensTheWalletItemWithNoOtherItemSelected) {
    WriteRouterWallet();
    WriteSetting(u"STARTON30", kStartMonth);
    Open();
    Command(IDM_VIEW_WALLET);
    ASSERT_EQ(ViewId, kViewWallet);
    ASSERT_EQ(g_CurItem.oid, kNoOid) << "no task, contact or appointment is selected";
    const HWND tree = g_ViewWnds.walletTree;
    const auto group = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    ASSERT_NE(group, nullptr);
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(group));
    HTREEITEM router = nullptr;
    for (HTREEITEM g = group; g && !router; g = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(g)))) {
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(g));
        router = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(g)));
    }
    ASSERT_NE(router, nullptr);
    POINT label{};
    ASSERT_TRUE(FindPart(tree, router, TVHT_ONITEMLABEL, label));
    pt::Tap(label.x, label.y);
    pt::PumpUntilIdle();

    // Menu > Current > Edit Item in the wallet view.
    pt::AnswerDialog(kDlgCancel);
    pt::Key(VK_TSOFT2);
    pt::ActInsideModalLoop([] {
        pt::Key(VK_DOWN);  // "New Item"
        pt::Key(VK_DOWN);  // "Current"
        pt::Key(VK_RIGHT);
        pt::Key(VK_RETURN);  // its first entry, "Edit Item"
    });
    pt::PumpUntilIdle();
    const std::size_t afterMenu = pt::DialogsShown().size();
    EXPECT_EQ(afterMenu, 1u) << "Menu > Current > Edit Item opened the item's fields";

    // The item view's "Edit" soft key.
    pt::Tap(label.x, label.y);
    pt::PumpUntilIdle();
    pt::Key(VK_RETURN);
    pt::PumpUntilIdle();
    ASSERT_EQ(ViewId, kViewWalletItem);
    pt::AnswerDialog(kDlgCancel);
    pt::Key(VK_TSOFT1);
    pt::PumpUntilIdle();
    EXPECT_EQ(pt::DialogsShown().size(), afterMenu + 1) << "the item view's Edit opened the item's fields";
}

// Stored values drawn as they are: an '&' is no prefix, a card number or IBAN longer than the
// value column goes on over further lines, a long label is whole while the values leave room, and
// all in the screen's own font size.
struct DetailValue {
    int templateIndex;
    const char16_t* itemName;
    const char16_t* label;
    const char16_t* value;
};
constexpr DetailValue kDetailValues[] = {
    {3, u"Visa", u"Card Number", u"4111111111111111"},
    {3, u"Visa", u"3 Digit Verification #", u"737"},
    {8, u"Mail", u"Password", u"Tr0ub4dor&3"},
    {0, u"Giro", u"Account Type", u"R&D shared account of the Stockholm office"},
    {0, u"Giro", u"Account Number", u"GB82WEST12345698765432"},
};

class WalletDetailText : public WalletWindow {
protected:
    static void WriteDetailWallet() {
        WriteWallet([] {
            for (const int index : {3, 8, 0}) {
                WltItem item = g_Wlt.templates[index];
                item.itemId = g_Wlt.nextItemId++;
                for (const DetailValue& v : kDetailValues) {
                    if (v.templateIndex != index) continue;
                    item.name = v.itemName;
                    for (int i = 0; i < item.fields.Size(); ++i)
                        if (item.fields[i].label == v.label) item.fields[i].value = v.value;
                }
                g_Wlt.items.Append(item);
            }
        });
    }

    // Opens the item's detail view through the tree, as a user does.
    static void ShowItem(const std::u16string& name) {
        Command(IDM_VIEW_WALLET);
        const HWND tree = g_ViewWnds.walletTree;
        const HTREEITEM found = testsupport::FindNodeInGroups(tree, name);
        ASSERT_NE(found, nullptr) << platform::ToUtf8(name);
        POINT label{};
        ASSERT_TRUE(FindPart(tree, found, TVHT_ONITEMLABEL, label));
        pt::Tap(label.x, label.y);
        pt::PumpUntilIdle();
        pt::Key(VK_RETURN);
        pt::PumpUntilIdle();
        ASSERT_EQ(ViewId, kViewWalletItem);
    }

    // True when the lines read as the value: one after another, a blank the lines broke at left out.
    static bool LinesReadAs(const std::vector<pt::DrawnText>& lines, std::u16string_view value) {
        std::size_t at = 0;
        for (const pt::DrawnText& line : lines) {
            if (at > 0 && at < value.size() && value[at] == u' ' && value.substr(at, line.text.size()) != line.text) ++at;
            if (value.substr(at, line.text.size()) != line.text) return false;
            at += line.text.size();
        }
        return at == value.size();
    }
};

TEST_F(WalletDetailText, ValuesReadAsStoredInTheScreensFont) {
    for (const frametest::Screen& screen : frametest::kScreens) {
        SCOPED_TRACE(frametest::Name(screen));
        UseScreen(screen.width, screen.height);
        WriteDetailWallet();
        WriteSetting(u"STARTON30", kStartMonth);
        WriteSetting(u"WLTNOMASK", 1);
        Open();
        for (const char16_t* itemName : {u"Visa", u"Mail", u"Giro"}) {
            pt::DrawRecord record;
            ShowItem(itemName);
            const std::vector<pt::DrawnText> shown = record.ScreenTexts();
            for (const DetailValue& v : kDetailValues) {
                if (std::u16string_view(v.itemName) != itemName) continue;
                SCOPED_TRACE(platform::ToUtf8(v.label));
                const auto label = std::find_if(shown.begin(), shown.end(), [&](const pt::DrawnText& t) { return t.text == v.label; });
                ASSERT_NE(label, shown.end()) << "the label is whole";
                EXPECT_EQ(label->rect.bottom - label->rect.top, g_Settings.fontSize) << "the screen's font size";
                // The value's lines: right of the label, from the label's line down to the next label.
                const auto next = std::find_if(label + 1, shown.end(), [&](const pt::DrawnText& t) { return t.rect.left == label->rect.left; });
                const LONG bottom = next == shown.end() ? LONG{1} << 20 : next->rect.top;
                std::vector<pt::DrawnText> lines;
                for (const pt::DrawnText& t : shown)
                    if (t.rect.left > label->rect.right && t.rect.top >= label->rect.top && t.rect.top < bottom &&
                        (lines.empty() || t.rect.left == lines.front().rect.left))
                        lines.push_back(t);
                ASSERT_FALSE(lines.empty());
                EXPECT_TRUE(LinesReadAs(lines, v.value)) << platform::ToUtf8(lines.front().text) << " / " << lines.size() << " lines";
                for (const pt::DrawnText& line : lines) EXPECT_EQ(line.rect.bottom - line.rect.top, g_Settings.fontSize);
            }
        }
        CloseProgram();
    }
}

}  // namespace
