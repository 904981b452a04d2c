#include "projects/links_key.h"

#include <array>

#include "core/frame_state.h"
#include "core/kbd_model.h"
#include "projects/prj_view.h"
#include "ui/main_routines.h"

namespace {

struct LinksKey {
    UINT key;
    LONG model;  // the keyboard model it needs, kKbdModelUnknown for any
};
constexpr std::array<LinksKey, 4> kLinksKeys = {{
    {'A', kKbdModelUnknown}, {'a', kKbdModelUnknown}, {'*', kKbdModelUnknown}, {'x', kKbdDash},
}};

bool IsLinksKey(UINT key) {
    if (IsPeriodKey(key)) return true;
    for (const LinksKey& entry : kLinksKeys) {
        if (entry.key == key) return entry.model == kKbdModelUnknown || entry.model == g_Frame.kbdModelCode;
    }
    return false;
}

}  // namespace

int HandleLinksKey(UINT key) {
    if (!IsLinksKey(key)) return 0;
    ShowLinksDlg();
    return 1;
}
