// The device screen's pixels, and the device contexts that draw on it: the whole screen, or a
// window's client area where the window shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "gdi/region.h"
#include "gdi/surface.h"

namespace platform::gdi {

// The screen surface, at the profile's size: made white on first use and again whenever the
// profile's screen size changes (another test device, the screen turned).
Surface& ScreenSurface();

// Paints that reached the screen. A screen or window DC that draws starts drawing on the screen, and
// releasing the last such DC alive counts one more finished paint. A DC only measured with in the
// middle of a paint, or a paint nested in another, ends nothing: the screen is shown when the outer
// paint ends, not half drawn.
void StartScreenDrawing();
void EndScreenDrawing();
std::uint64_t FinishedScreenPaints();
// The calling thread is about to wait for its messages: it has done all it was given, so the paints
// it ended are settled (the whole of what an input made of the screen), and what it drew through a
// DC it still holds counts as a paint ended.
void ScreenPainterWaits();
// The finished paints that are settled: those up to the last one a thread ended before it waited.
std::uint64_t SettledScreenPaints();
// Called on the painting thread when a paint has finished and when its paints are settled (the
// desktop window, which then presents the screen).
void SetScreenPaintedHook(void (*hook)());

// A DC on the screen for the window's client area (null with ERROR_INVALID_WINDOW_HANDLE).
HDC WindowDc(HWND window);

// A DC on the screen, for the whole screen or a window's part of it. While any such DC lives, the
// screen's pixels stay where they are: a drawing call holds them without the screen's lock.
HDC ScreenDc(POINT origin, std::optional<Region> bounds);
void ScreenDcGone();

// The screen kept in pixels another part owns (the desktop window's image, which then shows it with
// no copy of its own): the screen is copied there and drawn there from then on, its own pixels
// freed. Refused (false, nothing changed) while a screen DC lives or when the size is not the
// screen's. A screen made anew at another size has pixels of its own again.
bool PlaceScreenIn(BYTE* bits, std::ptrdiff_t stride, int width, int height);
// The screen back in pixels of its own, copied from where it was placed, before that memory goes:
// its pages are given back to the system as they are copied (a private page reads as zero after).
// False (still placed) while a screen DC lives; true at once when it is not placed.
bool TakeScreenBack();
// The memory the screen is placed in now; null while it has pixels of its own.
const BYTE* ScreenPlacement();

}  // namespace platform::gdi
