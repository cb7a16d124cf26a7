/*
 * Fills a side button's icon from the configuration on each enable, so the side has to be set
 * before that, and a press asks the menu to play that side, logging the reason when it refuses.
 */
#include "game/ui/menu/PlayerItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/tools/Assets.h"
#include "game/ui/menu/MenuWindow.h"

void PlayerItem::Awake() {
    // With several children whose names end in "Icon", the last one wins.
    for (engine::GameObject* child : GetGameObject().Children())
        if (child->Name().ends_with("Icon")) _icon = child->GetComponent<engine::Image>();
    _borders = GetGameObject().GetComponent<engine::Image>();
}

void PlayerItem::OnEnable() {
    const Configuration* config = Configuration::Data();
    if (!config) return;
    _info = config->GetPlayerInfo(_player);
    if (_icon)
        if (auto picture = Assets::Picture(_info.Icon)) _icon->SetSprite({picture});
}

void PlayerItem::Select() {
    MenuWindow* menu = MenuWindow::Find();
    if (!menu) return;
    std::string problem;
    if (!menu->Play(_player, problem)) engine::Log::Warning("the match cannot start: ", problem);
}
