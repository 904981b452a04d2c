// The drawing objects' table, stock objects, DeleteObject and GetObjectW.
#include "gdi/objects.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "gdi/dc.h"
#include "gdi/draw_record.h"
#include "platform/system.h"

namespace platform::gdi {
namespace {

// Maps each handle value to its object; the lock guards the map, `next` and `stockCount` together,
// and since `next` only grows, a deleted handle's value is never handed out again.
struct ObjectTable {
    std::mutex lock;
    std::unordered_map<ULONG_PTR, std::shared_ptr<GdiObject>> objects;
    // Kept apart from the kernel's handle values so that one is never taken for the other.
    ULONG_PTR next = 0x40000000;
    // Stock objects and system brushes registered so far, subtracted by LiveObjectCount.
    std::size_t stockCount = 0;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

// Handle values advance by this step, and LookupObject divides by it, so consecutive handles fall
// in consecutive recent-look slots: 0x40000000 goes to slot 0 and 0x40000004 to slot 1, while a
// handle 64 steps later shares slot 0 and displaces it.
constexpr ULONG_PTR kHandleStep = 4;

// Each thread's recent looks by handle: a drawing call looks up its DC and often its brush or pen,
// and the table's lock and search cost more than drawing a small shape. An entry holds its object
// weakly and counts only while the object is in the table, so a deleted object is never found and
// goes when it did before.
struct RecentLook {
    // A zero handle never matches here, because LookupObject returns early on null.
    ULONG_PTR handle = 0;
    std::weak_ptr<GdiObject> object;
};
constexpr std::size_t kRecentLooks = 64;
thread_local std::array<RecentLook, kRecentLooks> t_recentLooks;

// With a null `out` only the full size is returned, as a size query; otherwise min(size, bytes)
// bytes are copied and that count returned, so zero or negative `bytes` copies nothing and gives
// 0.
int CopyOut(const void* what, int size, int bytes, void* out) {
    if (!out) return size;
    const int n = std::min(size, bytes);
    if (n <= 0) return 0;
    std::memcpy(out, what, static_cast<std::size_t>(n));
    return n;
}

// `stock` is set before the handle exists so that DeleteObject can never see the object without
// it; the count is taken under a second hold of the lock because RegisterObject takes the same
// non-recursive mutex itself.
HGDIOBJ RegisterStock(std::shared_ptr<GdiObject> object) {
    object->stock = true;
    const HGDIOBJ handle = RegisterObject(object);
    ObjectTable& table = Table();
    const std::lock_guard guard(table.lock);
    ++table.stockCount;
    return handle;
}

std::shared_ptr<BrushObject> MakeBrush(UINT style, COLORREF colour) {
    auto brush = std::make_shared<BrushObject>();
    brush->brush = {style, colour, 0};
    return brush;
}

std::shared_ptr<PenObject> MakePen(UINT style, COLORREF colour) {
    auto pen = std::make_shared<PenObject>();
    pen->pen = {style, {1, 0}, colour};
    return pen;
}

// Indexed by the stock index up to DEFAULT_GUI_FONT; slots not filled below stay null, and
// GetStockObject refuses them.
struct StockObjects {
    HGDIOBJ objects[DEFAULT_GUI_FONT + 1]{};
    HBITMAP defaultBitmap = nullptr;
};

std::shared_ptr<FontObject> MakeSystemFont(LONG height, LONG weight) {
    auto font = std::make_shared<FontObject>();
    font->font.lfHeight = height;
    font->font.lfWeight = weight;
    font->font.lfQuality = CLEARTYPE_QUALITY;
    const std::u16string_view face = u"Tahoma";
    std::copy(face.begin(), face.end(), font->font.lfFaceName);
    return font;
}

const StockObjects& Stock() {
    // Built once, on the first call from any thread; every caller of Stock() registers all stock
    // objects as a side effect.
    static const StockObjects stock = [] {
        StockObjects s;
        s.objects[WHITE_BRUSH] = RegisterStock(MakeBrush(BS_SOLID, RGB(255, 255, 255)));
        s.objects[LTGRAY_BRUSH] = RegisterStock(MakeBrush(BS_SOLID, RGB(192, 192, 192)));
        s.objects[GRAY_BRUSH] = RegisterStock(MakeBrush(BS_SOLID, RGB(128, 128, 128)));
        s.objects[DKGRAY_BRUSH] = RegisterStock(MakeBrush(BS_SOLID, RGB(64, 64, 64)));
        s.objects[BLACK_BRUSH] = RegisterStock(MakeBrush(BS_SOLID, RGB(0, 0, 0)));
        s.objects[NULL_BRUSH] = RegisterStock(MakeBrush(BS_NULL, 0));
        s.objects[WHITE_PEN] = RegisterStock(MakePen(PS_SOLID, RGB(255, 255, 255)));
        s.objects[BLACK_PEN] = RegisterStock(MakePen(PS_SOLID, RGB(0, 0, 0)));
        s.objects[NULL_PEN] = RegisterStock(MakePen(PS_NULL, 0));
        s.objects[SYSTEM_FONT] = RegisterStock(MakeSystemFont(-13, FW_BOLD));
        s.objects[DEFAULT_GUI_FONT] = RegisterStock(MakeSystemFont(-12, FW_NORMAL));
        auto bitmap = std::make_shared<BitmapObject>();
        // A 1x1, top-down, monochrome store set to white.
        bitmap->store.Allocate(1, 1, false, true);
        bitmap->store.pixels[0] = kWhitePixel;
        s.defaultBitmap = static_cast<HBITMAP>(RegisterStock(bitmap));
        return s;
    }();
    return stock;
}

}  // namespace

int GdiObject::Describe(int, void*) const { return 0; }

int PenObject::Describe(int bytes, void* out) const { return CopyOut(&pen, sizeof pen, bytes, out); }

int BrushObject::Describe(int bytes, void* out) const { return CopyOut(&brush, sizeof brush, bytes, out); }

int FontObject::Describe(int bytes, void* out) const { return CopyOut(&font, sizeof font, bytes, out); }

// A DIB section asked with room for a DIBSECTION gets one, and anything else gets a BITMAP;
// monochrome rows are rounded up to 16 bits, so width 17 gives 4 bytes per row, while colour rows
// take 4 bytes per pixel.
int BitmapObject::Describe(int bytes, void* out) const {
    const Surface& s = store.surface;
    BITMAP bm{};
    bm.bmWidth = s.width;
    bm.bmHeight = s.height;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = s.monochrome ? 1 : 32;
    bm.bmWidthBytes = s.monochrome ? ((s.width + 15) / 16) * 2 : s.width * 4;
    bm.bmBits = dibSection ? const_cast<Pixel*>(store.pixels.data()) : nullptr;
    if (!dibSection || bytes < static_cast<int>(sizeof(DIBSECTION)))
        return CopyOut(&bm, sizeof bm, out ? bytes : sizeof bm, out);
    DIBSECTION ds{};
    ds.dsBm = bm;
    ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
    ds.dsBmih.biWidth = s.width;
    // Positive height marks a bottom-up image (negative stride), negative height a top-down one.
    ds.dsBmih.biHeight = s.stride < 0 ? s.height : -s.height;
    ds.dsBmih.biPlanes = 1;
    ds.dsBmih.biBitCount = 32;
    ds.dsBmih.biCompression = BI_RGB;
    ds.dsBmih.biSizeImage = static_cast<DWORD>(s.width * s.height * 4);
    return CopyOut(&ds, sizeof ds, bytes, out);
}

// Colour surfaces keep the low 24 bits; monochrome ones snap each pixel to white or black by
// brightness.
Pixel Surface::Fit(Pixel p) const {
    if (!monochrome) return p & 0xFFFFFF;
    return IsBright(p) ? kWhitePixel : kBlackPixel;
}

// Any earlier surface is forgotten first and the pixels restart as black; bottom-up stores point
// `bits` at the last row with a negative stride, so width 10 and height 3 give rowBytes 40, bits
// at base+80 and stride -40, and a zero height takes the top-down path.
void PixelStore::Allocate(int width, int height, bool bottomUp, bool monochrome) {
    ForgetSurface(surface);
    surface.resourceId = 0;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kBlackPixel);
    surface.width = width;
    surface.height = height;
    surface.monochrome = monochrome;
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(width) * 4;
    BYTE* base = reinterpret_cast<BYTE*>(pixels.data());
    if (bottomUp && height > 0) {
        surface.bits = base + rowBytes * (height - 1);
        surface.stride = -rowBytes;
    } else {
        surface.bits = base;
        surface.stride = rowBytes;
    }
}

// A null object gets a null handle; `registered` is set before the object enters the table, all
// under the lock.
HGDIOBJ RegisterObject(std::shared_ptr<GdiObject> object) {
    if (!object) return nullptr;
    ObjectTable& table = Table();
    const std::lock_guard guard(table.lock);
    const ULONG_PTR value = table.next;
    table.next += kHandleStep;
    object->registered.store(true, std::memory_order_release);
    table.objects.emplace(value, std::move(object));
    return reinterpret_cast<HGDIOBJ>(value);
}

// The thread's slot answers only if its object is still alive and still registered; otherwise the
// table is searched under the lock and the slot replaced, while a miss returns null and leaves the
// slot as it was.
std::shared_ptr<GdiObject> LookupObject(HGDIOBJ handle) {
    if (!handle) return nullptr;
    const auto value = reinterpret_cast<ULONG_PTR>(handle);
    RecentLook& recent = t_recentLooks[(value / kHandleStep) % t_recentLooks.size()];
    if (recent.handle == value) {
        if (auto object = recent.object.lock(); object && object->registered.load(std::memory_order_acquire))
            return object;
    }
    std::shared_ptr<GdiObject> found;
    {
        ObjectTable& table = Table();
        const std::lock_guard guard(table.lock);
        const auto it = table.objects.find(value);
        if (it == table.objects.end()) return nullptr;
        found = it->second;
    }
    recent = RecentLook{value, found};
    return found;
}

// Clearing `registered` before erasing makes every thread's recent look of this handle stop
// answering, even though it may still hold the object.
bool UnregisterObject(HGDIOBJ handle) {
    ObjectTable& table = Table();
    const std::lock_guard guard(table.lock);
    const auto it = table.objects.find(reinterpret_cast<ULONG_PTR>(handle));
    if (it == table.objects.end()) return false;
    it->second->registered.store(false, std::memory_order_release);
    table.objects.erase(it);
    return true;
}

// Stock() runs first so the stock objects are registered and counted before they are subtracted.
std::size_t LiveObjectCount() {
    Stock();
    ObjectTable& table = Table();
    const std::lock_guard guard(table.lock);
    return table.objects.size() - table.stockCount;
}

HBITMAP DefaultBitmap() { return Stock().defaultBitmap; }

// Registered as stock, so DeleteObject on one succeeds without removing it; this lock is held
// while RegisterStock takes the table's lock, always in that order.
HBRUSH SystemSolidBrush(COLORREF colour) {
    static std::mutex lock;
    static std::unordered_map<COLORREF, HBRUSH> brushes;
    const std::lock_guard guard(lock);
    HBRUSH& brush = brushes[colour];
    if (!brush) brush = static_cast<HBRUSH>(RegisterStock(MakeBrush(BS_SOLID, colour)));
    return brush;
}

}  // namespace platform::gdi

using namespace platform::gdi;

// An index out of range or a slot left empty gives null with ERROR_INVALID_PARAMETER.
HGDIOBJ GetStockObject(int index) {
    const StockObjects& stock = Stock();
    if (index < 0 || index > DEFAULT_GUI_FONT || !stock.objects[index]) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return stock.objects[index];
}

// A stock handle reports success but stays in the table.
BOOL DeleteObject(HGDIOBJ object) {
    const auto found = LookupObject(object);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (found->stock) return TRUE;
    const DWORD type = found->Type();
    // Device contexts go with DeleteDC and icons with DestroyIcon; an object still selected into a
    // DC stays, so the DC never draws with a freed object.
    if (type == OBJ_DC || type == OBJ_MEMDC || type == 0 || found->selectedCount > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    UnregisterObject(object);
    return TRUE;
}

// Regions and icons keep the base Describe, so they give 0 though the handle is valid.
int GetObjectW(HGDIOBJ object, int bytes, LPVOID out) {
    const auto found = LookupObject(object);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return found->Describe(bytes, out);
}

// An icon's type is also 0, so only the last error tells it from an unknown handle.
DWORD GetObjectType(HGDIOBJ object) {
    const auto found = LookupObject(object);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return found->Type();
}
