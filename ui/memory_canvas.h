// The main window's views that draw their whole picture on every paint draw it into one of the main
// window's two back buffers, kept from paint to paint, and copy it to the screen.
#pragma once

#include "platform/types.h"
#include "ui/offscreen.h"

// A back buffer at the window's client size, made when it is missing or of another size; the view
// draws all of it and Present copies it to the window DC. A screen-sized bitmap made and cleared
// for every paint cost a quarter of each step through the days.
class MemoryCanvas {
public:
    // The whole client area, or the view's part of it (without the bar below).
    enum class Area { WholeClient, ViewClient };
    MemoryCanvas(Area area, HDC windowDC, int width, int height);
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;
    HDC dc() const { return buffer_.valid ? buffer_.memDC : nullptr; }
    void Present(HDC windowDC) const;

private:
    OffscreenBuffer& buffer_;
};
