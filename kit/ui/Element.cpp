#include "kit/ui/Element.h"

#include "kit/character/CharacterBehaviour.h"
#include "kit/services/GameModeService.h"
#include "kit/weapons/InventoryBehaviour.h"

namespace kit {

void Element::Awake() {
    ForceUpdateComponents();
}

void Element::ForceUpdateComponents() {
    gameModeService = ServiceLocator::Get<IGameModeService>();
    playerCharacter = gameModeService ? gameModeService->GetPlayerCharacter() : nullptr;
    playerCharacterInventory = playerCharacter ? playerCharacter->GetInventory() : nullptr;
}

void Element::Update() {
    if (!playerCharacterInventory) return;
    Tick(playerCharacterInventory->GetEquipped());
}

}  // namespace kit
