#pragma once
// A weak reference to a participant: reads null once the participant's object is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/match/IPlayer.h"

class PlayerRef {
public:
    PlayerRef(IPlayer* player = nullptr)  // NOLINT: implicit, it stands for the pointer
        : _player(player), _object(dynamic_cast<engine::Component*>(player)) {}

    IPlayer* Get() const { return _object ? _player : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    IPlayer* _player = nullptr;
    engine::Ref<engine::Component> _object;
};
