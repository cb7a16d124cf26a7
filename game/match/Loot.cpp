/*
 * Bobs a pickup's model and turns trigger contacts into effects. OnTriggerEnter sorts a contact in
 * order: a car-tagged object on gold, then a car pickup, then someone on foot, and the first match
 * decides. Both granting paths end in Remove, which sets _taken so that later contacts in the same
 * frame are ignored. The level and the manager are looked up through the parents at each use, not
 * stored.
 */
#include "game/match/Loot.h"

#include <any>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/match/IPlayer.h"
#include "game/match/Level.h"
#include "game/match/LootManager.h"
#include "game/tools/Actions.h"

namespace {
constexpr float kBobHeight = 0.15f;
constexpr float kBobSpeed = 2.f;     // radians per second
constexpr float kSpinSpeed = 120.f;  // degrees per second, coins only
}  // namespace

bool Loot::StaysOnMap(Type type) {
    switch (type) {
        case Type::Jump:
        case Type::Coin:
        case Type::GoldBar:
        case Type::Car_0:
        case Type::Car_1:
        case Type::Car_2:
            return true;
        default:
            return false;
    }
}

bool Loot::IsCar() const {
    return _type == Type::Car_0 || _type == Type::Car_1 || _type == Type::Car_2;
}

void Loot::Awake() {
    if (!StaysOnMap(_type)) engine::Destroy(&GetGameObject());
    _age = engine::Random::Range(0.f, 6.f);  // pickups side by side do not bob in step
}

// A soft bob of the model (and a spin for coins), so a pickup reads as one from afar.
void Loot::Update() {
    engine::GameObject* model = GetGameObject().Find("Model");
    if (!model) return;
    _age += engine::Time::DeltaTime();
    engine::Transform& t = model->GetTransform();
    t.SetLocalPosition({0.f, kBobHeight * std::sin(_age * kBobSpeed), 0.f});
    // The angle is wrapped to one turn: at an age of 4 s, 480 degrees becomes 120.
    if (_type == Type::Coin) t.SetLocalEulerAngles({0.f, std::fmod(_age * kSpinSpeed, 360.f), 0.f});
}

Level* Loot::CurrentLevel() const {
    return GetComponentInParent<Level>(true);
}

bool Loot::TouchedByUser(const engine::Collider& other) const {
    const Level* level = CurrentLevel();
    IPlayer* participant = IPlayer::FromObject(other.GetGameObject());
    return participant && level && participant == level->User();
}

void Loot::OnTriggerEnter(engine::Collider& other) {
    if (_taken) return;  // two colliders in one frame: the object goes at its end
    engine::GameObject& object = other.GetGameObject();
    Level* level = CurrentLevel();
    // The grant goes to the level's user, not to a participant looked up from the car; the pickup
    // goes even when there is no user.
    if (object.CompareTag("Car") && (_type == Type::Coin || _type == Type::GoldBar)) {
        if (level && level->User()) level->User()->PickUpLoot(_type);
        Remove();
        return;
    }
    if (IsCar()) {
        // A car pickup is not taken here: the level is told which one is in reach, and leaving the
        // trigger reports null.
        if (TouchedByUser(other) && level) level->ReportCarReach(this);
        return;
    }
    if (!TouchedByUser(other) && !object.CompareTag("Human")) return;
    if (ControlsInteractive && !ControlsInteractive()) return;
    _lastTarget = &object;
    if (!_adPickup) Take();
}

void Loot::OnTriggerExit(engine::Collider& other) {
    if (!IsCar() || !TouchedByUser(other)) return;
    if (Level* level = CurrentLevel()) level->ReportCarReach(nullptr);
}

void Loot::Take() {
    if (!_lastTarget) return;
    // An object tagged "Human" with no participant gets no effect, yet the pickup is still used
    // up.
    if (IPlayer* participant = IPlayer::FromObject(*_lastTarget)) participant->PickUpLoot(_type);
    if (Actions::Quests::OnTaskComplete)
        Actions::Quests::OnTaskComplete(QuestType::PickUpWeapon, std::any(_type));
    Remove();
}

void Loot::Remove() {
    _taken = true;
    // The manager forgets the pickup now, before the object is gone, so a refill's place in the
    // count is free at once.
    if (LootManager* manager = GetComponentInParent<LootManager>(true)) manager->RemoveLoot(*this);
    engine::Destroy(&GetGameObject());
}
