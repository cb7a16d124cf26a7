#pragma once
// On the nextbot user's touch trigger: hands what it touches to the Player above it.
#include "engine/core/Component.h"

class Player;

class PlayerTouch : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;

private:
    Player* _player = nullptr;
};
