/*
 * Shows one map as a selectable card. Register hands Attach to the layout loader, and Attach gives
 * a card its toggle and its MapItem. The first OnEnable finds the card's parts by name and listens
 * to the toggle; from then on SetMap and SetOpened refresh the card through Redraw, and toggle
 * changes recolour the border through OnSelectionChange.
 */
#include "game/ui/menu/MapItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/MatchChoice.h"
#include "game/data/Saves.h"
#include "game/tools/Assets.h"
#include "game/ui/LayoutLoader.h"

namespace {

// Searches depth first and returns the first match; a child is tested before its own children, and
// the root itself is not tested.
engine::GameObject* Below(const engine::GameObject& root, std::string_view name) {
    for (engine::GameObject* child : root.Children()) {
        if (child->Name() == name) return child;
        if (engine::GameObject* found = Below(*child, name)) return found;
    }
    return nullptr;
}

template <class T>
T* PartBelow(const engine::GameObject& root, std::string_view name) {
    engine::GameObject* object = Below(root, name);
    return object ? object->GetComponent<T>() : nullptr;
}

void Attach(engine::GameObject& root) {
    // The toggle goes on before MapItem, whose first OnEnable looks it up once and keeps what it
    // found.
    auto* toggle = root.AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(PartBelow<engine::Image>(root, "MapItem"));
    root.AddComponent<MapItem>();
}

}  // namespace

void MapItem::Register() {
    LayoutLoader::RegisterPart("Prefabs/Interface/MapItem", "UI/MapItem", Attach);
}

bool MapItem::Opened() const {
    return Saves::IsMapOpened(static_cast<int>(_map));
}

void MapItem::SetOpened(bool opened) {
    // Written to the saves first; the card holds no opened flag of its own, and Opened reads the
    // saves again.
    Saves::OpenMap(static_cast<int>(_map), opened);
    Redraw();
}

void MapItem::SetMap(Configuration::MapType map) {
    _map = map;
    Redraw();
}

void MapItem::OnEnable() {
    // The search and the listener belong to the first enable only; repeating them would add a
    // second listener to the toggle.
    if (!_cached) {
        _cached = true;
        _preview = PartBelow<engine::Image>(GetGameObject(), "Preview");
        _titleLabel = PartBelow<engine::Text>(GetGameObject(), "TitleLabel");
        _borders = PartBelow<engine::Image>(GetGameObject(), "Borders");
        _lockedPanel = Below(GetGameObject(), "LockedPanel");
        _oneTimePanel = Below(GetGameObject(), "OneTimePanel");
        _myToggle = GetGameObject().GetComponent<engine::Toggle>();
        if (_myToggle) {
            _myToggle->OnValueChanged().AddListener([this](bool on) { OnSelectionChange(on); });
            // Lit from the start when it is the map the lobby shows.
            if (_map == MatchChoice::MenuMap()) _myToggle->SetIsOn(true);
        }
        // Called directly so that the border gets its colour even when the toggle's value did not
        // change; a card without a toggle counts as not selected.
        OnSelectionChange(_myToggle && _myToggle->IsOn());
    }
    Redraw();
}

void MapItem::Update() {
    // Set again every frame, so a toggle disabled elsewhere does not stay disabled.
    if (_myToggle) _myToggle->SetInteractable(true);
}

void MapItem::Redraw() {
    // A map set before the first enable is only remembered; OnEnable redraws once the parts are
    // known.
    if (!_cached || _map == Configuration::MapType::None) return;
    if (const Configuration* config = Configuration::Data()) _info = config->GetMapInfo(_map);
    if (_oneTimePanel) _oneTimePanel->SetActive(false);
    if (_lockedPanel) _lockedPanel->SetActive(false);
    // When no picture is found, the preview keeps the sprite it had.
    if (_preview)
        if (auto picture = Assets::Picture(_info.Thumbnail)) _preview->SetSprite({picture});
    if (_titleLabel) _titleLabel->SetText(_info.Name);
}

void MapItem::OnSelectionChange(bool isOn) {
    _lastIsOnStatus = isOn;
    if (_borders)
        if (const Configuration* config = Configuration::Data()) {
            // The border is copied, recoloured and set back, so its other settings stay as the
            // layout gave them.
            engine::Image::Border border = _borders->GetBorder();
            border.color = config->GetMapSelectionColor(isOn);
            _borders->SetBorder(border);
        }
    if (_oneTimePanel) _oneTimePanel->SetActive(false);
}
