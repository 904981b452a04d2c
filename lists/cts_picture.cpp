// Drawing contact pictures. A contact without a stored picture gets a simple drawn head and
// shoulders, or a building for a contact that is only a company.
#include "lists/cts_picture.h"

#include <unordered_map>

#include "core/cts_loading.h"
#include "core/poom_session.h"
#include "platform/gdi.h"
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

// Each contact's picture as drawn, decoded once and shrunk to the size drawn: a camera picture takes
// most of a second to decode, and every paint of the list draws a page of them. A null bitmap: the
// contact has none. A copy goes when the store says its contact changed, or is drawn at another size.
struct ShrunkPicture {
    int size = 0;
    OwnedBitmap bitmap;
};
// Beyond this many contacts the copies are made again as they are drawn.
constexpr std::size_t kMostShrunkPictures = 512;

struct ShrunkPictureCache {
    unsigned session = 0;  // the store session the copies were read in
    std::unordered_map<LONG, ShrunkPicture> byOid;
};

std::unordered_map<LONG, ShrunkPicture>& ShrunkPictures() {
    static ShrunkPictureCache cache;
    // Another session may be of another store, whose contacts reuse the same OIDs.
    if (cache.session != PoomSessionNumber()) {
        cache.byOid.clear();
        cache.session = PoomSessionNumber();
    }
    return cache.byOid;
}

// The contact's shrunk picture, null when it has none; it stays the cache's.
HBITMAP ShrunkCtsPicture(LONG oid, int size) {
    auto& pictures = ShrunkPictures();
    if (const auto it = pictures.find(oid); it != pictures.end() && (!it->second.bitmap || it->second.size == size))
        return it->second.bitmap.Get();
    if (pictures.size() >= kMostShrunkPictures) pictures.clear();
    // Reading a picture reads the whole contact, whose notes may be megabytes.
    ShrunkPicture& shrunk = pictures[oid];
    shrunk = ShrunkPicture{size, OwnedBitmap(LoadCtsPictureBmp(oid, GetPoomApp(), size, true))};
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

void ForgetCtsPictures() { ShrunkPictures().clear(); }

void ForgetCtsPicture(LONG oid) { ShrunkPictures().erase(oid); }

HBITMAP DrawCtsPicture(HDC dc, int x, int y, LONG oid, bool companyOnly, int size, bool /*smooth*/, bool keep) {
    const HBITMAP picture = oid != -1 ? ShrunkCtsPicture(oid, size) : nullptr;
    if (keep && picture) {
        // What the caller keeps is its own: the copy leaves the cache and is read again when next drawn.
        const HBITMAP taken = ShrunkPictures()[oid].bitmap.Release();
        ShrunkPictures().erase(oid);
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
