// The texts a list view's rows and a tree view's nodes hold, read as a test reads what a view shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/commctrl.h"
#include "platform/user.h"

namespace testsupport {

inline int ListRowCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

// The whole text of a list view row's column, however long.
inline std::u16string ListRowText(HWND list, int row, int column = 0) {
    std::u16string text(64, u'\0');
    for (;;) {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        const auto copied = static_cast<std::size_t>(
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
        // A text that filled the buffer may have been cut short.
        if (copied + 1 < text.size()) return text.substr(0, copied);
        text.resize(text.size() * 2);
    }
}

// The texts of the list's rows, in order.
inline std::vector<std::u16string> ListRows(HWND list) {
    std::vector<std::u16string> rows;
    for (int row = 0; row < ListRowCount(list); ++row) rows.push_back(ListRowText(list, row));
    return rows;
}

// The first row showing `text`; -1 when none does.
inline int FindListRow(HWND list, std::u16string_view text) {
    for (int row = 0; row < ListRowCount(list); ++row)
        if (ListRowText(list, row) == text) return row;
    return -1;
}

// The whole text of a tree view's node, however long.
inline std::u16string TreeNodeText(HWND tree, HTREEITEM node) {
    std::u16string text(64, u'\0');
    for (;;) {
        TVITEMW item{};
        item.mask = TVIF_TEXT | TVIF_HANDLE;
        item.hItem = node;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        const std::size_t copied = std::u16string_view(text.data()).size();
        if (copied + 1 < text.size()) return text.substr(0, copied);
        text.resize(text.size() * 2);
    }
}

inline HTREEITEM NextTreeNode(HWND tree, HTREEITEM node, UINT relation) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(node)));
}

// The first node showing `text` under one of the tree's top-level groups, opening the groups in
// turn until it is found (as a user opens them to look); nullptr when none holds it.
inline HTREEITEM FindNodeInGroups(HWND tree, std::u16string_view text) {
    for (HTREEITEM group = NextTreeNode(tree, nullptr, TVGN_ROOT); group;
         group = NextTreeNode(tree, group, TVGN_NEXT)) {
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(group));
        for (HTREEITEM node = NextTreeNode(tree, group, TVGN_CHILD); node; node = NextTreeNode(tree, node, TVGN_NEXT))
            if (TreeNodeText(tree, node) == text) return node;
    }
    return nullptr;
}

}  // namespace testsupport
