#pragma once
// The common base of the computer-driven participants (nextbots and humans): their state
// and three hooks a subclass extends, calling the base first.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/match/IPlayer.h"

class Level;

class PlayersCore : public engine::Component, public IPlayer {
public:
    engine::Transform& RootObject() override { return GetTransform(); }
    // The level this participant belongs to: the one above it; null outside a map.
    Level* CurrentLevel() const;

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

private:
    mutable engine::Ref<Level> _level;
};
