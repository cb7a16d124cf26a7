#pragma once
// The headless game as `nextbots --headless` builds it, made once per fuzzing process, and its
// console commands registered on any console.
#include "engine/core/Console.h"
#include "engine/core/Scene.h"

namespace fuzz {

// The game's scene, built on first use in the process's own data directory.
engine::Scene& HeadlessGame();
// Every command of the headless game, on `console`.
void RegisterCommands(engine::Console& console, engine::Scene& scene);
// Runs frames of 1/60 s.
void Frames(engine::Scene& scene, int count);

}  // namespace fuzz
