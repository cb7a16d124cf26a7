/*
 * Gives the game its wall-clock time and converts between Unix seconds, local time and ISO text.
 * Now reads the set point if there is one, otherwise the source, otherwise the system clock. Set
 * and SetSource change that shared state, and the latest call decides: Set overrides a source, and
 * SetSource drops the set point.
 */
#include "game/tools/GameClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/core/Time.h"

namespace {

GameClock::Source& CurrentSource() {
    static GameClock::Source source;
    return source;
}

// Where `Set` put the clock: that time at that moment of the game's unscaled time.
struct SetPoint {
    std::int64_t unixSeconds;
    float realtime;
};
std::optional<SetPoint>& Anchor() {
    static std::optional<SetPoint> anchor;
    return anchor;
}

std::int64_t SourceNow() {
    if (CurrentSource()) return CurrentSource()();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::tm Local(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last.
    // For 1970-01-01 this gives year 1969, era 4, year of era 369, day of year 306 and day of era
    // 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

bool ValidDate(int y, int m, int d) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked here before it indexes kDays below.
    if (y < 1970 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

}  // namespace

std::int64_t GameClock::Now() {
    if (!Anchor()) return SourceNow();
    // Whole seconds since Set are added, rounded down: set to 1000 at realtime 20.5, the clock
    // reads 1002 at 23.25.
    const float since = engine::Time::RealtimeSinceStartup() - Anchor()->realtime;
    return Anchor()->unixSeconds + static_cast<std::int64_t>(std::floor(since));
}

void GameClock::SetSource(Source source) {
    // An empty source brings back the system clock.
    CurrentSource() = std::move(source);
    Anchor().reset();
}

void GameClock::Set(std::int64_t unixSeconds) {
    Anchor() = SetPoint{unixSeconds, engine::Time::RealtimeSinceStartup()};
}

int GameClock::LocalDayOfMonth(std::int64_t unixSeconds) {
    return Local(unixSeconds).tm_mday;
}

std::int64_t GameClock::NextLocalMidnight(std::int64_t unixSeconds) {
    std::tm local = Local(unixSeconds);
    // mktime normalises a day past the month's end, so 32 January becomes 1 February. A time that
    // is itself midnight gives the following midnight.
    local.tm_mday += 1;
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    local.tm_isdst = -1;  // the next day may be on the other side of a daylight-saving change
    return static_cast<std::int64_t>(std::mktime(&local));
}

std::optional<std::int64_t> GameClock::ParseIso(std::string_view text) {
    const std::string s(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, used = 0;
    char sep = 0;
    // Seconds are optional, so the first scan stops after the minutes and %n records where. %n
    // does not count as a conversion, hence six.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &used) != 6)
        return std::nullopt;
    if (sep != 'T' && sep != ' ') return std::nullopt;
    std::size_t at = static_cast<std::size_t>(used);
    if (at < s.size() && s[at] == ':') {
        int more = 0;
        if (std::sscanf(s.c_str() + at, ":%2d%n", &sec, &more) != 1) return std::nullopt;
        at += static_cast<std::size_t>(more);
    }
    if (!ValidDate(y, mo, d) || h > 23 || mi > 59 || sec > 59 || h < 0 || mi < 0 || sec < 0)
        return std::nullopt;
    const std::string zone = s.substr(at);
    // Text without a zone is local time, and mktime works out whether daylight saving applies on
    // that date.
    if (zone.empty()) {
        std::tm local{};
        local.tm_year = y - 1900;
        local.tm_mon = mo - 1;
        local.tm_mday = d;
        local.tm_hour = h;
        local.tm_min = mi;
        local.tm_sec = sec;
        local.tm_isdst = -1;
        return static_cast<std::int64_t>(std::mktime(&local));
    }
    int offset = 0;
    if (zone != "Z") {
        int oh = 0, om = 0, more = 0;
        // The offset has to use up the rest of the text, so "+02:00x" is refused.
        if ((zone[0] != '+' && zone[0] != '-') ||
            std::sscanf(zone.c_str() + 1, "%2d:%2d%n", &oh, &om, &more) != 2 ||
            static_cast<std::size_t>(more) + 1 != zone.size() || oh > 14 || om > 59)
            return std::nullopt;
        // "+02:00" gives 7200, which is subtracted below: 12:00+02:00 is 10:00 UTC.
        offset = (zone[0] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
    }
    return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + sec - offset;
}

std::string GameClock::FormatLocal(std::int64_t unixSeconds) {
    // No zone is written, so ParseIso reads the text back as local time.
    const std::tm local = Local(unixSeconds);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}
