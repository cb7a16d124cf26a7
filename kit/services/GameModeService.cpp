/*
 * Registers itself as the game mode and answers with a remembered player character.
 */
#include "kit/services/GameModeService.h"

#include "engine/core/Scene.h"
#include "kit/character/CharacterBehaviour.h"

namespace kit {

void GameModeService::Awake() {
    ServiceLocator::Register<IGameModeService>(this);
}

void GameModeService::OnDestroy() {
    ServiceLocator::Unregister<IGameModeService>(this);
}

CharacterBehaviour* GameModeService::GetPlayerCharacter() {
    // An empty reference, never set or its character destroyed, searches the scene again, on each
    // call until one is found.
    if (!_playerCharacter) _playerCharacter = GetScene().FindObjectOfType<CharacterBehaviour>();
    return _playerCharacter.Get();
}

void GameModeService::SetPlayerCharacter(CharacterBehaviour* character) {
    _playerCharacter = character;
}

}  // namespace kit
