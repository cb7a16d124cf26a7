#pragma once
// The computer-driven participant templates: the nextbot, the ten ally humans
// ("Prefabs/Players/Allies/Allies_0" to "_9") and the nextbot death effect.
struct ParticipantTemplates {
    static void Register();
};
