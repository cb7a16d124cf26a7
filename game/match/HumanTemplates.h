#pragma once
// The ten computer-driven humans, "Prefabs/Players/Allies/Allies_0" to "_9" (one animated,
// ragdolled body with four hidden weapons, a help sign and a rescue zone; ten looks), their
// shots "Prefabs/Projectiles/Bullet" and "/Rocket", and the explosion and blood effects.
#include "engine/core/GameObject.h"

struct HumanTemplates {
    static void Register();
    // Joints and bodies on the limbs of a body built by TemplateParts::HumanBody, under `root`.
    static void AddRagdoll(engine::GameObject& root);
    // The looping flames of that body's jetpack, not yet playing.
    static void SetUpJetpackFlames(engine::GameObject& root);
};
