#pragma once
// The tester's commands over the computer-driven humans: `give <name> <Loot.Type>` hands a
// pickup to the participant of that name, `human.kill <name>` drops it as a fall would; the dump
// section "humans" shows each human's task phase, path, weapon and rounds, and jetpack time.
#include "engine/core/Console.h"
#include "engine/core/Scene.h"

void RegisterHumanCommands(engine::Console& console, engine::Scene& scene);
