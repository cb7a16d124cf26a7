#pragma once
// The rescue zone around a downed human: a sphere trigger (its radius grown by 1.3 at
// creation) that, while switched on, rescues its human once the user playing a human has
// stood inside for 4 seconds. Leaving, the user's death or switching it off cancels.
#include "engine/core/Component.h"

namespace engine {
class SphereCollider;
}
class IPlayer;

class HumanRebornTrigger : public engine::Component {
public:
    static constexpr float kRebornTime = 4.f;

    bool RebornStarted() const { return _rebornStarted; }
    float RebornProgress() const { return _rebornProgress; }
    // Whether the trigger is on; writing switches the collider and this component together.
    bool CanReborn() const;
    void SetCanReborn(bool can);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Awake() override;

private:
    void StartReborn();
    void StopRebord();
    void ShowProgress(float progress);
    // The user's participant in this human's level.
    IPlayer* User() const;
    engine::Task RebornTask();

    bool _rebornStarted = false;
    float _rebornProgress = 0.f;
    engine::Ref<engine::SphereCollider> _trigger;
};
