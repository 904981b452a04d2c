// A parent window for the common-control tests: it records every notification, measure request,
// draw request and command its controls send, and lets a test answer chosen notifications.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/commctrl.h"
#include "platform/testing.h"
#include "platform/testing_user.h"
#include "platform/user.h"

namespace qvtest {

// A flat copy of one WM_NOTIFY as the parent saw it. Fields that Record does not fill for a given
// class and code keep these defaults, so `item` stays -1 when no item was read.
struct Notification {
    UINT code = 0;
    UINT_PTR id = 0;
    HWND from = nullptr;
    int item = -1;          // list views: iItem
    UINT oldState = 0;      // list views: state changes
    UINT newState = 0;
    UINT changed = 0;
    UINT action = 0;        // tree views
    HTREEITEM oldItem = nullptr;
    HTREEITEM newItem = nullptr;
    WORD key = 0;           // key-down notifications
    DWORD dateFlags = 0;    // date pickers
    SYSTEMTIME time{};
};

// Holds everything the parent window is sent, plus what it answers back. There is one instance,
// reached through Parent(), and every control of a test shares it.
struct ParentLog {
    std::vector<Notification> notes;
    std::vector<MEASUREITEMSTRUCT> measures;
    std::vector<DRAWITEMSTRUCT> draws;
    std::vector<WPARAM> commands;
    UINT measuredHeight = 0;  // the height the parent answers, 0 to leave it
    // Keyed by notification code. The function's result becomes ParentProc's return value for that
    // WM_NOTIFY, and codes with no entry get 0.
    std::map<UINT, std::function<LRESULT(const NMHDR*)>> answers;

    // Gives the codes in arrival order, so a test can compare a whole notification sequence at
    // once.
    std::vector<UINT> Codes() const {
        std::vector<UINT> out;
        for (const Notification& n : notes) out.push_back(n.code);
        return out;
    }
    // Keeps arrival order and copies each match, so later notifications do not change the returned
    // list.
    std::vector<Notification> Of(UINT code) const {
        std::vector<Notification> out;
        for (const Notification& n : notes)
            if (n.code == code) out.push_back(n);
        return out;
    }
    // Empties the four records but keeps `measuredHeight` and `answers`. A test can drop set-up
    // noise without losing the replies it arranged.
    void Clear() {
        notes.clear();
        measures.clear();
        draws.clear();
        commands.clear();
    }
};

// ParentProc is a plain callback with no per-window data, so it reaches the log through this
// function-local static. SetUp and TearDown reset it by assigning a fresh ParentLog.
inline ParentLog& Parent() {
    static ParentLog log;
    return log;
}

// Copies the common header fields first. It then picks the wider structure the header begins by
// the sending window's class and the code. Casting is only valid where that structure was really
// sent, so codes known to carry a bare NMHDR are excluded before the wider read.
inline Notification Record(const NMHDR* hdr) {
    Notification n;
    n.code = hdr->code;
    n.id = hdr->idFrom;
    n.from = hdr->hwndFrom;
    // Room for 31 characters plus the terminator. The buffer starts zeroed, so a failed lookup
    // leaves an empty name that matches no class, and only the header fields are kept.
    WCHAR cls[32] = {};
    GetClassNameW(hdr->hwndFrom, cls, 32);
    const std::u16string name(cls);
    if (name == WC_LISTVIEWW) {
        if (hdr->code == LVN_KEYDOWN) {
            n.key = reinterpret_cast<const NMLVKEYDOWN*>(hdr)->wVKey;
        } else if (hdr->code == NM_CLICK || hdr->code == NM_DBLCLK || hdr->code == LVN_ITEMACTIVATE) {
            n.item = reinterpret_cast<const NMITEMACTIVATE*>(hdr)->iItem;
        } else if (hdr->code != NM_RETURN && hdr->code != NM_SETFOCUS && hdr->code != NM_KILLFOCUS) {
            const auto* lv = reinterpret_cast<const NMLISTVIEW*>(hdr);
            n.item = lv->iItem;
            n.oldState = lv->uOldState;
            n.newState = lv->uNewState;
            n.changed = lv->uChanged;
        }
    } else if (name == WC_TREEVIEWW) {
        if (hdr->code == TVN_KEYDOWN) {
            n.key = reinterpret_cast<const NMTVKEYDOWN*>(hdr)->wVKey;
        } else if (hdr->code != NM_RETURN && hdr->code != NM_CLICK && hdr->code != NM_DBLCLK &&
                   hdr->code != NM_SETFOCUS && hdr->code != NM_KILLFOCUS) {
            const auto* tv = reinterpret_cast<const NMTREEVIEWW*>(hdr);
            n.action = tv->action;
            n.oldItem = tv->itemOld.hItem;
            n.newItem = tv->itemNew.hItem;
        }
    } else if (name == DATETIMEPICK_CLASSW && hdr->code == DTN_DATETIMECHANGE) {
        const auto* dt = reinterpret_cast<const NMDATETIMECHANGE*>(hdr);
        n.dateFlags = dt->dwFlags;
        n.time = dt->st;
    }
    return n;
}

inline LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ParentLog& log = Parent();
    switch (message) {
    case WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        // Recorded before any answer runs, so answered notifications appear in the log too, in
        // order.
        log.notes.push_back(Record(hdr));
        if (const auto it = log.answers.find(hdr->code); it != log.answers.end()) return it->second(hdr);
        return 0;
    }
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // The copy is taken before the height is overwritten, so `measures` holds what the control
        // asked for.
        log.measures.push_back(*mis);
        // Zero leaves the control's own height untouched; for example, 20 makes each owner-drawn
        // row 20 pixels tall.
        if (log.measuredHeight) mis->itemHeight = log.measuredHeight;
        return TRUE;
    }
    case WM_DRAWITEM: log.draws.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    // Only wParam is kept: the control id in the low word and the notification code in the high
    // word.
    case WM_COMMAND: log.commands.push_back(wParam); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

inline constexpr const WCHAR* kParentClass = u"QvControlParent";

// The fill of a selected row.
inline constexpr COLORREF kSelection = RGB(0, 84, 166);

// Gives each test a visible 240×320 parent whose ParentProc records into Parent(), and creates
// controls as its children.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = kParentClass;
        RegisterClassW(&wc);
        InitCommonControls();
        // Reset before the parent exists, so no answers or height from an earlier test carry over.
        Parent() = ParentLog{};
        parent_ = CreateWindowExW(0, kParentClass, u"Parent", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
    }
    void TearDown() override {
        DestroyWindow(parent_);
        // Messages queued by the destruction are handled here, before the log is reset, so they do
        // not reach the next test's log.
        platform::testing::PumpMessages();
        Parent() = ParentLog{};
    }
    // For a child window the HMENU argument is its control id. It comes back as `idFrom` in
    // notifications and as `CtlID` in draw requests, and defaults to 100.
    HWND Make(const WCHAR* cls, DWORD style, int width = 200, int height = 100, int id = 100) {
        return CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | style, 0, 0, width, height, parent_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    static void Tap(HWND hwnd, int x, int y) {
        // wParam 0x0001 marks the left button as down during the press. Both messages are sent
        // directly at the same client point.
        SendMessageW(hwnd, WM_LBUTTONDOWN, 0x0001, MAKELPARAM(x, y));
        SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // Sends only the key-down, with no WM_CHAR or key-up.
    static void Key(HWND hwnd, WPARAM key) { SendMessageW(hwnd, WM_KEYDOWN, key, 0); }
    ParentLog& Log() { return Parent(); }

    platform::testing::TestDevice device_;
    HWND parent_ = nullptr;
};

}  // namespace qvtest
