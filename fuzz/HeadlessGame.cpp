/*
 * Builds one game scene per process and hands that same scene to each caller. HeadlessGame() does
 * the setup on its first call and uses Frames() to run the new scene briefly before returning it.
 * RegisterCommands() needs a scene that already holds a Renderer, so the systems have to be added
 * before any commands are registered.
 */
#include "fuzz/HeadlessGame.h"

#include "app/EngineReadouts.h"
#include "app/EngineSystems.h"
#include "app/commands/BotCommands.h"
#include "app/commands/CoreCommands.h"
#include "app/commands/GameCommands.h"
#include "app/commands/HumanCommands.h"
#include "app/commands/NavCommands.h"
#include "app/commands/PlatformCommands.h"
#include "app/commands/RenderCommands.h"
#include "app/commands/UiCommands.h"
#include "app/commands/WindowCommands.h"
#include "engine/core/Random.h"
#include "engine/platform/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "fuzz/FuzzTarget.h"
#include "game/GameScene.h"

namespace fuzz {

engine::Scene& HeadlessGame() {
    // The lambda runs on the first call alone. The scene is allocated with new and kept, so its
    // destructor does not run at process exit.
    static engine::Scene* scene = [] {
        const std::string dir = PrepareDataDirectory();
        engine::Prefs::Open(dir + "prefs.sqlite");
        // The fixed seed comes before the build, so random draws made while building start from
        // the same state in each run.
        engine::Random::Seed(1);
        auto* built = new engine::Scene;
        AddEngineSystems(*built, true);
        AddPresentationSystems(*built, true);
        BuildGameScene(*built, NEXTBOTS_CONTENT_DIR);
        AddEngineReadouts(*built);
        Frames(*built, 2);
        return built;
    }();
    return *scene;
}

void RegisterCommands(engine::Console& console, engine::Scene& scene) {
    RegisterCoreCommands(console, scene);
    RegisterGameCommands(console, scene);
    RegisterHumanCommands(console, scene);
    RegisterBotCommands(console, scene);
    RegisterWindowCommands(console, scene);
    RegisterNavCommands(console, scene);
    RegisterRenderCommands(console, scene, *scene.GetSystem<engine::Renderer>());
    RegisterUiCommands(console, scene);
    RegisterPlatformCommands(console, scene, nullptr);
}

void Frames(engine::Scene& scene, int count) {
    for (int i = 0; i < count; ++i) scene.Frame(1.f / 60.f);
}

}  // namespace fuzz
