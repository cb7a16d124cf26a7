/*
 * Holds the event slots in one static made on demand, and the counters in the preferences. Access
 * to a slot or a stored counter passes through Touch, which on first use makes the slots and adds
 * one to the stored session number. Counters are read from the preferences at each call, so there
 * is no copy here to keep in step.
 */
#include "game/services/Analytics.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/Saves.h"

namespace Orvik::Analytics {

using engine::Prefs;

struct Analytics::Slots {
    MulticastEvent<int> gameStart;
    MulticastEvent<int, Configuration::PlayerType> levelStart;
    MulticastEvent<> menuOpen;
    MulticastEvent<std::string> rewardedAdShown;
    MulticastEvent<LevelCompleteData> levelComplete;
    MulticastEvent<LevelFailData> levelFail;
    MulticastEvent<int> levelRestart;
    MulticastEvent<CurrencyGainedData> currencyGained;
    MulticastEvent<CurrencySpentData> currencySpent;
    MulticastEvent<> questsWindowOpened;
    MulticastEvent<QuestItemData> questRewardCollected;
    MulticastEvent<QuestItemData> questGet;
    MulticastEvent<QuestItemData> questCompleted;
    MulticastEvent<Configuration::PlayerType, int> rankProgress;
    MulticastEvent<int> ratingProgress;
};

namespace {
// Empty until the session is counted, so the optional doubles as the "already counted" flag. As a
// static inside a function it is made on first use, whatever order other files' globals start in.
std::optional<Analytics::Slots>& Storage() {
    static std::optional<Analytics::Slots> slots;
    return slots;
}
}  // namespace

// With 4 stored, the first call makes it 5 and later calls leave it there; on a new install the
// first session is number 1.
Analytics::Slots& Analytics::Touch() {
    auto& slots = Storage();
    if (!slots) {
        slots.emplace();
        Prefs::SetInt("session_number", Prefs::GetInt("session_number", 0) + 1);
    }
    return *slots;
}

// Destroys the slots with their subscriptions, so references handed out by the accessors before
// this must not be used after it.
void Analytics::ResetSession() {
    Storage().reset();
}

MulticastEvent<int>& Analytics::OnGameStart() {
    return Touch().gameStart;
}
MulticastEvent<int, Configuration::PlayerType>& Analytics::OnLevelStart() {
    return Touch().levelStart;
}
MulticastEvent<>& Analytics::OnMenuOpen() {
    return Touch().menuOpen;
}
MulticastEvent<std::string>& Analytics::OnRewardedAdShown() {
    return Touch().rewardedAdShown;
}
MulticastEvent<Analytics::LevelCompleteData>& Analytics::OnLevelComplete() {
    return Touch().levelComplete;
}
MulticastEvent<Analytics::LevelFailData>& Analytics::OnLevelFail() {
    return Touch().levelFail;
}
MulticastEvent<int>& Analytics::OnLevelRestart() {
    return Touch().levelRestart;
}
MulticastEvent<Analytics::CurrencyGainedData>& Analytics::OnCurrencyGained() {
    return Touch().currencyGained;
}
MulticastEvent<Analytics::CurrencySpentData>& Analytics::OnCurrencySpent() {
    return Touch().currencySpent;
}
MulticastEvent<>& Analytics::OnQuestsWindowOpened() {
    return Touch().questsWindowOpened;
}
MulticastEvent<Analytics::QuestItemData>& Analytics::OnQuestRewardCollected() {
    return Touch().questRewardCollected;
}
MulticastEvent<Analytics::QuestItemData>& Analytics::OnQuestGet() {
    return Touch().questGet;
}
MulticastEvent<Analytics::QuestItemData>& Analytics::OnQuestCompleted() {
    return Touch().questCompleted;
}
MulticastEvent<Configuration::PlayerType, int>& Analytics::OnRankProgress() {
    return Touch().rankProgress;
}
MulticastEvent<int>& Analytics::OnRatingProgress() {
    return Touch().ratingProgress;
}

int Analytics::SessionNumber() {
    // Without this, a read that comes before any other use would give the previous session's
    // number.
    Touch();
    return Prefs::GetInt("session_number", 0);
}

int Analytics::LastLevel() {
    Touch();
    return Prefs::GetInt("last_level", 1);
}

void Analytics::SetLastLevel(int level) {
    Touch();
    Prefs::SetInt("last_level", level);
}

int Analytics::CurrencyGainedCount() {
    Touch();
    return Prefs::GetInt("currency_gained", 0);
}

void Analytics::SetCurrencyGainedCount(int count) {
    Touch();
    Prefs::SetInt("currency_gained", count);
}

// The total is kept as text and parsed in full. Missing text counts as "0"; text that is empty,
// too large for 64 bits or followed by other characters, such as "12x", is logged and read as 0.
std::int64_t Analytics::TotalPlaytimeSec() {
    Touch();
    const std::string text = Prefs::GetString("total_playtime_sec", "0");
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // Parsing stops without an error at the first character that is no digit, so the end position
    // has to be checked as well.
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Error("preference total_playtime_sec holds \"", text,
                           "\", not a number; read as 0");
        return 0;
    }
    return seconds;
}

void Analytics::SetTotalPlaytimeSec(std::int64_t seconds) {
    Touch();
    Prefs::SetString("total_playtime_sec", std::to_string(seconds));
}

// The cast drops the fraction: 119 seconds are 1 minute.
std::int64_t Analytics::TotalPlaytimeMin() {
    return static_cast<std::int64_t>(static_cast<float>(TotalPlaytimeSec()) / 60.f);
}

// Counts days of play time, not of the calendar, starting from 1. 43200 seconds are 0.5 days,
// which rounds to 0 and gives day 1; 129600 seconds are 1.5, which rounds to 2 and gives day 3.
int Analytics::DaysInGame() {
    // Halves go to the even neighbour, as the statistics services count days.
    return static_cast<int>(std::nearbyint(static_cast<float>(TotalPlaytimeSec()) / 86400.f)) + 1;
}

// Comes from the save instead of the preferences, so unlike the other counters it doesn't count
// the session.
int Analytics::UserLevel() {
    return ::Saves::Level();
}

// The play time is parsed three times here, for the minutes, the seconds and the days, so an
// unreadable preference is logged three times per call.
Analytics::Parameters Analytics::DefaultData() {
    return {{"total_playtime_min", TotalPlaytimeMin()},
            {"total_playtime_sec", TotalPlaytimeSec()},
            {"days_in_game", std::int64_t{DaysInGame()}},
            {"session_number", std::int64_t{SessionNumber()}},
            {"user_level", std::int64_t{UserLevel()}},
            {"last_level", std::int64_t{LastLevel()}}};
}

}  // namespace Orvik::Analytics
