// What several benches set up alike: the headless VGA device they run the program on, and a new
// item made through the program's object model.
#pragma once

#include "core/poom_session.h"
#include "platform/device.h"

namespace bench {

// A 480x640 screen at 192 dpi, headless.
inline platform::DeviceProfile HeadlessVga() {
    platform::DeviceProfile profile;
    profile.screenWidth = 480;
    profile.screenHeight = 640;
    profile.dpi = 192;
    profile.headless = true;
    return profile;
}

template <class T>
PoomPtr<T> CreatePoomItem(int type, REFIID iid) {
    PoomPtr<IDispatch> item;
    GetPoomApp()->CreateItem(type, item.Out());
    return QueryPoom<T>(item.Get(), iid);
}

}  // namespace bench
