#pragma once
// The tester's commands over a round and its nextbots: start the round, watch it from a
// free camera, list stuck agents, simulate a whole round inside one command; and a `dump`
// section per nextbot (target, task phase, path status).
#include "engine/core/Console.h"
#include "engine/core/Scene.h"

void RegisterBotCommands(engine::Console& console, engine::Scene& scene);
