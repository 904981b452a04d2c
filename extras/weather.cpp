// Weather observations: the settings, the FTP download of the station file, the METAR parse and
// the badge. Download and parse name the same station, so a fetched report is always accepted.
#include "extras/weather.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/file_handle.h"
#include "core/frame_state.h"
#include "core/program_folder.h"
#include "core/reg_key.h"
#include "core/settings_key.h"
#include "core/show_message.h"
#include "core/text_util.h"
#include "extras/weather_badge.h"
#include "extras/weather_settings.h"
#include "platform/commctrl.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/time.h"
#include "platform/wininet.h"
#include "ui/draw_prims.h"
#include "ui/image_lists.h"

// Keeps the latest weather observation for one station and draws it as a small badge with an icon
// and a temperature. The settings are four registry numbers, read and written through the
// kWeatherValues table. RefreshWeather is the entry point: it loads the saved report once when no
// valid one is held, lets UpdateWeatherIfDue fetch a new one by anonymous FTP when the interval
// has passed, and shows each new failure status once. LoadWeatherFile finds the station's line and
// ParseMetar fills g_WeatherObs from its tokens in a fixed order. DrawWeatherBadge and
// WeatherBadgeWidth only read that result.
WeatherObs g_WeatherObs;
WeatherSettings g_WeatherSettings;
std::u16string g_WxStation = kWxDefaultStation;
// The failure status last shown to the user. A status equal to it is not shown again until a
// success resets it.
LONG g_WxFailureShown = kWxStatusNone;

namespace {

constexpr const WCHAR* kAgentName = u"Vestral Agenda";
constexpr const WCHAR* kOpenFailedText = u"InternetOpen failed";
constexpr const WCHAR* kConnectFailedText = u"Weather: the report server could not be reached.";
constexpr const WCHAR* kFolderFailedText = u"Weather: the report server has no folder of station reports.";
constexpr const WCHAR* kTransferFailedText = u"Weather: the station's report could not be downloaded.";

// Any status other than the first three, including a transfer failure, maps to the download text.
const WCHAR* WxFailureText(LONG status) {
    switch (status) {
    case kWxOpenFailed: return kOpenFailedText;
    case kWxConnectFailed: return kConnectFailedText;
    case kWxFolderFailed: return kFolderFailedText;
    default: return kTransferFailedText;
    }
}
constexpr const WCHAR* kNoWxText = u"No Wx";
constexpr const WCHAR* kStationFileExt = u".TXT";
// Buffer size for one read line. A longer line is split, and the rest comes back on the next read.
constexpr int kLineBytes = 512;
constexpr DWORD kMsPerHour = 3600000;
constexpr WCHAR kDegreeSign = 176;
// The temperature starts 12 pixels to the right when an icon is drawn before it.
constexpr int kBadgeTextOffset = 12;
constexpr int kBadgeIconDrop = 1;
// Station identifiers are compared on their first four characters.
constexpr std::size_t kStationChars = 4;

struct WeatherValueDef {
    const WCHAR* name;
    // Pointer to member, so one table drives both reading and saving of the settings.
    LONG WeatherSettings::*value;
};
// Read and written in this order.
constexpr WeatherValueDef kWeatherValues[] = {
    {u"WEATHER", &WeatherSettings::weather},
    {u"WXREADTIME", &WeatherSettings::wxReadTime},
    {u"FAHR", &WeatherSettings::fahr},
    {u"WXUPDATE", &WeatherSettings::wxUpdate},
};

struct SectorBound {
    LONG upTo;
    LONG sector;
};
// The sectors are not all of one width; above the last bound the wind is north again.
constexpr SectorBound kSectorBounds[] = {{20, 0},  {70, 1},  {110, 2}, {160, 3},
                                         {200, 4}, {250, 5}, {290, 6}, {340, 7}};
// Used for degrees above 340, so 345 gives sector 0, while 270 falls in the bound of 290 and gives
// sector 6.
constexpr LONG kNorthSector = 0;

struct CodeValue {
    std::u16string_view code;
    LONG condition;
};
// Marks codes that are recognised but leave the condition as it was.
constexpr LONG kNoChange = -2;
constexpr CodeValue kDescriptors[] = {{u"MI", kNoChange}, {u"PR", kNoChange}, {u"BC", kNoChange},
                                      {u"DR", kNoChange}, {u"BL", 10},        {u"SH", 4},
                                      {u"TS", 5},         {u"FZ", kNoChange}};
constexpr LONG kThunderstorm = 5;
// Phenomena; `overThunder` false for those that a thunderstorm keeps.
struct Phenomenon {
    std::u16string_view code;
    LONG condition;
    bool overThunder;
};
constexpr Phenomenon kPhenomena[] = {
    {u"DZ", kNoChange, true}, {u"RA", 4, false}, {u"SN", 9, false}, {u"SG", 9, false}, {u"IC", 9, false},
    {u"PL", 7, false},        {u"GR", 7, false}, {u"GS", 7, false}, {u"UP", 6, true},  {u"BR", 6, true},
    {u"HZ", 6, true},         {u"FG", 8, true},
};
// Sky cover codes mapped to a condition, used only when no weather group already set one.
constexpr CodeValue kSkyCodes[] = {{u"CLR", 0}, {u"SKC", 0}, {u"FEW", 1}, {u"SCT", 1},
                                   {u"BKN", 2}, {u"OVC", 3}, {u"TCU", 3}, {u"TCB", 3}};
// Leading letter pairs that mark a token as a present-weather group rather than the sky group.
constexpr std::u16string_view kWxGroupStarts[] = {u"VC", u"MI", u"PR", u"BC", u"DR", u"BL", u"SH", u"TS",
                                                  u"FZ", u"DZ", u"RA", u"SN", u"SG", u"IC", u"PL", u"GR",
                                                  u"GS", u"UP", u"PO", u"SQ", u"FC", u"SS"};
constexpr LONG kIntensityLight = 0;
constexpr LONG kIntensityModerate = 1;
constexpr LONG kIntensityHeavy = 2;

struct InternetCloser {
    void operator()(void* handle) const { InternetCloseHandle(handle); }
};
using InternetHandle = std::unique_ptr<void, InternetCloser>;

// The number at the start of the text as the runtime reads it: a sign, then digits up to the first
// other character; no digits give 0.
LONG LeadingNumber(std::u16string_view text) {
    bool negative = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    LONG value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) value = value * 10 + (text[i] - u'0');
    return negative ? -value : value;
}

// ASCII-only case folding, enough for station and report codes.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool SameNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

// The present-weather group: intensity, descriptor and phenomenon; false when it is malformed.
bool ParseWxGroup(std::u16string group, WeatherObs& obs) {
    // Intensity defaults to moderate; a leading '+' makes it heavy and a leading '-' makes it
    // light.
    obs[kWxIntensity] = kIntensityModerate;
    if (group.starts_with(u'+') || group.starts_with(u'-')) {
        obs[kWxIntensity] = group[0] == u'+' ? kIntensityHeavy : kIntensityLight;
        group.erase(0, 1);
    }
    // A vicinity prefix is dropped, but it must leave at least a two-letter code behind.
    if (group.starts_with(u"VC")) {
        group.erase(0, 2);
        if (group.size() < 2) return false;
    }
    // Four letters are read as a descriptor plus a phenomenon. For example "SHRA" sets condition 4
    // from SH and keeps "RA".
    if (group.size() == 4) {
        const std::u16string_view descriptor = std::u16string_view(group).substr(0, 2);
        for (const CodeValue& entry : kDescriptors)
            if (entry.code == descriptor && entry.condition != kNoChange) obs[kWxCondition] = entry.condition;
        group.erase(0, 2);
    }
    if (group.size() != 2) return false;
    for (const Phenomenon& entry : kPhenomena) {
        // The phenomenon can replace a thunderstorm only when its flag allows it. So "TSRA" stays
        // 5, while "TSFG" becomes 8.
        if (entry.code != group || entry.condition == kNoChange) continue;
        if (entry.overThunder || obs[kWxCondition] != kThunderstorm) obs[kWxCondition] = entry.condition;
    }
    return true;
}

void ReadSky(std::u16string_view sky, WeatherObs& obs) {
    // The sky group never replaces a condition already set by a weather group. For example
    // "BKN030" gives 2 only when none was set.
    if (obs[kWxCondition] != kWxNoCondition) return;
    for (const CodeValue& entry : kSkyCodes)
        if (sky.substr(0, 3) == entry.code) obs[kWxCondition] = entry.condition;
}

std::u16string WeatherFilePath() { return ProgramFolderFile(kWxFileName); }

// One line of at most 512 bytes as wide text, without its line end; false at the end of the file.
bool ReadWideLine(FILE* file, std::u16string& line) {
    char bytes[kLineBytes + 1] = {};
    if (!std::fgets(bytes, sizeof bytes, file)) return false;
    const int length = static_cast<int>(std::strlen(bytes));
    std::u16string wide(static_cast<std::size_t>(length), u'\0');
    // The ANSI code page yields at most one unit per byte, so a buffer sized in bytes holds the
    // result.
    const int chars = MultiByteToWideChar(CP_ACP, 0, bytes, length, wide.data(), length);
    wide.resize(static_cast<std::size_t>(chars > 0 ? chars : 0));
    while (!wide.empty() && (wide.back() == u'\n' || wide.back() == u'\r')) wide.pop_back();
    line = std::move(wide);
    return true;
}

}  // namespace

// A day and hour of -1 mean no report time is known yet, and the status starts as no failure.
WeatherObs::WeatherObs() {
    words[kWxDay] = -1;
    words[kWxHour] = -1;
    words[kWxStatus] = kWxStatusNone;
}

LONG ReadWeatherSettings() {
    RegKey key;
    const LONG status = key.Open(HKEY_CURRENT_USER, kSettingsKey);
    if (status != ERROR_SUCCESS) return status;
    // Reads each value into its field in table order, from an existing key only. If the key cannot
    // be opened, its error is returned and the settings stay as they were.
    for (const WeatherValueDef& def : kWeatherValues) key.ReadNumber(def.name, g_WeatherSettings.*def.value);
    return ERROR_SUCCESS;
}

LONG SaveWeatherSettings() {
    RegKey key;
    LONG status = key.Create(HKEY_CURRENT_USER, kSettingsKey);
    if (status != ERROR_SUCCESS) return status;
    // Stops at the first failing write and returns its status, so later values keep their old
    // registry contents.
    for (const WeatherValueDef& def : kWeatherValues) {
        status = key.WriteNumber(def.name, g_WeatherSettings.*def.value);
        if (status != ERROR_SUCCESS) return status;
    }
    return ERROR_SUCCESS;
}

bool WeatherBadgeOn() { return g_WeatherSettings.weather != 0; }

// Reports failure both through the return value and in status. Each handle is closed on return.
bool DownloadMetar(const std::u16string& station, const std::u16string& localPath, LONG& status) {
    const InternetHandle internet(InternetOpenW(kAgentName, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    if (!internet) {
        status = kWxOpenFailed;
        return false;
    }
    // An anonymous login with an empty password, in passive mode.
    const InternetHandle session(InternetConnectW(internet.get(), kWxServer, INTERNET_DEFAULT_FTP_PORT, u"anonymous",
                                                  u"", INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0));
    if (!session) {
        status = kWxConnectFailed;
        return false;
    }
    if (!FtpSetCurrentDirectoryW(session.get(), kWxFolder)) status = kWxFolderFailed;
    // The remote file is the station code plus ".TXT".
    const std::u16string remote = station + kStationFileExt;
    if (!FtpGetFileW(session.get(), remote.c_str(), localPath.c_str(), FALSE, FILE_ATTRIBUTE_NORMAL,
                     FTP_TRANSFER_TYPE_BINARY, 0)) {
        status = kWxTransferFailed;
        return false;
    }
    return true;
}

bool FetchWeatherReport() {
    // The station is reset to the default on every fetch and read, so download and parse always
    // name the same station.
    g_WxStation = kWxDefaultStation;
    return DownloadMetar(g_WxStation, WeatherFilePath(), g_WeatherObs[kWxStatus]);
}

bool ReadWeatherReport() {
    g_WxStation = kWxDefaultStation;
    return LoadWeatherFile(g_WeatherObs, g_WxStation, WeatherFilePath());
}

// Reads at most two lines. A missing line or one shorter than four characters ends the search with
// false.
bool LoadWeatherFile(WeatherObs& obs, const std::u16string& station, const std::u16string& path) {
    const FileHandle file(_wfopen(path.c_str(), u"rt"));
    if (!file) return false;
    // The station's line is the first or, after the date line, the second.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::u16string line;
        if (!ReadWideLine(file.get(), line) || line.size() < kStationChars) return false;
        // A line whose first four characters match the station case-insensitively is handed to
        // ParseMetar, and its result is returned.
        if (SameNoCase(std::u16string_view(line).substr(0, kStationChars), station)) return ParseMetar(line, obs);
    }
    return false;
}

// Skips leading spaces and takes the text up to the next space. When only spaces remain, the line
// and the token are emptied and false is returned.
bool NextMetarToken(std::u16string_view& line, std::u16string& token) {
    const std::size_t start = line.find_first_not_of(u' ');
    if (start == std::u16string_view::npos) {
        line = {};
        token.clear();
        return false;
    }
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find(u' '), line.size());
    token.assign(line.substr(0, end));
    line.remove_prefix(end);
    return !token.empty();
}

// Any token starting with a sign counts as a weather group; otherwise its first two letters are
// matched case-insensitively.
bool IsWxGroup(std::u16string_view token) {
    if (token.starts_with(u'+') || token.starts_with(u'-')) return true;
    if (token.size() < 2) return false;
    for (std::u16string_view start : kWxGroupStarts)
        if (SameNoCase(token.substr(0, 2), start)) return true;
    return false;
}

// Negative degrees leave the sector unchanged.
void WindDirToSector(WeatherObs& obs, LONG degrees) {
    if (degrees < 0) return;
    for (const SectorBound& bound : kSectorBounds) {
        if (degrees <= bound.upTo) {
            obs[kWxWindSector] = bound.sector;
            return;
        }
    }
    obs[kWxWindSector] = kNorthSector;
}

// The result is truncated toward zero: 12 gives 53 (from 53.6), and -5 gives 23.
LONG CelsiusToFahr(LONG celsius) { return static_cast<LONG>(celsius * 1.8 + 32.0); }

// Tokens are taken strictly in report order: station, time, wind, visibility, an optional weather
// group, sky, then temperature. A missing time, wind or temperature token is tolerated, but a
// short one fails the parse.
bool ParseMetar(std::u16string_view line, WeatherObs& obs) {
    std::u16string token;
    NextMetarToken(line, token);  // the station
    // For example "121853Z" gives day 12 and hour 18.
    if (NextMetarToken(line, token)) {  // ddhhmmZ
        if (token.size() < 6) return false;
        obs[kWxDay] = LeadingNumber(std::u16string_view(token).substr(0, 2));
        obs[kWxHour] = LeadingNumber(std::u16string_view(token).substr(2, 2));
    }
    // For example "27015KT" reads 270 degrees; "VRB" gives the variable-wind value instead.
    if (NextMetarToken(line, token)) {  // wind
        if (token.size() < 3) return false;
        if (token.starts_with(u"VRB")) obs[kWxWindSector] = kWxVariableWind;
        else WindDirToSector(obs, LeadingNumber(std::u16string_view(token).substr(0, 3)));
    }
    NextMetarToken(line, token);  // visibility
    // The condition is reset here, so a group or sky code in this report decides it.
    obs[kWxCondition] = kWxNoCondition;
    token.clear();
    if (NextMetarToken(line, token)) {
        if (token.size() < 2) return false;
        if (IsWxGroup(token)) {
            if (!ParseWxGroup(token, obs)) return false;
            // After a weather group the sky group must follow, and the token then holds the sky
            // group.
            if (!NextMetarToken(line, token)) return false;
        }
    }
    // The sky group needs at least three characters, so a report that ends here fails.
    if (token.size() < 3) return false;
    ReadSky(token, obs);
    if (NextMetarToken(line, token)) {  // temperature/dew point
        // Set to -1 first, so a too-short token leaves -1 instead of the old temperature.
        obs[kWxTemperature] = -1;
        if (token.size() < 2) return false;
        // For example "M05/M07" becomes "-05", that is -5 °C and 23 °F, while "12/08" becomes "12"
        // and 53 °F.
        std::u16string degrees = token.starts_with(u'M') ? u"-" + token.substr(1, 2) : token.substr(0, 2);
        obs[kWxTemperature] = CelsiusToFahr(LeadingNumber(degrees));
    }
    // Success marks the observation valid and clears any earlier failure status.
    obs[kWxValid] = 1;
    obs[kWxStatus] = kWxStatusNone;
    return true;
}

bool WeatherFileExists() { return FileExists(WeatherFilePath()); }

// Returns true only when a new report was downloaded. That report is then read, even if its parse
// fails.
bool UpdateWeatherIfDue(bool force) {
    if (g_WeatherSettings.weather == 0) return false;
    const DWORD now = GetTickCount();
    const DWORD last = static_cast<DWORD>(g_WeatherSettings.wxReadTime);
    // A read time of 0 means never read. Unsigned subtraction keeps the elapsed time right when
    // the tick count wraps; for example, a wxUpdate of 2 waits 7,200,000 ms.
    const bool due = force || last == 0 ||
                     now - last > static_cast<DWORD>(g_WeatherSettings.wxUpdate) * kMsPerHour;
    if (!due) return false;
    // A failed try waits for the next interval too, rather than asking the server every minute.
    g_WeatherSettings.wxReadTime = static_cast<LONG>(now);
    SaveWeatherSettings();
    if (!FetchWeatherReport()) return false;
    ReadWeatherReport();
    return true;
}

bool RefreshWeather(HWND owner) {
    if (g_WeatherSettings.weather == 0) return false;
    // The saved file is read only while no valid observation is held, for example on the first
    // refresh after start.
    bool changed = g_WeatherObs[kWxValid] == 0 && ReadWeatherReport();
    if (UpdateWeatherIfDue(false)) changed = true;
    const LONG status = g_WeatherObs[kWxStatus];
    // Success forgets the last failure, so the same failure is shown again if it comes back later.
    if (status == kWxStatusNone) {
        g_WxFailureShown = kWxStatusNone;
    } else if (status != g_WxFailureShown) {
        g_WxFailureShown = status;
        ShowMessage(owner, WxFailureText(status), MB_OK | MB_ICONEXCLAMATION);
    }
    return changed;
}

namespace {

// The badge's text: the temperature after the icon, or "No Wx" alone without an observation.
std::u16string BadgeText() {
    if (g_WeatherObs[kWxValid] == 0) return kNoWxText;
    // The value is printed followed by the degree sign, for example "53°".
    return platform::FormatW(u"%d%c", static_cast<int>(g_WeatherObs[kWxTemperature]), kDegreeSign);
}

// Must match the offset used when drawing, so the measured width fits the drawn badge.
int BadgeTextX() { return g_WeatherObs[kWxValid] == 0 ? 0 : kBadgeTextOffset; }

}  // namespace

void DrawWeatherBadge(HDC dc, int x, int y) {
    if (g_WeatherSettings.weather == 0) return;
    // Painting only shows what is known: fetching and its messages belong to RefreshWeather.
    const LONG condition = g_WeatherObs[kWxCondition];
    // The icon is drawn only for a valid observation with a non-negative condition, used as the
    // image index.
    if (g_WeatherObs[kWxValid] != 0 && condition >= 0)
        ImageList_Draw(g_ImageLists.weather, condition, dc, x, y + kBadgeIconDrop, ILD_TRANSPARENT);
    // Read on whatever the header band is painted with where the badge lands.
    ReadableTextOut(dc, x + BadgeTextX(), y, BadgeText());
}

// Returns 0 when the badge is off. Otherwise it returns the icon offset plus the text's width in
// the DC's current font.
int WeatherBadgeWidth(HDC dc) {
    if (g_WeatherSettings.weather == 0) return 0;
    const std::u16string text = BadgeText();
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return BadgeTextX() + size.cx;
}
