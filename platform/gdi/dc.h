// Device contexts: what is selected, the colours and modes, the clip region, and the surface they
// draw on. A memory DC draws on its selected bitmap; a screen or window DC draws on a surface it is
// given, offset by its origin and limited to its bounds (the window's visible part).
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "gdi/objects.h"

namespace platform::gdi {

struct DcState {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT position{};
    POINT brushOrigin{};
    std::optional<Region> clip;  // in the DC's own coordinates; none: the whole surface
    // The selected objects themselves, kept beside their handles by every selection: a drawing call
    // reaches them without a look in the object table. A selected object cannot be deleted, and a
    // handle is never reused, so an object held here is the one its handle names.
    std::shared_ptr<PenObject> penObject;
    std::shared_ptr<BrushObject> brushObject;
    std::shared_ptr<FontObject> fontObject;
    std::shared_ptr<BitmapObject> bitmapObject;
    // Each selected object, for the selection counts.
    template <class Visit>
    void ForEachHeld(Visit visit) const {
        for (GdiObject* object : {static_cast<GdiObject*>(penObject.get()), static_cast<GdiObject*>(brushObject.get()),
                                  static_cast<GdiObject*>(fontObject.get()), static_cast<GdiObject*>(bitmapObject.get())})
            if (object) visit(*object);
    }
};

struct DcObject : GdiObject {
    ~DcObject() override;
    bool memory = true;
    DcState state;
    std::vector<DcState> saved;
    // Screen and window DCs: the surface, where (0, 0) of the DC lies on it, and the part it may
    // draw on (surface coordinates).
    std::function<Surface*()> external;
    POINT origin{};
    std::optional<Region> bounds;
    // A screen DC that has drawn: its release may end a paint. Bookkeeping of what drew through the
    // DC, not its state: set by drawing calls that take the DC as const.
    mutable bool drewOnScreen = false;

    DWORD Type() const override { return memory ? OBJ_MEMDC : OBJ_DC; }
    Surface* Target() const;
    const PenObject* Pen() const { return state.penObject.get(); }
    const BrushObject* Brush() const { return state.brushObject.get(); }
    const FontObject* Font() const { return state.fontObject.get(); }
};

// Coordinates are 28-bit signed, as on the platform's larger siblings: beyond that a call fails
// rather than overflow or run for ever.
constexpr long long kMaxCoordinate = (1LL << 27) - 1;
inline bool SaneCoordinates(std::initializer_list<long long> values) {
    for (long long v : values)
        if (v < -kMaxCoordinate || v > kMaxCoordinate) return false;
    return true;
}

std::shared_ptr<DcObject> LookupDc(HDC dc);
// Makes a DC drawing on an external surface (the screen, a window's part of it); ScreenDc makes
// them, counting them alive.
HDC CreateSurfaceDc(std::function<Surface*()> surface, POINT origin, std::optional<Region> bounds);
// The part of the surface a DC may draw on (surface coordinates), without its clip region.
Region DrawableArea(const DcObject& dc);
// Whether the DC may draw on that pixel of its surface (surface coordinates): a Canvas's Visible
// without making its clip list, which reading or setting single pixels would pay for each time.
bool PixelDrawable(const DcObject& dc, const Surface& surface, int sx, int sy);

// What fills a span: nothing, one colour, or a tile repeated from the brush origin (with pixels that
// are left out, for hatches on a transparent background).
struct Ink {
    enum class Kind { None, Solid, Tile } kind = Kind::None;
    Pixel solid = 0;
    std::vector<Pixel> tile;
    std::vector<bool> skip;  // same size as tile when some pixels are left out
    int tileWidth = 0;
    int tileHeight = 0;
    POINT origin{};  // device coordinates

    static Ink Solid(Pixel p) {
        Ink ink;
        ink.kind = Kind::Solid;
        ink.solid = p;
        return ink;
    }
    bool At(int x, int y, Pixel& out) const;
};
Ink InkOfBrush(const DcObject& dc, const BrushObject* brush);

// A drawing call about to draw through the DC: a screen DC becomes one whose release ends a paint.
void NoteDrawing(const DcObject& dc);

// One drawing call's view of a DC: the surface, the offset from DC to surface coordinates and the
// clip rectangles in surface coordinates. Empty when there is nothing to draw on.
struct Canvas {
    Surface* surface = nullptr;
    POINT origin{};
    std::vector<RECT> clip;

    explicit Canvas(const DcObject& dc);
    bool Empty() const { return surface == nullptr || clip.empty(); }
    // Surface coordinates from DC coordinates.
    int X(int x) const { return x + origin.x; }
    int Y(int y) const { return y + origin.y; }
    bool Visible(int sx, int sy) const;
    void Plot(int sx, int sy, Pixel p) const;
    // Fills [x0, x1) of row y (surface coordinates) with the ink, clipped.
    void Span(int y, int x0, int x1, const Ink& ink) const;
    // Sets [y0, y1) of column x (surface coordinates) to the pixel, clipped.
    void Column(int x, int y0, int y1, Pixel p) const;
    void FillRect(const RECT& surfaceRect, const Ink& ink) const;
    // Limits the clip to a rectangle (surface coordinates).
    void Limit(const RECT& surfaceRect);
    // The box around the clip rectangles (empty when there are none).
    RECT Bounds() const;
};

}  // namespace platform::gdi
