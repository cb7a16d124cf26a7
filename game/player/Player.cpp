#include "game/player/Player.h"

#include "game/data/Saves.h"

void Player::Awake() {
    _playerType = Side;
    const auto* config = Configuration::Data();
    _playerInfo = std::make_shared<GamePlayerInfo>(GamePlayerInfo{
        Saves::PlayerName(), 0, config ? config->LeaderboardPlayerColor() : engine::Vec4(1.f)});
}

void Player::GetDamage(float size, IPlayer* from) {
    if (IsDead()) return;
    _health -= size;
    if (IsDead() && from && from->PlayerInfo()) ++from->PlayerInfo()->Score;
}
