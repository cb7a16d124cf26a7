#pragma once
// The tester's platform commands: screenshot, tap, key, stick, fullscreen; the `screen` and
// `input` dump sections. Adds the scene's InputSystem if it has none. `window` is null in headless
// runs, where screenshot and fullscreen fail with a reason.
#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/platform/Window.h"

void RegisterPlatformCommands(engine::Console& console, engine::Scene& scene,
                              engine::Window* window);
