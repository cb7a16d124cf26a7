#pragma once
// The tester's navigation commands: `navmesh` shows or hides the mesh overlay (drawn through
// the scene's Renderer each frame while shown), `navpath` prints a path; the `navigation`
// dump section lists the meshes and the agents. Commands fail with a reason while the scene
// has no Navigation.
#include "engine/core/Console.h"
#include "engine/core/Scene.h"

void RegisterNavCommands(engine::Console& console, engine::Scene& scene);
