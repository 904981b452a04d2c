// What a user does in both editor styles: the devices the editor tests run on (the list-style
// editor and the form, on os 5.2 and 4.2), a tap on a control or on a field row's label, and text
// typed at the end of a field.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "editors/field_list.h"
#include "platform/commctrl.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_user.h"
#include "platform/user.h"
#include "resources/resource.h"

namespace testsupport {

enum class EditorStyle { List, Form };

struct EditorDevice {
    EditorStyle editor;
    DWORD os;
};
inline constexpr EditorDevice kEditorDevices[] = {
    {EditorStyle::List, 5}, {EditorStyle::Form, 5}, {EditorStyle::List, 4}, {EditorStyle::Form, 4}};

inline std::string EditorDeviceName(const ::testing::TestParamInfo<EditorDevice>& info) {
    return std::string(info.param.editor == EditorStyle::List ? "List" : "Form") + "Os" + std::to_string(info.param.os);
}

inline void TapControl(HWND dialog, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    platform::testing::Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    platform::testing::PumpUntilIdle();
}

// The list-style editor's row `index`, brought into view and tapped on its label.
inline void TapFieldRow(HWND list, LONG index) {
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
    RECT r{};
    r.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)));
    POINT label{r.left + 4, (r.top + r.bottom) / 2};
    ClientToScreen(list, &label);
    platform::testing::Tap(label.x, label.y);
    platform::testing::PumpUntilIdle();
}

// The user types `more` at the end of a text: on the form's line `formId`, or in the list-style
// editor in the line its row for `field` opens.
inline void TypeAtEnd(HWND dialog, int formId, int listId, const void* field, std::u16string_view more) {
    namespace pt = platform::testing;
    const auto typeAtEnd = [more](HWND owner, int id) {
        TapControl(owner, id);
        pt::Key(VK_END);
        pt::Text(more);
        pt::PumpUntilIdle();
    };
    if (GetDlgItem(dialog, formId)) {
        typeAtEnd(dialog, formId);
        return;
    }
    const LONG index = FindValSnapFor(field);
    ASSERT_GE(index, 0);
    TapFieldRow(GetDlgItem(dialog, listId), index);
    pt::ActInsideDialog([typeAtEnd](HWND line) {
        typeAtEnd(line, IDC_SUBJECT_EDIT);
        pt::Key(VK_TSOFT1);
    });
    pt::Key(VK_RETURN);
    pt::PumpUntilIdle();
}

}  // namespace testsupport
