#pragma once
// A pickup lying on the map; its kinds are `LootType`. Walking into its trigger grants its
// effect through the participant's PickUpLoot and removes it; a car is only offered to the
// user to get into. Only refills, coins, gold bars and cars stay on a map: a pickup of any
// other kind removes itself as soon as it is made.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/LootType.h"

class Level;

class Loot : public engine::Component {
public:
    using Type = LootType;

    // Whether the touch controls are on (off at death and after the round); set by the local
    // player's joystick owner. With no hook, pickups are taken.
    static inline std::function<bool()> ControlsInteractive;

    Loot() = default;
    explicit Loot(Type type, bool adPickup = false) : _type(type), _adPickup(adPickup) {}
    Type MyType() const { return _type; }
    bool AdPickup() const { return _adPickup; }
    bool IsCar() const;
    // The kinds that can lie on a map.
    static bool StaysOnMap(Type type);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    Level* CurrentLevel() const;
    bool TouchedByUser(const engine::Collider& other) const;
    void Take();
    void Remove();

    Type _type = Type::None;
    bool _adPickup = false;
    engine::Ref<engine::GameObject> _lastTarget;
    float _age = 0.f;
    bool _taken = false;
};
