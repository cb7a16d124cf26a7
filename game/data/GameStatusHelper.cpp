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

void GameStatusHelper::OnApplicationPause(bool paused) {
    if (paused) Saves::Save();
}

void GameStatusHelper::OnApplicationFocus(bool focused) {
    if (!focused) Saves::Save();
}

void GameStatusHelper::OnApplicationQuit() {
    Saves::Save();
}

void GameStatusHelper::OnDestroy() {
    created_ = false;  // a new scene (a test, a restart) gets its own
    if (Saves::Loaded()) Saves::Save();
}

}  // namespace Orvik::Saves
