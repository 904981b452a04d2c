// Wrapping long texts: a preview's wrapped note, a card's DrawTextW with DT_WORDBREAK and a
// word-wrapping edit control, at a line's length, at 60,000 characters and at the 2,000,000 another
// program may store. Each must cost about the text's length, not its square.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/user.h"
#include "ui/text_wrap.h"

namespace {

std::u16string Words(std::size_t length) {
    std::u16string text;
    while (text.size() < length) text += u"Bring the seeds to the garden ";
    text.resize(length);
    return text;
}

// A memory DC with a screen's bitmap, as the previews draw into.
struct Page {
    platform::testing::TestDevice device;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    Page() {
        HDC screen = GetDC(nullptr);
        bitmap = CreateCompatibleBitmap(screen, 240, 320);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
    }
    ~Page() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

void WrappedPreviewText(benchmark::State& state) {
    Page page;
    const std::u16string text = Words(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        int y = 0;
        benchmark::DoNotOptimize(DrawWrappedText(page.dc, text, 4, y, 230, 230, kNoLimit, true, kNoLimit, 0, false, 2));
    }
}
BENCHMARK(WrappedPreviewText)->Arg(40)->Arg(60000)->Arg(2000000)->Unit(benchmark::kMillisecond);

void CardDrawText(benchmark::State& state) {
    Page page;
    const std::u16string text = Words(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        RECT measure{80, 0, 230, 0};
        DrawTextW(page.dc, text.c_str(), -1, &measure, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        RECT box{80, 0, 230, measure.bottom};
        benchmark::DoNotOptimize(DrawTextW(page.dc, text.c_str(), -1, &box, DT_WORDBREAK | DT_NOPREFIX));
    }
}
BENCHMARK(CardDrawText)->Arg(40)->Arg(60000)->Arg(2000000)->Unit(benchmark::kMillisecond);

// The note editor with word wrap: the text set, laid out and the first page painted.
void WrappingEditOpens(benchmark::State& state) {
    platform::testing::TestDevice device;
    const std::u16string text = Words(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const HWND edit = CreateWindowExW(0, u"EDIT", u"", WS_VISIBLE | WS_POPUP | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0,
                                          240, 300, nullptr, nullptr, nullptr, nullptr);
        SetWindowTextW(edit, text.c_str());
        benchmark::DoNotOptimize(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
        UpdateWindow(edit);
        DestroyWindow(edit);
    }
}
BENCHMARK(WrappingEditOpens)->Arg(40)->Arg(60000)->Arg(2000000)->Unit(benchmark::kMillisecond);

}  // namespace
