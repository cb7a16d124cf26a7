#pragma once
// The common base of the computer-driven participants (nextbots and humans): their state
// and three hooks a subclass extends, calling the base first.
#include "engine/core/Component.h"
#include "game/match/IPlayer.h"

class PlayersCore : public engine::Component, public IPlayer {
public:
    engine::Transform& RootObject() override { return GetTransform(); }

protected:
    // At creation.
    virtual void OnAwake() {}
    // On the first frame.
    virtual void OnStart() {}
    // Each frame.
    virtual void OnUpdate() {}

    void Awake() final { OnAwake(); }
    void Start() final { OnStart(); }
    void Update() final { OnUpdate(); }
};
