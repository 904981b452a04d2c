// The answer of a dialog on the theme's background to its controls' colour messages.
#include "ui/themed_controls.h"

#include "platform/gdi.h"
#include "ui/draw_prims.h"
#include "ui/theme_colors.h"

INT_PTR ThemedControlColours(HDC dc, HBRUSH background) {
    const COLORREF fill = ThemeColor(kThemeBackground);
    SetTextColor(dc, ReadableTextColor(ThemeColor(kThemeTextColor), fill));
    SetBkColor(dc, fill);
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<INT_PTR>(background);
}
