#pragma once
// Turns the usage events of Analytics into reports to the usage-statistics service: each a
// name with the default parameters and the event's own, followed by one log line. Reports the
// game start on its first frame and the total play time once a minute.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/Analytics.h"

class UsageEventsForwarder : public engine::Component {
public:
    void GameStart(int sessions);
    void LevelStart(int level, Configuration::PlayerType playerType);
    void LevelComplete(Analytics::LevelCompleteData info);
    void MenuOpen();
    void QuestsWindowOpened();
    void QuestRewardCollected(Analytics::QuestItemData quest);
    void QuestGet(Analytics::QuestItemData quest);
    void QuestCompleted(Analytics::QuestItemData quest);
    void LevelFail(Analytics::LevelFailData info);
    void LevelRestart(int level);
    void CurrencyGained(Analytics::CurrencyGainedData info);
    void CurrencySpent(Analytics::CurrencySpentData info);
    void RewardedAdShown(std::string placement);
    void RankProgress(Configuration::PlayerType playerType, int rank);
    void RatingProgress(int pos);
    void TotalPlaytime(int minutes);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    template <class... Args>
    void Subscribe(MulticastEvent<Args...>& (*slot)(),
                   void (UsageEventsForwarder::*handler)(Args...));
    // Reports `name` with the default parameters and `added` (added or overwritten, in order).
    void Report(const std::string& name, const Analytics::Parameters& added = {});
    engine::Task PlaytimeTask();

    Analytics::Parameters data;
    float time = 0.f;  // real seconds since start-up at the last level start
    std::vector<std::function<void()>> unsubscribe_;
};
