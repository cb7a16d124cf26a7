// nextbots: the game in a window, or headless with --headless.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedRunner.h"
#include "app/commands/CoreCommands.h"
#include "app/commands/PlatformCommands.h"
#include "engine/core/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataDirectory.h"
#include "engine/prefs/Prefs.h"

namespace {

// The player's files: the log and the preferences live in the data directory.
void OpenDataDirectory(const std::string& overrideDir) {
    if (!overrideDir.empty()) engine::DataDirectory::Set(overrideDir);
    const std::string dir = engine::DataDirectory::Get();
    engine::Log::SetFile(dir + "log.txt");
    engine::Prefs::Open(dir + "prefs.sqlite");
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto line = ParseCommandLine({argv + 1, argv + argc}, error);
    if (!line) {
        std::cerr << "nextbots: " << error << "\n" << kUsage << "\n";
        return 2;
    }
    OpenDataDirectory(line->dataDir);
    engine::Random::Seed(line->run.seed.value_or(1));
    engine::Scene scene;
    engine::Console console;
    RegisterCoreCommands(console, scene);
    if (!line->headless) return RunWindowed(scene, console, line->run);
    RegisterPlatformCommands(console, scene, nullptr);
    return RunHeadless(scene, console, line->run);
}
