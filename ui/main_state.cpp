/*
 * Builds and frees the five theme fonts the main window draws with. Each table entry pairs a slot
 * of g_Main.themeFonts with a weight, and ThemeFontHeight derives the slot's height from the
 * settings and the screen class. CreateThemeFonts deletes whatever the slots hold first, so a
 * second call replaces the old fonts, and DeleteThemeFonts leaves every slot null.
 */
#include "ui/main_state.h"

#include <string>

#include "core/app_settings.h"
#include "core/screen_class.h"
#include "platform/gdi.h"

MainWindowState g_Main;

namespace {

constexpr const WCHAR* kThemeFace = u"Tahoma";
constexpr LONG kSmallFontLess = 2;
constexpr LONG kTinyVgaHeight = 12;
constexpr LONG kTinyHeight = 8;
constexpr BYTE kFontQuality = 5;
constexpr BYTE kFontPitchAndFamily = 4;

struct ThemeFontDef {
    ThemeFont font;
    LONG weight;
};
constexpr ThemeFontDef kThemeFontTable[] = {
    {kFontNormal, FW_NORMAL}, {kFontBold, FW_SEMIBOLD}, {kFontList, FW_NORMAL},
    {kFontSmall, FW_NORMAL},  {kFontTiny, FW_NORMAL},
};

}  // namespace

LONG ThemeFontHeight(ThemeFont font) {
    switch (font) {
    case kFontNormal:
    case kFontBold: return g_Settings.fontSize;
    case kFontList: return g_Settings.smallFontHeight;
    // The small font is two below the list height: a list height of 14 gives 12.
    case kFontSmall: return g_Settings.smallFontHeight - kSmallFontLess;
    case kFontTiny:
    // Any other value also gets the tiny height, 12 on a VGA screen and 8 otherwise.
    default: return IsVgaScreen() ? kTinyVgaHeight : kTinyHeight;
    }
}

void CreateThemeFonts() {
    DeleteThemeFonts();
    for (const ThemeFontDef& def : kThemeFontTable) {
        LOGFONTW lf{};
        lf.lfHeight = ThemeFontHeight(def.font);
        lf.lfWeight = def.weight;
        lf.lfQuality = kFontQuality;
        lf.lfPitchAndFamily = kFontPitchAndFamily;
        // The copy includes the terminating null.
        std::char_traits<WCHAR>::copy(lf.lfFaceName, kThemeFace, std::char_traits<WCHAR>::length(kThemeFace) + 1);
        // The slot is indexed by the font's own value.
        g_Main.themeFonts[def.font] = CreateFontIndirectW(&lf);
    }
}

void DeleteThemeFonts() {
    for (HFONT& font : g_Main.themeFonts) {
        if (font) DeleteObject(font);
        font = nullptr;
    }
}
