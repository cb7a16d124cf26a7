/*
 * Deals 1000 damage, credited to nobody, to a Human or Player object entering it; others are
 * ignored.
 */
#include "game/match/BottomPlayersKiller.h"

#include "engine/physics/Collider.h"
#include "game/match/IPlayer.h"

void BottomPlayersKiller::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (!object.CompareTag("Human") && !object.CompareTag("Player")) return;
    if (IPlayer* player = IPlayer::FromObject(object)) player->GetDamage(1000.f, nullptr);
}
