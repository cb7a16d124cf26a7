/*
 * Registers one builder function per resource path. Each adds the components that turn a bare root
 * object into a nextbot or its death effect, so Register must run before either path is
 * instantiated.
 */
#include "game/match/NextbotTemplates.h"

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/match/Nextbot.h"
#include "game/match/NextbotTouch.h"
#include "game/match/StuckMonitor.h"
#include "game/match/TemplateParts.h"

using engine::GameObject;

void NextbotTemplates::Register() {
    engine::Resources::RegisterTemplate("Prefabs/Players/Nextbot", [](GameObject& root) {
        TemplateParts::NextbotBody(root);
        // The picture rests where a hop lands it.
        if (GameObject* preview = root.Find("Body/Preview"))
            preview->GetTransform().SetLocalPosition({0.f, 1.31f, 0.f});
        // The children come from NextbotBody, so both lookups tolerate a body without them.
        if (GameObject* touch = root.Find("Body/Touch")) touch->AddComponent<NextbotTouch>();
        root.AddComponent<Nextbot>();
        root.AddComponent<StuckMonitor>();
    });
    engine::Resources::RegisterTemplate("Prefabs/Effects/NextbotDeathEffect", [](GameObject& root) {
        root.AddComponent<engine::ParticleSystem>();
    });
}
