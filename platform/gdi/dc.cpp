// Device contexts: creation, selection, saved states, colours and modes, and the canvas that
// drawing calls paint through.
#include "gdi/dc.h"

#include <algorithm>
#include <utility>

#include "gdi/draw_record.h"
#include "gdi/screen.h"
#include "platform/device.h"
#include "platform/system.h"

namespace platform::gdi {
namespace {

// Hatch tiles are square; InkOfBrush builds one pixel per cell, and HatchSet decides which cells
// carry the line.
constexpr int kHatchSize = 8;

// Horizontal and vertical lines sit on the tile's last row or column, the forward diagonal where x
// equals y, and the backward one where x + y is 7. For example, cell (3, 4) is set only for
// HS_BDIAGONAL and HS_DIAGCROSS.
bool HatchSet(int hatch, int x, int y) {
    switch (hatch) {
    case HS_HORIZONTAL: return y == kHatchSize - 1;
    case HS_VERTICAL: return x == kHatchSize - 1;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == kHatchSize - 1;
    case HS_CROSS: return x == kHatchSize - 1 || y == kHatchSize - 1;
    case HS_DIAGCROSS: return x == y || x + y == kHatchSize - 1;
    }
    // An unknown hatch style sets no cell, so its tile is all background.
    return false;
}

// Counts are updated on both sides: the old object loses one and the new one gains one. A null
// object (a handle naming nothing of type T) is counted on neither side. Decrementing first leaves
// the count unchanged when the same object is selected again.
template <class T>
void Select(HGDIOBJ& slot, std::shared_ptr<T>& held, HGDIOBJ handle, std::shared_ptr<T> object) {
    if (held) --held->selectedCount;
    if (object) ++object->selectedCount;
    slot = handle;
    held = std::move(object);
}

template <class T>
void Select(HGDIOBJ& slot, std::shared_ptr<T>& held, HGDIOBJ handle) {
    Select(slot, held, handle, LookupObjectAs<T>(handle));
}

// Drops every selection held by the DC and by its saved states. SaveDC counted each saved state's
// objects again when it pushed that state, so each saved state needs its own decrement here before
// the stack is cleared.
void ReleaseSelections(DcObject& dc) {
    dc.state.ForEachHeld([](GdiObject& o) { --o.selectedCount; });
    dc.state.pen = dc.state.brush = dc.state.font = dc.state.bitmap = nullptr;
    dc.state.penObject.reset();
    dc.state.brushObject.reset();
    dc.state.fontObject.reset();
    dc.state.bitmapObject.reset();
    for (const DcState& saved : dc.saved) saved.ForEachHeld([](GdiObject& o) { --o.selectedCount; });
    dc.saved.clear();
}

// A new DC has the stock pen, brush and font selected, counted like any other selection. It has no
// bitmap, so CreateCompatibleDC selects one itself.
std::shared_ptr<DcObject> NewDc() {
    auto dc = std::make_shared<DcObject>();
    Select(dc->state.pen, dc->state.penObject, GetStockObject(BLACK_PEN));
    Select(dc->state.brush, dc->state.brushObject, GetStockObject(WHITE_BRUSH));
    Select(dc->state.font, dc->state.fontObject, GetStockObject(SYSTEM_FONT));
    return dc;
}

}  // namespace

// A screen or window DC reports its end, so the screen's count of live DCs stays right.
DcObject::~DcObject() {
    if (!memory) ScreenDcGone();
}

// A screen or window DC asks its callback on every call, so the surface it returns may change
// between drawing calls. A memory DC with no bitmap selected has nothing to draw on.
Surface* DcObject::Target() const {
    if (!memory) return external ? external() : nullptr;
    return state.bitmapObject ? &state.bitmapObject->surface() : nullptr;
}

std::shared_ptr<DcObject> LookupDc(HDC dc) {
    // Only device contexts have these types: no cast to find out.
    auto found = LookupObject(dc);
    // Unknown handles and objects of any other type fail with ERROR_INVALID_HANDLE. Every call
    // below can therefore return early on null without setting an error itself.
    if (found && (found->Type() == OBJ_DC || found->Type() == OBJ_MEMDC))
        return std::static_pointer_cast<DcObject>(std::move(found));
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

HDC CreateSurfaceDc(std::function<Surface*()> surface, POINT origin, std::optional<Region> bounds) {
    auto dc = NewDc();
    // Without this the DC would count as a memory DC, drawing on a selected bitmap and never
    // reporting its end to the screen.
    dc->memory = false;
    dc->external = std::move(surface);
    dc->origin = origin;
    dc->bounds = std::move(bounds);
    return static_cast<HDC>(RegisterObject(dc));
}

bool Ink::At(int x, int y, Pixel& out) const {
    switch (kind) {
    case Kind::None: return false;
    case Kind::Solid: out = solid; return true;
    case Kind::Tile: {
        // C++ % keeps the sign of the dividend, so negative remainders are shifted into range.
        // With width 8, origin.x 3 and x 1: (1 - 3) % 8 is -2, plus 8 gives column 6.
        int tx = (x - origin.x) % tileWidth;
        int ty = (y - origin.y) % tileHeight;
        if (tx < 0) tx += tileWidth;
        if (ty < 0) ty += tileHeight;
        const std::size_t i = static_cast<std::size_t>(ty * tileWidth + tx);
        // skip is empty when every tile pixel is drawn. A true entry leaves the surface pixel as
        // it was.
        if (!skip.empty() && skip[i]) return false;
        out = tile[i];
        return true;
    }
    }
    return false;
}

Ink InkOfBrush(const DcObject& dc, const BrushObject* brush) {
    Ink ink;
    // No brush gives a None ink, which draws nothing.
    if (!brush) return ink;
    // The brush origin is moved from DC to device coordinates, so tiles line up with the DC's own
    // coordinates.
    ink.origin = {dc.state.brushOrigin.x + dc.origin.x, dc.state.brushOrigin.y + dc.origin.y};
    switch (brush->brush.lbStyle) {
    case BS_SOLID: return Ink::Solid(PixelFromColor(brush->brush.lbColor));
    case BS_HATCHED: {
        ink.kind = Ink::Kind::Tile;
        ink.tileWidth = ink.tileHeight = kHatchSize;
        const Pixel fore = PixelFromColor(brush->brush.lbColor);
        const Pixel back = PixelFromColor(dc.state.bkColor);
        // On a transparent background each tile pixel gets a skip entry, true where the hatch is
        // not set, so only the lines are drawn.
        const bool transparent = dc.state.bkMode == TRANSPARENT;
        for (int y = 0; y < kHatchSize; ++y)
            for (int x = 0; x < kHatchSize; ++x) {
                const bool set = HatchSet(static_cast<int>(brush->brush.lbHatch), x, y);
                ink.tile.push_back(set ? fore : back);
                if (transparent) ink.skip.push_back(!set);
            }
        return ink;
    }
    case BS_PATTERN:
    case BS_DIBPATTERNPT: {
        // A pattern brush without tile pixels gives a None ink, which draws nothing.
        if (brush->tile.empty()) return ink;
        ink.kind = Ink::Kind::Tile;
        ink.tileWidth = brush->tileWidth;
        ink.tileHeight = brush->tileHeight;
        ink.tile = brush->tile;
        if (brush->monoTile) {
            // A one-bit pattern: black pixels take the text colour, white ones the background.
            const Pixel fore = PixelFromColor(dc.state.textColor);
            const Pixel back = PixelFromColor(dc.state.bkColor);
            for (Pixel& p : ink.tile) p = p == kBlackPixel ? fore : back;
        }
        return ink;
    }
    }
    return ink;
}

Region DrawableArea(const DcObject& dc) {
    const Surface* s = dc.Target();
    if (!s) return {};
    // Without bounds the whole surface is drawable; with them only their intersection with the
    // surface.
    const Region whole = Region::FromRect({0, 0, s->width, s->height});
    return dc.bounds ? Combine(whole, *dc.bounds, RGN_AND) : whole;
}

bool PixelDrawable(const DcObject& dc, const Surface& surface, int sx, int sy) {
    if (sx < 0 || sy < 0 || sx >= surface.width || sy >= surface.height) return false;
    if (dc.bounds && !dc.bounds->Contains(sx, sy)) return false;
    // The clip is kept in DC coordinates, so the surface point is shifted back by the origin
    // before the test. With origin (10, 20), pixel (15, 25) is tested at (5, 5) of the clip.
    return !dc.state.clip || dc.state.clip->Contains(sx - dc.origin.x, sy - dc.origin.y);
}

void NoteDrawing(const DcObject& dc) {
    // std::exchange sets the flag and returns its old value. StartScreenDrawing therefore runs
    // once per screen DC, on its first draw; DeleteDC calls EndScreenDrawing for it.
    if (dc.memory || std::exchange(dc.drewOnScreen, true)) return;
    StartScreenDrawing();
}

Canvas::Canvas(const DcObject& dc) : surface(dc.Target()), origin(dc.origin) {
    // With no surface the clip stays empty, so Empty() is true and no method reaches the null
    // surface through the clip loops.
    if (!surface) return;
    NoteDrawing(dc);
    // The common case, a memory DC without clipping, goes without region arithmetic.
    if (!dc.bounds && !dc.state.clip) {
        // A zero-sized surface gives no rectangle, so the canvas is empty.
        if (surface->width > 0 && surface->height > 0) clip.push_back({0, 0, surface->width, surface->height});
        return;
    }
    const Region area = DrawableArea(dc);
    if (!dc.state.clip) {
        clip = area.rects;
        return;
    }
    // Each clip rectangle is shifted into surface coordinates, then cut against every drawable
    // rectangle. Empty pieces are dropped, so an empty list means nothing is visible.
    for (RECT r : dc.state.clip->rects) {
        r.left += origin.x;
        r.right += origin.x;
        r.top += origin.y;
        r.bottom += origin.y;
        for (const RECT& a : area.rects) {
            const RECT part = IntersectRects(r, a);
            if (!RectEmpty(part)) clip.push_back(part);
        }
    }
}

bool Canvas::Visible(int sx, int sy) const {
    for (const RECT& r : clip)
        if (sx >= r.left && sx < r.right && sy >= r.top && sy < r.bottom) return true;
    return false;
}

void Canvas::Plot(int sx, int sy, Pixel p) const {
    // Because the surface is written only after Visible succeeds, a canvas without a surface (clip
    // empty) never writes.
    if (Visible(sx, sy)) surface->Row(sy)[sx] = surface->Fit(p);
}

void Canvas::Span(int y, int x0, int x1, const Ink& ink) const {
    if (ink.kind == Ink::Kind::None) return;
    for (const RECT& r : clip) {
        if (y < r.top || y >= r.bottom) continue;
        const int from = std::max<int>(x0, r.left), to = std::min<int>(x1, r.right);
        if (from >= to) continue;
        Pixel* row = surface->Row(y);
        if (ink.kind == Ink::Kind::Solid) {
            // Solid ink is converted to the surface's format once per rectangle rather than per
            // pixel.
            std::fill(row + from, row + to, surface->Fit(ink.solid));
            continue;
        }
        for (int x = from; x < to; ++x) {
            Pixel p;
            if (ink.At(x, y, p)) row[x] = surface->Fit(p);
        }
    }
}

void Canvas::Column(int x, int y0, int y1, Pixel p) const {
    // The pixel is converted once, before any rectangle is visited.
    const Pixel fitted = surface->Fit(p);
    for (const RECT& r : clip) {
        if (x < r.left || x >= r.right) continue;
        for (int y = std::max<int>(y0, r.top); y < std::min<int>(y1, r.bottom); ++y) surface->Row(y)[x] = fitted;
    }
}

void Canvas::FillRect(const RECT& r, const Ink& ink) const {
    // RecordCover receives only inks that set every pixel of the rectangle: solid, or a tile
    // without skipped pixels. The rectangle passed is limited to the clip's bounding box.
    if (surface && (ink.kind == Ink::Kind::Solid || (ink.kind == Ink::Kind::Tile && ink.skip.empty())))
        RecordCover(*surface, IntersectRects(r, Bounds()));
    for (const RECT& c : clip) {
        // A rectangle missing this clip piece intersects to empty, and the row loop then runs no
        // times.
        const RECT part = IntersectRects(r, c);
        for (int y = part.top; y < part.bottom; ++y) {
            if (ink.kind == Ink::Kind::Solid) {
                Pixel* row = surface->Row(y);
                std::fill(row + part.left, row + part.right, surface->Fit(ink.solid));
            } else {
                for (int x = part.left; x < part.right; ++x) {
                    Pixel p;
                    if (ink.At(x, y, p)) surface->Row(y)[x] = surface->Fit(p);
                }
            }
        }
    }
}

RECT Canvas::Bounds() const { return BoundingBox(clip); }

void Canvas::Limit(const RECT& r) {
    std::vector<RECT> limited;
    // Clip pieces outside r are dropped, so limiting to a rectangle outside the clip leaves the
    // canvas empty.
    for (const RECT& c : clip) {
        const RECT part = IntersectRects(c, r);
        if (!RectEmpty(part)) limited.push_back(part);
    }
    clip = std::move(limited);
}

}  // namespace platform::gdi

using namespace platform::gdi;

HDC CreateCompatibleDC(HDC reference) {
    // The reference DC is only checked for validity; a null reference is accepted. The new DC
    // keeps the default memory flag.
    if (reference && !LookupDc(reference)) return nullptr;
    auto dc = NewDc();
    Select(dc->state.bitmap, dc->state.bitmapObject, DefaultBitmap());
    return static_cast<HDC>(RegisterObject(dc));
}

BOOL DeleteDC(HDC dc) {
    const auto d = LookupDc(dc);
    if (!d) return FALSE;
    // The bitmap's owner mark is cleared first, so the bitmap can be selected into another DC
    // after this one is gone.
    if (const auto& bitmap = d->state.bitmapObject; bitmap && bitmap->selectedInto == dc)
        bitmap->selectedInto = nullptr;
    ReleaseSelections(*d);
    UnregisterObject(dc);
    if (d->drewOnScreen) EndScreenDrawing();
    return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    const auto d = LookupDc(dc);
    if (!d) return nullptr;
    const auto o = LookupObject(object);
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HGDIOBJ previous = nullptr;
    switch (o->Type()) {
    case OBJ_PEN:
        previous = d->state.pen;
        Select(d->state.pen, d->state.penObject, object, std::static_pointer_cast<PenObject>(o));
        return previous;
    case OBJ_BRUSH:
        previous = d->state.brush;
        Select(d->state.brush, d->state.brushObject, object, std::static_pointer_cast<BrushObject>(o));
        return previous;
    case OBJ_FONT:
        previous = d->state.font;
        Select(d->state.font, d->state.fontObject, object, std::static_pointer_cast<FontObject>(o));
        return previous;
    case OBJ_REGION:
        // A region is passed to SelectClipRgn, and its integer result is returned packed into a
        // handle.
        return reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(SelectClipRgn(dc, static_cast<HRGN>(object))));
    case OBJ_BITMAP: {
        const auto bitmap = std::static_pointer_cast<BitmapObject>(o);
        // A bitmap lives in one memory DC at a time.
        if (!d->memory || (bitmap->selectedInto && bitmap->selectedInto != dc && !bitmap->stock)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        previous = d->state.bitmap;
        // The outgoing bitmap loses its mark only when the mark names this DC.
        if (const auto& old = d->state.bitmapObject; old && old->selectedInto == dc) old->selectedInto = nullptr;
        Select(d->state.bitmap, d->state.bitmapObject, object, bitmap);
        if (!bitmap->stock) bitmap->selectedInto = dc;
        return previous;
    }
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    const auto d = LookupDc(dc);
    if (!d) return nullptr;
    // A type other than these four returns null without setting an error.
    switch (type) {
    case OBJ_PEN: return d->state.pen;
    case OBJ_BRUSH: return d->state.brush;
    case OBJ_FONT: return d->state.font;
    case OBJ_BITMAP: return d->state.bitmap;
    }
    return nullptr;
}

int SaveDC(HDC dc) {
    const auto d = LookupDc(dc);
    if (!d) return 0;
    // The pushed copy holds its own shared pointers, so every object in it is counted once more.
    // The returned depth is the 1-based level RestoreDC takes.
    d->state.ForEachHeld([](GdiObject& o) { ++o.selectedCount; });
    d->saved.push_back(d->state);
    return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC dc, int saved) {
    const auto d = LookupDc(dc);
    if (!d) return FALSE;
    const int depth = static_cast<int>(d->saved.size());
    // Positive levels are 1-based; negative ones count back from the top. With depth 3, level 2
    // gives index 1 and -1 gives index 2, the latest. The restored level and every level above it
    // are popped.
    const int index = saved < 0 ? depth + saved : saved - 1;
    if (index < 0 || index >= depth) return FALSE;
    // The bitmap of the restored state takes the place of the current one.
    if (const auto& now = d->state.bitmapObject; now && now->selectedInto == dc) now->selectedInto = nullptr;
    // The current state's counts are dropped. The restored copy's counts pass unchanged to the
    // current state, while the states above it lose theirs.
    d->state.ForEachHeld([](GdiObject& o) { --o.selectedCount; });
    d->state = d->saved[static_cast<std::size_t>(index)];
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < d->saved.size(); ++i)
        d->saved[i].ForEachHeld([](GdiObject& o) { --o.selectedCount; });
    d->saved.resize(static_cast<std::size_t>(index));
    // The restored bitmap is marked as belonging to this DC again.
    if (const auto& bitmap = d->state.bitmapObject; bitmap && !bitmap->stock)
        bitmap->selectedInto = dc;
    return TRUE;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    const auto d = LookupDc(dc);
    if (!d) return CLR_INVALID;
    // Only the low 24 bits, the red, green and blue bytes, are stored. The previous colour is
    // returned.
    return std::exchange(d->state.textColor, colour & 0xFFFFFF);
}

COLORREF GetTextColor(HDC dc) {
    const auto d = LookupDc(dc);
    return d ? d->state.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    const auto d = LookupDc(dc);
    if (!d) return CLR_INVALID;
    return std::exchange(d->state.bkColor, colour & 0xFFFFFF);
}

COLORREF GetBkColor(HDC dc) {
    const auto d = LookupDc(dc);
    return d ? d->state.bkColor : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
    const auto d = LookupDc(dc);
    if (!d) return 0;
    // Any other mode fails and leaves the current mode unchanged.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return std::exchange(d->state.bkMode, mode);
}

int GetBkMode(HDC dc) {
    const auto d = LookupDc(dc);
    return d ? d->state.bkMode : 0;
}

UINT SetTextAlign(HDC dc, UINT align) {
    const auto d = LookupDc(dc);
    // An all-ones value marks an unknown DC, since 0 is a valid alignment.
    if (!d) return 0xFFFFFFFFu;
    return std::exchange(d->state.textAlign, align);
}

UINT GetTextAlign(HDC dc) {
    const auto d = LookupDc(dc);
    return d ? d->state.textAlign : 0xFFFFFFFFu;
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    const auto d = LookupDc(dc);
    if (!d) return FALSE;
    if (previous) *previous = d->state.brushOrigin;
    // The origin takes effect when InkOfBrush next builds an ink from a brush.
    d->state.brushOrigin = {x, y};
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
    // A null DC is accepted; the answers come from the device profile, not from the DC.
    if (dc && !LookupDc(dc)) return 0;
    const platform::DeviceProfile& profile = platform::Profile();
    constexpr double kMillimetresPerInch = 25.4;
    switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return profile.screenWidth;
    case VERTRES: return profile.screenHeight;
    // Physical size is pixels divided by dots per inch, times 25.4, truncated. For example, 1920
    // pixels at 96 dpi is 20 inches, or 508 mm.
    case HORZSIZE: return static_cast<int>(profile.screenWidth * kMillimetresPerInch / profile.dpi);
    case VERTSIZE: return static_cast<int>(profile.screenHeight * kMillimetresPerInch / profile.dpi);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY: return profile.dpi;
    }
    // An unknown index gives 0.
    return 0;
}
