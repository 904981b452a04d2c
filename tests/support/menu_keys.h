// Choosing an item of a soft key's pop-up as the user does on a keypad: the soft key, the
// down key to the item, Enter; the right key opens a submenu on the way.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_user.h"
#include "platform/user.h"

namespace testsupport {

// The items from the soft key's pop-up down through its submenus (`{u"Display", u"Load Theme File"}`).
// `inside` runs in the dialog the last item opens (none: pass nullptr). False when a level has no
// such item (the pop-up is closed again).
inline bool ChooseFromSoftKeyMenu(UINT softKey, const std::vector<std::u16string>& path,
                                  std::function<void(HWND)> inside = nullptr) {
    namespace pt = platform::testing;
    bool found = false;
    // One level at a time: the keys of a level are handled once the action has returned.
    std::function<void(std::size_t)> choose = [&](std::size_t level) {
        // A submenu opens with its first item selected; the pop-up with none.
        int steps = level == 0 ? 0 : -1;
        found = false;
        for (const std::u16string& text : pt::OpenMenuTexts()) {
            if (text != u"-") ++steps;
            if (text == path[level]) {
                found = true;
                break;
            }
        }
        if (!found) {
            for (std::size_t open = 0; open <= level; ++open) pt::Key(VK_ESCAPE);
            return;
        }
        for (int i = 0; i < steps; ++i) pt::Key(VK_DOWN);
        if (level + 1 < path.size()) {
            pt::Key(VK_RIGHT);
            pt::ActInsideModalLoop([&choose, level] { choose(level + 1); });
            return;
        }
        if (inside) pt::ActInsideDialog(inside);
        pt::Key(VK_RETURN);
    };
    pt::Key(softKey);
    pt::ActInsideModalLoop([&] { choose(0); });
    pt::PumpUntilIdle();
    return found;
}

// The same from the Menu soft key's pop-up.
inline bool ChooseFromMenuPath(const std::vector<std::u16string>& path, std::function<void(HWND)> inside = nullptr) {
    return ChooseFromSoftKeyMenu(VK_TSOFT2, path, std::move(inside));
}

// The entry of the pop-up menu that opens next (a row's or a field's own) chosen the same way.
inline void ChooseInOpenMenu(std::u16string_view entry) {
    namespace pt = platform::testing;
    pt::ActInsideModalLoop([entry] {
        int steps = 0;
        for (const std::u16string& text : pt::OpenMenuTexts()) {
            if (text != u"-") ++steps;
            if (text == entry) break;
        }
        for (int i = 0; i < steps; ++i) pt::Key(VK_DOWN);
        pt::Key(VK_RETURN);
    });
}

inline bool ChooseFromMenu(const std::u16string& item, std::function<void(HWND)> inside = nullptr) {
    return ChooseFromMenuPath({item}, std::move(inside));
}

}  // namespace testsupport
