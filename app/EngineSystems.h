#pragma once
// The engine services of the game's scene, in the order they present each frame: input,
// physics, navigation, web requests and sound first; the picture and the interface over it
// once there is something to draw on.
#include "engine/core/Scene.h"

void AddEngineSystems(engine::Scene& scene, bool headless);
// The renderer and the interface; windowed, only once the window's GL context exists.
void AddPresentationSystems(engine::Scene& scene, bool headless);
