// Painting a field-list row: a header band, or the row picture, the label and the value drawn the
// way the row's kind shows it, greyed while the row is locked.
#include <string>
#include <vector>

#include "core/app_settings.h"
#include "core/date_text.h"
#include "core/screen_class.h"
#include "editors/cat_picker.h"
#include "editors/field_list.h"
#include "editors/field_zones.h"
#include "platform/gdi.h"
#include "platform/owner_draw.h"
#include "platform/user.h"
#include "ui/draw_prims.h"
#include "ui/gdi_scope.h"
#include "ui/image_lists.h"
#include "ui/theme_colors.h"
#include "ui/themed_bars.h"

namespace {

// MeasureFieldRow picks one of these heights by screen class.
constexpr UINT kRowHeightQvga = 26;
constexpr UINT kRowHeightVga = 65;
constexpr UINT kRowHeightOther = 20;
// A threshold applied to each colour channel by IsDarkBackground.
constexpr int kDarkLimit = 128;
// The locked grey and value colours exist in a dark-background and a light-background version.
// PlainTextColor adjusts each against the colour under the row.
constexpr COLORREF kLockedOnDark = RGB(192, 192, 192);
constexpr COLORREF kLockedOnLight = RGB(128, 128, 128);
constexpr COLORREF kValueOnLight = 0x800000;
constexpr COLORREF kValueOnDark = 0xE06060;
// The amount DarkenColor and LightenColor use for a swatch's border and corner.
constexpr int kSwatchShade = 40;
// Single line, vertically centred, & shown literally, and an ellipsis where the text is too long.
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr const WCHAR* kNoDateText = u"No Date";

struct SwatchSize {
    // The box's width and height, its inset from the row's right edge, and the side of the light
    // corner square.
    int width, height, inset, corner;
};
constexpr SwatchSize kSwatch{18, 10, 4, 4};
constexpr SwatchSize kSwatchVga{36, 20, 12, 8};

// Dark means every one of red, green and blue is below the middle.
bool IsDarkBackground(COLORREF colour) {
    // For example, RGB(100, 100, 200) is not dark, because blue is not below 128.
    return GetRValue(colour) < kDarkLimit && GetGValue(colour) < kDarkLimit && GetBValue(colour) < kDarkLimit;
}

// Takes a copy and turns each CR and LF into a space, so "a\r\nb" shows as "a  b" on one line.
std::u16string Blanked(std::u16string text) {
    for (WCHAR& ch : text) {
        if (ch == u'\r' || ch == u'\n') ch = u' ';
    }
    return text;
}

// Draws one non-header row. The zones are computed once per row, and the value colour is chosen by
// DrawFieldRow. The row refers to DrawFieldRow's local copy.
struct RowPainter {
    HDC dc;
    const ValSnap& row;
    RowZones zones;
    COLORREF valueColour;

    // The top that centres a height in the row: a row from 0 to 20 with height 12 gives 4.
    int MiddleY(int height) const { return (zones.row.top + zones.row.bottom - height) / 2; }

    // Draws nothing when there is no strip or the picture index is negative.
    void Strip(int picture, int x) const {
        if (g_FieldList.strip != nullptr && picture >= 0)
            ImageList_Draw(g_FieldList.strip, picture, dc, x, MiddleY(zones.pictureSize), ILD_TRANSPARENT);
    }

    // A plain mark drawn in the colours of the strip, which need not read on the theme's background.
    void ReadableStrip(int picture, int x) const {
        const RECT box{x, MiddleY(zones.pictureSize), x + zones.pictureSize, MiddleY(zones.pictureSize) + zones.pictureSize};
        // ReadableMark receives the box's pixels as they were before the picture was drawn.
        const std::vector<COLORREF> before = PixelsIn(dc, box);
        Strip(picture, x);
        ReadableMark(dc, box, before);
    }

    void Text(const std::u16string& text, int left, int right, UINT align) const {
        // Set on every call because the label is drawn in a different colour.
        SetTextColor(dc, valueColour);
        ReadableDrawText(dc, text, RECT{left, zones.row.top, right, zones.row.bottom}, kTextFormat | align);
    }

    void Swatch(COLORREF colour, int right) const {
        const SwatchSize& s = IsVgaScreen() ? kSwatchVga : kSwatch;
        const int top = MiddleY(s.height);
        const OwnedPen pen(CreatePen(PS_SOLID, 1, DarkenColor(colour, kSwatchShade)));
        const OwnedBrush brush(CreateSolidBrush(colour));
        const SelectScope penScope(dc, pen.Get());
        const SelectScope brushScope(dc, brush.Get());
        // The box is right-aligned. For example, on a normal screen with right at 240, it spans
        // 218 to 236 across and is 10 high.
        Rectangle(dc, right - s.inset - s.width, top, right - s.inset, top + s.height);
        const OwnedBrush light(CreateSolidBrush(LightenColor(colour, kSwatchShade)));
        // A small lighter square just inside the box's top-left border, 1 pixel in from its edge.
        const RECT corner{right - s.inset - s.width + 1, top + 1, right - s.inset - s.width + 1 + s.corner, top + 1 + s.corner};
        FillRect(dc, &corner, light.Get());
    }

    // Text with a picture at the right end.
    void TextWithPicture(const std::u16string& text, int picture) const {
        // The picture sits 2 pixels in from the right edge, and the text ends 2 pixels before it.
        const int pictureLeft = zones.row.right - zones.pictureSize - 2;
        Text(text, zones.valueLeft, pictureLeft - 2, DT_RIGHT);
        Strip(picture, pictureLeft);
    }

    void Choice() const {
        ReadableStrip(kStripArrowLeft, zones.arrowsLeft);
        ReadableStrip(kStripArrowRight, zones.arrowsRight - zones.pictureSize);
        // The text is centred between the two arrows.
        Text(GetRowChoiceText(row), zones.arrowsLeft + zones.pictureSize, zones.arrowsRight - zones.pictureSize, DT_CENTER);
    }

    // Header, label-only and unlisted kinds draw no value.
    void Value() const {
        const int right = zones.row.right;
        switch (row.kind) {
        case kFieldCheck:
            Strip(row.plainValue ? kStripCheckTicked : kStripCheckClear,
                  zones.valueLeft + (right - zones.valueLeft - zones.pictureSize) / 2);
            return;
        case kFieldChoice:
        case kFieldNumbered: Choice(); return;
        case kFieldColor:
        // Colour rows keep their colour in numberValue; check-colour rows keep it in plainValue.
        case kFieldIconColor: Swatch(static_cast<COLORREF>(row.numberValue), right); return;
        case kFieldIcon:
            // A negative icon index draws nothing.
            if (row.indexValue >= 0) DrawSmallCustomIcon(dc, zones.valueLeft, MiddleY(GetCustomIconWidth(IconSize::Small)), row.indexValue);
            return;
        case kFieldPath:
        case kFieldCategories: TextWithPicture(Blanked(row.textValue), kStripBrowse); return;
        case kFieldDate:
        case kFieldDateOrNone: {
            // Shown by both date kinds while the year is kNoDateYear.
            std::u16string text = kNoDateText;
            if (row.dateValue.wYear != kNoDateYear) FormatShortDate(text, row.dateValue);
            Text(text, zones.valueLeft, right - 4, DT_RIGHT);
            return;
        }
        case kFieldTime: {
            std::u16string text;
            FormatTime(text, row.dateValue, g_Settings.hours24 != 0, true, false);
            Text(text, zones.valueLeft, right - 4, DT_RIGHT);
            return;
        }
        case kFieldCheckColor: Swatch(static_cast<COLORREF>(row.plainValue), right); return;
        // One asterisk per character, so the length shows but not the text.
        case kFieldSecret: TextWithPicture(std::u16string(row.textValue.size(), u'*'), kStripEditText); return;
        case kFieldSubject:
        case kFieldLocation:
        case kFieldLongText: TextWithPicture(Blanked(row.textValue), kStripEditText); return;
        default:
            // Covers the short-text kinds 18 to 21.
            if (row.kind > kFieldSecret && row.kind <= kFieldLastShortText) TextWithPicture(Blanked(row.textValue), kStripEditText);
            return;
        }
    }

    // The leading picture, 2 pixels in from the left. Icon-colour rows draw a custom icon,
    // check-colour rows draw a check that follows CatRowTicked, and the rest draw the strip
    // picture in secondValue, which draws nothing when negative.
    void Picture() const {
        const int x = zones.row.left + 2;
        if (row.kind == kFieldIconColor) {
            if (row.secondValue >= 0) DrawSmallCustomIcon(dc, x, MiddleY(GetCustomIconWidth(IconSize::Small)), row.secondValue);
        } else if (row.kind == kFieldCheckColor) {
            Strip(CatRowTicked(row) ? kStripCheckTicked : kStripCheckClear, x);
        } else {
            Strip(row.secondValue, x);
        }
    }
};

// The band is as high as its text; it sits in the middle of the row on the list's background.
void DrawHeaderRow(HDC dc, HWND list, const RECT& rect, const ValSnap& row) {
    const OwnedBrush brush(CreateSolidBrush(ThemeColor(kThemeBackground)));
    // The row is filled first, so the band is drawn over the list's background.
    FillRect(dc, &rect, brush.Get());
    DrawRowBand(dc, list, rect, row.label);
}

}  // namespace

void MeasureFieldRow(MEASUREITEMSTRUCT& measure) {
    // VGA is tested first, then the QVGA and square 320 classes.
    if (IsVgaScreen()) measure.itemHeight = kRowHeightVga;
    else if (IsQvgaScreen() || IsSquare320Screen()) measure.itemHeight = kRowHeightQvga;
    else measure.itemHeight = kRowHeightOther;
}

void DrawFieldRow(const DRAWITEMSTRUCT& draw) {
    const HWND list = draw.hwndItem;
    // Items of a list other than the current one's, and indexes outside the table, are not
    // painted.
    if (list == nullptr || GetDlgCtrlID(list) != g_FieldList.listId) return;
    const int index = static_cast<int>(draw.itemID);
    if (index < 0 || index >= FieldListRows().Size()) return;
    const ValSnap row = FieldListRows()[index];
    const HDC dc = draw.hDC;
    const RECT& rect = draw.rcItem;
    if (row.kind == kFieldHeader) {
        DrawHeaderRow(dc, list, rect, row);
        return;
    }
    const COLORREF background = ThemeColor(kThemeBackground);
    const OwnedBrush brush(CreateSolidBrush(background));
    FillRect(dc, &rect, brush.Get());
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    // The selection fill is drawn before the colours are chosen, because the colours depend on
    // what is under the row.
    if (selected) FillThemeSelRect(dc, rect, true);
    // The value's and the greyed row's colours are the program's own: they follow what lies under the
    // row, the selection on the selected row, and read plainly there.
    const bool filled = selected && GetThemeWord(kThemeSelStyle) != kSelFrameOnly;
    const COLORREF under = filled ? ThemeColor(kThemeSelColor) : background;
    const bool dark = IsDarkBackground(under);
    const COLORREF locked = PlainTextColor(dark ? kLockedOnDark : kLockedOnLight, under);
    // The list's own font is used for the label and the value.
    const SelectScope font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
    // Text is drawn over the fills without its own background.
    SetBkMode(dc, TRANSPARENT);
    const RowPainter painter{dc, row, GetRowZonesIn(dc, rect, row),
                             row.locked ? locked : PlainTextColor(dark ? kValueOnDark : kValueOnLight, under)};
    painter.Picture();
    // The label lies between the picture, 4 pixels after it, and the value area, ending 2 pixels
    // before it.
    const RECT labelRect{painter.zones.iconRight + 4, rect.top, painter.zones.valueLeft - 2, rect.bottom};
    SetTextColor(dc, row.locked ? locked : ThemeColor(kThemeTextColor));
    ReadableDrawText(dc, row.label, labelRect, kTextFormat | DT_LEFT);
    painter.Value();
    // Drawn last, over the whole row.
    if (draw.itemState & ODS_FOCUS) DrawFocusRect(dc, &rect);
}
