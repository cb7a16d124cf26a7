#pragma once
// The wall clock the game's days follow (the daily quests): Unix seconds and the local
// calendar. Tests put a source of their own in; the console sets it (`clock.set`) to try days
// without waiting for them, and from then on it runs with the game's unscaled time, so a
// headless run of fixed frames reads the same clock every time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class GameClock {
public:
    using Source = std::function<std::int64_t()>;

    // Unix time in seconds: from the source, or from where `Set` put it.
    static std::int64_t Now();
    // Replaces the source (null: the system clock again) and forgets any `Set`.
    static void SetSource(Source source);
    // From now on the clock reads `unixSeconds`, running on with the game's unscaled time.
    static void Set(std::int64_t unixSeconds);

    // Day of the month (1..31) in local time.
    static int LocalDayOfMonth(std::int64_t unixSeconds);
    // The first local midnight after `unixSeconds`: the end of that local day.
    static std::int64_t NextLocalMidnight(std::int64_t unixSeconds);
    // "2026-12-25T23:59:30" as local time; with "Z" or "+01:00" at the end at that offset;
    // the seconds may be left out and "T" may be a space. Nothing for any other text or a
    // date that does not exist.
    static std::optional<std::int64_t> ParseIso(std::string_view text);
    // "2026-12-25T23:59:30" in local time.
    static std::string FormatLocal(std::int64_t unixSeconds);
};
