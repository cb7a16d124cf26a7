#pragma once
// The ten computer-driven humans, "Prefabs/Players/Allies/Allies_0" to "_9" (one animated,
// ragdolled body with four hidden weapons, a help sign and a rescue zone; ten looks), their
// shots "Prefabs/Projectiles/Bullet" and "/Rocket", and the explosion and blood effects.
struct HumanTemplates {
    static void Register();
};
