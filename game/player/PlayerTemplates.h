#pragma once
// The user's participant, "Prefabs/Players/Player_Human" and "Prefabs/Players/Player_Nextbot":
// the camera rig (eyes that pitch, the world camera, the hands' camera, the third-person
// spot), the first-person hands with the inventory's weapons, and for a human the full body
// that is seen in third person, flies with the jetpack and falls as the ragdoll; for a
// nextbot its picture and touch trigger.
struct PlayerTemplates {
    static void Register();
};
