// The list view: items and columns, bad indexes, selection by keys and stylus with the parent's
// notifications, owner-drawn row heights, scrolling, the icon grid, finding and sorting.
#include <string>

#include "commctrl_fixture.h"
#include "tests/support/list_rows.h"

namespace {

using qvtest::ControlTest;
using testsupport::ListRowText;

// Returns the index the list gave the new item. That index can differ from the one asked for, for
// example past the end or in a sorted list; -1 means the insert was refused.
int Add(HWND lv, int index, const WCHAR* text, LPARAM param = 0) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text);
    item.lParam = param;
    return static_cast<int>(SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

// Adds a column of the given width at index; only the width is set.
void AddColumn(HWND lv, int index, int width) {
    LVCOLUMNW col{};
    col.mask = LVCF_WIDTH;
    col.cx = width;
    SendMessageW(lv, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&col));
}

// The selection mark is tracked apart from the selected state; the tests compare the two after
// each step.
int Mark(HWND lv) { return static_cast<int>(SendMessageW(lv, LVM_GETSELECTIONMARK, 0, 0)); }
// Searching from -1 starts at the first item, so this returns the lowest selected index, or -1
// when nothing is selected.
int Selected(HWND lv) { return static_cast<int>(SendMessageW(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); }
// LVIR_BOUNDS in left tells LVM_GETITEMRECT which rectangle to return, so it must be set before
// the call.
RECT Bounds(HWND lv, int index) {
    RECT rc{};
    rc.left = LVIR_BOUNDS;
    SendMessageW(lv, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    return rc;
}

// Adds one 150-wide column and rows named "row A", "row B" and so on, each with lParam 100 plus
// its index. Row C therefore has lParam 102, which the find test searches for.
HWND MakeReport(ControlTest&, HWND lv, int rows) {
    AddColumn(lv, 0, 150);
    for (int i = 0; i < rows; ++i) Add(lv, i, (u"row " + std::u16string(1, static_cast<char16_t>(u'A' + i))).c_str(), 100 + i);
    return lv;
}

struct ListViewTest : ControlTest {
    // There is no column header, so row 0 starts at y 0 of the client area; the owner-draw test
    // relies on this to find row 1 at top 26.
    HWND Report(int rows, DWORD style = LVS_SINGLESEL, int height = 100) {
        return MakeReport(*this, Make(WC_LISTVIEWW, LVS_REPORT | LVS_NOCOLUMNHEADER | style, 200, height), rows);
    }
};

TEST_F(ListViewTest, ItemsColumnsAndSubItemsReadBackAsStored) {
    const HWND lv = Make(WC_LISTVIEWW, LVS_REPORT);
    AddColumn(lv, 0, 80);
    AddColumn(lv, 1, 60);
    EXPECT_EQ(Add(lv, 0, u"first", 11), 0);
    EXPECT_EQ(Add(lv, 99, u"last", 33), 1);  // past the end: appended
    // Inserting at 1 pushes "last" from index 1 to index 2.
    EXPECT_EQ(Add(lv, 1, u"middle", 22), 1);
    LVITEMW sub{};
    sub.iSubItem = 1;
    sub.pszText = const_cast<LPWSTR>(u"second column");
    // The row comes from wParam; only iSubItem and pszText are read from the record.
    EXPECT_TRUE(SendMessageW(lv, LVM_SETITEMTEXTW, 2, reinterpret_cast<LPARAM>(&sub)));

    EXPECT_EQ(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(ListRowText(lv, 0), u"first");
    EXPECT_EQ(ListRowText(lv, 1), u"middle");
    EXPECT_EQ(ListRowText(lv, 2), u"last");
    EXPECT_EQ(ListRowText(lv, 2, 1), u"second column");
    // A sub-item that was never set reads back as an empty string.
    EXPECT_EQ(ListRowText(lv, 0, 1), u"");
    LVITEMW item{};
    item.mask = LVIF_PARAM | LVIF_IMAGE;
    item.iItem = 1;
    ASSERT_TRUE(SendMessageW(lv, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.lParam, 22);
    EXPECT_EQ(SendMessageW(lv, LVM_GETCOLUMNWIDTH, 1, 0), 60);
    EXPECT_EQ(Log().Of(LVN_INSERTITEM).size(), 3u);
    // The columns are 80 and 60 wide, so column 1 spans x 80 to 140. The point at x 100 hits
    // sub-item 1 of row 2, and x 150 lies past both columns.
    const RECT last = Bounds(lv, 2);
    LVHITTESTINFO hit{};
    hit.pt = POINT{100, (last.top + last.bottom) / 2};  // in the second column
    EXPECT_EQ(SendMessageW(lv, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 2);
    EXPECT_EQ(hit.iSubItem, 1);
    hit.pt.x = 150;  // beyond the columns
    EXPECT_EQ(SendMessageW(lv, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);

    // A short buffer gets a cut, terminated text.
    WCHAR small[4] = {u'x', u'x', u'x', u'x'};
    LVITEMW cut{};
    cut.pszText = small;
    cut.cchTextMax = 4;
    // cchTextMax 4 leaves room for three characters of "middle" plus the terminator; the result is
    // the count copied, 3.
    EXPECT_EQ(SendMessageW(lv, LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&cut)), 3);
    EXPECT_EQ(std::u16string(small), u"mid");
}

TEST_F(ListViewTest, BadIndexesAndMissingRecordsFailWithTheDocumentedResult) {
    // Two rows, so valid indexes are 0 and 1.
    const HWND lv = Report(2);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    WCHAR buffer[8] = {u'?', 0};
    item.pszText = buffer;
    item.cchTextMax = 8;
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    };
    // Index 2 is one past the last row.
    item.iItem = 2;
    LVITEMW badSub = item;
    badSub.iItem = 0;
    badSub.iSubItem = 5;
    RECT rc{};
    const Case cases[] = {
        {"get past the end", LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item), FALSE},
        {"get a missing column", LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&badSub), FALSE},
        {"set a missing column", LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&badSub), FALSE},
        {"get without a record", LVM_GETITEMW, 0, 0, FALSE},
        {"insert without a record", LVM_INSERTITEMW, 0, 0, -1},
        {"delete -1", LVM_DELETEITEM, static_cast<WPARAM>(-1), 0, FALSE},
        {"delete past the end", LVM_DELETEITEM, 2, 0, FALSE},
        {"rectangle past the end", LVM_GETITEMRECT, 7, reinterpret_cast<LPARAM>(&rc), FALSE},
        {"rectangle without a record", LVM_GETITEMRECT, 0, 0, FALSE},
        {"state past the end", LVM_GETITEMSTATE, 9, LVIS_SELECTED, 0},
        {"hit test without a record", LVM_HITTEST, 0, 0, -1},
        {"ensure visible past the end", LVM_ENSUREVISIBLE, 5, 0, FALSE},
        {"column width of a missing column", LVM_GETCOLUMNWIDTH, 4, 0, 0},
        {"next after the last", LVM_GETNEXTITEM, 1, LVNI_ALL, -1},
    };
    // Each case must return its failure value, and the streamed description names the case that
    // did not.
    for (const Case& c : cases) EXPECT_EQ(SendMessageW(lv, c.message, c.wParam, c.lParam), c.expected) << c.what;
    // The failed get must not write into the buffer, which still holds '?' and its terminator.
    EXPECT_EQ(std::u16string(buffer), u"?");
    // LVM_SETSELECTIONMARK returns the previous mark, and -1 means there was none.
    EXPECT_EQ(SendMessageW(lv, LVM_SETSELECTIONMARK, 0, 9), -1);
    EXPECT_EQ(Mark(lv), -1);  // a mark past the end is not kept
    EXPECT_EQ(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0), 2);
}

TEST_F(ListViewTest, SortedStyleInsertsByTextIgnoringCase) {
    const HWND lv = Make(WC_LISTVIEWW, LVS_REPORT | LVS_SORTASCENDING);
    AddColumn(lv, 0, 100);
    // Every word is inserted at index 0, yet lands by case-insensitive order. "Apple" and "apple"
    // compare equal, and "Apple", inserted first, stays ahead of "apple".
    for (const WCHAR* t : {u"pear", u"Apple", u"fig", u"apple"}) Add(lv, 0, t);
    EXPECT_EQ(ListRowText(lv, 0), u"Apple");
    EXPECT_EQ(ListRowText(lv, 1), u"apple");
    EXPECT_EQ(ListRowText(lv, 2), u"fig");
    EXPECT_EQ(ListRowText(lv, 3), u"pear");
}

TEST_F(ListViewTest, ArrowKeysMoveTheSelectionTheMarkAndTheShownRows) {
    const HWND lv = Report(20);
    // More than two rows per page keeps the VK_NEXT target, perPage - 1, apart from the rows the
    // earlier steps reach.
    const int perPage = static_cast<int>(SendMessageW(lv, LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_GT(perPage, 2);
    Key(lv, VK_DOWN);  // nothing focused yet: the first row
    EXPECT_EQ(Selected(lv), 0);
    struct Step {
        WPARAM key;
        int expected;
    };
    // Down on the last row and Up on the first row stay where they are. Page Down from row 0 goes
    // to the last row of the page, for example row 5 when six rows fit.
    const Step steps[] = {{VK_DOWN, 1}, {VK_DOWN, 2}, {VK_UP, 1}, {VK_END, 19}, {VK_DOWN, 19},
                          {VK_HOME, 0}, {VK_UP, 0},   {VK_NEXT, perPage - 1}};
    for (const Step& s : steps) {
        Key(lv, s.key);
        EXPECT_EQ(Selected(lv), s.expected) << s.key;
        EXPECT_EQ(Mark(lv), s.expected) << s.key;
        EXPECT_EQ(SendMessageW(lv, LVM_GETSELECTEDCOUNT, 0, 0), 1);
        const int top = static_cast<int>(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0));
        // The top index check shows that the list scrolled so the selected row stays on the page.
        EXPECT_TRUE(s.expected >= top && s.expected < top + perPage) << "row " << s.expected << " top " << top;
    }
    // Each key is told first; each move deselects one row and selects the next.
    EXPECT_EQ(Log().Of(LVN_KEYDOWN).size(), std::size(steps) + 1);
    EXPECT_EQ(Log().Of(LVN_KEYDOWN).front().key, VK_DOWN);
    const auto changes = Log().Of(LVN_ITEMCHANGED);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().item, perPage - 1);
    EXPECT_EQ(changes.back().newState & LVIS_SELECTED, static_cast<UINT>(LVIS_SELECTED));

    Log().Clear();
    // Enter is reported as the key, then as NM_RETURN, then as activation of the item, in that
    // order.
    Key(lv, VK_RETURN);
    EXPECT_EQ(Log().Codes(), (std::vector<UINT>{LVN_KEYDOWN, NM_RETURN, LVN_ITEMACTIVATE}));
}

TEST_F(ListViewTest, StylusSelectsTheRowUnderItAndTellsTheParent) {
    const HWND lv = Report(5);
    const RECT third = Bounds(lv, 2);
    // wParam 1 is MK_LBUTTON; the press lands 10 px in, halfway down row 2.
    SendMessageW(lv, WM_LBUTTONDOWN, 1, MAKELPARAM(10, (third.top + third.bottom) / 2));
    EXPECT_EQ(GetCapture(), lv);  // the stylus stays the list's until it comes up
    // The button comes up far outside the row, at 300,300. The click still counts for row 2, where
    // it went down, as the NM_CLICK check below shows.
    SendMessageW(lv, WM_LBUTTONUP, 0, MAKELPARAM(300, 300));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), lv);
    EXPECT_EQ(Selected(lv), 2);
    EXPECT_EQ(Mark(lv), 2);
    ASSERT_EQ(Log().Of(NM_CLICK).size(), 1u);
    EXPECT_EQ(Log().Of(NM_CLICK)[0].item, 2);
    // The press gave the list focus, so NM_SETFOCUS is sent exactly once.
    EXPECT_EQ(Log().Of(NM_SETFOCUS).size(), 1u);

    SendMessageW(lv, WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, (third.top + third.bottom) / 2));
    ASSERT_EQ(Log().Of(NM_DBLCLK).size(), 1u);
    EXPECT_EQ(Log().Of(NM_DBLCLK)[0].item, 2);

    // Below the last row: nothing is hit and the selection goes.
    const RECT last = Bounds(lv, 4);
    // Tapping 2 px below the last row hits no item; the selection is cleared and NM_CLICK reports
    // item -1.
    Tap(lv, 10, last.bottom + 2);
    EXPECT_EQ(Selected(lv), -1);
    EXPECT_EQ(Log().Of(NM_CLICK).back().item, -1);
}

TEST_F(ListViewTest, OwnerDrawnRowsTakeTheHeightTheParentMeasures) {
    // The height is set before the list is created, because the parent is asked to measure while
    // the list is being made.
    Log().measuredHeight = 26;
    const HWND lv = Report(10, LVS_SINGLESEL | LVS_OWNERDRAWFIXED, 110);
    const RECT row = Bounds(lv, 1);
    ASSERT_FALSE(Log().measures.empty());
    EXPECT_EQ(Log().measures[0].CtlType, static_cast<UINT>(ODT_LISTVIEW));
    EXPECT_EQ(Log().measures[0].CtlID, 100u);
    EXPECT_EQ(row.bottom - row.top, 26);
    // Row 0 occupies y 0 to 26, so row 1 starts at 26 and spans two measured heights.
    EXPECT_EQ(row.top, 26);
    // 110 / 26 gives 4 whole rows; the partly visible fifth row is not counted.
    EXPECT_EQ(SendMessageW(lv, LVM_GETCOUNTPERPAGE, 0, 0), 110 / 26);
    LVHITTESTINFO hit{};
    // y 30 lies inside row 1, which spans 26 to 52.
    hit.pt = POINT{140, 30};
    EXPECT_EQ(SendMessageW(lv, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_TRUE(hit.flags & LVHT_ONITEM);
}

TEST_F(ListViewTest, ScrollingMovesByWholeRowsAndEnsureVisibleShowsTheRow) {
    const HWND lv = Report(30);
    const int h = static_cast<int>(Bounds(lv, 0).bottom - Bounds(lv, 0).top);
    const int perPage = static_cast<int>(SendMessageW(lv, LVM_GETCOUNTPERPAGE, 0, 0));
    // LVM_SCROLL takes pixels and rounds to whole rows. With h of 16, 10 px is more than half a
    // row and scrolls one row, while h/3, 5 px, scrolls none.
    SendMessageW(lv, LVM_SCROLL, 0, h - 6);  // more than half a row: one row
    EXPECT_EQ(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0), 1);
    SendMessageW(lv, LVM_SCROLL, 0, h / 3);  // less than half: none
    EXPECT_EQ(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0), 1);
    // After one row of scroll, row 1 is at the top of the client area.
    EXPECT_EQ(Bounds(lv, 1).top, 0);
    SendMessageW(lv, LVM_ENSUREVISIBLE, 20, FALSE);
    // The list scrolls only as far as needed, so row 20 becomes the last row shown; with 6 rows
    // per page the top index is 15.
    EXPECT_EQ(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0), 20 - perPage + 1);
    SendMessageW(lv, LVM_SCROLL, 0, 1000 * h);  // never past the last page
    // The top index stops at the first row of the last full page, for example 24 for 30 rows and 6
    // per page.
    EXPECT_EQ(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0), 30 - perPage);
    LVHITTESTINFO hit{};
    // y of h+1 is in the second row shown, so the hit is the top index plus one.
    hit.pt = POINT{5, h + 1};
    EXPECT_EQ(SendMessageW(lv, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 30 - perPage + 1);
    // SB_TOP, 6, in the low word scrolls back to row 0.
    SendMessageW(lv, WM_VSCROLL, MAKEWPARAM(6 /* top */, 0), 0);
    EXPECT_EQ(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0), 0);
}

TEST_F(ListViewTest, SingleSelectionKeepsOneAndARefusedChangeLeavesTheState) {
    const HWND lv = Report(4);
    LVITEMW state{};
    // State and mask are both LVIS_SELECTED, so each set below turns selection on for its row.
    state.state = state.stateMask = LVIS_SELECTED;
    SendMessageW(lv, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
    // Selecting row 3 in a single-selection list drops row 1.
    SendMessageW(lv, LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&state));
    EXPECT_EQ(SendMessageW(lv, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    EXPECT_EQ(Selected(lv), 3);

    // The parent answers TRUE to LVN_ITEMCHANGING, which refuses the change, so row 0 is never
    // selected.
    Log().answers[LVN_ITEMCHANGING] = [](const NMHDR*) -> LRESULT { return TRUE; };
    SendMessageW(lv, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    EXPECT_EQ(Selected(lv), 3);
    Log().answers.clear();

    // Style 0 leaves out LVS_SINGLESEL. Index -1 applies the state to every item, so all four rows
    // are selected.
    const HWND multi = Report(4, 0);
    SendMessageW(multi, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    EXPECT_EQ(SendMessageW(multi, LVM_GETSELECTEDCOUNT, 0, 0), 4);
}

TEST_F(ListViewTest, DeletingKeepsMarkAndFocusOnTheirItemsAndTellsTheParent) {
    const HWND lv = Report(5);
    // The first Down lands on row 0 because nothing has focus, and the next two move on to row 2.
    Key(lv, VK_DOWN);
    Key(lv, VK_DOWN);
    Key(lv, VK_DOWN);  // row 2
    // Deleting row 0 moves "row C" from index 2 to 1, and the mark and the selection follow it.
    SendMessageW(lv, LVM_DELETEITEM, 0, 0);
    EXPECT_EQ(Mark(lv), 1);
    EXPECT_EQ(Selected(lv), 1);
    EXPECT_EQ(ListRowText(lv, 1), u"row C");
    // Deleting the marked, focused item clears the mark and the focus instead of passing them to a
    // neighbour.
    SendMessageW(lv, LVM_DELETEITEM, 1, 0);
    EXPECT_EQ(Mark(lv), -1);
    EXPECT_EQ(SendMessageW(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), -1);

    Log().Clear();
    SendMessageW(lv, LVM_DELETEALLITEMS, 0, 0);  // the parent answers 0: one LVN_DELETEITEM per item
    // The three LVN_DELETEITEM notices are one for each row left after the two deletions.
    EXPECT_EQ(Log().Codes(), (std::vector<UINT>{LVN_DELETEALLITEMS, LVN_DELETEITEM, LVN_DELETEITEM, LVN_DELETEITEM}));
    EXPECT_EQ(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0), 0);
    Key(lv, VK_DOWN);  // an empty list takes keys without harm
    EXPECT_EQ(Selected(lv), -1);
}

// A list of LVS_OWNERDATA holds the count it is given, each item its owner's to draw: no insert,
// no notice per item deleted, and the selection of items past a smaller count goes with them.
TEST_F(ListViewTest, AnOwnerDataListHoldsTheCountItIsGiven) {
    const HWND lv = Make(WC_LISTVIEWW, LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_OWNERDATA, 200, 100);
    AddColumn(lv, 0, 150);
    // The owner-data style refuses inserts, so Add returns -1.
    EXPECT_EQ(Add(lv, 0, u"row A"), -1) << "its items are counted, never inserted";
    // The count alone makes 5000 items exist; no record is stored for any of them.
    SendMessageW(lv, LVM_SETITEMCOUNT, 5000, 0);
    EXPECT_EQ(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0), 5000);
    Key(lv, VK_DOWN);
    Key(lv, VK_DOWN);
    Key(lv, VK_DOWN);
    EXPECT_EQ(Selected(lv), 2);
    // Shrinking the count to 2 removes item 2, and its selection and focus go with it.
    SendMessageW(lv, LVM_SETITEMCOUNT, 2, 0);
    EXPECT_EQ(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(Selected(lv), -1);
    EXPECT_EQ(SendMessageW(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), -1);
    // With no focused item, Down starts over at row 0.
    Key(lv, VK_DOWN);
    EXPECT_EQ(Selected(lv), 0);
    Log().Clear();
    SendMessageW(lv, LVM_DELETEALLITEMS, 0, 0);
    // An owner-data list sends LVN_DELETEALLITEMS but no notice per item.
    EXPECT_EQ(Log().Codes(), (std::vector<UINT>{LVN_DELETEALLITEMS}));
    EXPECT_EQ(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListViewTest, IconViewLaysItemsOutInAGridThatTheArrowsWalk) {
    const HWND lv = Make(WC_LISTVIEWW, LVS_ICON | LVS_SINGLESEL, 240, 200);
    for (int i = 0; i < 7; ++i) Add(lv, i, u"icon");
    const RECT first = Bounds(lv, 0), second = Bounds(lv, 1);
    // The cell width is the horizontal step between the first two items.
    const int cellWidth = static_cast<int>(second.left - first.left);
    ASSERT_GT(cellWidth, 0);
    // A 240-wide list with a cell width of 75 holds 3 columns, so item 3 starts the second grid
    // row, below item 0.
    const int columns = 240 / cellWidth;
    const RECT below = Bounds(lv, columns);
    EXPECT_EQ(below.left, first.left);
    EXPECT_GT(below.top, first.top);
    LVHITTESTINFO hit{};
    hit.pt = POINT{(below.left + below.right) / 2, (below.top + below.bottom) / 2};
    EXPECT_EQ(SendMessageW(lv, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), columns);
    // Home selects item 0, and Down moves one grid row down to the item whose index equals
    // columns.
    Key(lv, VK_HOME);
    Key(lv, VK_DOWN);
    EXPECT_EQ(Selected(lv), columns);
    Key(lv, VK_RIGHT);
    EXPECT_EQ(Selected(lv), columns + 1);
}

// Returns -1 when a > b, so the item with the larger lParam sorts first.
int CALLBACK ByParamDescending(LPARAM a, LPARAM b, LPARAM) { return a > b ? -1 : a < b ? 1 : 0; }

TEST_F(ListViewTest, FindAndSortWorkOnTextAndItemData) {
    const HWND lv = Report(4);
    LVFINDINFOW find{};
    find.flags = LVFI_PARAM;
    find.lParam = 102;
    // Starting from -1 searches from the first item; lParam 102 belongs to row C at index 2.
    EXPECT_EQ(SendMessageW(lv, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), 2);
    find.flags = LVFI_STRING | LVFI_PARTIAL;
    find.psz = u"ROW";
    // The search starts after index 1. The partial match ignores case, so "ROW" matches row 2
    // first.
    EXPECT_EQ(SendMessageW(lv, LVM_FINDITEMW, 1, reinterpret_cast<LPARAM>(&find)), 2);
    find.flags = LVFI_STRING | LVFI_WRAP;
    find.psz = u"row a";
    // The search starts after index 2, reaches 3 without a match, then wraps to 0, where "row A"
    // matches ignoring case.
    EXPECT_EQ(SendMessageW(lv, LVM_FINDITEMW, 2, reinterpret_cast<LPARAM>(&find)), 0);
    find.flags = LVFI_STRING;
    // Without LVFI_WRAP, nothing after index 2 matches "row a".
    EXPECT_EQ(SendMessageW(lv, LVM_FINDITEMW, 2, reinterpret_cast<LPARAM>(&find)), -1);

    Key(lv, VK_DOWN);  // row A selected
    // Sorting by descending lParam gives D, C, B, A, so "row A" ends up at index 3.
    SendMessageW(lv, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(ByParamDescending));
    EXPECT_EQ(ListRowText(lv, 0), u"row D");
    EXPECT_EQ(Selected(lv), 3);  // the selection stays with its item
    EXPECT_EQ(Mark(lv), 3);
}

}  // namespace

namespace {

// Holds the list's own procedure, which EatDown forwards to; the test sets it before any key
// arrives.
WNDPROC g_previous = nullptr;

// Takes the Down key for itself and hands everything else on.
LRESULT CALLBACK EatDown(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Returning without calling the list means the list never sees Down at all.
    if (message == WM_KEYDOWN && wParam == VK_DOWN) return 0;
    return CallWindowProcW(g_previous, hwnd, message, wParam, lParam);
}

TEST_F(ListViewTest, SubclassedListKeepsItsStateAndGetsWhatTheSubclassPassesOn) {
    const HWND lv = Report(5);
    // SetWindowLongPtrW returns the procedure it replaced, which EatDown must forward to.
    g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(lv, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(EatDown)));
    ASSERT_NE(g_previous, nullptr);
    Key(lv, VK_END);
    // End selects row 4. The Down that follows is swallowed, so the Up after it moves to row 3 and
    // not back from a changed row.
    EXPECT_EQ(Selected(lv), 4);
    Key(lv, VK_DOWN);
    Key(lv, VK_UP);
    EXPECT_EQ(Selected(lv), 3);
    EXPECT_EQ(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0), 5);
}

}  // namespace

namespace {

TEST_F(ListViewTest, TypedLettersSelectTheItemTheyBeginAndARepeatedLetterStepsOn) {
    SYSTEMTIME noon{2026, 3, 0, 14, 12, 0, 0, 0};
    // Freezing the clock makes the typed-letter timeout depend only on AdvanceClock.
    platform::testing::FreezeClock(noon);
    const HWND lv = Make(WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL);
    AddColumn(lv, 0, 100);
    for (const WCHAR* t : {u"Apple", u"Banana", u"Berry", u"Cherry", u"Chestnut"}) Add(lv, 99, t);
    struct Step {
        const char16_t* typed;
        DWORD pauseBefore;
        int expected;
    };
    // After a 2000 ms pause, each search starts anew. "b" finds Banana, a second "b" steps to
    // Berry, and a third wraps back to Banana. "che" finds Cherry, and "s" extends it to "ches",
    // which is Chestnut. "x" and a space match nothing and leave the selection where it is.
    const Step steps[] = {{u"b", 2000, 1}, {u"b", 0, 2}, {u"b", 0, 1}, {u"che", 2000, 3}, {u"s", 0, 4}, {u"x", 2000, 4},
                          {u" ", 2000, 4}};
    for (const Step& s : steps) {
        platform::testing::AdvanceClock(s.pauseBefore);
        // Each character of the step arrives as its own WM_CHAR, with no time passing between
        // them.
        for (const char16_t* c = s.typed; *c; ++c) SendMessageW(lv, WM_CHAR, *c, 0);
        EXPECT_EQ(Selected(lv), s.expected) << static_cast<char>(s.typed[0]);
    }
    // Restores the clock for later tests.
    platform::testing::ThawClock();
}

}  // namespace
