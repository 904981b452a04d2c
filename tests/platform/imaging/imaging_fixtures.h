// What the imaging tests share: a factory, a memory DC to draw into, colours compared with a
// tolerance, and a picture of coloured blocks that tells every turn and mirror apart.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gdi.h"
#include "platform/imaging.h"

namespace imaging_test {

inline constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// 4 x 2 blocks of 8 x 8 pixels: red red green green / blue blue white white. Blocks keep JPEG's
// smearing away from their centres.
inline constexpr int kBlock = 8;
inline constexpr int kQuadsWidth = 4 * kBlock, kQuadsHeight = 2 * kBlock;
inline std::vector<std::uint32_t> Quads() {
    const std::uint32_t cells[2][4] = {{kRed, kRed, kGreen, kGreen}, {kBlue, kBlue, kWhite, kWhite}};
    std::vector<std::uint32_t> out;
    for (int y = 0; y < kQuadsHeight; ++y)
        for (int x = 0; x < kQuadsWidth; ++x) out.push_back(cells[y / kBlock][x / kBlock]);
    return out;
}

struct Factory {
    IImagingFactory* f = nullptr;
    Factory() { EXPECT_EQ(platform::CreateImagingFactory(IID_IImagingFactory, reinterpret_cast<void**>(&f)), S_OK); }
    ~Factory() {
        if (f) f->Release();
    }
    IImagingFactory* operator->() const { return f; }
};

// A memory DC with a colour bitmap.
struct Target {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ old;
    Target(int w, int h, COLORREF fill) {
        HDC screen = GetDC(nullptr);
        bitmap = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(fill);
        const RECT r{0, 0, w, h};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    ~Target() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

inline bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// An image made from bytes, released at the end of the test's scope.
struct ImageOf {
    IImage* image = nullptr;
    HRESULT made = E_FAIL;
    ImageOf(const Factory& factory, const std::vector<std::uint8_t>& bytes) {
        made = factory->CreateImageFromBuffer(bytes.data(), static_cast<UINT>(bytes.size()), BufferDisposalFlagNone,
                                              &image);
    }
    ~ImageOf() {
        if (image) image->Release();
    }
    ImageOf(const ImageOf&) = delete;
    ImageOf& operator=(const ImageOf&) = delete;
    IImage* operator->() const { return image; }
};

}  // namespace imaging_test
