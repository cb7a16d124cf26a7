#pragma once
// One row of the quests window: the quest's title with its target, the progress, the gold it
// pays, and the collect button, enabled once the target is reached, or the collected mark.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Configuration.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class QuestsWindow;

class QuestItem : public engine::Component {
public:
    using QuestInfoPreset = Configuration::QuestInfoPreset;

    // The window and the slot of the set this row shows; before Set.
    void Bind(QuestsWindow& window, int slot);
    void Set(const QuestInfoPreset& data, int currentValue, bool rewardReceived);
    // Collects the reward (the collect button).
    void Get();
    engine::Button* GetButton() const { return _getButton.Get(); }
    const QuestInfoPreset& Data() const { return _data; }
    int Slot() const { return slot_; }

protected:
    void Awake() override;

private:
    // The reward of a quest at its target swells and settles, over and over.
    void Beckon();

    engine::Ref<engine::Text> _titleLabel;
    engine::Ref<engine::Text> _targetLabel;
    engine::Ref<engine::Text> _rewardLabel;
    engine::Ref<engine::Button> _getButton;
    engine::Ref<engine::GameObject> _receivedPanel;
    engine::Ref<engine::GameObject> _buttonsPanel;
    engine::Ref<engine::Image> _progressFill;
    QuestInfoPreset _data;
    QuestsWindow* window_ = nullptr;
    int slot_ = 0;
};
