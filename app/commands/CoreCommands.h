#pragma once
// The console's own commands (help, wait, frames, quit, dump, log) and the scene's dump
// sections (frame, time, objects).
#include "engine/core/Console.h"
#include "engine/core/Scene.h"

void RegisterCoreCommands(engine::Console& console, engine::Scene& scene);
