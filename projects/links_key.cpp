#include "projects/links_key.h"

#include <array>

#include "core/frame_state.h"
#include "core/kbd_model.h"
#include "projects/prj_view.h"
#include "ui/main_routines.h"

namespace {

struct LinksChar {
    WCHAR ch;
    LONG model;  // the keyboard model it needs, kKbdModelUnknown for any
};
// Characters, not key codes: as a key code 'a' is numpad 1 and '*' Print. The '.' the period key
// gives is not here, as the key itself opens the links.
constexpr std::array<LinksChar, 4> kLinksChars = {{
    {u'A', kKbdModelUnknown}, {u'a', kKbdModelUnknown}, {u'*', kKbdModelUnknown}, {u'x', kKbdDash},
}};

bool IsLinksChar(WCHAR ch) {
    for (const LinksChar& entry : kLinksChars) {
        if (entry.ch == ch) return entry.model == kKbdModelUnknown || entry.model == g_Frame.kbdModelCode;
    }
    return false;
}

}  // namespace

int HandleLinksKey(UINT key) {
    if (!IsPeriodKey(key)) return 0;
    ShowLinksDlg();
    return 1;
}

int HandleLinksChar(WCHAR ch) {
    if (!IsLinksChar(ch)) return 0;
    ShowLinksDlg();
    return 1;
}
