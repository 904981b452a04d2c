// A device of a chosen screen size with a plain main window, the view fonts, a frozen clock and
// empty data arrays that each test fills from a fixture month, for the calendar painters.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calendar/calendar_state.h"
#include "core/anniv_list.h"
#include "core/app_settings.h"
#include "core/cur_item.h"
#include "core/frame_state.h"
#include "core/month_cache.h"
#include "core/theme_record.h"
#include "core/tsk_loading.h"
#include "core/view_id.h"
#include "frame/main_window.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/testing.h"
#include "platform/testing_display.h"
#include "platform/testing_gdi.h"
#include "platform/user.h"
#include "resources/quorvia_resources.h"

namespace caltest {

// Hands every message to the default window procedure, so the test main window has no behaviour of
// its own beyond what the platform supplies.
inline LRESULT CALLBACK PlainWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// Builds a headless device profile of the given size. The DPI is 192 only when both sides reach
// 480, so the default 240 by 320 screen gets 96 and a 480 by 640 one gets 192.
inline platform::DeviceProfile Screen(int width, int height) {
    platform::DeviceProfile profile;
    profile.screenWidth = width;
    profile.screenHeight = height;
    profile.dpi = width >= 480 && height >= 480 ? 192 : 96;
    profile.headless = true;
    return profile;
}

// Tuesday 10 March 2026, 10:30: the fixture month is March 2026.
inline constexpr SYSTEMTIME kNow{2026, 3, 2, 10, 10, 30, 0, 0};

// The constructor puts every global the painters read into a known state and the destructor puts
// them back, so no test sees another test's settings, lists, theme or window.
class CalendarTest : public ::testing::Test {
protected:
    // The clock is frozen first, so anything that reads the time during set-up already sees kNow.
    // The selected date is that same 10 March, and the week view starts on Sunday 8 March, two
    // days earlier.
    explicit CalendarTest(int width = 240, int height = 320) : device_(Screen(width, height)) {
        platform::testing::FreezeClock(kNow);
        RegisterQuorviaResources();
        g_Settings = AppSettings();
        g_Frame = {};
        g_CurItem = CurItem();
        ThemeSetDefaults(g_Theme);
        g_Main = {};
        g_Main.instance = GetModuleHandleW(nullptr);
        WNDCLASSW wc{};
        wc.lpfnWndProc = PlainWndProc;
        wc.hInstance = g_Main.instance;
        wc.lpszClassName = u"CalendarTestMain";
        RegisterClassW(&wc);
        // The window takes its size from the test device's system metrics. Its client area, and
        // with it every Canvas, therefore follows the profile given to the constructor.
        g_Frame.mainWnd = CreateWindowExW(0, u"CalendarTestMain", u"Vestral Agenda", WS_VISIBLE, 0, 0,
                                          GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                                          nullptr, g_Main.instance, nullptr);
        CreateThemeFonts();
        // The appointment cache points into this fixture's own arrays: a test fills appts_ or
        // spans_ directly and the painters read them through g_ApptCache.
        g_ApptCache.curAppts = &appts_;
        g_ApptCache.curSpans = &spans_;
        g_TskList.RemoveAll();
        g_AnnivList.RemoveAll();
        g_SelectedDate = DateRec(2026, 3, 10);
        WeekViewStart = DateRec(2026, 3, 8);
        DayPaneScroll = 0;
        HitItemDate = DateRec();
        HitItemDraggable = 0;
        HitItemSamePlace = -1;
        ViewId = kViewWeek;
    }
    // Fonts go before the window, and the cache pointers are cleared before the arrays they point
    // to are destroyed with the fixture. The clock is thawed last, after every reset that might
    // read it.
    ~CalendarTest() override {
        DeleteThemeFonts();
        if (g_Frame.mainWnd) DestroyWindow(g_Frame.mainWnd);
        g_Frame = {};
        g_ApptCache.curAppts = nullptr;
        g_ApptCache.curSpans = nullptr;
        g_TskList.RemoveAll();
        g_AnnivList.RemoveAll();
        g_Settings = AppSettings();
        g_CurItem = CurItem();
        ThemeSetDefaults(g_Theme);
        platform::testing::ThawClock();
    }

    // Sets only the id, subject, start, length in minutes and all-day flag; every other field
    // keeps its default.
    static ApptRecord Appt(LONG oid, const char16_t* subject, DateRec start, LONG minutes, LONG allDay = 0) {
        ApptRecord appt;
        appt.oid = oid;
        appt.subject = subject;
        appt.start = start;
        appt.duration = minutes;
        appt.allDay = allDay;
        return appt;
    }
    // A year of 0 means no due date: hasDue stays false and due is left as constructed, so Task(1,
    // u"x", 0, 0, 0) is an undated task.
    static TskRecord Task(LONG oid, const char16_t* subject, int year, int month, int day) {
        TskRecord task;
        task.oid = oid;
        task.subject = subject;
        task.hasDue = year != 0;
        if (task.hasDue) task.due = DateRec(year, month, day);
        return task;
    }
    static AnnivEntry Anniv(LONG contact, const char16_t* name, int year, int month, int day, LONG kind) {
        AnnivEntry entry;
        entry.name = name;
        entry.date = DateRec(year, month, day);
        entry.kind = kind;
        entry.contactOid = contact;
        return entry;
    }

    // Images saved by tests go under the directory named by the QV_TEST_OUTPUT_DIR macro.
    static std::filesystem::path OutputFile(const std::string& name) {
        return std::filesystem::path(QV_TEST_OUTPUT_DIR) / name;
    }

    // Declared first and built from Screen in the initializer list, so the device exists before
    // the constructor body creates the window.
    platform::testing::TestDevice device_;
    platform::testing::TestScreen screen_;
    // Painters reach these only through g_ApptCache, which the destructor clears before they are
    // destroyed.
    ApptArray appts_;
    SpanArray spans_;
};

// A memory DC of the main window's client size, white, for painting and reading pixels.
class Canvas {
public:
    // The window DC is borrowed only long enough to make a compatible memory DC and a bitmap of
    // the client size. The old selection is kept in previous_ so the destructor can select it back
    // before deleting the bitmap.
    Canvas() {
        RECT client{};
        GetClientRect(g_Frame.mainWnd, &client);
        HDC screen = GetDC(g_Frame.mainWnd);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, client.right, client.bottom);
        ReleaseDC(g_Frame.mainWnd, screen);
        previous_ = SelectObject(dc_, bitmap_);
        // 0xFFFFFF is white as a COLORREF, the colour that tests compare untouched pixels against.
        HBRUSH white = CreateSolidBrush(0xFFFFFF);
        FillRect(dc_, &client, white);
        DeleteObject(white);
    }
    ~Canvas() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // A copy would delete the same DC and bitmap a second time, so copying is forbidden.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return dc_; }
    // Reads from the memory bitmap, so it sees exactly what the painter drew.
    COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }
    bool Save(const std::filesystem::path& file) const { return platform::testing::SaveDcAsPng(dc_, file); }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

}  // namespace caltest
