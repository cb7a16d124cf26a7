// nextbots: the game in a window, or headless with --headless.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/CommandLine.h"
#include "app/EngineReadouts.h"
#include "app/EngineSystems.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedRunner.h"
#include "app/commands/AnalyticsCommands.h"
#include "app/commands/BotCommands.h"
#include "app/commands/CoreCommands.h"
#include "app/commands/GameCommands.h"
#include "app/commands/HumanCommands.h"
#include "app/commands/KitCommands.h"
#include "app/commands/LootCommands.h"
#include "app/commands/NavCommands.h"
#include "app/commands/PlatformCommands.h"
#include "app/commands/PlayerCommands.h"
#include "app/commands/ProgressionCommands.h"
#include "app/commands/QuestCommands.h"
#include "app/commands/RenderCommands.h"
#include "app/commands/ServicesCommands.h"
#include "app/commands/UiCommands.h"
#include "app/commands/WindowCommands.h"
#include "engine/core/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/Navigation.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DriverPreload.h"
#include "engine/platform/StartupStages.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "game/GameScene.h"

namespace {

// The player's files: the log and the preferences live in the data directory. Nothing reads
// the preferences before the game's scene is built, after the window opens: the store opens
// meanwhile (a first launch's new database waits on the disk).
void OpenDataDirectory(const std::string& overrideDir) {
    if (!overrideDir.empty()) engine::DataDirectory::Set(overrideDir);
    const std::string dir = engine::DataDirectory::Get();
    engine::Log::SetFile(dir + "log.txt");
    engine::Prefs::OpenInBackground(dir + "prefs.sqlite");
}

// The built content folder sits beside the folder of the executable.
std::string ContentRoot() {
    char* base = SDL_GetBasePath();
    const std::filesystem::path root = std::filesystem::path(base ? base : "./") / "../content";
    SDL_free(base);
    return std::filesystem::weakly_canonical(root).string();
}

// Headless runs replay the same run by default; a player's launches differ, from the clock.
std::uint32_t DefaultSeed(bool headless) {
    if (headless) return 1;
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

int main(int argc, char** argv) {
    engine::StartupStages::Mark("before main");
    std::string error;
    const auto line = ParseCommandLine({argv + 1, argv + argc}, error);
    if (!line) {
        std::cerr << "nextbots: " << error << "\n" << kUsage << "\n";
        return 2;
    }
    OpenDataDirectory(line->dataDir);
    // The GL driver loads on a thread while the engine and SDL start, before the window needs it.
    if (!line->headless) engine::DriverPreload::Start();
    engine::Random::Seed(line->run.seed.value_or(DefaultSeed(line->headless)));
    engine::Scene scene;
    engine::Console console;
    AddEngineSystems(scene, line->headless);
    scene.GetSystem<engine::Navigation>()->SetBakeDirectory(std::filesystem::path(ContentRoot()) /
                                                            engine::Navigation::kBakeFolder);
    RegisterCoreCommands(console, scene);
    RegisterGameCommands(console, scene);
    RegisterHumanCommands(console, scene);
    RegisterPlayerCommands(console, scene);
    RegisterKitCommands(console, scene);
    RegisterBotCommands(console, scene);
    RegisterLootCommands(console);
    RegisterWindowCommands(console, scene);
    RegisterNavCommands(console, scene);
    RegisterAnalyticsCommands(console);
    RegisterProgressionCommands(console);
    RegisterServicesCommands(console);
    RegisterQuestCommands(console);
    const auto present = [&scene, &console, headless = line->headless] {
        AddPresentationSystems(scene, headless);
        RegisterRenderCommands(console, scene, *scene.GetSystem<engine::Renderer>());
        RegisterUiCommands(console, scene);
        BuildGameScene(scene, ContentRoot());
        AddEngineReadouts(scene);
    };
    if (!line->headless) return RunWindowed(scene, console, line->run, present);
    present();
    RegisterPlatformCommands(console, scene, nullptr);
    return RunHeadless(scene, console, line->run);
}
