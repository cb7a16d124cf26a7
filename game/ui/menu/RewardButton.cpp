/*
 * Swings an arrow over the reward bar until a press freezes it, then turns its resting position
 * into a multiplier for the listener and the caller.
 */
#include "game/ui/menu/RewardButton.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

// Each zone includes its lower edge and excludes its upper: 0.37 gives 3, 0.63 gives 2. Values
// outside 0..1 give 1.
int RewardButton::MultiplierAt(float value) {
    if (value >= 0.f && value < 0.12f) return 1;
    if (value >= 0.12f && value < 0.37f) return 2;
    if (value >= 0.37f && value < 0.63f) return 3;
    if (value >= 0.63f && value < 0.88f) return 2;
    return 1;
}

void RewardButton::OnEnable() {
    // A leftover swing would drive the same arrow alongside the new one.
    StopAllTasks();
    StartTask(Swing(), "Swing");
}

engine::Task RewardButton::Swing() {
    float t = engine::Random::Range(0.f, 1.f);
    _canMove = true;
    while (_canMove) {
        // A triangle wave: 0 to 1 and back every 2 units of t.
        if (_arrowHolder)
            _arrowHolder->SetValueWithoutNotify(1.f - std::abs(std::fmod(t, 2.f) - 1.f));
        t += engine::Time::DeltaTime() * kSwingSpeed;
        co_await engine::NextFrame();
    }
}

int RewardButton::Multiplier() const {
    return MultiplierAt(ArrowValue());
}

int RewardButton::GetReward() {
    const int mult = Multiplier();
    _canMove = false;
    engine::Log::Info("reward multiplier: ", mult);
    if (OnGetReward) OnGetReward(mult);
    return mult;
}
