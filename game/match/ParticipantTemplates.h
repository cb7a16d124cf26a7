#pragma once
// The computer-driven participants' templates: the nextbot, the ten ally humans
// ("Prefabs/Players/Allies/Allies_0" to "_9") and the nextbot death effect. The user's own
// participants are the player's templates.
struct ParticipantTemplates {
    static void Register();
};
