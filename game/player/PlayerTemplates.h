#pragma once
// The user's two participants: "Prefabs/Players/Player_Human" and "Player_Nextbot".
struct PlayerTemplates {
    static void Register();
};
