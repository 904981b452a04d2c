// Contact pictures for the contact list, the grid and the call history: the stored picture with a
// light frame, else a default person or company picture, stretched into a square.
#pragma once

#include "platform/types.h"

// Draws into the square of the given size at (x, y), from a copy decoded once and shrunk to that
// size. A picture not decoded yet is decoded now, or with shownIn given on the decode thread, the
// default picture drawn meanwhile and shownIn repainted once it is decoded: no key waits for a
// camera picture. With keep, a stored picture is not drawn but handed to the caller (who deletes
// it), decoded now; null when the contact has none.
HBITMAP DrawCtsPicture(HDC dc, int x, int y, LONG oid, bool companyOnly, int size, HWND shownIn, bool keep);
// Forgets every contact's picture as drawn (another store): each is read again when next drawn.
void ForgetCtsPictures();
// Forgets one contact's picture as drawn: the store says the contact changed. A decode of it still
// running is never drawn.
void ForgetCtsPicture(LONG oid);
// Takes the pictures the decode thread has decoded (kMsgCtsPictureDecoded) and repaints the windows
// that wait for them.
void TakeDecodedCtsPictures();
// Whether a picture drawn in a window is still being decoded.
bool CtsPicturesDecoding();
// Ends the decode thread and forgets every picture: the program ends.
void EndCtsPictureDecodes();
// The bitmap stretched into the square with a light grey frame.
void DrawPictureFramed(HDC dc, int x, int y, HBITMAP bitmap, int size);
// The bitmap at (x, y) in its own size, pixels of the key colour left out.
void DrawBmpTransparent(HDC dc, int x, int y, HBITMAP bitmap, COLORREF key);
// The default pictures, drawn with the pen and brush.
void DrawDefaultCtsPicture(HDC dc, int x, int y, int size, bool companyOnly);

// The frame of a stored picture.
inline constexpr COLORREF kPictureFrameColour = 0xC0C0C0;
