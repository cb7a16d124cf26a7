#include "game/player/PlayerTemplates.h"

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "game/match/TemplateParts.h"
#include "game/player/Player.h"

using engine::GameObject;

namespace {

void PlayerTemplate(GameObject& root, Configuration::PlayerType side) {
    root.SetTag("Player");
    if (side == Configuration::PlayerType::Human) {
        TemplateParts::HumanBody(root, {{0.9f, 0.75f, 0.6f, 1},
                                        {0.2f, 0.5f, 0.9f, 1},
                                        {0.2f, 0.22f, 0.3f, 1},
                                        {0.3f, 0.2f, 0.1f, 1}});
        TemplateParts::Controller(root);
    } else {
        TemplateParts::NextbotBody(root);
    }
    root.AddComponent<Player>()->Side = side;
}

}  // namespace

void PlayerTemplates::Register() {
    engine::Resources::RegisterTemplate("Prefabs/Players/Player_Human", [](GameObject& root) {
        PlayerTemplate(root, Configuration::PlayerType::Human);
    });
    engine::Resources::RegisterTemplate("Prefabs/Players/Player_Nextbot", [](GameObject& root) {
        PlayerTemplate(root, Configuration::PlayerType::Nextbot);
    });
}
