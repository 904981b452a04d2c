// The theme's colours on a view's tree control.
#include "ui/theme_tree.h"

#include "platform/commctrl.h"
#include "platform/user.h"
#include "ui/draw_prims.h"
#include "ui/theme_colors.h"

void ApplyThemeToTree(HWND tree) {
    if (!tree) return;
    const COLORREF background = ThemeColor(kThemeBackground);
    SendMessageW(tree, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(background));
    // A theme of the user's may pair its text colour with a background it does not read on.
    SendMessageW(tree, TVM_SETTEXTCOLOR, 0,
                 static_cast<LPARAM>(ReadableTextColor(ThemeColor(kThemeTextColor), background)));
}
