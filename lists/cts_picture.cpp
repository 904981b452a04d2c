// Drawing contact pictures. A contact without a stored picture gets a simple drawn head and
// shoulders, or a building for a contact that is only a company.
#include "lists/cts_picture.h"

#include <algorithm>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/cts_loading.h"
#include "core/frame_state.h"
#include "core/poom_session.h"
#include "lists/cts_grid.h"
#include "lists/cts_picture_thread.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "ui/gdi_scope.h"
#include "ui/imaging.h"
#include "ui/item_pictures.h"

namespace {

constexpr COLORREF kDefaultPictureBack = 0xE8E0D8;
constexpr COLORREF kDefaultPictureInk = 0x9C8C7C;

// Transparent parts show the row, cell or wheel the picture stands on.
void StretchInto(HDC dc, int x, int y, int size, HBITMAP bitmap) {
    DrawPictureInto(dc, RECT{x, y, x + size, y + size}, bitmap);
}

// Each contact's picture as drawn, decoded once and shrunk to the size drawn, for the rows and cells
// drawn last: a camera picture takes most of a second to decode, and every paint of the list draws
// a page of them. Only these small copies are kept, never a picture's bytes, which are read from the
// store when a picture is decoded. A null bitmap: the contact has none. A copy goes when the store
// says its contact changed, when it is drawn at another size, or when it is the least recently drawn
// of too many. A window that draws a picture not decoded yet shows the default picture until the
// decode thread hands it over (see cts_picture_thread.h); a result is taken only by the copy that
// asked for it (its ticket), so that one for a contact changed or deleted since is never drawn.
struct ShrunkPicture {
    int size = 0;
    OwnedBitmap bitmap;
    std::uint64_t ticket = 0;         // of the decode asked for; 0 once decoded
    std::vector<HWND> waiting;        // the windows that drew it while it was decoded
    std::list<LONG>::iterator drawn;  // its place in the order of drawing
};
// Several pages of rows or cells of any screen.
constexpr std::size_t kMostShrunkPictures = 128;

struct ShrunkPictureCache {
    unsigned session = 0;  // the store session the copies were read in
    std::unordered_map<LONG, ShrunkPicture> byOid;
    std::list<LONG> lastDrawn;  // the most recently drawn first
    std::uint64_t tickets = 0;

    void Clear() {
        byOid.clear();
        lastDrawn.clear();
    }
    void Erase(LONG oid) {
        const auto it = byOid.find(oid);
        if (it == byOid.end()) return;
        lastDrawn.erase(it->second.drawn);
        byOid.erase(it);
    }
    // The contact's copy, made when missing, drawn most recently now; the least recently drawn goes
    // beyond the limit.
    ShrunkPicture& Touch(LONG oid) {
        auto [it, made] = byOid.try_emplace(oid);
        if (!made) lastDrawn.erase(it->second.drawn);
        lastDrawn.push_front(oid);
        it->second.drawn = lastDrawn.begin();
        if (byOid.size() > kMostShrunkPictures) Erase(lastDrawn.back());
        return it->second;
    }
};

ShrunkPictureCache& ShrunkPictures() {
    static ShrunkPictureCache cache;
    // Another session may be of another store, whose contacts reuse the same OIDs.
    if (cache.session != PoomSessionNumber()) {
        cache.Clear();
        cache.session = PoomSessionNumber();
    }
    return cache;
}

void AddWaiting(ShrunkPicture& shrunk, HWND window) {
    if (std::find(shrunk.waiting.begin(), shrunk.waiting.end(), window) == shrunk.waiting.end())
        shrunk.waiting.push_back(window);
}

// The windows that drew the default picture while this one was decoded draw it again.
void RepaintWaiting(ShrunkPicture& shrunk) {
    for (const HWND window : std::exchange(shrunk.waiting, {})) {
        if (!IsWindow(window)) continue;
        // The grid paints from a buffer of its cells, drawn again only when released.
        if (window == g_CtsGrid.window) ReleaseCtsListBuffer();
        InvalidateRect(window, nullptr, FALSE);
    }
}

// The contact's shrunk picture, null when it has none or while its decode runs; it stays the
// cache's. With a window, a picture not decoded yet is asked of the decode thread and the window
// repainted once it is decoded; without, it is decoded now.
HBITMAP ShrunkCtsPicture(LONG oid, int size, HWND window) {
    ShrunkPictureCache& cache = ShrunkPictures();
    ShrunkPicture& shrunk = cache.Touch(oid);
    if (shrunk.size == size && shrunk.ticket == 0) return shrunk.bitmap.Get();
    if (window && shrunk.size == size) {
        AddWaiting(shrunk, window);
        return nullptr;
    }
    shrunk.size = size;
    shrunk.bitmap.Reset();
    if (window && QueueCtsPictureJob(CtsPictureJob{oid, size, ++cache.tickets}, GetPoomApp(), g_Frame.mainWnd)) {
        shrunk.ticket = cache.tickets;
        AddWaiting(shrunk, window);
        return nullptr;
    }
    // Reading a picture reads the whole contact, whose notes may be megabytes.
    shrunk.ticket = 0;
    shrunk.bitmap = OwnedBitmap(LoadCtsPictureBmp(oid, GetPoomApp(), size, true));
    RepaintWaiting(shrunk);
    return shrunk.bitmap.Get();
}

void FrameSquare(HDC dc, int x, int y, int size) {
    OwnedPen pen(CreatePen(PS_SOLID, 1, kPictureFrameColour));
    SelectScope selectPen(dc, pen.Get());
    SelectScope selectBrush(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, x, y, x + size, y + size);
}

}  // namespace

void DrawDefaultCtsPicture(HDC dc, int x, int y, int size, bool companyOnly) {
    OwnedBrush back(CreateSolidBrush(kDefaultPictureBack));
    const RECT square{x, y, x + size, y + size};
    FillRect(dc, &square, back.Get());
    OwnedBrush ink(CreateSolidBrush(kDefaultPictureInk));
    OwnedPen pen(CreatePen(PS_SOLID, 1, kDefaultPictureInk));
    SelectScope selectBrush(dc, ink.Get());
    SelectScope selectPen(dc, pen.Get());
    if (companyOnly) {
        // A building: a block with two rows of windows left open.
        Rectangle(dc, x + size / 4, y + size / 5, x + size * 3 / 4, y + size);
        OwnedBrush window(CreateSolidBrush(kDefaultPictureBack));
        const int pane = size / 10 > 0 ? size / 10 : 1;
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                const int left = x + size / 3 + column * size / 5;
                const int top = y + size / 3 + row * size / 4;
                const RECT glass{left, top, left + pane, top + pane};
                FillRect(dc, &glass, window.Get());
            }
        }
    } else {
        Ellipse(dc, x + size * 3 / 10, y + size / 8, x + size * 7 / 10, y + size * 11 / 20);
        Ellipse(dc, x + size / 6, y + size * 3 / 5, x + size * 5 / 6, y + size);
    }
    FrameSquare(dc, x, y, size);
}

void DrawPictureFramed(HDC dc, int x, int y, HBITMAP bitmap, int size) {
    if (!bitmap) return;
    StretchInto(dc, x, y, size, bitmap);
    FrameSquare(dc, x, y, size);
}

void DrawBmpTransparent(HDC dc, int x, int y, HBITMAP bitmap, COLORREF key) {
    BITMAP info{};
    if (!bitmap || GetObjectW(bitmap, sizeof(info), &info) == 0) return;
    TransparentImage(dc, x, y, info.bmWidth, info.bmHeight, bitmap, 0, 0, info.bmWidth, info.bmHeight, key);
}

void ForgetCtsPictures() { ShrunkPictures().Clear(); }

void ForgetCtsPicture(LONG oid) { ShrunkPictures().Erase(oid); }

void TakeDecodedCtsPictures() {
    ShrunkPictureCache& cache = ShrunkPictures();
    for (CtsPictureDone& done : TakeCtsPicturesDone()) {
        const auto it = cache.byOid.find(done.job.oid);
        // Forgotten (changed, deleted, another store) or asked again since: not this copy's.
        if (it == cache.byOid.end() || it->second.ticket != done.job.ticket) continue;
        ShrunkPicture& shrunk = it->second;
        if (!done.decoded) {
            // Pushed out by newer ones: a window that still shows the contact asks again.
            RepaintWaiting(shrunk);
            cache.Erase(done.job.oid);
            continue;
        }
        shrunk.bitmap = OwnedBitmap(done.small ? ImageToDib(done.small.Get()) : nullptr);
        shrunk.ticket = 0;
        RepaintWaiting(shrunk);
    }
}

bool CtsPicturesDecoding() {
    const ShrunkPictureCache& cache = ShrunkPictures();
    return std::any_of(cache.byOid.begin(), cache.byOid.end(), [](const auto& entry) { return entry.second.ticket != 0; });
}

void EndCtsPictureDecodes() {
    StopCtsPictureThread();
    ForgetCtsPictures();
}

HBITMAP DrawCtsPicture(HDC dc, int x, int y, LONG oid, bool companyOnly, int size, HWND shownIn, bool keep) {
    const HBITMAP picture = oid != -1 ? ShrunkCtsPicture(oid, size, keep ? nullptr : shownIn) : nullptr;
    if (keep && picture) {
        // What the caller keeps is its own: the copy leaves the cache and is read again when next drawn.
        const HBITMAP taken = ShrunkPictures().byOid[oid].bitmap.Release();
        ShrunkPictures().Erase(oid);
        return taken;
    }
    if (keep) return nullptr;
    if (!picture) {
        DrawDefaultCtsPicture(dc, x, y, size, companyOnly);
        return nullptr;
    }
    StretchInto(dc, x, y, size, picture);
    FrameSquare(dc, x, y, size);
    return nullptr;
}
