// The device profile read from device.conf: values that cannot be used are named on standard error
// with their line and the default used instead, and the profile keeps that default.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "platform/time.h"
#include "time_test_support.h"

namespace {

struct BadValue {
    const char* line;
    const char* used;  // what the warning says is used instead
    bool (*kept)(const platform::DeviceProfile&);
};

bool DefaultScreen(const platform::DeviceProfile& p) { return p.screenWidth == 240 && p.screenHeight == 320; }
bool DefaultDpi(const platform::DeviceProfile& p) { return p.dpi == 96; }
bool DefaultOs(const platform::DeviceProfile& p) { return p.osMajor == 5 && p.osMinor == 2; }
bool NoKeypad(const platform::DeviceProfile& p) { return !p.keypad; }
bool Utf8(const platform::DeviceProfile& p) { return p.ansiCodePage == 65001; }
bool DefaultDate(const platform::DeviceProfile& p) { return p.shortDate == u"M/d/yyyy"; }

const BadValue kBadValues[] = {
    {"screen = 0x0", "using 240x320", DefaultScreen},
    {"screen = 240", "using 240x320", DefaultScreen},
    {"screen = abcxdef", "using 240x320", DefaultScreen},
    {"screen = 99999x320", "using 240x320", DefaultScreen},
    {"screen = 240x320x7", "using 240x320", DefaultScreen},
    {"screen = -240x320", "using 240x320", DefaultScreen},
    {"dpi = 9999", "using the screen's default", DefaultDpi},
    {"dpi = 0", "using the screen's default", DefaultDpi},
    {"dpi = 96dpi", "using the screen's default", DefaultDpi},
    {"os = abc", "using 5.2", DefaultOs},
    {"os = 5.x", "using 5.2", DefaultOs},
    {"os = 0.0", "using 5.2", DefaultOs},
    {"os = 5.2000", "using 5.2", DefaultOs},
    {"os = 99.99", "using 5.2", DefaultOs},
    {"os = 2.0", "using 5.2", DefaultOs},
    {"os = 8.1", "using 5.2", DefaultOs},
    {"keypad = maybe", "using 0", NoKeypad},
    {"codepage = 437", "using 65001", Utf8},
    {"codepage = utf8", "using 65001", Utf8},
    {"shortdate = hello", "using M/d/yyyy", DefaultDate},
    {"shortdate = d/M", "using M/d/yyyy", DefaultDate},
    {"shortdate =", "using M/d/yyyy", DefaultDate},
};

std::string ReadWith(const platform::testing::TestDevice& device, const std::string& conf) {
    std::ofstream(device.Root() / "device.conf") << conf;
    testing::internal::CaptureStderr();
    platform::ReloadProfile();
    return testing::internal::GetCapturedStderr();
}

TEST(DeviceProfile, UnusableValuesAreNamedWithTheirLineAndTheDefaultUsed) {
    platform::testing::TestDevice device;
    for (const BadValue& bad : kBadValues) {
        SCOPED_TRACE(bad.line);
        // The bad value on line 3, after a comment and a good line.
        const std::string said = ReadWith(device, std::string("# profile\noem = Test Device\n") + bad.line + "\n");
        const std::string key = std::string(bad.line).substr(0, std::string(bad.line).find(' '));
        EXPECT_NE(said.find("device.conf line 3"), std::string::npos) << said;
        EXPECT_NE(said.find(key + " = "), std::string::npos) << said;
        EXPECT_NE(said.find(bad.used), std::string::npos) << said;
        EXPECT_TRUE(bad.kept(platform::Profile()));
        EXPECT_EQ(platform::Profile().oemInfo, u"Test Device");
    }
}

TEST(DeviceProfile, GoodValuesAreTakenWithoutAWord) {
    platform::testing::TestDevice device;
    const std::string said =
        ReadWith(device, "screen = 480x640\ndpi = 192\nos = 6.1\nkeypad = yes\ncodepage = 1252\nshortdate = dd.MM.yyyy\n");
    EXPECT_EQ(said, "");
    const platform::DeviceProfile& p = platform::Profile();
    EXPECT_EQ(p.screenWidth, 480);
    EXPECT_EQ(p.screenHeight, 640);
    EXPECT_EQ(p.dpi, 192);
    EXPECT_EQ(p.osMajor, 6u);
    EXPECT_EQ(p.osMinor, 1u);
    EXPECT_TRUE(p.keypad);
    EXPECT_EQ(p.ansiCodePage, 1252u);
    EXPECT_EQ(p.shortDate, u"dd.MM.yyyy");
}

TEST(DeviceProfile, ALineWithoutAValueIsNamed) {
    platform::testing::TestDevice device;
    const std::string said = ReadWith(device, "screen 480x640\n");
    EXPECT_NE(said.find("device.conf line 1"), std::string::npos) << said;
    EXPECT_TRUE(DefaultScreen(platform::Profile()));
}

// A key the profile does not have (a typo) and a battery folder that is none or lies outside the
// system's folders are named with their line, as unusable values are.
TEST(DeviceProfile, UnknownKeysAndStrayBatteryFoldersAreNamed) {
    platform::testing::TestDevice device;
    std::filesystem::create_directories(device.Root() / "supply");
    const std::string own = (device.Root() / "supply").string();
    struct Case {
        std::string line;
        std::string said;  // empty: nothing
        const char* kept;  // the power_supply value kept, or null for none
    } const cases[] = {
        {"scren = 480x640", "device.conf line 2: \"scren\" is not a key of the device profile", nullptr},
        {"power_supply = " + own, "device.conf line 2: power_supply = \"" + own + "\" is outside the system's folders",
         own.c_str()},
        {"power_supply = /nonexistent/supply",
         "device.conf line 2: power_supply = \"/nonexistent/supply\" cannot be used; using /sys/class/power_supply",
         nullptr},
        {"power_supply = /sys/class", "", "/sys/class"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string said = ReadWith(device, "oem = Test Device\n" + c.line + "\n");
        if (c.said.empty()) EXPECT_EQ(said, "");
        else EXPECT_NE(said.find(c.said), std::string::npos) << said;
        const auto& values = platform::Profile().values;
        const auto found = values.find("power_supply");
        if (c.kept) EXPECT_TRUE(found != values.end() && found->second == c.kept);
        else EXPECT_TRUE(found == values.end());
        EXPECT_EQ(values.count("scren"), 0u);
    }
}

// A screen no device has and network routes that are none passed in silence: the screen is named
// and used as given, a route that is none is named and left out, the good ones kept.
TEST(DeviceProfile, OddScreensAndRoutesThatAreNoneAreNamed) {
    platform::testing::TestDevice device;
    struct Case {
        const char* line;
        std::vector<std::string> said;  // empty: nothing
        const char* routes;             // the routes kept, or null when the case has none
    } const cases[] = {
        {"screen = 241x321", {"device.conf line 2: screen = \"241x321\" is not the screen of a device"}, nullptr},
        {"screen = 640x480", {}, nullptr},
        {"screen = 320x320", {}, nullptr},
        {"netroute = ::::,,,:x:99999999999",
         {"device.conf line 2: netroute entry \"::::\" is not host:port:address:port",
          "device.conf line 2: netroute entry \":x:99999999999\" is not host:port:address:port"},
         ""},
        {"netroute = a.example:80:127.0.0.1:8080, b:443:[::1]:8443 c:0:127.0.0.1:1",
         {"netroute entry \"c:0:127.0.0.1:1\""},
         "a.example:80:127.0.0.1:8080,b:443:[::1]:8443"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string said = ReadWith(device, std::string("oem = Test Device\n") + c.line + "\n");
        if (c.said.empty()) {
            EXPECT_EQ(said, "");
        }
        for (const std::string& line : c.said) EXPECT_NE(said.find(line), std::string::npos) << said;
        if (std::string_view(c.line).starts_with("screen")) {
            const std::string size = std::string(c.line).substr(9);
            EXPECT_EQ(std::to_string(platform::Profile().screenWidth) + "x" +
                          std::to_string(platform::Profile().screenHeight),
                      size);
        }
        if (c.routes) {
            EXPECT_EQ(platform::Profile().values.at("netroute"), c.routes);
        }
    }
}

// A TZ that names no zone leaves the clock on UTC, or on what the C library makes of a rule out of
// range: said once, and never for a zone or a rule. A file that is no zone data is no zone.
TEST(DeviceProfile, AnUnknownTimeZoneIsSaidOnce) {
    const struct {
        const char* tz;
        bool said;
    } cases[] = {{"Nowhere/Foo", true},
                 {"garbage", true},
                 {":/etc/passwd", true},
                 {"garbage+99:99", true},
                 {"EST5EDT,M3.2.0,M13.1.0", true},
                 {"Europe/Berlin", false},
                 {":Europe/Berlin", false},
                 {"CET-1CEST,M3.5.0,M10.5.0/3", false},
                 {"EST5EDT", false},
                 {"<-0330>3:30", false},
                 {"IST-5:30", false},
                 {"<+03>-3", false},
                 {"UTC", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tz);
        const ScopedTimeZone zone(c.tz);
        testing::internal::CaptureStderr();
        TIME_ZONE_INFORMATION info{};
        GetTimeZoneInformation(&info);
        GetTimeZoneInformation(&info);
        const std::string said = testing::internal::GetCapturedStderr();
        if (!c.said) {
            EXPECT_EQ(said, "");
            continue;
        }
        const std::string warning = std::string("TZ=\"") + c.tz + "\" names no time zone; the clock runs ";
        EXPECT_NE(said.find(warning), std::string::npos) << said;
        EXPECT_EQ(said.find(warning), said.rfind(warning)) << "once";
    }
}

}  // namespace
