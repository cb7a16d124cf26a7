#pragma once
// The tester's commands over the game: maps, the side, saved values, application events;
// and the game's dump sections (saved values, the map and its level, the roster).
#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "game/data/Configuration.h"

// A map that can be played, by its name; none for `None` or an unknown name.
std::optional<Configuration::MapType> PlayableMap(const std::string& name);

void RegisterGameCommands(engine::Console& console, engine::Scene& scene);
