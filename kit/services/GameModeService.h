#pragma once
// The game mode as the kit sees it: who the player character is. The kit's answer is the
// first character in the scene, remembered until it is destroyed; a game that knows better
// derives and overrides. The component registers itself with the service locator while it
// lives.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kit/services/ServiceLocator.h"

namespace kit {

class CharacterBehaviour;

class IGameModeService : public IGameService {
public:
    virtual CharacterBehaviour* GetPlayerCharacter() = 0;
    // The game names its player character (when it is enabled), over the kit's guess.
    virtual void SetPlayerCharacter(CharacterBehaviour* character) = 0;
};

class GameModeService : public engine::Component, public IGameModeService {
public:
    CharacterBehaviour* GetPlayerCharacter() override;
    void SetPlayerCharacter(CharacterBehaviour* character) override;

protected:
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<CharacterBehaviour> _playerCharacter;
};

}  // namespace kit
