// Filled and outlined shapes, lines, single pixels, the focus rectangle and gradients. Right and
// bottom edges are exclusive: Rectangle(0, 0, 10, 5) with a one-pixel pen covers x 0-9 and y 0-4.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/screen.h"
#include "gdi/strokes.h"
#include "platform/system.h"

using namespace platform::gdi;

namespace {

// A box with rounded corners in surface coordinates (an ellipse has radii of half its sides).
struct RoundShape {
    // Edges are in surface pixels, and pixel x covers [x, x+1) with its centre at x + 0.5.
    double left, top, right, bottom, rx, ry;

    // The pixels of row y whose centres lie inside: [xa, xb). False when none.
    bool Row(int y, int& xa, int& xb) const {
        const double py = y + 0.5;
        if (py < top || py > bottom || right <= left) return false;
        double lo = left, hi = right;
        if (rx > 0 && ry > 0) {
            double dy = 0;
            // dy is how far the row's centre lies into a corner band. Between the two bands it
            // stays 0, and the row spans the full width.
            if (py < top + ry) dy = top + ry - py;
            else if (py > bottom - ry) dy = py - (bottom - ry);
            if (dy > ry) return false;
            // Half-width of the ellipse at that height. With rx = ry = 5 and dy = 3, dx is 4, so
            // the row is cut by 1 at each end. The max keeps rounding from taking the root of a
            // negative number.
            const double dx = rx * std::sqrt(std::max(0.0, 1.0 - (dy / ry) * (dy / ry)));
            lo = left + rx - dx;
            hi = right - rx + dx;
        }
        // xa is the first pixel whose centre is at or right of lo, and xb is one past the last
        // whose centre is at or left of hi. Example: lo = 2.3 and hi = 7.8 give xa = 2 and xb = 8.
        xa = static_cast<int>(std::ceil(lo - 0.5));
        xb = static_cast<int>(std::floor(hi - 0.5)) + 1;
        return xa < xb;
    }
    // Each side moves in by `by`, and the corner radii shrink by the same amount, never below 0.
    RoundShape Inset(double by) const {
        return {left + by, top + by, right - by, bottom - by, std::max(0.0, rx - by), std::max(0.0, ry - by)};
    }
};

RECT Normalised(int left, int top, int right, int bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// Fills the inside with the brush and the band between outside and inside with the pen. With no
// pen the shape is one pixel smaller at the right and bottom, as the platform draws it.
BOOL DrawRoundShape(HDC hdc, int left, int top, int right, int bottom, double rx, double ry, bool ellipse) {
    const auto dc = LookupDc(hdc);
    if (!dc) return FALSE;
    // The radii are truncated to whole numbers for the sanity test only.
    if (!SaneCoordinates({left, top, right, bottom, static_cast<long long>(rx), static_cast<long long>(ry)})) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Canvas canvas(*dc);
    if (canvas.Empty()) return TRUE;
    const RECT r = Normalised(left, top, right, bottom);
    const Stroke stroke = Stroke::Of(*dc);
    const int w = stroke.visible ? stroke.width : 0;
    // Widens the box so the pen straddles the edge: (w-1)/2 outward at left and top, w/2 at right
    // and bottom. Rectangle(0,0,10,5) with a 1-pixel pen gives right = 10, so pixels 0 to 9. With
    // no pen, right = 9, so pixels 0 to 8.
    RoundShape outer{static_cast<double>(canvas.X(r.left) - (w > 0 ? (w - 1) / 2 : 0)),
                     static_cast<double>(canvas.Y(r.top) - (w > 0 ? (w - 1) / 2 : 0)),
                     static_cast<double>(canvas.X(r.right) + (w > 0 ? w / 2 : -1)),
                     static_cast<double>(canvas.Y(r.bottom) + (w > 0 ? w / 2 : -1)), 0, 0};
    if (ellipse) {
        outer.rx = (outer.right - outer.left) / 2;
        outer.ry = (outer.bottom - outer.top) / 2;
    } else {
        // RoundRect's radii are capped at half of each side, so the two corners never cross.
        outer.rx = std::min(rx, (outer.right - outer.left) / 2);
        outer.ry = std::min(ry, (outer.bottom - outer.top) / 2);
    }
    // The inner shape is the outer one inset by the pen width. With w = 1 and the box above,
    // pixels 1 to 8 are filled and pixels 0 and 9 take the pen.
    const RoundShape inner = outer.Inset(w);
    const Ink fill = InkOfBrush(*dc, dc->Brush());
    const Ink pen = Ink::Solid(stroke.colour);
    const RECT visible = canvas.Bounds();
    // Only rows that the canvas can show are scanned.
    const int firstRow = std::max<int>(static_cast<int>(std::floor(outer.top)), visible.top);
    const int endRow = std::min<int>(static_cast<int>(std::ceil(outer.bottom)), visible.bottom);
    for (int y = firstRow; y < endRow; ++y) {
        int oa, ob, ia, ib;
        if (!outer.Row(y, oa, ob)) continue;
        const bool hasInner = w == 0 || inner.Row(y, ia, ib);
        if (w == 0) {
            canvas.Span(y, oa, ob, fill);
            continue;
        }
        // A row above or below the inner shape lies wholly within the pen band.
        if (!hasInner) {
            canvas.Span(y, oa, ob, pen);
            continue;
        }
        canvas.Span(y, ia, ib, fill);
        // Left band from the outer start up to the inner start, capped at the outer end so it
        // never overruns. The right band below mirrors it.
        canvas.Span(y, oa, std::min(ia, ob), pen);
        canvas.Span(y, std::max(ib, oa), ob, pen);
    }
    return TRUE;
}

// Even-odd fill of a polygon, sampling pixel centres.
void FillPolygon(const Canvas& canvas, const std::vector<POINT>& pts, const Ink& ink) {
    // Fewer than three points enclose no area, and a None ink paints nothing.
    if (pts.size() < 3 || ink.kind == Ink::Kind::None) return;
    LONG minY = pts[0].y, maxY = pts[0].y;
    for (const POINT& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    std::vector<double> xs;
    const RECT visible = canvas.Bounds();
    // Row centres below minY or at or past maxY cannot be inside any edge, so only the rows
    // between them, limited to the visible rows, are scanned.
    for (int y = std::max<int>(minY, visible.top); y < std::min<int>(maxY, visible.bottom); ++y) {
        const double yc = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const POINT a = pts[i], b = pts[(i + 1) % pts.size()];
            // The half-open test counts a vertex shared by two edges once. A horizontal edge never
            // passes it, so the division below never has b.y equal to a.y.
            if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y))
                xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings taken in pairs give the inside spans under the even-odd rule.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            const int xa = static_cast<int>(std::ceil(xs[i] - 0.5));
            // Both ends use the same rounding, so the span covers pixels whose centres lie from
            // the first crossing up to, but not at, the second.
            const int xb = static_cast<int>(std::ceil(xs[i + 1] - 0.5));
            canvas.Span(y, xa, xb, ink);
        }
    }
}

bool SanePoints(const POINT* points, int count) {
    for (int i = 0; i < count; ++i)
        if (!SaneCoordinates({points[i].x, points[i].y})) return false;
    return true;
}

// The DC for a call with a list of points, or null when the DC or the points are unusable.
std::shared_ptr<DcObject> DcForPoints(HDC hdc, const POINT* points, int count) {
    auto dc = LookupDc(hdc);
    // Fewer than two points, or any point that fails the coordinate check, is rejected as a bad
    // parameter.
    if (dc && (!points || count < 2 || !SanePoints(points, count))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return dc;
}

std::vector<POINT> ToSurface(const Canvas& canvas, const POINT* points, int count) {
    std::vector<POINT> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out[static_cast<std::size_t>(i)] = {canvas.X(points[i].x), canvas.Y(points[i].y)};
    return out;
}

// Keeps the high byte of a 16-bit channel: 0xFF00 becomes 0xFF.
BYTE Channel16(COLOR16 value) { return static_cast<BYTE>(value >> 8); }

}  // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    const auto dc = LookupDc(hdc);
    const auto b = LookupObjectAs<BrushObject>(brush);
    if (!dc || !rect || !b) {
        // ERROR_INVALID_PARAMETER is set only when the DC itself is valid.
        if (dc) SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const Canvas canvas(*dc);
    if (canvas.Empty()) return 1;
    // "Everything" rectangles are common; they are cut to what a coordinate can be.
    auto clamp = [](LONG v) { return static_cast<LONG>(std::clamp<long long>(v, -kMaxCoordinate, kMaxCoordinate)); };
    const RECT r{canvas.X(clamp(rect->left)), canvas.Y(clamp(rect->top)), canvas.X(clamp(rect->right)),
                 canvas.Y(clamp(rect->bottom))};
    canvas.FillRect(r, InkOfBrush(*dc, b.get()));
    return 1;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    return DrawRoundShape(hdc, left, top, right, bottom, 0, 0, false);
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    // RoundRect takes the corner ellipse's width and height; halving their absolute values gives
    // the radii.
    return DrawRoundShape(hdc, left, top, right, bottom, std::abs(ellipseWidth) / 2.0, std::abs(ellipseHeight) / 2.0,
                          false);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    return DrawRoundShape(hdc, left, top, right, bottom, 0, 0, true);
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    const auto dc = DcForPoints(hdc, points, count);
    if (!dc) return FALSE;
    const Canvas canvas(*dc);
    if (canvas.Empty()) return TRUE;
    const std::vector<POINT> pts = ToSurface(canvas, points, count);
    // The fill comes first so the outline is drawn over its edge pixels. The closing edge runs
    // from the last point back to the first.
    FillPolygon(canvas, pts, InkOfBrush(*dc, dc->Brush()));
    Stroke stroke = Stroke::Of(*dc);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const POINT a = pts[i], b = pts[(i + 1) % pts.size()];
        stroke.Line(canvas, a.x, a.y, b.x, b.y, false);
    }
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    const auto dc = DcForPoints(hdc, points, count);
    if (!dc) return FALSE;
    const Canvas canvas(*dc);
    Stroke stroke = Stroke::Of(*dc);
    // Consecutive points are joined and the figure is left open.
    for (int i = 0; i + 1 < count; ++i)
        stroke.Line(canvas, canvas.X(points[i].x), canvas.Y(points[i].y), canvas.X(points[i + 1].x),
                    canvas.Y(points[i + 1].y), false);
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
    const auto dc = LookupDc(hdc);
    if (!dc) return FALSE;
    if (previous) *previous = dc->state.position;
    // Only the current position changes. The coordinates are checked when LineTo draws from it.
    dc->state.position = {x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    const auto dc = LookupDc(hdc);
    if (!dc) return FALSE;
    if (!SaneCoordinates({x, y, dc->state.position.x, dc->state.position.y})) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Canvas canvas(*dc);
    Stroke stroke = Stroke::Of(*dc);
    const POINT from = dc->state.position;
    stroke.Line(canvas, canvas.X(from.x), canvas.Y(from.y), canvas.X(x), canvas.Y(y), false);
    // The position moves only after a successful draw. A rejected call leaves it where it was.
    dc->state.position = {x, y};
    return TRUE;
}

namespace {

// The surface pixel a DC's pixel lies on, or none where the DC may not draw.
Pixel* DrawablePixel(const DcObject& dc, Surface* surface, int x, int y) {
    // DC coordinates become surface coordinates by adding the DC's origin.
    const int sx = x + dc.origin.x, sy = y + dc.origin.y;
    return surface && PixelDrawable(dc, *surface, sx, sy) ? &surface->Row(sy)[sx] : nullptr;
}

}  // namespace

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    const auto dc = LookupDc(hdc);
    Surface* surface = dc ? dc->Target() : nullptr;
    Pixel* pixel = dc ? DrawablePixel(*dc, surface, x, y) : nullptr;
    if (!pixel) return CLR_INVALID;
    NoteDrawing(*dc);
    *pixel = surface->Fit(PixelFromColor(colour));
    return ColorFromPixel(*pixel);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    const auto dc = LookupDc(hdc);
    const Pixel* pixel = dc ? DrawablePixel(*dc, dc->Target(), x, y) : nullptr;
    return pixel ? ColorFromPixel(*pixel) : CLR_INVALID;
}

// A dotted frame drawn by inverting every other pixel, so that drawing it twice removes it.
BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    const auto dc = LookupDc(hdc);
    if (!dc || !rect) return FALSE;
    if (!SaneCoordinates({rect->left, rect->top, rect->right, rect->bottom})) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Canvas canvas(*dc);
    if (canvas.Empty()) return TRUE;
    const RECT r = Normalised(canvas.X(rect->left), canvas.Y(rect->top), canvas.X(rect->right), canvas.Y(rect->bottom));
    if (RectEmpty(r)) return TRUE;
    const RECT visible = canvas.Bounds();
    auto invert = [&](int x, int y) {
        // Only pixels with even x + y are inverted, which gives the dotted pattern. Inverting the
        // same pixels again restores them.
        if (((x + y) & 1) == 0 && canvas.Visible(x, y)) {
            Pixel& p = canvas.surface->Row(y)[x];
            p = canvas.surface->Fit(~p);
        }
    };
    for (int x = std::max(r.left, visible.left); x < std::min(r.right, visible.right); ++x) {
        invert(x, r.top);
        // A frame one pixel tall has its top and bottom on the same row. Inverting that row twice
        // would cancel it, so it is done once.
        if (r.bottom - 1 != r.top) invert(x, r.bottom - 1);
    }
    // The side columns skip the top and bottom rows, which the loop above has already inverted.
    for (int y = std::max(r.top + 1, visible.top); y < std::min(r.bottom - 1, visible.bottom); ++y) {
        invert(r.left, y);
        if (r.right - 1 != r.left) invert(r.right - 1, y);
    }
    return TRUE;
}

// Rectangles shaded from one vertex's colour to the other's; the first and last columns (or rows)
// take exactly the two colours.
BOOL GradientFill(HDC hdc, TRIVERTEX* vertices, ULONG vertexCount, void* mesh, ULONG meshCount, ULONG mode) {
    const auto dc = LookupDc(hdc);
    if (!dc) return FALSE;
    // Only the two rectangle modes are handled; any other mode is a bad parameter.
    if (!vertices || !mesh || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Canvas canvas(*dc);
    const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
    for (ULONG m = 0; m < meshCount; ++m) {
        // Both vertex indices are checked against vertexCount before either vertex is read.
        if (rects[m].UpperLeft >= vertexCount || rects[m].LowerRight >= vertexCount) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        const TRIVERTEX& a = vertices[rects[m].UpperLeft];
        const TRIVERTEX& b = vertices[rects[m].LowerRight];
        if (!SaneCoordinates({a.x, a.y, b.x, b.y})) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        const RECT r = Normalised(a.x, a.y, b.x, b.y);
        if (RectEmpty(r) || canvas.Empty()) continue;
        const bool horizontal = mode == GRADIENT_FILL_RECT_H;
        // The colour at the low edge belongs to the vertex that stands there.
        const bool aFirst = horizontal ? a.x <= b.x : a.y <= b.y;
        const TRIVERTEX& from = aFirst ? a : b;
        const TRIVERTEX& to = aFirst ? b : a;
        // One step per column (horizontal) or per row (vertical) of the rectangle.
        const int steps = horizontal ? r.right - r.left : r.bottom - r.top;
        // Only the lines that can show are drawn.
        const RECT visible = canvas.Bounds();
        // firstStep and endStep limit i to lines that fall within the canvas's visible bounds.
        const int firstStep = std::max(0, horizontal ? visible.left - canvas.X(r.left) : visible.top - canvas.Y(r.top));
        const int endStep =
            std::min(steps, horizontal ? visible.right - canvas.X(r.left) : visible.bottom - canvas.Y(r.top));
        for (int i = firstStep; i < endStep; ++i) {
            auto mix = [&](COLOR16 c0, COLOR16 c1) {
                const int v0 = Channel16(c0), v1 = Channel16(c1);
                // Linear over steps - 1, so i = 0 gives v0 and the last line gives v1. Three steps
                // from 0 to 255 give 0, 127 and 255. A single step takes v0.
                return steps == 1 ? v0 : static_cast<int>(v0 + static_cast<long long>(v1 - v0) * i / (steps - 1));
            };
            // The channels are packed as red in bits 16 to 23, green in bits 8 to 15 and blue in
            // the low byte.
            const Pixel p = (static_cast<Pixel>(mix(from.Red, to.Red)) << 16) |
                            (static_cast<Pixel>(mix(from.Green, to.Green)) << 8) | mix(from.Blue, to.Blue);
            const RECT line = horizontal ? RECT{r.left + i, r.top, r.left + i + 1, r.bottom}
                                         : RECT{r.left, r.top + i, r.right, r.top + i + 1};
            canvas.FillRect({canvas.X(line.left), canvas.Y(line.top), canvas.X(line.right), canvas.Y(line.bottom)},
                            Ink::Solid(p));
        }
    }
    return TRUE;
}
