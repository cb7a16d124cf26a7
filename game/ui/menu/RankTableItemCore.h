#pragma once
// One entry of a rank ladder in the menu's column: reached or not, the bar of progress to the
// next entry, the rank's name, icon and target score, and the reward it pays once. Each reward
// type has its item class, carried by the template "Prefabs/Interface/RankMilestone_{type}".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Configuration.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

class RankTableItemCore : public engine::Component {
public:
    using RewardType = Configuration::RankRewardType;

    // Registers one item template per reward type.
    static void Register();

    // The entry copied in and drawn: not reached, bar empty, name, icon (hidden when the entry
    // has none), target score, then the reward's own labels.
    void Set(const Configuration::RankPreset& info);
    // Reached, with the bar filled to `progress`.
    void SetProgress(float progress);
    // The top entry leads nowhere: its whole bar goes.
    void HideProgressBar();
    // Logs the reward, then pays it.
    void DoReward();

    RewardType Type() const { return _type; }
    const Configuration::RankPreset& Info() const { return _info; }
    bool Reached() const;
    float Progress() const;

protected:
    void Awake() override { Resolve(); }
    virtual void SetReward() {}
    virtual void GiveReward() {}
    // The part of this item named `name`, null when the template lacks it.
    template <class T>
    T* Part(const std::string& name) const;

    RewardType _type = RewardType::None;
    Configuration::RankPreset _info;

private:
    // Finds the parts: at Awake, or earlier when the ladder draws an item not yet shown.
    void Resolve();

    bool _resolved = false;
    void ShowReached(bool reached);

    engine::Ref<engine::Toggle> _rewardedToggle;
    engine::Ref<engine::GameObject> _reachedTick;
    engine::Ref<engine::Image> _progressBarValue;
    engine::Ref<engine::Text> _rankTitleLabel;
    engine::Ref<engine::Image> _rankIcon;
    engine::Ref<engine::Text> _scoreValueLabel;
};
