#pragma once
// The computer-driven nextbot ("Prefabs/Players/Nextbot") and its death effect.
struct NextbotTemplates {
    static void Register();
};
