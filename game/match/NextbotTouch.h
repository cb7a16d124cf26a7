#pragma once
// Sits on a nextbot's "Touch" trigger, whose contacts arrive on that object only, and
// hands each collider that enters it to the Nextbot above.
#include "engine/core/Component.h"

class Nextbot;

class NextbotTouch : public engine::Component {
public:
    // Called by the physics when a collider enters the trigger on this object.
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    // Finds the nextbot among its parents.
    void Awake() override;

private:
    engine::Ref<Nextbot> nextbot_;
};
