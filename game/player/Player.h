#pragma once
// The participant the user controls, on either side; one per match, reached as
// Player::Instance().
#include "engine/core/Singleton.h"
#include "game/match/IPlayer.h"

class Player : public engine::Singleton<Player>, public IPlayer {
public:
    engine::Transform& RootObject() override { return GetTransform(); }
    float Health() const override { return _health; }
    void SetHealth(float health) override { _health = health; }
    Configuration::PlayerType PlayerType() const override { return _playerType; }
    void SetPlayerType(Configuration::PlayerType type) override { _playerType = type; }
    const std::shared_ptr<GamePlayerInfo>& PlayerInfo() const override { return _playerInfo; }
    void SetPlayerInfo(std::shared_ptr<GamePlayerInfo> info) override { _playerInfo = std::move(info); }

    // Ignored while dead; a killing hit credits `from`.
    void GetDamage(float size, IPlayer* from) override;
    void PickUpLoot(Loot::Type) override {}
    void Death() override {}

    // The side this template plays (set by the template).
    Configuration::PlayerType Side = Configuration::PlayerType::Human;

protected:
    void Awake() override;

private:
    float _health = 100.f;
    Configuration::PlayerType _playerType = Configuration::PlayerType::Human;
    std::shared_ptr<GamePlayerInfo> _playerInfo;
};
