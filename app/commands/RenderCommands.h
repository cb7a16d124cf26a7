#pragma once
// The renderer's dump section "render": backend, what the last frame drew, the colour
// filter, every active particle effect with its live particle count, and the quality preset;
// graphics.quality and graphics.cap set the preset and the frame cap.
#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

void RegisterRenderCommands(engine::Console& console, engine::Scene& scene,
                            engine::Renderer& renderer);
