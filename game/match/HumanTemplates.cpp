#include "game/match/HumanTemplates.h"

#include <array>

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "game/match/Human.h"
#include "game/match/TemplateParts.h"

using engine::GameObject;
using Look = TemplateParts::Look;

namespace {

void Ally(GameObject& root, const Look& look) {
    root.SetTag("Human");
    TemplateParts::HumanBody(root, look);
    TemplateParts::Controller(root);
    TemplateParts::Label(root, 2.15f);
    root.AddComponent<Human>();
}

constexpr std::array<Look, 10> kAllies{{
    {{0.95f, 0.8f, 0.65f, 1}, {0.85f, 0.2f, 0.2f, 1}, {0.2f, 0.25f, 0.45f, 1}, {0.25f, 0.15f, 0.05f, 1}},
    {{0.55f, 0.38f, 0.26f, 1}, {0.95f, 0.75f, 0.2f, 1}, {0.15f, 0.15f, 0.15f, 1}, {0.05f, 0.05f, 0.05f, 1}},
    {{0.85f, 0.65f, 0.5f, 1}, {0.2f, 0.7f, 0.35f, 1}, {0.45f, 0.35f, 0.25f, 1}, {0.85f, 0.7f, 0.3f, 1}},
    {{0.4f, 0.27f, 0.18f, 1}, {0.55f, 0.3f, 0.75f, 1}, {0.3f, 0.3f, 0.35f, 1}, {0.1f, 0.08f, 0.06f, 1}},
    {{0.98f, 0.85f, 0.72f, 1}, {0.95f, 0.5f, 0.15f, 1}, {0.1f, 0.3f, 0.55f, 1}, {0.7f, 0.25f, 0.1f, 1}},
    {{0.7f, 0.5f, 0.35f, 1}, {0.15f, 0.6f, 0.7f, 1}, {0.6f, 0.55f, 0.45f, 1}, {0.2f, 0.12f, 0.08f, 1}},
    {{0.9f, 0.72f, 0.58f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.25f, 0.2f, 0.2f, 1}, {0.55f, 0.55f, 0.55f, 1}},
    {{0.6f, 0.42f, 0.3f, 1}, {0.75f, 0.15f, 0.45f, 1}, {0.2f, 0.35f, 0.2f, 1}, {0.05f, 0.05f, 0.1f, 1}},
    {{0.88f, 0.7f, 0.55f, 1}, {0.3f, 0.3f, 0.32f, 1}, {0.65f, 0.5f, 0.3f, 1}, {0.95f, 0.85f, 0.55f, 1}},
    {{0.5f, 0.34f, 0.22f, 1}, {0.4f, 0.75f, 0.2f, 1}, {0.35f, 0.2f, 0.45f, 1}, {0.15f, 0.1f, 0.05f, 1}},
}};

}  // namespace

void HumanTemplates::Register() {
    for (int i = 0; i < static_cast<int>(kAllies.size()); ++i)
        engine::Resources::RegisterTemplate("Prefabs/Players/Allies/Allies_" + std::to_string(i),
                                            [i](GameObject& root) { Ally(root, kAllies[i]); });
}
