#pragma once
// The persistent part of the game's scene: the templates and loaders registered with the
// resources, and the single-instance objects that live for the whole run (the map owner and
// its lobby).
#include <string>

#include "engine/core/Scene.h"

void BuildGameScene(engine::Scene& scene, const std::string& contentRoot);
