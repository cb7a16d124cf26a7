#pragma once
// Base of the kit's interface elements. It finds the game-mode service, its player character
// and that character's inventory at creation, whenever ForceUpdateComponents is called and
// when another service comes to answer;
// each frame it hands the equipped weapon to Tick, and does nothing while it has no inventory.
#include "engine/core/Component.h"

namespace kit {

class CharacterBehaviour;
class IGameModeService;
class InventoryBehaviour;
class WeaponBehaviour;

class Element : public engine::Component {
public:
    void ForceUpdateComponents();

protected:
    void Awake() override;
    void Update() override;
    // The weapon held now; null with empty hands.
    virtual void Tick(const WeaponBehaviour* weapon) = 0;

    IGameModeService* gameModeService = nullptr;
    CharacterBehaviour* playerCharacter = nullptr;
    InventoryBehaviour* playerCharacterInventory = nullptr;
};

}  // namespace kit
