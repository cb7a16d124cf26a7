#pragma once
// The ten computer-driven humans, "Prefabs/Players/Allies/Allies_0" to "_9": one body, ten looks.
struct HumanTemplates {
    static void Register();
};
