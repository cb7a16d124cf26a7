#pragma once
// The engine services of the game's scene, in the order they present each frame: physics,
// navigation, sound, then the picture and the interface over it.
#include "engine/core/Scene.h"

void AddEngineSystems(engine::Scene& scene, bool headless);
