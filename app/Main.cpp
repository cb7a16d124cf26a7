// nextbots: the game in a window, or headless with --headless.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/commands/CoreCommands.h"
#include "engine/core/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

int main(int argc, char** argv) {
    std::string error;
    const auto line = ParseCommandLine({argv + 1, argv + argc}, error);
    if (!line) {
        std::cerr << "nextbots: " << error << "\n" << kUsage << "\n";
        return 2;
    }
    engine::Random::Seed(line->run.seed.value_or(1));
    engine::Scene scene;
    engine::Console console;
    RegisterCoreCommands(console, scene);
    return RunHeadless(scene, console, line->run);
}
