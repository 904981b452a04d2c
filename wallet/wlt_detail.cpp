// The detail view of one wallet item (view 20): its icon and category icons, its name and type,
// a separator, then each field's label and value; secret values are masked while the mask is on.
#include <algorithm>
#include <string>

#include "core/app_settings.h"
#include "core/screen_class.h"
#include "core/text_util.h"
#include "platform/commctrl.h"
#include "platform/gdi.h"
#include "ui/draw_prims.h"
#include "ui/gdi_scope.h"
#include "ui/image_lists.h"
#include "ui/main_state.h"
#include "ui/text_wrap.h"
#include "ui/themed_bars.h"
#include "ui/theme_colors.h"
#include "wallet/wlt_item.h"
#include "wallet/wlt_settings.h"
#include "wallet/wlt_tree.h"
#include "wallet/wlt_view.h"

namespace {

constexpr const WCHAR* kNoItemSelectedText = u"No Wallet Item Selected.";
constexpr const WCHAR* kMaskedValue = u"*****";
constexpr int kMargin = 4;
constexpr int kIconGap = 20;
constexpr int kIconGapVga = 35;
constexpr int kSecondaryTextWord = 9;
// Room below a line's top for its text: lines of a long page lie below the window's bottom.
constexpr int kLineRoom = 0x4000;

// A value as the view shows it: masked, or as stored.
std::u16string DetailValue(const WltEntry& field) {
    return WltValueIsMasked(field) ? std::u16string(kMaskedValue) : field.value;
}

// Stored texts are shown as they are: an '&' is no prefix, and a word longer than the line (a card
// number, an IBAN) goes on over further lines instead of being cut.
constexpr UINT kStoredText = DT_NOPREFIX | DT_WORDBREAK | DT_EDITCONTROL;
constexpr UINT kLabelText = DT_NOPREFIX | DT_SINGLELINE | DT_END_ELLIPSIS;

// Draws (or only measures) text from the top of the rectangle; the height it takes.
int DrawWrapped(HDC dc, const std::u16string& text, const RECT& box, bool draw, UINT format = kStoredText) {
    RECT measure = box;
    DrawTextW(dc, text.c_str(), -1, &measure, DT_CALCRECT | format);
    if (draw) ReadableDrawText(dc, text, box, format);
    return measure.bottom - measure.top;
}

// The item's categories as a row of their icons beside its own; a category without an icon takes
// no room.
void DrawWltItemCatIcons(HDC dc, const WltItem& item, int x, int y) {
    if (g_Settings.showCat == 0) return;
    int iconWidth = 0, iconHeight = 0;
    if (g_ImageLists.customSmall) ImageList_GetIconSize(g_ImageLists.customSmall, &iconWidth, &iconHeight);
    ForEachCommaPiece(item.categories, [&](const std::u16string& name) {
        if (DrawCatIcon(dc, x, y, name, true, 0)) x += iconWidth;
    });
}

// The label column: as wide as the widest label needs, at least two fifths of the width and at
// most three fifths, or more when the widest value leaves that room. Values wrap, so labels are cut
// only when the values would be left less than two fifths.
int LabelColumnWidth(HDC dc, const WltItem& item, int width) {
    int widestLabel = 0;
    int widestValue = 0;
    for (const WltEntry& field : item.fields) {
        widestLabel = std::max(widestLabel, static_cast<int>(TextExtent(dc, field.label).cx));
        widestValue = std::max(widestValue, static_cast<int>(TextExtent(dc, DetailValue(field)).cx));
    }
    const int most = std::max(width * 3 / 5, width - widestValue);
    return std::clamp(widestLabel + kMargin + 1, width * 2 / 5, most);
}

}  // namespace

bool WltValueIsMasked(const WltEntry& field) {
    return field.kind == kWltKindSecret && g_Wlt.maskOn && !g_WltSettings.noMask;
}

int DrawWalletItem(HDC dc, const RECT& area, int scrollY, bool draw) {
    if (draw) {
        HBRUSH background = CreateSolidBrush(ThemeColor(kThemeBackground));
        FillRect(dc, &area, background);
        DeleteObject(background);
    }
    SetBkMode(dc, TRANSPARENT);
    const SelectScope font(dc, g_Main.themeFonts[kFontNormal]);
    SetTextColor(dc, ThemeColor(kThemeTextColor));
    const WltItem* item = SelectedWltItem();
    RECT box{area.left + kMargin, area.top + kMargin - scrollY, area.right - kMargin, area.bottom};
    if (!item) return kMargin + DrawWrapped(dc, kNoItemSelectedText, box, draw);
    const bool vga = IsVgaScreen();
    int y = box.top;
    if (HIMAGELIST images = WltDetailImageList(); draw && images && item->icon > 0)
        ImageList_Draw(images, item->icon, dc, box.left, y, ILD_TRANSPARENT);
    const int iconGap = vga ? kIconGapVga : kIconGap;
    if (draw) DrawWltItemCatIcons(dc, *item, box.left + iconGap, y);
    y += iconGap;
    y += DrawWrapped(dc, item->name, RECT{box.left, y, box.right, y + kLineRoom}, draw);
    y += DrawWrapped(dc, item->type, RECT{box.left, y, box.right, y + kLineRoom}, draw);
    y += kMargin;
    if (draw) {
        DrawThemeGradient(dc, POINT{box.left, y}, POINT{box.right, y}, false, FadeEnd::Right);
        DrawThemeGradient(dc, POINT{box.left, y + 1}, POINT{box.right, y + 1}, true, FadeEnd::Right);
    }
    y += 2 + kMargin;
    const int labelRight = box.left + LabelColumnWidth(dc, *item, box.right - box.left);
    for (const WltEntry& field : item->fields) {
        SetTextColor(dc, ThemeColor(kSecondaryTextWord));
        RECT label{box.left, y, labelRight - kMargin, y + kLineRoom};
        const int labelHeight = DrawWrapped(dc, field.label, label, draw, kLabelText);
        SetTextColor(dc, ThemeColor(kThemeTextColor));
        const int valueHeight = DrawWrapped(dc, DetailValue(field), RECT{labelRight, y, box.right, y + kLineRoom}, draw);
        y += std::max(labelHeight, valueHeight) + kMargin;
    }
    return y + scrollY - area.top;
}
