// Painting the launcher view (10) and its launch animation (24), each through an off-screen bitmap
// of the view client rectangle.
#include <algorithm>
#include <array>
#include <string>

#include "core/app_settings.h"
#include "core/date_rec.h"
#include "core/date_text.h"
#include "core/frame_state.h"
#include "core/screen_class.h"
#include "core/show_message.h"
#include "core/theme_record.h"
#include "core/theme_words.h"
#include "extras/extra_commands.h"
#include "extras/spinner.h"
#include "extras/spinner_items.h"
#include "lists/cts_picture.h"
#include "platform/commctrl.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/draw_prims.h"
#include "ui/gdi_scope.h"
#include "ui/image_lists.h"
#include "ui/imaging.h"
#include "ui/layout.h"
#include "ui/main_state.h"
#include "ui/memory_canvas.h"
#include "ui/theme_pictures.h"

namespace {

// Theme words read as colours: the launcher's text, frame and background.
constexpr int kThemeSpinText = 8;
constexpr int kThemeSpinFrame = 9;
constexpr int kThemeSpinBack = 10;
// Darkening amounts passed to DarkenColor, one for the resting launcher's background and one for
// the animation's first three frames.
constexpr int kWheelDarken = 40;
constexpr int kAnimDarken = 20;
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Percentages above this are not printed; the power API reports an unknown level as 255.
constexpr int kFullPercent = 100;
constexpr int kPercentChars = 8;
constexpr int kPercentWidth = 80;
// Outward push of the entries in the launch animation's frames 1 to 5.
constexpr int kLaunchPush[] = {0, 15, 30, 45, 70, 95};
// From this frame on only the background is painted. This value is also the length of kLaunchPush,
// so returning at this frame keeps the push index in range.
constexpr int kLastLaunchFrame = 6;

// Key colour: strip pixels of this colour are transparent, and greyed file pictures are filled
// with it before the icon is drawn.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// Initial capacities handed to ImageList_Create for the two strips.
constexpr int kLauncherImages = 46;
constexpr int kGlyphImages = 9;
// Images of the launcher strip for a contact without a picture, undimmed and dimmed.
constexpr int kNoPictureImage = 26;
constexpr int kNoPictureDimmed = 27;
// The cached pictures of file and contact entries are made at this size.
constexpr int kCachedPictureSize = 32;
// Theme words for the centre picture's style and for the flag that picks dark battery glyphs.
constexpr int kThemeSpinCenter = 53;
constexpr int kThemeDarkBattery = 55;
// The centre's built-in pictures by theme word 53; any other value takes the PNG.
constexpr int kCentreBitmaps[] = {IDB_SPIN_BOXES, IDB_SPIN_BALL, IDB_SPIN_COMPASS};
// Styles from 3 up, and negative styles, draw the PNG hub instead of a built-in bitmap.
constexpr int kCentreStylePngFrom = 3;
// In the launch animation the compass gives way to the ball.
constexpr int kCentreCompass = 2;
// Centre scale for launch frames 0 to 3. The centre is not drawn after frame 3, so the index stays
// in range.
constexpr float kLaunchCentreScale[] = {1.0f, 0.75f, 0.5f, 0.25f};

// The wheel's image lists and the pictures made for file and contact entries.
struct SpinnerPictures {
    // The launcher strip: each picture sits at an even index with its dimmed copy right after it.
    HIMAGELIST launcher = nullptr;
    // The battery glyphs, indexed by SpinnerBatteryGlyph.
    HIMAGELIST glyphs = nullptr;
    // Pictures made for dimmed file and contact entries; an entry's pictureSlot indexes this
    // array.
    std::array<OwnedBitmap, kSpinnerSlots> cache;
    // Slots below this count are filled. They are handed out in order and freed only all at once.
    int cacheUsed = 0;
    // Limits the file-icon failure message to once per run.
    bool fileIconFailShown = false;
};
SpinnerPictures g_SpinPictures;

COLORREF ThemeColour(int word) { return static_cast<COLORREF>(GetThemeWord(word)); }

void FillRectColour(HDC dc, const RECT& rect, COLORREF colour) {
    const OwnedBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.Get());
}

// Makes a masked list of cx by cy images and cuts the bitmap strip into it, with magenta as
// transparent. The list keeps its own copy, so the loaded bitmap can be released at once. If the
// bitmap cannot be loaded, the list is returned empty.
HIMAGELIST LoadStrip(int bitmapId, int cx, int cy, int initial) {
    const HIMAGELIST list = ImageList_Create(cx, cy, ILC_COLOR | ILC_MASK, initial, 0);
    const OwnedBitmap strip(LoadBitmapW(g_Main.instance, MAKEINTRESOURCEW(bitmapId)));
    if (list && strip) ImageList_AddMasked(list, strip.Get(), kMagenta);
    return list;
}

// Sizes follow the screen: launcher images are 64 or 32 pixels square, and battery glyphs are 32
// by 22 or 16 by 11. Theme word 55 picks dark or light glyphs.
void BuildSpinnerLists() {
    const bool vga = IsVgaScreen() != FALSE;
    const int side = vga ? 64 : 32;
    g_SpinPictures.launcher = LoadStrip(vga ? IDB_SPIN_ICONS_VGA : IDB_SPIN_ICONS, side, side, kLauncherImages);
    const bool dark = GetThemeWord(kThemeDarkBattery) != 0;
    const int glyph = dark ? (vga ? IDB_BATTERY_DARK_VGA : IDB_BATTERY_DARK)
                           : (vga ? IDB_BATTERY_LIGHT_VGA : IDB_BATTERY_LIGHT);
    g_SpinPictures.glyphs = LoadStrip(glyph, vga ? 32 : 16, vga ? 22 : 11, kGlyphImages);
}

// The lists are made when the view is shown; a paint that comes first makes them itself.
void EnsureSpinnerLists() {
    // Only the launcher list is tested, because both lists are made and freed together.
    if (g_SpinPictures.launcher == nullptr) BuildSpinnerLists();
}

void DrawLauncherImage(HDC dc, int image, int x, int y) {
    // A negative image, such as the -1 of an entry without an icon, draws nothing.
    if (image >= 0) ImageList_Draw(g_SpinPictures.launcher, image, dc, x, y, ILD_TRANSPARENT);
}

// Keeps a made picture in the next free slot and gives the slot, or -1 (the caller then deletes it).
LONG CachePicture(HBITMAP picture) {
    // At most one picture is kept per wheel place; past that the picture is not kept and -1 is
    // returned.
    if (g_SpinPictures.cacheUsed >= kSpinnerSlots) return -1;
    const int slot = g_SpinPictures.cacheUsed++;
    g_SpinPictures.cache[static_cast<std::size_t>(slot)].Reset(picture);
    return slot;
}

HBITMAP CachedPicture(const SpinEntry& entry) {
    // A slot at or above cacheUsed reads as empty, so slot numbers left from before
    // FreeSpinnerPictures draw nothing stale.
    if (entry.pictureSlot < 0 || entry.pictureSlot >= g_SpinPictures.cacheUsed) return nullptr;
    return g_SpinPictures.cache[static_cast<std::size_t>(entry.pictureSlot)].Get();
}

void DrawKeyed(HDC dc, HBITMAP picture, int x, int y, int size) {
    // Draws a square picture, leaving out its magenta pixels.
    TransparentImage(dc, x, y, size, size, picture, 0, 0, size, size, kMagenta);
}

// The shell's icon of the file's type; the file need not exist.
bool FileTypeIcon(const std::u16string& path, HIMAGELIST& list, int& index) {
    SHFILEINFOW info{};
    // SHGFI_USEFILEATTRIBUTES lets the shell answer from the name alone. The result is the
    // system's large-icon list, and iIcon is the index in it.
    list = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(path.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                                                       SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES | SHGFI_LARGEICON));
    index = info.iIcon;
    return list != nullptr;
}

// Said once a run: the paint repeats every second while the view is up.
void FileIconFailed() {
    if (g_SpinPictures.fileIconFailShown) return;
    g_SpinPictures.fileIconFailShown = true;
    ShowMessage(g_Frame.mainWnd, u"GetFileInfo for Icon failed...", MB_OK | MB_ICONEXCLAMATION);
}

// Undimmed, the shell icon is drawn centred in the size-wide place on every paint. Dimmed, a
// 32-pixel copy is drawn on magenta, greyed, drawn at (x, y) without centring, and kept in the
// cache, so later dimmed paints skip the shell call.
void DrawFileEntry(HDC dc, SpinEntry& entry, int x, int y, int size, bool dimmed) {
    if (const HBITMAP cached = dimmed ? CachedPicture(entry) : nullptr) {
        DrawKeyed(dc, cached, x, y, kCachedPictureSize);
        return;
    }
    HIMAGELIST list = nullptr;
    int index = 0;
    if (!FileTypeIcon(entry.target, list, index)) {
        FileIconFailed();
        return;
    }
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    if (!dimmed) {
        ImageList_Draw(list, index, dc, x + (size - cx) / 2, y + (size - cy) / 2, ILD_TRANSPARENT);
        return;
    }
    const MemoryDC memory(dc);
    // Not held by any wrapper: it either goes into the cache or is deleted below.
    HBITMAP grey = CreateCompatibleBitmap(dc, kCachedPictureSize, kCachedPictureSize);
    {
        // Selected only within this block, so it is out of the memory DC again before it is drawn
        // from and kept.
        const SelectScope useGrey(memory.Get(), grey);
        FillRectColour(memory.Get(), RECT{0, 0, kCachedPictureSize, kCachedPictureSize}, kMagenta);
        ImageList_Draw(list, index, memory.Get(), (kCachedPictureSize - cx) / 2, (kCachedPictureSize - cy) / 2,
                       ILD_TRANSPARENT);
        GreyBitmapInPlace(memory.Get(), kCachedPictureSize, kCachedPictureSize, true);
    }
    DrawKeyed(dc, grey, x, y, kCachedPictureSize);
    entry.pictureSlot = CachePicture(grey);
    // When the cache is full the picture is deleted after this one use, and the next dimmed paint
    // makes it again.
    if (entry.pictureSlot < 0) DeleteObject(grey);
}

// Dimmed contact pictures reuse the cache; a contact without a picture gets launcher image 26, or
// 27 when dimmed.
void DrawContactEntry(HDC dc, SpinEntry& entry, int x, int y, int size, bool dimmed) {
    if (const HBITMAP cached = dimmed ? CachedPicture(entry) : nullptr) {
        DrawPictureFramed(dc, x, y, cached, size);
        return;
    }
    OwnedBitmap picture(DrawCtsPicture(dc, x, y, entry.item, false, size, nullptr, true));
    if (!picture) {
        DrawLauncherImage(dc, dimmed ? kNoPictureDimmed : kNoPictureImage, x, y);
        return;
    }
    DrawPictureFramed(dc, x, y, picture.Get(), size);
    if (dimmed) {
        entry.pictureSlot = CachePicture(picture.Get());
        // Release hands the handle over to the cache, so the wrapper does not delete it. An
        // undimmed or uncached picture goes when picture leaves scope.
        if (entry.pictureSlot >= 0) picture.Release();
    }
}

// One entry's picture at (x, y): views, saved views and web addresses from the launcher strip,
// files by their type, contacts by their picture.
void DrawEntryPicture(HDC dc, SpinEntry& entry, int x, int y, int size, bool dimmed) {
    switch (entry.kind) {
    case kSpinFile: DrawFileEntry(dc, entry, x, y, size, dimmed); return;
    case kSpinContact: DrawContactEntry(dc, entry, x, y, size, dimmed); return;
    default:
        // Views, saved views and web addresses use the strip, where the dimmed copy sits right
        // after the entry's image; icon 14 dims to 15.
        if (entry.icon >= 0) DrawLauncherImage(dc, entry.icon + (dimmed ? 1 : 0), x, y);
        return;
    }
}

// The theme's centre picture file, else the built-in picture its style word names.
void DrawCentrePicture(HDC dc, const SpinnerGeometry& g, float scale, bool launching) {
    // A theme picture file for the centre takes priority over every built-in style.
    if (HasSpinPicture1()) {
        DrawImageFile(dc, g_Theme.String(kThemeSpinCenterPicture).c_str(), g.cx, g.cy, Placement::Centred, scale);
        return;
    }
    LONG style = GetThemeWord(kThemeSpinCenter);
    // Launching swaps the compass (2) for the ball (1), the entry just before it in
    // kCentreBitmaps.
    if (launching && style == kCentreCompass) style = 1;
    // Style 0 gives the boxes, 1 the ball and 2 the compass; any other value, negative included,
    // gives the PNG hub.
    if (style >= 0 && style < kCentreStylePngFrom) {
        LoadBitmapScaled(dc, g_Main.instance, kCentreBitmaps[style], g.cx, g.cy, Placement::Centred, scale, kDefaultKey);
    } else {
        DrawPngResource(dc, g_Main.instance, IsVgaScreen() ? IDR_SPIN_HUB_VGA : IDR_SPIN_HUB, g.cx, g.cy,
                        Placement::Centred, scale);
    }
}

// A one-pixel frame inside the rectangle.
void FrameBox(HDC dc, const RECT& rect, HBRUSH brush) {
    // Top, bottom, left and right strips, each one pixel thick and all inside the rectangle.
    const RECT edges[] = {{rect.left, rect.top, rect.right, rect.top + 1},
                          {rect.left, rect.bottom - 1, rect.right, rect.bottom},
                          {rect.left, rect.top, rect.left + 1, rect.bottom},
                          {rect.right - 1, rect.top, rect.right, rect.bottom}};
    for (const RECT& edge : edges) FillRect(dc, &edge, brush);
}

// Paints a white inside inset by one pixel, then one frame ring on small screens or two on VGA,
// each ring one pixel further in. On VGA the second ring covers the white's outer pixel.
void DrawWhiteFramedBox(HDC dc, const RECT& rect) {
    const int frame = IsVgaScreen() ? 2 : 1;
    const RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    FillRectColour(dc, inner, kWhite);
    const OwnedBrush brush(CreateSolidBrush(ThemeColour(kThemeSpinFrame)));
    for (int i = 0; i < frame; ++i) {
        const RECT edge{rect.left + i, rect.top + i, rect.right - i, rect.bottom - i};
        FrameBox(dc, edge, brush.Get());
    }
}

std::u16string FrontName(const std::u16string& name) {
    // Cuts at the first ".exe", matched case-sensitively, so a file entry named "calc.exe" is
    // shown as "calc".
    const std::size_t exe = name.find(u".exe");
    return exe == std::u16string::npos ? name : name.substr(0, exe);
}

// Where an entry stands in an in-between frame: half-way toward its neighbour.
POINT InBetween(const SpinnerGeometry& g, int position, int frame) {
    const POINT here = GetSpinnerSlotPos(g, position);
    // Frame 1 looks one place back and other frames one place forward, wrapping through the
    // modulus. At frame 1, place 0 pairs with place 7, so that entry is drawn half-way between
    // those two places.
    const int next = (position + (frame == 1 ? kSpinnerSlots - 1 : 1)) % kSpinnerSlots;
    const POINT there = GetSpinnerSlotPos(g, next);
    return {(here.x + there.x) / 2, (here.y + there.y) / 2};
}

void DrawSpinnerItems(HDC dc, const SpinnerGeometry& g, int push) {
    for (SpinEntry& entry : g_Spinner.entries) {
        // Entries off the wheel, such as the -1 from AssignSpinnerPositions, are skipped.
        if (entry.position < 0 || entry.position >= kSpinnerSlots) continue;
        POINT at = g_Wheel.frame != 0 ? InBetween(g, entry.position, g_Wheel.frame)
                                      : GetSpinnerSlotPos(g, entry.position);
        // The push moves an entry away from the centre on each axis, towards the side its middle
        // lies on. With push 30, an entry whose middle is right of and above the centre moves 30
        // right and 30 up. On an axis where the middle is exactly central, the entry does not
        // move.
        if (push != 0) {
            const int dx = at.x + g.w / 2 - g.cx;
            const int dy = at.y + g.h / 2 - g.cy;
            at.x += dx > 0 ? push : dx < 0 ? -push : 0;
            at.y += dy > 0 ? push : dy < 0 ? -push : 0;
        }
        // Only the front entry at rest is drawn undimmed; during in-between frames every entry is
        // dimmed.
        const bool front = entry.position == 0 && g_Wheel.frame == 0;
        DrawEntryPicture(dc, entry, at.x, at.y, g.w, !front);
    }
}

void DrawFrontName(HDC dc, const SpinnerGeometry& g) {
    const int index = FindSpinnerItemAtPos(0);
    // No name is drawn while the wheel is between places or while the front place is empty.
    if (index < 0 || g_Wheel.frame != 0) return;
    const SelectScope useFont(dc, g_Main.themeFonts[kFontNormal]);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ThemeColour(kThemeSpinFrame));
    // The name goes right of the front place, near the top margin, without a trailing ".exe".
    DrawShadowText(dc, g.cx + g.w / 2 + 8, g.margin + 1, FrontName(g_Spinner.entries[index].name));
}

// The battery glyph and its percentage; nothing on a device without a battery.
void DrawBatteryLevel(HDC dc, int x, int y) {
    SYSTEM_POWER_STATUS_EX2 power{};
    if (GetSystemPowerStatusEx2(&power, sizeof(power), TRUE) == 0) return;
    // BATTERY_FLAG_UNKNOWN has every bit set, so it is excluded before the bit tests. Otherwise an
    // unknown state would read as no battery here, and as charging below.
    if (power.BatteryFlag != BATTERY_FLAG_UNKNOWN && (power.BatteryFlag & BATTERY_FLAG_NO_BATTERY) != 0) return;
    const int percent = power.BatteryLifePercent;
    const bool charging = power.BatteryFlag != BATTERY_FLAG_UNKNOWN && (power.BatteryFlag & BATTERY_FLAG_CHARGING) != 0;
    const int glyph = SpinnerBatteryGlyph(percent, charging, power.ACLineStatus == AC_LINE_ONLINE);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(g_SpinPictures.glyphs, &cx, &cy);
    const int top = y + (IsVgaScreen() ? 6 : 1);
    ImageList_Draw(g_SpinPictures.glyphs, glyph, dc, x, top, ILD_TRANSPARENT);
    // An unknown level (255) shows the glyph alone.
    if (percent > kFullPercent) return;
    WCHAR text[kPercentChars] = {};
    // A level of 57 prints as "57%".
    StringCchPrintfW(text, kPercentChars, u"%d%%", percent);
    const SelectScope useFont(dc, g_Main.themeFonts[kFontList]);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ThemeColour(kThemeSpinText));
    // The text box starts 3 pixels right of the glyph and is as tall as the glyph.
    const RECT line{x + cx + 3, top, x + cx + 3 + kPercentWidth, top + cy};
    ReadableDrawText(dc, text, line, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The calendar glyph before the long date at the left, the clock glyph after the time at the right.
void DrawDateAndTime(HDC dc, const RECT& client) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const DateRec today(now);
    std::u16string date;
    std::u16string time;
    // The year is shown only on QVGA screens that are not square.
    const bool noYear = !IsQvgaScreen() || IsSquareScreen();
    FormatLongDate(date, today, true, noYear);
    FormatTime(time, today, g_Settings.hours24 != 0, true, false);
    const bool vga = IsVgaScreen() != FALSE;
    // Side of each square glyph in the date-and-time bitmap: the calendar is at its left, and the
    // clock is beside it.
    const int glyph = vga ? 30 : 12;
    const int lift = vga ? 5 : 2;
    const int gap = vga ? 6 : 3;
    const OwnedBitmap glyphs(LoadBitmapW(g_Main.instance, MAKEINTRESOURCEW(vga ? IDB_SPIN_DATE_TIME_VGA : IDB_SPIN_DATE_TIME)));
    const SelectScope useFont(dc, g_Main.themeFonts[kFontList]);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int lineBottom = client.bottom - lift;
    const int lineHeight = std::max<int>(metrics.tmHeight, glyph);
    // Centres the glyph in the line. A 14-pixel font with 12-pixel glyphs gives lineHeight 14 and
    // glyphTop = lineBottom - 13, one pixel below the line's top.
    const int glyphTop = lineBottom - (lineHeight + glyph) / 2;
    const int left = client.left + 3;
    const int right = client.right - 3;
    if (glyphs) {
        TransparentImage(dc, left, glyphTop, glyph, glyph, glyphs.Get(), 0, 0, glyph, glyph, kMagenta);
        // The clock glyph is the second square of the bitmap, at x = glyph.
        TransparentImage(dc, right - glyph, glyphTop, glyph, glyph, glyphs.Get(), glyph, 0, glyph, glyph, kMagenta);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ThemeColour(kThemeSpinText));
    // Date and time share one rectangle, one left-aligned and one right-aligned, so a long date
    // can run into the time.
    const RECT line{left + glyph + gap, lineBottom - lineHeight, right - glyph - gap, lineBottom};
    ReadableDrawText(dc, date, line, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ReadableDrawText(dc, time, line, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The theme's launcher background over the whole area at 0, 0; false when none is set or it cannot be read.
bool DrawSpinBackPicture(HDC dc, const RECT& client) {
    const HBITMAP picture = HasSpinPicture2() ? GetSpinPicture2() : nullptr;
    if (picture == nullptr) return false;
    const HDC source = CreateCompatibleDC(dc);
    {
        const SelectScope usePicture(source, picture);
        // Copies from the picture's origin to the buffer's origin, without cropping to the
        // client's left and top.
        BitBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
    }
    // Deleted after the scope has put the old bitmap back, so the picture is not left selected in
    // a deleted DC.
    DeleteDC(source);
    return true;
}

// Paints through the main window's kept buffer of the client rectangle.
template <class Paint>
void PaintBuffered(HDC dc, Paint&& paint) {
    RECT client{};
    GetViewClientRect(g_Frame.mainWnd, client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // An empty or inverted client rectangle paints nothing.
    if (width <= 0 || height <= 0) return;
    // Sized to the client's right and bottom, so the buffer uses the window's coordinates and only
    // the client part is copied back.
    const MemoryCanvas canvas(MemoryCanvas::Area::ViewClient, dc, client.right, client.bottom);
    // If the buffer cannot be had, nothing is painted, not even the background.
    if (!canvas.dc()) return;
    paint(canvas.dc(), client);
    BitBlt(dc, client.left, client.top, width, height, canvas.dc(), client.left, client.top, SRCCOPY);
}

}  // namespace

// Paints the resting launcher from bottom to top: darkened background, the theme picture or two
// dots, the centre, date and time, the battery at (3, 3), the white box at the front place, the
// entries, and the front name. The box comes before the entries so the front entry sits on top of
// it.
void DrawSpinnerStrip(HDC dc) {
    PaintBuffered(dc, [](HDC memory, const RECT& client) {
        const SpinnerGeometry g = GetSpinnerGeometry();
        FillRectColour(memory, client, DarkenColor(ThemeColour(kThemeSpinBack), kWheelDarken));
        if (!DrawSpinBackPicture(memory, client)) {
            DrawDot(memory, DotSize::Large, DotShade::Dim);
            DrawDot(memory, DotSize::Normal, DotShade::Normal);
        }
        EnsureSpinnerLists();
        DrawCentrePicture(memory, g, kNoScale, false);
        DrawDateAndTime(memory, client);
        DrawBatteryLevel(memory, 3, 3);
        // The box side is 38 (67 on VGA) and is centred on cx; without VGA it spans cx - 19 to cx
        // + 19.
        const int half = IsVgaScreen() ? 33 : 19;
        const int side = IsVgaScreen() ? 67 : 38;
        const int top = g.margin + (IsVgaScreen() ? 3 : 2);
        DrawWhiteFramedBox(memory, RECT{g.cx - half, top, g.cx - half + side, top + side});
        DrawSpinnerItems(memory, g, 0);
        DrawFrontName(memory, g);
    });
}

void PaintSpinnerView(HDC dc) {
    PaintBuffered(dc, [](HDC memory, const RECT& client) {
        const COLORREF back = ThemeColour(kThemeSpinBack);
        const int frame = g_Wheel.animFrame;
        // Without the launch animation the view is only the plain background.
        if (g_Wheel.animMode == 0) {
            FillRectColour(memory, client, back);
            return;
        }
        // The launcher's own background picture stays behind the whole spread, in place of the ring.
        FillRectColour(memory, client, back);
        const bool picture = DrawSpinBackPicture(memory, client);
        if (frame >= kLastLaunchFrame) return;
        // Frames 0 to 2 darken the background and add the dim dot, unless a background picture was
        // drawn.
        if (!picture && frame <= 2) {
            FillRectColour(memory, client, DarkenColor(back, kAnimDarken));
            DrawDot(memory, DotSize::Large, DotShade::Dim);
        }
        const SpinnerGeometry g = GetSpinnerGeometry();
        EnsureSpinnerLists();
        // The centre shrinks from full size at frame 0 to a quarter at frame 3 and is gone from
        // frame 4 on. Entries are pushed out by kLaunchPush: 70 pixels at frame 4 and 95 at frame
        // 5.
        if (frame <= 3) DrawCentrePicture(memory, g, kLaunchCentreScale[frame], true);
        DrawSpinnerItems(memory, g, kLaunchPush[frame]);
    });
}

// Releases every cached picture and clears every entry's slot, so the next dimmed paint makes them
// afresh. It must run before the entries change, since an old slot number would show another
// entry's picture.
void FreeSpinnerPictures() {
    for (OwnedBitmap& picture : g_SpinPictures.cache) picture.Reset();
    g_SpinPictures.cacheUsed = 0;
    for (SpinEntry& entry : g_Spinner.entries) entry.pictureSlot = -1;
}

// The lists are nulled so EnsureSpinnerLists makes them again on the next paint.
void FreeSpinnerImageLists() {
    FreeSpinnerPictures();
    if (g_SpinPictures.launcher) ImageList_Destroy(g_SpinPictures.launcher);
    if (g_SpinPictures.glyphs) ImageList_Destroy(g_SpinPictures.glyphs);
    g_SpinPictures.launcher = nullptr;
    g_SpinPictures.glyphs = nullptr;
}

// Made again in the look the theme now asks for (the battery glyphs follow "Dark Battery").
void CreateSpinnerImageList() {
    // The old lists are freed first so they are not left behind when the new handles replace them.
    FreeSpinnerImageLists();
    BuildSpinnerLists();
}
