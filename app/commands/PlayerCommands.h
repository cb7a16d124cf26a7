#pragma once
// The tester's commands over the user's participant: `player.give <Loot.Type>` picks up a
// pickup as the map's loot would; the dump section "player" shows its side, health, fuel,
// run energy, view, weapon and rounds, aim, position, velocity and ground contact.
#include "engine/core/Console.h"
#include "engine/core/Scene.h"

void RegisterPlayerCommands(engine::Console& console, engine::Scene& scene);
