/*
 * Looks up a store cell's texts by their path under the cell and routes its button's click to the
 * virtual Click, so a derived cell only overrides that.
 */
#include "game/ui/menu/StoreItemCore.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/menu/StoreWindow.h"

namespace {

engine::Text* TextNamed(const engine::GameObject& cell, std::string_view name) {
    const engine::GameObject* object = cell.Find(name);
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void StoreItemCore::Bind(ItemType type) {
    _myType = type;
    _titleText = TextNamed(GetGameObject(), "TitleText");
    _priceText = TextNamed(GetGameObject(), "PricePanel/PriceText");
    // Listeners add up, so Bind is meant for one call per cell.
    if (auto* button = GetComponent<engine::Button>())
        button->OnClick().AddListener([this] { Click(); });
}

StoreWindow* StoreItemCore::Window() const {
    return GetComponentInParent<StoreWindow>(true);
}
