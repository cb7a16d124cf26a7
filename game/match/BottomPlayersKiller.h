#pragma once
// A trigger under a map: humans and the user's participant that fall in die, uncredited.
#include "engine/core/Component.h"

class BottomPlayersKiller : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
