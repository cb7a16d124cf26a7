#pragma once
// The tester's commands over the windows: show or hide one by its slot name ("Settings"),
// and the dump sections "status" (the game status) and "windows" (each slot: whether its
// window exists, whether it is open, and the texts shown under it).
#include "engine/core/Console.h"
#include "engine/core/Scene.h"

void RegisterWindowCommands(engine::Console& console, engine::Scene& scene);
