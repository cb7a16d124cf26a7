#pragma once
// The debug panel's engine page: frame rate, time, the scene's size, the time scale.
#include "engine/core/Scene.h"

void AddEngineReadouts(engine::Scene& scene);
