#pragma once
// A side button of the menu: shows the side's icon and, pressed, starts the match as that side.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Configuration.h"

namespace engine {
class Image;
}

class PlayerItem : public engine::Component {
public:
    void SetPlayer(Configuration::PlayerType player) { _player = player; }
    Configuration::PlayerType Player() const { return _player; }
    // The menu's side becomes this one and the match starts.
    void Select();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Configuration::PlayerType _player = Configuration::PlayerType::None;
    engine::Ref<engine::Image> _borders;
    engine::Ref<engine::Image> _icon;
    Configuration::PlayerInfoPreset _info;
};
