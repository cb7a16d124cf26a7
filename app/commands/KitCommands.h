#pragma once
// The tester's commands over the first-person weapon kit on its firing range: build the range,
// fire, aim, reload, switch weapons, look and walk; and the dump section "kit" (inventory,
// equipped weapon, attachments, view motions, live impacts and casings).
#include "engine/core/Console.h"
#include "engine/core/Scene.h"

void RegisterKitCommands(engine::Console& console, engine::Scene& scene);
