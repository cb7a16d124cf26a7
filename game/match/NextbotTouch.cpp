/*
 * Relays trigger contacts on a child object to the nextbot found at Awake.
 */
#include "game/match/NextbotTouch.h"

#include "game/match/Nextbot.h"

void NextbotTouch::Awake() {
    nextbot_ = GetComponentInParent<Nextbot>(true);
}

void NextbotTouch::OnTriggerEnter(engine::Collider& other) {
    if (nextbot_) nextbot_->OnTouchTriggerEnter(other);
}
