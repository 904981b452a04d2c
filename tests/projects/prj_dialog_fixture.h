// What the tests of the link dialogs share: a device with the program folder and resources, an owner
// window, loaded tasks and contacts put straight into the program's arrays, and list reading.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cts_loading.h"
#include "core/cts_record.h"
#include "core/cur_item.h"
#include "core/id_index.h"
#include "core/link_table.h"
#include "core/tsk_loading.h"
#include "platform/commctrl.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_user.h"
#include "platform/user.h"
#include "resources/quorvia_resources.h"
#include "tests/projects/prj_device.h"
#include "tests/support/list_rows.h"

namespace prjtest {

// Passes every message to the default procedure; the window only has to exist so the dialogs have
// an owner.
inline LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// One list-view row as read back: its text, its image index and its item data narrowed to LONG.
struct Row {
    std::u16string text;
    int image;
    LONG data;
};

// Reads the rows in order, asking for the row count again on each pass; each row's image and data
// come from one LVM_GETITEMW call, and its text comes from ListRowText.
inline std::vector<Row> ListRows(HWND list) {
    std::vector<Row> rows;
    for (int i = 0; i < testsupport::ListRowCount(list); ++i) {
        LVITEMW item{};
        item.mask = LVIF_IMAGE | LVIF_PARAM;
        item.iItem = i;
        SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        rows.push_back(Row{testsupport::ListRowText(list, i), item.iImage, static_cast<LONG>(item.lParam)});
    }
    return rows;
}

// Sets both the selected and the focused state, then the selection mark, so code that reads either
// the item states or the mark finds this row.
inline void SelectRow(HWND list, int row) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    SendMessageW(list, LVM_SETSELECTIONMARK, 0, row);
}

class PrjDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resources and common controls are readied before any window is made.
        ASSERT_TRUE(RegisterQuorviaResources());
        InitCommonControls();
        WNDCLASSW wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = u"QvPrjDialogOwner";
        // The result is not checked: from the second test on, the class already exists in the
        // process, so this call fails and CreateWindowExW still finds the class registered first.
        RegisterClassW(&wc);
        owner_ = CreateWindowExW(0, wc.lpszClassName, u"Owner", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                                 nullptr, nullptr);
        // SYSTEMTIME fields run year, month, day of week, day, hour; freezing the clock means
        // every date the code reads is the same on each run.
        SYSTEMTIME now{2026, 3, 2, 3, 9, 0, 0, 0};
        platform::testing::FreezeClock(now);
        // Items, recorded dialogs and message boxes are cleared here as well as in TearDown, so
        // nothing left over from an earlier test shows.
        ClearItems();
        platform::testing::ClearDialogs();
        platform::testing::ClearMessageBoxes();
    }
    void TearDown() override {
        DestroyWindow(owner_);
        ClearItems();
        platform::testing::ClearDialogs();
        platform::testing::ClearMessageBoxes();
        platform::testing::ThawClock();
    }
    // Each array is emptied together with its ID index, so no index entry is left pointing into an
    // emptied array.
    static void ClearItems() {
        g_TskList.RemoveAll();
        g_TskIdIndex.RemoveAll();
        g_CtsList.RemoveAll();
        g_CtsIdIndex.RemoveAll();
        g_LinkTable.RemoveAll();
        ResetSelection();
    }
    static void AddTask(LONG oid, const std::u16string& subject) {
        TskRecord task;
        task.oid = oid;
        task.subject = subject;
        IdIndexInsert(oid, g_TskList.Append(task), g_TskIdIndex);
    }
    static void AddContact(LONG oid, const std::u16string& first, const std::u16string& last) {
        CtsRecord contact;
        contact.oid = oid;
        contact.firstName = first;
        contact.lastName = last;
        // The file-as name is "last, first"; first "Ann" and last "Bell" give "Bell, Ann".
        contact.fileAs = last + u", " + first;
        IdIndexInsert(oid, g_CtsList.Append(contact), g_CtsIdIndex);
    }

    // As a member, the device is built before SetUp runs and destroyed after TearDown returns.
    PrjDevice device;
    HWND owner_ = nullptr;
};

}  // namespace prjtest
