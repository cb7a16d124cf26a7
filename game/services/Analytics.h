#pragma once
// The one place the game reports what the user does: event slots the forwarders subscribe
// to, their payload records, and the counters behind the default parameters of every report.
// Nothing here sends anything.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/data/Configuration.h"
#include "game/tools/MulticastEvent.h"

namespace Orvik::Analytics {

class Analytics {
public:
    struct CurrencyGainedData {
        std::string Currency;
        std::string Source;
        int Amount = 0;
        int Count = 0;
    };
    struct QuestItemData {
        std::string Id;
    };
    struct CurrencySpentData {
        std::string Type;
        std::string Item;
        int Price = 0;
        int Count = 0;
    };
    struct LevelCompleteData {
        int Level = 0;
        int TimeSpent = 0;
    };
    struct LevelFailData {
        int Level = 0;
        std::string Reason;
        int TimeSpent = 0;
    };
    // Report parameters in insertion order.
    using Parameters = std::vector<std::pair<std::string, std::variant<std::int64_t, std::string>>>;

    // The event slots; touching one counts the session.
    static MulticastEvent<int>& OnGameStart();
    static MulticastEvent<int, Configuration::PlayerType>& OnLevelStart();
    static MulticastEvent<>& OnMenuOpen();
    static MulticastEvent<std::string>& OnRewardedAdShown();
    static MulticastEvent<LevelCompleteData>& OnLevelComplete();
    static MulticastEvent<LevelFailData>& OnLevelFail();
    static MulticastEvent<int>& OnLevelRestart();
    static MulticastEvent<CurrencyGainedData>& OnCurrencyGained();
    static MulticastEvent<CurrencySpentData>& OnCurrencySpent();
    static MulticastEvent<>& OnQuestsWindowOpened();
    static MulticastEvent<QuestItemData>& OnQuestRewardCollected();
    static MulticastEvent<QuestItemData>& OnQuestGet();
    static MulticastEvent<QuestItemData>& OnQuestCompleted();
    static MulticastEvent<Configuration::PlayerType, int>& OnRankProgress();
    static MulticastEvent<int>& OnRatingProgress();

    static int SessionNumber();
    static int LastLevel();
    static void SetLastLevel(int level);
    static int CurrencyGainedCount();
    static void SetCurrencyGainedCount(int count);
    static std::int64_t TotalPlaytimeSec();
    static void SetTotalPlaytimeSec(std::int64_t seconds);
    static std::int64_t TotalPlaytimeMin();
    static int DaysInGame();
    static int UserLevel();
    // A new map of the six parameters every report carries.
    static Parameters DefaultData();

    // Forgets this process's session count, so the next touch counts a new session (tests).
    static void ResetSession();

    struct Slots;  // the event slots; defined beside them

private:
    static Slots& Touch();
};

}  // namespace Orvik::Analytics

using Orvik::Analytics::Analytics;
