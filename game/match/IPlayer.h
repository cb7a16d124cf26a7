#pragma once
// What every participant of a match answers: the user's own, each nextbot and each human.
// Damage, kills, pickups, the scoreboard and the nextbots' targeting all go through it.
#include <memory>

#include "engine/core/GameObject.h"
#include "game/data/Configuration.h"
#include "game/match/GamePlayerInfo.h"
#include "game/match/Loot.h"

class IPlayer {
public:
    using GamePlayerInfo = ::GamePlayerInfo;

    virtual ~IPlayer() = default;

    // The participant's root: its position is the one used for targeting and pushing.
    virtual engine::Transform& RootObject() = 0;
    virtual float Health() const = 0;
    // Sets health without side effects (respawns).
    virtual void SetHealth(float health) = 0;
    bool IsDead() const { return Health() <= 0.f; }
    virtual Configuration::PlayerType PlayerType() const = 0;
    virtual void SetPlayerType(Configuration::PlayerType type) = 0;
    virtual const std::shared_ptr<GamePlayerInfo>& PlayerInfo() const = 0;
    virtual void SetPlayerInfo(std::shared_ptr<GamePlayerInfo> info) = 0;
    virtual void Death() = 0;
    // `from` is null for environmental damage.
    virtual void GetDamage(float size, IPlayer* from) = 0;
    virtual void PickUpLoot(Loot::Type type) = 0;

    // The participant a collider belongs to: on the collider's object or one of its parents.
    static IPlayer* FromObject(engine::GameObject& colliderObject) {
        return colliderObject.GetComponentInParent<IPlayer>(true);
    }
};
