#pragma once
// The game without a window: fixed 1/60 s frames, as fast as the machine allows, driven by
// console commands from --exec, then from standard input until it ends.
#include "app/RunOptions.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"

// Runs until `quit`, the frame or seconds limit, or the end of input when no limit is set.
// Returns the process exit status: 1 if any command failed, else 0.
int RunHeadless(engine::Scene& scene, engine::Console& console, const RunOptions& options);
