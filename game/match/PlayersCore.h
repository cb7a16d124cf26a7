#pragma once
// The common base of the computer-driven participants (nextbots and humans): their state
// and three hooks a subclass extends, calling the base first.
#include "engine/core/Component.h"
#include "game/match/IPlayer.h"

class PlayersCore : public engine::Component, public IPlayer {
public:
    engine::Transform& RootObject() override { return GetTransform(); }
    float Health() const override { return _health; }
    void SetHealth(float health) override { _health = health; }
    Configuration::PlayerType PlayerType() const override { return _playerType; }
    void SetPlayerType(Configuration::PlayerType type) override { _playerType = type; }
    const std::shared_ptr<GamePlayerInfo>& PlayerInfo() const override { return _playerInfo; }
    void SetPlayerInfo(std::shared_ptr<GamePlayerInfo> info) override { _playerInfo = std::move(info); }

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

    float _health = 100.f;
    Configuration::PlayerType _playerType = Configuration::PlayerType::None;
    std::shared_ptr<GamePlayerInfo> _playerInfo = std::make_shared<GamePlayerInfo>();
};
