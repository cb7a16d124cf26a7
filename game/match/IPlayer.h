#pragma once
// What every participant of a match answers: the user's own, each nextbot and each human.
// Damage, kills, pickups, the scoreboard and the nextbots' targeting all go through it. It
// keeps the state all of them share; each kind decides what damage, death and pickups do.
#include <memory>

#include "engine/core/GameObject.h"
#include "game/data/Configuration.h"
#include "game/data/GamePlayerInfo.h"
#include "game/match/Loot.h"

class IPlayer {
public:
    using GamePlayerInfo = ::GamePlayerInfo;

    virtual ~IPlayer() = default;

    // The participant's root: its position is the one used for targeting and pushing.
    virtual engine::Transform& RootObject() = 0;
    float Health() const { return _health; }
    // Sets health without side effects (respawns).
    void SetHealth(float health) { _health = health; }
    bool IsDead() const { return Health() <= 0.f; }
    Configuration::PlayerType PlayerType() const { return _playerType; }
    void SetPlayerType(Configuration::PlayerType type) { _playerType = type; }
    const std::shared_ptr<GamePlayerInfo>& PlayerInfo() const { return _playerInfo; }
    void SetPlayerInfo(std::shared_ptr<GamePlayerInfo> info) { _playerInfo = std::move(info); }
    virtual void Death() = 0;
    // `from` is null for environmental damage.
    virtual void GetDamage(float size, IPlayer* from) = 0;
    virtual void PickUpLoot(Loot::Type type) = 0;

    // The participant a collider belongs to: on the collider's object or one of its parents.
    static IPlayer* FromObject(engine::GameObject& colliderObject) {
        return colliderObject.GetComponentInParent<IPlayer>(true);
    }

protected:
    float _health = 100.f;
    Configuration::PlayerType _playerType = Configuration::PlayerType::None;
    std::shared_ptr<GamePlayerInfo> _playerInfo = std::make_shared<GamePlayerInfo>();
};
