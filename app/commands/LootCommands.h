#pragma once
// The loot on the map and the ridden board: `car.in` and `car.out` press the game window's
// riding buttons, `loot.clear` runs the restart's clear-and-place again; a `dump` section
// lists every pickup (kind, position, list) and the ridden board (kind, position, camera).
#include "engine/core/Console.h"

void RegisterLootCommands(engine::Console& console);
