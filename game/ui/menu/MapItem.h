#pragma once
// A map card of the menu: the map's picture and name, a frame coloured by its selection, and
// the map's unlock flag ("Map_{0}_Opened"). Selecting a card changes nothing about the map
// played, and the menu shows no lock: the campaign's order names the map. Made from the
// template "Prefabs/Interface/MapItem".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Configuration.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Toggle;
}  // namespace engine

class MapItem : public engine::Component {
public:
    static void Register();

    // Sets which map the card stands for, and redraws it.
    void SetMap(Configuration::MapType map);
    Configuration::MapType Map() const { return _map; }
    bool Opened() const;
    // Stores the flag and redraws the card.
    void SetOpened(bool opened);
    // Bound to the card's toggle: the frame takes the selection's colour.
    void OnSelectionChange(bool isOn);
    engine::Toggle* GetToggle() const { return _myToggle.Get(); }
    bool Selected() const { return _lastIsOnStatus; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Redraw();

    Configuration::MapType _map = Configuration::MapType::None;
    engine::Ref<engine::Image> _preview;
    engine::Ref<engine::Text> _titleLabel;
    engine::Ref<engine::Image> _borders;
    engine::Ref<engine::GameObject> _lockedPanel;
    engine::Ref<engine::GameObject> _oneTimePanel;
    engine::Ref<engine::Toggle> _myToggle;
    Configuration::MapInfoPreset _info;
    bool _cached = false;
    bool _lastIsOnStatus = false;
};
