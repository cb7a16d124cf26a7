#include "game/match/NextbotTemplates.h"

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/match/Nextbot.h"
#include "game/match/TemplateParts.h"

using engine::GameObject;

void NextbotTemplates::Register() {
    engine::Resources::RegisterTemplate("Prefabs/Players/Nextbot", [](GameObject& root) {
        TemplateParts::NextbotBody(root);
        root.AddComponent<Nextbot>();
    });
    engine::Resources::RegisterTemplate("Prefabs/Effects/NextbotDeathEffect", [](GameObject& root) {
        root.AddComponent<engine::ParticleSystem>();
    });
}
