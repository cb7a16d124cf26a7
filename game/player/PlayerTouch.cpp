/*
 * Looks up the Player above once, in Awake, and passes trigger entries on to it; without one they
 * are dropped.
 */
#include "game/player/PlayerTouch.h"

#include "game/player/Player.h"

void PlayerTouch::Awake() {
    _player = GetComponentInParent<Player>(true);
}

void PlayerTouch::OnTriggerEnter(engine::Collider& other) {
    if (_player) _player->OnTriggerEnter(other);
}
