/*
 * Opens an item's picture property as a stream through the POOM session and decodes it, either
 * into a bitmap or into a small image. The two loaders share the opening step, so both fail with
 * the same result when the item cannot be found or its picture is empty. The two contact wrappers
 * turn any failure into a null bitmap.
 */
#include "ui/item_pictures.h"

#include "core/poom_session.h"
#include "platform/files.h"
#include "ui/imaging.h"

namespace {

// The item's picture as a stream, read from the store now; E_FAIL for an empty one.
HRESULT OpenItemPicture(LONG oid, IPOutlookApp2* app, PoomPtr<IStream>& stream) {
    if (!app) return E_FAIL;
    PoomPtr<IDispatch> object;
    HRESULT hr = app->GetItemFromOidEx(oid, 0, object.Out());
    if (FAILED(hr)) return hr;
    const PoomPtr<IItem> item = QueryPoom<IItem>(object.Get(), IID_IItem);
    if (!item) return E_FAIL;
    hr = item->OpenProperty(PIMPR_PICTURE, GENERIC_READ, stream.Out());
    if (FAILED(hr)) return hr;
    DWORD length = 0;
    hr = GetStreamSize(stream.Get(), &length);
    if (FAILED(hr)) return hr;
    // A zero-length property counts as no picture, so the decoders are never handed an empty
    // stream.
    return length == 0 ? E_FAIL : S_OK;
}

}  // namespace

HRESULT LoadItemPictureByOid(LONG oid, IPOutlookApp2* app, HBITMAP& bitmap, int size, bool square) {
    PoomPtr<IStream> stream;
    const HRESULT hr = OpenItemPicture(oid, app, stream);
    if (FAILED(hr)) return hr;
    return DecodeImageToDib(stream.Get(), &bitmap, size, square);
}

HRESULT LoadItemPictureSmall(LONG oid, IPOutlookApp2* app, IImage** small, int size, bool square) {
    PoomPtr<IStream> stream;
    const HRESULT hr = OpenItemPicture(oid, app, stream);
    if (FAILED(hr)) return hr;
    return DecodeImageSmall(stream.Get(), small, size, square);
}

HBITMAP LoadCtsPictureByOid(LONG oid, int size) {
    // OID -1 is turned away before the global session is even fetched; LoadCtsPictureBmp makes no
    // such check.
    if (oid == -1) return nullptr;
    HBITMAP bitmap = nullptr;
    // Never asks for a square picture; the bitmap stays null unless decoding succeeds.
    if (FAILED(LoadItemPictureByOid(oid, GetPoomApp(), bitmap, size, false))) return nullptr;
    return bitmap;
}

HBITMAP LoadCtsPictureBmp(LONG oid, IPOutlookApp2* app, int size, bool square) {
    HBITMAP bitmap = nullptr;
    if (FAILED(LoadItemPictureByOid(oid, app, bitmap, size, square))) return nullptr;
    return bitmap;
}
