// Registering the classes of the standard controls, once per process.
#include <mutex>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/edit.h"
#include "controls/list_box.h"
#include "controls/scroll_bar.h"
#include "controls/static_control.h"
#include "controls/up_down.h"

namespace platform {

void RegisterInputPanelPrefClass();

void RegisterControlClass(LPCWSTR name, WNDPROC proc, UINT style) {
    WNDCLASSW wc{};
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClassW(&wc);  // there already: nothing to do
}

void RegisterStandardControls() {
    static std::once_flag once;
    // Registering a class asks for them first (see RegisterClassW): that call comes back here.
    thread_local bool registering = false;
    if (registering) return;
    std::call_once(once, [] {
        registering = true;
        RegisterButtonClass();
        RegisterStaticClass();
        RegisterEditClass();
        RegisterListBoxClasses();
        RegisterComboBoxClass();
        RegisterScrollBarClass();
        RegisterUpDownClass();
        RegisterInputPanelPrefClass();
        registering = false;
    });
}

}  // namespace platform
