/*
 * Checks how GameClock parses ISO times, finds the end of a local day and switches between a time
 * source and a set time. The fixture puts the process in the Berlin time zone, so local results
 * are the same on every machine, and undoes both the zone and the source afterwards because they
 * are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/Time.h"
#include "game/tools/GameClock.h"

namespace {

class GameClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "Europe/Berlin", 1);
        // The C library takes up a changed TZ reliably only after tzset.
        tzset();
    }
    void TearDown() override {
        GameClock::SetSource(nullptr);
        unsetenv("TZ");
        tzset();
    }
};

TEST_F(GameClockTest, ReadsIsoTimesInLocalTimeOrAtTheirOffset) {
    // The equal results are one instant written differently: 19:00 at -05:00 is 24:00 UTC, the
    // midnight of the first case.
    const struct {
        const char* text;
        std::int64_t unix;
    } cases[] = {
        {"2026-12-25T00:00:00Z", 1798156800},
        {"2026-12-25T01:00:00+01:00", 1798156800},
        {"2026-12-24T19:00-05:00", 1798156800},
        {"2026-12-25T01:00:00", 1798156800},  // Berlin in winter is an hour ahead
        {"2026-12-25 01:00", 1798156800},
        {"2024-02-29T00:00:00Z", 1709164800},
    };
    for (const auto& c : cases) EXPECT_EQ(GameClock::ParseIso(c.text), c.unix) << c.text;
    // Among these are month 13, 29 February outside a leap year, hour 24, a one-digit offset,
    // trailing letters and a date without a time.
    for (const char* bad :
         {"", "tomorrow", "2026-13-01T00:00", "2026-02-29T00:00", "2026-12-25T24:00",
          "2026-12-25T10:00+1", "2026-12-25T10:00Zulu", "2026-12-25"})
        EXPECT_FALSE(GameClock::ParseIso(bad)) << bad;
}

TEST_F(GameClockTest, TheDayEndsAtTheNextLocalMidnightAcrossDaylightSaving) {
    // 2027-03-28 in Berlin has 23 hours: the clocks go forward at 02:00.
    const std::int64_t morning = *GameClock::ParseIso("2027-03-28T09:00:00");
    EXPECT_EQ(GameClock::NextLocalMidnight(morning), *GameClock::ParseIso("2027-03-29T00:00:00"));
    // Adding a fixed 24 hours to the day's start would land at 01:00 on the 29th.
    EXPECT_EQ(GameClock::NextLocalMidnight(morning) - *GameClock::ParseIso("2027-03-28T00:00:00"),
              23 * 3600);
    const std::int64_t lastSecond = *GameClock::ParseIso("2026-12-31T23:59:59");
    EXPECT_EQ(GameClock::NextLocalMidnight(lastSecond), lastSecond + 1);
    EXPECT_EQ(GameClock::LocalDayOfMonth(lastSecond), 31);
    EXPECT_EQ(GameClock::LocalDayOfMonth(lastSecond + 1), 1);
}

TEST_F(GameClockTest, ASetClockRunsOnWithTheGamesTimeFromTheTimeItWasSetTo) {
    engine::Time::Reset();
    std::int64_t source = 1000;
    GameClock::SetSource([&source] { return source; });
    EXPECT_EQ(GameClock::Now(), 1000);
    GameClock::Set(50000);
    source += 30;  // the system clock no longer counts
    engine::Time::BeginFrame(1.5f);
    // Fractions are dropped only when reading: 1.5 s gives 50001, and 3 s after the next frame
    // gives 50003. Truncating per frame would give 50002.
    EXPECT_EQ(GameClock::Now(), 50001);
    engine::Time::BeginFrame(1.5f);
    EXPECT_EQ(GameClock::Now(), 50003);
    // Installing a source ends the set time, so the 30 seconds added meanwhile now show: 1000 +
    // 30.
    GameClock::SetSource([&source] { return source; });
    EXPECT_EQ(GameClock::Now(), 1030);
    EXPECT_EQ(GameClock::FormatLocal(*GameClock::ParseIso("2026-12-25T23:59:30")),
              "2026-12-25T23:59:30");
}

}  // namespace
