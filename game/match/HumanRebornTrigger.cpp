/*
 * Lets the user, when playing a human, revive a fallen one by staying in the trigger for
 * kRebornTime. Human arms it on death through SetCanReborn, entering starts a timed task, and
 * leaving clears the flag that the task checks each frame. A full run ends in Human::Reborn, which
 * disarms the trigger again.
 */
#include "game/match/HumanRebornTrigger.h"

#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "game/match/Human.h"
#include "game/match/Level.h"

IPlayer* HumanRebornTrigger::User() const {
    const Human* human = GetComponentInParent<Human>(true);
    const Level* level = human ? human->CurrentLevel() : nullptr;
    return level ? level->User() : nullptr;
}

void HumanRebornTrigger::Awake() {
    _trigger = GetComponent<engine::SphereCollider>();
    // Widens the authored zone by 30%, so a radius of 1 becomes 1.3.
    if (_trigger) _trigger->SetRadius(_trigger->Radius() * 1.3f);
    SetCanReborn(false);
}

bool HumanRebornTrigger::CanReborn() const {
    return _trigger && _trigger->Enabled();
}

void HumanRebornTrigger::SetCanReborn(bool can) {
    if (_trigger) _trigger->SetEnabled(can);
    SetEnabled(can);
}

void HumanRebornTrigger::OnTriggerEnter(engine::Collider& other) {
    if (CanReborn() && other.GetGameObject().CompareTag("Player") && User() &&
        User()->PlayerType() == Configuration::PlayerType::Human)
        StartReborn();
}

void HumanRebornTrigger::OnTriggerExit(engine::Collider& other) {
    if (CanReborn() && other.GetGameObject().CompareTag("Player")) StopRebord();
}

void HumanRebornTrigger::StartReborn() {
    if (_rebornStarted) return;
    _rebornStarted = true;
    // Leaving only clears the flag. If the user came back before the old run saw that, it would
    // find the flag set again and carry on with its old time.
    StopTask("Reborn");  // a cancelled run that has not noticed yet
    StartTask(RebornTask(), "Reborn");
}

void HumanRebornTrigger::StopRebord() {
    ShowProgress(0.f);
    _rebornStarted = false;
}

// The game window's rescue progress display reads RebornProgress until it has its own hook.
void HumanRebornTrigger::ShowProgress(float progress) {
    _rebornProgress = progress;
}

engine::Task HumanRebornTrigger::RebornTask() {
    float elapsed = 0.f;
    while (elapsed <= kRebornTime && _rebornStarted && CanReborn()) {
        co_await engine::NextFrame();
        ShowProgress(elapsed / kRebornTime);
        // A rescuer who dies or disappears inside the zone may cause no exit event, so this is
        // checked each frame.
        if (const IPlayer* user = User(); !user || user->IsDead()) {
            _rebornStarted = false;
            break;
        }
        elapsed += engine::Time::DeltaTime();
    }
    if (_rebornStarted && CanReborn())
        if (Human* human = GetComponentInParent<Human>(true)) human->Reborn();
    _rebornStarted = false;
    ShowProgress(0.f);
}
