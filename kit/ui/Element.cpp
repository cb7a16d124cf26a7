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
    // The service answering changed (the range's closed over the game's): look again rather
    // than keep reading one that is gone.
    if (gameModeService != ServiceLocator::Get<IGameModeService>()) ForceUpdateComponents();
    if (!playerCharacterInventory) return;
    Tick(playerCharacterInventory->GetEquipped());
}

}  // namespace kit
