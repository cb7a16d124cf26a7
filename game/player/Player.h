#pragma once
// The participant the user controls, on either side; one per match, reached as
// Player::Instance().
#include "engine/core/Singleton.h"
#include "game/match/IPlayer.h"

class Player : public engine::Singleton<Player>, public IPlayer {
public:
    engine::Transform& RootObject() override { return GetTransform(); }

    // Ignored while dead; a killing hit credits `from`.
    void GetDamage(float size, IPlayer* from) override;
    void PickUpLoot(Loot::Type) override {}
    void Death() override {}

    // The side this template plays (set by the template).
    Configuration::PlayerType Side = Configuration::PlayerType::Human;

protected:
    void Awake() override;
};
