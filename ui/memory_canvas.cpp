// The back buffers the main window's views paint through; released with the others by
// FreeBackBuffers, when the window is laid out again and when it closes.
#include "ui/memory_canvas.h"

#include "platform/gdi.h"
#include "ui/main_state.h"

MemoryCanvas::MemoryCanvas(Area area, HDC windowDC, int width, int height)
    : buffer_(g_Main.backBuffers[area == Area::WholeClient ? 0 : 1]) {
    // A buffer is never resized in place.
    if (buffer_.valid && (buffer_.width != width || buffer_.height != height)) ReleaseOffscreen(buffer_);
    CreateOffscreen(buffer_, windowDC, width, height);
}

void MemoryCanvas::Present(HDC windowDC) const {
    if (buffer_.valid) BitBlt(windowDC, 0, 0, buffer_.width, buffer_.height, buffer_.memDC, 0, 0, SRCCOPY);
}
