#pragma once
// The reward multiplier: an arrow swings along a bar of zones, and pressing the button stops
// it and reports 1, 2 or 3 by where it stopped (3 in the middle, 1 at the ends). The swing
// starts afresh, from a random place, each time the button is enabled.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

class RewardButton : public engine::Component {
public:
    // The arrow's speed: it crosses the bar from end to end in 1/1.3 s.
    static constexpr float kSwingSpeed = 1.3f;

    // The multiplier of an arrow at `value` (0 at the left end, 1 at the right).
    static int MultiplierAt(float value);

    // Raised with the multiplier when the button stops the arrow.
    std::function<void(int)> OnGetReward;
    // The slider whose handle is the arrow.
    void SetArrowHolder(engine::Slider* slider) { _arrowHolder = slider; }

    // Stops the arrow and reports where it stopped; a second press reports the same.
    int GetReward();
    // The multiplier under the arrow now.
    int Multiplier() const;
    bool Swinging() const { return _canMove; }
    float ArrowValue() const { return _arrowHolder ? _arrowHolder->Value() : 0.f; }

protected:
    void OnEnable() override;

private:
    engine::Task Swing();

    engine::Ref<engine::Slider> _arrowHolder;
    bool _canMove = false;
};
