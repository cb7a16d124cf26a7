#include "game/data/GameStatusHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/data/Saves.h"

namespace Orvik::Saves {

void GameStatusHelper::Create() {
    if (created_) return;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        engine::Log::Error("no scene for the save status object; nothing will be saved");
        return;
    }
    engine::GameObject* object = scene->CreateObject("[Orvik/Saves.Helper]");
    object->AddComponent<GameStatusHelper>();
    scene->DontDestroyOnLoad(object);
    created_ = true;
}

// After each of these the process may end without a word: the save is on the disk before the
// handler returns.
void GameStatusHelper::OnApplicationPause(bool paused) {
    if (paused) Saves::SaveAndWait();
}

void GameStatusHelper::OnApplicationFocus(bool focused) {
    if (!focused) Saves::SaveAndWait();
}

void GameStatusHelper::OnApplicationQuit() {
    Saves::SaveAndWait();
}

void GameStatusHelper::OnDestroy() {
    created_ = false;  // a new scene (a test, a restart) gets its own
    if (Saves::Loaded()) Saves::SaveAndWait();
}

}  // namespace Orvik::Saves
